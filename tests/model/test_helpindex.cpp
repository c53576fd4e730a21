// The index of the help pages without a window: titles and headings as the
// HTML parser reads them, the text a search sees, and what a search finds
// and in which order. Fixture pages are written into a scratch folder; the
// shipped pages are read as well.

#include "CToviHelpIndex.h"
#include "toviQStringPrint.h"
#include "toviTestConfig.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace
{
class HelpIndex : public testing::Test
{
protected:
    void SetUp() override
    {
        folder = qEnvironmentVariable("TOVI_TEST_TMP") + QStringLiteral("/help");
        QDir(folder).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(folder));
    }

    void Write(const char* name, const QByteArray& content) const
    {
        QFile file(folder + QLatin1Char('/') + QLatin1String(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    // The fixture: two full pages, one without a title, one in
    // windows-1252, and files that are no pages.
    void WriteFixture() const
    {
        Write("alpha.html",
              "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title> Alpha\n  Guide </title>"
              "<style>.hidden { content: 'stylesheetword'; }</style></head><body>"
              "<h1>Alpha heading</h1><nav><a href=\"#one\">One</a></nav>"
              "<h2 id=\"one\">First <b>steps</b></h2><p>Choose <span class=\"ui\">File &rsaquo; "
              "Logout</span> to leave. Logout asks first.</p>"
              "<h2>No anchor here</h2><p>Plain<br>text</p>"
              "<h2><a id=\"two\"></a>Second part</h2><ul><li>walking</li><li>rowing</li></ul>"
              "<script>var scriptword = 1;</script></body></html>");
        Write("beta.html",
              "<html><head><meta charset=\"utf-8\"></head><body><h1>Beta Manual</h1>"
              "<p>Keep a blog of your caf\xc3\xa9 visits. Rowing twice a week.</p></body></html>");
        Write("gamma.htm", "<p>Only a paragraph, <em>unclosed</em> and <b>badly <i>nested</b></i>");
        Write("latin.html", "<html><head><meta http-equiv=\"Content-Type\" "
                            "content=\"text/html; charset=windows-1252\"><title>Na\xefve</title></head>"
                            "<body><p>Cr\xe8me br\xfbl\xe9\x65</p></body></html>");
        Write("notes.txt", "<title>Not a page</title>");
        QDir(folder).mkdir(QStringLiteral("sub.html"));
    }

    QString folder;
};

TEST_F(HelpIndex, ReadsTitlesHeadingsAndText)
{
    WriteFixture();
    const CToviHelpIndex index(folder);
    const QList<toviHelpPageTag>& pages = index.GetPages();
    ASSERT_EQ(pages.size(), 4);

    struct Case
    {
        const char* file;
        const char* title;
        QList<toviHelpSectionTag> sections;
    } cases[] = {
        {"alpha.html", "Alpha Guide", {{"First steps", "one"}, {"Second part", "two"}}},
        {"beta.html", "Beta Manual", {}},
        {"gamma.htm", "gamma", {}},
        {"latin.html", "Na\u00efve", {}},
    };
    for (int i = 0; i < 4; ++i)
    {
        SCOPED_TRACE(cases[i].file);
        EXPECT_EQ(pages[i].path, QDir(folder).filePath(QLatin1String(cases[i].file)));
        EXPECT_EQ(pages[i].title, QString::fromUtf8(cases[i].title));
        EXPECT_EQ(pages[i].sections, cases[i].sections);
        EXPECT_EQ(index.Find(pages[i].path), i);
    }
    // What a reader sees: no script or style, words kept apart where blocks
    // and line breaks part them, entities and encodings decoded.
    EXPECT_EQ(pages[0].text,
              QStringLiteral("Alpha heading One First steps Choose File \u203a Logout to leave. "
                             "Logout asks first. No anchor here Plain text Second part walking "
                             "rowing"));
    EXPECT_TRUE(pages[1].text.contains(QStringLiteral("caf\u00e9 visits")));
    EXPECT_EQ(pages[2].text, QStringLiteral("Only a paragraph, unclosed and badly nested"));
    EXPECT_EQ(pages[3].text, QStringLiteral("Cr\u00e8me br\u00fbl\u00e9e"));

    EXPECT_EQ(index.Find(folder + QStringLiteral("/./beta.html")), 1);
    EXPECT_EQ(index.Find(folder + QStringLiteral("/notes.txt")), -1);
    EXPECT_EQ(index.Find(QString()), -1);
}

TEST_F(HelpIndex, SearchFindsWordBeginningsInEveryWordOfTheQuery)
{
    WriteFixture();
    const CToviHelpIndex index(folder);
    struct Case
    {
        const char* query;
        QList<int> pages; // in the order found
    } cases[] = {
        {"logout", {0}},        {"LOG", {0}},       // the beginning of "Logout", not the end of "blog"
        {"blog", {1}},          {"rowing", {0, 1}}, // once in each: page order
        {"rowing logout", {0}},                     // every word must be there
        {"rowing blog", {1}},   {"logout logout", {0}}, {"Caf\u00c9", {1}}, {"br\u00fbl\u00e9e", {3}},
        {"alpha", {0}}, // the title counts
        {"scriptword", {}},     {"stylesheetword", {}}, {"ing", {}},        {"", {}},
        {"  ?! ", {}},          {"nothing", {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.query);
        QList<int> found;
        for (const toviHelpHitTag& hit : index.Search(QString::fromUtf8(c.query)))
            found.append(hit.page);
        EXPECT_EQ(found, c.pages);
    }

    // More matches come first; the excerpt shows the first one.
    Write("delta.html", "<title>Delta</title><p>Rowing, rowing, rowing: the rower rows.</p>");
    const CToviHelpIndex more(folder);
    const QList<toviHelpHitTag> hits = more.Search(QStringLiteral("row"));
    ASSERT_EQ(hits.size(), 3);
    EXPECT_EQ(more.GetPages()[hits[0].page].title, QStringLiteral("Delta"));
    EXPECT_EQ(hits[0].matches, 5);
    EXPECT_EQ(hits[0].excerpt, QStringLiteral("Rowing, rowing, rowing: the rower rows."));
    EXPECT_EQ(more.GetPages()[hits[1].page].title, QStringLiteral("Alpha Guide"));
    EXPECT_EQ(hits[1].matches, 1);
}

TEST_F(HelpIndex, ExcerptsAreCutAtWords)
{
    QByteArray words;
    for (int i = 0; i < 100; ++i)
        words += "word" + QByteArray::number(i) + ' ';
    Write("long.html", "<p>" + words + "</p>");
    const QList<toviHelpHitTag> hits = CToviHelpIndex(folder).Search(QStringLiteral("word50"));
    ASSERT_EQ(hits.size(), 1);
    const QString excerpt = hits[0].excerpt;
    EXPECT_TRUE(excerpt.startsWith(QStringLiteral("\u2026 word"))) << excerpt;
    EXPECT_TRUE(excerpt.endsWith(QStringLiteral(" \u2026"))) << excerpt;
    EXPECT_TRUE(excerpt.contains(QStringLiteral(" word50 "))) << excerpt;
    EXPECT_LT(excerpt.size(), 220);
    // Only whole words: every word between the marks is one of the page's.
    for (const QString& word : excerpt.mid(2).chopped(2).split(QLatin1Char(' '), Qt::SkipEmptyParts))
        EXPECT_TRUE(word.startsWith(QLatin1String("word")) && word.mid(4).toInt() < 100) << word;
}

TEST_F(HelpIndex, AFolderWithoutPages)
{
    CToviHelpIndex index(folder + QStringLiteral("/missing"));
    EXPECT_TRUE(index.GetPages().isEmpty());
    EXPECT_TRUE(index.Search(QStringLiteral("logout")).isEmpty());
    WriteFixture();
    EXPECT_EQ(index.Load(folder), 4);
    EXPECT_EQ(index.Load(folder + QStringLiteral("/missing")), 0);
    EXPECT_TRUE(index.GetPages().isEmpty());
}

// Pages of a language over the English ones: each file name once, from the
// first folder that has a readable page of it, in file name order.
TEST_F(HelpIndex, PagesOfSeveralFoldersEachNameOnce)
{
    WriteFixture();
    const QString german = folder + QStringLiteral("/de");
    ASSERT_TRUE(QDir().mkpath(german));
    const auto write = [&](const char* name, const char* html)
    {
        QFile file(german + QLatin1Char('/') + QLatin1String(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(html);
    };
    write("beta.html", "<html><head><meta charset=\"utf-8\"><title>Beta Handbuch</title></head>"
                       "<body><p>Rudern zweimal die Woche.</p></body></html>");
    write("delta.html", "<title>Nur deutsch</title>");
    CToviHelpIndex index;
    EXPECT_EQ(index.Load(QStringList{german, folder}), 5);
    QStringList titles;
    for (const toviHelpPageTag& page : index.GetPages())
        titles << page.title;
    EXPECT_EQ(titles, (QStringList{"Alpha Guide", "Beta Handbuch", "Nur deutsch", "gamma", "Na\u00efve"}));
    EXPECT_EQ(index.FindName(QStringLiteral("beta.html")), 1);
    EXPECT_EQ(index.GetPages()[1].path, german + QStringLiteral("/beta.html"));
    EXPECT_EQ(index.FindName(QStringLiteral("ALPHA.html")), 0);
    EXPECT_EQ(index.FindName(QStringLiteral("notes.txt")), -1);
    // The English page of a name the language has is not searched.
    EXPECT_TRUE(index.Search(QStringLiteral("blog")).isEmpty());
    EXPECT_EQ(index.Search(QStringLiteral("rudern")).size(), 1);
}

// The contents follow the start page: it comes first, then the pages in the
// order its contents link them (each once, local pages only, fragments
// dropped), then the pages it does not link, by file name.
TEST_F(HelpIndex, BookOrderFollowsTheStartPage)
{
    WriteFixture();
    Write("tovimanual.html",
          "<html><head><meta charset=\"utf-8\"><title>Start</title></head><body>"
          "<p>Before the contents: <a href=\"alpha.html\">A</a></p><h2 id=\"contents\">Contents</h2>"
          "<a href=\"https://example.org/beta.html\">web</a><a href=\"latin.html#x\">L</a>"
          "<a href=\"missing.html\">gone</a><a href=\"beta.html\">B</a><a href=\"latin.html\">again</a>"
          "<a href=\"#self\">self</a></body></html>");
    CToviHelpIndex index(folder);
    QStringList names;
    for (const toviHelpPageTag& page : index.GetPages())
        names << QFileInfo(page.path).fileName();
    EXPECT_EQ(names, (QStringList{"tovimanual.html", "latin.html", "beta.html", "alpha.html", "gamma.htm"}));
    EXPECT_EQ(index.GetPages()[0].links, (QStringList{"latin.html", "missing.html", "beta.html"}));
}

// The pages that ship beside the program: the same file names in English and
// German, each with a title and chapters to open.
TEST(HelpIndexShipped, EveryPageInEnglishAndGerman)
{
    const QString help = QStringLiteral(TOVI_TEST_SHARE_DIR "/help");
    const CToviHelpIndex english(help);
    const CToviHelpIndex german(help + QStringLiteral("/de"));
    ASSERT_GE(english.GetPages().size(), 2);
    for (const CToviHelpIndex* index : {&english, &german})
        for (const toviHelpPageTag& page : index->GetPages())
        {
            SCOPED_TRACE(page.path.toStdString());
            EXPECT_NE(page.title, QFileInfo(page.path).completeBaseName());
            EXPECT_GE(page.sections.size(), 1);
        }
    QStringList names;
    for (const toviHelpPageTag& page : english.GetPages())
        names << QFileInfo(page.path).fileName();
    EXPECT_EQ(names.value(0), QStringLiteral("tovimanual.html"));
    EXPECT_EQ(names.value(1), QStringLiteral("toviguide.html"));
    QStringList germanNames;
    for (const toviHelpPageTag& page : german.GetPages())
        germanNames << QFileInfo(page.path).fileName();
    EXPECT_EQ(germanNames, names);
}
} // namespace

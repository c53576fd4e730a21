// The compiled-in pages in the user's language: every visible text of every
// page is found and replaced as the page is served, the markup around it and
// the English pages stay as they are, and the real pages show the German
// catalogue's texts in the browser.

#include "CToviHtmlView.h"
#include "CToviNavigationPane.h"
#include "toviHtmlSetup.h"
#include "toviPageTexts.h"
#include "toviTranslations.h"
#include "toviWebTestUtils.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QSignalSpy>
#include <QTranslator>
#include <gtest/gtest.h>
#include <libxml/HTMLparser.h>

#include <memory>

namespace
{
// Marks every page text as "<[text]&": a translation that must be escaped.
class CMarkingTranslator : public QTranslator
{
public:
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* sourceText, const char* /*disambiguation*/,
                      int /*n*/) const override
    {
        if (QByteArrayView(context) != "toviPages")
            return QString();
        return QStringLiteral("<[") + QString::fromUtf8(sourceText) + QStringLiteral("]&");
    }
};

// Installs `translator` for the life of the guard.
class CTranslatorGuard
{
public:
    explicit CTranslatorGuard(QTranslator* translator) : m_pTranslator(translator)
    {
        QCoreApplication::installTranslator(m_pTranslator);
    }
    ~CTranslatorGuard() { QCoreApplication::removeTranslator(m_pTranslator); }
    CTranslatorGuard(const CTranslatorGuard&) = delete;
    CTranslatorGuard& operator=(const CTranslatorGuard&) = delete;

private:
    QTranslator* m_pTranslator;
};

QByteArray readPage(const QString& name)
{
    QFile file(QStringLiteral(":/res/") + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList compiledInPages()
{
    toviInitUiResources();
    return QDir(QStringLiteral(":/res")).entryList({QStringLiteral("*.HTM")}, QDir::Files, QDir::Name);
}

struct PageParts
{
    QStringList texts;  // visible texts, trimmed, in document order
    QStringList markup; // every element with its other attributes
};

void collect(xmlNode* node, PageParts& parts)
{
    for (; node; node = node->next)
    {
        if (node->type == XML_TEXT_NODE)
        {
            const QString text = QString::fromUtf8(reinterpret_cast<const char*>(node->content)).trimmed();
            if (!text.isEmpty())
                parts.texts.append(text);
            continue;
        }
        if (node->type != XML_ELEMENT_NODE)
            continue;
        const QByteArray name(reinterpret_cast<const char*>(node->name));
        QString element = QString::fromUtf8(name);
        for (xmlAttr* attribute = node->properties; attribute; attribute = attribute->next)
        {
            const QByteArray attributeName(reinterpret_cast<const char*>(attribute->name));
            xmlChar* value = xmlNodeListGetString(node->doc, attribute->children, 1);
            const QString text = QString::fromUtf8(reinterpret_cast<const char*>(value));
            xmlFree(value);
            if (attributeName == "title" || attributeName == "alt")
            {
                if (!text.trimmed().isEmpty())
                    parts.texts.append(text.trimmed());
            }
            else
                element += QLatin1Char(' ') + QString::fromUtf8(attributeName) + QLatin1Char('=') + text;
        }
        parts.markup.append(element);
        if (name == "script" || name == "style")
        {
            xmlChar* content = xmlNodeGetContent(node);
            parts.markup.append(QString::fromUtf8(reinterpret_cast<const char*>(content)));
            xmlFree(content);
            continue;
        }
        collect(node->children, parts);
    }
}

PageParts parse(const QByteArray& html)
{
    PageParts parts;
    htmlDocPtr doc = htmlReadMemory(html.constData(), int(html.size()), "page.htm", "UTF-8",
                                    HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET);
    if (!doc)
        return parts;
    collect(xmlDocGetRootElement(doc), parts);
    xmlFreeDoc(doc);
    return parts;
}

QString marked(const QString& text)
{
    return QStringLiteral("<[") + text + QStringLiteral("]&");
}

// Every visible text of every page is in the table and is replaced where it
// stands; nothing else of the page changes, and the table holds no text that
// no page shows.
TEST(PageTexts, EveryVisibleTextOfEveryPageIsTranslated)
{
    const QStringList pages = compiledInPages();
    ASSERT_TRUE(pages.contains(QStringLiteral("INDEX.HTM"))) << pages.join(QLatin1Char(' ')).toStdString();
    CMarkingTranslator translator;
    CTranslatorGuard installed(&translator);
    QSet<QString> shown;
    for (const QString& page : pages)
    {
        SCOPED_TRACE(page.toStdString());
        const QByteArray html = readPage(page);
        const PageParts english = parse(html);
        const PageParts translated = parse(toviTranslatePage(html));
        ASSERT_FALSE(english.markup.isEmpty());
        EXPECT_EQ(translated.markup, english.markup);
        ASSERT_EQ(translated.texts.size(), english.texts.size());
        for (qsizetype i = 0; i < english.texts.size(); ++i)
            EXPECT_EQ(translated.texts.at(i), marked(english.texts.at(i)));
        for (const QString& text : english.texts)
            shown.insert(text);
    }
    for (const char* text : toviPageTexts())
        EXPECT_TRUE(shown.contains(QString::fromUtf8(text))) << "no page shows: " << text;
}

// Without a translation, or one that gives the same text, the page is served
// byte for byte as it is compiled in.
TEST(PageTexts, EnglishPagesStayByteIdentical)
{
    QTranslator same; // an empty catalogue: every text stays English
    for (QTranslator* translator : {static_cast<QTranslator*>(nullptr), &same})
    {
        std::unique_ptr<CTranslatorGuard> installed(translator ? new CTranslatorGuard(translator) : nullptr);
        for (const QString& page : compiledInPages())
        {
            const QByteArray html = readPage(page);
            EXPECT_EQ(toviTranslatePage(html), html) << page.toStdString();
        }
    }
}

// Only whole texts outside scripts, style sheets and comments, and only the
// title and alt values among the attributes.
TEST(PageTexts, ReplacesWholeTextsOnly)
{
    const struct
    {
        const char* html;
        const char* expected;
    } cases[] = {
        {"<p> Home\n</p>", "<p> &lt;[Home]&amp;\n</p>"},
        {"<p>Homes</p><p>Home page</p>", nullptr},
        {"<p>Home <b>Back</b></p>", "<p>&lt;[Home]&amp; <b>&lt;[Back]&amp;</b></p>"},
        {"<span>&ndash; news, tips and add-ons</span>", "<span>&lt;[– news, tips and add-ons]&amp;</span>"},
        {"<span>&#8211; news, tips and add-ons</span>", "<span>&lt;[– news, tips and add-ons]&amp;</span>"},
        {"<img alt=\"Home\" src=\"Home\" id=\"Home\">",
         "<img alt=\"&lt;[Home]&amp;\" src=\"Home\" id=\"Home\">"},
        {"<td class=x TITLE = 'Back' data-title=\"Back\">",
         "<td class=x TITLE = '&lt;[Back]&amp;' data-title=\"Back\">"},
        {"<a href=\"app:x\" title=\"a>b\">Home</a>", "<a href=\"app:x\" title=\"a>b\">&lt;[Home]&amp;</a>"},
        {"<script>var s = '<b>Home</b>';</script><STYLE>/* Home */</STYLE>", nullptr},
        {"<!-- <p>Home</p> --><!DOCTYPE html>", nullptr},
        {"<scripts>Home</scripts>", "<scripts>&lt;[Home]&amp;</scripts>"},
        {"<p>&unknown; Home</p>", nullptr},
        {"<p>Home", "<p>&lt;[Home]&amp;"},
        {"<p title=\"Home", nullptr},
    };
    CMarkingTranslator translator;
    CTranslatorGuard installed(&translator);
    for (const auto& c : cases)
        EXPECT_EQ(toviTranslatePage(QByteArray(c.html)), QByteArray(c.expected ? c.expected : c.html))
            << c.html;
}

QString bodyText(CToviHtmlView* view)
{
    return toviEvalJson(view, QStringLiteral("[document.title, document.body.innerText,"
                                             " Array.from(document.querySelectorAll('[title],[alt]'))"
                                             ".map(function (e) { return e.title || e.alt; }).join('|')]"));
}

// The real scheme handler serves the login page and the navigation pane in
// the language of the installed catalogue, and the pane's own filled-in parts
// still find their places.
TEST(PageTexts, ServedPagesFollowTheInstalledLanguage)
{
    CToviHtmlView view;
    view.resize(800, 600);
    view.show();
    ASSERT_TRUE(toviLoadAndWait(&view, QStringLiteral("INDEX.HTM")));
    const QString english = bodyText(&view);
    EXPECT_TRUE(english.contains(QStringLiteral("Create a profile"))) << english.toStdString();
    EXPECT_TRUE(english.contains(QStringLiteral("Welcome to Toviplan"))) << english.toStdString();

    QTranslator german;
    ASSERT_TRUE(german.load(toviTranslationsFolder() + QStringLiteral("/toviplan_de.qm")));
    {
        CTranslatorGuard installed(&german);
        ASSERT_TRUE(toviLoadAndWait(&view, QStringLiteral("INDEX.HTM")));
        const QString shown = bodyText(&view);
        for (const char* text : {"Willkommen bei Toviplan", "Profil anlegen", "Anmelden", "Erste Schritte",
                                 "Technischer Support", "Ein neues Profil anlegen"})
            EXPECT_TRUE(shown.contains(QString::fromUtf8(text))) << text << "\n" << shown.toStdString();
        EXPECT_FALSE(shown.contains(QStringLiteral("Create a profile"))) << shown.toStdString();

        CToviRecordingSink sink;
        CToviNavigationPane menu(&sink);
        menu.resize(170, 560);
        menu.show();
        QSignalSpy complete(&menu, &CToviHtmlView::documentComplete);
        ASSERT_TRUE(menu.IsPageReady() || complete.wait(20000));
        menu.RebuildModuleMenu(true);
        EXPECT_TRUE(toviWaitFor(
            [&]
            {
                return toviEvalString(&menu, QStringLiteral("String(document.querySelectorAll("
                                                            "'#module_menu td.menulines').length > 0 &&"
                                                            " document.getElementById('module_date')"
                                                            ".textContent.length > 0)")) ==
                       QLatin1String("true");
            },
            3000));
        const QString pane = bodyText(&menu);
        for (const char* text : {"Startseite", "Erste Schritte", "VERLAUF", "Zurück"})
            EXPECT_TRUE(pane.contains(QString::fromUtf8(text))) << text << "\n" << pane.toStdString();
    }
    ASSERT_TRUE(toviLoadAndWait(&view, QStringLiteral("INDEX.HTM")));
    EXPECT_EQ(bodyText(&view), english);
}
} // namespace

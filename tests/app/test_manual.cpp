// The manual stays true to the program: every command of the main menu and
// of the views' menus is named in it, in English and, as the German catalogue
// translates it, in the German pages; and every link, style sheet and picture
// of its pages is there, every "#id" names a heading that exists and every
// picture says what it shows.

#include "CMainFrame.h"
#include "CToviAlbumsView.h"
#include "CToviHelpIndex.h"
#include "toviBuilderCommands.h"
#include "toviCalendarCommands.h"
#include "toviReportCommands.h"
#include "toviTestConfig.h"
#include "toviTranslations.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QTranslator>
#include <QUrl>
#include <gtest/gtest.h>
#include <libxml/HTMLparser.h>
#include <libxml/tree.h>

#include <functional>
#include <memory>
#include <span>
#include <vector>

namespace
{
const QString kManual = QStringLiteral(TOVI_TEST_SOURCE_DIR "/share/help");
const QString kGerman = QStringLiteral("de");

// A menu text of a command table, English, with its translation context.
struct MenuText
{
    QString where; // "toviMainMenu: HelpIndex", for the failure message
    const char* context;
    const char* text;
};

template <class Row>
void addTable(std::vector<MenuText>& texts, const char* context, std::span<const Row> rows)
{
    for (const Row& row : rows)
        if (row.text && *row.text)
            texts.push_back(
                {QString::fromLatin1(context) + QStringLiteral(": ") + row.command, context, row.text});
}

// Every text the menus can show: the menu bar's (also while logged in), the
// Workout Builder's and the Diet Planner's, the calendar's (with its
// submenu), the reports' and the albums'.
std::vector<MenuText> menuTexts()
{
    std::vector<MenuText> texts;
    const char* const mainMenu = "toviMainMenu";
    addTable(texts, mainMenu, CMainFrame::MenuCommands());
    for (const toviMenuItemTag& item : CMainFrame::MenuCommands())
        if (item.loggedInText)
            texts.push_back({QStringLiteral("toviMainMenu: ") + item.command, mainMenu, item.loggedInText});
    for (int menu = 0; menu < toviMenuCount; ++menu)
        texts.push_back(
            {QStringLiteral("toviMainMenu: menu %1").arg(menu), mainMenu, toviMenuTitle(toviMenu(menu))});

    const char* const builder = "toviBuilderCommands";
    addTable(texts, builder, toviBuilderCommands());
    for (const toviBuilderCommandTag& row : toviBuilderCommands())
        if (row.dietText)
            texts.push_back({QStringLiteral("toviBuilderCommands: ") + row.command, builder, row.dietText});
    addTable(texts, "toviCalendarCommands", toviCalendarCommands());
    texts.push_back(
        {QStringLiteral("toviCalendarCommands: Reminder menu"), "toviCalendarCommands", "&Reminder"});
    addTable(texts, "toviReportCommands", toviReportCommands());
    addTable(texts, "CToviAlbumsView", CToviAlbumsView::Commands());
    return texts;
}

// The text as a menu shows it: no mnemonic, no key after a tab.
QString shown(const QString& text)
{
    QString plain = text.section(QLatin1Char('\t'), 0, 0);
    plain.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    plain.remove(QLatin1Char('&'));
    plain.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return plain.simplified();
}

// The text of every page of a folder together, as a reader sees it.
QString manualText(const QString& folder)
{
    const CToviHelpIndex index(folder);
    QString text;
    for (const toviHelpPageTag& page : index.GetPages())
        text += page.title + QLatin1Char(' ') + page.text + QLatin1Char('\n');
    return text;
}

// The menu texts that the pages of folder do not name, with the commands
// that show them; translate gives the text the user reads.
QStringList missingTexts(const QString& folder, const std::function<QString(const MenuText&)>& translate)
{
    const QString manual = manualText(folder);
    QStringList missing;
    QSet<QString> seen;
    for (const MenuText& text : menuTexts())
    {
        const QString wanted = shown(translate(text));
        if (wanted.isEmpty() || manual.contains(wanted))
            continue;
        const QString line = QStringLiteral("\"%1\" (%2)").arg(wanted, text.where);
        if (!seen.contains(line))
            missing << line;
        seen.insert(line);
    }
    return missing;
}

std::string report(const QStringList& lines)
{
    return QStringLiteral("\n  %1\n").arg(lines.join(QStringLiteral("\n  "))).toStdString();
}

TEST(Manual, NamesEveryMenuCommand)
{
    ASSERT_TRUE(QFileInfo::exists(kManual + QStringLiteral("/tovimanual.html")));
    const QStringList missing =
        missingTexts(kManual, [](const MenuText& text) { return QString::fromUtf8(text.text); });
    EXPECT_TRUE(missing.isEmpty()) << "Menu texts the English manual does not name:" << report(missing);
}

// With the catalogue the program loads for a German user; a text it does not
// translate is shown in English, and so looked for as it is.
TEST(Manual, GermanPagesNameEveryMenuCommandAsTheGermanMenusShowIt)
{
    QTranslator german;
    ASSERT_TRUE(german.load(QLocale(QLocale::German, QLocale::Germany), QStringLiteral("toviplan"),
                            QStringLiteral("_"), toviTranslationsFolder()));
    ASSERT_TRUE(QFileInfo::exists(kManual + QLatin1Char('/') + kGerman + QStringLiteral("/tovimanual.html")));
    const QStringList missing =
        missingTexts(kManual + QLatin1Char('/') + kGerman,
                     [&](const MenuText& text)
                     {
                         const QString translated = german.translate(text.context, text.text);
                         return translated.isEmpty() ? QString::fromUtf8(text.text) : translated;
                     });
    EXPECT_TRUE(missing.isEmpty()) << "Menu texts the German manual does not name:" << report(missing);
}

struct DocFree
{
    void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
};
using DocPtr = std::unique_ptr<xmlDoc, DocFree>;

DocPtr readPage(const QString& path)
{
    return DocPtr(
        htmlReadFile(QFile::encodeName(path).constData(), "UTF-8",
                     HTML_PARSE_RECOVER | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET));
}

QString attribute(const xmlNode* node, const char* name)
{
    xmlChar* value = xmlGetProp(node, BAD_CAST name);
    QString text = value ? QString::fromUtf8(reinterpret_cast<const char*>(value)) : QString();
    xmlFree(value);
    return text;
}

bool isElement(const xmlNode* node, const char* name)
{
    return node->type == XML_ELEMENT_NODE && xmlStrcasecmp(node->name, BAD_CAST name) == 0;
}

template <class Visit> void walk(const xmlNode* node, const Visit& visit)
{
    for (; node; node = node->next)
    {
        if (node->type == XML_ELEMENT_NODE)
            visit(node);
        walk(node->children, visit);
    }
}

QSet<QString> idsOf(const QString& path)
{
    QSet<QString> ids;
    const DocPtr doc = readPage(path);
    if (doc)
        walk(xmlDocGetRootElement(doc.get()),
             [&](const xmlNode* node)
             {
                 const QString id = attribute(node, "id");
                 if (!id.isEmpty())
                     ids.insert(id);
             });
    return ids;
}

// The file a page's reference names: the file itself, or, for a German
// page's link to a page that is English only, the English page that the help
// window shows in its place.
QString resolve(const QString& page, const QUrl& reference)
{
    const QString path =
        QDir::cleanPath(QFileInfo(page).absolutePath() + QLatin1Char('/') + reference.path());
    if (QFileInfo::exists(path) || !path.endsWith(QStringLiteral(".html")))
        return path;
    const QString english = kManual + QLatin1Char('/') + QFileInfo(path).fileName();
    return QFileInfo(page).absolutePath() != kManual && QFileInfo::exists(english) ? english : path;
}

// What is wrong with the references of one page.
QStringList brokenReferences(const QString& page)
{
    QStringList broken;
    const QString name = QDir(kManual).relativeFilePath(page);
    const DocPtr doc = readPage(page);
    if (!doc)
        return {name + QStringLiteral(": cannot be read")};
    const QSet<QString> ownIds = idsOf(page);
    const auto check = [&](const QString& kind, const QString& value)
    {
        const QUrl reference(value);
        if (value.isEmpty())
        {
            broken << QStringLiteral("%1: empty %2").arg(name, kind);
            return;
        }
        const QString scheme = reference.scheme().toLower();
        if (scheme == QLatin1String("http") || scheme == QLatin1String("https") ||
            scheme == QLatin1String("mailto"))
            return;
        if (!reference.scheme().isEmpty() || reference.path().startsWith(QLatin1Char('/')))
        {
            broken << QStringLiteral("%1: %2 \"%3\" is no file of the manual").arg(name, kind, value);
            return;
        }
        QString target = page;
        if (!reference.path().isEmpty())
        {
            target = resolve(page, reference);
            if (!QFileInfo(target).isFile())
            {
                broken << QStringLiteral("%1: %2 \"%3\" is missing").arg(name, kind, value);
                return;
            }
            if (!target.startsWith(kManual + QLatin1Char('/')))
            {
                broken << QStringLiteral("%1: %2 \"%3\" is outside the manual").arg(name, kind, value);
                return;
            }
        }
        if (reference.hasFragment() &&
            !(target == page ? ownIds : idsOf(target)).contains(reference.fragment(QUrl::FullyDecoded)))
            broken << QStringLiteral("%1: %2 \"%3\" names no id there").arg(name, kind, value);
    };
    walk(xmlDocGetRootElement(doc.get()),
         [&](const xmlNode* node)
         {
             if (isElement(node, "a") && xmlHasProp(node, BAD_CAST "href"))
                 check(QStringLiteral("link"), attribute(node, "href"));
             else if (isElement(node, "link"))
                 check(QStringLiteral("style sheet"), attribute(node, "href"));
             else if (isElement(node, "img"))
             {
                 check(QStringLiteral("picture"), attribute(node, "src"));
                 if (attribute(node, "alt").trimmed().isEmpty())
                     broken << QStringLiteral("%1: picture \"%2\" has no alt text")
                                   .arg(name, attribute(node, "src"));
             }
         });
    return broken;
}

TEST(Manual, LinksAndPicturesOfEveryPageResolve)
{
    QStringList pages;
    for (const QString& folder : {kManual, kManual + QLatin1Char('/') + kGerman})
        for (const QString& file :
             QDir(folder).entryList({QStringLiteral("*.html")}, QDir::Files, QDir::Name))
            pages << folder + QLatin1Char('/') + file;
    ASSERT_FALSE(pages.isEmpty());
    QStringList broken;
    for (const QString& page : pages)
        broken << brokenReferences(page);
    broken.removeDuplicates();
    EXPECT_TRUE(broken.isEmpty()) << "References of the manual that do not resolve:" << report(broken);
}
} // namespace

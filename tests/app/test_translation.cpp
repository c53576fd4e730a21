// The program's German translation: the compiled catalogue from the build
// tree translates the program's texts, and the main window built after the
// translations are installed the way main() installs them shows its menus in
// German, while without them it stays English.

#include "CMainFrame.h"
#include "CToviLoginPageView.h"
#include "CToviNavigationPane.h"
#include "toviMainMenu.h"
#include "toviTestConfig.h"
#include "toviTranslations.h"
#include "toviWebTestUtils.h"

#include <QFile>
#include <QMenu>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTranslator>
#include <QWebEnginePage>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace
{
struct MenuText
{
    const char* id; // a command, or a menu's title when it starts with '#'
    const char* english;
    const char* german;
};

// A few texts of each kind: titles, File items, an item with a shortcut.
const MenuText kMenuTexts[] = {
    {"#0", "&File", "&Datei"},
    {"#1", "&View", "&Ansicht"},
    {"#2", "&Profile", "&Profil"},
    {"#3", "&Tools", "E&xtras"},
    {"#4", "&Help", "&Hilfe"},
    {"NewProfile", "&New Profile...", "&Neues Profil..."},
    {"BackupRestore", "Restore &Backup...", "&Sicherung wiederherstellen..."},
    {"Login", "Log&in...", "&Anmelden..."},
    {"Exit", "E&xit", "&Beenden"},
    {"Home", "&Home", "&Startseite"},
};

QString shown(const CMainFrame& frame, const MenuText& text)
{
    if (text.id[0] == '#')
    {
        const QMenu* menu = frame.GetMenus().value(QByteArray(text.id + 1).toInt());
        return menu ? menu->title() : QStringLiteral("(no menu)");
    }
    const QAction* action = frame.GetAction(QString::fromLatin1(text.id));
    return action ? action->text() : QStringLiteral("(no action)");
}

std::unique_ptr<CMainFrame> openFrame()
{
    auto frame = std::make_unique<CMainFrame>();
    frame->show();
    EXPECT_TRUE(toviWaitFor(
        [&] { return frame->GetMenuView()->IsPageReady() && frame->GetUIView()->IsPageReady(); }, 30000));
    return frame;
}

// The catalogue the build compiles, read without any window.
TEST(Translation, CompiledGermanCatalogueTranslatesTheMenu)
{
    const QString file = toviTranslationsFolder() + QStringLiteral("/toviplan_de.qm");
    ASSERT_TRUE(QFile::exists(file)) << file.toStdString();
    QTranslator translator;
    ASSERT_TRUE(translator.load(file));
    for (const MenuText& text : kMenuTexts)
    {
        SCOPED_TRACE(text.english);
        EXPECT_EQ(translator.translate("toviMainMenu", text.english), QString::fromUtf8(text.german));
    }
    // Texts from tables and free functions are found under their own contexts.
    const struct
    {
        const char* context;
        const char* english;
        const char* german;
    } others[] = {
        {"toviTools", "Rest Timer", "Pausen-Timer"},
        {"toviCalendarCommands", "&Go to Date...", "&Gehe zu Datum..."},
        {"toviMainMenu", "Import Workout History...", "Trainingsverlauf importieren..."},
        {"CMainFrame", "Welcome to Toviplan!", "Willkommen bei Toviplan!"},
    };
    for (const auto& text : others)
        EXPECT_EQ(translator.translate(text.context, text.english), QString::fromUtf8(text.german))
            << text.english;
    // A language without a catalogue finds none and keeps the English texts.
    QTranslator none;
    EXPECT_FALSE(none.load(QLocale(QLocale::Japanese), QStringLiteral("toviplan"), QStringLiteral("_"),
                           toviTranslationsFolder()));
}

// English first: once installed, the translation stays for the process.
TEST(Translation, MainWindowMenusFollowTheInstalledLanguage)
{
    {
        SCOPED_TRACE("C locale");
        EXPECT_FALSE(toviInstallTranslations(QLocale::c()));
        auto frame = openFrame();
        for (const MenuText& text : kMenuTexts)
            EXPECT_EQ(shown(*frame, text), QString::fromUtf8(text.english)) << text.id;
    }
    {
        SCOPED_TRACE("German");
        ASSERT_TRUE(toviInstallTranslations(QLocale(QLocale::German, QLocale::Germany)));
        auto frame = openFrame();
        for (const MenuText& text : kMenuTexts)
            EXPECT_EQ(shown(*frame, text), QString::fromUtf8(text.german)) << text.id;
        // The texts that change with the login come from the catalogue too.
        const toviMenuStateTag loggedIn{true, false, false};
        const auto items = toviMainMenuItems();
        const auto backup = std::find_if(items.begin(), items.end(),
                                         [](const toviMenuItemTag& item)
                                         { return item.command == toviCommand::BackupRestore; });
        ASSERT_NE(backup, items.end());
        EXPECT_EQ(toviMenuItemText(*backup, loggedIn), QStringLiteral("Profil&sicherung..."));
        // The browser views' own actions (the help window's Back) too.
        EXPECT_EQ(frame->GetUIView()->pageAction(QWebEnginePage::Back)->text(),
                  QStringLiteral("Zur\u00fcck"));
    }
}

// The real program, started the way a user's session starts it: the
// language comes from the locale variables alone. It reports its menu bar
// once the login page has loaded, then ends.
TEST(Translation, TheProgramStartsInTheLanguageOfTheLocale)
{
    struct Case
    {
        const char* variable;
        const char* value;
        const char* menus;
    };
    const Case cases[] = {
        {"LANG", "de_DE.UTF-8", "&Datei|&Ansicht|&Profil|E&xtras|&Hilfe"},
        {"LC_MESSAGES", "de_AT.UTF-8", "&Datei|&Ansicht|&Profil|E&xtras|&Hilfe"},
        {"LANGUAGE", "de", "&Datei|&Ansicht|&Profil|E&xtras|&Hilfe"},
        {"LANG", "C.UTF-8", "&File|&View|&Profile|&Tools|&Help"},
        {"LANG", "ja_JP.UTF-8", "&File|&View|&Profile|&Tools|&Help"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.variable) + "=" + c.value);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG", "LANGUAGE"})
            environment.remove(QString::fromLatin1(name));
        environment.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
        environment.insert(QString::fromLatin1(c.variable), QString::fromLatin1(c.value));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("TOVI_BENCH_EXIT_ON_LOGIN_PAGE"), QStringLiteral("1"));
        QProcess program;
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(TOVI_TEST_BIN_DIR "/toviplan"), {});
        ASSERT_TRUE(program.waitForFinished(120000));
        EXPECT_EQ(program.exitCode(), 0);
        const QString out = QString::fromUtf8(program.readAllStandardOutput());
        EXPECT_TRUE(out.contains(QStringLiteral("menus: ") + QString::fromUtf8(c.menus) + QLatin1Char('\n')))
            << out.toStdString()
            << QString::fromUtf8(program.readAllStandardError()).right(2000).toStdString();
    }
}
} // namespace

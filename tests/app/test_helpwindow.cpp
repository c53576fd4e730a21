// The help window on the shipped help pages, opened the way the user opens
// it (the Help menu's commands, F1 on each module and the navigation pane's
// links): the page shown, its contents and search, Back and Forward, and
// addresses that are no help pages; and, on pages of its own, a German
// user's pages with the English ones where no German page is.

#include "CMainFrame.h"
#include "CToviHelpWindow.h"
#include "CToviNavigationPane.h"
#include "toviFrameTestUtils.h"
#include "toviHtmlSetup.h"
#include "toviMessageBoxScript.h"
#include "toviTranslations.h"

#include <QAction>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>
#include <QTreeWidget>
#include <QWebEngineView>
#include <gtest/gtest.h>

#include <memory>

namespace
{
class HelpWindow : public testing::Test
{
protected:
    void SetUp() override
    {
        frame = std::make_unique<CMainFrame>();
        frame->SetUrlOpener(
            [this](const QUrl& url)
            {
                opened.append(url);
                return true;
            });
        frame->show();
    }
    void TearDown() override { frame.reset(); }

    // Runs the command and waits until the help window has loaded a page.
    // The load ends in a later round of the event loop, so the window that
    // the command made can still be watched after it.
    CToviHelpWindow* Open(const QString& command)
    {
        frame->SendCommand(command);
        CToviHelpWindow* help = frame->GetHelpWindow();
        if (!help)
            return nullptr;
        QSignalSpy loaded(help, &CToviHelpWindow::pageLoaded);
        return WaitLoaded(loaded) ? help : nullptr;
    }
    static bool WaitLoaded(QSignalSpy& loaded)
    {
        return toviWaitFor([&] { return !loaded.isEmpty(); }, 30000);
    }
    QString Shown() const { return frame->GetHelpWindow()->GetView()->url().toLocalFile(); }
    QString Eval(const QString& expression) const
    {
        return toviEvalString(frame->GetHelpWindow()->GetView(), expression);
    }
    // The title of a help page as the window lists it.
    QString Title(const QString& path) const
    {
        const CToviHelpIndex& index = frame->GetHelpWindow()->GetIndex();
        const int page = index.Find(path);
        return page < 0 ? QString() : index.GetPages()[page].title;
    }

    std::unique_ptr<CMainFrame> frame;
    QList<QUrl> opened;
};

TEST_F(HelpWindow, HelpCommandsShowTheirPagesInTheHelpWindow)
{
    EXPECT_EQ(frame->GetHelpWindow(), nullptr);
    CToviHelpWindow* help = Open(toviCommand::GettingStarted);
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
    EXPECT_TRUE(help->isWindow());
    EXPECT_EQ(Shown(), toviGettingStartedPath());
    const QString title = Title(toviGettingStartedPath());
    ASSERT_FALSE(title.isEmpty());
    EXPECT_EQ(Eval(QStringLiteral("document.title")), title);
    EXPECT_TRUE(toviWaitFor([&] { return help->windowTitle().startsWith(title); }, 5000))
        << help->windowTitle();
    EXPECT_EQ(help->GetContents()->currentItem()->text(0), title);

    // The pane's help link, the Help Index and the login page's link: one
    // window, the page asked for.
    struct Case
    {
        std::function<void()> ask;
        QString page;
    } cases[] = {
        {[&] { frame->GetMenuView()->HandleAppCommand(QStringLiteral("menu_help")); }, toviHelpIndexPath()},
        {[&] { frame->GetMenuView()->HandleAppCommand(QStringLiteral("menu_getstarted")); },
         toviGettingStartedPath()},
        {[&] { frame->SendCommand(toviCommand::HelpIndex); }, toviHelpIndexPath()},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.page.toStdString());
        QSignalSpy loaded(help, &CToviHelpWindow::pageLoaded);
        c.ask();
        ASSERT_TRUE(WaitLoaded(loaded));
        EXPECT_EQ(frame->GetHelpWindow(), help);
        EXPECT_EQ(Shown(), c.page);
    }
    EXPECT_EQ(frame->findChildren<CToviHelpWindow*>().size(), 1);

    // Back and Forward of the window walk the pages read.
    QAction* back = help->GetView()->pageAction(QWebEnginePage::Back);
    QAction* forward = help->GetView()->pageAction(QWebEnginePage::Forward);
    EXPECT_TRUE(back->isEnabled());
    EXPECT_FALSE(forward->isEnabled());
    back->trigger();
    EXPECT_TRUE(toviWaitFor([&] { return Shown() == toviGettingStartedPath(); }, 10000));
    EXPECT_TRUE(toviWaitFor([&] { return forward->isEnabled(); }, 5000));
    forward->trigger();
    EXPECT_TRUE(toviWaitFor([&] { return Shown() == toviHelpIndexPath(); }, 10000));
    EXPECT_TRUE(opened.isEmpty());
}

// The contents list the pages' titles with their chapters; choosing one
// shows it, and the list follows links between the pages.
// The window closes by its Close button and by Escape wherever the keyboard
// is, the page included; a help command shows it again.
TEST_F(HelpWindow, ClosesByItsButtonAndEscape)
{
    CToviHelpWindow* help = Open(toviCommand::GettingStarted);
    ASSERT_NE(help, nullptr);
    const auto escapeIn = [help](QWidget* target)
    {
        QApplication::setActiveWindow(help);
        EXPECT_TRUE(QTest::qWaitForWindowActive(help));
        target->setFocus();
        QTest::keyClick(target, Qt::Key_Escape);
    };
    QWidget* page = help->GetView()->focusProxy() ? help->GetView()->focusProxy() : help->GetView();
    struct Case
    {
        const char* what;
        std::function<void()> close;
    } cases[] = {
        {"Close button",
         [help]
         {
             auto* button = help->findChild<QPushButton*>(QStringLiteral("closeButton"));
             ASSERT_NE(button, nullptr);
             EXPECT_EQ(button->text().remove(QLatin1Char('&')), QStringLiteral("Close"));
             EXPECT_TRUE(button->isVisible());
             button->click();
         }},
        {"Escape in the page", [&] { escapeIn(page); }},
        {"Escape in the search field", [&] { escapeIn(help->GetSearchField()); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(help->isVisible());
        c.close();
        EXPECT_FALSE(help->isVisible());
        ASSERT_EQ(Open(toviCommand::HelpIndex), help);
    }
}

TEST_F(HelpWindow, ContentsListThePagesAndTheirChapters)
{
    CToviHelpWindow* help = Open(toviCommand::GettingStarted);
    ASSERT_NE(help, nullptr);
    QTreeWidget* contents = help->GetContents();
    const QList<toviHelpPageTag>& pages = help->GetIndex().GetPages();
    ASSERT_GE(pages.size(), 2);
    ASSERT_EQ(contents->topLevelItemCount(), pages.size());
    for (int i = 0; i < pages.size(); ++i)
    {
        SCOPED_TRACE(pages[i].path.toStdString());
        QTreeWidgetItem* item = contents->topLevelItem(i);
        EXPECT_EQ(item->text(0), pages[i].title);
        ASSERT_EQ(item->childCount(), pages[i].sections.size());
        for (int j = 0; j < item->childCount(); ++j)
            EXPECT_EQ(item->child(j)->text(0), pages[i].sections[j].title);
    }

    // A chapter of the Help Index: its page at its heading.
    const int manual = help->GetIndex().Find(toviHelpIndexPath());
    ASSERT_GE(manual, 0);
    QTreeWidgetItem* page = contents->topLevelItem(manual);
    ASSERT_GE(page->childCount(), 2);
    QTreeWidgetItem* chapter = page->child(page->childCount() - 1);
    const QString title = chapter->text(0);
    QSignalSpy loaded(help, &CToviHelpWindow::pageLoaded);
    contents->setCurrentItem(chapter);
    emit contents->itemClicked(chapter, 0);
    ASSERT_TRUE(WaitLoaded(loaded));
    EXPECT_EQ(Shown(), toviHelpIndexPath());
    EXPECT_EQ(Eval(QStringLiteral("document.getElementById(location.hash.slice(1)).textContent.trim()"
                                  ".replace(/\\s+/g, ' ')")),
              title);

    // A link inside the page to the other page: the contents follow.
    loaded.clear();
    ASSERT_EQ(Eval(QStringLiteral("(document.querySelector(\"a[href^='toviguide.html']\").click(), 'ok')")),
              QStringLiteral("ok"));
    ASSERT_TRUE(WaitLoaded(loaded));
    EXPECT_EQ(Shown(), toviGettingStartedPath());
    EXPECT_TRUE(toviWaitFor(
        [&]
        {
            QTreeWidgetItem* current = contents->currentItem();
            while (current && current->parent())
                current = current->parent();
            return current && current->text(0) == Title(toviGettingStartedPath());
        },
        5000));
}

// Each page is found by the words of its title; a query needs all its words.
TEST_F(HelpWindow, SearchFindsEveryPageByItsTitle)
{
    CToviHelpWindow* help = Open(toviCommand::GettingStarted);
    ASSERT_NE(help, nullptr);
    const QList<toviHelpPageTag>& pages = help->GetIndex().GetPages();
    ASSERT_GE(pages.size(), 2);
    const auto found = [help]
    {
        QStringList titles;
        for (int i = 0; i < help->GetResults()->count(); ++i)
            titles.append(help->GetResults()->item(i)->text());
        return titles;
    };
    for (const toviHelpPageTag& page : pages)
    {
        SCOPED_TRACE(page.title.toStdString());
        help->GetSearchField()->clear();
        QTest::keyClicks(help->GetSearchField(), page.title);
        EXPECT_TRUE(found().contains(page.title)) << found().join(QStringLiteral(" | ")).toStdString();
    }
    const struct
    {
        QString query;
        bool found;
    } cases[] = {
        {pages[0].title + QStringLiteral(" zqxjvw"), false},
        {QStringLiteral("zqxjvw"), false},
        {QString(), false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.query.toStdString());
        help->Search(c.query);
        EXPECT_EQ(help->GetResults()->count() > 0, c.found);
    }

    // Choosing a result shows its page.
    const toviHelpPageTag& manual = pages[help->GetIndex().Find(toviHelpIndexPath())];
    help->Search(manual.title);
    ASSERT_GE(help->GetResults()->count(), 1);
    const QList<QListWidgetItem*> items = help->GetResults()->findItems(manual.title, Qt::MatchExactly);
    ASSERT_FALSE(items.isEmpty());
    QSignalSpy loaded(help, &CToviHelpWindow::pageLoaded);
    emit help->GetResults()->itemClicked(items.first());
    ASSERT_TRUE(WaitLoaded(loaded));
    EXPECT_EQ(Shown(), toviHelpIndexPath());

    // Ctrl+F goes to the search field.
    help->GetTabs()->setCurrentIndex(0);
    help->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(help));
    QTest::keyClick(help, Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(help->GetTabs()->currentIndex(), 1);
    EXPECT_EQ(QApplication::focusWidget(), help->GetSearchField());
}

// Web and mail links go to the desktop, in this window or a new one, and the
// page stays; other addresses outside the help folder go nowhere.
TEST_F(HelpWindow, OnlyHelpPagesLoadHereWebLinksGoToTheDesktop)
{
    CToviHelpWindow* help = Open(toviCommand::HelpIndex);
    ASSERT_NE(help, nullptr);
    const QString site = QString::fromLatin1(CMainFrame::WebSiteAddress);
    struct Case
    {
        QString href;
        const char* target;
        bool toDesktop;
    } cases[] = {
        {site, "", true},
        {QStringLiteral("http://example.org/page"), "_blank", true},
        {QStringLiteral("mailto:support@zelmora.example"), "", true},
        {QUrl::fromLocalFile(QStringLiteral("/etc/hostname")).toString(), "", false},
        {QUrl::fromLocalFile(QStringLiteral("/etc/hostname")).toString(), "_blank", false},
        {QStringLiteral("ftp://example.org/file"), "", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.href.toStdString() + " " + c.target);
        opened.clear();
        QSignalSpy loaded(help, &CToviHelpWindow::pageLoaded);
        ASSERT_EQ(
            Eval(QStringLiteral("(function (href, target) { var a = document.createElement('a');"
                                " a.href = href; a.target = target; a.textContent = 'link';"
                                " document.body.appendChild(a); a.click(); a.remove(); return 'ok'; })"
                                "(%1, %2)")
                     .arg(toviJson({c.href}).mid(1).chopped(1), toviJson({c.target}).mid(1).chopped(1))),
            QStringLiteral("ok"));
        if (c.toDesktop)
        {
            EXPECT_TRUE(toviWaitFor([&] { return !opened.isEmpty(); }, 5000));
            ASSERT_EQ(opened.size(), 1);
            EXPECT_EQ(opened.at(0), QUrl(c.href));
        }
        else
        {
            toviSpinEvents(300);
            EXPECT_TRUE(opened.isEmpty());
        }
        EXPECT_TRUE(loaded.isEmpty());
        EXPECT_EQ(Shown(), toviHelpIndexPath());
        EXPECT_EQ(frame->findChildren<CToviHelpWindow*>().size(), 1);
    }
    // A file that is no help page is not shown.
    EXPECT_FALSE(help->ShowPage(QStringLiteral("/etc/hostname")));
    EXPECT_FALSE(help->ShowPage(toviHelpFolder() + QStringLiteral("/help.css")));
    EXPECT_EQ(Shown(), toviHelpIndexPath());
}

// F1 opens the help page of the module shown, or the Help Index where the
// manual has none; Help Index... shows the key and keeps opening the index.
TEST_F(HelpWindow, F1OnTheLoginPageAndTheGuidesOpensTheHelpIndex)
{
    QAction* index = frame->GetAction(toviCommand::HelpIndex);
    ASSERT_NE(index, nullptr);
    EXPECT_EQ(index->shortcut(), QKeySequence(Qt::Key_F1));
    QApplication::setActiveWindow(frame.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
    for (const int slot : {int(CMainFrame::SlotLogin), int(CMainFrame::SlotGuides)})
    {
        SCOPED_TRACE(slot);
        ASSERT_TRUE(frame->SwitchModule(slot, true, true));
        QTest::keyClick(frame.get(), Qt::Key_F1);
        CToviHelpWindow* help = frame->GetHelpWindow();
        ASSERT_NE(help, nullptr);
        EXPECT_TRUE(toviWaitFor([&] { return Shown() == toviHelpIndexPath(); }, 30000))
            << Shown().toStdString();
        help->close();
    }
}

class ModuleHelp : public toviLoggedInFrameTest
{
protected:
    ModuleHelp() : toviLoggedInFrameTest(QStringLiteral("Ada")) {}
    QString Shown() const { return frame->GetHelpWindow()->GetView()->url().toLocalFile(); }
};

TEST_F(ModuleHelp, F1OpensThePageOfTheModuleShown)
{
    const struct
    {
        int slot;
        const char* page;
    } cases[] = {
        {CMainFrame::SlotHome, "home.html"},
        {CMainFrame::SlotCalendar, "calendar.html"},
        {CMainFrame::SlotWorkout, "workout-builder.html"},
        {CMainFrame::SlotDiet, "diet-planner.html"},
        {CMainFrame::SlotReports, "reports.html"},
        {CMainFrame::SlotAlbums, "albums.html"},
        {CMainFrame::SlotGuides, "tovimanual.html"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.page);
        EXPECT_EQ(CMainFrame::ModuleHelpPage(c.slot), QString::fromLatin1(c.page));
        ASSERT_TRUE(frame->SwitchModule(c.slot, true, true));
        QTest::keyClick(frame.get(), Qt::Key_F1);
        ASSERT_NE(frame->GetHelpWindow(), nullptr);
        // A page the manual does not have yet gives its first page.
        const QString page = toviHelpFolder() + QLatin1Char('/') + QString::fromLatin1(c.page);
        const QString wanted = QFileInfo::exists(page) ? page : toviHelpIndexPath();
        EXPECT_TRUE(toviWaitFor([&] { return Shown() == wanted; }, 30000)) << Shown().toStdString();
        EXPECT_TRUE(frame->GetHelpWindow()->isVisible());
        // The menu's Help Index... stays the index, whatever the module.
        frame->SendCommand(toviCommand::HelpIndex);
        EXPECT_TRUE(toviWaitFor([&] { return Shown() == toviHelpIndexPath(); }, 30000))
            << Shown().toStdString();
        frame->GetHelpWindow()->close();
    }
    EXPECT_EQ(frame->findChildren<CToviHelpWindow*>().size(), 1);
}

// Pages of its own: English a, b and c, German a and b, a picture for both.
class LanguagePages : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        root = folder.path();
        ASSERT_TRUE(QDir(root).mkpath(QStringLiteral("de")));
        ASSERT_TRUE(QDir(root).mkpath(QStringLiteral("images")));
        QImage dot(3, 2, QImage::Format_RGB32);
        dot.fill(Qt::red);
        ASSERT_TRUE(dot.save(root + QStringLiteral("/images/dot.png")));
        write(QStringLiteral("a.html"), "Alpha",
              R"(<h2 id="one">One</h2><a id="go" href="c.html#three">c</a>)");
        write(QStringLiteral("b.html"), "Beta", "<p>English beta</p>");
        write(QStringLiteral("c.html"), "Gamma",
              R"(<a id="go" href="a.html#eins">a</a><p style="height:3000px"></p><h2 id="three">Three</h2>)");
        write(
            QStringLiteral("de/a.html"), "Alpha deutsch",
            R"(<h2 id="eins">Eins</h2><img src="../images/dot.png" alt="Punkt"><a id="go" href="c.html#three">c</a>)");
        write(QStringLiteral("de/b.html"), "Beta deutsch", "<p>Deutsches Beta</p>");
    }

    void write(const QString& name, const char* title, const char* body)
    {
        QFile file(root + QLatin1Char('/') + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(
            QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>%1</title></head>"
                           "<body><h1>%1</h1>%2</body></html>")
                .arg(QString::fromUtf8(title), QString::fromUtf8(body))
                .toUtf8());
    }

    static QStringList contents(const CToviHelpWindow& help)
    {
        QStringList titles;
        for (int i = 0; i < help.GetContents()->topLevelItemCount(); ++i)
            titles << help.GetContents()->topLevelItem(i)->text(0);
        return titles;
    }
    static QString shown(const CToviHelpWindow& help) { return help.GetView()->url().toLocalFile(); }
    // Shows the page and waits until it has loaded.
    static bool show(CToviHelpWindow& help, const QString& path)
    {
        QSignalSpy loaded(&help, &CToviHelpWindow::pageLoaded);
        return help.ShowPage(path) && toviWaitFor([&] { return !loaded.isEmpty(); }, 30000);
    }
    // Follows the page's link "go" and waits until the window has loaded wanted.
    static bool follow(CToviHelpWindow& help, const QString& wanted)
    {
        QSignalSpy loaded(&help, &CToviHelpWindow::pageLoaded);
        toviEvalString(help.GetView(), QStringLiteral("(document.getElementById('go').click(), 'ok')"));
        return toviWaitFor([&] { return !loaded.isEmpty() && shown(help) == wanted; }, 30000);
    }

    QTemporaryDir folder;
    QString root;
};

TEST_F(LanguagePages, AGermanUserReadsTheGermanPagesAndTheEnglishOnesWhereNoneIs)
{
    CToviHelpWindow help(root, nullptr, QStringLiteral("de_DE"));
    EXPECT_EQ(help.GetLanguageFolder(), root + QStringLiteral("/de"));
    // Each page once, in German where it is.
    EXPECT_EQ(contents(help), (QStringList{"Alpha deutsch", "Beta deutsch", "Gamma"}));
    help.Search(QStringLiteral("beta"));
    ASSERT_EQ(help.GetResults()->count(), 1);
    EXPECT_EQ(help.GetResults()->item(0)->text(), QStringLiteral("Beta deutsch"));

    // The English name of a page (as the menu and F1 give it) shows the German page.
    ASSERT_TRUE(show(help, root + QStringLiteral("/a.html")));
    EXPECT_EQ(shown(help), root + QStringLiteral("/de/a.html"));
    // The picture of the shared folder is there.
    EXPECT_TRUE(toviWaitFor(
        [&] {
            return toviEvalString(help.GetView(),
                                  QStringLiteral("String(document.images[0].naturalWidth)")) == "3";
        },
        10000));
    // Its link to a page without German: the English page, at the heading.
    ASSERT_TRUE(follow(help, root + QStringLiteral("/c.html")));
    EXPECT_EQ(help.GetView()->url().fragment(), QStringLiteral("three"));
    // The English page's link to a page with German: the German one.
    ASSERT_TRUE(follow(help, root + QStringLiteral("/de/a.html")));
    EXPECT_EQ(help.GetView()->url().fragment(), QStringLiteral("eins"));
    EXPECT_EQ(help.GetContents()->currentItem()->text(0), QStringLiteral("Eins"));
    ASSERT_TRUE(show(help, root + QStringLiteral("/c.html")));
    EXPECT_EQ(shown(help), root + QStringLiteral("/c.html"));
    // What is no page stays refused, in either folder.
    EXPECT_FALSE(help.ShowPage(root + QStringLiteral("/de/missing.html")));
    EXPECT_FALSE(help.ShowPage(root + QStringLiteral("/images/dot.png")));
}

TEST_F(LanguagePages, TheLanguageFolderFollowsTheLanguage)
{
    const struct
    {
        const char* language;
        const char* folder; // relative; empty: English alone
        QStringList titles;
    } cases[] = {
        {"de", "de", {"Alpha deutsch", "Beta deutsch", "Gamma"}},
        {"de_AT", "de", {"Alpha deutsch", "Beta deutsch", "Gamma"}},
        {"fr_FR", "", {"Alpha", "Beta", "Gamma"}},
        {"en", "", {"Alpha", "Beta", "Gamma"}},
        {"", "", {"Alpha", "Beta", "Gamma"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.language);
        const CToviHelpWindow help(root, nullptr, QString::fromLatin1(c.language));
        EXPECT_EQ(help.GetLanguageFolder(), *c.folder ? root + QLatin1Char('/') + c.folder : QString());
        EXPECT_EQ(contents(help), c.titles);
    }

    // By default the language of the catalogue installed, as main() installs it.
    EXPECT_NE(toviTranslationLanguage(), QStringLiteral("de"));
    ASSERT_TRUE(toviInstallTranslations(QLocale(QLocale::German, QLocale::Germany)));
    EXPECT_TRUE(toviTranslationLanguage().startsWith(QStringLiteral("de")))
        << toviTranslationLanguage().toStdString();
    EXPECT_EQ(CToviHelpWindow(root).GetLanguageFolder(), root + QStringLiteral("/de"));
    // The other tests of this program read English.
    for (QTranslator* translator : QCoreApplication::instance()->findChildren<QTranslator*>())
    {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
    EXPECT_EQ(CToviHelpWindow(root).GetLanguageFolder(), QString());
}
} // namespace

// The help window on the shipped help pages, opened the way the user opens
// it (the Help menu's commands and the navigation pane's links): the page
// shown, its contents and search, Back and Forward, and addresses that are
// no help pages.

#include "CMainFrame.h"
#include "CToviHelpWindow.h"
#include "CToviNavigationPane.h"
#include "toviFrameTestUtils.h"
#include "toviHtmlSetup.h"
#include "toviMessageBoxScript.h"

#include <QAction>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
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
    EXPECT_EQ(Eval(QStringLiteral("document.title")), QStringLiteral("Getting Started with Toviplan"));
    EXPECT_TRUE(
        toviWaitFor([&] { return help->windowTitle().startsWith("Getting Started with Toviplan"); }, 5000))
        << help->windowTitle();
    EXPECT_EQ(help->GetContents()->currentItem()->text(0), QStringLiteral("Getting Started with Toviplan"));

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
    ASSERT_EQ(contents->topLevelItemCount(), 2);
    EXPECT_EQ(contents->topLevelItem(0)->text(0), QStringLiteral("Getting Started with Toviplan"));
    EXPECT_EQ(contents->topLevelItem(1)->text(0), QStringLiteral("Toviplan Help Index"));
    EXPECT_EQ(contents->topLevelItem(0)->child(0)->text(0), QStringLiteral("1. Create your profile"));
    EXPECT_GE(contents->topLevelItem(1)->childCount(), 8);

    QTreeWidgetItem* chapter = contents->topLevelItem(1)->child(3);
    ASSERT_NE(chapter, nullptr);
    const QString title = chapter->text(0);
    QSignalSpy loaded(help, &CToviHelpWindow::pageLoaded);
    contents->setCurrentItem(chapter);
    emit contents->itemClicked(chapter, 0);
    ASSERT_TRUE(WaitLoaded(loaded));
    EXPECT_EQ(Shown(), toviHelpIndexPath());
    EXPECT_EQ(Eval(QStringLiteral("document.getElementById(location.hash.slice(1)).textContent")), title);

    // A link inside the page to the other page: the contents follow.
    loaded.clear();
    ASSERT_EQ(Eval(QStringLiteral("(document.querySelector(\"a[href^='toviguide.html']\").click(), 'ok')")),
              QStringLiteral("ok"));
    ASSERT_TRUE(WaitLoaded(loaded));
    EXPECT_EQ(Shown(), toviGettingStartedPath());
    EXPECT_TRUE(toviWaitFor(
        [&] {
            return contents->currentItem() &&
                   contents->currentItem()->text(0).contains(QLatin1String("profile"));
        },
        5000));
}

TEST_F(HelpWindow, SearchListsThePagesThatHoldTheWords)
{
    CToviHelpWindow* help = Open(toviCommand::GettingStarted);
    ASSERT_NE(help, nullptr);
    struct Case
    {
        const char* query;
        QStringList titles;
    } cases[] = {
        {"kilograms", {"Getting Started with Toviplan"}},
        {"FAVORITES", {"Toviplan Help Index"}},
        {"password", {"Toviplan Help Index", "Getting Started with Toviplan"}},
        {"kilograms favorites", {}},
        {"", {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.query);
        help->GetSearchField()->clear();
        QTest::keyClicks(help->GetSearchField(), QString::fromUtf8(c.query));
        QStringList titles;
        for (int i = 0; i < help->GetResults()->count(); ++i)
            titles.append(help->GetResults()->item(i)->text());
        EXPECT_EQ(titles, c.titles);
    }

    // Choosing a result shows its page.
    help->Search(QStringLiteral("favorites"));
    ASSERT_EQ(help->GetResults()->count(), 1);
    QSignalSpy loaded(help, &CToviHelpWindow::pageLoaded);
    emit help->GetResults()->itemClicked(help->GetResults()->item(0));
    ASSERT_TRUE(WaitLoaded(loaded));
    EXPECT_EQ(Shown(), toviHelpIndexPath());
    EXPECT_TRUE(help->GetResults()->item(0)->toolTip().contains(QLatin1String("avorites")));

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
    // The Help Index's own link to the web site.
    const QString site = Eval(QStringLiteral("document.querySelector(\"a[href^='https:']\").href"));
    ASSERT_FALSE(site.isEmpty());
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
} // namespace

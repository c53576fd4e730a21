// The main window on its real pages and the real login session: module
// switching and history, the login and logout handling, the menu and its
// accelerators, and the commands that open things outside the program.

#include "CMainFrame.h"
#include "CToviBuilderView.h"
#include "CToviCalendarCtrl.h"
#include "CToviCalendarData.h"
#include "CToviFileTree.h"
#include "CToviHomeView.h"
#include "CToviLoginPageView.h"
#include "CToviNavigationPane.h"
#include "CToviOptions.h"
#include "CToviSplitBar.h"
#include "CToviTitleBar.h"
#include "CToviTransferFile.h"
#include "CToviVersionInfo.h"
#include "CToviViewSplitter.h"
#include "toviDialog.h"
#include "toviFileDialogScript.h"
#include "toviFrameTestUtils.h"
#include "toviGetLoginObject.h"
#include "toviHtmlSetup.h"
#include "toviMessageBoxScript.h"

#include <QDialog>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUrlQuery>
#include <gtest/gtest.h>

#include <memory>
#include <unistd.h>

namespace
{
// The profile every fixture test logs in as; SetUp creates it only when it is missing.
const QString kUser = QStringLiteral("anna");

// Each test gets one shown CMainFrame that is ready only when both the navigation pane's page and
// the module page report ready; TearDown logs out before destroying it, so the next test starts
// logged out.
class MainFrame : public testing::Test
{
protected:
    void SetUp() override
    {
        CToviProfileCollection profiles(CToviPathBuilder::GetProfilesFile());
        // The data folder is cleared and the profile created only when "anna" is absent, so the
        // profile and its files carry over from one test to the next.
        if (!profiles[kUser])
        {
            toviTestClearDataFolder();
            ASSERT_EQ(toviTestCreateProfile(kUser, "pw"), QString());
        }
        frame = std::make_unique<CMainFrame>();
        frame->show();
        // Both pages load asynchronously; tests that query the navigation page through scripts
        // need it loaded, so setup waits up to 30 seconds.
        ASSERT_TRUE(toviWaitFor(
            [&] { return frame->GetMenuView()->IsPageReady() && frame->GetUIView()->IsPageReady(); }, 30000));
    }

    void TearDown() override
    {
        // The session ends while the window still exists, so the next SetUp finds nobody logged
        // in.
        toviTestLogOut();
        frame.reset();
    }

    // Logs in through the window's Login command; true once the window has
    // handled the login message.
    bool LogIn(const QString& user = kUser) { return toviTestLogIn(*frame, user); }

    // Logs out through the window's Logout command, answering its question.
    bool LogOut()
    {
        // The script answers the logout question with IDYES and lives until LogOut returns.
        toviMessageBoxScript answers{IDYES};
        // The spy is connected before the command is sent, so a loginHandled emitted during
        // SendCommand is not missed.
        QSignalSpy handled(frame.get(), &CMainFrame::loginHandled);
        frame->SendCommand(toviCommand::Logout);
        // It succeeds only once the last loginHandled carried false, which marks a handled logout
        // rather than a login.
        return toviWaitFor([&] { return !handled.isEmpty() && !handled.last().at(0).toBool(); }, 10000);
    }

    // Runs the expression in the navigation pane's page and gives its result as JSON text, so the
    // expected values are built with toviJson.
    QString Menu(const QString& expression) const { return toviEvalJson(frame->GetMenuView(), expression); }
    // One class name per cell of the module menu, compared against kInactive or kLive, which both
    // hold five entries.
    QString MenuLineClasses() const
    {
        return Menu(QStringLiteral("Array.from(document.querySelectorAll('#module_menu td')).map(function "
                                   "(td) { return td.className; })"));
    }
    // A JSON array of the Back and Forward image sources, for example ["btn5.jpg","btn6.jpg"] when
    // neither way has history.
    QString NavImages() const
    {
        return Menu(QStringLiteral("[document.querySelector('#btnNavLeft img').getAttribute('src'),"
                                   " document.querySelector('#btnNavRight img').getAttribute('src')]"));
    }
    // Waits until the navigation pane shows these images ("btn1.jpg", ...).
    bool NavImagesBecome(const char* back, const char* forward) const
    {
        // Built in the same JSON form NavImages returns, so a plain string comparison decides it.
        const QString expected = toviJson({QString::fromLatin1(back), QString::fromLatin1(forward)});
        return toviWaitFor([&] { return NavImages() == expected; }, 5000);
    }
    QWidget* ShownView() const
    {
        // The view at row 0, column 1 of the splitter is the module area to the right of the
        // navigation pane.
        return frame->GetSplitter()->GetView(frame->GetSplitter()->GetViewNumberAt(0, 1));
    }

    std::unique_ptr<CMainFrame> frame;
};

// Logged out, all five module lines are "inactive"; once logged in, kLive expects each of them to
// carry "menulines".
const QString kInactive = toviJson(QStringList(5, QStringLiteral("inactive")));
const QString kLive = toviJson(QStringList(5, QStringLiteral("menulines")));

TEST_F(MainFrame, StartsLoggedOutOnTheLoginPage)
{
    // The title carries the first two version numbers; numbers 3 and 1, for example, would give
    // "Toviplan 3.1".
    EXPECT_EQ(frame->windowTitle(), QStringLiteral("Toviplan %1.%2")
                                        .arg(CToviVersionInfo::m_nVersionNumbers[0])
                                        .arg(CToviVersionInfo::m_nVersionNumbers[1]));
    // Module 0 is the login page, which is where the window starts.
    EXPECT_EQ(frame->CurrentModule(), 0);
    EXPECT_EQ(frame->GetTitleBar()->GetTitle(), QStringLiteral("Welcome to Toviplan!"));
    EXPECT_EQ(frame->GetTitleBar()->GetSubtitle(), QStringLiteral("Not logged in."));
    EXPECT_EQ(frame->GetUIView()->url().fileName(), QStringLiteral("INDEX.HTM"));
    EXPECT_EQ(ShownView(), frame->GetUIView());
    EXPECT_TRUE(frame->IsSplashVisible());
    // The navigation pane takes the first 170 pixels of the splitter.
    EXPECT_EQ(frame->GetSplitter()->sizes().value(0), 170);
    EXPECT_TRUE(toviWaitFor([&] { return MenuLineClasses() == kInactive; }, 5000))
        << MenuLineClasses().toStdString();
    // btn5 and btn6 are the images for an empty Back and an empty Forward history; btn1 and btn3
    // appear when there is somewhere to go.
    EXPECT_TRUE(NavImagesBecome("btn5.jpg", "btn6.jpg")) << NavImages().toStdString();
}

// The window's module pages load when they are first shown, not while the
// window is being built; the navigation pane's page follows the first of
// them, so the two never share the page process at start-up, and the pane's
// view itself is shown only then, in the place kept for it.
TEST_F(MainFrame, ModulePagesWaitUntilShown)
{
    // This window is never shown, so its views only record the page they would load.
    CMainFrame hidden;
    EXPECT_TRUE(hidden.GetUIView()->url().isEmpty());
    EXPECT_TRUE(hidden.GetMenuView()->url().isEmpty());
    EXPECT_EQ(hidden.GetUIView()->GetPendingPage(), QStringLiteral("INDEX.HTM"));
    // A command sent before the window is shown only changes the pending page, and the URL stays
    // empty even after events have run.
    hidden.SendCommand(toviCommand::Guides);
    EXPECT_EQ(hidden.GetUIView()->GetPendingPage(), QStringLiteral("GUIDE.HTM"));
    toviSpinEvents(300);
    EXPECT_TRUE(hidden.GetUIView()->url().isEmpty());

    // The spies and the lambda are connected before show, so the first documentComplete of each
    // page is seen.
    QSignalSpy complete(hidden.GetUIView(), &CToviHtmlView::documentComplete);
    QString menuWhenPageCompleted = QStringLiteral("unset");
    QObject::connect(hidden.GetUIView(), &CToviHtmlView::documentComplete, &hidden,
                     [&] { menuWhenPageCompleted = hidden.GetMenuView()->url().toString(); });
    QSignalSpy menuComplete(hidden.GetMenuView(), &CToviHtmlView::documentComplete);
    hidden.show();
    // The menu view stays hidden until its page loads, while the splitter already keeps its 170
    // pixels.
    EXPECT_FALSE(hidden.GetMenuView()->isVisible());
    EXPECT_EQ(hidden.GetSplitter()->sizes().value(0), 170);
    ASSERT_TRUE(toviWaitFor([&] { return !complete.isEmpty(); }, 20000));
    EXPECT_EQ(hidden.GetUIView()->url().fileName(), QStringLiteral("GUIDE.HTM"));
    // Only one completion occurs: the pending GUIDE.HTM took the place of INDEX.HTM, so the two
    // never both load.
    EXPECT_EQ(complete.count(), 1);
    EXPECT_EQ(menuWhenPageCompleted, QString());
    ASSERT_TRUE(toviWaitFor([&] { return !menuComplete.isEmpty(); }, 20000));
    EXPECT_EQ(hidden.GetMenuView()->url().fileName(), QStringLiteral("MENU.HTM"));
    EXPECT_TRUE(hidden.GetMenuView()->isVisible());
    EXPECT_EQ(hidden.GetMenuView()->width(), 170);
}

TEST_F(MainFrame, EachSlotHasItsOwnViewAndHeader)
{
    // Slots 0 to 7 are the login page, Home, Calendar, Workout Builder, Diet Planner, Photo
    // Albums, Statistic Reports and Guides.
    struct Case
    {
        int slot;
        const char* title;
        const char* subtitle;
    } cases[] = {
        {0, "Welcome to Toviplan!", "Not logged in."},
        {1, "Home", "Check out your options today..."},
        {2, "Calendar", "Schedule, record and keep track of your activity..."},
        {3, "Workout Builder", "Create and manage your workout routines..."},
        {4, "Diet Planner", "Create and manage your diet plans..."},
        {5, "Photo Albums", "Store and view your photos..."},
        {6, "Statistic Reports", "View and analyse your statistics..."},
        {7, "Toviplan Guides", nullptr},
    };
    ASSERT_TRUE(LogIn());
    QSet<QWidget*> views;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.slot);
        // With both flags true the header is updated; the later call with both false shows that
        // the header is then left as it was.
        ASSERT_TRUE(frame->SwitchModule(c.slot, true, true));
        EXPECT_EQ(ShownView(), frame->GetSlotView(c.slot));
        // For the Calendar the expected title comes from toviBandTitle instead of a fixed text.
        EXPECT_EQ(frame->GetTitleBar()->GetTitle(), c.slot == CMainFrame::SlotCalendar
                                                        ? toviBandTitle(*frame, c.slot)
                                                        : QString::fromLatin1(c.title));
        // Guides have no fixed subtitle; the test requires only that one is shown.
        if (c.subtitle)
            EXPECT_EQ(frame->GetTitleBar()->GetSubtitle(), QString::fromLatin1(c.subtitle));
        else
            EXPECT_FALSE(frame->GetTitleBar()->GetSubtitle().isEmpty());
        views.insert(frame->GetSlotView(c.slot));
    }
    // Login page and guides share one page view; every other module has its own.
    EXPECT_EQ(frame->GetSlotView(0), frame->GetSlotView(7));
    // There are eight slots but seven distinct views, because slots 0 and 7 share the page view.
    EXPECT_EQ(views.size(), 7);
    EXPECT_TRUE(toviWaitFor(
        [&] { return frame->GetUIView()->url().fileName() == QStringLiteral("GUIDE.HTM"); }, 5000));

    // Without updating the header, the band keeps its texts.
    ASSERT_TRUE(frame->SwitchModule(2, false, false));
    EXPECT_EQ(frame->GetTitleBar()->GetTitle(), QStringLiteral("Toviplan Guides"));
    // Slot numbers outside 0 to 7, such as 9 and -1, are refused and leave the current module
    // unchanged.
    EXPECT_FALSE(frame->SwitchModule(9, true, true));
    EXPECT_FALSE(frame->SwitchModule(-1, true, true));
    EXPECT_EQ(frame->CurrentModule(), 2);
}

TEST_F(MainFrame, HistoryFollowsSwitchesBackAndForward)
{
    using namespace toviCommand;
    const QString Relogin = QStringLiteral("relogin");
    // The rows trace the history: after login on Home (1), Calendar puts 1 on Back,
    // StatisticReports puts 2 there, and Back returns to 2 with 6 moved to Forward, giving current
    // 2, back {1} and forward {6}. Switching to the module already shown adds nothing, Back or
    // Forward with an empty history does nothing, a new switch empties Forward, and a relogin
    // clears both.
    struct Case
    {
        QStringList steps;
        int current;
        QList<int> back;
        QList<int> forward;
    } cases[] = {
        {{Calendar, StatisticReports, Back}, 2, {1}, {6}},
        {{Calendar, StatisticReports, Back, Back}, 1, {}, {6, 2}},
        {{Calendar, StatisticReports, Back, Back, Forward}, 2, {1}, {6}},
        {{Calendar, StatisticReports, Back, PhotoAlbums}, 5, {1, 2}, {}},
        {{Calendar, Calendar}, 2, {1}, {}},
        {{Home}, 1, {}, {}},
        {{Back, Forward}, 1, {}, {}},
        {{Calendar, Back, Forward, Forward}, 2, {1}, {}},
        {{WorkoutBuilder, DietPlanner, Guides, Back}, 4, {1, 3}, {7}},
        {{Calendar, StatisticReports, Back, Relogin}, 1, {}, {}},
    };
    ASSERT_TRUE(LogIn());
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.steps.join(QLatin1Char(',')).toStdString());
        // Logging out and in again empties both histories, so every row starts on Home with
        // nothing behind or ahead of it.
        ASSERT_TRUE(LogOut());
        ASSERT_TRUE(LogIn());
        for (const QString& step : c.steps)
        {
            if (step == Relogin)
            {
                ASSERT_TRUE(LogOut());
                ASSERT_TRUE(LogIn());
            }
            else
            {
                // Each step other than "relogin" is a command id sent as it stands.
                frame->SendCommand(step);
            }
        }
        EXPECT_EQ(frame->CurrentModule(), c.current);
        EXPECT_EQ(frame->GetBackHistory(), c.back);
        EXPECT_EQ(frame->GetForwardHistory(), c.forward);
        EXPECT_EQ(frame->GetTitleBar()->GetTitle(), toviBandTitle(*frame, c.current));
        EXPECT_EQ(ShownView(), frame->GetSlotView(c.current));
        // Back and Forward are enabled exactly when their history is non-empty.
        EXPECT_EQ(frame->GetAction(Back)->isEnabled(), !c.back.isEmpty());
        EXPECT_EQ(frame->GetAction(Forward)->isEnabled(), !c.forward.isEmpty());
        // The pane's images follow the same two histories: btn1 or btn5 for Back, btn3 or btn6 for
        // Forward.
        EXPECT_TRUE(NavImagesBecome(c.back.isEmpty() ? "btn5.jpg" : "btn1.jpg",
                                    c.forward.isEmpty() ? "btn6.jpg" : "btn3.jpg"))
            << NavImages().toStdString();
    }
}

TEST_F(MainFrame, StartModuleFollowsTheHomepageOption)
{
    // The "homepage" option chooses the start module after login: 2 gives 2, 3 gives 3, any value
    // of 4 or more gives 6, and 0, negative values, text without leading digits, a missing element
    // or an unusable file all give Home (1); "2nd" counts as 2.
    struct Case
    {
        const char* what;
        const char* value; // null: no "homepage" element
        bool fileExists;
        bool fileReadable;
        int module;
    } cases[] = {
        {"missing file", nullptr, false, true, 1},
        {"unreadable file", nullptr, true, false, 1},
        {"no element", nullptr, true, true, 1},
        {"0", "0", true, true, 1},
        {"-3", "-3", true, true, 1},
        {"1", "1", true, true, 1},
        {"2", "2", true, true, 2},
        {"3", "3", true, true, 3},
        {"4", "4", true, true, 6},
        {"99", "99", true, true, 6},
        {"letters", "home", true, true, 1},
        {"digits then letters", "2nd", true, true, 2},
    };
    // The options file is rewritten for each row and removed after the last one.
    const QString path = CToviPathBuilder::GetProfileOptionsDataPath(kUser);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        QFile::remove(path);
        if (c.fileExists)
        {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            QByteArray body = "<?xml version=\"1.0\" encoding=\"windows-1252\" ?><options>"
                              "<option section=\"calendar\" name=\"weekday\" value=\"1\"/>";
            if (c.value)
                body += QByteArray("<option section=\"login\" name=\"homepage\" value=\"") + c.value + "\"/>";
            // Without the closing tag the file is not well-formed XML; that row still expects
            // Home.
            file.write(c.fileReadable ? body + "</options>" : body);
        }
        ASSERT_TRUE(LogIn());
        EXPECT_EQ(frame->CurrentModule(), c.module);
        EXPECT_EQ(frame->GetTitleBar()->GetTitle(), toviBandTitle(*frame, c.module));
        // Placing the start module after login adds no Back history.
        EXPECT_TRUE(frame->GetBackHistory().isEmpty());
        // Logging out lets the next row's login read its own options file.
        ASSERT_TRUE(LogOut());
    }
    QFile::remove(path);
}

TEST_F(MainFrame, LoginAndLogoutChangeThePanesAndTheTitle)
{
    ASSERT_TRUE(toviWaitFor([&] { return MenuLineClasses() == kInactive; }, 5000));
    ASSERT_TRUE(LogIn());
    // While logged in, the title puts the user name before the product title.
    EXPECT_EQ(frame->windowTitle(), kUser + QStringLiteral(" - ") + CMainFrame::ProductTitle());
    EXPECT_EQ(frame->CurrentModule(), 1);
    // The home page was built for the profile.
    const auto* home = qobject_cast<CToviHomeView*>(frame->GetSlotView(1));
    ASSERT_NE(home, nullptr);
    // The welcome panel built for the profile greets it by name, as in "Hello<br>anna".
    EXPECT_TRUE(home->GetPanelHtml(QStringLiteral("welcome")).contains(QStringLiteral("Hello<br>") + kUser));
    EXPECT_TRUE(toviWaitFor([&] { return MenuLineClasses() == kLive; }, 5000))
        << MenuLineClasses().toStdString();
    EXPECT_TRUE(NavImagesBecome("btn5.jpg", "btn6.jpg"));

    frame->SendCommand(toviCommand::Calendar);
    EXPECT_TRUE(NavImagesBecome("btn1.jpg", "btn6.jpg")) << NavImages().toStdString();
    // The pane's own Back button sends the window's Back.
    frame->GetMenuView()->RunScript(QStringLiteral("document.querySelector('#btnNavLeft img').click()"));
    EXPECT_TRUE(toviWaitFor([&] { return frame->CurrentModule() == 1; }, 5000));
    EXPECT_TRUE(NavImagesBecome("btn5.jpg", "btn3.jpg")) << NavImages().toStdString();

    // "No" keeps the session.
    {
        // Answering IDNO must keep the session and the module as they were.
        toviMessageBoxScript answers{IDNO};
        frame->SendCommand(toviCommand::Logout);
        ASSERT_EQ(answers.Count(), 1);
        EXPECT_EQ(answers.Last().text, QStringLiteral("Are you sure you want to logout?"));
        EXPECT_EQ(answers.Last().type, unsigned(MB_YESNO | MB_ICONQUESTION));
        toviSpinEvents(200);
        EXPECT_TRUE(toviGetLoginObject()->SomeoneLogged());
        EXPECT_EQ(frame->CurrentModule(), 1);
    }

    ASSERT_TRUE(LogOut());
    EXPECT_FALSE(toviGetLoginObject()->SomeoneLogged());
    EXPECT_EQ(frame->windowTitle(), CMainFrame::ProductTitle());
    EXPECT_EQ(frame->CurrentModule(), 0);
    EXPECT_EQ(frame->GetTitleBar()->GetTitle(), QStringLiteral("Welcome to Toviplan!"));
    // Logging out empties the Forward history and returns to the login page, INDEX.HTM.
    EXPECT_TRUE(frame->GetForwardHistory().isEmpty());
    EXPECT_TRUE(toviWaitFor([&] { return MenuLineClasses() == kInactive; }, 5000))
        << MenuLineClasses().toStdString();
    EXPECT_TRUE(NavImagesBecome("btn5.jpg", "btn6.jpg")) << NavImages().toStdString();
    EXPECT_EQ(frame->GetUIView()->url().fileName(), QStringLiteral("INDEX.HTM"));
}

TEST_F(MainFrame, LoginSentWhileLoggedInDoesNothing)
{
    ASSERT_TRUE(LogIn());
    frame->SendCommand(toviCommand::Calendar);
    int dialogs = 0;
    // The counting runner returns 0, the result the "cancelled" row of LoginFailuresSayWhy uses,
    // so any dialog it ran would end without a login.
    CToviLogin::SetDialogRunner(
        [&](CToviProfileCollection&, QString&, unsigned char(&)[16])
        {
            ++dialogs;
            return 0;
        });
    toviMessageBoxScript answers;
    frame->SendCommand(toviCommand::Login);
    // Both ways in are tried: the window's command and the page's "menu_login" link.
    frame->GetUIView()->HandleAppCommand(QStringLiteral("menu_login"));
    // The default runner is restored before the events are spun.
    CToviLogin::SetDialogRunner({});
    toviSpinEvents(200);
    EXPECT_EQ(dialogs, 0);
    EXPECT_EQ(answers.Count(), 0);
    EXPECT_EQ(frame->CurrentModule(), 2);
    // Nothing changed: the window is still on Calendar with Home behind it.
    EXPECT_EQ(frame->GetBackHistory(), QList<int>{1});
}

TEST_F(MainFrame, ModulesNeedALogin)
{
    using namespace toviCommand;
    // Every module switch and every "New" command must be refused while nobody is logged in.
    const QLatin1StringView refused[] = {Calendar,         WorkoutBuilder, DietPlanner,
                                         StatisticReports, PhotoAlbums,    NewReport,
                                         NewAlbum,         NewWorkout,     NewDiet};
    // No command reaches a view: none opens its dialog.
    QStringList dialogs;
    // Any dialog that opens would mean a command reached its view; the handler records its title
    // and rejects it.
    const toviDialogHandler previous = toviSetDialogHandler(
        [&](QDialog& dialog)
        {
            dialogs << dialog.windowTitle();
            return int(QDialog::Rejected);
        });
    for (QLatin1StringView command : refused)
    {
        SCOPED_TRACE(command.data());
        toviMessageBoxScript answers;
        frame->SendCommand(command);
        ASSERT_EQ(answers.Count(), 1);
        EXPECT_EQ(answers.Last().text, QStringLiteral("You must be logged to access this page."));
        EXPECT_EQ(answers.Last().type, unsigned(MB_OK | MB_ICONWARNING));
        EXPECT_EQ(frame->CurrentModule(), 0);
        EXPECT_TRUE(frame->GetBackHistory().isEmpty());
    }
    // SwitchModule on its own also refuses slots 1 to 6, with one warning each.
    for (int module = 1; module <= 6; ++module)
    {
        toviMessageBoxScript answers;
        EXPECT_FALSE(frame->SwitchModule(module, true, true));
        EXPECT_EQ(answers.Count(), 1);
    }
    toviSetDialogHandler(previous);
    EXPECT_TRUE(dialogs.isEmpty()) << dialogs.join(", ").toStdString();

    // Home is the login page while logged out; the guides need no login.
    toviMessageBoxScript answers;
    // While logged out, Home stays on the login page and adds no history.
    frame->SendCommand(Home);
    EXPECT_EQ(frame->CurrentModule(), 0);
    EXPECT_TRUE(frame->GetBackHistory().isEmpty());
    frame->SendCommand(Guides);
    EXPECT_EQ(frame->CurrentModule(), 7);
    EXPECT_EQ(frame->GetTitleBar()->GetTitle(), QStringLiteral("Toviplan Guides"));
    // Back from Guides returns to the login page and leaves 7 ahead.
    frame->SendCommand(Back);
    EXPECT_EQ(frame->CurrentModule(), 0);
    EXPECT_EQ(frame->GetForwardHistory(), QList<int>{7});
    EXPECT_EQ(answers.Count(), 0);
}

TEST_F(MainFrame, LoginFailuresSayWhy)
{
    const QString notFound =
        QStringLiteral("Critical Error - Profiles file not found, Please create a profile.");
    const QString corrupted = QStringLiteral("Critical Error - Your profile may be corrupted, cannot login.");
    struct Case
    {
        const char* what;
        int profilesBytes; // -1: no profiles file; else its size (kept when 0 would remove it)
        const char* login;
        int dialogResult;
        QString message; // empty: none
    } cases[] = {
        {"no profiles file", -1, "anna", 1, notFound},     {"empty profiles file", 0, "anna", 1, notFound},
        {"cut profiles file", 1099, "anna", 1, corrupted}, {"profile gone", 1100, "ghost", 1, corrupted},
        {"cancelled", 1100, "anna", 0, QString()},
    };
    const QString file = CToviPathBuilder::GetProfilesFile();
    QFile original(file);
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    // The original records are read before the loop and written back after it, so later tests see
    // the profile again.
    const QByteArray records = original.readAll();
    original.close();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        QFile::remove(file);
        if (c.profilesBytes >= 0)
        {
            QFile damaged(file);
            ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
            damaged.write(records.left(c.profilesBytes));
        }
        toviMessageBoxScript answers;
        {
            // While it is in scope, the answer fills the login dialog with user, password and
            // result; the braces end it right after the command.
            toviTestLoginAnswer answer(QString::fromLatin1(c.login), "pw", c.dialogResult);
            frame->SendCommand(toviCommand::Login);
        }
        // Events are spun so that a message box shown after the command returns is still counted.
        toviSpinEvents(200);
        if (c.message.isEmpty())
        {
            EXPECT_EQ(answers.Count(), 0);
        }
        else
        {
            ASSERT_EQ(answers.Count(), 1);
            EXPECT_EQ(answers.Last().text, c.message);
            EXPECT_EQ(answers.Last().type, unsigned(MB_OK | MB_ICONSTOP));
        }
        // None of the rows logs anyone in, so the window stays on the login page with the plain
        // product title.
        EXPECT_FALSE(toviGetLoginObject()->SomeoneLogged());
        EXPECT_EQ(frame->CurrentModule(), 0);
        EXPECT_EQ(frame->windowTitle(), CMainFrame::ProductTitle());
    }
    QFile restored(file);
    ASSERT_TRUE(restored.open(QIODevice::WriteOnly));
    restored.write(records);
}

// The menu bar: what it holds, the keys, and what is enabled when.
TEST_F(MainFrame, MenuItemsKeysAndEnabling)
{
    // Each row gives an action's text, shortcut and enabled state both before and right after
    // login.
    struct Item
    {
        const char* id;
        const char* text;
        QKeySequence key;
        bool loggedOut; // enabled while logged out
        bool loggedIn;  // enabled right after login
    } items[] = {
        {"NewProfile", "&New Profile...", {}, true, true},
        {"BackupRestore", "Restore &Backup...", {}, true, true},
        {"ImportStatistics", "Import Statistics...", {}, false, true},
        {"ExportStatistics", "Export Statistics...", {}, false, true},
        {"ImportWorkoutHistory", "Import Workout History...", {}, false, true},
        {"Login", "Log&in...", {}, true, false},
        {"Logout", "Log&out", {}, false, true},
        {"Exit", "E&xit", {}, true, true},
        {"Home", "&Home", QKeySequence(Qt::ALT | Qt::Key_Home), true, true},
        {"Back", "&Back", QKeySequence(Qt::ALT | Qt::Key_Left), false, false},
        {"Forward", "&Forward", QKeySequence(Qt::ALT | Qt::Key_Right), false, false},
        {"Calendar", "C&alendar", QKeySequence(Qt::Key_F7), false, true},
        {"WorkoutBuilder", "&Workout Builder", QKeySequence(Qt::Key_F8), false, true},
        {"DietPlanner", "&Diet Planner", QKeySequence(Qt::Key_F9), false, true},
        {"StatisticReports", "Statisti&c Reports", QKeySequence(Qt::Key_F10), false, true},
        {"PhotoAlbums", "Photo Albums", QKeySequence(Qt::Key_F11), false, true},
        {"ProfileInformation", "Profile &Information...", {}, false, true},
        {"ChangePassword", "Change Password...", {}, false, true},
        {"Options", "&Options...", {}, false, true},
        {"ProfilesManager", "Profiles Manager", {}, true, true},
        {"GettingStarted", "&Getting Started...", {}, true, true},
        {"HelpIndex", "Help Index...", QKeySequence(Qt::Key_F1), true, true},
        {"EmailSupport", "&E-mail Technical Support...", {}, true, true},
        {"WebSite", "Zelmora &Web Site...", {}, true, true},
        {"About", "&About Toviplan", {}, true, true},
        {"CheckForUpdates", "Check For Updates...", QKeySequence(Qt::SHIFT | Qt::Key_U), true, true},
        {"ResourceCenter", "&Resource Center", {}, true, true},
    };
    QStringList shown;
    // Hidden menus and separators are left out, and items are indented two spaces under their
    // menu's title.
    for (QAction* menu : frame->menuBar()->actions())
    {
        if (!menu->isVisible())
            continue;
        shown << menu->text();
        for (QAction* action : menu->menu()->actions())
            if (!action->isSeparator())
                shown << QStringLiteral("  ") + action->text();
    }
    // Order as the menus list them; nothing that would do nothing yet.
    EXPECT_EQ(shown, (QStringList{"&File",
                                  "  &New Profile...",
                                  "  Restore &Backup...",
                                  "  Import Statistics...",
                                  "  Export Statistics...",
                                  "  Import Workout History...",
                                  "  Log&in...",
                                  "  Log&out",
                                  "  E&xit",
                                  "&View",
                                  "  &Home",
                                  "  &Back",
                                  "  &Forward",
                                  "  C&alendar",
                                  "  &Workout Builder",
                                  "  &Diet Planner",
                                  "  Statisti&c Reports",
                                  "  Photo Albums",
                                  "&Profile",
                                  "  Profile &Information...",
                                  "  Change Password...",
                                  "  &Options...",
                                  "  Profiles Manager"} +
                      QStringList{"&Tools", "  &Resource Center", "  BMI && Body Fat", "  Heart-Rate Zones",
                                  "  One-Rep Max", "  Plate Calculator", "  Rest Timer"} +
                      QStringList{"&Help", "  &Getting Started...", "  Help Index...",
                                  "  &E-mail Technical Support...", "  Zelmora &Web Site...",
                                  "  &About Toviplan", "  Check For Updates..."}));

    for (const Item& item : items)
    {
        SCOPED_TRACE(item.id);
        QAction* action = frame->GetAction(QString::fromLatin1(item.id));
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(action->text(), QString::fromLatin1(item.text));
        EXPECT_EQ(action->shortcut(), item.key);
        // Before login, every action's enabled state must equal its loggedOut column.
        EXPECT_EQ(action->isEnabled(), item.loggedOut);
    }
    ASSERT_TRUE(LogIn());
    for (const Item& item : items)
    {
        SCOPED_TRACE(item.id);
        EXPECT_EQ(frame->GetAction(QString::fromLatin1(item.id))->isEnabled(), item.loggedIn);
    }
    // Backup while someone is logged in, restore otherwise.
    EXPECT_EQ(frame->GetAction(QStringLiteral("BackupRestore"))->text(),
              QStringLiteral("Profile &Backup..."));
}

// Every item of the table is enabled by its own rule, logged out and logged
// in, with and without history; the menu's texts follow the login too.
TEST_F(MainFrame, EnablingFollowsTheMenuTable)
{
    // Compares every command row of toviMainMenuItems with its action, using the rule in
    // item.enable, and then checks that the menus hold no other actions besides the tools.
    const auto check = [&](const char* when)
    {
        SCOPED_TRACE(when);
        const toviMenuStateTag state = frame->GetMenuState();
        EXPECT_EQ(state.loggedIn, toviGetLoginObject()->SomeoneLogged());
        EXPECT_EQ(state.canGoBack, !frame->GetBackHistory().isEmpty());
        EXPECT_EQ(state.canGoForward, !frame->GetForwardHistory().isEmpty());
        int items = 0;
        for (const toviMenuItemTag& item : toviMainMenuItems())
        {
            // A row with an empty command is a separator and has no action.
            if (item.command.isEmpty())
                continue;
            SCOPED_TRACE(item.command.data());
            QAction* action = frame->GetAction(item.command);
            ASSERT_NE(action, nullptr);
            ++items;
            bool expected = true;
            switch (item.enable)
            {
            case toviMenuEnable::LoggedIn:
                expected = state.loggedIn;
                break;
            case toviMenuEnable::LoggedOut:
                expected = !state.loggedIn;
                break;
            case toviMenuEnable::BackHistory:
                expected = state.canGoBack;
                break;
            case toviMenuEnable::ForwardHistory:
                expected = state.canGoForward;
                break;
            case toviMenuEnable::Always:
                break;
            }
            EXPECT_EQ(action->isEnabled(), expected);
            EXPECT_EQ(
                action->text(),
                QString::fromLatin1(state.loggedIn && item.loggedInText ? item.loggedInText : item.text));
            // A table key of Qt::Key_unknown means the action has no shortcut.
            EXPECT_EQ(action->shortcut(),
                      item.key.key() == Qt::Key_unknown ? QKeySequence() : QKeySequence(item.key));
            // The item sits in the pop-up the table names.
            EXPECT_TRUE(frame->GetMenus().value(item.menu)->actions().contains(action));
        }
        // ... and the menus hold nothing else but the tools, which are
        // always enabled.
        int shown = 0;
        for (QMenu* menu : frame->GetMenus())
            for (QAction* action : menu->actions())
                if (CMainFrame::ToolIndex(action->objectName()) >= 0)
                    EXPECT_TRUE(action->isEnabled()) << action->objectName().toStdString();
                else
                    shown += !action->isSeparator();
        // The count of other non-separator actions must equal the table's command rows, so no
        // action exists without a row.
        EXPECT_EQ(shown, items);
    };
    check("logged out");
    ASSERT_TRUE(LogIn());
    check("logged in");
    // Calendar gives a Back history, and the following Back turns it into a Forward one.
    frame->SendCommand(toviCommand::Calendar);
    check("with Back");
    frame->SendCommand(toviCommand::Back);
    check("with Forward");
    ASSERT_TRUE(LogOut());
    check("logged out again");
}

// SendCommand runs the first row of an id: a second row of the same id in
// either table would never run, and a row without a handler would crash.
TEST(MainFrameCommands, EveryIdHasOneRowWithAHandler)
{
    // ids collects every command id from both tables, so a repeat in either table or across them
    // fails the check.
    QStringList ids;
    const auto add = [&](const toviFrameCommandTag& row)
    {
        if (row.command.isEmpty())
            return;
        SCOPED_TRACE(row.command.data());
        EXPECT_FALSE(ids.contains(row.command));
        EXPECT_NE(row.run, nullptr);
        ids << row.command;
    };
    for (const toviMenuItemTag& item : CMainFrame::MenuCommands())
    {
        add(item);
        // A separator is nothing but a line.
        if (item.command.isEmpty())
        {
            // Separator rows must carry no handler.
            EXPECT_EQ(item.run, nullptr);
        }
    }
    for (const toviFrameCommandTag& command : CMainFrame::PageCommands())
    {
        // A page command with an empty id could never be sent, so each one must have an id.
        ASSERT_FALSE(command.command.isEmpty());
        add(command);
        // Never shown in a menu.
        EXPECT_EQ(command.text, nullptr);
    }
}

TEST_F(MainFrame, AcceleratorsRunTheirCommands)
{
    frame->activateWindow();
    // Shortcuts fire only in the active window, so the test waits for the window to become active
    // first.
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
    // Disabled while logged out: nothing happens, not even a warning.
    {
        toviMessageBoxScript answers;
        // F7 is disabled while logged out, so it neither switches modules nor warns.
        QTest::keyClick(frame.get(), Qt::Key_F7);
        EXPECT_EQ(frame->CurrentModule(), 0);
        EXPECT_EQ(answers.Count(), 0);
    }
    ASSERT_TRUE(LogIn());
    struct Case
    {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int module;
    } cases[] = {
        {Qt::Key_F7, Qt::NoModifier, 2},    {Qt::Key_F8, Qt::NoModifier, 3},
        {Qt::Key_F9, Qt::NoModifier, 4},    {Qt::Key_F10, Qt::NoModifier, 6},
        {Qt::Key_F11, Qt::NoModifier, 5},   {Qt::Key_Left, Qt::AltModifier, 6},
        {Qt::Key_Left, Qt::AltModifier, 4}, {Qt::Key_Right, Qt::AltModifier, 6},
        {Qt::Key_Home, Qt::AltModifier, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(QKeySequence(c.key | c.modifiers).toString().toStdString());
        QTest::keyClick(frame.get(), c.key, c.modifiers);
        EXPECT_EQ(frame->CurrentModule(), c.module);
    }
}

TEST_F(MainFrame, MailAndWebOpenOutsideTheProgram)
{
    QList<QUrl> opened;
    bool accept = true;
    // The opener only records each URL and returns accept, so no address reaches the desktop.
    frame->SetUrlOpener(
        [&](const QUrl& url)
        {
            opened.append(url);
            return accept;
        });
    toviMessageBoxScript answers;
    frame->SendCommand(toviCommand::EmailSupport);
    frame->SendCommand(toviCommand::WebSite);
    // Both commands reach the opener, and neither shows a message while it accepts.
    ASSERT_EQ(opened.size(), 2);
    EXPECT_EQ(answers.Count(), 0);

    EXPECT_EQ(opened[0].scheme(), QStringLiteral("mailto"));
    EXPECT_EQ(opened[0].path(), QLatin1String(CMainFrame::SupportAddress));
    // The subject, fully decoded, is "SUPPORT: Toviplan " followed by the version number.
    EXPECT_EQ(QUrlQuery(opened[0]).queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded),
              QStringLiteral("SUPPORT: Toviplan ") + CToviVersionInfo::GetVersionNumber());
    EXPECT_EQ(opened[1], QUrl(QLatin1String(CMainFrame::WebSiteAddress)));
    EXPECT_EQ(opened[1].scheme(), QStringLiteral("https"));

    // Nothing on the desktop takes the address: the user is told.
    accept = false;
    // With the opener refusing, the user gets a warning that names the site.
    frame->SendCommand(toviCommand::WebSite);
    ASSERT_EQ(answers.Count(), 1);
    EXPECT_TRUE(answers.Last().text.contains(QLatin1String("zelmora.example")))
        << answers.Last().text.toStdString();
    EXPECT_EQ(answers.Last().type & MB_ICONMASK, unsigned(MB_ICONWARNING));

    // The About box lists the product name, the version, the web site and the support address.
    frame->SendCommand(toviCommand::About);
    ASSERT_EQ(answers.Count(), 2);
    EXPECT_EQ(answers.Last().caption, QStringLiteral("About Toviplan"));
    EXPECT_EQ(answers.Last().type, unsigned(MB_OK | MB_ICONINFORMATION));
    for (const QString& part :
         {QStringLiteral("Toviplan"), CToviVersionInfo::GetVersionNumber(),
          QString::fromLatin1(CMainFrame::WebSiteAddress), QString::fromLatin1(CMainFrame::SupportAddress)})
        EXPECT_TRUE(answers.Last().text.contains(part)) << part.toStdString();
}

TEST_F(MainFrame, FirstStartWithoutAProfileOpensTheWizard)
{
    int wizards = 0;
    // The wizard is replaced by a counter, so the test sees each start without showing it.
    frame->SetProfileWizard([&] { ++wizards; });
    const QString file = CToviPathBuilder::GetProfilesFile();
    QFile original(file);
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    const QByteArray records = original.readAll();
    original.close();

    EXPECT_TRUE(frame->IsSplashVisible());
    // With anna's profile present, the check fails, no wizard opens, and the splash is hidden.
    EXPECT_FALSE(frame->CheckProfiles());
    EXPECT_EQ(wizards, 0);
    EXPECT_FALSE(frame->IsSplashVisible());

    for (bool missing : {true, false})
    {
        SCOPED_TRACE(missing ? "no profiles file" : "empty profiles file");
        QFile::remove(file);
        // Opening for writing leaves an empty file behind when the handle goes out of scope.
        if (!missing)
            QFile(file).open(QIODevice::WriteOnly);
        wizards = 0;
        // The check started with 50 must run the wizard once within 5 seconds and not run it again
        // in the next 100 ms of events.
        frame->StartProfileCheck(50);
        EXPECT_TRUE(toviWaitFor([&] { return wizards == 1; }, 5000));
        toviSpinEvents(100);
        EXPECT_EQ(wizards, 1);
    }
    // The login page's link and the File menu run the same wizard.
    frame->GetUIView()->HandleAppCommand(QStringLiteral("menu_newprofile"));
    EXPECT_EQ(wizards, 2);

    QFile restored(file);
    ASSERT_TRUE(restored.open(QIODevice::WriteOnly));
    restored.write(records);
}

// A profiles file that is there but cannot be read: a warning naming the file
// instead of the wizard, and the file left as it was.
TEST_F(MainFrame, UnreadableProfilesFileWarnsInsteadOfOpeningTheWizard)
{
    int wizards = 0;
    frame->SetProfileWizard([&] { ++wizards; });
    const QString file = CToviPathBuilder::GetProfilesFile();
    const QByteArray records = toviTestRead(file);
    struct Case
    {
        const char* what;
        QByteArray content;
    } const cases[] = {
        {"broken size", records.left(records.size() - 1)},
        {"unreadable", records},
    };
    for (const Case& row : cases)
    {
        SCOPED_TRACE(row.what);
        ASSERT_TRUE(toviTestWrite(file, row.content));
        const bool unreadable = QByteArray(row.what) == "unreadable";
        if (unreadable)
        {
            if (geteuid() == 0)
                continue; // root reads whatever the mode says
            // Only owner write is left, so opening the file for reading fails.
            QFile::setPermissions(file, QFileDevice::WriteOwner);
        }
        toviMessageBoxScript answers;
        EXPECT_FALSE(frame->CheckProfiles());
        EXPECT_EQ(wizards, 0);
        ASSERT_EQ(answers.Count(), 1);
        EXPECT_TRUE(answers.Last().text.contains(file)) << answers.Last().text.toStdString();
        EXPECT_TRUE(answers.Last().text.contains("kept unchanged"));
        EXPECT_TRUE(answers.Last().text.contains("File > Restore Backup"));
        EXPECT_EQ(answers.Last().type, unsigned(MB_OK | MB_ICONWARNING));
        // Read permission is restored before the content is compared, so the read-back works.
        QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        EXPECT_EQ(toviTestRead(file), row.content);
    }
    // The full records are written back for the later tests.
    ASSERT_TRUE(toviTestWrite(file, records));
}

TEST_F(MainFrame, CommandsForTheModuleViews)
{
    using namespace toviCommand;
    ASSERT_TRUE(LogIn());
    // New Report and New Album show their module, from Home, with its dialog
    // for a new report or album open.
    struct Case
    {
        QLatin1StringView command;
        int module;
        const char* dialog;
    } cases[] = {
        {NewReport, CMainFrame::SlotReports, "New Report"},
        {NewAlbum, CMainFrame::SlotAlbums, "New Album"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.command.data());
        QStringList dialogs;
        const toviDialogHandler previous = toviSetDialogHandler(
            [&](QDialog& dialog)
            {
                dialogs << dialog.windowTitle();
                return int(QDialog::Rejected);
            });
        // Each row starts from Home, so the New command itself has to switch modules.
        frame->SendCommand(toviCommand::Home);
        frame->SendCommand(c.command);
        toviSetDialogHandler(previous);
        EXPECT_EQ(frame->CurrentModule(), c.module);
        // Exactly one dialog, the module's own "New ..." dialog, opens; the handler rejects it.
        EXPECT_EQ(dialogs, QStringList{QString::fromLatin1(c.dialog)});
    }

    // The calendar goes to a day, back to today, and edits today's journal
    // from anywhere.
    const CToviCalendarCtrl* calendar = frame->GetCalendarView()->GetCalendar();
    frame->SendCommand(toviCommand::Home);
    // GoToDate takes seconds, which SecondsToDate turns into the day to select; leaving Home puts
    // 1 on the Back history.
    frame->GoToDate(1700000000);
    EXPECT_EQ(frame->CurrentModule(), 2);
    EXPECT_EQ(frame->GetBackHistory().last(), 1);
    EXPECT_EQ(calendar->GetSelectedItems(), QList<QDate>{CToviCalendarCtrl::SecondsToDate(1700000000)});
    frame->SendCommand(toviCommand::Home);
    // Today, sent from Home, selects the current date.
    frame->SendCommand(Today);
    EXPECT_EQ(calendar->GetSelectedItems(), QList<QDate>{QDate::currentDate()});
    QStringList captions;
    const toviDialogHandler previous = toviSetDialogHandler(
        [&](QDialog& dialog)
        {
            captions << dialog.windowTitle();
            return int(QDialog::Rejected);
        });
    // Even with the calendar moved to 1 January 2030, EditBlog opens the Day Journal and selects
    // today again.
    frame->GetCalendarView()->GetCalendar()->GoTo(QDate(2030, 1, 1));
    frame->SendCommand(EditBlog);
    toviSetDialogHandler(previous);
    EXPECT_EQ(captions, QStringList{"Day Journal"});
    EXPECT_EQ(calendar->GetSelectedItems(), QList<QDate>{QDate::currentDate()});
}

// The File menu's statistics commands run only for someone logged in: the
// import reads the chosen file, previews it and stores it for that profile.
TEST_F(MainFrame, StatisticsImportAndExportNeedALogin)
{
    using namespace toviCommand;
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("weights.csv"));
    // A one-row CSV file, a weight of 80 on 5 January 2026, to be imported.
    ASSERT_TRUE(toviTestWrite(path, "Date,Weight\n2026-01-05,80\n"));
    QStringList captions;
    const toviDialogHandler previous = toviSetDialogHandler(
        [&](QDialog& dialog)
        {
            captions << dialog.windowTitle();
            // Every dialog is accepted, so the import's preview goes on to store the value.
            dialog.accept();
            return dialog.result();
        });
    // The first file request is answered with the CSV path and the second with an empty string.
    toviFileDialogScript files{path, QString()};
    toviMessageBoxScript answers;
    frame->SendCommand(ImportStatistics);
    frame->SendCommand(ExportStatistics);
    // Logged out, both commands stop before asking for a file.
    EXPECT_EQ(files.Count(), 0) << "nobody is logged in";

    ASSERT_TRUE(LogIn());
    frame->SendCommand(ImportStatistics);
    frame->SendCommand(ExportStatistics);
    toviSetDialogHandler(previous);
    EXPECT_EQ(captions, (QStringList{"Import Statistics", "Export Statistics"}));
    ASSERT_EQ(files.Count(), 2);
    EXPECT_EQ(files.Requests()[0].caption, "Import Statistics");
    EXPECT_EQ(files.Requests()[1].caption, "Export Statistics");
    // The import reports one added value and stores it in anna's calendar for that day.
    EXPECT_EQ(answers.Last().text, "1 value was added.");
    EXPECT_TRUE(CToviCalendarData(kUser).ReadDay(QDate(2026, 1, 5)).statistics);
}

// Transfer files dropped on the window go, by their marker and whatever
// their name, into the inbox of their builder, selected there and confirmed,
// while the module shown stays; other files are passed over without a word;
// nothing happens while nobody is logged in.
TEST_F(MainFrame, DroppedTransferFilesGoToTheirBuilder)
{
    const QString folder = qEnvironmentVariable("TOVI_TEST_TMP");
    const auto document = [](const char* type, const char* name)
    {
        // A minimal item document with a type and a name, written into a transfer file.
        return QStringLiteral("<item type=\"%1\" name=\"%2\" readonly=\"0\"><part name=\"A\"/></item>")
            .arg(QLatin1String(type), QLatin1String(name));
    };
    const QString workout = folder + QStringLiteral("/leg day.tvp");
    const QString diet = folder + QStringLiteral("/lunch.dat");
    const QString damaged = folder + QStringLiteral("/damaged.tvp");
    const QString notes = folder + QStringLiteral("/notes.txt");
    const QString missing = folder + QStringLiteral("/missing.tvp");
    QString error;
    ASSERT_TRUE(CToviTransferFile::Write(workout, document("workout", "Leg Day"), "workout", error));
    ASSERT_TRUE(CToviTransferFile::Write(diet, document("diet", "Lunch"), "diet", error));
    // damaged.tvp is written directly instead of through CToviTransferFile::Write.
    ASSERT_TRUE(toviTestWrite(damaged, "_TOVI_FILEW12345"));
    ASSERT_TRUE(toviTestWrite(notes, "not a workout"));

    toviMessageBoxScript answers;
    // While nobody is logged in, dropping files shows nothing and switches nothing.
    frame->DropFiles({workout, diet});
    EXPECT_EQ(answers.Count(), 0);
    EXPECT_EQ(frame->CurrentModule(), 0);

    ASSERT_TRUE(LogIn());
    // notes.txt and missing.tvp cause no message; the three expected messages follow the drop
    // order: workout, damaged, diet.
    frame->DropFiles({notes, workout, damaged, diet, missing});
    const struct
    {
        QString text;
        unsigned type;
    } expected[] = {
        {QStringLiteral("'%1' has been imported successfully in your Workout Files [inbox] folder")
             .arg(workout),
         MB_OK | MB_ICONINFORMATION},
        {QStringLiteral("The data could not be imported."), MB_OK | MB_ICONWARNING},
        {QStringLiteral("'%1' has been imported successfully in your Diet Files [inbox] folder").arg(diet),
         MB_OK | MB_ICONINFORMATION},
    };
    ASSERT_EQ(answers.Count(), int(std::size(expected)));
    for (int i = 0; i < answers.Count(); ++i)
    {
        EXPECT_EQ(answers.Requests()[i].text, expected[i].text);
        EXPECT_EQ(answers.Requests()[i].type, expected[i].type) << i;
    }
    // The module shown stays Home, with no history added.
    EXPECT_EQ(frame->CurrentModule(), int(CMainFrame::SlotHome));
    EXPECT_TRUE(frame->GetBackHistory().isEmpty());
    for (const int slot : {CMainFrame::SlotWorkout, CMainFrame::SlotDiet})
    {
        CToviBuilderView* builder = frame->GetBuilderView(slot);
        const QTreeWidgetItem* inbox = builder->GetFileTree()->GetInbox();
        ASSERT_EQ(inbox->childCount(), 1) << slot;
        // Each inbox entry takes the name attribute from its document, not its file name.
        EXPECT_EQ(inbox->child(0)->text(0), slot == CMainFrame::SlotDiet ? "Lunch" : "Leg Day");
        EXPECT_EQ(builder->GetFileTree()->currentItem(), inbox->child(0));
        // The imported entry is selected but not opened.
        EXPECT_FALSE(builder->IsFileOpen());
    }
}

TEST_F(MainFrame, ClosingLogsOutAndKeepsThePlacement)
{
    // The placement is stored under this organisation and application name; removing its key first
    // means the close writes a new value.
    QSettings settings(QStringLiteral("Zelmora"), QStringLiteral("Toviplan"));
    const QString key = QStringLiteral("WindowState-Summary/WindowPlacement");
    settings.remove(key);
    frame->ActivateFrame();
    ASSERT_TRUE(LogIn());
    frame->resize(900, 700);
    // Closing logs out and stores a non-empty placement.
    ASSERT_TRUE(frame->close());
    EXPECT_FALSE(toviGetLoginObject()->SomeoneLogged());
    settings.sync();
    EXPECT_FALSE(settings.value(key).toByteArray().isEmpty());

    struct Case
    {
        const char* what;
        std::function<void(CMainFrame&)> before; // what the window last looked like
        QSize size;
        bool maximised;
        bool centred = false; // the first start's place
    } cases[] = {
        {"resized", [](CMainFrame& f) { f.resize(900, 700); }, QSize(900, 700), false},
        {"minimised",
         [](CMainFrame& f)
         {
             f.resize(820, 640);
             f.showMinimized();
         },
         QSize(820, 640), false},
        {"maximised", [](CMainFrame& f) { f.showMaximized(); }, QSize(), true},
        // A screen that was there last time and is gone now.
        {"off every screen",
         [](CMainFrame& f)
         {
             f.showNormal();
             f.resize(900, 700);
             f.move(-6000, 9000);
         },
         QSize(780, 600), false, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        {
            // The inner scope destroys the old window before the next one is built.
            CMainFrame last;
            last.ActivateFrame();
            c.before(last);
            toviSpinEvents(50);
            ASSERT_TRUE(last.close());
        }
        CMainFrame next;
        next.ActivateFrame();
        toviSpinEvents(50);
        EXPECT_FALSE(next.isMinimized());
        EXPECT_EQ(next.isMaximized(), c.maximised);
        if (c.size.isValid())
        {
            EXPECT_EQ(next.size(), c.size);
        }
        if (c.centred)
        {
            // Centred means within 10 pixels, by Manhattan length, of the screen's available
            // centre, and fully inside that area.
            const QPoint middle = next.screen()->availableGeometry().center();
            EXPECT_LE((next.geometry().center() - middle).manhattanLength(), 10)
                << next.geometry().x() << "," << next.geometry().y();
            EXPECT_TRUE(next.screen()->availableGeometry().contains(next.geometry()));
        }
        // Shown again later, it stays where the user put it.
        next.resize(700, 560);
        next.hide();
        // Shown again after hide, the window keeps the size it had instead of taking the stored
        // placement.
        next.ActivateFrame();
        if (!c.maximised)
        {
            EXPECT_EQ(next.size(), QSize(700, 560));
        }
    }

    // A stored value that cannot be read as a placement falls back to 780 by 600.
    settings.setValue(key, QByteArray("not a placement"));
    settings.sync();
    CMainFrame fresh;
    fresh.ActivateFrame();
    EXPECT_EQ(fresh.size(), QSize(780, 600));
}

// The navigation pane's width and the split bars the user dragged come back
// in the next window; each builder keeps its own.
TEST_F(MainFrame, SplitPositionsComeBackNextTime)
{
    QSettings settings(QStringLiteral("Zelmora"), QStringLiteral("Toviplan"));
    // Removing the splitter group makes every stored size come from this test.
    settings.remove(QStringLiteral("WindowState-Splitters"));
    frame->ActivateFrame();
    ASSERT_TRUE(LogIn());
    // The navigation pane is set to 236 pixels, so its restored width can be told apart from the
    // 170 of a fresh start.
    frame->GetSplitter()->setSizes({236, frame->GetSplitter()->width() - 236});

    struct Case
    {
        const char* what;
        int slot;
        const char* bar;
        int drag; // along the bar's axis
        std::function<int(CMainFrame&)> pane;
        // Set to the pane's size after the drag in the first loop, and compared with the new
        // window in the second.
        int before = 0;
    } cases[] = {
        {"calendar", CMainFrame::SlotCalendar, "calendarSplit", 60,
         [](CMainFrame& f) { return f.GetCalendarView()->GetCalendar()->height(); }},
        {"workout tree", CMainFrame::SlotWorkout, "treeSplit", 90,
         [](CMainFrame& f) { return f.GetBuilderView(CMainFrame::SlotWorkout)->GetFileTree()->width(); }},
        {"diet tree", CMainFrame::SlotDiet, "treeSplit", 40,
         [](CMainFrame& f) { return f.GetBuilderView(CMainFrame::SlotDiet)->GetFileTree()->width(); }},
    };
    for (Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(frame->SwitchModule(c.slot, true, true));
        toviSpinEvents(50);
        auto* bar = frame->GetSlotView(c.slot)->findChild<CToviSplitBar*>(QLatin1String(c.bar));
        ASSERT_NE(bar, nullptr);
        const int start = c.pane(*frame);
        const QPoint from = bar->rect().center();
        // A horizontal bar is dragged along x, any other along y, by the row's drag distance.
        const QPoint to =
            from + (bar->GetOrientation() == Qt::Horizontal ? QPoint(c.drag, 0) : QPoint(0, c.drag));
        QTest::mousePress(bar, Qt::LeftButton, {}, from);
        QTest::mouseMove(bar, to);
        QTest::mouseRelease(bar, Qt::LeftButton, {}, to);
        toviSpinEvents(50);
        c.before = c.pane(*frame);
        // The pane must grow by exactly the drag; a tree 200 pixels wide dragged by 90, for
        // example, must become 290.
        EXPECT_EQ(c.before, start + c.drag) << "the drag did not move the pane";
    }
    const int navigation = frame->GetSplitter()->sizes().value(0);
    const QSize size = frame->size();
    ASSERT_TRUE(frame->close());

    CMainFrame next;
    next.ActivateFrame();
    ASSERT_TRUE(toviWaitFor([&] { return next.GetMenuView()->IsPageReady(); }, 30000));
    // The new window has the same size, so the restored sizes can be compared pixel for pixel.
    ASSERT_EQ(next.size(), size);
    EXPECT_EQ(next.GetSplitter()->sizes().value(0), navigation);
    ASSERT_TRUE(toviTestLogIn(next, kUser));
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(next.SwitchModule(c.slot, true, true));
        toviSpinEvents(50);
        // Each pane comes back at the size it had after its drag, with each builder keeping its
        // own.
        EXPECT_EQ(c.pane(next), c.before);
    }
    toviTestLogOut();
    settings.remove(QStringLiteral("WindowState-Splitters"));
}
} // namespace

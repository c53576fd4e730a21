// The navigation pane on its real page: module lines after login and logout,
// the history buttons, the date, and the commands its links send.

#include "CToviDayTimer.h"
#include "CToviNavigationPane.h"
#include "toviWebTestUtils.h"

#include <QDate>
#include <QLocale>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>

namespace
{
// Checks the navigation pane's web page from the outside. Most tests share one pane, which is
// loaded once for the whole suite. They run script in the page and compare what it reports as
// JSON, or they collect the commands that clicks and navigations hand to the recording sink.
// Because the pane is shared, each test that cares about the login state sets it with
// RebuildModuleMenu itself and never relies on an earlier test. Two tests build their own pane so
// they can watch what happens before and just after loading.
class MenuView : public testing::Test
{
protected:
    // Builds the single pane and sink that every test uses, and holds the suite until the page has
    // finished loading.
    static void SetUpTestSuite()
    {
        s_pSink = new CToviRecordingSink;
        s_pView = new CToviNavigationPane(s_pSink);
        // The 170-pixel width is what StaticPartsOfThePane expects as the body's offsetWidth; the
        // menu table inside it reports 166.
        s_pView->resize(170, 560);
        s_pView->show();
        QSignalSpy complete(s_pView, &CToviHtmlView::documentComplete);
        // The spy is attached only after show(), so a load that has already finished would never
        // be signalled; checking IsPageReady first covers that case, and otherwise the suite waits
        // up to 20 s.
        ASSERT_TRUE(s_pView->IsPageReady() || complete.wait(20000));
    }
    static void TearDownTestSuite()
    {
        // The pane was built with the sink pointer, so the pane is deleted first and never
        // outlives the sink.
        delete s_pView;
        delete s_pSink;
        s_pView = nullptr;
        s_pSink = nullptr;
    }

    // Clearing per test keeps commands sent by one test out of the next test's expectations.
    void SetUp() override { s_pSink->m_Commands.clear(); }

    // The commands that running script in the page sends; when none is
    // expected, waits a short while for one that should not come.
    static QString CommandOfScript(const QString& script, bool expected = true)
    {
        // Only the commands caused by this script end up in the joined result.
        s_pSink->m_Commands.clear();
        QSignalSpy commands(s_pView, &CToviHtmlView::appCommand);
        EXPECT_TRUE(s_pView->RunScript(script));
        // The wait's result is ignored: a missing command shows up as an empty string in the
        // caller's comparison. When no command is expected, the 300 ms wait keeps the test fast
        // while still giving a stray command time to arrive.
        commands.wait(expected ? 5000 : 300);
        // The extra pause lets a second command arrive, so a duplicate would show up as
        // "Back,Back" rather than pass as "Back".
        QTest::qWait(20);
        // One command gives just its name, for example "Back"; none gives an empty string.
        return s_pSink->m_Commands.join(QLatin1Char(','));
    }

    // Created in SetUpTestSuite and deleted in TearDownTestSuite; shared by every test of the
    // suite.
    static CToviRecordingSink* s_pSink;
    static CToviNavigationPane* s_pView;
};
CToviRecordingSink* MenuView::s_pSink = nullptr;
CToviNavigationPane* MenuView::s_pView = nullptr;

// Each line as class|title|text|link.
const char* const kLinesJs = "Array.from(document.querySelectorAll('#module_menu td')).map(function (td) {"
                             "  var a = td.querySelector('a');"
                             "  return [td.className, td.title, td.textContent.trim(),"
                             "          a ? a.getAttribute('href') : ''].join('|'); })";

TEST_F(MenuView, ModuleLinesFollowTheLogin)
{
    // Each login state with the four fields of every module cell, in page order. Besides the class
    // and link, the Workout Builder title also differs between the two states.
    struct Case
    {
        bool loggedIn;
        QStringList lines;
    } cases[] = {
        {true,
         {"menulines|Schedule, record and keep track of your activity|Calendar|app:menu_activity",
          "menulines|Create and manage your workouts|Workout Builder|app:menu_workout",
          "menulines|Create and manage your diet plans|Diet Planner|app:menu_diet",
          "menulines|View and analyse your statistics|Statistic Reports|app:menu_reports",
          "menulines|Store and view your photos|Photo Albums|app:menu_slides"}},
        {false,
         {"inactive|Schedule, record and keep track of your activity|Calendar|",
          "inactive|Create and manage your workout routines|Workout Builder|",
          "inactive|Create and manage your diet plans|Diet Planner|",
          "inactive|View and analyse your statistics|Statistic Reports|",
          "inactive|Store and view your photos|Photo Albums|"}},
    };
    // The logged-out case runs last and leaves the shared pane logged out; later tests that need
    // another state rebuild it.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.loggedIn ? "logged in" : "logged out");
        // The result is polled for up to 5 s below, so the page may show the new lines only some
        // time after this call.
        s_pView->RebuildModuleMenu(c.loggedIn);
        // The expected list is built as compact JSON so it matches the string toviEvalJson
        // returns, for example ["menulines|…|Calendar|app:menu_activity",…].
        const QString expected = QString::fromUtf8(
            QJsonDocument(QJsonArray::fromStringList(c.lines)).toJson(QJsonDocument::Compact));
        // On failure, the message evaluates the script again to print the lines that were actually
        // shown.
        EXPECT_TRUE(toviWaitFor(
            [&] { return toviEvalJson(s_pView, QString::fromLatin1(kLinesJs)) == expected; }, 5000))
            << toviEvalJson(s_pView, QString::fromLatin1(kLinesJs)).toStdString();
        // In both states the table keeps width "166" (the attribute, so a string) and a mouseover
        // handler. HoverHighlightsLiveLinesOnly shows that the handler does nothing for inactive
        // lines.
        EXPECT_EQ(toviEvalJson(s_pView, QStringLiteral("[document.querySelector('#module_menu table').width,"
                                                       " typeof document.querySelector('#module_menu table')"
                                                       ".onmouseover]")),
                  QStringLiteral("[\"166\",\"function\"]"));
        // Inactive lines send nothing and are not highlighted.
        EXPECT_EQ(CommandOfScript(QStringLiteral("(function (td) { (td.querySelector('a') || td).click(); })"
                                                 "(document.querySelector('#module_menu td'))"),
                                  c.loggedIn),
                  c.loggedIn ? QStringLiteral("Calendar") : QString());
    }
}

TEST_F(MenuView, HoverHighlightsLiveLinesOnly)
{
    // Colours of the first module line while the pointer is on it, then after
    // it left.
    const QString hover = QStringLiteral(
        "(function () { var td = document.querySelector('#module_menu td');"
        "  var a = td.querySelector('a') || td;"
        "  a.dispatchEvent(new MouseEvent('mouseover', {bubbles: true}));"
        "  var on = [td.style.backgroundColor, td.style.borderColor];"
        "  a.dispatchEvent(new MouseEvent('mouseout', {bubbles: true, relatedTarget: document.body}));"
        "  return on.concat([td.style.backgroundColor, td.style.borderColor]); })()");
    // With live lines, hovering sets a grey background and a dark border, and leaving sets both
    // back to white.
    s_pView->RebuildModuleMenu(true);
    EXPECT_TRUE(toviWaitFor(
        [&]
        {
            // The colours are the inline styles as the page reports them, in rgb() form or as the
            // keyword it was given.
            return toviEvalJson(s_pView, hover) ==
                   QStringLiteral("[\"rgb(221, 221, 221)\",\"rgb(102, 102, 102)\",\"white\",\"white\"]");
        },
        5000))
        << toviEvalJson(s_pView, hover).toStdString();
    // For inactive lines the handler leaves the inline styles empty, both on hover and after
    // leaving.
    s_pView->RebuildModuleMenu(false);
    EXPECT_TRUE(toviWaitFor(
        [&] { return toviEvalJson(s_pView, hover) == QStringLiteral("[\"\",\"\",\"\",\"\"]"); }, 5000))
        << toviEvalJson(s_pView, hover).toStdString();
}

// Checks each history button twice: the markup that NavButtonHtml builds, then the same button
// after SetNavButton on the live page.
TEST_F(MenuView, NavButtonMarkup)
{
    // An available button swaps between two images and navigates on click. An unavailable one uses
    // one image for every state and has an empty onclick.
    struct Case
    {
        bool available;
        CToviNavigationPane::NavButton which;
        const char* element;
        const char* html;
        const char* normal;
        const char* over;
        const char* action;
        const char* command; // sent by a click
    } cases[] = {
        {true, CToviNavigationPane::NavBack, "btnNavLeft",
         "<img class='clickable' src=\"btn1.jpg\" onmouseover=\"this.src='btn2.jpg';\" "
         "onmouseout=\"this.src='btn1.jpg';\" onclick=\"window.location='app:menu_prev'\">",
         "btn1.jpg", "btn2.jpg", "window.location='app:menu_prev'", "Back"},
        {false, CToviNavigationPane::NavBack, "btnNavLeft",
         "<img class='clickable' src=\"btn5.jpg\" onmouseover=\"this.src='btn5.jpg';\" "
         "onmouseout=\"this.src='btn5.jpg';\" onclick=\"\">",
         "btn5.jpg", "btn5.jpg", "", ""},
        {true, CToviNavigationPane::NavForward, "btnNavRight",
         "<img class='clickable' src=\"btn3.jpg\" onmouseover=\"this.src='btn4.jpg';\" "
         "onmouseout=\"this.src='btn3.jpg';\" onclick=\"window.location='app:menu_next'\">",
         "btn3.jpg", "btn4.jpg", "window.location='app:menu_next'", "Forward"},
        {false, CToviNavigationPane::NavForward, "btnNavRight",
         "<img class='clickable' src=\"btn6.jpg\" onmouseover=\"this.src='btn6.jpg';\" "
         "onmouseout=\"this.src='btn6.jpg';\" onclick=\"\">",
         "btn6.jpg", "btn6.jpg", "", ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.element) + (c.available ? " available" : " unavailable"));
        // NavButtonHtml is static, so its markup is compared character for character, including
        // the mix of single and double quotes.
        EXPECT_EQ(CToviNavigationPane::NavButtonHtml(c.available, c.which), QString::fromUtf8(c.html));

        s_pView->SetNavButton(c.available, c.which);
        const QString img = QStringLiteral("document.querySelector('#%1 img')").arg(c.element);
        // src, class and click action as set, then src while hovered and after.
        const QString state =
            QStringLiteral("[%1.getAttribute('src'), %1.className, %1.getAttribute('onclick'),"
                           " (%1.dispatchEvent(new MouseEvent('mouseover')), %1.getAttribute('src')),"
                           " (%1.dispatchEvent(new MouseEvent('mouseout')), %1.getAttribute('src'))]")
                .arg(img);
        // The fields are: src as set, class, onclick, src while hovered, and src after leaving. An
        // unavailable button keeps the 'clickable' class, and its hover sets the same image again.
        const QJsonArray expected = {c.normal, "clickable", c.action, c.over, c.normal};
        const QString expectedJson =
            QString::fromUtf8(QJsonDocument(expected).toJson(QJsonDocument::Compact));
        EXPECT_TRUE(toviWaitFor([&] { return toviEvalJson(s_pView, state) == expectedJson; }, 5000))
            << toviEvalJson(s_pView, state).toStdString();
        // The cell's title names the button whether or not it is available.
        EXPECT_EQ(toviEvalJson(s_pView, QStringLiteral("document.getElementById('%1').title").arg(c.element)),
                  c.which == CToviNavigationPane::NavBack ? QStringLiteral("\"Back\"")
                                                          : QStringLiteral("\"Forward\""));
        // Clicking an unavailable image runs its empty onclick and sends nothing. An available one
        // sends Back or Forward.
        EXPECT_EQ(CommandOfScript(img + QStringLiteral(".click()"), c.available),
                  QString::fromUtf8(c.command));
    }
}

// Every link of the pane, by its address, and addresses that are no command.
TEST_F(MenuView, LinksSendTheirCommands)
{
    // Puts the shared pane into a known state before navigating.
    s_pView->RebuildModuleMenu(true);
    // The scheme is matched without regard to case (app, APP and App all send Home), but the name
    // after it is case-sensitive: menu_Home sends nothing. menu_login and refresh are not
    // commands. menu_guides sends "guides" in lower case.
    struct Case
    {
        const char* address;
        const char* command;
    } cases[] = {
        {"app:menu_home", "Home"},
        {"APP:menu_home", "Home"},
        {"App:menu_home", "Home"},
        {"app:menu_Home", ""},
        {"app:menu_activity", "Calendar"},
        {"app:menu_workout", "WorkoutBuilder"},
        {"app:menu_diet", "DietPlanner"},
        {"app:menu_reports", "StatisticReports"},
        {"app:menu_slides", "PhotoAlbums"},
        {"app:menu_guides", "guides"},
        {"app:menu_help", "HelpIndex"},
        {"app:menu_prev", "Back"},
        {"app:menu_next", "Forward"},
        {"app:menu_getstarted", "GettingStarted"},
        {"app:menu_updates", "CheckForUpdates"},
        {"app:menu_login", ""},
        {"app:refresh", ""},
    };
    // Every navigation below must leave this address unchanged.
    const QUrl page = s_pView->url();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.address);
        // A non-empty expected command selects the 5 s wait; an empty one selects the short wait
        // for a command that should not come.
        EXPECT_EQ(CommandOfScript(QStringLiteral("window.location = '%1'").arg(c.address), *c.command != 0),
                  QString::fromUtf8(c.command));
        // No app: address, whether a command or not, moves the pane off its page.
        EXPECT_EQ(s_pView->url(), page);
    }
}

// The lines a user clicks on: the Home line, the module lines and the
// resources, each sending its command while the pane stays where it is.
TEST_F(MenuView, ClickingLinesKeepsThePage)
{
    // Logged in, the page holds nine anchors: Home, the five module lines and three resource
    // links.
    s_pView->RebuildModuleMenu(true);
    // The links are read once, without polling, so this pause gives the rebuild time to reach the
    // page.
    QTest::qWait(100);
    const QString links = toviEvalJson(
        s_pView, QStringLiteral("Array.from(document.querySelectorAll('a')).map(function (a) {"
                                "  return a.textContent.trim() + '=' + a.getAttribute('href'); })"));
    EXPECT_EQ(links, QStringLiteral("[\"Home=app:menu_home\",\"Calendar=app:menu_activity\","
                                    "\"Workout Builder=app:menu_workout\",\"Diet Planner=app:menu_diet\","
                                    "\"Statistic Reports=app:menu_reports\",\"Photo Albums=app:menu_slides\","
                                    "\"Getting Started=app:menu_getstarted\",\"Toviplan Help=app:menu_help\","
                                    "\"Toviplan Updates=app:menu_updates\"]"));

    const QUrl page = s_pView->url();
    // Any reload would emit documentComplete; the count of 0 checked below shows that the clicks
    // reloaded nothing.
    QSignalSpy completes(s_pView, &CToviHtmlView::documentComplete);
    EXPECT_EQ(CommandOfScript(QStringLiteral("document.querySelector(\"a[href='app:menu_home']\").click()")),
              QStringLiteral("Home"));
    EXPECT_EQ(CommandOfScript(QStringLiteral("document.querySelector(\"a[href='app:menu_help']\").click()")),
              QStringLiteral("HelpIndex"));
    EXPECT_EQ(s_pView->url(), page);
    EXPECT_TRUE(s_pView->IsPageReady());
    EXPECT_EQ(completes.count(), 0);
    // The page is still the live menu: it answers and keeps its content.
    EXPECT_EQ(toviEvalJson(s_pView,
                           QStringLiteral("document.querySelectorAll('#module_menu td.menulines').length")),
              QStringLiteral("5"));
}

TEST_F(MenuView, StaticPartsOfThePane)
{
    // The header has a gradient background and a 50 px height; the body is 170 px wide because of
    // the resize in SetUpTestSuite.
    EXPECT_EQ(toviEvalJson(s_pView, QStringLiteral("[getComputedStyle(document.querySelector('.menuhead'))"
                                                   ".backgroundImage,"
                                                   " document.querySelector('.menuhead').offsetHeight,"
                                                   " document.body.offsetWidth]")),
              QStringLiteral("[\"linear-gradient(rgb(158, 158, 158), rgb(51, 51, 51))\",50,170]"));
    // Exactly one resource header, with its text and orange colour.
    EXPECT_EQ(toviEvalJson(s_pView, QStringLiteral("Array.from(document.querySelectorAll('.resourcehead'))"
                                                   ".map(function (e) { return e.textContent + ' ' +"
                                                   " getComputedStyle(e).color; })")),
              QStringLiteral("[\"Resources rgb(255, 104, 4)\"]"));
    // Both history cells and their images are 15 px wide.
    EXPECT_EQ(toviEvalJson(s_pView, QStringLiteral("[document.getElementById('btnNavLeft').offsetWidth, "
                                                   "document.getElementById('btnNavRight').offsetWidth,"
                                                   " document.querySelector('#btnNavLeft img').width,"
                                                   " document.querySelector('#btnNavRight img').width]")),
              QStringLiteral("[15,15,15,15]"));
}

TEST_F(MenuView, DateAppearsAndUsesTheLongFormat)
{
    // A new pane: the date comes half a second after the first rebuild.
    CToviRecordingSink sink;
    CToviNavigationPane view(&sink);
    // This pane is never shown; the test waits only for its page to load.
    QSignalSpy complete(&view, &CToviHtmlView::documentComplete);
    ASSERT_TRUE(complete.wait(20000));
    EXPECT_EQ(toviEvalString(&view, QStringLiteral("document.getElementById('module_date').textContent")),
              QString());

    view.RebuildModuleMenu(false);
    // 200 ms is well inside the half-second delay, so the date must still be empty.
    QTest::qWait(200);
    EXPECT_EQ(toviEvalString(&view, QStringLiteral("document.getElementById('module_date').textContent")),
              QString());
    // The expected text is the current date in the system locale's long format.
    const auto longDate = []
    { return QLocale::system().toString(QDate::currentDate(), QLocale::LongFormat); };
    const QString before = longDate();
    EXPECT_TRUE(toviWaitFor(
        [&]
        {
            const QString shown =
                toviEvalString(&view, QStringLiteral("document.getElementById('module_date').textContent"));
            // Either the value from before the wait or the current one is accepted, so the test
            // still passes if the day changes during the wait.
            return !shown.isEmpty() && (shown == before || shown == longDate());
        },
        1000));
    EXPECT_TRUE(view.GetDateText() == before || view.GetDateText() == longDate());
}

// The date on the page moves on when the day changes, at the single-shot
// timer set to midnight; it is not polled in between.
TEST_F(MenuView, DateMovesOnAtMidnight)
{
    // The day timer is found among the shared pane's children.
    auto* day = s_pView->findChild<CToviDayTimer*>();
    ASSERT_NE(day, nullptr);
    // Only the pane's direct child timers are listed, so the QTimer owned by the day timer is not
    // among those that must be idle.
    const QList<QTimer*> ownTimers = s_pView->findChildren<QTimer*>(QString(), Qt::FindDirectChildrenOnly);
    const auto shownDate = []
    { return toviEvalString(s_pView, QStringLiteral("document.getElementById('module_date').textContent")); };
    const auto longDate = [](const QDate& date)
    { return QLocale::system().toString(date, QLocale::LongFormat); };
    // A fixed clock half a minute before midnight.
    QDateTime now(QDate(2026, 4, 14), QTime(23, 59, 30));
    // The clock captures `now` by reference, so the change at the midnight step below is what the
    // timer reads.
    day->SetClock([&now] { return now; });
    s_pView->RebuildModuleMenu(true);
    // The date is written half a second after the rebuild; then no timer of
    // the pane runs (the date is not polled).
    ASSERT_TRUE(toviWaitFor(
        [&]
        {
            // Waits until the date is written and none of the pane's own timers is still active.
            return std::none_of(ownTimers.begin(), ownTimers.end(),
                                [](QTimer* t) { return t->isActive(); }) &&
                   shownDate() == longDate(QDate(2026, 4, 14));
        },
        5000))
        << shownDate().toStdString();
    // The day timer alone waits, for midnight.
    EXPECT_TRUE(day->findChild<QTimer*>()->isSingleShot());
    // From 23:59:30 there are 30000 ms to midnight; the expected arming is one millisecond more,
    // so that it fires just after the day has changed.
    EXPECT_EQ(day->ArmedMs(), 30001);

    now = QDateTime(QDate(2026, 4, 15), QTime(0, 0, 0, 1));
    // Emitting timeout directly stands in for waiting out the 30 seconds.
    QMetaObject::invokeMethod(day->findChild<QTimer*>(), "timeout");
    // The date is checked right away, with no wait, so the update happens within the timeout
    // handling.
    EXPECT_EQ(shownDate(), longDate(QDate(2026, 4, 15)));
    EXPECT_EQ(s_pView->GetDateText(), longDate(QDate(2026, 4, 15)));
    // The real clock is put back, or later tests on the shared pane would see frozen time.
    day->SetClock([] { return QDateTime::currentDateTime(); });
}

// The window tells a pane that is still loading what to show (it starts
// logged out); the page shows it once it is there.
TEST_F(MenuView, EarlyRequestsAreShownOnceThePageIsThere)
{
    CToviRecordingSink sink;
    CToviNavigationPane view(&sink);
    // Right after construction the page is still loading.
    ASSERT_FALSE(view.IsPageReady());
    view.RebuildModuleMenu(false);
    view.SetNavButton(true, CToviNavigationPane::NavForward);
    // The first date refresh falls due before the page can be there.
    QThread::msleep(600);
    QSignalSpy complete(&view, &CToviHtmlView::documentComplete);
    ASSERT_TRUE(complete.wait(20000));
    EXPECT_TRUE(toviWaitFor(
        [&]
        {
            // All three early requests are applied once the page is there: five inactive lines,
            // the available Forward image, and a non-empty date.
            return toviEvalJson(&view, QStringLiteral(
                                           "[document.querySelectorAll('#module_menu td.inactive').length,"
                                           " document.querySelector('#btnNavRight img')"
                                           ".getAttribute('src'),"
                                           " document.getElementById('module_date').textContent !== '']")) ==
                   QStringLiteral("[5,\"btn3.jpg\",true]");
        },
        2000));
}
} // namespace

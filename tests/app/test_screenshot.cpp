// Pictures of the real window on a real (virtual) display, logged out and
// logged in, kept beside the test results for people to look at. The checks
// are what must be visible in them: the header band's colours matching the
// page's head band, and the page beside it, in the scheme of the run.

#include "CMainFrame.h"
#include "CToviColorScheme.h"
#include "CToviHelpWindow.h"
#include "CToviLoginPageView.h"
#include "CToviNavigationPane.h"
#include "CToviTitleBar.h"
#include "toviFrameTestUtils.h"
#include "toviGetLoginObject.h"
#include "toviScreenshot.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QListWidget>
#include <QRegularExpression>
#include <QScreen>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace
{
QImage shoot(CMainFrame& frame)
{
    toviExpectNoStoredCodes(frame, QStringLiteral("main window"));
    QScreen* screen = frame.screen();
    return screen->grabWindow(frame.winId()).toImage().convertToFormat(QImage::Format_RGB32);
}

bool save(const QImage& image, const char* name)
{
    return image.save(shotFile(QLatin1String(name)));
}

// Pixels of a rectangle that differ between two pictures.
int differing(const QImage& a, const QImage& b, const QRect& area)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += a.pixel(x, y) != b.pixel(x, y);
    return count;
}

TEST(Screenshot, LoggedOutAndLoggedIn)
{
    toviTestClearDataFolder();
    ASSERT_EQ(toviTestCreateProfile(QStringLiteral("Sam Rivera"), "pw"), QString());

    CMainFrame frame;
    frame.ActivateFrame();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    QWidget* splash = frame.findChild<QWidget*>(QStringLiteral("splash"));
    ASSERT_NE(splash, nullptr);
    EXPECT_TRUE(splash->isVisible());
    EXPECT_TRUE(save(splash->grab().toImage(), "frame-splash.png"));
    frame.CheckProfiles(); // hides the splash, which would cover the window
    ASSERT_TRUE(toviWaitFor(
        [&] { return frame.GetMenuView()->IsPageReady() && frame.GetUIView()->IsPageReady(); }, 30000));
    // The date arrives half a second after the pane is built.
    ASSERT_TRUE(toviWaitFor([&] { return !frame.GetMenuView()->GetDateText().isEmpty(); }, 5000));
    toviSpinEvents(500);

    const QImage loggedOut = shoot(frame);
    ASSERT_FALSE(loggedOut.isNull());
    EXPECT_TRUE(save(loggedOut, "frame-logged-out.png"));
    ASSERT_EQ(loggedOut.size(), frame.size());

    const auto inFrame = [&](QWidget* widget)
    { return QRect(widget->mapTo(&frame, QPoint(0, 0)), widget->size()); };
    const QRect band = inFrame(frame.GetTitleBar());
    const QRect page = inFrame(frame.GetUIView());
    const QRect menu = inFrame(frame.GetMenuView());
    // The window's band and the page's head band are one band of the
    // scheme's head colours, the title in its head text colour; the page
    // engine really drew, its ground below the head band.
    const CToviColorScheme::Scheme scheme = CToviColorScheme::Instance().GetScheme();
    EXPECT_EQ(scheme, shotIsDark() ? CToviColorScheme::Dark : CToviColorScheme::Light);
    const auto colour = [scheme](CToviColorScheme::Role role)
    { return CToviColorScheme::Color(role, scheme); };
    const QColor top = colour(CToviColorScheme::HeadTop), bottom = colour(CToviColorScheme::HeadBottom);
    const QColor middle((top.red() + bottom.red()) / 2, (top.green() + bottom.green()) / 2,
                        (top.blue() + bottom.blue()) / 2);
    const QRect bandRight(band.right() - 60, band.top() + 6, 50, band.height() - 12);
    const QRect headRight(page.right() - 60, page.top() + 6, 50, 48);
    for (const QRect& area : {bandRight, headRight})
        EXPECT_EQ(countNear(loggedOut, area, middle, 12), area.width() * area.height());
    EXPECT_GT(countNear(loggedOut, band, colour(CToviColorScheme::HeadText), 40), 300) << "the band's title";
    EXPECT_GT(countNear(loggedOut, QRect(page.left(), page.top(), page.width(), 64),
                        colour(CToviColorScheme::HeadText), 40),
              300)
        << "the page's title";
    EXPECT_EQ(loggedOut.pixelColor(page.center().x(), page.bottom() - 10), colour(CToviColorScheme::Surface));

    {
        toviTestLoginAnswer answer(QStringLiteral("Sam Rivera"));
        QSignalSpy handled(&frame, &CMainFrame::loginHandled);
        frame.SendCommand(QStringLiteral("Login"));
        ASSERT_TRUE(toviWaitFor([&] { return !handled.isEmpty(); }, 10000));
    }
    frame.SendCommand(QStringLiteral("Calendar"));
    frame.SendCommand(QStringLiteral("Back"));
    toviSpinEvents(1000);
    const QImage loggedIn = shoot(frame);
    EXPECT_TRUE(save(loggedIn, "frame-logged-in.png"));
    // The band's texts and the module lines of the pane changed.
    EXPECT_GT(differing(loggedIn, loggedOut, band), 200);
    EXPECT_GT(differing(loggedIn, loggedOut, QRect(menu.left(), menu.top() + 110, menu.width(), 150)), 200);
    EXPECT_EQ(frame.windowTitle(), QStringLiteral("Sam Rivera - ") + CMainFrame::ProductTitle());

    toviGetLoginObject()->LogOut();
}

// The guides page at the window's first size and at a small one: all of it
// is either shown or reachable by scrolling, with a scroll bar to say so.
TEST(Screenshot, GuidesFitOrScroll)
{
    CMainFrame frame;
    frame.ActivateFrame();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    frame.CheckProfiles();
    ASSERT_TRUE(toviWaitFor([&] { return frame.GetUIView()->IsPageReady(); }, 30000));
    ASSERT_TRUE(frame.SwitchModule(CMainFrame::SlotGuides, true, true));
    CToviLoginPageView* view = frame.GetUIView();
    ASSERT_TRUE(toviWaitFor([&] { return view->url().fileName() == QLatin1String("GUIDE.HTM"); }, 10000));

    // [content taller than its area, its scroll bar's width, how far it
    // scrolled to its end, how far the page itself did, the last link's
    // bottom within the view]
    const QString state = QStringLiteral(
        "(function () { var a = document.querySelector('.scrollarea');"
        " var over = a.scrollHeight > a.clientHeight; a.scrollTop = a.scrollHeight;"
        " window.scrollTo(0, 10000);"
        " var r = Array.from(document.querySelectorAll('.block a')).pop().getBoundingClientRect();"
        " var s = [over, a.offsetWidth - a.clientWidth, a.scrollTop, window.scrollY,"
        "          r.bottom <= window.innerHeight];"
        " a.scrollTop = 0; return s; })()");
    struct Case
    {
        const char* picture;
        QSize window;
        const char* expected;
    } cases[] = {
        {"guides-default.png", QSize(780, 600), "[false,0,0,0,true]"},
        {"guides-small.png", QSize(560, 420), "[true,12,SCROLLED,0,true]"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.picture);
        frame.resize(c.window);
        toviSpinEvents(800);
        EXPECT_TRUE(save(shoot(frame), c.picture));
        QString shown = toviEvalJson(view, state);
        // Where the small page ends depends on the fonts; that it scrolled does not.
        shown.replace(QRegularExpression(QStringLiteral("^\\[true,12,[1-9][0-9]*,")),
                      QStringLiteral("[true,12,SCROLLED,"));
        EXPECT_EQ(shown, QLatin1String(c.expected));
    }
}

// The help window with a search done: the list, the page and its header.
TEST(Screenshot, HelpWindow)
{
    CMainFrame frame;
    frame.ActivateFrame();
    frame.CheckProfiles();
    frame.SendCommand(QStringLiteral("HelpIndex"));
    CToviHelpWindow* help = frame.GetHelpWindow();
    ASSERT_NE(help, nullptr);
    QSignalSpy loaded(help, &CToviHelpWindow::pageLoaded);
    ASSERT_TRUE(toviWaitFor([&] { return !loaded.isEmpty(); }, 30000));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(help));
    help->GetTabs()->setCurrentIndex(1);
    help->Search(QStringLiteral("password"));
    toviSpinEvents(800);

    const QImage picture =
        help->screen()->grabWindow(help->winId()).toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_TRUE(save(picture, "help-window.png"));
    // Several pages of the manual tell about the password.
    EXPECT_GE(help->GetResults()->count(), 2);
    // The page really drew, in the program's scheme: the head band of the
    // help pages at its top has the head colours and the head text's title.
    const QRect page(help->GetView()->mapTo(help, QPoint(0, 0)), help->GetView()->size());
    const CToviColorScheme::Scheme scheme = CToviColorScheme::Instance().GetScheme();
    const QColor top = CToviColorScheme::Color(CToviColorScheme::HeadTop, scheme);
    const QColor bottom = CToviColorScheme::Color(CToviColorScheme::HeadBottom, scheme);
    const QColor middle((top.red() + bottom.red()) / 2, (top.green() + bottom.green()) / 2,
                        (top.blue() + bottom.blue()) / 2);
    const QRect head(page.left() + 60, page.top() + 10, page.width() - 140, 80);
    EXPECT_GT(countNear(picture, head, middle, 14), head.width() * head.height() / 2);
    EXPECT_GT(countNear(picture, head, CToviColorScheme::Color(CToviColorScheme::HeadText, scheme), 40), 300)
        << "the page's title";
}
} // namespace

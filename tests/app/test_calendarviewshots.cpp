// A picture of the calendar on a real (virtual) display: a month with
// workouts, meals, a reminder and a favorite, one day selected with its
// information page. It stays beside the test results for people to look at;
// the checks are what must be visible in it.

#include "CMainFrame.h"
#include "CToviCalendarCtrl.h"
#include "CToviCalendarData.h"
#include "CToviCalendarView.h"
#include "CToviFavorites.h"
#include "CToviHtmlCtrl.h"
#include "CToviListCtrl.h"
#include "CToviModuleData.h"
#include "CToviNavigationPane.h"
#include "toviFrameTestUtils.h"
#include "toviScreenshot.h"

#include <QDir>
#include <QImage>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

namespace
{
QString itemFile(const char* type, const char* name, const QStringList& parts)
{
    QString text = QStringLiteral("<?xml version=\"1.0\" encoding=\"windows-1252\" ?>\n"
                                  "<item id=\"0\" type=\"%1\" name=\"%2\" readonly=\"0\">\n"
                                  "<header name=\"General\"/>\n")
                       .arg(QLatin1String(type), QString::fromUtf8(name).toHtmlEscaped());
    for (const QString& part : parts)
        text += QStringLiteral("<part name=\"%1\"/>\n").arg(part.toHtmlEscaped());
    return text + QStringLiteral("</item>\n");
}

// Pixels of the widget's area in the picture near the colour.
int near(const QImage& image, const QRect& area, const QColor& colour, int tolerance = 60)
{
    int count = 0;
    for (int y = std::max(0, area.top()); y <= area.bottom() && y < image.height(); ++y)
        for (int x = std::max(0, area.left()); x <= area.right() && x < image.width(); ++x)
        {
            const QColor pixel = image.pixelColor(x, y);
            count += std::abs(pixel.red() - colour.red()) + std::abs(pixel.green() - colour.green()) +
                         std::abs(pixel.blue() - colour.blue()) <
                     tolerance;
        }
    return count;
}

// A profile with workouts, meals and reminders in March 2026; the day they
// centre on.
QDate scheduleMonth(const QString& user)
{
    const QDate day(2026, 3, 11);
    toviTestClearDataFolder();
    EXPECT_EQ(toviTestCreateProfile(user, "pw"), QString());
    CToviModuleData workouts(user, toviModuleWorkout);
    const QString block = workouts.AddItem(
        itemFile("workout", "Strength Block – Week 3", {"Workout A", "Workout B", "Tom's Mobility"}), true,
        QString());
    EXPECT_FALSE(block.isEmpty());
    CToviModuleData diets(user, toviModuleDiet);
    const QString meals =
        diets.AddItem(itemFile("diet", "Cutting Plan", {"Oats & Berries", "Dal Rice"}), true, QString());
    EXPECT_FALSE(meals.isEmpty());
    bool favorite = false;
    EXPECT_TRUE(CToviFavorites(user, toviModuleWorkout).Toggle(block, QStringLiteral("Workout A"), favorite));
    EXPECT_TRUE(CToviFavorites(user, toviModuleDiet).Toggle(meals, QStringLiteral("Dal Rice"), favorite));

    CToviCalendarData data(user);
    const QList<toviCalendarEntryTag> week = {
        {block, "Workout A", "workout"}, {meals, "Oats & Berries", "diet"}, {meals, "Dal Rice", "diet"}};
    EXPECT_TRUE(data.Schedule({day, day.addDays(2), day.addDays(7)}, week))
        << data.GetLastError().toStdString();
    EXPECT_TRUE(data.Schedule({day, day.addDays(-2), day.addDays(14)},
                              {{block, "Tom's Mobility", "workout"}, {block, "Workout B", "workout"}}));
    EXPECT_TRUE(data.SetReminder(day, 1, QStringLiteral("Bring the lifting belt")));
    EXPECT_TRUE(data.SetReminder(day.addDays(9), 1, QStringLiteral("Book a physio")));
    EXPECT_TRUE(data.SetReminder(day.addDays(9), 2, QString()));
    const toviCalendarDayTag scheduled = data.ReadDay(day);
    EXPECT_EQ(scheduled.items.size(), 5u);
    EXPECT_TRUE(data.SetTime(day, scheduled.items[0].id, QTime(7, 30)));
    EXPECT_TRUE(data.SetTime(day, scheduled.items[3].id, QTime(18, 0)));
    EXPECT_TRUE(data.ToggleDone(day, scheduled.items[0].id));

    return day;
}

// The window at that size, logged in to a profile scheduled by
// scheduleMonth, on the calendar at the day the items centre on.
::testing::AssertionResult openMonth(CMainFrame& frame, const QSize& size, QDate& day)
{
    toviTestLogOut();
    const QString user = QStringLiteral("Priya Nair");
    day = scheduleMonth(user);
    if (::testing::Test::HasFailure())
        return ::testing::AssertionFailure() << "the profile was not filled";
    frame.resize(size);
    frame.ActivateFrame();
    if (!QTest::qWaitForWindowExposed(&frame))
        return ::testing::AssertionFailure() << "the window was not shown";
    if (frame.size() != size)
        return ::testing::AssertionFailure() << "the window is not " << size.width() << "x" << size.height();
    // The navigation pane's page is in the picture too.
    if (!toviWaitFor([&] { return frame.GetMenuView()->IsPageReady(); }, 30000))
        return ::testing::AssertionFailure() << "no navigation page";
    frame.CheckProfiles();
    if (!toviTestLogIn(frame, user))
        return ::testing::AssertionFailure() << "no login";
    frame.GoToDate(CToviCalendarCtrl::DateToSeconds(day));
    return ::testing::AssertionSuccess();
}

TEST(CalendarViewShots, MonthWithItems)
{
    CMainFrame frame;
    QDate day;
    ASSERT_TRUE(openMonth(frame, QSize(980, 720), day));
    CToviCalendarView* view = frame.GetCalendarView();
    ASSERT_EQ(view->GetCalendar()->GetSelectedItems(), QList<QDate>{day});
    CToviHtmlCtrl* page = view->GetInfoView();
    ASSERT_TRUE(toviWaitFor(
        [&]
        {
            return page->IsPageReady() &&
                   toviEvalJson(page, QStringLiteral("document.querySelectorAll('#data img').length")) ==
                       QStringLiteral("5") &&
                   toviEvalJson(page, QStringLiteral("Array.from(document.images).every(function(i){return "
                                                     "i.complete&&i.naturalWidth>0;})")) ==
                       QStringLiteral("true");
        },
        20000));
    QTest::qWait(300);

    const QImage image =
        frame.screen()->grabWindow(frame.winId()).toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_TRUE(image.save(shotFile(QStringLiteral("calendar-month.png"))));
    toviExpectNoStoredCodes(frame, QStringLiteral("calendar-month"));

    // The meal lines in their blue in the day's cell, the workouts' orange
    // letters on the page, the favorites listed.
    const CToviCalendarCtrl* calendar = view->GetCalendar();
    const QRect cell(calendar->mapTo(&frame, calendar->GetCellRect(day.addDays(2)).topLeft()),
                     calendar->GetCellRect(day.addDays(2)).size());
    EXPECT_GT(near(image, cell, QColor(49, 106, 197), 90), 8);
    const QRect pageArea(page->mapTo(&frame, QPoint(0, 0)), page->size());
    EXPECT_GT(near(image, pageArea, shotColor(QColor(0xff, 0xe0, 0xe0), QColor(0x4a, 0x23, 0x21)), 30), 200)
        << "the overdue reminder's note";
    EXPECT_EQ(view->GetFavoritesList()->GetItemCount(), 2);
}

// Pixels of the area that differ clearly from the colour at its last pixel,
// the background there: what was drawn on it.
int inked(const QImage& image, const QRect& area)
{
    const QColor background = image.pixelColor(area.bottomRight());
    return int(area.width() * area.height()) - near(image, area, background, 120);
}

// The first start's window: the month is low, yet every day with items shows
// at least one line of text below its number, bell and bars.
TEST(CalendarViewShots, MonthAtFirstStartSize)
{
    CMainFrame frame;
    QDate day;
    ASSERT_TRUE(openMonth(frame, QSize(780, 600), day));
    CToviCalendarView* view = frame.GetCalendarView();
    const CToviCalendarCtrl* calendar = view->GetCalendar();
    CToviHtmlCtrl* page = view->GetInfoView();
    EXPECT_TRUE(toviWaitFor(
        [&]
        {
            return page->IsPageReady() &&
                   toviEvalJson(page, QStringLiteral("document.querySelectorAll('#data img').length")) ==
                       QStringLiteral("5");
        },
        20000));
    QTest::qWait(300);

    const QImage image =
        frame.screen()->grabWindow(frame.winId()).toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_TRUE(image.save(shotFile(QStringLiteral("calendar-month-780.png"))));
    toviExpectNoStoredCodes(frame, QStringLiteral("calendar-month-780"));

    const QRect visible(calendar->mapTo(&frame, QPoint(0, 0)), calendar->size());
    struct Case
    {
        const char* what;
        QDate date;
    } cases[] = {
        {"five items and a reminder (bell)", day},
        {"two workouts", day.addDays(-2)},
        {"a workout and two meals", day.addDays(2)},
        {"the next week's copy", day.addDays(7)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ASSERT_FALSE(calendar->GetCellData(c.date).lines.isEmpty());
        const QRect cell = calendar->GetCellRect(c.date);
        const QList<QRect> lines = calendar->GetLineRects(c.date);
        ASSERT_FALSE(lines.isEmpty()) << "cell " << cell.height() << " pixels high";
        for (const QRect& line : lines)
        {
            EXPECT_TRUE(cell.contains(line)) << "the line leaves its cell";
            const QRect onFrame(calendar->mapTo(&frame, line.topLeft()), line.size());
            EXPECT_TRUE(visible.contains(onFrame)) << "the line is cut off by the calendar's edge";
        }
        const QRect first(calendar->mapTo(&frame, lines.first().topLeft()), lines.first().size());
        EXPECT_GT(inked(image, first), 15) << "no text drawn in the first line";
    }
    // A day without items has no line to place.
    EXPECT_TRUE(calendar->GetLineRects(day.addDays(9)).isEmpty());
}
} // namespace

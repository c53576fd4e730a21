// A picture of the calendar on a real (virtual) display: a month with
// workouts, meals, a reminder and a favorite, one day selected with its
// information page. It stays beside the test results for people to look at;
// the checks are what must be visible in it.

#include "CMainFrame.h"
#include "CToviCalendarCtrl.h"
#include "CToviCalendarData.h"
#include "CToviFavorites.h"
#include "CToviHtmlCtrl.h"
#include "CToviListCtrl.h"
#include "CToviModuleData.h"
#include "CToviUIActiView.h"
#include "toviFrameTestUtils.h"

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

TEST(CalendarViewShots, MonthWithItems)
{
    const QString user = QStringLiteral("Priya Nair");
    toviTestClearDataFolder();
    ASSERT_EQ(toviTestCreateProfile(user, "pw"), QString());
    CToviModuleData workouts(user, toviModuleWorkout);
    const QString block = workouts.AddItem(
        itemFile("workout", "Strength Block – Week 3", {"Workout A", "Workout B", "Tom's Mobility"}), true,
        QString());
    ASSERT_FALSE(block.isEmpty());
    CToviModuleData diets(user, toviModuleDiet);
    const QString meals =
        diets.AddItem(itemFile("diet", "Cutting Plan", {"Oats & Berries", "Dal Rice"}), true, QString());
    ASSERT_FALSE(meals.isEmpty());
    bool favorite = false;
    ASSERT_TRUE(CToviFavorites(user, toviModuleWorkout).Toggle(block, QStringLiteral("Workout A"), favorite));
    ASSERT_TRUE(CToviFavorites(user, toviModuleDiet).Toggle(meals, QStringLiteral("Dal Rice"), favorite));

    const QDate day(2026, 3, 11);
    CToviCalendarData data(user);
    const QList<toviCalendarEntryTag> week = {
        {block, "Workout A", "workout"}, {meals, "Oats & Berries", "diet"}, {meals, "Dal Rice", "diet"}};
    ASSERT_TRUE(data.Schedule({day, day.addDays(2), day.addDays(7)}, week))
        << data.GetLastError().toStdString();
    ASSERT_TRUE(data.Schedule({day, day.addDays(-2), day.addDays(14)},
                              {{block, "Tom's Mobility", "workout"}, {block, "Workout B", "workout"}}));
    ASSERT_TRUE(data.SetReminder(day, 1, QStringLiteral("Bring the lifting belt")));
    ASSERT_TRUE(data.SetReminder(day.addDays(9), 1, QStringLiteral("Book a physio")));
    ASSERT_TRUE(data.SetReminder(day.addDays(9), 2, QString()));
    const toviCalendarDayTag scheduled = data.ReadDay(day);
    ASSERT_EQ(scheduled.items.size(), 5u);
    ASSERT_TRUE(data.SetTime(day, scheduled.items[0].id, QTime(7, 30)));
    ASSERT_TRUE(data.SetTime(day, scheduled.items[3].id, QTime(18, 0)));
    ASSERT_TRUE(data.ToggleDone(day, scheduled.items[0].id));

    CMainFrame frame;
    frame.resize(980, 720);
    frame.ActivateFrame();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    frame.CheckProfiles();
    ASSERT_TRUE(toviTestLogIn(frame, user));
    frame.GoToDate(CToviCalendarCtrl::DateToSeconds(day));
    CToviUIActiView* view = frame.GetCalendarView();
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
    QDir().mkpath(QStringLiteral(TOVI_ARTIFACTS_DIR));
    EXPECT_TRUE(image.save(QStringLiteral(TOVI_ARTIFACTS_DIR "/calendar-month.png")));

    // The meal lines in their blue in the day's cell, the workouts' orange
    // letters on the page, the favorites listed.
    const CToviCalendarCtrl* calendar = view->GetCalendar();
    const QRect cell(calendar->mapTo(&frame, calendar->GetCellRect(day.addDays(2)).topLeft()),
                     calendar->GetCellRect(day.addDays(2)).size());
    EXPECT_GT(near(image, cell, QColor(49, 106, 197), 90), 8);
    const QRect pageArea(page->mapTo(&frame, QPoint(0, 0)), page->size());
    EXPECT_GT(near(image, pageArea, QColor(0xff, 0xe0, 0xe0), 30), 200) << "the overdue reminder's note";
    EXPECT_EQ(view->GetFavoritesList()->GetItemCount(), 2);
}
} // namespace

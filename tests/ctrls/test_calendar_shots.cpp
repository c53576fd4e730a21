// Screenshots of the month calendar on a real (virtual) screen: this month
// with reminder and statistics marks, meal and workout lines, a cell with
// more lines than fit, today and a run of selected days. The pictures go to
// $TOVI_SCREENSHOT_DIR when it is set, else to the build tree's artifacts
// folder, to be looked at; the checks make sure each thing is drawn in its
// own cell.

#include "CToviCalendarCtrl.h"
#include "toviScreenshot.h"
#include "toviTestApplication.h"

#include <QTest>
#include <gtest/gtest.h>

namespace
{
const QColor kMealBlue(49, 106, 197);
const QColor kReminder(224, 123, 0);
const QColor kStatistics(47, 158, 87);
const QColor kSelected(225, 236, 252);
const QColor kOtherMonth(247, 248, 250);

QString Count(int count, const char* one, const char* many)
{
    return QStringLiteral("%1 %2").arg(count).arg(QLatin1String(count == 1 ? one : many));
}

// A month as the calendar view fills it: marks and "n Meals" / "n Workouts".
void FillMonth(CToviCalendarCtrl&, QList<toviCalendarCellTag>& cells)
{
    for (toviCalendarCellTag& cell : cells)
    {
        int meals = 0;
        int workouts = 0;
        switch (cell.date.day())
        {
        case 3:
            meals = 2;
            workouts = 1;
            break;
        case 5:
            cell.reminder = true;
            break;
        case 8:
            cell.reminder = true;
            cell.statistics = true;
            workouts = 1;
            break;
        case 12:
            workouts = 3;
            break;
        case 20:
            meals = 1;
            cell.statistics = true;
            break;
        case 24:
            for (int i = 1; i <= CToviCalendarCtrl::kMaxLines; ++i)
                cell.lines.append(
                    {QStringLiteral("Line %1 of a busy day").arg(i), i % 2 ? kMealBlue : Qt::black});
            break;
        default:
            break;
        }
        if (meals > 0)
            cell.lines.append({Count(meals, "Meal", "Meals"), kMealBlue});
        if (workouts > 0)
            cell.lines.append({Count(workouts, "Workout", "Workouts"), Qt::black});
    }
}

class CalendarShots : public testing::Test
{
protected:
    static void SetUpTestSuite() { ASSERT_NE(toviTestApplication(), nullptr); }

    void SetUp() override
    {
        m_Month = QDate(QDate::currentDate().year(), QDate::currentDate().month(), 1);
        m_Calendar.setWindowTitle(QStringLiteral("Calendar"));
        m_Calendar.SetFirstDayOfWeek(Qt::Monday);
        m_Calendar.SetFillCallback(FillMonth);
        m_Calendar.SetDate(m_Month);
        m_Calendar.SetSelection({Day(9), Day(10), Day(11)});
    }

    QDate Day(int day) const { return m_Month.addDays(day - 1); }

    void Show(QSize size)
    {
        m_Calendar.resize(size);
        m_Calendar.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_Calendar));
        m_Calendar.activateWindow();
        m_Calendar.setFocus();
        QCoreApplication::processEvents();
    }

    // The cell in the picture, in device pixels.
    static QRect In(const QRect& rect, const QImage& image)
    {
        const qreal ratio = image.devicePixelRatio();
        return QRect(rect.topLeft() * ratio, rect.size() * ratio);
    }

    QRect Cell(int day, const QImage& image) const { return In(m_Calendar.GetCellRect(Day(day)), image); }

    // The top right corner of a cell, where the marks are.
    QRect Marks(int day, const QImage& image) const
    {
        const QRect cell = m_Calendar.GetCellRect(Day(day));
        return In(QRect(cell.right() - 40, cell.top(), 40, 22), image);
    }

    // Below the day number, where the lines are.
    QRect Lines(int day, const QImage& image) const
    {
        const QRect cell = m_Calendar.GetCellRect(Day(day));
        return In(cell.adjusted(4, 24, -4, -3), image);
    }

    QDate m_Month;
    CToviCalendarCtrl m_Calendar;
};

TEST_F(CalendarShots, MonthWithMarksAndLines)
{
    Show(QSize(900, 680));
    const QImage image = shoot(m_Calendar, QStringLiteral("calendar-ctrl-month"));

    // Meal lines in blue, workout lines in black, only where there are any.
    EXPECT_GT(countNear(image, Lines(3, image), kMealBlue, 40), 15);
    EXPECT_GT(countNear(image, Lines(3, image), Qt::black, 60), 15);
    EXPECT_GT(countNear(image, Lines(12, image), Qt::black, 60), 15);
    EXPECT_EQ(countNear(image, Lines(12, image), kMealBlue, 40), 0);
    EXPECT_EQ(countNear(image, Lines(13, image), Qt::black, 60), 0);

    // The marks: a bell on the 5th and 8th, bars on the 8th and 20th.
    EXPECT_GT(countNear(image, Marks(5, image), kReminder, 30), 10);
    EXPECT_EQ(countNear(image, Marks(5, image), kStatistics, 30), 0);
    EXPECT_GT(countNear(image, Marks(8, image), kReminder, 30), 10);
    EXPECT_GT(countNear(image, Marks(8, image), kStatistics, 30), 10);
    EXPECT_GT(countNear(image, Marks(20, image), kStatistics, 30), 10);
    EXPECT_EQ(countNear(image, Marks(13, image), kReminder, 30), 0);

    // The selected days are shaded, the others not.
    for (int day : {9, 10, 11})
        EXPECT_GT(countNear(image, Cell(day, image), kSelected, 3), Cell(day, image).width() * 10) << day;
    EXPECT_EQ(countNear(image, Cell(13, image), kSelected, 3), 0);

    // Today's number sits on the accent colour.
    const QDate today = QDate::currentDate();
    const QRect todayCell = In(m_Calendar.GetCellRect(today), image);
    EXPECT_GT(countNear(image, QRect(todayCell.topLeft(), QSize(todayCell.width() / 2, 26)), kMealBlue, 10),
              40);

    // Days of the next month are dimmed.
    const QRect next = In(m_Calendar.GetCellRect(m_Calendar.GetLastVisibleDate()), image);
    EXPECT_GT(countNear(image, next, kOtherMonth, 2), next.width() * next.height() / 2);
}

TEST_F(CalendarShots, SmallMonthCountsWhatDoesNotFit)
{
    Show(QSize(560, 430));
    const QImage image = shoot(m_Calendar, QStringLiteral("calendar-ctrl-month-small"));
    // The busy day still shows lines, and its cell is not overdrawn below.
    const QRect busy = Lines(24, image);
    EXPECT_GT(countNear(image, busy, kMealBlue, 40), 10);
    const QRect below = In(m_Calendar.GetCellRect(Day(24).addDays(7)), image);
    EXPECT_EQ(countNear(image, below.adjusted(0, 0, 0, -below.height() / 2), kMealBlue, 40), 0);
}
} // namespace

// The month calendar: the 42 days of its grid for each first weekday, day
// values across clock changes, selection by mouse and keyboard, the fill
// callback asked once per range, dropped favorites, the context menu and
// today's mark moving on at midnight.

#include "CToviCalendarCtrl.h"
#include "CToviDayTimer.h"
#include "CToviListCtrl.h"
#include "toviTestApplication.h"

#include <QContextMenuEvent>
#include <QDataStream>
#include <QDropEvent>
#include <QIODevice>
#include <QMimeData>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include <ctime>
#include <string>

namespace
{
// Builds a date whose year defaults to 2026, so D(4, 1) is 1 April 2026. The weekday notes in the
// grid cases below hold only for that year.
QDate D(int month, int day, int year = 2026)
{
    return QDate(year, month, day);
}

// Returns every date from first to last, both included. It is empty when first comes after last,
// and Days(D(4, 10), D(4, 14)) gives five dates.
QList<QDate> Days(const QDate& first, const QDate& last)
{
    QList<QDate> days;
    for (QDate date = first; date <= last; date = date.addDays(1))
        days.append(date);
    return days;
}

// Uses the ISO form, for example 2026-04-10, so that failure messages name dates the way a reader
// writes them.
std::string Text(const QDate& date)
{
    return date.toString(Qt::ISODate).toStdString();
}

// Joins the dates in the order given, each followed by a space. Two lists compare equal only when
// they hold the same dates in the same order, so the expected lists are written in ascending
// order.
std::string Texts(const QList<QDate>& dates)
{
    std::string text;
    for (const QDate& date : dates)
        text += Text(date) + " ";
    return text;
}

// Sets the process's time zone for local time, and puts the old one back.
class TimeZoneScope
{
public:
    // Records both the old value and whether TZ was set at all, then calls tzset so that the C
    // library's local time conversions pick up the new zone.
    explicit TimeZoneScope(const char* zone)
        : m_Old(qgetenv("TZ")), m_bHadOld(qEnvironmentVariableIsSet("TZ"))
    {
        qputenv("TZ", zone);
        tzset();
    }
    // An unset TZ is put back as unset rather than as an empty value, because an empty TZ need not
    // mean the same as no TZ.
    ~TimeZoneScope()
    {
        if (m_bHadOld)
            qputenv("TZ", m_Old);
        else
            qunsetenv("TZ");
        // Runs tzset again so that later local time conversions use the restored zone and not the
        // one from the test.
        tzset();
    }

private:
    // The TZ value before the scope; it is meaningful only when m_bHadOld is true.
    QByteArray m_Old;
    bool m_bHadOld;
};

// Each test gets a fresh calendar 760 by 600 that is already shown. It starts on April 2026 with
// Monday as the first weekday and no day selected.
class CalendarCtrl : public testing::Test
{
protected:
    // The application object has to exist before any widget is built, and the fixture's member
    // calendar is built with each test.
    static void SetUpTestSuite() { ASSERT_NE(toviTestApplication(), nullptr); }

    void SetUp() override
    {
        // The widget is sized and shown before anything else, so the cell rectangles that tests
        // ask for cover real space on screen.
        m_Calendar.resize(760, 600);
        m_Calendar.show();
        m_Calendar.SetFirstDayOfWeek(Qt::Monday);
        // The first weekday is set before the month, so the grid is laid out once for the
        // Monday-first week.
        m_Calendar.SetDate(D(4, 1));
        // Clears whatever selection the control starts with, so each expected selection contains
        // only what the test did.
        m_Calendar.ClearSelection();
    }

    // GetCellRect answers in the calendar's own coordinates, while mouse events go to the
    // viewport, so the centre is mapped across. A date that is not on screen only records a
    // failure and still returns the centre of an empty rectangle.
    QPoint CellCenter(const QDate& date) const
    {
        const QRect rect = m_Calendar.GetCellRect(date);
        EXPECT_FALSE(rect.isEmpty()) << Text(date) << " is not visible";
        return m_Calendar.viewport()->mapFrom(&m_Calendar, rect.center());
    }

    void Click(const QDate& date, Qt::KeyboardModifiers modifiers = {},
               Qt::MouseButton button = Qt::LeftButton)
    {
        // Presses and releases at the centre of the day's cell; the defaults make it a plain left
        // click.
        QTest::mouseClick(m_Calendar.viewport(), button, modifiers, CellCenter(date));
    }

    // Press on from, move over a day between, release on to.
    void Drag(const QDate& from, const QDate& to, Qt::KeyboardModifiers modifiers = {})
    {
        // Mouse events target the viewport, as they do for clicks.
        QWidget* viewport = m_Calendar.viewport();
        QTest::mousePress(viewport, Qt::LeftButton, modifiers, CellCenter(from));
        // The move passes over a day halfway between the two ends. For 6 to 15 April, daysTo is 9
        // and 9 / 2 is 4, so the move passes 10 April. Backwards, -9 / 2 truncates to -4, so it
        // passes 11 April.
        const QDate middle = from.addDays(from.daysTo(to) / 2);
        for (const QDate& over : {middle, to})
        {
            const QPoint at = CellCenter(over);
            // The move event is built by hand so that its held buttons include LeftButton, which
            // makes the control read it as a drag rather than a hover.
            QMouseEvent move(QEvent::MouseMove, at, viewport->mapToGlobal(at), Qt::NoButton, Qt::LeftButton,
                             modifiers);
            QCoreApplication::sendEvent(viewport, &move);
        }
        // The release lands on the last day, which ends the run there.
        QTest::mouseRelease(viewport, Qt::LeftButton, modifiers, CellCenter(to));
    }

    // One calendar per test. SetUp shows it and sets the state each test assumes.
    CToviCalendarCtrl m_Calendar;
};

// One grid layout: the first weekday option, the month to show, and the first and last dates its
// six weeks should cover.
struct GridCase
{
    int option; // the options' first weekday, 1 Sunday ... 7 Saturday
    // The first day of the month. GetMonth is expected to return exactly this date.
    QDate month;
    QDate first;
    QDate last;
};

// For April 2026, which begins on a Wednesday, Monday first gives 30 March plus 41 days, which is
// 10 May. That makes 42 cells, or six rows of seven.
TEST_F(CalendarCtrl, GridHoldsSixWeeksFromTheFirstWeekday)
{
    // The 1970 and 2037 rows put grid days on both sides of the date range the control allows.
    // There, GetCell has to return an invalid date for days that IsInRange rejects, even though
    // their cells are drawn.
    const GridCase cases[] = {
        {1, D(2, 1), D(2, 1), D(3, 14)}, // February 2026 starts on a Sunday
        {2, D(2, 1), D(1, 26), D(3, 8)},
        {1, D(4, 1), D(3, 29), D(5, 9)},
        {2, D(4, 1), D(3, 30), D(5, 10)},
        {7, D(4, 1), D(3, 28), D(5, 8)},
        {2, D(6, 1), D(6, 1), D(7, 12)}, // June 2026 starts on a Monday
        {1, D(6, 1), D(5, 31), D(7, 11)},
        {1, D(1, 1, 1970), D(12, 28, 1969), D(2, 7, 1970)},
        {2, D(12, 1, 2037), D(11, 30, 2037), D(1, 10, 2038)},
        {0, D(4, 1), D(3, 29), D(5, 9)}, // out of the options' range: Sunday
        {9, D(4, 1), D(3, 29), D(5, 9)},
    };
    for (const GridCase& row : cases)
    {
        // Labels each failure with its option and month, since one test runs all the rows.
        const std::string where = std::to_string(row.option) + " " + Text(row.month);
        // Options 0 and 9 are outside the one-to-seven range, and their rows expect the same grid
        // as Sunday.
        const Qt::DayOfWeek first = CToviCalendarCtrl::FirstDayFromOption(row.option);
        m_Calendar.SetFirstDayOfWeek(first);
        // The date given is the tenth of the month, not the first, to check that any day shows its
        // whole month.
        m_Calendar.SetDate(row.month.addDays(9));
        EXPECT_EQ(m_Calendar.GetMonth(), row.month) << where;
        EXPECT_EQ(m_Calendar.GetFirstVisibleDate(), row.first) << where;
        EXPECT_EQ(m_Calendar.GetLastVisibleDate(), row.last) << where;
        // The grid's first cell always falls on the chosen first weekday.
        EXPECT_EQ(row.first.dayOfWeek(), int(first)) << where;
        // Every cell sits where its date belongs: row by week, column by weekday.
        QRect previous;
        // Walks the cells in date order. Every seventh index starts a new row lower down; the
        // others stay on the same row, each further right than the one before.
        for (int index = 0; index < CToviCalendarCtrl::kCellCount; ++index)
        {
            const QDate date = row.first.addDays(index);
            const QRect rect = m_Calendar.GetCellRect(date);
            ASSERT_FALSE(rect.isEmpty()) << where << " " << Text(date);
            if (index % 7 != 0)
            {
                EXPECT_EQ(rect.top(), previous.top()) << where << " " << Text(date);
                EXPECT_GT(rect.left(), previous.left()) << where << " " << Text(date);
            }
            else if (index > 0)
            {
                EXPECT_GT(rect.top(), previous.top()) << where << " " << Text(date);
            }
            // Only days of the range can be picked.
            EXPECT_EQ(m_Calendar.GetCell(rect.center()), CToviCalendarCtrl::IsInRange(date) ? date : QDate())
                << where << " " << Text(date);
            // The rectangle is kept for comparison with the next cell.
            previous = rect;
        }
        // The days just before the first cell and just after the last one have no cell, so their
        // rectangles are empty.
        EXPECT_TRUE(m_Calendar.GetCellRect(row.first.addDays(-1)).isEmpty()) << where;
        EXPECT_TRUE(m_Calendar.GetCellRect(row.last.addDays(1)).isEmpty()) << where;
    }
}

// One zone, a date, and that date's local midnight as seconds since the epoch.
struct SecondsCase
{
    const char* zone;
    QDate date;
    qint64 seconds;
};

// The UTC row fixes the reference instant for 5 April 2006. Berlin's summer offset of +2 puts its
// midnight two hours earlier, and New York's -4 in April and -5 in January put its midnights four
// and five hours later. In São Paulo the skipped midnight is the same instant as one o'clock after
// the change, so the offset stays at +3 hours.
TEST_F(CalendarCtrl, DayValuesAreLocalMidnight)
{
    const SecondsCase cases[] = {
        {"UTC", D(1, 1, 1970), 0},
        {"UTC", D(4, 5, 2006), 1144195200},
        {"Europe/Berlin", D(4, 5, 2006), 1144195200 - 2 * 3600},
        {"America/New_York", D(4, 5, 2006), 1144195200 + 4 * 3600},
        {"America/New_York", D(1, 5, 2006), 1136419200 + 5 * 3600},
        // Clocks went from midnight to one o'clock: the day starts at one.
        {"America/Sao_Paulo", D(11, 4, 2018), 1541289600 + 3 * 3600},
    };
    for (const SecondsCase& row : cases)
    {
        // The zone is scoped to each row, so the next row starts from the process's own TZ.
        TimeZoneScope zone(row.zone);
        EXPECT_EQ(CToviCalendarCtrl::DateToSeconds(row.date), row.seconds)
            << row.zone << " " << Text(row.date);
        // The round trip and a moment 23 hours less a second later must both give the day back.
        // That covers the whole of even a 23-hour day.
        EXPECT_EQ(CToviCalendarCtrl::SecondsToDate(row.seconds), row.date) << row.zone;
        // Any moment of the day gives the day back.
        EXPECT_EQ(CToviCalendarCtrl::SecondsToDate(row.seconds + 23 * 3600 - 1), row.date) << row.zone;
    }
}

// One month that contains a clock change, together with the day whose length differs from 24
// hours.
struct ClockChangeCase
{
    // The zone whose local time the day values are computed in.
    const char* zone;
    // The first day of the month that contains the change.
    QDate month;
    QDate change;    // the day whose length is not 24 hours
    int changeHours; // its length
};

// Every day of a month with a clock change is shown once, its day value is
// its own local midnight, and selecting the month gives every day once.
TEST_F(CalendarCtrl, MonthsAcrossClockChangesShowEveryDayOnce)
{
    // The cases pair the spring change, a 23-hour day, with the autumn change, a 25-hour day, in
    // two zones. São Paulo adds the case where midnight itself was skipped.
    const ClockChangeCase cases[] = {
        {"Europe/Berlin", D(3, 1), D(3, 29), 23},
        {"Europe/Berlin", D(10, 1), D(10, 25), 25},
        {"America/New_York", D(3, 1), D(3, 8), 23},
        {"America/New_York", D(11, 1), D(11, 1), 25},
        {"America/Sao_Paulo", D(11, 1, 2018), D(11, 4, 2018), 23},
    };
    // Both weekday starts are used, so each change day lands in a different grid column.
    for (const Qt::DayOfWeek first : {Qt::Sunday, Qt::Monday})
        for (const ClockChangeCase& row : cases)
        {
            // The zone is set before SetDate, so the control builds its cells under that zone's
            // local time.
            TimeZoneScope zone(row.zone);
            const std::string where =
                std::string(row.zone) + " " + Text(row.month) + " first " + std::to_string(int(first));
            m_Calendar.SetFirstDayOfWeek(first);
            m_Calendar.SetDate(row.month);

            // Catches a day that is given twice, which can happen when an hour is added or lost in
            // the conversion from seconds to dates.
            QSet<QDate> seen;
            // The day value of the previous cell. It is read only from the second cell on.
            qint64 previousSeconds = 0;
            for (int index = 0; index < CToviCalendarCtrl::kCellCount; ++index)
            {
                // The date is read from the control's stored cell data rather than computed by the
                // test, so it reflects what the control itself built.
                const QDate date =
                    m_Calendar.GetCellData(m_Calendar.GetFirstVisibleDate().addDays(index)).date;
                ASSERT_TRUE(date.isValid()) << where;
                EXPECT_FALSE(seen.contains(date)) << where << " " << Text(date) << " twice";
                seen.insert(date);
                // The gap between neighbouring day values is the length of the earlier day. In
                // Berlin, 30 March's value minus 29 March's is 23 × 3600, which gives 23 hours.
                const qint64 seconds = CToviCalendarCtrl::DateToSeconds(date);
                EXPECT_EQ(CToviCalendarCtrl::SecondsToDate(seconds), date) << where;
                if (index > 0)
                {
                    // The division is exact because every offset here is a whole number of hours.
                    const qint64 hours = (seconds - previousSeconds) / 3600;
                    // The gap that ends at date measures the day before it, so that day is the one
                    // compared with the change day.
                    EXPECT_EQ(hours, date.addDays(-1) == row.change ? row.changeHours : 24)
                        << where << " " << Text(date);
                }
                previousSeconds = seconds;
            }
            // Checks from the other side that no day of the month is missing from the grid.
            for (int day = 1; day <= row.month.daysInMonth(); ++day)
                EXPECT_TRUE(seen.contains(row.month.addDays(day - 1))) << where << " misses day " << day;

            // A click on the first day and a shift-click on the last select the whole month
            // through the control's own range logic.
            Click(row.month);
            Click(row.month.addDays(row.month.daysInMonth() - 1), Qt::ShiftModifier);
            // This overload of GetSelectedItems fills in day values and returns how many there
            // are, which must equal the number of days in the month.
            QList<qint64> values;
            ASSERT_EQ(m_Calendar.GetSelectedItems(values), row.month.daysInMonth()) << where;
            // Consecutive values must map back to consecutive days, so no day was skipped or
            // doubled where the clocks changed.
            for (int day = 0; day < values.size(); ++day)
                EXPECT_EQ(CToviCalendarCtrl::SecondsToDate(values[day]), row.month.addDays(day)) << where;
        }
}

// The user actions a selection case is made of. NextMonth clicks the next button in the month
// band.
enum class Act
{
    Click,
    ShiftClick,
    CtrlClick,
    Drag,
    CtrlDrag,
    Key,
    NextMonth,
};

// One action. Only drags use to, and only Key uses key and modifiers.
struct Step
{
    // Decides which of the other fields the step uses.
    Act act;
    // The day clicked, or where a drag starts. Key and NextMonth steps leave it invalid.
    QDate from;
    // Where a drag ends; other actions leave it invalid.
    QDate to = QDate();
    // The Qt key code, used only by Key steps.
    int key = 0;
    // The modifiers held for a Key step. Clicks and drags take theirs from the kind of action
    // instead.
    Qt::KeyboardModifiers modifiers = {};
};

// Builds a key step. The dates stay invalid because keys act on the day the keyboard is on.
Step Key(int key, Qt::KeyboardModifiers modifiers = {})
{
    return {Act::Key, QDate(), QDate(), key, modifiers};
}

// One scenario: the month to start from, the steps, the selection expected in ascending order, and
// the month expected on screen afterwards.
struct SelectionCase
{
    // Labels failures, since one test runs every case.
    const char* name;
    QDate start; // the month shown first
    // Applied in order after the selection has been cleared.
    QList<Step> steps;
    // Compared as text, in ascending date order.
    QList<QDate> selected;
    // The first day of the month expected on screen once the steps are done.
    QDate month;
};

// Every case starts from a cleared selection in its start month and ends by checking both the
// selection and the month shown.
TEST_F(CalendarCtrl, SelectsByMouseAndKeyboard)
{
    const QDate april = D(4, 1);
    // The cases below trace several less obvious rules. A second shift-click keeps the first click
    // as its anchor, so 10 then 14 then 8 gives 8 to 10. Clicking the dimmed 31 March keeps April
    // on screen, and Page Down from there lands on 30 April because April has no 31st. Control
    // with the arrow keys moves without selecting, and Control+Space adds the day the keys are on.
    // At 1 January 1970, Left and Up change nothing.
    const SelectionCase cases[] = {
        {"click", april, {{Act::Click, D(4, 10)}}, {D(4, 10)}, april},
        {"shift-click forwards",
         april,
         {{Act::Click, D(4, 10)}, {Act::ShiftClick, D(4, 14)}},
         Days(D(4, 10), D(4, 14)),
         april},
        {"shift-click backwards",
         april,
         {{Act::Click, D(4, 14)}, {Act::ShiftClick, D(4, 10)}},
         Days(D(4, 10), D(4, 14)),
         april},
        {"second shift-click keeps the anchor",
         april,
         {{Act::Click, D(4, 10)}, {Act::ShiftClick, D(4, 14)}, {Act::ShiftClick, D(4, 8)}},
         Days(D(4, 8), D(4, 10)),
         april},
        {"ctrl-click adds",
         april,
         {{Act::Click, D(4, 10)}, {Act::CtrlClick, D(4, 20)}, {Act::CtrlClick, D(4, 12)}},
         {D(4, 10), D(4, 12), D(4, 20)},
         april},
        {"ctrl-click removes",
         april,
         {{Act::Click, D(4, 10)}, {Act::CtrlClick, D(4, 12)}, {Act::CtrlClick, D(4, 10)}},
         {D(4, 12)},
         april},
        {"drag across weeks", april, {{Act::Drag, D(4, 6), D(4, 15)}}, Days(D(4, 6), D(4, 15)), april},
        {"drag backwards", april, {{Act::Drag, D(4, 15), D(4, 6)}}, Days(D(4, 6), D(4, 15)), april},
        {"ctrl-drag adds a run",
         april,
         {{Act::Click, D(4, 2)}, {Act::CtrlDrag, D(4, 20), D(4, 22)}},
         {D(4, 2), D(4, 20), D(4, 21), D(4, 22)},
         april},
        {"a dimmed day is selected where it is", april, {{Act::Click, D(3, 30)}}, {D(3, 30)}, april},
        {"right", april, {{Act::Click, D(4, 10)}, Key(Qt::Key_Right)}, {D(4, 11)}, april},
        {"down", april, {{Act::Click, D(4, 10)}, Key(Qt::Key_Down)}, {D(4, 17)}, april},
        {"up", april, {{Act::Click, D(4, 10)}, Key(Qt::Key_Up)}, {D(4, 3)}, april},
        {"shift+right twice",
         april,
         {{Act::Click, D(4, 10)},
          Key(Qt::Key_Right, Qt::ShiftModifier),
          Key(Qt::Key_Right, Qt::ShiftModifier)},
         Days(D(4, 10), D(4, 12)),
         april},
        {"shift+down",
         april,
         {{Act::Click, D(4, 10)}, Key(Qt::Key_Down, Qt::ShiftModifier)},
         Days(D(4, 10), D(4, 17)),
         april},
        {"shift+left after shift-click",
         april,
         {{Act::Click, D(4, 10)}, {Act::ShiftClick, D(4, 12)}, Key(Qt::Key_Left, Qt::ShiftModifier)},
         Days(D(4, 10), D(4, 11)),
         april},
        {"home", april, {{Act::Click, D(4, 10)}, Key(Qt::Key_Home)}, {D(4, 1)}, april},
        {"end", april, {{Act::Click, D(4, 10)}, Key(Qt::Key_End)}, {D(4, 30)}, april},
        {"shift+end",
         april,
         {{Act::Click, D(4, 28)}, Key(Qt::Key_End, Qt::ShiftModifier)},
         Days(D(4, 28), D(4, 30)),
         april},
        {"page down", april, {{Act::Click, D(4, 10)}, Key(Qt::Key_PageDown)}, {D(5, 10)}, D(5, 1)},
        {"page up", april, {{Act::Click, D(4, 10)}, Key(Qt::Key_PageUp)}, {D(3, 10)}, D(3, 1)},
        {"page down keeps inside the month",
         april,
         {{Act::Click, D(3, 31)}, Key(Qt::Key_PageDown)},
         {D(4, 30)},
         april},
        {"left off the month", april, {{Act::Click, D(4, 1)}, Key(Qt::Key_Left)}, {D(3, 31)}, D(3, 1)},
        {"shift+down off the month",
         april,
         {{Act::Click, D(4, 30)}, Key(Qt::Key_Down, Qt::ShiftModifier)},
         Days(D(4, 30), D(5, 7)),
         D(5, 1)},
        {"ctrl moves without selecting, ctrl+space adds",
         april,
         {{Act::Click, D(4, 10)},
          Key(Qt::Key_Right, Qt::ControlModifier),
          Key(Qt::Key_Right, Qt::ControlModifier),
          Key(Qt::Key_Space, Qt::ControlModifier)},
         {D(4, 10), D(4, 12)},
         april},
        {"shift-click in the next month",
         april,
         {{Act::Click, D(4, 28)}, {Act::NextMonth, QDate()}, {Act::ShiftClick, D(5, 2)}},
         Days(D(4, 28), D(5, 2)),
         D(5, 1)},
        {"nothing before the range",
         D(1, 1, 1970),
         {{Act::Click, D(1, 1, 1970)}, Key(Qt::Key_Left), Key(Qt::Key_Up)},
         {D(1, 1, 1970)},
         D(1, 1, 1970)},
    };
    // Each case reuses the fixture's calendar, so the starting state is set again at the top of
    // every iteration.
    for (const SelectionCase& row : cases)
    {
        // SetDate runs before ClearSelection, so the cleared state is the one in force when the
        // steps start.
        m_Calendar.SetDate(row.start);
        m_Calendar.ClearSelection();
        // The spy is made after the reset, so signals from setup do not count towards the check
        // that the case changed the selection.
        QSignalSpy changed(&m_Calendar, &CToviCalendarCtrl::selectionChanged);
        for (const Step& step : row.steps)
        {
            // Turns each step into the matching mouse or keyboard input on the control.
            switch (step.act)
            {
            case Act::Click:
                Click(step.from);
                break;
            case Act::ShiftClick:
                Click(step.from, Qt::ShiftModifier);
                break;
            case Act::CtrlClick:
                Click(step.from, Qt::ControlModifier);
                break;
            case Act::Drag:
                Drag(step.from, step.to);
                break;
            case Act::CtrlDrag:
                Drag(step.from, step.to, Qt::ControlModifier);
                break;
            case Act::Key:
                // Key events go to the control itself, not to its viewport, unlike the mouse
                // events.
                QTest::keyClick(&m_Calendar, Qt::Key(step.key), step.modifiers);
                break;
            case Act::NextMonth:
                // The button's rectangle is in the calendar's coordinates and is mapped onto the
                // viewport, which receives the click.
                QTest::mouseClick(
                    m_Calendar.viewport(), Qt::LeftButton, {},
                    m_Calendar.viewport()->mapFrom(&m_Calendar, m_Calendar.GetNextButtonRect().center()));
                break;
            }
        }
        // Comparing the text forms prints both lists of dates when a case fails.
        EXPECT_EQ(Texts(m_Calendar.GetSelectedItems()), Texts(row.selected)) << row.name;
        EXPECT_EQ(m_Calendar.GetMonth(), row.month) << row.name;
        // Every case changes the selection at least once, so selectionChanged must have been
        // emitted.
        EXPECT_GT(changed.count(), 0) << row.name;
    }
}

// Checks that setting a selection filters its input, that GoTo moves the month and the selection
// together, and that copied days survive both.
TEST_F(CalendarCtrl, SetSelectionGoToAndCopy)
{
    // Counts selectionChanged from here on, so the first SetSelection is expected to emit it
    // exactly once.
    QSignalSpy changed(&m_Calendar, &CToviCalendarCtrl::selectionChanged);
    // The duplicate, the invalid date and the 1960 date before the range are all dropped, and what
    // remains comes back sorted, so two days are left.
    m_Calendar.SetSelection({D(4, 9), D(4, 3), D(4, 3), QDate(), D(1, 1, 1960)});
    EXPECT_EQ(Texts(m_Calendar.GetSelectedItems()), Texts({D(4, 3), D(4, 9)}));
    EXPECT_EQ(changed.count(), 1);
    // Setting the same days again does not emit selectionChanged.
    m_Calendar.SetSelection({D(4, 3), D(4, 9)}); // the same days: no signal
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(m_Calendar.GetMonth(), D(4, 1));

    // Records the current selection as the copied days. The GoTo that follows must leave this
    // record alone.
    m_Calendar.SetCopiedItems();
    // GoTo shows the month of the given day and makes that day the whole selection.
    m_Calendar.GoTo(D(8, 17, 2027));
    EXPECT_EQ(m_Calendar.GetMonth(), D(8, 1, 2027));
    EXPECT_EQ(Texts(m_Calendar.GetSelectedItems()), Texts({D(8, 17, 2027)}));
    EXPECT_EQ(Texts(m_Calendar.GetCopiedItems()), Texts({D(4, 3), D(4, 9)}));
    // Keys carry on from the day gone to.
    QTest::keyClick(&m_Calendar, Qt::Key_Right);
    EXPECT_EQ(Texts(m_Calendar.GetSelectedItems()), Texts({D(8, 18, 2027)}));

    // Reset selects today alone.
    m_Calendar.Reset();
    EXPECT_EQ(Texts(m_Calendar.GetSelectedItems()), Texts({QDate::currentDate()}));

    // Dates outside the range are clamped to it.
    m_Calendar.GoTo(D(3, 1, 2041));
    // A date after the range is clamped, so MaximumDate becomes the selection.
    EXPECT_EQ(Texts(m_Calendar.GetSelectedItems()), Texts({CToviCalendarCtrl::MaximumDate()}));
    // A date before the range clamps the month shown to January 1970.
    m_Calendar.SetDate(D(3, 1, 1960));
    EXPECT_EQ(m_Calendar.GetMonth(), D(1, 1, 1970));
}

// Sends one wheel event to the centre of the viewport. A negative vertical angle means the wheel
// turns down, and 120 units are one notch.
void Wheel(CToviCalendarCtrl& calendar, int angle)
{
    const QPoint at = calendar.viewport()->rect().center();
    // Only the angle delta is set; the pixel delta stays empty.
    QWheelEvent wheel(at, calendar.viewport()->mapToGlobal(at), QPoint(), QPoint(0, angle), Qt::NoButton, {},
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(calendar.viewport(), &wheel);
}

// What the fill callback records: how often it ran, the first date it was given each time, how
// many cells it got, and whether each call's dates ran day by day.
struct Fill
{
    int calls = 0;
    QList<QDate> firsts;
    int cellCount = 0;
    bool datesInOrder = true;
};

// The callback is given to the constructor, and by the time the calendar has been resized it has
// run exactly once, for all 42 cells.
TEST_F(CalendarCtrl, AsksForTheCellsOncePerRange)
{
    Fill fill;
    CToviCalendarCtrl calendar(nullptr,
                               [&fill](CToviCalendarCtrl&, QList<toviCalendarCellTag>& cells)
                               {
                                   // Counting calls is how the test shows that a change within the
                                   // same range triggers no new fill.
                                   ++fill.calls;
                                   fill.cellCount = int(cells.size());
                                   fill.firsts.append(cells.first().date);
                                   for (int i = 1; i < cells.size(); ++i)
                                       fill.datesInOrder &= cells[i].date == cells[i - 1].date.addDays(1);
                                   for (toviCalendarCellTag& cell : cells)
                                   {
                                       cell.reminder = cell.date.day() == 15;
                                       cell.statistics = cell.date.day() == 16;
                                       if (cell.date.day() == 17)
                                           for (int line = 0; line < 13; ++line)
                                               cell.lines.append({QString::number(line), Qt::red});
                                       // The callback wipes every date, yet the control still
                                       // reports 17 April afterwards. The dates it keeps are its
                                       // own, whatever the callback leaves in them.
                                       cell.date = QDate(); // dates are the control's
                                   }
                               });
    calendar.resize(700, 560);
    // Construction and the first resize together produce a single fill.
    EXPECT_EQ(fill.calls, 1);
    EXPECT_EQ(fill.cellCount, CToviCalendarCtrl::kCellCount);
    calendar.SetFirstDayOfWeek(Qt::Sunday); // already Sunday: nothing changes
    // The spy is made after the setup calls, so the counts in the table start from zero.
    QSignalSpy ranges(&calendar, &CToviCalendarCtrl::rangeChanged);

    // One call on the control, with the number of fills and range changes it should cause and the
    // month it should leave on screen.
    struct Action
    {
        const char* name;
        std::function<void()> run;
        int fills;
        int rangeChanges;
        QDate month; // shown afterwards
    };
    // The button points are worked out once and then reused across the months visited.
    const QPoint nextButton = calendar.viewport()->mapFrom(&calendar, calendar.GetNextButtonRect().center());
    const QPoint prevButton = calendar.viewport()->mapFrom(&calendar, calendar.GetPrevButtonRect().center());
    // The months follow from one row to the next. Page Down leaves May 2026, twelve scroll bar
    // steps move that on to May 2027, a notch down gives June, and two half notches up give May
    // again. Steps that stay inside the shown range, such as GoTo a day in April or End, cause no
    // fill and no range change.
    const Action actions[] = {
        {"another month", [&] { calendar.SetDate(D(4, 20)); }, 1, 1, D(4, 1)},
        {"the same month", [&] { calendar.SetDate(D(4, 2)); }, 0, 0, D(4, 1)},
        {"go to a day of the month", [&] { calendar.GoTo(D(4, 9)); }, 0, 0, D(4, 1)},
        {"select", [&] { calendar.SetSelection(Days(D(4, 3), D(4, 4))); }, 0, 0, D(4, 1)},
        {"first weekday", [&] { calendar.SetFirstDayOfWeek(Qt::Monday); }, 1, 1, D(4, 1)},
        {"same first weekday", [&] { calendar.SetFirstDayOfWeek(Qt::Monday); }, 0, 0, D(4, 1)},
        {"update cells", [&] { calendar.UpdateCells(); }, 1, 0, D(4, 1)},
        {"next button", [&] { QTest::mouseClick(calendar.viewport(), Qt::LeftButton, {}, nextButton); }, 1, 1,
         D(5, 1)},
        {"previous button", [&] { QTest::mouseClick(calendar.viewport(), Qt::LeftButton, {}, prevButton); },
         1, 1, D(4, 1)},
        {"page down", [&] { QTest::keyClick(&calendar, Qt::Key_PageDown); }, 1, 1, D(5, 1)},
        {"scroll bar",
         [&] { calendar.verticalScrollBar()->setValue(calendar.verticalScrollBar()->value() + 12); }, 1, 1,
         D(5, 1, 2027)},
        // A notch is a month; half notches of a smooth wheel add up to one.
        {"wheel down a notch", [&] { Wheel(calendar, -120); }, 1, 1, D(6, 1, 2027)},
        {"wheel up half a notch", [&] { Wheel(calendar, 60); }, 0, 0, D(6, 1, 2027)},
        {"wheel up another half", [&] { Wheel(calendar, 60); }, 1, 1, D(5, 1, 2027)},
        {"go to another month", [&] { calendar.GoTo(D(4, 9)); }, 1, 1, D(4, 1)},
        {"keys inside the month", [&] { QTest::keyClick(&calendar, Qt::Key_End); }, 0, 0, D(4, 1)},
    };
    // Each action is judged by the counts it adds to the fills and range changes so far, not by
    // their totals.
    for (const Action& action : actions)
    {
        const int fillsBefore = fill.calls;
        const qsizetype rangesBefore = ranges.count();
        action.run();
        EXPECT_EQ(fill.calls - fillsBefore, action.fills) << action.name;
        EXPECT_EQ(ranges.count() - rangesBefore, action.rangeChanges) << action.name;
        EXPECT_EQ(calendar.GetMonth(), action.month) << action.name;
        // The most recent fill was for the range now on screen.
        EXPECT_EQ(fill.firsts.last(), calendar.GetFirstVisibleDate()) << action.name;
        // rangeChanged is only checked when it was emitted. Its two arguments must be the first
        // and last visible dates.
        if (ranges.count() > rangesBefore)
        {
            EXPECT_EQ(ranges.last().at(0).toDate(), calendar.GetFirstVisibleDate()) << action.name;
            EXPECT_EQ(ranges.last().at(1).toDate(), calendar.GetLastVisibleDate()) << action.name;
        }
    }
    // Across every fill, the dates came in day order.
    EXPECT_TRUE(fill.datesInOrder);
    EXPECT_EQ(calendar.GetMonth(), D(4, 1));

    // What the callback filled is kept, lines cut at the most a cell holds.
    EXPECT_TRUE(calendar.GetCellData(D(4, 15)).reminder);
    EXPECT_FALSE(calendar.GetCellData(D(4, 15)).statistics);
    EXPECT_TRUE(calendar.GetCellData(D(4, 16)).statistics);
    // The callback gave 13 lines, labelled "0" to "12". The control kept them from the front, so
    // the last kept line is "10" and kMaxLines lines remain.
    const toviCalendarCellTag lines = calendar.GetCellData(D(4, 17));
    EXPECT_EQ(lines.date, D(4, 17));
    ASSERT_EQ(lines.lines.size(), CToviCalendarCtrl::kMaxLines);
    EXPECT_EQ(lines.lines.last().text, QStringLiteral("10"));
    // August is not on screen, so its cell data holds no lines.
    EXPECT_TRUE(calendar.GetCellData(D(8, 17)).lines.isEmpty()); // not visible
}

// Encodes the rows as the list control's drag data, one qint32 per row in QDataStream's default
// big-endian order. The caller owns the returned object.
QMimeData* RowsMime(const QList<int>& rows)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    for (int row : rows)
        stream << qint32(row);
    auto* mime = new QMimeData;
    mime->setData(CToviListCtrl::DragMimeType(), bytes);
    return mime;
}

// One drop onto the calendar: the selection beforehand, where the drop lands, and what the
// calendar does in response.
struct DropCase
{
    const char* name;
    QList<QDate> selectedBefore;
    QDate target; // invalid: the month band
    // False makes the data a text-only drag rather than list rows.
    bool listRows;
    QList<int> rows;
    // Whether the drop is accepted and favoritesDropped is emitted once.
    bool dropped;
    QList<QDate> selectedAfter;
};

// Dropping onto a day outside the selection makes that day the whole selection. Dropping inside
// keeps the selection, and a dimmed day can be the target too.
TEST_F(CalendarCtrl, DroppedFavoritesGoToTheDayAndTheSelection)
{
    const DropCase cases[] = {
        {"a day outside the selection", {D(4, 10)}, D(4, 20), true, {0, 2}, true, {D(4, 20)}},
        {"a day inside the selection",
         Days(D(4, 10), D(4, 14)),
         D(4, 12),
         true,
         {1},
         true,
         Days(D(4, 10), D(4, 14))},
        {"a dimmed day", {}, D(5, 2), true, {3}, true, {D(5, 2)}},
        {"not list rows", {D(4, 10)}, D(4, 20), false, {}, false, {D(4, 10)}},
        {"no rows", {D(4, 10)}, D(4, 20), true, {}, false, {D(4, 10)}},
        {"the month band", {D(4, 10)}, QDate(), true, {0}, false, {D(4, 10)}},
    };
    for (const DropCase& row : cases)
    {
        // An empty list here leaves no day selected before the drop.
        m_Calendar.SetSelection(row.selectedBefore);
        QSignalSpy dropped(&m_Calendar, &CToviCalendarCtrl::favoritesDropped);
        // The mime data is owned here, because the events only borrow it.
        std::unique_ptr<QMimeData> mime(row.listRows ? RowsMime(row.rows) : new QMimeData);
        if (!row.listRows)
            mime->setText(QStringLiteral("Leg day"));
        // With no target, the point lies 200 pixels to the right of the next button, which is on
        // the month band rather than on a day.
        const QPoint at = row.target.isValid()
                              ? CellCenter(row.target)
                              : m_Calendar.viewport()->mapFrom(
                                    &m_Calendar, m_Calendar.GetNextButtonRect().center() + QPoint(200, 0));

        QDragEnterEvent enter(at, Qt::CopyAction, mime.get(), Qt::LeftButton, {});
        QCoreApplication::sendEvent(m_Calendar.viewport(), &enter);
        // Entering accepts any list rows, even over the band. Moving accepts them only over a day.
        EXPECT_EQ(enter.isAccepted(), row.listRows) << row.name;
        QDragMoveEvent move(at, Qt::CopyAction, mime.get(), Qt::LeftButton, {});
        QCoreApplication::sendEvent(m_Calendar.viewport(), &move);
        EXPECT_EQ(move.isAccepted(), row.listRows && row.target.isValid()) << row.name;
        // A drop succeeds only with list rows, at least one row, and a day under the point.
        QDropEvent drop(at, Qt::CopyAction, mime.get(), Qt::LeftButton, {});
        QCoreApplication::sendEvent(m_Calendar.viewport(), &drop);

        EXPECT_EQ(drop.isAccepted(), row.dropped) << row.name;
        ASSERT_EQ(dropped.count(), row.dropped ? 1 : 0) << row.name;
        if (row.dropped)
        {
            // The signal carries the target day and the rows in the order they were encoded.
            EXPECT_EQ(dropped.first().at(0).toDate(), row.target) << row.name;
            EXPECT_EQ(dropped.first().at(1).value<QList<int>>(), row.rows) << row.name;
        }
        EXPECT_EQ(Texts(m_Calendar.GetSelectedItems()), Texts(row.selectedAfter)) << row.name;
    }
}

TEST_F(CalendarCtrl, ContextMenuIsForTheDaysUnderThePoint)
{
    // The signal's first argument is the global position at which to open the menu.
    QSignalSpy menus(&m_Calendar, &CToviCalendarCtrl::contextMenuRequested);
    m_Calendar.SetSelection(Days(D(4, 10), D(4, 14)));

    // Inside the selection: it stays.
    const QPoint inside = CellCenter(D(4, 12));
    // Asking for a menu over a day inside the selection keeps all five days selected.
    QContextMenuEvent onSelection(QContextMenuEvent::Mouse, inside,
                                  m_Calendar.viewport()->mapToGlobal(inside));
    QCoreApplication::sendEvent(m_Calendar.viewport(), &onSelection);
    ASSERT_EQ(menus.count(), 1);
    // The position is the event's point mapped to global coordinates.
    EXPECT_EQ(menus.last().at(0).toPoint(), m_Calendar.viewport()->mapToGlobal(inside));
    EXPECT_EQ(m_Calendar.GetSelectedItems().size(), 5);

    // Outside it: the day alone.
    Click(D(4, 22), {}, Qt::RightButton);
    // The right click has already moved the selection onto 22 April, so this menu request is for
    // that day alone.
    const QPoint outside = CellCenter(D(4, 22));
    QContextMenuEvent onOther(QContextMenuEvent::Mouse, outside, m_Calendar.viewport()->mapToGlobal(outside));
    QCoreApplication::sendEvent(m_Calendar.viewport(), &onOther);
    EXPECT_EQ(menus.count(), 2);
    EXPECT_EQ(Texts(m_Calendar.GetSelectedItems()), Texts({D(4, 22)}));

    // Over the month band: no menu.
    const QPoint band = m_Calendar.viewport()->mapFrom(&m_Calendar, m_Calendar.GetNextButtonRect().center());
    // Over the month band no day is under the point, so no menu is requested.
    QContextMenuEvent onBand(QContextMenuEvent::Mouse, band, m_Calendar.viewport()->mapToGlobal(band));
    QCoreApplication::sendEvent(m_Calendar.viewport(), &onBand);
    EXPECT_EQ(menus.count(), 2);

    // From the keyboard: at the day the keys are on.
    QTest::keyClick(&m_Calendar, Qt::Key_Right, Qt::ControlModifier);
    // A keyboard request carries no useful point. Control+Right moved the keys from the 22nd to
    // the 23rd without selecting, so the menu opens at the centre of 23 April, which then becomes
    // the selection.
    QContextMenuEvent fromKeys(QContextMenuEvent::Keyboard, QPoint(0, 0),
                               m_Calendar.mapToGlobal(QPoint(0, 0)));
    QCoreApplication::sendEvent(&m_Calendar, &fromKeys);
    ASSERT_EQ(menus.count(), 3);
    EXPECT_EQ(menus.last().at(0).toPoint(),
              m_Calendar.mapToGlobal(m_Calendar.GetCellRect(D(4, 23)).center()));
    EXPECT_EQ(Texts(m_Calendar.GetSelectedItems()), Texts({D(4, 23)}));
}
} // namespace

// The day timer is set to the next local midnight, in local time: 23 and 25
// hour days around the summer time changes included.
TEST(DayTimer, MidnightIsTheNextLocalMidnight)
{
    // Berlin's 2026 changes fall on 29 March, one hour forward, and 25 October, one hour back.
    const TimeZoneScope berlin("Europe/Berlin");
    // The time from the given moment to the next local midnight, in milliseconds. From 00:00 on 29
    // March that is 23 hours, and from 01:00 it is 22. From 00:00 on 25 October it is 25 hours,
    // and from 23:59:59.999 it is 1 ms.
    const struct
    {
        QDateTime now;
        qint64 ms;
    } cases[] = {
        {QDateTime(D(4, 14), QTime(23, 59, 30)), 30000},
        {QDateTime(D(4, 14), QTime(0, 0)), 24 * 3600000LL},
        {QDateTime(D(4, 14), QTime(23, 59, 59, 999)), 1},
        {QDateTime(D(3, 29), QTime(0, 0)), 23 * 3600000LL},  // clocks go forward at 2:00
        {QDateTime(D(3, 29), QTime(1, 0)), 22 * 3600000LL},  // before the change
        {QDateTime(D(10, 25), QTime(0, 0)), 25 * 3600000LL}, // clocks go back at 3:00
        {QDateTime(D(12, 31), QTime(18, 0)), 6 * 3600000LL},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CToviDayTimer::MsToNextMidnight(c.now), c.ms) << c.now.toString(Qt::ISODate).toStdString();
}

// Today's mark moves when the date changes, by a single-shot timer set to
// midnight; a timer that fires early moves nothing and is set again.
TEST_F(CalendarCtrl, TodayMarkMovesAtMidnight)
{
    // Finds the day timer inside the calendar and the QTimer inside that, so the test can fire the
    // timer directly.
    auto* day = m_Calendar.findChild<CToviDayTimer*>();
    ASSERT_NE(day, nullptr);
    auto* timer = day->findChild<QTimer*>();
    ASSERT_NE(timer, nullptr);
    QDateTime now(D(4, 14), QTime(23, 59, 30));
    // Replaces the timer's clock with the local now, so each assignment to now is the time the
    // timer sees.
    day->SetClock([&now] { return now; });
    EXPECT_EQ(m_Calendar.GetToday(), D(4, 14));
    EXPECT_TRUE(timer->isActive());
    EXPECT_TRUE(timer->isSingleShot());
    // The timer is armed 1 ms past midnight: 30000 ms to midnight plus one gives 30001.
    EXPECT_EQ(day->ArmedMs(), 30001);
    // The picture before the date changes, for comparison once it has.
    const QImage before = m_Calendar.viewport()->grab().toImage();

    // Fired a little early: the same day, set again for the rest.
    now = QDateTime(D(4, 14), QTime(23, 59, 59, 990));
    QSignalSpy changed(day, &CToviDayTimer::dateChanged);
    // Fires timeout by name instead of waiting for it. At 23:59:59.990 the date is unchanged, so
    // nothing moves and the timer is armed for 10 + 1 ms.
    QMetaObject::invokeMethod(timer, "timeout");
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(m_Calendar.GetToday(), D(4, 14));
    EXPECT_EQ(day->ArmedMs(), 11);
    EXPECT_TRUE(timer->isActive());

    now = QDateTime(D(4, 15), QTime(0, 0, 0, 1));
    QMetaObject::invokeMethod(timer, "timeout");
    // Just after midnight the date has changed, so dateChanged is emitted once with the new day
    // and today moves to 15 April.
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).toDate(), D(4, 15));
    EXPECT_EQ(m_Calendar.GetToday(), D(4, 15));
    EXPECT_EQ(day->ArmedMs(), 24 * 3600000); // a day less 1 ms to midnight, 1 ms past it
    EXPECT_TRUE(timer->isActive());
    // The mark is drawn on the new day, not on the old one.
    EXPECT_NE(m_Calendar.viewport()->grab().toImage(), before);
    // SetUp cleared the selection, and a new day does not select today.
    EXPECT_EQ(m_Calendar.GetSelectedItems(), QList<QDate>()) << "the selection stays as it was";
}

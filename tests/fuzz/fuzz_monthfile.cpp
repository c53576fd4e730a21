// Any bytes as a calendar month file (March 2024 of a profile): read as the
// month page, the day view and the grid read it; then the first entry marked
// done, given a time, and its day a reminder, as the calendar's commands do,
// each change checked by reading the month again.
#include "CToviCalendarData.h"
#include "toviFuzzXml.h"

#include <QDate>
#include <QTime>

#include <cstdint>
#include <cstdlib>

TOVI_FUZZ_INITIALIZE()

namespace
{
// The one month this target places and reads; every day read back must fall in its year and month.
const QDate kMonth(2024, 3, 1);

// Without details the entries carry only their ids and types.
void checkDays(const std::vector<toviCalendarDayTag>& days, bool details)
{
    // Each day must lie in kMonth and carry a reminder level from 0 to 2, and each entry an id
    // that IsItemId accepts; a valid time is demanded only when details were read.
    for (const toviCalendarDayTag& day : days)
    {
        if (day.date.year() != kMonth.year() || day.date.month() != kMonth.month() || day.reminder < 0 ||
            day.reminder > 2)
            std::abort();
        toviFuzzCheckText(day.reminderText);
        for (const toviCalendarItemTag& item : day.items)
        {
            if (!CToviCalendarData::IsItemId(item.id) || (details && !item.time.isValid()))
                std::abort();
            toviFuzzCheckTexts({item.id, item.parentId, item.name, item.type});
        }
    }
}

// Returns a pointer into days, so it stays usable only while that vector lives; null when the day
// or the id is absent, and the first match wins when ids repeat.
const toviCalendarItemTag* findItem(const std::vector<toviCalendarDayTag>& days, const QDate& day,
                                    const QString& id)
{
    for (const toviCalendarDayTag& tag : days)
        if (tag.date == day)
            for (const toviCalendarItemTag& item : tag.items)
                if (item.id == id)
                    return &item;
    return nullptr;
}

// Sums entries over every day, so an edit that adds or drops an entry on any day changes the
// total.
size_t countItems(const std::vector<toviCalendarDayTag>& days)
{
    size_t count = 0;
    for (const toviCalendarDayTag& day : days)
        count += day.items.size();
    return count;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CToviCalendarData calendar(toviFuzzLogin());
    // The input goes where MonthPath puts kMonth's file, so every read below reads these bytes.
    toviFuzzPlace(calendar.MonthPath(kMonth, false), data, size);

    // The detailed read is the reference that the day reads and both edits are checked against.
    const std::vector<toviCalendarDayTag> days = calendar.ReadMonth(kMonth, true);
    checkDays(days, true);
    toviFuzzCheckTexts(calendar.GetWarnings());
    checkDays(calendar.ReadMonth(kMonth, false), false);
    for (const toviCalendarDayTag& day : days)
    {
        // A day read alone must agree with the month read on date, entry count and reminder text.
        const toviCalendarDayTag one = calendar.ReadDay(day.date);
        if (one.date != day.date || one.items.size() != day.items.size() ||
            one.reminderText != day.reminderText)
            std::abort();
    }
    // The grid starts on Sunday 25 February and must hold 42 cells (6 weeks of 7 days) whatever
    // the file holds.
    const std::vector<toviCalendarDayCountTag> grid = calendar.ReadGrid(QDate(2024, 2, 25));
    if (grid.size() != 42)
        std::abort();

    if (days.empty())
        return 0;
    const toviCalendarDayTag& first = days.front();
    const size_t entries = countItems(days);
    if (!first.items.empty())
    {
        const toviCalendarItemTag& item = first.items.front();
        const QTime time(7, 45);
        // SetTime runs only when ToggleDone succeeded, and the checks only when both did; a
        // refused edit is allowed.
        if (calendar.ToggleDone(first.date, item.id) && calendar.SetTime(first.date, item.id, time))
        {
            const std::vector<toviCalendarDayTag> after = calendar.ReadMonth(kMonth, true);
            const toviCalendarItemTag* changed = findItem(after, first.date, item.id);
            // The entry must come back with its done flag flipped, the new time and the same name,
            // and the month with no entry added or lost.
            if (!changed || changed->done == item.done || changed->time != time ||
                changed->name != item.name || countItems(after) != entries)
                std::abort();
        }
    }
    // The ampersand and angle brackets must be escaped on writing and restored on reading.
    const QString text = QStringLiteral("Weigh in & <measure>");
    if (calendar.SetReminder(first.date, 1, text))
    {
        const toviCalendarDayTag day = calendar.ReadDay(first.date);
        // Setting a reminder must leave the day's entries and the month's entry count as they
        // were.
        if (day.reminder != 1 || day.reminderText != text || day.items.size() != first.items.size() ||
            countItems(calendar.ReadMonth(kMonth, false)) != entries)
            std::abort();
    }
    return 0;
}

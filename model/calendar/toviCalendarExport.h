#pragma once

#include "CToviPathBuilder.h"
#include "toviModelGlobal.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QTime>

// Export Calendar: the scheduled workouts and meals and the reminders of some
// days as an iCalendar file (".ics", RFC 5545) that phone and desktop
// calendars import. The calendar view fills these plain lists from its month
// files; nothing here reads a profile.

// One scheduled workout or meal: an `item` of a month file.
struct toviCalendarEventTag
{
    QDate date;
    QTime time;                              // 00:00:00 or invalid: no time set, an all-day event
    toviModuleType type = toviModuleWorkout; // workout, or diet for a meal
    QString itemId;                          // the item's "%08x" id in its month file
    QString name;                            // the workout or meal
    QString parentName;                      // the workout file or diet file it was taken from
    bool done = false;
};

// The reminder of a day (reminder state 1, or 2 when done).
struct toviCalendarReminderTag
{
    QDate date;
    QString text; // empty: "Reminder"
    bool done = false;
};

// The iCalendar text (UTF-8, CRLF lines folded at 75 octets): one VEVENT per
// event, timed at its floating local time or all-day on its date, with the
// SUMMARY "Workout: <name>" or "Meal: <name>", the file it came from in the
// DESCRIPTION, the CATEGORIES "Workout" or "Meal" plus "Done" for done ones,
// and the UID "_EVE_<ddMMyyyy>_<item id>@toviplan" of its snapshot, so a
// second import updates the first; one VTODO per reminder, due on its day,
// COMPLETED or NEEDS-ACTION. Empty lists give a valid empty calendar.
// Empty with `why` when an entry has no valid date.
TOVIMODEL_EXPORT QByteArray toviCalendarToICalendar(const QList<toviCalendarEventTag>& events,
                                                    const QList<toviCalendarReminderTag>& reminders,
                                                    QString& why);

// Writes that text to `path` through a temporary file renamed into place;
// false with `why` (the file and the reason) when the entries are bad or the
// file cannot be written, the file at `path` then being as it was.
TOVIMODEL_EXPORT bool toviExportCalendar(const QString& path, const QList<toviCalendarEventTag>& events,
                                         const QList<toviCalendarReminderTag>& reminders, QString& why);

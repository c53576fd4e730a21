/*
 * Turns plain lists of scheduled workouts and meals, and the reminders of days, into iCalendar
 * text with libical, and writes that text to a file. toviCalendarToICalendar checks every entry
 * first. It then builds one VCALENDAR, held by a unique_ptr, with a VEVENT per event and a VTODO
 * per reminder, all sharing one UTC DTSTAMP taken at the call, and serialises it.
 * toviExportCalendar calls it and writes the result through QSaveFile, so the file at the path is
 * replaced only when the whole text has been written and committed.
 */
#include "toviCalendarExport.h"
#include "toviPrivateFiles.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QRegularExpression>
#include <QSaveFile>
#include <libical/ical.h>

#include <memory>

namespace
{
// Lets std::unique_ptr release a libical component with icalcomponent_free. The calendar is freed
// on every return of toviCalendarToICalendar, and libical frees the components added to it along
// with it.
struct ComponentDeleter
{
    void operator()(icalcomponent* component) const { icalcomponent_free(component); }
};
using Component = std::unique_ptr<icalcomponent, ComponentDeleter>;

// A day as an iCalendar DATE value.
icaltimetype dateValue(const QDate& day)
{
    // icaltime_null_date yields a value marked as a date with no time of day, so only year, month
    // and day are set. 5 March 2024 is written as the DATE 20240305.
    icaltimetype value = icaltime_null_date();
    value.year = day.year();
    value.month = day.month();
    value.day = day.day();
    return value;
}

// A day and time of day as a floating DATE-TIME: the same wall-clock time in
// whatever zone the calendar that imports it is in.
icaltimetype floatingValue(const QDate& day, const QTime& time)
{
    // icaltime_null_time carries no zone, so the value stays floating. 07:30 on 5 March 2024 is
    // written 20240305T073000, with no Z and no TZID.
    icaltimetype value = icaltime_null_time();
    value.year = day.year();
    value.month = day.month();
    value.day = day.day();
    value.hour = time.hour();
    value.minute = time.minute();
    value.second = time.second();
    return value;
}

void addText(icalcomponent* component, icalproperty* property)
{
    icalcomponent_add_property(component, property);
}

// A text value in UTF-8 with its line breaks as iCalendar has them (an
// escaped LF; a CR would be dropped by some readers).
QByteArray utf8(const QString& text)
{
    // The const text is copied before it is changed. CRLF is replaced first and a lone CR second,
    // so "a\r\nb" gives a single LF rather than two. libical escapes that LF when it writes the
    // text.
    return QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n').toUtf8();
}

// "ddMMyyyy": how month files name a day.
QString dateId(const QDate& day)
{
    // Fixed width with leading zeros: 5 March 2024 gives "05032024". It is the day part of every
    // UID.
    return day.toString(QStringLiteral("ddMMyyyy"));
}

icalcomponent* eventComponent(const toviCalendarEventTag& event, const icaltimetype& stamp)
{
    icalcomponent* vevent = icalcomponent_new_vevent();
    // The UID is built from the day and the item id: day 05032024 and item "0000002a" give
    // "_EVE_05032024_0000002a@toviplan". Exporting the same item again repeats this UID.
    const QString uid = QStringLiteral("_EVE_%1_%2@toviplan").arg(dateId(event.date), event.itemId);
    addText(vevent, icalproperty_new_uid(utf8(uid).constData()));
    icalcomponent_add_property(vevent, icalproperty_new_dtstamp(stamp));
    // Midnight and an invalid time both mean that no time is set. Such an event becomes all-day,
    // with a DTEND of the next day because an iCalendar DATE end is exclusive. A timed event gets
    // a DTSTART only.
    if (!event.time.isValid() || event.time == QTime(0, 0))
    {
        icalcomponent_add_property(vevent, icalproperty_new_dtstart(dateValue(event.date)));
        icalcomponent_add_property(vevent, icalproperty_new_dtend(dateValue(event.date.addDays(1))));
    }
    else
    {
        icalcomponent_add_property(vevent, icalproperty_new_dtstart(floatingValue(event.date, event.time)));
    }
    // Every type other than toviModuleWorkout is labelled a meal.
    const bool workout = event.type == toviModuleWorkout;
    const QString kind = workout ? QStringLiteral("Workout") : QStringLiteral("Meal");
    addText(vevent, icalproperty_new_summary(utf8(kind + QStringLiteral(": ") + event.name).constData()));
    QString description =
        (workout ? QStringLiteral("Workout file: ") : QStringLiteral("Diet file: ")) + event.parentName;
    // A done entry is marked twice: as a "Done" line in the DESCRIPTION and as a second CATEGORIES
    // property.
    if (event.done)
        description += QStringLiteral("\nDone");
    addText(vevent, icalproperty_new_description(utf8(description).constData()));
    addText(vevent, icalproperty_new_categories(utf8(kind).constData()));
    if (event.done)
        addText(vevent, icalproperty_new_categories("Done"));
    // TRANSPARENT keeps these events from showing the time as busy in free/busy views.
    icalcomponent_add_property(vevent, icalproperty_new_transp(ICAL_TRANSP_TRANSPARENT));
    return vevent;
}

icalcomponent* reminderComponent(const toviCalendarReminderTag& reminder, const icaltimetype& stamp)
{
    icalcomponent* vtodo = icalcomponent_new_vtodo();
    // The reminder UID holds only the day, because a day has one reminder. Exporting that day
    // again reuses the UID.
    const QString uid = QStringLiteral("_REM_%1@toviplan").arg(dateId(reminder.date));
    addText(vtodo, icalproperty_new_uid(utf8(uid).constData()));
    icalcomponent_add_property(vtodo, icalproperty_new_dtstamp(stamp));
    icalcomponent_add_property(vtodo, icalproperty_new_dtstart(dateValue(reminder.date)));
    icalcomponent_add_property(vtodo, icalproperty_new_due(dateValue(reminder.date)));
    // An empty reminder text still gives a SUMMARY, the word "Reminder".
    const QString text = reminder.text.isEmpty() ? QStringLiteral("Reminder") : reminder.text;
    addText(vtodo, icalproperty_new_summary(utf8(text).constData()));
    // A done reminder is COMPLETED and also gets PERCENT-COMPLETE 100. An open one is NEEDS-ACTION
    // and gets no percentage.
    icalcomponent_add_property(
        vtodo, icalproperty_new_status(reminder.done ? ICAL_STATUS_COMPLETED : ICAL_STATUS_NEEDSACTION));
    if (reminder.done)
        icalcomponent_add_property(vtodo, icalproperty_new_percentcomplete(100));
    return vtodo;
}

// What is wrong with the entries; empty when they can be exported.
QString checkEntries(const QList<toviCalendarEventTag>& events,
                     const QList<toviCalendarReminderTag>& reminders)
{
    // The id must be exactly eight lower-case hexadecimal digits. \A and \z anchor the whole
    // string, so a trailing newline or a ninth digit fails. The first bad entry ends the check,
    // and the message names it.
    static const QRegularExpression itemId(QStringLiteral("\\A[0-9a-f]{8}\\z"));
    for (const toviCalendarEventTag& event : events)
    {
        // QDate also holds years before 1. Those are refused together with invalid dates.
        if (!event.date.isValid() || event.date.year() < 1)
            return QCoreApplication::translate("toviCalendarExport", "The entry \"%1\" has no valid day.")
                .arg(event.name);
        if (!itemId.match(event.itemId).hasMatch())
            return QStringLiteral("The entry \"%1\" has the malformed id \"%2\".")
                .arg(event.name, event.itemId);
    }
    for (const toviCalendarReminderTag& reminder : reminders)
        if (!reminder.date.isValid() || reminder.date.year() < 1)
            return QCoreApplication::translate("toviCalendarExport", "The reminder \"%1\" has no valid day.")
                .arg(reminder.text);
    // An empty result means that every entry passed, which includes two empty lists.
    return QString();
}
} // namespace

QByteArray toviCalendarToICalendar(const QList<toviCalendarEventTag>& events,
                                   const QList<toviCalendarReminderTag>& reminders, QString& why)
{
    // The check runs before any libical object is built, so a bad entry never leaves a half-built
    // calendar.
    why = checkEntries(events, reminders);
    if (!why.isEmpty())
        return QByteArray();

    // One stamp, the current second in UTC, is shared by every component of this export.
    const icaltimetype stamp =
        icaltime_from_timet_with_zone(QDateTime::currentSecsSinceEpoch(), 0, icaltimezone_get_utc_timezone());
    Component calendar(icalcomponent_new_vcalendar());
    // VERSION, PRODID and CALSCALE are set on the calendar itself, before any event or to-do is
    // added.
    icalcomponent_add_property(calendar.get(), icalproperty_new_version("2.0"));
    icalcomponent_add_property(calendar.get(), icalproperty_new_prodid("-//Toviplan//Calendar Export//EN"));
    icalcomponent_add_property(calendar.get(), icalproperty_new_calscale("GREGORIAN"));
    for (const toviCalendarEventTag& event : events)
        icalcomponent_add_component(calendar.get(), eventComponent(event, stamp));
    for (const toviCalendarReminderTag& reminder : reminders)
        icalcomponent_add_component(calendar.get(), reminderComponent(reminder, stamp));

    // The _r variant returns a buffer that the caller owns. It is copied into the QByteArray and
    // then released with icalmemory_free_buffer.
    char* text = icalcomponent_as_ical_string_r(calendar.get());
    if (!text)
    {
        // A failed serialisation reports libical's last error number as text.
        why =
            QCoreApplication::translate("toviCalendarExport", "The calendar could not be written as text: %1")
                .arg(QString::fromUtf8(icalerror_strerror(icalerrno)));
        return QByteArray();
    }
    QByteArray result(text);
    icalmemory_free_buffer(text);
    return result;
}

bool toviExportCalendar(const QString& path, const QList<toviCalendarEventTag>& events,
                        const QList<toviCalendarReminderTag>& reminders, QString& why)
{
    // Empty text means that toviCalendarToICalendar failed and has already set `why`. Even an
    // empty calendar serialises to its BEGIN/END lines, so success never gives empty text.
    const QByteArray text = toviCalendarToICalendar(events, reminders, why);
    if (text.isEmpty())
        return false;
    QSaveFile file(path);
    // A write shorter than the text, or a failed commit, counts as failure just like a failed
    // open. cancelWriting then drops the temporary file, and the file already at `path` is left as
    // it was.
    if (toviOpenExport(file) && file.write(text) == text.size() && file.commit())
        return true;
    why = QCoreApplication::translate("toviCalendarExport", "The calendar could not be saved as \"%1\": %2")
              .arg(path, file.errorString());
    file.cancelWriting();
    return false;
}

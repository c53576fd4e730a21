// Export Calendar: the iCalendar text read back with libical's own parser,
// field by field; text escaping and line folding as RFC 5545 asks; an empty
// calendar; bad entries and failed writes that leave the target as it was.

#include "toviCalendarExport.h"
#include "toviFileSizeLimit.h"
#include "toviQStringPrint.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <libical/ical.h>
#include <map>
#include <memory>

namespace
{
// Lets std::unique_ptr free a libical component with icalcomponent_free, so each parsed calendar
// is released when its Component goes out of scope, even after a failed ASSERT returns early.
struct ComponentDeleter
{
    void operator()(icalcomponent* c) const { icalcomponent_free(c); }
};
using Component = std::unique_ptr<icalcomponent, ComponentDeleter>;

// Wipes and recreates the folder on every call, so each test starts with an empty folder under
// TOVI_TEST_TMP.
QString tmpFolder()
{
    const QString folder = qEnvironmentVariable("TOVI_TEST_TMP") + "/calexport";
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    return folder;
}

QByteArray readAll(const QString& path)
{
    QFile f(path);
    // An unreadable or absent file gives the "<missing>" marker rather than an empty array, so a
    // deleted target never matches expected contents.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Runs the in-memory conversion and expects no message in why; the text is returned even on
// failure so that the test's later checks still run.
QByteArray toText(const QList<toviCalendarEventTag>& events,
                  const QList<toviCalendarReminderTag>& reminders = {})
{
    QString why;
    const QByteArray text = toviCalendarToICalendar(events, reminders, why);
    EXPECT_TRUE(why.isEmpty()) << why;
    return text;
}

// The text parsed by libical; fails the test when libical reports any error
// or RFC 5545 restriction in it.
Component parse(const QByteArray& text)
{
    // icalparser_parse_string gives null when nothing parses; the Component takes ownership of the
    // whole tree.
    Component calendar(icalparser_parse_string(text.constData()));
    EXPECT_TRUE(calendar);
    if (!calendar)
        return calendar;
    EXPECT_EQ(icalcomponent_isa(calendar.get()), ICAL_VCALENDAR_COMPONENT);
    EXPECT_EQ(icalrestriction_check(calendar.get()), 1);
    // The text is printed with the count so that a failure shows the exact lines libical objected
    // to.
    EXPECT_EQ(icalcomponent_count_errors(calendar.get()), 0) << text.toStdString();
    return calendar;
}

QString property(icalcomponent* c, icalproperty_kind kind)
{
    icalproperty* p = icalcomponent_get_first_property(c, kind);
    return p ? QString::fromUtf8(icalproperty_get_value_as_string(p)) : QString("<none>");
}

// Text properties unescaped, as a calendar shows them.
QString summary(icalcomponent* c)
{
    return QString::fromUtf8(icalcomponent_get_summary(c));
}
QString description(icalcomponent* c)
{
    return QString::fromUtf8(icalcomponent_get_description(c));
}

// Each CATEGORIES property adds one string, so an expected list like {"Meal", "Done"} checks both
// how many of these properties there are and their order.
QStringList categories(icalcomponent* c)
{
    QStringList list;
    for (icalproperty* p = icalcomponent_get_first_property(c, ICAL_CATEGORIES_PROPERTY); p;
         p = icalcomponent_get_next_property(c, ICAL_CATEGORIES_PROPERTY))
        list << QString::fromUtf8(icalproperty_get_categories(p));
    return list;
}

// Children of one kind in document order; the pointers belong to the calendar's tree and are valid
// only while its Component lives.
std::vector<icalcomponent*> children(icalcomponent* calendar, icalcomponent_kind kind)
{
    std::vector<icalcomponent*> list;
    for (icalcomponent* c = icalcomponent_get_first_component(calendar, kind); c;
         c = icalcomponent_get_next_component(calendar, kind))
        list.push_back(c);
    return list;
}

toviCalendarEventTag event(const QDate& day, const QTime& time, toviModuleType type, const QString& id,
                           const QString& name, const QString& parent, bool done)
{
    toviCalendarEventTag e;
    e.date = day;
    e.time = time;
    e.type = type;
    e.itemId = id;
    e.name = name;
    e.parentName = parent;
    e.done = done;
    return e;
}

TEST(CalendarExport, EveryEventAndReminderReadsBackWithItsFields)
{
    // Midnight and a null time are both expected as all-day events. The same id on two days must
    // still give distinct UIDs, which differ by the DDMMYYYY date.
    const QList<toviCalendarEventTag> events{
        event(QDate(2026, 1, 5), QTime(7, 30), toviModuleWorkout, "00002af9", "Legs", "Strength plan", false),
        event(QDate(2026, 1, 5), QTime(0, 0), toviModuleDiet, "00002afa", "Breakfast", "Winter diet", true),
        event(QDate(2026, 12, 31), QTime(), toviModuleWorkout, "00002af9", "Run", "Cardio", true),
    };
    // The second reminder has no text and is done, covering the fallback summary and the completed
    // status.
    const QList<toviCalendarReminderTag> reminders{
        {QDate(2026, 1, 5), "Buy shoes", false},
        {QDate(2026, 2, 1), "", true},
    };
    const QByteArray text = toText(events, reminders);
    Component calendar = parse(text);
    ASSERT_TRUE(calendar);
    EXPECT_EQ(property(calendar.get(), ICAL_VERSION_PROPERTY), "2.0");
    EXPECT_TRUE(property(calendar.get(), ICAL_PRODID_PROPERTY).contains("Toviplan"));

    // Rows match the VEVENTs by index, so the export must keep the input order. start is compared
    // against the raw text because the parsed value alone does not show how DTSTART was written.
    const struct
    {
        const char* uid;
        const char* start; // as written
        bool allDay;
        const char* summary;
        const char* description;
        QStringList categories;
    } expected[] = {
        {"_EVE_05012026_00002af9@toviplan",
         "DTSTART:20260105T073000",
         false,
         "Workout: Legs",
         "Workout file: Strength plan",
         {"Workout"}},
        {"_EVE_05012026_00002afa@toviplan",
         "DTSTART;VALUE=DATE:20260105",
         true,
         "Meal: Breakfast",
         "Diet file: Winter diet\nDone",
         {"Meal", "Done"}},
        {"_EVE_31122026_00002af9@toviplan",
         "DTSTART;VALUE=DATE:20261231",
         true,
         "Workout: Run",
         "Workout file: Cardio\nDone",
         {"Workout", "Done"}},
    };
    const auto vevents = children(calendar.get(), ICAL_VEVENT_COMPONENT);
    ASSERT_EQ(vevents.size(), std::size(expected));
    for (size_t i = 0; i < vevents.size(); ++i)
    {
        SCOPED_TRACE(expected[i].uid);
        icalcomponent* e = vevents[i];
        EXPECT_EQ(QString::fromUtf8(icalcomponent_get_uid(e)), expected[i].uid);
        EXPECT_EQ(summary(e), expected[i].summary);
        EXPECT_EQ(description(e), expected[i].description);
        EXPECT_EQ(categories(e), expected[i].categories);
        // The CRLF suffix makes this match a whole line, so "DTSTART:20260105T073000" cannot pass
        // as a prefix of a longer value.
        EXPECT_TRUE(text.contains(QByteArray(expected[i].start) + "\r\n"));
        const icaltimetype start = icalcomponent_get_dtstart(e);
        EXPECT_EQ(bool(start.is_date), expected[i].allDay);
        // Floating time: a timed event must carry neither a TZID nor a trailing Z.
        EXPECT_EQ(start.zone, nullptr) << "floating: no zone, not UTC";
        EXPECT_FALSE(icaltime_is_utc(start));
        const QDate day = events[int(i)].date;
        EXPECT_EQ(QDate(start.year, start.month, start.day), day);
        if (expected[i].allDay)
        {
            // An all-day event must end on the following day, e.g. 2026-12-31 ends 2027-01-01, so
            // that it spans exactly one day.
            const icaltimetype end = icalcomponent_get_dtend(e);
            EXPECT_EQ(QDate(end.year, end.month, end.day), day.addDays(1)) << "one whole day";
        }
        else
        {
            EXPECT_EQ(QTime(start.hour, start.minute, start.second), events[int(i)].time);
        }
        // Every event must carry a DTSTAMP.
        EXPECT_FALSE(icaltime_is_null_time(icalcomponent_get_dtstamp(e)));
    }

    const auto vtodos = children(calendar.get(), ICAL_VTODO_COMPONENT);
    ASSERT_EQ(vtodos.size(), 2u);
    // A reminder's UID holds only its date, with no item id.
    EXPECT_EQ(QString::fromUtf8(icalcomponent_get_uid(vtodos[0])), "_REM_05012026@toviplan");
    EXPECT_EQ(summary(vtodos[0]), "Buy shoes");
    EXPECT_EQ(icalcomponent_get_status(vtodos[0]), ICAL_STATUS_NEEDSACTION);
    const icaltimetype due = icalcomponent_get_due(vtodos[0]);
    EXPECT_TRUE(due.is_date);
    EXPECT_EQ(QDate(due.year, due.month, due.day), QDate(2026, 1, 5));
    EXPECT_EQ(summary(vtodos[1]), "Reminder") << "a reminder without text";
    EXPECT_EQ(icalcomponent_get_status(vtodos[1]), ICAL_STATUS_COMPLETED);
}

TEST(CalendarExport, TextIsEscapedAndLongLinesAreFoldedAt75Octets)
{
    const struct
    {
        const char* what;
        QString name;
        QString parent;
    } cases[] = {
        {"separators", "Squats, lunges; and \\ more", "Plan; A, B"},
        {"line breaks", "two\nlines", "file\r\nname\rend"},
        {"unicode", QString::fromUtf8("Καλημέρα — 走る 🏃 Zoë"), QString::fromUtf8("Ωμέγα")},
        {"long ascii", QString(200, 'x'), QString(90, 'y')},
        {"long multibyte", QString::fromUtf8(" Ωμέγα").repeated(40), QString::fromUtf8("走").repeated(60)},
        {"markup and quotes", "<b>\"it's\"</b> & co", "'quoted'"},
    };
    QList<toviCalendarEventTag> events;
    // "%08x" gives eight hex digits from the list's current size, 00002af9, 00002afa and so on, so
    // each event has its own UID.
    for (const auto& c : cases)
        events << event(QDate(2026, 3, 1), QTime(18, 0), toviModuleDiet,
                        QString::asprintf("%08x", 0x2af9 + int(events.size())), c.name, c.parent, false);
    const QByteArray text = toText(events, {{QDate(2026, 3, 1), "call, then; rest\nok", false}});

    // Every physical line is at most 75 octets and ends in CRLF; continuation
    // lines start with a space; unfolded, the text is valid UTF-8.
    ASSERT_TRUE(text.endsWith("\r\n"));
    // Dropping the final LF keeps split from producing an empty last element; each line then still
    // ends in its CR.
    const QList<QByteArray> lines = text.chopped(1).split('\n');
    QByteArray unfolded;
    for (const QByteArray& line : lines)
    {
        ASSERT_TRUE(line.endsWith('\r')) << "bare LF in: " << line.toStdString();
        // The 75-octet limit leaves out the CRLF, hence size minus one.
        EXPECT_LE(line.size() - 1, 75) << line.toStdString();
        // A continuation line loses its leading space and CR and joins the previous line; any
        // other line starts a new logical line with "\n", so unfolded begins with one.
        if (line.startsWith(' '))
            unfolded += line.mid(1).chopped(1);
        else
            unfolded += "\n" + line.chopped(1);
    }
    // unfolded has one "\n" per logical line, so more physical lines than that means at least one
    // fold took place.
    EXPECT_GT(lines.size(), unfolded.count('\n')) << "some lines were folded";
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString decoded = decoder(unfolded);
    EXPECT_FALSE(decoder.hasError()) << "no character split by a fold";
    // Checked on the unfolded raw text: comma, semicolon and backslash must each be escaped with a
    // backslash, and a line break written as "\n".
    EXPECT_TRUE(decoded.contains("SUMMARY:Meal: Squats\\, lunges\\; and \\\\ more"));
    EXPECT_TRUE(decoded.contains("SUMMARY:Meal: two\\nlines"));

    Component calendar = parse(text);
    ASSERT_TRUE(calendar);
    const auto vevents = children(calendar.get(), ICAL_VEVENT_COMPONENT);
    ASSERT_EQ(vevents.size(), std::size(cases));
    for (size_t i = 0; i < vevents.size(); ++i)
    {
        SCOPED_TRACE(cases[i].what);
        // Diet events get the "Meal: " prefix, so the summary read back must be exactly the typed
        // name after it.
        EXPECT_EQ(summary(vevents[i]), "Meal: " + cases[i].name);
        // Line breaks of any kind become the one iCalendar knows.
        EXPECT_EQ(description(vevents[i]),
                  "Diet file: " + QString(cases[i].parent).replace("\r\n", "\n").replace('\r', '\n'));
    }
    const auto vtodos = children(calendar.get(), ICAL_VTODO_COMPONENT);
    ASSERT_EQ(vtodos.size(), 1u);
    EXPECT_EQ(summary(vtodos[0]), "call, then; rest\nok");
}

TEST(CalendarExport, AnEmptyRangeGivesAValidEmptyCalendar)
{
    const QString path = tmpFolder() + "/empty.ics";
    QString why;
    ASSERT_TRUE(toviExportCalendar(path, {}, {}, why)) << why;
    const QByteArray text = readAll(path);
    EXPECT_TRUE(text.startsWith("BEGIN:VCALENDAR\r\n"));
    EXPECT_TRUE(text.endsWith("END:VCALENDAR\r\n"));
    Component calendar = parse(text);
    ASSERT_TRUE(calendar);
    // No VEVENT or VTODO at all, yet VERSION must still be present.
    EXPECT_EQ(icalcomponent_count_components(calendar.get(), ICAL_ANY_COMPONENT), 0);
    EXPECT_EQ(property(calendar.get(), ICAL_VERSION_PROPERTY), "2.0");
}

TEST(CalendarExport, BadEntriesAreRefusedAndTheTargetKept)
{
    // The target is first filled with a known marker, so any overwrite or truncation by a refused
    // export is seen.
    const QString path = tmpFolder() + "/kept.ics";
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old calendar");
    }
    const struct
    {
        const char* what;
        QList<toviCalendarEventTag> events;
        QList<toviCalendarReminderTag> reminders;
        const char* message;
    } cases[] = {
        {"no day",
         {event(QDate(), QTime(), toviModuleWorkout, "00002af9", "Legs", "P", false)},
         {},
         "valid day"},
        {"short id",
         {event(QDate(2026, 1, 1), QTime(), toviModuleWorkout, "2af9", "Legs", "P", false)},
         {},
         "malformed id"},
        {"id with markup",
         {event(QDate(2026, 1, 1), QTime(), toviModuleWorkout, "0000<af9", "Legs", "P", false)},
         {},
         "malformed id"},
        {"reminder without a day", {}, {{QDate(), "x", false}}, "valid day"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        QString why;
        EXPECT_FALSE(toviExportCalendar(path, c.events, c.reminders, why));
        EXPECT_TRUE(why.contains(c.message)) << why;
        // The same file is checked after every case, so no refusal may touch it.
        EXPECT_EQ(readAll(path), "old calendar");
    }
}

TEST(CalendarExport, AFailedWriteIsReportedAndLeavesTheTargetAsItWas)
{
    const QString folder = tmpFolder();
    const QString path = folder + "/full.ics";
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old calendar");
    }
    QList<toviCalendarEventTag> events;
    // 200 events make the text well over the 4096-byte limit, as the last check confirms.
    for (int i = 0; i < 200; ++i)
        events << event(QDate(2026, 1, 1).addDays(i), QTime(6, 0), toviModuleWorkout,
                        QString::asprintf("%08x", 0x2af9 + i), "Workout " + QString::number(i), "Plan",
                        false);

    // A file size limit makes the write fail part-way, for root too.
    QString why;
    // Only the export runs under the limit; the lambda captures why so that the message can be
    // read afterwards.
    const bool written =
        toviTestWithFileSizeLimit(4096, [&] { return toviExportCalendar(path, events, {}, why); });

    EXPECT_FALSE(written);
    EXPECT_TRUE(why.contains(path)) << why;
    EXPECT_EQ(readAll(path), "old calendar");
    // Hidden is included so that a dot-named temporary file would also be found.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"full.ics"})
        << "no temporary file left behind";

    // A folder that does not exist.
    const QString nowhere = folder + "/missing/out.ics";
    // why still holds the previous message; the check requires that it now names the new path.
    EXPECT_FALSE(toviExportCalendar(nowhere, events, {}, why));
    EXPECT_TRUE(why.contains(nowhere)) << why;
    EXPECT_FALSE(QFile::exists(nowhere));

    // With room again the same export succeeds.
    EXPECT_TRUE(toviExportCalendar(path, events, {}, why)) << why;
    // The size above 4096 shows the earlier failure came from the limit, not from the events.
    EXPECT_GT(readAll(path).size(), 4096);
}
} // namespace

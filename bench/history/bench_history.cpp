// A workout history imported at the size of a few years' logging, against a
// reference measured in the same run:
//
// A Hevy export of 335 workouts over 14 months, 7,211 sets of 83 exercises
// (70 strength exercises with warm-ups, 13 cardio ones), none of them in the
// shipped library; some days hold two workouts.
//
// (a) The preview: CToviWorkoutHistory::ReadData of the file into a fresh
//     profile with the shipped library, and what the import dialog reads of
//     it. Goal: at most 0.3 s, an absolute time.
// (b) The import (CToviWorkoutHistory::Import of that plan) into a fresh
//     profile: the calendar entries in the month files, their saved copies
//     and the day's statistics in the profile database, the new exercises in
//     the library. Reference: the same writes done directly, with libxml2
//     and SQLite: the library parsed, the 83 exercises appended and saved
//     once, each month file built and saved once, and the rows of each day
//     in one transaction of prepared statements. Goal: at most 2x.
//     Each repetition starts from a new profile, made outside the timing.
//     Before the timings both sides write into a profile of their own and
//     the rows, entries and exercises they stored are counted: they must be
//     the same.
//
// The files live in a temporary data folder, removed at the end: in
// /dev/shm when there is one, so both sides write to memory and neither
// pays for syncing the disk. Exit status 0; a missed goal shows as MISSED
// in the summary lines.

#include <benchmark/benchmark.h>

#include "CToviCalendarData.h"
#include "CToviPathBuilder.h"
#include "CToviWorkoutHistory.h"
#include "toviBench.h"
#include "toviBenchQt.h"
#include "toviBenchXml.h"
#include "toviProfileTestUtils.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QTemporaryDir>

#include <libxml/tree.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace
{
constexpr int kWorkouts = 335;
// 21 sets per workout give 7,035, so the first 7,211 - 7,035 = 176 workouts take one set more (see
// makeWorkouts).
constexpr int kSets = 7211;
constexpr int kStrength = 70; // exercises; the other 13 are cardio
constexpr int kCardio = 13;
// The first workout falls on this day. The last falls 334 * 425 / 335 = 423 days later, well
// before kToday.
const QDate kFirstDay(2023, 1, 2);
// Passed to ReadData as the import's current date, and the last month stored() reads.
const QDate kToday(2024, 6, 30);
// The units handed to every CToviWorkoutHistory here.
const toviStatsUnitsTag kUnits{QStringLiteral("kg"), QStringLiteral("km"), QStringLiteral("cm")};

// One row of the CSV; a zero in any numeric field is written as an empty column.
struct SetTag
{
    double weight = 0; // kg; 0 for cardio
    int reps = 0;
    double km = 0;
    int seconds = 0;
    double rpe = 0; // 0: none
    // Written as set_type "warmup" instead of "normal". It is skipped by the day's 1RM and adds a
    // Set Type column to the saved copy.
    bool warmUp = false;
};
struct ExerciseTag
{
    // 0 to 69 are strength exercises, 70 to 82 cardio ones.
    int index = 0; // into exerciseName()
    QString notes;
    std::vector<SetTag> sets;
};
struct WorkoutTag
{
    QDateTime start;
    int minutes = 0;
    QString title;
    QString description;
    std::vector<ExerciseTag> exercises;
};

// Strength names pair moves[index / 5] with tools[index % 5], so the 14 moves times 5 tools make
// the 70 strength names. Index 12 gives "Squat (Cable)". Cardio indexes map straight onto the
// list, so index 70 is "Running". Any index outside 0 to 82 reads past the arrays.
QString exerciseName(int index)
{
    static const char* const moves[] = {
        "Bench Press",   "Incline Bench Press", "Squat",      "Deadlift",          "Overhead Press",
        "Bent Over Row", "Lat Pulldown",        "Bicep Curl", "Triceps Extension", "Lateral Raise",
        "Leg Press",     "Romanian Deadlift",   "Hip Thrust", "Chest Fly"};
    static const char* const tools[] = {"Barbell", "Dumbbell", "Cable", "Machine", "Smith Machine"};
    static const char* const cardio[] = {"Running",       "Cycling",        "Rowing Machine", "Spinning",
                                         "Stair Machine", "Walking",        "Swimming",       "Hiking",
                                         "Jump Rope",     "Indoor Cycling", "Treadmill Walk", "Ski Erg",
                                         "Assault Bike"};
    if (index < kStrength)
        return QStringLiteral("%1 (%2)").arg(QLatin1String(moves[index / 5]),
                                             QLatin1String(tools[index % 5]));
    return QLatin1String(cardio[index - kStrength]);
}

// The workouts of the file: five strength exercises each, a cardio one in
// every third, warm-ups first; every 30th workout on the day of the one
// before it, in the evening.
std::vector<WorkoutTag> makeWorkouts()
{
    // Two titles carry a comma, quotes and an ampersand, so both the CSV quoting and the XML
    // escaping are exercised.
    static const char* const titles[] = {"Push", "Pull", "Legs", "Upper & \"Core\"", "Lower, heavy"};
    std::vector<WorkoutTag> workouts;
    QDate day = kFirstDay;
    for (int w = 0; w < kWorkouts; ++w)
    {
        WorkoutTag workout;
        // True for w = 29, 59, ..., 329: 11 workouts that keep the day before. The file therefore
        // spans 324 distinct days.
        const bool second = w % 30 == 29;
        if (!second && w > 0)
            day = kFirstDay.addDays(qint64(w) * 425 / kWorkouts);
        // Morning workouts start between 07:05 and 07:44; a second workout of a day starts at
        // 18:30, after the first.
        workout.start = QDateTime(day, second ? QTime(18, 30) : QTime(7, 5 + w % 40));
        // Between 45 and 75 minutes; the end_time column is derived from it.
        workout.minutes = 45 + w % 31;
        workout.title = QLatin1String(titles[w % 5]);
        // The angle brackets and ampersand only matter for the escaped Notes property of the saved
        // copy.
        workout.description = w % 4 == 0 ? QStringLiteral("Gym <main> & sauna") : QString();
        // 22 sets for w < 176 and 21 afterwards: 176 * 22 + 159 * 21 = 7,211.
        int sets = 21 + (w < kSets - 21 * kWorkouts ? 1 : 0);
        // Every third workout opens with one cardio set, which comes out of the workout's set
        // budget.
        if (w % 3 == 0)
        {
            ExerciseTag run{kStrength + w % kCardio, QString(), {}};
            // Distance between 3 and 6 km, time between 1,200 and 2,400 s; weight, reps and RPE
            // stay empty.
            run.sets.push_back({0, 0, 3 + (w % 7) * 0.5, 1200 + (w % 5) * 300, 0, false});
            workout.exercises.push_back(run);
            --sets;
        }
        for (int e = 0; e < 5; ++e)
        {
            // The offsets 0, 11, 22, 33 and 44 differ modulo 70, so a workout never repeats an
            // exercise.
            ExerciseTag exercise{
                (w * 3 + e * 11) % kStrength, e == 1 && w % 4 == 0 ? "Slow, 3 s down" : "", {}};
            // Spreads the remaining sets, the earliest exercises taking the remainder. For w = 0:
            // 22 - 1 cardio = 21, giving 5, 4, 4, 4, 4.
            const int count = sets / 5 + (e < sets % 5 ? 1 : 0);
            for (int s = 0; s < count; ++s)
                exercise.sets.push_back({20 + (exercise.index * 7 + s * 5) % 100 + (s % 2) * 0.5,
                                         5 + (w + s) % 8, 0, 0, s % 3 == 2 ? 8.5 : 0, e == 0 && s == 0});
            workout.exercises.push_back(exercise);
        }
        workouts.push_back(workout);
    }
    return workouts;
}

// Quotes a field only when it has a comma or quote, doubling inner quotes. `Upper & "Core"`
// becomes `"Upper & ""Core"""`.
QByteArray csvField(const QString& text)
{
    QByteArray bytes = text.toUtf8();
    if (bytes.contains(',') || bytes.contains('"'))
        bytes = '"' + bytes.replace("\"", "\"\"") + '"';
    return bytes;
}

QByteArray number(double value)
{
    // Zero gives an empty column. Ten significant digits keep 20.5 as "20.5" rather than in
    // exponent form.
    return value > 0 ? QByteArray::number(value, 'g', 10) : QByteArray();
}

// Hevy's layout, its dates as "5 Mar 2024, 18:07".
QByteArray makeCsv(const std::vector<WorkoutTag>& workouts)
{
    QByteArray csv = "title,start_time,end_time,description,exercise_title,superset_id,exercise_notes,"
                     "set_index,set_type,weight_kg,reps,distance_km,duration_seconds,rpe\n";
    // The C locale keeps month abbreviations such as "Mar" in English whatever the system locale
    // is.
    const QLocale c = QLocale::c();
    // Dates such as "2 Jan 2023, 07:05" contain a comma, so csvField always quotes them.
    const QString form = QStringLiteral("d MMM yyyy, HH:mm");
    for (const WorkoutTag& workout : workouts)
    {
        // The four workout columns repeat on every set row of the workout.
        const QByteArray head = csvField(workout.title) + ',' + csvField(c.toString(workout.start, form)) +
                                ',' +
                                csvField(c.toString(workout.start.addSecs(workout.minutes * 60), form)) +
                                ',' + csvField(workout.description) + ',';
        for (const ExerciseTag& exercise : workout.exercises)
            for (size_t s = 0; s < exercise.sets.size(); ++s)
            {
                const SetTag& set = exercise.sets[s];
                // superset_id stays empty; set_index counts from 0 within each exercise.
                csv += head + csvField(exerciseName(exercise.index)) + ",," + csvField(exercise.notes) + ',' +
                       QByteArray::number(qulonglong(s)) + ',' + (set.warmUp ? "warmup" : "normal") + ',' +
                       number(set.weight) + ',' + (set.reps > 0 ? QByteArray::number(set.reps) : "") + ',' +
                       number(set.km) + ',' + (set.seconds > 0 ? QByteArray::number(set.seconds) : "") + ',' +
                       number(set.rpe) + '\n';
            }
    }
    return csv;
}

// Built once in main. writeDirectly reads the workouts and the benchmarks read the CSV.
std::vector<WorkoutTag> g_Workouts;
QByteArray g_Csv;
// Bumped for every profile so each login is new within the run.
int g_nProfile = 0;

// A new profile with the shipped library; its login.
QString freshProfile()
{
    const QString login = QStringLiteral("History%1").arg(++g_nProfile);
    // An empty result from toviTestCreateProfile counts as success. On failure an empty login is
    // returned, which every caller checks.
    return toviTestCreateProfile(login, "pw").isEmpty() ? login : QString();
}

void removeProfile(const QString& login)
{
    // An empty login means no profile was made, so nothing is removed.
    if (!login.isEmpty())
        QDir(CToviPathBuilder::GetProfilePath(login)).removeRecursively();
}

// (a) The preview of the file.
void Preview(benchmark::State& state)
{
    // One profile serves all iterations; a failed creation shows up as a ReadData error.
    const QString login = freshProfile();
    int shown = 0;
    for (auto _ : state)
    {
        // A new object per iteration, so each round parses the whole file from scratch.
        CToviWorkoutHistory history(login, kUnits);
        if (!history.ReadData(g_Csv, kToday))
        {
            state.SkipWithError(history.GetLastError().toUtf8().constData());
            break;
        }
        // Touches what the import dialog reads, so the counts are part of the timed work. The last
        // iteration's sum becomes the counter.
        shown =
            history.GetImportCount() + int(history.GetRefused().size()) + int(history.GetWorkouts().size());
        benchmark::DoNotOptimize(history.GetSourceName());
    }
    state.counters["workouts"] = shown;
    removeProfile(login);
}

// The untimed import used by main's check that both sides store the same.
bool import(const QString& login)
{
    CToviWorkoutHistory history(login, kUnits);
    toviHistoryResultTag result;
    return history.ReadData(g_Csv, kToday) && history.Import(result);
}

// (b) The import of the plan, read outside the timing.
void Import(benchmark::State& state)
{
    for (auto _ : state)
    {
        // Profile creation and ReadData stay outside the timing, so only Import itself is
        // measured.
        state.PauseTiming();
        const QString login = freshProfile();
        CToviWorkoutHistory history(login, kUnits);
        // ReadData is skipped when no profile could be made, which makes the round report an error
        // instead.
        const bool read = !login.isEmpty() && history.ReadData(g_Csv, kToday);
        state.ResumeTiming();
        toviHistoryResultTag result;
        const bool imported = read && history.Import(result);
        state.PauseTiming();
        // Removal is paused too; the error, if any, is reported after the profile is gone.
        removeProfile(login);
        if (!imported)
            state.SkipWithError(history.GetLastError().toUtf8().constData());
        state.ResumeTiming();
    }
}

// The reference's writes ---------------------------------------------------

QByteArray attribute(const QString& text)
{
    // Escapes <, >, & and double quotes. It is used for attribute values and element text alike.
    return text.toHtmlEscaped().toUtf8();
}

// The exercise's library entry, as a new one is written.
QByteArray libraryEntry(int index, const QString& id)
{
    const QByteArray name = attribute(exerciseName(index));
    QByteArray xml = "<item id=\"" + id.toLatin1() + "\" type=\"workout\" name=\"" + name +
                     "\"><set name=\"" + name + "\">";
    const auto property = [](const char* label, const char* control, const char* value = "")
    {
        return QByteArray("<property name=\"") + label + "\" readonly=\"0\" control=\"" + control +
               "\"><![CDATA[" + value + "]]></property>";
    };
    if (index < kStrength)
        xml += "<meta name=\"Exercise Type\">Anaerobic</meta><meta name=\"1RM\" storage=\"weight\"/>" +
               property("$SET_LABELS", "gridheader", "Reps|Weight|");
    else
        xml += "<meta name=\"Exercise Type\">Aerobic</meta><meta name=\"Duration\" storage=\"time\"/>"
               "<meta name=\"Distance\" storage=\"distance\"/>" +
               property("Duration", "time", "00:00:00") + property("Distance", "default");
    return xml + property("Equipment", "default") + property("Notes", "default") + "</set></item>";
}

QString hms(int seconds)
{
    // Works through QTime, so durations of a day or more would wrap. Here they stay under 4,500 s;
    // 1,800 gives "00:30:00".
    return QTime(0, 0).addSecs(seconds).toString(QStringLiteral("HH:mm:ss"));
}

// The workout sheet kept as the entry's saved copy.
QByteArray snapshot(const WorkoutTag& workout)
{
    const auto property = [](const QString& name, const char* control, const QString& value)
    {
        return "<property name=\"" + attribute(name) + "\" readonly=\"0\" control=\"" + control + "\">" +
               attribute(value) + "</property>\n";
    };
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"windows-1252\" ?>\n<item id=\"0\" type=\"workout\" "
                     "name=\"Workout Sheet\" readonly=\"0\">\n<part name=\"" +
                     attribute(workout.title) + "\">\n" +
                     property(QStringLiteral("Duration"), "time", hms(workout.minutes * 60));
    // Notes of the workout are written only when there is a description, unlike the per-exercise
    // Notes below.
    if (!workout.description.isEmpty())
        xml += property(QStringLiteral("Notes"), "default", workout.description);
    for (const ExerciseTag& exercise : workout.exercises)
    {
        const bool cardio = exercise.index >= kStrength;
        // The Set Type column appears only when some set of the exercise is a warm-up, and the RPE
        // column only when some set has one. A first exercise with a warm-up and an RPE set gets
        // "Set Type|Reps|Weight|RPE|".
        const bool warmUps = std::any_of(exercise.sets.begin(), exercise.sets.end(),
                                         [](const SetTag& set) { return set.warmUp; });
        const bool rpe = std::any_of(exercise.sets.begin(), exercise.sets.end(),
                                     [](const SetTag& set) { return set.rpe > 0; });
        xml += "<set name=\"" + attribute(exerciseName(exercise.index)) + "\">\n" +
               property(QStringLiteral("$SET_LABELS"), "gridheader",
                        QString(warmUps ? "Set Type|" : "") + (cardio ? "Distance|Time|" : "Reps|Weight|") +
                            (rpe ? "RPE|" : ""));
        for (size_t s = 0; s < exercise.sets.size(); ++s)
        {
            const SetTag& set = exercise.sets[s];
            // Rows keep the header's columns: a warm-up set starts with "Warm-up|", others with an
            // empty cell.
            QString row = warmUps ? QString(set.warmUp ? "Warm-up|" : "|") : QString();
            row += cardio ? QString::number(set.km, 'g', 15) + '|' + hms(set.seconds) + '|'
                          : QString::number(set.reps) + '|' + QString::number(set.weight, 'g', 15) + '|';
            if (rpe)
                row += (set.rpe > 0 ? QString::number(set.rpe) : QString()) + '|';
            // Set properties are numbered from 1, while the CSV's set_index starts at 0.
            xml += property(QStringLiteral("$SET_NUM_%1").arg(s + 1), "grid", row);
        }
        xml += property(QStringLiteral("Notes"), "default", exercise.notes) + "</set>\n";
    }
    // The "Hevy|<ISO start>|<title>" meta is what stored() uses to count saved copies.
    return xml + "</part>\n<meta name=\"import\">Hevy|" +
           attribute(workout.start.toString(Qt::ISODate) + '|' + workout.title) + "</meta>\n</item>";
}

// One StatsItem row: the exercise name as group, the statistic's name, its storage kind and its
// value.
struct RowTag
{
    QByteArray group;
    const char* name;
    const char* storage;
    double value;
};

// The day's results: the best 1RM of each strength exercise, the time and
// distance of each cardio one.
std::vector<RowTag> dayRows(const std::vector<const WorkoutTag*>& workouts)
{
    // Keyed by "group|name", so each exercise gives one row per statistic across all of the day's
    // workouts. The rows come out in key order.
    QMap<QByteArray, RowTag> rows;
    for (const WorkoutTag* workout : workouts)
        for (const ExerciseTag& exercise : workout->exercises)
        {
            const QByteArray group = exerciseName(exercise.index).toUtf8();
            for (const SetTag& set : exercise.sets)
                if (exercise.index < kStrength && !set.warmUp)
                {
                    // A new row starts at value 0 through QMap's default-inserted entry. The best
                    // estimate over the day's sets is kept.
                    RowTag& row = rows[group + "|1RM"];
                    row = {
                        group, "1RM", "weight",
                        std::max(row.value, set.reps == 1 ? set.weight : set.weight * (1 + set.reps / 30.0))};
                }
                else if (exercise.index >= kStrength)
                {
                    // Cardio time and distance are summed over the day rather than maximised.
                    RowTag& time = rows[group + "|Duration"];
                    time = {group, "Duration", "time", time.value + set.seconds};
                    RowTag& distance = rows[group + "|Distance"];
                    distance = {group, "Distance", "distance", distance.value + set.km};
                }
        }
    return {rows.begin(), rows.end()};
}

// Appends an empty element under parent; its attributes are set afterwards through setAttribute.
xmlNodePtr textChild(xmlNodePtr parent, const char* name)
{
    return xmlNewChild(parent, nullptr, BAD_CAST name, nullptr);
}

void setAttribute(xmlNodePtr node, const char* name, const QByteArray& value)
{
    xmlSetProp(node, BAD_CAST name, BAD_CAST value.constData());
}

// The reference: everything the import stores, written directly.
bool writeDirectly(const QString& login)
{
    // The library, once.
    const QByteArray libraryPath = QFile::encodeName(CToviPathBuilder::GetProfileLibraryDataPath(login));
    // Parsed once; the new exercises go in and the file is saved once.
    xmlDocPtr library = toviBenchReadXml(libraryPath);
    if (!library)
        return false;
    // The ids already in the shipped library, so the new ones skip them.
    QSet<QString> ids;
    for (xmlNodePtr item = xmlDocGetRootElement(library)->children; item; item = item->next)
        if (xmlChar* id = xmlGetProp(item, BAD_CAST "id"))
        {
            ids.insert(QString::fromUtf8(reinterpret_cast<const char*>(id)));
            xmlFree(id);
        }
    // Wrapping the entries in one root lets a single parse read all 83 entries.
    QByteArray entries = "<x>";
    // Candidate ids count up from 11001, written as eight zero-padded hex digits: 11001 gives
    // "00002af9". Each id taken is added to the set, so the 83 ids never repeat.
    for (int index = 0, number = 11001; index < kStrength + kCardio; ++index)
    {
        QString id;
        while (ids.contains(id = QStringLiteral("%1").arg(number, 8, 16, QLatin1Char('0'))))
            ++number;
        ids.insert(id);
        entries += libraryEntry(index, id);
    }
    entries += "</x>";
    xmlDocPtr added =
        xmlReadMemory(entries.constData(), int(entries.size()), nullptr, nullptr, kToviBenchParseOptions);
    bool ok = added != nullptr;
    // Deep copies into the library document, so the parsed helper document can be freed right
    // after.
    for (xmlNodePtr item = ok ? xmlDocGetRootElement(added)->children : nullptr; item; item = item->next)
        xmlAddChild(xmlDocGetRootElement(library), xmlDocCopyNode(item, library, 1));
    xmlFreeDoc(added);
    // Only saved when every step so far has succeeded; the document is freed either way.
    ok = ok && toviBenchSaveXml(library, libraryPath);
    xmlFreeDoc(library);

    // The days in order, each month file built and saved once, the rows of
    // each day in one transaction.
    QMap<QDate, std::vector<const WorkoutTag*>> days;
    // The days come out in date order, with each day's workouts in file order, which the month and
    // transaction logic below relies on.
    for (const WorkoutTag& workout : g_Workouts)
        days[workout.start.date()].push_back(&workout);
    sqlite3* db = nullptr;
    sqlite3_stmt* copy = nullptr;
    sqlite3_stmt* value = nullptr;
    // Stops at the first failure, leaving the handles null; the finalize and close calls at the
    // end accept null.
    ok = ok &&
         sqlite3_open(QFile::encodeName(CToviPathBuilder::GetProfileDbPath(login)).constData(), &db) ==
             SQLITE_OK &&
         sqlite3_prepare_v2(db, "INSERT INTO EventItem (EventItemIdentifier, EventItemData) VALUES (?, ?)",
                            -1, &copy, nullptr) == SQLITE_OK &&
         sqlite3_prepare_v2(db,
                            "INSERT INTO StatsItem (StatsItemDate, StatsItemName, StatsItemValue, "
                            "StatsItemCategory, StatsItemGroup, StatsItemStorage) VALUES (?, ?, ?, 1, ?, ?)",
                            -1, &value, nullptr) == SQLITE_OK;
    CToviCalendarData calendar(login);
    xmlDocPtr month = nullptr;
    QDate monthDay;
    int item = 0;
    // Saves and frees the month being built. With none open it reports success, so the final call
    // is harmless.
    const auto saveMonth = [&]
    {
        const bool saved =
            !month || toviBenchSaveXml(month, QFile::encodeName(calendar.MonthPath(monthDay, true)));
        xmlFreeDoc(month);
        month = nullptr;
        return saved;
    };
    for (auto day = days.cbegin(); ok && day != days.cend(); ++day)
    {
        // Consecutive days in a new month close the previous month's file before a new one is
        // opened.
        if (month && day.key().month() != monthDay.month())
            ok = saveMonth();
        if (!month)
        {
            month = xmlNewDoc(BAD_CAST "1.0");
            xmlDocSetRootElement(month, xmlNewNode(nullptr, BAD_CAST "calendar"));
            monthDay = day.key();
            // Entry ids restart at 11001 in every month file, matching the numbering used for the
            // copies' keys.
            item = 0;
        }
        xmlNodePtr date = textChild(xmlDocGetRootElement(month), "date");
        setAttribute(date, "id", CToviCalendarData::DateId(day.key()).toLatin1());
        setAttribute(date, "reminder", "0");
        // The loop condition makes ok true here, so assigning it loses nothing.
        ok = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
        for (const WorkoutTag* workout : day.value())
        {
            // One id per workout within the month; a day with two workouts takes two consecutive
            // ids.
            const QByteArray id = QByteArray::number(11001 + item++, 16).rightJustified(8, '0');
            xmlNodePtr entry = textChild(date, "item");
            setAttribute(entry, "id", id);
            setAttribute(entry, "parentid", "Hevy");
            setAttribute(entry, "name", workout->title.toUtf8());
            setAttribute(entry, "type", "workout");
            setAttribute(entry, "time",
                         workout->start.time().toString(QStringLiteral("HH:mm:ss")).toLatin1());
            setAttribute(entry, "done", "y");
            // The copy's key joins the day and the entry id through the calendar's own helper, so
            // both sides key copies alike.
            const QByteArray key =
                CToviCalendarData::SnapshotId(day.key(), QString::fromLatin1(id)).toLatin1();
            const QByteArray xml = snapshot(*workout);
            // SQLITE_STATIC is enough because key and xml outlive the step; the reset readies the
            // statement for the next workout.
            sqlite3_bind_text(copy, 1, key.constData(), -1, SQLITE_STATIC);
            sqlite3_bind_text(copy, 2, xml.constData(), int(xml.size()), SQLITE_STATIC);
            ok = ok && sqlite3_step(copy) == SQLITE_DONE && sqlite3_reset(copy) == SQLITE_OK;
        }
        const QByteArray iso = day.key().toString(Qt::ISODate).toLatin1();
        for (const RowTag& row : dayRows(day.value()))
        {
            sqlite3_bind_text(value, 1, iso.constData(), -1, SQLITE_STATIC);
            sqlite3_bind_text(value, 2, row.name, -1, SQLITE_STATIC);
            sqlite3_bind_double(value, 3, row.value);
            sqlite3_bind_text(value, 4, row.group.constData(), -1, SQLITE_STATIC);
            sqlite3_bind_text(value, 5, row.storage, -1, SQLITE_STATIC);
            ok = ok && sqlite3_step(value) == SQLITE_DONE && sqlite3_reset(value) == SQLITE_OK;
        }
        // Marks the day as having statistics; stored() counts days by this flag.
        setAttribute(date, "statistics", "1");
        ok = ok && sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    // saveMonth runs first so the last month is written and freed even after an earlier failure.
    ok = saveMonth() && ok;
    sqlite3_finalize(copy);
    sqlite3_finalize(value);
    sqlite3_close(db);
    return ok;
}

// (b)'s reference.
void WriteDirectly(benchmark::State& state)
{
    // Mirrors Import's timing: only profile creation and removal are paused, with no read phase to
    // exclude.
    for (auto _ : state)
    {
        state.PauseTiming();
        const QString login = freshProfile();
        state.ResumeTiming();
        const bool written = !login.isEmpty() && writeDirectly(login);
        state.PauseTiming();
        removeProfile(login);
        if (!written)
            state.SkipWithError("the direct writes failed");
        state.ResumeTiming();
    }
}

// What a profile holds after an import: "rows of copies, rows of results,
// calendar entries, days, library entries".
QString stored(const QString& login)
{
    sqlite3* db = nullptr;
    int copies = -1, results = -1;
    if (sqlite3_open(QFile::encodeName(CToviPathBuilder::GetProfileDbPath(login)).constData(), &db) ==
        SQLITE_OK)
    {
        const auto count = [&](const char* sql)
        {
            sqlite3_stmt* query = nullptr;
            int n = -1;
            if (sqlite3_prepare_v2(db, sql, -1, &query, nullptr) == SQLITE_OK &&
                sqlite3_step(query) == SQLITE_ROW)
                n = sqlite3_column_int(query, 0);
            sqlite3_finalize(query);
            return n;
        };
        // Counts only the copies carrying the import meta that snapshot() writes.
        copies = count("SELECT count(*) FROM EventItem WHERE EventItemData LIKE '%<meta name=\"import\">%'");
        results = count("SELECT count(*) FROM StatsItem");
    }
    sqlite3_close(db);
    int entries = 0, days = 0;
    CToviCalendarData calendar(login);
    // Walks each month from January 2023 up to kToday, reading the file of every month in the
    // range.
    for (QDate month(kFirstDay.year(), kFirstDay.month(), 1); month <= kToday; month = month.addMonths(1))
        for (const toviCalendarDayTag& day : calendar.ReadMonth(month, false))
        {
            entries += int(day.items.size());
            days += day.statistics ? 1 : 0;
        }
    xmlDocPtr library =
        toviBenchReadXml(QFile::encodeName(CToviPathBuilder::GetProfileLibraryDataPath(login)));
    QStringList names;
    // A library that cannot be read counts as zero entries.
    if (library)
        toviBenchAppendNames(library, names);
    xmlFreeDoc(library);
    return QStringLiteral(
               "%1 rows of copies, %2 rows of results, %3 calendar entries, %4 days, %5 library entries")
        .arg(copies)
        .arg(results)
        .arg(entries)
        .arg(days)
        .arg(names.size());
}

QString dataTemplate()
{
    const QFileInfo shm(QStringLiteral("/dev/shm"));
    // Memory-backed /dev/shm when it exists and is writable, so neither side pays for disk syncs;
    // otherwise the system temp folder.
    const QString folder = shm.isDir() && shm.isWritable() ? shm.filePath() : QDir::tempPath();
    // QTemporaryDir replaces the XXXXXX with a unique suffix and removes the folder when data goes
    // out of scope.
    return folder + QStringLiteral("/bench_history-XXXXXX");
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    QTemporaryDir data(dataTemplate());
    if (!toviBenchDataFolder(data) || !QDir().mkpath(CToviPathBuilder::GetDataPath()))
        return 1;
    // The workouts and their CSV are built once, outside every timing, and shared by all
    // benchmarks.
    g_Workouts = makeWorkouts();
    g_Csv = makeCsv(g_Workouts);

    // Both sides store the same.
    const QString ours = freshProfile();
    const QString theirs = freshProfile();
    // Each side writes into its own new profile; any failure ends the run before timing.
    if (ours.isEmpty() || theirs.isEmpty() || !import(ours) || !writeDirectly(theirs))
    {
        std::fprintf(stderr, "The import or the direct writes failed.\n");
        return 1;
    }
    const QString imported = stored(ours);
    const QString written = stored(theirs);
    std::printf("Import:         %s\nDirect writes:  %s\n", qPrintable(imported), qPrintable(written));
    // The five counts must agree exactly, or the ratio would compare unequal work.
    if (imported != written)
    {
        std::fprintf(stderr, "The two sides stored different things.\n");
        return 1;
    }
    removeProfile(ours);
    removeProfile(theirs);

    toviBenchRegister("Preview", &Preview);
    // One iteration per repetition, because each needs a fresh profile; five repetitions give the
    // median.
    toviBenchRegister("Import", &Import)->Iterations(1)->Repetitions(5);
    toviBenchRegister("WriteDirectly", &WriteDirectly)->Iterations(1)->Repetitions(5);
    if (!toviBenchInitialize(argc, argv))
        return 1;
    std::printf("A Hevy export of %d workouts, %d sets, %d exercises (%lld bytes)\n", kWorkouts, kSets,
                kStrength + kCardio, qlonglong(g_Csv.size()));
    std::fflush(stdout);

    toviMedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    std::printf("\n");
    bool met = true;
    // The medians are in milliseconds, hence the 300 limit and the division for seconds. A median
    // of zero means the benchmark produced no result, and the preview goal is not judged.
    if (const double preview = reporter.Median("Preview").first; preview > 0)
    {
        const bool fast = preview <= 300;
        std::printf("%-40s preview %.3f s, goal <= 0.3 s: %s\n", "preview of the file", preview / 1000,
                    fast ? "met" : "MISSED");
        met = fast;
    }
    // toviPrintRatio reports whether import / direct writes stays within 2x; its result is
    // combined with the preview's.
    met = toviPrintRatio("import / direct writes", reporter.Median("Import"),
                         reporter.Median("WriteDirectly"), 2.0) &&
          met;
    std::printf("%s\n", met ? "All goals met." : "Some goal MISSED.");
    // Missed goals only show in the summary; the exit status stays 0.
    return 0;
}

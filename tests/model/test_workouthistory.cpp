// Workout histories from CSV exports: a table of fixture files of both
// layouts (old, new and 2025's, metric and imperial) read into workouts and
// refused rows, the dates and units the 2025 layout may write, files refused
// as a whole, and the import into a real profile: the calendar entries
// (marked done) and their saved copies with warm-up sets, library entries
// matched and created, the day's statistics, re-imports, a day whose
// transaction fails, and nothing stored before Import.

#include "CToviCalendarData.h"
#include "CToviDatabase.h"
#include "CToviLibrary.h"
#include "CToviPathBuilder.h"
#include "CToviWorkoutHistory.h"
#include "builderTestSupport.h"
#include "itemTestSupport.h"
#include "statsTestSupport.h"

#include <gtest/gtest.h>

namespace
{
// The fixed "today" decides which workouts lie in the future: strong.csv's 2099 workout is read
// but skipped, whatever the real date.
const QDate kToday(2024, 6, 30);

// A library with one strength and one cardio exercise.
const QByteArray kLibrary = R"xml(<?xml version="1.0" encoding="windows-1252" ?><library>
<item id="00002af9" type="workout" name="Barbell Squat"><set name="Barbell Squat"><meta name="Exercise Type">Anaerobic</meta><meta name="1RM" storage="weight"/><property name="$SET_LABELS" readonly="0" control="gridheader"><![CDATA[Reps|Weight|]]></property></set></item>
<item id="00002afa" type="workout" name="Running (Treadmill)"><set name="Running (Treadmill)"><meta name="Exercise Type">Aerobic</meta><meta name="Duration" storage="time"/><meta name="Distance" storage="distance"/><property name="Duration" readonly="0" control="time"><![CDATA[00:00:00]]></property></set></item>
</library>
)xml";

// TOVI_HISTORY_FIXTURES must be a string literal, since it is joined to "/" at compile time.
QString fixture(const char* name)
{
    return QStringLiteral(TOVI_HISTORY_FIXTURES "/") + QLatin1String(name);
}

// Dereferences without a check, so callers pass only values that are set. Six significant digits
// turn 60 lb in kilograms (27.21554…) into "27.2155".
QString number(const std::optional<double>& value)
{
    return QString::number(*value, 'g', 6);
}

// "start name seconds[ (skipped)]: exercise=set, set; exercise=..." with the
// sets' values in base units, warm-ups marked.
QStringList describe(const QList<toviHistoryWorkoutTag>& workouts)
{
    // Each workout becomes one line, so one table entry can state a whole workout with all its
    // sets.
    QStringList lines;
    for (const toviHistoryWorkoutTag& workout : workouts)
    {
        QStringList exercises;
        for (const toviHistoryExerciseTag& exercise : workout.exercises)
        {
            QStringList sets;
            for (const toviHistorySetTag& set : exercise.sets)
            {
                QStringList values;
                if (set.warmUp)
                    values << "warm-up";
                // Values come out in a fixed order (reps, weight, distance, seconds, RPE), and
                // unset ones are left out. A warm-up of 12 reps at 40 kg reads "warm-up r12 w40".
                for (const auto& [label, value] :
                     {std::pair{"r", set.reps}, std::pair{"w", set.weight}, std::pair{"d", set.distance},
                      std::pair{"s", set.seconds}, std::pair{"rpe", set.rpe}})
                    if (value)
                        values << QLatin1String(label) + number(value);
                sets << values.join(' ');
            }
            // Exercise notes follow the sets in braces; nothing is added when there are none.
            exercises << exercise.name + '=' + sets.join(", ") +
                             (exercise.notes.isEmpty() ? QString() : " {" + exercise.notes + '}');
        }
        // The first arg fills %1 and %2, the number fills %3, and the last pair fills %4 and %5.
        // The skip reason is wrapped in parentheses only when present.
        lines << QStringLiteral("%1 %2 %3s%4: %5")
                     .arg(workout.start.toString(Qt::ISODate), workout.name)
                     .arg(workout.seconds)
                     .arg(workout.skipped.isEmpty() ? QString() : " (" + workout.skipped + ')',
                          exercises.join("; "));
    }
    return lines;
}

// One line per refused row: its line number in the file, then the reason, as in "4 bad number in
// \"Weight\": \"eighty\"".
QStringList describe(const QList<toviHistoryRefusedTag>& refused)
{
    QStringList lines;
    for (const toviHistoryRefusedTag& row : refused)
        lines << QString::number(row.line) + ' ' + row.reason;
    return lines;
}

// Adds a known library to the builder profile fixture. Imports then meet two existing exercises,
// with ids 00002af9 and 00002afa, and new entries are numbered after them.
class WorkoutHistory : public BuilderProfile
{
protected:
    void SetUp() override
    {
        BuilderProfile::SetUp();
        // An ASSERT in SetUp stops the test before its body runs if the library cannot be written.
        ASSERT_TRUE(toviTestWrite(CToviPathBuilder::GetProfileLibraryDataPath(login), kLibrary));
    }

    // The statistics as "date group/name value storage", in order.
    QStringList Statistics() const
    {
        // Opens the profile database on each call, so it sees what the last Import committed.
        CToviDatabase db;
        EXPECT_EQ(db.Connect(CToviPathBuilder::GetProfileDbPath(login)), toviSuccess);
        // Rows are sorted by date, group and name, so comparisons do not depend on insertion
        // order. Values print with three decimals, so 93.3333 reads "93.333".
        const auto rows = db.GetDisconnectedRecordset(
            "SELECT StatsItemDate, StatsItemGroup, StatsItemName, StatsItemValue, StatsItemStorage, "
            "StatsItemCategory FROM StatsItem ORDER BY StatsItemDate, StatsItemGroup, StatsItemName");
        QStringList lines;
        for (rows->MoveFirst(); !rows->IsEOF(); rows->MoveNext())
            lines << QStringLiteral("%1 %2/%3 %4 %5 %6")
                         .arg(rows->GetValue(0).toString(), rows->GetValue(1).toString(),
                              rows->GetValue(2).toString(),
                              QString::number(rows->GetValue(3).toDouble(), 'f', 3),
                              rows->GetValue(4).toString(), rows->GetValue(5).toString());
        return lines;
    }
    // The day's calendar entries as "time name (parent)[ done]", and "+stats"
    // when the day is marked as having statistics.
    QStringList Day(const QDate& day) const
    {
        // A fresh CToviCalendarData per call reads what is stored now. " no copy" appears when an
        // entry's saved copy is missing, which no expectation here contains.
        CToviCalendarData calendar(login);
        const toviCalendarDayTag tag = calendar.ReadDay(day);
        QStringList lines;
        for (const toviCalendarItemTag& item : tag.items)
            lines << QStringLiteral("%1 %2 (%3)%4%5")
                         .arg(item.time.toString("HH:mm"), item.name, item.parentId,
                              item.done ? QStringLiteral(" done") : QString(),
                              item.snapshotMissing ? QStringLiteral(" no copy") : QString());
        if (tag.statistics)
            lines << "+stats";
        return lines;
    }
    // The saved copy of the day's only entry.
    QString Snapshot(const QDate& day) const
    {
        CToviCalendarData calendar(login);
        const toviCalendarDayTag tag = calendar.ReadDay(day);
        // Any other number of entries yields a marker string, so comparisons fail with a readable
        // value instead of picking one entry.
        if (tag.items.size() != 1)
            return "<" + QString::number(tag.items.size()) + " entries>";
        CToviDatabase db;
        EXPECT_EQ(db.Connect(CToviPathBuilder::GetProfileDbPath(login)), toviSuccess);
        const auto rows =
            db.GetDisconnectedRecordset("SELECT EventItemData FROM EventItem WHERE EventItemIdentifier = ?",
                                        {CToviCalendarData::SnapshotId(day, tag.items.front().id)});
        rows->MoveFirst();
        return rows->IsEOF() ? QString("<none>") : rows->GetValue(0).toString();
    }
    QStringList LibraryNames() const
    {
        CToviLibrary library(login, toviModuleWorkout);
        EXPECT_TRUE(library.Load());
        QStringList names;
        // The tests expect these names in alphabetical order, not in the order the entries sit in
        // library.xml.
        for (const toviLibraryEntryTag& entry : library.GetEntries())
            names << entry.name;
        return names;
    }
    void Execute(const QString& sql) const
    {
        CToviDatabase db;
        // An ASSERT here returns only from this helper, so the calling test goes on after a failed
        // statement; the failure is still reported.
        ASSERT_EQ(db.Connect(CToviPathBuilder::GetProfileDbPath(login)), toviSuccess);
        ASSERT_EQ(db.Execute(sql), toviSuccess) << db.GetLastErrorDescription();
    }
};

// One fixture file read with the given profile units, with the layout expected and the workouts
// and refused rows as describe prints them.
struct FileCase
{
    const char* file;
    toviStatsUnitsTag units;
    CToviWorkoutHistory::Layout layout;
    QStringList workouts;
    QStringList refused;
};

TEST_F(WorkoutHistory, ReadsEachLayoutIntoWorkoutsAndRefusedRows)
{
    // kImperial reads figures without a unit as pounds and miles and stores kilograms and
    // kilometres: 60 lb becomes w27.2155 and 80 lb becomes w36.2874. The refused rows are the same
    // in both unit systems.
    const FileCase cases[] = {
        {"strong.csv",
         kMetric,
         CToviWorkoutHistory::Strong,
         {"2024-03-04T07:30:00 Push Day 3900s: Bench Press (Barbell)=r10 w60, r5 w80 rpe8 {Pause reps}; "
          "Running (Treadmill)=d2.5 s600",
          "2024-03-06T18:00:00 Leg Day 2700s: barbell squat=r5 w100, r1 w110",
          "2099-01-01T10:00:00 Future Day 1800s (it lies in the future): Barbell Squat=r5 w50"},
         {"4 bad number in \"Weight\": \"eighty\"", "7 bad date: \"2024-02-30 18:00:00\"",
          "10 4 columns where the first line names 12", "11 no value in \"Workout Name\""}},
        // Values without a unit are in the profile's units.
        {"strong.csv",
         kImperial,
         CToviWorkoutHistory::Strong,
         {"2024-03-04T07:30:00 Push Day 3900s: Bench Press (Barbell)=r10 w27.2155, r5 w36.2874 rpe8 {Pause "
          "reps}; Running (Treadmill)=d4.02337 s600",
          "2024-03-06T18:00:00 Leg Day 2700s: barbell squat=r5 w45.3592, r1 w49.8952",
          "2099-01-01T10:00:00 Future Day 1800s (it lies in the future): Barbell Squat=r5 w22.6796"},
         {"4 bad number in \"Weight\": \"eighty\"", "7 bad date: \"2024-02-30 18:00:00\"",
          "10 4 columns where the first line names 12", "11 no value in \"Workout Name\""}},
        // ";", units per row, decimal commas.
        {"strong-old.csv",
         kMetric,
         CToviWorkoutHistory::Strong,
         {"2023-11-02T06:15:00 Morning 3000s: Barbell Squat=r5 w102.058; Treadmill Run=d4.98898 s1800"},
         {"3 bad number in \"Weight\": \"2x5\"", "5 unknown unit: \"stone\"", "6 bad duration: \"a while\""}},
        {"hevy-kg.csv",
         kImperial,
         CToviWorkoutHistory::Hevy,
         // A set to failure is a normal set.
         {"2024-03-05T18:07:00 Upper A 3300s: Bench Press (Barbell)=warm-up r12 w40, r6 w82.5 rpe8.5 {Elbows "
          "in}; "
          "running, treadmill=d5 s1500",
          "2024-03-07T07:00:00 Lower A 2400s: Barbell Squat=r3 w120"},
         {"5 bad date: \"32 Mar 2024, 18:07\"", "6 bad number in \"reps\": \"six\""}},
        {"hevy-lbs.csv",
         kMetric,
         CToviWorkoutHistory::Hevy,
         {"2024-04-01T06:00:00 Run Club 2700s: Running (Treadmill)=d4.98898 s2700; Barbell Squat=r5 w102.058 "
          "rpe9"},
         {"4 bad number in \"weight_lbs\": \"-5\"", "5 bad date: \"yesterday\""}},
        // ";", every field quoted, the units in the column names, decimal
        // points (a comma only in a figure without one), warm-ups ("W"),
        // drop sets and sets to failure ("D", "F"), a 12-hour time.
        {"strong-2025-kg.csv",
         kImperial,
         CToviWorkoutHistory::Strong,
         {"2024-06-14T18:05:12 Push Day 3900s: Bench Press (Barbell)=warm-up r20 w60, r6 w82.5 rpe8.5, r10 "
          "w60 "
          "{Pause reps}; Running (Treadmill)=warm-up d0.4 s120, d2.5 s600",
          "2024-06-16T19:05:12 Leg Day 2700s: Barbell Squat=r5 w100, r3 w110.5"},
         {"10 bad date: \"2024-06-17 13:05:00 PM\"", "11 bad number in \"Weight (kg)\": \"1,234.5\""}},
        {"strong-2025-lbs.csv",
         kMetric,
         CToviWorkoutHistory::Strong,
         {"2024-06-03T06:30:00 Morning 1800s: Barbell Squat=warm-up r10 w43.0913, r5 w102.058 rpe9; Running "
          "(Treadmill)=d4.98898 s1500"},
         {"5 bad duration: \"an hour\""}},
    };
    // Each file gets its own reader with the case's units. SCOPED_TRACE adds the file name to
    // every failure in that pass.
    for (const FileCase& c : cases)
    {
        SCOPED_TRACE(c.file);
        CToviWorkoutHistory history(login, c.units);
        // Read fails only for a file refused as a whole; bad rows leave it true and appear under
        // GetRefused.
        ASSERT_TRUE(history.Read(fixture(c.file), kToday)) << history.GetLastError();
        EXPECT_EQ(history.GetLayout(), c.layout);
        // Exercise names keep the file's spelling at this stage, as in "barbell squat". The
        // library's spelling appears only in the saved sheet.
        EXPECT_EQ(describe(history.GetWorkouts()), c.workouts);
        EXPECT_EQ(describe(history.GetRefused()), c.refused);
    }
}

// An end time centuries after the start must not wrap the workout's length
// into a negative number; it is held at the longest length kept.
TEST_F(WorkoutHistory, KeepsAFarOffEndTimeToTheLongestLength)
{
    // The end lies 800 years after the start. The length is expected to be capped at 10,000,000
    // seconds, about 116 days.
    const QByteArray data =
        "title,start_time,end_time,description,exercise_title,superset_id,exercise_notes,"
        "set_index,set_type,weight_kg,reps,distance_km,duration_seconds,rpe\n"
        "Run Club,2024-04-01 06:00:00,2824-04-01 06:45:00,,Running (Treadmill),,,0,normal,"
        ",,5,2700,\n";
    CToviWorkoutHistory history(login, kMetric);
    // ReadData takes the bytes directly, so no fixture file is needed; the layout is recognised
    // from the header's column names.
    ASSERT_TRUE(history.ReadData(data, kToday)) << history.GetLastError();
    ASSERT_EQ(history.GetWorkouts().size(), 1);
    EXPECT_EQ(history.GetWorkouts()[0].seconds, 10'000'000);
}

// The 2025 layout's units from the column names, and the dates Strong
// writes: 24-hour and 12-hour times, the latter after a plain, a no-break
// or a narrow no-break space.
TEST_F(WorkoutHistory, ReadsTheUnitsAndDatesOfStrongs2025Layout)
{
    // Each case is one data row under a 2025 header whose weight and distance columns carry units.
    // "1,5" is read as 1.5 km, 1000 feet gives 0.3048 km, 100 lb gives 45.3592 kg and 1 mile gives
    // 1.60935 km.
    const struct
    {
        const char* weightColumn;
        const char* distanceColumn;
        const char* date; // UTF-8
        const char* weight;
        const char* distance;
        const char* read; // the workout, or the row's refusal
    } cases[] = {
        {"Weight (kg)", "Distance (km)", "2024-06-14 19:05:12", "82.5", "1,5",
         "2024-06-14T19:05:12 W 60s: E=r5 w82.5 d1.5"},
        {"Weight (lbs)", "Distance (feet)", "Jun 14, 2024, 7:05\u202fPM", "100", "1000",
         "2024-06-14T19:05:00 W 60s: E=r5 w45.3592 d0.3048"},
        {"weight (KG)", "Distance (meters)", "14 Jun 2024, 7:05\u00a0AM", "80", "",
         "2024-06-14T07:05:00 W 60s: E=r5 w80"},
        {"Weight (kg)", "Distance (miles)", "2024-06-14 12:30:00 am", "80", "1",
         "2024-06-14T00:30:00 W 60s: E=r5 w80 d1.60935"},
        {"Weight (kg)", "Distance (km)", "Jun 14, 2024, 13:05 PM", "80", "",
         "2 bad date: \"Jun 14, 2024, 13:05 PM\""},
        {"Weight (kg)", "Distance (km)", "2024-06-14 19:05:12", "82.5.0", "",
         "2 bad number in \"Weight (kg)\": \"82.5.0\""},
    };
    // 12:30 am is read as 00:30 and 7:05 PM as 19:05, after any of the three spaces. An hour of 13
    // with PM refuses the row, and so does a second decimal point, as in "82.5.0".
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.date);
        const QByteArray data = QByteArray("\"Workout #\";\"Date\";\"Workout Name\";\"Duration "
                                           "(sec)\";\"Exercise Name\";\"Set Order\";\"") +
                                c.weightColumn + "\";\"Reps\";\"RPE\";\"" + c.distanceColumn +
                                "\";\"Seconds\";\"Notes\";\"Workout Notes\"\n\"1\";\"" + c.date +
                                "\";\"W\";\"60\";\"E\";\"1\";\"" + c.weight + "\";\"5\";\"\";\"" +
                                c.distance + "\";\"\";\"\";\"\"\n";
        CToviWorkoutHistory history(login, kMetric);
        ASSERT_TRUE(history.ReadData(data, kToday)) << history.GetLastError();
        // The quoted, semicolon-separated header is recognised as the Strong layout even with
        // these renamed unit columns.
        EXPECT_EQ(history.GetLayout(), CToviWorkoutHistory::Strong);
        // Workouts and refusals are joined, so each case expects exactly one line: either the
        // workout read or the row refused.
        const QStringList read = describe(history.GetWorkouts()) + describe(history.GetRefused());
        EXPECT_EQ(read, QStringList{QString::fromUtf8(c.read)});
    }
}

TEST_F(WorkoutHistory, RefusesFilesItCannotUse)
{
    const struct
    {
        QByteArray data;
        const char* message; // a part of the message
    } cases[] = {
        {"", "The file is empty"},
        // Byte-order marks and nothing else.
        {"\xef\xbb\xbf", "The file is empty"},
        {"\xef\xbb\xbf\xef\xbb\xbf", "The file is empty"},
        {"Date,Weight\n2024-01-01,80\n", "names the columns\n\nDate, Weight\n\nwhere a Strong export names"},
        {"Date,Weight\n2024-01-01,80\n",
         "a Strong export of 2025 names\n\nWorkout #, Date, Workout Name, Duration (sec), "},
        // The 2025 layout with units this program does not know.
        {"\"Workout #\";\"Date\";\"Workout Name\";\"Duration (sec)\";\"Exercise Name\";\"Set Order\";"
         "\"Weight (stone)\";\"Reps\";\"Distance (meters)\";\"Seconds\"\n",
         "its column \"Weight (stone)\" names a unit this program does not know: \"stone\""},
        {"Date;Workout Name;Duration (hours);Exercise Name;Set Order;Weight (kg);Reps;Distance "
         "(km);Seconds\n",
         "its column \"Duration (hours)\" names a unit this program does not know: \"hours\""},
        // A Hevy file without a weight column.
        {"title,start_time,exercise_title,set_index,reps,distance_km,duration_seconds\n", "weight_lbs"},
        {QByteArray("Date\0x", 6), "binary data"},
    };
    for (const auto& c : cases)
    {
        CToviWorkoutHistory history(login, kMetric);
        EXPECT_FALSE(history.ReadData(c.data, kToday));
        EXPECT_TRUE(history.GetLastError().contains(QLatin1String(c.message))) << history.GetLastError();
        // A refused file leaves no workouts behind from the attempt.
        EXPECT_TRUE(history.GetWorkouts().isEmpty());
    }
    // Read refuses a file that cannot be opened, and the message quotes the file's name.
    CToviWorkoutHistory missing(login, kMetric);
    EXPECT_FALSE(missing.Read(fixture("missing.csv"), kToday));
    EXPECT_TRUE(missing.GetLastError().contains("\"missing.csv\" could not be read"))
        << missing.GetLastError();
}

TEST_F(WorkoutHistory, ImportsPastWorkoutsIntoCalendarLibraryAndStatistics)
{
    // profileFiles captures every file of the profile, so the comparison below shows that reading
    // wrote nothing.
    const QMap<QString, QByteArray> before = profileFiles(login);
    CToviWorkoutHistory history(login, kMetric);
    ASSERT_TRUE(history.Read(fixture("strong.csv"), kToday)) << history.GetLastError();
    // Two of the three workouts will be imported; the 2099 one lies after kToday.
    EXPECT_EQ(history.GetImportCount(), 2);
    // Matched by name, ignoring case and surrounding blanks.
    QStringList known;
    // Lists every exercise of every workout, including the future one, in file order. "barbell
    // squat" matches the library despite its case.
    for (const toviHistoryWorkoutTag& workout : history.GetWorkouts())
        for (const toviHistoryExerciseTag& exercise : workout.exercises)
            known << exercise.name + (exercise.inLibrary ? " in library" : " new");
    EXPECT_EQ(known, QStringList({"Bench Press (Barbell) new", "Running (Treadmill) in library",
                                  "barbell squat in library", "Barbell Squat in library"}));
    // Reading stores nothing.
    EXPECT_EQ(profileFiles(login), before);
    // Neither saved copies nor statistics rows exist before Import.
    EXPECT_TRUE(eventItemRows(login, false).isEmpty());
    EXPECT_TRUE(Statistics().isEmpty());

    toviHistoryResultTag result;
    // The counts are the workouts imported, the days touched, the library entries created (only
    // the bench press) and the statistics rows written.
    ASSERT_TRUE(history.Import(result)) << history.GetLastError();
    EXPECT_EQ(result.workouts, 2);
    EXPECT_EQ(result.days, 2);
    EXPECT_EQ(result.exercises, 1);
    EXPECT_EQ(result.statistics, 4);

    // Each day gains one entry marked done, with the layout as its parent, and the day is flagged
    // as having statistics.
    EXPECT_EQ(Day(QDate(2024, 3, 4)), QStringList({"07:30 Push Day (Strong) done", "+stats"}));
    EXPECT_EQ(Day(QDate(2024, 3, 6)), QStringList({"18:00 Leg Day (Strong) done", "+stats"}));
    EXPECT_TRUE(Day(QDate(2099, 1, 1)).isEmpty());
    // The unknown exercise is a library entry now, with its 1RM.
    EXPECT_EQ(LibraryNames(), QStringList({"Barbell Squat", "Bench Press (Barbell)", "Running (Treadmill)"}));
    // The 1RM figures fit weight × (1 + reps / 30) over the day's best set. The bench's 80 kg × 5
    // gives 93.333, beating 60 × 10 = 80; the squat's 100 × 5 gives 116.667, beating 110 × 1.
    // Cardio rows store km and seconds.
    EXPECT_EQ(Statistics(), QStringList({"2024-03-04 Bench Press (Barbell)/1RM 93.333 weight 1",
                                         "2024-03-04 Running (Treadmill)/Distance 2.500 distance 1",
                                         "2024-03-04 Running (Treadmill)/Duration 600.000 time 1",
                                         "2024-03-06 Barbell Squat/1RM 116.667 weight 1"}));

    // The saved copy is a workout sheet the schema accepts, the library's
    // spelling of a matched exercise, the sets in the profile's units.
    const QString push = Snapshot(QDate(2024, 3, 4));
    EXPECT_EQ(itemSchemaProblem(push), "");
    EXPECT_TRUE(push.contains("<part name=\"Push Day\">")) << push;
    // The workout's 3900 seconds show as 01:05:00, and the treadmill's 600 s as 00:10:00.
    EXPECT_TRUE(push.contains("control=\"time\">01:05:00<")) << push;
    // A column the file recorded is added to the library's labels: RPE joins Reps|Weight.
    EXPECT_TRUE(push.contains("name=\"$SET_LABELS\" readonly=\"0\" control=\"gridheader\">Reps|Weight|RPE|<"))
        << push;
    EXPECT_TRUE(push.contains("name=\"$SET_NUM_2\" readonly=\"0\" control=\"grid\">5|80|8|<")) << push;
    EXPECT_TRUE(push.contains("control=\"grid\">2.5|00:10:00|<")) << push;
    // The Workout Builder reads it.
    OpenItem open;
    ASSERT_TRUE(open.Read(push));
    EXPECT_TRUE(open.Node("Push Day/Running (Treadmill)").isValid());
    const QString legs = Snapshot(QDate(2024, 3, 6));
    EXPECT_TRUE(legs.contains("<set name=\"Barbell Squat\">")) << legs;

    // The user edits an entry in the Workout Builder, which saves its copy
    // as it writes item documents.
    const QString legsId = CToviCalendarData::SnapshotId(
        QDate(2024, 3, 6), CToviCalendarData(login).ReadDay(QDate(2024, 3, 6)).items.front().id);
    OpenItem edited;
    ASSERT_TRUE(edited.Read(legs));
    QString error;
    // Once the Workout Builder saves its own copy, the import mark is gone from it. The re-read
    // below still finds nothing to import, so recognising this workout does not rest on that mark
    // in this copy.
    ASSERT_TRUE(CToviCalendarSnapshots::Save(login, legsId, edited.document.GetXML(), error)) << error;
    ASSERT_FALSE(Snapshot(QDate(2024, 3, 6)).contains("<meta name=\"import\">"));

    // The same file again adds nothing.
    const QMap<QString, QByteArray> imported = profileFiles(login);
    // With true, the rows carry their data, as the expected rows in ImportWritesTheseFilesAndRows
    // show, so the copies themselves are compared later.
    const QStringList rows = eventItemRows(login, true);
    CToviWorkoutHistory again(login, kMetric);
    ASSERT_TRUE(again.Read(fixture("strong.csv"), kToday));
    EXPECT_EQ(again.GetImportCount(), 0);
    // A workout already imported is kept in the list with a reason rather than dropped.
    EXPECT_EQ(again.GetWorkouts().first().skipped, "imported already");
    ASSERT_TRUE(again.Import(result));
    EXPECT_EQ(result.workouts, 0);
    // Nor does a plan read before the first import.
    ASSERT_TRUE(history.Import(result));
    EXPECT_EQ(result.workouts, 0);
    // The files, saved copies and statistics are unchanged by both imports.
    EXPECT_EQ(profileFiles(login), imported);
    EXPECT_EQ(eventItemRows(login, true), rows);
    EXPECT_EQ(Statistics().size(), 4);
}

TEST_F(WorkoutHistory, ShowsSetsInTheProfilesUnitsAndKeepsStoredValues)
{
    // A value the user entered for the day stays.
    Execute(
        "INSERT INTO StatsItem (StatsItemDate, StatsItemName, StatsItemValue, StatsItemCategory, "
        "StatsItemGroup, StatsItemStorage) VALUES ('2024-04-01', '1RM', 150, 1, 'Barbell Squat', 'weight')");
    // An imperial profile reading a file in pounds: the values are stored in base units and
    // converted back only for the sheet.
    CToviWorkoutHistory history(login, kImperial);
    ASSERT_TRUE(history.Read(fixture("hevy-lbs.csv"), kToday));
    toviHistoryResultTag result;
    ASSERT_TRUE(history.Import(result)) << history.GetLastError();
    // Both exercises match the library, so no entry is created.
    EXPECT_EQ(result.exercises, 0);
    // The stored 150 kg 1RM stays, although the file's 102.058 kg × 5 would give about 119.07. The
    // running rows are added in km and seconds.
    EXPECT_EQ(Statistics(), QStringList({"2024-04-01 Barbell Squat/1RM 150.000 weight 1",
                                         "2024-04-01 Running (Treadmill)/Distance 4.989 distance 1",
                                         "2024-04-01 Running (Treadmill)/Duration 2700.000 time 1"}));
    const QString copy = Snapshot(QDate(2024, 4, 1));
    // The sheet shows the profile's units: 102.058 kg reads back as 225 lb, 4.98898 km as 3.1
    // miles, and 2700 s as 00:45:00.
    EXPECT_TRUE(copy.contains("control=\"grid\">5|225|9|<")) << copy;
    EXPECT_TRUE(copy.contains("control=\"grid\">3.1|00:45:00|<")) << copy;
}

TEST_F(WorkoutHistory, ImportsWarmUpsIntoTheSheetButNotIntoThe1RM)
{
    CToviWorkoutHistory history(login, kMetric);
    ASSERT_TRUE(history.Read(fixture("strong-2025-kg.csv"), kToday)) << history.GetLastError();
    toviHistoryResultTag result;
    ASSERT_TRUE(history.Import(result)) << history.GetLastError();
    // By weight × (1 + reps / 30), the bench's 82.5 × 6 gives 99.0 and the squat's 110.5 × 3 gives
    // 121.55. The treadmill sums 0.4 + 2.5 = 2.9 km and 120 + 600 = 720 s.
    EXPECT_EQ(result.workouts, 2);
    EXPECT_EQ(Day(QDate(2024, 6, 14)), QStringList({"18:05 Push Day (Strong) done", "+stats"}));
    EXPECT_EQ(Day(QDate(2024, 6, 16)), QStringList({"19:05 Leg Day (Strong) done", "+stats"}));
    // The bench press's warm-up (60 kg x 20, an estimate of 100) is left
    // out, its drop set is not; so is the squat's set to failure (110.5 kg
    // x 3). The treadmill's warm-up adds to the time and the distance.
    EXPECT_EQ(Statistics(), QStringList({"2024-06-14 Bench Press (Barbell)/1RM 99.000 weight 1",
                                         "2024-06-14 Running (Treadmill)/Distance 2.900 distance 1",
                                         "2024-06-14 Running (Treadmill)/Duration 720.000 time 1",
                                         "2024-06-16 Barbell Squat/1RM 121.550 weight 1"}));

    // The warm-ups stay in the sheet, told apart in a column of their own.
    const QString push = Snapshot(QDate(2024, 6, 14));
    EXPECT_EQ(itemSchemaProblem(push), "");
    // Set Type comes first. Warm-up rows say "Warm-up" and the others leave it empty; the drop set
    // 60 × 10 has no RPE, so its field is empty too.
    for (const char* row :
         {"name=\"$SET_LABELS\" readonly=\"0\" control=\"gridheader\">Set Type|Reps|Weight|RPE|<",
          "name=\"$SET_NUM_1\" readonly=\"0\" control=\"grid\">Warm-up|20|60||<",
          "name=\"$SET_NUM_2\" readonly=\"0\" control=\"grid\">|6|82.5|8.5|<",
          "name=\"$SET_NUM_3\" readonly=\"0\" control=\"grid\">|10|60||<",
          "control=\"gridheader\">Set Type|Distance|Time|<", "control=\"grid\">Warm-up|0.4|00:02:00|<",
          "control=\"grid\">|2.5|00:10:00|<"})
        EXPECT_TRUE(push.contains(QLatin1String(row))) << row << '\n' << push;
    OpenItem open;
    ASSERT_TRUE(open.Read(push));
    EXPECT_TRUE(open.Node("Push Day/Bench Press (Barbell)").isValid());
    // An exercise without warm-ups has no such column.
    const QString legs = Snapshot(QDate(2024, 6, 16));
    EXPECT_TRUE(legs.contains("control=\"gridheader\">Reps|Weight|<")) << legs;
    EXPECT_TRUE(legs.contains("control=\"grid\">3|110.5|<")) << legs;

    // An entry the user marked as not done stays so: importing again
    // touches no entry that is there.
    CToviCalendarData calendar(login);
    // ToggleDone flips the imported entry to not done, and the re-import below must leave that as
    // it is.
    ASSERT_TRUE(
        calendar.ToggleDone(QDate(2024, 6, 14), calendar.ReadDay(QDate(2024, 6, 14)).items.front().id));
    CToviWorkoutHistory again(login, kMetric);
    ASSERT_TRUE(again.Read(fixture("strong-2025-kg.csv"), kToday));
    ASSERT_TRUE(again.Import(result)) << again.GetLastError();
    EXPECT_EQ(result.workouts, 0);
    // The entry is still there but no longer done, and no second entry was added.
    EXPECT_EQ(Day(QDate(2024, 6, 14)), QStringList({"18:05 Push Day (Strong)", "+stats"}));
}

// Everything an import writes, byte for byte: two months, a day with two
// workouts sharing a new exercise, a day that has a reminder already, a
// library exercise and new ones.
TEST_F(WorkoutHistory, ImportWritesTheseFilesAndRows)
{
    // Hevy-layout rows with day-first dates and a quoted description containing doubled quotes.
    // One workout name holds angle brackets, which must come out escaped in every file.
    const QByteArray data =
        "title,start_time,end_time,description,exercise_title,superset_id,exercise_notes,set_index,set_type,"
        "weight_kg,reps,distance_km,duration_seconds,rpe\n"
        "Morning,\"30 Apr 2024, 07:00\",\"30 Apr 2024, 07:45\",,Barbell Squat,,,0,warmup,60,8,,,\n"
        "Morning,\"30 Apr 2024, 07:00\",\"30 Apr 2024, 07:45\",,Barbell Squat,,,1,normal,100,5,,,8\n"
        "Morning,\"30 Apr 2024, 07:00\",\"30 Apr 2024, 07:45\",,Goblet Squat,,Slow & deep,0,normal,24,12,,,\n"
        "Evening <run>,\"30 Apr 2024, 18:30\",\"30 Apr 2024, 19:10\",\"Park, \"\"hills\"\"\","
        "Rowing Machine,,,0,normal,,,2,600,\n"
        "Evening <run>,\"30 Apr 2024, 18:30\",\"30 Apr 2024, 19:10\",\"Park, \"\"hills\"\"\","
        "goblet squat,,,0,normal,28,10,,,\n"
        "Push,\"2 May 2024, 06:15\",\"2 May 2024, 07:00\",,Bench Press (Barbell),,,0,normal,80,5,,,\n"
        "Push,\"2 May 2024, 06:15\",\"2 May 2024, 07:00\",,Bench Press (Barbell),,,1,normal,82.5,3,,,9\n";
    CToviCalendarData calendar(login);
    // The reminders exist before the import. The month file keeps both, and 2 May gains the
    // workout and the statistics flag.
    ASSERT_TRUE(calendar.SetReminder(QDate(2024, 5, 1), 1, "Rest"));
    ASSERT_TRUE(calendar.SetReminder(QDate(2024, 5, 2), 1, "Weigh in"));
    // Captured after the reminders, so only the import's own writes count as changes.
    const QMap<QString, QByteArray> before = profileFiles(login);
    CToviWorkoutHistory history(login, kMetric);
    ASSERT_TRUE(history.ReadData(data, kToday)) << history.GetLastError();
    toviHistoryResultTag result;
    ASSERT_TRUE(history.Import(result)) << history.GetLastError();
    // Three workouts on two days, and three new exercises: Goblet Squat, Rowing Machine and Bench
    // Press.
    EXPECT_EQ(result.workouts, 3);
    EXPECT_EQ(result.days, 2);
    EXPECT_EQ(result.exercises, 3);

    // The month files and the library as saved, the saved copies, the
    // results (the two workouts' squats give the day's best 1RM).
    const QMap<QString, QString> files = {
        {"/library.xml", R"xml(<?xml version="1.0" encoding="windows-1252" ?><library>
  <item id="00002af9" type="workout" name="Barbell Squat">
    <set name="Barbell Squat">
      <meta name="Exercise Type">Anaerobic</meta>
      <meta name="1RM" storage="weight"/>
      <property name="$SET_LABELS" readonly="0" control="gridheader"><![CDATA[Reps|Weight|]]></property>
    </set>
  </item>
  <item id="00002afa" type="workout" name="Running (Treadmill)">
    <set name="Running (Treadmill)">
      <meta name="Exercise Type">Aerobic</meta>
      <meta name="Duration" storage="time"/>
      <meta name="Distance" storage="distance"/>
      <property name="Duration" readonly="0" control="time"><![CDATA[00:00:00]]></property>
    </set>
  </item>
  <item id="00002afb" type="workout" name="Goblet Squat">
    <set name="Goblet Squat">
      <meta name="Exercise Type">Anaerobic</meta>
      <meta name="1RM" storage="weight"/>
      <property name="$SET_LABELS" readonly="0" control="gridheader"><![CDATA[Reps|Weight|]]></property>
      <property name="Equipment" readonly="0" control="default"><![CDATA[]]></property>
      <property name="Notes" readonly="0" control="default"><![CDATA[]]></property>
    </set>
  </item>
  <item id="00002afc" type="workout" name="Rowing Machine">
    <set name="Rowing Machine">
      <meta name="Exercise Type">Aerobic</meta>
      <meta name="Duration" storage="time"/>
      <meta name="Distance" storage="distance"/>
      <property name="Duration" readonly="0" control="time"><![CDATA[00:00:00]]></property>
      <property name="Distance" readonly="0" control="default"><![CDATA[]]></property>
      <property name="Equipment" readonly="0" control="default"><![CDATA[]]></property>
      <property name="Notes" readonly="0" control="default"><![CDATA[]]></property>
    </set>
  </item>
  <item id="00002afd" type="workout" name="Bench Press (Barbell)">
    <set name="Bench Press (Barbell)">
      <meta name="Exercise Type">Anaerobic</meta>
      <meta name="1RM" storage="weight"/>
      <property name="$SET_LABELS" readonly="0" control="gridheader"><![CDATA[Reps|Weight|]]></property>
      <property name="Equipment" readonly="0" control="default"><![CDATA[]]></property>
      <property name="Notes" readonly="0" control="default"><![CDATA[]]></property>
    </set>
  </item>
</library>
)xml"},
        {"/modsc/042024", R"xml(<?xml version="1.0" encoding="windows-1252" ?><calendar>
  <date id="30042024" reminder="0" statistics="1">
    <item id="00002af9" parentid="Hevy" name="Morning" type="workout" time="07:00:00" done="y"/>
    <item id="00002afa" parentid="Hevy" name="Evening &lt;run&gt;" type="workout" time="18:30:00" done="y"/>
  </date>
</calendar>
)xml"},
        {"/modsc/052024", R"xml(<?xml version="1.0" encoding="windows-1252" ?><calendar>
  <date id="01052024" reminder="1" remindertext="Rest"/>
  <date id="02052024" reminder="1" remindertext="Weigh in" statistics="1">
    <item id="00002af9" parentid="Hevy" name="Push" type="workout" time="06:15:00" done="y"/>
  </date>
</calendar>
)xml"},
    };
    // Collects only files whose bytes changed. Latin-1 keeps each byte as one character, so the
    // comparison stays byte for byte.
    QMap<QString, QString> changed;
    const QMap<QString, QByteArray> after = profileFiles(login);
    for (auto file = after.cbegin(); file != after.cend(); ++file)
        if (before.value(file.key()) != file.value())
            changed.insert(file.key(), QString::fromLatin1(file.value()));
    // The library and the two month files change and nothing else. New entries gain Equipment and
    // Notes properties, cardio ones also Distance, and calendar item ids restart on each day.
    EXPECT_EQ(changed, files);
    // Each copy ends in an import mark naming the layout, the start and the workout. The
    // description becomes the part's Notes, and the duration comes from start to end.
    EXPECT_EQ(
        eventItemRows(login, true),
        QStringList({
            R"xml(_EVE_30042024_00002af9: <?xml version="1.0" encoding="windows-1252" ?><item id="0" type="workout" name="Workout Sheet" readonly="0">
<part name="Morning">
<property name="Duration" readonly="0" control="time">00:45:00</property>
<set name="Barbell Squat">
<property name="$SET_LABELS" readonly="0" control="gridheader">Set Type|Reps|Weight|RPE|</property>
<property name="$SET_NUM_1" readonly="0" control="grid">Warm-up|8|60||</property>
<property name="$SET_NUM_2" readonly="0" control="grid">|5|100|8|</property>
<property name="Notes" readonly="0" control="default"></property>
</set>
<set name="Goblet Squat">
<property name="$SET_LABELS" readonly="0" control="gridheader">Reps|Weight|</property>
<property name="$SET_NUM_1" readonly="0" control="grid">12|24|</property>
<property name="Notes" readonly="0" control="default">Slow &amp; deep</property>
</set>
</part>
<meta name="import">Hevy|2024-04-30T07:00:00|Morning</meta>
</item>)xml",
            R"xml(_EVE_30042024_00002afa: <?xml version="1.0" encoding="windows-1252" ?><item id="0" type="workout" name="Workout Sheet" readonly="0">
<part name="Evening &lt;run&gt;">
<property name="Duration" readonly="0" control="time">00:40:00</property>
<property name="Notes" readonly="0" control="default">Park, &quot;hills&quot;</property>
<set name="Rowing Machine">
<property name="$SET_LABELS" readonly="0" control="gridheader">Distance|Time|</property>
<property name="$SET_NUM_1" readonly="0" control="grid">2|00:10:00|</property>
<property name="Notes" readonly="0" control="default"></property>
</set>
<set name="Goblet Squat">
<property name="$SET_LABELS" readonly="0" control="gridheader">Reps|Weight|</property>
<property name="$SET_NUM_1" readonly="0" control="grid">10|28|</property>
<property name="Notes" readonly="0" control="default"></property>
</set>
</part>
<meta name="import">Hevy|2024-04-30T18:30:00|Evening &lt;run&gt;</meta>
</item>)xml",
            R"xml(_EVE_02052024_00002af9: <?xml version="1.0" encoding="windows-1252" ?><item id="0" type="workout" name="Workout Sheet" readonly="0">
<part name="Push">
<property name="Duration" readonly="0" control="time">00:45:00</property>
<set name="Bench Press (Barbell)">
<property name="$SET_LABELS" readonly="0" control="gridheader">Reps|Weight|RPE|</property>
<property name="$SET_NUM_1" readonly="0" control="grid">5|80||</property>
<property name="$SET_NUM_2" readonly="0" control="grid">3|82.5|9|</property>
<property name="Notes" readonly="0" control="default"></property>
</set>
</part>
<meta name="import">Hevy|2024-05-02T06:15:00|Push</meta>
</item>)xml",
        }));
    // The goblet squat's best is 28 × 10 = 37.333, from the second workout, beating 24 × 12 =
    // 33.6. The squat's warm-up is not counted.
    EXPECT_EQ(Statistics(), QStringList({"2024-04-30 Barbell Squat/1RM 116.667 weight 1",
                                         "2024-04-30 Goblet Squat/1RM 37.333 weight 1",
                                         "2024-04-30 Rowing Machine/Distance 2.000 distance 1",
                                         "2024-04-30 Rowing Machine/Duration 600.000 time 1",
                                         "2024-05-02 Bench Press (Barbell)/1RM 93.333 weight 1"}));
}

// A file that meets no exercise of the library: the new entries give the
// day's results, matched by name across workouts whatever the case.
TEST_F(WorkoutHistory, ImportOfNewExercisesOnlyStoresTheirResults)
{
    const QByteArray data =
        "title,start_time,end_time,description,exercise_title,superset_id,exercise_notes,set_index,set_type,"
        "weight_kg,reps,distance_km,duration_seconds,rpe\n"
        "A,\"3 Jun 2024, 07:00\",\"3 Jun 2024, 07:30\",,Goblet Squat,,,0,normal,24,12,,,\n"
        "A,\"3 Jun 2024, 07:00\",\"3 Jun 2024, 07:30\",,Rowing Machine,,,0,normal,,,2,600,\n"
        "B,\"3 Jun 2024, 18:00\",\"3 Jun 2024, 18:30\",,GOBLET SQUAT,,,0,normal,30,1,,,\n"
        "B,\"3 Jun 2024, 18:00\",\"3 Jun 2024, 18:30\",,rowing machine,,,0,normal,,,1.5,500,\n";
    CToviWorkoutHistory history(login, kMetric);
    ASSERT_TRUE(history.ReadData(data, kToday)) << history.GetLastError();
    // None of these names is in the library, whatever its case.
    for (const toviHistoryWorkoutTag& workout : history.GetWorkouts())
        for (const toviHistoryExerciseTag& exercise : workout.exercises)
            EXPECT_FALSE(exercise.inLibrary) << exercise.name;
    toviHistoryResultTag result;
    ASSERT_TRUE(history.Import(result)) << history.GetLastError();
    // Names merge regardless of case, so the four spellings create two entries, not four.
    EXPECT_EQ(result.exercises, 2);
    EXPECT_EQ(LibraryNames(),
              QStringList({"Barbell Squat", "Goblet Squat", "Rowing Machine", "Running (Treadmill)"}));
    // The goblet squat's 24 × 12 = 33.6 beats 30 × 1. The rowing rows sum both workouts: 2 + 1.5 =
    // 3.5 km and 600 + 500 = 1100 s.
    EXPECT_EQ(Statistics(), QStringList({"2024-06-03 Goblet Squat/1RM 33.600 weight 1",
                                         "2024-06-03 Rowing Machine/Distance 3.500 distance 1",
                                         "2024-06-03 Rowing Machine/Duration 1100.000 time 1"}));
    // Both workouts sit on the day in start order.
    EXPECT_EQ(Day(QDate(2024, 6, 3)), QStringList({"07:00 A (Hevy) done", "18:00 B (Hevy) done", "+stats"}));
}

TEST_F(WorkoutHistory, FailingDayIsLeftAsItWas)
{
    // The database refuses the statistics of one day, after that day's
    // saved copy went in: the day's transaction is rolled back.
    Execute("CREATE TRIGGER refuse BEFORE INSERT ON StatsItem WHEN NEW.StatsItemDate = '2024-03-06' "
            "BEGIN SELECT RAISE(ABORT, 'the disk is full'); END");
    // The trigger aborts any StatsItem insert dated 2024-03-06 with "the disk is full". That day's
    // saved copy is already written when this happens.
    CToviWorkoutHistory history(login, kMetric);
    ASSERT_TRUE(history.Read(fixture("strong.csv"), kToday));
    toviHistoryResultTag result;
    // Import reports failure, but the first day stays imported: one day done and one failure
    // recorded.
    EXPECT_FALSE(history.Import(result));
    EXPECT_TRUE(history.GetLastError().contains("the disk is full")) << history.GetLastError();
    EXPECT_EQ(result.days, 1);
    ASSERT_EQ(result.failures.size(), 1);
    EXPECT_EQ(Day(QDate(2024, 3, 4)), QStringList({"07:30 Push Day (Strong) done", "+stats"}));
    // The failing day has no entry, and its saved copy row was rolled back too. Only 04032024's
    // row and Push Day's three statistics remain.
    EXPECT_TRUE(Day(QDate(2024, 3, 6)).isEmpty());
    const QStringList rows = eventItemRows(login, false);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_TRUE(rows.first().startsWith("_EVE_04032024_"));
    EXPECT_EQ(Statistics().size(), 3);

    // Once the database takes it, importing again adds only that day.
    Execute("DROP TRIGGER refuse");
    CToviWorkoutHistory again(login, kMetric);
    ASSERT_TRUE(again.Read(fixture("strong.csv"), kToday));
    // Only Leg Day is left to import: Push Day is stored, and the 2099 workout lies in the future.
    EXPECT_EQ(again.GetImportCount(), 1);
    ASSERT_TRUE(again.Import(result)) << again.GetLastError();
    EXPECT_EQ(Day(QDate(2024, 3, 4)), QStringList({"07:30 Push Day (Strong) done", "+stats"}));
    EXPECT_EQ(Day(QDate(2024, 3, 6)), QStringList({"18:00 Leg Day (Strong) done", "+stats"}));
    // The fourth row is the squat's 1RM, added by the second import.
    EXPECT_EQ(Statistics().size(), 4);
}
} // namespace

#pragma once

#include "CToviStatsStorage.h"
#include "toviModelGlobal.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QSet>
#include <QString>

#include <optional>

// One set as the file gives it, in base units (kg, km, seconds).
struct toviHistorySetTag
{
    std::optional<double> weight;
    std::optional<double> reps;
    std::optional<double> distance;
    std::optional<double> seconds;
    std::optional<double> rpe;
    // A warm-up set: kept in the sheet, left out of the 1RM. Drop sets and
    // sets to failure are normal sets.
    bool warmUp = false;
};

// One exercise of a workout with its sets in file order.
struct toviHistoryExerciseTag
{
    QString name; // as the file writes it
    QString notes;
    QList<toviHistorySetTag> sets;
    bool inLibrary = false; // the library has an exercise of that name
};

// One workout of the file: its rows grouped by start time and name.
struct toviHistoryWorkoutTag
{
    int line = 0; // the line of its first row
    QDateTime start;
    QString name;
    QString notes;
    int seconds = 0; // its duration; 0 when the file gives none
    QList<toviHistoryExerciseTag> exercises;
    QString key;     // what recognises it once imported
    QString skipped; // why it is not imported; empty when it is

    QDate Day() const { return start.date(); }
};

// A row of the file that is not used, and why.
struct toviHistoryRefusedTag
{
    int line = 0;
    QString reason;
};

// What an import did.
struct toviHistoryResultTag
{
    int workouts = 0;     // calendar entries added
    int days = 0;         // days that received them
    int exercises = 0;    // library entries created
    int statistics = 0;   // values added to the statistics
    QStringList failures; // one message per day that was left as it was
};

// The workout history another logging program exported as CSV, without
// windows: the file is read and checked whole (Read), the workouts it holds
// and the rows refused are shown, and only Import stores anything.
//
// Two layouts are known, told apart by the header line: the one whose
// columns are "Date", "Workout Name", "Exercise Name", "Set Order",
// "Weight", "Reps", "Distance", "Seconds"... (source "Strong"; older files
// separate with ";" and add "Weight Unit" and "Distance Unit", newer ones
// separate with ";" and name the units in brackets: "Weight (kg)",
// "Distance (meters)", "Duration (sec)"), and the one whose columns are
// "title", "start_time", "exercise_title", "set_index", "set_type",
// "weight_kg" or "weight_lbs", "reps", "distance_km" or "distance_miles",
// "duration_seconds"... (source "Hevy"). Values without a unit are taken in
// the profile's units. Warm-up sets are those whose set order is "W"
// (Strong) or whose set_type is "warmup" (Hevy).
//
// Import adds each past workout as a calendar entry of its day, marked
// done, whose saved copy is a workout sheet: a part named as the workout, a
// set per exercise with a grid row per set, in the profile's units (an
// exercise with warm-ups has a first column "Set Type" that reads "Warm-up"
// for them). Exercises are matched to the library's by name (ignoring
// case); unknown ones become library entries. The exercises' results (the
// best estimated 1RM of the sets other than warm-ups, the total duration
// and distance of all sets) go into the day's statistics where the day has
// no value of that item yet. The new exercises are added to the library in
// one save; each month file is read and saved once, in one transaction with
// its days' rows, each day in a savepoint of its own: a day that fails is
// left exactly as it was, and a month whose file or commit fails is left
// whole. A workout's key (source, start and name) is kept in its saved copy
// and is also what its calendar entry shows (parent, day, time and name),
// so importing the same file again adds nothing, even once the user edited
// the entry in the Workout Builder (which rewrites the saved copy).
class TOVIMODEL_EXPORT CToviWorkoutHistory
{
    Q_DECLARE_TR_FUNCTIONS(CToviWorkoutHistory)

public:
    enum Layout
    {
        Unknown,
        Strong,
        Hevy,
    };

    static constexpr qint64 kMaxFileSize = 50 * 1024 * 1024;
    static constexpr int kMaxRecords = 1000000;

    CToviWorkoutHistory(const QString& login, const toviStatsUnitsTag& units);

    // Reads and checks the file; false with GetLastError() when it cannot
    // be used at all. today decides which workouts lie in the future.
    bool Read(const QString& path, const QDate& today = QDate::currentDate());
    bool ReadData(const QByteArray& data, const QDate& today = QDate::currentDate());

    Layout GetLayout() const { return m_Layout; }
    // "Strong" or "Hevy".
    QString GetSourceName() const;
    const QList<toviHistoryWorkoutTag>& GetWorkouts() const { return m_Workouts; }
    const QList<toviHistoryRefusedTag>& GetRefused() const { return m_Refused; }
    // The workouts Import would add.
    int GetImportCount() const;

    // The set as a grid row shows it, in the profile's units, with the
    // labels of the columns ("Reps|Weight|").
    QString FormatSet(const toviHistorySetTag& set, const QString& labels) const;
    // The labels of the columns an exercise's sets fill ("Set Type|" first
    // when some are warm-ups).
    static QString SetLabels(const toviHistoryExerciseTag& exercise);

    // Stores the workouts to import, day by day. False when some day could
    // not be stored (result.failures says why); the other days are stored.
    bool Import(toviHistoryResultTag& result);

    const QString& GetLastError() const { return m_csLastError; }

private:
    struct ColumnsTag;
    bool fail(const QString& message);
    bool plan(const QList<QStringList>& records, char separator, const QDate& today);
    // The keys of the workouts imported already: those kept in saved
    // copies, and those of this source's entries in the months of the
    // file's workouts.
    bool importedKeys(QSet<QString>& keys);
    QString snapshotXml(const toviHistoryWorkoutTag& workout, const QHash<QString, QString>& names) const;

    QString m_csLogin;
    toviStatsUnitsTag m_Units;
    Layout m_Layout = Unknown;
    QList<toviHistoryWorkoutTag> m_Workouts;
    QList<toviHistoryRefusedTag> m_Refused;
    QString m_csLastError;
};

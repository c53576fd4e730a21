/*
 * Reads a workout history exported as CSV by Strong or Hevy, groups its rows into workouts and
 * exercises, and imports them into the profile's calendar as done workout items, together with
 * daily statistic values. Read and ReadData check the size and content and split the CSV. plan
 * then finds the layout from the column names, parses each row, refuses bad rows with their
 * numbers, merges rows by a source|start|name key, and marks workouts that lie in the future or
 * were imported already. Import checks those keys again, adds the new exercises to the library,
 * totals each day's values and stores them month by month through HistoryCalendar. Each saved copy
 * records its key in a meta "import" element, which importedKeys reads back.
 */
#include "CToviWorkoutHistory.h"

#include "CToviCalendarData.h"
#include "CToviDatabase.h"
#include "CToviExerciseWizard.h"
#include "CToviFileException.h"
#include "CToviLibrary.h"
#include "CToviPathBuilder.h"
#include "CToviProfileLock.h"
#include "CToviStatsCatalog.h"
#include "CToviXmlDocument.h"
#include "CToviXmlNode.h"
#include "toviBuilderXml.h"
#include "toviCsvRecords.h"
#include "toviUtils.h"
#include "toviXmlScan.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <QMap>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <memory>

namespace
{
// These column lists serve only the message for a file whose layout is not known.
const char* const kStrongColumns = "Date, Workout Name, Duration, Exercise Name, Set Order, Weight, Reps, "
                                   "Distance, Seconds, Notes, Workout Notes, RPE";
const char* const kStrong2025Columns =
    "Workout #, Date, Workout Name, Duration (sec), Exercise Name, Set Order, "
    "Weight (kg), Reps, RPE, Distance (meters), Seconds, Notes, Workout Notes";
const char* const kHevyColumns = "title, start_time, end_time, description, exercise_title, superset_id, "
                                 "exercise_notes, set_index, set_type, weight_kg, reps, distance_km, "
                                 "duration_seconds, rpe";
// A workout's length is kept in an int of seconds: about 115 days at most,
// whatever start and end times a file gives.
constexpr qint64 kMaxWorkoutSeconds = 10'000'000;

// Compares names without case and returns the first match, or -1 when no column has that name.
int column(const QStringList& header, const char* name)
{
    for (int i = 0; i < header.size(); ++i)
        if (header[i].compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// When a workout started: "2024-03-05 07:30:00" (also with "T", or without
// seconds), "5 Mar 2024, 07:30" or "Mar 5, 2024, 07:30", each also with a
// 12-hour time ("7:30 PM"). Some exporters put a no-break space before
// "AM"/"PM": every kind of space counts as one.
QDateTime parseStart(const QString& raw)
{
    // The forms are tried in order and the first valid result wins. The C locale makes "MMM" and
    // "AP" English. The date-only form gives midnight, and ISO text is the last fallback.
    static const char* const forms[] = {
        "yyyy-MM-dd HH:mm:ss",   "yyyy-MM-ddTHH:mm:ss", "yyyy-MM-dd HH:mm",        "yyyy-MM-ddTHH:mm",
        "d MMM yyyy, HH:mm",     "d MMM yyyy HH:mm",    "MMM d, yyyy, HH:mm",      "MMM d, yyyy HH:mm",
        "yyyy-MM-dd h:mm:ss AP", "yyyy-MM-dd h:mm AP",  "d MMM yyyy, h:mm AP",     "d MMM yyyy h:mm AP",
        "MMM d, yyyy, h:mm AP",  "MMM d, yyyy h:mm AP", "MMM d, yyyy, h:mm:ss AP", "yyyy-MM-dd"};
    const QString text = raw.simplified();
    const QLocale c = QLocale::c();
    for (const char* form : forms)
    {
        QDateTime when = c.toDateTime(text, QLatin1String(form));
        if (when.isValid())
            return when;
    }
    return QDateTime::fromString(text, Qt::ISODate);
}

// A duration as "1h 5m", "45m 30s" or seconds; -1 when it is none of them.
int parseDuration(const QString& text)
{
    // An empty duration is 0, not an error.
    if (text.isEmpty())
        return 0;
    bool ok = false;
    const double seconds = text.toDouble(&ok);
    // A plain number is taken as seconds and cut to whole seconds: "95.7" gives 95. A negative
    // value, or one of 1e7 or more, gives -1.
    if (ok)
        return seconds >= 0 && seconds < 1e7 ? int(seconds) : -1;
    // "min" is tried before "m", so "5min" is read as minutes. "1h 5m" gives 3600 + 300 = 3905,
    // and "45m 30s" gives 2730.
    static const QRegularExpression form(
        QStringLiteral("^(?:(\\d+)\\s*h)?\\s*(?:(\\d+)\\s*min|(\\d+)\\s*m)?\\s*(?:(\\d+)\\s*s)?$"));
    const QRegularExpressionMatch match = form.match(text);
    if (!match.hasMatch())
        return -1;
    return match.captured(1).toInt() * 3600 + (match.captured(2).toInt() + match.captured(3).toInt()) * 60 +
           match.captured(4).toInt();
}

// A value in a unit a file writes ("lbs", "meters"...), in base units (kg,
// km); false when the unit is not one of them. Metres and feet are turned
// into kilometres here: toviUnitToBase knows kilometres and miles only.
bool unitToBase(const QString& unit, double value, double& result)
{
    // Each entry holds the name a file writes, the unit toviUnitToBase expects, and the factor to
    // that unit. "meters" with 1500 is passed on as 1.5 "km". The name is trimmed and lower-cased
    // first, so "LBS" matches.
    struct KnownTag
    {
        const char* name;
        const char* base; // as toviUnitToBase names it
        double factor;    // to that unit
    };
    static const KnownTag known[] = {
        {"kg", "kg", 1},           {"kgs", "kg", 1},        {"lb", "lb", 1},         {"lbs", "lb", 1},
        {"km", "km", 1},           {"mi", "mile", 1},       {"mile", "mile", 1},     {"miles", "mile", 1},
        {"m", "km", 0.001},        {"meters", "km", 0.001}, {"metres", "km", 0.001}, {"ft", "km", 0.0003048},
        {"feet", "km", 0.0003048},
    };
    const QString name = unit.trimmed().toLower();
    for (const KnownTag& entry : known)
        if (name == QLatin1String(entry.name))
            return toviUnitToBase(QLatin1String(entry.base), value * entry.factor, result);
    return false;
}

// Tells whether a unit is known by converting the value 1 and ignoring the result.
bool knownUnit(const QString& unit)
{
    double ignored = 0;
    return unitToBase(unit, 1, ignored);
}

// The seconds in a unit of durations a column names ("sec", "min"); 0 when
// it is none of them.
int secondsPer(const QString& unit)
{
    // Only seconds (1) and minutes (60) are known. Any other unit gives 0, which plan treats as
    // unknown.
    const QString name = unit.trimmed().toLower();
    if (name == QLatin1String("s") || name == QLatin1String("sec") || name == QLatin1String("seconds"))
        return 1;
    if (name == QLatin1String("min") || name == QLatin1String("minutes"))
        return 60;
    return 0;
}

// A column that names its unit in brackets ("Weight (kg)", "Duration
// (sec)"): the name without them, and the unit; the name as it is and no
// unit for any other column.
std::pair<QString, QString> splitUnit(const QString& name)
{
    // Only weight, distance and duration columns lose their bracketed unit. "Duration (sec)" gives
    // {"Duration", "sec"}, while "Weight Unit" and "Workout #" stay as they are. The name keeps
    // the file's case.
    static const QRegularExpression form(
        QStringLiteral("^\\s*(weight|distance|duration)\\s*\\(([^()]+)\\)\\s*$"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = form.match(name);
    if (!match.hasMatch())
        return {name, QString()};
    return {match.captured(1), match.captured(2).trimmed()};
}

// Set kinds: Hevy's set_type "warmup", Strong's set order "W". Drop sets
// and sets to failure ("dropset", "failure", "D", "F") are normal sets.
bool isWarmUp(const QString& kind)
{
    // For Strong, plan reads this from the set order column, where warm-up sets are numbered "W".
    const QString text = kind.trimmed();
    return text.compare(QLatin1String("warmup"), Qt::CaseInsensitive) == 0 ||
           text.compare(QLatin1String("W"), Qt::CaseInsensitive) == 0;
}

// The first grid column of an exercise with warm-up sets, and the cell text of each warm-up set in
// it.
const QString kSetTypeLabel = QStringLiteral("Set Type");
const QString kWarmUpCell = QStringLiteral("Warm-up");

// The name and value go through toviXMLGetValidString. control is one of this file's literals and
// is inserted as it is.
QString property(const QString& name, const char* control, const QString& value)
{
    return QStringLiteral("<property name=\"%1\" readonly=\"0\" control=\"%2\">%3</property>\n")
        .arg(toviXMLGetValidString(name), QLatin1String(control), toviXMLGetValidString(value));
}

// At most `decimals` places, without trailing zeros ("80", "82.5").
QString formatNumber(double value, int decimals)
{
    // The value is rounded to `decimals` places, and 'g' with 15 digits then drops trailing zeros:
    // 82.499 with 2 places gives "82.5", and 80.0 gives "80".
    const double scale = std::pow(10.0, decimals);
    return QString::number(std::round(value * scale) / scale, 'g', 15);
}

// The name of the meta element that carries a workout's key in its saved copy. importedKeys also
// uses it to narrow its query.
const QString kImportMeta = QStringLiteral("import");

// The names of the library's exercises in lower case, as CToviLibrary lists
// them (an item of type "workout" with an identifier, a name and a set),
// read in one scan of the file without building its document: the preview
// only tells known exercises from new ones. False when the scan cannot
// read the file.
bool scanExerciseNames(const QString& login, QSet<QString>& names)
{
    // A path that cannot be built makes the scan fail. Its callers then fall back to loading the
    // library, or load it whole.
    QString path;
    try
    {
        path = CToviPathBuilder::GetProfileLibraryDataPath(login);
    }
    catch (const CToviFileException&)
    {
        return false;
    }
    // The state lasts across the callbacks. The root must be an unprefixed "library". Each element
    // at depth 1 first hands the previous item to take, and a "set" at depth 2 marks the current
    // item as having one. The last item is taken after the scan.
    bool isLibrary = false;
    bool exercise = false; // the item read is a workout entry
    bool hasSet = false;
    std::string_view name;
    QString pending;
    const auto take = [&]
    {
        if (exercise && hasSet)
            names.insert(pending.trimmed().toLower());
        exercise = hasSet = false;
    };
    const bool scanned =
        toviXmlScanFile(path,
                        [&](const toviXmlScanElementTag& element)
                        {
                            if (element.depth == 0)
                                isLibrary = element.prefix.empty() && element.name == "library";
                            else if (!isLibrary)
                                return;
                            else if (element.depth == 1)
                            {
                                take();
                                name = element.Attribute("name");
                                exercise = element.name == "item" && element.Attribute("type") == "workout" &&
                                           !element.Attribute("id").empty() && !name.empty();
                                if (exercise)
                                    pending = QString::fromUtf8(name.data(), qsizetype(name.size()));
                            }
                            else if (element.depth == 2 && element.name == "set")
                                hasSet = true;
                        });
    take();
    // A file whose root is not a library counts as unread, even when the scan itself succeeded.
    return scanned && isLibrary;
}

// The calendar's month files and saved copies: each month file read and
// saved once, each of its days in a savepoint of the month's transaction.
class HistoryCalendar : public CToviCalendarData
{
public:
    using CToviCalendarData::CToviCalendarData;

    // One calendar item to add for a day: the source as parentid, the workout's name and start
    // time, and the XML of its saved copy.
    struct EntryTag
    {
        QString parentId;
        QString name;
        QTime time;
        QString xml; // the saved copy
    };
    // A statistic item of the day and its value in base units.
    struct ValueTag
    {
        toviStatsItemTag item;
        double base = 0;
    };
    struct DayTag
    {
        QDate day;
        QList<EntryTag> entries;
        QList<ValueTag> values;
    };
    // What became of a day: the values it received, or why it was left as
    // it was.
    struct StoredTag
    {
        // The number of values actually inserted for the day. Values the day already had are not
        // counted.
        int added = 0;
        QString failure; // empty when it was stored
    };

    // Adds the entries of the days (all of one month, in order) and the
    // values each day has no value of yet. The month file is read once, as
    // it is under the profile's lock, and saved once; the database's changes
    // are committed only once it is saved, and the file is put back when the
    // commit fails. A day that fails is left as it was; the others are
    // stored.
    QList<StoredTag> StoreMonth(CToviDatabase& db, const QList<DayTag>& days)
    {
        // One result per day, each starting as stored with nothing added. failAll later sets a
        // reason only on days that have none, so an earlier day's own failure is kept.
        QList<StoredTag> stored(days.size());
        const auto failAll = [&](const QString& why)
        {
            for (StoredTag& day : stored)
                if (day.failure.isEmpty())
                    day = {0, why};
            return stored;
        };
        // The month and the rows as they are now, and no other writer until
        // both are stored.
        const CToviProfileLock lock(GetLogin());
        if (lock.IsBusy())
            return failAll(lock.GetErrorString());
        // days must not be empty. All of them belong to the month of the first day.
        const QDate first = days.first().day;
        CToviXmlDocument month;
        if (!loadMonth(first, true, month))
            return failAll(GetLastError());
        const QString path = month.GetUrl();
        // A copy of the month as it was read, written back if the database commit fails after the
        // file has been saved.
        CToviXmlDocument original = month.Clone();
        // IMMEDIATE makes SQLite take the write lock now, so no other connection can write between
        // reading the month and committing.
        if (db.Execute(QStringLiteral("BEGIN IMMEDIATE")) != toviSuccess)
            return failAll(db.GetLastErrorDescription());
        bool any = false;
        for (qsizetype i = 0; i < days.size(); ++i)
        {
            // The XML copy from before the day, restored when the day fails, just as ROLLBACK TO
            // undoes the day's rows.
            const CToviXmlDocument before = month.Clone();
            QString why;
            // A failure at any of the three steps rolls the day back. In SQLite, ROLLBACK TO keeps
            // the savepoint open, so RELEASE follows to close it. The reason comes from storeDay
            // when it gave one, otherwise from the database.
            if (db.Execute(QStringLiteral("SAVEPOINT day")) != toviSuccess ||
                !storeDay(db, month, days[i], stored[i].added, why) ||
                db.Execute(QStringLiteral("RELEASE day")) != toviSuccess)
            {
                stored[i] = {0, why.isEmpty() ? db.GetLastErrorDescription() : why};
                db.Execute(QStringLiteral("ROLLBACK TO day"));
                db.Execute(QStringLiteral("RELEASE day"));
                month = before;
                continue;
            }
            any = true;
        }
        QString why;
        // When no day succeeded, everything is rolled back and the file is not touched. Otherwise
        // the file is saved before the commit, so a commit is made only after a saved file, and a
        // failed commit puts the file back.
        if (!any)
            db.Execute(QStringLiteral("ROLLBACK"));
        else if (!saveMonth(month, first, path))
            why = GetLastError();
        else if (db.Execute(QStringLiteral("COMMIT")) != toviSuccess)
        {
            why = db.GetLastErrorDescription();
            saveMonth(original, first, path);
        }
        if (why.isEmpty())
            return stored;
        // After a failed save or commit, the transaction is rolled back and every day that had not
        // failed already gets that reason.
        db.Execute(QStringLiteral("ROLLBACK"));
        return failAll(why);
    }

private:
    // The day's entries and values into the loaded month and the open
    // transaction.
    bool storeDay(CToviDatabase& db, CToviXmlDocument& month, const DayTag& day, int& added, QString& why)
    {
        added = 0;
        try
        {
            CToviXmlNode date = findDate(month, day.day, true);
            // Entries another import stored since the file was read are
            // there already: each is stored once.
            QSet<QString> present;
            for (int i = 0; i < date.NumNodes(); ++i)
            {
                const CToviXmlNode item = date.GetNode(i);
                if (item.Name() == QLatin1String("item"))
                    present.insert(item.GetValue(QStringLiteral("parentid")) + QLatin1Char('|') +
                                   item.GetValue(QStringLiteral("time")) + QLatin1Char('|') +
                                   item.GetValue(QStringLiteral("name")));
            }
            for (const EntryTag& entry : day.entries)
            {
                if (present.contains(entry.parentId + QLatin1Char('|') +
                                     entry.time.toString(QStringLiteral("HH:mm:ss")) + QLatin1Char('|') +
                                     entry.name))
                    continue;
                const QString id = AllocateItemId(month, {});
                const QString snapshot = SnapshotId(day.day, id);
                // Any earlier row with this snapshot id is deleted before the insert, so the new
                // saved copy replaces it rather than failing on a duplicate.
                if (db.Execute(QStringLiteral("DELETE FROM EventItem WHERE EventItemIdentifier = ?"),
                               {snapshot}) != toviSuccess ||
                    db.Execute(QStringLiteral("INSERT INTO EventItem (EventItemIdentifier, EventItemData) "
                                              "VALUES (?, ?)"),
                               {snapshot, entry.xml}) != toviSuccess)
                    return false;
                CToviXmlNode item = date.InsertBefore(CToviXmlNode(), QStringLiteral("item"));
                item.SetValue(QStringLiteral("id"), id);
                item.SetValue(QStringLiteral("parentid"), entry.parentId);
                item.SetValue(QStringLiteral("name"), entry.name);
                item.SetValue(QStringLiteral("type"), QStringLiteral("workout"));
                item.SetValue(QStringLiteral("time"), entry.time.toString(QStringLiteral("HH:mm:ss")));
                // A workout of a history is one that happened.
                item.SetValue(QStringLiteral("done"), QStringLiteral("y"));
            }
            for (const ValueTag& value : day.values)
            {
                // ?1 to ?6 are numbered, so the date, name and group are reused in the NOT EXISTS
                // test. A value the day already has for that name and group is kept and not
                // replaced, and GetChangedRows is then 0.
                if (db.Execute(QStringLiteral("INSERT INTO StatsItem (StatsItemDate, StatsItemName, "
                                              "StatsItemValue, StatsItemCategory, StatsItemGroup, "
                                              "StatsItemStorage) SELECT ?1, ?2, ?3, ?4, ?5, ?6 WHERE NOT "
                                              "EXISTS (SELECT 1 FROM StatsItem WHERE StatsItemDate = ?1 AND "
                                              "StatsItemName = ?2 AND StatsItemGroup = ?5)"),
                               {CToviDatabase::FormatDate(day.day), value.item.name, value.base,
                                value.item.category, value.item.group, value.item.storage}) != toviSuccess)
                    return false;
                added += int(db.GetChangedRows());
            }
            // The day is flagged for statistics only when at least one value was actually
            // inserted.
            if (added > 0)
                date.SetValue(QStringLiteral("statistics"), QStringLiteral("1"));
        }
        catch (const CToviXmlException& failure)
        {
            // XML failures become the day's reason. A database failure returns false with `why`
            // empty, and StoreMonth then uses the database's description.
            why = QString::fromUtf8(failure.what());
            return false;
        }
        return true;
    }
};
} // namespace

// Column indices into a record, -1 for a column the file lacks. plan's field() gives an empty text
// for -1.
struct CToviWorkoutHistory::ColumnsTag
{
    int start = -1;
    int end = -1;
    int name = -1;
    int notes = -1;
    int duration = -1;
    int exercise = -1;
    int exerciseNotes = -1;
    int order = -1;
    int weight = -1;
    int weightUnit = -1;
    int reps = -1;
    int distance = -1;
    int distanceUnit = -1;
    int seconds = -1;
    int rpe = -1;
    int kind = -1;      // what kind of set a row is (warm-up or not)
    QString weightIn;   // the unit of a weight column that names one
    QString distanceIn; // likewise for distances
    int durationIn = 0; // the seconds per unit of a duration column that names one
};

CToviWorkoutHistory::CToviWorkoutHistory(const QString& login, const toviStatsUnitsTag& units)
    : m_csLogin(login), m_Units(units)
{
}

// Keeps the message and returns false, so that callers can write `return fail(...)`.
bool CToviWorkoutHistory::fail(const QString& message)
{
    m_csLastError = message;
    return false;
}

// The name written as each item's parentid and used as the first part of each key. It is empty
// while no layout is known.
QString CToviWorkoutHistory::GetSourceName() const
{
    switch (m_Layout)
    {
    case Strong:
        return QStringLiteral("Strong");
    case Hevy:
        return QStringLiteral("Hevy");
    default:
        return QString();
    }
}

// Workouts with no reason to skip them, meaning those Import would store.
int CToviWorkoutHistory::GetImportCount() const
{
    return int(std::count_if(m_Workouts.cbegin(), m_Workouts.cend(),
                             [](const toviHistoryWorkoutTag& workout) { return workout.skipped.isEmpty(); }));
}

// The results of any earlier read are cleared first, so a failed read leaves none.
bool CToviWorkoutHistory::Read(const QString& path, const QDate& today)
{
    m_Workouts.clear();
    m_Refused.clear();
    m_Layout = Unknown;
    QFile file(path);
    const QString name = QFileInfo(path).fileName();
    if (file.size() > kMaxFileSize)
        return fail(tr("\"%1\" is too large to import: a workout history may hold at most %2 MB.")
                        .arg(name)
                        .arg(kMaxFileSize / (1024 * 1024)));
    if (!file.open(QIODevice::ReadOnly))
        return fail(tr("\"%1\" could not be read.\n\n%2").arg(name, file.errorString()));
    // At most one byte more than the limit is read, so a file that grew after the size check still
    // fails ReadData's size test.
    const QByteArray data = file.read(qMin(file.size(), kMaxFileSize) + 1);
    if (file.error() != QFileDevice::NoError)
        return fail(tr("\"%1\" could not be read.\n\n%2").arg(name, file.errorString()));
    return ReadData(data, today);
}

bool CToviWorkoutHistory::ReadData(const QByteArray& data, const QDate& today)
{
    m_Workouts.clear();
    m_Refused.clear();
    m_Layout = Unknown;
    m_csLastError.clear();
    if (data.size() > kMaxFileSize)
        return fail(tr("The file is too large to import: a workout history may hold at most %1 MB.")
                        .arg(kMaxFileSize / (1024 * 1024)));
    if (data.trimmed().isEmpty())
        return fail(tr("The file is empty: there are no workouts to import."));
    // A NUL byte marks the data as binary, and it is refused before the CSV is split.
    if (data.contains('\0'))
        return fail(tr("The file is not a CSV file: it holds binary data."));
    toviCsvRecordsTag split;
    const QString why = toviCsvSplit(toviCsvUtf8(data), kMaxRecords, split);
    if (!why.isEmpty())
        return fail(tr("The file could not be read: %1.").arg(why));
    if (split.tooMany)
        return fail(tr("The file is too large to import: a workout history may hold at most %1 rows.")
                        .arg(kMaxRecords));
    // Byte-order marks alone leave no line, or only empty ones.
    if (std::all_of(split.records.cbegin(), split.records.cend(),
                    [](const QStringList& record) { return record.join(QString()).isEmpty(); }))
        return fail(tr("The file is empty: there are no workouts to import."));
    return plan(split.records, split.separator, today);
}

bool CToviWorkoutHistory::plan(const QList<QStringList>& records, char separator, const QDate& today)
{
    // The columns as the file names them (for messages), and without the
    // units some name in brackets (to find them).
    const QStringList& header = records.first();
    QStringList names;
    // The bracketed unit of each column, keyed by the column's plain name in lower case, e.g.
    // "weight" gives "kg".
    QHash<QString, QString> bracketed; // unit by column, in lower case
    for (const QString& name : header)
    {
        const auto [plain, unit] = splitUnit(name);
        names << plain;
        if (!unit.isEmpty())
            bracketed.insert(plain.toLower(), unit);
    }
    ColumnsTag c;
    // True only when every named column is present, compared without case against the names
    // stripped of units.
    const auto has = [&](std::initializer_list<const char*> wanted)
    {
        return std::all_of(wanted.begin(), wanted.end(),
                           [&](const char* name) { return column(names, name) >= 0; });
    };
    // Each layout's columns by name.
    using Column = std::pair<int ColumnsTag::*, const char*>;
    // Strong's plain "Notes" belong to the exercise and "Workout Notes" to the workout. Columns a
    // file lacks, such as "Weight Unit" in newer exports, stay -1.
    static const Column strong[] = {
        {&ColumnsTag::start, "Date"},
        {&ColumnsTag::name, "Workout Name"},
        {&ColumnsTag::duration, "Duration"},
        {&ColumnsTag::exercise, "Exercise Name"},
        {&ColumnsTag::order, "Set Order"},
        {&ColumnsTag::weight, "Weight"},
        {&ColumnsTag::weightUnit, "Weight Unit"},
        {&ColumnsTag::reps, "Reps"},
        {&ColumnsTag::distance, "Distance"},
        {&ColumnsTag::distanceUnit, "Distance Unit"},
        {&ColumnsTag::seconds, "Seconds"},
        {&ColumnsTag::exerciseNotes, "Notes"},
        {&ColumnsTag::notes, "Workout Notes"},
        {&ColumnsTag::rpe, "RPE"},
    };
    static const Column hevy[] = {
        {&ColumnsTag::start, "start_time"},
        {&ColumnsTag::end, "end_time"},
        {&ColumnsTag::name, "title"},
        {&ColumnsTag::notes, "description"},
        {&ColumnsTag::exercise, "exercise_title"},
        {&ColumnsTag::exerciseNotes, "exercise_notes"},
        {&ColumnsTag::order, "set_index"},
        {&ColumnsTag::kind, "set_type"},
        {&ColumnsTag::reps, "reps"},
        {&ColumnsTag::seconds, "duration_seconds"},
        {&ColumnsTag::rpe, "rpe"},
    };
    // Sets each listed member of c through its pointer to the column's index, or to -1.
    const auto take = [&](const auto& columns)
    {
        for (const auto& [member, name] : columns)
            c.*member = column(names, name);
    };
    // Strong is tested first. Its 2025 columns also match here, because splitUnit has already
    // removed the units in brackets.
    if (has({"Date", "Workout Name", "Exercise Name", "Set Order", "Weight", "Reps", "Distance", "Seconds"}))
    {
        m_Layout = Strong;
        take(strong);
        // Warm-up sets are numbered "W".
        c.kind = c.order;
        // Newer exports name the units in the columns: "Weight (kg)".
        for (const int index : {c.weight, c.distance, c.duration})
        {
            // A bracketed unit must be known: for duration one of s or min, otherwise one that
            // unitToBase converts. "Weight (stone)" refuses the whole file.
            const QString unit = index >= 0 ? bracketed.value(names[index].toLower()) : QString();
            if (!unit.isEmpty() && !(index == c.duration ? secondsPer(unit) > 0 : knownUnit(unit)))
            {
                m_Layout = Unknown;
                return fail(tr("The file is a workout history of Strong, but its column \"%1\" names a unit "
                               "this program does not know: \"%2\".")
                                .arg(header[index], unit));
            }
        }
        c.weightIn = bracketed.value(QStringLiteral("weight"));
        c.distanceIn = bracketed.value(QStringLiteral("distance"));
        // With no bracketed unit, durationIn is 0 and durations are parsed as they are, e.g. "1h
        // 5m".
        c.durationIn = c.duration >= 0 ? secondsPer(bracketed.value(QStringLiteral("duration"))) : 0;
    }
    else if (has({"title", "start_time", "exercise_title", "set_index", "reps", "duration_seconds"}) &&
             (has({"weight_kg"}) || has({"weight_lbs"})) && (has({"distance_km"}) || has({"distance_miles"})))
    {
        m_Layout = Hevy;
        take(hevy);
        // The unit is in the column's name.
        const bool kg = has({"weight_kg"});
        // Hevy puts the unit in the column name: weight_kg means kilograms, and weight_lbs pounds.
        // The same goes for km and miles.
        c.weight = column(names, kg ? "weight_kg" : "weight_lbs");
        c.weightIn = kg ? QStringLiteral("kg") : QStringLiteral("lb");
        const bool km = has({"distance_km"});
        c.distance = column(names, km ? "distance_km" : "distance_miles");
        c.distanceIn = km ? QStringLiteral("km") : QStringLiteral("mile");
    }
    else
        return fail(
            tr("The file is not a workout history this program knows: its first line names the "
               "columns\n\n%1\n\nwhere a Strong export names\n\n%2\n\n(older ones also \"Weight "
               "Unit\" and \"Distance Unit\", separated by \";\"), a Strong export of 2025 names\n\n%3\n\n"
               "(separated by \";\", with the weight in kg or lbs and the distance in meters, km, miles "
               "or feet) and a Hevy export names\n\n%4\n\n(or weight_lbs and distance_miles).")
                .arg(header.join(QStringLiteral(", ")), QLatin1String(kStrongColumns),
                     QLatin1String(kStrong2025Columns), QLatin1String(kHevyColumns)));

    // Files separated by ";" may write decimal commas, but not all of them
    // do: a comma is the decimal sign only in a figure without a point.
    const bool decimalComma = separator != ',';
    // byKey maps a workout key to its index in m_Workouts. It is used only while the rows are
    // read, before the sort.
    const QString source = GetSourceName();
    QHash<QString, int> byKey;
    // Every row of a workout repeats its times: each text is read once.
    QHash<QString, QDateTime> starts;
    // Also parses end times. Each distinct text is parsed once and reused for the other rows of
    // the workout.
    const auto cachedStart = [&](const QString& text)
    {
        auto found = starts.constFind(text);
        if (found == starts.cend())
            found = starts.insert(text, parseStart(text));
        return *found;
    };
    // Record 0 is the header. line counts it as 1, so the first data record is reported as 2.
    for (qsizetype r = 1; r < records.size(); ++r)
    {
        const QStringList& record = records[r];
        const int line = int(r + 1);
        // Empty records are passed over without being refused.
        if (record.join(QString()).isEmpty())
            continue;
        const auto refuse = [&](const QString& reason) { m_Refused.append({line, reason}); };
        // A record with a different number of fields is refused whole, since its columns cannot be
        // matched to the header.
        if (record.size() != header.size())
        {
            refuse(tr("%1 columns where the first line names %2").arg(record.size()).arg(header.size()));
            continue;
        }
        const auto field = [&](int index) { return index >= 0 ? record[index] : QString(); };
        // A number of the column, in base units when unit names one.
        QString problem;
        // Gives no value for an empty field, and also once the row already has a problem, so only
        // the first problem is reported. A bad number sets the problem.
        const auto number = [&](int index, const QString& unit) -> std::optional<double>
        {
            QString text = field(index);
            if (text.isEmpty() || !problem.isEmpty())
                return std::nullopt;
            // With decimalComma, "82,5" is read as 82.5. "1,234.5" keeps its comma because it has
            // a point, and then fails as a bad number.
            if (decimalComma && !text.contains(QLatin1Char('.')))
                text.replace(QLatin1Char(','), QLatin1Char('.'));
            bool ok = false;
            double value = text.toDouble(&ok);
            if (!ok || !std::isfinite(value) || value < 0)
            {
                problem = tr("bad number in \"%1\": \"%2\"").arg(header[index], field(index));
                return std::nullopt;
            }
            // Some programs write 0 into the columns a set does not use.
            if (value == 0 || (!unit.isEmpty() && !unitToBase(unit, value, value)))
                return std::nullopt;
            return value;
        };
        // Strong writes rest timers as rows of their own; they are not sets and are passed over.
        if (m_Layout == Strong &&
            field(c.order).compare(QLatin1String("Rest Timer"), Qt::CaseInsensitive) == 0)
            continue;
        // The first empty field among start, name and exercise names the problem.
        for (const int required : {c.start, c.name, c.exercise})
            if (field(required).isEmpty() && problem.isEmpty())
                problem = tr("no value in \"%1\"").arg(header[required]);
        const QDateTime start = cachedStart(field(c.start));
        if (problem.isEmpty() && !start.isValid())
            problem = tr("bad date: \"%1\"").arg(field(c.start));
        // The units: named by the row, by the column, or the profile's.
        const auto unitOf = [&](int index, const QString& ofColumn, const QString& ofProfile,
                                const char* base) -> QString
        {
            if (!field(index).isEmpty())
                return field(index);
            if (!ofColumn.isEmpty())
                return ofColumn;
            return ofProfile.isEmpty() ? QLatin1String(base) : ofProfile;
        };
        const QString weightUnit = unitOf(c.weightUnit, c.weightIn, m_Units.weight, "kg");
        const QString distanceUnit = unitOf(c.distanceUnit, c.distanceIn, m_Units.distance, "km");
        for (const QString& unit : {weightUnit, distanceUnit})
            if (problem.isEmpty() && !knownUnit(unit))
                problem = tr("unknown unit: \"%1\"").arg(unit);
        toviHistorySetTag set;
        set.weight = number(c.weight, weightUnit);
        set.reps = number(c.reps, QString());
        set.distance = number(c.distance, distanceUnit);
        set.seconds = number(c.seconds, QString());
        set.rpe = number(c.rpe, QString());
        set.warmUp = isWarmUp(field(c.kind));
        int seconds = 0;
        // A Strong duration in a bracketed unit is scaled and capped: "45" in "Duration (min)"
        // gives 2700. For Hevy the length is end minus start, clamped to 0..kMaxWorkoutSeconds,
        // and 0 when either time is invalid.
        if (m_Layout == Strong)
        {
            seconds = parseDuration(field(c.duration));
            if (seconds < 0 && problem.isEmpty())
                problem = tr("bad duration: \"%1\"").arg(field(c.duration));
            else if (c.durationIn > 0)
                seconds = int(std::min<qint64>(qint64(seconds) * c.durationIn, kMaxWorkoutSeconds));
        }
        else if (const QDateTime end = cachedStart(field(c.end)); end.isValid() && start.isValid())
            seconds = int(std::clamp<qint64>(start.secsTo(end), 0, kMaxWorkoutSeconds));
        // A row is refused only after all its fields have been read, with the first problem found.
        if (!problem.isEmpty())
        {
            refuse(problem);
            continue;
        }

        const QString name = field(c.name);
        // The key looks like "Strong|2024-03-05T07:30:00|Push Day". Every row with the same key
        // joins one workout, whose line, notes and seconds come from its first row.
        const QString key = source + QLatin1Char('|') + start.toString(Qt::ISODate) + QLatin1Char('|') + name;
        auto found = byKey.constFind(key);
        if (found == byKey.cend())
        {
            toviHistoryWorkoutTag workout;
            workout.line = line;
            workout.start = start;
            workout.name = name;
            workout.notes = field(c.notes);
            workout.seconds = seconds;
            workout.key = key;
            // Compared by day, so a workout later today is not in the future.
            if (start.date() > today)
                workout.skipped = tr("it lies in the future");
            found = byKey.insert(key, int(m_Workouts.size()));
            m_Workouts.append(workout);
        }
        toviHistoryWorkoutTag& workout = m_Workouts[*found];
        const QString exercise = field(c.exercise);
        // Exercises are matched without case, and the first spelling is kept.
        auto match = std::find_if(workout.exercises.begin(), workout.exercises.end(),
                                  [&](const toviHistoryExerciseTag& tag)
                                  { return tag.name.compare(exercise, Qt::CaseInsensitive) == 0; });
        if (match == workout.exercises.end())
            match = workout.exercises.insert(workout.exercises.end(), {exercise, QString(), {}});
        // Notes may be written on every set: each text once.
        const QString notes = field(c.exerciseNotes);
        // Notes repeated on every set are kept once, with different notes joined by "; ".
        if (!notes.isEmpty() && !match->notes.split(QStringLiteral("; ")).contains(notes))
            match->notes += (match->notes.isEmpty() ? QString() : QStringLiteral("; ")) + notes;
        match->sets.append(set);
    }
    // Workouts are sorted by start. The sort is stable, so equal starts keep the file's order. The
    // indices in byKey are not used after this.
    std::stable_sort(m_Workouts.begin(), m_Workouts.end(),
                     [](const toviHistoryWorkoutTag& a, const toviHistoryWorkoutTag& b)
                     { return a.start < b.start; });
    QSet<QString> imported;
    // Without the imported keys, the results would mark nothing as imported already, so everything
    // is cleared and importedKeys' message is kept.
    if (!importedKeys(imported))
    {
        m_Workouts.clear();
        m_Refused.clear();
        return false;
    }
    for (toviHistoryWorkoutTag& workout : m_Workouts)
        if (workout.skipped.isEmpty() && imported.contains(workout.key))
            workout.skipped = tr("imported already");
    // Which exercises the import would add to the library.
    QSet<QString> known;
    // When neither the scan nor the library load succeeds, inLibrary is left as the tag sets it.
    bool read = scanExerciseNames(m_csLogin, known);
    if (!read)
    {
        CToviLibrary library(m_csLogin, toviModuleWorkout);
        read = library.Load();
        for (const toviLibraryEntryTag& entry : library.GetEntries())
            known.insert(entry.name.trimmed().toLower());
    }
    if (read)
    {
        for (toviHistoryWorkoutTag& workout : m_Workouts)
            for (toviHistoryExerciseTag& exercise : workout.exercises)
                exercise.inLibrary = known.contains(exercise.name.trimmed().toLower());
    }
    return true;
}

// Collects keys from two places: the calendar items of this source in the months involved, rebuilt
// in plan's key format, and the meta texts of saved copies. An edited or rewritten copy is
// therefore still found through its calendar item.
bool CToviWorkoutHistory::importedKeys(QSet<QString>& keys)
{
    keys.clear();
    CToviDatabase db;
    QString why;
    std::unique_ptr<CToviRecordset> rows;
    if (db.ConnectProfile(m_csLogin, why))
        rows =
            db.GetDisconnectedRecordset(QStringLiteral("SELECT EventItemData FROM EventItem WHERE "
                                                       "instr(EventItemData, '<meta name=\"import\">') > 0"));
    // A failed connection or query is reported, with the connection's reason when there is one.
    if (!rows)
        return fail(tr("The calendar could not be read.\n\n%1")
                        .arg(why.isEmpty() ? db.GetLastErrorDescription() : why));
    // The calendar's entries of the months involved: an entry of this
    // source with the workout's name at its start, whatever became of its
    // saved copy (the Workout Builder rewrites it when the user edits it).
    QSet<QDate> months;
    for (const toviHistoryWorkoutTag& workout : std::as_const(m_Workouts))
        months.insert(QDate(workout.Day().year(), workout.Day().month(), 1));
    CToviCalendarData calendar(m_csLogin);
    for (const QDate& month : std::as_const(months))
        for (const toviCalendarDayTag& day : calendar.ReadMonth(month, true))
            for (const toviCalendarItemTag& item : day.items)
                if (item.parentId == GetSourceName())
                    keys.insert(item.parentId + QLatin1Char('|') +
                                QDateTime(day.date, item.time).toString(Qt::ISODate) + QLatin1Char('|') +
                                item.name);
    // A saved copy that does not load as XML is skipped. Only direct children of its root are
    // searched for the meta.
    for (rows->MoveFirst(); !rows->IsEOF(); rows->MoveNext())
    {
        CToviXmlDocument snapshot;
        if (!snapshot.LoadXML(rows->GetValue(0).toString()))
            continue;
        const CToviXmlNode root = snapshot.AsNode();
        for (int i = 0; i < root.NumNodes(); ++i)
        {
            const CToviXmlNode child = root.GetNode(i);
            if (child.Name() == QLatin1String("meta") &&
                child.GetValue(QStringLiteral("name")) == kImportMeta)
                keys.insert(child.GetText());
        }
    }
    return true;
}

QString CToviWorkoutHistory::SetLabels(const toviHistoryExerciseTag& exercise)
{
    // A label is set when any set has that value. number() gives no value for 0, so a column of
    // zeros adds no label.
    bool warmUp = false, reps = false, weight = false, distance = false, time = false, rpe = false;
    for (const toviHistorySetTag& set : exercise.sets)
    {
        warmUp = warmUp || set.warmUp;
        reps = reps || set.reps;
        weight = weight || set.weight;
        distance = distance || set.distance;
        time = time || set.seconds;
        rpe = rpe || set.rpe;
    }
    QString labels;
    for (const auto& [used, label] :
         {std::pair{reps, "Reps|"}, std::pair{weight, "Weight|"}, std::pair{distance, "Distance|"},
          std::pair{time, "Time|"}, std::pair{rpe, "RPE|"}})
        if (used)
            labels += QLatin1String(label);
    // The order is fixed: Reps, Weight, Distance, Time, RPE. With none of them, "Reps|" is used.
    // Sets with reps and weight plus a warm-up give "Set Type|Reps|Weight|".
    if (labels.isEmpty())
        labels = QStringLiteral("Reps|");
    // The warm-up sets are told apart in a column of their own, first.
    return warmUp ? kSetTypeLabel + QLatin1Char('|') + labels : labels;
}

QString CToviWorkoutHistory::FormatSet(const toviHistorySetTag& set, const QString& labels) const
{
    const CToviStatsStorage weight(QStringLiteral("weight"));
    const CToviStatsStorage distance(QStringLiteral("distance"));
    QString row;
    // One cell per label, each followed by '|', left empty when the set lacks that value. Labels
    // "Reps|Weight|" with 8 reps at 80 kg in a kg profile give "8|80|".
    for (const QString& label : labels.split(QLatin1Char('|'), Qt::SkipEmptyParts))
    {
        if (label == kSetTypeLabel && set.warmUp)
            row += kWarmUpCell;
        else if (label == QLatin1String("Reps") && set.reps)
            row += formatNumber(*set.reps, 2);
        else if (label == QLatin1String("Weight") && set.weight)
            row += formatNumber(weight.ToShown(*set.weight, m_Units), 2);
        else if (label == QLatin1String("Distance") && set.distance)
            row += formatNumber(distance.ToShown(*set.distance, m_Units), 3);
        else if (label == QLatin1String("Time") && set.seconds)
            row += CToviStatsStorage::FormatTime(*set.seconds);
        else if (label == QLatin1String("RPE") && set.rpe)
            row += formatNumber(*set.rpe, 1);
        row += QLatin1Char('|');
    }
    return row;
}

QString CToviWorkoutHistory::snapshotXml(const toviHistoryWorkoutTag& workout,
                                         const QHash<QString, QString>& names) const
{
    // The saved copy is built as text. Its workout part holds the duration only when it is above
    // 0, and the notes only when there are some.
    QString xml = toviXMLGetEncodingString(true) +
                  QStringLiteral("<item id=\"0\" type=\"workout\" name=\"Workout Sheet\" readonly=\"0\">\n") +
                  QStringLiteral("<part name=\"%1\">\n").arg(toviXMLGetValidString(workout.name));
    if (workout.seconds > 0)
        xml += property(QStringLiteral("Duration"), "time", CToviStatsStorage::FormatTime(workout.seconds));
    if (!workout.notes.isEmpty())
        xml += property(QStringLiteral("Notes"), "default", workout.notes);
    for (const toviHistoryExerciseTag& exercise : workout.exercises)
    {
        // The library's spelling is used for an exercise it knows, and the file's spelling
        // otherwise.
        const QString name = names.value(exercise.name.trimmed().toLower(), exercise.name);
        const QString labels = SetLabels(exercise);
        xml += QStringLiteral("<set name=\"%1\">\n").arg(toviXMLGetValidString(name)) +
               property(QStringLiteral("$SET_LABELS"), "gridheader", labels);
        // Sets are numbered from 1 as $SET_NUM_1, $SET_NUM_2 and so on, each a grid row under the
        // $SET_LABELS header. Exercise notes are written even when empty.
        for (qsizetype i = 0; i < exercise.sets.size(); ++i)
            xml += property(QStringLiteral("$SET_NUM_%1").arg(i + 1), "grid",
                            FormatSet(exercise.sets[i], labels));
        xml += property(QStringLiteral("Notes"), "default", exercise.notes) + QStringLiteral("</set>\n");
    }
    // The key goes into the meta element last, where importedKeys finds it on later reads and
    // imports.
    return xml + QStringLiteral("</part>\n<meta name=\"%1\">%2</meta>\n</item>")
                     .arg(kImportMeta, toviXMLGetValidString(workout.key));
}

bool CToviWorkoutHistory::Import(toviHistoryResultTag& result)
{
    result = toviHistoryResultTag();
    m_csLastError.clear();
    // What another import stored meanwhile is not added again.
    QSet<QString> imported;
    // Keys are read again because another import may have stored workouts since plan ran.
    if (!importedKeys(imported))
        return false;
    // QMap keeps the days in date order, so each month's days reach StoreMonth together and in
    // order, as it requires.
    QMap<QDate, QList<const toviHistoryWorkoutTag*>> days;
    for (const toviHistoryWorkoutTag& workout : std::as_const(m_Workouts))
        if (workout.skipped.isEmpty() && !imported.contains(workout.key))
            days[workout.Day()].append(&workout);
    // With nothing left to store, the import succeeds and the result stays all zero.
    if (days.isEmpty())
        return true;

    // The library's entries by name; the missing ones are created. The
    // library is read whole only when the file meets some of its exercises:
    // their statistic items are in it.
    QSet<QString> known;
    // If the scan fails, meets starts true and the library is loaded whole. Otherwise it is loaded
    // only when the scan found at least one of the file's exercises; when it found none, every
    // exercise is new.
    bool meets = !scanExerciseNames(m_csLogin, known);
    for (const auto& workouts : std::as_const(days))
        for (const toviHistoryWorkoutTag* workout : workouts)
            for (const toviHistoryExerciseTag& exercise : workout->exercises)
                meets = meets || known.contains(exercise.name.trimmed().toLower());
    CToviLibrary library(m_csLogin, toviModuleWorkout);
    if (meets && !library.Load())
        return fail(
            tr("The workouts could not be imported; nothing was stored.\n\n%1").arg(library.GetLastError()));
    QHash<QString, QString> ids;   // by name in lower case
    QHash<QString, QString> names; // the library's spelling, likewise
    for (const toviLibraryEntryTag& entry : library.GetEntries())
    {
        ids.insert(entry.name.trimmed().toLower(), entry.id);
        names.insert(entry.name.trimmed().toLower(), entry.name);
    }
    // The new exercises, each once, added together.
    QList<toviExerciseChoicesTag> missing;
    // Kept parallel to missing, index for index, so each new id is matched to its lower-case name.
    QStringList missingKeys; // their names in lower case
    for (const auto& workouts : std::as_const(days))
        for (const toviHistoryWorkoutTag* workout : workouts)
            for (const toviHistoryExerciseTag& exercise : workout->exercises)
            {
                const QString lower = exercise.name.trimmed().toLower();
                if (ids.contains(lower) || missingKeys.contains(lower))
                    continue;
                const QString labels = SetLabels(exercise);
                toviExerciseChoicesTag choices;
                choices.csName = exercise.name.trimmed();
                // An exercise with reps or weight becomes anaerobic with reps and weight. Any
                // other becomes one with duration and distance.
                choices.bAnaerobic =
                    labels.contains(QLatin1String("Reps|")) || labels.contains(QLatin1String("Weight|"));
                choices.bReps = choices.bWeight = choices.bAnaerobic;
                choices.bDuration = choices.bDistance = !choices.bAnaerobic;
                missing.append(choices);
                missingKeys.append(lower);
            }
    // The statistic items of each exercise, read once; those of the new
    // ones from the entries as they were added.
    CToviStatsCatalog catalog(m_csLogin);
    QHash<QString, QList<toviStatsItemTag>> items;
    if (!missing.isEmpty())
    {
        CToviExerciseWizard wizard(m_csLogin);
        QStringList errors;
        // The returned ids are parallel to missing, and an empty id means that the exercise failed
        // with errors[i]. The empty id is still recorded, so the exercise is not tried again; its
        // itemsOf list is empty, so it adds no values, while its workouts are still stored.
        const QStringList added = wizard.AddExercises(missing, errors);
        for (qsizetype i = 0; i < missing.size(); ++i)
        {
            ids.insert(missingKeys[i], added[i]);
            if (added[i].isEmpty())
            {
                result.failures << tr("\"%1\" could not be added to the library.\n\n%2")
                                       .arg(missing[i].csName, errors[i]);
                continue;
            }
            names.insert(missingKeys[i], missing[i].csName);
            ++result.exercises;
            CToviXmlDocument entry;
            QList<CToviLibrarySet> sets;
            // The items of a new exercise come from the XML the wizard builds for it, without
            // reading the library again.
            if (entry.LoadXML(CToviExerciseWizard::BuildExerciseXml(missing[i], added[i])))
                toviForEachChild(entry.AsNode(), QLatin1String("set"),
                                 [&](const CToviXmlNode& set) { sets.append(CToviLibrarySet(set)); });
            items.insert(added[i], CToviStatsCatalog::ExerciseItems(missing[i].csName, sets));
        }
    }

    // The items of each library id are read once and cached. An empty id caches an empty list
    // without asking the catalog.
    const auto itemsOf = [&](const QString& id) -> const QList<toviStatsItemTag>&
    {
        auto found = items.find(id);
        if (found == items.end())
        {
            QList<toviStatsItemTag> read;
            if (!id.isEmpty())
                catalog.GetExerciseItems(library, id, read);
            found = items.insert(id, read);
        }
        return *found;
    };

    // The days month by month, each month's file read and saved once.
    const QString source = GetSourceName();
    HistoryCalendar calendar(m_csLogin);
    CToviDatabase db;
    QString unconnected;
    // A failed connection does not end the import: every day then fails with that reason in
    // storeMonth.
    if (!db.ConnectProfile(m_csLogin, unconnected) && unconnected.isEmpty())
        unconnected = db.GetLastErrorDescription();
    QList<HistoryCalendar::DayTag> month;
    // Days that were stored add their entry count, their added values and one day to the result.
    // Failed days add a message with the date.
    const auto storeMonth = [&]
    {
        const QList<HistoryCalendar::StoredTag> stored =
            unconnected.isEmpty() ? calendar.StoreMonth(db, month)
                                  : QList<HistoryCalendar::StoredTag>(month.size(), {0, unconnected});
        for (qsizetype i = 0; i < month.size(); ++i)
        {
            if (!stored[i].failure.isEmpty())
            {
                result.failures
                    << tr("The workouts of %1 could not be imported; that day was left as it was.\n\n%2")
                           .arg(QLocale().toString(month[i].day, QLocale::LongFormat), stored[i].failure);
                continue;
            }
            result.workouts += int(month[i].entries.size());
            result.statistics += stored[i].added;
            ++result.days;
        }
        month.clear();
    };
    // The collected days are stored whenever the month changes, so StoreMonth gets one month at a
    // time.
    for (auto day = days.cbegin(); day != days.cend(); ++day)
    {
        if (!month.isEmpty() &&
            (month.first().day.year() != day.key().year() || month.first().day.month() != day.key().month()))
            storeMonth();
        QList<HistoryCalendar::EntryTag> entries;
        // The day's results: the best 1RM, the total duration and distance.
        QMap<std::pair<QString, QString>, HistoryCalendar::ValueTag> values;
        for (const toviHistoryWorkoutTag* workout : day.value())
        {
            entries.append({source, workout->name, workout->start.time(), snapshotXml(*workout, names)});
            for (const toviHistoryExerciseTag& exercise : workout->exercises)
                for (const toviStatsItemTag& item : itemsOf(ids.value(exercise.name.trimmed().toLower())))
                {
                    double total = 0;
                    bool any = false;
                    for (const toviHistorySetTag& set : exercise.sets)
                    {
                        // Warm-ups say nothing of the strength, but their time
                        // and distance are part of the totals.
                        if (item.storage == QLatin1String("weight"))
                        {
                            // Only working sets with a weight and reps count towards strength;
                            // warm-ups are skipped.
                            if (set.warmUp || !set.weight || !set.reps || *set.reps <= 0)
                                continue;
                            // Epley's estimate; one rep is the weight itself.
                            const double estimate =
                                *set.reps == 1 ? *set.weight : *set.weight * (1 + *set.reps / 30.0);
                            total = std::max(total, estimate);
                            any = true;
                        }
                        else if (item.storage == QLatin1String("time") && set.seconds)
                            total += *set.seconds, any = true;
                        else if (item.storage == QLatin1String("distance") && set.distance)
                            total += *set.distance, any = true;
                    }
                    if (!any)
                        continue;
                    HistoryCalendar::ValueTag& value = values[{item.group, item.name}];
                    // A new map entry has an empty name, which marks the first contribution.
                    const bool first = value.item.name.isEmpty();
                    value.item = item;
                    // Weight keeps the larger value, while time and distance add up: 3 km in one
                    // workout and 5 km in another give 8 km.
                    value.base = first                                     ? total
                                 : item.storage == QLatin1String("weight") ? std::max(value.base, total)
                                                                           : value.base + total;
                }
        }
        month.append({day.key(), entries, values.values()});
    }
    // Stores the last month, which the loop leaves collected.
    storeMonth();
    if (result.failures.isEmpty())
        return true;
    // Any failed day makes the import return false, with all messages joined. The days that were
    // stored stay stored and are counted in result.
    return fail(result.failures.join(QStringLiteral("\n\n")));
}

// The statistics sheet of a day on a real profile database, read back with
// SQLite's own interface: figures shown in the user's units, values saved
// without drift, typed values converted, a failed save rolled back, the
// calendar's mark, groups kept per root, rows of other kinds left alone,
// Copy From Date and the sheet's document.

#include "CToviCalendarData.h"
#include "CToviStatsSheet.h"
#include "builderTestSupport.h"
#include "statsTestSupport.h"

#include <QFile>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <tuple>

namespace
{
// Tests drive CToviStatsSheet against the profile database that BuilderProfile provides, using a
// second SQLite connection to seed StatsItem rows and read them back without going through the
// sheet. A test inserts rows through Insert, builds a sheet for a login and a set of units, and
// calls Load for one day. It then edits, deletes or adds rows, calls Save, and compares Rows()
// snapshots taken before and after. Mark reads the calendar's statistics flag for the day. kNone,
// an empty units tag, is the third set of units alongside kMetric and kImperial.
const toviStatsUnitsTag kNone{};

// The day every sheet loads and saves.
const QDate kDay(2026, 5, 4);
// A week before kDay; rows on it must survive saves of kDay, and CopyFrom reads from it.
const QDate kOtherDay(2026, 4, 27);

// A StatsItem row as SQLite holds it; values as QVariants so that NULL,
// text and numbers stay apart.
struct DbRow
{
    // Kept in the same order as the INSERT and SELECT columns; Insert, Rows and PrintTo all walk
    // the fields in this order, so reordering them breaks all three.
    QVariant date, name, value, category, group, storage;
    // Member-wise equality lets EXPECT_EQ compare whole row vectors.
    bool operator==(const DbRow&) const = default;
};

// gtest calls this to print a DbRow on failure. Doubles get 17 significant digits, so a drift such
// as 80 against 80.00000000000001 is visible. NULL is printed as a word, so it cannot be confused
// with empty text.
void PrintTo(const DbRow& row, std::ostream* out)
{
    *out << '{';
    for (const QVariant* v : {&row.date, &row.name, &row.value, &row.category, &row.group, &row.storage})
        *out << (v->isNull()                        ? std::string("NULL")
                 : v->typeId() == QMetaType::Double ? QString::number(v->toDouble(), 'g', 17).toStdString()
                                                    : v->toString().toStdString())
             << ' ';
    *out << '}';
}

// Fixture on top of BuilderProfile, which supplies login. db is a raw read-write connection to the
// same database file the sheet uses.
class StatsSheet : public BuilderProfile
{
protected:
    void SetUp() override
    {
        BuilderProfile::SetUp();
        // Opened without SQLITE_OPEN_CREATE, so a missing profile database fails here instead of
        // creating an empty file.
        ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(CToviPathBuilder::GetProfileDbPath(login)).constData(),
                                  &db, SQLITE_OPEN_READWRITE, nullptr),
                  SQLITE_OK);
        // Lets this connection wait up to 5000 ms for a lock held elsewhere instead of failing at
        // once with SQLITE_BUSY.
        sqlite3_busy_timeout(db, 5000);
    }
    // sqlite3_close accepts a null handle, which matters after UnreadableDayIsNotReplaced has set
    // db to null.
    void TearDown() override { sqlite3_close(db); }

    // Runs one or more SQL statements. A failure is a non-fatal expectation carrying SQLite's
    // message, so the test goes on to its own checks.
    void Exec(const char* sql)
    {
        char* error = nullptr;
        EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
        sqlite3_free(error);
    }

    // Picks the SQLite storage class from the QVariant's type: null gives NULL, double gives REAL,
    // Int or LongLong gives INTEGER, and anything else becomes TEXT. For example, a category of
    // 0.5 is stored as REAL and "body" as TEXT. SQLITE_TRANSIENT is required because the UTF-8
    // buffer is a temporary destroyed before sqlite3_step runs.
    static void Bind(sqlite3_stmt* statement, int at, const QVariant& value)
    {
        if (value.isNull())
            sqlite3_bind_null(statement, at);
        else if (value.typeId() == QMetaType::Double)
            sqlite3_bind_double(statement, at, value.toDouble());
        else if (value.typeId() == QMetaType::Int || value.typeId() == QMetaType::LongLong)
            sqlite3_bind_int64(statement, at, value.toLongLong());
        else
            sqlite3_bind_text(statement, at, value.toString().toUtf8().constData(), -1, SQLITE_TRANSIENT);
    }

    // Prepares one INSERT, binds all six fields and steps it once, storing each value with exactly
    // the type Bind picks.
    void Insert(const DbRow& row)
    {
        sqlite3_stmt* statement = nullptr;
        ASSERT_EQ(
            sqlite3_prepare_v2(db,
                               "INSERT INTO StatsItem (StatsItemDate, StatsItemName, StatsItemValue, "
                               "StatsItemCategory, StatsItemGroup, StatsItemStorage) VALUES (?,?,?,?,?,?)",
                               -1, &statement, nullptr),
            SQLITE_OK);
        // SQLite parameter indices start at 1.
        int at = 1;
        for (const QVariant* v : {&row.date, &row.name, &row.value, &row.category, &row.group, &row.storage})
            Bind(statement, at++, *v);
        EXPECT_EQ(sqlite3_step(statement), SQLITE_DONE) << sqlite3_errmsg(db);
        sqlite3_finalize(statement);
    }
    // A row of the sheet's kind on day.
    void Insert(const QDate& day, const QString& name, double value, int category, const QString& group,
                const QString& storage)
    {
        // The date becomes ISO text such as "2026-05-04", so these rows are TEXT, TEXT, REAL,
        // INTEGER, TEXT, TEXT.
        Insert({day.toString(Qt::ISODate), name, value, category, group, storage});
    }

    // The inverse of Bind. Integers come back as qlonglong and REAL as double, and anything else,
    // BLOB included, is read as UTF-8 text.
    static QVariant Column(sqlite3_stmt* statement, int column)
    {
        switch (sqlite3_column_type(statement, column))
        {
        case SQLITE_NULL:
            return QVariant();
        case SQLITE_INTEGER:
            return QVariant(qlonglong(sqlite3_column_int64(statement, column)));
        case SQLITE_FLOAT:
            return QVariant(sqlite3_column_double(statement, column));
        default:
            return QVariant(
                QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, column))));
        }
    }

    // Every row of the table, ordered by date, name and value.
    std::vector<DbRow> Rows()
    {
        std::vector<DbRow> rows;
        sqlite3_stmt* statement = nullptr;
        // Ties on date, name and value fall through to category and then group; storage is not
        // sorted on.
        EXPECT_EQ(
            sqlite3_prepare_v2(db,
                               "SELECT StatsItemDate, StatsItemName, StatsItemValue, StatsItemCategory, "
                               "StatsItemGroup, StatsItemStorage FROM StatsItem ORDER BY 1, 2, 3, 4, 5",
                               -1, &statement, nullptr),
            SQLITE_OK);
        // Each stepped row is copied column by column into a DbRow before the next step.
        while (sqlite3_step(statement) == SQLITE_ROW)
            rows.push_back({Column(statement, 0), Column(statement, 1), Column(statement, 2),
                            Column(statement, 3), Column(statement, 4), Column(statement, 5)});
        sqlite3_finalize(statement);
        return rows;
    }

    // A new CToviCalendarData each call, so the flag is read after whatever Save just wrote.
    bool Mark(const QDate& day)
    {
        CToviCalendarData calendar(login);
        return calendar.ReadDay(day).statistics;
    }

    // The id of the row named name on the sheet; 0 when there is none.
    static quint32 IdOf(const CToviStatsSheet& sheet, const QString& name)
    {
        // Linear search where the first match wins, so with two rows of the same name the one
        // earlier in GetRows() is returned.
        for (const toviStatsRowTag& row : sheet.GetRows())
            if (row.item.name == name)
                return row.id;
        return 0;
    }

    // "root/group: name=shown text" for every row, depth first.
    static QStringList Tree(const CToviStatsSheet& sheet)
    {
        QStringList tree;
        // Roots are walked from 0 to RootCount - 1 and groups in the sheet's order. The first arg
        // fills %1 with the root and the second fills %2 to %4, giving for example "1/Long Run:
        // Laps=12".
        for (int root = 0; root < CToviStatsSheet::RootCount; ++root)
            for (const toviStatsGroupTag& group : sheet.GetGroups(root))
                for (const toviStatsRowTag& row : group.rows)
                    tree << QStringLiteral("%1/%2: %3=%4")
                                .arg(root)
                                .arg(group.name, row.item.name, sheet.GetShownText(row.id));
        return tree;
    }

    // Nine rows covering every storage the sheet formats: weight, percentage, length, time,
    // distance, simple, $PRECISION with and without a unit, and one unknown storage. Category 0
    // rows are body rows and category 1 rows are exercise rows.
    void InsertEveryKind(const QDate& day)
    {
        Insert(day, "Weight", 80.0, 0, "General", "weight");
        Insert(day, "Body Fat", 18.5, 0, "General", "percentage");
        Insert(day, "Waist", 81.3, 0, "Measurements", "length");
        Insert(day, "Resting Heart Rate", 52, 0, "General", "$PRECISION0 (bpm)");
        Insert(day, "Distance", 321.8694, 1, "Long Run", "distance"); // 200 miles
        Insert(day, "Duration", 5400, 1, "Long Run", "time");
        Insert(day, "VO2max", 12.345, 1, "Long Run", "$PRECISION2");
        Insert(day, "Laps", 12, 1, "Long Run", "simple");
        Insert(day, "Cadence", 1.2345678, 1, "Long Run", "steps a minute");
    }

    // Null whenever a test has closed the connection.
    sqlite3* db = nullptr;
};

// A day's rows shown in each set of units, then saved unchanged again and
// again: every stored value, storage and group stays exactly as it was.
TEST_F(StatsSheet, UnchangedSavesKeepEveryStoredValue)
{
    InsertEveryKind(kDay);
    // A row on another day, which saving kDay must leave as it is.
    Insert(kOtherDay, "Weight", 81.2, 0, "General", "weight");
    const std::vector<DbRow> before = Rows();
    // Expected trees per set of units. For example, Waist is 81.3 cm, shown as 32.0 inch since
    // 81.3 / 2.54 ≈ 32.01, and Duration is 5400 s, shown as 01:30:00. kNone shows base figures
    // without units.
    struct
    {
        const toviStatsUnitsTag* units;
        QStringList tree;
    } const cases[] = {
        {&kMetric,
         {"0/General: Body Fat=19%", "0/General: Resting Heart Rate=52 bpm", "0/General: Weight=80.0 kg",
          "0/Measurements: Waist=81.3 cm", "1/Long Run: Cadence=1.234568 (unknown)",
          "1/Long Run: Distance=321.87 km", "1/Long Run: Duration=01:30:00", "1/Long Run: Laps=12",
          "1/Long Run: VO2max=12.35"}},
        {&kImperial,
         {"0/General: Body Fat=19%", "0/General: Resting Heart Rate=52 bpm", "0/General: Weight=176.4 lb",
          "0/Measurements: Waist=32.0 inch", "1/Long Run: Cadence=1.234568 (unknown)",
          "1/Long Run: Distance=200.01 mile", "1/Long Run: Duration=01:30:00", "1/Long Run: Laps=12",
          "1/Long Run: VO2max=12.35"}},
        {&kNone,
         {"0/General: Body Fat=19%", "0/General: Resting Heart Rate=52 bpm", "0/General: Weight=80.0",
          "0/Measurements: Waist=81.3", "1/Long Run: Cadence=1.234568 (unknown)",
          "1/Long Run: Distance=321.87", "1/Long Run: Duration=01:30:00", "1/Long Run: Laps=12",
          "1/Long Run: VO2max=12.35"}},
    };
    for (const auto& c : cases)
    {
        // The trace is the weight unit name, which is empty for kNone.
        SCOPED_TRACE(c.units->weight.toStdString());
        // A fresh sheet per save, three times over, so any drift from converting to shown units
        // and back would build up in Rows().
        for (int save = 0; save < 3; ++save)
        {
            CToviStatsSheet sheet(login, *c.units);
            ASSERT_TRUE(sheet.Load(kDay)) << sheet.GetLastError();
            EXPECT_EQ(Tree(sheet), c.tree);
            // Load alone must not count as a change.
            EXPECT_FALSE(sheet.IsChanged());
            // Saved although unchanged; the stored rows must come out identical.
            ASSERT_TRUE(sheet.Save()) << sheet.GetLastError();
            EXPECT_EQ(Rows(), before);
        }
    }
    // After saving rows, the calendar marks the day.
    EXPECT_TRUE(Mark(kDay));
}

// What a typed value stores, and what the sheet shows for it when read
// again.
TEST_F(StatsSheet, TypedValuesAreStoredInBaseUnits)
{
    // stored is the typed figure in base units. For example, 80.0 lb × 0.45359237 = 36.2873896 kg,
    // 26.2 mile × 1.609347 = 42.1648914 km, 70 inch × 2.54 = 177.8 cm, and 1:30:00 = 5400 s. A
    // unit may be typed along with the figure ("42.2 km").
    struct
    {
        const char* storage;
        const toviStatsUnitsTag* units;
        const char* typed;
        double stored;
        const char* reloaded;
    } const cases[] = {
        {"weight", &kImperial, "80.0", 36.2873896, "80.0 lb"},
        {"weight", &kMetric, "80", 80.0, "80.0 kg"},
        {"distance", &kImperial, "26.2", 42.1648914, "26.20 mile"},
        {"distance", &kMetric, "42.2 km", 42.2, "42.20 km"},
        {"length", &kImperial, "70", 177.8, "70.0 inch"},
        {"length", &kMetric, "182.5", 182.5, "182.5 cm"},
        {"time", &kMetric, "00:01:30", 90, "00:01:30"},
        {"time", &kMetric, "1:30:00", 5400, "01:30:00"},
        {"percentage", &kMetric, "18.5", 18.5, "19%"},
        {"$PRECISION2", &kMetric, "12.345", 12.345, "12.35"},
        {"$PRECISION0 (bpm)", &kMetric, "61", 61, "61 bpm"},
        {"simple", &kImperial, "2500", 2500, "2500"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.storage) + " " + c.typed);
        // Each case starts from an empty table, so Rows() holds only this case's row.
        Exec("DELETE FROM StatsItem");
        // The start value 1 differs from every typed figure, so each SetShownValue must count as a
        // change.
        Insert(kDay, "Value", 1, 0, "General", c.storage);
        CToviStatsSheet sheet(login, *c.units);
        ASSERT_TRUE(sheet.Load(kDay));
        ASSERT_TRUE(sheet.SetShownValue(IdOf(sheet, "Value"), c.typed));
        EXPECT_TRUE(sheet.IsChanged());
        EXPECT_TRUE(sheet.FindRow(IdOf(sheet, "Value"))->edited);
        ASSERT_TRUE(sheet.Save()) << sheet.GetLastError();
        const std::vector<DbRow> rows = Rows();
        ASSERT_EQ(rows.size(), 1u);
        // The stored base is compared to within 1e-9 of the converted value.
        EXPECT_NEAR(rows[0].value.toDouble(), c.stored, 1e-9);
        EXPECT_EQ(rows[0].storage, QString::fromUtf8(c.storage));

        // A second sheet reads back only what Save wrote.
        CToviStatsSheet again(login, *c.units);
        ASSERT_TRUE(again.Load(kDay));
        EXPECT_EQ(again.GetShownText(IdOf(again, "Value")), QString::fromUtf8(c.reloaded));
    }
}

// Typing the figure shown changes nothing; another figure does; text that
// is no value is refused and changes nothing.
TEST_F(StatsSheet, RetypedAndRefusedValues)
{
    Insert(kDay, "Distance", 321.8694, 1, "Long Run", "distance");
    Insert(kDay, "Duration", 5400, 1, "Long Run", "time");
    CToviStatsSheet sheet(login, kImperial);
    ASSERT_TRUE(sheet.Load(kDay));
    const quint32 distance = IdOf(sheet, "Distance");
    const quint32 duration = IdOf(sheet, "Duration");
    // 321.8694 km is shown in miles, with the figure and its unit returned separately.
    EXPECT_EQ(sheet.GetShownNumber(distance), "200.01");
    EXPECT_EQ(sheet.GetShownUnit(distance), "mile");

    // Retyping the shown figure, with a trailing zero or with spaces and its own unit, is accepted
    // but is no change, as checked below.
    for (const char* same : {"200.01", "200.010", " 200.01 mile"})
        EXPECT_TRUE(sheet.SetShownValue(distance, same)) << same;
    EXPECT_TRUE(sheet.SetShownValue(duration, "1:30:00"));
    EXPECT_FALSE(sheet.IsChanged());
    // The base is compared exactly, so no round trip through miles may touch it.
    EXPECT_EQ(sheet.FindRow(distance)->base, 321.8694);

    // Refused: empty text, a word, a comma decimal, nan, and a unit that does not match the row.
    for (const char* bad : {"", "far", "12,5", "nan", "200 km"})
        EXPECT_FALSE(sheet.SetShownValue(distance, bad)) << bad;
    // 75 minutes is out of range for a time.
    for (const char* bad : {"1:75:00", "soon"})
        EXPECT_FALSE(sheet.SetShownValue(duration, bad)) << bad;
    // An id no row has is refused.
    EXPECT_FALSE(sheet.SetShownValue(9999, "1"));
    EXPECT_FALSE(sheet.IsChanged());
    EXPECT_EQ(sheet.FindRow(distance)->base, 321.8694);
    EXPECT_EQ(sheet.FindRow(duration)->base, 5400);

    EXPECT_TRUE(sheet.SetShownValue(distance, "200"));
    EXPECT_TRUE(sheet.IsChanged());
    // A figure other than the shown one is a change and stores figure × 1.609347 km per mile.
    EXPECT_DOUBLE_EQ(sheet.FindRow(distance)->base, 200 * 1.609347);
}

// A save that fails half-way (an insert refused by a trigger) or cannot
// begin (another program holds the write lock) leaves the database as it
// was, keeps the sheet's rows and says why.
TEST_F(StatsSheet, FailedSaveRollsBackAndKeepsTheRows)
{
    InsertEveryKind(kDay);
    // The trigger aborts any UPDATE that writes a row named Weight, so the save fails part-way.
    // BEGIN IMMEDIATE takes the write lock on the fixture's connection, so the save cannot start.
    // reason must appear in the sheet's error.
    struct
    {
        const char* what;
        const char* setUp;
        const char* tearDown;
        const char* reason;
    } const cases[] = {
        {"trigger",
         "CREATE TRIGGER NoWeight BEFORE UPDATE ON StatsItem WHEN NEW.StatsItemName = 'Weight' "
         "BEGIN SELECT RAISE(ABORT, 'statistics are read-only'); END",
         "DROP TRIGGER NoWeight", "statistics are read-only"},
        {"locked", "BEGIN IMMEDIATE", "ROLLBACK", "locked"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const std::vector<DbRow> before = Rows();
        CToviStatsSheet sheet(login, kMetric);
        ASSERT_TRUE(sheet.Load(kDay));
        // An edit and a delete, so the failed save has both an update and a removal to undo.
        ASSERT_TRUE(sheet.SetShownValue(IdOf(sheet, "Weight"), "79.5"));
        ASSERT_TRUE(sheet.Delete(IdOf(sheet, "Laps")));
        // The sheet's rows before the failure, whose count must be unchanged afterwards.
        const QList<toviStatsRowTag> rows = sheet.GetRows();

        Exec(c.setUp);
        EXPECT_FALSE(sheet.Save());
        // Undone before the checks, so the Rows() and Mark calls below neither fail nor wait on
        // the lock.
        Exec(c.tearDown);
        EXPECT_TRUE(sheet.GetLastError().startsWith("The statistics could not be saved."))
            << sheet.GetLastError();
        EXPECT_TRUE(sheet.GetLastError().contains(c.reason)) << sheet.GetLastError();
        EXPECT_EQ(Rows(), before);
        // InsertEveryKind sets no mark and each pass ends by clearing it, so false here means the
        // failed save did not set it.
        EXPECT_FALSE(Mark(kDay));
        EXPECT_TRUE(sheet.IsChanged());
        ASSERT_EQ(sheet.GetRows().size(), rows.size());
        EXPECT_EQ(sheet.FindRow(IdOf(sheet, "Weight"))->base, 79.5);

        // Once the database takes it, the same sheet saves.
        ASSERT_TRUE(sheet.Save()) << sheet.GetLastError();
        // Laps was deleted, leaving one row fewer.
        EXPECT_EQ(Rows().size(), before.size() - 1);
        EXPECT_TRUE(Mark(kDay));
        // Restores the rows and clears the mark so the next case starts from the same state.
        Exec("DELETE FROM StatsItem");
        InsertEveryKind(kDay);
        ASSERT_TRUE(CToviCalendarData(login).SetStatistics(kDay, false));
    }
}

// The mark follows what was stored: "1" with rows, "0" once the sheet is
// saved empty; only the sheet's own rows go.
TEST_F(StatsSheet, SaveSetsTheStatisticsMark)
{
    InsertEveryKind(kDay);
    // A category 2 row, not of the sheet's kind, which must outlive DeleteAll and Save.
    Insert({kDay.toString(Qt::ISODate), "Imported", 3.0, 2, "Other", "simple"});
    CToviStatsSheet sheet(login, kMetric);
    ASSERT_TRUE(sheet.Load(kDay));
    ASSERT_TRUE(sheet.Save());
    EXPECT_TRUE(Mark(kDay));

    // DeleteAll empties only the sheet; the database changes on Save.
    sheet.DeleteAll();
    EXPECT_TRUE(sheet.IsChanged());
    EXPECT_EQ(sheet.GetRowCount(), 0);
    ASSERT_TRUE(sheet.Save());
    EXPECT_FALSE(Mark(kDay));
    const std::vector<DbRow> rows = Rows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].name, "Imported");
    // The calendar's month file still exists after the mark is cleared.
    EXPECT_TRUE(QFile::exists(CToviCalendarData(login).MonthPath(kDay, false)));
}

// A body group and an exercise group of the same name stay apart; rows the
// sheet cannot show are skipped (those that look like its own with a
// warning) and kept as they are by a save.
TEST_F(StatsSheet, GroupsPerRootAndRowsOfOtherKinds)
{
    const QString day = kDay.toString(Qt::ISODate);
    // The same name and group in the body root and in the exercise root.
    Insert(kDay, "Heart Rate", 61, 0, "Cardio", "$PRECISION0 (bpm)");
    Insert(kDay, "Heart Rate", 148, 1, "Cardio", "$PRECISION0 (bpm)");
    // An empty group name is still shown, as "1/: Notes=0".
    Insert(kDay, "Notes", 0, 1, "", "simple");
    // Rows the sheet must not show: categories 2, -1, 0.5, NULL and text; a NULL or empty name; a
    // NULL or text value; the impossible date 2026-02-30. Only the two with bad values on a known
    // storage give warnings.
    const std::vector<DbRow> others = {
        {day, "Imported", 3.0, 2, "Cardio", "simple"},
        {day, "Negative", 3.0, -1, "Cardio", "simple"},
        {day, "Half", 3.0, 0.5, "Cardio", "simple"},
        {day, QVariant(), 3.0, 0, "Cardio", "simple"},
        {day, "", 3.0, 0, "Cardio", "simple"},
        {day, "No Category", 3.0, QVariant(), "Cardio", "simple"},
        {day, "Text Category", 3.0, "body", "Cardio", "simple"},
        {day, "Empty Value", QVariant(), 0, "General", "weight"},
        {day, "Text Value", "heavy", 0, "General", "weight"},
        {"2026-02-30", "Bad Date", 70.0, 0, "General", "weight"},
    };
    for (const DbRow& row : others)
        Insert(row);

    CToviStatsSheet sheet(login, kMetric);
    ASSERT_TRUE(sheet.Load(kDay)) << sheet.GetLastError();
    EXPECT_EQ(Tree(sheet),
              QStringList({"0/Cardio: Heart Rate=61 bpm", "1/Cardio: Heart Rate=148 bpm", "1/: Notes=0"}));
    // Warnings come out in the order their rows were inserted.
    ASSERT_EQ(sheet.GetWarnings().size(), 2) << sheet.GetWarnings().join('\n');
    EXPECT_TRUE(sheet.GetWarnings()[0].contains("\"Empty Value\"")) << sheet.GetWarnings()[0];
    EXPECT_TRUE(sheet.GetWarnings()[1].contains("\"Text Value\"")) << sheet.GetWarnings()[1];

    // Deleting the body row leaves the exercise group of the same name.
    ASSERT_TRUE(sheet.Delete(sheet.GetGroups(CToviStatsSheet::BodyRoot)[0].rows[0].id));
    EXPECT_TRUE(sheet.GetGroups(CToviStatsSheet::BodyRoot).isEmpty());
    // The fields are name, group, storage and category. This item recreates the body group Cardio,
    // while the exercise root keeps Cardio and the unnamed group.
    const QList<quint32> added = sheet.AddItems({{"Heart Rate", "Cardio", "$PRECISION0 (bpm)", 0}});
    ASSERT_EQ(added.size(), 1);
    EXPECT_EQ(sheet.GetGroups(CToviStatsSheet::BodyRoot).size(), 1);
    EXPECT_EQ(sheet.GetGroups(CToviStatsSheet::ExerciseRoot).size(), 2);
    ASSERT_TRUE(sheet.SetShownValue(added[0], "58"));
    ASSERT_TRUE(sheet.Save()) << sheet.GetLastError();

    // The skipped rows must be kept untouched, plus the sheet's three rows with REAL values.
    std::vector<DbRow> expected = others;
    expected.push_back({day, "Heart Rate", 58.0, 0, "Cardio", "$PRECISION0 (bpm)"});
    expected.push_back({day, "Heart Rate", 148.0, 1, "Cardio", "$PRECISION0 (bpm)"});
    expected.push_back({day, "Notes", 0.0, 1, "", "simple"});
    std::vector<DbRow> rows = Rows();
    // Both lists are sorted the same way in C++. name.isNull() keeps the NULL name apart from the
    // empty one, since both read as "" text, and category keeps the two Heart Rate rows apart.
    const auto order = [](const DbRow& a, const DbRow& b)
    {
        return std::make_tuple(a.date.toString(), a.name.isNull(), a.name.toString(), a.category.toString()) <
               std::make_tuple(b.date.toString(), b.name.isNull(), b.name.toString(), b.category.toString());
    };
    std::sort(rows.begin(), rows.end(), order);
    std::sort(expected.begin(), expected.end(), order);
    EXPECT_EQ(rows, expected);
}

// Body items not on the sheet yet are offered; exercise items go under
// their exercise, each once.
TEST_F(StatsSheet, AddingItems)
{
    Insert(kDay, "Weight", 80.0, 0, "General", "weight");
    CToviStatsSheet sheet(login, kMetric);
    ASSERT_TRUE(sheet.Load(kDay));
    QList<toviStatsItemTag> body;
    // The catalog's body items, the list the sheet offers from.
    ASSERT_TRUE(CToviStatsCatalog(login).GetBodyItems(body));
    const QList<toviStatsItemTag> missing = sheet.GetMissingBodyItems(body);
    // All but Weight, which the day already has.
    ASSERT_EQ(missing.size(), body.size() - 1);
    for (const toviStatsItemTag& item : missing)
        EXPECT_NE(item.name, "Weight");

    const QList<quint32> ids = sheet.AddItems(missing);
    ASSERT_EQ(ids.size(), missing.size());
    EXPECT_TRUE(sheet.IsChanged());
    EXPECT_TRUE(sheet.GetMissingBodyItems(body).isEmpty());
    EXPECT_EQ(CToviStatsSheet::AllIncludedText(), "All fields are already included.");
    for (quint32 id : ids)
    {
        // New rows start at base 0, in the group the catalog gives their storage.
        EXPECT_EQ(sheet.FindRow(id)->base, 0);
        EXPECT_EQ(sheet.FindRow(id)->item.group,
                  CToviStatsCatalog::BodyGroup(sheet.FindRow(id)->item.storage));
    }

    // Duplicate Reps and a category 2 item. Only Reps and Weight are added; this Weight is an
    // exercise row, so it does not clash with the body Weight.
    const QList<toviStatsItemTag> exercise = {{"Reps", "Bob's Curl", "simple", 1},
                                              {"Weight", "Bob's Curl", "weight", 1},
                                              {"Reps", "Bob's Curl", "simple", 1},
                                              {"Odd", "Bob's Curl", "simple", 2}};
    EXPECT_EQ(sheet.AddItems(exercise).size(), 2);
    // Both items are already on the sheet, so nothing is added.
    EXPECT_TRUE(sheet.AddItems(exercise).isEmpty());
    ASSERT_EQ(sheet.GetGroups(CToviStatsSheet::ExerciseRoot).size(), 1);
    EXPECT_EQ(sheet.GetGroups(CToviStatsSheet::ExerciseRoot)[0].name, "Bob's Curl");
    EXPECT_EQ(sheet.GetGroups(CToviStatsSheet::ExerciseRoot)[0].rows.size(), 2);
}

// Copy From Date brings the other day's rows as changes; saving stores
// them under the sheet's own day, exactly, and leaves the other day alone.
TEST_F(StatsSheet, CopyFromDate)
{
    InsertEveryKind(kOtherDay);
    Insert(kDay, "Weight", 79.0, 0, "General", "weight");
    Insert(kDay, "Hips", 99.0, 0, "Measurements", "length");
    const std::vector<DbRow> before = Rows();

    CToviStatsSheet sheet(login, kImperial);
    ASSERT_TRUE(sheet.Load(kDay));
    // The sheet keeps its own day, and its rows are replaced by the other day's nine rows, so Hips
    // goes.
    ASSERT_TRUE(sheet.CopyFrom(kOtherDay));
    EXPECT_EQ(sheet.GetDay(), kDay);
    EXPECT_TRUE(sheet.IsChanged());
    EXPECT_EQ(sheet.GetRowCount(), 9);
    EXPECT_EQ(IdOf(sheet, "Hips"), 0u);
    // Replaces kDay's rows: the old Weight and Hips are gone from the database.
    ASSERT_TRUE(sheet.Save());

    // The other day's rows come first in date order, then their copies.
    std::vector<DbRow> expected;
    // 2026-04-27 sorts before 2026-05-04, so the originals come first.
    for (const DbRow& row : before)
        if (row.date == kOtherDay.toString(Qt::ISODate))
            expected.push_back(row);
    // before is sorted by date, name and value, so the copies follow in the same order as their
    // originals.
    for (const DbRow& row : before)
        if (row.date == kOtherDay.toString(Qt::ISODate))
        {
            expected.push_back(row);
            expected.back().date = kDay.toString(Qt::ISODate);
        }
    EXPECT_EQ(Rows(), expected);

    // From a day without rows the sheet empties.
    ASSERT_TRUE(sheet.CopyFrom(QDate(2026, 1, 1)));
    EXPECT_EQ(sheet.GetRowCount(), 0);
    EXPECT_TRUE(sheet.IsChanged());
}

// Names with apostrophes, quotes, ampersands and angle brackets are stored
// as they are and come out of the sheet's document intact.
TEST_F(StatsSheet, NamesWithMarkupAndQuotes)
{
    // Apostrophes, double quotes, angle brackets and an ampersand, all of which must be escaped in
    // XML.
    const QString name = QStringLiteral("Tom's \"Max\" <1RM> & more");
    const QString group = QStringLiteral("Bob's & <Co>'s \"Curl\"");
    CToviStatsSheet sheet(login, kImperial);
    ASSERT_TRUE(sheet.Load(kDay));
    // One exercise row and one body row, so the document has both parts.
    const QList<quint32> ids =
        sheet.AddItems({{name, group, "weight", 1}, {"Body Fat", "General", "percentage", 0}});
    ASSERT_EQ(ids.size(), 2);
    ASSERT_TRUE(sheet.SetShownValue(ids[0], "80"));
    ASSERT_TRUE(sheet.SetShownValue(ids[1], "18.5"));
    ASSERT_TRUE(sheet.Save()) << sheet.GetLastError();

    CToviStatsSheet again(login, kImperial);
    ASSERT_TRUE(again.Load(kDay));
    ASSERT_NE(IdOf(again, name), 0u);
    EXPECT_EQ(again.FindRow(IdOf(again, name))->item.group, group);

    // The caption also carries & and < >; the double space is part of the text.
    const QString caption = QStringLiteral("Statistics  - Monday, May 4, 2026 & <more>");
    CToviXmlDocument document;
    // A parse that succeeds shows that every name, group and the caption were escaped.
    ASSERT_TRUE(document.LoadXML(again.GetDocument(caption))) << document.GetParseError();
    EXPECT_TRUE(again.GetDocument(caption).startsWith(kDecl));
    const CToviXmlNode item = document.AsNode();
    EXPECT_EQ(item.Name(), "item");
    EXPECT_EQ(item.GetValue("id"), "0");
    EXPECT_EQ(item.GetValue("type"), "stats");
    EXPECT_EQ(item.GetValue("name"), caption);
    EXPECT_EQ(item.GetValue("readonly"), "0");
    const CToviXmlNodeList parts = item.FindNodes("part");
    ASSERT_EQ(parts.Count(), 2);
    EXPECT_EQ(parts.Node(0).GetValue("name"), "Body Statistics");
    EXPECT_EQ(parts.Node(1).GetValue("name"), "Exercise Statistics");
    // XPath positions start at 1, so part[1] is the body part.
    const CToviXmlNode body = item.FindNode("part[1]/set[@name='General']/property");
    EXPECT_EQ(body.GetValue("name"), "Body Fat");
    EXPECT_EQ(body.GetValue("readonly"), "0");
    EXPECT_EQ(body.GetValue("control"), "default");
    EXPECT_EQ(body.GetText(), "19%");
    const CToviXmlNode set = item.FindNode("part[2]/set");
    EXPECT_EQ(set.GetValue("name"), group);
    const CToviXmlNode property = set.FindNode("property");
    EXPECT_EQ(property.GetValue("name"), name);
    // The shown value is written as a CDATA section.
    EXPECT_EQ(property.FindNode("node()").NodeType(), "cdatasection");
    EXPECT_EQ(property.GetText(), "80.0 lb");
}

// A day whose rows cannot be read shows an empty sheet that refuses to
// replace them.
TEST_F(StatsSheet, UnreadableDayIsNotReplaced)
{
    InsertEveryKind(kDay);
    const std::vector<DbRow> before = Rows();
    const QString path = CToviPathBuilder::GetProfileDbPath(login);
    // Closed so that no handle is open on the file while it is renamed away.
    sqlite3_close(db);
    db = nullptr;
    ASSERT_TRUE(QFile::rename(path, path + ".away"));
    CToviStatsSheet sheet(login, kMetric);
    // With the file gone, Load fails and the sheet stays empty.
    EXPECT_FALSE(sheet.Load(kDay));
    EXPECT_TRUE(sheet.GetLastError().startsWith("The statistics could not be read.")) << sheet.GetLastError();
    EXPECT_EQ(sheet.GetRowCount(), 0);
    // The file is back before Save, yet the save is still refused because the day was never read.
    ASSERT_TRUE(QFile::rename(path + ".away", path));

    sheet.AddItems({{"Weight", "General", "weight", 0}});
    EXPECT_FALSE(sheet.Save());
    EXPECT_TRUE(sheet.GetLastError().contains("could not be read")) << sheet.GetLastError();
    // Reopens the fixture's connection to check that the rows are untouched.
    ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr),
              SQLITE_OK);
    EXPECT_EQ(Rows(), before);
    // Once the file is readable again, the same sheet loads all nine rows.
    EXPECT_TRUE(sheet.Load(kDay));
    EXPECT_EQ(sheet.GetRowCount(), 9);
}

// With an empty login, Load succeeds with an empty sheet even though the day has rows, and Save is
// refused with the message below.
TEST_F(StatsSheet, NobodyLoggedIn)
{
    InsertEveryKind(kDay);
    CToviStatsSheet sheet(QString(), kMetric);
    EXPECT_TRUE(sheet.Load(kDay));
    EXPECT_EQ(sheet.GetRowCount(), 0);
    EXPECT_FALSE(sheet.Save());
    EXPECT_EQ(sheet.GetLastError(), "Nobody is logged in.");
}
} // namespace

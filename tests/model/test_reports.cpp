// Report definitions in a real profile's "charts.xml", their date ranges,
// and the documents of reports, charts and the latest statistics made from
// its database, checked against the rows read back with SQLite here and
// converted by the test itself; the report style sheets applied with the
// real transformation; a database of the previous schema upgraded on open.

#include "CToviDatabase.h"
#include "CToviOptions.h"
#include "CToviPathBuilder.h"
#include "CToviProfileSchema.h"
#include "CToviReportDefinitions.h"
#include "CToviReportGenerator.h"
#include "CToviXmlDocument.h"
#include "CToviXmlNodeList.h"
#include "CToviXmlProc.h"
#include "toviProfileTestUtils.h"
#include "toviQStringPrint.h"
#include "toviSqliteTestUtils.h"

#include <QFile>
#include <QLocale>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>

namespace
{
// Each test starts from an emptied data folder holding one fresh profile, and keeps its database
// and report definitions paths for direct checks. The helpers read and write that database with
// SQLite alone, so expected figures never pass through the code under test.
class Reports : public testing::Test
{
protected:
    void SetUp() override
    {
        // Clearing the data folder first means no file left by an earlier test can affect this
        // one.
        toviTestClearDataFolder();
        // toviTestCreateProfile reports success with an empty text.
        ASSERT_EQ(toviTestCreateProfile(login, "pw"), "");
        // Paths come from the program's path builder, so the tests touch the same files the
        // generator and definitions read.
        dbPath = CToviPathBuilder::GetProfileDbPath(login);
        chartsPath = CToviPathBuilder::GetProfileChartsPath(login);
        ASSERT_TRUE(QFile::exists(dbPath));
    }

    // Runs `sql` on the file with SQLite alone; "" when it worked.
    QString Raw(const QString& sql) const { return toviTestSqlite(dbPath, sql); }

    // (ISO date, value) rows of one query with SQLite alone.
    QList<QPair<QString, double>> Rows(const QString& sql) const
    {
        QList<QPair<QString, double>> rows;
        sqlite3* db = nullptr;
        sqlite3_stmt* stmt = nullptr;
        // Rows are stepped only when both open and prepare succeed; otherwise the list comes back
        // empty. Column 0 is read as UTF-8 text and column 1 as a double.
        if (sqlite3_open_v2(QFile::encodeName(dbPath).constData(), &db, SQLITE_OPEN_READONLY, nullptr) ==
                SQLITE_OK &&
            sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &stmt, nullptr) == SQLITE_OK)
            while (sqlite3_step(stmt) == SQLITE_ROW)
                rows.append({QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))),
                             sqlite3_column_double(stmt, 1)});
        // Finalize and close run on every path; both accept a null handle, and close also frees a
        // handle that a failed open returned.
        sqlite3_finalize(stmt);
        sqlite3_close(db);
        return rows;
    }

    void Add(const char* date, const char* name, const char* group, const char* storage, double value,
             int category = 0)
    {
        // The value goes in with 17 significant digits so the stored double equals the argument,
        // and Raw's empty result is the success check.
        ASSERT_EQ(Raw(QStringLiteral("INSERT INTO StatsItem (StatsItemDate, StatsItemName, StatsItemValue, "
                                     "StatsItemCategory, StatsItemGroup, StatsItemStorage) VALUES "
                                     "('%1', '%2', %3, %4, '%5', '%6')")
                          .arg(date, name)
                          .arg(value, 0, 'g', 17)
                          .arg(category)
                          .arg(group, storage)),
                  "");
    }

    void SetOption(const char* section, const char* name, const char* value)
    {
        // Writes straight to the profile's options file; a generator made after this call sees the
        // change, one made before does not.
        CToviOptions::ForFile(CToviPathBuilder::GetProfileOptionsDataPath(login))
            .SetText(section, name, value);
    }

    static QString ShortDate(const QString& iso)
    {
        // Generated dates are compared through this: the system locale's short form of the ISO
        // date.
        return QLocale::system().toString(QDate::fromString(iso, Qt::ISODate), QLocale::ShortFormat);
    }
    // A figure rounded half away from zero, as shown.
    static QString Fixed(double value, int decimals)
    {
        // Rounding with std::round first sends halves away from zero: 18.5 with no decimals gives
        // 19, where printf on its own gives 18.
        const double scale = std::pow(10.0, decimals);
        return QString::asprintf("%.*f", decimals, std::round(value * scale) / scale);
    }
    static QString LongDate(const QDate& day) { return QLocale::system().toString(day, QLocale::LongFormat); }

    // The parts of a document: "name|group" followed by its rows "date=text".
    static QStringList Parts(const QString& xml)
    {
        // Text that fails to load becomes one marker line, so a comparison against expected lines
        // fails and shows it.
        CToviXmlDocument document;
        if (!document.LoadXML(xml))
            return {"<not XML>"};
        QStringList lines;
        // Each part yields a "name|group" line followed by one indented "date=text" line per data
        // node, in document order.
        const CToviXmlNodeList parts = document.AsNode().FindNodes("part");
        for (int i = 0; i < parts.Count(); ++i)
        {
            lines << parts.Node(i).GetValue("name") + '|' + parts.Node(i).GetValue("group");
            const CToviXmlNodeList data = parts.Node(i).FindNodes("data");
            for (int j = 0; j < data.Count(); ++j)
                lines << "  " + data.Node(j).GetValue("date") + '=' + data.Node(j).GetText();
        }
        return lines;
    }

    static toviReportDefinitionTag Definition(const char* type, const char* from, const char* to,
                                              QList<toviStatsItemTag> items)
    {
        toviReportDefinitionTag definition;
        definition.type = type;
        // The name holds & and < so every generated document shows whether it escapes them.
        definition.name = "Test & <report>";
        definition.from = from;
        definition.to = to;
        definition.items = std::move(items);
        return definition;
    }

    // Fields run name, group, storage, category; the two items of the quoted group carry category
    // 1, the value Add is given for exercise rows.
    const toviStatsItemTag weight{"Weight", "General", "weight", 0};
    const toviStatsItemTag bodyFat{"Body Fat", "General", "percentage", 0};
    const toviStatsItemTag run{"Distance", "Morning \"Run\"", "distance", 1};
    const toviStatsItemTag runTime{"Time", "Morning \"Run\"", "time", 1};

    const QString login = QStringLiteral("Jo's reports");
    QString dbPath;
    QString chartsPath;
};

// --- Ranges ------------------------------------------------------------------

TEST(ReportRanges, CurrentWeekFromEachDayWithEveryFirstWeekday)
{
    // 13 December 2026 is a Sunday. Expected first days of the week for
    // Sunday 13 .. Saturday 19, by the option's first weekday.
    struct
    {
        // The option's first day of the week, 1 for Sunday to 7 for Saturday.
        int weekday;
        // firstDays[i] is the expected start for 13 + i December; e.g. weekday 2 on Sunday 13 goes
        // back to Monday 7.
        int firstDays[7];
    } const cases[] = {
        {1, {13, 13, 13, 13, 13, 13, 13}}, // Sunday
        {2, {7, 14, 14, 14, 14, 14, 14}},  // Monday
        {4, {9, 9, 9, 16, 16, 16, 16}},    // Wednesday
        {7, {12, 12, 12, 12, 12, 12, 19}}, // Saturday
        {0, {13, 13, 13, 13, 13, 13, 13}}, // outside 1-7: Sunday
        {9, {13, 13, 13, 13, 13, 13, 13}}, {-3, {13, 13, 13, 13, 13, 13, 13}},
    };
    for (const auto& c : cases)
        for (int i = 0; i < 7; ++i)
        {
            // All seven days stay within December, and each case expects last to equal today.
            const QDate today(2026, 12, 13 + i);
            SCOPED_TRACE(QStringLiteral("weekday %1, %2")
                             .arg(c.weekday)
                             .arg(today.toString(Qt::ISODate))
                             .toStdString());
            QDate first;
            QDate last;
            ASSERT_TRUE(CToviReportDefinitions::ResolveRange("$CURRWEEK", "$CURRWEEK", today, c.weekday,
                                                             first, last));
            EXPECT_EQ(first, QDate(2026, 12, c.firstDays[i]));
            EXPECT_EQ(last, today);
        }
}

TEST(ReportRanges, TokensAtTheEdgesAndFixedDates)
{
    struct
    {
        const char* from;
        const char* to;
        QDate today;
        QDate first; // invalid: no range
        QDate last;
    } const cases[] = {
        {"$CURRDAY", "$CURRDAY", QDate(2026, 3, 4), QDate(2026, 3, 4), QDate(2026, 3, 4)},
        {"$CURRMONTH", "$CURRMONTH", QDate(2026, 1, 1), QDate(2026, 1, 1), QDate(2026, 1, 1)},
        {"$CURRMONTH", "$CURRMONTH", QDate(2026, 1, 31), QDate(2026, 1, 1), QDate(2026, 1, 31)},
        {"$CURRMONTH", "$CURRMONTH", QDate(2028, 2, 29), QDate(2028, 2, 1), QDate(2028, 2, 29)},
        {"$CURRMONTH", "$CURRMONTH", QDate(2026, 12, 31), QDate(2026, 12, 1), QDate(2026, 12, 31)},
        {"$CURRYEAR", "$CURRYEAR", QDate(2026, 1, 1), QDate(2026, 1, 1), QDate(2026, 1, 1)},
        {"$CURRYEAR", "$CURRYEAR", QDate(2026, 12, 31), QDate(2026, 1, 1), QDate(2026, 12, 31)},
        {"01/03/2026", "31/03/2026", QDate(2000, 1, 1), QDate(2026, 3, 1), QDate(2026, 3, 31)},
        {"1/3/2026", "1/3/2026", QDate(2000, 1, 1), QDate(2026, 3, 1), QDate(2026, 3, 1)},
        {"31/03/2026", "01/03/2026", QDate(2026, 3, 4), {}, {}}, // from after to
        {"31/02/2026", "01/03/2026", QDate(2026, 3, 4), {}, {}}, // no such day
        {"2026-03-01", "2026-03-31", QDate(2026, 3, 4), {}, {}}, // not dd/MM/yyyy
        {"$CURRDAY", "31/03/2026", QDate(2026, 3, 4), {}, {}},   // a token needs both
        {"$CURRWEEK", "$CURRYEAR", QDate(2026, 3, 4), {}, {}},
        {"", "", QDate(2026, 3, 4), {}, {}},
        {"$CURRDAY", "$CURRDAY", QDate(), {}, {}},
    };
    // A token range needs the same resolvable token on both sides; fixed dates must be dd/MM/yyyy,
    // may have one-digit day and month, must exist and must not run backwards; an invalid today
    // gives no range.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(QStringLiteral("%1 .. %2").arg(c.from, c.to).toStdString());
        // Both dates start as 1990-01-01 so an unresolved range can be seen leaving them
        // unchanged.
        QDate first(1990, 1, 1);
        QDate last(1990, 1, 1);
        const bool resolved = CToviReportDefinitions::ResolveRange(c.from, c.to, c.today, 1, first, last);
        EXPECT_EQ(resolved, c.first.isValid());
        EXPECT_EQ(first, resolved ? c.first : QDate(1990, 1, 1)) << "untouched when there is no range";
        EXPECT_EQ(last, resolved ? c.last : QDate(1990, 1, 1));
    }
    // Formatting pads day and month to two digits, while parsing rejects a two-digit year.
    EXPECT_EQ(CToviReportDefinitions::FormatDate(QDate(2026, 3, 1)), "01/03/2026");
    EXPECT_EQ(CToviReportDefinitions::ParseDate("01/03/2026"), QDate(2026, 3, 1));
    EXPECT_FALSE(CToviReportDefinitions::ParseDate("01/03/26").isValid());
}

// --- Definitions ---------------------------------------------------------------

TEST_F(Reports, DefinitionsOfANewProfileAndNewIds)
{
    // A new profile holds three report definitions using the month, week and day tokens, each with
    // body fat and weight.
    CToviReportDefinitions definitions(login);
    QList<toviReportDefinitionTag> list;
    ASSERT_TRUE(definitions.Load(list)) << definitions.GetLastError();
    ASSERT_EQ(list.size(), 3);
    const char* tokens[] = {"$CURRMONTH", "$CURRWEEK", "$CURRDAY"};
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(list[i].type, "report");
        EXPECT_EQ(list[i].from, tokens[i]);
        EXPECT_EQ(list[i].to, tokens[i]);
        EXPECT_EQ(list[i].items, (QList<toviStatsItemTag>{bodyFat, weight}));
    }
    EXPECT_EQ(list[0].id, "5DD93EF4-B8F5-4fec-B2B1-8BC00585EF8B");
    EXPECT_EQ(list[2].name, "Weight, BF Current Day Report");

    // New definitions get ids of eight lowercase hex digits, the second one above the first.
    toviReportDefinitionTag chart = Definition("chart", "01/01/2026", "31/03/2026", {weight, run});
    ASSERT_TRUE(definitions.Save(chart)) << definitions.GetLastError();
    EXPECT_EQ(chart.id, "00002af9");
    toviReportDefinitionTag report = Definition("report", "$CURRYEAR", "$CURRYEAR", {run});
    ASSERT_TRUE(definitions.Save(report)) << definitions.GetLastError();
    EXPECT_EQ(report.id, "00002afa");

    toviReportDefinitionTag read;
    ASSERT_TRUE(definitions.Get("00002af9", read)) << definitions.GetLastError();
    EXPECT_TRUE(read.IsChart());
    EXPECT_EQ(read.items, (QList<toviStatsItemTag>{weight, run})) << "categories follow the groups";
    // A missing id returns false and sets the message checked next.
    EXPECT_FALSE(definitions.Get("00002afb", read));
    EXPECT_EQ(definitions.GetLastError(), "The report could not be found.");

    // Deleting the first new one frees its id for the next.
    ASSERT_TRUE(definitions.Delete("00002af9")) << definitions.GetLastError();
    EXPECT_TRUE(definitions.Delete("00002af9")) << "gone already is no error";
    toviReportDefinitionTag again = Definition("report", "$CURRDAY", "$CURRDAY", {});
    ASSERT_TRUE(definitions.Save(again));
    EXPECT_EQ(again.id, "00002af9");
    // After the delete and the new save, the new definition comes last, after the three defaults
    // and the surviving 00002afa.
    ASSERT_TRUE(definitions.Load(list));
    // Only the first eight characters are compared, which covers both the long default ids and the
    // short new ones.
    QStringList ids;
    for (const auto& d : list)
        ids << d.id.left(8);
    EXPECT_EQ(ids, QStringList({"5DD93EF4", "6E64A742", "2C0704B5", "00002afa", "00002af9"}));
}

TEST_F(Reports, EditingKeepsIdAndPlaceAndNamesRoundTrip)
{
    CToviReportDefinitions definitions(login);
    QList<toviReportDefinitionTag> before;
    ASSERT_TRUE(definitions.Load(before));
    // The middle definition is edited so that a change of place would show at both ends.
    toviReportDefinitionTag edited = before[1];
    // The name mixes quotes, markup, an already escaped entity and the CDATA end marker ]]>, all
    // of which must come back character for character.
    edited.name = "Tom & Jerry's <\"best\"> week ]]> &amp;";
    edited.type = "chart";
    edited.items = {{"Waist & \"Hips\" <cm>", "Measurements", "length", 0}, run};
    ASSERT_TRUE(definitions.Save(edited)) << definitions.GetLastError();
    EXPECT_EQ(edited.id, before[1].id);

    QList<toviReportDefinitionTag> after;
    ASSERT_TRUE(definitions.Load(after));
    ASSERT_EQ(after.size(), 3);
    EXPECT_EQ(after[1].id, before[1].id) << "kept its place";
    EXPECT_EQ(after[1].name, edited.name);
    EXPECT_EQ(after[1].type, "chart");
    EXPECT_EQ(after[1].items, edited.items) << "items replaced, not added";
    EXPECT_EQ(after[0].items, before[0].items);
    EXPECT_EQ(after[2].name, before[2].name);

    // The file is well-formed XML with the program's declaration.
    const QByteArray bytes = toviTestRead(chartsPath);
    // The file keeps the windows-1252 declaration and stores & escaped.
    EXPECT_TRUE(bytes.startsWith("<?xml version=\"1.0\" encoding=\"windows-1252\""));
    EXPECT_TRUE(bytes.contains("Tom &amp; Jerry")) << bytes.constData();
}

TEST_F(Reports, BadDefinitionsAndDamagedFilesChangeNothing)
{
    CToviReportDefinitions definitions(login);
    // The bytes before the refused saves are the baseline they must leave intact.
    const QByteArray original = toviTestRead(chartsPath);
    toviReportDefinitionTag backwards = Definition("report", "31/03/2026", "01/03/2026", {weight});
    // A backwards fixed range is refused before any id is given, with a message about the From
    // date.
    EXPECT_FALSE(definitions.Save(backwards));
    EXPECT_TRUE(definitions.GetLastError().contains("From date")) << definitions.GetLastError();
    EXPECT_TRUE(backwards.id.isEmpty());
    toviReportDefinitionTag unnamed = Definition("report", "$CURRDAY", "$CURRDAY", {weight});
    // A name of spaces alone counts as empty.
    unnamed.name = "  ";
    EXPECT_FALSE(definitions.Save(unnamed));
    EXPECT_EQ(definitions.GetLastError(), "The name field is empty. Please enter a name.");
    EXPECT_EQ(toviTestRead(chartsPath), original);

    // A cut-off document, a wrong root element and plain text: for each, loading fails with the
    // same opening message, and Save and Delete fail without writing.
    const QByteArray damaged[] = {"<charts><item id=\"1\"", "<other/>", "not xml"};
    for (const QByteArray& text : damaged)
    {
        SCOPED_TRACE(text.constData());
        ASSERT_TRUE(toviTestWrite(chartsPath, text));
        QList<toviReportDefinitionTag> list;
        EXPECT_FALSE(definitions.Load(list));
        EXPECT_TRUE(definitions.GetLastError().startsWith("The program could not load report data."))
            << definitions.GetLastError();
        toviReportDefinitionTag fresh = Definition("report", "$CURRDAY", "$CURRDAY", {weight});
        EXPECT_FALSE(definitions.Save(fresh));
        EXPECT_FALSE(definitions.Delete("5DD93EF4-B8F5-4fec-B2B1-8BC00585EF8B"));
        EXPECT_EQ(toviTestRead(chartsPath), text) << "nothing written";
    }
    QList<toviReportDefinitionTag> none;
    // A definitions object for an empty login cannot load.
    EXPECT_FALSE(CToviReportDefinitions(QString()).Load(none));
}

// --- Report documents -------------------------------------------------------------

TEST_F(Reports, ReportNumbersMatchTheDatabaseInTheUsersUnits)
{
    // Units of a new profile: lb, inch, mile.
    Add("2026-02-28", "Weight", "General", "weight", 90); // before the range
    // Only the March rows of Weight in the General group fall in the range; the 28 February, 1
    // April and other-group rows must not reach its part.
    Add("2026-03-01", "Weight", "General", "weight", 80);
    Add("2026-03-15", "Weight", "General", "weight", 79.55);
    Add("2026-03-31", "Weight", "General", "weight", 78.123456);
    Add("2026-04-01", "Weight", "General", "weight", 70);           // after it
    Add("2026-03-10", "Weight", "Morning \"Run\"", "weight", 5, 1); // another group
    Add("2026-03-10", "Body Fat", "General", "percentage", 18.5);
    Add("2026-03-12", "Body Fat", "General", "percentage", 18.49);
    Add("2026-03-05", "Distance", "Morning \"Run\"", "distance", 42.1648914, 1);
    Add("2026-03-06", "Distance", "Morning \"Run\"", "distance", 10, 1);
    // A NULL value cannot go through Add, so this row is inserted by hand without a category; the
    // expected query drops it with IS NOT NULL, as the report must.
    ASSERT_EQ(Raw("INSERT INTO StatsItem (StatsItemDate, StatsItemName, StatsItemValue, StatsItemGroup, "
                  "StatsItemStorage) VALUES ('2026-03-07', 'Distance', NULL, 'Morning \"Run\"', 'distance')"),
              "");
    // 5400 seconds is the one time entry, shown as 01:30:00.
    Add("2026-03-08", "Time", "Morning \"Run\"", "time", 5400, 1);

    CToviReportGenerator generator(login);
    const QString xml =
        generator.Generate(Definition("report", "01/03/2026", "31/03/2026", {weight, bodyFat, run, runTime}));
    ASSERT_FALSE(xml.isEmpty()) << generator.GetLastError();
    // The document opens with the windows-1252 declaration and the escaped report name, and is
    // written without line breaks.
    EXPECT_TRUE(xml.startsWith("<?xml version=\"1.0\" encoding=\"windows-1252\" ?><item name=\"Test &amp; "
                               "&lt;report&gt;\"><header name=\""));
    EXPECT_FALSE(xml.contains('\n'));

    // The same rows read here and converted by hand.
    const auto expect = [&](const QString& part, const QString& where, const auto& format)
    {
        QStringList lines{part};
        for (const auto& row :
             Rows("SELECT StatsItemDate, StatsItemValue FROM StatsItem WHERE " + where +
                  " AND StatsItemDate BETWEEN '2026-03-01' AND '2026-03-31' AND StatsItemValue "
                  "IS NOT NULL ORDER BY StatsItemDate DESC"))
            lines << "  " + ShortDate(row.first) + '=' + format(row.second);
        return lines;
    };
    QStringList expected;
    // Weight goes from kg to lb with one decimal: 80 / 0.45359237 = 176.37 gives 176.4.
    expected << expect("Weight (lb)|General", "StatsItemName = 'Weight' AND StatsItemGroup = 'General'",
                       [](double kg) { return Fixed(kg / 0.45359237, 1); });
    // Percentages keep no decimals and carry the sign in the value, so the part name has no unit.
    expected << expect("Body Fat|General", "StatsItemName = 'Body Fat'",
                       [](double p) { return Fixed(p, 0) + '%'; });
    // Distance goes from km to miles with two decimals: 42.1648914 / 1.609344 = 26.20005 gives
    // 26.20.
    expected << expect("Distance (mile)|Morning \"Run\"", "StatsItemName = 'Distance'",
                       [](double km) { return Fixed(km / 1.609344, 2); });
    expected << expect("Time|Morning \"Run\"", "StatsItemName = 'Time'",
                       [](double s)
                       {
                           // Seconds become hh:mm:ss: 5400 is 1 h, 30 min, 0 s.
                           const int t = int(std::lround(s));
                           return QString::asprintf("%02d:%02d:%02d", t / 3600, t / 60 % 60, t % 60);
                       });
    EXPECT_EQ(Parts(xml), expected);
    // Figures the options' units give, spelled out.
    EXPECT_TRUE(xml.contains(">176.4</data>")) << xml;
    EXPECT_TRUE(xml.contains(">26.20</data>")) << xml;
    EXPECT_TRUE(xml.contains(">01:30:00</data>")) << xml;
    EXPECT_TRUE(xml.contains(QStringLiteral("<header name=\"%1 - %2\"/>")
                                 .arg(LongDate(QDate(2026, 3, 1)), LongDate(QDate(2026, 3, 31)))));

    // Metric units read once, when the generator is made.
    SetOption("conversion", "weight", "[kg]|lb|");
    // The generator made above still shows lb though the option now says kg.
    EXPECT_TRUE(generator.Generate(Definition("report", "01/03/2026", "31/03/2026", {weight}))
                    .contains("Weight (lb)"));
    const QString metric =
        CToviReportGenerator(login).Generate(Definition("report", "01/03/2026", "31/03/2026", {weight}));
    EXPECT_TRUE(metric.contains("<part name=\"Weight (kg)\" group=\"General\">")) << metric;
    // In kg the 1 March entry shows as 80.0, still with one decimal.
    EXPECT_TRUE(metric.contains(">80.0</data>")) << metric;
}

TEST_F(Reports, OneDayFormAndRangesThatGiveNothing)
{
    // Two weights on different days: only the 4 March one belongs to $CURRDAY when today is 4
    // March.
    Add("2026-03-04", "Weight", "General", "weight", 80);
    Add("2026-03-04", "Body Fat", "General", "percentage", 18.5);
    Add("2026-03-04", "Resting Heart Rate", "General", "$PRECISION0 (bpm)", 61);
    Add("2026-03-03", "Weight", "General", "weight", 81);
    CToviReportGenerator generator(login);
    const toviStatsItemTag pulse{"Resting Heart Rate", "General", "$PRECISION0 (bpm)", 0};
    // Passing the date makes $CURRDAY resolve to 4 March whatever the clock says.
    const QString day = generator.Generate(
        Definition("report", "$CURRDAY", "$CURRDAY", {weight, bodyFat, pulse}), QDate(2026, 3, 4));
    // A one-day range gives one "All Statistics Data" part whose rows carry the unit after the
    // value: 176.4 lb, 19% with an empty unit after the space, and 61 bpm from the $PRECISION0
    // storage.
    EXPECT_EQ(Parts(day), QStringList({"All Statistics Data|General", "  Weight=176.4 lb", "  Body Fat=19% ",
                                       "  Resting Heart Rate=61 bpm"}));
    EXPECT_TRUE(day.contains(QStringLiteral("<header name=\"%1\"/>").arg(LongDate(QDate(2026, 3, 4)))));
    // A one-day chart is the same table.
    EXPECT_EQ(generator.Generate(Definition("chart", "04/03/2026", "04/03/2026", {weight, bodyFat, pulse})),
              day);
    // Without items there is no part at all.
    EXPECT_FALSE(generator.Generate(Definition("report", "$CURRDAY", "$CURRDAY", {}), QDate(2026, 3, 4))
                     .contains("<part"));

    // A backwards fixed range gives an empty document and an error naming a valid range; a token
    // paired with a fixed date also gives nothing.
    EXPECT_TRUE(generator.Generate(Definition("report", "31/03/2026", "01/03/2026", {weight})).isEmpty());
    EXPECT_TRUE(generator.GetLastError().contains("valid range")) << generator.GetLastError();
    EXPECT_TRUE(generator.Generate(Definition("chart", "$CURRDAY", "31/03/2026", {weight})).isEmpty());

    // With the database file gone, Generate fails with the read error and the latest statistics
    // come back empty; an empty login also gives nothing.
    ASSERT_TRUE(QFile::remove(dbPath));
    EXPECT_TRUE(generator.Generate(Definition("report", "$CURRDAY", "$CURRDAY", {weight})).isEmpty());
    EXPECT_TRUE(generator.GetLastError().startsWith("The statistics could not be read."))
        << generator.GetLastError();
    EXPECT_TRUE(generator.LatestBodyStatistics().isEmpty());
    EXPECT_TRUE(
        CToviReportGenerator(QString()).Generate(Definition("report", "$CURRDAY", "$CURRDAY", {})).isEmpty());
}

// Five weights in kg over eleven days: points, axis, moving average and trend.
class ReportChart : public Reports
{
protected:
    void SetUp() override
    {
        Reports::SetUp();
        // kg is chosen before the generator is made, so the figures stay in the stored kilograms.
        SetOption("conversion", "weight", "[kg]|lb|");
        const struct
        {
            const char* date;
            double kg;
        } rows[] = {{"2026-03-01", 80},
                    {"2026-03-02", 81},
                    {"2026-03-04", 79},
                    {"2026-03-08", 82},
                    {"2026-03-11", 78}};
        for (const auto& row : rows)
            Add(row.date, "Weight", "General", "weight", row.kg);
        // The two items make one part with entries and one without; the document is loaded once
        // here for each test.
        xml = CToviReportGenerator(login).Generate(
            Definition("chart", "01/03/2026", "11/03/2026", {weight, bodyFat}));
        ASSERT_TRUE(document.LoadXML(xml)) << xml;
    }
    QString xml;
    CToviXmlDocument document;
};

TEST_F(ReportChart, DocumentCarriesOffsetsAverageAndTrend)
{
    const CToviXmlNode root = document.AsNode();
    EXPECT_EQ(root.GetValue("type"), "chart");
    const CToviXmlNode header = root.GetNode("header");
    EXPECT_EQ(header.GetValue("first"), "2026-03-01");
    EXPECT_EQ(header.GetValue("last"), "2026-03-11");
    // days is last minus first, 10 for 1 to 11 March, and tick offsets count days from the first.
    EXPECT_EQ(header.GetValue("days"), "10");
    const CToviXmlNodeList ticks = header.FindNodes("tick");
    QStringList offsets;
    for (int i = 0; i < ticks.Count(); ++i)
        offsets << ticks.Node(i).GetValue("offset");
    EXPECT_EQ(offsets, QStringList({"0", "3", "5", "8", "10"}));
    EXPECT_EQ(ticks.Node(0).GetValue("date"), ShortDate("2026-03-01"));

    const CToviXmlNode part = root.GetNode("part[1]");
    EXPECT_EQ(part.GetValue("name"), "Weight (kg)");
    // min and max are the entry extremes; here the axis bounds low and high equal them.
    EXPECT_EQ(part.GetValue("min"), "78");
    EXPECT_EQ(part.GetValue("max"), "82");
    EXPECT_EQ(part.GetValue("low"), "78");
    EXPECT_EQ(part.GetValue("high"), "82");
    EXPECT_EQ(part.GetValue("count"), "5");
    // Least squares over x = 0 1 3 7 10, y = 80 81 79 82 78: Sxy -8, Sxx 70.8.
    const double slope = -8 / 70.8;
    EXPECT_NEAR(part.GetValue("slope").toDouble(), slope, 1e-6);
    EXPECT_NEAR(part.GetValue("intercept").toDouble(), 80 - slope * 4.2, 1e-6);
    EXPECT_NEAR(part.GetValue("week").toDouble(), slope * 7, 1e-6);
    EXPECT_EQ(part.GetValue("weektext"), "-0.8 kg");

    // Newest first, as in a report; the moving average covers the seven
    // days up to each entry's day.
    const struct
    {
        const char* iso;
        const char* value;
        const char* offset;
        // Mean of the entries from six days before through the entry's own day, e.g. 8 March
        // covers 2 to 8 March: (81 + 79 + 82) / 3.
        double average;
        const char* text;
    } rows[] = {
        {"2026-03-11", "78", "10", 80, "78.0"},       // 82, 78
        {"2026-03-08", "82", "7", 242 / 3.0, "82.0"}, // 81, 79, 82
        {"2026-03-04", "79", "3", 80, "79.0"},        // 80, 81, 79
        {"2026-03-02", "81", "1", 80.5, "81.0"},      // 80, 81
        {"2026-03-01", "80", "0", 80, "80.0"},
    };
    const CToviXmlNodeList data = part.FindNodes("data");
    ASSERT_EQ(data.Count(), int(std::size(rows)));
    for (int i = 0; i < data.Count(); ++i)
    {
        SCOPED_TRACE(rows[i].iso);
        const CToviXmlNode row = data.Node(i);
        EXPECT_EQ(row.GetValue("iso"), rows[i].iso);
        EXPECT_EQ(row.GetValue("value"), rows[i].value);
        EXPECT_EQ(row.GetValue("offset"), rows[i].offset);
        EXPECT_NEAR(row.GetValue("average").toDouble(), rows[i].average, 1e-6);
        EXPECT_EQ(row.GetValue("date"), ShortDate(rows[i].iso));
        // The element text is the value with one decimal, as in a report.
        EXPECT_EQ(row.GetText(), rows[i].text);
    }

    // Body fat has no entries: its part is there, without chart figures.
    const CToviXmlNode empty = root.GetNode("part[2]");
    EXPECT_EQ(empty.GetValue("name"), "Body Fat");
    // Body fat keeps its part but has no child nodes and no min attribute.
    EXPECT_EQ(empty.NumNodes(), 0);
    EXPECT_TRUE(empty.GetValue("min").isEmpty());
}

TEST_F(Reports, ChartOfTimesAndPercentagesReadsAsShown)
{
    // Times of 30 and 27 minutes two days apart give -90 s a day, so -630 s a week, shown as
    // -00:10:30.
    Add("2026-03-01", "Time", "Morning \"Run\"", "time", 1800, 1);
    Add("2026-03-03", "Time", "Morning \"Run\"", "time", 1620, 1);
    // Two equal body fat values leave a single value for the axis and a zero slope.
    Add("2026-03-01", "Body Fat", "General", "percentage", 20);
    Add("2026-03-02", "Body Fat", "General", "percentage", 20);
    CToviXmlDocument document;
    ASSERT_TRUE(document.LoadXML(CToviReportGenerator(login).Generate(
        Definition("chart", "01/03/2026", "03/03/2026", {runTime, bodyFat}))));
    // Collects the tick labels of one part's axis, in document order.
    const auto ticks = [&](const char* part)
    {
        QStringList texts;
        const CToviXmlNodeList nodes = document.AsNode().GetNode(part).FindNodes("tick");
        for (int i = 0; i < nodes.Count(); ++i)
            texts << nodes.Node(i).GetValue("text");
        return texts;
    };
    // 3 minutes over about four steps: whole minutes.
    EXPECT_EQ(ticks("part[1]"), QStringList({"00:27:00", "00:28:00", "00:29:00", "00:30:00"}));
    EXPECT_EQ(document.AsNode().GetNode("part[1]").GetValue("weektext"), "-00:10:30") << "-90 s a day";
    // One value: the axis is widened around it, and a flat trend has no sign.
    EXPECT_EQ(ticks("part[2]"), QStringList({"18%", "19%", "20%", "21%", "22%"}));
    EXPECT_EQ(document.AsNode().GetNode("part[2]").GetValue("weektext"), "0.0%");
}

TEST_F(ReportChart, StyleSheetsDrawTheChart)
{
    // Both sheets draw the same chart; only the page sheet keeps the $REPORT_MENU and $REPORT_DATE
    // placeholders.
    for (toviStyleSheet sheet : {toviStyleSheet::ReportPage, toviStyleSheet::ReportPrint})
    {
        SCOPED_TRACE(CToviPathBuilder::GetXmlTransformationPath(sheet).toStdString());
        QString html;
        const toviXmlResultTag done = CToviXmlProc::GetXmlTransformation(xml, html, sheet);
        ASSERT_EQ(done.error, toviSuccess) << done.description;
        EXPECT_EQ(html.count("<svg"), 1) << "one chart, for the part with entries";
        EXPECT_EQ(html.count("<circle"), 5);
        // x = 70 + offset * 550 / 10, y = 16 + (82 - value) * 200 / 4.
        const QRegularExpression average("class=\"average\"[^>]*points=\"([^\"]*)\"");
        const QRegularExpressionMatch match = average.match(html);
        ASSERT_TRUE(match.hasMatch()) << html;
        EXPECT_EQ(match.captured(1), "70.0,116.0 125.0,91.0 235.0,116.0 455.0,82.7 620.0,116.0");
        EXPECT_TRUE(html.contains("cx=\"455.0\" cy=\"16.0\"")) << "82 kg on 8 March at the top";
        // The trend line from the first to the last entry, its change beside it.
        const double slope = -8 / 70.8;
        // Trend line height at a day offset: intercept + slope * day through the same y mapping of
        // 50 per kg.
        const auto y = [&](double day)
        { return QString::number(16 + (82 - (80 - slope * 4.2 + slope * day)) * 50, 'f', 1); };
        EXPECT_TRUE(html.contains("x1=\"70.0\" y1=\"" + y(0) + "\" x2=\"620.0\" y2=\"" + y(10) + "\""))
            << html;
        EXPECT_EQ(html.count("-0.8 kg per week"), 2) << "beside the line and in the legend";
        EXPECT_TRUE(html.contains(">78.0<") && html.contains(">82.0<")) << "value axis labels";
        EXPECT_TRUE(html.contains(ShortDate("2026-03-11").toHtmlEscaped())) << "date axis labels";
        // Body fat has no entries, so it gets the notice instead of a chart.
        EXPECT_TRUE(html.contains("No entries in this range.")) << "body fat";
        EXPECT_TRUE(html.contains("Test &amp; &lt;report&gt;"));
        EXPECT_EQ(html.contains("$REPORT_MENU"), sheet == toviStyleSheet::ReportPage);
        EXPECT_EQ(html.contains("$REPORT_DATE"), sheet == toviStyleSheet::ReportPage);
    }
}

TEST_F(Reports, StyleSheetsTakeReportsWithAndWithoutRows)
{
    Add("2026-03-04", "Weight", "General", "weight", 80);
    // 80.5 kg shows as 177.5 lb in the range report, and 80 kg as 176.4 lb in the one-day form.
    Add("2026-03-05", "Weight", "General", "weight", 80.5);
    CToviReportGenerator generator(login);
    const struct
    {
        const char* what;
        toviReportDefinitionTag definition;
        const char* shows;
    } cases[] = {
        {"report", Definition("report", "01/03/2026", "31/03/2026", {weight, bodyFat}), ">177.5<"},
        {"report without rows", Definition("report", "01/01/2020", "31/01/2020", {weight}),
         "No entries in this range."},
        {"report without items", Definition("report", "01/01/2020", "31/01/2020", {}), "no statistic items"},
        {"one day", Definition("report", "04/03/2026", "04/03/2026", {weight}), ">176.4 lb<"},
        {"one day without rows", Definition("report", "04/03/2020", "04/03/2020", {weight}), "No entries"},
        {"chart", Definition("chart", "01/03/2026", "31/03/2026", {weight}), "<svg"},
        {"chart without rows", Definition("chart", "01/01/2020", "31/01/2020", {weight, bodyFat}),
         "No entries in this range."},
        {"chart of one entry", Definition("chart", "01/03/2026", "04/03/2026", {weight}), "<circle"},
    };
    // Every case goes through both sheets, and no output may contain NaN, whether its range has no
    // rows, one entry or several.
    for (const auto& c : cases)
        for (toviStyleSheet sheet : {toviStyleSheet::ReportPage, toviStyleSheet::ReportPrint})
        {
            SCOPED_TRACE(QStringLiteral("%1, %2")
                             .arg(c.what, CToviPathBuilder::GetXmlTransformationPath(sheet))
                             .toStdString());
            const QString xml = generator.Generate(c.definition);
            ASSERT_FALSE(xml.isEmpty()) << generator.GetLastError();
            QString html;
            const toviXmlResultTag done = CToviXmlProc::GetXmlTransformation(xml, html, sheet);
            ASSERT_EQ(done.error, toviSuccess) << done.description;
            EXPECT_TRUE(html.contains(c.shows)) << html;
            EXPECT_FALSE(html.contains("NaN")) << html;
        }
}

// --- Latest statistics ---------------------------------------------------------------

TEST_F(Reports, LatestBodyAndExerciseStatistics)
{
    Add("2026-03-01", "Weight", "General", "weight", 81);
    Add("2026-03-04", "Weight", "General", "weight", 80);
    // Today is 8 March below, so the 9 March weight is too late, and the category 1 weight on 5
    // March belongs to an exercise group rather than body statistics.
    Add("2026-03-09", "Weight", "General", "weight", 70); // after today
    Add("2026-03-05", "Weight", "Morning \"Run\"", "weight", 10, 1);
    Add("2026-02-01", "Height", "Measurements", "length", 180);
    Add("2026-03-02", "Resting Heart Rate", "General", "$PRECISION0 (bpm)", 62);
    CToviReportGenerator generator(login);
    const QDate today(2026, 3, 8);
    // Body statistics keep the latest entry per name up to today, newest first, in the chosen
    // units: 80 kg is 176.4 lb and 180 cm is 70.9 inch.
    const QString body = generator.LatestBodyStatistics(today);
    const QString expectedBody = "<?xml version=\"1.0\" encoding=\"windows-1252\" ?><item name=\"Profile "
                                 "Statistics\"><header name=\"" +
                                 QStringLiteral("Latest entries from %1 to %2")
                                     .arg(LongDate(QDate(1999, 12, 31)), LongDate(today))
                                     .toHtmlEscaped() +
                                 "\"/><part name=\"My Latest Body Statistics\">"
                                 "<data name=\"Weight\" date=\"" +
                                 ShortDate("2026-03-04").toHtmlEscaped() +
                                 "\" unit=\"lb\"><![CDATA[176.4]]></data>"
                                 "<data name=\"Resting Heart Rate\" date=\"" +
                                 ShortDate("2026-03-02").toHtmlEscaped() +
                                 "\" unit=\"bpm\"><![CDATA[62]]></data>"
                                 "<data name=\"Height\" date=\"" +
                                 ShortDate("2026-02-01").toHtmlEscaped() +
                                 "\" unit=\"inch\"><![CDATA[70.9]]></data></part></item>";
    EXPECT_EQ(body, expectedBody);

    // Seven days back from 8 March starts the range on 1 March, so the 28 February distance drops
    // out and the 7 March one is the latest.
    Add("2026-02-28", "Distance", "Run", "distance", 5, 1); // more than 7 days back
    Add("2026-03-01", "Distance", "Run", "distance", 10, 1);
    Add("2026-03-07", "Distance", "Run", "distance", 8, 1);
    Add("2026-03-06", "Time", "Run", "time", 3600, 1);
    Add("2026-03-06", "Reps", "A & B", "simple", 12, 1);
    // Category 0 marks this row as body data, so it stays out of the exercise sets though its
    // group is new.
    Add("2026-03-07", "Weight", "Body", "weight", 60, 0); // not an exercise row
    const QString exercise = generator.LatestExerciseStatistics(7, today);
    CToviXmlDocument document;
    ASSERT_TRUE(document.LoadXML(exercise)) << exercise;
    EXPECT_EQ(
        document.AsNode().GetNode("header").GetValue("name"),
        QStringLiteral("Latest entries from %1 to %2").arg(LongDate(QDate(2026, 3, 1)), LongDate(today)));
    // Each set is a group listing its items' latest entries in range: 10 kg becomes 22.0 lb, 8 km
    // 4.97 mile, 3600 s 01:00:00; simple storage has no unit.
    QStringList lines;
    const CToviXmlNodeList sets = document.AsNode().FindNodes("part/set");
    for (int i = 0; i < sets.Count(); ++i)
    {
        lines << sets.Node(i).GetValue("name");
        const CToviXmlNodeList data = sets.Node(i).FindNodes("data");
        for (int j = 0; j < data.Count(); ++j)
            lines << "  " + data.Node(j).GetValue("name") + ' ' + data.Node(j).GetValue("date") + ' ' +
                         data.Node(j).GetText() + ' ' + data.Node(j).GetValue("unit");
    }
    EXPECT_EQ(lines, QStringList({"A & B", "  Reps " + ShortDate("2026-03-06") + " 12 ", "Morning \"Run\"",
                                  "  Weight " + ShortDate("2026-03-05") + " 22.0 lb", "Run",
                                  "  Distance " + ShortDate("2026-03-07") + " 4.97 mile",
                                  "  Time " + ShortDate("2026-03-06") + " 01:00:00 "}));
}

// --- Schema -----------------------------------------------------------------------------

TEST_F(Reports, AVersion2DatabaseGetsTheReportIndexKeepingItsRows)
{
    const auto indexSql = [&]
    {
        CToviDatabase db;
        if (db.Connect(dbPath) != toviSuccess)
            return "<" + db.GetLastErrorDescription() + ">";
        const auto rows =
            db.GetRecordset("SELECT sql FROM sqlite_master WHERE name = 'StatsItemReportIndex'");
        return rows && !rows->IsEOF() ? rows->GetValue(0).toString().simplified() : QString("<none>");
    };
    const QString fresh = indexSql();
    ASSERT_TRUE(fresh.startsWith("CREATE INDEX StatsItemReportIndex ON StatsItem (StatsItemName")) << fresh;
    // Dropping the index and setting user_version to 2 turns the fresh file into the previous
    // schema; the row added next must survive the upgrade.
    ASSERT_EQ(Raw("DROP INDEX StatsItemReportIndex; PRAGMA user_version = 2;"), "");
    Add("2026-03-04", "Weight", "General", "weight", 80);
    ASSERT_EQ(Raw("SELECT 1 FROM sqlite_master WHERE name = 'StatsItemReportIndex'"), "");

    CToviReportGenerator generator(login);
    // Generating opens the database through the program, which is where the upgrade runs.
    EXPECT_TRUE(generator.Generate(Definition("report", "$CURRDAY", "$CURRDAY", {weight}), QDate(2026, 3, 4))
                    .contains(">176.4 lb<"))
        << "opened, upgraded and read";
    // The upgraded index matches a fresh one except that it is created with IF NOT EXISTS.
    EXPECT_EQ(indexSql().remove(" IF NOT EXISTS"), fresh);
    EXPECT_EQ(Rows("SELECT StatsItemDate, StatsItemValue FROM StatsItem"),
              (QList<QPair<QString, double>>{{"2026-03-04", 80}}));
    EXPECT_EQ(Rows("PRAGMA user_version").size(), 1);
    // The version is read through the program's own connection after the upgrade.
    CToviDatabase db;
    ASSERT_EQ(db.Connect(dbPath), toviSuccess);
    EXPECT_EQ(db.GetRecordset("PRAGMA user_version")->GetValue(0).toInt(),
              CToviProfileSchema::kSchemaVersion);
    EXPECT_EQ(CToviProfileSchema::kSchemaVersion, 3);
}
} // namespace

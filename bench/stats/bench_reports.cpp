// Statistic reports at the size a user reaches after years of use, against
// references measured in the same run:
//
// A profile with 10 years of daily statistics: 16 items a day (body
// measurements and exercise results), about 58,000 rows.
//
// (a) A report of two items over the ten years (CToviReportGenerator, then
//     the reports page's style sheet through CToviXmlProc), against a bare
//     SQLite query of the same rows, the XML built in a string and libxslt
//     applying the same style sheet file. Goal: at most 1.5x.
// (b) The latest body statistics of the home page, against one grouped
//     SQLite query for the newest row of each body item. Goal: at most 2x.
// (c) Saving a statistics sheet of 30 rows into that profile
//     (CToviStatsSheet: the day's rows replaced in one transaction, the
//     calendar's statistics mark set in the month file), against one SQLite
//     transaction of the same rows (the day's DELETE and 30 prepared,
//     bound INSERTs) plus the same month file written through QSaveFile.
//     The sheet is loaded and its values typed outside the timing. Goal: at
//     most 1.5x.
// (d) Import Statistics of 10 years of daily weights (3,650 rows) from a
//     scale's file ("Date,Weight (kg)") into an empty profile
//     (CToviStatsCsv: the file read and checked against the catalog and the
//     stored rows, the rows stored in one transaction, the calendar marked
//     on every day), against the sqlite3 shell's own ".import" of the same
//     rows, already in the table's columns, into a table made by the
//     profile's own statements (its CHECK and all its indexes, WAL mode),
//     the shell's start included. Each repetition starts from an empty
//     table and no calendar files (reset outside the timing). The same
//     import onto a calendar marked already (the month files read, none
//     saved) is shown beside it. Goal: at most 3x.
//
// The files live in a temporary data folder, removed at the end: in
// /dev/shm when there is one, so both sides of every comparison write to
// memory and neither pays for syncing the disk (the program syncs each
// file it saves, sqlite3 its database once per transaction). Exit status
// 0; a missed goal shows as MISSED in the summary lines.

#include <benchmark/benchmark.h>

#include "CToviCalendarData.h"
#include "CToviPathBuilder.h"
#include "CToviReportGenerator.h"
#include "CToviStatsCsv.h"
#include "CToviStatsSheet.h"
#include "CToviXmlProc.h"
#include "toviBench.h"
#include "toviBenchQt.h"
#include "toviBenchStats.h"
#include "toviProfileTestUtils.h"
#include "toviXmlSafety.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>

#include <libxslt/transform.h>
#include <libxslt/xsltInternals.h>
#include <libxslt/xsltutils.h>
#include <sqlite3.h>

#include <cstdio>
#include <string>
#include <vector>

namespace
{
const QString kLogin = QStringLiteral("BenchReports");
const QDate kFirstDay(2016, 1, 1);
const QDate kLastDay(2025, 12, 31);

const toviBenchStatTag kItems[] = {
    {"Weight", "General", "weight", 0, 92, -0.003},
    {"Body Fat", "General", "percentage", 0, 24, -0.001},
    {"Calories Consumed", "General", "$PRECISION0", 0, 2400, 0},
    {"Calories Burned", "General", "$PRECISION0", 0, 600, 0.01},
    {"Resting Heart Rate", "General", "$PRECISION0 (bpm)", 0, 70, -0.002},
    {"VO2 Max.", "General", "$PRECISION2 (ml/kg/min)", 0, 38, 0.001},
    {"Height", "Measurements", "length", 0, 180, 0},
    {"Neck", "Measurements", "length", 0, 40, 0},
    {"Chest", "Measurements", "length", 0, 104, 0.001},
    {"Waist", "Measurements", "length", 0, 96, -0.002},
    {"Hips", "Measurements", "length", 0, 102, -0.001},
    {"Thigh (Left)", "Measurements", "length", 0, 58, 0},
    {"Distance", "Running", "distance", 1, 5, 0.001},
    {"Time", "Running", "time", 1, 1800, -0.05},
    {"Weight", "Bench Press", "weight", 1, 60, 0.01},
    {"Reps", "Bench Press", "simple", 1, 8, 0},
};

// The rows of ten years in one transaction.
bool makeProfile()
{
    return toviTestCreateProfile(kLogin, "pw").isEmpty() &&
           toviBenchWriteStats(kLogin, kFirstDay, kLastDay, kItems);
}

toviReportDefinitionTag tenYears()
{
    toviReportDefinitionTag definition;
    definition.type = QStringLiteral("report");
    definition.name = QStringLiteral("Ten years");
    definition.from = QStringLiteral("01/01/2016");
    definition.to = QStringLiteral("31/12/2025");
    definition.items = {{"Weight", "General", "weight", 0}, {"Body Fat", "General", "percentage", 0}};
    return definition;
}

// (a) Ours: the report's document and its page.
void Report(benchmark::State& state)
{
    qsizetype size = 0;
    for (auto _ : state)
    {
        const QString xml = CToviReportGenerator(kLogin).Generate(tenYears());
        QString html;
        if (xml.isEmpty() ||
            CToviXmlProc::GetXmlTransformation(xml, html, toviStyleSheet::ReportPage).error != toviSuccess)
        {
            state.SkipWithError("no report");
            return;
        }
        size = html.size();
    }
    state.counters["html"] = double(size);
}

// (a) Reference: the same rows by a bare query, the document built in a
// string (values converted to lb and formatted, dates as stored), and the
// same style sheet file applied by libxslt.
void BareReport(benchmark::State& state)
{
    const QByteArray dbPath = QFile::encodeName(CToviPathBuilder::GetProfileDbPath(kLogin));
    const QString sheet = CToviPathBuilder::GetXmlTransformationPath(toviStyleSheet::ReportPage);
    toviXmlAllowFolder(QFileInfo(sheet).absolutePath());
    size_t size = 0;
    for (auto _ : state)
    {
        sqlite3* db = nullptr;
        sqlite3_open_v2(dbPath.constData(), &db, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt* query = nullptr;
        sqlite3_prepare_v2(db,
                           "SELECT StatsItemDate, StatsItemValue FROM StatsItem WHERE StatsItemName = ? AND "
                           "StatsItemGroup = ? AND StatsItemStorage = ? AND StatsItemDate >= ? AND "
                           "StatsItemDate <= ? ORDER BY StatsItemDate DESC",
                           -1, &query, nullptr);
        std::string xml = "<?xml version=\"1.0\" encoding=\"windows-1252\" ?><item name=\"Ten years\">"
                          "<header name=\"1 January 2016 - 31 December 2025\"/>";
        const struct
        {
            const char* name;
            const char* storage;
            const char* part;
            double factor;
            const char* format;
        } parts[] = {{"Weight", "weight", "Weight (lb)", 1 / 0.45359237, "%.1f"},
                     {"Body Fat", "percentage", "Body Fat", 1, "%.0f%%"}};
        for (const auto& part : parts)
        {
            xml += std::string("<part name=\"") + part.part + "\" group=\"General\">";
            sqlite3_bind_text(query, 1, part.name, -1, SQLITE_STATIC);
            sqlite3_bind_text(query, 2, "General", -1, SQLITE_STATIC);
            sqlite3_bind_text(query, 3, part.storage, -1, SQLITE_STATIC);
            sqlite3_bind_text(query, 4, "2016-01-01", -1, SQLITE_STATIC);
            sqlite3_bind_text(query, 5, "2025-12-31", -1, SQLITE_STATIC);
            char value[64];
            while (sqlite3_step(query) == SQLITE_ROW)
            {
                std::snprintf(value, sizeof value, part.format,
                              sqlite3_column_double(query, 1) * part.factor);
                xml += "<data date=\"";
                xml += reinterpret_cast<const char*>(sqlite3_column_text(query, 0));
                xml += "\">";
                xml += value;
                xml += "</data>";
            }
            sqlite3_reset(query);
            xml += "</part>";
        }
        xml += "</item>";
        sqlite3_finalize(query);
        sqlite3_close(db);

        xsltStylesheetPtr style =
            xsltParseStylesheetFile(reinterpret_cast<const xmlChar*>(QFile::encodeName(sheet).constData()));
        xmlDocPtr doc = xmlReadMemory(xml.data(), int(xml.size()), nullptr, "UTF-8", XML_PARSE_NONET);
        xmlDocPtr output = style && doc ? xsltApplyStylesheet(style, doc, nullptr) : nullptr;
        xmlChar* html = nullptr;
        int length = 0;
        if (!output || xsltSaveResultToString(&html, &length, output, style) != 0)
        {
            state.SkipWithError("libxslt failed");
            return;
        }
        size = size_t(length);
        xmlFree(html);
        xmlFreeDoc(output);
        xmlFreeDoc(doc);
        xsltFreeStylesheet(style);
    }
    toviXmlForbidFolders();
    state.counters["html"] = double(size);
}

// (b) Ours: the latest body statistics document.
void LatestBody(benchmark::State& state)
{
    for (auto _ : state)
    {
        const QString xml = CToviReportGenerator(kLogin).LatestBodyStatistics(kLastDay);
        if (!xml.contains(QLatin1String("Waist")))
        {
            state.SkipWithError("no latest statistics");
            return;
        }
    }
}

// (b) Reference: one grouped query for the newest row of each body item.
void GroupedLatest(benchmark::State& state)
{
    const QByteArray dbPath = QFile::encodeName(CToviPathBuilder::GetProfileDbPath(kLogin));
    int rows = 0;
    for (auto _ : state)
    {
        sqlite3* db = nullptr;
        sqlite3_open_v2(dbPath.constData(), &db, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt* query = nullptr;
        sqlite3_prepare_v2(db,
                           "SELECT StatsItemName, StatsItemStorage, MAX(StatsItemDate), StatsItemValue "
                           "FROM StatsItem WHERE StatsItemCategory = 0 AND StatsItemDate >= '1999-12-31' AND "
                           "StatsItemDate <= '2025-12-31' GROUP BY StatsItemName, StatsItemStorage",
                           -1, &query, nullptr);
        rows = 0;
        while (sqlite3_step(query) == SQLITE_ROW)
            rows += sqlite3_column_double(query, 3) > 0;
        sqlite3_finalize(query);
        sqlite3_close(db);
    }
    state.counters["rows"] = rows;
}

// (c) The sheet's day and its 30 items: the 16 of every day and 14 more.
const QDate kSheetDay(2025, 6, 15);

QList<toviStatsItemTag> sheetItems()
{
    QList<toviStatsItemTag> items;
    for (const toviBenchStatTag& item : kItems)
        items.append({item.name, item.group, item.storage, item.category});
    for (const char* exercise : {"Squat", "Deadlift", "Overhead Press", "Barbell Row"})
        items += {{"Weight", exercise, "weight", 1}, {"Reps", exercise, "simple", 1}};
    for (const char* exercise : {"Cycling", "Rowing", "Swimming"})
        items += {{"Distance", exercise, "distance", 1}, {"Time", exercise, "time", 1}};
    return items;
}

// What the user types for the index-th row in the repetition-th save.
QString typed(const CToviStatsStorage& storage, int index, int repetition)
{
    if (storage.IsTime())
        return QStringLiteral("0:%1:%2").arg(20 + index).arg(repetition % 60, 2, 10, QLatin1Char('0'));
    return QString::number(40 + index + repetition % 7);
}

// (c) Ours: the sheet loaded and typed (untimed), then saved.
void SheetSave(benchmark::State& state)
{
    const QList<toviStatsItemTag> items = sheetItems();
    int repetition = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        CToviStatsSheet sheet(kLogin, toviStatsUnitsTag{});
        bool ok = sheet.Load(kSheetDay);
        sheet.AddItems(items);
        const QList<toviStatsRowTag> rows = sheet.GetRows();
        for (int i = 0; ok && i < rows.size(); ++i)
            ok = sheet.SetShownValue(rows[i].id, typed(sheet.GetStorage(rows[i].id), i, repetition));
        ++repetition;
        if (!ok || rows.size() != items.size())
        {
            state.SkipWithError("the sheet could not be filled");
            return;
        }
        state.ResumeTiming();
        if (!sheet.Save())
        {
            state.SkipWithError(qPrintable(sheet.GetLastError()));
            return;
        }
    }
}

// (c) Reference: the day's rows replaced in one transaction by prepared,
// bound statements, then the month file written through QSaveFile.
void BareSheetSave(benchmark::State& state)
{
    const QByteArray dbPath = QFile::encodeName(CToviPathBuilder::GetProfileDbPath(kLogin));
    const QString monthPath = CToviCalendarData(kLogin).MonthPath(kSheetDay, false);
    const QList<toviStatsItemTag> items = sheetItems();
    std::vector<QByteArray> names, groups, storages;
    for (const toviStatsItemTag& item : items)
    {
        names.push_back(item.name.toUtf8());
        groups.push_back(item.group.toUtf8());
        storages.push_back(item.storage.toUtf8());
    }
    const QByteArray day = kSheetDay.toString(Qt::ISODate).toLatin1();
    int repetition = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        QFile month(monthPath);
        const QByteArray bytes = month.open(QIODevice::ReadOnly) ? month.readAll() : QByteArray();
        const double shift = repetition++ % 7;
        state.ResumeTiming();

        sqlite3* db = nullptr;
        sqlite3_stmt* remove = nullptr;
        sqlite3_stmt* insert = nullptr;
        bool ok = sqlite3_open_v2(dbPath.constData(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK &&
                  sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK &&
                  sqlite3_prepare_v2(db, "DELETE FROM StatsItem WHERE StatsItemDate = ?", -1, &remove,
                                     nullptr) == SQLITE_OK &&
                  sqlite3_bind_text(remove, 1, day.constData(), -1, SQLITE_STATIC) == SQLITE_OK &&
                  sqlite3_step(remove) == SQLITE_DONE &&
                  sqlite3_prepare_v2(db,
                                     "INSERT INTO StatsItem (StatsItemDate, StatsItemName, StatsItemValue, "
                                     "StatsItemCategory, StatsItemGroup, StatsItemStorage) "
                                     "VALUES (?, ?, ?, ?, ?, ?)",
                                     -1, &insert, nullptr) == SQLITE_OK;
        for (size_t i = 0; ok && i < names.size(); ++i)
        {
            sqlite3_bind_text(insert, 1, day.constData(), -1, SQLITE_STATIC);
            sqlite3_bind_text(insert, 2, names[i].constData(), -1, SQLITE_STATIC);
            sqlite3_bind_double(insert, 3, 40 + double(i) + shift);
            sqlite3_bind_int(insert, 4, items[qsizetype(i)].category);
            sqlite3_bind_text(insert, 5, groups[i].constData(), -1, SQLITE_STATIC);
            sqlite3_bind_text(insert, 6, storages[i].constData(), -1, SQLITE_STATIC);
            ok = sqlite3_step(insert) == SQLITE_DONE && sqlite3_reset(insert) == SQLITE_OK;
        }
        sqlite3_finalize(remove);
        sqlite3_finalize(insert);
        ok = ok && sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
        sqlite3_close(db);

        QSaveFile file(monthPath);
        if (!ok || bytes.isEmpty() || !file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() ||
            !file.commit())
        {
            state.SkipWithError("the reference save failed");
            return;
        }
    }
}

// (d) The import's profile and files.
const QString kCsvLogin = QStringLiteral("BenchStatsCsv");
constexpr int kCsvDays = 3650;
QString g_csScaleFile;     // the program's input
QString g_csReferenceFile; // the same rows in the table's columns
QString g_csReferenceDb;
QString g_csSqlite3;
QByteArray g_csTableSql; // the statements that make the profile's StatsItem and its indexes

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

bool runSql(const QString& path, const char* sql)
{
    sqlite3* db = nullptr;
    const bool ok = sqlite3_open(QFile::encodeName(path).constData(), &db) == SQLITE_OK &&
                    sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return ok;
}

// The statements that made the profile's StatsItem table and its indexes.
QByteArray tableSql()
{
    sqlite3* db = nullptr;
    sqlite3_stmt* query = nullptr;
    QByteArray sql;
    if (sqlite3_open_v2(QFile::encodeName(CToviPathBuilder::GetProfileDbPath(kCsvLogin)).constData(), &db,
                        SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(db,
                           "SELECT sql FROM sqlite_master WHERE tbl_name = 'StatsItem' AND sql IS NOT NULL "
                           "ORDER BY type DESC",
                           -1, &query, nullptr) == SQLITE_OK)
        while (sqlite3_step(query) == SQLITE_ROW)
            sql += QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(query, 0))) + ";\n";
    sqlite3_finalize(query);
    sqlite3_close(db);
    return sql.contains("StatsItemReportIndex") ? sql : QByteArray();
}

bool resetReference()
{
    return runSql(g_csReferenceDb, ("DROP TABLE IF EXISTS StatsItem;\n" + g_csTableSql).constData());
}

// The scale's file and the reference's rows; the reference database in
// WAL mode as the profile's.
bool makeCsvFiles(const QString& folder)
{
    QByteArray scale = "Date,Weight (kg)\r\n";
    QByteArray reference;
    for (int i = 0; i < kCsvDays; ++i)
    {
        const QByteArray date = kFirstDay.addDays(i).toString(Qt::ISODate).toLatin1();
        const QByteArray weight = QByteArray::number(80.0 + 5.0 * ((i * 37) % 100) / 100.0, 'f', 2);
        scale += date + ',' + weight + "\r\n";
        reference += QByteArray::number(i + 1) + ',' + date + ",Weight," + weight + ",0,General,weight\n";
    }
    g_csScaleFile = folder + QStringLiteral("/weights.csv");
    g_csReferenceFile = folder + QStringLiteral("/rows.csv");
    g_csReferenceDb = folder + QStringLiteral("/reference.db");
    g_csTableSql = tableSql();
    return !g_csTableSql.isEmpty() && writeFile(g_csScaleFile, scale) &&
           writeFile(g_csReferenceFile, reference) && resetReference() &&
           runSql(g_csReferenceDb, "PRAGMA journal_mode = WAL;");
}

// Empties the import profile's statistics, and its calendar unless
// keepCalendar.
bool resetCsvProfile(bool keepCalendar)
{
    if (!runSql(CToviPathBuilder::GetProfileDbPath(kCsvLogin), "DELETE FROM StatsItem"))
        return false;
    if (keepCalendar)
        return true;
    QDir calendar(CToviCalendarData(kCsvLogin).MonthPath(QDate(), false));
    for (const QString& name : calendar.entryList(QDir::Files))
        calendar.remove(name);
    return true;
}

// (d) Ours: Import Statistics of the scale's file; with the argument 1 onto
// a calendar marked already.
void ImportCsv(benchmark::State& state)
{
    int stored = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        if (!resetCsvProfile(state.range(0) == 1))
        {
            state.SkipWithError("the profile could not be emptied");
            return;
        }
        state.ResumeTiming();
        CToviStatsCsv csv(kCsvLogin, toviStatsUnitsTag{});
        if (!csv.Read(g_csScaleFile) || !csv.Store(stored))
        {
            state.SkipWithError(qPrintable(csv.GetLastError()));
            return;
        }
    }
    state.counters["rows"] = stored;
}

// (d) Reference: the sqlite3 shell's .import of the same rows.
void Sqlite3Import(benchmark::State& state)
{
    for (auto _ : state)
    {
        state.PauseTiming();
        if (!resetReference())
        {
            state.SkipWithError("the reference table could not be made");
            return;
        }
        state.ResumeTiming();
        QProcess shell;
        shell.start(g_csSqlite3, {g_csReferenceDb, QStringLiteral(".import --csv ") + g_csReferenceFile +
                                                       QStringLiteral(" StatsItem")});
        if (!shell.waitForFinished(60000) || shell.exitCode() != 0)
        {
            state.SkipWithError("sqlite3 .import failed");
            return;
        }
    }
}

// The benchmark's data folder: in /dev/shm when there is one.
QString dataTemplate()
{
    const QFileInfo shm(QStringLiteral("/dev/shm"));
    const QString folder = shm.isDir() && shm.isWritable() ? shm.filePath() : QDir::tempPath();
    return folder + QStringLiteral("/bench_reports-XXXXXX");
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    g_csSqlite3 = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
    if (g_csSqlite3.isEmpty())
    {
        std::fprintf(stderr, "sqlite3 (the package sqlite3) is needed for the reference of (d).\n");
        return 1;
    }
    QTemporaryDir data(dataTemplate());
    if (!toviBenchDataFolder(data) || !QDir().mkpath(CToviPathBuilder::GetDataPath()) || !makeProfile() ||
        !CToviCalendarData(kLogin).SetStatistics(kSheetDay, true) ||
        !toviTestCreateProfile(kCsvLogin, "pw").isEmpty() || !makeCsvFiles(data.path()))
    {
        std::fprintf(stderr, "The profiles could not be made.\n");
        return 1;
    }

    toviBenchRegister("Report", &Report);
    toviBenchRegister("BareReport", &BareReport);
    toviBenchRegister("LatestBody", &LatestBody);
    toviBenchRegister("GroupedLatest", &GroupedLatest);
    toviBenchRegister("SheetSave", &SheetSave);
    toviBenchRegister("BareSheetSave", &BareSheetSave);
    toviBenchRegister("ImportCsv", &ImportCsv)->Arg(0)->Arg(1);
    toviBenchRegister("Sqlite3Import", &Sqlite3Import);

    if (!toviBenchInitialize(argc, argv))
        return 1;
    std::printf("SQLite %s; %d days of %d statistics a day; %d daily weights to import\n",
                sqlite3_libversion(), int(kFirstDay.daysTo(kLastDay) + 1), int(std::size(kItems)), kCsvDays);
    if (data.path().startsWith(QLatin1String("/dev/shm/")))
        std::printf("Files in %s (memory): syncs to disk are not measured on either side.\n",
                    qPrintable(data.path()));
    else
        std::printf("Files in %s (no /dev/shm): the program syncs every file it saves, sqlite3 once.\n",
                    qPrintable(data.path()));
    std::fflush(stdout);
    toviMedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    std::printf("\n");
    bool met = toviPrintRatio("(a) 10-year report / SQLite + XML + libxslt", reporter.Median("Report"),
                              reporter.Median("BareReport"), 1.5);
    met &= toviPrintRatio("(b) latest body statistics / grouped query", reporter.Median("LatestBody"),
                          reporter.Median("GroupedLatest"), 2.0);
    met &= toviPrintRatio("(c) sheet of 30 rows / SQLite + QSaveFile", reporter.Median("SheetSave"),
                          reporter.Median("BareSheetSave"), 1.5);
    met &= toviPrintRatio("(d) CSV import of 3,650 rows / .import", reporter.Median("ImportCsv/0"),
                          reporter.Median("Sqlite3Import"), 3.0);
    toviPrintRatio("  days marked already / .import", reporter.Median("ImportCsv/1"),
                   reporter.Median("Sqlite3Import"), 0);
    std::printf("%s\n", met ? "All goals met." : "Some goal MISSED.");
    return 0;
}

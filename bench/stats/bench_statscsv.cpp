// Importing statistics from CSV at the size a user reaches after years of
// weighing in, against a reference measured in the same run:
//
// 10 years of daily weights (3,650 rows) in a scale's file ("Date,Weight
// (kg)"): Import Statistics as the program runs it (CToviStatsCsv: the file
// read and checked against the template and the stored rows, the rows
// stored in one transaction, the calendar's statistics mark set on every
// day), against the sqlite3 shell's own ".import" of the same rows, already
// in the table's columns, into a same-shaped table (its CHECK and its date
// index, in WAL mode as the profile database), the shell's start included.
// Goal: at most 3x.
//
// Each repetition starts from an empty table and no calendar files (reset
// outside the timing). Setting the marks saves the 120 month files, each
// put durably into place (written, synced, renamed), which on most disks
// costs more than the rows; so the same import is also measured onto a
// calendar whose days are marked already (the month files read, none
// saved), for the share of the database and the file's checks. The profile lives in a temporary data folder,
// removed at the end. Exit status 0; a missed goal shows as MISSED.

#include <benchmark/benchmark.h>

#include "CToviCalendarData.h"
#include "CToviDatabase.h"
#include "CToviPathBuilder.h"
#include "CToviStatsCsv.h"
#include "toviBench.h"
#include "toviBenchQt.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>

#include <sqlite3.h>

#include <cstdio>

namespace
{
const QString kLogin = QStringLiteral("BenchStats");
const QDate kFirstDay(2016, 1, 1);
constexpr int kDays = 3650;

QString g_csScaleFile;     // the program's input
QString g_csReferenceFile; // the same rows in the table's columns
QString g_csReferenceDb;
QString g_csSqlite3;

double weightOn(int day)
{
    return 80.0 + 5.0 * ((day * 37) % 100) / 100.0;
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

bool makeFiles(const QString& folder)
{
    QByteArray scale = "Date,Weight (kg)\r\n";
    QByteArray reference;
    for (int i = 0; i < kDays; ++i)
    {
        const QByteArray date = kFirstDay.addDays(i).toString(Qt::ISODate).toLatin1();
        const QByteArray weight = QByteArray::number(weightOn(i), 'f', 2);
        scale += date + ',' + weight + "\r\n";
        reference += date + ",Weight," + weight + ",0,General,weight\n";
    }
    g_csScaleFile = folder + QStringLiteral("/weights.csv");
    g_csReferenceFile = folder + QStringLiteral("/rows.csv");
    g_csReferenceDb = folder + QStringLiteral("/reference.db");
    return writeFile(g_csScaleFile, scale) && writeFile(g_csReferenceFile, reference);
}

bool sqlite(const QString& path, const char* sql)
{
    sqlite3* db = nullptr;
    const bool ok = sqlite3_open(QFile::encodeName(path).constData(), &db) == SQLITE_OK &&
                    sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return ok;
}

// Empties the profile's statistics, and its calendar unless keepCalendar.
bool resetProfile(bool keepCalendar)
{
    CToviDatabase db;
    QString why;
    if (!db.ConnectProfile(kLogin, why) || db.Execute(QStringLiteral("DELETE FROM StatsItem")) != toviSuccess)
        return false;
    db.Disconnect();
    if (keepCalendar)
        return true;
    QDir calendar(QFileInfo(CToviCalendarData(kLogin).MonthPath(kFirstDay, false)).path());
    for (const QString& name : calendar.entryList(QDir::Files))
        calendar.remove(name);
    return true;
}

bool resetReference()
{
    return sqlite(g_csReferenceDb,
                  "DROP TABLE IF EXISTS StatsItem;"
                  "CREATE TABLE StatsItem (StatsItemDate TEXT CHECK (StatsItemDate IS NULL OR "
                  "StatsItemDate GLOB '[0-9][0-9][0-9][0-9]-[0-1][0-9]-[0-3][0-9]'), "
                  "StatsItemName TEXT, StatsItemValue REAL, StatsItemCategory INTEGER, "
                  "StatsItemGroup TEXT, StatsItemStorage TEXT);"
                  "CREATE INDEX StatsItemDateIndex ON StatsItem (StatsItemDate);");
}

// Ours: Import Statistics of the scale's file; with the argument 1 onto a
// calendar marked already.
void ImportCsv(benchmark::State& state)
{
    int stored = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        if (!resetProfile(state.range(0) == 1))
        {
            state.SkipWithError("the profile could not be emptied");
            return;
        }
        state.ResumeTiming();
        CToviStatsCsv csv(kLogin, toviStatsUnitsTag{});
        if (!csv.Read(g_csScaleFile) || !csv.Store(stored))
        {
            state.SkipWithError(qPrintable(csv.GetLastError()));
            return;
        }
    }
    state.counters["rows"] = stored;
}

// Reference: the sqlite3 shell's .import of the same rows.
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
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    QTemporaryDir data;
    if (!toviBenchDataFolder(data))
        return 1;
    g_csSqlite3 = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
    if (g_csSqlite3.isEmpty())
    {
        std::fprintf(stderr, "sqlite3 (the package sqlite3) is needed for the reference.\n");
        return 1;
    }
    QDir().mkpath(CToviPathBuilder::GetDataPath());
    if (CToviDatabase::CreateProfileDb(kLogin) != toviSuccess ||
        CToviDatabase::CreateProfileTemplate(kLogin) != toviSuccess || !makeFiles(data.path()) ||
        !resetReference() || !sqlite(g_csReferenceDb, "PRAGMA journal_mode = WAL;"))
    {
        std::fprintf(stderr, "The profile could not be made: %s\n",
                     qPrintable(CToviDatabase::GetCreateErrorString()));
        return 1;
    }

    for (const auto& [name, function] :
         {std::pair{"ImportCsv", &ImportCsv}, std::pair{"Sqlite3Import", &Sqlite3Import}})
    {
        auto* benchmark = benchmark::RegisterBenchmark(name, function);
        if (function == &ImportCsv)
            benchmark->Arg(0)->Arg(1);
        benchmark->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);
    }

    if (!toviBenchInitialize(argc, argv))
        return 1;
    std::printf("SQLite %s; %d daily weights, the calendar marked on every day\n", sqlite3_libversion(),
                kDays);
    std::fflush(stdout);

    toviMedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    std::printf("\n");
    const bool met = toviPrintRatio("3,650 rows / sqlite3 .import", reporter.Median("ImportCsv/0"),
                                    reporter.Median("Sqlite3Import"), 3.0);
    toviPrintRatio("  days marked already / sqlite3 .import", reporter.Median("ImportCsv/1"),
                   reporter.Median("Sqlite3Import"), 0);
    std::printf("%s\n", met ? "All goals met." : "Some goal MISSED.");
    return 0;
}

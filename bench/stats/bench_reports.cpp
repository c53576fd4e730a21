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
//
// Later parts register their benchmarks and ratios in main where marked.
//
// The profile lives in a temporary data folder, removed at the end. Exit
// status 0; a missed goal shows as MISSED in the summary lines.

#include <benchmark/benchmark.h>

#include "CToviPathBuilder.h"
#include "CToviReportGenerator.h"
#include "CToviXmlProc.h"
#include "toviBench.h"
#include "toviBenchQt.h"
#include "toviProfileTestUtils.h"
#include "toviXmlSafety.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <libxslt/transform.h>
#include <libxslt/xsltInternals.h>
#include <libxslt/xsltutils.h>
#include <sqlite3.h>

#include <cstdio>
#include <string>

namespace
{
const QString kLogin = QStringLiteral("BenchReports");
const QDate kFirstDay(2016, 1, 1);
const QDate kLastDay(2025, 12, 31);

struct ItemTag
{
    const char* name;
    const char* group;
    const char* storage;
    int category;
    double base;  // the first day's value
    double drift; // its change per day
};
const ItemTag kItems[] = {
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
    if (!toviTestCreateProfile(kLogin, "pw").isEmpty())
        return false;
    sqlite3* db = nullptr;
    sqlite3_stmt* insert = nullptr;
    bool ok =
        sqlite3_open(QFile::encodeName(CToviPathBuilder::GetProfileDbPath(kLogin)).constData(), &db) ==
            SQLITE_OK &&
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(db,
                           "INSERT INTO StatsItem (StatsItemDate, StatsItemName, StatsItemValue, "
                           "StatsItemCategory, StatsItemGroup, StatsItemStorage) VALUES (?, ?, ?, ?, ?, ?)",
                           -1, &insert, nullptr) == SQLITE_OK;
    int n = 0;
    for (QDate day = kFirstDay; ok && day <= kLastDay; day = day.addDays(1), ++n)
        for (const ItemTag& item : kItems)
        {
            const QByteArray iso = day.toString(Qt::ISODate).toLatin1();
            sqlite3_bind_text(insert, 1, iso.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(insert, 2, item.name, -1, SQLITE_STATIC);
            sqlite3_bind_double(insert, 3, item.base + item.drift * n + (n * 7 % 11) * 0.1);
            sqlite3_bind_int(insert, 4, item.category);
            sqlite3_bind_text(insert, 5, item.group, -1, SQLITE_STATIC);
            sqlite3_bind_text(insert, 6, item.storage, -1, SQLITE_STATIC);
            ok = sqlite3_step(insert) == SQLITE_DONE && sqlite3_reset(insert) == SQLITE_OK;
        }
    sqlite3_finalize(insert);
    ok = ok && sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return ok;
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
        if (xml.isEmpty() || CToviXmlProc::GetXmlTransformation(xml, html, 5) != toviSuccess)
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
    const QString sheet = CToviPathBuilder::GetXmlTransformationPath(5);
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
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    QTemporaryDir data;
    if (!toviBenchDataFolder(data) || !QDir().mkpath(CToviPathBuilder::GetDataPath()) || !makeProfile())
        return 1;

    toviBenchRegister("Report", &Report);
    toviBenchRegister("BareReport", &BareReport);
    toviBenchRegister("LatestBody", &LatestBody);
    toviBenchRegister("GroupedLatest", &GroupedLatest);
    // (c) the sheet's save and (d) the CSV import register theirs here.

    if (!toviBenchInitialize(argc, argv))
        return 1;
    std::printf("SQLite %s; %d days of %d statistics a day\n", sqlite3_libversion(),
                int(kFirstDay.daysTo(kLastDay) + 1), int(std::size(kItems)));
    toviMedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    std::printf("\n");
    bool met = toviPrintRatio("(a) 10-year report / SQLite + XML + libxslt", reporter.Median("Report"),
                              reporter.Median("BareReport"), 1.5);
    met &= toviPrintRatio("(b) latest body statistics / grouped query", reporter.Median("LatestBody"),
                          reporter.Median("GroupedLatest"), 2.0);
    // (c) and (d): their ratios are printed here.
    std::printf("%s\n", met ? "All goals met." : "Some goal MISSED.");
    return 0;
}

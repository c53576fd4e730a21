// The calendar's month grid at a size a user reaches after years of use,
// against a reference measured in the same run:
//
// A profile with 10 years of scheduled items (4 a day: two workouts and two
// meals, with reminders and statistics marks on some days). Stepping
// through its 120 months, the 42-day grid data of each
// (CToviCalendarData::ReadGrid, which reads every month file the grid
// touches once), against a plain libxml2 parse of the same month files with
// an XPath for their days, counting the same marks and items. Goal: at most
// 2x; the milliseconds per month step are printed too (a frame is 16 ms).
//
// The profile lives in a temporary data folder, removed at the end. Exit
// status 0; a missed goal shows as MISSED in the summary lines.

#include <benchmark/benchmark.h>

#include "CToviCalendarData.h"
#include "CToviPathBuilder.h"
#include "toviBench.h"
#include "toviBenchQt.h"
#include "toviBenchXml.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QHash>

#include <libxml/xpath.h>

#include <cstdio>
#include <vector>

namespace
{
const QString kLogin = QStringLiteral("BenchCalendar");
const QDate kFirstMonth(2015, 1, 1);
constexpr int kMonths = 120;
constexpr int kItemsPerDay = 4;

// The grid of a month starts on the Monday on or before its first day.
QDate gridStart(int step)
{
    const QDate month = kFirstMonth.addMonths(step);
    return month.addDays(1 - month.dayOfWeek());
}

QByteArray hexId(int n)
{
    return QByteArray::number(11001 + n, 16).rightJustified(8, '0');
}

// Every month file of the ten years, written as the program writes them.
bool makeProfile()
{
    CToviCalendarData data(kLogin);
    for (int m = -1; m <= kMonths; ++m)
    {
        const QDate month = kFirstMonth.addMonths(m);
        QByteArray text = "<?xml version=\"1.0\" encoding=\"windows-1252\" ?><calendar>\n";
        int id = 0;
        for (QDate day = month; day.month() == month.month(); day = day.addDays(1))
        {
            text += "  <date id=\"" + day.toString("ddMMyyyy").toLatin1() + "\" reminder=\"" +
                    (day.day() % 7 == 0 ? "1\" remindertext=\"Weigh in\"" : "0\"") +
                    (day.day() % 3 == 0 ? " statistics=\"1\"" : "") + ">\n";
            for (int i = 0; i < kItemsPerDay; ++i, ++id)
                text +=
                    "    <item id=\"" + hexId(id) + "\" parentid=\"" +
                    (i % 2 ? "Week plan \xE9t\xE9" : "Strength block") + "\" name=\"" +
                    (i % 2 ? "Meal " + QByteArray::number(i) : "Workout " + QByteArray(1, char('A' + i))) +
                    "\" type=\"" + (i % 2 ? "diet" : "workout") + "\" time=\"0" + QByteArray::number(i + 6) +
                    ":30:00\"" + (i == 0 ? " done=\"y\"" : "") + "/>\n";
            text += "  </date>\n";
        }
        text += "</calendar>\n";
        QFile file(data.MonthPath(month, false));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(text) != text.size())
            return false;
    }
    return true;
}

// What both sides add up, to check that they saw the same.
struct Totals
{
    long items = 0;
    long marks = 0;
};

// Ours: the grid data of each month in turn.
void StepMonths(benchmark::State& state)
{
    Totals totals;
    for (auto _ : state)
    {
        totals = {};
        CToviCalendarData data(kLogin);
        for (int step = 0; step < kMonths; ++step)
            for (const toviCalendarDayCountTag& cell : data.ReadGrid(gridStart(step)))
            {
                totals.items += cell.workouts + cell.meals;
                totals.marks += (cell.reminder != 0) + cell.statistics;
            }
        benchmark::DoNotOptimize(totals);
    }
    state.counters["items"] = double(totals.items);
    state.counters["marks"] = double(totals.marks);
}

int attributeInt(xmlNodePtr node, const char* name)
{
    xmlChar* value = xmlGetProp(node, BAD_CAST name);
    const int number = value ? atoi(reinterpret_cast<const char*>(value)) : 0;
    xmlFree(value);
    return number;
}

// Reference: each month file of each grid parsed with libxml2, its days
// selected by XPath and counted into the 42 cells.
void ParseMonths(benchmark::State& state)
{
    CToviCalendarData paths(kLogin);
    Totals totals;
    for (auto _ : state)
    {
        totals = {};
        for (int step = 0; step < kMonths; ++step)
        {
            const QDate first = gridStart(step);
            const QDate last = first.addDays(41);
            std::vector<int> items(42), marks(42);
            for (QDate month(first.year(), first.month(), 1); month <= last; month = month.addMonths(1))
            {
                xmlDocPtr doc = toviBenchReadXml(QFile::encodeName(paths.MonthPath(month, false)));
                if (!doc)
                {
                    state.SkipWithError("xmlReadFd failed");
                    return;
                }
                xmlXPathContextPtr context = xmlXPathNewContext(doc);
                xmlXPathObjectPtr days = xmlXPathEvalExpression(BAD_CAST "//calendar/date", context);
                const int count = days && days->nodesetval ? days->nodesetval->nodeNr : 0;
                for (int d = 0; d < count; ++d)
                {
                    xmlNodePtr date = days->nodesetval->nodeTab[d];
                    xmlChar* id = xmlGetProp(date, BAD_CAST "id");
                    const QDate day =
                        QDate::fromString(QString::fromLatin1(reinterpret_cast<char*>(id)), "ddMMyyyy");
                    xmlFree(id);
                    const qint64 cell = first.daysTo(day);
                    if (cell < 0 || cell >= 42)
                        continue;
                    marks[size_t(cell)] =
                        (attributeInt(date, "reminder") != 0) + attributeInt(date, "statistics");
                    for (xmlNodePtr item = date->children; item; item = item->next)
                    {
                        if (item->type != XML_ELEMENT_NODE)
                            continue;
                        xmlChar* type = xmlGetProp(item, BAD_CAST "type");
                        items[size_t(cell)] += type != nullptr;
                        xmlFree(type);
                    }
                }
                xmlXPathFreeObject(days);
                xmlXPathFreeContext(context);
                xmlFreeDoc(doc);
            }
            for (size_t c = 0; c < 42; ++c)
            {
                totals.items += items[c];
                totals.marks += marks[c];
            }
        }
        benchmark::DoNotOptimize(totals);
    }
    state.counters["items"] = double(totals.items);
    state.counters["marks"] = double(totals.marks);
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    QTemporaryDir data;
    if (!toviBenchDataFolder(data))
        return 1;
    QDir().mkpath(CToviPathBuilder::GetDataPath());
    if (!makeProfile())
        return 1;

    for (const auto& [name, function] :
         {std::pair{"StepMonths", &StepMonths}, std::pair{"ParseMonths", &ParseMonths}})
        benchmark::RegisterBenchmark(name, function)
            ->Unit(benchmark::kMillisecond)
            ->Repetitions(9)
            ->ReportAggregatesOnly(true);

    if (!toviBenchInitialize(argc, argv))
        return 1;
    std::printf("libxml2 %s; %d months of %d items a day, stepped through one grid of 42 days each\n",
                LIBXML_DOTTED_VERSION, kMonths, kItemsPerDay);
    std::fflush(stdout);

    toviMedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    std::printf("\n");
    const auto ours = reporter.Median("StepMonths");
    const bool met =
        toviPrintRatio("120 month grids / libxml2 + XPath", ours, reporter.Median("ParseMonths"), 2.0);
    if (ours.first > 0)
        std::printf("%-40s %8.3f ms per month step (a frame is 16 ms)\n", "month step", ours.first / kMonths);
    std::printf("%s\n", met ? "All goals met." : "Some goal MISSED.");
    return 0;
}

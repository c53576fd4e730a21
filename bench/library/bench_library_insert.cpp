// Part of bench_library: single insertions of a food into one meal.
//
// (b) 200 foods inserted one at a time into one meal of a diet file
//     (CToviItemEditor::InsertLibrarySet, which recomputes the totals of the
//     meal and the day after each one), against 100 the same way. The food
//     is the shipped library's whole milk, with its household measures
//     ("Portions"). The cost of one insertion must not grow with the foods
//     already in the meal, so 200 against 100 is about 2x.
//
// Each size is measured on a fresh file, the sizes taking turns, and the
// median of the repetitions is compared. Returns 0; a missed goal shows as
// MISSED.

#include "bench_library_insert.h"

#include "CToviItemDocument.h"
#include "CToviItemEditor.h"
#include "CToviLibrarySet.h"
#include "CToviPathBuilder.h"
#include "CToviPropModel.h"
#include "CToviXmlDocument.h"
#include "CToviXmlNodeList.h"

#include <QString>

#include <algorithm>
#include <cstdio>
#include <tuple>
#include <vector>

#include <time.h>

namespace
{
const int kFew = qEnvironmentVariableIntValue("FEW") ? qEnvironmentVariableIntValue("FEW") : 100;
const int kMany = 2 * kFew;
constexpr int kRepetitions = 15;
constexpr double kGoal = 2.3; // "about 2x"

// The six totals the shipped dynamic variables define.
QList<toviDynVarTextTag> dietVariables()
{
    QList<toviDynVarTextTag> vars;
    for (const auto& [name, label, format] :
         {std::tuple{"ENERGY", "Energy", "%.0f kcal"}, std::tuple{"PROTEINS", "Proteins", "%.1f g"},
          std::tuple{"FAT", "Fat", "%.1f g"}, std::tuple{"CARBS", "Carbs", "%.1f g"},
          std::tuple{"FIBER", "Fiber", "%.1f g"}, std::tuple{"SODIUM", "Sodium", "%.0f mg"}})
        vars.append({QStringLiteral("$DYNVAR_TOTAL_") + QLatin1String(name), QStringLiteral("0"),
                     QLatin1String(label), QLatin1String(format)});
    return vars;
}

// A diet file of a header and one meal, each showing the six totals.
QString dietFile(const QList<toviDynVarTextTag>& vars)
{
    QString totals;
    for (const toviDynVarTextTag& var : vars)
        totals += QStringLiteral("<property name=\"%1\" readonly=\"1\"><![CDATA[%2]]></property>")
                      .arg(var.csLabel, var.csName);
    return QStringLiteral("<item id=\"00002af9\" type=\"diet\" name=\"Day\" readonly=\"0\">"
                          "<header name=\"General\">%1</header><part name=\"Meal 1\">%1</part></item>")
        .arg(totals);
}

// The food inserted: a USDA food of the shipped library with portions.
const char* const kFood = "Milk, whole, 3.25% milkfat, with added vitamin D";

// The CPU time of this thread: the machine may be shared, and a run longer
// than the scheduler's slice would otherwise count the others' turns.
double cpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// CPU milliseconds for count insertions into the meal of a fresh file; below 0
// when an insertion fails.
double insertions(int count, const CToviLibrarySet& food, const QList<toviDynVarTextTag>& vars)
{
    CToviPropModel model;
    CToviItemDocument document(model);
    document.SetDynVars(vars);
    document.ResetDisplayTable();
    if (!document.ReadXML(dietFile(vars)))
        return -1;
    CToviItemEditor editor(document);
    const QModelIndex meal = model.index(1, 0);
    const double start = cpuMs();
    for (int i = 0; i < count; ++i)
    {
        if (!editor.InsertLibrarySet(meal, food, 150).isValid())
            return -1;
    }
    return cpuMs() - start;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}
} // namespace

int benchInsertions()
{
    const QString path = CToviPathBuilder::GetAppPath() + QStringLiteral("/xml/library.xml");
    CToviXmlDocument library;
    if (library.Load(path) != 1)
    {
        std::printf("the shipped library does not load: %s\n", qPrintable(path));
        return 1;
    }
    const CToviXmlNode food =
        library.AsNode().FindNode(QStringLiteral("item[@type='diet' and @name='%1']/set").arg(kFood));
    if (!food.FindNode(QStringLiteral("meta[@name='Portions']")).IsValid())
    {
        std::printf("the shipped library has no \"%s\" with portions\n", kFood);
        return 1;
    }
    const QList<toviDynVarTextTag> vars = dietVariables();
    const CToviLibrarySet set(food);
    std::vector<double> few, many;
    insertions(kMany, set, vars); // warms the caches
    for (int i = 0; i < kRepetitions; ++i)
    {
        few.push_back(insertions(kFew, set, vars));
        many.push_back(insertions(kMany, set, vars));
    }
    if (*std::min_element(few.begin(), few.end()) < 0 || *std::min_element(many.begin(), many.end()) < 0)
    {
        std::printf("inserting a food failed\n");
        return 1;
    }
    const double ratio = median(many) / median(few);
    std::printf("%-40s %8.2f ms / %8.2f ms  ratio %.2f  goal <= %.2f  %s\n",
                "insert 200 foods / 100 (linear: ~2)", median(many), median(few), ratio, kGoal,
                ratio <= kGoal ? "met" : "MISSED");
    return 0;
}

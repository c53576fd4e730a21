// The builders' exercise and food library as shipped (8,789 USDA and 542
// IFCT foods, 873 exercises), against references measured in the same run,
// in three parts that run in turn; (b) and (c) also run alone
// (bench_library_insert, bench_library_transfer):
//
// (a) The shipped library, copied into a profile as a new one receives it.
//     - Loading: CToviLibrary::Load of the foods (read, listed, search texts
//       folded, sorted with the file tree's collator) against the same file
//       read with plain libxml2. No goal: printed to follow the load time.
//     - Reloading, filtering and sorting the food list: Load and the library
//       list filled and filtered by the search box as the builder does it
//       (toviFillLibraryList, toviFilterLibraryList), against the same file
//       read with plain libxml2 and its food names put into a bare
//       QTreeWidget and ordered with QTreeWidget::sortItems. Goal: at most 2x.
//     - The list's share alone (filled and filtered from the library
//       already read) against QTreeWidget::sortItems over the same names
//       filled into it. Goal: at most 2x.
//     - One keystroke of the search box, for the foods and for the
//       exercises: the text changed in a shown QLineEdit, the rows hidden or
//       shown, the list laid out and painted; a typed word erased again,
//       nine times. The reference types the same into a QListView showing
//       the same names through a QSortFilterProxyModel (Qt's own filtered
//       list, names only). The median and the slowest keystroke are printed
//       in CPU and real time, and as ratios of CPU time to the reference's.
//       Goal: median and slowest below a frame of 16 ms of CPU time (real
//       time stretches whenever the shared machine is busy).
//
// (b) Insertions into a meal (bench_library_insert.cpp).
// (c) Transfer files (bench_library_transfer.cpp).
//
// The profile lives in a temporary data folder, removed at the end. Exit
// status 0, or 1 when a part could not run; a missed goal shows as MISSED in
// the summary lines.

#include <benchmark/benchmark.h>

#include "CToviLibrary.h"
#include "CToviListCtrl.h"
#include "CToviPathBuilder.h"
#include "bench_library_insert.h"
#include "bench_library_transfer.h"
#include "toviBench.h"
#include "toviBenchQt.h"
#include "toviBenchXml.h"
#include "toviLibraryList.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QListView>
#include <QSortFilterProxyModel>
#include <QStringList>
#include <QStringListModel>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <functional>
#include <vector>

namespace
{
const QString kLogin = QStringLiteral("BenchLibrary");
// The filter the reloads apply, as a user who had typed it before.
const QString kReloadFilter = QStringLiteral("chicken");

// ---- (a) the shipped library -------------------------------------------------

QByteArray profileLibraryPath()
{
    return CToviPathBuilder::GetProfileLibraryDataPath(kLogin).toUtf8();
}

// The names of the profile's foods or exercises read with plain libxml2.
QStringList readNames(const char* type)
{
    QStringList names;
    xmlDocPtr doc = toviBenchReadXml(profileLibraryPath());
    if (!doc)
        return names;
    for (xmlNodePtr item = xmlDocGetRootElement(doc)->children; item; item = item->next)
    {
        if (item->type != XML_ELEMENT_NODE)
            continue;
        xmlChar* kind = xmlGetProp(item, BAD_CAST "type");
        const bool wanted = kind && xmlStrEqual(kind, BAD_CAST type);
        xmlFree(kind);
        if (!wanted)
            continue;
        xmlChar* name = xmlGetProp(item, BAD_CAST "name");
        names.append(QString::fromUtf8(reinterpret_cast<const char*>(name)));
        xmlFree(name);
    }
    xmlFreeDoc(doc);
    return names;
}

// The names put into a bare QTreeWidget in one go and sorted by it.
void fillAndSort(QTreeWidget& tree, const QStringList& names)
{
    tree.clear();
    QList<QTreeWidgetItem*> items;
    items.reserve(names.size());
    for (const QString& name : names)
        items.append(new QTreeWidgetItem(QStringList{name}));
    tree.addTopLevelItems(items);
    tree.sortItems(0, Qt::AscendingOrder);
}

int foodCount()
{
    static const int count = int(readNames("diet").size());
    return count;
}

// Ours, loading alone: the foods read, listed and sorted.
void LoadFoods(benchmark::State& state)
{
    for (auto _ : state)
    {
        CToviLibrary library(kLogin, toviModuleDiet);
        if (!library.Load())
            state.SkipWithError("the library did not load");
        benchmark::DoNotOptimize(library.GetEntries().data());
    }
}

// Reference: the file read with libxml2.
void ReadXml(benchmark::State& state)
{
    for (auto _ : state)
    {
        xmlDocPtr doc = toviBenchReadXml(profileLibraryPath());
        if (!doc)
            state.SkipWithError("the library did not read");
        xmlFreeDoc(doc);
    }
}

// Ours: the library read again, and the food list filled and filtered as the
// builder does when the user reloads with a word in the search box.
void ReloadFilterSort(benchmark::State& state)
{
    CToviListCtrl list(nullptr, CToviListCtrl::NoColumnHeader);
    toviLibraryFilterTag filter;
    for (auto _ : state)
    {
        CToviLibrary library(kLogin, toviModuleDiet);
        if (!library.Load())
            state.SkipWithError("the library did not load");
        toviFillLibraryList(list, &library, filter);
        toviFilterLibraryList(list, library, kReloadFilter, filter);
    }
    if (list.GetItemCount() != foodCount())
        state.SkipWithError("not every food was listed");
}

// Reference: read with libxml2, filled into a QTreeWidget and sorted by it.
void ReadFillSortTree(benchmark::State& state)
{
    QTreeWidget tree;
    for (auto _ : state)
        fillAndSort(tree, readNames("diet"));
    if (tree.topLevelItemCount() != foodCount())
        state.SkipWithError("not every name was shown");
}

// Ours, the list's share: filled and filtered from the library as read.
void FillFilterList(benchmark::State& state)
{
    CToviLibrary library(kLogin, toviModuleDiet);
    if (!library.Load())
        state.SkipWithError("the library did not load");
    CToviListCtrl list(nullptr, CToviListCtrl::NoColumnHeader);
    toviLibraryFilterTag filter;
    for (auto _ : state)
    {
        toviFillLibraryList(list, &library, filter);
        toviFilterLibraryList(list, library, kReloadFilter, filter);
    }
    if (list.GetItemCount() != foodCount())
        state.SkipWithError("not every food was listed");
}

// Reference, the sorting alone: the same names filled into a QTreeWidget
// and sorted by it.
void FillSortTree(benchmark::State& state)
{
    const QStringList names = readNames("diet");
    QTreeWidget tree;
    for (auto _ : state)
        fillAndSort(tree, names);
    if (tree.topLevelItemCount() != foodCount())
        state.SkipWithError("not every name was shown");
}

double threadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// The times of the keystrokes of a search box, sorted.
struct Keystrokes
{
    std::vector<double> real;
    std::vector<double> cpu;
    double Median(const std::vector<double>& times) const { return times[times.size() / 2]; }
};

// Types word into the shown search box letter by letter and erases it
// again, nine times; each keystroke is timed up to the painted view.
Keystrokes typeAndErase(QWidget& window, QLineEdit& search, QAbstractItemView& view, const QString& word)
{
    window.resize(500, 260);
    window.show();
    QApplication::processEvents();
    QStringList texts;
    for (qsizetype n = 1; n <= word.size(); ++n)
        texts << word.left(n);
    for (qsizetype n = word.size() - 1; n >= 0; --n)
        texts << word.left(n);
    Keystrokes times;
    for (int round = 0; round < 9; ++round)
    {
        for (const QString& text : texts)
        {
            const auto start = std::chrono::steady_clock::now();
            const double cpuStart = threadCpuMs();
            search.setText(text);
            view.doItemsLayout();
            view.viewport()->repaint();
            QApplication::processEvents();
            times.cpu.push_back(threadCpuMs() - cpuStart);
            times.real.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        }
    }
    std::sort(times.real.begin(), times.real.end());
    std::sort(times.cpu.begin(), times.cpu.end());
    return times;
}

// The builder's library list of the module under its search box.
Keystrokes ourKeystrokes(const CToviLibrary& library, const QString& word, int& shownAfterFirst)
{
    QWidget window;
    auto* search = new QLineEdit(&window);
    auto* list = new CToviListCtrl(&window, CToviListCtrl::NoColumnHeader);
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(search);
    layout->addWidget(list);
    toviLibraryFilterTag filter;
    toviFillLibraryList(*list, &library, filter);
    shownAfterFirst = -1;
    QObject::connect(search, &QLineEdit::textChanged,
                     [&](const QString& text)
                     {
                         toviFilterLibraryList(*list, library, text, filter);
                         if (shownAfterFirst < 0)
                             shownAfterFirst = int(std::count(filter.hidden.begin(), filter.hidden.end(), 0));
                     });
    return typeAndErase(window, *search, *list, word);
}

// Reference: the same names in a QListView filtered by Qt's proxy model.
Keystrokes qtKeystrokes(const CToviLibrary& library, const QString& word)
{
    QStringList names;
    for (const toviLibraryEntryTag& entry : library.GetEntries())
        names << entry.name;
    QStringListModel model(names);
    QSortFilterProxyModel proxy;
    proxy.setSourceModel(&model);
    proxy.setFilterCaseSensitivity(Qt::CaseInsensitive);
    QWidget window;
    auto* search = new QLineEdit(&window);
    auto* list = new QListView(&window);
    list->setModel(&proxy);
    list->setUniformItemSizes(true);
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(search);
    layout->addWidget(list);
    QObject::connect(search, &QLineEdit::textChanged, &proxy, &QSortFilterProxyModel::setFilterFixedString);
    return typeAndErase(window, *search, *list, word);
}

// Types word into the search box of the module's list and into the
// reference's; prints both and the ratios. False when ours misses a frame.
bool measureKeystrokes(toviModuleType module, const char* word)
{
    CToviLibrary library(kLogin, module);
    if (!library.Load())
    {
        std::printf("the library did not load: %s\n", qPrintable(library.GetLastError()));
        return false;
    }
    int shown = 0;
    const Keystrokes ours = ourKeystrokes(library, QString::fromLatin1(word), shown);
    const Keystrokes qt = qtKeystrokes(library, QString::fromLatin1(word));
    // The machine is shared: a busy moment stretches the real time of a
    // keystroke, not the work it does, so the goal is judged on CPU time.
    const bool met = ours.Median(ours.cpu) < 16.0 && ours.cpu.back() < 16.0;
    std::printf("one keystroke among %zu %s (\"%s\" typed and erased, \"%c\" shows %d):\n"
                "  CPU time median %.2f ms, slowest %.2f ms; real time median %.2f ms, slowest %.2f ms"
                "  goal < 16 ms  %s\n"
                "  QListView + QSortFilterProxyModel: CPU time median %.2f ms, slowest %.2f ms\n"
                "  ratio of CPU times: median %.2f, slowest %.2f\n",
                library.GetEntries().size(), library.IsDiet() ? "foods" : "exercises", word, word[0], shown,
                ours.Median(ours.cpu), ours.cpu.back(), ours.Median(ours.real), ours.real.back(),
                met ? "met" : "MISSED", qt.Median(qt.cpu), qt.cpu.back(),
                ours.Median(ours.cpu) / qt.Median(qt.cpu), ours.cpu.back() / qt.cpu.back());
    return met;
}

// Part (a): its benchmarks, run on their own, and its summary. Returns 1
// when it cannot run, else 0.
int benchLibraryList()
{
    // A new profile's copy of the shipped library.
    if (!QDir().mkpath(CToviPathBuilder::GetProfilePath(kLogin)) || foodCount() == 0)
    {
        std::printf("the shipped library could not be copied into %s\n", profileLibraryPath().constData());
        return 1;
    }
    for (const auto& [name, function] :
         {std::pair{"List/LoadFoods", &LoadFoods}, std::pair{"List/ReadXml", &ReadXml},
          std::pair{"List/ReloadFilterSort", &ReloadFilterSort},
          std::pair{"List/ReadFillSortTree", &ReadFillSortTree},
          std::pair{"List/FillFilterList", &FillFilterList}, std::pair{"List/FillSortTree", &FillSortTree}})
        toviBenchRegister(name, function);
    std::printf("libxml2 %s; shipped library: %d foods, %lld bytes\n", LIBXML_DOTTED_VERSION, foodCount(),
                static_cast<long long>(QFileInfo(QString::fromUtf8(profileLibraryPath())).size()));
    std::fflush(stdout);
    toviMedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter, "^List/");

    std::printf("\n");
    toviPrintRatio("load foods / libxml2 read", reporter.Median("List/LoadFoods"),
                   reporter.Median("List/ReadXml"), 0);
    toviPrintRatio("reload, filter, sort / libxml2 + sortItems", reporter.Median("List/ReloadFilterSort"),
                   reporter.Median("List/ReadFillSortTree"), 2.0);
    toviPrintRatio("list fill + filter / QTreeWidget sortItems", reporter.Median("List/FillFilterList"),
                   reporter.Median("List/FillSortTree"), 2.0);
    measureKeystrokes(toviModuleDiet, "chicken br");
    measureKeystrokes(toviModuleWorkout, "barbell ch");
    return 0;
}
} // namespace

int main(int argc, char** argv)
{
    // The list is a widget: no display needed to fill and paint it.
    toviBenchOffscreen();
    QApplication application(argc, argv);
    QTemporaryDir data;
    if (!toviBenchDataFolder(data) || !toviBenchInitialize(argc, argv))
        return 1;
    int result = 0;
    for (int (*part)() : {benchLibraryList, benchInsertions, benchTransfer})
    {
        std::printf("\n");
        result = std::max(result, part());
        std::fflush(stdout);
    }
    benchmark::Shutdown();
    return result;
}

// The builders' exercise and food library at sizes no user reaches by hand,
// against references measured in the same run, in three parts that run in
// turn; (b) and (c) also run alone (bench_library_insert,
// bench_library_transfer):
//
// (a) A library of 15,000 entries: the shipped library repeated (each copy
//     with its own identifiers and names numbered " 2", " 3", ...), all of
//     one module, so that one list holds them all.
//     - Reloading, filtering and sorting: CToviLibrary::Load (read, listed,
//       sorted with the file tree's collator) and the library list filled
//       and filtered by the search box as the builder does it
//       (toviFillLibraryList, toviFilterLibraryList), against the same file
//       read with plain libxml2 and its names put into a bare QTreeWidget
//       and ordered with QTreeWidget::sortItems. Goal: at most 2x.
//     - The list's share alone (filled and filtered from the library
//       already read) against QTreeWidget::sortItems over the same names
//       filled into it. Goal: at most 2x.
//     - One keystroke of the search box: the text changed in a shown
//       QLineEdit, the rows hidden or shown, the list laid out and painted.
//       The median and the slowest of a typed and erased word are printed,
//       in real and in CPU time. Goal: below a frame of 16 ms of CPU time
//       (real time stretches whenever the shared machine is busy).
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
#include <QStringList>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <vector>

namespace
{
const QString kLogin = QStringLiteral("BenchLibrary");
constexpr int kEntries = 15'000;
constexpr int kFirstId = 11001;
// Typed into the search box letter by letter, then erased the same way.
const char* const kTyped = "barbell ch";

// ---- (a) a library of 15,000 entries -----------------------------------------

QByteArray shippedLibraryPath()
{
    return (CToviPathBuilder::GetAppPath() + QStringLiteral("/xml/library.xml")).toUtf8();
}

QByteArray profileLibraryPath()
{
    return CToviPathBuilder::GetProfileLibraryDataPath(kLogin).toUtf8();
}

// The profile's library: the shipped entries again and again, with new
// identifiers and names, until there are kEntries.
bool makeLibrary()
{
    xmlDocPtr shipped = toviBenchReadXml(shippedLibraryPath());
    if (!shipped)
        return false;
    xmlDocPtr doc = xmlNewDoc(BAD_CAST "1.0");
    xmlNodePtr root = xmlNewNode(nullptr, BAD_CAST "library");
    xmlDocSetRootElement(doc, root);
    int made = 0;
    for (int copy = 1; made < kEntries; ++copy)
    {
        for (xmlNodePtr item = xmlDocGetRootElement(shipped)->children; item && made < kEntries;
             item = item->next)
        {
            if (item->type != XML_ELEMENT_NODE)
                continue;
            xmlNodePtr entry = xmlDocCopyNode(item, doc, 1);
            xmlChar* name = xmlGetProp(item, BAD_CAST "name");
            QByteArray numbered(reinterpret_cast<const char*>(name));
            xmlFree(name);
            if (copy > 1)
                numbered += ' ' + QByteArray::number(copy);
            xmlSetProp(entry, BAD_CAST "id",
                       BAD_CAST QByteArray::number(kFirstId + made, 16).rightJustified(8, '0').constData());
            xmlSetProp(entry, BAD_CAST "type", BAD_CAST "workout");
            xmlSetProp(entry, BAD_CAST "name", BAD_CAST numbered.constData());
            xmlAddChild(root, entry);
            ++made;
        }
    }
    xmlFreeDoc(shipped);
    const bool saved = toviBenchSaveXml(doc, profileLibraryPath());
    xmlFreeDoc(doc);
    return saved;
}

// The names of the profile's library read with plain libxml2.
QStringList readNames()
{
    QStringList names;
    xmlDocPtr doc = toviBenchReadXml(profileLibraryPath());
    if (!doc)
        return names;
    names.reserve(kEntries);
    toviBenchAppendNames(doc, names);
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

// Ours: the library read again, and the list filled and filtered as the
// builder does when the user reloads with a word in the search box.
void ReloadFilterSort(benchmark::State& state)
{
    CToviListCtrl list(nullptr, CToviListCtrl::NoColumnHeader);
    toviLibraryFilterTag filter;
    for (auto _ : state)
    {
        CToviLibrary library(kLogin, toviModuleWorkout);
        if (!library.Load())
            state.SkipWithError("the library did not load");
        toviFillLibraryList(list, &library, filter);
        toviFilterLibraryList(list, library, QStringLiteral("barbell"), filter);
    }
    if (list.GetItemCount() != kEntries)
        state.SkipWithError("not every entry was listed");
}

// Reference: read with libxml2, filled into a QTreeWidget and sorted by it.
void ReadFillSortTree(benchmark::State& state)
{
    QTreeWidget tree;
    for (auto _ : state)
        fillAndSort(tree, readNames());
    if (tree.topLevelItemCount() != kEntries)
        state.SkipWithError("not every name was shown");
}

// Ours, the list's share: filled and filtered from the library as read.
void FillFilterList(benchmark::State& state)
{
    CToviLibrary library(kLogin, toviModuleWorkout);
    if (!library.Load())
        state.SkipWithError("the library did not load");
    CToviListCtrl list(nullptr, CToviListCtrl::NoColumnHeader);
    toviLibraryFilterTag filter;
    for (auto _ : state)
    {
        toviFillLibraryList(list, &library, filter);
        toviFilterLibraryList(list, library, QStringLiteral("barbell"), filter);
    }
    if (list.GetItemCount() != kEntries)
        state.SkipWithError("not every entry was listed");
}

// Reference, the sorting alone: the same names filled into a QTreeWidget
// and sorted by it.
void FillSortTree(benchmark::State& state)
{
    const QStringList names = readNames();
    QTreeWidget tree;
    for (auto _ : state)
        fillAndSort(tree, names);
    if (tree.topLevelItemCount() != kEntries)
        state.SkipWithError("not every name was shown");
}

double threadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// Types kTyped into a shown search box above a shown list and erases it
// again, timing each keystroke up to the painted list; prints the median
// and the slowest. False when the slowest misses a frame.
bool measureKeystrokes()
{
    CToviLibrary library(kLogin, toviModuleWorkout);
    if (!library.Load())
    {
        std::printf("the library did not load: %s\n", qPrintable(library.GetLastError()));
        return false;
    }
    QWidget window;
    auto* search = new QLineEdit(&window);
    auto* list = new CToviListCtrl(&window, CToviListCtrl::NoColumnHeader);
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(search);
    layout->addWidget(list);
    window.resize(500, 260);
    toviLibraryFilterTag filter;
    toviFillLibraryList(*list, &library, filter);
    QObject::connect(search, &QLineEdit::textChanged,
                     [&](const QString& text) { toviFilterLibraryList(*list, library, text, filter); });
    window.show();
    QApplication::processEvents();

    const QString word = QString::fromLatin1(kTyped);
    QStringList texts;
    for (qsizetype n = 1; n <= word.size(); ++n)
        texts << word.left(n);
    for (qsizetype n = word.size() - 1; n >= 0; --n)
        texts << word.left(n);
    std::vector<double> real;
    std::vector<double> cpu;
    int shownAfterFirst = -1;
    for (int round = 0; round < 9; ++round)
    {
        for (const QString& text : texts)
        {
            const auto start = std::chrono::steady_clock::now();
            const double cpuStart = threadCpuMs();
            search->setText(text);
            list->doItemsLayout();
            list->viewport()->repaint();
            QApplication::processEvents();
            cpu.push_back(threadCpuMs() - cpuStart);
            real.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
            if (shownAfterFirst < 0)
                shownAfterFirst = int(std::count(filter.hidden.begin(), filter.hidden.end(), 0));
        }
    }
    std::sort(real.begin(), real.end());
    std::sort(cpu.begin(), cpu.end());
    // The machine is shared: a busy moment stretches the real time of a
    // keystroke, not the work it does, so the goal is judged on CPU time.
    const bool met = cpu.back() < 16.0;
    std::printf("one keystroke at %d entries (\"%s\" typed and erased, \"b\" shows %d):\n"
                "  real time median %.2f ms, slowest %.2f ms; CPU time median %.2f ms, slowest %.2f ms"
                "  goal < 16 ms  %s\n",
                kEntries, kTyped, shownAfterFirst, real[real.size() / 2], real.back(), cpu[cpu.size() / 2],
                cpu.back(), met ? "met" : "MISSED");
    return met;
}

// Part (a): its benchmarks, run on their own, and its summary. Returns 1
// when it cannot run, else 0.
int benchLibraryList()
{
    if (!QDir().mkpath(CToviPathBuilder::GetProfilePath(kLogin)) || !makeLibrary())
    {
        std::printf("the library of %d entries could not be made from %s\n", kEntries,
                    shippedLibraryPath().constData());
        return 1;
    }
    for (const auto& [name, function] :
         {std::pair{"List/ReloadFilterSort", &ReloadFilterSort},
          std::pair{"List/ReadFillSortTree", &ReadFillSortTree},
          std::pair{"List/FillFilterList", &FillFilterList}, std::pair{"List/FillSortTree", &FillSortTree}})
        benchmark::RegisterBenchmark(name, function)
            ->Unit(benchmark::kMillisecond)
            ->Repetitions(9)
            ->ReportAggregatesOnly(true);
    std::printf("libxml2 %s; library of %d entries, %lld bytes\n", LIBXML_DOTTED_VERSION, kEntries,
                static_cast<long long>(QFileInfo(QString::fromUtf8(profileLibraryPath())).size()));
    std::fflush(stdout);
    toviMedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter, "^List/");

    std::printf("\n");
    toviPrintRatio("reload, filter, sort / libxml2 + sortItems", reporter.Median("List/ReloadFilterSort"),
                   reporter.Median("List/ReadFillSortTree"), 2.0);
    toviPrintRatio("list fill + filter / QTreeWidget sortItems", reporter.Median("List/FillFilterList"),
                   reporter.Median("List/FillSortTree"), 2.0);
    measureKeystrokes();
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

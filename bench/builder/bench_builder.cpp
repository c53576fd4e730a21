// The builder's files at a size no user reaches by hand, against references
// measured in the same run:
//
// (a) Showing a module: loading a module data index of 20,000 files in 100
//     folders and building the file tree from it and the tree file
//     (CToviModuleData::Load + BuildFileTree), against reading the same
//     index with plain libxml2 and collecting the files' names. Goal: at
//     most 2x. The same is measured with 10,000 files: the cost must grow
//     linearly, so 20,000 against 10,000 files is about 2x.
//     With the view's part, the module shown in the builder's file tree
//     (CToviFileTree::Fill) against the same libxml2 names put into a bare
//     QTreeWidget, in as many folders. Goal: at most 2x.
// (c) Deleting a folder with 1,000 files: the index, the tree file and the
//     favorites are each written once, however many files go. The saves are
//     counted from outside (inotify) and printed with the time taken.
//
// The profiles live in a temporary data folder, removed at the end. Exit
// status 0; a missed goal shows as MISSED in the summary lines.

#include <benchmark/benchmark.h>

#include "CToviFileTree.h"
#include "CToviModuleData.h"
#include "CToviPathBuilder.h"
#include "toviBench.h"
#include "toviSaveCounter.h"

#include <QApplication>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <libxml/parser.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace
{
constexpr int kFolders = 100;
constexpr int kFirstId = 11001;
constexpr int kDeleteFiles = 20'000; // in folders of 1,000

QString profileLogin(int files)
{
    return QStringLiteral("Bench%1").arg(files);
}

QByteArray idOf(int n)
{
    return QByteArray::number(kFirstId + n, 16).rightJustified(8, '0');
}

bool write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// A profile whose workout index holds `files` files spread over `folders`
// folders of the tree file, written as the program writes them; with
// `favorites`, one favorite for each file.
bool makeProfile(const QString& login, int files, int folders, bool favorites)
{
    const QByteArray declaration = "<?xml version=\"1.0\" encoding=\"windows-1252\" ?>\n";
    QByteArray index = declaration + "<data>\n";
    std::vector<QByteArray> groups(folders);
    QByteArray favorite = declaration + "<favorites>\n";
    for (int n = 0; n < files; ++n)
    {
        index += "\t<item id=\"" + idOf(n) + "\" type=\"workout\" name=\"Workout file " +
                 QByteArray::number((n * 7919) % files) + " \xE9t\xE9\" readonly=\"0\"/>\n";
        groups[n % folders] += "\t\t<item id=\"" + idOf(n) + "\"/>\n";
        if (favorites)
            favorite += "\t<item id=\"" + idOf(n) + "\" name=\"Workout A\" type=\"workout\"/>\n";
    }
    index += "</data>\n";
    favorite += "</favorites>\n";
    QByteArray tree = declaration + "<tree>\n";
    for (int g = 0; g < folders; ++g)
        tree += "\t<group name=\"Folder " + QByteArray::number(g) + "\" type=\"workout\">\n" + groups[g] +
                "\t</group>\n";
    tree += "\t<group name=\"My Files\" type=\"diet\"/>\n</tree>\n";
    return write(CToviPathBuilder::GetProfileModuleRefPath(login, toviModuleWorkout), index) &&
           write(CToviPathBuilder::GetProfileModulesTreePath(login), tree) &&
           (!favorites || write(CToviPathBuilder::GetProfileFavoritesPath(login), favorite));
}

// (a) ours: what showing the module does before the view fills its tree.
void ShowModule(benchmark::State& state)
{
    const QString login = profileLogin(int(state.range(0)));
    size_t shown = 0;
    for (auto _ : state)
    {
        CToviModuleData data(login, toviModuleWorkout);
        if (!data.Load())
            state.SkipWithError("the index did not load");
        const std::vector<toviFileTreeNodeTag> tree = data.BuildFileTree();
        // The view's filling of its tree control joins the timed work here
        // (the builder view's own benchmark).
        shown = 0;
        for (const toviFileTreeNodeTag& folder : tree.empty() ? tree : tree.front().children)
            shown += folder.children.size();
        benchmark::DoNotOptimize(shown);
    }
    if (shown != size_t(state.range(0)))
        state.SkipWithError("not every file was shown");
}

// The index parsed by plain libxml2, from a descriptor: the data library
// lets libxml2 open no file by name.
xmlDocPtr readIndex(const QByteArray& path)
{
    const int fd = ::open(path.constData(), O_RDONLY);
    xmlDocPtr doc = fd >= 0 ? xmlReadFd(fd, path.constData(), nullptr,
                                        XML_PARSE_NONET | XML_PARSE_NOBLANKS | XML_PARSE_COMPACT)
                            : nullptr;
    if (fd >= 0)
        ::close(fd);
    return doc;
}

// (a) reference: the index read with plain libxml2 and its names listed.
void ReadNames(benchmark::State& state)
{
    const QByteArray path =
        CToviPathBuilder::GetProfileModuleRefPath(profileLogin(int(state.range(0))), toviModuleWorkout)
            .toUtf8();
    QStringList names;
    for (auto _ : state)
    {
        xmlDocPtr doc = readIndex(path);
        if (!doc)
        {
            state.SkipWithError("xmlReadFd failed");
            break;
        }
        names.clear();
        for (xmlNodePtr item = xmlDocGetRootElement(doc)->children; item; item = item->next)
        {
            if (item->type != XML_ELEMENT_NODE)
                continue;
            xmlChar* name = xmlGetProp(item, BAD_CAST "name");
            names.append(QString::fromUtf8(reinterpret_cast<const char*>(name)));
            xmlFree(name);
        }
        xmlFreeDoc(doc);
        benchmark::DoNotOptimize(names);
    }
    if (names.size() != state.range(0))
        state.SkipWithError("not every name was read");
}

// (a) ours with the view: the module data read and the builder's file tree
// filled from it. Needs main's QApplication.
void ShowModuleInTree(benchmark::State& state)
{
    const QString login = profileLogin(int(state.range(0)));
    CToviFileTree tree;
    for (auto _ : state)
    {
        CToviModuleData data(login, toviModuleWorkout);
        if (!data.Load())
            state.SkipWithError("the index did not load");
        tree.Fill(data.BuildFileTree());
    }
    QTreeWidgetItem* personal = tree.GetPersonalFolders();
    int shown = 0;
    for (int f = 0; personal && f < personal->childCount(); ++f)
        shown += personal->child(f)->childCount();
    if (shown != state.range(0))
        state.SkipWithError("not every file was shown");
}

// (a) reference with the view: the index read with plain libxml2 and its
// names put into a bare QTreeWidget, in as many folders.
void ReadNamesIntoTree(benchmark::State& state)
{
    const QByteArray path =
        CToviPathBuilder::GetProfileModuleRefPath(profileLogin(int(state.range(0))), toviModuleWorkout)
            .toUtf8();
    QTreeWidget tree;
    int shown = 0;
    for (auto _ : state)
    {
        xmlDocPtr doc = readIndex(path);
        if (!doc)
        {
            state.SkipWithError("xmlReadFd failed");
            break;
        }
        tree.clear();
        auto* top = new QTreeWidgetItem(QStringList{QStringLiteral("Personal Folders")});
        QList<QTreeWidgetItem*> folders;
        for (int f = 0; f < kFolders; ++f)
            folders.append(new QTreeWidgetItem(top, QStringList{QStringLiteral("Folder %1").arg(f)}));
        shown = 0;
        for (xmlNodePtr item = xmlDocGetRootElement(doc)->children; item; item = item->next)
        {
            if (item->type != XML_ELEMENT_NODE)
                continue;
            xmlChar* name = xmlGetProp(item, BAD_CAST "name");
            new QTreeWidgetItem(folders[shown++ % kFolders],
                                QStringList{QString::fromUtf8(reinterpret_cast<const char*>(name))});
            xmlFree(name);
        }
        tree.addTopLevelItem(top);
        xmlFreeDoc(doc);
    }
    if (shown != state.range(0))
        state.SkipWithError("not every name was shown");
}

// Prints one ratio of real times (and of CPU times, which a busy machine
// disturbs less) with its goal (0: none); false when the goal is missed.
bool printRatio(const char* label, std::pair<double, double> ours, std::pair<double, double> theirs,
                double goal)
{
    if (ours.first <= 0 || theirs.first <= 0)
        return true; // filtered out
    const double ratio = ours.first / theirs.first;
    std::printf("%-40s %8.2f ms / %8.2f ms  ratio %.2f (CPU time %.2f)", label, ours.first, theirs.first,
                ratio, theirs.second > 0 ? ours.second / theirs.second : 0.0);
    const bool met = goal <= 0 || ratio <= goal;
    if (goal > 0)
        std::printf("  goal <= %.2f  %s", goal, met ? "met" : "MISSED");
    std::printf("\n");
    return met;
}

// (c) Deletes the first folder, which holds 1,000 of the profile's files,
// and prints how often each file was written.
bool deleteFolder(const QString& login)
{
    CToviModuleData data(login, toviModuleWorkout);
    if (!data.Load())
        return false;
    toviTestSaveCounter saves(CToviPathBuilder::GetProfilePath(login));
    const auto start = std::chrono::steady_clock::now();
    const bool deleted = data.DeleteFolder(QStringLiteral("Folder 0"));
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (!deleted)
    {
        std::printf("deleting a folder failed: %s\n", qPrintable(data.GetLastError()));
        return false;
    }
    bool once = true;
    std::printf("delete a folder of 1,000 files (of %d) in %.1f ms; saves:", kDeleteFiles, ms);
    for (const char* file : {"modsw.xml", "tree.xml", "favorites.xml"})
    {
        const int count = saves.Count(QString::fromLatin1(file));
        once = once && count == 1;
        std::printf(" %s %d", file, count);
    }
    std::printf("  goal: each once  %s\n", once ? "met" : "MISSED");
    return once;
}
} // namespace

int main(int argc, char** argv)
{
    // The file tree is a widget: no display needed to fill it.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QTemporaryDir data;
    if (!data.isValid() || !qputenv("XDG_DATA_HOME", data.path().toUtf8()) ||
        !qputenv("HOME", data.path().toUtf8()))
        return 1;
    CToviPathBuilder::Initialize();
    QDir().mkpath(CToviPathBuilder::GetDataPath());
    for (int files : {10'000, 20'000})
    {
        if (!makeProfile(profileLogin(files), files, kFolders, false))
            return 1;
    }
    const QString deleting = QStringLiteral("BenchDelete");
    if (!makeProfile(deleting, kDeleteFiles, kDeleteFiles / 1000, true))
        return 1;

    for (const auto& [name, function] :
         {std::pair{"ShowModule", &ShowModule}, std::pair{"ReadNames", &ReadNames},
          std::pair{"ShowModuleInTree", &ShowModuleInTree},
          std::pair{"ReadNamesIntoTree", &ReadNamesIntoTree}})
        benchmark::RegisterBenchmark(name, function)
            ->Arg(10'000)
            ->Arg(20'000)
            ->Unit(benchmark::kMillisecond)
            ->Repetitions(9)
            ->ReportAggregatesOnly(true);

    if (!toviBenchInitialize(argc, argv))
        return 1;
    std::printf("libxml2 %s; module index of 20,000 and 10,000 files in %d folders\n", LIBXML_DOTTED_VERSION,
                kFolders);
    std::fflush(stdout);

    toviMedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    std::printf("\n");
    bool met = printRatio("show 20,000 files / libxml2 names", reporter.Median("ShowModule/20000"),
                          reporter.Median("ReadNames/20000"), 2.0);
    printRatio("show 20,000 files / 10,000 (linear: ~2)", reporter.Median("ShowModule/20000"),
               reporter.Median("ShowModule/10000"), 0);
    printRatio("libxml2 20,000 / 10,000", reporter.Median("ReadNames/20000"),
               reporter.Median("ReadNames/10000"), 0);
    met = printRatio("file tree 20,000 / libxml2 + QTreeWidget", reporter.Median("ShowModuleInTree/20000"),
                     reporter.Median("ReadNamesIntoTree/20000"), 2.0) &&
          met;
    printRatio("file tree 20,000 / 10,000 (linear: ~2)", reporter.Median("ShowModuleInTree/20000"),
               reporter.Median("ShowModuleInTree/10000"), 0);
    met = deleteFolder(deleting) && met;
    std::printf("%s\n", met ? "All goals met." : "Some goal MISSED.");
    return 0;
}

// The builder's files at a size no user reaches by hand, against references
// measured in the same run:
//
// (a) Showing a module: loading a module data index of 20,000 files in 100
//     folders and building the file tree from it and the tree file
//     (CToviModuleData::Load + BuildFileTree), against reading the same
//     index with plain libxml2 and collecting the files' names. Goal: at
//     most 1.6x. The same is measured with 10,000 files: the cost must grow
//     linearly, so 20,000 against 10,000 files is about 2x.
//     With the view's part, the module shown in the builder's file tree
//     (CToviFileTree::Fill) against the same libxml2 names put into a bare
//     QTreeWidget, in as many folders. Goal: at most 2x.
//     The 20,000 files are measured twice, as (b) is: on a quiet machine and
//     while a child process keeps one core busy (toviBenchBusyCore), both
//     sides under the same load; the goals hold for each.
// (b) Opening and saving a diet file of 10 meals of 100 foods each
//     (CToviXmlDocument::Load + CToviItemDocument::Read, then
//     CToviItemDocument::Save with its processed copy), against a plain
//     libxml2 parse of the same file and two serialisations of it: one into
//     memory (the processed copy's share) and one into a file written as
//     safely (a temporary file, synchronised, renamed into place). Goal: at
//     most 1.5x, quiet and busy.
// (c) Deleting a folder with 1,000 files: the index, the tree file and the
//     favorites are each written once, however many files go. The saves are
//     counted from outside (inotify) and printed with the time taken.
//
// The profiles live in a temporary data folder, removed at the end. Exit
// status 0; a missed goal shows as MISSED in the summary lines.

#include <benchmark/benchmark.h>

#include "CToviFileTree.h"
#include "CToviItemDocument.h"
#include "CToviModuleData.h"
#include "CToviPathBuilder.h"
#include "toviBench.h"
#include "toviBenchBusy.h"
#include "toviBenchQt.h"
#include "toviBenchXml.h"
#include "toviSaveCounter.h"

#include <QApplication>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace
{
constexpr int kFolders = 100;
constexpr int kFirstId = 11001;
constexpr int kDeleteFiles = 20'000; // in folders of 1,000
constexpr int kMeals = 10;
constexpr int kFoods = 100; // in each meal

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

// The arguments of (a): the files, and 1 for a busy core.
int filesOf(const benchmark::State& state)
{
    return int(state.range(0));
}

bool busyOf(const benchmark::State& state, int argument = 1)
{
    return state.range(argument) != 0;
}

// (a) ours: what showing the module does before the view fills its tree.
void ShowModule(benchmark::State& state)
{
    const toviBenchBusyCore busy(busyOf(state));
    const QString login = profileLogin(filesOf(state));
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
    if (shown != size_t(filesOf(state)))
        state.SkipWithError("not every file was shown");
}

// (a) reference: the index read with plain libxml2 and its names listed.
void ReadNames(benchmark::State& state)
{
    const toviBenchBusyCore busy(busyOf(state));
    const QByteArray path =
        CToviPathBuilder::GetProfileModuleRefPath(profileLogin(filesOf(state)), toviModuleWorkout).toUtf8();
    QStringList names;
    for (auto _ : state)
    {
        xmlDocPtr doc = toviBenchReadXml(path);
        if (!doc)
        {
            state.SkipWithError("xmlReadFd failed");
            break;
        }
        names.clear();
        toviBenchAppendNames(doc, names);
        xmlFreeDoc(doc);
        benchmark::DoNotOptimize(names);
    }
    if (names.size() != filesOf(state))
        state.SkipWithError("not every name was read");
}

// (a) ours with the view: the module data read and the builder's file tree
// filled from it. Needs main's QApplication.
void ShowModuleInTree(benchmark::State& state)
{
    const toviBenchBusyCore busy(busyOf(state));
    const QString login = profileLogin(filesOf(state));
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
    if (shown != filesOf(state))
        state.SkipWithError("not every file was shown");
}

// (a) reference with the view: the index read with plain libxml2 and its
// names put into a bare QTreeWidget, in as many folders.
void ReadNamesIntoTree(benchmark::State& state)
{
    const toviBenchBusyCore busy(busyOf(state));
    const QByteArray path =
        CToviPathBuilder::GetProfileModuleRefPath(profileLogin(filesOf(state)), toviModuleWorkout).toUtf8();
    QTreeWidget tree;
    int shown = 0;
    for (auto _ : state)
    {
        xmlDocPtr doc = toviBenchReadXml(path);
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
    if (shown != filesOf(state))
        state.SkipWithError("not every name was shown");
}

// (b) The diet file: where it is read from and saved to.
struct DietFiles
{
    QString input;
    QString output;
};

DietFiles& TheDietFiles()
{
    static DietFiles files;
    return files;
}

// One property in the writer's form.
QString property(const QString& name, const char* control, const QString& value, bool readOnly = false)
{
    return QStringLiteral("<property name=\"%1\" readonly=\"%2\" control=\"%3\"><![CDATA[%4]]></property>\n")
        .arg(name, readOnly ? QStringLiteral("1") : QStringLiteral("0"), QLatin1String(control), value);
}

// The totals of a meal or of the day: read-only dynamic variables.
QString totals()
{
    QString text;
    for (const char* nutrient : {"ENERGY", "PROTEINS", "FAT", "CARBS", "FIBER", "SODIUM"})
    {
        QString label = QString::fromLatin1(nutrient).toLower();
        label[0] = label[0].toUpper();
        text += property(QStringLiteral("Total ") + label, "default",
                         QStringLiteral("$DYNVAR_TOTAL_") + QLatin1String(nutrient), true);
    }
    return text;
}

// A diet file of kMeals meals of kFoods foods as the Diet Planner saves it:
// read as written by hand, then saved through the item document once.
bool makeDietFile(const QString& path)
{
    QString text = QStringLiteral("<?xml version=\"1.0\" encoding=\"windows-1252\" ?>"
                                  "<item id=\"00002af9\" type=\"diet\" name=\"Bulking week \u00e9t\u00e9\" "
                                  "readonly=\"0\">\n<header name=\"General\">\n") +
                   property(QStringLiteral("Date"), "date", QStringLiteral("05/04/2006")) +
                   property(QStringLiteral("Author"), "default", QStringLiteral("Jana Nov\u00e1kov\u00e1")) +
                   property(QStringLiteral("Goal"), "default",
                            QStringLiteral("[]|Lose weight|[Gain muscle]|Keep fit|")) +
                   totals() + QStringLiteral("</header>\n");
    for (int meal = 1; meal <= kMeals; ++meal)
    {
        text += QStringLiteral("<part name=\"Meal %1\">\n").arg(meal) +
                property(QStringLiteral("Time"), "time",
                         QStringLiteral("%1:30:00").arg(6 + meal, 2, 10, QLatin1Char('0'))) +
                totals();
        for (int food = 0; food < kFoods; ++food)
        {
            const int n = meal * kFoods + food;
            const double grams = 25.0 * (1 + n % 8);
            text += QStringLiteral("<set name=\"Food %1 (cr\u00e8me, %2 g)\">\n").arg(n).arg(grams) +
                    property(QStringLiteral("$NUTRIENT_LABELS"), "gridheader",
                             QStringLiteral("Energy|Proteins|Fat|Carbs|Fiber|Sodium|"), true) +
                    property(QStringLiteral("$NUTRIENT_REFVALS"), "grid",
                             QStringLiteral("%1|%2|%3|%4|%5|%6|")
                                 .arg(50 + n % 400)
                                 .arg(0.1 * (n % 300), 0, 'f', 1)
                                 .arg(0.1 * (n % 200), 0, 'f', 1)
                                 .arg(0.1 * (n % 700), 0, 'f', 1)
                                 .arg(0.1 * (n % 90), 0, 'f', 1)
                                 .arg(n % 500),
                             true) +
                    property(QStringLiteral("%1 g").arg(grams, 0, 'f', 2), "grid",
                             QStringLiteral("%1|%2|%3|%4|%5|%6|")
                                 .arg((50 + n % 400) * grams / 100, 0, 'f', 0)
                                 .arg(0.1 * (n % 300) * grams / 100, 0, 'f', 1)
                                 .arg(0.1 * (n % 200) * grams / 100, 0, 'f', 1)
                                 .arg(0.1 * (n % 700) * grams / 100, 0, 'f', 1)
                                 .arg(0.1 * (n % 90) * grams / 100, 0, 'f', 1)
                                 .arg((n % 500) * grams / 100, 0, 'f', 0),
                             true) +
                    property(QStringLiteral("Brand"), "default",
                             QStringLiteral("Farm & Co. n\u00b0%1").arg(n % 37)) +
                    property(QStringLiteral("Preparation"), "default",
                             QStringLiteral("[Raw]|Boiled|Baked|Fried|")) +
                    property(QStringLiteral("Notes"), "default",
                             QStringLiteral("Eat slowly; \u201cfresh\u201d is best <%1>").arg(n)) +
                    QStringLiteral("</set>\n");
        }
        text += QStringLiteral("</part>\n");
    }
    text += QStringLiteral("</item>\n");
    CToviPropModel model;
    CToviItemDocument item(model);
    item.ResetDisplayTable();
    return item.ReadXML(text) && item.Save(path);
}

// (b) ours: the Diet Planner opening the file into its tree and saving it.
void OpenSaveDiet(benchmark::State& state)
{
    const toviBenchBusyCore busy(busyOf(state, 0));
    const DietFiles& files = TheDietFiles();
    CToviPropModel model;
    CToviItemDocument item(model);
    for (auto _ : state)
    {
        // Closing the file before: the view empties the tree first.
        item.Clear();
        item.ResetDisplayTable();
        CToviXmlDocument document;
        if (!document.Load(files.input) || !item.Read(document))
            state.SkipWithError("the diet file did not open");
        QString error;
        if (!item.Save(files.output, &error))
            state.SkipWithError(qPrintable(error));
    }
    if (model.rowCount() != kMeals + 1)
        state.SkipWithError("not every meal was read");
}

// (b) reference: the file parsed with plain libxml2 and serialised twice.
void ParseSerialiseTwice(benchmark::State& state)
{
    const toviBenchBusyCore busy(busyOf(state, 0));
    const QByteArray input = TheDietFiles().input.toUtf8();
    const QByteArray output = (TheDietFiles().output + QStringLiteral(".libxml2")).toUtf8();
    for (auto _ : state)
    {
        xmlDocPtr doc = toviBenchReadXml(input);
        if (!doc)
        {
            state.SkipWithError("xmlReadFd failed");
            break;
        }
        xmlChar* text = nullptr;
        int size = 0;
        xmlDocDumpFormatMemoryEnc(doc, &text, &size, "windows-1252", 1);
        benchmark::DoNotOptimize(text);
        xmlFree(text);
        if (size <= 0 || !toviBenchSaveXml(doc, output))
            state.SkipWithError("serialising failed");
        xmlFreeDoc(doc);
    }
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
    toviBenchOffscreen();
    QApplication application(argc, argv);
    QTemporaryDir data;
    if (!toviBenchDataFolder(data))
        return 1;
    QDir().mkpath(CToviPathBuilder::GetDataPath());
    for (int files : {10'000, 20'000})
    {
        if (!makeProfile(profileLogin(files), files, kFolders, false))
            return 1;
    }
    const QString deleting = QStringLiteral("BenchDelete");
    if (!makeProfile(deleting, kDeleteFiles, kDeleteFiles / 1000, true))
        return 1;

    TheDietFiles() = {data.path() + QStringLiteral("/diet.xml"), data.path() + QStringLiteral("/saved.xml")};
    if (!makeDietFile(TheDietFiles().input))
        return 1;

    // 10,000 files quiet (for the growth), 20,000 quiet and with a busy core.
    for (const auto& [name, function] :
         {std::pair{"ShowModule", &ShowModule}, std::pair{"ReadNames", &ReadNames},
          std::pair{"ShowModuleInTree", &ShowModuleInTree},
          std::pair{"ReadNamesIntoTree", &ReadNamesIntoTree}})
        toviBenchRegister(name, function)->Args({10'000, 0})->Args({20'000, 0})->Args({20'000, 1});

    for (const auto& [name, function] :
         {std::pair{"OpenSaveDiet", &OpenSaveDiet}, std::pair{"ParseSerialiseTwice", &ParseSerialiseTwice}})
        toviBenchRegister(name, function)->Arg(0)->Arg(1);

    if (!toviBenchInitialize(argc, argv))
        return 1;
    std::printf("libxml2 %s; module index of 20,000 and 10,000 files in %d folders; diet file of %d meals "
                "of %d foods, %lld bytes\n",
                LIBXML_DOTTED_VERSION, kFolders, kMeals, kFoods,
                static_cast<long long>(QFileInfo(TheDietFiles().input).size()));
    std::fflush(stdout);

    toviMedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    std::printf("\n");
    bool met = true;
    for (const auto& [load, suffix] : {std::pair{"quiet", "/0"}, std::pair{"busy core", "/1"}})
    {
        const auto median = [&, suffix = std::string(suffix)](const char* name)
        { return reporter.Median(name + suffix); };
        std::printf("%s:\n", load);
        met = toviPrintRatio("show 20,000 files / libxml2 names", median("ShowModule/20000"),
                             median("ReadNames/20000"), 1.6) &&
              met;
        met = toviPrintRatio("file tree 20,000 / libxml2 + QTreeWidget", median("ShowModuleInTree/20000"),
                             median("ReadNamesIntoTree/20000"), 2.0) &&
              met;
        met = toviPrintRatio("open and save diet / parse + 2 saves", median("OpenSaveDiet"),
                             median("ParseSerialiseTwice"), 1.5) &&
              met;
    }
    std::printf("quiet, growth:\n");
    toviPrintRatio("show 20,000 files / 10,000 (linear: ~2)", reporter.Median("ShowModule/20000/0"),
                   reporter.Median("ShowModule/10000/0"), 0);
    toviPrintRatio("libxml2 20,000 / 10,000", reporter.Median("ReadNames/20000/0"),
                   reporter.Median("ReadNames/10000/0"), 0);
    toviPrintRatio("file tree 20,000 / 10,000 (linear: ~2)", reporter.Median("ShowModuleInTree/20000/0"),
                   reporter.Median("ShowModuleInTree/10000/0"), 0);
    met = deleteFolder(deleting) && met;
    std::printf("%s\n", met ? "All goals met." : "Some goal MISSED.");
    return 0;
}

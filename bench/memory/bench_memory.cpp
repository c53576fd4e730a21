// Memory of the program at rest after use, at the size a user reaches after
// years: a profile with 10 years of daily statistics (body and exercise
// items) and a reminder every fifth day in its calendar.
//
// Ours: the program (this file run with --program: the start of main.cpp,
// then the login through the test seam) logged in to that profile, after it
// showed every module once with its page loaded: Home, Calendar, Workout
// Builder, Diet Planner, Statistic Reports, Photo Albums and the Guides.
// Measured as the PSS summed over its process tree (the program and its
// Qt WebEngine helper processes), once every page has loaded and the
// processes have settled. Reference, in the same run: the same sum for a bare
// Qt WebEngine window showing one compiled-in page (bench_webengine_floor
// kept open),
// loaded and settled. Goal: at most 1.6x.
//
// Then the program shows every module nine more times and is measured again:
// growth = after / before - 1, goal at most 3 %.
//
// Each side runs alone (PSS divides shared pages between the processes
// that map them, so the two must not run side by side). Other programs using
// the same libraries at the same time lower both sides' PSS, and unevenly as
// they come and go: the same ratio and growth are also printed, with the same
// goals, for the memory of each tree as if it were alone on the machine
// (anonymous and shared memory by PSS, each mapped file's resident pages
// once), and by RSS summed, without goals. Needs a display; without one it runs itself again under
// xvfb-run. The programs run with scratch HOME and XDG folders, removed at
// the end. Exit status 0; a missed goal shows as MISSED.

#include "CMainFrame.h"
#include "CToviApp.h"
#include "CToviCalendarData.h"
#include "CToviColorScheme.h"
#include "CToviCommandSink.h"
#include "CToviHtmlView.h"
#include "toviBenchStats.h"
#include "toviHtmlSetup.h"
#include "toviLoginScript.h"
#include "toviProfileDialogs.h"
#include "toviProfileTestUtils.h"
#include "toviTranslations.h"
#include "toviWindowDialogs.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QHash>
#include <QPointer>
#include <QProcess>
#include <QSet>
#include <QSocketNotifier>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <unistd.h>
#include <vector>

namespace
{
const QString kLogin = QStringLiteral("BenchMemory");
constexpr double kGoal = 1.6;
constexpr double kGrowthGoal = 0.03;
constexpr int kMoreRounds = 9;
// After a side says it is ready: time for its processes to settle, then
// the samples whose median counts.
constexpr int kSettleMs = 5000;
constexpr int kSamples = 5;
constexpr int kSampleGapMs = 1000;

const toviBenchStatTag kItems[] = {
    {"Weight", "General", "weight", 0, 88, -0.001},
    {"Body Fat", "General", "percentage", 0, 26, -0.001},
    {"Chest", "Measurements", "length", 0, 104},
    {"Waist", "Measurements", "length", 0, 94},
    {"Resting Heart Rate", "General", "$PRECISION0 (bpm)", 0, 68},
    {"Distance", "Running", "distance", 1, 6},
    {"Time", "Running", "time", 1, 2100},
    {"Weight", "Squat", "weight", 1, 80, 0.01},
    {"Reps", "Squat", "simple", 1, 6},
};

// The modules in the order they are shown, by their View menu commands.
const QLatin1StringView kModules[] = {
    toviCommand::Home,        toviCommand::Calendar,         toviCommand::WorkoutBuilder,
    toviCommand::DietPlanner, toviCommand::StatisticReports, toviCommand::PhotoAlbums,
    toviCommand::Guides,
};

// ---------------------------------------------------------------------------
// The program side (--program).

void waitMs(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Follows the loading of every page view of the window: the window has
// settled when no shown view waits for its page, none is loading and
// nothing started or finished loading for a while.
class PageWatch
{
public:
    explicit PageWatch(QWidget* window) : m_pWindow(window) { m_Quiet.start(); }

    // Waits until the window has settled, for a while at least: a page may
    // start loading a little after what showed it.
    bool WaitSettled(int timeoutMs)
    {
        m_Quiet.restart();
        QElapsedTimer timer;
        timer.start();
        while (!settled())
        {
            if (timer.elapsed() > timeoutMs)
                return false;
            waitMs(20);
        }
        return true;
    }

private:
    bool settled()
    {
        for (QWebEngineView* view : m_pWindow->findChildren<QWebEngineView*>())
        {
            if (!m_Watched.contains(view))
                watch(view);
            const auto* host = qobject_cast<CToviHtmlView*>(view);
            if (host && host->isVisible() && (!host->IsPageReady() || !host->GetPendingPage().isEmpty()))
                return false;
        }
        return m_Loading.isEmpty() && m_Quiet.elapsed() > 500;
    }

    void watch(QWebEngineView* view)
    {
        m_Watched.insert(view);
        QObject::connect(view, &QWebEngineView::loadStarted, view,
                         [this, view]
                         {
                             m_Loading.insert(view);
                             m_Quiet.restart();
                         });
        QObject::connect(view, &QWebEngineView::loadFinished, view,
                         [this, view]
                         {
                             m_Loading.remove(view);
                             m_Quiet.restart();
                         });
        QObject::connect(view, &QObject::destroyed, m_pWindow,
                         [this, view]
                         {
                             m_Loading.remove(view);
                             m_Watched.remove(view);
                         });
    }

    QWidget* m_pWindow;
    QSet<QObject*> m_Watched;
    QSet<QObject*> m_Loading;
    QElapsedTimer m_Quiet;
};

// Shows every module once, each until its pages have loaded; false (with a
// word why) when one did not.
bool showEveryModule(CMainFrame& frame, PageWatch& watch)
{
    for (QLatin1StringView module : kModules)
    {
        frame.SendCommand(module);
        if (!watch.WaitSettled(60000))
        {
            std::fprintf(stderr, "the pages of %s did not load\n", module.data());
            return false;
        }
    }
    return true;
}

// Waits for a line on the standard input (the event loop runs meanwhile);
// false when it closed.
bool waitForGo()
{
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QEventLoop loop;
    bool open = true;
    QObject::connect(&input, &QSocketNotifier::activated, &loop,
                     [&]
                     {
                         char buffer[64];
                         open = read(STDIN_FILENO, buffer, sizeof buffer) > 0;
                         loop.quit();
                     });
    loop.exec();
    return open;
}

void say(const char* word)
{
    std::printf("%s\n", word);
    std::fflush(stdout);
}

// The program as main.cpp starts it, then driven through the test seams.
int runProgram(int argc, char** argv)
{
    const QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    if (!flags.contains("--renderer-process-limit"))
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", (flags + " --renderer-process-limit=1").trimmed());
    toviPrepareWebEngine();
    QApplication app(argc, argv);
    toviInstallColorScheme();
    QApplication::setOrganizationName(QStringLiteral("Zelmora"));
    QApplication::setApplicationName(QStringLiteral("Toviplan"));
    toviInstallTranslations();
    toviInstallWindowDialogs();
    toviInstallLoginDialogs();

    CToviApp theApp;
    if (theApp.InitInstance() != CToviApp::Started)
    {
        std::fprintf(stderr, "the program did not start\n");
        return 1;
    }
    CMainFrame& frame = *theApp.GetMainFrame();
    PageWatch watch(&frame);
    if (!watch.WaitSettled(60000))
    {
        std::fprintf(stderr, "the login page did not load\n");
        return 1;
    }
    {
        toviTestLoginAnswer answer(kLogin);
        bool handled = false;
        QObject::connect(&frame, &CMainFrame::loginHandled, &frame, [&handled] { handled = true; });
        frame.SendCommand(toviCommand::Login);
        QElapsedTimer timer;
        timer.start();
        while (!handled && timer.elapsed() < 60000)
            waitMs(20);
        if (!handled)
        {
            std::fprintf(stderr, "the login was not handled\n");
            return 1;
        }
    }
    if (!watch.WaitSettled(60000) || !showEveryModule(frame, watch))
        return 1;
    say("ready");
    if (!waitForGo())
        return 0;
    for (int round = 0; round < kMoreRounds; ++round)
        if (!showEveryModule(frame, watch))
            return 1;
    say("ready");
    waitForGo();
    return 0;
}

// ---------------------------------------------------------------------------
// The measuring side.

struct ProcessMemory
{
    qint64 pid = 0;
    QString name;
    qint64 pssKb = 0;
    qint64 privateKb = 0;
    qint64 rssKb = 0;
    qint64 ownKb = 0;                 // anonymous and shared memory, by PSS
    QHash<QString, qint64> fileRssKb; // resident pages of each mapped file
};

// The field of /proc/<pid>/smaps_rollup in kB; 0 when missing.
qint64 rollupField(const QByteArray& rollup, const QByteArray& field)
{
    const qsizetype at = rollup.indexOf("\n" + field + ":");
    if (at < 0)
        return 0;
    return rollup.mid(at + field.size() + 2).trimmed().split(' ').value(0).toLongLong();
}

// "QtWebEngineProcess renderer" or the file name of the program.
QString processName(qint64 pid)
{
    const QList<QByteArray> args = toviTestRead(QStringLiteral("/proc/%1/cmdline").arg(pid)).split('\0');
    QString name = QFileInfo(QString::fromLocal8Bit(args.value(0))).fileName();
    for (const QByteArray& arg : args)
        if (arg.startsWith("--type="))
            name += QLatin1Char(' ') + QString::fromLatin1(arg.mid(7));
    return name;
}

// The process and all its descendants, with their memory now.
std::vector<ProcessMemory> processTree(qint64 root)
{
    QHash<qint64, QList<qint64>> children;
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs))
    {
        bool number = false;
        const qint64 pid = entry.toLongLong(&number);
        if (!number)
            continue;
        const QByteArray stat = toviTestRead(QStringLiteral("/proc/%1/stat").arg(pid));
        // The fields after the command name, which ends with the last ')':
        // state, then the parent.
        const QList<QByteArray> fields = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
        if (fields.size() > 1)
            children[fields[1].toLongLong()].append(pid);
    }
    std::vector<ProcessMemory> tree;
    QList<qint64> todo{root};
    while (!todo.isEmpty())
    {
        const qint64 pid = todo.takeFirst();
        todo += children.value(pid);
        const QByteArray rollup = "\n" + toviTestRead(QStringLiteral("/proc/%1/smaps_rollup").arg(pid));
        ProcessMemory process{pid,
                              processName(pid),
                              rollupField(rollup, "Pss"),
                              rollupField(rollup, "Private_Clean") + rollupField(rollup, "Private_Dirty"),
                              rollupField(rollup, "Rss"),
                              rollupField(rollup, "Pss_Anon") + rollupField(rollup, "Pss_Shmem"),
                              {}};
        QString file;
        for (const QByteArray& line : toviTestRead(QStringLiteral("/proc/%1/smaps").arg(pid)).split('\n'))
        {
            if (line.startsWith("Rss:") && !file.isEmpty())
                process.fileRssKb[file] += line.mid(4).trimmed().split(' ').value(0).toLongLong();
            else if (const QByteArray first = line.left(line.indexOf(' '));
                     first.contains('-') && !first.endsWith(':'))
            {
                // A mapping's line: address, permissions, offset, device, inode, path.
                const QList<QByteArray> fields = line.simplified().split(' ');
                const QByteArray path = fields.size() > 5 ? fields[5] : QByteArray();
                const bool shared =
                    path.startsWith("/memfd:") || path.startsWith("/SYSV") || path.startsWith("/dev/");
                file = path.startsWith('/') && !shared ? QString::fromLocal8Bit(path) : QString();
            }
        }
        tree.push_back(std::move(process));
    }
    return tree;
}

qint64 totalPss(const std::vector<ProcessMemory>& tree)
{
    qint64 kb = 0;
    for (const ProcessMemory& process : tree)
        kb += process.pssKb;
    return kb;
}

// The memory of the tree as if no other program mapped the same files:
// anonymous and shared memory by PSS (shared only within the tree), each
// file's resident pages once (the most any process of the tree has).
qint64 totalAlone(const std::vector<ProcessMemory>& tree)
{
    qint64 kb = 0;
    QHash<QString, qint64> files;
    for (const ProcessMemory& process : tree)
    {
        kb += process.ownKb;
        for (auto it = process.fileRssKb.begin(); it != process.fileRssKb.end(); ++it)
            files[it.key()] = std::max(files.value(it.key()), it.value());
    }
    for (qint64 fileKb : files)
        kb += fileKb;
    return kb;
}

// Resident memory summed over the tree, pages shared within it counted
// more than once: unlike PSS, not lowered by other programs that map the
// same libraries at the same time.
qint64 totalRss(const std::vector<ProcessMemory>& tree)
{
    qint64 kb = 0;
    for (const ProcessMemory& process : tree)
        kb += process.rssKb;
    return kb;
}

// Waits for the child's next line; true when it is "ready".
// True when the child's first line says its page is shown: "ready" from the
// program, "page loaded after ... ms" from the floor.
bool readReady(QProcess& child)
{
    while (!child.canReadLine())
        if (!child.waitForReadyRead(180000))
            return false;
    const QByteArray line = child.readLine().trimmed();
    return line == "ready" || line.startsWith("page loaded");
}

// Lets the tree of the child settle, then takes the samples; the one of
// median total PSS is returned and printed process by process.
std::vector<ProcessMemory> measure(const QProcess& child, const char* label)
{
    QThread::msleep(kSettleMs);
    std::vector<std::vector<ProcessMemory>> samples;
    for (int i = 0; i < kSamples; ++i)
    {
        if (i > 0)
            QThread::msleep(kSampleGapMs);
        samples.push_back(processTree(child.processId()));
    }
    std::sort(samples.begin(), samples.end(),
              [](const auto& a, const auto& b) { return totalPss(a) < totalPss(b); });
    std::vector<ProcessMemory> tree = samples[samples.size() / 2];
    std::printf("%s: PSS %.1f MB (samples %.1f to %.1f MB), alone %.1f MB, RSS summed %.1f MB\n", label,
                double(totalPss(tree)) / 1024, double(totalPss(samples.front())) / 1024,
                double(totalPss(samples.back())) / 1024, double(totalAlone(tree)) / 1024,
                double(totalRss(tree)) / 1024);
    for (const ProcessMemory& process : tree)
        std::printf("  %-8lld %-36s PSS %8.1f MB  private %8.1f MB\n", process.pid, qPrintable(process.name),
                    double(process.pssKb) / 1024, double(process.privateKb) / 1024);
    std::fflush(stdout);
    return tree;
}

// The program ends when its input closes; the floor only when told to.
void endChild(QProcess& child)
{
    child.closeWriteChannel();
    if (child.arguments().isEmpty())
        child.terminate();
    if (!child.waitForFinished(30000))
    {
        child.kill();
        child.waitForFinished(5000);
    }
}

void startChild(QProcess& child, const QString& program, const QStringList& arguments)
{
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(program, arguments);
}

bool makeProfile(const QDate& first, const QDate& last)
{
    if (!toviTestCreateProfile(kLogin, "pw").isEmpty() || !toviBenchWriteStats(kLogin, first, last, kItems))
        return false;
    CToviCalendarData calendar(kLogin);
    for (QDate day = first; day <= last; day = day.addDays(5))
        if (!calendar.SetReminder(day, 1, QStringLiteral("Measure chest and waist, then the long run")))
            return false;
    return true;
}

// Scratch HOME and XDG folders under scratch for this process and the ones
// it starts; false when they cannot be made.
bool useScratchFolders(const QTemporaryDir& scratch)
{
    if (!scratch.isValid())
        return false;
    const struct
    {
        const char* variable;
        const char* folder;
    } folders[] = {{"HOME", "home"},
                   {"XDG_DATA_HOME", "data"},
                   {"XDG_CONFIG_HOME", "config"},
                   {"XDG_CACHE_HOME", "cache"},
                   {"XDG_RUNTIME_DIR", "runtime"}};
    for (const auto& folder : folders)
    {
        const QString path = scratch.filePath(QString::fromLatin1(folder.folder));
        if (!QDir().mkpath(path) || !qputenv(folder.variable, QFile::encodeName(path)))
            return false;
    }
    QFile::setPermissions(scratch.filePath(QStringLiteral("runtime")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    CToviPathBuilder::Initialize();
    return true;
}

int runBenchmark(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QString folder = QCoreApplication::applicationDirPath();
    const QString floorProgram = folder + QStringLiteral("/bench_webengine_floor");
    if (!QFile::exists(floorProgram))
    {
        std::fprintf(stderr, "missing %s: build the target bench_webengine_floor\n",
                     qPrintable(floorProgram));
        return 1;
    }
    QTemporaryDir scratch;
    if (!useScratchFolders(scratch))
    {
        std::fprintf(stderr, "no scratch folders\n");
        return 1;
    }
    // Qt WebEngine refuses its sandbox to root (the program decides so
    // itself; the floor gets it from here).
    if (geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    // Without the engine's start-up report on every start.
    if (!qEnvironmentVariableIsSet("QT_LOGGING_RULES"))
        qputenv("QT_LOGGING_RULES", "qt.webenginecontext=false");
    const QDate today = QDate::currentDate();
    if (!makeProfile(today.addYears(-10), today))
    {
        std::fprintf(stderr, "the profile could not be made\n");
        return 1;
    }

    // The start-up benchmark's floor, kept open with its page.
    qputenv("TOVI_BENCH_STAY", "1");
    QProcess floor;
    startChild(floor, floorProgram, {});
    if (!readReady(floor))
    {
        std::fprintf(stderr, "the floor window did not load its page\n");
        endChild(floor);
        return 1;
    }
    const std::vector<ProcessMemory> floorTree = measure(floor, "bare WebEngine window with one page");
    endChild(floor);

    QProcess program;
    startChild(program, QCoreApplication::applicationFilePath(), {QStringLiteral("--program")});
    if (!readReady(program))
    {
        std::fprintf(stderr, "the program did not show every module\n");
        endChild(program);
        return 1;
    }
    const std::vector<ProcessMemory> onceTree = measure(program, "program, every module shown once");
    program.write("go\n");
    if (!readReady(program))
    {
        std::fprintf(stderr, "the program did not show every module again\n");
        endChild(program);
        return 1;
    }
    const std::vector<ProcessMemory> tenTree = measure(program, "program, every module shown ten times");
    endChild(program);

    const qint64 floorKb = totalPss(floorTree), onceKb = totalPss(onceTree), tenKb = totalPss(tenTree);
    const double ratio = double(onceKb) / double(floorKb);
    std::printf("memory after every module once: %.1f MB, bare window: %.1f MB, ratio %.2fx "
                "(goal <= %.1fx) %s\n",
                double(onceKb) / 1024, double(floorKb) / 1024, ratio, kGoal,
                ratio <= kGoal ? "met" : "MISSED");
    const double growth = double(tenKb) / double(onceKb) - 1;
    std::printf("growth over nine more rounds: %.1f MB to %.1f MB, %+.1f %% (goal <= %.0f %%) %s\n",
                double(onceKb) / 1024, double(tenKb) / 1024, growth * 100, kGrowthGoal * 100,
                growth <= kGrowthGoal ? "met" : "MISSED");
    // PSS divides a library's pages among every process that maps it, also
    // those of other programs running meanwhile: on a busy machine the lines
    // above move with them. These do not.
    const double aloneRatio = double(totalAlone(onceTree)) / double(totalAlone(floorTree));
    const double aloneGrowth = double(totalAlone(tenTree)) / double(totalAlone(onceTree)) - 1;
    std::printf("the same as if alone on the machine: ratio %.2fx (goal <= %.1fx) %s, growth %+.1f %% "
                "(goal <= %.0f %%) %s\n",
                aloneRatio, kGoal, aloneRatio <= kGoal ? "met" : "MISSED", aloneGrowth * 100,
                kGrowthGoal * 100, aloneGrowth <= kGrowthGoal ? "met" : "MISSED");
    std::printf("the same by RSS summed (no goal): ratio %.2fx, growth %+.1f %%\n",
                double(totalRss(onceTree)) / double(totalRss(floorTree)),
                (double(totalRss(tenTree)) / double(totalRss(onceTree)) - 1) * 100);
    return 0;
}

// Runs the benchmark again under a virtual display when there is none.
void useDisplay(char** argv)
{
    if (!qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
        !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || qEnvironmentVariableIsSet("TOVI_BENCH_UNDER_XVFB"))
        return;
    qputenv("TOVI_BENCH_UNDER_XVFB", "1");
    std::vector<char*> args{const_cast<char*>("xvfb-run"), const_cast<char*>("-a"), const_cast<char*>("-s"),
                            const_cast<char*>("-screen 0 1280x1024x24")};
    for (char** arg = argv; *arg; ++arg)
        args.push_back(*arg);
    args.push_back(nullptr);
    execvp(args[0], args.data());
    std::fprintf(stderr, "xvfb-run could not be started; running offscreen\n");
    qputenv("QT_QPA_PLATFORM", "offscreen");
}
} // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && qstrcmp(argv[1], "--program") == 0)
        return runProgram(argc, argv);
    useDisplay(argv);
    return runBenchmark(argc, argv);
}

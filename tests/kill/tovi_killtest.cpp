// Kill loops over every kind of save. For each kind a profile is prepared
// once (in a child process with a home and XDG folders of its own); then, for
// each trial, a copy of it is handed to a child that performs the save and is
// killed with SIGKILL after a random delay, spread over 1.5 times the save's
// measured duration. After the kill every file must be the old or the new
// version byte for byte (files checked by content instead: the SQLite
// database, a backup, the albums), no temporary file may be left under a name
// the program reads, and the profile must open through the program's own
// classes.
//
//   tovi_killtest [--trials N] [--kind K] [--seed S]
//
// Prints the seed first (fixed unless given; the delays drawn from it are
// the same in every run), then per kind: the trials, the kills that landed
// mid-save, the files found half-written, the trials whose profile did not
// open, and the leftovers (files neither version has: temporaries of killed
// saves beside their target, a killed restore's new folder, new names such
// as a copied picture's; counted, and failing only under a name the program
// reads). Exits non-zero when any file was half-written or a profile did not
// open.

#include "CToviAlbums.h"
#include "CToviBackup.h"
#include "CToviCalendarData.h"
#include "CToviDatabase.h"
#include "CToviModuleData.h"
#include "CToviPathBuilder.h"
#include "CToviProfile.h"
#include "CToviProfileCollection.h"
#include "CToviStatsCsv.h"
#include "CToviStatsSheet.h"
#include "CToviTransferFile.h"
#include "CToviXmlDocument.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <random>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace
{
const QString kLogin = QStringLiteral("killed");
const char* const kPassword = "pw";

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

QString profileFolder()
{
    return CToviPathBuilder::GetProfilePath(kLogin);
}

// A workout document with `entries` parts, all named after `word`.
QString workoutDocument(const QString& name, const QString& word, int entries)
{
    QString xml = QStringLiteral("<?xml version=\"1.0\" encoding=\"windows-1252\" ?><item id=\"\" "
                                 "type=\"workout\" name=\"%1\" readonly=\"0\">\n<header name=\"General\">"
                                 "<property name=\"Author\" readonly=\"0\" control=\"default\"><![CDATA[me]]>"
                                 "</property></header>\n")
                      .arg(name);
    for (int i = 0; i < entries; ++i)
        xml +=
            QStringLiteral("<part name=\"%1 %2\"><property name=\"Notes\" readonly=\"0\" control=\"default\">"
                           "<![CDATA[%1 squats, presses and rows, three sets of ten]]></property></part>\n")
                .arg(word)
                .arg(i);
    return xml + QStringLiteral("</item>\n");
}

// The statistics template the CSV import looks its items up in.
const QByteArray kStatsTemplates = R"xml(<?xml version="1.0" encoding="windows-1252"?>
<templates>
  <item type="stats">
    <part name="bodystats">
      <property name="Weight" storage="weight"/>
      <property name="Steps" storage="simple"/>
    </part>
  </item>
</templates>)xml";

QByteArray statsCsv(int firstDay, int days)
{
    QByteArray csv = "Date,Group,Name,Value,Unit\n";
    const QDate first = QDate(2025, 1, 1).addDays(firstDay);
    for (int i = 0; i < days; ++i)
    {
        const QByteArray day = first.addDays(i).toString(Qt::ISODate).toLatin1();
        csv += day + ",Measurements,Weight," + QByteArray::number(70 + i % 10) + ",kg\n";
        csv += day + ",Measurements,Steps," + QByteArray::number(5000 + i) + ",\n";
    }
    return csv;
}

bool importStats(int firstDay, int days)
{
    CToviStatsCsv csv(kLogin, {QStringLiteral("cm"), QStringLiteral("kg"), QStringLiteral("km")});
    int stored = 0;
    return csv.ReadData(statsCsv(firstDay, days)) && csv.Store(stored) && stored == 2 * days;
}

QString backupPath()
{
    return QDir::homePath() + QStringLiteral("/killed.pbk");
}

QString picturePath()
{
    return QDir::homePath() + QStringLiteral("/picture.jpg");
}

// One kind of save: Prepare makes the old state (run once, in a child),
// Save performs the save (in the child that is killed), State describes
// what is read back through the program's classes (empty when nothing can
// be read: a failure). Files whose path (relative to the child's root)
// contains one of `byContent` are not compared byte for byte; their State
// is. When `wholeFolder` is set, the files whose path contains it must all be
// of one version.
struct KindTag
{
    const char* name;
    std::function<bool()> prepare;
    std::function<bool()> save;
    std::function<QString()> state;
    QStringList byContent = {};
    QString wholeFolder = {};
};

QString hashOf(const QByteArray& bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex().left(12));
}

QString statsState()
{
    CToviDatabase db;
    if (db.Connect(CToviPathBuilder::GetProfileDbPath(kLogin)) != toviSuccess)
        return {};
    const auto check = db.GetDisconnectedRecordset(QStringLiteral("PRAGMA integrity_check"));
    if (!check || check->IsEOF() || check->GetValue(0).toString() != QLatin1String("ok"))
        return {};
    const auto rows =
        db.GetDisconnectedRecordset(QStringLiteral("SELECT StatsItemDate, StatsItemName, StatsItemValue FROM "
                                                   "StatsItem ORDER BY StatsItemDate, StatsItemName"));
    if (!rows)
        return {};
    QByteArray all;
    int count = 0;
    for (rows->MoveFirst(); !rows->IsEOF(); rows->MoveNext(), ++count)
        all += rows->GetValue(0).toString().toUtf8() + rows->GetValue(1).toString().toUtf8() +
               rows->GetValue(2).toString().toUtf8() + '\n';
    return QStringLiteral("%1 rows %2").arg(count).arg(hashOf(all));
}

QString xmlState(const QString& path)
{
    CToviXmlDocument document;
    return document.Load(path) ? QStringLiteral("loads") : QString();
}

QList<KindTag> kinds()
{
    const auto xmlPath = [] { return profileFolder() + QStringLiteral("/killed.xml"); };
    const auto saveXml = [](const QString& path, const QString& word)
    {
        CToviXmlDocument document;
        return document.LoadXML(workoutDocument(word, word, 3000)) && document.Save(path);
    };
    const auto firstItem = []
    {
        CToviModuleData data(kLogin, toviModuleWorkout);
        const auto entries = data.Load() ? data.GetEntries() : QList<toviModuleEntryTag>();
        return entries.isEmpty() ? QString() : entries.first().id;
    };
    const auto transferPath = [] { return QDir::homePath() + QStringLiteral("/killed.tvp"); };
    const QDate day(2026, 3, 14);

    return {
        {"xml", [=] { return saveXml(xmlPath(), "old"); }, [=] { return saveXml(xmlPath(), "new"); },
         [=] { return xmlState(xmlPath()); }},
        {"profiles",
         []
         {
             CToviProfileCollection profiles(CToviPathBuilder::GetProfilesFile());
             for (int i = 0; i < 40; ++i)
             {
                 CToviProfile* profile = profiles.CreateEntity(QStringLiteral("other%1").arg(i), "x");
                 if (!profile)
                     return false;
             }
             return profiles.Serialize() == toviSuccess;
         },
         []
         {
             CToviProfileCollection profiles(CToviPathBuilder::GetProfilesFile());
             for (CToviProfile* p = profiles.GetFirst(); p; p = profiles.GetNext())
                 p->SetFirstName(QStringLiteral("Renamed"));
             return profiles.Serialize() == toviSuccess;
         },
         [] { return QStringLiteral("opens"); }},
        {"item",
         []
         {
             CToviModuleData data(kLogin, toviModuleWorkout);
             const bool added =
                 !data.AddItem(workoutDocument("Leg Day", "old", 2000), true, QString()).isEmpty();
             if (!added)
                 std::fprintf(stderr, "AddItem: %s\n", qPrintable(data.GetLastError()));
             return added;
         },
         [=]
         {
             CToviModuleData data(kLogin, toviModuleWorkout);
             return data.RenameItem(firstItem(), QStringLiteral("Renamed Day"));
         },
         [=]
         {
             CToviModuleData data(kLogin, toviModuleWorkout);
             const QString id = firstItem();
             if (id.isEmpty() || !data.Load() || xmlState(data.GetItemPath(id)).isEmpty())
                 return QString();
             return data.GetName(id);
         }},
        {"month",
         [=]
         {
             CToviCalendarData calendar(kLogin);
             for (int i = 0; i < 28; ++i)
                 if (!calendar.SetReminder(day.addDays(i - 13), 1, QStringLiteral("old %1").arg(i)))
                 {
                     std::fprintf(stderr, "SetReminder: %s\n", qPrintable(calendar.GetLastError()));
                     return false;
                 }
             return true;
         },
         [=]
         {
             CToviCalendarData calendar(kLogin);
             return calendar.SetReminder(day, 1, QStringLiteral("new reminder"));
         },
         [=]
         {
             return xmlState(CToviPathBuilder::GetProfileModulesCalendarPath(
                 kLogin, long(QDateTime(day, QTime(12, 0)).toSecsSinceEpoch()), false));
         }},
        {"csv_import",
         [] {
             return writeFile(CToviPathBuilder::GetProfileTemplatePath(kLogin), kStatsTemplates) &&
                    importStats(0, 3);
         },
         [] { return importStats(3, 400); },
         statsState,
         {QStringLiteral("profile.db")}},
        {"stats_sheet",
         [] {
             return writeFile(CToviPathBuilder::GetProfileTemplatePath(kLogin), kStatsTemplates) &&
                    importStats(0, 3);
         },
         []
         {
             CToviStatsSheet sheet(kLogin,
                                   {QStringLiteral("cm"), QStringLiteral("kg"), QStringLiteral("km")});
             return sheet.Load(QDate(2025, 1, 20)) && sheet.CopyFrom(QDate(2025, 1, 1)) && sheet.Save();
         },
         statsState,
         {QStringLiteral("profile.db")}},
        {"slides",
         []
         {
             QByteArray picture(300000, 'p');
             CToviAlbums albums(kLogin);
             QString album;
             return writeFile(picturePath(), picture) && albums.Load() &&
                    albums.AddAlbum(QStringLiteral("Holiday"), QString(), QDate(2026, 1, 1), &album) &&
                    albums.AddPicture(album, picturePath(), QStringLiteral("Old"), QDate(2026, 1, 2));
         },
         []
         {
             CToviAlbums albums(kLogin);
             return albums.Load() && albums.AddPicture(albums.GetAlbums().first().id, picturePath(),
                                                       QStringLiteral("New"), QDate(2026, 1, 3));
         },
         []
         {
             CToviAlbums albums(kLogin);
             if (!albums.Load())
                 return QString();
             QStringList seen;
             for (const toviAlbumTag& album : albums.GetAlbums())
                 for (const toviPictureTag& picture : album.pictures)
                 {
                     if (readFile(albums.GetPicturePath(picture)) != readFile(picturePath()))
                         return QString(); // a picture listed but not whole
                     seen << picture.name;
                 }
             return seen.join(',');
         },
         {QStringLiteral("slides.xml"), QStringLiteral("/pictures/")}},
        {"backup",
         [] { return CToviBackup().Backup(kLogin, backupPath()) == CToviBackup::Ok; },
         [] { return CToviBackup().Backup(kLogin, backupPath()) == CToviBackup::Ok; },
         []
         {
             CToviBackupInfo info;
             return CToviBackup().Open(backupPath(), info) == CToviBackup::Ok ? QStringLiteral("whole")
                                                                              : QString();
         },
         {QStringLiteral(".pbk")}},
        {"restore",
         [=]
         {
             // The backup holds the profile as it was; an item added since
             // is what the restore takes away.
             CToviModuleData data(kLogin, toviModuleWorkout);
             return CToviBackup().Backup(kLogin, backupPath()) == CToviBackup::Ok &&
                    !data.AddItem(workoutDocument("Added", "added", 2000), true, QString()).isEmpty();
         },
         [] { return CToviBackup().RestoreProfile(backupPath(), kPassword) == CToviBackup::Ok; },
         [=] { return QStringLiteral("items %1").arg(firstItem().isEmpty() ? 0 : 1); },
         {QStringLiteral(".pbk")},
         QLatin1Char('/') + CToviPathBuilder::GetProfileFolderName(kLogin) + QLatin1Char('/')},
        {"transfer",
         [=]
         {
             QString error;
             return CToviTransferFile::Write(transferPath(), workoutDocument("Old", "old", 3000), "workout",
                                             error);
         },
         [=]
         {
             QString error;
             return CToviTransferFile::Write(transferPath(), workoutDocument("New", "new", 3000), "workout",
                                             error);
         },
         [=]
         {
             QString text, error;
             return CToviTransferFile::Read(transferPath(), toviModuleWorkout, text, error)
                        ? QStringLiteral("reads")
                        : QString();
         }},
        {"defaults",
         // The library is copied in when the profile has none.
         [] { return QFile::remove(CToviPathBuilder::GetProfileLibraryDataPath(kLogin)); },
         [] { return !CToviPathBuilder::GetProfileLibraryDataPath(kLogin).isEmpty(); },
         []
         {
             const QString path = profileFolder() + QStringLiteral("/library.xml");
             return QFile::exists(path) ? xmlState(path) : QStringLiteral("none");
         }},
    };
}

// The profile opens: its login and password are in the profiles file and
// its database connects.
bool profileOpens()
{
    CToviProfileCollection profiles(CToviPathBuilder::GetProfilesFile());
    for (CToviProfile* p = profiles.GetFirst(); p; p = profiles.GetNext())
        if (p->GetLoginName() == kLogin)
        {
            CToviDatabase db;
            QString why;
            return p->IsPasswordValid(kPassword) && db.ConnectProfile(kLogin, why);
        }
    return false;
}

// Child side ---------------------------------------------------------------------

int runChild(const QString& mode, const KindTag& kind)
{
    if (mode == QLatin1String("--prepare"))
    {
        CToviProfileCollection profiles(CToviPathBuilder::GetProfilesFile());
        if (!profiles.CreateEntity(kLogin, kPassword) || profiles.Serialize() != toviSuccess)
            return 3;
        return kind.prepare() ? 0 : 4;
    }
    if (mode == QLatin1String("--child"))
    {
        // Everything the save needs is loaded; the parent's clock starts now.
        if (::write(STDOUT_FILENO, "R", 1) != 1)
            return 5;
        return kind.save() ? 0 : 6;
    }
    // --check
    const QString state = kind.state();
    std::printf("%s\n", qPrintable(state));
    if (state.isEmpty())
        std::fprintf(stderr, "%s: its files do not read back\n", kind.name);
    else if (!profileOpens())
        std::fprintf(stderr, "%s: the profile does not open\n", kind.name);
    else
        return 0;
    return 7;
}

// Parent side --------------------------------------------------------------------

struct ChildTag
{
    pid_t pid = -1;
    int out = -1; // the read end of its standard output
};

ChildTag spawn(const QString& mode, const char* kind, const QString& root)
{
    const QByteArray r = QFile::encodeName(root);
    QList<QByteArray> env;
    for (char** e = environ; *e; ++e)
    {
        const QByteArray entry(*e);
        static const char* const mine[] = {"HOME=",           "XDG_DATA_HOME=",   "XDG_CONFIG_HOME=",
                                           "XDG_CACHE_HOME=", "XDG_RUNTIME_DIR=", "TOVI_TEST_TMP="};
        if (std::none_of(std::begin(mine), std::end(mine),
                         [&](const char* m) { return entry.startsWith(m); }))
            env << entry;
    }
    env << "HOME=" + r + "/home"
        << "XDG_DATA_HOME=" + r + "/data"
        << "XDG_CONFIG_HOME=" + r + "/config"
        << "XDG_CACHE_HOME=" + r + "/cache"
        << "XDG_RUNTIME_DIR=" + r + "/runtime"
        << "TOVI_TEST_TMP=" + r + "/tmp";
    std::vector<char*> envp;
    for (QByteArray& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);

    QByteArray self = QFile::encodeName(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath());
    QByteArray modeBytes = mode.toLatin1();
    QByteArray kindBytes(kind);
    char* argv[] = {self.data(), modeBytes.data(), kindBytes.data(), nullptr};

    int pipeFds[2];
    if (::pipe2(pipeFds, O_CLOEXEC) != 0)
        return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    ChildTag child;
    if (posix_spawn(&child.pid, self.constData(), &actions, nullptr, argv, envp.data()) != 0)
        child.pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[1]);
    child.out = pipeFds[0];
    return child;
}

QByteArray readAllFrom(int fd)
{
    QByteArray all;
    char buffer[4096];
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) != 0;)
    {
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            break;
        all.append(buffer, n);
    }
    ::close(fd);
    return all;
}

int waitFor(pid_t pid)
{
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR)
    {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Runs a child to its end; its exit code, its output in `out`.
int runToEnd(const QString& mode, const char* kind, const QString& root, QByteArray* out = nullptr)
{
    ChildTag child = spawn(mode, kind, root);
    if (child.pid < 0)
        return -1;
    const QByteArray output = readAllFrom(child.out);
    if (out)
        *out = output;
    return waitFor(child.pid);
}

bool makeRoot(const QString& root)
{
    for (const char* sub : {"home", "data", "config", "cache", "runtime", "tmp"})
        if (!QDir().mkpath(root + '/' + sub))
            return false;
    return QFile::setPermissions(root + "/runtime",
                                 QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

bool copyTree(const QString& from, const QString& to)
{
    const QByteArray source = QFile::encodeName(from + "/.");
    const QByteArray target = QFile::encodeName(to);
    const char* argv[] = {"cp", "-a", source.constData(), target.constData(), nullptr};
    pid_t pid;
    if (!QDir().mkpath(to) ||
        ::posix_spawnp(&pid, "cp", nullptr, nullptr, const_cast<char**>(argv), environ) != 0)
        return false;
    return waitFor(pid) == 0;
}

using Snapshot = QMap<QString, QByteArray>;

// Every file below root but the runtime folder, by relative path.
Snapshot snapshot(const QString& root)
{
    Snapshot files;
    QDirIterator it(root, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
    {
        const QString path = it.next();
        const QString relative = QDir(root).relativeFilePath(path);
        if (!relative.startsWith(QLatin1String("runtime/")))
            files.insert(relative, readFile(path));
    }
    return files;
}

bool matchesAny(const QString& path, const QStringList& patterns)
{
    return std::any_of(patterns.begin(), patterns.end(), [&](const QString& p) { return path.contains(p); });
}

// A file left by a killed save that the program would take for data: one
// under a name it reads, in a folder it reads (one of the old or new
// version). A folder of its own left beside (a killed restore's new folder)
// is settled by the next backup or restore.
bool readByProgram(const QString& path, const Snapshot& oldFiles, const Snapshot& newFiles)
{
    static const QStringList suffixes = {".xml", ".dat", ".db", ".pbk", ".tvp", ".jpg", ".csv"};
    if (std::none_of(suffixes.begin(), suffixes.end(), [&](const QString& s) { return path.endsWith(s); }))
        return false;
    const QString folder = path.left(path.lastIndexOf('/') + 1);
    const auto inFolder = [&](const Snapshot& files)
    {
        return std::any_of(files.keyBegin(), files.keyEnd(),
                           [&](const QString& f)
                           { return f.startsWith(folder) && !f.mid(folder.size()).contains('/'); });
    };
    return folder.isEmpty() || inFolder(oldFiles) || inFolder(newFiles);
}

// The mark a restore leaves in the profile folder it swapped in until the
// old folder is gone: bookkeeping, not data.
bool isSwapMarker(const QString& path)
{
    return path.endsWith(QLatin1Char('/') + QLatin1String(CToviBackup::CompleteMarker));
}

struct ResultTag
{
    int trials = 0;
    int midSave = 0;
    int halfWritten = 0;
    int notOpening = 0;
    int leftovers = 0;
};

// Compares a killed trial with the old and new versions; the number of
// files found half-written (or lost), each named on stderr.
int compareFiles(const KindTag& kind, const Snapshot& oldFiles, const Snapshot& newFiles,
                 const Snapshot& found, int& leftovers)
{
    int bad = 0;
    const auto report = [&](const QString& path, const char* what)
    {
        std::fprintf(stderr, "  %s: %s %s\n", kind.name, qPrintable(path), what);
        ++bad;
    };
    for (auto it = found.cbegin(); it != found.cend(); ++it)
    {
        const QString& path = it.key();
        const bool known = oldFiles.contains(path) || newFiles.contains(path);
        if (!known)
        {
            ++leftovers;
            if (!isSwapMarker(path) && readByProgram(path, oldFiles, newFiles) &&
                !matchesAny(path, kind.byContent))
                report(path, "left under a name the program reads");
            continue;
        }
        if (matchesAny(path, kind.byContent))
            continue;
        if ((!oldFiles.contains(path) || oldFiles[path] != it.value()) &&
            (!newFiles.contains(path) || newFiles[path] != it.value()))
            report(path, "is neither the old nor the new version");
    }
    for (const Snapshot* version : {&oldFiles, &newFiles})
        for (auto it = version->cbegin(); it != version->cend(); ++it)
            if (!found.contains(it.key()) && oldFiles.contains(it.key()) && newFiles.contains(it.key()) &&
                !matchesAny(it.key(), kind.byContent))
                report(it.key(), "is lost");
    if (!kind.wholeFolder.isEmpty())
    {
        const auto below = [&](const Snapshot& files)
        {
            Snapshot part;
            for (auto it = files.cbegin(); it != files.cend(); ++it)
                if (it.key().contains(kind.wholeFolder) && !isSwapMarker(it.key()))
                    part.insert(it.key(), it.value());
            return part;
        };
        const Snapshot folder = below(found);
        if (folder != below(oldFiles) && folder != below(newFiles))
            report(kind.wholeFolder, "holds neither the old nor the new folder whole");
    }
    return bad;
}

ResultTag runKind(const KindTag& kind, const QString& work, int trials, std::mt19937_64& random)
{
    ResultTag result;
    const QString base = work + '/' + kind.name;
    const QString prepared = base + "/old";
    const QString reference = base + "/new";
    const QString checked = base + "/checked";
    QByteArray oldState, newState;
    // Checked on a copy: opening a profile may add files of its own.
    if (!makeRoot(prepared) || runToEnd("--prepare", kind.name, prepared) != 0 ||
        !copyTree(prepared, checked) || runToEnd("--check", kind.name, checked, &oldState) != 0)
    {
        std::fprintf(stderr, "%s: the profile could not be prepared\n", kind.name);
        result.notOpening = 1;
        return result;
    }
    const Snapshot oldFiles = snapshot(prepared);

    // One save to its end: the new version, and how long a save takes.
    if (!copyTree(prepared, reference))
    {
        result.notOpening = 1;
        return result;
    }
    ChildTag child = spawn("--child", kind.name, reference);
    char ready = 0;
    const bool started = child.pid > 0 && ::read(child.out, &ready, 1) == 1;
    QElapsedTimer clock;
    clock.start();
    readAllFrom(child.out);
    const int code = child.pid > 0 ? waitFor(child.pid) : -1;
    const qint64 durationNs = std::max<qint64>(clock.nsecsElapsed(), 1000);
    const Snapshot newFiles = snapshot(reference);
    if (!started || code != 0 || runToEnd("--check", kind.name, reference, &newState) != 0)
    {
        std::fprintf(stderr, "%s: the save itself failed (exit %d)\n", kind.name, code);
        result.notOpening = 1;
        return result;
    }

    std::uniform_int_distribution<qint64> delay(0, durationNs * 3 / 2);
    for (int trial = 0; trial < trials; ++trial)
    {
        const QString root = base + QStringLiteral("/trial");
        QDir(root).removeRecursively();
        if (!copyTree(prepared, root))
        {
            ++result.notOpening;
            continue;
        }
        ChildTag killed = spawn("--child", kind.name, root);
        if (killed.pid < 0 || ::read(killed.out, &ready, 1) != 1)
        {
            ++result.notOpening;
            continue;
        }
        std::this_thread::sleep_for(std::chrono::nanoseconds(delay(random)));
        int status = 0;
        if (::waitpid(killed.pid, &status, WNOHANG) == 0)
        {
            ::kill(killed.pid, SIGKILL);
            waitFor(killed.pid);
            ++result.midSave;
        }
        ::close(killed.out);
        ++result.trials;

        result.halfWritten += compareFiles(kind, oldFiles, newFiles, snapshot(root), result.leftovers);
        QByteArray state;
        if (runToEnd("--check", kind.name, root, &state) != 0 || (state != oldState && state != newState))
        {
            std::fprintf(stderr,
                         "  %s: trial %d: the profile does not open or reads as neither version "
                         "(\"%s\")\n",
                         kind.name, trial, state.trimmed().constData());
            ++result.notOpening;
        }
    }
    QDir(base).removeRecursively();
    return result;
}
} // namespace

int main(int argc, char** argv)
{
    const QList<KindTag> all = kinds();
    if (argc == 3 && (std::strcmp(argv[1], "--prepare") == 0 || std::strcmp(argv[1], "--child") == 0 ||
                      std::strcmp(argv[1], "--check") == 0))
    {
        for (const KindTag& kind : all)
            if (std::strcmp(kind.name, argv[2]) == 0)
                return runChild(QString::fromLatin1(argv[1]), kind);
        return 2;
    }

    int trials = 100;
    QString only;
    std::uint64_t seed = 20261213; // fixed, so that two runs try the same delays
    for (int i = 1; i + 1 < argc; i += 2)
    {
        if (std::strcmp(argv[i], "--trials") == 0)
            trials = std::atoi(argv[i + 1]);
        else if (std::strcmp(argv[i], "--kind") == 0)
            only = QString::fromLocal8Bit(argv[i + 1]);
        else if (std::strcmp(argv[i], "--seed") == 0)
            seed = std::strtoull(argv[i + 1], nullptr, 10);
        else
        {
            std::fprintf(stderr, "usage: tovi_killtest [--trials N] [--kind K] [--seed S]\n");
            return 2;
        }
    }
    if (argc % 2 == 0)
    {
        std::fprintf(stderr, "usage: tovi_killtest [--trials N] [--kind K] [--seed S]\n");
        return 2;
    }
    std::printf("tovi_killtest seed %llu (replay with --seed %llu)\n", static_cast<unsigned long long>(seed),
                static_cast<unsigned long long>(seed));
    std::printf("%-12s %7s %9s %12s %10s %10s\n", "kind", "trials", "mid-save", "half-written", "not-opening",
                "leftovers");
    std::fflush(stdout);

    // Each child gets a home and XDG folders of its own below this one.
    QTemporaryDir work(qEnvironmentVariable("TOVI_TEST_TMP", QDir::tempPath()) +
                       QStringLiteral("/tovi_killtest.XXXXXX"));
    if (!work.isValid())
        return 1;
    std::mt19937_64 random(seed);
    bool failed = false;
    bool ran = false;
    for (const KindTag& kind : all)
    {
        if (!only.isEmpty() && only != QLatin1String(kind.name))
            continue;
        ran = true;
        const ResultTag r = runKind(kind, work.path(), trials, random);
        std::printf("%-12s %7d %9d %12d %10d %10d\n", kind.name, r.trials, r.midSave, r.halfWritten,
                    r.notOpening, r.leftovers);
        std::fflush(stdout);
        failed = failed || r.halfWritten > 0 || r.notOpening > 0;
    }
    if (!ran)
    {
        std::fprintf(stderr, "no kind named \"%s\"\n", qPrintable(only));
        return 2;
    }
    return failed ? 1 : 0;
}

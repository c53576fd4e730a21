// Backup and restore of a profile holding 1 GB of pictures, against
// copying the same files with `cat` in the same run, on a quiet machine and
// again while a child process keeps one core busy (toviBenchBusyCore; cat,
// backup and restore all run under that load).
// Goals, quiet and busy: a backup at least 0.7 and a restore at least 0.9 of
// cat's throughput, and memory that stays flat (the peak resident size grows
// by less than 64 MB over the whole run).
//
//   bench_backup [--size-mb N] [--file-mb N] [--repeat N] [--dir FOLDER] [--keep]
//
// The profile (a real one: profiles file, database, XML files) and N MB of
// pictures of random bytes (default 1024 MB in files of 4 MB) are made in a
// temporary folder under FOLDER (default $TMPDIR or /tmp) and removed at the
// end unless --keep. Each repetition copies the pictures with one `cat` per
// file, then makes a backup of the profile and restores it; the best time of
// each is kept. Dirty pages are written out (sync, not timed) before each
// timed step, so no step pays for another's writes. Ours are durable when
// they return (the backup is synchronised before it is renamed into place,
// the restored folder before it replaces the profile); cat's copy is not, so
// the time of a `sync` after it is shown too, and a second ratio against
// cat + sync. A restore also deletes the profile it replaces, so its time is
// split into checking, copying and synchronising the new files, and swapping
// the folders and deleting the old one; the reference for the whole of it is
// cat + sync + `rm -rf` of the copy. The backup is written under a new name
// each time (removed before, untimed), as on another day.
// The pictures are made as a restore leaves them (0600), so a restore of the
// profile's own backup links each one it still holds unchanged rather than
// writing it again (the goal's case). A second restore in each repetition,
// after the pictures were made 0644, writes every one anew and deletes the
// replaced ones: shown beside it, without a goal.
// Exit status 0; a missed goal shows as MISSED.
#include "CToviBackup.h"
#include "CToviPathBuilder.h"
#include "CToviProfileCollection.h"
#include "toviBenchBusy.h"

#include <QDir>
#include <QFileInfo>
#include <QString>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace
{
using Clock = std::chrono::steady_clock;

double seconds(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

long peakRssKb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

long currentRssKb()
{
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r"))
    {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(f);
    }
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

int run(const std::vector<std::string>& argv)
{
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0)
        return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Random-looking bytes, as a compressed picture has.
bool writePicture(const QString& path, std::size_t size, std::uint64_t seed,
                  std::vector<std::uint64_t>& buffer)
{
    std::uint64_t x = seed * 0x9E3779B97F4A7C15ull + 1;
    for (std::uint64_t& word : buffer)
    {
        x ^= x << 13;
        x ^= x >> 7;
        x ^= x << 17;
        word = x;
    }
    const int fd =
        ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    std::size_t left = size;
    const char* data = reinterpret_cast<const char*>(buffer.data());
    const std::size_t chunk = buffer.size() * sizeof(std::uint64_t);
    while (left > 0)
    {
        const std::size_t part = std::min(left, chunk);
        if (::write(fd, data, part) != ssize_t(part))
        {
            ::close(fd);
            return false;
        }
        left -= part;
    }
    return ::close(fd) == 0;
}

struct Best
{
    double time = 1e300;
    void Add(double t) { time = std::min(time, t); }
};
} // namespace

int main(int argc, char** argv)
{
    long sizeMb = 1024;
    long fileMb = 4;
    int repeat = 3;
    bool keep = false;
    QString parent = QString::fromLocal8Bit(qgetenv("TMPDIR"));
    if (parent.isEmpty())
        parent = QStringLiteral("/tmp");
    for (int i = 1; i < argc; ++i)
    {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--size-mb" && hasValue)
            sizeMb = std::atol(argv[++i]);
        else if (arg == "--file-mb" && hasValue)
            fileMb = std::atol(argv[++i]);
        else if (arg == "--repeat" && hasValue)
            repeat = std::atoi(argv[++i]);
        else if (arg == "--dir" && hasValue)
            parent = QString::fromLocal8Bit(argv[++i]);
        else if (arg == "--keep")
            keep = true;
        else
        {
            std::fprintf(stderr,
                         "usage: %s [--size-mb N] [--file-mb N] [--repeat N] [--dir FOLDER] [--keep]\n",
                         argv[0]);
            return 2;
        }
    }
    if (sizeMb < 1 || fileMb < 1 || repeat < 1)
        return 2;

    QByteArray rootPath = QFile::encodeName(parent) + "/tovibench.XXXXXX";
    if (!::mkdtemp(rootPath.data()))
    {
        std::perror("mkdtemp");
        return 1;
    }
    const QString root = QFile::decodeName(rootPath);
    struct Cleanup
    {
        QString root;
        bool keep;
        ~Cleanup()
        {
            if (!keep)
                QDir(root).removeRecursively();
        }
    } cleanup{root, keep};

    // A data folder of our own, and a real profile in it.
    QDir().mkpath(root + "/data");
    QDir().mkpath(root + "/out");
    QDir().mkpath(root + "/cat");
    qputenv("XDG_DATA_HOME", QFile::encodeName(root + "/data"));
    CToviPathBuilder::Initialize();
    {
        CToviProfileCollection profiles(CToviPathBuilder::GetProfilesFile());
        if (!profiles.CreateEntity(QStringLiteral("bench"), "pw") || profiles.Serialize() != toviSuccess)
        {
            std::fprintf(stderr, "cannot create the profile in %s\n", qPrintable(root));
            return 1;
        }
    }
    const QString profile = CToviPathBuilder::GetProfilePath(QStringLiteral("bench"));
    const QString pictures = profile + "/pictures";
    const std::uint64_t totalBytes = std::uint64_t(sizeMb) << 20;
    const std::uint64_t fileBytes = std::uint64_t(fileMb) << 20;
    std::vector<QString> names;
    {
        std::vector<std::uint64_t> buffer((std::size_t(1) << 20) / sizeof(std::uint64_t));
        std::uint64_t left = totalBytes;
        for (int n = 0; left > 0; ++n)
        {
            const std::uint64_t size = std::min(left, fileBytes);
            const QString name = QStringLiteral("picture%1.jpg").arg(n, 5, 10, QLatin1Char('0'));
            if (!writePicture(pictures + "/" + name, std::size_t(size), std::uint64_t(n), buffer))
            {
                std::fprintf(stderr, "cannot write %s (disk full?)\n", qPrintable(name));
                return 1;
            }
            names.push_back(name);
            left -= size;
        }
    }
    ::sync();
    const double mb = double(totalBytes) / double(1 << 20);
    std::printf("profile with %zu pictures, %.0f MB in all, in %s\n", names.size(), mb, qPrintable(root));

    // One cat per picture, in one shell.
    const std::string catScript = "cd \"$1\" && for f in *; do cat \"$f\" > \"$2/$f\" || exit 1; done";
    const std::string backupFile = (root + "/out/bench.pbk").toStdString();

    // One round of repetitions, quiet or with a busy core.
    struct Round
    {
        Best cat, catSync, catSyncRm, backup, restore, restoreCopy, restoreWritten;
    };
    const long rssStart = peakRssKb();
    long rssAfterBackup = 0, rssAfterRestore = 0;
    const auto measure = [&](bool busyCore, Round& round)
    {
        const toviBenchBusyCore busy(busyCore);
        for (int r = 0; r < repeat; ++r)
        {
            QDir(root + "/cat").removeRecursively();
            QDir().mkpath(root + "/cat");
            ::sync();
            auto start = Clock::now();
            bool ok = run({"sh", "-c", catScript, "sh", pictures.toStdString(),
                           (root + "/cat").toStdString()}) == 0;
            const double catTime = seconds(start);
            start = Clock::now();
            ::sync();
            const double syncTime = seconds(start);
            // What a restore also does: throw the replaced copy away.
            start = Clock::now();
            ok = run({"rm", "-rf", (root + "/cat").toStdString()}) == 0 && ok;
            const double rmTime = seconds(start);
            if (!ok)
            {
                std::fprintf(stderr, "cat or rm failed\n");
                return false;
            }
            round.cat.Add(catTime);
            round.catSync.Add(catTime + syncTime);
            round.catSyncRm.Add(catTime + syncTime + rmTime);

            // A backup under a new name, as on another day.
            ::unlink(backupFile.c_str());
            ::sync();
            CToviBackup work;
            start = Clock::now();
            CToviBackup::Result result =
                work.Backup(QStringLiteral("bench"), QFile::decodeName(backupFile.c_str()));
            round.backup.Add(seconds(start));
            rssAfterBackup = std::max(rssAfterBackup, peakRssKb());
            if (result != CToviBackup::Ok)
            {
                std::fprintf(stderr, "backup failed: %s\n", qPrintable(work.GetErrorString()));
                return false;
            }

            ::sync();
            Clock::time_point copied;
            start = Clock::now();
            result = work.Restore(QFile::decodeName(backupFile.c_str()), profile,
                                  [&](const CToviBackupProgress& p)
                                  {
                                      if (p.stage == CToviBackupProgress::Finishing)
                                          copied = Clock::now();
                                      return true;
                                  });
            round.restore.Add(seconds(start));
            round.restoreCopy.Add(std::chrono::duration<double>(copied - start).count());
            rssAfterRestore = std::max(rssAfterRestore, peakRssKb());
            if (result != CToviBackup::Ok)
            {
                std::fprintf(stderr, "restore failed: %s\n", qPrintable(work.GetErrorString()));
                return false;
            }

            // Again with no picture as a restore writes it (0644): each one
            // is written anew, and the replaced ones deleted.
            for (const QString& name : names)
                ::chmod(QFile::encodeName(pictures + "/" + name).constData(), 0644);
            ::sync();
            start = Clock::now();
            result = work.Restore(QFile::decodeName(backupFile.c_str()), profile);
            round.restoreWritten.Add(seconds(start));
            if (result != CToviBackup::Ok)
            {
                std::fprintf(stderr, "restore failed: %s\n", qPrintable(work.GetErrorString()));
                return false;
            }
        }
        return true;
    };
    Round quiet, busy;
    if (!measure(false, quiet) || !measure(true, busy))
        return 1;

    // The restore gave back every picture whole.
    std::uint64_t restored = 0;
    for (const QString& name : names)
        restored += std::uint64_t(QFileInfo(pictures + "/" + name).size());
    if (restored != totalBytes)
    {
        std::fprintf(stderr, "the restored pictures hold %llu bytes, not %llu\n",
                     static_cast<unsigned long long>(restored), static_cast<unsigned long long>(totalBytes));
        return 1;
    }

    const auto rate = [&](double time) { return mb / time; };
    bool allMet = true;
    for (const auto& [load, round] : {std::pair{"quiet", &quiet}, std::pair{"busy core", &busy}})
    {
        const Best& cat = round->cat;
        const Best& catSync = round->catSync;
        const Best& catSyncRm = round->catSyncRm;
        std::printf("%s, best of %d\n", load, repeat);
        std::printf("%-22s %7.3f s %8.1f MB/s\n", "cat into a new folder", cat.time, rate(cat.time));
        std::printf("%-22s %7.3f s %8.1f MB/s\n", "  + sync", catSync.time, rate(catSync.time));
        std::printf("%-22s %7.3f s %8.1f MB/s\n", "  + sync + rm the copy", catSyncRm.time,
                    rate(catSyncRm.time));
        const auto goal = [&](const char* label, double time, double least)
        {
            const double ratio = cat.time / time;
            std::printf("%-22s %7.3f s %8.1f MB/s  ratio to cat %.2f (goal >= %.2f %s), to cat+sync %.2f",
                        label, time, rate(time), ratio, least, ratio >= least ? "met" : "MISSED",
                        catSync.time / time);
            return ratio >= least;
        };
        allMet = goal("backup", round->backup.time, 0.7) && allMet;
        std::printf("\n");
        allMet = goal("restore", round->restore.time, 0.9) && allMet;
        std::printf(", to cat+sync+rm %.2f\n", catSyncRm.time / round->restore.time);
        std::printf("%-22s %7.3f s %8.1f MB/s  ratio to cat+sync %.2f\n", "  check, copy and sync",
                    round->restoreCopy.time, rate(round->restoreCopy.time),
                    catSync.time / round->restoreCopy.time);
        std::printf("%-22s %7.3f s  (swap the folders, delete the replaced profile)\n", "  replace",
                    round->restore.time - round->restoreCopy.time);
        std::printf("%-22s %7.3f s %8.1f MB/s  ratio to cat %.2f, to cat+sync %.2f, to cat+sync+rm %.2f\n",
                    "restore, all written", round->restoreWritten.time, rate(round->restoreWritten.time),
                    cat.time / round->restoreWritten.time, catSync.time / round->restoreWritten.time,
                    catSyncRm.time / round->restoreWritten.time);
    }

    const long growthKb = std::max(rssAfterBackup, rssAfterRestore) - rssStart;
    const bool flat = growthKb < 64 * 1024;
    std::printf(
        "peak RSS: %.1f MB before, %.1f MB after backup, %.1f MB after restore (resident now %.1f MB); "
        "growth %.1f MB  goal < 64 MB %s\n",
        rssStart / 1024.0, rssAfterBackup / 1024.0, rssAfterRestore / 1024.0, currentRssKb() / 1024.0,
        growthKb / 1024.0, flat ? "met" : "MISSED");
    allMet = flat && allMet;
    std::printf("%s\n", allMet ? "All goals met." : "Some goal MISSED.");
    return 0;
}

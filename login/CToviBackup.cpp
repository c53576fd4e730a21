/*
 * Writes a profile's folder into one backup file, and restores a profile from one. Backup and
 * Write list the files with collect, take a shared folder lock and the profile lock, and write a
 * header and then each file's entry into a temporary file that replaces the target at the end.
 * Open and CheckProfile read a backup and check its login, and RestoreProfile chains them to
 * Restore. Restore, under an exclusive lock, extracts into a new folder of CToviFolderSwap, checks
 * the database and XML there, and only then swaps it in. Each failure stores its text through fail
 * and returns a Result whose user text GetMessage gives.
 */
#include "CToviBackup.h"

#include "CToviDatabase.h"
#include "CToviPathBuilder.h"
#include "CToviProfile.h"
#include "CToviProfileCollection.h"
#include "CToviProfileLock.h"
#include "CToviProfileSchema.h"
#include "CToviXmlDocument.h"
#include "toviGetLoginObject.h"
#include "toviXmlScan.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <limits>
#include <memory>
#include <optional>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace
{
using Format = CToviBackupFormat;

// The path in the file system's encoding, as the POSIX calls below need it.
QByteArray native(const QString& path)
{
    return QFile::encodeName(path);
}

// The subfolder names of Format::Folders, the set CToviFolderSwap moves and recovers together with
// the profile folder.
QStringList profileSubfolders()
{
    QStringList names;
    for (const char* sub : Format::Folders)
        names << QLatin1String(sub);
    return names;
}

// The temporary files a backup leaves in its target folder while it writes.
const char kBackupPrefix[] = ".tovi-backup-";
const char kSnapshotPrefix[] = ".tovi-db-";
} // namespace

// collect fills these in folder order: the profile folder first, then each folder of
// Format::Folders in turn.
struct CToviBackup::Source
{
    QByteArray path;   // on disk
    QByteArray stored; // in the backup
    bool database = false;
    bool picture = false; // never changed once written: copied after the lock
};

CToviBackup::CToviBackup() = default;
CToviBackup::~CToviBackup() = default;

// Keeps why in m_csError and passes result through, so each failing path is a single return.
CToviBackup::Result CToviBackup::fail(Result result, const QString& why)
{
    m_csError = why;
    return result;
}

// Ok, NoProfile and Cancelled, and any value not listed, give an empty text; the caller shows
// m_csError or nothing.
QString CToviBackup::GetMessage(Result result)
{
    switch (result)
    {
    case CannotCreate:
        return tr("Backup file creation aborted due to error.");
    case CannotRead:
        return tr("The backup file could not be read.");
    case Invalid:
        return tr("The backup file is invalid.");
    case UnknownProfile:
        return tr("Could not find the existing profile.");
    case LoggedIn:
        return tr("Please logout prior to restore this backup.");
    case EmptyPassword:
        return tr("The password field is empty. Please enter a password.");
    case WrongPassword:
        return tr("The password you typed is incorrect.");
    case CannotReplace:
        return tr("The profile data could not be deleted.");
    case CannotWrite:
        return tr("The profile files could not be restored. The profile was left unchanged.");
    case NoSpace:
        return tr(
            "There is not enough free disk space to restore this backup. The profile was left unchanged.");
    case Busy:
        return tr("Another backup or restore is in progress. Please try again later.");
    case ProfileBusy:
        return CToviProfileLock::BusyText();
    case Damaged:
        return tr("The backup file is damaged, so it was not restored. The profile was left unchanged.");
    case Ok:
    case NoProfile:
    case Cancelled:
        break;
    }
    return {};
}

QString CToviBackup::GetBackupDoneText(const QString& target)
{
    return QCoreApplication::translate("CToviBackup", "The backup '%1' has been successfully generated.")
        .arg(target);
}

QString CToviBackup::GetRestoreDoneText()
{
    return QCoreApplication::translate("CToviBackup", "The profile files have been successfully restored.");
}

// Slashes in the login become underscores so the name stays inside one folder, and trailing
// slashes of the folder are cut. For example, "/x//" with login "a/b" gives "/x/", the ddMMyyyy
// date, then "_a_b.pbk"; a folder of "/" stays "/".
QString CToviBackup::GetBackupFileName(const QString& folder, const QString& login, const QDateTime& when)
{
    QString name = login;
    name.replace(QLatin1Char('/'), QLatin1Char('_'));
    QString base = folder;
    while (base.size() > 1 && base.endsWith(QLatin1Char('/')))
        base.chop(1);
    if (base != QLatin1String("/"))
        base += QLatin1Char('/');
    return base + when.toString(QStringLiteral("ddMMyyyy_")) + name + QStringLiteral(".pbk");
}

// Backup ---------------------------------------------------------------------

CToviBackup::Result CToviBackup::Backup(const QString& login, const QString& target, const Progress& progress)
{
    m_csError.clear();
    const CToviProfileCollection profiles(CToviPathBuilder::GetProfilesFile());
    const CToviProfile* profile = profiles[login];
    // The profiles file is read anew here. An empty or unlisted login ends with NoProfile before
    // any lock is taken.
    if (login.isEmpty() || !profile)
        return fail(NoProfile, tr("The profile \"%1\" is not in the profiles file.").arg(login));
    const QString folder = CToviPathBuilder::GetProfilePath(login);
    if (folder.isEmpty())
        return fail(CannotCreate, tr("The profile folder of \"%1\" is unknown.").arg(login));
    // Write does the rest with the profile's record, which FillHeader puts into the header.
    return Write(*profile->GetData(), folder, target, progress);
}
// Level -1 is the profile folder itself, then each folder of Format::Folders. A missing subfolder
// is skipped, but a profile folder that cannot be opened fails the backup.
CToviBackup::Result CToviBackup::collect(const QString& profileFolder, std::vector<Source>& sources)
{
    sources.clear();
    const QByteArray top = native(profileFolder);
    for (int level = -1; level < int(std::size(Format::Folders)); ++level)
    {
        const QByteArray sub = level < 0 ? QByteArray() : QByteArray(Format::Folders[level]);
        const QByteArray folder = sub.isEmpty() ? top : top + '/' + sub;
        DIR* dir = ::opendir(folder.constData());
        if (!dir)
        {
            if (level >= 0 && errno == ENOENT)
                continue;
            return fail(CannotCreate,
                        QStringLiteral("%1: %2").arg(QFile::decodeName(folder), toviSystemError(errno)));
        }
        while (const dirent* entry = ::readdir(dir))
        {
            const QByteArray raw(entry->d_name);
            if (raw == "." || raw == "..")
                continue;
            struct stat st;
            // fstatat relative to the open folder, without following links, keeps symbolic links,
            // subfolders and special files out of the backup.
            if (::fstatat(::dirfd(dir), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode))
                continue;
            const QString name = QFile::decodeName(raw);
            // At the top only the XML files and the database (".db"; backups
            // from Windows name it ".mdb"); in the subfolders every file.
            if (sub.isEmpty() && !name.endsWith(QLatin1String(".xml")) &&
                !name.endsWith(QLatin1String(".db")))
                continue;
            // Subfolder files are stored with backslashes, as "\pictures\a.jpg"; top-level files
            // go under their bare name. The length limit is checked on this stored form.
            const QByteArray stored = sub.isEmpty() ? raw : '\\' + sub + '\\' + raw;
            if (std::size_t(stored.size()) > Format::MaxPathBytes)
            {
                ::closedir(dir);
                return fail(CannotCreate,
                            tr("The name of %1 is too long for a backup.").arg(QFile::decodeName(stored)));
            }
            // database marks a top-level .db file for a snapshot, and picture marks each file of
            // the pictures folder.
            sources.push_back({folder + '/' + raw, stored,
                               sub.isEmpty() && name.endsWith(QLatin1String(".db")), sub == "pictures"});
        }
        ::closedir(dir);
    }
    // An empty profile, or one over MaxEntries, is refused before any file is created.
    if (sources.empty())
        return fail(CannotCreate, tr("The profile folder %1 holds no files.").arg(profileFolder));
    if (sources.size() > std::size_t(Format::MaxEntries))
        return fail(CannotCreate, tr("The profile holds more than %1 files.").arg(Format::MaxEntries));
    return Ok;
}

CToviBackup::Result CToviBackup::Write(const EntityDataTag& record, const QString& profileFolder,
                                       const QString& target, const Progress& progress)
{
    m_csError.clear();
    if (progress && !progress({CToviBackupProgress::Preparing, 0, 0, {}, 0, 0}))
        return fail(Cancelled, tr("Cancelled."));
    const QFileInfo targetInfo(target);
    // A directory is refused as a target. targetFolder is where the temporary file and database
    // snapshots are made and where abandoned ones are removed.
    if (target.isEmpty() || targetInfo.isDir())
        return fail(CannotCreate, tr("%1 is not a file name.").arg(target));
    const QString targetFolder = targetInfo.absolutePath();

    // Shared with other backups; a restore (exclusive) is never under way
    // meanwhile. Whoever gets it alone first finishes what a killed restore left.
    const QString dataFolder = QFileInfo(profileFolder).absolutePath();
    // Tries the exclusive lock first, without waiting. When it gets it, it recovers a swap a
    // killed restore left and then downgrades to shared. On EWOULDBLOCK it joins other backups
    // with a shared lock, and that also fails only while a restore holds it, which gives Busy.
    CToviFd lock(toviLockFolder(dataFolder, LOCK_EX));
    if (lock.IsValid())
    {
        CToviFolderSwap::Recover(lock.Get(), dataFolder, profileSubfolders());
        ::flock(lock.Get(), LOCK_SH);
    }
    else if (errno == EWOULDBLOCK)
    {
        lock.Reset(toviLockFolder(dataFolder, LOCK_SH));
        if (!lock.IsValid())
            return fail(Busy, tr("A restore of a profile of %1 is under way.").arg(dataFolder));
    }

    // No writer of the profile until the database, the XML and month files
    // are taken and the pictures open.
    std::optional<CToviProfileLock> profileLock(CToviProfileLock::ForFolder(profileFolder));
    // The lock is held in an optional so it can be dropped midway, once the pictures are open,
    // while the copy goes on.
    if (profileLock->IsBusy())
        return fail(ProfileBusy, profileLock->GetErrorString());

    std::vector<Source> sources;
    if (const Result result = collect(profileFolder, sources); result != Ok)
        return result;
    // One slot per source, so index addresses both vectors; only picture slots are ever filled.
    std::vector<std::unique_ptr<CToviFd>> pictures(sources.size());

    // Leftovers with either prefix from killed backups are cleared before the new temporary file
    // is made.
    CToviTempFile::RemoveAbandoned(targetFolder,
                                   {QLatin1String(kBackupPrefix), QLatin1String(kSnapshotPrefix)});
    CToviTempFile out;
    if (!out.Create(targetFolder, kBackupPrefix))
        return fail(CannotCreate, QStringLiteral("%1: %2").arg(target, toviSystemError(errno)));

    // The header is zeroed as soon as it is written because FillHeader puts the profile's record
    // in it. explicit_bzero is not removed by the optimizer.
    char header[Format::HeaderSize];
    Format::FillHeader(header, record, QDateTime::currentDateTime());
    const bool headerWritten = toviWriteAll(out.Get(), header, Format::HeaderSize, 0);
    explicit_bzero(header, sizeof header);
    if (!headerWritten)
        return fail(CannotCreate, QStringLiteral("%1: %2").arg(target, toviSystemError(errno)));

    // position is where the next entry header goes; all writes to out use explicit offsets.
    std::uint64_t position = Format::HeaderSize;
    const int count = int(sources.size());
    for (int index = 0; index < count; ++index)
    {
        const Source& source = sources[std::size_t(index)];
        const QString shown = QFile::decodeName(source.stored);
        if (progress && !progress({CToviBackupProgress::Processing, index, count, shown, 0, 0}))
            return fail(Cancelled, tr("Cancelled."));

        // Testing profileLock makes the batch open happen at the first picture. After the reset,
        // later pictures use descriptors already open.
        if (source.picture && profileLock)
        {
            // The rest are pictures: open them all, then let writers go on.
            for (std::size_t rest = std::size_t(index); rest < sources.size(); ++rest)
            {
                pictures[rest] = std::make_unique<CToviFd>(
                    ::open(sources[rest].path.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW));
                if (!pictures[rest]->IsValid())
                {
                    if (errno != EMFILE && errno != ENFILE)
                        return fail(CannotCreate,
                                    QStringLiteral("%1: %2").arg(QFile::decodeName(sources[rest].path),
                                                                 toviSystemError(errno)));
                    // Too many to hold open: the lock stays until the end.
                    for (auto& picture : pictures)
                        picture.reset();
                    break;
                }
            }
            // The lock is released only when this picture's descriptor survived, which means every
            // open in the batch succeeded.
            if (pictures[std::size_t(index)])
                profileLock.reset();
        }
        // Release hands the descriptor over to in, so the slot no longer owns it. A value of -1
        // leaves in to be opened below.
        CToviFd in(pictures[std::size_t(index)] ? pictures[std::size_t(index)]->Release() : -1);
        CToviTempFile snapshot;
        // The database is copied from a snapshot made in the target folder. The snapshot is opened
        // and then unlinked, so only the open descriptor keeps its data. Any result other than
        // Failed or Made falls through to reading the database file itself.
        if (source.database)
        {
            if (!snapshot.Create(targetFolder, kSnapshotPrefix))
                return fail(CannotCreate, QStringLiteral("%1: %2").arg(targetFolder, toviSystemError(errno)));
            QString why;
            const CToviDatabase::SnapshotResult made =
                CToviDatabase::Snapshot(source.path, snapshot.Path(), why);
            if (made == CToviDatabase::SnapshotFailed)
                return fail(CannotCreate, why);
            if (made == CToviDatabase::SnapshotMade)
            {
                in.Reset(::open(snapshot.Path().constData(), O_RDONLY | O_CLOEXEC));
                snapshot.Unlink();
            }
        }
        // Files that are neither an opened picture nor a snapshot are opened here. O_NOFOLLOW
        // refuses a symbolic link put in the file's place after collect.
        if (!in.IsValid())
            in.Reset(::open(source.path.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW));
        struct stat st;
        if (!in.IsValid() || ::fstat(in.Get(), &st) != 0)
            return fail(CannotCreate,
                        QStringLiteral("%1: %2").arg(QFile::decodeName(source.path), toviSystemError(errno)));
        // Entry lengths are 32-bit, so files over 4294967295 bytes are refused. length is taken
        // once from fstat, so the entry header and the copy agree on it.
        if (!S_ISREG(st.st_mode) || std::uint64_t(st.st_size) > std::numeric_limits<std::uint32_t>::max())
            return fail(CannotCreate,
                        tr("%1 is not a file of at most 4 GiB.").arg(QFile::decodeName(source.path)));
        const auto length = std::uint32_t(st.st_size);

        char entry[Format::EntryHeaderSize];
        Format::FillEntryHeader(entry, source.stored, length);
        if (!toviWriteAll(out.Get(), entry, Format::EntryHeaderSize, position))
            return fail(CannotCreate, QStringLiteral("%1: %2").arg(target, toviSystemError(errno)));
        // Copies length bytes from offset 0 of the source to just past the entry header. The
        // callback reports done of length, and its false return ends the copy as Stopped.
        const CToviRangeCopier::Result copied =
            m_Copier.Copy(in.Get(), 0, out.Get(), position + Format::EntryHeaderSize, length,
                          [&](std::uint64_t done) {
                              return !progress || progress({CToviBackupProgress::Processing, index, count,
                                                            shown, done, length});
                          });
        if (copied == CToviRangeCopier::Stopped)
            return fail(Cancelled, tr("Cancelled."));
        if (copied != CToviRangeCopier::Done)
            return fail(
                CannotCreate,
                tr("%1 into %2: %3").arg(QFile::decodeName(source.path), target, m_Copier.GetErrorString()));
        // For example, with position P and a file of 100 bytes, the next entry header goes at P +
        // EntryHeaderSize + 100.
        position += Format::EntryHeaderSize + length;
    }

    if (progress && !progress({CToviBackupProgress::Finishing, count, count, {}, 0, 0}))
        return fail(Cancelled, tr("Cancelled."));
    // Only this step touches the target name. Every earlier failure leaves a file already at
    // target as it was.
    if (!out.ReplaceTarget(target))
        return fail(CannotCreate, QStringLiteral("%1: %2").arg(target, toviSystemError(errno)));
    return Ok;
}

// Restore --------------------------------------------------------------------

CToviBackup::Result CToviBackup::checkBackup(int fd, CToviBackupInfo& info,
                                             std::vector<Format::Entry>* entries, const Progress& progress)
{
    // Maps Format::Check's results onto Result. entries is passed through for Restore, which needs
    // them, while Open passes null, and the callback reports each entry as it is read.
    QString why;
    const Format::CheckResult result = Format::Check(
        fd, info, entries,
        [&](int index, const Format::Entry& entry)
        {
            return !progress ||
                   progress({CToviBackupProgress::Reading, index, 0, entry.StoredText(), 0, entry.length});
        },
        why);
    switch (result)
    {
    case Format::Valid:
        return Ok;
    case Format::Unreadable:
        return fail(CannotRead, why);
    case Format::Invalid:
        return fail(Invalid, why);
    case Format::Stopped:
        break;
    }
    // Stopped, where progress returned false, and any value not listed become Cancelled.
    return fail(Cancelled, why);
}

CToviBackup::Result CToviBackup::Open(const QString& backup, CToviBackupInfo& info)
{
    m_csError.clear();
    CToviFd fd(::open(native(backup).constData(), O_RDONLY | O_CLOEXEC));
    if (!fd.IsValid())
        return fail(CannotRead, QStringLiteral("%1: %2").arg(backup, toviSystemError(errno)));
    // Only validates the file and fills info; no progress is shown. The error text is prefixed
    // with the backup's path.
    const Result result = checkBackup(fd.Get(), info, nullptr, {});
    if (result != Ok)
        m_csError = backup + QStringLiteral(": ") + m_csError;
    return result;
}

CToviBackup::Result CToviBackup::CheckProfile(const CToviBackupInfo& info, const char* password)
{
    m_csError.clear();
    const CToviProfileCollection profiles(CToviPathBuilder::GetProfilesFile());
    const CToviProfile* profile = profiles[info.login];
    if (info.login.isEmpty() || !profile)
        return fail(UnknownProfile, tr("The profile \"%1\" is not in the profiles file.").arg(info.login));
    const CToviLogin* login = toviGetLoginObject();
    // The profile currently logged in cannot be restored over.
    if (login && login->SomeoneLogged() && login->GetLoginName() == info.login)
        return fail(LoggedIn, tr("The profile \"%1\" is logged in.").arg(info.login));
    // A null password skips the password checks, as OpenToRestore does before asking for one.
    if (!password)
        return Ok;
    if (!*password)
        return fail(EmptyPassword, tr("No password was given."));
    if (!profile->IsPasswordValid(password))
        return fail(WrongPassword, tr("The password of \"%1\" does not match.").arg(info.login));
    return Ok;
}

CToviBackup::Result CToviBackup::OpenToRestore(const QString& backup, CToviBackupInfo& info)
{
    const Result result = Open(backup, info);
    return result == Ok ? CheckProfile(info, nullptr) : result;
}

CToviBackup::Result CToviBackup::RestoreProfile(const QString& backup, const char* password,
                                                const Progress& progress)
{
    CToviBackupInfo info;
    if (const Result result = Open(backup, info); result != Ok)
        return result;
    // A null password becomes an empty one here, so it ends as EmptyPassword instead of skipping
    // the check.
    if (const Result result = CheckProfile(info, password ? password : ""); result != Ok)
        return result;
    const QString folder = CToviPathBuilder::GetProfilePath(info.login);
    if (folder.isEmpty())
        return fail(CannotWrite, tr("The profile folder of \"%1\" is unknown.").arg(info.login));
    const Result result = Restore(backup, folder, progress);
    // A backup without a database (one of another system) still leaves a usable profile.
    if (result == Ok && !QFileInfo::exists(CToviPathBuilder::GetProfileDbPath(info.login)))
        CToviProfileSchema::CreateProfileDb(info.login);
    return result;
}

CToviBackup::Result CToviBackup::Restore(const QString& backup, const QString& profileFolder,
                                         const Progress& progress)
{
    m_csError.clear();
    if (progress && !progress({CToviBackupProgress::Preparing, 0, 0, {}, 0, 0}))
        return fail(Cancelled, tr("Cancelled."));
    CToviFd fd(::open(native(backup).constData(), O_RDONLY | O_CLOEXEC));
    if (!fd.IsValid())
        return fail(CannotRead, QStringLiteral("%1: %2").arg(backup, toviSystemError(errno)));
    CToviBackupInfo info;
    std::vector<Format::Entry> entries;
    // The whole backup is checked, and its entries with their offsets are listed, before anything
    // on disk is made or changed.
    if (const Result result = checkBackup(fd.Get(), info, &entries, progress); result != Ok)
    {
        m_csError = backup + QStringLiteral(": ") + m_csError;
        return result;
    }

    const QFileInfo folderInfo(profileFolder);
    const QString parent = folderInfo.absolutePath();
    // A path ending in a slash has no file name, and its absolutePath would be the profile folder
    // itself instead of its parent.
    if (folderInfo.fileName().isEmpty())
        return fail(CannotWrite, tr("%1 is not a folder name.").arg(profileFolder));
    // Exclusive and without waiting. It keeps out the backups, which take it shared, and other
    // restores under the same parent folder.
    CToviFd lock(toviLockFolder(parent, LOCK_EX));
    if (!lock.IsValid())
        return errno == EWOULDBLOCK
                   ? fail(Busy, tr("Another backup or restore in %1 is under way.").arg(parent))
                   : fail(CannotWrite, QStringLiteral("%1: %2").arg(parent, toviSystemError(errno)));
    // Finishes or undoes a swap a killed restore left before this restore starts its own.
    CToviFolderSwap::Recover(lock.Get(), parent, profileSubfolders());

    struct statvfs fs;
    if (::fstatvfs(lock.Get(), &fs) == 0)
    {
        // Each file rounded up to whole blocks, and a margin.
        const std::uint64_t needed =
            info.bytes + std::uint64_t(info.count + 8) * 4096 + (std::uint64_t(1) << 20);
        const std::uint64_t available = std::uint64_t(fs.f_bavail) * std::uint64_t(fs.f_frsize);
        if (available < needed)
            return fail(NoSpace,
                        tr("%1 bytes are needed in %2; %3 are free.").arg(needed).arg(parent).arg(available));
    }

    // Declared after the lock: the new folder's name is gone before the lock is.
    CToviFolderSwap swap(profileFolder, profileSubfolders());
    swap.SetAtomicExchange(m_bExchange);
    QString why;
    // Prepare makes the new folder that extract and checkExtracted work in. The current profile
    // folder is only read until Swap.
    if (!swap.Prepare(why))
        return fail(CannotWrite, why);
    if (const Result result = extract(fd.Get(), entries, swap.GetNewFolder(), profileFolder, progress);
        result != Ok)
        return result;
    // Damaged files are found before the swap, so a broken backup leaves the profile as it was.
    if (const Result result = checkExtracted(swap.GetNewFolder()); result != Ok)
        return result;
    if (!swap.Finish(why))
        return fail(CannotWrite, why);
    if (progress && !progress({CToviBackupProgress::Finishing, info.count, info.count, {}, 0, 0}))
        return fail(Cancelled, tr("Cancelled."));
    // Whoever writes the profile finishes first; whoever waits meanwhile
    // writes into the restored folder afterwards.
    const CToviProfileLock profileLock = CToviProfileLock::ForFolder(profileFolder);
    if (profileLock.IsBusy())
        return fail(ProfileBusy, profileLock.GetErrorString());
    if (!swap.Swap(lock.Get(), why))
        return fail(CannotReplace, why);
    return Ok;
}

// A picture that the replaced profile holds with the backup's bytes, as a
// restore writes it (its owner's alone, one name), is linked into the new
// folder rather than written again: pictures never change once written (a
// new one takes the name by a rename), so the new folder holds the same
// files, and neither writing them nor deleting the old folder's copies has
// to touch the disk. The old file is only read; the link goes with the new
// folder when the restore fails.
CToviBackup::LinkResult CToviBackup::linkUnchanged(int fd, const Format::Entry& entry,
                                                   const QString& existing, const QString& path,
                                                   const std::function<bool(std::uint64_t)>& chunk)
{
    CToviFd old(::open(native(existing).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
    struct stat st;
    // Only a regular file, mode 0600, owned by this user, with one link and the entry's exact
    // length, can be shared. Anything else is written anew. O_NONBLOCK keeps the open from waiting
    // on a FIFO put in the file's place.
    if (!old.IsValid() || ::fstat(old.Get(), &st) != 0 || !S_ISREG(st.st_mode) ||
        (st.st_mode & 07777) != 0600 || st.st_uid != ::geteuid() || st.st_nlink != 1 ||
        std::uint64_t(st.st_size) != entry.length)
        return NotLinked;
    // Two 1 MiB halves of one buffer, kept in the object so later calls reuse it. The backup's
    // bytes go into ours and the old file's bytes into theirs.
    constexpr qsizetype kBlock = qsizetype(1) << 20;
    if (m_Compared.size() < 2 * kBlock)
        m_Compared.resize(2 * kBlock);
    char* const ours = m_Compared.data();
    char* const theirs = ours + kBlock;
    for (std::uint64_t done = 0; done < entry.length;)
    {
        const auto part = std::size_t(std::min<std::uint64_t>(std::uint64_t(kBlock), entry.length - done));
        if (!toviReadAll(fd, ours, part, entry.offset + done) ||
            !toviReadAll(old.Get(), theirs, part, done) || std::memcmp(ours, theirs, part) != 0)
            return NotLinked;
        done += part;
        // Progress is reported at each multiple of ChunkSize and at the end. A false return from
        // chunk gives LinkStopped, and no link is made.
        if ((done % CToviRangeCopier::ChunkSize == 0 || done == entry.length) && chunk && !chunk(done))
            return LinkStopped;
    }
    // The name may have been given to another file meanwhile: the link must
    // be to the file compared.
    const QByteArray target = native(path);
    struct stat linked;
    if (::link(native(existing).constData(), target.constData()) != 0)
        return NotLinked;
    if (::stat(target.constData(), &linked) != 0 || linked.st_ino != st.st_ino || linked.st_dev != st.st_dev)
    {
        ::unlink(target.constData());
        return NotLinked;
    }
    return Linked;
}

CToviBackup::Result CToviBackup::extract(int fd, const std::vector<Format::Entry>& entries,
                                         const QString& staging, const QString& current,
                                         const Progress& progress)
{
    const int count = int(entries.size());
    for (int index = 0; index < count; ++index)
    {
        const Format::Entry& entry = entries[std::size_t(index)];
        const QString shown = entry.StoredText();
        if (progress && !progress({CToviBackupProgress::Extracting, index, count, shown, 0, entry.length}))
            return fail(Cancelled, tr("Cancelled."));
        const QString relative =
            entry.folder.isEmpty() ? entry.name : entry.folder + QLatin1Char('/') + entry.name;
        const QString path = staging + QLatin1Char('/') + relative;
        const auto chunk = [&](std::uint64_t done) {
            return !progress ||
                   progress({CToviBackupProgress::Extracting, index, count, shown, done, entry.length});
        };
        // Empty pictures are always written, since there are no bytes to compare.
        if (entry.folder == QLatin1String("pictures") && entry.length > 0)
        {
            const LinkResult linked =
                linkUnchanged(fd, entry, current + QLatin1Char('/') + relative, path, chunk);
            if (linked == LinkStopped)
                return fail(Cancelled, tr("Cancelled."));
            if (linked == Linked)
                continue;
        }
        // O_EXCL and O_NOFOLLOW make an existing name or a symbolic link in the new folder fail
        // instead of being written through. Files are made 0600, the mode linkUnchanged later asks
        // of old files.
        CToviFd out(
            ::open(native(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600));
        if (!out.IsValid())
            return fail(CannotWrite, QStringLiteral("%1: %2").arg(path, toviSystemError(errno)));
        const CToviRangeCopier::Result copied =
            m_Copier.Copy(fd, entry.offset, out.Get(), 0, entry.length, chunk);
        if (copied == CToviRangeCopier::Stopped)
            return fail(Cancelled, tr("Cancelled."));
        if (copied != CToviRangeCopier::Done)
            return fail(CannotWrite, QStringLiteral("%1: %2").arg(path, m_Copier.GetErrorString()));
        // Close is checked because a write error can show up only then.
        if (!out.Close())
            return fail(CannotWrite, QStringLiteral("%1: %2").arg(path, toviSystemError(errno)));
    }
    return Ok;
}

CToviBackup::Result CToviBackup::checkExtracted(const QString& staging)
{
    const QDir top(staging);
    // A backup without profile.db passes this check; RestoreProfile creates the database after the
    // restore.
    const QString database = top.filePath(QStringLiteral("profile.db"));
    QString why;
    if (QFileInfo::exists(database) && !CToviProfileSchema::CheckFile(database, why))
        return fail(Damaged, tr("profile.db is damaged: %1").arg(why));
    // The XML files of the profile folder, and the item and month files of
    // the module and calendar folders (named without an extension; a
    // temporary file a crash left beside them is no file of the profile).
    QStringList files;
    for (const QString& name : top.entryList({QStringLiteral("*.xml")}, QDir::Files))
        files << name;
    for (const char* sub : {"modsw", "modsd", "modsc"})
        for (const QString& name : QDir(top.filePath(QLatin1String(sub))).entryList(QDir::Files))
            if (!name.contains(QLatin1Char('.')))
                files << QLatin1String(sub) + QLatin1Char('/') + name;
    // Each is read through once without building its document (a library
    // file holds megabytes); only one the scan refuses is loaded, for the
    // parser's message.
    for (const QString& file : std::as_const(files))
    {
        if (toviXmlScanFile(top.filePath(file), [](const toviXmlScanElementTag&) {}))
            continue;
        // A file the scan refuses but the document loads is accepted. Only a failed load marks the
        // restore Damaged, with the parser's message.
        CToviXmlDocument document;
        if (!document.Load(top.filePath(file)))
            return fail(Damaged, tr("%1 is damaged: %2").arg(file, document.GetParseError()));
    }
    return Ok;
}

#include "CToviBackup.h"

#include "CToviDatabase.h"
#include "CToviPathBuilder.h"
#include "CToviProfile.h"
#include "CToviProfileCollection.h"
#include "toviGetLoginObject.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>
#include <QtEndian>
#include <sqlite3.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <limits>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

static_assert(sizeof(CToviBackup::Marker) == 18, "the marker and its terminating zero");

namespace
{
// Bytes per copy call and per progress report.
constexpr std::uint64_t kChunk = std::uint64_t(8) << 20;
// The buffer of the copy that goes through user space.
constexpr qsizetype kBufferSize = qsizetype(1) << 20;
constexpr int kBusyTimeoutMs = 5000;

const char* const kFolders[] = {"modsw", "modsd", "modsc", "pictures"};

QString systemError(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

QByteArray native(const QString& path)
{
    return QFile::encodeName(path);
}

// A descriptor closed when it goes out of scope.
class Fd
{
public:
    explicit Fd(int fd = -1) : m_hFd(fd) {}
    ~Fd() { Reset(); }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;

    int Get() const { return m_hFd; }
    bool IsValid() const { return m_hFd >= 0; }
    void Reset(int fd = -1)
    {
        if (m_hFd >= 0)
            ::close(m_hFd);
        m_hFd = fd;
    }
    int Release()
    {
        const int fd = m_hFd;
        m_hFd = -1;
        return fd;
    }
    // Closes and reports the close's own failure (a delayed write error).
    bool Close()
    {
        const int fd = m_hFd;
        m_hFd = -1;
        return fd < 0 || ::close(fd) == 0;
    }

private:
    int m_hFd;
};

bool writeAll(int fd, const char* data, std::size_t size, std::uint64_t offset)
{
    while (size > 0)
    {
        const ssize_t written = ::pwrite(fd, data, size, off_t(offset));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
        {
            if (written == 0)
                errno = EIO;
            return false;
        }
        data += written;
        size -= std::size_t(written);
        offset += std::uint64_t(written);
    }
    return true;
}

// False at the end of the file (errno 0) as on an error.
bool readAll(int fd, char* data, std::size_t size, std::uint64_t offset)
{
    while (size > 0)
    {
        const ssize_t got = ::pread(fd, data, size, off_t(offset));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
        {
            if (got == 0)
                errno = 0;
            return false;
        }
        data += got;
        size -= std::size_t(got);
        offset += std::uint64_t(got);
    }
    return true;
}

bool syncFolder(const QString& folder)
{
    Fd fd(::open(native(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    return fd.IsValid() && ::fsync(fd.Get()) == 0;
}

// A temporary file of ours, "<folder>/<prefix>XXXXXX", held under an
// exclusive flock for as long as it lives, so a cleaner can tell a file whose
// writer died (the lock is free) from one being written. Removed when the
// object goes unless committed.
class TempFile
{
public:
    ~TempFile()
    {
        if (!m_csPath.isEmpty() && !m_bCommitted)
            ::unlink(m_csPath.constData());
        m_Fd.Reset();
    }

    bool Create(const QString& folder, const char* prefix)
    {
        for (int attempt = 0; attempt < 8; ++attempt)
        {
            QByteArray path = native(folder) + '/' + prefix + "XXXXXX";
            Fd fd(::mkostemp(path.data(), O_CLOEXEC));
            if (!fd.IsValid())
                return false;
            // A cleaner may have taken the new name for a dead writer's file
            // between its creation and our lock: make sure it is still ours.
            struct stat own, named;
            if (::flock(fd.Get(), LOCK_EX | LOCK_NB) == 0 && ::fstat(fd.Get(), &own) == 0 &&
                ::stat(path.constData(), &named) == 0 && own.st_ino == named.st_ino &&
                own.st_dev == named.st_dev)
            {
                m_csPath = path;
                m_Fd.Reset(fd.Release());
                return true;
            }
        }
        errno = EEXIST;
        return false;
    }

    int Get() const { return m_Fd.Get(); }
    const QByteArray& Path() const { return m_csPath; }
    void Commit() { m_bCommitted = true; }
    // Removes the name now; the open file stays readable through Get().
    void Unlink()
    {
        if (!m_csPath.isEmpty())
            ::unlink(m_csPath.constData());
        m_csPath.clear();
    }

private:
    QByteArray m_csPath;
    Fd m_Fd;
    bool m_bCommitted = false;
};

// The data folder's lock: restores take it exclusively, backups shared.
// Returns the locked folder descriptor, or an invalid one with errno set
// (EWOULDBLOCK: someone else holds it).
int lockFolder(const QString& folder, int operation)
{
    const int fd = ::open(native(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return -1;
    if (::flock(fd, operation | LOCK_NB) != 0)
    {
        const int error = errno;
        ::close(fd);
        errno = error;
        return -1;
    }
    return fd;
}

bool isDirectoryAt(int parentFd, const QByteArray& name)
{
    struct stat st;
    return ::fstatat(parentFd, name.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(st.st_mode);
}

// A profile folder that holds nothing but its four empty subfolders, as the
// path builder makes it when asked for a missing profile.
bool isEmptySkeleton(const QString& folder)
{
    const QDir dir(folder);
    const QStringList entries =
        dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& entry : entries)
    {
        if (std::find(std::begin(kFolders), std::end(kFolders), entry.toLatin1()) == std::end(kFolders))
            return false;
        const QDir sub(dir.filePath(entry));
        if (!QFileInfo(dir.filePath(entry)).isDir() ||
            !sub.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot).isEmpty())
            return false;
    }
    return true;
}

QStringList listNames(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

// windows-1252: Latin-1 but for 0x80 to 0x9F (unassigned bytes kept as the
// C1 controls, as Windows itself maps them).
QString fromWindows1252(const QByteArray& bytes)
{
    static const char16_t high[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                      0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                      0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                      0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
    QString text;
    text.reserve(bytes.size());
    for (const char c : bytes)
    {
        const auto byte = static_cast<unsigned char>(c);
        text += byte >= 0x80 && byte < 0xA0 ? QChar(high[byte - 0x80]) : QChar(byte);
    }
    return text;
}

QString storedText(const QString& folder, const QString& name)
{
    return folder.isEmpty() ? name : QLatin1Char('\\') + folder + QLatin1Char('\\') + name;
}
} // namespace

struct CToviBackup::Entry
{
    std::uint64_t offset = 0; // of the content
    std::uint32_t length = 0;
    QString folder;
    QString name;
};

struct CToviBackup::Source
{
    QByteArray path;   // on disk
    QByteArray stored; // in the backup
    bool database = false;
};

CToviBackup::CToviBackup() = default;
CToviBackup::~CToviBackup() = default;

CToviBackup::Result CToviBackup::_Fail(Result result, const QString& why)
{
    m_csError = why;
    return result;
}

const char* CToviBackup::GetMessage(Result result)
{
    switch (result)
    {
    case CannotCreate:
        return "Backup file creation aborted due to error.";
    case CannotRead:
        return "The backup file could not be read.";
    case Invalid:
        return "The backup file is invalid.";
    case UnknownProfile:
        return "Could not find the existing profile.";
    case LoggedIn:
        return "Please logout prior to restore this backup.";
    case EmptyPassword:
        return "The password field is empty. Please enter a password.";
    case WrongPassword:
        return "The password you typed is incorrect.";
    case CannotReplace:
        return "The profile data could not be deleted.";
    case CannotWrite:
        return "The profile files could not be restored. The profile was left unchanged.";
    case NoSpace:
        return "There is not enough free disk space to restore this backup. The profile was left unchanged.";
    case Busy:
        return "Another backup or restore is in progress. Please try again later.";
    case Ok:
    case NoProfile:
    case Cancelled:
        break;
    }
    return "";
}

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

QByteArray CToviBackup::EncodePath(const QString& folder, const QString& name)
{
    const QByteArray stored =
        folder.isEmpty() ? QFile::encodeName(name) : '\\' + folder.toUtf8() + '\\' + QFile::encodeName(name);
    return std::size_t(stored.size()) <= MaxPathBytes ? stored : QByteArray();
}

bool CToviBackup::DecodePath(const char* field, QString& folder, QString& name, QString& why)
{
    folder.clear();
    name.clear();
    const auto* end = static_cast<const char*>(std::memchr(field, 0, PathFieldSize));
    if (!end)
    {
        why = QStringLiteral("its path fills all 264 bytes without a terminating zero");
        return false;
    }
    const QByteArray bytes(field, end - field);
    if (bytes.isEmpty())
    {
        why = QStringLiteral("its path is empty");
        return false;
    }
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    // A backup whose names were written in the Windows code page.
    if (utf8.hasError())
        text = fromWindows1252(bytes);

    const bool drive = text.size() >= 2 && text[1] == QLatin1Char(':') && text[0].isLetter();
    if (text.startsWith(QLatin1Char('/')) || text.startsWith(QLatin1String("\\\\")) || drive)
    {
        why = QStringLiteral("its path \"%1\" is absolute").arg(text);
        return false;
    }
    if (text.contains(QLatin1Char('/')))
    {
        why = QStringLiteral("its path \"%1\" holds a \"/\"").arg(text);
        return false;
    }
    const QString relative = text.startsWith(QLatin1Char('\\')) ? text.mid(1) : text;
    const QStringList parts = relative.split(QLatin1Char('\\'));
    if (parts.size() > 2)
    {
        why = QStringLiteral("its path \"%1\" has more than one folder").arg(text);
        return false;
    }
    for (const QString& part : parts)
    {
        if (part.isEmpty())
        {
            why = QStringLiteral("its path \"%1\" has an empty name").arg(text);
            return false;
        }
        if (part == QLatin1String(".") || part == QLatin1String(".."))
        {
            why = QStringLiteral("its path \"%1\" leaves its folder").arg(text);
            return false;
        }
    }
    if (parts.size() == 2)
    {
        if (std::find_if(std::begin(kFolders), std::end(kFolders),
                         [&](const char* known)
                         { return parts[0] == QLatin1String(known); }) == std::end(kFolders))
        {
            why = QStringLiteral("its path \"%1\" names a folder that is not one of the profile's").arg(text);
            return false;
        }
        folder = parts[0];
    }
    name = parts.last();
    if (QFile::encodeName(name).size() > NAME_MAX)
    {
        why = QStringLiteral("its name \"%1\" is too long for a file name").arg(name);
        folder.clear();
        name.clear();
        return false;
    }
    if (folder.isEmpty() &&
        (name == QLatin1String(CompleteMarker) || name.endsWith(QLatin1String("-wal")) ||
         name.endsWith(QLatin1String("-shm")) || name.endsWith(QLatin1String("-journal"))))
    {
        why = QStringLiteral("\"%1\" is a file that a backup never holds").arg(name);
        folder.clear();
        name.clear();
        return false;
    }
    return true;
}

// Backup ---------------------------------------------------------------------

CToviBackup::Result CToviBackup::Backup(const QString& login, const QString& target, const Progress& progress)
{
    m_csError.clear();
    const CToviProfileCollection profiles(CToviPathBuilder::GetProfilesFile());
    const CToviProfile* profile = profiles[login];
    if (login.isEmpty() || !profile)
        return _Fail(NoProfile, QStringLiteral("The profile \"%1\" is not in the profiles file.").arg(login));
    const QString folder = CToviPathBuilder::GetProfilePath(login);
    if (folder.isEmpty())
        return _Fail(CannotCreate, QStringLiteral("The profile folder of \"%1\" is unknown.").arg(login));
    return Write(*profile->GetData(), folder, target, progress);
}

CToviBackup::Result CToviBackup::_Collect(const QString& profileFolder, std::vector<Source>& sources)
{
    sources.clear();
    const QByteArray top = native(profileFolder);
    for (int level = -1; level < int(std::size(kFolders)); ++level)
    {
        const QByteArray sub = level < 0 ? QByteArray() : QByteArray(kFolders[level]);
        const QByteArray folder = sub.isEmpty() ? top : top + '/' + sub;
        DIR* dir = ::opendir(folder.constData());
        if (!dir)
        {
            if (level >= 0 && errno == ENOENT)
                continue;
            return _Fail(CannotCreate,
                         QStringLiteral("%1: %2").arg(QFile::decodeName(folder), systemError(errno)));
        }
        while (const dirent* entry = ::readdir(dir))
        {
            const QByteArray raw(entry->d_name);
            if (raw == "." || raw == "..")
                continue;
            struct stat st;
            if (::fstatat(::dirfd(dir), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode))
                continue;
            const QString name = QFile::decodeName(raw);
            // At the top only the XML files and the database (".db"; backups
            // from Windows name it ".mdb"); in the subfolders every file.
            if (sub.isEmpty() && !name.endsWith(QLatin1String(".xml")) &&
                !name.endsWith(QLatin1String(".db")))
                continue;
            const QByteArray stored = sub.isEmpty() ? raw : '\\' + sub + '\\' + raw;
            if (std::size_t(stored.size()) > MaxPathBytes)
            {
                ::closedir(dir);
                return _Fail(CannotCreate, QStringLiteral("The name of %1 is too long for a backup.")
                                               .arg(QFile::decodeName(stored)));
            }
            sources.push_back(
                {folder + '/' + raw, stored, sub.isEmpty() && name.endsWith(QLatin1String(".db"))});
        }
        ::closedir(dir);
    }
    if (sources.empty())
        return _Fail(CannotCreate,
                     QStringLiteral("The profile folder %1 holds no files.").arg(profileFolder));
    if (sources.size() > std::size_t(MaxEntries))
        return _Fail(CannotCreate, QStringLiteral("The profile holds more than %1 files.").arg(MaxEntries));
    return Ok;
}

namespace
{
// A consistent copy of the SQLite database `source` in `snapshot` (an empty
// file), made by SQLite's online backup: one read transaction over the
// source, so pages still in its write-ahead log are included and writers in
// other connections are not disturbed. 1 when the source is no SQLite
// database (the caller copies its bytes as they are), 0 on success, -1 on
// failure with `why`.
int snapshotDatabase(const QByteArray& source, const QByteArray& snapshot, QString& why)
{
    sqlite3* src = nullptr;
    sqlite3* dst = nullptr;
    const auto closeBoth = [&]
    {
        sqlite3_close_v2(src);
        sqlite3_close_v2(dst);
    };
    int rc = sqlite3_open_v2(source.constData(), &src, SQLITE_OPEN_READWRITE, nullptr);
    if (rc != SQLITE_OK)
    {
        sqlite3_close_v2(src);
        src = nullptr;
        rc = sqlite3_open_v2(source.constData(), &src, SQLITE_OPEN_READONLY, nullptr);
    }
    if (rc != SQLITE_OK)
    {
        why = QStringLiteral("%1: %2").arg(QFile::decodeName(source), QString::fromUtf8(sqlite3_errmsg(src)));
        closeBoth();
        return -1;
    }
    sqlite3_busy_timeout(src, kBusyTimeoutMs);
    rc = sqlite3_open_v2(snapshot.constData(), &dst, SQLITE_OPEN_READWRITE, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(dst, "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF;", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
    {
        why =
            QStringLiteral("%1: %2").arg(QFile::decodeName(snapshot), QString::fromUtf8(sqlite3_errmsg(dst)));
        closeBoth();
        return -1;
    }
    sqlite3_backup* backup = sqlite3_backup_init(dst, "main", src, "main");
    if (!backup)
    {
        why = QStringLiteral("%1: %2").arg(QFile::decodeName(source), QString::fromUtf8(sqlite3_errmsg(dst)));
        closeBoth();
        return -1;
    }
    int waited = 0;
    do
    {
        rc = sqlite3_backup_step(backup, -1);
        if ((rc == SQLITE_BUSY || rc == SQLITE_LOCKED) && waited < kBusyTimeoutMs)
        {
            sqlite3_sleep(20);
            waited += 20;
        }
        else
            break;
    } while (true);
    sqlite3_backup_finish(backup);
    const int primary = rc & 0xFF;
    if (primary == SQLITE_NOTADB)
    {
        closeBoth();
        return 1;
    }
    if (rc != SQLITE_DONE)
    {
        why = QStringLiteral("%1: %2").arg(QFile::decodeName(source), QString::fromUtf8(sqlite3_errstr(rc)));
        closeBoth();
        return -1;
    }
    rc = sqlite3_close_v2(dst);
    dst = nullptr;
    if (rc != SQLITE_OK)
    {
        why =
            QStringLiteral("%1: %2").arg(QFile::decodeName(snapshot), QString::fromUtf8(sqlite3_errstr(rc)));
        closeBoth();
        return -1;
    }
    closeBoth();
    return 0;
}
} // namespace

CToviBackup::Result CToviBackup::Write(const EntityDataTag& record, const QString& profileFolder,
                                       const QString& target, const Progress& progress)
{
    m_csError.clear();
    if (progress && !progress({CToviBackupProgress::Preparing, 0, 0, {}, 0, 0}))
        return _Fail(Cancelled, QStringLiteral("Cancelled."));
    const QFileInfo targetInfo(target);
    if (target.isEmpty() || targetInfo.isDir())
        return _Fail(CannotCreate, QStringLiteral("%1 is not a file name.").arg(target));
    const QString targetFolder = targetInfo.absolutePath();

    // Shared with other backups; a restore (exclusive) is never under way
    // meanwhile. Whoever gets it alone first finishes what a killed restore left.
    const QString dataFolder = QFileInfo(profileFolder).absolutePath();
    Fd lock(lockFolder(dataFolder, LOCK_EX));
    if (lock.IsValid())
    {
        _Recover(lock.Get(), dataFolder);
        ::flock(lock.Get(), LOCK_SH);
    }
    else if (errno == EWOULDBLOCK)
    {
        lock.Reset(lockFolder(dataFolder, LOCK_SH));
        if (!lock.IsValid())
            return _Fail(Busy, QStringLiteral("A restore of a profile of %1 is under way.").arg(dataFolder));
    }

    std::vector<Source> sources;
    if (const Result result = _Collect(profileFolder, sources); result != Ok)
        return result;

    _CleanTemporaries(targetFolder);
    TempFile out;
    if (!out.Create(targetFolder, ".tovi-backup-"))
        return _Fail(CannotCreate, QStringLiteral("%1: %2").arg(target, systemError(errno)));

    char header[HeaderSize] = {};
    std::memcpy(header, Marker, sizeof Marker);
    {
        CToviProfile copy(record);
        copy.SetTimeCreated(QDateTime::currentDateTime());
        std::memcpy(header + RecordOffset, copy.GetData(), sizeof(EntityDataTag));
    }
    const bool headerWritten = writeAll(out.Get(), header, HeaderSize, 0);
    explicit_bzero(header, sizeof header);
    if (!headerWritten)
        return _Fail(CannotCreate, QStringLiteral("%1: %2").arg(target, systemError(errno)));

    std::uint64_t position = HeaderSize;
    const int count = int(sources.size());
    for (int index = 0; index < count; ++index)
    {
        const Source& source = sources[std::size_t(index)];
        const QString shown = QFile::decodeName(source.stored);
        if (progress && !progress({CToviBackupProgress::Processing, index, count, shown, 0, 0}))
            return _Fail(Cancelled, QStringLiteral("Cancelled."));

        Fd in;
        TempFile snapshot;
        if (source.database)
        {
            if (!snapshot.Create(targetFolder, ".tovi-db-"))
                return _Fail(CannotCreate, QStringLiteral("%1: %2").arg(targetFolder, systemError(errno)));
            QString why;
            const int made = snapshotDatabase(source.path, snapshot.Path(), why);
            if (made < 0)
                return _Fail(CannotCreate, why);
            if (made == 0)
            {
                in.Reset(::open(snapshot.Path().constData(), O_RDONLY | O_CLOEXEC));
                snapshot.Unlink();
            }
        }
        if (!in.IsValid())
            in.Reset(::open(source.path.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW));
        struct stat st;
        if (!in.IsValid() || ::fstat(in.Get(), &st) != 0)
            return _Fail(CannotCreate,
                         QStringLiteral("%1: %2").arg(QFile::decodeName(source.path), systemError(errno)));
        if (!S_ISREG(st.st_mode) || std::uint64_t(st.st_size) > std::numeric_limits<std::uint32_t>::max())
            return _Fail(
                CannotCreate,
                QStringLiteral("%1 is not a file of at most 4 GiB.").arg(QFile::decodeName(source.path)));
        const auto length = std::uint32_t(st.st_size);

        char entry[EntryHeaderSize] = {};
        std::memcpy(entry, source.stored.constData(), std::size_t(source.stored.size()));
        qToLittleEndian<quint32>(length, entry + PathFieldSize);
        if (!writeAll(out.Get(), entry, EntryHeaderSize, position))
            return _Fail(CannotCreate, QStringLiteral("%1: %2").arg(target, systemError(errno)));
        m_bCancelled = false;
        const bool copied = _Copy(in.Get(), 0, out.Get(), position + EntryHeaderSize, length,
                                  [&](std::uint64_t done) {
                                      return !progress || progress({CToviBackupProgress::Processing, index,
                                                                    count, shown, done, length});
                                  });
        if (!copied)
            return m_bCancelled
                       ? _Fail(Cancelled, QStringLiteral("Cancelled."))
                       : _Fail(CannotCreate, QStringLiteral("%1 into %2: %3")
                                                 .arg(QFile::decodeName(source.path), target, m_csError));
        position += EntryHeaderSize + length;
    }

    if (progress && !progress({CToviBackupProgress::Finishing, count, count, {}, 0, 0}))
        return _Fail(Cancelled, QStringLiteral("Cancelled."));
    if (::fsync(out.Get()) != 0 || ::rename(out.Path().constData(), native(target).constData()) != 0)
        return _Fail(CannotCreate, QStringLiteral("%1: %2").arg(target, systemError(errno)));
    out.Commit();
    syncFolder(targetFolder);
    return Ok;
}

bool CToviBackup::_Copy(int in, std::uint64_t inOffset, int out, std::uint64_t outOffset,
                        std::uint64_t length, const std::function<bool(std::uint64_t)>& chunk)
{
    std::uint64_t done = 0;
    bool kernel = m_bKernelCopy;
    while (done < length)
    {
        const std::uint64_t step = std::min(kChunk, length - done);
        std::uint64_t moved = 0;
        if (kernel)
        {
            auto from = loff_t(inOffset + done);
            auto to = loff_t(outOffset + done);
            while (moved < step)
            {
                const ssize_t n = ::copy_file_range(in, &from, out, &to, std::size_t(step - moved), 0);
                if (n < 0 && errno == EINTR)
                    continue;
                if (n < 0 && moved == 0 && done == 0 &&
                    (errno == EXDEV || errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP ||
                     errno == EPERM || errno == EBADF))
                {
                    kernel = false; // not between these files: through user space
                    break;
                }
                if (n <= 0)
                {
                    m_csError = n == 0 ? QStringLiteral("the file ended early") : systemError(errno);
                    return false;
                }
                moved += std::uint64_t(n);
            }
        }
        if (!kernel)
        {
            if (m_Buffer.size() < kBufferSize)
                m_Buffer.resize(kBufferSize);
            while (moved < step)
            {
                const std::size_t part =
                    std::size_t(std::min<std::uint64_t>(std::uint64_t(kBufferSize), step - moved));
                if (!readAll(in, m_Buffer.data(), part, inOffset + done + moved))
                {
                    m_csError = errno == 0 ? QStringLiteral("the file ended early") : systemError(errno);
                    return false;
                }
                if (!writeAll(out, m_Buffer.constData(), part, outOffset + done + moved))
                {
                    m_csError = systemError(errno);
                    return false;
                }
                moved += part;
            }
        }
        // Start writing the chunk out now, so the synchronisation at the end
        // finds little left to wait for.
        ::sync_file_range(out, off_t(outOffset + done), off_t(moved), SYNC_FILE_RANGE_WRITE);
        done += moved;
        if (chunk && !chunk(done))
        {
            m_bCancelled = true;
            m_csError = QStringLiteral("Cancelled.");
            return false;
        }
    }
    return true;
}

void CToviBackup::_CleanTemporaries(const QString& folder)
{
    static const QRegularExpression pattern(QStringLiteral("^\\.tovi-(backup|db)-[A-Za-z0-9]{6}$"));
    for (const QString& name : listNames(folder))
    {
        if (!pattern.match(name).hasMatch())
            continue;
        const QByteArray path = native(QDir(folder).filePath(name));
        Fd fd(::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW));
        // Free lock: its writer is gone.
        if (fd.IsValid() && ::flock(fd.Get(), LOCK_EX | LOCK_NB) == 0)
            ::unlink(path.constData());
    }
}

// Restore --------------------------------------------------------------------

CToviBackup::Result CToviBackup::_Check(int fd, CToviBackupInfo& info, std::vector<Entry>* entries,
                                        const Progress& progress)
{
    info = CToviBackupInfo();
    struct stat st;
    if (::fstat(fd, &st) != 0)
        return _Fail(CannotRead, systemError(errno));
    if (!S_ISREG(st.st_mode))
        return _Fail(CannotRead, QStringLiteral("It is not a file."));
    const auto size = std::uint64_t(st.st_size);
    if (size <= HeaderSize)
        return _Fail(Invalid,
                     QStringLiteral("It has %1 bytes; a backup has more than %2.").arg(size).arg(HeaderSize));
    char header[HeaderSize];
    if (!readAll(fd, header, HeaderSize, 0))
        return _Fail(CannotRead, errno ? systemError(errno) : QStringLiteral("It ended early."));
    if (std::memcmp(header, Marker, sizeof Marker) != 0)
        return _Fail(Invalid,
                     QStringLiteral("It does not start with the marker \"%1\".").arg(QLatin1String(Marker)));
    std::memcpy(&info.record, header + RecordOffset, sizeof(EntityDataTag));
    explicit_bzero(header, sizeof header);
    if (!std::memchr(info.record.m_szLoginName, 0, EntityDataTag::NameSize) || !info.record.m_szLoginName[0])
        return _Fail(Invalid, QStringLiteral("Its login name is empty or not terminated."));
    {
        const CToviProfile profile(info.record);
        info.login = profile.GetLoginName();
        info.created = profile.GetTimeCreated();
    }

    QSet<QString> seen;
    std::uint64_t offset = HeaderSize;
    int count = 0;
    while (offset < size)
    {
        if (size - offset < EntryHeaderSize)
            return _Fail(Invalid,
                         QStringLiteral("Entry %1 at byte %2 is cut short.").arg(count + 1).arg(offset));
        char head[EntryHeaderSize];
        if (!readAll(fd, head, EntryHeaderSize, offset))
            return _Fail(CannotRead, errno ? systemError(errno) : QStringLiteral("It ended early."));
        Entry entry;
        QString why;
        if (!DecodePath(head, entry.folder, entry.name, why))
            return _Fail(Invalid,
                         QStringLiteral("Entry %1 at byte %2: %3.").arg(count + 1).arg(offset).arg(why));
        entry.length = qFromLittleEndian<quint32>(head + PathFieldSize);
        entry.offset = offset + EntryHeaderSize;
        const QString shown = storedText(entry.folder, entry.name);
        if (entry.length > size - entry.offset)
            return _Fail(Invalid, QStringLiteral("Entry %1 (%2) claims %3 bytes; only %4 follow it.")
                                      .arg(count + 1)
                                      .arg(shown)
                                      .arg(entry.length)
                                      .arg(size - entry.offset));
        const QString key = entry.folder + QLatin1Char('/') + entry.name;
        if (seen.contains(key))
            return _Fail(Invalid, QStringLiteral("Entry %1 (%2) appears twice.").arg(count + 1).arg(shown));
        if (count >= MaxEntries)
            return _Fail(Invalid, QStringLiteral("It holds more than %1 entries.").arg(MaxEntries));
        seen.insert(key);
        if (progress && !progress({CToviBackupProgress::Reading, count, 0, shown, 0, entry.length}))
            return _Fail(Cancelled, QStringLiteral("Cancelled."));
        info.bytes += entry.length;
        offset = entry.offset + entry.length;
        ++count;
        if (entries)
            entries->push_back(std::move(entry));
    }
    info.count = count;
    info.fileSize = size;
    return Ok;
}

CToviBackup::Result CToviBackup::Open(const QString& backup, CToviBackupInfo& info)
{
    m_csError.clear();
    Fd fd(::open(native(backup).constData(), O_RDONLY | O_CLOEXEC));
    if (!fd.IsValid())
        return _Fail(CannotRead, QStringLiteral("%1: %2").arg(backup, systemError(errno)));
    const Result result = _Check(fd.Get(), info, nullptr, {});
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
        return _Fail(UnknownProfile,
                     QStringLiteral("The profile \"%1\" is not in the profiles file.").arg(info.login));
    const CToviLogin* login = toviGetLoginObject();
    if (login && login->SomeoneLogged() && login->GetLoginName() == info.login)
        return _Fail(LoggedIn, QStringLiteral("The profile \"%1\" is logged in.").arg(info.login));
    if (!password)
        return Ok;
    if (!*password)
        return _Fail(EmptyPassword, QStringLiteral("No password was given."));
    if (!profile->IsPasswordValid(password))
        return _Fail(WrongPassword, QStringLiteral("The password of \"%1\" does not match.").arg(info.login));
    return Ok;
}

CToviBackup::Result CToviBackup::RestoreProfile(const QString& backup, const char* password,
                                                const Progress& progress)
{
    CToviBackupInfo info;
    if (const Result result = Open(backup, info); result != Ok)
        return result;
    if (const Result result = CheckProfile(info, password ? password : ""); result != Ok)
        return result;
    const QString folder = CToviPathBuilder::GetProfilePath(info.login);
    if (folder.isEmpty())
        return _Fail(CannotWrite, QStringLiteral("The profile folder of \"%1\" is unknown.").arg(info.login));
    const Result result = Restore(backup, folder, progress);
    // A backup without a database (one of another system) still leaves a usable profile.
    if (result == Ok && !QFileInfo::exists(CToviPathBuilder::GetProfileDbPath(info.login)))
        CToviDatabase::CreateProfileDb(info.login);
    return result;
}

CToviBackup::Result CToviBackup::Restore(const QString& backup, const QString& profileFolder,
                                         const Progress& progress)
{
    m_csError.clear();
    if (progress && !progress({CToviBackupProgress::Preparing, 0, 0, {}, 0, 0}))
        return _Fail(Cancelled, QStringLiteral("Cancelled."));
    Fd fd(::open(native(backup).constData(), O_RDONLY | O_CLOEXEC));
    if (!fd.IsValid())
        return _Fail(CannotRead, QStringLiteral("%1: %2").arg(backup, systemError(errno)));
    CToviBackupInfo info;
    std::vector<Entry> entries;
    if (const Result result = _Check(fd.Get(), info, &entries, progress); result != Ok)
    {
        m_csError = backup + QStringLiteral(": ") + m_csError;
        return result;
    }

    const QFileInfo folderInfo(profileFolder);
    const QString parent = folderInfo.absolutePath();
    const QString base = folderInfo.fileName();
    if (base.isEmpty())
        return _Fail(CannotWrite, QStringLiteral("%1 is not a folder name.").arg(profileFolder));
    Fd lock(lockFolder(parent, LOCK_EX));
    if (!lock.IsValid())
        return errno == EWOULDBLOCK
                   ? _Fail(Busy, QStringLiteral("Another backup or restore in %1 is under way.").arg(parent))
                   : _Fail(CannotWrite, QStringLiteral("%1: %2").arg(parent, systemError(errno)));
    _Recover(lock.Get(), parent);

    struct statvfs fs;
    if (::fstatvfs(lock.Get(), &fs) == 0)
    {
        // Each file rounded up to whole blocks, and a margin.
        const std::uint64_t needed =
            info.bytes + std::uint64_t(info.count + 8) * 4096 + (std::uint64_t(1) << 20);
        const std::uint64_t available = std::uint64_t(fs.f_bavail) * std::uint64_t(fs.f_frsize);
        if (available < needed)
            return _Fail(NoSpace, QStringLiteral("%1 bytes are needed in %2; %3 are free.")
                                      .arg(needed)
                                      .arg(parent)
                                      .arg(available));
    }

    QByteArray stagingPath = native(parent) + '/' + native(base) + ".restore-XXXXXX";
    if (!::mkdtemp(stagingPath.data()))
        return _Fail(CannotWrite, QStringLiteral("%1: %2").arg(parent, systemError(errno)));
    const QString staging = QFile::decodeName(stagingPath);
    // Whatever happens, the staging name is gone at the end: it holds either
    // an unfinished extraction or, after the exchange, the old folder.
    struct StagingGuard
    {
        QString path;
        ~StagingGuard() { QDir(path).removeRecursively(); }
    } guard{staging};

    struct stat old;
    if (::stat(native(profileFolder).constData(), &old) == 0 && S_ISDIR(old.st_mode))
        ::chmod(stagingPath.constData(), old.st_mode & 07777);
    for (const char* sub : kFolders)
    {
        if (::mkdir((stagingPath + '/' + sub).constData(), 0777) != 0)
            return _Fail(CannotWrite,
                         QStringLiteral("%1/%2: %3").arg(staging, QLatin1String(sub), systemError(errno)));
    }
    if (const Result result = _Extract(fd.Get(), entries, staging, progress); result != Ok)
        return result;
    {
        Fd marker(::open((stagingPath + '/' + CompleteMarker).constData(),
                         O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
        if (!marker.IsValid())
            return _Fail(CannotWrite, QStringLiteral("%1: %2").arg(staging, systemError(errno)));
    }
    // Every byte on disk before the new folder takes the profile's name.
    {
        Fd folder(::open(stagingPath.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (!folder.IsValid() || ::syncfs(folder.Get()) != 0)
            return _Fail(CannotWrite, QStringLiteral("%1: %2").arg(staging, systemError(errno)));
    }
    if (progress && !progress({CToviBackupProgress::Finishing, info.count, info.count, {}, 0, 0}))
        return _Fail(Cancelled, QStringLiteral("Cancelled."));
    return _Swap(lock.Get(), parent, base, staging);
}

CToviBackup::Result CToviBackup::_Extract(int fd, const std::vector<Entry>& entries, const QString& staging,
                                          const Progress& progress)
{
    const int count = int(entries.size());
    for (int index = 0; index < count; ++index)
    {
        const Entry& entry = entries[std::size_t(index)];
        const QString shown = storedText(entry.folder, entry.name);
        if (progress && !progress({CToviBackupProgress::Extracting, index, count, shown, 0, entry.length}))
            return _Fail(Cancelled, QStringLiteral("Cancelled."));
        const QString path = entry.folder.isEmpty()
                                 ? staging + QLatin1Char('/') + entry.name
                                 : staging + QLatin1Char('/') + entry.folder + QLatin1Char('/') + entry.name;
        Fd out(::open(native(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666));
        if (!out.IsValid())
            return _Fail(CannotWrite, QStringLiteral("%1: %2").arg(path, systemError(errno)));
        m_bCancelled = false;
        const bool copied = _Copy(fd, entry.offset, out.Get(), 0, entry.length,
                                  [&](std::uint64_t done)
                                  {
                                      return !progress || progress({CToviBackupProgress::Extracting, index,
                                                                    count, shown, done, entry.length});
                                  });
        if (!copied)
            return m_bCancelled ? _Fail(Cancelled, QStringLiteral("Cancelled."))
                                : _Fail(CannotWrite, QStringLiteral("%1: %2").arg(path, m_csError));
        if (!out.Close())
            return _Fail(CannotWrite, QStringLiteral("%1: %2").arg(path, systemError(errno)));
    }
    return Ok;
}

CToviBackup::Result CToviBackup::_Swap(int parentFd, const QString& parent, const QString& base,
                                       const QString& staging)
{
    const QByteArray baseName = native(base);
    const QByteArray stagingName = native(QFileInfo(staging).fileName());
    QString oldFolder; // the old profile, when it was moved aside rather than exchanged

    struct stat st;
    if (::fstatat(parentFd, baseName.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0)
    {
        if (errno != ENOENT ||
            ::renameat(parentFd, stagingName.constData(), parentFd, baseName.constData()) != 0)
            return _Fail(CannotReplace, QStringLiteral("%1/%2: %3").arg(parent, base, systemError(errno)));
    }
    else if (!S_ISDIR(st.st_mode))
        return _Fail(CannotReplace, QStringLiteral("%1/%2 is not a folder.").arg(parent, base));
    else if (m_bExchange && ::renameat2(parentFd, stagingName.constData(), parentFd, baseName.constData(),
                                        RENAME_EXCHANGE) == 0)
    {
        // The old profile now lies under the staging name, which the caller removes.
    }
    else if (m_bExchange && errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP)
        return _Fail(CannotReplace, QStringLiteral("%1/%2: %3").arg(parent, base, systemError(errno)));
    else
    {
        // No atomic exchange here: move the old folder aside (onto an empty
        // folder reserved under a unique name) and the new one in; on failure
        // put the old one back.
        QByteArray reserved = native(parent) + '/' + baseName + ".old-XXXXXX";
        if (!::mkdtemp(reserved.data()))
            return _Fail(CannotReplace, QStringLiteral("%1: %2").arg(parent, systemError(errno)));
        const QByteArray oldName = native(QFileInfo(QFile::decodeName(reserved)).fileName());
        if (::renameat(parentFd, baseName.constData(), parentFd, oldName.constData()) != 0)
        {
            const int error = errno;
            ::unlinkat(parentFd, oldName.constData(), AT_REMOVEDIR);
            return _Fail(CannotReplace, QStringLiteral("%1/%2: %3").arg(parent, base, systemError(error)));
        }
        if (::renameat(parentFd, stagingName.constData(), parentFd, baseName.constData()) != 0)
        {
            const int error = errno;
            ::renameat(parentFd, oldName.constData(), parentFd, baseName.constData());
            ::fsync(parentFd);
            return _Fail(CannotReplace, QStringLiteral("%1/%2: %3").arg(parent, base, systemError(error)));
        }
        oldFolder = QFile::decodeName(reserved);
    }
    ::fsync(parentFd);
    if (!oldFolder.isEmpty())
        QDir(oldFolder).removeRecursively();
    QDir(staging).removeRecursively();
    ::unlinkat(parentFd, (baseName + '/' + CompleteMarker).constData(), 0);
    ::fsync(parentFd);
    return Ok;
}

void CToviBackup::_Recover(int parentFd, const QString& parent)
{
    static const QRegularExpression pattern(QStringLiteral("^(.+)\\.(restore|old)-[A-Za-z0-9]{6}$"));
    const QDir dir(parent);
    QSet<QString> keptOld; // profile folders whose old copy had to stay
    bool changed = false;
    for (const QString& name : listNames(parent))
    {
        const QRegularExpressionMatch match = pattern.match(name);
        if (!match.hasMatch() || !isDirectoryAt(parentFd, native(name)))
            continue;
        const QString base = match.captured(1);
        if (match.captured(2) == QLatin1String("restore"))
        {
            // An unfinished extraction, or an old profile already swapped out.
            QDir(dir.filePath(name)).removeRecursively();
            changed = true;
            continue;
        }
        // An old profile moved aside by the fallback swap.
        const QByteArray baseName = native(base);
        struct stat st;
        const bool present = ::fstatat(parentFd, baseName.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0;
        if (present &&
            QFileInfo::exists(dir.filePath(base + QLatin1Char('/') + QLatin1String(CompleteMarker))))
            QDir(dir.filePath(name)).removeRecursively(); // the new one had taken its place
        else if (!present)
            ::renameat(parentFd, native(name).constData(), parentFd, baseName.constData());
        else if (S_ISDIR(st.st_mode) && isEmptySkeleton(dir.filePath(base)))
        {
            // Made afresh by the path builder while the old one was aside.
            QDir(dir.filePath(base)).removeRecursively();
            ::renameat(parentFd, native(name).constData(), parentFd, baseName.constData());
        }
        else
        {
            keptOld.insert(base);
            continue;
        }
        changed = true;
    }
    for (const QString& name : listNames(parent))
    {
        const QString marker = dir.filePath(name + QLatin1Char('/') + QLatin1String(CompleteMarker));
        if (!keptOld.contains(name) && QFileInfo(marker).isFile())
        {
            QFile::remove(marker);
            changed = true;
        }
    }
    if (changed)
        ::fsync(parentFd);
}

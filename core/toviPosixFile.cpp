/*
 * Supplies the building blocks for crash-safe writes: a scope-owned descriptor, whole positioned
 * reads and writes through transferAll, folder fsync and flock, and temporary files. CToviTempFile
 * creates its file with mkostemp and holds an exclusive flock on it through its CToviFd. It then
 * either renames the file over the target or unlinks it on destruction, and RemoveAbandoned
 * deletes such files whose lock is free. CToviRangeCopier copies in ChunkSize steps, preferring
 * copy_file_range over its own buffer.
 */
#include "toviPosixFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// The buffer of the copy that goes through user space.
constexpr qsizetype kBufferSize = qsizetype(1) << 20;
} // namespace

void CToviFd::Reset(int fd)
{
    if (m_hFd >= 0)
        ::close(m_hFd);
    m_hFd = fd;
}

int CToviFd::Release()
{
    const int fd = m_hFd;
    m_hFd = -1;
    return fd;
}

bool CToviFd::Close()
{
    // Clears the member before closing, so a failed close never leads to a second one. An empty
    // object reports success.
    const int fd = m_hFd;
    m_hFd = -1;
    return fd < 0 || ::close(fd) == 0;
}

QString toviSystemError(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

namespace
{
// Runs `step` (pread or pwrite) until all `size` bytes are done, going on
// after interruptions and short transfers; a transfer of no bytes fails with
// errno `atEnd`.
template <typename Data, typename Step>
bool transferAll(int fd, Data data, std::size_t size, std::uint64_t offset, Step step, int atEnd)
{
    while (size > 0)
    {
        const ssize_t done = step(fd, data, size, off_t(offset));
        // EINTR retries with the same arguments. data, size and offset advance only by the bytes
        // moved, so a short transfer resumes where it stopped.
        if (done < 0 && errno == EINTR)
            continue;
        if (done <= 0)
        {
            // A zero-byte transfer ends the loop instead of spinning. toviReadAll passes 0, which
            // leaves errno 0 at end of file, and toviWriteAll passes EIO.
            if (done == 0)
                errno = atEnd;
            return false;
        }
        data += done;
        size -= std::size_t(done);
        offset += std::uint64_t(done);
    }
    return true;
}
} // namespace

bool toviWriteAll(int fd, const char* data, std::size_t size, std::uint64_t offset)
{
    return transferAll(fd, data, size, offset, ::pwrite, EIO);
}

bool toviReadAll(int fd, char* data, std::size_t size, std::uint64_t offset)
{
    return transferAll(fd, data, size, offset, ::pread, 0);
}

bool toviSyncFolder(const QString& folder)
{
    CToviFd fd(::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    return fd.IsValid() && ::fsync(fd.Get()) == 0;
}

int toviLockFolder(const QString& folder, int operation)
{
    CToviFd fd(::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!fd.IsValid())
        return -1;
    // LOCK_NB makes a lock someone else holds fail at once, and errno is saved across the close.
    // On success the caller owns the descriptor, and the lock lasts until the caller closes it.
    if (::flock(fd.Get(), operation | LOCK_NB) != 0)
    {
        const int error = errno;
        fd.Reset();
        errno = error;
        return -1;
    }
    return fd.Release();
}

// CToviTempFile ----------------------------------------------------------------

CToviTempFile::~CToviTempFile()
{
    // The name goes first; then the descriptor closes, which frees the flock.
    if (!m_csPath.isEmpty() && !m_bCommitted)
        ::unlink(m_csPath.constData());
    m_Fd.Reset();
}

bool CToviTempFile::Create(const QString& folder, const char* prefix)
{
    // A mkostemp failure ends the loop at once. A failed lock, or a name that no longer refers to
    // this inode and device, retries with a fresh name, and the old descriptor closes by scope.
    for (int attempt = 0; attempt < 8; ++attempt)
    {
        QByteArray path = QFile::encodeName(folder) + '/' + prefix + "XXXXXX";
        CToviFd fd(::mkostemp(path.data(), O_CLOEXEC));
        if (!fd.IsValid())
            return false;
        // A cleaner may have taken the new name for a dead writer's file
        // between its creation and our lock: make sure it is still ours.
        struct stat own, named;
        if (::flock(fd.Get(), LOCK_EX | LOCK_NB) == 0 && ::fstat(fd.Get(), &own) == 0 &&
            ::stat(path.constData(), &named) == 0 && own.st_ino == named.st_ino && own.st_dev == named.st_dev)
        {
            m_csPath = path;
            m_Fd.Reset(fd.Release());
            return true;
        }
    }
    errno = EEXIST;
    return false;
}

void CToviTempFile::Unlink()
{
    if (!m_csPath.isEmpty())
        ::unlink(m_csPath.constData());
    m_csPath.clear();
}

bool CToviTempFile::ReplaceTarget(const QString& target)
{
    // fsync comes before the rename so the name never points at data not yet written. On failure
    // m_bCommitted stays false and the destructor still removes the temporary file.
    if (::fsync(m_Fd.Get()) != 0 ||
        ::rename(m_csPath.constData(), QFile::encodeName(target).constData()) != 0)
        return false;
    // After the rename the old path may name another file, so the destructor must leave it alone.
    m_bCommitted = true;
    toviSyncFolder(QFileInfo(target).absolutePath());
    return true;
}

void CToviTempFile::RemoveAbandoned(const QString& folder, const QStringList& prefixes)
{
    QStringList escaped;
    for (const QString& prefix : prefixes)
        escaped << QRegularExpression::escape(prefix);
    // For prefixes {"bk."} the pattern is ^(bk\.)[A-Za-z0-9]{6}$, matching the six characters that
    // mkostemp puts in place of XXXXXX.
    const QRegularExpression pattern(
        QStringLiteral("^(%1)[A-Za-z0-9]{6}$").arg(escaped.join(QLatin1Char('|'))));
    const QDir dir(folder);
    for (const QString& name :
         dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
    {
        if (!pattern.match(name).hasMatch())
            continue;
        const QByteArray path = QFile::encodeName(dir.filePath(name));
        // O_NOFOLLOW refuses a symbolic link of that name. The lock is won only when no writer
        // holds it, and it is freed as the descriptor closes at the end of the iteration.
        CToviFd fd(::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW));
        // Free lock: its writer is gone.
        if (fd.IsValid() && ::flock(fd.Get(), LOCK_EX | LOCK_NB) == 0)
            ::unlink(path.constData());
    }
}

// CToviRangeCopier -------------------------------------------------------------

CToviRangeCopier::Result CToviRangeCopier::Copy(int in, std::uint64_t inOffset, int out,
                                                std::uint64_t outOffset, std::uint64_t length,
                                                const std::function<bool(std::uint64_t)>& chunk)
{
    m_csError.clear();
    std::uint64_t done = 0;
    // This is a local copy, so a fallback lasts only for this call. The next Copy tries the kernel
    // again unless SetKernelCopy turned it off.
    bool kernel = m_bKernelCopy;
    while (done < length)
    {
        const std::uint64_t step = std::min(ChunkSize, length - done);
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
                // Falls back only when the very first call of the copy fails, before any byte has
                // moved, so no byte is copied twice.
                if (n < 0 && moved == 0 && done == 0 &&
                    (errno == EXDEV || errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP ||
                     errno == EPERM || errno == EBADF))
                {
                    kernel = false; // not between these files: through user space
                    break;
                }
                if (n <= 0)
                {
                    m_csError = n == 0 ? tr("the file ended early") : toviSystemError(errno);
                    return Failed;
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
                if (!toviReadAll(in, m_Buffer.data(), part, inOffset + done + moved))
                {
                    m_csError = errno == 0 ? tr("the file ended early") : toviSystemError(errno);
                    return Failed;
                }
                if (!toviWriteAll(out, m_Buffer.constData(), part, outOffset + done + moved))
                {
                    m_csError = toviSystemError(errno);
                    return Failed;
                }
                moved += part;
            }
        }
        ::sync_file_range(out, off_t(outOffset + done), off_t(moved), SYNC_FILE_RANGE_WRITE);
        // The sync_file_range above only starts writeback of this chunk and does not wait for it.
        // The callback gets the running total: 20 MiB goes as chunks of 8, 8 and 4 MiB, reported
        // as 8, 16 and 20 MiB. A length of 0 returns Done with no callback.
        done += moved;
        if (chunk && !chunk(done))
        {
            m_csError = tr("Cancelled.");
            return Stopped;
        }
    }
    return Done;
}

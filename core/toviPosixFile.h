#pragma once

#include "toviCoreGlobal.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <cstddef>
#include <cstdint>
#include <functional>

// POSIX file plumbing for code that writes files so that a crash never leaves
// a partial one: descriptors closed by scope, whole reads and writes, files
// and folders synchronised, temporary files beside their target renamed into
// place, and a copy of byte ranges between descriptors. Functions that fail
// return false (or -1) with errno set.

// A descriptor closed when it goes out of scope.
class TOVICORE_EXPORT CToviFd
{
public:
    explicit CToviFd(int fd = -1) : m_hFd(fd) {}
    ~CToviFd() { Reset(); }
    CToviFd(const CToviFd&) = delete;
    CToviFd& operator=(const CToviFd&) = delete;

    int Get() const { return m_hFd; }
    bool IsValid() const { return m_hFd >= 0; }
    void Reset(int fd = -1);
    int Release();
    // Closes and reports the close's own failure (a delayed write error).
    bool Close();

private:
    int m_hFd;
};

// The system's text for an errno value.
TOVICORE_EXPORT QString toviSystemError(int error);

// Writes all `size` bytes at `offset`, going on after interruptions and short
// writes.
TOVICORE_EXPORT bool toviWriteAll(int fd, const char* data, std::size_t size, std::uint64_t offset);
// Reads all `size` bytes at `offset`; false at the end of the file (errno 0)
// as on an error.
TOVICORE_EXPORT bool toviReadAll(int fd, char* data, std::size_t size, std::uint64_t offset);
// Makes the names in `folder` (a rename, a new file) durable.
TOVICORE_EXPORT bool toviSyncFolder(const QString& folder);
// Opens `folder` and takes flock `operation` (LOCK_SH or LOCK_EX) on it
// without waiting. The locked descriptor, or -1 with errno (EWOULDBLOCK:
// someone else holds it).
TOVICORE_EXPORT int toviLockFolder(const QString& folder, int operation);

// A temporary file of ours, "<folder>/<prefix>XXXXXX" (mode 0600), held under
// an exclusive flock for as long as it lives, so a cleaner can tell a file
// whose writer died (the lock is free) from one being written. Removed when
// the object goes unless committed.
class TOVICORE_EXPORT CToviTempFile
{
public:
    CToviTempFile() = default;
    ~CToviTempFile();
    CToviTempFile(const CToviTempFile&) = delete;
    CToviTempFile& operator=(const CToviTempFile&) = delete;

    bool Create(const QString& folder, const char* prefix);

    int Get() const { return m_Fd.Get(); }
    const QByteArray& Path() const { return m_csPath; }
    void Commit() { m_bCommitted = true; }
    // Removes the name now; the open file stays readable through Get().
    void Unlink();
    // Synchronises the file, renames it to `target` (in the same folder) and
    // makes the rename durable: the target is either what it was or this
    // file whole.
    bool ReplaceTarget(const QString& target);

    // Removes the files "<prefix>XXXXXX" of `folder`, for any of `prefixes`,
    // whose writer is gone.
    static void RemoveAbandoned(const QString& folder, const QStringList& prefixes);

private:
    QByteArray m_csPath;
    CToviFd m_Fd;
    bool m_bCommitted = false;
};

// Copies byte ranges between descriptors in chunks: in the kernel
// (copy_file_range) where it can, else through a buffer of its own, made
// when first needed and kept for the next copy. Each chunk written is
// started on its way to the disk, so a final fsync finds little left to do.
class TOVICORE_EXPORT CToviRangeCopier
{
    Q_DECLARE_TR_FUNCTIONS(CToviRangeCopier)

public:
    enum Result
    {
        Done,
        Failed,  // GetErrorString tells why
        Stopped, // the chunk callback returned false
    };
    // Bytes per copy call and per callback.
    static constexpr std::uint64_t ChunkSize = std::uint64_t(8) << 20;

    // Tests switch the in-kernel copy off to exercise the buffered one.
    void SetKernelCopy(bool enabled) { m_bKernelCopy = enabled; }

    // Copies `length` bytes from `in` at `inOffset` to `out` at `outOffset`;
    // `chunk` (optional) is told the bytes done after each chunk and stops
    // the copy by returning false.
    Result Copy(int in, std::uint64_t inOffset, int out, std::uint64_t outOffset, std::uint64_t length,
                const std::function<bool(std::uint64_t)>& chunk = {});
    QString GetErrorString() const { return m_csError; }

private:
    QByteArray m_Buffer;
    QString m_csError;
    bool m_bKernelCopy = true;
};

/*
 * Wraps one file for whole-file memory mapping with advisory locking and a secure delete.
 * CreateFileA or OpenFile takes an flock lock on a descriptor and records the size in m_dwSize.
 * GetBuffer maps that many bytes with MAP_SHARED, Flush pushes the view to disk with msync, and
 * CloseFile unmaps before closing. DeleteFileA runs only on a closed object: it reopens the file
 * exclusively, overwrites the mapped content, renames it through 63 same-length names and unlinks
 * the last one. Every public operation first clears m_csError, and any failure refills it through
 * setError.
 */
#include "CToviFile.h"

#include "toviMessageBox.h"
#include "toviWipe.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// The names a securely deleted file passes through, in this order.
constexpr char kRenameAlphabet[] = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ-";
constexpr int kRenameSteps = sizeof(kRenameAlphabet) - 1; // 63

// Only the write bit chooses the mode: read plus write gives O_RDWR, write alone gives O_WRONLY,
// and read alone or an access of 0 gives O_RDONLY.
int openFlagsFor(std::uint32_t access)
{
    const bool read = access & GENERIC_READ;
    const bool write = access & GENERIC_WRITE;
    if (write)
        return read ? O_RDWR : O_WRONLY;
    return O_RDONLY;
}

// rename(2) silently replaces an existing target; MoveFile does not, and a
// secure delete must never destroy an unrelated file that happens to carry
// one of the intermediate names.
bool renameNoReplace(const std::string& from, const std::string& to)
{
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    // Only errors that mean the flag or the call is unsupported fall back to the check below; any
    // other error, EEXIST included, is returned with errno kept for the caller's message.
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP)
        return false;
    // File systems without RENAME_NOREPLACE: check first (not atomic).
    struct stat st;
    // lstat also counts a dangling symlink under the target name as an existing name.
    if (lstat(to.c_str(), &st) == 0)
    {
        errno = EEXIST;
        return false;
    }
    return std::rename(from.c_str(), to.c_str()) == 0;
}
} // namespace

CToviFile::CToviFile(const char* name) : m_csFileName(name ? name : "") {}

CToviFile::~CToviFile()
{
    // The destructor ignores the msync result, and it unmaps before it closes.
    if (m_pView)
        msync(m_pView, m_nViewSize, MS_SYNC);
    unmap();
    closeHandles();
}

void CToviFile::setError(const QString& what, int error)
{
    m_csError = QStringLiteral("%1: %2").arg(QString::fromLocal8Bit(m_csFileName.c_str()), what);
    if (error)
        m_csError += QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(error));
}

void CToviFile::unmap()
{
    if (m_pView)
        munmap(m_pView, m_nViewSize);
    m_pView = nullptr;
    m_nViewSize = 0;
}

void CToviFile::closeHandles()
{
    if (m_hFile >= 0)
        ::close(m_hFile); // releases the flock too
    m_hFile = -1;
    m_bOpen = 0;
}

toviError CToviFile::CreateFileA(std::uint32_t size, std::uint32_t access)
{
    // Each open first drops any earlier view and descriptor without flushing them.
    m_csError.clear();
    unmap();
    closeHandles();

    const int flags = openFlagsFor(access);
    // The mode 0600 applies only when open really creates the file.
    const int fd = ::open(m_csFileName.c_str(), flags | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
    {
        setError(tr("cannot be created"), errno);
        return toviErrFileOpen;
    }
    struct stat st;
    // fstat works on the opened descriptor rather than the path, so the check covers the file
    // actually held.
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
    {
        setError(tr("cannot be created: not a regular file"), 0);
        ::close(fd);
        return toviErrFileOpen;
    }
    // No sharing: nobody else may hold the file while it is written. Lock
    // before emptying, so a file in use is not destroyed.
    if (flock(fd, LOCK_EX | LOCK_NB) != 0)
    {
        setError(tr("cannot be created: in use by another program"), errno);
        ::close(fd);
        return toviErrFileOpen;
    }
    if (st.st_size > 0)
    {
        int rc;
        // A read-only descriptor cannot be truncated, so a second write-only open with O_TRUNC
        // empties the file and is closed at once; its close result becomes rc.
        if (flags != O_RDONLY)
            rc = ftruncate(fd, 0);
        else
        {
            const int wfd = ::open(m_csFileName.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
            rc = wfd < 0 ? -1 : ::close(wfd);
        }
        if (rc != 0)
        {
            setError(tr("cannot be emptied"), errno);
            ::close(fd);
            return toviErrFileOpen;
        }
    }
    m_hFile = fd;
    m_nOpenFlags = flags;
    m_bOpen = 1;
    // The file stays empty here; the size is only remembered for a later read-write GetBuffer,
    // which extends the file to it.
    m_dwSize = size;
    return toviSuccess;
}

toviError CToviFile::OpenFile(std::uint32_t access)
{
    m_csError.clear();
    unmap();
    closeHandles();

    const int flags = openFlagsFor(access);
    const int fd = ::open(m_csFileName.c_str(), flags | O_CLOEXEC);
    if (fd < 0)
    {
        setError(tr("cannot be opened"), errno);
        return toviErrFileOpen;
    }
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
    {
        setError(tr("cannot be opened: not a regular file"), 0);
        ::close(fd);
        return toviErrFileOpen;
    }
    // m_dwSize is 32 bits wide, so a 5 GiB file is refused rather than truncated to a wrong size.
    if (st.st_size > off_t(UINT32_MAX))
    {
        setError(tr("cannot be opened: larger than 4 GiB"), 0);
        ::close(fd);
        return toviErrFileOpen;
    }
    // Others may read: readers share, a writer holds the file alone.
    if (flock(fd, (flags == O_RDONLY ? LOCK_SH : LOCK_EX) | LOCK_NB) != 0)
    {
        setError(tr("cannot be opened: in use by another program"), errno);
        ::close(fd);
        return toviErrFileOpen;
    }
    m_hFile = fd;
    m_nOpenFlags = flags;
    m_bOpen = 1;
    m_dwSize = std::uint32_t(st.st_size);
    return toviSuccess;
}

void* CToviFile::GetBuffer(std::uint32_t protection, std::uint32_t access, std::uint32_t size)
{
    m_csError.clear();
    if (!m_bOpen)
    {
        setError(tr("cannot be mapped: the file is not open"), 0);
        return nullptr;
    }
    // m_dwSize changes before any check, so a failing call still changes GetSize. GetBuffer(...,
    // 0) sets it to 0 and maps the whole current file.
    if (size != TOVI_FILE_WHOLE_SIZE)
        m_dwSize = size;
    unmap();

    bool writableMapping;
    if (protection == PAGE_READWRITE)
        writableMapping = true;
    else if (protection == PAGE_READONLY)
        writableMapping = false;
    else
    {
        setError(tr("cannot be mapped: unknown page protection"), EINVAL);
        return nullptr;
    }
    int viewProtection;
    // FILE_MAP_ALL_ACCESS has the FILE_MAP_WRITE bit set, so it takes this branch.
    if (access & FILE_MAP_WRITE)
    {
        if (!writableMapping)
        {
            setError(tr("cannot be mapped for writing: the mapping is read-only"), EACCES);
            return nullptr;
        }
        viewProtection = PROT_READ | PROT_WRITE;
    }
    else if (access & FILE_MAP_READ)
        viewProtection = PROT_READ;
    else
    {
        setError(tr("cannot be mapped: unknown map access"), EINVAL);
        return nullptr;
    }

    struct stat st;
    if (fstat(m_hFile, &st) != 0)
    {
        setError(tr("cannot be mapped"), errno);
        return nullptr;
    }
    // A nonzero recorded size wins. After CreateFileA(4096, ...) on an empty file the length is
    // 4096, and a read-write mapping grows the file to that size first.
    const off_t length = m_dwSize ? off_t(m_dwSize) : st.st_size;
    if (length == 0)
    {
        setError(tr("cannot be mapped: the file is empty"), 0);
        return nullptr;
    }
    if (st.st_size < length)
    {
        // A read-write mapping grows the file to its size, as on Windows; a
        // read-only view past the end would fault on access.
        if (!writableMapping)
        {
            setError(tr("cannot be mapped: the view is larger than the file"), 0);
            return nullptr;
        }
        if (ftruncate(m_hFile, length) != 0)
        {
            setError(tr("cannot be extended for the mapping"), errno);
            return nullptr;
        }
    }
    // Offset 0 and MAP_SHARED mean writes through the view land in the file from its first byte.
    void* view = mmap(nullptr, std::size_t(length), viewProtection, MAP_SHARED, m_hFile, 0);
    if (view == MAP_FAILED)
    {
        const int error = errno;
        setError(tr("cannot be mapped"), error);
        // Only ENOMEM also shows a message box; other failures are reported through the error
        // string alone.
        if (error == ENOMEM)
            toviShowMessageBox(tr("The operating system ran out of memory during the operation."),
                               tr("Internal Error"), MB_ICONSTOP);
        return nullptr;
    }
    m_pView = view;
    m_nViewSize = std::size_t(length);
    return m_pView;
}

toviError CToviFile::Flush(std::uint32_t bytes)
{
    m_csError.clear();
    if (!m_bOpen)
    {
        setError(tr("cannot be flushed: the file is not open"), 0);
        return toviErrNotOpen;
    }
    if (!m_pView)
    {
        setError(tr("cannot be flushed: no view is mapped"), 0);
        return toviErrFlush;
    }
    // For a 4096-byte view, bytes 0 or 10000 flush all 4096, and bytes 100 flushes 100.
    const std::size_t length = (bytes == 0 || bytes > m_nViewSize) ? m_nViewSize : bytes;
    if (msync(m_pView, length, MS_SYNC) != 0)
    {
        setError(tr("cannot be flushed"), errno);
        return toviErrFlush;
    }
    return toviSuccess;
}

toviError CToviFile::CloseFile(bool flush, std::uint32_t bytes)
{
    toviError result = toviSuccess;
    m_csError.clear();
    // Without a view, nothing is flushed and the result stays success.
    if (m_pView)
    {
        if (flush && m_bOpen)
            result = Flush(bytes);
        unmap();
    }
    closeHandles();
    return result;
}

toviError CToviFile::DeleteFileA()
{
    m_csError.clear();
    // The caller must call CloseFile first, because secureDeleteFile reopens the file itself.
    if (m_bOpen)
    {
        setError(tr("cannot be deleted: the file is still open"), 0);
        return toviErrStillOpen;
    }
    return secureDeleteFile();
}

void CToviFile::sanitizeData(void* view, std::size_t size, int passes)
{
    toviSanitizeData(view, size, passes, true);
}

toviError CToviFile::secureDeleteFile()
{
    // The exclusive lock from the read-write open makes the delete fail while any other program
    // holds the file.
    if (OpenFile(GENERIC_READ | GENERIC_WRITE) != toviSuccess)
        return toviErrFileOpen;
    void* view = GetBuffer(PAGE_READWRITE, FILE_MAP_ALL_ACCESS, TOVI_FILE_WHOLE_SIZE);
    if (!view)
    {
        // The caller sees the mapping's reason, for example "the file is empty", which leaves that
        // file unwiped and still present.
        const QString reason = m_csError;
        closeHandles();
        m_csError = reason;
        return toviErrMapping;
    }
    sanitizeData(view, m_nViewSize, m_nPasses);
    // The full flush puts the overwritten bytes on disk before the name changes; its result is not
    // checked.
    CloseFile(true, 0);

    std::string finalName;
    const toviError renamed = sanitizeFileName(finalName);
    if (renamed != toviSuccess)
        return renamed;
    if (::unlink(finalName.c_str()) != 0)
    {
        setError(
            tr("cannot be removed under its final name %1").arg(QString::fromLocal8Bit(finalName.c_str())),
            errno);
        return toviErrRename;
    }
    return toviSuccess;
}

toviError CToviFile::sanitizeFileName(std::string& finalName)
{
    // Only the last path component is rewritten, and the folder prefix is kept.
    const std::size_t slash = m_csFileName.rfind('/');
    const std::size_t start = slash == std::string::npos ? 0 : slash + 1;
    const std::size_t length = m_csFileName.size() - start;
    std::string current = m_csFileName;
    for (int k = 0; k < kRenameSteps; ++k)
    {
        // For "/tmp/ab.txt" the names are "/tmp/000000", then "/tmp/111111", and so on up to
        // "/tmp/------", each as long as the original name.
        std::string next = m_csFileName.substr(0, start) + std::string(length, kRenameAlphabet[k]);
        // A step whose name equals the current one is skipped. A file already named "000000" goes
        // straight to "111111".
        if (next != current && !renameNoReplace(current, next))
        {
            setError(tr("cannot be renamed from %1 to %2")
                         .arg(QString::fromLocal8Bit(current.c_str()), QString::fromLocal8Bit(next.c_str())),
                     errno);
            // finalName receives the last name that was reached, so the caller knows where the
            // wiped file remains.
            finalName = current;
            return toviErrRename;
        }
        current = std::move(next);
    }
    finalName = current;
    return toviSuccess;
}

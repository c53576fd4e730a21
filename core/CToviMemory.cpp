#include "CToviMemory.h"

#include "toviWipe.h"

#include <QCryptographicHash>
#include <cerrno>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
constexpr std::size_t kMaxSharedName = 255; // NAME_MAX of the shm file system, without the "/"
} // namespace

CToviMemory::~CToviMemory()
{
    Free();
}

std::string CToviMemory::GetSharedName(const char* name)
{
    std::string escaped;
    for (const char* p = name ? name : ""; *p; ++p)
    {
        if (*p == '/')
            escaped += "%2F";
        else if (*p == '%')
            escaped += "%25";
        else
            escaped += *p;
    }
    const std::string suffix = "." + std::to_string(geteuid());
    if (escaped.size() + suffix.size() > kMaxSharedName)
    {
        // Keep long names distinct by a digest of the whole name.
        const QByteArray digest =
            QCryptographicHash::hash(QByteArray::fromStdString(escaped), QCryptographicHash::Sha1).toHex();
        escaped = escaped.substr(0, kMaxSharedName - suffix.size() - 1 - std::size_t(digest.size())) + "~" +
                  digest.toStdString();
    }
    return "/" + escaped + suffix;
}

bool CToviMemory::Unlink(const char* name)
{
    if (!name)
        return false;
    return shm_unlink(GetSharedName(name).c_str()) == 0;
}

void* CToviMemory::Malloc(std::uint32_t size, const char* name)
{
    if (m_bAllocated)
        return m_pView;
    if (size == 0)
        return nullptr;

    int fd = -1;
    bool created = true;
    std::size_t length = size;
    if (name)
    {
        const std::string shared = GetSharedName(name);
        fd = shm_open(shared.c_str(), O_RDWR | O_CREAT | O_EXCL, 0600);
        if (fd < 0 && errno == EEXIST)
        {
            created = false;
            fd = shm_open(shared.c_str(), O_RDWR, 0);
        }
        if (fd < 0)
            return nullptr;
        struct stat st;
        if (fstat(fd, &st) != 0)
        {
            ::close(fd);
            return nullptr;
        }
        // /dev/shm is shared by all users: a block that someone else made, or
        // that others may open, is not ours to put secrets in.
        if (!created && (st.st_uid != geteuid() || (st.st_mode & 077) != 0))
        {
            ::close(fd);
            return nullptr;
        }
        if (st.st_size > off_t(UINT32_MAX))
        {
            ::close(fd);
            return nullptr;
        }
        // An existing block of size 0 is one whose creator has not sized it
        // yet: size it ourselves (growing never loses content, and the creator
        // never shrinks it).
        if (st.st_size < off_t(size))
        {
            if (!created && st.st_size != 0)
            {
                ::close(fd);
                return nullptr;
            }
            if (ftruncate(fd, off_t(size)) != 0)
            {
                ::close(fd);
                if (created)
                    shm_unlink(shared.c_str());
                return nullptr;
            }
        }
        else
            length = std::size_t(st.st_size);
    }

    void* view = name ? mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0)
                      : mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (view == MAP_FAILED)
    {
        if (fd >= 0)
            ::close(fd);
        return nullptr;
    }
    madvise(view, length, MADV_DONTDUMP); // keep passwords out of core dumps
    m_hMapping = fd;
    m_pView = view;
    m_dwSize = std::uint32_t(length);
    m_bAllocated = 1;
    m_bNew = created;
    return m_pView;
}

void CToviMemory::sanitizeData()
{
    toviSanitizeData(m_pView, m_dwSize, m_nPasses, false);
}

void CToviMemory::Free()
{
    if (!m_bAllocated)
        return;
    if (m_bSecure)
        sanitizeData();
    munmap(m_pView, m_dwSize);
    if (m_hMapping >= 0)
        ::close(m_hMapping);
    m_hMapping = -1;
    m_pView = nullptr;
    m_dwSize = 0;
    m_bAllocated = 0;
    m_bNew = false;
}

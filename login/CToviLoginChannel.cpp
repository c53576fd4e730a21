/*
 * Implements the session's process registry and messaging over Unix datagram sockets in one
 * folder. Open binds this process's "<pid>.sock" and Close closes and removes it. forEachSocket
 * walks the folder's ".sock" entries for two callers: CountOthers probes each by connecting, and
 * Broadcast sends a datagram to each. Both remove a file whose peer proves gone, so stale sockets
 * are pruned whenever a walk meets them. ReadPending drains whatever datagrams are queued on the
 * bound socket.
 */
#include "CToviLoginChannel.h"

#include <QFile>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace
{
constexpr const char* kSuffix = ".sock";

bool makeAddress(const QByteArray& path, sockaddr_un& address)
{
    // A path as long as sun_path is refused, so the zeroed buffer always keeps a terminating zero
    // after the copied bytes.
    if (std::size_t(path.size()) >= sizeof(address.sun_path))
        return false;
    std::memset(&address, 0, sizeof(address));
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.constData(), std::size_t(path.size()));
    return true;
}

// ECONNREFUSED means the file exists but nothing is bound to it, and ENOENT means the file has
// vanished. Every other error leaves the peer counted as present.
bool isGone(int error)
{
    return error == ECONNREFUSED || error == ENOENT;
}

// Whether a process still listens on the socket at `path`. Connecting a
// datagram socket sends nothing; it only checks that the peer exists.
bool isAlive(const QByteArray& path)
{
    sockaddr_un address;
    if (!makeAddress(path, address))
        return false;
    const int probe = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (probe < 0)
        return true; // cannot tell: keep it
    // A connect error other than the two gone codes, such as a permission error, counts as alive,
    // so only a socket proven dead is later unlinked.
    const bool alive =
        ::connect(probe, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0 || !isGone(errno);
    ::close(probe);
    return alive;
}
} // namespace

CToviLoginChannel::CToviLoginChannel(const QString& folder) : m_csFolder(folder)
{
    // For pid 4242 and folder "/run/x" this is "/run/x/4242.sock", encoded the same way as the
    // paths forEachSocket builds, so the two compare byte for byte.
    m_csOwnPath = QFile::encodeName(folder + QStringLiteral("/%1").arg(::getpid()) + QLatin1String(kSuffix));
}

CToviLoginChannel::~CToviLoginChannel()
{
    Close();
}

bool CToviLoginChannel::Open()
{
    // A second Open keeps the socket already bound.
    if (m_hSocket >= 0)
        return true;
    sockaddr_un address;
    if (m_csFolder.isEmpty() || !makeAddress(m_csOwnPath, address))
        return false;
    // Non-blocking, so reads on it return at once when the queue is empty.
    const int fd = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return false;
    // A socket of this name can only be left by a dead process that had our id.
    ::unlink(m_csOwnPath.constData());
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0)
    {
        ::close(fd);
        return false;
    }
    m_hSocket = fd;
    return true;
}

void CToviLoginChannel::Close()
{
    if (m_hSocket < 0)
        return;
    ::close(m_hSocket);
    // Reset right after closing, so a later Close, such as the destructor's after an explicit one,
    // returns early.
    m_hSocket = -1;
    ::unlink(m_csOwnPath.constData());
}

template <typename Visit> void CToviLoginChannel::forEachSocket(bool includeOwn, Visit visit) const
{
    const QByteArray folder = QFile::encodeName(m_csFolder);
    DIR* dir = ::opendir(folder.constData());
    if (!dir)
        return;
    const std::size_t suffixLength = std::strlen(kSuffix);
    while (const dirent* entry = ::readdir(dir))
    {
        const std::size_t length = std::strlen(entry->d_name);
        // Names no longer than the suffix, including a bare ".sock", "." and "..", are skipped, as
        // is anything not ending in ".sock".
        if (length <= suffixLength || std::strcmp(entry->d_name + length - suffixLength, kSuffix) != 0)
            continue;
        const QByteArray path = folder + "/" + entry->d_name;
        // With includeOwn true this process's own socket is visited too, as Broadcast needs.
        if (!includeOwn && path == m_csOwnPath)
            continue;
        visit(path);
    }
    ::closedir(dir);
}

int CToviLoginChannel::CountOthers()
{
    int count = 0;
    forEachSocket(false,
                  [&count](const QByteArray& path)
                  {
                      if (isAlive(path))
                          ++count;
                      else
                          ::unlink(path.constData());
                  });
    // This process is excluded, so 0 means no other live process has a socket in the folder.
    return count;
}

void CToviLoginChannel::Broadcast(const QByteArray& payload)
{
    // Without a bound socket a temporary unbound one sends, so an unopened channel can still
    // broadcast; it is closed afterwards.
    const int sender = m_hSocket >= 0 ? m_hSocket : ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (sender < 0)
        return;
    forEachSocket(true,
                  [&](const QByteArray& path)
                  {
                      sockaddr_un address;
                      if (!makeAddress(path, address))
                          return;
                      const ssize_t sent =
                          ::sendto(sender, payload.constData(), std::size_t(payload.size()),
                                   MSG_DONTWAIT | MSG_NOSIGNAL, reinterpret_cast<const sockaddr*>(&address),
                                   sizeof(address));
                      // A full receive queue is ignored and that receiver misses the message; only
                      // a gone peer's file is removed.
                      if (sent < 0 && isGone(errno))
                          ::unlink(path.constData());
                  });
    if (sender != m_hSocket)
        ::close(sender);
}

QList<QByteArray> CToviLoginChannel::ReadPending()
{
    QList<QByteArray> messages;
    if (m_hSocket < 0)
        return messages;
    // A datagram longer than the buffer is truncated to its first 512 bytes.
    char buffer[512];
    for (;;)
    {
        const ssize_t received = ::recv(m_hSocket, buffer, sizeof(buffer), MSG_DONTWAIT);
        // EINTR retries; EAGAIN (queue empty) or any other error ends the drain with what was read
        // so far.
        if (received < 0)
        {
            if (errno == EINTR)
                continue;
            break;
        }
        messages.append(QByteArray(buffer, qsizetype(received)));
    }
    return messages;
}

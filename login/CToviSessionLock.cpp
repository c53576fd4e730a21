/*
 * Provides the per-user session folder and the lock that serialises access to the login block.
 * GetSessionFolder takes the runtime folder, or a digest-named folder under /tmp when the path
 * leaves no room in a socket address, and accepts it only as a directory the effective user owns,
 * with mode 0700. Lock takes the object's mutex and then the flock, and Unlock drops both, so the
 * two calls must be paired.
 */
#include "CToviSessionLock.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace
{
// Room left in a socket address for "/<pid>.sock" and the terminator.
constexpr qsizetype kMaxFolderBytes = qsizetype(sizeof(sockaddr_un::sun_path)) - 18;

bool makePrivateFolder(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    // An existing folder is accepted here; the lstat below then decides whether it can be used.
    if (::mkdir(name.constData(), 0700) != 0 && errno != EEXIST)
        return false;
    struct stat st;
    // lstat rather than stat, so a symbolic link at the path fails the S_ISDIR test instead of
    // being followed.
    if (::lstat(name.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != geteuid())
        return false;
    if ((st.st_mode & 077) != 0 && ::chmod(name.constData(), 0700) != 0)
        return false;
    return true;
}
} // namespace

QString CToviSessionLock::GetSessionFolder()
{
    QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (runtime.isEmpty())
        runtime = QDir::tempPath() + QStringLiteral("/runtime-%1").arg(geteuid());
    QString folder = runtime + QStringLiteral("/toviplan");
    if (QFile::encodeName(folder).size() > kMaxFolderBytes)
    {
        // Sixteen hex digits of the SHA-1 keep the fallback name short and still tied to the
        // runtime path.
        const QByteArray digest =
            QCryptographicHash::hash(QFile::encodeName(folder), QCryptographicHash::Sha1).toHex().left(16);
        folder = QStringLiteral("/tmp/toviplan-%1-%2").arg(geteuid()).arg(QString::fromLatin1(digest));
    }
    else
        QDir().mkpath(runtime);
    return makePrivateFolder(folder) ? folder : QString();
}

CToviSessionLock::CToviSessionLock(const QString& folder)
{
    if (folder.isEmpty())
        return;
    const QByteArray path = QFile::encodeName(folder + "/" + QLatin1String(LockName));
    m_hFile = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
}

CToviSessionLock::~CToviSessionLock()
{
    if (m_hFile >= 0)
        ::close(m_hFile);
}

bool CToviSessionLock::Lock()
{
    if (m_hFile < 0)
        return false;
    m_Mutex.lock();
    // EINTR only means a signal cut the wait short, so it is retried; any other error gives back
    // the mutex taken above.
    while (::flock(m_hFile, LOCK_EX) != 0)
    {
        if (errno != EINTR)
        {
            m_Mutex.unlock();
            return false;
        }
    }
    return true;
}

void CToviSessionLock::Unlock()
{
    ::flock(m_hFile, LOCK_UN);
    m_Mutex.unlock();
}

#include "CToviFolderSwap.h"

#include "toviPosixFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
QByteArray native(const QString& path)
{
    return QFile::encodeName(path);
}

QStringList listNames(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

bool isDirectoryAt(int parentFd, const QByteArray& name)
{
    struct stat st;
    return ::fstatat(parentFd, name.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(st.st_mode);
}

// A folder that holds nothing but some of `subfolders`, empty, as the path
// builder makes it when asked for a missing one.
bool isEmptySkeleton(const QString& folder, const QStringList& subfolders)
{
    const QDir dir(folder);
    for (const QString& entry : listNames(folder))
    {
        if (!subfolders.contains(entry))
            return false;
        if (!QFileInfo(dir.filePath(entry)).isDir() || !listNames(dir.filePath(entry)).isEmpty())
            return false;
    }
    return true;
}
} // namespace

CToviFolderSwap::CToviFolderSwap(const QString& folder, const QStringList& subfolders)
    : m_Subfolders(subfolders)
{
    const QFileInfo info(folder);
    m_csParent = info.absolutePath();
    m_csBase = info.fileName();
}

CToviFolderSwap::~CToviFolderSwap()
{
    if (!m_csStaging.isEmpty())
        QDir(m_csStaging).removeRecursively();
}

bool CToviFolderSwap::Prepare(QString& why)
{
    QByteArray staging = native(m_csParent) + '/' + native(m_csBase) + ".restore-XXXXXX";
    if (!::mkdtemp(staging.data()))
    {
        why = QStringLiteral("%1: %2").arg(m_csParent, toviSystemError(errno));
        return false;
    }
    // mkdtemp made it 0700, and so are its subfolders: the folder's data is
    // its owner's alone, whatever the mode of the folder it replaces.
    m_csStaging = QFile::decodeName(staging);
    for (const QString& sub : m_Subfolders)
    {
        if (::mkdir((staging + '/' + native(sub)).constData(), 0700) != 0)
        {
            why = QStringLiteral("%1/%2: %3").arg(m_csStaging, sub, toviSystemError(errno));
            return false;
        }
    }
    return true;
}

bool CToviFolderSwap::Finish(QString& why)
{
    const QByteArray staging = native(m_csStaging);
    {
        CToviFd marker(::open((staging + '/' + CompleteMarker).constData(),
                              O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
        if (!marker.IsValid())
        {
            why = QStringLiteral("%1: %2").arg(m_csStaging, toviSystemError(errno));
            return false;
        }
    }
    // Every byte on disk before the new folder takes the folder's name.
    CToviFd folder(::open(staging.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folder.IsValid() || ::syncfs(folder.Get()) != 0)
    {
        why = QStringLiteral("%1: %2").arg(m_csStaging, toviSystemError(errno));
        return false;
    }
    return true;
}

bool CToviFolderSwap::Swap(int parentFd, QString& why)
{
    const QString& parent = m_csParent;
    const QString& base = m_csBase;
    const QByteArray baseName = native(base);
    const QByteArray stagingName = native(QFileInfo(m_csStaging).fileName());
    QString oldFolder; // the old folder, when it was moved aside rather than exchanged
    const auto fail = [&](const QString& text)
    {
        why = text;
        return false;
    };

    struct stat st;
    if (::fstatat(parentFd, baseName.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0)
    {
        if (errno != ENOENT ||
            ::renameat(parentFd, stagingName.constData(), parentFd, baseName.constData()) != 0)
            return fail(QStringLiteral("%1/%2: %3").arg(parent, base, toviSystemError(errno)));
    }
    else if (!S_ISDIR(st.st_mode))
        return fail(tr("%1/%2 is not a folder.").arg(parent, base));
    else if (m_bExchange && ::renameat2(parentFd, stagingName.constData(), parentFd, baseName.constData(),
                                        RENAME_EXCHANGE) == 0)
    {
        // The old folder now lies under the new folder's name, removed with this object.
    }
    else if (m_bExchange && errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP)
        return fail(QStringLiteral("%1/%2: %3").arg(parent, base, toviSystemError(errno)));
    else
    {
        // No atomic exchange here: move the old folder aside (onto an empty
        // folder reserved under a unique name) and the new one in; on failure
        // put the old one back.
        QByteArray reserved = native(parent) + '/' + baseName + ".old-XXXXXX";
        if (!::mkdtemp(reserved.data()))
            return fail(QStringLiteral("%1: %2").arg(parent, toviSystemError(errno)));
        const QByteArray oldName = native(QFileInfo(QFile::decodeName(reserved)).fileName());
        if (::renameat(parentFd, baseName.constData(), parentFd, oldName.constData()) != 0)
        {
            const int error = errno;
            ::unlinkat(parentFd, oldName.constData(), AT_REMOVEDIR);
            return fail(QStringLiteral("%1/%2: %3").arg(parent, base, toviSystemError(error)));
        }
        if (::renameat(parentFd, stagingName.constData(), parentFd, baseName.constData()) != 0)
        {
            const int error = errno;
            ::renameat(parentFd, oldName.constData(), parentFd, baseName.constData());
            ::fsync(parentFd);
            return fail(QStringLiteral("%1/%2: %3").arg(parent, base, toviSystemError(error)));
        }
        oldFolder = QFile::decodeName(reserved);
    }
    ::fsync(parentFd);
    if (!oldFolder.isEmpty())
        QDir(oldFolder).removeRecursively();
    QDir(m_csStaging).removeRecursively();
    ::unlinkat(parentFd, (baseName + '/' + CompleteMarker).constData(), 0);
    ::fsync(parentFd);
    return true;
}

void CToviFolderSwap::Recover(int parentFd, const QString& parent, const QStringList& subfolders)
{
    static const QRegularExpression pattern(QStringLiteral("^(.+)\\.(restore|old)-[A-Za-z0-9]{6}$"));
    const QDir dir(parent);
    QSet<QString> keptOld; // folders whose old copy had to stay
    bool changed = false;
    for (const QString& name : listNames(parent))
    {
        const QRegularExpressionMatch match = pattern.match(name);
        if (!match.hasMatch() || !isDirectoryAt(parentFd, native(name)))
            continue;
        const QString base = match.captured(1);
        if (match.captured(2) == QLatin1String("restore"))
        {
            // An unfinished new folder, or an old one already swapped out.
            QDir(dir.filePath(name)).removeRecursively();
            changed = true;
            continue;
        }
        // An old folder moved aside by the fallback swap.
        const QByteArray baseName = native(base);
        struct stat st;
        const bool present = ::fstatat(parentFd, baseName.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0;
        if (present &&
            QFileInfo::exists(dir.filePath(base + QLatin1Char('/') + QLatin1String(CompleteMarker))))
            QDir(dir.filePath(name)).removeRecursively(); // the new one had taken its place
        else if (!present)
            ::renameat(parentFd, native(name).constData(), parentFd, baseName.constData());
        else if (S_ISDIR(st.st_mode) && isEmptySkeleton(dir.filePath(base), subfolders))
        {
            // Made afresh while the old one was aside.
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

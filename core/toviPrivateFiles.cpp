#include "toviPrivateFiles.h"

#include "toviPosixFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
constexpr mode_t kFolderMode = 0700;
// Deeper than any folder of ours; keeps a pathological tree from using up
// the descriptors.
constexpr int kMaxDepth = 32;

// Narrows the object open as `fd` (described by `st`) to its owner's bits.
bool narrow(int fd, const struct stat& st)
{
    if ((st.st_mode & 077) == 0)
        return true;
    return ::fchmod(fd, st.st_mode & 0700) == 0;
}

bool narrowBelow(int folderFd, int depth)
{
    // fdopendir takes the descriptor it is given: hand it a copy.
    const int copy = ::fcntl(folderFd, F_DUPFD_CLOEXEC, 0);
    DIR* dir = copy >= 0 ? ::fdopendir(copy) : nullptr;
    if (!dir)
    {
        if (copy >= 0)
            ::close(copy);
        return false;
    }
    ::rewinddir(dir);
    bool ok = true;
    while (const dirent* entry = ::readdir(dir))
    {
        const char* name = entry->d_name;
        if (name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0)))
            continue;
        struct stat st;
        if (::fstatat(folderFd, name, &st, AT_SYMLINK_NOFOLLOW) != 0)
        {
            ok = ok && errno == ENOENT; // gone meanwhile
            continue;
        }
        if (S_ISDIR(st.st_mode))
        {
            CToviFd child(::openat(folderFd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
            if (!child.IsValid() || ::fstat(child.Get(), &st) != 0 || !narrow(child.Get(), st))
                ok = false;
            else if (depth < kMaxDepth)
                ok = narrowBelow(child.Get(), depth + 1) && ok;
        }
        else if (S_ISREG(st.st_mode))
        {
            // Opened without following a link, so what is narrowed is what
            // was looked at, even if the name is replaced meanwhile.
            CToviFd file(::openat(folderFd, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
            if (file.IsValid())
                ok = ::fstat(file.Get(), &st) == 0 && (!S_ISREG(st.st_mode) || narrow(file.Get(), st)) && ok;
            else if (errno == EACCES && (st.st_mode & 077) != 0)
                // Not readable by its owner either: by name, still never through a link.
                ok = ::fchmodat(folderFd, name, st.st_mode & 0700, AT_SYMLINK_NOFOLLOW) == 0 && ok;
            else
                ok = false;
        }
        // Symbolic links and anything else stay as they are.
    }
    ::closedir(dir);
    return ok;
}
} // namespace

bool toviMakePrivatePath(const QString& path)
{
    const QString clean = QDir::cleanPath(QDir(path).absolutePath());
    if (QFileInfo(clean).isDir())
        return true;
    const QString parent = QFileInfo(clean).absolutePath();
    if (parent != clean && !toviMakePrivatePath(parent))
        return false;
    if (::mkdir(QFile::encodeName(clean).constData(), kFolderMode) != 0 && errno != EEXIST)
        return false;
    return QFileInfo(clean).isDir();
}

bool toviOpenSave(QSaveFile& file, QIODevice::OpenMode mode)
{
    return file.open(mode | QIODevice::Unbuffered);
}

bool toviOpenPrivate(QSaveFile& file, QIODevice::OpenMode mode)
{
    if (!toviOpenSave(file, mode))
        return false;
    if (file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        return true;
    file.cancelWriting(); // commit() fails now, and the temporary file goes with the object
    return false;
}

bool toviOpenExport(QSaveFile& file, QIODevice::OpenMode mode)
{
    if (QFileInfo::exists(file.fileName()))
        return toviOpenSave(file, mode);
    return toviOpenPrivate(file, mode);
}

bool toviNarrowDataFolderModes(const QString& folder)
{
    CToviFd root(::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    struct stat st;
    if (!root.IsValid() || ::fstat(root.Get(), &st) != 0)
        return false;
    const bool narrowed = narrow(root.Get(), st);
    return narrowBelow(root.Get(), 0) && narrowed;
}

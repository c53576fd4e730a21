// Any bytes as a backup file: checked whole as the restore dialog checks it,
// then restored into a profile folder of a scratch data folder. A backup the
// check refuses, or whose files are damaged, changes nothing; one it accepts replaces the profile folder
// with exactly its entries; and no input writes anything outside the
// profile folder (no "..", absolute or "\"-escaped path gets out).
#include "CToviBackup.h"
#include "CToviBackupFormat.h"
#include "toviFuzz.h"

#include <QDirIterator>
#include <QFileInfo>

#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace
{
const QByteArray kOld = "<old/>";

// Every path under folder, relative to it, with "/" after folders.
QStringList tree(const QString& folder)
{
    QStringList paths;
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
    {
        it.next();
        const QFileInfo info = it.fileInfo();
        paths << QDir(folder).relativeFilePath(info.filePath()) +
                     (info.isDir() ? QStringLiteral("/") : QString());
    }
    paths.sort();
    return paths;
}

// The same for the fuzz root, without the scratch folder.
QStringList treeOutsideScratch()
{
    QStringList paths;
    for (const QString& path : tree(toviFuzzRoot()))
        if (!path.startsWith(QLatin1String("scratch/")))
            paths << path;
    return paths;
}

QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}
} // namespace

TOVI_FUZZ_INITIALIZE()

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString backup = toviFuzzWrite(QStringLiteral("input.pbk"), data, size);
    const QString scratch = QFileInfo(backup).absolutePath();
    const QString parent = scratch + QStringLiteral("/data");
    const QString profile = parent + QStringLiteral("/{PROFILE}");
    for (const char* sub : {"modsw", "modsd", "modsc", "pictures"})
        QDir().mkpath(profile + QLatin1Char('/') + QLatin1String(sub));
    {
        QFile old(profile + QStringLiteral("/profile.xml"));
        if (!old.open(QIODevice::WriteOnly) || old.write(kOld) != kOld.size())
            std::abort();
    }
    const QStringList before = tree(scratch);
    const QStringList outside = treeOutsideScratch();

    // The whole-file check, with the entries it accepts.
    const int fd = ::open(QFile::encodeName(backup).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        std::abort();
    CToviBackupInfo info;
    std::vector<CToviBackupFormat::Entry> entries;
    QString why;
    const CToviBackupFormat::CheckResult checked = CToviBackupFormat::Check(
        fd, info, &entries, [](int, const CToviBackupFormat::Entry&) { return true; }, why);
    ::close(fd);
    if (checked == CToviBackupFormat::Valid)
    {
        if (int(entries.size()) != info.count || info.fileSize != size)
            std::abort();
        for (const CToviBackupFormat::Entry& entry : entries)
            if (entry.offset + entry.length > size)
                std::abort();
    }

    // The restore: refused when the check refuses, or when a file of an
    // accepted backup is damaged (a database that is no profile's, XML that
    // does not parse); never outside the profile folder.
    CToviBackup restore;
    const CToviBackup::Result result = restore.Restore(backup, profile);
    if (result == CToviBackup::Damaged ? checked != CToviBackupFormat::Valid
                                       : (result == CToviBackup::Ok) != (checked == CToviBackupFormat::Valid))
        std::abort();
    const QStringList after = tree(scratch);
    if (treeOutsideScratch() != outside)
        std::abort();
    if (result != CToviBackup::Ok)
    {
        if (after != before || contents(profile + QStringLiteral("/profile.xml")) != kOld)
            std::abort();
        return 0;
    }
    QStringList expected{QStringLiteral("data/"), QStringLiteral("data/{PROFILE}/"),
                         QStringLiteral("input.pbk")};
    for (const char* sub : {"modsw", "modsd", "modsc", "pictures"})
        expected << QStringLiteral("data/{PROFILE}/%1/").arg(QLatin1String(sub));
    for (const CToviBackupFormat::Entry& entry : entries)
    {
        const QString path =
            entry.folder.isEmpty() ? entry.name : entry.folder + QLatin1Char('/') + entry.name;
        expected << QStringLiteral("data/{PROFILE}/") + path;
        if (QFileInfo(profile + QLatin1Char('/') + path).size() != qint64(entry.length))
            std::abort();
    }
    expected.sort();
    if (after != expected)
        std::abort();
    return 0;
}

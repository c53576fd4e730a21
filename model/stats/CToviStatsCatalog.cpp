/*
 * Lists the statistic items a user can pick: body items come from the profile's templates file,
 * and exercise items from the `meta` elements of the workout library's sets. Body items are kept
 * in one process-wide cache, guarded by a mutex. The cache entry is tagged with the file's device,
 * inode, size and modification time, and is reused only while a fresh stat of the path still
 * matches. Each exercise lookup has two forms: one loads the library itself, and the other takes a
 * library already loaded, so a caller asking about many exercises reads it once. Failures return
 * false and leave the reason in m_csLastError.
 */
#include "CToviStatsCatalog.h"

#include "CToviFileException.h"
#include "CToviLibrary.h"
#include "CToviPathBuilder.h"
#include "CToviXmlDocument.h"
#include "toviBuilderXml.h"

#include <QFile>
#include <QMutex>
#include <QSet>

#include <sys/stat.h>

#include <algorithm>

namespace
{
// BodyGroup hands out exactly these two strings and IsBodyGroup accepts exactly them, compared
// with case.
const QString kMeasurements = QStringLiteral("Measurements");
const QString kGeneral = QStringLiteral("General");

// The exercise's statistic items from its sets' `meta` elements.
QList<toviStatsItemTag> itemsOf(const QString& exercise, const QList<CToviLibrarySet>& sets)
{
    QList<toviStatsItemTag> items;
    QSet<QString> names;
    for (const CToviLibrarySet& set : sets)
        for (const toviLibraryMetaTag& meta : set.Metas())
        {
            // The first `meta` of a name wins, across all sets in order. A meta with an empty name
            // or storage is never an item. Category 1 makes Key() include the exercise, so two
            // exercises may share an item name.
            if (!meta.name.isEmpty() && !meta.storage.isEmpty() && !names.contains(meta.name))
            {
                names.insert(meta.name);
                items.append({meta.name, exercise, meta.storage, 1});
            }
        }
    return items;
}
// What tells one state of a file from another: a file the program writes is
// renamed into place, so a new version is a new inode as well.
struct FileStateTag
{
    // False when stat failed. Two failed states compare equal, so callers check `read` before
    // trusting a match.
    bool read = false;
    dev_t device = 0;
    ino_t inode = 0;
    qint64 size = 0;
    qint64 seconds = 0;
    long nanoseconds = 0;

    bool operator==(const FileStateTag&) const = default;
};

FileStateTag fileState(const QString& path)
{
    struct stat info = {};
    // The modification time keeps its nanoseconds, so two writes in the same second with the same
    // size still differ when the inode is reused.
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return {};
    return {true, info.st_dev, info.st_ino, info.st_size, info.st_mtim.tv_sec, info.st_mtim.tv_nsec};
}

// The body items of the templates file read last, for as long as it stays as
// it was: the sheet, the report editor and every import ask for them.
struct BodyItemsCacheTag
{
    QMutex mutex;
    QString path;
    FileStateTag state;
    QList<toviStatsItemTag> items;
};

BodyItemsCacheTag& bodyItemsCache()
{
    // A function-local static is built once even when threads race on the first call; the mutex
    // guards its fields afterwards.
    static BodyItemsCacheTag cache;
    return cache;
}
} // namespace

CToviStatsCatalog::CToviStatsCatalog(const QString& login) : m_csLogin(login) {}

QList<toviStatsItemTag> CToviStatsCatalog::ExerciseItems(const QString& exercise,
                                                         const QList<CToviLibrarySet>& sets)
{
    return itemsOf(exercise, sets);
}

QString CToviStatsCatalog::BodyGroup(const QString& storage)
{
    return storage == QLatin1String("length") ? kMeasurements : kGeneral;
}

bool CToviStatsCatalog::IsBodyGroup(const QString& group)
{
    return group == kMeasurements || group == kGeneral;
}

bool CToviStatsCatalog::GetBodyItems(QList<toviStatsItemTag>& items)
{
    items.clear();
    m_csLastError.clear();
    if (m_csLogin.isEmpty() || !CToviPathBuilder::IsValid())
    {
        m_csLastError = tr("Nobody is logged in.");
        return false;
    }
    CToviXmlDocument templates;
    const QString path = CToviPathBuilder::GetProfileTemplatePath(m_csLogin);
    const FileStateTag before = fileState(path);
    BodyItemsCacheTag& cache = bodyItemsCache();
    {
        const QMutexLocker locker(&cache.mutex);
        // A path that could not be stat'ed never takes the cache, so Load below reports why the
        // file is missing. The lock is released before parsing, so other threads are not held up
        // by a slow read.
        if (before.read && cache.path == path && cache.state == before)
        {
            items = cache.items;
            return true;
        }
    }
    // Load either returns false with a parse error or throws a file error. Both leave `items`
    // empty and return false.
    try
    {
        if (!templates.Load(path))
            m_csLastError = tr("The templates could not be read.\n\n") + templates.GetParseError();
    }
    catch (const CToviFileException& error)
    {
        m_csLastError = error.GetFileName() + QStringLiteral(": ") + error.GetReason();
    }
    if (!m_csLastError.isEmpty())
        return false;
    QSet<QString> names;
    // Only items of type "stats", their parts named "bodystats" and those parts' properties count.
    // A name seen in an earlier property keeps its first entry. Storage "length" gives group
    // "Measurements", and any other storage gives "General".
    toviForEachChild(templates.AsNode(), QLatin1String("item"),
                     [&](const CToviXmlNode& item)
                     {
                         if (item.GetValue(QStringLiteral("type")) != QLatin1String("stats"))
                             return;
                         toviForEachChild(
                             item, QLatin1String("part"),
                             [&](const CToviXmlNode& part)
                             {
                                 if (part.GetValue(QStringLiteral("name")) != QLatin1String("bodystats"))
                                     return;
                                 toviForEachChild(part, QLatin1String("property"),
                                                  [&](const CToviXmlNode& property)
                                                  {
                                                      const QString name =
                                                          property.GetValue(QStringLiteral("name"));
                                                      const QString storage =
                                                          property.GetValue(QStringLiteral("storage"));
                                                      if (name.isEmpty() || names.contains(name))
                                                          return;
                                                      names.insert(name);
                                                      items.append({name, BodyGroup(storage), storage, 0});
                                                  });
                             });
                     });
    // Kept only when the file did not change while it was read.
    if (before.read && fileState(path) == before)
    {
        // The cache holds a single path, so asking for another login's templates replaces the
        // entry.
        const QMutexLocker locker(&cache.mutex);
        cache.path = path;
        cache.state = before;
        cache.items = items;
    }
    return true;
}

bool CToviStatsCatalog::GetExercises(QList<toviStatsExerciseTag>& exercises)
{
    exercises.clear();
    CToviLibrary library(m_csLogin, toviModuleWorkout);
    if (!library.Load())
    {
        m_csLastError = library.GetLastError();
        return false;
    }
    GetExercises(library, exercises);
    return true;
}

void CToviStatsCatalog::GetExercises(const CToviLibrary& library, QList<toviStatsExerciseTag>& exercises)
{
    exercises.clear();
    m_csLastError.clear();
    // An entry is listed only when its sets yield an item. The stable sort keeps library order for
    // names that differ only in case.
    for (const toviLibraryEntryTag& entry : library.GetEntries())
        if (!itemsOf(entry.name, library.GetSets(entry.id)).isEmpty())
            exercises.append({entry.id, entry.name});
    std::stable_sort(exercises.begin(), exercises.end(),
                     [](const toviStatsExerciseTag& left, const toviStatsExerciseTag& right)
                     { return left.name.compare(right.name, Qt::CaseInsensitive) < 0; });
}

bool CToviStatsCatalog::GetExerciseItems(const QString& id, QList<toviStatsItemTag>& items)
{
    items.clear();
    CToviLibrary library(m_csLogin, toviModuleWorkout);
    if (!library.Load())
    {
        m_csLastError = library.GetLastError();
        return false;
    }
    return GetExerciseItems(library, id, items);
}

bool CToviStatsCatalog::GetExerciseItems(const CToviLibrary& library, const QString& id,
                                         QList<toviStatsItemTag>& items)
{
    items.clear();
    m_csLastError.clear();
    const int index = library.IndexOf(id);
    if (index < 0)
    {
        m_csLastError = tr("The exercise \"%1\" is not in the library.").arg(id);
        return false;
    }
    // IndexOf has just confirmed the id, so the index is non-negative and the size_t cast is
    // exact.
    items = itemsOf(library.GetEntries()[size_t(index)].name, library.GetSets(id));
    return true;
}

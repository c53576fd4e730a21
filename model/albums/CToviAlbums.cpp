/*
 * Keeps a profile's photo albums in one XML file with root element slides, and the picture files
 * in a pictures folder. Every change reloads the file, edits the XML through a callback inside
 * changeAndSave, saves it, and only then rebuilds m_Albums. m_Albums is the in-memory list that
 * the Find methods return pointers into. Picture files are copied in under temporary names and
 * then renamed to fresh GUID names. A file is removed only after a successful save, and only when
 * no remaining picture names it. Failures return false and leave their reason in m_csLastError.
 */
#include "CToviAlbums.h"

#include "CToviFileException.h"
#include "CToviPathBuilder.h"
#include "CToviXmlDocument.h"
#include "toviBuilderXml.h"
#include "toviPosixFile.h"
#include "toviPrivateFiles.h"
#include "toviUtils.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSet>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>

namespace
{
// New albums and pictures are numbered upwards from here; the first is
// 00002af9.
constexpr uint kFirstId = 0x2AF8;

// Copies into the pictures folder are written under this prefix and renamed
// to their final name once whole; a leftover of a crashed copy is removed by
// the next one.
const char* const kCopyPrefix = ".picture-copy-";

const QLatin1String kAlbum("album");
const QLatin1String kPicture("picture");
const QLatin1String kDescription("description");

QString albumNotFound()
{
    return CToviAlbums::tr("The album could not be found; it may have been deleted.");
}

QString pictureNotFound()
{
    return CToviAlbums::tr("The picture could not be found; it may have been deleted.");
}

// Reads a picture element's attributes; a date that does not parse gives an invalid QDate.
toviPictureTag pictureOf(const CToviXmlNode& element)
{
    return {element.GetValue(QStringLiteral("id")), element.GetValue(QStringLiteral("name")),
            CToviAlbums::ParseDate(element.GetValue(QStringLiteral("date"))),
            element.GetValue(QStringLiteral("file"))};
}

// Pictures are collected in document order; only the first description child is read.
toviAlbumTag albumOf(const CToviXmlNode& element)
{
    toviAlbumTag album;
    album.id = element.GetValue(QStringLiteral("id"));
    album.name = element.GetValue(QStringLiteral("name"));
    album.created = CToviAlbums::ParseDate(element.GetValue(QStringLiteral("date")));
    // CDATA sections and text alike, all of it.
    album.description = toviFirstChild(element, kDescription).GetText();
    toviForEachChild(element, kPicture,
                     [&](const CToviXmlNode& picture) { album.pictures.append(pictureOf(picture)); });
    return album;
}

// Ids compare without regard to case, so 00002AF9 and 00002af9 name the same entry.
bool sameId(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Searches only the direct children of root and returns an invalid node when no album matches.
CToviXmlNode findAlbum(const CToviXmlNode& root, const QString& id)
{
    for (CToviXmlNode child = root.GetNode(0); child.IsValid(); child = child.GetNextSibling())
    {
        if (toviIsElement(child, kAlbum) && sameId(child.GetValue(QStringLiteral("id")), id))
            return child;
    }
    return CToviXmlNode();
}

CToviXmlNode findPicture(const CToviXmlNode& root, const QString& id)
{
    CToviXmlNode found;
    toviForEachChild(root, kAlbum,
                     [&](const CToviXmlNode& album)
                     {
                         // The inner loop stops at the first match. Once found is set, later
                         // albums' loops do not run either, so the first picture in document order
                         // wins.
                         for (CToviXmlNode child = album.GetNode(0); child.IsValid() && !found.IsValid();
                              child = child.GetNextSibling())
                         {
                             if (toviIsElement(child, kPicture) &&
                                 sameId(child.GetValue(QStringLiteral("id")), id))
                                 found = child;
                         }
                     });
    return found;
}

// The first id from the counter that no album (or, for pictures, no picture
// of any album) has.
QString freeId(const CToviXmlNode& root, bool picture)
{
    // Taken ids are lower-cased to match the lower-case hex the counter produces, so an upper-case
    // id in the file still blocks its number.
    QSet<QString> taken;
    toviForEachChild(root, kAlbum,
                     [&](const CToviXmlNode& album)
                     {
                         if (!picture)
                             taken.insert(album.GetValue(QStringLiteral("id")).toLower());
                         else
                             toviForEachChild(
                                 album, kPicture,
                                 [&](const CToviXmlNode& element)
                                 { taken.insert(element.GetValue(QStringLiteral("id")).toLower()); });
                     });
    // Counts upwards until an id is free. With 00002af9 and 00002afa taken, the result is
    // 00002afb. Album ids and picture ids are counted separately.
    for (uint counter = kFirstId + 1;; ++counter)
    {
        QString candidate = QString::asprintf("%08x", counter);
        if (!taken.contains(candidate))
            return candidate;
    }
}

// Replaces the album's description with one CDATA section holding text
// exactly; the XML layer writes a section that a reload would not give back
// ("]]>", a carriage return) as escaped text instead.
void setDescription(CToviXmlNode& album, const QString& text)
{
    // Every existing description is removed before the new one is inserted as the album's first
    // child.
    toviForEachChild(album, kDescription, [&](const CToviXmlNode& old) { album.RemoveNode(old); });
    CToviXmlNode description = album.InsertNode(0, QStringLiteral("description"));
    try
    {
        description.AppendCData(text);
    }
    catch (const CToviXmlException&)
    {
        // Any XML error while appending is rethrown with a translated message, which changeAndSave
        // then reports.
        throw CToviXmlException(CToviXmlException::kOutOfMemory,
                                CToviAlbums::tr("The description could not be stored."));
    }
}

// The picture file name's extension as stored: the source's, lower-cased,
// with its dot; none when it is anything but letters and digits.
QString extensionOf(const QString& source)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9]{1,16}$"));
    const QString suffix = QFileInfo(source).suffix();
    // "Photo.JPG" gives .jpg. "a.tar.gz" gives .gz, since only the last suffix counts. A suffix
    // containing a space, or longer than 16 characters, gives no extension.
    return plain.match(suffix).hasMatch() ? QLatin1Char('.') + suffix.toLower() : QString();
}

QString systemError()
{
    // Reads errno at once, so it must be called before anything else can change it.
    return toviSystemError(errno);
}
} // namespace

CToviAlbums::CToviAlbums(const QString& login) : m_csLogin(login) {}

const QString& CToviAlbums::RefusedNameCharacters()
{
    static const QString characters = QStringLiteral("\\/:*?\"|'<>&%_$;");
    return characters;
}

bool CToviAlbums::IsAcceptableName(const QString& name)
{
    // An empty name passes this check; the callers reject blank names themselves.
    for (const QChar c : name)
    {
        if (RefusedNameCharacters().contains(c))
            return false;
    }
    return true;
}

bool CToviAlbums::IsValidId(const QString& id)
{
    static const QRegularExpression pattern(QStringLiteral("^[0-9A-Fa-f]{8}$"));
    // Exactly eight hex digits. Every edit, delete and copy checks this before searching the XML.
    return pattern.match(id).hasMatch();
}

bool CToviAlbums::IsSafeFileName(const QString& file)
{
    // Rejects anything that could leave the folder when appended to it: separators of either kind,
    // the dot names and NUL.
    return !file.isEmpty() && file != QLatin1String(".") && file != QLatin1String("..") &&
           !file.contains(QLatin1Char('/')) && !file.contains(QLatin1Char('\\')) && !file.contains(QChar(0));
}

QString CToviAlbums::FormatDate(const QDate& day)
{
    // Two-digit day and month with a four-digit year; an invalid date becomes an empty text.
    return day.isValid() ? day.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

// Also accepts a one-digit day or month; any other form gives an invalid date.
QDate CToviAlbums::ParseDate(const QString& text)
{
    // Day and month with one or two digits, as "%d/%m/%Y" reads them.
    return QDate::fromString(text, QStringLiteral("d/M/yyyy"));
}

const toviAlbumTag* CToviAlbums::FindAlbum(const QString& id) const
{
    // The returned pointer points into m_Albums and is valid only until the next Load or
    // successful change rebuilds that list. An empty id never matches.
    for (const toviAlbumTag& album : m_Albums)
    {
        if (!id.isEmpty() && sameId(album.id, id))
            return &album;
    }
    return nullptr;
}

// When album is not null, it receives the album that holds the picture; it is left untouched when
// nothing matches.
const toviPictureTag* CToviAlbums::FindPicture(const QString& id, const toviAlbumTag** album) const
{
    for (const toviAlbumTag& candidate : m_Albums)
    {
        for (const toviPictureTag& picture : candidate.pictures)
        {
            if (!id.isEmpty() && sameId(picture.id, id))
            {
                if (album)
                    *album = &candidate;
                return &picture;
            }
        }
    }
    return nullptr;
}

QString CToviAlbums::GetPicturesFolder() const
{
    // Empty when nobody is logged in or the path builder is not set up; callers treat empty as
    // having no folder.
    if (m_csLogin.isEmpty() || !CToviPathBuilder::IsValid())
        return QString();
    return CToviPathBuilder::GetProfileModuleSlidesPath(m_csLogin);
}

QString CToviAlbums::GetPicturePath(const toviPictureTag& picture) const
{
    const QString folder = GetPicturesFolder();
    // Joined as folder + file, the same way copyIn names its copies. An unsafe file name gives an
    // empty path, so nothing outside the folder is addressed.
    return folder.isEmpty() || !IsSafeFileName(picture.file) ? QString() : folder + picture.file;
}

bool CToviAlbums::loadUrl(CToviXmlDocument& slides, QString& path)
{
    // Clearing the error here means an empty m_csLastError afterwards signals success, which
    // changeAndSave relies on when a change declines.
    m_csLastError.clear();
    if (m_csLogin.isEmpty() || !CToviPathBuilder::IsValid())
    {
        m_csLastError = tr("Nobody is logged in.");
        return false;
    }
    try
    {
        path = CToviPathBuilder::GetProfileSlidesPath(m_csLogin);
        // A damaged or foreign file is reported, not replaced, so no later change can overwrite
        // it.
        if (!slides.Load(path))
            m_csLastError = tr("\"%1\" is damaged: it cannot be read as XML. It is left as it "
                               "is; albums cannot be changed until it is mended or removed.\n\n%2")
                                .arg(path, slides.GetParseError());
        else if (slides.AsNode().Name() != QLatin1String("slides"))
            m_csLastError = tr("\"%1\" holds no album list (its root element is \"%2\", not "
                               "\"slides\"). It is left as it is; albums cannot be changed until "
                               "it is mended or removed.")
                                .arg(path, slides.AsNode().Name());
    }
    catch (const CToviFileException& error)
    {
        m_csLastError = error.GetFileName() + QStringLiteral(": ") + error.GetReason();
    }
    return m_csLastError.isEmpty();
}

void CToviAlbums::refreshView(const CToviXmlDocument& slides)
{
    m_Albums.clear();
    toviForEachChild(slides.AsNode(), kAlbum,
                     [&](const CToviXmlNode& album) { m_Albums.append(albumOf(album)); });
}

// Works in the order reload, edit, save, refresh, so the edit sees the file as it now is on disk
// and m_Albums changes only after a successful save. A change that returns false with an error
// fails. One that returns false without an error saves nothing, yet still refreshes and returns
// true.
template <typename Change> bool CToviAlbums::changeAndSave(Change&& change)
{
    CToviXmlDocument slides;
    QString path;
    if (!loadUrl(slides, path))
        return false;
    try
    {
        CToviXmlNode root = slides.AsNode();
        if (!change(root))
        {
            if (!m_csLastError.isEmpty())
                return false;
        }
        else if (!slides.Save(path))
        {
            // The layer names the file when the writing itself failed.
            const QString why = slides.GetSaveError();
            // Keeps the layer's text when it already names the file; otherwise the path is put in
            // front of it.
            m_csLastError = why.contains(path) ? why : tr("\"%1\" could not be written: %2").arg(path, why);
            return false;
        }
    }
    catch (const CToviXmlException& error)
    {
        // Also covers exceptions thrown by the change itself, including the one setDescription
        // rethrows.
        m_csLastError = tr("The album data could not be changed.\n\n") + error.Description();
        return false;
    }
    refreshView(slides);
    return true;
}

bool CToviAlbums::Load()
{
    // Cleared first, so a failed load leaves an empty list rather than stale albums.
    m_Albums.clear();
    CToviXmlDocument slides;
    QString path;
    if (!loadUrl(slides, path))
        return false;
    refreshView(slides);
    return true;
}

bool CToviAlbums::AddAlbum(const QString& name, const QString& description, const QDate& created,
                           QString* newId)
{
    // A name of only spaces is refused, but an accepted name is stored untrimmed.
    if (name.trimmed().isEmpty())
    {
        m_csLastError = tr("The name field is empty. Please enter a name.");
        return false;
    }
    QString id;
    const bool added = changeAndSave(
        [&](CToviXmlNode& root)
        {
            id = freeId(root, false);
            // A new album goes after all existing children of root.
            CToviXmlNode album = root.InsertNode(root.NumNodes(), QStringLiteral("album"));
            album.SetValue(QStringLiteral("id"), id);
            album.SetValue(QStringLiteral("name"), name);
            // Without a valid date, the album is dated today.
            album.SetValue(QStringLiteral("date"),
                           FormatDate(created.isValid() ? created : QDate::currentDate()));
            setDescription(album, description);
            return true;
        });
    // newId is written only after a successful save.
    if (added && newId)
        *newId = id;
    return added;
}

bool CToviAlbums::EditAlbum(const QString& id, const QString& name, const QString& description)
{
    if (name.trimmed().isEmpty())
    {
        m_csLastError = tr("The name field is empty. Please enter a name.");
        return false;
    }
    return changeAndSave(
        [&](CToviXmlNode& root)
        {
            // An id of the wrong form is treated as not found, without a search.
            CToviXmlNode album = IsValidId(id) ? findAlbum(root, id) : CToviXmlNode();
            if (!album.IsValid())
            {
                m_csLastError = albumNotFound();
                return false;
            }
            album.SetValue(QStringLiteral("name"), name);
            setDescription(album, description);
            return true;
        });
}

bool CToviAlbums::copyIn(const QString& source, QString& file)
{
    if (source.isEmpty())
    {
        m_csLastError = tr("No picture file was chosen.");
        return false;
    }
    // Non-blocking, so that a pipe chosen by mistake does not hang us.
    CToviFd in(::open(QFile::encodeName(source).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    struct stat info
    {
    };
    if (!in.IsValid() || ::fstat(in.Get(), &info) != 0)
    {
        m_csLastError = tr("The picture \"%1\" cannot be read: %2.").arg(source, systemError());
        return false;
    }
    // Devices, folders and pipes are refused after the descriptor is open, so the file checked is
    // the same one that is copied.
    if (!S_ISREG(info.st_mode))
    {
        m_csLastError = tr("\"%1\" is not a picture file.").arg(source);
        return false;
    }
    const QString folder = GetPicturesFolder();
    // The pictures folder is created if it is missing, before any copy is attempted.
    if (folder.isEmpty() || !toviMakePrivatePath(folder))
    {
        m_csLastError = tr("The pictures folder \"%1\" cannot be made.").arg(folder);
        return false;
    }
    // Clears temporary copies that earlier interrupted runs left under kCopyPrefix.
    CToviTempFile::RemoveAbandoned(folder, {QLatin1String(kCopyPrefix)});
    CToviTempFile copy;
    if (!copy.Create(folder, kCopyPrefix))
    {
        m_csLastError = tr("The picture cannot be copied into \"%1\": %2.").arg(folder, systemError());
        return false;
    }
    CToviRangeCopier copier;
    // Copies exactly the size fstat reported, starting at offset 0 in both files.
    if (copier.Copy(in.Get(), 0, copy.Get(), 0, std::uint64_t(info.st_size)) != CToviRangeCopier::Done)
    {
        m_csLastError = tr("The picture \"%1\" could not be copied into \"%2\": %3.")
                            .arg(source, folder, copier.GetErrorString());
        return false;
    }
    // A new name, never one of the folder's own files.
    const QString extension = extensionOf(source);
    QString name;
    // Draws GUID names until one matches neither a file nor a dangling link in the folder.
    do
        name = toviGetGUID() + extension;
    while (QFileInfo(folder + name).exists() || QFileInfo(folder + name).isSymLink());
    // The copy appears under its final name only here, after its whole content was written.
    if (!copy.ReplaceTarget(folder + name))
    {
        m_csLastError =
            tr("The picture \"%1\" could not be stored in \"%2\": %3.").arg(source, folder, systemError());
        return false;
    }
    // file is set only on success, so a caller can test it to know that a copy exists.
    file = name;
    return true;
}

bool CToviAlbums::AddPicture(const QString& albumId, const QString& source, const QString& title,
                             const QDate& taken, QString* newId)
{
    QString id;
    QString copied;
    const bool added = changeAndSave(
        [&](CToviXmlNode& root)
        {
            CToviXmlNode album = IsValidId(albumId) ? findAlbum(root, albumId) : CToviXmlNode();
            if (!album.IsValid())
            {
                m_csLastError = albumNotFound();
                return false;
            }
            // The copy is made inside the change, after the album was found, so a missing album
            // causes no copy.
            if (!copyIn(source, copied))
                return false;
            // Picture ids are unique across all albums, not only within this one.
            id = freeId(root, true);
            CToviXmlNode picture = album.InsertNode(album.NumNodes(), QStringLiteral("picture"));
            picture.SetValue(QStringLiteral("id"), id);
            picture.SetValue(QStringLiteral("name"), title);
            picture.SetValue(QStringLiteral("date"), FormatDate(taken));
            picture.SetValue(QStringLiteral("file"), copied);
            return true;
        });
    // When the copy succeeded but the save did not, the new file is deleted so that no file is
    // left that no picture names.
    if (!added && !copied.isEmpty())
        QFile::remove(GetPicturesFolder() + copied);
    if (added && newId)
        *newId = id;
    return added;
}

bool CToviAlbums::EditPicture(const QString& id, const QString& title, const QDate& taken,
                              const QString& source)
{
    QString copied;
    QString old;
    const bool edited = changeAndSave(
        [&](CToviXmlNode& root)
        {
            CToviXmlNode picture = IsValidId(id) ? findPicture(root, id) : CToviXmlNode();
            if (!picture.IsValid())
            {
                m_csLastError = pictureNotFound();
                return false;
            }
            // An empty source keeps the current file; only the title and date change.
            if (!source.isEmpty())
            {
                if (!copyIn(source, copied))
                    return false;
                old = picture.GetValue(QStringLiteral("file"));
                picture.SetValue(QStringLiteral("file"), copied);
            }
            picture.SetValue(QStringLiteral("name"), title);
            picture.SetValue(QStringLiteral("date"), FormatDate(taken));
            return true;
        });
    // A copy made for a failed edit is removed again.
    if (!edited && !copied.isEmpty())
        QFile::remove(GetPicturesFolder() + copied);
    // The old file goes only once the file no longer names it.
    if (edited && !old.isEmpty())
        removeUnused({old});
    return edited;
}

void CToviAlbums::removeUnused(const QStringList& files) const
{
    // Built from m_Albums, which changeAndSave has just refreshed from the saved file, so a file
    // still named by any picture is kept. For example, if two pictures share a.jpg and one is
    // deleted, a.jpg stays because the other still names it.
    QSet<QString> kept;
    for (const toviAlbumTag& album : m_Albums)
    {
        for (const toviPictureTag& picture : album.pictures)
            kept.insert(picture.file);
    }
    for (const QString& file : files)
    {
        // Only bare names inside the pictures folder; a link goes, not what it names.
        const QString path = GetPicturePath({QString(), QString(), QDate(), file});
        if (!kept.contains(file) && !path.isEmpty())
            QFile::remove(path);
    }
}

bool CToviAlbums::deleteEntry(const QString& id, bool album)
{
    QStringList files;
    const bool deleted = changeAndSave(
        [&](CToviXmlNode& root)
        {
            // A malformed id is an error, unlike a well-formed id that matches nothing.
            if (!IsValidId(id))
            {
                m_csLastError = album ? albumNotFound() : pictureNotFound();
                return false;
            }
            // Albums are searched among root's children, pictures among all albums.
            const CToviXmlNode element = album ? findAlbum(root, id) : findPicture(root, id);
            // One that is gone already (deleted in another window) is no error.
            if (!element.IsValid())
                return false;
            // Deleting an album collects the files of all its pictures for removal.
            if (album)
                toviForEachChild(element, kPicture,
                                 [&](const CToviXmlNode& picture)
                                 { files.append(picture.GetValue(QStringLiteral("file"))); });
            else
                files.append(element.GetValue(QStringLiteral("file")));
            // The element is removed from its own parent: root for an album, the album for a
            // picture.
            element.Parent().RemoveNode(element);
            return true;
        });
    // The files go only once the saved file no longer names them.
    if (deleted)
        removeUnused(files);
    // Also true when the entry was already gone, since changeAndSave treats a silent decline as
    // success; files is then empty.
    return deleted;
}

bool CToviAlbums::DeletePicture(const QString& id)
{
    return deleteEntry(id, false);
}

bool CToviAlbums::DeleteAlbum(const QString& id)
{
    return deleteEntry(id, true);
}

bool CToviAlbums::CopyPictureTo(const QString& id, const QString& target)
{
    // Reads the file afresh rather than using m_Albums, so the copy follows the current file on
    // disk.
    CToviXmlDocument slides;
    QString path;
    if (!loadUrl(slides, path))
        return false;
    const CToviXmlNode element = IsValidId(id) ? findPicture(slides.AsNode(), id) : CToviXmlNode();
    if (!element.IsValid())
    {
        m_csLastError = pictureNotFound();
        return false;
    }
    const toviPictureTag picture = pictureOf(element);
    const QString source = GetPicturePath(picture);
    if (source.isEmpty())
    {
        m_csLastError = tr("The picture's file name \"%1\" is not a file of the pictures folder; "
                           "it is not used.")
                            .arg(picture.file);
        return false;
    }
    if (target.isEmpty())
    {
        m_csLastError = tr("No file to copy the picture to was given.");
        return false;
    }
    // A link in the pictures folder is not followed out of it.
    CToviFd in(::open(QFile::encodeName(source).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
    struct stat info
    {
    };
    // errno is read right after the failed open. ENOENT and ELOOP get their own messages; ELOOP is
    // what O_NOFOLLOW gives for a link.
    if (!in.IsValid())
    {
        m_csLastError = errno == ENOENT ? tr("The picture file \"%1\" is missing.").arg(source)
                        : errno == ELOOP
                            ? tr("\"%1\" is a link, not a picture file; it is not followed.").arg(source)
                            : tr("The picture file \"%1\" cannot be read: %2.").arg(source, systemError());
        return false;
    }
    if (::fstat(in.Get(), &info) != 0 || !S_ISREG(info.st_mode))
    {
        m_csLastError = tr("\"%1\" is not a picture file.").arg(source);
        return false;
    }
    struct stat existing
    {
    };
    // Compares the target's device and inode with the open source, so another path to the same
    // file is refused, whether through a hard link or a symbolic link.
    if (::stat(QFile::encodeName(target).constData(), &existing) == 0 && existing.st_dev == info.st_dev &&
        existing.st_ino == info.st_ino)
    {
        m_csLastError = tr("The picture cannot be copied onto itself.");
        return false;
    }
    // The target's folder is canonicalized, so a path that reaches the pictures folder through a
    // link is also refused. An empty result, when the folder is missing, skips this check.
    const QString targetFolder = QFileInfo(QFileInfo(target).absolutePath()).canonicalFilePath();
    if (!targetFolder.isEmpty() && targetFolder == QFileInfo(GetPicturesFolder()).canonicalFilePath())
    {
        m_csLastError = tr("A picture cannot be copied into the albums' own pictures folder.");
        return false;
    }
    QFile input;
    QSaveFile output(target);
    // QFile reads the already open descriptor without taking it over, so CToviFd still closes it.
    if (!input.open(in.Get(), QIODevice::ReadOnly | QIODevice::Unbuffered, QFileDevice::DontCloseHandle) ||
        !toviOpenExport(output))
    {
        m_csLastError = tr("\"%1\" cannot be written: %2.").arg(target, output.errorString());
        return false;
    }
    // Copies in 1 MiB blocks until read returns 0 at end of file.
    QByteArray buffer(1 << 20, Qt::Uninitialized);
    for (qint64 read = 0; (read = input.read(buffer.data(), buffer.size())) != 0;)
    {
        if (read < 0 || output.write(buffer.constData(), read) != read)
        {
            m_csLastError =
                read < 0 ? tr("The picture file \"%1\" cannot be read: %2.").arg(source, input.errorString())
                         : tr("\"%1\" could not be written: %2.").arg(target, output.errorString());
            // Discards the partial output, so the target keeps whatever it held before.
            output.cancelWriting();
            return false;
        }
    }
    // The target is replaced only by commit, after all the data was written.
    if (!output.commit())
    {
        m_csLastError = tr("\"%1\" could not be written: %2.").arg(target, output.errorString());
        return false;
    }
    return true;
}

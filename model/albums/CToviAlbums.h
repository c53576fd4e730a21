#pragma once

#include "toviModelGlobal.h"

#include <QCoreApplication>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

class CToviXmlDocument;
class CToviXmlNode;

// One picture of an album: a "picture" element of the profile's "slides.xml".
struct toviPictureTag
{
    QString id;   // eight lower-case hexadecimal digits, unique in the file
    QString name; // the title
    QDate date;   // the day the picture was taken; invalid when unreadable
    QString file; // the stored file's name inside the pictures folder, as written in the file
};

// One album: an "album" element of "slides.xml", with its pictures in order.
struct toviAlbumTag
{
    QString id; // eight lower-case hexadecimal digits
    QString name;
    QString description;
    QDate created;
    QList<toviPictureTag> pictures;
};

// The photo albums of a profile: "slides.xml" and the pictures folder.
//
// Load() reads the file into a snapshot; every change loads the file again,
// edits it, writes it through the XML layer (a temporary file renamed into
// place) and refreshes the snapshot. Whatever fails returns false with
// GetLastError() saying why, and leaves the file, the pictures and the
// snapshot as they were.
//
// Picture files are only ever touched inside the pictures folder: a `file`
// value that is not a bare name there (separators, "." or "..", empty) gives
// no path, so a hand-edited file can neither delete nor copy anything else.
// Ids given from outside (page commands) are accepted only as eight
// hexadecimal digits.
//
// Order of work, so that a crash or a failed save loses nothing: a new or
// replacing picture is copied in first, the file saved next, and only then
// is a replaced picture's old file deleted (a failed save removes the new
// copy instead); deleting a picture or an album saves the file first and
// then deletes the picture files, a missing one not counting as a failure.
class TOVIMODEL_EXPORT CToviAlbums
{
    Q_DECLARE_TR_FUNCTIONS(CToviAlbums)

public:
    explicit CToviAlbums(const QString& login);

    // Reads "slides.xml" (a missing or empty file is an empty list). false
    // with the reason for a file that cannot be read or parsed; the snapshot
    // is then empty.
    bool Load();
    const QList<toviAlbumTag>& GetAlbums() const { return m_Albums; }
    // nullptr when no album or picture has the id.
    const toviAlbumTag* FindAlbum(const QString& id) const;
    const toviPictureTag* FindPicture(const QString& id, const toviAlbumTag** album = nullptr) const;

    // The pictures folder, with a trailing separator.
    QString GetPicturesFolder() const;
    // The full path of a picture's file; empty when its `file` is not a
    // bare name inside the pictures folder.
    QString GetPicturePath(const toviPictureTag& picture) const;

    // Changes. A new album or picture gets the next free id (written into
    // newId when given); dates are stored "dd/MM/yyyy".
    bool AddAlbum(const QString& name, const QString& description, const QDate& created,
                  QString* newId = nullptr);
    bool EditAlbum(const QString& id, const QString& name, const QString& description);
    bool DeleteAlbum(const QString& id);
    // Copies source into the pictures folder under a new generated name
    // (GUID + the source's extension) and adds the picture at the album's end.
    bool AddPicture(const QString& albumId, const QString& source, const QString& title, const QDate& taken,
                    QString* newId = nullptr);
    // Sets title and date; a non-empty source replaces the picture's file.
    bool EditPicture(const QString& id, const QString& title, const QDate& taken,
                     const QString& source = QString());
    bool DeletePicture(const QString& id);
    // Copies the picture's file to target, replacing an existing target
    // through a temporary file renamed into place (the caller has asked).
    bool CopyPictureTo(const QString& id, const QString& target);

    const QString& GetLastError() const { return m_csLastError; }

    // The characters album names and picture titles may not hold:
    // \ / : * ? " | ' < > & % _ $ ;
    static const QString& RefusedNameCharacters();
    static bool IsAcceptableName(const QString& name); // none of the above (empty passes)

    // Eight hexadecimal digits (either case).
    static bool IsValidId(const QString& id);
    // A bare file name: not empty, no separator, not "." or "..".
    static bool IsSafeFileName(const QString& file);
    static QString FormatDate(const QDate& day); // "dd/MM/yyyy"
    static QDate ParseDate(const QString& text); // invalid for anything else

private:
    // slides.xml of the profile, and its path; false with the reason.
    bool loadUrl(CToviXmlDocument& slides, QString& path);
    // Loads slides.xml, lets change edit its root and saves it when change
    // returns true (false: nothing to save, or a failure when it set the
    // last error); the snapshot follows the file.
    template <typename Change> bool changeAndSave(Change&& change);
    // The snapshot from a loaded document.
    void refreshView(const CToviXmlDocument& slides);
    // Copies source into the pictures folder under a new name, written into
    // file; false with the reason, leaving nothing behind.
    bool copyIn(const QString& source, QString& file);
    // Removes the picture files of these `file` values that no picture of
    // the snapshot names any more (bare names only; a link goes, not what it
    // names). A file already gone is no failure.
    void removeUnused(const QStringList& files) const;
    // Removes the album or picture with the id, then its files.
    bool deleteEntry(const QString& id, bool album);

    QString m_csLogin;
    QString m_csLastError;
    QList<toviAlbumTag> m_Albums;
};

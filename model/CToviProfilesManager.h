#pragma once

#include "toviModelGlobal.h"

#include "toviError.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QList>
#include <QString>

class CToviProfileCollection;

// An entry of a profile's exercise library or report definitions, as the
// profiles manager lists it.
struct toviProfileItemTag
{
    QString name;
    QString id;

    bool operator==(const toviProfileItemTag&) const = default;
};

// What the profiles manager does to the profiles of the computer, apart from
// its windows: finding the administrator, listing a profile's exercises and
// reports, checking the administrator's password, resetting a password and
// deleting a profile. Every operation reads the profiles file afresh and
// writes it at once, so other windows and processes see the change.
class TOVIMODEL_EXPORT CToviProfilesManager
{
    Q_DECLARE_TR_FUNCTIONS(CToviProfilesManager)

public:
    static constexpr const char* DefaultPassword = "bluefern";

    explicit CToviProfilesManager(const QString& profilesFile) : m_csProfilesFile(profilesFile) {}

    const QString& GetProfilesFile() const { return m_csProfilesFile; }

    // The profile created first, before 1 January 2040 (a profile whose
    // creation time is no date never counts); of equal times the first in
    // enumeration order. Empty when there is none.
    static QString FindAdministrator(CToviProfileCollection& profiles);
    QString FindAdministrator() const;

    // true when password is the administrator's, or when there is no
    // administrator to ask.
    bool CheckAdministratorPassword(const char* password) const;

    // The exercises of the profile's library that its builder lists (named,
    // identified, with at least one set), and its report definitions other
    // than charts, in file order. Empty when the file cannot be read.
    static QList<toviProfileItemTag> ReadLibraryItems(const QString& login);
    static QList<toviProfileItemTag> ReadReports(const QString& login);

    // Sets the password of login to DefaultPassword and saves the profiles
    // file. 22 when there is no such profile; the profiles file's error when
    // it cannot be read or written (GetErrorString() says why).
    toviError ResetPassword(const QString& login);

    // Moves the profile's folder to the trash, then removes its record and
    // saves the profiles file, then deletes the profile's picture (the copy
    // kept in the data folder). A folder that is already gone is no obstacle.
    // When the folder cannot be trashed nothing changes (5); when the
    // profiles file cannot be written the folder is put back from the trash.
    toviError DeleteProfile(const QString& login);

    QString GetErrorString() const { return m_csError; }

private:
    toviError fail(toviError error, const QString& why);
    // Moves path into the user's trash; trashed is where it went.
    static bool moveToTrash(const QString& path, QString& trashed);
    // Moves a trashed folder back to path and drops the trash's note of it.
    static void putBack(const QString& trashed, const QString& path);

    QString m_csProfilesFile;
    QString m_csError;
};

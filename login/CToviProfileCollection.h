#pragma once

#include "CToviProfile.h"
#include "toviError.h"
#include "toviLoginGlobal.h"

#include <QCoreApplication>
#include <QHash>
#include <QString>
#include <memory>
#include <vector>

// The profiles of the user, loaded from the profiles file (usually
// CToviPathBuilder::GetProfilesFile()) and keyed by login name,
// case-sensitively. The collection owns its profiles; it is a snapshot of the
// file, written back only by Serialize().
//
// Operations record their outcome as the last error:
//   load (constructor): 5 the file is missing or unreadable, 23 its size is
//       not a multiple of 1100 (nothing loaded, the file left alone), 20 it
//       is empty; a later record with the same login replaces an earlier one;
//   CreateEntity: 21 the login exists, 19 it is empty, else the error of the
//       first profile file that could not be created;
//   DeleteEntity: 22 no such login;
//   Serialize: 20 the collection is empty (the file is deleted), 5 the file
//       could not be written (the old file is left whole).
// Profiles are enumerated in the order they were loaded or created.
class TOVILOGIN_EXPORT CToviProfileCollection
{
    Q_DECLARE_TR_FUNCTIONS(CToviProfileCollection)

public:
    explicit CToviProfileCollection(const QString& profilesFile);
    virtual ~CToviProfileCollection();

    CToviProfileCollection(const CToviProfileCollection&) = delete;
    CToviProfileCollection& operator=(const CToviProfileCollection&) = delete;

    // The profile of that login, or null. The collection keeps ownership.
    CToviProfile* operator[](const QString& login) const;

    // Creates a profile with this login (cut to 255 bytes of UTF-8 at a
    // character boundary; the cut name is the key), the password digest of
    // `password` and the current time, after creating its database and files
    // (CToviProfileSchema::CreateProfileDb, CreateProfileTemplate,
    // CreateProfileModuleDb, CreateProfileLibraryDb, stopping at the first
    // failure; files made before a failure stay). Returns the new profile, or
    // null with the last error set. Nothing is written to the profiles file
    // until Serialize().
    CToviProfile* CreateEntity(const QString& login, const char* password);
    // Removes and frees the profile; its folder and files stay. Returns the
    // last error: 0, or 22.
    toviError DeleteEntity(const QString& login);

    // Writes every profile in enumeration order to a temporary file in the
    // same folder (mode 0600) and renames it over the profiles file, so a
    // failure or a crash leaves the old file whole. Returns the last error.
    toviError Serialize();

    // Enumerate; null at the end. Deleting the profile last returned does not
    // break the enumeration.
    CToviProfile* GetFirst();
    CToviProfile* GetNext();
    int GetCount() const { return int(m_Profiles.size()); }

    toviError GetLastError() const { return m_LastError; }
    // What the last failing operation failed at and why; empty after success.
    QString GetErrorString() const { return m_csError; }
    QString GetPath() const { return m_csPath; }

    // The user's text for a login that is not in the profiles file.
    static QString GetNotFoundText();

protected:
    void loadUrl();
    void insert(std::unique_ptr<CToviProfile> profile);
    toviError setError(toviError error, const QString& why);

    QString m_csPath;
    std::vector<std::unique_ptr<CToviProfile>> m_Profiles;
    QHash<QString, CToviProfile*> m_Map;
    std::size_t m_nPosition = 0; // index of the next profile GetNext returns
    toviError m_LastError = toviSuccess;
    QString m_csError;
};

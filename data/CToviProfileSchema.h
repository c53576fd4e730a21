#pragma once

#include "toviDataGlobal.h"
#include "toviError.h"

#include <QString>

struct sqlite3;

// What a new profile starts with, and the schema of its database over the
// program's versions. CToviDatabase stays a plain SQLite connection; it asks
// Upgrade to bring every database it opens up to date.
//
// The files of a new profile. Each returns 0; 1 when a file cannot be
// written (GetCreateErrorString() tells which and why), leaving no partial
// file; 18 or 19 when the path builder has no data folder or the login is
// empty. A file that has content already is never touched, so running them
// again on an existing profile changes nothing.
//
// A profile database (the file header's application id is the program's)
// records its schema version in user_version. Upgrade brings one of an older
// version up in one transaction; one of a newer version than kSchemaVersion
// is refused with a message that says so.
class TOVIDATA_EXPORT CToviProfileSchema
{
public:
    // The schema version of the profile databases this program makes.
    static constexpr int kSchemaVersion = 3;

    // profile.db from the empty database embedded in toviData; 25 when that
    // template is missing.
    static toviError CreateProfileDb(const QString& login);
    // templates.xml.
    static toviError CreateProfileTemplate(const QString& login);
    // modsw.xml, modsd.xml, tree.xml, favorites.xml, slides.xml, charts.xml.
    static toviError CreateProfileModuleDb(const QString& login);
    // library.xml, a copy of the shipped library (an empty one without it).
    static toviError CreateProfileLibraryDb(const QString& login);
    // What the last failing creation call of this thread failed at (file name
    // and the system's reason); empty after a success.
    static QString GetCreateErrorString();

    // Brings the database open on db (the file at path, named in messages)
    // up to kSchemaVersion; a database that is not the program's is left as
    // it is. false with why when it is newer than this program knows or an
    // upgrade step fails; nothing in it was changed then.
    static bool Upgrade(sqlite3* db, const QString& path, QString& why);

    // Whether the file at path is a whole profile database: SQLite's
    // integrity check passes and it has the profile's tables. Read without
    // changing a byte (no upgrade, no journal); false with why.
    static bool CheckFile(const QString& path, QString& why);

protected:
    // CreateProfileDb with the template read from the resource `resource`.
    static toviError createProfileDb(const QString& login, const QString& resource);
};

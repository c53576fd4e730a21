#pragma once

#include "EntityDataTag.h"
#include "toviLoginGlobal.h"

#include <QDateTime>
#include <QString>
#include <cstddef>

// One profile: a login name, personal details, a picture and the digest of a
// password, held in the record that the profiles file stores. The record is
// wiped when the profile is released.
class TOVILOGIN_EXPORT CToviProfile
{
public:
    // A zeroed record.
    CToviProfile();
    // A copy of a record of the profiles file.
    explicit CToviProfile(const EntityDataTag& data);
    virtual ~CToviProfile();

    CToviProfile(const CToviProfile&) = delete;
    CToviProfile& operator=(const CToviProfile&) = delete;

    // The name fields take UTF-8 of at most 255 bytes; a longer text is cut
    // at a character boundary and false is returned. The login name is the
    // collection's key: rename a profile only through a fresh collection.
    bool SetLoginName(const QString& name);
    bool SetFirstName(const QString& name);
    bool SetLastName(const QString& name);
    QString GetLoginName() const;
    QString GetFirstName() const;
    QString GetLastName() const;

    void SetGender(char gender) { m_Data.m_cGender = gender; }
    char GetGender() const { return m_Data.m_cGender; }

    // Stored as six numbers, to the second; the getters give local times, or
    // an invalid QDateTime when the stored numbers are no date.
    void SetDOB(const QDateTime& dob);
    QDateTime GetDOB() const;
    void SetTimeCreated(const QDateTime& created);
    QDateTime GetTimeCreated() const;

    // Copies `file` into the data folder as "{GUID}" + its extension (written
    // under a temporary name and renamed into place), removes the picture
    // stored before and keeps the new path. Returns false, changing nothing,
    // when the copy cannot be made or its path does not fit the record. An
    // empty `file` removes the stored picture and clears the path. Only
    // pictures directly inside the data folder are ever removed.
    bool SetPicture(const QString& file);
    QString GetPicture() const;

    // Stores MD5(MD5(text)) of the zero-terminated UTF-8 text (null = empty).
    void SetPassword(const char* text);
    // Whether the digest of `text` is the stored one; compared in constant time.
    bool IsPasswordValid(const char* text) const;

    // The single MD5 of the text that the login session keeps.
    static void DigestPassword(const char* text, unsigned char (&digest)[EntityDataTag::DigestSize]);

    // The record, for saving.
    EntityDataTag* GetData() { return &m_Data; }
    const EntityDataTag* GetData() const { return &m_Data; }

protected:
    static void storedDigest(const char* text, unsigned char (&digest)[EntityDataTag::DigestSize]);
    static void setTime(qint32_le (&fields)[6], const QDateTime& time);
    static QDateTime getTime(const qint32_le (&fields)[6]);

    EntityDataTag m_Data;
};

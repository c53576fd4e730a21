#pragma once

// Profiles and files for tests: profiles made the way the program makes
// them (with their files), the data folder emptied, whole files read and
// written. Qt Core only.

#include "CToviPathBuilder.h"
#include "CToviProfile.h"
#include "CToviProfileCollection.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QList>
#include <QString>

// Empties the data folder of the test run.
inline void toviTestClearDataFolder()
{
    QDir(CToviPathBuilder::GetDataPath()).removeRecursively();
    QDir().mkpath(CToviPathBuilder::GetDataPath());
}

// Adds a profile with its files to the profiles file; "" when it worked,
// else what failed.
inline QString toviTestCreateProfile(const QString& login, const char* password)
{
    CToviProfileCollection profiles(CToviPathBuilder::GetProfilesFile());
    if (!profiles.CreateEntity(login, password))
        return QStringLiteral("CreateEntity: ") + profiles.GetErrorString();
    if (profiles.Serialize() != toviSuccess)
        return QStringLiteral("Serialize: ") + profiles.GetErrorString();
    return QString();
}

struct toviTestProfileTag
{
    QString login;
    const char* password = "pw";
    char gender = 'M';
    QDateTime created{}; // invalid: now
    QString first{};
    QString last{};
    QDateTime dob{};
};

// Creates the profiles with their files, in this order, in the profiles file;
// "" when it worked, else what failed.
inline QString toviTestCreateProfiles(const QList<toviTestProfileTag>& list)
{
    CToviProfileCollection profiles(CToviPathBuilder::GetProfilesFile());
    for (const toviTestProfileTag& p : list)
    {
        CToviProfile* profile = profiles.CreateEntity(p.login, p.password);
        if (!profile)
            return QStringLiteral("CreateEntity %1: %2").arg(p.login, profiles.GetErrorString());
        profile->SetGender(p.gender);
        profile->SetFirstName(p.first);
        profile->SetLastName(p.last);
        if (p.created.isValid())
            profile->SetTimeCreated(p.created);
        if (p.dob.isValid())
            profile->SetDOB(p.dob);
    }
    if (profiles.Serialize() != toviSuccess)
        return QStringLiteral("Serialize: ") + profiles.GetErrorString();
    return QString();
}

inline QByteArray toviTestRead(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline bool toviTestWrite(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// The profile's folder, without making it.
inline QString toviTestProfileFolder(const QString& login)
{
    return CToviPathBuilder::GetDataPath() + QLatin1Char('/') + CToviPathBuilder::GetProfileFolderName(login);
}

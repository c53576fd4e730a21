#pragma once

// Helpers for tests that need profiles and a login session: profiles made the
// way the program makes them, and a login answered without the dialog.

#include "CToviLogin.h"
#include "CToviPathBuilder.h"
#include "CToviProfile.h"
#include "CToviProfileCollection.h"

#include "toviLoginScript.h"
#include "toviWebTestUtils.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QString>
#include <gtest/gtest.h>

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

// Lets the event loop run for a while (for things that must not happen).
inline void toviSpinEvents(int ms)
{
    toviWaitFor([] { return false; }, ms);
}

inline QString toviJson(const QStringList& list)
{
    return QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(list)).toJson(QJsonDocument::Compact));
}

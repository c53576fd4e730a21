#pragma once

#include "toviModelGlobal.h"

#include <QString>

class CToviDatabase;

// Connects db to the database of login's profile. false with why (the
// database's message, or the file and reason when the profile's path cannot
// be made) when it cannot.
TOVIMODEL_EXPORT bool toviConnectProfileDb(CToviDatabase& db, const QString& login, QString& why);

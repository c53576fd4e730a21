#pragma once

// The start that the benchmarks of the program's files share: widgets
// without a display, and a data folder of their own, so no user's files are
// read or written.

#include "CToviPathBuilder.h"

#include <QByteArray>
#include <QTemporaryDir>
#include <QtGlobal>

// Before the QApplication: the offscreen platform unless one was chosen.
inline void toviBenchOffscreen()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

// Points the data folder (and HOME) into data and sets up the path builder;
// false when data is not usable.
inline bool toviBenchDataFolder(const QTemporaryDir& data)
{
    if (!data.isValid() || !qputenv("XDG_DATA_HOME", data.path().toUtf8()) ||
        !qputenv("HOME", data.path().toUtf8()))
        return false;
    CToviPathBuilder::Initialize();
    return true;
}

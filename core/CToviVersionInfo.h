#pragma once

#include "toviCoreGlobal.h"

#include <QString>

// The program's version numbers, compiled in from the CMake project version
// (major.minor.patch.tweak = major, minor, build, revision). Static only.
class TOVICORE_EXPORT CToviVersionInfo
{
public:
    CToviVersionInfo() = delete;

    // "major.minor.build.revision".
    static QString GetVersionNumber();
    static void GetVersionNumber(int& major, int& minor, int& build, int& revision);

    // Major first. Set when toviCore is loaded; not to be read from static
    // initialisers of other libraries' translation units before that.
    static const int m_nVersionNumbers[4];
    static const QString m_csVersion;
};

#include "CToviVersionInfo.h"

#include "toviVersion.h"

// "+ 0" turns a component that the project version leaves out (an empty
// macro) into 0 instead of a syntax error.
const int CToviVersionInfo::m_nVersionNumbers[4] = {
    TOVI_VERSION_MAJOR + 0,
    TOVI_VERSION_MINOR + 0,
    TOVI_VERSION_BUILD + 0,
    TOVI_VERSION_REVISION + 0,
};

const QString CToviVersionInfo::m_csVersion =
    QString::asprintf("%d.%d.%d.%d", TOVI_VERSION_MAJOR + 0, TOVI_VERSION_MINOR + 0, TOVI_VERSION_BUILD + 0,
                      TOVI_VERSION_REVISION + 0);

QString CToviVersionInfo::GetVersionNumber()
{
    return m_csVersion;
}

void CToviVersionInfo::GetVersionNumber(int& major, int& minor, int& build, int& revision)
{
    major = m_nVersionNumbers[0];
    minor = m_nVersionNumbers[1];
    build = m_nVersionNumbers[2];
    revision = m_nVersionNumbers[3];
}

#pragma once

#include "toviCoreGlobal.h"

#include <QString>
#include <stdexcept>

// Thrown when a file that must exist cannot be opened or written (a profile's
// default XML files). The program catches it around its file work and tells
// the user which file failed and why.
class TOVICORE_EXPORT CToviFileException : public std::runtime_error
{
public:
    CToviFileException(const QString& fileName, const QString& reason);

    const QString& GetFileName() const { return m_csFileName; }
    const QString& GetReason() const { return m_csReason; }

private:
    QString m_csFileName;
    QString m_csReason;
};

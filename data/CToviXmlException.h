#pragma once

#include "toviDataGlobal.h"

#include <QByteArray>
#include <QString>
#include <exception>

// Raised by the XML wrappers when a DOM operation on a valid wrapper fails (an
// invalid path or name, a node that is not where the call says, a node that
// cannot go where it is put, memory exhausted). Callers catch it around their
// file work, as every reader and writer of the program's XML files does.
class TOVIDATA_EXPORT CToviXmlException : public std::exception
{
public:
    // Error codes; the values are stable, callers may compare against them.
    static constexpr long kFail = 0x80004005L;
    static constexpr long kInvalidArgument = 0x80070057L;
    static constexpr long kOutOfMemory = 0x8007000EL;

    CToviXmlException(long code, const QString& description);

    long Error() const { return m_nCode; }
    const QString& Description() const { return m_csDescription; }
    const char* what() const noexcept override { return m_Utf8.constData(); }

private:
    long m_nCode;
    QString m_csDescription;
    QByteArray m_Utf8;
};

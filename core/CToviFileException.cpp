#include "CToviFileException.h"

CToviFileException::CToviFileException(const QString& fileName, const QString& reason)
    : std::runtime_error(QStringLiteral("%1: %2").arg(fileName, reason).toStdString()),
      m_csFileName(fileName), m_csReason(reason)
{
}

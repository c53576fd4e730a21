/*
 * Keeps the code, the description and its UTF-8 copy for what().
 */
#include "CToviXmlException.h"

CToviXmlException::CToviXmlException(long code, const QString& description)
    : m_nCode(code), m_csDescription(description), m_Utf8(description.toUtf8())
{
}

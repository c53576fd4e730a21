/*
 * Routes what libxml2 and libxslt report on the calling thread into the innermost live collector.
 * The constructor saves the thread's current collector and the three previous handler pairs, then
 * installs its own; the destructor puts them back in reverse order, so collectors on one thread
 * must be destroyed in the reverse order of their creation. Structured errors go straight to
 * AddMessage, while generic text is gathered in m_Pending and turned into one message per complete
 * line by flush. AddMessage drops a message equal to the one just before it and records the first
 * error-level report as First.
 */
#include "CToviXmlErrorCollector.h"

#include <libxml/xmlerror.h>
#include <libxslt/xsltutils.h>

#include <cstdarg>
#include <cstdio>

namespace
{
// One pointer per thread, so collectors on different threads never see each other's messages;
// nested ones chain back through m_pPrevious.
thread_local CToviXmlErrorCollector* t_pCurrent = nullptr;
}

CToviXmlErrorCollector::CToviXmlErrorCollector()
    : m_pPrevious(t_pCurrent), m_pOldStructuredContext(xmlStructuredErrorContext),
      m_OldStructured(xmlStructuredError), m_pOldGenericContext(xmlGenericErrorContext),
      m_OldGeneric(xmlGenericError), m_pOldXsltContext(xsltGenericErrorContext), m_OldXslt(xsltGenericError)
{
    toviXmlInitialize();
    t_pCurrent = this;
    xmlSetStructuredErrorFunc(this, &CToviXmlErrorCollector::structured);
    xmlSetGenericErrorFunc(this, &CToviXmlErrorCollector::genericMessage);
    xsltSetGenericErrorFunc(this, &CToviXmlErrorCollector::genericMessage);
}

CToviXmlErrorCollector::~CToviXmlErrorCollector()
{
    // Restores in the reverse order of installation, undoing exactly what the constructor changed.
    xsltSetGenericErrorFunc(m_pOldXsltContext, m_OldXslt);
    xmlSetGenericErrorFunc(m_pOldGenericContext, m_OldGeneric);
    xmlSetStructuredErrorFunc(m_pOldStructuredContext, m_OldStructured);
    t_pCurrent = m_pPrevious;
}

CToviXmlErrorCollector* CToviXmlErrorCollector::Current()
{
    return t_pCurrent;
}

QString CToviXmlErrorCollector::Text() const
{
    // The pending text without a final newline is added too, so the last unterminated piece of
    // generic output is not lost.
    QStringList all = m_Messages;
    if (!m_Pending.trimmed().isEmpty())
        all.append(QString::fromUtf8(m_Pending.trimmed()));
    return all.join(QLatin1Char('\n'));
}

void CToviXmlErrorCollector::AddRefusal(const QString& text)
{
    m_Refusals.append(text);
    // A refusal also counts as an error-level message, so First is set from it when nothing failed
    // earlier.
    AddMessage(XML_IO_LOAD_ERROR, XML_ERR_ERROR, 0, 0, text);
}

void CToviXmlErrorCollector::AddMessage(int code, int level, int line, int column, const QString& text)
{
    const QString trimmed = text.trimmed();
    // Only a repeat of the last message is dropped: A, A, B, A is kept as A, B, A.
    if (!trimmed.isEmpty() && (m_Messages.isEmpty() || m_Messages.constLast() != trimmed))
        m_Messages.append(trimmed);
    // Warnings never set First; a code of 0 becomes XML_ERR_INTERNAL_ERROR, so HasErrors, which
    // tests code != 0, still sees the error.
    if (level >= XML_ERR_ERROR && m_First.code == 0)
    {
        m_First.code = code != 0 ? code : XML_ERR_INTERNAL_ERROR;
        m_First.line = line;
        m_First.column = column;
        m_First.reason = trimmed;
    }
}

void CToviXmlErrorCollector::structured(void* self, xmlErrorPtr error)
{
    if (!self || !error)
        return;
    auto* collector = static_cast<CToviXmlErrorCollector*>(self);
    // In libxml2's xmlError the column is carried in int2.
    collector->AddMessage(error->code, error->level, error->line, error->int2,
                          QString::fromUtf8(error->message ? error->message : ""));
}

void CToviXmlErrorCollector::genericMessage(void* self, const char* format, ...)
{
    if (!self || !format)
        return;
    char buffer[2048];
    va_list args;
    va_start(args, format);
    // vsnprintf returns the full length it wanted; if that is 3000, the buffer holds only 2047
    // bytes and a NUL, and qMin appends just those 2047.
    const int n = std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    if (n <= 0)
        return;
    auto* collector = static_cast<CToviXmlErrorCollector*>(self);
    collector->m_Pending.append(buffer, qMin(n, int(sizeof buffer) - 1));
    collector->flush();
}

void CToviXmlErrorCollector::flush()
{
    // libxslt reports an error as several pieces, the last one ending the line;
    // each complete line counts as an error of its own.
    qsizetype end;
    // Text after the last newline stays pending until more arrives or Text reads it.
    while ((end = m_Pending.indexOf('\n')) >= 0)
    {
        const QByteArray line = m_Pending.left(end).trimmed();
        m_Pending.remove(0, end + 1);
        if (!line.isEmpty())
            AddMessage(XML_ERR_INTERNAL_ERROR, XML_ERR_ERROR, 0, 0, QString::fromUtf8(line));
    }
}

#pragma once

#include "toviCoreGlobal.h"
#include "toviXmlSafety.h"

#include <QString>
#include <QStringList>

// Gathers what libxml2 and libxslt report on the calling thread while it
// lives, instead of letting them print to the terminal; restores the previous
// handlers when destroyed. Collectors nest: the innermost one receives.
class TOVICORE_EXPORT CToviXmlErrorCollector
{
public:
    CToviXmlErrorCollector();
    ~CToviXmlErrorCollector();
    CToviXmlErrorCollector(const CToviXmlErrorCollector&) = delete;
    CToviXmlErrorCollector& operator=(const CToviXmlErrorCollector&) = delete;

    // The first error (not warning) reported, or a zero tag.
    const toviXmlErrorTag& First() const { return m_First; }
    bool HasErrors() const { return m_First.code != 0 || !m_Refusals.isEmpty(); }
    // Every message, errors and warnings, one a line.
    QString Text() const;
    // Reads and writes that the safety settings refused.
    const QStringList& Refusals() const { return m_Refusals; }

    void AddRefusal(const QString& text);
    void AddMessage(int code, int level, int line, int column, const QString& text);

    // The collector of this thread, or nullptr.
    static CToviXmlErrorCollector* Current();

private:
    static void structured(void* self, xmlErrorPtr error);
    static void genericMessage(void* self, const char* format, ...);
    void flush();

    toviXmlErrorTag m_First;
    QStringList m_Messages;
    QStringList m_Refusals;
    QByteArray m_Pending; // generic output arrives in pieces, a line at a time
    CToviXmlErrorCollector* m_pPrevious;
    void* m_pOldStructuredContext;
    xmlStructuredErrorFunc m_OldStructured;
    void* m_pOldGenericContext;
    xmlGenericErrorFunc m_OldGeneric;
    void* m_pOldXsltContext;
    xmlGenericErrorFunc m_OldXslt;
};

#pragma once

// Internal to toviData: what the two writers of XML files share, so that
// CToviXmlDocument::Save and CToviXmlWriter agree byte for byte: the checks
// of a text before it goes into a windows-1252 file, and the file itself.

#include <QSaveFile>
#include <QString>

#include <libxml/xmlstring.h>

struct toviXmlTextScan
{
    bool valid = true;     // only characters that XML allows
    bool encodable = true; // only characters of windows-1252
    bool carriageReturn = false;
};

// Scans UTF-8 text up to its terminating zero.
toviXmlTextScan toviScanXmlText(const xmlChar* text);

// The file an XML document is written to: a temporary file made 0600 that
// starts with the program's windows-1252 declaration and is renamed into
// place when everything was written.
class toviXmlOutputFile
{
public:
    explicit toviXmlOutputFile(const QString& path) : m_File(path), m_csPath(path) {}

    // Opens the temporary file and writes the declaration; false, with why
    // saying so, when it cannot.
    bool Open(QString& why);
    // libxml2's write callback (xmlOutputWriteCallback); context is this.
    static int Write(void* context, const char* buffer, int length);
    // With written, renames the file into place; otherwise, or when that
    // fails, drops it (the old file stays) and says why.
    bool Finish(bool written, QString& why);

private:
    QSaveFile m_File;
    QString m_csPath;
};

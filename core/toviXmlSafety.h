#pragma once

#include "toviCoreGlobal.h"

#include <QByteArray>
#include <QString>

#include <libxml/tree.h>

// The one way XML is parsed in the program, shared by the document wrappers
// and the transformation and validation services. A document never reaches
// the network or the disk: a document type declaration is refused outright
// (so no external entities, external DTDs or entity expansion), XInclude is
// never processed, libxml2's size and depth limits are kept, and a
// process-wide entity loader (with the XSLT security preferences) refuses
// every file outside the folders that the calling thread has allowed. Style
// sheets, which may use entities, keep libxml2's expansion limits.

// The first error that a parse reported.
struct toviXmlErrorTag
{
    int code = 0;   // libxml2's error number
    int line = 0;   // 1-based; 0 when unknown
    int column = 0; // 1-based; 0 when unknown
    QString reason; // the parser's text, without a trailing line break
};

// Installs the safe process-wide settings; runs once, every entry point calls it.
TOVICORE_EXPORT void toviXmlInitialize();

// Options for every parse of a document.
TOVICORE_EXPORT int toviXmlParseOptions();

// Parses text held in memory as UTF-8, whatever its declaration says. Returns
// a new document (free it with xmlFreeDoc) or nullptr with error filled in.
// Whitespace-only text nodes are dropped unless xml:space="preserve" holds.
TOVICORE_EXPORT xmlDocPtr toviXmlParseText(const QByteArray& utf8, toviXmlErrorTag& error);

// Reads and parses a file in the encoding its declaration names. The
// document's URL is the path. Same result and whitespace rule as above.
TOVICORE_EXPORT xmlDocPtr toviXmlParseFile(const QString& path, toviXmlErrorTag& error);

// "reason (line L, column C)", or the reason alone when no position is known.
TOVICORE_EXPORT QString toviXmlErrorText(const toviXmlErrorTag& error);

// Lets the calling thread read files below folder (schemas, style sheets and
// what they include) until toviXmlForbidFolders() is called.
TOVICORE_EXPORT void toviXmlAllowFolder(const QString& folder);
TOVICORE_EXPORT void toviXmlForbidFolders();

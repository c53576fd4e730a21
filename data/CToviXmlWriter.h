#pragma once

#include "toviDataGlobal.h"

#include <QString>

#include <memory>

// Writes an XML file element by element without building a document, for
// large files made from other data (an open item of the builder). The file
// holds the bytes CToviXmlDocument::Save writes for the same tree: the
// program's windows-1252 declaration, child elements indented two blanks a
// level, characters outside windows-1252 as character references. Every text
// is checked as Save checks it, and a CDATA section that a reload would not
// give back (characters outside windows-1252, a carriage return, "]]>") is
// written as escaped text, as Save writes it.
//
// An element's text comes before its child elements: Save writes the
// children of an element with text without indentation, which a writer that
// has written the first children indented can no longer do. The first thing
// that cannot be written stops the writing; Commit then leaves the file as
// it was and GetError() says why.
class TOVIDATA_EXPORT CToviXmlWriter
{
public:
    // Writes to path (through a temporary file, renamed into place by Commit).
    explicit CToviXmlWriter(const QString& path);
    // A file not committed is dropped.
    ~CToviXmlWriter();
    CToviXmlWriter(const CToviXmlWriter&) = delete;
    CToviXmlWriter& operator=(const CToviXmlWriter&) = delete;

    // Names are ASCII; "xml:space" with its prefix is an attribute name. An
    // element's name is kept until its EndElement (a string literal).
    void StartElement(const char* name);
    // Only before the element's content.
    void Attribute(const char* name, const QString& value);
    // Character data of the element, escaped.
    void Text(const QString& text);
    // A CDATA section, as one node (a parser joins adjacent sections).
    void CData(const QString& text);
    void EndElement();

    // True when the whole document was written and renamed into place.
    bool Commit();
    // Why the writing stopped or Commit failed; empty otherwise.
    QString GetError() const;

private:
    struct Data;
    void fail(const QString& why);
    bool writeContent(bool text);
    void write(const char* bytes, int length);

    std::unique_ptr<Data> d; // NOLINT(readability-identifier-naming): the d-pointer, named as in Qt
};

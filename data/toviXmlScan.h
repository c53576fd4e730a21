#pragma once

#include "toviDataGlobal.h"

#include <QString>

#include <functional>
#include <string_view>

// Reading a large file once, element by element, without building its
// document: the lists that only show what a file holds (the builder's
// folders) read it this way at several times the speed of a document load.
//
// The scan accepts only what toviXmlParseFile accepts, with the same
// parser and safety settings (no document type declaration, no network);
// it reports no errors. When it returns false the caller loads the file as
// a document, which gives the user's message (or, should the two ever
// disagree, the contents).

// One element as the scan meets it; valid during the call only.
struct toviXmlScanElementTag
{
    int depth = 0; // the root is 0
    std::string_view prefix;
    std::string_view name; // the local name
    int attributeCount = 0;
    const unsigned char** attributes = nullptr; // libxml2's five pointers per attribute

    // The UTF-8 value of the first attribute with that local name, entities
    // and character references replaced (as toviRawAttribute reads it from
    // the document); empty when it is absent.
    TOVIDATA_EXPORT std::string_view Attribute(const char* name) const;
};

// Calls onElement with every element of the file at path, in document
// order. False when the file cannot be read or is not a document the
// program loads (not well-formed, a namespace error, a document type
// declaration); onElement may have been called for a part of it then.
TOVIDATA_EXPORT bool toviXmlScanFile(const QString& path,
                                     const std::function<void(const toviXmlScanElementTag&)>& onElement);

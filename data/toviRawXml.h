#pragma once

// Reading whole files at the parser's speed: the loops that show a module of
// thousands of files, a library or a calendar month walk libxml2's nodes
// under the wrappers and read attribute texts where libxml2 keeps them,
// without copies. What they return is valid while a wrapper of the document
// lives; they change nothing. Everything that touches libxml2's nodes lives
// in this layer: the model reads through these functions only.

#include "CToviXmlDocument.h"
#include "CToviXmlNode.h"

#include <QString>

#include <libxml/tree.h>

#include <deque>
#include <string>
#include <string_view>
#include <utility>

// The node under the wrapper, to be read only; null for an invalid wrapper.
inline const xmlNode* toviRawNode(const CToviXmlNode& node)
{
    return node.Interface();
}

// The document's root element; null when it has none.
inline const xmlNode* toviRawRoot(const CToviXmlDocument& document)
{
    const xmlDoc* doc = document.Interface();
    return doc ? xmlDocGetRootElement(doc) : nullptr;
}

// Calls f with every child element of parent that has that name.
template <typename F> void toviForEachRawChild(const xmlNode* parent, const char* name, F&& f)
{
    if (!parent)
        return;
    for (const xmlNode* child = parent->children; child; child = child->next)
    {
        if (child->type == XML_ELEMENT_NODE && xmlStrEqual(child->name, BAD_CAST name))
            f(child);
    }
}

template <typename F> void toviForEachRawChild(const CToviXmlNode& parent, const char* name, F&& f)
{
    toviForEachRawChild(toviRawNode(parent), name, std::forward<F>(f));
}

// True when the wrapper holds an element of that name.
inline bool toviIsRawElement(const CToviXmlNode& node, const char* name)
{
    const xmlNode* raw = toviRawNode(node);
    return raw && raw->type == XML_ELEMENT_NODE && xmlStrEqual(raw->name, BAD_CAST name);
}

// The UTF-8 text of an attribute, empty when it is absent. An attribute that
// libxml2 keeps in several pieces (an entity reference) is joined into a new
// string of storage. The first form reads an attribute met while walking an
// element's attributes (the first of a name is the one the second finds).
inline std::string_view toviRawAttributeValue(const xmlAttr* attribute, std::deque<std::string>& storage)
{
    if (!attribute || !attribute->children)
        return {};
    const xmlNode* text = attribute->children;
    if (!text->next && text->type == XML_TEXT_NODE && text->content)
        return reinterpret_cast<const char*>(text->content);
    xmlChar* joined = xmlNodeListGetString(attribute->doc, attribute->children, 1);
    storage.emplace_back(joined ? reinterpret_cast<const char*>(joined) : "");
    xmlFree(joined);
    return storage.back();
}

inline std::string_view toviRawAttribute(const xmlNode* element, const char* name,
                                         std::deque<std::string>& storage)
{
    return toviRawAttributeValue(xmlHasProp(element, BAD_CAST name), storage);
}

inline QString toviFromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

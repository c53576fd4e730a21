#pragma once

// Walking the builder's XML files without selection paths: names and
// identifiers are compared in code, so no text from a file or from the user
// ever becomes part of a path. Internal to toviModel.

#include "CToviXmlNode.h"

#include <QLatin1String>
#include <QString>

#include <libxml/tree.h>

#include <deque>
#include <string>
#include <string_view>

inline bool toviIsElement(const CToviXmlNode& node, QLatin1String name)
{
    return node.Name() == name && node.NodeType() == QLatin1String("element");
}

// Calls f for every child element of parent with that name, in order. The
// next sibling is taken before f runs, so f may remove the child.
template <typename F> void toviForEachChild(const CToviXmlNode& parent, QLatin1String name, F&& f)
{
    CToviXmlNode child = parent.GetNode(0);
    while (child.IsValid())
    {
        const CToviXmlNode next = child.GetNextSibling();
        if (toviIsElement(child, name))
            f(child);
        child = next;
    }
}

// The first child element of parent with that name; invalid when none.
inline CToviXmlNode toviFirstChild(const CToviXmlNode& parent, QLatin1String name)
{
    for (CToviXmlNode child = parent.GetNode(0); child.IsValid(); child = child.GetNextSibling())
    {
        if (toviIsElement(child, name))
            return child;
    }
    return CToviXmlNode();
}

// The first child element of parent with that name whose attribute holds value.
inline CToviXmlNode toviFindChild(const CToviXmlNode& parent, QLatin1String name, const QString& attribute,
                                  const QString& value)
{
    for (CToviXmlNode child = parent.GetNode(0); child.IsValid(); child = child.GetNextSibling())
    {
        if (toviIsElement(child, name) && child.GetValue(attribute) == value)
            return child;
    }
    return CToviXmlNode();
}

// Reading whole files at the parser's speed: the loops that show a module of
// thousands of files walk libxml2's nodes under the wrappers
// (CToviXmlNode::Interface()) and read attribute texts where libxml2 keeps
// them, without copies. What they return is valid while a wrapper of the
// document lives; they change nothing.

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

// The UTF-8 text of an attribute, empty when it is absent. An attribute that
// libxml2 keeps in several pieces (an entity reference) is joined into a new
// string of storage.
inline std::string_view toviRawAttribute(const xmlNode* element, const char* name,
                                         std::deque<std::string>& storage)
{
    const xmlAttr* attribute = xmlHasProp(element, BAD_CAST name);
    if (!attribute || !attribute->children)
        return {};
    const xmlNode* text = attribute->children;
    if (!text->next && text->type == XML_TEXT_NODE && text->content)
        return reinterpret_cast<const char*>(text->content);
    xmlChar* joined = xmlNodeListGetString(element->doc, attribute->children, 1);
    storage.emplace_back(joined ? reinterpret_cast<const char*>(joined) : "");
    xmlFree(joined);
    return storage.back();
}

inline QString toviFromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

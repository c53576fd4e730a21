#pragma once

// Walking the builder's XML files without selection paths: names and
// identifiers are compared in code, so no text from a file or from the user
// ever becomes part of a path. Internal to toviModel; the fast readers of
// whole files are the data layer's (toviRawXml.h).

#include "CToviXmlNode.h"
#include "toviRawXml.h"

#include <QLatin1String>
#include <QString>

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

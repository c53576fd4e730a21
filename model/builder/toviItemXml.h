#pragma once

// Walking the elements of an item document in code, so that no name taken
// from a document ever lands in an XPath.

#include "CToviXmlNode.h"

#include <QLatin1String>

inline bool toviIsElement(const CToviXmlNode& node, const char* name)
{
    return node.NodeType() == QLatin1String("element") && node.Name() == QLatin1String(name);
}

// Calls visit with every child element of parent named name, in document order.
template <typename F> void toviForEachChild(const CToviXmlNode& parent, const char* name, F&& visit)
{
    for (CToviXmlNode child = parent.GetNode(0); child.IsValid(); child = child.GetNextSibling())
        if (toviIsElement(child, name))
            visit(child);
}

// The first child element of parent named name; invalid when none.
inline CToviXmlNode toviFirstChild(const CToviXmlNode& parent, const char* name)
{
    for (CToviXmlNode child = parent.GetNode(0); child.IsValid(); child = child.GetNextSibling())
        if (toviIsElement(child, name))
            return child;
    return CToviXmlNode();
}

#pragma once

#include "toviDataGlobal.h"

#include <memory>
#include <vector>

class CToviXmlDocument;
class CToviXmlNode;
class CToviXmlStore;
struct _xmlNode;

// The nodes an XPath selected, in document order; a snapshot that later
// changes to the tree do not alter. It keeps its document alive.
class TOVIDATA_EXPORT CToviXmlNodeList
{
public:
    CToviXmlNodeList();
    CToviXmlNodeList(const CToviXmlNodeList&) = default;
    CToviXmlNodeList(CToviXmlNodeList&&) noexcept = default;
    CToviXmlNodeList& operator=(const CToviXmlNodeList&) = default;
    CToviXmlNodeList& operator=(CToviXmlNodeList&&) noexcept = default;
    virtual ~CToviXmlNodeList();

    bool IsValid() const { return m_pStore != nullptr; }
    int Count() const;
    // Invalid when index is out of range.
    CToviXmlNode Node(int index) const;
    // Back to the first node / the next node, invalid after the last.
    void Start();
    CToviXmlNode Next();

    // A new document "<NodeList>" holding a deep copy of every node in list
    // order (attributes become attributes of NodeList, a document node gives
    // its root element); invalid when the list is.
    CToviXmlDocument AsDocument() const;

private:
    friend class CToviXmlNode;
    CToviXmlNodeList(std::shared_ptr<CToviXmlStore> store, std::vector<_xmlNode*> nodes);

    std::shared_ptr<CToviXmlStore> m_pStore;
    std::vector<_xmlNode*> m_Nodes;
    int m_nCursor = 0;
};

#include "CToviXmlDocument.h"
#include "CToviXmlNode.h"

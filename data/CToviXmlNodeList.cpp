/*
 * Holds the shared store (which keeps the document alive) and a vector of raw libxml2 node
 * pointers fixed when the list was built. Each node is wrapped on demand into a CToviXmlNode that
 * shares the same store. Node gives checked random access. Start and Next walk the same vector
 * through a cursor that only Next advances. AsDocument builds a separate document by deep-copying
 * every node under a new NodeList root element.
 */
#include "CToviXmlNodeList.h"

#include <QCoreApplication>

#include "CToviXmlStore.h"

CToviXmlNodeList::CToviXmlNodeList() = default;

CToviXmlNodeList::CToviXmlNodeList(std::shared_ptr<CToviXmlStore> store, std::vector<xmlNodePtr> nodes)
    : m_pStore(std::move(store)), m_Nodes(std::move(nodes))
{
}

CToviXmlNodeList::~CToviXmlNodeList() = default;

int CToviXmlNodeList::Count() const
{
    return int(m_Nodes.size());
}

CToviXmlNode CToviXmlNodeList::Node(int index) const
{
    if (index < 0 || index >= Count())
        return CToviXmlNode();
    // The wrapper shares m_pStore, so the node's document outlives both the list and the wrapper.
    return CToviXmlNode(m_pStore, m_Nodes[size_t(index)]);
}

void CToviXmlNodeList::Start()
{
    m_nCursor = 0;
}

CToviXmlNode CToviXmlNodeList::Next()
{
    if (m_nCursor >= Count())
        return CToviXmlNode();
    // Node reads the cursor before it advances: a cursor of 0 returns node 0 and leaves 1.
    return Node(m_nCursor++);
}

CToviXmlDocument CToviXmlNodeList::AsDocument() const
{
    if (!IsValid())
        return CToviXmlDocument(nullptr);
    CToviXmlDocument result;
    if (!result.IsValid() || !result.LoadXML(QStringLiteral("<NodeList></NodeList>")))
        throw CToviXmlException(CToviXmlException::kOutOfMemory,
                                QCoreApplication::translate("CToviXmlNodeList", "Out of memory."));
    xmlDocPtr doc = result.Interface();
    xmlNodePtr root = xmlDocGetRootElement(doc);
    for (xmlNodePtr node : m_Nodes)
    {
        // A document node contributes its root element. A document without one gives null and is
        // skipped.
        if (node->type == XML_DOCUMENT_NODE)
            node = xmlDocGetRootElement(reinterpret_cast<xmlDocPtr>(node));
        if (!node)
            continue;
        if (node->type == XML_ATTRIBUTE_NODE)
        {
            // A later attribute of the same name replaces an earlier one.
            xmlAttrPtr copy = xmlCopyProp(root, reinterpret_cast<xmlAttrPtr>(node));
            if (!copy)
                throw CToviXmlException(CToviXmlException::kOutOfMemory,
                                        QCoreApplication::translate("CToviXmlNodeList", "Out of memory."));
            // xmlAddChild does nothing for a node whose parent is already set.
            copy->parent = nullptr;
            xmlAddChild(root, reinterpret_cast<xmlNodePtr>(copy));
            continue;
        }
        // Recursive copy (flag 1) owned by the new document. Link appends it after the copies
        // already there without merging adjacent text nodes.
        xmlNodePtr copy = xmlDocCopyNode(node, doc, 1);
        if (!copy)
            throw CToviXmlException(CToviXmlException::kOutOfMemory,
                                    QCoreApplication::translate("CToviXmlNodeList", "Out of memory."));
        CToviXmlStore::Link(root, copy, nullptr);
    }
    return result;
}

/*
 * Owns one libxml2 document, handed out through the shared_ptr that Create makes, together with
 * the set of nodes removed from it. Orphan unlinks a node and records it, so its memory lasts as
 * long as the store. Link splices a node into a parent's child list by rewriting the pointers
 * directly. Serialize writes a node as UTF-8. The destructor frees the recorded nodes that are
 * still detached, then the document with everything still in its tree.
 */
#include "CToviXmlStore.h"

#include <libxml/xmlsave.h>

#include <vector>

std::shared_ptr<CToviXmlStore> CToviXmlStore::Create(xmlDocPtr doc)
{
    if (!doc)
        return nullptr;
    return std::shared_ptr<CToviXmlStore>(new CToviXmlStore(doc));
}

CToviXmlStore::~CToviXmlStore()
{
    // Read every parent pointer before freeing anything: a loose node may hold
    // other removed nodes that were put back into it.
    std::vector<xmlNodePtr> loose;
    // A recorded node that was linked back in has a parent and is freed with whatever holds it.
    // Only detached ones are freed here.
    for (xmlNodePtr node : m_Orphans)
        if (!node->parent)
            loose.push_back(node);
    for (xmlNodePtr node : loose)
        xmlFreeNode(node);
    xmlFreeDoc(m_pDoc);
}

void CToviXmlStore::Orphan(xmlNodePtr node)
{
    xmlUnlinkNode(node);
    m_Orphans.insert(node);
}

void CToviXmlStore::Link(xmlNodePtr parent, xmlNodePtr node, xmlNodePtr before)
{
    // Unlinking first stops the old parent and siblings from pointing at node before its own links
    // are overwritten.
    xmlUnlinkNode(node);
    node->parent = parent;
    if (before)
    {
        node->next = before;
        node->prev = before->prev;
        if (before->prev)
            before->prev->next = node;
        else
            parent->children = node;
        before->prev = node;
    }
    else
    {
        node->next = nullptr;
        node->prev = parent->last;
        if (parent->last)
            parent->last->next = node;
        else
            parent->children = node;
        parent->last = node;
    }
}

QByteArray CToviXmlStore::Serialize(xmlNodePtr node)
{
    xmlBufferPtr buffer = xmlBufferCreate();
    if (!buffer)
        return QByteArray();
    xmlSaveCtxtPtr context = xmlSaveToBuffer(buffer, "UTF-8", XML_SAVE_NO_DECL);
    if (!context)
    {
        xmlBufferFree(buffer);
        return QByteArray();
    }
    // Attribute values keep their characters (not character references) only
    // when the document names an encoding.
    xmlDocPtr doc = node->doc;
    const xmlChar* encoding = doc ? doc->encoding : nullptr;
    if (doc)
        doc->encoding = BAD_CAST "UTF-8";
    if (node->type == XML_DOCUMENT_NODE)
        xmlSaveDoc(context, reinterpret_cast<xmlDocPtr>(node));
    else
        xmlSaveTree(context, node);
    xmlSaveClose(context);
    // Puts back the document's own encoding pointer, so the borrowed literal never stays in the
    // document.
    if (doc)
        doc->encoding = encoding;
    QByteArray text(reinterpret_cast<const char*>(xmlBufferContent(buffer)), xmlBufferLength(buffer));
    xmlBufferFree(buffer);
    return text;
}

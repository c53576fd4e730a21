#pragma once

#include <QByteArray>
#include <QString>

#include <libxml/tree.h>

#include <memory>
#include <unordered_set>

// Internal to toviData: the owner of one libxml2 document, shared by every
// wrapper that points into it, so that no node wrapper outlives its memory.
//
// Nodes are never freed while the document lives: what is removed from the
// tree (RemoveNode, RemoveNodes, ReplaceNode, SetText on an element) is only
// unlinked and kept here, so wrappers that still point at it stay usable and
// can put it back; whatever is still loose when the last wrapper lets go is
// freed together with the document.
class CToviXmlStore
{
public:
    // Takes ownership of doc; nullptr gives nullptr.
    static std::shared_ptr<CToviXmlStore> Create(xmlDocPtr doc);
    ~CToviXmlStore();
    CToviXmlStore(const CToviXmlStore&) = delete;
    CToviXmlStore& operator=(const CToviXmlStore&) = delete;

    xmlDocPtr Doc() const { return m_pDoc; }
    const QString& Url() const { return m_csUrl; }
    void SetUrl(const QString& url) { m_csUrl = url; }

    // Takes node out of its tree; it stays valid while the document lives.
    void Orphan(xmlNodePtr node);
    // Puts node under parent before the child before (nullptr appends),
    // taking it out of wherever it was. Text nodes are never merged.
    static void Link(xmlNodePtr parent, xmlNodePtr node, xmlNodePtr before);

    // The node serialised as UTF-8 text, without declaration or indentation;
    // a document node gives its children.
    static QByteArray Serialize(xmlNodePtr node);

private:
    explicit CToviXmlStore(xmlDocPtr doc) : m_pDoc(doc) {}

    xmlDocPtr m_pDoc;
    QString m_csUrl;
    std::unordered_set<xmlNodePtr> m_Orphans;
};

inline QString toviFromXml(const xmlChar* text)
{
    return text ? QString::fromUtf8(reinterpret_cast<const char*>(text)) : QString();
}

inline const xmlChar* toviXmlChars(const QByteArray& utf8)
{
    return reinterpret_cast<const xmlChar*>(utf8.constData());
}

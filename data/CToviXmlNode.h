#pragma once

#include "CToviXmlException.h"
#include "toviDataGlobal.h"

#include <QString>

#include <memory>

class CToviXmlDocument;
class CToviXmlNodeList;
class CToviXmlStore;
struct _xmlNode;

// One node of a document: an element, an attribute, a text, a CDATA section,
// a comment, a processing instruction or the document node itself. The
// wrapper keeps its document alive, so it never dangles. A node removed from
// the tree stays usable (and can be inserted again) while any wrapper of it or
// of its document lives.
//
// An invalid wrapper does nothing and returns an empty string, 0, false or an
// invalid node. On a valid node, an operation the DOM refuses raises
// CToviXmlException: an XPath that does not parse or selects no nodes, a name
// that is no XML name, a sibling or child that is not one of this node's
// children, a node put inside itself, a second root element.
//
// Paths are XPath 1.0, evaluated from this node; an absolute path searches the
// whole document. Nodes inserted from another document are copied into this
// one (the original stays where it was).
class TOVIDATA_EXPORT CToviXmlNode
{
public:
    CToviXmlNode();
    CToviXmlNode(const CToviXmlNode&) = default;
    CToviXmlNode(CToviXmlNode&&) noexcept = default;
    CToviXmlNode& operator=(const CToviXmlNode&) = default;
    CToviXmlNode& operator=(CToviXmlNode&&) noexcept = default;
    virtual ~CToviXmlNode();

    bool IsValid() const { return m_pNode != nullptr; }
    // True when both wrap the same node (or both are invalid).
    bool operator==(const CToviXmlNode& other) const { return m_pNode == other.m_pNode; }

    // Attributes of an element; "xmlns" and "xmlns:p" are namespace declarations.
    QString GetValue(const QString& attribute) const;
    void SetValue(const QString& attribute, const QString& value);
    void SetValue(const QString& attribute, const char* value);
    void SetValue(const QString& attribute, int value);       // "%ld"
    void SetValue(const QString& attribute, long value);      // "%ld"
    void SetValue(const QString& attribute, long long value); // "%lld"
    void SetValue(const QString& attribute, short value);     // "%hd"
    void SetValue(const QString& attribute, double value);    // "%f", always with a '.'
    void SetValue(const QString& attribute, float value);     // "%f"
    void SetValue(const QString& attribute, bool value);      // "True" or "False"
    int NumAttributes() const;
    QString GetAttribName(int index) const;
    QString GetAttribVal(int index) const;

    // The text of the node and all its descendants; setting it on an element
    // replaces its children with one text.
    QString GetText() const;
    void SetText(const QString& text);
    // Appends one CDATA section holding text exactly to an element. The
    // writer turns a section that a reload would not give back ("]]>", a
    // carriage return) into escaped text.
    void AppendCData(const QString& text);
    // The value of a text, CDATA, comment, processing instruction or attribute.
    QString GetNodeValue() const;
    QString Name() const;
    // "element", "attribute", "text", "cdatasection", "comment",
    // "processinginstruction", "document", "documenttype", "entityreference".
    QString NodeType() const;
    // The node serialised, without indentation.
    QString GetXML() const;

    int NumNodes() const;
    CToviXmlNode GetNode(int index) const;
    CToviXmlNode GetNode(const QString& path) const;
    CToviXmlNode FindNode(const QString& path) const;
    CToviXmlNodeList FindNodes(const QString& path) const;

    // A new element name (or node) before the child at index position, or at
    // the end when there is no such child. Returns the inserted node.
    CToviXmlNode InsertNode(int position, const QString& name);
    CToviXmlNode InsertNode(int position, const CToviXmlNode& node);
    // Before / after the child sibling; an invalid sibling appends.
    CToviXmlNode InsertBefore(const CToviXmlNode& sibling, const QString& name);
    CToviXmlNode InsertAfter(const CToviXmlNode& sibling, const QString& name);
    CToviXmlNode InsertAfter(const CToviXmlNode& sibling, const CToviXmlNode& node);
    // Takes the child (or attribute) out of this node and returns it.
    CToviXmlNode RemoveNode(const CToviXmlNode& child);
    // Takes every node that path selects out of its parent; returns how many.
    int RemoveNodes(const QString& path);
    // Puts newChild where oldChild is; returns oldChild, now out of the tree.
    CToviXmlNode ReplaceNode(const CToviXmlNode& newChild, const CToviXmlNode& oldChild);

    CToviXmlNode GetPrevSibling() const;
    CToviXmlNode GetNextSibling() const;
    // The parent node (the document node above the root element); invalid for
    // attributes and for nodes out of the tree.
    CToviXmlNode Parent() const;
    CToviXmlDocument ParentDocument() const;

    // The libxml2 node, valid while a wrapper of its document lives.
    _xmlNode* Interface() const { return m_pNode; }
    // Lets go of the node; the wrapper becomes invalid.
    void Detach();

private:
    friend class CToviXmlDocument;
    friend class CToviXmlNodeList;
    CToviXmlNode(std::shared_ptr<CToviXmlStore> store, _xmlNode* node);
    CToviXmlNode wrapNode(_xmlNode* node) const;
    _xmlNode* elementNode(const char* operation) const;
    _xmlNode* container(const char* operation) const;
    _xmlNode* childOf(const CToviXmlNode& child, const char* operation) const;
    _xmlNode* adopt(const CToviXmlNode& node, _xmlNode* before) const;
    CToviXmlNode insert(_xmlNode* node, _xmlNode* before);
    CToviXmlNode newElement(const QString& name, _xmlNode* before);

    std::shared_ptr<CToviXmlStore> m_pStore;
    _xmlNode* m_pNode = nullptr;
};

#include "CToviXmlDocument.h"
#include "CToviXmlNodeList.h"

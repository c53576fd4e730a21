/*
 * Wraps one libxml2 node together with the store of its document, so the tree lives while any
 * wrapper of it does. Reads return empty results on an invalid wrapper or the wrong node kind.
 * Writes check the node kind and raise CToviXmlException through fail. Structural changes validate
 * and, when needed, copy the incoming node in adopt, place it with CToviXmlStore::Link and take
 * nodes out with Orphan. NumAttributes, GetAttribName and GetAttribVal treat the element's
 * namespace declarations as xmlns attributes listed before its ordinary attributes, and they share
 * that index order. Path lookups evaluate XPath against this node through select.
 */
#include "CToviXmlNode.h"

#include <QCoreApplication>

#include "CToviXmlErrorCollector.h"
#include "CToviXmlStore.h"

#include <libxml/valid.h>
#include <libxml/xpath.h>

#include <vector>

namespace
{
// Marked noreturn so callers can use it like a throw statement.
[[noreturn]] void fail(long code, const QString& description)
{
    throw CToviXmlException(code, description);
}

// Turns a null result from a libxml2 constructor into an out-of-memory exception. Otherwise it
// returns the pointer unchanged, so calls can be wrapped in place.
void* checked(void* pointer)
{
    if (!pointer)
        fail(CToviXmlException::kOutOfMemory, QCoreApplication::translate("CToviXmlNode", "Out of memory."));
    return pointer;
}

// A namespace with a prefix gives "prefix:name". A default namespace or none gives the bare name,
// which is the form findAttribute compares against.
QString qualifiedName(const xmlChar* name, const xmlNs* ns)
{
    if (ns && ns->prefix)
        return toviFromXml(ns->prefix) + QLatin1Char(':') + toviFromXml(name);
    return toviFromXml(name);
}

// "xmlns" and "xmlns:a" match, while "xmlnsa" does not.
bool isNamespaceDeclaration(const QString& name)
{
    return name == QLatin1String("xmlns") || name.startsWith(QLatin1String("xmlns:"));
}

// Drops the six characters of "xmlns:". "xmlns:a" gives "a", and "xmlns" gives an empty prefix,
// which stands for the default namespace.
QByteArray namespacePrefix(const QString& declaration)
{
    return declaration.size() > 6 ? declaration.mid(6).toUtf8() : QByteArray();
}

// An empty prefix matches only the declaration without a prefix.
xmlNsPtr findDeclaration(xmlNodePtr element, const QByteArray& prefix)
{
    for (xmlNsPtr ns = element->nsDef; ns; ns = ns->next)
        if (prefix.isEmpty() ? !ns->prefix : xmlStrEqual(ns->prefix, toviXmlChars(prefix)))
            return ns;
    return nullptr;
}

xmlAttrPtr findAttribute(xmlNodePtr element, const QString& name)
{
    for (xmlAttrPtr attr = element->properties; attr; attr = attr->next)
        if (qualifiedName(attr->name, attr->ns) == name)
            return attr;
    return nullptr;
}

QString attributeValue(xmlAttrPtr attr)
{
    // xmlNodeGetContent returns an allocated copy of the value's text, which is freed after
    // conversion.
    xmlChar* value = xmlNodeGetContent(reinterpret_cast<xmlNodePtr>(attr));
    QString text = toviFromXml(value);
    xmlFree(value);
    return text;
}

void setAttributeValue(xmlAttrPtr attr, const QByteArray& value)
{
    // An attribute registered as an ID is first taken out of the document's ID table, so the table
    // does not keep the old value.
    if (attr->atype == XML_ATTRIBUTE_ID)
        xmlRemoveID(attr->doc, attr);
    // The new text is made before the old children are freed, so an allocation failure throws with
    // the attribute still intact.
    xmlNodePtr text = static_cast<xmlNodePtr>(checked(xmlNewDocText(attr->doc, toviXmlChars(value))));
    xmlFreeNodeList(attr->children);
    text->parent = reinterpret_cast<xmlNodePtr>(attr);
    // One text node becomes the whole value; children and last both point to it.
    attr->children = attr->last = text;
}

void setAttribute(xmlNodePtr element, const QString& name, const QString& value)
{
    const QByteArray utf8 = value.toUtf8();
    // Namespace declarations live in nsDef, not among the element's attributes.
    if (isNamespaceDeclaration(name))
    {
        const QByteArray prefix = namespacePrefix(name);
        if (xmlNsPtr ns = findDeclaration(element, prefix))
        {
            // Changing the existing declaration in place changes the namespace URI for every node
            // that refers to it.
            xmlFree(const_cast<xmlChar*>(ns->href));
            ns->href = static_cast<xmlChar*>(checked(xmlStrdup(toviXmlChars(utf8))));
            return;
        }
        if (!xmlNewNs(element, toviXmlChars(utf8), prefix.isEmpty() ? nullptr : toviXmlChars(prefix)))
            fail(CToviXmlException::kInvalidArgument, QStringLiteral("\"%1\" cannot be declared.").arg(name));
        return;
    }
    const QByteArray qname = name.toUtf8();
    // xmlValidateQName returns 0 for a valid qualified name; the 0 argument allows no surrounding
    // blanks.
    if (xmlValidateQName(toviXmlChars(qname), 0) != 0)
        fail(CToviXmlException::kInvalidArgument,
             QStringLiteral("\"%1\" is not an attribute name.").arg(name));
    // An existing attribute, matched by its qualified name, keeps its place and namespace and only
    // gets the new value.
    if (xmlAttrPtr attr = findAttribute(element, name))
    {
        setAttributeValue(attr, utf8);
        return;
    }
    // For "xsi:type", when xsi is declared on this element or an ancestor, the attribute gets that
    // namespace and the local name "type". For an undeclared "a:b", the whole "a:b" becomes the
    // name with no namespace.
    const qsizetype colon = qname.indexOf(':');
    xmlNsPtr ns = nullptr;
    if (colon > 0)
        ns = xmlSearchNs(element->doc, element, toviXmlChars(qname.left(colon)));
    // An undeclared prefix stays part of the name, as the text would have it.
    const QByteArray local = ns ? qname.mid(colon + 1) : qname;
    checked(xmlNewNsProp(element, ns, toviXmlChars(local), toviXmlChars(utf8)));
}

// Counts the node itself, so inserting a node into itself is caught too.
bool isAncestorOrSelf(xmlNodePtr ancestor, xmlNodePtr node)
{
    for (; node; node = node->parent)
        if (node == ancestor)
            return true;
    return false;
}

std::vector<xmlNodePtr> select(xmlNodePtr context, const QString& path)
{
    const QByteArray expression = path.toUtf8();
    // Created before evaluation so that libxml2's messages for a bad expression end up in the
    // exception text.
    CToviXmlErrorCollector errors;
    xmlXPathContextPtr xpath = static_cast<xmlXPathContextPtr>(checked(xmlXPathNewContext(context->doc)));
    xpath->node = context;
    xmlXPathObjectPtr result = xmlXPathEvalExpression(toviXmlChars(expression), xpath);
    // The context is freed at once; the result does not need it.
    xmlXPathFreeContext(xpath);
    if (!result)
        fail(CToviXmlException::kInvalidArgument,
             QStringLiteral("The path \"%1\" is not valid: %2").arg(path, errors.Text()));
    // An expression that yields a number, string or boolean, such as "count(x)", raises instead of
    // returning an empty list.
    if (result->type != XPATH_NODESET)
    {
        xmlXPathFreeObject(result);
        fail(CToviXmlException::kInvalidArgument,
             QStringLiteral("The path \"%1\" selects no nodes.").arg(path));
    }
    std::vector<xmlNodePtr> nodes;
    // nodesetval can be null for an empty result.
    if (xmlNodeSetPtr set = result->nodesetval)
    {
        nodes.reserve(set->nodeNr);
        // Namespace nodes belong to the result and die with it.
        for (int i = 0; i < set->nodeNr; ++i)
            if (set->nodeTab[i]->type != XML_NAMESPACE_DECL)
                nodes.push_back(set->nodeTab[i]);
    }
    xmlXPathFreeObject(result);
    return nodes;
}

// Only element and document nodes count as containers; any other node reports no children.
bool hasChildren(xmlNodePtr node)
{
    return node->type == XML_ELEMENT_NODE || node->type == XML_DOCUMENT_NODE;
}

// An index past the last child gives null, which is then passed to Link as the node to insert
// before. With three children, index 3 gives null.
xmlNodePtr childAt(xmlNodePtr parent, int index)
{
    if (index < 0 || !hasChildren(parent))
        return nullptr;
    xmlNodePtr child = parent->children;
    for (; child && index > 0; --index)
        child = child->next;
    return child;
}

bool isDocument(xmlNodePtr node)
{
    return node->type == XML_DOCUMENT_NODE || node->type == XML_HTML_DOCUMENT_NODE;
}
} // namespace

CToviXmlNode::CToviXmlNode() = default;

// Without a node the store is not kept, so an invalid wrapper does not hold a document alive.
CToviXmlNode::CToviXmlNode(std::shared_ptr<CToviXmlStore> store, xmlNodePtr node)
    : m_pStore(node ? std::move(store) : nullptr), m_pNode(node)
{
}

CToviXmlNode::~CToviXmlNode() = default;

// New wrappers share this wrapper's store; a null node gives an invalid wrapper.
CToviXmlNode CToviXmlNode::wrapNode(xmlNodePtr node) const
{
    return node ? CToviXmlNode(m_pStore, node) : CToviXmlNode();
}

xmlNodePtr CToviXmlNode::elementNode(const char* operation) const
{
    if (m_pNode->type != XML_ELEMENT_NODE)
        fail(CToviXmlException::kFail, QStringLiteral("%1 needs an element, not a node of type %2.")
                                           .arg(QLatin1String(operation), NodeType()));
    return m_pNode;
}

xmlNodePtr CToviXmlNode::container(const char* operation) const
{
    if (!hasChildren(m_pNode))
        fail(CToviXmlException::kFail, QStringLiteral("%1: a node of type %2 has no children.")
                                           .arg(QLatin1String(operation), NodeType()));
    return m_pNode;
}

// An attribute of this element passes, because its parent is the element; ReplaceNode refuses
// attributes itself.
xmlNodePtr CToviXmlNode::childOf(const CToviXmlNode& child, const char* operation) const
{
    if (!child.IsValid() || child.m_pNode->parent != m_pNode)
        fail(CToviXmlException::kInvalidArgument,
             QStringLiteral("%1: the node is not a child of \"%2\".").arg(QLatin1String(operation), Name()));
    return child.m_pNode;
}

// The node that will go into this one: node itself when it belongs to this
// document, else a deep copy. Refuses what cannot be a child here.
xmlNodePtr CToviXmlNode::adopt(const CToviXmlNode& node, xmlNodePtr replaced) const
{
    container("Insert");
    if (!node.IsValid())
        fail(CToviXmlException::kInvalidArgument, QStringLiteral("Insert: the node to insert is not valid."));
    xmlNodePtr source = node.m_pNode;
    switch (source->type)
    {
    case XML_ELEMENT_NODE:
    case XML_TEXT_NODE:
    case XML_CDATA_SECTION_NODE:
    case XML_COMMENT_NODE:
    case XML_PI_NODE:
    case XML_ENTITY_REF_NODE:
        break;
    default:
        fail(CToviXmlException::kInvalidArgument,
             QStringLiteral("Insert: a node of type %1 cannot be a child.").arg(node.NodeType()));
    }
    // A document takes no text. It takes a second element only when that element is the present
    // root being moved, or the node being replaced is the root.
    if (isDocument(m_pNode))
    {
        if (source->type == XML_TEXT_NODE || source->type == XML_CDATA_SECTION_NODE ||
            source->type == XML_ENTITY_REF_NODE)
            fail(CToviXmlException::kInvalidArgument, QStringLiteral("Insert: a document cannot hold text."));
        xmlNodePtr root = xmlDocGetRootElement(reinterpret_cast<xmlDocPtr>(m_pNode));
        if (source->type == XML_ELEMENT_NODE && root && root != source && root != replaced)
            fail(CToviXmlException::kInvalidArgument,
                 QStringLiteral("Insert: a document can have only one root element."));
    }
    // A node of this document is moved rather than copied. The ancestor check stops an element
    // from going under one of its own descendants, which would make a cycle.
    if (source->doc == m_pNode->doc)
    {
        if (isAncestorOrSelf(source, m_pNode))
            fail(CToviXmlException::kInvalidArgument,
                 QStringLiteral("Insert: a node cannot go inside itself."));
        return source;
    }
    // A node from another document is deep-copied into this one, and the source stays where it is.
    return static_cast<xmlNodePtr>(checked(xmlDocCopyNode(source, m_pNode->doc, 1)));
}

CToviXmlNode CToviXmlNode::insert(xmlNodePtr node, xmlNodePtr before)
{
    // A node cannot be its own anchor, so its next sibling is used instead and the node stays
    // where it is.
    if (before == node)
        before = node->next;
    CToviXmlStore::Link(m_pNode, node, before);
    // A node moved away from the element that declared its prefixes takes
    // the declarations along, or the saved file would not parse.
    if (node->type == XML_ELEMENT_NODE)
        xmlReconciliateNs(node->doc, node);
    return wrapNode(node);
}

CToviXmlNode CToviXmlNode::newElement(const QString& name, xmlNodePtr before)
{
    container("Insert");
    const QByteArray qname = name.toUtf8();
    if (xmlValidateQName(toviXmlChars(qname), 0) != 0)
        fail(CToviXmlException::kInvalidArgument, QStringLiteral("\"%1\" is not an element name.").arg(name));
    // Refused before the element is made, so nothing is left over on failure.
    if (isDocument(m_pNode) && xmlDocGetRootElement(reinterpret_cast<xmlDocPtr>(m_pNode)))
        fail(CToviXmlException::kInvalidArgument,
             QStringLiteral("Insert: a document can have only one root element."));
    // The element gets no namespace, so any prefix stays part of its name.
    xmlNodePtr element =
        static_cast<xmlNodePtr>(checked(xmlNewDocNode(m_pNode->doc, nullptr, toviXmlChars(qname), nullptr)));
    CToviXmlStore::Link(m_pNode, element, before);
    return wrapNode(element);
}

QString CToviXmlNode::GetValue(const QString& attribute) const
{
    if (!IsValid() || m_pNode->type != XML_ELEMENT_NODE)
        return QString();
    // xmlns names read the namespace declaration rather than an attribute.
    if (isNamespaceDeclaration(attribute))
    {
        const xmlNsPtr ns = findDeclaration(m_pNode, namespacePrefix(attribute));
        return ns ? toviFromXml(ns->href) : QString();
    }
    const xmlAttrPtr attr = findAttribute(m_pNode, attribute);
    return attr ? attributeValue(attr) : QString();
}

void CToviXmlNode::SetValue(const QString& attribute, const QString& value)
{
    if (IsValid())
        setAttribute(elementNode("SetValue"), attribute, value);
}

void CToviXmlNode::SetValue(const QString& attribute, const char* value)
{
    SetValue(attribute, QString::fromUtf8(value));
}

void CToviXmlNode::SetValue(const QString& attribute, int value)
{
    SetValue(attribute, QString::asprintf("%d", value));
}

void CToviXmlNode::SetValue(const QString& attribute, long value)
{
    SetValue(attribute, QString::asprintf("%ld", value));
}

void CToviXmlNode::SetValue(const QString& attribute, long long value)
{
    SetValue(attribute, QString::asprintf("%lld", value));
}

void CToviXmlNode::SetValue(const QString& attribute, short value)
{
    SetValue(attribute, QString::asprintf("%hd", value));
}

void CToviXmlNode::SetValue(const QString& attribute, double value)
{
    // QString::asprintf ignores the C locale, so files never get a comma.
    SetValue(attribute, QString::asprintf("%f", value));
}

void CToviXmlNode::SetValue(const QString& attribute, float value)
{
    // The float is widened to double and written with the same six decimals, so 1.5f gives
    // "1.500000".
    SetValue(attribute, QString::asprintf("%f", double(value)));
}

void CToviXmlNode::SetValue(const QString& attribute, bool value)
{
    // Written as "True" or "False", capitalised.
    SetValue(attribute, value ? QStringLiteral("True") : QStringLiteral("False"));
}

int CToviXmlNode::NumAttributes() const
{
    if (!IsValid() || m_pNode->type != XML_ELEMENT_NODE)
        return 0;
    int count = 0;
    // Declarations count as attributes, matching the indexing used by GetAttribName and
    // GetAttribVal.
    for (xmlNsPtr ns = m_pNode->nsDef; ns; ns = ns->next)
        ++count;
    for (xmlAttrPtr attr = m_pNode->properties; attr; attr = attr->next)
        ++count;
    return count;
}

QString CToviXmlNode::GetAttribName(int index) const
{
    if (!IsValid() || m_pNode->type != XML_ELEMENT_NODE || index < 0)
        return QString();
    // The index drops by one for each declaration, so it then counts into the ordinary attributes.
    // With two declarations and one attribute, index 2 gives that attribute.
    for (xmlNsPtr ns = m_pNode->nsDef; ns; ns = ns->next, --index)
        if (index == 0)
            return ns->prefix ? QStringLiteral("xmlns:") + toviFromXml(ns->prefix) : QStringLiteral("xmlns");
    for (xmlAttrPtr attr = m_pNode->properties; attr; attr = attr->next, --index)
        if (index == 0)
            return qualifiedName(attr->name, attr->ns);
    return QString();
}

QString CToviXmlNode::GetAttribVal(int index) const
{
    if (!IsValid() || m_pNode->type != XML_ELEMENT_NODE || index < 0)
        return QString();
    for (xmlNsPtr ns = m_pNode->nsDef; ns; ns = ns->next, --index)
        if (index == 0)
            return toviFromXml(ns->href);
    for (xmlAttrPtr attr = m_pNode->properties; attr; attr = attr->next, --index)
        if (index == 0)
            return attributeValue(attr);
    return QString();
}

QString CToviXmlNode::GetText() const
{
    if (!IsValid())
        return QString();
    // For an element, this is all text beneath it joined together.
    xmlChar* content = xmlNodeGetContent(m_pNode);
    QString text = toviFromXml(content);
    xmlFree(content);
    return text;
}

void CToviXmlNode::SetText(const QString& text)
{
    if (!IsValid())
        return;
    const QByteArray utf8 = text.toUtf8();
    switch (m_pNode->type)
    {
    case XML_ELEMENT_NODE:
    {
        // The text is made before the old children go, so a failed allocation leaves the element
        // unchanged. Empty text leaves the element with no children at all.
        xmlNodePtr replacement =
            utf8.isEmpty()
                ? nullptr
                : static_cast<xmlNodePtr>(checked(xmlNewDocText(m_pNode->doc, toviXmlChars(utf8))));
        // Each pass takes the current first child, which Orphan unlinks, until none is left.
        while (m_pNode->children)
            m_pStore->Orphan(m_pNode->children);
        if (replacement)
            CToviXmlStore::Link(m_pNode, replacement, nullptr);
        break;
    }
    case XML_ATTRIBUTE_NODE:
        setAttributeValue(reinterpret_cast<xmlAttrPtr>(m_pNode), utf8);
        break;
    case XML_TEXT_NODE:
    case XML_CDATA_SECTION_NODE:
    case XML_COMMENT_NODE:
    case XML_PI_NODE:
        xmlNodeSetContent(m_pNode, toviXmlChars(utf8));
        break;
    default:
        fail(CToviXmlException::kFail,
             QStringLiteral("SetText: a node of type %1 holds no text.").arg(NodeType()));
    }
}

void CToviXmlNode::AppendCData(const QString& text)
{
    if (!IsValid())
        return;
    xmlNodePtr element = elementNode("AppendCData");
    const QByteArray utf8 = text.toUtf8();
    // The byte count is given explicitly, and the section is linked with a null anchor, that is,
    // after the existing children.
    CToviXmlStore::Link(element,
                        static_cast<xmlNodePtr>(
                            checked(xmlNewCDataBlock(element->doc, toviXmlChars(utf8), int(utf8.size())))),
                        nullptr);
}

// Elements, documents and other containers have no value of their own.
QString CToviXmlNode::GetNodeValue() const
{
    if (!IsValid())
        return QString();
    switch (m_pNode->type)
    {
    case XML_ATTRIBUTE_NODE:
        return attributeValue(reinterpret_cast<xmlAttrPtr>(m_pNode));
    case XML_TEXT_NODE:
    case XML_CDATA_SECTION_NODE:
    case XML_COMMENT_NODE:
    case XML_PI_NODE:
        return toviFromXml(m_pNode->content);
    default:
        return QString();
    }
}

QString CToviXmlNode::Name() const
{
    if (!IsValid())
        return QString();
    switch (m_pNode->type)
    {
    case XML_ELEMENT_NODE:
    case XML_ATTRIBUTE_NODE:
        return qualifiedName(m_pNode->name, m_pNode->ns);
    case XML_TEXT_NODE:
        return QStringLiteral("#text");
    case XML_CDATA_SECTION_NODE:
        return QStringLiteral("#cdata-section");
    case XML_COMMENT_NODE:
        return QStringLiteral("#comment");
    case XML_DOCUMENT_NODE:
    case XML_HTML_DOCUMENT_NODE:
        return QStringLiteral("#document");
    default:
        // Other kinds, such as processing instructions, give the name libxml2 stored.
        return toviFromXml(m_pNode->name);
    }
}

QString CToviXmlNode::NodeType() const
{
    if (!IsValid())
        return QString();
    switch (m_pNode->type)
    {
    case XML_ELEMENT_NODE:
        return QStringLiteral("element");
    case XML_ATTRIBUTE_NODE:
        return QStringLiteral("attribute");
    case XML_TEXT_NODE:
        return QStringLiteral("text");
    case XML_CDATA_SECTION_NODE:
        return QStringLiteral("cdatasection");
    case XML_ENTITY_REF_NODE:
        return QStringLiteral("entityreference");
    case XML_ENTITY_DECL:
        return QStringLiteral("entity");
    case XML_PI_NODE:
        return QStringLiteral("processinginstruction");
    case XML_COMMENT_NODE:
        return QStringLiteral("comment");
    case XML_DOCUMENT_NODE:
    case XML_HTML_DOCUMENT_NODE:
        return QStringLiteral("document");
    case XML_DTD_NODE:
    case XML_DOCUMENT_TYPE_NODE:
        return QStringLiteral("documenttype");
    case XML_DOCUMENT_FRAG_NODE:
        return QStringLiteral("documentfragment");
    case XML_NOTATION_NODE:
        return QStringLiteral("notation");
    default:
        return QString();
    }
}

QString CToviXmlNode::GetXML() const
{
    if (!IsValid())
        return QString();
    QString text = QString::fromUtf8(CToviXmlStore::Serialize(m_pNode));
    // An attribute's markup is trimmed of the whitespace around it.
    if (m_pNode->type == XML_ATTRIBUTE_NODE)
        text = text.trimmed();
    return text;
}

int CToviXmlNode::NumNodes() const
{
    // Non-containers report 0 even when libxml2 links something under them.
    if (!IsValid() || !hasChildren(m_pNode))
        return 0;
    int count = 0;
    for (xmlNodePtr child = m_pNode->children; child; child = child->next)
        ++count;
    return count;
}

CToviXmlNode CToviXmlNode::GetNode(int index) const
{
    return IsValid() ? wrapNode(childAt(m_pNode, index)) : CToviXmlNode();
}

CToviXmlNode CToviXmlNode::GetNode(const QString& path) const
{
    return FindNode(path);
}

CToviXmlNode CToviXmlNode::FindNode(const QString& path) const
{
    if (!IsValid())
        return CToviXmlNode();
    const std::vector<xmlNodePtr> nodes = select(m_pNode, path);
    // Takes the first node of the result set; no match gives an invalid wrapper.
    return nodes.empty() ? CToviXmlNode() : wrapNode(nodes.front());
}

CToviXmlNodeList CToviXmlNode::FindNodes(const QString& path) const
{
    if (!IsValid())
        return CToviXmlNodeList();
    return CToviXmlNodeList(m_pStore, select(m_pNode, path));
}

CToviXmlNode CToviXmlNode::InsertNode(int position, const QString& name)
{
    if (!IsValid())
        return CToviXmlNode();
    // The container check runs before the child lookup. A position past the end gives a null
    // anchor.
    return newElement(name, childAt(container("InsertNode"), position));
}

CToviXmlNode CToviXmlNode::InsertNode(int position, const CToviXmlNode& node)
{
    if (!IsValid())
        return CToviXmlNode();
    // adopt validates and copies before the anchor is looked up.
    xmlNodePtr adopted = adopt(node, nullptr);
    return insert(adopted, childAt(m_pNode, position));
}

CToviXmlNode CToviXmlNode::InsertBefore(const CToviXmlNode& sibling, const QString& name)
{
    if (!IsValid())
        return CToviXmlNode();
    // An invalid sibling gives a null anchor.
    return newElement(name, sibling.IsValid() ? childOf(sibling, "InsertBefore") : nullptr);
}

CToviXmlNode CToviXmlNode::InsertAfter(const CToviXmlNode& sibling, const QString& name)
{
    if (!IsValid())
        return CToviXmlNode();
    // After the last sibling, next is null.
    return newElement(name, sibling.IsValid() ? childOf(sibling, "InsertAfter")->next : nullptr);
}

CToviXmlNode CToviXmlNode::InsertAfter(const CToviXmlNode& sibling, const CToviXmlNode& node)
{
    if (!IsValid())
        return CToviXmlNode();
    // The anchor is taken before adopt moves anything.
    xmlNodePtr before = sibling.IsValid() ? childOf(sibling, "InsertAfter")->next : nullptr;
    xmlNodePtr adopted = adopt(node, nullptr);
    // Inserting a node after itself leaves it where it is.
    if (adopted == sibling.m_pNode)
        return wrapNode(adopted);
    return insert(adopted, before);
}

CToviXmlNode CToviXmlNode::RemoveNode(const CToviXmlNode& child)
{
    if (!IsValid())
        return CToviXmlNode();
    xmlNodePtr node = childOf(child, "RemoveNode");
    // The removed node stays wrapped and is returned to the caller.
    m_pStore->Orphan(node);
    return wrapNode(node);
}

int CToviXmlNode::RemoveNodes(const QString& path)
{
    if (!IsValid())
        return 0;
    int removed = 0;
    for (xmlNodePtr node : select(m_pNode, path))
    {
        // Document nodes, such as a match for "/", and nodes with no parent are skipped and not
        // counted.
        if (isDocument(node) || !node->parent)
            continue;
        m_pStore->Orphan(node);
        ++removed;
    }
    return removed;
}

CToviXmlNode CToviXmlNode::ReplaceNode(const CToviXmlNode& newChild, const CToviXmlNode& oldChild)
{
    if (!IsValid())
        return CToviXmlNode();
    xmlNodePtr old = childOf(oldChild, "ReplaceNode");
    if (old->type == XML_ATTRIBUTE_NODE)
        fail(CToviXmlException::kInvalidArgument,
             QStringLiteral("ReplaceNode: an attribute is not a child."));
    // old is passed as the replaced node, so the root of a document can be replaced by another
    // element.
    xmlNodePtr adopted = adopt(newChild, old);
    // Replacing a node with itself changes nothing. Otherwise the new node goes in front of the
    // old one before the old one is orphaned.
    if (adopted != old)
    {
        insert(adopted, old);
        m_pStore->Orphan(old);
    }
    return wrapNode(old);
}

CToviXmlNode CToviXmlNode::GetPrevSibling() const
{
    // Attributes have no siblings or parent through this wrapper.
    if (!IsValid() || m_pNode->type == XML_ATTRIBUTE_NODE)
        return CToviXmlNode();
    return wrapNode(m_pNode->prev);
}

CToviXmlNode CToviXmlNode::GetNextSibling() const
{
    if (!IsValid() || m_pNode->type == XML_ATTRIBUTE_NODE)
        return CToviXmlNode();
    return wrapNode(m_pNode->next);
}

CToviXmlNode CToviXmlNode::Parent() const
{
    if (!IsValid() || m_pNode->type == XML_ATTRIBUTE_NODE)
        return CToviXmlNode();
    return wrapNode(m_pNode->parent);
}

CToviXmlDocument CToviXmlNode::ParentDocument() const
{
    // The new wrapper gets its own Data around the shared store. A Load through it therefore does
    // not change what other document wrappers show.
    return IsValid() ? CToviXmlDocument(m_pStore) : CToviXmlDocument(nullptr);
}

void CToviXmlNode::Detach()
{
    // Only this wrapper lets go; the document lives on while other wrappers hold its store.
    m_pNode = nullptr;
    m_pStore.reset();
}

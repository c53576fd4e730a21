/*
 * Wraps a libxml2 document held in a CToviXmlStore, with error text in a Data block that every
 * copy of the wrapper shares. Load and LoadXML swap the store inside that shared Data, so all
 * copies see the new content. Node wrappers hold the store itself, so nodes taken earlier keep the
 * old tree. Save first walks the whole tree with checkTree and refuses anything that would not
 * come back unchanged from windows-1252. It then writes through toviXmlOutputFile while
 * CdataAsText shows the collected CDATA sections to libxml2 as text. Parse and save outcomes stay
 * in Data for GetParseError and GetSaveError.
 */
#include "CToviXmlDocument.h"

#include <QCoreApplication>

#include "CToviXmlNode.h"
#include "CToviXmlStore.h"
#include "toviUtils.h"
#include "toviXmlOutput.h"
#include "toviXmlSafety.h"

#include <libxml/chvalid.h>
#include <libxml/entities.h>
#include <libxml/xmlsave.h>

#include <vector>

// One block per document wrapper and its copies. parseError describes the last Load or LoadXML,
// and saveError the last Save.
struct CToviXmlDocument::Data
{
    std::shared_ptr<CToviXmlStore> store;
    toviXmlErrorTag parseError;
    QString saveError;
};

namespace
{
// The result may be null. The default constructor and replace both test for that.
std::shared_ptr<CToviXmlStore> newStore()
{
    toviXmlInitialize();
    return CToviXmlStore::Create(xmlNewDoc(BAD_CAST "1.0"));
}

// A name can be written only when the name itself is encodable and, if a namespace is attached,
// its prefix is encodable too.
bool encodableName(const xmlChar* name, const xmlNs* ns)
{
    return toviScanXmlText(name).encodable && (!ns || toviScanXmlText(ns->prefix).encodable);
}

// Null content contains nothing, so a node without content passes these checks.
bool contains(const xmlChar* text, const char* what)
{
    return text && xmlStrstr(text, BAD_CAST what);
}

// Checks that every node can be written as well-formed windows-1252 and
// collects the CDATA sections that must be written as escaped text (a CDATA
// section cannot hold a character reference, and a carriage return or "]]>"
// inside one would not come back unchanged).
bool checkTree(xmlDocPtr doc, std::vector<xmlNodePtr>& asText, QString& why)
{
    xmlNodePtr node = doc->children;
    while (node)
    {
        // Built only when a message is needed. It captures the current node by value, so it names
        // the node being checked in this pass of the loop.
        const auto where = [node] { return QStringLiteral(" (in \"%1\")").arg(toviFromXml(node->name)); };
        switch (node->type)
        {
        case XML_ELEMENT_NODE:
            if (!encodableName(node->name, node->ns))
            {
                why = QCoreApplication::translate("CToviXmlDocument",
                                                  "An element name has characters outside windows-1252") +
                      where();
                return false;
            }
            // Prefixes must encode, but the href only has to be valid XML, because it is written
            // as an attribute value.
            for (xmlNsPtr ns = node->nsDef; ns; ns = ns->next)
                if (!toviScanXmlText(ns->prefix).encodable || !toviScanXmlText(ns->href).valid)
                {
                    why = QCoreApplication::translate("CToviXmlDocument",
                                                      "A namespace declaration cannot be written") +
                          where();
                    return false;
                }
            for (xmlAttrPtr attr = node->properties; attr; attr = attr->next)
            {
                if (!encodableName(attr->name, attr->ns))
                {
                    why = QCoreApplication::translate(
                              "CToviXmlDocument", "An attribute name has characters outside windows-1252") +
                          where();
                    return false;
                }
                // Attribute values may hold characters outside windows-1252; only characters XML
                // forbids are refused here.
                for (xmlNodePtr text = attr->children; text; text = text->next)
                    if (!toviScanXmlText(text->content).valid)
                    {
                        why = QCoreApplication::translate(
                                  "CToviXmlDocument",
                                  "An attribute value has characters that XML does not allow") +
                              where();
                        return false;
                    }
            }
            break;
        case XML_TEXT_NODE:
            if (!toviScanXmlText(node->content).valid)
            {
                why = QCoreApplication::translate("CToviXmlDocument",
                                                  "A text has characters that XML does not allow");
                return false;
            }
            break;
        case XML_CDATA_SECTION_NODE:
        {
            const toviXmlTextScan text = toviScanXmlText(node->content);
            if (!text.valid)
            {
                why = QCoreApplication::translate("CToviXmlDocument",
                                                  "A CDATA section has characters that XML does not allow");
                return false;
            }
            // These sections are still saved, but as text with references and escapes. They are
            // switched back to CDATA after the write.
            if (!text.encodable || text.carriageReturn || contains(node->content, "]]>"))
                asText.push_back(node);
            break;
        }
        case XML_COMMENT_NODE:
        {
            const toviXmlTextScan text = toviScanXmlText(node->content);
            const int length = xmlStrlen(node->content);
            // A comment cannot carry character references, so all of it must encode. "--" is not
            // allowed anywhere in it, and a last "-" would produce "--->" when the comment is
            // closed, so content "a-" is refused.
            if (!text.valid || !text.encodable || text.carriageReturn || contains(node->content, "--") ||
                (length > 0 && node->content[length - 1] == '-'))
            {
                why = QCoreApplication::translate("CToviXmlDocument",
                                                  "A comment cannot be written in windows-1252");
                return false;
            }
            break;
        }
        case XML_PI_NODE:
        {
            const toviXmlTextScan text = toviScanXmlText(node->content);
            // Leading blanks and carriage returns would not come back from a reload.
            if (!encodableName(node->name, nullptr) || !text.valid || !text.encodable ||
                text.carriageReturn || contains(node->content, "?>") ||
                (node->content && xmlIsBlank_ch(node->content[0])))
            {
                why = QCoreApplication::translate(
                          "CToviXmlDocument", "A processing instruction cannot be written in windows-1252") +
                      where();
                return false;
            }
            break;
        }
        case XML_ENTITY_REF_NODE:
            // A reference to an entity the document does not know would make the saved file fail
            // to parse.
            if (!xmlGetDocEntity(doc, node->name))
            {
                why = QStringLiteral("The entity \"%1\" is not declared").arg(toviFromXml(node->name));
                return false;
            }
            break;
        default:
            break;
        }

        // Depth first without recursion: trees built through the wrappers may be deep.
        if (node->type == XML_ELEMENT_NODE && node->children)
        {
            node = node->children;
            continue;
        }
        // Climbs until some ancestor has a next sibling. Reaching the document node itself ends
        // the walk, because the whole tree has then been visited.
        while (node && !node->next)
        {
            node = node->parent;
            if (node == reinterpret_cast<xmlNodePtr>(doc))
                node = nullptr;
        }
        if (node)
            node = node->next;
    }
    return true;
}

// Switches CDATA sections to text for the time of a save.
class CdataAsText
{
public:
    // Text and CDATA nodes both keep their content in node->content, so changing only the type
    // changes how libxml2 writes it.
    explicit CdataAsText(const std::vector<xmlNodePtr>& nodes) : m_Nodes(nodes)
    {
        for (xmlNodePtr node : m_Nodes)
            node->type = XML_TEXT_NODE;
    }
    // Runs on every exit from Save's scope, including a throw, so the tree comes out of Save
    // unchanged. m_Nodes refers to Save's vector, which is declared before this object and so
    // outlives it.
    ~CdataAsText()
    {
        for (xmlNodePtr node : m_Nodes)
            node->type = XML_CDATA_SECTION_NODE;
    }
    CdataAsText(const CdataAsText&) = delete;
    CdataAsText& operator=(const CdataAsText&) = delete;

private:
    const std::vector<xmlNodePtr>& m_Nodes;
};

QString parseErrorText(const toviXmlErrorTag& error)
{
    return QString::asprintf("Error:\nCode = 0x%08x\nSource = Line: %d, Char: %d\nError Description = ",
                             unsigned(error.code), error.line, error.column) +
           error.reason;
}
} // namespace

// If no store can be made, the Data is dropped as well, leaving an invalid wrapper rather than one
// with a null store.
CToviXmlDocument::CToviXmlDocument() : m_pData(std::make_shared<Data>())
{
    m_pData->store = newStore();
    if (!m_pData->store)
        m_pData.reset();
}

CToviXmlDocument::CToviXmlDocument(std::nullptr_t) {}

// A null store leaves m_pData empty, so the wrapper is invalid.
CToviXmlDocument::CToviXmlDocument(std::shared_ptr<CToviXmlStore> store)
{
    if (store)
    {
        m_pData = std::make_shared<Data>();
        m_pData->store = std::move(store);
    }
}

CToviXmlDocument::~CToviXmlDocument() = default;

bool CToviXmlDocument::IsValid() const
{
    return m_pData && m_pData->store;
}

// Success and failure both go through replace. The path becomes the URL only when a parsed
// document was wrapped.
int CToviXmlDocument::Load(const QString& path)
{
    if (!IsValid())
        return 0;
    toviXmlErrorTag error;
    return replace(toviXmlParseFile(path, error), error, path);
}

int CToviXmlDocument::LoadXML(const QString& text)
{
    if (!IsValid())
        return 0;
    toviXmlErrorTag error;
    return replace(toviXmlParseText(text.toUtf8(), error), error, QString());
}

// A failed parse leaves an empty document without URL, so that a later Save
// without a path cannot overwrite the file that did not load.
int CToviXmlDocument::replace(_xmlDoc* parsed, const toviXmlErrorTag& error, const QString& url)
{
    // When nothing parsed, or no store could be made for the result, a fresh empty document
    // without URL takes its place.
    std::shared_ptr<CToviXmlStore> store = CToviXmlStore::Create(parsed);
    if (store)
        store->SetUrl(url);
    else
        store = newStore();
    if (!store)
        return 0;
    // Assigning into the shared Data updates every copy of this wrapper. Node wrappers made
    // earlier still point at the old store.
    m_pData->store = store;
    m_pData->parseError = error;
    return parsed ? 1 : 0;
}

int CToviXmlDocument::Save(const QString& path)
{
    if (!IsValid())
        return 0;
    // A reference into Data, so every early return leaves its message for GetSaveError.
    QString& why = m_pData->saveError;
    try
    {
        why.clear();
        xmlDocPtr doc = m_pData->store->Doc();
        const QString target = path.isEmpty() ? m_pData->store->Url() : path;
        if (target.isEmpty())
        {
            why = QCoreApplication::translate("CToviXmlDocument", "The document has no file name.");
            return 0;
        }
        if (!xmlDocGetRootElement(doc))
        {
            why = QCoreApplication::translate("CToviXmlDocument", "The document has no root element.");
            return 0;
        }
        std::vector<xmlNodePtr> asText;
        // The check runs before the output file is opened, so a refused document never touches the
        // target.
        if (!checkTree(doc, asText, why))
            return 0;

        toviXmlOutputFile file(target);
        if (!file.Open(why))
            return 0;
        // Declared after the file and before the save context, so the switched nodes are restored
        // once writing is over.
        CdataAsText cdata(asText);
        // libxml2's own XML declaration is suppressed, and the output is indented.
        xmlSaveCtxtPtr context = xmlSaveToIO(toviXmlOutputFile::Write, nullptr, &file, "windows-1252",
                                             XML_SAVE_FORMAT | XML_SAVE_NO_DECL);
        bool written = context && xmlSaveDoc(context, doc) >= 0;
        // The context is closed whenever it exists, even after a failed save. Its result counts as
        // well, because closing flushes the remaining output.
        if (context)
            written = xmlSaveClose(context) >= 0 && written;
        // Finish receives the write outcome and has the last word on the result, possibly setting
        // why.
        if (!file.Finish(written, why))
            return 0;
        return 1;
    }
    catch (...)
    {
        why = QCoreApplication::translate("CToviXmlDocument", "The document could not be saved.");
        return 0;
    }
}

QString CToviXmlDocument::GetSaveError() const
{
    return m_pData ? m_pData->saveError : QString();
}

// Nothing is added to the document; this only reports whether a root element exists.
int CToviXmlDocument::CreateProcessingInstruction()
{
    return IsValid() && xmlDocGetRootElement(m_pData->store->Doc()) ? 1 : 0;
}

QString CToviXmlDocument::GetParseError() const
{
    // An invalid wrapper formats a default-constructed error tag.
    return parseErrorText(m_pData ? m_pData->parseError : toviXmlErrorTag());
}

CToviXmlNode CToviXmlDocument::AsNode() const
{
    if (!IsValid())
        return CToviXmlNode();
    xmlNodePtr root = xmlDocGetRootElement(m_pData->store->Doc());
    return root ? CToviXmlNode(m_pData->store, root) : CToviXmlNode();
}

QString CToviXmlDocument::GetXML() const
{
    if (!IsValid())
        return QString();
    // The document node is serialized like any node, and the declaration text is put in front of
    // it.
    const QByteArray body = CToviXmlStore::Serialize(reinterpret_cast<xmlNodePtr>(m_pData->store->Doc()));
    return toviXMLGetEncodingString(true) + QString::fromUtf8(body);
}

QString CToviXmlDocument::GetUrl() const
{
    return IsValid() ? m_pData->store->Url() : QString();
}

CToviXmlDocument CToviXmlDocument::Clone() const
{
    if (!IsValid())
        return CToviXmlDocument(nullptr);
    // The second argument asks for a recursive copy. SetUrl is not called on the new store, so the
    // clone has no URL. A null copy throws instead of returning an invalid wrapper.
    xmlDocPtr copy = xmlCopyDoc(m_pData->store->Doc(), 1);
    if (!copy)
        throw CToviXmlException(
            CToviXmlException::kOutOfMemory,
            QCoreApplication::translate("CToviXmlDocument", "The document could not be copied."));
    return CToviXmlDocument(CToviXmlStore::Create(copy));
}

// The pointer is owned by the store. It stays usable only while some wrapper keeps that store
// alive.
_xmlDoc* CToviXmlDocument::Interface() const
{
    return IsValid() ? m_pData->store->Doc() : nullptr;
}

// Only this copy lets go. Other copies and node wrappers keep the document.
void CToviXmlDocument::Detach()
{
    m_pData.reset();
}

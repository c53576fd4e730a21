/*
 * Sets up libxml2 and libxslt so that entity loads and style-sheet file reads reach only the
 * folders allowed on the calling thread, while XSLT writes, directory creation and network access
 * are refused. Documents are parsed from memory or from a file with any DOCTYPE refused and
 * undeclared namespace prefixes rejected, and their whitespace-only text is stripped. Each failure
 * is reported through a toviXmlErrorTag taken from the first message the CToviXmlErrorCollector
 * gathered. toviXmlInitialize runs once per process; the parse functions call it themselves.
 * toviXmlAllowFolder must run on the same thread before a load that needs the folder, and
 * toviXmlForbidFolders empties that thread's list.
 */
#include "toviXmlSafety.h"

#include "CToviXmlErrorCollector.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>
#include <QUrl>

#include <libexslt/exslt.h>
#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/uri.h>
#include <libxslt/documents.h>
#include <libxslt/security.h>
#include <libxslt/xslt.h>

#include <climits>
#include <mutex>

namespace
{
// The list is per thread: a folder allowed on one thread grants nothing on another, and an empty
// list denies every file.
thread_local QStringList t_AllowedFolders; // canonical, each ending in '/'
// libxml2's own loader, saved once by toviXmlInitialize and used to actually read the files that
// pass the check.
xmlExternalEntityLoader g_DefaultLoader = nullptr;

void refuse(const QString& what)
{
    // Without a current collector the refusal is not recorded, but the caller's return value still
    // denies access.
    if (CToviXmlErrorCollector* collector = CToviXmlErrorCollector::Current())
        collector->AddRefusal(what);
}

// The local file a URL or path names; empty for anything that is not a local
// file (another scheme, a network path).
QString localPath(const QString& url)
{
    if (url.startsWith(QLatin1String("file:"), Qt::CaseInsensitive))
    {
        const QUrl parsed(url);
        if (!parsed.isLocalFile() || !parsed.host().isEmpty())
            return QString();
        return parsed.toLocalFile();
    }
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*:"));
    if (url.startsWith(QLatin1String("//")) || scheme.match(url).hasMatch())
        return QString();
    return url;
}

bool isAllowedFile(QString path)
{
    if (path.isEmpty() || !QDir::isAbsolutePath(path) || t_AllowedFolders.isEmpty())
        return false;
    // Unescaping happens only when the literal path is missing, so an existing file whose name
    // holds '%' is judged as written; "/d/a%20b.xml" becomes "/d/a b.xml".
    if (!QFileInfo::exists(path) && path.contains(QLatin1Char('%')))
    {
        // URIs built by the parsers escape the characters of the path.
        char* unescaped = xmlURIUnescapeString(path.toUtf8().constData(), 0, nullptr);
        if (unescaped)
        {
            path = QString::fromUtf8(unescaped);
            xmlFree(unescaped);
        }
    }
    const QFileInfo info(path);
    // For existing files, symbolic links and ".." are resolved, so a link leading out of an
    // allowed folder is judged by its target; a missing path is cleaned only as text.
    const QString canonical =
        info.exists() ? info.canonicalFilePath() : QDir::cleanPath(info.absoluteFilePath());
    // The trailing '/' on every folder keeps "/data/a/" from matching "/data/ab/x.xml".
    for (const QString& folder : std::as_const(t_AllowedFolders))
        if (canonical.startsWith(folder))
            return true;
    return false;
}

xmlParserInputPtr entityLoader(const char* url, const char* id, xmlParserCtxtPtr context)
{
    const QString name = QString::fromUtf8(url ? url : (id ? id : ""));
    // A null url is refused even when an id is given; the id only names the entry in the message.
    if (url && isAllowedFile(localPath(name)))
        return g_DefaultLoader(url, id, context);
    refuse(QCoreApplication::translate("toviXml", "Access to \"%1\" is not allowed.").arg(name));
    return nullptr;
}

int refuseAccess(xsltSecurityPrefsPtr, xsltTransformContextPtr, const char* value)
{
    refuse(QCoreApplication::translate("toviXml", "Access to \"%1\" is not allowed.")
               .arg(QString::fromUtf8(value ? value : "")));
    // Returning 0 makes libxslt deny the operation.
    return 0;
}

int checkRead(xsltSecurityPrefsPtr prefs, xsltTransformContextPtr context, const char* value)
{
    // Reads by XSLT follow the same folder rule as entity loads.
    if (value && isAllowedFile(localPath(QString::fromUtf8(value))))
        return 1;
    return refuseAccess(prefs, context, value);
}

// Style sheets and the documents that document() reads are parsed with the
// same settings as everything else (libxslt's own loader would substitute
// entities and load external DTDs); style sheets keep their entities
// substituted and CDATA merged, as libxslt expects.
xmlDocPtr styleLoader(const xmlChar* uri, xmlDictPtr dict, int, void*, xsltLoadType type)
{
    xmlParserCtxtPtr context = xmlNewParserCtxt();
    if (!context)
        return nullptr;
    if (dict)
    {
        // The context's own dictionary is replaced by the style sheet's. The extra reference
        // balances the one that xmlFreeParserCtxt releases, so parsed names can be shared with the
        // style sheet.
        if (context->dict)
            xmlDictFree(context->dict);
        context->dict = dict;
        xmlDictReference(dict);
    }
    int options = XML_PARSE_NONET | XML_PARSE_NOCDATA;
    // Documents that document() loads get no XML_PARSE_NOENT, so their entity references stay
    // unexpanded.
    if (type == XSLT_LOAD_START || type == XSLT_LOAD_STYLESHEET)
        options |= XML_PARSE_NOENT;
    xmlDocPtr doc = xmlCtxtReadFile(context, reinterpret_cast<const char*>(uri), nullptr, options);
    xmlFreeParserCtxt(context);
    return doc;
}

bool isBlank(const xmlChar* text)
{
    if (!text)
        return true;
    // Only XML's four whitespace characters count as blank, and null content is blank too.
    for (; *text; ++text)
        if (*text != ' ' && *text != '\t' && *text != '\n' && *text != '\r')
            return false;
    return true;
}

void stripBlanks(xmlNodePtr parent, bool preserve)
{
    xmlNodePtr child = parent->children;
    while (child)
    {
        // The next sibling is saved first because the child may be freed below.
        xmlNodePtr next = child->next;
        if (child->type == XML_TEXT_NODE)
        {
            // For example, "<a> <b/> </a>" loses both blank text nodes unless an enclosing
            // xml:space is "preserve".
            if (!preserve && isBlank(child->content))
            {
                xmlUnlinkNode(child);
                xmlFreeNode(child);
            }
        }
        else if (child->type == XML_ELEMENT_NODE && child->children)
        {
            // An element inherits its parent's setting; an xml:space of any value other than
            // "preserve" turns keeping off again for its subtree.
            bool keep = preserve;
            for (xmlAttrPtr attr = child->properties; attr; attr = attr->next)
                if (attr->ns && xmlStrEqual(attr->name, BAD_CAST "space") &&
                    xmlStrEqual(attr->ns->href, XML_XML_NAMESPACE))
                {
                    xmlChar* value = xmlNodeGetContent(reinterpret_cast<xmlNodePtr>(attr));
                    keep = xmlStrEqual(value, BAD_CAST "preserve");
                    xmlFree(value);
                }
            stripBlanks(child, keep);
        }
        child = next;
    }
}

// No file of the program has a document type declaration, and refusing them
// outright closes every door that DTDs open (external entities and subsets,
// entity expansion bombs) before any of it is read.
void refuseDoctype(void* userData, const xmlChar*, const xmlChar*, const xmlChar*)
{
    // libxml2 passes the parser context as user data here.
    auto* context = static_cast<xmlParserCtxtPtr>(userData);
    if (CToviXmlErrorCollector* collector = CToviXmlErrorCollector::Current())
        collector->AddMessage(XML_ERR_USER_STOP, XML_ERR_FATAL, context->input ? context->input->line : 0,
                              context->input ? context->input->col : 0,
                              QCoreApplication::translate(
                                  "toviXml", "Document type declarations (<!DOCTYPE>) are not accepted."));
    // Clearing wellFormed makes parseMemory discard whatever tree was built before the stop.
    context->wellFormed = 0;
    xmlStopParser(context);
}

xmlDocPtr parseMemory(const QByteArray& data, const QByteArray& url, const char* encoding, int options,
                      toviXmlErrorTag& error)
{
    error = toviXmlErrorTag();
    // xmlCtxtReadMemory takes the length as an int.
    if (data.size() > INT_MAX)
    {
        error.code = XML_ERR_NO_MEMORY;
        error.reason = QCoreApplication::translate("toviXml", "The document is too large.");
        return nullptr;
    }
    // The collector exists only for this parse, so First gives the earliest message of this
    // document.
    CToviXmlErrorCollector errors;
    xmlParserCtxtPtr context = xmlNewParserCtxt();
    if (!context)
    {
        error.code = XML_ERR_NO_MEMORY;
        error.reason = QCoreApplication::translate("toviXml", "Out of memory.");
        return nullptr;
    }
    // The internalSubset callback fires on the DOCTYPE itself, before any of its declarations are
    // processed.
    context->sax->internalSubset = refuseDoctype;
    xmlDocPtr doc = xmlCtxtReadMemory(context, data.constData(), int(data.size()),
                                      url.isEmpty() ? nullptr : url.constData(), encoding, options);
    // Undeclared namespace prefixes count as errors, as they do for the schema
    // and XPath code that reads the result.
    const bool wellFormed = context->wellFormed && context->nsWellFormed;
    xmlFreeParserCtxt(context);
    // A tree can come back despite errors; it is freed so that callers see only null or a
    // well-formed document.
    if (doc && !wellFormed)
    {
        xmlFreeDoc(doc);
        doc = nullptr;
    }
    if (!doc)
    {
        error = errors.First();
        // When no message was collected, a generic internal error still gives callers a code and
        // reason.
        if (error.code == 0)
        {
            error.code = XML_ERR_INTERNAL_ERROR;
            error.reason = QCoreApplication::translate("toviXml", "The document could not be parsed.");
        }
        return nullptr;
    }
    // XML_PARSE_NOBLANKS can keep blanks that libxml2 judges significant; this pass removes the
    // whitespace-only text nodes that remain outside xml:space="preserve".
    stripBlanks(reinterpret_cast<xmlNodePtr>(doc), false);
    return doc;
}
} // namespace

void toviXmlInitialize()
{
    static std::once_flag once;
    // call_once keeps racing first callers from installing the process-wide loader and preferences
    // twice.
    std::call_once(once,
                   []
                   {
                       xmlInitParser();
                       g_DefaultLoader = xmlGetExternalEntityLoader();
                       xmlSetExternalEntityLoader(entityLoader);
                       exsltRegisterAll();
                       // These preferences become the default for every later transform: reads are
                       // checked, while writes, directory creation and network access are all
                       // refused.
                       xsltSecurityPrefsPtr prefs = xsltNewSecurityPrefs();
                       xsltSetSecurityPrefs(prefs, XSLT_SECPREF_READ_FILE, checkRead);
                       xsltSetSecurityPrefs(prefs, XSLT_SECPREF_WRITE_FILE, refuseAccess);
                       xsltSetSecurityPrefs(prefs, XSLT_SECPREF_CREATE_DIRECTORY, refuseAccess);
                       xsltSetSecurityPrefs(prefs, XSLT_SECPREF_READ_NETWORK, refuseAccess);
                       xsltSetSecurityPrefs(prefs, XSLT_SECPREF_WRITE_NETWORK, refuseAccess);
                       xsltSetDefaultSecurityPrefs(prefs);
                       xsltSetLoaderFunc(styleLoader);
                   });
}

int toviXmlParseOptions()
{
    // NONET blocks network fetches even for allowed names, NOBLANKS drops ignorable whitespace,
    // and COMPACT stores short text more compactly.
    return XML_PARSE_NONET | XML_PARSE_NOBLANKS | XML_PARSE_COMPACT;
}

xmlDocPtr toviXmlParseText(const QByteArray& utf8, toviXmlErrorTag& error)
{
    toviXmlInitialize();
    // XML_PARSE_IGNORE_ENC makes the bytes be read as UTF-8 even when the text declares another
    // encoding.
    return parseMemory(utf8, QByteArray(), "UTF-8", toviXmlParseOptions() | XML_PARSE_IGNORE_ENC, error);
}

xmlDocPtr toviXmlParseFile(const QString& path, toviXmlErrorTag& error)
{
    toviXmlInitialize();
    error = toviXmlErrorTag();
    QFile file(path);
    // A directory or missing path fails before open is tried; since file.error() is then NoError,
    // the reason given is "not a file".
    if (path.isEmpty() || !QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
    {
        error.code = XML_IO_LOAD_ERROR;
        error.reason = QCoreApplication::translate("toviXml", "The file \"%1\" could not be opened: %2")
                           .arg(path, path.isEmpty() || file.error() == QFileDevice::NoError
                                          ? QCoreApplication::translate("toviXml", "not a file")
                                          : file.errorString());
        return nullptr;
    }
    const QByteArray data = file.readAll();
    if (file.error() != QFileDevice::NoError)
    {
        error.code = XML_IO_LOAD_ERROR;
        error.reason = QCoreApplication::translate("toviXml", "The file \"%1\" could not be read: %2")
                           .arg(path, file.errorString());
        return nullptr;
    }
    // The path is the base URL, so relative references resolve beside the file, and no encoding is
    // forced, so the document's declaration decides.
    return parseMemory(data, path.toUtf8(), nullptr, toviXmlParseOptions(), error);
}

QString toviXmlErrorText(const toviXmlErrorTag& error)
{
    // A line of 0 or less means there is no position, as for "too large" or an I/O failure.
    if (error.line <= 0)
        return error.reason;
    return QCoreApplication::translate("toviXml", "%1 (line %2, column %3)")
        .arg(error.reason)
        .arg(error.line)
        .arg(error.column);
}

void toviXmlAllowFolder(const QString& folder)
{
    const QFileInfo info(folder);
    QString canonical = info.canonicalFilePath();
    // A folder that does not exist has no canonical path and is not added.
    if (canonical.isEmpty())
        return;
    // The trailing slash is what lets isAllowedFile match on folder boundaries.
    if (!canonical.endsWith(QLatin1Char('/')))
        canonical += QLatin1Char('/');
    t_AllowedFolders.append(canonical);
}

void toviXmlForbidFolders()
{
    // Only the calling thread's list is cleared.
    t_AllowedFolders.clear();
}

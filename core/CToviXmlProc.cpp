/*
 * Parses XML text or a file, then either runs an XSLT style sheet over it to produce text or
 * validates it against a schema from the installation's "xml" folder. Each step runs inside a
 * ReadScope, which allows reads below chosen folders, and a CToviXmlErrorCollector, whose messages
 * become the failure description. Style sheets from the "xml" folder and all schemas are compiled
 * once per thread and kept in thread_local CompiledCache objects until the thread ends; any other
 * style sheet is compiled for the call and freed afterwards. Every path returns a
 * toviXmlResultTag, and describe substitutes a fixed text when nothing was collected.
 */
#include "CToviXmlProc.h"

#include "CToviPathBuilder.h"
#include "CToviXmlErrorCollector.h"
#include "toviXmlSafety.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>

#include <libxml/xmlschemas.h>
#include <libxslt/security.h>
#include <libxslt/transform.h>
#include <libxslt/xsltInternals.h>
#include <libxslt/xsltutils.h>

#include <initializer_list>
#include <memory>
#include <utility>

namespace
{
const char* const kXsiNamespace = "http://www.w3.org/2001/XMLSchema-instance";

struct DocFree
{
    void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
};
using DocHolder = std::unique_ptr<xmlDoc, DocFree>;

// Lets this thread read below the given folders while it lives.
class ReadScope
{
public:
    // Each listed folder is allowed as the scope opens; the destructor runs on every return path,
    // including the early error returns.
    ReadScope(std::initializer_list<QString> folders)
    {
        for (const QString& folder : folders)
            toviXmlAllowFolder(folder);
    }
    ~ReadScope() { toviXmlForbidFolders(); }
    ReadScope(const ReadScope&) = delete;
    ReadScope& operator=(const ReadScope&) = delete;
};

QString xmlFolder()
{
    return CToviPathBuilder::GetAppPath() + QStringLiteral("/xml");
}

// The installation's style sheets and schemas never change while the program
// runs, and compiling one takes longer than most documents take to go through
// it: each thread compiles one once and keeps it (a compiled sheet or schema is
// never shared between threads). What could not be compiled is not kept.
template <typename T, void (*Free)(T*)> class CompiledCache
{
public:
    CompiledCache() = default;
    // Runs when the thread ends and the thread_local cache is destroyed, freeing every compiled
    // item it holds.
    ~CompiledCache()
    {
        for (T* item : std::as_const(m_Items))
            Free(item);
    }
    CompiledCache(const CompiledCache&) = delete;
    CompiledCache& operator=(const CompiledCache&) = delete;

    // A missing path yields nullptr, which callers take as "compile it now".
    T* Find(const QString& path) const { return m_Items.value(path); }
    // The cache takes ownership and frees the item in its destructor.
    void Insert(const QString& path, T* item) { m_Items.insert(path, item); }

private:
    QHash<QString, T*> m_Items;
};

CompiledCache<xsltStylesheet, xsltFreeStylesheet>& installedStyleSheets()
{
    // thread_local: each thread compiles and owns its own sheets.
    thread_local CompiledCache<xsltStylesheet, xsltFreeStylesheet> sheets;
    return sheets;
}

CompiledCache<xmlSchema, xmlSchemaFree>& installedSchemas()
{
    thread_local CompiledCache<xmlSchema, xmlSchemaFree> schemas;
    return schemas;
}

struct StyleSheetFree
{
    void operator()(xsltStylesheet* style) const { xsltFreeStylesheet(style); }
};
using StyleSheetHolder = std::unique_ptr<xsltStylesheet, StyleSheetFree>;

QString describe(const CToviXmlErrorCollector& errors, const QString& fallback)
{
    const QString text = errors.Text();
    return text.isEmpty() ? fallback : text;
}

toviError parseFailure(const toviXmlErrorTag& error)
{
    // Memory exhaustion maps to toviErrCom (an object could not be created); any other parse
    // failure means invalid XML.
    return error.code == XML_ERR_NO_MEMORY ? toviErrCom : toviErrXmlInvalid;
}

toviXmlResultTag transform(xmlDocPtr doc, QString& result, const QString& path)
{
    const QFileInfo info(path);
    if (!info.isFile())
        return {toviErrXslLoad, CToviXmlProc::tr("The style sheet \"%1\" could not be found.").arg(path)};

    // A style sheet may include, import and read with document() what lies
    // beside it or in the installation's "xml" folder, and nothing else.
    const QString folder = xmlFolder();
    // The scope and collector must exist before parsing, because includes and imports are read,
    // and refused, inside xsltParseStylesheetFile.
    ReadScope scope{info.absolutePath(), folder};
    CToviXmlErrorCollector errors;
    // cleanPath makes ".../xml/" and ".../xml" compare equal; only sheets lying directly in that
    // folder are cached, so other sheets are read fresh on every call.
    const bool installed = QDir::cleanPath(info.absolutePath()) == QDir::cleanPath(folder);
    const QString file = info.absoluteFilePath();
    xsltStylesheetPtr style = installed ? installedStyleSheets().Find(file) : nullptr;
    StyleSheetHolder own; // a sheet compiled for this call only
    if (!style)
    {
        // The temporary from toUtf8 lives until the end of the full expression, so constData stays
        // valid throughout the parse.
        own.reset(xsltParseStylesheetFile(reinterpret_cast<const xmlChar*>(file.toUtf8().constData())));
        // A refused include or entity leaves a style sheet that would run
        // without the part it asked for.
        if (!own || own->errors > 0 || !errors.Refusals().isEmpty())
            return {
                toviErrXslLoad,
                describe(errors, CToviXmlProc::tr("The style sheet \"%1\" could not be read.").arg(path))};
        style = own.get();
        // release hands ownership to the cache; without it the holder would free a sheet that the
        // cache still points to.
        if (installed)
            installedStyleSheets().Insert(file, own.release());
    }

    xsltTransformContextPtr context = xsltNewTransformContext(style, doc);
    if (!context)
        return {toviErrCom, CToviXmlProc::tr("Out of memory.")};
    // Applies the process-wide default security preferences to this one transformation.
    xsltSetCtxtSecurityPrefs(xsltGetDefaultSecurityPrefs(), context);
    // NONET keeps documents read during the transformation from being fetched over the network;
    // NOCDATA merges CDATA sections into text nodes.
    xsltSetCtxtParseOptions(context, XML_PARSE_NONET | XML_PARSE_NOCDATA);
    xmlDocPtr output = xsltApplyStylesheetUser(style, doc, nullptr, nullptr, nullptr, context);
    // A refused read leaves libxslt going on with an empty node-set; the
    // output would silently miss what the style sheet asked for.
    const bool failed = !output || context->state != XSLT_STATE_OK || !errors.Refusals().isEmpty();
    // The context's state has to be read before the context is freed.
    xsltFreeTransformContext(context);
    if (failed)
    {
        // output may be null here; xmlFreeDoc ignores null.
        xmlFreeDoc(output);
        return {toviErrTransform, describe(errors, CToviXmlProc::tr("The transformation failed."))};
    }

    // Without an encoder the output stays UTF-8 whatever xsl:output names.
    xmlOutputBufferPtr buffer = xmlAllocOutputBuffer(nullptr);
    // -1 also stands for a buffer that could not be allocated, so both cases end in the same
    // error.
    const int written = buffer ? xsltSaveResultTo(buffer, output, style) : -1;
    QString text;
    // The content is copied before xmlOutputBufferClose frees the buffer.
    if (written >= 0)
        text = QString::fromUtf8(reinterpret_cast<const char*>(xmlOutputBufferGetContent(buffer)),
                                 qsizetype(xmlOutputBufferGetSize(buffer)));
    if (buffer)
        xmlOutputBufferClose(buffer);
    xmlFreeDoc(output);
    if (written < 0)
        return {toviErrTransform,
                describe(errors, CToviXmlProc::tr("The transformation output could not be written."))};
    // result is written only on success; every failure leaves the caller's string unchanged.
    result = text;
    return {};
}

// The installation schema that a location names by its file name; empty when
// the name is no plain schema file name of that folder.
QString schemaPath(const QString& location)
{
    // Keeps what follows the last '/' or '\': "..\\schemas\\item.xsd" gives "item.xsd"; without
    // any separator, lastIndexOf gives -1 and mid(0) keeps the whole string.
    const qsizetype slash =
        qMax(location.lastIndexOf(QLatin1Char('/')), location.lastIndexOf(QLatin1Char('\\')));
    const QString name = location.mid(slash + 1);
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_][A-Za-z0-9_.-]*\\.xsd$"),
                                          QRegularExpression::CaseInsensitiveOption);
    // Rejects names starting with '.' or containing characters outside letters, digits, '_', '.',
    // '-', which also shuts out ".." and subfolders.
    if (!plain.match(name).hasMatch())
        return QString();
    const QString path = xmlFolder() + QLatin1Char('/') + name;
    return QFileInfo(path).isFile() ? path : QString();
}
} // namespace

toviXmlResultTag CToviXmlProc::GetXmlTransformation(const QString& xml, QString& result, toviStyleSheet sheet)
{
    return GetXmlTransformation(xml, result, CToviPathBuilder::GetXmlTransformationPath(sheet));
}

toviXmlResultTag CToviXmlProc::GetXmlTransformation(const QString& xml, QString& result,
                                                    const QString& styleSheet)
{
    toviXmlErrorTag error;
    // The text is handed to the parser as UTF-8 bytes.
    DocHolder doc(toviXmlParseText(xml.toUtf8(), error));
    if (!doc)
        return {parseFailure(error), toviXmlErrorText(error)};
    return transform(doc.get(), result, styleSheet);
}

toviXmlResultTag CToviXmlProc::GetFileTransformation(const QString& file, QString& result,
                                                     toviStyleSheet sheet)
{
    toviXmlErrorTag error;
    DocHolder doc(toviXmlParseFile(file, error));
    if (!doc)
        return {parseFailure(error), toviXmlErrorText(error)};
    return transform(doc.get(), result, CToviPathBuilder::GetXmlTransformationPath(sheet));
}

toviXmlResultTag CToviXmlProc::GetXmlValidation(const QString& xml)
{
    toviXmlErrorTag error;
    DocHolder doc(toviXmlParseText(xml.toUtf8(), error));
    if (!doc)
        return {parseFailure(error), toviXmlErrorText(error)};

    xmlNodePtr root = xmlDocGetRootElement(doc.get());
    // Only the attribute in the XML Schema instance namespace counts. An empty document or a root
    // without it yields success, since being well-formed is then enough.
    xmlChar* location =
        root ? xmlGetNsProp(root, BAD_CAST "noNamespaceSchemaLocation", BAD_CAST kXsiNamespace) : nullptr;
    if (!location)
        return {};
    const QString named = QString::fromUtf8(reinterpret_cast<const char*>(location));
    // The attribute's text is copied into a QString before libxml2's copy is released.
    xmlFree(location);
    return GetDocValidation(doc.get(), named);
}

toviXmlResultTag CToviXmlProc::GetDocValidation(_xmlDoc* doc, const QString& schema)
{
    // The name is checked before the document, so a bad name is reported even when doc is null.
    const QString path = schemaPath(schema);
    if (path.isEmpty())
        return {
            toviErrXmlInvalid,
            tr("The schema \"%1\" that the document names is not one of the program's schemas.").arg(schema)};
    if (!doc)
        return {toviErrXmlInvalid, tr("There is no document to check.")};

    // Lets a schema's includes and imports be read from the "xml" folder only.
    ReadScope scope{xmlFolder()};
    CToviXmlErrorCollector errors;
    xmlSchemaPtr compiled = installedSchemas().Find(path);
    if (!compiled)
    {
        xmlSchemaParserCtxtPtr parser = xmlSchemaNewParserCtxt(path.toUtf8().constData());
        compiled = parser ? xmlSchemaParse(parser) : nullptr;
        if (parser)
            xmlSchemaFreeParserCtxt(parser);
        // A schema that fails to compile is not cached, so the next call compiles it again.
        if (!compiled)
            return {toviErrXmlInvalid, tr("The schema \"%1\" could not be read: %2")
                                           .arg(path, describe(errors, tr("unknown error")))};
        installedSchemas().Insert(path, compiled);
    }

    xmlSchemaValidCtxtPtr validator = xmlSchemaNewValidCtxt(compiled);
    // xmlSchemaValidateDoc returns 0 for a valid document, a positive code for an invalid one and
    // -1 for an internal error; a missing validator is treated like the last.
    const int rc = validator ? xmlSchemaValidateDoc(validator, doc) : -1;
    if (validator)
        xmlSchemaFreeValidCtxt(validator);
    if (rc == 0)
        return {};
    // The first error is preferred over the whole message list; if none was recorded, all
    // collected text, or the fallback, is used.
    if (errors.First().code != 0)
        return {toviErrXmlInvalid, toviXmlErrorText(errors.First())};
    return {toviErrXmlInvalid, describe(errors, tr("The document is not valid."))};
}

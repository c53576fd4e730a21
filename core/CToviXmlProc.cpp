#include "CToviXmlProc.h"

#include "CToviPathBuilder.h"
#include "CToviXmlErrorCollector.h"
#include "toviXmlSafety.h"

#include <QFileInfo>
#include <QRegularExpression>

#include <libxml/xmlschemas.h>
#include <libxslt/security.h>
#include <libxslt/transform.h>
#include <libxslt/xsltInternals.h>
#include <libxslt/xsltutils.h>

#include <initializer_list>
#include <memory>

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

QString describe(const CToviXmlErrorCollector& errors, const QString& fallback)
{
    const QString text = errors.Text();
    return text.isEmpty() ? fallback : text;
}

toviError parseFailure(const toviXmlErrorTag& error)
{
    return error.code == XML_ERR_NO_MEMORY ? toviErrCom : toviErrXmlInvalid;
}

toviXmlResultTag transform(xmlDocPtr doc, QString& result, const QString& path)
{
    const QFileInfo info(path);
    if (!info.isFile())
        return {toviErrXslLoad, CToviXmlProc::tr("The style sheet \"%1\" could not be found.").arg(path)};

    // A style sheet may include, import and read with document() what lies
    // beside it or in the installation's "xml" folder, and nothing else.
    ReadScope scope{info.absolutePath(), xmlFolder()};
    CToviXmlErrorCollector errors;
    xsltStylesheetPtr style = xsltParseStylesheetFile(
        reinterpret_cast<const xmlChar*>(info.absoluteFilePath().toUtf8().constData()));
    // A refused include or entity leaves a style sheet that would run without
    // the part it asked for.
    if (!style || style->errors > 0 || !errors.Refusals().isEmpty())
    {
        if (style)
            xsltFreeStylesheet(style);
        return {toviErrXslLoad,
                describe(errors, CToviXmlProc::tr("The style sheet \"%1\" could not be read.").arg(path))};
    }

    xsltTransformContextPtr context = xsltNewTransformContext(style, doc);
    if (!context)
    {
        xsltFreeStylesheet(style);
        return {toviErrCom, CToviXmlProc::tr("Out of memory.")};
    }
    xsltSetCtxtSecurityPrefs(xsltGetDefaultSecurityPrefs(), context);
    xsltSetCtxtParseOptions(context, XML_PARSE_NONET | XML_PARSE_NOCDATA);
    xmlDocPtr output = xsltApplyStylesheetUser(style, doc, nullptr, nullptr, nullptr, context);
    // A refused read leaves libxslt going on with an empty node-set; the
    // output would silently miss what the style sheet asked for.
    const bool failed = !output || context->state != XSLT_STATE_OK || !errors.Refusals().isEmpty();
    xsltFreeTransformContext(context);
    if (failed)
    {
        xmlFreeDoc(output);
        xsltFreeStylesheet(style);
        return {toviErrTransform, describe(errors, CToviXmlProc::tr("The transformation failed."))};
    }

    // Without an encoder the output stays UTF-8 whatever xsl:output names.
    xmlOutputBufferPtr buffer = xmlAllocOutputBuffer(nullptr);
    const int written = buffer ? xsltSaveResultTo(buffer, output, style) : -1;
    QString text;
    if (written >= 0)
        text = QString::fromUtf8(reinterpret_cast<const char*>(xmlOutputBufferGetContent(buffer)),
                                 qsizetype(xmlOutputBufferGetSize(buffer)));
    if (buffer)
        xmlOutputBufferClose(buffer);
    xmlFreeDoc(output);
    xsltFreeStylesheet(style);
    if (written < 0)
        return {toviErrTransform,
                describe(errors, CToviXmlProc::tr("The transformation output could not be written."))};
    result = text;
    return {};
}

// The installation schema that a location names by its file name; empty when
// the name is no plain schema file name of that folder.
QString schemaPath(const QString& location)
{
    const qsizetype slash =
        qMax(location.lastIndexOf(QLatin1Char('/')), location.lastIndexOf(QLatin1Char('\\')));
    const QString name = location.mid(slash + 1);
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_][A-Za-z0-9_.-]*\\.xsd$"),
                                          QRegularExpression::CaseInsensitiveOption);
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
    xmlChar* location =
        root ? xmlGetNsProp(root, BAD_CAST "noNamespaceSchemaLocation", BAD_CAST kXsiNamespace) : nullptr;
    if (!location)
        return {};
    const QString named = QString::fromUtf8(reinterpret_cast<const char*>(location));
    xmlFree(location);
    return GetDocValidation(doc.get(), named);
}

toviXmlResultTag CToviXmlProc::GetDocValidation(_xmlDoc* doc, const QString& schema)
{
    const QString path = schemaPath(schema);
    if (path.isEmpty())
        return {
            toviErrXmlInvalid,
            tr("The schema \"%1\" that the document names is not one of the program's schemas.").arg(schema)};
    if (!doc)
        return {toviErrXmlInvalid, tr("There is no document to check.")};

    ReadScope scope{xmlFolder()};
    CToviXmlErrorCollector errors;
    xmlSchemaParserCtxtPtr parser = xmlSchemaNewParserCtxt(path.toUtf8().constData());
    xmlSchemaPtr compiled = parser ? xmlSchemaParse(parser) : nullptr;
    if (parser)
        xmlSchemaFreeParserCtxt(parser);
    if (!compiled)
        return {
            toviErrXmlInvalid,
            tr("The schema \"%1\" could not be read: %2").arg(path, describe(errors, tr("unknown error")))};

    xmlSchemaValidCtxtPtr validator = xmlSchemaNewValidCtxt(compiled);
    const int rc = validator ? xmlSchemaValidateDoc(validator, doc) : -1;
    if (validator)
        xmlSchemaFreeValidCtxt(validator);
    xmlSchemaFree(compiled);
    if (rc == 0)
        return {};
    if (errors.First().code != 0)
        return {toviErrXmlInvalid, toviXmlErrorText(errors.First())};
    return {toviErrXmlInvalid, describe(errors, tr("The document is not valid."))};
}

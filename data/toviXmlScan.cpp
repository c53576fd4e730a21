#include "toviXmlScan.h"

#include "toviXmlSafety.h"

#include <QFile>
#include <QFileInfo>

#include <libxml/parser.h>
#include <libxml/parserInternals.h>

#include <climits>
#include <cstring>

namespace
{
struct ScanState
{
    xmlParserCtxtPtr parser;
    const std::function<void(const toviXmlScanElementTag&)>* onElement;
    int depth = 0;
};

std::string_view viewOf(const xmlChar* text)
{
    return text ? std::string_view(reinterpret_cast<const char*>(text)) : std::string_view();
}

void startElement(void* context, const xmlChar* name, const xmlChar* prefix, const xmlChar*, int,
                  const xmlChar**, int attributeCount, int, const xmlChar** attributes)
{
    auto* state = static_cast<ScanState*>(context);
    toviXmlScanElementTag element;
    element.depth = state->depth++;
    element.prefix = viewOf(prefix);
    element.name = viewOf(name);
    element.attributeCount = attributeCount;
    element.attributes = attributes;
    (*state->onElement)(element);
}

void endElement(void* context, const xmlChar*, const xmlChar*, const xmlChar*)
{
    --static_cast<ScanState*>(context)->depth;
}

// As the document parse: no file of the program has a document type declaration.
void refuseDoctype(void* context, const xmlChar*, const xmlChar*, const xmlChar*)
{
    xmlParserCtxtPtr parser = static_cast<ScanState*>(context)->parser;
    parser->wellFormed = 0;
    xmlStopParser(parser);
}

// The document parse reports the errors; the scan only gives up.
void ignoreError(void*, xmlErrorPtr) {}
} // namespace

std::string_view toviXmlScanElementTag::Attribute(const char* wanted) const
{
    for (int i = 0; i < attributeCount; ++i)
    {
        const unsigned char* const* attribute = attributes + 5 * i;
        if (std::strcmp(reinterpret_cast<const char*>(attribute[0]), wanted) == 0)
            return {reinterpret_cast<const char*>(attribute[3]), size_t(attribute[4] - attribute[3])};
    }
    return {};
}

bool toviXmlScanFile(const QString& path, const std::function<void(const toviXmlScanElementTag&)>& onElement)
{
    toviXmlInitialize();
    QFile file(path);
    if (path.isEmpty() || !QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray data = file.readAll();
    if (file.error() != QFileDevice::NoError || data.size() > INT_MAX)
        return false;
    xmlParserCtxtPtr context = xmlCreateMemoryParserCtxt(data.constData(), int(data.size()));
    if (!context)
        return false;
    // The entities replaced in the values, as the document holds them (it
    // keeps them as references that toviRawAttribute joins); without a
    // document type there are no others than XML's own.
    xmlCtxtUseOptions(context, toviXmlParseOptions() | XML_PARSE_NOENT);
    // Only the elements: nothing of a document is built.
    xmlSAXHandler handler;
    std::memset(&handler, 0, sizeof handler);
    handler.initialized = XML_SAX2_MAGIC;
    handler.startElementNs = startElement;
    handler.endElementNs = endElement;
    handler.internalSubset = refuseDoctype;
    handler.serror = ignoreError;
    *context->sax = handler;
    ScanState state{context, &onElement};
    context->userData = &state;
    xmlParseDocument(context);
    const bool wellFormed = context->wellFormed && context->nsWellFormed;
    if (context->myDoc)
        xmlFreeDoc(context->myDoc);
    context->myDoc = nullptr;
    xmlFreeParserCtxt(context);
    return wellFormed;
}

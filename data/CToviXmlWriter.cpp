#include "CToviXmlWriter.h"

#include <QCoreApplication>

#include "toviXmlOutput.h"
#include "toviXmlSafety.h"

#include <libxml/encoding.h>
#include <libxml/globals.h>
#include <libxml/xmlIO.h>
#include <libxml/xmlsave.h>

#include <algorithm>
#include <cstring>
#include <vector>

// The layout follows libxml2's serialiser as CToviXmlDocument::Save runs it
// (formatted, no empty-tag expansion unless xmlSaveNoEmptyTags): an element
// without children closes with "/>"; the children of an element without text
// stand one a line, indented one step per level (the steps stop at 60
// characters); an element with text has its whole subtree written as is.
// The escaping and the windows-1252 encoding are libxml2's own.

namespace
{
struct Element
{
    const char* name;
    int level;
    bool format;  // children one a line, indented
    bool tagOpen; // no content yet: the start tag lacks its ">"
};

constexpr int kMaxIndent = 60; // libxml2's limit for the indentation
} // namespace

struct CToviXmlWriter::Data
{
    explicit Data(const QString& path) : file(path) {}

    toviXmlOutputFile file;
    xmlOutputBufferPtr out = nullptr;
    xmlBufferPtr attribute = nullptr; // an attribute value being escaped
    // Attribute values are escaped for a document whose encoding is set, as
    // during Save: characters outside ASCII stay for the encoder.
    xmlDocPtr encoded = nullptr;
    std::vector<Element> open;
    QByteArray indent; // the indentation of the deepest level
    int indentSize = 0;
    bool rootWritten = false;
    bool committed = false;
    bool failed = false;
    QString error; // empty when the file itself failed: Commit gives its error
};

CToviXmlWriter::CToviXmlWriter(const QString& path) : d(std::make_unique<Data>(path))
{
    toviXmlInitialize();
    const char* step = xmlTreeIndentString;
    d->indentSize = step ? int(std::strlen(step)) : 0;
    if (xmlIndentTreeOutput && d->indentSize > 0)
        for (int n = 0; n < kMaxIndent / d->indentSize; ++n)
            d->indent.append(step);
    if (!d->file.Open(d->error))
    {
        d->failed = true;
        return;
    }
    d->out = xmlOutputBufferCreateIO(toviXmlOutputFile::Write, nullptr, &d->file,
                                     xmlFindCharEncodingHandler("windows-1252"));
    d->attribute = xmlBufferCreate();
    d->encoded = xmlNewDoc(BAD_CAST "1.0");
    if (d->encoded)
        d->encoded->encoding = xmlStrdup(BAD_CAST "windows-1252");
    if (!d->out || !d->attribute || !d->encoded || !d->encoded->encoding)
        fail(QCoreApplication::translate("CToviXmlWriter", "Out of memory."));
}

CToviXmlWriter::~CToviXmlWriter()
{
    if (d->out)
        xmlOutputBufferClose(d->out);
    if (d->attribute)
        xmlBufferFree(d->attribute);
    if (d->encoded)
        xmlFreeDoc(d->encoded);
    if (!d->committed)
    {
        QString ignored;
        d->file.Finish(false, ignored);
    }
}

QString CToviXmlWriter::GetError() const
{
    return d->error;
}

void CToviXmlWriter::fail(const QString& why)
{
    if (!d->failed)
        d->error = why;
    d->failed = true;
}

void CToviXmlWriter::write(const char* bytes, int length)
{
    if (length > 0 && xmlOutputBufferWrite(d->out, length, bytes) < 0)
        fail(QString());
}

// Before the first child of the innermost element: closes its start tag. A
// text among its children turns the indentation off for its whole subtree.
bool CToviXmlWriter::writeContent(bool text)
{
    if (d->failed)
        return false;
    if (d->open.empty())
    {
        fail(QCoreApplication::translate("CToviXmlWriter",
                                         "Content outside the root element cannot be written."));
        return false;
    }
    Element& parent = d->open.back();
    if (parent.tagOpen)
    {
        if (text)
            parent.format = false;
        parent.tagOpen = false;
        write(parent.format ? ">\n" : ">", parent.format ? 2 : 1);
    }
    else if (text && parent.format)
    {
        fail(QStringLiteral("The text of \"%1\" comes after its elements.").arg(QLatin1String(parent.name)));
        return false;
    }
    return !d->failed;
}

void CToviXmlWriter::StartElement(const char* name)
{
    int level = 0;
    bool format = true;
    if (d->open.empty())
    {
        if (d->rootWritten)
            fail(QCoreApplication::translate("CToviXmlWriter", "A document has one root element."));
    }
    else if (writeContent(false))
    {
        level = d->open.back().level + 1;
        format = d->open.back().format;
        if (format && d->indentSize > 0)
            write(d->indent.constData(), std::min(level * d->indentSize, int(d->indent.size())));
    }
    if (d->failed)
        return;
    write("<", 1);
    write(name, int(std::strlen(name)));
    d->open.push_back({name, level, format, true});
}

void CToviXmlWriter::Attribute(const char* name, const QString& value)
{
    if (d->failed)
        return;
    if (d->open.empty() || !d->open.back().tagOpen)
    {
        fail(QStringLiteral("The attribute \"%1\" comes after content.").arg(QLatin1String(name)));
        return;
    }
    const QByteArray utf8 = value.toUtf8();
    const auto* text = reinterpret_cast<const xmlChar*>(utf8.constData());
    if (qsizetype(std::strlen(utf8.constData())) != utf8.size() || !toviScanXmlText(text).valid)
    {
        fail(QStringLiteral("An attribute value has characters that XML does not allow (in \"%1\")")
                 .arg(QLatin1String(d->open.back().name)));
        return;
    }
    xmlBufferEmpty(d->attribute);
    xmlAttrSerializeTxtContent(d->attribute, d->encoded, nullptr, text);
    write(" ", 1);
    write(name, int(std::strlen(name)));
    write("=\"", 2);
    write(reinterpret_cast<const char*>(xmlBufferContent(d->attribute)), xmlBufferLength(d->attribute));
    write("\"", 1);
}

void CToviXmlWriter::Text(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    const auto* content = reinterpret_cast<const xmlChar*>(utf8.constData());
    if (qsizetype(std::strlen(utf8.constData())) != utf8.size() || !toviScanXmlText(content).valid)
        fail(QCoreApplication::translate("CToviXmlWriter", "A text has characters that XML does not allow"));
    else if (writeContent(true) && !utf8.isEmpty() &&
             xmlOutputBufferWriteEscape(d->out, content, nullptr) < 0)
        fail(QString());
}

void CToviXmlWriter::CData(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    const auto* content = reinterpret_cast<const xmlChar*>(utf8.constData());
    const toviXmlTextScan scan = toviScanXmlText(content);
    if (qsizetype(std::strlen(utf8.constData())) != utf8.size() || !scan.valid)
        fail(QCoreApplication::translate("CToviXmlWriter",
                                         "A CDATA section has characters that XML does not allow"));
    if (!writeContent(true))
        return;
    if (!scan.encodable || scan.carriageReturn || utf8.contains("]]>"))
    {
        if (xmlOutputBufferWriteEscape(d->out, content, nullptr) < 0)
            fail(QString());
        return;
    }
    write("<![CDATA[", 9);
    write(utf8.constData(), int(utf8.size()));
    write("]]>", 3);
}

void CToviXmlWriter::EndElement()
{
    if (d->failed)
        return;
    if (d->open.empty())
    {
        fail(QCoreApplication::translate("CToviXmlWriter", "No element is open."));
        return;
    }
    const Element element = d->open.back();
    d->open.pop_back();
    if (element.tagOpen && !xmlSaveNoEmptyTags)
        write("/>", 2);
    else
    {
        if (element.tagOpen)
            write(">", 1);
        else if (element.format && d->indentSize > 0)
            write(d->indent.constData(), std::min(element.level * d->indentSize, int(d->indent.size())));
        write("</", 2);
        write(element.name, int(std::strlen(element.name)));
        write(">", 1);
    }
    // Every top-level node and every child of a formatted element ends its line.
    if (d->open.empty() || d->open.back().format)
        write("\n", 1);
    if (d->open.empty())
        d->rootWritten = true;
}

bool CToviXmlWriter::Commit()
{
    if (d->committed)
        return !d->failed;
    d->committed = true;
    if (!d->failed && (!d->rootWritten || !d->open.empty()))
        fail(d->rootWritten
                 ? QCoreApplication::translate("CToviXmlWriter", "An element was not closed.")
                 : QCoreApplication::translate("CToviXmlWriter", "The document has no root element."));
    bool written = !d->failed;
    if (d->out)
    {
        written = xmlOutputBufferClose(d->out) >= 0 && written;
        d->out = nullptr;
    }
    // Without a reason of its own the file's error says why.
    if (!d->file.Finish(written, d->error))
    {
        d->failed = true;
        return false;
    }
    return true;
}

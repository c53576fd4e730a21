/*
 * Turns the program's XML into export content and writes it to a file. Prepare picks the content
 * by format: for HTML, ExportedXml transformed with the print sheet of the kind and wrapped by
 * WrapHtml; for XML, ExportedXml; for TVP, the document unchanged. Write then hands that content
 * to writeHtml, writeXml or CToviTransferFile. kFormats is indexed by the enum's value, so its
 * rows must stay in the order Html, Xml, Tvp.
 */
#include "CToviExporter.h"
#include "toviPrivateFiles.h"

#include "CToviItemDocument.h"
#include "CToviTransferFile.h"
#include "CToviXmlDocument.h"
#include "CToviXmlProc.h"

#include <QFile>
#include <QSaveFile>

namespace
{
struct FormatTag
{
    const char* filter;
    const char* suffix;
};

const FormatTag kFormats[] = {
    {QT_TRANSLATE_NOOP("CToviExporter", "HTML Files (*.htm)|*.htm|"), ".htm"},
    {QT_TRANSLATE_NOOP("CToviExporter", "XML Files (*.xml)|*.xml|"), ".xml"},
    {QT_TRANSLATE_NOOP("CToviExporter", "TVP Files (*.tvp)|*.tvp|"), ".tvp"},
};

const FormatTag& formatOf(toviExportFormat format)
{
    // Indexes by the enum's integer value: Html 0, Xml 1, Tvp 2.
    return kFormats[int(format)];
}

QString failed(const QString& why)
{
    // An empty reason leaves only the fixed sentence, without the blank line.
    return why.isEmpty() ? CToviExporter::CannotWriteText()
                         : CToviExporter::CannotWriteText() + QStringLiteral("\n\n") + why;
}

bool writeHtml(const QString& path, const QString& page, QString& error)
{
    // UTF-8, matching the charset that WrapHtml declares in the head.
    const QByteArray bytes = page.toUtf8();
    QSaveFile out(path);
    // A failed open, a short write or a failed commit all cancel the temporary file, so the target
    // keeps its old content.
    if (!toviOpenExport(out) || out.write(bytes) != bytes.size() || !out.commit())
    {
        error = failed(out.errorString());
        out.cancelWriting();
        return false;
    }
    return true;
}

bool writeXml(const QString& path, const QString& xml, QString& error)
{
    CToviXmlDocument document;
    // The text is parsed first, so malformed XML is reported by its parse error and nothing is
    // written.
    if (!document.LoadXML(xml))
    {
        error = failed(document.GetParseError());
        return false;
    }
    if (!document.Save(path))
    {
        error = failed(document.GetSaveError());
        return false;
    }
    return true;
}
} // namespace

toviStyleSheet CToviExporter::PrintSheet(toviExportKind kind)
{
    switch (kind)
    {
    case toviExportKind::Item:
        return toviStyleSheet::ItemPrint;
    case toviExportKind::Report:
        return toviStyleSheet::ReportPrint;
    case toviExportKind::BodyStats:
        return toviStyleSheet::BodyStatsPrint;
    case toviExportKind::ExerciseStats:
        return toviStyleSheet::ExerciseStatsPrint;
    }
    // Reached only for a value outside the listed kinds.
    return toviStyleSheet::ItemPrint;
}

bool CToviExporter::OffersTvp(toviExportKind kind, const QString& itemType)
{
    return kind == toviExportKind::Item &&
           (itemType == QLatin1String("workout") || itemType == QLatin1String("diet"));
}

QString CToviExporter::Filter(toviExportFormat format)
{
    return tr(formatOf(format).filter);
}

QString CToviExporter::Suffix(toviExportFormat format)
{
    return QLatin1String(formatOf(format).suffix);
}

QString CToviExporter::ExportedXml(toviExportKind kind, const QString& description, const QString& xml)
{
    // Other kinds, and item text that does not parse, pass through unchanged.
    if (kind != toviExportKind::Item)
        return xml;
    CToviXmlDocument document;
    if (!document.LoadXML(xml))
        return xml;
    // The statistics sheet's document is made for printing already: it has
    // no processed copy and needs none.
    if (document.AsNode().GetValue(QStringLiteral("type")) == QLatin1String("stats"))
        return xml;
    const QString processed = CToviItemDocument::GetPrintText(document, description);
    // When no print text can be made, the raw XML is exported instead.
    return processed.isEmpty() ? xml : processed;
}

bool CToviExporter::Prepare(toviExportKind kind, toviExportFormat format, const QString& description,
                            const QString& xml, QString& content, QString& error)
{
    switch (format)
    {
    case toviExportFormat::Html:
    {
        QString body;
        const toviXmlResultTag done =
            CToviXmlProc::GetXmlTransformation(ExportedXml(kind, description, xml), body, PrintSheet(kind));
        if (done.error != toviSuccess)
        {
            error = done.description;
            return false;
        }
        content = WrapHtml(description, body);
        return true;
    }
    case toviExportFormat::Xml:
        content = ExportedXml(kind, description, xml);
        return true;
    case toviExportFormat::Tvp:
        content = xml;
        return true;
    }
    // Reached only for a format value outside the enum's listed values.
    return false;
}

QString CToviExporter::StyleBlock()
{
    QFile css(QStringLiteral(":/tovimodel/PRINT.CSS"));
    // A resource that cannot be opened still gives a style element, just an empty one.
    const QString rules = css.open(QIODevice::ReadOnly) ? QString::fromUtf8(css.readAll()) : QString();
    return QStringLiteral("<style type=\"text/css\">\n") + rules + QStringLiteral("</style>");
}

QString CToviExporter::WrapHtml(const QString& title, const QString& body)
{
    // Only the title is escaped; body is inserted as given.
    return QStringLiteral("<!DOCTYPE html>\n<HTML><HEAD><meta charset=\"utf-8\"><title>") +
           title.toHtmlEscaped() + QStringLiteral("</title>\n") + StyleBlock() +
           QStringLiteral("\n</HEAD><BODY>\n") + body + QStringLiteral("\n</BODY></HTML>\n");
}

bool CToviExporter::Write(toviExportFormat format, const QString& path, const QString& content,
                          const QString& itemType, QString& error)
{
    switch (format)
    {
    case toviExportFormat::Html:
        return writeHtml(path, content, error);
    case toviExportFormat::Xml:
        return writeXml(path, content, error);
    case toviExportFormat::Tvp:
        return CToviTransferFile::Write(path, content, itemType, error);
    }
    // A format outside the enum fails with the bare "could not be written" message.
    error = failed(QString());
    return false;
}

#include "CToviTransferFile.h"

#include "CToviAes.h"
#include "CToviModuleData.h"
#include "CToviXmlErrorCollector.h"
#include "CToviXmlNode.h"
#include "toviPrivateFiles.h"
#include "toviUtils.h"
#include "toviXmlSafety.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/tree.h>
#include <memory>

namespace
{
bool initCipher(CToviAes& aes)
{
    const unsigned char* key = CToviTransferFile::KeyAndVector;
    return aes.Init(128, CToviAes::ModeEcb, key, key + 16) == 0;
}

struct XmlDocFree
{
    void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
};

// What the scan of a document found of its root element.
struct DocumentScanTag
{
    bool rootSeen = false;
    bool rootIsItem = false;
};

void scanStartElement(void* context, const xmlChar* name, const xmlChar*, const xmlChar* uri, int,
                      const xmlChar**, int, int, const xmlChar**)
{
    auto* scan = static_cast<DocumentScanTag*>(static_cast<xmlParserCtxtPtr>(context)->_private);
    if (scan->rootSeen)
        return;
    scan->rootSeen = true;
    scan->rootIsItem = !uri && xmlStrEqual(name, BAD_CAST "item");
}

// Documents of ours have no document type declaration; one is refused
// before any of it is read, as everywhere in the program.
void scanDoctype(void* context, const xmlChar*, const xmlChar*, const xmlChar*)
{
    auto* parser = static_cast<xmlParserCtxtPtr>(context);
    parser->wellFormed = 0;
    xmlStopParser(parser);
}

// True when the bytes are a well-formed document whose root is an `item`
// of no namespace, found by reading them once without building a tree;
// encoding receives the encoding its declaration names (empty: none).
bool scanItemDocument(const QByteArray& document, QByteArray& encoding)
{
    if (document.isEmpty() || document.size() > CToviTransferFile::MaxFileSize)
        return false;
    CToviXmlErrorCollector quiet;
    xmlParserCtxtPtr parser = xmlCreateMemoryParserCtxt(document.constData(), int(document.size()));
    if (!parser)
        return false;
    xmlSAXHandler handler{};
    handler.initialized = XML_SAX2_MAGIC;
    handler.startElementNs = scanStartElement;
    handler.internalSubset = scanDoctype;
    *parser->sax = handler;
    DocumentScanTag scan;
    parser->_private = &scan;
    xmlCtxtUseOptions(parser, XML_PARSE_NONET);
    xmlParseDocument(parser);
    const bool item = parser->wellFormed && parser->nsWellFormed && scan.rootIsItem;
    encoding = parser->encoding ? QByteArray(reinterpret_cast<const char*>(parser->encoding)) : QByteArray();
    if (parser->myDoc)
        xmlFreeDoc(parser->myDoc);
    xmlFreeParserCtxt(parser);
    return item;
}
} // namespace

QByteArray CToviTransferFile::Marker(const QString& typeWord)
{
    return typeWord == QLatin1String("workout") ? QByteArrayLiteral("_TOVI_FILEW")
                                                : QByteArrayLiteral("_TOVI_FILED");
}

QByteArray CToviTransferFile::Marker(toviModuleType type)
{
    return Marker(CToviModuleData::TypeWord(type));
}

QByteArray CToviTransferFile::Encode(const QByteArray& document, const QString& typeWord)
{
    CToviAes aes;
    if (document.isEmpty() || document.size() > MaxFileSize || !initCipher(aes))
        return QByteArray();
    const QByteArray marker = Marker(typeWord);
    QByteArray file(marker.size() + document.size() + 16, Qt::Uninitialized);
    std::copy(marker.cbegin(), marker.cend(), file.begin());
    const int padding =
        aes.PadEncrypt(int(document.size()), reinterpret_cast<const unsigned char*>(document.constData()),
                       reinterpret_cast<unsigned char*>(file.data() + marker.size()));
    if (padding < 1 || padding > 16)
        return QByteArray();
    file.truncate(marker.size() + document.size() + padding);
    return file;
}

bool CToviTransferFile::Decode(const QByteArray& file, toviModuleType type, QByteArray& document,
                               QString& error)
{
    document.clear();
    const qint64 size = file.size();
    if (size >= MarkerSize && !file.startsWith(Marker(type)))
    {
        error = CannotOpenText();
        return false;
    }
    if (size < MinFileSize || size > MaxFileSize || (size - MarkerSize) % 16 != 0)
    {
        error = CannotImportText();
        return false;
    }
    CToviAes aes;
    if (!initCipher(aes))
    {
        error = CannotImportText();
        return false;
    }
    const int length = int(size - MarkerSize);
    QByteArray plain(length, Qt::Uninitialized);
    const int padding =
        aes.PadDecrypt(length, reinterpret_cast<const unsigned char*>(file.constData() + MarkerSize),
                       reinterpret_cast<unsigned char*>(plain.data()));
    if (padding < 1 || padding > 16)
    {
        error = CannotImportText();
        return false;
    }
    plain.truncate(length - padding);
    document = plain;
    return true;
}

QByteArray CToviTransferFile::DocumentBytes(const QString& text)
{
    static const QRegularExpression declaration(QStringLiteral("^\\s*<\\?xml\\s[^?]*\\?>\\s*"));
    QString body = text;
    body.remove(declaration);
    return QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n") + body.toUtf8();
}

QString CToviTransferFile::DocumentText(const QByteArray& document)
{
    toviXmlInitialize();
    QByteArray encoding;
    if (!scanItemDocument(document, encoding))
        return QString();
    // UTF-8, as this program writes them: the scan has checked the bytes, so
    // they are the text, and a large file is neither built into a tree nor
    // written out again.
    const bool asciiStart = document.startsWith("\xef\xbb\xbf") ||
                            (document.size() > 1 && document.at(0) == '<' && document.at(1) != '\0');
    if (asciiStart && (encoding.isEmpty() || encoding.compare("UTF-8", Qt::CaseInsensitive) == 0))
        return QString::fromUtf8(document);
    // Any other encoding is converted by writing the document out in UTF-8.
    std::unique_ptr<xmlDoc, XmlDocFree> doc(
        xmlReadMemory(document.constData(), int(document.size()), nullptr, nullptr, toviXmlParseOptions()));
    if (!doc)
        return QString();
    xmlChar* dumped = nullptr;
    int dumpedSize = 0;
    xmlDocDumpMemoryEnc(doc.get(), &dumped, &dumpedSize, "UTF-8");
    QString text = dumped ? QString::fromUtf8(reinterpret_cast<const char*>(dumped), dumpedSize) : QString();
    xmlFree(dumped);
    return text;
}

bool CToviTransferFile::Write(const QString& path, const QString& text, const QString& typeWord,
                              QString& error)
{
    const QByteArray file = Encode(DocumentBytes(text), typeWord);
    if (file.isEmpty())
    {
        error = CannotWriteText() + tr("\n\nThe document is empty or too large.");
        return false;
    }
    QSaveFile out(path);
    if (!toviOpenPrivate(out) || out.write(file) != file.size() || !out.commit())
    {
        error = CannotWriteText() + QStringLiteral("\n\n") + out.errorString();
        out.cancelWriting();
        return false;
    }
    return true;
}

bool CToviTransferFile::Read(const QString& path, toviModuleType type, QString& text, QString& error)
{
    text.clear();
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly))
    {
        error = CannotOpenText() + QStringLiteral("\n\n") + in.errorString();
        return false;
    }
    // Read one byte more than the file's size (at most the cap): a file above
    // the cap, or growing meanwhile, is still seen as damaged, and a small
    // file does not take a buffer of the cap's size.
    const QByteArray file = in.read(qMin(in.size(), MaxFileSize) + 1);
    if (in.error() != QFileDevice::NoError)
    {
        error = CannotOpenText() + QStringLiteral("\n\n") + in.errorString();
        return false;
    }
    QByteArray document;
    if (!Decode(file, type, document, error))
        return false;
    text = DocumentText(document);
    if (text.isEmpty())
    {
        error = CannotImportText();
        return false;
    }
    return true;
}

bool CToviTransferFile::ReadType(const QString& path, toviModuleType& type)
{
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    const QByteArray marker = in.read(MarkerSize);
    for (const toviModuleType candidate : {toviModuleWorkout, toviModuleDiet})
    {
        if (marker == Marker(candidate))
        {
            type = candidate;
            return true;
        }
    }
    return false;
}

namespace
{
// The module's reason for refusing an item (none for one of the other
// module), then the import's own message.
QStringList refusal(const CToviModuleData& data, const QString& message)
{
    QStringList messages;
    if (!data.GetLastError().isEmpty())
        messages.append(data.GetLastError());
    messages.append(message);
    return messages;
}
} // namespace

QString CToviTransferFile::Import(CToviModuleData& data, const QString& path, QStringList& messages)
{
    messages.clear();
    QString text, error;
    if (!Read(path, data.GetType(), text, error))
    {
        messages.append(error);
        return QString();
    }
    QString id = data.AddItem(text, true, QString());
    if (id.isEmpty())
        messages = refusal(data, CannotImportText());
    return id;
}

namespace
{
// Adds the loaded template document to the module's templates.
QString addTemplate(CToviModuleData& data, const CToviXmlDocument& document, QStringList& messages)
{
    QString id = data.AddItem(toviXMLGetEncodingString(true) + document.AsNode().GetXML(), false, QString());
    if (id.isEmpty())
        messages = refusal(data, CToviTransferFile::CannotImportTemplateText());
    return id;
}
} // namespace

QString CToviTransferFile::ImportTemplate(CToviModuleData& data, const QString& path, QStringList& messages)
{
    messages.clear();
    // Templates are as small as files; the cap keeps a wrong choice (a
    // huge file) from being read whole.
    CToviXmlDocument document;
    const QFileInfo file(path);
    if (!file.isFile() || file.size() > MaxFileSize || !document.Load(path) || !document.AsNode().IsValid())
    {
        const QString why = !file.isFile()              ? tr("The file does not exist.")
                            : file.size() > MaxFileSize ? tr("The file is too large.")
                                                        : document.GetParseError();
        messages.append(CannotLoadTemplateText() + QStringLiteral("\n\n") + why);
        return QString();
    }
    return addTemplate(data, document, messages);
}

QString CToviTransferFile::ImportTemplateText(CToviModuleData& data, const QByteArray& xml,
                                              QStringList& messages)
{
    messages.clear();
    CToviXmlDocument document;
    if (xml.size() > MaxFileSize || !document.LoadXML(QString::fromUtf8(xml)) || !document.AsNode().IsValid())
    {
        messages.append(CannotLoadTemplateText() + QStringLiteral("\n\n") +
                        (xml.size() > MaxFileSize ? tr("The file is too large.") : document.GetParseError()));
        return QString();
    }
    return addTemplate(data, document, messages);
}

// Part (c) of bench_library: exporting and importing a diet file of about
// 5 MB as a transfer file, against references measured in the same run.
//
//   ours:      CToviTransferFile::Write (enciphered, through a temporary
//              file renamed into place), CToviTransferFile::Read (the file
//              read, deciphered and parsed into text), then the check that
//              adding it to the inbox makes: the text parsed and checked
//              against the item schema (CToviXmlProc::GetDocValidation).
//   reference: the same document's bytes enciphered with OpenSSL's
//              AES-128-ECB, written as safely (temporary file, synchronised,
//              renamed), read back and deciphered, then parsed and checked
//              with xmlSchemaValidateDoc against the item schema compiled
//              once.
//
// Goal: at most 2x. benchTransfer() expects Google Benchmark initialised
// and the program's paths set up (CToviPathBuilder::Initialize, so the item
// schema is found); it returns 1 when it cannot run, else 0, and prints the
// ratio with "met" or "MISSED".

#include "bench_library_transfer.h"

#include "CToviModuleData.h"
#include "CToviPathBuilder.h"
#include "CToviTransferFile.h"
#include "CToviXmlDocument.h"
#include "CToviXmlNode.h"
#include "CToviXmlProc.h"
#include "toviBench.h"
#include "toviBenchXml.h"
#include "toviOpenSsl.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <libxml/xmlschemas.h>

#include <cstdio>
#include <memory>

namespace
{
constexpr int kTargetBytes = 5 << 20;

struct TransferBenchTag
{
    QString text;        // the document as the builder hands it to the export
    QByteArray bytes;    // the same document as the transfer file holds it
    QString ours;        // the transfer file path of our side
    QByteArray theirs;   // the file path of the reference
    xmlSchemaPtr schema; // the item schema, compiled once for the reference
};

TransferBenchTag& Bench()
{
    static TransferBenchTag bench;
    return bench;
}

QString property(const QString& name, const char* control, const QString& value)
{
    return QStringLiteral("<property name=\"%1\" readonly=\"0\" control=\"%2\"><![CDATA[%3]]></property>\n")
        .arg(name, QLatin1String(control), value);
}

// A diet file as the builder writes it, of meals of 100 foods each, until it
// holds about kTargetBytes.
QString dietDocument()
{
    QString text =
        QStringLiteral("<?xml version=\"1.0\" encoding=\"windows-1252\" ?>"
                       "<item id=\"00002af9\" type=\"diet\" name=\"Bulking \u00e9t\u00e9 \u65e5\u672c\" "
                       "readonly=\"0\">\n<header name=\"General\">\n") +
        property(QStringLiteral("Date"), "date", QStringLiteral("05/04/2006")) +
        property(QStringLiteral("Author"), "default", QStringLiteral("Jana Nov\u00e1kov\u00e1")) +
        QStringLiteral("</header>\n");
    for (int meal = 1; text.size() < kTargetBytes; ++meal)
    {
        text += QStringLiteral("<part name=\"Meal %1\">\n").arg(meal) +
                property(QStringLiteral("Total Energy"), "default", QStringLiteral("$DYNVAR_TOTAL_ENERGY"));
        for (int food = 0; food < 100; ++food)
        {
            const int n = meal * 100 + food;
            text += QStringLiteral("<set name=\"Food %1 (cr\u00e8me)\">\n").arg(n) +
                    property(QStringLiteral("$NUTRIENT_LABELS"), "gridheader",
                             QStringLiteral("Energy|Proteins|Fat|Carbs|Fiber|Sodium|")) +
                    property(QStringLiteral("$NUTRIENT_REFVALS"), "grid",
                             QStringLiteral("%1|%2.5|%3.0|%4.5|1.4|%5|")
                                 .arg(50 + n % 400)
                                 .arg(n % 30)
                                 .arg(n % 20)
                                 .arg(n % 70)
                                 .arg(n % 500)) +
                    property(QStringLiteral("150.00 g"), "grid", QStringLiteral("75|1.5|3.0|10.5|1.4|12|")) +
                    property(
                        QStringLiteral("Notes"), "default",
                        QStringLiteral("Eat slowly; \u201cfresh\u201d is best ]]]]><![CDATA[> <%1>").arg(n)) +
                    QStringLiteral("</set>\n");
        }
        text += QStringLiteral("</part>\n");
    }
    return text + QStringLiteral("</item>\n");
}

// What adding the text to a module checks before storing it (the start of
// CToviModuleData::AddItem).
bool validAsImported(const QString& text, QString* why = nullptr)
{
    CToviXmlDocument item;
    if (!item.LoadXML(text) || item.AsNode().Name() != QLatin1String("item"))
        return false;
    const toviXmlResultTag valid =
        CToviXmlProc::GetDocValidation(item.Interface(), CToviPathBuilder::GetXmlValidationPath(1));
    if (why)
        *why = valid.description;
    return valid.error == toviSuccess;
}

void ExportImport(benchmark::State& state)
{
    TransferBenchTag& bench = Bench();
    for (auto _ : state)
    {
        QString error, text;
        if (!CToviTransferFile::Write(bench.ours, bench.text, QStringLiteral("diet"), error) ||
            !CToviTransferFile::Read(bench.ours, toviModuleDiet, text, error) || !validAsImported(text))
        {
            state.SkipWithError("export or import failed");
            break;
        }
    }
}

QByteArray aes128Ecb(bool encrypt, const QByteArray& in)
{
    return toviOpenSslAes128Ecb(encrypt, CToviTransferFile::KeyAndVector, in);
}

bool writeSafely(const QByteArray& path, const QByteArray& bytes)
{
    const QByteArray temporary = path + ".new";
    const int fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0)
        return false;
    const bool written = ::write(fd, bytes.constData(), size_t(bytes.size())) == bytes.size();
    const bool synced = written && ::fdatasync(fd) == 0;
    ::close(fd);
    return synced && ::rename(temporary.constData(), path.constData()) == 0;
}

void AesAndSchema(benchmark::State& state)
{
    TransferBenchTag& bench = Bench();
    for (auto _ : state)
    {
        QFile in(QString::fromLocal8Bit(bench.theirs));
        if (!writeSafely(bench.theirs, "_TOVI_FILED" + aes128Ecb(true, bench.bytes)) ||
            !in.open(QIODevice::ReadOnly))
        {
            state.SkipWithError("writing failed");
            break;
        }
        const QByteArray plain = aes128Ecb(false, in.readAll().mid(CToviTransferFile::MarkerSize));
        xmlDocPtr doc =
            xmlReadMemory(plain.constData(), int(plain.size()), nullptr, nullptr, kToviBenchParseOptions);
        xmlSchemaValidCtxtPtr validator = xmlSchemaNewValidCtxt(bench.schema);
        const int rc = doc && validator ? xmlSchemaValidateDoc(validator, doc) : -1;
        xmlSchemaFreeValidCtxt(validator);
        xmlFreeDoc(doc);
        if (rc != 0)
        {
            state.SkipWithError("the reference did not validate");
            break;
        }
    }
}
} // namespace

int benchTransfer()
{
    QTemporaryDir folder;
    if (!folder.isValid())
        return 1;
    TransferBenchTag& bench = Bench();
    bench.text = dietDocument();
    bench.bytes = CToviTransferFile::DocumentBytes(bench.text);
    bench.ours = folder.filePath(QStringLiteral("ours.tvp"));
    bench.theirs = QFile::encodeName(folder.filePath(QStringLiteral("theirs.tvp")));
    // Parsed from memory: once the program's XML wrappers have run (the
    // other parts of bench_library), their entity loader refuses paths.
    QFile schemaFile(CToviPathBuilder::GetXmlValidationPath(1));
    const QByteArray schemaText = schemaFile.open(QIODevice::ReadOnly) ? schemaFile.readAll() : QByteArray();
    xmlSchemaParserCtxtPtr parser =
        schemaText.isEmpty() ? nullptr
                             : xmlSchemaNewMemParserCtxt(schemaText.constData(), int(schemaText.size()));
    bench.schema = parser ? xmlSchemaParse(parser) : nullptr;
    xmlSchemaFreeParserCtxt(parser);
    QString why;
    if (!bench.schema || !validAsImported(bench.text, &why))
    {
        std::printf("transfer: the item schema is missing or refuses the document: %s\n", qPrintable(why));
        return 1;
    }

    for (const auto& [name, function] : {std::pair{"Transfer/ExportImport", &ExportImport},
                                         std::pair{"Transfer/AesAndSchema", &AesAndSchema}})
        benchmark::RegisterBenchmark(name, function)
            ->Unit(benchmark::kMillisecond)
            ->Repetitions(9)
            ->ReportAggregatesOnly(true);
    std::printf("transfer file of a diet file of %lld bytes\n", static_cast<long long>(bench.bytes.size()));
    std::fflush(stdout);
    toviMedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter, "^Transfer/");

    const auto ours = reporter.Median("Transfer/ExportImport");
    const auto theirs = reporter.Median("Transfer/AesAndSchema");
    xmlSchemaFree(bench.schema);
    bench.schema = nullptr;
    if (ours.first <= 0 || theirs.first <= 0)
        return 1;
    const double ratio = ours.first / theirs.first;
    std::printf("\n%-44s %8.2f ms / %8.2f ms  ratio %.2f (CPU time %.2f)  goal <= 2.00  %s\n",
                "export + import 5 MB / OpenSSL AES + XSD", ours.first, theirs.first, ratio,
                theirs.second > 0 ? ours.second / theirs.second : 0.0, ratio <= 2.0 ? "met" : "MISSED");
    return 0;
}

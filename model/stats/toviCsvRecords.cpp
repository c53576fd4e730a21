/*
 * Prepares CSV bytes written by other programs for import and splits them. toviCsvUtf8 settles the
 * encoding, and toviCsvSplit picks the separator with toviCsvSeparator and feeds libcsv. libcsv's
 * field and record callbacks fill a toviCsvRecordsTag through a ParserTag passed as their data
 * pointer. toviCsvLine goes the other way and writes one record.
 */
#include "toviCsvRecords.h"

#include <QStringDecoder>

#include <csv.h>

#include <memory>

namespace
{
// Windows-1252's characters for the bytes 0x80..0x9f (where it differs
// from Latin-1); 0 marks the five bytes it leaves undefined.
const char16_t kWindows1252[32] = {
    0x20ac, 0,      0x201a, 0x0192, 0x201e, 0x2026, 0x2020, 0x2021, 0x02c6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017d, 0,      0,      0x2018, 0x2019, 0x201c, 0x201d, 0x2022,
    0x2013, 0x2014, 0x02dc, 0x2122, 0x0161, 0x203a, 0x0153, 0,      0x017e, 0x0178,
};

QString fromWindows1252(const QByteArray& bytes)
{
    QString text;
    text.reserve(bytes.size());
    for (const char c : bytes)
    {
        const auto byte = static_cast<unsigned char>(c);
        // Table entries of zero fall back below to the byte's own Latin-1 code point, as do all
        // bytes outside 0x80..0x9f.
        const char16_t mapped = byte >= 0x80 && byte < 0xa0 ? kWindows1252[byte - 0x80] : char16_t(byte);
        text.append(QChar(mapped ? mapped : char16_t(byte)));
    }
    return text;
}

// Lives on toviCsvSplit's stack for one parse; fields gathers the current record until onRecord
// hands it over.
struct ParserTag
{
    toviCsvRecordsTag* result = nullptr;
    QStringList fields;
    int maxRecords = 0;
};

void onField(void* text, size_t length, void* data)
{
    auto* parser = static_cast<ParserTag*>(data);
    parser->fields.append(QString::fromUtf8(static_cast<const char*>(text), qsizetype(length)).trimmed());
}

void onRecord(int, void* data)
{
    auto* parser = static_cast<ParserTag*>(data);
    // Past maxRecords each further record is dropped and tooMany is set; with maxRecords 0 no
    // record is kept.
    if (parser->result->records.size() >= parser->maxRecords)
        parser->result->tooMany = true;
    else
        parser->result->records.append(parser->fields);
    // Cleared either way, so the next record starts empty.
    parser->fields.clear();
}
} // namespace

QByteArray toviCsvUtf8(const QByteArray& data)
{
    QByteArray bytes = data.startsWith("\xef\xbb\xbf") ? data.mid(3) : data;
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decoded = utf8.decode(bytes);
    if (utf8.hasError() || decoded.isNull())
        return fromWindows1252(bytes).toUtf8();
    return bytes;
}

char toviCsvSeparator(const QByteArray& data)
{
    int counts[3] = {0, 0, 0};
    const char candidates[3] = {',', ';', '\t'};
    bool quoted = false;
    for (const char c : data)
    {
        // Each quote toggles the in-quotes state, so a doubled quote leaves it unchanged.
        if (c == '"')
            quoted = !quoted;
        else if (!quoted && (c == '\n' || c == '\r'))
            break;
        else if (!quoted)
            for (int i = 0; i < 3; ++i)
                counts[i] += c == candidates[i];
    }
    // Ties keep the earlier candidate, so a line with none of them gives a comma. Example: a;b;c,d
    // counts 2 semicolons to 1 comma and gives a semicolon.
    int best = 0;
    for (int i = 1; i < 3; ++i)
        if (counts[i] > counts[best])
            best = i;
    return candidates[best];
}

QString toviCsvSplit(const QByteArray& utf8, int maxRecords, toviCsvRecordsTag& result)
{
    // Reset first, so a reused result keeps nothing from an earlier call.
    result = toviCsvRecordsTag();
    result.separator = toviCsvSeparator(utf8);
    ParserTag parser;
    parser.result = &result;
    parser.maxRecords = maxRecords;
    csv_parser csv;
    if (csv_init(&csv, 0) != 0)
        return QStringLiteral("out of memory");
    // Frees the parser on every return once csv_init has succeeded.
    std::unique_ptr<csv_parser, void (*)(csv_parser*)> release(&csv, csv_free);
    csv_set_delim(&csv, static_cast<unsigned char>(result.separator));
    const size_t parsed = csv_parse(&csv, utf8.constData(), size_t(utf8.size()), onField, onRecord, &parser);
    // csv_fini flushes a last record that has no line ending; a parse count short of the size
    // means libcsv stopped on an error.
    if (parsed != size_t(utf8.size()) || csv_fini(&csv, onField, onRecord, &parser) != 0)
        return QString::fromUtf8(csv_strerror(csv_error(&csv)));
    return QString();
}

QByteArray toviCsvLine(const QStringList& fields)
{
    QByteArrayList quoted;
    for (const QString& field : fields)
    {
        QByteArray bytes = field.toUtf8();
        if (bytes.contains(',') || bytes.contains('"') || bytes.contains('\r') || bytes.contains('\n'))
            bytes = '"' + bytes.replace("\"", "\"\"") + '"';
        quoted << bytes;
    }
    return quoted.join(',') + "\r\n";
}

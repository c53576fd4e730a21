/*
 * Checks text before it goes into a windows-1252 XML file, and manages the file it goes into.
 * toviScanXmlText walks UTF-8 text once and flags characters XML forbids, characters windows-1252
 * cannot hold, and carriage returns. toviXmlOutputFile is used in order. Open creates the
 * temporary file and writes the declaration, libxml2 calls Write with each buffer of output, and
 * Finish commits the file or drops it, so any old file stays in place.
 */
#include "toviXmlOutput.h"

#include "toviPrivateFiles.h"
#include "toviUtils.h"

#include <libxml/xmlstring.h>

#include <algorithm>
#include <array>
#include <iterator>

namespace
{
// The characters that windows-1252 places at 0x80-0x9F, in ascending order.
constexpr int kWindows1252High[] = {0x0152, 0x0153, 0x0160, 0x0161, 0x0178, 0x017D, 0x017E, 0x0192, 0x02C6,
                                    0x02DC, 0x2013, 0x2014, 0x2018, 0x2019, 0x201A, 0x201C, 0x201D, 0x201E,
                                    0x2020, 0x2021, 0x2022, 0x2026, 0x2030, 0x2039, 0x203A, 0x20AC, 0x2122};

// Code points below 0x80 and from 0xA0 to 0xFF are taken as encodable directly. The rest are found
// by binary search in the table, which depends on its ascending order. For example, 0x20AC is
// found there; 0x0100 is not.
bool inWindows1252(int c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return true;
    return std::binary_search(std::begin(kWindows1252High), std::end(kWindows1252High), c);
}

// The characters the XML 1.0 Char production allows. Other controls, surrogates, 0xFFFE and 0xFFFF
// fall outside every range.
bool isXmlChar(int c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0x10FFFF);
}
} // namespace

toviXmlTextScan toviScanXmlText(const xmlChar* text)
{
    toviXmlTextScan result;
    if (!text)
        return result;
    // Bytes that need a closer look: the end, control characters and the
    // start of a character outside ASCII. Most text is none of these.
    static const auto plain = []
    {
        std::array<bool, 256> table{};
        for (int b = 0x20; b < 0x80; ++b)
            table[b] = true;
        table['\t'] = table['\n'] = true;
        return table;
    }();
    const xmlChar* p = text;
    for (;;)
    {
        // Skips a run of plain bytes with one table lookup each. The table is false for zero, so
        // the run also stops at the terminator.
        while (plain[*p])
            ++p;
        if (!*p)
            break;
        if (*p < 0x80)
        {
            // A disallowed control character clears valid but the scan goes on, so encodable and
            // carriageReturn still cover the whole text.
            if (*p < 0x20 && *p != '\t' && *p != '\n' && *p != '\r')
                result.valid = false;
            if (*p == '\r')
                result.carriageReturn = true;
            ++p;
            continue;
        }
        // xmlGetUTF8Char reads at most length bytes and sets length to what it used. "é" (C3 A9)
        // gives c = 0xE9 with length 2. A malformed or cut-off sequence leaves no length to step
        // by, so the scan ends there.
        int length = 4;
        const int c = xmlGetUTF8Char(p, &length);
        if (c < 0 || length <= 0)
        {
            result.valid = false;
            break;
        }
        if (!isXmlChar(c))
            result.valid = false;
        if (!inWindows1252(c))
            result.encodable = false;
        p += length;
    }
    return result;
}

bool toviXmlOutputFile::Open(QString& why)
{
    // Opened unbuffered; libxml2 buffers the output itself.
    if (!toviOpenPrivate(m_File))
    {
        why = QStringLiteral("\"%1\" could not be written: %2").arg(m_csPath, m_File.errorString());
        return false;
    }
    // A short write counts as a failure. Finish(false) then cancels the temporary file and fills
    // why from the file's error.
    const QByteArray declaration = toviXMLGetEncodingString(true).toLatin1();
    if (m_File.write(declaration) == declaration.size())
        return true;
    Finish(false, why);
    return false;
}

int toviXmlOutputFile::Write(void* context, const char* buffer, int length)
{
    QSaveFile& file = static_cast<toviXmlOutputFile*>(context)->m_File;
    // Returning -1 tells libxml2 the write failed; a partial write is reported the same way.
    return file.write(buffer, length) == length ? length : -1;
}

bool toviXmlOutputFile::Finish(bool written, QString& why)
{
    // commit puts the file in place only when written is true and every earlier write succeeded.
    if (written && m_File.commit())
        return true;
    m_File.cancelWriting();
    // A reason the caller already set is kept. With no file error, the message says encoding
    // failed.
    if (why.isEmpty())
        why = QStringLiteral("\"%1\" could not be written: %2")
                  .arg(m_csPath, m_File.error() != QFileDevice::NoError ? m_File.errorString()
                                                                        : QStringLiteral("encoding failed"));
    return false;
}

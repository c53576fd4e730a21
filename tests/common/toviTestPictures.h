#pragma once

// Test helper: picture files written byte by byte. JPEG files carrying an
// EXIF block, so tests control exactly what a camera would have stored
// (orientation, the dates) and can damage it; a PNG claiming 20,000 x 20,000
// pixels, far beyond what may be decoded whole. Link zlib (ZLIB::ZLIB).
//
//   toviExifFields exif;
//   exif.dateTimeOriginal = "2024:05:17 08:30:00";
//   const QByteArray jpeg = toviJpegWithExif(image, toviExifApp1(exif));

#include <QBuffer>
#include <QByteArray>
#include <QImage>

#include <zlib.h>

struct toviExifFields
{
    int orientation = 0;         // 1-8; 0 = none
    QByteArray dateTime;         // IFD0 DateTime, "YYYY:MM:DD HH:MM:SS"; empty = none
    QByteArray dateTimeOriginal; // Exif IFD DateTimeOriginal; empty = none
};

// The APP1 segment (marker, length, "Exif\0\0", a little-endian TIFF block).
inline QByteArray toviExifApp1(const toviExifFields& fields)
{
    struct Entry
    {
        quint16 tag;
        quint16 type; // 2 ASCII, 3 SHORT, 4 LONG
        QByteArray text;
        quint32 value;
    };
    QList<Entry> ifd0;
    if (fields.orientation)
        ifd0.append({0x0112, 3, {}, quint32(fields.orientation)});
    if (!fields.dateTime.isEmpty())
        ifd0.append({0x0132, 2, fields.dateTime, 0});
    const bool exifIfd = !fields.dateTimeOriginal.isEmpty();
    if (exifIfd)
        ifd0.append({0x8769, 4, {}, 0}); // offset filled below

    const quint32 ifd0Size = quint32(2 + 12 * ifd0.size() + 4);
    const quint32 exifOffset = 8 + ifd0Size;
    const quint32 exifSize = exifIfd ? 2 + 12 + 4 : 0;
    quint32 dataOffset = exifOffset + exifSize;

    QByteArray tiff("II\x2a\x00\x08\x00\x00\x00", 8);
    QByteArray data;
    const auto put16 = [](QByteArray& out, quint16 v) { out.append(char(v & 0xff)).append(char(v >> 8)); };
    const auto put32 = [&](QByteArray& out, quint32 v)
    {
        put16(out, quint16(v & 0xffff));
        put16(out, quint16(v >> 16));
    };
    const auto putEntry = [&](QByteArray& out, const Entry& entry)
    {
        put16(out, entry.tag);
        put16(out, entry.type);
        if (entry.type == 2)
        {
            const QByteArray text = entry.text + '\0';
            put32(out, quint32(text.size()));
            put32(out, dataOffset + quint32(data.size()));
            data += text;
        }
        else
        {
            put32(out, 1);
            if (entry.type == 3)
            {
                put16(out, quint16(entry.value));
                put16(out, 0);
            }
            else
                put32(out, entry.tag == 0x8769 ? exifOffset : entry.value);
        }
    };
    put16(tiff, quint16(ifd0.size()));
    for (const Entry& entry : ifd0)
        putEntry(tiff, entry);
    put32(tiff, 0);
    if (exifIfd)
    {
        put16(tiff, 1);
        putEntry(tiff, {0x9003, 2, fields.dateTimeOriginal, 0});
        put32(tiff, 0);
    }
    tiff += data;

    const QByteArray body = QByteArray("Exif\0\0", 6) + tiff;
    QByteArray app1("\xff\xe1", 2);
    app1.append(char((body.size() + 2) >> 8)).append(char((body.size() + 2) & 0xff));
    return app1 + body;
}

// image saved as JPEG with segment placed right after the start marker.
inline QByteArray toviJpegWithExif(const QImage& image, const QByteArray& segment)
{
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 90);
    return jpeg.left(2) + segment + jpeg.mid(2);
}

// A PNG of 20,000 x 20,000 RGBA pixels (1.6 GB decoded): its header, the
// first row of data and the end.
inline QByteArray toviHugePng()
{
    const auto chunk = [](const char* type, const QByteArray& data)
    {
        const auto put32 = [](QByteArray& out, quint32 v)
        { out.append(char(v >> 24)).append(char(v >> 16)).append(char(v >> 8)).append(char(v)); };
        QByteArray out;
        put32(out, quint32(data.size()));
        const QByteArray body = QByteArray(type) + data;
        out += body;
        put32(out, quint32(crc32(0, reinterpret_cast<const Bytef*>(body.constData()), uInt(body.size()))));
        return out;
    };
    const QByteArray ihdr("\x00\x00\x4e\x20\x00\x00\x4e\x20\x08\x06\x00\x00\x00", 13);
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", ihdr) +
           chunk("IDAT", qCompress(QByteArray(1 + 80000, '\0')).mid(4)) + chunk("IEND", QByteArray());
}

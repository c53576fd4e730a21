#pragma once

#include <QImage>
#include <QSize>
#include <QString>

// Small and screen-sized copies of album pictures, made once per picture
// from the picture itself and kept in the profile's thumbnails folder, so an
// album of hundreds of large photos opens at once. They are derived files:
// a missing, unreadable or outdated copy (older than its picture) is simply
// made again.
//
// Pictures are read with scaled decoding (the decoder shrinks while it
// reads, where the format allows) and with their EXIF orientation applied.
// What cannot be read (not an image, truncated beyond use, too large to
// decode within the reader's memory limit, missing) gives no copy and a
// reason; the caller shows a placeholder.
class CToviThumbnailCache
{
public:
    enum Kind
    {
        Thumbnail, // longest side at most ThumbnailSide
        Display,   // longest side at most DisplaySide: what pages show of a large picture
    };
    static constexpr int ThumbnailSide = 256;
    static constexpr int DisplaySide = 2048;

    // folder: where the copies live (made when first needed).
    explicit CToviThumbnailCache(const QString& folder);

    // The copy's path for the picture at picturePath, made when missing or
    // outdated; empty (GetLastError() says why) when the picture cannot be
    // read. Display gives picturePath itself when the picture is no larger
    // than DisplaySide and needs no turning.
    QString Ensure(const QString& picturePath, Kind kind = Thumbnail);
    // Removes the copies of the picture stored under fileName.
    void Remove(const QString& fileName);

    const QString& GetLastError() const { return m_csLastError; }

    // The picture at path, oriented and scaled to fit within bound (never
    // enlarged); a null image with why filled when it cannot be read.
    static QImage ReadScaled(const QString& path, const QSize& bound, QString* why = nullptr);

private:
    QString m_csFolder;
    QString m_csLastError;
};

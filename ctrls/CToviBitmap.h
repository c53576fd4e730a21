#pragma once

#include "toviCtrlsGlobal.h"

#include <QColor>
#include <QHash>
#include <QImage>
#include <QString>

class QPainter;

// A picture that can be drawn with one colour left out, the way bitmaps with
// a key colour are drawn. The picture without that colour is made once per
// colour and kept.
class TOVICTRLS_EXPORT CToviBitmap
{
public:
    CToviBitmap() = default;
    explicit CToviBitmap(const QImage& image);

    // Reads a picture file or a Qt resource (":/..."). Anything that is not a
    // readable picture leaves the bitmap empty and returns false.
    bool Load(const QString& path);
    // false for a null image, which empties the bitmap.
    bool SetImage(const QImage& image);
    void Clear();

    bool IsNull() const { return m_Image.isNull(); }
    int GetWidth() const { return m_Image.width(); }
    int GetHeight() const { return m_Image.height(); }
    QImage GetImage() const { return m_Image; }

    // Draws the picture with its top left corner at x, y; false when empty.
    bool Draw(QPainter& painter, int x, int y) const;
    // Draws the picture leaving out every pixel whose red, green and blue
    // equal those of transparent (its alpha does not count). false, drawing
    // nothing, when empty or when transparent is invalid.
    bool DrawTrans(QPainter& painter, int x, int y, const QColor& transparent) const;

private:
    const QImage& keyed(QRgb key) const;

    QImage m_Image; // ARGB32, not premultiplied, so colours compare exactly
    mutable QHash<QRgb, QImage> m_Keyed;
};

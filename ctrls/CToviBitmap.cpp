/*
 * Holds one picture in ARGB32 and draws it either as it is or with one key colour left out.
 * DrawTrans reduces the colour to its red, green and blue and asks keyed() for a version of the
 * picture without it. That version is built on first use and cached in m_Keyed by key. Load,
 * SetImage and Clear all empty the cache, so cached versions never belong to an earlier picture.
 */
#include "CToviBitmap.h"

#include <QImageReader>
#include <QPainter>

namespace
{
// A few colours are plenty; beyond that the oldest are simply made again.
constexpr int kMaxKeyed = 8;
} // namespace

CToviBitmap::CToviBitmap(const QImage& image)
{
    SetImage(image);
}

bool CToviBitmap::Load(const QString& path)
{
    Clear();
    if (path.isEmpty())
        return false;
    QImageReader reader(path);
    return SetImage(reader.read());
}

bool CToviBitmap::SetImage(const QImage& image)
{
    Clear();
    if (image.isNull())
        return false;
    // Converting here lets keyed() read every scan line as QRgb words.
    m_Image = image.convertToFormat(QImage::Format_ARGB32);
    return !m_Image.isNull();
}

void CToviBitmap::Clear()
{
    m_Image = QImage();
    m_Keyed.clear();
}

bool CToviBitmap::Draw(QPainter& painter, int x, int y) const
{
    if (m_Image.isNull())
        return false;
    painter.drawImage(x, y, m_Image);
    return true;
}

bool CToviBitmap::DrawTrans(QPainter& painter, int x, int y, const QColor& transparent) const
{
    if (m_Image.isNull() || !transparent.isValid())
        return false;
    painter.drawImage(x, y, keyed(transparent.rgb() & RGB_MASK));
    return true;
}

const QImage& CToviBitmap::keyed(QRgb key) const
{
    const auto found = m_Keyed.constFind(key);
    if (found != m_Keyed.constEnd())
        return *found;
    // A full cache is dropped whole, not one entry at a time.
    if (m_Keyed.size() >= kMaxKeyed)
        m_Keyed.clear();

    QImage keyed = m_Image;
    for (int y = 0; y < keyed.height(); ++y)
    {
        auto* line = reinterpret_cast<QRgb*>(keyed.scanLine(y));
        for (int x = 0; x < keyed.width(); ++x)
        {
            // Alpha is masked off on both sides, so half-transparent pixels of the key colour go
            // too; they become 0, fully transparent.
            if ((line[x] & RGB_MASK) == key)
                line[x] = 0;
        }
    }
    // m_Image stays unpremultiplied, so later keys still compare against the true colours.
    return *m_Keyed.insert(key, keyed.convertToFormat(QImage::Format_ARGB32_Premultiplied));
}

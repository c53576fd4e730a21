/*
 * Paints the main window's header band: a vertical gradient from the scheme's head-top colour to
 * the fill colour, a line along the bottom, an optional picture and two elided lines of text.
 * Colours come from the colour scheme singleton and follow its schemeChanged signal, except
 * outline and fill once SetColors has succeeded. The loaded picture is kept as m_Source and
 * flattened into m_Bitmap by prepareBitmap whenever the fill or key may have changed, because its
 * soft edges are blended onto the fill. paintEvent and Render both draw through paintBar.
 */
#include "CToviTitleBar.h"

#include "CToviColorScheme.h"

#include <QApplication>
#include <QFileInfo>
#include <QLinearGradient>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

namespace
{
constexpr int kHeight = 60;
constexpr int kPictureLeft = 14; // from the band's left edge
constexpr int kTextGap = 12;     // between picture and texts

QImage loadPicture(const QString& path)
{
    // An SVG is recognised by its suffix alone, in any letter case, and rendered at its default
    // size onto a transparent image, so prepareBitmap can read its alpha.
    if (QFileInfo(path).suffix().compare(QLatin1String("svg"), Qt::CaseInsensitive) == 0)
    {
        QSvgRenderer renderer(path);
        if (!renderer.isValid())
            return QImage();
        QImage image(renderer.defaultSize(), QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        renderer.render(&painter);
        return image;
    }
    // Converted to ARGB32 because prepareBitmap reads every scan line as QRgb with alpha; an
    // unreadable file gives a null image.
    return QImage(path).convertToFormat(QImage::Format_ARGB32);
}
} // namespace

CToviTitleBar::CToviTitleBar(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("titleBar"));
    followScheme(CToviColorScheme::Instance().GetScheme());
    connect(&CToviColorScheme::Instance(), &CToviColorScheme::schemeChanged, this,
            &CToviTitleBar::followScheme);
    // paintEvent copies a buffer covering the whole widget, so Qt need not clear the background
    // first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    const QFont base = QApplication::font();
    m_TitleFont = base;
    m_TitleFont.setPixelSize(22);
    m_TitleFont.setWeight(QFont::DemiBold);
    m_SubtitleFont = base;
    m_SubtitleFont.setPixelSize(13);
    m_SubtitleFont.setWeight(QFont::Normal);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void CToviTitleBar::SetTitle(const QString& title)
{
    m_csTitle = title;
    update();
}

void CToviTitleBar::SetSubtitle(const QString& subtitle)
{
    m_csSubtitle = subtitle;
    update();
}

bool CToviTitleBar::SetColors(const QColor& outline, const QColor& fill)
{
    if (!outline.isValid() || !fill.isValid())
        return false;
    // Stays true from here on: later scheme changes still update the top and text colours but no
    // longer touch outline or fill.
    m_bOwnColors = true;
    const bool fillChanged = fill != m_crFill;
    m_crOutline = outline;
    m_crFill = fill;
    // Only the fill is baked into the prepared picture; a new outline alone just needs a repaint.
    if (fillChanged)
        prepareBitmap();
    update();
    return true;
}

bool CToviTitleBar::LoadBitmap(const QString& path, const QColor& key)
{
    // A failed load still replaces any earlier picture with a null image, so prepareBitmap clears
    // the bitmap.
    m_Source = loadPicture(path);
    m_crKey = key;
    prepareBitmap();
    update();
    return !m_Source.isNull();
}

QImage CToviTitleBar::Render() const
{
    // Painted at the logical size without a device pixel ratio, unlike paintEvent.
    QImage image(size(), QImage::Format_RGB32);
    QPainter painter(&image);
    paintBar(painter);
    return image;
}

QSize CToviTitleBar::sizeHint() const
{
    return QSize(400, kHeight);
}

QSize CToviTitleBar::minimumSizeHint() const
{
    return QSize(100, kHeight);
}

void CToviTitleBar::paintEvent(QPaintEvent*)
{
    const qreal ratio = devicePixelRatioF();
    // The buffer has device pixels, and its ratio lets paintBar work in logical coordinates while
    // staying sharp on high-DPI screens. The inner scope ends its painter before the buffer is
    // copied.
    QPixmap buffer(size() * ratio);
    buffer.setDevicePixelRatio(ratio);
    {
        QPainter painter(&buffer);
        paintBar(painter);
    }
    QPainter(this).drawPixmap(0, 0, buffer);
}

void CToviTitleBar::paintBar(QPainter& painter) const
{
    // The band of the pages' head: a light fill that darkens a little
    // downwards, a thin line under it and the texts without shadow.
    const QRect band = rect();
    QLinearGradient fill(0, band.top(), 0, band.bottom());
    fill.setColorAt(0, m_crTop);
    fill.setColorAt(1, m_crFill);
    painter.fillRect(band, fill);
    painter.setPen(m_crOutline);
    painter.drawLine(band.bottomLeft(), band.bottomRight());

    int textLeft = band.left() + kPictureLeft;
    if (!m_Bitmap.IsNull())
    {
        // Centres the picture vertically: in the 60-pixel band a picture 32 high gets y = (60 -
        // 32) / 2 = 14.
        const int y = band.top() + (band.height() - m_Bitmap.GetHeight()) / 2;
        m_Bitmap.DrawTrans(painter, textLeft, y, m_crKey);
        textLeft += m_Bitmap.GetWidth() + kTextGap;
    }

    const QFontMetrics titleMetrics(m_TitleFont);
    const QFontMetrics subtitleMetrics(m_SubtitleFont);
    // The texts stop 10 pixels short of the right edge, never at a negative width; longer texts
    // are elided at the right.
    const int width = qMax(0, band.right() - textLeft - 10);
    const int textHeight = titleMetrics.height() + 1 + subtitleMetrics.height();
    // Both lines, with 1 pixel between them, are centred as one block. With line heights 28 and 16
    // the block is 45 high, starts at (60 - 45) / 2 = 7, and the title baseline lies the title's
    // ascent below that.
    const int titleBaseline = band.top() + (band.height() - textHeight) / 2 + titleMetrics.ascent();

    painter.setFont(m_TitleFont);
    painter.setPen(m_crText);
    painter.drawText(textLeft, titleBaseline, titleMetrics.elidedText(m_csTitle, Qt::ElideRight, width));

    painter.setFont(m_SubtitleFont);
    painter.setPen(m_crSubtext);
    // Puts the subtitle's top 1 pixel below the bottom of the title line.
    const int subtitleBaseline = titleBaseline + titleMetrics.descent() + 1 + subtitleMetrics.ascent();
    painter.drawText(textLeft, subtitleBaseline,
                     subtitleMetrics.elidedText(m_csSubtitle, Qt::ElideRight, width));
}

void CToviTitleBar::followScheme(int scheme)
{
    const auto colour = [scheme](CToviColorScheme::Role role)
    { return CToviColorScheme::Color(role, CToviColorScheme::Scheme(scheme)); };
    m_crTop = colour(CToviColorScheme::HeadTop);
    m_crText = colour(CToviColorScheme::HeadText);
    m_crSubtext = colour(CToviColorScheme::HeadSubtext);
    if (!m_bOwnColors)
    {
        m_crOutline = colour(CToviColorScheme::HeadLine);
        m_crFill = colour(CToviColorScheme::HeadBottom);
    }
    // Run on every scheme change because the fill may have changed with it.
    prepareBitmap();
    update();
}

void CToviTitleBar::prepareBitmap()
{
    if (m_Source.isNull())
    {
        m_Bitmap.Clear();
        return;
    }
    // Soft edges are blended onto the fill now, so that leaving out the key
    // colour leaves no fringe of it around the picture.
    QImage prepared(m_Source.size(), QImage::Format_ARGB32);
    const QRgb key = m_crKey.rgb();
    const QRgb fill = m_crFill.rgb();
    for (int y = 0; y < m_Source.height(); ++y)
    {
        const QRgb* in = reinterpret_cast<const QRgb*>(m_Source.constScanLine(y));
        QRgb* out = reinterpret_cast<QRgb*>(prepared.scanLine(y));
        for (int x = 0; x < m_Source.width(); ++x)
        {
            const int alpha = qAlpha(in[x]);
            // Fully transparent pixels, and pixels matching the key while ignoring alpha, become
            // the opaque key colour, which drawing leaves out.
            if (alpha == 0 || (in[x] | 0xff000000u) == (key | 0xff000000u))
            {
                out[x] = key | 0xff000000u;
                continue;
            }
            // Blends with rounding: alpha 128 mixing 255 over 0 gives (32640 + 127) / 255 = 128.
            // Every output pixel is opaque.
            const auto mix = [alpha](int a, int b) { return (a * alpha + b * (255 - alpha) + 127) / 255; };
            out[x] = qRgb(mix(qRed(in[x]), qRed(fill)), mix(qGreen(in[x]), qGreen(fill)),
                          mix(qBlue(in[x]), qBlue(fill)));
        }
    }
    m_Bitmap.SetImage(prepared);
}

#include "CToviTitleBar.h"

#include <QApplication>
#include <QFileInfo>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

namespace
{
constexpr int kHeight = 60;
constexpr int kMargin = 3;       // white around the band
constexpr int kPictureLeft = 12; // from the band's left edge
constexpr int kTextGap = 12;     // between picture and texts
const QColor kShadow(20, 52, 112);
const QColor kSubtitleColour(228, 237, 251);

QImage loadPicture(const QString& path)
{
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
    return QImage(path).convertToFormat(QImage::Format_ARGB32);
}
} // namespace

CToviTitleBar::CToviTitleBar(QWidget* parent)
    : QWidget(parent), m_crOutline(123, 164, 224), m_crFill(49, 106, 197)
{
    setObjectName(QStringLiteral("titleBar"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    const QFont base = QApplication::font();
    m_TitleFont = base;
    m_TitleFont.setPixelSize(24);
    m_TitleFont.setWeight(QFont::Bold);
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
    const bool fillChanged = fill != m_crFill;
    m_crOutline = outline;
    m_crFill = fill;
    if (fillChanged)
        _PrepareBitmap();
    update();
    return true;
}

bool CToviTitleBar::LoadBitmap(const QString& path, const QColor& key)
{
    m_Source = loadPicture(path);
    m_crKey = key;
    _PrepareBitmap();
    update();
    return !m_Source.isNull();
}

QImage CToviTitleBar::Render() const
{
    QImage image(size(), QImage::Format_RGB32);
    QPainter painter(&image);
    _Paint(painter);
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
    QPixmap buffer(size() * ratio);
    buffer.setDevicePixelRatio(ratio);
    {
        QPainter painter(&buffer);
        _Paint(painter);
    }
    QPainter(this).drawPixmap(0, 0, buffer);
}

void CToviTitleBar::_Paint(QPainter& painter) const
{
    const QRect all = rect();
    painter.fillRect(all, Qt::white);

    const QRect band = all.adjusted(kMargin, kMargin, -kMargin - 1, -kMargin - 1);
    painter.setPen(m_crOutline);
    painter.setBrush(m_crFill);
    painter.drawRect(band);

    int textLeft = band.left() + kPictureLeft;
    if (!m_Bitmap.IsNull())
    {
        const int y = band.top() + (band.height() - m_Bitmap.GetHeight()) / 2 + 1;
        m_Bitmap.DrawTrans(painter, textLeft, y, m_crKey);
        textLeft += m_Bitmap.GetWidth() + kTextGap;
    }

    const QRect textArea(textLeft, band.top() + 5, qMax(0, band.right() - textLeft - 8), band.height() - 10);
    const QFontMetrics titleMetrics(m_TitleFont);
    const QFontMetrics subtitleMetrics(m_SubtitleFont);
    const int titleBaseline = textArea.top() + titleMetrics.ascent();
    const QString title = titleMetrics.elidedText(m_csTitle, Qt::ElideRight, textArea.width());

    painter.setFont(m_TitleFont);
    painter.setPen(kShadow);
    painter.drawText(textLeft + 1, titleBaseline + 1, title);
    painter.setPen(Qt::white);
    painter.drawText(textLeft, titleBaseline, title);

    painter.setFont(m_SubtitleFont);
    painter.setPen(kSubtitleColour);
    const int subtitleBaseline = titleBaseline + titleMetrics.descent() + 2 + subtitleMetrics.ascent();
    painter.drawText(textLeft, subtitleBaseline,
                     subtitleMetrics.elidedText(m_csSubtitle, Qt::ElideRight, textArea.width()));
}

void CToviTitleBar::_PrepareBitmap()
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
            if (alpha == 0 || (in[x] | 0xff000000u) == (key | 0xff000000u))
            {
                out[x] = key | 0xff000000u;
                continue;
            }
            const auto mix = [alpha](int a, int b) { return (a * alpha + b * (255 - alpha) + 127) / 255; };
            out[x] = qRgb(mix(qRed(in[x]), qRed(fill)), mix(qGreen(in[x]), qGreen(fill)),
                          mix(qBlue(in[x]), qBlue(fill)));
        }
    }
    m_Bitmap.SetImage(prepared);
}

/*
 * Reads a picture file into a pixmap sized for the control and paints it aspect-fitted and
 * centred, or the placeholder text when there is none. SetBitmap clears first and then asks
 * readPicture for a read at readBound(), which fills m_Pixmap and m_FullSize together. resizeEvent
 * compares the two against the new bound and reads m_csPath again only when more detail would
 * show. paintEvent only draws what is held.
 */
#include "CToviPictureCtrl.h"

#include <QImageReader>
#include <QPainter>
#include <QResizeEvent>

CToviPictureCtrl::CToviPictureCtrl(QWidget* parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

bool CToviPictureCtrl::SetBitmap(const QString& path)
{
    // Clearing first is what leaves the control empty on a failed load.
    Clear();
    if (path.isEmpty() || !readPicture(path, readBound()))
        return false;
    m_csPath = path;
    update();
    return true;
}

void CToviPictureCtrl::Clear()
{
    m_Pixmap = QPixmap();
    m_FullSize = QSize();
    m_csPath.clear();
    update();
}

void CToviPictureCtrl::SetPlaceholderText(const QString& text)
{
    m_csPlaceholder = text;
    update();
}

QSize CToviPictureCtrl::readBound() const
{
    // Widget size in device pixels, at least kMinReadSide each way: 100x80 at ratio 2 gives
    // 200x160, raised to 256x256; 400x300 at ratio 1.5 gives 600x450.
    const QSize shown = (QSizeF(size()) * devicePixelRatioF()).toSize();
    return shown.expandedTo(QSize(kMinReadSide, kMinReadSide));
}

bool CToviPictureCtrl::readPicture(const QString& path, const QSize& bound)
{
    QImageReader reader(path);
    reader.setAutoTransform(true); // photos carry their orientation
    QSize full = reader.size();
    // An invalid size means the format gives none up front; the picture is then read unscaled and
    // its size taken from the image.
    if (full.isValid())
    {
        // The scaled size is the stored picture's, before it is turned.
        const bool turned = reader.transformation() & QImageIOHandler::TransformationRotate90;
        // With a quarter turn the shown bound maps onto the stored picture transposed: stored
        // 4000x3000, shown bound 300x400, so storedBound is 400x300, scaled to 400x300, and full
        // becomes 3000x4000.
        const QSize storedBound = turned ? bound.transposed() : bound;
        if (full.width() > storedBound.width() || full.height() > storedBound.height())
            reader.setScaledSize(full.scaled(storedBound, Qt::KeepAspectRatio).expandedTo(QSize(1, 1)));
        if (turned)
            full.transpose();
    }
    const QImage image = reader.read();
    if (image.isNull())
        return false;
    m_Pixmap = QPixmap::fromImage(image);
    m_FullSize = full.isValid() ? full : image.size();
    return true;
}

void CToviPictureCtrl::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (m_Pixmap.isNull())
        return;
    // Read again when the control now shows more than was read and the
    // picture has more to give.
    const QSize wanted = m_FullSize.scaled(readBound(), Qt::KeepAspectRatio).boundedTo(m_FullSize);
    // Example: full 3000x2000, read at 256x171, bound now 600x600 gives wanted 600x400, so it is
    // read again; a 200x100 picture already read whole is never read again. A failed read keeps
    // the old pixmap.
    if (wanted.width() > m_Pixmap.width() || wanted.height() > m_Pixmap.height())
        readPicture(m_csPath, readBound());
}

QSize CToviPictureCtrl::sizeHint() const
{
    return QSize(64, 64);
}

void CToviPictureCtrl::paintEvent(QPaintEvent*)
{
    if (width() <= 0 || height() <= 0)
        return;
    QPainter painter(this);
    if (m_Pixmap.isNull())
    {
        if (!m_csPlaceholder.isEmpty())
        {
            painter.setPen(palette().color(QPalette::PlaceholderText));
            painter.drawText(rect(), Qt::AlignCenter | Qt::TextWordWrap, m_csPlaceholder);
        }
        return;
    }
    const QSize fitted = m_Pixmap.size().scaled(size(), Qt::KeepAspectRatio);
    QRect target(QPoint(0, 0), fitted);
    target.moveCenter(rect().center());
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(target, m_Pixmap);
}

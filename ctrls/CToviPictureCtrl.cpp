#include "CToviPictureCtrl.h"

#include <QImageReader>
#include <QPainter>

CToviPictureCtrl::CToviPictureCtrl(QWidget* parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

bool CToviPictureCtrl::SetBitmap(const QString& path)
{
    Clear();
    if (path.isEmpty())
        return false;
    QImageReader reader(path);
    reader.setAutoTransform(true); // photos carry their orientation
    const QImage image = reader.read();
    if (image.isNull())
        return false;
    m_Pixmap = QPixmap::fromImage(image);
    m_csPath = path;
    update();
    return true;
}

void CToviPictureCtrl::Clear()
{
    m_Pixmap = QPixmap();
    m_csPath.clear();
    update();
}

QSize CToviPictureCtrl::sizeHint() const
{
    return QSize(64, 64);
}

void CToviPictureCtrl::paintEvent(QPaintEvent*)
{
    if (m_Pixmap.isNull() || width() <= 0 || height() <= 0)
        return;
    const QSize fitted = m_Pixmap.size().scaled(size(), Qt::KeepAspectRatio);
    QRect target(QPoint(0, 0), fitted);
    target.moveCenter(rect().center());
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(target, m_Pixmap);
}

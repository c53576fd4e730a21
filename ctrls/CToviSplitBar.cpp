/*
 * Turns mouse drags on a thin bar into a new bar position inside its parent, without resizing
 * anything else. A press records where the drag began, each move clamps the proposed position to
 * the range and to the parent's room and shows a translucent tracker widget there, and the release
 * moves the bar and emits moved() only when the position changed. Escape, hiding or disabling ends
 * the drag through endDrag, which releases the keyboard grab and hides the tracker. A kept pane
 * size set before the first show waits in m_nWaitingSize until showEvent applies it.
 */
#include "CToviSplitBar.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace
{
// The bar's thickness across its length, used by sizeHint; the Fixed size policy along the moving
// axis keeps the bar at it.
constexpr int kThickness = 5;
}

CToviSplitBar::CToviSplitBar(Qt::Orientation orientation, QWidget* parent) : QWidget(parent)
{
    SetOrientation(orientation);
}

// Fixed along the moving axis keeps the hinted thickness and Expanding lets the bar span the other
// way; updateGeometry is needed because sizeHint depends on the orientation.
void CToviSplitBar::SetOrientation(Qt::Orientation orientation)
{
    m_Orientation = orientation;
    if (orientation == Qt::Horizontal)
    {
        setCursor(Qt::SplitHCursor);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    }
    else
    {
        setCursor(Qt::SplitVCursor);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    updateGeometry();
    update();
}

bool CToviSplitBar::SetRange(int min, int max)
{
    if (min > max)
        return false;
    m_nMin = min;
    m_nMax = max;
    return true;
}

int CToviSplitBar::GetPosition() const
{
    return m_Orientation == Qt::Horizontal ? x() : y();
}

int CToviSplitBar::SetPosition(int position)
{
    // The position taken can differ from the one asked for, so callers should use the returned
    // value.
    position = clampPosition(position);
    if (m_Orientation == Qt::Horizontal)
        move(position, y());
    else
        move(x(), position);
    return position;
}

int CToviSplitBar::GetKeptSize() const
{
    // A waiting size is reported as it was set, so reading the kept size before the first show
    // gives back what SetKeptSize stored.
    if (m_nWaitingSize >= 0)
        return m_nWaitingSize;
    if (!m_bShown)
        return -1;
    if (m_Orientation == Qt::Horizontal)
        return GetPosition();
    // A flat bar keeps the pane below it: parent 400 high, bar at 300 and 5 thick gives 95; qMax
    // stops a bar lying past the bottom from giving a negative size.
    const QWidget* parent = parentWidget();
    return parent ? qMax(0, parent->height() - GetPosition() - height()) : -1;
}

void CToviSplitBar::SetKeptSize(int size)
{
    if (size < 0)
        return;
    m_nWaitingSize = size;
    if (isVisible())
        applyKeptSize();
}

void CToviSplitBar::applyKeptSize()
{
    // The waiting size is cleared first, so it is used at most once, and without a parent it is
    // dropped rather than kept.
    const int size = m_nWaitingSize;
    m_nWaitingSize = -1;
    const QWidget* parent = parentWidget();
    if (size < 0 || !parent)
        return;
    // The inverse of GetKeptSize: for a flat bar 5 thick in a parent 400 high, size 95 gives
    // position 300. SetPosition may clamp it, so moved() reports the position actually taken.
    const int position = m_Orientation == Qt::Horizontal ? size : parent->height() - size - height();
    SetPosition(position);
    emit moved(GetPosition());
}

QSize CToviSplitBar::sizeHint() const
{
    return m_Orientation == Qt::Horizontal ? QSize(kThickness, 40) : QSize(40, kThickness);
}

void CToviSplitBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().window().color().darker(104));
    // Three grip dots in the middle.
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(palette().mid());
    const QPointF centre = QRectF(rect()).center();
    for (int i = -1; i <= 1; ++i)
    {
        // The three dots are 5 px apart along the bar's length: stacked upright for an upright
        // bar, side by side for a flat one.
        const QPointF offset = m_Orientation == Qt::Horizontal ? QPointF(0, i * 5) : QPointF(i * 5, 0);
        painter.drawEllipse(centre + offset, 1.2, 1.2);
    }
}

void CToviSplitBar::mousePressEvent(QMouseEvent* event)
{
    // Only a left press that starts no second drag begins one; other presses go to the base class.
    if (event->button() != Qt::LeftButton || m_bDragging)
    {
        QWidget::mousePressEvent(event);
        return;
    }
    m_bDragging = true;
    // Positions are taken in the parent's coordinates; the bar does not move during a drag, so
    // later events map the same way and m_nPressAt stays comparable.
    m_nPressAt = alongBar(mapToParent(event->position().toPoint()));
    m_nStart = GetPosition();
    m_nTrack = m_nStart;
    // Grabbing the keyboard makes Escape reach keyPressEvent even when the bar has no focus;
    // endDrag releases it.
    grabKeyboard();
    showTracker(m_nTrack);
    event->accept();
}

void CToviSplitBar::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_bDragging)
        return;
    // Start plus the distance the mouse went along the bar: bar at 200, press at 203, mouse now at
    // 250 gives 247, then clamped.
    m_nTrack = clampPosition(m_nStart + alongBar(mapToParent(event->position().toPoint())) - m_nPressAt);
    showTracker(m_nTrack);
    event->accept();
}

void CToviSplitBar::mouseReleaseEvent(QMouseEvent* event)
{
    if (!m_bDragging || event->button() != Qt::LeftButton)
        return;
    m_nTrack = clampPosition(m_nStart + alongBar(mapToParent(event->position().toPoint())) - m_nPressAt);
    endDrag();
    event->accept();
    // A release back at the start ends the drag with no move and no moved().
    if (m_nTrack == m_nStart)
        return;
    SetPosition(m_nTrack);
    emit moved(GetPosition());
}

void CToviSplitBar::keyPressEvent(QKeyEvent* event)
{
    // The bar has not moved yet, since only a release moves it, so ending the drag leaves it at
    // m_nStart.
    if (m_bDragging && event->key() == Qt::Key_Escape)
    {
        endDrag();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void CToviSplitBar::changeEvent(QEvent* event)
{
    // A disabled widget gets no more mouse events, so the release that would end the drag might
    // never arrive.
    if (m_bDragging && event->type() == QEvent::EnabledChange && !isEnabled())
        endDrag();
    QWidget::changeEvent(event);
}

void CToviSplitBar::hideEvent(QHideEvent* event)
{
    if (m_bDragging)
        endDrag();
    QWidget::hideEvent(event);
}

void CToviSplitBar::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Stays true after later hides; from here on GetKeptSize measures the bar instead of returning
    // -1.
    m_bShown = true;
    if (m_nWaitingSize >= 0)
        applyKeptSize();
}

int CToviSplitBar::alongBar(const QPoint& point) const
{
    return m_Orientation == Qt::Horizontal ? point.x() : point.y();
}

int CToviSplitBar::clampPosition(int position) const
{
    // The upper limit is the smaller of m_nMax and the room that keeps the whole bar inside the
    // parent; m_nMin is applied last and wins a conflict: parent 300 wide, bar 5 wide gives at
    // most 295, yet a minimum of 400 still returns 400.
    int max = m_nMax;
    if (const QWidget* parent = parentWidget())
    {
        const int room =
            (m_Orientation == Qt::Horizontal ? parent->width() - width() : parent->height() - height());
        max = qMin(max, room);
    }
    return qMax(m_nMin, qMin(position, max));
}

void CToviSplitBar::showTracker(int position)
{
    QWidget* parent = parentWidget();
    // Without a parent no tracker is shown, but the drag itself goes on.
    if (!parent)
        return;
    if (!m_pTracker)
    {
        // The tracker is a child of the parent so it can lie over the panes anywhere the bar may
        // go; it ignores the mouse so it never catches events meant for the panes.
        m_pTracker = new QWidget(parent);
        m_pTracker->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_pTracker->setAutoFillBackground(true);
        QPalette palette = m_pTracker->palette();
        palette.setColor(QPalette::Window, QColor(0, 0, 0, 80));
        m_pTracker->setPalette(palette);
        // The line belongs to the parent but lives no longer than the bar.
        connect(this, &QObject::destroyed, m_pTracker, &QObject::deleteLater);
    }
    // The tracker has the bar's size and differs from it only along the moving axis.
    if (m_Orientation == Qt::Horizontal)
        m_pTracker->setGeometry(position, y(), width(), height());
    else
        m_pTracker->setGeometry(x(), position, width(), height());
    m_pTracker->raise();
    m_pTracker->show();
}

void CToviSplitBar::endDrag()
{
    // The tracker is only hidden, not deleted, and is reused by the next drag.
    m_bDragging = false;
    releaseKeyboard();
    if (m_pTracker)
        m_pTracker->hide();
}

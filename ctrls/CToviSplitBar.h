#pragma once

#include "toviCtrlsGlobal.h"

#include <QPointer>
#include <QWidget>

// A divider between two panes that the user drags. With Qt::Horizontal the
// panes lie side by side, the bar stands upright and moves along x; with
// Qt::Vertical it lies flat and moves along y. While dragging, a line on the
// parent shows where the bar will go; on release the bar moves there and
// emits moved(). Escape, hiding or disabling the bar cancels the drag. The bar never
// resizes the panes itself: the owner lays them out on moved().
class TOVICTRLS_EXPORT CToviSplitBar : public QWidget
{
    Q_OBJECT

public:
    explicit CToviSplitBar(Qt::Orientation orientation = Qt::Horizontal, QWidget* parent = nullptr);

    void SetOrientation(Qt::Orientation orientation);
    Qt::Orientation GetOrientation() const { return m_Orientation; }

    // Limits of the bar's position (its left or top edge in the parent's
    // coordinates). min above max is refused and changes nothing. The parent's
    // size limits the position too.
    bool SetRange(int min, int max);
    int GetMin() const { return m_nMin; }
    int GetMax() const { return m_nMax; }

    // The bar's left (upright bar) or top (flat bar) edge in the parent.
    int GetPosition() const;
    // Moves the bar within the limits; returns the position taken. Emits
    // nothing.
    int SetPosition(int position);

    bool IsDragging() const { return m_bDragging; }

    // The size of the pane the owner keeps when the parent changes size:
    // the room left of an upright bar, the room below a flat one. -1 while
    // the bar was never shown and no size waits.
    int GetKeptSize() const;
    // Puts the bar where that pane gets this size (within the limits) and
    // emits moved(), so that the owner lays the panes out as after a drag.
    // A hidden bar waits until it is first shown, when its parent has its
    // size.
    void SetKeptSize(int size);

    QSize sizeHint() const override;

signals:
    // A drag ended at a new position.
    void moved(int position);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    int alongBar(const QPoint& point) const;
    int clampPosition(int position) const;
    void showTracker(int position);
    void endDrag();
    void applyKeptSize();

    Qt::Orientation m_Orientation;
    int m_nMin = 0;
    int m_nMax = 1 << 24;
    bool m_bDragging = false;
    int m_nPressAt = 0;
    int m_nStart = 0;
    int m_nTrack = 0;
    QPointer<QWidget> m_pTracker;
    bool m_bShown = false;
    int m_nWaitingSize = -1; // a kept size that waits for the first show
};

#pragma once

#include "toviCtrlsGlobal.h"

#include <QAbstractScrollArea>
#include <QColor>
#include <QDate>
#include <QList>
#include <QSet>
#include <QString>

#include <functional>

class QMimeData;

// One text line of a day cell, drawn in its colour.
struct toviCalendarLineTag
{
    QString text;
    QColor color = Qt::black;
};

// What a day cell shows besides its day number.
struct toviCalendarCellTag
{
    QDate date;
    bool reminder = false;            // the reminder mark
    bool statistics = false;          // the statistics mark
    QList<toviCalendarLineTag> lines; // at most CToviCalendarCtrl::kMaxLines are kept
};

// A month calendar of 6 weeks by 7 days that starts on a chosen weekday. Each
// day cell shows its number, a reminder and a statistics mark and up to
// kMaxLines coloured text lines, all given by the fill callback, which is
// asked once for the 42 cells whenever the shown range changes (and on
// UpdateCells). Today is marked and the days of the neighbouring months are
// dimmed.
//
// The user selects one or several days: a click selects a day, shift-click
// or a drag a run of days, ctrl-click adds or removes a day; the arrow keys,
// Home/End (first and last day of the month) and PageUp/PageDown (a month)
// move, with shift extending the run. The band at the top shows the month
// with buttons to the previous and next month; the wheel and the vertical
// scroll bar step through months too.
//
// Rows dragged from a CToviListCtrl (its DragMimeType()) can be dropped on a
// day: a day outside the selection first becomes the only selected day, then
// favoritesDropped() is emitted.
//
// Days are shown from MinimumDate() to MaximumDate(), so that every day value
// (DateToSeconds) fits 32 bits. All day arithmetic is done on QDate.
class TOVICTRLS_EXPORT CToviCalendarCtrl : public QAbstractScrollArea
{
    Q_OBJECT

public:
    static constexpr int kRows = 6;
    static constexpr int kColumns = 7;
    static constexpr int kCellCount = kRows * kColumns;
    static constexpr int kMaxLines = 11;

    // Fills the marks and lines of cells, which come with their dates set
    // (first visible day first) and nothing else.
    using FillCallback = std::function<void(CToviCalendarCtrl& calendar, QList<toviCalendarCellTag>& cells)>;

    explicit CToviCalendarCtrl(QWidget* parent = nullptr, FillCallback fill = {});

    // Sets the callback and asks it for the cells at once.
    void SetFillCallback(FillCallback fill);

    // The first column's weekday. Changing it changes the shown range.
    void SetFirstDayOfWeek(Qt::DayOfWeek day);
    Qt::DayOfWeek GetFirstDayOfWeek() const { return m_FirstDay; }
    // The weekday of the options' number: 1 Sunday ... 7 Saturday, any
    // other number Sunday.
    static Qt::DayOfWeek FirstDayFromOption(int weekday);

    // The day value: seconds since 1970-01-01 of the day's local midnight
    // (its first moment when a clock change skips midnight).
    static qint64 DateToSeconds(const QDate& date);
    // The local day holding the moment seconds.
    static QDate SecondsToDate(qint64 seconds);
    static QDate MinimumDate();
    static QDate MaximumDate();
    static bool IsInRange(const QDate& date);

    // Shows the month of date (clamped to the range); the selection stays.
    void SetDate(const QDate& date);
    // Shows the month of date and selects that day alone.
    void GoTo(const QDate& date);
    // Back to today's month with today selected.
    void Reset();
    // The day marked as today (it moves on at midnight).
    QDate GetToday() const { return m_Today; }

    // The shown month (its first day) and the first and last visible day.
    QDate GetMonth() const { return m_Month; }
    QDate GetFirstVisibleDate() const;
    QDate GetLastVisibleDate() const;

    // Selects date alone, or exactly the days of dates inside the range;
    // the month shown does not change.
    void SetSelection(const QDate& date);
    void SetSelection(const QList<QDate>& dates);
    void ClearSelection();
    // The selected days in calendar order.
    QList<QDate> GetSelectedItems() const;
    // The same as day values; returns their count.
    int GetSelectedItems(QList<qint64>& seconds) const;
    bool IsSelected(const QDate& date) const { return m_Selection.contains(date); }
    // The day the keyboard works on.
    QDate GetFocusDate() const { return m_Focus; }

    // Remembers the selected days (Copy) and gives them back.
    void SetCopiedItems();
    QList<QDate> GetCopiedItems() const { return m_Copied; }

    // Asks the fill callback for all 42 cells again and redraws.
    void UpdateCells();
    // The cell data of a visible day; an empty cell for any other date.
    toviCalendarCellTag GetCellData(const QDate& date) const;

    // The visible, in-range day under pos (this widget's coordinates);
    // an invalid date when there is none.
    QDate GetCell(const QPoint& pos) const;
    // The rectangle of a visible day's cell in this widget's coordinates;
    // empty when the day is not visible.
    QRect GetCellRect(const QDate& date) const;
    // Where a visible day's text lines are drawn, in this widget's
    // coordinates, top first: one per line that fits, the last of them
    // counting what did not fit, or a single line joining all of them when
    // the cell has room for one only. Empty for a day without lines.
    QList<QRect> GetLineRects(const QDate& date) const;
    // The previous and next month buttons, in this widget's coordinates.
    QRect GetPrevButtonRect() const;
    QRect GetNextButtonRect() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    // The visible days changed; the cells have been filled already.
    void rangeChanged(const QDate& first, const QDate& last);
    void selectionChanged();
    // A context menu is wanted for the selected days at globalPos.
    void contextMenuRequested(const QPoint& globalPos);
    // Rows of a list were dropped on day; the selection holds day.
    void favoritesDropped(const QDate& day, const QList<int>& rows, QObject* source);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    struct LayoutTag;
    LayoutTag currentLayout() const;
    QRect cellRect(const LayoutTag& layout, int index) const;
    int cellIndexAt(const QPoint& viewportPos) const;
    QDate dateAt(const QPoint& viewportPos) const;
    void showMonth(const QDate& date);
    void syncScrollBar();
    void rebuild();
    void changeSelection(QSet<QDate> selection);
    static QSet<QDate> runQuery(const QDate& from, const QDate& to);
    void moveFocus(const QDate& to, Qt::KeyboardModifiers modifiers);
    void paintBand(QPainter& painter, const LayoutTag& layout) const;
    void paintDayCell(QPainter& painter, const QRect& rect, int index, const QDate& today) const;
    // The height of a cell's top row (number and marks); a low cell gets a
    // tighter row so that a line still fits below it.
    int numberRowHeight(const QRect& cell) const;
    QList<QRect> lineRects(const QRect& cell, qsizetype total) const;
    QDate setDropTarget(const QPoint& viewportPos, const QMimeData* data);
    bool acceptsDrag(const QMimeData* data, const QPoint& viewportPos) const;

    FillCallback m_Fill;
    Qt::DayOfWeek m_FirstDay = Qt::Sunday;
    QDate m_Month;                      // first day of the shown month
    QList<toviCalendarCellTag> m_Cells; // kCellCount, first visible day first
    QSet<QDate> m_Selection;
    QList<QDate> m_Copied;
    QDate m_Focus;
    QDate m_Anchor;         // where shift and drags start
    QSet<QDate> m_DragBase; // what a ctrl-drag adds to
    bool m_bDragging = false;
    QDate m_DropTarget;
    int m_nHover = 0; // 0 none, -1 previous button, 1 next button
    int m_nWheel = 0; // wheel angle not yet turned into months
    bool m_bSyncing = false;
    bool m_bFilling = false;
    QDate m_Today; // whose mark is drawn
};

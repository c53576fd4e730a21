/*
 * Shows one month as a fixed grid of kCellCount day cells under a band holding previous and next
 * buttons and the month's title. It also handles keyboard, mouse, wheel, context menu and list-row
 * drops. The vertical scroll bar counts months from MinimumDate; apart from the constructor,
 * showMonth is the only code that changes m_Month. It moves the scroll bar through syncScrollBar,
 * whose m_bSyncing flag keeps scrollContentsBy from feeding the value back, then rebuild refills
 * m_Cells through the fill callback and rangeChanged is emitted. The selection changes only
 * through changeSelection, and keyboard and mouse share m_Focus, m_Anchor and m_DragBase to build
 * shift runs and ctrl toggles.
 */
#include "CToviCalendarCtrl.h"

#include "CToviColorScheme.h"
#include "CToviDayTimer.h"
#include "CToviListCtrl.h"
#include "toviUiUtils.h"

#include <QContextMenuEvent>
#include <QDateTime>
#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QToolTip>
#include <QWheelEvent>

#include <algorithm>
#include <chrono>

namespace
{
// Heights of the title band and of the weekday head above the grid, in pixels; the grid gets what
// is left of the viewport below them, less the bottom margin.
constexpr int kBandHeight = 44;
constexpr int kHeadHeight = 24;
constexpr int kMargin = 8;
// The buttons are square and centred in the band, (44 - 28) / 2 = 8 pixels below its top.
constexpr int kButtonSide = 28;
// Height of the number's row when a cell has room for it; lower cells use the bold font's height
// plus 2 instead (see numberRowHeight).
constexpr int kNumberHeight = 24;
constexpr qreal kRadius = 6.0;

// The grid's colours: its own in the light scheme, the colour scheme's in
// the dark one.
struct CalendarColours
{
    // Nine roles, in the order both initialisers in colours() list them; a new field must go into
    // both at the same position.
    QColor accent, ink, muted, dimmed, grid, ground, otherMonth, selected, hover;
};

const CalendarColours& colours()
{
    // Both palettes are static and built on the first call only; which one is returned is decided
    // on every call by IsDark().
    static const CalendarColours light{QColor(49, 106, 197),  QColor(31, 41, 51),    QColor(107, 114, 128),
                                       QColor(160, 166, 175), QColor(226, 229, 234), QColor(Qt::white),
                                       QColor(247, 248, 250), QColor(225, 236, 252), QColor(238, 241, 245)};
    const auto c = [](CToviColorScheme::Role role)
    { return CToviColorScheme::Color(role, CToviColorScheme::Dark); };
    static const CalendarColours dark{
        c(CToviColorScheme::Accent),      c(CToviColorScheme::Text),       c(CToviColorScheme::Muted),
        c(CToviColorScheme::ScrollThumb), c(CToviColorScheme::Line),       c(CToviColorScheme::Surface),
        c(CToviColorScheme::SurfaceAlt),  c(CToviColorScheme::AccentPale), c(CToviColorScheme::Button)};
    return CToviColorScheme::Instance().IsDark() ? dark : light;
}

// A line's colour as the scheme shows it: in the dark one, black (the ink of
// workouts) turns to the text colour and the accent blue (meals) to the
// lightened accent, so both keep their meaning and stay readable.
QColor lineColour(const QColor& colour)
{
    // In the light scheme a line keeps exactly the colour its fill callback gave it.
    if (!CToviColorScheme::Instance().IsDark())
        return colour;
    // Compared through rgb(), so the alpha of the given colour does not matter.
    if (colour.rgb() == QColor(Qt::black).rgb())
        return colours().ink;
    // The same value as the light palette's accent.
    if (colour.rgb() == QColor(49, 106, 197).rgb())
        return colours().accent;
    return colour;
}

// Colours of the reminder bell and the statistics bars; the same in both schemes.
const QColor kReminder(224, 123, 0);
const QColor kStatistics(47, 158, 87);

// Months are counted from the first month of the range for the scroll bar.
int MonthIndex(const QDate& date)
{
    // Example: March 1975 gives (1975 - 1970) * 12 + 3 - 1 = 62; January 1970 is 0, and the day of
    // the month is ignored.
    return (date.year() - CToviCalendarCtrl::MinimumDate().year()) * 12 + date.month() - 1;
}

QDate MonthFromIndex(int index)
{
    // The inverse of MonthIndex: 62 gives 1 March 1975, always a first of the month because
    // MinimumDate is one.
    return CToviCalendarCtrl::MinimumDate().addMonths(index);
}

QDate Clamp(const QDate& date)
{
    return std::clamp(date, CToviCalendarCtrl::MinimumDate(), CToviCalendarCtrl::MaximumDate());
}

// The program's font, bold or regular, at a pixel size; every height the layout code measures
// comes from fonts made here.
QFont AppFont(bool bold, int pixelSize)
{
    QFont font;
    toviGetAppFont(font, bold);
    font.setPixelSize(pixelSize);
    return font;
}

void PaintChevron(QPainter& painter, const QRect& rect, bool left, const QColor& colour)
{
    const QPointF c = QRectF(rect).center();
    // The tip of the chevron sits at the centre minus dx, so a positive dx for left makes it point
    // left; its arms reach 5 pixels above and below the centre.
    const qreal dx = left ? 2.5 : -2.5;
    QPainterPath path;
    path.moveTo(c.x() + dx, c.y() - 5);
    path.lineTo(c.x() - dx, c.y());
    path.lineTo(c.x() + dx, c.y() + 5);
    painter.setPen(QPen(colour, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path);
}

// A small bell in rect (about 12 pixels square).
void PaintBell(QPainter& painter, const QRectF& r)
{
    const qreal cx = r.center().x();
    QPainterPath bell;
    // Two cubic curves make the sides, from the bottom left up to the top centre and down to the
    // bottom right; closing the subpath draws the flat rim.
    bell.moveTo(r.left() + 1, r.bottom() - 3);
    bell.cubicTo(r.left() + 3, r.bottom() - 5, r.left() + 2, r.top() + 1.5, cx, r.top() + 1.5);
    bell.cubicTo(r.right() - 2, r.top() + 1.5, r.right() - 3, r.bottom() - 5, r.right() - 1, r.bottom() - 3);
    bell.closeSubpath();
    painter.setPen(Qt::NoPen);
    painter.setBrush(kReminder);
    painter.drawPath(bell);
    // The clapper below the rim, then the knob on top.
    painter.drawEllipse(QPointF(cx, r.bottom() - 1.4), 1.6, 1.6);
    painter.drawEllipse(QPointF(cx, r.top() + 1), 1.0, 1.0);
}

// Three bars of a chart in rect (about 12 pixels square).
void PaintBars(QPainter& painter, const QRectF& r)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(kStatistics);
    const qreal w = 2.6;
    // Heights as fractions of rect's height; bars 2.6 wide with 1.2 gaps span 3 * 2.6 + 2 * 1.2 =
    // 10.2 pixels, starting 0.5 inside the left edge.
    const qreal heights[] = {0.45, 0.95, 0.7};
    for (int i = 0; i < 3; ++i)
    {
        const qreal h = r.height() * heights[i];
        painter.drawRoundedRect(QRectF(r.left() + 0.5 + i * (w + 1.2), r.bottom() - h, w, h), 0.8, 0.8);
    }
}
} // namespace

// Rectangles in viewport coordinates; currentLayout works them out from the viewport size each
// time they are needed, and they are never stored.
struct CToviCalendarCtrl::LayoutTag
{
    QRect band;
    QRect prev;
    QRect next;
    QRect head;
    QRect grid;
};

CToviCalendarCtrl::CToviCalendarCtrl(QWidget* parent, FillCallback fill)
    : QAbstractScrollArea(parent), m_Fill(std::move(fill))
{
    setFont(AppFont(false, 13));
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::StrongFocus);
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    viewport()->setMouseTracking(true);
    // Allowed because paintEvent fills the whole viewport before drawing anything else.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    // A scheme change only repaints; colours() chooses the palette at paint time.
    connect(&CToviColorScheme::Instance(), &CToviColorScheme::schemeChanged, viewport(),
            qOverload<>(&QWidget::update));
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // One scroll step per month from MinimumDate to MaximumDate, and a page is a year.
    verticalScrollBar()->setRange(0, MonthIndex(MaximumDate()));
    verticalScrollBar()->setSingleStep(1);
    verticalScrollBar()->setPageStep(12);

    // m_Cells keeps kCellCount entries from here on; rebuild only assigns entries, so index
    // lookups need no size check.
    m_Cells.resize(kCellCount);
    // Focus, anchor and month start from today, clamped into the range. syncScrollBar runs before
    // rebuild so the scroll bar shows the month without calling showMonth back.
    m_Focus = Clamp(QDate::currentDate());
    m_Anchor = m_Focus;
    m_Month = QDate(m_Focus.year(), m_Focus.month(), 1);
    syncScrollBar();
    rebuild();

    // Today's mark moves on at midnight.
    auto* day = new CToviDayTimer(this);
    // m_Today is taken once here and then changed only by the timer's signal; painting reads it
    // and does not ask for the current date.
    m_Today = day->Today();
    connect(day, &CToviDayTimer::dateChanged, this,
            [this](const QDate& today)
            {
                m_Today = today;
                viewport()->update();
            });
}

void CToviCalendarCtrl::SetFillCallback(FillCallback fill)
{
    // A new callback fills the cells at once.
    m_Fill = std::move(fill);
    UpdateCells();
}

void CToviCalendarCtrl::SetFirstDayOfWeek(Qt::DayOfWeek day)
{
    // The current day and values outside Monday to Sunday are ignored, so rangeChanged is emitted
    // only when the grid really moves.
    if (day == m_FirstDay || day < Qt::Monday || day > Qt::Sunday)
        return;
    m_FirstDay = day;
    rebuild();
    emit rangeChanged(GetFirstVisibleDate(), GetLastVisibleDate());
}

// Maps an option numbered from Sunday onto Qt's numbering from Monday: 2 gives Qt::Monday (1), 7
// gives Qt::Saturday (6), and 1 or anything outside 1 to 7 gives Qt::Sunday.
Qt::DayOfWeek CToviCalendarCtrl::FirstDayFromOption(int weekday)
{
    if (weekday < 1 || weekday > 7)
        return Qt::Sunday;
    // 1 Sunday, 2 Monday ... 7 Saturday.
    return weekday == 1 ? Qt::Sunday : Qt::DayOfWeek(weekday - 1);
}

qint64 CToviCalendarCtrl::DateToSeconds(const QDate& date)
{
    // Local midnight, so the number depends on the time zone; SecondsToDate turns any second of
    // that local day back into the same date.
    return date.startOfDay(Qt::LocalTime).toSecsSinceEpoch();
}

QDate CToviCalendarCtrl::SecondsToDate(qint64 seconds)
{
    return QDateTime::fromSecsSinceEpoch(seconds, Qt::LocalTime).date();
}

QDate CToviCalendarCtrl::MinimumDate()
{
    return QDate(1970, 1, 1);
}

QDate CToviCalendarCtrl::MaximumDate()
{
    // The grid of December 2037 ends before 32-bit seconds run out in 2038.
    return QDate(2037, 12, 31);
}

bool CToviCalendarCtrl::IsInRange(const QDate& date)
{
    // An invalid date counts as out of range.
    return date.isValid() && date >= MinimumDate() && date <= MaximumDate();
}

void CToviCalendarCtrl::SetDate(const QDate& date)
{
    // Only the shown month changes; the focus may follow it into the new month, and the selection
    // stays as it is.
    if (date.isValid())
        showMonth(date);
}

void CToviCalendarCtrl::GoTo(const QDate& date)
{
    if (!date.isValid())
        return;
    // showMonth may move the focus, so focus and anchor are set after it, and the selection
    // becomes this day alone.
    const QDate day = Clamp(date);
    showMonth(day);
    m_Anchor = m_Focus = day;
    changeSelection({day});
}

void CToviCalendarCtrl::Reset()
{
    // Today, clamped into the range by GoTo.
    GoTo(QDate::currentDate());
}

QDate CToviCalendarCtrl::GetFirstVisibleDate() const
{
    // Steps back from the first of the month to the nearest first weekday. Example: 1 June 2024 is
    // a Saturday (6); with Monday first, (6 - 1 + 7) % 7 = 5, so the grid starts on 27 May. A
    // month that starts on the first weekday has offset 0.
    const int offset = (m_Month.dayOfWeek() - int(m_FirstDay) + 7) % 7;
    return m_Month.addDays(-offset);
}

QDate CToviCalendarCtrl::GetLastVisibleDate() const
{
    // The grid always covers kCellCount days in a row from the first visible date.
    return GetFirstVisibleDate().addDays(kCellCount - 1);
}

void CToviCalendarCtrl::SetSelection(const QDate& date)
{
    SetSelection(QList<QDate>{date});
}

void CToviCalendarCtrl::SetSelection(const QList<QDate>& dates)
{
    // Duplicates collapse in the set, and out-of-range dates are dropped later by changeSelection.
    QSet<QDate> selection(dates.begin(), dates.end());
    QList<QDate> sorted(dates);
    std::sort(sorted.begin(), sorted.end());
    // Focus and anchor go to the earliest in-range date; when none is in range they stay where
    // they were.
    for (const QDate& date : sorted)
        if (IsInRange(date))
        {
            m_Anchor = m_Focus = date;
            break;
        }
    changeSelection(std::move(selection));
}

void CToviCalendarCtrl::ClearSelection()
{
    changeSelection({});
}

QList<QDate> CToviCalendarCtrl::GetSelectedItems() const
{
    // The set has no order, so the dates are sorted ascending.
    QList<QDate> dates(m_Selection.begin(), m_Selection.end());
    std::sort(dates.begin(), dates.end());
    return dates;
}

int CToviCalendarCtrl::GetSelectedItems(QList<qint64>& seconds) const
{
    // Filled in date order with each day's local midnight; the count returned is the size of the
    // list.
    seconds.clear();
    for (const QDate& date : GetSelectedItems())
        seconds.append(DateToSeconds(date));
    return int(seconds.size());
}

void CToviCalendarCtrl::SetCopiedItems()
{
    // A sorted snapshot of the selection as it is now; later selection changes do not alter it.
    m_Copied = GetSelectedItems();
}

void CToviCalendarCtrl::UpdateCells()
{
    // Does nothing while the fill callback is running, because rebuild ignores calls made from
    // inside it.
    rebuild();
}

toviCalendarCellTag CToviCalendarCtrl::GetCellData(const QDate& date) const
{
    // A date outside the visible grid comes back as an empty cell with only its date set.
    const qint64 index = GetFirstVisibleDate().daysTo(date);
    if (date.isValid() && index >= 0 && index < kCellCount)
        return m_Cells[index];
    toviCalendarCellTag empty;
    empty.date = date;
    return empty;
}

QDate CToviCalendarCtrl::GetCell(const QPoint& pos) const
{
    // Takes a point in the control's coordinates; dateAt works in the viewport's.
    return dateAt(viewport()->mapFrom(this, pos));
}

QRect CToviCalendarCtrl::GetCellRect(const QDate& date) const
{
    const qint64 index = GetFirstVisibleDate().daysTo(date);
    if (!date.isValid() || index < 0 || index >= kCellCount)
        return QRect();
    const QRect rect = cellRect(currentLayout(), int(index));
    // Cell rectangles are in viewport coordinates, so the viewport's offset is added to return
    // control coordinates.
    return rect.translated(viewport()->mapTo(this, QPoint(0, 0)));
}

QRect CToviCalendarCtrl::GetPrevButtonRect() const
{
    return currentLayout().prev.translated(viewport()->mapTo(this, QPoint(0, 0)));
}

QRect CToviCalendarCtrl::GetNextButtonRect() const
{
    return currentLayout().next.translated(viewport()->mapTo(this, QPoint(0, 0)));
}

QSize CToviCalendarCtrl::sizeHint() const
{
    return QSize(760, 600);
}

QSize CToviCalendarCtrl::minimumSizeHint() const
{
    // Every row keeps room for the day number and one line below it.
    const int scroll = verticalScrollBar()->sizeHint().width();
    const int row =
        QFontMetrics(AppFont(true, 13)).height() + 2 + QFontMetrics(AppFont(false, 11)).height() + 2;
    const int frame = 2 * frameWidth();
    return QSize(kColumns * 36 + 2 * kMargin + scroll + frame,
                 kBandHeight + kHeadHeight + kRows * qMax(34, row) + kMargin + frame);
}

// Layout and drawing.

CToviCalendarCtrl::LayoutTag CToviCalendarCtrl::currentLayout() const
{
    LayoutTag layout;
    const QRect area = viewport()->rect();
    layout.band = QRect(0, 0, area.width(), kBandHeight);
    const int top = (kBandHeight - kButtonSide) / 2;
    layout.prev = QRect(kMargin, top, kButtonSide, kButtonSide);
    // next sits 2 pixels to the right of prev.
    layout.next = QRect(kMargin + kButtonSide + 2, top, kButtonSide, kButtonSide);
    layout.head = QRect(kMargin, kBandHeight, area.width() - 2 * kMargin, kHeadHeight);
    // On a very small viewport this height can be zero or negative; cellIndexAt checks for that.
    layout.grid = QRect(kMargin, kBandHeight + kHeadHeight, area.width() - 2 * kMargin,
                        area.height() - kBandHeight - kHeadHeight - kMargin);
    return layout;
}

QRect CToviCalendarCtrl::cellRect(const LayoutTag& layout, int index) const
{
    const QRect& grid = layout.grid;
    const int row = index / kColumns;
    const int column = index % kColumns;
    // Both edges come from the column number, so neighbours share an edge and the widths add up to
    // the grid exactly. Example: a width of 703 gives edges at 0, 100, 200, 301, 401, 502, 602 and
    // 703.
    const int left = grid.left() + column * grid.width() / kColumns;
    const int right = grid.left() + (column + 1) * grid.width() / kColumns;
    const int top = grid.top() + row * grid.height() / kRows;
    const int bottom = grid.top() + (row + 1) * grid.height() / kRows;
    return QRect(left, top, right - left, bottom - top);
}

int CToviCalendarCtrl::cellIndexAt(const QPoint& viewportPos) const
{
    const LayoutTag layout = currentLayout();
    // Points outside the grid, and a grid without area, give -1; the size check also keeps the
    // divisions below from dividing by zero.
    if (!layout.grid.contains(viewportPos) || layout.grid.width() <= 0 || layout.grid.height() <= 0)
        return -1;
    const int column = (viewportPos.x() - layout.grid.left()) * kColumns / layout.grid.width();
    const int row = (viewportPos.y() - layout.grid.top()) * kRows / layout.grid.height();
    // The estimate is clamped into the grid's rows and columns.
    const int index = std::clamp(row, 0, kRows - 1) * kColumns + std::clamp(column, 0, kColumns - 1);
    // Integer edges: make sure the point lies in the cell found.
    for (int candidate : {index, index - 1, index + 1, index - kColumns, index + kColumns})
        if (candidate >= 0 && candidate < kCellCount && cellRect(layout, candidate).contains(viewportPos))
            return candidate;
    return index;
}

QDate CToviCalendarCtrl::dateAt(const QPoint& viewportPos) const
{
    const int index = cellIndexAt(viewportPos);
    if (index < 0)
        return QDate();
    const QDate date = GetFirstVisibleDate().addDays(index);
    // Grid cells before MinimumDate or after MaximumDate count as no date, the same as points
    // outside the grid.
    return IsInRange(date) ? date : QDate();
}

void CToviCalendarCtrl::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    // The whole viewport is filled first, as the opaque paint attribute requires.
    painter.fillRect(viewport()->rect(), colours().ground);
    painter.setRenderHint(QPainter::Antialiasing);
    const LayoutTag layout = currentLayout();
    paintBand(painter, layout);

    // Weekday names over the columns.
    painter.setFont(AppFont(true, 11));
    painter.setPen(colours().muted);
    for (int column = 0; column < kColumns; ++column)
    {
        // Column 0 shows m_FirstDay. Example: with Sunday (7) first, column 1 gives (7 - 1 + 1) %
        // 7 + 1 = 1, Monday.
        const int weekday = (int(m_FirstDay) - 1 + column) % 7 + 1;
        QRect rect = cellRect(layout, column);
        // Only the column's left and right come from the cell; top and bottom are the head's.
        rect.setTop(layout.head.top());
        rect.setBottom(layout.head.bottom());
        painter.drawText(rect, Qt::AlignCenter, locale().dayName(weekday, QLocale::ShortFormat).toUpper());
    }

    const QDate today = m_Today;
    painter.save();
    QPainterPath outline;
    // The cells are clipped to the grid's rounded outline, so the fills of the corner cells stay
    // inside its rounded corners.
    outline.addRoundedRect(QRectF(layout.grid).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
    painter.setClipPath(outline);
    for (int index = 0; index < kCellCount; ++index)
        paintDayCell(painter, cellRect(layout, index), index, today);
    painter.restore();

    // Grid lines, then the outline over them.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(colours().grid, 1));
    const QRect& grid = layout.grid;
    for (int column = 1; column < kColumns; ++column)
    {
        const int x = cellRect(layout, column).left();
        // The lines stop one pixel short of the grid's edge, under the outline drawn next.
        painter.drawLine(x, grid.top() + 1, x, grid.bottom() - 1);
    }
    for (int row = 1; row < kRows; ++row)
    {
        const int y = cellRect(layout, row * kColumns).top();
        painter.drawLine(grid.left() + 1, y, grid.right() - 1, y);
    }
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    // The outline is stroked with the grid pen that is still set.
    painter.drawPath(outline);

    // Selections are drawn over the lines, each a rounded frame.
    for (int index = 0; index < kCellCount; ++index)
    {
        const QDate date = GetFirstVisibleDate().addDays(index);
        const QRectF rect = QRectF(cellRect(layout, index)).adjusted(2.5, 2.5, -2.5, -2.5);
        if (m_Selection.contains(date))
        {
            painter.setPen(QPen(colours().accent, 1.5));
            painter.drawRoundedRect(rect, kRadius, kRadius);
        }
        if (date == m_DropTarget)
        {
            painter.setPen(QPen(colours().accent, 2.0, Qt::DashLine));
            painter.drawRoundedRect(rect.adjusted(1, 1, -1, -1), kRadius, kRadius);
        }
        else if (date == m_Focus && hasFocus() && !m_Selection.contains(date))
        {
            painter.setPen(QPen(colours().accent.lighter(150), 1.0, Qt::DotLine));
            painter.drawRoundedRect(rect.adjusted(2, 2, -2, -2), kRadius - 2, kRadius - 2);
        }
    }
}

void CToviCalendarCtrl::paintBand(QPainter& painter, const LayoutTag& layout) const
{
    const QRect buttons[] = {layout.prev, layout.next};
    for (int i = 0; i < 2; ++i)
    {
        // m_nHover is -1 over prev, 1 over next and 0 elsewhere; only the button under the pointer
        // gets the round hover fill.
        const bool hover = m_nHover == (i == 0 ? -1 : 1);
        if (hover)
        {
            painter.setPen(Qt::NoPen);
            painter.setBrush(colours().hover);
            painter.drawEllipse(buttons[i]);
        }
        PaintChevron(painter, buttons[i], i == 0, colours().ink);
    }
    const QString title =
        locale().standaloneMonthName(m_Month.month()) + QLatin1Char(' ') + QString::number(m_Month.year());
    painter.setFont(AppFont(true, 18));
    painter.setPen(colours().ink);
    // The title starts 12 pixels to the right of the next button and takes the rest of the band,
    // less the margin.
    const QRect text(layout.next.right() + 12, 0, layout.band.width() - layout.next.right() - 12 - kMargin,
                     layout.band.height());
    painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, title);
}

void CToviCalendarCtrl::paintDayCell(QPainter& painter, const QRect& rect, int index,
                                     const QDate& today) const
{
    // Cells are read by index; each one's date was set by rebuild.
    const toviCalendarCellTag& cell = m_Cells[index];
    const QDate& date = cell.date;
    // Days of the neighbouring months get the otherMonth fill and dimmed ink.
    const bool inMonth = date.month() == m_Month.month() && date.year() == m_Month.year();
    painter.fillRect(rect, inMonth ? colours().ground : colours().otherMonth);
    // Cells outside the date range show only their fill: no number, marks or lines.
    if (!IsInRange(date))
        return;
    if (m_Selection.contains(date))
    {
        painter.setPen(Qt::NoPen);
        painter.setBrush(colours().selected);
        // The same 2.5-pixel inset as the frame paintEvent draws later, so fill and frame line up.
        painter.drawRoundedRect(QRectF(rect).adjusted(2.5, 2.5, -2.5, -2.5), kRadius, kRadius);
    }

    // The day number, in a filled circle for today; the first of a month
    // carries the month's short name.
    const QFont numberFont = AppFont(date == today, 13);
    painter.setFont(numberFont);
    const QFontMetrics numberMetrics(numberFont);
    QString number = QString::number(date.day());
    if (date.day() == 1)
        number = locale().monthName(date.month(), QLocale::ShortFormat) + QLatin1Char(' ') + number;
    const int numberWidth = numberMetrics.horizontalAdvance(number);
    const int numberRow = numberRowHeight(rect);
    // A compact number row moves the number to 1 pixel below the cell top, instead of 4.
    const int numberInset = numberRow < kNumberHeight ? 1 : 4;
    // At least 22 pixels wide, so today's pill around a one-digit number is not narrower than it
    // is high.
    const QRect numberRect(rect.left() + 6, rect.top() + numberInset, qMax(numberWidth + 12, 22),
                           numberRow - numberInset);
    if (date == today)
    {
        painter.setPen(Qt::NoPen);
        painter.setBrush(colours().accent);
        // A radius of half the height gives the pill round ends.
        painter.drawRoundedRect(numberRect, numberRect.height() / 2.0, numberRect.height() / 2.0);
        painter.setPen(colours().ground);
    }
    else
    {
        painter.setPen(inMonth ? colours().ink : colours().dimmed);
    }
    painter.drawText(numberRect, Qt::AlignCenter | Qt::TextSingleLine, number);

    // Marks at the top right: statistics, then the reminder left of it.
    // A low cell has them, like the number, nearer its top edge.
    const bool compact = numberRow < kNumberHeight;
    qreal markRight = rect.right() - 6;
    const qreal markTop = rect.top() + (compact ? 3 : 7);
    // The bars take the rightmost 11 pixels, and the bell moves 16 pixels to the left only when
    // bars are shown.
    if (cell.statistics)
    {
        PaintBars(painter, QRectF(markRight - 11, markTop, 11, 12));
        markRight -= 16;
    }
    if (cell.reminder)
        PaintBell(painter, QRectF(markRight - 12, markTop, 12, 12));

    // The lines below the number; what does not fit is counted in a last
    // line, and a cell with room for one line only shows them all in it.
    if (cell.lines.isEmpty())
        return;
    const QFont lineFont = AppFont(false, 11);
    const QFontMetrics lineMetrics(lineFont);
    painter.setFont(lineFont);
    // lineRects decides how many rows fit; the drawing below depends on that count and on the
    // number of lines.
    const QList<QRect> rects = lineRects(rect, cell.lines.size());
    const qsizetype total = cell.lines.size();
    // Lines of days outside the month are drawn with alpha 150 of 255.
    const auto lineColor = [inMonth](const QColor& color)
    {
        const QColor shown = lineColour(color);
        return inMonth ? shown : QColor(shown.red(), shown.green(), shown.blue(), 150);
    };
    // Only one row fits but there are several lines: they are joined with commas in the colour of
    // the first line and elided at the right.
    if (rects.size() == 1 && total > 1)
    {
        QStringList texts;
        for (const toviCalendarLineTag& line : cell.lines)
            texts << line.text;
        painter.setPen(lineColor(cell.lines.first().color));
        painter.drawText(
            rects.first(), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
            lineMetrics.elidedText(texts.join(QStringLiteral(", ")), Qt::ElideRight, rects.first().width()));
        return;
    }
    for (int i = 0; i < rects.size(); ++i)
    {
        const QRect& lineRect = rects[i];
        if (i < total && (rects.size() == total || i < rects.size() - 1))
        {
            const toviCalendarLineTag& line = cell.lines[i];
            painter.setPen(lineColor(line.color));
            painter.drawText(lineRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                             lineMetrics.elidedText(line.text, Qt::ElideRight, lineRect.width()));
            continue;
        }
        painter.setPen(colours().muted);
        painter.drawText(lineRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                         tr("+%1 more").arg(total - i));
    }
}

int CToviCalendarCtrl::numberRowHeight(const QRect& cell) const
{
    // The number's row gives up its spare room before the first line does.
    const int compact = QFontMetrics(AppFont(true, 13)).height() + 2;
    const int lineHeight = QFontMetrics(AppFont(false, 11)).height();
    // The full kNumberHeight is kept only when a whole line still fits below it with 2 pixels to
    // spare. Example: with 14-pixel lines a 40-pixel cell keeps 24 (40 - 2 - 24 = 14), and a
    // 39-pixel cell goes compact.
    return cell.height() - 2 - kNumberHeight >= lineHeight ? kNumberHeight : compact;
}

QList<QRect> CToviCalendarCtrl::lineRects(const QRect& cell, qsizetype total) const
{
    QList<QRect> rects;
    if (total <= 0)
        return rects;
    const int lineHeight = QFontMetrics(AppFont(false, 11)).height();
    const int top = cell.top() + numberRowHeight(cell);
    // Whole lines between the number row and one pixel above the cell's bottom. Example: a cell 80
    // high at top 0 with a 24-pixel row and 14-pixel lines gives (79 - 1 - 24) / 14 = 3.
    const int fits = qMax(0, (cell.bottom() - 1 - top) / lineHeight);
    // One line for all when only one fits; otherwise the last line that
    // fits counts what does not.
    const int count = fits == 1 ? 1 : int(qMin<qsizetype>(total, fits));
    for (int i = 0; i < count; ++i)
        rects.append(QRect(cell.left() + 8, top + i * lineHeight, cell.width() - 16, lineHeight));
    return rects;
}

QList<QRect> CToviCalendarCtrl::GetLineRects(const QDate& date) const
{
    const qint64 index = GetFirstVisibleDate().daysTo(date);
    // Empty for dates outside the visible grid or the date range; the rows come back in control
    // coordinates.
    if (!date.isValid() || index < 0 || index >= kCellCount || !IsInRange(date))
        return {};
    const QPoint offset = viewport()->mapTo(this, QPoint(0, 0));
    QList<QRect> rects = lineRects(cellRect(currentLayout(), int(index)), m_Cells[index].lines.size());
    for (QRect& rect : rects)
        rect.translate(offset);
    return rects;
}

// The range and the cells.

void CToviCalendarCtrl::showMonth(const QDate& date)
{
    const QDate day = Clamp(date);
    const QDate month(day.year(), day.month(), 1);
    // The same month returns early, so no rebuild and no rangeChanged.
    if (month == m_Month)
        return;
    m_Month = month;
    // The keyboard carries on from the same day of the new month.
    if (m_Focus.year() != month.year() || m_Focus.month() != month.month())
        m_Focus = month.addDays(qMin(m_Focus.day(), month.daysInMonth()) - 1);
    syncScrollBar();
    rebuild();
    emit rangeChanged(GetFirstVisibleDate(), GetLastVisibleDate());
}

void CToviCalendarCtrl::syncScrollBar()
{
    // setValue leads to scrollContentsBy; the flag keeps that call from running showMonth again.
    m_bSyncing = true;
    verticalScrollBar()->setValue(MonthIndex(m_Month));
    m_bSyncing = false;
}

void CToviCalendarCtrl::rebuild()
{
    // A call made from inside the fill callback, such as through UpdateCells, is ignored, and the
    // cells being filled stay as they are.
    if (m_bFilling)
        return;
    const QDate first = GetFirstVisibleDate();
    for (int index = 0; index < kCellCount; ++index)
    {
        m_Cells[index] = toviCalendarCellTag();
        m_Cells[index].date = first.addDays(index);
    }
    if (m_Fill)
    {
        m_bFilling = true;
        // The callback gets a copy, and the loop below reads at most kCellCount entries of it,
        // however many it holds afterwards.
        QList<toviCalendarCellTag> cells = m_Cells;
        m_Fill(*this, cells);
        m_bFilling = false;
        // Only the marks and lines are taken; the dates stay the control's.
        for (int index = 0; index < kCellCount && index < cells.size(); ++index)
        {
            m_Cells[index].reminder = cells[index].reminder;
            m_Cells[index].statistics = cells[index].statistics;
            // At most kMaxLines lines per cell are kept, the first ones.
            m_Cells[index].lines = cells[index].lines.mid(0, kMaxLines);
        }
    }
    viewport()->update();
}

void CToviCalendarCtrl::scrollContentsBy(int, int)
{
    // A scroll bar move by the user shows that month; the pixel deltas are ignored because
    // everything is painted from m_Month.
    if (!m_bSyncing)
        showMonth(MonthFromIndex(verticalScrollBar()->value()));
}

void CToviCalendarCtrl::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    // The layout depends on the viewport size, so a resize repaints everything.
    viewport()->update();
}

// Selection.

void CToviCalendarCtrl::changeSelection(QSet<QDate> selection)
{
    for (auto it = selection.begin(); it != selection.end();)
        it = IsInRange(*it) ? std::next(it) : selection.erase(it);
    // An unchanged selection gives no repaint and no selectionChanged.
    if (selection == m_Selection)
        return;
    m_Selection = std::move(selection);
    viewport()->update();
    emit selectionChanged();
}

QSet<QDate> CToviCalendarCtrl::runQuery(const QDate& from, const QDate& to)
{
    QSet<QDate> run;
    // Inclusive in either order: from 5 March to 3 March gives 3, 4 and 5 March.
    const QDate first = qMin(from, to);
    const QDate last = qMax(from, to);
    for (QDate date = first; date <= last; date = date.addDays(1))
        run.insert(date);
    return run;
}

void CToviCalendarCtrl::moveFocus(const QDate& to, Qt::KeyboardModifiers modifiers)
{
    const QDate day = Clamp(to);
    const bool shift = modifiers.testFlag(Qt::ShiftModifier);
    const bool ctrl = modifiers.testFlag(Qt::ControlModifier);
    // The focus is set before showMonth, so showMonth finds it already in the new month and leaves
    // it.
    m_Focus = day;
    if (day.year() != m_Month.year() || day.month() != m_Month.month())
        showMonth(day);
    // Shift replaces the selection with the run from the anchor, ctrl moves only the focus, and a
    // plain move selects the new day alone and makes it the anchor.
    if (shift)
    {
        if (!m_Anchor.isValid())
            m_Anchor = day;
        changeSelection(runQuery(m_Anchor, day));
    }
    else if (!ctrl)
    {
        m_Anchor = day;
        changeSelection({day});
    }
    viewport()->update();
}

void CToviCalendarCtrl::keyPressEvent(QKeyEvent* event)
{
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    // Without a valid focus, moves start from the first of the shown month.
    const QDate focus = m_Focus.isValid() ? m_Focus : m_Month;
    QDate to;
    switch (event->key())
    {
    case Qt::Key_Left:
        to = focus.addDays(-1);
        break;
    case Qt::Key_Right:
        to = focus.addDays(1);
        break;
    case Qt::Key_Up:
        to = focus.addDays(-7);
        break;
    case Qt::Key_Down:
        to = focus.addDays(7);
        break;
    case Qt::Key_PageUp:
        // QDate::addMonths uses the last day of the month when the day does not exist in it, so 31
        // March goes to 28 or 29 February.
        to = focus.addMonths(-1);
        break;
    case Qt::Key_PageDown:
        to = focus.addMonths(1);
        break;
    case Qt::Key_Home:
        to = QDate(focus.year(), focus.month(), 1);
        break;
    case Qt::Key_End:
        to = QDate(focus.year(), focus.month(), focus.daysInMonth());
        break;
    case Qt::Key_Space:
        // Ctrl+Space toggles the focused day in the selection and makes it the anchor; a plain
        // Space selects it alone.
        if (modifiers.testFlag(Qt::ControlModifier))
        {
            QSet<QDate> selection = m_Selection;
            if (!selection.remove(focus))
                selection.insert(focus);
            m_Anchor = focus;
            changeSelection(std::move(selection));
        }
        else
        {
            moveFocus(focus, {});
        }
        event->accept();
        return;
    default:
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    event->accept();
    moveFocus(to, modifiers);
}

void CToviCalendarCtrl::mousePressEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    const LayoutTag layout = currentLayout();
    // A left click on a button moves one month back or on; it does not select anything.
    if (event->button() == Qt::LeftButton && (layout.prev.contains(pos) || layout.next.contains(pos)))
    {
        showMonth(m_Month.addMonths(layout.prev.contains(pos) ? -1 : 1));
        event->accept();
        return;
    }
    const QDate date = dateAt(pos);
    // Clicks outside any in-range day go to the base class.
    if (!date.isValid())
    {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    setFocus(Qt::MouseFocusReason);
    event->accept();
    const bool shift = event->modifiers().testFlag(Qt::ShiftModifier);
    const bool ctrl = event->modifiers().testFlag(Qt::ControlModifier);
    if (event->button() == Qt::RightButton)
    {
        // A right click keeps a selection it falls in, else selects its day.
        if (!m_Selection.contains(date))
        {
            m_Anchor = m_Focus = date;
            changeSelection({date});
        }
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;

    m_Focus = date;
    // Ctrl toggles the day. m_DragBase keeps the rest of the selection, so a drag that follows
    // adds its run to it.
    if (ctrl && !shift)
    {
        m_Anchor = date;
        m_DragBase = m_Selection;
        if (m_DragBase.remove(date))
        {
            // Removing a day starts no drag.
            m_bDragging = false;
            changeSelection(m_DragBase);
            return;
        }
        m_bDragging = true;
        changeSelection(m_DragBase + QSet<QDate>{date});
        return;
    }
    if (shift)
    {
        // Shift selects the run from the anchor, which stays put; with ctrl too the run is added
        // to the old selection.
        if (!m_Anchor.isValid())
            m_Anchor = date;
        m_DragBase = ctrl ? m_Selection : QSet<QDate>();
        m_bDragging = true;
        changeSelection(m_DragBase + runQuery(m_Anchor, date));
        return;
    }
    // A plain click selects its day alone and becomes the anchor of a drag.
    m_Anchor = date;
    m_DragBase.clear();
    m_bDragging = true;
    changeSelection({date});
}

void CToviCalendarCtrl::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    const LayoutTag layout = currentLayout();
    // -1 over prev, 1 over next, 0 elsewhere, as paintBand expects.
    const int hover = layout.prev.contains(pos) ? -1 : layout.next.contains(pos) ? 1 : 0;
    if (hover != m_nHover)
    {
        m_nHover = hover;
        viewport()->setCursor(hover ? Qt::PointingHandCursor : Qt::ArrowCursor);
        // Only the band, where the buttons are, is repainted.
        viewport()->update(layout.band);
    }
    // Selection follows the pointer only during a drag started by a left press and while the left
    // button is held.
    if (!m_bDragging || !event->buttons().testFlag(Qt::LeftButton))
        return;
    const QDate date = dateAt(pos);
    // Moves within the same day, or over no day, change nothing.
    if (!date.isValid() || date == m_Focus)
        return;
    m_Focus = date;
    // The selection is rebuilt from the base each time, so moving back toward the anchor shrinks
    // the run again.
    changeSelection(m_DragBase + runQuery(m_Anchor, date));
    viewport()->update();
}

void CToviCalendarCtrl::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        m_bDragging = false;
    event->accept();
}

void CToviCalendarCtrl::leaveEvent(QEvent* event)
{
    // Leaving the control clears a button's hover fill.
    if (m_nHover != 0)
    {
        m_nHover = 0;
        viewport()->update();
    }
    QAbstractScrollArea::leaveEvent(event);
}

void CToviCalendarCtrl::wheelEvent(QWheelEvent* event)
{
    // One notch (120) is one month; smooth wheels add up to it.
    m_nWheel += event->angleDelta().y();
    const int months = m_nWheel / 120;
    if (months != 0)
    {
        m_nWheel -= months * 120;
        showMonth(m_Month.addMonths(-months));
    }
    event->accept();
}

void CToviCalendarCtrl::contextMenuEvent(QContextMenuEvent* event)
{
    QPoint global = event->globalPos();
    // A menu from the keyboard first selects the focused day when it is not selected yet, then
    // opens at that cell's centre, or at the control's centre when the day is not in the grid.
    if (event->reason() == QContextMenuEvent::Keyboard)
    {
        const QRect rect = GetCellRect(m_Focus);
        if (!m_Selection.contains(m_Focus))
        {
            m_Anchor = m_Focus;
            changeSelection({m_Focus});
        }
        global = mapToGlobal(rect.isEmpty() ? QPoint(width() / 2, height() / 2) : rect.center());
    }
    else
    {
        // A mouse menu outside any in-range day is ignored; otherwise the clicked day is selected
        // unless it already is.
        const QDate date = dateAt(event->pos());
        if (!date.isValid())
        {
            event->ignore();
            return;
        }
        if (!m_Selection.contains(date))
        {
            m_Anchor = m_Focus = date;
            changeSelection({date});
        }
    }
    event->accept();
    // The signal carries a position on the screen.
    emit contextMenuRequested(global);
}

// Dropped favorites.

bool CToviCalendarCtrl::acceptsDrag(const QMimeData* data, const QPoint& viewportPos) const
{
    // Only list rows dropped on an in-range day are taken.
    return data && data->hasFormat(CToviListCtrl::DragMimeType()) && dateAt(viewportPos).isValid();
}

void CToviCalendarCtrl::dragEnterEvent(QDragEnterEvent* event)
{
    // Rows of a list are welcome anywhere, so that moves follow; only a day
    // takes them.
    if (!event->mimeData() || !event->mimeData()->hasFormat(CToviListCtrl::DragMimeType()))
    {
        event->ignore();
        return;
    }
    setDropTarget(event->position().toPoint(), event->mimeData());
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

void CToviCalendarCtrl::dragMoveEvent(QDragMoveEvent* event)
{
    const QDate target = setDropTarget(event->position().toPoint(), event->mimeData());
    if (target.isValid())
    {
        event->setDropAction(Qt::CopyAction);
        // Accepting with the cell's rectangle lets Qt skip move events while the pointer stays
        // inside that cell.
        event->accept(cellRect(currentLayout(), int(GetFirstVisibleDate().daysTo(target))));
    }
    else
    {
        event->ignore();
    }
}

QDate CToviCalendarCtrl::setDropTarget(const QPoint& viewportPos, const QMimeData* data)
{
    // Anything that acceptsDrag refuses clears the target; repaints happen only when the target
    // changes.
    const QDate target = acceptsDrag(data, viewportPos) ? dateAt(viewportPos) : QDate();
    if (target != m_DropTarget)
    {
        m_DropTarget = target;
        viewport()->update();
    }
    return target;
}

void CToviCalendarCtrl::dragLeaveEvent(QDragLeaveEvent*)
{
    m_DropTarget = QDate();
    viewport()->update();
}

void CToviCalendarCtrl::dropEvent(QDropEvent* event)
{
    // The highlight is cleared first, so it is gone on every path below.
    m_DropTarget = QDate();
    viewport()->update();
    const QPoint pos = event->position().toPoint();
    if (!acceptsDrag(event->mimeData(), pos))
    {
        event->ignore();
        return;
    }
    const QList<int> rows =
        CToviListCtrl::DecodeDragRows(event->mimeData()->data(CToviListCtrl::DragMimeType()));
    // A drop that decodes to no rows is refused.
    if (rows.isEmpty())
    {
        event->ignore();
        return;
    }
    const QDate day = dateAt(pos);
    // The day dropped on is selected unless it already belongs to the selection.
    if (!m_Selection.contains(day))
    {
        m_Anchor = m_Focus = day;
        changeSelection({day});
    }
    event->setDropAction(Qt::CopyAction);
    event->accept();
    // Passes the day, the rows and the drag's source to whoever handles the drop.
    emit favoritesDropped(day, rows, event->source());
}

bool CToviCalendarCtrl::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::ToolTip)
    {
        auto* help = static_cast<QHelpEvent*>(event);
        const QDate date = dateAt(help->pos());
        if (!date.isValid())
        {
            // Outside any in-range day the tip is hidden, and the event is still reported as
            // handled.
            QToolTip::hideText();
            event->ignore();
            return true;
        }
        const toviCalendarCellTag cell = GetCellData(date);
        // The tip is rich text, so the date and every line are HTML-escaped; each line shows in
        // its own colour.
        QString tip = QStringLiteral("<b>") + locale().toString(date, QLocale::LongFormat).toHtmlEscaped() +
                      QStringLiteral("</b>");
        for (const toviCalendarLineTag& line : cell.lines)
            tip += QStringLiteral("<br><span style='color:%1'>%2</span>")
                       .arg(line.color.name(), line.text.toHtmlEscaped());
        QToolTip::showText(help->globalPos(), tip, viewport(),
                           cellRect(currentLayout(), int(GetFirstVisibleDate().daysTo(date))));
        return true;
    }
    return QAbstractScrollArea::viewportEvent(event);
}

/*
 * A flat, multi-select list built on QTreeWidget whose rows are CToviListItem. Each row keeps a
 * value under UserRole in column 0; when a text callback is set, every displayed text comes from
 * it, given that value and the column, instead of the stored texts. Sorting runs through lessThan,
 * which uses the compare callback on the rows' values or, without one, a case-insensitive compare
 * of the sort column's texts. Header clicks sort, toggling the direction on the same column.
 * Dragging offers the selected row indexes under a private MIME type, their texts as plain text,
 * and a drawn image.
 */
#include "CToviListCtrl.h"

#include <QDataStream>
#include <QDrag>
#include <QHeaderView>
#include <QIODevice>
#include <QMimeData>
#include <QPainter>

#include <algorithm>

// A row that asks its list for texts and order.
class CToviListItem : public QTreeWidgetItem
{
public:
    // A private item type so these rows can be told from plain QTreeWidgetItems.
    static constexpr int Type = QTreeWidgetItem::UserType + 0x7415;

    CToviListItem() : QTreeWidgetItem(Type) {}

    QVariant data(int column, int role) const override
    {
        if (role == Qt::DisplayRole)
        {
            // Only the display role is replaced; the stored texts stay but are not shown while a
            // callback is set.
            if (const CToviListCtrl* list = listCtrl(); list && list->m_Text)
                return list->m_Text(QTreeWidgetItem::data(0, Qt::UserRole), column);
        }
        return QTreeWidgetItem::data(column, role);
    }

    bool operator<(const QTreeWidgetItem& other) const override
    {
        // An item outside a CToviListCtrl falls back to QTreeWidgetItem's own text compare.
        if (const CToviListCtrl* list = listCtrl())
            return list->lessThan(*this, other);
        return QTreeWidgetItem::operator<(other);
    }

private:
    // Null when the item is in no tree or the tree is not a CToviListCtrl.
    const CToviListCtrl* listCtrl() const { return qobject_cast<const CToviListCtrl*>(treeWidget()); }
};

namespace
{
// The drag image shows at most this many rows; the rest are counted in a "more" line.
constexpr int kMaxDragRows = 12;
}

CToviListCtrl::CToviListCtrl(QWidget* parent, Options options, TextCallback text, CompareCallback compare)
    : QTreeWidget(parent), m_Text(std::move(text)), m_Compare(std::move(compare))
{
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setDragEnabled(true);
    setDragDropMode(QAbstractItemView::DragOnly);
    header()->setSortIndicator(-1, Qt::AscendingOrder); // no arrow before the first sort
    connect(header(), &QHeaderView::sectionClicked, this, &CToviListCtrl::onHeaderClicked);
    SetOptions(options);
}

void CToviListCtrl::SetOptions(Options options)
{
    m_Options = options;
    setHeaderHidden(options.testFlag(NoColumnHeader));
    // NoSortHeader makes the sections unclickable and hides the arrow; onHeaderClicked checks the
    // flag again.
    const bool sorts = !options.testFlag(NoSortHeader);
    header()->setSectionsClickable(sorts);
    header()->setSortIndicatorShown(sorts);
}

void CToviListCtrl::SetTextCallback(TextCallback text)
{
    m_Text = std::move(text);
    // Displayed texts come from the callback, so the viewport repaints to show the new ones.
    viewport()->update();
}

int CToviListCtrl::InsertItem(int row, const QString& text, const QVariant& data, const QIcon& icon)
{
    // An out-of-range row, including -1, appends; with 5 rows, row 9 becomes 5, which is returned.
    if (row < 0 || row > topLevelItemCount())
        row = topLevelItemCount();
    auto* item = new CToviListItem;
    item->setText(0, text);
    item->setData(0, Qt::UserRole, data);
    if (!icon.isNull())
        item->setIcon(0, icon);
    insertTopLevelItem(row, item);
    return row;
}

void CToviListCtrl::AppendItems(const QStringList& texts, const QVariantList& data, const QList<QIcon>& icons)
{
    QList<QTreeWidgetItem*> items;
    items.reserve(texts.size());
    for (qsizetype i = 0; i < texts.size(); ++i)
    {
        auto* item = new CToviListItem;
        item->setText(0, texts[i]);
        // data and icons may be shorter than texts; rows past their ends get no value or icon.
        if (i < data.size())
            item->setData(0, Qt::UserRole, data[i]);
        if (i < icons.size() && !icons[i].isNull())
            item->setIcon(0, icons[i]);
        items.append(item);
    }
    addTopLevelItems(items);
}

bool CToviListCtrl::SetItemText(int row, int column, const QString& text)
{
    QTreeWidgetItem* item = topLevelItem(row);
    // topLevelItem gives null for an out-of-range row; the column is checked against the header's
    // count.
    if (!item || column < 0 || column >= columnCount())
        return false;
    item->setText(column, text);
    return true;
}

QString CToviListCtrl::GetItemText(int row, int column) const
{
    const QTreeWidgetItem* item = topLevelItem(row);
    if (!item || column < 0 || column >= columnCount())
        return QString();
    return item->text(column);
}

QVariant CToviListCtrl::GetItemData(int row) const
{
    const QTreeWidgetItem* item = topLevelItem(row);
    return item ? item->data(0, Qt::UserRole) : QVariant();
}

bool CToviListCtrl::SetItemData(int row, const QVariant& data)
{
    QTreeWidgetItem* item = topLevelItem(row);
    if (!item)
        return false;
    item->setData(0, Qt::UserRole, data);
    return true;
}

bool CToviListCtrl::DeleteItem(int row)
{
    if (row < 0 || row >= topLevelItemCount())
        return false;
    delete takeTopLevelItem(row);
    return true;
}

void CToviListCtrl::DeleteAllItems()
{
    clear();
}

QList<int> CToviListCtrl::GetSelectedRows() const
{
    QList<int> rows;
    for (QTreeWidgetItem* item : selectedItems())
    {
        // Items not at the top level give -1 and are skipped.
        const int row = indexOfTopLevelItem(item);
        if (row >= 0)
            rows.append(row);
    }
    // selectedItems comes in selection order; sorting gives ascending row indexes.
    std::sort(rows.begin(), rows.end());
    return rows;
}

bool CToviListCtrl::SelectItem(int row, bool select)
{
    QTreeWidgetItem* item = topLevelItem(row);
    if (!item)
        return false;
    item->setSelected(select);
    return true;
}

void CToviListCtrl::DeselectAllItems()
{
    clearSelection();
}

bool CToviListCtrl::SortItems(int column, bool ascending)
{
    if (column < 0 || column >= columnCount())
        return false;
    // Stored so a later header click can toggle the direction.
    m_nSortColumn = column;
    m_bAscending = ascending;
    // QTreeWidget sets the sort column, then compares through CToviListItem::operator<, which
    // calls lessThan.
    sortItems(column, ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
    return true;
}

QPixmap CToviListCtrl::CreateDragImageEx(QPoint* hotSpot) const
{
    const QList<int> rows = GetSelectedRows();
    if (rows.isEmpty())
        return QPixmap();

    const QFontMetrics metrics = fontMetrics();
    const int iconSide = 16;
    const int rowHeight = qMax(iconSide, metrics.height()) + 4;
    // With 15 rows selected, 12 are drawn and the last line reads "3 more...".
    const int shown = int(qMin<qsizetype>(rows.size(), kMaxDragRows));
    const QString more =
        rows.size() > shown ? tr("%n more...", nullptr, int(rows.size() - shown)) : QString();
    int width = more.isEmpty() ? 0 : metrics.horizontalAdvance(more);
    for (int i = 0; i < shown; ++i)
        width = qMax(width, metrics.horizontalAdvance(topLevelItem(rows[i])->text(0)));
    // Text width is capped at 400; the 28 pixels added make room for the icon and padding, so each
    // row's text rectangle is exactly that capped width.
    width = qMin(width, 400) + iconSide + 12;
    const int height = rowHeight * (shown + (more.isEmpty() ? 0 : 1));

    const qreal ratio = devicePixelRatioF();
    QPixmap image(QSize(width, height) * ratio);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setFont(font());
    QColor band = palette().color(QPalette::Highlight);
    band.setAlpha(170);
    // The translucent band covers only the drawn rows; the "more" line stays transparent and uses
    // the Text colour.
    painter.fillRect(QRect(0, 0, width, rowHeight * shown), band);
    painter.setPen(palette().color(QPalette::HighlightedText));
    for (int i = 0; i < shown; ++i)
    {
        const QTreeWidgetItem* item = topLevelItem(rows[i]);
        const QRect line(0, i * rowHeight, width, rowHeight);
        const QIcon icon = item->icon(0);
        if (!icon.isNull())
            icon.paint(&painter, QRect(4, line.top() + (rowHeight - iconSide) / 2, iconSide, iconSide));
        const QRect textRect = line.adjusted(iconSide + 8, 0, -4, 0);
        painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                         metrics.elidedText(item->text(0), Qt::ElideRight, textRect.width()));
    }
    if (!more.isEmpty())
    {
        painter.setPen(palette().color(QPalette::Text));
        painter.drawText(QRect(iconSide + 8, shown * rowHeight, width, rowHeight),
                         Qt::AlignLeft | Qt::AlignVCenter, more);
    }
    // The cursor holds the image at the centre of the first row's icon.
    if (hotSpot)
        *hotSpot = QPoint(iconSide / 2, rowHeight / 2);
    return image;
}

QString CToviListCtrl::DragMimeType()
{
    return QStringLiteral("application/x-tovi-list-rows");
}

QList<int> CToviListCtrl::DecodeDragRows(const QByteArray& bytes)
{
    // Reads qint32 values until the end; a short or damaged stream gives an empty list rather than
    // a partial one.
    QDataStream stream(bytes);
    QList<int> rows;
    while (!stream.atEnd())
    {
        qint32 row = -1;
        stream >> row;
        if (stream.status() != QDataStream::Ok)
            return {};
        rows.append(row);
    }
    return rows;
}

void CToviListCtrl::startDrag(Qt::DropActions)
{
    const QList<int> rows = GetSelectedRows();
    if (rows.isEmpty())
        return;
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    QStringList texts;
    for (int row : rows)
    {
        // Ascending row indexes as qint32, matching what DecodeDragRows reads; the column-0 texts
        // go along, one per line, for targets that take plain text.
        stream << qint32(row);
        texts.append(topLevelItem(row)->text(0));
    }
    auto* data = new QMimeData;
    data->setData(DragMimeType(), bytes);
    data->setText(texts.join(QLatin1Char('\n')));

    auto* drag = new QDrag(this);
    drag->setMimeData(data);
    QPoint hotSpot;
    drag->setPixmap(CreateDragImageEx(&hotSpot));
    drag->setHotSpot(hotSpot);
    // Only a copy is offered, so a drop never removes rows from this list.
    drag->exec(Qt::CopyAction, Qt::CopyAction);
}

bool CToviListCtrl::lessThan(const QTreeWidgetItem& left, const QTreeWidgetItem& right) const
{
    // sortItems() sets the header's sort column before it sorts.
    const int column = sortColumn();
    if (m_Compare)
        return m_Compare(left.data(0, Qt::UserRole), right.data(0, Qt::UserRole), column) < 0;
    // text() goes through the overridden data(), so with a text callback this compares the
    // callback's texts.
    return left.text(column).compare(right.text(column), Qt::CaseInsensitive) < 0;
}

void CToviListCtrl::onHeaderClicked(int column)
{
    if (m_Options.testFlag(NoSortHeader))
        return;
    // The same column flips the direction; another column starts ascending, e.g. column 2
    // ascending clicked again goes descending, then column 1 goes ascending.
    const bool ascending = column == m_nSortColumn ? !m_bAscending : true;
    SortItems(column, ascending);
}

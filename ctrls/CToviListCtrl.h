#pragma once

#include "toviCtrlsGlobal.h"

#include <QIcon>
#include <QPixmap>
#include <QTreeWidget>
#include <QVariant>

#include <functional>

// A list of rows in columns. Each row carries one value (the row's data);
// a text callback can give every cell's text from that value, and a compare
// callback orders rows by it. Rows are added with InsertItem(); items added
// through the QTreeWidget interface are shown but know nothing of the
// callbacks. Several rows can be selected and dragged; the drag carries
// DragMimeType() and shows CreateDragImageEx().
class TOVICTRLS_EXPORT CToviListCtrl : public QTreeWidget
{
    Q_OBJECT

public:
    enum Option
    {
        NoColumnHeader = 0x1, // no header row at all
        NoSortHeader = 0x2,   // the header does not sort on a click
    };
    Q_DECLARE_FLAGS(Options, Option)

    // The text of column for the row holding data.
    using TextCallback = std::function<QString(const QVariant& data, int column)>;
    // Below zero when left comes before right in column, zero when equal.
    using CompareCallback = std::function<int(const QVariant& left, const QVariant& right, int column)>;

    explicit CToviListCtrl(QWidget* parent = nullptr, Options options = {}, TextCallback text = {},
                           CompareCallback compare = {});

    void SetOptions(Options options);
    Options GetOptions() const { return m_Options; }
    void SetTextCallback(TextCallback text);
    void SetCompareCallback(CompareCallback compare) { m_Compare = std::move(compare); }

    // Inserts a row before row (at the end when row is out of range) and
    // returns where it went.
    int InsertItem(int row, const QString& text, const QVariant& data = {}, const QIcon& icon = {});
    // Appends one row for each text, with the data and icon of the same
    // index (none where the lists are shorter), in one go: far quicker than
    // a call of InsertItem a row when thousands are added.
    void AppendItems(const QStringList& texts, const QVariantList& data, const QList<QIcon>& icons = {});
    // false for a row or column out of range.
    bool SetItemText(int row, int column, const QString& text);
    // The text shown: the callback's when there is one. Empty out of range.
    QString GetItemText(int row, int column) const;
    QVariant GetItemData(int row) const;
    bool SetItemData(int row, const QVariant& data);
    bool DeleteItem(int row);
    void DeleteAllItems();
    int GetItemCount() const { return topLevelItemCount(); }

    // The selected rows, in ascending order.
    QList<int> GetSelectedRows() const;
    bool SelectItem(int row, bool select = true);
    void DeselectAllItems();

    // Orders the rows by column, with the compare callback or else by the
    // shown text ignoring case. Rows that compare equal keep their order, in
    // either direction; the selection follows its rows. false, changing
    // nothing, for a column out of range.
    bool SortItems(int column = 0, bool ascending = true);

    // The selected rows (icon and first column) drawn one under the other;
    // a null pixmap when none is selected. hotSpot, when given, receives the
    // point of the image that should sit under the mouse.
    QPixmap CreateDragImageEx(QPoint* hotSpot = nullptr) const;

    // What a drag of rows carries: the rows, ascending, as 32-bit integers.
    static QString DragMimeType();
    static QList<int> DecodeDragRows(const QByteArray& bytes);

protected:
    void startDrag(Qt::DropActions supportedActions) override;

private:
    friend class CToviListItem;
    bool lessThan(const QTreeWidgetItem& left, const QTreeWidgetItem& right) const;
    void onHeaderClicked(int column);

    Options m_Options;
    TextCallback m_Text;
    CompareCallback m_Compare;
    int m_nSortColumn = -1; // of the last SortItems()
    bool m_bAscending = true;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(CToviListCtrl::Options)

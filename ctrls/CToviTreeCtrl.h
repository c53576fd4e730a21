#pragma once

#include "toviCtrlsGlobal.h"

#include <QTreeWidget>

#include <functional>

class QMimeData;

// A tree of files and folders with whole-branch operations, and dragging of
// one item onto another inside the tree. The tree never moves items on a
// drop: it emits itemDropped() and the owner decides (and may call
// MoveBranch()).
class TOVICTRLS_EXPORT CToviTreeCtrl : public QTreeWidget
{
    Q_OBJECT

public:
    // Which items may be dragged; every item when not set.
    using DragFilter = std::function<bool(QTreeWidgetItem* item)>;
    // Which items accept a dragged one; every item when not set. An item
    // never accepts itself or its own ancestors whatever the filter says.
    using DropFilter = std::function<bool(QTreeWidgetItem* dragged, QTreeWidgetItem* target)>;

    explicit CToviTreeCtrl(QWidget* parent = nullptr);

    // Expands (or collapses) item and every item below it. false, changing
    // nothing, for a null item or an item of another tree.
    bool ExpandBranch(QTreeWidgetItem* item, bool expand = true);

    // Copies item and everything below it (texts, icons, every data role,
    // flags, expanded and hidden state) and inserts the copy under newParent
    // (top level when null), just after the child after (as the last child
    // when null). Copying a branch into itself is allowed: the copy is made
    // first. Returns the copy, or null, changing nothing, when item is null,
    // an item is not of this tree, or after is not a child of newParent.
    QTreeWidgetItem* CopyBranch(QTreeWidgetItem* item, QTreeWidgetItem* newParent,
                                QTreeWidgetItem* after = nullptr);

    // Moves item with its branch as CopyBranch places a copy; the item keeps
    // its identity, its expanded state and its selection. Returns item, or
    // null, changing nothing, for the cases CopyBranch refuses and when
    // newParent is item or lies below it.
    QTreeWidgetItem* MoveBranch(QTreeWidgetItem* item, QTreeWidgetItem* newParent,
                                QTreeWidgetItem* after = nullptr);

    // true when ancestor lies above item (an item is not its own ancestor).
    static bool IsAncestor(const QTreeWidgetItem* ancestor, const QTreeWidgetItem* item);

    void SetDragFilter(DragFilter filter) { m_DragFilter = std::move(filter); }
    void SetDropFilter(DropFilter filter) { m_DropFilter = std::move(filter); }

    // The data that dragging item carries (owned by the caller); null when
    // item may not be dragged. Only this tree understands it.
    QMimeData* CreateDragData(QTreeWidgetItem* item) const;
    static QString DragMimeType();

signals:
    // item was dropped onto target inside this tree.
    void itemDropped(QTreeWidgetItem* item, QTreeWidgetItem* target);

protected:
    void startDrag(Qt::DropActions supportedActions) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void drawRow(QPainter* painter, const QStyleOptionViewItem& option,
                 const QModelIndex& index) const override;

private:
    bool owns(const QTreeWidgetItem* item) const;
    bool canInsert(QTreeWidgetItem* newParent, QTreeWidgetItem* after) const;
    // Puts a free item in place; canInsert() said yes.
    void insert(QTreeWidgetItem* item, QTreeWidgetItem* newParent, QTreeWidgetItem* after);
    QTreeWidgetItem* draggedItem(const QMimeData* data) const;
    QTreeWidgetItem* dropTarget(const QMimeData* data, const QPoint& pos) const;
    void setDropTarget(QTreeWidgetItem* target);

    DragFilter m_DragFilter;
    DropFilter m_DropFilter;
    QTreeWidgetItem* m_pDropTarget = nullptr;
};

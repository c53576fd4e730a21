/*
 * Extends QTreeWidget with branch-wide expand, copy and move, and with dragging one item onto
 * another within the same tree. A drag carries only the tree's and the item's addresses;
 * draggedItem matches them against the items the tree holds now, dropTarget adds the target rules,
 * and a drop only emits itemDropped so the owner changes the tree. m_pDropTarget names the row
 * drawRow outlines, and setDropTarget repaints the viewport when it changes. CopyBranch and
 * MoveBranch check their arguments with owns and canInsert before insert places the item.
 */
#include "CToviTreeCtrl.h"

#include <QDataStream>
#include <QDrag>
#include <QDragEnterEvent>
#include <QIODevice>
#include <QMimeData>
#include <QPainter>
#include <QTreeWidgetItemIterator>

#include <utility>
#include <vector>

namespace
{
// The items of a branch, the branch's top first, parents before children.
std::vector<QTreeWidgetItem*> BranchItems(QTreeWidgetItem* top)
{
    // The list is read by index while it grows, level by level, so two branches of the same shape
    // list their items in the same order; CopyBranch relies on this to pair each item with its
    // copy.
    std::vector<QTreeWidgetItem*> items{top};
    for (size_t i = 0; i < items.size(); ++i)
    {
        for (int c = 0; c < items[i]->childCount(); ++c)
            items.push_back(items[i]->child(c));
    }
    return items;
}

// The state MoveBranch saves for each item of the branch before taking it out and sets again after
// insert.
struct ItemState
{
    QTreeWidgetItem* item;
    bool expanded;
    bool hidden;
    bool selected;
};
} // namespace

CToviTreeCtrl::CToviTreeCtrl(QWidget* parent) : QTreeWidget(parent)
{
    setHeaderHidden(true);
    setUniformRowHeights(true);
    setDragEnabled(true);
    setAcceptDrops(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    setDropIndicatorShown(false); // the target row is outlined instead
    // A collapsed item under the dragged one opens after a 700 ms pause.
    setAutoExpandDelay(700);
}

bool CToviTreeCtrl::ExpandBranch(QTreeWidgetItem* item, bool expand)
{
    if (!owns(item))
        return false;
    for (QTreeWidgetItem* each : BranchItems(item))
    {
        // Leaves are skipped; only items with children are expanded or collapsed.
        if (each->childCount() > 0)
            each->setExpanded(expand);
    }
    return true;
}

QTreeWidgetItem* CToviTreeCtrl::CopyBranch(QTreeWidgetItem* item, QTreeWidgetItem* newParent,
                                           QTreeWidgetItem* after)
{
    if (!owns(item) || !canInsert(newParent, after))
        return nullptr;
    QTreeWidgetItem* copy = item->clone();
    const std::vector<QTreeWidgetItem*> from = BranchItems(item);
    // Both lists are made before insert; clone keeps the order of children, so from[i] and to[i]
    // are the same place in the two branches.
    const std::vector<QTreeWidgetItem*> to = BranchItems(copy);

    insert(copy, newParent, after);

    // Expansion and hiding are the view's, so clone() leaves them behind.
    for (size_t i = 0; i < from.size() && i < to.size(); ++i)
    {
        to[i]->setHidden(from[i]->isHidden());
        to[i]->setExpanded(from[i]->isExpanded());
    }
    return copy;
}

QTreeWidgetItem* CToviTreeCtrl::MoveBranch(QTreeWidgetItem* item, QTreeWidgetItem* newParent,
                                           QTreeWidgetItem* after)
{
    if (!owns(item) || !canInsert(newParent, after))
        return nullptr;
    // Putting item under itself or its own branch would make it its own ancestor.
    if (newParent == item || IsAncestor(item, newParent))
        return nullptr;
    // canInsert already made newParent item's own parent, so after == item asks for the place it
    // holds.
    if (after == item)
        return item; // just after itself: where it already is

    std::vector<ItemState> states;
    for (QTreeWidgetItem* each : BranchItems(item))
        states.push_back({each, each->isExpanded(), each->isHidden(), each->isSelected()});
    // The current item is remembered so it survives the move; NoUpdate restores it without
    // changing the selection set again below.
    QTreeWidgetItem* current = currentItem();
    const bool currentInBranch = current && (current == item || IsAncestor(item, current));

    // insert computes the index after this removal, so an after that followed item in the same
    // parent is found at its new index.
    if (QTreeWidgetItem* oldParent = item->parent())
        oldParent->takeChild(oldParent->indexOfChild(item));
    else
        takeTopLevelItem(indexOfTopLevelItem(item));

    insert(item, newParent, after);

    for (const ItemState& state : states)
    {
        state.item->setHidden(state.hidden);
        state.item->setExpanded(state.expanded);
        state.item->setSelected(state.selected);
    }
    if (currentInBranch)
        setCurrentItem(current, 0, QItemSelectionModel::NoUpdate);
    return item;
}

bool CToviTreeCtrl::IsAncestor(const QTreeWidgetItem* ancestor, const QTreeWidgetItem* item)
{
    if (!ancestor || !item)
        return false;
    // The walk starts at the parent, so an item is never its own ancestor, and it stops at a
    // top-level item whose parent is null.
    for (const QTreeWidgetItem* above = item->parent(); above; above = above->parent())
    {
        if (above == ancestor)
            return true;
    }
    return false;
}

QMimeData* CToviTreeCtrl::CreateDragData(QTreeWidgetItem* item) const
{
    if (!owns(item) || (m_DragFilter && !m_DragFilter(item)))
        return nullptr;
    // Addresses only: a drop is checked against the items the tree holds at
    // that moment before any of them is used.
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    // Both addresses are written as quint64, tree first, and draggedItem reads them in the same
    // order.
    stream << quint64(reinterpret_cast<quintptr>(this)) << quint64(reinterpret_cast<quintptr>(item));
    auto* data = new QMimeData;
    data->setData(DragMimeType(), bytes);
    data->setText(item->text(0));
    return data;
}

QString CToviTreeCtrl::DragMimeType()
{
    return QStringLiteral("application/x-tovi-tree-item");
}

void CToviTreeCtrl::startDrag(Qt::DropActions)
{
    // Only the current item is dragged, and only a move is offered, whatever actions the view
    // passes.
    QTreeWidgetItem* item = currentItem();
    QMimeData* data = CreateDragData(item);
    if (!data)
        return;
    auto* drag = new QDrag(this);
    drag->setMimeData(data);
    const QRect row = visualItemRect(item);
    if (row.isValid())
    {
        drag->setPixmap(viewport()->grab(row));
        // The hot spot keeps the cursor over the same point of the row image as on the real row.
        drag->setHotSpot(viewport()->mapFromGlobal(QCursor::pos()) - row.topLeft());
    }
    // Whatever the answer, the owner moves items through itemDropped().
    drag->exec(Qt::MoveAction);
}

void CToviTreeCtrl::dragEnterEvent(QDragEnterEvent* event)
{
    // Data that names no item of this tree, including data from another tree with the same MIME
    // type, is refused here.
    if (!draggedItem(event->mimeData()))
    {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    // The base dragEnterEvent, which would have set this state, does not run.
    setState(DraggingState);
}

void CToviTreeCtrl::dragMoveEvent(QDragMoveEvent* event)
{
    // The base class scrolls near the edges and opens folders after a pause.
    QTreeWidget::dragMoveEvent(event);
    QTreeWidgetItem* target = dropTarget(event->mimeData(), event->position().toPoint());
    setDropTarget(target);
    if (target)
    {
        // Accepting after the base call decides the answer, whatever the base class set.
        event->setDropAction(Qt::MoveAction);
        event->accept();
    }
    else
    {
        event->ignore();
    }
}

void CToviTreeCtrl::dragLeaveEvent(QDragLeaveEvent* event)
{
    setDropTarget(nullptr);
    QTreeWidget::dragLeaveEvent(event);
}

void CToviTreeCtrl::dropEvent(QDropEvent* event)
{
    QTreeWidgetItem* item = draggedItem(event->mimeData());
    QTreeWidgetItem* target = dropTarget(event->mimeData(), event->position().toPoint());
    // The outline, scrolling and drag state are cleared before the check, so a refused drop leaves
    // none of them behind.
    setDropTarget(nullptr);
    stopAutoScroll();
    setState(NoState);
    if (!target)
    {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::MoveAction);
    event->accept();
    // dropTarget gives a target only when draggedItem found an item, so item is never null here.
    emit itemDropped(item, target);
}

void CToviTreeCtrl::drawRow(QPainter* painter, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const
{
    QTreeWidget::drawRow(painter, option, index);
    if (!m_pDropTarget || itemFromIndex(index) != m_pDropTarget)
        return;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(QPen(palette().highlight(), 1.5));
    painter->setBrush(Qt::NoBrush);
    // The outline is inset by 1 px so the 1.5 px pen is not clipped by the row's edges.
    painter->drawRoundedRect(QRectF(option.rect).adjusted(1, 1, -1, -1), 3, 3);
    painter->restore();
}

bool CToviTreeCtrl::owns(const QTreeWidgetItem* item) const
{
    return item && item->treeWidget() == this;
}

void CToviTreeCtrl::insert(QTreeWidgetItem* item, QTreeWidgetItem* newParent, QTreeWidgetItem* after)
{
    // Just after after, or at the end: after at index 2 gives 3; no after in a parent with 4
    // children gives 4.
    const int index = after ? (newParent ? newParent->indexOfChild(after) : indexOfTopLevelItem(after)) + 1
                            : (newParent ? newParent->childCount() : topLevelItemCount());
    if (newParent)
        newParent->insertChild(index, item);
    else
        insertTopLevelItem(index, item);
}

bool CToviTreeCtrl::canInsert(QTreeWidgetItem* newParent, QTreeWidgetItem* after) const
{
    if (newParent && !owns(newParent))
        return false;
    if (!after)
        return true;
    // after must be a direct child of newParent; at top level both parents are null.
    return owns(after) && after->parent() == newParent;
}

QTreeWidgetItem* CToviTreeCtrl::draggedItem(const QMimeData* data) const
{
    if (!data || !data->hasFormat(DragMimeType()))
        return nullptr;
    QDataStream stream(data->data(DragMimeType()));
    quint64 tree = 0;
    quint64 address = 0;
    stream >> tree >> address;
    // A failed read leaves the status not Ok; a different tree address refuses data from another
    // tree.
    if (stream.status() != QDataStream::Ok || tree != quint64(reinterpret_cast<quintptr>(this)))
        return nullptr;
    // The address is only compared with the items held now, never turned back into a pointer, and
    // the drag filter is asked again on each read.
    for (QTreeWidgetItemIterator it(const_cast<CToviTreeCtrl*>(this)); *it; ++it)
    {
        if (quint64(reinterpret_cast<quintptr>(*it)) == address)
            return (m_DragFilter && !m_DragFilter(*it)) ? nullptr : *it;
    }
    return nullptr;
}

QTreeWidgetItem* CToviTreeCtrl::dropTarget(const QMimeData* data, const QPoint& pos) const
{
    QTreeWidgetItem* item = draggedItem(data);
    QTreeWidgetItem* target = itemAt(pos);
    // itemAt gives null over empty space, which refuses the drop there.
    if (!item || !target || target == item || IsAncestor(item, target))
        return nullptr;
    if (m_DropFilter && !m_DropFilter(item, target))
        return nullptr;
    return target;
}

void CToviTreeCtrl::setDropTarget(QTreeWidgetItem* target)
{
    // Skipping an unchanged target avoids repainting the viewport on every mouse move.
    if (target == m_pDropTarget)
        return;
    m_pDropTarget = target;
    viewport()->update();
}

/*
 * Shows a CToviPropModel as a two-column tree and keeps the view in step with the model's expanded
 * and span marks. The constructor installs the delegate and the control's own model;
 * connectSignals() ties model signals to follow(), which applies the marks, and to scheduleFit(),
 * which batches the name-column fit into one timer call. Editing is routed to the value column,
 * with read-only refusals turned into tips and Tab walking editable values. Drags carry this
 * control's address and a node handle; draggedNode, dropTarget and rowsDropTarget judge each
 * position, and drops only emit nodeDropped() or rowsDropped(), leaving moves to the owner.
 */
#include "CToviPropCtrl.h"

#include "CToviListCtrl.h"

#include <QDataStream>
#include <QDrag>
#include <QDragEnterEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>
#include <QToolTip>

#include <vector>

namespace
{
bool isProperty(const QModelIndex& index)
{
    // Rows that are not properties carry no own value to edit and may span both columns.
    return index.data(CToviPropModel::NodeKindRole).toInt() == PropNodeProperty;
}

// Triggers a user gives; a refused one gets the read-only tip.
bool isUserTrigger(QAbstractItemView::EditTrigger trigger)
{
    // AllEditTriggers counts because EditValue, Enter and Tab pass it; SelectedClicked does not,
    // so a click on a selected read-only row stays silent.
    return trigger == QAbstractItemView::DoubleClicked || trigger == QAbstractItemView::EditKeyPressed ||
           trigger == QAbstractItemView::AllEditTriggers;
}
} // namespace

// The own model is parented to the control; m_pModel starts on it and falls back to it on
// SetPropModel(nullptr).
CToviPropCtrl::CToviPropCtrl(QWidget* parent)
    : QTreeView(parent), m_pOwnModel(new CToviPropModel(this)), m_pModel(m_pOwnModel),
      m_pDelegate(new CToviPropDelegate(this))
{
    setItemDelegate(m_pDelegate);
    setHeaderHidden(true);
    setAlternatingRowColors(true);
    setAllColumnsShowFocus(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::SelectedClicked);
    // Rows may differ in height, so each row's size hint is asked.
    setUniformRowHeights(false);
    header()->setStretchLastSection(true);
    header()->setSectionResizeMode(QHeaderView::Interactive);
    QTreeView::setModel(m_pModel);
    connectSignals();

    // These write the view's state into the model; the dataChanged that comes back runs follow(),
    // which finds the view already matching and changes nothing, so no loop forms.
    connect(this, &QTreeView::expanded, this,
            [this](const QModelIndex& index)
            { m_pModel->setData(index, true, CToviPropModel::ExpandedRole); });
    connect(this, &QTreeView::collapsed, this,
            [this](const QModelIndex& index)
            { m_pModel->setData(index, false, CToviPropModel::ExpandedRole); });
    connect(m_pDelegate, &CToviPropDelegate::editRefused, this, &CToviPropCtrl::showRefusal);
}

CToviPropCtrl::~CToviPropCtrl()
{
    // Dropped here so no lambda reaches this control while its base classes are torn down.
    for (const QMetaObject::Connection& connection : m_Connections)
        disconnect(connection);
}

void CToviPropCtrl::SetPropModel(CToviPropModel* model)
{
    if (!model)
        model = m_pOwnModel;
    // Giving the shown model again is a no-op; the old model's links are cut first so only the
    // shown model drives follow() and the fit.
    if (model == m_pModel)
        return;
    for (const QMetaObject::Connection& connection : m_Connections)
        disconnect(connection);
    m_Connections.clear();
    m_pModel = model;
    QTreeView::setModel(model);
    connectSignals();
    // A new model's marks are applied to every node, since the view starts all of them collapsed
    // and unspanned.
    follow(QModelIndex(), true);
    scheduleFit();
}

void CToviPropCtrl::connectSignals()
{
    CToviPropModel* model = m_pModel;
    // Every link is kept in m_Connections so a model change or destruction can undo exactly these.
    m_Connections << connect(model, &CToviPropModel::valueEdited, this, &CToviPropCtrl::valueEdited);
    m_Connections << connect(
        model, &QAbstractItemModel::dataChanged, this,
        [this](const QModelIndex& topLeft, const QModelIndex& bottomRight, const QList<int>& roles)
        {
            const bool expansion = roles.contains(CToviPropModel::ExpandedRole);
            if (roles.contains(CToviPropModel::FavoriteRole))
                scheduleFit(); // the mark takes room
            // Empty roles mean everything changed. Example: roles {FavoriteRole} only schedules a
            // fit; {ExpandedRole} follows the rows without a fit; {} follows and fits.
            if (!expansion && !roles.isEmpty())
                return;
            const QModelIndex parent = topLeft.parent();
            for (int row = topLeft.row(); row <= bottomRight.row(); ++row)
                follow(m_pModel->index(row, 0, parent), false);
            if (!expansion)
                scheduleFit();
        });
    m_Connections << connect(model, &QAbstractItemModel::rowsInserted, this,
                             [this](const QModelIndex& parent, int first, int last)
                             {
                                 // The parent may wait for children to open.
                                 if (parent.isValid())
                                     follow(parent, false);
                                 for (int row = first; row <= last; ++row)
                                     follow(m_pModel->index(row, 0, parent), true);
                                 scheduleFit();
                             });
    // A moved branch keeps its nodes' expanded states in the view (the view
    // tracks them by persistent index); its new parent may wait for children.
    m_Connections << connect(model, &QAbstractItemModel::rowsMoved, this,
                             [this](const QModelIndex&, int, int, const QModelIndex& destination)
                             {
                                 // Only the destination parent needs following; the moved nodes
                                 // keep their view state.
                                 if (destination.isValid())
                                     follow(destination, false);
                             });
    m_Connections << connect(model, &QAbstractItemModel::modelReset, this,
                             [this]()
                             {
                                 // After a reset every node is followed again from the root.
                                 follow(QModelIndex(), true);
                                 scheduleFit();
                             });
}

// The model's operations seen in the view ------------------------------------------------

void CToviPropCtrl::SetPictureProvider(CToviPropDelegate::PictureProvider provider)
{
    m_pDelegate->SetPictureProvider(std::move(provider));
    viewport()->update();
    // Pictures change how wide the names are.
    scheduleFit();
}

void CToviPropCtrl::SetFavoritePicture(const QIcon& icon)
{
    m_pDelegate->SetFavoritePicture(icon);
    viewport()->update();
}

bool CToviPropCtrl::ExpandBranch(const QModelIndex& node, bool expand)
{
    // An index of another model is refused; column 0 is used because the view tracks expansion by
    // the row's first cell.
    if (node.model() != m_pModel)
        return false;
    const QModelIndex first = node.siblingAtColumn(0);
    if (!m_pModel->ExpandBranch(first, expand))
        return false;
    // The model is marked first; follow() then opens the row only when it has children, and the
    // view's expanded signal writes the same mark back.
    follow(first, false);
    return true;
}

bool CToviPropCtrl::IsExpanded(const QModelIndex& node) const
{
    return node.model() == m_pModel && isExpanded(node.siblingAtColumn(0));
}

QModelIndex CToviPropCtrl::MoveBranch(const QModelIndex& node, const QModelIndex& newParent,
                                      const QModelIndex& after)
{
    // The view keeps the branch's expanded states itself, and the rowsMoved handler opens the new
    // parent if it waits.
    return m_pModel->MoveBranch(node, newParent, after);
}

void CToviPropCtrl::Reset() // NOLINT(bugprone-virtual-near-miss): see the header
{
    // The model's modelReset then reaches the handler in connectSignals, which follows the empty
    // tree.
    m_pModel->Reset();
}

PROPITEM_DATA CToviPropCtrl::GetItemData(const QModelIndex& node) const
{
    return m_pModel->GetItemData(node);
}

int CToviPropCtrl::GetMaxWidth() const
{
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    int names = 0;
    int values = 0;
    const int rootIndent = rootIsDecorated() ? indentation() : 0;
    // A stack of (parent, depth) walks the whole tree, collapsed branches included; the root has
    // depth -1 so top-level rows get no extra indentation.
    std::vector<std::pair<QModelIndex, int>> pending{{QModelIndex(), -1}};
    while (!pending.empty())
    {
        const auto [parent, depth] = pending.back();
        pending.pop_back();
        for (int row = 0; row < m_pModel->rowCount(parent); ++row)
        {
            const QModelIndex name = m_pModel->index(row, CToviPropModel::NameColumn, parent);
            const QModelIndex value = name.siblingAtColumn(CToviPropModel::ValueColumn);
            // Example: indentation 20 with decorated root; a top-level name with hint 100 needs
            // 120, a child of it 140.
            names = qMax(names, rootIndent + (depth + 1) * indentation() +
                                    m_pDelegate->sizeHint(option, name).width());
            values = qMax(values, m_pDelegate->sizeHint(option, value).width());
            pending.emplace_back(name, depth + 1);
        }
    }
    const int scroll = verticalScrollBar()->isVisible() ? verticalScrollBar()->width() : 0;
    // Frame on both sides, and the scroll bar only while it shows.
    return names + values + 2 * frameWidth() + scroll;
}

// Following the model ---------------------------------------------------------------------

void CToviPropCtrl::follow(const QModelIndex& node, bool subtree)
{
    // An explicit stack instead of recursion; children of the invalid root are always pushed,
    // those of a valid node only when subtree is set.
    std::vector<QModelIndex> pending{node};
    while (!pending.empty())
    {
        const QModelIndex index = pending.back();
        pending.pop_back();
        if (index.isValid())
        {
            // A non-property row with no display value spans both columns.
            const bool spans = !isProperty(index) && m_pModel->GetDisplayValue(index).isEmpty();
            if (isFirstColumnSpanned(index.row(), index.parent()) != spans)
                setFirstColumnSpanned(index.row(), index.parent(), spans);
            const bool expand = m_pModel->IsExpanded(index);
            // A childless node is never expanded in the view; its mark waits in the model until
            // rows arrive.
            if (isExpanded(index) != expand && m_pModel->rowCount(index) > 0)
                setExpanded(index, expand);
        }
        if (!index.isValid() || subtree)
        {
            for (int row = 0; row < m_pModel->rowCount(index); ++row)
                pending.push_back(m_pModel->index(row, 0, index));
        }
    }
}

void CToviPropCtrl::scheduleFit()
{
    // Many requests in one pass cost one fit on the next turn of the event loop.
    if (m_bFitPending)
        return;
    m_bFitPending = true;
    QTimer::singleShot(0, this, &CToviPropCtrl::fitNameColumn);
}

void CToviPropCtrl::resizeEvent(QResizeEvent* event)
{
    QTreeView::resizeEvent(event);
    scheduleFit();
}

void CToviPropCtrl::fitNameColumn()
{
    // Cleared first so a request made during the fit schedules another.
    m_bFitPending = false;
    // Names in full, yet room for the values.
    const int wanted = qMax(sizeHintForColumn(CToviPropModel::NameColumn), 60);
    const int room = qMax(60, viewport()->width() * 3 / 5);
    // Example: viewport 300 gives room 180; names wanting 250 get 180, names wanting 40 get 60.
    setColumnWidth(CToviPropModel::NameColumn, qMin(wanted, room));
}

// Editing --------------------------------------------------------------------------------

bool CToviPropCtrl::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    QModelIndex target = index;
    // Either column of a property edits its value.
    if (index.isValid() && isProperty(index))
    {
        target = index.siblingAtColumn(CToviPropModel::ValueColumn);
        if (!(target.flags() & Qt::ItemIsEditable))
        {
            // Non-user triggers are refused silently, as is any trigger while an editor is already
            // open.
            if (isUserTrigger(trigger) && state() != EditingState)
                showRefusal(target, tr("This value cannot be changed."));
            return false;
        }
    }
    return QTreeView::edit(target, trigger, event);
}

bool CToviPropCtrl::EditValue(const QModelIndex& node)
{
    if (node.model() != m_pModel || !isProperty(node))
        return false;
    // AllEditTriggers opens the editor whatever edit triggers the view has set.
    return edit(node, AllEditTriggers, nullptr);
}

void CToviPropCtrl::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    CToviPropDelegate::MarkClosing(editor);
    // Tab and Backtab are handled here so read-only and spanning rows are skipped; the base class
    // would move to the neighbouring cell.
    if (hint != QAbstractItemDelegate::EditNextItem && hint != QAbstractItemDelegate::EditPreviousItem)
    {
        QTreeView::closeEditor(editor, hint);
        return;
    }
    // The index is taken before the editor is closed.
    const QModelIndex from = CToviPropDelegate::EditorIndex(editor);
    QTreeView::closeEditor(editor, QAbstractItemDelegate::NoHint);
    const QModelIndex to = nextEditable(from, hint == QAbstractItemDelegate::EditNextItem);
    if (!to.isValid())
        return;
    setCurrentIndex(to);
    edit(to, AllEditTriggers, nullptr);
}

QModelIndex CToviPropCtrl::nextEditable(const QModelIndex& from, bool next) const
{
    QModelIndex row = from.siblingAtColumn(CToviPropModel::NameColumn);
    // With no start, next begins at the first top-level row itself; previous finds nothing.
    if (!row.isValid() && next)
        row = m_pModel->index(0, 0);
    else if (row.isValid())
        row = next ? indexBelow(row) : indexAbove(row);
    // indexBelow and indexAbove only visit shown rows, so values inside collapsed branches are
    // skipped; the start row itself is never returned.
    for (; row.isValid(); row = next ? indexBelow(row) : indexAbove(row))
    {
        const QModelIndex value = row.siblingAtColumn(CToviPropModel::ValueColumn);
        if (value.flags() & Qt::ItemIsEditable)
            return value;
    }
    return QModelIndex();
}

void CToviPropCtrl::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Enter || event->key() == Qt::Key_Return;
    if (enter && state() != EditingState && isProperty(currentIndex()))
    {
        // Passing EditKeyPressed makes a read-only value show its tip.
        edit(currentIndex(), EditKeyPressed, event);
        event->accept();
        return;
    }
    QTreeView::keyPressEvent(event);
}

bool CToviPropCtrl::focusNextPrevChild(bool next)
{
    // Tab walks the values that may be edited before leaving the control.
    if (state() != EditingState && hasFocus())
    {
        // While an editor is open, the Tab keys go through closeEditor instead; past the last
        // editable value focus leaves through the base class.
        const QModelIndex to = nextEditable(currentIndex(), next);
        if (to.isValid())
        {
            setCurrentIndex(to);
            return true;
        }
    }
    return QTreeView::focusNextPrevChild(next);
}

void CToviPropCtrl::showRefusal(const QModelIndex& index, const QString& why)
{
    const QRect cell = visualRect(index);
    // The rect passed limits the tip to the cell; a row out of view shows no tip but the signal
    // still goes out.
    if (cell.isValid())
        QToolTip::showText(viewport()->mapToGlobal(cell.bottomLeft()), why, viewport(), cell);
    emit editRefused(index, why);
}

// Dragging nodes ----------------------------------------------------------------------

void CToviPropCtrl::SetDragFilter(DragFilter filter)
{
    m_DragFilter = std::move(filter);
    updateDragDrop();
}

void CToviPropCtrl::SetRowsDropFilter(RowsDropFilter filter)
{
    m_RowsDropFilter = std::move(filter);
    updateDragDrop();
}

void CToviPropCtrl::updateDragDrop()
{
    const bool drags = bool(m_DragFilter);
    // Example: only a rows filter gives DropOnly; a drag filter gives DragDrop for both kinds.
    const bool drops = drags || bool(m_RowsDropFilter);
    setDragEnabled(drags);
    setAcceptDrops(drops);
    setDragDropMode(drags   ? QAbstractItemView::DragDrop
                    : drops ? QAbstractItemView::DropOnly
                            : QAbstractItemView::NoDragDrop);
    setDropIndicatorShown(false); // the target row is outlined instead
}

QString CToviPropCtrl::DragMimeType()
{
    return QStringLiteral("application/x-tovi-prop-node");
}

QMimeData* CToviPropCtrl::CreateDragData(const QModelIndex& node) const
{
    const QModelIndex first = node.siblingAtColumn(0);
    if (!first.isValid() || first.model() != m_pModel || !m_DragFilter || !m_DragFilter(first))
        return nullptr;
    // The control and the node's handle: handles are never given again, so a
    // node removed during the drag is not mistaken for another.
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    // The handle is written as read back in draggedNode: a 64-bit address then the model's handle.
    stream << quint64(reinterpret_cast<quintptr>(this)) << m_pModel->GetHandle(first);
    auto* data = new QMimeData;
    data->setData(DragMimeType(), bytes);
    data->setText(m_pModel->GetDisplayName(first));
    return data;
}

QModelIndex CToviPropCtrl::draggedNode(const QMimeData* data) const
{
    if (!data || !data->hasFormat(DragMimeType()) || !m_DragFilter)
        return {};
    QDataStream stream(data->data(DragMimeType()));
    quint64 ctrl = 0;
    quint32 handle = 0;
    stream >> ctrl >> handle;
    // A drag from another control or with truncated data is refused.
    if (stream.status() != QDataStream::Ok || ctrl != quint64(reinterpret_cast<quintptr>(this)))
        return {};
    const QModelIndex node = m_pModel->FromHandle(handle);
    // The filter is asked again because the node may have changed since the drag began.
    return node.isValid() && m_DragFilter(node) ? node : QModelIndex();
}

QModelIndex CToviPropCtrl::dropTarget(const QMimeData* data, const QPoint& pos) const
{
    const QModelIndex node = draggedNode(data);
    const QModelIndex target = indexAt(pos).siblingAtColumn(0);
    if (!node.isValid() || !target.isValid())
        return {};
    // Walks from target to the top; meeting node means target is node or inside its branch, where
    // a drop is refused.
    for (QModelIndex above = target; above.isValid(); above = above.parent())
    {
        if (above == node)
            return {};
    }
    if (m_DropFilter && !m_DropFilter(node, target))
        return {};
    return target;
}

QModelIndex CToviPropCtrl::rowsDropTarget(const QDropEvent* event) const
{
    const QMimeData* data = event->mimeData();
    // A list drag is only considered with a rows filter and at least one decoded row.
    if (!m_RowsDropFilter || !data || !data->hasFormat(CToviListCtrl::DragMimeType()) ||
        CToviListCtrl::DecodeDragRows(data->data(CToviListCtrl::DragMimeType())).isEmpty())
        return {};
    const QModelIndex target = indexAt(event->position().toPoint()).siblingAtColumn(0);
    return target.isValid() && m_RowsDropFilter(event->source(), target) ? target : QModelIndex();
}

void CToviPropCtrl::startDrag(Qt::DropActions)
{
    // The current row is dragged, not a selection.
    const QModelIndex node = currentIndex().siblingAtColumn(0);
    QMimeData* data = CreateDragData(node);
    if (!data)
        return;
    auto* drag = new QDrag(this);
    drag->setMimeData(data);
    const QRect row = visualRect(node).united(visualRect(node.siblingAtColumn(1)));
    if (row.isValid())
    {
        drag->setPixmap(viewport()->grab(row));
        // The hot spot keeps the cursor at the same point of the row's image.
        drag->setHotSpot(viewport()->mapFromGlobal(QCursor::pos()) - row.topLeft());
    }
    // Whatever the answer, the owner moves nodes through nodeDropped().
    drag->exec(Qt::MoveAction);
}

void CToviPropCtrl::dragEnterEvent(QDragEnterEvent* event)
{
    // List rows are judged over each node they pass.
    const QMimeData* data = event->mimeData();
    const bool rows = m_RowsDropFilter && data && data->hasFormat(CToviListCtrl::DragMimeType());
    // List rows enter without a target check; each node they pass is judged in dragMoveEvent.
    if (!rows && !draggedNode(data).isValid())
    {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    // DraggingState lets the base class auto-scroll during the drag.
    setState(DraggingState);
}

void CToviPropCtrl::dragMoveEvent(QDragMoveEvent* event)
{
    // The base class scrolls near the edges and opens branches after a pause.
    QTreeView::dragMoveEvent(event);
    const QModelIndex rowsTarget = rowsDropTarget(event);
    const QModelIndex target =
        rowsTarget.isValid() ? rowsTarget : dropTarget(event->mimeData(), event->position().toPoint());
    // Rows from a list win over this control's own node when both could apply.
    setDropTarget(target);
    if (target.isValid())
    {
        // List rows are copied in; nodes of this control are moved.
        event->setDropAction(rowsTarget.isValid() ? Qt::CopyAction : Qt::MoveAction);
        event->accept();
    }
    else
    {
        event->ignore();
    }
}

void CToviPropCtrl::dragLeaveEvent(QDragLeaveEvent* event)
{
    setDropTarget({});
    QTreeView::dragLeaveEvent(event);
}

void CToviPropCtrl::dropEvent(QDropEvent* event)
{
    const QModelIndex rowsTarget = rowsDropTarget(event);
    const QModelIndex node = draggedNode(event->mimeData());
    const QModelIndex target =
        rowsTarget.isValid() ? rowsTarget : dropTarget(event->mimeData(), event->position().toPoint());
    // The view leaves its drag state before the signals, so slots that change the model see a view
    // at rest.
    setDropTarget({});
    stopAutoScroll();
    setState(NoState);
    if (!target.isValid())
    {
        event->ignore();
        return;
    }
    event->setDropAction(rowsTarget.isValid() ? Qt::CopyAction : Qt::MoveAction);
    event->accept();
    if (rowsTarget.isValid())
        emit rowsDropped(
            event->source(),
            CToviListCtrl::DecodeDragRows(event->mimeData()->data(CToviListCtrl::DragMimeType())), target);
    else
        emit nodeDropped(node, target);
}

void CToviPropCtrl::setDropTarget(const QModelIndex& target)
{
    // A persistent index turns invalid when its row is removed; equal targets skip the repaint.
    if (QModelIndex(m_DropTarget) == target)
        return;
    m_DropTarget = target;
    viewport()->update();
}

void CToviPropCtrl::drawRow(QPainter* painter, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const
{
    QTreeView::drawRow(painter, option, index);
    if (!m_DropTarget.isValid() || index.siblingAtColumn(0) != QModelIndex(m_DropTarget))
        return;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(QPen(palette().highlight(), 1.5));
    painter->setBrush(Qt::NoBrush);
    // Drawn over the whole row after the base paint, inset 1 pixel so the pen is not clipped.
    painter->drawRoundedRect(QRectF(option.rect).adjusted(1, 1, -1, -1), 3, 3);
    painter->restore();
}

#pragma once

#include "toviCtrlsGlobal.h"

#include "CToviPropDelegate.h"
#include "CToviPropModel.h"

#include <QList>
#include <QMetaObject>
#include <QPersistentModelIndex>
#include <QTreeView>

#include <functional>

class QDropEvent;
class QMimeData;

// The tree of named values of the Workout Builder, the Diet Planner and the
// statistics sheet: a CToviPropModel shown in two columns, names and values.
//
// Values are edited in place with the editor their control kind asks for
// (see CToviPropDelegate): F2, Enter, a double click or a click on the
// selected row opens it, Enter or leaving the field stores the value, Escape
// drops it, Tab and Backtab store it and go on to the next (previous)
// editable value. Read-only values are dimmed and refuse editing with a tip.
// valueEdited() tells the owner about every stored change.
//
// The model keeps each node's expanded mark: the view follows the model's
// ExpandBranch(), the model follows the view's expanded() and collapsed()
// signals (the user's clicks among them; collapseAll() sends none), and a
// branch that moves (MoveBranch here or on the model) keeps the expanded or
// collapsed state of each of its nodes.
//
// Nodes that the drag filter allows (none without one) may be dragged onto
// other nodes of the control. The control never moves them itself: it emits
// nodeDropped() and the owner decides (the builder moves an exercise with the
// routine of Move Up and Move Down). Rows of a list control dropped onto
// nodes that the rows filter allows come out through rowsDropped() (the
// builder inserts the library entries dragged from its library list).
class TOVICTRLS_EXPORT CToviPropCtrl : public QTreeView
{
    Q_OBJECT

public:
    explicit CToviPropCtrl(QWidget* parent = nullptr);
    ~CToviPropCtrl() override;

    // The model shown: the control's own until another one is given; a given
    // model stays its owner's. Null goes back to the control's own model.
    CToviPropModel* GetPropModel() const { return m_pModel; }
    void SetPropModel(CToviPropModel* model);
    CToviPropDelegate* GetDelegate() const { return m_pDelegate; }

    // The picture before each name (the owner's node pictures); the
    // favourite mark (a drawn star when null).
    void SetPictureProvider(CToviPropDelegate::PictureProvider provider);
    void SetFavoritePicture(const QIcon& icon);

    // Expands (or collapses) node in the view and marks it so in the model;
    // false for an index that is no node of the model. A node without
    // children keeps the mark and opens when it gets some.
    bool ExpandBranch(const QModelIndex& node, bool expand = true);
    // The node is shown expanded.
    bool IsExpanded(const QModelIndex& node) const;
    // Moves node with its subtree under newParent (invalid: top level), right
    // after the child after (invalid: last), as CToviPropModel::MoveBranch
    // does. Every node of the branch keeps its expanded state. Returns the
    // node's new index (column 0); invalid when nothing moved.
    QModelIndex MoveBranch(const QModelIndex& node, const QModelIndex& newParent, const QModelIndex& after);
    // The width, in pixels, that shows every name and every value of the
    // tree, expanded or not, without cutting them.
    int GetMaxWidth() const;
    // Removes every node. Not an override of QTreeView::reset, which only
    // forgets the view's state.
    void Reset(); // NOLINT(bugprone-virtual-near-miss)
    // A copy of the node's data; the default for an invalid index.
    PROPITEM_DATA GetItemData(const QModelIndex& node) const;

    // Opens the editor of the node's value (either column of its row).
    // false when the node has no value that may be edited; a read-only value
    // shows its tip.
    bool EditValue(const QModelIndex& node);
    // An editor is open.
    bool IsEditing() const { return state() == EditingState; }

    // Which nodes may be dragged; none while no filter is set.
    using DragFilter = std::function<bool(const QModelIndex& node)>;
    // Which nodes accept a dragged one; every node when not set. A node never
    // accepts itself or a node of its own branch whatever the filter says.
    using DropFilter = std::function<bool(const QModelIndex& node, const QModelIndex& target)>;
    void SetDragFilter(DragFilter filter);
    void SetDropFilter(DropFilter filter) { m_DropFilter = std::move(filter); }
    // What dragging node carries (owned by the caller); null when node may
    // not be dragged. Only this control understands it.
    QMimeData* CreateDragData(const QModelIndex& node) const;
    static QString DragMimeType();
    // Rows of a CToviListCtrl (its DragMimeType()) dropped onto a node:
    // which nodes take them, given the widget the drag started in (null for
    // a drag from another program). None while no filter is set.
    using RowsDropFilter = std::function<bool(QObject* source, const QModelIndex& target)>;
    void SetRowsDropFilter(RowsDropFilter filter);

signals:
    // The user stored a changed value at index (column 1).
    void valueEdited(const QModelIndex& index);
    // A value the user tried to edit was refused: read-only, or what was
    // typed cannot be stored. why is the tip shown.
    void editRefused(const QModelIndex& index, const QString& why);
    // node (column 0) was dropped onto target (column 0) inside the control.
    void nodeDropped(const QModelIndex& node, const QModelIndex& target);
    // The rows of a list (ascending) were dropped onto target (column 0).
    void rowsDropped(QObject* source, const QList<int>& rows, const QModelIndex& target);

protected:
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void resizeEvent(QResizeEvent* event) override;
    void startDrag(Qt::DropActions supportedActions) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void drawRow(QPainter* painter, const QStyleOptionViewItem& option,
                 const QModelIndex& index) const override;

private:
    void connectSignals();
    void showRefusal(const QModelIndex& index, const QString& why);
    // The next (previous) row below (above) from whose value may be edited,
    // among the rows shown; invalid when none. Column 1.
    QModelIndex nextEditable(const QModelIndex& from, bool next) const;
    // Shows node and its subtree as the model marks them, the rows without
    // a value spanning both columns.
    void follow(const QModelIndex& node, bool subtree);
    void fitNameColumn();
    void scheduleFit();
    // The node a drag carries, when it is one of this control's that may be
    // dragged; invalid otherwise.
    QModelIndex draggedNode(const QMimeData* data) const;
    QModelIndex dropTarget(const QMimeData* data, const QPoint& pos) const;
    // The node under pos that takes the dragged list rows; invalid otherwise.
    QModelIndex rowsDropTarget(const QDropEvent* event) const;
    void updateDragDrop();
    void setDropTarget(const QModelIndex& target);

    CToviPropModel* m_pOwnModel;
    CToviPropModel* m_pModel;
    CToviPropDelegate* m_pDelegate;
    QList<QMetaObject::Connection> m_Connections;
    bool m_bFitPending = false;
    DragFilter m_DragFilter;
    DropFilter m_DropFilter;
    RowsDropFilter m_RowsDropFilter;
    QPersistentModelIndex m_DropTarget;
};

// The file tree: expanding whole branches, copying and moving branches of
// several shapes, and dragging one item onto another.

#include "CToviTreeCtrl.h"
#include "toviTestApplication.h"

#include <QDragEnterEvent>
#include <QMimeData>
#include <QPainter>
#include <QSignalSpy>
#include <QTreeWidgetItemIterator>
#include <gtest/gtest.h>

#include <memory>

namespace
{
// Trees are written as "A(B(C,D),E),F": names, children in parentheses.
class Shape
{
public:
    // Fills tree with shape; every item carries texts, data, an icon, a tip
    // and flags of its own, so a copy can be told from a lookalike.
    static void Build(CToviTreeCtrl& tree, const QString& shape)
    {
        // Clearing first lets the one fixture tree be rebuilt for each table row; two columns give
        // column 1 room for the "size of" text.
        tree.clear();
        tree.setColumnCount(2);
        // at is the read position in shape that every recursive Parse call advances.
        int at = 0;
        Parse(tree, nullptr, shape, at);
    }

    // Turns a tree back into the notation Build reads, so a tree built from "A(B(C,D),E),F" writes
    // back the same string and whole trees can be compared as strings.
    static QString Write(const QTreeWidget& tree)
    {
        QStringList parts;
        for (int i = 0; i < tree.topLevelItemCount(); ++i)
            parts.append(Write(tree.topLevelItem(i)));
        return parts.join(QLatin1Char(','));
    }

    // A leaf writes only its column-0 text; an item with children adds them in parentheses, so B
    // with children C and D gives "B(C,D)". Only names are written, never data, icons or flags.
    static QString Write(const QTreeWidgetItem* item)
    {
        QString text = item->text(0);
        if (item->childCount() == 0)
            return text;
        QStringList parts;
        for (int i = 0; i < item->childCount(); ++i)
            parts.append(Write(item->child(i)));
        return text + "(" + parts.join(QLatin1Char(',')) + ")";
    }

    // The first item named name, parents before children.
    static QTreeWidgetItem* Find(QTreeWidget& tree, const QString& name)
    {
        // The iterator walks depth-first in display order and visits collapsed and hidden items
        // too, so when names repeat, as after a copy, the earlier item is returned.
        for (QTreeWidgetItemIterator it(&tree); *it; ++it)
        {
            if ((*it)->text(0) == name)
                return *it;
        }
        // Callers assert on the result before use when the name may be missing.
        return nullptr;
    }

    // The colour depends only on the name's hash, so items of the same name get equal icons and
    // ExpectSameBranch can compare them as images.
    static QIcon IconFor(const QString& name)
    {
        QPixmap pixmap(8, 8);
        // Taking the hash modulo 360 keeps the hue within the 0 to 359 range that QColor::fromHsv
        // takes.
        pixmap.fill(QColor::fromHsv(int(qHash(name) % 360), 200, 200));
        return QIcon(pixmap);
    }

private:
    // Reads one list of siblings starting at at. A name is a run of letters and digits, "("
    // descends into a child list, "," goes on to the next sibling, and ")" or the end of shape
    // returns to the caller. For "A(B,C),D" the top call builds A, recurses to build B and C until
    // ")", then sees "," and builds D.
    static void Parse(CToviTreeCtrl& tree, QTreeWidgetItem* parent, const QString& shape, int& at)
    {
        while (at < shape.size())
        {
            QString name;
            while (at < shape.size() && shape[at].isLetterOrNumber())
                name += shape[at++];
            // Items without a parent become top-level items of the tree; the parent or the tree
            // owns the new item.
            auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(&tree);
            item->setText(0, name);
            item->setText(1, "size of " + name);
            // Every property is derived from the name, so a copy matches its original item by
            // item; "File1", for example, gets the id "id-File1" and the number 5 * 7 = 35.
            item->setData(0, Qt::UserRole, "id-" + name);
            item->setData(0, Qt::UserRole + 1, int(name.size()) * 7);
            item->setIcon(0, IconFor(name));
            item->setToolTip(0, "tip " + name);
            // The hash picks one of two flag changes, so flags differ from item to item and a copy
            // that reset them would fail ExpectSameBranch.
            if (qHash(name) % 2)
                item->setFlags(item->flags() | Qt::ItemIsEditable);
            else
                item->setFlags(item->flags() & ~Qt::ItemIsDropEnabled);
            if (at < shape.size() && shape[at] == '(')
            {
                ++at;
                // The child list consumes its own closing ")", so at then points at whatever
                // follows the parent item.
                Parse(tree, item, shape, at);
            }
            if (at < shape.size() && shape[at] == ',')
            {
                ++at;
                // A comma means another sibling at this level follows, so the loop reads it
                // instead of returning.
                continue;
            }
            // A closing parenthesis ends this child list; consuming it here lets the caller resume
            // after it.
            if (at < shape.size() && shape[at] == ')')
                ++at;
            return;
        }
    }
};

// Holds one tree control that tests rebuild with Shape::Build as they need.
class TreeCtrl : public testing::Test
{
protected:
    // The widgets need the test application before any test runs; the suite stops if it cannot be
    // had.
    static void SetUpTestSuite() { ASSERT_NE(toviTestApplication(), nullptr); }

    // Everything a copy must carry, item by item and below.
    static void ExpectSameBranch(const QTreeWidgetItem* a, const QTreeWidgetItem* b, const std::string& where)
    {
        // The two items must be distinct objects, or a "copy" that returned the original would
        // pass every comparison below.
        ASSERT_NE(a, b) << where;
        EXPECT_EQ(a->text(0), b->text(0)) << where;
        EXPECT_EQ(a->text(1), b->text(1)) << where;
        EXPECT_EQ(a->data(0, Qt::UserRole), b->data(0, Qt::UserRole)) << where;
        EXPECT_EQ(a->data(0, Qt::UserRole + 1), b->data(0, Qt::UserRole + 1)) << where;
        // Icons are compared as rendered 8x8 images, the size Shape makes them, because QIcon has
        // no value comparison.
        EXPECT_EQ(a->icon(0).pixmap(8, 8).toImage(), b->icon(0).pixmap(8, 8).toImage()) << where;
        EXPECT_EQ(a->toolTip(0), b->toolTip(0)) << where;
        EXPECT_EQ(a->flags(), b->flags()) << where;
        EXPECT_EQ(a->isExpanded(), b->isExpanded()) << where;
        EXPECT_EQ(a->isHidden(), b->isHidden()) << where;
        // An assertion rather than an expectation, so differing child counts stop before child(i)
        // is read past the end of the shorter list.
        ASSERT_EQ(a->childCount(), b->childCount()) << where;
        for (int i = 0; i < a->childCount(); ++i)
            ExpectSameBranch(a->child(i), b->child(i), where + "/" + a->child(i)->text(0).toStdString());
    }

    CToviTreeCtrl m_Tree;
};

// One row of the expand test: the tree, the item whose branch changes, and whether it is expanded
// or collapsed.
struct ExpandCase
{
    QString shape;
    QString node;
    bool expand;
};

// Rows cover top-level, middle and low items, a chain nine levels deep in "R(S(...))", and a
// branch mixing leaves with subfolders; collapse rows start from a tree that is fully expanded.
const ExpandCase kExpandCases[] = {
    {"A(B(C(D)),E(F)),G(H)", "A", true},  {"A(B(C(D)),E(F)),G(H)", "B", true},
    {"A(B(C(D)),E(F)),G(H)", "C", true},  {"A(B(C(D)),E(F)),G(H)", "G", true},
    {"A(B(C(D)),E(F)),G(H)", "F", true},  {"A(B(C(D)),E(F)),G(H)", "A", false},
    {"A(B(C(D)),E(F)),G(H)", "B", false}, {"R(S(T(U(V(W(X(Y(Z))))))))", "S", true},
    {"A(B,C,D(E,F(G,H)),I)", "D", true},
};

TEST_F(TreeCtrl, ExpandBranchReachesEveryLevelBelowTheItemAndNothingElse)
{
    for (const ExpandCase& row : kExpandCases)
    {
        const std::string where =
            (row.shape + " " + row.node + (row.expand ? " expand" : " collapse")).toStdString();
        Shape::Build(m_Tree, row.shape);
        // Every item starts in the opposite state, so only items that ExpandBranch changed can
        // show the requested one.
        for (QTreeWidgetItemIterator it(&m_Tree); *it; ++it)
            (*it)->setExpanded(!row.expand);
        QTreeWidgetItem* node = Shape::Find(m_Tree, row.node);
        ASSERT_NE(node, nullptr) << where;

        EXPECT_TRUE(m_Tree.ExpandBranch(node, row.expand)) << where;
        for (QTreeWidgetItemIterator it(&m_Tree); *it; ++it)
        {
            // Leaves are left out; only items with children are judged.
            if ((*it)->childCount() == 0)
                continue;
            // The branch is node itself and every item under it. For node B in
            // "A(B(C(D)),E(F)),G(H)", B and C must take the requested state while A, E and G keep
            // the opposite one.
            const bool inBranch = *it == node || CToviTreeCtrl::IsAncestor(node, *it);
            EXPECT_EQ((*it)->isExpanded(), inBranch ? row.expand : !row.expand)
                << where << ": " << (*it)->text(0).toStdString();
        }
    }
}

TEST_F(TreeCtrl, ExpandBranchRefusesItemsItDoesNotHold)
{
    Shape::Build(m_Tree, "A(B(C))");
    // A second tree with the same names, so only the tree that holds an item tells the two apart.
    CToviTreeCtrl other;
    Shape::Build(other, "A(B(C))");
    // A null item is refused with false.
    EXPECT_FALSE(m_Tree.ExpandBranch(nullptr));
    EXPECT_FALSE(m_Tree.ExpandBranch(Shape::Find(other, "A")));
    // The refused foreign item is left as built, still collapsed.
    EXPECT_FALSE(Shape::Find(other, "A")->isExpanded());
    // An item in no tree at all, given a child so it has a branch to expand; it owns and frees
    // that child when it goes out of scope.
    QTreeWidgetItem loose;
    loose.addChild(new QTreeWidgetItem);
    EXPECT_FALSE(m_Tree.ExpandBranch(&loose));
}

// Empty parent or after strings turn into nullptr arguments; an empty expected tree means the call
// must return nullptr and leave the tree as built.
struct PlaceCase
{
    QString shape;
    QString item;
    QString parent; // empty: top level
    QString after;  // empty: as the last child
    QString copied; // the tree after CopyBranch; empty: refused
    QString moved;  // the tree after MoveBranch; empty: refused
};

// Row three puts B at the top level after A: a copy gives "A(B(C,D),E),B(C,D),F" and a move also
// takes B out of A. Moving B behind itself, or E to the end of A where it already is, succeeds and
// changes nothing. Moving F into B after C takes F off the top level. Copying the lone X to the
// top level gives "X,X"; moving it changes nothing.
const PlaceCase kPlaceCases[] = {
    {"A(B(C,D),E),F", "B", "E", "", "A(B(C,D),E(B(C,D))),F", "A(E(B(C,D))),F"},
    {"A(B(C,D),E),F", "B", "", "", "A(B(C,D),E),F,B(C,D)", "A(E),F,B(C,D)"},
    {"A(B(C,D),E),F", "B", "", "A", "A(B(C,D),E),B(C,D),F", "A(E),B(C,D),F"},
    {"A(B(C,D),E),F", "B", "A", "E", "A(B(C,D),E,B(C,D)),F", "A(E,B(C,D)),F"},
    {"A(B(C,D),E),F", "B", "A", "B", "A(B(C,D),B(C,D),E),F", "A(B(C,D),E),F"},
    {"A(B(C,D),E),F", "F", "B", "C", "A(B(C,F,D),E),F", "A(B(C,F,D),E)"},
    {"A(B(C,D),E),F", "E", "A", "", "A(B(C,D),E,E),F", "A(B(C,D),E),F"},
    // Into the branch itself: a copy is fine, a move is not.
    {"A(B(C,D),E),F", "A", "C", "", "A(B(C(A(B(C,D),E)),D),E),F", ""},
    {"A(B(C,D),E),F", "D", "D", "", "A(B(C,D(D)),E),F", ""},
    {"A(B(C,D),E),F", "B", "B", "", "A(B(C,D,B(C,D)),E),F", ""},
    // after must be a child of the new parent.
    {"A(B(C,D),E),F", "B", "E", "C", "", ""},
    {"A(B(C,D),E),F", "B", "", "C", "", ""},
    {"A(B(C,D),E),F", "B", "A", "F", "", ""},
    {"X", "X", "", "", "X,X", "X"},
};

TEST_F(TreeCtrl, CopyAndMoveBranchPlaceTheBranchWhereAsked)
{
    // Each row runs twice, once as a copy and once as a move, each time on a freshly built tree.
    for (bool move : {false, true})
    {
        for (const PlaceCase& row : kPlaceCases)
        {
            const std::string where = (QString(move ? "move " : "copy ") + row.item + " to '" + row.parent +
                                       "' after '" + row.after + "' in " + row.shape)
                                          .toStdString();
            Shape::Build(m_Tree, row.shape);
            QTreeWidgetItem* item = Shape::Find(m_Tree, row.item);
            // Names are looked up after Build, so when the target lies inside the branch, parent
            // and after are items of the branch being placed.
            QTreeWidgetItem* parent = row.parent.isEmpty() ? nullptr : Shape::Find(m_Tree, row.parent);
            QTreeWidgetItem* after = row.after.isEmpty() ? nullptr : Shape::Find(m_Tree, row.after);
            ASSERT_NE(item, nullptr) << where;

            QTreeWidgetItem* placed =
                move ? m_Tree.MoveBranch(item, parent, after) : m_Tree.CopyBranch(item, parent, after);
            const QString expected = move ? row.moved : row.copied;
            if (expected.isEmpty())
            {
                // A refusal must return nullptr and leave the tree untouched.
                EXPECT_EQ(placed, nullptr) << where;
                EXPECT_EQ(Shape::Write(m_Tree).toStdString(), row.shape.toStdString()) << where;
                continue;
            }
            ASSERT_NE(placed, nullptr) << where;
            EXPECT_EQ(Shape::Write(m_Tree).toStdString(), expected.toStdString()) << where;
            // The placed item must sit directly under the requested parent, with nullptr meaning
            // the top level.
            EXPECT_EQ(placed->parent(), parent) << where;
            // A move hands back the very item passed in, so pointers to it stay usable.
            if (move)
                EXPECT_EQ(placed, item) << where << ": a move keeps the item";
            else
                EXPECT_NE(placed, item) << where;
        }
    }
}

TEST_F(TreeCtrl, CopyBranchIsADeepAndIndependentCopy)
{
    // Folder's children are File1, Sub and File4 in that order, which is why child(1) is Sub and
    // child(2) is File4 below.
    Shape::Build(m_Tree, "Root(Folder(File1,Sub(File2,File3),File4),Other)");
    QTreeWidgetItem* folder = Shape::Find(m_Tree, "Folder");
    // Expansion, hiding and an extra role are set by hand so the copy is also checked for state
    // that Build does not give.
    folder->setExpanded(true);
    Shape::Find(m_Tree, "Sub")->setExpanded(false);
    Shape::Find(m_Tree, "File3")->setHidden(true);
    // A string list in a role of column 1, which ExpectSameBranch does not look at, is checked on
    // its own below.
    Shape::Find(m_Tree, "File4")->setData(1, Qt::UserRole, QVariant::fromValue(QStringList{"a", "b"}));

    // Without an after argument the copy goes last under Other.
    QTreeWidgetItem* copy = m_Tree.CopyBranch(folder, Shape::Find(m_Tree, "Other"));
    ASSERT_NE(copy, nullptr);
    ExpectSameBranch(folder, copy, "Folder");
    EXPECT_EQ(copy->child(2)->data(1, Qt::UserRole).toStringList(), (QStringList{"a", "b"}));
    // The copy starts out unselected.
    EXPECT_FALSE(copy->isSelected());

    // Changing or deleting the original leaves the copy as it was.
    const QString before = Shape::Write(copy);
    // The original is changed and then deleted; the copy must share no item with it.
    folder->child(0)->setText(0, QStringLiteral("Renamed"));
    folder->child(1)->setData(0, Qt::UserRole, QStringLiteral("changed"));
    // Deleting an item also deletes its children and takes it out of the tree.
    delete folder;
    EXPECT_EQ(Shape::Write(copy), before);
    // The copy keeps the id Build gave Sub, not the value later set on the original.
    EXPECT_EQ(copy->child(1)->data(0, Qt::UserRole).toString(), QStringLiteral("id-Sub"));
}

TEST_F(TreeCtrl, MoveBranchKeepsExpansionSelectionAndCurrentItem)
{
    Shape::Build(m_Tree, "A(B(C(D),E),F),G");
    // Extended selection lets E and C be selected at the same time.
    m_Tree.setSelectionMode(QAbstractItemView::ExtendedSelection);
    QTreeWidgetItem* b = Shape::Find(m_Tree, "B");
    QTreeWidgetItem* c = Shape::Find(m_Tree, "C");
    QTreeWidgetItem* e = Shape::Find(m_Tree, "E");
    b->setExpanded(true);
    c->setExpanded(false);
    Shape::Find(m_Tree, "D")->setHidden(true);
    // In this mode setCurrentItem also selects E, which is why E must still be selected after the
    // move.
    m_Tree.setCurrentItem(e);
    c->setSelected(true);

    // G has no children here, so B becomes its only child.
    ASSERT_EQ(m_Tree.MoveBranch(b, Shape::Find(m_Tree, "G")), b);
    EXPECT_EQ(Shape::Write(m_Tree), QStringLiteral("A(F),G(B(C(D),E))"));
    EXPECT_TRUE(b->isExpanded());
    EXPECT_FALSE(c->isExpanded());
    EXPECT_TRUE(Shape::Find(m_Tree, "D")->isHidden());
    EXPECT_EQ(m_Tree.currentItem(), e);
    EXPECT_TRUE(e->isSelected());
    EXPECT_TRUE(c->isSelected());
    // B was never selected, and moving it must not select it.
    EXPECT_FALSE(b->isSelected());
}

TEST_F(TreeCtrl, BranchOperationsRefuseItemsOfOtherTrees)
{
    Shape::Build(m_Tree, "A(B),C");
    CToviTreeCtrl other;
    Shape::Build(other, "X(Y)");
    QTreeWidgetItem* a = Shape::Find(m_Tree, "A");
    QTreeWidgetItem* x = Shape::Find(other, "X");
    // Null and foreign items are refused both as the branch and as the new parent, and neither
    // tree changes.
    EXPECT_EQ(m_Tree.CopyBranch(nullptr, a), nullptr);
    EXPECT_EQ(m_Tree.CopyBranch(x, a), nullptr);
    EXPECT_EQ(m_Tree.CopyBranch(a, x), nullptr);
    EXPECT_EQ(m_Tree.MoveBranch(nullptr, a), nullptr);
    EXPECT_EQ(m_Tree.MoveBranch(x, a), nullptr);
    EXPECT_EQ(m_Tree.MoveBranch(a, x), nullptr);
    EXPECT_EQ(Shape::Write(m_Tree), QStringLiteral("A(B),C"));
    EXPECT_EQ(Shape::Write(other), QStringLiteral("X(Y)"));
}

class TreeDrop : public TreeCtrl
{
protected:
    // The tree is shown, sized and fully expanded so that every item has a visible row for drag
    // events to aim at.
    void SetUp() override
    {
        Shape::Build(m_Tree, "Personal(Inbox(f1,f2),Work(f3)),Templates(t1)");
        // Tall enough that all eight rows of the built tree lie inside the viewport.
        m_Tree.resize(300, 400);
        m_Tree.show();
        // Expanding after show gives child items rows of their own; collapsed children would have
        // no point to drop on.
        m_Tree.expandAll();
    }

    // Drags data over target and drops it there, as the window system does.
    // Returns whether the drop was taken.
    bool DropOn(const QMimeData* data, QTreeWidgetItem* target)
    {
        // The centre of the target's row aims at the item itself rather than at the gap between
        // two rows.
        const QPoint at = m_Tree.visualItemRect(target).center();
        QDragEnterEvent enter(at, Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(m_Tree.viewport(), &enter);
        // A refused enter ends the drag, as it would on a desktop; no move or drop follows.
        if (!enter.isAccepted())
            return false;
        QDragMoveEvent move(at, Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(m_Tree.viewport(), &move);
        QDropEvent drop(at, Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(m_Tree.viewport(), &drop);
        // The move and the drop must agree: a drop is taken exactly when the move over the same
        // point was accepted.
        EXPECT_EQ(move.isAccepted(), drop.isAccepted());
        return drop.isAccepted();
    }

    QTreeWidgetItem* Item(const char* name) { return Shape::Find(m_Tree, QString::fromLatin1(name)); }
};

struct DropCase
{
    const char* dragged;
    const char* target;
    bool filtered; // the builder's filters: files onto folders
    // Whether the drop is accepted and itemDropped is emitted.
    bool taken;
};

// Filtered rows let only names starting with 'f' be dragged and only Inbox or Work take them.
// Unfiltered rows still refuse dropping an item on itself or below itself, as with Inbox onto f1
// or Personal onto f3.
const DropCase kDropCases[] = {
    {"f1", "Work", true, true},       {"f3", "Inbox", true, true},
    {"f1", "Inbox", true, true}, // its own folder: the owner decides
    {"f1", "f2", true, false},        {"f1", "Templates", true, false},
    {"f1", "f1", true, false},        {"f1", "f2", false, true},
    {"Inbox", "Work", false, true},   {"Inbox", "f1", false, false}, // below itself
    {"Personal", "f3", false, false}, {"Work", "Work", false, false},
};

TEST_F(TreeDrop, DropsOntoAnAcceptingItemAreReportedAndNothingMoves)
{
    for (const DropCase& row : kDropCases)
    {
        const std::string where =
            std::string(row.dragged) + " onto " + row.target + (row.filtered ? " (filtered)" : "");
        // Both filters are set anew for every row, so no row inherits another's.
        if (row.filtered)
        {
            m_Tree.SetDragFilter([](QTreeWidgetItem* item) { return item->text(0).startsWith('f'); });
            m_Tree.SetDropFilter([](QTreeWidgetItem*, QTreeWidgetItem* target)
                                 { return target->text(0) == "Inbox" || target->text(0) == "Work"; });
        }
        else
        {
            // Empty functions clear both filters.
            m_Tree.SetDragFilter({});
            m_Tree.SetDropFilter({});
        }
        // A new spy for each row keeps counts from earlier rows out.
        QSignalSpy dropped(&m_Tree, &CToviTreeCtrl::itemDropped);
        // The caller owns the returned data; unique_ptr deletes it at the end of the row.
        std::unique_ptr<QMimeData> data(m_Tree.CreateDragData(Item(row.dragged)));
        ASSERT_NE(data, nullptr) << where;
        EXPECT_EQ(DropOn(data.get(), Item(row.target)), row.taken) << where;
        if (row.taken)
        {
            ASSERT_EQ(dropped.count(), 1) << where;
            // The signal carries the dragged item first and the target second.
            EXPECT_EQ(dropped.at(0).at(0).value<QTreeWidgetItem*>(), Item(row.dragged)) << where;
            EXPECT_EQ(dropped.at(0).at(1).value<QTreeWidgetItem*>(), Item(row.target)) << where;
        }
        else
        {
            EXPECT_EQ(dropped.count(), 0) << where;
        }
        // Taken or not, a drop only reports through itemDropped; the tree keeps its built shape.
        EXPECT_EQ(Shape::Write(m_Tree), QStringLiteral("Personal(Inbox(f1,f2),Work(f3)),Templates(t1)"))
            << where;
    }
}

TEST_F(TreeDrop, OnlyItemsTheDragFilterAllowsCarryData)
{
    m_Tree.SetDragFilter([](QTreeWidgetItem* item) { return item->text(0).startsWith('f'); });
    std::unique_ptr<QMimeData> file(m_Tree.CreateDragData(Item("f2")));
    ASSERT_NE(file, nullptr);
    // The data carries the control's own format and the item's name as plain text.
    EXPECT_TRUE(file->hasFormat(CToviTreeCtrl::DragMimeType()));
    EXPECT_EQ(file->text(), QStringLiteral("f2"));
    // t1 and Work fail the drag filter, and a null item gives no data.
    EXPECT_EQ(m_Tree.CreateDragData(Item("t1")), nullptr);
    EXPECT_EQ(m_Tree.CreateDragData(Item("Work")), nullptr);
    EXPECT_EQ(m_Tree.CreateDragData(nullptr), nullptr);
}

TEST_F(TreeDrop, ForeignOrStaleDataIsIgnored)
{
    QSignalSpy dropped(&m_Tree, &CToviTreeCtrl::itemDropped);

    // Data from another control with items of the same names must be refused.
    CToviTreeCtrl other;
    Shape::Build(other, "Personal(Inbox(f1))");
    std::unique_ptr<QMimeData> foreign(other.CreateDragData(Shape::Find(other, "f1")));
    EXPECT_FALSE(DropOn(foreign.get(), Item("Work")));

    // Plain text naming an item is not enough without the control's own format.
    QMimeData text;
    text.setText(QStringLiteral("f1"));
    EXPECT_FALSE(DropOn(&text, Item("Work")));

    QMimeData garbage;
    // Data in the control's format whose content does not decode must be refused.
    garbage.setData(CToviTreeCtrl::DragMimeType(), QByteArray("\x01\x02", 2));
    EXPECT_FALSE(DropOn(&garbage, Item("Work")));

    // The dragged item was deleted while the drag went on.
    std::unique_ptr<QMimeData> stale(m_Tree.CreateDragData(Item("f2")));
    delete Item("f2");
    EXPECT_FALSE(DropOn(stale.get(), Item("Work")));

    // None of the four drops may emit itemDropped.
    EXPECT_EQ(dropped.count(), 0);
}
} // namespace

// The property control: the editor of each control kind (typed into and
// stored), refused characters and read-only values, dates and durations,
// grid rows under their labels, the keyboard, and expanded branches that
// stay so when they move, and nodes (or the rows of a list) dragged onto
// other nodes.

#include "CToviEditEx.h"
#include "CToviListCtrl.h"
#include "CToviPropCtrl.h"
#include "CToviPropEditors.h"
#include "toviModelLayout.h"
#include "toviTestApplication.h"

#include <QComboBox>
#include <QDataStream>
#include <QDateEdit>
#include <QLabel>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>
#include <QToolTip>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace
{
std::string Std(const QString& s)
{
    return s.toStdString();
}

PROPITEM_DATA Node(const QString& name, int kind, const QString& value = {}, int ctrl = PropCtrlText,
                   const QStringList& choices = {})
{
    PROPITEM_DATA data;
    data.csName = name;
    data.nItemType = kind;
    data.csValue = value;
    data.nCtrlType = ctrl;
    data.csaChoices = choices;
    return data;
}

// A workout file as the builder shows it:
//   General: Name, Date, Old date (no date), Level (choices), Author (read-only)
//   Workout A: Duration (time), Weight (number in kg),
//     Squat: $SET_LABELS (Reps, Rest, Weight), $SET_NUM_1, $SET_NUM_2
//   Workout B: Note
class PropCtrl : public testing::Test
{
protected:
    static void SetUpTestSuite() { ASSERT_NE(toviTestApplication(), nullptr); }

    void SetUp() override
    {
        m_Window.resize(520, 480);
        m_pCtrl = new CToviPropCtrl(&m_Window);
        m_pCtrl->setGeometry(0, 0, 520, 480);
        CToviPropModel& model = *m_pCtrl->GetPropModel();
        model.SetCallBackValue("$SET_NUM_1", "Set 1");
        model.SetCallBackValue("$SET_NUM_2", "Set 2");
        model.SetCallBackValue("$SET_LABELS", "Sets");

        const QModelIndex general = model.InsertNode({}, -1, Node("General", PropNodeHeader));
        model.InsertNode(general, -1, Node("Name", PropNodeProperty, "Leg day"));
        model.InsertNode(general, -1, Node("Date", PropNodeProperty, "05/03/2024", PropCtrlDate));
        model.InsertNode(general, -1, Node("Old date", PropNodeProperty, "31/02/2005", PropCtrlDate));
        model.InsertNode(
            general, -1,
            Node("Level", PropNodeProperty, "Beginner", PropCtrlText, {"", "N/A", "Beginner", "Expert"}));
        PROPITEM_DATA author = Node("Author", PropNodeProperty, "Ann");
        author.bReadOnly = true;
        model.InsertNode(general, -1, author);

        const QModelIndex partA = model.InsertNode({}, -1, Node("Workout A", PropNodePart));
        model.InsertNode(partA, -1, Node("Duration", PropNodeProperty, "00:45:00", PropCtrlTime));
        const QModelIndex weight = model.InsertNode(partA, -1, Node("Weight", PropNodeProperty, "80.0"));
        model.SetNumeric(weight, true, "kg");
        const QModelIndex squat = model.InsertNode(partA, -1, Node("Squat", PropNodeLibrarySet));
        model.InsertNode(
            squat, -1,
            Node("$SET_LABELS", PropNodeProperty, {}, PropCtrlGridHeader, {"Reps", "Rest", "Weight"}));
        model.InsertNode(squat, -1, Node("$SET_NUM_1", PropNodeProperty, {}, PropCtrlGrid, {"10", "60", ""}));
        model.InsertNode(squat, -1,
                         Node("$SET_NUM_2", PropNodeProperty, {}, PropCtrlGrid, {"8", "90", "100"}));

        const QModelIndex partB = model.InsertNode({}, -1, Node("Workout B", PropNodePart));
        model.InsertNode(partB, -1, Node("Note", PropNodeProperty, "easy"));

        m_pCtrl->expandAll();
        m_Window.show();
        m_Window.activateWindow();
        m_pCtrl->setFocus();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&m_Window));
        QCoreApplication::processEvents();
    }

    void TearDown() override { QToolTip::hideText(); }

    CToviPropModel& Model() const { return *m_pCtrl->GetPropModel(); }

    // The first node with that stored name, column 0.
    QModelIndex Find(const QString& name, const QModelIndex& parent = {}) const
    {
        for (int row = 0; row < Model().rowCount(parent); ++row)
        {
            const QModelIndex node = Model().index(row, 0, parent);
            if (Model().GetItemData(node).csName == name)
                return node;
            const QModelIndex below = Find(name, node);
            if (below.isValid())
                return below;
        }
        return {};
    }

    QWidget* EditorOf(const QModelIndex& node) const
    {
        return m_pCtrl->indexWidget(node.siblingAtColumn(CToviPropModel::ValueColumn));
    }

    static QWidget* Focused() { return QApplication::focusWidget(); }

    // As a user double-clicks: a click, then the second press.
    void DoubleClick(const QModelIndex& index) const
    {
        const QPoint at = m_pCtrl->visualRect(index).center();
        QTest::mouseClick(m_pCtrl->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(m_pCtrl->viewport(), Qt::LeftButton, {}, at);
        QCoreApplication::processEvents();
    }

    static void SelectAllAndType(const QString& text)
    {
        QTest::keyClick(Focused(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(Focused(), text);
    }

    // Enter stores the value once the events are handled.
    static void Press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(Focused(), Qt::Key(key), modifiers);
        QCoreApplication::processEvents();
    }

    QWidget m_Window;
    CToviPropCtrl* m_pCtrl = nullptr;
};

// What a stored value is compared as: the value, or a grid's cells.
QString Stored(const CToviPropModel& model, const QModelIndex& node)
{
    const PROPITEM_DATA data = model.GetItemData(node);
    return data.nCtrlType == PropCtrlGrid ? data.csaChoices.join(QLatin1Char(',')) : data.csValue;
}

struct EditCase
{
    const char* name;
    QString node;
    const char* editorClass; // what opens for the node
    std::function<void()> type;
    QString stored; // the value afterwards (grid: cells joined by ",")
};

TEST_F(PropCtrl, EachControlKindOpensItsEditorAndStoresWhatIsTyped)
{
    const EditCase cases[] = {
        {"text", "Name", "CToviEditEx", [] { SelectAllAndType("Heavy legs"); }, "Heavy legs"},
        {"text with markup and quotes", "Name", "CToviEditEx", [] { SelectAllAndType("<b>\"x\" & ]]>"); },
         "<b>\"x\" & ]]>"},
        {"choice list", "Level", "QComboBox", [] { Press(Qt::Key_Down); }, "Expert"},
        {"choice list to the empty option", "Level", "QComboBox", [] { Press(Qt::Key_Home); }, ""},
        {"time typed over the mask", "Duration", "CToviPropTimeEditor",
         [] { QTest::keyClicks(Focused(), "013005"); }, "01:30:05"},
        {"time beyond a day", "Duration", "CToviPropTimeEditor",
         [] { QTest::keyClicks(Focused(), "994559"); }, "99:45:59"},
        {"number", "Weight", "CToviPropNumberEditor", [] { SelectAllAndType("82.5"); }, "82.5"},
        {"number emptied", "Weight", "CToviPropNumberEditor", [] { Press(Qt::Key_Delete); }, ""},
        {"grid row, cell by cell", "$SET_NUM_1", "CToviPropGridEditor",
         []
         {
             QTest::keyClicks(Focused(), "12");
             Press(Qt::Key_Tab);
             QTest::keyClicks(Focused(), "45");
             Press(Qt::Key_Tab);
             QTest::keyClicks(Focused(), "70 kg");
         },
         "12,45,70 kg"},
        {"grid row, last cell only", "$SET_NUM_2", "CToviPropGridEditor",
         []
         {
             Press(Qt::Key_Tab);
             Press(Qt::Key_Tab);
             QTest::keyClicks(Focused(), "5");
         },
         "8,90,5"},
    };
    for (const EditCase& row : cases)
    {
        SCOPED_TRACE(row.name);
        const QModelIndex node = Find(row.node);
        ASSERT_TRUE(node.isValid());
        QSignalSpy edited(m_pCtrl, &CToviPropCtrl::valueEdited);
        ASSERT_TRUE(m_pCtrl->EditValue(node));
        QWidget* editor = EditorOf(node);
        ASSERT_NE(editor, nullptr);
        EXPECT_TRUE(editor->inherits(row.editorClass)) << editor->metaObject()->className();
        ASSERT_NE(Focused(), nullptr);
        EXPECT_TRUE(Focused() == editor || editor->isAncestorOf(Focused()));
        row.type();
        Press(Qt::Key_Return);
        EXPECT_EQ(EditorOf(node), nullptr) << "the editor closes";
        EXPECT_EQ(Std(Stored(Model(), node)), Std(row.stored));
        ASSERT_EQ(edited.count(), 1);
        EXPECT_EQ(edited.at(0).at(0).toModelIndex(), node.siblingAtColumn(CToviPropModel::ValueColumn));
    }
}

struct RefusalCase
{
    const char* name;
    QString node;
    std::function<void()> type;
    QString hint;   // a part of the tip shown
    bool staysOpen; // the editor refuses to close; else the character never got in
};

TEST_F(PropCtrl, RefusedInputLeavesTheValueAndShowsWhy)
{
    const RefusalCase cases[] = {
        {"bar in a text", "Name", [] { QTest::keyClicks(Focused(), "|"); }, "the character &quot;|", false},
        {"bar in a grid cell", "$SET_NUM_1", [] { QTest::keyClicks(Focused(), "|"); }, "the characters",
         false},
        {"opening bracket in a grid cell", "$SET_NUM_1",
         []
         {
             Press(Qt::Key_Tab);
             QTest::keyClicks(Focused(), "[");
         },
         "&quot;[&quot;", false},
        {"closing bracket in a grid cell", "$SET_NUM_2", [] { QTest::keyClicks(Focused(), "]"); },
         "&quot;]&quot;", false},
        {"letter in a number", "Weight", [] { QTest::keyClicks(Focused(), "x"); }, "number", false},
        {"minutes beyond 59", "Duration", [] { QTest::keyClicks(Focused(), "017000"); }, "59", true},
        {"duration left half typed", "Duration",
         []
         {
             SelectAllAndType("");
             Press(Qt::Key_Delete);
             QTest::keyClicks(Focused(), "1");
         },
         "hh:mm:ss", true},
        {"control character pasted into a text", "Name",
         [] { qobject_cast<QLineEdit*>(Focused())->insert(QString(QChar(0x1))); }, "control characters",
         true},
    };
    for (const RefusalCase& row : cases)
    {
        SCOPED_TRACE(row.name);
        const QModelIndex node = Find(row.node);
        const QString before = Stored(Model(), node);
        QSignalSpy edited(m_pCtrl, &CToviPropCtrl::valueEdited);
        QToolTip::hideText();
        ASSERT_TRUE(m_pCtrl->EditValue(node));
        row.type();
        // A refused character is named as it is typed; a value that cannot
        // be stored when the editor would close.
        if (row.staysOpen)
            Press(Qt::Key_Return);
        EXPECT_TRUE(QToolTip::isVisible());
        EXPECT_TRUE(QToolTip::text().contains(row.hint)) << Std(QToolTip::text());
        if (!row.staysOpen)
            Press(Qt::Key_Return);
        EXPECT_EQ(EditorOf(node) != nullptr, row.staysOpen);
        if (row.staysOpen)
            Press(Qt::Key_Escape);
        EXPECT_EQ(EditorOf(node), nullptr);
        EXPECT_EQ(Std(Stored(Model(), node)), Std(before));
        EXPECT_EQ(edited.count(), 0);
    }
}

TEST_F(PropCtrl, ReadOnlyValuesAndGridHeadersOpenNoEditor)
{
    Model().SetItemReadOnly(Find("Note"), true);
    struct
    {
        const char* name;
        QString node;
        std::function<void(const QModelIndex&)> open;
    } cases[] = {
        {"program", "Author", [this](const QModelIndex& n) { EXPECT_FALSE(m_pCtrl->EditValue(n)); }},
        {"F2", "Author",
         [this](const QModelIndex& n)
         {
             m_pCtrl->setCurrentIndex(n);
             QTest::keyClick(m_pCtrl, Qt::Key_F2);
         }},
        {"Enter", "Note",
         [this](const QModelIndex& n)
         {
             m_pCtrl->setCurrentIndex(n);
             QTest::keyClick(m_pCtrl, Qt::Key_Return);
         }},
        {"double click on the value", "Note",
         [this](const QModelIndex& n) { DoubleClick(n.siblingAtColumn(1)); }},
        {"grid header", "$SET_LABELS", [this](const QModelIndex& n) { EXPECT_FALSE(m_pCtrl->EditValue(n)); }},
    };
    for (const auto& row : cases)
    {
        SCOPED_TRACE(row.name);
        const QModelIndex node = Find(row.node);
        const PROPITEM_DATA before = Model().GetItemData(node);
        QSignalSpy refused(m_pCtrl, &CToviPropCtrl::editRefused);
        row.open(node);
        EXPECT_EQ(EditorOf(node), nullptr);
        EXPECT_FALSE(m_pCtrl->IsEditing());
        ASSERT_EQ(refused.count(), 1);
        EXPECT_TRUE(QToolTip::isVisible());
        EXPECT_EQ(Std(refused.at(0).at(1).toString()), Std(QToolTip::text()));
        EXPECT_EQ(Model().GetItemData(node).csValue, before.csValue);
        QToolTip::hideText();
    }
    // Nodes without a value (a part) open nothing and say nothing.
    QSignalSpy refused(m_pCtrl, &CToviPropCtrl::editRefused);
    EXPECT_FALSE(m_pCtrl->EditValue(Find("Workout A")));
    EXPECT_EQ(refused.count(), 0);
}

TEST_F(PropCtrl, DatesShowAFourDigitYearAndKeepTheFilesForm)
{
    const QModelIndex date = Find("Date");
    const QString shown = date.siblingAtColumn(1).data().toString();
    EXPECT_TRUE(shown.contains("2024")) << Std(shown);

    ASSERT_TRUE(m_pCtrl->EditValue(date));
    auto* editor = qobject_cast<QDateEdit*>(EditorOf(date));
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->displayFormat().contains("yyyy")) << Std(editor->displayFormat());
    EXPECT_EQ(editor->date(), QDate(2024, 3, 5));
    EXPECT_TRUE(editor->text().contains("2024")) << Std(editor->text());

    // A day chosen is stored day/month/year.
    QSignalSpy edited(m_pCtrl, &CToviPropCtrl::valueEdited);
    editor->setDate(QDate(2031, 12, 9)); // as the calendar picks it
    Press(Qt::Key_Return);
    EXPECT_EQ(Model().GetItemData(date).csValue, "09/12/2031");
    EXPECT_EQ(edited.count(), 1);
    EXPECT_TRUE(date.siblingAtColumn(1).data().toString().contains("2031"));

    // A value that is no day shows as stored and survives an editor left
    // unchanged.
    const QModelIndex old = Find("Old date");
    EXPECT_EQ(old.siblingAtColumn(1).data().toString(), "31/02/2005");
    ASSERT_TRUE(m_pCtrl->EditValue(old));
    ASSERT_NE(qobject_cast<QDateEdit*>(EditorOf(old)), nullptr);
    EXPECT_EQ(EditorOf(old)->toolTip(), "31/02/2005");
    Press(Qt::Key_Return);
    EXPECT_EQ(Model().GetItemData(old).csValue, "31/02/2005");
    EXPECT_EQ(edited.count(), 1);

    // Choosing a day replaces it.
    ASSERT_TRUE(m_pCtrl->EditValue(old));
    qobject_cast<QDateEdit*>(EditorOf(old))->setDate(QDate(2005, 2, 28));
    Press(Qt::Key_Return);
    EXPECT_EQ(Model().GetItemData(old).csValue, "28/02/2005");
}

TEST_F(PropCtrl, GridRowEditorHasOneFieldUnderEachLabel)
{
    const QModelIndex row = Find("$SET_NUM_1");
    EXPECT_EQ(row.data().toString(), "Set 1");
    const int rowHeight = m_pCtrl->visualRect(row).height();
    ASSERT_TRUE(m_pCtrl->EditValue(row));
    QCoreApplication::processEvents();
    auto* editor = qobject_cast<CToviPropGridEditor*>(EditorOf(row));
    ASSERT_NE(editor, nullptr);
    ASSERT_EQ(editor->Fields().size(), 3);
    ASSERT_EQ(editor->Heads().size(), 3);
    const QStringList labels{"Reps", "Rest", "Weight"};
    const QStringList cells{"10", "60", ""};
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(editor->Heads()[i]->text(), labels[i]);
        EXPECT_EQ(editor->Fields()[i]->text(), cells[i]);
        // Each field sits right under its head.
        EXPECT_EQ(editor->Fields()[i]->x(), editor->Heads()[i]->x());
        EXPECT_GE(editor->Fields()[i]->y(), editor->Heads()[i]->geometry().bottom());
    }
    // The row grows to hold heads and fields, and shrinks back afterwards.
    EXPECT_GE(m_pCtrl->visualRect(row).height(), 2 * rowHeight - 1);
    EXPECT_TRUE(m_pCtrl->visualRect(row.siblingAtColumn(1)).contains(editor->geometry()));
    Press(Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_EQ(m_pCtrl->visualRect(row).height(), rowHeight);

    // Labels come through the display table; a row with more cells than
    // labels gets a field for each cell.
    Model().SetCallBackValue("Reps", "Repetitions");
    Model().SetItemChoices(row, {"1", "2", "3", "4"});
    ASSERT_TRUE(m_pCtrl->EditValue(row));
    editor = qobject_cast<CToviPropGridEditor*>(EditorOf(row));
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->Heads()[0]->text(), "Repetitions");
    EXPECT_EQ(editor->Fields().size(), 4);
    EXPECT_EQ(editor->GetCells(), QStringList({"1", "2", "3", "4"}));
    Press(Qt::Key_Escape);
}

TEST_F(PropCtrl, KeyboardOpensCancelsAndWalksTheEditableValues)
{
    const QModelIndex name = Find("Name");
    QSignalSpy edited(m_pCtrl, &CToviPropCtrl::valueEdited);

    // Enter on the selected row opens its value; Escape drops what was typed.
    m_pCtrl->setCurrentIndex(name);
    QTest::keyClick(m_pCtrl, Qt::Key_Return);
    ASSERT_NE(EditorOf(name), nullptr);
    SelectAllAndType("dropped");
    Press(Qt::Key_Escape);
    EXPECT_EQ(EditorOf(name), nullptr);
    EXPECT_EQ(Model().GetItemData(name).csValue, "Leg day");
    EXPECT_EQ(edited.count(), 0);
    EXPECT_TRUE(m_pCtrl->hasFocus());

    // F2 opens it too; Tab stores it and goes on to the next editable value.
    QTest::keyClick(m_pCtrl, Qt::Key_F2);
    ASSERT_NE(EditorOf(name), nullptr);
    SelectAllAndType("Push");
    Press(Qt::Key_Tab);
    EXPECT_EQ(Model().GetItemData(name).csValue, "Push");
    EXPECT_EQ(edited.count(), 1);
    EXPECT_NE(EditorOf(Find("Date")), nullptr);

    // Tab skips read-only values and the grid header, through the parts; in
    // a grid row it first walks the cells. Backtab goes back.
    const QStringList walk{"Old date", "Level", "Duration", "Weight", "$SET_NUM_1"};
    for (const QString& next : walk)
    {
        Press(Qt::Key_Tab);
        EXPECT_NE(EditorOf(Find(next)), nullptr) << Std(next);
    }
    Press(Qt::Key_Tab);
    Press(Qt::Key_Tab);
    EXPECT_NE(EditorOf(Find("$SET_NUM_1")), nullptr) << "still in the row's cells";
    Press(Qt::Key_Tab);
    EXPECT_NE(EditorOf(Find("$SET_NUM_2")), nullptr);
    Press(Qt::Key_Backtab);
    EXPECT_NE(EditorOf(Find("$SET_NUM_1")), nullptr);
    Press(Qt::Key_Escape);
    EXPECT_EQ(edited.count(), 1) << "walking through unchanged values stores nothing";

    // Without an editor, Tab moves the selection along the editable values.
    m_pCtrl->setCurrentIndex(Find("Level"));
    QTest::keyClick(m_pCtrl, Qt::Key_Tab);
    EXPECT_EQ(m_pCtrl->currentIndex().siblingAtColumn(0), Find("Duration"));
    EXPECT_FALSE(m_pCtrl->IsEditing());

    // A double click on a name opens its value.
    const QModelIndex note = Find("Note");
    DoubleClick(note);
    EXPECT_NE(EditorOf(note), nullptr);
    Press(Qt::Key_Escape);
}

TEST_F(PropCtrl, BranchesKeepTheirExpandedStateWhenTheyMove)
{
    CToviPropModel& model = Model();
    const QModelIndex partB = Find("Workout B");
    // Squat (expanded) and a collapsed Lunge with an expanded child group.
    const QModelIndex lunge = model.InsertNode(Find("Workout A"), -1, Node("Lunge", PropNodeLibrarySet));
    const QModelIndex group = model.InsertNode(lunge, -1, Node("Variants", PropNodeLibrarySet));
    model.InsertNode(group, -1, Node("Walking", PropNodeProperty, "yes"));
    model.InsertNode(lunge, -1, Node("Reps", PropNodeProperty, "12"));
    m_pCtrl->ExpandBranch(group);
    m_pCtrl->ExpandBranch(lunge, false);
    ASSERT_TRUE(m_pCtrl->isExpanded(group));
    ASSERT_FALSE(m_pCtrl->isExpanded(lunge));

    struct
    {
        const char* name;
        std::function<QModelIndex(const QModelIndex&, const QModelIndex&)> move;
    } ways[] = {
        {"the control's MoveBranch", [this](const QModelIndex& node, const QModelIndex& to)
         { return m_pCtrl->MoveBranch(node, to, {}); }},
        {"the model's MoveBranch",
         [&model](const QModelIndex& node, const QModelIndex& to) { return model.MoveBranch(node, to, -1); }},
    };
    for (const auto& way : ways)
    {
        SCOPED_TRACE(way.name);
        // Into the other part and back again.
        for (const QModelIndex& to : {partB, Find("Workout A")})
        {
            const QModelIndex squat = way.move(Find("Squat"), to);
            const QModelIndex movedLunge = way.move(Find("Lunge"), to);
            ASSERT_TRUE(squat.isValid() && movedLunge.isValid());
            EXPECT_EQ(squat.parent(), to);
            EXPECT_TRUE(m_pCtrl->isExpanded(squat));
            EXPECT_TRUE(m_pCtrl->IsExpanded(squat));
            EXPECT_FALSE(m_pCtrl->isExpanded(movedLunge));
            EXPECT_FALSE(m_pCtrl->IsExpanded(movedLunge));
            EXPECT_TRUE(m_pCtrl->isExpanded(Find("Variants")));
        }
    }
    // Moving into an empty, expanded-marked branch opens it.
    const QModelIndex empty = model.InsertNode({}, -1, Node("Workout C", PropNodePart));
    m_pCtrl->ExpandBranch(empty);
    const QModelIndex moved = m_pCtrl->MoveBranch(Find("Squat"), empty, {});
    EXPECT_TRUE(m_pCtrl->isExpanded(empty));
    EXPECT_TRUE(m_pCtrl->isExpanded(moved));
}

TEST_F(PropCtrl, ExpandedMarksFollowBothWays)
{
    const QModelIndex squat = Find("Squat");
    // The model's mark, as the builder's editing code sets it, opens the view.
    Model().ExpandBranch(squat, false);
    EXPECT_FALSE(m_pCtrl->isExpanded(squat));
    Model().ExpandBranch(squat, true);
    EXPECT_TRUE(m_pCtrl->isExpanded(squat));
    // The user's collapse reaches the model.
    m_pCtrl->collapse(squat);
    EXPECT_FALSE(Model().IsExpanded(squat));
    EXPECT_FALSE(m_pCtrl->IsExpanded(squat));
    // A node marked expanded before it had children opens with them.
    const QModelIndex part = Model().InsertNode({}, -1, Node("Workout C", PropNodePart));
    EXPECT_TRUE(m_pCtrl->ExpandBranch(part));
    Model().InsertNode(part, -1, Node("Note", PropNodeProperty, "x"));
    EXPECT_TRUE(m_pCtrl->isExpanded(part));
    // Reset empties the control.
    m_pCtrl->Reset();
    EXPECT_EQ(Model().rowCount(), 0);
    EXPECT_FALSE(m_pCtrl->ExpandBranch(QModelIndex()));
}

TEST_F(PropCtrl, MaxWidthShowsTheLongestNameAndValue)
{
    const QString longValue(70, QLatin1Char('v'));
    const QString longName(40, QLatin1Char('n'));
    const QModelIndex deep = Model().InsertNode(Find("Squat"), -1, Node(longName, PropNodeProperty, "1"));
    Model().InsertNode(Find("Workout B"), -1, Node("Long", PropNodeProperty, longValue));
    m_pCtrl->collapseAll(); // hidden rows count too
    const QFontMetrics metrics(m_pCtrl->font());
    const int width = m_pCtrl->GetMaxWidth();
    EXPECT_GE(width, 3 * m_pCtrl->indentation() + metrics.horizontalAdvance(longName) +
                         metrics.horizontalAdvance(longValue));
    EXPECT_LT(width, 2 * (3 * m_pCtrl->indentation() + metrics.horizontalAdvance(longName) +
                          metrics.horizontalAdvance(longValue)));
    // A favourite mark takes room too.
    Model().SetFavoriteIcon(deep, true);
    EXPECT_GT(m_pCtrl->GetMaxWidth(), width);
}

TEST_F(PropCtrl, AnotherModelCanBeShown)
{
    CToviPropModel other;
    const QModelIndex part = other.InsertNode({}, -1, Node("Body Statistics", PropNodeNone));
    const QModelIndex row = other.InsertNode(part, -1, Node("Weight", PropNodeProperty, "70.5"));
    other.SetNumeric(row, true, "(lb)");
    m_pCtrl->SetPropModel(&other);
    EXPECT_EQ(m_pCtrl->GetPropModel(), &other);
    m_pCtrl->expandAll();
    EXPECT_EQ(row.siblingAtColumn(1).data().toString(), "70.5 (lb)");
    QSignalSpy edited(m_pCtrl, &CToviPropCtrl::valueEdited);
    ASSERT_TRUE(m_pCtrl->EditValue(row));
    auto* editor = qobject_cast<CToviPropNumberEditor*>(EditorOf(row));
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->UnitLabel()->text(), "(lb)");
    EXPECT_TRUE(editor->UnitLabel()->isVisible());
    EXPECT_EQ(editor->Edit()->text(), "70.5");
    SelectAllAndType("71");
    Press(Qt::Key_Return);
    EXPECT_EQ(other.GetItemData(row).csValue, "71");
    EXPECT_EQ(edited.count(), 1);
    // A row without a value spans both columns.
    EXPECT_TRUE(m_pCtrl->isFirstColumnSpanned(0, {}));

    m_pCtrl->SetPropModel(nullptr);
    EXPECT_NE(m_pCtrl->GetPropModel(), &other);
    EXPECT_TRUE(Find("Squat").isValid());
}

// Drags data over target and drops it there, as the window system does;
// whether the drop was taken.
bool DropOn(CToviPropCtrl& ctrl, const QMimeData* data, const QModelIndex& target)
{
    const QPoint at = ctrl.visualRect(target).center();
    QDragEnterEvent enter(at, Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(ctrl.viewport(), &enter);
    if (!enter.isAccepted())
        return false;
    QDragMoveEvent move(at, Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(ctrl.viewport(), &move);
    QDropEvent drop(at, Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(ctrl.viewport(), &drop);
    EXPECT_EQ(move.isAccepted(), drop.isAccepted());
    return drop.isAccepted();
}

// Exercises may be dragged (the builder's filter); the drop is reported and
// nothing moves by itself.
TEST_F(PropCtrl, DraggedNodesAreReportedWhereTheyAreDropped)
{
    EXPECT_EQ(m_pCtrl->CreateDragData(Find("Squat")), nullptr); // no filter: nothing is dragged
    EXPECT_FALSE(m_pCtrl->dragEnabled());
    m_pCtrl->SetDragFilter([](const QModelIndex& node)
                           { return node.data(CToviPropModel::NodeKindRole).toInt() == PropNodeLibrarySet; });
    EXPECT_TRUE(m_pCtrl->dragEnabled());
    EXPECT_EQ(m_pCtrl->CreateDragData(Find("Workout A")), nullptr);
    EXPECT_EQ(m_pCtrl->CreateDragData({}), nullptr);

    struct Case
    {
        const char* target;
        bool partsOnly; // a drop filter that takes parts only
        bool taken;
    } cases[] = {
        {"Workout B", false, true}, {"Note", false, true},        {"Workout A", false, true},
        {"Squat", false, false},    {"$SET_NUM_1", false, false}, // its own branch
        {"Note", true, false},      {"Workout B", true, true},
    };
    const QString before = m_pCtrl->GetPropModel()->GetDisplayName(Model().index(1, 0));
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.target) + (c.partsOnly ? " (parts only)" : ""));
        if (c.partsOnly)
            m_pCtrl->SetDropFilter(
                [](const QModelIndex&, const QModelIndex& target)
                { return target.data(CToviPropModel::NodeKindRole).toInt() == PropNodePart; });
        else
            m_pCtrl->SetDropFilter({});
        QSignalSpy dropped(m_pCtrl, &CToviPropCtrl::nodeDropped);
        std::unique_ptr<QMimeData> data(m_pCtrl->CreateDragData(Find("Squat").siblingAtColumn(1)));
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(DropOn(*m_pCtrl, data.get(), Find(c.target)), c.taken);
        ASSERT_EQ(dropped.count(), c.taken ? 1 : 0);
        if (c.taken)
        {
            EXPECT_EQ(dropped.at(0).at(0).value<QModelIndex>(), Find("Squat"));
            EXPECT_EQ(dropped.at(0).at(1).value<QModelIndex>(), Find(c.target));
        }
        EXPECT_EQ(Find("Squat").parent(), Find("Workout A"));
    }
    EXPECT_EQ(m_pCtrl->GetPropModel()->GetDisplayName(Model().index(1, 0)), before);

    // Data of another control, of no control, or of a node gone meanwhile.
    m_pCtrl->SetDropFilter({});
    QSignalSpy dropped(m_pCtrl, &CToviPropCtrl::nodeDropped);
    CToviPropCtrl other;
    other.SetDragFilter([](const QModelIndex&) { return true; });
    const QModelIndex foreignNode =
        other.GetPropModel()->InsertNode({}, -1, Node("Squat", PropNodeLibrarySet));
    std::unique_ptr<QMimeData> foreign(other.CreateDragData(foreignNode));
    EXPECT_FALSE(DropOn(*m_pCtrl, foreign.get(), Find("Workout B")));
    QMimeData text;
    text.setText(QStringLiteral("Squat"));
    EXPECT_FALSE(DropOn(*m_pCtrl, &text, Find("Workout B")));
    std::unique_ptr<QMimeData> stale(m_pCtrl->CreateDragData(Find("Squat")));
    ASSERT_TRUE(Model().RemoveItem(Find("Squat")));
    EXPECT_FALSE(DropOn(*m_pCtrl, stale.get(), Find("Workout B")));
    EXPECT_EQ(dropped.count(), 0);
}
// Rows of a list dragged in are offered to the rows filter with the widget
// they come from, and reported on the nodes it takes; they move nothing, and
// a drag of the control's own nodes goes on as before.
TEST_F(PropCtrl, ListRowsAreReportedWhereTheFilterTakesThem)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream << qint32(0) << qint32(2);
    QMimeData rows;
    rows.setData(CToviListCtrl::DragMimeType(), bytes);
    QSignalSpy dropped(m_pCtrl, &CToviPropCtrl::rowsDropped);
    EXPECT_FALSE(DropOn(*m_pCtrl, &rows, Find("Workout B"))); // no filter: no drop

    // Parts and what lies in them; the drag of a synthetic event has no source.
    QList<QObject*> sources;
    m_pCtrl->SetRowsDropFilter(
        [&sources](QObject* source, const QModelIndex& target)
        {
            sources.append(source);
            QModelIndex top = target;
            while (top.parent().isValid())
                top = top.parent();
            return top.data(CToviPropModel::NodeKindRole).toInt() == PropNodePart;
        });
    EXPECT_TRUE(m_pCtrl->acceptDrops());
    EXPECT_FALSE(m_pCtrl->dragEnabled());
    const QString before = toviModelLayout(Model(), CToviPropModel::NameRole);
    for (const auto& [target, taken] :
         {std::pair{"Workout B", true}, std::pair{"Squat", true}, std::pair{"$SET_NUM_1", true},
          std::pair{"Note", true}, std::pair{"General", false}, std::pair{"Author", false}})
    {
        SCOPED_TRACE(target);
        dropped.clear();
        EXPECT_EQ(DropOn(*m_pCtrl, &rows, Find(target)), taken);
        ASSERT_EQ(dropped.count(), taken ? 1 : 0);
        if (taken)
        {
            EXPECT_EQ(dropped.at(0).at(0).value<QObject*>(), nullptr);
            EXPECT_EQ(dropped.at(0).at(1).value<QList<int>>(), QList<int>({0, 2}));
            EXPECT_EQ(dropped.at(0).at(2).value<QModelIndex>(), Find(target));
        }
    }
    EXPECT_EQ(toviModelLayout(Model(), CToviPropModel::NameRole), before);
    EXPECT_FALSE(sources.isEmpty());
    EXPECT_TRUE(std::all_of(sources.begin(), sources.end(), [](QObject* s) { return s == nullptr; }));

    // Rows that do not decode are no drop.
    dropped.clear();
    QMimeData garbage;
    garbage.setData(CToviListCtrl::DragMimeType(), QByteArray("\x01\x02", 2));
    EXPECT_FALSE(DropOn(*m_pCtrl, &garbage, Find("Workout B")));
    EXPECT_EQ(dropped.count(), 0);

    // The control's own nodes are still dragged as their filters say.
    m_pCtrl->SetDragFilter([](const QModelIndex& node)
                           { return node.data(CToviPropModel::NodeKindRole).toInt() == PropNodeLibrarySet; });
    QSignalSpy moved(m_pCtrl, &CToviPropCtrl::nodeDropped);
    std::unique_ptr<QMimeData> squat(m_pCtrl->CreateDragData(Find("Squat")));
    EXPECT_TRUE(DropOn(*m_pCtrl, squat.get(), Find("Workout B")));
    EXPECT_EQ(moved.count(), 1);
    EXPECT_EQ(dropped.count(), 0);
}
} // namespace

// The property model without any view: what nodes show through the display
// table, which edits it refuses and why, and MoveBranch keeping a subtree
// with its expanded marks; Qt's model tester watches every change.

#include "CToviPropModel.h"
#include "toviModelLayout.h"
#include "toviQStringPrint.h"
#include "toviUtils.h"

#include <QAbstractItemModelTester>
#include <QLocale>
#include <QSet>
#include <QSignalSpy>
#include <QTime>
#include <gtest/gtest.h>

#include <functional>

namespace
{
// Collects every message the handler keeps during one test; SetUp clears it and TearDown requires
// it to be empty.
QStringList g_Warnings;

// Keeps everything except debug and info messages. Under FailureReportingMode::Warning the model
// tester reports its complaints as warnings, so they end up in g_Warnings.
void collectWarnings(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type != QtDebugMsg && type != QtInfoMsg)
        g_Warnings.append(message);
}

// A model under Qt's tester; any complaint of the tester fails the test.
class PropModel : public testing::Test
{
protected:
    // The handler is installed before the tester is built, so complaints raised while the tester
    // first checks the empty model are caught too.
    void SetUp() override
    {
        g_Warnings.clear();
        m_Previous = qInstallMessageHandler(collectWarnings);
        m_Tester = std::make_unique<QAbstractItemModelTester>(
            &m_Model, QAbstractItemModelTester::FailureReportingMode::Warning);
    }
    // The tester is destroyed first so that it stops watching before the previous handler returns;
    // only then is the collected list checked.
    void TearDown() override
    {
        m_Tester.reset();
        qInstallMessageHandler(m_Previous);
        EXPECT_TRUE(g_Warnings.isEmpty()) << g_Warnings.join('\n');
    }

    // Inserts with an invalid sibling, which appends the node as the last child of parent (the
    // layouts in the MoveBranch test depend on that order), with Data1 set to 0. It then sets the
    // control type, which InsertItem does not take.
    QModelIndex add(const QModelIndex& parent, const QString& name, int kind,
                    const QString& value = QString(), const QStringList& choices = {},
                    int ctrl = PropCtrlText, bool readOnly = false)
    {
        const QModelIndex node =
            m_Model.InsertItem(parent, QModelIndex(), name, value, 0, kind, choices, readOnly);
        m_Model.SetCtrlType(node, ctrl);
        return node;
    }
    // Names live in column 0; the value of the same row is read from ValueColumn.
    QModelIndex value(const QModelIndex& node) const
    {
        return node.siblingAtColumn(CToviPropModel::ValueColumn);
    }
    // Renders the whole tree by NameRole, with children in parentheses and siblings separated by
    // commas, e.g. "A(a1,curl),B(b1)".
    QString layout() const { return toviModelLayout(m_Model, CToviPropModel::NameRole); }

    CToviPropModel m_Model;
    std::unique_ptr<QAbstractItemModelTester> m_Tester;
    QtMessageHandler m_Previous = nullptr;
};

// Every two-digit year in a picture becomes four digits. A picture that already has yyyy is not
// widened again, and one without a year is returned as it is.
TEST(ShortDateFormat, WidensTheYearToFourDigits)
{
    const struct
    {
        const char* picture;
        const char* expected;
    } cases[] = {
        {"dd/MM/yy", "dd/MM/yyyy"}, {"M/d/yy", "M/d/yyyy"}, {"yy-MM-dd", "yyyy-MM-dd"},
        {"d.M.yyyy", "d.M.yyyy"},   {"dd MMM", "dd MMM"}, // no year at all stays as it is
    };
    for (const auto& c : cases)
        EXPECT_EQ(toviGetShortDateFormat(c.picture), c.expected) << c.picture;
    // The picture produced without an argument must also carry a four-digit year.
    EXPECT_TRUE(toviGetShortDateFormat().contains("yyyy"));
}

// DisplayRole shows the callback-table text for a key found in the name, value or cells, while
// NameRole and EditRole keep the stored key. Numeric values get their unit after a space, and a
// header's value joins its labels with " | ".
TEST_F(PropModel, ShowsNamesAndValuesThroughTheDisplayTable)
{
    const QModelIndex part = add({}, "Workout A", PropNodePart);
    const QModelIndex set = add(part, "Bench Press", PropNodeLibrarySet);
    const QModelIndex labels =
        add(set, "$SET_LABELS", PropNodeProperty, {}, {"Reps", "Weight"}, PropCtrlGridHeader);
    const QModelIndex row = add(set, "$SET_NUM_2", PropNodeProperty, {}, {"10", ""}, PropCtrlGrid);
    const QModelIndex total = add(part, "Total Energy", PropNodeProperty, "$DYNVAR_TOTAL_ENERGY_00000001");
    const QModelIndex level = add(part, "Level", PropNodeProperty, "Beginner", {"", "N/A", "Beginner"});
    const QModelIndex weight = add(part, "Weight", PropNodeProperty, "80.5");
    m_Model.SetNumeric(weight, true, "kg");

    m_Model.SetCallBackValue("$SET_NUM_2", "Set 2");
    m_Model.SetCallBackValue("Reps", "Repetitions");
    // The spy is created after the first two table entries, so only the third SetCallBackValue is
    // counted. The single dataChanged carries the name-column index of the one row whose value is
    // that key.
    QSignalSpy changed(&m_Model, &QAbstractItemModel::dataChanged);
    m_Model.SetCallBackValue("$DYNVAR_TOTAL_ENERGY_00000001", "1200 kcal");
    ASSERT_EQ(changed.count(), 1); // only the row that shows the key
    EXPECT_EQ(changed[0][0].value<QModelIndex>(), total);

    EXPECT_EQ(row.data().toString(), "Set 2");
    EXPECT_EQ(row.data(CToviPropModel::NameRole).toString(), "$SET_NUM_2");
    EXPECT_EQ(value(total).data().toString(), "1200 kcal");
    EXPECT_EQ(value(total).data(Qt::EditRole).toString(), "$DYNVAR_TOTAL_ENERGY_00000001");
    EXPECT_EQ(value(level).data().toString(), "Beginner");
    EXPECT_EQ(value(weight).data().toString(), "80.5 kg");
    EXPECT_EQ(value(labels).data().toString(), "Repetitions | Weight");
    // The grid row's labels come from the header before it, with "Reps" already replaced by its
    // table text.
    EXPECT_EQ(row.data(CToviPropModel::GridLabelsRole).toStringList(),
              QStringList({"Repetitions", "Weight"}));
    EXPECT_EQ(value(row).data(Qt::EditRole).toStringList(), QStringList({"10", ""}));
    // The header itself carries no labels; only the grid rows after it do.
    EXPECT_TRUE(labels.data(CToviPropModel::GridLabelsRole).toStringList().isEmpty());

    QString shown;
    EXPECT_TRUE(m_Model.GetCallBackValue("Reps", shown));
    EXPECT_EQ(shown, "Repetitions");
    // Removing an entry, or clearing the whole table, makes the raw key show again.
    m_Model.RemoveCallBackValue("$SET_NUM_2");
    EXPECT_EQ(row.data().toString(), "$SET_NUM_2");
    EXPECT_FALSE(m_Model.GetCallBackValue("$SET_NUM_2", shown));
    m_Model.ClearCallBackValues();
    EXPECT_EQ(value(total).data().toString(), "$DYNVAR_TOTAL_ENERGY_00000001");
}

// A changed display text reaches exactly the rows that show its key as name,
// value or cell, however the rows came, changed or went since the table was
// last used, and whether the key is new, changed or removed.
TEST_F(PropModel, DisplayTextChangesReachTheRowsShowingThem)
{
    // showing() finds the rows whose stored name, value or choices hold key by walking the whole
    // tree; told() runs a change and collects the rows that dataChanged names. Both compare
    // handles rather than indices, so the sets still match after rows move.
    const QString key = QStringLiteral("$DYNVAR_TOTAL_FAT_00000001");
    // The rows showing key, found the long way, and those told of a change.
    const auto showing = [&]
    {
        QSet<quint32> rows;
        std::function<void(const QModelIndex&)> walk = [&](const QModelIndex& parent)
        {
            for (int row = 0; row < m_Model.rowCount(parent); ++row)
            {
                const QModelIndex node = m_Model.index(row, 0, parent);
                const PROPITEM_DATA d = m_Model.GetItemData(node);
                if (d.csName == key || d.csValue == key || d.csaChoices.contains(key))
                    rows.insert(m_Model.GetHandle(node));
                walk(node);
            }
        };
        walk({});
        return rows;
    };
    // A counter gives every changeText call a new number, so the text always differs from the one
    // set before.
    int text = 0;
    const auto told = [&](const std::function<void()>& change)
    {
        QSignalSpy changed(&m_Model, &QAbstractItemModel::dataChanged);
        change();
        QSet<quint32> rows;
        for (const QList<QVariant>& signal : changed)
            rows.insert(m_Model.GetHandle(signal.at(0).value<QModelIndex>()));
        // The number of signals must equal the number of distinct rows: a row that holds the key
        // twice, as the cells step makes, must still be told only once.
        EXPECT_EQ(rows.size(), changed.count()) << "a row was told twice";
        return rows;
    };
    const auto changeText = [&] { m_Model.SetCallBackValue(key, QString::number(++text)); };

    const QModelIndex part = add({}, "Meal 1", PropNodePart);
    const QModelIndex total = add(part, "Fat", PropNodeProperty, key);
    const QModelIndex food = add(part, "Rice", PropNodeLibrarySet);
    const QModelIndex row = add(food, "50.00 g", PropNodeProperty, {}, {"1", "2"}, PropCtrlGrid);
    EXPECT_EQ(told(changeText), showing()); // a new key
    EXPECT_EQ(told(changeText), showing()); // a changed one
    // Each step changes which rows show the key, or changes the table itself; after it, a text
    // change must reach exactly the rows that showing() finds.
    const struct
    {
        const char* what;
        std::function<void()> change;
    } steps[] = {
        {"a row added", [&] { add(food, "x", PropNodeProperty, key); }},
        {"a name", [&] { m_Model.SetItemName(food, key); }},
        {"cells",
         [&] {
             m_Model.SetItemChoices(row, {key, "3", key});
         }},
        {"typed cells",
         [&] {
             m_Model.setData(value(row), QStringList({"4", key}));
         }},
        {"a value gone", [&] { m_Model.SetItemValue(total, QStringLiteral("0")); }},
        {"typed value", [&] { m_Model.setData(value(total), key); }},
        {"moved", [&] { m_Model.MoveBranch(food, {}, -1); }},
        {"removed", [&] { m_Model.RemoveItem(m_Model.index(1, 0, food)); }},
        {"key removed", [&] { m_Model.RemoveCallBackValue(key); }},
        {"key again", [&] { m_Model.SetCallBackValue(key, QStringLiteral("again")); }},
        {"table cleared", [&] { m_Model.ClearCallBackValues(); }},
        {"reset",
         [&]
         {
             m_Model.Reset();
             add({}, "Meal 2", PropNodePart, key);
         }},
    };
    for (const auto& step : steps)
    {
        SCOPED_TRACE(step.what);
        step.change();
        QString shown;
        // Steps that took the key out of the table are followed by putting it back with "back", so
        // the measured changeText always replaces an existing entry.
        if (!m_Model.GetCallBackValue(key, shown))
            m_Model.SetCallBackValue(key, QStringLiteral("back"));
        EXPECT_EQ(told(changeText), showing());
    }
    // After Reset only the new "Meal 2" part shows the key.
    EXPECT_EQ(showing().size(), 1);
}

// A grid row takes its labels from the nearest grid header before it; a row
// without one has none.
TEST_F(PropModel, GridRowsTakeTheLabelsOfTheHeaderBeforeThem)
{
    // The grid row before any header gets no labels. The header counts for later grid rows even
    // with an ordinary property between them.
    const QModelIndex set = add({}, "Oatmeal", PropNodeLibrarySet);
    const QModelIndex orphan = add(set, "100.00 g", PropNodeProperty, {}, {"1"}, PropCtrlGrid);
    add(set, "$NUTRIENT_LABELS", PropNodeProperty, {}, {"Energy", "Fat"}, PropCtrlGridHeader);
    add(set, "Notes", PropNodeProperty, "x");
    const QModelIndex row = add(set, "50.00 g", PropNodeProperty, {}, {"195", "3"}, PropCtrlGrid);
    EXPECT_TRUE(m_Model.GetGridLabels(orphan).isEmpty());
    EXPECT_EQ(m_Model.GetGridLabels(row), QStringList({"Energy", "Fat"}));
}

TEST_F(PropModel, DatesShowInTheShortFormatUnlessTheyAreNoDay)
{
    // The expected text is built with the same system locale and picture, so the test holds under
    // any locale; the assertion checks that the year comes out in four digits.
    const QString dayShown = QLocale::system().toString(QDate(2006, 4, 5), toviGetShortDateFormat());
    ASSERT_TRUE(dayShown.contains("2006"));
    // Only a real calendar day written as two-digit day, two-digit month and four-digit year is
    // reformatted. "31/02/2005", "00/00/2005", "5/4/2006", empty text and plain words are shown as
    // stored, and EditRole gives the stored text in every case.
    const struct
    {
        const char* stored;
        QString shown;
    } cases[] = {
        {"05/04/2006", dayShown},     {"31/02/2005", "31/02/2005"}, // in range for the parser, yet no day
        {"00/00/2005", "00/00/2005"}, {"5/4/2006", "5/4/2006"},     {"", ""}, {"tomorrow", "tomorrow"},
    };
    const QModelIndex header = add({}, "General", PropNodeHeader);
    for (const auto& c : cases)
    {
        const QModelIndex date = add(header, "Date", PropNodeProperty, c.stored, {}, PropCtrlDate);
        EXPECT_EQ(value(date).data().toString(), c.shown) << c.stored;
        EXPECT_EQ(value(date).data(Qt::EditRole).toString(), c.stored);
    }
    // An entry of the table wins over the format.
    m_Model.SetCallBackValue("05/04/2006", "the fifth");
    // Row 0 of header is the first date added, stored as "05/04/2006".
    EXPECT_EQ(value(m_Model.index(0, 0, header)).data().toString(), "the fifth");
}

// setData accepts what the file can hold, emits valueEdited once per real
// change, and leaves the hint of a refusal for the editor.
TEST_F(PropModel, EditsRefuseWhatTheFileCannotHold)
{
    const QModelIndex part = add({}, "Workout A", PropNodePart);
    const QModelIndex notes = add(part, "Notes", PropNodeProperty, "old");
    const QModelIndex level = add(part, "Level", PropNodeProperty, "N/A", {"", "N/A", "Expert"});
    const QModelIndex date = add(part, "Date", PropNodeProperty, "01/01/2006", {}, PropCtrlDate);
    const QModelIndex time = add(part, "Duration", PropNodeProperty, "00:00:00", {}, PropCtrlTime);
    const QModelIndex labels =
        add(part, "$SET_LABELS", PropNodeProperty, {}, {"Reps", "Rest"}, PropCtrlGridHeader);
    const QModelIndex row = add(part, "$SET_NUM_1", PropNodeProperty, {}, {"", ""}, PropCtrlGrid);
    const QModelIndex fixed = add(part, "Total", PropNodeProperty, "x", {}, PropCtrlText, true);
    const QModelIndex weight = add(part, "Weight", PropNodeProperty, "80");
    m_Model.SetNumeric(weight, true, "kg");

    // The cases run in order on shared rows, so each stored value follows from the earlier cases.
    // "a|b" is refused, so notes still holds the Unicode text of the first case; level accepts ""
    // because it is one of the choices, but not "Master". Dates are stored as dd/MM/yyyy and times
    // as hh:mm:ss.
    const struct
    {
        QModelIndex node;
        QVariant value;
        bool accepted;
        QString stored; // what Qt::EditRole gives afterwards
        const char* hint;
    } cases[] = {
        {notes, "new text ł 日本 💪 ]]> 'quoted'", true, "new text ł 日本 💪 ]]> 'quoted'", ""},
        {notes, "a|b", false, "new text ł 日本 💪 ]]> 'quoted'", "\"|\""},
        {notes, QString("bell\x07"), false, "new text ł 日本 💪 ]]> 'quoted'", "control characters"},
        {notes, "[bracketed]", true, "[bracketed]", ""}, // without "|" brackets are plain text
        {level, "Expert", true, "Expert", ""},
        {level, "", true, "", ""},
        {level, "Master", false, "", "offered"},
        {date, QDate(2007, 12, 24), true, "24/12/2007", ""},
        {date, QDate(), false, "24/12/2007", "calendar"},
        {time, QTime(1, 2, 3), true, "01:02:03", ""},
        {time, "00:45:00", true, "00:45:00", ""},
        {weight, "81.5", true, "81.5", ""},
        {weight, "heavy", false, "81.5", "number"},
        {fixed, "y", false, "x", "cannot be changed"},
        {labels, QStringList({"Reps", "Pause"}), false, "Reps,Rest", "cannot be changed"},
    };
    for (const auto& c : cases)
    {
        QSignalSpy edited(&m_Model, &CToviPropModel::valueEdited);
        // The value before the edit, so that valueEdited is expected only when an accepted edit
        // really changes what is stored.
        const QString before = value(c.node).data(Qt::EditRole).toString();
        EXPECT_EQ(m_Model.setData(value(c.node), c.value), c.accepted) << c.value.toString();
        // The header's EditRole is a list of labels, not text, so its stored value is not
        // compared.
        if (c.node != labels)
        {
            EXPECT_EQ(value(c.node).data(Qt::EditRole).toString(), c.stored) << c.value.toString();
        }
        EXPECT_EQ(edited.count(), c.accepted && before != c.stored ? 1 : 0) << c.value.toString();
        // An accepted edit leaves the refusal hint empty; a refused one leaves a hint that holds
        // the case's word.
        if (c.accepted)
            EXPECT_TRUE(m_Model.GetLastRefusal().isEmpty());
        else
            EXPECT_TRUE(m_Model.GetLastRefusal().contains(c.hint))
                << c.value.toString() << ": " << m_Model.GetLastRefusal();
    }

    // Grid rows change cell by cell; "[", "]" and "|" would shift the cells.
    const struct
    {
        QStringList cells;
        bool accepted;
    } grid[] = {
        {{"10", "60"}, true}, {{"1[0", "60"}, false}, {{"10", "6]"}, false},
        {{"1|0", ""}, false}, {{"", ""}, true},       {{"ł 日本", "💪"}, true},
    };
    for (const auto& c : grid)
    {
        // Cells are read before each edit so a refused edit can be checked to leave them exactly
        // as they were.
        const QStringList before = value(row).data(Qt::EditRole).toStringList();
        EXPECT_EQ(m_Model.setData(value(row), c.cells), c.accepted) << c.cells.join('|');
        EXPECT_EQ(value(row).data(Qt::EditRole).toStringList(), c.accepted ? c.cells : before);
    }
    // A grid row takes cells only as a list: text with "|" separators is refused.
    EXPECT_FALSE(m_Model.setData(value(row), QString("10|60|")));

    // Only values of writable properties are editable, and names never.
    EXPECT_TRUE(m_Model.flags(value(notes)) & Qt::ItemIsEditable);
    EXPECT_TRUE(m_Model.flags(value(row)) & Qt::ItemIsEditable);
    EXPECT_FALSE(m_Model.flags(notes) & Qt::ItemIsEditable);
    EXPECT_FALSE(m_Model.flags(value(fixed)) & Qt::ItemIsEditable);
    EXPECT_FALSE(m_Model.flags(value(labels)) & Qt::ItemIsEditable);
    EXPECT_FALSE(m_Model.flags(value(part)) & Qt::ItemIsEditable);
}

// RefusalHint gives empty text for what it accepts. "|" is refused for text and date controls as
// well as in cells, brackets only in grid cells, and a numeric value must be empty or a bare
// number. A tab is accepted, while a bell character is refused by setData in
// EditsRefuseWhatTheFileCannotHold.
TEST(PropModelHint, NamesTheCharacterThatIsRefused)
{
    const struct
    {
        int ctrl;
        const char* text;
        bool numeric;
        bool refused;
    } cases[] = {
        {PropCtrlText, "plain ]]> <b>&amp;", false, false},
        {PropCtrlText, "a|b", false, true},
        {PropCtrlText, "[x]", false, false},
        {PropCtrlDate, "01|01", false, true},
        {PropCtrlTime, "00:00:00", false, false},
        {PropCtrlGrid, "12.5", false, false},
        {PropCtrlGrid, "[12", false, true},
        {PropCtrlGrid, "12]", false, true},
        {PropCtrlGrid, "1|2", false, true},
        {PropCtrlGridHeader, "Reps", false, false},
        {PropCtrlText, "-12.5", true, false},
        {PropCtrlText, "", true, false},
        {PropCtrlText, "12 kg", true, true},
        {PropCtrlText, "tab\there", false, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(!CToviPropModel::RefusalHint(c.ctrl, QString::fromUtf8(c.text), c.numeric).isEmpty(),
                  c.refused)
            << c.text;
}

// A move must keep the branch's subtree, its expanded and favorite marks and its handle, and the
// persistent index must follow it. The target is given either as a sibling to follow or as a row,
// with -1 meaning last.
TEST_F(PropModel, MoveBranchKeepsTheSubtreeItsMarksAndItsHandle)
{
    const QModelIndex a = add({}, "A", PropNodePart);
    add(a, "a1", PropNodeProperty, "1");
    const QModelIndex bench = add(a, "bench", PropNodeLibrarySet);
    add(bench, "$SET_NUM_1", PropNodeProperty);
    add(bench, "$SET_NUM_2", PropNodeProperty);
    const QModelIndex curl = add(a, "curl", PropNodeLibrarySet);
    const QModelIndex b = add({}, "B", PropNodePart);
    add(b, "b1", PropNodeProperty, "1");
    m_Model.ExpandBranch(bench);
    m_Model.SetFavoriteIcon(bench, true);
    const quint32 handle = m_Model.GetHandle(bench);
    const QPersistentModelIndex held(bench);

    // Within its part, after the next sibling.
    QModelIndex moved = m_Model.MoveBranch(bench, a, curl);
    EXPECT_EQ(layout(), "A(a1,curl,bench($SET_NUM_1,$SET_NUM_2)),B(b1)");
    EXPECT_EQ(moved, QModelIndex(held));
    // Into the other part, as its first child, then last.
    moved = m_Model.MoveBranch(moved, b, 0);
    EXPECT_EQ(layout(), "A(a1,curl),B(bench($SET_NUM_1,$SET_NUM_2),b1)");
    moved = m_Model.MoveBranch(moved, b, -1);
    EXPECT_EQ(layout(), "A(a1,curl),B(b1,bench($SET_NUM_1,$SET_NUM_2))");
    // Staying in place changes nothing.
    EXPECT_EQ(m_Model.MoveBranch(moved, b, moved.row()), moved);
    EXPECT_EQ(m_Model.MoveBranch(moved, b, moved.row() + 1), moved);

    EXPECT_EQ(moved, QModelIndex(held));
    EXPECT_TRUE(m_Model.IsExpanded(moved));
    EXPECT_TRUE(moved.data(CToviPropModel::FavoriteRole).toBool());
    // The expanded mark stays on bench alone and does not spread to its children.
    EXPECT_FALSE(m_Model.IsExpanded(m_Model.index(0, 0, moved)));
    EXPECT_EQ(m_Model.GetHandle(moved), handle);
    EXPECT_EQ(m_Model.FromHandle(handle), moved);

    // Never into itself, never after a node of another parent.
    EXPECT_FALSE(m_Model.MoveBranch(b, moved, -1).isValid());
    // The sibling belongs to b, not to the target parent a, so the move is refused and the layout
    // stays the same.
    EXPECT_FALSE(m_Model.MoveBranch(moved, a, m_Model.index(0, 0, b)).isValid());
    EXPECT_EQ(layout(), "A(a1,curl),B(b1,bench($SET_NUM_1,$SET_NUM_2))");

    // Handles of removed nodes lead nowhere and are not given again.
    const quint32 set1 = m_Model.GetHandle(m_Model.index(0, 0, moved));
    ASSERT_TRUE(m_Model.RemoveItem(moved));
    EXPECT_FALSE(m_Model.FromHandle(handle).isValid());
    EXPECT_FALSE(m_Model.FromHandle(set1).isValid());
    const QModelIndex again = add(a, "again", PropNodeLibrarySet);
    // The new node's handle is above set1, so set1's handle is not given out again.
    EXPECT_GT(m_Model.GetHandle(again), set1);
    m_Model.Reset();
    EXPECT_EQ(m_Model.rowCount(), 0);
}

TEST_F(PropModel, InsertItemPlacesAfterTheGivenSibling)
{
    const QModelIndex part = add({}, "P", PropNodePart);
    const QModelIndex first = add(part, "1", PropNodeProperty);
    add(part, "3", PropNodeProperty);
    // With first as the sibling, "2" goes right after "1" and before "3". The data read back holds
    // each field that was passed: value, Data1, type, choices and read-only.
    const QModelIndex two = m_Model.InsertItem(part, first, "2", "v", 7, PropNodeProperty, {"v", "w"}, true);
    EXPECT_EQ(layout(), "P(1,2,3)");
    const PROPITEM_DATA data = m_Model.GetItemData(two);
    EXPECT_EQ(data.csValue, "v");
    EXPECT_EQ(data.dwData1, 7u);
    EXPECT_EQ(data.nItemType, PropNodeProperty);
    EXPECT_EQ(data.csaChoices, QStringList({"v", "w"}));
    EXPECT_TRUE(data.bReadOnly);
    ASSERT_TRUE(m_Model.SetExData1(two, 0xDEADBEEF));
    EXPECT_EQ(two.data(CToviPropModel::Data1Role).toUInt(), 0xDEADBEEFu);
    // A sibling of another parent is refused.
    EXPECT_FALSE(m_Model.InsertItem({}, first, "x", {}, 0, PropNodePart, {}, false).isValid());
    EXPECT_EQ(layout(), "P(1,2,3)");
    // The expanded mark the view keeps.
    EXPECT_TRUE(m_Model.setData(part, true, CToviPropModel::ExpandedRole));
    EXPECT_TRUE(m_Model.IsExpanded(part));
}
// A whole tree filled at once reaches the views as one reset.
TEST_F(PropModel, FillingTellsTheViewsOnce)
{
    add({}, "old", PropNodePart);
    QSignalSpy inserted(&m_Model, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&m_Model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy moved(&m_Model, &QAbstractItemModel::rowsMoved);
    QSignalSpy changed(&m_Model, &QAbstractItemModel::dataChanged);
    QSignalSpy reset(&m_Model, &QAbstractItemModel::modelReset);
    m_Model.BeginFill();
    EXPECT_EQ(m_Model.rowCount(), 0);
    const QModelIndex a = add({}, "A", PropNodePart);
    const QModelIndex b = add({}, "B", PropNodePart);
    const QModelIndex set = add(a, "s", PropNodeLibrarySet);
    add(set, "$SET_NUM_1", PropNodeProperty);
    add(a, "gone", PropNodeProperty);
    // AddSetRowTexts puts texts for set rows into the table, which is why $SET_NUM_1 shows "Set 1"
    // after the fill.
    m_Model.AddSetRowTexts(2);
    m_Model.MoveBranch(set, b, -1);
    // The set has already moved to B, so row 0 of A is "gone".
    m_Model.RemoveItem(m_Model.index(0, 0, a));
    m_Model.SetFavoriteIcon(b, true);
    EXPECT_TRUE(m_Model.IsFilling());
    m_Model.EndFill();
    EXPECT_FALSE(m_Model.IsFilling());
    EXPECT_EQ(inserted.count() + removed.count() + moved.count() + changed.count(), 0);
    EXPECT_EQ(reset.count(), 1);
    EXPECT_EQ(layout(), "A,B(s($SET_NUM_1))");
    // Reads B, then its set s, then s's row $SET_NUM_1.
    EXPECT_EQ(m_Model.index(0, 0, m_Model.index(0, 0, m_Model.index(1, 0))).data().toString(), "Set 1");
}
} // namespace

// The builder's edits of an open file: deleting, moving exercises and foods
// across parts, the number of sets, adding a part from template fields.

#include "CToviItemEditor.h"
#include "CToviPathBuilder.h"
#include "itemTestSupport.h"
#include "toviUtils.h"

#include <QDate>
#include <gtest/gtest.h>

namespace
{
// Three parts around a header; "s1" holds rows of its own.
const char* const kThreeParts =
    "<item id=\"00002af9\" type=\"%1\" name=\"n\" readonly=\"%2\">"
    "<part name=\"A\"><property name=\"a1\">1</property>"
    "<set name=\"s1\"><property name=\"$SET_LABELS\" control=\"gridheader\">Reps|Weight|</property>"
    "<property name=\"$SET_NUM_1\" control=\"grid\">10|[]|</property></set>"
    "<set name=\"s2\"/></part>"
    "<header name=\"H\"/>"
    "<part name=\"B\"><property name=\"b1\">1</property><set name=\"t1\"/></part>"
    "<part name=\"C\"><property name=\"c1\">1</property></part></item>";

struct OpenFile : OpenItem
{
    CToviItemEditor editor{document};

    explicit OpenFile(const char* type = "workout", bool templ = false)
    {
        EXPECT_TRUE(Read(QString::fromLatin1(kThreeParts).arg(type, templ ? "1" : "0")));
    }
};

TEST(ItemEditor, DeletesExercisesAndAllButTheLastPart)
{
    // Each case opens a fresh file, deletes one node by path and checks the predicted result, the
    // sets left in each part and whether the file became modified.
    const struct
    {
        const char* type;
        // A '/'-separated path of names from the top level, resolved by Node, so "A/s1/$SET_NUM_1"
        // is a grid row inside exercise s1 of part A.
        const char* deleted;
        // Expected from CanDelete and from Delete alike, and also whether the document ends up
        // modified, because a refused delete must leave the file untouched.
        bool removed;
        const char* layout; // parts and their sets afterwards, properties left out
        // Empty in every case here, since at least one other part always remains.
        const char* warning;
    } cases[] = {
        {"workout", "A/s2", true, "H,A(s1),B(t1),C", ""},
        {"workout", "B", true, "H,A(s1,s2),C", ""},
        {"workout", "A/a1", false, "H,A(s1,s2),B(t1),C", ""}, // a property is no entry
        {"workout", "H", false, "H,A(s1,s2),B(t1),C", ""},
        {"workout", "A/s1/$SET_NUM_1", false, "H,A(s1,s2),B(t1),C", ""},
    };
    // Summarizes the top-level rows, listing under each only the children whose kind is
    // PropNodeLibrarySet. The untouched file gives "H,A(s1,s2),B(t1),C", with the header listed
    // first even though the XML places it between A and B.
    const auto layout = [](const OpenFile& file)
    {
        QStringList parts;
        for (int row = 0; row < file.model.rowCount(); ++row)
        {
            const QModelIndex part = file.model.index(row, 0);
            QStringList sets;
            for (int r = 0; r < file.model.rowCount(part); ++r)
                if (file.model.index(r, 0, part).data(CToviPropModel::NodeKindRole).toInt() ==
                    PropNodeLibrarySet)
                    sets.append(file.model.index(r, 0, part).data(CToviPropModel::NameRole).toString());
            const QString name = part.data(CToviPropModel::NameRole).toString();
            // A part with no sets, such as C, appears as its bare name.
            parts.append(sets.isEmpty() ? name : name + '(' + sets.join(',') + ')');
        }
        return parts.join(',');
    };
    for (const auto& c : cases)
    {
        OpenFile file(c.type);
        const QModelIndex node = file.Node(c.deleted);
        ASSERT_TRUE(node.isValid()) << c.deleted;
        // CanDelete must agree with what Delete then does.
        EXPECT_EQ(file.editor.CanDelete(node), c.removed) << c.deleted;
        QString warning;
        EXPECT_EQ(file.editor.Delete(node, &warning), c.removed) << c.deleted;
        EXPECT_EQ(layout(file), c.layout) << c.deleted;
        EXPECT_EQ(warning, c.warning);
        // Only a delete that succeeded may mark the document modified.
        EXPECT_EQ(file.document.IsModified(), c.removed) << c.deleted;
    }
    const OpenFile file;
    // The question quotes the node's name in double quotes.
    EXPECT_EQ(file.editor.DeleteQuestion(file.Node("A")), "Are you sure you want to delete \"A\"?");
}

// With A and B deleted, C is the only part left, and a third delete is refused with a message that
// depends on the file's type.
TEST(ItemEditor, TheOnlyPartStaysWithTheModulesMessage)
{
    for (const auto& [type, message] : {std::pair{"workout", "Your file must contain at least one workout."},
                                        std::pair{"diet", "Your file must contain at least meal."}})
    {
        OpenFile file(type);
        // The warning pointer is optional; these deletes are expected to succeed without it.
        ASSERT_TRUE(file.editor.Delete(file.Node("A")));
        ASSERT_TRUE(file.editor.Delete(file.Node("B")));
        QString warning;
        EXPECT_FALSE(file.editor.Delete(file.Node("C"), &warning));
        EXPECT_EQ(warning, message);
        // A refused delete leaves the part in the model.
        EXPECT_TRUE(file.Node("C").isValid());
        // Removed parts are remembered for the favorites clean-up.
        EXPECT_EQ(file.editor.GetRemovedPartNames(), QStringList({"A", "B"}));
        // The list is emptied only on request, here after it has been read.
        file.editor.ClearRemovedPartNames();
        EXPECT_TRUE(file.editor.GetRemovedPartNames().isEmpty());
    }
}

// The favorites clean-up names every part that is gone or renamed since the
// file was read or last saved, under the name it had then; a new part that
// takes a deleted part's name does not bring its favorite back.
TEST(ItemEditor, RemovedPartNamesFollowDeletesAndRenames)
{
    // B is renamed before A is deleted, yet the expected list reads A then B.
    OpenFile file;
    CToviPropModel& model = file.model;
    EXPECT_TRUE(file.editor.GetRemovedPartNames().isEmpty());
    ASSERT_TRUE(model.SetItemName(file.Node("B"), QStringLiteral("B2")));
    ASSERT_TRUE(file.editor.Delete(file.Node("A")));
    // A new part takes the deleted name "A" but does not take it off the list. The empty field
    // list gives a part with no fields.
    ASSERT_TRUE(file.editor.AddPart(QStringLiteral("A"), {}, QStringLiteral("bea")).isValid());
    EXPECT_EQ(file.editor.GetRemovedPartNames(), QStringList({"A", "B"}));

    // A part renamed and renamed back is the same part again.
    file.editor.ClearRemovedPartNames();
    // Renaming C records its old name, and renaming it back removes that entry again.
    ASSERT_TRUE(model.SetItemName(file.Node("C"), QStringLiteral("C2")));
    EXPECT_EQ(file.editor.GetRemovedPartNames(), QStringList{"C"});
    ASSERT_TRUE(model.SetItemName(file.Node("C2"), QStringLiteral("C")));
    EXPECT_TRUE(file.editor.GetRemovedPartNames().isEmpty());

    // Reading the file again starts from its parts as read.
    ASSERT_TRUE(file.editor.Delete(file.Node("C")));
    // Deleting C and then reading the same text again leaves the list empty.
    ASSERT_TRUE(file.Read(QString::fromLatin1(kThreeParts).arg("workout", "0")));
    EXPECT_TRUE(file.editor.GetRemovedPartNames().isEmpty());
}

// A meal's total property holds a key tied to that meal. Once the meal is deleted, the key no
// longer resolves, while the file-wide total name still does.
TEST(ItemEditor, DeletingAPartDropsItsTotals)
{
    OpenItem item;
    CToviItemEditor editor(item.document);
    ASSERT_TRUE(
        item.Read(QStringLiteral("<item id=\"1\" type=\"diet\" name=\"n\" readonly=\"0\">"
                                 "<part name=\"M1\"><property name=\"T\">$DYNVAR_TOTAL_FAT</property></part>"
                                 "<part name=\"M2\"/></item>")));
    // The key is whatever the model stored as the property's value after reading. It is checked
    // against the plain name separately at the end.
    const QString key = item.Node("M1/T").data(CToviPropModel::ValueRole).toString();
    QString shown;
    // The key must resolve before the delete so that the later failure shows the delete removed
    // it.
    ASSERT_TRUE(item.model.GetCallBackValue(key, shown));
    ASSERT_TRUE(editor.Delete(item.Node("M1")));
    EXPECT_FALSE(item.model.GetCallBackValue(key, shown));
    EXPECT_TRUE(item.model.GetCallBackValue(QStringLiteral("$DYNVAR_TOTAL_FAT"), shown));
}

// Move Up and Move Down exchange neighbours inside a part and cross into the
// part before or after, past the header, after that part's properties.
TEST(ItemEditor, MovesExercisesWithinAndAcrossParts)
{
    // Each case moves one node up or down on a fresh file and compares the full layout, properties
    // included.
    const struct
    {
        const char* node;
        bool up;
        bool possible;
        const char* layout;
    } cases[] = {
        {"A/s2", true, true, "H,A(a1,s2,s1($SET_LABELS,$SET_NUM_1)),B(b1,t1),C(c1)"},
        {"A/s1", true, false,
         "H,A(a1,s1($SET_LABELS,$SET_NUM_1),s2),B(b1,t1),C(c1)"}, // the header is no part
        {"B/t1", true, true, "H,A(a1,s1($SET_LABELS,$SET_NUM_1),s2,t1),B(b1),C(c1)"},
        {"A/s1", false, true, "H,A(a1,s2,s1($SET_LABELS,$SET_NUM_1)),B(b1,t1),C(c1)"},
        {"A/s2", false, true, "H,A(a1,s1($SET_LABELS,$SET_NUM_1)),B(b1,s2,t1),C(c1)"},
        {"B/t1", false, true, "H,A(a1,s1($SET_LABELS,$SET_NUM_1),s2),B(b1),C(c1,t1)"},
        {"B/b1", false, false, "H,A(a1,s1($SET_LABELS,$SET_NUM_1),s2),B(b1,t1),C(c1)"}, // a property
        {"B", false, false, "H,A(a1,s1($SET_LABELS,$SET_NUM_1),s2),B(b1,t1),C(c1)"},    // parts stay
    };
    // A fresh file for every case keeps the moves from piling up.
    for (const auto& c : cases)
    {
        OpenFile file;
        const QModelIndex node = file.Node(c.node);
        ASSERT_TRUE(node.isValid()) << c.node;
        // The branch is expanded first so that the moved index can be checked for keeping its
        // expanded state.
        file.model.ExpandBranch(node);
        // The prediction from CanMoveUp or CanMoveDown must match whether the move returns a valid
        // index.
        EXPECT_EQ(c.up ? file.editor.CanMoveUp(node) : file.editor.CanMoveDown(node), c.possible) << c.node;
        const QModelIndex moved = c.up ? file.editor.MoveUp(node) : file.editor.MoveDown(node);
        EXPECT_EQ(moved.isValid(), c.possible) << c.node;
        EXPECT_EQ(file.Layout(), c.layout) << c.node << (c.up ? " up" : " down");
        EXPECT_EQ(file.document.IsModified(), c.possible);
        if (c.possible)
        {
            // The moved node keeps its name. section('/', 1) takes the text after the first slash,
            // so "B/t1" gives "t1".
            EXPECT_EQ(moved.data(CToviPropModel::NameRole).toString(), QString(c.node).section('/', 1));
            EXPECT_TRUE(file.model.IsExpanded(moved));
        }
    }
    // The last exercise of the last part cannot go down; nothing moves in a template.
    OpenFile file;
    // Moving t1 down makes it the last child of C, the last part, so it can go up but no further
    // down.
    ASSERT_TRUE(file.editor.MoveDown(file.Node("B/t1")).isValid());
    EXPECT_FALSE(file.editor.CanMoveDown(file.Node("C/t1")));
    EXPECT_TRUE(file.editor.CanMoveUp(file.Node("C/t1")));
    // The second constructor argument writes readonly="1". Such a file refuses moves and deletes,
    // even for an exercise that could move in an ordinary file.
    OpenFile templ("workout", true);
    EXPECT_FALSE(templ.editor.CanMoveDown(templ.Node("A/s1")));
    EXPECT_FALSE(templ.editor.MoveDown(templ.Node("A/s1")).isValid());
    EXPECT_FALSE(templ.editor.CanDelete(templ.Node("A/s1")));
}

// Each case drags one node onto a target and checks where it lands, with the header removed so
// that the layouts start at A.
TEST(ItemEditor, DropsMoveExercisesWhereTheyLand)
{
    const struct
    {
        const char* node;
        const char* target;
        const char* layout;
    } cases[] = {
        {"A/s1", "C", "A(a1,s2),B(b1,t1),C(c1,s1)"},    {"A/s1", "C/c1", "A(a1,s2),B(b1,t1),C(c1,s1)"},
        {"A/s1", "A/s2", "A(a1,s2,s1),B(b1,t1),C(c1)"}, // from above: after it
        {"B/t1", "A/s1", "A(a1,t1,s1,s2),B(b1),C(c1)"}, // from elsewhere: before it
        {"A/s2", "A/s1", "A(a1,s2,s1),B(b1,t1),C(c1)"},
    };
    for (const auto& c : cases)
    {
        OpenFile file;
        // RemoveItem on the model drops the header before the drop is made.
        file.model.RemoveItem(file.Node("H"));
        EXPECT_TRUE(file.editor.MoveTo(file.Node(c.node), file.Node(c.target)).isValid()) << c.node;
        QString layout = file.Layout();
        // s1's own rows are stripped so the expected strings show only parts, properties and
        // exercises.
        layout.replace("($SET_LABELS,$SET_NUM_1)", "");
        EXPECT_EQ(layout, c.layout) << c.node << " onto " << c.target;
    }
    OpenFile file;
    // Neither the header nor a whole part can take part in a drop, and two refused drops leave the
    // file unmodified.
    EXPECT_FALSE(file.editor.MoveTo(file.Node("A/s1"), file.Node("H")).isValid());
    EXPECT_FALSE(file.editor.MoveTo(file.Node("A"), file.Node("B")).isValid());
    EXPECT_FALSE(file.document.IsModified());
}

TEST(ItemEditor, SetCountAppendsAndRemovesNumberedRows)
{
    const char* const exercise =
        "<item id=\"1\" type=\"workout\" name=\"n\" readonly=\"0\"><part name=\"A\"><set name=\"Bench\">"
        "<property name=\"$SET_LABELS\" control=\"gridheader\">Reps|Rest|Intensity|Weight|</property>"
        "<property name=\"$SET_NUM_1\" control=\"grid\">10|60|[]|80|</property>"
        "<property name=\"$SET_NUM_2\" control=\"grid\">8|60|[]|85|</property>"
        "<property name=\"$SET_NUM_3\" control=\"grid\">6|60|[]|90|</property>"
        "<property name=\"Equipment\">Bar</property></set></part></item>";
    // Each case asks for a new set count on Bench, which starts with three numbered rows.
    const struct
    {
        int count;
        bool accepted;
        // A null value skips the row check; thirty rows would only repeat the pattern.
        const char* rows;
    } cases[] = {
        {1, true, "$SET_LABELS,$SET_NUM_1,Equipment"},
        {3, true, "$SET_LABELS,$SET_NUM_1,$SET_NUM_2,$SET_NUM_3,Equipment"},
        {5, true, "$SET_LABELS,$SET_NUM_1,$SET_NUM_2,$SET_NUM_3,$SET_NUM_4,$SET_NUM_5,Equipment"},
        {30, true, nullptr},
        {0, false, "$SET_LABELS,$SET_NUM_1,$SET_NUM_2,$SET_NUM_3,Equipment"},
        {31, false, "$SET_LABELS,$SET_NUM_1,$SET_NUM_2,$SET_NUM_3,Equipment"},
    };
    for (const auto& c : cases)
    {
        OpenItem item;
        CToviItemEditor editor(item.document);
        ASSERT_TRUE(item.Read(QString::fromLatin1(exercise)));
        const QModelIndex bench = item.Node("A/Bench");
        ASSERT_TRUE(editor.CanModifySets(bench));
        ASSERT_EQ(editor.GetSetCount(bench), 3);
        EXPECT_EQ(editor.SetSetCount(bench, c.count), c.accepted) << c.count;
        // A refused count, either 0 or 31, leaves the count at 3.
        EXPECT_EQ(editor.GetSetCount(bench), c.accepted ? c.count : 3);
        if (c.rows)
        {
            // New numbered rows go after the existing ones and before Equipment, and a lower count
            // removes rows from the end.
            EXPECT_EQ(item.Layout(bench), c.rows) << c.count;
        }
        // Asking for the current count of 3 is accepted but does not mark the file modified.
        EXPECT_EQ(item.document.IsModified(), c.accepted && c.count != 3) << c.count;
        // New rows: a grid of one empty cell per label, shown as "Set n".
        if (c.count == 5)
        {
            const QModelIndex five = item.Node("A/Bench/$SET_NUM_5");
            EXPECT_EQ(five.data(CToviPropModel::CtrlTypeRole).toInt(), PropCtrlGrid);
            // Four labels (Reps, Rest, Intensity, Weight) give the new row four empty cells.
            EXPECT_EQ(five.data(CToviPropModel::ChoicesRole).toStringList(), QStringList(4, QString()));
            EXPECT_EQ(five.data().toString(), "Set 5");
            // In the saved XML each empty cell is written as "[]" inside a CDATA section.
            EXPECT_TRUE(item.document.GetXML().contains(
                "<property name=\"$SET_NUM_5\" readonly=\"0\" control=\"grid\"><![CDATA[[]|[]|[]|[]|]]>"));
            // An empty problem string means the saved XML passes the schema check.
            EXPECT_EQ(itemSchemaProblem(item.document.GetXML()), QString());
        }
    }
    OpenItem item;
    CToviItemEditor editor(item.document);
    ASSERT_TRUE(item.Read(QString::fromLatin1(exercise)));
    EXPECT_EQ(editor.SetCountPrompt(item.Node("A/Bench")),
              "Enter the number of sets you want to perform for 'Bench'");
    // Without labels, or in the diet module (serving amounts), no set count.
    EXPECT_FALSE(editor.CanModifySets(item.Node("A")));
    item.document.SetType(QStringLiteral("diet"));
    EXPECT_FALSE(editor.CanModifySets(item.Node("A/Bench")));
}

// A part made from the base template's part fields: the checked ones, with
// variables replaced, choice lists split and control kinds set.
TEST(ItemEditor, AddsAPartWithTheChosenFields)
{
    CToviXmlDocument templates;
    // The part fields come from the default templates content that ships with the builder.
    ASSERT_TRUE(templates.LoadXML(QString::fromUtf8(CToviPathBuilder::GetDefaultContent("templates.xml"))));
    QList<toviTemplateFieldTag> header, fields;
    ASSERT_TRUE(CToviTemplates::ReadFields(templates, QStringLiteral("workout"), header, fields));
    QStringList names;
    for (const toviTemplateFieldTag& field : fields)
        names.append(field.Label() + (field.checked ? "*" : ""));
    ASSERT_EQ(names, QStringList({"Level*", "Perceived Exertion", "Duration*", "Location", "Notes*"}));
    // Two more checked fields exercise variable replacement. Started is expected to become a
    // read-only date holding today's date, and By is expected to have the login name passed to
    // AddPart substituted, giving "jan's plan".
    fields.append({"", "Started", "1", "DATE", "$VAR_DATENOW", true});
    fields.append({"", "By", "", "", "$VAR_LOGINNAME's plan", true});

    OpenFile file;
    QString warning;
    const QModelIndex part =
        file.editor.AddPart(QStringLiteral("Tom's Workout"), fields, QStringLiteral("jan"), &warning);
    ASSERT_TRUE(part.isValid()) << warning;
    // The new part is appended as the last top-level row and is left expanded.
    EXPECT_EQ(part.row(), file.model.rowCount() - 1);
    EXPECT_TRUE(file.model.IsExpanded(part));
    EXPECT_TRUE(file.document.IsModified());
    EXPECT_EQ(file.Layout(part), "Level,Duration,Notes,Started,By");
    const QModelIndex level = file.Node("Tom's Workout/Level");
    // Level's choice list is split into entries, the first of which is empty.
    EXPECT_EQ(level.data(CToviPropModel::ChoicesRole).toStringList(),
              QStringList({"", "N/A", "Beginner", "Intermediate", "Expert"}));
    EXPECT_EQ(file.Node("Tom's Workout/Duration").data(CToviPropModel::CtrlTypeRole).toInt(), PropCtrlTime);
    const QModelIndex started = file.Node("Tom's Workout/Started");
    EXPECT_EQ(started.data(CToviPropModel::CtrlTypeRole).toInt(), PropCtrlDate);
    EXPECT_TRUE(started.data(CToviPropModel::ReadOnlyRole).toBool());
    // The stored value uses dd/MM/yyyy, while column 1 shows the same date in the system locale's
    // short format.
    EXPECT_EQ(started.data(CToviPropModel::ValueRole).toString(),
              QDate::currentDate().toString("dd/MM/yyyy"));
    EXPECT_EQ(started.siblingAtColumn(1).data().toString(),
              QLocale::system().toString(QDate::currentDate(), toviGetShortDateFormat()));
    EXPECT_EQ(file.Node("Tom's Workout/By").data(CToviPropModel::ValueRole).toString(), "jan's plan");
    EXPECT_EQ(itemSchemaProblem(file.document.GetXML()), QString());

    // The same name again, exactly, is refused with the module's message.
    for (const auto& [type, message] :
         {std::pair{
              "workout",
              "A workout with the name you specified already exists. Specify a different workout name."},
          std::pair{"diet",
                    "A meal with the name you specified already exists. Specify a different meal name."}})
    {
        OpenFile again(type);
        const int parts = again.model.rowCount();
        warning.clear();
        EXPECT_FALSE(
            again.editor.AddPart(QStringLiteral("B"), fields, QStringLiteral("jan"), &warning).isValid());
        EXPECT_EQ(warning, message);
        EXPECT_EQ(again.model.rowCount(), parts);
        EXPECT_FALSE(again.document.IsModified());
        EXPECT_TRUE(again.editor.AddPart(QStringLiteral("b"), fields, QStringLiteral("jan")).isValid());
    }
}

// The diet template's part fields hold totals: keyed to the new part.
TEST(ItemEditor, AddedMealsKeyTheirTotalsToThemselves)
{
    CToviXmlDocument templates;
    ASSERT_TRUE(templates.LoadXML(QString::fromUtf8(CToviPathBuilder::GetDefaultContent("templates.xml"))));
    QList<toviTemplateFieldTag> header, fields;
    ASSERT_TRUE(CToviTemplates::ReadFields(templates, QStringLiteral("diet"), header, fields));

    OpenFile file("diet");
    // The diet template's fields are added to a new meal, and its total must point at that meal.
    const QModelIndex meal = file.editor.AddPart(QStringLiteral("Meal 4"), fields, QStringLiteral("jan"));
    ASSERT_TRUE(meal.isValid());
    const QModelIndex total = file.Node("Meal 4/Total Energy");
    // The key is the total's name followed by the meal's handle as eight uppercase hex digits. A
    // handle of 0x2A would give "$DYNVAR_TOTAL_ENERGY_0000002A".
    const QString key = QString::asprintf("$DYNVAR_TOTAL_ENERGY_%08X", file.model.GetHandle(meal));
    EXPECT_EQ(total.data(CToviPropModel::ValueRole).toString(), key);
    EXPECT_TRUE(total.data(CToviPropModel::ReadOnlyRole).toBool());
    // A new meal with no foods shows its energy total as "0 kcal" in the display column.
    EXPECT_EQ(total.siblingAtColumn(1).data().toString(), "0 kcal");
}
} // namespace

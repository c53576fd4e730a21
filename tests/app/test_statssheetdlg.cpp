// The statistics sheet dialog on a real profile: the day's values in the
// user's units, edits stored through the property tree, the questions of
// Delete, Delete All and Close, items added from the template and the
// library, Copy From Date, and the sheet printed and exported as its own
// document. Dialogs, questions and files are played through their seams.

#include "CToviCalendarData.h"
#include "CToviDatabase.h"
#include "CToviExportOptionsDlg.h"
#include "CToviGoToDateDlg.h"
#include "CToviListCtrl.h"
#include "CToviPrintOptionsDlg.h"
#include "CToviPrintView.h"
#include "CToviPropCtrl.h"
#include "CToviStatsItemsDlg.h"
#include "CToviStatsSheetDlg.h"
#include "CToviXmlDocument.h"
#include "toviBuilderTestUtils.h"
#include "toviFileDialogScript.h"
#include "toviMessageBoxScript.h"
#include "toviPrintTestUtils.h"
#include "toviProfileTestUtils.h"
#include "toviQStringPrint.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace
{
using Script = toviDialogScript;

// Each test builds a fresh profile, writes StatsItem rows straight into its database, and opens
// the sheet for kDay in imperial units with a US locale. It then works the sheet through its
// buttons, its property model and its context menus. Message boxes, dialogs, file choosers and
// printers are answered by script objects that act while they are in scope. Results are read back
// both from the model's shown tree and from the database. The fixture's closed flag records that
// the sheet emitted finished, which is how a close is observed.
const QString kUser = QStringLiteral("mara");
const QDate kDay(2026, 5, 4);
// A second day, a week earlier, used as the source for Copy From Date.
const QDate kOtherDay(2026, 4, 27);
const QLocale kUs(QLocale::English, QLocale::UnitedStates);
// Lengths are in inches, weights in pounds and distances in miles. The rows are inserted with
// metric values, so every shown number here is a converted one.
const toviStatsUnitsTag kImperial{QStringLiteral("inch"), QStringLiteral("lb"), QStringLiteral("mile")};

class StatsSheetDialog : public testing::Test
{
protected:
    void SetUp() override
    {
        // Clearing the data folder before creating the profile gives each test an empty profile,
        // so rows from an earlier test never carry over. The check requires an empty error string
        // back from toviTestCreateProfile.
        toviTestClearDataFolder();
        ASSERT_EQ(toviTestCreateProfile(kUser, "pw"), QString());
    }

    // Opens its own connection for each statement, so seeding and checks do not go through the
    // sheet. A failure is reported together with the database's error text.
    static void Sql(const QString& sql, const QVariantList& params = {})
    {
        CToviDatabase db;
        ASSERT_EQ(db.Connect(CToviPathBuilder::GetProfileDbPath(kUser)), toviSuccess);
        ASSERT_EQ(db.Execute(sql, params), toviSuccess) << db.GetLastErrorDescription();
    }
    static void Insert(const QDate& day, const QString& name, double value, int category,
                       const QString& group, const QString& storage)
    {
        Sql(QStringLiteral("INSERT INTO StatsItem (StatsItemDate, StatsItemName, StatsItemValue, "
                           "StatsItemCategory, StatsItemGroup, StatsItemStorage) VALUES (?, ?, ?, ?, ?, ?)"),
            {day, name, value, category, group, storage});
    }
    // Writes six rows for one day. Four are body items (category 0) in three groups, and two are
    // exercise items (category 1) in a Cardio group. So the body side and the exercise side each
    // hold a group of the same name.
    static void InsertDay(const QDate& day)
    {
        Insert(day, "Weight", 80.0, 0, "General", "weight");
        Insert(day, "Body Fat", 18.5, 0, "General", "percentage");
        Insert(day, "Waist", 81.3, 0, "Measurements", "length");
        Insert(day, "Resting Heart Rate", 52, 0, "Cardio", "$PRECISION0 (bpm)");
        Insert(day, "Distance", 321.8694, 1, "Cardio", "distance");
        Insert(day, "Duration", 5400, 1, "Cardio", "time");
    }
    // "name=value" of the day's rows, by name, values with every digit.
    static QStringList Stored(const QDate& day)
    {
        CToviDatabase db;
        EXPECT_EQ(db.Connect(CToviPathBuilder::GetProfileDbPath(kUser)), toviSuccess);
        // Ordered by name and then by category, so a name used by both a body row and an exercise
        // row still comes back in a fixed order.
        const auto rows = db.GetRecordset(
            QStringLiteral("SELECT StatsItemName, StatsItemValue FROM StatsItem WHERE StatsItemDate = ? "
                           "ORDER BY StatsItemName, StatsItemCategory"),
            {day});
        // If the query fails, a single marker entry is returned, so comparisons fail visibly
        // instead of matching an empty list.
        if (!rows)
            return {"<unreadable>"};
        QStringList stored;
        for (rows->MoveFirst(); !rows->IsEOF(); rows->MoveNext())
            stored << Entry(rows->GetValue(0).toString(), rows->GetValue(1).toDouble());
        return stored;
    }
    static QString Entry(const QString& name, double value)
    {
        // Seventeen significant digits print a double closely enough to round-trip, so a check
        // catches any drift in a stored value. Whole numbers print bare: 17.0 becomes "17", which
        // is the text CloseAsksWhenChanged searches for.
        return name + '=' + QString::number(value, 'g', 17);
    }

    void Open(const toviStatsUnitsTag& units = kImperial)
    {
        // Replaces any earlier sheet, so a test may call Open several times. Each new sheet gets
        // its own finished connection.
        sheet = std::make_unique<CToviStatsSheetDlg>(kUser, kDay, units, kUs);
        connect(sheet.get());
    }
    void connect(CToviStatsSheetDlg* dialog)
    {
        // Sets closed on finished whether the dialog was accepted or rejected. Tests reset the
        // flag before a close they want to observe.
        QObject::connect(dialog, &QDialog::finished, [this] { closed = true; });
    }

    CToviPropModel* Model() const { return sheet->GetPropCtrl()->GetPropModel(); }

    // The tree as shown, one line per node indented by depth.
    QStringList Tree() const
    {
        QStringList lines;
        // Wrapping the lambda in std::function lets it call itself for each child, depth first.
        const std::function<void(const QModelIndex&, int)> walk = [&](const QModelIndex& parent, int depth)
        {
            for (int row = 0; row < Model()->rowCount(parent); ++row)
            {
                const QModelIndex node = Model()->index(row, 0, parent);
                // Indents two spaces per depth. A value is appended only when the node shows one,
                // so branches print as bare names.
                QString line = QString(depth * 2, ' ') + Model()->GetDisplayName(node);
                const QString value = Model()->GetDisplayValue(node);
                if (!value.isEmpty())
                    line += " = " + value;
                lines << line;
                walk(node, depth + 1);
            }
        };
        walk({}, 0);
        return lines;
    }

    // The value node of the row named name (the first found).
    QModelIndex Node(const QString& name) const
    {
        for (const toviStatsRowTag& row : sheet->GetSheet().GetRows())
            if (row.item.name == name)
                return sheet->FindNode(row.id);
        return {};
    }
    // Types text into the row's value as the editor stores it.
    bool Type(const QString& name, const QString& text)
    {
        // Column 1 holds the value. The tests expect setData to return true even for refused text,
        // because the refusal shows up as a message box.
        return Model()->setData(Node(name).siblingAtColumn(1), text, Qt::EditRole);
    }
    void Click(const char* button) { sheet->GetButton(button)->click(); }

    // Owned here so that each Open can replace the sheet. The finished connection captures this
    // fixture, not the sheet.
    std::unique_ptr<CToviStatsSheetDlg> sheet;
    bool closed = false;
};

// The day's rows in the user's units: the caption names the day, a body
// group and an exercise group of the same name stay apart, numbers carry
// their unit and times the time editor.
TEST_F(StatsSheetDialog, ShowsTheDayInTheUsersUnits)
{
    InsertDay(kDay);
    Open();
    // The title is "Statistics", then two spaces, a dash and the day in the US long date format.
    EXPECT_EQ(sheet->windowTitle(), "Statistics  - Monday, May 4, 2026");
    // Groups come in the order of their first row's name.
    EXPECT_EQ(Tree(), QStringList({"Body Statistics", "  General", "    Body Fat = 19 %",
                                   "    Weight = 176.4 lb", "  Cardio", "    Resting Heart Rate = 52 bpm",
                                   "  Measurements", "    Waist = 32.0 inch", "Exercise Statistics",
                                   "  Cardio", "    Distance = 200.01 mile", "    Duration = 01:30:00"}));
    const PROPITEM_DATA weight = Model()->GetItemData(Node("Weight"));
    EXPECT_TRUE(weight.bNumeric);
    EXPECT_EQ(weight.csUnit, "lb");
    EXPECT_EQ(weight.csValue, "176.4");
    // Numbers are edited as text with a separate unit, while a time uses the time control and is
    // not numeric.
    EXPECT_EQ(weight.nCtrlType, PropCtrlText);
    const PROPITEM_DATA duration = Model()->GetItemData(Node("Duration"));
    EXPECT_EQ(duration.nCtrlType, PropCtrlTime);
    EXPECT_FALSE(duration.bNumeric);
    // Branches cannot be edited; only values can.
    EXPECT_FALSE(Model()->flags(Model()->index(0, 1)) & Qt::ItemIsEditable);
    EXPECT_TRUE(Model()->flags(Node("Weight").siblingAtColumn(1)) & Qt::ItemIsEditable);

    // Delete needs a current row. The sheet opens with none, and making Waist current enables it.
    EXPECT_FALSE(sheet->GetButton("delete")->isEnabled());
    sheet->GetPropCtrl()->setCurrentIndex(Node("Waist"));
    EXPECT_TRUE(sheet->GetButton("delete")->isEnabled());
    EXPECT_TRUE(sheet->GetButton("deleteAll")->isEnabled());
    // For the remaining buttons, only their presence is checked.
    for (const char* button : {"addBody", "addExercise", "copyFrom", "save", "print", "export", "close"})
        EXPECT_NE(sheet->GetButton(button), nullptr) << button;
}

// Typed values are stored converted; values nobody typed stay exactly as
// they were; text that is no value is refused with a message and the row
// shows its value again.
TEST_F(StatsSheetDialog, EditsAreStoredAndOtherValuesKept)
{
    InsertDay(kDay);
    Open();
    // Typing 80 in pounds shows "80.0", and the save below stores 80 * 0.45359237 in the stored
    // unit.
    EXPECT_TRUE(Type("Weight", "80"));
    EXPECT_EQ(Model()->GetItemData(Node("Weight")).csValue, "80.0");
    // A time is typed as hh:mm:ss, so 00:01:30 is stored as 90 seconds.
    EXPECT_TRUE(
        Model()->setData(Node("Duration").siblingAtColumn(1), QStringLiteral("00:01:30"), Qt::EditRole));
    {
        // Scoped so the two refusal messages are counted apart from any message of the save below.
        toviMessageBoxScript answers;
        // Each refused text gives exactly one message, and the row keeps what it showed before.
        EXPECT_TRUE(Type("Distance", "inf"));
        ASSERT_EQ(answers.Count(), 1);
        EXPECT_EQ(answers.Last().text, "\"inf\" is not a value of \"Distance\".");
        // A number that cannot be stored says why.
        EXPECT_TRUE(Type("Distance", "-3"));
        ASSERT_EQ(answers.Count(), 2);
        EXPECT_EQ(answers.Last().text,
                  "\"-3\" is not a value of \"Distance\": a distance cannot be negative.");
    }
    // After both refusals, Distance still shows its original value.
    EXPECT_EQ(Model()->GetItemData(Node("Distance")).csValue, "200.01");

    toviMessageBoxScript answers;
    Click("save");
    EXPECT_EQ(answers.Count(), 0);
    EXPECT_TRUE(sheet->WasSaved());
    // Distance, Body Fat, Resting Heart Rate and Waist were never edited and come back with every
    // digit unchanged. Only Weight and Duration hold new values.
    EXPECT_EQ(Stored(kDay), QStringList({Entry("Body Fat", 18.5), Entry("Distance", 321.8694),
                                         Entry("Duration", 90), Entry("Resting Heart Rate", 52),
                                         Entry("Waist", 81.3), Entry("Weight", 80 * 0.45359237)}));
    // Saving marks the day as having statistics in the calendar data.
    EXPECT_TRUE(CToviCalendarData(kUser).ReadDay(kDay).statistics);
    // Nothing left to save: closing asks nothing.
    sheet->reject();
    EXPECT_TRUE(closed);
    EXPECT_EQ(answers.Count(), 0);
}

// Closing a changed sheet: Cancel stays, No drops the changes, Yes saves;
// a save that fails keeps the sheet open with the reason.
TEST_F(StatsSheetDialog, CloseAsksWhenChanged)
{
    InsertDay(kDay);
    struct
    {
        int answer;
        bool closes;
        bool saves;
    } const cases[] = {{IDCANCEL, false, false}, {IDNO, true, false}, {IDYES, true, true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.answer);
        Open();
        // Reset because the previous iteration's sheet may have set the flag when it closed.
        closed = false;
        ASSERT_TRUE(Type("Body Fat", "17"));
        toviMessageBoxScript answers{c.answer};
        Click("close");
        ASSERT_EQ(answers.Count(), 1);
        EXPECT_EQ(answers.Last().text, "The form has changed. Do you want to save your changes?");
        // Only the button set is compared; MB_TYPEMASK drops the other style bits.
        EXPECT_EQ(answers.Last().type & MB_TYPEMASK, unsigned(MB_YESNOCANCEL));
        EXPECT_EQ(closed, c.closes);
        EXPECT_EQ(sheet->WasSaved(), c.saves);
        EXPECT_EQ(Stored(kDay).contains("Body Fat=17"), c.saves);
    }

    // The trigger aborts every UPDATE of StatsItem with "frozen". Weight already exists, so the
    // save after Yes has to update it and fails.
    Sql("CREATE TRIGGER Frozen BEFORE UPDATE ON StatsItem BEGIN SELECT RAISE(ABORT, 'frozen'); END");
    Open();
    closed = false;
    ASSERT_TRUE(Type("Weight", "150"));
    const QStringList saved = Stored(kDay);
    // One scripted Yes answers the question, and the failure adds a second message, hence a count
    // of two.
    toviMessageBoxScript answers{IDYES};
    sheet->reject();
    ASSERT_EQ(answers.Count(), 2);
    EXPECT_TRUE(answers.Last().text.startsWith("The statistics could not be saved.")) << answers.Last().text;
    EXPECT_TRUE(answers.Last().text.contains("frozen"));
    // A failed save keeps the sheet open with its unsaved 150.0 and leaves the database as it was.
    EXPECT_FALSE(closed);
    EXPECT_EQ(Stored(kDay), saved);
    EXPECT_EQ(Model()->GetItemData(Node("Weight")).csValue, "150.0");
}

// Delete asks about the selected row, the context menu offers Save and the
// row's Delete, Delete All asks and leaves the two roots.
TEST_F(StatsSheetDialog, DeleteAskFirst)
{
    InsertDay(kDay);
    Open();
    sheet->GetPropCtrl()->setCurrentIndex(Node("Weight"));
    {
        // Answering No keeps the row and leaves the sheet unchanged.
        toviMessageBoxScript answers{IDNO};
        Click("delete");
        ASSERT_EQ(answers.Count(), 1);
        EXPECT_EQ(answers.Last().text, "Are you sure you want to delete \"Weight\"?");
        EXPECT_EQ(answers.Last().type & MB_TYPEMASK, unsigned(MB_YESNO));
    }
    EXPECT_TRUE(Node("Weight").isValid());
    EXPECT_FALSE(sheet->GetSheet().IsChanged());

    // The menu is built for the Body Fat row even though Weight is current, and its Delete names
    // that row.
    const std::unique_ptr<QMenu> menu(sheet->CreateContextMenu(Node("Body Fat")));
    ASSERT_EQ(menu->actions().size(), 2);
    EXPECT_EQ(menu->actions()[0]->text(), "&Save");
    EXPECT_EQ(menu->actions()[1]->text(), "&Delete \"Body Fat\"");
    {
        toviMessageBoxScript answers{IDYES};
        menu->actions()[1]->trigger();
        EXPECT_EQ(answers.Last().text, "Are you sure you want to delete \"Body Fat\"?");
    }
    EXPECT_FALSE(Node("Body Fat").isValid());
    EXPECT_TRUE(sheet->GetSheet().IsChanged());
    // On the Body Statistics root, the menu holds a single action.
    const std::unique_ptr<QMenu> branch(sheet->CreateContextMenu(Model()->index(0, 0)));
    EXPECT_EQ(branch->actions().size(), 1);

    {
        toviMessageBoxScript answers{IDYES};
        Click("deleteAll");
        EXPECT_EQ(answers.Last().text, "Are you sure you want to delete all items?");
    }
    // Delete All removes every row and group but keeps both roots, which leaves Delete All with
    // nothing to act on.
    EXPECT_EQ(Tree(), QStringList({"Body Statistics", "Exercise Statistics"}));
    EXPECT_FALSE(sheet->GetButton("deleteAll")->isEnabled());
    toviMessageBoxScript answers;
    // Saving the emptied sheet through the first menu's Save removes the day's rows and clears the
    // calendar flag. That menu still works after its own row was deleted.
    menu->actions()[0]->trigger();
    EXPECT_TRUE(Stored(kDay).isEmpty());
    EXPECT_FALSE(CToviCalendarData(kUser).ReadDay(kDay).statistics);
}

// Body items of the template not on the sheet yet, then the message when
// none is left; an exercise's items under its own branch.
TEST_F(StatsSheetDialog, AddsItemsFromTheTemplateAndTheLibrary)
{
    // Only Weight is on the sheet, so the template offers every body item except that one.
    Insert(kDay, "Weight", 80.0, 0, "General", "weight");
    Open();
    QList<toviStatsItemTag> body;
    ASSERT_TRUE(CToviStatsCatalog(kUser).GetBodyItems(body));
    int offered = 0;
    {
        Script dialogs{Script::As<CToviBodyStatsItemsDlg>(
            [&](CToviBodyStatsItemsDlg& dialog)
            {
                offered = dialog.GetList()->GetItemCount();
                for (int row = 0; row < dialog.GetList()->GetItemCount(); ++row)
                    EXPECT_NE(dialog.GetList()->GetItemText(row, 0), "Weight");
                dialog.GetList()->SelectItem(0);
                // Choosing the first and the last rows takes the sheet from one row to three.
                dialog.GetList()->SelectItem(offered - 1);
                return Script::Press(dialog, "ok");
            })};
        Click("addBody");
    }
    EXPECT_EQ(offered, body.size() - 1);
    EXPECT_EQ(sheet->GetSheet().GetRowCount(), 3);
    EXPECT_TRUE(sheet->GetSheet().IsChanged());
    {
        Script dialogs{Script::As<CToviBodyStatsItemsDlg>(
            [&](CToviBodyStatsItemsDlg& dialog)
            {
                // The two items just added are no longer offered.
                EXPECT_EQ(dialog.GetList()->GetItemCount(), offered - 2);
                dialog.GetList()->selectAll();
                return Script::Press(dialog, "ok");
            })};
        Click("addBody");
    }
    EXPECT_EQ(sheet->GetSheet().GetRowCount(), body.size());
    {
        // No dialog answer is scripted, because with nothing left to offer, the sheet shows a
        // message instead of the list.
        Script dialogs;
        toviMessageBoxScript answers;
        Click("addBody");
        ASSERT_EQ(answers.Count(), 1);
        EXPECT_EQ(answers.Last().text, "All fields are already included.");
    }

    QString exercise;
    {
        Script dialogs{Script::As<CToviExerciseStatsItemsDlg>(
            [&](CToviExerciseStatsItemsDlg& dialog)
            {
                // The exercise list offers more than a hundred entries, and the first one is
                // chosen.
                EXPECT_GT(dialog.GetList()->GetItemCount(), 100);
                dialog.GetList()->SelectItem(0);
                exercise = dialog.GetList()->GetItemText(0, 0);
                return Script::Press(dialog, "ok");
            })};
        Click("addExercise");
    }
    // The chosen exercise becomes one group, named after it, under the exercise root, and the
    // group's first row becomes current.
    const QList<toviStatsGroupTag>& groups = sheet->GetSheet().GetGroups(CToviStatsSheet::ExerciseRoot);
    ASSERT_EQ(groups.size(), 1);
    EXPECT_EQ(groups[0].name, exercise);
    ASSERT_FALSE(groups[0].rows.isEmpty());
    const QModelIndex first = sheet->FindNode(groups[0].rows[0].id);
    EXPECT_EQ(Model()->GetDisplayName(first.parent()), exercise);
    EXPECT_EQ(Model()->GetDisplayName(first.parent().parent()), "Exercise Statistics");
    EXPECT_EQ(sheet->GetPropCtrl()->currentIndex(), first);
}

// Copy From Date puts the other day's values on the sheet, which stays the
// sheet of its day; Cancel changes nothing.
TEST_F(StatsSheetDialog, CopyFromDate)
{
    InsertDay(kOtherDay);
    // kDay holds only Hips, which the copy is expected to remove.
    Insert(kDay, "Hips", 99.0, 0, "Measurements", "length");
    Open();
    {
        Script dialogs{Script::Cancel()};
        Click("copyFrom");
    }
    // Cancel leaves the single Hips row in place.
    EXPECT_EQ(sheet->GetSheet().GetRowCount(), 1);
    {
        Script dialogs{Script::As<CToviGoToDateDlg>(
            [](CToviGoToDateDlg& dialog)
            {
                EXPECT_EQ(dialog.windowTitle(), "Copy From Date");
                dialog.GetDateEdit()->setDate(kOtherDay);
                return Script::Press(dialog, "ok");
            })};
        Click("copyFrom");
    }
    // Copying replaces the sheet's rows with the other day's rows. Hips is gone and 80 kg shows as
    // 176.4 lb, while the title still names kDay.
    EXPECT_FALSE(Node("Hips").isValid());
    EXPECT_EQ(Model()->GetItemData(Node("Weight")).csValue, "176.4");
    EXPECT_EQ(sheet->windowTitle(), "Statistics  - Monday, May 4, 2026");
    EXPECT_TRUE(sheet->GetSheet().IsChanged());
    toviMessageBoxScript answers{IDYES};
    Click("close");
    EXPECT_TRUE(closed);
    // Yes on close saves the copied rows under kDay, so both days then store the same entries.
    EXPECT_EQ(Stored(kDay), Stored(kOtherDay));
}

// Print hands the sheet's document to the program's item page; Export
// writes the document itself, or its page, and says when it cannot.
TEST_F(StatsSheetDialog, PrintsAndExportsTheSheet)
{
    InsertDay(kDay);
    // A name and a group containing quotes, angle brackets and ampersands check that the printed
    // page escapes them.
    Insert(kDay, "Tom's \"Max\" <1RM> & more", 100, 1, "Bench & Co", "weight");
    Open();
    toviPrinterScript printers;
    {
        Script dialogs{Script::As<CToviPrintOptionsDlg>(
            [](CToviPrintOptionsDlg& dialog)
            {
                EXPECT_EQ(dialog.GetTitleEdit()->text(), "Statistics Sheet");
                return Script::Press(dialog, "ok");
            })};
        Click("print");
    }
    // The print view for the sheet window holds the page text. It is checked for the title, both
    // roots, converted values and the escaped markup.
    const QString page = CToviPrintView::ForWindow(sheet.get())->GetData();
    for (const char* shown :
         {"Statistics  - Monday, May 4, 2026", "Body Statistics", "Exercise Statistics", "176.4 lb",
          "01:30:00", "Tom's \"Max\" &lt;1RM&gt; &amp; more", "Bench &amp; Co"})
        EXPECT_TRUE(page.contains(QString::fromUtf8(shown))) << shown << "\n" << page;
    EXPECT_EQ(printers.Requests(), 1);

    QTemporaryDir dir;
    // Each call scripts the options dialog to pick a format and the file dialog to return path,
    // then clicks Export.
    const auto exportAs = [&](toviExportFormat format, const QString& path)
    {
        Script dialogs{Script::As<CToviExportOptionsDlg>(
            [format](CToviExportOptionsDlg& dialog)
            {
                // The Tvp format button is hidden when exporting a sheet.
                EXPECT_FALSE(dialog.GetFormatButton(toviExportFormat::Tvp)->isVisible());
                dialog.GetFormatButton(format)->setChecked(true);
                return Script::Press(dialog, "ok");
            })};
        toviFileDialogScript files{path};
        Click("export");
    };
    {
        toviMessageBoxScript answers;
        exportAs(toviExportFormat::Xml, dir.filePath("sheet.xml"));
        exportAs(toviExportFormat::Html, dir.filePath("sheet.htm"));
        EXPECT_EQ(answers.Count(), 0);
    }
    CToviXmlDocument exported;
    ASSERT_EQ(exported.Load(dir.filePath("sheet.xml")), 1) << exported.GetParseError();
    CToviXmlDocument document;
    ASSERT_EQ(document.LoadXML(sheet->GetSheet().GetDocument(sheet->windowTitle())), 1);
    // The XML file equals the sheet's own document built with the window title, with type "stats"
    // and that title as its name.
    EXPECT_EQ(exported.GetXML(), document.GetXML());
    EXPECT_EQ(exported.AsNode().GetValue("type"), "stats");
    EXPECT_EQ(exported.AsNode().GetValue("name"), sheet->windowTitle());
    const QString html = QString::fromUtf8(toviTestRead(dir.filePath("sheet.htm")));
    EXPECT_TRUE(html.contains("200.01 mile")) << html;

    toviMessageBoxScript answers;
    // The folder "missing" is never created inside the temporary directory, so writing fails and
    // one message reports it.
    exportAs(toviExportFormat::Xml, dir.filePath("missing/sheet.xml"));
    ASSERT_EQ(answers.Count(), 1);
    EXPECT_TRUE(answers.Last().text.startsWith("The file could not be written.")) << answers.Last().text;
}
} // namespace

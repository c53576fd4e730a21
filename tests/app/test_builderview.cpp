// The Workout Builder and the Diet Planner in the main window, on a real
// profile and its files: reached with F8 and F9, files made, edited, saved
// and opened again, folders made, renamed, moved to and deleted, the
// information page of each kind of node, and the question to save that
// leaving the builder asks. Dialogs are answered through their seam, message
// boxes through theirs.

#include "CMainFrame.h"
#include "CToviAddPartDlg.h"
#include "CToviBuilderView.h"
#include "CToviChoiceDlg.h"
#include "CToviCreateNewDlg.h"
#include "CToviDatabase.h"
#include "CToviEditEx.h"
#include "CToviExerciseWizardDlg.h"
#include "CToviFavorites.h"
#include "CToviFileTree.h"
#include "CToviHeaderBar.h"
#include "CToviHtmlCtrl.h"
#include "CToviLibrary.h"
#include "CToviListCtrl.h"
#include "CToviModuleData.h"
#include "CToviNameDlg.h"
#include "CToviNewFoodDlg.h"
#include "CToviNumberDlg.h"
#include "CToviPropCtrl.h"
#include "CToviServingDlg.h"
#include "CToviTitleBar.h"
#include "toviBuilderTestUtils.h"
#include "toviFrameTestUtils.h"
#include "toviGetLoginObject.h"
#include "toviMessageBoxScript.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace
{
using namespace toviBuilderCommand;
using Script = toviDialogScript;

// Profile the fixture logs in. Files created from the module's fields get this login name in the
// header's Name, as the reopen check expects. Favorites and the library are also looked up under
// this name.
const QString kUser = QStringLiteral("bea");

Script::Step Name(const QString& name)
{
    // Dialog step for the name dialog: it types name and presses OK, and the press's result is the
    // step's result. A name the dialog refuses shows up through the message box script, not as an
    // accepted dialog.
    return Script::As<CToviNameDlg>(
        [name](CToviNameDlg& dialog)
        {
            dialog.GetEdit()->setText(name);
            return Script::Press(dialog, "ok");
        });
}

Script::Step Choose(const QString& choice)
{
    // Dialog step for the choice dialog: it picks choice in the combo named "choices" and presses
    // OK. A choice that the list does not hold fails the test and prints its text.
    return Script::As<CToviChoiceDlg>(
        [choice](CToviChoiceDlg& dialog)
        {
            auto* list = dialog.findChild<QComboBox*>(QStringLiteral("choices"));
            EXPECT_GE(list->findText(choice), 0) << choice.toStdString();
            list->setCurrentIndex(list->findText(choice));
            return Script::Press(dialog, "ok");
        });
}

// "Create New..." with a name, the number of parts (index of the list: 0 is
// one, -1 keeps the choice the dialog starts with) and a folder.
Script::Step Create(const QString& name, int countIndex, const QString& folder)
{
    return Script::As<CToviCreateNewDlg>(
        [=](CToviCreateNewDlg& dialog)
        {
            dialog.GetNameEdit()->setText(name);
            // A countIndex of -1, or a dialog with no count list (as when creating from a
            // template), leaves the part count where the dialog starts it. The folder must be one
            // the dialog lists.
            if (dialog.GetCountList() && countIndex >= 0)
                dialog.GetCountList()->setCurrentIndex(countIndex);
            EXPECT_GE(dialog.GetFolderList()->findText(folder), 0) << folder.toStdString();
            dialog.GetFolderList()->setCurrentIndex(dialog.GetFolderList()->findText(folder));
            return Script::Press(dialog, "ok");
        });
}

Script::Step Part(const QString& name)
{
    // Dialog step for the add-part dialog: it types the part's name and presses OK.
    return Script::As<CToviAddPartDlg>(
        [name](CToviAddPartDlg& dialog)
        {
            dialog.GetNameEdit()->setText(name);
            return Script::Press(dialog, "ok");
        });
}

Script::Step Number(int value)
{
    // Dialog step for the number dialog, which asks both for numbers of sets and for serving
    // amounts. It sets value and presses OK.
    return Script::As<CToviNumberDlg>(
        [value](CToviNumberDlg& dialog)
        {
            dialog.SetValue(value);
            return Script::Press(dialog, "ok");
        });
}

// A workout file with exercises, as the builder writes them.
const char* const kExercises = R"(<?xml version="1.0" encoding="windows-1252" ?>
<item id="0" type="workout" name="Strength" readonly="0">
<header name="General"><property name="Description"><![CDATA[Two days]]></property></header>
<part name="Workout A">
<property name="Notes"><![CDATA[]]></property>
<set name="Squat"><property name="$SET_LABELS" control="gridheader"><![CDATA[Reps|Weight|]]></property>
<property name="$SET_NUM_1" control="grid"><![CDATA[5|80|]]></property>
<property name="$SET_NUM_2" control="grid"><![CDATA[5|85|]]></property>
<property name="$SET_NUM_3" control="grid"><![CDATA[5|90|]]></property></set>
<set name="Lunge"><property name="$SET_LABELS" control="gridheader"><![CDATA[Reps|]]></property>
<property name="$SET_NUM_1" control="grid"><![CDATA[10|]]></property></set>
</part>
<part name="Workout B">
<set name="Row"><property name="$SET_LABELS" control="gridheader"><![CDATA[Reps|]]></property>
<property name="$SET_NUM_1" control="grid"><![CDATA[8|]]></property></set>
</part>
</item>
)";

// Each test runs on a main window logged in as kUser. The helpers read the open file through the
// view's document model and the folders and files through the view's tree widget.
class BuilderView : public toviLoggedInFrameTest
{
protected:
    BuilderView() : toviLoggedInFrameTest(kUser) {}

    // F8 (or F9): the menu item with that key.
    CToviBuilderView* Show(int slot)
    {
        // Triggers the frame's action instead of sending the command. This also pins F8 to the
        // Workout Builder and F9 to the Diet Planner, and checks that the frame switched to that
        // slot.
        QAction* action = frame->GetAction(slot == CMainFrame::SlotWorkout ? toviCommand::WorkoutBuilder
                                                                           : toviCommand::DietPlanner);
        EXPECT_EQ(action->shortcut(),
                  QKeySequence(slot == CMainFrame::SlotWorkout ? Qt::Key_F8 : Qt::Key_F9));
        action->trigger();
        EXPECT_EQ(frame->CurrentModule(), slot);
        return frame->GetBuilderView(slot);
    }

    // The module data of the view (a new one after each AddFile).
    static CToviModuleData* Data(CToviBuilderView* view) { return view->GetModuleData(); }

    CToviPropModel& Model(CToviBuilderView* view) { return view->GetDocument().Model(); }

    // The first node named name (as stored) below parent.
    QModelIndex Find(CToviBuilderView* view, const QString& name, const QModelIndex& parent = {})
    {
        const CToviPropModel& model = Model(view);
        // Pre-order search: a node's own name is compared before its children, and a whole row's
        // subtree before the next row, so the first match in reading order wins. An invalid index
        // means that no node at any depth below parent has the name.
        for (int row = 0; row < model.rowCount(parent); ++row)
        {
            const QModelIndex node = model.index(row, 0, parent);
            if (model.GetItemData(node).csName == name)
                return node;
            if (const QModelIndex below = Find(view, name, node); below.isValid())
                return below;
        }
        return {};
    }

    // The names of the nodes under parent.
    QStringList Names(CToviBuilderView* view, const QModelIndex& parent = {})
    {
        QStringList names;
        const CToviPropModel& model = Model(view);
        // Only the direct children of parent, in row order, by their stored names.
        for (int row = 0; row < model.rowCount(parent); ++row)
            names << model.GetItemData(model.index(row, 0, parent)).csName;
        return names;
    }

    void Select(CToviBuilderView* view, const QModelIndex& node)
    {
        view->GetPropCtrl()->setCurrentIndex(node);
    }

    // The file-tree node with that text (the first one, depth first).
    QTreeWidgetItem* TreeItem(CToviBuilderView* view, const QString& text)
    {
        // Exact, recursive match over the whole tree. It gives nullptr when no node has the text,
        // which Children accepts and turns into an empty list.
        const QList<QTreeWidgetItem*> found =
            view->GetFileTree()->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
        return found.isEmpty() ? nullptr : found.first();
    }
    // The texts of the children of a file-tree node.
    static QStringList Children(const QTreeWidgetItem* item)
    {
        QStringList texts;
        for (int i = 0; item && i < item->childCount(); ++i)
            texts << item->child(i)->text(0);
        return texts;
    }

    // Adds a file to the module as an import would and shows it.
    QString AddFile(CToviBuilderView* view, const QString& document, const QString& folder = QString())
    {
        // Without a folder the file lands in [Inbox], as FoldersAndFiles shows. ReloadForProfile
        // is needed before the tree shows the file. An empty id fails the test and prints the
        // module's last error.
        const QString id = view->GetModuleData()->AddItem(document, true, folder);
        EXPECT_FALSE(id.isEmpty()) << view->GetModuleData()->GetLastError().toStdString();
        view->ReloadForProfile();
        return id;
    }
};

// A user's road: a new file with two workouts, a value typed, a workout
// added, parts deleted as far as the rules let them, saved, closed and
// opened again with everything as it was.
TEST_F(BuilderView, NewFileEditSaveAndReopen)
{
    CToviBuilderView* view = Show(CMainFrame::SlotWorkout);
    ASSERT_NE(view, nullptr);
    // A fresh profile has exactly these two personal folders, with Templates beside them and the
    // global header menu.
    EXPECT_EQ(Children(view->GetFileTree()->GetPersonalFolders()), QStringList({"[Inbox]", "My Files"}));
    EXPECT_EQ(view->GetFileTree()->GetTemplates()->text(0), QStringLiteral("Templates"));
    EXPECT_EQ(view->GetHeaderMenu(), toviBuilderMenu::Global);
    EXPECT_EQ(view->GetCommandText(New), QStringLiteral("&New Workout File..."));
    // Add Workout and Close are always offered; without a file they do nothing.
    EXPECT_TRUE(view->RunCommand(AddPart));
    // Add Workout and Close both report that they ran, even with no file open, and leave the
    // document empty.
    EXPECT_TRUE(view->RunCommand(Close));
    EXPECT_TRUE(Names(view).isEmpty());

    {
        // The first Create New presses OK with an empty name, which the dialog refuses with one
        // warning; the step then rejects, so no file is made. The second creates Leg Day with
        // count index 1, which is two workouts, since index 0 is one.
        Script dialogs{Script::As<CToviCreateNewDlg>(
                           [](CToviCreateNewDlg& dialog)
                           {
                               EXPECT_EQ(dialog.GetTabs()->count(), 2);
                               EXPECT_EQ(dialog.GetTabs()->tabText(1), QStringLiteral("Options"));
                               EXPECT_EQ(dialog.GetCountList()->currentText(), QStringLiteral("1 Workout"));
                               EXPECT_EQ(dialog.GetNameEdit()->placeholderText(),
                                         QStringLiteral("<Enter workout file name here>"));
                               // An empty name never closes the dialog.
                               toviMessageBoxScript empty;
                               EXPECT_EQ(Script::Press(dialog, "ok"), int(QDialog::Rejected));
                               EXPECT_EQ(empty.Count(), 1);
                               EXPECT_EQ(empty.Last().text,
                                         QStringLiteral("The name field is empty. Please enter a name."));
                               return int(QDialog::Rejected);
                           }),
                       Create(QStringLiteral("Leg Day"), 1, QStringLiteral("My Files"))};
        // An unknown command string is not run and returns false.
        EXPECT_FALSE(view->RunCommand(QStringLiteral("no such command")));
        EXPECT_TRUE(view->RunCommand(New));
        EXPECT_FALSE(view->IsFileOpen());
        EXPECT_TRUE(view->RunCommand(New));
        EXPECT_EQ(dialogs.Captions(), QStringList(2, QStringLiteral("Create New Workout File")));
    }
    // A created file opens at once and is selected in its folder. The header bar shows its name
    // and a close button, and the file is not modified yet.
    ASSERT_TRUE(view->IsFileOpen());
    const QString id = view->GetOpenId();
    EXPECT_EQ(id, QStringLiteral("00002af9"));
    EXPECT_EQ(view->GetHeaderBar()->GetText(), QStringLiteral("Leg Day"));
    EXPECT_TRUE(view->GetHeaderBar()->HasCloseButton());
    EXPECT_EQ(view->GetHeaderMenu(), toviBuilderMenu::Header);
    EXPECT_EQ(Children(TreeItem(view, QStringLiteral("My Files"))), QStringList{"Leg Day"});
    EXPECT_EQ(view->GetFileTree()->currentItem(), TreeItem(view, QStringLiteral("Leg Day")));
    EXPECT_EQ(Names(view), QStringList({"General", "Workout A", "Workout B"}));
    EXPECT_FALSE(view->IsModified());
    EXPECT_FALSE(view->IsCommandEnabled(Save));

    // A value typed into the tree.
    const QString typed = QStringLiteral("Heavy day: ł 日本 😀 ]]> it's");
    // Column 1 holds the value. The text holds characters from several scripts, an emoji, a CDATA
    // end sequence and an apostrophe. The reopen below expects it back unchanged.
    ASSERT_TRUE(Model(view).setData(Find(view, QStringLiteral("Description")).siblingAtColumn(1), typed));
    EXPECT_TRUE(view->IsModified());
    EXPECT_TRUE(view->IsCommandEnabled(Save));

    // A workout added; a name the file has already is refused.
    {
        // The first name adds a part. The second repeats an existing part and is refused with one
        // warning, so the file ends with the header and three workouts.
        Script dialogs{Part(QStringLiteral("Cardio")), Part(QStringLiteral("Workout A"))};
        toviMessageBoxScript answers;
        EXPECT_EQ(view->GetCommandText(AddPart), QStringLiteral("Add &Workout..."));
        EXPECT_TRUE(view->RunCommand(AddPart));
        EXPECT_TRUE(view->RunCommand(AddPart));
        EXPECT_EQ(dialogs.Captions(), QStringList(2, QStringLiteral("Add Workout")));
        ASSERT_EQ(answers.Count(), 1);
        EXPECT_EQ(answers.Last().text, QStringLiteral("A workout with the name you specified already exists. "
                                                      "Specify a different workout name."));
    }
    EXPECT_EQ(Names(view), QStringList({"General", "Workout A", "Workout B", "Cardio"}));
    // The added part already holds these three fields, in this order.
    EXPECT_EQ(Names(view, Find(view, QStringLiteral("Cardio"))), QStringList({"Level", "Duration", "Notes"}));

    // Parts are deleted after a question; the only one left stays.
    Select(view, Find(view, QStringLiteral("Cardio")));
    // Once a part is selected, the delete command's text names it.
    EXPECT_EQ(view->GetCommandText(DeleteItem), QStringLiteral("&Delete \"Cardio\"..."));
    {
        // Answers in order: No keeps Cardio, Yes deletes Cardio, Yes deletes Workout B. Deleting
        // Workout A, the last part, asks nothing and gets a warning instead, so four messages in
        // all.
        toviMessageBoxScript answers{IDNO, IDYES, IDYES};
        EXPECT_TRUE(view->RunCommand(DeleteItem));
        EXPECT_EQ(Names(view), QStringList({"General", "Workout A", "Workout B", "Cardio"}));
        EXPECT_TRUE(view->RunCommand(DeleteItem));
        Select(view, Find(view, QStringLiteral("Workout B")));
        EXPECT_TRUE(view->RunCommand(DeleteItem));
        EXPECT_EQ(answers.Requests()[0].text, QStringLiteral("Are you sure you want to delete \"Cardio\"?"));
        EXPECT_EQ(answers.Requests()[0].type, unsigned(MB_YESNO | MB_ICONQUESTION));
        Select(view, Find(view, QStringLiteral("Workout A")));
        EXPECT_TRUE(view->RunCommand(DeleteItem));
        ASSERT_EQ(answers.Count(), 4);
        EXPECT_EQ(answers.Last().text, QStringLiteral("Your file must contain at least one workout."));
        EXPECT_EQ(answers.Last().type, unsigned(MB_OK | MB_ICONWARNING));
    }
    EXPECT_EQ(Names(view), QStringList({"General", "Workout A"}));
    // The header is no part: it has no delete.
    Select(view, Find(view, QStringLiteral("General")));
    // The header cannot be deleted, and the command falls back to its generic text.
    EXPECT_FALSE(view->IsCommandEnabled(DeleteItem));
    EXPECT_EQ(view->GetCommandText(DeleteItem), QStringLiteral("&Delete Item"));

    {
        toviMessageBoxScript answers;
        // A successful save shows an information message, clears the modified flag and disables
        // Save again.
        EXPECT_TRUE(view->RunCommand(Save));
        ASSERT_EQ(answers.Count(), 1);
        EXPECT_EQ(answers.Last().text, QStringLiteral("The file has been successfully saved."));
        EXPECT_EQ(answers.Last().type, unsigned(MB_OK | MB_ICONINFORMATION));
    }
    EXPECT_FALSE(view->IsModified());
    EXPECT_FALSE(view->IsCommandEnabled(Save));

    {
        toviMessageBoxScript answers;
        // Closing an unmodified file asks nothing, empties the document and stays in the Workout
        // Builder.
        EXPECT_TRUE(view->RunCommand(Close));
        EXPECT_EQ(answers.Count(), 0);
    }
    EXPECT_FALSE(view->IsFileOpen());
    EXPECT_TRUE(Names(view).isEmpty());
    EXPECT_EQ(frame->CurrentModule(), CMainFrame::SlotWorkout);

    // Opened again from the tree, as Enter or a double click does.
    view->GetFileTree()->setCurrentItem(TreeItem(view, QStringLiteral("Leg Day")));
    EXPECT_EQ(view->GetCommandText(Open), QStringLiteral("&Open"));
    // itemActivated is the signal Enter and a double click raise on the tree. It opens the
    // selected file again under the same id.
    emit view->GetFileTree()->itemActivated(TreeItem(view, QStringLiteral("Leg Day")), 0);
    ASSERT_TRUE(view->IsFileOpen());
    EXPECT_EQ(view->GetOpenId(), id);
    EXPECT_EQ(Names(view), QStringList({"General", "Workout A"}));
    EXPECT_EQ(Model(view).GetItemData(Find(view, QStringLiteral("Description"))).csValue, typed);
    // The Name field was filled with the login name when the file was created, and it was saved
    // with the file.
    EXPECT_EQ(Model(view).GetItemData(Find(view, QStringLiteral("Name"))).csValue, kUser);
    EXPECT_FALSE(view->IsModified());
}

// Leaving the builder with a modified file asks to save it: Yes saves and
// leaves, No leaves without saving, Cancel keeps everything as it was.
TEST_F(BuilderView, LeavingAsksToSave)
{
    CToviBuilderView* view = Show(CMainFrame::SlotWorkout);
    // Added without a folder, so the file sits in [Inbox]. stored keeps its bytes so that cases
    // that must not save can show the file unchanged.
    const QString id = AddFile(view, QString::fromLatin1(kExercises));
    const QString path = view->GetModuleData()->GetItemPath(id);
    const QByteArray stored = toviTestRead(path);

    // For each case: how the builder is left, the answer given to the save question, whether the
    // Workout Builder was left, and whether the edit reached the file.
    struct Case
    {
        const char* what;
        std::function<void()> leave;
        int answer;
        bool left;
        bool saved;
    } cases[] = {
        {"Home, Cancel", [&] { frame->SendCommand(toviCommand::Home); }, IDCANCEL, false, false},
        {"Back, Cancel", [&] { frame->SendCommand(toviCommand::Back); }, IDCANCEL, false, false},
        {"closing, Cancel", [&] { EXPECT_FALSE(frame->close()); }, IDCANCEL, false, false},
        {"Diet Planner, No", [&] { frame->SendCommand(toviCommand::DietPlanner); }, IDNO, true, false},
        {"Home, Yes", [&] { frame->SendCommand(toviCommand::Home); }, IDYES, true, true},
    };
    // The cases run in order on the same file. The three Cancel cases stay, the No case goes to
    // the Diet Planner without saving, and the Yes case saves and goes Home.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // An earlier case may have left the builder, so it is shown again first.
        if (frame->CurrentModule() != CMainFrame::SlotWorkout)
            Show(CMainFrame::SlotWorkout);
        // The back history before leaving; a cancelled leave must keep it as it was.
        const QList<int> back = frame->GetBackHistory();
        view->GetFileTree()->setCurrentItem(TreeItem(view, QStringLiteral("Strength")));
        ASSERT_TRUE(view->RunCommand(Open));
        // Each case writes a value of its own, so the saved check cannot see an earlier case's
        // edit.
        const QString value = QStringLiteral("edited before %1").arg(QLatin1String(c.what));
        ASSERT_TRUE(Model(view).setData(Find(view, QStringLiteral("Notes")).siblingAtColumn(1), value));

        toviMessageBoxScript answers{c.answer};
        // Every way of leaving asks the same Yes/No/Cancel question exactly once.
        c.leave();
        ASSERT_EQ(answers.Count(), 1);
        EXPECT_EQ(answers.Last().text,
                  QStringLiteral("\"Strength\" has changed. Do you want to save your changes?"));
        EXPECT_EQ(answers.Last().type, unsigned(MB_YESNOCANCEL | MB_ICONQUESTION));
        // Leaving closes the file and its changes go with it; staying keeps it open and modified.
        EXPECT_EQ(frame->CurrentModule() != CMainFrame::SlotWorkout, c.left);
        EXPECT_EQ(view->IsFileOpen(), !c.left);
        EXPECT_EQ(view->IsModified(), !c.left);
        if (!c.left)
        {
            // A cancelled leave keeps the back history and the window. For closing, close() itself
            // has returned false.
            EXPECT_EQ(frame->GetBackHistory(), back);
            EXPECT_TRUE(frame->isVisible());
        }
        EXPECT_EQ(toviTestRead(path).contains(value.toUtf8()), c.saved);
        if (!c.saved)
        {
            // Not saved means the file is byte for byte as stored.
            EXPECT_EQ(toviTestRead(path), stored);
        }
        if (!c.left)
        {
            // Closing a modified file asks again. No discards the change, so the next case opens
            // the file from disk.
            toviMessageBoxScript discard{IDNO};
            EXPECT_TRUE(view->RunCommand(Close));
        }
    }

    // Logout, confirmed, with the file kept (Cancel): still logged in, the
    // file still open and modified.
    Show(CMainFrame::SlotWorkout);
    view->GetFileTree()->setCurrentItem(TreeItem(view, QStringLiteral("Strength")));
    ASSERT_TRUE(view->RunCommand(Open));
    ASSERT_TRUE(Model(view).setData(Find(view, QStringLiteral("Notes")).siblingAtColumn(1),
                                    QStringLiteral("kept open at logout")));
    {
        // The logout's own confirmation is answered Yes, then the save question is answered
        // Cancel. The logout stops, so the user stays logged in with the file open and modified.
        toviMessageBoxScript answers{IDYES, IDCANCEL};
        frame->SendCommand(toviCommand::Logout);
        ASSERT_EQ(answers.Count(), 2);
        EXPECT_EQ(answers.Last().type, unsigned(MB_YESNOCANCEL | MB_ICONQUESTION));
        // Lets queued work run before the login state is checked.
        toviSpinEvents(100);
        EXPECT_TRUE(toviGetLoginObject()->SomeoneLogged());
        EXPECT_EQ(frame->CurrentModule(), CMainFrame::SlotWorkout);
        EXPECT_TRUE(view->IsModified());
    }
    {
        toviMessageBoxScript discard{IDNO};
        EXPECT_TRUE(view->RunCommand(Close));
    }

    // Logged out by another program: the file may be saved, not kept.
    Show(CMainFrame::SlotWorkout);
    view->GetFileTree()->setCurrentItem(TreeItem(view, QStringLiteral("Strength")));
    ASSERT_TRUE(view->RunCommand(Open));
    ASSERT_TRUE(Model(view).setData(Find(view, QStringLiteral("Notes")).siblingAtColumn(1),
                                    QStringLiteral("kept at logout")));
    // Only one answer is scripted. A logout started outside this window asks Yes/No without
    // Cancel, and Yes saves the file before the login page shows.
    toviMessageBoxScript answers{IDYES};
    // The spy lets the test wait until the frame has handled the logout it was told of.
    QSignalSpy handled(frame.get(), &CMainFrame::loginHandled);
    toviGetLoginObject()->LogOut();
    ASSERT_TRUE(toviWaitFor([&] { return !handled.isEmpty(); }, 10000));
    ASSERT_EQ(answers.Count(), 1);
    EXPECT_EQ(answers.Last().type, unsigned(MB_YESNO | MB_ICONQUESTION));
    EXPECT_EQ(frame->CurrentModule(), CMainFrame::SlotLogin);
    EXPECT_FALSE(view->IsFileOpen());
    EXPECT_TRUE(toviTestRead(path).contains("kept at logout"));
}

// The texts of a menu's items, separators as "-", the default one in [].
QStringList MenuTexts(const QMenu* menu)
{
    QStringList texts;
    for (const QAction* action : menu->actions())
    {
        // Disabled items get " (off)" and the default action is bracketed, so each expected list
        // pins both the enabled state and the default.
        QString text = action->isSeparator() ? QStringLiteral("-") : action->text();
        if (!action->isSeparator() && !action->isEnabled())
            text += QStringLiteral(" (off)");
        texts << (action == menu->defaultAction() ? QLatin1Char('[') + text + QLatin1Char(']') : text);
    }
    return texts;
}

// Folders made, renamed, moved to (menu and drag) and deleted with their
// files; files renamed and deleted.
TEST_F(BuilderView, FoldersAndFiles)
{
    CToviBuilderView* view = Show(CMainFrame::SlotWorkout);
    const QString id = AddFile(view, QString::fromLatin1(kExercises));
    CToviFileTree* tree = view->GetFileTree();
    // Added without a folder, the file is in [Inbox].
    EXPECT_EQ(Children(tree->GetInbox()), QStringList{"Strength"});

    tree->setCurrentItem(tree->GetPersonalFolders());
    // Menu of Personal Folders. Rename Folder is disabled because the node is not a folder of the
    // user's.
    EXPECT_EQ(MenuTexts(view->CreateFileTreeMenu(tree->GetPersonalFolders()).get()),
              QStringList({"&New Workout File...", "&Import Workout File...", "Import &Template...", "-",
                           "&Resource Center...", "-", "New &Folder..."}));
    EXPECT_FALSE(view->IsCommandEnabled(RenameFolder));
    {
        // Three New Folder dialogs. "[inbox]" is refused as the existing [Inbox] whatever its
        // case, and "My Files" as existing. The third checks the empty dialog and its filter: "/"
        // is dropped, leaving "Plans".
        Script dialogs{
            Name(QStringLiteral("[inbox]")), Name(QStringLiteral("My Files")),
            Script::As<CToviNameDlg>(
                [](CToviNameDlg& dialog)
                {
                    EXPECT_EQ(dialog.GetEdit()->placeholderText(), QStringLiteral("<Enter name here>"));
                    EXPECT_EQ(dialog.GetEdit()->GetIllegalChars(), QStringLiteral("\\/:*?\"|'<>&%_$;"));
                    // OK stays disabled while the name is empty.
                    EXPECT_FALSE(dialog.GetOkButton()->isEnabled());
                    dialog.GetEdit()->setText(QStringLiteral("Pl/ans"));
                    EXPECT_EQ(dialog.GetName(), QStringLiteral("Plans"));
                    return Script::Press(dialog, "ok");
                })};
        toviMessageBoxScript answers;
        for (int i = 0; i < 3; ++i)
            EXPECT_TRUE(view->RunCommand(NewFolder));
        EXPECT_EQ(dialogs.Captions(), QStringList(3, QStringLiteral("New Folder...")));
        // Only the two refused names warn. The accepted folder comes after My Files and is
        // selected.
        ASSERT_EQ(answers.Count(), 2);
        for (const toviMessageBoxRequest& request : answers.Requests())
        {
            EXPECT_EQ(request.text, QStringLiteral("A folder with the name you specified already exists. "
                                                   "Specify a different folder name."));
            EXPECT_EQ(request.type, unsigned(MB_OK | MB_ICONWARNING));
        }
    }
    EXPECT_EQ(Children(tree->GetPersonalFolders()), QStringList({"[Inbox]", "My Files", "Plans"}));
    EXPECT_EQ(tree->currentItem(), TreeItem(view, QStringLiteral("Plans")));
    // A user folder's menu offers only renaming and deleting it.
    EXPECT_EQ(MenuTexts(view->CreateFileTreeMenu(tree->currentItem()).get()),
              QStringList({"Rena&me Folder...", "De&lete Folder"}));

    {
        Script dialogs{Script::As<CToviNameDlg>(
            [](CToviNameDlg& dialog)
            {
                EXPECT_EQ(dialog.GetName(), QStringLiteral("Plans"));
                dialog.GetEdit()->setText(QStringLiteral("Programs"));
                return Script::Press(dialog, "ok");
            })};
        EXPECT_TRUE(view->RunCommand(RenameFolder));
        EXPECT_EQ(dialogs.Captions(), QStringList{"Rename Folder..."});
    }
    // The rename reaches the module data's folder list, not only the tree.
    EXPECT_EQ(Data(view)->GetFolderNames(), QStringList({"[Inbox]", "My Files", "Programs"}));

    // Move To... and a drag back into the inbox.
    QTreeWidgetItem* file = TreeItem(view, QStringLiteral("Strength"));
    tree->setCurrentItem(file);
    // A file's menu, with Open as its default action.
    EXPECT_EQ(MenuTexts(view->CreateFileTreeMenu(file).get()),
              QStringList({"[&Open]", "&Export...", "&Print...", "&Move To...", "&Rename...", "&Delete"}));
    {
        Script dialogs{Choose(QStringLiteral("Programs"))};
        EXPECT_TRUE(view->RunCommand(MoveTo));
        EXPECT_EQ(dialogs.Captions(), QStringList{"Move To"});
    }
    EXPECT_EQ(file->parent(), TreeItem(view, QStringLiteral("Programs")));
    EXPECT_EQ(tree->currentItem(), file);
    // The module data records the file's folder by name.
    EXPECT_EQ(Data(view)->GetFolderOfItem(id), QStringLiteral("Programs"));
    // Dropping onto [Inbox] moves the file there, and the module data then stores an empty folder
    // name for it.
    emit tree->itemDropped(file, tree->GetInbox());
    EXPECT_EQ(file->parent(), tree->GetInbox());
    EXPECT_EQ(Data(view)->GetFolderOfItem(id), QString());
    {
        // Moved back to Programs, so that deleting the folder below takes the file with it.
        Script dialogs{Choose(QStringLiteral("Programs"))};
        EXPECT_TRUE(view->RunCommand(MoveTo));
    }

    // Renamed while it is open: the header and the next save keep the name.
    ASSERT_TRUE(view->RunCommand(Open));
    {
        Script dialogs{Name(QStringLiteral("Strength II"))};
        // One rename changes the tree node, the header bar, the module's name and the name
        // attribute in the stored XML.
        EXPECT_TRUE(view->RunCommand(Rename));
        EXPECT_EQ(dialogs.Captions(), QStringList{"Rename Item..."});
    }
    EXPECT_EQ(file->text(0), QStringLiteral("Strength II"));
    EXPECT_EQ(view->GetHeaderBar()->GetText(), QStringLiteral("Strength II"));
    EXPECT_EQ(Data(view)->GetName(id), QStringLiteral("Strength II"));
    EXPECT_TRUE(Data(view)->LoadItem(id).GetXML().contains(QStringLiteral("name=\"Strength II\"")));

    // A folder goes with its files after one question; No keeps it.
    tree->setCurrentItem(TreeItem(view, QStringLiteral("Programs")));
    {
        // No to the first Delete Folder keeps Programs. Yes to the second removes it together with
        // the open Strength II, which is then closed.
        toviMessageBoxScript answers{IDNO, IDYES};
        EXPECT_TRUE(view->RunCommand(DeleteFolder));
        EXPECT_EQ(Children(tree->GetPersonalFolders()), QStringList({"[Inbox]", "My Files", "Programs"}));
        EXPECT_TRUE(view->RunCommand(DeleteFolder));
        ASSERT_EQ(answers.Count(), 2);
        EXPECT_EQ(answers.Last().text,
                  QStringLiteral("Are you sure you want to delete Programs and all its content?"));
        EXPECT_EQ(answers.Last().type, unsigned(MB_YESNO | MB_ICONQUESTION));
    }
    EXPECT_EQ(Children(tree->GetPersonalFolders()), QStringList({"[Inbox]", "My Files"}));
    EXPECT_FALSE(Data(view)->Contains(id));
    EXPECT_FALSE(view->IsFileOpen());
    // The module no longer lists the file, while a file at its path is still on disk, as this
    // expects.
    EXPECT_TRUE(QFile::exists(Data(view)->GetItemPath(id)));

    // A file deleted from the tree: No leaves it without a word.
    const QString second = AddFile(view, QString::fromLatin1(kExercises));
    tree->setCurrentItem(TreeItem(view, QStringLiteral("Strength")));
    {
        // No to the delete question keeps the file and shows nothing more; Yes deletes it. Each
        // command asks one question.
        toviMessageBoxScript answers{IDNO, IDYES};
        EXPECT_TRUE(view->RunCommand(Delete));
        EXPECT_TRUE(Data(view)->Contains(second));
        EXPECT_EQ(answers.Count(), 1);
        EXPECT_TRUE(view->RunCommand(Delete));
        EXPECT_EQ(answers.Count(), 2);
        EXPECT_EQ(answers.Last().text, CToviModuleData::DeleteItemQuestion(QStringLiteral("Strength")));
    }
    EXPECT_FALSE(Data(view)->Contains(second));
    EXPECT_TRUE(Children(tree->GetInbox()).isEmpty());

    // Move To... needs a folder of the user's.
    tree->setCurrentItem(TreeItem(view, QStringLiteral("My Files")));
    {
        toviMessageBoxScript answers{IDYES};
        // Deleting My Files leaves only [Inbox], which does not count as a folder of the user's.
        // So Move To below refuses with a message.
        EXPECT_TRUE(view->RunCommand(DeleteFolder));
    }
    AddFile(view, QString::fromLatin1(kExercises));
    tree->setCurrentItem(TreeItem(view, QStringLiteral("Strength")));
    {
        toviMessageBoxScript answers;
        EXPECT_TRUE(view->RunCommand(MoveTo));
        ASSERT_EQ(answers.Count(), 1);
        EXPECT_EQ(answers.Last().text,
                  QStringLiteral("You must create a folder prior to using this option."));
    }
}

// Delete and F2 in the file tree run the commands of the selected node: a
// file's Delete and Rename..., a user folder's Delete Folder and Rename
// Folder... Answered No or Cancel, nothing changes.
TEST_F(BuilderView, FileTreeKeys)
{
    CToviBuilderView* view = Show(CMainFrame::SlotWorkout);
    AddFile(view, QString::fromLatin1(kExercises));
    {
        Script dialogs{Name(QStringLiteral("Plans"))};
        // A user folder to press the keys on.
        ASSERT_TRUE(view->RunCommand(NewFolder));
    }
    CToviFileTree* tree = view->GetFileTree();
    // Each case expects either a question, answered No, or a dialog, cancelled.
    struct Case
    {
        const char* node;
        Qt::Key key;
        QString question; // the message asked, or
        QString caption;  // the dialog opened
    };
    const Case cases[] = {
        {"Strength", Qt::Key_Delete, CToviModuleData::DeleteItemQuestion(QStringLiteral("Strength")), {}},
        {"Strength", Qt::Key_F2, {}, QStringLiteral("Rename Item...")},
        {"Plans", Qt::Key_Delete, CToviModuleData::DeleteFolderQuestion(QStringLiteral("Plans")), {}},
        {"Plans", Qt::Key_F2, {}, QStringLiteral("Rename Folder...")},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(std::string(test.node) + (test.key == Qt::Key_F2 ? " F2" : " Delete"));
        tree->setCurrentItem(TreeItem(view, QLatin1String(test.node)));
        // Keys go to the focused widget, so the tree gets focus before each key click.
        tree->setFocus();
        // Cancel is scripted only where a dialog is expected. Otherwise the script is empty and
        // its captions must stay empty.
        Script dialogs = test.caption.isEmpty() ? Script{} : Script{Script::Cancel()};
        toviMessageBoxScript answers{IDNO};
        QTest::keyClick(tree, test.key);
        EXPECT_EQ(answers.Count(), test.question.isEmpty() ? 0 : 1);
        if (answers.Count() == 1)
        {
            EXPECT_EQ(answers.Last().text, test.question);
        }
        EXPECT_EQ(dialogs.Captions(), test.caption.isEmpty() ? QStringList() : QStringList{test.caption});
    }
    // Every question was answered No and every dialog cancelled, so the folder and the file are
    // still there.
    EXPECT_EQ(Children(tree->GetPersonalFolders()), QStringList({"[Inbox]", "My Files", "Plans"}));
    EXPECT_EQ(Children(tree->GetInbox()), QStringList{"Strength"});
}

// Exercises of an open file: deleted, moved up and down across parts, and
// their number of sets changed, with the menus that offer it.
TEST_F(BuilderView, ExercisesAndSets)
{
    CToviBuilderView* view = Show(CMainFrame::SlotWorkout);
    AddFile(view, QString::fromLatin1(kExercises));
    view->GetFileTree()->setCurrentItem(TreeItem(view, QStringLiteral("Strength")));
    ASSERT_TRUE(view->RunCommand(Open));
    QModelIndex partA = Find(view, QStringLiteral("Workout A"));

    // The header's menu holds the file commands, with Save disabled while the file is unchanged.
    EXPECT_EQ(MenuTexts(view->CreatePropMenu(Find(view, QStringLiteral("General"))).get()),
              QStringList({"&Save (off)", "&Export...", "&Print...", "-", "&Close"}));
    // With nothing selected, the part's menu shows only disabled, generic items. The texts follow
    // the current selection, not the node the menu is built for.
    EXPECT_EQ(MenuTexts(view->CreatePropMenu(partA).get()),
              QStringList({"&Add to Favorites... (off)", "&Delete Item (off)"}));
    // A plain property gets no menu at all.
    EXPECT_EQ(view->CreatePropMenu(Find(view, QStringLiteral("Notes"))), nullptr);
    Select(view, partA);
    EXPECT_EQ(MenuTexts(view->CreatePropMenu(partA).get()),
              QStringList({"&Add \"Workout A\" to Favorites...", "&Delete \"Workout A\"..."}));
    // Workout A and Workout B become favorites, and show so when the file
    // is opened again.
    CToviFavorites favorites(kUser, toviModuleWorkout);
    // Favorites are kept by file id and part name, outside the file.
    const QString id = view->GetOpenId();
    // Marking a favorite sets the node's favorite role, turns the command into Remove, and leaves
    // the file unmodified.
    EXPECT_TRUE(view->RunCommand(AddToFavorites));
    EXPECT_TRUE(partA.data(CToviPropModel::FavoriteRole).toBool());
    EXPECT_EQ(view->GetCommandText(AddToFavorites),
              QStringLiteral("&Remove \"Workout A\" from Favorites..."));
    Select(view, Find(view, QStringLiteral("Workout B")));
    EXPECT_TRUE(view->RunCommand(AddToFavorites));
    EXPECT_EQ(favorites.GetNames(id), QSet<QString>({"Workout A", "Workout B"}));
    EXPECT_FALSE(view->IsModified());
    EXPECT_TRUE(view->RunCommand(Close));
    // Open after Close reopens the same file, which is still selected in the tree. Its marks come
    // back from the favorites store.
    EXPECT_TRUE(view->RunCommand(Open));
    partA = Find(view, QStringLiteral("Workout A"));
    EXPECT_TRUE(partA.data(CToviPropModel::FavoriteRole).toBool());
    EXPECT_TRUE(Find(view, QStringLiteral("Workout B")).data(CToviPropModel::FavoriteRole).toBool());

    Select(view, Find(view, QStringLiteral("Squat")));
    // Move Up is disabled because Squat is the first exercise of the first workout.
    EXPECT_EQ(MenuTexts(view->CreatePropMenu(Find(view, QStringLiteral("Squat"))).get()),
              QStringList({"Modify &Set Number...", "&Delete \"Squat\"...", "-", "Move Exercise &Up (off)",
                           "Move Exercise &Down"}));

    // Three sets to one and back to three: the rows above go, new rows come empty.
    {
        // The first dialog starts at the current 3 sets and is answered 1, dropping $SET_NUM_2 and
        // $SET_NUM_3. The second is answered 3 and adds two rows with empty values, one per column
        // of the labels Reps|Weight.
        Script dialogs{
            Script::As<CToviNumberDlg>(
                [](CToviNumberDlg& dialog)
                {
                    EXPECT_EQ(dialog.GetValue(), 3);
                    EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("prompt"))->text(),
                              QStringLiteral("Enter the number of sets you want to perform for 'Squat'"));
                    dialog.SetValue(1);
                    return Script::Press(dialog, "ok");
                }),
            Number(3)};
        EXPECT_TRUE(view->RunCommand(ModifySets));
        const QModelIndex squat = Find(view, QStringLiteral("Squat"));
        EXPECT_EQ(Names(view, squat), QStringList({"$SET_LABELS", "$SET_NUM_1"}));
        EXPECT_TRUE(view->RunCommand(ModifySets));
        EXPECT_EQ(Names(view, squat), QStringList({"$SET_LABELS", "$SET_NUM_1", "$SET_NUM_2", "$SET_NUM_3"}));
        EXPECT_EQ(Model(view).GetItemData(Find(view, QStringLiteral("$SET_NUM_3"), squat)).csaChoices,
                  QStringList({"", ""}));
        EXPECT_EQ(dialogs.Captions(), QStringList(2, QStringLiteral("Number of Sets")));
    }

    // Row goes up into the part before, as its last exercise.
    Select(view, Find(view, QStringLiteral("Row")));
    // Row is the only exercise of the last workout, so Move Down has nowhere to go. Move Up puts
    // it into Workout A as its last exercise and keeps it selected.
    EXPECT_TRUE(view->IsCommandEnabled(MoveUp));
    EXPECT_FALSE(view->IsCommandEnabled(MoveDown));
    EXPECT_TRUE(view->RunCommand(MoveUp));
    EXPECT_EQ(Names(view, partA), QStringList({"Notes", "Squat", "Lunge", "Row"}));
    EXPECT_EQ(Model(view).GetItemData(view->GetPropCtrl()->currentIndex()).csName, QStringLiteral("Row"));
    EXPECT_TRUE(Names(view, Find(view, QStringLiteral("Workout B"))).isEmpty());
    // Move Down from the end of Workout A brings Row back as the first exercise of Workout B.
    EXPECT_TRUE(view->RunCommand(MoveDown));
    EXPECT_EQ(Names(view, Find(view, QStringLiteral("Workout B"))), QStringList{"Row"});

    // Dragged onto the other part, as Move Up and Move Down would move it.
    EXPECT_EQ(view->GetPropCtrl()->CreateDragData(partA), nullptr);
    // A part gives no drag data; an exercise does.
    std::unique_ptr<QMimeData> dragged(
        view->GetPropCtrl()->CreateDragData(Find(view, QStringLiteral("Lunge"))));
    EXPECT_NE(dragged, nullptr);
    // Dropping Lunge onto Row puts it before Row in Workout B and selects it. Dropping it onto a
    // part appends it after that part's exercises.
    emit view->GetPropCtrl()->nodeDropped(Find(view, QStringLiteral("Lunge")),
                                          Find(view, QStringLiteral("Row")));
    EXPECT_EQ(Names(view, Find(view, QStringLiteral("Workout B"))), QStringList({"Lunge", "Row"}));
    EXPECT_EQ(Model(view).GetItemData(view->GetPropCtrl()->currentIndex()).csName, QStringLiteral("Lunge"));
    emit view->GetPropCtrl()->nodeDropped(Find(view, QStringLiteral("Lunge")), partA);
    EXPECT_EQ(Names(view, partA), QStringList({"Notes", "Squat", "Lunge"}));

    // The Delete key asks as the menu does.
    Select(view, Find(view, QStringLiteral("Lunge")));
    // The Delete key on the focused property tree asks the same question as the menu command.
    view->GetPropCtrl()->setFocus();
    {
        toviMessageBoxScript answers{IDYES};
        QTest::keyClick(view->GetPropCtrl(), Qt::Key_Delete);
        ASSERT_EQ(answers.Count(), 1);
        EXPECT_EQ(answers.Last().text, QStringLiteral("Are you sure you want to delete \"Lunge\"?"));
    }
    EXPECT_EQ(Names(view, partA), QStringList({"Notes", "Squat"}));
    EXPECT_TRUE(view->IsModified());
    // Favorites are marked on saved files only.
    Select(view, partA);
    // While the file is modified, the favorite command is disabled and refuses to run; saving
    // enables it again.
    EXPECT_EQ(MenuTexts(view->CreatePropMenu(partA).get()).first(),
              QStringLiteral("&Remove \"Workout A\" from Favorites... (off)"));
    EXPECT_FALSE(view->RunCommand(AddToFavorites));
    {
        toviMessageBoxScript answers;
        EXPECT_TRUE(view->RunCommand(Save));
        EXPECT_TRUE(view->IsCommandEnabled(AddToFavorites));
        EXPECT_TRUE(view->RunCommand(Close));
    }
    ASSERT_TRUE(view->RunCommand(Open));
    // The deletion, the moves and the three set rows all came through the save.
    EXPECT_EQ(Names(view, Find(view, QStringLiteral("Workout A"))), QStringList({"Notes", "Squat"}));
    EXPECT_EQ(Names(view, Find(view, QStringLiteral("Squat"))),
              QStringList({"$SET_LABELS", "$SET_NUM_1", "$SET_NUM_2", "$SET_NUM_3"}));
    EXPECT_EQ(Names(view, Find(view, QStringLiteral("Workout B"))), QStringList{"Row"});

    // A deleted part loses its favorite when the file is saved.
    Select(view, Find(view, QStringLiteral("Workout B")));
    {
        toviMessageBoxScript answers{IDYES};
        EXPECT_TRUE(view->RunCommand(DeleteItem));
        // The deleted part keeps its favorite until the save, which then drops names no longer in
        // the file.
        EXPECT_EQ(favorites.GetNames(id), QSet<QString>({"Workout A", "Workout B"}));
        EXPECT_TRUE(view->RunCommand(Save));
    }
    EXPECT_EQ(favorites.GetNames(id), QSet<QString>{"Workout A"});
}

// A part whose name would break a selection path or markup is marked,
// shown marked when the file opens again, and loses its mark with its file
// when the file is deleted; the other file keeps its favorites.
TEST_F(BuilderView, FavoritesOfAnyNameGoWithTheirFile)
{
    // Stored name of the part. In the document below it appears escaped in the attribute.
    const QString odd = QStringLiteral("O'Brien's ]]> <meal>");
    QString document = QString::fromLatin1(kExercises);
    // Only the file's name and Workout A are renamed; the kept file uses kExercises unchanged.
    document.replace(QStringLiteral("name=\"Strength\""), QStringLiteral("name=\"Odd\""))
        .replace(QStringLiteral("name=\"Workout A\""),
                 QStringLiteral("name=\"O'Brien's ]]&gt; &lt;meal&gt;\""));
    CToviBuilderView* view = Show(CMainFrame::SlotWorkout);
    const QString kept = AddFile(view, QString::fromLatin1(kExercises));
    const QString id = AddFile(view, document);
    CToviFavorites favorites(kUser, toviModuleWorkout);
    bool favorite = false;
    // Toggle marks the kept file's part directly in the store. Its out flag receives the new
    // state.
    ASSERT_TRUE(favorites.Toggle(kept, QStringLiteral("Workout A"), favorite));

    view->GetFileTree()->setCurrentItem(TreeItem(view, QStringLiteral("Odd")));
    ASSERT_TRUE(view->RunCommand(Open));
    // Find compares the unescaped stored name, and the command text shows it unescaped too.
    Select(view, Find(view, odd));
    EXPECT_EQ(view->GetCommandText(AddToFavorites),
              QStringLiteral("&Add \"O'Brien's ]]> <meal>\" to Favorites..."));
    ASSERT_TRUE(view->RunCommand(AddToFavorites));
    EXPECT_EQ(favorites.GetNames(id), QSet<QString>{odd});
    ASSERT_TRUE(view->RunCommand(Close));
    ASSERT_TRUE(view->RunCommand(Open));
    EXPECT_TRUE(Find(view, odd).data(CToviPropModel::FavoriteRole).toBool());
    EXPECT_FALSE(Find(view, QStringLiteral("Workout B")).data(CToviPropModel::FavoriteRole).toBool());

    {
        toviMessageBoxScript answers{IDYES};
        // Deleting the open file closes it and clears its favorites, while the other file keeps
        // its own.
        EXPECT_TRUE(view->RunCommand(Delete));
        EXPECT_EQ(answers.Count(), 1);
    }
    EXPECT_FALSE(view->IsFileOpen());
    EXPECT_TRUE(favorites.GetNames(id).isEmpty());
    EXPECT_EQ(favorites.GetNames(kept), QSet<QString>{QStringLiteral("Workout A")});
}

// The Exercise Creation Wizard of the library list: step 1 refuses an empty
// name, step 2 shows the boxes of the chosen type, "Advanced" asks first
// and starts from the sample, and Finish stores the exercise, which the
// list then shows selected.
TEST_F(BuilderView, ExerciseWizardThroughItsPages)
{
    CToviBuilderView* view = Show(CMainFrame::SlotWorkout);
    CToviListCtrl* list = view->GetLibraryList();
    const int before = list->GetItemCount();
    EXPECT_EQ(view->GetCommandText(NewLibraryItem), QStringLiteral("&New Exercise..."));
    using Wizard = CToviExerciseWizardDlg;
    // Uses isVisibleTo the wizard, so a button counts by its own visibility whether or not the
    // dialog is on screen.
    const auto visible = [](Wizard& wizard, const char* button)
    { return wizard.findChild<QPushButton*>(QLatin1String(button))->isVisibleTo(&wizard); };
    // Texts of the shown buttons in a fixed order, which the expected lists follow.
    const auto buttons = [&](Wizard& wizard)
    {
        QStringList shown;
        for (const char* name : {"back", "next", "finish", "wizard", "advanced", "cancel"})
        {
            if (visible(wizard, name))
                shown << wizard.findChild<QPushButton*>(QLatin1String(name))->text();
        }
        return shown;
    };
    // The whole walk through the pages happens inside one dialog step. The final Finish press
    // supplies the dialog's result.
    Script dialogs{Script::As<Wizard>(
        [&](Wizard& wizard)
        {
            EXPECT_EQ(wizard.windowTitle(), QStringLiteral("Exercise Creation Wizard - Step 1 of 2"));
            EXPECT_EQ(buttons(wizard), QStringList({"Next >", "Advanced", "Cancel"}));
            EXPECT_EQ(wizard.GetNameEdit()->placeholderText(), QStringLiteral("<Enter Exercise Name Here>"));
            EXPECT_EQ(wizard.GetDescriptionEdit()->placeholderText(),
                      QStringLiteral("<Enter Exercise Description Here>"));
            EXPECT_EQ(wizard.GetNameEdit()->GetIllegalChars(), CToviModuleData::IllegalNameCharacters());
            EXPECT_EQ(wizard.GetTypeList()->currentText(), QStringLiteral("Aerobic"));
            {
                toviMessageBoxScript empty;
                // Next with an empty name warns and stays on Step 1.
                Script::Press(wizard, "next");
                EXPECT_EQ(empty.Count(), 1);
                EXPECT_EQ(empty.Count() ? empty.Last().text : QString(),
                          QStringLiteral("The name field is empty. Please enter a name."));
            }
            EXPECT_EQ(wizard.GetPage(), Wizard::Step1);

            wizard.GetNameEdit()->setText(QStringLiteral("Kettlebell Swing"));
            wizard.GetDescriptionEdit()->setText(QStringLiteral("Hips drive the bell"));
            // Index 1 of the type list is the anaerobic type, as the Step 2 question shows. Its
            // page has a rest box and no duration box.
            wizard.GetTypeList()->setCurrentIndex(1);
            Script::Press(wizard, "next");
            EXPECT_EQ(wizard.GetPage(), Wizard::Step2);
            EXPECT_EQ(wizard.windowTitle(), QStringLiteral("Exercise Creation Wizard - Step 2 of 2"));
            EXPECT_EQ(buttons(wizard), QStringList({"< Back", "Finish", "Advanced", "Cancel"}));
            EXPECT_EQ(
                wizard.findChild<QLabel*>(QStringLiteral("question"))->text(),
                QStringLiteral("Which properties do you want in your new anaerobic exercise?\nNote: The "
                               "selected properties will be added to each set."));
            EXPECT_TRUE(wizard.GetBox("rest")->isVisibleTo(&wizard));
            EXPECT_FALSE(wizard.GetBox("duration")->isVisibleTo(&wizard));

            // "Advanced" asks first: No stays, Yes shows the sample.
            {
                // The first Advanced, answered No, stays on Step 2. The second, answered Yes,
                // switches to the XML page holding the sample.
                toviMessageBoxScript answers{IDNO, IDYES};
                Script::Press(wizard, "advanced");
                EXPECT_EQ(wizard.GetPage(), Wizard::Step2);
                Script::Press(wizard, "advanced");
                EXPECT_EQ(answers.Count(), 2);
                for (const toviMessageBoxRequest& asked : answers.Requests())
                {
                    EXPECT_EQ(asked.text, QLatin1String(CToviExerciseWizard::kAdvancedQuestion));
                    EXPECT_EQ(asked.type, unsigned(MB_YESNO | MB_ICONQUESTION));
                }
            }
            EXPECT_EQ(wizard.GetPage(), Wizard::Advanced);
            EXPECT_EQ(wizard.windowTitle(), QStringLiteral("Create From XML"));
            EXPECT_EQ(buttons(wizard), QStringList({"Finish", "Wizard", "Cancel"}));
            EXPECT_EQ(wizard.GetXmlEdit()->toPlainText(), CToviExerciseWizard::AdvancedSample());
            {
                toviMessageBoxScript invalid;
                // Text that is not complete XML warns with a message starting "Invalid XML (" and
                // keeps the page.
                wizard.GetXmlEdit()->setPlainText(QStringLiteral("<item>"));
                Script::Press(wizard, "finish");
                EXPECT_EQ(invalid.Count(), 1);
                EXPECT_TRUE(invalid.Count() &&
                            invalid.Last().text.startsWith(QStringLiteral("Invalid XML (")));
            }
            EXPECT_EQ(wizard.GetPage(), Wizard::Advanced);

            // Back through the steps, the boxes kept; Finish stores.
            Script::Press(wizard, "wizard");
            // The Wizard button returns to Step 1 with the typed name kept.
            EXPECT_EQ(wizard.GetPage(), Wizard::Step1);
            EXPECT_EQ(wizard.GetNameEdit()->text(), QStringLiteral("Kettlebell Swing"));
            Script::Press(wizard, "next");
            // Rest is checked before Finish. The expected XML below is built from choices holding
            // the same name and description.
            wizard.GetBox("rest")->setChecked(true);
            return Script::Press(wizard, "finish");
        })};
    EXPECT_TRUE(view->RunCommand(NewLibraryItem));
    // The list has one more row, and it is the only one selected.
    EXPECT_EQ(list->GetItemCount(), before + 1);
    const QList<int> selected = list->GetSelectedRows();
    ASSERT_EQ(selected.size(), 1);
    EXPECT_EQ(list->GetItemText(selected.first(), 0), QStringLiteral("Kettlebell Swing"));

    CToviXmlDocument library;
    ASSERT_TRUE(library.Load(CToviPathBuilder::GetProfileLibraryDataPath(kUser)));
    // The new entry is the last node of the library file. Its id matches the selected row's data.
    const CToviXmlNode entry = library.AsNode().GetNode(library.AsNode().NumNodes() - 1);
    EXPECT_EQ(entry.GetValue(QStringLiteral("id")), list->GetItemData(selected.first()).toString());
    toviExerciseChoicesTag choices;
    choices.csName = QStringLiteral("Kettlebell Swing");
    choices.csDescription = QStringLiteral("Hips drive the bell");
    choices.bAnaerobic = choices.bReps = choices.bRest = choices.bWeight = true;
    choices.bDuration = choices.bDistance = true;
    CToviXmlDocument expected;
    // The expected XML is built with the entry's own id, so the comparison covers everything else
    // in it.
    ASSERT_TRUE(expected.LoadXML(
        CToviExerciseWizard::BuildExerciseXml(choices, entry.GetValue(QStringLiteral("id")))));
    EXPECT_EQ(entry.GetXML(), expected.AsNode().GetXML());

    // The same name again is refused, and the wizard stays open.
    Script again{Script::As<Wizard>(
        [](Wizard& wizard)
        {
            // A name already in the library passes Step 1, but Finish is refused with one message
            // and stays on Step 2. Cancel then adds no row.
            wizard.GetNameEdit()->setText(QStringLiteral("Kettlebell Swing"));
            Script::Press(wizard, "next");
            toviMessageBoxScript taken;
            Script::Press(wizard, "finish");
            EXPECT_EQ(taken.Count(), 1);
            EXPECT_EQ(wizard.GetPage(), Wizard::Step2);
            return Script::Press(wizard, "cancel");
        })};
    EXPECT_TRUE(view->RunCommand(NewLibraryItem));
    EXPECT_EQ(list->GetItemCount(), before + 1);
}

// What the main window sends the builders: "new workout" and "new diet" show
// the builder and its Create New dialog; a calendar entry opens there, saves
// into its row of the profile database and closes back to the calendar.
TEST_F(BuilderView, CommandsOfTheMainWindow)
{
    // Each command switches to its builder and opens Create New, which the script cancels.
    for (const auto& [command, slot, caption] :
         {std::tuple{toviCommand::NewWorkout, int(CMainFrame::SlotWorkout), "Create New Workout File"},
          std::tuple{toviCommand::NewDiet, int(CMainFrame::SlotDiet), "Create New Diet File"}})
    {
        Script dialogs{Script::Cancel()};
        frame->SendCommand(command);
        EXPECT_EQ(frame->CurrentModule(), slot);
        EXPECT_EQ(dialogs.Captions(), QStringList{QLatin1String(caption)});
    }
    EXPECT_EQ(frame->GetBuilderView(CMainFrame::SlotDiet)->GetCommandText(New),
              QStringLiteral("&New Diet File..."));

    // Identifier of a calendar entry, inserted directly as a row of the profile database with the
    // exercise file as its data.
    const QString entry = QStringLiteral("_EVE_05042006_00002af9");
    {
        CToviDatabase db;
        ASSERT_EQ(db.Connect(CToviPathBuilder::GetProfileDbPath(kUser)), toviSuccess);
        ASSERT_EQ(db.Execute("INSERT INTO EventItem (EventItemIdentifier, EventItemData) VALUES (?, ?)",
                             {entry, QString::fromLatin1(kExercises)}),
                  toviSuccess);
    }
    // The calendar is shown first, so Close can return to it.
    frame->SendCommand(toviCommand::Calendar);
    CToviBuilderView* view = frame->GetBuilderView(CMainFrame::SlotWorkout);
    // The entry opens in the Workout Builder, while the title bar keeps the calendar's title. The
    // last slot of the back history is the Diet Planner shown before the calendar.
    ASSERT_TRUE(frame->LoadBuilderItem(CMainFrame::SlotWorkout, entry));
    EXPECT_EQ(frame->CurrentModule(), CMainFrame::SlotWorkout);
    EXPECT_EQ(frame->GetTitleBar()->GetTitle(), toviBandTitle(*frame, CMainFrame::SlotCalendar));
    EXPECT_EQ(frame->GetBackHistory().last(), CMainFrame::SlotDiet);
    EXPECT_TRUE(view->IsOpenedFromCalendar());
    // A file opened from the calendar uses the second header menu; its parts have no menu and no
    // favorites.
    EXPECT_EQ(view->GetHeaderMenu(), toviBuilderMenu::Header2);
    EXPECT_EQ(view->CreatePropMenu(Find(view, QStringLiteral("Workout A"))), nullptr);
    Select(view, Find(view, QStringLiteral("Workout A")));
    EXPECT_FALSE(view->IsCommandEnabled(AddToFavorites));

    ASSERT_TRUE(Model(view).setData(Find(view, QStringLiteral("Notes")).siblingAtColumn(1),
                                    QStringLiteral("done it")));
    {
        toviMessageBoxScript answers;
        // Save writes the edit into the entry's EventItem row.
        EXPECT_TRUE(view->RunCommand(Save));
        EXPECT_EQ(answers.Last().text, QStringLiteral("The file has been successfully saved."));
    }
    {
        CToviDatabase db;
        ASSERT_EQ(db.Connect(CToviPathBuilder::GetProfileDbPath(kUser)), toviSuccess);
        const auto rows = db.GetRecordset("SELECT EventItemData FROM EventItem");
        rows->MoveFirst();
        const QString stored = rows->GetValue(0).toString();
        EXPECT_TRUE(stored.contains(QStringLiteral("done it")));
        EXPECT_FALSE(stored.contains(QStringLiteral("processed")));
    }
    // Close returns to the calendar and leaves no file open.
    EXPECT_TRUE(view->RunCommand(Close));
    EXPECT_EQ(frame->CurrentModule(), CMainFrame::SlotCalendar);
    EXPECT_FALSE(view->IsFileOpen());

    toviMessageBoxScript answers;
    // An entry with no row fails with one message.
    EXPECT_FALSE(frame->LoadBuilderItem(CMainFrame::SlotWorkout, QStringLiteral("_EVE_gone")));
    ASSERT_EQ(answers.Count(), 1);
    EXPECT_EQ(answers.Last().text, QStringLiteral("An error occured while loading the item data."));
}

// A template of the module, as an import would store it.
const char* const kTemplate = R"(<?xml version="1.0" encoding="windows-1252" ?>
<item id="0" type="workout" name="Circuit" readonly="1">
<header name="General"><property name="Date" control="date">$VAR_DATENOW</property></header>
<part name="Station 1"><property name="Notes"></property></part>
</item>
)";

// The information page of each kind of node, with the names of folders and
// files as text, never as markup; it loads only once the builder is shown.
TEST_F(BuilderView, InformationPage)
{
    CToviBuilderView* hidden = frame->GetBuilderView(CMainFrame::SlotWorkout);
    // Before the builder is shown, the info view has no URL and holds its page as pending.
    EXPECT_TRUE(hidden->GetInfoView()->url().isEmpty());
    EXPECT_EQ(hidden->GetInfoView()->GetPendingPage(), QStringLiteral("TREEINFO.HTM"));

    const QString tree = CToviPathBuilder::GetProfileModulesTreePath(kUser);
    // A user folder whose name holds escaped markup, written to the modules tree file before the
    // builder first shows, so it is read then.
    ASSERT_TRUE(toviTestWrite(tree, "<?xml version=\"1.0\" encoding=\"windows-1252\" ?>\n<tree>\n"
                                    "<group name=\"&lt;i&gt;Mine&lt;/i&gt;\" type=\"workout\"/>\n</tree>\n"));
    CToviBuilderView* view = Show(CMainFrame::SlotWorkout);
    QString file = QString::fromLatin1(kExercises);
    // A file name with markup and an ampersand, escaped in the attribute.
    file.replace(QStringLiteral("name=\"Strength\""),
                 QStringLiteral("name=\"&lt;b&gt;Bold&lt;/b&gt; &amp; co\""));
    AddFile(view, file);
    // Stored as the template Circuit, so Templates counts one.
    ASSERT_FALSE(Data(view)->AddItem(QString::fromLatin1(kTemplate), false, QString()).isEmpty());
    view->ReloadForProfile();

    CToviFileTree* files = view->GetFileTree();
    const QString folder = QStringLiteral("<i>Mine</i>");
    // Each node is checked against the whole HTML or against parts that must each appear in it.
    struct Case
    {
        QTreeWidgetItem* node;
        QString html;      // exactly, or
        QStringList parts; // each somewhere in it
    } cases[] = {
        {files->GetPersonalFolders(),
         "<div class=title>Personal Folders</div><div class=section>Content</div>"
         "<div class=property>Workout Files: <b>1</b></div>",
         {}},
        {files->GetInbox(),
         "<div class=title>[Inbox]</div><div class=section>Description</div>"
         "<div class=property>Folder containing imported and downloaded files</div>",
         {}},
        {TreeItem(view, folder),
         "<div class=title>&lt;i&gt;Mine&lt;/i&gt;</div><div class=section>Description</div>"
         "<div class=property>Personal Folder</div>",
         {}},
        {files->GetTemplates(),
         "<div class=ttitle>Templates</div><div class=tsection>Content</div>"
         "<div class=property>Templates: <b>1</b></div>",
         {}},
        {TreeItem(view, QStringLiteral("<b>Bold</b> & co")),
         {},
         {"&lt;b&gt;Bold&lt;/b&gt; &amp; co", "Squat"}},
        {TreeItem(view, QStringLiteral("Circuit")), {}, {"ttitle", "Circuit", "Station 1"}},
    };
    for (const Case& c : cases)
    {
        ASSERT_NE(c.node, nullptr);
        SCOPED_TRACE(c.node->text(0).toStdString());
        files->setCurrentItem(c.node);
        // GetInfoHtml gives the markup handed to the page, in which names appear escaped.
        const QString html = view->GetInfoHtml();
        if (!c.html.isEmpty())
        {
            EXPECT_EQ(html, c.html);
        }
        for (const QString& part : c.parts)
            EXPECT_TRUE(html.contains(part)) << html.toStdString();
        // The file name's raw tag appears on no node's page.
        EXPECT_FALSE(html.contains(QStringLiteral("<b>Bold"))) << html.toStdString();
    }

    // The page shows the folder's name as text.
    files->setCurrentItem(TreeItem(view, folder));
    CToviHtmlCtrl* page = view->GetInfoView();
    // The rendered title reads as the folder's name in plain text, and no i element exists in the
    // data.
    ASSERT_TRUE(toviWaitFor([&] { return page->IsPageReady(); }, 30000));
    EXPECT_TRUE(toviWaitFor(
        [&]
        {
            return toviEvalString(
                       page, QStringLiteral("document.querySelector('#data .title').textContent")) == folder;
        },
        10000));
    EXPECT_EQ(toviEvalJson(page, QStringLiteral("document.querySelectorAll('#data i').length")),
              QStringLiteral("0"));
}

// A template makes a new file (it is never opened itself); "New Folder..."
// of the Create New dialog makes the folder the new file goes into.
TEST_F(BuilderView, NewFilesFromTemplatesAndNewFolders)
{
    CToviBuilderView* view = Show(CMainFrame::SlotWorkout);
    ASSERT_FALSE(Data(view)->AddItem(QString::fromLatin1(kTemplate), false, QString()).isEmpty());
    view->ReloadForProfile();
    view->GetFileTree()->setCurrentItem(TreeItem(view, QStringLiteral("Circuit")));
    // On a template, Open reads Use Template and Move To is disabled.
    EXPECT_EQ(view->GetCommandText(Open), QStringLiteral("&Use Template"));
    EXPECT_FALSE(view->IsCommandEnabled(MoveTo));
    {
        Script dialogs{Script::As<CToviCreateNewDlg>(
            [](CToviCreateNewDlg& dialog)
            {
                // The from-template dialog has one tab and no count list.
                EXPECT_EQ(dialog.GetTabs()->count(), 1);
                EXPECT_EQ(dialog.GetCountList(), nullptr);
                dialog.GetNameEdit()->setText(QStringLiteral("Monday Circuit"));
                return Script::Press(dialog, "ok");
            })};
        emit view->GetFileTree()->itemActivated(TreeItem(view, QStringLiteral("Circuit")), 0);
        EXPECT_EQ(dialogs.Captions(), QStringList{"Create Workout File from Template"});
    }
    ASSERT_TRUE(view->IsFileOpen());
    EXPECT_EQ(view->GetHeaderBar()->GetText(), QStringLiteral("Monday Circuit"));
    EXPECT_FALSE(view->GetDocument().IsReadOnly());
    // $VAR_DATENOW became today's date as day/month/year, and the new file is not read-only.
    EXPECT_EQ(Model(view).GetItemData(Find(view, QStringLiteral("Date"))).csValue,
              QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    // The new file goes to [Inbox], and the template stays alone under Templates.
    EXPECT_EQ(TreeItem(view, QStringLiteral("Monday Circuit"))->parent(), view->GetFileTree()->GetInbox());
    EXPECT_EQ(Children(view->GetFileTree()->GetTemplates()), QStringList{"Circuit"});

    {
        // Inside Create New, NewFolder opens the name dialogs that are the next steps of this
        // script. "my files" is refused as an existing folder whatever its case; "Gym" is made and
        // becomes the folder of the new file.
        Script dialogs{Script::As<CToviCreateNewDlg>(
                           [](CToviCreateNewDlg& dialog)
                           {
                               toviMessageBoxScript answers;
                               dialog.NewFolder();
                               EXPECT_EQ(
                                   answers.Count() == 1 ? answers.Last().text : QString(),
                                   QStringLiteral("An folder with the name you specified already exists. "
                                                  "Specify a different folder name."));
                               dialog.NewFolder();
                               EXPECT_EQ(dialog.GetFolder(), QStringLiteral("Gym"));
                               dialog.GetNameEdit()->setText(QStringLiteral("Tuesday"));
                               return Script::Press(dialog, "ok");
                           }),
                       Name(QStringLiteral("my files")), Name(QStringLiteral("Gym"))};
        toviMessageBoxScript answers;
        EXPECT_TRUE(view->RunCommand(New));
        // No message reaches this outer script: the refusal was taken by the script inside the
        // step.
        EXPECT_EQ(answers.Count(), 0);
    }
    EXPECT_EQ(view->GetHeaderBar()->GetText(), QStringLiteral("Tuesday"));
    EXPECT_EQ(Children(TreeItem(view, QStringLiteral("Gym"))), QStringList{"Tuesday"});
    EXPECT_EQ(Data(view)->GetFolderNames(), QStringList({"[Inbox]", "My Files", "Gym"}));
    // The dialog's starting count gives one workout.
    EXPECT_EQ(Names(view), QStringList({"General", "Workout A"}));

    // A diet file starts with three meals.
    CToviBuilderView* diet = Show(CMainFrame::SlotDiet);
    {
        // Count index -1 keeps the dialog's starting choice, which for diet files gives three
        // meals.
        Script dialogs{Create(QStringLiteral("Menu"), -1, QStringLiteral("My Files"))};
        EXPECT_TRUE(diet->RunCommand(New));
    }
    EXPECT_EQ(Names(diet), QStringList({"General", "Meal 1", "Meal 2", "Meal 3"}));
    EXPECT_TRUE(diet->GetModuleData()->GetItemPath(diet->GetOpenId()).contains(QStringLiteral("modsd")));
}

// What damaged files make the tree leave out is said once.
TEST_F(BuilderView, DamagedFilesAreSaidOnce)
{
    // A workout list file holding an item without an id. Showing the builder leaves the item out
    // and warns once.
    ASSERT_TRUE(toviTestWrite(CToviPathBuilder::GetProfileModuleRefPath(kUser, toviModuleWorkout),
                              "<?xml version=\"1.0\" encoding=\"windows-1252\" ?>\n<data>\n"
                              "<item type=\"workout\" name=\"no id\" readonly=\"0\"/>\n</data>\n"));
    // One script for the whole test, so counts add up across views and shows.
    toviMessageBoxScript answers;
    CToviBuilderView* view = Show(CMainFrame::SlotWorkout);
    ASSERT_EQ(answers.Count(), 1);
    EXPECT_TRUE(answers.Last().text.contains(QStringLiteral("left out")))
        << answers.Last().text.toStdString();
    EXPECT_EQ(answers.Last().type, unsigned(MB_OK | MB_ICONWARNING));
    // Leaving the builder and showing it again does not warn again.
    frame->SendCommand(toviCommand::Home);
    Show(CMainFrame::SlotWorkout);
    EXPECT_EQ(answers.Count(), 1);
    EXPECT_TRUE(Children(view->GetFileTree()->GetInbox()).isEmpty());

    // A diet list that is not XML gets its own warning, also once.
    ASSERT_TRUE(toviTestWrite(CToviPathBuilder::GetProfileModuleRefPath(kUser, toviModuleDiet), "not xml"));
    Show(CMainFrame::SlotDiet);
    ASSERT_EQ(answers.Count(), 2);
    EXPECT_TRUE(answers.Last().text.startsWith(QStringLiteral("The list of diet files could not be read.")))
        << answers.Last().text.toStdString();

    // Files that are gone or are no XML do not open, and say why.
    Show(CMainFrame::SlotWorkout);
    // The same file is damaged two ways in turn: removed, then rewritten at its path as text that
    // is not XML.
    const QString id = AddFile(view, QString::fromLatin1(kExercises));
    for (const char* damage : {"gone", "not xml"})
    {
        SCOPED_TRACE(damage);
        const QString path = Data(view)->GetItemPath(id);
        if (QByteArray(damage) == "gone")
            ASSERT_TRUE(QFile::remove(path));
        else
            ASSERT_TRUE(toviTestWrite(path, damage));
        view->GetFileTree()->setCurrentItem(TreeItem(view, QStringLiteral("Strength")));
        const int before = answers.Count();
        // Open reports that the command ran, but no file opens. A message and the info page both
        // say the load failed.
        EXPECT_TRUE(view->RunCommand(Open));
        EXPECT_FALSE(view->IsFileOpen());
        ASSERT_EQ(answers.Count(), before + 1);
        EXPECT_TRUE(
            answers.Last().text.startsWith(QStringLiteral("The program failed to load the item data.")))
            << answers.Last().text.toStdString();
        EXPECT_TRUE(
            view->GetInfoHtml().contains(QStringLiteral("The program failed to load the item data.")));
    }
}

// The library list shows the library's entries of the module, as they are:
// each with a name, an identifier and a set, sorted.
TEST_F(BuilderView, LibraryListShowsTheModulesEntries)
{
    // Entries lacking a set, an id or a name are left out. Entries of the other module show only
    // in that module. The rest are sorted by name.
    ASSERT_TRUE(
        toviTestWrite(CToviPathBuilder::GetProfileLibraryDataPath(kUser),
                      "<?xml version=\"1.0\" encoding=\"windows-1252\" ?>\n<library>\n"
                      "<item id=\"00002af9\" type=\"workout\" name=\"Squat\"><set name=\"Squat\"/></item>\n"
                      "<item id=\"00002afa\" type=\"workout\" name=\"Bench Press\"><set name=\"B\"/></item>\n"
                      "<item id=\"00002afb\" type=\"workout\" name=\"No set\"/>\n"
                      "<item id=\"\" type=\"workout\" name=\"No id\"><set name=\"x\"/></item>\n"
                      "<item id=\"00002afc\" type=\"workout\" name=\"\"><set name=\"x\"/></item>\n"
                      "<item id=\"00002afd\" type=\"diet\" name=\"Apple\"><set name=\"Apple\"/></item>\n"
                      "</library>\n"));
    for (const auto& [slot, names] :
         {std::pair{int(CMainFrame::SlotWorkout), QStringList({"Bench Press", "Squat"})},
          std::pair{int(CMainFrame::SlotDiet), QStringList{"Apple"}}})
    {
        CToviBuilderView* view = Show(slot);
        QStringList shown;
        for (int row = 0; row < view->GetLibraryList()->GetItemCount(); ++row)
            shown << view->GetLibraryList()->GetItemText(row, 0);
        EXPECT_EQ(shown, names);
    }
}

// A library of exercises and foods of one and of two sets.
const char* const kLibraryFile = R"(<?xml version="1.0" encoding="windows-1252" ?>
<library>
<item id="00002af9" type="workout" name="Squat"><set name="Squat">
<meta name="Exercise Type">Anaerobic</meta><meta name="1RM" storage="weight"/>
<meta name="Description">Knees &lt;out&gt; &amp; down</meta>
<property name="$SET_LABELS" control="gridheader"><![CDATA[Reps|Weight|]]></property>
<property name="Primary Muscles"><![CDATA[Quadriceps]]></property>
<property name="Equipment"><![CDATA[Barbell]]></property></set></item>
<item id="00002afa" type="workout" name="Superset &amp; &lt;Co&gt;">
<set name="Curl"><property name="Equipment"><![CDATA[Dumbbell]]></property></set>
<set name="Dip"><property name="Equipment"><![CDATA[Bars]]></property></set></item>
<item id="00002afb" type="workout" name="Bench Press"><set name="Bench Press">
<property name="Primary Muscles"><![CDATA[Chest]]></property>
<property name="Equipment"><![CDATA[Barbell]]></property></set></item>
<item id="00002afc" type="diet" name="Apple"><set name="Apple">
<meta name="$SERVING_DEF">100</meta><meta name="$SERVING_REF">100</meta><meta name="$SERVING_UNI">g</meta>
<property name="$NUTRIENT_LABELS" readonly="1" control="gridheader"><![CDATA[Energy|Proteins|Fat|Carbs|Fiber|Sodium|]]></property>
<property name="$NUTRIENT_REFVALS" readonly="1" control="grid"><![CDATA[52|0.3|0.2|14|2.4|1|]]></property>
<property name="Food Group"><![CDATA[Fruits]]></property></set></item>
<item id="00002afd" type="diet" name="Breakfast mix"><set name="Oats"/><set name="Milk"/></item>
</library>
)";

// Writes kLibraryFile after the base fixture logs in and before any view is shown, so each builder
// reads it on its first show.
class BuilderLibrary : public BuilderView
{
protected:
    void SetUp() override
    {
        BuilderView::SetUp();
        ASSERT_TRUE(toviTestWrite(LibraryPath(), kLibraryFile));
    }

    static QString LibraryPath() { return CToviPathBuilder::GetProfileLibraryDataPath(kUser); }

    // The texts of the rows that are not hidden.
    static QStringList Shown(CToviBuilderView* view)
    {
        QStringList names;
        CToviListCtrl* list = view->GetLibraryList();
        for (int row = 0; row < list->GetItemCount(); ++row)
        {
            if (!list->topLevelItem(row)->isHidden())
                names << list->GetItemText(row, 0);
        }
        return names;
    }

    // Row of the first entry with that name, or -1.
    static int Row(CToviBuilderView* view, const QString& name)
    {
        CToviListCtrl* list = view->GetLibraryList();
        for (int row = 0; row < list->GetItemCount(); ++row)
        {
            if (list->GetItemText(row, 0) == name)
                return row;
        }
        return -1;
    }

    static void SelectRows(CToviBuilderView* view, const QStringList& names)
    {
        // Clears the selection first, so exactly the named rows end up selected.
        view->GetLibraryList()->DeselectAllItems();
        for (const QString& name : names)
            EXPECT_TRUE(view->GetLibraryList()->SelectItem(Row(view, name))) << name.toStdString();
    }

    // Opens a file, which shows the library list under it.
    void OpenAFile(CToviBuilderView* view)
    {
        // The file's type is changed to match the view's module before it is added and opened.
        AddFile(view,
                QString::fromLatin1(kExercises)
                    .replace("type=\"workout\"", view->IsDiet() ? "type=\"diet\"" : "type=\"workout\""));
        view->GetFileTree()->setCurrentItem(TreeItem(view, QStringLiteral("Strength")));
        ASSERT_TRUE(view->RunCommand(Open));
    }
};

// Each row shows the picture of its kind: exercise or food, one set or
// several.
TEST_F(BuilderLibrary, RowsShowThePictureOfTheirKind)
{
    // Icons are compared as 16 by 16 renderings.
    const auto image = [](const QIcon& icon) { return icon.pixmap(16, 16).toImage(); };
    for (const auto& [slot, rows] :
         {std::pair{int(CMainFrame::SlotWorkout),
                    std::vector<std::pair<QString, QString>>{{"Bench Press", "libexercise"},
                                                             {"Squat", "libexercise"},
                                                             {"Superset & <Co>", "libexercises"}}},
          std::pair{int(CMainFrame::SlotDiet), std::vector<std::pair<QString, QString>>{
                                                   {"Apple", "libfood"}, {"Breakfast mix", "libfoods"}}}})
    {
        CToviBuilderView* view = Show(slot);
        ASSERT_EQ(view->GetLibraryList()->GetItemCount(), int(rows.size()));
        for (const auto& [name, picture] : rows)
        {
            SCOPED_TRACE(name.toStdString());
            const QTreeWidgetItem* item = view->GetLibraryList()->topLevelItem(Row(view, name));
            ASSERT_NE(item, nullptr);
            EXPECT_EQ(image(item->icon(0)), image(QIcon(":/builder/" + picture + ".svg")));
        }
    }
    // The four pictures differ pairwise, so each per-row match above singles out one picture.
    const QStringList pictures{"libexercise", "libexercises", "libfood", "libfoods"};
    for (const QString& a : pictures)
        for (const QString& b : pictures)
            EXPECT_EQ(a == b,
                      image(QIcon(":/builder/" + a + ".svg")) == image(QIcon(":/builder/" + b + ".svg")))
                << a.toStdString() << " " << b.toStdString();
}

// Typing into the search box hides the rows it does not find, at each key;
// what is hidden is no longer selected, and clearing the box shows all.
TEST_F(BuilderLibrary, SearchBoxFiltersAsTheUserTypes)
{
    CToviBuilderView* view = Show(CMainFrame::SlotWorkout);
    QLineEdit* search = view->GetLibrarySearch();
    // Each module has its own placeholder, and a clear button.
    EXPECT_EQ(search->placeholderText(), QStringLiteral("Search exercises"));
    EXPECT_TRUE(search->isClearButtonEnabled());
    EXPECT_EQ(Show(CMainFrame::SlotDiet)->GetLibrarySearch()->placeholderText(),
              QStringLiteral("Search foods"));
    view = Show(CMainFrame::SlotWorkout);
    OpenAFile(view);
    // Two rows are selected before typing, to see hidden rows lose their selection.
    SelectRows(view, {"Squat", "Superset & <Co>"});

    const QStringList all{"Bench Press", "Squat", "Superset & <Co>"};
    // Each typed word must be found in an entry's name or property values. "ba" and "bar" match
    // Barbell and Bars. "barb quad" needs both words, leaving only Squat with Barbell and
    // Quadriceps. One unmatched word hides all rows, and erasing it brings them back.
    for (const auto& [typed, shown] : {
             std::pair{"b", all},
             std::pair{"ba", QStringList{"Bench Press", "Squat", "Superset & <Co>"}}, // barbell, bars
             std::pair{"bar", QStringList{"Bench Press", "Squat", "Superset & <Co>"}},
             std::pair{"barb", QStringList{"Bench Press", "Squat"}},
             std::pair{"barb quad", QStringList{"Squat"}},
             std::pair{"barb quadx", QStringList{}},
             std::pair{"barb", QStringList{"Bench Press", "Squat"}}, // erased again
             std::pair{"barbx", QStringList{}},
             std::pair{"bars", QStringList{"Superset & <Co>"}},
         })
    {
        search->setText(QString::fromLatin1(typed));
        EXPECT_EQ(Shown(view), shown) << typed;
    }
    // Everything selected is everything shown.
    view->GetLibraryList()->selectAll();
    // selectAll selects only the shown row, the one left by "bars".
    EXPECT_EQ(view->GetSelectedLibraryIds(), QStringList({"00002afa"}));
    EXPECT_EQ(view->GetLibraryList()->GetSelectedRows(), QList<int>{Row(view, "Superset & <Co>")});
    // The search ignores case: "CHEST" finds Bench Press. The selected row is now hidden and so
    // deselected, which leaves Delete disabled.
    search->setText(QStringLiteral("CHEST"));
    EXPECT_EQ(Shown(view), QStringList{"Bench Press"});
    EXPECT_TRUE(view->GetSelectedLibraryIds().isEmpty());
    EXPECT_FALSE(view->IsCommandEnabled(DeleteLibraryItem));
    search->clear();
    EXPECT_EQ(Shown(view), all);

    // A reload keeps what is searched for.
    search->setText(QStringLiteral("dumbbell"));
    // Reloading the library applies the search text again.
    EXPECT_TRUE(view->RunCommand(ReloadLibrary));
    EXPECT_EQ(Shown(view), QStringList{"Superset & <Co>"});
}

// The information page beside the list names the library or the number of
// items selected, and shows each selected set with its metas, escaped.
TEST_F(BuilderLibrary, InformationPageFollowsTheSelection)
{
    CToviBuilderView* view = Show(CMainFrame::SlotWorkout);
    OpenAFile(view);
    // With nothing selected, the page names the library and gives the instructions.
    EXPECT_EQ(view->GetListInfo().title, QStringLiteral("Exercise Library"));
    EXPECT_EQ(view->GetListInfo().instructions,
              QStringLiteral(
                  "Drag and drop the selected items from the Library to any workout of your workout file"));
    SelectRows(view, {"Squat"});
    // One selected set shows its name and metas, with the description's markup escaped.
    EXPECT_EQ(view->GetListInfo().data,
              QStringLiteral("<b>Squat</b><br><b>Exercise Type: </b>Anaerobic<br>"
                             "<b>Description: </b>Knees &lt;out&gt; &amp; down<br>"));
    SelectRows(view, {"Squat", "Superset & <Co>"});
    // Several selected rows turn the title into a count and list every set of each, here Curl and
    // Dip.
    EXPECT_EQ(view->GetListInfo().title, QStringLiteral("2 items selected."));
    EXPECT_TRUE(view->GetListInfo().data.contains(QStringLiteral("<b>Curl</b><br><b>Dip</b><br>")));

    CToviHtmlCtrl* page = view->GetListInfoView();
    ASSERT_TRUE(toviWaitFor([&] { return page->IsPageReady(); }, 30000));
    // In the rendered page the escaped text reads back as plain characters.
    EXPECT_TRUE(toviWaitFor(
        [&] {
            return toviEvalString(page, "document.getElementById('title').textContent") ==
                   "2 items selected.";
        },
        10000));
    EXPECT_TRUE(toviEvalString(page, "document.getElementById('data').textContent")
                    .contains(QStringLiteral("Knees <out> & down")));
    EXPECT_TRUE(
        toviEvalString(page, "document.getElementById('instr').textContent").startsWith("Drag and drop"));
}

// Delete asks first: No keeps the entries, Yes removes them from the list
// and the file.
TEST_F(BuilderLibrary, DeleteAsksYesOrNo)
{
    CToviBuilderView* view = Show(CMainFrame::SlotWorkout);
    OpenAFile(view);
    // Delete is disabled until library rows are selected.
    EXPECT_FALSE(view->IsCommandEnabled(DeleteLibraryItem));
    SelectRows(view, {"Squat", "Superset & <Co>"});
    EXPECT_EQ(view->GetCommandText(DeleteLibraryItem), QStringLiteral("&Delete Exercise..."));
    // Library bytes from before, to show that No writes nothing.
    const QByteArray before = toviTestRead(LibraryPath());
    {
        toviMessageBoxScript answers{IDNO};
        EXPECT_TRUE(view->RunCommand(DeleteLibraryItem));
        ASSERT_EQ(answers.Count(), 1);
        EXPECT_EQ(answers.Last().text, QStringLiteral("Are you sure you want to delete the selected items?"));
        // Only the button kind is pinned; the icon bits are masked off.
        EXPECT_EQ(answers.Last().type & MB_TYPEMASK, unsigned(MB_YESNO));
    }
    EXPECT_EQ(toviTestRead(LibraryPath()), before);
    EXPECT_EQ(Shown(view), QStringList({"Bench Press", "Squat", "Superset & <Co>"}));
    {
        // The Delete key asks the same.
        toviMessageBoxScript answers{IDYES};
        view->GetLibraryList()->setFocus();
        // The Delete key, with the same two rows still selected, asks once; Yes removes both.
        QTest::keyClick(view->GetLibraryList(), Qt::Key_Delete);
        EXPECT_EQ(answers.Count(), 1);
    }
    EXPECT_EQ(Shown(view), QStringList{"Bench Press"});
    // Read back from the file: one workout entry is left, and both diet entries in the same file
    // are untouched.
    CToviLibrary read(kUser, toviModuleWorkout);
    ASSERT_TRUE(read.Load());
    ASSERT_EQ(read.GetEntries().size(), 1u);
    EXPECT_EQ(read.GetEntries()[0].name, QStringLiteral("Bench Press"));
    CToviLibrary foods(kUser, toviModuleDiet);
    ASSERT_TRUE(foods.Load());
    EXPECT_EQ(foods.GetEntries().size(), 2u);
}

// A damaged library is said once, lists nothing, and Delete or New refuse
// to save over it.
TEST_F(BuilderLibrary, ADamagedLibraryIsSaidOnceAndKept)
{
    // A library cut off inside a tag.
    const QByteArray damaged = "<library><item id=\"00002af9\" type=\"diet\" name=\"Apple\"><set";
    ASSERT_TRUE(toviTestWrite(LibraryPath(), damaged));
    CToviBuilderView* view = nullptr;
    {
        toviMessageBoxScript answers{IDOK};
        // The diet view warns once on its first show and lists nothing.
        view = Show(CMainFrame::SlotDiet);
        ASSERT_EQ(answers.Count(), 1);
        EXPECT_TRUE(answers.Last().text.startsWith(QStringLiteral("The library could not be read")));
    }
    EXPECT_EQ(view->GetLibraryList()->GetItemCount(), 0);
    {
        // The other module's view says it once too; neither says it again.
        toviMessageBoxScript answers{IDOK};
        // The workout view warns once too; the later shows and the reload warn no more.
        Show(CMainFrame::SlotWorkout);
        view = Show(CMainFrame::SlotDiet);
        EXPECT_TRUE(view->RunCommand(ReloadLibrary));
        Show(CMainFrame::SlotWorkout);
        view = Show(CMainFrame::SlotDiet);
        EXPECT_EQ(answers.Count(), 1);
    }
    {
        toviMessageBoxScript answers{IDOK};
        Script dialogs{Script::As<CToviNewFoodDlg>(
            [](CToviNewFoodDlg& dialog)
            {
                dialog.GetNameEdit()->setText(QStringLiteral("Pear"));
                return Script::Press(dialog, "ok");
            })};
        // Adding a food to the damaged library warns that it was not changed, and the file keeps
        // the bytes written above.
        EXPECT_TRUE(view->RunCommand(NewLibraryItem));
        ASSERT_EQ(answers.Count(), 1);
        EXPECT_TRUE(answers.Last().text.contains(QStringLiteral("was not changed")))
            << answers.Last().text.toStdString();
    }
    EXPECT_EQ(toviTestRead(LibraryPath()), damaged);
}

// "New Food Item..." in the Diet Planner: the dialog refuses what may not be
// added and stays open; the food it accepts is written, listed and chosen.
TEST_F(BuilderLibrary, NewFoodItemRoundTrip)
{
    CToviBuilderView* view = Show(CMainFrame::SlotDiet);
    OpenAFile(view);
    EXPECT_EQ(view->GetCommandText(NewLibraryItem), QStringLiteral("&New Food Item..."));
    // A search that does not show the food about to be added; it is cleared once the food is
    // added.
    view->GetLibrarySearch()->setText(QStringLiteral("fruit"));

    // Cancel adds nothing.
    const QByteArray before = toviTestRead(LibraryPath());
    {
        // Cancel is checked by caption, and the file bytes stay unchanged.
        Script dialogs{Script::Cancel()};
        EXPECT_TRUE(view->RunCommand(NewLibraryItem));
        EXPECT_EQ(dialogs.Captions(), QStringList{QStringLiteral("New Food Item")});
    }
    EXPECT_EQ(toviTestRead(LibraryPath()), before);

    // Two OK answers, for the two refusals inside the dialog.
    toviMessageBoxScript answers{IDOK, IDOK};
    Script dialogs{Script::As<CToviNewFoodDlg>(
        [&](CToviNewFoodDlg& dialog)
        {
            // OK starts disabled, and the amount starts at 100 with unit g.
            EXPECT_FALSE(dialog.GetOkButton()->isEnabled());
            EXPECT_EQ(dialog.GetAmountField()->value(), 100);
            EXPECT_EQ(dialog.GetUnitEdit()->text(), QStringLiteral("g"));
            // Characters no name may hold are not even typed.
            QTest::keyClicks(dialog.GetNameEdit(), QStringLiteral("ap_ple"));
            // "_" is among the characters a name may not hold, so it is dropped as typed.
            EXPECT_EQ(dialog.GetNameEdit()->text(), QStringLiteral("apple"));
            // "apple" is refused as the existing Apple whatever its case, and the dialog stays
            // open.
            Script::Press(dialog, "ok"); // taken
            EXPECT_EQ(dialog.result(), int(QDialog::Rejected));
            dialog.GetNameEdit()->setText(QStringLiteral("Oat porridge"));
            dialog.GetAmountField()->setValue(0);
            // An amount of 0 is refused as well.
            Script::Press(dialog, "ok"); // no amount
            EXPECT_EQ(answers.Count(), 2);
            dialog.GetAmountField()->setValue(250);
            dialog.GetUnitEdit()->setText(QStringLiteral("ml"));
            // Values of the six nutrients in label order: Energy, Proteins, Fat, Carbs, Fiber,
            // Sodium.
            const double values[] = {180, 6.5, 3.25, 30, 4, 120};
            for (int i = 0; i < 6; ++i)
                dialog.GetNutrientField(i)->setValue(values[i]);
            return Script::Press(dialog, "ok");
        })};
    EXPECT_TRUE(view->RunCommand(NewLibraryItem));
    ASSERT_EQ(answers.Count(), 2);
    EXPECT_TRUE(answers.Requests()[0].text.startsWith(QStringLiteral("A food item with the name")));
    EXPECT_EQ(answers.Requests()[1].text, QStringLiteral("The reference amount must be greater than 0."));

    // After the food is added, the search is cleared and the new food is shown and selected.
    EXPECT_EQ(view->GetLibrarySearch()->text(), QString());
    EXPECT_EQ(Shown(view), QStringList({"Apple", "Breakfast mix", "Oat porridge"}));
    EXPECT_EQ(view->GetSelectedLibraryIds(), QStringList{QStringLiteral("00002afe")});
    CToviLibrary read(kUser, toviModuleDiet);
    ASSERT_TRUE(read.Load());
    const QList<CToviLibrarySet> sets = read.GetSets(QStringLiteral("00002afe"));
    ASSERT_EQ(sets.size(), 1);
    // The set stores the values in that order, and stores the unit as typed.
    EXPECT_TRUE(sets[0].GetXML().contains(QStringLiteral("<![CDATA[180|6.5|3.25|30|4|120|]]>")))
        << sets[0].GetXML().toStdString();
    EXPECT_TRUE(sets[0].GetXML().contains(QStringLiteral("<meta name=\"$SERVING_UNI\">ml</meta>")));
}
} // namespace

// A meal of a diet file: its total is worked out on opening, and a new
// serving amount scales the food's row and the totals of the meal and the day.
TEST_F(BuilderView, ServingAmountsAndTotals)
{
    // The food's first grid row is its 100 g reference and the second its serving. Totals come
    // from the serving row: 175 on opening, and 350 x 2 = 700 after a serving of 200 g.
    const char* const kDiet = R"(<?xml version="1.0" encoding="windows-1252" ?>
<item id="0" type="diet" name="Day" readonly="0">
<header name="General"><property name="Total Energy" readonly="1"><![CDATA[$DYNVAR_TOTAL_ENERGY]]></property></header>
<part name="Meal 1">
<property name="Energy" readonly="1"><![CDATA[$DYNVAR_TOTAL_ENERGY]]></property>
<set name="Rice"><property name="$NUTRIENT_LABELS" control="gridheader"><![CDATA[Energy|Proteins|]]></property>
<property name="100.00 g" control="grid"><![CDATA[350|7|]]></property>
<property name="50.00 g" control="grid"><![CDATA[175|4|]]></property></set>
</part>
</item>
)";
    CToviBuilderView* view = Show(CMainFrame::SlotDiet);
    AddFile(view, QString::fromLatin1(kDiet));
    view->GetFileTree()->setCurrentItem(TreeItem(view, QStringLiteral("Day")));
    ASSERT_TRUE(view->RunCommand(Open));
    const auto shown = [&](const char* name)
    { return Find(view, QLatin1String(name)).siblingAtColumn(1).data().toString(); };
    EXPECT_EQ(shown("Energy"), QStringLiteral("175 kcal"));
    EXPECT_EQ(shown("Total Energy"), QStringLiteral("175 kcal"));
    // Working out the totals on opening does not mark the file modified.
    EXPECT_FALSE(view->IsModified());

    Select(view, Find(view, QStringLiteral("Rice")));
    // For a food, ModifySets is the serving command, and it starts at the current serving of 50.
    EXPECT_EQ(view->GetCommandText(ModifySets), QStringLiteral("Modify &Serving Amount..."));
    Script dialogs{Script::As<CToviNumberDlg>(
        [](CToviNumberDlg& dialog)
        {
            EXPECT_EQ(dialog.GetValue(), 50);
            dialog.SetValue(200);
            return Script::Press(dialog, "ok");
        })};
    EXPECT_TRUE(view->RunCommand(ModifySets));
    EXPECT_EQ(dialogs.Captions(), QStringList{QStringLiteral("Serving Amount")});
    EXPECT_EQ(shown("Energy"), QStringLiteral("700 kcal"));
    EXPECT_EQ(shown("Total Energy"), QStringLiteral("700 kcal"));
    // The serving row is renamed after the new amount.
    EXPECT_TRUE(Find(view, QStringLiteral("200.00 g")).isValid());
    EXPECT_TRUE(view->IsModified());
}

namespace
{
// Library entries for dropping and Add To: an exercise, an entry of two
// exercises, and a food served from its reference amount of 100 g.
const char* const kLibrary = R"(<?xml version="1.0" encoding="windows-1252" ?>
<library>
<item id="00002af9" type="workout" name="Deadlift"><set name="Deadlift"><meta name="Exercise Type">Anaerobic</meta>
<property name="$SET_LABELS" readonly="0" control="gridheader"><![CDATA[Reps|Weight|]]></property>
<property name="Notes" readonly="0" control="default"><![CDATA[]]></property></set></item>
<item id="00002afa" type="workout" name="Warm-up">
<set name="Jog"><property name="$SET_LABELS" control="gridheader"><![CDATA[Time|]]></property></set>
<set name="Stretch"><property name="$SET_LABELS" control="gridheader"><![CDATA[Time|]]></property></set></item>
<item id="" type="workout" name="No id"><set name="Ghost"/></item>
<item id="00002afb" type="diet" name="Rice"><set name="Rice"><meta name="$SERVING_DEF">150</meta>
<meta name="$SERVING_REF">100</meta><meta name="$SERVING_UNI">g</meta>
<property name="$NUTRIENT_LABELS" control="gridheader"><![CDATA[Energy|Proteins|]]></property>
<property name="$NUTRIENT_REFVALS" control="grid"><![CDATA[350|7|]]></property></set></item>
</library>
)";

// Library row of an entry by name. A missing entry fails the test and gives -1.
int LibraryRow(CToviBuilderView* view, const QString& name)
{
    for (int row = 0; row < view->GetLibraryList()->GetItemCount(); ++row)
        if (view->GetLibraryList()->GetItemText(row, 0) == name)
            return row;
    ADD_FAILURE() << "no library row " << name.toStdString();
    return -1;
}

// Library rows dropped onto target as the property tree reports them; the
// insertion waits for the drag to end.
void DropRows(CToviBuilderView* view, QObject* source, const QList<int>& rows, const QModelIndex& target)
{
    emit view->GetPropCtrl()->rowsDropped(source, rows, target);
    // processEvents lets the deferred insertion run before the test looks.
    QCoreApplication::processEvents();
}

Script::Step Prompted(const QString& caption, const QString& prompt, double starts, double value)
{
    // A number dialog step that also checks the caption, the prompt and the starting value.
    return Script::As<CToviNumberDlg>(
        [=](CToviNumberDlg& dialog)
        {
            EXPECT_EQ(dialog.windowTitle(), caption);
            EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("prompt"))->text(), prompt);
            EXPECT_EQ(dialog.GetValue(), starts);
            dialog.SetValue(value);
            return Script::Press(dialog, "ok");
        });
}
} // namespace

// Exercises dropped onto a workout or onto an exercise in one: each set asks
// for its number of sets (Cancel skips it), lands after the part's own
// properties, and is expanded and selected. Other sources and the header
// take nothing.
TEST_F(BuilderView, LibraryEntriesDroppedOntoAWorkout)
{
    ASSERT_TRUE(toviTestWrite(CToviPathBuilder::GetProfileLibraryDataPath(kUser), kLibrary));
    CToviBuilderView* view = Show(CMainFrame::SlotWorkout);
    AddFile(view, QString::fromLatin1(kExercises));
    view->GetFileTree()->setCurrentItem(TreeItem(view, QStringLiteral("Strength")));
    ASSERT_TRUE(view->RunCommand(Open));
    CToviListCtrl* library = view->GetLibraryList();
    const QModelIndex partA = Find(view, QStringLiteral("Workout A"));
    const QModelIndex partB = Find(view, QStringLiteral("Workout B"));
    {
        // Deadlift dropped onto Workout B starts at 1 set and is answered 3. Three set rows go
        // between the labels and the entry's Notes, and the exercise is placed before Row, since
        // Workout B has no properties of its own.
        Script dialogs{Prompted(QStringLiteral("Number of Sets"),
                                QStringLiteral("Enter the number of sets you want to perform for 'Deadlift'"),
                                1, 3)};
        DropRows(view, library, {LibraryRow(view, QStringLiteral("Deadlift"))}, partB);
    }
    EXPECT_EQ(Names(view, partB), QStringList({"Deadlift", "Row"}));
    const QModelIndex deadlift = Find(view, QStringLiteral("Deadlift"));
    EXPECT_EQ(Names(view, deadlift),
              QStringList({"$SET_LABELS", "$SET_NUM_1", "$SET_NUM_2", "$SET_NUM_3", "Notes"}));
    // The added exercise is selected and expanded, and the file is modified.
    EXPECT_EQ(view->GetPropCtrl()->currentIndex().siblingAtColumn(0), deadlift);
    EXPECT_TRUE(view->GetPropCtrl()->isExpanded(deadlift));
    EXPECT_TRUE(view->IsModified());

    // Both sets of an entry, dropped onto an exercise: Cancel skips the second.
    {
        // Warm-up holds Jog and Stretch. Jog gets 2 sets, while Stretch is cancelled and left out.
        // Dropped onto Lunge, Jog goes after Workout A's Notes and before its exercises.
        Script dialogs{Number(2), Script::Cancel()};
        DropRows(view, library, {LibraryRow(view, QStringLiteral("Warm-up"))},
                 Find(view, QStringLiteral("Lunge")));
        EXPECT_EQ(dialogs.Captions(), QStringList(2, QStringLiteral("Number of Sets")));
    }
    EXPECT_EQ(Names(view, partA), QStringList({"Notes", "Jog", "Squat", "Lunge"}));
    EXPECT_EQ(Names(view, Find(view, QStringLiteral("Jog"))),
              QStringList({"$SET_LABELS", "$SET_NUM_1", "$SET_NUM_2"}));

    // Rows of another list, or dropped onto the header: no question, nothing added.
    {
        // An empty script: no drop here may open a dialog or add anything. They come from a list
        // that is not the library or from no source, land on the header or one of its properties,
        // or carry rows out of range.
        Script none;
        const int row = LibraryRow(view, QStringLiteral("Deadlift"));
        CToviListCtrl other;
        DropRows(view, &other, {row}, partA);
        DropRows(view, nullptr, {row}, partA);
        DropRows(view, library, {row}, Find(view, QStringLiteral("General")));
        DropRows(view, library, {row}, Find(view, QStringLiteral("Description")));
        DropRows(view, library, {library->GetItemCount(), -1}, partA); // rows that are gone
    }
    EXPECT_EQ(Names(view, partA), QStringList({"Notes", "Jog", "Squat", "Lunge"}));

    // Add To: the workouts of the file to choose from.
    EXPECT_FALSE(view->IsCommandEnabled(AddTo));
    // Add To needs a selected library row.
    library->SelectItem(LibraryRow(view, QStringLiteral("Deadlift")));
    EXPECT_TRUE(view->IsCommandEnabled(AddTo));
    {
        // The choice lists the file's workouts. The first Add To is cancelled there and adds
        // nothing. The second picks Workout A and 1 set, so Deadlift lands after Notes.
        Script dialogs{Script::As<CToviChoiceDlg>(
                           [](CToviChoiceDlg& dialog)
                           {
                               EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("prompt"))->text(),
                                         QStringLiteral("Add the selected item(s) to the workout:"));
                               auto* parts = dialog.findChild<QComboBox*>(QStringLiteral("choices"));
                               EXPECT_EQ(parts->count(), 2);
                               EXPECT_EQ(parts->itemText(0), QStringLiteral("Workout A"));
                               EXPECT_EQ(parts->itemText(1), QStringLiteral("Workout B"));
                               return Script::Cancel()(dialog);
                           }),
                       Choose(QStringLiteral("Workout A")), Number(1)};
        EXPECT_TRUE(view->RunCommand(AddTo));
        EXPECT_EQ(Names(view, partA), QStringList({"Notes", "Jog", "Squat", "Lunge"}));
        EXPECT_TRUE(view->RunCommand(AddTo));
        EXPECT_EQ(dialogs.Captions(), QStringList({"Add To", "Add To", "Number of Sets"}));
    }
    EXPECT_EQ(Names(view, partA), QStringList({"Notes", "Deadlift", "Jog", "Squat", "Lunge"}));

    // What was added is saved with the file.
    {
        toviMessageBoxScript answers;
        // The message script takes the saved message.
        EXPECT_TRUE(view->RunCommand(Save));
        EXPECT_TRUE(view->RunCommand(Close));
    }
    ASSERT_TRUE(view->RunCommand(Open));
    EXPECT_EQ(Names(view, Find(view, QStringLiteral("Workout A"))),
              QStringList({"Notes", "Deadlift", "Jog", "Squat", "Lunge"}));

    // A template takes nothing, neither dropped nor added.
    const QString templ = Data(view)->AddItem(QString::fromLatin1(kTemplate), false, QString());
    // A template opened directly by id refuses Add To and takes no drop.
    ASSERT_FALSE(templ.isEmpty());
    ASSERT_TRUE(view->OpenItem(templ));
    library->SelectItem(LibraryRow(view, QStringLiteral("Deadlift")));
    EXPECT_FALSE(view->IsCommandEnabled(AddTo));
    {
        Script none;
        EXPECT_FALSE(view->RunCommand(AddTo));
        DropRows(view, library, {LibraryRow(view, QStringLiteral("Deadlift"))},
                 Find(view, QStringLiteral("Station 1")));
    }
    EXPECT_EQ(Names(view, Find(view, QStringLiteral("Station 1"))), QStringList{"Notes"});
}

// A food dropped onto a meal is served as the user answers, starting at its
// default amount; the meal's and the day's totals follow. Add To asks for a
// meal.
TEST_F(BuilderView, LibraryFoodsServedIntoAMeal)
{
    const char* const kDay = R"(<?xml version="1.0" encoding="windows-1252" ?>
<item id="0" type="diet" name="Day" readonly="0">
<header name="General"><property name="Total Energy" readonly="1"><![CDATA[$DYNVAR_TOTAL_ENERGY]]></property></header>
<part name="Meal 1"><property name="Energy" readonly="1"><![CDATA[$DYNVAR_TOTAL_ENERGY]]></property></part>
<part name="Meal 2"><property name="Energy" readonly="1"><![CDATA[$DYNVAR_TOTAL_ENERGY]]></property></part>
</item>
)";
    ASSERT_TRUE(toviTestWrite(CToviPathBuilder::GetProfileLibraryDataPath(kUser), kLibrary));
    CToviBuilderView* view = Show(CMainFrame::SlotDiet);
    AddFile(view, QString::fromLatin1(kDay));
    view->GetFileTree()->setCurrentItem(TreeItem(view, QStringLiteral("Day")));
    ASSERT_TRUE(view->RunCommand(Open));
    const int rice = LibraryRow(view, QStringLiteral("Rice"));
    const QModelIndex meal1 = Find(view, QStringLiteral("Meal 1"));
    // The energy total a meal or the header shows.
    const auto energy = [&](const char* part)
    {
        // The header's total is Total Energy; a meal's is Energy.
        const QModelIndex top = Find(view, QLatin1String(part));
        const bool header = top.data(CToviPropModel::NodeKindRole).toInt() == PropNodeHeader;
        const QModelIndex total =
            Find(view, header ? QStringLiteral("Total Energy") : QStringLiteral("Energy"), top);
        return total.siblingAtColumn(1).data().toString();
    };
    {
        // The first drop onto Meal 1 is cancelled and changes nothing, not even the modified flag.
        // The second, onto the meal's Energy property, goes into the meal; it starts at the
        // default 150 and is answered 200, so 350 x 2 = 700 kcal.
        Script dialogs{Script::Cancel(),
                       Prompted(QStringLiteral("Serving Amount"),
                                QStringLiteral("Indicate the serving amount for 'Rice'"), 150, 200)};
        DropRows(view, view->GetLibraryList(), {rice}, meal1);
        EXPECT_EQ(Names(view, meal1), QStringList{"Energy"});
        EXPECT_FALSE(view->IsModified());
        DropRows(view, view->GetLibraryList(), {rice}, Find(view, QStringLiteral("Energy"), meal1));
    }
    EXPECT_EQ(Names(view, meal1), QStringList({"Energy", "Rice"}));
    // The reference row for 100 g and the serving row.
    EXPECT_EQ(Names(view, Find(view, QStringLiteral("Rice"))),
              QStringList({"$NUTRIENT_LABELS", "100.00 g", "200.00 g"}));
    EXPECT_EQ(energy("Meal 1"), QStringLiteral("700 kcal"));
    EXPECT_EQ(energy("General"), QStringLiteral("700 kcal"));

    // Onto the food just added: into its meal.
    {
        // Dropped onto the food's labels row, the food goes into the same meal. 50 g adds 175, for
        // 875 kcal.
        Script dialogs{Number(50)};
        DropRows(view, view->GetLibraryList(), {rice}, Find(view, QStringLiteral("$NUTRIENT_LABELS")));
    }
    EXPECT_EQ(energy("Meal 1"), QStringLiteral("875 kcal"));

    view->GetLibraryList()->SelectItem(rice);
    {
        // Add To asks for a meal; Meal 2 is chosen and served 100 g, which is 350 kcal. The day's
        // total is 700 + 175 + 350 = 1225.
        Script dialogs{Script::As<CToviChoiceDlg>(
                           [](CToviChoiceDlg& dialog)
                           {
                               EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("prompt"))->text(),
                                         QStringLiteral("Add the selected item(s) to the meal:"));
                               auto* parts = dialog.findChild<QComboBox*>(QStringLiteral("choices"));
                               parts->setCurrentIndex(parts->findText(QStringLiteral("Meal 2")));
                               return Script::Press(dialog, "ok");
                           }),
                       Number(100)};
        EXPECT_TRUE(view->RunCommand(AddTo));
    }
    EXPECT_EQ(energy("Meal 2"), QStringLiteral("350 kcal"));
    EXPECT_EQ(energy("General"), QStringLiteral("1225 kcal"));
    EXPECT_TRUE(view->IsModified());
}

// A food with household measures is served by a number of one of them: the
// amount in grams is filled in and is what the file keeps. A count of 0, a
// measure that weighs nothing and more than a serving holds are refused in
// the dialog. Modify Serving Amount offers the library food's measures too.
TEST_F(BuilderView, FoodServedInHouseholdMeasures)
{
    const char* const kMilk =
        R"(<item id="00002afc" type="diet" name="Milk, whole"><set name="Milk, whole"><meta name="$SERVING_DEF">100</meta>
<meta name="$SERVING_REF">100</meta><meta name="$SERVING_UNI">g</meta>
<meta name="Portions">1 cup (244 g); 1 fl oz (30.5 g); 1 quart (976 g); 1 jug (0 g)</meta>
<property name="$NUTRIENT_LABELS" control="gridheader"><![CDATA[Energy|Proteins|]]></property>
<property name="$NUTRIENT_REFVALS" control="grid"><![CDATA[61|3.15|]]></property></set></item>
</library>)";
    // The milk entry is put in before the closing tag of kLibrary.
    ASSERT_TRUE(toviTestWrite(CToviPathBuilder::GetProfileLibraryDataPath(kUser),
                              QByteArray(kLibrary).replace("</library>", kMilk)));
    CToviBuilderView* view = Show(CMainFrame::SlotDiet);
    AddFile(view, QStringLiteral(R"(<?xml version="1.0" encoding="windows-1252" ?>
<item id="0" type="diet" name="Day" readonly="0">
<header name="General"><property name="Total Energy" readonly="1"><![CDATA[$DYNVAR_TOTAL_ENERGY]]></property></header>
<part name="Breakfast"><property name="Energy" readonly="1"><![CDATA[$DYNVAR_TOTAL_ENERGY]]></property></part>
</item>
)"));
    view->GetFileTree()->setCurrentItem(TreeItem(view, QStringLiteral("Day")));
    ASSERT_TRUE(view->RunCommand(Open));
    // Chooses the measure and count; the dialog's amount, or its refusal.
    const auto choose = [](CToviServingDlg& dialog, const QString& measure, double count)
    {
        // Picks the measure and the count. It then checks that the note shows the refusal and that
        // OK is enabled only without one, and returns the gram amount or the refusal.
        dialog.GetMeasureBox()->setCurrentIndex(dialog.GetMeasureBox()->findText(measure));
        dialog.GetCountField()->setValue(count);
        const QString why = dialog.GetRefusal();
        EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("note"))->text(), why);
        EXPECT_EQ(dialog.findChild<QPushButton*>(QStringLiteral("ok"))->isEnabled(), why.isEmpty());
        return why.isEmpty() ? QString::number(dialog.GetValue()) : why;
    };
    {
        Script dialogs{Script::As<CToviServingDlg>(
            [&](CToviServingDlg& dialog)
            {
                QStringList measures;
                for (int i = 0; i < dialog.GetMeasureBox()->count(); ++i)
                    measures << dialog.GetMeasureBox()->itemText(i);
                // The measures come after the amount in grams, in the order of the Portions meta,
                // including one of 0 g.
                EXPECT_EQ(measures, QStringList({"Amount in g", "1 cup (244 g)", "1 fl oz (30.5 g)",
                                                 "1 quart (976 g)", "1 jug (0 g)"}));
                EXPECT_EQ(dialog.GetValue(), 100);
                // While the amount in grams is chosen, the count field is disabled.
                EXPECT_FALSE(dialog.GetCountField()->isEnabled());
                // 1 quart is 976 g, while 2 quarts (1952 g) exceed the 999.99 g limit. A count of
                // 0 and a measure that weighs nothing are refused. OK is refused while a refusal
                // stands, and 1.5 cups is 1.5 x 244 = 366 g.
                EXPECT_EQ(choose(dialog, "1 quart (976 g)", 1), "976");
                EXPECT_TRUE(choose(dialog, "1 quart (976 g)", 2).contains("more than the 999.99 g"));
                EXPECT_TRUE(choose(dialog, "1 cup (244 g)", 0).contains("a count of 0"));
                EXPECT_TRUE(choose(dialog, "1 jug (0 g)", 1).contains("no weight"));
                EXPECT_EQ(Script::Press(dialog, "ok"), int(QDialog::Rejected)) << "refused, still open";
                EXPECT_EQ(choose(dialog, "1 cup (244 g)", 1.5), "366");
                return Script::Press(dialog, "ok");
            })};
        DropRows(view, view->GetLibraryList(), {LibraryRow(view, QStringLiteral("Milk, whole"))},
                 Find(view, QStringLiteral("Breakfast")));
    }
    const QModelIndex milk = Find(view, QStringLiteral("Milk, whole"));
    // The file keeps grams: the reference row and a 366.00 g serving. Energy is 61 x 3.66 =
    // 223.26, shown as 223 kcal.
    EXPECT_EQ(Names(view, milk), QStringList({"$NUTRIENT_LABELS", "100.00 g", "366.00 g"}));
    EXPECT_EQ(Find(view, QStringLiteral("Energy")).siblingAtColumn(1).data().toString(),
              QStringLiteral("223 kcal"));

    Select(view, milk);
    {
        Script dialogs{Script::As<CToviServingDlg>(
            [&](CToviServingDlg& dialog)
            {
                EXPECT_EQ(dialog.GetValue(), 366);
                // Modify Serving Amount offers the library food's measures again: 2 fl oz is 2 x
                // 30.5 = 61 g.
                EXPECT_EQ(choose(dialog, "1 fl oz (30.5 g)", 2), "61");
                // An amount typed in is an amount in grams again.
                dialog.SetValue(80);
                // Setting a value directly goes back to the amount in grams and disables the
                // count.
                EXPECT_EQ(dialog.GetMeasureBox()->currentIndex(), 0);
                EXPECT_FALSE(dialog.GetCountField()->isEnabled());
                return Script::Press(dialog, "ok");
            })};
        EXPECT_TRUE(view->RunCommand(ModifySets));
    }
    EXPECT_EQ(Names(view, milk), QStringList({"$NUTRIENT_LABELS", "100.00 g", "80.00 g"}));
    EXPECT_TRUE(view->IsModified());
}

// The profiles manager on real profiles: who the administrator is, what the
// list and the details show, resetting a password and deleting a profile
// under the administrator's password, and copying exercises and reports into
// another profile with its log.

#include "CToviAdminPasswordDlg.h"
#include "CToviChoiceDlg.h"
#include "CToviHeaderBar.h"
#include "CToviListCtrl.h"
#include "CToviOperationResultsDlg.h"
#include "CToviProfilesManagerDlg.h"
#include "CToviSecureEdit.h"
#include "CToviSelectProfileDlg.h"
#include "CToviXmlDocument.h"
#include "toviGetLoginObject.h"
#include "toviLoginScript.h"
#include "toviMessageBoxScript.h"
#include "toviProfileDialogs.h"
#include "toviShellDialogTestUtils.h"
#include "toviTestApplication.h"
#include "toviThreeProfiles.h"

#include <QAction>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

namespace
{
// Tests the profiles manager dialog on three profiles made by toviTestCreateThreeProfiles (Ann,
// Bob and Cid), with Bob as the administrator. SetUp logs out, fixes the C locale and wipes both
// the data folder and the trash under XDG_DATA_HOME; TearDown closes modals, logs out and clears
// the login dialog runner. controlsOf looks up the dialog's named child widgets, profileRows and
// itemRows turn its lists into strings that can be compared, and select clicks a row the way a
// user would. act triggers an action, answers its message boxes from a script and optionally
// drives the administrator password dialog, returning what was shown. Logins rereads the profiles
// file, so tests check what was saved rather than what the dialog shows.
class ProfilesManager : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        toviTestApplication();
        // Installed once for the suite, so that CToviLogin::LogIn shows the profile-selection
        // dialog, which ResetPasswordIsTheOneTheLoginTakes drives.
        toviInstallLoginDialogs(); // a log-in shows the profile-selection dialog
    }

    void SetUp() override
    {
        // The session is ended before its profile's folder is removed below.
        toviGetLoginObject()->LogOut();
        QLocale::setDefault(QLocale::c());
        data = CToviPathBuilder::GetDataPath();
        QDir(data).removeRecursively();
        // The trash may be a folder, or the plain file that
        // DeleteThatCannotReachTheTrashChangesNothing writes at that path; both are removed.
        QDir(qEnvironmentVariable("XDG_DATA_HOME") + "/Trash").removeRecursively();
        QFile::remove(qEnvironmentVariable("XDG_DATA_HOME") + "/Trash");
        ASSERT_TRUE(QDir().mkpath(data));
        file = CToviPathBuilder::GetProfilesFile();
    }
    void TearDown() override
    {
        toviCloseModals();
        toviGetLoginObject()->LogOut();
        // An empty runner undoes the replacement made by ActionsOnAProfileThatChangedMeanwhile.
        CToviLogin::SetDialogRunner({});
    }

    void CreateThree() { ASSERT_NO_FATAL_FAILURE(toviTestCreateThreeProfiles()); }

    static void LogIn(const QString& login, const QByteArray& password)
    {
        ASSERT_EQ(toviTestLogIn(login, password), toviSuccess);
    }

    struct Controls
    {
        QListWidget* profiles;
        CToviHeaderBar* header;
        QLineEdit* first;
        QLineEdit* last;
        QLineEdit* dob;
        QLabel* created;
        QTabWidget* tabs;
        CToviListCtrl* library;
        CToviListCtrl* reports;
    };
    static Controls controlsOf(QDialog& dialog)
    {
        Controls c{
            dialog.findChild<QListWidget*>("profileList"),  dialog.findChild<CToviHeaderBar*>("header"),
            dialog.findChild<QLineEdit*>("firstName"),      dialog.findChild<QLineEdit*>("lastName"),
            dialog.findChild<QLineEdit*>("dateOfBirth"),    dialog.findChild<QLabel*>("created"),
            dialog.findChild<QTabWidget*>("tabs"),          dialog.findChild<CToviListCtrl*>("libraryList"),
            dialog.findChild<CToviListCtrl*>("reportsList")};
        // A missing child is reported here, and the test carries on.
        EXPECT_TRUE(c.profiles && c.header && c.first && c.last && c.dob && c.created && c.tabs &&
                    c.library && c.reports);
        return c;
    }

    // "login:image" for every row of the profile list.
    static QStringList profileRows(const QListWidget* list)
    {
        QStringList rows;
        for (int i = 0; i < list->count(); ++i)
            rows << list->item(i)->text() + ':' +
                        QString::number(list->item(i)->data(CToviProfilesManagerDlg::ImageRole).toInt());
        return rows;
    }

    // "name|id" for every row of an item list.
    static QStringList itemRows(const CToviListCtrl* list)
    {
        QStringList rows;
        for (int i = 0; i < list->GetItemCount(); ++i)
            rows << list->GetItemText(i, 0) + '|' + list->GetItemText(i, 1);
        return rows;
    }

    static void select(QListWidget* list, const QString& login)
    {
        const QList<QListWidgetItem*> found = list->findItems(login, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << login.toStdString();
        // The click goes through the viewport at the row's centre, so the dialog must be shown for
        // the row to have a rectangle. Exactly one row may match the login.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(found[0]).center());
        ASSERT_TRUE(found[0]->isSelected());
    }

    // What a profile action showed: its message boxes, and the caption of
    // the administrator password dialog (empty when it did not open).
    struct Outcome
    {
        std::vector<toviMessageBoxRequest> boxes;
        QString caption;

        QString Text(std::size_t i) const { return i < boxes.size() ? boxes[i].text : QString(); }
        QString Last() const { return boxes.empty() ? QString() : boxes.back().text; }
    };

    // Triggers action with the message boxes answered by answers in turn.
    // When passwords or cancel are given, the administrator password dialog
    // must open: each password is typed and OK pressed (an empty one only
    // presses OK), then Cancel when cancel is set.
    static Outcome act(QAction* action, std::initializer_list<int> answers, const QStringList& passwords = {},
                       bool cancel = false)
    {
        // Message boxes take the answers in the order they appear; the script stops answering when
        // it goes out of scope at return.
        toviMessageBoxScript script(answers);
        Outcome outcome;
        std::shared_ptr<bool> driven;
        // The password dialog is driven only when passwords or cancel are given, so calls without
        // them check that no password is asked for.
        if (!passwords.isEmpty() || cancel)
            driven = toviWhenModal<CToviAdminPasswordDlg>(
                [passwords, cancel, &outcome](CToviAdminPasswordDlg* dialog)
                {
                    outcome.caption = dialog->windowTitle();
                    auto* edit = dialog->findChild<CToviSecureEdit*>("password");
                    for (const QString& password : passwords)
                    {
                        // An empty password types nothing, so OK is pressed on an empty field.
                        QTest::keyClicks(edit, password);
                        QTest::mouseClick(dialog->findChild<QPushButton*>("ok"), Qt::LeftButton);
                    }
                    if (cancel)
                        QTest::mouseClick(dialog->findChild<QPushButton*>("cancel"), Qt::LeftButton);
                });
        // trigger returns only after the action's boxes and dialogs have closed, so all scripted
        // answering happens inside this call.
        action->trigger();
        if (driven)
        {
            EXPECT_TRUE(*driven) << "the administrator password was not asked";
        }
        // Requests lists every box shown during the call, in order.
        outcome.boxes = script.Requests();
        return outcome;
    }

    QStringList Logins() const
    {
        CToviProfileCollection profiles(file);
        QStringList logins;
        // The collection is rebuilt from the file on each call, which shows what the dialog wrote.
        for (const CToviProfile* p = profiles.GetFirst(); p; p = profiles.GetNext())
            logins << p->GetLoginName();
        return logins;
    }

    QString TrashFolder() const { return qEnvironmentVariable("XDG_DATA_HOME") + "/Trash"; }

    QString data;
    QString file;
};

TEST_F(ProfilesManager, ListShowsEveryProfileWithTheAdministratorMarked)
{
    ASSERT_NO_FATAL_FAILURE(CreateThree());
    {
        CToviProfilesManagerDlg dialog(file, *toviGetLoginObject());
        const Controls c = controlsOf(dialog);
        EXPECT_EQ(dialog.windowTitle(), "Profiles Manager");
        EXPECT_EQ(dialog.GetAdministrator(), "Bob");
        // Image 2 marks the administrator: after Bob is deleted, Ann's row changes to 2.
        EXPECT_EQ(profileRows(c.profiles), QStringList({"Ann:1", "Bob:2", "Cid:0"}));
        EXPECT_TRUE(c.profiles->selectedItems().isEmpty());
        EXPECT_EQ(dialog.GetSelectedProfile(), "");
        EXPECT_EQ(c.header->GetText(), "Profiles List - No profile selected");
        EXPECT_EQ(c.tabs->tabText(0), "Exercise Library");
        EXPECT_EQ(c.tabs->tabText(1), "Statistic Reports");
        EXPECT_EQ(c.library->headerItem()->text(0), "Exercise Library");
        EXPECT_EQ(c.reports->headerItem()->text(0), "Statistic Reports");
        // The first column of the library list is 300 pixels wide.
        EXPECT_EQ(c.library->columnWidth(0), 300);
        EXPECT_EQ(c.library->GetItemCount(), 0);
    }
    ASSERT_NO_FATAL_FAILURE(LogIn("Ann", "annpw"));
    CToviProfilesManagerDlg dialog(file, *toviGetLoginObject());
    // Logging in changes only the caption.
    EXPECT_EQ(dialog.windowTitle(), "Personal Profiles Manager - Logged in as 'Ann'");
}

TEST_F(ProfilesManager, DetailsFollowTheSelection)
{
    ASSERT_NO_FATAL_FAILURE(CreateThree());
    CToviProfilesManagerDlg dialog(file, *toviGetLoginObject());
    const Controls c = controlsOf(dialog);
    dialog.show();

    select(c.profiles, "Ann");
    EXPECT_EQ(dialog.GetSelectedProfile(), "Ann");
    EXPECT_EQ(c.header->GetText(), "Profiles List - Ann");
    EXPECT_EQ(c.first->text(), "Ann");
    EXPECT_EQ(c.last->text(), "Lee");
    // With the C locale the birth date is shown in long form, including the weekday.
    EXPECT_EQ(c.dob->text(), "Thursday, 17 May 1990");
    // The created label keeps a tab between its caption and the date.
    EXPECT_EQ(c.created->text(), "Created:\tWednesday, 1 January 2020");
    EXPECT_EQ(itemRows(c.library), QStringList({"Push-up|00000001", "Farmer's Walk|00000002"}));
    EXPECT_EQ(itemRows(c.reports), QStringList({"Ann's Report|00002af9", "Summary|00002afb"}));

    // Bob has no date of birth, an empty library and the reports of a new profile.
    select(c.profiles, "Bob");
    EXPECT_EQ(c.header->GetText(), "Profiles List - Bob");
    EXPECT_EQ(c.first->text(), "Bob");
    EXPECT_EQ(c.dob->text(), "");
    EXPECT_EQ(c.library->GetItemCount(), 0);
    // Bob's three reports are the ones a new profile starts with.
    EXPECT_EQ(c.reports->GetItemCount(), 3);

    // Clearing the selection empties the header, all fields and both lists.
    c.profiles->clearSelection();
    EXPECT_EQ(dialog.GetSelectedProfile(), "");
    EXPECT_EQ(c.header->GetText(), "Profiles List - No profile selected");
    for (QLineEdit* edit : {c.first, c.last, c.dob})
        EXPECT_EQ(edit->text(), "");
    EXPECT_EQ(c.created->text(), "");
    EXPECT_EQ(c.library->GetItemCount(), 0);
    EXPECT_EQ(c.reports->GetItemCount(), 0);
}

// Nothing selected, or the logged-in profile selected: both items disabled,
// and triggering them does nothing.
TEST_F(ProfilesManager, ProfileMenuIsDisabledWithoutSelectionAndForTheLoggedInProfile)
{
    ASSERT_NO_FATAL_FAILURE(CreateThree());
    ASSERT_NO_FATAL_FAILURE(LogIn("Ann", "annpw"));
    CToviProfilesManagerDlg dialog(file, *toviGetLoginObject());
    const Controls c = controlsOf(dialog);
    dialog.show();
    // The file's bytes are kept so the last check can show that no round wrote anything.
    const QByteArray before = toviTestRead(file);

    struct
    {
        QString selected;
        bool enabled;
    } const cases[] = {{"", false}, {"Ann", false}, {"Bob", true}};
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.selected.toStdString());
        c.profiles->clearSelection();
        if (!test.selected.isEmpty())
            select(c.profiles, test.selected);

        // The real context menu.
        QStringList shown;
        // Records each item as "text:on" or "text:off", then closes the menu so the event handler
        // can return.
        auto driven = toviWhenMenu(
            [&shown](QMenu* menu)
            {
                for (QAction* action : menu->actions())
                    shown << action->text() + (action->isEnabled() ? ":on" : ":off");
                menu->close();
            });
        // With no row selected a fixed point is used; with one selected, the click lands at that
        // row's centre.
        const QPoint pos = test.selected.isEmpty()
                               ? QPoint(150, 300)
                               : c.profiles->visualItemRect(c.profiles->selectedItems().first()).center();
        // The event is sent straight to the viewport, so the dialog's own context-menu handling
        // runs.
        QContextMenuEvent event(QContextMenuEvent::Mouse, pos, c.profiles->viewport()->mapToGlobal(pos));
        QApplication::sendEvent(c.profiles->viewport(), &event);
        EXPECT_TRUE(*driven);
        const QString state = test.enabled ? ":on" : ":off";
        EXPECT_EQ(shown, QStringList({"Reset &Password..." + state, "&Delete..." + state}));

        if (!test.enabled)
        {
            // Disabled items, when triggered, show no box and leave the manager as the active
            // modal.
            EXPECT_TRUE(act(dialog.GetResetPasswordAction(), {}).boxes.empty());
            EXPECT_TRUE(act(dialog.GetDeleteAction(), {IDYES}).boxes.empty());
            EXPECT_EQ(QApplication::activeModalWidget(), &dialog);
        }
    }
    EXPECT_EQ(toviTestRead(file), before);
    EXPECT_TRUE(QFileInfo::exists(toviTestProfileFolder("Ann")));
}

TEST_F(ProfilesManager, ResetPasswordNeedsTheAdministratorsPasswordAndSetsTheDefault)
{
    ASSERT_NO_FATAL_FAILURE(CreateThree());
    ASSERT_NO_FATAL_FAILURE(LogIn("Ann", "annpw"));
    CToviProfilesManagerDlg dialog(file, *toviGetLoginObject());
    const Controls c = controlsOf(dialog);
    dialog.show();
    select(c.profiles, "Cid");
    const QByteArray before = toviTestRead(file);

    // Cancelled: nothing changes and nothing is said.
    EXPECT_TRUE(act(dialog.GetResetPasswordAction(), {}, {}, true).boxes.empty());
    EXPECT_EQ(toviTestRead(file), before);

    // Empty, then Cid's own and the logged-in user's password, then Bob's.
    const Outcome outcome = act(dialog.GetResetPasswordAction(), {}, {"", "cidpw", "annpw", "bobpw"});
    EXPECT_EQ(outcome.caption, "Administrator Password {Bob}");
    ASSERT_EQ(outcome.boxes.size(), 4u);
    EXPECT_EQ(outcome.Text(0), "The password field is empty. Please enter a password.");
    EXPECT_EQ(outcome.Text(1), "The password you typed is incorrect.");
    EXPECT_EQ(outcome.Text(2), "The password you typed is incorrect.");
    EXPECT_EQ(outcome.boxes[1].type & MB_ICONMASK, unsigned(MB_ICONWARNING));
    EXPECT_EQ(outcome.Last(), "The password for 'Cid' has been reset successfully to default 'bluefern'.");
    EXPECT_EQ(outcome.boxes[3].type & MB_ICONMASK, unsigned(MB_ICONINFORMATION));

    // Rereading the file shows that only Cid's password changed; the other passwords, Cid's name
    // and Cid's creation time are kept.
    CToviProfileCollection profiles(file);
    ASSERT_NE(profiles["Cid"], nullptr);
    EXPECT_TRUE(profiles["Cid"]->IsPasswordValid("bluefern"));
    EXPECT_FALSE(profiles["Cid"]->IsPasswordValid("cidpw"));
    EXPECT_TRUE(profiles["Bob"]->IsPasswordValid("bobpw"));
    EXPECT_TRUE(profiles["Ann"]->IsPasswordValid("annpw"));
    EXPECT_EQ(profiles["Cid"]->GetFirstName(), "Cid");
    EXPECT_EQ(profiles["Cid"]->GetTimeCreated(), at(2021, 3, 3, 9));
}

// After a reset, logging in through the profile-selection dialog works with
// "bluefern" and no longer with the old password.
TEST_F(ProfilesManager, ResetPasswordIsTheOneTheLoginTakes)
{
    ASSERT_NO_FATAL_FAILURE(CreateThree());
    {
        CToviProfilesManagerDlg dialog(file, *toviGetLoginObject());
        dialog.show();
        select(controlsOf(dialog).profiles, "Cid");
        ASSERT_EQ(act(dialog.GetResetPasswordAction(), {}, {"bobpw"}).boxes.size(), 1u);
    }
    CToviLogin* login = toviGetLoginObject();
    // The old password is tried first and the reset one second.
    for (const char* password : {"cidpw", "bluefern"})
    {
        SCOPED_TRACE(password);
        const bool right = qstrcmp(password, "bluefern") == 0;
        toviMessageBoxScript script;
        auto driven = toviWhenModal<CToviSelectProfileDlg>(
            [password, right](CToviSelectProfileDlg* dialog)
            {
                auto* list = dialog->findChild<QComboBox*>("profileName");
                list->setCurrentIndex(list->findText("Cid"));
                QTest::keyClicks(dialog->findChild<CToviSecureEdit*>("password"), password);
                QTest::mouseClick(dialog->findChild<QPushButton*>("login"), Qt::LeftButton);
                // A wrong password shows one box and leaves the dialog open, so Cancel ends the
                // login with toviErrCancelled.
                if (!right)
                    QTest::mouseClick(dialog->findChild<QPushButton*>("cancel"), Qt::LeftButton);
            });
        EXPECT_EQ(login->LogIn(), right ? toviSuccess : toviErrCancelled);
        EXPECT_TRUE(*driven);
        EXPECT_EQ(login->GetLoginName(), right ? "Cid" : "");
        EXPECT_EQ(script.Count(), right ? 0 : 1);
        // Logging out leaves the next round starting logged out.
        login->LogOut();
    }
}

TEST_F(ProfilesManager, DeleteAsksThenNeedsTheAdministratorsPassword)
{
    ASSERT_NO_FATAL_FAILURE(CreateThree());
    CToviProfilesManagerDlg dialog(file, *toviGetLoginObject());
    const Controls c = controlsOf(dialog);
    dialog.show();
    select(c.profiles, "Cid");
    const QByteArray before = toviTestRead(file);

    // Answering No ends at the confirmation box: no password is asked for.
    Outcome outcome = act(dialog.GetDeleteAction(), {IDNO});
    ASSERT_EQ(outcome.boxes.size(), 1u);
    EXPECT_EQ(outcome.Last(), "Are you sure you want to delete 'Cid'?");
    EXPECT_EQ(outcome.boxes[0].type, unsigned(MB_YESNO | MB_ICONQUESTION));

    // Yes, then a wrong password, then Cancel gives two boxes (the question and the refusal), and
    // the file, Cid's folder and the selection stay as they were.
    outcome = act(dialog.GetDeleteAction(), {IDYES}, {"cidpw"}, true);
    ASSERT_EQ(outcome.boxes.size(), 2u);
    EXPECT_EQ(outcome.Last(), "The password you typed is incorrect.");
    EXPECT_EQ(toviTestRead(file), before);
    EXPECT_TRUE(QFileInfo::exists(toviTestProfileFolder("Cid") + "/profile.db"));
    EXPECT_EQ(dialog.GetSelectedProfile(), "Cid");
}

TEST_F(ProfilesManager, DeleteMovesTheFolderToTheTrashAndRemovesTheRecord)
{
    ASSERT_NO_FATAL_FAILURE(CreateThree());
    CToviProfilesManagerDlg dialog(file, *toviGetLoginObject());
    const Controls c = controlsOf(dialog);
    dialog.show();
    const QString folder = toviTestProfileFolder("Cid");
    // Cid's library is kept for comparison with its copy in the trash.
    const QByteArray library = toviTestRead(folder + "/library.xml");

    select(c.profiles, "Cid");
    const Outcome outcome = act(dialog.GetDeleteAction(), {IDYES}, {"bobpw"});
    ASSERT_EQ(outcome.boxes.size(), 2u);
    EXPECT_EQ(outcome.Last(), "The profile 'Cid' has been deleted successfully.");
    EXPECT_EQ(outcome.boxes[1].type & MB_ICONMASK, unsigned(MB_ICONINFORMATION));

    EXPECT_FALSE(QFileInfo::exists(folder));
    // The trash follows the freedesktop layout: the folder goes under files/, and a matching
    // .trashinfo file under info/.
    const QString trashed = TrashFolder() + "/files/" + CToviPathBuilder::GetProfileFolderName("Cid");
    EXPECT_EQ(toviTestRead(trashed + "/library.xml"), library);
    EXPECT_TRUE(QFileInfo::exists(trashed + "/profile.db"));
    EXPECT_TRUE(QFileInfo::exists(TrashFolder() + "/info/" + CToviPathBuilder::GetProfileFolderName("Cid") +
                                  ".trashinfo"));
    // The record is gone from the file and from the list, and the emptied selection clears the
    // details.
    EXPECT_EQ(Logins(), QStringList({"Ann", "Bob"}));
    EXPECT_EQ(profileRows(c.profiles), QStringList({"Ann:1", "Bob:2"}));
    EXPECT_EQ(dialog.GetSelectedProfile(), "");
    EXPECT_EQ(c.header->GetText(), "Profiles List - No profile selected");
    EXPECT_EQ(c.first->text(), "");
}

// The administrator may go too; the next oldest profile then takes over.
TEST_F(ProfilesManager, DeletingTheAdministratorHandsTheRoleOn)
{
    ASSERT_NO_FATAL_FAILURE(CreateThree());
    CToviProfilesManagerDlg dialog(file, *toviGetLoginObject());
    const Controls c = controlsOf(dialog);
    dialog.show();
    select(c.profiles, "Bob");
    EXPECT_EQ(act(dialog.GetDeleteAction(), {IDYES}, {"bobpw"}).Last(),
              "The profile 'Bob' has been deleted successfully.");
    // The role passes to Ann, whose row now shows image 2.
    EXPECT_EQ(dialog.GetAdministrator(), "Ann");
    EXPECT_EQ(profileRows(c.profiles), QStringList({"Ann:2", "Cid:0"}));

    // From now on Ann's password is the one asked for.
    select(c.profiles, "Cid");
    // Bob's password is now refused, so the boxes are the question, "incorrect" and the success
    // message: three.
    const Outcome outcome = act(dialog.GetDeleteAction(), {IDYES}, {"bobpw", "annpw"});
    EXPECT_EQ(outcome.caption, "Administrator Password {Ann}");
    ASSERT_EQ(outcome.boxes.size(), 3u);
    EXPECT_EQ(outcome.Text(1), "The password you typed is incorrect.");
    EXPECT_EQ(Logins(), QStringList({"Ann"}));
}

TEST_F(ProfilesManager, DeleteOfAProfileWhoseFolderIsGoneRemovesTheRecord)
{
    ASSERT_NO_FATAL_FAILURE(CreateThree());
    // The folder is removed before the dialog opens; deleting must still remove the record.
    ASSERT_TRUE(QDir(toviTestProfileFolder("Cid")).removeRecursively());
    CToviProfilesManagerDlg dialog(file, *toviGetLoginObject());
    dialog.show();
    const Controls c = controlsOf(dialog);
    // Here the row is selected directly, without a mouse click.
    c.profiles->findItems("Cid", Qt::MatchExactly).first()->setSelected(true);
    EXPECT_EQ(act(dialog.GetDeleteAction(), {IDYES}, {"bobpw"}).Last(),
              "The profile 'Cid' has been deleted successfully.");
    EXPECT_EQ(Logins(), QStringList({"Ann", "Bob"}));
    EXPECT_FALSE(QFileInfo::exists(toviTestProfileFolder("Cid")));
}

TEST_F(ProfilesManager, DeleteThatCannotReachTheTrashChangesNothing)
{
    ASSERT_NO_FATAL_FAILURE(CreateThree());
    // A file where the trash folder belongs.
    ASSERT_TRUE(toviTestWrite(TrashFolder(), "not a folder"));
    CToviProfilesManagerDlg dialog(file, *toviGetLoginObject());
    const Controls c = controlsOf(dialog);
    dialog.show();
    select(c.profiles, "Cid");
    const QByteArray before = toviTestRead(file);

    const Outcome outcome = act(dialog.GetDeleteAction(), {IDYES}, {"bobpw"});
    ASSERT_EQ(outcome.boxes.size(), 2u);
    EXPECT_EQ(outcome.Last(), "Could not delete 'Cid'.");
    EXPECT_EQ(toviTestRead(file), before);
    // Nothing may be created under files or info in the working directory either.
    EXPECT_FALSE(QFileInfo::exists(QDir::current().absoluteFilePath("files")));
    EXPECT_FALSE(QFileInfo::exists(QDir::current().absoluteFilePath("info")));
    EXPECT_TRUE(QFileInfo::exists(toviTestProfileFolder("Cid") + "/profile.db"));
    EXPECT_EQ(profileRows(c.profiles), QStringList({"Ann:1", "Bob:2", "Cid:0"}));
    EXPECT_EQ(dialog.GetSelectedProfile(), "Cid");
}

// Another window or process deleted the profile, or logged it in, while the
// dialog was open: the action says so or stops, and changes nothing else.
TEST_F(ProfilesManager, ActionsOnAProfileThatChangedMeanwhile)
{
    // Reset runs first, then delete; SetUp rebuilds the data each round, and the previous round's
    // dialog is gone at the end of its loop.
    for (const bool reset : {true, false})
    {
        SCOPED_TRACE(reset ? "reset" : "delete");
        ASSERT_NO_FATAL_FAILURE(SetUp());
        ASSERT_NO_FATAL_FAILURE(CreateThree());
        CToviProfilesManagerDlg dialog(file, *toviGetLoginObject());
        const Controls c = controlsOf(dialog);
        dialog.show();
        select(c.profiles, "Cid");
        QAction* action = reset ? dialog.GetResetPasswordAction() : dialog.GetDeleteAction();

        // Logged in while the password was asked for.
        CToviLogin::SetDialogRunner(
            [](CToviProfileCollection&, QString& name, unsigned char(&digest)[16])
            {
                name = "Cid";
                CToviProfile::DigestPassword("cidpw", digest);
                return 1;
            });
        const QByteArray before = toviTestRead(file);
        auto loggedIn = toviWhenModal<CToviAdminPasswordDlg>(
            [](CToviAdminPasswordDlg* password)
            {
                // Cid is logged in while the password dialog is open, before OK is pressed with
                // Bob's correct password.
                EXPECT_EQ(toviGetLoginObject()->LogIn(), toviSuccess);
                QTest::keyClicks(password->findChild<CToviSecureEdit*>("password"), "bobpw");
                QTest::mouseClick(password->findChild<QPushButton*>("ok"), Qt::LeftButton);
            });
        toviMessageBoxScript script{IDYES};
        action->trigger();
        EXPECT_TRUE(*loggedIn);
        // Reset then stops without a word, and delete shows only its confirmation; the file and
        // Cid's folder stay unchanged.
        EXPECT_EQ(script.Count(), reset ? 0 : 1);
        EXPECT_EQ(toviTestRead(file), before);
        EXPECT_TRUE(QFileInfo::exists(toviTestProfileFolder("Cid")));
        toviGetLoginObject()->LogOut();
        CToviLogin::SetDialogRunner({});

        // Deleted by someone else.
        {
            // Another collection removes Cid from the file while the dialog still lists the
            // profile; the folder stays.
            CToviProfileCollection profiles(file);
            ASSERT_EQ(profiles.DeleteEntity("Cid"), toviSuccess);
            ASSERT_EQ(profiles.Serialize(), toviSuccess);
        }
        const Outcome outcome = act(action, {IDYES}, {"bobpw"});
        // Either action reports the missing profile, drops Cid's row and clears the selection, but
        // does not touch the folder.
        EXPECT_EQ(outcome.Last(), "The profile could not be found.");
        EXPECT_EQ(profileRows(c.profiles), QStringList({"Ann:1", "Bob:2"}));
        EXPECT_EQ(dialog.GetSelectedProfile(), "");
        EXPECT_TRUE(QFileInfo::exists(toviTestProfileFolder("Cid")));
    }
}

TEST_F(ProfilesManager, AddToCopiesTheSelectedItemsAndShowsTheLog)
{
    ASSERT_NO_FATAL_FAILURE(CreateThree());
    CToviProfilesManagerDlg dialog(file, *toviGetLoginObject());
    const Controls c = controlsOf(dialog);
    dialog.show();
    select(c.profiles, "Ann");
    // Add To is enabled only once library items are selected.
    EXPECT_FALSE(dialog.GetAddToAction()->isEnabled());
    c.library->SelectItem(0);
    c.library->SelectItem(1);
    EXPECT_TRUE(dialog.GetAddToAction()->isEnabled());

    // Twice: the second time both names exist already.
    const QString targetPath = CToviPathBuilder::GetProfileLibraryDataPath("Cid");
    // The second round finds both names in Cid's library already.
    for (int round = 0; round < 2; ++round)
    {
        SCOPED_TRACE(round);
        QStringList choices;
        QString log;
        auto choiceDriven = toviWhenModal<CToviChoiceDlg>(
            [&](CToviChoiceDlg* choice)
            {
                EXPECT_EQ(choice->windowTitle(), "Add To");
                EXPECT_EQ(choice->findChild<QLabel*>("prompt")->text(),
                          "Add the selected item(s) to the profile:");
                auto* list = choice->findChild<QComboBox*>("choices");
                for (int i = 0; i < list->count(); ++i)
                    choices << list->itemText(i);
                // Down moves the choice from Bob, the first entry, to Cid.
                QTest::keyClick(list, Qt::Key_Down);
                // Registered inside the choice callback, before OK, so it is waiting when OK leads
                // to the results dialog.
                toviWhenModal<CToviOperationResultsDlg>(
                    [&](CToviOperationResultsDlg* results)
                    {
                        EXPECT_EQ(results->windowTitle(), "Operation Results");
                        EXPECT_TRUE(results->findChild<QPlainTextEdit*>("log")->isReadOnly());
                        log = results->GetText();
                        QTest::mouseClick(results->findChild<QPushButton*>("ok"), Qt::LeftButton);
                    });
                QTest::mouseClick(choice->findChild<QPushButton*>("ok"), Qt::LeftButton);
            });
        dialog.GetAddToAction()->trigger();
        EXPECT_TRUE(*choiceDriven);
        EXPECT_EQ(choices, QStringList({"Bob", "Cid"}));
        // Each log line ends in \n.
        if (round == 0)
            EXPECT_EQ(log, "Success - Item 'Push-up' added successfully to 'Cid' library.\n"
                           "Success - Item 'Farmer's Walk' added successfully to 'Cid' library.\n");
        else
            EXPECT_EQ(log, "Warning - 'Push-up' not added. Item already exists in 'Cid' library.\n"
                           "Warning - 'Farmer's Walk' not added. Item already exists in 'Cid' library.\n");
    }

    // After both rounds Cid's library holds two items with new ids, and the second keeps its two
    // sets.
    CToviXmlDocument target;
    ASSERT_TRUE(target.Load(targetPath));
    const CToviXmlNodeList items = target.AsNode().FindNodes("//library/item");
    ASSERT_EQ(items.Count(), 2);
    EXPECT_EQ(items.Node(0).GetValue("id"), "00002af9");
    EXPECT_EQ(items.Node(0).GetValue("name"), "Push-up");
    EXPECT_EQ(items.Node(1).GetValue("id"), "00002afa");
    EXPECT_EQ(items.Node(1).GetValue("name"), "Farmer's Walk");
    EXPECT_EQ(items.Node(1).FindNodes("set").Count(), 2);
    EXPECT_EQ(items.Node(1).FindNode("set/property").GetText(), "Reps|Weight|");
}

TEST_F(ProfilesManager, AddToCopiesReportsIntoTheChosenProfile)
{
    ASSERT_NO_FATAL_FAILURE(CreateThree());
    CToviProfilesManagerDlg dialog(file, *toviGetLoginObject());
    const Controls c = controlsOf(dialog);
    dialog.show();
    select(c.profiles, "Ann");
    c.tabs->setCurrentIndex(1);
    // "Summary" is listed but is no report: it is not found for copying.
    c.reports->SelectItem(0);
    c.reports->SelectItem(1);
    QString log;
    auto driven = toviWhenModal<CToviChoiceDlg>(
        [&](CToviChoiceDlg* choice)
        {
            toviWhenModal<CToviOperationResultsDlg>(
                [&](CToviOperationResultsDlg* results)
                {
                    log = results->GetText();
                    results->accept();
                });
            // Return accepts the choice with its first entry, Bob.
            QTest::keyClick(choice, Qt::Key_Return);
        });
    dialog.GetAddToAction()->trigger();
    EXPECT_TRUE(*driven);
    EXPECT_EQ(log, "Success - Item 'Ann's Report' added successfully to 'Bob' reports list.\n"
                   "Error - Could not find 'Summary' in reports list.\n");
    CToviXmlDocument charts;
    ASSERT_TRUE(charts.Load(CToviPathBuilder::GetProfileChartsPath("Bob")));
    const CToviXmlNode copy = charts.AsNode().FindNode("//charts/item[@id='00002af9']");
    ASSERT_TRUE(copy.IsValid());
    EXPECT_EQ(copy.GetValue("name"), "Ann's Report");
    EXPECT_EQ(copy.GetValue("type"), "report");
    EXPECT_EQ(copy.FindNodes("data").Count(), 1);
    // Bob's charts hold four items: the three of a new profile plus the copy.
    EXPECT_EQ(charts.AsNode().FindNodes("//charts/item").Count(), 4);
}

TEST_F(ProfilesManager, AddToWithASingleProfileSaysSo)
{
    // With a single profile there is no other profile to copy into.
    ASSERT_EQ(toviTestCreateProfiles({{"Ann", "annpw", 'F'}}), "");
    ASSERT_TRUE(toviTestWrite(CToviPathBuilder::GetProfileLibraryDataPath("Ann"),
                              kDeclaration + "<library>" + libraryItem("00000001", "workout", "Push-up") +
                                  "</library>"));
    CToviProfilesManagerDlg dialog(file, *toviGetLoginObject());
    const Controls c = controlsOf(dialog);
    dialog.show();
    select(c.profiles, "Ann");
    c.library->SelectItem(0);
    toviMessageBoxScript script;
    dialog.GetAddToAction()->trigger();
    // The action shows one box, opens no choice dialog and leaves the manager as the active modal.
    ASSERT_EQ(script.Count(), 1);
    EXPECT_EQ(script.Last().text, "Operation requires at least one profile.");
    EXPECT_EQ(QApplication::activeModalWidget(), &dialog);
}

} // namespace

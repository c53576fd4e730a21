// The Profile menu of the main window opens the options dialog (only while
// somebody is logged in, with the frame's message after OK) and the profiles
// manager (always).

#include "CMainFrame.h"
#include "CToviBackupDlg.h"
#include "CToviCreateProfileWzd.h"
#include "CToviEditEx.h"
#include "CToviOptions.h"
#include "CToviOptionsDlg.h"
#include "CToviProfile.h"
#include "CToviProfileDlg.h"
#include "CToviProfilesManagerDlg.h"
#include "CToviSecureEdit.h"
#include "CToviSetPasswordDlg.h"
#include "toviFileDialogScript.h"
#include "toviFrameTestUtils.h"
#include "toviGetLoginObject.h"
#include "toviMessageBoxScript.h"
#include "toviShellDialogTestUtils.h"

#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <memory>

namespace
{
// Drives the main frame's Profile menu and its File > New Profile command through their real
// dialogs, with one profile "anna" whose password is "pw". Each test starts from a cleared data
// folder, that profile and a shown frame; TearDown closes any modal still open, logs out and then
// destroys the frame. Message boxes and file dialogs are answered by scripts. Dialogs are driven
// either by toviWhenModal callbacks for a given dialog class, or by a zero-delay timer that looks
// at whichever modal widget is active. The tests check which items are enabled, what each command
// opens, what is saved and who is logged in afterwards.
const QString kUser = QStringLiteral("anna");

class ProfileMenu : public testing::Test
{
protected:
    void SetUp() override
    {
        toviTestClearDataFolder();
        ASSERT_EQ(toviTestCreateProfile(kUser, "pw"), QString());
        // The frame is built only after the profile exists, so it starts with a profile on disk.
        frame = std::make_unique<CMainFrame>();
        frame->show();
    }
    void TearDown() override
    {
        // Closing leftover modals first keeps a failed test's dialog from outliving the frame it
        // belongs to.
        toviCloseModals();
        toviTestLogOut();
        frame.reset();
    }

    bool LogIn() { return toviTestLogIn(*frame, kUser); }

    // The menu's items as the user sees them, "text" or "text (off)".
    QStringList ProfileItems() const
    {
        // Index 2 of GetMenus is taken as the Profile menu; value() gives null when there is no
        // such index, and the list then comes back empty.
        QMenu* menu = frame->GetMenus().value(2);
        if (!menu)
            return {};
        // Emitting aboutToShow runs whatever the menu does before it opens, so the enabled states
        // read below match what a user would see.
        emit menu->aboutToShow();
        QStringList items;
        for (QAction* action : menu->actions())
            items << action->text() + (action->isEnabled() ? "" : " (off)");
        return items;
    }

    std::unique_ptr<CMainFrame> frame;
};

TEST_F(ProfileMenu, OptionsOnlyWhileLoggedInThenTheFramesMessage)
{
    EXPECT_TRUE(ProfileItems().contains("&Options... (off)"));
    EXPECT_TRUE(ProfileItems().contains("Profiles Manager"));
    // The command checks for itself: nothing opens while nobody is logged in.
    {
        toviMessageBoxScript script;
        bool opened = false;
        // When a dialog opens, this timer fires inside the dialog's modal loop and closes it. When
        // nothing opens, it fires during processEvents below with no modal widget, and opened
        // stays false.
        QTimer::singleShot(0,
                           [&]
                           {
                               if (auto* dialog =
                                       qobject_cast<CToviOptionsDlg*>(QApplication::activeModalWidget()))
                               {
                                   opened = true;
                                   dialog->reject();
                               }
                           });
        frame->SendCommand(toviCommand::Options);
        QCoreApplication::processEvents();
        EXPECT_FALSE(opened);
        // The command refuses silently: no message box is shown either.
        EXPECT_EQ(script.Count(), 0);
    }

    ASSERT_TRUE(LogIn());
    EXPECT_TRUE(ProfileItems().contains("&Options..."));
    const CToviOptions options = CToviOptions::ForFile(CToviPathBuilder::GetProfileOptionsDataPath(kUser));
    // Cancel runs first: its round expects the stored value 7, which the OK round then overwrites
    // with 45.
    for (const char* button : {"cancel", "ok"})
    {
        SCOPED_TRACE(button);
        toviMessageBoxScript script;
        auto driven = toviWhenModal<CToviOptionsDlg>(
            [button](CToviOptionsDlg* dialog)
            {
                auto* days = dialog->findChild<QLineEdit*>("exStatsDays");
                // selectAll makes the typed "45" replace the field's value instead of adding to
                // it.
                days->selectAll();
                QTest::keyClicks(days, "45");
                QTest::mouseClick(dialog->findChild<QPushButton*>(button), Qt::LeftButton);
            });
        frame->GetAction(toviCommand::Options)->trigger();
        EXPECT_TRUE(*driven);
        int days = 0;
        EXPECT_TRUE(options.GetNumber("homepage", "exstatsdays", days));
        if (qstrcmp(button, "cancel") == 0)
        {
            // Cancel writes nothing and shows nothing, so the stored day count is still 7.
            EXPECT_EQ(script.Count(), 0);
            EXPECT_EQ(days, 7);
            continue;
        }
        EXPECT_EQ(days, 45);
        ASSERT_EQ(script.Count(), 1);
        EXPECT_EQ(script.Last().text,
                  "The options have been successfully saved. Certain changes will take effect "
                  "only after the next login.");
        // Masking with MB_ICONMASK compares only the icon bits of the box type.
        EXPECT_EQ(script.Last().type & MB_ICONMASK, unsigned(MB_ICONINFORMATION));
    }
}

TEST_F(ProfileMenu, ProfilesManagerAlways)
{
    // The same dialog opens while logged out and while logged in; anna is the administrator in
    // both rounds, since she is the only profile.
    for (bool logged : {false, true})
    {
        SCOPED_TRACE(logged);
        if (logged)
        {
            ASSERT_TRUE(LogIn());
        }
        QString caption;
        auto driven = toviWhenModal<CToviProfilesManagerDlg>(
            [&](CToviProfilesManagerDlg* dialog)
            {
                caption = dialog->windowTitle();
                EXPECT_EQ(dialog->GetAdministrator(), kUser);
                dialog->reject();
            });
        frame->GetAction(toviCommand::ProfilesManager)->trigger();
        EXPECT_TRUE(*driven);
        // Only the caption depends on the login, e.g. "Personal Profiles Manager - Logged in as
        // 'anna'".
        EXPECT_EQ(caption, logged ? "Personal Profiles Manager - Logged in as 'anna'" : "Profiles Manager");
    }
}

// Finishing the wizard of File > New Profile logs the new profile in with
// the password just typed, with no second prompt, unless somebody is logged
// in already.
TEST_F(ProfileMenu, TheNewProfileIsLoggedInAfterFinish)
{
    // The first round, nobody logged in, makes and logs in "first"; the second logs "first" out,
    // logs anna in, and then creates "second".
    for (const bool before : {false, true})
    {
        SCOPED_TRACE(before ? "somebody logged in" : "nobody logged in");
        if (before)
        {
            toviTestLogOut(); // the profile of the first round
            ASSERT_TRUE(LogIn());
        }
        const QString login = before ? QStringLiteral("second") : QStringLiteral("first");
        const QByteArray password = before ? "Two" : "One";
        toviMessageBoxScript script;
        const auto driven = toviWhenModal<CToviCreateProfileWzd>(
            [&](CToviCreateProfileWzd* wizard)
            {
                auto* next = wizard->findChild<QPushButton*>(QStringLiteral("next"));
                QTest::keyClicks(wizard->findChild<CToviEditEx*>(QStringLiteral("loginName")), login);
                // From the first page, PageCount - 1 clicks on Next reach the last page, where the
                // passwords are typed; the click after them finishes the wizard.
                for (int page = 1; page < CToviCreateProfileWzd::PageCount; ++page)
                    next->click();
                QTest::keyClicks(wizard->findChild<CToviSecureEdit*>(QStringLiteral("password")), password);
                QTest::keyClicks(wizard->findChild<CToviSecureEdit*>(QStringLiteral("confirmPassword")),
                                 password);
                next->click();
            });
        // The spy exists before the command runs, so a loginHandled emitted during SendCommand is
        // still counted.
        QSignalSpy handled(frame.get(), &CMainFrame::loginHandled);
        frame->SendCommand(toviCommand::NewProfile);
        EXPECT_TRUE(*driven);
        ASSERT_EQ(script.Count(), 1);
        EXPECT_EQ(script.Last().text, "Your profile has been successfully created.");

        CToviLogin* session = toviGetLoginObject();
        if (before)
        {
            // The 200 ms wait gives a late signal time to arrive; none may come, and anna stays
            // logged in.
            QTest::qWait(200);
            EXPECT_EQ(handled.count(), 0);
            EXPECT_EQ(session->GetLoginName(), kUser);
            continue;
        }
        // The signal may already have come during the command, or it must come within 5 seconds.
        EXPECT_TRUE(handled.count() > 0 || handled.wait(5000));
        EXPECT_EQ(session->GetLoginName(), login);
        EXPECT_EQ(frame->CurrentModule(), int(CMainFrame::SlotHome));
        EXPECT_TRUE(frame->windowTitle().startsWith(login + " - ")) << frame->windowTitle().toStdString();
        // The session's stored digest must equal the digest of the wizard's password, showing that
        // the login used what was just typed.
        unsigned char stored[LoginDataTag::DigestSize] = {};
        unsigned char typed[LoginDataTag::DigestSize] = {};
        ASSERT_TRUE(session->GetLoginPassword(stored));
        CToviProfile::DigestPassword(password.constData(), typed);
        EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(stored), sizeof stored),
                  QByteArray(reinterpret_cast<const char*>(typed), sizeof typed));
    }
}

// The File and Profile items of the login library's dialogs open the real
// dialog; those that need a profile open nothing while nobody is logged in.
TEST_F(ProfileMenu, ProfileDialogsOpenFromTheirMenuItems)
{
    // One row per command and login state; a null dialogClass means no modal may open at all.
    struct Case
    {
        QLatin1StringView command;
        bool logged;
        const char* dialogClass; // nullptr: nothing opens
    } cases[] = {
        {toviCommand::NewProfile, false, "CToviCreateProfileWzd"},
        {toviCommand::BackupRestore, false, nullptr}, // asks for the backup file first
        {toviCommand::ProfileInformation, false, nullptr},
        {toviCommand::ChangePassword, false, nullptr},
        {toviCommand::NewProfile, true, "CToviCreateProfileWzd"},
        {toviCommand::BackupRestore, true, "CToviBackupDlg"},
        {toviCommand::ProfileInformation, true, "CToviProfileDlg"},
        {toviCommand::ChangePassword, true, "CToviSetPasswordDlg"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(QString(c.command).toStdString() + (c.logged ? " logged in" : " logged out"));
        // The cases run in order: the four logged-out ones first, then one LogIn that stays in
        // force for the four logged-in ones.
        if (c.logged && !toviGetLoginObject()->SomeoneLogged())
        {
            ASSERT_TRUE(LogIn());
        }
        toviMessageBoxScript script;
        // The one empty answer cancels the restore's file choice; only the logged-out
        // BackupRestore case consumes it.
        toviFileDialogScript files({QString()}); // the restore's file choice, cancelled
        QString opened;
        QTimer::singleShot(0,
                           [&]
                           {
                               if (QWidget* modal = QApplication::activeModalWidget())
                               {
                                   // The class name of whatever modal opened is recorded and
                                   // compared with the table; a QDialog is then rejected so the
                                   // command can return.
                                   opened = QString::fromLatin1(modal->metaObject()->className());
                                   if (auto* dialog = qobject_cast<QDialog*>(modal))
                                       dialog->reject();
                               }
                           });
        frame->SendCommand(c.command);
        QCoreApplication::processEvents();
        EXPECT_EQ(opened, c.dialogClass ? QString::fromLatin1(c.dialogClass) : QString());
        EXPECT_EQ(script.Count(), 0);
        EXPECT_EQ(files.Count(), c.command == toviCommand::BackupRestore && !c.logged ? 1 : 0);
    }
}
} // namespace

// The password dialog driven with keys and clicks, its messages answered
// through the message-box seam; and toviShowSetPasswordDlg around it.
#include "CToviSecureEdit.h"
#include "CToviSetPasswordDlg.h"
#include "profileDialogTestSupport.h"
#include "toviProfileDialogs.h"

#include <QLabel>
#include <QPushButton>

namespace
{
class SetPasswordDlgTest : public ProfileDialogTest
{
protected:
    void SetUp() override
    {
        // ASSERT_NO_FATAL_FAILURE stops the setup here if the base setup failed, so no profiles
        // are added to a broken environment.
        ASSERT_NO_FATAL_FAILURE(ProfileDialogTest::SetUp());
        // Each test starts with two profiles: Ann with "annpw" and Bob with "Old-pw". Bob's
        // password is the one the dialogs change.
        AddProfile("Ann", "annpw");
        AddProfile("Bob", "Old-pw");
    }

    // The dialog's three secure edits and its two buttons, found by object name so that tests can
    // type and click on them directly.
    struct Controls
    {
        CToviSecureEdit* current;
        CToviSecureEdit* fresh;
        CToviSecureEdit* confirm;
        QPushButton* ok;
        QPushButton* cancel;
    };
    static Controls controlsOf(QWidget* w)
    {
        return {toviControl<CToviSecureEdit>(w, "currentPassword"),
                toviControl<CToviSecureEdit>(w, "newPassword"),
                toviControl<CToviSecureEdit>(w, "confirmPassword"), toviControl<QPushButton>(w, "ok"),
                toviControl<QPushButton>(w, "cancel")};
    }
    // A wiped field must show no text and also hold no content (GetContent is null). The object
    // name is printed so a failure tells which field kept something.
    static void expectEmpty(CToviSecureEdit* field)
    {
        EXPECT_TRUE(field->text().isEmpty()) << field->objectName().toStdString();
        EXPECT_EQ(field->GetContent(), nullptr) << field->objectName().toStdString();
    }
    // Copies the 16-byte digest held by the login object for the session. It returns an empty
    // array when GetLoginPassword fails, so a size check of 16 also proves someone is logged in.
    QByteArray sessionDigest()
    {
        unsigned char digest[16];
        if (!toviGetLoginObject()->GetLoginPassword(digest))
            return {};
        return QByteArray(reinterpret_cast<const char*>(digest), 16);
    }
};

// The caption is the login name and every field masks its input with a 30-character limit. Focus
// starts on the current password, and OK is the default button, so Return accepts.
TEST_F(SetPasswordDlgTest, OpensCaptionedWithTheLoginOnTheCurrentPassword)
{
    CToviSetPasswordDlg dialog("Bob");
    const Controls c = controlsOf(&dialog);
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "Bob");
    QStringList labels;
    for (QLabel* label : dialog.findChildren<QLabel*>())
        labels << label->text();
    EXPECT_TRUE(labels.contains("Current password :"));
    EXPECT_TRUE(labels.contains("New password :"));
    EXPECT_TRUE(labels.contains("Confirm new password :"));
    for (CToviSecureEdit* field : {c.current, c.fresh, c.confirm})
    {
        EXPECT_EQ(field->echoMode(), QLineEdit::Password);
        EXPECT_EQ(field->maxLength(), 30);
    }
    EXPECT_EQ(dialog.focusWidget(), c.current);
    EXPECT_TRUE(c.ok->isDefault());
}

// Each failed check warns, wipes the password fields it names and leaves the profiles
// file as it was; the last attempt changes the password.
TEST_F(SetPasswordDlgTest, ChecksInOrderThenChangesTheDigest)
{
    // The profiles file is read before any attempt, so each failed check can be shown to leave it
    // byte for byte unchanged.
    const QByteArray before = toviTestReadFile(file);
    CToviSetPasswordDlg dialog("Bob");
    const Controls c = controlsOf(&dialog);
    dialog.show();
    // Collects the message-box requests the dialog makes; Count and Last read them in order.
    toviMessageBoxScript boxes;

    // 1. No current password: new and confirmation wiped, focus current.
    QTest::keyClicks(c.fresh, "New-pw");
    QTest::keyClicks(c.confirm, "New-pw");
    QTest::mouseClick(c.ok, Qt::LeftButton);
    // ASSERT rather than EXPECT, so Last is never read when no box was requested.
    ASSERT_EQ(boxes.Count(), 1);
    EXPECT_EQ(boxes.Last().text, "The password field is empty. Please enter a password.");
    expectEmpty(c.fresh);
    expectEmpty(c.confirm);
    EXPECT_EQ(dialog.focusWidget(), c.current);

    // 3. Wrong current password (case counts): all three wiped, focus current.
    QTest::keyClicks(c.current, "old-pw");
    QTest::keyClicks(c.fresh, "New-pw");
    QTest::keyClicks(c.confirm, "New-pw");
    // Return in the confirmation field fires the default OK button, the same path as the click in
    // the other steps.
    QTest::keyClick(c.confirm, Qt::Key_Return);
    ASSERT_EQ(boxes.Count(), 2);
    EXPECT_EQ(boxes.Last().text, "The password you typed is incorrect.");
    expectEmpty(c.current);
    expectEmpty(c.fresh);
    expectEmpty(c.confirm);
    EXPECT_EQ(dialog.focusWidget(), c.current);
    EXPECT_EQ(toviTestReadFile(file), before) << "a wrong current password leaves the file untouched";

    // 4. No new password: new and confirmation wiped, focus new.
    QTest::keyClicks(c.current, "Old-pw");
    // The new password is left empty on purpose; the confirmation gets text so that its wiping can
    // be seen.
    QTest::keyClicks(c.confirm, "New-pw");
    QTest::mouseClick(c.ok, Qt::LeftButton);
    ASSERT_EQ(boxes.Count(), 3);
    EXPECT_EQ(boxes.Last().text, "The password field is empty. Please enter a password.");
    expectEmpty(c.fresh);
    expectEmpty(c.confirm);
    // The current password was accepted by the earlier check, so only the two fields behind it are
    // cleared.
    EXPECT_EQ(c.current->text(), "Old-pw") << "the current password stays";
    EXPECT_EQ(dialog.focusWidget(), c.fresh);

    // 5. New and confirmation differ: both wiped, focus new.
    QTest::keyClicks(c.fresh, "New-pw");
    // The two entries differ only in letter case, so the comparison must be case-sensitive.
    QTest::keyClicks(c.confirm, "New-PW");
    QTest::mouseClick(c.ok, Qt::LeftButton);
    ASSERT_EQ(boxes.Count(), 4);
    EXPECT_EQ(boxes.Last().text,
              "The passwords you typed do not match. Type the password for your profile in "
              "both text boxes.");
    expectEmpty(c.fresh);
    expectEmpty(c.confirm);
    EXPECT_EQ(dialog.focusWidget(), c.fresh);

    // All four warnings use the same box type: OK with an exclamation icon.
    for (const toviMessageBoxRequest& box : boxes.Requests())
        EXPECT_EQ(box.type, unsigned(MB_OK | MB_ICONEXCLAMATION)) << box.text.toStdString();
    // No failed check closes the dialog or writes the file.
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(toviTestReadFile(file), before);

    // 6. Success.
    QTest::keyClicks(c.fresh, "New-pw");
    QTest::keyClicks(c.confirm, "New-pw");
    QTest::mouseClick(c.ok, Qt::LeftButton);
    // Success adds no box from the dialog itself; the success message belongs to
    // toviShowSetPasswordDlg, as the last test shows.
    EXPECT_EQ(boxes.Count(), 4);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(dialog.IsChanged());

    // A fresh collection reads back what was actually saved to the file.
    CToviProfileCollection profiles(file);
    ASSERT_EQ(profiles.GetCount(), 2);
    EXPECT_TRUE(profiles["Bob"]->IsPasswordValid("New-pw"));
    EXPECT_FALSE(profiles["Bob"]->IsPasswordValid("Old-pw"));
    EXPECT_TRUE(profiles["Ann"]->IsPasswordValid("annpw")) << "other profiles keep theirs";
    const QByteArray after = toviTestReadFile(file);
    EXPECT_NE(after, before);
    // Only Bob's digest changed.
    const qsizetype bobAt = after.indexOf(QByteArray("Bob\0", 4));
    ASSERT_TRUE(bobAt == 0 || bobAt == 1100);
    for (qsizetype i = 0; i < after.size(); ++i)
    {
        const bool inBobsDigest = i >= bobAt + 1081 && i < bobAt + 1097;
        if (!inBobsDigest && after[i] != before[i])
        {
            // The loop breaks on the first stray byte, so one failure is reported rather than
            // hundreds.
            ADD_FAILURE() << "byte " << i << " changed";
            break;
        }
    }
}

// After a change, a second dialog checks the current password against the new digest, not the old
// one.
TEST_F(SetPasswordDlgTest, TheOldPasswordNoLongerLogsIn)
{
    CToviSetPasswordDlg dialog("Bob");
    const Controls c = controlsOf(&dialog);
    dialog.show();
    toviMessageBoxScript boxes;
    QTest::keyClicks(c.current, "Old-pw");
    QTest::keyClicks(c.fresh, "bluefern");
    QTest::keyClicks(c.confirm, "bluefern");
    QTest::mouseClick(c.ok, Qt::LeftButton);
    ASSERT_EQ(dialog.result(), QDialog::Accepted);

    // A second change must give the new password as the current one.
    CToviSetPasswordDlg again("Bob");
    const Controls d = controlsOf(&again);
    again.show();
    QTest::keyClicks(d.current, "Old-pw");
    QTest::keyClicks(d.fresh, "x");
    QTest::keyClicks(d.confirm, "x");
    QTest::mouseClick(d.ok, Qt::LeftButton);
    // The count is still 1 because the successful first change requested no box.
    ASSERT_EQ(boxes.Count(), 1);
    EXPECT_EQ(boxes.Last().text, "The password you typed is incorrect.");
    // The failed attempt wiped all three fields, so new text can be typed without clearing them
    // first.
    QTest::keyClicks(d.current, "bluefern");
    QTest::keyClicks(d.fresh, "x");
    QTest::keyClicks(d.confirm, "x");
    QTest::mouseClick(d.ok, Qt::LeftButton);
    EXPECT_EQ(boxes.Count(), 1);
    EXPECT_EQ(again.result(), QDialog::Accepted);
    CToviProfileCollection profiles(file);
    EXPECT_TRUE(profiles["Bob"]->IsPasswordValid("x"));
}

// The profiles file is rewritten with Ann's record alone after the dialog opens. OK then closes
// the dialog as accepted, but IsChanged stays false, no box appears, and the file keeps exactly
// the one record.
TEST_F(SetPasswordDlgTest, AProfileThatVanishedClosesTheDialogWithoutChange)
{
    CToviSetPasswordDlg dialog("Bob");
    const Controls c = controlsOf(&dialog);
    dialog.show();
    toviMessageBoxScript boxes;
    const QByteArray annOnly = toviTestRecord("Ann");
    ASSERT_TRUE(toviTestWriteFile(file, annOnly));
    QTest::keyClicks(c.current, "Old-pw");
    QTest::keyClicks(c.fresh, "New-pw");
    QTest::keyClicks(c.confirm, "New-pw");
    QTest::mouseClick(c.ok, Qt::LeftButton);
    EXPECT_EQ(boxes.Count(), 0);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(dialog.IsChanged());
    EXPECT_EQ(toviTestReadFile(file), annOnly);
}

// Cancel with three valid entries still rejects, requests no box and leaves the file bytes
// unchanged.
TEST_F(SetPasswordDlgTest, CancelChangesNothing)
{
    const QByteArray before = toviTestReadFile(file);
    CToviSetPasswordDlg dialog("Bob");
    const Controls c = controlsOf(&dialog);
    dialog.show();
    toviMessageBoxScript boxes;
    QTest::keyClicks(c.current, "Old-pw");
    QTest::keyClicks(c.fresh, "New-pw");
    QTest::keyClicks(c.confirm, "New-pw");
    QTest::mouseClick(c.cancel, Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_FALSE(dialog.IsChanged());
    EXPECT_EQ(boxes.Count(), 0);
    EXPECT_EQ(toviTestReadFile(file), before);
}

TEST_F(SetPasswordDlgTest, ShowSetPasswordDlgChangesTheLoggedInProfileAndKeepsTheSession)
{
    toviMessageBoxScript boxes;
    // With nobody logged in, the function returns IDCANCEL and shows neither a dialog nor a box.
    EXPECT_EQ(toviShowSetPasswordDlg(), IDCANCEL) << "nobody logged in: nothing shown";
    EXPECT_EQ(boxes.Count(), 0);

    ASSERT_TRUE(LogIn("Bob", "Old-pw"));
    const QByteArray session = sessionDigest();
    ASSERT_EQ(session.size(), 16);
    // The callback receives the modal dialog opened by toviShowSetPasswordDlg and drives it while
    // the call is blocked.
    WhenModal(
        [](QDialog* dialog)
        {
            // An ASSERT inside the lambda returns only from the lambda, not from the test.
            auto* passwordDialog = qobject_cast<CToviSetPasswordDlg*>(dialog);
            ASSERT_NE(passwordDialog, nullptr);
            EXPECT_EQ(passwordDialog->windowTitle(), "Bob");
            const Controls c = controlsOf(dialog);
            QTest::keyClicks(c.current, "Old-pw");
            QTest::keyClicks(c.fresh, "New-pw");
            QTest::keyClicks(c.confirm, "New-pw");
            QTest::keyClick(c.confirm, Qt::Key_Return);
        });
    EXPECT_EQ(toviShowSetPasswordDlg(), IDOK);
    EXPECT_TRUE(driven);
    ASSERT_EQ(boxes.Count(), 1);
    // The success box comes from toviShowSetPasswordDlg after the dialog is accepted, with an
    // information icon instead of the warnings' exclamation.
    EXPECT_EQ(boxes.Last().text, "Your password has been successfully updated.");
    EXPECT_EQ(boxes.Last().type, unsigned(MB_OK | MB_ICONINFORMATION));
    CToviProfileCollection profiles(file);
    EXPECT_TRUE(profiles["Bob"]->IsPasswordValid("New-pw"));
    EXPECT_EQ(sessionDigest(), session) << "the session's digest is not updated";
    EXPECT_EQ(toviGetLoginObject()->GetLoginName(), "Bob");

    const QByteArray before = toviTestReadFile(file);
    // Escape rejects the dialog: IDCANCEL, no new box, and the file unchanged.
    WhenModal([](QDialog* dialog) { QTest::keyClick(dialog, Qt::Key_Escape); });
    EXPECT_EQ(toviShowSetPasswordDlg(), IDCANCEL);
    EXPECT_EQ(boxes.Count(), 1);
    EXPECT_EQ(toviTestReadFile(file), before);

    // The profile removed while the dialog is open: it closes, tells nothing.
    WhenModal(
        [](QDialog* dialog)
        {
            // The lambda captures nothing, so it reaches the profiles file through
            // CToviPathBuilder rather than the fixture. "New-pw" is current from the change above.
            ASSERT_TRUE(toviTestWriteFile(CToviPathBuilder::GetProfilesFile(), toviTestRecord("Ann")));
            const Controls c = controlsOf(dialog);
            QTest::keyClicks(c.current, "New-pw");
            QTest::keyClicks(c.fresh, "x");
            QTest::keyClicks(c.confirm, "x");
            QTest::mouseClick(c.ok, Qt::LeftButton);
        });
    // A profile that vanished gives IDCANCEL and no success box.
    EXPECT_EQ(toviShowSetPasswordDlg(), IDCANCEL);
    EXPECT_EQ(boxes.Count(), 1);
}
} // namespace

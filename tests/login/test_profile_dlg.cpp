// The profile dialog in create and edit mode, driven with keys and clicks,
// its messages answered through the message-box seam; and
// toviShowCreateProfileDlg / toviShowEditProfileDlg around it.
#include "CToviEditEx.h"
#include "CToviProfileDlg.h"
#include "CToviSecureEdit.h"
#include "profileDialogTestSupport.h"
#include "toviProfileDialogs.h"

#include <QDateEdit>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace
{
// Adds two things to ProfileDialogTest: lookup of the profile dialog's controls by object name,
// and a helper that writes Bob and Ann to the profile file the base fixture provides as `file`.
class ProfileDlgTest : public ProfileDialogTest
{
protected:
    // Each pointer comes from an object-name lookup. The tests dereference them without checking,
    // so a renamed control crashes the test instead of failing an expectation.
    struct Controls
    {
        CToviEditEx* login;
        CToviEditEx* first;
        CToviEditEx* last;
        QDateEdit* dob;
        QRadioButton* male;
        QRadioButton* female;
        CToviSecureEdit* password;
        CToviSecureEdit* confirm;
        QLabel* note;
        QPushButton* ok;
        QPushButton* cancel;
    };
    // Aggregate initialisation is positional, so the order of the lookups must match the field
    // order of Controls exactly. For example, swapping "male" and "female" here would make every
    // gender check test the wrong button.
    static Controls controlsOf(QWidget* w)
    {
        return {toviControl<CToviEditEx>(w, "loginName"),
                toviControl<CToviEditEx>(w, "firstName"),
                toviControl<CToviEditEx>(w, "lastName"),
                toviControl<QDateEdit>(w, "dateOfBirth"),
                toviControl<QRadioButton>(w, "male"),
                toviControl<QRadioButton>(w, "female"),
                toviControl<CToviSecureEdit>(w, "password"),
                toviControl<CToviSecureEdit>(w, "confirmPassword"),
                toviControl<QLabel>(w, "note"),
                toviControl<QPushButton>(w, "ok"),
                toviControl<QPushButton>(w, "cancel")};
    }
    // The label of a form row, by its text; null when there is none.
    static QLabel* label(QWidget* w, const QString& text)
    {
        // Returns the first matching label that findChildren yields, searching recursively. The
        // match is exact, so the caller must include the " :" suffix, as in "Password :".
        for (QLabel* l : w->findChildren<QLabel*>())
            if (l->text() == text)
                return l;
        return nullptr;
    }

    // Bob: first name Robert, last name Brown, female, born 17 May 1980,
    // with a picture; and Ann.
    void AddBob()
    {
        // The 8x8 red image is saved to a real file so that SetPicture has something to take. The
        // ASSERT makes AddBob return early, and callers wrap it in ASSERT_NO_FATAL_FAILURE so that
        // the test stops too.
        const QString source = QString::fromLocal8Bit(qgetenv("TOVI_TEST_TMP")) + "/bob.png";
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(Qt::red);
        ASSERT_TRUE(image.save(source));
        // A fresh collection is opened on the fixture's file. The profiles are changed in memory
        // and reach the file only at Serialize, so nothing is written if an earlier ASSERT
        // returns.
        CToviProfileCollection profiles(file);
        CToviProfile* bob = AddProfile(profiles, "Bob", "pw");
        ASSERT_NE(bob, nullptr);
        bob->SetFirstName("Robert");
        bob->SetLastName("Brown");
        // Bob is given 'F' so that edit mode has to check the female button. Create mode checks
        // male by default, and a dialog that ignored the stored gender would otherwise still pass.
        bob->SetGender('F');
        bob->SetDOB(QDateTime(QDate(1980, 5, 17), QTime(0, 0)));
        ASSERT_TRUE(bob->SetPicture(source));
        // The path is read back from the profile rather than using `source`. The create and edit
        // tests compare against what the profile stores.
        bobPicture = bob->GetPicture();
        AddProfile(profiles, "Ann", "pw");
        ASSERT_EQ(profiles.Serialize(), toviSuccess);
    }

    // Set only by AddBob. It is empty in tests that do not call it.
    QString bobPicture;
};

TEST_F(ProfileDlgTest, CreateModeShowsThePasswordFieldsAndStartsOnTheLoginName)
{
    CToviProfileDlg dialog;
    const Controls c = controlsOf(&dialog);
    dialog.show();

    EXPECT_FALSE(dialog.IsEditMode());
    EXPECT_EQ(dialog.windowTitle(), "Create Profile");
    EXPECT_EQ(c.login->placeholderText(), "<Enter Login Name Here>");
    EXPECT_EQ(c.first->placeholderText(), "<Enter Your First Name Here>");
    EXPECT_EQ(c.last->placeholderText(), "<Enter Your Last Name Here>");
    EXPECT_TRUE(c.login->isEnabled());
    EXPECT_TRUE(c.password->isVisible());
    EXPECT_TRUE(c.confirm->isVisible());
    ASSERT_NE(label(&dialog, "Password :"), nullptr);
    ASSERT_NE(label(&dialog, "Confirm password :"), nullptr);
    EXPECT_TRUE(label(&dialog, "Password :")->isVisible());
    EXPECT_TRUE(label(&dialog, "Confirm password :")->isVisible());
    EXPECT_FALSE(c.note->isVisible());
    EXPECT_EQ(c.note->text(),
              "To change your password click on the 'Change Password' link on your home page.");
    EXPECT_TRUE(c.male->isChecked());
    EXPECT_EQ(dialog.focusWidget(), c.login);
    // The date field starts on today's date in create mode. The edit test of a profile without a
    // stored date expects the same.
    EXPECT_EQ(c.dob->date(), QDate::currentDate());
    for (CToviEditEx* field : {c.login, c.first, c.last})
    {
        // Each of the three name fields shares the illegal-character set and the 60-character
        // limit. The two password fields share masking and a 30-character limit.
        EXPECT_EQ(field->GetIllegalChars(), QString::fromLatin1(toviProfileNameIllegalChars));
        EXPECT_EQ(field->maxLength(), 60);
    }
    for (CToviSecureEdit* field : {c.password, c.confirm})
    {
        EXPECT_EQ(field->echoMode(), QLineEdit::Password);
        EXPECT_EQ(field->maxLength(), 30);
    }
}

TEST_F(ProfileDlgTest, NameFieldsRefuseTheFifteenCharactersAndTakeSixty)
{
    CToviProfileDlg dialog;
    const Controls c = controlsOf(&dialog);
    dialog.show();
    for (CToviEditEx* field : {c.login, c.first, c.last})
    {
        field->setFocus();
        // Only the leading B and the trailing ob survive, which shows that every character between
        // them is refused. The fields start empty in create mode.
        QTest::keyClicks(field, QString::fromLatin1("B\\/:*?\"|'<>&%_$;ob"));
        EXPECT_EQ(field->text(), "Bob");
        QTest::keyClicks(field, QString(70, QLatin1Char('z')));
        // The field already holds 3 characters, so of the 70 typed only 60 - 3 = 57 are kept.
        EXPECT_EQ(field->text(), "Bob" + QString(57, QLatin1Char('z')));
    }
}

// Each failed check warns, keeps the dialog open and writes nothing; the
// last attempt creates the profile.
TEST_F(ProfileDlgTest, CreateChecksInOrderThenCreates)
{
    // Bob must already exist so that the duplicate-name check can fire. The file's bytes are
    // captured before the dialog opens so the test can prove that no failed attempt writes
    // anything.
    ASSERT_NO_FATAL_FAILURE(AddBob());
    const QByteArray before = toviTestReadFile(file);
    CToviProfileDlg dialog;
    const Controls c = controlsOf(&dialog);
    dialog.show();
    // The script is created after show(), so only the boxes raised by the clicks below are
    // recorded.
    toviMessageBoxScript boxes;

    // The password fields are filled first so that the empty login name is the only failing check
    // on this attempt.
    QTest::keyClicks(c.password, "Secret");
    QTest::keyClicks(c.confirm, "Secret");
    QTest::mouseClick(c.ok, Qt::LeftButton);
    ASSERT_EQ(boxes.Count(), 1);
    EXPECT_EQ(boxes.Last().text, "The Login name field is empty. Please enter a login name.");
    EXPECT_EQ(dialog.focusWidget(), c.login);

    QTest::keyClicks(c.login, "Bob");
    // Pressing Return in the line edit goes to the default OK button, so this is a second attempt
    // without clicking.
    QTest::keyClick(c.login, Qt::Key_Return); // OK is the default button
    ASSERT_EQ(boxes.Count(), 2);
    EXPECT_EQ(boxes.Last().text,
              "A profile with the name you specified already exists. Specify a different profile name.");
    EXPECT_EQ(dialog.focusWidget(), c.login);

    // After the duplicate-name warning the login text is selected, so typing replaces "Bob"
    // instead of appending to it. The ASSERT guards that assumption.
    QTest::keyClicks(c.login, "Cleo"); // replaces the selected name
    ASSERT_EQ(c.login->text(), "Cleo");
    // Only the password is cleared; confirm still holds "Secret". The empty-password warning then
    // also empties the confirm field.
    c.password->OnDelete();
    QTest::mouseClick(c.ok, Qt::LeftButton);
    ASSERT_EQ(boxes.Count(), 3);
    EXPECT_EQ(boxes.Last().text, "The password field is empty. Please enter a password.");
    EXPECT_TRUE(c.password->text().isEmpty());
    EXPECT_TRUE(c.confirm->text().isEmpty());
    EXPECT_EQ(dialog.focusWidget(), c.password);

    QTest::keyClicks(c.password, "Secret");
    // "Secre" differs from "Secret" by one letter. The mismatch clears both fields and frees the
    // secure buffer, which is why GetContent is null afterwards.
    QTest::keyClicks(c.confirm, "Secre");
    QTest::mouseClick(c.ok, Qt::LeftButton);
    ASSERT_EQ(boxes.Count(), 4);
    EXPECT_EQ(boxes.Last().text,
              "The passwords you typed do not match. Type the password for your profile in "
              "both text boxes.");
    EXPECT_TRUE(c.password->text().isEmpty());
    EXPECT_TRUE(c.confirm->text().isEmpty());
    EXPECT_EQ(c.password->GetContent(), nullptr);
    EXPECT_EQ(dialog.focusWidget(), c.password);

    // All four warnings use the same OK and exclamation type.
    for (const toviMessageBoxRequest& box : boxes.Requests())
        EXPECT_EQ(box.type, unsigned(MB_OK | MB_ICONEXCLAMATION)) << box.text.toStdString();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(toviTestReadFile(file), before);
    EXPECT_FALSE(QFileInfo::exists(ProfileFolder("Cleo")));

    QTest::keyClicks(c.first, "Cleopatra");
    QTest::keyClicks(c.last, "Ptolemy");
    QTest::mouseClick(c.female, Qt::LeftButton);
    c.dob->setDate(QDate(1969, 1, 2));
    QTest::keyClicks(c.password, "Secret");
    QTest::keyClicks(c.confirm, "Secret");
    QTest::mouseClick(c.ok, Qt::LeftButton);
    // The count stays at 4 because a successful create inside the dialog raises no box. The
    // success message comes from toviShowCreateProfileDlg instead.
    EXPECT_EQ(boxes.Count(), 4);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.GetLoginName(), "Cleo");

    CToviProfileCollection profiles(file);
    // The file holds 3 profiles: Bob and Ann from AddBob, plus Cleo.
    ASSERT_EQ(profiles.GetCount(), 3);
    const CToviProfile* cleo = profiles["Cleo"];
    ASSERT_NE(cleo, nullptr);
    EXPECT_EQ(cleo->GetFirstName(), "Cleopatra");
    EXPECT_EQ(cleo->GetLastName(), "Ptolemy");
    EXPECT_EQ(cleo->GetGender(), 'F');
    EXPECT_EQ(cleo->GetDOB(), QDateTime(QDate(1969, 1, 2), QTime(0, 0)));
    EXPECT_TRUE(cleo->IsPasswordValid("Secret"));
    // Each file name that ProfileFiles lists must exist and be non-empty in Cleo's new folder.
    for (const QString& name : ProfileFiles())
        EXPECT_GT(QFileInfo(ProfileFolder("Cleo") + "/" + name).size(), 0) << name.toStdString();
    EXPECT_TRUE(StatsRows("Cleo").isEmpty()) << "the dialog writes no statistics";
    EXPECT_FALSE(QFileInfo::exists(TodaysMonthFile("Cleo")));
    EXPECT_EQ(profiles["Bob"]->GetPicture(), bobPicture);
}

TEST_F(ProfileDlgTest, EditModeStartsFromTheProfileAndLocksTheLoginName)
{
    ASSERT_NO_FATAL_FAILURE(AddBob());
    CToviProfileDlg dialog("Bob");
    const Controls c = controlsOf(&dialog);
    dialog.show();

    EXPECT_TRUE(dialog.IsEditMode());
    EXPECT_EQ(dialog.windowTitle(), "Profile Information");
    EXPECT_EQ(c.login->text(), "Bob");
    EXPECT_FALSE(c.login->isEnabled());
    EXPECT_EQ(c.first->text(), "Robert");
    EXPECT_EQ(c.last->text(), "Brown");
    EXPECT_EQ(c.dob->date(), QDate(1980, 5, 17));
    EXPECT_TRUE(c.female->isChecked());
    EXPECT_FALSE(c.male->isChecked());
    EXPECT_TRUE(c.note->isVisible());
    EXPECT_FALSE(c.password->isVisible());
    EXPECT_FALSE(c.confirm->isVisible());
    EXPECT_FALSE(label(&dialog, "Password :")->isVisible());
    EXPECT_FALSE(label(&dialog, "Confirm password :")->isVisible());
    // The focus starts on the first name because the login field is disabled in edit mode.
    EXPECT_EQ(dialog.focusWidget(), c.first);

    // The disabled field takes no typing.
    QTest::keyClicks(c.login, "X");
    // A disabled field receives no key events, so the text stays "Bob".
    EXPECT_EQ(c.login->text(), "Bob");
}

TEST_F(ProfileDlgTest, EditSavesNamesGenderAndBirthDateAndKeepsTheRest)
{
    ASSERT_NO_FATAL_FAILURE(AddBob());
    CToviProfileCollection before(file);
    // The first 16 bytes of the stored password are copied so they can be compared after saving.
    // Editing must leave the password untouched.
    const QByteArray digestBefore(reinterpret_cast<const char*>(before["Bob"]->GetData()->m_Password), 16);
    const QDateTime createdBefore = before["Bob"]->GetTimeCreated();

    CToviProfileDlg dialog("Bob");
    const Controls c = controlsOf(&dialog);
    dialog.show();
    toviMessageBoxScript boxes;
    // Ctrl+A selects "Robert" so that "Bobby" replaces it. The last name gets no select-all, so
    // "-Smith" is appended to give "Brown-Smith".
    QTest::keyClick(c.first, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(c.first, "Bobby");
    QTest::keyClicks(c.last, "-Smith");
    QTest::mouseClick(c.male, Qt::LeftButton);
    c.dob->setDate(QDate(1981, 6, 18));
    QTest::mouseClick(c.ok, Qt::LeftButton);

    EXPECT_EQ(boxes.Count(), 0);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    CToviProfileCollection after(file);
    // The count stays at 2 and Ann is still present, which shows that the edit rewrote only Bob.
    ASSERT_EQ(after.GetCount(), 2);
    const CToviProfile* bob = after["Bob"];
    ASSERT_NE(bob, nullptr);
    EXPECT_EQ(bob->GetFirstName(), "Bobby");
    EXPECT_EQ(bob->GetLastName(), "Brown-Smith");
    EXPECT_EQ(bob->GetGender(), 'M');
    EXPECT_EQ(bob->GetDOB(), QDateTime(QDate(1981, 6, 18), QTime(0, 0)));
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(bob->GetData()->m_Password), 16), digestBefore);
    EXPECT_TRUE(bob->IsPasswordValid("pw"));
    EXPECT_EQ(bob->GetTimeCreated(), createdBefore);
    EXPECT_EQ(bob->GetPicture(), bobPicture);
    EXPECT_TRUE(QFileInfo::exists(bobPicture));
    EXPECT_NE(after["Ann"], nullptr);
}

TEST_F(ProfileDlgTest, EditWithoutAStoredGenderChecksNeitherAndKeepsIt)
{
    CToviProfileCollection profiles(file);
    CToviProfile* dana = AddProfile(profiles, "Dana", "pw");
    ASSERT_NE(dana, nullptr);
    // A gender of '\0' matches neither radio button. Both stay unchecked, and saving must write
    // '\0' back rather than picking one.
    dana->SetGender('\0');
    ASSERT_EQ(profiles.Serialize(), toviSuccess);

    CToviProfileDlg dialog("Dana");
    const Controls c = controlsOf(&dialog);
    dialog.show();
    EXPECT_FALSE(c.male->isChecked());
    EXPECT_FALSE(c.female->isChecked());
    EXPECT_EQ(c.dob->date(), QDate::currentDate()) << "no stored date shows today";
    QTest::keyClicks(c.first, "Dana");
    QTest::mouseClick(c.ok, Qt::LeftButton);
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    CToviProfileCollection after(file);
    EXPECT_EQ(after["Dana"]->GetFirstName(), "Dana");
    EXPECT_EQ(after["Dana"]->GetGender(), '\0');
}

TEST_F(ProfileDlgTest, EditOfAProfileThatVanishedWarns)
{
    ASSERT_NO_FATAL_FAILURE(AddBob());
    CToviProfileDlg dialog("Bob");
    const Controls c = controlsOf(&dialog);
    dialog.show();
    toviMessageBoxScript boxes;

    // The file is overwritten after the dialog has loaded Bob, so the edit's save finds no Bob.
    // The dialog must warn, stay open and leave the file exactly as it was rewritten.
    const QByteArray annOnly = toviTestRecord("Ann");
    ASSERT_TRUE(toviTestWriteFile(file, annOnly)); // Bob deleted meanwhile
    QTest::keyClicks(c.first, "x");
    QTest::mouseClick(c.ok, Qt::LeftButton);
    ASSERT_EQ(boxes.Count(), 1);
    EXPECT_EQ(boxes.Last().text, "The profile data could not be read.");
    EXPECT_EQ(boxes.Last().type, unsigned(MB_OK | MB_ICONEXCLAMATION));
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(toviTestReadFile(file), annOnly);
}

TEST_F(ProfileDlgTest, CancelChangesNothing)
{
    ASSERT_NO_FATAL_FAILURE(AddBob());
    const QByteArray before = toviTestReadFile(file);
    // The same steps are run once in create mode (empty login) and once in edit mode for Bob.
    for (const QString& login : {QString(), QString("Bob")})
    {
        CToviProfileDlg dialog(login);
        const Controls c = controlsOf(&dialog);
        dialog.show();
        toviMessageBoxScript boxes;
        // The login is typed only in create mode, where the field is enabled. If Eve were created,
        // her folder would appear.
        if (login.isEmpty())
            QTest::keyClicks(c.login, "Eve");
        QTest::keyClicks(c.first, "Changed");
        QTest::mouseClick(c.female, Qt::LeftButton);
        QTest::keyClicks(c.password, "pw");
        QTest::keyClicks(c.confirm, "pw");
        // Cancel rejects without any message box and without writing, whatever the fields hold.
        QTest::mouseClick(c.cancel, Qt::LeftButton);
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
        EXPECT_EQ(boxes.Count(), 0);
        EXPECT_EQ(toviTestReadFile(file), before);
        EXPECT_FALSE(QFileInfo::exists(ProfileFolder("Eve")));
    }
}

TEST_F(ProfileDlgTest, ShowCreateProfileDlgTellsTheSuccess)
{
    toviMessageBoxScript boxes;
    // WhenModal's callback drives the modal dialog that toviShowCreateProfileDlg opens. `driven`
    // is checked afterwards to prove that the callback ran.
    WhenModal(
        [](QDialog* dialog)
        {
            auto* profileDialog = qobject_cast<CToviProfileDlg*>(dialog);
            ASSERT_NE(profileDialog, nullptr);
            EXPECT_FALSE(profileDialog->IsEditMode());
            const Controls c = controlsOf(dialog);
            QTest::keyClicks(c.login, "Ann");
            QTest::keyClicks(c.password, "pw");
            QTest::keyClicks(c.confirm, "pw");
            // Return in the confirm field submits through the default OK button.
            QTest::keyClick(c.confirm, Qt::Key_Return);
        });
    EXPECT_EQ(toviShowCreateProfileDlg(), IDOK);
    EXPECT_TRUE(driven);
    ASSERT_EQ(boxes.Count(), 1);
    EXPECT_EQ(boxes.Last().text, "Your profile has been successfully created.");
    // Unlike the warnings, the success box uses the information icon.
    EXPECT_EQ(boxes.Last().type, unsigned(MB_OK | MB_ICONINFORMATION));
    // Creating a profile through the wrapper does not log anyone in.
    EXPECT_FALSE(toviGetLoginObject()->SomeoneLogged());

    // Escape rejects, so the wrapper returns IDCANCEL and adds no box.
    WhenModal([](QDialog* dialog) { QTest::keyClick(dialog, Qt::Key_Escape); });
    EXPECT_EQ(toviShowCreateProfileDlg(), IDCANCEL);
    EXPECT_EQ(boxes.Count(), 1);
}

TEST_F(ProfileDlgTest, ShowEditProfileDlgEditsTheLoggedInProfileOnly)
{
    ASSERT_NO_FATAL_FAILURE(AddBob());
    toviMessageBoxScript boxes;

    // Nobody logged in: nothing is shown.
    bool shown = false;
    // The zero timer fires on the next event processing. If any modal dialog were open, it would
    // record that and close it.
    QTimer::singleShot(0,
                       [&shown]
                       {
                           if (QWidget* modal = QApplication::activeModalWidget())
                           {
                               shown = true;
                               modal->close();
                           }
                       });
    // With nobody logged in, toviShowEditProfileDlg returns IDCANCEL.
    EXPECT_EQ(toviShowEditProfileDlg(), IDCANCEL);
    // toviShowEditProfileDlg returned without running an event loop, so the pending timer is
    // flushed here before `shown` is checked.
    QCoreApplication::processEvents();
    EXPECT_FALSE(shown);

    ASSERT_TRUE(LogIn("Bob", "pw"));
    WhenModal(
        [](QDialog* dialog)
        {
            auto* profileDialog = qobject_cast<CToviProfileDlg*>(dialog);
            ASSERT_NE(profileDialog, nullptr);
            EXPECT_TRUE(profileDialog->IsEditMode());
            const Controls c = controlsOf(dialog);
            EXPECT_EQ(c.login->text(), "Bob");
            // "ie" is appended to the stored "Brown", giving "Brownie".
            QTest::keyClicks(c.last, "ie");
            QTest::mouseClick(c.ok, Qt::LeftButton);
        });
    EXPECT_EQ(toviShowEditProfileDlg(), IDOK);
    EXPECT_TRUE(driven);
    EXPECT_EQ(boxes.Count(), 0) << "editing tells nothing";
    CToviProfileCollection profiles(file);
    EXPECT_EQ(profiles["Bob"]->GetLastName(), "Brownie");

    // Cancel in edit mode maps to IDCANCEL.
    WhenModal([](QDialog* dialog) { QTest::mouseClick(controlsOf(dialog).cancel, Qt::LeftButton); });
    EXPECT_EQ(toviShowEditProfileDlg(), IDCANCEL);
}
} // namespace

// The profile-selection dialog driven with keys and clicks, its messages
// answered through the message-box seam; and LogIn through the real dialog.
#include "CToviPathBuilder.h"
#include "CToviPictureCtrl.h"
#include "CToviProfileCollection.h"
#include "CToviSecureEdit.h"
#include "CToviSelectProfileDlg.h"
#include "loginTestSupport.h"
#include "toviGetLoginObject.h"
#include "toviMessageBoxScript.h"
#include "toviProfileDialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

namespace
{
// Every test starts from a file holding Ann's record followed by Bob's raw bytes. Bob has a
// picture and the password "Secret".
class SelectProfileTest : public DataFolderTest
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(DataFolderTest::SetUp());

        // The same 8x8 red image is used so that Bob's SetPicture has a real file to take.
        const QString source = QString::fromLocal8Bit(qgetenv("TOVI_TEST_TMP")) + "/bob.png";
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(Qt::red);
        ASSERT_TRUE(image.save(source));
        CToviProfile bob;
        bob.SetLoginName("Bob");
        bob.SetPassword("Secret");
        ASSERT_TRUE(bob.SetPicture(source));
        bobPicture = bob.GetPicture();
        // bobRecord is taken as the first 1100 bytes of Bob's data block. The records are kept so
        // that tests can rewrite the file with or without Bob while a dialog is open.
        annRecord = toviTestRecord("Ann", {}, "pw");
        bobRecord = QByteArray(reinterpret_cast<const char*>(bob.GetData()), 1100);
        ASSERT_TRUE(toviTestWriteFile(file, annRecord + bobRecord));
    }

    struct Controls
    {
        QComboBox* list;
        CToviSecureEdit* password;
        QStackedWidget* pictures;
        CToviPictureCtrl* picture;
        QLabel* defaultPicture;
        QPushButton* login;
        QPushButton* cancel;
    };
    // The stacked widget is not looked up by name; it is taken as the picture control's parent and
    // stays null if that parent is not a QStackedWidget. EXPECT_TRUE is used because ASSERT cannot
    // be used in a function that returns a value.
    static Controls controlsOf(QDialog& dialog)
    {
        Controls c{dialog.findChild<QComboBox*>("profileName"),
                   dialog.findChild<CToviSecureEdit*>("password"),
                   nullptr,
                   dialog.findChild<CToviPictureCtrl*>("picture"),
                   dialog.findChild<QLabel*>("defaultPicture"),
                   dialog.findChild<QPushButton*>("login"),
                   dialog.findChild<QPushButton*>("cancel")};
        EXPECT_TRUE(c.list && c.password && c.picture && c.defaultPicture && c.login && c.cancel);
        if (c.picture)
            c.pictures = qobject_cast<QStackedWidget*>(c.picture->parentWidget());
        return c;
    }

    QString bobPicture;
    QByteArray annRecord;
    QByteArray bobRecord;
};

TEST_F(SelectProfileTest, OpensWithReversedListNothingSelectedAndTheDefaultPicture)
{
    CToviProfileCollection profiles(file);
    QStringList enumerated;
    // Prepending reverses the collection's enumeration order. Ann is stored first, so the list
    // should read Bob, then Ann.
    for (CToviProfile* p = profiles.GetFirst(); p; p = profiles.GetNext())
        enumerated.prepend(p->GetLoginName());
    CToviSelectProfileDlg dialog(profiles);
    const Controls c = controlsOf(dialog);
    dialog.show();

    EXPECT_EQ(dialog.windowTitle(), "Select your profile");
    auto* tabs = dialog.findChild<QTabWidget*>();
    ASSERT_NE(tabs, nullptr);
    ASSERT_EQ(tabs->count(), 1);
    EXPECT_EQ(tabs->tabText(0), "Profile Selection");
    QStringList labels;
    for (QLabel* label : dialog.findChildren<QLabel*>())
        labels << label->text();
    EXPECT_TRUE(labels.contains("Profile Name :"));
    EXPECT_TRUE(labels.contains("Password :"));
    EXPECT_EQ(c.login->text(), "Login");
    EXPECT_EQ(c.cancel->text(), "Cancel");

    QStringList items;
    for (int i = 0; i < c.list->count(); ++i)
        items << c.list->itemText(i);
    EXPECT_EQ(items, enumerated);
    EXPECT_EQ(items, QStringList({"Bob", "Ann"}));
    EXPECT_EQ(c.list->currentIndex(), -1);
    EXPECT_EQ(c.pictures->currentWidget(), c.defaultPicture);
    EXPECT_FALSE(c.picture->isVisible());
    EXPECT_EQ(dialog.focusWidget(), c.list);
    EXPECT_EQ(c.password->echoMode(), QLineEdit::Password);
    EXPECT_EQ(c.password->maxLength(), 30);
    EXPECT_TRUE(c.list->isEnabled() && c.password->isEnabled() && c.login->isEnabled());
}

TEST_F(SelectProfileTest, WithoutProfilesEverythingIsDisabled)
{
    // With the file removed, the collection is empty. The list, password and Login are disabled,
    // and only Cancel stays usable.
    QFile::remove(file);
    CToviProfileCollection profiles(file);
    CToviSelectProfileDlg dialog(profiles);
    const Controls c = controlsOf(dialog);
    EXPECT_EQ(c.list->count(), 0);
    EXPECT_FALSE(c.list->isEnabled());
    EXPECT_FALSE(c.password->isEnabled());
    EXPECT_FALSE(c.login->isEnabled());
    EXPECT_TRUE(c.cancel->isEnabled());
}

TEST_F(SelectProfileTest, SelectionShowsThePictureOrTheDefault)
{
    CToviProfileCollection profiles(file);
    CToviSelectProfileDlg dialog(profiles);
    const Controls c = controlsOf(dialog);
    dialog.show();

    // With no item selected (index -1), Down selects the first item, Bob.
    QTest::keyClick(c.list, Qt::Key_Down); // Bob
    ASSERT_EQ(c.list->currentText(), "Bob");
    EXPECT_EQ(c.pictures->currentWidget(), c.picture);
    EXPECT_EQ(c.picture->GetBitmap(), bobPicture);

    QTest::keyClick(c.list, Qt::Key_Down); // Ann, no picture
    ASSERT_EQ(c.list->currentText(), "Ann");
    EXPECT_EQ(c.pictures->currentWidget(), c.defaultPicture);
    EXPECT_TRUE(c.picture->GetBitmap().isEmpty());

    // Bob's picture file is deleted, so selecting Bob again must fall back to the default picture.
    QFile::remove(bobPicture);
    QTest::keyClick(c.list, Qt::Key_Up);
    ASSERT_EQ(c.list->currentText(), "Bob");
    EXPECT_EQ(c.pictures->currentWidget(), c.defaultPicture) << "a lost picture shows the default";
}

// Each failed check warns, keeps the dialog open and puts the focus where the
// user must act; the last attempt succeeds.
TEST_F(SelectProfileTest, ChecksWarnInOrderThenLogIn)
{
    CToviProfileCollection profiles(file);
    CToviSelectProfileDlg dialog(profiles);
    const Controls c = controlsOf(dialog);
    dialog.show();
    toviMessageBoxScript boxes;

    // Login with nothing selected is the first check.
    QTest::mouseClick(c.login, Qt::LeftButton);
    ASSERT_EQ(boxes.Count(), 1);
    EXPECT_EQ(boxes.Last().text, "Please select a profile.");
    EXPECT_EQ(dialog.focusWidget(), c.list);

    QTest::keyClick(c.list, Qt::Key_Down);
    ASSERT_EQ(c.list->currentText(), "Bob");
    QTest::mouseClick(c.login, Qt::LeftButton);
    ASSERT_EQ(boxes.Count(), 2);
    EXPECT_EQ(boxes.Last().text, "The password field is empty. Please enter a password.");
    EXPECT_EQ(dialog.focusWidget(), c.password);

    // "secret" differs from "Secret" only in case, so it is refused. The refusal clears both the
    // visible text and the secure buffer.
    QTest::keyClicks(c.password, "secret");
    QTest::keyClick(c.password, Qt::Key_Return); // Login is the default button
    ASSERT_EQ(boxes.Count(), 3);
    EXPECT_EQ(boxes.Last().text, "The password you typed is incorrect.");
    EXPECT_TRUE(c.password->text().isEmpty());
    EXPECT_EQ(c.password->GetContentSize(), 0);
    EXPECT_EQ(c.password->GetContent(), nullptr);
    EXPECT_EQ(dialog.focusWidget(), c.password);

    // The file is rewritten with only Ann while Bob is selected. The next login attempt reports
    // that the profile is missing and sends the focus back to the list.
    ASSERT_TRUE(toviTestWriteFile(file, annRecord)); // Bob removed by someone else
    QTest::keyClicks(c.password, "Secret");
    QTest::mouseClick(c.login, Qt::LeftButton);
    ASSERT_EQ(boxes.Count(), 4);
    EXPECT_EQ(boxes.Last().text, "The profile could not be found.");
    EXPECT_EQ(dialog.focusWidget(), c.list);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.GetPassword(), nullptr);

    // MB_ICONMASK keeps only the icon bits, so each box must carry the warning icon whatever its
    // buttons are.
    for (const toviMessageBoxRequest& box : boxes.Requests())
        EXPECT_EQ(box.type & MB_ICONMASK, unsigned(MB_ICONWARNING)) << box.text.toStdString();

    // Bob is restored. The password typed before the missing-profile warning is still there, so a
    // click alone now logs in without a new box.
    ASSERT_TRUE(toviTestWriteFile(file, annRecord + bobRecord));
    QTest::mouseClick(c.login, Qt::LeftButton);
    EXPECT_EQ(boxes.Count(), 4);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.GetLoginName(), "Bob");
    ASSERT_NE(dialog.GetPassword(), nullptr);
    EXPECT_STREQ(dialog.GetPassword(), "Secret");
}

TEST_F(SelectProfileTest, CancelAndEscapeReject)
{
    CToviProfileCollection profiles(file);
    // Both Cancel and Escape reject, and afterwards neither the login name nor the password can be
    // read back.
    for (bool escape : {false, true})
    {
        CToviSelectProfileDlg dialog(profiles);
        const Controls c = controlsOf(dialog);
        dialog.show();
        QTest::keyClick(c.list, Qt::Key_Down);
        QTest::keyClicks(c.password, "Secret");
        if (escape)
            QTest::keyClick(&dialog, Qt::Key_Escape);
        else
            QTest::mouseClick(c.cancel, Qt::LeftButton);
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_TRUE(dialog.GetLoginName().isEmpty());
        EXPECT_EQ(dialog.GetPassword(), nullptr);
    }
}

// Without the dialogs installed a log-in without a stand-in is cancelled;
// once installed, LogIn shows this dialog modally; here a timer plays the user.
TEST_F(SelectProfileTest, LogInThroughTheDialog)
{
    CToviLogin* login = toviGetLoginObject();
    // LogOut first ensures that LogIn starts with nobody logged in. Without installed dialogs it
    // returns toviErrCancelled and shows no modal.
    login->LogOut();
    EXPECT_EQ(login->LogIn(), toviErrCancelled);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    toviInstallLoginDialogs();
    bool driven = false;
    // The zero timer fires inside the modal loop that LogIn runs, where the select dialog is the
    // active modal widget.
    QTimer::singleShot(0,
                       [&]
                       {
                           auto* dialog =
                               qobject_cast<CToviSelectProfileDlg*>(QApplication::activeModalWidget());
                           ASSERT_NE(dialog, nullptr);
                           const Controls c = controlsOf(*dialog);
                           // The first Down selects Bob and the second selects Ann, whose password
                           // is "pw".
                           QTest::keyClick(c.list, Qt::Key_Down);
                           QTest::keyClick(c.list, Qt::Key_Down);
                           QTest::keyClicks(c.password, "pw");
                           QTest::mouseClick(c.login, Qt::LeftButton);
                           driven = true;
                       });
    EXPECT_EQ(login->LogIn(), toviSuccess);
    EXPECT_TRUE(driven);
    EXPECT_EQ(login->GetLoginName(), "Ann");
    login->LogOut();

    QTimer::singleShot(0,
                       []
                       {
                           if (QWidget* dialog = QApplication::activeModalWidget())
                               QTest::keyClick(dialog, Qt::Key_Escape);
                       });
    // Escape rejects the dialog, so LogIn reports toviErrCancelled and nobody is logged in.
    EXPECT_EQ(login->LogIn(), toviErrCancelled);
    EXPECT_FALSE(login->SomeoneLogged());
    // The presenter is reset to an empty one, so later tests start without installed dialogs.
    CToviLogin::SetDialogPresenter({});
}
} // namespace

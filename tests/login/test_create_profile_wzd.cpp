// The profile creation wizard driven with keys and clicks, its messages
// answered through the message-box seam: the pages, the checks of Finish in
// order, the profile and files it creates, the first statistics and the
// calendar mark; and toviShowCreateProfileWzd around it.
#include "CToviCreateProfileWzd.h"
#include "CToviEditEx.h"
#include "CToviOptions.h"
#include "CToviSecureEdit.h"
#include "profileDialogTestSupport.h"
#include "toviProfileDialogs.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>

namespace
{
// The texts one page shows: the window title, the group box title, the instruction and the hint.
struct WizardPage
{
    QString title, group, instruction, hint;
};

// Indexed by page minus one; only page 4's hint mentions Finish, which matches the text of the
// Next button there.
const WizardPage kPages[] = {
    {"Profile Creation Wizard - Step 1 of 4", "Welcome",
     "Create your profile in 4 easy steps. Please follow the instructions below. ",
     "Click \"Next >\" to proceed."},
    {"Profile Creation Wizard - Step 2 of 4", "Profile Information",
     "Enter your information below (not mandatory).", "Click \"Next >\" to proceed."},
    {"Profile Creation Wizard - Step 3 of 4", "Profile Statistics",
     "Enter your current statistics below (not mandatory).", "Click \"Next >\" to proceed."},
    {"Profile Creation Wizard - Final 4 of 4", "Password",
     "If the password contains capital letters, they must be typed the same way every time.",
     "Click \"Finish\" to proceed."},
};

class CreateProfileWzdTest : public ProfileDialogTest
{
protected:
    // The controls of all four pages exist together; expectPage relies on this when it checks that
    // the other pages' controls are hidden.
    struct Controls
    {
        QGroupBox* pageTitle;
        QLabel* instruction;
        QLabel* hint;
        QLabel* sideBitmap;
        QPushButton* back;
        QPushButton* next;
        QPushButton* cancel;
        CToviEditEx* login;
        CToviEditEx* first;
        CToviEditEx* last;
        QDateEdit* dob;
        QRadioButton* male;
        QRadioButton* female;
        QLineEdit* height;
        QComboBox* heightUnit;
        QLineEdit* weight;
        QComboBox* weightUnit;
        QLineEdit* bodyFat;
        CToviSecureEdit* password;
        CToviSecureEdit* confirm;
    };
    // Each control is found by object name through toviControl. The function takes a plain QWidget
    // so it also serves the dialog handed to WhenModal.
    static Controls controlsOf(QWidget* w)
    {
        return {toviControl<QGroupBox>(w, "pageTitle"),
                toviControl<QLabel>(w, "instruction"),
                toviControl<QLabel>(w, "hint"),
                toviControl<QLabel>(w, "sideBitmap"),
                toviControl<QPushButton>(w, "back"),
                toviControl<QPushButton>(w, "next"),
                toviControl<QPushButton>(w, "cancel"),
                toviControl<CToviEditEx>(w, "loginName"),
                toviControl<CToviEditEx>(w, "firstName"),
                toviControl<CToviEditEx>(w, "lastName"),
                toviControl<QDateEdit>(w, "dateOfBirth"),
                toviControl<QRadioButton>(w, "male"),
                toviControl<QRadioButton>(w, "female"),
                toviControl<QLineEdit>(w, "height"),
                toviControl<QComboBox>(w, "heightUnit"),
                toviControl<QLineEdit>(w, "weight"),
                toviControl<QComboBox>(w, "weightUnit"),
                toviControl<QLineEdit>(w, "bodyFat"),
                toviControl<CToviSecureEdit>(w, "password"),
                toviControl<CToviSecureEdit>(w, "confirmPassword")};
    }

    // Replaces the text of a field the way a user does: select all, type.
    static void retype(QLineEdit* field, const QString& text)
    {
        // Focus comes first so that Ctrl+A and the keys that follow reach this field.
        field->setFocus();
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        // Delete clears the selection; typing nothing would leave the old text in place.
        if (text.isEmpty())
            QTest::keyClick(field, Qt::Key_Delete);
        else
            toviTypeText(field, text);
    }

    // The page the wizard shows, by its title and its stack.
    static void expectPage(CToviCreateProfileWzd& wizard, const Controls& c, int page)
    {
        // The page must be 1 to 4 before it can index kPages and the focus array.
        ASSERT_GE(page, 1);
        ASSERT_LE(page, 4);
        const WizardPage& expected = kPages[page - 1];
        EXPECT_EQ(wizard.GetPage(), page);
        EXPECT_EQ(wizard.windowTitle(), expected.title);
        EXPECT_EQ(c.pageTitle->title(), expected.group);
        EXPECT_EQ(c.instruction->text(), expected.instruction);
        EXPECT_EQ(c.hint->text(), expected.hint);
        // Back is disabled only on page 1.
        EXPECT_EQ(c.back->isEnabled(), page > 1);
        EXPECT_EQ(c.next->text(), page == 4 ? "Finish" : "Next >");
        // Each page hides the controls of the others.
        EXPECT_EQ(c.login->isVisible(), page == 1);
        EXPECT_EQ(c.first->isVisible(), page == 2);
        EXPECT_EQ(c.height->isVisible(), page == 3);
        EXPECT_EQ(c.password->isVisible(), page == 4);
        // Each page puts the focus on its first field.
        QWidget* focus[] = {c.login, c.first, c.height, c.password};
        EXPECT_EQ(wizard.focusWidget(), focus[page - 1]) << "page " << page;
    }

    // From page 1, types the login name, walks to page 4 and types both
    // passwords.
    static void fillAndWalk(const Controls& c, const QString& login, const QString& password,
                            const QString& confirm)
    {
        // The login is typed on page 1, and three Next clicks reach page 4, since Next checks
        // nothing before Finish. Finish itself is left to the caller.
        QTest::keyClicks(c.login, login);
        for (int i = 0; i < 3; ++i)
            QTest::mouseClick(c.next, Qt::LeftButton);
        QTest::keyClicks(c.password, password);
        QTest::keyClicks(c.confirm, confirm);
    }
};

TEST_F(CreateProfileWzdTest, OpensOnTheFirstPageWithItsDefaults)
{
    CToviCreateProfileWzd wizard;
    const Controls c = controlsOf(&wizard);
    wizard.show();

    expectPage(wizard, c, 1);
    EXPECT_EQ(c.back->text(), "< Back");
    EXPECT_EQ(c.cancel->text(), "Cancel");
    EXPECT_TRUE(c.next->isDefault());
    EXPECT_TRUE(c.male->isChecked());
    EXPECT_FALSE(c.female->isChecked());
    EXPECT_EQ(c.male->text(), "Male");
    EXPECT_EQ(c.female->text(), "Female");
    EXPECT_EQ(c.height->text(), "0.0");
    EXPECT_EQ(c.weight->text(), "0.0");
    EXPECT_EQ(c.bodyFat->text(), "0%");
    ASSERT_EQ(c.heightUnit->count(), 2);
    EXPECT_EQ(c.heightUnit->itemText(0), "inch");
    EXPECT_EQ(c.heightUnit->itemText(1), "cm");
    EXPECT_EQ(c.heightUnit->currentIndex(), 0);
    ASSERT_EQ(c.weightUnit->count(), 2);
    EXPECT_EQ(c.weightUnit->itemText(0), "lb");
    EXPECT_EQ(c.weightUnit->itemText(1), "kg");
    EXPECT_EQ(c.weightUnit->currentIndex(), 0);
    // The date of birth starts at today's date.
    EXPECT_EQ(c.dob->date(), QDate::currentDate());
    for (CToviSecureEdit* field : {c.password, c.confirm})
    {
        EXPECT_EQ(field->echoMode(), QLineEdit::Password);
        EXPECT_EQ(field->maxLength(), 30);
    }
    for (CToviEditEx* field : {c.login, c.first, c.last})
    {
        // All three name fields share the 15 characters of toviProfileNameIllegalChars and a
        // 60-character limit.
        EXPECT_EQ(field->GetIllegalChars(), QString::fromLatin1(toviProfileNameIllegalChars));
        EXPECT_EQ(field->GetIllegalChars().size(), 15);
        EXPECT_EQ(field->maxLength(), 60);
    }
    EXPECT_FALSE(c.sideBitmap->pixmap().isNull()) << "the side picture is drawn from its SVG";

    // findChildren also collects labels on hidden pages, so all ten labels are found from page 1.
    QStringList labels;
    for (QLabel* label : wizard.findChildren<QLabel*>())
        labels << label->text();
    for (const char* label :
         {"Choose a login name :", "First name :", "Last name :", "Date of birth :", "Gender :", "Height :",
          "Weight :", "Body fat :", "Password :", "Confirm password :"})
        EXPECT_TRUE(labels.contains(label)) << label;
}

// Moving between pages shows no message box, keeps the wizard open and never creates the profiles
// file.
TEST_F(CreateProfileWzdTest, NextAndBackWalkThePagesWithoutChecks)
{
    CToviCreateProfileWzd wizard;
    const Controls c = controlsOf(&wizard);
    wizard.show();
    toviMessageBoxScript boxes;

    for (int page = 2; page <= 4; ++page)
    {
        QTest::mouseClick(c.next, Qt::LeftButton);
        ASSERT_NO_FATAL_FAILURE(expectPage(wizard, c, page));
    }
    for (int page = 3; page >= 1; --page)
    {
        QTest::mouseClick(c.back, Qt::LeftButton);
        ASSERT_NO_FATAL_FAILURE(expectPage(wizard, c, page));
    }
    // A click on the disabled Back button leaves page 1 in place.
    QTest::mouseClick(c.back, Qt::LeftButton); // disabled on page 1
    expectPage(wizard, c, 1);

    // Enter (the OK key) acts as Next on the first three pages.
    QTest::keyClick(c.login, Qt::Key_Return);
    expectPage(wizard, c, 2);
    QTest::keyClick(c.first, Qt::Key_Return);
    expectPage(wizard, c, 3);
    QTest::keyClick(c.height, Qt::Key_Enter);
    expectPage(wizard, c, 4);

    EXPECT_EQ(boxes.Count(), 0);
    EXPECT_TRUE(wizard.isVisible());
    EXPECT_FALSE(QFileInfo::exists(file));
}

TEST_F(CreateProfileWzdTest, NameFieldsRefuseTheFifteenCharactersAndTakeSixty)
{
    CToviCreateProfileWzd wizard;
    const Controls c = controlsOf(&wizard);
    wizard.show();

    // Between "A" and "nn" are the 15 refused characters, so only "Ann" remains; in "O'Neil_Smith"
    // the quote and underscore drop out.
    const QString typed = QString::fromLatin1("A\\/:*?\"|'<>&%_$;nn");
    QTest::keyClicks(c.login, typed);
    EXPECT_EQ(c.login->text(), "Ann");

    QTest::mouseClick(c.next, Qt::LeftButton);
    QTest::keyClicks(c.first, typed);
    EXPECT_EQ(c.first->text(), "Ann");
    QTest::keyClicks(c.last, "O'Neil_Smith");
    EXPECT_EQ(c.last->text(), "ONeilSmith");

    // Blanks, digits, dots, dashes and letters beyond ASCII are names.
    retype(c.first, QString::fromUtf8("Zoë-Ann 2."));
    EXPECT_EQ(c.first->text(), QString::fromUtf8("Zoë-Ann 2."));

    for (CToviEditEx* field : {c.login, c.first, c.last})
    {
        // The 61st character is cut, and one more key at the limit changes nothing.
        retype(field, QString(61, QLatin1Char('x')));
        EXPECT_EQ(field->text(), QString(60, QLatin1Char('x'))) << field->objectName().toStdString();
        QTest::keyClicks(field, "y");
        EXPECT_EQ(field->text().size(), 60);
    }
    // Pasted or set text loses the characters as well.
    c.login->setText("a<b>c");
    EXPECT_EQ(c.login->text(), "abc");
}

TEST_F(CreateProfileWzdTest, StatisticsFieldsTakeNumbersOnly)
{
    CToviCreateProfileWzd wizard;
    const Controls c = controlsOf(&wizard);
    wizard.show();
    QTest::mouseClick(c.next, Qt::LeftButton);
    QTest::mouseClick(c.next, Qt::LeftButton);

    // The height is selected when the page opens: typing replaces it.
    QTest::keyClicks(c.height, "7a0-.5");
    EXPECT_EQ(c.height->text(), "70.5");
    retype(c.weight, "1e50");
    EXPECT_EQ(c.weight->text(), "150");
    retype(c.bodyFat, "2x5%");
    EXPECT_EQ(c.bodyFat->text(), "25%");
}

// Each failed check shows its message, keeps the wizard open on its page and
// writes nothing.
TEST_F(CreateProfileWzdTest, FinishChecksInOrder)
{
    // Bob makes the name check fail, and the saved bytes show later that nothing was written.
    AddProfile("Bob", "pw");
    const QByteArray before = toviTestReadFile(file);
    CToviCreateProfileWzd wizard;
    const Controls c = controlsOf(&wizard);
    wizard.show();
    toviMessageBoxScript boxes;

    // 1. No login name (blanks only count as none).
    fillAndWalk(c, "   ", "Secret", "Secret");
    QTest::mouseClick(c.next, Qt::LeftButton);
    ASSERT_EQ(boxes.Count(), 1);
    EXPECT_EQ(boxes.Last().text, "Please enter a login name");
    EXPECT_EQ(boxes.Last().type, unsigned(MB_OK)) << "a plain box";
    expectPage(wizard, c, 1);

    // 2. A login name that exists: page 1, the name selected.
    retype(c.login, "Bob");
    // Return pressed on the wizard itself, not on a field, also advances the pages.
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(&wizard, Qt::Key_Return);
    ASSERT_EQ(wizard.GetPage(), 4);
    QTest::keyClick(c.confirm, Qt::Key_Return); // Enter on page 4 is Finish
    ASSERT_EQ(boxes.Count(), 2);
    EXPECT_EQ(boxes.Last().text, "the profile already exists!");
    EXPECT_EQ(boxes.Last().type, unsigned(MB_OK));
    expectPage(wizard, c, 1);
    // The existing name is left selected, so the next typing replaces it.
    EXPECT_EQ(c.login->selectedText(), "Bob");

    // 3a. Empty password: both fields wiped, page 4 stays.
    QTest::keyClicks(c.login, "Ann"); // replaces the selection
    ASSERT_EQ(c.login->text(), "Ann");
    for (int i = 0; i < 3; ++i)
        QTest::mouseClick(c.next, Qt::LeftButton);
    // An empty password fails even with a filled confirmation. Both fields are wiped, the
    // confirmation's content is released to null, and only this box carries the exclamation icon.
    retype(c.password, "");
    retype(c.confirm, "Secret");
    QTest::mouseClick(c.next, Qt::LeftButton);
    ASSERT_EQ(boxes.Count(), 3);
    EXPECT_EQ(boxes.Last().text, "The password field is empty. Please enter a password.");
    EXPECT_EQ(boxes.Last().type, unsigned(MB_OK | MB_ICONEXCLAMATION));
    expectPage(wizard, c, 4);
    EXPECT_TRUE(c.password->text().isEmpty());
    EXPECT_TRUE(c.confirm->text().isEmpty());
    EXPECT_EQ(c.confirm->GetContent(), nullptr);

    // 3b. The two differ, by case only: compared exactly.
    QTest::keyClicks(c.password, "Secret");
    QTest::keyClicks(c.confirm, "secret");
    QTest::mouseClick(c.next, Qt::LeftButton);
    ASSERT_EQ(boxes.Count(), 4);
    EXPECT_EQ(boxes.Last().text,
              "The passwords you typed do not match. Type the password for your profile in both text boxes");
    EXPECT_EQ(boxes.Last().type, unsigned(MB_OK));
    expectPage(wizard, c, 4);
    EXPECT_TRUE(c.password->text().isEmpty());
    EXPECT_TRUE(c.confirm->text().isEmpty());
    EXPECT_EQ(c.password->GetContentSize(), 0);

    // 3c. A confirmation that only starts like the password.
    QTest::keyClicks(c.password, "Secret");
    QTest::keyClicks(c.confirm, "Secret1");
    QTest::mouseClick(c.next, Qt::LeftButton);
    ASSERT_EQ(boxes.Count(), 5);
    EXPECT_EQ(boxes.Last().text, boxes.Requests()[3].text);

    // After four failures the profiles file is unchanged, Ann has no folder and Bob's profile has
    // no calendar month file.
    EXPECT_TRUE(wizard.isVisible());
    EXPECT_EQ(toviTestReadFile(file), before);
    EXPECT_FALSE(QFileInfo::exists(ProfileFolder("Ann")));
    EXPECT_FALSE(
        QFileInfo::exists(ProfileFolder("Bob") + "/modsc/" + QDate::currentDate().toString("MMyyyy")));
}

TEST_F(CreateProfileWzdTest, FinishWithTheDefaultsCreatesTheProfileAndNoStatistics)
{
    CToviCreateProfileWzd wizard;
    const Controls c = controlsOf(&wizard);
    wizard.show();
    toviMessageBoxScript boxes;
    // One second back, so a creation time taken within the same second still compares at or after
    // it.
    const QDateTime started = QDateTime::currentDateTime().addSecs(-1);

    // The blanks around " Ann " are trimmed before the name is stored.
    fillAndWalk(c, " Ann ", "Secret", "Secret");
    QTest::mouseClick(c.next, Qt::LeftButton);

    EXPECT_EQ(boxes.Count(), 0) << toviBoxTexts(boxes).join(" | ").toStdString();
    EXPECT_EQ(wizard.result(), QDialog::Accepted);
    EXPECT_FALSE(wizard.isVisible());
    EXPECT_EQ(wizard.GetCreatedLogin(), "Ann");

    CToviProfileCollection profiles(file);
    ASSERT_EQ(profiles.GetLastError(), toviSuccess);
    ASSERT_EQ(profiles.GetCount(), 1);
    const CToviProfile* ann = profiles["Ann"];
    ASSERT_NE(ann, nullptr) << "stored without the surrounding blanks";
    EXPECT_TRUE(ann->IsPasswordValid("Secret"));
    EXPECT_FALSE(ann->IsPasswordValid("secret"));
    EXPECT_EQ(ann->GetGender(), 'M');
    EXPECT_EQ(ann->GetFirstName(), "");
    EXPECT_EQ(ann->GetLastName(), "");
    // The default date of birth is stored at midnight of today.
    EXPECT_EQ(ann->GetDOB(), QDateTime(QDate::currentDate(), QTime(0, 0)));
    EXPECT_GE(ann->GetTimeCreated(), started);
    EXPECT_TRUE(ann->GetPicture().isEmpty());
    // One profile makes a file of 1100 bytes; the broken-file test below cuts a record to 1099.
    EXPECT_EQ(toviTestReadFile(file).size(), 1100);

    for (const QString& name : ProfileFiles())
        EXPECT_GT(QFileInfo(ProfileFolder("Ann") + "/" + name).size(), 0) << name.toStdString();
    // Zero statistics are not stored, so no month file is marked either.
    EXPECT_TRUE(StatsRows("Ann").isEmpty());
    EXPECT_FALSE(QFileInfo::exists(TodaysMonthFile("Ann"))) << "no statistics, no calendar mark";
    EXPECT_FALSE(toviGetLoginObject()->SomeoneLogged()) << "the new profile is not logged in";
}

TEST_F(CreateProfileWzdTest, FinishStoresDetailsAndTheFirstStatisticsInBaseUnits)
{
    // Bob is added first so the test can check that creating Ann keeps Bob's record.
    AddProfile("Bob", "pw");
    CToviCreateProfileWzd wizard;
    const Controls c = controlsOf(&wizard);
    wizard.show();
    toviMessageBoxScript boxes;

    QTest::keyClicks(c.login, "Ann");
    QTest::mouseClick(c.next, Qt::LeftButton);
    QTest::keyClicks(c.first, "Anna");
    QTest::keyClicks(c.last, "Smith");
    c.dob->setDate(QDate(1980, 5, 17));
    QTest::mouseClick(c.female, Qt::LeftButton);
    ASSERT_TRUE(c.female->isChecked());
    QTest::mouseClick(c.next, Qt::LeftButton);
    // Imperial values are stored converted: 70 inch × 2.54 = 177.8 cm, and 150 lb × 0.4536 ≈
    // 68.04, kept as 68.0 kg.
    QTest::keyClicks(c.height, "70"); // inch, the first unit
    retype(c.weight, "150");          // lb
    retype(c.bodyFat, "25");
    QTest::mouseClick(c.next, Qt::LeftButton);
    QTest::keyClicks(c.password, "Secret");
    QTest::keyClicks(c.confirm, "Secret");
    QTest::keyClick(c.confirm, Qt::Key_Return);

    EXPECT_EQ(boxes.Count(), 0) << toviBoxTexts(boxes).join(" | ").toStdString();
    ASSERT_EQ(wizard.result(), QDialog::Accepted);

    CToviProfileCollection profiles(file);
    ASSERT_EQ(profiles.GetCount(), 2);
    ASSERT_NE(profiles["Bob"], nullptr) << "the other profiles stay";
    const CToviProfile* ann = profiles["Ann"];
    ASSERT_NE(ann, nullptr);
    EXPECT_EQ(ann->GetFirstName(), "Anna");
    EXPECT_EQ(ann->GetLastName(), "Smith");
    EXPECT_EQ(ann->GetGender(), 'F');
    EXPECT_EQ(ann->GetDOB(), QDateTime(QDate(1980, 5, 17), QTime(0, 0)));

    const QString today = QDate::currentDate().toString(Qt::ISODate);
    // The rows come in the order weight, height, body fat, each dated today.
    const QList<StatsRow> expected = {
        {today, "Weight", 68.0, 0, "General", "weight"},
        {today, "Height", 177.8, 0, "Measurements", "length"},
        {today, "Body Fat", 25.0, 0, "General", "percentage"},
    };
    EXPECT_EQ(StatsRows("Ann"), expected);

    // The new month file holds one date for today, keyed ddMMyyyy, with no reminder and the
    // statistics flag set.
    CToviXmlDocument month;
    ASSERT_EQ(month.Load(TodaysMonthFile("Ann")), 1);
    const CToviXmlNodeList dates = month.AsNode().FindNodes("//calendar/date");
    ASSERT_EQ(dates.Count(), 1);
    const CToviXmlNode date = dates.Node(0);
    EXPECT_EQ(date.GetValue("id"), QDate::currentDate().toString("ddMMyyyy"));
    EXPECT_EQ(date.GetValue("reminder"), "0");
    EXPECT_EQ(date.GetValue("statistics"), "1");
    EXPECT_EQ(date.NumAttributes(), 3);
}

TEST_F(CreateProfileWzdTest, MetricUnitsAreStoredAsTypedAndZeroValuesAreLeftOut)
{
    // A month file that already marks today: its element is kept and marked.
    const QString month = TodaysMonthFile("Ann");
    // The month file's folder must exist before the file can be written.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(month).path()));
    const QString id = QDate::currentDate().toString("ddMMyyyy");
    ASSERT_TRUE(toviTestWriteFile(
        month, QStringLiteral("<?xml version=\"1.0\" encoding=\"windows-1252\" ?><calendar>"
                              "<date id=\"01011999\" reminder=\"0\" />"
                              "<date id=\"%1\" reminder=\"1\" remindertext=\"Run\" /></calendar>\n")
                   .arg(id)
                   .toUtf8()));

    CToviCreateProfileWzd wizard;
    const Controls c = controlsOf(&wizard);
    wizard.show();
    toviMessageBoxScript boxes;
    QTest::keyClicks(c.login, "Ann");
    QTest::mouseClick(c.next, Qt::LeftButton);
    QTest::mouseClick(c.next, Qt::LeftButton);
    QTest::keyClicks(c.height, "180.26");
    c.heightUnit->setFocus();
    // Down moves each combo box from its first item to its second: from inch to cm and from lb to
    // kg.
    QTest::keyClick(c.heightUnit, Qt::Key_Down);
    ASSERT_EQ(c.heightUnit->currentText(), "cm");
    c.weightUnit->setFocus();
    QTest::keyClick(c.weightUnit, Qt::Key_Down);
    ASSERT_EQ(c.weightUnit->currentText(), "kg");
    // Metric values are kept as typed, rounded to one decimal, so 180.26 cm is stored as 180.3. A
    // weight of 0.04 kg rounds to 0.0 and, like the default 0% body fat, is left out.
    retype(c.weight, "0.04"); // rounds to 0.0: left out
    QTest::mouseClick(c.next, Qt::LeftButton);
    QTest::keyClicks(c.password, "pw");
    QTest::keyClicks(c.confirm, "pw");
    QTest::mouseClick(c.next, Qt::LeftButton);
    ASSERT_EQ(wizard.result(), QDialog::Accepted) << toviBoxTexts(boxes).join(" | ").toStdString();

    const QString today = QDate::currentDate().toString(Qt::ISODate);
    const QList<StatsRow> expected = {{today, "Height", 180.3, 0, "Measurements", "length"}};
    EXPECT_EQ(StatsRows("Ann"), expected);

    CToviXmlDocument doc;
    ASSERT_EQ(doc.Load(month), 1);
    // The existing element for today keeps its reminder attributes and gains the statistics flag,
    // and the other date stays unmarked.
    ASSERT_EQ(doc.AsNode().FindNodes("//calendar/date").Count(), 2);
    const CToviXmlNode date = doc.AsNode().FindNode(QStringLiteral("//calendar/date[@id='%1']").arg(id));
    ASSERT_TRUE(date.IsValid());
    EXPECT_EQ(date.GetValue("statistics"), "1");
    EXPECT_EQ(date.GetValue("reminder"), "1");
    EXPECT_EQ(date.GetValue("remindertext"), "Run");
    EXPECT_TRUE(doc.AsNode().FindNode("//calendar/date[@id='01011999']").GetValue("statistics").isEmpty());
}

// The units chosen on the statistics page become the new profile's: kg
// goes with km, lb with miles, cm and inch are the lengths. Left at their
// first entries (inch, lb) the options file stays as every new profile's
// starts, byte for byte.
TEST_F(CreateProfileWzdTest, TheUnitsChosenBecomeTheProfilesUnits)
{
    const struct
    {
        QString height, weight;   // chosen in the wizard
        QString length, distance; // the profile's units then
    } cases[] = {
        {"inch", "lb", "inch", "mile"},
        {"cm", "lb", "cm", "mile"},
        {"inch", "kg", "inch", "km"},
        {"cm", "kg", "cm", "km"},
    };
    for (const auto& row : cases)
    {
        // Logins such as "cmkg" keep the four profiles apart within one test.
        const QString login = row.height + row.weight;
        SCOPED_TRACE(login.toStdString());
        CToviCreateProfileWzd wizard;
        const Controls c = controlsOf(&wizard);
        wizard.show();
        toviMessageBoxScript boxes;
        QTest::keyClicks(c.login, login);
        QTest::mouseClick(c.next, Qt::LeftButton);
        QTest::mouseClick(c.next, Qt::LeftButton);
        // Selecting by findText keeps each case independent of the order of the items.
        c.heightUnit->setCurrentIndex(c.heightUnit->findText(row.height));
        c.weightUnit->setCurrentIndex(c.weightUnit->findText(row.weight));
        ASSERT_EQ(c.heightUnit->currentText(), row.height);
        ASSERT_EQ(c.weightUnit->currentText(), row.weight);
        QTest::mouseClick(c.next, Qt::LeftButton);
        QTest::keyClicks(c.password, "pw");
        QTest::keyClicks(c.confirm, "pw");
        QTest::mouseClick(c.next, Qt::LeftButton);
        ASSERT_EQ(wizard.result(), QDialog::Accepted) << toviBoxTexts(boxes).join(" | ").toStdString();

        const QString path = CToviPathBuilder::GetProfileOptionsDataPath(login);
        const CToviOptions options = CToviOptions::ForFile(path);
        QString weight, distance, length, interval;
        EXPECT_TRUE(options.GetUnit("weight", weight));
        EXPECT_TRUE(options.GetUnit("distance", distance));
        EXPECT_TRUE(options.GetUnit("length", length));
        EXPECT_EQ(weight, row.weight);
        EXPECT_EQ(distance, row.distance);
        EXPECT_EQ(length, row.length);
        // The other settings stay as they were.
        EXPECT_TRUE(options.GetText("slideshow", "interval", interval));
        EXPECT_EQ(interval, "3000");
        if (row.height == "inch" && row.weight == "lb")
        {
            // With the first units left chosen, nothing is rewritten, so the file matches the
            // default options content.
            EXPECT_EQ(toviTestReadFile(path), CToviPathBuilder::GetDefaultContent("options.xml"));
        }
        EXPECT_FALSE(toviGetLoginObject()->SomeoneLogged()) << "the wizard alone logs nobody in";
    }
}

TEST_F(CreateProfileWzdTest, CancelAndEscapeWriteNothing)
{
    // Cancel and Escape are each tried on a fully filled wizard; both reject it without a message
    // and create neither the file nor the folder.
    for (bool escape : {false, true})
    {
        CToviCreateProfileWzd wizard;
        const Controls c = controlsOf(&wizard);
        wizard.show();
        toviMessageBoxScript boxes;
        fillAndWalk(c, "Ann", "Secret", "Secret");
        if (escape)
            QTest::keyClick(&wizard, Qt::Key_Escape);
        else
            QTest::mouseClick(c.cancel, Qt::LeftButton);
        EXPECT_EQ(wizard.result(), QDialog::Rejected);
        EXPECT_FALSE(wizard.isVisible());
        EXPECT_EQ(boxes.Count(), 0);
        EXPECT_FALSE(QFileInfo::exists(file));
        EXPECT_FALSE(QFileInfo::exists(ProfileFolder("Ann")));
    }
}

// A profiles file that cannot be read is not replaced by the new profile.
TEST_F(CreateProfileWzdTest, ABrokenProfilesFileIsLeftAlone)
{
    // Bob's record is cut by its last byte and followed by Carl's, so the file cannot be read as
    // whole records.
    const QByteArray broken = toviTestRecord("Bob").left(1099) + toviTestRecord("Carl");
    ASSERT_TRUE(toviTestWriteFile(file, broken));
    CToviCreateProfileWzd wizard;
    const Controls c = controlsOf(&wizard);
    wizard.show();
    toviMessageBoxScript boxes;
    fillAndWalk(c, "Ann", "pw", "pw");
    QTest::mouseClick(c.next, Qt::LeftButton);
    ASSERT_EQ(boxes.Count(), 1);
    EXPECT_EQ(boxes.Last().text, "Error accessing the profile data");
    EXPECT_TRUE(wizard.isVisible());
    EXPECT_EQ(toviTestReadFile(file), broken);
    EXPECT_FALSE(QFileInfo::exists(ProfileFolder("Ann")));
    // The wizard is still open after the error, so it is closed here.
    wizard.reject();
}

TEST_F(CreateProfileWzdTest, ShowCreateProfileWzdTellsTheSuccess)
{
    toviMessageBoxScript boxes;
    // The lambda runs when the modal wizard opens; the test then checks driven to confirm that it
    // ran.
    WhenModal(
        [](QDialog* dialog)
        {
            ASSERT_NE(qobject_cast<CToviCreateProfileWzd*>(dialog), nullptr);
            const Controls c = controlsOf(dialog);
            fillAndWalk(c, "Ann", "Secret", "Secret");
            QTest::mouseClick(c.next, Qt::LeftButton);
        });
    // A successful creation returns IDOK after a single information box; Escape returns IDCANCEL
    // and adds no box.
    EXPECT_EQ(toviShowCreateProfileWzd(), IDOK);
    EXPECT_TRUE(driven);
    ASSERT_EQ(boxes.Count(), 1);
    EXPECT_EQ(boxes.Last().text, "Your profile has been successfully created.");
    EXPECT_EQ(boxes.Last().type, unsigned(MB_OK | MB_ICONINFORMATION));
    CToviProfileCollection profiles(file);
    EXPECT_NE(profiles["Ann"], nullptr);

    WhenModal([](QDialog* dialog) { QTest::keyClick(dialog, Qt::Key_Escape); });
    EXPECT_EQ(toviShowCreateProfileWzd(), IDCANCEL);
    EXPECT_TRUE(driven);
    EXPECT_EQ(boxes.Count(), 1) << "no message after Cancel";
}
} // namespace

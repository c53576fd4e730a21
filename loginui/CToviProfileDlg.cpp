/*
 * Runs one profile dialog in two modes, chosen by whether a login was passed in: create mode asks
 * for a new login name and a password typed twice, and edit mode shows a fixed login name with the
 * profile's current details. OnOK reads the profiles file again when it is pressed and stops at
 * the first failed check. It then sets the names, gender and date of birth on the profile and
 * saves the whole collection. m_csResult is set only on success.
 */
#include "CToviProfileDlg.h"

#include "CToviEditEx.h"
#include "CToviPathBuilder.h"
#include "CToviProfileCollection.h"
#include "CToviSecureEdit.h"
#include "toviMessageBox.h"
#include "toviProfileDialogSupport.h"

#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

CToviProfileDlg::CToviProfileDlg(const QString& login, QWidget* parent) : QDialog(parent), m_csLogin(login)
{
    // IsEditMode depends only on m_csLogin, which the initializer list has already set, so the
    // mode is fixed before any widget is made.
    setWindowTitle(IsEditMode() ? tr("Profile Information") : tr("Create Profile"));
    setModal(true);

    m_pLoginName = toviCreateNameField(this, QStringLiteral("loginName"), tr("<Enter Login Name Here>"));
    m_pFirstName = toviCreateNameField(this, QStringLiteral("firstName"), tr("<Enter Your First Name Here>"));
    m_pLastName = toviCreateNameField(this, QStringLiteral("lastName"), tr("<Enter Your Last Name Here>"));
    m_pDateOfBirth = toviCreateBirthDateField(this, QStringLiteral("dateOfBirth"));
    m_pMale = new QRadioButton(tr("Male"), this);
    m_pMale->setObjectName(QStringLiteral("male"));
    m_pFemale = new QRadioButton(tr("Female"), this);
    m_pFemale->setObjectName(QStringLiteral("female"));
    m_pPassword = toviCreatePasswordField(this, QStringLiteral("password"));
    m_pConfirm = toviCreatePasswordField(this, QStringLiteral("confirmPassword"));
    m_pNote = new QLabel(tr("To change your password click on the 'Change Password' link on your home page."),
                         this);
    m_pNote->setObjectName(QStringLiteral("note"));
    m_pNote->setWordWrap(true);

    auto* gender = new QHBoxLayout;
    gender->addWidget(m_pMale);
    gender->addWidget(m_pFemale);
    gender->addStretch(1);

    auto* form = new QFormLayout;
    form->setFieldGrowthPolicy(QFormLayout::ExpandingFieldsGrow);
    form->addRow(tr("Login name :"), m_pLoginName);
    form->addRow(tr("First name :"), m_pFirstName);
    form->addRow(tr("Last name :"), m_pLastName);
    form->addRow(tr("Date of birth :"), m_pDateOfBirth);
    form->addRow(tr("Gender :"), gender);
    form->addRow(tr("Password :"), m_pPassword);
    form->addRow(tr("Confirm password :"), m_pConfirm);
    form->addRow(m_pNote);

    QDialogButtonBox* buttons = toviLayOutFormDialog(this, form, &m_pOK);
    // Room for a whole hint and a name of some length.
    m_pLoginName->setMinimumWidth(250);

    // Edit mode reads the profiles file once here to fill the fields. If the login is not found,
    // the fields stay blank but can still be edited.
    if (IsEditMode())
    {
        form->setRowVisible(m_pPassword, false);
        form->setRowVisible(m_pConfirm, false);
        m_pLoginName->setText(m_csLogin);
        m_pLoginName->setEnabled(false);
        CToviProfileCollection profiles(CToviPathBuilder::GetProfilesFile());
        if (const CToviProfile* profile = profiles[m_csLogin])
        {
            m_pFirstName->setText(profile->GetFirstName());
            m_pLastName->setText(profile->GetLastName());
            toviSetBirthDate(m_pDateOfBirth, profile->GetDOB());
            // A stored gender other than 'M' or 'F' leaves both buttons unchecked. OnOK then keeps
            // that stored value.
            if (profile->GetGender() == 'M')
                m_pMale->setChecked(true);
            else if (profile->GetGender() == 'F')
                m_pFemale->setChecked(true);
        }
        m_pFirstName->setFocus();
    }
    else
    {
        // Create mode hides the Change Password note and starts with Male checked.
        form->setRowVisible(m_pNote, false);
        m_pMale->setChecked(true);
        m_pLoginName->setFocus();
    }

    // Accepted goes through OnOK instead of straight to accept(), so the dialog only closes once
    // every check and the save have succeeded.
    connect(buttons, &QDialogButtonBox::accepted, this, [this] { OnOK(); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

CToviProfileDlg::~CToviProfileDlg() = default;

void CToviProfileDlg::clearPasswords()
{
    m_pConfirm->OnDelete();
    m_pPassword->OnDelete(); // last, so the focus ends here
}

void CToviProfileDlg::OnOK()
{
    // Only the typed name is trimmed, for example "  bob " becomes "bob". In edit mode the login
    // given to the constructor is used as it is.
    const QString login = IsEditMode() ? m_csLogin : m_pLoginName->text().trimmed();
    if (login.isEmpty())
    {
        toviMessageBox(MB_OK | MB_ICONEXCLAMATION,
                       tr("The Login name field is empty. Please enter a login name."));
        m_pLoginName->setFocus();
        return;
    }
    CToviProfileCollection profiles(CToviPathBuilder::GetProfilesFile());
    if (!toviProfilesWritable(profiles))
    {
        // Saving would replace a profiles file that could not be read.
        toviMessageBox(MB_OK | MB_ICONEXCLAMATION, tr("The profile data could not be read."));
        return;
    }
    if (!IsEditMode())
    {
        // This check runs on the collection just read at OK time, so it also catches a name taken
        // after the dialog opened.
        if (profiles[login])
        {
            toviMessageBox(MB_OK | MB_ICONEXCLAMATION,
                           tr("A profile with the name you specified already exists. "
                              "Specify a different profile name."));
            m_pLoginName->setFocus();
            m_pLoginName->selectAll();
            return;
        }
        // A password counts as empty when its size is zero or it has no content buffer.
        if (m_pPassword->GetContentSize() == 0 || !m_pPassword->GetContent())
        {
            toviMessageBox(MB_OK | MB_ICONEXCLAMATION,
                           tr("The password field is empty. Please enter a password."));
            clearPasswords();
            return;
        }
        if (!toviSamePassword(m_pPassword, m_pConfirm))
        {
            toviMessageBox(MB_OK | MB_ICONEXCLAMATION,
                           tr("The passwords you typed do not match. Type the password "
                              "for your profile in both text boxes."));
            clearPasswords();
            return;
        }
        // The return value is not checked here; the lookup below finds the new entry or shows the
        // read error.
        profiles.CreateEntity(login, m_pPassword->GetContent());
    }

    CToviProfile* profile = profiles[login];
    if (!profile)
    {
        toviMessageBox(MB_OK | MB_ICONEXCLAMATION, tr("The profile data could not be read."));
        return;
    }
    profile->SetFirstName(m_pFirstName->text());
    profile->SetLastName(m_pLastName->text());
    // In create mode, Female is stored whenever Male is not checked. In edit mode, when neither
    // button is checked the stored gender is left unchanged.
    if (m_pMale->isChecked())
        profile->SetGender('M');
    else if (m_pFemale->isChecked() || !IsEditMode())
        profile->SetGender('F');
    profile->SetDOB(toviBirthDateOf(m_pDateOfBirth));
    // If saving fails, the dialog stays open and m_csResult stays empty.
    if (profiles.Serialize() != toviSuccess)
    {
        toviMessageBox(MB_OK | MB_ICONSTOP, tr("The profile could not be saved."));
        return;
    }
    m_csResult = login;
    // Both secure fields are wiped before the dialog closes, so the password is not held in them
    // afterwards.
    m_pPassword->DeleteContent();
    m_pConfirm->DeleteContent();
    accept();
}

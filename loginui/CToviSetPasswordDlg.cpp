/*
 * Builds a modal dialog with three secure password fields for one login and, on OK, checks them
 * against a copy of the profiles file before storing the new password and saving that file. The
 * constructor only lays out the fields. OnOK does all the checking and loads the collection again
 * on every press, so it sees the file as it is at that moment. Each failure shows a message,
 * clears the fields involved and returns without closing.
 */
#include "CToviSetPasswordDlg.h"

#include "CToviPathBuilder.h"
#include "CToviProfileCollection.h"
#include "CToviSecureEdit.h"
#include "toviMessageBox.h"
#include "toviProfileDialogSupport.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPushButton>
#include <QVBoxLayout>

CToviSetPasswordDlg::CToviSetPasswordDlg(const QString& login, QWidget* parent)
    : QDialog(parent), m_csLogin(login)
{
    setWindowTitle(login);
    setModal(true);

    m_pCurrent = toviCreatePasswordField(this, QStringLiteral("currentPassword"));
    m_pNew = toviCreatePasswordField(this, QStringLiteral("newPassword"));
    m_pConfirm = toviCreatePasswordField(this, QStringLiteral("confirmPassword"));

    auto* form = new QFormLayout;
    form->setFieldGrowthPolicy(QFormLayout::ExpandingFieldsGrow);
    form->addRow(tr("Current password :"), m_pCurrent);
    form->addRow(tr("New password :"), m_pNew);
    form->addRow(tr("Confirm new password :"), m_pConfirm);

    QDialogButtonBox* buttons = toviLayOutFormDialog(this, form, &m_pOK);
    m_pCurrent->setMinimumWidth(200);

    // OK goes through OnOK rather than straight to accept, so the dialog closes only when OnOK
    // calls accept itself.
    connect(buttons, &QDialogButtonBox::accepted, this, [this] { OnOK(); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    m_pCurrent->setFocus();
}

CToviSetPasswordDlg::~CToviSetPasswordDlg() = default;

void CToviSetPasswordDlg::OnOK()
{
    // Wipes the new password and its confirmation, the focus ending on `focus`.
    const auto clearNew = [this](CToviSecureEdit* focus)
    {
        m_pConfirm->OnDelete();
        m_pNew->OnDelete();
        focus->setFocus();
    };

    if (m_pCurrent->GetContentSize() == 0 || !m_pCurrent->GetContent())
    {
        toviMessageBox(MB_OK | MB_ICONEXCLAMATION,
                       tr("The password field is empty. Please enter a password."));
        clearNew(m_pCurrent);
        return;
    }
    CToviProfileCollection profiles(CToviPathBuilder::GetProfilesFile());
    CToviProfile* profile = profiles[m_csLogin];
    // A profile gone from the file leaves nothing to change: the dialog closes as accepted, but
    // m_bChanged stays false, which callers read through IsChanged.
    if (!profile)
    {
        accept();
        return;
    }
    if (!profile->IsPasswordValid(m_pCurrent->GetContent()))
    {
        toviMessageBox(MB_OK | MB_ICONEXCLAMATION, tr("The password you typed is incorrect."));
        clearNew(m_pCurrent);
        // Unlike the other failures, a wrong current password also clears the current field, so
        // the user types all three again.
        m_pCurrent->OnDelete();
        return;
    }
    if (m_pNew->GetContentSize() == 0 || !m_pNew->GetContent())
    {
        toviMessageBox(MB_OK | MB_ICONEXCLAMATION,
                       tr("The password field is empty. Please enter a password."));
        clearNew(m_pNew);
        return;
    }
    if (!toviSamePassword(m_pNew, m_pConfirm))
    {
        toviMessageBox(MB_OK | MB_ICONEXCLAMATION,
                       tr("The passwords you typed do not match. Type the password "
                          "for your profile in both text boxes."));
        clearNew(m_pNew);
        return;
    }
    // The change is made on this local collection. If saving fails, the dialog stays open with the
    // fields still filled and m_bChanged still false.
    profile->SetPassword(m_pNew->GetContent());
    if (profiles.Serialize() != toviSuccess)
    {
        toviMessageBox(MB_OK | MB_ICONSTOP, tr("The profile could not be saved."));
        return;
    }
    m_bChanged = true;
    m_pCurrent->DeleteContent();
    m_pNew->DeleteContent();
    m_pConfirm->DeleteContent();
    accept();
}

/*
 * Builds a modal prompt whose title names the administrator from the profiles manager, with one
 * secure field for the password. OK is routed to OnOK, which checks the field against the manager.
 * On an empty field or a wrong password, OnOK warns, clears the field and keeps the dialog open;
 * otherwise it clears the field and accepts. Cancel rejects the dialog directly.
 */
#include "CToviAdminPasswordDlg.h"

#include "CToviSecureEdit.h"
#include "toviMessageBox.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

CToviAdminPasswordDlg::CToviAdminPasswordDlg(const CToviProfilesManager& manager, QWidget* parent)
    : QDialog(parent), m_Manager(manager)
{
    setWindowTitle(tr("Administrator Password {%1}").arg(m_Manager.FindAdministrator()));
    setModal(true);

    auto* group = new QGroupBox(tr("Enter Password"), this);
    m_pPassword = new CToviSecureEdit(group);
    m_pPassword->setObjectName(QStringLiteral("password"));
    m_pPassword->InitializeSecurity();
    m_pPassword->setMinimumWidth(260);
    auto* groupLayout = new QVBoxLayout(group);
    groupLayout->addWidget(m_pPassword);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(tr("OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("ok"));
    // Making OK the default button lets Enter in the password field submit it.
    ok->setDefault(true);
    buttons->addButton(tr("Cancel"), QDialogButtonBox::RejectRole)->setObjectName(QStringLiteral("cancel"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // OK goes through OnOK instead of accept(), so the dialog closes only after the password check
    // passes.
    connect(buttons, &QDialogButtonBox::accepted, this, [this] { OnOK(); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    m_pPassword->setFocus();
}

void CToviAdminPasswordDlg::OnOK()
{
    // An empty field gets its own message before the manager is asked; a null content pointer is
    // treated like zero length.
    if (m_pPassword->GetContentSize() == 0 || !m_pPassword->GetContent())
    {
        toviMessageBox(MB_OK | MB_ICONWARNING, tr("The password field is empty. Please enter a password."));
        m_pPassword->OnDelete();
        return;
    }
    if (!m_Manager.CheckAdministratorPassword(m_pPassword->GetContent()))
    {
        toviMessageBox(MB_OK | MB_ICONWARNING, tr("The password you typed is incorrect."));
        m_pPassword->OnDelete();
        return;
    }
    // The field is cleared on success too, before accept(), as on both warning paths, so the typed
    // password never outlives this call in the field.
    m_pPassword->OnDelete();
    accept();
}

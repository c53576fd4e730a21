/*
 * Opens each profile dialog modally on the stack and turns its outcome into IDOK or IDCANCEL,
 * showing the success message only after an accepted dialog. The edit and password dialogs first
 * take the login name from the current session and do nothing without one. toviInstallLoginDialogs
 * gives CToviLogin a function that shows the selection dialog and returns its result as a login
 * name and a password digest.
 */
#include "toviProfileDialogs.h"

#include "CToviCreateProfileWzd.h"
#include "CToviLogin.h"
#include "CToviProfile.h"
#include "CToviProfileDlg.h"
#include "CToviSelectProfileDlg.h"
#include "CToviSetPasswordDlg.h"
#include "toviGetLoginObject.h"
#include "toviMessageBox.h"

#include <QApplication>

int toviShowCreateProfileWzd(QWidget* parent, bool logIn)
{
    CToviCreateProfileWzd wizard(parent);
    if (wizard.exec() != QDialog::Accepted)
        return IDCANCEL;
    toviMessageBox(
        MB_OK | MB_ICONINFORMATION,
        QCoreApplication::translate("CToviProfileDlg", "Your profile has been successfully created."));
    // Logging in happens after the message, once the wizard has closed but while the wizard object
    // still exists.
    if (logIn)
        wizard.LogInCreated();
    return IDOK;
}

int toviShowCreateProfileDlg(QWidget* parent)
{
    CToviProfileDlg dialog(QString(), parent);
    if (dialog.exec() != QDialog::Accepted)
        return IDCANCEL;
    toviMessageBox(
        MB_OK | MB_ICONINFORMATION,
        QCoreApplication::translate("CToviProfileDlg", "Your profile has been successfully created."));
    return IDOK;
}

int toviShowEditProfileDlg(QWidget* parent)
{
    CToviLogin* session = toviGetLoginObject();
    const QString login = session && session->SomeoneLogged() ? session->GetLoginName() : QString();
    if (login.isEmpty())
        return IDCANCEL;
    CToviProfileDlg dialog(login, parent);
    return dialog.exec() == QDialog::Accepted ? IDOK : IDCANCEL;
}

int toviShowSetPasswordDlg(QWidget* parent)
{
    CToviLogin* session = toviGetLoginObject();
    const QString login = session && session->SomeoneLogged() ? session->GetLoginName() : QString();
    if (login.isEmpty())
        return IDCANCEL;
    CToviSetPasswordDlg dialog(login, parent);
    if (dialog.exec() != QDialog::Accepted || !dialog.IsChanged())
        return IDCANCEL;
    toviMessageBox(
        MB_OK | MB_ICONINFORMATION,
        QCoreApplication::translate("CToviSetPasswordDlg", "Your password has been successfully updated."));
    return IDOK;
}

void toviInstallLoginDialogs()
{
    CToviLogin::SetDialogPresenter(
        [](CToviProfileCollection& profiles, QString& login, unsigned char(&digest)[LoginDataTag::DigestSize])
        {
            // The dialog's parent is whatever window is active when the login is asked for, which
            // may be none.
            CToviSelectProfileDlg dialog(profiles, QApplication::activeWindow());
            if (dialog.exec() != QDialog::Accepted)
                return CToviLogin::DialogCancelled;
            login = dialog.GetLoginName();
            // The digest is made while the dialog is still in scope, because the password text
            // belongs to the dialog and is valid only while it lives.
            CToviProfile::DigestPassword(dialog.GetPassword(), digest);
            return CToviLogin::DialogAccepted;
        });
}

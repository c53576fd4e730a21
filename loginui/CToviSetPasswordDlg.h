#pragma once

#include "toviLoginUiGlobal.h"

#include <QDialog>
#include <QString>

class CToviSecureEdit;
class QPushButton;

// The password dialog of one profile, captioned with its login name: the
// current password, the new one and its confirmation, all secure fields.
// OK checks, in order, warning through toviMessageBox and staying open on
// each failure: the current password is given; the profile is still in the
// profiles file (if not, the dialog closes with Accepted and IsChanged()
// false); the current password is right; the new one is given; it is typed
// twice alike. Then it stores the new password's digest, saves the profiles
// file and closes with Accepted. The login session's digest is not touched.
class TOVILOGINUI_EXPORT CToviSetPasswordDlg : public QDialog
{
    Q_OBJECT

public:
    explicit CToviSetPasswordDlg(const QString& login, QWidget* parent = nullptr);
    ~CToviSetPasswordDlg() override;

    QString GetLoginName() const { return m_csLogin; }
    // Whether OK stored a new password.
    bool IsChanged() const { return m_bChanged; }

protected:
    void OnOK();

private:
    QString m_csLogin;
    bool m_bChanged = false;
    CToviSecureEdit* m_pCurrent = nullptr;
    CToviSecureEdit* m_pNew = nullptr;
    CToviSecureEdit* m_pConfirm = nullptr;
    QPushButton* m_pOK = nullptr;
};

#pragma once

#include "toviLoginUiGlobal.h"

#include <QDialog>
#include <QString>

class CToviEditEx;
class CToviSecureEdit;
class QDateEdit;
class QFormLayout;
class QLabel;
class QPushButton;
class QRadioButton;

// The profile dialog: login name, first and last name, date of birth,
// gender, and in create mode the password twice.
//
// Create mode (an empty login given): title "Create Profile"; OK checks that
// a login name is given and is not taken and that the password is given and
// typed twice alike, then creates the profile and its files
// (CToviProfileCollection::CreateEntity). Edit mode (a login given): title
// "Profile Information"; the login name is shown and cannot be changed, the
// other fields start from the profile, and a note points to Change Password
// instead of the password fields. In both modes OK then sets the names,
// gender ('M' or 'F'; kept as it was when neither is chosen) and date of
// birth, saves the profiles file and closes with Accepted. Every failed check
// warns through toviMessageBox and keeps the dialog open. No statistics are
// written and nobody is logged in.
//
// The login name is used without surrounding blanks; a name of blanks only is
// empty.
class TOVILOGINUI_EXPORT CToviProfileDlg : public QDialog
{
    Q_OBJECT

public:
    // login empty: create mode; otherwise edit mode for that profile.
    explicit CToviProfileDlg(const QString& login = QString(), QWidget* parent = nullptr);
    ~CToviProfileDlg() override;

    bool IsEditMode() const { return !m_csLogin.isEmpty(); }
    // The login name of the profile created or edited, after Accepted.
    QString GetLoginName() const { return m_csResult; }

protected:
    void OnOK();
    // Both password fields wiped, the focus on the first.
    void clearPasswords();

private:
    QString m_csLogin;
    QString m_csResult;

    CToviEditEx* m_pLoginName = nullptr;
    CToviEditEx* m_pFirstName = nullptr;
    CToviEditEx* m_pLastName = nullptr;
    QDateEdit* m_pDateOfBirth = nullptr;
    QRadioButton* m_pMale = nullptr;
    QRadioButton* m_pFemale = nullptr;
    CToviSecureEdit* m_pPassword = nullptr;
    CToviSecureEdit* m_pConfirm = nullptr;
    QLabel* m_pNote = nullptr;
    QPushButton* m_pOK = nullptr;
};

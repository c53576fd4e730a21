#pragma once

#include "CToviMemory.h"
#include "toviLoginUiGlobal.h"

#include <QDialog>
#include <QString>

class CToviPictureCtrl;
class CToviProfileCollection;
class CToviSecureEdit;
class QComboBox;
class QLabel;
class QPushButton;
class QStackedWidget;

// "Select your profile": the user picks a login name from the given profiles
// and types its password. Login checks, in order, that a profile is chosen,
// that a password is typed, that the profile is still in the profiles file
// (read again from the collection's path) and that the password is right,
// warning through toviMessageBox and staying open on each failure. On success
// the dialog keeps the name and a copy of the password in wiped memory and
// closes with Accepted.
class TOVILOGINUI_EXPORT CToviSelectProfileDlg : public QDialog
{
    Q_OBJECT

public:
    // `profiles` fills the list (in reverse order of enumeration) and must
    // outlive the dialog.
    explicit CToviSelectProfileDlg(CToviProfileCollection& profiles, QWidget* parent = nullptr);
    ~CToviSelectProfileDlg() override;

    // The chosen login name after Accepted.
    QString GetLoginName() const { return m_csLoginName; }
    // The typed password as zero-terminated UTF-8 after Accepted, valid while
    // the dialog lives; null before.
    const char* GetPassword() const { return m_pPasswordText; }

protected:
    void OnSelChange();
    void OnOK();

private:
    CToviProfileCollection& m_Profiles;
    QComboBox* m_pProfileList = nullptr;
    CToviSecureEdit* m_pPassword = nullptr;
    QStackedWidget* m_pPictureStack = nullptr;
    CToviPictureCtrl* m_pPicture = nullptr;
    QLabel* m_pDefaultPicture = nullptr;
    QPushButton* m_pLoginButton = nullptr;
    QString m_csLoginName;
    CToviMemory m_Password;
    char* m_pPasswordText = nullptr;
};

#pragma once

#include "CToviProfilesManager.h"

#include <QDialog>

class CToviSecureEdit;

// Asks for the administrator's password before the profiles manager acts on
// a profile. OK stays open, with a warning and an empty field, while the
// field is empty or the password is not the administrator's; it closes with
// Accepted once the check passes.
class CToviAdminPasswordDlg : public QDialog
{
    Q_OBJECT

public:
    explicit CToviAdminPasswordDlg(const CToviProfilesManager& manager, QWidget* parent = nullptr);

protected:
    void OnOK();

private:
    const CToviProfilesManager& m_Manager;
    CToviSecureEdit* m_pPassword = nullptr;
};

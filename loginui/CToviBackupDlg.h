#pragma once

#include "CToviBackup.h"
#include "toviLoginUiGlobal.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QString>

class CToviSecureEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

// "Backup / Restore", one dialog in two modes.
//
// Backup mode works on the given login: the user picks a folder and Generate
// Backup writes "<ddmmyyyy>_<login>.pbk" there. Restore mode first asks for a
// backup file (OpenBackup, before the dialog is shown) and checks it whole;
// Restore Backup then takes the profile's password, asks for confirmation and
// replaces the profile's files (CToviBackup::RestoreProfile). Progress shows in
// the bar and the status line; every outcome is told through toviMessageBox,
// and file and folder choices go through the toviFileDialog seam. While the
// work runs the buttons are disabled and the dialog cannot be closed.
class TOVILOGINUI_EXPORT CToviBackupDlg : public QDialog
{
    Q_OBJECT

public:
    enum Mode
    {
        BackupMode,
        RestoreMode,
    };

    // `login` is the profile to back up (backup mode); ignored in restore mode.
    CToviBackupDlg(Mode mode, const QString& login, QWidget* parent = nullptr);
    ~CToviBackupDlg() override;

    Mode GetMode() const { return m_Mode; }

    // Restore mode: asks for the backup file and checks it and its profile.
    // False, after the warning, when the dialog is not to be shown (cancelled,
    // unreadable, invalid, unknown or logged-in profile).
    bool OpenBackup();
    // The backup chosen by OpenBackup.
    QString GetBackupPath() const { return m_csBackupPath; }

public slots:
    void reject() override;

protected:
    void OnBrowse();
    void OnAction();
    void generateBackup();
    void restoreBackup();
    bool onProgress(const CToviBackupProgress& progress);
    void setBusy(bool busy);
    void putStatus(const QString& text);
    void closeEvent(QCloseEvent* event) override;

private:
    Mode m_Mode;
    QString m_csLogin;
    QString m_csBackupPath;
    CToviBackupInfo m_Info;
    bool m_bBusy = false;
    QElapsedTimer m_Repaint;

    QGroupBox* m_pGroup = nullptr;          // 3022
    QLabel* m_pBackupText = nullptr;        // 3020
    QLabel* m_pRestoreText = nullptr;       // 3021
    QLabel* m_pFolderLabel = nullptr;       // 3019
    QLineEdit* m_pFolder = nullptr;         // 3015
    QPushButton* m_pBrowse = nullptr;       // "&Browse"
    QGroupBox* m_pInfoGroup = nullptr;      // 3029
    QLabel* m_pInfoText = nullptr;          // 3028
    QLabel* m_pPasswordLabel = nullptr;     // 3016
    CToviSecureEdit* m_pPassword = nullptr; // 3000
    QPushButton* m_pAction = nullptr;       // 3017
    QProgressBar* m_pProgress = nullptr;    // 3018
    QLabel* m_pStatus = nullptr;            // 3026
    QPushButton* m_pClose = nullptr;        // OK
};

/*
 * Opens the backup and restore dialogs. Backup needs a logged-in profile with a non-empty name.
 * Restore first asks for a backup file and checks it through OpenBackup, and only then shows the
 * dialog.
 */
#include "toviBackup.h"

#include "CToviBackupDlg.h"
#include "toviGetLoginObject.h"

int toviShowBackupProfileDlg(QWidget* parent)
{
    CToviLogin* login = toviGetLoginObject();
    if (!login || !login->SomeoneLogged())
        return 0;
    const QString name = login->GetLoginName();
    if (name.isEmpty())
        return 0;
    CToviBackupDlg dialog(CToviBackupDlg::BackupMode, name, parent);
    return dialog.exec();
}

int toviShowRestoreProfileDlg(QWidget* parent)
{
    CToviBackupDlg dialog(CToviBackupDlg::RestoreMode, {}, parent);
    if (!dialog.OpenBackup())
        return 0;
    return dialog.exec();
}

int toviShowBackupDlg(QWidget* parent)
{
    return toviShowBackupProfileDlg(parent);
}

int toviShowRestoreDlg(QWidget* parent)
{
    return toviShowRestoreProfileDlg(parent);
}

#pragma once

// The backup and restore dialog, for the main frame's File menu.
// The work itself is CToviBackup's (CToviBackup.h), which tests and programs
// without windows use directly.
#include "CToviBackup.h"
#include "toviLoginUiGlobal.h"

class QWidget;

// "Profile Backup - <login>" for the logged-in profile; does nothing and
// returns 0 unless a profile is logged in. Returns the dialog's result.
TOVILOGINUI_EXPORT int toviShowBackupProfileDlg(QWidget* parent = nullptr);
// "Restore Backup": asks for a ".pbk" file first and checks it; returns 0
// without showing the dialog when that is cancelled or refused (after its
// message), else the dialog's result (1 after a successful restore).
TOVILOGINUI_EXPORT int toviShowRestoreProfileDlg(QWidget* parent = nullptr);

// The same, under the names the main frame's menu uses.
TOVILOGINUI_EXPORT int toviShowBackupDlg(QWidget* parent);
TOVILOGINUI_EXPORT int toviShowRestoreDlg(QWidget* parent);

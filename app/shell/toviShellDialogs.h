#pragma once

class QWidget;

// The Profile menu's dialogs, for the main window.

// "Profile Options" on the logged-in profile's options; returns the dialog's
// result, QDialog::Accepted when the options were saved.
int toviShowOptionsDlg(QWidget* parent);

// The profiles manager on the user's profiles file.
void toviShowProfilesManager(QWidget* parent);

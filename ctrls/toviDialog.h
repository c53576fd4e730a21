#pragma once

#include "toviCtrlsGlobal.h"
#include "toviDialogSeam.h"

class QDialog;
class QDialogButtonBox;
class QLineEdit;
class QPushButton;

// Every dialog of the program (names, numbers, new files, added parts, Move
// To, the albums', statistics', calendar's and history's dialogs) is run
// through this one call, so tests can play the user through the handler of
// toviDialogSeam.h. Without a handler the dialog runs modally (exec).
// The dialog's result: QDialog::Accepted or QDialog::Rejected.
TOVICTRLS_EXPORT int toviExecDialog(QDialog& dialog);

// The OK and Cancel buttons of a dialog (object names "ok" and "cancel"; OK
// the default): OK calls the dialog's accept(), Cancel its reject(). ok, when
// given, receives the OK button.
TOVICTRLS_EXPORT QDialogButtonBox* toviOkCancelButtons(QDialog* dialog, QPushButton** ok = nullptr);

// OK can be pressed only while field holds some text.
TOVICTRLS_EXPORT void toviRequireText(QLineEdit* field, QPushButton* ok);

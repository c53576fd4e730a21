#pragma once

#include <functional>

class QDialog;
class QDialogButtonBox;
class QLineEdit;
class QPushButton;

// Every dialog of the builders (names, numbers, new files, added parts, Move
// To) is run through this one call, so tests can play the user: a handler
// gets the real dialog, fills its fields, presses its buttons and returns the
// dialog's result, without the dialog ever being shown. Without a handler the
// dialog runs modally (exec).
using toviDialogHandler = std::function<int(QDialog& dialog)>;

// Installs handler (empty: none); returns the one it replaces, so a test can
// put it back.
toviDialogHandler toviSetDialogHandler(toviDialogHandler handler);

// The dialog's result: QDialog::Accepted or QDialog::Rejected.
int toviExecDialog(QDialog& dialog);

// The OK and Cancel buttons of a builder dialog (object names "ok" and
// "cancel"; OK the default): OK calls the dialog's accept(), Cancel its
// reject(). ok, when given, receives the OK button.
QDialogButtonBox* toviOkCancelButtons(QDialog* dialog, QPushButton** ok = nullptr);

// OK can be pressed only while field holds some text.
void toviRequireText(QLineEdit* field, QPushButton* ok);

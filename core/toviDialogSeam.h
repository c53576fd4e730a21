#pragma once

#include "toviCoreGlobal.h"

#include <functional>

class QDialog;

// The seam every dialog of the program is run through (toviExecDialog of
// toviCtrls), so tests can play the user: a handler gets the real dialog,
// fills its fields, presses its buttons and returns the dialog's result
// (QDialog::Accepted or QDialog::Rejected), without the dialog ever being
// shown. Without a handler the dialog runs modally. Only the handler lives
// here, where no window is needed; running the dialog is toviCtrls' part.
using toviDialogHandler = std::function<int(QDialog& dialog)>;

// Installs handler (empty: none); returns the one it replaces, so a test can
// put it back.
TOVICORE_EXPORT toviDialogHandler toviSetDialogHandler(toviDialogHandler handler);

// The handler installed now (empty: none), as a copy: the handler may
// install another one while it runs (a dialog that opens a dialog of its
// own).
TOVICORE_EXPORT toviDialogHandler toviGetDialogHandler();

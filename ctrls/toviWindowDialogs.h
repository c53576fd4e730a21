#pragma once

#include "toviCtrlsGlobal.h"

// Installs the window versions of toviCore's seams: message boxes
// (QMessageBox), file and folder dialogs (QFileDialog), the one-line text
// question (QInputDialog), the pointer position that seeds the random
// generator and the wait cursor while a profile's lock is awaited; and plain
// text on the standard buttons of every dialog (toviInstallPlainButtons). The
// program calls it once its QApplication exists; handlers that tests install
// still answer first.
TOVICTRLS_EXPORT void toviInstallWindowDialogs();

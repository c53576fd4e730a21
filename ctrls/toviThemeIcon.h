#pragma once

#include "toviCtrlsGlobal.h"

#include <QIcon>
#include <QList>
#include <QString>

class QAbstractButton;

// Icons of the windows: the desktop's icon theme by the freedesktop icon
// names (document-open, folder, dialog-warning...), and where the desktop has
// no theme, or its theme lacks the name, the program's own drawing of it
// shipped as ":/icons/<name>.svg". Every name passed here needs that file, so
// a window never shows an empty place for want of a theme.

// The theme's icon called name, else the shipped one.
TOVICTRLS_EXPORT QIcon toviThemeIcon(const QString& name);

// ":/icons/<name>.svg", the shipped drawing of name.
TOVICTRLS_EXPORT QString toviShippedIconPath(const QString& name);

// The names of all shipped drawings, sorted.
TOVICTRLS_EXPORT QStringList toviShippedIconNames();

// Some desktops put pictures on the standard buttons of dialogs (a check mark
// on OK, dots on Yes and No); the program's buttons are plain text, so this
// takes them off again.
TOVICTRLS_EXPORT void toviPlainButtons(const QList<QAbstractButton*>& buttons);

// The same for every dialog of the program from now on, Qt's own ones among
// them: each standard button of a QDialogButtonBox (OK, Close, Yes...) loses
// its picture before it is first shown. Buttons the program adds with its own
// picture keep it. Needs a QApplication; installing again does nothing.
TOVICTRLS_EXPORT void toviInstallPlainButtons();

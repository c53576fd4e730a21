#pragma once

#include "toviCtrlsGlobal.h"

#include <QFont>
#include <QString>

class QLineEdit;

// Shared helpers of the windows. They need a QGuiApplication (QApplication
// for the balloon) to do their work; without one they fall back to defaults
// or report failure, never crash.

// font = the system GUI font with the family "Tahoma" when that font is
// installed (else the system font's family), pixel size 13 and the weight
// Bold (700) or Normal (400).
TOVICTRLS_EXPORT void toviGetAppFont(QFont& font, bool bold);

// Shows title (bold) and text as a tool tip just below the edit field.
// icon (0 none, 1 information, 2 warning, 3 error, as the balloon tip took)
// is accepted for callers' sake; tool tips show no icon. Returns 1 when the
// tip is shown, 0 without an edit field, a QApplication or any text.
TOVICTRLS_EXPORT int toviShowEditBalloon(QLineEdit* edit, const QString& title, const QString& text,
                                         int icon);

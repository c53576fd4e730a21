#pragma once

#include "toviCoreGlobal.h"

#include <QFont>
#include <QRgb>
#include <QString>

class QLineEdit;

// Shared helpers that need Qt Gui, Widgets or Multimedia. They
// need a QGuiApplication (QApplication for the balloon) to do their work;
// without one they fall back to defaults or report failure, never crash.

// toviGetFadedColor (toviUtils.h) of the application palette's colour for
// index, a QPalette::ColorRole (active group). An index outside the roles
// counts as black, as the system colour table answers for an unknown index.
TOVICORE_EXPORT QRgb toviGetFadedSysColor(int index, uchar percent);

// font = the system GUI font with the family "Tahoma" when that font is
// installed (else the system font's family), pixel size 13 and the weight
// Bold (700) or Normal (400).
TOVICORE_EXPORT void toviGetAppFont(QFont& font, bool bold);

// Plays the wave sound of the Qt resource ":/wave/<name>", or ":/<name>"
// when the first does not exist, and waits until it has played (bounded to a
// few seconds; user input is held back meanwhile). Returns 1 when playback
// started, 0 when the resource is missing, there is no application object or
// audio output, or playback fails.
TOVICORE_EXPORT int toviPlayWav(const char* name);

// Shows title (bold) and text as a tool tip just below the edit field.
// icon (0 none, 1 information, 2 warning, 3 error, as the balloon tip took)
// is accepted for callers' sake; tool tips show no icon. Returns 1 when the
// tip is shown, 0 without an edit field, a QApplication or any text.
TOVICORE_EXPORT int toviShowEditBalloon(QLineEdit* edit, const QString& title, const QString& text, int icon);

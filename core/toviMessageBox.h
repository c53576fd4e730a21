#pragma once

#include "toviCoreGlobal.h"

#include <QList>
#include <QString>
#include <functional>

// Button sets, icons and default-button flags of toviMessageBox's type word.
enum toviMessageBoxType : unsigned
{
    MB_OK = 0x0,
    MB_OKCANCEL = 0x1,
    MB_ABORTRETRYIGNORE = 0x2,
    MB_YESNOCANCEL = 0x3,
    MB_YESNO = 0x4,
    MB_RETRYCANCEL = 0x5,
    MB_TYPEMASK = 0xF,

    MB_ICONSTOP = 0x10,
    MB_ICONERROR = MB_ICONSTOP,
    MB_ICONQUESTION = 0x20,
    MB_ICONWARNING = 0x30,
    MB_ICONEXCLAMATION = MB_ICONWARNING,
    MB_ICONINFORMATION = 0x40,
    MB_ICONMASK = 0xF0,

    MB_DEFBUTTON1 = 0x000,
    MB_DEFBUTTON2 = 0x100,
    MB_DEFBUTTON3 = 0x200,
    MB_DEFMASK = 0xF00,

    // The text is shown as it is, never read as rich text (texts that carry
    // what a server or a file said).
    MB_PLAINTEXT = 0x10000,
};

// The button a message box returns.
enum toviMessageBoxResult : int
{
    IDOK = 1,
    IDCANCEL = 2,
    IDABORT = 3,
    IDRETRY = 4,
    IDIGNORE = 5,
    IDYES = 6,
    IDNO = 7,
};

struct toviMessageBoxRequest
{
    QString text;
    QString caption;
    unsigned type = MB_OK;
};

// Every message box of the program goes through this one seam. The handler
// (tests script answers with it) decides first; without one the presenter
// shows the box: the program installs the window version at start-up
// (toviInstallWindowDialogs of toviCtrls). With neither, the text goes to
// standard error and the box answers its default button, so a program without
// windows never hangs on a question.
using toviMessageBoxHandler = std::function<int(const toviMessageBoxRequest&)>;
TOVICORE_EXPORT void toviSetMessageBoxHandler(toviMessageBoxHandler handler);
TOVICORE_EXPORT void toviSetMessageBoxPresenter(toviMessageBoxHandler presenter);

// The answers a box of this type offers, in the order of its buttons
// (IDYES, IDNO, IDCANCEL for MB_YESNOCANCEL), and the one its default-button
// flag picks (the first when the flag names a button it lacks).
TOVICORE_EXPORT QList<int> toviMessageBoxAnswers(unsigned type);
TOVICORE_EXPORT int toviMessageBoxDefaultAnswer(unsigned type);

// Shows text under the given caption; returns the chosen button (IDOK ...).
TOVICORE_EXPORT int toviShowMessageBox(const QString& text, const QString& caption, unsigned type);

// printf-style message under the application's caption ("Toviplan").
// The text is formatted into a fixed 1024-byte buffer, as callers expect.
TOVICORE_EXPORT int toviMessageBox(unsigned type, const char* format, ...)
    __attribute__((format(printf, 2, 3)));

// A finished (translated) text under the application's caption; no printf
// formatting and no length limit.
TOVICORE_EXPORT int toviMessageBox(unsigned type, const QString& text);

// printf-style diagnostics to the debugger output (standard error here).
TOVICORE_EXPORT void toviDebugString(const char* format, ...) __attribute__((format(printf, 1, 2)));

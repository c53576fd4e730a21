#pragma once

#include "toviLoginUiGlobal.h"

class QWidget;

// The profile dialogs of toviLoginUi. Each is modal, works on a
// freshly loaded CToviProfileCollection of the profiles file and saves it
// before closing; none of them logs anybody in unless asked to. Each returns IDOK (1) when it
// changed the profiles file and IDCANCEL (2) otherwise (toviMessageBox.h).
//
// Name fields (login, first and last name) refuse the characters of
// toviProfileNameIllegalChars and take at most toviProfileNameMaxLength
// characters; password fields are CToviSecureEdit fields.

// "\/:*?"|'<>&%_$;": the fifteen characters a name field refuses.
inline constexpr char toviProfileNameIllegalChars[] = "\\/:*?\"|'<>&%_$;";
// The most characters a name field takes.
inline constexpr int toviProfileNameMaxLength = 60;

// The four-step creation wizard (CToviCreateProfileWzd): login name, personal
// details, first statistics, password. After Finish it tells "Your profile
// has been successfully created." The frame opens it from File / New Profile
// and at start-up when there is no profile. With logIn, the new profile is
// then logged in with the password just typed, unless someone is logged in.
TOVILOGINUI_EXPORT int toviShowCreateProfileWzd(QWidget* parent = nullptr, bool logIn = false);

// The one-page creation dialog (CToviProfileDlg in create mode); tells "Your
// profile has been successfully created." after OK.
TOVILOGINUI_EXPORT int toviShowCreateProfileDlg(QWidget* parent = nullptr);

// The profile dialog in edit mode for the logged-in profile (names, date of
// birth, gender; the login name cannot change). Does nothing and returns
// IDCANCEL when nobody is logged in.
TOVILOGINUI_EXPORT int toviShowEditProfileDlg(QWidget* parent = nullptr);

// The password dialog (CToviSetPasswordDlg) for the logged-in profile: the
// current password, the new one twice. After a change it tells "Your password
// has been successfully updated." The session's digest stays as it
// was. Does nothing and returns IDCANCEL when nobody is logged in; returns
// IDCANCEL without a message when the profile vanished from the profiles file
// while the dialog was open.
TOVILOGINUI_EXPORT int toviShowSetPasswordDlg(QWidget* parent = nullptr);

// Installs the profile-selection dialog (CToviSelectProfileDlg) as what
// CToviLogin::LogIn shows; the program calls it once its QApplication exists.
TOVILOGINUI_EXPORT void toviInstallLoginDialogs();

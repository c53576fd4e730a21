#pragma once

// Pieces shared by the profile dialogs of toviProfileDialogs.h; internal to
// toviLogin (not exported).

#include <QDateTime>
#include <QString>

class QDialog;
class QDialogButtonBox;
class QFormLayout;
class QPushButton;

class CToviEditEx;
class CToviProfileCollection;
class CToviSecureEdit;
class QDateEdit;
class QWidget;

// A name field: the illegal characters of toviProfileNameIllegalChars, at
// most toviProfileNameMaxLength characters, and the grey hint when given.
CToviEditEx* toviCreateNameField(QWidget* parent, const QString& objectName, const QString& hint = {});

// A password field set up for secure input (CToviSecureEdit::InitializeSecurity).
CToviSecureEdit* toviCreatePasswordField(QWidget* parent, const QString& objectName);

// The date-of-birth picker: a drop-down calendar, today at most, starting on
// today's date.
QDateEdit* toviCreateBirthDateField(QWidget* parent, const QString& objectName);
// The picker's date at midnight; now when the picker holds no valid date.
QDateTime toviBirthDateOf(const QDateEdit* field);
// Shows dob's date (today when dob is no date).
void toviSetBirthDate(QDateEdit* field, const QDateTime& dob);

// Whether a collection just loaded may be saved without losing anybody's
// profile: it was read (0), the file is empty (20), or there is no file yet
// (5 and no file). A file that exists but cannot be read, or has a broken
// size (23), must not be replaced by a save.
bool toviProfilesWritable(const CToviProfileCollection& profiles);

// Whether the two fields hold exactly the same text (two empty fields count
// as the same).
bool toviSamePassword(const CToviSecureEdit* first, const CToviSecureEdit* second);

// The number at the start of text as C's atof reads it in the C locale
// ("70.5", " 25%", "12abc" give 70.5, 25 and 12); 0 when it starts with none.
double toviReadNumber(const QString& text);

// Lays a dialog out as its form above an OK (default) and Cancel button row of
// fixed size; returns the button box, and the OK button through ok.
QDialogButtonBox* toviLayOutFormDialog(QDialog* dialog, QFormLayout* form, QPushButton** ok);

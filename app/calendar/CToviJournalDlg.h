#pragma once

#include <QDate>
#include <QDialog>

class QLabel;
class QPlainTextEdit;

// The Day Journal dialog: the day in the long date format above a
// multi-line field with the day's note, OK and Cancel. Clearing the field
// and pressing OK deletes the note.
class CToviJournalDlg : public QDialog
{
    Q_OBJECT

public:
    CToviJournalDlg(const QDate& day, const QString& text, QWidget* parent = nullptr);

    QDate GetDay() const { return m_Day; }
    QString GetText() const;
    QPlainTextEdit* GetEdit() const { return m_pEdit; }

    // Edits the journal note of `day` in the profile database `connection`:
    // reads it, runs the dialog through toviExecDialog and stores the text on
    // OK. A database failure is told in a message box and changes nothing.
    // True when a new text was stored (or the note deleted).
    static bool EditDay(const QString& connection, const QDate& day, QWidget* parent = nullptr);

private:
    QDate m_Day;
    QPlainTextEdit* m_pEdit = nullptr;
};

#pragma once

#include <QDate>
#include <QDialog>
#include <QLocale>

class QLabel;
class QTimeEdit;

// Sets the time of day of one calendar entry: a label naming the day in the
// user's long date format (and the entry, when named) and a time picker in
// the user's short time format. Whatever the locale shows (a 12-hour clock
// or a 24-hour one), the result is stored as 24-hour "HH:MM:SS".
class CToviSetTimeDlg : public QDialog
{
    Q_OBJECT

public:
    // time is the stored "HH:MM:SS"; empty or unreadable counts as midnight.
    CToviSetTimeDlg(const QDate& day, const QString& name, const QString& time,
                    const QLocale& locale = QLocale::system(), QWidget* parent = nullptr);

    // The picked time as "HH:MM:SS" (24-hour).
    QString GetTime() const;
    // A stored time read back; midnight for an empty or unreadable one.
    static QTime ParseTime(const QString& time);

    QLabel* GetLabel() const { return m_pLabel; }
    QTimeEdit* GetTimeEdit() const { return m_pTime; }

private:
    QLabel* m_pLabel = nullptr;
    QTimeEdit* m_pTime = nullptr;
};

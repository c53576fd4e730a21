#pragma once

#include <QDate>
#include <QDialog>
#include <QLocale>

class CToviEditEx;
class QDateEdit;
class QSpinBox;

// The text of a day's reminder: at most 150 characters, none of those the
// calendar file and its page refuse, and the day it goes on (preset to the
// given one). "Recur every" and "End after" are checked on OK but not used:
// reminders do not recur yet.
class CToviReminderDlg : public QDialog
{
    Q_OBJECT

public:
    static constexpr int kMaxText = 150;

    explicit CToviReminderDlg(const QDate& day, const QLocale& locale = QLocale::system(),
                              QWidget* parent = nullptr);

    // The characters a reminder text may not hold.
    static const QString& RefusedCharacters();

    QString GetText() const;
    QDate GetDate() const;

    CToviEditEx* GetEdit() const { return m_pText; }
    QDateEdit* GetDateEdit() const { return m_pDate; }
    QSpinBox* GetRecurEdit() const { return m_pRecur; }
    QSpinBox* GetEndAfterEdit() const { return m_pEndAfter; }

    // OK: closes only when both counts are whole numbers in their range.
    void accept() override;

private:
    CToviEditEx* m_pText = nullptr;
    QDateEdit* m_pDate = nullptr;
    QSpinBox* m_pRecur = nullptr;
    QSpinBox* m_pEndAfter = nullptr;
};

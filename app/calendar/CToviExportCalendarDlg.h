#pragma once

#include <QDate>
#include <QDialog>
#include <QLocale>

class QDateEdit;

// Export Calendar: the first and the last day of what is written, each
// limited to the calendar's days. OK refuses a first day after the last.
class CToviExportCalendarDlg : public QDialog
{
    Q_OBJECT

public:
    CToviExportCalendarDlg(const QDate& first, const QDate& last, const QLocale& locale = QLocale::system(),
                           QWidget* parent = nullptr);

    QDate GetFirstDate() const;
    QDate GetLastDate() const;
    QDateEdit* GetFirstEdit() const { return m_pFirst; }
    QDateEdit* GetLastEdit() const { return m_pLast; }

    static const char* const kBadRange;

    void accept() override;

private:
    QDateEdit* m_pFirst = nullptr;
    QDateEdit* m_pLast = nullptr;
};

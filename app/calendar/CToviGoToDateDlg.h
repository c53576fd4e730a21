#pragma once

#include <QDate>
#include <QDialog>
#include <QLocale>

class QDateEdit;

// Picks one day of the calendar (1 January 2000 to 31 December 2035),
// preset to today. The caller gives the caption ("Go To Date", or "Copy
// From Date" for the statistics sheet).
class CToviGoToDateDlg : public QDialog
{
    Q_OBJECT

public:
    explicit CToviGoToDateDlg(const QString& caption, const QLocale& locale = QLocale::system(),
                              QWidget* parent = nullptr);

    QDate GetDate() const;
    QDateEdit* GetDateEdit() const { return m_pDate; }

private:
    QDateEdit* m_pDate = nullptr;
};

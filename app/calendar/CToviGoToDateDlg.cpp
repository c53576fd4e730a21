/*
 * Wraps a single date picker from toviCalendarDateEdit in a modal dialog, so its range and display
 * format follow the calendar's rules; the caller reads the choice through GetDate after the dialog
 * is accepted.
 */
#include "CToviGoToDateDlg.h"

#include "toviCalendarDates.h"
#include "toviDialog.h"

#include <QDateEdit>
#include <QDialogButtonBox>
#include <QVBoxLayout>

CToviGoToDateDlg::CToviGoToDateDlg(const QString& caption, const QLocale& locale, QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(caption);
    setModal(true);
    setLocale(locale);

    m_pDate = toviCalendarDateEdit(QDate::currentDate(), locale, this);
    m_pDate->setObjectName(QStringLiteral("date"));
    m_pDate->setMinimumWidth(200);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pDate);
    layout->addSpacing(8);
    layout->addWidget(toviOkCancelButtons(this));
    // SetFixedSize makes the dialog take its layout's size hint and keeps the user from resizing
    // it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    m_pDate->setFocus();
}

QDate CToviGoToDateDlg::GetDate() const
{
    return m_pDate->date();
}

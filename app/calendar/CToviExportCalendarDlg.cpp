/*
 * Asks for the first and last day of a calendar export through two date edits that
 * toviCalendarDateEdit builds with the given locale. It keeps OK from closing the dialog while the
 * first day comes after the last; equal days are accepted. After exec, the caller reads the chosen
 * range through GetFirstDate and GetLastDate.
 */
#include "CToviExportCalendarDlg.h"

#include "toviCalendarDates.h"
#include "toviDialog.h"
#include "toviMessageBox.h"

#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>

// Kept untranslated with QT_TRANSLATE_NOOP and passed through tr in accept, in this dialog's
// context.
const char* const CToviExportCalendarDlg::kBadRange =
    QT_TRANSLATE_NOOP("CToviExportCalendarDlg", "The first day must not come after the last day.");

CToviExportCalendarDlg::CToviExportCalendarDlg(const QDate& first, const QDate& last, const QLocale& locale,
                                               QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(tr("Export Calendar"));
    setModal(true);
    setLocale(locale);

    auto* help = new QLabel(tr("The workouts, meals and reminders of these days are saved as an "
                               "iCalendar file (.ics) that other calendars can import."),
                            this);
    help->setObjectName(QStringLiteral("help"));
    help->setWordWrap(true);
    m_pFirst = toviCalendarDateEdit(first, locale, this);
    m_pFirst->setObjectName(QStringLiteral("firstDate"));
    m_pLast = toviCalendarDateEdit(last, locale, this);
    m_pLast->setObjectName(QStringLiteral("lastDate"));

    auto* form = new QFormLayout;
    form->addRow(tr("&From:"), m_pFirst);
    form->addRow(tr("&To:"), m_pLast);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(help);
    layout->addLayout(form);
    layout->addSpacing(8);
    layout->addWidget(toviOkCancelButtons(this));
    help->setMinimumWidth(300);
    // SetFixedSize locks the dialog to its layout's size hint, whose width follows from the
    // 300-pixel minimum of the wrapped help label.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    m_pFirst->setFocus();
}

QDate CToviExportCalendarDlg::GetFirstDate() const
{
    return m_pFirst->date();
}

QDate CToviExportCalendarDlg::GetLastDate() const
{
    return m_pLast->date();
}

// A first day later than the last shows the warning, puts the focus back on From and leaves the
// dialog open. For example, From the 10th and To the 9th is refused, while the 9th to the 9th
// passes.
void CToviExportCalendarDlg::accept()
{
    if (GetFirstDate() > GetLastDate())
    {
        toviMessageBox(MB_OK | MB_ICONEXCLAMATION, tr(kBadRange));
        m_pFirst->setFocus();
        return;
    }
    QDialog::accept();
}

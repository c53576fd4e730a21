/*
 * Builds the Set Reminder Text dialog from a filtered single-line text field, a date picker
 * limited to the calendar's days, and two count spin boxes made by countEdit. accept is overridden
 * so that OK first runs checkCount on each spin box in turn. The first box with unacceptable input
 * gets a warning naming its range and keeps the focus, and the dialog stays open. The getters
 * expose the widgets so callers can read the date and text after the dialog runs.
 */
#include "CToviReminderDlg.h"

#include "CToviEditEx.h"
#include "toviCalendarDates.h"
#include "toviDialog.h"
#include "toviMessageBox.h"

#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

namespace
{
// A count field with its unit after it, preset to 1.
QSpinBox* countEdit(const char* objectName, int maximum, const QString& unit, QWidget* parent,
                    QHBoxLayout*& row)
{
    auto* edit = new QSpinBox(parent);
    edit->setObjectName(QLatin1String(objectName));
    edit->setRange(1, maximum);
    edit->setValue(1);
    // The row has no parent here; it gets an owner once the caller adds it to a layout, as the
    // constructor does through QFormLayout::addRow.
    row = new QHBoxLayout;
    row->addWidget(edit);
    row->addWidget(new QLabel(unit, parent));
    row->addStretch(1);
    return edit;
}

bool checkCount(QSpinBox* edit)
{
    // hasAcceptableInput is false while the typed text is empty, not a number or out of range,
    // e.g. 40 in the recur box, whose maximum is 35.
    if (edit->hasAcceptableInput())
        return true;
    toviMessageBox(MB_OK | MB_ICONEXCLAMATION,
                   CToviReminderDlg::tr("Please enter an integer between %1 and %2.")
                       .arg(edit->minimum())
                       .arg(edit->maximum()));
    // Focusing and selecting the rejected text lets the user retype it at once.
    edit->setFocus();
    edit->selectAll();
    return false;
}
} // namespace

CToviReminderDlg::CToviReminderDlg(const QDate& day, const QLocale& locale, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(tr("Set Reminder Text"));
    setModal(true);
    setLocale(locale);

    m_pText = new CToviEditEx(this);
    m_pText->setObjectName(QStringLiteral("text"));
    // Two limits apply to the text: the refused characters are handed to the CToviEditEx field,
    // and the length is capped at kMaxText.
    m_pText->SetIllegalChars(RefusedCharacters());
    m_pText->setMaxLength(kMaxText);
    m_pText->setPlaceholderText(tr("<Enter a short reminder description here>"));
    m_pText->setMinimumWidth(340);

    m_pDate = toviCalendarDateEdit(day, locale, this);
    m_pDate->setObjectName(QStringLiteral("date"));

    QHBoxLayout* recurRow = nullptr;
    QHBoxLayout* endRow = nullptr;
    m_pRecur = countEdit("recur", 35, tr("day(s)"), this, recurRow);
    m_pEndAfter = countEdit("endafter", 24, tr("ocurrence(s)"), this, endRow);

    auto* form = new QFormLayout;
    form->addRow(tr("Date:"), m_pDate);
    form->addRow(tr("Recur every"), recurRow);
    form->addRow(tr("End after"), endRow);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pText);
    layout->addLayout(form);
    layout->addSpacing(8);
    layout->addWidget(toviOkCancelButtons(this));
    layout->setSizeConstraint(QLayout::SetFixedSize);
    m_pText->setFocus();
}

const QString& CToviReminderDlg::RefusedCharacters()
{
    // A function-local static, built on first call and shared by every dialog and by callers that
    // check texts against it.
    static const QString chars = QStringLiteral("\\/:*?\"|'<>&%_$;");
    return chars;
}

QString CToviReminderDlg::GetText() const
{
    return m_pText->text();
}

QDate CToviReminderDlg::GetDate() const
{
    return m_pDate->date();
}

void CToviReminderDlg::accept()
{
    // The check short-circuits: the end-after count is checked only once the recur count passes,
    // so each OK shows at most one warning.
    if (checkCount(m_pRecur) && checkCount(m_pEndAfter))
        QDialog::accept();
}

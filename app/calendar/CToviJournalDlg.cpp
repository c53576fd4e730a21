/*
 * Shows one day's journal note in a modal dialog, and through the static EditDay runs the whole
 * read, edit and store round trip against a CToviDayJournal. EditDay reads the text first, builds
 * the dialog with it, and writes back only when the dialog was accepted and the text differs.
 * Cancel or an unchanged OK therefore never touches the database. Read and write failures both go
 * through one lambda that shows the journal's last error and returns false.
 */
#include "CToviJournalDlg.h"

#include "CToviDayJournal.h"
#include "toviDialog.h"
#include "toviMessageBox.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>
#include <QVBoxLayout>

CToviJournalDlg::CToviJournalDlg(const QDate& day, const QString& text, QWidget* parent)
    : QDialog(parent), m_Day(day)
{
    setWindowTitle(tr("Day Journal"));
    setModal(true);

    auto* label = new QLabel(QLocale::system().toString(day, QLocale::LongFormat), this);
    label->setObjectName(QStringLiteral("day"));
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);

    m_pEdit = new QPlainTextEdit(this);
    m_pEdit->setObjectName(QStringLiteral("text"));
    m_pEdit->setPlainText(text);
    m_pEdit->setPlaceholderText(tr("What happened today?"));
    m_pEdit->setTabChangesFocus(true);
    m_pEdit->setMinimumSize(380, 200);
    // The cursor starts at the end, so the user continues an existing note instead of typing in
    // front of it.
    m_pEdit->moveCursor(QTextCursor::End);
    label->setBuddy(m_pEdit);

    QDialogButtonBox* buttons = toviOkCancelButtons(this);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(m_pEdit, 1);
    layout->addSpacing(8);
    layout->addWidget(buttons);

    m_pEdit->setFocus();
}

QString CToviJournalDlg::GetText() const
{
    return m_pEdit->toPlainText();
}

bool CToviJournalDlg::EditDay(const QString& connection, const QDate& day, QWidget* parent)
{
    CToviDayJournal journal(connection);
    // The lambda captures journal by reference, so GetLastErrorDescription reports the call just
    // made. The message passed in must hold a %1 to receive it.
    const auto report = [&](const QString& message)
    {
        toviShowMessageBox(message.arg(journal.GetLastErrorDescription()), tr("Day Journal"),
                           MB_OK | MB_ICONSTOP);
        return false;
    };
    QString text;
    if (journal.GetText(day, text) != toviSuccess)
        return report(tr("The day journal could not be read:\n%1"));

    CToviJournalDlg dialog(day, text, parent);
    // Comparing with the text that was read makes an OK without edits return false, the same as
    // Cancel.
    if (toviExecDialog(dialog) != QDialog::Accepted || dialog.GetText() == text)
        return false;
    if (journal.SetText(day, dialog.GetText()) != toviSuccess)
        return report(tr("The day journal could not be saved:\n%1"));
    return true;
}

/*
 * Shows an operation's log read-only in a modal dialog whose only button, OK, accepts it; GetText
 * returns what the log box holds.
 */
#include "CToviOperationResultsDlg.h"

#include <QDialogButtonBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

CToviOperationResultsDlg::CToviOperationResultsDlg(const QString& log, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(tr("Operation Results"));
    setModal(true);

    m_pLog = new QPlainTextEdit(this);
    m_pLog->setObjectName(QStringLiteral("log"));
    m_pLog->setReadOnly(true);
    m_pLog->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Removing every carriage return makes "\r\n" and "\n" give one line break each, so GetText
    // returns the log without any "\r".
    m_pLog->setPlainText(QString(log).remove(QLatin1Char('\r')));
    m_pLog->setMinimumSize(520, 220);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(tr("OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("ok"));
    ok->setDefault(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pLog);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
}

QString CToviOperationResultsDlg::GetText() const
{
    return m_pLog->toPlainText();
}

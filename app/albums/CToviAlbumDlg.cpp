/*
 * Shows a modal dialog for one album. It has a single "Properties" tab with a read-only created
 * date, a name line edit and a plain-text description, and OK/Cancel buttons below. The caller
 * fills the fields through the setters before running the dialog and reads them back through the
 * getters once it is accepted. accept() keeps the dialog open until the trimmed name is non-empty.
 */
#include "CToviAlbumDlg.h"

#include "CToviEditEx.h"
#include "toviAlbumNames.h"
#include "toviDialog.h"
#include "toviMessageBox.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QVBoxLayout>

CToviAlbumDlg::CToviAlbumDlg(const QString& caption, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("albumDialog"));
    setWindowTitle(caption);
    setModal(true);

    auto* tabs = new QTabWidget(this);
    auto* page = new QWidget(tabs);
    tabs->addTab(page, tr("Properties"));

    m_pCreated = new QLabel(page);
    m_pCreated->setObjectName(QStringLiteral("created"));
    m_pName = toviAlbumNameEdit("name", tr("<Enter album name here>"), page);
    m_pDescription = new QPlainTextEdit(page);
    m_pDescription->setObjectName(QStringLiteral("description"));
    m_pDescription->setPlaceholderText(tr("<Enter album description here>"));
    m_pDescription->setTabChangesFocus(true);

    auto* form = new QFormLayout(page);
    form->addRow(tr("Created:"), m_pCreated);
    form->addRow(tr("&Name:"), m_pName);
    form->addRow(tr("&Description:"), m_pDescription);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs, 1);
    layout->addWidget(toviOkCancelButtons(this));
    resize(440, 300);
    // Today is shown by default, so a caller that never calls SetCreated still gets a date rather
    // than an empty label.
    SetCreated(QDate::currentDate());
    m_pName->setFocus();
}

void CToviAlbumDlg::SetCreated(const QDate& created)
{
    // An invalid date clears the label instead of showing a formatted invalid value.
    m_pCreated->setText(created.isValid() ? QLocale::system().toString(created, QLocale::LongFormat)
                                          : QString());
}

void CToviAlbumDlg::SetName(const QString& name)
{
    m_pName->setText(name);
}

void CToviAlbumDlg::SetDescription(const QString& description)
{
    m_pDescription->setPlainText(description);
}

QString CToviAlbumDlg::GetName() const
{
    // Trimming makes a name of only spaces count as empty, both here and in accept().
    return m_pName->text().trimmed();
}

QString CToviAlbumDlg::GetDescription() const
{
    return m_pDescription->toPlainText();
}

void CToviAlbumDlg::accept()
{
    if (GetName().isEmpty())
    {
        toviMessageBox(MB_OK | MB_ICONEXCLAMATION, tr("The name field is empty. Please enter a name."));
        m_pName->setFocus();
        // Selecting all lets the user's typing replace any whitespace left in the field.
        m_pName->selectAll();
        return;
    }
    QDialog::accept();
}

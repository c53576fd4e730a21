/*
 * Builds a fixed-size modal name prompt from a caption, an optional prompt and a starting text;
 * GetName returns the field's text untrimmed.
 */
#include "CToviNameDlg.h"

#include "CToviEditEx.h"
#include "CToviModuleData.h"
#include "toviDialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

CToviNameDlg::CToviNameDlg(const QString& caption, const QString& prompt, const QString& text,
                           QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(caption);
    setModal(true);

    auto* label = new QLabel(prompt, this);
    label->setObjectName(QStringLiteral("prompt"));
    label->setVisible(!prompt.isEmpty());
    m_pEdit = new CToviEditEx(this);
    m_pEdit->setObjectName(QStringLiteral("name"));
    m_pEdit->SetIllegalChars(CToviModuleData::IllegalNameCharacters());
    m_pEdit->setPlaceholderText(tr("<Enter name here>"));
    m_pEdit->setMinimumWidth(300);
    m_pEdit->setText(text);
    // Selecting the starting text lets the first keystroke replace it.
    m_pEdit->selectAll();
    label->setBuddy(m_pEdit);

    QDialogButtonBox* buttons = toviOkCancelButtons(this, &m_pOk);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(m_pEdit);
    layout->addSpacing(8);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Ties the OK button to the field, so OK is enabled only while the field holds text.
    toviRequireText(m_pEdit, m_pOk);
    m_pEdit->setFocus();
}

QString CToviNameDlg::GetName() const
{
    return m_pEdit->text();
}

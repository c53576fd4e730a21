/*
 * Shows a caption, a prompt and a combo box filled with the given choices, plus OK and Cancel. OK
 * only accepts. After exec, callers read whichever entry the combo box shows through
 * GetChoiceIndex and GetChoice.
 */
#include "CToviChoiceDlg.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

CToviChoiceDlg::CToviChoiceDlg(const QString& caption, const QString& prompt, const QStringList& choices,
                               QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(caption);
    setModal(true);

    auto* label = new QLabel(prompt, this);
    label->setObjectName(QStringLiteral("prompt"));
    m_pChoices = new QComboBox(this);
    m_pChoices->setObjectName(QStringLiteral("choices"));
    m_pChoices->addItems(choices);
    m_pChoices->setMinimumWidth(280);
    // The label's mnemonic, if the prompt has one, moves focus to the list.
    label->setBuddy(m_pChoices);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(tr("OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("ok"));
    ok->setDefault(true);
    // With an empty list there is no current item, so OK is disabled and only Cancel can close the
    // dialog; reading back would give -1 and an empty string.
    ok->setEnabled(!choices.isEmpty());
    buttons->addButton(tr("Cancel"), QDialogButtonBox::RejectRole)->setObjectName(QStringLiteral("cancel"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(m_pChoices);
    layout->addSpacing(8);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    m_pChoices->setFocus();
}

int CToviChoiceDlg::GetChoiceIndex() const
{
    // Adding items to an empty combo box makes the first one current, so this is 0 unless the user
    // picked another row, and -1 only for an empty list.
    return m_pChoices->currentIndex();
}

QString CToviChoiceDlg::GetChoice() const
{
    return m_pChoices->currentText();
}

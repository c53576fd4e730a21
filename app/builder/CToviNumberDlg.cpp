/*
 * Builds a modal dialog around a single QDoubleSpinBox, with a word-wrapped prompt above it and OK
 * and Cancel below. The field starts focused with its text selected, so typing replaces the start
 * value. Subclasses can place more widgets between the field and the buttons with addBelowField.
 */
#include "CToviNumberDlg.h"

#include "toviDialog.h"

#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

CToviNumberDlg::CToviNumberDlg(const QString& caption, const QString& prompt, double minimum, double maximum,
                               double value, int decimals, QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(caption);
    setModal(true);

    auto* label = new QLabel(prompt, this);
    label->setObjectName(QStringLiteral("prompt"));
    label->setWordWrap(true);
    m_pField = new QDoubleSpinBox(this);
    m_pField->setObjectName(QStringLiteral("number"));
    m_pField->setDecimals(decimals);
    // The range is set before the value so that QDoubleSpinBox clamps the start value into it.
    m_pField->setRange(minimum, maximum);
    m_pField->setValue(value);
    m_pField->setMinimumWidth(120);
    label->setBuddy(m_pField);

    QDialogButtonBox* buttons = toviOkCancelButtons(this, &m_pOk);

    m_pLayout = new QVBoxLayout(this);
    m_pLayout->addWidget(label);
    m_pLayout->addWidget(m_pField, 0, Qt::AlignLeft);
    m_pLayout->addSpacing(8);
    m_pLayout->addWidget(buttons);
    setMinimumWidth(340);

    m_pField->setFocus();
    m_pField->selectAll();
}

void CToviNumberDlg::addBelowField(QWidget* widget)
{
    // Each widget goes after the field and after those added before it, so the widgets keep the
    // order of the calls: the first goes at the field's index + 1, the second at + 2.
    m_pLayout->insertWidget(m_pLayout->indexOf(m_pField) + 1 + m_nBelow++, widget);
}

double CToviNumberDlg::GetValue() const
{
    return m_pField->value();
}

void CToviNumberDlg::SetValue(double value)
{
    m_pField->setValue(value);
}

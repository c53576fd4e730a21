/*
 * Collects a food: its name, a reference amount with its unit, and one amount per nutrient, each
 * spin box limited to 0 through 99999.99 with two decimals. GetFood reads the fields into a
 * toviNewFoodTag, trimming the name and unit. accept() passes that food to the check, when one is
 * set, and keeps the dialog open with a warning when the check gives a reason.
 */
#include "CToviNewFoodDlg.h"

#include "CToviEditEx.h"
#include "CToviModuleData.h"
#include "toviDialog.h"
#include "toviMessageBox.h"

#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace
{
// The nutrients' units, in the order of CToviLibrary::kNutrientLabels, as
// the Diet Planner's totals count them.
const char* const kUnits[toviNewFoodTag::kNutrients] = {"kcal", "g", "g", "g", "g", "mg"};
constexpr double kMaxAmount = 99999.99;

QDoubleSpinBox* amountField(QWidget* parent, const QString& name, double value)
{
    auto* field = new QDoubleSpinBox(parent);
    field->setObjectName(name);
    field->setDecimals(2);
    field->setRange(0, kMaxAmount);
    field->setValue(value);
    field->setMinimumWidth(110);
    return field;
}
} // namespace

CToviNewFoodDlg::CToviNewFoodDlg(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(tr("New Food Item"));
    setModal(true);

    auto* prompt = new QLabel(tr("Enter the name of the food and what a reference amount of it "
                                 "holds."),
                              this);
    prompt->setObjectName(QStringLiteral("prompt"));
    prompt->setWordWrap(true);

    // A default toviNewFoodTag supplies the starting reference amount and unit, so the dialog
    // starts from the same values as an untouched tag.
    const toviNewFoodTag defaults;
    m_pName = new CToviEditEx(this);
    m_pName->setObjectName(QStringLiteral("name"));
    m_pName->SetIllegalChars(CToviModuleData::IllegalNameCharacters());
    m_pName->setPlaceholderText(tr("<Enter food name here>"));
    m_pName->setMinimumWidth(300);
    m_pAmount = amountField(this, QStringLiteral("amount"), defaults.referenceAmount);
    m_pUnit = new QLineEdit(defaults.unit, this);
    m_pUnit->setObjectName(QStringLiteral("unit"));
    m_pUnit->setMaxLength(20);
    m_pUnit->setMaximumWidth(80);
    auto* amountRow = new QHBoxLayout;
    amountRow->addWidget(m_pAmount);
    amountRow->addWidget(m_pUnit);
    amountRow->addStretch(1);

    auto* form = new QFormLayout;
    form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    form->addRow(tr("&Name:"), m_pName);
    auto* amountLabel = new QLabel(tr("&Reference amount:"), this);
    amountLabel->setBuddy(m_pAmount);
    form->addRow(amountLabel, amountRow);
    // Row i takes its label from kNutrientLabels[i] and its unit suffix from kUnits[i]. Its spin
    // box is named after the label in lower case and starts at 0.
    for (size_t i = 0; i < m_Nutrients.size(); ++i)
    {
        const QString label = QLatin1String(CToviLibrary::kNutrientLabels[i]);
        m_Nutrients[i] = amountField(this, label.toLower(), 0);
        m_Nutrients[i]->setSuffix(QLatin1Char(' ') + QLatin1String(kUnits[i]));
        form->addRow(label + QLatin1Char(':'), m_Nutrients[i]);
    }

    QDialogButtonBox* buttons = toviOkCancelButtons(this, &m_pOk);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(prompt);
    layout->addLayout(form);
    layout->addSpacing(8);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // OK stays disabled while the name is empty.
    toviRequireText(m_pName, m_pOk);
    m_pName->setFocus();
}

toviNewFoodTag CToviNewFoodDlg::GetFood() const
{
    toviNewFoodTag food;
    // The name and unit are trimmed, so spaces around them never reach the check or the returned
    // food.
    food.name = m_pName->text().trimmed();
    food.referenceAmount = m_pAmount->value();
    food.unit = m_pUnit->text().trimmed();
    for (size_t i = 0; i < m_Nutrients.size(); ++i)
        food.nutrients[i] = m_Nutrients[i]->value();
    return food;
}

void CToviNewFoodDlg::accept()
{
    if (m_Check)
    {
        // A non-empty reason refuses the food: it is shown, focus returns to the name and the
        // dialog stays open. With no check set, OK simply closes the dialog.
        if (const QString why = m_Check(GetFood()); !why.isEmpty())
        {
            toviShowMessageBox(why, QStringLiteral("Toviplan"), MB_OK | MB_ICONWARNING);
            m_pName->setFocus();
            return;
        }
    }
    QDialog::accept();
}

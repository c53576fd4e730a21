#pragma once

#include "CToviLibrary.h"

#include <QDialog>

#include <array>
#include <functional>

class CToviEditEx;
class QDoubleSpinBox;
class QLineEdit;
class QPushButton;

// "New Food Item": a food of the user's own for the Diet Planner's library,
// with its name, the reference amount and its unit, and the six nutrients of
// that amount. OK can be pressed only while the name is not empty; the check
// given with SetCheck then says what is wrong (the dialog stays open), or
// nothing, and the dialog closes.
class CToviNewFoodDlg : public QDialog
{
    Q_OBJECT

public:
    // The message refusing a food; empty when it may be added.
    using Check = std::function<QString(const toviNewFoodTag& food)>;

    explicit CToviNewFoodDlg(QWidget* parent = nullptr);

    void SetCheck(Check check) { m_Check = std::move(check); }
    toviNewFoodTag GetFood() const;

    CToviEditEx* GetNameEdit() const { return m_pName; }
    QDoubleSpinBox* GetAmountField() const { return m_pAmount; }
    QLineEdit* GetUnitEdit() const { return m_pUnit; }
    // In the order of CToviLibrary::kNutrientLabels.
    QDoubleSpinBox* GetNutrientField(int index) const { return m_Nutrients.at(size_t(index)); }
    QPushButton* GetOkButton() const { return m_pOk; }

    void accept() override;

private:
    CToviEditEx* m_pName = nullptr;
    QDoubleSpinBox* m_pAmount = nullptr;
    QLineEdit* m_pUnit = nullptr;
    std::array<QDoubleSpinBox*, toviNewFoodTag::kNutrients> m_Nutrients{};
    QPushButton* m_pOk = nullptr;
    Check m_Check;
};

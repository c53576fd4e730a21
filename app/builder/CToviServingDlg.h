#pragma once

#include "CToviNumberDlg.h"
#include "CToviServingPortions.h"

class QComboBox;
class QLabel;

// The serving amount of a food: the number dialog, and for a food with
// household measures ("1 cup (244 g)") a choice of them with a count that
// fills the amount in. The answer is always the amount in the food's unit.
// A measure that weighs nothing, a count of 0 and more than the largest
// serving are refused in the dialog, saying why.
class CToviServingDlg : public CToviNumberDlg
{
    Q_OBJECT

public:
    CToviServingDlg(const QString& caption, const QString& prompt, double maximum, double value,
                    const QString& unit, const QList<toviServingPortionTag>& portions,
                    QWidget* parent = nullptr);

    QComboBox* GetMeasureBox() const { return m_pMeasure; }
    QDoubleSpinBox* GetCountField() const { return m_pCount; }
    // Why OK is refused; empty when it is not.
    QString GetRefusal() const;

    void accept() override;

private:
    void measureChanged();
    void amountEdited();

    QList<toviServingPortionTag> m_Portions;
    double m_dMaximum = 0;
    QComboBox* m_pMeasure = nullptr;
    QDoubleSpinBox* m_pCount = nullptr;
    QLabel* m_pNote = nullptr;
    bool m_bFilling = false; // the amount is being filled from a measure
};

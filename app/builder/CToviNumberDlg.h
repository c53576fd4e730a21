#pragma once

#include <QDialog>

class QDoubleSpinBox;
class QPushButton;
class QVBoxLayout;

// Asks for a number between two limits: a caption, a prompt and a number
// field that starts at the given value, with as many decimals as asked for
// ("Number of Sets": whole numbers from 1 to 30).
class CToviNumberDlg : public QDialog
{
    Q_OBJECT

public:
    CToviNumberDlg(const QString& caption, const QString& prompt, double minimum, double maximum,
                   double value, int decimals = 0, QWidget* parent = nullptr);

    double GetValue() const;
    void SetValue(double value);
    QDoubleSpinBox* GetField() const { return m_pField; }

protected:
    // Puts widget under the number field, above the buttons.
    void addBelowField(QWidget* widget);
    QPushButton* okButton() const { return m_pOk; }

private:
    QDoubleSpinBox* m_pField = nullptr;
    QVBoxLayout* m_pLayout = nullptr;
    QPushButton* m_pOk = nullptr;
    int m_nBelow = 0; // widgets added under the field
};

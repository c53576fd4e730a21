// BMI and body fat: the body-mass index with its category, and a body-fat
// estimate from girths by the U.S. Navy formula. Metric (kg, cm) or imperial
// (lb, in), remembered.

#include "bodyMassMath.h"
#include "toviToolKit.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

namespace
{
// Settings group under which the unit box stores the chosen unit.
const QString kTool = QStringLiteral("BodyMass");

// One window holding both calculations, recomputed in full on any change.
class BodyMassDialog : public QDialog
{
    Q_DECLARE_TR_FUNCTIONS(BodyMassDialog)

public:
    explicit BodyMassDialog(QWidget* parent) : QDialog(parent)
    {
        setObjectName(QStringLiteral("bodyMassDialog"));
        setWindowTitle(tr("BMI & Body Fat"));
        auto* layout = new QVBoxLayout(this);
        auto* form = new QFormLayout;
        // Index 0 is metric and index 1 is imperial, and isImperial depends on that order.
        m_pUnit = toviToolUnitBox(this, kTool, tr("kg, cm"), tr("lb, in"));
        form->addRow(tr("Units:"), m_pUnit);
        // The spin boxes hold bare numbers in the chosen unit, and changing the unit does not
        // convert them. A weight of 70 becomes 70 lb, which is 31.75 kg.
        m_pWeight = newSpinBox(QStringLiteral("weightSpin"), 70, 1000);
        form->addRow(tr("Weight:"), m_pWeight);
        m_pHeight = newSpinBox(QStringLiteral("heightSpin"), 175, 300);
        form->addRow(tr("Height:"), m_pHeight);
        m_pBmi = new QLabel(this);
        m_pBmi->setObjectName(QStringLiteral("bmiLabel"));
        form->addRow(tr("BMI:"), m_pBmi);
        layout->addLayout(form);

        auto* fat = new QGroupBox(tr("Body fat (U.S. Navy)"), this);
        auto* fatForm = new QFormLayout(fat);
        m_pSex = new QComboBox(this);
        m_pSex->setObjectName(QStringLiteral("sexBox"));
        m_pSex->addItems({tr("Man"), tr("Woman")});
        fatForm->addRow(tr("Sex:"), m_pSex);
        m_pNeck = newSpinBox(QStringLiteral("neckSpin"), 38, 300);
        fatForm->addRow(tr("Neck:"), m_pNeck);
        m_pWaist = newSpinBox(QStringLiteral("waistSpin"), 86, 300);
        fatForm->addRow(tr("Waist (at the navel):"), m_pWaist);
        m_pHip = newSpinBox(QStringLiteral("hipSpin"), 98, 300);
        fatForm->addRow(tr("Hips (women):"), m_pHip);
        m_pFat = new QLabel(this);
        m_pFat->setObjectName(QStringLiteral("fatLabel"));
        m_pFat->setTextFormat(Qt::PlainText);
        m_pFat->setWordWrap(true);
        fatForm->addRow(tr("Estimate:"), m_pFat);
        layout->addWidget(fat);
        toviToolCloseButton(this, layout);

        // Connected only after every widget exists, because compute reads all of them.
        connect(m_pUnit, &QComboBox::currentIndexChanged, this, &BodyMassDialog::compute);
        for (QDoubleSpinBox* spin : {m_pWeight, m_pHeight, m_pNeck, m_pWaist, m_pHip})
            connect(spin, &QDoubleSpinBox::valueChanged, this, &BodyMassDialog::compute);
        connect(m_pSex, &QComboBox::currentIndexChanged, this, &BodyMassDialog::compute);
        // Fills both labels before the window is first shown.
        compute();
    }

private:
    // The range starts at 0, so a zero can be entered. The math functions reject it, and compute
    // shows their message instead.
    QDoubleSpinBox* newSpinBox(const QString& name, double value, double maximum)
    {
        auto* spin = new QDoubleSpinBox(this);
        spin->setObjectName(name);
        spin->setRange(0, maximum);
        spin->setDecimals(1);
        spin->setValue(value);
        return spin;
    }

    bool isImperial() const { return m_pUnit->currentIndex() == 1; }
    double inCm(const QDoubleSpinBox* spin) const
    {
        return isImperial() ? toviInchesToCm(spin->value()) : spin->value();
    }

    void compute()
    {
        // Example: 154 lb times 0.45359237 gives 69.85 kg.
        const double kg = isImperial() ? toviPoundsToKg(m_pWeight->value()) : m_pWeight->value();
        const double bmi = toviBmi(kg, inCm(m_pHeight));
        // A BMI of 0 means weight or height was not positive, so a hint replaces the number. The
        // category text is translated under the same context it was marked with.
        m_pBmi->setText(bmi > 0
                            ? toviToolNumber(bmi, 1) + QStringLiteral(" (") +
                                  QCoreApplication::translate("toviBodyMass", toviBmiCategory(bmi).c_str()) +
                                  QLatin1Char(')')
                            : tr("Enter a weight and a height above zero."));
        const bool male = m_pSex->currentIndex() == 0;
        // The hip field only matters for women. For a man its value is still passed on but unused.
        m_pHip->setEnabled(!male);
        std::string error;
        const double fat =
            toviNavyBodyFat(male, inCm(m_pHeight), inCm(m_pNeck), inCm(m_pWaist), inCm(m_pHip), error);
        // The result counts as valid only when error is empty, because -1 alone is a number that
        // could be shown.
        m_pFat->setText(error.empty() ? toviToolNumber(fat, 1) + QStringLiteral(" %")
                                      : QCoreApplication::translate("toviBodyMass", error.c_str()));
    }

    QComboBox* m_pUnit = nullptr;
    QDoubleSpinBox* m_pWeight = nullptr;
    QDoubleSpinBox* m_pHeight = nullptr;
    QLabel* m_pBmi = nullptr;
    QComboBox* m_pSex = nullptr;
    QDoubleSpinBox* m_pNeck = nullptr;
    QDoubleSpinBox* m_pWaist = nullptr;
    QDoubleSpinBox* m_pHip = nullptr;
    QLabel* m_pFat = nullptr;
};
} // namespace

// Exports the info and start functions the program loads, with this dialog as the window.
TOVI_TOOL_ENTRY_POINTS(
    BodyMassDialog, QT_TRANSLATE_NOOP("toviTools", "BMI & Body Fat"),
    QT_TRANSLATE_NOOP("toviTools", "Body-mass index with its category and a body-fat estimate (U.S. Navy)."))

// One-rep max: estimates from the weight and repetitions of a set by the
// Epley and Brzycki formulas, and a table of 100 % down to 50 % of it.

#include "oneRepMaxMath.h"
#include "toviToolKit.h"

#include <QComboBox>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLabel>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

namespace
{
// Settings group for the remembered weight unit.
const QString kTool = QStringLiteral("OneRepMax");

class OneRepMaxDialog : public QDialog
{
    Q_DECLARE_TR_FUNCTIONS(OneRepMaxDialog)

public:
    explicit OneRepMaxDialog(QWidget* parent) : QDialog(parent)
    {
        setObjectName(QStringLiteral("oneRepMaxDialog"));
        setWindowTitle(tr("One-Rep Max"));
        auto* layout = new QVBoxLayout(this);
        auto* form = new QFormLayout;
        // The unit is only a label. Weights are never converted, since both formulas work in
        // whatever unit is entered.
        m_pUnit = toviToolUnitBox(this, kTool, tr("kg"), tr("lb"));
        form->addRow(tr("Unit:"), m_pUnit);
        m_pWeight = new QDoubleSpinBox(this);
        m_pWeight->setObjectName(QStringLiteral("weightSpin"));
        // A weight of 0 can be entered. Both formulas then return 0 and every row of the table
        // shows 0.
        m_pWeight->setRange(0, 2000);
        m_pWeight->setSingleStep(2.5);
        m_pWeight->setValue(100);
        form->addRow(tr("Weight lifted:"), m_pWeight);
        m_pReps = new QSpinBox(this);
        m_pReps->setObjectName(QStringLiteral("repsSpin"));
        // Matches the 1 to 36 range the formulas accept, so the estimates are never cut to 0 for
        // repetitions.
        m_pReps->setRange(1, 36);
        m_pReps->setValue(5);
        form->addRow(tr("Repetitions:"), m_pReps);
        m_pEpley = new QLabel(this);
        m_pEpley->setObjectName(QStringLiteral("epleyLabel"));
        form->addRow(tr("Epley:"), m_pEpley);
        m_pBrzycki = new QLabel(this);
        m_pBrzycki->setObjectName(QStringLiteral("brzyckiLabel"));
        form->addRow(tr("Brzycki:"), m_pBrzycki);
        layout->addLayout(form);
        layout->addWidget(new QLabel(tr("Percentages of the average of both:"), this));
        m_pTable = toviToolTable(this, QStringLiteral("percentTable"), {tr("% 1RM"), tr("Weight")});
        layout->addWidget(m_pTable);
        toviToolCloseButton(this, layout);

        // Connected after the initial values are set, so compute runs only once during
        // construction.
        connect(m_pUnit, &QComboBox::currentIndexChanged, this, &OneRepMaxDialog::compute);
        connect(m_pWeight, &QDoubleSpinBox::valueChanged, this, &OneRepMaxDialog::compute);
        connect(m_pReps, &QSpinBox::valueChanged, this, &OneRepMaxDialog::compute);
        compute();
    }

private:
    void compute()
    {
        // The suffix comes from the box's current text, so it follows the user's language and
        // unit.
        const QString unit = QLatin1Char(' ') + m_pUnit->currentText();
        const double epley = toviEpley(m_pWeight->value(), m_pReps->value());
        const double brzycki = toviBrzycki(m_pWeight->value(), m_pReps->value());
        m_pEpley->setText(toviToolNumber(epley, 1) + unit);
        m_pBrzycki->setText(toviToolNumber(brzycki, 1) + unit);
        // Example, 100 for 5 repetitions: toviEpley gives 116.67 and toviBrzycki 112.5. Their
        // average is 114.58, so the 80 % row shows 91.7.
        const std::vector<toviPercentRow> rows = toviPercentTable((epley + brzycki) / 2);
        // Always 11 rows, so the same rows are refilled and their items replaced on each change.
        m_pTable->setRowCount(int(rows.size()));
        for (int i = 0; i < int(rows.size()); ++i)
        {
            m_pTable->setItem(i, 0,
                              new QTableWidgetItem(QStringLiteral("%1 %").arg(rows[std::size_t(i)].percent)));
            m_pTable->setItem(i, 1,
                              new QTableWidgetItem(toviToolNumber(rows[std::size_t(i)].weight, 1) + unit));
        }
    }

    QComboBox* m_pUnit = nullptr;
    QDoubleSpinBox* m_pWeight = nullptr;
    QSpinBox* m_pReps = nullptr;
    QLabel* m_pEpley = nullptr;
    QLabel* m_pBrzycki = nullptr;
    QTableWidget* m_pTable = nullptr;
};
} // namespace

// Exports the info and start functions with this dialog as the window.
TOVI_TOOL_ENTRY_POINTS(
    OneRepMaxDialog, QT_TRANSLATE_NOOP("toviTools", "One-Rep Max"),
    QT_TRANSLATE_NOOP("toviTools", "Estimates the one-repetition maximum from a set (Epley and Brzycki)."))

// Plate calculator: the plates for each side of the bar to reach a target
// load, from the plates on hand; when the target cannot be made, the nearest
// loads below and above. Kilograms or pounds, remembered with the plates on
// hand of each unit.

#include "platesMath.h"
#include "toviToolKit.h"

#include <QComboBox>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QSpinBox>
#include <QStringList>
#include <QVBoxLayout>

#include <vector>

namespace
{
// Prefix of every settings key the dialog writes; settingsKey adds the unit tag and a name, giving
// keys such as "Plates/kg/counts".
const QString kTool = QStringLiteral("Plates");

// Defaults for one unit; sizes and counts run in parallel, and index i of a size is also the index
// of its spin box in m_Counts and of its stored count.
struct UnitTag
{
    const char* unit;
    double bar;
    std::vector<double> sizes;
    std::vector<int> counts; // on hand by default
};

// Index 0 is kg and 1 is lb; currentUnit picks by the unit box's index, so this order must match
// the order the box is given ("kg" then "lb").
const UnitTag kUnits[] = {
    {"kg", 20, {25, 20, 15, 10, 5, 2.5, 1.25}, {4, 2, 2, 2, 2, 2, 2}},
    {"lb", 45, {45, 35, 25, 10, 5, 2.5}, {4, 2, 2, 2, 2, 2}},
};

class PlatesDialog : public QDialog
{
    Q_DECLARE_TR_FUNCTIONS(PlatesDialog)

public:
    // useUnit runs before the connections below, builds the plate rows and ends with one compute,
    // so the dialog opens already showing a result.
    explicit PlatesDialog(QWidget* parent) : QDialog(parent)
    {
        setObjectName(QStringLiteral("platesDialog"));
        setWindowTitle(tr("Plate Calculator"));
        auto* layout = new QVBoxLayout(this);
        auto* form = new QFormLayout;
        m_pUnit = toviToolUnitBox(this, kTool, QStringLiteral("kg"), QStringLiteral("lb"));
        form->addRow(tr("Unit:"), m_pUnit);
        // The target may reach 2000 and the bar 200, in whichever unit is chosen.
        m_pTarget = newSpinBox(QStringLiteral("targetSpin"), 2000);
        form->addRow(tr("Target load:"), m_pTarget);
        m_pBar = newSpinBox(QStringLiteral("barSpin"), 200);
        form->addRow(tr("Bar:"), m_pBar);
        layout->addLayout(form);

        auto* onHand = new QGroupBox(tr("Plates on hand (both sides together)"), this);
        m_pStock = new QGridLayout(onHand);
        layout->addWidget(onHand);

        m_pResult = new QLabel(this);
        m_pResult->setObjectName(QStringLiteral("resultLabel"));
        m_pResult->setTextFormat(Qt::PlainText);
        m_pResult->setWordWrap(true);
        m_pResult->setMinimumWidth(320);
        layout->addWidget(m_pResult);
        toviToolCloseButton(this, layout);

        useUnit();
        connect(m_pUnit, &QComboBox::currentIndexChanged, this, &PlatesDialog::useUnit);
        connect(m_pTarget, &QDoubleSpinBox::valueChanged, this, &PlatesDialog::compute);
        connect(m_pBar, &QDoubleSpinBox::valueChanged, this, &PlatesDialog::compute);
    }

private:
    QDoubleSpinBox* newSpinBox(const QString& name, double maximum)
    {
        auto* spin = new QDoubleSpinBox(this);
        spin->setObjectName(name);
        spin->setRange(0, maximum);
        spin->setDecimals(2);
        // A step of 2.5 equals the 2.5 plate found in both units.
        spin->setSingleStep(2.5);
        return spin;
    }

    // Any index other than 1, including -1 for an empty box, falls back to kg.
    const UnitTag& currentUnit() const { return kUnits[m_pUnit->currentIndex() == 1 ? 1 : 0]; }
    // Keys are per unit, so kg and lb keep separate counts, bar and target.
    QString settingsKey(const char* what) const
    {
        return kTool + QLatin1Char('/') + QLatin1String(currentUnit().unit) + QLatin1Char('/') +
               QLatin1String(what);
    }

    // Setting the bar triggers compute through its signal, which would save the still-unloaded
    // target over the stored one; m_bLoading holds compute off until every value is in place.
    void useUnit()
    {
        const UnitTag& unit = currentUnit();
        m_bLoading = true;
        // Cleared first because the spin boxes it points to are deleted in the loop below.
        m_Counts.clear(); // deleted with the layout's widgets below
        while (QLayoutItem* item = m_pStock->takeAt(0))
        {
            delete item->widget();
            delete item;
        }
        QSettings settings = toviToolSettings();
        const QStringList counts = settings.value(settingsKey("counts")).toStringList();
        for (std::size_t i = 0; i < unit.sizes.size(); ++i)
        {
            auto* count = new QSpinBox(this);
            count->setObjectName(QStringLiteral("count%1").arg(i));
            count->setRange(0, 20);
            bool ok = false;
            // A stored count is used only if one exists at this index and parses as a number; with
            // no stored list, kg row 0 gets its default of 4.
            const int stored = i < std::size_t(counts.size()) ? counts[int(i)].toInt(&ok) : 0;
            count->setValue(ok ? stored : unit.counts[i]);
            connect(count, &QSpinBox::valueChanged, this, &PlatesDialog::compute);
            // Four plates per row, each taking a label column and a spin box column: i = 5 lands
            // in row 1, columns 2 and 3.
            const int row = int(i) / 4;
            const int column = int(i) % 4 * 2;
            m_pStock->addWidget(new QLabel(toviToolNumber(unit.sizes[i]) + QLatin1Char(' ') +
                                               QLatin1String(unit.unit) + QStringLiteral(" ×"),
                                           this),
                                row, column);
            m_pStock->addWidget(count, row, column + 1);
            m_Counts.append(count);
        }
        const QString suffix = QLatin1Char(' ') + QLatin1String(unit.unit);
        m_pTarget->setSuffix(suffix);
        m_pBar->setSuffix(suffix);
        // Defaults are the unit's bar and five times it, e.g. 20 and 100 kg.
        m_pBar->setValue(settings.value(settingsKey("bar"), unit.bar).toDouble());
        m_pTarget->setValue(settings.value(settingsKey("target"), unit.bar * 5).toDouble());
        m_bLoading = false;
        compute();
    }

    // One line per load: the total, then one side's plates with repeated sizes as "size × count",
    // e.g. a 20 kg bar with two 10s per side reads "60 kg: per side 10 × 2".
    QString describe(const toviPlateLoad& load) const
    {
        QStringList plates;
        for (const auto& [size, count] : load.perSide)
            plates << (count > 1 ? QStringLiteral("%1 × %2").arg(toviToolNumber(size)).arg(count)
                                 : toviToolNumber(size));
        const QString unit = QLatin1Char(' ') + QLatin1String(currentUnit().unit);
        return toviToolNumber(load.total) + unit + QStringLiteral(": ") +
               (plates.isEmpty() ? tr("the bar alone")
                                 : tr("per side %1").arg(plates.join(QStringLiteral(", "))));
    }

    // Builds the stock from the spin boxes and saves counts, bar and target under the unit's keys.
    // It then shows the exact load, or else the nearest loads below and above.
    void compute()
    {
        if (m_bLoading)
            return;
        const UnitTag& unit = currentUnit();
        std::vector<toviPlateStock> stock;
        QStringList counts;
        for (int i = 0; i < m_Counts.size(); ++i)
        {
            // m_Counts[i] was made for unit.sizes[i] in useUnit, so the two indexes agree.
            stock.push_back({unit.sizes[std::size_t(i)], m_Counts[i]->value()});
            counts << QString::number(m_Counts[i]->value());
        }
        QSettings settings = toviToolSettings();
        settings.setValue(settingsKey("counts"), counts);
        settings.setValue(settingsKey("bar"), m_pBar->value());
        settings.setValue(settingsKey("target"), m_pTarget->value());

        const toviPlateResult result = toviComputePlates(m_pTarget->value(), m_pBar->value(), stock);
        if (result.exact)
        {
            m_pResult->setText(describe(*result.exact));
            return;
        }
        // Either nearest load may be missing, leaving only this first line or one neighbour.
        QStringList lines{tr("%1 %2 cannot be made with these plates.")
                              .arg(toviToolNumber(m_pTarget->value()), QLatin1String(unit.unit))};
        if (result.below)
            lines << tr("Nearest below: %1").arg(describe(*result.below));
        if (result.above)
            lines << tr("Nearest above: %1").arg(describe(*result.above));
        m_pResult->setText(lines.join(QLatin1Char('\n')));
    }

    QComboBox* m_pUnit = nullptr;
    QDoubleSpinBox* m_pTarget = nullptr;
    QDoubleSpinBox* m_pBar = nullptr;
    QGridLayout* m_pStock = nullptr;
    // One spin box per size of the current unit, in UnitTag::sizes order; rebuilt by each useUnit.
    QList<QSpinBox*> m_Counts;
    QLabel* m_pResult = nullptr;
    bool m_bLoading = false;
};
} // namespace

TOVI_TOOL_ENTRY_POINTS(PlatesDialog, QT_TRANSLATE_NOOP("toviTools", "Plate Calculator"),
                       QT_TRANSLATE_NOOP("toviTools",
                                         "The plates for each side of the bar to reach a target load."))

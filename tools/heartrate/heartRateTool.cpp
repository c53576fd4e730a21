// Heart-rate zones: five training zones from the resting and maximum heart
// rates by the Karvonen formula; the maximum can be estimated from the age.

#include "heartRateMath.h"
#include "toviToolKit.h"

#include <QCoreApplication>
#include <QDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

namespace
{
// Settings group for the last valid resting and maximum rates.
const QString kTool = QStringLiteral("HeartRate");

class HeartRateDialog : public QDialog
{
    Q_DECLARE_TR_FUNCTIONS(HeartRateDialog)

public:
    explicit HeartRateDialog(QWidget* parent) : QDialog(parent)
    {
        setObjectName(QStringLiteral("heartRateDialog"));
        setWindowTitle(tr("Heart-Rate Zones"));
        // On a first run, with nothing stored, the fields start at 60 and 190.
        QSettings settings = toviToolSettings();
        auto* layout = new QVBoxLayout(this);
        auto* form = new QFormLayout;
        // The spin range of 0 to 300 is wider than the 1 to 250 the math accepts. Out-of-range
        // values still reach compute, which shows the reason.
        m_pResting = newSpinBox(QStringLiteral("restingSpin"),
                                settings.value(kTool + QStringLiteral("/resting"), 60).toInt());
        form->addRow(tr("Resting heart rate (bpm):"), m_pResting);
        m_pMaximum = newSpinBox(QStringLiteral("maximumSpin"),
                                settings.value(kTool + QStringLiteral("/maximum"), 190).toInt());
        form->addRow(tr("Maximum heart rate (bpm):"), m_pMaximum);
        auto* estimate = new QHBoxLayout;
        m_pAge = new QSpinBox(this);
        m_pAge->setObjectName(QStringLiteral("ageSpin"));
        m_pAge->setRange(5, 110);
        m_pAge->setValue(30);
        estimate->addWidget(m_pAge);
        auto* fromAge = new QPushButton(tr("Estimate maximum (220 - age)"), this);
        fromAge->setObjectName(QStringLiteral("estimateButton"));
        // Setting the maximum fires its valueChanged signal, so the table is recomputed. The age
        // itself is neither stored nor watched.
        connect(fromAge, &QPushButton::clicked, this,
                [this] { m_pMaximum->setValue(toviEstimatedMaxRate(m_pAge->value())); });
        estimate->addWidget(fromAge);
        form->addRow(tr("Age:"), estimate);
        layout->addLayout(form);
        m_pMessage = new QLabel(this);
        m_pMessage->setObjectName(QStringLiteral("messageLabel"));
        m_pMessage->setTextFormat(Qt::PlainText);
        layout->addWidget(m_pMessage);
        m_pTable = toviToolTable(this, QStringLiteral("zoneTable"),
                                 {tr("Zone"), tr("% of reserve"), tr("Beats per minute")});
        layout->addWidget(m_pTable);
        toviToolCloseButton(this, layout);
        // Connected after the stored values are set, so loading them does not compute early. The
        // call below does that once.
        connect(m_pResting, &QSpinBox::valueChanged, this, &HeartRateDialog::compute);
        connect(m_pMaximum, &QSpinBox::valueChanged, this, &HeartRateDialog::compute);
        compute();
    }

private:
    QSpinBox* newSpinBox(const QString& name, int value)
    {
        auto* spin = new QSpinBox(this);
        spin->setObjectName(name);
        spin->setRange(0, 300);
        spin->setValue(value);
        return spin;
    }

    // Rebuilds the message and the whole table from the two rates, and stores them only when they
    // are valid.
    void compute()
    {
        std::string error;
        const std::vector<toviHeartZone> zones =
            toviKarvonenZones(m_pResting->value(), m_pMaximum->value(), error);
        m_pMessage->setText(QCoreApplication::translate("toviHeartRate", error.c_str()));
        // With an error the list is empty, so the row count drops to zero and the old zones
        // disappear.
        m_pTable->setRowCount(int(zones.size()));
        for (int i = 0; i < int(zones.size()); ++i)
        {
            const toviHeartZone& zone = zones[std::size_t(i)];
            // The zone name was stored untranslated and is translated here for display.
            m_pTable->setItem(
                i, 0,
                new QTableWidgetItem(QStringLiteral("%1 %2")
                                         .arg(zone.number)
                                         .arg(QCoreApplication::translate("toviHeartRate", zone.name))));
            m_pTable->setItem(
                i, 1,
                new QTableWidgetItem(QStringLiteral("%1-%2 %").arg(zone.lowPercent).arg(zone.highPercent)));
            m_pTable->setItem(i, 2,
                              new QTableWidgetItem(QStringLiteral("%1-%2").arg(zone.low).arg(zone.high)));
        }
        // Saving only valid pairs means the next window opens with the last rates that gave zones.
        if (error.empty())
        {
            QSettings settings = toviToolSettings();
            settings.setValue(kTool + QStringLiteral("/resting"), m_pResting->value());
            settings.setValue(kTool + QStringLiteral("/maximum"), m_pMaximum->value());
        }
    }

    QSpinBox* m_pResting = nullptr;
    QSpinBox* m_pMaximum = nullptr;
    QSpinBox* m_pAge = nullptr;
    QLabel* m_pMessage = nullptr;
    QTableWidget* m_pTable = nullptr;
};
} // namespace

// Exports the info and start functions with this dialog as the window.
TOVI_TOOL_ENTRY_POINTS(
    HeartRateDialog, QT_TRANSLATE_NOOP("toviTools", "Heart-Rate Zones"),
    QT_TRANSLATE_NOOP("toviTools",
                      "Five training zones from the resting and maximum heart rates (Karvonen)."))

/*
 * Extends the number dialog with a list of measures and a count. Choosing a measure or changing
 * the count computes the amount through CToviServingPortions::Amount and writes it into the number
 * field. Typing an amount instead switches the list back to its first entry. That entry stands for
 * the amount itself, so list index i names portion i - 1. Without portions, only the unit suffix
 * is added and no signals are connected.
 */
#include "CToviServingDlg.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

CToviServingDlg::CToviServingDlg(const QString& caption, const QString& prompt, double maximum, double value,
                                 const QString& unit, const QList<toviServingPortionTag>& portions,
                                 QWidget* parent)
    : CToviNumberDlg(caption, prompt, 0, maximum, value, 2, parent), m_Portions(portions), m_dMaximum(maximum)
{
    if (!unit.isEmpty())
        GetField()->setSuffix(QLatin1Char(' ') + unit);
    // From here on m_pMeasure, m_pCount and m_pNote exist; a food without portions leaves them
    // null, and GetRefusal allows for that.
    if (m_Portions.isEmpty())
        return;

    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* measureLabel = new QLabel(tr("&Measure:"), row);
    m_pMeasure = new QComboBox(row);
    m_pMeasure->setObjectName(QStringLiteral("measure"));
    m_pMeasure->addItem(unit.isEmpty() ? tr("The amount above") : tr("Amount in %1").arg(unit));
    for (const toviServingPortionTag& portion : std::as_const(m_Portions))
        m_pMeasure->addItem(portion.Label());
    // Long measures ("1 pat (1" sq, 1/3" high) (5 g)") do not widen the
    // dialog; the open list shows them whole.
    m_pMeasure->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_pMeasure->setMinimumContentsLength(18);
    measureLabel->setBuddy(m_pMeasure);
    auto* countLabel = new QLabel(tr("&Count:"), row);
    m_pCount = new QDoubleSpinBox(row);
    m_pCount->setObjectName(QStringLiteral("count"));
    m_pCount->setDecimals(2);
    m_pCount->setRange(0, 99.99);
    m_pCount->setSingleStep(0.5);
    m_pCount->setValue(1);
    // The count applies only to a measure, and the entry selected at the start is the plain
    // amount, so the count starts disabled; measureChanged enables it.
    m_pCount->setEnabled(false);
    countLabel->setBuddy(m_pCount);
    layout->addWidget(measureLabel);
    layout->addWidget(m_pMeasure, 1);
    layout->addSpacing(8);
    layout->addWidget(countLabel);
    layout->addWidget(m_pCount);
    addBelowField(row);

    m_pNote = new QLabel(this);
    m_pNote->setObjectName(QStringLiteral("note"));
    m_pNote->setWordWrap(true);
    m_pNote->hide();
    addBelowField(m_pNote);

    connect(m_pMeasure, &QComboBox::currentIndexChanged, this, &CToviServingDlg::measureChanged);
    connect(m_pCount, &QDoubleSpinBox::valueChanged, this, &CToviServingDlg::measureChanged);
    connect(GetField(), &QDoubleSpinBox::valueChanged, this, &CToviServingDlg::amountEdited);
}

QString CToviServingDlg::GetRefusal() const
{
    // Index 0 of the list is the amount itself, so chosen is -1 for it and for a dialog without
    // measures; list index 3 means m_Portions[2].
    const int chosen = m_pMeasure ? m_pMeasure->currentIndex() - 1 : -1;
    if (chosen < 0 || chosen >= m_Portions.size())
        return QString();
    double amount = 0;
    QString why;
    // Repeats the check that measureChanged makes, so accept does not rely only on the state of
    // the OK button.
    CToviServingPortions::Amount(m_Portions[chosen], m_pCount->value(), m_dMaximum, amount, why);
    return why;
}

void CToviServingDlg::measureChanged()
{
    const int chosen = m_pMeasure->currentIndex() - 1;
    m_pCount->setEnabled(chosen >= 0);
    double amount = 0;
    QString why;
    // The field changes only when Amount returns true; the text left in why, empty or not, decides
    // the note and the OK button below.
    if (chosen >= 0 &&
        CToviServingPortions::Amount(m_Portions[chosen], m_pCount->value(), m_dMaximum, amount, why))
    {
        // The flag tells amountEdited that this change comes from the measure, so the measure is
        // not reset to the first entry.
        m_bFilling = true;
        SetValue(amount);
        m_bFilling = false;
    }
    m_pNote->setText(why);
    okButton()->setEnabled(why.isEmpty());
    // The dialog is resized only when the note's visibility actually changes; activate() makes the
    // layout take the new visibility into account before its height is read.
    if (m_pNote->isVisibleTo(this) != !why.isEmpty())
    {
        // The dialog grows to show the whole reason, and shrinks back.
        m_pNote->setVisible(!why.isEmpty());
        layout()->activate();
        resize(width(),
               layout()->hasHeightForWidth() ? layout()->heightForWidth(width()) : sizeHint().height());
    }
}

void CToviServingDlg::amountEdited()
{
    // An amount typed in is no longer a number of the measure.
    if (!m_bFilling && m_pMeasure->currentIndex() > 0)
        m_pMeasure->setCurrentIndex(0);
}

void CToviServingDlg::accept()
{
    // A refused measure keeps the dialog open.
    if (GetRefusal().isEmpty())
        CToviNumberDlg::accept();
}

/*
 * Edits one profile's options in a modal dialog. The constructor lays out three groups, reads the
 * options into m_Values and fills the widgets from them. OnOK checks the two number fields,
 * collects every widget into a copy, writes it back, keeps it as m_Values and closes, announcing a
 * change of units only afterwards. Cancel only rejects, so nothing is written.
 */
#include "CToviOptionsDlg.h"

#include "toviMessageBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace
{
// The list stays empty here; showValues adds its items.
QComboBox* makeList(QWidget* parent, const char* name)
{
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QLatin1String(name));
    combo->setMinimumWidth(150);
    return combo;
}

// The 10-character limit only bounds the typing; the range is checked on OK.
QLineEdit* makeNumber(QWidget* parent, const char* name)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setMaxLength(10);
    edit->setAlignment(Qt::AlignRight);
    edit->setFixedWidth(60);
    return edit;
}

// A number field followed by its unit, left-aligned in its grid cell.
QWidget* withUnit(QWidget* parent, QLineEdit* edit, const QString& unit)
{
    auto* box = new QWidget(parent);
    auto* layout = new QHBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    // Reparenting into the box lets the box own the field and lay it out beside its unit label.
    edit->setParent(box);
    layout->addWidget(edit);
    layout->addWidget(new QLabel(unit, box));
    layout->addStretch(1);
    return box;
}
} // namespace

CToviOptionsDlg::CToviOptionsDlg(const CToviOptions& options, QWidget* parent)
    : QDialog(parent), m_Options(options)
{
    setWindowTitle(tr("Profile Options"));
    setModal(true);

    auto* home = new QGroupBox(tr("Home"), this);
    m_pStartupPage = makeList(home, "startupPage");
    m_pExStatsDays = makeNumber(home, "exStatsDays");
    m_pPreviewRange = makeNumber(home, "previewRange");
    auto* homeLayout = new QGridLayout(home);
    homeLayout->addWidget(new QLabel(tr("Startup Page:"), home), 0, 0);
    homeLayout->addWidget(m_pStartupPage, 0, 1);
    homeLayout->addWidget(new QLabel(tr("Exercise Statistics Preview:"), home), 1, 0);
    homeLayout->addWidget(withUnit(home, m_pExStatsDays, tr("Days")), 1, 1);
    homeLayout->addWidget(new QLabel(tr("Reminders Preview Range:"), home), 2, 0);
    homeLayout->addWidget(withUnit(home, m_pPreviewRange, tr("Days")), 2, 1);
    homeLayout->setColumnStretch(1, 1);

    auto* units = new QGroupBox(tr("Units of Measurement"), this);
    m_pWeight = makeList(units, "weight");
    m_pDistance = makeList(units, "distance");
    m_pLength = makeList(units, "length");
    auto* unitsLayout = new QGridLayout(units);
    unitsLayout->addWidget(new QLabel(tr("Weight:"), units), 0, 0);
    unitsLayout->addWidget(m_pWeight, 0, 1);
    unitsLayout->addWidget(new QLabel(tr("Distance:"), units), 1, 0);
    unitsLayout->addWidget(m_pDistance, 1, 1);
    unitsLayout->addWidget(new QLabel(tr("Length:"), units), 2, 0);
    unitsLayout->addWidget(m_pLength, 2, 1);
    unitsLayout->setColumnStretch(1, 1);

    auto* calendar = new QGroupBox(tr("Calendar"), this);
    m_pWeekday = makeList(calendar, "weekday");
    m_pShowTime = new QCheckBox(tr("Show Time Link"), calendar);
    m_pShowTime->setObjectName(QStringLiteral("showTime"));
    auto* calendarLayout = new QGridLayout(calendar);
    calendarLayout->addWidget(new QLabel(tr("First Weekday:"), calendar), 0, 0);
    calendarLayout->addWidget(m_pWeekday, 0, 1);
    calendarLayout->addWidget(m_pShowTime, 1, 0, 1, 2);
    calendarLayout->setColumnStretch(1, 1);

    // The fields of the three groups line up.
    int widest = 0;
    // findChildren searches all descendants, so the unit labels count too; the widest label sets
    // column 0 in every group, and the fields of all three groups start at the same x.
    for (QLabel* label : findChildren<QLabel*>())
        widest = qMax(widest, label->sizeHint().width());
    for (QGroupBox* group : {home, units, calendar})
        static_cast<QGridLayout*>(group->layout())->setColumnMinimumWidth(0, widest);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(tr("OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("ok"));
    ok->setDefault(true);
    QPushButton* cancel = buttons->addButton(tr("Cancel"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("cancel"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(home);
    layout->addWidget(units);
    layout->addWidget(calendar);
    layout->addWidget(buttons);
    // The dialog takes its layout's size hint and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // OK goes through OnOK rather than accept, so a failed range check keeps the dialog open.
    connect(buttons, &QDialogButtonBox::accepted, this, [this] { OnOK(); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    // Read must come first: showValues copies m_Values into the widgets.
    m_Values.Read(m_Options);
    showValues();
}

void CToviOptionsDlg::showValues()
{
    m_pExStatsDays->setText(QString::number(m_Values.m_nExStatsDays));
    m_pPreviewRange->setText(QString::number(m_Values.m_nPreviewRange));
    // Items are appended, so this fills the lists correctly only once, as the constructor's single
    // call does.
    m_pWeekday->addItems(CToviProfileOptions::WeekdayNames());
    m_pWeekday->setCurrentIndex(m_Values.m_nWeekday);
    m_pShowTime->setChecked(m_Values.m_bShowTime);
    fillUnits(m_pWeight, m_Values.m_Weight);
    fillUnits(m_pDistance, m_Values.m_Distance);
    fillUnits(m_pLength, m_Values.m_Length);
    m_pStartupPage->addItems(CToviProfileOptions::StartupPages());
    m_pStartupPage->setCurrentIndex(m_Values.m_nStartupPage);
}

void CToviOptionsDlg::fillUnits(QComboBox* combo, const CToviProfileOptions::UnitList& list)
{
    combo->addItems(list.m_Units);
    combo->setCurrentIndex(list.m_nSelected);
}

CToviProfileOptions::UnitList CToviOptionsDlg::unitsOf(const QComboBox* combo)
{
    CToviProfileOptions::UnitList list;
    for (int i = 0; i < combo->count(); ++i)
        list.m_Units << combo->itemText(i);
    // The whole list is read back, not just the choice; an empty box gives a selected index of -1.
    list.m_nSelected = combo->currentIndex();
    return list;
}

bool CToviOptionsDlg::checkInteger(QLineEdit* edit, int min, int max, int& value)
{
    // An empty message means the text passed; OnOK then relies on value holding the number.
    // Otherwise the message is shown and the field focused with its text selected for retyping.
    const QString message = CToviProfileOptions::CheckInteger(edit->text(), min, max, value);
    if (message.isEmpty())
        return true;
    toviShowMessageBox(message, QStringLiteral("Toviplan"), MB_OK | MB_ICONEXCLAMATION);
    edit->setFocus();
    edit->selectAll();
    return false;
}

void CToviOptionsDlg::OnOK()
{
    // Working on a copy leaves m_Values and the options untouched when a check fails; the first
    // failing field stops the rest, so a bad statistics value leaves the preview range unchecked.
    CToviProfileOptions values = m_Values;
    if (!checkInteger(m_pExStatsDays, CToviProfileOptions::ExStatsMin, CToviProfileOptions::ExStatsMax,
                      values.m_nExStatsDays) ||
        !checkInteger(m_pPreviewRange, CToviProfileOptions::PreviewMin, CToviProfileOptions::PreviewMax,
                      values.m_nPreviewRange))
        return;
    values.m_nStartupPage = m_pStartupPage->currentIndex();
    values.m_nWeekday = m_pWeekday->currentIndex();
    values.m_bShowTime = m_pShowTime->isChecked();
    values.m_Weight = unitsOf(m_pWeight);
    values.m_Distance = unitsOf(m_pDistance);
    values.m_Length = unitsOf(m_pLength);
    values.Write(m_Options);
    // Compared with the values the dialog started from, before m_Values is replaced.
    const bool unitsChanged = values.UnitsDiffer(m_Values);
    m_Values = values;
    accept();
    // After the dialog is gone, so the views redraw under no open box.
    if (unitsChanged)
        CToviUnitsNotifier::Instance().Announce();
}

/*
 * Edits a report or chart definition. The constructor builds the Properties tab and starts a new
 * report, and Open loads a stored definition over that. m_Items holds the statistic items, and
 * fillList rebuilds the list from it after every add, remove or move. A checked range box disables
 * the date edits and shows what its token resolves to today. accept turns the boxes or the two
 * dates into from and to, checks the name and date order, and saves through
 * CToviReportDefinitions.
 */
#include "CToviReportEditorDlg.h"

#include "CToviEditEx.h"
#include "CToviListCtrl.h"
#include "CToviOptions.h"
#include "CToviProfileOptions.h"
#include "CToviStatsCatalog.h"
#include "CToviStatsItemsDlg.h"
#include "CToviStatsStorage.h"
#include "toviCalendarDates.h"
#include "toviDialog.h"
#include "toviMessageBox.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

// Marked for translation here and translated with tr() when accept shows them.
const char* const CToviReportEditorDlg::kEmptyName =
    QT_TRANSLATE_NOOP("CToviReportEditorDlg", "The name field is empty. Please enter a name.");
const char* const CToviReportEditorDlg::kBadRange = QT_TRANSLATE_NOOP(
    "CToviReportEditorDlg",
    "The From date comes after the To date. Please choose a From date on or before the To date.");

namespace
{
// What a report's name may not hold.
const QString kIllegalChars = QStringLiteral("\\/:*?\"|'<>&%_$;");

// Both tables are indexed by Range, so their order must follow the enum: box i shows
// kRangeTexts[i] and is named kRangeNames[i].
const char* const kRangeTexts[CToviReportEditorDlg::RangeCount] = {
    QT_TRANSLATE_NOOP("CToviReportEditorDlg", "Current Day"),
    QT_TRANSLATE_NOOP("CToviReportEditorDlg", "Current Week"),
    QT_TRANSLATE_NOOP("CToviReportEditorDlg", "Current Month"),
    QT_TRANSLATE_NOOP("CToviReportEditorDlg", "Current Year")};
const char* const kRangeNames[CToviReportEditorDlg::RangeCount] = {"currentDay", "currentWeek",
                                                                   "currentMonth", "currentYear"};
// When several boxes are checked, the first of this order wins.
const CToviReportEditorDlg::Range kRangeOrder[] = {
    CToviReportEditorDlg::CurrentYear, CToviReportEditorDlg::CurrentDay, CToviReportEditorDlg::CurrentMonth,
    CToviReportEditorDlg::CurrentWeek};

// Builds a command button with a translated label and an object name; autoDefault is off so a
// focused button does not take over Enter from OK.
QPushButton* button(const char* text, const char* name, QWidget* parent)
{
    auto* pushed = new QPushButton(CToviReportEditorDlg::tr(text), parent);
    pushed->setObjectName(QLatin1String(name));
    pushed->setAutoDefault(false);
    return pushed;
}
} // namespace

CToviReportEditorDlg::CToviReportEditorDlg(const QString& login, QWidget* parent)
    : QDialog(parent), m_csLogin(login)
{
    setObjectName(QStringLiteral("reportEditor"));
    setModal(true);
    CToviProfileOptions options;
    options.Read(CToviOptions());
    // The profile's weekday is stored one lower than the value used here; it is passed to
    // ResolveRange whenever a range box resolves its dates.
    m_nWeekday = options.m_nWeekday + 1;
    createControls();
    // Every dialog starts as a new report, so Open only has to overwrite what it loads.
    OpenNew(false);
}

CToviReportEditorDlg::~CToviReportEditorDlg() = default;

QString CToviReportEditorDlg::RangeToken(Range range)
{
    static const QString tokens[RangeCount] = {QStringLiteral("$CURRDAY"), QStringLiteral("$CURRWEEK"),
                                               QStringLiteral("$CURRMONTH"), QStringLiteral("$CURRYEAR")};
    // Any value outside the enum, RangeCount included, gives an empty string.
    return range >= 0 && range < RangeCount ? tokens[range] : QString();
}

void CToviReportEditorDlg::createControls()
{
    auto* tabs = new QTabWidget(this);
    auto* page = new QWidget(tabs);
    tabs->addTab(page, tr("Properties"));

    m_pName = new CToviEditEx(page);
    m_pName->setObjectName(QStringLiteral("name"));
    // The edit refuses kIllegalChars, and names are capped at 100 characters.
    m_pName->SetIllegalChars(kIllegalChars);
    m_pName->setPlaceholderText(tr("<Enter report title here>"));
    m_pName->setMaxLength(100);

    const QLocale locale = QLocale::system();
    m_pFrom = toviCalendarDateEdit(QDate::currentDate(), locale, page);
    m_pFrom->setObjectName(QStringLiteral("from"));
    m_pTo = toviCalendarDateEdit(QDate::currentDate(), locale, page);
    m_pTo->setObjectName(QStringLiteral("to"));

    auto* range = new QGroupBox(tr("Date Range"), page);
    auto* rangeLayout = new QGridLayout(range);
    rangeLayout->addWidget(new QLabel(tr("From:"), range), 0, 0);
    rangeLayout->addWidget(m_pFrom, 0, 1);
    rangeLayout->addWidget(new QLabel(tr("To:"), range), 0, 2);
    rangeLayout->addWidget(m_pTo, 0, 3);
    for (int i = 0; i < RangeCount; ++i)
    {
        auto* box = new QCheckBox(tr(kRangeTexts[i]), range);
        box->setObjectName(QLatin1String(kRangeNames[i]));
        m_RangeBoxes[size_t(i)] = box;
        // Boxes sit two per row under the dates: i = 0 and 1 on row 1 at columns 1 and 3, i = 2
        // and 3 on row 2, each spanning two columns.
        rangeLayout->addWidget(box, 1 + i / 2, 1 + (i % 2) * 2, 1, 2);
        // Each box passes its own index to onRangeToggled as a Range.
        connect(box, &QCheckBox::toggled, this,
                [this, i](bool checked) { onRangeToggled(Range(i), checked); });
    }
    rangeLayout->setColumnStretch(1, 1);
    rangeLayout->setColumnStretch(3, 1);

    // The third column shows the item's storage as a readable unit in the user's current units.
    m_pItems = new CToviListCtrl(page, CToviListCtrl::NoSortHeader);
    m_pItems->setObjectName(QStringLiteral("items"));
    m_pItems->setColumnCount(3);
    m_pItems->setHeaderLabels({tr("Group"), tr("Name"), tr("storage")});
    m_pItems->setRootIsDecorated(false);
    m_pItems->setSelectionMode(QAbstractItemView::SingleSelection);
    m_pItems->setColumnWidth(0, 120);
    m_pItems->setColumnWidth(1, 140);
    m_pItems->setMinimumHeight(160);
    // The selection decides which of Remove, Move Up and Move Down are enabled.
    connect(m_pItems, &QTreeWidget::itemSelectionChanged, this, &CToviReportEditorDlg::updateButtons);

    QPushButton* addBody =
        button(QT_TRANSLATE_NOOP("CToviReportEditorDlg", "Add Body Statistic Items"), "addBody", page);
    QPushButton* addExercise = button(
        QT_TRANSLATE_NOOP("CToviReportEditorDlg", "Add Exercise Statistic Items"), "addExercise", page);
    m_pRemove = button(QT_TRANSLATE_NOOP("CToviReportEditorDlg", "Remove Item"), "remove", page);
    m_pUp = button(QT_TRANSLATE_NOOP("CToviReportEditorDlg", "Move Up"), "moveUp", page);
    m_pDown = button(QT_TRANSLATE_NOOP("CToviReportEditorDlg", "Move Down"), "moveDown", page);
    connect(addBody, &QPushButton::clicked, this, &CToviReportEditorDlg::addBodyItems);
    connect(addExercise, &QPushButton::clicked, this, &CToviReportEditorDlg::addExerciseItems);
    connect(m_pRemove, &QPushButton::clicked, this, &CToviReportEditorDlg::removeSelectedItem);
    connect(m_pUp, &QPushButton::clicked, this, [this] { moveItem(-1); });
    connect(m_pDown, &QPushButton::clicked, this, [this] { moveItem(1); });

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(addBody);
    buttons->addWidget(addExercise);
    buttons->addSpacing(8);
    buttons->addWidget(m_pRemove);
    buttons->addSpacing(8);
    buttons->addWidget(m_pUp);
    buttons->addWidget(m_pDown);
    buttons->addStretch(1);
    auto* items = new QHBoxLayout;
    items->addWidget(m_pItems, 1);
    items->addLayout(buttons);

    auto* name = new QFormLayout;
    name->addRow(tr("&Name:"), m_pName);
    auto* pageLayout = new QVBoxLayout(page);
    pageLayout->addLayout(name);
    pageLayout->addWidget(range);
    pageLayout->addWidget(new QLabel(tr("Statistic Items:"), page));
    pageLayout->addLayout(items, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs, 1);
    layout->addWidget(toviOkCancelButtons(this));
    resize(620, 460);
}

void CToviReportEditorDlg::OpenNew(bool chart)
{
    // Every field is reset, the definition's id included, so a reused dialog saves as a new
    // definition.
    m_bChart = chart;
    m_Definition = toviReportDefinitionTag();
    m_Definition.type = chart ? QStringLiteral("chart") : QStringLiteral("report");
    setWindowTitle(chart ? tr("New Chart") : tr("New Report"));
    m_pName->clear();
    // Each uncheck reaches onRangeToggled, which re-enables the date edits once no box is left
    // checked.
    for (QCheckBox* box : m_RangeBoxes)
        box->setChecked(false);
    setDates(QDate::currentDate(), QDate::currentDate());
    m_Items.clear();
    fillList(-1);
    m_pName->setFocus();
}

bool CToviReportEditorDlg::Open(const QString& id)
{
    CToviReportDefinitions definitions(m_csLogin);
    toviReportDefinitionTag definition;
    if (!definitions.Get(id, definition))
    {
        m_csLastError = definitions.GetLastError();
        return false;
    }
    // OpenNew clears the form and sets the chart flag; the stored definition then replaces the
    // fresh one, keeping its id for the save.
    OpenNew(definition.IsChart());
    m_Definition = definition;
    setWindowTitle(definition.name);
    m_pName->setText(definition.name);
    bool token = false;
    // A box is checked only when from and to hold the same token; checking it disables the dates
    // and shows today's version of that range.
    for (int i = 0; i < RangeCount; ++i)
        if (definition.from == RangeToken(Range(i)) && definition.to == definition.from)
        {
            m_RangeBoxes[size_t(i)]->setChecked(true);
            token = true;
        }
    // Stored dates are shown only when no token matched.
    if (!token)
    {
        // A date that cannot be read shows as today.
        const QDate from = CToviReportDefinitions::ParseDate(definition.from);
        const QDate to = CToviReportDefinitions::ParseDate(definition.to);
        setDates(from.isValid() ? from : QDate::currentDate(), to.isValid() ? to : QDate::currentDate());
    }
    m_Items = definition.items;
    fillList(-1);
    return true;
}

void CToviReportEditorDlg::onRangeToggled(Range range, bool checked)
{
    // Checking one box unchecks the others with their signals blocked, so those unchecks do not
    // re-enable the dates. For example, checking Current Month while Current Week is checked
    // leaves only Current Month checked, with both dates disabled.
    if (checked)
    {
        for (int i = 0; i < RangeCount; ++i)
            if (i != range)
            {
                const QSignalBlocker quiet(m_RangeBoxes[size_t(i)]);
                m_RangeBoxes[size_t(i)]->setChecked(false);
            }
        showRange(RangeToken(range));
        m_pFrom->setEnabled(false);
        m_pTo->setEnabled(false);
        return;
    }
    // When the last box is cleared, the dates become editable again and To is limited to From or
    // later.
    for (const QCheckBox* box : m_RangeBoxes)
        if (box->isChecked())
            return;
    m_pFrom->setEnabled(true);
    m_pTo->setEnabled(true);
    m_pTo->setDateRange(m_pFrom->date(), toviCalendarLastDay());
}

void CToviReportEditorDlg::showRange(const QString& token)
{
    QDate first, last;
    // Both ends resolve from the same token against today; a token that cannot be resolved leaves
    // the dates as they were.
    if (!CToviReportDefinitions::ResolveRange(token, token, QDate::currentDate(), m_nWeekday, first, last))
        return;
    setDates(first, last);
}

void CToviReportEditorDlg::setDates(const QDate& from, const QDate& to)
{
    // To may have been limited to the days from a From chosen before.
    m_pTo->setDateRange(toviCalendarFirstDay(), toviCalendarLastDay());
    // Dates are clamped into the calendar's span before they are set.
    m_pFrom->setDate(toviCalendarClamp(from));
    m_pTo->setDate(toviCalendarClamp(to));
}

// Two items are the same only when name, group and storage all match.
bool CToviReportEditorDlg::has(const toviStatsItemTag& item) const
{
    for (const toviStatsItemTag& listed : m_Items)
        if (listed.name == item.name && listed.group == item.group && listed.storage == item.storage)
            return true;
    return false;
}

void CToviReportEditorDlg::addBodyItems()
{
    CToviStatsCatalog catalog(m_csLogin);
    QList<toviStatsItemTag> items;
    if (!catalog.GetBodyItems(items))
    {
        warn(tr("The body statistic items could not be read.\n\n") + catalog.GetLastError());
        return;
    }
    // What the report has already is not offered again.
    QList<toviStatsItemTag> offered;
    // Items the report already has are dropped, and the chooser is not shown when none remain.
    for (const toviStatsItemTag& item : items)
        if (!has(item))
            offered.append(item);
    if (offered.isEmpty())
    {
        toviMessageBox(MB_OK | MB_ICONINFORMATION, tr("All fields are already included."));
        return;
    }
    QList<toviStatsItemTag> chosen;
    // Choose returns false on Cancel, and nothing is added then.
    if (CToviBodyStatsItemsDlg::Choose(this, offered, chosen))
        appendItems(chosen);
}

void CToviReportEditorDlg::addExerciseItems()
{
    CToviStatsCatalog catalog(m_csLogin);
    QList<toviStatsExerciseTag> exercises, chosenExercises;
    if (!catalog.GetExercises(exercises))
    {
        warn(tr("The exercises could not be read.\n\n") + catalog.GetLastError());
        return;
    }
    // The user picks exercises, and every item of each chosen exercise is added.
    if (!CToviExerciseStatsItemsDlg::Choose(this, exercises, chosenExercises))
        return;
    QList<toviStatsItemTag> chosen;
    for (const toviStatsExerciseTag& exercise : chosenExercises)
    {
        QList<toviStatsItemTag> items;
        // An exercise whose items cannot be read is reported and skipped; the other exercises'
        // items still go in.
        if (!catalog.GetExerciseItems(exercise.id, items))
        {
            warn(tr("The items of \"%1\" could not be read.\n\n").arg(exercise.name) +
                 catalog.GetLastError());
            continue;
        }
        chosen.append(items);
    }
    appendItems(chosen);
}

void CToviReportEditorDlg::appendItems(const QList<toviStatsItemTag>& items)
{
    int last = -1;
    for (toviStatsItemTag item : items)
    {
        // category is 0 for a body group and 1 for any other, set on the copy before it is stored.
        item.category = CToviStatsCatalog::IsBodyGroup(item.group) ? 0 : 1;
        // An item is reported once.
        if (has(item))
            continue;
        m_Items.append(item);
        last = int(m_Items.size()) - 1;
    }
    // The last item added ends up selected; if every item was already present the list is not
    // rebuilt.
    if (last >= 0)
        fillList(last);
}

void CToviReportEditorDlg::removeSelectedItem()
{
    const int row = selectedRow();
    if (row < 0)
        return;
    m_Items.removeAt(row);
    // The row that takes the removed one's place stays selected. Removing the last of three rows
    // (row 2) selects row 1, removing row 0 selects the new row 0, and an emptied list selects
    // nothing (-1).
    fillList(std::min(row, int(m_Items.size()) - 1));
}

void CToviReportEditorDlg::moveItem(int by)
{
    const int row = selectedRow();
    const int to = row + by;
    // Moves past either end are ignored, so Move Up on row 0 does nothing.
    if (row < 0 || to < 0 || to >= m_Items.size())
        return;
    m_Items.move(row, to);
    fillList(to);
}

void CToviReportEditorDlg::fillList(int selected)
{
    // The list is rebuilt from m_Items, so row i always shows m_Items[i] and the row indices used
    // above stay valid.
    m_pItems->DeleteAllItems();
    // Units are read anew on every fill, so the storage column follows the current options.
    const toviStatsUnitsTag units = toviStatsUnitsTag::Read(CToviOptions());
    for (const toviStatsItemTag& item : m_Items)
    {
        const int row = m_pItems->InsertItem(m_pItems->GetItemCount(), item.group);
        m_pItems->SetItemText(row, 1, item.name);
        m_pItems->SetItemText(row, 2, CToviStatsStorage(item.storage).GetReadableUnit(units));
    }
    if (selected >= 0)
    {
        m_pItems->SelectItem(selected);
        m_pItems->setCurrentItem(m_pItems->topLevelItem(selected));
    }
    updateButtons();
}

int CToviReportEditorDlg::selectedRow() const
{
    const QList<int> rows = m_pItems->GetSelectedRows();
    // Only the first selected row counts.
    return rows.isEmpty() ? -1 : rows.first();
}

void CToviReportEditorDlg::updateButtons()
{
    const int row = selectedRow();
    m_pRemove->setEnabled(row >= 0);
    m_pUp->setEnabled(row > 0);
    // Move Down needs a row below the selection.
    m_pDown->setEnabled(row >= 0 && row + 1 < m_Items.size());
}

void CToviReportEditorDlg::warn(const QString& text)
{
    toviShowMessageBox(text, QStringLiteral("Toviplan"), MB_OK | MB_ICONWARNING);
}

// Builds the definition from the form; a failed check or a failed save leaves the dialog open with
// the form unchanged.
void CToviReportEditorDlg::accept()
{
    toviReportDefinitionTag definition = m_Definition;
    definition.type = m_bChart ? QStringLiteral("chart") : QStringLiteral("report");
    // The name is trimmed first, so a name of only spaces counts as empty.
    definition.name = m_pName->text().trimmed();
    if (definition.name.isEmpty())
    {
        toviMessageBox(MB_OK | MB_ICONEXCLAMATION, tr(kEmptyName));
        m_pName->setFocus();
        m_pName->selectAll();
        return;
    }
    QString token;
    for (Range range : kRangeOrder)
        if (m_RangeBoxes[range]->isChecked())
        {
            token = RangeToken(range);
            break;
        }
    // A checked box stores its token in both from and to, and the date edits are then ignored.
    if (!token.isEmpty())
        definition.from = definition.to = token;
    else
    {
        // Equal dates are allowed; only a From after To is refused.
        if (m_pFrom->date() > m_pTo->date())
        {
            toviMessageBox(MB_OK | MB_ICONEXCLAMATION, tr(kBadRange));
            m_pFrom->setFocus();
            return;
        }
        // Dates are written in the text form that Open reads back with ParseDate.
        definition.from = CToviReportDefinitions::FormatDate(m_pFrom->date());
        definition.to = CToviReportDefinitions::FormatDate(m_pTo->date());
    }
    definition.items = m_Items;

    CToviReportDefinitions definitions(m_csLogin);
    // On failure the error is kept for GetLastError as well as shown.
    if (!definitions.Save(definition))
    {
        m_csLastError = definitions.GetLastError();
        warn(tr("The report could not be saved.\n\n") + m_csLastError);
        return;
    }
    // m_Definition changes only after a successful save, and GetDefinition returns that saved
    // copy.
    m_Definition = definition;
    QDialog::accept();
}

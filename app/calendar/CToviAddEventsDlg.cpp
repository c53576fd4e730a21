/*
 * Builds the Add Workouts / Add Meals dialog: a file tree of the module, an Available list filled
 * from one file's part names, and a Selected list. Every list row stores its entry as a
 * three-string QStringList, and rowEntry turns it back into a toviScheduleEntryTag for display,
 * for duplicate checks and for the result. Choosing a single item node in the tree loads its
 * outline into Available. Add copies the chosen Available rows that Selected does not yet hold,
 * and Remove deletes the chosen Selected rows. accept() hands the whole Selected list to the
 * caller's schedule function once per day and warns for each day that reports failures.
 */
#include "CToviAddEventsDlg.h"

#include "CToviFileTree.h"
#include "CToviListCtrl.h"
#include "CToviModuleData.h"
#include "toviDialog.h"
#include "toviMessageBox.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

// Stored untranslated and passed through tr() where it is shown; the calendar view uses it too
// when scheduling favorites fails.
const char* const CToviAddEventsDlg::kSnapshotFailed =
    QT_TRANSLATE_NOOP("CToviAddEventsDlg", "The program could not create the data file.");

namespace
{
// Untranslated texts for each module; QT_TRANSLATE_NOOP only marks them, and tr() translates them
// where they are used.
struct RoleTexts
{
    const char* caption;
    const char* files;
    const char* available;
    const char* selected;
    const char* help;
};

const RoleTexts kWorkoutTexts = {
    QT_TRANSLATE_NOOP("CToviAddEventsDlg", "Add Workouts"),
    QT_TRANSLATE_NOOP("CToviAddEventsDlg", "Workout Files:"),
    QT_TRANSLATE_NOOP("CToviAddEventsDlg", "Available Workout(s):"),
    QT_TRANSLATE_NOOP("CToviAddEventsDlg", "Selected Workout(s):"),
    QT_TRANSLATE_NOOP(
        "CToviAddEventsDlg",
        "Select a workout file to see available workouts, and then select the workouts. You can choose any "
        "combination of workouts.")};
const RoleTexts kDietTexts = {QT_TRANSLATE_NOOP("CToviAddEventsDlg", "Add Meals"),
                              QT_TRANSLATE_NOOP("CToviAddEventsDlg", "Diet Files:"),
                              QT_TRANSLATE_NOOP("CToviAddEventsDlg", "Available Meal(s):"),
                              QT_TRANSLATE_NOOP("CToviAddEventsDlg", "Selected Meal(s):"),
                              QT_TRANSLATE_NOOP("CToviAddEventsDlg",
                                                "Select a diet file to see available meals, and then select "
                                                "the meals. You can choose any combination "
                                                "of meals.")};

// A row keeps its entry as {file id, file name, part name}.
QVariant rowData(const toviScheduleEntryTag& entry)
{
    // The field order is fixed: rowEntry reads index 0 as the file id, 1 as the file name and 2 as
    // the part name.
    return QStringList{entry.fileId, entry.fileName, entry.name};
}

// The builder's picture of a workout or a meal, as the favorites list shows it.
QIcon partPicture(const CToviModuleData& data)
{
    static const QIcon workout(QStringLiteral(":/builder/workout.svg"));
    static const QIcon meal(QStringLiteral(":/builder/meal.svg"));
    // Both icons are built once, on the first call, and are then shared; the module type alone
    // picks which one is returned.
    return data.GetType() == toviModuleDiet ? meal : workout;
}

toviScheduleEntryTag rowEntry(const QVariant& data)
{
    const QStringList fields = data.toStringList();
    // Anything other than exactly three strings, such as a row with no data, gives an empty entry
    // instead of reading past the list.
    if (fields.size() != 3)
        return {};
    return {fields.at(0), fields.at(1), fields.at(2)};
}

QList<toviScheduleEntryTag> entriesOf(const CToviListCtrl* list, bool selectedOnly)
{
    // selectedOnly takes the selected rows; otherwise every row from 0 to count-1 is taken.
    QList<int> rows = selectedOnly ? list->GetSelectedRows() : QList<int>();
    if (!selectedOnly)
        for (int row = 0; row < list->GetItemCount(); ++row)
            rows.append(row);
    // Sorting makes the result follow list order, whatever order GetSelectedRows returns.
    std::sort(rows.begin(), rows.end());
    QList<toviScheduleEntryTag> entries;
    for (int row : rows)
        entries.append(rowEntry(list->GetItemData(row)));
    return entries;
}

// A list that only selects whole rows: no sorting, no dragging.
CToviListCtrl* entryList(const QStringList& columns, QWidget* parent)
{
    // The display callback shows the part name in column 0 and the file name in any other column,
    // so the two-column Selected list reads Name and File.
    auto* list = new CToviListCtrl(parent, CToviListCtrl::NoSortHeader,
                                   [](const QVariant& data, int column)
                                   {
                                       const toviScheduleEntryTag entry = rowEntry(data);
                                       return column == 0 ? entry.name : entry.fileName;
                                   });
    list->setColumnCount(int(columns.size()));
    list->setHeaderLabels(columns);
    list->setDragEnabled(false);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->header()->setStretchLastSection(true);
    list->setMinimumSize(220, 150);
    return list;
}

QLabel* caption(const char* text, QWidget* buddy, QWidget* parent)
{
    auto* label = new QLabel(CToviAddEventsDlg::tr(text), parent);
    label->setBuddy(buddy);
    return label;
}
} // namespace

CToviAddEventsDlg::CToviAddEventsDlg(CToviModuleData& data, const QList<QDate>& days, Schedule schedule,
                                     QWidget* parent)
    : QDialog(parent), m_Data(data), m_Days(days), m_Schedule(std::move(schedule))
{
    // Only the diet module gets the meal texts; any other type gets the workout texts.
    const RoleTexts& texts = data.GetType() == toviModuleDiet ? kDietTexts : kWorkoutTexts;
    setWindowTitle(tr(texts.caption));
    setModal(true);

    auto* help = new QLabel(tr(texts.help), this);
    help->setObjectName(QStringLiteral("help"));
    help->setWordWrap(true);

    m_pTree = new CToviFileTree(this);
    m_pTree->setObjectName(QStringLiteral("files"));
    m_pTree->setDragDropMode(QAbstractItemView::NoDragDrop);
    m_pTree->setMinimumSize(220, 320);
    // The module is loaded only if it is not loaded yet. When loading fails, the tree stays empty
    // and a message appears only if the data reports an error text.
    if (m_Data.IsLoaded() || m_Data.Load())
        m_pTree->Fill(m_Data.BuildFileTree());
    else if (!m_Data.GetLastError().isEmpty())
        toviShowMessageBox(m_Data.GetLastError(), QStringLiteral("Toviplan"), MB_OK | MB_ICONWARNING);

    m_pAvailable = entryList({tr("Name")}, this);
    m_pAvailable->setObjectName(QStringLiteral("available"));
    m_pSelected = entryList({tr("Name"), tr("File")}, this);
    m_pSelected->setObjectName(QStringLiteral("selected"));

    m_pAdd = new QPushButton(tr("&Add"), this);
    m_pAdd->setObjectName(QStringLiteral("add"));
    // Neither button is auto-default, so Enter does not trigger Add or Remove while they have
    // focus and still reaches the dialog's default OK.
    m_pAdd->setAutoDefault(false);
    m_pRemove = new QPushButton(tr("&Remove"), this);
    m_pRemove->setObjectName(QStringLiteral("remove"));
    m_pRemove->setAutoDefault(false);
    auto* moves = new QHBoxLayout;
    moves->addStretch(1);
    moves->addWidget(m_pAdd);
    moves->addWidget(m_pRemove);
    moves->addStretch(1);

    auto* grid = new QGridLayout;
    grid->addWidget(caption(texts.files, m_pTree, this), 0, 0);
    // The tree spans rows 1 to 5 of column 0. Column 1 stacks Available, the button row, the
    // Selected caption and Selected over those same rows.
    grid->addWidget(m_pTree, 1, 0, 5, 1);
    grid->addWidget(caption(texts.available, m_pAvailable, this), 0, 1);
    grid->addWidget(m_pAvailable, 1, 1);
    grid->addLayout(moves, 2, 1);
    grid->addWidget(caption(texts.selected, m_pSelected, this), 3, 1);
    grid->addWidget(m_pSelected, 4, 1, 2, 1);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(help);
    layout->addLayout(grid);
    layout->addWidget(toviOkCancelButtons(this));

    connect(m_pTree, &QTreeWidget::itemSelectionChanged, this, &CToviAddEventsDlg::onTreeSelection);
    connect(m_pAvailable, &QTreeWidget::itemSelectionChanged, this, &CToviAddEventsDlg::updateButtons);
    connect(m_pSelected, &QTreeWidget::itemSelectionChanged, this, &CToviAddEventsDlg::updateButtons);
    connect(m_pAvailable, &QTreeWidget::itemDoubleClicked, this, &CToviAddEventsDlg::add);
    connect(m_pSelected, &QTreeWidget::itemDoubleClicked, this, &CToviAddEventsDlg::remove);
    connect(m_pAdd, &QPushButton::clicked, this, &CToviAddEventsDlg::add);
    connect(m_pRemove, &QPushButton::clicked, this, &CToviAddEventsDlg::remove);
    // Sets the starting button state: both buttons start disabled because both lists start empty.
    updateButtons();
    m_pTree->setFocus();
}

QList<toviScheduleEntryTag> CToviAddEventsDlg::GetSelected() const
{
    // Returns every row, not only the chosen ones, because the result is what the user gathered.
    return entriesOf(m_pSelected, false);
}

bool CToviAddEventsDlg::ShowFile(const QString& id)
{
    // Clearing comes first, so a file that fails to load leaves Available empty.
    m_pAvailable->DeleteAllItems();
    const std::optional<toviItemOutlineTag> item = m_Data.LoadOutline(id);
    if (!item)
    {
        updateButtons();
        return false;
    }
    // Names are compared as text, never put into a path, so any character
    // in them works.
    for (const QString& name : item->partNames)
    {
        // Each part name becomes one row that carries the file id and the outline's display name.
        const toviScheduleEntryTag entry{id, item->name, name};
        m_pAvailable->InsertItem(-1, entry.name, rowData(entry), partPicture(m_Data));
    }
    updateButtons();
    return true;
}

void CToviAddEventsDlg::accept()
{
    const QList<toviScheduleEntryTag> entries = GetSelected();
    // Every day gets the same entries. A day whose call reports one or more failures produces its
    // own message, and the loop goes on to the next day. With no schedule function nothing is
    // stored, but the dialog still closes.
    for (const QDate& day : std::as_const(m_Days))
        if (m_Schedule && m_Schedule(day, entries) > 0)
            toviMessageBox(MB_OK | MB_ICONEXCLAMATION, tr(kSnapshotFailed));
    QDialog::accept();
}

void CToviAddEventsDlg::onTreeSelection()
{
    const QList<QTreeWidgetItem*> nodes = m_pTree->selectedItems();
    // Only a single selected item node fills Available; several nodes, a folder or no selection
    // clears it.
    if (nodes.size() == 1 && CToviFileTree::Kind(nodes.first()) == CToviModuleData::Item)
    {
        // A failed load that has no error text stays silent.
        if (!ShowFile(CToviFileTree::Id(nodes.first())) && !m_Data.GetLastError().isEmpty())
            toviShowMessageBox(m_Data.GetLastError(), QStringLiteral("Toviplan"), MB_OK | MB_ICONWARNING);
        return;
    }
    m_pAvailable->DeleteAllItems();
    updateButtons();
}

void CToviAddEventsDlg::add()
{
    // Duplicates are judged on all three fields, so the same part name from two files can both be
    // selected. Entries already present are skipped, and Available keeps its rows.
    const QList<toviScheduleEntryTag> present = GetSelected();
    for (const toviScheduleEntryTag& entry : entriesOf(m_pAvailable, true))
        if (!present.contains(entry))
            m_pSelected->InsertItem(-1, entry.name, rowData(entry), partPicture(m_Data));
    updateButtons();
}

void CToviAddEventsDlg::remove()
{
    QList<int> rows = m_pSelected->GetSelectedRows();
    // Deleting from the highest row down keeps the lower row numbers valid; for example, rows
    // {1,3} delete row 3 first, then row 1.
    std::sort(rows.rbegin(), rows.rend());
    for (int row : rows)
        m_pSelected->DeleteItem(row);
    updateButtons();
}

void CToviAddEventsDlg::updateButtons()
{
    // Add needs at least one chosen Available row, and Remove needs at least one chosen Selected
    // row.
    m_pAdd->setEnabled(!m_pAvailable->GetSelectedRows().isEmpty());
    m_pRemove->setEnabled(!m_pSelected->GetSelectedRows().isEmpty());
}

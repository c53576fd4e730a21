/*
 * Builds the multi-select choosers for body and exercise statistic items on one base dialog. The
 * base constructor lays out the prompt, a list with one column per header and OK/Cancel, and keeps
 * OK enabled only while a row is selected. Each derived constructor then fills the rows, storing
 * in each row's item data the index of its item in the list the dialog was given, so selections
 * are read back through that index whatever order the rows are shown in. The static Choose
 * functions run a dialog through runChooser and copy out the selection only on OK.
 */
#include "CToviStatsItemsDlg.h"

#include "CToviListCtrl.h"
#include "CToviOptions.h"
#include "CToviStatsStorage.h"
#include "toviDialog.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace
{
// Runs a chooser through the dialogs' seam; chosen is filled on OK.
template <class Dialog, class Item>
bool runChooser(QWidget* parent, const QList<Item>& offered, QList<Item>& chosen,
                QList<Item> (Dialog::*selected)() const)
{
    // The dialog lives on the stack for the run; on Cancel chosen is left exactly as the caller
    // passed it.
    Dialog dialog(offered, parent);
    if (toviExecDialog(dialog) != QDialog::Accepted)
        return false;
    // The pointer to member lets both derived dialogs share this helper, each naming its own
    // getter.
    chosen = (dialog.*selected)();
    return true;
}
} // namespace

CToviStatsItemsDlg::CToviStatsItemsDlg(const QString& caption, const QStringList& headers, QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(caption);
    setModal(true);

    auto* label = new QLabel(Prompt(), this);
    label->setObjectName(QStringLiteral("prompt"));
    m_pList = new CToviListCtrl(this, CToviListCtrl::NoSortHeader);
    m_pList->setObjectName(QStringLiteral("items"));
    m_pList->setColumnCount(int(headers.size()));
    m_pList->setHeaderLabels(headers);
    m_pList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_pList->setDragEnabled(false);
    m_pList->setMinimumSize(340, 260);
    label->setBuddy(m_pList);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(m_pList);
    layout->addWidget(toviOkCancelButtons(this, &m_pOk));

    // Run once at once, before the derived constructor adds any rows, so OK starts disabled.
    const auto update = [this] { m_pOk->setEnabled(!m_pList->GetSelectedRows().isEmpty()); };
    connect(m_pList, &QTreeWidget::itemSelectionChanged, this, update);
    // A double click accepts with whatever is selected at that moment.
    connect(m_pList, &QTreeWidget::itemDoubleClicked, this, [this] { accept(); });
    update();
    m_pList->setFocus();
}

QList<int> CToviStatsItemsDlg::selectedRows() const
{
    QList<int> indexes;
    // Display rows are mapped to the stored indexes, not used as indexes themselves.
    for (int row : m_pList->GetSelectedRows())
        indexes.append(m_pList->GetItemData(row).toInt());
    // Sorting puts the result in the order offered: rows holding indexes 3 and 0 give [0, 3].
    std::sort(indexes.begin(), indexes.end());
    return indexes;
}

// Body statistic items ---------------------------------------------------------------

CToviBodyStatsItemsDlg::CToviBodyStatsItemsDlg(const QList<toviStatsItemTag>& items, QWidget* parent)
    : CToviStatsItemsDlg(tr("Body Statistic Items"), {tr("Name"), tr("Storage")}, parent), m_Items(items)
{
    // Units are read once from the options so every storage below shows its unit the same way.
    const toviStatsUnitsTag units = toviStatsUnitsTag::Read(CToviOptions());
    for (int i = 0; i < int(m_Items.size()); ++i)
    {
        // The row's data i is the item's index in m_Items; here rows also appear in the order
        // given.
        const int row = m_pList->InsertItem(i, m_Items[i].name, i);
        m_pList->SetItemText(row, 1, CToviStatsStorage(m_Items[i].storage).GetReadableUnit(units));
    }
    // The name column takes the spare width while the storage column is sized to its text.
    m_pList->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_pList->header()->setStretchLastSection(false);
    m_pList->resizeColumnToContents(1);
}

QList<toviStatsItemTag> CToviBodyStatsItemsDlg::GetSelectedItems() const
{
    QList<toviStatsItemTag> chosen;
    for (int index : selectedRows())
        chosen.append(m_Items[index]);
    return chosen;
}

bool CToviBodyStatsItemsDlg::Choose(QWidget* parent, const QList<toviStatsItemTag>& items,
                                    QList<toviStatsItemTag>& chosen)
{
    return runChooser(parent, items, chosen, &CToviBodyStatsItemsDlg::GetSelectedItems);
}

// Exercise statistic items -----------------------------------------------------------

CToviExerciseStatsItemsDlg::CToviExerciseStatsItemsDlg(const QList<toviStatsExerciseTag>& exercises,
                                                       QWidget* parent)
    : CToviStatsItemsDlg(tr("Exercise Statistic Items"), {tr("Name")}, parent), m_Exercises(exercises)
{
    // Sorted by name whatever order they come in; the rows keep their index.
    QList<int> order;
    // order starts as 0..n-1 and is sorted by name ignoring case; stable_sort keeps equal names in
    // their given order, e.g. names "b", "A", "a" give [1, 2, 0].
    for (int i = 0; i < int(m_Exercises.size()); ++i)
        order.append(i);
    std::stable_sort(
        order.begin(), order.end(),
        [this](int left, int right)
        { return m_Exercises[left].name.compare(m_Exercises[right].name, Qt::CaseInsensitive) < 0; });
    for (int index : order)
        m_pList->InsertItem(m_pList->GetItemCount(), m_Exercises[index].name, index);
}

QList<toviStatsExerciseTag> CToviExerciseStatsItemsDlg::GetSelectedExercises() const
{
    QList<toviStatsExerciseTag> chosen;
    // The stored index is read directly rather than through selectedRows, so these indexes are not
    // sorted into the order given.
    for (int row : m_pList->GetSelectedRows())
        chosen.append(m_Exercises[m_pList->GetItemData(row).toInt()]);
    return chosen;
}

bool CToviExerciseStatsItemsDlg::Choose(QWidget* parent, const QList<toviStatsExerciseTag>& exercises,
                                        QList<toviStatsExerciseTag>& chosen)
{
    return runChooser(parent, exercises, chosen, &CToviExerciseStatsItemsDlg::GetSelectedExercises);
}

// The part of CToviBuilderView that shows the library under the open file:
// the caption with the search box, the list of exercises or foods with their
// icons, its information page beside it, and the list's own commands
// (Delete, Reload, and New in the Diet Planner).

#include "CToviBuilderView.h"

#include "CToviColorScheme.h"
#include "CToviHtmlCtrl.h"
#include "CToviLibrary.h"
#include "CToviListCtrl.h"
#include "CToviModuleData.h"
#include "CToviNewFoodDlg.h"
#include "toviBuilderDialog.h"
#include "toviLibraryList.h"
#include "toviMessageBox.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QShortcut>

#include <algorithm>

namespace
{
// The page holds the elements "title", "instr" and "data" that updateListInfo fills.
const QString kListInfoPage = QStringLiteral("LISTINFO.HTM");

// Single-set and multi-set entries, exercises and foods.
QIcon entryPicture(bool diet, int sets)
{
    // The icons are built once and shared by every call. A sets value above 1 picks the plural
    // picture, so a diet entry with 3 sets gets libfoods while 0 or 1 gets libfood.
    static const QIcon exercise(QStringLiteral(":/builder/libexercise.svg"));
    static const QIcon exercises(QStringLiteral(":/builder/libexercises.svg"));
    static const QIcon food(QStringLiteral(":/builder/libfood.svg"));
    static const QIcon foods(QStringLiteral(":/builder/libfoods.svg"));
    if (diet)
        return sets > 1 ? foods : food;
    return sets > 1 ? exercises : exercise;
}
} // namespace

QWidget* CToviBuilderView::createLibraryBar(QWidget* parent)
{
    auto* bar = new QWidget(parent);
    bar->setObjectName(QStringLiteral("libraryBar"));
    bar->setAttribute(Qt::WA_StyledBackground);
    m_pLibraryCaption = new QLabel(IsDiet() ? tr("Food Library") : tr("Exercise Library"), bar);
    m_pLibraryCaption->setObjectName(QStringLiteral("libraryCaption"));
    // The pale accent band with the heading colour of the colour scheme.
    const auto colour = [bar, caption = m_pLibraryCaption]
    {
        const CToviColorScheme& scheme = CToviColorScheme::Instance();
        bar->setStyleSheet(QStringLiteral("#libraryBar { background: %1; }")
                               .arg(scheme.Get(CToviColorScheme::AccentPale).name()));
        caption->setStyleSheet(QStringLiteral("QLabel { color: %1; font-weight: bold; }")
                                   .arg(scheme.Get(CToviColorScheme::HeadText).name()));
    };
    // The colours are applied once now and again on every schemeChanged. Because the connection's
    // context is bar, it ends when the bar is destroyed.
    colour();
    connect(&CToviColorScheme::Instance(), &CToviColorScheme::schemeChanged, bar, colour);
    m_pSearch = new QLineEdit(bar);
    m_pSearch->setObjectName(QStringLiteral("librarySearch"));
    m_pSearch->setPlaceholderText(IsDiet() ? tr("Search foods") : tr("Search exercises"));
    m_pSearch->setClearButtonEnabled(true);
    m_pSearch->setMaximumWidth(260);
    auto* layout = new QHBoxLayout(bar);
    layout->setContentsMargins(6, 2, 2, 2);
    layout->addWidget(m_pLibraryCaption);
    layout->addStretch(1);
    // The spacer and the search box share the spare width equally until the box reaches its
    // 260-pixel limit.
    layout->addWidget(m_pSearch, 1);
    // Every key filters at once: a keystroke costs a few milliseconds even
    // in a library of thousands (bench_library).
    connect(m_pSearch, &QLineEdit::textChanged, this, [this] { filterLibrary(); });
    return bar;
}

QWidget* CToviBuilderView::createLibraryRow(QWidget* parent)
{
    auto* row = new QWidget(parent);
    m_pLibrary = new CToviListCtrl(row, CToviListCtrl::NoColumnHeader);
    m_pLibrary->setObjectName(QStringLiteral("libraryList"));
    m_pLibrary->setContextMenuPolicy(Qt::CustomContextMenu);
    m_pLibrary->setFixedHeight(m_nLibraryHeight);
    m_pListInfo = new CToviHtmlCtrl(row);
    m_pListInfo->setObjectName(QStringLiteral("listInfo"));
    m_pListInfo->SetLoadWhenShown(true);
    m_pListInfo->LoadPage(kListInfoPage);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    // The 3:2 stretch gives the list three fifths of the row's width and the information page two
    // fifths.
    layout->addWidget(m_pLibrary, 3);
    layout->addWidget(m_pListInfo, 2);

    connect(m_pLibrary, &QTreeWidget::itemSelectionChanged, this, [this] { updateListInfo(); });
    // Qt::WidgetShortcut makes Delete fire only while the library list has focus, so Delete
    // pressed in another pane never deletes library entries.
    auto* remove = new QShortcut(QKeySequence::Delete, m_pLibrary, nullptr, nullptr, Qt::WidgetShortcut);
    connect(remove, &QShortcut::activated, this,
            [this] { RunCommand(toviBuilderCommand::DeleteLibraryItem); });
    // Filled again once the page has loaded, because the elements it writes only exist after
    // loading.
    connect(m_pListInfo, &CToviHtmlView::documentComplete, this, [this] { updateListInfo(); });
    return row;
}

void CToviBuilderView::reloadLibrary()
{
    // Without module data there is no profile, so the library is dropped and the list emptied.
    if (!m_pData)
    {
        m_pLibraryData.reset();
        fillLibraryList();
        return;
    }
    // The library object is rebuilt only when the login changed; otherwise the existing one
    // reloads.
    if (!m_pLibraryData || m_pLibraryData->GetLogin() != m_pData->GetLogin())
        m_pLibraryData = std::make_unique<CToviLibrary>(m_pData->GetLogin(), m_Type);
    // A load failure is warned about, but the list is still filled from whatever the library
    // holds.
    if (!m_pLibraryData->Load())
        showWarnings({m_pLibraryData->GetLastError()});
    fillLibraryList();
}

void toviFillLibraryList(CToviListCtrl& list, const CToviLibrary* library, toviLibraryFilterTag& filter)
{
    list.DeleteAllItems();
    // The filter is reset so that the next search cannot narrow from a previous text.
    filter = {};
    if (!library)
        return;
    const std::vector<toviLibraryEntryTag>& entries = library->GetEntries();
    QStringList names;
    QVariantList ids;
    QList<QIcon> pictures;
    names.reserve(qsizetype(entries.size()));
    ids.reserve(qsizetype(entries.size()));
    pictures.reserve(qsizetype(entries.size()));
    for (const toviLibraryEntryTag& entry : entries)
    {
        names.append(entry.name);
        ids.append(entry.id);
        pictures.append(entryPicture(library->IsDiet(), entry.sets));
    }
    // In the library's order: the list's own sort would order them
    // differently from the file tree.
    list.AppendItems(names, ids, pictures);
    // One zero per entry: the hidden vector runs parallel to the rows, and nothing is hidden yet.
    filter.hidden.assign(entries.size(), 0);
}

void toviFilterLibraryList(CToviListCtrl& list, const CToviLibrary& library, const QString& text,
                           toviLibraryFilterTag& filter)
{
    std::vector<char>& hidden = filter.hidden;
    // A longer text finds no row that the shorter one hid.
    std::vector<char> shown;
    // The search narrows only when the new text extends the old one after case folding. For
    // example, "Ben" after "be" passes just the rows still shown. On the first search, or after
    // deleting letters, shown stays empty.
    if (!filter.text.isEmpty() && text.toCaseFolded().startsWith(filter.text.toCaseFolded()))
    {
        shown.reserve(hidden.size());
        for (char hide : hidden)
            shown.push_back(!hide);
    }
    const std::vector<char> found = library.Match(text, shown);
    filter.text = text;
    // The smallest of the three sizes bounds the loop, so no vector or list row is indexed past
    // its end.
    const int rows = int(std::min({found.size(), hidden.size(), size_t(list.GetItemCount())}));
    // Only the rows that change are touched: the next letter typed mostly
    // hides a few more.
    for (int row = 0; row < rows; ++row)
    {
        const char hide = !found[size_t(row)];
        if (hide != hidden[size_t(row)])
        {
            list.setRowHidden(row, QModelIndex(), hide);
            hidden[size_t(row)] = hide;
        }
    }
    // Selected rows that became hidden are deselected, so the selection holds only rows the user
    // can see.
    for (QTreeWidgetItem* item : list.selectedItems())
    {
        if (item->isHidden())
            item->setSelected(false);
    }
}

void CToviBuilderView::fillLibraryList()
{
    toviFillLibraryList(*m_pLibrary, m_pLibraryData.get(), m_LibraryFilter);
    // Reapplying the filter keeps the current search in force after every refill.
    filterLibrary();
    updateListInfo();
}

void CToviBuilderView::filterLibrary()
{
    if (m_pLibraryData)
        toviFilterLibraryList(*m_pLibrary, *m_pLibraryData, m_pSearch->text(), m_LibraryFilter);
}

QStringList CToviBuilderView::GetSelectedLibraryIds() const
{
    QStringList ids;
    for (int row : m_pLibrary->GetSelectedRows())
    {
        // Rows beyond the hidden vector count as visible, and hidden rows are skipped even when
        // still selected.
        if (size_t(row) >= m_LibraryFilter.hidden.size() || !m_LibraryFilter.hidden[size_t(row)])
            ids.append(m_pLibrary->GetItemData(row).toString());
    }
    return ids;
}

void CToviBuilderView::updateListInfo()
{
    // Without a library, m_ListInfo is set from a default-constructed tag.
    m_ListInfo = m_pLibraryData ? m_pLibraryData->GetInfo(GetSelectedLibraryIds()) : toviLibraryInfoTag();
    m_pListInfo->SetElementHtml(QStringLiteral("title"), m_ListInfo.title);
    m_pListInfo->SetElementHtml(QStringLiteral("instr"), m_ListInfo.instructions);
    m_pListInfo->SetElementHtml(QStringLiteral("data"), m_ListInfo.data);
}

void CToviBuilderView::onDeleteLibraryItems()
{
    const QStringList ids = GetSelectedLibraryIds();
    if (ids.isEmpty() || !m_pLibraryData)
        return;
    // Only a Yes answer proceeds with the deletion.
    if (toviShowMessageBox(QCoreApplication::translate("CToviLibrary", CToviLibrary::kDeleteQuestion),
                           QStringLiteral("Toviplan"), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    // On failure the list is left untouched and the library's error is shown.
    if (!m_pLibraryData->Delete(ids))
    {
        warn(m_pLibraryData->GetLastError());
        return;
    }
    fillLibraryList();
}

void CToviBuilderView::onNewFood()
{
    if (!m_pLibraryData)
        return;
    CToviNewFoodDlg dialog(this);
    // The dialog is handed a check that asks the library about the food entered.
    dialog.SetCheck([this](const toviNewFoodTag& food) { return m_pLibraryData->CheckFood(food); });
    if (toviExecDialog(dialog) != QDialog::Accepted)
        return;
    // An empty id means the food was not added.
    const QString id = m_pLibraryData->AddFood(dialog.GetFood());
    if (id.isEmpty())
    {
        warn(m_pLibraryData->GetLastError());
        return;
    }
    fillLibraryList();
    // The list is refilled first so that the new entry has a row to select.
    selectLibraryEntry(id);
}

void CToviBuilderView::selectLibraryEntry(const QString& id)
{
    // Shown whatever was searched for, and chosen alone.
    m_pSearch->clear();
    // Clearing the search fires textChanged, which runs filterLibrary and unhides every row, so
    // the new entry is visible.
    m_pLibrary->DeselectAllItems();
    // When there is no library, row is -1, and QTreeWidget::topLevelItem returns null for any
    // index out of range, so nothing gets selected.
    const int row = m_pLibraryData ? m_pLibraryData->IndexOf(id) : -1;
    if (QTreeWidgetItem* item = m_pLibrary->topLevelItem(row))
    {
        m_pLibrary->setCurrentItem(item);
        m_pLibrary->scrollToItem(item);
    }
}

/*
 * Builds the library pane: a caption bar with a search box, and below it the library list beside
 * an HTML information page. Reload creates or reuses the CToviLibrary for a login and loads it.
 * fillList then rebuilds the rows in library order and resets m_Filter, filter hides the rows the
 * search text does not match, and updateInfo writes the information for the selected shown ids
 * into the page. m_Filter.hidden holds one flag per row and has to stay in step with the list, so
 * every refill goes through toviFillLibraryList before any filtering. Delete and New Food change
 * the library first and then refill the list.
 */
#include "CToviBuilderLibraryPane.h"

#include "CToviColorScheme.h"
#include "CToviHtmlCtrl.h"
#include "CToviListCtrl.h"
#include "CToviNewFoodDlg.h"
#include "toviDialog.h"
#include "toviMessageBox.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QShortcut>
#include <QVBoxLayout>

#include <algorithm>

namespace
{
const QString kListInfoPage = QStringLiteral("LISTINFO.HTM");

// Single-set and multi-set entries, exercises and foods.
QIcon entryPicture(bool diet, int sets)
{
    // The icons are static, so each one is loaded once and shared by every row and by both
    // modules.
    static const QIcon exercise(QStringLiteral(":/builder/libexercise.svg"));
    static const QIcon exercises(QStringLiteral(":/builder/libexercises.svg"));
    static const QIcon food(QStringLiteral(":/builder/libfood.svg"));
    static const QIcon foods(QStringLiteral(":/builder/libfoods.svg"));
    if (diet)
        return sets > 1 ? foods : food;
    return sets > 1 ? exercises : exercise;
}

void warn(const QString& text)
{
    // An empty message shows no box, so a failure that left no error text stays silent.
    if (!text.isEmpty())
        toviShowMessageBox(text, QStringLiteral("Toviplan"), MB_OK | MB_ICONWARNING);
}
} // namespace

CToviBuilderLibraryPane::CToviBuilderLibraryPane(toviModuleType type, int listHeight, QWidget* parent)
    : QWidget(parent), m_Type(type)
{
    setObjectName(QStringLiteral("libraryPane"));
    m_pBar = createBar();
    QWidget* row = createRow(listHeight);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_pBar);
    layout->addWidget(row);
}

CToviBuilderLibraryPane::~CToviBuilderLibraryPane() = default;

QWidget* CToviBuilderLibraryPane::createBar()
{
    const bool diet = m_Type == toviModuleDiet;
    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("libraryBar"));
    bar->setAttribute(Qt::WA_StyledBackground);
    m_pCaption = new QLabel(diet ? tr("Food Library") : tr("Exercise Library"), bar);
    m_pCaption->setObjectName(QStringLiteral("libraryCaption"));
    // The pale accent band with the heading colour of the colour scheme.
    const auto colour = [bar, caption = m_pCaption]
    {
        const CToviColorScheme& scheme = CToviColorScheme::Instance();
        bar->setStyleSheet(QStringLiteral("#libraryBar { background: %1; }")
                               .arg(scheme.Get(CToviColorScheme::AccentPale).name()));
        caption->setStyleSheet(QStringLiteral("QLabel { color: %1; font-weight: bold; }")
                                   .arg(scheme.Get(CToviColorScheme::HeadText).name()));
    };
    colour();
    connect(&CToviColorScheme::Instance(), &CToviColorScheme::schemeChanged, bar, colour);
    m_pSearch = new QLineEdit(bar);
    m_pSearch->setObjectName(QStringLiteral("librarySearch"));
    m_pSearch->setPlaceholderText(diet ? tr("Search foods") : tr("Search exercises"));
    m_pSearch->setClearButtonEnabled(true);
    m_pSearch->setMaximumWidth(260);
    auto* layout = new QHBoxLayout(bar);
    layout->setContentsMargins(6, 2, 2, 2);
    layout->addWidget(m_pCaption);
    layout->addStretch(1);
    layout->addWidget(m_pSearch, 1);
    // Every key filters at once: a keystroke costs a few milliseconds even
    // in a library of thousands (bench_library).
    connect(m_pSearch, &QLineEdit::textChanged, this, [this] { filter(); });
    return bar;
}

QWidget* CToviBuilderLibraryPane::createRow(int listHeight)
{
    auto* row = new QWidget(this);
    m_pList = new CToviListCtrl(row, CToviListCtrl::NoColumnHeader);
    m_pList->setObjectName(QStringLiteral("libraryList"));
    m_pList->setContextMenuPolicy(Qt::CustomContextMenu);
    m_pList->setFixedHeight(listHeight);
    m_pInfoView = new CToviHtmlCtrl(row);
    m_pInfoView->setObjectName(QStringLiteral("listInfo"));
    m_pInfoView->SetLoadWhenShown(true);
    // The page's three elements are filled by updateInfo both when the selection changes and on
    // documentComplete, so content set before the page finished loading is written again once it
    // has.
    m_pInfoView->LoadPage(kListInfoPage);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    layout->addWidget(m_pList, 3);
    layout->addWidget(m_pInfoView, 2);

    connect(m_pList, &QTreeWidget::itemSelectionChanged, this, [this] { updateInfo(); });
    connect(m_pList, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { emit menuRequested(m_pList->viewport()->mapToGlobal(pos)); });
    // Delete acts only while the list has focus, and it only emits deletePressed; the view decides
    // what runs.
    auto* remove = new QShortcut(QKeySequence::Delete, m_pList, nullptr, nullptr, Qt::WidgetShortcut);
    connect(remove, &QShortcut::activated, this, &CToviBuilderLibraryPane::deletePressed);
    connect(m_pInfoView, &CToviHtmlView::documentComplete, this, [this] { updateInfo(); });
    return row;
}

void CToviBuilderLibraryPane::SetListHeight(int height)
{
    m_pList->setFixedHeight(height);
}

void CToviBuilderLibraryPane::Reload(const QString& login)
{
    // An empty login drops the library, and fillList then leaves the list empty.
    if (login.isEmpty())
        m_pLibrary.reset();
    else
    {
        // The library object is kept while the login stays the same and is replaced only when it
        // changes; Load is called either way. A failed load emits readFailed and still goes on to
        // fillList with whatever entries the library holds.
        if (!m_pLibrary || m_pLibrary->GetLogin() != login)
            m_pLibrary = std::make_unique<CToviLibrary>(login, m_Type);
        if (!m_pLibrary->Load())
            emit readFailed(m_pLibrary->GetLastError());
    }
    fillList();
}

void toviFillLibraryList(CToviListCtrl& list, const CToviLibrary* library, toviLibraryFilterTag& filter)
{
    // Clearing the list and resetting the filter together keeps hidden aligned with the rows.
    // Without a library both stay empty.
    list.DeleteAllItems();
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
        // An entry with more than one set gets the plural icon, for example the exercises icon
        // instead of the exercise icon.
        pictures.append(entryPicture(library->IsDiet(), entry.sets));
    }
    // In the library's order: the list's own sort would order them
    // differently from the file tree.
    list.AppendItems(names, ids, pictures);
    // Every row starts shown, with one flag per entry in the same order as the rows.
    filter.hidden.assign(entries.size(), 0);
}

void toviFilterLibraryList(CToviListCtrl& list, const CToviLibrary& library, const QString& text,
                           toviLibraryFilterTag& filter)
{
    std::vector<char>& hidden = filter.hidden;
    // A longer text finds no row that the shorter one hid.
    std::vector<char> shown;
    // Narrowing: when the new text starts with the old one, ignoring case, only the rows now shown
    // are passed to Match as candidates. Example: after "pu", typing "pus" searches only the rows
    // "pu" left visible. Otherwise, or when the old text was empty, Match gets an empty vector.
    if (!filter.text.isEmpty() && text.toCaseFolded().startsWith(filter.text.toCaseFolded()))
    {
        shown.reserve(hidden.size());
        for (char hide : hidden)
            shown.push_back(!hide);
    }
    const std::vector<char> found = library.Match(text, shown);
    filter.text = text;
    // The loop stops at the shortest of the three lengths, so a result, flag vector or list of a
    // different size is never indexed past its end.
    const int rows = int(std::min({found.size(), hidden.size(), size_t(list.GetItemCount())}));
    // Only the rows that change are touched: the next letter typed mostly
    // hides a few more.
    for (int row = 0; row < rows; ++row)
    {
        const char hide = !found[size_t(row)];
        // setRowHidden is called only for rows whose flag changes, and hidden is updated with it.
        if (hide != hidden[size_t(row)])
        {
            list.setRowHidden(row, QModelIndex(), hide);
            hidden[size_t(row)] = hide;
        }
    }
    // Selected rows that became hidden are deselected, so the selection holds only shown rows.
    for (QTreeWidgetItem* item : list.selectedItems())
    {
        if (item->isHidden())
            item->setSelected(false);
    }
}

void CToviBuilderLibraryPane::fillList()
{
    toviFillLibraryList(*m_pList, m_pLibrary.get(), m_Filter);
    // The refill reset filter.text, so this applies the search box's current text to every row,
    // with no narrowing.
    filter();
    updateInfo();
}

void CToviBuilderLibraryPane::filter()
{
    // Without a library there is nothing to match, and the list was left empty by the fill.
    if (m_pLibrary)
        toviFilterLibraryList(*m_pList, *m_pLibrary, m_pSearch->text(), m_Filter);
}

QStringList CToviBuilderLibraryPane::GetSelectedIds() const
{
    QStringList ids;
    for (int row : m_pList->GetSelectedRows())
    {
        // A row past the end of hidden counts as shown; a selected row that is hidden is left out.
        if (size_t(row) >= m_Filter.hidden.size() || !m_Filter.hidden[size_t(row)])
            ids.append(m_pList->GetItemData(row).toString());
    }
    return ids;
}

void CToviBuilderLibraryPane::updateInfo()
{
    // With no library the page gets an empty info, so its title, instr and data elements are
    // cleared.
    m_Info = m_pLibrary ? m_pLibrary->GetInfo(GetSelectedIds()) : toviLibraryInfoTag();
    m_pInfoView->SetElementHtml(QStringLiteral("title"), m_Info.title);
    m_pInfoView->SetElementHtml(QStringLiteral("instr"), m_Info.instructions);
    m_pInfoView->SetElementHtml(QStringLiteral("data"), m_Info.data);
}

QList<CToviLibrarySet> CToviBuilderLibraryPane::GetSetsOfRows(const QList<int>& rows) const
{
    // The sets of the library as the list shows it. A row that is gone has
    // no identifier, and no entry goes without one.
    QList<CToviLibrarySet> sets;
    for (const int row : rows)
    {
        // Each row's item data, the entry id, is passed to GetSets. With no library the result is
        // empty.
        if (m_pLibrary)
            sets += m_pLibrary->GetSets(m_pList->GetItemData(row).toString());
    }
    return sets;
}

QList<toviServingPortionTag> CToviBuilderLibraryPane::GetPortionsOf(const QString& name) const
{
    if (!m_pLibrary)
        return {};
    // The first entry whose name matches exactly wins. Its first set's portions are returned, or
    // none when it has no sets.
    for (const toviLibraryEntryTag& entry : m_pLibrary->GetEntries())
        if (entry.name == name)
        {
            const QList<CToviLibrarySet> sets = m_pLibrary->GetSets(entry.id);
            return sets.isEmpty() ? QList<toviServingPortionTag>()
                                  : CToviServingPortions::OfSet(sets.first());
        }
    return {};
}

void CToviBuilderLibraryPane::DeleteSelected()
{
    const QStringList ids = GetSelectedIds();
    if (ids.isEmpty() || !m_pLibrary)
        return;
    // Anything other than a Yes answer leaves the library untouched.
    if (toviShowMessageBox(QCoreApplication::translate("CToviLibrary", CToviLibrary::kDeleteQuestion),
                           QStringLiteral("Toviplan"), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    // On failure the library's last error is shown and the list keeps its rows. On success the
    // list is refilled, so hidden matches the new row count.
    if (!m_pLibrary->Delete(ids))
    {
        warn(m_pLibrary->GetLastError());
        return;
    }
    fillList();
}

void CToviBuilderLibraryPane::NewFood()
{
    if (!m_pLibrary)
        return;
    CToviNewFoodDlg dialog(this);
    // The dialog is given the library's CheckFood as its check on the entered food.
    dialog.SetCheck([this](const toviNewFoodTag& food) { return m_pLibrary->CheckFood(food); });
    if (toviExecDialog(dialog) != QDialog::Accepted)
        return;
    // An empty id means the food was not added; the library's error is shown and the list is left
    // as it was.
    const QString id = m_pLibrary->AddFood(dialog.GetFood());
    if (id.isEmpty())
    {
        warn(m_pLibrary->GetLastError());
        return;
    }
    fillList();
    SelectEntry(id);
}

void CToviBuilderLibraryPane::SelectEntry(const QString& id)
{
    // Shown whatever was searched for, and chosen alone.
    m_pSearch->clear();
    m_pList->DeselectAllItems();
    // The list is in library order, so IndexOf gives the row. topLevelItem returns null for -1 or
    // a row out of range, and then nothing is selected.
    const int row = m_pLibrary ? m_pLibrary->IndexOf(id) : -1;
    if (QTreeWidgetItem* item = m_pList->topLevelItem(row))
    {
        m_pList->setCurrentItem(item);
        m_pList->scrollToItem(item);
    }
}

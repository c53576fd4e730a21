/*
 * A modal sheet for editing one day's statistic values of a login. A CToviStatsSheet held in
 * m_Sheet loads, holds and saves the values, and fill rebuilds the property tree from it after
 * every change: one node per sheet root, optional group nodes, and one property row per item whose
 * item data carries the row id. Edits in the tree reach m_Sheet through onValueEdited; the button
 * column and the context menu run the commands that add items through the item choosers, delete,
 * copy from another date, save with conflict handling, print and export. Closing asks about
 * unsaved changes, and Open reports whether a save succeeded.
 */
#include "CToviStatsSheetDlg.h"

#include "CToviExporter.h"
#include "CToviGoToDateDlg.h"
#include "CToviOptions.h"
#include "CToviPropCtrl.h"
#include "CToviStatsCatalog.h"
#include "CToviStatsItemsDlg.h"
#include "toviDialog.h"
#include "toviGetLoginObject.h"
#include "toviMessageBox.h"
#include "toviPrintExport.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

namespace
{
// Title of every message box the sheet shows.
const QString kCaption = QStringLiteral("Toviplan");

// A command button: its object name, its untranslated text and its handler; only void member
// functions fit the handler, so Save, which returns bool, has none and is connected through a
// lambda.
struct ButtonTag
{
    const char* name;
    const char* text;
    void (CToviStatsSheetDlg::*command)();
};
} // namespace

CToviStatsSheetDlg::CToviStatsSheetDlg(const QString& login, const QDate& day, const toviStatsUnitsTag& units,
                                       const QLocale& locale, QWidget* parent)
    : QDialog(parent), m_Sheet(login, units), m_Locale(locale)
{
    setWindowTitle(Caption(day, locale));
    setModal(true);
    setSizeGripEnabled(true);

    m_pProps = new CToviPropCtrl(this);
    m_pProps->setObjectName(QStringLiteral("sheet"));
    m_pProps->setMinimumSize(380, 360);
    m_pProps->setContextMenuPolicy(Qt::CustomContextMenu);

    auto* buttons = new QVBoxLayout;
    // The object names are how GetButton finds buttons later; updateButtons needs "delete" and
    // "deleteAll".
    const ButtonTag commands[] = {
        {"addBody", QT_TRANSLATE_NOOP("CToviStatsSheetDlg", "Add &Body Statistic Items..."),
         &CToviStatsSheetDlg::AddBodyItems},
        {"addExercise", QT_TRANSLATE_NOOP("CToviStatsSheetDlg", "Add E&xercise Statistic Items..."),
         &CToviStatsSheetDlg::AddExerciseItems},
        {"delete", QT_TRANSLATE_NOOP("CToviStatsSheetDlg", "&Delete"), &CToviStatsSheetDlg::DeleteSelected},
        {"deleteAll", QT_TRANSLATE_NOOP("CToviStatsSheetDlg", "Delete &All"), &CToviStatsSheetDlg::DeleteAll},
        {"copyFrom", QT_TRANSLATE_NOOP("CToviStatsSheetDlg", "&Copy From Date..."),
         &CToviStatsSheetDlg::CopyFromDate},
        {"save", QT_TRANSLATE_NOOP("CToviStatsSheetDlg", "&Save"), nullptr},
        {"print", QT_TRANSLATE_NOOP("CToviStatsSheetDlg", "&Print..."), &CToviStatsSheetDlg::Print},
        {"export", QT_TRANSLATE_NOOP("CToviStatsSheetDlg", "&Export..."), &CToviStatsSheetDlg::Export},
    };
    for (const ButtonTag& command : commands)
    {
        // The texts are only marked by QT_TRANSLATE_NOOP in this class's context and are
        // translated here, at run time.
        auto* button = new QPushButton(tr(command.text), this);
        button->setObjectName(QLatin1String(command.name));
        // No button becomes the dialog's default, so Enter does not run a command.
        button->setAutoDefault(false);
        if (command.command)
            connect(button, &QPushButton::clicked, this, command.command);
        else
            connect(button, &QPushButton::clicked, this, [this] { Save(); });
        buttons->addWidget(button);
        // A gap after "Delete All" and after "Save" splits the column into groups.
        if (qstrcmp(command.name, "deleteAll") == 0 || qstrcmp(command.name, "save") == 0)
            buttons->addSpacing(10);
    }
    buttons->addStretch(1);
    auto* close = new QPushButton(tr("Close"), this);
    close->setObjectName(QStringLiteral("close"));
    close->setAutoDefault(false);
    // Close goes through the overridden reject, so unsaved changes are asked about, as they are on
    // Escape.
    connect(close, &QPushButton::clicked, this, &CToviStatsSheetDlg::reject);
    buttons->addWidget(close);

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(m_pProps, 1);
    layout->addLayout(buttons);

    connect(m_pProps->GetPropModel(), &CToviPropModel::valueEdited, this, &CToviStatsSheetDlg::onValueEdited);
    connect(m_pProps->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &CToviStatsSheetDlg::updateButtons);
    connect(m_pProps, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at)
            {
                // The menu is parented to the dialog but deleted by the unique_ptr once exec
                // returns.
                std::unique_ptr<QMenu> menu(CreateContextMenu(m_pProps->indexAt(at)));
                menu->exec(m_pProps->viewport()->mapToGlobal(at));
            });

    // A failed load or its warnings are reported, yet the dialog still opens and shows what the
    // sheet holds.
    if (!m_Sheet.Load(day))
        warn(m_Sheet.GetLastError());
    else if (!m_Sheet.GetWarnings().isEmpty())
        warn(m_Sheet.GetWarnings().join(QStringLiteral("\n")));
    fill();
    resize(560, 460);
}

QString CToviStatsSheetDlg::Caption(const QDate& day, const QLocale& locale)
{
    return tr("Statistics  - %1").arg(locale.toString(day, QLocale::LongFormat));
}

bool CToviStatsSheetDlg::Open(QWidget* parent, const QDate& day)
{
    // Without a logged-in user no sheet opens and false is returned.
    const QString login = toviGetLoginObject()->GetLoginName();
    if (login.isEmpty())
        return false;
    CToviStatsSheetDlg sheet(login, day, toviStatsUnitsTag::Read(CToviOptions()), QLocale::system(), parent);
    toviExecDialog(sheet);
    // True when any save during the run succeeded, even if the user later closed with No.
    return sheet.WasSaved();
}

QPushButton* CToviStatsSheetDlg::GetButton(const char* name) const
{
    // Looks the button up by object name; an unknown name gives null.
    return findChild<QPushButton*>(QLatin1String(name));
}

void CToviStatsSheetDlg::warn(const QString& text) const
{
    toviShowMessageBox(text, kCaption, MB_OK | MB_ICONWARNING);
}

bool CToviStatsSheetDlg::ask(const QString& text) const
{
    // Only Yes counts as agreement; No or closing the box is false.
    return toviShowMessageBox(text, kCaption, MB_YESNO | MB_ICONQUESTION) == IDYES;
}

// The tree -----------------------------------------------------------------------------------

void CToviStatsSheetDlg::fill(quint32 select)
{
    // The whole tree is rebuilt between BeginFill and EndFill; select is the row id to make
    // current, and 0 matches no row.
    CToviPropModel* model = m_pProps->GetPropModel();
    QModelIndex selected;
    model->BeginFill();
    for (int r = 0; r < CToviStatsSheet::RootCount; ++r)
    {
        const QModelIndex root =
            model->InsertItem({}, {}, CToviStatsSheet::RootName(r), QString(), 0, PropNodePart, {}, true);
        model->ExpandBranch(root);
        for (const toviStatsGroupTag& group : m_Sheet.GetGroups(r))
        {
            QModelIndex parent = root;
            // Rows of an unnamed group hang directly under the root.
            if (!group.name.isEmpty())
            {
                parent = model->InsertItem(root, {}, group.name, QString(), 0, PropNodeLibrarySet, {}, true);
                model->ExpandBranch(parent);
            }
            for (const toviStatsRowTag& row : group.rows)
            {
                // The row id goes into the node's data, where rowOf and FindNode read it back.
                const QModelIndex node =
                    model->InsertItem(parent, {}, row.item.name, m_Sheet.GetShownNumber(row.id), row.id,
                                      PropNodeProperty, {}, false);
                // Time storages get a time editor; others are numeric and show the sheet's unit
                // for the row.
                if (m_Sheet.GetStorage(row.id).IsTime())
                    model->SetCtrlType(node, PropCtrlTime);
                else
                    model->SetNumeric(node, true, m_Sheet.GetShownUnit(row.id));
                if (row.id == select)
                    selected = node;
            }
        }
    }
    model->EndFill();
    m_pProps->expandAll();
    // When no row matched select, the current node is left as the rebuild leaves it.
    if (selected.isValid())
        m_pProps->setCurrentIndex(selected);
    updateButtons();
}

quint32 CToviStatsSheetDlg::rowOf(const QModelIndex& node) const
{
    // Item data lives on column 0, so an index in any column is moved there first.
    const PROPITEM_DATA data = m_pProps->GetItemData(node.siblingAtColumn(0));
    return data.nItemType == PropNodeProperty ? data.dwData1 : 0;
}

QModelIndex CToviStatsSheetDlg::FindNode(quint32 id) const
{
    const CToviPropModel* model = m_pProps->GetPropModel();
    // Breadth-first walk from the invisible root; id 0 never matches, so it returns an invalid
    // index.
    QList<QModelIndex> pending = {QModelIndex()};
    while (!pending.isEmpty())
    {
        const QModelIndex parent = pending.takeFirst();
        for (int row = 0; row < model->rowCount(parent); ++row)
        {
            const QModelIndex node = model->index(row, 0, parent);
            if (id != 0 && rowOf(node) == id)
                return node;
            pending.append(node);
        }
    }
    return QModelIndex();
}

void CToviStatsSheetDlg::updateButtons()
{
    // Delete needs an item row as current, Delete All any row in the sheet.
    GetButton("delete")->setEnabled(rowOf(m_pProps->currentIndex()) != 0);
    GetButton("deleteAll")->setEnabled(m_Sheet.GetRowCount() > 0);
}

void CToviStatsSheetDlg::onValueEdited(const QModelIndex& index)
{
    // Edits on root or group nodes are ignored.
    const quint32 id = rowOf(index);
    if (id == 0)
        return;
    CToviPropModel* model = m_pProps->GetPropModel();
    const QModelIndex node = index.siblingAtColumn(0);
    const QString typed = model->GetItemData(node).csValue;
    // The warning adds the sheet's reason only when it gave one.
    if (!m_Sheet.SetShownValue(id, typed))
    {
        // The reason, when the text reads as a number that cannot be stored.
        const QString& name = m_Sheet.FindRow(id)->item.name;
        warn(m_Sheet.GetLastError().isEmpty()
                 ? tr("\"%1\" is not a value of \"%2\".").arg(typed, name)
                 : tr("\"%1\" is not a value of \"%2\": %3.").arg(typed, name, m_Sheet.GetLastError()));
    }
    // The row shows what will be stored.
    model->SetItemValue(node, m_Sheet.GetShownNumber(id));
}

// The commands -------------------------------------------------------------------------------

void CToviStatsSheetDlg::AddBodyItems()
{
    CToviStatsCatalog catalog(m_Sheet.GetLogin());
    QList<toviStatsItemTag> offered;
    if (!catalog.GetBodyItems(offered))
    {
        warn(catalog.GetLastError());
        return;
    }
    // Items already in the sheet are dropped; when none are left the user is told and no chooser
    // opens.
    offered = m_Sheet.GetMissingBodyItems(offered);
    if (offered.isEmpty())
    {
        toviShowMessageBox(CToviStatsSheet::AllIncludedText(), kCaption, MB_OK | MB_ICONINFORMATION);
        return;
    }
    QList<toviStatsItemTag> chosen;
    if (!CToviBodyStatsItemsDlg::Choose(this, offered, chosen))
        return;
    const QList<quint32> added = m_Sheet.AddItems(chosen);
    // The first added row becomes current; 0 when nothing was added.
    fill(added.isEmpty() ? 0 : added.first());
}

void CToviStatsSheetDlg::AddExerciseItems()
{
    CToviStatsCatalog catalog(m_Sheet.GetLogin());
    QList<toviStatsExerciseTag> exercises;
    if (!catalog.GetExercises(exercises))
    {
        warn(catalog.GetLastError());
        return;
    }
    QList<toviStatsExerciseTag> chosen;
    if (!CToviExerciseStatsItemsDlg::Choose(this, exercises, chosen))
        return;
    QList<toviStatsItemTag> items;
    QStringList failures;
    // A failing exercise does not stop the others: its error is collected and the items that were
    // found are still added.
    for (const toviStatsExerciseTag& exercise : chosen)
    {
        QList<toviStatsItemTag> some;
        if (catalog.GetExerciseItems(exercise.id, some))
            items += some;
        else
            failures << catalog.GetLastError();
    }
    const QList<quint32> added = m_Sheet.AddItems(items);
    fill(added.isEmpty() ? 0 : added.first());
    // Warned after fill so the tree already shows what was added.
    if (!failures.isEmpty())
        warn(failures.join(QStringLiteral("\n")));
}

void CToviStatsSheetDlg::DeleteSelected()
{
    const quint32 id = rowOf(m_pProps->currentIndex());
    const toviStatsRowTag* row = m_Sheet.FindRow(id);
    // With no item row current, or when the user says No, nothing happens.
    if (!row || !ask(tr("Are you sure you want to delete \"%1\"?").arg(row->item.name)))
        return;
    m_Sheet.Delete(id);
    fill();
}

void CToviStatsSheetDlg::DeleteAll()
{
    if (!ask(tr("Are you sure you want to delete all items?")))
        return;
    m_Sheet.DeleteAll();
    fill();
}

void CToviStatsSheetDlg::CopyFromDate()
{
    CToviGoToDateDlg dialog(tr("Copy From Date"), m_Locale, this);
    if (toviExecDialog(dialog) != QDialog::Accepted)
        return;
    // The tree is rebuilt whether the copy succeeded or not.
    if (!m_Sheet.CopyFrom(dialog.GetDate()))
        warn(m_Sheet.GetLastError());
    else if (!m_Sheet.GetWarnings().isEmpty())
        warn(m_Sheet.GetWarnings().join(QStringLiteral("\n")));
    fill();
}

bool CToviStatsSheetDlg::Save()
{
    // A first save fails with conflicts when stored values changed under the user's edits; the
    // user then picks a way on.
    bool saved = m_Sheet.Save();
    if (!saved && !m_Sheet.GetConflicts().isEmpty())
    {
        // Someone else changed what the user changed: the user decides.
        const QString question =
            m_Sheet.GetConflictText() + QStringLiteral("\n\n") +
            tr("Do you want to keep your values?\n\nYes stores your values in their place. No shows the "
               "stored values, keeping your other changes. Cancel saves nothing.");
        switch (toviShowMessageBox(question, kCaption, MB_YESNOCANCEL | MB_ICONQUESTION | MB_PLAINTEXT))
        {
        case IDYES:
            // Yes overwrites the conflicting values; its result goes through the same failure
            // check below.
            saved = m_Sheet.Save(CToviStatsSheet::KeepMine);
            break;
        case IDNO:
            // No reloads the stored values and returns false, so a close waiting on this save does
            // not go ahead.
            if (!m_Sheet.Reload())
                warn(m_Sheet.GetLastError());
            fill();
            return false;
        // Cancel, or closing the box, saves nothing.
        default:
            return false;
        }
    }
    if (!saved)
    {
        warn(m_Sheet.GetLastError());
        return false;
    }
    // What others stored meanwhile shows beside the user's values.
    fill();
    // Read by Open through WasSaved once the dialog has closed.
    m_bSaved = true;
    if (!m_Sheet.GetWarnings().isEmpty())
        warn(m_Sheet.GetWarnings().join(QStringLiteral("\n")));
    return true;
}

void CToviStatsSheetDlg::Print()
{
    // An empty document means the sheet holds a name that cannot be written into it.
    const QString document = m_Sheet.GetDocument(windowTitle());
    if (document.isEmpty())
        warn(tr("The sheet holds a name that cannot be printed."));
    else
    {
        // The main window's print view outlives the sheet, which may be
        // closed while the page is still printing.
        QWidget* window = parentWidget() ? parentWidget()->window() : this;
        toviShowPrintOptions(window, toviStyleSheet::ItemPrint, tr("Statistics Sheet"), document);
    }
}

void CToviStatsSheetDlg::Export()
{
    const QString document = m_Sheet.GetDocument(windowTitle());
    if (document.isEmpty())
        warn(tr("The sheet holds a name that cannot be exported."));
    else
        toviShowExportOptions(this, toviExportKind::Item, windowTitle(), document, QStringLiteral("stats"));
}

QMenu* CToviStatsSheetDlg::CreateContextMenu(const QModelIndex& node)
{
    // Parented to the dialog and returned to the caller, which deletes it.
    auto* menu = new QMenu(this);
    menu->addAction(tr("&Save"), this, [this] { Save(); });
    const quint32 id = rowOf(node);
    if (const toviStatsRowTag* row = m_Sheet.FindRow(id))
    {
        // Offered only on an item row; the index is kept persistent at column 0 and made current
        // before DeleteSelected, which reads the current node.
        menu->addAction(tr("&Delete \"%1\"").arg(row->item.name), this,
                        [this, node = QPersistentModelIndex(node.siblingAtColumn(0))]
                        {
                            m_pProps->setCurrentIndex(node);
                            DeleteSelected();
                        });
    }
    return menu;
}

void CToviStatsSheetDlg::reject()
{
    // Yes closes only after a successful save; Cancel or a failed save keeps the sheet open.
    if (m_Sheet.IsChanged())
    {
        switch (toviShowMessageBox(tr("The form has changed. Do you want to save your changes?"), kCaption,
                                   MB_YESNOCANCEL | MB_ICONQUESTION))
        {
        case IDYES:
            if (!Save())
                return;
            break;
        case IDNO:
            break;
        default:
            return;
        }
    }
    QDialog::reject();
}

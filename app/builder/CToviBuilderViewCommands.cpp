// The commands of CToviBuilderView: those of the file tree (files and
// folders) and those of the open file.

#include "CToviBuilderView.h"

#include "CToviAddPartDlg.h"
#include "CToviChoiceDlg.h"
#include "CToviCommandSink.h"
#include "CToviCreateNewDlg.h"
#include "CToviExerciseWizardDlg.h"
#include "CToviFavorites.h"
#include "CToviFileTree.h"
#include "CToviListCtrl.h"
#include "CToviModuleData.h"
#include "CToviNameDlg.h"
#include "CToviNumberDlg.h"
#include "CToviPropCtrl.h"
#include "CToviServingDlg.h"
#include "toviDialog.h"
#include "toviGetLoginObject.h"
#include "toviMessageBox.h"

namespace
{
// Returns the id of the button the user pressed (callers compare it with IDYES); every question is
// captioned "Toviplan".
int ask(const QString& text, unsigned type)
{
    return toviShowMessageBox(text, QStringLiteral("Toviplan"), type);
}

// The name the user gives in the name dialog; empty when cancelled.
QString askName(QWidget* parent, const QString& caption, const QString& prompt,
                const QString& text = QString())
{
    CToviNameDlg dialog(caption, prompt, text, parent);
    // An accepted dialog with an empty name also yields an empty string, so every caller treats an
    // empty result as a cancel.
    return toviExecDialog(dialog) == QDialog::Accepted ? dialog.GetName() : QString();
}
} // namespace

// Files and folders ------------------------------------------------------------------------

void CToviBuilderView::onNew()
{
    // The open file is closed first, with the question to save; Cancel or a failed save stops the
    // command before any template is read.
    if (!closeFile(false))
        return;
    // The profile's templates supply the header and part fields the dialog offers; when they do
    // not load, the reason is shown and nothing is created.
    CToviTemplates templates(m_pData->GetLogin(), m_Type);
    if (!templates.Load())
    {
        warn(templates.GetLastError());
        return;
    }
    CToviCreateNewDlg dialog(m_Type, CToviCreateNewDlg::FromFields, m_pData->GetFolderNames(),
                             templates.GetHeaderFields(), templates.GetPartFields(), this);
    // Folders made from inside the dialog go through createFolder, so both the module data and the
    // file tree pane have them before the dialog returns.
    dialog.SetFolderMaker([this](const QString& name) { return createFolder(name); });
    if (toviExecDialog(dialog) != QDialog::Accepted)
        return;
    // An empty id means AddItem failed, with its reason in GetLastError; otherwise the new file is
    // shown selected and opened.
    const QString id = m_pData->AddItem(dialog.GetDocument(), true, dialog.GetFolder());
    if (id.isEmpty())
        warn(m_pData->GetLastError());
    else
        showAddedFile(id);
}

void CToviBuilderView::onUseTemplate(const QString& templateId)
{
    if (!closeFile(false))
        return;
    // The template is loaded here only to check that it can be read; CreateFromTemplate is given
    // its id, not this document.
    if (!m_pData->LoadItem(templateId).IsValid())
    {
        warn(m_pData->GetLastError());
        return;
    }
    // In FromTemplate mode no field lists are passed; only the name and the folder are read back
    // from the dialog.
    CToviCreateNewDlg dialog(m_Type, CToviCreateNewDlg::FromTemplate, m_pData->GetFolderNames(), {}, {},
                             this);
    dialog.SetFolderMaker([this](const QString& name) { return createFolder(name); });
    if (toviExecDialog(dialog) != QDialog::Accepted)
        return;
    QString error;
    // CreateFromTemplate reports a failure through error, not through the module data's
    // GetLastError.
    const QString id =
        CToviTemplates::CreateFromTemplate(*m_pData, templateId, dialog.GetName(), dialog.GetFolder(), error);
    if (id.isEmpty())
        warn(error);
    else
        showAddedFile(id);
}

void CToviBuilderView::showAddedFile(const QString& id, bool open)
{
    const bool isTemplate = m_pData->IsTemplate(id);
    // Templates get an empty folder; a file goes into the folder the module data records for it.
    const QString folder = isTemplate ? QString() : m_pData->GetFolderOfItem(id);
    // When the pane cannot show the entry, nothing is opened.
    if (!m_pFileTreePane->ShowAddedFile(id, m_pData->GetName(id), isTemplate, folder))
        return;
    // Templates are never opened into the property tree; a file that fails to open is reported
    // with the module data's reason.
    if (open && !isTemplate && !openItem(id))
        warnNotLoaded();
}

void CToviBuilderView::onOpen()
{
    QTreeWidgetItem* item = selectedTreeItem();
    // Open on a template creates a new file from it instead of editing the template.
    if (CToviFileTree::IsTemplate(item))
        onUseTemplate(CToviFileTree::Id(item));
    else if (!openItem(CToviFileTree::Id(item)) && !IsFileOpen())
        warnNotLoaded();
}

void CToviBuilderView::warnNotLoaded()
{
    const QString why = m_pData->GetLastError();
    // Falls back to the fixed not-loaded text when the module data left no reason.
    warn(why.isEmpty() ? CToviModuleData::tr(CToviModuleData::kItemNotLoaded) : why);
}

void CToviBuilderView::onMoveTo()
{
    QTreeWidgetItem* item = selectedTreeItem();
    const QStringList folders = m_pData->GetFolderNames();
    // Index 0 of the folder names stands for the top level, so with fewer than two names there is
    // no other place to move to.
    if (folders.size() < 2)
    {
        warn(QLatin1String(CToviModuleData::kNoFolderToMoveTo));
        return;
    }
    CToviChoiceDlg dialog(tr("Move To"), tr("Move the selected item to the folder:"), folders, this);
    dialog.setObjectName(QStringLiteral("moveToDlg"));
    if (toviExecDialog(dialog) == QDialog::Accepted && dialog.GetChoiceIndex() >= 0)
        moveToFolder(item, dialog.GetChoiceIndex() == 0 ? QString() : dialog.GetChoice());
}

bool CToviBuilderView::moveToFolder(QTreeWidgetItem* item, const QString& folder)
{
    // The module data is changed only after the pane knows the folder, and the tree node moves
    // only after the module data has agreed.
    if (!m_pFileTreePane->HasFolder(folder) || !m_pData->SetFolderOfItem(CToviFileTree::Id(item), folder))
    {
        warn(m_pData->GetLastError());
        return false;
    }
    m_pFileTreePane->MoveFile(item, folder);
    return true;
}

void CToviBuilderView::onRename()
{
    QTreeWidgetItem* item = selectedTreeItem();
    const QString id = CToviFileTree::Id(item);
    const QString name = askName(this, tr("Rename Item..."), QString(), item->text(0));
    // Cancel and an unchanged name both leave everything as it is.
    if (name.isEmpty() || name == item->text(0))
        return;
    if (!m_pData->RenameItem(id, name))
    {
        warn(m_pData->GetLastError());
        return;
    }
    m_pFileTreePane->Rename(item, name);
    if (id == m_csOpenId)
    {
        // The open file keeps the new name when it is saved again.
        m_Document.SetName(name);
        // Refreshes the header bar, which shows the document's name.
        showOpenFile();
    }
    updateInfo();
}

void CToviBuilderView::onDelete()
{
    QTreeWidgetItem* item = selectedTreeItem();
    const QString id = CToviFileTree::Id(item);
    // Only an explicit Yes deletes.
    if (ask(CToviModuleData::DeleteItemQuestion(item->text(0)), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    if (!m_pData->DeleteItem(id))
    {
        const QString why = m_pData->GetLastError();
        // The reason, when there is one, follows the fixed text after a blank line.
        warn(tr("The file could not be deleted.") +
             (why.isEmpty() ? QString() : QStringLiteral("\n\n") + why));
        return;
    }
    // A delete can succeed with warnings; they are shown before the tree changes.
    showWarnings(m_pData->GetWarnings());
    // Remove is given the open id and tells whether the removed node was the open file; that file
    // is then closed by force, without the question to save, because its data is already deleted.
    if (m_pFileTreePane->Remove(item, m_csOpenId))
        closeFile(true);
    updateInfo();
}

bool CToviBuilderView::createFolder(const QString& name)
{
    // The tree gets the folder only when the module data has made it; the result also tells the
    // create-new dialog's folder maker whether the folder exists.
    if (!m_pData->NewFolder(name))
    {
        warn(m_pData->GetLastError());
        return false;
    }
    m_pFileTreePane->AddFolder(name);
    return true;
}

void CToviBuilderView::onNewFolder()
{
    const QString name = askName(this, tr("New Folder..."), tr("Enter Folder Name"));
    // An empty name counts as a cancel.
    if (name.isEmpty() || !createFolder(name))
        return;
    m_pFileTreePane->SelectFolder(name);
}

void CToviBuilderView::onRenameFolder()
{
    QTreeWidgetItem* folder = selectedTreeItem();
    const QString name = askName(this, tr("Rename Folder..."), QString(), folder->text(0));
    if (name.isEmpty() || name == folder->text(0))
        return;
    // Folders are identified by the text shown in the tree.
    if (!m_pData->RenameFolder(folder->text(0), name))
    {
        warn(m_pData->GetLastError());
        return;
    }
    m_pFileTreePane->Rename(folder, name);
    updateInfo();
}

void CToviBuilderView::onDeleteFolder()
{
    QTreeWidgetItem* folder = selectedTreeItem();
    if (ask(CToviModuleData::DeleteFolderQuestion(folder->text(0)), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    if (!m_pData->DeleteFolder(folder->text(0)))
    {
        warn(m_pData->GetLastError());
        return;
    }
    showWarnings(m_pData->GetWarnings());
    // A folder that held the open file takes it along: the file is closed without asking to save.
    if (m_pFileTreePane->Remove(folder, m_csOpenId))
        closeFile(true);
    updateInfo();
}

// The open file -------------------------------------------------------------------------

void CToviBuilderView::onSave()
{
    QString why;
    // Success is confirmed with an information box; on failure, saveFile's reason, when there is
    // one, follows the fixed text.
    if (saveFile(why))
        ask(tr("The file has been successfully saved."), MB_OK | MB_ICONINFORMATION);
    else
        warn(tr("The file could not be saved.") + (why.isEmpty() ? QString() : QStringLiteral("\n\n") + why));
}

void CToviBuilderView::onClose()
{
    // Kept before closing because closeFile clears m_bFromCalendar; only a calendar entry that
    // really closed sends the main window back to the calendar, and without a sink nothing is
    // sent.
    const bool fromCalendar = m_bFromCalendar;
    if (IsFileOpen() && closeFile(false) && fromCalendar && m_pSink)
        m_pSink->SendCommand(toviCommand::Calendar);
}

void CToviBuilderView::onAddPart()
{
    // Always offered, and a part needs a file to go into.
    if (!IsFileOpen())
        return;
    // The part fields come from the profile's templates, as for a new file.
    CToviTemplates templates(m_pData->GetLogin(), m_Type);
    if (!templates.Load())
    {
        warn(templates.GetLastError());
        return;
    }
    CToviAddPartDlg dialog(m_Type, templates.GetPartFields(), this);
    if (toviExecDialog(dialog) != QDialog::Accepted)
        return;
    QString warning;
    // An invalid index means the editor refused the part, with the reason in warning.
    const QModelIndex part = m_Editor.AddPart(dialog.GetName(), dialog.GetFields(),
                                              toviGetLoginObject()->GetLoginName(), &warning);
    if (!part.isValid())
    {
        warn(warning);
        return;
    }
    // The new part is expanded, then selected and scrolled into view.
    m_pPropCtrl->ExpandBranch(part);
    selectProp(part);
}

void CToviBuilderView::onToggleFavorite()
{
    const QModelIndex part = selectedProp();
    CToviFavorites favorites(m_pData->GetLogin(), m_Type);
    bool favorite = false;
    // Favorites are kept per file id and part name; Toggle writes the new state into favorite, and
    // the part's icon follows it only when the change was stored.
    if (favorites.Toggle(m_csOpenId, m_Document.Model().GetItemData(part).csName, favorite))
        m_Document.Model().SetFavoriteIcon(part, favorite);
    else
        warn(favorites.GetLastError());
}

void CToviBuilderView::onModifySets()
{
    // In the diet module the same command changes the serving amount.
    if (IsDiet())
    {
        onModifyServing();
        return;
    }
    const QModelIndex exercise = selectedProp();
    // The count is bounded to 1 through kMaxSets and starts at the exercise's current number of
    // sets.
    CToviNumberDlg dialog(tr("Number of Sets"), m_Editor.SetCountPrompt(exercise), 1,
                          CToviItemEditor::kMaxSets, m_Editor.GetSetCount(exercise), 0, this);
    if (toviExecDialog(dialog) != QDialog::Accepted)
        return;
    // The dialog's value is truncated to an int.
    m_Editor.SetSetCount(exercise, int(dialog.GetValue()));
    showOpenFile();
}

void CToviBuilderView::onModifyServing()
{
    const QModelIndex food = selectedProp();
    // A food without reference and serving rows is refused before any dialog opens.
    if (!m_Editor.CanChangeServing(food))
    {
        warn(tr("The serving amount of this food cannot be changed: its reference and "
                "serving rows are missing."));
        return;
    }
    // The household measures of the library's food of that name, if any.
    const QList<toviServingPortionTag> portions =
        m_pLibraryPane->GetPortionsOf(food.data(CToviPropModel::NameRole).toString());
    CToviServingDlg dialog(tr("Serving Amount"), m_Editor.ServingPrompt(food), CToviItemEditor::kMaxServing,
                           m_Editor.GetServingAmount(food), m_Editor.GetServingUnit(food), portions, this);
    if (toviExecDialog(dialog) != QDialog::Accepted)
        return;
    m_Editor.SetServingAmount(food, dialog.GetValue());
    showOpenFile();
}

void CToviBuilderView::selectProp(const QModelIndex& node)
{
    // An invalid index (a move or add the editor refused) is ignored, and the current selection
    // stays.
    if (!node.isValid())
        return;
    m_pPropCtrl->setCurrentIndex(node);
    m_pPropCtrl->scrollTo(node);
    showOpenFile();
}

void CToviBuilderView::onDeleteItem()
{
    const QModelIndex node = selectedProp();
    QString warning;
    // The only part of a file is refused before any question.
    if (node.data(CToviPropModel::NodeKindRole).toInt() == PropNodePart)
    {
        int parts = 0;
        const CToviPropModel& model = m_Document.Model();
        for (int row = 0; row < model.rowCount(); ++row)
            parts += model.index(row, 0).data(CToviPropModel::NodeKindRole).toInt() == PropNodePart;
        if (parts < 2)
        {
            // With a single part, Delete is still called to get its refusal text in warning, which
            // is shown; no question is asked.
            m_Editor.Delete(node, &warning);
            warn(warning);
            return;
        }
    }
    // Other nodes, and parts when there are several, are deleted only after Yes; the editor words
    // the question for that node.
    if (ask(m_Editor.DeleteQuestion(node), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    if (!m_Editor.Delete(node, &warning))
        warn(warning);
    showOpenFile();
}

void CToviBuilderView::onMove(bool up)
{
    const QModelIndex node = selectedProp();
    // MoveUp and MoveDown return the node's new index, which is then selected; an invalid result
    // leaves the selection as it was.
    selectProp(up ? m_Editor.MoveUp(node) : m_Editor.MoveDown(node));
}

void CToviBuilderView::onPropDropped(const QModelIndex& node, const QModelIndex& target)
{
    // Drags inside the property tree do nothing without an open file or on a read-only document.
    if (!IsFileOpen() || m_Document.IsReadOnly())
        return;
    selectProp(m_Editor.MoveTo(node, target));
}

// The library list -------------------------------------------------------------------------

void CToviBuilderView::onNewLibraryItem()
{
    if (IsDiet())
    {
        // The diet module creates foods through the library pane; the workout module runs the
        // exercise wizard instead.
        m_pLibraryPane->NewFood();
        return;
    }
    CToviExerciseWizardDlg wizard(m_pData->GetLogin(), this);
    if (toviExecDialog(wizard) != QDialog::Accepted)
        return;
    // The library is read again so that the wizard's new exercise is listed before it is selected
    // by its id.
    reloadLibrary();
    m_pLibraryPane->SelectEntry(wizard.GetNewId());
}

// The commands of CToviUIPropView: those of the file tree (files and
// folders) and those of the open file.

#include "CToviUIPropView.h"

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
#include "toviBuilderDialog.h"
#include "toviGetLoginObject.h"
#include "toviMessageBox.h"

namespace
{
// Shows a message box with the fixed caption and returns the button that was pressed. The type
// combines an MB_ button flag with an MB_ icon flag, and callers compare the result with IDYES.
int ask(const QString& text, unsigned type)
{
    return toviShowMessageBox(text, QStringLiteral("Toviplan"), type);
}

// The name the user gives in the name dialog; empty when cancelled.
QString askName(QWidget* parent, const QString& caption, const QString& prompt,
                const QString& text = QString())
{
    CToviNameDlg dialog(caption, prompt, text, parent);
    // An accepted dialog whose name is empty also returns an empty string, so callers treat it
    // exactly like a cancel.
    return toviExecDialog(dialog) == QDialog::Accepted ? dialog.GetName() : QString();
}
} // namespace

// Files and folders ------------------------------------------------------------------------

void CToviUIPropView::_OnNew()
{
    // The open file has to close first. When _CloseFile returns false, the command stops and
    // nothing has changed.
    if (!_CloseFile(false))
        return;
    CToviTemplates templates(m_pData->GetLogin(), m_Type);
    // If the templates fail to load, their own error is shown and no dialog opens.
    if (!templates.Load())
    {
        _Warn(templates.GetLastError());
        return;
    }
    // In FromFields mode the dialog builds the new document from the header and part fields that
    // the templates supply.
    CToviCreateNewDlg dialog(m_Type, CToviCreateNewDlg::FromFields, m_pData->GetFolderNames(),
                             templates.GetHeaderFields(), templates.GetPartFields(), this);
    // Lets the dialog create a folder as the user works. _CreateFolder adds it to the data and to
    // the tree, so the folder exists before the file is added to it.
    dialog.SetFolderMaker([this](const QString& name) { return _CreateFolder(name); });
    if (toviExecDialog(dialog) != QDialog::Accepted)
        return;
    const QString id = m_pData->AddItem(dialog.GetDocument(), true, dialog.GetFolder());
    // An empty id means the add failed, and the data's last error gives the reason.
    if (id.isEmpty())
        _Warn(m_pData->GetLastError());
    else
        _ShowAddedFile(id);
}

void CToviUIPropView::_OnUseTemplate(const QString& templateId)
{
    if (!_CloseFile(false))
        return;
    // The template has to load before the dialog opens. A load that fails shows the data's error.
    if (!m_pData->LoadItem(templateId).IsValid())
    {
        _Warn(m_pData->GetLastError());
        return;
    }
    // The field lists are empty because the content comes from the template. Only the name and
    // folder the dialog returns are used.
    CToviCreateNewDlg dialog(m_Type, CToviCreateNewDlg::FromTemplate, m_pData->GetFolderNames(), {}, {},
                             this);
    dialog.SetFolderMaker([this](const QString& name) { return _CreateFolder(name); });
    if (toviExecDialog(dialog) != QDialog::Accepted)
        return;
    QString error;
    // The error comes back through the out parameter rather than through the data's last error.
    const QString id =
        CToviTemplates::CreateFromTemplate(*m_pData, templateId, dialog.GetName(), dialog.GetFolder(), error);
    if (id.isEmpty())
        _Warn(error);
    else
        _ShowAddedFile(id);
}

void CToviUIPropView::_ShowAddedFile(const QString& id, bool open)
{
    const bool isTemplate = m_pData->IsTemplate(id);
    // A template goes under the templates node. Any other file starts with the tree's folder for
    // an empty name and moves to its own folder only when that folder is listed in the tree.
    QTreeWidgetItem* folder = isTemplate ? m_pFileTree->GetTemplates() : m_pFileTree->FindFolder({});
    if (!isTemplate)
    {
        if (QTreeWidgetItem* listed = m_pFileTree->FindFolder(m_pData->GetFolderOfItem(id)))
            folder = listed;
    }
    QTreeWidgetItem* item = m_pFileTree->AddItem(folder, m_pData->GetName(id), id, isTemplate);
    // When AddItem returns null, nothing is selected, scrolled to or opened.
    if (!item)
        return;
    folder->setExpanded(true);
    m_pFileTree->setCurrentItem(item);
    m_pFileTree->scrollToItem(item);
    // Templates are never opened here, even when open is true.
    if (open && !isTemplate && !_Open(id))
        _WarnNotLoaded();
}

void CToviUIPropView::_OnOpen()
{
    QTreeWidgetItem* item = _SelectedTreeItem();
    // Opening a template runs the use-template flow instead of loading the template as a file.
    if (CToviFileTree::IsTemplate(item))
        _OnUseTemplate(CToviFileTree::Id(item));
    else if (!_Open(CToviFileTree::Id(item)) && !IsFileOpen())
        _WarnNotLoaded();
}

void CToviUIPropView::_WarnNotLoaded()
{
    const QString why = m_pData->GetLastError();
    // The data's own error takes priority. The translated generic kItemNotLoaded text is used only
    // when the data gives none.
    _Warn(why.isEmpty() ? CToviModuleData::tr(CToviModuleData::kItemNotLoaded) : why);
}

void CToviUIPropView::_OnMoveTo()
{
    QTreeWidgetItem* item = _SelectedTreeItem();
    const QStringList folders = m_pData->GetFolderNames();
    // Index 0 of the list stands for the top level, because choice 0 is mapped to an empty folder
    // name below. With fewer than two entries there is nowhere else to move to.
    if (folders.size() < 2)
    {
        _Warn(QLatin1String(CToviModuleData::kNoFolderToMoveTo));
        return;
    }
    CToviChoiceDlg dialog(tr("Move To"), tr("Move the selected item to the folder:"), folders, this);
    dialog.setObjectName(QStringLiteral("moveToDlg"));
    // A negative index means nothing was chosen. Choice 0 moves the item to the top level, and
    // choice 2, for example, moves it to the folder named in that row.
    if (toviExecDialog(dialog) == QDialog::Accepted && dialog.GetChoiceIndex() >= 0)
        _MoveToFolder(item, dialog.GetChoiceIndex() == 0 ? QString() : dialog.GetChoice());
}

bool CToviUIPropView::_MoveToFolder(QTreeWidgetItem* item, const QString& folder)
{
    QTreeWidgetItem* target = m_pFileTree->FindFolder(folder);
    // The data changes only when the target node exists in the tree. Either failure shows the
    // data's last error.
    if (!target || !m_pData->SetFolderOfItem(CToviFileTree::Id(item), folder))
    {
        _Warn(m_pData->GetLastError());
        return false;
    }
    // When the item is already in the target folder, it is only reselected and the folder
    // resorted.
    if (item->parent() != target)
        m_pFileTree->MoveBranch(item, target);
    target->setExpanded(true);
    m_pFileTree->setCurrentItem(item);
    m_pFileTree->SortFolder(target);
    m_pFileTree->scrollToItem(item);
    return true;
}

void CToviUIPropView::_OnRename()
{
    QTreeWidgetItem* item = _SelectedTreeItem();
    const QString id = CToviFileTree::Id(item);
    const QString name = askName(this, tr("Rename Item..."), QString(), item->text(0));
    // A cancel or an unchanged name returns before RenameItem runs, so the data is not touched.
    if (name.isEmpty() || name == item->text(0))
        return;
    if (!m_pData->RenameItem(id, name))
    {
        _Warn(m_pData->GetLastError());
        return;
    }
    // The tree text changes only after the data has accepted the new name.
    item->setText(0, name);
    // Only non-template items with a parent folder are resorted after the rename.
    if (QTreeWidgetItem* folder = item->parent(); folder && !CToviFileTree::IsTemplate(item))
        m_pFileTree->SortFolder(folder);
    if (id == m_csOpenId)
    {
        // The open file keeps the new name when it is saved again.
        m_Document.SetName(name);
        // Redraws the open file so that it shows the new name.
        _ShowOpenFile();
    }
    _UpdateInfo();
}

void CToviUIPropView::_OnDelete()
{
    QTreeWidgetItem* item = _SelectedTreeItem();
    const QString id = CToviFileTree::Id(item);
    // Any answer other than Yes cancels the deletion.
    if (ask(CToviModuleData::DeleteItemQuestion(item->text(0)), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    if (!m_pData->DeleteItem(id))
    {
        const QString why = m_pData->GetLastError();
        // The reason is added after a blank line, and only when the data supplies one.
        _Warn(tr("The file could not be deleted.") +
              (why.isEmpty() ? QString() : QStringLiteral("\n\n") + why));
        return;
    }
    // The deletion can succeed and still carry warnings, which are shown before the tree changes.
    _ShowWarnings(m_pData->GetWarnings());
    // Deleting the tree item removes it from the tree. The id was copied out earlier, so the check
    // below does not read the freed item.
    delete item;
    if (id == m_csOpenId)
        _CloseFile(true);
    _UpdateInfo();
}

bool CToviUIPropView::_CreateFolder(const QString& name)
{
    // The tree gains the folder only after the data has accepted the name.
    if (!m_pData->NewFolder(name))
    {
        _Warn(m_pData->GetLastError());
        return false;
    }
    m_pFileTree->AddFolder(name);
    return true;
}

void CToviUIPropView::_OnNewFolder()
{
    const QString name = askName(this, tr("New Folder..."), tr("Enter Folder Name"));
    if (name.isEmpty() || !_CreateFolder(name))
        return;
    // The new folder is found again by its name so it can be selected.
    m_pFileTree->setCurrentItem(m_pFileTree->FindFolder(name));
}

void CToviUIPropView::_OnRenameFolder()
{
    QTreeWidgetItem* folder = _SelectedTreeItem();
    const QString name = askName(this, tr("Rename Folder..."), QString(), folder->text(0));
    if (name.isEmpty() || name == folder->text(0))
        return;
    // The data finds the folder by its old name, which is still the item's text at this point.
    if (!m_pData->RenameFolder(folder->text(0), name))
    {
        _Warn(m_pData->GetLastError());
        return;
    }
    folder->setText(0, name);
    _UpdateInfo();
}

void CToviUIPropView::_OnDeleteFolder()
{
    QTreeWidgetItem* folder = _SelectedTreeItem();
    if (ask(CToviModuleData::DeleteFolderQuestion(folder->text(0)), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    if (!m_pData->DeleteFolder(folder->text(0)))
    {
        _Warn(m_pData->GetLastError());
        return;
    }
    _ShowWarnings(m_pData->GetWarnings());
    bool openGone = false;
    // The direct children are checked for the open file before the folder node is deleted, because
    // deleting it also deletes those children.
    for (int i = 0; i < folder->childCount(); ++i)
        openGone = openGone || CToviFileTree::Id(folder->child(i)) == m_csOpenId;
    delete folder;
    if (openGone)
        _CloseFile(true);
    _UpdateInfo();
}

// The open file -------------------------------------------------------------------------

void CToviUIPropView::_OnSave()
{
    QString why;
    // _Save puts the reason for a failure into why.
    if (_Save(why))
        ask(tr("The file has been successfully saved."), MB_OK | MB_ICONINFORMATION);
    else
        _Warn(tr("The file could not be saved.") +
              (why.isEmpty() ? QString() : QStringLiteral("\n\n") + why));
}

void CToviUIPropView::_OnClose()
{
    // The flag is read before _CloseFile runs. The return to the calendar therefore depends on its
    // value for the file being closed.
    const bool fromCalendar = m_bFromCalendar;
    // The Calendar command is sent only when a file was open, it closed, it came from the calendar
    // and a sink exists.
    if (IsFileOpen() && _CloseFile(false) && fromCalendar && m_pSink)
        m_pSink->SendCommand(toviCommand::Calendar);
}

void CToviUIPropView::_OnAddPart()
{
    // Always offered, and a part needs a file to go into.
    if (!IsFileOpen())
        return;
    CToviTemplates templates(m_pData->GetLogin(), m_Type);
    if (!templates.Load())
    {
        _Warn(templates.GetLastError());
        return;
    }
    CToviAddPartDlg dialog(m_Type, templates.GetPartFields(), this);
    if (toviExecDialog(dialog) != QDialog::Accepted)
        return;
    QString warning;
    // AddPart records the login name. An invalid index means the part was refused, and the warning
    // explains why.
    const QModelIndex part = m_Editor.AddPart(dialog.GetName(), dialog.GetFields(),
                                              toviGetLoginObject()->GetLoginName(), &warning);
    if (!part.isValid())
    {
        _Warn(warning);
        return;
    }
    // The new part is expanded and selected so its content is visible.
    m_pPropCtrl->ExpandBranch(part);
    _SelectProp(part);
}

void CToviUIPropView::_OnToggleFavorite()
{
    const QModelIndex part = _SelectedProp();
    CToviFavorites favorites(m_pData->GetLogin(), m_Type);
    bool favorite = false;
    // Favorites are keyed by the open file's id and the part's name. Toggle returns the new state
    // in favorite, and the icon changes only when Toggle succeeds.
    if (favorites.Toggle(m_csOpenId, m_Document.Model().GetItemData(part).csName, favorite))
        m_Document.Model().SetFavoriteIcon(part, favorite);
    else
        _Warn(favorites.GetLastError());
}

void CToviUIPropView::_OnModifySets()
{
    // In a diet file the set-count command changes the serving amount instead.
    if (IsDiet())
    {
        _OnModifyServing();
        return;
    }
    const QModelIndex exercise = _SelectedProp();
    // The range is 1 to kMaxSets, the current count is preselected, and no decimals are allowed.
    CToviNumberDlg dialog(tr("Number of Sets"), m_Editor.SetCountPrompt(exercise), 1,
                          CToviItemEditor::kMaxSets, m_Editor.GetSetCount(exercise), 0, this);
    if (toviExecDialog(dialog) != QDialog::Accepted)
        return;
    // GetValue returns a double, which is cast to a whole number of sets.
    m_Editor.SetSetCount(exercise, int(dialog.GetValue()));
    _ShowOpenFile();
}

void CToviUIPropView::_OnModifyServing()
{
    const QModelIndex food = _SelectedProp();
    if (!m_Editor.CanChangeServing(food))
    {
        _Warn(tr("The serving amount of this food cannot be changed: its reference and "
                 "serving rows are missing."));
        return;
    }
    // The household measures of the library's food of that name, if any.
    QList<toviServingPortionTag> portions;
    if (m_pLibraryData)
    {
        const QString name = food.data(CToviPropModel::NameRole).toString();
        // Only the first library entry with the same name is used, and only the portions of its
        // first set. The loop stops at that entry even when it has no sets.
        for (const toviLibraryEntryTag& entry : m_pLibraryData->GetEntries())
            if (entry.name == name)
            {
                const QList<CToviXmlNode> sets = m_pLibraryData->GetSets(entry.id);
                if (!sets.isEmpty())
                    portions = CToviServingPortions::OfSet(sets.first());
                break;
            }
    }
    CToviServingDlg dialog(tr("Serving Amount"), m_Editor.ServingPrompt(food), CToviItemEditor::kMaxServing,
                           m_Editor.GetServingAmount(food), m_Editor.GetServingUnit(food), portions, this);
    if (toviExecDialog(dialog) != QDialog::Accepted)
        return;
    m_Editor.SetServingAmount(food, dialog.GetValue());
    _ShowOpenFile();
}

void CToviUIPropView::_SelectProp(const QModelIndex& node)
{
    // An invalid index, such as the result of a move that failed, selects nothing and leaves the
    // view as it is.
    if (!node.isValid())
        return;
    m_pPropCtrl->setCurrentIndex(node);
    m_pPropCtrl->scrollTo(node);
    _ShowOpenFile();
}

void CToviUIPropView::_OnDeleteItem()
{
    const QModelIndex node = _SelectedProp();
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
            // With a single part, Delete is called only to get the editor's warning text. That
            // text is shown without the Yes/No question.
            m_Editor.Delete(node, &warning);
            _Warn(warning);
            return;
        }
    }
    if (ask(m_Editor.DeleteQuestion(node), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    // A failed delete shows a warning, but the open file is redrawn either way.
    if (!m_Editor.Delete(node, &warning))
        _Warn(warning);
    _ShowOpenFile();
}

void CToviUIPropView::_OnMove(bool up)
{
    const QModelIndex node = _SelectedProp();
    // MoveUp and MoveDown return the node's new index. An invalid result selects nothing.
    _SelectProp(up ? m_Editor.MoveUp(node) : m_Editor.MoveDown(node));
}

void CToviUIPropView::_OnPropDropped(const QModelIndex& node, const QModelIndex& target)
{
    // Drops are ignored when no file is open or the open file is read-only.
    if (!IsFileOpen() || m_Document.IsReadOnly())
        return;
    _SelectProp(m_Editor.MoveTo(node, target));
}

// The library list -------------------------------------------------------------------------

void CToviUIPropView::_OnNewLibraryItem()
{
    if (IsDiet())
    {
        _OnNewFood();
        return;
    }
    CToviExerciseWizardDlg wizard(m_pData->GetLogin(), this);
    if (toviExecDialog(wizard) != QDialog::Accepted)
        return;
    // The library is reloaded before the new entry is selected, so the wizard's new id can be
    // found in the list.
    _ReloadLibrary();
    _SelectLibraryEntry(wizard.GetNewId());
}

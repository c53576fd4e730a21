// Library entries put into the open file of CToviBuilderView: rows of the
// library list dropped onto a part (or onto what lies in one), or added to a
// part chosen with Add To. Every set of every entry goes in on its own,
// after the number of sets or the serving amount it needs was asked for.

#include "CToviBuilderView.h"

#include "CToviChoiceDlg.h"
#include "CToviLibrary.h"
#include "CToviListCtrl.h"
#include "CToviModuleData.h"
#include "CToviNumberDlg.h"
#include "CToviPropCtrl.h"
#include "CToviServingDlg.h"
#include "toviDialog.h"

#include <QPersistentModelIndex>

#include <memory>

namespace
{
// The number of sets or the serving amount for set, as the user answers it;
// false when cancelled. Sets that need neither are not asked about.
bool askInsertion(const CToviItemEditor& editor, const CToviLibrarySet& set, double& answer, QWidget* parent)
{
    answer = 0;
    const QString name = CToviItemEditor::GetSetName(set);
    std::unique_ptr<CToviNumberDlg> dialog;
    if (editor.NeedsSetCount(set))
        dialog = std::make_unique<CToviNumberDlg>(CToviBuilderView::tr("Number of Sets"),
                                                  CToviItemEditor::SetCountPromptFor(name), 1,
                                                  CToviItemEditor::kMaxSets, 1, 0, parent);
    else if (editor.NeedsServingAmount(set))
        dialog = std::make_unique<CToviServingDlg>(
            CToviBuilderView::tr("Serving Amount"), CToviItemEditor::ServingPromptFor(name),
            CToviItemEditor::kMaxServing, CToviItemEditor::GetServingDefault(set),
            CToviItemEditor::GetServingUnit(set), CToviServingPortions::OfSet(set), parent);
    else
        return true;
    if (toviExecDialog(*dialog) != QDialog::Accepted)
        return false;
    answer = dialog->GetValue();
    return true;
}
} // namespace

void CToviBuilderView::insertLibraryRows(const QList<int>& rows, const QModelIndex& target)
{
    if (!IsFileOpen())
        return;
    // The part keeps its place while its content grows.
    const QPersistentModelIndex part(m_Editor.TargetPart(target));
    if (!part.isValid())
        return;
    for (const CToviLibrarySet& set : m_pLibraryPane->GetSetsOfRows(rows))
    {
        double answer = 0;
        if (!askInsertion(m_Editor, set, answer, this) || !part.isValid())
            continue;
        const QModelIndex node = m_Editor.InsertLibrarySet(part, set, answer);
        if (!node.isValid())
            continue;
        m_pPropCtrl->ExpandBranch(node);
        selectProp(node);
    }
}

bool CToviBuilderView::acceptsLibraryDrop(QObject* source, const QModelIndex& target) const
{
    return source == m_pLibraryPane->GetList() && IsFileOpen() && m_Editor.TargetPart(target).isValid();
}

void CToviBuilderView::onLibraryDropped(QObject* source, const QList<int>& rows, const QModelIndex& target)
{
    if (!acceptsLibraryDrop(source, target))
        return;
    // The questions wait until the drag has ended; the target is found again
    // by its handle, as rows may move meanwhile.
    const quint32 handle = m_Document.Model().GetHandle(target);
    QMetaObject::invokeMethod(
        this, [this, rows, handle] { insertLibraryRows(rows, m_Document.Model().FromHandle(handle)); },
        Qt::QueuedConnection);
}

void CToviBuilderView::onAddTo()
{
    const QList<int> rows = m_pLibraryPane->GetList()->GetSelectedRows();
    if (rows.isEmpty() || !IsFileOpen() || m_Document.IsReadOnly())
        return;
    const QList<QModelIndex> parts = m_Editor.GetParts();
    if (parts.isEmpty())
        return;
    QStringList names;
    for (const QModelIndex& part : parts)
        names.append(m_Document.Model().GetItemData(part).csName);
    CToviChoiceDlg dialog(tr("Add To"),
                          IsDiet() ? tr("Add the selected item(s) to the meal:")
                                   : tr("Add the selected item(s) to the workout:"),
                          names, this);
    dialog.setObjectName(QStringLiteral("addToDlg"));
    if (toviExecDialog(dialog) != QDialog::Accepted)
        return;
    const int chosen = dialog.GetChoiceIndex();
    if (chosen >= 0 && chosen < parts.size())
        insertLibraryRows(rows, parts[chosen]);
}

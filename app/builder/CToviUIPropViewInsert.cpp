// Library entries put into the open file of CToviUIPropView: rows of the
// library list dropped onto a part (or onto what lies in one), or added to a
// part chosen with Add To. Every set of every entry goes in on its own,
// after the number of sets or the serving amount it needs was asked for.

#include "CToviUIPropView.h"

#include "CToviChoiceDlg.h"
#include "CToviListCtrl.h"
#include "CToviModuleData.h"
#include "CToviNumberDlg.h"
#include "CToviPropCtrl.h"
#include "CToviXmlDocument.h"
#include "toviBuilderDialog.h"

#include <QHash>
#include <QPersistentModelIndex>

#include <memory>

namespace
{
// The number of sets or the serving amount for set, as the user answers it;
// false when cancelled. Sets that need neither are not asked about.
bool askInsertion(const CToviItemEditor& editor, const CToviXmlNode& set, double& answer, QWidget* parent)
{
    answer = 0;
    const QString name = CToviItemEditor::GetSetName(set);
    std::unique_ptr<CToviNumberDlg> dialog;
    if (editor.NeedsSetCount(set))
        dialog = std::make_unique<CToviNumberDlg>(QStringLiteral("Number of Sets"),
                                                  CToviItemEditor::SetCountPromptFor(name), 1,
                                                  CToviItemEditor::kMaxSets, 1, 0, parent);
    else if (editor.NeedsServingAmount(set))
        dialog = std::make_unique<CToviNumberDlg>(
            QStringLiteral("Serving Amount"), CToviItemEditor::ServingPromptFor(name), 0,
            CToviItemEditor::kMaxServing, CToviItemEditor::GetServingDefault(set), 2, parent);
    else
        return true;
    if (toviExecDialog(*dialog) != QDialog::Accepted)
        return false;
    answer = dialog->GetValue();
    return true;
}
} // namespace

QList<CToviXmlNode> CToviUIPropView::_LibrarySets(const QList<int>& rows) const
{
    QList<CToviXmlNode> sets;
    CToviXmlDocument library;
    if (!m_pData || !library.Load(CToviPathBuilder::GetProfileLibraryDataPath(m_pData->GetLogin())))
        return sets;
    // One pass over the library finds every entry; identifiers are compared
    // here rather than put into a selection path.
    QStringList ids;
    QHash<QString, CToviXmlNode> entries;
    for (const int row : rows)
    {
        // A row that is gone has no identifier, and no entry goes without one.
        const QString id = m_pLibrary->GetItemData(row).toString();
        if (id.isEmpty())
            continue;
        ids.append(id);
        entries.insert(id, CToviXmlNode());
    }
    const auto isElement = [](const CToviXmlNode& node, QLatin1String name)
    { return node.Name() == name && node.NodeType() == QLatin1String("element"); };
    const CToviXmlNode root = library.AsNode();
    for (CToviXmlNode item = root.GetNode(0); item.IsValid(); item = item.GetNextSibling())
    {
        if (!isElement(item, QLatin1String("item")))
            continue;
        const auto entry = entries.find(item.GetValue(QStringLiteral("id")));
        if (entry != entries.end() && !entry->IsValid())
            *entry = item;
    }
    for (const QString& id : ids)
    {
        const CToviXmlNode item = entries.value(id);
        if (!item.IsValid())
            continue;
        for (CToviXmlNode set = item.GetNode(0); set.IsValid(); set = set.GetNextSibling())
            if (isElement(set, QLatin1String("set")))
                sets.append(set);
    }
    return sets;
}

void CToviUIPropView::_InsertLibraryRows(const QList<int>& rows, const QModelIndex& target)
{
    if (!IsFileOpen())
        return;
    // The part keeps its place while its content grows.
    const QPersistentModelIndex part(m_Editor.TargetPart(target));
    if (!part.isValid())
        return;
    for (const CToviXmlNode& set : _LibrarySets(rows))
    {
        double answer = 0;
        if (!askInsertion(m_Editor, set, answer, this) || !part.isValid())
            continue;
        const QModelIndex node = m_Editor.InsertLibrarySet(part, set, answer);
        if (!node.isValid())
            continue;
        m_pPropCtrl->ExpandBranch(node);
        _SelectProp(node);
    }
}

bool CToviUIPropView::_AcceptsLibraryDrop(QObject* source, const QModelIndex& target) const
{
    return source == m_pLibrary && IsFileOpen() && m_Editor.TargetPart(target).isValid();
}

void CToviUIPropView::_OnLibraryDropped(QObject* source, const QList<int>& rows, const QModelIndex& target)
{
    if (!_AcceptsLibraryDrop(source, target))
        return;
    // The questions wait until the drag has ended; the target is found again
    // by its handle, as rows may move meanwhile.
    const quint32 handle = m_Document.Model().GetHandle(target);
    QMetaObject::invokeMethod(
        this, [this, rows, handle] { _InsertLibraryRows(rows, m_Document.Model().FromHandle(handle)); },
        Qt::QueuedConnection);
}

void CToviUIPropView::_OnAddTo()
{
    const QList<int> rows = m_pLibrary->GetSelectedRows();
    if (rows.isEmpty() || !IsFileOpen() || m_Document.IsReadOnly())
        return;
    const QList<QModelIndex> parts = m_Editor.GetParts();
    if (parts.isEmpty())
        return;
    QStringList names;
    for (const QModelIndex& part : parts)
        names.append(m_Document.Model().GetItemData(part).csName);
    CToviChoiceDlg dialog(QStringLiteral("Add To"),
                          IsDiet() ? QStringLiteral("Add the selected item(s) to the meal:")
                                   : QStringLiteral("Add the selected item(s) to the workout:"),
                          names, this);
    dialog.setObjectName(QStringLiteral("addToDlg"));
    if (toviExecDialog(dialog) != QDialog::Accepted)
        return;
    const int chosen = dialog.GetChoiceIndex();
    if (chosen >= 0 && chosen < parts.size())
        _InsertLibraryRows(rows, parts[chosen]);
}

/*
 * Keeps a three-level tree: top nodes, then their folders or templates, then the files in each
 * folder. Each node stores its kind in item data, and file and template nodes also store their
 * identifier and template flag. Fill rebuilds the tree from the module data's nodes; the Get and
 * Find methods walk it by kind, identifier or folder name. AddItem and AddFolder grow it, and
 * AddItem re-sorts personal folders through SortFolder. The drag and drop filters set in the
 * constructor limit what can be moved where.
 */
#include "CToviFileTree.h"

#include "CToviModuleData.h"
#include "toviThemeIcon.h"

#include <QCollator>
#include <QLocale>

#include <algorithm>

CToviFileTree::CToviFileTree(QWidget* parent) : CToviTreeCtrl(parent)
{
    setObjectName(QStringLiteral("fileTree"));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setContextMenuPolicy(Qt::CustomContextMenu);
    m_FolderIcon = toviThemeIcon(QStringLiteral("folder"));
    m_FileIcon = toviThemeIcon(QStringLiteral("text-x-generic"));
    m_TemplateIcon = toviThemeIcon(QStringLiteral("text-x-generic-template"));

    // Only files that are not templates can be picked up.
    SetDragFilter([](QTreeWidgetItem* item) { return IsFile(item); });
    SetDropFilter(
        [](QTreeWidgetItem* dragged, QTreeWidgetItem* target)
        {
            // A drop is allowed only on a user folder or the inbox, and never on the folder the
            // file already lies in, so every move changes the folder. A null target has kind -1
            // and is refused.
            const int kind = Kind(target);
            return (kind == CToviModuleData::UserFolder || kind == CToviModuleData::Inbox) &&
                   dragged->parent() != target;
        });
}

int CToviFileTree::Kind(const QTreeWidgetItem* item)
{
    // Null gives -1, so callers can test the kind without checking for null first.
    return item ? item->data(0, KindRole).toInt() : -1;
}

QString CToviFileTree::Id(const QTreeWidgetItem* item)
{
    return item ? item->data(0, IdRole).toString() : QString();
}

bool CToviFileTree::IsTemplate(const QTreeWidgetItem* item)
{
    return item && item->data(0, TemplateRole).toBool();
}

bool CToviFileTree::IsFile(const QTreeWidgetItem* item)
{
    return Kind(item) == CToviModuleData::Item && !IsTemplate(item);
}

QTreeWidgetItem* CToviFileTree::nodeOf(int kind, const QString& text, const QString& id,
                                       bool isTemplate) const
{
    auto* item = new QTreeWidgetItem(QStringList{text});
    item->setData(0, KindRole, kind);
    // Only item nodes carry an identifier and a template flag. Folders and top nodes have neither,
    // so Id() of a folder is empty and IsTemplate() is false.
    if (kind == CToviModuleData::Item)
    {
        item->setData(0, IdRole, id);
        item->setData(0, TemplateRole, isTemplate);
        item->setIcon(0, isTemplate ? m_TemplateIcon : m_FileIcon);
    }
    else
    {
        item->setIcon(0, m_FolderIcon);
    }
    return item;
}

void CToviFileTree::Fill(const std::vector<toviFileTreeNodeTag>& nodes)
{
    clear();
    QList<QTreeWidgetItem*> tops;
    for (const toviFileTreeNodeTag& top : nodes)
    {
        QTreeWidgetItem* topItem = nodeOf(top.kind, top.text);
        // Every second-level node under the Templates top is marked as a template; third-level
        // files are never templates.
        const bool templates = top.kind == CToviModuleData::Templates;
        QList<QTreeWidgetItem*> children;
        children.reserve(qsizetype(top.children.size()));
        for (const toviFileTreeNodeTag& child : top.children)
        {
            QTreeWidgetItem* childItem = nodeOf(child.kind, child.text, child.id, templates);
            QList<QTreeWidgetItem*> files;
            files.reserve(qsizetype(child.children.size()));
            for (const toviFileTreeNodeTag& file : child.children)
                files.append(nodeOf(file.kind, file.text, file.id, false));
            childItem->addChildren(files);
            children.append(childItem);
        }
        topItem->addChildren(children);
        tops.append(topItem);
    }
    // All items are built first and added one level at a time. The tops are expanded only after
    // addTopLevelItems, since setExpanded has an effect only on an item that is already in a tree
    // widget.
    addTopLevelItems(tops);
    for (QTreeWidgetItem* top : tops)
        top->setExpanded(true);
}

QTreeWidgetItem* CToviFileTree::GetPersonalFolders() const
{
    for (int i = 0; i < topLevelItemCount(); ++i)
    {
        if (Kind(topLevelItem(i)) == CToviModuleData::PersonalFolders)
            return topLevelItem(i);
    }
    return nullptr;
}

QTreeWidgetItem* CToviFileTree::GetInbox() const
{
    QTreeWidgetItem* personal = GetPersonalFolders();
    for (int i = 0; personal && i < personal->childCount(); ++i)
    {
        if (Kind(personal->child(i)) == CToviModuleData::Inbox)
            return personal->child(i);
    }
    return nullptr;
}

QTreeWidgetItem* CToviFileTree::GetTemplates() const
{
    for (int i = 0; i < topLevelItemCount(); ++i)
    {
        if (Kind(topLevelItem(i)) == CToviModuleData::Templates)
            return topLevelItem(i);
    }
    return nullptr;
}

QTreeWidgetItem* CToviFileTree::FindItem(const QString& id) const
{
    // An empty id returns null at once. Folders carry no id, so without this check an empty id
    // would match the first folder.
    if (id.isEmpty())
        return nullptr;
    // Searches only the two levels below the tops, that is the second-level nodes (templates
    // included) and the files inside them; the first match wins.
    for (int t = 0; t < topLevelItemCount(); ++t)
    {
        QTreeWidgetItem* top = topLevelItem(t);
        for (int f = 0; f < top->childCount(); ++f)
        {
            QTreeWidgetItem* folder = top->child(f);
            if (Id(folder) == id)
                return folder;
            for (int i = 0; i < folder->childCount(); ++i)
            {
                if (Id(folder->child(i)) == id)
                    return folder->child(i);
            }
        }
    }
    return nullptr;
}

QTreeWidgetItem* CToviFileTree::FindFolder(const QString& name) const
{
    // An empty name and the inbox name in any case both give the inbox. User folders are compared
    // case-sensitively with their shown text, and the first match wins.
    if (name.isEmpty() || name.compare(QLatin1String(CToviModuleData::kInbox), Qt::CaseInsensitive) == 0)
        return GetInbox();
    QTreeWidgetItem* personal = GetPersonalFolders();
    for (int i = 0; personal && i < personal->childCount(); ++i)
    {
        QTreeWidgetItem* folder = personal->child(i);
        if (Kind(folder) == CToviModuleData::UserFolder && folder->text(0) == name)
            return folder;
    }
    return nullptr;
}

QTreeWidgetItem* CToviFileTree::AddItem(QTreeWidgetItem* folder, const QString& text, const QString& id,
                                        bool isTemplate)
{
    if (!folder)
        return nullptr;
    QTreeWidgetItem* item = nodeOf(CToviModuleData::Item, text, id, isTemplate);
    folder->addChild(item);
    // The Templates top keeps the order its nodes were added in; every other folder is re-sorted.
    if (Kind(folder) != CToviModuleData::Templates)
        SortFolder(folder);
    return item;
}

QTreeWidgetItem* CToviFileTree::AddFolder(const QString& name)
{
    QTreeWidgetItem* personal = GetPersonalFolders();
    if (!personal)
        return nullptr;
    // Appended unsorted at the end; expanding Personal Folders makes the new folder visible.
    QTreeWidgetItem* folder = nodeOf(CToviModuleData::UserFolder, name);
    personal->addChild(folder);
    personal->setExpanded(true);
    return folder;
}

void CToviFileTree::SortFolder(QTreeWidgetItem* folder)
{
    // A null folder or one with fewer than two children has nothing to order.
    if (!folder || folder->childCount() < 2)
        return;
    // The current item is remembered because taking the children out of the tree can move or clear
    // the selection. It is restored only when it was one of this folder's files.
    QTreeWidgetItem* current = currentItem();
    QList<QTreeWidgetItem*> children = folder->takeChildren();
    // The order CToviModuleData gives the files of a folder.
    const QCollator collator = CToviModuleData::TextCollator();
    // stable_sort keeps files the collator ranks as equal in their previous order. The collator is
    // the one CToviModuleData orders a folder's files by, so the tree shows the module data's
    // order.
    std::stable_sort(children.begin(), children.end(),
                     [&](const QTreeWidgetItem* a, const QTreeWidgetItem* b)
                     { return collator.compare(a->text(0), b->text(0)) < 0; });
    folder->addChildren(children);
    if (current && children.contains(current))
        setCurrentItem(current);
}

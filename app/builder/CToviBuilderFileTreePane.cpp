/*
 * Wraps a CToviFileTree in a fixed-width pane and turns the tree's raw signals into the pane's own
 * signals for the view. Activation is passed on only for Item nodes, context menus only over a
 * node, drops only of files, and Delete and F2 only as shortcuts local to the tree. The other
 * methods copy onto the tree what the view already did to the module data: adding a file under its
 * folder or a template under the templates node, moving, renaming with re-sorting, and removing a
 * node while reporting whether a given id was in it. The tree is created in the constructor, and
 * every later method relies on it.
 */
#include "CToviBuilderFileTreePane.h"

#include "CToviFileTree.h"

#include <QShortcut>
#include <QVBoxLayout>

CToviBuilderFileTreePane::CToviBuilderFileTreePane(int width, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("fileTreePane"));
    m_pTree = new CToviFileTree(this);
    setFixedWidth(width);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_pTree);

    // The arguments of currentItemChanged are dropped, so listeners read the new node through
    // GetCurrent.
    connect(m_pTree, &QTreeWidget::currentItemChanged, this, &CToviBuilderFileTreePane::currentChanged);
    connect(m_pTree, &QTreeWidget::itemActivated, this,
            [this](QTreeWidgetItem* item)
            {
                // Only nodes of kind Item raise fileActivated; activating a folder or a root node
                // does nothing here.
                if (CToviFileTree::Kind(item) == CToviModuleData::Item)
                    emit fileActivated();
            });
    connect(m_pTree, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos)
            {
                // A right-click on empty space finds no item and gives no menu. Otherwise the node
                // is made current first, so the menu's commands act on the clicked node and not on
                // the old selection.
                QTreeWidgetItem* item = m_pTree->itemAt(pos);
                if (!item)
                    return;
                m_pTree->setCurrentItem(item);
                emit menuRequested(item, m_pTree->viewport()->mapToGlobal(pos));
            });
    connect(m_pTree, &CToviTreeCtrl::itemDropped, this,
            [this](QTreeWidgetItem* item, QTreeWidgetItem* target)
            {
                // Only file nodes are reported. A target of kind Inbox becomes the empty folder
                // name; any other target passes its column-0 text. Example: dropping onto
                // "[Inbox]" emits an empty string, and dropping onto "Legs" emits "Legs".
                if (CToviFileTree::IsFile(item))
                    emit fileDropped(item, CToviFileTree::Kind(target) == CToviModuleData::Inbox
                                               ? QString()
                                               : target->text(0));
            });
    // Each shortcut is attached to the tree with Qt::WidgetShortcut, so Delete and F2 fire only
    // while the tree itself has focus, not while the property tree or the library list has it.
    const auto key = [this](const QKeySequence& sequence, void (CToviBuilderFileTreePane::*pressed)())
    {
        auto* shortcut = new QShortcut(sequence, m_pTree, nullptr, nullptr, Qt::WidgetShortcut);
        connect(shortcut, &QShortcut::activated, this, pressed);
    };
    key(QKeySequence::Delete, &CToviBuilderFileTreePane::deletePressed);
    key(QKeySequence(Qt::Key_F2), &CToviBuilderFileTreePane::renamePressed);
}

QTreeWidgetItem* CToviBuilderFileTreePane::GetCurrent() const
{
    return m_pTree->currentItem();
}

void CToviBuilderFileTreePane::SetWidth(int width)
{
    setFixedWidth(width);
}

void CToviBuilderFileTreePane::Fill(const std::vector<toviFileTreeNodeTag>& nodes)
{
    m_pTree->Fill(nodes);
    // After a refill the selection moves to the Personal Folders node, which raises currentChanged
    // through the connection above.
    m_pTree->setCurrentItem(m_pTree->GetPersonalFolders());
}

void CToviBuilderFileTreePane::Clear()
{
    m_pTree->clear();
}

QTreeWidgetItem* CToviBuilderFileTreePane::ShowAddedFile(const QString& id, const QString& name,
                                                         bool isTemplate, const QString& folder)
{
    // Templates go under the templates node. A file goes under the named folder, and when no
    // folder has that name it falls back to the folder FindFolder finds for the empty name.
    QTreeWidgetItem* parent = isTemplate ? m_pTree->GetTemplates() : m_pTree->FindFolder(folder);
    if (!parent && !isTemplate)
        parent = m_pTree->FindFolder({});
    QTreeWidgetItem* item = m_pTree->AddItem(parent, name, id, isTemplate);
    // When AddItem gives nothing, the tree's expansion and selection are left as they were.
    if (!item)
        return nullptr;
    parent->setExpanded(true);
    m_pTree->setCurrentItem(item);
    m_pTree->scrollToItem(item);
    return item;
}

bool CToviBuilderFileTreePane::HasFolder(const QString& name) const
{
    return m_pTree->FindFolder(name) != nullptr;
}

void CToviBuilderFileTreePane::MoveFile(QTreeWidgetItem* item, const QString& folder)
{
    QTreeWidgetItem* target = m_pTree->FindFolder(folder);
    if (!target)
        return;
    // MoveBranch is skipped when the file is already in that folder, but the folder is still
    // expanded and sorted and the file is still selected.
    if (item->parent() != target)
        m_pTree->MoveBranch(item, target);
    target->setExpanded(true);
    m_pTree->setCurrentItem(item);
    m_pTree->SortFolder(target);
    m_pTree->scrollToItem(item);
}

void CToviBuilderFileTreePane::Rename(QTreeWidgetItem* node, const QString& name)
{
    node->setText(0, name);
    // Only a file's rename re-sorts its parent folder; folders and templates keep their place.
    if (QTreeWidgetItem* folder = node->parent(); folder && CToviFileTree::IsFile(node))
        m_pTree->SortFolder(folder);
}

void CToviBuilderFileTreePane::AddFolder(const QString& name)
{
    m_pTree->AddFolder(name);
}

void CToviBuilderFileTreePane::SelectFolder(const QString& name)
{
    m_pTree->setCurrentItem(m_pTree->FindFolder(name));
}

bool CToviBuilderFileTreePane::Remove(QTreeWidgetItem* node, const QString& id)
{
    // The id is looked for in the node itself and in its direct children before the delete frees
    // them; an empty id never matches. Example: removing a folder that holds the file with that id
    // returns true.
    bool held = !id.isEmpty() && CToviFileTree::Id(node) == id;
    for (int i = 0; i < node->childCount() && !id.isEmpty(); ++i)
        held = held || CToviFileTree::Id(node->child(i)) == id;
    // Deleting a QTreeWidgetItem takes it out of its tree together with all of its children.
    delete node;
    return held;
}

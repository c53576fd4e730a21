#pragma once

#include "CToviModuleData.h"
#include "CToviTreeCtrl.h"

#include <vector>

// The file tree of a builder: "Personal Folders" with "[Inbox]" and the
// user's folders, then "Templates", each file or template under its folder.
// Every node keeps its kind (CToviModuleData::NodeKind) and a file's node its
// identifier. Files may be dragged onto a user folder or "[Inbox]"; the tree
// reports the drop (itemDropped) and the view moves the file.
class CToviFileTree : public CToviTreeCtrl
{
    Q_OBJECT

public:
    enum Role
    {
        KindRole = Qt::UserRole,
        IdRole,
        TemplateRole, // bool: the node is a template
    };

    explicit CToviFileTree(QWidget* parent = nullptr);

    // Replaces every node with the tree the module data built; both top
    // nodes open, nothing selected.
    void Fill(const std::vector<toviFileTreeNodeTag>& nodes);

    static int Kind(const QTreeWidgetItem* item);
    static QString Id(const QTreeWidgetItem* item);
    static bool IsTemplate(const QTreeWidgetItem* item);
    static bool IsFile(const QTreeWidgetItem* item);

    QTreeWidgetItem* GetPersonalFolders() const;
    QTreeWidgetItem* GetInbox() const;
    QTreeWidgetItem* GetTemplates() const;
    // The node of a file or template; null when none.
    QTreeWidgetItem* FindItem(const QString& id) const;
    // The node of a user folder; "[Inbox]" (any case) or an empty name give
    // the inbox; null for an unknown name.
    QTreeWidgetItem* FindFolder(const QString& name) const;

    // A new file or template node under folder, kept in order when folder
    // is one of the personal ones; returns it.
    QTreeWidgetItem* AddItem(QTreeWidgetItem* folder, const QString& text, const QString& id,
                             bool isTemplate);
    // A new user folder at the end of "Personal Folders".
    QTreeWidgetItem* AddFolder(const QString& name);
    // Orders the files of a folder by their text; the selection stays.
    void SortFolder(QTreeWidgetItem* folder);

private:
    QTreeWidgetItem* nodeOf(int kind, const QString& text, const QString& id = QString(),
                            bool isTemplate = false) const;

    QIcon m_FolderIcon;
    QIcon m_FileIcon;
    QIcon m_TemplateIcon;
};

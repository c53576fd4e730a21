#pragma once

#include "CToviModuleData.h"

#include <QWidget>

#include <vector>

class CToviFileTree;
class QTreeWidgetItem;

// The file-tree pane of the Workout Builder or the Diet Planner, down the
// view's left side: the tree of the module's folders, files and templates
// (CToviFileTree).
//
// It fills the tree from the module data's nodes and keeps it in step with
// what the view's commands did to the files (added, moved, renamed, deleted)
// and folders (added, renamed, deleted); the module data itself is the
// view's, the pane changes only the tree. It emits currentChanged when
// another node is selected, fileActivated when a file or template is
// double-clicked or entered, menuRequested for a node's pop-up menu (the node
// is selected first), fileDropped when a file was dragged onto a folder, and
// deletePressed and renamePressed for the Delete and F2 keys; the view runs
// the commands.
class CToviBuilderFileTreePane : public QWidget
{
    Q_OBJECT

public:
    explicit CToviBuilderFileTreePane(int width, QWidget* parent = nullptr);

    CToviFileTree* GetTree() const { return m_pTree; }
    // The selected node; null when none.
    QTreeWidgetItem* GetCurrent() const;
    void SetWidth(int width);

    // Replaces the tree with the module data's nodes and selects "Personal
    // Folders".
    void Fill(const std::vector<toviFileTreeNodeTag>& nodes);
    void Clear();
    // Shows a new file under the user folder of that name ("[Inbox]" when
    // there is none) or a new template under "Templates", selected and in
    // view. null when it could not be added.
    QTreeWidgetItem* ShowAddedFile(const QString& id, const QString& name, bool isTemplate,
                                   const QString& folder);
    // Whether the tree shows the user folder of that name; an empty name
    // means "[Inbox]".
    bool HasFolder(const QString& name) const;
    // Moves the file's node into the folder of that name (empty: "[Inbox]"),
    // keeps that folder in order and selects the file.
    void MoveFile(QTreeWidgetItem* item, const QString& folder);
    // A file keeps its folder in order; a folder or template keeps its place.
    void Rename(QTreeWidgetItem* node, const QString& name);
    // A new user folder at the end of "Personal Folders".
    void AddFolder(const QString& name);
    void SelectFolder(const QString& name);
    // Removes the node of a file, or of a folder with its files; true when
    // the file id was among them.
    bool Remove(QTreeWidgetItem* node, const QString& id);

signals:
    void currentChanged();
    void fileActivated();
    void menuRequested(QTreeWidgetItem* item, const QPoint& globalPos);
    // folder: the user folder's name, empty for "[Inbox]".
    void fileDropped(QTreeWidgetItem* item, const QString& folder);
    void deletePressed();
    void renamePressed();

private:
    CToviFileTree* m_pTree = nullptr;
};

#pragma once

#include "CToviBuilderFileTreePane.h"
#include "CToviBuilderLibraryPane.h"
#include "CToviItemDocument.h"
#include "CToviItemEditor.h"
#include "CToviLibrary.h"
#include "CToviModuleView.h"
#include "CToviPathBuilder.h"
#include "toviBuilderCommands.h"

#include <QSet>
#include <QWidget>

#include <memory>
#include <vector>

class CToviCommandSink;
class CToviFileTree;
class CToviHeaderBar;
class CToviHtmlCtrl;
class CToviListCtrl;
class CToviModuleData;
class CToviPropCtrl;
class CToviSplitBar;
class QLineEdit;
class QMenu;
class QStackedWidget;
class QTreeWidgetItem;

// The Workout Builder or the Diet Planner: one view per module, each working
// only on files of its type.
//
// The file tree on the left holds the module's folders, files and templates;
// on the right a header bar names the open file, and under it the information
// page of the selected tree node (no file open) or the open file's property
// tree over the library list. Files are opened one at a time; every edit
// marks the file modified, and leaving the view, closing the file or the
// program asks to save it (Yes / No / Cancel).
//
// Commands run by id (toviBuilderCommands.h) from the pop-up menus of the
// panes, the header bar's menu button, keys (Delete and F2 in the file tree,
// Delete in the property tree, Ctrl+S), or the main window; a command
// whose enabling rule says no does nothing. Every question goes through
// toviMessageBox and every dialog through toviExecDialog.
//
// The sources: CToviBuilderView.cpp the panes, keys, the commands' state
// and menus; toviBuilderCommands.cpp the command table with its handlers;
// CToviBuilderViewShow.cpp the module shown (file tree, information page);
// CToviBuilderViewFile.cpp the open file; CToviBuilderViewCommands.cpp the
// commands' actions; CToviBuilderViewImport.cpp the imports;
// CToviBuilderViewInsert.cpp library entries dropped onto the open file or
// added with Add To. The file tree and the library list with its search box,
// information page and commands are panes of their own,
// CToviBuilderFileTreePane and CToviBuilderLibraryPane.
class CToviBuilderView : public QWidget, public CToviModuleView
{
    Q_OBJECT

public:
    // sink: the main window (not owned; may be null), which Close asks to show
    // the calendar again after a calendar entry.
    CToviBuilderView(toviModuleType type, CToviCommandSink* sink, QWidget* parent = nullptr);
    ~CToviBuilderView() override;

    toviModuleType GetType() const { return m_Type; }
    bool IsDiet() const { return m_Type == toviModuleDiet; }

    // CToviModuleView: the main window's "New" runs the table's command;
    // leaving the view or closing closes the open file, asking to save it
    // when it is modified; false when the user cancels.
    bool CanLeave() override;
    bool CanClose() override;
    // A new profile (or none): the open file is dropped and the tree is built
    // again for the new profile when the view is shown.
    void ReloadForProfile() override;

    // Opens the file, template or calendar entry ("_EVE_...", opened from the
    // calendar: Close then shows the calendar) with this identifier into the
    // property tree, closing the open file first (asking to save). false when
    // the open file stays or the item does not load.
    bool OpenItem(const QString& id);

    // Imports the transfer file at path into the module's "[Inbox]" and
    // shows it there selected, not opened; the user is told how it went.
    // dropped: the file was dropped on the main window (the message names
    // its path). false when it was not imported (nothing changed then).
    bool ImportTransferFile(const QString& path, bool dropped = false);
    // Adds the template text (fetched by the Resource Center) under
    // "Templates" and shows it there selected. false, with the reasons in
    // messages and nothing changed, when it was not added.
    bool InstallTemplate(const QByteArray& xml, QStringList& messages);

    // The view's commands, with their handlers (toviBuilderCommands.cpp);
    // RunCommand, IsCommandEnabled and GetCommandText run and judge them by
    // id (CToviModuleView).
    static std::span<const toviBuilderCommandTag> Commands();
    // What the commands depend on at this moment.
    toviBuilderStateTag GetCommandState() const;
    // A pop-up menu of the view as it would be shown now (owned by the
    // caller); its actions run the commands.
    std::unique_ptr<QMenu> CreateMenu(toviBuilderMenu menu);
    // The pop-up menu of a file-tree node and of a property-tree node; null
    // for nodes without one.
    std::unique_ptr<QMenu> CreateFileTreeMenu(QTreeWidgetItem* item);
    std::unique_ptr<QMenu> CreatePropMenu(const QModelIndex& node);
    // The header bar's menu: "Global" without an open file, "Header" for a
    // file, "Header2" for a calendar entry.
    toviBuilderMenu GetHeaderMenu() const;

    // The open item ----------------------------------------------------------------
    // Empty when no file is open.
    const QString& GetOpenId() const { return m_csOpenId; }
    bool IsFileOpen() const { return !m_csOpenId.isEmpty(); }
    bool IsModified() const { return IsFileOpen() && m_Document.IsModified(); }
    bool IsOpenedFromCalendar() const { return m_bFromCalendar; }
    CToviItemDocument& GetDocument() { return m_Document; }
    CToviItemEditor& GetEditor() { return m_Editor; }

    // The panes ---------------------------------------------------------------------
    CToviBuilderFileTreePane* GetFileTreePane() const { return m_pFileTreePane; }
    CToviFileTree* GetFileTree() const { return m_pFileTreePane->GetTree(); }
    CToviHeaderBar* GetHeaderBar() const { return m_pHeader; }
    CToviPropCtrl* GetPropCtrl() const { return m_pPropCtrl; }
    // The library pane and, for short, its list, search box, information
    // page (and what that page shows), library (null before the view was
    // first shown after a login) and the identifiers of its selected rows.
    CToviBuilderLibraryPane* GetLibraryPane() const { return m_pLibraryPane; }
    CToviListCtrl* GetLibraryList() const { return m_pLibraryPane->GetList(); }
    QLineEdit* GetLibrarySearch() const { return m_pLibraryPane->GetSearch(); }
    CToviHtmlCtrl* GetListInfoView() const { return m_pLibraryPane->GetInfoView(); }
    const toviLibraryInfoTag& GetListInfo() const { return m_pLibraryPane->GetInfo(); }
    CToviLibrary* GetLibrary() const { return m_pLibraryPane->GetLibrary(); }
    QStringList GetSelectedLibraryIds() const { return m_pLibraryPane->GetSelectedIds(); }
    CToviHtmlCtrl* GetInfoView() const { return m_pInfo; }
    // What the information page shows (or will show once it has loaded) in
    // its element "data".
    const QString& GetInfoHtml() const { return m_csInfoHtml; }
    // The module data of the logged-in profile; null before the view was
    // first shown after a login.
    CToviModuleData* GetModuleData() const { return m_pData.get(); }

    // The information page's content for a file-tree node (TREEINFO.HTM's
    // "data"): node texts escaped, files and templates through their style
    // sheets.
    QString InfoHtmlFor(QTreeWidgetItem* item);

signals:
    // A file was opened (id) or closed (empty id).
    void openItemChanged(const QString& id);

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void createPanes();
    // Delete and F2 in the file tree, Delete in the property tree, Ctrl+S.
    void createKeys();
    // Sizes the file tree and the library list as the user last chose.
    void layoutPanes();
    int editPaneHeight() const;
    QString typeWord() const;

    // Showing the module --------------------------------------------------------------
    // Builds the file tree of the logged-in profile (once per showing).
    bool ensureActive();
    // CToviModuleView: commands run on the logged-in profile's tree.
    bool prepareCommands() override { return ensureActive(); }
    void activateView();
    void fillFileTree();
    void showWarnings(const QStringList& warnings);
    void updateInfo();

    // Reads the library of the logged-in profile again into the library
    // pane.
    void reloadLibrary();

    // The open file -----------------------------------------------------------------------
    bool openItem(const QString& id);
    // Closes the open file; unless forced, a modified file is first offered
    // for saving (Yes/No/Cancel, or Yes/No when the file must close). false
    // when it stays open.
    bool closeFile(bool force, bool mayCancel = true);
    bool saveFile(QString& why);
    void showOpenFile();
    void onValueEdited();
    QString openName() const;

    // Commands of the file tree --------------------------------------------------------
    void onNew();
    void onOpen();
    void onUseTemplate(const QString& id);
    void onMoveTo();
    bool moveToFolder(QTreeWidgetItem* item, const QString& folder);
    void onRename();
    void onDelete();
    void onNewFolder();
    void onRenameFolder();
    void onDeleteFolder();
    // Shows the new file in the tree and selects it; opens it unless told not to.
    void showAddedFile(const QString& id, bool open = true);
    bool createFolder(const QString& name);
    void onImport();
    void onImportTemplate();

    // Commands of the open file --------------------------------------------------------
    void onSave();
    void onClose();
    void onAddPart();
    void onToggleFavorite();
    void onModifySets();
    void onModifyServing();
    void onDeleteItem();
    void onMove(bool up);
    void onPropDropped(const QModelIndex& node, const QModelIndex& target);
    void selectProp(const QModelIndex& node);

    // Printing and export (CToviBuilderViewPrint.cpp): of the open file (its
    // header's commands) or of the file selected in the file tree.
    void onPrint(bool openFile);
    void onExport(bool openFile);

    // Commands of the library list -----------------------------------------------------
    // The workout module's Exercise Creation Wizard.
    void onNewLibraryItem();

    // Library entries put into the open file (CToviBuilderViewInsert.cpp) -------------
    // Whether the library rows may be dropped onto target: from this view's
    // library list, onto a part or what lies in one of a file that is open
    // and no template.
    bool acceptsLibraryDrop(QObject* source, const QModelIndex& target) const;
    void onLibraryDropped(QObject* source, const QList<int>& rows, const QModelIndex& target);
    void onAddTo();
    // Inserts the sets of the rows' entries into the part that target is or
    // lies in, asking for each one's number of sets or serving amount (Cancel
    // skips that set); each new node is expanded and selected.
    void insertLibraryRows(const QList<int>& rows, const QModelIndex& target);

    void warn(const QString& text);
    // Why the item did not open: the module data's reason, or that it did
    // not load.
    void warnNotLoaded();
    void popUp(std::unique_ptr<QMenu> menu, const QPoint& at);

    QTreeWidgetItem* selectedTreeItem() const;
    QModelIndex selectedProp() const;

    toviModuleType m_Type;
    CToviCommandSink* m_pSink;
    std::unique_ptr<CToviModuleData> m_pData;
    CToviItemDocument m_Document;
    CToviItemEditor m_Editor;
    QString m_csOpenId;
    bool m_bFromCalendar = false;
    bool m_bActive = false;
    bool m_bDynVarsRead = false;
    QSet<QString> m_ShownWarnings;

    CToviBuilderFileTreePane* m_pFileTreePane = nullptr;
    CToviSplitBar* m_pTreeSplit = nullptr;
    QWidget* m_pRight = nullptr;
    CToviHeaderBar* m_pHeader = nullptr;
    QStackedWidget* m_pStack = nullptr;
    CToviHtmlCtrl* m_pInfo = nullptr;
    QWidget* m_pEditPane = nullptr;
    CToviPropCtrl* m_pPropCtrl = nullptr;
    CToviSplitBar* m_pLibrarySplit = nullptr;
    CToviBuilderLibraryPane* m_pLibraryPane = nullptr;
    // The file tree's width and the library list's height the user chose.
    int m_nTreeWidth = 240;
    int m_nLibraryHeight = 200;
    QString m_csInfoHtml;
};

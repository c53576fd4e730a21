/*
 * Builds the Diet or Workout builder view. A file tree sits on the left beside a split bar. On the
 * right, a header bar sits over a stack that shows either an HTML info page for the selected tree
 * item or, while a file is open, the property tree with the library list below it. Commands arrive
 * by id from menus, keys, tree activation and HandleModuleCommand, and go through RunCommand.
 * RunCommand first activates the view for the logged-in profile and then checks the command
 * against a state snapshot from GetCommandState. Opening a file goes through _CloseFile first, so
 * unsaved changes are asked about before another file replaces them.
 */
#include "CToviUIPropView.h"

#include "CToviChoiceDlg.h"
#include "CToviCommandSink.h"
#include "CToviFavorites.h"
#include "CToviFileTree.h"
#include "CToviHeaderBar.h"
#include "CToviHtmlCtrl.h"
#include "CToviListCtrl.h"
#include "CToviModuleData.h"
#include "CToviNameDlg.h"
#include "CToviPropCtrl.h"
#include "CToviSplitBar.h"
#include "CToviXmlProc.h"
#include "toviBuilderDialog.h"
#include "toviGetLoginObject.h"
#include "toviMessageBox.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QResizeEvent>
#include <QShortcut>
#include <QShowEvent>
#include <QStackedWidget>
#include <QVBoxLayout>

// Outside any namespace: Q_INIT_RESOURCE names a function of the global one.
static void toviRegisterBuilderResources()
{
    Q_INIT_RESOURCE(builder);
}

namespace
{
using namespace toviBuilderCommand;

// This page is loaded into the info pane; its element named data receives m_csInfoHtml.
const QString kInfoPage = QStringLiteral("TREEINFO.HTM");
const QColor kHeaderTop(0x5b, 0x8c, 0xd6);
const QColor kHeaderBottom(0x31, 0x6a, 0xc5);
// This is the smallest width of the file tree and of the space to its right, and the smallest
// height of the property tree; kMinLibrary is the smallest height of the library list.
constexpr int kMinPane = 120;
constexpr int kMinLibrary = 60;

QString loginName()
{
    return toviGetLoginObject()->GetLoginName();
}

// The pictures before the names of the property tree.
QIcon nodePicture(const QModelIndex& node, bool diet)
{
    // These are local statics, so each picture is read once, on the first call, and shared by
    // every later call in both diet and workout views.
    static const QIcon header(QStringLiteral(":/builder/header.svg"));
    static const QIcon headerSet(QStringLiteral(":/builder/headerset.svg"));
    static const QIcon workout(QStringLiteral(":/builder/workout.svg"));
    static const QIcon meal(QStringLiteral(":/builder/meal.svg"));
    static const QIcon exercise(QStringLiteral(":/builder/exercise.svg"));
    static const QIcon food(QStringLiteral(":/builder/food.svg"));
    static const QIcon property(QStringLiteral(":/builder/property.svg"));
    static const QIcon readOnly(QStringLiteral(":/builder/readonly.svg"));
    switch (node.data(CToviPropModel::NodeKindRole).toInt())
    {
    case PropNodeHeader:
        return header;
    case PropNodeHeaderSet:
        return headerSet;
    case PropNodePart:
        // Parts are meals in the diet view and workouts otherwise; library sets are foods or
        // exercises in the same way.
        return diet ? meal : workout;
    case PropNodeLibrarySet:
        return diet ? food : exercise;
    case PropNodeProperty:
        return node.data(CToviPropModel::ReadOnlyRole).toBool() ? readOnly : property;
    default:
        return QIcon();
    }
}
} // namespace

CToviUIPropView::CToviUIPropView(toviModuleType type, CToviCommandSink* sink, QWidget* parent)
    : QWidget(parent), m_Type(type == toviModuleDiet ? toviModuleDiet : toviModuleWorkout), m_pSink(sink),
      m_Document(*new CToviPropModel(this)), m_Editor(m_Document)
{
    // Runs before _CreatePanes, which loads pictures from the :/builder resources.
    toviRegisterBuilderResources();
    setObjectName(IsDiet() ? QStringLiteral("dietView") : QStringLiteral("workoutView"));
    _CreatePanes();
    _CreateCommands();
}

CToviUIPropView::~CToviUIPropView() = default;

QString CToviUIPropView::_TypeWord() const
{
    return CToviModuleData::TypeWord(m_Type);
}

void CToviUIPropView::_CreatePanes()
{
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, Qt::white);
    setPalette(colours);

    m_pFileTree = new CToviFileTree(this);
    // The tree width is fixed rather than left to the layout; _LayoutPanes fixes it again from
    // m_nTreeWidth after every resize or split move.
    m_pFileTree->setFixedWidth(m_nTreeWidth);
    m_pTreeSplit = new CToviSplitBar(Qt::Horizontal, this);
    m_pTreeSplit->setObjectName(QStringLiteral("treeSplit"));

    m_pRight = new QWidget(this);
    m_pHeader = new CToviHeaderBar(m_pRight);
    m_pHeader->setObjectName(QStringLiteral("headerBar"));
    m_pHeader->SetColors(kHeaderTop, kHeaderBottom);
    m_pHeader->ShowMenuButton(true);
    m_pStack = new QStackedWidget(m_pRight);

    m_pInfo = new CToviHtmlCtrl(m_pStack);
    m_pInfo->setObjectName(QStringLiteral("infoView"));
    // The documentComplete handler below writes m_csInfoHtml into the data element after each
    // load, so text set before the page is ready is not lost.
    m_pInfo->SetLoadWhenShown(true);
    m_pInfo->LoadPage(kInfoPage);
    m_pStack->addWidget(m_pInfo);

    m_pEditPane = new QWidget(m_pStack);
    m_pPropCtrl = new CToviPropCtrl(m_pEditPane);
    m_pPropCtrl->setObjectName(QStringLiteral("propCtrl"));
    m_pPropCtrl->SetPropModel(&m_Document.Model());
    m_pPropCtrl->setContextMenuPolicy(Qt::CustomContextMenu);
    // The lambda captures the diet flag once, by value, for every later call.
    m_pPropCtrl->SetPictureProvider([diet = IsDiet()](const QModelIndex& node)
                                    { return nodePicture(node, diet); });
    m_pPropCtrl->SetFavoritePicture(QIcon(QStringLiteral(":/builder/favorite.svg")));
    m_pLibrarySplit = new CToviSplitBar(Qt::Vertical, m_pEditPane);
    m_pLibrarySplit->setObjectName(QStringLiteral("librarySplit"));
    m_pLibraryCaption = new QLabel(
        IsDiet() ? QStringLiteral("Food Library") : QStringLiteral("Exercise Library"), m_pEditPane);
    m_pLibraryCaption->setObjectName(QStringLiteral("libraryCaption"));
    m_pLibraryCaption->setStyleSheet(QStringLiteral(
        "QLabel { background: #d7e8fd; color: #163a70; font-weight: bold; padding: 3px 6px; }"));
    m_pLibrary = new CToviListCtrl(m_pEditPane, CToviListCtrl::NoColumnHeader);
    m_pLibrary->setObjectName(QStringLiteral("libraryList"));
    m_pLibrary->setContextMenuPolicy(Qt::CustomContextMenu);
    // Like the tree width, the library height is fixed and kept in step by _LayoutPanes from
    // m_nLibraryHeight.
    m_pLibrary->setFixedHeight(m_nLibraryHeight);
    auto* editLayout = new QVBoxLayout(m_pEditPane);
    editLayout->setContentsMargins(0, 0, 0, 0);
    editLayout->setSpacing(0);
    editLayout->addWidget(m_pPropCtrl, 1);
    editLayout->addWidget(m_pLibrarySplit);
    editLayout->addWidget(m_pLibraryCaption);
    editLayout->addWidget(m_pLibrary);
    m_pStack->addWidget(m_pEditPane);

    auto* rightLayout = new QVBoxLayout(m_pRight);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    rightLayout->setSpacing(0);
    rightLayout->addWidget(m_pHeader);
    rightLayout->addWidget(m_pStack, 1);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_pFileTree);
    layout->addWidget(m_pTreeSplit);
    layout->addWidget(m_pRight, 1);

    connect(m_pFileTree, &QTreeWidget::currentItemChanged, this, [this] { _UpdateInfo(); });
    connect(m_pFileTree, &QTreeWidget::itemActivated, this,
            [this](QTreeWidgetItem* item)
            {
                // Only file items open on activation; folders and roots do nothing.
                if (CToviFileTree::Kind(item) == CToviModuleData::Item)
                    RunCommand(Open);
            });
    connect(m_pFileTree, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos)
            {
                QTreeWidgetItem* item = m_pFileTree->itemAt(pos);
                if (!item)
                    return;
                // The item under the cursor becomes current first, so the menu's state and the
                // command it runs act on that item, not the previous selection.
                m_pFileTree->setCurrentItem(item);
                _PopUp(CreateFileTreeMenu(item), m_pFileTree->viewport()->mapToGlobal(pos));
            });
    connect(m_pFileTree, &CToviTreeCtrl::itemDropped, this,
            [this](QTreeWidgetItem* item, QTreeWidgetItem* target)
            {
                // Only files move. A drop on the Inbox passes an empty folder name; any other
                // target passes its text as the folder.
                if (CToviFileTree::IsFile(item))
                    _MoveToFolder(item, CToviFileTree::Kind(target) == CToviModuleData::Inbox
                                            ? QString()
                                            : target->text(0));
            });
    connect(m_pPropCtrl, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos)
            {
                // As in _SelectedProp, menus and commands work on column 0 of the row, whichever
                // column was clicked.
                const QModelIndex node = m_pPropCtrl->indexAt(pos).siblingAtColumn(0);
                if (!node.isValid())
                    return;
                m_pPropCtrl->setCurrentIndex(node);
                _PopUp(CreatePropMenu(node), m_pPropCtrl->viewport()->mapToGlobal(pos));
            });
    connect(m_pPropCtrl, &CToviPropCtrl::valueEdited, this, [this] { _OnValueEdited(); });
    // Exercises and foods are dragged onto a part or onto what lies in one.
    m_pPropCtrl->SetDragFilter(
        [this](const QModelIndex& node)
        {
            // Only library sets (exercises or foods) of an open, writable file can be dragged.
            return IsFileOpen() && !m_Document.IsReadOnly() &&
                   node.data(CToviPropModel::NodeKindRole).toInt() == PropNodeLibrarySet;
        });
    m_pPropCtrl->SetDropFilter(
        [](const QModelIndex&, const QModelIndex& target)
        {
            // A drop lands on a part, on another library set, or on a property directly under a
            // part; a property whose parent is a library set is refused.
            const int kind = target.data(CToviPropModel::NodeKindRole).toInt();
            return kind == PropNodePart || kind == PropNodeLibrarySet ||
                   (kind == PropNodeProperty &&
                    target.parent().data(CToviPropModel::NodeKindRole).toInt() == PropNodePart);
        });
    connect(m_pPropCtrl, &CToviPropCtrl::nodeDropped, this, &CToviUIPropView::_OnPropDropped);
    connect(m_pLibrary, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos)
            { _PopUp(CreateMenu(toviBuilderMenu::Library), m_pLibrary->viewport()->mapToGlobal(pos)); });
    connect(m_pHeader, &CToviHeaderBar::menuClicked, this,
            [this] { _PopUp(CreateMenu(GetHeaderMenu()), m_pHeader->GetMenuPos()); });
    connect(m_pHeader, &CToviHeaderBar::closeClicked, this, [this] { RunCommand(Close); });
    _CreateKeys();
    connect(m_pInfo, &CToviHtmlView::documentComplete, this,
            [this] { m_pInfo->SetElementHtml(QStringLiteral("data"), m_csInfoHtml); });
    connect(m_pTreeSplit, &CToviSplitBar::moved, this,
            [this](int position)
            {
                // The position becomes the wanted tree width; _LayoutPanes clamps it to what the
                // window allows.
                m_nTreeWidth = position;
                _LayoutPanes();
            });
    connect(m_pLibrarySplit, &CToviSplitBar::moved, this,
            [this](int position)
            {
                // The position is taken as the bar's offset in the edit pane, and the library gets
                // what remains below the bar and the caption. With a 500 pixel pane, the bar at
                // 300, a bar 5 high and a caption 20 high, the library gets 175.
                m_nLibraryHeight =
                    _EditPaneHeight() - position - m_pLibrarySplit->height() - m_pLibraryCaption->height();
                _LayoutPanes();
            });

    // Sets the header text and the visible page for the file state the view starts in.
    _ShowOpenFile();
}

void CToviUIPropView::_CreateKeys()
{
    // Tree and property shortcuts fire only while that widget has focus; a shortcut on the view
    // itself fires anywhere inside it.
    const auto key = [this](QWidget* widget, const QKeySequence& sequence, std::function<void()> action)
    {
        auto* shortcut = new QShortcut(sequence, widget);
        shortcut->setContext(widget == this ? Qt::WidgetWithChildrenShortcut : Qt::WidgetShortcut);
        connect(shortcut, &QShortcut::activated, this, std::move(action));
    };
    // Delete and F2 on the file tree act on the folder when a user folder is selected and on the
    // file otherwise; RunCommand still refuses whichever one is disabled.
    const auto folderOrFile = [this](const QString& onFile, const QString& onFolder) {
        RunCommand(CToviFileTree::Kind(_SelectedTreeItem()) == CToviModuleData::UserFolder ? onFolder
                                                                                           : onFile);
    };
    key(m_pFileTree, QKeySequence::Delete, [=] { folderOrFile(Delete, DeleteFolder); });
    key(m_pFileTree, QKeySequence(Qt::Key_F2), [=] { folderOrFile(Rename, RenameFolder); });
    key(m_pPropCtrl, QKeySequence::Delete, [this] { RunCommand(DeleteItem); });
    key(this, QKeySequence::Save, [this] { RunCommand(Save); });
}

int CToviUIPropView::_EditPaneHeight() const
{
    // The edit pane's height is the view's height less the header bar's preferred height.
    return height() - m_pHeader->sizeHint().height();
}

void CToviUIPropView::_LayoutPanes()
{
    // The widths and heights the user chose stay as chosen; a window too
    // small for them gets what fits.
    const int treeMax = std::max(kMinPane, width() - kMinPane);
    m_pTreeSplit->SetRange(kMinPane, treeMax);
    m_pFileTree->setFixedWidth(std::clamp(m_nTreeWidth, kMinPane, treeMax));

    const int below = m_pLibrarySplit->sizeHint().height() + m_pLibraryCaption->sizeHint().height();
    // The library can shrink to kMinLibrary and grow until the property tree has only kMinPane
    // left; the bar's range is the matching span of positions. With a pane of 600 and 25 below:
    // libraryMax is 455 and the bar range is 120 to 515.
    const int libraryMax = std::max(kMinLibrary, _EditPaneHeight() - below - kMinPane);
    m_pLibrarySplit->SetRange(kMinPane, std::max(kMinPane, _EditPaneHeight() - below - kMinLibrary));
    m_pLibrary->setFixedHeight(std::clamp(m_nLibraryHeight, kMinLibrary, libraryMax));
}

void CToviUIPropView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Each resize applies the chosen sizes again within the new limits.
    _LayoutPanes();
}

void CToviUIPropView::_CreateCommands()
{
    // Maps each command id that has an action. An id missing here makes RunCommand return false;
    // the _NotYet entries only show a message.
    m_Commands = {
        {New, [this] { _OnNew(); }},
        {Import, [this] { _NotYet(QStringLiteral("Importing files")); }},
        {ImportTemplate, [this] { _NotYet(QStringLiteral("Importing templates")); }},
        {Open, [this] { _OnOpen(); }},
        {Print, [this] { _NotYet(QStringLiteral("Printing")); }},
        {Export, [this] { _NotYet(QStringLiteral("Exporting")); }},
        {MoveTo, [this] { _OnMoveTo(); }},
        {Rename, [this] { _OnRename(); }},
        {Delete, [this] { _OnDelete(); }},
        {NewFolder, [this] { _OnNewFolder(); }},
        {RenameFolder, [this] { _OnRenameFolder(); }},
        {DeleteFolder, [this] { _OnDeleteFolder(); }},
        {ResourceCenter, [this] { _NotYet(QStringLiteral("The Resource Center")); }},
        {Save, [this] { _OnSave(); }},
        {HeaderExport, [this] { _NotYet(QStringLiteral("Exporting")); }},
        {HeaderPrint, [this] { _NotYet(QStringLiteral("Printing")); }},
        {Close, [this] { _OnClose(); }},
        {AddPart, [this] { _OnAddPart(); }},
        {ModifySets, [this] { _OnModifySets(); }},
        {DeleteItem, [this] { _OnDeleteItem(); }},
        {MoveUp, [this] { _OnMove(true); }},
        {MoveDown, [this] { _OnMove(false); }},
        {AddToFavorites, [this] { _OnToggleFavorite(); }},
        {AddTo, [this] { _NotYet(QStringLiteral("Adding library items")); }},
        {NewLibraryItem, [this] { _NotYet(QStringLiteral("New library items")); }},
        {DeleteLibraryItem, [this] { _NotYet(QStringLiteral("Deleting library items")); }},
        {ReloadLibrary, [this] { _ReloadLibrary(); }},
    };
}

// Commands ----------------------------------------------------------------------------

toviBuilderStateTag CToviUIPropView::GetCommandState() const
{
    // Collects what the command table's enable and text rules need; any field not set here keeps
    // its default in toviBuilderStateTag.
    toviBuilderStateTag state;
    state.diet = IsDiet();
    if (QTreeWidgetItem* item = _SelectedTreeItem())
    {
        state.treeKind = CToviFileTree::Kind(item);
        state.treeTemplate = CToviFileTree::IsTemplate(item);
    }
    state.fileOpen = IsFileOpen();
    if (state.fileOpen)
    {
        // A read-only document counts as an open template.
        state.openTemplate = m_Document.IsReadOnly();
        state.openSnapshot = CToviModuleData::IsSnapshot(m_csOpenId);
        state.modified = m_Document.IsModified();
        const QModelIndex node = _SelectedProp();
        if (node.isValid())
        {
            const CToviPropModel& model = m_Document.Model();
            state.propKind = node.data(CToviPropModel::NodeKindRole).toInt();
            state.propName = model.GetDisplayName(node);
            state.canDelete = m_Editor.CanDelete(node);
            state.canMoveUp = m_Editor.CanMoveUp(node);
            state.canMoveDown = m_Editor.CanMoveDown(node);
            state.canModifySets = m_Editor.CanModifySets(node);
            state.favorite = node.data(CToviPropModel::FavoriteRole).toBool();
        }
    }
    // The library selection counts even when no file is open.
    state.librarySelected = !m_pLibrary->GetSelectedRows().isEmpty();
    return state;
}

bool CToviUIPropView::IsCommandEnabled(const QString& id) const
{
    // Unknown ids count as disabled.
    const toviBuilderCommandTag* command = toviFindBuilderCommand(id);
    return command && toviBuilderCommandEnabled(*command, GetCommandState());
}

QString CToviUIPropView::GetCommandText(const QString& id) const
{
    const toviBuilderCommandTag* command = toviFindBuilderCommand(id);
    return command ? toviBuilderCommandText(*command, GetCommandState()) : QString();
}

bool CToviUIPropView::RunCommand(const QString& id)
{
    // Activation comes before the enable check, so the state is taken from loaded data. An id with
    // no action, a view that cannot activate (no login) or a disabled command runs nothing and
    // returns false.
    const auto action = m_Commands.constFind(id);
    if (action == m_Commands.constEnd() || !_EnsureActive() || !IsCommandEnabled(id))
        return false;
    (*action)();
    return true;
}

void CToviUIPropView::HandleModuleCommand(const QString& command)
{
    RunCommand(command);
}

std::unique_ptr<QMenu> CToviUIPropView::CreateMenu(toviBuilderMenu menu)
{
    // The menu is parented to this view and owned by the unique_ptr, so it is deleted when _PopUp
    // returns.
    auto popup = std::make_unique<QMenu>(this);
    popup->setObjectName(QStringLiteral("builderMenu"));
    // The state is taken once, so every entry of one menu is judged on the same snapshot.
    const toviBuilderStateTag state = GetCommandState();
    const QLatin1StringView fallback = toviBuilderMenuDefault(menu);
    for (const QLatin1StringView id : toviBuilderMenuItems(menu))
    {
        // An empty id, or one the command table does not know, becomes a separator.
        const toviBuilderCommandTag* command = id.isEmpty() ? nullptr : toviFindBuilderCommand(id);
        if (!command)
        {
            popup->addSeparator();
            continue;
        }
        QAction* action = popup->addAction(toviBuilderCommandText(*command, state));
        action->setObjectName(id);
        action->setEnabled(toviBuilderCommandEnabled(*command, state));
        const QString commandId = id;
        // A chosen entry still goes through RunCommand, which checks the command again against the
        // current state.
        connect(action, &QAction::triggered, this, [this, commandId] { RunCommand(commandId); });
        if (id == fallback)
            popup->setDefaultAction(action);
    }
    return popup;
}

std::unique_ptr<QMenu> CToviUIPropView::CreateFileTreeMenu(QTreeWidgetItem* item)
{
    // Personal Folders and the Inbox share one menu; unlisted kinds get none, and _PopUp ignores
    // the null.
    switch (CToviFileTree::Kind(item))
    {
    case CToviModuleData::Item:
        return CreateMenu(toviBuilderMenu::FileItem);
    case CToviModuleData::PersonalFolders:
    case CToviModuleData::Inbox:
        return CreateMenu(toviBuilderMenu::FolderRoot);
    case CToviModuleData::UserFolder:
        return CreateMenu(toviBuilderMenu::UserFolder);
    case CToviModuleData::Templates:
        return CreateMenu(toviBuilderMenu::Templates);
    default:
        return nullptr;
    }
}

std::unique_ptr<QMenu> CToviUIPropView::CreatePropMenu(const QModelIndex& node)
{
    // Nodes have menus only while a file is open.
    if (!IsFileOpen())
        return nullptr;
    switch (node.data(CToviPropModel::NodeKindRole).toInt())
    {
    case PropNodeHeader:
        return CreateMenu(toviBuilderMenu::PropHeader);
    case PropNodePart:
        // The parts of a snapshot file have no menu.
        if (CToviModuleData::IsSnapshot(m_csOpenId))
            return nullptr;
        return CreateMenu(toviBuilderMenu::PropPart);
    case PropNodeLibrarySet:
        return CreateMenu(toviBuilderMenu::PropEntry);
    default:
        return nullptr;
    }
}

toviBuilderMenu CToviUIPropView::GetHeaderMenu() const
{
    // With no file open, the header offers the global menu; a snapshot gets Header2 instead of
    // Header.
    if (!IsFileOpen())
        return toviBuilderMenu::Global;
    return CToviModuleData::IsSnapshot(m_csOpenId) ? toviBuilderMenu::Header2 : toviBuilderMenu::Header;
}

void CToviUIPropView::_PopUp(std::unique_ptr<QMenu> menu, const QPoint& at)
{
    // exec blocks until the menu closes; the menu is deleted when this function returns.
    if (menu)
        menu->exec(at);
}

QTreeWidgetItem* CToviUIPropView::_SelectedTreeItem() const
{
    return m_pFileTree->currentItem();
}

QModelIndex CToviUIPropView::_SelectedProp() const
{
    return m_pPropCtrl->currentIndex().siblingAtColumn(0);
}

void CToviUIPropView::_NotYet(const QString& what)
{
    toviShowMessageBox(QStringLiteral("%1 is not part of this version of Toviplan yet.").arg(what),
                       QStringLiteral("Toviplan"), MB_OK | MB_ICONINFORMATION);
}

void CToviUIPropView::_Warn(const QString& text)
{
    // An empty text shows nothing, so callers may pass a joined list that came out empty.
    if (!text.isEmpty())
        toviShowMessageBox(text, QStringLiteral("Toviplan"), MB_OK | MB_ICONWARNING);
}

// Showing the module ---------------------------------------------------------------------

void CToviUIPropView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Only shows made by the program activate the view; spontaneous shows that come from the
    // window system do not.
    if (!event->spontaneous())
        _Activate();
}

bool CToviUIPropView::_EnsureActive()
{
    // An inactive view tries to activate again on each call, so commands work once someone has
    // logged in.
    if (!m_bActive)
        _Activate();
    return m_bActive;
}

void CToviUIPropView::_Activate()
{
    // With no one logged in, the view stays inactive and keeps what it showed.
    const QString login = loginName();
    if (login.isEmpty())
    {
        m_bActive = false;
        return;
    }
    // On the first activation or a changed login, the open file is closed without asking about
    // changes. Fresh module data is then created and the record of shown warnings is emptied.
    if (!m_pData || m_pData->GetLogin() != login)
    {
        _CloseFile(true);
        m_pData = std::make_unique<CToviModuleData>(login, m_Type);
        m_ShownWarnings.clear();
    }
    m_bActive = true;
    // A failed Load still leaves the view active; the error goes through _ShowWarnings, so it
    // appears only once.
    if (!m_pData->Load())
        _ShowWarnings({m_pData->GetLastError()});
    // Asks about a modified file; if the user cancels, that file stays open and activation goes
    // on.
    _CloseFile(false);
    _ReloadLibrary();
    _FillFileTree();
    _LayoutPanes();
}

void CToviUIPropView::ReloadForProfile()
{
    // Drops everything tied to the old profile without asking about changes; it is rebuilt now if
    // visible, otherwise on the next show or command.
    _CloseFile(true);
    m_pData.reset();
    m_bActive = false;
    m_ShownWarnings.clear();
    m_pFileTree->clear();
    m_pLibrary->DeleteAllItems();
    m_csInfoHtml.clear();
    m_pInfo->SetElementHtml(QStringLiteral("data"), m_csInfoHtml);
    if (isVisible())
        _Activate();
}

void CToviUIPropView::_FillFileTree()
{
    m_pFileTree->Fill(m_pData->BuildFileTree());
    _ShowWarnings(m_pData->GetWarnings());
    // Personal Folders is selected after every refill, so the info pane starts on its file count.
    m_pFileTree->setCurrentItem(m_pFileTree->GetPersonalFolders());
    _UpdateInfo();
}

void CToviUIPropView::_ShowWarnings(const QStringList& warnings)
{
    // Damaged files would say the same each time the module is shown.
    QStringList fresh;
    // Each distinct non-empty warning is shown once; m_ShownWarnings is emptied only on a login
    // change or a profile reload.
    for (const QString& warning : warnings)
    {
        if (!warning.isEmpty() && !m_ShownWarnings.contains(warning))
        {
            m_ShownWarnings.insert(warning);
            fresh.append(warning);
        }
    }
    _Warn(fresh.join(QStringLiteral("\n\n")));
}

void CToviUIPropView::_ReloadLibrary()
{
    m_pLibrary->DeleteAllItems();
    if (!m_pData)
        return;
    // Shown as it is; what the library offers to the open file comes with
    // its own commands.
    CToviXmlDocument library;
    // A missing or unreadable library file leaves the list empty.
    if (!library.Load(CToviPathBuilder::GetProfileLibraryDataPath(m_pData->GetLogin())))
        return;
    const CToviXmlNode root = library.AsNode();
    const QString word = _TypeWord();
    for (int i = 0; i < root.NumNodes(); ++i)
    {
        const CToviXmlNode item = root.GetNode(i);
        // Only item nodes with this module's type word count, and an item is listed only with a
        // name, an id and at least one set child.
        if (item.Name() != QLatin1String("item") || item.GetValue(QStringLiteral("type")) != word)
            continue;
        const QString name = item.GetValue(QStringLiteral("name"));
        const QString id = item.GetValue(QStringLiteral("id"));
        bool hasSet = false;
        for (int s = 0; s < item.NumNodes() && !hasSet; ++s)
            hasSet = item.GetNode(s).Name() == QLatin1String("set");
        if (!name.isEmpty() && !id.isEmpty() && hasSet)
            m_pLibrary->InsertItem(m_pLibrary->GetItemCount(), name, id);
    }
    m_pLibrary->SortItems();
}

void CToviUIPropView::_UpdateInfo()
{
    m_csInfoHtml = InfoHtmlFor(_SelectedTreeItem());
    m_pInfo->SetElementHtml(QStringLiteral("data"), m_csInfoHtml);
}

QString CToviUIPropView::InfoHtmlFor(QTreeWidgetItem* item)
{
    if (!item || !m_pData)
        return QString();
    // The name is escaped once and used in every title below.
    const QString name = item->text(0).toHtmlEscaped();
    const QString title = QStringLiteral("<div class=title>%1</div>").arg(name);
    switch (CToviFileTree::Kind(item))
    {
    case CToviModuleData::PersonalFolders:
        return title +
               QStringLiteral("<div class=section>Content</div><div class=property>%1: <b>%2</b></div>")
                   .arg(IsDiet() ? QStringLiteral("Diet Files") : QStringLiteral("Workout Files"))
                   .arg(m_pData->CountFiles());
    case CToviModuleData::UserFolder:
        return title + QStringLiteral(
                           "<div class=section>Description</div><div class=property>Personal Folder</div>");
    case CToviModuleData::Inbox:
        return title + QStringLiteral("<div class=section>Description</div><div class=property>Folder "
                                      "containing imported and downloaded files</div>");
    case CToviModuleData::Templates:
        // Templates use their own title and section classes and no plain title.
        return QStringLiteral("<div class=ttitle>%1</div><div class=tsection>Content</div>"
                              "<div class=property>Templates: <b>%2</b></div>")
            .arg(name)
            .arg(m_pData->CountTemplates());
    case CToviModuleData::Item:
        break;
    default:
        return QString();
    }
    // A file item is shown through an XML transformation whose last argument is 1 for a template
    // and 2 for any other file.
    const CToviXmlDocument document = m_pData->LoadItem(CToviFileTree::Id(item));
    QString html;
    // If loading or transforming fails, the title and the reason are shown instead, escaped and
    // with each newline turned into <br>.
    QString why = m_pData->GetLastError();
    if (document.IsValid())
    {
        if (CToviXmlProc::GetXmlTransformation(document.GetXML(), html,
                                               CToviFileTree::IsTemplate(item) ? 1 : 2) == toviSuccess)
            return html;
        why = CToviXmlProc::GetLastErrorDescription();
    }
    return title + QStringLiteral("<div class=section>Description</div><div class=property>%1</div>")
                       .arg(why.toHtmlEscaped().replace(QLatin1Char('\n'), QLatin1String("<br>")));
}

// The open file ------------------------------------------------------------------------------

bool CToviUIPropView::CanLeave()
{
    // When the profile was logged out elsewhere the window goes to the login
    // page whatever is answered: the file can still be saved, not kept.
    if (m_pData && m_pData->GetLogin() != loginName())
    {
        // With mayCancel false, the question offers only Yes and No, and the file is closed
        // whatever the answer or the result of the save.
        _CloseFile(false, false);
        return true;
    }
    return _CloseFile(false);
}

bool CToviUIPropView::CanClose()
{
    return CanLeave();
}

bool CToviUIPropView::OpenItem(const QString& id)
{
    // A view that cannot activate opens nothing.
    return _EnsureActive() && _Open(id);
}

QString CToviUIPropView::_OpenName() const
{
    return m_Document.GetName();
}

bool CToviUIPropView::_Open(const QString& id)
{
    // The current file must close first; a Cancel there keeps it open and stops this open.
    if (!_CloseFile(false))
        return false;
    // GetInstalledDynVars is read once per view, on the first open, and handed to m_Document.
    if (!m_bDynVarsRead)
    {
        m_Document.SetDynVars(CToviItemDocument::GetInstalledDynVars());
        m_bDynVarsRead = true;
    }
    m_pPropCtrl->Reset();
    m_pLibrary->DeselectAllItems();
    m_Document.ResetDisplayTable();
    // The labels' own names are no text for the user.
    m_Document.Model().SetCallBackValue(QStringLiteral("$SET_LABELS"), QStringLiteral("Sets"));
    m_Document.Model().SetCallBackValue(QStringLiteral("$NUTRIENT_LABELS"), QStringLiteral("Nutrients"));

    m_pHeader->SetText(IsDiet() ? QStringLiteral("Loading Diet File...")
                                : QStringLiteral("Loading Workout File..."));
    // repaint draws the loading text at once, because LoadItem below runs without returning to the
    // event loop.
    m_pHeader->repaint();
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const CToviXmlDocument document = m_pData->LoadItem(id);
    // A document that loads but cannot be read counts as a failed open and is cleared.
    const bool read = document.IsValid() && m_Document.Read(document);
    QGuiApplication::restoreOverrideCursor();
    if (!read)
    {
        m_Document.Clear();
        _ShowOpenFile();
        return false;
    }
    // The freshly read file starts unmodified and with no removed part names, which _Save later
    // uses for favorites.
    m_Document.SetId(id);
    m_Document.SetModified(false);
    m_Editor.ClearRemovedPartNames();
    m_csOpenId = id;
    m_bFromCalendar = CToviModuleData::IsSnapshot(id);
    CToviPropModel& model = m_Document.Model();
    // Favorites apply only to writable, non-snapshot files; for the others the set stays empty and
    // no part gets the icon.
    const QSet<QString> favorites = m_bFromCalendar || m_Document.IsReadOnly()
                                        ? QSet<QString>()
                                        : CToviFavorites(m_pData->GetLogin(), m_Type).GetNames(id);
    // Every top-level row is expanded, and top-level parts named in the favorites get the favorite
    // icon.
    for (int row = 0; row < model.rowCount(); ++row)
    {
        const QModelIndex top = model.index(row, 0);
        m_pPropCtrl->ExpandBranch(top);
        if (top.data(CToviPropModel::NodeKindRole).toInt() == PropNodePart &&
            favorites.contains(model.GetItemData(top).csName))
            model.SetFavoriteIcon(top, true);
    }
    _ShowOpenFile();
    emit openItemChanged(m_csOpenId);
    return true;
}

bool CToviUIPropView::_CloseFile(bool force, bool mayCancel)
{
    if (!IsFileOpen())
        return true;
    // force skips the question and drops the changes.
    if (m_Document.IsModified() && !force)
    {
        const int answer = toviShowMessageBox(
            QStringLiteral("\"%1\" has changed. Do you want to save your changes?").arg(_OpenName()),
            QStringLiteral("Toviplan"), (mayCancel ? MB_YESNOCANCEL : MB_YESNO) | MB_ICONQUESTION);
        if (answer == IDCANCEL && mayCancel)
            return false;
        QString why;
        if (answer == IDYES && !_Save(why))
        {
            _Warn(QStringLiteral("The file could not be saved.") +
                  (why.isEmpty() ? QString() : QStringLiteral("\n\n") + why));
            // Without mayCancel, a failed save is warned about and the file still closes, losing
            // the changes.
            if (mayCancel)
                return false;
        }
    }
    // Id, snapshot flag, property control and document are cleared together, then listeners hear
    // that no item is open.
    m_csOpenId.clear();
    m_bFromCalendar = false;
    m_pPropCtrl->Reset();
    m_Document.Clear();
    m_Editor.ClearRemovedPartNames();
    _ShowOpenFile();
    emit openItemChanged(QString());
    return true;
}

bool CToviUIPropView::_Save(QString& why)
{
    const QString text = m_Document.GetXML();
    bool saved = false;
    // Snapshots are saved as text through the module data; other files are written by the document
    // to their item path, and an id with no path fails.
    if (CToviModuleData::IsSnapshot(m_csOpenId))
        saved = m_pData->SaveItem(m_csOpenId, text);
    else
    {
        const QString path = m_pData->GetItemPath(m_csOpenId);
        saved = !path.isEmpty() && m_Document.Save(path, &why);
    }
    if (!saved)
    {
        // When the document gave no reason, the module data's last error is used.
        if (why.isEmpty())
            why = m_pData->GetLastError();
        return false;
    }
    // The favorites of deleted parts go with them; a favorites file that
    // cannot be changed keeps them, as it keeps everything.
    if (!CToviModuleData::IsSnapshot(m_csOpenId))
        CToviFavorites(m_pData->GetLogin(), m_Type).RemoveNames(m_csOpenId, m_Editor.GetRemovedPartNames());
    // Cleared only after a save succeeds, so a failed save leaves the file modified and the
    // removed names kept.
    m_Document.SetModified(false);
    m_Editor.ClearRemovedPartNames();
    _ShowOpenFile();
    return true;
}

void CToviUIPropView::_ShowOpenFile()
{
    const bool open = IsFileOpen();
    // The header shows the open file's name or the module's files title; the close button and the
    // edit pane appear only while a file is open.
    m_pHeader->SetText(open ? _OpenName()
                            : (IsDiet() ? QStringLiteral("Diet Files") : QStringLiteral("Workout Files")));
    m_pHeader->ShowCloseButton(open);
    m_pStack->setCurrentWidget(open ? m_pEditPane : static_cast<QWidget*>(m_pInfo));
}

void CToviUIPropView::_OnValueEdited()
{
    // Refreshes the header so its text follows the document's name after an edit.
    if (IsFileOpen())
        _ShowOpenFile();
}

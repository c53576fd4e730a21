/*
 * Assembles the Workout Builder or Diet Planner view: the file-tree pane and a splitter on the
 * left, and on the right a header bar over a stack holding either the information page or the edit
 * pane (property tree, splitter, library pane). The panes only emit signals. The view connects
 * them to RunCommand, to its pop-up menus, to moves between folders and to drops, so the commands
 * run in one place. GetCommandState gathers the selection and the open file's state into a
 * toviBuilderStateTag for the command table. layoutPanes fits the tree width and library height
 * the user chose into the window on every resize or splitter move.
 */
#include "CToviBuilderView.h"

#include "CToviCommandSink.h"
#include "CToviFileTree.h"
#include "CToviHeaderBar.h"
#include "CToviHtmlCtrl.h"
#include "CToviListCtrl.h"
#include "CToviModuleData.h"
#include "CToviPropCtrl.h"
#include "CToviSplitBar.h"
#include "toviMessageBox.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QResizeEvent>
#include <QShortcut>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <functional>

// Outside any namespace: Q_INIT_RESOURCE names a function of the global one.
static void toviRegisterBuilderResources()
{
    // Registers the builder resource file, so the ":/builder/..." icon paths can be loaded.
    Q_INIT_RESOURCE(builder);
}

namespace
{
using namespace toviBuilderCommand;

const QString kInfoPage = QStringLiteral("TREEINFO.HTM");
const QColor kHeaderTop(0x5b, 0x8c, 0xd6);
const QColor kHeaderBottom(0x31, 0x6a, 0xc5);
// kMinPane is the smallest width of the file tree and of the right side, and also the smallest
// height left for the property tree; kMinLibrary is the smallest height of the library list.
constexpr int kMinPane = 120;
constexpr int kMinLibrary = 60;

// The pictures before the names of the property tree.
QIcon nodePicture(const QModelIndex& node, bool diet)
{
    static const QIcon header(QStringLiteral(":/builder/header.svg"));
    static const QIcon headerSet(QStringLiteral(":/builder/headerset.svg"));
    static const QIcon workout(QStringLiteral(":/builder/workout.svg"));
    static const QIcon meal(QStringLiteral(":/builder/meal.svg"));
    static const QIcon exercise(QStringLiteral(":/builder/exercise.svg"));
    static const QIcon food(QStringLiteral(":/builder/food.svg"));
    static const QIcon property(QStringLiteral(":/builder/property.svg"));
    static const QIcon readOnly(QStringLiteral(":/builder/readonly.svg"));
    // The node-kind role picks the icon. A property also checks ReadOnlyRole, and any other kind
    // gets an empty icon.
    switch (node.data(CToviPropModel::NodeKindRole).toInt())
    {
    case PropNodeHeader:
        return header;
    case PropNodeHeaderSet:
        return headerSet;
    case PropNodePart:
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

// Any type other than diet is treated as a workout. The property model is parented to this view,
// so Qt deletes it with the view, and m_Editor is built on m_Document.
CToviBuilderView::CToviBuilderView(toviModuleType type, CToviCommandSink* sink, QWidget* parent)
    : QWidget(parent), m_Type(type == toviModuleDiet ? toviModuleDiet : toviModuleWorkout), m_pSink(sink),
      m_Document(*new CToviPropModel(this)), m_Editor(m_Document)
{
    // Runs before createPanes, which already loads icons from the resources.
    toviRegisterBuilderResources();
    setObjectName(IsDiet() ? QStringLiteral("dietView") : QStringLiteral("workoutView"));
    createPanes();
    // The state function reads the panes, so the command table is set up after they are created.
    setCommands(toviCommandTable(*this, Commands(), &CToviBuilderView::GetCommandState,
                                 toviBuilderCommandEnabled, toviBuilderCommandText));
}

CToviBuilderView::~CToviBuilderView() = default;

QString CToviBuilderView::typeWord() const
{
    return CToviModuleData::TypeWord(m_Type);
}

void CToviBuilderView::createPanes()
{
    setAutoFillBackground(true);
    // The ground of pages and lists, following the colour scheme.
    setBackgroundRole(QPalette::Base);

    m_pFileTreePane = new CToviBuilderFileTreePane(m_nTreeWidth, this);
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
    m_pInfo->SetLoadWhenShown(true);
    m_pInfo->LoadPage(kInfoPage);
    m_pStack->addWidget(m_pInfo);

    m_pEditPane = new QWidget(m_pStack);
    m_pPropCtrl = new CToviPropCtrl(m_pEditPane);
    m_pPropCtrl->setObjectName(QStringLiteral("propCtrl"));
    m_pPropCtrl->SetPropModel(&m_Document.Model());
    m_pPropCtrl->setContextMenuPolicy(Qt::CustomContextMenu);
    // The picture provider captures diet by value, so it does not read the view again on each
    // call.
    m_pPropCtrl->SetPictureProvider([diet = IsDiet()](const QModelIndex& node)
                                    { return nodePicture(node, diet); });
    m_pPropCtrl->SetFavoritePicture(QIcon(QStringLiteral(":/builder/favorite.svg")));
    m_pLibrarySplit = new CToviSplitBar(Qt::Vertical, m_pEditPane);
    m_pLibrarySplit->setObjectName(QStringLiteral("librarySplit"));
    m_pLibraryPane = new CToviBuilderLibraryPane(m_Type, m_nLibraryHeight, m_pEditPane);
    auto* editLayout = new QVBoxLayout(m_pEditPane);
    editLayout->setContentsMargins(0, 0, 0, 0);
    editLayout->setSpacing(0);
    editLayout->addWidget(m_pPropCtrl, 1);
    editLayout->addWidget(m_pLibrarySplit);
    editLayout->addWidget(m_pLibraryPane);
    m_pStack->addWidget(m_pEditPane);

    auto* rightLayout = new QVBoxLayout(m_pRight);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    rightLayout->setSpacing(0);
    rightLayout->addWidget(m_pHeader);
    rightLayout->addWidget(m_pStack, 1);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_pFileTreePane);
    layout->addWidget(m_pTreeSplit);
    layout->addWidget(m_pRight, 1);

    // Each change of the file-tree selection updates the information page; activating a file runs
    // Open.
    connect(m_pFileTreePane, &CToviBuilderFileTreePane::currentChanged, this, [this] { updateInfo(); });
    connect(m_pFileTreePane, &CToviBuilderFileTreePane::fileActivated, this, [this] { RunCommand(Open); });
    connect(m_pFileTreePane, &CToviBuilderFileTreePane::menuRequested, this,
            [this](QTreeWidgetItem* item, const QPoint& at) { popUp(CreateFileTreeMenu(item), at); });
    connect(m_pFileTreePane, &CToviBuilderFileTreePane::fileDropped, this,
            [this](QTreeWidgetItem* item, const QString& folder) { moveToFolder(item, folder); });
    connect(m_pPropCtrl, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos)
            {
                // A right-click anywhere in a row is mapped to its column-0 node. Empty space
                // gives no menu, and the node is made current so the menu's commands act on it.
                const QModelIndex node = m_pPropCtrl->indexAt(pos).siblingAtColumn(0);
                if (!node.isValid())
                    return;
                m_pPropCtrl->setCurrentIndex(node);
                popUp(CreatePropMenu(node), m_pPropCtrl->viewport()->mapToGlobal(pos));
            });
    connect(m_pPropCtrl, &CToviPropCtrl::valueEdited, this, [this] { onValueEdited(); });
    // Exercises and foods are dragged onto a part or onto what lies in one.
    m_pPropCtrl->SetDragFilter(
        [this](const QModelIndex& node)
        {
            // Only library-set nodes can be dragged, and only in an open file that is not
            // read-only.
            return IsFileOpen() && !m_Document.IsReadOnly() &&
                   node.data(CToviPropModel::NodeKindRole).toInt() == PropNodeLibrarySet;
        });
    m_pPropCtrl->SetDropFilter(
        [](const QModelIndex&, const QModelIndex& target)
        {
            // A drop lands on a part, on a library set, or on a property whose parent is a part.
            const int kind = target.data(CToviPropModel::NodeKindRole).toInt();
            return kind == PropNodePart || kind == PropNodeLibrarySet ||
                   (kind == PropNodeProperty &&
                    target.parent().data(CToviPropModel::NodeKindRole).toInt() == PropNodePart);
        });
    connect(m_pPropCtrl, &CToviPropCtrl::nodeDropped, this, &CToviBuilderView::onPropDropped);
    // Rows dropped from another widget, such as the library list, are checked by
    // acceptsLibraryDrop.
    m_pPropCtrl->SetRowsDropFilter([this](QObject* source, const QModelIndex& target)
                                   { return acceptsLibraryDrop(source, target); });
    connect(m_pPropCtrl, &CToviPropCtrl::rowsDropped, this, &CToviBuilderView::onLibraryDropped);
    connect(m_pLibraryPane, &CToviBuilderLibraryPane::menuRequested, this,
            [this](const QPoint& at) { popUp(CreateMenu(toviBuilderMenu::Library), at); });
    connect(m_pLibraryPane, &CToviBuilderLibraryPane::deletePressed, this,
            [this] { RunCommand(DeleteLibraryItem); });
    connect(m_pLibraryPane, &CToviBuilderLibraryPane::readFailed, this,
            [this](const QString& why) { showWarnings({why}); });
    connect(m_pHeader, &CToviHeaderBar::menuClicked, this,
            [this] { popUp(CreateMenu(GetHeaderMenu()), m_pHeader->GetMenuPos()); });
    connect(m_pHeader, &CToviHeaderBar::closeClicked, this, [this] { RunCommand(Close); });
    createKeys();
    // Once the information page has loaded, m_csInfoHtml is written into its data element, so text
    // set before loading still appears.
    connect(m_pInfo, &CToviHtmlView::documentComplete, this,
            [this] { m_pInfo->SetElementHtml(QStringLiteral("data"), m_csInfoHtml); });
    connect(m_pTreeSplit, &CToviSplitBar::moved, this,
            [this](int position)
            {
                // The chosen width is stored as is; layoutPanes clamps it to the window.
                m_nTreeWidth = position;
                layoutPanes();
            });
    connect(m_pLibrarySplit, &CToviSplitBar::moved, this,
            [this](int position)
            {
                // The splitter's position is its top within the edit pane, and the library gets
                // what is left below it and the caption bar. Example: edit pane 600, position 400,
                // splitter 5, bar 25 gives a list height of 170.
                m_nLibraryHeight = editPaneHeight() - position - m_pLibrarySplit->height() -
                                   m_pLibraryPane->GetBar()->height();
                layoutPanes();
            });

    showOpenFile();
}

void CToviBuilderView::createKeys()
{
    const auto key = [this](QWidget* widget, const QKeySequence& sequence, std::function<void()> action)
    {
        auto* shortcut = new QShortcut(sequence, widget);
        // A shortcut on the view itself fires while any of its children has focus, so Save works
        // anywhere in it; on another widget it fires only while that widget has focus.
        shortcut->setContext(widget == this ? Qt::WidgetWithChildrenShortcut : Qt::WidgetShortcut);
        connect(shortcut, &QShortcut::activated, this, std::move(action));
    };
    const auto folderOrFile = [this](const QString& onFile, const QString& onFolder) {
        // Delete or F2 on a user folder runs the folder command, and on any other node the file
        // command.
        RunCommand(CToviFileTree::Kind(selectedTreeItem()) == CToviModuleData::UserFolder ? onFolder
                                                                                          : onFile);
    };
    connect(m_pFileTreePane, &CToviBuilderFileTreePane::deletePressed, this,
            [=] { folderOrFile(Delete, DeleteFolder); });
    connect(m_pFileTreePane, &CToviBuilderFileTreePane::renamePressed, this,
            [=] { folderOrFile(Rename, RenameFolder); });
    // Delete in the property tree runs DeleteItem; the library list's own Delete arrives through
    // deletePressed instead.
    key(m_pPropCtrl, QKeySequence::Delete, [this] { RunCommand(DeleteItem); });
    key(this, QKeySequence::Save, [this] { RunCommand(Save); });
}

int CToviBuilderView::editPaneHeight() const
{
    // The edit pane's height is taken as the view's height minus the header bar's size hint.
    return height() - m_pHeader->sizeHint().height();
}

void CToviBuilderView::layoutPanes()
{
    // The widths and heights the user chose stay as chosen; a window too
    // small for them gets what fits.
    const int treeMax = std::max(kMinPane, width() - kMinPane);
    m_pTreeSplit->SetRange(kMinPane, treeMax);
    m_pFileTreePane->SetWidth(std::clamp(m_nTreeWidth, kMinPane, treeMax));

    // below is the height of the library splitter plus the library caption bar, which sit between
    // the property tree and the list.
    const int below = m_pLibrarySplit->sizeHint().height() + m_pLibraryPane->GetBar()->sizeHint().height();
    // libraryMax leaves kMinPane for the property tree, and the splitter's upper bound leaves
    // kMinLibrary for the list. Example: an edit pane of 500 with below at 30 gives a libraryMax
    // of 350 and a splitter range of 120 to 410.
    const int libraryMax = std::max(kMinLibrary, editPaneHeight() - below - kMinPane);
    m_pLibrarySplit->SetRange(kMinPane, std::max(kMinPane, editPaneHeight() - below - kMinLibrary));
    m_pLibraryPane->SetListHeight(std::clamp(m_nLibraryHeight, kMinLibrary, libraryMax));
}

void CToviBuilderView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Runs after the base handler, so width() and height() already hold the new size.
    layoutPanes();
}

// Commands ----------------------------------------------------------------------------

toviBuilderStateTag CToviBuilderView::GetCommandState() const
{
    toviBuilderStateTag state;
    state.diet = IsDiet();
    if (QTreeWidgetItem* item = selectedTreeItem())
    {
        // The tree's fields are filled only when a node is selected, otherwise they keep their
        // defaults.
        state.treeKind = CToviFileTree::Kind(item);
        state.treeTemplate = CToviFileTree::IsTemplate(item);
    }
    state.fileOpen = IsFileOpen();
    if (state.fileOpen)
    {
        // A read-only document is reported as an open template.
        state.openTemplate = m_Document.IsReadOnly();
        state.openSnapshot = CToviCalendarSnapshots::IsSnapshot(m_csOpenId);
        state.modified = m_Document.IsModified();
        // The property-tree state is gathered only for a valid selected node, and m_Editor decides
        // what can be deleted or moved.
        const QModelIndex node = selectedProp();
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
    // The library selection is reported whether or not a file is open.
    state.librarySelected = !GetSelectedLibraryIds().isEmpty();
    return state;
}

std::unique_ptr<QMenu> CToviBuilderView::CreateMenu(toviBuilderMenu menu)
{
    return createMenu(this, QStringLiteral("builderMenu"), toviBuilderMenuItems(menu),
                      toviBuilderMenuDefault(menu));
}

std::unique_ptr<QMenu> CToviBuilderView::CreateFileTreeMenu(QTreeWidgetItem* item)
{
    // The node's kind picks the menu. Other kinds give null, which popUp skips.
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

std::unique_ptr<QMenu> CToviBuilderView::CreatePropMenu(const QModelIndex& node)
{
    if (!IsFileOpen())
        return nullptr;
    switch (node.data(CToviPropModel::NodeKindRole).toInt())
    {
    case PropNodeHeader:
        return CreateMenu(toviBuilderMenu::PropHeader);
    case PropNodePart:
        // Parts of a calendar snapshot get no pop-up menu.
        if (CToviCalendarSnapshots::IsSnapshot(m_csOpenId))
            return nullptr;
        return CreateMenu(toviBuilderMenu::PropPart);
    case PropNodeLibrarySet:
        return CreateMenu(toviBuilderMenu::PropEntry);
    default:
        return nullptr;
    }
}

toviBuilderMenu CToviBuilderView::GetHeaderMenu() const
{
    if (!IsFileOpen())
        return toviBuilderMenu::Global;
    // An open snapshot gets the Header2 menu instead of Header.
    return CToviCalendarSnapshots::IsSnapshot(m_csOpenId) ? toviBuilderMenu::Header2
                                                          : toviBuilderMenu::Header;
}

void CToviBuilderView::popUp(std::unique_ptr<QMenu> menu, const QPoint& at)
{
    // A null menu is ignored. exec blocks until the menu closes, and the unique_ptr then deletes
    // it.
    if (menu)
        menu->exec(at);
}

QTreeWidgetItem* CToviBuilderView::selectedTreeItem() const
{
    return m_pFileTreePane->GetCurrent();
}

QModelIndex CToviBuilderView::selectedProp() const
{
    // Always column 0, so the state and the commands see the node and not the cell that was
    // clicked.
    return m_pPropCtrl->currentIndex().siblingAtColumn(0);
}

void CToviBuilderView::warn(const QString& text)
{
    // An empty message shows no box.
    if (!text.isEmpty())
        toviShowMessageBox(text, QStringLiteral("Toviplan"), MB_OK | MB_ICONWARNING);
}

/*
 * Defines the builder's command table. Each entry joins a command id, a menu text with an optional
 * diet variant, an enable rule, an optional text rule and a lambda that calls a CToviBuilderView
 * handler. The free functions find a command by id and use a toviBuilderStateTag snapshot to
 * decide whether it is enabled and what its text says. The fixed arrays list the ids for each
 * context menu. Texts are marked with QT_TRANSLATE_NOOP and translated only when asked for, under
 * the same "toviBuilderCommands" context.
 */
#include "toviBuilderCommands.h"

#include "CToviBuilderView.h"
#include "CToviCommandSink.h"
#include "CToviModuleData.h"
#include "CToviPropModel.h"

#include <QCoreApplication>

namespace
{
using namespace toviBuilderCommand;
using E = toviBuilderEnable;
using T = toviBuilderText;

// An empty view stands for a separator in the menu lists below.
constexpr QLatin1StringView kSeparator{};

// Open comes first here and is also the default item that toviBuilderMenuDefault returns for this
// menu.
const QLatin1StringView kFileItemMenu[] = {Open, Export, Print, MoveTo, Rename, Delete};
const QLatin1StringView kFolderRootMenu[] = {New,        Import,   ImportTemplate, kSeparator, ResourceCenter,
                                             kSeparator, NewFolder};
const QLatin1StringView kUserFolderMenu[] = {RenameFolder, DeleteFolder};
const QLatin1StringView kTemplatesMenu[] = {ImportTemplate, ResourceCenter};
const QLatin1StringView kPropEntryMenu[] = {ModifySets, DeleteItem, kSeparator, MoveUp, MoveDown};
const QLatin1StringView kPropHeaderMenu[] = {Save, HeaderExport, HeaderPrint, kSeparator, Close};
const QLatin1StringView kPropPartMenu[] = {AddToFavorites, DeleteItem};
// AddTo comes first here and is also the default item that toviBuilderMenuDefault returns for this
// menu.
const QLatin1StringView kLibraryMenu[] = {AddTo,      kSeparator,   NewLibraryItem, DeleteLibraryItem,
                                          kSeparator, ReloadLibrary};
const QLatin1StringView kGlobalMenu[] = {New,       Import,     ImportTemplate, kSeparator,
                                         NewFolder, kSeparator, ResourceCenter};
const QLatin1StringView kHeaderMenu[] = {Save,         kSeparator,  AddPart,    kSeparator,
                                         HeaderExport, HeaderPrint, kSeparator, Close};
// The same as the header menu, but without export and print.
const QLatin1StringView kHeader2Menu[] = {Save, kSeparator, AddPart, kSeparator, Close};

// A name inside a menu text: "&" shows as itself, not as a mnemonic.
QString menuName(const QString& name)
{
    // Works on a copy of the name. For example, "Fish & Chips" becomes "Fish && Chips", so the
    // menu shows the ampersand instead of underlining the next letter.
    return QString(name).replace(QLatin1Char('&'), QLatin1String("&&"));
}

bool isEntry(int kind)
{
    // Only library sets count as entries for changing sets and for moving up and down.
    return kind == PropNodeLibrarySet;
}
} // namespace

std::span<const toviBuilderCommandTag> CToviBuilderView::Commands()
{
    using View = CToviBuilderView;
    // A function-local static, built once on the first call, so the returned span stays valid for
    // the rest of the program. Each entry holds id, text, enable rule and handler, then a diet
    // text (nullptr when there is none), then an optional text rule.
    static const toviBuilderCommandTag commands[] = {
        {{New, QT_TRANSLATE_NOOP("toviBuilderCommands", "&New Workout File..."), E::Always,
          [](View& view) { view.onNew(); }},
         QT_TRANSLATE_NOOP("toviBuilderCommands", "&New Diet File...")},
        {{Import, QT_TRANSLATE_NOOP("toviBuilderCommands", "&Import Workout File..."), E::Always,
          [](View& view) { view.onImport(); }},
         QT_TRANSLATE_NOOP("toviBuilderCommands", "&Import Diet File...")},
        {{ImportTemplate, QT_TRANSLATE_NOOP("toviBuilderCommands", "Import &Template..."), E::Always,
          [](View& view) { view.onImportTemplate(); }}},
        {{Open, QT_TRANSLATE_NOOP("toviBuilderCommands", "&Open"), E::ItemNode,
          [](View& view) { view.onOpen(); }},
         nullptr,
         T::OpenItem},
        {{Print, QT_TRANSLATE_NOOP("toviBuilderCommands", "&Print..."), E::FileNode,
          [](View& view) { view.onPrint(false); }}},
        {{Export, QT_TRANSLATE_NOOP("toviBuilderCommands", "&Export..."), E::FileNode,
          [](View& view) { view.onExport(false); }}},
        {{MoveTo, QT_TRANSLATE_NOOP("toviBuilderCommands", "&Move To..."), E::FileNode,
          [](View& view) { view.onMoveTo(); }}},
        {{Rename, QT_TRANSLATE_NOOP("toviBuilderCommands", "&Rename..."), E::ItemNode,
          [](View& view) { view.onRename(); }}},
        {{Delete, QT_TRANSLATE_NOOP("toviBuilderCommands", "&Delete"), E::ItemNode,
          [](View& view) { view.onDelete(); }}},
        {{NewFolder, QT_TRANSLATE_NOOP("toviBuilderCommands", "New &Folder..."), E::Always,
          [](View& view) { view.onNewFolder(); }}},
        {{RenameFolder, QT_TRANSLATE_NOOP("toviBuilderCommands", "Rena&me Folder..."), E::UserFolder,
          [](View& view) { view.onRenameFolder(); }}},
        {{DeleteFolder, QT_TRANSLATE_NOOP("toviBuilderCommands", "De&lete Folder"), E::UserFolder,
          [](View& view) { view.onDeleteFolder(); }}},
        {{ResourceCenter, QT_TRANSLATE_NOOP("toviBuilderCommands", "&Resource Center..."), E::Always,
          [](View& view)
          {
              // The main window owns the Resource Center, which installs
              // into either builder.
              if (view.m_pSink)
                  view.m_pSink->SendCommand(ResourceCenter);
          }}},
        {{Save, QT_TRANSLATE_NOOP("toviBuilderCommands", "&Save"), E::Save,
          [](View& view) { view.onSave(); }}},
        {{HeaderExport, QT_TRANSLATE_NOOP("toviBuilderCommands", "&Export..."), E::OpenNotTemplate,
          [](View& view) { view.onExport(true); }}},
        {{HeaderPrint, QT_TRANSLATE_NOOP("toviBuilderCommands", "&Print..."), E::OpenNotTemplate,
          [](View& view) { view.onPrint(true); }}},
        {{Close, QT_TRANSLATE_NOOP("toviBuilderCommands", "&Close"), E::Always,
          [](View& view) { view.onClose(); }}},
        {{AddPart, QT_TRANSLATE_NOOP("toviBuilderCommands", "Add &Workout..."), E::Always,
          [](View& view) { view.onAddPart(); }},
         QT_TRANSLATE_NOOP("toviBuilderCommands", "Add &Meal...")},
        {{ModifySets, QT_TRANSLATE_NOOP("toviBuilderCommands", "Modify &Set Number..."), E::ModifySets,
          [](View& view) { view.onModifySets(); }},
         QT_TRANSLATE_NOOP("toviBuilderCommands", "Modify &Serving Amount...")},
        {{DeleteItem, QT_TRANSLATE_NOOP("toviBuilderCommands", "&Delete Item"), E::DeleteNode,
          [](View& view) { view.onDeleteItem(); }},
         nullptr,
         T::DeleteNode},
        {{MoveUp, QT_TRANSLATE_NOOP("toviBuilderCommands", "Move Exercise &Up"), E::MoveUp,
          [](View& view) { view.onMove(true); }},
         QT_TRANSLATE_NOOP("toviBuilderCommands", "Move Food Item &Up")},
        {{MoveDown, QT_TRANSLATE_NOOP("toviBuilderCommands", "Move Exercise &Down"), E::MoveDown,
          [](View& view) { view.onMove(false); }},
         QT_TRANSLATE_NOOP("toviBuilderCommands", "Move Food Item &Down")},
        {{AddToFavorites, QT_TRANSLATE_NOOP("toviBuilderCommands", "&Add to Favorites..."), E::Favorite,
          [](View& view) { view.onToggleFavorite(); }},
         nullptr,
         T::Favorite},
        {{AddTo, QT_TRANSLATE_NOOP("toviBuilderCommands", "&Add To..."), E::AddTo,
          [](View& view) { view.onAddTo(); }}},
        {{NewLibraryItem, QT_TRANSLATE_NOOP("toviBuilderCommands", "&New Exercise..."), E::Always,
          [](View& view) { view.onNewLibraryItem(); }},
         QT_TRANSLATE_NOOP("toviBuilderCommands", "&New Food Item...")},
        {{DeleteLibraryItem, QT_TRANSLATE_NOOP("toviBuilderCommands", "&Delete Exercise..."),
          E::LibrarySelected, [](View& view) { view.m_pLibraryPane->DeleteSelected(); }},
         QT_TRANSLATE_NOOP("toviBuilderCommands", "&Delete Food Item...")},
        {{ReloadLibrary, QT_TRANSLATE_NOOP("toviBuilderCommands", "&Reload"), E::Always,
          [](View& view) { view.reloadLibrary(); }}},
    };
    return commands;
}

std::span<const toviBuilderCommandTag> toviBuilderCommands()
{
    return CToviBuilderView::Commands();
}

const toviBuilderCommandTag* toviFindBuilderCommand(const QString& id)
{
    // Lookup by id is left to toviFindCommand over the whole table.
    return toviFindCommand(toviBuilderCommands(), id);
}

bool toviBuilderCommandEnabled(const toviBuilderCommandTag& command, const toviBuilderStateTag& state)
{
    // An item node is a file or a template. Editable means a file is open and it is not a
    // template.
    const bool itemNode = state.treeKind == CToviModuleData::Item;
    const bool editable = state.fileOpen && !state.openTemplate;
    switch (command.enable)
    {
    case E::Always:
        return true;
    case E::ItemNode:
        return itemNode;
    case E::FileNode:
        // Templates are excluded, so print, export and move apply only to real files.
        return itemNode && !state.treeTemplate;
    case E::UserFolder:
        return state.treeKind == CToviModuleData::UserFolder;
    case E::Save:
        // Save needs an editable file that has unsaved changes.
        return editable && state.modified;
    case E::OpenNotTemplate:
        return editable;
    case E::ModifySets:
        // This rule checks that a file is open but not that it is editable.
        return state.fileOpen && isEntry(state.propKind) && state.canModifySets;
    case E::DeleteNode:
        return editable && state.canDelete;
    case E::MoveUp:
        return editable && isEntry(state.propKind) && state.canMoveUp;
    case E::MoveDown:
        return editable && isEntry(state.propKind) && state.canMoveDown;
    case E::Favorite:
        // Favorites need a saved, editable file that is not a snapshot, with a part selected. For
        // example, after an edit the command stays disabled until the file is saved.
        return editable && !state.modified && !state.openSnapshot && state.propKind == PropNodePart;
    case E::AddTo:
        return editable && state.librarySelected;
    case E::LibrarySelected:
        return state.librarySelected;
    }
    // Any value outside the cases above disables the command.
    return false;
}

QString toviBuilderCommandText(const toviBuilderCommandTag& command, const toviBuilderStateTag& state)
{
    // The diet text wins only when the state is diet and the entry has one. For example, AddPart
    // in a diet file reads "Add &Meal...".
    QString fixed = QCoreApplication::translate(
        "toviBuilderCommands", state.diet && command.dietText ? command.dietText : command.text);
    switch (command.textRule)
    {
    case T::Fixed:
        return fixed;
    case T::OpenItem:
        // When a template is selected in the tree, Open is labelled "&Use Template".
        return state.treeKind == CToviModuleData::Item && state.treeTemplate
                   ? QCoreApplication::translate("toviBuilderCommands", "&Use Template")
                   : fixed;
    case T::DeleteNode:
        // When something can be deleted, the label names it. For example, a propName of "Bench
        // Press" gives Delete "Bench Press"..., with any ampersands doubled.
        if (state.fileOpen && state.canDelete)
            return QCoreApplication::translate("toviBuilderCommands", "&Delete \"%1\"...")
                .arg(menuName(state.propName));
        return fixed;
    case T::Favorite:
        // Only a selected part gets a named label. Whether it reads Add or Remove follows the
        // favorite state.
        if (state.propKind != PropNodePart)
            return fixed;
        return (state.favorite
                    ? QCoreApplication::translate("toviBuilderCommands", "&Remove \"%1\" from Favorites...")
                    : QCoreApplication::translate("toviBuilderCommands", "&Add \"%1\" to Favorites..."))
            .arg(menuName(state.propName));
    }
    return fixed;
}

std::span<const QLatin1StringView> toviBuilderMenuItems(toviBuilderMenu menu)
{
    switch (menu)
    {
    case toviBuilderMenu::FileItem:
        return kFileItemMenu;
    case toviBuilderMenu::FolderRoot:
        return kFolderRootMenu;
    case toviBuilderMenu::UserFolder:
        return kUserFolderMenu;
    case toviBuilderMenu::Templates:
        return kTemplatesMenu;
    case toviBuilderMenu::PropEntry:
        return kPropEntryMenu;
    case toviBuilderMenu::PropHeader:
        return kPropHeaderMenu;
    case toviBuilderMenu::PropPart:
        return kPropPartMenu;
    case toviBuilderMenu::Library:
        return kLibraryMenu;
    case toviBuilderMenu::Global:
        return kGlobalMenu;
    case toviBuilderMenu::Header:
        return kHeaderMenu;
    case toviBuilderMenu::Header2:
        return kHeader2Menu;
    }
    // A menu value that is not listed gets an empty list.
    return {};
}

QLatin1StringView toviBuilderMenuDefault(toviBuilderMenu menu)
{
    switch (menu)
    {
    case toviBuilderMenu::FileItem:
        return Open;
    case toviBuilderMenu::Library:
        return AddTo;
    default:
        // Only the file-item and library menus have a default. Every other menu gets an empty
        // view.
        return {};
    }
}

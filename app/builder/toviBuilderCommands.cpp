#include "toviBuilderCommands.h"

#include "CToviModuleData.h"
#include "CToviPropModel.h"

#include <QCoreApplication>

namespace
{
using namespace toviBuilderCommand;
using E = toviBuilderEnable;
using T = toviBuilderText;

const toviBuilderCommandTag kCommands[] = {
    {New, QT_TRANSLATE_NOOP("toviBuilderCommands", "&New Workout File..."),
     QT_TRANSLATE_NOOP("toviBuilderCommands", "&New Diet File..."), E::Always, T::Fixed},
    {Import, QT_TRANSLATE_NOOP("toviBuilderCommands", "&Import Workout File..."),
     QT_TRANSLATE_NOOP("toviBuilderCommands", "&Import Diet File..."), E::Always, T::Fixed},
    {ImportTemplate, QT_TRANSLATE_NOOP("toviBuilderCommands", "Import &Template..."), nullptr, E::Always,
     T::Fixed},
    {Open, QT_TRANSLATE_NOOP("toviBuilderCommands", "&Open"), nullptr, E::ItemNode, T::OpenItem},
    {Print, QT_TRANSLATE_NOOP("toviBuilderCommands", "&Print..."), nullptr, E::FileNode, T::Fixed},
    {Export, QT_TRANSLATE_NOOP("toviBuilderCommands", "&Export..."), nullptr, E::FileNode, T::Fixed},
    {MoveTo, QT_TRANSLATE_NOOP("toviBuilderCommands", "&Move To..."), nullptr, E::FileNode, T::Fixed},
    {Rename, QT_TRANSLATE_NOOP("toviBuilderCommands", "&Rename..."), nullptr, E::ItemNode, T::Fixed},
    {Delete, QT_TRANSLATE_NOOP("toviBuilderCommands", "&Delete"), nullptr, E::ItemNode, T::Fixed},
    {NewFolder, QT_TRANSLATE_NOOP("toviBuilderCommands", "New &Folder..."), nullptr, E::Always, T::Fixed},
    {RenameFolder, QT_TRANSLATE_NOOP("toviBuilderCommands", "Rena&me Folder..."), nullptr, E::UserFolder,
     T::Fixed},
    {DeleteFolder, QT_TRANSLATE_NOOP("toviBuilderCommands", "De&lete Folder"), nullptr, E::UserFolder,
     T::Fixed},
    {ResourceCenter, QT_TRANSLATE_NOOP("toviBuilderCommands", "&Resource Center..."), nullptr, E::Always,
     T::Fixed},
    {Save, QT_TRANSLATE_NOOP("toviBuilderCommands", "&Save"), nullptr, E::Save, T::Fixed},
    {HeaderExport, QT_TRANSLATE_NOOP("toviBuilderCommands", "&Export..."), nullptr, E::OpenNotTemplate,
     T::Fixed},
    {HeaderPrint, QT_TRANSLATE_NOOP("toviBuilderCommands", "&Print..."), nullptr, E::OpenNotTemplate,
     T::Fixed},
    {Close, QT_TRANSLATE_NOOP("toviBuilderCommands", "&Close"), nullptr, E::Always, T::Fixed},
    {AddPart, QT_TRANSLATE_NOOP("toviBuilderCommands", "Add &Workout..."),
     QT_TRANSLATE_NOOP("toviBuilderCommands", "Add &Meal..."), E::Always, T::Fixed},
    {ModifySets, QT_TRANSLATE_NOOP("toviBuilderCommands", "Modify &Set Number..."),
     QT_TRANSLATE_NOOP("toviBuilderCommands", "Modify &Serving Amount..."), E::ModifySets, T::Fixed},
    {DeleteItem, QT_TRANSLATE_NOOP("toviBuilderCommands", "&Delete Item"), nullptr, E::DeleteNode,
     T::DeleteNode},
    {MoveUp, QT_TRANSLATE_NOOP("toviBuilderCommands", "Move Exercise &Up"),
     QT_TRANSLATE_NOOP("toviBuilderCommands", "Move Food Item &Up"), E::MoveUp, T::Fixed},
    {MoveDown, QT_TRANSLATE_NOOP("toviBuilderCommands", "Move Exercise &Down"),
     QT_TRANSLATE_NOOP("toviBuilderCommands", "Move Food Item &Down"), E::MoveDown, T::Fixed},
    {AddToFavorites, QT_TRANSLATE_NOOP("toviBuilderCommands", "&Add to Favorites..."), nullptr, E::Favorite,
     T::Favorite},
    {AddTo, QT_TRANSLATE_NOOP("toviBuilderCommands", "&Add To..."), nullptr, E::AddTo, T::Fixed},
    {NewLibraryItem, QT_TRANSLATE_NOOP("toviBuilderCommands", "&New Exercise..."),
     QT_TRANSLATE_NOOP("toviBuilderCommands", "&New Food Item..."), E::Always, T::Fixed},
    {DeleteLibraryItem, QT_TRANSLATE_NOOP("toviBuilderCommands", "&Delete Exercise..."),
     QT_TRANSLATE_NOOP("toviBuilderCommands", "&Delete Food Item..."), E::LibrarySelected, T::Fixed},
    {ReloadLibrary, QT_TRANSLATE_NOOP("toviBuilderCommands", "&Reload"), nullptr, E::Always, T::Fixed},
};

constexpr QLatin1StringView kSeparator{};

const QLatin1StringView kFileItemMenu[] = {Open, Export, Print, MoveTo, Rename, Delete};
const QLatin1StringView kFolderRootMenu[] = {New,        Import,   ImportTemplate, kSeparator, ResourceCenter,
                                             kSeparator, NewFolder};
const QLatin1StringView kUserFolderMenu[] = {RenameFolder, DeleteFolder};
const QLatin1StringView kTemplatesMenu[] = {ImportTemplate, ResourceCenter};
const QLatin1StringView kPropEntryMenu[] = {ModifySets, DeleteItem, kSeparator, MoveUp, MoveDown};
const QLatin1StringView kPropHeaderMenu[] = {Save, HeaderExport, HeaderPrint, kSeparator, Close};
const QLatin1StringView kPropPartMenu[] = {AddToFavorites, DeleteItem};
const QLatin1StringView kLibraryMenu[] = {AddTo,      kSeparator,   NewLibraryItem, DeleteLibraryItem,
                                          kSeparator, ReloadLibrary};
const QLatin1StringView kGlobalMenu[] = {New,       Import,     ImportTemplate, kSeparator,
                                         NewFolder, kSeparator, ResourceCenter};
const QLatin1StringView kHeaderMenu[] = {Save,         kSeparator,  AddPart,    kSeparator,
                                         HeaderExport, HeaderPrint, kSeparator, Close};
const QLatin1StringView kHeader2Menu[] = {Save, kSeparator, AddPart, kSeparator, Close};

// A name inside a menu text: "&" shows as itself, not as a mnemonic.
QString menuName(const QString& name)
{
    return QString(name).replace(QLatin1Char('&'), QLatin1String("&&"));
}

bool isEntry(int kind)
{
    return kind == PropNodeLibrarySet;
}
} // namespace

std::span<const toviBuilderCommandTag> toviBuilderCommands()
{
    return kCommands;
}

const toviBuilderCommandTag* toviFindBuilderCommand(const QString& id)
{
    for (const toviBuilderCommandTag& command : kCommands)
    {
        if (command.id == id)
            return &command;
    }
    return nullptr;
}

bool toviBuilderCommandEnabled(const toviBuilderCommandTag& command, const toviBuilderStateTag& state)
{
    const bool itemNode = state.treeKind == CToviModuleData::Item;
    const bool editable = state.fileOpen && !state.openTemplate;
    switch (command.enable)
    {
    case E::Always:
        return true;
    case E::ItemNode:
        return itemNode;
    case E::FileNode:
        return itemNode && !state.treeTemplate;
    case E::UserFolder:
        return state.treeKind == CToviModuleData::UserFolder;
    case E::Save:
        return editable && state.modified;
    case E::OpenNotTemplate:
        return editable;
    case E::ModifySets:
        return state.fileOpen && isEntry(state.propKind) && state.canModifySets;
    case E::DeleteNode:
        return editable && state.canDelete;
    case E::MoveUp:
        return editable && isEntry(state.propKind) && state.canMoveUp;
    case E::MoveDown:
        return editable && isEntry(state.propKind) && state.canMoveDown;
    case E::Favorite:
        return editable && !state.modified && !state.openSnapshot && state.propKind == PropNodePart;
    case E::AddTo:
        return editable && state.librarySelected;
    case E::LibrarySelected:
        return state.librarySelected;
    }
    return false;
}

QString toviBuilderCommandText(const toviBuilderCommandTag& command, const toviBuilderStateTag& state)
{
    const QString fixed = QCoreApplication::translate(
        "toviBuilderCommands", state.diet && command.dietText ? command.dietText : command.text);
    switch (command.textRule)
    {
    case T::Fixed:
        return fixed;
    case T::OpenItem:
        return state.treeKind == CToviModuleData::Item && state.treeTemplate
                   ? QCoreApplication::translate("toviBuilderCommands", "&Use Template")
                   : fixed;
    case T::DeleteNode:
        if (state.fileOpen && state.canDelete)
            return QCoreApplication::translate("toviBuilderCommands", "&Delete \"%1\"...")
                .arg(menuName(state.propName));
        return fixed;
    case T::Favorite:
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
        return {};
    }
}

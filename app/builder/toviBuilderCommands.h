#pragma once

#include "toviCommandTable.h"

#include <QLatin1StringView>
#include <QString>

#include <span>

class CToviBuilderView;

// The commands of the Workout Builder and the Diet Planner as one table
// (toviCommandTable.h): their ids, the menu texts (which may depend on the
// module and on what is selected), when each can be chosen, their handlers,
// and the menus that show them. The view runs them by id; the main window
// forwards "New" under the same id.
namespace toviBuilderCommand
{
// The file tree and the header bar's menu without an open file.
inline constexpr QLatin1StringView New{"New"};
inline constexpr QLatin1StringView Import{"Import"};
inline constexpr QLatin1StringView ImportTemplate{"ImportTemplate"};
inline constexpr QLatin1StringView Open{"Open"};
inline constexpr QLatin1StringView Print{"Print"};
inline constexpr QLatin1StringView Export{"Export"};
inline constexpr QLatin1StringView MoveTo{"MoveTo"};
inline constexpr QLatin1StringView Rename{"Rename"};
inline constexpr QLatin1StringView Delete{"Delete"};
inline constexpr QLatin1StringView NewFolder{"NewFolder"};
inline constexpr QLatin1StringView RenameFolder{"RenameFolder"};
inline constexpr QLatin1StringView DeleteFolder{"DeleteFolder"};
inline constexpr QLatin1StringView ResourceCenter{"ResourceCenter"};
// The open file.
inline constexpr QLatin1StringView Save{"Save"};
inline constexpr QLatin1StringView HeaderExport{"HeaderExport"};
inline constexpr QLatin1StringView HeaderPrint{"HeaderPrint"};
inline constexpr QLatin1StringView Close{"Close"};
inline constexpr QLatin1StringView AddPart{"AddPart"};
inline constexpr QLatin1StringView ModifySets{"ModifySets"};
inline constexpr QLatin1StringView DeleteItem{"DeleteItem"};
inline constexpr QLatin1StringView MoveUp{"MoveUp"};
inline constexpr QLatin1StringView MoveDown{"MoveDown"};
inline constexpr QLatin1StringView AddToFavorites{"AddToFavorites"};
// The library list.
inline constexpr QLatin1StringView AddTo{"AddTo"};
inline constexpr QLatin1StringView NewLibraryItem{"NewLibraryItem"};
inline constexpr QLatin1StringView DeleteLibraryItem{"DeleteLibraryItem"};
inline constexpr QLatin1StringView ReloadLibrary{"ReloadLibrary"};
} // namespace toviBuilderCommand

// When a command can be chosen.
enum class toviBuilderEnable
{
    Always,
    ItemNode,        // a file or a template is selected in the file tree
    FileNode,        // a file (not a template) is selected in the file tree
    UserFolder,      // one of the user's folders is selected
    Save,            // a file is open and modified (never a template)
    OpenNotTemplate, // a file is open and it is no template
    ModifySets,      // an exercise (food) with its set (nutrient) labels is selected
    DeleteNode,      // a part, an exercise or a food may be deleted
    MoveUp,          // the selected exercise or food can go up
    MoveDown,        // ... or down
    Favorite,        // a part of a saved file (no template, no calendar entry) is selected
    AddTo,           // library items are selected and the open file is no template
    LibrarySelected, // library items are selected
};

// How a command's menu text is made.
enum class toviBuilderText
{
    Fixed,      // text (dietText in the Diet Planner when given)
    OpenItem,   // "&Use Template" for a template, text otherwise
    DeleteNode, // &Delete "name"... for the selected node, text without one
    Favorite,   // &Add "name" to Favorites... / &Remove "name" from Favorites...
};

// Texts are translated in the context "toviBuilderCommands"; text is the
// Workout Builder's (and the default).
struct toviBuilderCommandTag : toviCommandTag<CToviBuilderView, toviBuilderEnable>
{
    const char* dietText = nullptr; // in the Diet Planner; null: text
    toviBuilderText textRule = toviBuilderText::Fixed;
};

// What the enabling and the texts depend on.
struct toviBuilderStateTag
{
    bool diet = false;
    int treeKind = -1;         // the selected file-tree node's kind (CToviModuleData::NodeKind); -1 none
    bool treeTemplate = false; // that node is a template
    bool fileOpen = false;
    bool openTemplate = false;
    bool openSnapshot = false; // the open item is a calendar entry ("_EVE_...")
    bool modified = false;
    int propKind = 0; // the selected property-tree node's kind (PropNodeKind); 0 none
    QString propName; // and its name as shown
    bool canDelete = false;
    bool canMoveUp = false;
    bool canMoveDown = false;
    bool canModifySets = false;
    bool favorite = false; // the selected part is a favorite
    bool librarySelected = false;
};

// Every command, in no particular order (CToviBuilderView::Commands()).
std::span<const toviBuilderCommandTag> toviBuilderCommands();
// The row of a command id; null for an unknown id.
const toviBuilderCommandTag* toviFindBuilderCommand(const QString& id);

bool toviBuilderCommandEnabled(const toviBuilderCommandTag& command, const toviBuilderStateTag& state);
QString toviBuilderCommandText(const toviBuilderCommandTag& command, const toviBuilderStateTag& state);

// The pop-up menus of the view.
enum class toviBuilderMenu
{
    FileItem,   // right click on a file or template (Open is the default item)
    FolderRoot, // on "Personal Folders" or "[Inbox]"
    UserFolder, // on a folder of the user's
    Templates,  // on "Templates"
    PropEntry,  // on an exercise or a food of the open file
    PropHeader, // on the header of the open file
    PropPart,   // on a part (none in a calendar entry)
    Library,    // on the library list (Add To... is the default item)
    Global,     // the header bar's menu button without an open file
    Header,     // ... with an open file
    Header2,    // ... with an open calendar entry
};

// The commands of a menu in order; an empty id is a separator.
std::span<const QLatin1StringView> toviBuilderMenuItems(toviBuilderMenu menu);
// The menu's default (bold) command; empty when it has none.
QLatin1StringView toviBuilderMenuDefault(toviBuilderMenu menu);

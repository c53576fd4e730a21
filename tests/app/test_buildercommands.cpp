// The builders' command table: when each command can be chosen and the menu
// texts that depend on the module and on what is selected; every command of
// every menu is in the table.

#include "CToviModuleData.h"
#include "CToviPropModel.h"
#include "toviBuilderCommands.h"
#include "toviQStringPrint.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
using namespace toviBuilderCommand;
using State = toviBuilderStateTag;

// Looks the command up by id and checks its rule against the state. An unknown id fails the test
// through EXPECT_NE and also counts as disabled, so a mistyped id in a case can't quietly pass as
// false.
bool Enabled(QLatin1StringView id, const State& state)
{
    const toviBuilderCommandTag* command = toviFindBuilderCommand(id);
    EXPECT_NE(command, nullptr) << id.data();
    return command && toviBuilderCommandEnabled(*command, state);
}

// Unlike Enabled, an unknown id is not reported here. It gives an empty string, which then fails
// against whatever text the case expects.
QString Text(QLatin1StringView id, const State& state)
{
    const toviBuilderCommandTag* command = toviFindBuilderCommand(id);
    return command ? toviBuilderCommandText(*command, state) : QString();
}

// States the rules tell apart.
State None()
{
    // The default-built state. Each builder below starts from it or from another builder and
    // changes only the few fields its rule looks at.
    return {};
}
State OnFile()
{
    State s;
    s.treeKind = CToviModuleData::Item;
    return s;
}
State OnTemplate()
{
    // Built on OnFile so the tree kind stays Item and only the template flag differs. That is why
    // Print and MoveTo flipping between OnFile and OnTemplate pins the result on that one flag.
    State s = OnFile();
    s.treeTemplate = true;
    return s;
}
State OnFolder()
{
    State s;
    s.treeKind = CToviModuleData::UserFolder;
    return s;
}
State OnInbox()
{
    State s;
    s.treeKind = CToviModuleData::Inbox;
    return s;
}
State FileOpen(bool modified = false)
{
    State s;
    s.fileOpen = true;
    s.modified = modified;
    return s;
}
State OpenTemplate()
{
    // Marked modified on purpose. Save is enabled for FileOpen(true) but disabled here, which
    // shows that the open template alone turns Save off.
    State s = FileOpen(true);
    s.openTemplate = true;
    return s;
}
State Exercise(bool up, bool down, bool sets)
{
    // An open file with a deletable library-set node named "Squat" selected. The three arguments
    // set the move and modify-sets permissions, so Exercise(true, false, false) should enable
    // MoveUp and nothing else of those three.
    State s = FileOpen();
    s.propKind = PropNodeLibrarySet;
    s.propName = QStringLiteral("Squat");
    s.canDelete = true;
    s.canMoveUp = up;
    s.canMoveDown = down;
    s.canModifySets = sets;
    return s;
}
State Part(bool snapshot = false, bool favorite = false, bool modified = false)
{
    // An open file with a deletable part node "Workout A" selected. Snapshot, favorite and
    // modified feed the AddToFavorites rules: Part(true) is refused as a snapshot, and Part(false,
    // false, true) is refused because the part has unsaved changes.
    State s = FileOpen(modified);
    s.propKind = PropNodePart;
    s.propName = QStringLiteral("Workout A");
    s.canDelete = true;
    s.openSnapshot = snapshot;
    s.favorite = favorite;
    return s;
}

struct EnableCase
{
    QLatin1StringView command;
    // Held as a factory so that a plain builder like None and a lambda passing arguments fit the
    // same field. Each case gets a fresh state when c.state() is called.
    std::function<State()> state;
    bool enabled;
};

TEST(BuilderCommands, EnablingRules)
{
    const EnableCase cases[] = {
        {New, None, true},
        {Import, OpenTemplate, true},
        {Open, OnFile, true},
        {Open, OnTemplate, true},
        {Open, OnFolder, false},
        {Print, OnFile, true},
        {Print, OnTemplate, false},
        {Export, OnTemplate, false},
        {MoveTo, OnFile, true},
        {MoveTo, OnTemplate, false},
        {MoveTo, OnInbox, false},
        {Rename, OnTemplate, true},
        {Rename, OnFolder, false},
        {Delete, OnTemplate, true},
        {Delete, OnInbox, false},
        {NewFolder, OnFile, true},
        {RenameFolder, OnFolder, true},
        {RenameFolder, OnInbox, false},
        {DeleteFolder, OnInbox, false},
        {DeleteFolder, None, false},
        {Save, [] { return FileOpen(false); }, false},
        {Save, [] { return FileOpen(true); }, true},
        {Save, OpenTemplate, false},
        {Save, None, false},
        {HeaderExport, [] { return FileOpen(); }, true},
        {HeaderPrint, OpenTemplate, false},
        {Close, None, true},
        {AddPart, None, true},
        {ModifySets, [] { return Exercise(true, true, true); }, true},
        {ModifySets, [] { return Exercise(true, true, false); }, false},
        {ModifySets, [] { return Part(); }, false},
        {DeleteItem, [] { return Exercise(false, false, false); }, true},
        {DeleteItem, [] { return Part(); }, true},
        {DeleteItem, [] { return FileOpen(); }, false},
        {MoveUp, [] { return Exercise(true, false, false); }, true},
        {MoveUp, [] { return Exercise(false, true, false); }, false},
        {MoveDown, [] { return Exercise(false, true, false); }, true},
        {MoveDown, [] { return Part(); }, false},
        {AddToFavorites, [] { return Part(); }, true},
        {AddToFavorites, [] { return Part(true); }, false},
        // Only a saved part can be found by the calendar under its name.
        {AddToFavorites, [] { return Part(false, false, true); }, false},
        {AddToFavorites, [] { return Part(false, true, true); }, false},
        {AddToFavorites, [] { return Exercise(true, true, true); }, false},
        {AddTo, [] { return FileOpen(); }, false},
        {DeleteLibraryItem, None, false},
        {ReloadLibrary, None, true},
    };
    for (const EnableCase& c : cases)
    {
        SCOPED_TRACE(c.command.data());
        // Each case is traced by its command id, so a failure names the command; cases with the
        // same id are told apart only by their order.
        EXPECT_EQ(Enabled(c.command, c.state()), c.enabled);
    }

    // With library items selected.
    State library = FileOpen();
    // No tree or property node is selected here, so AddTo and DeleteLibraryItem depend on the
    // library selection alone.
    library.librarySelected = true;
    EXPECT_TRUE(Enabled(AddTo, library));
    EXPECT_TRUE(Enabled(DeleteLibraryItem, library));
    // The same library selection with a template open must turn AddTo off. It is checked on the
    // same state so that only this flag changes.
    library.openTemplate = true;
    EXPECT_FALSE(Enabled(AddTo, library));
    // A template's parts are neither deleted nor moved.
    State templatePart = Part();
    templatePart.openTemplate = true;
    EXPECT_FALSE(Enabled(DeleteItem, templatePart));
    EXPECT_FALSE(Enabled(AddToFavorites, templatePart));
}

struct TextCase
{
    QLatin1StringView command;
    std::function<State()> state;
    // Each case is checked twice on one state: first as it comes for the workout module, then with
    // diet set.
    const char* workout;
    const char* diet;
};

TEST(BuilderCommands, MenuTexts)
{
    const TextCase cases[] = {
        {New, None, "&New Workout File...", "&New Diet File..."},
        {Import, None, "&Import Workout File...", "&Import Diet File..."},
        {Open, OnFile, "&Open", "&Open"},
        {Open, OnTemplate, "&Use Template", "&Use Template"},
        {AddPart, None, "Add &Workout...", "Add &Meal..."},
        {ModifySets, None, "Modify &Set Number...", "Modify &Serving Amount..."},
        {MoveUp, None, "Move Exercise &Up", "Move Food Item &Up"},
        {MoveDown, None, "Move Exercise &Down", "Move Food Item &Down"},
        {DeleteItem, None, "&Delete Item", "&Delete Item"},
        {DeleteItem, [] { return Exercise(true, true, true); }, "&Delete \"Squat\"...",
         "&Delete \"Squat\"..."},
        {AddToFavorites, None, "&Add to Favorites...", "&Add to Favorites..."},
        {AddToFavorites, [] { return Part(); }, "&Add \"Workout A\" to Favorites...",
         "&Add \"Workout A\" to Favorites..."},
        {AddToFavorites, [] { return Part(false, true); }, "&Remove \"Workout A\" from Favorites...",
         "&Remove \"Workout A\" from Favorites..."},
        {NewLibraryItem, None, "&New Exercise...", "&New Food Item..."},
        {DeleteLibraryItem, None, "&Delete Exercise...", "&Delete Food Item..."},
    };
    for (const TextCase& c : cases)
    {
        SCOPED_TRACE(c.command.data());
        State state = c.state();
        EXPECT_EQ(Text(c.command, state), QString::fromUtf8(c.workout));
        // Only the module flag changes between the two checks, so any difference in text comes
        // from the module. For example, AddPart goes from "Add &Workout..." to "Add &Meal...".
        state.diet = true;
        EXPECT_EQ(Text(c.command, state), QString::fromUtf8(c.diet));
    }
    // An ampersand of a name shows as itself, not as a mnemonic.
    State named = Part();
    // The name's "&" must come out doubled as "&&" so the menu draws it literally. The leading
    // "&D" stays a single mnemonic marker.
    named.propName = QStringLiteral("Arms & Back");
    EXPECT_EQ(Text(DeleteItem, named), QStringLiteral("&Delete \"Arms && Back\"..."));
}

TEST(BuilderCommands, EveryMenuItemIsACommand)
{
    // Every listed menu must have at least one item, and each non-empty item id must resolve to a
    // command in the table.
    for (toviBuilderMenu menu :
         {toviBuilderMenu::FileItem, toviBuilderMenu::FolderRoot, toviBuilderMenu::UserFolder,
          toviBuilderMenu::Templates, toviBuilderMenu::PropEntry, toviBuilderMenu::PropHeader,
          toviBuilderMenu::PropPart, toviBuilderMenu::Library, toviBuilderMenu::Global,
          toviBuilderMenu::Header, toviBuilderMenu::Header2})
    {
        SCOPED_TRACE(int(menu));
        EXPECT_FALSE(toviBuilderMenuItems(menu).empty());
        // An empty id passes without a lookup, so menus may hold empty entries among their
        // commands.
        for (QLatin1StringView id : toviBuilderMenuItems(menu))
            EXPECT_TRUE(id.isEmpty() || toviFindBuilderCommand(id)) << id.data();
        const QLatin1StringView fallback = toviBuilderMenuDefault(menu);
        // A menu's default item, when it has one, must be one of that menu's own items; the check
        // searches the list with std::find.
        if (!fallback.isEmpty())
        {
            const auto items = toviBuilderMenuItems(menu);
            EXPECT_NE(std::find(items.begin(), items.end(), fallback), items.end());
        }
    }
    EXPECT_EQ(toviFindBuilderCommand(QStringLiteral("open")), nullptr); // ids are exact
}
} // namespace

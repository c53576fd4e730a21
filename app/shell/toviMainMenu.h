#pragma once

#include "CToviCommandSink.h"
#include "toviCommandTable.h"

#include <QLatin1StringView>
#include <QString>
#include <Qt>

#include <span>

class CMainFrame;

// The commands of the main window as two tables of toviCommandTag rows
// (toviCommandTable.h): the menu bar's, from which the window builds its
// menus and whose rows say when each item can be chosen, and those that only
// the pages and views send. CMainFrame::SendCommand runs both by id.

// Commands of the main window beyond those the shell's pages send.
namespace toviCommand
{
inline constexpr QLatin1StringView Exit{"Exit"};
inline constexpr QLatin1StringView EmailSupport{"EmailSupport"};
inline constexpr QLatin1StringView WebSite{"WebSite"};
inline constexpr QLatin1StringView About{"About"};
inline constexpr QLatin1StringView BackupRestore{"BackupRestore"};
inline constexpr QLatin1StringView ProfileInformation{"ProfileInformation"};
inline constexpr QLatin1StringView ChangePassword{"ChangePassword"};
inline constexpr QLatin1StringView Options{"Options"};
inline constexpr QLatin1StringView ProfilesManager{"ProfilesManager"};
inline constexpr QLatin1StringView ImportStatistics{"ImportStatistics"};
inline constexpr QLatin1StringView ExportStatistics{"ExportStatistics"};
inline constexpr QLatin1StringView ImportWorkoutHistory{"ImportWorkoutHistory"};
// The builders' "Resource Center..." items send it too.
inline constexpr QLatin1StringView ResourceCenter{"ResourceCenter"};
// Sent by the module pages and the calendar; no menu items.
inline constexpr QLatin1StringView Today{"Today"};
inline constexpr QLatin1StringView Refresh{"Refresh"};
inline constexpr QLatin1StringView OpenStatisticsSheet{"OpenStatisticsSheet"};
inline constexpr QLatin1StringView EditBlog{"EditBlog"};
// The calendar asks the window to open its item to open in a builder.
inline constexpr QLatin1StringView LoadWorkout{"LoadWorkout"};
inline constexpr QLatin1StringView LoadMeal{"LoadMeal"};
inline constexpr QLatin1StringView NewReport{"NewReport"};
inline constexpr QLatin1StringView NewAlbum{"NewAlbum"};
inline constexpr QLatin1StringView NewWorkout{"NewWorkout"};
inline constexpr QLatin1StringView NewDiet{"NewDiet"};
// What a builder view receives after "new workout" or "new diet".
inline constexpr QLatin1StringView New{"New"};
// F1: the help page of the module shown. The Help menu shows the key beside
// Help Index..., which opens the manual's first page when chosen there.
inline constexpr QLatin1StringView ContextHelp{"ContextHelp"};
} // namespace toviCommand

// The pop-ups of the menu bar, in their order.
enum toviMenu
{
    toviMenuFile,
    toviMenuView,
    toviMenuProfile,
    toviMenuTools,
    toviMenuHelp,
    toviMenuCount
};

// When an item can be chosen.
enum class toviMenuEnable
{
    Always,
    LoggedIn,       // someone is logged in
    LoggedOut,      // nobody is logged in
    BackHistory,    // the Back history is not empty
    ForwardHistory, // the Forward history is not empty
};

// A command of the main window. Texts are translated in the context
// "toviMainMenu"; the page-only commands have none, and their rule is not
// asked (each handler makes its own checks).
using toviFrameCommandTag = toviCommandTag<CMainFrame, toviMenuEnable>;

// A row of the menu bar: an empty command is a separator.
struct toviMenuItemTag : toviFrameCommandTag
{
    toviMenu menu;
    const char* loggedInText = nullptr; // the text while someone is logged in; null: text
};

// What the enabling depends on.
struct toviMenuStateTag
{
    bool loggedIn = false;
    bool canGoBack = false;
    bool canGoForward = false;
};

// The pop-ups' titles ("&File", ...), as in the table and as shown.
const char* toviMenuTitle(toviMenu menu);
QString toviMenuTitleText(toviMenu menu);

// Every row of every pop-up, in menu order and in order within each menu.
std::span<const toviMenuItemTag> toviMainMenuItems();

bool toviMenuItemEnabled(const toviMenuItemTag& item, const toviMenuStateTag& state);
// The item's text as shown (translated).
QString toviMenuItemText(const toviMenuItemTag& item, const toviMenuStateTag& state);

#pragma once

#include "toviCommandTable.h"

#include <QLatin1StringView>
#include <QString>

#include <span>

class CToviCalendarView;

// The commands of the calendar view as one table (toviCommandTable.h): their
// ids, menu texts (some depend on the selected day), when each can be
// chosen, their page links and handlers, and the pop-up menus that show
// them. The view runs them by id; the main window forwards
// "Today", "Refresh", "OpenStatisticsSheet" and "EditBlog" under the same ids.
namespace toviCalendarCommand
{
inline constexpr QLatin1StringView AddWorkouts{"AddWorkouts"};
inline constexpr QLatin1StringView AddMeals{"AddMeals"};
inline constexpr QLatin1StringView OpenStatisticsSheet{"OpenStatisticsSheet"};
// The day journal (the old "blog" command keeps its id).
inline constexpr QLatin1StringView EditBlog{"EditBlog"};
inline constexpr QLatin1StringView Reminder{"Reminder"};
inline constexpr QLatin1StringView ReminderDone{"ReminderDone"};
inline constexpr QLatin1StringView Today{"Today"};
inline constexpr QLatin1StringView GoToDate{"GoToDate"};
inline constexpr QLatin1StringView DeleteAllEvents{"DeleteAllEvents"};
inline constexpr QLatin1StringView Copy{"Copy"};
inline constexpr QLatin1StringView Paste{"Paste"};
inline constexpr QLatin1StringView ExportCalendar{"ExportCalendar"};
inline constexpr QLatin1StringView OpenFavorite{"OpenFavorite"};
inline constexpr QLatin1StringView DeleteFavorite{"DeleteFavorite"};
inline constexpr QLatin1StringView Refresh{"Refresh"};
} // namespace toviCalendarCommand

enum class toviCalendarEnable
{
    Always,
    OneDay,          // exactly one day is selected
    OneDayReminder,  // one day with a reminder is selected
    DaysSelected,    // at least one day is selected
    Paste,           // days are selected and days were copied
    FavoriteChosen,  // a favorite is selected in the list
    StatisticsSheet, // one day is selected and the statistics sheet is there
};

// Texts are translated in the context "toviCalendarCommands"; those of
// Reminder, ReminderDone and OpenFavorite depend on the state.
using toviCalendarCommandTag = toviCommandTag<CToviCalendarView, toviCalendarEnable>;

// What the enabling and the texts depend on.
struct toviCalendarStateTag
{
    int selectedDays = 0;
    int reminder = 0; // of the one selected day: 0 none, 1 set, 2 done
    bool copied = false;
    bool favoriteChosen = false;
    QString favoriteSource; // the source name of the first chosen favorite
    bool statisticsSheet = false;
};

std::span<const toviCalendarCommandTag> toviCalendarCommands();
// The row of a command id; null for an unknown one.
const toviCalendarCommandTag* toviFindCalendarCommand(const QString& id);

bool toviCalendarCommandEnabled(const toviCalendarCommandTag& command, const toviCalendarStateTag& state);
// Whether the command is refused because it serves one day and several are
// selected ("That command cannot be used on miscellaneous selections.").
bool toviCalendarCommandRefusesSelection(const toviCalendarCommandTag& command,
                                         const toviCalendarStateTag& state);
QString toviCalendarCommandText(const toviCalendarCommandTag& command, const toviCalendarStateTag& state);

enum class toviCalendarMenu
{
    Calendar,  // the header bar's menu button
    Day,       // a right click on the calendar's days
    Favorites, // a right click on the favorites list (Open is the default)
};

// Submenu titles are translated in the context "toviCalendarCommands".
std::span<const toviMenuRowTag> toviCalendarMenuRows(toviCalendarMenu menu);
// The menu's default (bold) command.
QLatin1StringView toviCalendarMenuDefault(toviCalendarMenu menu);

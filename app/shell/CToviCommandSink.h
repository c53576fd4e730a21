#pragma once

#include <QLatin1StringView>
#include <QString>

// What the page views need from the main window: they never act on a module
// themselves but send the window the command its menu would send, so the
// window's enabling rules and actions apply unchanged. The main window
// implements this; views hold it without owning it.
class CToviCommandSink
{
public:
    virtual ~CToviCommandSink() = default;

    // Runs the window's command with that id (the names below).
    virtual void SendCommand(const QString& id) = 0;

    // The module shown in the right pane: 0 login page, 1 Home, 2 Calendar,
    // 3 Workout Builder, 4 Diet Planner, 5 Photo Albums, 6 Statistic Reports,
    // 7 Guides.
    virtual int CurrentModule() const = 0;
};

// Command ids that the shell's pages send, named after the menu items (and
// "guides", which has no menu item).
namespace toviCommand
{
inline constexpr QLatin1StringView Home{"Home"};
inline constexpr QLatin1StringView Back{"Back"};
inline constexpr QLatin1StringView Forward{"Forward"};
inline constexpr QLatin1StringView Calendar{"Calendar"};
inline constexpr QLatin1StringView WorkoutBuilder{"WorkoutBuilder"};
inline constexpr QLatin1StringView DietPlanner{"DietPlanner"};
inline constexpr QLatin1StringView StatisticReports{"StatisticReports"};
inline constexpr QLatin1StringView PhotoAlbums{"PhotoAlbums"};
inline constexpr QLatin1StringView Guides{"guides"};
inline constexpr QLatin1StringView HelpIndex{"HelpIndex"};
inline constexpr QLatin1StringView GettingStarted{"GettingStarted"};
inline constexpr QLatin1StringView CheckForUpdates{"CheckForUpdates"};
inline constexpr QLatin1StringView Login{"Login"};
inline constexpr QLatin1StringView Logout{"Logout"};
inline constexpr QLatin1StringView NewProfile{"NewProfile"};
} // namespace toviCommand

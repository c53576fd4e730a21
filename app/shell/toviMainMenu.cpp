#include "toviMainMenu.h"

namespace
{
using namespace toviCommand;
using E = toviMenuEnable;

constexpr QKeyCombination kNoKey{Qt::Key_unknown};
constexpr QLatin1StringView kSeparator{};

const char* const kMenuTitles[toviMenuCount] = {"&File", "&View", "&Profile", "&Tools", "&Help"};

// The tools plug-ins are appended to the Tools pop-up after its own row.
const toviMenuItemTag kItems[] = {
    {toviMenuFile, NewProfile, "&New Profile...", kNoKey, E::Always, nullptr},
    {toviMenuFile, BackupRestore, "Restore &Backup...", kNoKey, E::Always, "Profile &Backup..."},
    {toviMenuFile, ImportStatistics, "Import Statistics...", kNoKey, E::LoggedIn, nullptr},
    {toviMenuFile, ExportStatistics, "Export Statistics...", kNoKey, E::LoggedIn, nullptr},
    {toviMenuFile, ImportWorkoutHistory, "Import Workout History...", kNoKey, E::LoggedIn, nullptr},
    {toviMenuFile, kSeparator, "", kNoKey, E::Always, nullptr},
    {toviMenuFile, Login, "Log&in...", kNoKey, E::LoggedOut, nullptr},
    {toviMenuFile, Logout, "Log&out", kNoKey, E::LoggedIn, nullptr},
    {toviMenuFile, kSeparator, "", kNoKey, E::Always, nullptr},
    {toviMenuFile, Exit, "E&xit", kNoKey, E::Always, nullptr},

    {toviMenuView, Home, "&Home", Qt::ALT | Qt::Key_Home, E::Always, nullptr},
    {toviMenuView, Back, "&Back", Qt::ALT | Qt::Key_Left, E::BackHistory, nullptr},
    {toviMenuView, Forward, "&Forward", Qt::ALT | Qt::Key_Right, E::ForwardHistory, nullptr},
    {toviMenuView, kSeparator, "", kNoKey, E::Always, nullptr},
    {toviMenuView, Calendar, "C&alendar", QKeyCombination(Qt::Key_F7), E::LoggedIn, nullptr},
    {toviMenuView, WorkoutBuilder, "&Workout Builder", QKeyCombination(Qt::Key_F8), E::LoggedIn, nullptr},
    {toviMenuView, DietPlanner, "&Diet Planner", QKeyCombination(Qt::Key_F9), E::LoggedIn, nullptr},
    {toviMenuView, StatisticReports, "Statisti&c Reports", QKeyCombination(Qt::Key_F10), E::LoggedIn,
     nullptr},
    {toviMenuView, PhotoAlbums, "Photo Albums", QKeyCombination(Qt::Key_F11), E::LoggedIn, nullptr},

    {toviMenuProfile, ProfileInformation, "Profile &Information...", kNoKey, E::LoggedIn, nullptr},
    {toviMenuProfile, ChangePassword, "Change Password...", kNoKey, E::LoggedIn, nullptr},
    {toviMenuProfile, Options, "&Options...", kNoKey, E::LoggedIn, nullptr},
    {toviMenuProfile, ProfilesManager, "Profiles Manager", kNoKey, E::Always, nullptr},

    {toviMenuTools, ResourceCenter, "&Resource Center", kNoKey, E::Always, nullptr},

    {toviMenuHelp, GettingStarted, "&Getting Started...", kNoKey, E::Always, nullptr},
    {toviMenuHelp, HelpIndex, "Help Index...", QKeyCombination(Qt::Key_F1), E::Always, nullptr},
    {toviMenuHelp, kSeparator, "", kNoKey, E::Always, nullptr},
    {toviMenuHelp, EmailSupport, "&E-mail Technical Support...", kNoKey, E::Always, nullptr},
    {toviMenuHelp, WebSite, "Zelmora &Web Site...", kNoKey, E::Always, nullptr},
    {toviMenuHelp, CheckForUpdates, "Check For Updates...", Qt::SHIFT | Qt::Key_U, E::Always, nullptr},
    {toviMenuHelp, kSeparator, "", kNoKey, E::Always, nullptr},
    {toviMenuHelp, About, "&About Toviplan", kNoKey, E::Always, nullptr},
};
} // namespace

const char* toviMenuTitle(toviMenu menu)
{
    return menu >= 0 && menu < toviMenuCount ? kMenuTitles[menu] : "";
}

std::span<const toviMenuItemTag> toviMainMenuItems()
{
    return kItems;
}

bool toviMenuItemEnabled(const toviMenuItemTag& item, const toviMenuStateTag& state)
{
    switch (item.enable)
    {
    case toviMenuEnable::Always:
        return true;
    case toviMenuEnable::LoggedIn:
        return state.loggedIn;
    case toviMenuEnable::LoggedOut:
        return !state.loggedIn;
    case toviMenuEnable::BackHistory:
        return state.canGoBack;
    case toviMenuEnable::ForwardHistory:
        return state.canGoForward;
    }
    return false;
}

QString toviMenuItemText(const toviMenuItemTag& item, const toviMenuStateTag& state)
{
    return QString::fromLatin1(state.loggedIn && item.loggedInText ? item.loggedInText : item.text);
}

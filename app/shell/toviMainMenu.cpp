#include "toviMainMenu.h"

#include <QCoreApplication>

namespace
{
using namespace toviCommand;
using E = toviMenuEnable;

constexpr QKeyCombination kNoKey{Qt::Key_unknown};
constexpr QLatin1StringView kSeparator{};

const char* const kMenuTitles[toviMenuCount] = {
    QT_TRANSLATE_NOOP("toviMainMenu", "&File"), QT_TRANSLATE_NOOP("toviMainMenu", "&View"),
    QT_TRANSLATE_NOOP("toviMainMenu", "&Profile"), QT_TRANSLATE_NOOP("toviMainMenu", "&Tools"),
    QT_TRANSLATE_NOOP("toviMainMenu", "&Help")};

// The table keeps the English texts; they are translated where shown.
// The tools plug-ins are appended to the Tools pop-up after its own row.
const toviMenuItemTag kItems[] = {
    {toviMenuFile, NewProfile, QT_TRANSLATE_NOOP("toviMainMenu", "&New Profile..."), kNoKey, E::Always,
     nullptr},
    {toviMenuFile, BackupRestore, QT_TRANSLATE_NOOP("toviMainMenu", "Restore &Backup..."), kNoKey, E::Always,
     QT_TRANSLATE_NOOP("toviMainMenu", "Profile &Backup...")},
    {toviMenuFile, ImportStatistics, QT_TRANSLATE_NOOP("toviMainMenu", "Import Statistics..."), kNoKey,
     E::LoggedIn, nullptr},
    {toviMenuFile, ExportStatistics, QT_TRANSLATE_NOOP("toviMainMenu", "Export Statistics..."), kNoKey,
     E::LoggedIn, nullptr},
    {toviMenuFile, ImportWorkoutHistory, QT_TRANSLATE_NOOP("toviMainMenu", "Import Workout History..."),
     kNoKey, E::LoggedIn, nullptr},
    {toviMenuFile, kSeparator, "", kNoKey, E::Always, nullptr},
    {toviMenuFile, Login, QT_TRANSLATE_NOOP("toviMainMenu", "Log&in..."), kNoKey, E::LoggedOut, nullptr},
    {toviMenuFile, Logout, QT_TRANSLATE_NOOP("toviMainMenu", "Log&out"), kNoKey, E::LoggedIn, nullptr},
    {toviMenuFile, kSeparator, "", kNoKey, E::Always, nullptr},
    {toviMenuFile, Exit, QT_TRANSLATE_NOOP("toviMainMenu", "E&xit"), kNoKey, E::Always, nullptr},

    {toviMenuView, Home, QT_TRANSLATE_NOOP("toviMainMenu", "&Home"), Qt::ALT | Qt::Key_Home, E::Always,
     nullptr},
    {toviMenuView, Back, QT_TRANSLATE_NOOP("toviMainMenu", "&Back"), Qt::ALT | Qt::Key_Left, E::BackHistory,
     nullptr},
    {toviMenuView, Forward, QT_TRANSLATE_NOOP("toviMainMenu", "&Forward"), Qt::ALT | Qt::Key_Right,
     E::ForwardHistory, nullptr},
    {toviMenuView, kSeparator, "", kNoKey, E::Always, nullptr},
    {toviMenuView, Calendar, QT_TRANSLATE_NOOP("toviMainMenu", "C&alendar"), QKeyCombination(Qt::Key_F7),
     E::LoggedIn, nullptr},
    {toviMenuView, WorkoutBuilder, QT_TRANSLATE_NOOP("toviMainMenu", "&Workout Builder"),
     QKeyCombination(Qt::Key_F8), E::LoggedIn, nullptr},
    {toviMenuView, DietPlanner, QT_TRANSLATE_NOOP("toviMainMenu", "&Diet Planner"),
     QKeyCombination(Qt::Key_F9), E::LoggedIn, nullptr},
    {toviMenuView, StatisticReports, QT_TRANSLATE_NOOP("toviMainMenu", "Statisti&c Reports"),
     QKeyCombination(Qt::Key_F10), E::LoggedIn, nullptr},
    {toviMenuView, PhotoAlbums, QT_TRANSLATE_NOOP("toviMainMenu", "Photo Albums"),
     QKeyCombination(Qt::Key_F11), E::LoggedIn, nullptr},

    {toviMenuProfile, ProfileInformation, QT_TRANSLATE_NOOP("toviMainMenu", "Profile &Information..."),
     kNoKey, E::LoggedIn, nullptr},
    {toviMenuProfile, ChangePassword, QT_TRANSLATE_NOOP("toviMainMenu", "Change Password..."), kNoKey,
     E::LoggedIn, nullptr},
    {toviMenuProfile, Options, QT_TRANSLATE_NOOP("toviMainMenu", "&Options..."), kNoKey, E::LoggedIn,
     nullptr},
    {toviMenuProfile, ProfilesManager, QT_TRANSLATE_NOOP("toviMainMenu", "Profiles Manager"), kNoKey,
     E::Always, nullptr},

    {toviMenuTools, ResourceCenter, QT_TRANSLATE_NOOP("toviMainMenu", "&Resource Center"), kNoKey, E::Always,
     nullptr},

    {toviMenuHelp, GettingStarted, QT_TRANSLATE_NOOP("toviMainMenu", "&Getting Started..."), kNoKey,
     E::Always, nullptr},
    {toviMenuHelp, HelpIndex, QT_TRANSLATE_NOOP("toviMainMenu", "Help Index..."), QKeyCombination(Qt::Key_F1),
     E::Always, nullptr},
    {toviMenuHelp, kSeparator, "", kNoKey, E::Always, nullptr},
    {toviMenuHelp, EmailSupport, QT_TRANSLATE_NOOP("toviMainMenu", "&E-mail Technical Support..."), kNoKey,
     E::Always, nullptr},
    {toviMenuHelp, WebSite, QT_TRANSLATE_NOOP("toviMainMenu", "Zelmora &Web Site..."), kNoKey, E::Always,
     nullptr},
    {toviMenuHelp, kSeparator, "", kNoKey, E::Always, nullptr},
    {toviMenuHelp, About, QT_TRANSLATE_NOOP("toviMainMenu", "&About Toviplan"), kNoKey, E::Always, nullptr},
    {toviMenuHelp, CheckForUpdates, QT_TRANSLATE_NOOP("toviMainMenu", "Check For Updates..."),
     Qt::SHIFT | Qt::Key_U, E::Always, nullptr},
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
    return QCoreApplication::translate("toviMainMenu",
                                       state.loggedIn && item.loggedInText ? item.loggedInText : item.text);
}

QString toviMenuTitleText(toviMenu menu)
{
    return QCoreApplication::translate("toviMainMenu", toviMenuTitle(menu));
}

#include "toviCalendarCommands.h"

#include <iterator>

namespace
{
using namespace toviCalendarCommand;
using E = toviCalendarEnable;
using T = toviCalendarText;

const toviCalendarCommandTag kCommands[] = {
    {AddWorkouts, "Add &Workouts...", E::Always, T::Fixed},
    {AddMeals, "Add &Meals...", E::Always, T::Fixed},
    {OpenStatisticsSheet, "&Open Statistics Sheet...", E::StatisticsSheet, T::Fixed},
    {EditBlog, "Edit &Journal...", E::OneDay, T::Fixed},
    {Reminder, "&Add...", E::OneDay, T::Reminder},
    {ReminderDone, "&Mark As Done", E::OneDayReminder, T::ReminderDone},
    {Today, "&Today", E::Always, T::Fixed},
    {GoToDate, "&Go to Date...", E::Always, T::Fixed},
    {DeleteAllEvents, "&Delete All Events", E::DaysSelected, T::Fixed},
    {Copy, "&Copy", E::DaysSelected, T::Fixed},
    {Paste, "&Paste", E::Paste, T::Fixed},
    {ExportCalendar, "&Export Calendar...", E::Always, T::Fixed},
    {OpenFavorite, "&Open", E::FavoriteChosen, T::OpenFavorite},
    {DeleteFavorite, "&Delete Favorite", E::FavoriteChosen, T::Fixed},
    {Refresh, "Refresh", E::Always, T::Fixed},
};

constexpr QLatin1StringView kSeparator{};
constexpr const char* kReminderMenu = "&Reminder";

const toviCalendarMenuRowTag kCalendarMenu[] = {
    {AddWorkouts},
    {AddMeals},
    {kSeparator},
    {OpenStatisticsSheet},
    {EditBlog},
    {Reminder, kReminderMenu},
    {ReminderDone, kReminderMenu},
    {kSeparator},
    {Today},
    {GoToDate},
    {kSeparator},
    {DeleteAllEvents},
    {Copy},
    {Paste},
    {kSeparator},
    {ExportCalendar},
    {Refresh},
};

// The days' menu is the calendar's without its last group: export and
// refresh are no commands on days.
constexpr size_t kDayMenuRows = std::size(kCalendarMenu) - 3;

const toviCalendarMenuRowTag kFavoritesMenu[] = {
    {OpenFavorite},
    {DeleteFavorite},
    {kSeparator},
    {Refresh},
};
} // namespace

std::span<const toviCalendarCommandTag> toviCalendarCommands()
{
    return kCommands;
}

const toviCalendarCommandTag* toviFindCalendarCommand(const QString& id)
{
    for (const toviCalendarCommandTag& command : kCommands)
        if (command.id == id)
            return &command;
    return nullptr;
}

bool toviCalendarCommandEnabled(const toviCalendarCommandTag& command, const toviCalendarStateTag& state)
{
    switch (command.enable)
    {
    case E::Always:
        return true;
    case E::OneDay:
        return state.selectedDays == 1;
    case E::OneDayReminder:
        return state.selectedDays == 1 && state.reminder != 0;
    case E::DaysSelected:
        return state.selectedDays > 0;
    case E::Paste:
        return state.selectedDays > 0 && state.copied;
    case E::FavoriteChosen:
        return state.favoriteChosen;
    case E::StatisticsSheet:
        return state.selectedDays == 1 && state.statisticsSheet;
    }
    return false;
}

QString toviCalendarCommandText(const toviCalendarCommandTag& command, const toviCalendarStateTag& state)
{
    switch (command.textRule)
    {
    case T::Fixed:
        break;
    case T::Reminder:
        return state.selectedDays == 1 && state.reminder != 0 ? QStringLiteral("&Delete")
                                                              : QStringLiteral("&Add...");
    case T::ReminderDone:
        return state.reminder == 2 ? QStringLiteral("&Mark As Not Done") : QStringLiteral("&Mark As Done");
    case T::OpenFavorite:
        if (state.favoriteChosen)
            // An ampersand of the name is shown, not taken for a shortcut.
            return QStringLiteral("&Open \"%1\"")
                .arg(QString(state.favoriteSource).replace(QLatin1Char('&'), QStringLiteral("&&")));
        break;
    }
    return QString::fromLatin1(command.text);
}

std::span<const toviCalendarMenuRowTag> toviCalendarMenuRows(toviCalendarMenu menu)
{
    switch (menu)
    {
    case toviCalendarMenu::Calendar:
        return kCalendarMenu;
    case toviCalendarMenu::Day:
        return std::span<const toviCalendarMenuRowTag>(kCalendarMenu).first(kDayMenuRows);
    case toviCalendarMenu::Favorites:
        return kFavoritesMenu;
    }
    return {};
}

QLatin1StringView toviCalendarMenuDefault(toviCalendarMenu menu)
{
    switch (menu)
    {
    case toviCalendarMenu::Calendar:
    case toviCalendarMenu::Day:
        return AddWorkouts;
    case toviCalendarMenu::Favorites:
        return OpenFavorite;
    }
    return {};
}

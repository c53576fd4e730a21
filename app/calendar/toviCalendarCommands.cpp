#include "toviCalendarCommands.h"

#include <QCoreApplication>

#include <iterator>

namespace
{
using namespace toviCalendarCommand;
using E = toviCalendarEnable;
using T = toviCalendarText;

const toviCalendarCommandTag kCommands[] = {
    {AddWorkouts, QT_TRANSLATE_NOOP("toviCalendarCommands", "Add &Workouts..."), E::Always, T::Fixed},
    {AddMeals, QT_TRANSLATE_NOOP("toviCalendarCommands", "Add &Meals..."), E::Always, T::Fixed},
    {OpenStatisticsSheet, QT_TRANSLATE_NOOP("toviCalendarCommands", "&Open Statistics Sheet..."),
     E::StatisticsSheet, T::Fixed},
    {EditBlog, QT_TRANSLATE_NOOP("toviCalendarCommands", "Edit &Journal..."), E::OneDay, T::Fixed},
    {Reminder, QT_TRANSLATE_NOOP("toviCalendarCommands", "&Add..."), E::OneDay, T::Reminder},
    {ReminderDone, QT_TRANSLATE_NOOP("toviCalendarCommands", "&Mark As Done"), E::OneDayReminder,
     T::ReminderDone},
    {Today, QT_TRANSLATE_NOOP("toviCalendarCommands", "&Today"), E::Always, T::Fixed},
    {GoToDate, QT_TRANSLATE_NOOP("toviCalendarCommands", "&Go to Date..."), E::Always, T::Fixed},
    {DeleteAllEvents, QT_TRANSLATE_NOOP("toviCalendarCommands", "&Delete All Events"), E::DaysSelected,
     T::Fixed},
    {Copy, QT_TRANSLATE_NOOP("toviCalendarCommands", "&Copy"), E::DaysSelected, T::Fixed},
    {Paste, QT_TRANSLATE_NOOP("toviCalendarCommands", "&Paste"), E::Paste, T::Fixed},
    {ExportCalendar, QT_TRANSLATE_NOOP("toviCalendarCommands", "&Export Calendar..."), E::Always, T::Fixed},
    {OpenFavorite, QT_TRANSLATE_NOOP("toviCalendarCommands", "&Open Favorite File"), E::FavoriteChosen,
     T::OpenFavorite},
    {DeleteFavorite, QT_TRANSLATE_NOOP("toviCalendarCommands", "&Delete Favorite"), E::FavoriteChosen,
     T::Fixed},
    {Refresh, QT_TRANSLATE_NOOP("toviCalendarCommands", "Refresh"), E::Always, T::Fixed},
};

constexpr QLatin1StringView kSeparator{};
constexpr const char* kReminderMenu = QT_TRANSLATE_NOOP("toviCalendarCommands", "&Reminder");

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

bool toviCalendarCommandRefusesSelection(const toviCalendarCommandTag& command,
                                         const toviCalendarStateTag& state)
{
    switch (command.enable)
    {
    case E::OneDay:
    case E::OneDayReminder:
    case E::StatisticsSheet:
        return state.selectedDays > 1;
    default:
        return false;
    }
}

QString toviCalendarCommandText(const toviCalendarCommandTag& command, const toviCalendarStateTag& state)
{
    switch (command.textRule)
    {
    case T::Fixed:
        break;
    case T::Reminder:
        return state.selectedDays == 1 && state.reminder != 0
                   ? QCoreApplication::translate("toviCalendarCommands", "&Delete")
                   : QCoreApplication::translate("toviCalendarCommands", "&Add...");
    case T::ReminderDone:
        return state.reminder == 2 ? QCoreApplication::translate("toviCalendarCommands", "&Mark As Not Done")
                                   : QCoreApplication::translate("toviCalendarCommands", "&Mark As Done");
    case T::OpenFavorite:
        if (state.favoriteChosen)
            // An ampersand of the name is shown, not taken for a shortcut.
            return QCoreApplication::translate("toviCalendarCommands", "&Open \"%1\"")
                .arg(QString(state.favoriteSource).replace(QLatin1Char('&'), QStringLiteral("&&")));
        break;
    }
    return QCoreApplication::translate("toviCalendarCommands", command.text);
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

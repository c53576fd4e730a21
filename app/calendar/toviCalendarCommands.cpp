/*
 * Defines the calendar view's command table and the menus built from it, and decides for a given
 * selection state whether a command is enabled, refused or labelled differently. Commands returns
 * a static array of rows. Each row holds an id, an untranslated text, an enable rule, a handler
 * lambda on CToviCalendarView and an optional page link. The free functions look rows up by id and
 * test the enable rule against a toviCalendarStateTag. The menu arrays name commands only by id,
 * with an empty id as a separator and an optional submenu title, so their order sets the menu
 * layout apart from the table's order.
 */
#include "toviCalendarCommands.h"

#include "CToviCalendarCtrl.h"
#include "CToviCalendarView.h"

#include <QCoreApplication>

#include <iterator>

namespace
{
using namespace toviCalendarCommand;
using E = toviCalendarEnable;

// An empty id marks a separator row in the menu arrays.
constexpr QLatin1StringView kSeparator{};
// Reminder and ReminderDone both carry this submenu title. QT_TRANSLATE_NOOP only marks it for
// translation; it is not translated here.
constexpr const char* kReminderMenu = QT_TRANSLATE_NOOP("toviCalendarCommands", "&Reminder");

const toviMenuRowTag kCalendarMenu[] = {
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

// Open comes first and is also the menu's default in toviCalendarMenuDefault.
const toviMenuRowTag kFavoritesMenu[] = {
    {OpenFavorite},
    {DeleteFavorite},
    {kSeparator},
    {Refresh},
};
} // namespace

// As a member of CToviCalendarView, the table's lambdas can use the view's members directly, such
// as m_pCalendar. The static array is built on first call, so the returned span stays valid for
// the rest of the program.
std::span<const toviCalendarCommandTag> CToviCalendarView::Commands()
{
    using View = CToviCalendarView;
    // Rows that end without a fifth string have no page link.
    static const toviCalendarCommandTag commands[] = {
        {AddWorkouts, QT_TRANSLATE_NOOP("toviCalendarCommands", "Add &Workouts..."), E::Always,
         [](View& view) { view.onAddEvents(toviModuleWorkout); }, "addworkout"},
        {AddMeals, QT_TRANSLATE_NOOP("toviCalendarCommands", "Add &Meals..."), E::Always,
         [](View& view) { view.onAddEvents(toviModuleDiet); }, "addmeal"},
        {OpenStatisticsSheet, QT_TRANSLATE_NOOP("toviCalendarCommands", "&Open Statistics Sheet..."),
         E::StatisticsSheet, [](View& view) { view.onOpenStatisticsSheet(); }, "stats"},
        {EditBlog, QT_TRANSLATE_NOOP("toviCalendarCommands", "Edit &Journal..."), E::OneDay,
         [](View& view) { view.onEditJournal(); }, "blog"},
        {Reminder, QT_TRANSLATE_NOOP("toviCalendarCommands", "&Add..."), E::OneDay,
         [](View& view) { view.onReminder(); }, "setreminder"},
        {ReminderDone, QT_TRANSLATE_NOOP("toviCalendarCommands", "&Mark As Done"), E::OneDayReminder,
         [](View& view) { view.onReminderDone(); }, "reminderdone"},
        {Today, QT_TRANSLATE_NOOP("toviCalendarCommands", "&Today"), E::Always,
         [](View& view) { view.m_pCalendar->Reset(); }},
        {GoToDate, QT_TRANSLATE_NOOP("toviCalendarCommands", "&Go to Date..."), E::Always,
         [](View& view) { view.onGoToDate(); }},
        {DeleteAllEvents, QT_TRANSLATE_NOOP("toviCalendarCommands", "&Delete All Events"), E::DaysSelected,
         [](View& view) { view.onDeleteAllEvents(); }, "deleteall"},
        {Copy, QT_TRANSLATE_NOOP("toviCalendarCommands", "&Copy"), E::DaysSelected,
         [](View& view) { view.m_pCalendar->SetCopiedItems(); }},
        {Paste, QT_TRANSLATE_NOOP("toviCalendarCommands", "&Paste"), E::Paste,
         [](View& view) { view.onPaste(); }},
        {ExportCalendar, QT_TRANSLATE_NOOP("toviCalendarCommands", "&Export Calendar..."), E::Always,
         [](View& view) { view.onExportCalendar(); }},
        {OpenFavorite, QT_TRANSLATE_NOOP("toviCalendarCommands", "&Open Favorite File"), E::FavoriteChosen,
         [](View& view) { view.onOpenFavorite(); }},
        {DeleteFavorite, QT_TRANSLATE_NOOP("toviCalendarCommands", "&Delete Favorite"), E::FavoriteChosen,
         [](View& view) { view.onDeleteFavorite(); }},
        {Refresh, QT_TRANSLATE_NOOP("toviCalendarCommands", "Refresh"), E::Always,
         [](View& view)
         {
             // The favorites are reloaded before the view redraws.
             view.fillFavorites();
             view.refreshView();
         }},
    };
    return commands;
}

std::span<const toviCalendarCommandTag> toviCalendarCommands()
{
    return CToviCalendarView::Commands();
}

const toviCalendarCommandTag* toviFindCalendarCommand(const QString& id)
{
    return toviFindCommand(toviCalendarCommands(), id);
}

bool toviCalendarCommandEnabled(const toviCalendarCommandTag& command, const toviCalendarStateTag& state)
{
    // Each rule reads only the state fields it needs. With selectedDays 3 and copied true, for
    // example, Paste is enabled but EditBlog (OneDay) is not.
    switch (command.enable)
    {
    case E::Always:
        return true;
    case E::OneDay:
        return state.selectedDays == 1;
    case E::OneDayReminder:
        // reminder is 0 when there is none, so a set reminder (1) and a done one (2) both enable
        // the done toggle.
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
    // Reached only if enable holds a value outside the listed enumerators.
    return false;
}

bool toviCalendarCommandRefusesSelection(const toviCalendarCommandTag& command,
                                         const toviCalendarStateTag& state)
{
    // Only the one-day rules refuse. With selectedDays 2, EditBlog is refused; with 0 it is merely
    // disabled, so callers can tell an empty selection from one that is too large.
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
    // Reminder's label toggles: with one day selected that already has a reminder, the same
    // command deletes it.
    if (command.command == Reminder)
        return state.selectedDays == 1 && state.reminder != 0
                   ? QCoreApplication::translate("toviCalendarCommands", "&Delete")
                   : QCoreApplication::translate("toviCalendarCommands", "&Add...");
    // A done reminder (2) turns the label into its undo.
    if (command.command == ReminderDone)
        return state.reminder == 2 ? QCoreApplication::translate("toviCalendarCommands", "&Mark As Not Done")
                                   : QCoreApplication::translate("toviCalendarCommands", "&Mark As Done");
    if (command.command == OpenFavorite && state.favoriteChosen)
        // An ampersand of the name is shown, not taken for a shortcut.
        return QCoreApplication::translate("toviCalendarCommands", "&Open \"%1\"")
            .arg(QString(state.favoriteSource).replace(QLatin1Char('&'), QStringLiteral("&&")));
    // command.text was only marked with QT_TRANSLATE_NOOP, so it is translated here in the same
    // context.
    return QCoreApplication::translate("toviCalendarCommands", command.text);
}

std::span<const toviMenuRowTag> toviCalendarMenuRows(toviCalendarMenu menu)
{
    switch (menu)
    {
    case toviCalendarMenu::Calendar:
        return kCalendarMenu;
    case toviCalendarMenu::Day:
        // first(kDayMenuRows) drops the last separator, ExportCalendar and Refresh: 17 rows minus
        // 3 leaves 14, ending at Paste.
        return std::span<const toviMenuRowTag>(kCalendarMenu).first(kDayMenuRows);
    case toviCalendarMenu::Favorites:
        return kFavoritesMenu;
    }
    // An unknown menu value gets an empty span, i.e. no rows.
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
    // An unknown menu value gets an empty id, meaning no default.
    return {};
}

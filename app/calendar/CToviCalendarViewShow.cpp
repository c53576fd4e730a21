// The part of CToviCalendarView that shows the logged-in profile: the cells of
// the month, the favorites list, the information page and the title.

#include "CToviCalendarView.h"

#include "CToviCalendarCtrl.h"
#include "CToviDayJournal.h"
#include "CToviFavorites.h"
#include "CToviHtmlCtrl.h"
#include "CToviListCtrl.h"
#include "CToviModuleData.h"
#include "CToviOptions.h"
#include "CToviProfileOptions.h"
#include "toviCalendarPage.h"
#include "toviGetLoginObject.h"

#include <QDateTime>
#include <QShowEvent>

namespace
{
// Meal count lines in a cell are drawn in this blue and workout count lines in black, because each
// line of a cell carries its own color.
const QColor kMealColor(49, 106, 197);
const QColor kWorkoutColor(Qt::black);

// Builds "<count> <word>" and uses the plural word only when count is above 1, so 3 meals give "3
// Meals" and 1 workout gives "1 Workout". The words are marked with QT_TRANSLATE_NOOP where this
// is called and are translated here in the view's context.
QString countLine(int count, const char* one, const char* many)
{
    return QStringLiteral("%1 %2").arg(count).arg(CToviCalendarView::tr(count > 1 ? many : one));
}
} // namespace

QString CToviCalendarView::currentLogin() const
{
    return toviGetLoginObject()->GetLoginName();
}

// Only show events that the application raises itself reload the profile. Spontaneous ones, which
// come from the window system (such as restoring a minimized window), do not reread the data.
void CToviCalendarView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!event->spontaneous())
        activateView();
}

// Commands activate the view lazily through this. It returns false while nobody is logged in,
// which makes prepareCommands refuse the command.
bool CToviCalendarView::ensureActive()
{
    if (!m_bActive)
        activateView();
    return m_bActive;
}

// An empty login leaves m_bActive false and changes nothing else. The data object is rebuilt, and
// the calendar reset, only when there is none yet or it belongs to another login. Otherwise the
// same data is kept, and only the options, the favorites, the cells and the page are read again.
void CToviCalendarView::activateView()
{
    const QString login = currentLogin();
    if (login.isEmpty())
    {
        m_bActive = false;
        return;
    }
    const bool fresh = !m_pData || m_pData->GetLogin() != login;
    if (fresh)
        m_pData = std::make_unique<CToviCalendarData>(login);
    m_bActive = true;

    CToviProfileOptions options;
    options.Read(CToviOptions());
    m_bShowTime = options.m_bShowTime;
    // The stored weekday option is passed on plus one, and FirstDayFromOption decides which day
    // that means.
    m_pCalendar->SetFirstDayOfWeek(CToviCalendarCtrl::FirstDayFromOption(options.m_nWeekday + 1));
    fillFavorites();
    if (fresh)
        m_pCalendar->Reset();
    // Scheduled items may have changed in the builders (a favorite removed,
    // an entry edited) while the calendar was not shown.
    refreshView();
}

// Drops everything tied to the old profile and redraws the empty cells and page at once. The new
// profile is read now only if the view is visible; otherwise it is read at the next
// non-spontaneous showEvent.
void CToviCalendarView::ReloadForProfile()
{
    m_pData.reset();
    m_bActive = false;
    m_Favorites.clear();
    m_pFavorites->DeleteAllItems();
    m_Day = toviCalendarDayTag();
    m_csItemToOpen.clear();
    m_pCalendar->ClearSelection();
    m_pCalendar->UpdateCells();
    updateInfo();
    if (isVisible())
        activateView();
}

QList<QDate> CToviCalendarView::selectedDays() const
{
    return m_pCalendar->GetSelectedItems();
}

void CToviCalendarView::refreshView()
{
    m_pCalendar->UpdateCells();
    updateInfo();
}

// Gets the cells of the visible grid and reads the counts of the grid that starts at the first
// cell's date. Counts are paired with cells by index. A cell whose count has a different date is
// skipped, so a short or shifted result leaves that cell blank instead of mislabelled.
void CToviCalendarView::fillCells(QList<toviCalendarCellTag>& cells)
{
    // Nothing shows while nobody is logged in.
    if (!m_pData || cells.isEmpty() || m_pData->GetLogin() != currentLogin())
        return;
    const std::vector<toviCalendarDayCountTag> counts = m_pData->ReadGrid(cells.first().date);
    for (qsizetype i = 0; i < cells.size() && i < qsizetype(counts.size()); ++i)
    {
        const toviCalendarDayCountTag& count = counts[size_t(i)];
        toviCalendarCellTag& cell = cells[i];
        if (count.date != cell.date)
            continue;
        // Reminder values 1 and 2 both mark the cell; any other value, 0 included, does not.
        cell.reminder = count.reminder == 1 || count.reminder == 2;
        cell.statistics = count.statistics;
        if (count.meals > 0)
            cell.lines.append({countLine(count.meals, QT_TRANSLATE_NOOP("CToviCalendarView", "Meal"),
                                         QT_TRANSLATE_NOOP("CToviCalendarView", "Meals")),
                               kMealColor});
        if (count.workouts > 0)
            cell.lines.append({countLine(count.workouts, QT_TRANSLATE_NOOP("CToviCalendarView", "Workout"),
                                         QT_TRANSLATE_NOOP("CToviCalendarView", "Workouts")),
                               kWorkoutColor});
    }
}

// Workouts are listed before meals. A type whose favorites cannot be read is skipped and its error
// is collected, so the other type still shows. Column 0 shows "name (source)", or just the name
// when the source name is empty. Columns 1 to 3 keep the id, the plain name and the type word.
void CToviCalendarView::fillFavorites()
{
    m_Favorites.clear();
    m_pFavorites->DeleteAllItems();
    const QString login = currentLogin();
    if (login.isEmpty() || !m_pData)
        return;
    QStringList failures;
    for (toviModuleType type : {toviModuleWorkout, toviModuleDiet})
    {
        CToviFavorites favorites(login, type);
        QList<toviFavoriteTag> all;
        if (!favorites.GetAll(all))
        {
            failures << favorites.GetLastError();
            continue;
        }
        for (const toviFavoriteTag& favorite : all)
            m_Favorites.append({favorite.id, m_pData->GetSourceName(favorite.id, type), favorite.name,
                                CToviModuleData::TypeWord(type)});
    }
    static const QIcon workout(QStringLiteral(":/builder/workout.svg"));
    static const QIcon meal(QStringLiteral(":/builder/meal.svg"));
    for (const toviCalendarFavoriteTag& favorite : m_Favorites)
    {
        const QString shown = favorite.sourceName.isEmpty()
                                  ? favorite.name
                                  : QStringLiteral("%1 (%2)").arg(favorite.name, favorite.sourceName);
        const int row = m_pFavorites->InsertItem(m_pFavorites->GetItemCount(), shown, {},
                                                 favorite.type == QLatin1String("diet") ? meal : workout);
        m_pFavorites->SetItemText(row, 1, favorite.sourceId);
        m_pFavorites->SetItemText(row, 2, favorite.name);
        m_pFavorites->SetItemText(row, 3, favorite.type);
    }
    // A damaged favorites file is said once per showing of the list.
    failures.removeDuplicates();
    // With no failures the joined text is empty.
    warn(failures.join(QStringLiteral("\n\n")));
}

// When the data is missing or belongs to another login, the page's "data" element is emptied. The
// day, its warnings, whether it was read and its journal are read only when exactly one day is
// selected. With none or several, the page is built from the list of days and an empty day.
void CToviCalendarView::updateInfo()
{
    const QList<QDate> days = selectedDays();
    m_Day = toviCalendarDayTag();
    if (!m_pData || m_pData->GetLogin() != currentLogin())
    {
        m_csInfoHtml.clear();
        m_pInfo->SetElementHtml(QStringLiteral("data"), m_csInfoHtml);
        return;
    }
    QStringList warnings;
    bool dayRead = true;
    QString journal;
    if (days.size() == 1)
    {
        m_Day = m_pData->ReadDay(days.first());
        // An entry whose saved copy is gone can only be deleted, like one
        // whose source is gone.
        for (toviCalendarItemTag& item : m_Day.items)
            item.noRef = item.noRef || item.snapshotMissing;
        warnings = m_pData->GetWarnings();
        // The day counts as read when the data reports no error after ReadDay.
        dayRead = m_pData->GetLastError().isEmpty();
        CToviDayJournal(CToviPathBuilder::GetProfileDbPath(m_pData->GetLogin()))
            .GetText(days.first(), journal);
    }
    toviCalendarPageSettings settings;
    settings.showTime = m_bShowTime;
    settings.locale = QLocale::system();
    settings.now = QDateTime::currentDateTime();
    settings.statisticsSheet = bool(m_StatisticsSheet);
    m_csInfoHtml = toviCalendarInfoHtml(days, m_Day, dayRead, warnings, journal, settings);
    m_pInfo->SetElementHtml(QStringLiteral("data"), m_csInfoHtml);
}

// Names the months of the first and last visible day, which differ when the 6 x 7 grid spans
// months. A grid that starts in late March reaches into May and gives "Calendar : March, <year> -
// May, <year>".
void CToviCalendarView::updateTitle()
{
    const QDate first = m_pCalendar->GetFirstVisibleDate();
    const QDate last = m_pCalendar->GetLastVisibleDate();
    const QLocale locale = QLocale::system();
    m_csTitle = tr("Calendar : %1, %2 - %3, %4")
                    .arg(locale.standaloneMonthName(first.month(), QLocale::LongFormat))
                    .arg(first.year())
                    .arg(locale.standaloneMonthName(last.month(), QLocale::LongFormat))
                    .arg(last.year());
    emit titleChanged(m_csTitle);
}

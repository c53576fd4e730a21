/*
 * Shows the calendar module: a month control at the top, a split bar, and a bottom pane with the
 * day information page beside a favorites list. Commands reach it from the command table built in
 * the constructor, from pop-up menus, from links on the page (HandleAppCommand) and from the main
 * window (HandleModuleCommand). Most handlers read the selected days, change the data through
 * m_pData and then refresh the view. m_Day holds the day the page shows, and findItem resolves
 * item ids from page links against it. Opening a workout or meal stores its id in m_csItemToOpen
 * and asks the command sink to load it.
 */
#include "CToviCalendarView.h"

#include "CToviAddEventsDlg.h"
#include "CToviCalendarCtrl.h"
#include "CToviCommandSink.h"
#include "CToviExportCalendarDlg.h"
#include "CToviExporter.h"
#include "CToviFavorites.h"
#include "CToviGoToDateDlg.h"
#include "CToviHeaderBar.h"
#include "CToviHtmlCtrl.h"
#include "CToviItemDocument.h"
#include "CToviJournalDlg.h"
#include "CToviListCtrl.h"
#include "CToviModuleData.h"
#include "CToviReminderDlg.h"
#include "CToviSetTimeDlg.h"
#include "CToviSplitBar.h"
#include "toviCalendarExport.h"
#include "toviCalendarPage.h"
#include "toviDialog.h"
#include "toviFileDialog.h"
#include "toviMessageBox.h"
#include "toviPrintExport.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QMenu>
#include <QResizeEvent>
#include <QVBoxLayout>

namespace
{
using namespace toviCalendarCommand;

const QColor kHeaderTop(0x5b, 0x8c, 0xd6);
const QColor kHeaderBottom(0x31, 0x6a, 0xc5);
// The lowest height the month control gets in layoutPanes, even if its own minimum hint is lower.
constexpr int kMinCalendar = 200;

// The pane under the month: as high as the user chose when there is room,
// less (down to its minimum) when there is not, so the window can still be
// made small.
class CToviBottomPane : public QWidget
{
public:
    explicit CToviBottomPane(QWidget* parent) : QWidget(parent) {}

    // updateGeometry makes the enclosing layout read sizeHint again; without it, the new height
    // would wait for some later layout pass.
    void SetPreferredHeight(int height)
    {
        m_nHeight = height;
        updateGeometry();
    }
    // Keeps the natural width and reports the chosen height; while m_nHeight is 0, the pane's
    // minimum height governs.
    QSize sizeHint() const override { return QSize(QWidget::sizeHint().width(), m_nHeight); }

private:
    int m_nHeight = 0;
};
constexpr int kMinBottom = 90;
constexpr int kFavoritesWidth = 230;
// Command ids sent through the sink, after m_csItemToOpen is set, to load a workout or a meal.
const QString kLoadWorkout = QStringLiteral("LoadWorkout");
const QString kLoadMeal = QStringLiteral("LoadMeal");
// Prefix of a module command that carries a day as a count of seconds after it.
const QString kGoToDate = QStringLiteral("gotodate::");
// Workout and diet files print as the page of their processed form.
constexpr toviStyleSheet kItemPrintSheet = toviStyleSheet::ItemPrint;
} // namespace

CToviCalendarView::CToviCalendarView(CToviCommandSink* sink, QWidget* parent) : QWidget(parent), m_pSink(sink)
{
    setObjectName(QStringLiteral("calendarView"));
    createPanes();
    // The table ties the command rows to this view's state, enabling and text functions; the panes
    // must exist first, because GetCommandState reads them.
    setCommands(toviCommandTable(*this, Commands(), &CToviCalendarView::GetCommandState,
                                 toviCalendarCommandEnabled, toviCalendarCommandText));
}

CToviCalendarView::~CToviCalendarView() = default;

void CToviCalendarView::createPanes()
{
    setAutoFillBackground(true);
    // The ground of pages and lists, following the colour scheme.
    setBackgroundRole(QPalette::Base);

    m_pCalendar = new CToviCalendarCtrl(this);
    m_pCalendar->setObjectName(QStringLiteral("calendar"));
    m_pSplit = new CToviSplitBar(Qt::Vertical, this);
    m_pSplit->setObjectName(QStringLiteral("calendarSplit"));
    m_pBottom = new CToviBottomPane(this);
    m_pBottom->setMinimumHeight(kMinBottom);

    auto* infoPane = new QWidget(m_pBottom);
    m_pInfoHeader = new CToviHeaderBar(infoPane);
    m_pInfoHeader->setObjectName(QStringLiteral("infoHeader"));
    m_pInfoHeader->SetColors(kHeaderTop, kHeaderBottom);
    m_pInfoHeader->SetText(tr("Day Information"));
    m_pInfoHeader->ShowMenuButton(true);
    m_pInfo = new CToviHtmlCtrl(infoPane);
    m_pInfo->setObjectName(QStringLiteral("infoView"));
    m_pInfo->SetLoadWhenShown(true);
    m_pInfo->LoadPage(QStringLiteral("ACTIINFO.HTM"));
    auto* infoLayout = new QVBoxLayout(infoPane);
    infoLayout->setContentsMargins(0, 0, 0, 0);
    infoLayout->setSpacing(0);
    infoLayout->addWidget(m_pInfoHeader);
    infoLayout->addWidget(m_pInfo, 1);

    auto* favoritesPane = new QWidget(m_pBottom);
    favoritesPane->setFixedWidth(kFavoritesWidth);
    m_pFavoritesHeader = new CToviHeaderBar(favoritesPane);
    m_pFavoritesHeader->setObjectName(QStringLiteral("favoritesHeader"));
    m_pFavoritesHeader->SetColors(kHeaderTop, kHeaderBottom);
    m_pFavoritesHeader->SetText(tr("Favorites"));
    m_pFavoritesHeader->ShowMenuButton(true);
    m_pFavorites = new CToviListCtrl(favoritesPane, CToviListCtrl::NoColumnHeader);
    m_pFavorites->setObjectName(QStringLiteral("favoritesList"));
    // 0 what is shown, 1 the source file's id, 2 the workout's or meal's
    // name, 3 its type; only the first is shown.
    m_pFavorites->setColumnCount(4);
    // Columns 1 to 3 stay hidden; the favorites themselves are also kept in m_Favorites, indexed
    // by row.
    for (int column = 1; column < 4; ++column)
        m_pFavorites->setColumnHidden(column, true);
    m_pFavorites->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Drag only: rows are dropped onto the calendar, which reports them through favoritesDropped.
    m_pFavorites->setDragEnabled(true);
    m_pFavorites->setDragDropMode(QAbstractItemView::DragOnly);
    m_pFavorites->setContextMenuPolicy(Qt::CustomContextMenu);
    m_pFavorites->setRootIsDecorated(false);
    m_pFavorites->setToolTip(tr("Drag workouts and meals onto a day to schedule them."));
    auto* favoritesLayout = new QVBoxLayout(favoritesPane);
    favoritesLayout->setContentsMargins(0, 0, 0, 0);
    favoritesLayout->setSpacing(0);
    favoritesLayout->addWidget(m_pFavoritesHeader);
    favoritesLayout->addWidget(m_pFavorites, 1);

    auto* bottomLayout = new QHBoxLayout(m_pBottom);
    bottomLayout->setContentsMargins(0, 0, 0, 0);
    bottomLayout->setSpacing(1);
    bottomLayout->addWidget(infoPane, 1);
    bottomLayout->addWidget(favoritesPane);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_pCalendar, 1);
    layout->addWidget(m_pSplit);
    layout->addWidget(m_pBottom);
    // Runs before the signals are connected, so the split range and the pane height are set from
    // the start.
    layoutPanes();

    // The control calls back into fillCells for the contents of its cells.
    m_pCalendar->SetFillCallback([this](CToviCalendarCtrl&, QList<toviCalendarCellTag>& cells)
                                 { fillCells(cells); });
    connect(m_pCalendar, &CToviCalendarCtrl::selectionChanged, this, [this] { updateInfo(); });
    connect(m_pCalendar, &CToviCalendarCtrl::rangeChanged, this, [this] { updateTitle(); });
    connect(m_pCalendar, &CToviCalendarCtrl::contextMenuRequested, this,
            [this](const QPoint& at) { popUp(CreateMenu(toviCalendarMenu::Day), at); });
    connect(m_pCalendar, &CToviCalendarCtrl::favoritesDropped, this,
            [this](const QDate&, const QList<int>& rows, QObject* source)
            {
                // Only drops from this favorites list schedule anything. The day under the drop is
                // ignored, and the entries go to the selected days.
                if (source == m_pFavorites)
                    ScheduleFavorites(rows);
            });
    connect(m_pFavorites, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos)
            { popUp(CreateMenu(toviCalendarMenu::Favorites), m_pFavorites->viewport()->mapToGlobal(pos)); });
    connect(m_pFavorites, &QTreeWidget::itemActivated, this, [this] { RunCommand(OpenFavorite); });
    connect(m_pInfoHeader, &CToviHeaderBar::menuClicked, this,
            [this] { popUp(CreateMenu(toviCalendarMenu::Calendar), m_pInfoHeader->GetMenuPos()); });
    connect(m_pFavoritesHeader, &CToviHeaderBar::menuClicked, this,
            [this] { popUp(CreateMenu(toviCalendarMenu::Favorites), m_pFavoritesHeader->GetMenuPos()); });
    connect(m_pInfo, &CToviHtmlView::appCommand, this, &CToviCalendarView::HandleAppCommand);
    // Each time the page finishes loading, its "data" element is filled with the HTML held in
    // m_csInfoHtml.
    connect(m_pInfo, &CToviHtmlView::documentComplete, this,
            [this] { m_pInfo->SetElementHtml(QStringLiteral("data"), m_csInfoHtml); });
    connect(m_pSplit, &CToviSplitBar::moved, this,
            [this](int position)
            {
                // Turns the bar's position into the height left below it; for example, a view of
                // 600 with the bar at 400 and 6 high gives 194.
                m_nBottomHeight = height() - position - m_pSplit->height();
                layoutPanes();
            });
    updateTitle();
}

void CToviCalendarView::layoutPanes()
{
    // The height the user chose stays as chosen; a window too small for it
    // gets what fits.
    // The month never gets lower than its rows with one line each need.
    const int split = m_pSplit->sizeHint().height();
    // The month gets the larger of kMinCalendar and its own minimum hint. The split can move from
    // there down to the point that still leaves kMinBottom below, but never below the month's
    // floor; for example, height 600, bar 6 and month minimum 200 give the range 200 to 504.
    const int calendar = std::max(kMinCalendar, m_pCalendar->minimumSizeHint().height());
    m_pSplit->SetRange(calendar, std::max(calendar, height() - split - kMinBottom));
    // The user's height is only a preference, and it is raised to kMinBottom when it is smaller.
    static_cast<CToviBottomPane*>(m_pBottom)->SetPreferredHeight(std::max(kMinBottom, m_nBottomHeight));
}

void CToviCalendarView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Recomputed after every resize, because the split range depends on the current height.
    layoutPanes();
}

toviCalendarStateTag CToviCalendarView::GetCommandState() const
{
    toviCalendarStateTag state;
    // The reminder is filled in only when exactly one day is selected, and the source name only
    // for the first selected favorite.
    state.selectedDays = m_pCalendar->GetSelectedItems().size();
    if (state.selectedDays == 1)
        state.reminder = m_Day.reminder;
    state.copied = !m_pCalendar->GetCopiedItems().isEmpty();
    const QList<int> rows = m_pFavorites->GetSelectedRows();
    // The size check guards against a list row that has no matching m_Favorites entry.
    state.favoriteChosen = !rows.isEmpty() && rows.first() < m_Favorites.size();
    if (state.favoriteChosen)
        state.favoriteSource = m_Favorites[rows.first()].sourceName;
    state.statisticsSheet = bool(m_StatisticsSheet);
    return state;
}

bool CToviCalendarView::isCommandShown(const QString& id) const
{
    // The statistics sheet command is hidden while no opener is installed.
    return id != OpenStatisticsSheet || m_StatisticsSheet;
}

void CToviCalendarView::commandRefused(const QString& id)
{
    // A one-day command reached by its key or the page while several days
    // are selected says why nothing happens.
    if (const toviCalendarCommandTag* command = toviFindCalendarCommand(id);
        command && toviCalendarCommandRefusesSelection(*command, GetCommandState()))
        warn(tr("That command cannot be used on miscellaneous selections."));
}

void CToviCalendarView::HandleModuleCommand(const QString& command)
{
    // The window may send a command before it shows the view.
    if (!ensureActive())
        return;
    if (command.startsWith(kGoToDate))
    {
        bool ok = false;
        // For example, "gotodate::" followed by digits parses the digits as seconds and turns them
        // into a day. A non-number or a day outside the control's range is ignored, and the
        // command is used up either way instead of being run.
        const qint64 seconds = command.mid(kGoToDate.size()).toLongLong(&ok);
        const QDate day = CToviCalendarData::DayFromSeconds(seconds);
        if (ok && CToviCalendarCtrl::IsInRange(day))
            m_pCalendar->GoTo(day);
        return;
    }
    // Anything else is a command id for the table.
    RunCommand(command);
}

std::unique_ptr<QMenu> CToviCalendarView::CreateMenu(toviCalendarMenu menu)
{
    // Menu texts are translated in the "toviCalendarCommands" context.
    return createMenu(this, QStringLiteral("calendarMenu"), toviCalendarMenuRows(menu),
                      toviCalendarMenuDefault(menu), "toviCalendarCommands");
}

void CToviCalendarView::popUp(std::unique_ptr<QMenu> menu, const QPoint& at)
{
    // A null menu is skipped.
    if (menu)
        menu->exec(at);
}

void CToviCalendarView::warn(const QString& text)
{
    if (!text.isEmpty())
        toviShowMessageBox(text, QStringLiteral("Toviplan"), MB_OK | MB_ICONWARNING);
}

void CToviCalendarView::HandleAppCommand(const QString& command)
{
    toviCalendarAppCommandTag parsed;
    // Links that do not parse, or that name a day outside the control's range, are dropped
    // silently, as are links that arrive before the view is active.
    if (!ensureActive() || !toviParseCalendarAppCommand(command, CToviCalendarCtrl::MinimumDate(),
                                                        CToviCalendarCtrl::MaximumDate(), parsed))
        return;
    const QString& verb = parsed.verb;
    if (verb == QLatin1String("item"))
        onOpenItem(parsed.day, parsed.itemId);
    else if (verb == QLatin1String("delete"))
        onDeleteItem(parsed.day, parsed.itemId);
    else if (verb == QLatin1String("settime"))
        onSetTime(parsed.day, parsed.itemId);
    else if (verb == QLatin1String("print"))
        onPrintItem(parsed.day, parsed.itemId);
    else if (verb == QLatin1String("setcomplete"))
    {
        // The item must exist on that day first. A failure to toggle is reported, and the view
        // refreshes either way.
        if (findItem(parsed.day, parsed.itemId) && !m_pData->ToggleDone(parsed.day, parsed.itemId))
            warn(m_pData->GetLastError());
        refreshView();
    }
    else if (verb == QLatin1String("back"))
        m_pCalendar->setFocus();
    else
    {
        // Verbs not handled above go to the page command handler.
        runPageCommand(verb);
    }
}

// Commands ------------------------------------------------------------------

void CToviCalendarView::onAddEvents(toviModuleType type)
{
    // With no day selected, the focused day is used, so the dialog always has at least one day.
    QList<QDate> days = selectedDays();
    if (days.isEmpty())
        days = {m_pCalendar->GetFocusDate()};
    // A fresh data object for the chosen type; the dialog loads it if needed.
    CToviModuleData data(currentLogin(), type);
    const QString typeWord = CToviModuleData::TypeWord(type);
    // The lambda captures typeWord by reference, which is sound because typeWord outlives the
    // dialog that calls the lambda.
    CToviAddEventsDlg dialog(
        data, days,
        [this, &typeWord](const QDate& day, const QList<toviScheduleEntryTag>& entries)
        {
            // Each day is scheduled on its own, and a day counts as one failure when Schedule
            // returns false.
            QList<toviCalendarEntryTag> scheduled;
            for (const toviScheduleEntryTag& entry : entries)
                scheduled.append({entry.fileId, entry.name, typeWord});
            return m_pData->Schedule({day}, scheduled) ? 0 : 1;
        },
        this);
    toviExecDialog(dialog);
    // Refreshes after Cancel too.
    refreshView();
}

bool CToviCalendarView::ScheduleFavorites(const QList<int>& rows)
{
    if (!ensureActive())
        return false;
    // Rows outside m_Favorites are skipped; for example, rows {0,7} with five favorites schedule
    // only row 0.
    QList<toviCalendarEntryTag> entries;
    for (int row : rows)
        if (row >= 0 && row < m_Favorites.size())
            entries.append({m_Favorites[row].sourceId, m_Favorites[row].name, m_Favorites[row].type});
    const QList<QDate> days = selectedDays();
    // With nothing to schedule, or nowhere to put it, the function returns false without touching
    // the data or warning.
    if (entries.isEmpty() || days.isEmpty())
        return false;
    const bool scheduled = m_pData->Schedule(days, entries);
    refreshView();
    if (!scheduled)
        warn(CToviAddEventsDlg::tr(CToviAddEventsDlg::kSnapshotFailed) + QStringLiteral("\n\n") +
             m_pData->GetLastError());
    return scheduled;
}

void CToviCalendarView::onEditJournal()
{
    const QList<QDate> days = selectedDays();
    // Only a single day can be edited, and the page is updated only when the journal dialog
    // reports a change.
    if (days.size() == 1 &&
        CToviJournalDlg::EditDay(CToviPathBuilder::GetProfileDbPath(currentLogin()), days.first(), this))
        updateInfo();
}

void CToviCalendarView::onReminder()
{
    const QList<QDate> days = selectedDays();
    if (days.size() != 1)
        return;
    // Works as a toggle: an existing reminder is cleared to 0 with empty text; otherwise a dialog
    // asks for a date and a text and stores the reminder as 1.
    if (m_Day.reminder != 0)
    {
        if (!m_pData->SetReminder(days.first(), 0, QString()))
            warn(m_pData->GetLastError());
    }
    else
    {
        CToviReminderDlg dialog(days.first(), QLocale::system(), this);
        if (toviExecDialog(dialog) != QDialog::Accepted)
            return;
        // The date comes from the dialog and may differ from the selected day.
        if (!m_pData->SetReminder(dialog.GetDate(), 1, dialog.GetText()))
            warn(m_pData->GetLastError());
    }
    refreshView();
}

void CToviCalendarView::onReminderDone()
{
    const QList<QDate> days = selectedDays();
    if (days.size() != 1 || m_Day.reminder == 0)
        return;
    // Swaps the reminder between 1 and 2 and keeps its text; with no reminder (0), the function
    // has already returned.
    if (!m_pData->SetReminder(days.first(), m_Day.reminder == 2 ? 1 : 2, m_Day.reminderText))
        warn(m_pData->GetLastError());
    refreshView();
}

void CToviCalendarView::onGoToDate()
{
    CToviGoToDateDlg dialog(tr("Go To Date"), QLocale::system(), this);
    if (toviExecDialog(dialog) == QDialog::Accepted)
        m_pCalendar->GoTo(dialog.GetDate());
}

void CToviCalendarView::onDeleteAllEvents()
{
    const QList<QDate> days = selectedDays();
    // An empty selection only refreshes; no question is asked.
    if (days.isEmpty())
    {
        refreshView();
        return;
    }
    if (toviMessageBox(MB_YESNO | MB_ICONQUESTION, tr("Are you sure you want to delete all events?")) !=
        IDYES)
        return;
    if (!m_pData->DeleteAllEvents(days))
        warn(m_pData->GetLastError());
    refreshView();
}

void CToviCalendarView::onPaste()
{
    // Pastes the copied days onto the selection; when not everything can be pasted, it warns and
    // still refreshes.
    if (!m_pData->PasteDays(m_pCalendar->GetCopiedItems(), selectedDays()))
        warn(tr("Not everything of the copied days could be pasted.\n\n") + m_pData->GetLastError());
    refreshView();
}

void CToviCalendarView::onExportCalendar()
{
    QList<QDate> days = selectedDays();
    // The default range runs from the first to the last selected day; with no selection, it runs
    // from the control's month date to the day before the same date a month later.
    QDate first = days.isEmpty() ? m_pCalendar->GetMonth() : days.first();
    QDate last = days.isEmpty() ? m_pCalendar->GetMonth().addMonths(1).addDays(-1) : days.last();
    CToviExportCalendarDlg range(first, last, QLocale::system(), this);
    if (toviExecDialog(range) != QDialog::Accepted)
        return;
    first = range.GetFirstDate();
    last = range.GetLastDate();
    const QString path = toviGetSaveFileName(this, tr("Export Calendar"), QStringLiteral("calendar.ics"),
                                             tr("iCalendar Files (*.ics)|*.ics|"), QStringLiteral("ics"));
    if (path.isEmpty())
        return;
    QList<toviCalendarEventTag> events;
    QList<toviCalendarReminderTag> reminders;
    QStringList warnings;
    // Reads month by month from the first date's month start and keeps only the days inside the
    // range; for example, 20 January to 5 March reads January, February and March.
    for (QDate month(first.year(), first.month(), 1); month <= last; month = month.addMonths(1))
    {
        for (const toviCalendarDayTag& day : m_pData->ReadMonth(month))
        {
            if (day.date < first || day.date > last)
                continue;
            // Only items of type "diet" export as diet; any other type exports as workout.
            for (const toviCalendarItemTag& item : day.items)
                events.append({day.date, item.time,
                               item.type == QLatin1String("diet") ? toviModuleDiet : toviModuleWorkout,
                               item.id, item.name, item.parentId, item.done});
            // A reminder in state 2 is exported with its flag set.
            if (day.reminder != 0)
                reminders.append({day.date, day.reminderText, day.reminder == 2});
        }
        // Warnings are gathered after each month's read and are shown only when the export itself
        // succeeds.
        warnings << m_pData->GetWarnings();
    }
    QString why;
    if (!toviExportCalendar(path, events, reminders, why))
        warn(tr("The calendar could not be exported.\n\n") + why);
    else if (!warnings.isEmpty())
        warn(tr("The calendar was exported without what could not be read:\n\n") +
             warnings.join(QLatin1Char('\n')));
}

void CToviCalendarView::onOpenFavorite()
{
    const QList<int> rows = m_pFavorites->GetSelectedRows();
    // Only the first selected favorite opens.
    if (rows.isEmpty() || rows.first() >= m_Favorites.size())
        return;
    const toviCalendarFavoriteTag& favorite = m_Favorites[rows.first()];
    m_csItemToOpen = favorite.sourceId;
    // With no sink, the id is stored but nothing is loaded.
    if (m_pSink)
        m_pSink->SendCommand(favorite.type == QLatin1String("workout") ? kLoadWorkout : kLoadMeal);
}

void CToviCalendarView::onDeleteFavorite()
{
    QStringList failures;
    for (int row : m_pFavorites->GetSelectedRows())
    {
        if (row >= m_Favorites.size())
            continue;
        const toviCalendarFavoriteTag& favorite = m_Favorites[row];
        // Each row opens the favorites of its own type. Errors are gathered, duplicates are
        // dropped and the rest is shown as one message; an empty list shows nothing, because warn
        // ignores empty text.
        CToviFavorites favorites(currentLogin(),
                                 favorite.type == QLatin1String("diet") ? toviModuleDiet : toviModuleWorkout);
        if (!favorites.RemoveNames(favorite.sourceId, {favorite.name}))
            failures << favorites.GetLastError();
    }
    // The list is refilled once, after all removals, so the row numbers used inside the loop stay
    // valid.
    fillFavorites();
    failures.removeDuplicates();
    warn(failures.join(QStringLiteral("\n\n")));
}

void CToviCalendarView::onOpenStatisticsSheet()
{
    const QList<QDate> days = selectedDays();
    // Refreshes only when the opener reports success.
    if (days.size() == 1 && m_StatisticsSheet && m_StatisticsSheet(days.first()))
        refreshView();
}

void CToviCalendarView::SetStatisticsSheet(std::function<bool(const QDate&)> open)
{
    m_StatisticsSheet = std::move(open);
    updateInfo();
}

const toviCalendarItemTag* CToviCalendarView::findItem(const QDate& day, const QString& itemId)
{
    // The page's links name items of the day it shows.
    if (m_Day.date != day)
        m_Day = m_pData->ReadDay(day);
    // m_Day is reread only when the day differs. The returned pointer points into m_Day.items, so
    // it is valid only until m_Day is read again.
    for (const toviCalendarItemTag& item : m_Day.items)
        if (item.id == itemId)
            return &item;
    return nullptr;
}

void CToviCalendarView::onDeleteItem(const QDate& day, const QString& itemId)
{
    const toviCalendarItemTag* item = findItem(day, itemId);
    if (!item)
        return;
    if (toviShowMessageBox(tr("Do you want to delete %1 (%2)?").arg(item->name, item->parentId),
                           QStringLiteral("Toviplan"), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    if (!m_pData->DeleteItem(day, itemId))
        warn(m_pData->GetLastError());
    refreshView();
}

void CToviCalendarView::onSetTime(const QDate& day, const QString& itemId)
{
    const toviCalendarItemTag* item = findItem(day, itemId);
    // Items that are done, or that have no source reference, cannot be given a new time.
    if (!item || item->done || item->noRef)
        return;
    CToviSetTimeDlg dialog(day, item->name, item->time.toString(QStringLiteral("HH:mm:ss")),
                           QLocale::system(), this);
    if (toviExecDialog(dialog) != QDialog::Accepted)
        return;
    // The dialog's time text is parsed back by CToviSetTimeDlg::ParseTime before it is stored.
    if (!m_pData->SetTime(day, itemId, CToviSetTimeDlg::ParseTime(dialog.GetTime())))
        warn(m_pData->GetLastError());
    refreshView();
}

void CToviCalendarView::onOpenItem(const QDate& day, const QString& itemId)
{
    const toviCalendarItemTag* item = findItem(day, itemId);
    if (!item || item->noRef)
        return;
    QString snapshotId, type;
    // OpenItem yields the snapshot id and the type, and the snapshot, not the source file, is what
    // gets loaded.
    if (!m_pData->OpenItem(day, itemId, snapshotId, type))
    {
        warn(m_pData->GetLastError());
        return;
    }
    m_csItemToOpen = snapshotId;
    // Only type "diet" loads as a meal; any other type loads as a workout.
    if (m_pSink)
        m_pSink->SendCommand(type == QLatin1String("diet") ? kLoadMeal : kLoadWorkout);
}

void CToviCalendarView::onPrintItem(const QDate& day, const QString& itemId)
{
    const toviCalendarItemTag* item = findItem(day, itemId);
    if (!item || item->noRef)
        return;
    QString snapshotId, type, error;
    // A failed OpenItem gives an invalid document, so either failure ends in the same loading
    // error message.
    const CToviXmlDocument document = m_pData->OpenItem(day, itemId, snapshotId, type)
                                          ? CToviCalendarSnapshots::Load(currentLogin(), snapshotId, error)
                                          : CToviXmlDocument(nullptr);
    const QString xml =
        document.IsValid() ? CToviItemDocument::GetPrintText(document, item->name) : QString();
    if (xml.isEmpty())
        warn(tr("An error occured while loading the item data."));
    else
        toviShowPrintOptions(this, kItemPrintSheet, item->name, xml);
}

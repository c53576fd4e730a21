#pragma once

#include "CToviCalendarData.h"
#include "CToviModuleView.h"
#include "toviCalendarCommands.h"

#include <QHash>
#include <QWidget>

#include <functional>
#include <memory>

class CToviCalendarCtrl;
class CToviCommandSink;
class CToviHeaderBar;
class CToviHtmlCtrl;
class CToviListCtrl;
class CToviSplitBar;
class QMenu;
struct toviCalendarCellTag;

// One row of the favorites list: a workout or meal that can be scheduled.
struct toviCalendarFavoriteTag
{
    QString sourceId;   // the file it belongs to
    QString sourceName; // that file's display name
    QString name;       // the workout's or meal's name
    QString type;       // "workout" or "diet"
};

// The calendar: a month of 6 x 7 days on top; under it the information page
// of the selected days and the list of favorite workouts and meals. The
// user selects days, schedules workouts and meals on them (Add Workouts /
// Add Meals, or by dragging favorites onto a day), sets reminders, marks
// items done, sets their times, deletes them and opens them in their
// builder, where edits change only the copy frozen for that day.
//
// Commands run by id (toviCalendarCommands.h) from the header bars' menu
// buttons, the right-click menus, the page's app: links and the main
// window; a command whose enabling rule says no does nothing. Questions go
// through toviMessageBox and dialogs through toviExecDialog.
//
// The sources: CToviCalendarView.cpp the panes, menus and commands;
// CToviCalendarViewShow.cpp the profile shown: cells, favorites, page.
class CToviCalendarView : public QWidget, public CToviModuleView
{
    Q_OBJECT

public:
    // sink: the main window (not owned; may be null), which opens items in
    // the builders ("LoadWorkout", "LoadMeal").
    explicit CToviCalendarView(CToviCommandSink* sink, QWidget* parent = nullptr);
    ~CToviCalendarView() override;

    // CToviModuleView: a new profile (or none) is shown when the view is
    // shown next; the main window's "Today", "Refresh",
    // "OpenStatisticsSheet", "EditBlog" and "gotodate::<day seconds>".
    void ReloadForProfile() override;
    void HandleModuleCommand(const QString& command) override;

    // The view's commands, with their handlers (toviCalendarCommands.cpp).
    static std::span<const toviCalendarCommandTag> Commands();
    // What the commands depend on at this moment.
    toviCalendarStateTag GetCommandState() const;
    // A pop-up menu as it would be shown now (owned by the caller).
    std::unique_ptr<QMenu> CreateMenu(toviCalendarMenu menu);

    // A command of the page's app: links. Malformed ones are ignored.
    void HandleAppCommand(const QString& command);

    // Schedules the favorites of the list rows on every selected day, as a
    // drop of them does; failures are told. false when any failed.
    bool ScheduleFavorites(const QList<int>& rows);

    // What "LoadWorkout" and "LoadMeal" open: a source file's id or a
    // calendar entry's snapshot id ("_EVE_...").
    const QString& GetItemToOpen() const { return m_csItemToOpen; }
    // "Calendar : <month>, <year> - <month>, <year>" of the visible days.
    const QString& GetTitle() const { return m_csTitle; }

    CToviCalendarCtrl* GetCalendar() const { return m_pCalendar; }
    CToviListCtrl* GetFavoritesList() const { return m_pFavorites; }
    CToviHeaderBar* GetInfoHeader() const { return m_pInfoHeader; }
    CToviHeaderBar* GetFavoritesHeader() const { return m_pFavoritesHeader; }
    CToviHtmlCtrl* GetInfoView() const { return m_pInfo; }
    // What the information page shows (or will show once loaded) in "data".
    const QString& GetInfoHtml() const { return m_csInfoHtml; }
    const QList<toviCalendarFavoriteTag>& GetFavorites() const { return m_Favorites; }
    // The calendar data of the profile shown; null while nobody is.
    CToviCalendarData* GetData() const { return m_pData.get(); }

    // Whether the statistics sheet can be opened, and how: given, it makes
    // "Open Statistics Sheet..." and the page's link appear; it returns
    // whether the day's values changed.
    void SetStatisticsSheet(std::function<bool(const QDate& day)> open);

signals:
    void titleChanged(const QString& title);

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void createPanes();
    // CToviModuleView: commands run on the profile shown; the statistics
    // sheet's command is there only where there is a sheet; a one-day
    // command asked for on several days says why nothing happens.
    bool prepareCommands() override { return ensureActive(); }
    bool isCommandShown(const QString& id) const override;
    void commandRefused(const QString& id) override;
    void layoutPanes();

    // The profile shown ------------------------------------------------------
    bool ensureActive();
    void activateView();
    void fillCells(QList<toviCalendarCellTag>& cells);
    void fillFavorites();
    void updateInfo();
    void updateTitle();
    // The cells and the page after a change of the data.
    void refreshView();
    QList<QDate> selectedDays() const;
    QString currentLogin() const;

    // Commands ---------------------------------------------------------------
    void onAddEvents(toviModuleType type);
    void onEditJournal();
    void onReminder();
    void onReminderDone();
    void onGoToDate();
    void onDeleteAllEvents();
    void onPaste();
    void onExportCalendar();
    void onOpenFavorite();
    void onDeleteFavorite();
    void onOpenStatisticsSheet();
    void onDeleteItem(const QDate& day, const QString& itemId);
    void onSetTime(const QDate& day, const QString& itemId);
    void onOpenItem(const QDate& day, const QString& itemId);
    void onPrintItem(const QDate& day, const QString& itemId);
    const toviCalendarItemTag* findItem(const QDate& day, const QString& itemId);
    void popUp(std::unique_ptr<QMenu> menu, const QPoint& at);
    void warn(const QString& text);

    CToviCommandSink* m_pSink = nullptr;
    CToviCalendarCtrl* m_pCalendar = nullptr;
    CToviSplitBar* m_pSplit = nullptr;
    QWidget* m_pBottom = nullptr;
    CToviHeaderBar* m_pInfoHeader = nullptr;
    CToviHtmlCtrl* m_pInfo = nullptr;
    CToviHeaderBar* m_pFavoritesHeader = nullptr;
    CToviListCtrl* m_pFavorites = nullptr;
    int m_nBottomHeight = 200;

    std::unique_ptr<CToviCalendarData> m_pData;
    bool m_bActive = false;
    bool m_bShowTime = true;
    QList<toviCalendarFavoriteTag> m_Favorites;
    toviCalendarDayTag m_Day; // the one selected day as read for the page
    QString m_csInfoHtml;
    QString m_csItemToOpen;
    QString m_csTitle;
    std::function<bool(const QDate&)> m_StatisticsSheet;
};

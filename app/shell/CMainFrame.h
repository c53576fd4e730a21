#pragma once

#include "CToviCommandSink.h"
#include "CToviModuleHistory.h"
#include "CToviPathBuilder.h"
#include "toviMainMenu.h"

#include <QHash>
#include <QList>
#include <QMainWindow>
#include <QUrl>
#include <functional>

class CToviHelpWindow;
class CToviResCenterDlg;
class CToviModuleView;
class CToviTitleBar;
class CToviCalendarView;
class CToviNavigationPane;
class CToviBuilderView;
class CToviLoginPageView;
class CToviViewSplitter;
class QLabel;
class QMenu;
class QTimer;

// The main window: the header band, the navigation pane on the left and, on
// the right, the view of the module shown. It keeps the module history for
// Back and Forward, follows the login session (every process's login and
// logout reach it as the login object's signals) and runs the commands of its
// menu, its accelerators and the pages.
//
// Modules: 0 login page, 1 Home, 2 Calendar, 3 Workout Builder, 4 Diet
// Planner, 5 Photo Albums, 6 Statistic Reports, 7 Guides; slot 8 holds the
// print view, which is no module. While nobody is logged in only 0 and 7 can
// be shown.
class CMainFrame : public QMainWindow, public CToviCommandSink
{
    Q_OBJECT

public:
    enum Slot
    {
        SlotLogin = 0,
        SlotHome,
        SlotCalendar,
        SlotWorkout,
        SlotDiet,
        SlotAlbums,
        SlotReports,
        SlotGuides,
        SlotPrint,
        SlotCount
    };

    // Opens an address in the desktop's programs; true when one took it.
    using UrlOpener = std::function<bool(const QUrl&)>;

    // Builds the window in the logged-out state and shows the splash picture
    // until CheckProfiles runs.
    explicit CMainFrame(QWidget* parent = nullptr);
    ~CMainFrame() override;

    // Shows the window. The first time, the placement stored at the last
    // close is put back first (maximised stays maximised, never minimised),
    // with the positions of the navigation pane's splitter and of the named
    // split bars. Without one the window keeps its size (780x600 as made)
    // in the middle of the main screen; a place no screen shows any more
    // gives that too.
    void ActivateFrame();

    // Shows module m. Refused, with a warning, for modules 1 to 6 while nobody
    // is logged in; refused silently when a builder view may not be left.
    // With addToHistory, a module other than the current one pushes the
    // current one on the Back history and empties Forward. With updateHeader
    // the band shows the module's title and subtitle. true when m is shown.
    bool SwitchModule(int m, bool addToHistory, bool updateHeader);

    // The view of a slot; null for a slot out of range. The module views are
    // made the first time they are asked for (the login page and the
    // navigation pane are there from the start); making one leaves the view
    // shown as it is.
    QWidget* GetSlotView(int slot) const;
    // The view number the splitter gave the view of a slot (made now if need
    // be, see GetSlotView); -1 out of range. The numbers follow the order in
    // which the views were made.
    int GetSlotViewNumber(int slot) const;
    CToviLoginPageView* GetUIView() const { return m_pUIView; }
    // The Workout Builder (SlotWorkout) or the Diet Planner (SlotDiet); null
    // for other slots.
    CToviBuilderView* GetBuilderView(int slot) const;

    // What the calendar's "LoadWorkout" and "LoadMeal" do: shows the builder
    // of the slot (no history; the header band changes only for a file, not
    // for a calendar entry "_EVE_...") and opens the item there. A warning
    // says when it does not load. true when it is open.
    bool LoadBuilderItem(int slot, const QString& id);
    // The calendar's entry point for both: a workout (file id or calendar
    // entry) opens in the Workout Builder, a meal in the Diet Planner.
    bool LoadCalendarItem(const QString& id, toviModuleType type);
    // The calendar (SlotCalendar).
    CToviCalendarView* GetCalendarView() const;
    CToviNavigationPane* GetMenuView() const { return m_pMenuView; }
    CToviTitleBar* GetTitleBar() const { return m_pTitleBar; }
    CToviViewSplitter* GetSplitter() const { return m_pSplitter; }

    // CToviCommandSink: runs the command; unknown ids are ignored. The
    // command's own checks apply, not the menu's enabling.
    // "tool::" and an index starts that tool (one below the number loaded; a
    // tool that throws gives a warning and the program goes on).
    void SendCommand(const QString& id) override;
    // The command of the tool with this index ("tool::3"), and the index a
    // command names: -1 unless well formed and below the number of tools.
    static QString ToolCommand(int index);
    static int ToolIndex(const QString& id);
    int CurrentModule() const override { return m_History.Current(); }

    // Back and Forward histories, oldest first (the top is last).
    QList<int> GetBackHistory() const { return m_History.GetBack(); }
    QList<int> GetForwardHistory() const { return m_History.GetForward(); }

    // The menu item or accelerator of a command; null for commands without one.
    QAction* GetAction(const QString& id) const { return m_Actions.value(id); }
    // The menus in the menu bar ("&File", "&View", "&Profile", "&Tools", "&Help").
    QList<QMenu*> GetMenus() const { return m_Menus; }
    // What the enabling of the menu items reads at this moment.
    toviMenuStateTag GetMenuState() const;
    // The commands SendCommand runs: the menu bar's rows (toviMainMenuItems)
    // and those only pages and views send (toviMainMenu.cpp).
    static std::span<const toviMenuItemTag> MenuCommands();
    static std::span<const toviFrameCommandTag> PageCommands();

    // The help window, once a help command opened it; null before.
    CToviHelpWindow* GetHelpWindow() const { return m_pHelpWindow; }

    // The calendar goes to the day (seconds since 1970, local time), then
    // the window shows the calendar.
    void GoToDate(qint64 day);

    // Files dropped on the window. Ignored while nobody is logged in;
    // otherwise each transfer file is imported into the inbox of the builder
    // its marker names and confirmed with a message; the module shown stays.
    // Other files are skipped silently.
    void DropFiles(const QStringList& paths);

    // Starts the one-time check after start-up (2 seconds later).
    void StartProfileCheck(int delayMs = 2000);
    // Hides the splash picture and, when the profiles file holds no profile,
    // starts the profile creation wizard. Returns whether the wizard was due.
    bool CheckProfiles();
    bool IsSplashVisible() const;

    // The profile creation wizard (the File menu, the login page and the
    // first start without a profile run it). None by default.
    void SetProfileWizard(std::function<void()> wizard) { m_ProfileWizard = std::move(wizard); }
    // How mail and web addresses (also those of the help pages) are opened;
    // by default the desktop's programs (QDesktopServices). Help pages open
    // in the program's own help window.
    void SetUrlOpener(UrlOpener opener) { m_UrlOpener = std::move(opener); }
    // Runs the Resource Center dialog instead of exec() (tests drive it and
    // close it); none by default.
    void SetResCenterHook(std::function<void(CToviResCenterDlg&)> hook) { m_ResCenterHook = std::move(hook); }

    // The download page that the update check offers.
    static QUrl DownloadPage();

    // The start module after login for the option "login"/"homepage": Home
    // when missing or not above 0, 1 to 3 as they are, Statistic Reports from
    // 4 on.
    static int StartModuleFor(bool found, int homepage);
    // "Toviplan 1.0": the product name and the major and minor version.
    static QString ProductTitle();
    static QString ModuleTitle(int module);
    // The file name of the help page of a module ("calendar.html"); the
    // manual's first page for the login page, the guides and anything else.
    static QString ModuleHelpPage(int module);
    static QString ModuleSubtitle(int module);

    static constexpr const char* SupportAddress = "support@zelmora.example";
    static constexpr const char* WebSiteAddress = "https://www.zelmora.example/toviplan/";

signals:
    // A switch showed module m.
    void moduleSwitched(int m);
    // The window finished reacting to a login (true) or logout (false).
    void loginHandled(bool loggedIn);

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void createSplash();
    void createViews();
    // Makes the view of a slot that has none yet and returns it.
    QWidget* createSlotView(int slot);
    // The view of a slot when it has been made; null otherwise.
    QWidget* existingSlotView(int slot) const;
    void createMenus();
    void updateCommandUI();
    void setMenuIcons();
    void updateNavigation();
    void updateMenuVisibility();
    // The Tools menu's separator and one item per loaded tool.
    void addToolItems();
    void startTool(int index);

    bool isLoggedIn() const;
    // The module view of a slot, made if need be; existingModuleView asks
    // only about one already made.
    CToviModuleView* moduleView(int slot) const;
    CToviModuleView* existingModuleView(int slot) const;
    bool canLeaveBuilders() const;
    bool canCloseViews() const;
    void reloadViews();
    void forwardToSlot(int slot, const QString& command);
    void switchThenForward(int m, int slot, const QString& command);
    // "LoadWorkout" and "LoadMeal": the calendar's item to open.
    void loadFromCalendar(toviModuleType type);

    void step(bool back);
    void onHome();
    void onLogin();
    void onLogout();
    void onLoginMessage();
    void onLogoutMessage();
    // The help window, made the first time.
    CToviHelpWindow* helpWindow();
    void onOpenHelp(const QString& path);
    // F1: the page of the module shown, else the manual's first page.
    void onContextHelp();
    void onOpenAddress(const QUrl& url);
    // Opens the address with the opener; a message when nothing took it.
    bool openAddress(const QUrl& url);
    void onResourceCenter();
    void onEmailSupport();
    void onOptions();
    void onAbout();
    void restorePlacement();
    void savePlacement();

    QLabel* m_pSplash = nullptr;
    CToviTitleBar* m_pTitleBar = nullptr;
    CToviViewSplitter* m_pSplitter = nullptr;
    CToviNavigationPane* m_pMenuView = nullptr;
    CToviLoginPageView* m_pUIView = nullptr;
    int m_nViews[SlotCount];
    CToviModuleHistory m_History;
    QTimer* m_pStartTimer = nullptr;
    bool m_bPlacementRestored = false;

    QHash<QString, QAction*> m_Actions;
    QList<QMenu*> m_Menus;
    bool m_bMenuIconsSet = false;
    QMenu* m_pProfileMenu = nullptr;
    QMenu* m_pToolsMenu = nullptr;
    std::function<void()> m_ProfileWizard;
    UrlOpener m_UrlOpener;
    std::function<void(CToviResCenterDlg&)> m_ResCenterHook;
    CToviHelpWindow* m_pHelpWindow = nullptr;
};

/*
 * Defines the main window's two static command tables and the free helpers that read the menu
 * table. MenuCommands lists each menu-bar row with its id, untranslated text, enable rule, handler
 * and optional shortcut, tagged with the pop-up it belongs to; PageCommands lists commands that
 * pages and views send but no menu shows. Texts are only marked with QT_TRANSLATE_NOOP and are
 * translated at call time in the context "toviMainMenu". The free functions turn a row plus a
 * toviMenuStateTag into an enabled flag and a shown text, and give pop-up titles from kMenuTitles
 * indexed by toviMenu.
 */
#include "toviMainMenu.h"

#include "CMainFrame.h"
#include "toviBackup.h"
#include "toviGetLoginObject.h"
#include "toviHistoryCommands.h"
#include "toviHtmlSetup.h"
#include "toviProfileDialogs.h"
#include "toviShellDialogs.h"
#include "toviStatsCsvCommands.h"
#include "toviUpdateCommands.h"

#include <QCoreApplication>
#include <QUrl>

namespace
{
using namespace toviCommand;
using E = toviMenuEnable;

// The empty id given to every separator row, each of which also has empty text and the rule
// Always.
constexpr QLatin1StringView kSeparator{};

// Indexed by toviMenu, so entry i is the title of pop-up i; the order here must match the enum:
// File, View, Profile, Tools, Help.
const char* const kMenuTitles[toviMenuCount] = {
    QT_TRANSLATE_NOOP("toviMainMenu", "&File"), QT_TRANSLATE_NOOP("toviMainMenu", "&View"),
    QT_TRANSLATE_NOOP("toviMainMenu", "&Profile"), QT_TRANSLATE_NOOP("toviMainMenu", "&Tools"),
    QT_TRANSLATE_NOOP("toviMainMenu", "&Help")};

// The View menu's modules and the guides: shown, with history and header.
template <int slot> void showModule(CMainFrame& frame)
{
    // Each instantiation, such as showModule<SlotCalendar>, is a plain captureless function, so it
    // fits a table row's handler field just as the lambdas do.
    frame.SwitchModule(slot, true, true);
}
} // namespace

// The table keeps the English texts; they are translated where shown.
// The tools plug-ins are appended to the Tools pop-up after its own row.
std::span<const toviMenuItemTag> CMainFrame::MenuCommands()
{
    using Frame = CMainFrame;
    // A function-local static, built once on first call; the returned span points into it and
    // stays valid for the rest of the program. Row order is menu order, and within a pop-up it is
    // item order.
    static const toviMenuItemTag items[] = {
        {{NewProfile, QT_TRANSLATE_NOOP("toviMainMenu", "&New Profile..."), E::Always,
          [](Frame& frame)
          {
              // The wizard callback is checked before the call, so when the frame has none set,
              // choosing the item does nothing.
              if (frame.m_ProfileWizard)
                  frame.m_ProfileWizard();
          }},
         toviMenuFile},
        {{BackupRestore, QT_TRANSLATE_NOOP("toviMainMenu", "Restore &Backup..."), E::Always,
          [](Frame& frame)
          {
              // One row, two actions: logged in it shows the backup dialog, otherwise the restore
              // dialog. The extra text after the pop-up tag is loggedInText, which
              // toviMenuItemText shows while logged in, so the label follows the action: "Profile
              // &Backup..." logged in, "Restore &Backup..." logged out.
              if (frame.isLoggedIn())
                  toviShowBackupDlg(&frame);
              else
                  toviShowRestoreDlg(&frame);
          }},
         toviMenuFile,
         QT_TRANSLATE_NOOP("toviMainMenu", "Profile &Backup...")},
        {{ImportStatistics, QT_TRANSLATE_NOOP("toviMainMenu", "Import Statistics..."), E::LoggedIn,
          [](Frame& frame)
          {
              // The calendar shows the days that got statistics.
              if (frame.isLoggedIn() &&
                  toviImportStatistics(&frame, toviGetLoginObject()->GetLoginName()) > 0)
                  frame.forwardToSlot(SlotCalendar, Refresh);
          }},
         toviMenuFile},
        {{ExportStatistics, QT_TRANSLATE_NOOP("toviMainMenu", "Export Statistics..."), E::LoggedIn,
          [](Frame& frame)
          {
              // The handler checks the login itself rather than relying on the row's LoggedIn
              // rule, so it does nothing if it is reached while nobody is logged in; the profile
              // dialogs below do the same.
              if (frame.isLoggedIn())
                  toviExportStatistics(&frame, toviGetLoginObject()->GetLoginName());
          }},
         toviMenuFile},
        {{ImportWorkoutHistory, QT_TRANSLATE_NOOP("toviMainMenu", "Import Workout History..."), E::LoggedIn,
          [](Frame& frame)
          {
              // The calendar shows the new entries.
              if (frame.isLoggedIn() &&
                  toviImportWorkoutHistory(&frame, toviGetLoginObject()->GetLoginName()) > 0)
                  frame.forwardToSlot(SlotCalendar, Refresh);
          }},
         toviMenuFile},
        {{kSeparator, "", E::Always}, toviMenuFile},
        {{Login, QT_TRANSLATE_NOOP("toviMainMenu", "Log&in..."), E::LoggedOut,
          [](Frame& frame) { frame.onLogin(); }},
         toviMenuFile},
        {{Logout, QT_TRANSLATE_NOOP("toviMainMenu", "Log&out"), E::LoggedIn,
          [](Frame& frame) { frame.onLogout(); }},
         toviMenuFile},
        {{kSeparator, "", E::Always}, toviMenuFile},
        {{Exit, QT_TRANSLATE_NOOP("toviMainMenu", "E&xit"), E::Always, [](Frame& frame) { frame.close(); }},
         toviMenuFile},

        {{Home, QT_TRANSLATE_NOOP("toviMainMenu", "&Home"), E::Always, [](Frame& frame) { frame.onHome(); },
          nullptr, Qt::ALT | Qt::Key_Home},
         toviMenuView},
        {{Back, QT_TRANSLATE_NOOP("toviMainMenu", "&Back"), E::BackHistory,
          [](Frame& frame) { frame.step(true); }, nullptr, Qt::ALT | Qt::Key_Left},
         toviMenuView},
        {{Forward, QT_TRANSLATE_NOOP("toviMainMenu", "&Forward"), E::ForwardHistory,
          [](Frame& frame) { frame.step(false); }, nullptr, Qt::ALT | Qt::Key_Right},
         toviMenuView},
        {{kSeparator, "", E::Always}, toviMenuView},
        {{Calendar, QT_TRANSLATE_NOOP("toviMainMenu", "C&alendar"), E::LoggedIn, showModule<SlotCalendar>,
          nullptr, QKeyCombination(Qt::Key_F7)},
         toviMenuView},
        {{WorkoutBuilder, QT_TRANSLATE_NOOP("toviMainMenu", "&Workout Builder"), E::LoggedIn,
          showModule<SlotWorkout>, nullptr, QKeyCombination(Qt::Key_F8)},
         toviMenuView},
        {{DietPlanner, QT_TRANSLATE_NOOP("toviMainMenu", "&Diet Planner"), E::LoggedIn, showModule<SlotDiet>,
          nullptr, QKeyCombination(Qt::Key_F9)},
         toviMenuView},
        {{StatisticReports, QT_TRANSLATE_NOOP("toviMainMenu", "Statisti&c Reports"), E::LoggedIn,
          showModule<SlotReports>, nullptr, QKeyCombination(Qt::Key_F10)},
         toviMenuView},
        {{PhotoAlbums, QT_TRANSLATE_NOOP("toviMainMenu", "Photo Albums"), E::LoggedIn, showModule<SlotAlbums>,
          nullptr, QKeyCombination(Qt::Key_F11)},
         toviMenuView},

        {{ProfileInformation, QT_TRANSLATE_NOOP("toviMainMenu", "Profile &Information..."), E::LoggedIn,
          [](Frame& frame)
          {
              if (frame.isLoggedIn())
                  toviShowEditProfileDlg(&frame);
          }},
         toviMenuProfile},
        {{ChangePassword, QT_TRANSLATE_NOOP("toviMainMenu", "Change Password..."), E::LoggedIn,
          [](Frame& frame)
          {
              if (frame.isLoggedIn())
                  toviShowSetPasswordDlg(&frame);
          }},
         toviMenuProfile},
        {{Options, QT_TRANSLATE_NOOP("toviMainMenu", "&Options..."), E::LoggedIn,
          [](Frame& frame) { frame.onOptions(); }},
         toviMenuProfile},
        {{ProfilesManager, QT_TRANSLATE_NOOP("toviMainMenu", "Profiles Manager"), E::Always,
          [](Frame& frame) { toviShowProfilesManager(&frame); }},
         toviMenuProfile},

        {{ResourceCenter, QT_TRANSLATE_NOOP("toviMainMenu", "&Resource Center"), E::Always,
          [](Frame& frame) { frame.onResourceCenter(); }},
         toviMenuTools},

        {{GettingStarted, QT_TRANSLATE_NOOP("toviMainMenu", "&Getting Started..."), E::Always,
          [](Frame& frame) { frame.onOpenHelp(toviGettingStartedPath()); }},
         toviMenuHelp},
        {{HelpIndex, QT_TRANSLATE_NOOP("toviMainMenu", "Help Index..."), E::Always,
          [](Frame& frame) { frame.onOpenHelp(toviHelpIndexPath()); }, nullptr, QKeyCombination(Qt::Key_F1)},
         toviMenuHelp},
        {{kSeparator, "", E::Always}, toviMenuHelp},
        {{EmailSupport, QT_TRANSLATE_NOOP("toviMainMenu", "&E-mail Technical Support..."), E::Always,
          [](Frame& frame) { frame.onEmailSupport(); }},
         toviMenuHelp},
        {{WebSite, QT_TRANSLATE_NOOP("toviMainMenu", "Zelmora &Web Site..."), E::Always,
          [](Frame& frame) { frame.onOpenAddress(QUrl(QLatin1String(WebSiteAddress))); }},
         toviMenuHelp},
        {{kSeparator, "", E::Always}, toviMenuHelp},
        {{About, QT_TRANSLATE_NOOP("toviMainMenu", "&About Toviplan"), E::Always,
          [](Frame& frame) { frame.onAbout(); }},
         toviMenuHelp},
        {{CheckForUpdates, QT_TRANSLATE_NOOP("toviMainMenu", "Check For Updates..."), E::Always,
          [](Frame& frame)
          {
              // The update check gets the download page and a callback that opens whatever address
              // it is handed through frame.openAddress, returning that call's result.
              toviCheckForUpdates(&frame, DownloadPage(),
                                  [&frame](const QUrl& url) { return frame.openAddress(url); });
          },
          nullptr, Qt::SHIFT | Qt::Key_U},
         toviMenuHelp},
    };
    // The span's size comes from the array, so adding a row needs no other change here.
    return items;
}

// Sent by the pages and the views, never shown in a menu.
std::span<const toviFrameCommandTag> CMainFrame::PageCommands()
{
    using Frame = CMainFrame;
    // Rows here have null text, since no menu shows them, and the rule Always; each handler
    // decides for itself. ContextHelp takes F1, the same key the Help menu shows beside Help
    // Index...
    static const toviFrameCommandTag commands[] = {
        {Guides, nullptr, E::Always, showModule<SlotGuides>},
        // The calendar's own commands, run there.
        {Today, nullptr, E::Always, [](Frame& frame) { frame.forwardToSlot(SlotCalendar, Today); }},
        {Refresh, nullptr, E::Always, [](Frame& frame) { frame.forwardToSlot(SlotCalendar, Refresh); }},
        // The Home page's: on today's entry.
        {OpenStatisticsSheet, nullptr, E::Always,
         [](Frame& frame)
         {
             // Order matters: Today first moves the calendar to today's entry, and only then does
             // OpenStatisticsSheet act on the selected day; swapped, the sheet would open for
             // whatever day was selected before.
             frame.forwardToSlot(SlotCalendar, Today);
             frame.forwardToSlot(SlotCalendar, OpenStatisticsSheet);
         }},
        {EditBlog, nullptr, E::Always,
         [](Frame& frame)
         {
             // Same two steps as above: select today, then open its blog for editing.
             frame.forwardToSlot(SlotCalendar, Today);
             frame.forwardToSlot(SlotCalendar, EditBlog);
         }},
        // The calendar's item to open in a builder.
        {LoadWorkout, nullptr, E::Always, [](Frame& frame) { frame.loadFromCalendar(toviModuleWorkout); }},
        {LoadMeal, nullptr, E::Always, [](Frame& frame) { frame.loadFromCalendar(toviModuleDiet); }},
        // A new item in the module that makes it, shown first.
        {NewReport, nullptr, E::Always,
         [](Frame& frame) { frame.switchThenForward(SlotReports, SlotReports, NewReport); }},
        {NewAlbum, nullptr, E::Always,
         [](Frame& frame) { frame.switchThenForward(SlotAlbums, SlotAlbums, NewAlbum); }},
        {NewWorkout, nullptr, E::Always,
         [](Frame& frame) { frame.switchThenForward(SlotWorkout, SlotWorkout, New); }},
        {NewDiet, nullptr, E::Always, [](Frame& frame) { frame.switchThenForward(SlotDiet, SlotDiet, New); }},
        {ContextHelp, nullptr, E::Always, [](Frame& frame) { frame.onContextHelp(); }, nullptr,
         QKeyCombination(Qt::Key_F1)},
    };
    // Like MenuCommands, a static table built once, returned as a span over it.
    return commands;
}

// Returns the untranslated title for a pop-up, or an empty string for any value outside 0 to
// toviMenuCount - 1, including toviMenuCount itself.
const char* toviMenuTitle(toviMenu menu)
{
    return menu >= 0 && menu < toviMenuCount ? kMenuTitles[menu] : "";
}

std::span<const toviMenuItemTag> toviMainMenuItems()
{
    return CMainFrame::MenuCommands();
}

bool toviMenuItemEnabled(const toviMenuItemTag& item, const toviMenuStateTag& state)
{
    // Maps each rule to one field of the state. For example, with loggedIn false, Login
    // (LoggedOut) is enabled and Logout (LoggedIn) is not; Back and Forward follow canGoBack and
    // canGoForward regardless of login.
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
    // Reached only when enable holds a value that none of the listed cases covers.
    return false;
}

QString toviMenuItemText(const toviMenuItemTag& item, const toviMenuStateTag& state)
{
    // loggedInText replaces text only when someone is logged in and the row has one; both texts
    // are looked up in the same context, so both must be marked with it in the table.
    return QCoreApplication::translate("toviMainMenu",
                                       state.loggedIn && item.loggedInText ? item.loggedInText : item.text);
}

QString toviMenuTitleText(toviMenu menu)
{
    // Translates the title that toviMenuTitle returns, in the same context as the items.
    return QCoreApplication::translate("toviMainMenu", toviMenuTitle(menu));
}

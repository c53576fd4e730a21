// The calendar in the main window, driven as a user would on a real profile:
// F7, days picked with the mouse, workouts and meals scheduled through Add
// Workouts / Add Meals and by dropping favorites, the information page's
// links clicked in the real page, reminders, the journal, opening an entry in
// its builder, Export Calendar; and the page's app: commands refused when
// malformed. The command table's rules are checked without a display.

#include "CMainFrame.h"
#include "CToviAddEventsDlg.h"
#include "CToviBuilderView.h"
#include "CToviCalendarCtrl.h"
#include "CToviCalendarView.h"
#include "CToviDatabase.h"
#include "CToviEditEx.h"
#include "CToviExportCalendarDlg.h"
#include "CToviFavorites.h"
#include "CToviFileTree.h"
#include "CToviGoToDateDlg.h"
#include "CToviHeaderBar.h"
#include "CToviHtmlCtrl.h"
#include "CToviJournalDlg.h"
#include "CToviListCtrl.h"
#include "CToviModuleData.h"
#include "CToviReminderDlg.h"
#include "CToviSetTimeDlg.h"
#include "CToviStatsSheetDlg.h"
#include "CToviTitleBar.h"
#include "toviBuilderTestUtils.h"
#include "toviFileDialogScript.h"
#include "toviFrameTestUtils.h"
#include "toviMessageBoxScript.h"

#include <QDateEdit>
#include <QFile>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeEdit>
#include <gtest/gtest.h>

namespace
{
using Script = toviDialogScript;
using namespace toviCalendarCommand;

// The profile name shared by the fixture and by eventRows, which opens that profile's database
// directly rather than going through the view.
const QString kUser = QStringLiteral("dana");

// Builds an item document of the given type. Each part gets a Notes property whose CDATA repeats
// the part name, because the template uses %1 twice and arg fills both. Names pass through
// toHtmlEscaped, so the quotes, ampersand and angle brackets used by the fixture keep the XML well
// formed.
QString itemDocument(const char* type, const QString& name, const QStringList& parts)
{
    QString document = QStringLiteral("<?xml version=\"1.0\" encoding=\"windows-1252\" ?>\n"
                                      "<item id=\"0\" type=\"%1\" name=\"%2\" readonly=\"0\">\n"
                                      "<header name=\"General\"><property name=\"Notes\"/></header>\n")
                           .arg(QLatin1String(type), name.toHtmlEscaped());
    for (const QString& part : parts)
        document +=
            QStringLiteral("<part name=\"%1\"><property name=\"Notes\"><![CDATA[%1]]></property></part>\n")
                .arg(part.toHtmlEscaped());
    return document + QStringLiteral("</item>\n");
}

// Returns the text lines the calendar draws in a day's cell, such as "2 Workouts", in the cell's
// order; an empty list means the cell shows no events.
QStringList lines(const CToviCalendarCtrl* calendar, const QDate& day)
{
    QStringList out;
    for (const toviCalendarLineTag& line : calendar->GetCellData(day).lines)
        out << line.text;
    return out;
}

// Flattens a menu for comparison. A plain action gives its object name, and separators are
// skipped. A submenu gives its title, ">", and its own entries joined by commas, built
// recursively.
QStringList actionNames(const QMenu& menu)
{
    QStringList out;
    for (const QAction* action : menu.actions())
    {
        if (action->menu())
            out << action->menu()->title() + QStringLiteral(">") + actionNames(*action->menu()).join(u',');
        else if (!action->isSeparator())
            out << action->objectName();
    }
    return out;
}

// Reads every EventItem identifier from the profile database in insertion order, bypassing the
// view. A failed connection is reported as a non-fatal failure, and the query is still attempted.
QStringList eventRows()
{
    CToviDatabase db;
    EXPECT_EQ(db.Connect(CToviPathBuilder::GetProfileDbPath(kUser)), toviSuccess);
    const auto rows = db.GetRecordset("SELECT EventItemIdentifier FROM EventItem ORDER BY EventItemID");
    QStringList out;
    for (rows->MoveFirst(); !rows->IsEOF(); rows->MoveNext())
        out << rows->GetValue(0).toString();
    return out;
}

// Fixture logged in as kUser. Each test gets one workout file with two parts and one diet file
// with one part, and starts on the calendar with view and calendar set.
class CalendarView : public toviLoggedInFrameTest
{
protected:
    CalendarView() : toviLoggedInFrameTest(kUser) {}

    void SetUp() override
    {
        toviLoggedInFrameTest::SetUp();
        // After a fatal failure in the base setup the frame is unusable, so the items are not
        // created and the calendar is not opened.
        if (HasFatalFailure())
            return;
        CToviModuleData workouts(kUser, toviModuleWorkout);
        // The workout's name and parts contain an apostrophe, angle brackets, an ampersand, double
        // quotes and a non-ASCII letter, so the page, dialogs and export are all checked with text
        // that needs escaping.
        m_csLegs = workouts.AddItem(itemDocument("workout", QStringLiteral("Tom's <Plan>"),
                                                 {"Legs & \"Core\"", QStringLiteral("Öl-Lauf")}),
                                    true, QString());
        ASSERT_FALSE(m_csLegs.isEmpty()) << workouts.GetLastError().toStdString();
        CToviModuleData diets(kUser, toviModuleDiet);
        m_csMeals =
            diets.AddItem(itemDocument("diet", QStringLiteral("Breakfasts"), {"Oats"}), true, QString());
        ASSERT_FALSE(m_csMeals.isEmpty()) << diets.GetLastError().toStdString();

        // F7 switches the main window to the calendar; view and calendar can only be fetched after
        // the switch.
        QTest::keyClick(frame.get(), Qt::Key_F7);
        ASSERT_EQ(frame->CurrentModule(), CMainFrame::SlotCalendar);
        view = frame->GetCalendarView();
        ASSERT_NE(view, nullptr);
        calendar = view->GetCalendar();
    }

    // Shows the month of day with day selected, through Go To Date.
    void GoTo(const QDate& day)
    {
        // The script is set up before RunCommand, so it is in place to fill in and accept the
        // dialog when the command opens it.
        Script dialogs{Script::As<CToviGoToDateDlg>(
            [day](CToviGoToDateDlg& dialog)
            {
                EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Go To Date"));
                dialog.GetDateEdit()->setDate(day);
                return Script::Press(dialog, "ok");
            })};
        ASSERT_TRUE(view->RunCommand(GoToDate));
        // Go To Date must leave exactly the chosen day selected, which later clicks and commands
        // rely on.
        ASSERT_EQ(calendar->GetSelectedItems(), QList<QDate>{day});
    }

    void Click(const QDate& day, Qt::KeyboardModifiers modifiers = {})
    {
        // The cell rectangle is in calendar coordinates, but the viewport receives the mouse, so
        // the centre is mapped into it. An empty rectangle stops the test rather than clicking
        // somewhere else.
        const QRect cell = calendar->GetCellRect(day);
        ASSERT_FALSE(cell.isEmpty()) << day.toString(Qt::ISODate).toStdString();
        QTest::mouseClick(calendar->viewport(), Qt::LeftButton, modifiers,
                          calendar->viewport()->mapFrom(calendar, cell.center()));
    }

    // Add Workouts for the selected days with the parts of the rows of file.
    void ScheduleWorkouts(const QString& file, const QList<int>& rows)
    {
        // Each row of the file's parts is selected and all are added with one click before OK.
        // Every selected day gets one event per row, as the six rows for three days and two parts
        // show later.
        Script dialogs{Script::As<CToviAddEventsDlg>(
            [&](CToviAddEventsDlg& dialog)
            {
                EXPECT_TRUE(dialog.ShowFile(file));
                for (int row : rows)
                    dialog.GetAvailableList()->SelectItem(row);
                dialog.GetAddButton()->click();
                return Script::Press(dialog, "ok");
            })};
        ASSERT_TRUE(view->RunCommand(toviCalendarCommand::AddWorkouts));
    }

    // The page's text once it shows what the view last put there.
    QString PageText()
    {
        // The page loads apart from the view, so reading it too early could give an older page;
        // this waits until it matches the view's current HTML.
        CToviHtmlCtrl* page = view->GetInfoView();
        // The view's HTML is parsed into a detached div and its innerHTML is compared with that of
        // the page's data element, so both sides go through the same browser normalisation.
        // toviJson of a one-element list gives a JSON array, and mid(1).chopped(1) strips the
        // brackets, leaving a quoted JavaScript string literal.
        const QString same = QStringLiteral("(function(){var d=document.createElement('div');d.innerHTML=") +
                             toviJson({view->GetInfoHtml()}).mid(1).chopped(1) +
                             QStringLiteral(";var e=document.getElementById('data');"
                                            "return !!e&&e.innerHTML===d.innerHTML;})()");
        // A timeout after 20 seconds is a non-fatal failure; the text is still read and returned.
        EXPECT_TRUE(
            toviWaitFor([&] { return page->IsPageReady() && toviEvalJson(page, same) == "true"; }, 20000));
        return toviEvalString(page, QStringLiteral("document.getElementById('data').innerText"));
    }

    // Clicks the first element of the page that selector finds.
    void ClickInPage(const QString& selector)
    {
        // Waits for the current page first, so the click lands on elements of the latest HTML
        // rather than a page being replaced.
        PageText();
        // The selector goes in as a JSON string literal, built the same way as in PageText, so the
        // quotes inside attribute selectors cannot break the script. The script returns false when
        // nothing matches.
        const QString found = toviEvalJson(
            view->GetInfoView(),
            QStringLiteral(
                "(function(){var e=document.querySelector(%1);if(!e)return false;e.click();return true;})()")
                .arg(toviJson({selector}).mid(1).chopped(1)));
        ASSERT_EQ(found, QStringLiteral("true")) << selector.toStdString();
    }

    QString m_csLegs;
    QString m_csMeals;
    CToviCalendarView* view = nullptr;
    CToviCalendarCtrl* calendar = nullptr;
};

// F7 shows the month with today selected, the band naming the visible
// months and the page naming today, with the statistics sheet offered.
TEST_F(CalendarView, ShowsTodayWithTheVisibleMonthsInTheBand)
{
    const QDate today = QDate::currentDate();
    EXPECT_EQ(calendar->GetSelectedItems(), QList<QDate>{today});
    EXPECT_TRUE(view->GetTitle().startsWith(QStringLiteral("Calendar : ")));
    EXPECT_EQ(frame->GetTitleBar()->GetTitle(), view->GetTitle());
    // The page names the day in the system locale's long date format, so this check follows the
    // machine's locale and not a fixed one.
    EXPECT_TRUE(PageText().contains(QLocale::system().toString(today, QLocale::LongFormat)));

    // The statistics sheet is offered both in the Calendar menu, by its object name, and on the
    // page through its app:stats link.
    const std::unique_ptr<QMenu> menu = view->CreateMenu(toviCalendarMenu::Calendar);
    EXPECT_TRUE(actionNames(*menu).contains(OpenStatisticsSheet));
    EXPECT_TRUE(view->GetInfoHtml().contains(QStringLiteral("app:stats")));

    // Stepping a month changes the band.
    const QString before = view->GetTitle();
    // Three months ahead shows a different span of months, so the title must change and the title
    // bar must follow it.
    calendar->SetDate(today.addMonths(3));
    EXPECT_NE(view->GetTitle(), before);
    EXPECT_EQ(frame->GetTitleBar()->GetTitle(), view->GetTitle());
}

// A user's road through a week: days picked with clicks, workouts added to
// three of them, the cells counting them; one day's page with the names as
// typed, an item marked done and its time set from the page's links, a
// reminder added, marked done and deleted, an item deleted and then all
// events deleted, the reminder staying.
TEST_F(CalendarView, SchedulesAndWorksWithTheDaysFromThePage)
{
    const QDate first(2026, 3, 10);
    GoTo(first);
    // Go To Date selects the first day, and a shift-click two days later extends the selection to
    // three consecutive days.
    Click(first.addDays(2), Qt::ShiftModifier);
    const QList<QDate> three = {first, first.addDays(1), first.addDays(2)};
    EXPECT_EQ(calendar->GetSelectedItems(), three);
    EXPECT_TRUE(PageText().contains(QStringLiteral("3 Days selected")));

    // Rows 0 and 1 are the file's two parts, so each of the three days gets two events: six
    // EventItem rows in all.
    ScheduleWorkouts(m_csLegs, {0, 1});
    for (const QDate& day : three)
        EXPECT_EQ(lines(calendar, day), QStringList{"2 Workouts"}) << day.toString().toStdString();
    // The day after the selection stays empty, so the add did not spill beyond the selected days.
    EXPECT_TRUE(lines(calendar, first.addDays(3)).isEmpty());
    EXPECT_EQ(eventRows().size(), 6);

    // A plain click narrows the selection to the middle day. Its page lists each part with its
    // file's name in parentheses, shown as typed and not as entities.
    Click(first.addDays(1));
    ASSERT_EQ(calendar->GetSelectedItems(), QList<QDate>{first.addDays(1)});
    QString text = PageText();
    EXPECT_TRUE(text.contains(QStringLiteral("Legs & \"Core\" (Tom's <Plan>)"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Öl-Lauf (Tom's <Plan>)"))) << text.toStdString();

    const toviCalendarDayTag before = view->GetData()->ReadDay(first.addDays(1));
    ASSERT_EQ(before.items.size(), 2u);
    // The order of a day's items is not relied on; the id of the part with the quotes is found by
    // its name.
    const QString legs =
        before.items[0].name == QStringLiteral("Legs & \"Core\"") ? before.items[0].id : before.items[1].id;
    // Page links address an item as its id and the day's seconds, separated by a colon. With id X
    // and seconds S the delete link reads app:delete::X:S, and tail holds X:S.
    const qint64 seconds = CToviCalendarCtrl::DateToSeconds(first.addDays(1));
    const QString tail = QStringLiteral("%1:%2").arg(legs).arg(seconds);

    // The time link, then the done mark: a done item's time has no link.
    {
        // The Set Time answer of 18:30 is in place before the link is clicked.
        Script dialogs{Script::As<CToviSetTimeDlg>(
            [](CToviSetTimeDlg& dialog)
            {
                dialog.GetTimeEdit()->setTime(QTime(18, 30));
                return Script::Press(dialog, "ok");
            })};
        ClickInPage(QStringLiteral("a[href='app:settime::%1']").arg(tail));
        // The link's handler runs after the click returns, so the script must stay alive until it
        // has handled a dialog, which a non-empty caption list shows.
        ASSERT_TRUE(toviWaitFor([&] { return !dialogs.Captions().isEmpty(); }, 10000));
    }
    // The done mark is an image whose onclick carries the setcomplete command for the same item.
    ClickInPage(QStringLiteral("img[onclick*='setcomplete::%1']").arg(tail));
    // Both the done flag and the time set above must be stored; only the matching item can make
    // the wait succeed.
    ASSERT_TRUE(toviWaitFor(
        [&]
        {
            for (const toviCalendarItemTag& item : view->GetData()->ReadDay(first.addDays(1)).items)
                if (item.id == legs)
                    return item.done && item.time == QTime(18, 30);
            return false;
        },
        10000));
    // The result is not checked; this only gives the page time to rebuild before the absence check
    // below.
    toviWaitFor([&] { return view->GetInfoHtml().contains(QStringLiteral("Mark as incomplete")); }, 5000);
    EXPECT_FALSE(view->GetInfoHtml().contains(QStringLiteral("href='app:settime::%1'").arg(tail)));

    // The reminder: added, done, deleted; the menu texts follow.
    EXPECT_EQ(view->GetCommandText(Reminder), QStringLiteral("&Add..."));
    EXPECT_FALSE(view->IsCommandEnabled(ReminderDone));
    {
        Script dialogs{Script::As<CToviReminderDlg>(
            [](CToviReminderDlg& dialog)
            {
                // The keys are typed rather than set, and the stored text must come out without <,
                // > and &, leaving two spaces where " & " stood.
                QTest::keyClicks(dialog.GetEdit(), QStringLiteral("Bring the <belt> & shoes"));
                return Script::Press(dialog, "ok");
            })};
        ASSERT_TRUE(view->RunCommand(Reminder));
    }
    EXPECT_TRUE(calendar->GetCellData(first.addDays(1)).reminder);
    EXPECT_EQ(view->GetData()->ReadDay(first.addDays(1)).reminderText,
              QStringLiteral("Bring the belt  shoes"));
    // Once a reminder exists, the same command deletes it and the done command is offered.
    EXPECT_EQ(view->GetCommandText(Reminder), QStringLiteral("&Delete"));
    EXPECT_EQ(view->GetCommandText(ReminderDone), QStringLiteral("&Mark As Done"));
    ClickInPage(QStringLiteral("a[href='app:reminderdone']"));
    // A reminder value of 2 is a done reminder and 0 is none; the menu text then switches to Mark
    // As Not Done.
    ASSERT_TRUE(toviWaitFor([&] { return view->GetData()->ReadDay(first.addDays(1)).reminder == 2; }, 10000));
    EXPECT_EQ(view->GetCommandText(ReminderDone), QStringLiteral("&Mark As Not Done"));
    // Running Reminder again deletes the reminder, clearing both the stored day and the cell's
    // mark.
    ASSERT_TRUE(view->RunCommand(Reminder));
    EXPECT_EQ(view->GetData()->ReadDay(first.addDays(1)).reminder, 0);
    EXPECT_FALSE(calendar->GetCellData(first.addDays(1)).reminder);
    {
        // A second reminder is added so that Delete All Events can be shown to keep it.
        Script dialogs{Script::As<CToviReminderDlg>(
            [](CToviReminderDlg& dialog)
            {
                QTest::keyClicks(dialog.GetEdit(), QStringLiteral("Stretch"));
                return Script::Press(dialog, "ok");
            })};
        ASSERT_TRUE(view->RunCommand(Reminder));
    }

    // One item deleted from its link after the question (No first).
    {
        // No is answered first, so both items must remain. The question names the part and its
        // file exactly as on the page.
        toviMessageBoxScript answers{IDNO};
        ClickInPage(QStringLiteral("a[href='app:delete::%1']").arg(tail));
        ASSERT_TRUE(toviWaitFor([&] { return answers.Count() == 1; }, 10000));
        EXPECT_EQ(answers.Last().text,
                  QStringLiteral("Do you want to delete Legs & \"Core\" (Tom's <Plan>)?"));
    }
    EXPECT_EQ(view->GetData()->ReadDay(first.addDays(1)).items.size(), 2u);
    {
        // Yes deletes the item; the wait is needed because the page's command runs after the click
        // returns.
        toviMessageBoxScript answers{IDYES};
        ClickInPage(QStringLiteral("a[href='app:delete::%1']").arg(tail));
        ASSERT_TRUE(toviWaitFor([&] { return view->GetData()->ReadDay(first.addDays(1)).items.size() == 1u; },
                                10000));
    }
    EXPECT_EQ(lines(calendar, first.addDays(1)), QStringList{"1 Workout"});
    // Deleting an item also drops its EventItem row, identified by SnapshotId of the day and the
    // item id.
    EXPECT_FALSE(eventRows().contains(CToviCalendarData::SnapshotId(first.addDays(1), legs)));

    // Delete All Events on two days: the items and their rows go, the
    // reminder stays.
    Click(first, Qt::NoModifier);
    Click(first.addDays(1), Qt::ShiftModifier);
    {
        toviMessageBoxScript answers{IDYES};
        ASSERT_TRUE(view->RunCommand(DeleteAllEvents));
        EXPECT_EQ(answers.Last().text, QStringLiteral("Are you sure you want to delete all events?"));
    }
    EXPECT_TRUE(lines(calendar, first).isEmpty());
    EXPECT_TRUE(lines(calendar, first.addDays(1)).isEmpty());
    EXPECT_TRUE(calendar->GetCellData(first.addDays(1)).reminder);
    EXPECT_EQ(lines(calendar, first.addDays(2)), QStringList{"2 Workouts"});
    // Six rows, less the one deleted above and the three on these two days, leaves only the third
    // day's two.
    EXPECT_EQ(eventRows().size(), 2);
}

// Favorites: listed with their file's name, dropped on a day (the day
// becomes the selection), opened in their builder and deleted; a favorite
// whose file is gone is reported when dropped and nothing is added.
TEST_F(CalendarView, FavoritesAreScheduledOpenedAndDeleted)
{
    bool favorite = false;
    // One part of each file is marked as a favorite, and Refresh makes the view reload its
    // favorites list.
    ASSERT_TRUE(
        CToviFavorites(kUser, toviModuleWorkout).Toggle(m_csLegs, QStringLiteral("Öl-Lauf"), favorite));
    ASSERT_TRUE(CToviFavorites(kUser, toviModuleDiet).Toggle(m_csMeals, QStringLiteral("Oats"), favorite));
    ASSERT_TRUE(view->RunCommand(Refresh));
    CToviListCtrl* list = view->GetFavoritesList();
    ASSERT_EQ(list->GetItemCount(), 2);
    // Each row shows the part with its file's name; column 1 holds the file id and column 3 the
    // module's type, and the workout row comes first.
    EXPECT_EQ(list->GetItemText(0, 0), QStringLiteral("Öl-Lauf (Tom's <Plan>)"));
    EXPECT_EQ(list->GetItemText(1, 0), QStringLiteral("Oats (Breakfasts)"));
    EXPECT_EQ(list->GetItemText(1, 1), m_csMeals);
    EXPECT_EQ(list->GetItemText(1, 3), QStringLiteral("diet"));

    const QDate day(2026, 8, 20);
    GoTo(day.addDays(-1));
    list->SelectItem(0);
    list->SelectItem(1);
    // Both favorites are dropped twice, once with the day before selected and once with the day
    // itself selected.
    emit calendar->favoritesDropped(day, list->GetSelectedRows(), list);
    calendar->SetSelection(day);
    emit calendar->favoritesDropped(day, list->GetSelectedRows(), list);
    // After the two drops, each of the two days holds exactly one meal and one workout, with meals
    // listed first in the cell.
    EXPECT_EQ(lines(calendar, day), QStringList({"1 Meal", "1 Workout"}));
    EXPECT_EQ(lines(calendar, day.addDays(-1)), QStringList({"1 Meal", "1 Workout"}));

    list->DeselectAllItems();
    // Open needs a chosen favorite; with one chosen, the text names that favorite's file.
    EXPECT_FALSE(view->IsCommandEnabled(OpenFavorite));
    list->SelectItem(1);
    EXPECT_EQ(view->GetCommandText(OpenFavorite), QStringLiteral("&Open \"Breakfasts\""));
    const std::unique_ptr<QMenu> menu = view->CreateMenu(toviCalendarMenu::Favorites);
    // The Favorites menu makes Open its default action.
    ASSERT_NE(menu->defaultAction(), nullptr);
    EXPECT_EQ(menu->defaultAction()->objectName(), QString(OpenFavorite));
    // Opening a diet favorite switches to the diet builder with that file open; the Calendar
    // command then returns to the calendar for the rest of the test.
    ASSERT_TRUE(view->RunCommand(OpenFavorite));
    EXPECT_EQ(frame->CurrentModule(), CMainFrame::SlotDiet);
    EXPECT_EQ(frame->GetBuilderView(CMainFrame::SlotDiet)->GetOpenId(), m_csMeals);
    frame->SendCommand(toviCommand::Calendar);

    list->DeselectAllItems();
    list->SelectItem(1);
    // Deleting removes the favorite from the list and from the diet module's stored favorites.
    ASSERT_TRUE(view->RunCommand(DeleteFavorite));
    ASSERT_EQ(list->GetItemCount(), 1);
    EXPECT_TRUE(CToviFavorites(kUser, toviModuleDiet).GetNames(m_csMeals).isEmpty());

    // The workout file deleted behind the list's back.
    ASSERT_TRUE(
        QFile::remove(CToviPathBuilder::GetProfileModuleDataPath(kUser, m_csLegs, toviModuleWorkout)));
    list->SelectItem(0);
    calendar->SetSelection(day.addDays(5));
    toviMessageBoxScript answers;
    emit calendar->favoritesDropped(day.addDays(5), list->GetSelectedRows(), list);
    ASSERT_EQ(answers.Count(), 1);
    // Only the start of the message is compared with kSnapshotFailed.
    EXPECT_TRUE(answers.Last().text.startsWith(QLatin1String(CToviAddEventsDlg::kSnapshotFailed)));
    EXPECT_TRUE(lines(calendar, day.addDays(5)).isEmpty());
    EXPECT_TRUE(view->GetData()->ReadDay(day.addDays(5)).items.empty());
}

// An entry opens its frozen copy in its builder from the page's link.
TEST_F(CalendarView, EntryOpensItsCopyInTheBuilder)
{
    const QDate day(2026, 5, 6);
    GoTo(day);
    // Row 1 is the file's second part, so the day gets a single entry.
    ScheduleWorkouts(m_csLegs, {1});
    const toviCalendarDayTag scheduled = view->GetData()->ReadDay(day);
    ASSERT_EQ(scheduled.items.size(), 1u);
    // The Open Event Sheet link opens the entry's frozen copy rather than the file. Its id is
    // SnapshotId of the day and item id, the same id the EventItem rows use.
    ClickInPage(QStringLiteral("a[title='Open Event Sheet']"));
    ASSERT_TRUE(toviWaitFor([&] { return frame->CurrentModule() == CMainFrame::SlotWorkout; }, 10000));
    CToviBuilderView* builder = frame->GetBuilderView(CMainFrame::SlotWorkout);
    EXPECT_EQ(builder->GetOpenId(), CToviCalendarData::SnapshotId(day, scheduled.items[0].id));
    EXPECT_TRUE(builder->IsOpenedFromCalendar());
    // Closing a builder that was opened from the calendar returns the window to the calendar.
    EXPECT_TRUE(builder->RunCommand(toviBuilderCommand::Close));
    EXPECT_EQ(frame->CurrentModule(), CMainFrame::SlotCalendar);
}

// Copy and Paste carry a day's workouts to other days.
TEST_F(CalendarView, CopyAndPasteDays)
{
    const QDate day(2026, 10, 5);
    GoTo(day);
    ScheduleWorkouts(m_csLegs, {0, 1});
    // Paste stays disabled until Copy has run.
    EXPECT_FALSE(view->IsCommandEnabled(Paste));
    ASSERT_TRUE(view->RunCommand(Copy));
    // A plain click and a shift-click select the two days one week later as the paste target.
    Click(day.addDays(7));
    Click(day.addDays(8), Qt::ShiftModifier);
    ASSERT_TRUE(view->IsCommandEnabled(Paste));
    ASSERT_TRUE(view->RunCommand(Paste));
    for (const QDate& target : {day.addDays(7), day.addDays(8)})
        EXPECT_EQ(lines(calendar, target), QStringList{"2 Workouts"}) << target.toString().toStdString();
    // Two events on each of three days gives six rows.
    EXPECT_EQ(eventRows().size(), 6);
}

// The journal is edited from the day's menu and shown on its page.
TEST_F(CalendarView, JournalShowsOnThePage)
{
    const QDate day(2026, 2, 3);
    GoTo(day);
    EXPECT_EQ(view->GetCommandText(EditBlog), QStringLiteral("Edit &Journal..."));
    {
        Script dialogs{Script::As<CToviJournalDlg>(
            [](CToviJournalDlg& dialog)
            {
                // The text looks like markup and holds a newline; the page's innerText must show
                // it literally, so the journal is not read as HTML.
                dialog.GetEdit()->setPlainText(QStringLiteral("Felt <strong> & fast\nNew best"));
                return Script::Press(dialog, "ok");
            })};
        ASSERT_TRUE(view->RunCommand(EditBlog));
    }
    EXPECT_TRUE(PageText().contains(QStringLiteral("Felt <strong> & fast")));
    // With two days selected the journal command is disabled; running it anyway shows one message
    // and returns false.
    Click(day.addDays(1), Qt::ShiftModifier);
    EXPECT_FALSE(view->IsCommandEnabled(EditBlog));
    toviMessageBoxScript answers;
    EXPECT_FALSE(view->RunCommand(EditBlog));
    EXPECT_EQ(answers.Count(), 1);
}

// Open Statistics Sheet opens the sheet of the selected day; what it saves
// marks the day. With several days selected it is not offered.
TEST_F(CalendarView, StatisticsSheetOfTheSelectedDay)
{
    const QDate day(2026, 3, 9);
    GoTo(day);
    {
        Script dialogs{Script::As<CToviStatsSheetDlg>(
            [day](CToviStatsSheetDlg& sheet)
            {
                // The sheet's caption and day are those of the selected day, formatted in the
                // system locale.
                EXPECT_EQ(sheet.windowTitle(), CToviStatsSheetDlg::Caption(day, QLocale::system()));
                EXPECT_EQ(sheet.GetSheet().GetDay(), day);
                // One item is saved and the dialog is then rejected, so the day's mark must come
                // from Save and not from OK.
                sheet.GetSheet().AddItems(
                    {{QStringLiteral("Weight"), QStringLiteral("General"), QStringLiteral("weight"), 0}});
                EXPECT_TRUE(sheet.Save());
                sheet.reject();
                return sheet.result();
            })};
        ASSERT_TRUE(view->RunCommand(OpenStatisticsSheet));
    }
    EXPECT_TRUE(view->GetData()->ReadDay(day).statistics);
    // With two days selected the command returns false and explains why in one message.
    Click(day.addDays(1), Qt::ShiftModifier);
    toviMessageBoxScript answers;
    EXPECT_FALSE(view->RunCommand(OpenStatisticsSheet));
    EXPECT_EQ(answers.Count(), 1);
}

// A command of one day reached from the page or the window while several
// days are selected says why it does nothing; with one day it is silent
// when it cannot serve that day, and commands of many days run.
TEST_F(CalendarView, OneDayCommandsRefuseMiscellaneousSelections)
{
    const QDate day(2026, 4, 7);
    GoTo(day);
    // Each row gives a page command, how many consecutive days to select starting at day, and
    // whether the miscellaneous-selections warning must appear.
    const struct
    {
        const char* page; // the page's command
        int days;         // selected
        bool refused;     // with the message
    } cases[] = {
        {"blog", 2, true},         {"stats", 3, true},         {"setreminder", 2, true},
        {"reminderdone", 2, true}, {"reminderdone", 1, false}, // no reminder: nothing to say
        {"deleteall", 2, false},                               // runs on every selected day
    };
    for (const auto& row : cases)
    {
        SCOPED_TRACE(std::string(row.page) + " on " + std::to_string(row.days) + " days");
        // A plain click resets the selection, and a shift-click on days minus one days later
        // extends it to that many days.
        Click(day);
        if (row.days > 1)
            Click(day.addDays(row.days - 1), Qt::ShiftModifier);
        ASSERT_EQ(view->GetCommandState().selectedDays, row.days);
        // Every question is answered No, so rows that ask instead of warning change nothing for
        // the next row.
        toviMessageBoxScript answers{IDNO};
        // The command is passed as the page sends it, without the app: prefix.
        view->HandleAppCommand(QString::fromLatin1(row.page));
        if (row.refused)
        {
            ASSERT_EQ(answers.Count(), 1);
            EXPECT_EQ(answers.Last().text, "That command cannot be used on miscellaneous selections.");
            EXPECT_EQ(answers.Last().type, unsigned(MB_OK | MB_ICONWARNING));
        }
        else
        {
            // For rows that are not refused, other messages may appear; only the warning must not.
            for (const auto& request : answers.Requests())
                EXPECT_NE(request.text, "That command cannot be used on miscellaneous selections.");
        }
    }
}

// Export Calendar writes the chosen days' entries and reminders; a first
// day after the last is refused in the dialog.
TEST_F(CalendarView, ExportCalendarWritesTheChosenDays)
{
    const QDate day(2026, 4, 14);
    GoTo(day);
    // One entry on the day and another two months later, so a range of one month covers only the
    // first.
    ScheduleWorkouts(m_csLegs, {0});
    GoTo(day.addMonths(2));
    ScheduleWorkouts(m_csLegs, {1});

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("plan.ics"));
    // The save-file dialog is answered with a path in the temporary directory, which is removed
    // when dir goes out of scope.
    toviFileDialogScript files{path};
    Script dialogs{Script::As<CToviExportCalendarDlg>(
        [&](CToviExportCalendarDlg& dialog)
        {
            // A first day after the last makes OK return Rejected with the bad-range message, and
            // the same dialog is then corrected.
            dialog.GetFirstEdit()->setDate(day.addDays(1));
            dialog.GetLastEdit()->setDate(day);
            toviMessageBoxScript answers;
            EXPECT_EQ(Script::Press(dialog, "ok"), int(QDialog::Rejected));
            EXPECT_EQ(answers.Last().text, QLatin1String(CToviExportCalendarDlg::kBadRange));
            // The corrected range runs from the day before to one month after, so it holds the
            // first entry and not the second.
            dialog.GetFirstEdit()->setDate(day.addDays(-1));
            dialog.GetLastEdit()->setDate(day.addMonths(1));
            return Script::Press(dialog, "ok");
        })};
    ASSERT_TRUE(view->RunCommand(ExportCalendar));
    ASSERT_EQ(files.Count(), 1);
    EXPECT_EQ(files.Last().kind, toviFileDialogSave);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(text.startsWith(QStringLiteral("BEGIN:VCALENDAR")));
    // The summary is "Workout: " plus the part name, with its quotes and ampersand written as is.
    EXPECT_TRUE(text.contains(QStringLiteral("SUMMARY:Workout: Legs & \"Core\""))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Öl-Lauf"))) << "a day outside the range was written";
}

// Malformed app: commands are ignored: no question, no change.
TEST_F(CalendarView, MalformedPageCommandsAreIgnored)
{
    const QDate day(2026, 9, 9);
    GoTo(day);
    ScheduleWorkouts(m_csLegs, {0});
    const QString id = view->GetData()->ReadDay(day).items.at(0).id;
    const qint64 seconds = CToviCalendarCtrl::DateToSeconds(day);
    // The month file is read before the commands, so identical bytes afterwards show that none of
    // them wrote anything.
    QFile month(view->GetData()->MonthPath(day, false));
    ASSERT_TRUE(month.open(QIODevice::ReadOnly));
    const QByteArray bytes = month.readAll();
    month.close();

    // Each command must be refused. They cover junk after the seconds, a quote injection in the
    // id, an id cut to seven characters, seconds too large for qint64 and negative seconds. They
    // also cover setcomplete with the seconds missing or doubled, a command name with a suffix,
    // and an unknown command.
    const QString bad[] = {
        QStringLiteral("delete::%1:%2x").arg(id).arg(seconds),
        QStringLiteral("delete::%1' or '1'='1:%2").arg(id).arg(seconds),
        QStringLiteral("delete::%1:%2").arg(id.left(7)).arg(seconds),
        QStringLiteral("delete::%1:99999999999999999999").arg(id),
        QStringLiteral("delete::%1:-86400").arg(id),
        QStringLiteral("setcomplete::%1").arg(id),
        QStringLiteral("setcomplete::%1:%2:%2").arg(id).arg(seconds),
        QStringLiteral("deleteall2"),
        QStringLiteral("nothing"),
    };
    toviMessageBoxScript answers;
    for (const QString& command : bad)
        view->HandleAppCommand(command);
    // No malformed command may raise a question or a message.
    EXPECT_EQ(answers.Count(), 0);
    ASSERT_TRUE(month.open(QIODevice::ReadOnly));
    EXPECT_EQ(month.readAll(), bytes);
    month.close();

    // The well-formed one asks.
    toviMessageBoxScript no{IDNO};
    view->HandleAppCommand(QStringLiteral("delete::%1:%2").arg(id).arg(seconds));
    EXPECT_EQ(no.Count(), 1);
}

// The command table: what each rule needs and the texts that change.
TEST(CalendarCommands, EnablingAndTexts)
{
    // Builds a command state without a display. It holds the selected days and the reminder state
    // (0 none, 1 pending, 2 done, as the rows below show), plus whether days were copied. It also
    // holds the chosen favorite's file name, or null for none, and the statistics-sheet flag.
    const auto state = [](int days, int reminder = 0, bool copied = false, const char* favorite = nullptr,
                          bool sheet = false)
    {
        toviCalendarStateTag tag;
        tag.selectedDays = days;
        tag.reminder = reminder;
        tag.copied = copied;
        tag.favoriteChosen = favorite != nullptr;
        tag.favoriteSource = QString::fromUtf8(favorite);
        tag.statisticsSheet = sheet;
        return tag;
    };
    // Each row gives a command and state, whether it must be enabled, and its menu text. A
    // favorite's own ampersand is doubled in the text so the menu shows it instead of taking it as
    // a mnemonic.
    struct
    {
        QLatin1StringView id;
        toviCalendarStateTag state;
        bool enabled;
        const char* text;
    } const cases[] = {
        {AddWorkouts, state(0), true, "Add &Workouts..."},
        {EditBlog, state(1), true, "Edit &Journal..."},
        {EditBlog, state(2), false, "Edit &Journal..."},
        {Reminder, state(1), true, "&Add..."},
        {Reminder, state(1, 1), true, "&Delete"},
        {Reminder, state(0), false, "&Add..."},
        {ReminderDone, state(1), false, "&Mark As Done"},
        {ReminderDone, state(1, 1), true, "&Mark As Done"},
        {ReminderDone, state(1, 2), true, "&Mark As Not Done"},
        {DeleteAllEvents, state(0), false, "&Delete All Events"},
        {DeleteAllEvents, state(3), true, "&Delete All Events"},
        {Paste, state(1), false, "&Paste"},
        {Paste, state(1, 0, true), true, "&Paste"},
        {OpenFavorite, state(0), false, "&Open Favorite File"},
        {OpenFavorite, state(0, 0, false, "Arms & Legs"), true, "&Open \"Arms && Legs\""},
        {OpenStatisticsSheet, state(1), false, "&Open Statistics Sheet..."},
        {OpenStatisticsSheet, state(1, 0, false, nullptr, true), true, "&Open Statistics Sheet..."},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(QString(c.id).toStdString());
        // Every id in the table must be found, or the row stops before its checks.
        const toviCalendarCommandTag* command = toviFindCalendarCommand(c.id);
        ASSERT_NE(command, nullptr);
        EXPECT_EQ(toviCalendarCommandEnabled(*command, c.state), c.enabled);
        EXPECT_EQ(toviCalendarCommandText(*command, c.state), QLatin1String(c.text));
    }
    // An id that is not in the table finds no command.
    EXPECT_EQ(toviFindCalendarCommand(QStringLiteral("Nothing")), nullptr);
}
} // namespace

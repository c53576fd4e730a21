// The calendar's dialogs on a real profile: Add Workouts / Add Meals over the
// builders' files, Set Time in a 12-hour and a 24-hour locale, Go To Date and
// the reminder text with its limits; and the main window opening what the
// calendar asks for, a file or a day's snapshot in the profile database.

#include "CMainFrame.h"
#include "CToviAddEventsDlg.h"
#include "CToviBuilderView.h"
#include "CToviDatabase.h"
#include "CToviEditEx.h"
#include "CToviFileTree.h"
#include "CToviGoToDateDlg.h"
#include "CToviListCtrl.h"
#include "CToviModuleData.h"
#include "CToviPropCtrl.h"
#include "CToviReminderDlg.h"
#include "CToviSetTimeDlg.h"
#include "CToviTitleBar.h"
#include "toviBuilderTestUtils.h"
#include "toviFrameTestUtils.h"
#include "toviMessageBoxScript.h"

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimeEdit>
#include <gtest/gtest.h>

#include <memory>

namespace
{
using Script = toviDialogScript;

const QString kUser = QStringLiteral("cleo");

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

QStringList texts(const CToviListCtrl* list, int column = 0)
{
    QStringList out;
    for (int row = 0; row < list->GetItemCount(); ++row)
        out << list->GetItemText(row, column);
    return out;
}

QStringList labels(const QDialog& dialog)
{
    QStringList out;
    for (const QLabel* label : dialog.findChildren<QLabel*>())
        out << label->text();
    return out;
}

// Adds a file to the module as an import would.
QString AddFile(CToviModuleData& data, const QString& document, const QString& folder = QString())
{
    const QString id = data.AddItem(document, true, folder);
    EXPECT_FALSE(id.isEmpty()) << data.GetLastError().toStdString();
    return id;
}

class CalendarDialogs : public testing::Test
{
protected:
    void SetUp() override
    {
        toviTestClearDataFolder();
        ASSERT_EQ(toviTestCreateProfile(kUser, "pw"), QString());
    }
};

// Both roles of the dialog with their own texts, the module's own tree,
// and the buttons off until nothing is selected.
TEST_F(CalendarDialogs, AddEventsTextsPerRole)
{
    struct
    {
        toviModuleType type;
        const char* caption;
        QStringList labels;
        const char* file;
    } const cases[] = {
        {toviModuleWorkout,
         "Add Workouts",
         {"Select a workout file to see available workouts, and then select the workouts. You can choose any "
          "combination of workouts.",
          "Workout Files:", "Available Workout(s):", "Selected Workout(s):"},
         "workout"},
        {toviModuleDiet,
         "Add Meals",
         {"Select a diet file to see available meals, and then select the meals. You can choose any "
          "combination "
          "of meals.",
          "Diet Files:", "Available Meal(s):", "Selected Meal(s):"},
         "diet"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.caption);
        CToviModuleData data(kUser, c.type);
        const QString id = AddFile(data, itemDocument(c.file, QStringLiteral("Only %1").arg(c.file), {"P"}));
        CToviAddEventsDlg dialog(data, {QDate(2026, 5, 4)}, {});
        EXPECT_EQ(dialog.windowTitle(), QLatin1String(c.caption));
        EXPECT_EQ(labels(dialog), c.labels);
        ASSERT_NE(dialog.GetTree()->FindItem(id), nullptr);
        EXPECT_EQ(dialog.GetTree()->FindItem(id)->text(0), QStringLiteral("Only %1").arg(c.file));
        EXPECT_EQ(dialog.GetAvailableList()->GetItemCount(), 0);
        EXPECT_FALSE(dialog.GetAddButton()->isEnabled());
        EXPECT_FALSE(dialog.GetRemoveButton()->isEnabled());
    }
}

// A user's road through Add Workouts: a file's workouts (an apostrophe and
// Unicode in their names), added, added again without a twin, removed, and
// OK scheduling the rest on each selected day in order.
TEST_F(CalendarDialogs, AddEventsPicksWorkoutsAndSchedulesEachDay)
{
    CToviModuleData data(kUser, toviModuleWorkout);
    const QString legs = AddFile(
        data, itemDocument("workout", QStringLiteral("Legs & Core"), {"Tom's Day", "Beinpresse – schwer"}));
    const QString arms = AddFile(data, itemDocument("workout", QStringLiteral("Arms"), {"Curls"}));

    QList<std::pair<QDate, QList<toviScheduleEntryTag>>> calls;
    const QList<QDate> days = {QDate(2026, 5, 4), QDate(2026, 4, 30), QDate(2026, 6, 1)};
    CToviAddEventsDlg dialog(data, days,
                             [&](const QDate& day, const QList<toviScheduleEntryTag>& entries)
                             {
                                 calls.append({day, entries});
                                 return 0;
                             });
    CToviListCtrl* available = dialog.GetAvailableList();
    CToviListCtrl* selected = dialog.GetSelectedList();

    dialog.GetTree()->setCurrentItem(dialog.GetTree()->FindItem(legs));
    EXPECT_EQ(texts(available), QStringList({"Tom's Day", QStringLiteral("Beinpresse – schwer")}));
    EXPECT_FALSE(dialog.GetAddButton()->isEnabled());
    available->SelectItem(0);
    available->SelectItem(1);
    EXPECT_TRUE(dialog.GetAddButton()->isEnabled());
    dialog.GetAddButton()->click();
    dialog.GetAddButton()->click(); // rows already there are not added twice
    EXPECT_EQ(texts(selected), QStringList({"Tom's Day", QStringLiteral("Beinpresse – schwer")}));
    EXPECT_EQ(texts(selected, 1), QStringList({"Legs & Core", "Legs & Core"}));

    // Another file replaces "Available"; its row joins the selected ones.
    dialog.GetTree()->setCurrentItem(dialog.GetTree()->FindItem(arms));
    EXPECT_EQ(texts(available), QStringList{"Curls"});
    EXPECT_FALSE(dialog.GetAddButton()->isEnabled());
    available->SelectItem(0);
    dialog.GetAddButton()->click();
    // A folder shows no workouts.
    dialog.GetTree()->setCurrentItem(dialog.GetTree()->GetInbox());
    EXPECT_EQ(available->GetItemCount(), 0);
    EXPECT_FALSE(dialog.GetAddButton()->isEnabled());

    EXPECT_FALSE(dialog.GetRemoveButton()->isEnabled());
    selected->DeselectAllItems();
    selected->SelectItem(1);
    EXPECT_TRUE(dialog.GetRemoveButton()->isEnabled());
    dialog.GetRemoveButton()->click();
    EXPECT_FALSE(dialog.GetRemoveButton()->isEnabled());

    const QList<toviScheduleEntryTag> expected = {{legs, "Legs & Core", "Tom's Day"},
                                                  {arms, "Arms", "Curls"}};
    EXPECT_EQ(dialog.GetSelected(), expected);
    EXPECT_TRUE(calls.isEmpty());
    toviMessageBoxScript answers;
    EXPECT_EQ(Script::Press(dialog, "ok"), int(QDialog::Accepted));
    EXPECT_EQ(answers.Count(), 0);
    ASSERT_EQ(calls.size(), 3);
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(calls[i].first, days[i]);
        EXPECT_EQ(calls[i].second, expected);
    }
}

// OK with nothing selected still hands every day over (the day is marked);
// a day whose snapshots fail is reported and the next days go on; Cancel
// schedules nothing.
TEST_F(CalendarDialogs, AddEventsReportsFailedSnapshotsAndGoesOn)
{
    CToviModuleData data(kUser, toviModuleDiet);
    struct
    {
        const char* what;
        QList<int> failures; // per day, what the scheduling reports
        int messages;
    } const cases[] = {
        {"all stored", {0, 0, 0}, 0},
        {"one day fails", {0, 2, 0}, 1},
        {"every day fails", {1, 1, 1}, 3},
    };
    const QList<QDate> days = {QDate(2026, 3, 28), QDate(2026, 3, 29), QDate(2026, 3, 30)};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        QList<QDate> seen;
        CToviAddEventsDlg dialog(data, days,
                                 [&](const QDate& day, const QList<toviScheduleEntryTag>& entries)
                                 {
                                     EXPECT_TRUE(entries.isEmpty());
                                     seen.append(day);
                                     return c.failures.at(int(seen.size()) - 1);
                                 });
        toviMessageBoxScript answers;
        EXPECT_EQ(Script::Press(dialog, "ok"), int(QDialog::Accepted));
        EXPECT_EQ(seen, days);
        EXPECT_EQ(answers.Count(), c.messages);
        if (answers.Count())
        {
            EXPECT_EQ(answers.Last().text, QStringLiteral("The program could not create the data file."));
            EXPECT_EQ(answers.Last().type & MB_ICONMASK, unsigned(MB_ICONEXCLAMATION));
        }
    }
    int calls = 0;
    CToviAddEventsDlg dialog(data, days,
                             [&](const QDate&, const QList<toviScheduleEntryTag>&) { return ++calls, 0; });
    EXPECT_EQ(Script::Press(dialog, "cancel"), int(QDialog::Rejected));
    EXPECT_EQ(calls, 0);
}

// A file whose item file is damaged lists nothing and says why; the
// dialog stays usable. A damaged list of files says why too.
TEST_F(CalendarDialogs, AddEventsOverADamagedFile)
{
    CToviModuleData data(kUser, toviModuleWorkout);
    const QString id = AddFile(data, itemDocument("workout", QStringLiteral("Broken"), {"A"}));
    ASSERT_TRUE(toviTestWrite(data.GetItemPath(id), "<item"));
    CToviAddEventsDlg dialog(data, {QDate(2026, 1, 1)}, {});
    toviMessageBoxScript answers;
    dialog.GetTree()->setCurrentItem(dialog.GetTree()->FindItem(id));
    EXPECT_EQ(dialog.GetAvailableList()->GetItemCount(), 0);
    ASSERT_EQ(answers.Count(), 1);
    EXPECT_TRUE(answers.Last().text.startsWith(QLatin1String(CToviModuleData::kItemNotLoaded)))
        << answers.Last().text.toStdString();
    EXPECT_FALSE(dialog.GetAddButton()->isEnabled());

    // A damaged list of files: an empty tree, and the reason.
    ASSERT_TRUE(
        toviTestWrite(CToviPathBuilder::GetProfileModuleRefPath(kUser, toviModuleWorkout), "not xml"));
    CToviModuleData damaged(kUser, toviModuleWorkout);
    toviMessageBoxScript why;
    CToviAddEventsDlg empty(damaged, {QDate(2026, 1, 1)}, {});
    EXPECT_EQ(empty.GetTree()->topLevelItemCount(), 0);
    ASSERT_EQ(why.Count(), 1);
    EXPECT_FALSE(why.Last().text.isEmpty());
}

// The label in the locale's long date, the picker in its short time (a
// 12-hour clock for the US, 24-hour for Germany), and the result in 24-hour
// "HH:MM:SS" whatever was shown.
TEST_F(CalendarDialogs, SetTimeStoresTwentyFourHoursInAnyLocale)
{
    struct
    {
        QLocale locale;
        const char* label;
        const char* shownBefore;
        const char* shownAfter;
    } const cases[] = {
        {QLocale(QLocale::English, QLocale::UnitedStates), "Tuesday, May 5, 2026 (Tom's Day)", "7:05\u202fAM",
         "1:45\u202fPM"},
        {QLocale(QLocale::German, QLocale::Germany), "Dienstag, 5. Mai 2026 (Tom's Day)", "07:05", "13:45"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.locale.name().toStdString());
        CToviSetTimeDlg dialog(QDate(2026, 5, 5), QStringLiteral("Tom's Day"), QStringLiteral("07:05:00"),
                               c.locale);
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Set Time"));
        EXPECT_EQ(dialog.GetLabel()->text(), QString::fromUtf8(c.label));
        // Some locale data writes a plain space before AM/PM, some a narrow one.
        const auto shown = [&] { return dialog.GetTimeEdit()->text().replace(QChar(0x20), QChar(0x202f)); };
        EXPECT_EQ(shown(), QString::fromUtf8(c.shownBefore));
        EXPECT_EQ(dialog.GetTime(), QStringLiteral("07:05:00"));
        dialog.GetTimeEdit()->setTime(QTime(13, 45));
        EXPECT_EQ(shown(), QString::fromUtf8(c.shownAfter));
        EXPECT_EQ(Script::Press(dialog, "ok"), int(QDialog::Accepted));
        EXPECT_EQ(dialog.GetTime(), QStringLiteral("13:45:00"));
    }
    // What the file holds when no time was set, or something unreadable.
    for (const char* stored : {"", "25:00:00", "7 pm", "00:00:00"})
        EXPECT_EQ(
            CToviSetTimeDlg(QDate(2026, 5, 5), QString(), QLatin1String(stored), QLocale::c()).GetTime(),
            QStringLiteral("00:00:00"))
            << stored;
}

// The caller's caption, today to start with, and no day outside 2000-2035.
TEST_F(CalendarDialogs, GoToDateKeepsToTheCalendarsYears)
{
    for (const char* caption : {"Go To Date", "Copy From Date"})
    {
        CToviGoToDateDlg dialog(QLatin1String(caption), QLocale::c());
        EXPECT_EQ(dialog.windowTitle(), QLatin1String(caption));
        EXPECT_EQ(dialog.GetDate(), QDate::currentDate());
    }
    struct
    {
        QDate typed;
        QDate result;
    } const cases[] = {
        {QDate(1999, 12, 31), QDate(2000, 1, 1)}, {QDate(2000, 1, 1), QDate(2000, 1, 1)},
        {QDate(2016, 2, 29), QDate(2016, 2, 29)}, {QDate(2035, 12, 31), QDate(2035, 12, 31)},
        {QDate(2036, 1, 1), QDate(2035, 12, 31)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.typed.toString(Qt::ISODate).toStdString());
        CToviGoToDateDlg dialog(QStringLiteral("Go To Date"), QLocale::c());
        dialog.GetDateEdit()->setDate(c.typed);
        EXPECT_EQ(Script::Press(dialog, "ok"), int(QDialog::Accepted));
        EXPECT_EQ(dialog.GetDate(), c.result);
    }
}

// The reminder text: its cue, its length, the characters it refuses when
// typed or pasted, the day it goes on and the counts checked on OK.
TEST_F(CalendarDialogs, ReminderTextRefusesCharactersAndChecksCounts)
{
    CToviReminderDlg dialog(QDate(2026, 7, 14), QLocale::c());
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Set Reminder Text"));
    EXPECT_EQ(dialog.GetEdit()->placeholderText(),
              QStringLiteral("<Enter a short reminder description here>"));
    EXPECT_EQ(dialog.focusWidget(), dialog.GetEdit());
    EXPECT_EQ(dialog.GetDate(), QDate(2026, 7, 14));
    for (const char* label : {"Recur every", "day(s)", "End after", "ocurrence(s)"})
        EXPECT_TRUE(labels(dialog).contains(QLatin1String(label))) << label;

    for (const QChar refused : QStringLiteral("\\/:*?\"|'<>&%_$;"))
    {
        dialog.GetEdit()->clear();
        QTest::keyClicks(dialog.GetEdit(), QStringLiteral("Gym") + refused + QStringLiteral("day"));
        EXPECT_EQ(dialog.GetText(), QStringLiteral("Gymday")) << QString(refused).toStdString();
    }
    dialog.GetEdit()->setText(QStringLiteral("Pay <gym> fee: 50% & more; it's $40_now"));
    EXPECT_EQ(dialog.GetText(), QStringLiteral("Pay gym fee 50  more its 40now"));
    dialog.GetEdit()->setText(QStringLiteral(u"Lauf um den Süßsee – 10 km, früh!"));
    EXPECT_EQ(dialog.GetText(), QStringLiteral(u"Lauf um den Süßsee – 10 km, früh!"));
    dialog.GetEdit()->setText(QString(200, QLatin1Char('x')));
    EXPECT_EQ(dialog.GetText().size(), CToviReminderDlg::kMaxText);

    dialog.GetDateEdit()->setDate(QDate(1990, 1, 1));
    EXPECT_EQ(dialog.GetDate(), QDate(2000, 1, 1));
    dialog.GetDateEdit()->setDate(QDate(2026, 7, 15));

    struct
    {
        QSpinBox* edit;
        const char* typed;
        const char* message; // empty: accepted
    } const counts[] = {
        {dialog.GetRecurEdit(), "", "Please enter an integer between 1 and 35."},
        {dialog.GetRecurEdit(), "36", "Please enter an integer between 1 and 35."},
        {dialog.GetEndAfterEdit(), "0", "Please enter an integer between 1 and 24."},
        {dialog.GetEndAfterEdit(), "25", "Please enter an integer between 1 and 24."},
    };
    for (const auto& c : counts)
    {
        SCOPED_TRACE(c.typed);
        QLineEdit* line = c.edit->findChild<QLineEdit*>();
        ASSERT_NE(line, nullptr);
        line->setText(QLatin1String(c.typed));
        toviMessageBoxScript answers;
        EXPECT_EQ(Script::Press(dialog, "ok"), int(QDialog::Rejected));
        ASSERT_EQ(answers.Count(), 1);
        EXPECT_EQ(answers.Last().text, QLatin1String(c.message));
        c.edit->setValue(1);
    }
    dialog.GetRecurEdit()->setValue(35);
    dialog.GetEndAfterEdit()->setValue(24);
    toviMessageBoxScript none;
    EXPECT_EQ(Script::Press(dialog, "ok"), int(QDialog::Accepted));
    EXPECT_EQ(none.Count(), 0);
    EXPECT_EQ(dialog.GetText(), QString(150, QLatin1Char('x')));
    EXPECT_EQ(dialog.GetDate(), QDate(2026, 7, 15));
}

// The main window opening what the calendar asks for.
class CalendarItems : public toviLoggedInFrameTest
{
protected:
    CalendarItems() : toviLoggedInFrameTest(kUser) {}

    // The rows of EventItem, "identifier: data", in insertion order.
    static QStringList Rows()
    {
        CToviDatabase db;
        EXPECT_EQ(db.Connect(CToviPathBuilder::GetProfileDbPath(kUser)), toviSuccess);
        const auto rows =
            db.GetRecordset("SELECT EventItemIdentifier, EventItemData FROM EventItem ORDER BY EventItemID");
        QStringList out;
        for (rows->MoveFirst(); !rows->IsEOF(); rows->MoveNext())
            out << rows->GetValue(0).toString() + QStringLiteral(": ") + rows->GetValue(1).toString();
        return out;
    }
    static void Insert(const QString& id, const QString& data)
    {
        CToviDatabase db;
        ASSERT_EQ(db.Connect(CToviPathBuilder::GetProfileDbPath(kUser)), toviSuccess);
        ASSERT_EQ(db.Execute(QStringLiteral("INSERT INTO EventItem (EventItemIdentifier, EventItemData) "
                                            "VALUES (?, ?)"),
                             {id, data}),
                  toviSuccess);
    }
};

// A workout file and a meal file open in their builders like any file: the
// band shows the builder's title and the way back is not recorded.
TEST_F(CalendarItems, FilesOpenInTheirBuilder)
{
    struct
    {
        toviModuleType type;
        int slot;
        const char* typeWord;
        const char* name;
    } const cases[] = {
        {toviModuleWorkout, CMainFrame::SlotWorkout, "workout", "Tom's Plan"},
        {toviModuleDiet, CMainFrame::SlotDiet, "diet", "Breakfasts"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        frame->SendCommand(toviCommand::Calendar);
        const QList<int> back = frame->GetBackHistory();
        CToviModuleData data(kUser, c.type);
        const QString id = AddFile(data, itemDocument(c.typeWord, QLatin1String(c.name), {"One"}));
        ASSERT_TRUE(frame->LoadCalendarItem(id, c.type));
        EXPECT_EQ(frame->CurrentModule(), c.slot);
        EXPECT_EQ(frame->GetTitleBar()->GetTitle(), CMainFrame::ModuleTitle(c.slot));
        EXPECT_EQ(frame->GetBackHistory(), back);
        CToviBuilderView* view = frame->GetBuilderView(c.slot);
        EXPECT_TRUE(view->IsFileOpen());
        EXPECT_FALSE(view->IsOpenedFromCalendar());
        EXPECT_TRUE(view->RunCommand(toviBuilderCommand::Close));
        EXPECT_EQ(frame->CurrentModule(), c.slot); // a file closes where it is
    }
}

// A day's snapshot opens from its EventItem row with the calendar's band;
// an edit saved changes that row only (no second row, the other day's row
// as it was); Close goes back to the calendar; a missing row is reported.
TEST_F(CalendarItems, SnapshotOpensEditsItsRowAndReturns)
{
    const QString entry = QStringLiteral("_EVE_05042026_00002af9");
    const QString other = QStringLiteral("_EVE_06042026_00002af9");
    const QString sheet = itemDocument("diet", QStringLiteral("Meal Sheet"), {"Tom's Lunch"});
    Insert(entry, sheet);
    Insert(other, sheet);
    frame->SendCommand(toviCommand::Calendar);
    const QList<int> back = frame->GetBackHistory();

    ASSERT_TRUE(frame->LoadCalendarItem(entry, toviModuleDiet));
    CToviBuilderView* view = frame->GetBuilderView(CMainFrame::SlotDiet);
    EXPECT_EQ(frame->CurrentModule(), CMainFrame::SlotDiet);
    EXPECT_EQ(frame->GetTitleBar()->GetTitle(), toviBandTitle(*frame, CMainFrame::SlotCalendar));
    EXPECT_EQ(frame->GetBackHistory(), back);
    EXPECT_TRUE(view->IsOpenedFromCalendar());

    // The part's "Notes" value, edited as in the property tree.
    CToviPropModel& model = view->GetDocument().Model();
    const auto notesOfLunch = [&]
    {
        for (int row = 0; row < model.rowCount(); ++row)
        {
            const QModelIndex part = model.index(row, 0);
            if (model.GetItemData(part).csName != QStringLiteral("Tom's Lunch"))
                continue;
            for (int child = 0; child < model.rowCount(part); ++child)
                if (model.GetItemData(model.index(child, 0, part)).csName == QStringLiteral("Notes"))
                    return model.index(child, 0, part);
        }
        return QModelIndex();
    };
    const QModelIndex notes = notesOfLunch();
    ASSERT_TRUE(notes.isValid());
    ASSERT_TRUE(model.setData(notes.siblingAtColumn(1), QStringLiteral("rice, then 'tea' & <cake>")));
    {
        toviMessageBoxScript answers;
        EXPECT_TRUE(view->RunCommand(toviBuilderCommand::Save));
        EXPECT_EQ(answers.Last().text, QStringLiteral("The file has been successfully saved."));
    }
    const QStringList rows = Rows();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_TRUE(rows[0].startsWith(entry + QStringLiteral(": ")));
    EXPECT_TRUE(rows[0].contains(QStringLiteral("rice, then 'tea' &amp; &lt;cake&gt;")) ||
                rows[0].contains(QStringLiteral("<![CDATA[rice, then 'tea' & <cake>]]>")))
        << rows[0].toStdString();
    EXPECT_EQ(rows[1], other + QStringLiteral(": ") + sheet);

    EXPECT_TRUE(view->RunCommand(toviBuilderCommand::Close));
    EXPECT_EQ(frame->CurrentModule(), CMainFrame::SlotCalendar);
    EXPECT_FALSE(view->IsFileOpen());

    // Opened again, the edit is there.
    ASSERT_TRUE(frame->LoadCalendarItem(entry, toviModuleDiet));
    ASSERT_TRUE(notesOfLunch().isValid());
    EXPECT_EQ(model.GetItemData(notesOfLunch()).csValue, QStringLiteral("rice, then 'tea' & <cake>"));
    EXPECT_TRUE(view->RunCommand(toviBuilderCommand::Close));

    toviMessageBoxScript answers;
    EXPECT_FALSE(frame->LoadCalendarItem(QStringLiteral("_EVE_07042026_00002af9"), toviModuleDiet));
    ASSERT_EQ(answers.Count(), 1);
    EXPECT_EQ(answers.Last().text, QStringLiteral("An error occured while loading the item data."));
    EXPECT_EQ(Rows().size(), 2);
}
} // namespace

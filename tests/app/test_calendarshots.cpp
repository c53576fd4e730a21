// Pictures of the calendar's dialogs on a real (virtual) display: Add
// Workouts with a file chosen and workouts selected, Set Time on a 12-hour
// clock, Go To Date and Set Reminder Text. They stay beside the test results
// for people to look at; the checks are what must be visible in them.

#include "CToviAddEventsDlg.h"
#include "CToviEditEx.h"
#include "CToviFileTree.h"
#include "CToviGoToDateDlg.h"
#include "CToviListCtrl.h"
#include "CToviModuleData.h"
#include "CToviReminderDlg.h"
#include "CToviSetTimeDlg.h"
#include "toviProfileTestUtils.h"
#include "toviScreenshot.h"

#include <QDateEdit>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimeEdit>
#include <gtest/gtest.h>

namespace
{
// Shows the dialog and waits until the window system has exposed it. It then processes events for
// 50 ms so pending paints land before the grab. Returns false when exposure times out or the image
// cannot be written, so the caller's EXPECT reports a missing shot.
bool save(QWidget& dialog, const char* name)
{
    dialog.show();
    if (!QTest::qWaitForWindowExposed(&dialog))
        return false;
    QTest::qWait(50);
    toviExpectNoStoredCodes(dialog, QLatin1String(name));
    return dialog.grab().toImage().save(shotFile(QLatin1String(name)));
}

// Builds a minimal workout item document with the parts in the order given. The item name and each
// part name go through toHtmlEscaped, which turns <, >, & and double quotes into entities, so they
// stay valid inside the double-quoted attributes.
QString workoutFile(const char* name, const QStringList& parts)
{
    QString text = QStringLiteral("<?xml version=\"1.0\" encoding=\"windows-1252\" ?>\n"
                                  "<item id=\"0\" type=\"workout\" name=\"%1\" readonly=\"0\">\n"
                                  "<header name=\"General\"/>\n")
                       .arg(QString::fromUtf8(name).toHtmlEscaped());
    for (const QString& part : parts)
        text += QStringLiteral("<part name=\"%1\"/>\n").arg(part.toHtmlEscaped());
    return text + QStringLiteral("</item>\n");
}

TEST(CalendarShots, Dialogs)
{
    const QString user = QStringLiteral("Priya Nair");
    // Starts from an empty data folder so this profile's items are the only ones the dialogs can
    // show; an empty string from profile creation counts as success.
    toviTestClearDataFolder();
    ASSERT_EQ(toviTestCreateProfile(user, "pw"), QString());
    // The US English locale fixes the 12-hour clock and month/day/year date text that the checks
    // below expect, whatever the machine's own locale is.
    const QLocale us(QLocale::English, QLocale::UnitedStates);

    CToviModuleData data(user, toviModuleWorkout);
    ASSERT_TRUE(data.NewFolder(QStringLiteral("Spring Block")));
    // AddItem returns the new item's identifier, which the tree lookup below needs; when it is
    // empty the last error is printed with the failed assertion.
    const QString block =
        data.AddItem(workoutFile("Strength Block – Week 3", {"Workout A", "Workout B", "Tom's Mobility"}),
                     true, QStringLiteral("Spring Block"));
    ASSERT_FALSE(block.isEmpty()) << data.GetLastError().toStdString();
    // A second file outside the folder gives the tree more than one entry in the picture.
    ASSERT_FALSE(data.AddItem(workoutFile("Easy Runs", {"5 km", "Intervals"}), true, QString()).isEmpty());

    CToviAddEventsDlg add(data, {QDate(2026, 5, 4)}, {});
    add.GetTree()->expandAll();
    add.GetTree()->setCurrentItem(add.GetTree()->FindItem(block));
    // Rows 0 and 2 are added to the selected list in one click; afterwards only row 1 stays
    // selected, so the shot shows both lists with something picked.
    add.GetAvailableList()->SelectItem(0);
    add.GetAvailableList()->SelectItem(2);
    add.GetAddButton()->click();
    add.GetAvailableList()->DeselectAllItems();
    add.GetAvailableList()->SelectItem(1);
    // Exactly the two rows added above must be in the selected list before the picture is taken.
    ASSERT_EQ(add.GetSelectedList()->GetItemCount(), 2);
    EXPECT_TRUE(save(add, "calendar-add-workouts.png"));
    // The button states are checked after the grab, so they match what the saved picture shows.
    EXPECT_TRUE(add.GetAddButton()->isEnabled());
    EXPECT_FALSE(add.GetRemoveButton()->isEnabled());

    // The time is passed as 24-hour text; under the US locale the edit must show it with a PM
    // suffix.
    CToviSetTimeDlg time(QDate(2026, 5, 5), QStringLiteral("Tom's Mobility"), QStringLiteral("18:30:00"), us);
    EXPECT_TRUE(save(time, "calendar-set-time.png"));
    EXPECT_TRUE(time.GetTimeEdit()->text().endsWith(QLatin1String("PM")));
    // The label must be at least as wide as its preferred size, so the item name is not clipped in
    // the shot.
    EXPECT_GE(time.GetLabel()->width(), time.GetLabel()->sizeHint().width());

    CToviGoToDateDlg go(QStringLiteral("Go To Date"), us);
    go.GetDateEdit()->setDate(QDate(2026, 12, 24));
    EXPECT_TRUE(save(go, "calendar-go-to-date.png"));
    // The locale formats the date as month/day/year, with no leading zero added.
    EXPECT_EQ(go.GetDateEdit()->text(), QStringLiteral("12/24/2026"));

    CToviReminderDlg reminder(QDate(2026, 7, 14), us);
    // The same dialog is shot twice, once with no text and once after setting it, so both states
    // are on record.
    EXPECT_TRUE(save(reminder, "calendar-reminder-empty.png"));
    reminder.GetEdit()->setText(QStringLiteral("Renew the gym card, bring the towel"));
    EXPECT_TRUE(save(reminder, "calendar-reminder.png"));
    // The month has no leading zero in the locale's short date format.
    EXPECT_EQ(reminder.GetDateEdit()->text(), QStringLiteral("7/14/2026"));
}
} // namespace

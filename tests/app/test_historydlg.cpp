// Import Workout History as the File menu runs it, on a real profile, with
// the user played through the seams: the file dialog, the preview (the
// workouts, the refused rows with their reasons, Import only when something
// is imported) and the summary. With TOVI_SCREENSHOT_DIR set the preview's
// picture is kept there.

#include "CToviCalendarData.h"
#include "CToviDatabase.h"
#include "CToviImportHistoryDlg.h"
#include "CToviPathBuilder.h"
#include "toviBuilderTestUtils.h"
#include "toviFileDialogScript.h"
#include "toviHistoryCommands.h"
#include "toviMessageBoxScript.h"
#include "toviProfileTestUtils.h"
#include "toviQStringPrint.h"
#include "toviTestApplication.h"

#include <QDir>
#include <QLabel>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace
{
using Script = toviDialogScript;

// The profile that SetUp creates for every test, and the one that Count and Entries read back.
const QString kUser = QStringLiteral("Ann");
// A fixed today, so workouts are judged past or future against a known day: the Strong fixture's 1
// Jan 2099 workout lies after it and comes out as skipped.
const QDate kToday(2024, 6, 30);

QString fixture(const char* name)
{
    // The folder comes from the TOVI_HISTORY_FIXTURES macro at build time; name is appended after
    // a slash.
    return QStringLiteral(TOVI_HISTORY_FIXTURES "/") + QLatin1String(name);
}

// Flattens each top-level row into its column texts joined by '|', so a row reads like "6 Mar
// 2024|18:00:00|Leg Day|Import|2|barbell squat" and a whole table compares as one string list;
// child items are not read.
QStringList cells(const QTreeWidget* tree)
{
    QStringList rows;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
    {
        QStringList row;
        for (int column = 0; column < tree->columnCount(); ++column)
            row << tree->topLevelItem(i)->text(column);
        rows << row.join('|');
    }
    return rows;
}

// What the preview showed.
struct PreviewTag
{
    QString counts;
    QStringList workouts;
    QStringList refused;
    // Whether the refused-rows tree was visible, not whether it had rows.
    bool refusedShown = false;
    // The state of the dialog's child button named "ok", the Import button.
    bool importEnabled = false;
};

class HistoryCommands : public testing::Test
{
protected:
    // One test application serves the whole suite and is built before any test runs.
    static void SetUpTestSuite() { toviTestApplication(); }

    void SetUp() override
    {
        // The C locale keeps the preview's dates and numbers in the English forms the expectations
        // spell out, such as "4 Mar 2024".
        QLocale::setDefault(QLocale::c());
        // Each test starts from an empty data folder and a fresh profile; an empty string from
        // toviTestCreateProfile is success, and anything else stops the test.
        toviTestClearDataFolder();
        ASSERT_EQ(toviTestCreateProfile(kUser, "pw"), "");
    }

    // Reads the preview, keeps its picture when asked to, then presses button.
    static Script::Step Preview(PreviewTag& seen, const char* button)
    {
        // seen is captured by reference, so the PreviewTag must outlive the run of the script;
        // each test declares it before the block that holds the scripts.
        return Script::As<CToviImportHistoryDlg>(
            [&seen, button](CToviImportHistoryDlg& dialog)
            {
                seen.counts = dialog.GetCounts()->text();
                seen.workouts = cells(dialog.GetWorkouts());
                seen.refused = cells(dialog.GetRefused());
                seen.refusedShown = !dialog.GetRefused()->isHidden();
                seen.importEnabled = dialog.findChild<QPushButton*>("ok")->isEnabled();
                // The dialog is shown and events are processed before grab, so the picture holds a
                // laid-out, painted dialog.
                if (const QString folder = qEnvironmentVariable("TOVI_SCREENSHOT_DIR"); !folder.isEmpty())
                {
                    dialog.show();
                    QCoreApplication::processEvents();
                    dialog.grab().save(folder + "/import-history-preview.png");
                }
                return Script::Press(dialog, button);
            });
    }
    static int Count(const char* table)
    {
        // Opens the profile database anew on each call, so it reads what the import left stored,
        // not any open connection.
        CToviDatabase db;
        EXPECT_EQ(db.Connect(CToviPathBuilder::GetProfileDbPath(kUser)), toviSuccess);
        const auto rows = db.GetDisconnectedRecordset(QStringLiteral("SELECT COUNT(*) FROM ") + table);
        rows->MoveFirst();
        // COUNT(*) gives one row with one column; that value is the table's row count.
        return rows->GetValue(0).toInt();
    }
    // Lists each calendar item of the day as "name (parentId)", for example "Upper A (Hevy)"; an
    // empty list means nothing was stored on that day.
    static QStringList Entries(const QDate& day)
    {
        QStringList names;
        for (const toviCalendarItemTag& item : CToviCalendarData(kUser).ReadDay(day).items)
            names << item.name + " (" + item.parentId + ')';
        return names;
    }
};

TEST_F(HistoryCommands, PreviewShowsRefusedRowsAndCancelStoresNothing)
{
    const QString library = CToviPathBuilder::GetProfileLibraryDataPath(kUser);
    // The library file's bytes are kept to prove that Cancel leaves it unchanged byte for byte.
    const QByteArray libraryBefore = toviTestRead(library);
    PreviewTag seen;
    {
        // The file dialog answers with the fixture's path, the preview step presses cancel, and
        // answers records any message box; the block ends the scripts before the checks below.
        toviFileDialogScript files{fixture("strong.csv")};
        Script dialogs{Preview(seen, "cancel")};
        toviMessageBoxScript answers;
        // The return is the number of workouts imported: 0 here, and 2 in the next test, where the
        // summary also says 2.
        EXPECT_EQ(toviImportWorkoutHistory(nullptr, kUser, kToday), 0);
        EXPECT_EQ(answers.Count(), 0);
        ASSERT_EQ(files.Count(), 1);
        EXPECT_EQ(files.Last().kind, toviFileDialogOpen);
        EXPECT_EQ(files.Last().caption, "Import Workout History");
        EXPECT_EQ(files.Last().filter, "CSV Files (*.csv)");
    }
    // The two workouts to import and the one skipped make the three workout rows below; the four
    // refused rows follow.
    EXPECT_EQ(seen.counts, "strong.csv (Strong): workouts to import: 2, skipped: 1, rows refused: 4.");
    EXPECT_EQ(
        seen.workouts,
        (QStringList{
            "4 Mar 2024|07:30:00|Push Day|Import|3|Bench Press (Barbell) (new), Running (Treadmill) (new)",
            "6 Mar 2024|18:00:00|Leg Day|Import|2|barbell squat",
            "1 Jan 2099|10:00:00|Future Day|Skipped: it lies in the future|1|Barbell Squat"}));
    // Each refused row gives the file's line number and then the reason.
    EXPECT_EQ(seen.refused,
              (QStringList{"4|bad number in \"Weight\": \"eighty\"", "7|bad date: \"2024-02-30 18:00:00\"",
                           "10|4 columns where the first line names 12", "11|no value in \"Workout Name\""}));
    EXPECT_TRUE(seen.refusedShown);
    EXPECT_TRUE(seen.importEnabled);
    // Cancel stores nothing.
    EXPECT_EQ(Count("EventItem"), 0);
    EXPECT_EQ(Count("StatsItem"), 0);
    EXPECT_EQ(toviTestRead(library), libraryBefore);
    EXPECT_TRUE(Entries(QDate(2024, 3, 4)).isEmpty());
}

TEST_F(HistoryCommands, ImportStoresAndSummarisesThenNothingIsLeft)
{
    PreviewTag seen;
    {
        toviFileDialogScript files{fixture("hevy-kg.csv")};
        Script dialogs{Preview(seen, "ok")};
        toviMessageBoxScript answers;
        // A completed import ends with exactly one message box, the summary.
        EXPECT_EQ(toviImportWorkoutHistory(nullptr, kUser, kToday), 2);
        ASSERT_EQ(answers.Count(), 1);
        // The shipped library knows the squat and the treadmill run.
        EXPECT_EQ(answers.Last().text,
                  "Workouts added to the calendar: 2\nExercises added to the library: 1\n"
                  "Values added to the statistics: 4");
    }
    // The sets counted, the warm-ups among them said.
    EXPECT_TRUE(seen.workouts.first().startsWith("5 Mar 2024|18:07:00|Upper A|Import|3 (warm-ups: 1)|"))
        << seen.workouts.first();
    EXPECT_EQ(Entries(QDate(2024, 3, 5)), QStringList{"Upper A (Hevy)"});
    EXPECT_EQ(Entries(QDate(2024, 3, 7)), QStringList{"Lower A (Hevy)"});
    EXPECT_EQ(Count("EventItem"), 2);

    // Again: everything is imported already, and Import cannot be pressed.
    {
        // The same file again: every workout is already stored, so Import stays disabled, and
        // although the step asks for ok, the call returns 0 and shows no summary.
        toviFileDialogScript files{fixture("hevy-kg.csv")};
        Script dialogs{Preview(seen, "ok")};
        toviMessageBoxScript answers;
        EXPECT_EQ(toviImportWorkoutHistory(nullptr, kUser, kToday), 0);
        EXPECT_EQ(answers.Count(), 0);
    }
    EXPECT_FALSE(seen.importEnabled);
    EXPECT_TRUE(seen.workouts.first().contains("|Skipped: imported already|")) << seen.workouts.first();
    // Still two events, so the second run stored no duplicates.
    EXPECT_EQ(Count("EventItem"), 2);
}

// No preview opens (the script has no step for one).
TEST_F(HistoryCommands, UnknownFilesAreRefusedWithoutPreview)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("weights.csv");
    // The header names neither a Strong nor a Hevy layout.
    ASSERT_TRUE(toviTestWrite(path, "Date,Weight\n2024-01-01,80\n"));
    // Two answers: the path for the first call, and an empty string that stands for a cancelled
    // dialog in the second call.
    toviFileDialogScript files{path, QString()};
    // The dialog script has no steps, so the preview must never open.
    Script dialogs{};
    toviMessageBoxScript answers;
    EXPECT_EQ(toviImportWorkoutHistory(nullptr, kUser, kToday), 0);
    ASSERT_EQ(answers.Count(), 1);
    // The refusal explains itself by comparing the header with the columns a Strong export names.
    EXPECT_TRUE(answers.Last().text.contains("where a Strong export names")) << answers.Last().text;
    // A cancelled file dialog does nothing at all.
    EXPECT_EQ(toviImportWorkoutHistory(nullptr, kUser, kToday), 0);
    // The count stays at 1: a cancelled file dialog shows no message box.
    EXPECT_EQ(answers.Count(), 1);
    EXPECT_EQ(Count("EventItem"), 0);
}
} // namespace

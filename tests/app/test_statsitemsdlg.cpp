// The lists of statistic items to choose from: what they offer, in which
// order, and what a choice of rows gives back, played through the dialogs'
// seam as the sheet and the report editor run them.

#include "CToviListCtrl.h"
#include "CToviStatsItemsDlg.h"
#include "toviBuilderTestUtils.h"
#include "toviQStringPrint.h"
#include "toviTestApplication.h"

#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

namespace
{
// Each test builds a list dialog from plain item tags, reads its title, prompt and list columns,
// selects rows by index and checks what the dialog returns. The last test drives the static Choose
// entry point through a scripted dialog instead. SetUpTestSuite calls toviTestApplication once,
// before any test of the suite runs, because the dialogs are widgets.
class StatsItemsDialogs : public testing::Test
{
protected:
    static void SetUpTestSuite() { toviTestApplication(); }
};

// Collects one column's text for every row, top to bottom, so a whole list can be compared in one
// check.
QStringList column(const CToviListCtrl* list, int index)
{
    QStringList texts;
    for (int row = 0; row < list->GetItemCount(); ++row)
        texts << list->GetItemText(row, index);
    return texts;
}

// Four body items, not in name order, so the list can be checked for keeping its input order.
// Their storage strings are expected to show as short units in the second column: kg, cm, % and
// bpm.
const QList<toviStatsItemTag> kBody = {
    {"Weight", "General", "weight", 0},
    {"Waist", "Measurements", "length", 0},
    {"Body Fat", "General", "percentage", 0},
    {"Resting Heart Rate", "General", "$PRECISION0 (bpm)", 0},
};

TEST_F(StatsItemsDialogs, BodyItemsShowNameAndStorageAndGiveTheChosenInTheirOrder)
{
    CToviBodyStatsItemsDlg dialog(kBody);
    EXPECT_EQ(dialog.windowTitle(), "Body Statistic Items");
    EXPECT_EQ(dialog.findChild<QLabel*>("prompt")->text(), "Select the items you would like to include:");
    const CToviListCtrl* list = dialog.GetList();
    EXPECT_EQ(list->headerItem()->text(0), "Name");
    EXPECT_EQ(list->headerItem()->text(1), "Storage");
    EXPECT_EQ(column(list, 0), QStringList({"Weight", "Waist", "Body Fat", "Resting Heart Rate"}));
    EXPECT_EQ(column(list, 1), QStringList({"kg", "cm", "%", "bpm"}));

    // Nothing chosen yet: OK waits for a row.
    EXPECT_FALSE(dialog.GetOkButton()->isEnabled());
    dialog.GetList()->SelectItem(3);
    // Rows are selected as 3 and then 1, yet they come back as rows 1 and then 3. The selection is
    // returned in list order, not click order.
    dialog.GetList()->SelectItem(1);
    EXPECT_TRUE(dialog.GetOkButton()->isEnabled());
    EXPECT_EQ(dialog.GetSelectedItems(), QList<toviStatsItemTag>({kBody[1], kBody[3]}));
}

TEST_F(StatsItemsDialogs, ExercisesAreSortedByNameAndKeepTheirIds)
{
    const QList<toviStatsExerciseTag> exercises = {
        {"ex3", "squat"}, {"ex1", "Bench Press"}, {"ex2", "Rowing, 2 km"}, {"ex4", "Deadlift"}};
    CToviExerciseStatsItemsDlg dialog(exercises);
    EXPECT_EQ(dialog.windowTitle(), "Exercise Statistic Items");
    EXPECT_EQ(dialog.findChild<QLabel*>("prompt")->text(), CToviStatsItemsDlg::Prompt());
    EXPECT_EQ(dialog.GetList()->columnCount(), 1);
    // The list is in name order rather than input order. So row 3 is "squat" with id ex3, and row
    // 0 is "Bench Press" with id ex1.
    EXPECT_EQ(column(dialog.GetList(), 0), QStringList({"Bench Press", "Deadlift", "Rowing, 2 km", "squat"}));

    dialog.GetList()->SelectItem(3);
    dialog.GetList()->SelectItem(0);
    const QList<toviStatsExerciseTag> chosen = dialog.GetSelectedExercises();
    ASSERT_EQ(chosen.size(), 2);
    EXPECT_EQ(chosen[0].id, "ex1");
    EXPECT_EQ(chosen[1].id, "ex3");
}

TEST_F(StatsItemsDialogs, ChooseRunsThroughTheSeamAndCancelChoosesNothing)
{
    QList<toviStatsItemTag> chosen = {kBody[0]};
    {
        // Cancel answers the dialog, so Choose returns false and leaves chosen exactly as it was
        // passed in.
        toviDialogScript script{toviDialogScript::Cancel()};
        EXPECT_FALSE(CToviBodyStatsItemsDlg::Choose(nullptr, kBody, chosen));
    }
    EXPECT_EQ(chosen, QList<toviStatsItemTag>({kBody[0]}));

    {
        toviDialogScript script{toviDialogScript::As<CToviBodyStatsItemsDlg>(
            [](CToviBodyStatsItemsDlg& dialog)
            {
                dialog.GetList()->SelectItem(2);
                return toviDialogScript::Press(dialog, "ok");
            })};
        EXPECT_TRUE(CToviBodyStatsItemsDlg::Choose(nullptr, kBody, chosen));
    }
    // Choose replaces the list rather than adding to it: the earlier Weight is gone and only the
    // selected Body Fat remains.
    EXPECT_EQ(chosen, QList<toviStatsItemTag>({kBody[2]}));

    QList<toviStatsExerciseTag> exercises;
    {
        toviDialogScript script{toviDialogScript::As<CToviExerciseStatsItemsDlg>(
            [](CToviExerciseStatsItemsDlg& dialog)
            {
                dialog.GetList()->SelectItem(1);
                return toviDialogScript::Press(dialog, "ok");
            })};
        // Given Bike and then Arm Curl, the sorted list shows Arm Curl first. So row 1 is Bike,
        // and its id "b" is what comes back.
        EXPECT_TRUE(
            CToviExerciseStatsItemsDlg::Choose(nullptr, {{"b", "Bike"}, {"a", "Arm Curl"}}, exercises));
    }
    ASSERT_EQ(exercises.size(), 1);
    EXPECT_EQ(exercises[0].id, "b");
}
} // namespace

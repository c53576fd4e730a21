// Pictures of the statistics sheet on a real (virtual) display: a filled
// sheet in pounds, miles and inches, the list of body items to add, the
// question when a changed value was changed elsewhere meanwhile, and the
// preview of a scale's import that skips values the days hold already,
// computes Body Fat and lists a column of no statistic once.
// They stay beside the test results for people to look at; the checks are
// what must be visible in them.

#include "CToviDatabase.h"
#include "CToviImportStatsDlg.h"
#include "CToviListCtrl.h"
#include "CToviPathBuilder.h"
#include "CToviPropCtrl.h"
#include "CToviStatsCsv.h"
#include "CToviStatsItemsDlg.h"
#include "CToviStatsSheetDlg.h"
#include "toviProfileTestUtils.h"
#include "toviScreenshot.h"
#include "toviWindowDialogs.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace
{
// Two tests seed a profile's StatsItem rows directly, then show real dialogs, wait until they are
// exposed and save a picture of each with shoot. The first checks that every row's name and value
// and every button's text fit their cells. The second edits the sheet, changes the same value in
// the database, and catches the modal question raised by Save with a timer. It then feeds a
// scale's CSV to the import preview and checks the reason shown on each row.
const QString kUser = QStringLiteral("Priya Nair");

// Writes one row straight into the profile database, bypassing the sheet, and reports a failed
// connection or insert through the assertions.
void insert(const QDate& day, const QString& name, double value, int category, const QString& group,
            const QString& storage)
{
    CToviDatabase db;
    ASSERT_EQ(db.Connect(CToviPathBuilder::GetProfileDbPath(kUser)), toviSuccess);
    ASSERT_EQ(
        db.Execute(QStringLiteral("INSERT INTO StatsItem (StatsItemDate, StatsItemName, StatsItemValue, "
                                  "StatsItemCategory, StatsItemGroup, StatsItemStorage) "
                                  "VALUES (?, ?, ?, ?, ?, ?)"),
                   {day, name, value, category, group, storage}),
        toviSuccess);
}

// Shows the window, waits for it to be exposed, then runs events for 50 ms so layout and painting
// settle before a picture is taken. Returns false if the window is never exposed.
bool showAndWait(QWidget& window)
{
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return false;
    QTest::qWait(50);
    return true;
}

TEST(StatsShots, FilledSheetAndBodyItems)
{
    toviTestClearDataFolder();
    ASSERT_EQ(toviTestCreateProfile(kUser, "pw"), QString());
    const QDate day(2026, 5, 4);
    insert(day, "Weight", 80.0, 0, "General", "weight");
    insert(day, "Body Fat", 18.5, 0, "General", "percentage");
    insert(day, "Resting Heart Rate", 52, 0, "General", "$PRECISION0 (bpm)");
    insert(day, "Waist", 81.3, 0, "Measurements", "length");
    insert(day, "Hips", 98.0, 0, "Measurements", "length");
    // Exercise rows are grouped under the exercise's name. A body Weight and an exercise Weight
    // share a name.
    insert(day, "Distance", 42.1648914, 1, "Marathon Pace Run", "distance");
    insert(day, "Duration", 12345, 1, "Marathon Pace Run", "time");
    insert(day, "Average Heart Rate", 151, 1, "Marathon Pace Run", "$PRECISION0 (bpm)");
    insert(day, "Weight", 102.5, 1, "Tom's Bench Press", "weight");
    insert(day, "Reps", 5, 1, "Tom's Bench Press", "simple");

    const QLocale us(QLocale::English, QLocale::UnitedStates);
    const toviStatsUnitsTag imperial{QStringLiteral("inch"), QStringLiteral("lb"), QStringLiteral("mile")};
    CToviStatsSheetDlg sheet(kUser, day, imperial, us);
    CToviPropCtrl* props = sheet.GetPropCtrl();
    // The first root is made current so that the picture shows a selection.
    props->setCurrentIndex(props->GetPropModel()->index(0, 0));
    ASSERT_TRUE(showAndWait(sheet));
    shoot(sheet, QStringLiteral("stats-sheet"));

    // Every row is shown with its whole name and value.
    const QFontMetrics metrics(props->font());
    // Counts the value rows reached; all ten inserted rows should be found.
    int rows = 0;
    const std::function<void(const QModelIndex&)> visit = [&](const QModelIndex& parent)
    {
        const CToviPropModel* model = props->GetPropModel();
        for (int row = 0; row < model->rowCount(parent); ++row)
        {
            const QModelIndex node = model->index(row, 0, parent);
            const QString value = model->GetDisplayValue(node);
            if (!value.isEmpty())
            {
                ++rows;
                // The value cell must lie wholly inside the viewport and be at least as wide as
                // the text's advance, so nothing is cut off or scrolled away.
                const QRect shown = props->visualRect(node.siblingAtColumn(1));
                EXPECT_TRUE(props->viewport()->rect().contains(shown)) << value.toStdString();
                EXPECT_GE(shown.width(), metrics.horizontalAdvance(value)) << value.toStdString();
                // The name cell's right edge, its left plus its width, must reach the name's
                // advance. This allows for the indentation before the name.
                EXPECT_GE(props->visualRect(node).width() + props->visualRect(node).left(),
                          metrics.horizontalAdvance(model->GetDisplayName(node)))
                    << model->GetDisplayName(node).toStdString();
            }
            visit(node);
        }
    };
    visit({});
    EXPECT_EQ(rows, 10);
    // The mnemonic '&' is not drawn, so it is removed before each button's text is measured.
    for (QPushButton* button : sheet.findChildren<QPushButton*>())
        EXPECT_GE(button->width(), QFontMetrics(button->font()).horizontalAdvance(button->text().remove('&')))
            << button->text().toStdString();

    QList<toviStatsItemTag> body;
    ASSERT_TRUE(CToviStatsCatalog(kUser).GetBodyItems(body));
    CToviBodyStatsItemsDlg items(body);
    // Rows 1 and 3 are selected so the picture shows a choice and OK is enabled.
    items.GetList()->SelectItem(1);
    items.GetList()->SelectItem(3);
    ASSERT_TRUE(showAndWait(items));
    shoot(items, QStringLiteral("stats-body-items"));
    EXPECT_TRUE(items.GetOkButton()->isEnabled());
}

TEST(StatsShots, ConflictQuestionAndImportPreview)
{
    toviTestClearDataFolder();
    ASSERT_EQ(toviTestCreateProfile(kUser, "pw"), QString());
    const QDate day(2026, 10, 14);
    // There is only one row, so the UPDATE below, which has no WHERE clause, changes just this
    // Weight to 81.
    insert(day, "Weight", 80.0, 0, "General", "weight");
    const toviStatsUnitsTag metric{QStringLiteral("cm"), QStringLiteral("kg"), QStringLiteral("km")};
    const QLocale us(QLocale::English, QLocale::UnitedStates);

    // The sheet's weight changed by the user and, meanwhile, elsewhere.
    CToviStatsSheetDlg sheet(kUser, day, metric, us);
    ASSERT_TRUE(showAndWait(sheet));
    CToviPropCtrl* props = sheet.GetPropCtrl();
    CToviPropModel* model = props->GetPropModel();
    QModelIndex weight;
    const std::function<void(const QModelIndex&)> find = [&](const QModelIndex& parent)
    {
        for (int row = 0; row < model->rowCount(parent); ++row)
        {
            const QModelIndex node = model->index(row, 0, parent);
            if (model->GetDisplayName(node) == QLatin1String("Weight"))
                weight = node;
            find(node);
        }
    };
    find({});
    ASSERT_TRUE(weight.isValid());
    // The sheet's copy is edited to 79.5 before the database changes, so Save finds its starting
    // value outdated.
    ASSERT_TRUE(model->setData(weight.siblingAtColumn(1), QStringLiteral("79.5"), Qt::EditRole));
    {
        CToviDatabase db;
        ASSERT_EQ(db.Connect(CToviPathBuilder::GetProfileDbPath(kUser)), toviSuccess);
        ASSERT_EQ(db.Execute(QStringLiteral("UPDATE StatsItem SET StatsItemValue = 81")), toviSuccess);
    }
    toviInstallWindowDialogs();
    QString question;
    // Save shows its question modally and waits. The timer fires during that wait, records the
    // text, takes the picture and rejects the box. If no message box is active, question stays
    // empty and the check below fails.
    QTimer::singleShot(200,
                       [&]
                       {
                           auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                           if (!box)
                               return;
                           question = box->text();
                           shoot(*box, QStringLiteral("stats-sheet-conflict"));
                           box->reject();
                       });
    // Rejecting the question makes Save return false.
    EXPECT_FALSE(sheet.Save());
    EXPECT_TRUE(question.startsWith("Some values of this day were changed by another program since the sheet "
                                    "was opened: Weight."))
        << question.toStdString();

    // A scale's export: the day's weight is there already, a second
    // weighing of the morning gives way to the first, Body Fat comes from
    // the fat mass, a column no statistic is named as is listed once and
    // the remarks not at all.
    CToviStatsCsv csv(kUser, metric);
    // Four readings over two days. 14 October already holds 81 after the update, and two of its
    // readings share 07:10:00. 15 October has readings at 07:22 and at 19:05. Bone mass matches no
    // statistic, and Comments holds remarks.
    ASSERT_TRUE(csv.ReadData("Date,\"Weight (kg)\",\"Fat mass (kg)\",\"Bone mass (kg)\",Comments\n"
                             "\"2026-10-15 19:05:00\",80.9,17.0,3.3,after dinner\n"
                             "\"2026-10-15 07:22:12\",80.23,16.85,3.3,\n"
                             "\"2026-10-14 07:10:00\",80.1,,3.3,\n"
                             "\"2026-10-14 07:10:00\",81.0,,3.2,\n"));
    CToviImportStatsDlg preview(csv, QStringLiteral("scale.csv"));
    ASSERT_TRUE(showAndWait(preview));
    shoot(preview, QStringLiteral("stats-import-preview"));
    // The reasons are read whole, not cut by the dialog's edge.
    EXPECT_LE(preview.GetRows()->header()->length(), preview.GetRows()->viewport()->width());
    QStringList shown;
    for (int i = 0; i < preview.GetRows()->topLevelItemCount(); ++i)
        shown << preview.GetRows()->topLevelItem(i)->text(preview.GetRows()->columnCount() - 1);
    EXPECT_TRUE(shown.contains("Skipped: the day already has a value: 81.0 kg"))
        << shown.join('|').toStdString();
    EXPECT_TRUE(shown.contains("Skipped: already imported")) << shown.join('|').toStdString();
    EXPECT_TRUE(shown.contains("Skipped: another measurement of that day; kept the one of 07:22"))
        << shown.join('|').toStdString();
    // The unmatched column is reported once, as the first row, together with the count of its four
    // values.
    EXPECT_EQ(shown.first(), "Skipped: no statistic named Bone mass; its 4 values are left out");
    EXPECT_EQ(shown.count("Added"), 2) << shown.join('|').toStdString();
    QStringList names;
    for (int i = 0; i < preview.GetRows()->topLevelItemCount(); ++i)
        names << preview.GetRows()->topLevelItem(i)->text(3);
    EXPECT_EQ(names.count("Body Fat from Fat mass and Weight"), 2) << names.join('|').toStdString();
}
} // namespace

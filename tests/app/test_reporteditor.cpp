// The report editor on a real profile, played as a user would on the
// offscreen platform: the range boxes, the name's refused characters, the
// item list and its buttons, and what OK saves or refuses. The wait box and
// the page texts of the reports view are checked here too, without a page.

#include "CToviEditEx.h"
#include "CToviListCtrl.h"
#include "CToviOptions.h"
#include "CToviReportDefinitions.h"
#include "CToviReportEditorDlg.h"
#include "CToviStatsItemsDlg.h"
#include "CToviWaitDlg.h"
#include "toviBuilderTestUtils.h"
#include "toviGetLoginObject.h"
#include "toviLoginScript.h"
#include "toviMessageBoxScript.h"
#include "toviProfileTestUtils.h"
#include "toviReportCommands.h"
#include "toviReportPage.h"
#include "toviReportTestUtils.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace
{
using Script = toviDialogScript;
using Range = CToviReportEditorDlg::Range;

const QString kUser = QStringLiteral("ines");

class ReportEditor : public testing::Test
{
protected:
    void SetUp() override
    {
        toviTestClearDataFolder();
        ASSERT_EQ(toviTestCreateProfile(kUser, "pw"), QString());
        ASSERT_EQ(toviTestLogIn(kUser), toviSuccess);
    }
    void TearDown() override { toviGetLoginObject()->LogOut(); }

    static QPushButton* Button(const CToviReportEditorDlg& editor, const char* name)
    {
        return editor.findChild<QPushButton*>(QLatin1String(name));
    }
    static QStringList Rows(const CToviReportEditorDlg& editor)
    {
        QStringList rows;
        const CToviListCtrl* list = editor.GetItemsList();
        for (int row = 0; row < list->GetItemCount(); ++row)
            rows << list->GetItemText(row, 0) + QLatin1Char('|') + list->GetItemText(row, 1) +
                        QLatin1Char('|') + list->GetItemText(row, 2);
        return rows;
    }
    static void SetWeekday(int weekday)
    {
        CToviOptions().SetNumber(QStringLiteral("calendar"), QStringLiteral("weekday"), weekday);
    }
};

// Each range box clears the others, shows its range in the disabled
// pickers (the week from the first weekday of the options) and, cleared,
// gives the pickers back with To limited to From onwards.
TEST_F(ReportEditor, RangeBoxes)
{
    const QDate today = QDate::currentDate();
    struct Case
    {
        Range range;
        int weekday;
    } cases[] = {
        {CToviReportEditorDlg::CurrentDay, 1},   {CToviReportEditorDlg::CurrentWeek, 1},
        {CToviReportEditorDlg::CurrentWeek, 2},  {CToviReportEditorDlg::CurrentWeek, 7},
        {CToviReportEditorDlg::CurrentMonth, 1}, {CToviReportEditorDlg::CurrentYear, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.range << " weekday " << c.weekday);
        SetWeekday(c.weekday);
        CToviReportEditorDlg editor(kUser);
        editor.OpenNew(false);
        editor.GetFromEdit()->setDate(QDate(2021, 3, 3));
        editor.GetToEdit()->setDate(QDate(2021, 3, 9));
        // Another box first: the one clicked last is the only one checked.
        const Range other = c.range == CToviReportEditorDlg::CurrentDay ? CToviReportEditorDlg::CurrentYear
                                                                        : CToviReportEditorDlg::CurrentDay;
        editor.GetRangeBox(other)->click();
        editor.GetRangeBox(c.range)->click();
        for (int box = 0; box < CToviReportEditorDlg::RangeCount; ++box)
            EXPECT_EQ(editor.GetRangeBox(Range(box))->isChecked(), box == c.range) << box;

        QDate first, last;
        ASSERT_TRUE(CToviReportDefinitions::ResolveRange(CToviReportEditorDlg::RangeToken(c.range),
                                                         CToviReportEditorDlg::RangeToken(c.range), today,
                                                         c.weekday, first, last));
        EXPECT_EQ(editor.GetFromEdit()->date(), first);
        EXPECT_EQ(editor.GetToEdit()->date(), last);
        EXPECT_EQ(last, today);
        EXPECT_LE(today.toJulianDay() - first.toJulianDay(),
                  c.range == CToviReportEditorDlg::CurrentWeek ? 6 : 366);
        EXPECT_FALSE(editor.GetFromEdit()->isEnabled());
        EXPECT_FALSE(editor.GetToEdit()->isEnabled());

        editor.GetRangeBox(c.range)->click();
        EXPECT_TRUE(editor.GetFromEdit()->isEnabled());
        EXPECT_TRUE(editor.GetToEdit()->isEnabled());
        EXPECT_EQ(editor.GetToEdit()->minimumDate(), editor.GetFromEdit()->date());
        EXPECT_EQ(editor.GetToEdit()->maximumDate(), QDate(2035, 12, 31));
    }
}

// OK stores the token of the checked box, the first of Year, Day, Month,
// Week when several are (Year over Day); with none, the two dates.
TEST_F(ReportEditor, OkStoresTheRangeToken)
{
    struct Case
    {
        QList<Range> checked;
        QString from, to;
    } cases[] = {
        {{CToviReportEditorDlg::CurrentDay, CToviReportEditorDlg::CurrentYear}, "$CURRYEAR", "$CURRYEAR"},
        {{CToviReportEditorDlg::CurrentWeek, CToviReportEditorDlg::CurrentMonth}, "$CURRMONTH", "$CURRMONTH"},
        {{CToviReportEditorDlg::CurrentWeek, CToviReportEditorDlg::CurrentDay}, "$CURRDAY", "$CURRDAY"},
        {{CToviReportEditorDlg::CurrentWeek}, "$CURRWEEK", "$CURRWEEK"},
        {{}, "03/02/2024", "29/02/2024"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.from.toStdString());
        CToviReportEditorDlg editor(kUser);
        editor.OpenNew(false);
        editor.GetNameEdit()->setText(QStringLiteral("Range"));
        editor.GetFromEdit()->setDate(QDate(2024, 2, 3));
        editor.GetToEdit()->setDate(QDate(2024, 2, 29));
        // Boxes checked together, as a definition of an older version may
        // have had them.
        for (Range range : c.checked)
        {
            QCheckBox* box = editor.GetRangeBox(range);
            const QSignalBlocker quiet(box);
            box->setChecked(true);
        }
        toviMessageBoxScript answers;
        ASSERT_EQ(Script::Press(editor, "ok"), int(QDialog::Accepted));
        EXPECT_EQ(answers.Count(), 0);
        toviReportDefinitionTag saved;
        ASSERT_TRUE(CToviReportDefinitions(kUser).Get(editor.GetDefinition().id, saved));
        EXPECT_EQ(saved.from, c.from);
        EXPECT_EQ(saved.to, c.to);
    }
}

// OK refuses an empty name and a From after To, saying why, keeping the
// dialog open and "charts.xml" as it was.
TEST_F(ReportEditor, OkRefusesEmptyNamesAndBackwardRanges)
{
    const QString path = CToviPathBuilder::GetProfileChartsPath(kUser);
    const QByteArray before = toviTestRead(path);
    struct Case
    {
        const char* name;
        QDate from, to;
        const char* message;
        const char* focus;
    } cases[] = {
        {"", QDate(2025, 1, 1), QDate(2025, 1, 2), CToviReportEditorDlg::kEmptyName, "name"},
        {"   ", QDate(2025, 1, 1), QDate(2025, 1, 2), CToviReportEditorDlg::kEmptyName, "name"},
        {"Backwards", QDate(2025, 1, 3), QDate(2025, 1, 2), CToviReportEditorDlg::kBadRange, "from"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.message);
        CToviReportEditorDlg editor(kUser);
        editor.OpenNew(true);
        editor.show();
        editor.GetNameEdit()->setText(QString::fromLatin1(c.name));
        editor.GetFromEdit()->setDate(c.from);
        // A To before From can be typed while the range was never limited.
        editor.GetToEdit()->setDateRange(QDate(2000, 1, 1), QDate(2035, 12, 31));
        editor.GetToEdit()->setDate(c.to);
        toviMessageBoxScript answers;
        EXPECT_EQ(Script::Press(editor, "ok"), int(QDialog::Rejected));
        ASSERT_EQ(answers.Count(), 1);
        EXPECT_EQ(answers.Last().text, QString::fromLatin1(c.message));
        EXPECT_EQ(answers.Last().type, unsigned(MB_OK | MB_ICONEXCLAMATION));
        EXPECT_TRUE(editor.isVisible());
        const QWidget* focus = editor.focusWidget();
        ASSERT_NE(focus, nullptr);
        EXPECT_EQ(focus->objectName().isEmpty() ? focus->parentWidget()->objectName() : focus->objectName(),
                  QLatin1String(c.focus));
        EXPECT_EQ(toviTestRead(path), before);
    }
}

// A "charts.xml" that cannot be read: OK says why and keeps the dialog open,
// and the file stays as it was.
TEST_F(ReportEditor, OkOnADamagedFileChangesNothing)
{
    const QString path = CToviPathBuilder::GetProfileChartsPath(kUser);
    const QByteArray damaged = "<charts><item id=\"00002af9\" name=\"half";
    ASSERT_TRUE(toviTestWrite(path, damaged));
    CToviReportEditorDlg editor(kUser);
    editor.OpenNew(false);
    editor.show();
    editor.GetNameEdit()->setText(QStringLiteral("Anything"));
    toviMessageBoxScript answers;
    EXPECT_EQ(Script::Press(editor, "ok"), int(QDialog::Rejected));
    ASSERT_EQ(answers.Count(), 1);
    EXPECT_TRUE(answers.Last().text.startsWith(QStringLiteral("The report could not be saved.\n\n")));
    EXPECT_GT(answers.Last().text.size(), 40);
    EXPECT_TRUE(editor.isVisible());
    EXPECT_EQ(toviTestRead(path), damaged);
    EXPECT_FALSE(editor.Open(QStringLiteral("00002af9")));
    EXPECT_FALSE(editor.GetLastError().isEmpty());
}

// The name field refuses what cannot be a report's name; what is left is
// saved as typed, and an existing definition opened again keeps its id, its
// place in the file and its kind, with its items replaced.
TEST_F(ReportEditor, NamesAndEditing)
{
    CToviReportEditorDlg editor(kUser);
    editor.OpenNew(true);
    EXPECT_EQ(editor.windowTitle(), QStringLiteral("New Chart"));
    EXPECT_EQ(editor.GetNameEdit()->placeholderText(), QStringLiteral("<Enter report title here>"));
    editor.show();
    editor.GetNameEdit()->setFocus();
    QTest::keyClicks(editor.GetNameEdit(), QStringLiteral("a\\b/c:d*e?f\"g|h'i<j>k&l%m_n$o;p "));
    editor.GetNameEdit()->insert(QStringLiteral("Ü/nï"));
    EXPECT_EQ(editor.GetNameEdit()->text(), QStringLiteral("abcdefghijklmnop Ünï"));
    editor.GetRangeBox(CToviReportEditorDlg::CurrentMonth)->click();
    toviEditorAddBodyItems(editor, {QStringLiteral("Weight"), QStringLiteral("Waist")});
    ASSERT_EQ(Script::Press(editor, "ok"), int(QDialog::Accepted));
    const QString id = editor.GetDefinition().id;
    EXPECT_FALSE(id.isEmpty());

    QList<toviReportDefinitionTag> all;
    ASSERT_TRUE(CToviReportDefinitions(kUser).Load(all));
    const int place = int(all.size()) - 1;
    ASSERT_EQ(all[place].id, id);
    toviDefineReport(kUser, QStringLiteral("After"), false, QDate(2025, 1, 1), QDate(2025, 1, 2), {});

    CToviReportEditorDlg again(kUser);
    ASSERT_TRUE(again.Open(id));
    EXPECT_EQ(again.windowTitle(), QStringLiteral("abcdefghijklmnop Ünï"));
    EXPECT_TRUE(again.IsChart());
    EXPECT_TRUE(again.GetRangeBox(CToviReportEditorDlg::CurrentMonth)->isChecked());
    EXPECT_FALSE(again.GetFromEdit()->isEnabled());
    // The list shows each storage as its unit in the profile's units.
    EXPECT_EQ(Rows(again), QStringList({"General|Weight|lb", "Measurements|Waist|inch"}));
    EXPECT_EQ(again.GetItems()[0].storage, "weight");
    again.GetItemsList()->SelectItem(0);
    Button(again, "remove")->click();
    ASSERT_EQ(Script::Press(again, "ok"), int(QDialog::Accepted));

    ASSERT_TRUE(CToviReportDefinitions(kUser).Load(all));
    ASSERT_EQ(all.size(), place + 2);
    EXPECT_EQ(all[place].id, id);
    EXPECT_EQ(all[place].type, QStringLiteral("chart"));
    ASSERT_EQ(all[place].items.size(), 1);
    EXPECT_EQ(all[place].items[0].name, QStringLiteral("Waist"));
    EXPECT_EQ(all[place].items[0].category, 0);

    // A definition that is not there cannot be opened.
    CToviReportEditorDlg missing(kUser);
    EXPECT_FALSE(missing.Open(QStringLiteral("0badbad0")));
}

// Move Up, Move Down and Remove work on the selected row and are off where
// they cannot; items already listed are not offered or added again; an
// exercise's items come under its name.
TEST_F(ReportEditor, ItemListButtons)
{
    CToviReportEditorDlg editor(kUser);
    editor.OpenNew(false);
    EXPECT_FALSE(Button(editor, "remove")->isEnabled());
    toviEditorAddBodyItems(editor,
                           {QStringLiteral("Weight"), QStringLiteral("Body Fat"), QStringLiteral("Height")});
    const QStringList added = {"General|Weight|lb", "General|Body Fat|%", "Measurements|Height|inch"};
    EXPECT_EQ(Rows(editor), added);
    // The last added is selected.
    EXPECT_EQ(editor.GetItemsList()->GetSelectedRows(), QList<int>{2});
    EXPECT_FALSE(Button(editor, "moveDown")->isEnabled());
    Button(editor, "moveUp")->click();
    Button(editor, "moveUp")->click();
    EXPECT_EQ(Rows(editor), QStringList({added[2], added[0], added[1]}));
    EXPECT_FALSE(Button(editor, "moveUp")->isEnabled());
    EXPECT_TRUE(Button(editor, "moveDown")->isEnabled());
    Button(editor, "moveDown")->click();
    EXPECT_EQ(Rows(editor), QStringList({added[0], added[2], added[1]}));
    EXPECT_EQ(editor.GetItemsList()->GetSelectedRows(), QList<int>{1});
    Button(editor, "remove")->click();
    EXPECT_EQ(Rows(editor), QStringList({added[0], added[1]}));

    // The chooser offers only what is not listed yet.
    {
        Script chooser{Script::As<CToviBodyStatsItemsDlg>(
            [](CToviBodyStatsItemsDlg& dialog)
            {
                QStringList names;
                for (int row = 0; row < dialog.GetList()->GetItemCount(); ++row)
                    names << dialog.GetList()->GetItemText(row, 0);
                EXPECT_FALSE(names.contains(QStringLiteral("Weight")));
                EXPECT_TRUE(names.contains(QStringLiteral("Height")));
                return Script::Press(dialog, "cancel");
            })};
        Button(editor, "addBody")->click();
    }
    EXPECT_EQ(Rows(editor).size(), 2);

    // An exercise's items come under its name, as exercise items; choosing
    // it again adds nothing twice.
    QString exercise;
    const auto chooseFirst = [&](CToviExerciseStatsItemsDlg& dialog)
    {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Exercise Statistic Items"));
        dialog.GetList()->SelectItem(0);
        exercise = dialog.GetList()->GetItemText(0, 0);
        return Script::Press(dialog, "ok");
    };
    {
        Script chooser{Script::As<CToviExerciseStatsItemsDlg>(chooseFirst)};
        Button(editor, "addExercise")->click();
    }
    const int listed = int(editor.GetItems().size());
    ASSERT_GT(listed, 2);
    for (const toviStatsItemTag& item : editor.GetItems().mid(2))
    {
        EXPECT_EQ(item.group, exercise);
        EXPECT_EQ(item.category, 1);
    }
    {
        Script chooser{Script::As<CToviExerciseStatsItemsDlg>(chooseFirst)};
        Button(editor, "addExercise")->click();
    }
    EXPECT_EQ(editor.GetItems().size(), listed);

    // With every body item listed there is nothing left to offer.
    {
        Script chooser{Script::As<CToviBodyStatsItemsDlg>(
            [](CToviBodyStatsItemsDlg& dialog)
            {
                dialog.GetList()->selectAll();
                return Script::Press(dialog, "ok");
            })};
        Button(editor, "addBody")->click();
    }
    Script none;
    toviMessageBoxScript answers;
    Button(editor, "addBody")->click();
    ASSERT_EQ(answers.Count(), 1);
    EXPECT_EQ(answers.Last().text, QStringLiteral("All fields are already included."));
}

// The wait box builds the report of an id (a missing one gives nothing and
// says why) or the home page's two documents. The view's page texts keep their fixed forms.
TEST_F(ReportEditor, WaitBoxAndPageTexts)
{
    const QDate day(2026, 2, 2);
    toviAddStatsRow(kUser, day, "Weight", 80.0);
    const QString id =
        toviDefineReport(kUser, QStringLiteral("One day"), false, day, day, {toviWeightItem()});
    QString error;
    const QString xml = CToviWaitDlg::GenerateReport(nullptr, kUser, id, error);
    EXPECT_TRUE(xml.contains(QStringLiteral("176.4"))) << xml.toStdString();
    EXPECT_TRUE(error.isEmpty());
    EXPECT_TRUE(CToviWaitDlg::GenerateReport(nullptr, kUser, QStringLiteral("0badbad0"), error).isEmpty());
    EXPECT_FALSE(error.isEmpty());
    // The home page's mode: the latest body, then exercise, statistics.
    CToviWaitDlg home(CToviWaitDlg::HomeStatistics, QStringLiteral("Loading profile data. Please wait..."),
                      kUser);
    EXPECT_EQ(home.GetMessage(), QStringLiteral("Loading profile data. Please wait..."));
    home.Run();
    ASSERT_EQ(home.GetDocuments().size(), 2);
    EXPECT_TRUE(home.GetDocuments()[0].contains(QStringLiteral("My Latest Body Statistics")));
    EXPECT_TRUE(home.GetDocuments()[0].contains(QStringLiteral("176.4")));
    EXPECT_TRUE(home.GetDocuments()[1].contains(QStringLiteral("My Latest Exercise Statistics")));

    EXPECT_EQ(toviAscTime(QDateTime(QDate(2026, 12, 6), QTime(8, 5, 9))),
              QStringLiteral("Sun Dec  6 08:05:09 2026\n"));
    EXPECT_EQ(toviAscTime(QDateTime(QDate(2027, 1, 21), QTime(23, 59, 0))),
              QStringLiteral("Thu Jan 21 23:59:00 2027\n"));
    const QString page = toviReportPageHtml(QStringLiteral("<p>$REPORT_MENU</p><i>$REPORT_DATE</i>"),
                                            QDateTime(QDate(2026, 12, 6), QTime(8, 5, 9)));
    EXPECT_EQ(page,
              QStringLiteral("<p><table width=100% border=0 cellspacing=0 cellpadding=2><tr><td><a "
                             "href='app:export'>Export Report</a> | <a href='app:print'>Print Report</a> | "
                             "<a href='app:refresh'>Refresh Report</a> | <a href='app:delete'>Delete "
                             "Report</a><td><tr></table></p><i>generated Sun Dec  6 08:05:09 2026\n</i>"));
    EXPECT_EQ(toviReportErrorHtml(QStringLiteral("A<b>&\"")),
              QStringLiteral("<div class=title>A&lt;b&gt;&amp;&quot;</div><div class=section></div><div "
                             "class=property>Error : Cannot Load Report</div>"));

    // Every page command runs the command of the same meaning.
    const QList<QPair<const char*, QLatin1StringView>> links = {
        {"newreport", toviReportCommand::NewReport}, {"newchart", toviReportCommand::NewChart},
        {"edit", toviReportCommand::Properties},     {"delete", toviReportCommand::Delete},
        {"print", toviReportCommand::Print},         {"export", toviReportCommand::Export},
        {"refresh", toviReportCommand::Refresh}};
    for (const auto& link : links)
        EXPECT_EQ(toviReportPageCommand(QLatin1String(link.first)), link.second);
    EXPECT_TRUE(toviReportPageCommand(QStringLiteral("Refresh")).isEmpty());
    EXPECT_TRUE(toviReportPageCommand(QStringLiteral("menu_reports")).isEmpty());
}
} // namespace

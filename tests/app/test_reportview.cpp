// Statistic Reports in the main window, driven as a user would on a real
// profile, its statistics database and the real reports page: F10, reports
// picked with the mouse, new ones made and old ones edited in the report
// editor, deleted, printed, exported and refreshed from the menus and the
// page's links, charts drawn. Dialogs are answered through their seams.

#include "CMainFrame.h"
#include "CToviDatabase.h"
#include "CToviExportOptionsDlg.h"
#include "CToviHeaderBar.h"
#include "CToviHtmlCtrl.h"
#include "CToviListCtrl.h"
#include "CToviOptionsDlg.h"
#include "CToviPrintOptionsDlg.h"
#include "CToviPrintView.h"
#include "CToviReportDefinitions.h"
#include "CToviReportEditorDlg.h"
#include "CToviReportsView.h"
#include "CToviTitleBar.h"
#include "CToviXmlDocument.h"
#include "toviBuilderTestUtils.h"
#include "toviFileDialogScript.h"
#include "toviFrameTestUtils.h"
#include "toviMessageBoxScript.h"
#include "toviPrintTestUtils.h"
#include "toviReportCommands.h"
#include "toviReportTestUtils.h"
#include "toviShellDialogTestUtils.h"

#include <QComboBox>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace
{
using Script = toviDialogScript;
using namespace toviReportCommand;

const QString kUser = QStringLiteral("rosa");
// The three reports every new profile starts with.
constexpr int kDefaultReports = 3;

class ReportView : public toviLoggedInFrameTest
{
protected:
    ReportView() : toviLoggedInFrameTest(kUser) {}

    void SetUp() override
    {
        toviLoggedInFrameTest::SetUp();
        if (HasFatalFailure())
            return;
        QTest::keyClick(frame.get(), Qt::Key_F10);
        ASSERT_EQ(frame->CurrentModule(), CMainFrame::SlotReports);
        view = qobject_cast<CToviReportsView*>(frame->GetSlotView(CMainFrame::SlotReports));
        ASSERT_NE(view, nullptr);
        list = view->GetList();
    }

    int Row(const QString& id) const
    {
        for (int row = 0; row < list->GetItemCount(); ++row)
            if (list->GetItemText(row, 1) == id)
                return row;
        return -1;
    }

    // Clicks the report's row in the list.
    void Pick(const QString& id)
    {
        const int row = Row(id);
        ASSERT_GE(row, 0) << id.toStdString();
        QTreeWidgetItem* item = list->topLevelItem(row);
        list->scrollToItem(item);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
        ASSERT_EQ(list->GetSelectedRows(), QList<int>{row});
    }

    // The page's text once it shows what the view last put there.
    QString PageText() { return toviReportPageText(view->GetPage(), view->GetPageHtml()); }

    // Clicks the first element of the page that selector finds.
    void ClickInPage(const QString& selector)
    {
        PageText();
        ASSERT_TRUE(toviClickInPage(view->GetPage(), selector)) << selector.toStdString();
    }

    CToviReportsView* view = nullptr;
    CToviListCtrl* list = nullptr;
};

// F10 lists the profile's reports with nothing selected; the page says so
// and offers to create one; the commands that need a report are off.
TEST_F(ReportView, ListsTheReportsWithNoneSelected)
{
    ASSERT_EQ(list->GetItemCount(), kDefaultReports);
    EXPECT_EQ(list->GetItemText(0, 0), QStringLiteral("Weight, BF Current Month Report"));
    EXPECT_EQ(view->GetListHeader()->GetText(), QStringLiteral("Reports List"));
    EXPECT_EQ(frame->GetTitleBar()->GetTitle(), QStringLiteral("Statistic Reports"));
    EXPECT_TRUE(list->GetSelectedRows().isEmpty());
    const QString text = PageText();
    EXPECT_TRUE(text.contains(QStringLiteral("No Report selected"))) << text.toStdString();

    const std::unique_ptr<QMenu> menu = view->CreateMenu();
    QStringList enabled, all;
    for (const QAction* action : menu->actions())
        if (!action->isSeparator())
        {
            all << action->text();
            if (action->isEnabled())
                enabled << action->objectName();
        }
    EXPECT_EQ(all, QStringList({"New &Report...", "New &Chart...", "Pr&operties", "&Delete", "&Print",
                                "&Export", "Refresh"}));
    EXPECT_EQ(enabled, QStringList({NewReport, NewChart}));
    for (const QLatin1StringView id : {Properties, Delete, Print, Export, Refresh})
    {
        toviMessageBoxScript answers;
        EXPECT_FALSE(view->RunCommand(id)) << id.data();
        EXPECT_EQ(answers.Count(), 0);
    }

    // The page's link opens the editor for a new report.
    Script dialogs{Script::As<CToviReportEditorDlg>(
        [](CToviReportEditorDlg& editor)
        {
            EXPECT_EQ(editor.windowTitle(), QStringLiteral("New Report"));
            EXPECT_FALSE(editor.IsChart());
            return Script::Press(editor, "cancel");
        })};
    ClickInPage(QStringLiteral("a[href='app:newreport']"));
    EXPECT_TRUE(toviWaitFor([&] { return dialogs.Captions().size() == 1; }, 5000));
    EXPECT_EQ(list->GetItemCount(), kDefaultReports);
}

// A report picked in the list shows its table in the user's units under its
// name, with the menu of links and the time it was generated; a chart is
// listed with its own picture and draws its lines as SVG.
TEST_F(ReportView, ShowsReportsAndCharts)
{
    const QDate first(2026, 2, 1);
    for (int day = 0; day < 20; ++day)
        toviAddStatsRow(kUser, first.addDays(day), "Weight", 80.0 - day * 0.1);
    const QString reportId = toviDefineReport(kUser, QStringLiteral("February <weights> & more"), false,
                                              first, first.addDays(27), {toviWeightItem()});
    const QString chartId = toviDefineReport(kUser, QStringLiteral("Weight trend"), true, first,
                                             first.addDays(27), {toviWeightItem()});
    view->ReloadForProfile();
    ASSERT_EQ(list->GetItemCount(), kDefaultReports + 2);
    EXPECT_EQ(list->topLevelItem(Row(reportId))->icon(0).cacheKey() !=
                  list->topLevelItem(Row(chartId))->icon(0).cacheKey(),
              true);

    Pick(reportId);
    EXPECT_EQ(view->GetShownId(), reportId);
    QString text = PageText();
    EXPECT_TRUE(text.contains(QStringLiteral("February <weights> & more"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Weight (lb)"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("176.4"))) << text.toStdString(); // 80 kg
    EXPECT_TRUE(
        text.contains(QStringLiteral("Export Report | Print Report | Refresh Report | Delete Report")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("generated "))) << text.toStdString();
    EXPECT_FALSE(view->GetPageHtml().contains(QStringLiteral("$REPORT_")));

    Pick(chartId);
    text = PageText();
    EXPECT_TRUE(text.contains(QStringLiteral("Weight trend"))) << text.toStdString();
    EXPECT_GE(toviEvalJson(view->GetPage(), QStringLiteral("document.querySelectorAll('#data svg').length"))
                  .toInt(),
              1);
    EXPECT_GE(toviEvalJson(view->GetPage(),
                           QStringLiteral("document.querySelectorAll('#data svg circle, #data svg polyline, "
                                          "#data svg path, #data svg line').length"))
                  .toInt(),
              3);
}

// New Report: the editor's report is saved, listed last, selected and shown;
// New Chart likewise with the chart picture. The main window's New Report
// opens the same editor from any module.
TEST_F(ReportView, NewReportsAndChartsAreListedAndShown)
{
    const QDate today = QDate::currentDate();
    toviAddStatsRow(kUser, today, "Weight", 72.5);
    toviAddStatsRow(kUser, today, "Body Fat", 18.0, "General", "percentage");
    {
        Script dialogs{Script::As<CToviReportEditorDlg>(
            [](CToviReportEditorDlg& editor)
            {
                EXPECT_EQ(editor.windowTitle(), QStringLiteral("New Report"));
                QTest::keyClicks(editor.GetNameEdit(), QStringLiteral("Today's <figures>"));
                editor.GetRangeBox(CToviReportEditorDlg::CurrentDay)->click();
                toviEditorAddBodyItems(editor, {QStringLiteral("Weight"), QStringLiteral("Body Fat")});
                return Script::Press(editor, "ok");
            })};
        ASSERT_TRUE(view->RunCommand(NewReport));
    }
    ASSERT_EQ(list->GetItemCount(), kDefaultReports + 1);
    const int last = kDefaultReports;
    // The name field refused the apostrophe and the angle brackets.
    EXPECT_EQ(list->GetItemText(last, 0), QStringLiteral("Todays figures"));
    EXPECT_EQ(list->GetSelectedRows(), QList<int>{last});
    const QString id = list->GetItemText(last, 1);
    EXPECT_EQ(view->GetShownId(), id);
    toviReportDefinitionTag saved;
    ASSERT_TRUE(CToviReportDefinitions(kUser).Get(id, saved));
    EXPECT_EQ(saved.from, QStringLiteral("$CURRDAY"));
    EXPECT_EQ(saved.type, QStringLiteral("report"));
    QString text = PageText();
    EXPECT_TRUE(text.contains(QStringLiteral("All Statistics Data"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("159.8"))) << text.toStdString(); // 72.5 kg in lb

    // From the Home module through the main window: a chart this time.
    frame->SendCommand(toviCommand::Home);
    {
        Script dialogs{Script::As<CToviReportEditorDlg>(
            [](CToviReportEditorDlg& editor)
            {
                EXPECT_EQ(editor.windowTitle(), QStringLiteral("New Report"));
                return Script::Press(editor, "cancel");
            })};
        frame->SendCommand(toviCommand::NewReport);
        EXPECT_EQ(dialogs.Captions().size(), 1);
    }
    EXPECT_EQ(frame->CurrentModule(), CMainFrame::SlotReports);
    {
        Script dialogs{Script::As<CToviReportEditorDlg>(
            [](CToviReportEditorDlg& editor)
            {
                EXPECT_EQ(editor.windowTitle(), QStringLiteral("New Chart"));
                editor.GetNameEdit()->setText(QStringLiteral("Year chart"));
                editor.GetRangeBox(CToviReportEditorDlg::CurrentYear)->click();
                toviEditorAddBodyItems(editor, {QStringLiteral("Weight")});
                return Script::Press(editor, "ok");
            })};
        ASSERT_TRUE(view->RunCommand(NewChart));
    }
    ASSERT_EQ(list->GetItemCount(), kDefaultReports + 2);
    EXPECT_EQ(list->GetSelectedRows(), QList<int>{kDefaultReports + 1});
    ASSERT_TRUE(CToviReportDefinitions(kUser).Get(list->GetItemText(kDefaultReports + 1, 1), saved));
    EXPECT_EQ(saved.type, QStringLiteral("chart"));
    EXPECT_TRUE(PageText().contains(QStringLiteral("Year chart")));
}

// A change of the weight unit in Profile > Options reaches the report that
// is open at once, without Refresh Report; a report view that is hidden at
// the change shows the new units when it comes back.
TEST_F(ReportView, AUnitChangeReachesTheOpenReport)
{
    const QDate first(2026, 3, 1);
    toviAddStatsRow(kUser, first, "Weight", 80.0);
    const QString id =
        toviDefineReport(kUser, QStringLiteral("March"), false, first, first.addDays(27), {toviWeightItem()});
    view->ReloadForProfile();
    Pick(id);
    ASSERT_TRUE(PageText().contains(QStringLiteral("Weight (lb)")));

    const auto chooseWeight = [this](const QString& unit)
    {
        toviMessageBoxScript answers; // "The options have been successfully saved. ..."
        const auto driven = toviWhenModal<CToviOptionsDlg>(
            [unit](CToviOptionsDlg* dialog)
            {
                auto* weight = dialog->findChild<QComboBox*>(QStringLiteral("weight"));
                ASSERT_NE(weight, nullptr);
                weight->setCurrentIndex(weight->findText(unit));
                ASSERT_EQ(weight->currentText(), unit);
                dialog->findChild<QPushButton*>(QStringLiteral("ok"))->click();
            });
        frame->SendCommand(toviCommand::Options);
        EXPECT_TRUE(*driven);
        EXPECT_EQ(answers.Count(), 1);
    };

    chooseWeight(QStringLiteral("kg"));
    EXPECT_EQ(frame->CurrentModule(), CMainFrame::SlotReports);
    EXPECT_EQ(view->GetShownId(), id);
    QString text = PageText();
    EXPECT_TRUE(text.contains(QStringLiteral("Weight (kg)"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("176.4"))) << text.toStdString(); // 80 kg in lb

    // Changed while another module is shown.
    frame->SendCommand(toviCommand::Home);
    ASSERT_EQ(frame->CurrentModule(), CMainFrame::SlotHome);
    chooseWeight(QStringLiteral("lb"));
    frame->SendCommand(toviCommand::StatisticReports);
    ASSERT_EQ(frame->CurrentModule(), CMainFrame::SlotReports);
    text = PageText();
    EXPECT_TRUE(text.contains(QStringLiteral("Weight (lb)"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("176.4"))) << text.toStdString();
}

// Properties edits the selected report: the kept document is dropped and
// the page shows the new content at once, while other reports keep theirs.
TEST_F(ReportView, EditingDropsTheKeptReport)
{
    const QDate first(2026, 1, 5);
    toviAddStatsRow(kUser, first, "Weight", 90.0);
    toviAddStatsRow(kUser, first, "Body Fat", 25.0, "General", "percentage");
    const QString id = toviDefineReport(kUser, QStringLiteral("January"), false, first, first.addDays(6),
                                        {toviWeightItem()});
    const QString other =
        toviDefineReport(kUser, QStringLiteral("Other"), false, first, first.addDays(6), {toviWeightItem()});
    view->ReloadForProfile();
    Pick(other);
    Pick(id);
    EXPECT_TRUE(view->IsCached(id));
    EXPECT_TRUE(view->IsCached(other));
    QString text = PageText();
    EXPECT_TRUE(text.contains(QStringLiteral("198.4"))) << text.toStdString(); // 90 kg
    EXPECT_FALSE(text.contains(QStringLiteral("25%"))) << text.toStdString();

    // A new row is not seen while the kept document is shown again.
    toviAddStatsRow(kUser, first.addDays(1), "Weight", 89.0);
    Pick(other);
    Pick(id);
    EXPECT_FALSE(PageText().contains(QStringLiteral("196.2")));

    // Double click: the editor for the selected report, which renames it
    // and adds body fat.
    {
        Script dialogs{Script::As<CToviReportEditorDlg>(
            [](CToviReportEditorDlg& editor)
            {
                EXPECT_EQ(editor.windowTitle(), QStringLiteral("January"));
                EXPECT_EQ(editor.GetNameEdit()->text(), QStringLiteral("January"));
                editor.GetNameEdit()->setText(QStringLiteral("January, all"));
                toviEditorAddBodyItems(editor, {QStringLiteral("Body Fat")});
                return Script::Press(editor, "ok");
            })};
        QTreeWidgetItem* item = list->topLevelItem(Row(id));
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
        EXPECT_EQ(dialogs.Captions().size(), 1);
    }
    EXPECT_EQ(Row(id), kDefaultReports); // its place kept
    EXPECT_EQ(list->GetItemText(Row(id), 0), QStringLiteral("January, all"));
    EXPECT_EQ(list->GetSelectedRows(), QList<int>{Row(id)});
    text = PageText();
    EXPECT_TRUE(text.contains(QStringLiteral("January, all"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("196.2"))) << text.toStdString(); // 89 kg, new row
    EXPECT_TRUE(text.contains(QStringLiteral("25%"))) << text.toStdString();
    EXPECT_TRUE(view->IsCached(other));

    // Cancelling the editor changes nothing.
    Script dialogs{Script::Cancel()};
    ASSERT_TRUE(view->RunCommand(Properties));
    EXPECT_EQ(list->GetItemText(Row(id), 0), QStringLiteral("January, all"));
}

// Delete asks first; No keeps the report. Yes from the page's link removes
// it from "charts.xml" and the list, and the page says no report is
// selected. A report deleted elsewhere (another window of the program)
// frees its id: a new report that takes it shows its own data, not what
// was kept for the old one.
TEST_F(ReportView, DeletingAndReusedIds)
{
    const QDate first(2026, 4, 1);
    toviAddStatsRow(kUser, first, "Weight", 70.0);
    toviAddStatsRow(kUser, first, "Body Fat", 15.0, "General", "percentage");
    const QString id =
        toviDefineReport(kUser, QStringLiteral("April"), false, first, first.addDays(3), {toviWeightItem()});
    view->ReloadForProfile();
    Pick(id);
    EXPECT_TRUE(PageText().contains(QStringLiteral("154.3"))); // 70 kg
    ASSERT_TRUE(view->IsCached(id));

    ASSERT_TRUE(CToviReportDefinitions(kUser).Delete(id));
    {
        Script dialogs{Script::As<CToviReportEditorDlg>(
            [&](CToviReportEditorDlg& editor)
            {
                editor.GetNameEdit()->setText(QStringLiteral("Fat"));
                editor.GetFromEdit()->setDate(first);
                editor.GetToEdit()->setDate(first.addDays(3));
                toviEditorAddBodyItems(editor, {QStringLiteral("Body Fat")});
                return Script::Press(editor, "ok");
            })};
        ASSERT_TRUE(view->RunCommand(NewReport));
    }
    ASSERT_EQ(list->GetItemCount(), kDefaultReports + 1);
    ASSERT_EQ(list->GetItemText(kDefaultReports, 1), id);
    QString text = PageText();
    EXPECT_TRUE(text.contains(QStringLiteral("Fat"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("15%"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("154.3"))) << text.toStdString();

    {
        // Delete from the list's right-click menu.
        toviMessageBoxScript answers{IDNO};
        QTimer::singleShot(0,
                           []
                           {
                               QMenu* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                               ASSERT_NE(menu, nullptr);
                               QAction* remove = menu->findChild<QAction*>(QString(Delete));
                               ASSERT_NE(remove, nullptr);
                               EXPECT_TRUE(remove->isEnabled());
                               remove->trigger();
                               menu->close();
                           });
        QTreeWidgetItem* item = list->topLevelItem(Row(id));
        const QPoint at = list->visualItemRect(item).center();
        QContextMenuEvent click(QContextMenuEvent::Mouse, at, list->viewport()->mapToGlobal(at));
        QApplication::sendEvent(list->viewport(), &click);
        ASSERT_EQ(answers.Count(), 1);
        EXPECT_EQ(answers.Last().text, QStringLiteral("Are you sure you want to delete this report?"));
        EXPECT_EQ(answers.Last().type, unsigned(MB_YESNO | MB_ICONQUESTION));
    }
    EXPECT_EQ(list->GetItemCount(), kDefaultReports + 1);
    EXPECT_EQ(view->GetShownId(), id);
    {
        toviMessageBoxScript answers{IDYES};
        ClickInPage(QStringLiteral("a[href='app:delete']"));
        ASSERT_TRUE(toviWaitFor([&] { return answers.Count() == 1; }, 5000));
    }
    EXPECT_EQ(list->GetItemCount(), kDefaultReports);
    EXPECT_EQ(Row(id), -1);
    EXPECT_TRUE(list->GetSelectedRows().isEmpty());
    EXPECT_TRUE(view->GetShownId().isEmpty());
    EXPECT_FALSE(view->IsCached(id));
    toviReportDefinitionTag gone;
    EXPECT_FALSE(CToviReportDefinitions(kUser).Get(id, gone));
    EXPECT_TRUE(PageText().contains(QStringLiteral("No Report selected")));
}

// Print hands the kept document to Print Options, so values stored since it
// was generated are left out until Refresh generates it anew.
TEST_F(ReportView, PrintUsesTheKeptReportUntilRefresh)
{
    const QDate first(2026, 5, 4);
    toviAddStatsRow(kUser, first, "Weight", 60.0);
    const QString id =
        toviDefineReport(kUser, QStringLiteral("May"), false, first, first.addDays(6), {toviWeightItem()});
    view->ReloadForProfile();
    Pick(id);
    EXPECT_TRUE(PageText().contains(QStringLiteral("132.3"))); // 60 kg
    toviAddStatsRow(kUser, first.addDays(2), "Weight", 61.0);

    toviPrinterScript printers; // the print dialog is cancelled
    const auto print = [&]
    {
        Script dialogs{Script::As<CToviPrintOptionsDlg>(
            [](CToviPrintOptionsDlg& dialog)
            {
                EXPECT_EQ(dialog.GetTitleEdit()->text(), QStringLiteral("Statistics Report"));
                return Script::Press(dialog, "ok");
            })};
        ASSERT_TRUE(view->RunCommand(Print));
        ASSERT_EQ(dialogs.Captions().size(), 1);
    };
    print();
    QString printed = CToviPrintView::ForWindow(view)->GetData();
    EXPECT_TRUE(printed.contains(QStringLiteral("132.3"))) << printed.toStdString();
    EXPECT_FALSE(printed.contains(QStringLiteral("134.5"))) << printed.toStdString();

    ClickInPage(QStringLiteral("a[href='app:refresh']"));
    ASSERT_TRUE(toviWaitFor([&] { return view->GetPageHtml().contains(QStringLiteral("134.5")); }, 5000));
    EXPECT_EQ(view->GetShownId(), id);
    print();
    printed = CToviPrintView::ForWindow(view)->GetData();
    EXPECT_TRUE(printed.contains(QStringLiteral("134.5"))) << printed.toStdString();
    EXPECT_EQ(printers.Requests(), 2);
}

// Export writes the report as a whole HTML page, or its XML, to the file
// the user names; cancelling the file dialog writes nothing.
TEST_F(ReportView, ExportWritesTheReport)
{
    const QDate first(2026, 6, 1);
    toviAddStatsRow(kUser, first, "Weight", 100.0);
    toviAddStatsRow(kUser, first.addDays(1), "Weight", 99.0);
    const QString id = toviDefineReport(kUser, QStringLiteral("June & July"), false, first, first.addDays(40),
                                        {toviWeightItem()});
    view->ReloadForProfile();
    Pick(id);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());

    const auto exportAs = [](toviExportFormat format)
    {
        return Script::As<CToviExportOptionsDlg>(
            [format](CToviExportOptionsDlg& dialog)
            {
                EXPECT_EQ(dialog.GetDescriptionEdit()->text(), QStringLiteral("June & July"));
                EXPECT_FALSE(dialog.GetFormatButton(toviExportFormat::Tvp)->isVisibleTo(&dialog));
                dialog.GetFormatButton(format)->setChecked(true);
                return Script::Press(dialog, "ok");
            });
    };
    const QString htmlPath = dir.filePath(QStringLiteral("june.htm"));
    {
        Script dialogs{exportAs(toviExportFormat::Html)};
        toviFileDialogScript files{htmlPath};
        ClickInPage(QStringLiteral("a[href='app:export']"));
        ASSERT_TRUE(toviWaitFor([&] { return files.Count() == 1; }, 5000));
        EXPECT_EQ(files.Last().defaultSuffix, QStringLiteral("htm"));
    }
    const QString page = QString::fromUtf8(toviTestRead(htmlPath));
    EXPECT_TRUE(page.contains(QStringLiteral("<html"), Qt::CaseInsensitive)) << page.toStdString();
    EXPECT_TRUE(page.contains(QStringLiteral("June &amp; July"))) << page.toStdString();
    EXPECT_TRUE(page.contains(QStringLiteral("220.5"))) << page.toStdString(); // 100 kg
    EXPECT_FALSE(page.contains(QStringLiteral("$REPORT_MENU")));

    const QString xmlPath = dir.filePath(QStringLiteral("june.xml"));
    {
        Script dialogs{exportAs(toviExportFormat::Xml)};
        toviFileDialogScript files{xmlPath};
        ASSERT_TRUE(view->RunCommand(Export));
    }
    CToviXmlDocument exported;
    ASSERT_EQ(exported.Load(xmlPath), 1) << exported.GetParseError();
    EXPECT_EQ(exported.AsNode().GetValue(QStringLiteral("name")), QStringLiteral("June & July"));

    const QString cancelled = dir.filePath(QStringLiteral("never.htm"));
    {
        Script dialogs{exportAs(toviExportFormat::Html)};
        toviFileDialogScript files{QString()};
        ASSERT_TRUE(view->RunCommand(Export));
    }
    EXPECT_FALSE(QFileInfo::exists(cancelled));
}

// What cannot be shown says so: a report whose range gives no days shows
// the error text under its (escaped) name, and printing it says why; a
// damaged "charts.xml" is reported, lists nothing and is left as it was.
TEST_F(ReportView, ReportsThatCannotBeShown)
{
    // The editor refuses such a range; an older program or a hand-edited
    // file may still hold one.
    toviReportDefinitionTag definition;
    definition.id = toviDefineReport(kUser, QStringLiteral("<b>Backwards</b>"), false, QDate(2026, 5, 1),
                                     QDate(2026, 5, 10), {toviWeightItem()});
    const QString charts = CToviPathBuilder::GetProfileChartsPath(kUser);
    QByteArray stored = toviTestRead(charts);
    ASSERT_TRUE(stored.contains("from=\"01/05/2026\" to=\"10/05/2026\""));
    stored.replace("from=\"01/05/2026\" to=\"10/05/2026\"", "from=\"10/05/2026\" to=\"01/05/2026\"");
    ASSERT_TRUE(toviTestWrite(charts, stored));
    view->ReloadForProfile();
    Pick(definition.id);
    EXPECT_TRUE(view->GetShownId().isEmpty());
    EXPECT_FALSE(view->IsCached(definition.id));
    EXPECT_TRUE(view->GetPageHtml().contains(QStringLiteral("&lt;b&gt;Backwards&lt;/b&gt;")));
    const QString text = PageText();
    EXPECT_TRUE(text.contains(QStringLiteral("<b>Backwards</b>"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Error : Cannot Load Report"))) << text.toStdString();
    {
        toviMessageBoxScript answers;
        Script dialogs; // no Print Options
        ASSERT_TRUE(view->RunCommand(Print));
        ASSERT_EQ(answers.Count(), 1);
        EXPECT_TRUE(answers.Last().text.startsWith(QStringLiteral("The report could not be generated.")));
    }

    const QString path = CToviPathBuilder::GetProfileChartsPath(kUser);
    const QByteArray damaged = "<charts><item id=\"1\" type=\"report\"";
    ASSERT_TRUE(toviTestWrite(path, damaged));
    {
        toviMessageBoxScript answers;
        view->ReloadForProfile();
        ASSERT_EQ(answers.Count(), 1);
        EXPECT_TRUE(answers.Last().text.startsWith(QStringLiteral("The reports could not be read.")));
    }
    EXPECT_EQ(list->GetItemCount(), 0);
    EXPECT_TRUE(PageText().contains(QStringLiteral("No Report selected")));
    EXPECT_EQ(toviTestRead(path), damaged);
}

// A new login shows the new profile's reports and forgets what was kept.
TEST_F(ReportView, AnotherProfileShowsItsOwnReports)
{
    const QDate first(2026, 7, 1);
    const QString id =
        toviDefineReport(kUser, QStringLiteral("Mine"), false, first, first.addDays(1), {toviWeightItem()});
    toviAddStatsRow(kUser, first, "Weight", 50.0);
    view->ReloadForProfile();
    Pick(id);
    EXPECT_TRUE(view->IsCached(id));

    ASSERT_EQ(toviTestCreateProfile(QStringLiteral("sam"), "pw"), QString());
    toviTestLogOut();
    EXPECT_EQ(list->GetItemCount(), 0);
    EXPECT_FALSE(view->IsCached(id));
    ASSERT_TRUE(toviTestLogIn(*frame, QStringLiteral("sam")));
    frame->SendCommand(toviCommand::StatisticReports);
    ASSERT_EQ(frame->CurrentModule(), CMainFrame::SlotReports);
    EXPECT_EQ(list->GetItemCount(), kDefaultReports);
    EXPECT_EQ(Row(id), -1);
}
} // namespace

// The home page in the main window on real profiles, their statistics
// databases, calendars and options, and the real page: the panels built
// after login, what the options switch off, escaping of the profile's,
// calendar's and tools' texts, logout and login of another profile, print
// and export of the statistics panels, the pictures and the calendar links.

#include "CMainFrame.h"
#include "CToviCalendarCtrl.h"
#include "CToviCalendarView.h"
#include "CToviExportOptionsDlg.h"
#include "CToviOptions.h"
#include "CToviPrintOptionsDlg.h"
#include "CToviPrintView.h"
#include "toviFileDialogScript.h"
#include "toviFrameTestUtils.h"
#include "toviHomePanels.h"
#include "toviHomeTestUtils.h"
#include "toviMessageBoxScript.h"
#include "toviPrintTestUtils.h"
#include "toviReportTestUtils.h"

#include <QImage>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{
using Script = toviDialogScript;

const QString kUser = QStringLiteral("mira");
// The day the reminders are centred on: the range crosses into February.
const QDate kToday(2026, 3, 1);

class HomeView : public toviLoggedInFrameTest
{
protected:
    HomeView() : toviLoggedInFrameTest(kUser) {}

    void SetUp() override
    {
        toviLoggedInFrameTest::SetUp();
        if (HasFatalFailure())
            return;
        view = qobject_cast<CToviHomeView*>(frame->GetSlotView(CMainFrame::SlotHome));
        ASSERT_NE(view, nullptr);
        ASSERT_EQ(frame->CurrentModule(), CMainFrame::SlotHome);
        view->SetToday(kToday);
    }

    // Builds the page anew, as "refresh" does.
    void Rebuild() { ASSERT_TRUE(view->BuildPage()); }

    QString Text(const char* id) { return toviHomePanelText(view, QLatin1String(id)); }
    QString Html(const char* id) const { return view->GetPanelHtml(QLatin1String(id)); }

    // The reminder rows of the panel: {class, text} each.
    QList<QStringList> Reminders() const
    {
        static const QRegularExpression row(QStringLiteral(
            "<td class='(reminder|reminderoverdue)'>.*?app:gotodate::(\\d+)'>.*?<td valign=top "
            "class=set>(.*?)</tr>"));
        QList<QStringList> rows;
        for (const QRegularExpressionMatch& m : row.globalMatch(Html("reminderpanel")))
            rows.append({m.captured(1), m.captured(2), m.captured(3)});
        return rows;
    }

    CToviHomeView* view = nullptr;
};

// After login the page greets the profile by its login name (no first name
// yet), shows the latest body and exercise statistics in the profile's units
// with their menus, the quick links and the tools panel.
TEST_F(HomeView, BuildsEveryPanelAfterLogin)
{
    const QDate today = QDate::currentDate();
    toviAddStatsRow(kUser, today.addDays(-3), "Weight", 60.0);
    toviAddStatsRow(kUser, today.addDays(-1), "Bench Press", 100.0, "Strength", "weight", 1);
    view->SetToolsProvider(
        [] {
            return QList<QStringList>{{"Rest Timer", "Counts down a rest", "Zelmora"}};
        });
    Rebuild();

    const QString welcome = Text("welcome");
    EXPECT_TRUE(welcome.contains(QStringLiteral("Hello\n") + kUser)) << welcome.toStdString();
    EXPECT_TRUE(Html("welcome").contains(QStringLiteral("src='DEFAULTPIC.JPG'")));
    EXPECT_TRUE(Html("welcome").contains(QStringLiteral("app:addpicture")));

    const QString body = Text("bodystats");
    EXPECT_TRUE(body.contains(QStringLiteral("My Latest Body Statistics"))) << body.toStdString();
    EXPECT_TRUE(body.contains(QStringLiteral("132.3"))) << body.toStdString(); // 60 kg in lb
    EXPECT_TRUE(Html("bodystats").contains(QStringLiteral("app:bodystatsprint")));
    EXPECT_FALSE(Html("bodystats").contains(QStringLiteral("$BODYSTATS_MENU")));
    const QString exercise = Text("exostats");
    EXPECT_TRUE(exercise.contains(QStringLiteral("Strength"))) << exercise.toStdString();
    EXPECT_TRUE(exercise.contains(QStringLiteral("220.5"))) << exercise.toStdString();
    EXPECT_TRUE(Html("exostats").contains(QStringLiteral("app:exostatsexport")));
    EXPECT_FALSE(Html("exostats").contains(QStringLiteral("$EXOSTATS_MENU")));

    EXPECT_TRUE(Text("quickpanel").contains(QStringLiteral("Today's Statistics Sheet")));
    const QString tools = Text("toolspanel");
    EXPECT_TRUE(tools.contains(QStringLiteral("Rest Timer by Zelmora"))) << tools.toStdString();
    EXPECT_TRUE(Html("toolspanel").contains(QStringLiteral("href='app:tool::0'")));
    EXPECT_TRUE(Text("reminderpanel").contains(QStringLiteral("My Reminders")));
    EXPECT_TRUE(Html("mrupanel").isEmpty());

    // Without tools the panel says so.
    view->SetToolsProvider({});
    Rebuild();
    EXPECT_TRUE(Text("toolspanel").contains(QStringLiteral("No tool installed")));
}

// The reminders of the days within the preview range around today, in day
// order; those on or before today overdue; long texts cut.
TEST_F(HomeView, RemindersOfThePreviewRange)
{
    const QString long53(53, QLatin1Char('a'));
    const QString long54 = QString(50, QLatin1Char('b')) + QStringLiteral("cccc");
    for (const auto& [offset, text] : std::initializer_list<std::pair<int, QString>>{{-36, "too early"},
                                                                                     {-35, "first"},
                                                                                     {-2, "before"},
                                                                                     {-1, long53},
                                                                                     {0, "today"},
                                                                                     {1, long54},
                                                                                     {2, "after"},
                                                                                     {35, "last"},
                                                                                     {36, "too late"}})
        toviSetReminder(kUser, kToday.addDays(offset), text);
    // A done reminder is not listed.
    CToviCalendarData(kUser).SetReminder(kToday.addDays(3), 2, QStringLiteral("done"));

    struct Case
    {
        int option; // -1: the option is missing
        QStringList texts;
    };
    const QString cut = QString(50, QLatin1Char('b')) + QStringLiteral("...");
    const Case cases[] = {
        {-1, {long53, "today", cut}},
        {0, {long53, "today", cut}},
        {1, {long53, "today", cut}},
        {2, {"before", long53, "today", cut, "after"}},
        {100, {"first", "before", long53, "today", cut, "after", "last"}},
    };
    const QString optionsFile = CToviPathBuilder::GetProfileOptionsDataPath(kUser);
    const QByteArray withRange = toviTestRead(optionsFile);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.option);
        if (c.option < 0)
        {
            QByteArray without = withRange;
            without.replace(QByteArray("name=\"previewrange\""), QByteArray("name=\"other\""));
            ASSERT_NE(without, withRange);
            ASSERT_TRUE(toviTestWrite(optionsFile, without));
            int missing = 0;
            ASSERT_FALSE(CToviOptions().GetNumber(QStringLiteral("reminder"), QStringLiteral("previewrange"),
                                                  missing));
        }
        else
        {
            ASSERT_TRUE(toviTestWrite(optionsFile, withRange));
            CToviOptions().SetNumber(QStringLiteral("reminder"), QStringLiteral("previewrange"), c.option);
        }
        Rebuild();
        const QList<QStringList> rows = Reminders();
        QStringList texts;
        for (const QStringList& row : rows)
        {
            texts << row[2];
            const QDate day = CToviCalendarData::DayFromSeconds(row[1].toLongLong());
            EXPECT_EQ(row[0], day <= kToday ? QStringLiteral("reminderoverdue") : QStringLiteral("reminder"))
                << row[2].toStdString();
        }
        EXPECT_EQ(texts, c.texts);
    }
    // The page shows the day in the short date format and the cut text.
    const QString panel = Text("reminderpanel");
    EXPECT_TRUE(panel.contains(QLocale::system().toString(kToday, QLocale::ShortFormat)))
        << panel.toStdString();
    EXPECT_TRUE(panel.contains(cut));
}

// With quick links and tools off the side column has only the reminders.
TEST_F(HomeView, OptionsSwitchOffQuickLinksAndTools)
{
    const CToviOptions options;
    options.SetNumber(QStringLiteral("homepage"), QStringLiteral("quicklinks"), 0);
    options.SetNumber(QStringLiteral("homepage"), QStringLiteral("tools"), 0);
    view->SetToolsProvider([] { return QList<QStringList>{{"Rest Timer", "", ""}}; });
    Rebuild();
    EXPECT_EQ(Text("quickpanel"), QString());
    EXPECT_EQ(Text("toolspanel"), QString());
    EXPECT_TRUE(Text("reminderpanel").contains(QStringLiteral("My Reminders")));
}

// Texts of the profile, the calendar and the tools reach the page as text:
// no element, attribute or script of theirs appears.
TEST_F(HomeView, EscapesEveryTextFromOutside)
{
    const QString hostile = QStringLiteral("<img src=x onerror=\"window.hacked=1\">' \"&amp;");
    toviSetFirstName(kUser, hostile);
    toviSetReminder(kUser, kToday, QStringLiteral("<b id='r'>x</b>"));
    view->SetToolsProvider(
        [&] {
            return QList<QStringList>{{hostile, hostile, QStringLiteral("<i id='t'>")}};
        });
    Rebuild();

    EXPECT_TRUE(Text("welcome").contains(hostile)) << Text("welcome").toStdString();
    EXPECT_TRUE(Text("reminderpanel").contains(QStringLiteral("<b id='r'>x</b>")));
    EXPECT_TRUE(Text("toolspanel").contains(hostile));
    CToviHtmlCtrl* page = view->GetPage();
    EXPECT_EQ(toviEvalJson(page, QStringLiteral("document.querySelectorAll('img[src=x], #r, #t').length")),
              "0");
    EXPECT_EQ(toviEvalJson(page, QStringLiteral("document.querySelector('#toolspanel a').title")),
              QStringLiteral("\"") + QString(hostile).replace(QLatin1Char('"'), QStringLiteral("\\\"")) +
                  QStringLiteral("\""));
    toviSpinEvents(200);
    EXPECT_EQ(toviEvalJson(page, QStringLiteral("window.hacked === undefined")), "true");
}

// Logging out empties the page; another profile without statistics sees
// nothing of the first.
TEST_F(HomeView, LogoutAndLoginOfAnotherProfileShowNothingOfTheFirst)
{
    const QDate today = QDate::currentDate();
    toviSetFirstName(kUser, QStringLiteral("Miranda"));
    toviAddStatsRow(kUser, today, "Weight", 60.0);
    toviAddStatsRow(kUser, today, "Bench Press", 100.0, "Strength", "weight", 1);
    toviSetReminder(kUser, today, QStringLiteral("Dentist at nine"));
    view->SetToday(QDate());
    Rebuild();
    ASSERT_TRUE(Text("welcome").contains(QStringLiteral("Miranda")));
    ASSERT_TRUE(Text("bodystats").contains(QStringLiteral("132.3")));
    ASSERT_TRUE(Text("reminderpanel").contains(QStringLiteral("Dentist")));

    toviTestLogOut();
    for (const QString& id : CToviHomeView::PanelIds())
        EXPECT_EQ(view->GetPanelHtml(id), QString()) << id.toStdString();
    EXPECT_TRUE(view->GetBodyStatistics().isEmpty());
    EXPECT_FALSE(view->BuildPage());

    ASSERT_EQ(toviTestCreateProfile(QStringLiteral("bert"), "pw"), QString());
    ASSERT_TRUE(toviTestLogIn(*frame, QStringLiteral("bert")));
    ASSERT_EQ(frame->CurrentModule(), CMainFrame::SlotHome);
    QString all;
    for (const QString& id : CToviHomeView::PanelIds())
        all += toviHomePanelText(view, id);
    EXPECT_TRUE(all.contains(QStringLiteral("Hello\nbert"))) << all.toStdString();
    for (const char* theirs : {"Miranda", "132.3", "220.5", "Bench Press", "Dentist"})
        EXPECT_FALSE(all.contains(QLatin1String(theirs))) << theirs;
}

// Print and export of the statistics panels go through the print and
// export options with the panels' titles and the documents they show.
TEST_F(HomeView, PrintsAndExportsTheStatistics)
{
    const QDate today = QDate::currentDate();
    toviAddStatsRow(kUser, today, "Weight", 60.0);
    toviAddStatsRow(kUser, today, "Bench Press", 100.0, "Strength", "weight", 1);
    Rebuild();
    Text("exostats");

    toviPrinterScript printers; // the print dialog is cancelled
    struct Case
    {
        const char* link;
        const char* title;
        const char* value;
    };
    for (const Case& c : {Case{"bodystatsprint", "Latest Body Statistics", "132.3"},
                          Case{"exostatsprint", "Latest Exercise Statistics", "220.5"}})
    {
        SCOPED_TRACE(c.link);
        Script dialogs{Script::As<CToviPrintOptionsDlg>(
            [&](CToviPrintOptionsDlg& dialog)
            {
                EXPECT_EQ(dialog.GetTitleEdit()->text(), QLatin1String(c.title));
                return Script::Press(dialog, "ok");
            })};
        ASSERT_TRUE(toviClickInPage(view->GetPage(), QStringLiteral("a[href='app:%1']").arg(c.link)));
        ASSERT_TRUE(toviWaitFor([&] { return dialogs.Captions().size() == 1; }, 5000));
        const QString printed = CToviPrintView::ForWindow(view)->GetData();
        EXPECT_TRUE(printed.contains(QLatin1String(c.value))) << printed.toStdString();
        EXPECT_FALSE(printed.contains(QStringLiteral("app:refresh")));
        frame->SendCommand(toviCommand::Home);
    }

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const Case& c : {Case{"bodystatsexport", "Latest Body Statistics", "132.3"},
                          Case{"exostatsexport", "Latest Exercise Statistics", "220.5"}})
    {
        SCOPED_TRACE(c.link);
        const QString path = dir.filePath(QLatin1String(c.link) + QStringLiteral(".htm"));
        Script dialogs{Script::As<CToviExportOptionsDlg>(
            [&](CToviExportOptionsDlg& dialog)
            {
                EXPECT_EQ(dialog.GetDescriptionEdit()->text(), QLatin1String(c.title));
                dialog.GetFormatButton(toviExportFormat::Html)->setChecked(true);
                return Script::Press(dialog, "ok");
            })};
        toviFileDialogScript files{path};
        view->HandleAppCommand(QLatin1String(c.link));
        const QString page = QString::fromUtf8(toviTestRead(path));
        EXPECT_TRUE(page.contains(QLatin1String(c.value))) << page.toStdString();
        EXPECT_FALSE(page.contains(QStringLiteral("_MENU")));
    }
}

// Add Picture keeps the chosen picture in the profile and shows it (a
// scaled copy, as the page cannot reach the user's files); Delete Picture
// goes back to the default one.
TEST_F(HomeView, AddAndDeletePicture)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("me.jpg"));
    QImage image(400, 300, QImage::Format_RGB32);
    image.fill(QColor(0x31, 0x6a, 0xc5));
    ASSERT_TRUE(image.save(file, "JPG"));
    Text("welcome");
    {
        toviFileDialogScript files{file};
        ASSERT_TRUE(toviClickInPage(view->GetPage(), QStringLiteral("a[href='app:addpicture']")));
        ASSERT_TRUE(toviWaitFor([&] { return files.Count() == 1; }, 5000));
    }
    CToviProfileCollection profiles(CToviPathBuilder::GetProfilesFile());
    const QString stored = profiles[kUser]->GetPicture();
    EXPECT_FALSE(stored.isEmpty());
    EXPECT_TRUE(QFileInfo::exists(stored));
    EXPECT_TRUE(Html("welcome").contains(QStringLiteral("src='data:image/png;base64,")));
    Text("welcome");
    EXPECT_EQ(
        toviEvalJson(view->GetPage(), QStringLiteral("document.querySelector('#welcome img').naturalWidth")),
        "120");

    // Cancelling the file dialog changes nothing.
    {
        toviFileDialogScript files{QString()};
        view->HandleAppCommand(QStringLiteral("addpicture"));
    }
    EXPECT_EQ(CToviProfileCollection(CToviPathBuilder::GetProfilesFile())[kUser]->GetPicture(), stored);

    ASSERT_TRUE(toviClickInPage(view->GetPage(), QStringLiteral("a[href='app:deletepicture']")));
    ASSERT_TRUE(
        toviWaitFor([&] { return Html("welcome").contains(QStringLiteral("DEFAULTPIC.JPG")); }, 5000));
    EXPECT_TRUE(CToviProfileCollection(CToviPathBuilder::GetProfilesFile())[kUser]->GetPicture().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(stored));
}

// A reminder's link opens the calendar at its day; malformed numbers and
// days the calendar cannot show change nothing.
TEST_F(HomeView, ReminderLinksOpenTheCalendar)
{
    const QDate day = kToday.addDays(-2);
    toviSetReminder(kUser, day, QStringLiteral("Weigh in"));
    Rebuild();
    Text("reminderpanel");

    const qint64 seconds = CToviCalendarData::SecondsFromDay(day);
    for (const QString& bad :
         {QStringLiteral("gotodate::"), QStringLiteral("gotodate::12x"), QStringLiteral("gotodate:: 5"),
          QStringLiteral("gotodate::%1").arg(CToviCalendarData::SecondsFromDay(QDate(1999, 12, 31))),
          QStringLiteral("gotodate::99999999999999999999"), QStringLiteral("xgotodate::%1").arg(seconds)})
    {
        view->HandleAppCommand(bad);
        EXPECT_EQ(frame->CurrentModule(), CMainFrame::SlotHome) << bad.toStdString();
    }

    ASSERT_TRUE(toviClickInPage(view->GetPage(), QStringLiteral("a[href='app:gotodate::%1']").arg(seconds)));
    ASSERT_TRUE(toviWaitFor([&] { return frame->CurrentModule() == CMainFrame::SlotCalendar; }, 5000));
    EXPECT_EQ(frame->GetCalendarView()->GetCalendar()->GetFocusDate(), day);
}

// Commands of the page that belong to the window reach it as the window's
// commands; the rest is not passed on.
TEST_F(HomeView, ForwardsTheWindowsCommands)
{
    CToviRecordingSink sink;
    CToviHomeView home(&sink);
    const std::pair<const char*, const char*> cases[] = {
        {"menu_logout", "Logout"},
        {"options", "Options"},
        {"backup", "BackupRestore"},
        {"password", "ChangePassword"},
        {"newworkout", "NewWorkout"},
        {"newdiet", "NewDiet"},
        {"statssheet", "OpenStatisticsSheet"},
        {"blog", "EditBlog"},
        {"newreport", "NewReport"},
        {"newalbum", "NewAlbum"},
        {"tool::3", "tool::3"},
        {"tool::-1", nullptr},
        {"tool::x", nullptr},
        {"Options", nullptr},
        {"menu_Home", nullptr},
        {"unknown", nullptr},
    };
    for (const auto& [command, sent] : cases)
    {
        sink.m_Commands.clear();
        home.HandleAppCommand(QLatin1String(command));
        EXPECT_EQ(sink.m_Commands, sent ? QStringList{QLatin1String(sent)} : QStringList()) << command;
    }

    // The page's own logout icon asks the window.
    Text("welcome");
    toviMessageBoxScript answers{IDNO};
    ASSERT_TRUE(toviClickInPage(view->GetPage(), QStringLiteral(".headband a[href='app:menu_logout']")));
    ASSERT_TRUE(toviWaitFor([&] { return answers.Count() == 1; }, 5000));
    EXPECT_EQ(answers.Last().text, QStringLiteral("Are you sure you want to logout?"));
}

TEST(HomePanels, ReminderTextsAndEscaping)
{
    EXPECT_EQ(toviHomeReminderText(QString(53, QLatin1Char('x'))), QString(53, QLatin1Char('x')));
    EXPECT_EQ(toviHomeReminderText(QString(54, QLatin1Char('x'))), QString(50, QLatin1Char('x')) + "...");
    // Cut before escaping: an entity is never split.
    EXPECT_EQ(
        toviHomeEscape(toviHomeReminderText(QString(49, QLatin1Char('x')) + QString(5, QLatin1Char('&')))),
        QString(49, QLatin1Char('x')) + "&amp;...");
    EXPECT_EQ(toviHomeEscape("<a href='x'>\"&\"</a>"),
              "&lt;a href=&#39;x&#39;&gt;&quot;&amp;&quot;&lt;/a&gt;");
    for (const auto& [option, range] : {std::pair{-5, 1}, {0, 1}, {1, 1}, {7, 7}, {35, 35}, {100, 35}})
        EXPECT_EQ(toviHomePreviewRange(option), range) << option;
}
} // namespace

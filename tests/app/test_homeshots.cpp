// A picture of the home page on a real (virtual) display, filled from a
// profile with a first name, a picture, a month of statistics, reminders
// around today and two tools. It stays beside the test results for people
// to look at; the checks are what must be visible.

#include "CMainFrame.h"
#include "CToviHomeView.h"
#include "CToviHtmlCtrl.h"
#include "CToviOptions.h"
#include "toviFrameTestUtils.h"
#include "toviHomeTestUtils.h"
#include "toviReportTestUtils.h"
#include "toviScreenshot.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>

namespace
{
const QString kUser = QStringLiteral("jonas");

TEST(HomeShots, FilledHomePage)
{
    toviTestClearDataFolder();
    // An empty QString from toviTestCreateProfile means the profile was created.
    ASSERT_EQ(toviTestCreateProfile(kUser, "pw"), QString());
    toviSetFirstName(kUser, QStringLiteral("Jonas"));
    const QDate today = QDate::currentDate();
    // Thirty days back from today, each weight grows by 0.05 a day plus a sine wave of at most
    // 0.4: day 0 gives 82.0, and day 10 gives 82.5 + sin(9)·0.4 ≈ 82.66.
    for (int day = 0; day < 30; ++day)
    {
        const double wave = std::sin(day * 0.9) * 0.4;
        toviAddStatsRow(kUser, today.addDays(-day), "Weight", 82.0 + day * 0.05 + wave);
        // Body fat is recorded every third day, and bench press and running values every second
        // day.
        if (day % 3 == 0)
            toviAddStatsRow(kUser, today.addDays(-day), "Body Fat", 19.5 + wave, "General", "percentage");
        if (day % 2 == 0)
        {
            toviAddStatsRow(kUser, today.addDays(-day), "Weight", 80.0, "Bench Press", "weight", 1);
            toviAddStatsRow(kUser, today.addDays(-day), "Distance", 5.2 + wave, "Running", "distance", 1);
        }
    }
    toviAddStatsRow(kUser, today, "Waist", 88.0, "Measurements", "length");
    toviSetReminder(kUser, today.addDays(-1), QStringLiteral("Book the physio appointment"));
    toviSetReminder(kUser, today, QStringLiteral("Weigh in before breakfast"));
    toviSetReminder(kUser, today.addDays(3),
                    QStringLiteral("Long run: 15 km easy pace along the river, "
                                   "then stretch"));
    CToviOptions().SetNumber(QStringLiteral("reminder"), QStringLiteral("previewrange"), 7);

    // A profile picture: a drawn portrait placeholder.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Drawn at 240 by 240; the check below expects the page's image to be 120 wide.
    QImage portrait(240, 240, QImage::Format_RGB32);
    portrait.fill(QColor(0xd7, 0xe8, 0xfd));
    {
        // The painter is scoped so that it finishes before the image is saved.
        QPainter painter(&portrait);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0x31, 0x6a, 0xc5));
        painter.drawEllipse(QPoint(120, 95), 50, 50);
        painter.drawEllipse(QRect(40, 160, 160, 160));
    }
    const QString picture = dir.filePath(QStringLiteral("jonas.png"));
    ASSERT_TRUE(portrait.save(picture));
    {
        // Scoped so the profile collection is serialized and released before the frame reads the
        // profiles.
        CToviProfileCollection profiles(CToviPathBuilder::GetProfilesFile());
        ASSERT_TRUE(profiles[kUser]->SetPicture(picture));
        ASSERT_EQ(profiles.Serialize(), toviSuccess);
    }

    auto frame = std::make_unique<CMainFrame>();
    frame->resize(1000, 760);
    frame->ActivateFrame();
    // The window must be exposed before its view is fetched and the screen is grabbed.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
    auto* view = qobject_cast<CToviHomeView*>(frame->GetSlotView(CMainFrame::SlotHome));
    ASSERT_NE(view, nullptr);
    // The tools provider is set before CheckProfiles and the login, so the page is built with
    // these two tools.
    view->SetToolsProvider(
        []
        {
            return QList<QStringList>{{"Rest Timer", "Counts down the rest between sets", "Zelmora"},
                                      {"Plate Calculator", "The plates on each side of the bar", "Zelmora"}};
        });
    frame->CheckProfiles();
    ASSERT_TRUE(toviTestLogIn(*frame, kUser));
    ASSERT_EQ(frame->CurrentModule(), CMainFrame::SlotHome);
    for (const QString& id : CToviHomeView::PanelIds())
        toviHomePanelText(view, id);
    // Half a second more for the page to paint before the grab.
    QTest::qWait(500);

    const QImage image =
        frame->screen()->grabWindow(frame->winId()).toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_TRUE(image.save(shotFile(QStringLiteral("home-page.png"))));
    toviExpectNoStoredCodes(*frame, QStringLiteral("home-page"));

    // The picture is drawn in the page, and the panels hold their texts.
    EXPECT_EQ(
        toviEvalJson(view->GetPage(), QStringLiteral("document.querySelector('#welcome img').naturalWidth")),
        "120");
    // All of the page's visible text, searched below for each phrase that must appear.
    const QString all = toviEvalString(view->GetPage(), QStringLiteral("document.body.innerText"));
    for (const char* text : {"Hello", "Jonas", "My Latest Body Statistics", "My Latest Exercise Statistics",
                             "Bench Press", "Weigh in before breakfast", "Plate Calculator", "Quick Links"})
        EXPECT_TRUE(all.contains(QLatin1String(text))) << text;
    // Logs out so the profile's session does not carry into later tests.
    toviTestLogOut();
}
} // namespace

// The home page at the size a user reaches after years of use: a profile
// with 10 years of daily statistics (body and exercise items) and a
// reminder every fifth day in its calendar.
//
// Ours: from the Login command to the home page showing every panel, in a
// new main window each round (its login page already shown). Reference, in
// the same run: a new bare QWebEngineView loading the same filled page (the
// page of the home view with the panels built in that round put in place)
// until it has finished loading. Goal: at most 1.5x (medians of the rounds).
//
// Runs offscreen in a data folder of its own, removed at the end. Exit
// status 0; a missed goal shows as MISSED.

#include "CMainFrame.h"
#include "CToviCalendarData.h"
#include "CToviHomeView.h"
#include "CToviHtmlCtrl.h"
#include "CToviLoginPageView.h"
#include "CToviPathBuilder.h"
#include "toviBenchQt.h"
#include "toviBenchStats.h"
#include "toviGetLoginObject.h"
#include "toviHtmlSetup.h"
#include "toviLoginScript.h"
#include "toviProfileTestUtils.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTimer>
#include <QWebEngineView>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace
{
const QString kLogin = QStringLiteral("BenchHome");
constexpr int kRounds = 5;
constexpr double kGoal = 1.5;

const toviBenchStatTag kItems[] = {
    {"Weight", "General", "weight", 0, 92},     {"Body Fat", "General", "percentage", 0, 24},
    {"Waist", "Measurements", "length", 0, 96}, {"Resting Heart Rate", "General", "$PRECISION0 (bpm)", 0, 70},
    {"Distance", "Running", "distance", 1, 5},  {"Time", "Running", "time", 1, 1800},
    {"Weight", "Bench Press", "weight", 1, 60}, {"Reps", "Bench Press", "simple", 1, 8},
};

bool makeProfile(const QDate& first, const QDate& last)
{
    if (!toviTestCreateProfile(kLogin, "pw").isEmpty())
        return false;
    bool ok = toviBenchWriteStats(kLogin, first, last, kItems);
    CToviCalendarData calendar(kLogin);
    for (QDate day = first; ok && day <= last; day = day.addDays(5))
        ok = calendar.SetReminder(day, 1,
                                  QStringLiteral("Weigh in and measure the waist before breakfast, "
                                                 "then log the run of the day"));
    return ok;
}

template <typename Condition> bool waitFor(Condition condition, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition())
    {
        if (timer.elapsed() > timeoutMs)
            return false;
        QEventLoop loop;
        QTimer::singleShot(1, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return true;
}

// Whether the page shows every panel the view built (one script round trip).
bool pageFilled(QWebEnginePage* page)
{
    bool answered = false, filled = false;
    page->runJavaScript(QStringLiteral("['welcome','bodystats','exostats','reminderpanel','toolspanel']"
                                       ".every(function(id){var e=document.getElementById(id);"
                                       "return !!e&&e.innerHTML.length>0;})"),
                        [&](const QVariant& result)
                        {
                            answered = true;
                            filled = result.toBool();
                        });
    waitFor([&] { return answered; }, 10000);
    return filled;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The view's page with every panel put in place.
QString filledPage(const CToviHomeView& view)
{
    QFile file(QStringLiteral(":/res/HOME.HTM"));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    QString html = QString::fromUtf8(file.readAll());
    for (const QString& id : CToviHomeView::PanelIds())
        html.replace(QStringLiteral("<div id=\"%1\"></div>").arg(id),
                     QStringLiteral("<div id=\"%1\">%2</div>").arg(id, view.GetPanelHtml(id)));
    return html;
}
} // namespace

int main(int argc, char** argv)
{
    toviBenchOffscreen();
    QTemporaryDir data;
    if (!toviBenchDataFolder(data))
    {
        std::fprintf(stderr, "no data folder\n");
        return 1;
    }
    toviPrepareWebEngine();
    QApplication app(argc, argv);
    toviInitUiResources();

    const QDate today = QDate::currentDate();
    QElapsedTimer timer;
    timer.start();
    if (!makeProfile(today.addYears(-10), today))
    {
        std::fprintf(stderr, "the profile could not be made\n");
        return 1;
    }
    std::printf("profile of 10 years made in %.1f s\n", double(timer.elapsed()) / 1000);

    std::vector<double> ours, bare;
    for (int round = 0; round < kRounds; ++round)
    {
        QString page;
        {
            CMainFrame frame;
            frame.show();
            auto* view = qobject_cast<CToviHomeView*>(frame.GetSlotView(CMainFrame::SlotHome));
            CToviHtmlCtrl* home = view->GetPage();
            waitFor([&] { return frame.GetUIView()->IsPageReady(); }, 30000);
            toviTestLoginAnswer answer(kLogin);
            timer.restart();
            frame.SendCommand(QStringLiteral("Login"));
            if (!waitFor([&] { return home->IsPageReady() && pageFilled(home->page()); }, 60000))
            {
                std::fprintf(stderr, "the home page was not filled\n");
                return 1;
            }
            ours.push_back(double(timer.nsecsElapsed()) / 1e6);
            page = filledPage(*view);
            toviGetLoginObject()->LogOut();
            waitFor([] { return !toviGetLoginObject()->SomeoneLogged(); }, 10000);
        }
        {
            QWebEngineView view;
            view.resize(780, 600);
            view.show();
            bool loaded = false;
            QObject::connect(&view, &QWebEngineView::loadFinished, [&loaded] { loaded = true; });
            timer.restart();
            view.setHtml(page, toviPageUrl(QStringLiteral("HOME.HTM")));
            if (!waitFor([&] { return loaded; }, 60000))
            {
                std::fprintf(stderr, "the bare page did not load\n");
                return 1;
            }
            bare.push_back(double(timer.nsecsElapsed()) / 1e6);
        }
        std::printf("round %d: login to home page %.1f ms, bare page %.1f ms\n", round + 1, ours.back(),
                    bare.back());
    }
    const double ratio = median(ours) / median(bare);
    std::printf("home page: %.1f ms, bare QWebEngineView: %.1f ms, ratio %.2fx (goal <= %.1fx) %s\n",
                median(ours), median(bare), ratio, kGoal, ratio <= kGoal ? "met" : "MISSED");
    return 0;
}

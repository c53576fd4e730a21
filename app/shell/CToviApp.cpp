#include "CToviApp.h"

#include "CMainFrame.h"
#include "CToviHomeView.h"
#include "CToviHtmlCtrl.h"
#include "CToviLogin.h"
#include "CToviLoginPageView.h"
#include "CToviPathBuilder.h"
#include "CToviProfile.h"
#include "toviGetLoginObject.h"
#include "toviMessageBox.h"
#include "toviPrivateFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QMenuBar>
#include <QSettings>
#include <QTimer>
#include <cstdio>
#include <ctime>
#include <unistd.h>

namespace
{
constexpr int kBenchLoginDelayMs = 2000;
const char* const kInstanceLock = "TOVIMUTEX_41182F11_BB6F_11D6_B0F5_00B0D01AD687.lock";

// Milliseconds since TOVI_BENCH_T0_NS (CLOCK_REALTIME nanoseconds taken by
// whoever started the program), else since the kernel started the process
// (to its clock tick).
double elapsedSinceStartMs()
{
    bool ok = false;
    const double t0 = qEnvironmentVariable("TOVI_BENCH_T0_NS").toDouble(&ok);
    if (ok && t0 > 0)
    {
        timespec now{};
        clock_gettime(CLOCK_REALTIME, &now);
        return (double(now.tv_sec) * 1e9 + double(now.tv_nsec) - t0) / 1e6;
    }
    QFile stat(QStringLiteral("/proc/self/stat"));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray text = stat.readAll();
    // Fields after the command name, which ends with the last ')': the
    // start time is the 22nd field of the line, the 20th of these.
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 20)
        return -1;
    timespec boot{};
    clock_gettime(CLOCK_BOOTTIME, &boot);
    const double startS = fields[19].toDouble() / double(sysconf(_SC_CLK_TCK));
    return (double(boot.tv_sec) + double(boot.tv_nsec) / 1e9 - startS) * 1000.0;
}

bool isLoginPage(const CToviHtmlView* page)
{
    return page->url().fileName().startsWith(QLatin1String("INDEX.HTM"));
}

// For the benchmarks that watch the program at rest: says when the login
// page has loaded and, with TOVI_BENCH_LOGIN (and TOVI_BENCH_PASSWORD) set,
// logs that profile in at once and says when the home page has loaded. The
// program then goes on as usual.
void reportPages(QObject* context, CMainFrame* frame)
{
    CToviLoginPageView* loginPage = frame->GetUIView();
    QObject::connect(loginPage, &CToviHtmlView::documentComplete, context,
                     [context, loginPage, frame]
                     {
                         if (!isLoginPage(loginPage) || loginPage->property("toviBenchReported").toBool())
                             return;
                         loginPage->setProperty("toviBenchReported", true);
                         std::printf("login page loaded after %.1f ms\n", elapsedSinceStartMs());
                         std::fflush(stdout);
                         const QString login = qEnvironmentVariable("TOVI_BENCH_LOGIN");
                         if (login.isEmpty())
                             return;
                         auto* home = qobject_cast<CToviHomeView*>(frame->GetSlotView(CMainFrame::SlotHome));
                         if (!home)
                             return;
                         QObject::connect(
                             home->GetPage(), &CToviHtmlView::documentComplete, context,
                             []
                             {
                                 std::printf("home page loaded after %.1f ms\n", elapsedSinceStartMs());
                                 std::fflush(stdout);
                             },
                             Qt::SingleShotConnection);
                         // A moment later, as a user picking the profile would. (Hiding the
                         // login page in the very turn it completed can leave the page
                         // engine's compositor waking 60 times a second for good.)
                         QTimer::singleShot(
                             kBenchLoginDelayMs, context,
                             [login]
                             {
                                 unsigned char digest[LoginDataTag::DigestSize] = {};
                                 CToviProfile::DigestPassword(qgetenv("TOVI_BENCH_PASSWORD").constData(),
                                                              digest);
                                 if (toviGetLoginObject()->LogInWith(login, digest) != toviSuccess)
                                 {
                                     std::printf("login of %s failed\n", qUtf8Printable(login));
                                     std::fflush(stdout);
                                 }
                             });
                     });
}
} // namespace

CToviApp::CToviApp(QObject* parent) : QObject(parent)
{
    m_Now = [] { return QDateTime::currentDateTime(); };
}

CToviApp::~CToviApp() = default;

QDateTime CToviApp::FirstValidTime()
{
    return QDateTime(QDate(2000, 1, 1), QTime(0, 0, 0));
}

QDateTime CToviApp::LastValidTime()
{
    return QDateTime(QDate(2035, 12, 31), QTime(0, 0, 0));
}

bool CToviApp::IsClockCompatible(const QDateTime& now)
{
    // Whole seconds, as the clock is read.
    const qint64 seconds = now.toSecsSinceEpoch();
    return seconds >= FirstValidTime().toSecsSinceEpoch() && seconds <= LastValidTime().toSecsSinceEpoch();
}

QString CToviApp::GetLockFilePath()
{
    QString folder = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (folder.isEmpty() || !QDir(folder).exists())
    {
        // The temporary folder is shared by every user: one user's instance
        // must not keep another's from starting.
        folder = QDir::tempPath() + QStringLiteral("/toviplan-%1").arg(getuid());
        QDir().mkpath(folder);
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    return folder + QLatin1Char('/') + QLatin1String(kInstanceLock);
}

CToviApp::StartResult CToviApp::InitInstance()
{
    // Only a lock whose holder is gone counts as stale, however old it is.
    m_pLock = std::make_unique<QLockFile>(GetLockFilePath());
    m_pLock->setStaleLockTime(0);
    if (!m_pLock->tryLock(0))
    {
        m_pLock.reset();
        return AlreadyRunning;
    }

    if (!IsClockCompatible(m_Now()))
    {
        toviMessageBox(MB_OK | MB_ICONSTOP,
                       tr("Your system time is not compatible with this program (BUG 2038)."));
        return ClockRefused;
    }

    if (!CToviPathBuilder::IsValid())
    {
        toviMessageBox(MB_OK | MB_ICONSTOP, tr("The program could not find the data folder."));
        return NoDataFolder;
    }
    // Data an older version or another tool left readable by others.
    toviNarrowDataFolderModes(CToviPathBuilder::GetDataPath());

    QSettings settings(QStringLiteral("Zelmora"), QStringLiteral("Toviplan"));
    settings.setValue(QStringLiteral("Settings/path"), CToviPathBuilder::GetAppPath());

    m_pFrame = std::make_unique<CMainFrame>();
    if (qEnvironmentVariable("TOVI_BENCH_EXIT_ON_LOGIN_PAGE") == QLatin1String("1"))
        exitOnLoginPage();
    else if (qEnvironmentVariable("TOVI_BENCH_REPORT_PAGES") == QLatin1String("1"))
        reportPages(this, m_pFrame.get());
    m_pFrame->ActivateFrame();
    m_pFrame->StartProfileCheck(2000);
    return Started;
}

void CToviApp::exitOnLoginPage()
{
    CToviLoginPageView* page = m_pFrame->GetUIView();
    CMainFrame* frame = m_pFrame.get();
    connect(page, &CToviHtmlView::documentComplete, this,
            [page, frame]
            {
                if (!isLoginPage(page))
                    return;
                std::printf("login page loaded after %.1f ms\n", elapsedSinceStartMs());
                // The menu bar as the user sees it, in the user's language.
                QStringList menus;
                for (const QAction* menu : frame->menuBar()->actions())
                    menus << menu->text();
                std::printf("menus: %s\n", qUtf8Printable(menus.join(QLatin1Char('|'))));
                std::fflush(stdout);
                QCoreApplication::exit(0);
            });
}

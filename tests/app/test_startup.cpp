// Start-up of the program: one instance per session, the clock and data
// folder checks, and the settings written on the way.

#include "CMainFrame.h"
#include "CToviApp.h"
#include "CToviPathBuilder.h"
#include "toviFrameTestUtils.h"
#include "toviMessageBoxScript.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTest>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace
{
// Builds a QDateTime from its parts in local time, so each clock case below reads as a plain date
// and time.
QDateTime at(int year, int month, int day, int hour, int minute, int second)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second));
}

// The cases sit on both sides of each bound: 1999-12-31 23:59:59 is refused and 2000-01-01
// 00:00:00 accepted, while 2035-12-31 00:00:00 is accepted and one second later is refused, so
// that instant is the last one allowed.
TEST(StartUp, ClockMustLieBetween2000And2035)
{
    struct Case
    {
        QDateTime now;
        bool accepted;
    } cases[] = {
        {at(1999, 12, 31, 23, 59, 59), false}, {at(2000, 1, 1, 0, 0, 0), true},
        {at(2024, 6, 15, 9, 30, 0), true},     {at(2035, 12, 31, 0, 0, 0), true},
        {at(2035, 12, 31, 0, 0, 1), false},    {at(2035, 12, 31, 12, 0, 0), false},
        {at(2038, 1, 19, 3, 14, 8), false},    {at(1970, 1, 1, 0, 0, 0), false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.now.toString(Qt::ISODate).toStdString());
        // Each case is checked twice: through the static test and through a full start, and the
        // two must agree.
        EXPECT_EQ(CToviApp::IsClockCompatible(c.now), c.accepted);

        // A fresh script per case records the message boxes instead of showing them, so the count
        // and text belong to this case alone.
        toviMessageBoxScript answers;
        CToviApp app;
        // The lambda captures c by reference; this is fine because app lives only inside this loop
        // pass.
        app.SetClock([&] { return c.now; });
        if (c.accepted)
        {
            EXPECT_EQ(app.InitInstance(), CToviApp::Started);
            ASSERT_NE(app.GetMainFrame(), nullptr);
            EXPECT_TRUE(app.GetMainFrame()->isVisible());
            EXPECT_EQ(answers.Count(), 0);
        }
        else
        {
            EXPECT_EQ(app.InitInstance(), CToviApp::ClockRefused);
            EXPECT_EQ(app.GetMainFrame(), nullptr);
            // A refused clock gives exactly one stop box and no main frame.
            ASSERT_EQ(answers.Count(), 1);
            EXPECT_EQ(answers.Last().text,
                      QStringLiteral("Your system time is not compatible with this program (BUG 2038)."));
            EXPECT_EQ(answers.Last().type, unsigned(MB_OK | MB_ICONSTOP));
        }
    }
}

TEST(StartUp, SecondStartInTheSameSessionEndsSilently)
{
    // The lock sits in XDG_RUNTIME_DIR under a fixed name, so it is shared by every start within
    // one session.
    const QString lock = CToviApp::GetLockFilePath();
    EXPECT_EQ(lock, qEnvironmentVariable("XDG_RUNTIME_DIR") +
                        QStringLiteral("/TOVIMUTEX_41182F11_BB6F_11D6_B0F5_00B0D01AD687.lock"));
    toviMessageBoxScript answers;
    {
        CToviApp first;
        ASSERT_EQ(first.InitInstance(), CToviApp::Started);
        EXPECT_TRUE(QFile::exists(lock));

        // The second start runs while first still holds the lock; both are destroyed at the end of
        // this block.
        CToviApp second;
        EXPECT_EQ(second.InitInstance(), CToviApp::AlreadyRunning);
        EXPECT_EQ(second.GetMainFrame(), nullptr);
    }
    // The lock is gone once the first instance is destroyed, so a later start works again.
    EXPECT_FALSE(QFile::exists(lock));
    CToviApp again;
    EXPECT_EQ(again.InitInstance(), CToviApp::Started);
    // No box was shown for the refused second start, so it ended silently.
    EXPECT_EQ(answers.Count(), 0);
}

TEST(StartUp, WritesTheApplicationFolder)
{
    QSettings settings(QStringLiteral("Zelmora"), QStringLiteral("Toviplan"));
    // The key is removed first so that only InitInstance could have written it back.
    settings.remove(QStringLiteral("Settings/path"));
    settings.sync();
    CToviApp app;
    ASSERT_EQ(app.InitInstance(), CToviApp::Started);
    // Syncing again rereads what the started program wrote.
    settings.sync();
    EXPECT_EQ(settings.value(QStringLiteral("Settings/path")).toString(), CToviPathBuilder::GetAppPath());
    EXPECT_FALSE(CToviPathBuilder::GetAppPath().isEmpty());
}

TEST(StartUp, NarrowsWhatOthersCouldReadInTheDataFolder)
{
    const QString data = CToviPathBuilder::GetDataPath();
    const QString folder = data + QStringLiteral("/{OLD}");
    ASSERT_TRUE(QDir().mkpath(folder));
    QFile file(folder + QStringLiteral("/options.xml"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // Returns only the permission bits (mask 07777), or -1 when stat fails.
    const auto mode = [](const QString& path)
    {
        struct stat st;
        return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
    };
    // Permissions are first widened to 0755, 0775 and 0644, so the checks below pass only if the
    // start narrows them.
    for (const auto& [path, wide] : {std::pair{data, 0755}, {folder, 0775}, {file.fileName(), 0644}})
        ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode_t(wide)), 0);

    CToviApp app;
    ASSERT_EQ(app.InitInstance(), CToviApp::Started);
    EXPECT_EQ(mode(data), 0700);
    EXPECT_EQ(mode(folder), 0700);
    EXPECT_EQ(mode(file.fileName()), 0600);
    QDir(folder).removeRecursively();
}

TEST(StartUp, RefusesToRunWithoutADataFolder)
{
    // The old value is kept so it can be put back at the end.
    const QByteArray data = qgetenv("XDG_DATA_HOME");
    const QString blocker = qEnvironmentVariable("TOVI_TEST_TMP") + QStringLiteral("/a-file");
    QFile file(blocker);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // The data home points below a regular file, so the data folder can never be created;
    // Initialize rereads the environment.
    qputenv("XDG_DATA_HOME", (blocker + QStringLiteral("/data")).toUtf8());
    CToviPathBuilder::Initialize();
    ASSERT_FALSE(CToviPathBuilder::IsValid());

    struct Case
    {
        QDateTime now;
        CToviApp::StartResult result;
        const char* message;
    } cases[] = {
        {QDateTime::currentDateTime(), CToviApp::NoDataFolder, "The program could not find the data folder."},
        // The clock is checked first.
        {at(2040, 1, 1, 0, 0, 0), CToviApp::ClockRefused,
         "Your system time is not compatible with this program (BUG 2038)."},
    };
    for (const Case& c : cases)
    {
        toviMessageBoxScript answers;
        CToviApp app;
        app.SetClock([&] { return c.now; });
        EXPECT_EQ(app.InitInstance(), c.result);
        EXPECT_EQ(app.GetMainFrame(), nullptr);
        ASSERT_EQ(answers.Count(), 1);
        EXPECT_EQ(answers.Last().text, QString::fromLatin1(c.message));
        EXPECT_EQ(answers.Last().type, unsigned(MB_OK | MB_ICONSTOP));
    }

    // Restoring and reinitializing keeps the path valid for the tests that follow.
    qputenv("XDG_DATA_HOME", data);
    CToviPathBuilder::Initialize();
    EXPECT_TRUE(CToviPathBuilder::IsValid());
}
} // namespace

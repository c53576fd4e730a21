// One running program per user session, with the real program: a second
// start ends at once without a word, and the lock of a program that was killed
// does not keep the next one from starting.

#include "toviQStringPrint.h"
#include "toviTestConfig.h"

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QThread>
#include <gtest/gtest.h>

namespace
{
const QString kLock = QStringLiteral("/TOVIMUTEX_41182F11_BB6F_11D6_B0F5_00B0D01AD687.lock");

// The program on the offscreen platform; with exitOnLoginPage it reports when
// its login page has loaded and ends.
void prepare(QProcess& process, bool exitOnLoginPage)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    if (exitOnLoginPage)
        environment.insert(QStringLiteral("TOVI_BENCH_EXIT_ON_LOGIN_PAGE"), QStringLiteral("1"));
    process.setProcessEnvironment(environment);
    process.setProgram(QStringLiteral(TOVI_TEST_BIN_DIR "/toviplan"));
    process.setProcessChannelMode(QProcess::SeparateChannels);
}

bool waitFor(const std::function<bool()>& done, int timeoutMs)
{
    for (int waited = 0; !done(); waited += 20)
    {
        if (waited >= timeoutMs)
            return false;
        QThread::msleep(20);
    }
    return true;
}

TEST(SingleInstance, SecondStartEndsSilentlyAndAKilledOneLeavesNoLock)
{
    const QString lock = qEnvironmentVariable("XDG_RUNTIME_DIR") + kLock;

    QProcess first;
    prepare(first, false);
    first.start();
    ASSERT_TRUE(first.waitForStarted(10000));
    ASSERT_TRUE(waitFor([&] { return QFile::exists(lock); }, 30000));

    QProcess second;
    prepare(second, true);
    second.start();
    ASSERT_TRUE(second.waitForFinished(30000));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_EQ(QString::fromUtf8(second.readAllStandardOutput()), QString());
    EXPECT_EQ(first.state(), QProcess::Running);

    // Killed without a chance to clean up: its lock file stays behind.
    first.kill();
    ASSERT_TRUE(first.waitForFinished(10000));
    EXPECT_TRUE(QFile::exists(lock));

    QProcess third;
    prepare(third, true);
    third.start();
    ASSERT_TRUE(third.waitForFinished(60000));
    EXPECT_EQ(third.exitCode(), 0);
    EXPECT_TRUE(
        QString::fromUtf8(third.readAllStandardOutput()).startsWith(QLatin1String("login page loaded")))
        << QString::fromUtf8(third.readAllStandardError()).right(2000).toStdString();
    EXPECT_FALSE(QFile::exists(lock));
}
} // namespace

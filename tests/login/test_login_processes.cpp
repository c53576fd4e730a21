// The login session across real processes. This test program never attaches
// itself: every participant is a login_helper, so the last one to leave is
// really the last.
#include "CToviLogin.h"
#include "CToviPathBuilder.h"
#include "CToviSessionLock.h"
#include "loginTestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <memory>

namespace
{
class ProcessesTest : public DataFolderTest
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(DataFolderTest::SetUp());
        // Ann and Bob, both with password "pw", so any helper can log in as either; the base SetUp
        // must run first because it provides `file`.
        ASSERT_TRUE(
            toviTestWriteFile(file, toviTestRecord("Ann", {}, "pw") + toviTestRecord("Bob", {}, "pw")));
    }

    // Starts a helper process with the given environment, sends "attach" and checks that the reply
    // carries the count that should hold once this helper has joined. For example, a second live
    // helper must answer "attached 2". Failures are EXPECTs, so the helper is still returned and
    // can be quit or killed.
    std::unique_ptr<LoginHelper>
    attached(int expectedCount,
             const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment())
    {
        auto helper = std::make_unique<LoginHelper>(environment);
        EXPECT_TRUE(helper->IsStarted());
        EXPECT_EQ(helper->Ask("attach", "attached"), "attached " + QByteArray::number(expectedCount));
        return helper;
    }

    // The session block still has a name in /dev/shm.
    static bool blockExists()
    {
        // The block name is turned into its shared-memory name, and that name is looked for under
        // /dev/shm. It is appended with no separator of its own.
        const std::string name =
            CToviMemory::GetSharedName(CToviLogin::GetBlockName().toLatin1().constData());
        return QFileInfo::exists(QStringLiteral("/dev/shm") + QString::fromStdString(name));
    }
};

TEST_F(ProcessesTest, LogInAndOutReachEveryProcess)
{
    // The count lives in the shared block, so the first helper also sees the second one join.
    auto first = attached(1);
    auto second = attached(2);
    EXPECT_EQ(first->Ask("count", "count"), "count 2");

    // The sender and the other process both receive the login event; each wait allows up to 5 s.
    EXPECT_EQ(first->Ask("login Ann pw", "result"), "result 0");
    EXPECT_EQ(first->Expect("event login", 5000), "event login");
    EXPECT_EQ(second->Expect("event login", 5000), "event login");
    // The state reply is the logged-in flag followed by the name.
    EXPECT_EQ(second->Ask("state", "state"), "state 1 Ann");

    // While Ann holds the session, a log-in from another process gets a nonzero result. A logout
    // from that process ends Ann's session for every process.
    EXPECT_EQ(second->Ask("login Bob pw", "result"), "result 31");
    EXPECT_EQ(second->Ask("logout", "done"), "done");
    EXPECT_EQ(first->Expect("event logout", 5000), "event logout");
    EXPECT_EQ(second->Expect("event logout", 5000), "event logout");
    // The name after the flag is empty, which leaves the trailing space.
    EXPECT_EQ(first->Ask("state", "state"), "state 0 ");

    // Quitting detaches, so the count drops back to 1. The last quit removes the block.
    EXPECT_TRUE(second->Quit());
    EXPECT_EQ(first->Ask("count", "count"), "count 1");
    EXPECT_TRUE(first->Quit());
    EXPECT_FALSE(blockExists()) << "the last process removes the block";
}

TEST_F(ProcessesTest, NewProcessAfterTheLastOneStartsLoggedOut)
{
    auto first = attached(1);
    // The session must not survive the last process: the block goes with it, so the next attach
    // starts over at count 1.
    ASSERT_EQ(first->Ask("login Ann pw", "result"), "result 0");
    ASSERT_TRUE(first->Quit());

    auto next = attached(1);
    EXPECT_EQ(next->Ask("state", "state"), "state 0 ");
    EXPECT_TRUE(next->Quit());
}

// Processes that die without detaching leave the block behind with its
// count and session; it is worth nothing once none of them lives.
TEST_F(ProcessesTest, CrashedProcessesLeaveNoSession)
{
    auto first = attached(1);
    auto second = attached(2);
    ASSERT_EQ(first->Ask("login Ann pw", "result"), "result 0");

    // A killed helper never detaches. The third helper still gets 2, not 3, so attaching counts
    // only processes that are alive.
    first->Kill();
    auto third = attached(2);
    EXPECT_EQ(third->Ask("state", "state"), "state 1 Ann") << "a live process still holds the session";

    // With every attached process killed, nobody removes the block, and its name stays in
    // /dev/shm.
    second->Kill();
    third->Kill();
    EXPECT_TRUE(blockExists());
    // The fresh attach finds no live holder. It starts at count 1 and discards the stale session,
    // so Bob can log in, and its quit removes the block.
    auto fresh = attached(1);
    EXPECT_EQ(fresh->Ask("state", "state"), "state 0 ");
    EXPECT_EQ(fresh->Ask("login Bob pw", "result"), "result 0");
    EXPECT_EQ(fresh->Ask("state", "state"), "state 1 Bob");
    EXPECT_TRUE(fresh->Quit());
    EXPECT_FALSE(blockExists());
}

TEST_F(ProcessesTest, KilledLockHolderDoesNotBlockTheNext)
{
    // This helper takes the session lock without attaching.
    auto holder = std::make_unique<LoginHelper>();
    ASSERT_EQ(holder->Ask("lock", "locked"), "locked");

    LoginHelper waiting;
    waiting.Send("attach");
    // The reply is not awaited on send; silence for 300 ms shows that attaching blocks on the held
    // lock.
    EXPECT_TRUE(waiting.Expect("attached", 300).isEmpty()) << "attaching waits for the lock";

    holder->Kill();
    // Killing the holder releases the lock. The waiting attach completes with count 1 because the
    // holder never attached.
    EXPECT_EQ(waiting.Expect("attached", 10000), "attached 1");
    EXPECT_EQ(waiting.Ask("login Ann pw", "result"), "result 0");
    EXPECT_EQ(waiting.Ask("state", "state"), "state 1 Ann");
    EXPECT_TRUE(waiting.Quit());
}

// A runtime folder too long for socket addresses moves the session to a
// folder of its own under /tmp; the processes still find each other.
TEST_F(ProcessesTest, LongRuntimeFolderStillConnectsTheProcesses)
{
    // A runtime folder whose last component alone is 120 characters. Its permissions are set to
    // owner-only, as runtime folders are.
    const QString runtime = QString::fromLocal8Bit(qgetenv("TOVI_TEST_TMP")) + "/" + QString(120, 'r');
    ASSERT_TRUE(QDir().mkpath(runtime));
    ASSERT_TRUE(QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    // XDG_RUNTIME_DIR is changed only around GetSessionFolder and restored at once, so the rest of
    // this process keeps its own runtime folder.
    const QByteArray saved = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", runtime.toLocal8Bit());
    const QString folder = CToviSessionLock::GetSessionFolder();
    qputenv("XDG_RUNTIME_DIR", saved);
    EXPECT_TRUE(folder.startsWith("/tmp/toviplan-")) << folder.toStdString();

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Only the helpers started with this environment see the long folder.
    environment.insert("XDG_RUNTIME_DIR", runtime);
    {
        auto first = attached(1, environment);
        auto second = attached(2, environment);
        EXPECT_EQ(first->Ask("login Ann pw", "result"), "result 0");
        EXPECT_EQ(second->Expect("event login", 5000), "event login");
        EXPECT_EQ(second->Ask("state", "state"), "state 1 Ann");
        auto other = attached(1); // the test's own runtime folder is another session
        EXPECT_EQ(other->Ask("state", "state"), "state 0 ");
        EXPECT_TRUE(first->Quit());
        EXPECT_TRUE(second->Quit());
        EXPECT_TRUE(other->Quit());
    }
    // The fallback folder under /tmp is left behind by the helpers and removed here; by this point
    // they have all quit.
    QDir(folder).removeRecursively();
}
} // namespace

// CToviLogin in one process (plus a helper where another process must act):
// the results of LogIn, the shared block's bytes and the announcements.
#include "CToviPathBuilder.h"
#include "CToviProfileCollection.h"
#include "loginTestSupport.h"
#include "toviGetLoginObject.h"

#include <QCryptographicHash>
#include <QDir>
#include <QSignalSpy>
#include <QtEndian>
#include <cstring>
#include <optional>

namespace
{
// Raw 16-byte digest, the size of the digests the session and the records hold.
QByteArray md5(const QByteArray& bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Md5);
}

// What the stand-in for the dialog answers, and what it was given.
struct DialogScript
{
    // 1 means the dialog was accepted; any other value is returned by the runner as it is.
    int answer = 1;
    QString login = "Ann";
    QByteArray password = "pw";
    // Runs before the runner answers, so another process can act while the dialog counts as open.
    std::function<void()> whileOpen;
    int calls = 0;
    // Stays -1 until the runner has run.
    int profilesSeen = -1;
};

class SessionTest : public DataFolderTest
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(DataFolderTest::SetUp());
        ASSERT_TRUE(
            toviTestWriteFile(file, toviTestRecord("Ann", {}, "pw") + toviTestRecord("Bob", {}, "pw")));
        // The shared login object must already be attached. The fixture logs it out so every test
        // starts with no session.
        login = toviGetLoginObject();
        ASSERT_TRUE(login->IsAttached());
        QSignalSpy loggedOut(login, &CToviLogin::LoggedOut);
        login->LogOut();
        // LogOut is announced even without a session. Waiting here consumes this fixture's own
        // announcement before a test creates its spies.
        ASSERT_TRUE(loggedOut.wait(5000)); // our own news, out of the way of the test's spies
        // The runner records the call and the profile count and runs whileOpen. It then either
        // returns the scripted refusal, or fills in the name and the single MD5 of the scripted
        // password and returns 1.
        CToviLogin::SetDialogRunner(
            [this](CToviProfileCollection& profiles, QString& name, unsigned char(&digest)[16])
            {
                ++script.calls;
                script.profilesSeen = profiles.GetCount();
                if (script.whileOpen)
                    script.whileOpen();
                if (script.answer != 1)
                    return script.answer;
                name = script.login;
                CToviProfile::DigestPassword(script.password.constData(), digest);
                return 1;
            });
    }
    void TearDown() override
    {
        // The runner captures this fixture, so it is cleared before the fixture goes away.
        CToviLogin::SetDialogRunner({});
        login->LogOut();
    }

    // Empty when GetLoginPassword reports no session; otherwise the 16 digest bytes.
    QByteArray sessionDigest()
    {
        unsigned char digest[16];
        if (!login->GetLoginPassword(digest))
            return {};
        return QByteArray(reinterpret_cast<const char*>(digest), 16);
    }

    CToviLogin* login = nullptr;
    DialogScript script;
};

TEST_F(SessionTest, LogInKeepsNameAndSingleDigestAndAnnouncesIt)
{
    QSignalSpy loggedIn(login, &CToviLogin::LoggedIn);
    EXPECT_EQ(login->LogIn(), toviSuccess);
    EXPECT_EQ(script.calls, 1);
    // Two, from the two records written in SetUp.
    EXPECT_EQ(script.profilesSeen, 2);
    EXPECT_TRUE(login->SomeoneLogged());
    EXPECT_EQ(login->GetLoginName(), "Ann");
    // The session keeps one MD5 of the password, not the double digest stored in the profile
    // record.
    EXPECT_EQ(sessionDigest(), md5("pw"));
    // The announcement arrives asynchronously, so the test waits for it, then checks it came once.
    EXPECT_TRUE(loggedIn.wait(5000)) << "the sender hears its own announcement";
    EXPECT_EQ(loggedIn.count(), 1);
}

TEST_F(SessionTest, LogInWhileLoggedInShowsNothing)
{
    ASSERT_EQ(login->LogIn(), toviSuccess);
    script.login = "Bob";
    // The second LogIn is refused before the dialog: calls stays 1, and the name stays Ann even
    // though the script now answers Bob.
    EXPECT_EQ(login->LogIn(), toviErrAlreadyLoggedIn);
    EXPECT_EQ(script.calls, 1);
    EXPECT_EQ(login->GetLoginName(), "Ann");
}

struct FileCase
{
    const char* what;
    // std::nullopt means no file is written at all.
    std::optional<QByteArray> content;
    toviError result;
};

class SessionFileTest : public SessionTest, public ::testing::WithParamInterface<FileCase>
{
};

TEST_P(SessionFileTest, UnreadableProfilesShowNoDialog)
{
    const FileCase& c = GetParam();
    // LogIn must fail while reading the profiles, before the dialog runs.
    QFile::remove(file);
    if (c.content)
    {
        ASSERT_TRUE(toviTestWriteFile(file, *c.content));
    }
    EXPECT_EQ(login->LogIn(), c.result);
    EXPECT_EQ(script.calls, 0);
    EXPECT_FALSE(login->SomeoneLogged());
}

// The corrupt case is two records minus their last byte: 2 × 1100 − 1 = 2199 bytes, not a whole
// number of records.
INSTANTIATE_TEST_SUITE_P(ProfilesFile, SessionFileTest,
                         ::testing::Values(FileCase{"missing", std::nullopt, toviErrFileOpen},
                                           FileCase{"empty", QByteArray(), toviErrNoProfile},
                                           FileCase{"corrupt", toviTestRecord("Ann").repeated(2).chopped(1),
                                                    toviErrCorruptFile}),
                         [](const ::testing::TestParamInfo<FileCase>& info)
                         { return std::string(info.param.what); });

struct AnswerCase
{
    const char* what;
    int answer;
    QString login;
    toviError result;
};

class SessionAnswerTest : public SessionTest, public ::testing::WithParamInterface<AnswerCase>
{
};

TEST_P(SessionAnswerTest, FailedLogInChangesNothing)
{
    const AnswerCase& c = GetParam();
    script.answer = c.answer;
    script.login = c.login;
    QSignalSpy loggedIn(login, &CToviLogin::LoggedIn);
    EXPECT_EQ(login->LogIn(), c.result);
    EXPECT_EQ(script.calls, 1);
    EXPECT_FALSE(login->SomeoneLogged());
    EXPECT_TRUE(login->GetLoginName().isEmpty());
    EXPECT_TRUE(sessionDigest().isEmpty());
    // A 200 ms wait with no LoggedIn shows that a failed log-in announces nothing.
    EXPECT_FALSE(loggedIn.wait(200));
}

// 0 is a cancel. "Zed" is in no record. "ann" differs from "Ann" only in case and is still
// unknown, because names are matched case-sensitively.
INSTANTIATE_TEST_SUITE_P(Dialog, SessionAnswerTest,
                         ::testing::Values(AnswerCase{"cancelled", 0, "Ann", toviErrCancelled},
                                           AnswerCase{"vanishedProfile", 1, "Zed", toviErrUnknownProfile},
                                           AnswerCase{"otherCase", 1, "ann", toviErrUnknownProfile}),
                         [](const ::testing::TestParamInfo<AnswerCase>& info)
                         { return std::string(info.param.what); });

TEST_F(SessionTest, LogOutClearsTheSessionAndIsAlwaysAnnounced)
{
    ASSERT_EQ(login->LogIn(), toviSuccess);
    QSignalSpy loggedOut(login, &CToviLogin::LoggedOut);
    login->LogOut();
    EXPECT_FALSE(login->SomeoneLogged());
    EXPECT_TRUE(login->GetLoginName().isEmpty());
    EXPECT_TRUE(sessionDigest().isEmpty());
    EXPECT_TRUE(loggedOut.wait(5000));

    login->LogOut();
    EXPECT_TRUE(loggedOut.wait(5000)) << "announced even when nobody was logged in";
}

// The block as another process sees it: 280 bytes at the documented offsets.
TEST_F(SessionTest, SharedBlockLayout)
{
    // A name given as escaped UTF-8 bytes with a non-ASCII character, so the block's name bytes
    // are checked as UTF-8. The profiles file is replaced with a single record for it.
    script.login = QString::fromUtf8("Zo\xC3\xAB");
    const QByteArray records = toviTestRecord(script.login, {}, "pw");
    ASSERT_TRUE(toviTestWriteFile(file, records));
    ASSERT_EQ(login->LogIn(), toviSuccess);

    // A second mapping of the same named block inside this process.
    CToviMemory view;
    view.SetSecure(0); // never wipe the live session
    const QByteArray name = CToviLogin::GetBlockName().toLatin1();
    const auto* block = static_cast<const char*>(view.Malloc(280, name.constData()));
    ASSERT_NE(block, nullptr);
    // Not new: it mapped the block LogIn already holds instead of creating one.
    EXPECT_FALSE(view.IsNew());
    EXPECT_EQ(view.GetSize(), 280u);
    // Layout: int32 attach count at 0, int32 flag at 4, zero-terminated name from 8, digest at
    // 264–279, so 264 + 16 = 280 bytes.
    EXPECT_EQ(qFromLittleEndian<qint32>(block + 0), 1) << "attach count";
    EXPECT_EQ(qFromLittleEndian<qint32>(block + 4), 1) << "logged-in flag";
    EXPECT_EQ(QByteArray(block + 8), script.login.toUtf8());
    EXPECT_EQ(QByteArray(block + 264, 16), md5("pw"));

    login->LogOut();
    // LogOut keeps the attach count but zeroes the flag, the name and the digest.
    EXPECT_EQ(qFromLittleEndian<qint32>(block + 0), 1);
    EXPECT_TRUE(std::all_of(block + 4, block + 280, [](char b) { return b == 0; }));
}

// The dialog does not hold the session: another process may log in meanwhile,
// and then this log-in is refused and the other one kept.
TEST_F(SessionTest, LogInFromElsewhereWhileTheDialogIsOpenWins)
{
    LoginHelper other;
    ASSERT_TRUE(other.IsStarted());
    // The helper joins the session this process already attached, hence 2.
    ASSERT_EQ(other.Ask("attach", "attached"), "attached 2");
    script.whileOpen = [&] { EXPECT_EQ(other.Ask("login Bob pw", "result"), "result 0"); };
    // The helper logs Bob in while the dialog runs, so this LogIn finds the session taken. It
    // keeps Bob, whose digest matches because his password is also "pw".
    EXPECT_EQ(login->LogIn(), toviErrAlreadyLoggedIn);
    EXPECT_EQ(login->GetLoginName(), "Bob");
    EXPECT_EQ(sessionDigest(), md5("pw"));
    EXPECT_TRUE(other.Quit());
    // Once the helper quits, only this process is counted.
    EXPECT_EQ(login->GetAttachCount(), 1);
}

TEST_F(SessionTest, NoDialogWithoutWidgets)
{
    CToviLogin::SetDialogRunner({});
    // With no runner, LogIn reports a cancel and logs nobody in.
    EXPECT_EQ(login->LogIn(), toviErrCancelled);
    EXPECT_FALSE(login->SomeoneLogged());
}
} // namespace

// CToviMemory: anonymous and named blocks, sharing and wiping.
#include "CToviMemory.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <cstring>
#include <fcntl.h>
#include <ostream>
#include <string>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

// Readable QString values in failure messages.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace
{
// True when every byte is zero; a size of 0 also yields true.
bool allZero(const void* data, std::size_t size)
{
    const auto* bytes = static_cast<const unsigned char*>(data);
    return std::all_of(bytes, bytes + size, [](unsigned char b) { return b == 0; });
}

// Named blocks outlive the test process unless unlinked: every test uses
// names of its own and removes them at the end.
class MemoryTest : public ::testing::Test
{
protected:
    // Names carry the process id so parallel runs do not meet; unlinking first removes a block
    // left by an earlier run that died before TearDown, and recording the name lets TearDown
    // remove it.
    std::string name(const char* tag)
    {
        std::string n = "TOVI_TEST_" + std::to_string(getpid()) + "_" + tag;
        names.push_back(n);
        CToviMemory::Unlink(n.c_str());
        return n;
    }
    void TearDown() override
    {
        // Runs for every name handed out, also when a test failed part way.
        for (const std::string& n : names)
            CToviMemory::Unlink(n.c_str());
    }
    std::vector<std::string> names;
};

TEST_F(MemoryTest, AnonymousBlock)
{
    CToviMemory memory;
    // A zero size yields null and leaves the object unallocated.
    EXPECT_EQ(memory.Malloc(0), nullptr);
    EXPECT_FALSE(memory.IsAllocated());

    void* block = memory.Malloc(1000);
    ASSERT_NE(block, nullptr);
    EXPECT_TRUE(memory.IsAllocated());
    EXPECT_TRUE(memory.IsNew());
    EXPECT_EQ(memory.GetSize(), 1000u);
    // A new anonymous block starts zero-filled.
    EXPECT_TRUE(allZero(block, 1000));
    std::memset(block, 0x5A, 1000);

    EXPECT_EQ(memory.Malloc(5000, "ignored"), block) << "a mapped block is returned unchanged";
    EXPECT_EQ(memory.GetSize(), 1000u);

    memory.Free();
    EXPECT_FALSE(memory.IsAllocated());
    EXPECT_EQ(memory.GetSize(), 0u);
    memory.Free(); // twice is harmless
    EXPECT_NE(memory.Malloc(10), nullptr) << "the object can be used again";
}

TEST_F(MemoryTest, NamedBlockIsSharedAndSecureFreeZeroesItForTheOther)
{
    const std::string n = name("shared");
    CToviMemory first;
    CToviMemory second;
    auto* a = static_cast<char*>(first.Malloc(256, n.c_str()));
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(first.IsNew());
    EXPECT_TRUE(allZero(a, 256)) << "a new block is zero-filled";
    // Repeating Malloc on the same object returns its existing mapping.
    EXPECT_EQ(first.Malloc(256, n.c_str()), a);

    auto* b = static_cast<char*>(second.Malloc(256, n.c_str()));
    ASSERT_NE(b, nullptr);
    EXPECT_FALSE(second.IsNew());
    // The second object maps the same block at another address, so writes through either one show
    // in the other.
    EXPECT_NE(a, b);

    std::strcpy(a, "written by the first");
    EXPECT_STREQ(b, "written by the first");
    std::strcpy(b + 128, "written by the second");
    EXPECT_STREQ(a + 128, "written by the second");

    first.Free(); // secure by default
    // The secure free zeroes the shared bytes, which the second mapping sees.
    EXPECT_TRUE(allZero(b, 256));
}

TEST_F(MemoryTest, FreeWithoutSecureLeavesTheContent)
{
    const std::string n = name("plain");
    CToviMemory first;
    CToviMemory second;
    auto* a = static_cast<char*>(first.Malloc(64, n.c_str()));
    auto* b = static_cast<char*>(second.Malloc(64, n.c_str()));
    ASSERT_TRUE(a && b);
    std::strcpy(a, "keep");
    // SetSecure(0) turns off zeroing for this object's Free.
    first.SetSecure(0);
    EXPECT_EQ(first.IsSecure(), 0);
    first.Free();
    EXPECT_STREQ(b, "keep");

    // Free never unlinks: a later Malloc finds the same block.
    second.SetSecure(0);
    second.Free();
    CToviMemory third;
    auto* c = static_cast<char*>(third.Malloc(64, n.c_str()));
    ASSERT_NE(c, nullptr);
    EXPECT_FALSE(third.IsNew());
    // The content written before both frees is still there for the third object.
    EXPECT_STREQ(c, "keep");
}

TEST_F(MemoryTest, UnlinkStartsANewBlock)
{
    const std::string n = name("unlink");
    CToviMemory first;
    auto* a = static_cast<char*>(first.Malloc(64, n.c_str()));
    ASSERT_NE(a, nullptr);
    std::strcpy(a, "old");
    EXPECT_TRUE(CToviMemory::Unlink(n.c_str()));
    // Unlink returns true only while the name exists, so the second call finds nothing.
    EXPECT_FALSE(CToviMemory::Unlink(n.c_str()));
    EXPECT_STREQ(a, "old") << "a mapped block stays valid";

    CToviMemory second;
    auto* b = static_cast<char*>(second.Malloc(64, n.c_str()));
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(second.IsNew());
    EXPECT_TRUE(allZero(b, 64));
    std::strcpy(b, "new");
    // The new block under the same name is separate: writing it leaves the old mapping's "old".
    EXPECT_STREQ(a, "old");
}

TEST_F(MemoryTest, ExistingBlockSizes)
{
    const std::string n = name("sizes");
    CToviMemory big;
    ASSERT_NE(big.Malloc(8192, n.c_str()), nullptr);

    CToviMemory smaller;
    ASSERT_NE(smaller.Malloc(100, n.c_str()), nullptr);
    EXPECT_EQ(smaller.GetSize(), 8192u) << "an existing block is mapped whole";

    const std::string m = name("small");
    CToviMemory small;
    ASSERT_NE(small.Malloc(100, m.c_str()), nullptr);
    CToviMemory larger;
    EXPECT_EQ(larger.Malloc(8192, m.c_str()), nullptr) << "a block smaller than asked is refused";
    EXPECT_FALSE(larger.IsAllocated());
}

TEST_F(MemoryTest, SharedNamesArePrivateAndValid)
{
    const std::string uid = std::to_string(geteuid());
    // GetSharedName builds "/" + escaped name + "." + effective uid; this plain name passes
    // through unchanged.
    EXPECT_EQ(CToviMemory::GetSharedName("TOVI_LOGINDATA_0B81F431-F684-4f49-9AF7-BA91A5B6F555"),
              "/TOVI_LOGINDATA_0B81F431-F684-4f49-9AF7-BA91A5B6F555." + uid);
    // "/" becomes "%2F" and "%" becomes "%25", so "a/b" and "a%2Fb" never reach the same shared
    // name.
    EXPECT_EQ(CToviMemory::GetSharedName("a/b"), "/a%2Fb." + uid);
    EXPECT_EQ(CToviMemory::GetSharedName("a%2Fb"), "/a%252Fb." + uid);
    const std::string longName(400, 'x');
    const std::string shared = CToviMemory::GetSharedName(longName.c_str());
    // A 400-character name is shortened to at most 256 characters, yet still differs from the name
    // one character longer.
    EXPECT_LE(shared.size(), 256u);
    EXPECT_NE(shared, CToviMemory::GetSharedName((longName + "y").c_str()));

    // Names with "/" work and do not meet their escaped look-alikes.
    const std::string slash = name("with/slash");
    const std::string lookAlike = name("with%2Fslash");
    CToviMemory one;
    CToviMemory other;
    auto* a = static_cast<char*>(one.Malloc(32, slash.c_str()));
    auto* b = static_cast<char*>(other.Malloc(32, lookAlike.c_str()));
    ASSERT_TRUE(a && b);
    EXPECT_TRUE(other.IsNew());
    std::strcpy(a, "slash");
    // The look-alike got a new block, and the write through the slash name leaves it zero.
    EXPECT_TRUE(allZero(b, 32));

    const std::string longer = name(std::string(300, 'L').c_str());
    CToviMemory lengthy;
    // A 300-character tag still yields a working block through the shortened name.
    EXPECT_NE(lengthy.Malloc(32, longer.c_str()), nullptr);
}

TEST_F(MemoryTest, RefusesABlockOthersCanOpen)
{
    const std::string n = name("planted");
    const std::string shared = CToviMemory::GetSharedName(n.c_str());
    // Plants the object directly under the derived name, then opens it to everyone (0666) and
    // gives it 64 bytes.
    const int fd = shm_open(shared.c_str(), O_RDWR | O_CREAT | O_EXCL, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(fchmod(fd, 0666), 0);
    ASSERT_EQ(ftruncate(fd, 64), 0);
    ::close(fd);

    CToviMemory memory;
    // Malloc refuses an existing block whose mode lets others open it.
    EXPECT_EQ(memory.Malloc(64, n.c_str()), nullptr);
}

// The block is shared with a real second process: the child finds what the
// parent wrote, answers in the block, and its secure release zeroes the block
// for the parent.
TEST_F(MemoryTest, SharedWithAChildProcess)
{
    const std::string n = name("child");
    CToviMemory memory;
    auto* block = static_cast<char*>(memory.Malloc(128, n.c_str()));
    ASSERT_NE(block, nullptr);
    std::strcpy(block, "ping");

    QProcess child;
    // TOVI_SHM_CHILD is the helper program's path; it gets the block name, the size and a mode
    // word.
    child.start(TOVI_SHM_CHILD, {QString::fromStdString(n), "128", "answer"});
    // Each child gets 30 seconds to finish.
    ASSERT_TRUE(child.waitForFinished(30000));
    ASSERT_EQ(child.exitStatus(), QProcess::NormalExit);
    ASSERT_EQ(child.exitCode(), 0);
    // The child answers at offset 64 with "pong " and its process id, leaving the parent's "ping"
    // at offset 0.
    const QString answer = QString::fromLatin1(block + 64);
    ASSERT_TRUE(answer.startsWith("pong ")) << block + 64;
    const qint64 childPid = answer.mid(5).toLongLong();
    EXPECT_GT(childPid, 0);
    EXPECT_NE(childPid, qint64(getpid())) << "written by another process";
    EXPECT_STREQ(block, "ping") << "the child released without wiping";

    QProcess wiper;
    wiper.start(TOVI_SHM_CHILD, {QString::fromStdString(n), "128", "wipe"});
    ASSERT_TRUE(wiper.waitForFinished(30000));
    ASSERT_EQ(wiper.exitCode(), 0);
    // The "wipe" mode's release zeroes all 128 bytes, as seen through the parent's mapping.
    EXPECT_TRUE(allZero(block, 128));

    // A child asked for a name nobody created reports a new block.
    QProcess lonely;
    lonely.start(TOVI_SHM_CHILD, {QString::fromStdString(name("nobody")), "128", "answer"});
    ASSERT_TRUE(lonely.waitForFinished(30000));
    // Exit code 4 is how the helper reports that the block it mapped was new.
    EXPECT_EQ(lonely.exitCode(), 4);
}
} // namespace

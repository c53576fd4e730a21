// The POSIX file plumbing: temporary files replacing their target, the
// cleaning of abandoned ones, the range copy in the kernel and through a
// buffer, and the folder swap.
#include "CToviFolderSwap.h"
#include "toviPosixFile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <fcntl.h>
#include <memory>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// Each test gets a fresh folder, under TOVI_TEST_TMP when that is set, otherwise under the system
// temp folder. QTemporaryDir deletes the folder when the fixture is destroyed.
class PosixFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const QByteArray base = qgetenv("TOVI_TEST_TMP");
        dir =
            std::make_unique<QTemporaryDir>(base.isEmpty() ? QDir::tempPath() + "/posix-XXXXXX"
                                                           : QString::fromLocal8Bit(base) + "/posix-XXXXXX");
        ASSERT_TRUE(dir->isValid());
        root = dir->path();
    }

    static bool write(const QString& path, const QByteArray& content)
    {
        QFile f(path);
        // Returns true only if the file opened and every byte was written.
        return f.open(QIODevice::WriteOnly) && f.write(content) == content.size();
    }
    static QByteArray read(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    // Hidden entries are listed because the temporary files start with a dot. Sorting by name
    // keeps the list comparisons stable.
    QStringList names(const QString& folder = {}) const
    {
        QStringList list = QDir(folder.isEmpty() ? root : folder)
                               .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
        return list;
    }

    std::unique_ptr<QTemporaryDir> dir;
    QString root;
};

TEST_F(PosixFileTest, TemporaryFileReplacesItsTargetOnlyWhenAskedAndIsPrivate)
{
    ASSERT_TRUE(write(root + "/target", "old"));
    {
        // Destroyed without ReplaceTarget, the temporary file removes itself and leaves the target
        // alone.
        CToviTempFile temp;
        ASSERT_TRUE(temp.Create(root, ".part-"));
        ASSERT_TRUE(toviWriteAll(temp.Get(), "abandoned", 9, 0));
    }
    EXPECT_EQ(names(), QStringList{"target"}) << "removed when not committed";
    EXPECT_EQ(read(root + "/target"), "old");

    CToviTempFile temp;
    ASSERT_TRUE(temp.Create(root, ".part-"));
    EXPECT_TRUE(QFileInfo(QFile::decodeName(temp.Path())).fileName().startsWith(".part-"));
    struct stat st;
    ASSERT_EQ(::fstat(temp.Get(), &st), 0);
    // Only the owner may read or write the temporary file.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    ASSERT_TRUE(toviWriteAll(temp.Get(), "new content", 11, 0));
    // After ReplaceTarget the target holds the new content and the temporary name is gone.
    ASSERT_TRUE(temp.ReplaceTarget(root + "/target"));
    EXPECT_EQ(read(root + "/target"), "new content");
    EXPECT_EQ(names(), QStringList{"target"});
}

TEST_F(PosixFileTest, OnlyAbandonedTemporaryFilesOfTheGivenPrefixesAreRemoved)
{
    CToviTempFile live;
    ASSERT_TRUE(live.Create(root, ".part-"));
    const QString liveName = QFileInfo(QFile::decodeName(live.Path())).fileName();
    // Names with six characters after a listed prefix are removed. .part-short, with five, stays,
    // and so do the other prefix and plain names.
    for (const char* name : {".part-AbC123", ".db-x1Y2z3", ".part-short", ".other-AbC123", "keep.txt"})
        ASSERT_TRUE(write(root + "/" + name, "x"));
    // A file still held by a writer of another process looks like `live`.
    const int held = ::open(QFile::encodeName(root + "/.db-HeLd00").constData(), O_RDWR | O_CREAT, 0600);
    ASSERT_GE(held, 0);
    // The exclusive flock makes this file a held one. It survives, and so does live, so a held
    // lock protects a file from removal.
    ASSERT_EQ(::flock(held, LOCK_EX), 0);

    CToviTempFile::RemoveAbandoned(root, {".part-", ".db-"});
    QStringList expected{".db-HeLd00", ".other-AbC123", ".part-short", "keep.txt", liveName};
    expected.sort();
    EXPECT_EQ(names(), expected);
    ::close(held);
}

TEST_F(PosixFileTest, RangeCopyGivesTheSameBytesInTheKernelAndThroughItsBuffer)
{
    // More than one chunk, at odd offsets on both sides.
    const qsizetype size = qsizetype(CToviRangeCopier::ChunkSize) + 12345;
    // Five extra bytes let the copy start at source offset 5 and still cover size bytes. fillRange
    // counts 32-bit words, not bytes.
    QByteArray source(size + 5, Qt::Uninitialized);
    QRandomGenerator(3).fillRange(reinterpret_cast<quint32*>(source.data()), source.size() / 4);
    ASSERT_TRUE(write(root + "/in", source));

    // The same checks run once with the kernel copy and once through the copier's buffer.
    for (const bool kernel : {true, false})
    {
        SCOPED_TRACE(kernel ? "kernel" : "buffer");
        CToviFd in(::open(QFile::encodeName(root + "/in").constData(), O_RDONLY | O_CLOEXEC));
        CToviFd out(::open(QFile::encodeName(root + "/out").constData(), O_RDWR | O_CREAT | O_TRUNC, 0600));
        ASSERT_TRUE(in.IsValid() && out.IsValid());
        // Writing "head" and then copying to offset 7 leaves bytes 4 to 6 as a zero-filled gap.
        ASSERT_TRUE(toviWriteAll(out.Get(), "head", 4, 0));
        CToviRangeCopier copier;
        copier.SetKernelCopy(kernel);
        std::vector<std::uint64_t> told;
        // The callback gets the running total after each chunk, here ChunkSize and then size.
        // Returning true lets the copy go on.
        ASSERT_EQ(copier.Copy(in.Get(), 5, out.Get(), 7, std::uint64_t(size),
                              [&](std::uint64_t done)
                              {
                                  told.push_back(done);
                                  return true;
                              }),
                  CToviRangeCopier::Done)
            << copier.GetErrorString().toStdString();
        EXPECT_EQ(told, (std::vector<std::uint64_t>{CToviRangeCopier::ChunkSize, std::uint64_t(size)}));
        const QByteArray copied = read(root + "/out");
        EXPECT_EQ(copied.left(4), "head");
        EXPECT_EQ(copied.mid(4, 3), QByteArray(3, '\0'));
        EXPECT_TRUE(copied.mid(7) == source.mid(5)) << "the bytes differ";

        // Stopped after the first chunk; a source shorter than asked fails.
        EXPECT_EQ(
            copier.Copy(in.Get(), 0, out.Get(), 0, std::uint64_t(size), [](std::uint64_t) { return false; }),
            CToviRangeCopier::Stopped);
        // Reading from offset 0, the source holds only size+5 bytes, 95 fewer than the size+100
        // asked for.
        EXPECT_EQ(copier.Copy(in.Get(), 0, out.Get(), 0, std::uint64_t(size) + 100),
                  CToviRangeCopier::Failed);
        EXPECT_EQ(copier.GetErrorString(), "the file ended early");
    }
}

TEST_F(PosixFileTest, FolderSwapPutsTheNewFolderInPlaceOrLeavesTheOldOne)
{
    const QStringList subfolders{"one", "two"};
    struct Case
    {
        bool exchange;
        bool existing;
    };
    // The cases are exchange with an existing folder, plain rename with an existing folder, and
    // exchange with no folder yet.
    for (const Case c : {Case{true, true}, Case{false, true}, Case{true, false}})
    {
        SCOPED_TRACE(testing::Message() << "exchange " << c.exchange << ", existing " << c.existing);
        const QString folder = root + "/profile";
        QDir(folder).removeRecursively();
        if (c.existing)
        {
            ASSERT_TRUE(QDir().mkpath(folder + "/one"));
            ASSERT_TRUE(write(folder + "/old.xml", "old"));
        }
        CToviFd parent(::open(QFile::encodeName(root).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));

        // Given up before the swap: nothing changes, nothing is left.
        {
            // Prepare builds the new folder with its subfolders. Dropping the swap before Swap
            // removes that folder.
            CToviFolderSwap swap(folder, subfolders);
            QString why;
            ASSERT_TRUE(swap.Prepare(why)) << why.toStdString();
            EXPECT_TRUE(QFileInfo(swap.GetNewFolder() + "/two").isDir());
            ASSERT_TRUE(write(swap.GetNewFolder() + "/new.xml", "new"));
        }
        // Only the original profile folder, or nothing at all, may remain; no staging folder is
        // left.
        EXPECT_EQ(names(), c.existing ? QStringList{"profile"} : QStringList());
        EXPECT_EQ(read(folder + "/old.xml"), c.existing ? "old" : "<missing>");

        CToviFolderSwap swap(folder, subfolders);
        swap.SetAtomicExchange(c.exchange);
        QString why;
        ASSERT_TRUE(swap.Prepare(why)) << why.toStdString();
        ASSERT_TRUE(write(swap.GetNewFolder() + "/one/new.xml", "new"));
        // Finish places the completion marker in the new folder, and the swap must take it out
        // again.
        ASSERT_TRUE(swap.Finish(why)) << why.toStdString();
        EXPECT_TRUE(QFileInfo::exists(swap.GetNewFolder() + "/" + CToviFolderSwap::CompleteMarker));
        // Swap takes a descriptor of the parent folder. Afterwards only the new tree is there;
        // old.xml is gone.
        ASSERT_TRUE(swap.Swap(parent.Get(), why)) << why.toStdString();
        EXPECT_EQ(names(), QStringList{"profile"});
        EXPECT_EQ(names(folder), (QStringList{"one", "two"})) << "no marker left";
        EXPECT_EQ(read(folder + "/one/new.xml"), "new");
    }
}

TEST_F(PosixFileTest, FolderSwapRefusesToReplaceAFile)
{
    ASSERT_TRUE(write(root + "/profile", "a file"));
    CToviFd parent(::open(QFile::encodeName(root).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    {
        CToviFolderSwap swap(root + "/profile", {"one"});
        QString why;
        ASSERT_TRUE(swap.Prepare(why));
        ASSERT_TRUE(swap.Finish(why));
        // A regular file at the target is refused with a "is not a folder" reason.
        EXPECT_FALSE(swap.Swap(parent.Get(), why));
        EXPECT_TRUE(why.contains("is not a folder")) << why.toStdString();
    }
    // The file is untouched, and the staging folder is gone once the swap is destroyed.
    EXPECT_EQ(read(root + "/profile"), "a file");
    EXPECT_EQ(names(), QStringList{"profile"});
}
} // namespace

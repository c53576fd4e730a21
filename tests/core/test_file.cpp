// CToviFile and the shared wipe.
#include "CToviFile.h"
#include "toviMessageBox.h"
#include "toviWipe.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ostream>
#include <string>
#include <sys/inotify.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

// Readable QString values in failure messages.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace
{
// The 63 characters the secure delete renames through, in this order: each step renames the file
// to a name of the same byte length filled with one character, so a six-byte name goes "000000",
// "111111" and so on, and ends at "------" (index 62) before it is removed.
constexpr char kAlphabet[] = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ-";

// Gives each test a fresh temporary folder that QTemporaryDir removes with its contents when the
// fixture is destroyed; the helpers below address files by plain name inside it.
class FileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // TOVI_TEST_TMP, when set, chooses the parent folder, otherwise the system temp path is
        // used; QTemporaryDir replaces the XXXXXX with a unique suffix.
        const QByteArray base = qgetenv("TOVI_TEST_TMP");
        dir = std::make_unique<QTemporaryDir>(base.isEmpty() ? QDir::tempPath() + "/file-XXXXXX"
                                                             : QString::fromLocal8Bit(base) + "/file-XXXXXX");
        // Every helper assumes the folder exists, so the test stops here if it could not be made.
        ASSERT_TRUE(dir->isValid());
    }

    // Returns the path in the local 8-bit encoding that CToviFile takes as a char string, so a
    // non-ASCII name reaches the file system as the same bytes Qt uses.
    std::string path(const QString& name) const
    {
        return QFile::encodeName(dir->filePath(name)).toStdString();
    }

    // An ASSERT inside a void helper ends only the helper, not the calling test, but the failure
    // is still recorded.
    void writeFile(const QString& name, const QByteArray& content) const
    {
        QFile f(dir->filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(content), content.size());
    }

    // An empty array stands both for an empty file and for one that cannot be opened; tests that
    // must tell these apart also check listing().
    QByteArray readFile(const QString& name) const
    {
        QFile f(dir->filePath(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Hidden files are included and names sorted, so a leftover intermediate name such as "------"
    // shows up and lists compare in a stable order.
    QStringList listing() const
    {
        return QDir(dir->path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }

    std::unique_ptr<QTemporaryDir> dir;
};

// Records the renames and removals in a folder.
class FolderWatch
{
public:
    explicit FolderWatch(const QString& folder)
    {
        // Nonblocking, so events() can drain the queue without waiting; if inotify_init1 fails, fd
        // stays negative and valid() reports it. The watch is in place before the code under test
        // runs, so each later rename, removal or creation is queued.
        fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        if (fd >= 0)
            inotify_add_watch(fd, QFile::encodeName(folder).constData(), IN_MOVED_TO | IN_DELETE | IN_CREATE);
    }
    ~FolderWatch()
    {
        if (fd >= 0)
            ::close(fd);
    }
    bool valid() const { return fd >= 0; }

    // "moved:NAME", "deleted:NAME" and "created:NAME" in the order they happened.
    std::vector<std::string> events()
    {
        std::vector<std::string> result;
        // Aligned for inotify_event so the header casts below read well-formed structures; one
        // read returns as many whole events as fit.
        alignas(inotify_event) char buffer[64 * 1024];
        for (;;)
        {
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            // With IN_NONBLOCK, read returns -1 (EAGAIN) once the queue is empty, which ends the
            // draining loop.
            if (n <= 0)
                break;
            for (char* p = buffer; p < buffer + n;)
            {
                const auto* event = reinterpret_cast<const inotify_event*>(p);
                // len counts the name bytes including NUL padding; zero means the event carries no
                // name.
                const std::string name = event->len ? event->name : "";
                // One record may set several bits; each matching bit adds its own entry.
                if (event->mask & IN_MOVED_TO)
                    result.push_back("moved:" + name);
                if (event->mask & IN_DELETE)
                    result.push_back("deleted:" + name);
                if (event->mask & IN_CREATE)
                    result.push_back("created:" + name);
                // Each record is the fixed header followed by len name bytes, so this step lands
                // on the next header.
                p += sizeof(inotify_event) + event->len;
            }
        }
        return result;
    }

private:
    // Negative means there is no inotify instance; the destructor then closes nothing.
    int fd = -1;
};

TEST_F(FileTest, CreateWriteReopenRead)
{
    const QByteArray content = "Toviplan mapped file content";
    {
        CToviFile file(path("data.bin").c_str());
        EXPECT_STREQ(file.GetFileName(), path("data.bin").c_str());
        // CreateFileA takes the size and the access; the view below is then mapped over that whole
        // size.
        ASSERT_EQ(file.CreateFileA(std::uint32_t(content.size()), GENERIC_READ | GENERIC_WRITE), toviSuccess);
        EXPECT_EQ(file.GetSize(), std::uint32_t(content.size()));
        EXPECT_TRUE(file.IsOpen());
        void* view = file.GetBuffer(PAGE_READWRITE, FILE_MAP_ALL_ACCESS, TOVI_FILE_WHOLE_SIZE);
        ASSERT_NE(view, nullptr);
        std::memcpy(view, content.constData(), std::size_t(content.size()));
        EXPECT_EQ(file.Flush(0), toviSuccess);
        EXPECT_EQ(file.CloseFile(true, 0), toviSuccess);
        EXPECT_FALSE(file.IsOpen());
    }
    EXPECT_EQ(readFile("data.bin"), content);
    // The created file carries neither the group nor the other read bit, so only its owner can
    // read the content.
    EXPECT_EQ(QFileInfo(dir->filePath("data.bin")).permissions() & (QFile::ReadOther | QFile::ReadGroup),
              QFile::Permissions());

    CToviFile file(path("data.bin").c_str());
    ASSERT_EQ(file.OpenFile(GENERIC_READ), toviSuccess);
    EXPECT_EQ(file.GetSize(), std::uint32_t(content.size()));
    const void* view = file.GetBuffer(PAGE_READONLY, FILE_MAP_READ, TOVI_FILE_WHOLE_SIZE);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(QByteArray(static_cast<const char*>(view), content.size()), content);
    EXPECT_EQ(file.CloseFile(false, 0), toviSuccess);
}

TEST_F(FileTest, CreateReplacesAnExistingFile)
{
    writeFile("old.bin", "a much longer old content that must go");
    CToviFile file(path("old.bin").c_str());
    ASSERT_EQ(file.CreateFileA(4, GENERIC_READ | GENERIC_WRITE), toviSuccess);
    // CreateFileA empties the old file at once; the 4 bytes come only from the read-write view,
    // which extends the file to its size as GetBufferSizes also shows.
    EXPECT_EQ(QFileInfo(dir->filePath("old.bin")).size(), 0);
    char* view =
        static_cast<char*>(file.GetBuffer(PAGE_READWRITE, FILE_MAP_ALL_ACCESS, TOVI_FILE_WHOLE_SIZE));
    ASSERT_NE(view, nullptr);
    std::memcpy(view, "new!", 4); // NOLINT(bugprone-not-null-terminated-result): the file holds 4 bytes
    EXPECT_EQ(file.CloseFile(true, 0), toviSuccess);
    EXPECT_EQ(readFile("old.bin"), QByteArray("new!"));
}

TEST_F(FileTest, DestructorWritesARemainingView)
{
    {
        // This scope ends without CloseFile, so the destructor alone must get the mapped bytes
        // into the file.
        CToviFile file(path("left.bin").c_str());
        ASSERT_EQ(file.CreateFileA(3, GENERIC_READ | GENERIC_WRITE), toviSuccess);
        char* view =
            static_cast<char*>(file.GetBuffer(PAGE_READWRITE, FILE_MAP_ALL_ACCESS, TOVI_FILE_WHOLE_SIZE));
        ASSERT_NE(view, nullptr);
        std::memcpy(view, "abc", 3); // NOLINT(bugprone-not-null-terminated-result): the file holds 3 bytes
    }
    EXPECT_EQ(readFile("left.bin"), QByteArray("abc"));
    // The lock went with the descriptor.
    CToviFile again(path("left.bin").c_str());
    // Opening for writing succeeds only because the first object's exclusive hold ended with it.
    EXPECT_EQ(again.OpenFile(GENERIC_READ | GENERIC_WRITE), toviSuccess);
}

TEST_F(FileTest, GetBufferSizes)
{
    writeFile("sized.bin", "0123456789");
    CToviFile file(path("sized.bin").c_str());
    // Before OpenFile there is no descriptor, so any request yields null.
    EXPECT_EQ(file.GetBuffer(PAGE_READONLY, FILE_MAP_READ, TOVI_FILE_WHOLE_SIZE), nullptr) << "not open";
    ASSERT_EQ(file.OpenFile(GENERIC_READ), toviSuccess);
    // A given size replaces the size field; a view past the end of a
    // read-only file is refused rather than left to fault.
    EXPECT_NE(file.GetBuffer(PAGE_READONLY, FILE_MAP_READ, 4), nullptr);
    // GetSize now reports the last mapped size, 4, not the 10 bytes on disk.
    EXPECT_EQ(file.GetSize(), 4u);
    // 11 bytes on a 10-byte file opened for reading is one past the end and refused.
    EXPECT_EQ(file.GetBuffer(PAGE_READONLY, FILE_MAP_READ, 11), nullptr);
    // Writing is refused on a file opened for reading, and through a read-only mapping.
    EXPECT_EQ(file.GetBuffer(PAGE_READWRITE, FILE_MAP_ALL_ACCESS, 0), nullptr);
    EXPECT_EQ(file.GetBuffer(PAGE_READONLY, FILE_MAP_ALL_ACCESS, 0), nullptr);
    EXPECT_NE(file.GetBuffer(PAGE_READONLY, FILE_MAP_READ, 0), nullptr) << "0 maps the whole file";
    // Closing leaves the object reusable for the read-write open below.
    file.CloseFile(false, 0);

    // A read-write mapping larger than the file extends it.
    ASSERT_EQ(file.OpenFile(GENERIC_READ | GENERIC_WRITE), toviSuccess);
    char* view = static_cast<char*>(file.GetBuffer(PAGE_READWRITE, FILE_MAP_ALL_ACCESS, 16));
    ASSERT_NE(view, nullptr);
    // The six bytes added past the old end read as zero.
    EXPECT_EQ(QByteArray(view, 16), QByteArray("0123456789") + QByteArray(6, '\0'));
    EXPECT_EQ(file.CloseFile(true, 0), toviSuccess);
    // After closing, the file keeps the extended length of 16.
    EXPECT_EQ(QFileInfo(dir->filePath("sized.bin")).size(), 16);
}

TEST_F(FileTest, ErrorCodes)
{
    writeFile("plain.txt", "x");
    ASSERT_TRUE(QDir(dir->path()).mkdir("folder"));

    {
        CToviFile file(path("plain.txt").c_str());
        // Without an open file, Flush reports toviErrNotOpen, both before the open and again after
        // CloseFile.
        EXPECT_EQ(file.Flush(0), toviErrNotOpen);
        ASSERT_EQ(file.OpenFile(GENERIC_READ), toviSuccess);
        EXPECT_EQ(file.Flush(0), toviErrFlush) << "no view to flush";
        // DeleteFileA refuses while this object holds the file open, and the file stays on disk.
        EXPECT_EQ(file.DeleteFileA(), toviErrStillOpen);
        EXPECT_TRUE(QFile::exists(dir->filePath("plain.txt")));
        EXPECT_EQ(file.CloseFile(true, 0), toviSuccess);
        EXPECT_EQ(file.Flush(0), toviErrNotOpen);
    }

    // Unwritable places that stay unwritable for root: below a regular file,
    // in a missing folder, a folder itself.
    struct Case
    {
        const char* name;
        bool create;
    };
    // Each case pairs a path with whether CreateFileA or OpenFile is tried; the same path appears
    // both ways so both entry points are checked.
    const Case cases[] = {
        {"missing.bin", false},
        {"plain.txt/sub.bin", true},
        {"plain.txt/sub.bin", false},
        {"no/such/folder.bin", true},
        {"folder", true},
        {"folder", false},
    };
    for (const Case& c : cases)
    {
        // Labels any failure with the case, since every case runs the same assertions.
        SCOPED_TRACE(std::string(c.name) + (c.create ? " create" : " open"));
        CToviFile file(path(c.name).c_str());
        const toviError result =
            c.create ? file.CreateFileA(10, GENERIC_READ | GENERIC_WRITE) : file.OpenFile(GENERIC_READ);
        EXPECT_EQ(result, toviErrFileOpen);
        EXPECT_FALSE(file.IsOpen());
        // The error text has to name the full path that failed.
        EXPECT_TRUE(file.GetErrorString().contains(QString::fromStdString(path(c.name))))
            << file.GetErrorString().toStdString();
        // DeleteFileA on these paths fails at its open step and returns the same code as opening.
        EXPECT_EQ(file.DeleteFileA(), toviErrFileOpen);
    }
}

TEST_F(FileTest, SharingFollowsTheWindowsRules)
{
    writeFile("shared.bin", "content");
    CToviFile writer(path("shared.bin").c_str());
    CToviFile reader(path("shared.bin").c_str());
    CToviFile other(path("shared.bin").c_str());

    ASSERT_EQ(writer.OpenFile(GENERIC_READ | GENERIC_WRITE), toviSuccess);
    // While a read-write holder exists, neither another reader nor a creator gets in.
    EXPECT_EQ(reader.OpenFile(GENERIC_READ), toviErrFileOpen) << "a writer holds the file alone";
    EXPECT_EQ(other.CreateFileA(1, GENERIC_READ | GENERIC_WRITE), toviErrFileOpen);
    // The content check shows that the refusal comes before any truncation.
    EXPECT_EQ(readFile("shared.bin"), QByteArray("content")) << "a refused create empties nothing";
    writer.CloseFile(false, 0);

    ASSERT_EQ(reader.OpenFile(GENERIC_READ), toviSuccess);
    EXPECT_EQ(other.OpenFile(GENERIC_READ), toviSuccess) << "readers share";
    // With two readers in, write access is refused, and DeleteFileA, which needs the file alone,
    // fails with the open error and leaves the content.
    EXPECT_EQ(writer.OpenFile(GENERIC_READ | GENERIC_WRITE), toviErrFileOpen);
    EXPECT_EQ(writer.DeleteFileA(), toviErrFileOpen) << "secure delete needs the file alone";
    EXPECT_EQ(readFile("shared.bin"), QByteArray("content"));
}

TEST_F(FileTest, DeletingAnEmptyFileGives9AndLeavesIt)
{
    writeFile("empty.txt", QByteArray());
    CToviFile file(path("empty.txt").c_str());
    // A zero-byte file cannot be mapped, so the delete stops with toviErrMapping, renames nothing,
    // leaves the file in place and leaves it closed.
    EXPECT_EQ(file.DeleteFileA(), toviErrMapping);
    EXPECT_FALSE(file.IsOpen());
    EXPECT_EQ(listing(), QStringList{"empty.txt"});
}

TEST_F(FileTest, SecureDeleteRenamesThroughAllNamesThenRemoves)
{
    writeFile("ab.txt", "secret password hash");
    writeFile("keep.txt", "unrelated");
    // The watch starts after both files are written, so only the delete's events are recorded;
    // keep.txt shows nothing else in the folder is touched.
    FolderWatch watch(dir->path());
    ASSERT_TRUE(watch.valid());

    CToviFile file(path("ab.txt").c_str());
    ASSERT_EQ(file.DeleteFileA(), toviSuccess) << file.GetErrorString().toStdString();

    std::vector<std::string> expected;
    expected.reserve(64);
    // Expected: 63 renames, one per alphabet character, each to a six-byte name matching the
    // length of "ab.txt", then one deletion of the final name, 64 events in all and no create
    // events.
    for (int k = 0; k < 63; ++k)
        expected.push_back("moved:" + std::string(6, kAlphabet[k]));
    expected.push_back("deleted:------");
    EXPECT_EQ(watch.events(), expected);
    // The last rename target is the all-dash name, the one that is removed.
    EXPECT_EQ(expected[62], "moved:------");
    EXPECT_EQ(listing(), QStringList{"keep.txt"}) << "no intermediate name remains";
    EXPECT_EQ(readFile("keep.txt"), QByteArray("unrelated"));
}

TEST_F(FileTest, SecureDeleteReplacesEveryByteOfANonAsciiName)
{
    const QString name = QString::fromUtf8("żółw.txt");
    // Length in bytes, not characters: "żółw.txt" is 8 characters but 11 UTF-8 bytes, so every
    // intermediate name has 11 bytes.
    const int length = int(name.toUtf8().size());
    writeFile(name, "x");
    FolderWatch watch(dir->path());
    CToviFile file(path(name).c_str());
    ASSERT_EQ(file.DeleteFileA(), toviSuccess) << file.GetErrorString().toStdString();
    const std::vector<std::string> events = watch.events();
    // 63 renames plus the deletion.
    ASSERT_EQ(events.size(), 64u);
    EXPECT_EQ(events.front(), "moved:" + std::string(std::size_t(length), '0'));
    EXPECT_EQ(events.back(), "deleted:" + std::string(std::size_t(length), '-'));
    EXPECT_TRUE(listing().isEmpty());
}

TEST_F(FileTest, SecureDeleteNeverReplacesAnotherFile)
{
    const QByteArray secret = "secret password hash";
    writeFile("ab.txt", secret);
    // An unrelated file already holds the final name "------", so the last rename must fail rather
    // than overwrite it.
    writeFile("------", "someone else's file");
    CToviFile file(path("ab.txt").c_str());
    EXPECT_EQ(file.DeleteFileA(), toviErrRename);
    // The error names "ZZZZZZ", the name reached at index 61, just before the failing step.
    EXPECT_TRUE(file.GetErrorString().contains("ZZZZZZ")) << file.GetErrorString().toStdString();
    // The wiped file stays under the name before the failed step.
    EXPECT_EQ(listing(), (QStringList{"------", "ZZZZZZ"}));
    EXPECT_EQ(readFile("------"), QByteArray("someone else's file"));
    // The content was overwritten with zeros before the renames, so the file left behind keeps the
    // secret's length but none of its bytes.
    EXPECT_EQ(readFile("ZZZZZZ"), QByteArray(secret.size(), '\0'));
}

TEST_F(FileTest, SecureDeleteWithoutAFolderPart)
{
    writeFile("rel.txt", "x");
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir->path()));
    // A bare name with no folder part, resolved against the working directory set just above.
    CToviFile file("rel.txt");
    const toviError result = file.DeleteFileA();
    // The working directory is restored before any assertion, so a failure cannot leave it changed
    // for later tests.
    QDir::setCurrent(previous);
    EXPECT_EQ(result, toviSuccess);
    EXPECT_TRUE(listing().isEmpty());
}

// Runs in a forked child (EXPECT_EXIT): with the address space limited, the
// mapping of a large file fails with ENOMEM and the user is told.
void mapUnderAddressSpaceLimit(const std::string& name)
{
    QString text, caption;
    unsigned type = 0;
    int shown = 0;
    // The handler records the request and answers IDOK, so no dialog blocks the child and the
    // text, caption and icon can be checked afterwards.
    toviSetMessageBoxHandler(
        [&](const toviMessageBoxRequest& request)
        {
            text = request.text;
            caption = request.caption;
            type = request.type;
            ++shown;
            return int(IDOK);
        });
    CToviFile file(name.c_str());
    // 1 << 30 is 1 GiB; each _exit code below marks a separate failure point, and only 0 means
    // every check passed.
    if (file.CreateFileA(1u << 30, GENERIC_READ | GENERIC_WRITE) != toviSuccess)
        _exit(2);
    rlimit limit{};
    getrlimit(RLIMIT_AS, &limit);
    // Current size from /proc, plus a margin far below the 1 GiB view.
    QFile status("/proc/self/status");
    status.open(QIODevice::ReadOnly);
    rlim_t current = 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmSize:"))
            current = rlim_t(line.mid(7).trimmed().split(' ').first().toULongLong()) * 1024;
    if (current == 0)
        _exit(3);
    // Allow 64 MiB beyond the current size, far less than the 1 GiB view, so the mapping fails
    // with ENOMEM.
    limit.rlim_cur = current + (64u << 20);
    if (setrlimit(RLIMIT_AS, &limit) != 0)
        _exit(4);
    const void* view = file.GetBuffer(PAGE_READWRITE, FILE_MAP_ALL_ACCESS, TOVI_FILE_WHOLE_SIZE);
    if (view)
        _exit(5);
    // Exactly one message box, with this text, this caption and the stop icon.
    if (shown != 1 || text != "The operating system ran out of memory during the operation." ||
        caption != "Internal Error" || type != MB_ICONSTOP)
        _exit(6);
    if (!file.GetErrorString().contains(QString::fromLocal8Bit(std::strerror(ENOMEM))))
        _exit(7);
    // _exit ends the child without running destructors or atexit handlers, so only the code chosen
    // here reaches EXPECT_EXIT.
    _exit(0);
}

TEST_F(FileTest, OutOfMemoryIsShownToTheUser)
{
    // EXPECT_EXIT runs the function in a child process, so the lowered address-space limit and the
    // replaced message box handler never affect the test runner.
    EXPECT_EXIT(mapUnderAddressSpaceLimit(path("large.bin")), ::testing::ExitedWithCode(0), "");
}

TEST(WipeTest, OnePassLeavesZeros)
{
    std::vector<unsigned char> buffer(4096);
    for (std::size_t i = 0; i < buffer.size(); ++i)
        buffer[i] = static_cast<unsigned char>(i * 7 + 1);
    EXPECT_TRUE(toviSanitizeData(buffer.data(), buffer.size(), 1, false));
    EXPECT_EQ(std::count(buffer.begin(), buffer.end(), 0), std::ptrdiff_t(buffer.size()));
}

TEST(WipeTest, NoPassesOnlyFlushes)
{
    std::vector<unsigned char> buffer(64, 0xAB);
    EXPECT_TRUE(toviSanitizeData(buffer.data(), buffer.size(), 0, false));
    // Zero and a negative pass count both return true and leave all 64 bytes as they were.
    EXPECT_TRUE(toviSanitizeData(buffer.data(), buffer.size(), -3, false));
    EXPECT_EQ(std::count(buffer.begin(), buffer.end(), 0xAB), 64);
}

TEST_F(FileTest, WipeOfAFileMappingReachesTheFile)
{
    writeFile("wipe.bin", QByteArray(5000, 'S'));
    CToviFile file(path("wipe.bin").c_str());
    ASSERT_EQ(file.OpenFile(GENERIC_READ | GENERIC_WRITE), toviSuccess);
    void* view = file.GetBuffer(PAGE_READWRITE, FILE_MAP_ALL_ACCESS, TOVI_FILE_WHOLE_SIZE);
    ASSERT_NE(view, nullptr);
    // Two passes with the final flag set, over the whole mapped view; the zeros seen through a
    // separate open show the writes reached the file itself.
    EXPECT_TRUE(toviSanitizeData(view, file.GetSize(), 2, true));
    // Read through a separate descriptor while the view is still mapped.
    EXPECT_EQ(readFile("wipe.bin"), QByteArray(5000, '\0'));
    file.CloseFile(false, 0);
}
} // namespace

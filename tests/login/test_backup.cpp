// Backup and restore of a profile through CToviBackup: the bytes
// of the file, round trips, a backup of another system, damaged backups,
// restores and backups killed halfway, the password and login guards, the
// leftovers of interrupted runs and the database copied while it is written.
#include "CToviBackup.h"
#include "CToviDatabase.h"
#include "backupTestSupport.h"
#include "toviFileDialog.h"
#include "toviGetLoginObject.h"
#include "toviLoginScript.h"
#include "toviTestConfig.h"

#include <QDateTime>
#include <QProcess>
#include <QtEndian>

#include <atomic>
#include <fcntl.h>
#include <functional>
#include <map>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace
{
// Ann's password, used both to make the profile and to restore it. The guard tests depend on it
// being exactly "pw" in lower case, since "PW" must be refused.
const char* const kPassword = "pw";

// Each test gets a fresh data folder from DataFolderTest, an emptied scratch folder `out`, a
// profile named Ann whose folder is `folder`, and `target` as the default backup path.
class BackupTest : public DataFolderTest
{
protected:
    void SetUp() override
    {
        // Wrapped so that a fatal failure in the base setup ends this SetUp before a profile is
        // made on a broken data folder.
        ASSERT_NO_FATAL_FAILURE(DataFolderTest::SetUp());
        out = QString::fromLocal8Bit(qgetenv("TOVI_TEST_TMP")) + "/out";
        // Clears what an earlier test left in out, because several tests list out and expect to
        // find only ann.pbk.
        QDir(out).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(out));
        // An empty path means the profile could not be made, and no test can run without it.
        folder = toviTestMakeProfile("Ann", kPassword);
        ASSERT_FALSE(folder.isEmpty());
        target = out + "/ann.pbk";
    }

    void TearDown() override
    {
        // Drops any dialog runner and logs out, so a login or runner set by one test does not
        // reach the next.
        CToviLogin::SetDialogRunner({});
        toviGetLoginObject()->LogOut();
    }

    // A backup of Ann into `target`, its bytes.
    QByteArray makeBackup()
    {
        // EXPECT rather than ASSERT, because a fatal assert cannot return a value here. On failure
        // the error string is printed and the file's current bytes are still returned.
        CToviBackup backup;
        EXPECT_EQ(backup.Backup("Ann", target), CToviBackup::Ok) << backup.GetErrorString().toStdString();
        return toviTestReadFile(target);
    }

    // The names in the data folder.
    QStringList dataNames() const
    {
        // Hidden entries are listed too, so a dot-named leftover would also show up. The list is
        // sorted, so comparing it with expectedDataNames does not depend on directory order.
        QStringList names = QDir(data).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        names.sort();
        return names;
    }
    QStringList expectedDataNames() const
    {
        // After any finished run, the data folder may hold only the profiles file and Ann's
        // folder. A leftover restore, old or lock entry would break the comparisons that use this.
        QStringList names{"profiles.dat", CToviPathBuilder::GetProfileFolderName("Ann")};
        names.sort();
        return names;
    }

    // A fatal ASSERT inside a void helper returns only from the helper, so callers wrap it in
    // ASSERT_NO_FATAL_FAILURE.
    void logInAnn() { ASSERT_EQ(toviTestLogIn("Ann", kPassword), toviSuccess); }

    // Scratch folder for backup files, kept outside the data folder so the data-folder images
    // never include them.
    QString out;
    // Ann's profile folder, the one a backup reads and a restore replaces.
    QString folder;
    // Default backup path inside out.
    QString target;
};

// Reads six little-endian 32-bit integers starting at offset, in the order QDate and QTime take
// them: year, month, day, hour, minute, second. At offset 1056 these span bytes 1056..1079, which
// is why the tests compare the record before 1056 and from 1080 on. The stored time has no
// milliseconds.
QDateTime recordTime(const QByteArray& record, int offset)
{
    int v[6];
    for (int i = 0; i < 6; ++i)
        v[i] = qFromLittleEndian<qint32>(record.constData() + offset + 4 * i);
    return QDateTime(QDate(v[0], v[1], v[2]), QTime(v[3], v[4], v[5]));
}

// The byte layout ------------------------------------------------------------

TEST_F(BackupTest, FileHoldsMarkerRecordWithBackupTimeAndEntriesWithBackslashPaths)
{
    {
        // Gives Ann a fixed, old creation time, so the backup's record can be shown to differ from
        // the profiles file in exactly that field.
        CToviProfileCollection profiles(file);
        profiles["Ann"]->SetTimeCreated(QDateTime(QDate(2001, 2, 3), QTime(4, 5, 6)));
        ASSERT_EQ(profiles.Serialize(), toviSuccess);
    }
    // The first 1100 bytes of the profiles file, taken as Ann's record in the same length the
    // backup stores after its marker.
    const QByteArray profilesRecord = toviTestReadFile(file).left(1100);
    // One second of slack on each side of the backup call. Later, `before` is also cut down to
    // whole seconds, because the stored time has none.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    const QByteArray bytes = makeBackup();
    const QDateTime after = QDateTime::currentDateTime().addSecs(1);
    // 20 marker bytes plus 1100 record bytes make 1120, so a larger file holds at least one entry.
    ASSERT_GT(bytes.size(), 1120);

    // Marker: 17 characters and three zeros.
    EXPECT_EQ(bytes.left(20), QByteArray("_TOVI_BACKUPFILE_\0\0\0", 20));
    // The record as the profiles file holds it, but for the time created.
    const QByteArray record = bytes.mid(20, 1100);
    // Every record byte before the time created matches the profiles file.
    EXPECT_EQ(record.left(1056), profilesRecord.left(1056));
    // Every record byte after the 24-byte time field matches as well.
    EXPECT_EQ(record.mid(1080), profilesRecord.mid(1080));
    const QDateTime created = recordTime(record, 1056);
    // Removing the milliseconds rounds `before` down to a whole second. For example, 10:00:05.700
    // becomes 10:00:05, which the stored time of 10:00:05 can equal.
    EXPECT_GE(created, before.addMSecs(-before.time().msec()));
    EXPECT_LE(created, after);
    EXPECT_NE(record.mid(1056, 24), profilesRecord.mid(1056, 24)) << "the time created is the backup's";

    // Each entry is parsed as a 264-byte path field, a 4-byte little-endian length, and then that
    // many content bytes.
    const QList<BackupEntry> entries = toviTestBackupEntries(bytes);
    ASSERT_FALSE(entries.isEmpty());
    const BackupEntry& last = entries.last();
    // So 268 header bytes plus the content of the last entry must end exactly at the file's size,
    // leaving no gap and no trailing bytes.
    EXPECT_EQ(last.offset + 268 + last.length, bytes.size()) << "the entries fill the file exactly";

    QStringList paths;
    int lastGroup = -1;
    // Group 0 holds paths without a leading folder, meaning files of the profile folder itself.
    // Groups 1 to 4 are the subfolders, and the group must never go down along the file.
    const QStringList groups{"", "\\modsw\\", "\\modsd\\", "\\modsc\\", "\\pictures\\"};
    for (const BackupEntry& entry : entries)
    {
        const QString path = QString::fromUtf8(entry.path);
        paths << path;
        // Zero-padded field, length little-endian.
        const QByteArray field = bytes.mid(entry.offset, 264);
        EXPECT_EQ(field.mid(entry.path.size()), QByteArray(264 - entry.path.size(), '\0'))
            << path.toStdString();
        int group = 0;
        // The prefixes are distinct folders, so at most one matches; a path with none of them
        // stays in group 0.
        for (int g = 1; g < groups.size(); ++g)
            if (path.startsWith(groups[g]))
                group = g;
        EXPECT_GE(group, lastGroup) << "profile folder first, then modsw, modsd, modsc, pictures";
        lastGroup = group;
        // A leading backslash marks a subfolder file. Dropping it and turning the remaining
        // backslashes into slashes gives the relative path on disk, for example "\\modsc\\042006"
        // becomes modsc/042006.
        QString onDisk = path;
        if (onDisk.startsWith('\\'))
            onDisk = onDisk.mid(1).replace('\\', '/');
        // profile.db is skipped here because the entry is a copy read through the database, not
        // the file's bytes. It is checked separately at the end.
        if (path != "profile.db")
        {
            EXPECT_EQ(entry.content, toviTestReadFile(folder + "/" + onDisk)) << path.toStdString();
        }
    }
    paths.sort();
    // Every file Ann's profile holds in the subfolders, plus every .xml in the folder root, which
    // is added from the disk listing below. The failure message names what must stay out.
    QStringList expected{"profile.db",
                         "\\modsw\\{1F2E3D4C-0000-4000-8000-00000000000A}.xml",
                         "\\modsc\\042006",
                         "\\modsc\\122005",
                         "\\pictures\\a.jpg",
                         "\\pictures\\empty.png",
                         QString::fromUtf8("\\pictures\\Καλημέρα.jpg"),
                         "\\pictures\\holiday.jpg"};
    // Root .xml files are taken from the disk rather than named, so the expected list follows
    // whatever the profile holds.
    for (const QString& name : QDir(folder).entryList({"*.xml"}, QDir::Files))
        expected << name;
    expected.sort();
    EXPECT_EQ(paths, expected) << "no notes.txt, no folder entries, no -wal or -shm";

    // The mode must be owner read and write only, 0600, because the record holds the password
    // digest.
    struct stat st;
    ASSERT_EQ(::stat(QFile::encodeName(target).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u) << "the record holds the password digest";
    // The backup goes through a temporary file in the target's folder, and none of it may remain
    // after success.
    EXPECT_EQ(QDir(out).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"ann.pbk"})
        << "no temporary file left";

    // The database entry is a database with the profile's tables.
    for (const BackupEntry& entry : entries)
        if (entry.path == "profile.db")
        {
            // The entry is written out and read back. toviTestDatabaseRows must begin its output
            // with "ok" and a newline for the copy to count as a database holding the profile's
            // tables.
            ASSERT_TRUE(toviTestWriteFile(out + "/copy.db", entry.content));
            EXPECT_TRUE(toviTestDatabaseRows(out + "/copy.db").startsWith("ok\n"));
        }
}

// Write takes the record and folder directly, without looking up a profile. This lets a folder
// built from the golden files be compared byte for byte with the stored linux-made.pbk.
TEST_F(BackupTest, BackupOfAFixedFolderHasTheBytesOfTheStoredOne)
{
    // linux-made.pbk was written by this program from such a folder.
    const QString fixed = out + "/{FIXED}";
    // The four subfolders a backup walks, made before the golden files are written into them.
    for (const char* sub : {"modsw", "modsd", "modsc", "pictures"})
        ASSERT_TRUE(QDir().mkpath(fixed + "/" + sub));
    for (const GoldenFile& file : toviTestGoldenFiles())
        ASSERT_TRUE(toviTestWriteFile(fixed + "/" + file.relative, file.content));
    // A file the backup must leave out. If it were taken, the bytes would no longer equal the
    // golden file.
    ASSERT_TRUE(toviTestWriteFile(fixed + "/notes.txt", "never taken"));
    EntityDataTag record;
    // Copies sizeof record bytes of the golden record into the struct.
    std::memcpy(&record, toviTestGoldenRecord().constData(), sizeof record);

    CToviBackup backup;
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    ASSERT_EQ(backup.Write(record, fixed, target), CToviBackup::Ok) << backup.GetErrorString().toStdString();
    const QByteArray bytes = toviTestReadFile(target);
    const QByteArray golden = toviTestReadFile(QString(TOVI_TEST_DATA_DIR) + "/backup/linux-made.pbk");
    // All but the time created, which is the moment of the backup.
    constexpr qsizetype time = 20 + 1056;
    EXPECT_EQ(bytes.left(time), golden.left(time));
    EXPECT_EQ(bytes.mid(time + 24), golden.mid(time + 24));
    EXPECT_GE(recordTime(bytes.mid(20, 1100), 1056), before.addMSecs(-before.time().msec()));
}

// The name is the date as ddMMyyyy, an underscore, the login and ".pbk", joined to the folder with
// a single slash, and the time is ignored. A trailing slash is not doubled, and a slash in the
// login becomes an underscore, so "a/b" on 2 April 2006 gives 02042006_a_b.pbk.
TEST(BackupNames, FileNameIsDateLoginAndExtension)
{
    const QDateTime when(QDate(2005, 12, 31), QTime(23, 59));
    EXPECT_EQ(CToviBackup::GetBackupFileName("/backups", "Ann", when), "/backups/31122005_Ann.pbk");
    EXPECT_EQ(CToviBackup::GetBackupFileName("/backups/", "Ann", when), "/backups/31122005_Ann.pbk");
    EXPECT_EQ(CToviBackup::GetBackupFileName("/", "Ann", when), "/31122005_Ann.pbk");
    EXPECT_EQ(CToviBackup::GetBackupFileName("/b", "a/b", QDateTime(QDate(2006, 4, 2), QTime())),
              "/b/02042006_a_b.pbk");
}

// Converts "description|patterns|" pairs into Qt's ";;"-separated filters. Semicolons between
// patterns become spaces, pairs that are left empty are dropped, and text without a "|" passes
// through unchanged.
TEST(BackupNames, FileDialogFiltersOfThePartsAreConverted)
{
    EXPECT_EQ(toviFileDialogFilter("Backup Files (*.pbk)|*.pbk|"), "Backup Files (*.pbk)");
    EXPECT_EQ(toviFileDialogFilter("Text|*.txt;*.text|All (*.*)|*.*||"), "Text (*.txt *.text);;All (*.*)");
    EXPECT_EQ(toviFileDialogFilter("Images (*.png *.jpg)"), "Images (*.png *.jpg)");
}

// Round trips ----------------------------------------------------------------

TEST_F(BackupTest, BackupThenRestoreGivesBackEveryFileWithTheRowsOfTheLog)
{
    // The writer keeps the database open with its new rows still in the write-ahead log; the -wal
    // size check confirms they are there.
    auto writer = std::make_unique<WalWriter>(folder + "/profile.db");
    ASSERT_TRUE(writer->AddRows(50, "kept"));
    ASSERT_GT(QFileInfo(folder + "/profile.db-wal").size(), 0) << "the rows are in the log";
    // The database file alone does not have them: a plain copy would lose them.
    ASSERT_TRUE(QFile::copy(folder + "/profile.db", out + "/plain.db"));
    // A plain file copy misses the logged rows, which shows the backup has to read through the
    // database to keep them.
    EXPECT_FALSE(toviTestDatabaseRows(out + "/plain.db").contains("kept 0|"));

    // Taken while the 50 rows are still only in the log; the restored folder must equal this
    // image.
    const FolderImage before = toviTestBackedUpImage(folder);
    ASSERT_TRUE(before.value("profile.db").contains("kept 49|"));
    makeBackup();
    // Rows added after the backup must not come back after the restore. The writer is then closed,
    // so no connection is left on the old database.
    ASSERT_TRUE(writer->AddRows(5, "later"));
    writer.reset();

    // Everything changes after the backup.
    ASSERT_TRUE(toviTestWriteFile(folder + "/options.xml", "<options/>"));
    ASSERT_TRUE(QFile::remove(folder + "/modsc/042006"));
    ASSERT_TRUE(toviTestWriteFile(folder + "/pictures/new.jpg", "new"));
    ASSERT_TRUE(toviTestWriteFile(folder + "/pictures/holiday.jpg", "shorter"));

    CToviBackup restore;
    ASSERT_EQ(restore.RestoreProfile(target, kPassword), CToviBackup::Ok)
        << restore.GetErrorString().toStdString();
    const FolderImage after = toviTestBackedUpImage(folder);
    // The same file names, and below the same bytes, as before the backup.
    EXPECT_EQ(after.keys(), before.keys());
    for (auto it = before.cbegin(); it != before.cend(); ++it)
        EXPECT_EQ(after.value(it.key()), it.value()) << it.key().toStdString();
    EXPECT_FALSE(QFileInfo::exists(folder + "/pictures/new.jpg"));
    EXPECT_FALSE(QFileInfo::exists(folder + "/notes.txt")) << "the profile folder is replaced whole";
    // The completion marker exists only while a swap is in progress, and it is gone after a
    // finished restore.
    EXPECT_FALSE(QFileInfo::exists(folder + "/" + CToviBackup::CompleteMarker));
    for (const char* sub : {"modsw", "modsd", "modsc", "pictures"})
        EXPECT_TRUE(QFileInfo(folder + "/" + sub).isDir()) << sub;
    EXPECT_EQ(dataNames(), expectedDataNames()) << "no leftovers beside the profile";
    // The program can go on using the restored database.
    CToviDatabase db;
    ASSERT_EQ(db.Connect(CToviPathBuilder::GetProfileDbPath("Ann")), toviSuccess);
    EXPECT_EQ(db.Execute("INSERT INTO StatsItem (StatsItemName) VALUES (?)", {"after"}), toviSuccess);
}

// A picture the replaced profile still holds with the backup's bytes, as a
// restore writes it (its owner's alone, one name), is linked into the
// restored folder; any other is written anew. The restored files are the
// same either way, and a cancelled restore leaves the old ones as they were.
TEST_F(BackupTest, PicturesStillHeldAreLinkedOthersWritten)
{
    // A second hard link to album2.jpg, made outside the profile by its prepare step.
    const QString outside = out + "/outside.jpg";
    // Each case names a picture, a change made after the backup, and whether the restore keeps its
    // inode. a.jpg still matches, is 0600 and has one name, so it is linked. holiday.jpg has other
    // bytes of the same size, Καλημέρα.jpg is 0644, and album2.jpg has a second name, so all three
    // are written anew.
    const struct
    {
        const char* name;
        std::function<bool(const QString& path)> prepare;
        bool linked;
    } cases[] = {
        {"a.jpg", [](const QString& path) { return ::chmod(QFile::encodeName(path), 0600) == 0; }, true},
        {"holiday.jpg", // same size, other bytes
         [](const QString& path)
         {
             QByteArray bytes = toviTestReadFile(path);
             // XOR with 1 flips the lowest bit of the last byte, which changes the bytes but not
             // the size.
             bytes[bytes.size() - 1] = char(bytes.back() ^ 1);
             return toviTestWriteFile(path, bytes) && ::chmod(QFile::encodeName(path), 0600) == 0;
         },
         false},
        {"Καλημέρα.jpg", [](const QString& path) { return ::chmod(QFile::encodeName(path), 0644) == 0; },
         false},
        {"album2.jpg", // a second name elsewhere
         [&](const QString& path)
         {
             return toviTestWriteFile(path, toviTestReadFile(folder + "/pictures/a.jpg")) &&
                    ::chmod(QFile::encodeName(path), 0600) == 0 &&
                    ::link(QFile::encodeName(path), QFile::encodeName(outside)) == 0;
         },
         false},
    };
    // album2.jpg is created before the backup with a.jpg's bytes, so the backup holds it too.
    ASSERT_TRUE(
        toviTestWriteFile(folder + "/pictures/album2.jpg", toviTestReadFile(folder + "/pictures/a.jpg")));
    makeBackup();
    const FolderImage backedUp = toviTestBackedUpImage(folder);
    // Returns the inode number and the link count. st is zeroed, so a missing file gives {0, 0}
    // rather than garbage, and the stat result is not checked.
    const auto inode = [&](const char* name)
    {
        struct stat st
        {
        };
        ::stat(QFile::encodeName(folder + "/pictures/" + QString::fromUtf8(name)), &st);
        return std::pair{st.st_ino, st.st_nlink};
    };
    std::map<std::string, std::pair<ino_t, nlink_t>> before;
    for (const auto& test : cases)
    {
        ASSERT_TRUE(test.prepare(folder + "/pictures/" + QString::fromUtf8(test.name))) << test.name;
        before[test.name] = inode(test.name);
    }
    // The whole data folder after the preparations, which a cancelled restore must leave exactly
    // as it is.
    const FolderImage prepared = toviTestFolderImage(data);

    // Cancelled once every picture is compared or written: nothing changed.
    CToviBackup cancelled;
    // The callback returns false only at the Finishing stage, so the restore is cancelled after
    // every picture has been compared or written.
    EXPECT_EQ(cancelled.RestoreProfile(target, kPassword,
                                       [](const CToviBackupProgress& p)
                                       { return p.stage != CToviBackupProgress::Finishing; }),
              CToviBackup::Cancelled);
    EXPECT_EQ(toviTestFolderImage(data), prepared);
    // The inodes are checked too, so the cancelled run must not have swapped or relinked any
    // picture.
    for (const auto& test : cases)
        EXPECT_EQ(inode(test.name), before[test.name]) << test.name;

    CToviBackup restore;
    ASSERT_EQ(restore.RestoreProfile(target, kPassword), CToviBackup::Ok)
        << restore.GetErrorString().toStdString();
    EXPECT_EQ(toviTestBackedUpImage(folder), backedUp);
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.name);
        const QString path = folder + "/pictures/" + QString::fromUtf8(test.name);
        // The inode stays the same exactly when the picture should have been linked rather than
        // written.
        EXPECT_EQ(inode(test.name).first == before[test.name].first, test.linked);
        // Every restored picture has a single name. For album2.jpg this shows the new file is not
        // the one shared with outside.
        EXPECT_EQ(inode(test.name).second, nlink_t(1));
        // No permission bit beyond owner read and write remains, so the 0644 file was replaced.
        EXPECT_EQ(QFileInfo(path).permissions() &
                      ~(QFile::ReadUser | QFile::WriteUser | QFile::ReadOwner | QFile::WriteOwner),
                  QFileDevice::Permissions());
    }
    // The outside link keeps the prepared bytes, because the restore wrote a new album2.jpg
    // instead of changing the shared file.
    EXPECT_EQ(toviTestReadFile(outside), toviTestReadFile(folder + "/pictures/a.jpg")) << "left alone";
    EXPECT_EQ(dataNames(), expectedDataNames());
}

// With kernel copy switched off for the backup, and both atomic exchange and kernel copy switched
// off for the restore, the results must match those of the default paths.
TEST_F(BackupTest, FallbacksWithoutExchangeOrKernelCopyGiveTheSameFiles)
{
    const FolderImage before = toviTestBackedUpImage(folder);
    CToviBackup backup;
    backup.SetKernelCopy(false);
    ASSERT_EQ(backup.Backup("Ann", target), CToviBackup::Ok);
    // A second backup with default settings, for comparison. The profile.db entries are not
    // compared, as two database copies need not match byte for byte.
    ASSERT_EQ(CToviBackup().Backup("Ann", out + "/kernel.pbk"), CToviBackup::Ok);
    const QList<BackupEntry> a = toviTestBackupEntries(toviTestReadFile(target));
    const QList<BackupEntry> b = toviTestBackupEntries(toviTestReadFile(out + "/kernel.pbk"));
    ASSERT_EQ(a.size(), b.size());
    for (int i = 0; i < a.size(); ++i)
    {
        EXPECT_EQ(a[i].path, b[i].path);
        if (a[i].path != "profile.db")
        {
            EXPECT_EQ(a[i].content, b[i].content) << a[i].path.toStdString();
        }
    }

    // Changing a picture gives the fallback restore something it has to write back.
    ASSERT_TRUE(toviTestWriteFile(folder + "/pictures/a.jpg", "changed"));
    CToviBackup restore;
    restore.SetAtomicExchange(false);
    restore.SetKernelCopy(false);
    ASSERT_EQ(restore.RestoreProfile(target, kPassword), CToviBackup::Ok)
        << restore.GetErrorString().toStdString();
    EXPECT_EQ(toviTestBackedUpImage(folder), before);
    EXPECT_EQ(dataNames(), expectedDataNames());
}

// Open reads only the header of the other system's backup: its login, its time created and its 7
// entries.
TEST_F(BackupTest, BackupOfAnotherSystemWithBackslashPathsRestoresHere)
{
    const QString fixture = QString(TOVI_TEST_DATA_DIR) + "/backup/windows-made.pbk";
    CToviBackup backup;
    CToviBackupInfo info;
    ASSERT_EQ(backup.Open(fixture, info), CToviBackup::Ok) << backup.GetErrorString().toStdString();
    EXPECT_EQ(info.login, "Ann");
    EXPECT_EQ(info.created, QDateTime(QDate(2006, 4, 12), QTime(10, 30)));
    EXPECT_EQ(info.count, 7);

    ASSERT_EQ(backup.RestoreProfile(fixture, kPassword), CToviBackup::Ok)
        << backup.GetErrorString().toStdString();
    const QByteArray decl = "<?xml version=\"1.0\" encoding=\"windows-1252\" ?>";
    // A file this program does not write, restored unchanged; only its first 19 bytes are
    // compared.
    EXPECT_EQ(toviTestReadFile(folder + "/profile.mdb").left(19), QByteArray("\0\1\0\0Standard Jet DB", 19));
    EXPECT_EQ(toviTestReadFile(folder + "/options.xml"),
              decl + "<options><option section=\"login\" name=\"homepage\" value=\"1\"/></options>\n");
    EXPECT_EQ(toviTestReadFile(folder + "/templates.xml"), decl + "<templates>\n</templates>\n");
    EXPECT_EQ(toviTestReadFile(folder + "/modsc/042006"),
              decl + "<calendar>\n<item day=\"12042006\"/></calendar>\n");
    EXPECT_EQ(toviTestReadFile(folder + "/modsw/{5DD93EF4-B8F5-4fec-B2B1-8BC00585EF8B}.xml"),
              decl + "<item name=\"Run\"/>\n");
    // The picture's bytes are (i * 7) & 0xFF for i from 0 to 299. For example, i = 40 gives 280 &
    // 255 = 24.
    QByteArray beach;
    for (int i = 0; i < 300; ++i)
        beach.append(char((i * 7) & 0xFF));
    EXPECT_EQ(toviTestReadFile(folder + "/pictures/beach.jpg"), beach);
    // The restored name is found on disk as UTF-8.
    EXPECT_EQ(toviTestReadFile(folder + QString::fromUtf8("/pictures/café.jpg")), "windows-1252 name");
    // Without a database in the backup the profile gets an empty one.
    EXPECT_TRUE(toviTestDatabaseRows(folder + "/profile.db").startsWith("ok\n"));
    EXPECT_EQ(dataNames(), expectedDataNames());

    // And our own backup of it keeps the "\" paths.
    const QByteArray ours = makeBackup();
    QStringList paths;
    for (const BackupEntry& entry : toviTestBackupEntries(ours))
        paths << QString::fromUtf8(entry.path);
    EXPECT_TRUE(paths.contains("\\modsc\\042006"));
    EXPECT_TRUE(paths.contains(QString::fromUtf8("\\pictures\\café.jpg")));
}

// The thread adds 10-row batches as fast as it can, counting only batches that succeed. A busy
// timeout of 5000 ms makes it wait for the backup's locks instead of failing.
TEST_F(BackupTest, DatabaseWrittenMeanwhileIsCopiedConsistently)
{
    std::atomic<bool> stop{false};
    std::atomic<int> batches{0};
    std::thread writer(
        [&]
        {
            WalWriter db(folder + "/profile.db");
            db.Exec("PRAGMA busy_timeout=5000");
            while (!stop)
                if (db.AddRows(10, "batch"))
                    ++batches;
        });
    // Waits until at least 20 batches, 200 rows, are committed, which is why the copy must hold at
    // least 200.
    while (batches < 20)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    CToviBackup backup;
    const CToviBackup::Result result = backup.Backup("Ann", target);
    // Stopped only after Backup returns, so the writes keep running during the whole copy.
    stop = true;
    writer.join();
    ASSERT_EQ(result, CToviBackup::Ok) << backup.GetErrorString().toStdString();
    for (const BackupEntry& entry : toviTestBackupEntries(toviTestReadFile(target)))
        if (entry.path == "profile.db")
        {
            ASSERT_TRUE(toviTestWriteFile(out + "/copy.db", entry.content));
            const QString rows = toviTestDatabaseRows(out + "/copy.db");
            EXPECT_TRUE(rows.startsWith("ok\n")) << rows.left(200).toStdString();
            const int count = int(rows.count("|batch "));
            EXPECT_GE(count, 200);
            // Each batch is one transaction of 10 rows, so a count such as 237 would expose a
            // partly copied transaction.
            EXPECT_EQ(count % 10, 0) << "whole transactions only";
        }
}

TEST_F(BackupTest, FileThatIsNoDatabaseIsCopiedAsItIs)
{
    // A .db file that is plain text. The backup must store its bytes unchanged rather than fail on
    // it as a database.
    ASSERT_TRUE(toviTestWriteFile(folder + "/other.db", "not a database at all, just text"));
    const QByteArray bytes = makeBackup();
    bool seen = false;
    for (const BackupEntry& entry : toviTestBackupEntries(bytes))
        if (entry.path == "other.db")
        {
            seen = true;
            EXPECT_EQ(entry.content, "not a database at all, just text");
        }
    EXPECT_TRUE(seen);
}

// Damaged backups --------------------------------------------------------------

struct Damage
{
    // Label for SCOPED_TRACE.
    const char* name;
    // Builds the damaged file from the good backup's bytes.
    std::function<QByteArray(const QByteArray&)> make;
    // The result RestoreProfile must return, with the message GetMessage gives for it.
    CToviBackup::Result result;
    const char* message;
};

// Overwrites the last entry's 264-byte path field with path, zero-padded and cut at 264 bytes. The
// length and content stay as they are, so only the path check can reject the file. A path of 264
// bytes fills the field with no terminating zero.
QByteArray replaceLastEntryPath(const QByteArray& bytes, const QByteArray& path)
{
    const BackupEntry last = toviTestBackupEntries(bytes).last();
    QByteArray damaged = bytes;
    QByteArray field(264, '\0');
    std::memcpy(field.data(), path.constData(), size_t(qMin<qsizetype>(path.size(), 264)));
    damaged.replace(last.offset, 264, field);
    return damaged;
}

TEST_F(BackupTest, DamagedBackupsAreRefusedWithTheirMessageAndNothingChanges)
{
    const QByteArray good = makeBackup();
    const QList<BackupEntry> entries = toviTestBackupEntries(good);
    // The cases index entries 0, 1 and 2 as well as the last one.
    ASSERT_GE(entries.size(), 5);
    const char* invalid = "The backup file is invalid.";
    // Header only keeps the 1120 bytes of marker and record with no entries. The entry-header case
    // cuts 100 bytes into the third entry's path field. Byte 17 is the first of the marker's three
    // zeros. Bytes from 20 are the record, starting with the login.
    const QList<Damage> cases{
        {"empty", [](const QByteArray&) { return QByteArray(); }, CToviBackup::Invalid, invalid},
        {"header only", [](const QByteArray& b) { return b.left(1120); }, CToviBackup::Invalid, invalid},
        {"truncated by one byte", [](const QByteArray& b) { return b.chopped(1); }, CToviBackup::Invalid,
         invalid},
        {"truncated in an entry header", [&](const QByteArray& b) { return b.left(entries[2].offset + 100); },
         CToviBackup::Invalid, invalid},
        {"trailing bytes", [](const QByteArray& b) { return b + QByteArray(10, 'x'); }, CToviBackup::Invalid,
         invalid},
        {"bad marker",
         [](const QByteArray& b)
         {
             QByteArray d = b;
             d[3] = 'X';
             return d;
         },
         CToviBackup::Invalid, invalid},
        {"marker not terminated",
         [](const QByteArray& b)
         {
             QByteArray d = b;
             d[17] = '_';
             return d;
         },
         CToviBackup::Invalid, invalid},
        {"entry length past the end",
         [&](const QByteArray& b)
         {
             QByteArray d = b;
             qToLittleEndian<quint32>(entries.last().length + 1, d.data() + entries.last().offset + 264);
             return d;
         },
         CToviBackup::Invalid, invalid},
        {"huge entry length",
         [&](const QByteArray& b)
         {
             QByteArray d = b;
             qToLittleEndian<quint32>(0xFFFFFFFFu, d.data() + entries[1].offset + 264);
             return d;
         },
         CToviBackup::Invalid, invalid},
        {"path with ..",
         [](const QByteArray& b) { return replaceLastEntryPath(b, "\\pictures\\..\\..\\evil"); },
         CToviBackup::Invalid, invalid},
        {"path starting with ..", [](const QByteArray& b) { return replaceLastEntryPath(b, "..\\evil.xml"); },
         CToviBackup::Invalid, invalid},
        {"absolute path", [](const QByteArray& b) { return replaceLastEntryPath(b, "/tmp/evil.xml"); },
         CToviBackup::Invalid, invalid},
        {"drive path", [](const QByteArray& b) { return replaceLastEntryPath(b, "C:\\evil.xml"); },
         CToviBackup::Invalid, invalid},
        {"network path", [](const QByteArray& b) { return replaceLastEntryPath(b, "\\\\server\\evil.xml"); },
         CToviBackup::Invalid, invalid},
        {"too long path", [](const QByteArray& b) { return replaceLastEntryPath(b, QByteArray(264, 'p')); },
         CToviBackup::Invalid, invalid},
        {"empty path", [](const QByteArray& b) { return replaceLastEntryPath(b, ""); }, CToviBackup::Invalid,
         invalid},
        {"foreign folder", [](const QByteArray& b) { return replaceLastEntryPath(b, "\\etc\\passwd"); },
         CToviBackup::Invalid, invalid},
        {"two folder levels",
         [](const QByteArray& b) { return replaceLastEntryPath(b, "\\pictures\\a\\b.jpg"); },
         CToviBackup::Invalid, invalid},
        {"log of the database", [](const QByteArray& b) { return replaceLastEntryPath(b, "profile.db-wal"); },
         CToviBackup::Invalid, invalid},
        {"duplicate entry", [&](const QByteArray& b) { return b + toviTestEntry(entries[0].path, "again"); },
         CToviBackup::Invalid, invalid},
        {"empty login",
         [](const QByteArray& b)
         {
             QByteArray d = b;
             d[20] = '\0';
             return d;
         },
         CToviBackup::Invalid, invalid},
        {"unknown login",
         [](const QByteArray& b)
         {
             QByteArray d = b;
             d.replace(20, 3, "Bob");
             return d;
         },
         CToviBackup::UnknownProfile, "Could not find the existing profile."},
    };

    // Every case must leave the data folder byte for byte as it was, whatever its result.
    const FolderImage before = toviTestFolderImage(data);
    for (const Damage& damage : cases)
    {
        SCOPED_TRACE(damage.name);
        const QString path = out + "/damaged.pbk";
        ASSERT_TRUE(toviTestWriteFile(path, damage.make(good)));
        CToviBackup backup;
        EXPECT_EQ(backup.RestoreProfile(path, kPassword), damage.result)
            << backup.GetErrorString().toStdString();
        // GetMessage is static, so each result maps to one fixed text whichever object failed.
        EXPECT_EQ(CToviBackup::GetMessage(damage.result), QString::fromUtf8(damage.message));
        EXPECT_FALSE(backup.GetErrorString().isEmpty());
        if (damage.result == CToviBackup::Invalid)
        {
            // Open and Restore must refuse an invalid file too, not only RestoreProfile.
            CToviBackupInfo info;
            EXPECT_EQ(backup.Open(path, info), CToviBackup::Invalid);
            EXPECT_EQ(backup.Restore(path, folder), CToviBackup::Invalid);
        }
        EXPECT_EQ(toviTestFolderImage(data), before) << "the data folder is byte for byte as it was";
    }

    CToviBackup backup;
    // A missing path and a folder are both reported as unreadable, and neither touches the data
    // folder.
    EXPECT_EQ(backup.RestoreProfile(out + "/missing.pbk", kPassword), CToviBackup::CannotRead);
    EXPECT_EQ(backup.RestoreProfile(out, kPassword), CToviBackup::CannotRead) << "a folder";
    EXPECT_EQ(CToviBackup::GetMessage(CToviBackup::CannotRead), "The backup file could not be read.");
    EXPECT_EQ(toviTestFolderImage(data), before);
}

// Guards -----------------------------------------------------------------------

TEST_F(BackupTest, RestoreNeedsTheProfilesCurrentPassword)
{
    makeBackup();
    // This change makes a successful restore visible at the end, when options.xml is back to its
    // backed-up bytes.
    ASSERT_TRUE(toviTestWriteFile(folder + "/options.xml", "<options/>"));
    const FolderImage before = toviTestFolderImage(data);
    CToviBackup backup;
    EXPECT_EQ(backup.RestoreProfile(target, "wrong"), CToviBackup::WrongPassword);
    EXPECT_EQ(backup.RestoreProfile(target, "PW"), CToviBackup::WrongPassword) << "case counts";
    EXPECT_EQ(backup.RestoreProfile(target, ""), CToviBackup::EmptyPassword);
    // A null password is handled like an empty one.
    EXPECT_EQ(backup.RestoreProfile(target, nullptr), CToviBackup::EmptyPassword);
    EXPECT_EQ(CToviBackup::GetMessage(CToviBackup::WrongPassword), "The password you typed is incorrect.");
    EXPECT_EQ(toviTestFolderImage(data), before);

    // The current password, not the one the backup's record holds.
    {
        // After the backup, the profiles file gets a new password. The backup's record still holds
        // the old digest, yet only the new password is accepted, so the check uses the profiles
        // file.
        CToviProfileCollection profiles(file);
        profiles["Ann"]->SetPassword("new");
        ASSERT_EQ(profiles.Serialize(), toviSuccess);
    }
    EXPECT_EQ(backup.RestoreProfile(target, kPassword), CToviBackup::WrongPassword);
    EXPECT_EQ(backup.RestoreProfile(target, "new"), CToviBackup::Ok);
    EXPECT_NE(toviTestReadFile(folder + "/options.xml"), "<options/>");
}

// While Ann is logged in, both the check and the restore report LoggedIn, with a wrong password,
// with the right one and with none. The password is never reached.
TEST_F(BackupTest, LoggedInProfileIsRefusedBeforeAnyPassword)
{
    makeBackup();
    ASSERT_NO_FATAL_FAILURE(logInAnn());
    const FolderImage before = toviTestFolderImage(data);
    CToviBackup backup;
    CToviBackupInfo info;
    ASSERT_EQ(backup.Open(target, info), CToviBackup::Ok);
    EXPECT_EQ(backup.CheckProfile(info, nullptr), CToviBackup::LoggedIn);
    EXPECT_EQ(backup.RestoreProfile(target, "wrong"), CToviBackup::LoggedIn);
    EXPECT_EQ(backup.RestoreProfile(target, kPassword), CToviBackup::LoggedIn);
    EXPECT_EQ(CToviBackup::GetMessage(CToviBackup::LoggedIn), "Please logout prior to restore this backup.");
    EXPECT_EQ(toviTestFolderImage(data), before);
    // After logging out, the same restore goes through.
    toviGetLoginObject()->LogOut();
    EXPECT_EQ(backup.RestoreProfile(target, kPassword), CToviBackup::Ok);
}

TEST_F(BackupTest, ProfileMissingFromTheProfilesFileIsNotBackedUpAndNotRestored)
{
    makeBackup();
    CToviBackup backup;
    // Bob has no record in the profiles file, so nothing is written.
    EXPECT_EQ(backup.Backup("Bob", out + "/bob.pbk"), CToviBackup::NoProfile);
    EXPECT_FALSE(QFileInfo::exists(out + "/bob.pbk"));
    {
        CToviProfileCollection profiles(file);
        ASSERT_EQ(profiles.DeleteEntity("Ann"), toviSuccess);
        // The result of saving is not checked; the restore below only needs Ann to be gone.
        profiles.Serialize();
    }
    const FolderImage before = toviTestFolderImage(data);
    EXPECT_EQ(backup.RestoreProfile(target, kPassword), CToviBackup::UnknownProfile);
    EXPECT_EQ(toviTestFolderImage(data), before);
}

// Interrupted work ---------------------------------------------------------------

TEST_F(BackupTest, CancelledRestoreAndBackupChangeNothing)
{
    makeBackup();
    ASSERT_TRUE(toviTestWriteFile(folder + "/options.xml", "<options/>"));
    const FolderImage before = toviTestFolderImage(data);
    // The callback returns true to go on and false to cancel. 0 and 3 cancel at the Extracting
    // stage of that entry index, and 100 also cancels at Finishing.
    for (int stopAt : {0, 3, 100})
    {
        SCOPED_TRACE(stopAt);
        CToviBackup backup;
        const auto stop = [&](const CToviBackupProgress& p)
        {
            return !(p.stage == CToviBackupProgress::Extracting && p.index == stopAt) &&
                   !(stopAt == 100 && p.stage == CToviBackupProgress::Finishing);
        };
        EXPECT_EQ(backup.RestoreProfile(target, kPassword, stop), CToviBackup::Cancelled);
        EXPECT_EQ(toviTestFolderImage(data), before);
    }

    // An existing file at target, which a cancelled backup must leave untouched and beside which
    // it must leave no temporary file.
    ASSERT_TRUE(toviTestWriteFile(target, "the old backup"));
    CToviBackup backup;
    EXPECT_EQ(backup.Backup("Ann", target,
                            [](const CToviBackupProgress& p)
                            { return !(p.stage == CToviBackupProgress::Processing && p.index == 4); }),
              CToviBackup::Cancelled);
    EXPECT_EQ(toviTestReadFile(target), "the old backup")
        << "an existing file is replaced only by a whole backup";
    EXPECT_EQ(QDir(out).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"ann.pbk"});
}

// Progress reports each entry once with done equal to 0 when it starts, with a zero-based index
// and the total count. The callback returns true so that the run completes.
TEST_F(BackupTest, ProgressNamesEachEntryAndCountsThem)
{
    QStringList processing;
    int count = -1;
    CToviBackup backup;
    ASSERT_EQ(backup.Backup("Ann", target,
                            [&](const CToviBackupProgress& p)
                            {
                                if (p.stage == CToviBackupProgress::Processing && p.done == 0)
                                {
                                    processing << p.path;
                                    count = p.count;
                                    EXPECT_EQ(p.index, processing.size() - 1);
                                }
                                return true;
                            }),
              CToviBackup::Ok);
    const QList<BackupEntry> entries = toviTestBackupEntries(toviTestReadFile(target));
    EXPECT_EQ(count, entries.size());
    QStringList stored;
    for (const BackupEntry& e : entries)
        stored << QString::fromUtf8(e.path);
    EXPECT_EQ(processing, stored);

    QStringList reading, extracting;
    ASSERT_EQ(backup.RestoreProfile(target, kPassword,
                                    [&](const CToviBackupProgress& p)
                                    {
                                        if (p.stage == CToviBackupProgress::Reading && p.done == 0)
                                            reading << p.path;
                                        if (p.stage == CToviBackupProgress::Extracting && p.done == 0)
                                        {
                                            extracting << p.path;
                                            EXPECT_EQ(p.count, stored.size());
                                        }
                                        return true;
                                    }),
              CToviBackup::Ok);
    // Every entry is reported as Reading before the first Extracting, which shows the file is
    // checked whole before anything is written.
    EXPECT_EQ(reading, stored) << "the whole file is walked before anything is written";
    EXPECT_EQ(extracting, stored);
}

// Runs a separate helper program, so SIGKILL ends the work abruptly without any cleanup code
// running in this process.
class KilledHalfwayTest : public BackupTest
{
protected:
    // Runs the helper until it says "paused", then kills it with SIGKILL.
    void runAndKill(const QStringList& arguments)
    {
        QProcess helper;
        helper.setProgram(TOVI_BACKUP_HELPER);
        helper.setArguments(arguments);
        helper.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        helper.start();
        ASSERT_TRUE(helper.waitForStarted(10000));
        QByteArray said;
        // Collects output until a newline arrives or 30 s pass with none. Anything other than
        // exactly "paused" and a newline fails the test.
        while (!said.contains("\n") && helper.waitForReadyRead(30000))
            said += helper.readAllStandardOutput();
        ASSERT_EQ(said, "paused\n");
        helper.kill(); // SIGKILL
        ASSERT_TRUE(helper.waitForFinished(10000));
        // A crash exit confirms the helper was killed and did not finish on its own.
        EXPECT_EQ(helper.exitStatus(), QProcess::CrashExit);
    }
};

TEST_F(KilledHalfwayTest, RestoreKilledDuringExtractionLeavesTheOldProfileWhole)
{
    // A picture of several chunks, so the helper stops in the middle of it;
    // an empty library, as the shipped one is of several chunks too.
    ASSERT_TRUE(toviTestWriteFile(folder + "/pictures/large.jpg", toviTestRandomBytes(20 << 20, 7)));
    ASSERT_TRUE(
        toviTestWriteFile(CToviPathBuilder::GetProfileLibraryDataPath("Ann"), "<library>\n</library>\n"));
    makeBackup();
    ASSERT_TRUE(toviTestWriteFile(folder + "/options.xml", "<options>changed since</options>"));
    ASSERT_TRUE(toviTestWriteFile(folder + "/pictures/new.jpg", "new"));
    const FolderImage before = toviTestFolderImage(folder);

    // The helper restores target into folder and is killed while paused.
    ASSERT_NO_FATAL_FAILURE(runAndKill({"restore", target, folder}));
    EXPECT_EQ(toviTestFolderImage(folder), before) << "the profile folder is untouched";
    const QStringList names = dataNames();
    const QString base = CToviPathBuilder::GetProfileFolderName("Ann");
    // The data folder holds profiles.dat, Ann's folder and one leftover extraction folder.
    ASSERT_EQ(names.size(), 3) << names.join(", ").toStdString();
    const QString leftover = names.filter(".restore-").value(0);
    ASSERT_TRUE(leftover.startsWith(base + ".restore-")) << "the unfinished extraction, under its own name";
    EXPECT_TRUE(QFileInfo::exists(data + "/" + leftover + "/pictures/large.jpg"));
    // No completion marker, so the leftover is an unfinished extraction and not a swapped-in
    // profile.
    EXPECT_FALSE(QFileInfo::exists(data + "/" + leftover + "/" + CToviBackup::CompleteMarker));

    // The profile is used as it was; the next restore clears the leftover.
    EXPECT_EQ(toviTestReadFile(CToviPathBuilder::GetProfileOptionsDataPath("Ann")),
              "<options>changed since</options>");
    CToviBackup backup;
    ASSERT_EQ(backup.RestoreProfile(target, kPassword), CToviBackup::Ok)
        << backup.GetErrorString().toStdString();
    // The next restore removes the leftover and replaces the changed profile.
    EXPECT_EQ(dataNames(), expectedDataNames());
    EXPECT_FALSE(QFileInfo::exists(folder + "/pictures/new.jpg"));
    EXPECT_EQ(toviTestReadFile(folder + "/pictures/large.jpg"), toviTestRandomBytes(20 << 20, 7));
}

TEST_F(KilledHalfwayTest, BackupKilledHalfwayLeavesNoBackupFile)
{
    ASSERT_TRUE(toviTestWriteFile(folder + "/pictures/large.jpg", toviTestRandomBytes(20 << 20, 7)));
    ASSERT_TRUE(toviTestWriteFile(target, "the old backup"));
    ASSERT_NO_FATAL_FAILURE(runAndKill({"backup", "Ann", target}));
    EXPECT_EQ(toviTestReadFile(target), "the old backup");
    QStringList names = QDir(out).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    ASSERT_EQ(names.size(), 2);
    // The dead backup left exactly one temporary file beside the old ann.pbk.
    EXPECT_TRUE(names.filter(".tovi-backup-").size() == 1) << names.join(", ").toStdString();

    // The next backup into that folder removes what the dead one left.
    CToviBackup backup;
    ASSERT_EQ(backup.Backup("Ann", target), CToviBackup::Ok);
    EXPECT_EQ(QDir(out).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"ann.pbk"});
}

// Leftovers of a restore killed between the two renames of the fallback swap.
TEST_F(BackupTest, LeftoversOfInterruptedSwapsAreSettledByTheNextRun)
{
    const QString base = CToviPathBuilder::GetProfileFolderName("Ann");
    const FolderImage profile = toviTestFolderImage(folder);
    CToviProfileCollection profiles(file);
    // Ann's record, copied out so that settle can call Write with it.
    const EntityDataTag record = *profiles["Ann"]->GetData();
    // A backup settles them first (as a restore does).
    const auto settle = [&]
    {
        CToviBackup backup;
        EXPECT_EQ(backup.Write(record, folder, out + "/x.pbk"), CToviBackup::Ok)
            << backup.GetErrorString().toStdString();
    };

    // Killed after moving the old folder aside: it is put back.
    ASSERT_TRUE(QDir(data).rename(base, base + ".old-AbC123"));
    settle();
    EXPECT_EQ(dataNames(), expectedDataNames());
    EXPECT_EQ(toviTestFolderImage(folder), profile);

    // ... and the path builder made an empty profile folder meanwhile.
    ASSERT_TRUE(QDir(data).rename(base, base + ".old-AbC123"));
    // The path builder recreates an empty profile folder with its subfolders, as the assert shows.
    // Because it holds no files, the old folder still replaces it.
    CToviPathBuilder::GetProfilePath("Ann");
    ASSERT_TRUE(QFileInfo(folder + "/pictures").isDir());
    settle();
    EXPECT_EQ(dataNames(), expectedDataNames());
    EXPECT_EQ(toviTestFolderImage(folder), profile);

    // Killed after the new folder took its place: the old one goes.
    ASSERT_TRUE(QDir(data).mkpath(base + ".old-XyZ789/pictures"));
    ASSERT_TRUE(toviTestWriteFile(folder + "/" + CToviBackup::CompleteMarker, {}));
    settle();
    EXPECT_EQ(dataNames(), expectedDataNames());
    EXPECT_EQ(toviTestFolderImage(folder), profile) << "the marker is gone too";

    // An unfinished extraction goes.
    ASSERT_TRUE(QDir(data).mkpath(base + ".restore-q1W2e3/modsc"));
    settle();
    EXPECT_EQ(dataNames(), expectedDataNames());

    // An old folder beside a profile that has files of its own is kept: it
    // cannot be told which one is right.
    ASSERT_TRUE(QDir(data).mkpath(base + ".old-KeEp00"));
    ASSERT_TRUE(toviTestWriteFile(data + "/" + base + ".old-KeEp00/options.xml", "old"));
    settle();
    EXPECT_TRUE(QFileInfo::exists(data + "/" + base + ".old-KeEp00/options.xml"));
    EXPECT_EQ(toviTestFolderImage(folder), profile);
}

TEST_F(BackupTest, OneRestoreAtATimePerDataFolder)
{
    makeBackup();
    // Locks the data folder itself with flock. An exclusive lock blocks both kinds of run, and a
    // shared one blocks only restores.
    const int fd = ::open(QFile::encodeName(data).constData(), O_RDONLY | O_DIRECTORY);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_EX), 0);
    const FolderImage before = toviTestFolderImage(data);
    CToviBackup backup;
    EXPECT_EQ(backup.RestoreProfile(target, kPassword), CToviBackup::Busy);
    EXPECT_EQ(backup.Backup("Ann", out + "/second.pbk"), CToviBackup::Busy);
    EXPECT_EQ(toviTestFolderImage(data), before);
    // A backup only shares the lock with other backups.
    ASSERT_EQ(::flock(fd, LOCK_SH), 0);
    EXPECT_EQ(backup.Backup("Ann", out + "/second.pbk"), CToviBackup::Ok);
    EXPECT_EQ(backup.RestoreProfile(target, kPassword), CToviBackup::Busy);
    ::close(fd);
    EXPECT_EQ(backup.RestoreProfile(target, kPassword), CToviBackup::Ok);
}

TEST_F(BackupTest, BackupFailuresLeaveNoFile)
{
    CToviBackup backup;
    // The target's parent folder does not exist.
    EXPECT_EQ(backup.Backup("Ann", out + "/missing/folder/ann.pbk"), CToviBackup::CannotCreate);
    EXPECT_FALSE(backup.GetErrorString().isEmpty());
    EXPECT_EQ(backup.Backup("Ann", out), CToviBackup::CannotCreate) << "a folder as target";
    EXPECT_EQ(CToviBackup::GetMessage(CToviBackup::CannotCreate),
              "Backup file creation aborted due to error.");

    // A profile folder without any file to save: no backup that could never be restored.
    CToviBackup empty;
    // Zeroed, so the three copied bytes of "Ann" are followed by a terminating zero.
    EntityDataTag record{};
    std::memcpy(record.m_szLoginName, "Ann", 3);
    ASSERT_TRUE(QDir().mkpath(out + "/emptyprofile/pictures"));
    // A profile folder holding only an empty pictures folder has nothing to save, so no backup is
    // created.
    EXPECT_EQ(empty.Write(record, out + "/emptyprofile", out + "/empty.pbk"), CToviBackup::CannotCreate);
    EXPECT_FALSE(QFileInfo::exists(out + "/empty.pbk"));
    // Files and hidden files only, so the emptyprofile folder is not listed, but any temporary
    // file would be.
    EXPECT_EQ(QDir(out).entryList(QDir::Files | QDir::Hidden), QStringList());
}

TEST_F(BackupTest, RestoreIntoAMissingProfileFolderCreatesIt)
{
    const FolderImage before = toviTestBackedUpImage(folder);
    makeBackup();
    // The profile folder is removed whole. Restore, given the folder directly, must create it and
    // its subfolders.
    ASSERT_TRUE(QDir(folder).removeRecursively());
    CToviBackup backup;
    ASSERT_EQ(backup.Restore(target, folder), CToviBackup::Ok) << backup.GetErrorString().toStdString();
    EXPECT_EQ(toviTestBackedUpImage(folder), before);
    EXPECT_EQ(dataNames(), expectedDataNames());
}
} // namespace

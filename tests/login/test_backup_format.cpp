// The layout of backup files through CToviBackupFormat alone: the bytes of
// a header and entries against a backup our program wrote (linux-made.pbk),
// the check of both stored backups, and the rules for stored paths.
#include "CToviBackupFormat.h"
#include "backupTestSupport.h"
#include "toviTestConfig.h"

#include <fcntl.h>
#include <unistd.h>

namespace
{
// Stored backups sit in the backup folder of the test data directory, so fixture("linux-made.pbk")
// names that file under TOVI_TEST_DATA_DIR.
QString fixture(const char* name)
{
    return QString(TOVI_TEST_DATA_DIR) + "/backup/" + name;
}

// Builds a backup from the golden record, time and files, then compares it byte for byte with
// linux-made.pbk.
TEST(BackupFormat, HeaderAndEntryHeadersGiveTheBytesOfAStoredBackup)
{
    const QByteArray record = toviTestGoldenRecord();
    // The record is copied with memcpy into one EntityDataTag, so its size must match exactly;
    // otherwise the copy would read past the record or leave part of the tag unset.
    ASSERT_EQ(record.size(), qsizetype(sizeof(EntityDataTag)));
    EntityDataTag tag;
    std::memcpy(&tag, record.constData(), sizeof tag);

    // The buffer is filled with 'x' so that any byte FillHeader leaves unwritten shows up as a
    // difference, instead of matching by luck as a zero.
    QByteArray bytes(qsizetype(CToviBackupFormat::HeaderSize), 'x');
    CToviBackupFormat::FillHeader(bytes.data(), tag, toviTestGoldenTime());
    // Each entry is its header followed directly by its content, in golden-file order, and the
    // header is given the content length as a quint32.
    for (const GoldenFile& file : toviTestGoldenFiles())
    {
        QByteArray head(qsizetype(CToviBackupFormat::EntryHeaderSize), 'x');
        CToviBackupFormat::FillEntryHeader(head.data(), file.stored, quint32(file.content.size()));
        bytes += head + file.content;
    }
    const QByteArray golden = toviTestReadFile(fixture("linux-made.pbk"));
    // Comparing the sizes first keeps the byte loop from indexing past either array.
    ASSERT_EQ(bytes.size(), golden.size());
    // ASSERT stops at the first differing byte, so a shifted layout reports one offset instead of
    // thousands.
    for (qsizetype i = 0; i < golden.size(); ++i)
        ASSERT_EQ(bytes[i], golden[i]) << "first difference at byte " << i;
}

TEST(BackupFormat, CheckOfTheStoredBackupsFindsEveryEntryAndItsBytes)
{
    struct Expected
    {
        QString folder;
        QString name;
        QByteArray content;
    };
    struct Case
    {
        const char* file;
        QDateTime created;
        QList<Expected> entries;
    };
    QList<Expected> ours;
    for (const GoldenFile& file : toviTestGoldenFiles())
    {
        // The folder is the first segment of a relative path that has a slash, and the name is the
        // last segment: "modsc/042006" gives "modsc" and "042006", while "options.xml" gives ""
        // and "options.xml".
        const QString folder = file.relative.contains('/') ? file.relative.section('/', 0, 0) : QString();
        ours.append({folder, file.relative.section('/', -1), file.content});
    }
    const QByteArray decl = "<?xml version=\"1.0\" encoding=\"windows-1252\" ?>";
    // Three hundred bytes, each i*7 kept to its low eight bits; for example, byte 40 is 280 & 0xFF
    // = 24.
    QByteArray beach;
    for (int i = 0; i < 300; ++i)
        beach.append(char((i * 7) & 0xFF));
    // The Windows-made case fixes its own creation time and seven entries, and the last entry's
    // stored name must come out as "café.jpg".
    const QList<Case> cases{
        {"linux-made.pbk", toviTestGoldenTime(), ours},
        {"windows-made.pbk",
         QDateTime(QDate(2006, 4, 12), QTime(10, 30)),
         {
             {"", "profile.mdb", {}},
             {"", "options.xml",
              decl + "<options><option section=\"login\" name=\"homepage\" value=\"1\"/></options>\n"},
             {"", "templates.xml", decl + "<templates>\n</templates>\n"},
             {"modsc", "042006", decl + "<calendar>\n<item day=\"12042006\"/></calendar>\n"},
             {"modsw", "{5DD93EF4-B8F5-4fec-B2B1-8BC00585EF8B}.xml", decl + "<item name=\"Run\"/>\n"},
             {"pictures", "beach.jpg", beach},
             {"pictures", QString::fromUtf8("café.jpg"), "windows-1252 name"},
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.file);
        const QByteArray bytes = toviTestReadFile(fixture(c.file));
        // Check reads through a raw descriptor, while the bytes read above serve only to compare
        // each entry's content by its offset.
        const int fd = ::open(QFile::encodeName(fixture(c.file)).constData(), O_RDONLY | O_CLOEXEC);
        ASSERT_GE(fd, 0);
        CToviBackupInfo info;
        std::vector<CToviBackupFormat::Entry> entries;
        QStringList told;
        QString why;
        // Check fills info, appends to entries when given a vector and calls the callback once per
        // entry; why receives the reason when the result is not Valid.
        const auto result = CToviBackupFormat::Check(
            fd, info, &entries,
            [&](int index, const CToviBackupFormat::Entry& entry)
            {
                // Indices must arrive as 0, 1, 2 and so on, with no skip or repeat.
                EXPECT_EQ(index, told.size());
                told << entry.StoredText();
                return true;
            },
            why);
        ASSERT_EQ(result, CToviBackupFormat::Valid) << why.toStdString();
        EXPECT_EQ(info.login, "Ann");
        EXPECT_EQ(info.created, c.created);
        // fileSize counts the whole file, headers included.
        EXPECT_EQ(info.fileSize, std::uint64_t(bytes.size()));
        ASSERT_EQ(int(entries.size()), c.entries.size());
        EXPECT_EQ(info.count, c.entries.size());
        std::uint64_t total = 0;
        for (std::size_t i = 0; i < entries.size(); ++i)
        {
            const Expected& expected = c.entries[qsizetype(i)];
            const CToviBackupFormat::Entry& entry = entries[i];
            EXPECT_EQ(entry.folder, expected.folder) << i;
            EXPECT_EQ(entry.name, expected.name) << i;
            // For profile.mdb, only the folder and name are checked, not its bytes.
            if (expected.name != "profile.mdb")
            {
                // offset and length locate the content inside the file, past the entry's header.
                EXPECT_EQ(bytes.mid(qsizetype(entry.offset), entry.length), expected.content) << i;
            }
            // The callback saw the same entries, in the same order, that Check returned.
            EXPECT_EQ(told.value(qsizetype(i)), entry.StoredText());
            total += entry.length;
        }
        // info.bytes sums the content lengths only; entry headers are not counted.
        EXPECT_EQ(info.bytes, total);

        // The callback stops the check at the entry it refuses.
        told.clear();
        // This pass gives no vector. The callback accepts index 0 and refuses index 1, so it runs
        // twice and the result is Stopped, not Valid.
        EXPECT_EQ(CToviBackupFormat::Check(
                      fd, info, nullptr,
                      [&](int index, const CToviBackupFormat::Entry& entry)
                      {
                          told << entry.StoredText();
                          return index < 1;
                      },
                      why),
                  CToviBackupFormat::Stopped);
        EXPECT_EQ(told.size(), 2);
        ::close(fd);
    }
}

// A top-level name is stored bare, and a folder gets a leading backslash and a backslash
// separator. A path too long for the field gives an empty array, while 263 bytes plus a zero just
// fill the 264-byte field used below.
TEST(BackupFormat, StoredPathsUseBackslashes)
{
    EXPECT_EQ(CToviBackupFormat::EncodePath("", "profile.db"), "profile.db");
    EXPECT_EQ(CToviBackupFormat::EncodePath("modsc", "042006"), "\\modsc\\042006");
    EXPECT_EQ(CToviBackupFormat::EncodePath("pictures", QString(300, 'x')), QByteArray()) << "does not fit";
    EXPECT_EQ(CToviBackupFormat::EncodePath("", QString(263, 'x')).size(), 263);
}

// Accepted fields are a bare name or one known folder, with or without a leading backslash. Bytes
// that are not valid UTF-8 come out as windows-1252 characters, as the é, € and œ cases show.
TEST(BackupFormat, PathFieldsAreCheckedAsARestoreChecksThem)
{
    struct Case
    {
        QByteArray field;
        bool valid;
        QString folder;
        QString name;
    };
    // Refused fields include empty text, dot segments, slashes, drive letters, doubled
    // backslashes, an empty name, two folder levels and unknown or differently cased folders. Also
    // refused are the profile.db side files, the restore marker, a file named like a profile
    // folder and a 256-character name under a folder.
    const QList<Case> cases{
        {"profile.db", true, "", "profile.db"},
        {"options.xml", true, "", "options.xml"},
        {"\\modsc\\042006", true, "modsc", "042006"},
        {"modsw\\x.xml", true, "modsw", "x.xml"},
        {"\\pictures\\caf\xc3\xa9.jpg", true, "pictures", QString::fromUtf8("café.jpg")},
        {"\\pictures\\caf\xe9.jpg", true, "pictures", QString::fromUtf8("café.jpg")},
        {"\\pictures\\\x80 \x9c.jpg", true, "pictures", QString::fromUtf8("€ œ.jpg")},
        {"\\options.xml", true, "", "options.xml"},
        {"", false, "", ""},
        {"..", false, "", ""},
        {"\\pictures\\..", false, "", ""},
        {"..\\evil", false, "", ""},
        {"\\pictures\\..\\..\\evil", false, "", ""},
        {".\\x", false, "", ""},
        {"/etc/passwd", false, "", ""},
        {"C:\\evil.xml", false, "", ""},
        {"c:evil", false, "", ""},
        {"\\\\server\\share\\x", false, "", ""},
        {"\\pictures\\", false, "", ""},
        {"\\pictures\\a\\b", false, "", ""},
        {"\\etc\\passwd", false, "", ""},
        {"\\Pictures\\x.jpg", false, "", ""},
        {"a/b", false, "", ""},
        {"profile.db-wal", false, "", ""},
        {"profile.db-shm", false, "", ""},
        {"profile.db-journal", false, "", ""},
        {".tovi-restore-complete", false, "", ""},
        // A file where the restore makes one of the profile's folders.
        {"modsw", false, "", ""},
        {"\\pictures", false, "", ""},
        {"Pictures", true, "", "Pictures"},
        {"\\modsc\\" + QByteArray(256, 'n'), false, "", ""},
    };
    for (const Case& c : cases)
    {
        // Zeroed, so the byte after each case's text is its terminating zero.
        char field[264] = {};
        ASSERT_LT(size_t(c.field.size()), sizeof field) << "a case must fit the field with its zero";
        std::memcpy(field, c.field.constData(), size_t(c.field.size()));
        QString folder, name, why;
        EXPECT_EQ(CToviBackupFormat::DecodePath(field, folder, name, why), c.valid) << c.field.toStdString();
        if (c.valid)
        {
            EXPECT_EQ(folder, c.folder) << c.field.toStdString();
            EXPECT_EQ(name, c.name) << c.field.toStdString();
        }
        else
            EXPECT_FALSE(why.isEmpty()) << c.field.toStdString();
    }
    // A field filled to its last byte, with no zero, is refused.
    char full[264];
    std::memset(full, 'x', sizeof full);
    QString folder, name, why;
    EXPECT_FALSE(CToviBackupFormat::DecodePath(full, folder, name, why)) << "no terminating zero";
}

} // namespace

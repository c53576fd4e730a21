// Starved writes: every kind of save run under a file size limit (as a full
// disk, for root too) at 0 bytes, a few bytes and just under the new file's
// size. The save reports failure with a reason, every file of the folder stays
// byte for byte (no temporary file left), and with the limit lifted the same
// save works. The new files are smaller than a stream buffer, so a write that
// only fails when the buffer is flushed at the commit is caught too.

#include "CToviAlbums.h"
#include "CToviBackup.h"
#include "CToviCalendarData.h"
#include "CToviDatabase.h"
#include "CToviExporter.h"
#include "CToviFileException.h"
#include "CToviModuleData.h"
#include "CToviProfileCollection.h"
#include "CToviStatsCsv.h"
#include "CToviStatsSheet.h"
#include "CToviTransferFile.h"
#include "CToviXmlDocument.h"
#include "builderTestSupport.h"
#include "toviCalendarExport.h"
#include "toviFileSizeLimit.h"
#include "toviProfileTestUtils.h"
#include "toviQStringPrint.h"

#include <QDateTime>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QStringList>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <sys/mount.h>
#include <unistd.h>

namespace
{
// Every file below folder, by its relative path, with its bytes. SQLite's
// write-ahead log and its index are left out: a failed transaction may leave
// them, and the database is compared by its rows.
QMap<QString, QByteArray> snapshot(const QString& folder)
{
    QMap<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
    {
        const QString path = it.next();
        if (path.endsWith(QLatin1String("-wal")) || path.endsWith(QLatin1String("-shm")))
            continue;
        files.insert(QDir(folder).relativeFilePath(path), toviTestRead(path));
    }
    return files;
}

// What differs between two snapshots: "added x", "lost x", "changed x".
QStringList differences(const QMap<QString, QByteArray>& before, const QMap<QString, QByteArray>& after)
{
    QStringList found;
    for (auto it = after.cbegin(); it != after.cend(); ++it)
        if (!before.contains(it.key()))
            found << "added " + it.key();
        else if (before.value(it.key()) != it.value())
            found << "changed " + it.key();
    for (auto it = before.cbegin(); it != before.cend(); ++it)
        if (!after.contains(it.key()))
            found << "lost " + it.key();
    return found;
}

// A save under test. Prepare writes the old files into the folder (and keeps
// what the save needs); Save performs the save once, false with why set
// when it failed; Target is the file that gets the new content.
struct SaveKind
{
    virtual ~SaveKind() = default;
    virtual void Prepare(const QString& folder) = 0;
    virtual bool Save(QString& why) = 0;
    // What the save's data reads as through the program, where bytes do not
    // tell (a database); compared before and after a failed save.
    virtual QStringList State() const { return {}; }
    // The limits tried, for a new file of newSize bytes.
    virtual QList<rlim_t> Limits(qint64 newSize) const { return {0, 5, rlim_t(newSize - 1)}; }
    QString target;
};

QString itemText(int entries)
{
    QString xml = QStringLiteral("<item type=\"workout\"><name>Starved</name>");
    for (int i = 0; i < entries; ++i)
        xml += QStringLiteral("<entry n=\"%1\">Squat, bench press and rows; 3 x 10</entry>").arg(i);
    return xml + QStringLiteral("</item>");
}

struct XmlKind : SaveKind
{
    void Prepare(const QString& folder) override
    {
        target = folder + "/workout.xml";
        toviTestWrite(target, "<?xml version=\"1.0\"?><item>old</item>");
    }
    bool Save(QString& why) override
    {
        CToviXmlDocument document;
        if (!document.LoadXML(itemText(40)))
            return false;
        const bool saved = document.Save(target);
        why = document.GetSaveError();
        return saved;
    }
};

struct ProfilesKind : SaveKind
{
    std::unique_ptr<CToviProfileCollection> profiles;
    void Prepare(const QString&) override
    {
        toviTestClearDataFolder();
        target = CToviPathBuilder::GetProfilesFile();
        ASSERT_EQ(toviTestCreateProfile("first", "pw"), "");
        profiles = std::make_unique<CToviProfileCollection>(target);
        // Changed in memory only: the save writes it.
        ASSERT_NE(profiles->GetFirst(), nullptr);
        profiles->GetFirst()->SetFirstName(QStringLiteral("Renamed"));
    }
    bool Save(QString& why) override
    {
        const bool saved = profiles->Serialize() == toviSuccess;
        why = profiles->GetErrorString();
        return saved;
    }
};

struct CalendarKind : SaveKind
{
    void Prepare(const QString& folder) override
    {
        target = folder + "/calendar.ics";
        toviTestWrite(target, "old calendar");
    }
    bool Save(QString& why) override
    {
        QList<toviCalendarEventTag> events;
        for (int day = 1; day <= 20; ++day)
            events.append({QDate(2026, 3, day), QTime(7, 30), toviModuleWorkout,
                           QStringLiteral("%1").arg(day, 8, 10, QChar('0')), QStringLiteral("Morning run"),
                           QStringLiteral("Running"), false});
        return toviExportCalendar(target, events, {}, why);
    }
};

struct TransferKind : SaveKind
{
    void Prepare(const QString& folder) override
    {
        target = folder + "/workout.tvp";
        toviTestWrite(target, "old transfer file");
    }
    bool Save(QString& why) override
    {
        return CToviTransferFile::Write(target, itemText(40), "workout", why);
    }
};

struct HtmlExportKind : SaveKind
{
    void Prepare(const QString& folder) override
    {
        target = folder + "/workout.htm";
        toviTestWrite(target, "<html>old</html>");
    }
    bool Save(QString& why) override
    {
        return CToviExporter::Write(toviExportFormat::Html, target,
                                    CToviExporter::WrapHtml("Starved", itemText(40)), "workout", why);
    }
};

// Statistics imported from CSV into the profile database: all rows or none.
struct CsvImportKind : SaveKind
{
    static bool Import(int first, int days, QString& why)
    {
        QByteArray csv = "Date,Group,Name,Value,Unit\n";
        for (int i = 0; i < days; ++i)
            csv += QDate(2025, 1, 1).addDays(first + i).toString(Qt::ISODate).toLatin1() +
                   ",Measurements,Weight," + QByteArray::number(60 + i % 30) + ",kg\n";
        CToviStatsCsv importer(QStringLiteral("starved"), {"cm", "kg", "km"});
        int stored = 0;
        const bool done = importer.ReadData(csv) && importer.Store(stored) && stored == days;
        why = importer.GetLastError();
        if (!done && why.isEmpty())
            why = QStringLiteral("%1 of %2 rows stored; first skipped: %3")
                      .arg(stored)
                      .arg(days)
                      .arg(importer.GetRows().isEmpty() ? QString() : importer.GetRows().first().skipped);
        return done;
    }
    void Prepare(const QString&) override
    {
        toviTestClearDataFolder();
        ASSERT_EQ(toviTestCreateProfile("starved", "pw"), "");
        ASSERT_TRUE(toviTestWrite(CToviPathBuilder::GetProfileTemplatePath("starved"),
                                  "<?xml version=\"1.0\"?><templates><item type=\"stats\"><part "
                                  "name=\"bodystats\"><property name=\"Weight\" storage=\"weight\"/></part>"
                                  "</item></templates>"));
        QString why;
        ASSERT_TRUE(Import(0, 3, why)) << why.toStdString();
        target = CToviPathBuilder::GetProfileDbPath("starved");
    }
    bool Save(QString& why) override { return Import(3, 2000, why); }
    // The database grows through its write-ahead log, which the import
    // needs more room for than the file takes in the end.
    QList<rlim_t> Limits(qint64) const override { return {0, 5, 32 * 1024}; }
    QStringList State() const override
    {
        CToviDatabase db;
        if (db.Connect(target) != toviSuccess)
            return {"<no database>"};
        QStringList rows;
        const auto check = db.GetDisconnectedRecordset("PRAGMA integrity_check");
        rows << (check && !check->IsEOF() ? check->GetValue(0).toString() : "<no check>");
        const auto stats = db.GetDisconnectedRecordset(
            "SELECT StatsItemDate, StatsItemValue FROM StatsItem ORDER BY StatsItemDate, StatsItemValue");
        for (stats->MoveFirst(); !stats->IsEOF(); stats->MoveNext())
            rows << stats->GetValue(0).toString() + ' ' + stats->GetValue(1).toString();
        return rows;
    }
};

// A statistics sheet: a day's rows replaced in one transaction, and the
// day's mark in its month file.
struct SheetKind : CsvImportKind
{
    bool Save(QString& why) override
    {
        CToviStatsSheet sheet(QStringLiteral("starved"), {"cm", "kg", "km"});
        const bool saved =
            sheet.Load(QDate(2025, 1, 20)) && sheet.CopyFrom(QDate(2025, 1, 1)) && sheet.Save();
        why = sheet.GetLastError();
        return saved;
    }
    QList<rlim_t> Limits(qint64) const override { return {0, 5, 4096}; }
};

// The statistics exported as CSV over a file the user picked.
struct CsvExportKind : CsvImportKind
{
    void Prepare(const QString& folder) override
    {
        CsvImportKind::Prepare(folder);
        target = folder + "/statistics.csv";
        toviTestWrite(target, "old export");
    }
    bool Save(QString& why) override
    {
        CToviStatsCsv exporter(QStringLiteral("starved"), {"cm", "kg", "km"});
        const bool saved = exporter.Export(target, QDate(2025, 1, 1), QDate(2025, 1, 3));
        why = exporter.GetLastError();
        return saved;
    }
    // The plain limits around the new size, not the import's fixed ones.
    QList<rlim_t> Limits(qint64 newSize) const override
    {
        return SaveKind::Limits(newSize); // NOLINT(bugprone-parent-virtual-call)
    }
    QStringList State() const override { return {}; }
};

// A profile of its own in an emptied data folder, for the saves into it.
struct ProfileKind : SaveKind
{
    static constexpr const char* kLogin = "starved";
    void Prepare(const QString& folder) override
    {
        scratch = folder;
        toviTestClearDataFolder();
        ASSERT_EQ(toviTestCreateProfile(kLogin, "pw"), "");
        PrepareProfile();
    }
    virtual void PrepareProfile() = 0;
    QString scratch;
};

// The item file and the index: a rename writes both.
struct ItemKind : ProfileKind
{
    QString id;
    void PrepareProfile() override
    {
        CToviModuleData data(kLogin, toviModuleWorkout);
        id = data.AddItem(QString::fromUtf8(workoutDocument("Leg Day")), true, QString());
        ASSERT_FALSE(id.isEmpty()) << data.GetLastError().toStdString();
        target = data.GetItemPath(id);
    }
    bool Save(QString& why) override
    {
        CToviModuleData data(kLogin, toviModuleWorkout);
        const bool saved = data.RenameItem(id, QStringLiteral("Renamed Leg Day"));
        why = data.GetLastError();
        return saved;
    }
};

// A month file of the calendar.
struct MonthKind : ProfileKind
{
    const QDate day{2026, 3, 14};
    void PrepareProfile() override
    {
        CToviCalendarData calendar(kLogin);
        for (int i = 0; i < 20; ++i)
            ASSERT_TRUE(calendar.SetReminder(day.addDays(i - 10), 1, QStringLiteral("old %1").arg(i)))
                << calendar.GetLastError().toStdString();
        target = CToviPathBuilder::GetProfileModulesCalendarPath(
            kLogin, long(QDateTime(day, QTime(12, 0)).toSecsSinceEpoch()), false);
    }
    bool Save(QString& why) override
    {
        CToviCalendarData calendar(kLogin);
        const bool saved = calendar.SetReminder(day, 1, QStringLiteral("A reminder longer than the old one"));
        why = calendar.GetLastError();
        return saved;
    }
};

// slides.xml with a picture copied in.
struct SlidesKind : ProfileKind
{
    QString album;
    void PrepareProfile() override
    {
        CToviAlbums albums(kLogin);
        ASSERT_TRUE(toviTestWrite(scratch + "/picture.jpg", QByteArray(20000, 'p')));
        ASSERT_TRUE(albums.AddAlbum(QStringLiteral("Holiday"), QString(), QDate(2026, 1, 1), &album));
        target = CToviPathBuilder::GetProfileSlidesPath(kLogin);
    }
    bool Save(QString& why) override
    {
        CToviAlbums albums(kLogin);
        const bool saved =
            albums.AddPicture(album, scratch + "/picture.jpg", QStringLiteral("Beach"), QDate(2026, 1, 2));
        why = albums.GetLastError();
        return saved;
    }
};

// A backup file written over an older one.
struct BackupKind : ProfileKind
{
    void PrepareProfile() override
    {
        target = scratch + "/starved.pbk";
        ASSERT_TRUE(toviTestWrite(target, "old backup"));
    }
    bool Save(QString& why) override
    {
        CToviBackup backup;
        const bool saved = backup.Backup(kLogin, target) == CToviBackup::Ok;
        why = backup.GetErrorString();
        return saved;
    }
};

// The profile folder replaced by a backup's.
struct RestoreKind : ProfileKind
{
    void PrepareProfile() override
    {
        CToviBackup backup;
        ASSERT_EQ(backup.Backup(kLogin, scratch + "/starved.pbk"), CToviBackup::Ok);
        // Changed since the backup: the restore takes it back.
        CToviModuleData data(kLogin, toviModuleWorkout);
        ASSERT_FALSE(data.AddItem(QString::fromUtf8(workoutDocument("Added")), true, QString()).isEmpty());
        target = CToviPathBuilder::GetProfileDbPath(kLogin);
    }
    bool Save(QString& why) override
    {
        CToviBackup backup;
        const bool saved = backup.RestoreProfile(scratch + "/starved.pbk", "pw") == CToviBackup::Ok;
        why = backup.GetErrorString();
        return saved;
    }
};

// A default file copied in where the profile has none (the library).
struct DefaultFileKind : ProfileKind
{
    void PrepareProfile() override
    {
        target = CToviPathBuilder::GetProfileLibraryDataPath(kLogin);
        ASSERT_TRUE(QFile::remove(target));
    }
    bool Save(QString& why) override
    {
        try
        {
            CToviPathBuilder::GetProfileLibraryDataPath(kLogin);
            return true;
        }
        catch (const CToviFileException& e)
        {
            why = e.GetReason();
            return false;
        }
    }
};

struct StarveCase
{
    const char* kind;
    std::function<std::unique_ptr<SaveKind>()> make;
    bool wholeDataFolder = false; // the save writes in the data folder
};

void PrintTo(const StarveCase& c, std::ostream* out)
{
    *out << c.kind;
}

class StarvedSave : public ::testing::TestWithParam<StarveCase>
{
};

TEST_P(StarvedSave, KeepsTheOldFilesAndReportsTheFailure)
{
    QTemporaryDir scratch(qEnvironmentVariable("TOVI_TEST_TMP") + "/starveXXXXXX");
    ASSERT_TRUE(scratch.isValid());
    const std::unique_ptr<SaveKind> save = GetParam().make();
    const auto folderOf = [&]
    { return GetParam().wholeDataFolder ? CToviPathBuilder::GetDataPath() : scratch.path(); };

    // The size of the new file, from one save with room.
    save->Prepare(scratch.path());
    QString why;
    ASSERT_TRUE(save->Save(why)) << why.toStdString();
    const qint64 newSize = QFileInfo(save->target).size();
    ASSERT_GT(newSize, 16) << "a new file worth starving";

    for (const rlim_t limit : save->Limits(newSize))
    {
        SCOPED_TRACE(testing::Message() << "limit " << limit << " of " << newSize << " bytes");
        save->Prepare(scratch.path());
        const auto before = snapshot(folderOf());
        const QStringList state = save->State();
        why.clear();
        const bool saved = toviTestWithFileSizeLimit(limit, [&] { return save->Save(why); });
        EXPECT_FALSE(saved) << "a starved save reports success";
        EXPECT_FALSE(why.isEmpty()) << "no reason given";
        EXPECT_EQ(differences(before, snapshot(folderOf())), QStringList());
        EXPECT_EQ(save->State(), state);

        why.clear();
        EXPECT_TRUE(save->Save(why)) << "with room again: " << why.toStdString();
        EXPECT_EQ(QFileInfo(save->target).size(), newSize);
    }
}

// Fills the file system of folder: a file grown until no byte more fits.
bool fill(const QString& folder)
{
    QFile filler(folder + "/filler");
    if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    for (qint64 chunk = 1 << 20; chunk > 0; chunk /= 2)
    {
        const QByteArray bytes(chunk, 'f');
        while (filler.write(bytes) == chunk)
        {
        }
    }
    return true;
}

// The same saves on a small file system that is full: a tmpfs (needs no loop
// device) mounted over the folder the save writes in, for root only.
TEST_P(StarvedSave, OnAFullFileSystemKeepsTheOldFiles)
{
    QTemporaryDir scratch(qEnvironmentVariable("TOVI_TEST_TMP") + "/fullXXXXXX");
    ASSERT_TRUE(scratch.isValid());
    const QString folder = GetParam().wholeDataFolder ? CToviPathBuilder::GetDataPath() : scratch.path();
    ASSERT_TRUE(QDir().mkpath(folder));
    const QByteArray where = QFile::encodeName(folder);
    if (::geteuid() != 0 || ::mount("tovistarve", where.constData(), "tmpfs", 0, "size=64m,mode=0700") != 0)
        GTEST_SKIP() << "a small file system cannot be mounted here (needs root and tmpfs): "
                     << std::strerror(errno);
    struct Unmount
    {
        QByteArray where;
        ~Unmount() { ::umount2(where.constData(), MNT_DETACH); }
    } unmount{where};

    const std::unique_ptr<SaveKind> save = GetParam().make();
    save->Prepare(folder);
    ASSERT_TRUE(fill(folder));
    const auto before = snapshot(folder);
    const QStringList state = save->State();
    QString why;
    EXPECT_FALSE(save->Save(why)) << "a save on a full disk reports success";
    EXPECT_FALSE(why.isEmpty()) << "no reason given";
    EXPECT_EQ(differences(before, snapshot(folder)), QStringList());
    EXPECT_EQ(save->State(), state);

    ASSERT_TRUE(QFile::remove(folder + "/filler"));
    why.clear();
    EXPECT_TRUE(save->Save(why)) << "with room again: " << why.toStdString();
}

template <typename Kind> std::function<std::unique_ptr<SaveKind>()> make()
{
    return [] { return std::make_unique<Kind>(); };
}

INSTANTIATE_TEST_SUITE_P(EveryKind, StarvedSave,
                         ::testing::Values(StarveCase{"xml", make<XmlKind>()},
                                           StarveCase{"profiles", make<ProfilesKind>(), true},
                                           StarveCase{"calendar_export", make<CalendarKind>()},
                                           StarveCase{"transfer", make<TransferKind>()},
                                           StarveCase{"html_export", make<HtmlExportKind>()},
                                           StarveCase{"csv_import", make<CsvImportKind>(), true},
                                           StarveCase{"csv_export", make<CsvExportKind>()},
                                           StarveCase{"stats_sheet", make<SheetKind>(), true},
                                           StarveCase{"item_and_index", make<ItemKind>(), true},
                                           StarveCase{"month", make<MonthKind>(), true},
                                           StarveCase{"slides", make<SlidesKind>(), true},
                                           StarveCase{"backup", make<BackupKind>()},
                                           StarveCase{"restore", make<RestoreKind>(), true},
                                           StarveCase{"default_file", make<DefaultFileKind>(), true}),
                         [](const auto& info) { return std::string(info.param.kind); });
} // namespace

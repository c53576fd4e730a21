// Starved writes: every kind of save run under a file size limit (as a full
// disk, for root too) at 0 bytes, a few bytes and just under the new file's
// size. The save reports failure with a reason, every file of the folder stays
// byte for byte (no temporary file left), and with the limit lifted the same
// save works. The new files are smaller than a stream buffer, so a write that
// only fails when the buffer is flushed at the commit is caught too.

#include "CToviDatabase.h"
#include "CToviExporter.h"
#include "CToviProfileCollection.h"
#include "CToviStatsCsv.h"
#include "CToviTransferFile.h"
#include "CToviXmlDocument.h"
#include "toviCalendarExport.h"
#include "toviFileSizeLimit.h"
#include "toviProfileTestUtils.h"
#include "toviQStringPrint.h"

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
    if (::geteuid() != 0 || ::mount("tovistarve", where.constData(), "tmpfs", 0, "size=16m,mode=0700") != 0)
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
                                           StarveCase{"csv_import", make<CsvImportKind>(), true}),
                         [](const auto& info) { return std::string(info.param.kind); });
} // namespace

// Two writers of one profile at once, the second in a process of its own
// (tovi_writer): month files written by three processes, two imports of one
// file, the statistics sheet beside an import, backups taken while another
// process schedules; a busy profile; restores of damaged backups; what
// values and dates an import refuses; export then import in both unit
// systems; the modes of exports under a permissive umask.

#include "CToviBackup.h"
#include "CToviCalendarData.h"
#include "CToviDatabase.h"
#include "CToviExporter.h"
#include "CToviPathBuilder.h"
#include "CToviProfileLock.h"
#include "CToviStatsCsv.h"
#include "CToviStatsSheet.h"
#include "CToviXmlDocument.h"
#include "CToviXmlNode.h"
#include "builderTestSupport.h"
#include "statsTestSupport.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <memory>

namespace
{
const QString kSource = QStringLiteral("00002af9");

// A tovi_writer process, started and waiting for the word to go.
class Writer
{
public:
    explicit Writer(const QStringList& arguments)
    {
        m_Process.setProgram(QStringLiteral(TOVI_WRITER));
        m_Process.setArguments(arguments);
        m_Process.setProcessChannelMode(QProcess::SeparateChannels);
        m_Process.start();
        m_bReady = m_Process.waitForStarted(10000) && m_Process.waitForReadyRead(30000) &&
                   m_Process.readLine().trimmed() == "go";
    }
    bool IsReady() const { return m_bReady; }
    void Go() { m_Process.write("\n"); }
    // Exit code (-1 when it did not end in time) and what it printed.
    int Finish(QByteArray* out = nullptr)
    {
        if (!m_Process.waitForFinished(120000))
            return -1;
        if (out)
            *out = m_Process.readAllStandardOutput();
        m_csErrors = m_Process.readAllStandardError();
        return m_Process.exitStatus() == QProcess::NormalExit ? m_Process.exitCode() : -1;
    }
    const QByteArray& Errors() const { return m_csErrors; }

private:
    QProcess m_Process;
    QByteArray m_csErrors;
    bool m_bReady = false;
};

class Writers : public BuilderProfile
{
protected:
    void SetUp() override
    {
        BuilderProfile::SetUp();
        ASSERT_TRUE(toviTestWrite(CToviPathBuilder::GetProfileTemplatePath(login), kStatsTemplates));
        // A workout file with one part to schedule.
        CToviXmlDocument document;
        ASSERT_TRUE(document.LoadXML("<item readonly=\"0\"/>"));
        CToviXmlNode root = document.AsNode();
        root.SetValue("id", kSource);
        root.SetValue("type", "workout");
        root.SetValue("name", "Plan");
        root.InsertBefore(CToviXmlNode(), "part").SetValue("name", "Legs");
        ASSERT_TRUE(document.Save(ItemPath(kSource))) << document.GetSaveError();
    }
    void TearDown() override { CToviProfileLock::SetDefaultTimeout(-1); }

    QStringList Stored(const QString& where = QString()) const
    {
        CToviDatabase db;
        EXPECT_EQ(db.Connect(CToviPathBuilder::GetProfileDbPath(login)), toviSuccess);
        const auto rows = db.GetDisconnectedRecordset(
            "SELECT StatsItemDate, StatsItemName, StatsItemValue FROM StatsItem " + where +
            " ORDER BY StatsItemDate, StatsItemName, StatsItemValue");
        QStringList lines;
        for (rows->MoveFirst(); !rows->IsEOF(); rows->MoveNext())
            lines << QStringLiteral("%1 %2 %3")
                         .arg(rows->GetValue(0).toString(), rows->GetValue(1).toString(),
                              QString::number(rows->GetValue(2).toDouble(), 'f', 2));
        return lines;
    }
    void Execute(const QString& sql, const QVariantList& params = {})
    {
        CToviDatabase db;
        ASSERT_EQ(db.Connect(CToviPathBuilder::GetProfileDbPath(login)), toviSuccess);
        ASSERT_EQ(db.Execute(sql, params), toviSuccess) << db.GetLastErrorDescription();
    }
    QString WriteFile(const QString& name, const QByteArray& bytes)
    {
        const QString path = m_Scratch.filePath(name);
        EXPECT_TRUE(toviTestWrite(path, bytes));
        return path;
    }

    QTemporaryDir m_Scratch;
};

// Three processes change one month file at once, day after day: a workout
// scheduled, a reminder set and the statistics mark set on each of 14 days.
// Each change is made to the file as it is under the lock, so none is lost,
// and every item id is handed out once, with its own saved copy.
TEST_F(Writers, ThreeWritersOfOneMonthLoseNothing)
{
    const QDate first(2026, 3, 2);
    const QString day = first.toString(Qt::ISODate);
    Writer schedule({login, "schedule", day, "14", kSource, "Legs"});
    Writer remind({login, "remind", day, "14"});
    Writer marks({login, "marks", day, "14"});
    ASSERT_TRUE(schedule.IsReady() && remind.IsReady() && marks.IsReady());
    schedule.Go();
    remind.Go();
    marks.Go();
    EXPECT_EQ(schedule.Finish(), 0) << schedule.Errors().toStdString();
    EXPECT_EQ(remind.Finish(), 0) << remind.Errors().toStdString();
    EXPECT_EQ(marks.Finish(), 0) << marks.Errors().toStdString();

    CToviCalendarData calendar(login);
    const std::vector<toviCalendarDayTag> days = calendar.ReadMonth(first, true);
    EXPECT_TRUE(calendar.GetWarnings().isEmpty()) << calendar.GetWarnings().join('\n').toStdString();
    QSet<QString> ids;
    int workouts = 0, reminders = 0, marked = 0;
    for (const toviCalendarDayTag& tag : days)
    {
        reminders += tag.reminder == 1 ? 1 : 0;
        marked += tag.statistics ? 1 : 0;
        for (const toviCalendarItemTag& item : tag.items)
        {
            ++workouts;
            EXPECT_FALSE(item.snapshotMissing) << item.id.toStdString();
            EXPECT_FALSE(ids.contains(item.id)) << "id handed out twice: " << item.id.toStdString();
            ids.insert(item.id);
        }
    }
    EXPECT_EQ(workouts, 14);
    EXPECT_EQ(reminders, 14);
    EXPECT_EQ(marked, 14);
    EXPECT_EQ(eventItemRows(login, false).size(), 14);
}

// Two imports of one file started together store it once, whichever
// commits first; the second finds the values stored and skips them.
TEST_F(Writers, TwoImportsOfOneFileAtOnceStoreItOnce)
{
    QByteArray file = "Date,Weight (kg)\n";
    for (int i = 0; i < 365; ++i)
        file += QDate(2025, 1, 1).addDays(i).toString(Qt::ISODate).toLatin1() + ',' +
                QByteArray::number(70 + i % 10) + ".5\n";
    const QString path = WriteFile("weights.csv", file);
    Writer one({login, "import", path});
    Writer two({login, "import", path});
    ASSERT_TRUE(one.IsReady() && two.IsReady());
    one.Go();
    two.Go();
    QByteArray first, second;
    ASSERT_EQ(one.Finish(&first), 0) << one.Errors().toStdString();
    ASSERT_EQ(two.Finish(&second), 0) << two.Errors().toStdString();
    EXPECT_EQ(first.trimmed().toInt() + second.trimmed().toInt(), 365) << first.data() << second.data();
    EXPECT_EQ(Stored().size(), 365);

    // And once more in this process: nothing to add, each "already imported".
    CToviStatsCsv again(login, kMetric);
    ASSERT_TRUE(again.Read(path)) << again.GetLastError();
    EXPECT_EQ(again.GetAddedCount(), 0);
    for (const toviStatsCsvRowTag& row : again.GetRows())
        ASSERT_EQ(row.skipped, "already imported") << row.record;
}

// The sheet saves what the user changed: a value another process stored
// for the day while the sheet was open stays. A row the user changed that
// was changed elsewhere stops the save until the user chooses.
TEST_F(Writers, SheetKeepsWhatOthersStoredMeanwhile)
{
    const QDate day(2026, 5, 4);
    Execute("INSERT INTO StatsItem (StatsItemDate, StatsItemName, StatsItemValue, StatsItemCategory, "
            "StatsItemGroup, StatsItemStorage) VALUES ('2026-05-04', 'Weight', 80, 0, 'General', 'weight')");
    CToviStatsSheet sheet(login, kMetric);
    ASSERT_TRUE(sheet.Load(day)) << sheet.GetLastError();

    Writer import({login, "import", WriteFile("fat.csv", "Date,Body Fat\n2026-05-04,21\n")});
    ASSERT_TRUE(import.IsReady());
    import.Go();
    ASSERT_EQ(import.Finish(), 0) << import.Errors().toStdString();

    ASSERT_EQ(sheet.GetRows().size(), 1);
    ASSERT_TRUE(sheet.SetShownValue(sheet.GetRows().first().id, "79.5"));
    ASSERT_TRUE(sheet.Save()) << sheet.GetLastError();
    EXPECT_EQ(Stored(), (QStringList{"2026-05-04 Body Fat 21.00", "2026-05-04 Weight 79.50"}));
    EXPECT_EQ(sheet.GetRowCount(), 2) << "the sheet shows what is stored now";

    // Changed elsewhere after the sheet read it: nothing is saved.
    const quint32 weight = [&]
    {
        for (const toviStatsRowTag& row : sheet.GetRows())
            if (row.item.name == "Weight")
                return row.id;
        return 0u;
    }();
    ASSERT_TRUE(sheet.SetShownValue(weight, "78"));
    const quint32 fat = weight == sheet.GetRows()[0].id ? sheet.GetRows()[1].id : sheet.GetRows()[0].id;
    ASSERT_TRUE(sheet.SetShownValue(fat, "20"));
    Execute("UPDATE StatsItem SET StatsItemValue = 81 WHERE StatsItemName = 'Weight'");
    EXPECT_FALSE(sheet.Save());
    EXPECT_EQ(sheet.GetConflicts(), QStringList{"Weight"});
    EXPECT_EQ(Stored(), (QStringList{"2026-05-04 Body Fat 21.00", "2026-05-04 Weight 81.00"}));

    // Reload: the stored weight, the user's body fat kept as a change.
    ASSERT_TRUE(sheet.Reload()) << sheet.GetLastError();
    EXPECT_TRUE(sheet.IsChanged());
    QStringList shown;
    for (const toviStatsRowTag& row : sheet.GetRows())
        shown << row.item.name + '=' + sheet.GetShownText(row.id);
    shown.sort();
    EXPECT_EQ(shown, (QStringList{"Body Fat=20%", "Weight=81.0 kg"}));
    ASSERT_TRUE(sheet.Save()) << sheet.GetLastError();
    EXPECT_EQ(Stored(), (QStringList{"2026-05-04 Body Fat 20.00", "2026-05-04 Weight 81.00"}));

    // Keep mine: the user's value replaces the one changed elsewhere.
    for (const toviStatsRowTag& row : sheet.GetRows())
    {
        if (row.item.name == "Weight")
        {
            ASSERT_TRUE(sheet.SetShownValue(row.id, "77"));
        }
    }
    Execute("UPDATE StatsItem SET StatsItemValue = 82 WHERE StatsItemName = 'Weight'");
    EXPECT_FALSE(sheet.Save());
    ASSERT_TRUE(sheet.Save(CToviStatsSheet::KeepMine)) << sheet.GetLastError();
    EXPECT_EQ(Stored(), (QStringList{"2026-05-04 Body Fat 20.00", "2026-05-04 Weight 77.00"}));
}

// A conflict is the statistic's, not its name's: the same item name under
// another exercise keeps the user's change when the sheet reloads.
TEST_F(Writers, SheetConflictsAreTheirStatisticsOnly)
{
    for (const char* exercise : {"Bench Press", "Squat"})
        Execute("INSERT INTO StatsItem (StatsItemDate, StatsItemName, StatsItemValue, StatsItemCategory, "
                "StatsItemGroup, StatsItemStorage) VALUES ('2026-05-04', 'Weight', 100, 1, ?, 'weight')",
                {QString::fromLatin1(exercise)});
    CToviStatsSheet sheet(login, kMetric);
    ASSERT_TRUE(sheet.Load(QDate(2026, 5, 4)));
    for (const toviStatsRowTag& row : sheet.GetRows())
    {
        ASSERT_TRUE(sheet.SetShownValue(row.id, row.item.group == "Squat" ? "120" : "110"));
    }
    Execute("UPDATE StatsItem SET StatsItemValue = 105 WHERE StatsItemGroup = 'Bench Press'");
    EXPECT_FALSE(sheet.Save());
    EXPECT_EQ(sheet.GetConflicts(), QStringList{"Weight"});
    ASSERT_TRUE(sheet.Reload()) << sheet.GetLastError();
    ASSERT_TRUE(sheet.Save()) << sheet.GetLastError();
    EXPECT_EQ(Stored("WHERE StatsItemGroup = 'Bench Press'"), QStringList{"2026-05-04 Weight 105.00"});
    EXPECT_EQ(Stored("WHERE StatsItemGroup = 'Squat'"), QStringList{"2026-05-04 Weight 120.00"});
}

// A value an older version stored that cannot be shown is on the sheet,
// and can be deleted there; nothing else of the day is touched.
TEST_F(Writers, SheetShowsAndDeletesAValueThatCannotBeShown)
{
    Execute(
        "INSERT INTO StatsItem (StatsItemDate, StatsItemName, StatsItemValue, StatsItemCategory, "
        "StatsItemGroup, StatsItemStorage) VALUES ('2026-05-04', 'Waist', ?, 0, 'Measurements', 'length')",
        {std::numeric_limits<double>::infinity()});
    Execute("INSERT INTO StatsItem (StatsItemDate, StatsItemName, StatsItemValue, StatsItemCategory, "
            "StatsItemGroup, StatsItemStorage) VALUES ('2026-05-04', 'Weight', 80, 0, 'General', 'weight')");
    CToviStatsSheet sheet(login, kMetric);
    ASSERT_TRUE(sheet.Load(QDate(2026, 5, 4)));
    ASSERT_EQ(sheet.GetRowCount(), 2);
    for (const toviStatsRowTag& row : sheet.GetRows())
        if (row.item.name == "Waist")
        {
            EXPECT_EQ(sheet.GetShownNumber(row.id), "(cannot be shown)");
            ASSERT_TRUE(sheet.Delete(row.id));
        }
    ASSERT_TRUE(sheet.Save()) << sheet.GetLastError();
    EXPECT_EQ(Stored(), QStringList{"2026-05-04 Weight 80.00"});
}

// Exported statistics imported again add nothing, in either unit system,
// although the export writes values as the sheet shows them.
TEST_F(Writers, ExportThenImportAddsNothing)
{
    for (const toviStatsUnitsTag* units : {&kMetric, &kImperial})
    {
        Execute("DELETE FROM StatsItem");
        CToviStatsCsv in(login, kMetric);
        ASSERT_TRUE(in.ReadData("Date,Name,Value,Unit\n"
                                "2026-01-05,Weight,79.62,kg\n2026-01-05,Body Fat,21.3,%\n"
                                "2026-01-05,Waist,86.25,cm\n2026-01-05,Sleep,27015,\n"
                                "2026-01-06,Weight,79.66,kg\n2026-01-06,Waist,86.31,cm\n"))
            << in.GetLastError();
        int stored = 0;
        ASSERT_TRUE(in.Store(stored)) << in.GetLastError();
        ASSERT_EQ(stored, 6);
        const QStringList before = Stored();

        CToviStatsCsv out(login, *units);
        const QString path = m_Scratch.filePath("export.csv");
        ASSERT_TRUE(out.Export(path, QDate(2026, 1, 1), QDate(2026, 1, 31))) << out.GetLastError();
        CToviStatsCsv back(login, *units);
        ASSERT_TRUE(back.Read(path)) << back.GetLastError();
        EXPECT_EQ(back.GetAddedCount(), 0) << units->weight.toStdString();
        for (const toviStatsCsvRowTag& row : back.GetRows())
            EXPECT_EQ(row.skipped, "already imported")
                << row.name.toStdString() << " " << row.value.toStdString();
        ASSERT_TRUE(back.Store(stored));
        EXPECT_EQ(stored, 0);
        EXPECT_EQ(Stored(), before);
    }
}

// One value per statistic and day: a second weighing of the day in the
// file gives way to the first by time of day; a value the day holds is kept.
TEST_F(Writers, OneValuePerStatisticAndDay)
{
    Execute(
        "INSERT INTO StatsItem (StatsItemDate, StatsItemName, StatsItemValue, StatsItemCategory, "
        "StatsItemGroup, StatsItemStorage) VALUES ('2026-10-13', 'Weight', 79.6, 0, 'General', 'weight')");
    CToviStatsCsv csv(login, kMetric);
    ASSERT_TRUE(csv.ReadData("Date,\"Weight (kg)\"\n"
                             "\"2026-10-14 19:05:00\",80.9\n\"2026-10-14 07:22:12\",80.23\n"
                             "\"2026-10-13 07:10:00\",80.1\n\"2026-10-12\",80.5\n\"2026-10-12\",80.7\n"))
        << csv.GetLastError();
    QStringList reasons;
    for (const toviStatsCsvRowTag& row : csv.GetRows())
        reasons << QString::number(row.record) + ": " + (row.skipped.isEmpty() ? "stored" : row.skipped);
    EXPECT_EQ(reasons, (QStringList{"2: another measurement of that day; kept the one of 07:22", "3: stored",
                                    "4: the day already has a value: 79.6 kg", "5: stored",
                                    "6: another measurement of that day; kept the one of row 5"}));
}

// Values that could not be shown, and days the calendar cannot show, are
// refused with their reason; nothing of such a file is stored.
TEST_F(Writers, ImportRefusesValuesAndDatesThatCannotBeShown)
{
    struct
    {
        const char* row;
        const char* reason;
    } const cases[] = {
        {"2026-01-05,Waist,1e308,inch", "bad number"},
        {"2026-01-05,Weight,-80,kg", "a weight cannot be negative"},
        {"2026-01-05,Waist,-3,cm", "a length cannot be negative"},
        {"2026-01-05,Body Fat,250,%", "a percentage lies between 0 and 100"},
        {"2026-01-05,Body Fat,-1,%", "a percentage lies between 0 and 100"},
        {"2026-01-05,Sleep,-5,", "bad number"},
        {"0001-01-01,Weight,80,kg", "date outside the calendar"},
        {"9999-12-31,Weight,80,kg", "date outside the calendar"},
        {"1969-12-31,Weight,80,kg", "date outside the calendar"},
        {"2026-01-05,Body Fat,100,%", ""},
        {"2037-12-31,Weight,0,kg", ""},
    };
    for (const auto& c : cases)
    {
        CToviStatsCsv csv(login, kMetric);
        ASSERT_TRUE(csv.ReadData(QByteArray("Date,Name,Value,Unit\n") + c.row + '\n')) << c.row;
        ASSERT_EQ(csv.GetRows().size(), 1) << c.row;
        EXPECT_EQ(csv.GetRows().first().skipped, c.reason) << c.row;
    }
    // Typed on the sheet, the same values are refused.
    Execute("INSERT INTO StatsItem (StatsItemDate, StatsItemName, StatsItemValue, StatsItemCategory, "
            "StatsItemGroup, StatsItemStorage) VALUES ('2026-05-04', 'Body Fat', 20, 0, 'General', "
            "'percentage')");
    CToviStatsSheet sheet(login, kImperial);
    ASSERT_TRUE(sheet.Load(QDate(2026, 5, 4)));
    const quint32 id = sheet.GetRows().first().id;
    for (const char* typed : {"250", "-1", "1e400", "nan"})
        EXPECT_FALSE(sheet.SetShownValue(id, typed)) << typed;
    EXPECT_FALSE(sheet.IsChanged());
}

// While another process holds the profile, a change waits, then gives up
// with the busy message and changes nothing; afterwards it goes through.
TEST_F(Writers, BusyProfileChangesNothing)
{
    CToviProfileLock::SetDefaultTimeout(300);
    Writer hold({login, "hold", "4000"});
    ASSERT_TRUE(hold.IsReady());
    const QMap<QString, QByteArray> files = profileFiles(login);

    CToviCalendarData calendar(login);
    EXPECT_FALSE(calendar.SetReminder(QDate(2026, 3, 2), 1, "Busy"));
    EXPECT_EQ(calendar.GetLastError(), CToviProfileLock::BusyText());
    CToviStatsCsv csv(login, kMetric);
    ASSERT_TRUE(csv.ReadData("Date,Weight\n2026-03-02,80\n"));
    int stored = 0;
    EXPECT_FALSE(csv.Store(stored));
    EXPECT_TRUE(csv.GetLastError().contains(CToviProfileLock::BusyText()))
        << csv.GetLastError().toStdString();
    CToviBackup backup;
    EXPECT_EQ(backup.Backup(login, m_Scratch.filePath("busy.pbk")), CToviBackup::ProfileBusy);
    EXPECT_FALSE(QFile::exists(m_Scratch.filePath("busy.pbk")));
    EXPECT_TRUE(profileFiles(login) == files) << "nothing changed while the profile was busy";
    EXPECT_TRUE(Stored().isEmpty());

    hold.Go();
    EXPECT_EQ(hold.Finish(), 0);
    EXPECT_TRUE(calendar.SetReminder(QDate(2026, 3, 2), 1, "Free")) << calendar.GetLastError().toStdString();
    EXPECT_TRUE(csv.Store(stored)) << csv.GetLastError().toStdString();
}

// The entries of a backup file by stored path: offset and length of each.
QMap<QByteArray, QPair<qint64, qint64>> backupEntries(const QByteArray& bytes)
{
    QMap<QByteArray, QPair<qint64, qint64>> entries;
    qint64 at = 1120;
    while (at + 268 <= bytes.size())
    {
        const QByteArray name = bytes.mid(at, 264).split('\0').first();
        const quint32 length = quint8(bytes[at + 264]) | quint8(bytes[at + 265]) << 8 |
                               quint8(bytes[at + 266]) << 16 | quint32(quint8(bytes[at + 267])) << 24;
        entries.insert(name, {at + 268, length});
        at += 268 + length;
    }
    return entries;
}

// Each backup taken while another process schedules workouts is one moment:
// every calendar entry in it has its saved copy in its database.
TEST_F(Writers, BackupsWhileSchedulingAreWhole)
{
    Writer schedule({login, "schedule", "2026-03-01", "20", kSource, "Legs"});
    Writer backups({login, "backup", m_Scratch.filePath("b"), "12"});
    ASSERT_TRUE(schedule.IsReady() && backups.IsReady());
    schedule.Go();
    backups.Go();
    ASSERT_EQ(schedule.Finish(), 0) << schedule.Errors().toStdString();
    ASSERT_EQ(backups.Finish(), 0) << backups.Errors().toStdString();

    for (int i = 0; i < 12; ++i)
    {
        const QString restored = m_Scratch.filePath(QStringLiteral("r%1/profile").arg(i));
        ASSERT_TRUE(QDir().mkpath(restored));
        CToviBackup backup;
        ASSERT_EQ(backup.Restore(m_Scratch.filePath(QStringLiteral("b-%1.pbk").arg(i)), restored),
                  CToviBackup::Ok)
            << backup.GetErrorString().toStdString();
        QSet<QString> wanted;
        for (const QString& month : QDir(restored + "/modsc").entryList(QDir::Files))
        {
            CToviXmlDocument document;
            ASSERT_TRUE(document.Load(restored + "/modsc/" + month));
            const CToviXmlNode root = document.AsNode();
            for (int d = 0; d < root.NumNodes(); ++d)
            {
                const CToviXmlNode date = root.GetNode(d);
                for (int n = 0; n < date.NumNodes(); ++n)
                    if (date.GetNode(n).Name() == "item")
                        wanted.insert("_EVE_" + date.GetValue("id") + "_" + date.GetNode(n).GetValue("id"));
            }
        }
        CToviDatabase db;
        ASSERT_EQ(db.Connect(restored + "/profile.db"), toviSuccess);
        const auto rows = db.GetDisconnectedRecordset("SELECT EventItemIdentifier FROM EventItem");
        QSet<QString> present;
        for (rows->MoveFirst(); !rows->IsEOF(); rows->MoveNext())
            present.insert(rows->GetValue(0).toString());
        for (const QString& id : std::as_const(wanted))
            EXPECT_TRUE(present.contains(id))
                << "backup " << i << " lacks the saved copy " << id.toStdString();
    }
}

// A backup whose database or an XML file was damaged is refused before the
// profile is touched; an undamaged copy of the same backup restores.
TEST_F(Writers, DamagedBackupIsRefusedAndTheProfileKept)
{
    ASSERT_TRUE(CToviCalendarData(login).SetReminder(QDate(2026, 3, 2), 1, "Kept"));
    const QString path = m_Scratch.filePath("good.pbk");
    CToviBackup backup;
    ASSERT_EQ(backup.Backup(login, path), CToviBackup::Ok) << backup.GetErrorString().toStdString();
    const QByteArray good = toviTestRead(path);
    const auto entries = backupEntries(good);
    ASSERT_TRUE(entries.contains("profile.db"));
    ASSERT_TRUE(entries.contains("\\modsc\\032026"));
    const qint64 db = entries.value("profile.db").first;
    const qint64 month = entries.value("\\modsc\\032026").first;
    const qint64 pageSize = (quint8(good[db + 16]) << 8) | quint8(good[db + 17]);

    struct
    {
        const char* what;
        qint64 at;
        QByteArray bytes;
    } const cases[] = {
        {"the database's header", db, "SQLite format 9"},
        {"a page of the database", db + pageSize, "\xff\xff\xff\xff"},
        {"a month file", month + 50, "<<<<"},
    };
    const QMap<QString, QByteArray> files = profileFiles(login);
    for (const auto& c : cases)
    {
        QByteArray damaged = good;
        damaged.replace(c.at, c.bytes.size(), c.bytes);
        ASSERT_EQ(damaged.size(), good.size());
        const QString file = WriteFile("damaged.pbk", damaged);
        CToviBackup restore;
        EXPECT_EQ(restore.RestoreProfile(file, "pw"), CToviBackup::Damaged) << c.what;
        EXPECT_TRUE(profileFiles(login) == files) << c.what << ": the profile was left unchanged";
    }
    ASSERT_TRUE(CToviCalendarData(login).SetReminder(QDate(2026, 3, 3), 1, "Later"));
    CToviBackup restore;
    EXPECT_EQ(restore.RestoreProfile(path, "pw"), CToviBackup::Ok) << restore.GetErrorString().toStdString();
    EXPECT_EQ(CToviCalendarData(login).ReadDay(QDate(2026, 3, 3)).reminder, 0);
    EXPECT_EQ(CToviCalendarData(login).ReadDay(QDate(2026, 3, 2)).reminderText, "Kept");
}

// Whatever the umask, a file written for the user is readable by the user
// alone when it is new; one it replaces keeps its mode.
TEST_F(Writers, ExportsArePrivateUnderAnyUmask)
{
    const mode_t previous = ::umask(0);
    CToviStatsCsv csv(login, kMetric);
    const QString stats = m_Scratch.filePath("stats.csv");
    EXPECT_TRUE(csv.Export(stats, QDate(2026, 1, 1), QDate(2026, 1, 31)));
    QString error;
    const QString page = m_Scratch.filePath("report.html");
    EXPECT_TRUE(CToviExporter::Write(toviExportFormat::Html, page, "<html/>", "report", error))
        << error.toStdString();
    const QString xml = m_Scratch.filePath("report.xml");
    EXPECT_TRUE(CToviExporter::Write(toviExportFormat::Xml, xml, "<report/>", "report", error))
        << error.toStdString();
    const QString pbk = m_Scratch.filePath("profile.pbk");
    EXPECT_EQ(CToviBackup().Backup(login, pbk), CToviBackup::Ok);
    for (const QString& file : {stats, page, xml, pbk})
    {
        struct stat st;
        ASSERT_EQ(::stat(QFile::encodeName(file).constData(), &st), 0) << file.toStdString();
        EXPECT_EQ(st.st_mode & 0777, 0600u) << file.toStdString();
    }
    ::chmod(QFile::encodeName(stats).constData(), 0640);
    EXPECT_TRUE(csv.Export(stats, QDate(2026, 1, 1), QDate(2026, 1, 31)));
    struct stat st;
    ASSERT_EQ(::stat(QFile::encodeName(stats).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u) << "a replaced export keeps the mode the user gave it";
    ::umask(previous);
}
} // namespace

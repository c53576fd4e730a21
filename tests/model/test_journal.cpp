// The day journal in the profile database: notes kept and read back with
// bound values, empty text deleting, the upgrade of a database of the previous
// schema when it is opened (and the refusal of a newer one), and the journal
// carried by a backup and its restore.

#include "CToviBackup.h"
#include "CToviDatabase.h"
#include "CToviDayJournal.h"
#include "CToviProfileSchema.h"
#include "toviProfileTestUtils.h"
#include "toviQStringPrint.h"
#include "toviSqliteTestUtils.h"

#include <QFile>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace
{
// Every test gets a fresh profile, and `path` holds its database file. The helpers read that file
// three ways: through SQLite alone, through the program's own connection, or as raw bytes.
class Journal : public testing::Test
{
protected:
    // The profile is made again for each test. The assertions stop the test if creation returns an
    // error text or leaves no database file behind.
    void SetUp() override
    {
        toviTestClearDataFolder();
        ASSERT_EQ(toviTestCreateProfile(login, "pw"), "");
        path = CToviPathBuilder::GetProfileDbPath(login);
        ASSERT_TRUE(QFile::exists(path));
    }

    // Runs `sql` on the file with SQLite alone, as another program (or an
    // older one) would; "" when it worked.
    QString Raw(const QString& sql) const { return toviTestSqlite(path, sql); }

    // The first value of a query through the program's own connection.
    QString Value(const QString& sql)
    {
        // Each call opens a new connection, so every read sees the file as a fresh open would,
        // including any schema upgrade that Connect carries out.
        CToviDatabase db;
        // A failed connect comes back as its error text in angle brackets, so a failing assertion
        // prints the reason instead of a value.
        if (db.Connect(path) != toviSuccess)
            return "<" + db.GetLastErrorDescription() + ">";
        const auto rows = db.GetRecordset(sql);
        return rows && !rows->IsEOF() ? CToviDatabase::Variant2CString(rows->GetValue(0)) : QString("<none>");
    }

    // The database as a profile of the previous schema version had it, with
    // a statistics row and a snapshot row of its own.
    void MakeVersion1()
    {
        // Dropping DayJournal and setting user_version to 1 makes a previous-version file. The
        // StatsItem and EventItem rows let the upgrade and restore tests check that other tables
        // keep their data. An empty result means SQLite reported no error.
        ASSERT_EQ(Raw("DROP TABLE DayJournal; PRAGMA user_version = 1;"
                      "INSERT INTO StatsItem (StatsItemDate, StatsItemName) VALUES ('2026-03-01', 'Weight');"
                      "INSERT INTO EventItem (EventItemIdentifier, EventItemData) VALUES "
                      "('_EVE_01032026_00002af9', "
                      "'<item/>');"),
                  "");
    }

    // This returns the whole file, or empty bytes if it cannot be opened. Tests compare it before
    // and after a call to show that a refused call wrote nothing.
    QByteArray Bytes() const
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // The apostrophe puts a quote character into the login of the profile that every test creates
    // and backs up.
    const QString login = QStringLiteral("Jo's journal");
    QString path;
};

// --- Notes -------------------------------------------------------------------

TEST_F(Journal, NotesRoundTripExactly)
{
    // If the quote case were pasted into the SQL, it would end the statement early. Instead it
    // must come back intact and leave the table standing, which the row count below also checks.
    const struct
    {
        const char* what;
        QDate day;
        QString text;
    } cases[] = {
        {"plain", QDate(2026, 3, 1), "Ran 5 km."},
        {"quotes and SQL", QDate(2026, 3, 2), "It's \"fine\"'); DROP TABLE DayJournal; --"},
        {"unicode", QDate(2026, 3, 3), QString::fromUtf8("Καλημέρα — 走った 🏃 Zoë")},
        {"lines and tabs", QDate(2026, 3, 4), "first line\n\tsecond line\r\n\nlast "},
        {"markup", QDate(2026, 3, 5), "<b>&amp;</b>"},
        {"leap day", QDate(2028, 2, 29), "leap"},
        {"far past", QDate(1900, 1, 1), "old"},
    };
    CToviDayJournal journal(path);
    for (const auto& c : cases)
        ASSERT_EQ(journal.SetText(c.day, c.text), toviSuccess) << c.what << journal.GetLastErrorDescription();
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Starting from "stale" shows that GetText overwrites its output rather than leaving it as
        // it was.
        QString text = "stale";
        EXPECT_EQ(journal.GetText(c.day, text), toviSuccess);
        EXPECT_EQ(text, c.text);
    }
    // Seven cases on seven distinct days give seven rows: one row per day, and DayJournal still
    // exists.
    EXPECT_EQ(Value("SELECT COUNT(*) FROM DayJournal"), QString::number(std::size(cases)));
    // The newest day comes first in descending order, even after 1900-01-01. This shows the stored
    // dates sort by date.
    EXPECT_EQ(Value("SELECT JournalDate FROM DayJournal ORDER BY JournalDate DESC"), "2028-02-29");
}

TEST_F(Journal, ANewTextReplacesTheDaysNoteAndEmptyTextDeletesIt)
{
    CToviDayJournal journal(path);
    const QDate day(2026, 12, 13);
    const QDate other(2026, 12, 14);
    ASSERT_EQ(journal.SetText(day, "first"), toviSuccess);
    ASSERT_EQ(journal.SetText(other, "kept"), toviSuccess);
    ASSERT_EQ(journal.SetText(day, "second"), toviSuccess);
    QString text;
    EXPECT_EQ(journal.GetText(day, text), toviSuccess);
    EXPECT_EQ(text, "second");
    // Writing a second text for the same day replaces the row instead of adding another one.
    EXPECT_EQ(Value("SELECT COUNT(*) FROM DayJournal WHERE JournalDate = '2026-12-13'"), "1");

    // Null, empty and whitespace-only text each count as empty. Each round first writes "again" so
    // that every variant has a note to remove.
    for (const QString& empty : {QString(), QString(""), QString(" \n\t ")})
    {
        ASSERT_EQ(journal.SetText(day, "again"), toviSuccess);
        EXPECT_EQ(journal.SetText(day, empty), toviSuccess);
        EXPECT_EQ(Value("SELECT COUNT(*) FROM DayJournal WHERE JournalDate = '2026-12-13'"), "0")
            << "no empty rows: " << empty;
    }
    EXPECT_EQ(journal.GetText(day, text), toviSuccess);
    EXPECT_EQ(text, "") << "a day without a note reads as empty";
    // Deleting a day that already has no note still returns success.
    EXPECT_EQ(journal.Delete(day), toviSuccess) << "deleting a missing note is no error";
    EXPECT_EQ(journal.GetText(other, text), toviSuccess);
    EXPECT_EQ(text, "kept");
}

TEST_F(Journal, DaysWithNotesAreListedInOrderWithinTheRange)
{
    CToviDayJournal journal(path);
    // The days are written out of order. They include both bounds of March and one day just
    // outside each side, so the result shows that the bounds are inclusive and the list is
    // ascending.
    for (const QDate& day :
         {QDate(2026, 4, 1), QDate(2026, 2, 28), QDate(2026, 3, 31), QDate(2026, 3, 1), QDate(2026, 3, 15)})
        ASSERT_EQ(journal.SetText(day, "x"), toviSuccess);
    QList<QDate> days;
    ASSERT_EQ(journal.GetDays(QDate(2026, 3, 1), QDate(2026, 3, 31), days), toviSuccess);
    EXPECT_EQ(days, QList<QDate>({QDate(2026, 3, 1), QDate(2026, 3, 15), QDate(2026, 3, 31)}));
    // A range with no notes yields an empty list. Because `days` is reused, this also shows that
    // GetDays replaces its contents and does not append.
    ASSERT_EQ(journal.GetDays(QDate(2026, 5, 1), QDate(2026, 5, 31), days), toviSuccess);
    EXPECT_TRUE(days.isEmpty());
}

TEST_F(Journal, BadDaysAndAMissingDatabaseAreRefused)
{
    CToviDayJournal journal(path);
    ASSERT_EQ(journal.SetText(QDate(2026, 1, 1), "kept"), toviSuccess);
    // This snapshot comes after a valid write, so the refused calls below can be shown to change
    // no byte.
    const QByteArray before = Bytes();
    QString text;
    // An invalid QDate() is refused with toviErrDb and an explanatory message, for writing,
    // reading and deleting alike.
    EXPECT_EQ(journal.SetText(QDate(), "x"), toviErrDb);
    EXPECT_TRUE(journal.GetLastErrorDescription().contains("not a valid date"));
    EXPECT_EQ(journal.GetText(QDate(), text), toviErrDb);
    EXPECT_EQ(journal.Delete(QDate()), toviErrDb);
    EXPECT_EQ(Bytes(), before);

    // A path that does not exist fails, and no new database is created there.
    CToviDayJournal missing(path + ".gone");
    EXPECT_EQ(missing.SetText(QDate(2026, 1, 1), "x"), toviErrDb);
    EXPECT_FALSE(missing.GetLastErrorDescription().isEmpty());
    EXPECT_FALSE(QFile::exists(path + ".gone"));
    // An empty path gives toviErrDbEmptyConnection, a different code from the one for a missing
    // file.
    EXPECT_EQ(CToviDayJournal(QString()).GetText(QDate(2026, 1, 1), text), toviErrDbEmptyConnection);
}

// --- Schema versions -----------------------------------------------------------

TEST_F(Journal, ADatabaseOfThePreviousVersionIsUpgradedOnOpenKeepingItsRows)
{
    // This is the table definition a fresh profile gets, kept for comparison after the upgrade.
    // The simplified() calls below ignore differences in whitespace.
    const QString fresh = Value("SELECT sql FROM sqlite_master WHERE name = 'DayJournal'");
    ASSERT_TRUE(fresh.startsWith("CREATE TABLE DayJournal"));
    MakeVersion1();
    // Raw returns SQLite's error text, which confirms the table is gone before the journal opens
    // the file.
    ASSERT_EQ(Raw("SELECT * FROM DayJournal"), "no such table: DayJournal");

    CToviDayJournal journal(path);
    // The first journal call opens the database and must upgrade it first. Afterwards user_version
    // equals kSchemaVersion.
    ASSERT_EQ(journal.SetText(QDate(2026, 3, 1), "after the upgrade"), toviSuccess)
        << journal.GetLastErrorDescription();
    EXPECT_EQ(Value("PRAGMA user_version"), QString::number(CToviProfileSchema::kSchemaVersion));
    EXPECT_EQ(Value("SELECT sql FROM sqlite_master WHERE name = 'DayJournal'").simplified(),
              fresh.simplified())
        << "the upgrade makes the table a new profile gets";
    // Rows written into other tables before the upgrade are still there.
    EXPECT_EQ(Value("SELECT StatsItemName FROM StatsItem"), "Weight");
    EXPECT_EQ(Value("SELECT EventItemIdentifier FROM EventItem"), "_EVE_01032026_00002af9");
    QString text;
    EXPECT_EQ(journal.GetText(QDate(2026, 3, 1), text), toviSuccess);
    EXPECT_EQ(text, "after the upgrade");
}

TEST_F(Journal, AFailedUpgradeLeavesTheDatabaseAsItWas)
{
    // A table of that name but another shape: the step fails half-way.
    MakeVersion1();
    // A DayJournal with a different column makes the upgrade's create step fail with "already
    // exists".
    ASSERT_EQ(Raw("CREATE TABLE DayJournal (Other TEXT)"), "");
    CToviDatabase db;
    EXPECT_EQ(db.Connect(path), toviErrDb);
    EXPECT_TRUE(db.GetLastErrorDescription().contains("could not be upgraded"))
        << db.GetLastErrorDescription();
    EXPECT_TRUE(db.GetLastErrorDescription().contains("already exists")) << db.GetLastErrorDescription();
    EXPECT_FALSE(db.IsConnected());
    // The drop succeeds, so the odd table is still as it was.
    ASSERT_EQ(Raw("DROP TABLE DayJournal"), "") << "the failed step left no change behind";

    // Once the obstacle is gone, the next open upgrades.
    EXPECT_EQ(db.Connect(path), toviSuccess) << db.GetLastErrorDescription();
    // user_version reaches kSchemaVersion only on the retry, after the same object failed once. A
    // failed upgrade therefore does not stick to the object.
    EXPECT_EQ(Value("PRAGMA user_version"), QString::number(CToviProfileSchema::kSchemaVersion));
}

TEST_F(Journal, ANewerDatabaseIsRefusedAndNotTouched)
{
    // 99 is above any version this program writes.
    ASSERT_EQ(Raw("PRAGMA user_version = 99"), "");
    const QByteArray before = Bytes();
    CToviDatabase db;
    EXPECT_EQ(db.Connect(path), toviErrDb);
    EXPECT_FALSE(db.IsConnected());
    EXPECT_TRUE(db.GetLastErrorDescription().contains("newer version")) << db.GetLastErrorDescription();
    EXPECT_TRUE(db.GetLastErrorDescription().contains("99")) << db.GetLastErrorDescription();
    // Execute on an object that is not connected tries to connect again and meets the same
    // refusal.
    EXPECT_EQ(db.Execute("INSERT INTO DayJournal VALUES ('2026-01-01', 'x')"), toviErrDb)
        << "commands reconnect and are refused as well";
    CToviDayJournal journal(path);
    EXPECT_EQ(journal.SetText(QDate(2026, 1, 1), "x"), toviErrDb);
    // The byte comparison shows that neither Connect, Execute nor SetText wrote anything to the
    // file.
    EXPECT_EQ(Bytes(), before);
}

TEST_F(Journal, DatabasesThatAreNotProfileDatabasesAreLeftAlone)
{
    // Another program's SQLite file: no application id of ours, so its
    // user_version means nothing here.
    ASSERT_EQ(Raw("PRAGMA application_id = 0; PRAGMA user_version = 7; DROP TABLE DayJournal;"), "");
    // With application_id 0, Connect succeeds without upgrading: user_version stays 7 and
    // DayJournal is not created again.
    CToviDatabase db;
    EXPECT_EQ(db.Connect(path), toviSuccess) << db.GetLastErrorDescription();
    EXPECT_EQ(Value("PRAGMA user_version"), "7");
    EXPECT_EQ(Value("SELECT COUNT(*) FROM sqlite_master WHERE name = 'DayJournal'"), "0");
}

// --- Backups -------------------------------------------------------------------

TEST_F(Journal, ABackupAndItsRestoreCarryTheJournal)
{
    CToviDayJournal journal(path);
    const QString note = QString::fromUtf8("Before the backup: it's Zoë's day");
    ASSERT_EQ(journal.SetText(QDate(2026, 6, 1), note), toviSuccess);
    // The backup file sits one level above the data folder, outside the profile folder that the
    // restore writes into.
    const QString target = CToviPathBuilder::GetDataPath() + "/../journal.pbk";
    CToviBackup backup;
    ASSERT_EQ(backup.Backup(login, target), CToviBackup::Ok) << backup.GetErrorString();

    // After the backup, one note is edited and one day is added; the restore must undo both.
    ASSERT_EQ(journal.SetText(QDate(2026, 6, 1), "changed later"), toviSuccess);
    ASSERT_EQ(journal.SetText(QDate(2026, 6, 2), "added later"), toviSuccess);

    CToviBackup restore;
    ASSERT_EQ(restore.Restore(target, CToviPathBuilder::GetProfilePath(login)), CToviBackup::Ok)
        << restore.GetErrorString();
    QString text;
    // The journal object made before the restore reads the restored notes. The day added later
    // reads as empty because a day without a note reads "".
    EXPECT_EQ(journal.GetText(QDate(2026, 6, 1), text), toviSuccess);
    EXPECT_EQ(text, note);
    EXPECT_EQ(journal.GetText(QDate(2026, 6, 2), text), toviSuccess);
    EXPECT_EQ(text, "");
}

TEST_F(Journal, ARestoredBackupOfThePreviousVersionIsUpgradedOnOpen)
{
    // The profile is made previous-version before backing up, so the backup holds a version-1
    // database.
    MakeVersion1();
    const QString target = CToviPathBuilder::GetDataPath() + "/../old.pbk";
    CToviBackup backup;
    ASSERT_EQ(backup.Backup(login, target), CToviBackup::Ok) << backup.GetErrorString();
    // Emptying StatsItem after the backup means the "Weight" row read at the end can only come
    // from the restored file.
    ASSERT_EQ(Raw("DELETE FROM StatsItem"), "");

    CToviBackup restore;
    ASSERT_EQ(restore.Restore(target, CToviPathBuilder::GetProfilePath(login)), CToviBackup::Ok)
        << restore.GetErrorString();
    // The restore itself does not upgrade. The upgrade happens when the journal first opens the
    // file, and it keeps the restored rows.
    ASSERT_EQ(Raw("SELECT * FROM DayJournal"), "no such table: DayJournal") << "restored as it was backed up";
    CToviDayJournal journal(path);
    EXPECT_EQ(journal.SetText(QDate(2026, 6, 1), "new"), toviSuccess) << journal.GetLastErrorDescription();
    EXPECT_EQ(Value("SELECT StatsItemName FROM StatsItem"), "Weight");
}
} // namespace

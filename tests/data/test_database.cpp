/*
 * Checks the database layer with GoogleTest: the in-memory recordset cursor, creating a profile's
 * database and default files from the embedded template, connecting by plain path or Jet-style
 * connection string, running commands and queries with bound values, concurrent writers, and
 * snapshots of a database whose rows are still in its write-ahead log. Helpers in the anonymous
 * namespace create a profile database per login, read single files or whole folder trees for
 * before/after comparisons, and reduce a query to one text cell. Each test uses its own login, so
 * tests never share a profile's files. The two-process test starts two copies of the child writer
 * (TOVI_DB_CHILD) and writes from this process at the same time.
 */
#include "CToviDatabase.h"
#include "CToviPathBuilder.h"
#include "CToviProfileSchema.h"
#include "toviFileSizeLimit.h"
#include "toviTestConfig.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointF>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>
#include <map>
#include <unistd.h>

namespace
{
// The protected helpers, for the cases that need them: a template resource
// that does not exist, and the parsing of connection strings.
struct DatabaseSeam : CToviDatabase
{
    using CToviDatabase::pathFromConnection;
};
// Unlike the public CreateProfileDb, this helper takes the template's resource path as a second
// argument, so a case can name a template that does not exist.
struct SchemaSeam : CToviProfileSchema
{
    using CToviProfileSchema::createProfileDb;
};

// The six placeholders take date, name, value, category, group and storage, in that order; every
// value list bound to it below follows this order. StatsItemID is left to the table's own key.
const QString kInsertStats =
    QStringLiteral("INSERT INTO StatsItem (StatsItemDate, StatsItemName, StatsItemValue, StatsItemCategory, "
                   "StatsItemGroup, StatsItemStorage) VALUES (?, ?, ?, ?, ?, ?)");

// A file that cannot be opened reads as a marker, so a missing file never compares equal to an
// existing empty one.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Returns an empty array when the resource is absent; the header test asserts it is non-empty,
// which the byte comparisons elsewhere rely on.
QByteArray templateBytes()
{
    QFile f(QStringLiteral(":/toviData/profile.db"));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Only builds the path; nothing is created on disk.
QString profileDb(const QString& login)
{
    return CToviPathBuilder::GetProfileDbPath(login);
}

// A profile with its database, ready to connect to.
QString newProfileDb(const QString& login)
{
    // A failed creation is reported but does not stop the caller. The path is still returned, so
    // the caller's Connect then fails and reports too.
    EXPECT_EQ(CToviProfileSchema::CreateProfileDb(login), toviSuccess)
        << qPrintable(CToviProfileSchema::GetCreateErrorString());
    return profileDb(login);
}

// Every file below `folder` with its content and modification time.
struct FileState
{
    QByteArray content;
    QDateTime modified;
    // The defaulted equality compares both fields, so a rewrite with identical bytes still counts
    // as a change through its modification time.
    bool operator==(const FileState&) const = default;
};

// Recurses into subfolders and keys each file by its path relative to `folder`, joined with "/".
// Folders get no entry of their own, so an empty subfolder leaves no trace. Hidden files are
// included.
std::map<QString, FileState> snapshot(const QString& folder)
{
    std::map<QString, FileState> files;
    QDir dir(folder);
    const QFileInfoList entries =
        dir.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
    for (const QFileInfo& info : entries)
    {
        if (info.isDir())
        {
            for (auto& [name, state] : snapshot(info.filePath()))
                files[info.fileName() + "/" + name] = state;
            continue;
        }
        files[info.fileName()] = {readAll(info.filePath()), info.lastModified()};
    }
    return files;
}

// Lists only the top level, folders and hidden entries included. Comparing two listings shows
// whether a call left a new file or temporary file behind.
QStringList fileNames(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
}

// The values of one column over all rows.
QVariantList column(CToviRecordset& rs, const QString& field)
{
    QVariantList values;
    // Starts with MoveFirst, so the result does not depend on where the cursor was. The cursor is
    // left at EOF.
    for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext())
        values.append(rs.GetValue(field));
    return values;
}

// Makes any query comparable as a string: a failed query becomes a text with the error code and
// description, which then shows in the assertion message. An empty result becomes "<no row>".
// Otherwise the first column of the first row is returned.
QString text(CToviDatabase& db, const QString& sql, const QVariantList& params = {})
{
    const auto rs = db.GetRecordset(sql, params);
    if (!rs)
        return QStringLiteral("<error %1: %2>").arg(db.GetLastError()).arg(db.GetLastErrorDescription());
    return rs->IsEOF() ? QStringLiteral("<no row>") : CToviDatabase::Variant2CString(rs->GetValue(0));
}
} // namespace

// --- The recordset --------------------------------------------------------

TEST(Recordset, CursorWalksTheRowsAndFieldsAreFoundIgnoringCase)
{
    // Two field names and three rows. The third row, {3}, is shorter than the field list.
    CToviRecordset rs({"StatsItemID", "StatsItemName"}, {{1, "Weight"}, {2, QVariant()}, {3}});
    EXPECT_EQ(rs.GetFieldCount(), 2);
    EXPECT_EQ(rs.GetFieldName(1), "StatsItemName");
    // An index past the last field yields an empty name rather than failing.
    EXPECT_EQ(rs.GetFieldName(2), "");
    EXPECT_EQ(rs.GetFieldIndex("statsitemname"), 1);
    EXPECT_EQ(rs.GetFieldIndex("Nope"), -1);
    EXPECT_EQ(rs.GetCount(), 3);

    ASSERT_FALSE(rs.IsEOF());
    EXPECT_EQ(rs.GetValue("STATSITEMNAME").toString(), "Weight");
    EXPECT_EQ(rs.GetValue(0).toInt(), 1);
    EXPECT_FALSE(rs.IsNull(1));
    // An unknown field gives an invalid QVariant, and IsNull treats it as null.
    EXPECT_FALSE(rs.GetValue("Nope").isValid());
    EXPECT_TRUE(rs.IsNull("Nope"));
    rs.MoveNext();
    EXPECT_TRUE(rs.IsNull("StatsItemName"));
    rs.MoveNext();
    EXPECT_TRUE(rs.IsNull(1)) << "a short row is padded with nulls";
    // The padded row has as many values as there are fields: 2.
    EXPECT_EQ(rs.GetRow().size(), 2);
    rs.MoveNext();
    EXPECT_TRUE(rs.IsEOF());
    // At EOF every value is invalid and the current row is empty.
    EXPECT_FALSE(rs.GetValue(0).isValid());
    EXPECT_TRUE(rs.GetRow().isEmpty());
    // MoveNext at EOF stays there; the position then equals the row count, 3.
    rs.MoveNext();
    EXPECT_TRUE(rs.IsEOF());
    EXPECT_EQ(rs.GetPosition(), 3);

    rs.MoveFirst();
    EXPECT_EQ(rs.GetValue(0).toInt(), 1);
    // Move takes an absolute row index. Index 3 equals the count and -1 is negative, so both are
    // refused and the cursor stays at row 2.
    EXPECT_TRUE(rs.Move(2));
    EXPECT_EQ(rs.GetValue(0).toInt(), 3);
    EXPECT_FALSE(rs.Move(3));
    EXPECT_FALSE(rs.Move(-1));
    EXPECT_EQ(rs.GetPosition(), 2);

    // With no rows the cursor starts at EOF.
    CToviRecordset empty({"A"}, {});
    EXPECT_TRUE(empty.IsEOF());
    EXPECT_TRUE(empty.IsEmpty());
    EXPECT_EQ(empty.GetCount(), 0);
}

// --- Profile creation -----------------------------------------------------

TEST(ProfileCreation, TheEmbeddedTemplateIsAnSqliteDatabase)
{
    const QByteArray bytes = templateBytes();
    ASSERT_FALSE(bytes.isEmpty());
    // The explicit length 16 keeps the terminating NUL, which is part of SQLite's header string.
    EXPECT_TRUE(bytes.startsWith(QByteArray("SQLite format 3\0", 16)));
    EXPECT_EQ(bytes.size() % 4096, 0) << "4096-byte pages";
    // Bytes 18 and 19 of the SQLite header are the file format's write and read versions; 2 in
    // both marks a WAL database.
    EXPECT_EQ(quint8(bytes.at(18)), 2) << "WAL mode in the file header";
    EXPECT_EQ(quint8(bytes.at(19)), 2);
}

TEST(ProfileCreation, CreatesTheDatabaseFromTheTemplate)
{
    const QString path = profileDb("schema");
    // The profile must not exist yet, so the comparison below sees a fresh copy and not leftovers.
    ASSERT_FALSE(QFile::exists(path));
    EXPECT_EQ(CToviProfileSchema::CreateProfileDb("schema"), toviSuccess);
    EXPECT_EQ(readAll(path), templateBytes());
    EXPECT_TRUE(CToviProfileSchema::GetCreateErrorString().isEmpty());
}

TEST(ProfileCreation, TheNewDatabaseHasTheTablesColumnsAndIndexes)
{
    CToviDatabase db;
    ASSERT_EQ(db.Connect(newProfileDb("columns")), toviSuccess) << qPrintable(db.GetLastErrorDescription());

    // Names starting with sqlite_ are SQLite's own tables, such as sqlite_sequence, which
    // AUTOINCREMENT creates.
    auto tables = db.GetRecordset("SELECT name FROM sqlite_master WHERE type = 'table' "
                                  "AND name NOT LIKE 'sqlite_%' ORDER BY name");
    ASSERT_TRUE(tables);
    EXPECT_EQ(column(*tables, "name"), QVariantList({"DayJournal", "EventItem", "StatsItem"}));
    // The day journal is keyed by its date (the key's own index serves it).
    EXPECT_EQ(text(db, "SELECT group_concat(name || ' ' || type || ' ' || pk, ', ') FROM "
                       "pragma_table_info('DayJournal')"),
              "JournalDate TEXT 1, JournalText TEXT 0");

    const struct
    {
        const char* table;
        // pk is 1 only for the key column, so "StatsItemID INTEGER 1" states both the type and the
        // key.
        QStringList columns; // "name type pk"
    } schemas[] = {
        {"StatsItem",
         {"StatsItemID INTEGER 1", "StatsItemDate TEXT 0", "StatsItemName TEXT 0", "StatsItemValue REAL 0",
          "StatsItemCategory INTEGER 0", "StatsItemGroup TEXT 0", "StatsItemStorage TEXT 0"}},
        {"EventItem", {"EventItemID INTEGER 1", "EventItemIdentifier TEXT 0", "EventItemData TEXT 0"}},
    };
    for (const auto& schema : schemas)
    {
        SCOPED_TRACE(schema.table);
        auto info = db.GetRecordset(QStringLiteral("SELECT name, type, pk FROM pragma_table_info(?)"),
                                    {QString::fromLatin1(schema.table)});
        ASSERT_TRUE(info);
        QStringList columns;
        for (; !info->IsEOF(); info->MoveNext())
            columns << info->GetValue("name").toString() + " " + info->GetValue("type").toString() + " " +
                           info->GetValue("pk").toString();
        EXPECT_EQ(columns, schema.columns);
        // AutoNumber: ids are never reused, even after the last row goes.
        EXPECT_TRUE(text(db, "SELECT sql FROM sqlite_master WHERE name = ?", {schema.table})
                        .contains("PRIMARY KEY AUTOINCREMENT"));
    }

    // Excluding sqlite_ names drops SQLite's automatic indexes, such as the one behind
    // DayJournal's text key.
    auto indexes = db.GetRecordset("SELECT tbl_name, name FROM sqlite_master WHERE type = 'index' "
                                   "AND name NOT LIKE 'sqlite_%' ORDER BY name");
    ASSERT_TRUE(indexes);
    EXPECT_EQ(column(*indexes, "name"),
              QVariantList({"EventItemIdentifierIndex", "StatsItemDateIndex", "StatsItemReportIndex"}));
    EXPECT_EQ(text(db, "SELECT name FROM pragma_index_info('StatsItemDateIndex')"), "StatsItemDate");
    // Ordering by seqno yields the report index's key columns in order: name, group, storage, then
    // date.
    EXPECT_EQ(text(db, "SELECT group_concat(name, ' ') FROM (SELECT name FROM "
                       "pragma_index_info('StatsItemReportIndex') ORDER BY seqno)"),
              "StatsItemName StatsItemGroup StatsItemStorage StatsItemDate");
    EXPECT_EQ(text(db, "SELECT name FROM pragma_index_info('EventItemIdentifierIndex')"),
              "EventItemIdentifier");

    // The ID columns are the tables' own keys: lookups by ID search the
    // table's b-tree, lookups by date and identifier use their index.
    const struct
    {
        const char* query;
        const char* plan;
    } plans[] = {
        {"SELECT * FROM StatsItem WHERE StatsItemID = 5", "USING INTEGER PRIMARY KEY"},
        {"SELECT * FROM EventItem WHERE EventItemID = 5", "USING INTEGER PRIMARY KEY"},
        {"SELECT * FROM StatsItem WHERE StatsItemDate >= '2006-01-01' AND StatsItemDate <= '2006-01-31'",
         "USING INDEX StatsItemDateIndex"},
        {"SELECT * FROM EventItem WHERE EventItemIdentifier = '_EVE_05042006_00002af9'",
         "USING INDEX EventItemIdentifierIndex"},
    };
    for (const auto& plan : plans)
    {
        // Only the current (first) row's detail is checked. That is enough for these single-table
        // queries.
        auto steps = db.GetRecordset(QStringLiteral("EXPLAIN QUERY PLAN ") + plan.query);
        ASSERT_TRUE(steps) << qPrintable(db.GetLastErrorDescription());
        EXPECT_TRUE(CToviDatabase::Variant2CString(steps->GetValue("detail")).contains(plan.plan))
            << plan.query << " -> " << qPrintable(steps->GetValue("detail").toString());
    }

    // The journal mode and user_version are both read from the created file, so the template
    // carries them.
    EXPECT_EQ(text(db, "PRAGMA journal_mode"), "wal");
    EXPECT_EQ(text(db, "PRAGMA user_version"), QString::number(CToviProfileSchema::kSchemaVersion));
    EXPECT_EQ(text(db, "SELECT COUNT(*) FROM StatsItem"), "0");
    EXPECT_EQ(text(db, "SELECT COUNT(*) FROM EventItem"), "0");
}

TEST(ProfileCreation, CreatesEveryDefaultFile)
{
    const QString login = "files";
    // All four creation calls run for one login; the loop below then checks every file they are
    // expected to write.
    EXPECT_EQ(CToviProfileSchema::CreateProfileDb(login), toviSuccess);
    EXPECT_EQ(CToviProfileSchema::CreateProfileTemplate(login), toviSuccess);
    EXPECT_EQ(CToviProfileSchema::CreateProfileModuleDb(login), toviSuccess);
    EXPECT_EQ(CToviProfileSchema::CreateProfileLibraryDb(login), toviSuccess);

    const QString folder = CToviPathBuilder::GetProfilePath(login);
    for (const char* name :
         {"templates.xml", "modsw.xml", "modsd.xml", "tree.xml", "favorites.xml", "slides.xml", "charts.xml"})
    {
        SCOPED_TRACE(name);
        EXPECT_EQ(readAll(folder + "/" + name), CToviPathBuilder::GetDefaultContent(name));
    }
    // library.xml is copied from the application's xml folder when that file exists; otherwise it
    // gets the built-in default content.
    const QString shipped = CToviPathBuilder::GetAppPath() + "/xml/library.xml";
    EXPECT_EQ(readAll(folder + "/library.xml"),
              QFile::exists(shipped) ? readAll(shipped) : CToviPathBuilder::GetDefaultContent("library.xml"));
    EXPECT_FALSE(QFile::exists(folder + "/options.xml")) << "not one of the creation files";
}

TEST(ProfileCreation, RunningAgainOnAnExistingProfileChangesNothing)
{
    const QString login = "again";
    const QString folder = CToviPathBuilder::GetProfilePath(login);
    // Runs all four creations. The test calls it twice: the second round on a profile in use must
    // change nothing.
    const auto createAll = [&]
    {
        EXPECT_EQ(CToviProfileSchema::CreateProfileDb(login), toviSuccess);
        EXPECT_EQ(CToviProfileSchema::CreateProfileTemplate(login), toviSuccess);
        EXPECT_EQ(CToviProfileSchema::CreateProfileModuleDb(login), toviSuccess);
        EXPECT_EQ(CToviProfileSchema::CreateProfileLibraryDb(login), toviSuccess);
    };
    createAll();

    // The profile in use: rows in the database, edited XML files.
    {
        // The braces end the database object before the folder is snapshotted below.
        CToviDatabase db;
        ASSERT_EQ(db.Connect(profileDb(login)), toviSuccess);
        ASSERT_EQ(db.Execute(kInsertStats, {QDate(2006, 4, 5), "Weight", 81.5, 0, "General", "weight"}),
                  toviSuccess);
    }
    QFile charts(folder + "/charts.xml");
    ASSERT_TRUE(charts.open(QIODevice::WriteOnly | QIODevice::Truncate));
    charts.write("<charts/>");
    charts.close();

    const auto before = snapshot(folder);
    ASSERT_TRUE(before.count("profile.db"));
    // The inserted row makes the database differ from the template, so a second copy of the
    // template would also show in the content.
    EXPECT_NE(before.at("profile.db").content, templateBytes());
    QThread::msleep(20); // a rewrite would show in the modification time
    createAll();
    // Compares every file's bytes and modification time, subfolders included.
    EXPECT_TRUE(snapshot(folder) == before);
    EXPECT_EQ(readAll(folder + "/charts.xml"), "<charts/>");
}

TEST(ProfileCreation, AnExistingDatabaseIsLeftUntouched)
{
    // The existing file is not a database at all; creation must still leave it alone and report
    // success.
    const QString path = profileDb("existing");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not ours to replace");
    f.close();
    const QDateTime modified = QFileInfo(path).lastModified();
    // The pause lets a rewrite show in the modification time.
    QThread::msleep(20);
    EXPECT_EQ(CToviProfileSchema::CreateProfileDb("existing"), toviSuccess);
    EXPECT_EQ(readAll(path), "not ours to replace");
    EXPECT_EQ(QFileInfo(path).lastModified(), modified);
}

TEST(ProfileCreation, AnEmptyDatabaseFileIsFilled)
{
    // A zero-length file counts as absent: it is replaced by the template.
    const QString path = profileDb("empty");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    EXPECT_EQ(CToviProfileSchema::CreateProfileDb("empty"), toviSuccess);
    EXPECT_EQ(readAll(path), templateBytes());
}

TEST(ProfileCreation, AMissingTemplateGives25AndCreatesNothing)
{
    // The named resource does not exist, so the template error comes back and no profile.db is
    // written.
    EXPECT_EQ(SchemaSeam::createProfileDb("notemplate", ":/toviData/missing.db"), toviErrDbTemplate);
    EXPECT_FALSE(CToviProfileSchema::GetCreateErrorString().isEmpty());
    EXPECT_FALSE(QFile::exists(profileDb("notemplate")));
}

TEST(ProfileCreation, AnEmptyLoginGivesThePathBuilderError)
{
    // The data folder's listing before and after proves that none of the four calls creates
    // anything for an empty login.
    const auto before = fileNames(CToviPathBuilder::GetDataPath());
    EXPECT_EQ(CToviProfileSchema::CreateProfileDb(""), toviErrEmptyLogin);
    EXPECT_EQ(CToviProfileSchema::CreateProfileTemplate(""), toviErrEmptyLogin);
    EXPECT_EQ(CToviProfileSchema::CreateProfileModuleDb(""), toviErrEmptyLogin);
    EXPECT_EQ(CToviProfileSchema::CreateProfileLibraryDb(""), toviErrEmptyLogin);
    EXPECT_EQ(fileNames(CToviPathBuilder::GetDataPath()), before);
    CToviPathBuilder::GetProfilePath("reset"); // leave the builder valid
}

TEST(ProfileCreation, AnUnwritableProfileFolderGives1AndLeavesNoFile)
{
    // A regular file where the profile folder should be stays unwritable for
    // root as well.
    const QString login = "blocked";
    const QString data = CToviPathBuilder::GetDataPath();
    // The folder's path is built by hand rather than through GetProfilePath, which leaves the name
    // free for the blocking file.
    const QString folder = data + "/" + CToviPathBuilder::GetProfileFolderName(login);
    QFile blocker(folder);
    // A regular file takes the profile folder's name, so nothing can be created beneath it.
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.write("x");
    blocker.close();
    const auto before = fileNames(data);

    EXPECT_EQ(CToviProfileSchema::CreateProfileDb(login), toviErrUnexpected);
    // The error string names the file that could not be written.
    EXPECT_TRUE(CToviProfileSchema::GetCreateErrorString().contains("profile.db"))
        << qPrintable(CToviProfileSchema::GetCreateErrorString());
    EXPECT_EQ(CToviProfileSchema::CreateProfileTemplate(login), toviErrUnexpected);
    EXPECT_EQ(CToviProfileSchema::CreateProfileModuleDb(login), toviErrUnexpected);
    EXPECT_EQ(CToviProfileSchema::CreateProfileLibraryDb(login), toviErrUnexpected);
    EXPECT_EQ(fileNames(data), before);
    // The blocking file keeps its single byte: the failed calls did not replace it.
    EXPECT_EQ(readAll(folder), "x");
}

TEST(ProfileCreation, AReadOnlyProfileFolderGives1AndLeavesNoFile)
{
    // Root ignores permission bits, so the read-only folder would not block anything.
    if (geteuid() == 0)
        GTEST_SKIP() << "root writes into read-only folders; the other unwritable cases cover root";
    const QString login = "readonly";
    const QString folder = CToviPathBuilder::GetProfilePath(login);
    // Read and search only, with no write permission for the owner.
    ASSERT_TRUE(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
    const auto before = fileNames(folder);
    EXPECT_EQ(CToviProfileSchema::CreateProfileDb(login), toviErrUnexpected);
    EXPECT_EQ(CToviProfileSchema::CreateProfileTemplate(login), toviErrUnexpected);
    EXPECT_EQ(fileNames(folder), before);
    // Write permission is given back so the folder can be cleaned up later.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

TEST(ProfileCreation, AFullDiskGives1AndLeavesNoHalfFile)
{
    // A file size limit makes the write fail part-way, for root too.
    const QString login = "fulldisk";
    const QString folder = CToviPathBuilder::GetProfilePath(login);
    const auto before = fileNames(folder);
    // The template exceeds 8192 bytes, so the 4096-byte limit below cuts the copy off part-way.
    ASSERT_GT(templateBytes().size(), 8192);

    const toviError result =
        toviTestWithFileSizeLimit(4096, [&] { return CToviProfileSchema::CreateProfileDb(login); });

    EXPECT_EQ(result, toviErrUnexpected);
    EXPECT_EQ(fileNames(folder), before) << "no profile.db and no temporary file";
    // Without the limit the same call succeeds and writes the whole template.
    EXPECT_EQ(CToviProfileSchema::CreateProfileDb(login), toviSuccess) << "works once there is room again";
    EXPECT_EQ(readAll(profileDb(login)), templateBytes());
}

// --- Connecting -------------------------------------------------------------

TEST(Database, AnEmptyConnectionStringGives26)
{
    CToviDatabase db;
    // The returned code is also kept as the last error.
    EXPECT_EQ(db.Connect(""), toviErrDbEmptyConnection);
    EXPECT_EQ(db.GetLastError(), toviErrDbEmptyConnection);
    EXPECT_FALSE(db.GetLastErrorDescription().isEmpty());
    // A Jet string with an empty Data Source counts as empty too.
    EXPECT_EQ(db.Connect("Provider=Microsoft.Jet.OLEDB.4.0; Data Source="), toviErrDbEmptyConnection);
    EXPECT_FALSE(db.IsConnected());
    // Commands before any connection have nothing to reconnect to.
    EXPECT_EQ(db.Execute("SELECT 1"), toviErrDbEmptyConnection);
}

TEST(Database, TheConnectionStringIsThePathOrAJetDataSource)
{
    // Each connection string with the file path it should yield. Plain paths pass through
    // unchanged. Keys match in any case and the value is trimmed. Single quotes are removed. A
    // double-quoted value is still cut at its first ';', leaving "\"/home/a". A string without
    // Data Source yields "".
    const struct
    {
        const char* connection;
        const char* path;
    } cases[] = {
        {"/home/a/profile.db", "/home/a/profile.db"},
        {"relative.db", "relative.db"},
        {"Provider=Microsoft.Jet.OLEDB.4.0; Data Source=/home/a/profile.db", "/home/a/profile.db"},
        {"provider=x;data source = /home/a b/p.db ;Persist Security Info=False", "/home/a b/p.db"},
        {"Data Source=\"/home/a;b/p.db\"", "\"/home/a"},
        {"Data Source='/home/a/p.db'", "/home/a/p.db"},
        {"Provider=Microsoft.Jet.OLEDB.4.0", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DatabaseSeam::pathFromConnection(c.connection), c.path) << c.connection;

    CToviDatabase db;
    const QString path = newProfileDb("jet");
    // The Jet form opens the same file a plain path would.
    EXPECT_EQ(db.Connect("Provider=Microsoft.Jet.OLEDB.4.0; Data Source=" + path), toviSuccess)
        << qPrintable(db.GetLastErrorDescription());
    EXPECT_EQ(text(db, "SELECT COUNT(*) FROM StatsItem"), "0");
}

TEST(Database, AMissingOrForeignFileGives27WithTheReason)
{
    // The temporary folder sits under TOVI_TEST_TMP, the test's scratch area.
    QTemporaryDir dir(qEnvironmentVariable("TOVI_TEST_TMP") + "/db.XXXXXX");
    ASSERT_TRUE(dir.isValid());
    CToviDatabase db;
    const QString missing = dir.filePath("missing.db");
    // The description carries SQLite's reason together with the path.
    EXPECT_EQ(db.Connect(missing), toviErrDb);
    EXPECT_TRUE(db.GetLastErrorDescription().contains("unable to open"))
        << qPrintable(db.GetLastErrorDescription());
    EXPECT_TRUE(db.GetLastErrorDescription().contains(missing));
    EXPECT_FALSE(QFile::exists(missing)) << "a connect never creates a database";
    EXPECT_FALSE(db.IsConnected());

    const QString foreign = dir.filePath("foreign.db");
    QFile f(foreign);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // One page of filler bytes with no SQLite header, so opening it fails with "not a database".
    f.write(QByteArray(4096, 'x'));
    f.close();
    EXPECT_EQ(db.Connect(foreign), toviErrDb);
    EXPECT_TRUE(db.GetLastErrorDescription().contains("not a database"))
        << qPrintable(db.GetLastErrorDescription());
    EXPECT_FALSE(db.IsConnected());

    // A URI-like name stays a file name (as a URI it would open a database
    // in memory).
    const QString cwd = QDir::currentPath();
    // The current folder is switched to the empty temporary folder, so the name would resolve to a
    // file there. No such file exists, so connecting fails rather than opening an in-memory
    // database.
    QDir::setCurrent(dir.path());
    EXPECT_EQ(db.Connect("file::memory:"), toviErrDb);
    EXPECT_FALSE(db.IsConnected());
    // The previous current folder is restored for the later tests.
    QDir::setCurrent(cwd);

    // The object is still usable.
    EXPECT_EQ(db.Connect(newProfileDb("after-missing")), toviSuccess);
    // A successful connect clears the error left by the failed ones.
    EXPECT_EQ(db.GetLastError(), toviSuccess);
    EXPECT_TRUE(db.GetLastErrorDescription().isEmpty());
}

TEST(Database, ConnectTwiceWithTheSameStringInAnotherCaseOpensOnce)
{
    const QString path = newProfileDb("twice");
    CToviDatabase db;
    ASSERT_EQ(db.Connect(path), toviSuccess);
    // A temporary table lives as long as its connection.
    ASSERT_EQ(db.Execute("CREATE TEMP TABLE Marker (x)"), toviSuccess);
    // The comparison with the stored string ignores case, so this call keeps the open connection.
    // The surviving temporary table below proves it.
    EXPECT_EQ(db.Connect(path.toUpper()), toviSuccess) << "the upper-case path does not exist: not reopened";
    EXPECT_EQ(db.GetConnectionString(), path);
    EXPECT_EQ(text(db, "SELECT COUNT(*) FROM temp.sqlite_master WHERE name = 'Marker'"), "1");

    // Another string closes the first connection and opens anew.
    EXPECT_EQ(db.Connect("Data Source=" + path), toviSuccess);
    EXPECT_EQ(text(db, "SELECT COUNT(*) FROM temp.sqlite_master WHERE name = 'Marker'"), "0");

    // After a disconnect the same string opens again.
    ASSERT_EQ(db.Execute("CREATE TEMP TABLE Marker (x)"), toviSuccess);
    EXPECT_EQ(db.Disconnect(), toviSuccess);
    EXPECT_FALSE(db.IsConnected());
    EXPECT_EQ(db.Connect("data source=" + path), toviSuccess);
    EXPECT_EQ(text(db, "SELECT COUNT(*) FROM temp.sqlite_master WHERE name = 'Marker'"), "0");
    EXPECT_EQ(db.Disconnect(), toviSuccess);
    // Disconnecting when already disconnected also reports success.
    EXPECT_EQ(db.Disconnect(), toviSuccess);
}

// --- Commands and queries ---------------------------------------------------

TEST(Database, EmptySqlGives28AndANullRecordset)
{
    CToviDatabase db;
    ASSERT_EQ(db.Connect(newProfileDb("emptysql")), toviSuccess);
    // A null string, an empty string and whitespace alone all count as empty.
    for (const QString& sql : {QString(), QStringLiteral(""), QStringLiteral("  \n\t")})
    {
        // Execute, GetRecordset and GetDisconnectedRecordset all return the empty-command error
        // and set it as the last error.
        EXPECT_EQ(db.Execute(sql), toviErrDbEmptyCommand);
        EXPECT_FALSE(db.GetRecordset(sql));
        EXPECT_EQ(db.GetLastError(), toviErrDbEmptyCommand);
        EXPECT_FALSE(db.GetDisconnectedRecordset(sql));
        EXPECT_EQ(db.GetLastError(), toviErrDbEmptyCommand);
    }
}

TEST(Database, ASyntaxErrorGives27WithADescriptionAndTheObjectStaysUsable)
{
    CToviDatabase db;
    ASSERT_EQ(db.Connect(newProfileDb("syntax")), toviSuccess);
    // "VALUE" in place of VALUES and the open parenthesis make SQLite's parser fail.
    EXPECT_EQ(db.Execute("INSERT INTO StatsItem VALUE (1"), toviErrDb);
    EXPECT_EQ(db.GetLastError(), toviErrDb);
    EXPECT_TRUE(db.GetLastErrorDescription().contains("syntax error"))
        << qPrintable(db.GetLastErrorDescription());

    EXPECT_FALSE(db.GetRecordset("SELEC * FROM StatsItem"));
    EXPECT_EQ(db.GetLastError(), toviErrDb);
    EXPECT_FALSE(db.GetLastErrorDescription().isEmpty());
    EXPECT_FALSE(db.GetRecordset("SELECT * FROM NoSuchTable"));
    EXPECT_TRUE(db.GetLastErrorDescription().contains("no such table"));

    // After the failures a valid insert succeeds and clears the last error.
    EXPECT_EQ(db.Execute(kInsertStats, {QDate(2006, 4, 5), "Weight", 80.0, 0, "General", "weight"}),
              toviSuccess);
    EXPECT_EQ(db.GetLastError(), toviSuccess);
    EXPECT_TRUE(db.GetLastErrorDescription().isEmpty());
    EXPECT_EQ(text(db, "SELECT StatsItemName FROM StatsItem"), "Weight");
}

TEST(Database, OtherFailuresGive27)
{
    CToviDatabase db;
    ASSERT_EQ(db.Connect(newProfileDb("failures")), toviSuccess);
    // Each case fails in its own way. The number of values must match the placeholders. The CHECK
    // constraint accepts only an ISO date text, so a US-style text or a bound date with a time is
    // refused. A duplicate key comes from a script without values. A QPointF has no column type.
    // Values with more than one statement are refused.
    const struct
    {
        const char* what;
        QString sql;
        QVariantList params;
        const char* description;
    } cases[] = {
        {"too few values", kInsertStats, {QDate(2006, 4, 5)}, "parameters"},
        {"too many values", "SELECT ?", {1, 2}, "parameters"},
        {"a value without placeholder", "SELECT 1", {1}, "parameters"},
        {"a date not in ISO form",
         kInsertStats,
         {"04/05/2006", "Weight", 1.0, 0, "", ""},
         "CHECK constraint"},
        {"a date and time for a date",
         kInsertStats,
         {QDateTime(QDate(2006, 4, 5), QTime(10, 0)), "Weight", 1.0, 0, "", ""},
         "CHECK constraint"},
        {"a duplicate ID",
         "INSERT INTO EventItem (EventItemID) VALUES (1); INSERT INTO EventItem (EventItemID) "
         "VALUES (1)",
         {},
         "UNIQUE constraint"},
        {"a value that cannot be stored",
         "SELECT ?",
         {QVariant::fromValue(QPointF(1, 2))},
         "cannot be stored"},
        {"two statements with values", "SELECT ?; SELECT ?", {1, 2}, "one statement"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(db.Execute(c.sql, c.params), toviErrDb);
        EXPECT_TRUE(db.GetLastErrorDescription().contains(c.description))
            << qPrintable(db.GetLastErrorDescription());
    }
    // GetRecordset also accepts only one statement.
    EXPECT_FALSE(db.GetRecordset("SELECT 1; SELECT 2"));
    EXPECT_TRUE(db.GetLastErrorDescription().contains("one statement"));
    // None of the failed inserts left a StatsItem row.
    EXPECT_EQ(text(db, "SELECT COUNT(*) FROM StatsItem"), "0") << "nothing stored by a failed insert";
}

TEST(Database, ExecuteAfterADisconnectedRecordsetReconnects)
{
    const QString path = newProfileDb("reconnect");
    CToviDatabase db;
    ASSERT_EQ(db.Connect(path), toviSuccess);
    ASSERT_EQ(db.Execute(kInsertStats, {QDate(2006, 4, 5), "Weight", 80.0, 0, "General", "weight"}),
              toviSuccess);

    // Reading through a disconnected recordset closes the connection as soon as the rows are
    // copied.
    auto rows = db.GetDisconnectedRecordset("SELECT * FROM StatsItem");
    ASSERT_TRUE(rows);
    EXPECT_FALSE(db.IsConnected());
    // With the connection closed, no -wal file is left beside the database.
    EXPECT_FALSE(QFile::exists(path + "-wal")) << "the last connection folds the log back into the file";
    EXPECT_EQ(rows->GetCount(), 1);
    EXPECT_EQ(rows->GetFieldCount(), 7);
    EXPECT_EQ(rows->GetValue("StatsItemName").toString(), "Weight");

    // Execute reopens the stored connection string, so no explicit Connect is needed.
    EXPECT_EQ(db.Execute(kInsertStats, {QDate(2006, 4, 6), "Weight", 79.5, 0, "General", "weight"}),
              toviSuccess);
    EXPECT_TRUE(db.IsConnected());
    EXPECT_EQ(text(db, "SELECT COUNT(*) FROM StatsItem"), "2");
    EXPECT_EQ(rows->GetCount(), 1) << "a recordset is a snapshot";

    // A failing disconnected query closes the connection as well.
    EXPECT_FALSE(db.GetDisconnectedRecordset("SELECT nope FROM StatsItem"));
    EXPECT_EQ(db.GetLastError(), toviErrDb);
    EXPECT_FALSE(db.IsConnected());
    // text() runs a query that reconnects in the same way after the failed disconnected read.
    EXPECT_EQ(text(db, "SELECT COUNT(*) FROM StatsItem"), "2");
}

TEST(Database, ANameWithAnApostropheStoresAndReadsBack)
{
    CToviDatabase db;
    ASSERT_EQ(db.Connect(newProfileDb("apostrophe")), toviSuccess);

    // Bound: the value never enters the SQL text.
    ASSERT_EQ(db.Execute(kInsertStats, {QDate(2006, 4, 5), "O'Neil", 1.0, 0, "General", "weight"}),
              toviSuccess);
    // Pasted into a literal for SQL that cannot bind: apostrophes doubled.
    EXPECT_EQ(CToviDatabase::FormatStringForUpdate("O'Neil"), "O''Neil");
    // This SQL is built by concatenation, so the doubled apostrophe is what keeps the literal
    // closed.
    ASSERT_EQ(
        db.Execute(
            "INSERT INTO StatsItem (StatsItemDate, StatsItemName, StatsItemValue) VALUES ('2006-04-06', '" +
            CToviDatabase::FormatStringForUpdate("O'Neil") + "', 2.0)"),
        toviSuccess)
        << qPrintable(db.GetLastErrorDescription());

    // The name is bound here, and both rows match: the bound one and the pasted one.
    auto rows = db.GetDisconnectedRecordset(
        "SELECT StatsItemName, StatsItemValue FROM StatsItem WHERE StatsItemName = ? "
        "ORDER BY StatsItemValue",
        {"O'Neil"});
    ASSERT_TRUE(rows);
    EXPECT_EQ(column(*rows, "StatsItemName"), QVariantList({"O'Neil", "O'Neil"}));
    EXPECT_EQ(text(db, "SELECT COUNT(*) FROM StatsItem WHERE StatsItemName = '" +
                           CToviDatabase::FormatStringForUpdate("O'Neil") + "'"),
              "2");

    // A value that would break out of a pasted literal is just text.
    const QString hostile = "x'); DROP TABLE StatsItem; --";
    // The hostile text is bound, so it is stored as one name and the table survives. The count of
    // 3 confirms that.
    ASSERT_EQ(db.Execute(kInsertStats, {QDate(2006, 4, 7), hostile, 3.0, 0, "", ""}), toviSuccess);
    EXPECT_EQ(text(db, "SELECT StatsItemName FROM StatsItem WHERE StatsItemValue = 3"), hostile);
    EXPECT_EQ(text(db, "SELECT COUNT(*) FROM StatsItem"), "3");
}

TEST(Database, ValuesKeepTheirTypes)
{
    CToviDatabase db;
    ASSERT_EQ(db.Connect(newProfileDb("types")), toviSuccess);
    // Characters from several scripts, plus one outside the Basic Multilingual Plane, check the
    // text round trip.
    const QString unicode = QString::fromUtf8("Zoë Łódź 東京 🏋");
    // true goes into the integer category, an invalid QVariant becomes NULL, and "" stays an empty
    // text.
    ASSERT_EQ(db.Execute(kInsertStats, {QDate(2006, 4, 5), unicode, 81.25, true, QVariant(), ""}),
              toviSuccess);
    // One row changed, and the new row's key is positive.
    EXPECT_EQ(db.GetChangedRows(), 1);
    const qint64 id = db.GetLastInsertId();
    EXPECT_GT(id, 0);

    auto rows = db.GetRecordset("SELECT * FROM StatsItem WHERE StatsItemID = ?", {id});
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->GetCount(), 1);
    // Integer columns come back as qlonglong, so the bool stored earlier reads back as 1.
    EXPECT_EQ(rows->GetValue("StatsItemID").typeId(), QMetaType::LongLong);
    // A bound QDate is stored as ISO text and read back as a string; ParseDate turns it into a
    // date again.
    EXPECT_EQ(rows->GetValue("StatsItemDate"), QVariant("2006-04-05"));
    EXPECT_EQ(CToviDatabase::ParseDate(rows->GetValue("StatsItemDate")), QDate(2006, 4, 5));
    EXPECT_EQ(rows->GetValue("StatsItemName").toString(), unicode);
    EXPECT_EQ(rows->GetValue("StatsItemValue").typeId(), QMetaType::Double);
    EXPECT_EQ(rows->GetValue("StatsItemValue").toDouble(), 81.25);
    EXPECT_EQ(rows->GetValue("StatsItemCategory"), QVariant(qlonglong(1)));
    EXPECT_TRUE(rows->IsNull("StatsItemGroup"));
    EXPECT_FALSE(rows->IsNull("StatsItemStorage")) << "an empty text is not null";
    EXPECT_EQ(rows->GetValue("StatsItemStorage"), QVariant(QString("")));

    // Blobs, integers of every width, times.
    EXPECT_EQ(text(db, "SELECT typeof(?) || ',' || typeof(?) || ',' || typeof(?) || ',' || typeof(?)",
                   {QByteArray("\0\1", 2), QByteArray(), qulonglong(1) << 40, float(0.5)}),
              "blob,blob,integer,real");
    auto blob = db.GetRecordset("SELECT ?", {QByteArray("\0\1", 2)});
    ASSERT_TRUE(blob);
    EXPECT_EQ(blob->GetValue(0), QVariant(QByteArray("\0\1", 2)));
    // A QTime binds as "HH:mm:ss" text.
    EXPECT_EQ(text(db, "SELECT ?", {QTime(7, 5, 3)}), "07:05:03");
    // An invalid QDate binds as NULL.
    EXPECT_EQ(text(db, "SELECT ? IS NULL", {QDate()}), "1");

    // A script of several statements without values.
    EXPECT_EQ(db.Execute(
                  "DELETE FROM StatsItem; -- all\nINSERT INTO EventItem (EventItemIdentifier) VALUES ('a');\n"
                  "INSERT INTO EventItem (EventItemIdentifier) VALUES ('b');"),
              toviSuccess);
    // Three changed rows: the one deleted StatsItem row plus the two inserted EventItem rows.
    EXPECT_EQ(db.GetChangedRows(), 3);
    auto empty = db.GetRecordset("SELECT * FROM StatsItem");
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->IsEOF());
    EXPECT_EQ(empty->GetFieldCount(), 7) << "the field names come even without rows";
}

TEST(Database, DateRangesAndOrderingWorkOnTheStoredText)
{
    CToviDatabase db;
    ASSERT_EQ(db.Connect(newProfileDb("ranges")), toviSuccess);
    const QDate days[] = {QDate(2006, 2, 10), QDate(2005, 12, 31), QDate(2006, 1, 1),
                          QDate(2006, 1, 31), QDate(2005, 1, 15),  QDate(2006, 10, 2)};
    // The dates are inserted out of order so that the ORDER BY below has work to do.
    for (const QDate& day : days)
        ASSERT_EQ(db.Execute(kInsertStats, {day, "Weight", 80.0, 0, "General", "weight"}), toviSuccess);

    // Dates are ISO text, so text comparison follows the calendar. The inclusive range keeps
    // 2005-12-31, 2006-01-01 and 2006-01-31 and drops 2006-02-10.
    auto rows = db.GetDisconnectedRecordset(
        "SELECT StatsItemDate FROM StatsItem WHERE StatsItemDate >= ? AND StatsItemDate <= ? "
        "ORDER BY StatsItemDate DESC",
        {QDate(2005, 12, 31), QDate(2006, 1, 31)});
    ASSERT_TRUE(rows);
    EXPECT_EQ(column(*rows, "StatsItemDate"), QVariantList({"2006-01-31", "2006-01-01", "2005-12-31"}));

    auto all = db.GetDisconnectedRecordset("SELECT StatsItemDate FROM StatsItem ORDER BY StatsItemDate");
    ASSERT_TRUE(all);
    EXPECT_EQ(column(*all, "StatsItemDate"), QVariantList({"2005-01-15", "2005-12-31", "2006-01-01",
                                                           "2006-01-31", "2006-02-10", "2006-10-02"}));
}

TEST(Database, HelpersTurnValuesIntoText)
{
    // Each value with its expected text: null and a null string give "", bool gives "true", and a
    // date gives ISO form.
    const struct
    {
        QVariant value;
        const char* text;
    } cases[] = {
        {QVariant(), ""},          {QVariant(qlonglong(42)), "42"},
        {QVariant(-7), "-7"},      {QVariant(81.5), "81.5"},
        {QVariant(0.1), "0.1"},    {QVariant(QString("O'Neil")), "O'Neil"},
        {QVariant(QString()), ""}, {QVariant(QDate(2006, 4, 5)), "2006-04-05"},
        {QVariant(true), "true"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CToviDatabase::Variant2CString(c.value), c.text) << c.text;

    EXPECT_EQ(CToviDatabase::FormatDate(QDate(2006, 4, 5)), "2006-04-05");
    // The year is padded to four digits: 999 becomes "0999".
    EXPECT_EQ(CToviDatabase::FormatDate(QDate(999, 1, 2)), "0999-01-02");
    EXPECT_EQ(CToviDatabase::FormatDate(QDate()), "");
    EXPECT_EQ(CToviDatabase::ParseDate("2006-04-05"), QDate(2006, 4, 5));
    // ParseDate accepts only an exact yyyy-MM-dd of a real day. Slashes, day 30 in February, an
    // unpadded month, a trailing space and a letter in the year are all refused.
    for (const char* bad :
         {"04/05/2006", "2006-02-30", "2006-4-05", "2006-04-05 ", "20o6-04-05", "2006/04/05"})
        EXPECT_FALSE(CToviDatabase::ParseDate(bad).isValid()) << bad;
    EXPECT_FALSE(CToviDatabase::ParseDate(QVariant()).isValid());
    // Year 1 survives a round trip through FormatDate and ParseDate.
    EXPECT_EQ(CToviDatabase::ParseDate(CToviDatabase::FormatDate(QDate(1, 12, 31))), QDate(1, 12, 31));
    // Each apostrophe is doubled: two become four.
    EXPECT_EQ(CToviDatabase::FormatStringForUpdate("''"), "''''");
    EXPECT_EQ(CToviDatabase::FormatStringForUpdate("none"), "none");
}

TEST(Database, ExecuteRowsRunsOneStatementPerListAndStopsAtTheFirstFailure)
{
    CToviDatabase db;
    ASSERT_EQ(db.Connect(newProfileDb("rows")), toviSuccess);
    // The same statement runs once per value list; each list binds to its placeholders in turn.
    ASSERT_EQ(db.ExecuteRows(kInsertStats, {{QDate(2006, 4, 5), "Weight", 80.5, 0, "General", "weight"},
                                            {QDate(2006, 4, 6), "O'Neil", QVariant(), 1, "Squat", "simple"}}),
              toviSuccess)
        << qPrintable(db.GetLastErrorDescription());
    // The changed-row count covers both lists: 2.
    EXPECT_EQ(db.GetChangedRows(), 2);
    EXPECT_EQ(text(db, "SELECT group_concat(StatsItemDate || ' ' || StatsItemName || ' ' || "
                       "ifnull(StatsItemValue, 'null'), '|') FROM StatsItem"),
              "2006-04-05 Weight 80.5|2006-04-06 O'Neil null");
    // An empty list of rows runs nothing and succeeds.
    EXPECT_EQ(db.ExecuteRows(kInsertStats, {}), toviSuccess);

    // A short list, a broken date and a second statement: an error and
    // the rows before it stay (the caller's transaction decides).
    const struct
    {
        QString sql;
        QList<QVariantList> rows;
    } failures[] = {
        {kInsertStats, {{QDate(2006, 4, 7), "Neck", 40.0, 0, "", ""}, {QDate(2006, 4, 8), "Neck"}}},
        {kInsertStats, {{"2006-4-9", "Neck", 40.0, 0, "", ""}}},
        {kInsertStats + "; DELETE FROM StatsItem", {{QDate(2006, 4, 10), "Neck", 40.0, 0, "", ""}}},
        {"", {{}}},
    };
    for (const auto& failure : failures)
    {
        EXPECT_NE(db.ExecuteRows(failure.sql, failure.rows), toviSuccess) << qPrintable(failure.sql);
        EXPECT_FALSE(db.GetLastErrorDescription().isEmpty());
    }
    // 3 rows remain: the two from the first call plus the first "Neck" row of the first failing
    // call.
    EXPECT_EQ(text(db, "SELECT COUNT(*) FROM StatsItem"), "3");
}

// --- Two processes ----------------------------------------------------------

TEST(Database, TwoProcessesWritingTheSameDatabaseAtOnceBothSucceed)
{
    const QString path = newProfileDb("writers");
    // The go-file releases both children at once. They wait for it to appear.
    const QString go = qEnvironmentVariable("TOVI_TEST_TMP") + "/writers.go";
    constexpr int kRows = 200;

    QProcess first;
    QProcess second;
    first.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    second.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // Each child waits halfway for the other, so their writes overlap.
    const QString firstHalf = go + ".first", secondHalf = go + ".second";
    // Each child gets its own half file and the other's, in swapped order, so each one waits
    // halfway for the other.
    first.start(TOVI_DB_CHILD, {path, "first", QString::number(kRows), go, firstHalf, secondHalf});
    second.start(TOVI_DB_CHILD, {path, "second", QString::number(kRows), go, secondHalf, firstHalf});
    ASSERT_TRUE(first.waitForStarted());
    ASSERT_TRUE(second.waitForStarted());

    // This process writes too, while both children write.
    CToviDatabase db;
    ASSERT_EQ(db.Connect(path), toviSuccess);
    // The go-file is created only after this process has connected, so all three writers begin
    // together.
    QFile(go).open(QIODevice::WriteOnly);
    int failures = 0;
    for (int i = 0; i < kRows; ++i)
    {
        // The parent's 200 rows share one date and differ only in their value.
        if (db.Execute(kInsertStats, {QDate(2006, 4, 1), "parent", double(i), 1, "Writers", ""}) !=
            toviSuccess)
        {
            ++failures;
            ADD_FAILURE() << qPrintable(db.GetLastErrorDescription());
        }
        if (i % 4 == 3)
            QThread::msleep(2); // as the children do
    }
    EXPECT_EQ(failures, 0);

    // Each child gets 60 seconds. Its exit code is 0 only when every insert and every read-back
    // succeeded.
    ASSERT_TRUE(first.waitForFinished(60000));
    ASSERT_TRUE(second.waitForFinished(60000));
    EXPECT_EQ(first.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(first.exitCode(), 0);
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);

    // Each writer's name should have 200 rows with 200 distinct ids, so no insert was lost or
    // merged.
    auto counts = db.GetDisconnectedRecordset(
        "SELECT StatsItemName, COUNT(*) AS n, COUNT(DISTINCT StatsItemID) AS ids FROM StatsItem "
        "GROUP BY StatsItemName ORDER BY StatsItemName");
    ASSERT_TRUE(counts);
    EXPECT_EQ(column(*counts, "StatsItemName"), QVariantList({"first", "parent", "second"}));
    EXPECT_EQ(column(*counts, "n"), QVariantList({kRows, kRows, kRows}));
    EXPECT_EQ(column(*counts, "ids"), QVariantList({kRows, kRows, kRows}));

    // The children really wrote at the same time: their row ids interleave.
    auto ranges = db.GetDisconnectedRecordset("SELECT MIN(StatsItemID) AS low, MAX(StatsItemID) AS high "
                                              "FROM StatsItem WHERE StatsItemName IN ('first', 'second') "
                                              "GROUP BY StatsItemName ORDER BY StatsItemName");
    ASSERT_TRUE(ranges);
    ASSERT_EQ(ranges->GetCount(), 2);
    const qint64 firstLow = ranges->GetValue("low").toLongLong();
    const qint64 firstHigh = ranges->GetValue("high").toLongLong();
    ranges->MoveNext();
    const qint64 secondLow = ranges->GetValue("low").toLongLong();
    const qint64 secondHigh = ranges->GetValue("high").toLongLong();
    // The two id ranges overlap in both directions. Had one child written everything before the
    // other, one range would lie wholly above the other.
    EXPECT_TRUE(firstLow < secondHigh && secondLow < firstHigh)
        << "first " << firstLow << "-" << firstHigh << ", second " << secondLow << "-" << secondHigh;
    // SQLite's own check of the file after the three writers.
    EXPECT_EQ(text(db, "PRAGMA integrity_check"), "ok");
}

TEST(DatabaseSnapshot, TakesTheRowsStillInTheLogOfAnOpenConnection)
{
    const QString path = newProfileDb("snapshot");
    CToviDatabase writer;
    ASSERT_EQ(writer.Connect(path), toviSuccess);
    // Twenty rows written while the connection stays open.
    for (int i = 0; i < 20; ++i)
        ASSERT_EQ(
            writer.Execute(kInsertStats, {QDate(2006, 4, 1 + i), "Weight", 80.0 - i, 0, "General", "weight"}),
            toviSuccess);
    // The log is not empty, so the rows are not yet in the main file.
    ASSERT_GT(QFileInfo(path + "-wal").size(), 0) << "the rows are in the log, the connection open";

    const QString copy = QFileInfo(path).absolutePath() + "/copy.db";
    // An empty destination file is created first, so the snapshot writes into an existing file.
    ASSERT_TRUE(QFile(copy).open(QIODevice::WriteOnly));
    QString why;
    // The paths are passed in the file system's encoding. On failure, why holds the reason.
    ASSERT_EQ(CToviDatabase::Snapshot(QFile::encodeName(path), QFile::encodeName(copy), why),
              CToviDatabase::SnapshotMade)
        << why.toStdString();
    // All the log's rows went into the copy itself, so it needs no -wal file beside it.
    EXPECT_FALSE(QFileInfo::exists(copy + "-wal")) << "the copy stands alone";
    CToviDatabase reader;
    ASSERT_EQ(reader.Connect(copy), toviSuccess);
    EXPECT_EQ(text(reader, "SELECT COUNT(*) FROM StatsItem"), "20");
    EXPECT_EQ(text(reader, "PRAGMA integrity_check"), "ok");
    // The writer still sees its 20 rows after the copy.
    EXPECT_EQ(text(writer, "SELECT COUNT(*) FROM StatsItem"), "20") << "the source is left as it was";
}

TEST(DatabaseSnapshot, AFileThatIsNoDatabaseOrMissingIsToldApart)
{
    const QString folder = QFileInfo(newProfileDb("snapshotfail")).absolutePath();
    const QString copy = folder + "/copy.db";
    // An existing empty copy target, as in the previous test.
    ASSERT_TRUE(QFile(copy).open(QIODevice::WriteOnly));
    QFile notDb(folder + "/text.db");
    ASSERT_TRUE(notDb.open(QIODevice::WriteOnly));
    notDb.write("not a database at all, just text");
    notDb.close();

    struct Case
    {
        QString source;
        CToviDatabase::SnapshotResult result;
    };
    // A text file gives SnapshotNotDatabase, while a missing file gives the general failure, so a
    // caller can tell them apart.
    for (const Case& c : {Case{folder + "/text.db", CToviDatabase::SnapshotNotDatabase},
                          Case{folder + "/missing.db", CToviDatabase::SnapshotFailed}})
    {
        SCOPED_TRACE(c.source.toStdString());
        QString why;
        EXPECT_EQ(CToviDatabase::Snapshot(QFile::encodeName(c.source), QFile::encodeName(copy), why),
                  c.result);
        if (c.result == CToviDatabase::SnapshotFailed)
        {
            // The reason names the missing source, and the attempt does not create it.
            EXPECT_TRUE(why.contains(c.source)) << why.toStdString();
            EXPECT_FALSE(QFileInfo::exists(c.source)) << "a missing source is not created";
        }
        // Neither attempt changed the text file.
        EXPECT_EQ(readAll(folder + "/text.db"), "not a database at all, just text");
    }
}

#pragma once

// Shared pieces of the backup tests: a profile with every kind of file, images
// of folder trees to compare byte for byte, the rows of a database, and the
// raw reading and patching of backup files.

#include "CToviBackup.h"
#include "CToviPathBuilder.h"
#include "CToviProfileCollection.h"
#include "loginTestSupport.h"
#include "toviTestConfig.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QMap>
#include <QRandomGenerator>
#include <QtEndian>
#include <sqlite3.h>

#include <cstring>
#include <memory>

// Every file and folder under a folder: relative path ("/"-separated) to its
// bytes; folders end in "/" and map to nothing. Symbolic links are listed by
// their target text.
using FolderImage = QMap<QString, QByteArray>;

inline FolderImage toviTestFolderImage(const QString& folder)
{
    FolderImage image;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    const QDir root(folder);
    while (it.hasNext())
    {
        const QString path = it.next();
        const QFileInfo info = it.fileInfo();
        const QString relative = root.relativeFilePath(path);
        // The profile's lock file is made by whoever writes first; it holds
        // nothing.
        if (info.fileName() == QLatin1String("profile.lock"))
            continue;
        if (info.isSymLink())
            image.insert(relative + "@", info.symLinkTarget().toUtf8());
        else if (info.isDir())
            image.insert(relative + "/", {});
        else
            image.insert(relative, toviTestReadFile(path));
    }
    return image;
}

// The rows of every table of an SQLite database, as text, after an integrity
// check; "error: ..." when it cannot be read.
inline QString toviTestDatabaseRows(const QString& path)
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
    {
        const QString error = QString::fromUtf8(sqlite3_errmsg(db));
        sqlite3_close(db);
        return "error: " + error;
    }
    QString out;
    const auto run = [&](const QString& sql)
    {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &stmt, nullptr) != SQLITE_OK)
        {
            out += "error: " + QString::fromUtf8(sqlite3_errmsg(db)) + "\n";
            return QStringList();
        }
        QStringList firsts;
        int rc;
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW)
        {
            QStringList cells;
            for (int i = 0; i < sqlite3_column_count(stmt); ++i)
                cells << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, i)));
            firsts << cells.value(0);
            out += cells.join("|") + "\n";
        }
        if (rc != SQLITE_DONE)
            out += "error: " + QString::fromUtf8(sqlite3_errmsg(db)) + "\n";
        sqlite3_finalize(stmt);
        return firsts;
    };
    run("PRAGMA integrity_check");
    run("PRAGMA user_version");
    const QStringList tables = run("SELECT name FROM sqlite_master WHERE type='table' ORDER BY name");
    for (const QString& table : tables)
    {
        out += "[" + table + "]\n";
        run("SELECT * FROM \"" + table + "\" ORDER BY rowid");
    }
    sqlite3_close(db);
    return out;
}

// An open connection that adds rows and leaves them in the write-ahead log:
// automatic checkpoints are off and the connection stays open, so the
// database file itself does not have them yet.
class WalWriter
{
public:
    explicit WalWriter(const QString& path)
    {
        sqlite3_open_v2(QFile::encodeName(path).constData(), &m_pDb, SQLITE_OPEN_READWRITE, nullptr);
        Exec("PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0;");
    }
    ~WalWriter() { sqlite3_close_v2(m_pDb); }
    WalWriter(const WalWriter&) = delete;
    WalWriter& operator=(const WalWriter&) = delete;

    bool Exec(const char* sql) { return sqlite3_exec(m_pDb, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }
    bool AddRows(int count, const QString& prefix)
    {
        bool ok = Exec("BEGIN");
        for (int i = 0; i < count && ok; ++i)
        {
            const QString sql =
                QString("INSERT INTO StatsItem (StatsItemDate, StatsItemName, StatsItemValue, "
                        "StatsItemCategory, StatsItemGroup, StatsItemStorage) VALUES "
                        "('2024-03-%1', '%2 %3', %4, 1, 'General', 'weight')")
                    .arg(1 + i % 28, 2, 10, QChar('0'))
                    .arg(prefix)
                    .arg(i)
                    .arg(60.5 + i);
            ok = Exec(sql.toUtf8().constData());
        }
        return ok && Exec("COMMIT");
    }

private:
    sqlite3* m_pDb = nullptr;
};

inline QByteArray toviTestRandomBytes(qsizetype size, quint32 seed)
{
    QByteArray bytes(size, Qt::Uninitialized);
    QRandomGenerator generator(seed);
    for (qsizetype i = 0; i < size; i += 4)
    {
        const quint32 value = generator.generate();
        std::memcpy(bytes.data() + i, &value, size_t(qMin<qsizetype>(4, size - i)));
    }
    return bytes;
}

// A profile in the profiles file with its database and default XML files, and
// more: an item file, month files, pictures (a short name, an empty file, a
// name in Greek, one of 3 MB), a file the backup never takes, and a folder
// inside "pictures". Returns the profile folder.
inline QString toviTestMakeProfile(const QString& login, const char* password, quint32 seed = 1)
{
    CToviProfileCollection profiles(CToviPathBuilder::GetProfilesFile());
    CToviProfile* profile = profiles.CreateEntity(login, password);
    if (!profile)
        return {};
    profile->SetFirstName("First " + login);
    profile->SetLastName("Last");
    profile->SetGender('F');
    if (profiles.Serialize() != toviSuccess)
        return {};
    const QString folder = CToviPathBuilder::GetProfilePath(login);
    CToviPathBuilder::GetProfileOptionsDataPath(login);
    CToviPathBuilder::GetProfileChartsPath(login);
    CToviPathBuilder::GetProfileSlidesPath(login);
    CToviPathBuilder::GetProfileModulesCalendarPath(login);
    toviTestWriteFile(folder + "/modsw/{1F2E3D4C-0000-4000-8000-00000000000A}.xml",
                      "<?xml version=\"1.0\" encoding=\"windows-1252\" ?><item name=\"Run\"/>\n");
    toviTestWriteFile(folder + "/modsc/042006", "<?xml version=\"1.0\" encoding=\"windows-1252\" ?>"
                                                "<calendar>\n<item day=\"12042006\"/></calendar>\n");
    toviTestWriteFile(folder + "/modsc/122005", "<?xml version=\"1.0\" encoding=\"windows-1252\" ?>"
                                                "<calendar>\n</calendar>\n");
    toviTestWriteFile(folder + "/pictures/a.jpg", toviTestRandomBytes(1000, seed));
    toviTestWriteFile(folder + "/pictures/empty.png", {});
    toviTestWriteFile(folder + QString::fromUtf8("/pictures/Καλημέρα.jpg"),
                      toviTestRandomBytes(4099, seed + 1));
    toviTestWriteFile(folder + "/pictures/holiday.jpg", toviTestRandomBytes(3 << 20, seed + 2));
    toviTestWriteFile(folder + "/notes.txt", "not taken: neither .xml nor .db");
    QDir(folder).mkpath("pictures/album2");
    return folder;
}

// The image of a profile as a backup keeps it: the files it takes, with the
// databases replaced by their rows.
inline FolderImage toviTestBackedUpImage(const QString& folder)
{
    FolderImage image = toviTestFolderImage(folder);
    FolderImage kept;
    for (auto it = image.cbegin(); it != image.cend(); ++it)
    {
        const QString& path = it.key();
        if (path.endsWith("/"))
            continue;
        const bool top = !path.contains('/');
        if (top && path.endsWith(".db"))
            kept.insert(path, toviTestDatabaseRows(folder + "/" + path).toUtf8());
        else if (!top || path.endsWith(".xml"))
            kept.insert(path, it.value());
    }
    return kept;
}

// One file of the backup tests/data/backup/linux-made.pbk: where it lies in a
// profile folder, its path as stored, its bytes. One per folder, in the order
// the backup holds them, so that order does not depend on the file system.
struct GoldenFile
{
    QString relative;
    QByteArray stored;
    QByteArray content;
};

inline QList<GoldenFile> toviTestGoldenFiles()
{
    const QByteArray decl = "<?xml version=\"1.0\" encoding=\"windows-1252\" ?>";
    QByteArray picture;
    for (int i = 0; i < 300; ++i)
        picture.append(char((i * 7) & 0xFF));
    return {
        {"options.xml", "options.xml",
         decl + "<options><option section=\"login\" name=\"homepage\" value=\"1\"/></options>\n"},
        {"modsw/{5DD93EF4-B8F5-4fec-B2B1-8BC00585EF8B}.xml",
         "\\modsw\\{5DD93EF4-B8F5-4fec-B2B1-8BC00585EF8B}.xml", decl + "<item name=\"Run\"/>\n"},
        {"modsd/000000", "\\modsd\\000000", {}},
        {"modsc/042006", "\\modsc\\042006", decl + "<calendar>\n<item day=\"12042006\"/></calendar>\n"},
        {QString::fromUtf8("pictures/café.jpg"), "\\pictures\\caf\xc3\xa9.jpg", picture},
    };
}

// The record of linux-made.pbk: that of windows-made.pbk, its time created
// set to the moment below.
inline QByteArray toviTestGoldenRecord()
{
    return toviTestReadFile(QString(TOVI_TEST_DATA_DIR) + "/backup/windows-made.pbk").mid(20, 1100);
}
inline QDateTime toviTestGoldenTime()
{
    return QDateTime(QDate(2024, 3, 5), QTime(6, 7, 8));
}

// One entry of a backup file as it lies in the file.
struct BackupEntry
{
    qsizetype offset; // of the entry header
    QByteArray path;  // the stored path
    quint32 length;
    QByteArray content;
};

// Walks a backup file's entries without any check beyond what walking needs.
inline QList<BackupEntry> toviTestBackupEntries(const QByteArray& file)
{
    QList<BackupEntry> entries;
    qsizetype offset = qsizetype(CToviBackupFormat::HeaderSize);
    while (offset + qsizetype(CToviBackupFormat::EntryHeaderSize) <= file.size())
    {
        BackupEntry entry;
        entry.offset = offset;
        entry.path = QByteArray(file.constData() + offset);
        entry.length =
            qFromLittleEndian<quint32>(file.constData() + offset + CToviBackupFormat::PathFieldSize);
        entry.content = file.mid(offset + qsizetype(CToviBackupFormat::EntryHeaderSize), entry.length);
        entries << entry;
        offset += qsizetype(CToviBackupFormat::EntryHeaderSize) + entry.length;
    }
    return entries;
}

// A 268-byte entry header followed by the content.
inline QByteArray toviTestEntry(const QByteArray& path, const QByteArray& content)
{
    QByteArray entry(qsizetype(CToviBackupFormat::EntryHeaderSize), '\0');
    std::memcpy(entry.data(), path.constData(), size_t(qMin<qsizetype>(path.size(), 264)));
    qToLittleEndian<quint32>(quint32(content.size()), entry.data() + CToviBackupFormat::PathFieldSize);
    return entry + content;
}

// The 1120 bytes before the entries: the marker field and a record.
inline QByteArray toviTestBackupHeader(const QByteArray& record)
{
    QByteArray header(20, '\0');
    std::memcpy(header.data(), "_TOVI_BACKUPFILE_", 17);
    return header + record;
}

#pragma once

#include "CToviRecordset.h"
#include "toviDataGlobal.h"
#include "toviError.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <memory>

struct sqlite3;
struct sqlite3_stmt;

// Access to a profile's database, "profile.db" in the profile folder
// (CToviPathBuilder::GetProfileDbPath): an SQLite file with the tables
// StatsItem and EventItem. Create one object per use, connect, run commands,
// let it go; it is used by one thread.
//
// Values are always bound: the SQL text holds "?" placeholders and `params`
// gives their values in order (never paste a value into the text). A QDate is
// stored as the text "YYYY-MM-DD", so range queries and ORDER BY work on it;
// null or invalid QVariants are NULL.
//
// Every operation first clears the last error, then records it on failure:
// 26 empty connection string, 28 empty SQL text, 27 any SQLite failure (file
// missing or not a database, syntax error, constraint, busy after the timeout,
// wrong number of parameters), with SQLite's message as the description. The
// object stays usable after an error.
//
// Opening a profile database brings its schema up to date
// (CToviProfileSchema::Upgrade); one of a newer version than the program
// knows is refused (27, nothing changed) with a message that says so.
//
// Two processes may write the same database at once: connections wait up to
// five seconds for a lock, and the database runs in WAL mode.
class TOVIDATA_EXPORT CToviDatabase
{
public:
    CToviDatabase();
    virtual ~CToviDatabase(); // closes the connection

    CToviDatabase(const CToviDatabase&) = delete;
    CToviDatabase& operator=(const CToviDatabase&) = delete;

    // `connection` is the database path, or a Jet connection string whose
    // "Data Source=" names it. 26 when it is empty (or names no path). When the
    // same string, compared ignoring case, is open already: 0 at once.
    // Otherwise closes the open connection, keeps the string and opens the
    // existing file (a missing file is not created: 27).
    toviError Connect(const QString& connection);
    // Connects to the profile database of login; false with why (SQLite's
    // message, or the file and the reason the path could not be made).
    bool ConnectProfile(const QString& login, QString& why);
    // Closes the connection when it is open; 0.
    toviError Disconnect();
    bool IsConnected() const { return m_pDb != nullptr; }
    const QString& GetConnectionString() const { return m_csConnection; }

    // Runs the statement(s) of `sql`, reconnecting first with the kept string
    // when the connection is closed. Several statements separated by ";" may
    // be given only without parameters. 28 for an empty text.
    toviError Execute(const QString& sql, const QVariantList& params = {});
    // Runs one statement once per list of params, compiled once (what
    // storing many rows takes); stops at the first failure. Nothing is run
    // for no lists.
    toviError ExecuteRows(const QString& sql, const QList<QVariantList>& rows);
    // Rows changed and the row id inserted by the last successful Execute
    // or ExecuteRows.
    int GetChangedRows() const { return m_nChangedRows; }
    qint64 GetLastInsertId() const { return m_nLastInsertId; }

    // Runs one query and returns all its rows; the caller owns the result.
    // Null on failure (28 for an empty text). The connection stays open.
    std::unique_ptr<CToviRecordset> GetRecordset(const QString& sql, const QVariantList& params = {});
    // The same, then closes the connection; the next command reconnects.
    std::unique_ptr<CToviRecordset> GetDisconnectedRecordset(const QString& sql,
                                                             const QVariantList& params = {});

    toviError GetLastError() const { return m_LastError; }
    // SQLite's message for the last failure; empty after a success.
    const QString& GetLastErrorDescription() const { return m_csLastErrorDescription; }

    // `text` with every apostrophe doubled, for a single-quoted SQL literal
    // (only for SQL that cannot take a bound value).
    static QString FormatStringForUpdate(const QString& text);
    // The value as text: null gives an empty string; numbers, text and dates
    // (ISO) are converted by QVariant.
    static QString Variant2CString(const QVariant& value);
    // The stored form of a date: "YYYY-MM-DD"; empty for an invalid date.
    static QString FormatDate(const QDate& date);
    // A stored date back; an invalid QDate when the text is not "YYYY-MM-DD".
    static QDate ParseDate(const QVariant& value);

    // What Snapshot made.
    enum SnapshotResult
    {
        SnapshotMade,
        SnapshotNotDatabase, // the source is no SQLite database: nothing copied
        SnapshotFailed,
    };
    // A consistent copy of the database `source` in `snapshot` (an existing
    // empty file), made by SQLite's online backup: one read transaction over
    // the source, so pages still in its write-ahead log are included and
    // writers in other connections are not disturbed (a busy source is
    // retried for five seconds). Paths in the file system's encoding, as it
    // lists them. SnapshotFailed with `why`.
    static SnapshotResult Snapshot(const QByteArray& source, const QByteArray& snapshot, QString& why);

protected:
    // The database path named by a connection string; empty when none.
    static QString pathFromConnection(const QString& connection);
    toviError openItem();
    void close();
    toviError ensureConnected();
    // Runs the statement(s) of `sql` to their end; with `rows` (one
    // statement only) it collects the result into a new recordset.
    toviError runQuery(const QString& sql, const QVariantList& params, std::unique_ptr<CToviRecordset>* rows);
    // Binds params to the statement's parameters, as many as it takes.
    toviError bind(sqlite3_stmt* stmt, const QVariantList& params);
    toviError setError(toviError error, const QString& description);
    toviError setSqliteError();
    void clearError();

private:
    QString m_csConnection;
    QString m_csLastErrorDescription;
    toviError m_LastError = toviSuccess;
    sqlite3* m_pDb = nullptr;
    int m_nChangedRows = 0;
    qint64 m_nLastInsertId = 0;
};

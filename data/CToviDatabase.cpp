/*
 * Wraps one SQLite connection named by a connection string. Connect stores the string, and
 * openItem parses it, opens the existing file, sets the busy timeout, defensive mode and WAL, and
 * upgrades the schema. Execute, ExecuteRows and GetRecordset each clear the last error, reopen
 * through ensureConnected if the handle was closed, and run their SQL through runQuery or one
 * prepared statement, binding QVariants with bindValue. Failures are kept by setError as a code
 * plus a text that callers read after an error return. FormatDate, ParseDate and Snapshot work
 * without the connection.
 */
#include "CToviDatabase.h"

#include "CToviProfileSchema.h"

#include "CToviFileException.h"
#include "CToviPathBuilder.h"
#include "toviUtils.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QTime>
#include <limits>
#include <sqlite3.h>

namespace
{
// Milliseconds SQLite waits on a locked database, and the total time Snapshot waits while its copy
// is busy.
constexpr int kBusyTimeoutMs = 5000;

// Finalises on every return path; finalising a null statement, as after a failed prepare, does
// nothing.
struct StatementGuard
{
    sqlite3_stmt* stmt;
    ~StatementGuard() { sqlite3_finalize(stmt); }
};

QString sqliteMessage(sqlite3* db)
{
    return QString::fromUtf8(sqlite3_errmsg(db));
}

// Binds one value; an empty description means success.
QString bindValue(sqlite3_stmt* stmt, int index, const QVariant& value)
{
    int rc = SQLITE_OK;
    // SQLITE_TRANSIENT makes SQLite copy the bytes, since utf8 dies when the lambda returns.
    const auto bindText = [&](const QString& text)
    {
        const QByteArray utf8 = text.toUtf8();
        return sqlite3_bind_text(stmt, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
    };
    // An invalid or null variant, of any type, binds SQL NULL.
    if (!value.isValid() || value.isNull())
        return sqlite3_bind_null(stmt, index) == SQLITE_OK ? QString() : QStringLiteral("bind failed");

    switch (value.typeId())
    {
    case QMetaType::Bool:
        rc = sqlite3_bind_int64(stmt, index, value.toBool() ? 1 : 0);
        break;
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
        rc = sqlite3_bind_int64(stmt, index, value.toLongLong());
        break;
    // Values above the largest qint64 are stored as REAL, so 2^64-1 becomes the double
    // 18446744073709551616.
    case QMetaType::ULongLong:
    {
        const qulonglong n = value.toULongLong();
        rc = n <= qulonglong(std::numeric_limits<qint64>::max())
                 ? sqlite3_bind_int64(stmt, index, qint64(n))
                 : sqlite3_bind_double(stmt, index, double(n));
        break;
    }
    case QMetaType::Float:
    case QMetaType::Double:
        rc = sqlite3_bind_double(stmt, index, value.toDouble());
        break;
    case QMetaType::QByteArray:
    {
        const QByteArray bytes = value.toByteArray();
        // A null pointer would bind NULL, not an empty blob.
        rc = bytes.isEmpty()
                 ? sqlite3_bind_zeroblob(stmt, index, 0)
                 : sqlite3_bind_blob(stmt, index, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
        break;
    }
    case QMetaType::QDate:
    {
        const QDate date = value.toDate();
        // An invalid date binds NULL rather than an empty text.
        rc = date.isValid() ? bindText(CToviDatabase::FormatDate(date)) : sqlite3_bind_null(stmt, index);
        break;
    }
    case QMetaType::QDateTime:
    {
        // SQLite's own time-value form; a StatsItemDate takes a QDate.
        const QDateTime time = value.toDateTime();
        rc = time.isValid() ? bindText(time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")))
                            : sqlite3_bind_null(stmt, index);
        break;
    }
    case QMetaType::QTime:
    {
        const QTime time = value.toTime();
        rc = time.isValid() ? bindText(time.toString(QStringLiteral("HH:mm:ss")))
                            : sqlite3_bind_null(stmt, index);
        break;
    }
    case QMetaType::QString:
        rc = bindText(value.toString());
        break;
    // Other types are stored as their QString form when QVariant can convert them; otherwise the
    // error names the 1-based parameter and its type.
    default:
        if (!value.canConvert<QString>())
            return QStringLiteral("parameter %1 has a type that cannot be stored: %2")
                .arg(index)
                .arg(QString::fromLatin1(value.typeName()));
        rc = bindText(value.toString());
        break;
    }
    // sqlite3_errstr gives the generic text of the code, not the connection's message.
    return rc == SQLITE_OK ? QString() : QString::fromUtf8(sqlite3_errstr(rc));
}

// Whether the text from `tail` holds another statement (or something that is
// not white space or a comment).
bool hasStatement(sqlite3* db, const char* tail, const char* end)
{
    // Prepares each remaining piece in turn. A failed prepare counts as something, since the text
    // is not blank. A null statement that made progress is white space or a comment, so the scan
    // goes on, and stalled progress ends it.
    while (tail < end)
    {
        sqlite3_stmt* stmt = nullptr;
        const char* next = nullptr;
        const int prepared = sqlite3_prepare_v2(db, tail, int(end - tail), &stmt, &next);
        sqlite3_finalize(stmt);
        if (prepared != SQLITE_OK || stmt)
            return true;
        if (next <= tail)
            return false;
        tail = next;
    }
    return false;
}

// Maps SQLite storage classes: integers come back as qlonglong and NULL as an invalid QVariant.
QVariant columnValue(sqlite3_stmt* stmt, int column)
{
    switch (sqlite3_column_type(stmt, column))
    {
    case SQLITE_INTEGER:
        return QVariant(qlonglong(sqlite3_column_int64(stmt, column)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(stmt, column));
    case SQLITE_TEXT:
    {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
        return QVariant(QString::fromUtf8(text, sqlite3_column_bytes(stmt, column)));
    }
    case SQLITE_BLOB:
    {
        const auto* data = static_cast<const char*>(sqlite3_column_blob(stmt, column));
        return QVariant(QByteArray(data, sqlite3_column_bytes(stmt, column)));
    }
    default:
        return QVariant();
    }
}

} // namespace

CToviDatabase::CToviDatabase()
{
    // A failed library start is recorded, not thrown; the next public call begins by clearing it.
    const int rc = sqlite3_initialize();
    if (rc != SQLITE_OK)
        setError(toviErrCom, QString::fromUtf8(sqlite3_errstr(rc)));
}

CToviDatabase::~CToviDatabase()
{
    close();
}

// Turns both an error return of Connect and a CToviFileException thrown inside the call into text
// in why.
bool CToviDatabase::ConnectProfile(const QString& login, QString& why)
{
    try
    {
        if (Connect(CToviPathBuilder::GetProfileDbPath(login)) == toviSuccess)
            return true;
        why = GetLastErrorDescription();
    }
    catch (const CToviFileException& failure)
    {
        why = failure.GetFileName() + QStringLiteral(": ") + failure.GetReason();
    }
    return false;
}

toviError CToviDatabase::Connect(const QString& connection)
{
    clearError();
    if (connection.isEmpty())
        return setError(toviErrDbEmptyConnection,
                        QCoreApplication::translate("CToviDatabase", "The connection string is empty."));
    // The same string while open is not reopened; the match ignores case, so "/p/A.db" and
    // "/p/a.db" share a connection.
    if (m_pDb && m_csConnection.compare(connection, Qt::CaseInsensitive) == 0)
        return toviSuccess;
    // The new string is kept even when the open fails, so ensureConnected retries it on the next
    // call.
    close();
    m_csConnection = connection;
    return openItem();
}

toviError CToviDatabase::Disconnect()
{
    clearError();
    close();
    return toviSuccess;
}

toviError CToviDatabase::Execute(const QString& sql, const QVariantList& params)
{
    clearError();
    if (sql.trimmed().isEmpty())
        return setError(toviErrDbEmptyCommand,
                        QCoreApplication::translate("CToviDatabase", "The SQL text is empty."));
    if (ensureConnected() != toviSuccess)
        return m_LastError;
    // The difference of total changes counts rows changed by every statement of a script, e.g. 3
    // after two updates of 1 and 2 rows.
    const int before = sqlite3_total_changes(m_pDb);
    if (runQuery(sql, params, nullptr) != toviSuccess)
        return m_LastError;
    m_nChangedRows = sqlite3_total_changes(m_pDb) - before;
    // The connection's latest inserted rowid, which stays at an earlier insert when this command
    // inserted nothing.
    m_nLastInsertId = sqlite3_last_insert_rowid(m_pDb);
    return toviSuccess;
}

toviError CToviDatabase::bind(sqlite3_stmt* stmt, const QVariantList& params)
{
    // The count must match exactly: "INSERT INTO t VALUES(?, ?)" with three values fails with
    // "takes 2 parameters; 3 were given". Values bind by position, from 1.
    const int expected = sqlite3_bind_parameter_count(stmt);
    if (expected != params.size())
        return setError(toviErrDb, QCoreApplication::translate(
                                       "CToviDatabase", "The statement takes %1 parameters; %2 were given.")
                                       .arg(expected)
                                       .arg(params.size()));
    for (int i = 0; i < expected; ++i)
    {
        const QString failure = bindValue(stmt, i + 1, params.at(i));
        if (!failure.isEmpty())
            return setError(toviErrDb, failure);
    }
    return toviSuccess;
}

toviError CToviDatabase::ExecuteRows(const QString& sql, const QList<QVariantList>& rows)
{
    clearError();
    if (sql.trimmed().isEmpty())
        return setError(toviErrDbEmptyCommand,
                        QCoreApplication::translate("CToviDatabase", "The SQL text is empty."));
    if (ensureConnected() != toviSuccess)
        return m_LastError;
    // end marks where the text stops for the check that no second statement follows.
    const QByteArray text = sql.toUtf8();
    const char* const end = text.constData() + text.size();
    sqlite3_stmt* stmt = nullptr;
    const char* tail = nullptr;
    const int prepared = sqlite3_prepare_v2(m_pDb, text.constData(), int(text.size()), &stmt, &tail);
    StatementGuard guard{stmt};
    if (prepared != SQLITE_OK)
        return setSqliteError();
    // A null statement means the text held only white space or comments.
    if (!stmt || hasStatement(m_pDb, tail, end))
        return setError(toviErrDb, QCoreApplication::translate("CToviDatabase",
                                                               "Exactly one statement must be given here."));
    const int before = sqlite3_total_changes(m_pDb);
    // No transaction is opened here: in autocommit mode, rows that ran before a failing one stay
    // written.
    for (const QVariantList& params : rows)
    {
        if (bind(stmt, params) != toviSuccess)
            return m_LastError;
        int stepped = SQLITE_ROW;
        // Any rows the statement returns are stepped through and discarded.
        while (stepped == SQLITE_ROW)
            stepped = sqlite3_step(stmt);
        if (stepped != SQLITE_DONE)
            return setSqliteError();
        // Reset readies the statement for the next row; bind() then replaces every parameter.
        sqlite3_reset(stmt);
    }
    m_nChangedRows = sqlite3_total_changes(m_pDb) - before;
    m_nLastInsertId = sqlite3_last_insert_rowid(m_pDb);
    return toviSuccess;
}

// Any failure gives nullptr, with the reason in the last error.
std::unique_ptr<CToviRecordset> CToviDatabase::GetRecordset(const QString& sql, const QVariantList& params)
{
    clearError();
    if (sql.trimmed().isEmpty())
    {
        setError(toviErrDbEmptyCommand,
                 QCoreApplication::translate("CToviDatabase", "The SQL text is empty."));
        return nullptr;
    }
    if (ensureConnected() != toviSuccess)
        return nullptr;
    std::unique_ptr<CToviRecordset> rows;
    if (runQuery(sql, params, &rows) != toviSuccess)
        return nullptr;
    return rows;
}

std::unique_ptr<CToviRecordset> CToviDatabase::GetDisconnectedRecordset(const QString& sql,
                                                                        const QVariantList& params)
{
    // The connection closes even when the query fails; the stored string lets the next call reopen
    // it.
    std::unique_ptr<CToviRecordset> rows = GetRecordset(sql, params);
    close();
    return rows;
}

QString CToviDatabase::FormatStringForUpdate(const QString& text)
{
    return toviDBGetValidString(text);
}

QString CToviDatabase::Variant2CString(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return QString();
    // Dates take the same form that FormatDate gives bound values, so the texts compare equal with
    // stored ones.
    if (value.typeId() == QMetaType::QDate)
        return FormatDate(value.toDate());
    return value.toString();
}

QString CToviDatabase::FormatDate(const QDate& date)
{
    if (!date.isValid())
        return QString();
    int year = 0, month = 0, day = 0;
    date.getDate(&year, &month, &day);
    // Years outside 1 to 9999 fall back to QDate::toString.
    if (year < 1 || year > 9999)
        return date.toString(QStringLiteral("yyyy-MM-dd"));
    // Written digit by digit: imports bind thousands of dates.
    char16_t text[10] = {char16_t('0' + year / 1000),
                         char16_t('0' + year / 100 % 10),
                         char16_t('0' + year / 10 % 10),
                         char16_t('0' + year % 10),
                         u'-',
                         char16_t('0' + month / 10),
                         char16_t('0' + month % 10),
                         u'-',
                         char16_t('0' + day / 10),
                         char16_t('0' + day % 10)};
    // Each part is zero-padded, so a year of 987 fills its four places as 0987, and month and day
    // always take two digits.
    return QString(reinterpret_cast<const QChar*>(text), 10);
}

QDate CToviDatabase::ParseDate(const QVariant& value)
{
    // A QDate passes through; anything else is read as text in exactly the yyyy-MM-dd form.
    if (value.typeId() == QMetaType::QDate)
        return value.toDate();
    const QString text = value.toString();
    const auto digits = [&](qsizetype from, qsizetype count)
    {
        int number = 0;
        for (qsizetype i = from; i < from + count; ++i)
        {
            const char16_t c = text[i].unicode();
            if (c < u'0' || c > u'9')
                return -1;
            number = number * 10 + (c - u'0');
        }
        return number;
    };
    // The length and dash test runs first, so digits() never indexes past the text.
    if (text.size() != 10 || text[4] != QLatin1Char('-') || text[7] != QLatin1Char('-'))
        return QDate();
    const int year = digits(0, 4), month = digits(5, 2), day = digits(8, 2);
    // A non-digit gives -1 and a null QDate; digits that form no real day, such as month 13, give
    // QDate's invalid date.
    return year < 0 || month < 0 || day < 0 ? QDate() : QDate(year, month, day);
}

QString CToviDatabase::pathFromConnection(const QString& connection)
{
    // A plain path, unless it reads as "key=value; ..." pairs.
    if (connection.startsWith(QLatin1Char('/')) || !connection.contains(QLatin1Char('=')))
        return connection;
    // For "Data Source='/x/p.db'; Mode=rw" the first pair matches (its key is simplified and
    // compared ignoring case) and the quotes come off, giving /x/p.db. With no such pair the
    // result is empty, and openItem reports that.
    for (const QString& pair : connection.split(QLatin1Char(';')))
    {
        const qsizetype equals = pair.indexOf(QLatin1Char('='));
        if (equals < 0)
            continue;
        const QString key = pair.left(equals).simplified();
        if (key.compare(QLatin1String("Data Source"), Qt::CaseInsensitive) != 0)
            continue;
        QString value = pair.mid(equals + 1).trimmed();
        if (value.size() >= 2 && (value.front() == QLatin1Char('"') || value.front() == QLatin1Char('\'')) &&
            value.back() == value.front())
            value = value.mid(1, value.size() - 2);
        return value;
    }
    return QString();
}

toviError CToviDatabase::openItem()
{
    // A relative name such as "file:x.db" is turned into "./file:x.db" below.
    QString path = pathFromConnection(m_csConnection);
    if (path.isEmpty())
        return setError(
            toviErrDbEmptyConnection,
            QCoreApplication::translate("CToviDatabase", "The connection string names no database: %1")
                .arg(m_csConnection));
    // This SQLite is built to read "file:" names as URIs even without
    // SQLITE_OPEN_URI; a relative path of that form must stay a file name.
    if (path.startsWith(QLatin1String("file:"), Qt::CaseInsensitive))
        path.prepend(QLatin1String("./"));

    sqlite3* db = nullptr;
    // The file must exist: profile.db comes from CToviProfileSchema, never from
    // a connect to a mistyped path. One thread uses a connection at a time.
    const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &db,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    // On failure SQLite may still hand back a handle; it carries the more precise message and must
    // still be closed.
    if (rc != SQLITE_OK)
    {
        const QString message = db ? sqliteMessage(db) : QString::fromUtf8(sqlite3_errstr(rc));
        sqlite3_close_v2(db);
        return setError(toviErrDb, message + QStringLiteral(": ") + path);
    }
    m_pDb = db;
    sqlite3_extended_result_codes(m_pDb, 1);
    // Statements wait up to kBusyTimeoutMs for another process's lock before failing as busy.
    sqlite3_busy_timeout(m_pDb, kBusyTimeoutMs);
    // Defensive mode refuses SQL features that can corrupt the file, such as writing the schema
    // directly.
    sqlite3_db_config(m_pDb, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    // WAL lets a reader and a writer of two processes work at once; the
    // template is in WAL mode already, so this is usually a no-op. It is also
    // the first read of the file, so a file that is no database fails here.
    char* error = nullptr;
    if (sqlite3_exec(m_pDb, "PRAGMA journal_mode=WAL;", nullptr, nullptr, &error) != SQLITE_OK)
    {
        // The text SQLite filled in is preferred, and is freed with sqlite3_free as SQLite
        // requires.
        const QString message = error ? QString::fromUtf8(error) : sqliteMessage(m_pDb);
        sqlite3_free(error);
        close();
        return setError(toviErrDb, message + QStringLiteral(": ") + path);
    }
    QString why;
    // The upgrade runs on every open; a failure closes the handle, so no caller works on a file
    // that was not upgraded.
    if (!CToviProfileSchema::Upgrade(m_pDb, path, why))
    {
        close();
        return setError(toviErrDb, why);
    }
    return toviSuccess;
}

void CToviDatabase::close()
{
    if (!m_pDb)
        return;
    // Statements are finalised as they finish, so the close is immediate.
    sqlite3_close_v2(m_pDb);
    m_pDb = nullptr;
}

toviError CToviDatabase::ensureConnected()
{
    // A handle closed by close(), as after GetDisconnectedRecordset, is reopened here from the
    // stored string.
    if (m_pDb)
        return toviSuccess;
    if (m_csConnection.isEmpty())
        return setError(toviErrDbEmptyConnection,
                        QCoreApplication::translate("CToviDatabase", "The database is not connected."));
    return openItem();
}

toviError CToviDatabase::runQuery(const QString& sql, const QVariantList& params,
                                  std::unique_ptr<CToviRecordset>* rows)
{
    const QByteArray text = sql.toUtf8();
    const char* tail = text.constData();
    const char* const end = tail + text.size();
    // Parameters and rows belong to one statement; a plain command may be a
    // script of several.
    const bool single = rows || !params.isEmpty();
    while (tail < end)
    {
        sqlite3_stmt* stmt = nullptr;
        const char* next = nullptr;
        const int prepared = sqlite3_prepare_v2(m_pDb, tail, int(end - tail), &stmt, &next);
        StatementGuard guard{stmt};
        if (prepared != SQLITE_OK)
            return setSqliteError();
        // No progress means nothing is left to read.
        if (next <= tail)
            break;
        tail = next;
        if (!stmt)
            continue; // white space or a comment
        // So "SELECT 1; SELECT 2" given to GetRecordset fails before either statement runs, while
        // the same text given to Execute runs both.
        if (single && hasStatement(m_pDb, tail, end))
            return setError(toviErrDb, QCoreApplication::translate("CToviDatabase",
                                                                   "Only one statement may be given here."));

        // A script binds the empty list too, so a "?" inside it fails the count check.
        if (bind(stmt, params) != toviSuccess)
            return m_LastError;

        // Column names are taken before the first step, so a query that returns no rows still
        // names its columns.
        if (rows && !*rows)
        {
            QStringList names;
            for (int c = 0; c < sqlite3_column_count(stmt); ++c)
                names.append(QString::fromUtf8(sqlite3_column_name(stmt, c)));
            *rows = std::make_unique<CToviRecordset>(names, QList<QVariantList>());
        }
        for (;;)
        {
            const int stepped = sqlite3_step(stmt);
            if (stepped == SQLITE_DONE)
                break;
            // An error inside a script stops it; statements already run stay applied.
            if (stepped != SQLITE_ROW)
                return setSqliteError();
            if (rows)
            {
                QVariantList row;
                const int columns = sqlite3_column_count(stmt);
                row.reserve(columns);
                for (int c = 0; c < columns; ++c)
                    row.append(columnValue(stmt, c));
                (*rows)->AddRow(row);
            }
        }
    }
    if (rows && !*rows)
        *rows = std::make_unique<CToviRecordset>(); // a text of comments only
    if (rows)
        (*rows)->MoveFirst();
    return toviSuccess;
}

// Copies the source database into the snapshot file with SQLite's backup API, apart from any open
// connection. The snapshot file must already exist, since it is opened without SQLITE_OPEN_CREATE.
CToviDatabase::SnapshotResult CToviDatabase::Snapshot(const QByteArray& source, const QByteArray& snapshot,
                                                      QString& why)
{
    sqlite3* src = nullptr;
    sqlite3* dst = nullptr;
    const auto closeBoth = [&]
    {
        sqlite3_close_v2(src);
        sqlite3_close_v2(dst);
    };
    int rc = sqlite3_open_v2(source.constData(), &src, SQLITE_OPEN_READWRITE, nullptr);
    if (rc != SQLITE_OK)
    {
        // A failed open may still leave a handle; it is closed before the read-only try, so a
        // source without write access can still be copied.
        sqlite3_close_v2(src);
        src = nullptr;
        rc = sqlite3_open_v2(source.constData(), &src, SQLITE_OPEN_READONLY, nullptr);
    }
    if (rc != SQLITE_OK)
    {
        // src still holds the failed handle here, so its message is read before closeBoth.
        why = QStringLiteral("%1: %2").arg(QFile::decodeName(source), QString::fromUtf8(sqlite3_errmsg(src)));
        closeBoth();
        return SnapshotFailed;
    }
    sqlite3_busy_timeout(src, kBusyTimeoutMs);
    rc = sqlite3_open_v2(snapshot.constData(), &dst, SQLITE_OPEN_READWRITE, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(dst, "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF;", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
    {
        why =
            QStringLiteral("%1: %2").arg(QFile::decodeName(snapshot), QString::fromUtf8(sqlite3_errmsg(dst)));
        closeBoth();
        return SnapshotFailed;
    }
    sqlite3_backup* backup = sqlite3_backup_init(dst, "main", src, "main");
    if (!backup)
    {
        why = QStringLiteral("%1: %2").arg(QFile::decodeName(source), QString::fromUtf8(sqlite3_errmsg(dst)));
        closeBoth();
        return SnapshotFailed;
    }
    int waited = 0;
    do
    {
        // -1 copies every page in one step; a busy or locked source is retried every 20 ms, up to
        // 250 times within the 5000 ms.
        rc = sqlite3_backup_step(backup, -1);
        if ((rc == SQLITE_BUSY || rc == SQLITE_LOCKED) && waited < kBusyTimeoutMs)
        {
            sqlite3_sleep(20);
            waited += 20;
        }
        else
            break;
    } while (true);
    sqlite3_backup_finish(backup);
    // The low byte is the primary code of an extended one, so any SQLITE_NOTADB variant gives
    // SnapshotNotDatabase, with why left as it was.
    const int primary = rc & 0xFF;
    if (primary == SQLITE_NOTADB)
    {
        closeBoth();
        return SnapshotNotDatabase;
    }
    if (rc != SQLITE_DONE)
    {
        why = QStringLiteral("%1: %2").arg(QFile::decodeName(source), QString::fromUtf8(sqlite3_errstr(rc)));
        closeBoth();
        return SnapshotFailed;
    }
    // The destination is closed alone first, so an error while closing it is reported under the
    // snapshot's name; closeBoth then closes only the source.
    rc = sqlite3_close_v2(dst);
    dst = nullptr;
    if (rc != SQLITE_OK)
    {
        why =
            QStringLiteral("%1: %2").arg(QFile::decodeName(snapshot), QString::fromUtf8(sqlite3_errstr(rc)));
        closeBoth();
        return SnapshotFailed;
    }
    closeBoth();
    return SnapshotMade;
}

toviError CToviDatabase::setError(toviError error, const QString& description)
{
    // Returning the code lets callers write return setError(...).
    m_LastError = error;
    m_csLastErrorDescription = description;
    return error;
}

toviError CToviDatabase::setSqliteError()
{
    // The message is read from the current handle m_pDb.
    return setError(toviErrDb, sqliteMessage(m_pDb));
}

void CToviDatabase::clearError()
{
    // Each public call starts here, so the error describes only the latest call.
    m_LastError = toviSuccess;
    m_csLastErrorDescription.clear();
}

#pragma once

// A profile database worked on with SQLite alone, as another program (or an
// older version of this one) would, bypassing the program's own connection.

#include <QFile>
#include <QString>

#include <sqlite3.h>

// Runs the statement(s) of sql on the database file at path; "" when it
// worked, else SQLite's message.
inline QString toviTestSqlite(const QString& path, const QString& sql)
{
    sqlite3* db = nullptr;
    QString result;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) !=
        SQLITE_OK)
        result = QStringLiteral("open failed");
    char* error = nullptr;
    if (result.isEmpty() && sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &error) != SQLITE_OK)
        result = QString::fromUtf8(error ? error : "failed");
    sqlite3_free(error);
    sqlite3_close(db);
    return result;
}

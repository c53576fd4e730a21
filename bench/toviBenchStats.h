#pragma once

// Statistics rows for the benchmarks that need a profile with years of them.

#include "CToviPathBuilder.h"

#include <QDate>
#include <QFile>
#include <QString>

#include <sqlite3.h>

#include <span>

// One statistic item written on every day: its value is base + drift * n +
// a small wobble, n counting the days from the first.
struct toviBenchStatTag
{
    const char* name;
    const char* group;
    const char* storage;
    int category;
    double base;
    double drift = 0;
};

// Writes the items on every day from first to last into login's profile
// database in one transaction; false when anything failed.
inline bool toviBenchWriteStats(const QString& login, const QDate& first, const QDate& last,
                                std::span<const toviBenchStatTag> items)
{
    sqlite3* db = nullptr;
    sqlite3_stmt* insert = nullptr;
    bool ok =
        sqlite3_open(QFile::encodeName(CToviPathBuilder::GetProfileDbPath(login)).constData(), &db) ==
            SQLITE_OK &&
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(db,
                           "INSERT INTO StatsItem (StatsItemDate, StatsItemName, StatsItemValue, "
                           "StatsItemCategory, StatsItemGroup, StatsItemStorage) VALUES (?, ?, ?, ?, ?, ?)",
                           -1, &insert, nullptr) == SQLITE_OK;
    int n = 0;
    for (QDate day = first; ok && day <= last; day = day.addDays(1), ++n)
        for (const toviBenchStatTag& item : items)
        {
            const QByteArray iso = day.toString(Qt::ISODate).toLatin1();
            sqlite3_bind_text(insert, 1, iso.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(insert, 2, item.name, -1, SQLITE_STATIC);
            sqlite3_bind_double(insert, 3, item.base + item.drift * n + (n * 7 % 11) * 0.1);
            sqlite3_bind_int(insert, 4, item.category);
            sqlite3_bind_text(insert, 5, item.group, -1, SQLITE_STATIC);
            sqlite3_bind_text(insert, 6, item.storage, -1, SQLITE_STATIC);
            ok = sqlite3_step(insert) == SQLITE_DONE && sqlite3_reset(insert) == SQLITE_OK;
        }
    sqlite3_finalize(insert);
    ok = ok && sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return ok;
}

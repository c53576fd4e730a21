// Child process of the concurrency test (test_database.cpp): one more process
// writing the same profile database.
//
//   tovi_db_child <database> <tag> <rows> <go-file> [<my-half-file> <other-half-file>]
//
// Waits until <go-file> exists (so that all writers start together), then
// inserts <rows> StatsItem rows named <tag>, one statement each, in bursts of
// four with a short pause between bursts (so that the writers' work spans the
// same time), and every tenth row reads the table back through a disconnected
// recordset, which closes the connection so that the next insert reconnects.
// With the two half files, halfway through it creates its own and waits for
// the other writer's, so the two certainly write at the same time however
// the machine schedules them. Prints SQLite's message on failure. Exit codes:
// 0 done, 2 bad arguments, 3 connect failed, 4 an insert failed, 5 a read
// failed, 6 the go-file or the other half file never came.
#include "CToviDatabase.h"

#include <QDate>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <cstdio>

namespace
{
bool waitFor(const QString& file)
{
    QDeadlineTimer deadline(30000);
    while (!QFileInfo::exists(file))
    {
        if (deadline.hasExpired())
            return false;
        QThread::usleep(500);
    }
    return true;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 5 && argc != 7)
        return 2;
    const QString database = QString::fromLocal8Bit(argv[1]);
    const QString tag = QString::fromLocal8Bit(argv[2]);
    const int rows = QString::fromLocal8Bit(argv[3]).toInt();
    const QString go = QString::fromLocal8Bit(argv[4]);
    const QString myHalf = argc == 7 ? QString::fromLocal8Bit(argv[5]) : QString();
    const QString otherHalf = argc == 7 ? QString::fromLocal8Bit(argv[6]) : QString();
    if (!waitFor(go))
        return 6;

    CToviDatabase db;
    if (db.Connect(database) != toviSuccess)
    {
        std::fprintf(stderr, "connect: %s\n", qPrintable(db.GetLastErrorDescription()));
        return 3;
    }
    for (int i = 0; i < rows; ++i)
    {
        if (i == rows / 2 && !myHalf.isEmpty())
        {
            QFile(myHalf).open(QIODevice::WriteOnly);
            if (!waitFor(otherHalf))
                return 6;
        }
        const toviError result = db.Execute(
            QStringLiteral("INSERT INTO StatsItem (StatsItemDate, StatsItemName, StatsItemValue, "
                           "StatsItemCategory, StatsItemGroup, StatsItemStorage) VALUES (?, ?, ?, 1, ?, ?)"),
            {QDate(2006, 4, 1).addDays(i % 30), tag, double(i), QStringLiteral("Writers"),
             QStringLiteral("$PRECISION0")});
        if (result != toviSuccess)
        {
            std::fprintf(stderr, "insert %d: %s\n", i, qPrintable(db.GetLastErrorDescription()));
            return 4;
        }
        if (i % 4 == 3)
            QThread::msleep(2);
        if (i % 10 == 9)
        {
            const auto read = db.GetDisconnectedRecordset(
                QStringLiteral("SELECT COUNT(*) FROM StatsItem WHERE StatsItemName = ?"), {tag});
            if (!read || read->GetValue(0).toInt() < i + 1)
            {
                std::fprintf(stderr, "read %d: %s\n", i, qPrintable(db.GetLastErrorDescription()));
                return 5;
            }
        }
    }
    return 0;
}

// A second writer of a profile for the tests of two writers at once: runs
// one kind of change over and over through the program's own classes, in a
// process of its own.
//
//   tovi_writer LOGIN schedule DAY COUNT SOURCE PART   a workout on each of COUNT days
//   tovi_writer LOGIN remind DAY COUNT                 a reminder on each of COUNT days
//   tovi_writer LOGIN marks DAY COUNT                  the statistics mark, day by day
//   tovi_writer LOGIN import FILE                      a statistics import
//   tovi_writer LOGIN backup PREFIX COUNT              COUNT backups PREFIX-<n>.pbk
//   tovi_writer LOGIN hold MS                          the profile's lock, held MS ms
//
// Days are "yyyy-MM-dd". It prints "go" on standard output once it is ready
// and waits for a line on standard input before it starts, so that the test
// starts both writers together. Exit 0 when every change succeeded.

#include "CToviBackup.h"
#include "CToviCalendarData.h"
#include "CToviProfileLock.h"
#include "CToviStatsCsv.h"

#include <QDate>
#include <QString>
#include <QThread>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace
{
QString arg(char** argv, int i)
{
    return QString::fromLocal8Bit(argv[i]);
}

void waitForStart()
{
    std::printf("go\n");
    std::fflush(stdout);
    char line[16];
    if (!std::fgets(line, sizeof line, stdin))
        std::exit(9);
}

int fail(const QString& why)
{
    std::fprintf(stderr, "tovi_writer: %s\n", qUtf8Printable(why));
    return 1;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc < 4)
        return fail(QStringLiteral("usage: tovi_writer LOGIN COMMAND ARGS"));
    const QString login = arg(argv, 1);
    const QString command = arg(argv, 2);
    int failures = 0;
    if (command == QLatin1String("schedule") && argc == 7)
    {
        const QDate first = QDate::fromString(arg(argv, 3), Qt::ISODate);
        const int count = std::atoi(argv[4]);
        waitForStart();
        CToviCalendarData calendar(login);
        for (int i = 0; i < count; ++i)
            if (!calendar.Schedule({first.addDays(i)},
                                   {{arg(argv, 5), arg(argv, 6), QStringLiteral("workout")}}))
                failures += fail(calendar.GetLastError());
    }
    else if ((command == QLatin1String("remind") || command == QLatin1String("marks")) && argc == 5)
    {
        const QDate first = QDate::fromString(arg(argv, 3), Qt::ISODate);
        const int count = std::atoi(argv[4]);
        waitForStart();
        CToviCalendarData calendar(login);
        for (int i = 0; i < count; ++i)
        {
            const bool done = command == QLatin1String("remind")
                                  ? calendar.SetReminder(first.addDays(i), 1, QStringLiteral("R%1").arg(i))
                                  : calendar.SetStatistics(QList<QDate>{first.addDays(i)});
            if (!done)
                failures += fail(calendar.GetLastError());
        }
    }
    else if (command == QLatin1String("import") && argc == 4)
    {
        CToviStatsCsv csv(login, {QStringLiteral("cm"), QStringLiteral("kg"), QStringLiteral("km")});
        if (!csv.Read(arg(argv, 3)))
            return fail(csv.GetLastError());
        waitForStart();
        int stored = 0;
        if (!csv.Store(stored))
            return fail(csv.GetLastError());
        std::printf("%d\n", stored);
    }
    else if (command == QLatin1String("backup") && argc == 5)
    {
        const int count = std::atoi(argv[4]);
        waitForStart();
        for (int i = 0; i < count; ++i)
        {
            CToviBackup backup;
            const QString target = arg(argv, 3) + QStringLiteral("-%1.pbk").arg(i);
            if (backup.Backup(login, target) != CToviBackup::Ok)
                failures += fail(backup.GetErrorString());
        }
    }
    else if (command == QLatin1String("hold") && argc == 4)
    {
        const CToviProfileLock lock(login);
        if (!lock.IsLocked())
            return fail(lock.GetErrorString());
        waitForStart();
        QThread::msleep(std::strtoul(argv[3], nullptr, 10));
    }
    else
        return fail(QStringLiteral("unknown command or arguments"));
    return failures == 0 ? 0 : 1;
}

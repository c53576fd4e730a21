// The process that the backup tests kill halfway. It runs one backup or
// restore and stops in the middle of the first entry it copies in more than
// one chunk, saying "paused" on standard output, then waits to be killed:
//
//   tovi_backup_helper restore <backup> <profile folder>
//   tovi_backup_helper backup <login> <target>
//
// When no entry needs several chunks it finishes and says "result <n>".
#include "CToviBackup.h"

#include <QCoreApplication>
#include <QString>
#include <cstdio>
#include <unistd.h>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 4)
        return 2;
    const QString command = QString::fromLocal8Bit(argv[1]);
    const QString first = QString::fromLocal8Bit(argv[2]);
    const QString second = QString::fromLocal8Bit(argv[3]);
    const auto pauseMidway = [](const CToviBackupProgress& progress)
    {
        if (progress.done > 0 && progress.done < progress.total)
        {
            std::puts("paused");
            std::fflush(stdout);
            for (;;)
                ::pause();
        }
        return true;
    };
    CToviBackup backup;
    CToviBackup::Result result;
    if (command == "restore")
        result = backup.Restore(first, second, pauseMidway);
    else if (command == "backup")
        result = backup.Backup(first, second, pauseMidway);
    else
        return 2;
    std::printf("result %d %s\n", int(result), qPrintable(backup.GetErrorString()));
    return 0;
}

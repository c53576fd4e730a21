// Runs part (c) of bench_library on its own, in a temporary data folder.

#include "CToviPathBuilder.h"
#include "bench_library_transfer.h"
#include "toviBench.h"

#include <QCoreApplication>
#include <QTemporaryDir>

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    QTemporaryDir data;
    if (!data.isValid() || !qputenv("XDG_DATA_HOME", data.path().toUtf8()) ||
        !qputenv("HOME", data.path().toUtf8()))
        return 1;
    CToviPathBuilder::Initialize();
    if (!toviBenchInitialize(argc, argv))
        return 1;
    const int result = benchTransfer();
    benchmark::Shutdown();
    return result;
}

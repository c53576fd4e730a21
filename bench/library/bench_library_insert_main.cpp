// Runs part (b) of bench_library on its own.

#include "bench_library_insert.h"

#include <QCoreApplication>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    return benchInsertions();
}

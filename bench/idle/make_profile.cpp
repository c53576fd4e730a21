// Makes the profile the idle benchmark logs in to: bench_idle_profile LOGIN
// PASSWORD adds it, with its files, to the profiles file of the data folder
// that XDG_DATA_HOME names. Exit status 0 when it was made.

#include "CToviPathBuilder.h"
#include "CToviProfileCollection.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 3)
    {
        std::fprintf(stderr, "usage: bench_idle_profile LOGIN PASSWORD\n");
        return 2;
    }
    CToviProfileCollection profiles(CToviPathBuilder::GetProfilesFile());
    if (!profiles.CreateEntity(QString::fromLocal8Bit(argv[1]), argv[2]) ||
        profiles.Serialize() != toviSuccess)
    {
        std::fprintf(stderr, "the profile was not made: %s\n", qUtf8Printable(profiles.GetErrorString()));
        return 1;
    }
    return 0;
}

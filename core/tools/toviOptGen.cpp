// Writes the application options file for an installation folder:
//   toviOptGen <installation folder> <output file>
#include "CToviPathBuilder.h"
#include "toviPrivateFiles.h"

#include <QSaveFile>
#include <QString>
#include <cstdio>

// Asks CToviPathBuilder for the default options content of the installation folder given first and
// writes it to the second path through QSaveFile, which replaces the target only on commit. A
// wrong number of arguments exits with 2; failing to open, writing short or failing to commit
// exits with 1.
int main(int argc, char** argv)
{
    if (argc != 3)
    {
        std::fprintf(stderr, "usage: toviOptGen <installation folder> <output file>\n");
        return 2;
    }
    const QByteArray content = CToviPathBuilder::GetOptionsDataDefault(QString::fromLocal8Bit(argv[1]));
    QSaveFile file(QString::fromLocal8Bit(argv[2]));
    if (!toviOpenSave(file) || file.write(content) != content.size() || !file.commit())
    {
        std::fprintf(stderr, "toviOptGen: cannot write %s: %s\n", argv[2], qPrintable(file.errorString()));
        return 1;
    }
    return 0;
}

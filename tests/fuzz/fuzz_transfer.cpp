// Any bytes as a transfer file: its type read from the marker and its
// document read for either module, as an import does. Bytes that are no
// transfer file are also enciphered as the document of one, so that the
// document's reading is fuzzed too (seeds: transfer files and item
// documents). What is read is written again and must read back.
#include "CToviTransferFile.h"
#include "toviFuzz.h"

#include <cstdint>
#include <cstdlib>

namespace
{
// Reads the file at path for both modules; false when neither reads it.
bool readBack(const QString& path)
{
    toviModuleType type = toviModuleWorkout;
    const bool typed = CToviTransferFile::ReadType(path, type);
    bool read = false;
    for (const toviModuleType module : {toviModuleWorkout, toviModuleDiet})
    {
        QString text, error;
        if (!CToviTransferFile::Read(path, module, text, error))
        {
            if (error.isEmpty() || !text.isEmpty())
                std::abort();
            continue;
        }
        // Only the module of the marker reads a file.
        if (!typed || module != type || text.isEmpty())
            std::abort();
        read = true;
        // Sent on again: the program must read what it writes.
        const QString copy = toviFuzzRoot() + QStringLiteral("/scratch/copy.tvp");
        const QString word = module == toviModuleWorkout ? QStringLiteral("workout") : QStringLiteral("diet");
        if (!CToviTransferFile::Write(copy, text, word, error))
            continue; // too large to send: refused with a message
        QString again;
        toviModuleType copyType = toviModuleDiet;
        if (!CToviTransferFile::ReadType(copy, copyType) || copyType != module ||
            !CToviTransferFile::Read(copy, module, again, error) || again.isEmpty())
            std::abort();
    }
    return read;
}
} // namespace

TOVI_FUZZ_INITIALIZE()

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString path = toviFuzzWrite(QStringLiteral("input.tvp"), data, size);
    if (readBack(path))
        return 0;
    const QByteArray file = CToviTransferFile::Encode(
        QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)), QStringLiteral("workout"));
    if (file.isEmpty())
        return 0;
    const QString wrapped = toviFuzzRoot() + QStringLiteral("/scratch/wrapped.tvp");
    QFile out(wrapped);
    if (!out.open(QIODevice::WriteOnly) || out.write(file) != file.size())
        std::abort();
    out.close();
    readBack(wrapped);
    return 0;
}

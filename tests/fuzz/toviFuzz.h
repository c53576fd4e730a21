#pragma once

// Shared by the fuzz targets: a scratch home and data folder made once per
// process under TMPDIR (removed at exit), so no input can reach the real
// user's profiles, and the program's paths set up there.
//
//   TOVI_FUZZ_INITIALIZE()   (or call toviFuzzSetUp() from a LLVMFuzzerInitialize of its own)
//
// toviFuzzScratch() gives a folder of its own under it that the target may
// fill and empty freely.

#include "CToviPathBuilder.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <cstdlib>
#include <unistd.h>

inline QString& toviFuzzRoot()
{
    static QString root;
    return root;
}

inline void toviFuzzSetUp()
{
    // Every input writes its files and takes them away again: scripts/fuzz
    // points TMPDIR at a memory file system, where that costs no disk (on one
    // mounted with "discard" each removed file waits for the disk), and
    // removes what a crashed target leaves there.
    QByteArray base = qgetenv("TMPDIR");
    if (base.isEmpty())
        base = "/tmp";
    QByteArray pattern = base + "/tovifuzz.XXXXXX";
    if (!::mkdtemp(pattern.data()))
        std::abort();
    toviFuzzRoot() = QFile::decodeName(pattern);
    const QString root = toviFuzzRoot();
    for (const char* sub : {"home", "data", "config", "cache", "scratch"})
        QDir().mkpath(root + QLatin1Char('/') + QLatin1String(sub));
    qputenv("HOME", QFile::encodeName(root + QStringLiteral("/home")));
    qputenv("XDG_DATA_HOME", QFile::encodeName(root + QStringLiteral("/data")));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(root + QStringLiteral("/config")));
    qputenv("XDG_CACHE_HOME", QFile::encodeName(root + QStringLiteral("/cache")));
    CToviPathBuilder::Initialize();
    if (!CToviPathBuilder::IsValid())
        std::abort();
    std::atexit([] { QDir(toviFuzzRoot()).removeRecursively(); });
}

// A folder for one input: emptied and made again on every call.
inline QString toviFuzzScratch()
{
    const QString scratch = toviFuzzRoot() + QStringLiteral("/scratch");
    QDir(scratch).removeRecursively();
    QDir().mkpath(scratch);
    return scratch;
}

// Writes data to name inside the scratch folder and returns its path.
inline QString toviFuzzWrite(const QString& name, const uint8_t* data, size_t size)
{
    const QString path = toviFuzzScratch() + QLatin1Char('/') + name;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(reinterpret_cast<const char*>(data), qint64(size)) != qint64(size))
        std::abort();
    return path;
}

// The set-up of a target that needs nothing more than the scratch folders.
#define TOVI_FUZZ_INITIALIZE()                                                                               \
    extern "C" int LLVMFuzzerInitialize(int*, char***)                                                       \
    {                                                                                                        \
        toviFuzzSetUp();                                                                                     \
        return 0;                                                                                            \
    }

#pragma once

// Shared by the targets that read for a profile of the profiles file (their
// libraries include toviLogin).
//
// The profile is made once, in LLVMFuzzerInitialize, and no input changes it:
// the readers that use it only read (the import previews plan, they never
// store), so every input meets the profile as it was made.

#include "CToviPathBuilder.h"
#include "CToviProfileCollection.h"
#include "CToviXmlDocument.h"
#include "CToviXmlNode.h"
#include "CToviXmlNodeList.h"
#include "toviFuzz.h"

#include <QByteArray>
#include <QFile>
#include <QStringList>

#include <cstdlib>

// The exercises the profile's library keeps: the ones the seeds of the
// workout history name, a strength exercise (1RM) and an aerobic one
// (Duration, Distance). The shipped library holds thousands of entries, and a
// preview reads the library afresh: with all of them, reading it would be
// nearly all of the time an input takes.
inline const QStringList& toviFuzzLibraryKept()
{
    static const QStringList kept{
        QStringLiteral("3/4 Sit-Up"), QStringLiteral("90/90 Hamstring"), QStringLiteral("Barbell Squat"),
        QStringLiteral("Bench Press - Powerlifting"), QStringLiteral("Running, Treadmill")};
    return kept;
}

// Cuts the profile's library (a copy of the shipped one) down to the
// exercises above, each entry kept byte for byte. The entries are found in
// the text: the whole library in a DOM would take longer than a run spends
// on many thousands of inputs. What is left must read as a library of
// exactly those entries.
inline void toviFuzzTrimLibrary(const QString& login)
{
    const QString path = CToviPathBuilder::GetProfileLibraryDataPath(login);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        std::abort();
    const QByteArray shipped = file.readAll();
    file.close();
    const QByteArray open = "<library>";
    const QByteArray close = "</item>";
    const qsizetype body = shipped.indexOf(open);
    if (body < 0)
        std::abort();
    QByteArray trimmed = shipped.left(body + open.size());
    for (const QString& name : toviFuzzLibraryKept())
    {
        const qsizetype at = shipped.indexOf("type=\"workout\" name=\"" + name.toLatin1() + "\">");
        const qsizetype from = at < 0 ? -1 : shipped.lastIndexOf("<item ", at);
        const qsizetype to = at < 0 ? -1 : shipped.indexOf(close, at);
        if (from < 0 || to < 0)
            std::abort();
        trimmed += "\n  " + shipped.mid(from, to + close.size() - from);
    }
    trimmed += "\n</library>\n";
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(trimmed) != trimmed.size())
        std::abort();
    file.close();

    CToviXmlDocument library;
    if (library.Load(path) != 1)
        std::abort();
    const CToviXmlNodeList items = library.AsNode().FindNodes(QStringLiteral("item"));
    QStringList names;
    for (int i = 0; i < items.Count(); ++i)
        names << items.Node(i).GetValue(QStringLiteral("name"));
    if (names != toviFuzzLibraryKept())
        std::abort();
}

// The set-up of a target that reads for a profile: the scratch folders, and
// login entered in the profiles file (password "pw") with its library cut
// down.
#define TOVI_FUZZ_INITIALIZE_PROFILE(login)                                                                  \
    extern "C" int LLVMFuzzerInitialize(int*, char***)                                                       \
    {                                                                                                        \
        toviFuzzSetUp();                                                                                     \
        CToviProfileCollection profiles(CToviPathBuilder::GetProfilesFile());                                \
        if (!profiles.CreateEntity(login, "pw") || profiles.Serialize() != toviSuccess)                      \
            std::abort();                                                                                    \
        toviFuzzTrimLibrary(login);                                                                          \
        return 0;                                                                                            \
    }

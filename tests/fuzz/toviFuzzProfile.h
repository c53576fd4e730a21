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
#include "toviFuzz.h"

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
// exercises above; aborts when one of them is not in it.
inline void toviFuzzTrimLibrary(const QString& login)
{
    const QString path = CToviPathBuilder::GetProfileLibraryDataPath(login);
    CToviXmlDocument library;
    if (library.Load(path) != 1)
        std::abort();
    QStringList names;
    for (const QString& name : toviFuzzLibraryKept())
        names << QStringLiteral("@name = \"%1\"").arg(name);
    CToviXmlNode root = library.AsNode();
    root.RemoveNodes(QStringLiteral("item[not(%1)]").arg(names.join(QStringLiteral(" or "))));
    if (root.NumNodes() == 0 || library.Save(path) != 1)
        std::abort();
    CToviXmlDocument again;
    if (again.Load(path) != 1 ||
        again.AsNode().FindNodes(QStringLiteral("item")).Count() != toviFuzzLibraryKept().size())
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

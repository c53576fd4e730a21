#pragma once

// Shared by the targets that read for a profile of the profiles file (their
// libraries include toviLogin).

#include "CToviProfileCollection.h"
#include "toviFuzz.h"

#include <cstdlib>

// The set-up of a target that reads for a profile: the scratch folders, and
// login entered in the profiles file (password "pw").
#define TOVI_FUZZ_INITIALIZE_PROFILE(login)                                                                  \
    extern "C" int LLVMFuzzerInitialize(int*, char***)                                                       \
    {                                                                                                        \
        toviFuzzSetUp();                                                                                     \
        CToviProfileCollection profiles(CToviPathBuilder::GetProfilesFile());                                \
        if (!profiles.CreateEntity(login, "pw") || profiles.Serialize() != toviSuccess)                      \
            std::abort();                                                                                    \
        return 0;                                                                                            \
    }

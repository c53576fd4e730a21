#pragma once

// Shared by the targets of the files of fixed-size records (the profiles
// file, the dynamic variables file): whatever a collection loaded, it writes
// back to its file and loads again unchanged.

#include "toviError.h"

#include <QStringList>

#include <cstdlib>

// `lines` is what `listed(collection)` gave after loading.
template <class Collection, class Lister>
void toviFuzzRewriteRecords(Collection& collection, const QStringList& lines, Lister listed)
{
    if (collection.GetCount() == 0)
        return; // saving nothing deletes the file
    if (collection.Serialize() != toviSuccess)
        std::abort();
    Collection again(collection.GetPath());
    if (listed(again) != lines)
        std::abort();
}

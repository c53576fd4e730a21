#pragma once

#include "toviCoreGlobal.h"

#include <QStringList>

// A string list with an in-place, stable Sort by text or by leading time of
// day. The calendar's rows begin with a time followed by the
// marker "_ENDTIME_".
class TOVICORE_EXPORT CToviStringArray : public QStringList
{
public:
    using QStringList::QStringList;
    CToviStringArray() = default;
    CToviStringArray(const QStringList& other) : QStringList(other) {}
    virtual ~CToviStringArray() = default;

    // 0: ascending, case-insensitive and locale-aware text order of the whole
    // strings; 1: ascending time of day of the text before the first
    // "_ENDTIME_" (unparsable = midnight); any other mode: unchanged.
    // Bubble sort: equal elements keep their order.
    void Sort(int mode);
};

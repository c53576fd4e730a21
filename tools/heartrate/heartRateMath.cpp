/*
 * Builds the five training zones from integer resting and maximum rates, plus a rough maximum from
 * age. Bad rates yield an empty list and a reason in `error`, an English source text in the
 * "toviHeartRate" context that the dialog translates.
 */
#include "heartRateMath.h"

#include <cmath>

// Marks the texts the tool translates where it shows them; the arithmetic
// itself needs no Qt.
#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(scope, text) text
#endif

int toviEstimatedMaxRate(int age)
{
    // No range check; age 30 gives 190.
    return 220 - age;
}

std::vector<toviHeartZone> toviKarvonenZones(int resting, int maximum, std::string& error)
{
    error.clear();
    // The range test comes first, so the ordering message only appears for rates that are both in
    // range.
    if (resting <= 0 || maximum <= 0 || resting > 250 || maximum > 250)
        error = QT_TRANSLATE_NOOP(
            "toviHeartRate", "Enter resting and maximum heart rates between 1 and 250 beats per minute.");
    else if (maximum <= resting)
        error = QT_TRANSLATE_NOOP("toviHeartRate",
                                  "The maximum heart rate must be above the resting heart rate.");
    if (!error.empty())
        return {};
    static const char* const names[] = {
        QT_TRANSLATE_NOOP("toviHeartRate", "Very light"), QT_TRANSLATE_NOOP("toviHeartRate", "Light"),
        QT_TRANSLATE_NOOP("toviHeartRate", "Moderate"), QT_TRANSLATE_NOOP("toviHeartRate", "Hard"),
        QT_TRANSLATE_NOOP("toviHeartRate", "Maximum")};
    const int reserve = maximum - resting;
    std::vector<toviHeartZone> zones;
    for (int i = 0; i < 5; ++i)
    {
        // Example, resting 60 and maximum 190: the reserve is 130, so zone 1 runs from 60 + 65 =
        // 125 to 60 + 78 = 138. Neighbouring zones share a bound, and zone 5 ends at the maximum
        // itself.
        const int lowPercent = 50 + 10 * i;
        const int highPercent = lowPercent + 10;
        zones.push_back({i + 1, lowPercent, highPercent,
                         int(std::lround(resting + reserve * lowPercent / 100.0)),
                         int(std::lround(resting + reserve * highPercent / 100.0)), names[i]});
    }
    return zones;
}

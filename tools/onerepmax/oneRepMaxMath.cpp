/*
 * Two one-rep-max estimates from a set, each giving 0 outside 1 to 36 repetitions or for a
 * non-positive weight, plus a table of percentages of a maximum.
 */
#include "oneRepMaxMath.h"

namespace
{
bool Valid(double weight, int reps)
{
    return weight > 0 && reps >= 1 && reps <= 36;
}
} // namespace

double toviEpley(double weight, int reps)
{
    if (!Valid(weight, reps))
        return 0;
    // One repetition returns the weight itself. The formula would otherwise give 1.033 times it.
    return reps == 1 ? weight : weight * (1.0 + reps / 30.0);
}

double toviBrzycki(double weight, int reps)
{
    if (!Valid(weight, reps))
        return 0;
    return weight * 36.0 / (37.0 - reps);
}

std::vector<toviPercentRow> toviPercentTable(double oneRepMax)
{
    std::vector<toviPercentRow> rows;
    // Steps of 5 from 100 down to 50 give 11 rows.
    for (int percent = 100; percent >= 50; percent -= 5)
        rows.push_back({percent, oneRepMax * percent / 100.0});
    return rows;
}

#pragma once

// The plate calculator's arithmetic: which plates go on each side of a bar to
// reach a target load, from the plates on hand.

#include <optional>
#include <utility>
#include <vector>

// A plate size and how many plates of it are on hand (both sides together).
struct toviPlateStock
{
    double size = 0;
    int count = 0;
};

// A load that can be made: the total with the bar, and the plates on each
// side, heaviest first, as (size, count) pairs.
struct toviPlateLoad
{
    double total = 0;
    std::vector<std::pair<double, int>> perSide;
};

struct toviPlateResult
{
    // The target made exactly, with the fewest plates.
    std::optional<toviPlateLoad> exact;
    // Otherwise the nearest loads that can be made below and above the
    // target (either may be missing).
    std::optional<toviPlateLoad> below;
    std::optional<toviPlateLoad> above;
};

// Weights are taken to the nearest thousandth of the unit. Plates come in
// pairs, one per side, so an odd plate left over is not used; sizes or
// counts that are not positive are ignored. A target below the bar can only
// be met from above (the bare bar).
toviPlateResult toviComputePlates(double target, double bar, const std::vector<toviPlateStock>& stock);

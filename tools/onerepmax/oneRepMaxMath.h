#pragma once

// One-rep-max estimates from a set of several repetitions.

#include <vector>

// The formulas hold for 1 to 36 repetitions (Brzycki's divides by 37 - reps);
// below or above, and for a weight that is not positive, they give 0.
// One repetition is the lift itself for both.
double toviEpley(double weight, int reps);   // weight * (1 + reps / 30)
double toviBrzycki(double weight, int reps); // weight * 36 / (37 - reps)

struct toviPercentRow
{
    int percent;
    double weight;
};

// 100 %, 95 % ... 50 % of a one-rep max.
std::vector<toviPercentRow> toviPercentTable(double oneRepMax);

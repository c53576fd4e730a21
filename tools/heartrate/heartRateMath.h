#pragma once

// Heart-rate training zones by the Karvonen formula: a zone's bounds are the
// resting rate plus a share of the heart-rate reserve (maximum - resting).

#include <string>
#include <vector>

struct toviHeartZone
{
    int number;     // 1 to 5
    int lowPercent; // of the reserve
    int highPercent;
    int low; // beats per minute, rounded
    int high;
    const char* name;
};

// The estimated maximum for an age: 220 - age.
int toviEstimatedMaxRate(int age);
// The five zones 50-60, 60-70, 70-80, 80-90 and 90-100 % of the reserve.
// Empty, with error set, when the rates do not make sense (resting not
// positive, maximum not above resting, or either above 250).
std::vector<toviHeartZone> toviKarvonenZones(int resting, int maximum, std::string& error);

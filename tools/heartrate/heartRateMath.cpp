#include "heartRateMath.h"

#include <cmath>

int toviEstimatedMaxRate(int age)
{
    return 220 - age;
}

std::vector<toviHeartZone> toviKarvonenZones(int resting, int maximum, std::string& error)
{
    error.clear();
    if (resting <= 0 || maximum <= 0 || resting > 250 || maximum > 250)
        error = "Enter resting and maximum heart rates between 1 and 250 beats per minute.";
    else if (maximum <= resting)
        error = "The maximum heart rate must be above the resting heart rate.";
    if (!error.empty())
        return {};
    static const char* const names[] = {"Very light", "Light", "Moderate", "Hard", "Maximum"};
    const int reserve = maximum - resting;
    std::vector<toviHeartZone> zones;
    for (int i = 0; i < 5; ++i)
    {
        const int lowPercent = 50 + 10 * i;
        const int highPercent = lowPercent + 10;
        zones.push_back({i + 1, lowPercent, highPercent,
                         int(std::lround(resting + reserve * lowPercent / 100.0)),
                         int(std::lround(resting + reserve * highPercent / 100.0)), names[i]});
    }
    return zones;
}

#include "platesMath.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <iterator>
#include <map>
#include <numeric>

namespace
{
long long Milli(double value)
{
    return std::llround(value * 1000.0);
}

struct Pair
{
    long long size; // in steps
    double weight;  // as given
};
} // namespace

toviPlateResult toviComputePlates(double target, double bar, const std::vector<toviPlateStock>& stock)
{
    // Merge equal sizes, then keep pairs only.
    std::map<long long, std::pair<double, int>, std::greater<>> pairs;
    for (const toviPlateStock& plate : stock)
        if (plate.size > 0 && plate.count > 0 && Milli(plate.size) > 0)
        {
            auto& entry = pairs[Milli(plate.size)];
            entry.first = plate.size;
            entry.second += plate.count;
        }
    for (auto it = pairs.begin(); it != pairs.end();)
    {
        it->second.second /= 2;
        it = it->second.second > 0 ? std::next(it) : pairs.erase(it);
    }
    // Work in steps of the largest common divisor of the sizes.
    long long step = 0;
    for (const auto& [milli, entry] : pairs)
        step = std::gcd(step, milli);
    std::vector<Pair> items; // one per pair, heaviest first
    long long most = 0;
    for (const auto& [milli, entry] : pairs)
        for (int i = 0; i < entry.second; ++i)
        {
            items.push_back({milli / step, entry.first});
            most += milli / step;
        }

    // fewest[s]: the fewest pairs whose sizes add up to s steps per side;
    // last[s]: the item added last on that way.
    constexpr int kNone = INT_MAX;
    std::vector<int> fewest(std::size_t(most) + 1, kNone);
    std::vector<int> last(std::size_t(most) + 1, -1);
    fewest[0] = 0;
    for (int i = 0; i < int(items.size()); ++i)
        for (long long s = most; s >= items[i].size; --s)
        {
            const int from = fewest[std::size_t(s - items[i].size)];
            if (from != kNone && from + 1 < fewest[std::size_t(s)])
            {
                fewest[std::size_t(s)] = from + 1;
                last[std::size_t(s)] = i;
            }
        }

    const auto loadOf = [&](long long s)
    {
        toviPlateLoad load;
        load.total = bar + 2.0 * double(s * step) / 1000.0;
        std::map<long long, std::pair<double, int>, std::greater<>> used;
        while (s > 0)
        {
            const Pair& item = items[std::size_t(last[std::size_t(s)])];
            auto& entry = used[item.size];
            entry.first = item.weight;
            ++entry.second;
            s -= item.size;
        }
        for (const auto& [size, entry] : used)
            load.perSide.push_back(entry);
        return load;
    };

    toviPlateResult result;
    const long long wanted = Milli(target) - Milli(bar); // both sides, thousandths
    if (wanted >= 0 && step > 0 && wanted % (2 * step) == 0 && wanted / (2 * step) <= most &&
        fewest[std::size_t(wanted / (2 * step))] != kNone)
    {
        result.exact = loadOf(wanted / (2 * step));
        return result;
    }
    if (wanted == 0)
    {
        result.exact = loadOf(0);
        return result;
    }
    // Per side in steps: below is the largest reachable s with 2*s*step <
    // wanted, above the smallest with 2*s*step > wanted.
    for (long long s = most; s >= 0; --s)
        if (fewest[std::size_t(s)] != kNone && 2 * s * std::max(step, 1LL) < wanted)
        {
            result.below = loadOf(s);
            break;
        }
    for (long long s = 0; s <= most; ++s)
        if (fewest[std::size_t(s)] != kNone && 2 * s * std::max(step, 1LL) > wanted)
        {
            result.above = loadOf(s);
            break;
        }
    return result;
}

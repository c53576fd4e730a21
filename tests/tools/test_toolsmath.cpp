// The shipped tools' arithmetic, from tables of cases worked out by hand.

#include "bodyMassMath.h"
#include "heartRateMath.h"
#include "oneRepMaxMath.h"
#include "platesMath.h"
#include "restTimerMath.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace
{
using Plates = std::vector<std::pair<double, int>>;

// Each entry is a plate size and the number of plates on hand, and plates go on in pairs, so four
// 25s allow two a side and every other size one a side. The heaviest load is 20 + 2 × (50 + 20 +
// 15 + 10 + 5 + 2.5 + 1.25) = 227.5, the figure expected below 230.
const std::vector<toviPlateStock> kKilos{{25, 4}, {20, 2}, {15, 2}, {10, 2}, {5, 2}, {2.5, 2}, {1.25, 2}};
// Pound plates on a 45 bar: 225 is 45 + 2 × (2 × 45).
const std::vector<toviPlateStock> kPounds{{45, 4}, {25, 2}, {10, 2}, {5, 2}, {2.5, 2}};

// ASSERT_TRUE only leaves this helper, so a missing load fails its case and the caller's loop
// still goes on to the next one. The total is compared as a double, and the per-side list must
// match pair by pair in order, heaviest plate first.
void ExpectLoad(const std::optional<toviPlateLoad>& load, double total, const Plates& plates,
                const char* what)
{
    SCOPED_TRACE(what);
    ASSERT_TRUE(load.has_value());
    EXPECT_DOUBLE_EQ(load->total, total);
    EXPECT_EQ(load->perSide, plates);
}
} // namespace

// Each side carries (target − bar) / 2. For 100 on a 20 bar that is 40 a side, and 25 + 15 is
// expected even though 20 + 20 would use as many plates. For 160 lb on a 45 bar, 57.5 a side gives
// 45 + 10 + 2.5.
TEST(PlateCalculator, ExactLoadsWithTheFewestPlates)
{
    struct Case
    {
        double target, bar;
        std::vector<toviPlateStock> stock;
        // Empty means the bare bar meets the target.
        Plates perSide;
    } cases[] = {
        {100, 20, kKilos, {{25, 1}, {15, 1}}},
        {20, 20, kKilos, {}},
        {150, 20, kKilos, {{25, 2}, {15, 1}}},
        {227.5, 20, kKilos, {{25, 2}, {20, 1}, {15, 1}, {10, 1}, {5, 1}, {2.5, 1}, {1.25, 1}}},
        {22.5, 20, kKilos, {{1.25, 1}}},
        {225, 45, kPounds, {{45, 2}}},
        {135, 45, kPounds, {{45, 1}}},
        {160, 45, kPounds, {{45, 1}, {10, 1}, {2.5, 1}}},
        // Equal sizes listed twice are one stock (3 + 3 plates, 3 pairs).
        {80, 20, {{10, 3}, {10, 3}}, {{10, 3}}},
        // An odd plate is not used: 5 plates are 2 pairs.
        {60, 20, {{10, 5}}, {{10, 2}}},
        // Sizes and counts that are not positive are ignored.
        {30, 20, {{5, 2}, {0, 4}, {-5, 2}, {10, -2}}, {{5, 1}}},
    };
    // When the target can be made, the test expects only the exact load and neither nearest load.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.target);
        const toviPlateResult result = toviComputePlates(c.target, c.bar, c.stock);
        ExpectLoad(result.exact, c.target, c.perSide, "exact");
        EXPECT_FALSE(result.below || result.above);
    }
}

// For 101 on a 20 bar each side needs 40.5. The nearest sides that can be built are 40 (25 + 15,
// giving 100) and 41.25 (adding a 1.25, giving 102.5), so the result has no exact load and one
// load on each side of the target.
TEST(PlateCalculator, NearestLoadsWhenTheTargetCannotBeMade)
{
    // Between two loads.
    toviPlateResult result = toviComputePlates(101, 20, kKilos);
    EXPECT_FALSE(result.exact);
    ExpectLoad(result.below, 100, {{25, 1}, {15, 1}}, "below 101");
    ExpectLoad(result.above, 102.5, {{25, 1}, {15, 1}, {1.25, 1}}, "above 101");

    // Beyond every plate on hand: nothing above.
    result = toviComputePlates(230, 20, kKilos);
    ExpectLoad(result.below, 227.5, {{25, 2}, {20, 1}, {15, 1}, {10, 1}, {5, 1}, {2.5, 1}, {1.25, 1}},
               "below 230");
    EXPECT_FALSE(result.above);

    // Below the bar: only the bare bar, from above.
    result = toviComputePlates(10, 20, kKilos);
    EXPECT_FALSE(result.below);
    ExpectLoad(result.above, 20, {}, "above 10");

    // No pair at all: the bar is all there is.
    result = toviComputePlates(60, 20, {{20, 1}});
    ExpectLoad(result.below, 20, {}, "single plate");
    EXPECT_FALSE(result.above);

    // A gap in the stock: 30 kg needs 5 a side, only 10s on hand.
    result = toviComputePlates(30, 20, {{10, 4}});
    ExpectLoad(result.below, 20, {}, "below 30");
    ExpectLoad(result.above, 40, {{10, 1}}, "above 30");
}

// Under an hour the format is m:ss, and from 3600 seconds it is h:mm:ss, so 3725 = 1 h 2 min 5 s
// gives 1:02:05. Parsing returns −1 for anything refused: a field after the first that is 60 or
// more, an empty field, more than three fields, spaces, signs, decimals, or a bare number as long
// as 123456.
TEST(RestTimer, FormatsAndParsesTimes)
{
    const std::pair<int, const char*> formats[] = {
        {0, "0:00"},     {5, "0:05"},       {90, "1:30"},      {600, "10:00"},
        {3599, "59:59"}, {3600, "1:00:00"}, {3725, "1:02:05"}, {-3, "0:00"},
    };
    for (const auto& [seconds, text] : formats)
        EXPECT_EQ(toviTimerFormat(seconds), text) << seconds;

    const std::pair<const char*, int> parses[] = {
        {"90", 90},      {"1:30", 90},    {"01:30", 90}, {"0:05", 5}, {"1:02:05", 3725}, {"0", 0},
        {"1:60", -1},    {"1:02:60", -1}, {"", -1},      {"1:", -1},  {":30", -1},       {"a", -1},
        {"1:2:3:4", -1}, {" 1:30", -1},   {"-5", -1},    {"1.5", -1}, {"123456", -1},
    };
    for (const auto& [text, seconds] : parses)
        EXPECT_EQ(toviTimerParse(text), seconds) << text;
}

TEST(RestTimer, CountsDownPausesAndResets)
{
    // The timer is set to 3 s = 3000 ms. After 999 ms, 2001 ms are left and show as 3. After 1001
    // ms more, 1000 ms are left and show as 1. Time that passes while paused is ignored, and 1500
    // ms then overshoots the remaining 1000, so Advance reports reaching zero exactly once.
    toviCountdown timer;
    timer.Set(3);
    EXPECT_FALSE(timer.Advance(1000)); // not started
    EXPECT_EQ(timer.SecondsLeft(), 3);
    timer.Start();
    EXPECT_FALSE(timer.Advance(999));
    EXPECT_EQ(timer.SecondsLeft(), 3); // shown rounded up
    EXPECT_FALSE(timer.Advance(1001));
    EXPECT_EQ(timer.SecondsLeft(), 1);
    timer.Pause();
    EXPECT_FALSE(timer.Advance(5000));
    EXPECT_EQ(timer.SecondsLeft(), 1);
    timer.Start();                    // goes on where it paused
    EXPECT_TRUE(timer.Advance(1500)); // zero, once
    EXPECT_EQ(timer.SecondsLeft(), 0);
    EXPECT_FALSE(timer.IsRunning());
    EXPECT_FALSE(timer.Advance(1000));
    timer.Start(); // after the end, from the full length again
    EXPECT_EQ(timer.SecondsLeft(), 3);
    EXPECT_FALSE(timer.Advance(2000));
    timer.Reset();
    EXPECT_FALSE(timer.IsRunning());
    EXPECT_EQ(timer.SecondsLeft(), 3);
    // A zero length never starts running.
    timer.Set(0);
    timer.Start();
    EXPECT_FALSE(timer.IsRunning());
}

// The expected values follow w × (1 + r/30) and w × 36 / (37 − r), except that one rep gives the
// weight itself. For 100 × 5 Brzycki gives 3600 / 32 = 112.5, and at 36 reps its divisor is 1,
// giving 3600. The test expects 0 for 37 reps, where that divisor would be zero, and also for zero
// reps and for zero or negative weight.
TEST(OneRepMax, EpleyAndBrzycki)
{
    struct Case
    {
        double weight;
        int reps;
        double epley, brzycki;
    } cases[] = {
        {100, 1, 100, 100},
        {100, 5, 100 * (1 + 5 / 30.0), 112.5},
        {100, 10, 100 * (1 + 10 / 30.0), 3600 / 27.0},
        {60, 12, 84, 60 * 36 / 25.0},
        {100, 36, 220, 3600},
        {100, 37, 0, 0},
        {100, 0, 0, 0},
        {0, 5, 0, 0},
        {-50, 5, 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.weight << " x " << c.reps);
        EXPECT_NEAR(toviEpley(c.weight, c.reps), c.epley, 1e-9);
        EXPECT_NEAR(toviBrzycki(c.weight, c.reps), c.brzycki, 1e-9);
    }

    // For a one-rep max of 200, the table has 11 rows that start at 100 % and 95 % and end at 50
    // %, and each weight is the max times the percent, so 95 % gives 190.
    const std::vector<toviPercentRow> table = toviPercentTable(200);
    ASSERT_EQ(table.size(), 11u);
    EXPECT_EQ(table.front().percent, 100);
    EXPECT_DOUBLE_EQ(table.front().weight, 200);
    EXPECT_EQ(table[1].percent, 95);
    EXPECT_DOUBLE_EQ(table[1].weight, 190);
    EXPECT_EQ(table.back().percent, 50);
    EXPECT_DOUBLE_EQ(table.back().weight, 100);
}

TEST(BodyMass, BmiAndItsCategories)
{
    // 70 kg / 1.75² m = 70 / 3.0625 = 22.857…. The pound and inch figures are about 70 kg and 175
    // cm, so after conversion they must give the same BMI within 1e-3.
    EXPECT_NEAR(toviBmi(70, 175), 22.857142857, 1e-6);
    EXPECT_NEAR(toviBmi(toviPoundsToKg(154.324), toviInchesToCm(68.8976)), 22.857, 1e-3);
    EXPECT_EQ(toviBmi(0, 175), 0);
    EXPECT_EQ(toviBmi(70, -1), 0);

    // Each category starts at its lower bound inclusive (18.5, 25, 30, 35, 40), and a BMI of 0
    // gets an empty string.
    const std::pair<double, const char*> categories[] = {
        {0, ""},
        {18.49, "Underweight"},
        {18.5, "Normal weight"},
        {24.99, "Normal weight"},
        {25, "Pre-obesity"},
        {29.99, "Pre-obesity"},
        {30, "Obesity class I"},
        {35, "Obesity class II"},
        {39.99, "Obesity class II"},
        {40, "Obesity class III"},
    };
    for (const auto& [bmi, category] : categories)
        EXPECT_EQ(toviBmiCategory(bmi), category) << bmi;
}

TEST(BodyMass, NavyBodyFatAndWhatItRefuses)
{
    std::string error;
    // Heights and girths are in centimetres. Men pass 0 for the hip, which only the female
    // estimate uses, as the refused female case with hip 0 shows.
    EXPECT_NEAR(toviNavyBodyFat(true, 178, 38, 86, 0, error), 17.2039, 1e-3);
    EXPECT_EQ(error, "");
    EXPECT_NEAR(toviNavyBodyFat(false, 165, 33, 72, 98, error), 26.9171, 1e-3);
    EXPECT_NEAR(toviNavyBodyFat(true, toviInchesToCm(70.0787), toviInchesToCm(14.9606),
                                toviInchesToCm(33.8583), 0, error),
                17.2039, 1e-2);

    struct Case
    {
        bool male;
        double height, neck, waist, hip;
        const char* error;
    } refused[] = {
        {true, 178, 0, 86, 0, "Height and girths must be greater than zero."},
        {true, 178, 38, -86, 0, "Height and girths must be greater than zero."},
        {true, 0, 38, 86, 0, "Height and girths must be greater than zero."},
        {false, 165, 33, 72, 0, "Height and girths must be greater than zero."},
        {true, 178, 38, 38, 0, "The waist must be larger than the neck."},
        {false, 165, 40, 35, 98, "The waist must be larger than the neck."},
        {true, 178, 38, 38.01, 0, "These measurements give no sensible estimate; check them."},
    };
    // Each refusal must return −1 and put its text in error. A waist of 38.01 over a 38 neck
    // passes the girth checks, but the estimate it gives is still refused.
    for (const Case& c : refused)
    {
        SCOPED_TRACE(c.error);
        EXPECT_EQ(toviNavyBodyFat(c.male, c.height, c.neck, c.waist, c.hip, error), -1);
        EXPECT_EQ(error, c.error);
    }
}

TEST(HeartRate, KarvonenZones)
{
    EXPECT_EQ(toviEstimatedMaxRate(30), 190);
    std::string error;
    // The reserve is 190 − 60 = 130, and each zone bound is resting plus a percent of it: 50 %
    // gives 60 + 65 = 125 and 60 % gives 60 + 78 = 138. Each zone's high bound is the next zone's
    // low bound.
    const std::vector<toviHeartZone> zones = toviKarvonenZones(60, 190, error);
    EXPECT_EQ(error, "");
    const int bounds[][2] = {{125, 138}, {138, 151}, {151, 164}, {164, 177}, {177, 190}};
    ASSERT_EQ(zones.size(), 5u);
    for (int i = 0; i < 5; ++i)
    {
        EXPECT_EQ(zones[i].number, i + 1);
        EXPECT_EQ(zones[i].lowPercent, 50 + 10 * i);
        EXPECT_EQ(zones[i].low, bounds[i][0]);
        EXPECT_EQ(zones[i].high, bounds[i][1]);
    }
    // Halves round away from zero: 61 + 59.5.
    EXPECT_EQ(toviKarvonenZones(61, 180, error).front().low, 121);

    // The test refuses these inputs: a resting rate that is not positive, a resting rate not below
    // the maximum, and a maximum of 260. Each refusal gives an empty list and a non-empty error.
    const std::pair<int, int> refused[] = {{0, 190}, {-5, 190}, {60, 60}, {70, 60}, {60, 260}};
    for (const auto& [resting, maximum] : refused)
    {
        EXPECT_TRUE(toviKarvonenZones(resting, maximum, error).empty()) << resting << " " << maximum;
        EXPECT_FALSE(error.empty());
    }
}

// Storage kinds of statistics: what each shows in the user's units, what a
// typed value stores, and that a value shown and read back stores the same.

#include "CToviStatsStorage.h"
#include "statsTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// A default-constructed units tag, neither metric nor imperial. The cases below expect it to show
// a unit only for precision storages, and to show and read weights as metric does.
const toviStatsUnitsTag kNone{};

TEST(StatsStorage, KindsCodesAndUnits)
{
    // Each row holds a storage string, the code and decimals it should give, and its unit in each
    // system. Unrecognised strings get code 0, six decimals and no unit: "$PRECISION4", a
    // capitalised "Weight" and the empty string are all treated this way. A "$PRECISION" string
    // with a bracketed suffix takes that suffix as its unit in both systems.
    struct
    {
        const char* storage;
        int code;
        int decimals;
        const char* metricUnit;
        const char* imperialUnit;
    } const cases[] = {
        {"length", 1, 1, "cm", "inch"},
        {"weight", 2, 1, "kg", "lb"},
        {"distance", 3, 2, "km", "mile"},
        {"percentage", 4, 0, "", ""},
        {"simple", 5, 0, "", ""},
        {"time", 6, 0, "", ""},
        {"$PRECISION0", 7, 0, "", ""},
        {"$PRECISION3", 7, 3, "", ""},
        {"$PRECISION0 (bpm)", 7, 0, "bpm", "bpm"},
        {"$PRECISION2 (ml/kg/min)", 7, 2, "ml/kg/min", "ml/kg/min"},
        {"$PRECISION4", 0, 6, "", ""},
        {"Weight", 0, 6, "", ""},
        {"", 0, 6, "", ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.storage);
        const CToviStatsStorage storage(QString::fromUtf8(c.storage));
        EXPECT_EQ(storage.GetCode(), c.code);
        EXPECT_EQ(storage.GetDecimals(), c.decimals);
        EXPECT_EQ(storage.GetUnit(kMetric), QString::fromUtf8(c.metricUnit));
        EXPECT_EQ(storage.GetUnit(kImperial), QString::fromUtf8(c.imperialUnit));
        // Only a Precision storage keeps its unit when no system is chosen. Every other kind gives
        // an empty unit, even weight, which has one in both systems.
        EXPECT_EQ(storage.GetUnit(kNone), storage.GetKind() == CToviStatsStorage::Precision
                                              ? QString::fromUtf8(c.metricUnit)
                                              : QString());
        // The storage string is returned exactly as given, including the unknown and empty ones.
        EXPECT_EQ(storage.GetStorage(), QString::fromUtf8(c.storage));
    }
}

// What a stored value shows as, and what typing that text stores.
TEST(StatsStorage, ShownAndStoredFigures)
{
    // Each row gives a stored value and the text it should show, then a typed text and the value
    // that text should store. Typed text may carry a trailing space, the unit, or more decimals
    // than are shown. For example, 18.5 percent shows as "19%" at no decimals, yet typing "18.5%"
    // stores 18.5. Imperial rows do not round-trip: "176.4" lb stores 80.0137, not 80.
    struct
    {
        const char* storage;
        const toviStatsUnitsTag* units;
        double stored;
        const char* shown;
        const char* typed;
        double typedStores;
    } const cases[] = {
        {"weight", &kImperial, 80.0, "176.4", "176.4", 80.0137},
        {"weight", &kMetric, 80.0, "80.0", "80", 80.0},
        {"weight", &kNone, 80.0, "80.0", "80.0 ", 80.0},
        {"distance", &kImperial, 42.1648914, "26.20", "26.2", 42.1648914},
        {"distance", &kMetric, 321.8688, "321.87", "321.87 km", 321.87},
        {"length", &kImperial, 180.0, "70.9", "70.9 inch", 180.086},
        {"percentage", &kMetric, 18.5, "19%", "18.5%", 18.5},
        {"simple", &kMetric, 2500.0, "2500", "2500", 2500.0},
        {"time", &kMetric, 5400.0, "01:30:00", "1:30:00", 5400.0},
        {"time", &kMetric, 90.0, "00:01:30", "01:30", 90.0},
        {"time", &kMetric, 97200.0, "27:00:00", "27:00:00", 97200.0},
        {"$PRECISION2", &kMetric, 12.345, "12.35", "12.345", 12.345},
        {"$PRECISION0 (bpm)", &kImperial, 52.0, "52", "52 bpm", 52.0},
        {"$PRECISION2 (ml/kg/min)", &kMetric, 48.256, "48.26", "48.26", 48.26},
        {"mystery", &kMetric, 1.5, "1.500000", "1.5", 1.5},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.storage) + " " + c.shown);
        const CToviStatsStorage storage(QString::fromUtf8(c.storage));
        // Time shows as hh:mm:ss, and hours do not wrap at 24, so 97200 seconds shows as
        // "27:00:00". The unknown kind "mystery" shows six decimals.
        EXPECT_EQ(storage.Format(c.stored, *c.units), QString::fromUtf8(c.shown));
        // The output starts at -1 so that a Parse reporting success without writing fails the
        // check below.
        double stored = -1;
        ASSERT_TRUE(storage.Parse(QString::fromUtf8(c.typed), *c.units, stored));
        // The 5e-4 tolerance absorbs conversion rounding, as in "70.9 inch" storing about 180.086.
        // A two-field time is read as minutes and seconds, so "01:30" stores 90.
        EXPECT_NEAR(stored, c.typedStores, 5e-4);
    }
}

// The program's conversion factors, exactly: they are not each other's
// inverse, which is why the sheet keeps the stored value of a value nobody
// edited instead of reading it back from what it shows.
TEST(StatsStorage, ConversionFactors)
{
    // The mile factor is pinned exactly: 26.2 miles must give 42.1648914 km within 1e-9.
    // Converting 80 to miles and back must not give 80 again.
    const CToviStatsStorage distance(QStringLiteral("distance"));
    EXPECT_NEAR(distance.ToBase(26.2, kImperial), 42.1648914, 1e-9);
    const CToviStatsStorage weight(QStringLiteral("weight"));
    EXPECT_EQ(weight.Format(80.0, kImperial), QStringLiteral("176.4"));
    EXPECT_NE(distance.ToBase(distance.Value(80.0, kImperial), kImperial), 80.0);
}

TEST(StatsStorage, RefusedText)
{
    // The output starts at 7, so the check after the loops proves that no refused parse writes to
    // it.
    double stored = 7;
    // For weight, the refused inputs are: empty text, letters, a decimal comma, nan and inf, an
    // exponent that overflows a double, and two units.
    for (const char* typed : {"", "abc", "12,5", "nan", "inf", "1e999", "80 lb kg"})
        EXPECT_FALSE(
            CToviStatsStorage(QStringLiteral("weight")).Parse(QString::fromUtf8(typed), kImperial, stored))
            << typed;
    // For time, the refused inputs are: minutes or seconds of 60 or more ("1:60:00", "00:61"),
    // four fields, a negative value and letters.
    for (const char* typed : {"", "1:60:00", "1:2:3:4", "-5", "aa:bb", "00:61"})
        EXPECT_FALSE(
            CToviStatsStorage(QStringLiteral("time")).Parse(QString::fromUtf8(typed), kMetric, stored))
            << typed;
    EXPECT_EQ(stored, 7);
    // ParseTime also takes a bare count of seconds with no colon.
    EXPECT_TRUE(CToviStatsStorage::ParseTime(QStringLiteral("5400"), stored));
    EXPECT_EQ(stored, 5400);
}
} // namespace

// The settings behind "Profile Options", without the dialog: unit lists in
// both directions, the integer checks, and reading stored values into their
// shown ranges then writing them back in their stored forms.

#include "CToviOptions.h"
#include "CToviProfileOptions.h"
#include "toviProfileTestUtils.h"
#include "toviQStringPrint.h"

#include <gtest/gtest.h>

namespace
{
using UnitList = CToviProfileOptions::UnitList;

// Each row parses stored text, checks the units and the selected index, then formats the parsed
// list back. Every entry ends in a bar and a bracketed entry is the selected one, so "kg|[lb]|"
// gives kg and lb with index 1; with no brackets the index is -1.
TEST(ProfileOptions, UnitListsParseAndFormat)
{
    struct Case
    {
        QString text;
        UnitList list;
        QString formatted; // what writing the parsed list gives
    };
    // Output differs from input in just two rows: a second bracketed unit loses its brackets, and
    // text after the last bar is not kept.
    const Case cases[] = {
        {"kg|[lb]|", {{"kg", "lb"}, 1}, "kg|[lb]|"},
        {"[km]|mi|", {{"km", "mi"}, 0}, "[km]|mi|"},
        {"cm|in|", {{"cm", "in"}, -1}, "cm|in|"},
        {"[kg]|[lb]|", {{"kg", "lb"}, 0}, "[kg]|lb|"},   // the first bracketed one wins
        {"kg|[lb]|tail", {{"kg", "lb"}, 1}, "kg|[lb]|"}, // text after the last bar is dropped
        {"", {{}, -1}, ""},
    };
    for (const Case& row : cases)
    {
        const UnitList parsed = CToviProfileOptions::ParseUnitList(row.text);
        EXPECT_EQ(parsed.m_Units, row.list.m_Units) << row.text;
        EXPECT_EQ(parsed.m_nSelected, row.list.m_nSelected) << row.text;
        EXPECT_EQ(CToviProfileOptions::FormatUnitList(parsed), row.formatted) << row.text;
    }
}

// The check returns an empty message and writes the value only when the trimmed text is a whole
// number within the bounds. Out-of-range numbers get the message naming the bounds; anything else,
// hex and numbers too big for an int included, gets the shorter message.
TEST(ProfileOptions, IntegerChecks)
{
    struct Case
    {
        QString text;
        QString message;
        int value; // after the check, starting from -1
    };
    const Case cases[] = {
        {"7", "", 7},
        {" 365 ", "", 365},
        {"6", "Please enter an integer between 7 and 365.", -1},
        {"366", "Please enter an integer between 7 and 365.", -1},
        {"", "Please enter an integer.", -1},
        {"12.5", "Please enter an integer.", -1},
        {"0x10", "Please enter an integer.", -1},
        {"99999999999", "Please enter an integer.", -1},
    };
    for (const Case& row : cases)
    {
        // Starting from -1 shows that a failed check leaves the value untouched.
        int value = -1;
        EXPECT_EQ(CToviProfileOptions::CheckInteger(row.text, 7, 365, value), row.message) << row.text;
        EXPECT_EQ(value, row.value) << row.text;
    }
}

TEST(ProfileOptions, StoredValuesAreReadIntoTheirRangesAndWrittenBackStored)
{
    const QString path = qEnvironmentVariable("TOVI_TEST_TMP") + QStringLiteral("/options.xml");
    ASSERT_TRUE(toviTestWrite(path, "<?xml version=\"1.0\" encoding=\"windows-1252\" ?><options>"
                                    "<option section=\"reminder\" name=\"previewrange\" value=\"90\"/>"
                                    "<option section=\"homepage\" name=\"exstatsdays\" value=\"2\"/>"
                                    "<option section=\"calendar\" name=\"weekday\" value=\"9\"/>"
                                    "<option section=\"calendar\" name=\"showtime\" value=\"FALSE\"/>"
                                    "<option section=\"conversion\" name=\"weight\" value=\"kg|[lb]|\"/>"
                                    "<option section=\"login\" name=\"homepage\" value=\"4\"/>"
                                    "</options>"));
    const CToviOptions options = CToviOptions::ForFile(path);
    CToviProfileOptions settings;
    settings.Read(options);
    // Read clamps into the shown ranges: the stored 90 drops to PreviewMax, and the stored 2 rises
    // to ExStatsMin.
    EXPECT_EQ(settings.m_nPreviewRange, CToviProfileOptions::PreviewMax);
    EXPECT_EQ(settings.m_nExStatsDays, CToviProfileOptions::ExStatsMin);
    EXPECT_EQ(settings.m_nWeekday, 0); // out of range: Sunday
    // An upper-case FALSE reads as false.
    EXPECT_FALSE(settings.m_bShowTime);
    EXPECT_EQ(settings.m_Weight, (UnitList{{"kg", "lb"}, 1}));
    // Distance has no stored option, so it stays an empty list.
    EXPECT_EQ(settings.m_Distance, UnitList());
    // The stored startup page 4 shows as 3; writing weekday 6 below stores 7, so both are stored
    // one higher than shown.
    EXPECT_EQ(settings.m_nStartupPage, 3);

    settings.m_nWeekday = 6;
    settings.m_Weight.m_nSelected = 0;
    settings.Write(options);
    int number = 0;
    // Written back, the clamped preview range is stored as 35 and the shown weekday 6 as 7.
    EXPECT_TRUE(options.GetNumber("reminder", "previewrange", number));
    EXPECT_EQ(number, 35);
    EXPECT_TRUE(options.GetNumber("calendar", "weekday", number));
    EXPECT_EQ(number, 7);
    QString text;
    // Selecting index 0 moves the brackets to kg, and the boolean is written in lower case.
    EXPECT_TRUE(options.GetText("conversion", "weight", text));
    EXPECT_EQ(text, "[kg]|lb|");
    EXPECT_TRUE(options.GetText("calendar", "showtime", text));
    EXPECT_EQ(text, "false");
}
} // namespace

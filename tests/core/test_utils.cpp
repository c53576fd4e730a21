// Shared utilities: escaping, dates and times, GUIDs, units,
// colours, system texts and version numbers.

#include "CToviVersionInfo.h"
#include "toviUtils.h"
#include "toviVersion.h"

#include <QDate>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTime>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace
{
// Packs the channels as 0xAARRGGBB, alpha in the top byte, then red, green and blue; argb(0, 0, 0,
// 0x80) is 0x80000000.
constexpr toviRgb argb(int r, int g, int b, int a)
{
    return toviRgb(a) << 24 | toviRgb(r) << 16 | toviRgb(g) << 8 | toviRgb(b);
}
// Fully opaque colour: rgb(255, 0, 0) is 0xffff0000.
constexpr toviRgb rgb(int r, int g, int b)
{
    return argb(r, g, b, 0xff);
}

// --- text escaping ------------------------------------------------------------

struct TextCase
{
    // Both texts are UTF-8 literals and are converted with QString::fromUtf8 before the call.
    const char* input;
    const char* expected;
};

TEST(Utils, XmlEscaping)
{
    // Each of the five XML special characters must become its entity, an entity already present is
    // escaped again ("&amp;" gives "&amp;amp;"), and non-ASCII text such as "ë", "–" and "€" must
    // pass through unchanged.
    const TextCase cases[] = {
        {"a<b & 'c'", "a&lt;b &amp; &apos;c&apos;"},
        {"", ""},
        {"plain text", "plain text"},
        {"\"quoted\"", "&quot;quoted&quot;"},
        {"x > y", "x &gt; y"},
        {"&amp;", "&amp;amp;"},
        {"&lt;", "&amp;lt;"},
        {"<a href='x'>&</a>", "&lt;a href=&apos;x&apos;&gt;&amp;&lt;/a&gt;"},
        {"Zoë – 10€", "Zoë – 10€"},
    };
    for (const TextCase& row : cases)
        EXPECT_EQ(toviXMLGetValidString(QString::fromUtf8(row.input)), QString::fromUtf8(row.expected))
            << row.input;
}

TEST(Utils, SqlEscaping)
{
    // Only single quotes are doubled, as SQL string literals need; double quotes stay as they are.
    const TextCase cases[] = {
        {"O'Neil", "O''Neil"},        {"", ""}, {"no quotes", "no quotes"}, {"''", "''''"},
        {"'a' \"b\"", "''a'' \"b\""},
    };
    for (const TextCase& row : cases)
        EXPECT_EQ(toviDBGetValidString(QString::fromUtf8(row.input)), QString::fromUtf8(row.expected))
            << row.input;
}

TEST(Utils, XmlEncodingString)
{
    // With false only the encoding name comes back; with true the whole XML declaration that names
    // it.
    EXPECT_EQ(toviXMLGetEncodingString(false), QStringLiteral("windows-1252"));
    EXPECT_EQ(toviXMLGetEncodingString(true),
              QStringLiteral("<?xml version=\"1.0\" encoding=\"windows-1252\" ?>"));
}

// --- dates and times ------------------------------------------------------------

constexpr int kUntouched = -999;

// One parse row: the text, whether it is read as a date (day, month, year) or a time (hours,
// minutes, seconds), the expected return value and the three expected out-values.
struct ParseCase
{
    const char* text;
    bool isDate;
    bool result;
    int a, b, c; // kUntouched: the out-parameter keeps its value
};

TEST(Utils, ParseDateTime)
{
    // These rows require fields read at fixed positions chosen by length, so "2005-12-31" yields
    // 20, 5 and 2 instead of being rejected. Each field allows leading blanks and a sign and stops
    // at its first non-digit. Out-of-range values are still written but make the result false;
    // years below 100 fail while day and month 0 pass. In an 8-character date the year overlaps
    // the month, so "31/12/05" yields year 2. Any other length leaves all three outputs unwritten.
    const ParseCase cases[] = {
        // dates, 10 characters
        {"31/12/2005", true, true, 31, 12, 2005},
        {"32/01/2005", true, false, 32, 1, 2005},
        {"00/00/0100", true, true, 0, 0, 100},
        {"01/13/2005", true, false, 1, 13, 2005},
        {"01/01/0099", true, false, 1, 1, 99},
        {"01/01/9999", true, true, 1, 1, 9999},
        {"2005-12-31", true, false, 20, 5, 2},  // positions, not separators
        {" 1/ 2/2005", true, true, 1, 2, 2005}, // leading blanks
        {"+5/+2/2005", true, true, 5, 2, 2005}, // sign
        {"-1/12/2005", true, false, -1, 12, 2005},
        {"1x/0y/2005", true, true, 1, 0, 2005}, // reading stops at a non-digit
        {"ab/cd/efgh", true, false, 0, 0, 0},   // no digit reads as 0
        // dates, 8 characters
        {"1/2/2005", true, true, 1, 0, 2005},
        {"31/12/05", true, false, 31, 12, 2},
        // dates, other lengths
        {"01/01/10000", true, false, kUntouched, kUntouched, kUntouched},
        {"", true, false, kUntouched, kUntouched, kUntouched},
        {"31/12/200", true, false, kUntouched, kUntouched, kUntouched},
        // times
        {"23:59:59", false, true, 23, 59, 59},
        {"00:00:00", false, true, 0, 0, 0},
        {"24:00:00", false, false, 24, 0, 0},
        {"12:60:00", false, false, 12, 60, 0},
        {"12:00:60", false, false, 12, 0, 60},
        {" 9:05:07", false, true, 9, 5, 7},
        {"-1:00:00", false, false, -1, 0, 0},
        {"+1:+2:+3", false, true, 1, 2, 3},
        {"2005-12-31", false, false, kUntouched, kUntouched, kUntouched},
        {"12:00", false, false, kUntouched, kUntouched, kUntouched},
        {"12:00:00 ", false, false, kUntouched, kUntouched, kUntouched},
        // an 8-character time read as a date: the year is "0:00"
        {"12:00:00", true, false, 12, 0, 0},
    };
    for (const ParseCase& row : cases)
    {
        // Seeding with kUntouched lets each row tell a field the parser never wrote from one it
        // wrote.
        int a = kUntouched, b = kUntouched, c = kUntouched;
        EXPECT_EQ(toviParseDateTime(QString::fromUtf8(row.text), a, b, c, row.isDate), row.result)
            << '"' << row.text << '"';
        EXPECT_EQ(a, row.a) << '"' << row.text << '"';
        EXPECT_EQ(b, row.b) << '"' << row.text << '"';
        EXPECT_EQ(c, row.c) << '"' << row.text << '"';
    }
}

// A time picture, the separator passed with it, and the picture required once the seconds are
// removed.
struct PictureCase
{
    const char* picture;
    const char* separator;
    const char* expected;
};

TEST(Utils, ShortTimePicture)
{
    // The seconds go as the separator followed by "ss", or else by "s", so "H:mm:s:ss" loses only
    // ":ss". The "tt" marker is kept, and a picture built with a different separator comes back
    // unchanged.
    const PictureCase cases[] = {
        {"HH:mm:ss", ":", "HH:mm"},     {"h:mm tt", ":", "h:mm tt"},
        {"h:mm:ss tt", ":", "h:mm tt"}, {"h:mm:s", ":", "h:mm"},
        {"H:mm:s:ss", ":", "H:mm:s"},                                  // separator+"ss" first
        {"HH.mm.ss", ".", "HH.mm"},     {"HH.mm.ss", ":", "HH.mm.ss"}, // another separator: unchanged
        {"HH:mm", ":", "HH:mm"},        {"", ":", ""},
    };
    for (const PictureCase& row : cases)
        EXPECT_EQ(toviGetShortTimeFormat(QString::fromUtf8(row.picture), QString::fromUtf8(row.separator)),
                  QString::fromUtf8(row.expected))
            << row.picture;
}

TEST(Utils, ShortTimeFormatOfTheUserLocaleHasNoSeconds)
{
    // The overload without arguments takes its picture from the user's locale; formatting 13:45:27
    // with it must show the minutes 45 and not the seconds 27.
    const QString picture = toviGetShortTimeFormat();
    ASSERT_FALSE(picture.isEmpty());
    const QString shown = QTime(13, 45, 27).toString(picture);
    EXPECT_TRUE(shown.contains(QLatin1String("45"))) << qPrintable(picture) << " -> " << qPrintable(shown);
    EXPECT_FALSE(shown.contains(QLatin1String("27"))) << qPrintable(picture) << " -> " << qPrintable(shown);
}

// The user's locale is read once per process, so each locale runs in a child
// process started afresh ("threadsafe" death tests) with LC_ALL set first.
[[noreturn]] void checkShortTimeFormatIn(const char* localeName)
{
    // Overwrite is 1, so any inherited LC_ALL is replaced before the first locale read in this
    // child.
    setenv("LC_ALL", localeName, 1);
    const QString picture = toviGetShortTimeFormat();
    const QString shown = QTime(13, 45, 27).toString(picture);
    std::fprintf(stderr, "%s: [%s] -> [%s]\n", localeName, qPrintable(picture), qPrintable(shown));
    const bool good =
        !picture.isEmpty() && shown.contains(QLatin1String("45")) && !shown.contains(QLatin1String("27"));
    // Only the exit code reaches the parent, which requires 0; the stderr line shows the picture
    // and its output when a locale fails.
    std::exit(good ? 0 : 1);
}

TEST(UtilsDeathTest, ShortTimeFormatOfOtherLocalesHasNoSeconds)
{
    // Must be set before EXPECT_EXIT: the default "fast" style forks this process, and the child
    // would keep the locale it has already read.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (const char* localeName :
         {"en_US.UTF-8", "de_DE.UTF-8", "fi_FI.UTF-8", "fr_CA.UTF-8", "ko_KR.UTF-8", "ja_JP.UTF-8"})
        EXPECT_EXIT(checkShortTimeFormatIn(localeName), testing::ExitedWithCode(0), localeName);
}

TEST(Utils, NowDateString)
{
    // Retried once in case the day changes between the two readings.
    for (int attempt = 0; attempt < 2; ++attempt)
    {
        const QDate before = QDate::currentDate();
        // The strftime-style "%d/%m/%Y" must give the same text as Qt's "dd/MM/yyyy" for the same
        // day.
        const QString text = toviGetNowDateString(QStringLiteral("%d/%m/%Y"));
        if (QDate::currentDate() != before)
            continue;
        EXPECT_EQ(text, before.toString(QStringLiteral("dd/MM/yyyy")));
        const QString year = QString::number(before.year());
        // Non-ASCII text around a conversion must come back unchanged.
        EXPECT_EQ(toviGetNowDateString(QStringLiteral(u"Jahr %Y – ü")),
                  QStringLiteral(u"Jahr ") + year + QStringLiteral(u" – ü"));
        // Longer than the first buffer that is tried.
        const QString padding(600, QLatin1Char('x'));
        EXPECT_EQ(toviGetNowDateString(padding + QStringLiteral("%Y")), padding + year);
        break;
    }
    // Neither check depends on the date, so they sit outside the retry loop: an empty format
    // yields an empty string and "%%" a single percent sign.
    EXPECT_EQ(toviGetNowDateString(QString()), QString());
    EXPECT_EQ(toviGetNowDateString(QStringLiteral("%%")), QStringLiteral("%"));
}

// --- identifiers and units --------------------------------------------------------

TEST(Utils, GuidShape)
{
    // Braced upper-case hex in groups of 8, 4, 4, 4 and 12, which is 38 characters with the braces
    // and hyphens.
    static const QRegularExpression shape(
        QStringLiteral("^\\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\\}$"));
    const QString guid = toviGetGUID();
    EXPECT_EQ(guid.size(), 38);
    EXPECT_TRUE(shape.match(guid).hasMatch()) << qPrintable(guid);
}

TEST(Utils, GuidsAreUnique)
{
    QSet<QString> seen;
    // A repeated identifier would shrink the set below 2000.
    for (int i = 0; i < 2000; ++i)
        seen.insert(toviGetGUID());
    EXPECT_EQ(seen.size(), 2000);
}

struct UnitCase
{
    const char* unit;
    double value;
    double toUnit; // toviBaseToUnit(unit, value)
    double toBase; // toviUnitToBase(unit, value)
};

TEST(Utils, UnitConversion)
{
    // "kg", "km" and "cm" are base units and map to themselves both ways; "lb", "mile" and "inch"
    // scale by a fixed factor each way, e.g. 100 kg is 220.4622622 lb and 100 lb is 45.359237 kg.
    // Zero and negative values scale the same way.
    const UnitCase cases[] = {
        {"kg", 100.0, 100.0, 100.0},
        {"lb", 100.0, 220.4622622, 45.359237},
        {"lb", 1.0, 2.204622622, 0.45359237},
        {"km", 5.5, 5.5, 5.5},
        {"mile", 1.0, 0.6214, 1.609347},
        {"mile", 10.0, 6.214, 16.09347},
        {"cm", 180.0, 180.0, 180.0},
        {"inch", 1.0, 0.3937008, 2.54},
        {"inch", 100.0, 39.37008, 254.0},
        {"lb", 0.0, 0.0, 0.0},
        {"lb", -2.0, -4.409245244, -0.90718474},
    };
    for (const UnitCase& row : cases)
    {
        double result = 0;
        EXPECT_TRUE(toviBaseToUnit(QString::fromUtf8(row.unit), row.value, result)) << row.unit;
        EXPECT_DOUBLE_EQ(result, row.toUnit) << row.unit << ' ' << row.value;
        EXPECT_TRUE(toviUnitToBase(QString::fromUtf8(row.unit), row.value, result)) << row.unit;
        EXPECT_DOUBLE_EQ(result, row.toBase) << row.unit << ' ' << row.value;
    }
}

TEST(Utils, UnknownUnitsLeaveTheResultAlone)
{
    // Matching is exact: another case, a plural, an abbreviation or a blank before or after all
    // make the unit unknown.
    for (const char* unit : {"KG", "Lb", "LB", "Mile", "miles", "in", "m", "", " kg", "kg "})
    {
        // Seeding with 42.5 shows that a false return leaves the output unwritten.
        double result = 42.5;
        EXPECT_FALSE(toviBaseToUnit(QString::fromUtf8(unit), 10.0, result)) << '"' << unit << '"';
        EXPECT_EQ(result, 42.5);
        EXPECT_FALSE(toviUnitToBase(QString::fromUtf8(unit), 10.0, result)) << '"' << unit << '"';
        EXPECT_EQ(result, 42.5);
    }
}

// --- colours and system texts -------------------------------------------------------

struct FadeCase
{
    // Colour in the 0xAARRGGBB layout that argb builds.
    toviRgb color;
    int percent;
    toviRgb expected;
};

TEST(Utils, FadedColor)
{
    // These rows require 0% to leave a colour unchanged, 100% to raise each channel below 254 to
    // 254 while a channel at 255 stays, intermediate amounts to be truncated, and alpha to be
    // kept.
    const FadeCase cases[] = {
        {rgb(255, 255, 255), 100, rgb(255, 255, 255)}, // m = 0: unchanged
        {rgb(255, 255, 255), 0, rgb(255, 255, 255)},
        {rgb(0, 0, 0), 100, rgb(254, 254, 254)}, // n - 1 steps
        {rgb(0, 0, 0), 0, rgb(0, 0, 0)},
        {rgb(0, 0, 0), 1, rgb(1, 1, 1)}, // n = 2
        {rgb(0, 0, 0), 50, rgb(126, 126, 126)},
        {rgb(255, 0, 0), 10, rgb(255, 24, 24)},
        {rgb(100, 200, 250), 50, rgb(176, 226, 252)},  // truncated toward zero
        {rgb(254, 254, 254), 100, rgb(254, 254, 254)}, // n = 1: no step
        {rgb(254, 254, 254), 99, rgb(254, 254, 254)},  // n = 0
        {rgb(0, 128, 255), 100, rgb(254, 254, 255)},
        {argb(0, 0, 0, 0x80), 100, argb(254, 254, 254, 0x80)}, // alpha kept
    };
    for (const FadeCase& row : cases)
    {
        // The percentage is cast to uchar for the call; the failure message prints colours in hex
        // and the percentage in decimal.
        const toviRgb faded = toviGetFadedColor(row.color, uchar(row.percent));
        EXPECT_EQ(faded, row.expected)
            << std::hex << row.color << " " << std::dec << row.percent << "% gave " << std::hex << faded;
    }
}

TEST(Utils, HRDescription)
{
    // The reference text is the C library's own message for ENOENT, decoded from the local 8-bit
    // encoding.
    const QString noEntry = QString::fromLocal8Bit(std::strerror(ENOENT));
    ASSERT_FALSE(noEntry.isEmpty());
    // A plain errno value maps straight to its message.
    EXPECT_EQ(toviGetHRDescription(ENOENT), noEntry);
    EXPECT_EQ(toviGetHRDescription(long(0x80080002L)), noEntry);          // facility 8: low word
    EXPECT_EQ(toviGetHRDescription(long(int(0x80080002u))), noEntry);     // the same, sign-extended
    EXPECT_EQ(toviGetHRDescription(long(0x00080000L | ENOENT)), noEntry); // facility 8, no severity
    // A facility 7 code is not unpacked, so 0x80070002 gives an empty string even though its low
    // word is ENOENT.
    EXPECT_EQ(toviGetHRDescription(long(0x80070002L)), QString());        // facility 7: whole code
    EXPECT_EQ(toviGetHRDescription(long(int(0x80070002u))), QString());
    // Numbers the C library has no proper message for, and negative ones, give an empty string
    // rather than generic text.
    EXPECT_EQ(toviGetHRDescription(99999), QString()); // "Unknown error 99999"
    EXPECT_EQ(toviGetHRDescription(-5), QString());
}

// --- version numbers -------------------------------------------------------------------

TEST(Utils, VersionNumbersAreTheProjectVersion)
{
    // The dotted string is built from the four version macros in order.
    const QString expected = QStringLiteral("%1.%2.%3.%4")
                                 .arg(TOVI_VERSION_MAJOR)
                                 .arg(TOVI_VERSION_MINOR)
                                 .arg(TOVI_VERSION_BUILD)
                                 .arg(TOVI_VERSION_REVISION);
    EXPECT_EQ(CToviVersionInfo::GetVersionNumber(), expected);
    EXPECT_EQ(CToviVersionInfo::m_csVersion, expected);

    // Seeding with -1 makes each out-parameter show whether it was written.
    int major = -1, minor = -1, build = -1, revision = -1;
    CToviVersionInfo::GetVersionNumber(major, minor, build, revision);
    EXPECT_EQ(major, TOVI_VERSION_MAJOR);
    EXPECT_EQ(minor, TOVI_VERSION_MINOR);
    EXPECT_EQ(build, TOVI_VERSION_BUILD);
    EXPECT_EQ(revision, TOVI_VERSION_REVISION);
    const int numbers[4] = {TOVI_VERSION_MAJOR, TOVI_VERSION_MINOR, TOVI_VERSION_BUILD,
                            TOVI_VERSION_REVISION};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(CToviVersionInfo::m_nVersionNumbers[i], numbers[i]) << i;
}

} // namespace

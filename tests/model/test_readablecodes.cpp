// Stored codes as the windows show them: template variables, choice lists,
// storages in the user's units and the paths of a backup's progress line.
// Each table row is a stored text and what a person reads instead. And
// counts in sentences, in their singular and plural forms.

#include "CToviStatsStorage.h"
#include "toviAlbumPages.h"
#include "toviReadableCodes.h"
#include "toviTranslations.h"

#include <QCoreApplication>
#include <QDate>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace
{
// What no readable form may keep: the codes the scan of the windows looks for.
const QRegularExpression kStoredCode(
    QStringLiteral("\\$(VAR_|DYNVAR_|PRECISION)|\\{[0-9A-Fa-f]{8}-[0-9A-Fa-f]{4}-|\\\\[A-Za-z0-9_{]"));

TEST(ReadableCodes, FieldValues)
{
    struct
    {
        const char* stored;
        const char* shown;
    } const cases[] = {
        {"$VAR_DATENOW", "(today's date)"},
        {"$VAR_LOGINNAME", "(your login name)"},
        {"$DYNVAR_TOTAL_ENERGY", "(total energy)"},
        {"$DYNVAR_TOTAL_SODIUM", "(total sodium)"},
        // A variable the program does not list is read from its words.
        {"$DYNVAR_TOTAL_VITAMIN_C", "(total vitamin c)"},
        {"$VAR_TIMENOW", "(timenow)"},
        // Variables inside a text, and text that holds none.
        {"By $VAR_LOGINNAME on $VAR_DATENOW", "By (your login name) on (today's date)"},
        {"Costs $5", "Costs $5"},
        {"", ""},
        {"00:00:00", "00:00:00"},
        // Choice lists: "[]" is the empty choice, a bracketed option the chosen one.
        {"[]|N/A|Beginner|Intermediate|Expert|", "N/A, Beginner, Intermediate, Expert"},
        {"N/A|[Beginner]|Intermediate|Expert|", "N/A, Beginner (chosen), Intermediate, Expert"},
        {"[]|6 (No exertion at all)|7|", "6 (No exertion at all), 7"},
        // Text after the last "|" is no option; a single bar is no list.
        {"[]|A|B|rest", "[]|A|B|rest"},
        {"either|", "either|"},
    };
    for (const auto& c : cases)
    {
        const QString shown = CToviReadableCodes::FieldValue(QString::fromUtf8(c.stored));
        EXPECT_EQ(shown, QString::fromUtf8(c.shown)) << c.stored;
        EXPECT_FALSE(kStoredCode.match(shown).hasMatch()) << c.stored;
    }
}

TEST(ReadableCodes, VariableNamesOnly)
{
    EXPECT_EQ(CToviReadableCodes::Variable(QStringLiteral("$VAR_DATENOW")), QStringLiteral("(today's date)"));
    // A text that merely holds a variable is no variable name.
    EXPECT_TRUE(CToviReadableCodes::Variable(QStringLiteral("x $VAR_DATENOW")).isEmpty());
    EXPECT_TRUE(CToviReadableCodes::Variable(QStringLiteral("$VAR_DATENOW!")).isEmpty());
    EXPECT_TRUE(CToviReadableCodes::Variable(QStringLiteral("Name")).isEmpty());
}

TEST(ReadableCodes, StoragesInTheUsersUnits)
{
    const toviStatsUnitsTag none{};
    const toviStatsUnitsTag metric{QStringLiteral("cm"), QStringLiteral("kg"), QStringLiteral("km")};
    const toviStatsUnitsTag imperial{QStringLiteral("inch"), QStringLiteral("lb"), QStringLiteral("mile")};
    struct
    {
        const char* storage;
        const char* unchosen;
        const char* metric;
        const char* imperial;
    } const cases[] = {
        {"length", "cm", "cm", "inch"},
        {"weight", "kg", "kg", "lb"},
        {"distance", "km", "km", "mile"},
        {"percentage", "%", "%", "%"},
        {"simple", "", "", ""},
        {"time", "hh:mm:ss", "hh:mm:ss", "hh:mm:ss"},
        {"$PRECISION0 (bpm)", "bpm", "bpm", "bpm"},
        {"$PRECISION2 (ml/kg/min)", "ml/kg/min", "ml/kg/min", "ml/kg/min"},
        {"$PRECISION1", "", "", ""},
        // Storages the program does not know: a word stays, a code goes.
        {"grams", "grams", "grams", "grams"},
        {"$PRECISION7 (bpm)", "", "", ""},
    };
    for (const auto& c : cases)
    {
        const CToviStatsStorage storage(QString::fromUtf8(c.storage));
        EXPECT_EQ(storage.GetReadableUnit(none), QString::fromUtf8(c.unchosen)) << c.storage;
        EXPECT_EQ(storage.GetReadableUnit(metric), QString::fromUtf8(c.metric)) << c.storage;
        EXPECT_EQ(storage.GetReadableUnit(imperial), QString::fromUtf8(c.imperial)) << c.storage;
        // The stored text itself is kept for saving back.
        EXPECT_EQ(storage.GetStorage(), QString::fromUtf8(c.storage));
    }
}

TEST(ReadableCodes, BackupPaths)
{
    struct
    {
        const char* stored;
        const char* shown;
    } const cases[] = {
        {"profile.xml", "profile.xml"},
        {"\\pictures\\beach.jpg", "pictures/beach.jpg"},
        {"\\workouts\\inbox\\Leg Day.xml", "workouts/inbox/Leg Day.xml"},
        {"\\pictures\\{DF256ECE-46E7-4D4F-97A1-CE73BB2A0441}.jpg", "pictures/….jpg"},
        {"\\pictures\\DF256ECE-46E7-4D4F-97A1-CE73BB2A0441.png", "pictures/….png"},
        // A name that only starts like a GUID is the user's.
        {"\\pictures\\DF256ECE trip.jpg", "pictures/DF256ECE trip.jpg"},
        {"", ""},
    };
    for (const auto& c : cases)
    {
        const QString shown = CToviReadableCodes::ProfilePath(QString::fromUtf8(c.stored));
        EXPECT_EQ(shown, QString::fromUtf8(c.shown)) << c.stored;
        EXPECT_FALSE(kStoredCode.match(shown).hasMatch()) << c.stored;
    }
}

// The program installs its translations at the start; the English catalogue
// of plural forms comes with any language, C included.
class PluralForms : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        static int argc = 1;
        static char arg0[] = "tovitest";
        static char* argv[] = {arg0, nullptr};
        if (!QCoreApplication::instance())
            new QCoreApplication(argc, argv);
        toviInstallTranslations(QLocale::c());
    }
};

TEST_F(PluralForms, CountsInSentences)
{
    struct
    {
        int count;
        const char* images;
        const char* between;
    } const cases[] = {
        {0, "Contains 0 images", "Same day"},
        {1, "Contains 1 image<", "1 day between them"},
        {2, "Contains 2 images", "2 days between them"},
        {21, "Contains 21 images", "21 days between them"},
    };
    const QDate first(2026, 3, 1);
    for (const auto& c : cases)
    {
        toviAlbumTag album;
        album.name = QStringLiteral("Trip");
        for (int i = 0; i < c.count; ++i)
            album.pictures.append({QString::number(i), QStringLiteral("p"), first, QStringLiteral("p.jpg")});
        const QString page = toviAlbumPageHtml(album, QStringList(), QLocale::c());
        EXPECT_TRUE(page.contains(QLatin1String(c.images))) << c.count << ": " << page.toStdString();
        EXPECT_EQ(toviDaysBetween(first, first.addDays(c.count)), QLatin1String(c.between)) << c.count;
    }
}
} // namespace

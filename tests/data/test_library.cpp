// The shipped exercise and food library ("xml/library.xml" of the share
// folder, written at build time by toviLibraryGen from share/library/): it
// passes the schemas, holds every exercise and food once under identifiers
// from 00002af9 up, lays entries out as the builder expects them (with the
// metas the information pane shows), keeps every USDA food's values and
// portions as the project's copy of the data gives them, and is what a new
// profile starts with. The generator refuses bad data and then leaves no
// output behind.

#include "CToviPathBuilder.h"
#include "CToviXmlProc.h"
#include "toviCsvRecords.h"
#include "xmlTestSupport.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>

namespace
{
// Resolves the library under the application path; the profile test below compares a new profile's
// copy against these exact bytes.
QString shippedPath()
{
    return CToviPathBuilder::GetAppPath() + QStringLiteral("/xml/library.xml");
}

// The element children of node, in order.
QList<CToviXmlNode> elements(const CToviXmlNode& node)
{
    // Collects only nodes whose type reads "element", so text or other nodes between elements
    // never shift the indexes the tests use to pair entries with source records.
    QList<CToviXmlNode> children;
    // Starts at the first child and walks siblings until an invalid node ends the list; an empty
    // node yields an empty list.
    for (CToviXmlNode child = node.GetNode(0); child.IsValid(); child = child.GetNextSibling())
    {
        if (child.NodeType() == QLatin1String("element"))
            children << child;
    }
    return children;
}

// One line per child of an entry's set: "meta NAME (storage): text" or
// "property NAME (control, readonly): value".
QStringList fields(const CToviXmlNode& entry)
{
    // Flattens an entry into one string per field so a whole entry can be compared with a single
    // EXPECT_EQ, and a mismatch prints every line.
    QStringList lines;
    const QList<CToviXmlNode> sets = elements(entry);
    // An entry without exactly one set gives the single line "N sets", for example "0 sets", so
    // the comparison fails readably instead of reading past the list.
    if (sets.size() != 1)
        return {QStringLiteral("%1 sets").arg(sets.size())};
    for (const CToviXmlNode& field : elements(sets.first()))
    {
        if (field.Name() == QLatin1String("meta"))
        {
            // An empty storage attribute drops the parenthesis: "meta Exercise Type: Anaerobic",
            // but "meta 1RM (weight): " when storage is "weight".
            const QString storage = field.GetValue(QStringLiteral("storage"));
            // Any child not named "meta" takes the property form, for example "property Level
            // (default, 0): [Beginner]|Intermediate|Expert|".
            lines << QStringLiteral("meta %1%2: %3")
                         .arg(field.GetValue(QStringLiteral("name")),
                              storage.isEmpty() ? QString()
                                                : QStringLiteral(" (") + storage + QLatin1Char(')'),
                              field.GetText());
        }
        else
            lines << QStringLiteral("%1 %2 (%3, %4): %5")
                         .arg(field.Name(), field.GetValue(QStringLiteral("name")),
                              field.GetValue(QStringLiteral("control")),
                              field.GetValue(QStringLiteral("readonly")), field.GetText());
    }
    return lines;
}

// The entry of that type and name, invalid when there is none.
CToviXmlNode entryNamed(const CToviXmlDocument& library, const QString& type, const QString& name)
{
    // A linear scan over every entry; the first match of type and name wins, and a default node,
    // which tests check with IsValid, means no match.
    for (const CToviXmlNode& entry : elements(library.AsNode()))
    {
        if (entry.GetValue(QStringLiteral("type")) == type && entry.GetValue(QStringLiteral("name")) == name)
            return entry;
    }
    return CToviXmlNode();
}

// Parses the large shipped library once per suite and shares it through a static pointer, so each
// test reads the same document without loading it again.
class ShippedLibrary : public ::testing::Test
{
protected:
    // EXPECT rather than ASSERT: a failed Load is reported with the parse error, and the tests
    // that follow fail on their own checks.
    static void SetUpTestSuite()
    {
        s_pLibrary = new CToviXmlDocument;
        // Load returns 1 on success, as every Load check in this file expects.
        EXPECT_EQ(s_pLibrary->Load(shippedPath()), 1) << s_pLibrary->GetParseError().toStdString();
    }
    // Deletes the shared document and clears the pointer so nothing reads it after the suite ends.
    static void TearDownTestSuite()
    {
        delete s_pLibrary;
        s_pLibrary = nullptr;
    }
    // Dereferences the shared pointer, so it is only usable between SetUpTestSuite and
    // TearDownTestSuite.
    static const CToviXmlDocument& Library() { return *s_pLibrary; }

private:
    static CToviXmlDocument* s_pLibrary;
};

// The static member's one definition; it stays null until the suite sets it up.
CToviXmlDocument* ShippedLibrary::s_pLibrary = nullptr;

TEST_F(ShippedLibrary, PassesTheSchemasWholeAndEntryByEntry)
{
    // Checks the whole file against the schema at index 2 and then each entry alone against index
    // 1, so one bad entry is named even when the whole check only reports a failure.
    const toviXmlResultTag whole =
        CToviXmlProc::GetXmlValidation(withSchema(Library(), CToviPathBuilder::GetXmlValidationPath(2)));
    EXPECT_EQ(whole.error, toviSuccess) << whole;
    // Counts every invalid entry but reports only the first three, keeping the output short when
    // many entries fail the same way.
    int failed = 0;
    for (const CToviXmlNode& entry : elements(Library().AsNode()))
    {
        const toviXmlResultTag valid = CToviXmlProc::GetXmlValidation(
            withSchema(parsed(entry.GetXML()), CToviPathBuilder::GetXmlValidationPath(1)));
        // The short circuit increments failed only for an invalid entry, so the count equals the
        // number of failures.
        if (valid.error != toviSuccess && ++failed <= 3)
            ADD_FAILURE() << entry.GetValue(QStringLiteral("name")).toStdString() << ": " << valid;
    }
    EXPECT_EQ(failed, 0);
}

// Every exercise and every food is listed: a name, an identifier and one set
// of the same name; names are unique within a type.
TEST_F(ShippedLibrary, HoldsEveryExerciseAndFoodOnce)
{
    // Counts entries per type; the size check at the end proves there are exactly two types,
    // "workout" and "diet".
    QHash<QString, int> perType;
    QSet<QString> names;
    for (const CToviXmlNode& entry : elements(Library().AsNode()))
    {
        const QString type = entry.GetValue(QStringLiteral("type"));
        const QString name = entry.GetValue(QStringLiteral("name"));
        // Counted before the checks below, so an entry that trips the ASSERT has already been
        // counted.
        ++perType[type];
        // Labels every failure with the entry's name.
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(entry.Name(), QStringLiteral("item"));
        EXPECT_FALSE(name.isEmpty());
        EXPECT_FALSE(entry.GetValue(QStringLiteral("id")).isEmpty());
        const QList<CToviXmlNode> sets = elements(entry);
        // ASSERT ends the whole test at the first entry without exactly one set, since
        // sets.first() would be invalid otherwise.
        ASSERT_EQ(sets.size(), 1);
        EXPECT_EQ(sets.first().Name(), QStringLiteral("set"));
        EXPECT_EQ(sets.first().GetValue(QStringLiteral("name")), name);
        // Keyed as "type/name", so one name may appear once as a workout and once as a diet entry,
        // but never twice within a type.
        EXPECT_FALSE(names.contains(type + QLatin1Char('/') + name)) << "named twice";
        names.insert(type + QLatin1Char('/') + name);
    }
    EXPECT_EQ(perType.value(QStringLiteral("workout")), 873);
    // The diet count is the 542 IFCT foods plus the 8789 USDA foods.
    EXPECT_EQ(perType.value(QStringLiteral("diet")), 542 + 8789);
    EXPECT_EQ(perType.size(), 2);
}

TEST_F(ShippedLibrary, IdentifiersRunFrom00002af9InFileOrder)
{
    // Identifiers follow file position, not name or type, so entry i must have 11001 + i in eight
    // hex digits.
    const QList<CToviXmlNode> entries = elements(Library().AsNode());
    ASSERT_FALSE(entries.isEmpty());
    EXPECT_EQ(entries.first().GetValue(QStringLiteral("id")), QStringLiteral("00002af9"));
    // 11001 is 0x2af9, so entry 0 gives "00002af9" and entry 4 gives "00002afd"; ASSERT stops at
    // the first gap so a single shift does not report thousands of failures.
    for (qsizetype i = 0; i < entries.size(); ++i)
        ASSERT_EQ(entries[i].GetValue(QStringLiteral("id")), QString::asprintf("%08llx", 11001LL + i))
            << entries[i].GetValue(QStringLiteral("name")).toStdString();
}

// One expected entry: its type, its name as UTF-8 and its lines in the form fields() produces.
struct KnownEntry
{
    const char* type;
    const char* name;
    // Compared as a whole list, so order, count and exact text of every field matter.
    QStringList fields;
};

// Lets googletest print a parameter as its type and quoted name in failure messages instead of raw
// bytes.
void PrintTo(const KnownEntry& entry, std::ostream* os)
{
    *os << entry.type << " \"" << entry.name << '"';
}

// Inherits ShippedLibrary so the parameterised tests read the same once-loaded library.
class ShippedLibraryEntry : public ShippedLibrary, public ::testing::WithParamInterface<KnownEntry>
{
};

TEST_P(ShippedLibraryEntry, IsLaidOutFieldByField)
{
    // The name is UTF-8 so names with accents or other non-ASCII text match the entry.
    const CToviXmlNode entry = entryNamed(Library(), GetParam().type, QString::fromUtf8(GetParam().name));
    // ASSERT stops here because fields() on an invalid node would compare noise.
    ASSERT_TRUE(entry.IsValid());
    EXPECT_EQ(fields(entry), GetParam().fields);
}

// Shared expected lines: the level property with Beginner selected by brackets, and empty notes.
const QString kLevelsBeginner =
    QStringLiteral("property Level (default, 0): [Beginner]|Intermediate|Expert|");
const QString kNoNotes = QStringLiteral("property Notes (default, 0): ");
// Metas every exercise opens with, chosen by the category's kind; the empty text after the colon
// is the slot a person fills in.
const QString kAnaerobic[] = {QStringLiteral("meta Exercise Type: Anaerobic"),
                              QStringLiteral("meta 1RM (weight): ")};
const QString kAerobic[] = {QStringLiteral("meta Exercise Type: Aerobic"),
                            QStringLiteral("meta Duration (time): "),
                            QStringLiteral("meta Distance (distance): ")};
// The nutrient grid heads are read-only (the 1) and differ in wording from the pane's metas, such
// as "Proteins" against "Protein".
const QString kNutrientLabels =
    QStringLiteral("property $NUTRIENT_LABELS (gridheader, 1): Energy|Proteins|Fat|Carbs|Fiber|Sodium|");
// Source texts as they appear in the pane; the USDA one is completed with the food's number and a
// closing parenthesis.
const char* const kIfct = "Indian Food Composition Tables 2017 (IFCT 2017)";
const char* const kUsda = "USDA National Nutrient Database for Standard Reference, Release 28 (NDB No. ";

// A food's fields: the serving metas, what the information pane shows (the
// group, the source, the six values given as "a|b|c|d|e|f", the portions when
// there are any), then the grids and the group.
QStringList food(const char* servingDef, const char* group, const QString& source, const char* shown,
                 const char* portions, const char* refvals)
{
    // Every food serves 100 g as reference and g as unit; only the default serving varies, for
    // example 10 for oils.
    QStringList fields = {QStringLiteral("meta $SERVING_DEF: ") + QLatin1String(servingDef),
                          QStringLiteral("meta $SERVING_REF: 100"), QStringLiteral("meta $SERVING_UNI: g"),
                          QStringLiteral("meta Food Group: ") + QString::fromUtf8(group),
                          QStringLiteral("meta Source: ") + source};
    // Splitting "356.1 kcal|14.59 g|…" gives six values that pair with names by index, so shown
    // must hold at most six parts.
    const QStringList values = QString::fromUtf8(shown).split(QLatin1Char('|'));
    const char* const names[] = {"Energy", "Protein", "Fat", "Carbohydrate", "Fiber", "Sodium"};
    for (qsizetype i = 0; i < values.size(); ++i)
        fields << QStringLiteral("meta %1: %2").arg(QLatin1String(names[i]), values[i]);
    // A null portions argument means the entry has no Portions meta at all, as with foods without
    // household measures.
    if (portions)
        fields << QStringLiteral("meta Portions: ") + QString::fromUtf8(portions);
    // The three properties always follow the metas in this order: grid heads, the reference values
    // grid, then the group.
    return fields +
           QStringList{kNutrientLabels,
                       QStringLiteral("property $NUTRIENT_REFVALS (grid, 1): ") + QLatin1String(refvals),
                       QStringLiteral("property Food Group (default, 0): ") + QString::fromUtf8(group)};
}

QStringList ifctFood(const char* servingDef, const char* group, const char* shown, const char* refvals)
{
    // IFCT entries never carry portions, so this always passes null.
    return food(servingDef, group, QLatin1String(kIfct), shown, nullptr, refvals);
}

// servingDef defaults to "100" so only oils need to pass it.
QStringList usdaFood(const char* number, const char* group, const char* shown, const char* portions,
                     const char* refvals, const char* servingDef = "100")
{
    // For "01077" the source reads "…(NDB No. 01077)", which the USDA-wide test checks by its
    // ending alone.
    return food(servingDef, group, QLatin1String(kUsda) + QLatin1String(number) + QLatin1Char(')'), shown,
                portions, refvals);
}

// The long texts of the entries below are split over lines, not lists
// missing a comma.
// NOLINTBEGIN(bugprone-suspicious-missing-comma)
INSTANTIATE_TEST_SUITE_P(
    Entries, ShippedLibraryEntry,
    ::testing::Values(
        // Strength: reps and weight.
        KnownEntry{
            "workout", "Face Pull",
            QStringList{kAnaerobic[0], kAnaerobic[1], "meta Category: Strength", "meta Level: Intermediate",
                        "meta Equipment: Cable", "meta Primary Muscles: Shoulders",
                        "meta Secondary Muscles: Middle back",
                        "meta Description: Facing a high pulley with a rope or dual handles attached, pull "
                        "the weight directly towards your face, separating your hands as you do so. Keep "
                        "your upper arms parallel to the ground.",
                        "property $SET_LABELS (gridheader, 0): Reps|Weight|",
                        "property Primary Muscles (default, 0): Shoulders",
                        "property Secondary Muscles (default, 0): Middle back",
                        "property Equipment (default, 0): Cable",
                        "property Level (default, 0): Beginner|[Intermediate]|Expert|", kNoNotes}},
        // No instructions, no secondary muscles: neither is shown.
        KnownEntry{"workout", "Side Jackknife",
                   QStringList{kAnaerobic[0], kAnaerobic[1], "meta Category: Strength",
                               "meta Level: Beginner", "meta Equipment: Body only",
                               "meta Primary Muscles: Abdominals",
                               "property $SET_LABELS (gridheader, 0): Reps|Weight|",
                               "property Primary Muscles (default, 0): Abdominals",
                               "property Secondary Muscles (default, 0): ",
                               "property Equipment (default, 0): Body only", kLevelsBeginner, kNoNotes}},
        // Cardio: time and distance.
        KnownEntry{
            "workout", "Bicycling",
            QStringList{kAerobic[0], kAerobic[1], kAerobic[2], "meta Category: Cardio",
                        "meta Level: Beginner", "meta Equipment: Other", "meta Primary Muscles: Quadriceps",
                        "meta Secondary Muscles: Calves, Glutes, Hamstrings",
                        "meta Description: To begin, seat yourself on the bike and adjust the seat to your "
                        "height.",
                        "property $SET_LABELS (gridheader, 0): Time|Distance|",
                        "property Primary Muscles (default, 0): Quadriceps",
                        "property Secondary Muscles (default, 0): Calves, Glutes, Hamstrings",
                        "property Equipment (default, 0): Other", kLevelsBeginner, kNoNotes}},
        // Stretching: held for a time; this one names no equipment.
        KnownEntry{"workout", "Shoulder Stretch",
                   QStringList{kAerobic[0], kAerobic[1], kAerobic[2], "meta Category: Stretching",
                               "meta Level: Beginner", "meta Primary Muscles: Shoulders",
                               "meta Description: Reach your left arm across your body and hold it straight.",
                               "property $SET_LABELS (gridheader, 0): Time|",
                               "property Primary Muscles (default, 0): Shoulders",
                               "property Secondary Muscles (default, 0): ",
                               "property Equipment (default, 0): ", kLevelsBeginner, kNoNotes}},
        // Strongman: lifts, carries and drags.
        KnownEntry{
            "workout", "Farmer's Walk",
            QStringList{
                kAnaerobic[0], kAnaerobic[1], "meta Category: Strongman", "meta Level: Intermediate",
                "meta Equipment: Other", "meta Primary Muscles: Forearms",
                "meta Secondary Muscles: Abdominals, Glutes, Hamstrings, Lower back, Quadriceps, Traps",
                "meta Description: There are various implements that can be used for the farmers "
                "walk. These can also be performed with heavy dumbbells or short bars if these "
                "implements aren't available. Begin by standing between the implements. After "
                "gripping the handles, lift them up by driving through your heels, keeping your "
                "back straight and your head up. Walk taking short, quick steps, and don't forget "
                "to breathe. Move for a given distance, typically 50-100 feet, as fast as possible.",
                "property $SET_LABELS (gridheader, 0): Reps|Weight|Distance|",
                "property Primary Muscles (default, 0): Forearms",
                "property Secondary Muscles (default, 0): Abdominals, Glutes, Hamstrings, Lower "
                "back, Quadriceps, Traps",
                "property Equipment (default, 0): Other",
                "property Level (default, 0): Beginner|[Intermediate]|Expert|", kNoNotes}},
        // 1490 kJ is 356.1 kcal; 0.0027 g of sodium is 2.7 mg.
        KnownEntry{"diet", "Amaranth seed, black",
                   ifctFood("100", "Cereals and Millets", "356.1 kcal|14.59 g|5.74 g|59.98 g|7.02 g|2.7 mg",
                            "356.1|14.59|5.74|59.98|7.02|2.7|")},
        // 380 kJ and 0.849 g of sodium, the most of the data.
        KnownEntry{"diet", "Prawns, big",
                   ifctFood("100", "Fresh Water Fish and Shellfish",
                            "90.8 kcal|19.24 g|0.52 g|0 g|0 g|849 mg", "90.8|19.24|0.52|0|0|849|")},
        // The data gives oils no energy: 100 g of fat at 37 kJ/g is 884.3 kcal.
        // They are served by the 10 g.
        KnownEntry{"diet", "Coconut oil",
                   ifctFood("10", "Edible Oils and Fats",
                            "884.3 kcal (worked out from the nutrients)|0 g|100 g|0 g|0 g|0 mg",
                            "884.3|0|100|0|0|0|")},
        // "Crab" is a food of two groups: both keep it with their group.
        KnownEntry{"diet", "Crab (Marine Shellfish)",
                   ifctFood("100", "Marine Shellfish", "82 kcal|10.23 g|1.41 g|0 g|0 g|244 mg",
                            "82|10.23|1.41|0|0|244|")},
        KnownEntry{"diet", "Crab (Fresh Water Fish and Shellfish)",
                   ifctFood("100", "Fresh Water Fish and Shellfish",
                            "78.2 kcal|13.23 g|0.89 g|0 g|0 g|280 mg", "78.2|13.23|0.89|0|0|280|")},
        KnownEntry{"diet", "Cat fish (Marine Fish)",
                   ifctFood("100", "Marine Fish", "109 kcal|22.18 g|2.13 g|0 g|0 g|35.82 mg",
                            "109|22.18|2.13|0|0|35.82|")},
        // USDA gives kcal and mg as they are; the household measures in the
        // data's order, their amounts and grams as short as they go.
        KnownEntry{"diet", "Milk, whole, 3.25% milkfat, with added vitamin D",
                   usdaFood("01077", "Dairy and Egg Products", "61 kcal|3.15 g|3.25 g|4.8 g|0 g|43 mg",
                            "1 cup (244 g); 1 fl oz (30.5 g); 1 tbsp (15 g); 1 quart (976 g)",
                            "61|3.15|3.25|4.8|0|43|")},
        // Quotes in a unit; "5.0" g is 5 g.
        KnownEntry{
            "diet", "Butter, salted",
            usdaFood("01001", "Dairy and Egg Products", "717 kcal|0.85 g|81.11 g|0.06 g|0 g|643 mg",
                     "1 pat (1\" sq, 1/3\" high) (5 g); 1 tbsp (14.2 g); 1 cup (227 g); 1 stick (113 g)",
                     "717|0.85|81.11|0.06|0|643|")},
        KnownEntry{"diet", "Cheese, cheddar",
                   usdaFood("01009", "Dairy and Egg Products", "404 kcal|22.87 g|33.31 g|3.09 g|0 g|653 mg",
                            "1 cup, diced (132 g); 1 cup, melted (244 g); 1 cup, shredded (113 g); 1 oz "
                            "(28.35 g); 1 cubic inch (17 g); 1 slice (1 oz) (28 g)",
                            "404|22.87|33.31|3.09|0|653|")},
        // No fiber given: 0 in the grid, "not given" in the pane.
        KnownEntry{"diet", "Egg Mix, USDA Commodity",
                   usdaFood("01210", "Dairy and Egg Products",
                            "555 kcal|35.6 g|34.5 g|23.97 g|not given|576 mg",
                            "1 tbsp (8.6 g); 1 cup (105 g)", "555|35.6|34.5|23.97|0|576|")},
        KnownEntry{"diet", "Alcoholic Beverage, wine, table, red, Cabernet Sauvignon",
                   usdaFood("14097", "Beverages", "83 kcal|0.07 g|0 g|2.6 g|not given|not given",
                            "1 fl oz (29.4 g); 1 serving (5 fl oz) (147 g)", "83|0.07|0|2.6|0|0|")},
        // An energy of 0 given by the table stays 0, carbs or not.
        KnownEntry{"diet", "Beverages, ZEVIA, cola",
                   usdaFood("14073", "Beverages", "0 kcal|0 g|0 g|1.13 g|0 g|6 mg", "1 can (355 g)",
                            "0|0|0|1.13|0|6|")},
        // Oils are served by the 10 g in both tables.
        KnownEntry{"diet", "Oil, olive, salad or cooking",
                   usdaFood("04053", "Fats and Oils", "884 kcal|0 g|100 g|0 g|0 g|2 mg",
                            "1 tablespoon (13.5 g); 1 cup (216 g); 1 tsp (4.5 g)", "884|0|100|0|0|2|", "10")},
        // A unit with an accent survives the windows-1252 file.
        KnownEntry{"diet", "KASHI Three Cheese Penne, frozen, unprepared",
                   usdaFood("22996", "Meals, Entrees, and Side Dishes",
                            "126 kcal|5.7 g|4 g|16.8 g|2.7 g|248 mg", "1 Entrée (269 g)",
                            "126|5.7|4|16.8|2.7|248|")},
        // No household measures: no portions.
        KnownEntry{"diet", "Kefir, lowfat, plain, LIFEWAY",
                   usdaFood("01289", "Dairy and Egg Products", "41 kcal|3.79 g|0.93 g|4.48 g|0 g|40 mg",
                            nullptr, "41|3.79|0.93|4.48|0|40|")}),
    [](const ::testing::TestParamInfo<KnownEntry>& info)
    {
        // Builds a readable test name from the entry name; googletest accepts only letters, digits
        // and underscores.
        QString name = QString::fromUtf8(info.param.name);
        // Each run of other characters becomes one underscore: "Farmer's Walk" gives
        // "Farmer_s_Walk" and "Crab (Marine Shellfish)" gives "Crab_Marine_Shellfish_".
        name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), QStringLiteral("_"));
        return name.toStdString();
    });
// NOLINTEND(bugprone-suspicious-missing-comma)

TEST_F(ShippedLibrary, ARepeatedFoodNameIsNeverListedBare)
{
    // A name found in two groups is only stored with its group added, so the bare name must find
    // nothing.
    EXPECT_FALSE(entryNamed(Library(), QStringLiteral("diet"), QStringLiteral("Crab")).IsValid());
    EXPECT_FALSE(entryNamed(Library(), QStringLiteral("diet"), QStringLiteral("Cat fish")).IsValid());
    // The qualified form exists, so the bare lookup above fails because of the naming rule and not
    // because the food is absent.
    EXPECT_TRUE(entryNamed(Library(), QStringLiteral("diet"),
                           QStringLiteral("Cat fish (Fresh Water Fish and Shellfish)"))
                    .IsValid());
}

// Every exercise of the project's copy of the data, in its order: its name,
// its instructions as the description (texts such as "¾" and "—" survive the
// windows-1252 file), and the type and grid of its category.
TEST_F(ShippedLibrary, EveryExerciseKeepsItsTextAndItsCategorysGrid)
{
    // Maps the source's lower-case category to the Exercise Type meta and the set grid heads; a
    // category missing here gives an empty pair and fails both checks.
    const QHash<QString, QPair<QString, QString>> kinds = {
        {"strength", {"Anaerobic", "Reps|Weight|"}},
        {"powerlifting", {"Anaerobic", "Reps|Weight|"}},
        {"olympic weightlifting", {"Anaerobic", "Reps|Weight|"}},
        {"strongman", {"Anaerobic", "Reps|Weight|Distance|"}},
        {"plyometrics", {"Anaerobic", "Reps|"}},
        {"cardio", {"Aerobic", "Time|Distance|"}},
        {"stretching", {"Aerobic", "Time|"}},
    };
    // Reads the exercise source straight from the source tree, so the test follows that data
    // rather than a copy.
    const QJsonArray exercises =
        QJsonDocument::fromJson(
            readBytes(QStringLiteral(TOVI_TEST_SOURCE_DIR "/share/library/exercises/exercises.json")))
            .array();
    const QList<CToviXmlNode> entries = elements(Library().AsNode());
    // Exercises fill the first 873 entries, so index i in the JSON pairs with entry i.
    ASSERT_EQ(exercises.size(), 873);
    ASSERT_GE(entries.size(), exercises.size());
    // Proves at least one description holding "¾" was compared, so non-ASCII text through the
    // windows-1252 file is really exercised.
    bool sawFraction = false;
    for (qsizetype i = 0; i < exercises.size(); ++i)
    {
        const QJsonObject exercise = exercises[i].toObject();
        const CToviXmlNode& entry = entries[i];
        const QString name = exercise.value("name").toString();
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(entry.GetValue(QStringLiteral("type")), QStringLiteral("workout"));
        EXPECT_EQ(entry.GetValue(QStringLiteral("name")), name);

        // Trims each sentence, drops empty ones and joins with single spaces: ["Climb.", " Come ⛰
        // down. "] gives "Climb. Come ⛰ down.".
        QStringList instructions;
        for (const auto& sentence : exercise.value("instructions").toArray())
        {
            if (!sentence.toString().trimmed().isEmpty()) // some lists hold empty sentences
                instructions << sentence.toString().trimmed();
        }
        const QString description = instructions.join(QLatin1Char(' '));
        sawFraction = sawFraction || description.contains(QStringLiteral("¾"));
        // value(0) yields a default node when the entry has no set, so the lookups below fail
        // instead of reading out of range.
        const CToviXmlNode set = elements(entry).value(0);
        const CToviXmlNode meta = set.FindNode(QStringLiteral("meta[@name='Description']"));
        // An exercise without instructions must have no Description meta at all, not an empty one.
        EXPECT_EQ(meta.IsValid(), !description.isEmpty());
        EXPECT_EQ(meta.GetText(), description);

        const QString category = exercise.value("category").toString();
        // The file capitalises categories and levels, for example "Plyometrics", so both sides are
        // compared in lower case.
        EXPECT_EQ(set.FindNode(QStringLiteral("meta[@name='Category']")).GetText().toLower(), category);
        EXPECT_EQ(set.FindNode(QStringLiteral("meta[@name='Level']")).GetText().toLower(),
                  exercise.value("level").toString());
        // Keyed by the source category, so the kind checks the mapping and not what the file
        // claims.
        const auto kind = kinds.value(category);
        EXPECT_EQ(set.FindNode(QStringLiteral("meta[@name='Exercise Type']")).GetText(), kind.first);
        EXPECT_EQ(set.FindNode(QStringLiteral("property[@name='$SET_LABELS']")).GetText(), kind.second);
    }
    EXPECT_TRUE(sawFraction);
}

// The project's copy of a USDA file, split into records, its header first.
QList<QStringList> usdaRecords(const char* file)
{
    // Splits the CSV bytes into records, header included; a non-empty error string means the split
    // failed.
    toviCsvRecordsTag csv;
    const QString error = toviCsvSplit(
        readBytes(QStringLiteral(TOVI_TEST_SOURCE_DIR "/share/library/usda-sr28/") + QLatin1String(file)),
        100000, csv);
    // Reported but not fatal; the callers' size checks then fail with the real counts.
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    return csv.records;
}

// Every food of the project's copy of the USDA table, in its order after the
// exercises and the IFCT foods: its name and group, its six values (an empty
// cell is 0 in the grid and "not given" in the pane, never worked out), its
// number in the source and its household measures in the data's order.
TEST_F(ShippedLibrary, EveryUsdaFoodKeepsItsValuesAndPortions)
{
    // Both files start with a header record, hence the 1 + counts below.
    const QList<QStringList> foods = usdaRecords("foods.csv");
    const QList<QStringList> portionRecords = usdaRecords("portions.csv");
    ASSERT_EQ(foods.size(), 1 + 8789);
    ASSERT_EQ(portionRecords.size(), 1 + 15438);
    // Fixes the column order the loop depends on: food[3] to food[8] are the six values in the
    // order of units and shown.
    ASSERT_EQ(foods.first(), (QStringList{"id", "name", "group", "kcal", "protein_g", "fat_g", "carbs_g",
                                          "fiber_g", "sodium_mg"}));
    // Builds each food's expected portions in file order; amounts and grams go through
    // QString::number, so ".50" shows as "0.5" and "244.0" as "244".
    QHash<QString, QStringList> portions;
    for (qsizetype r = 1; r < portionRecords.size(); ++r)
    {
        const QStringList& p = portionRecords[r];
        portions[p[0]] << QStringLiteral("%1 %2 (%3 g)")
                              .arg(QString::number(p[1].toDouble()), p[2], QString::number(p[3].toDouble()));
    }
    // Parallel arrays indexed by nutrient: units for the pane text and meta names to look up.
    const char* const units[] = {" kcal", " g", " g", " g", " g", " mg"};
    const char* const shown[] = {"Energy", "Protein", "Fat", "Carbohydrate", "Fiber", "Sodium"};
    const QList<CToviXmlNode> entries = elements(Library().AsNode());
    // 873 exercises, then 542 IFCT foods, then 8789 USDA foods; the index math below depends on
    // this layout.
    ASSERT_EQ(entries.size(), 873 + 542 + 8789);
    // Counts empty source cells across all foods to check against the data's known total.
    int missing = 0;
    for (qsizetype r = 1; r < foods.size(); ++r)
    {
        const QStringList& food = foods[r];
        // Record r starts at 1 after the header, so the first USDA food is entry 873 + 542 = 1415.
        const CToviXmlNode& entry = entries[873 + 542 + r - 1];
        SCOPED_TRACE(food[0].toStdString());
        // ASSERT stops at the first misaligned name, since every later pairing would be off as
        // well.
        ASSERT_EQ(entry.GetValue(QStringLiteral("name")), food[1]);
        const CToviXmlNode set = elements(entry).value(0);
        // Text of the first set child matching the path.
        auto text = [&](const QString& path) { return set.FindNode(path).GetText(); };
        EXPECT_EQ(text(QStringLiteral("property[@name='Food Group']")), food[2]);
        EXPECT_EQ(text(QStringLiteral("meta[@name='Food Group']")), food[2]);
        // Only the ending is checked, so the source's wording stays in the known-entry tests.
        EXPECT_TRUE(text(QStringLiteral("meta[@name='Source']")).endsWith(food[0] + QLatin1Char(')')));
        // The grid value ends with "|", so six values split into seven parts, the last empty.
        const QStringList values = text(QStringLiteral("property[@name='$NUTRIENT_REFVALS']")).split('|');
        ASSERT_EQ(values.size(), 7);
        for (int n = 0; n < 6; ++n)
        {
            const QString& cell = food[3 + n];
            const QString meta = text(QStringLiteral("meta[@name='%1']").arg(QLatin1String(shown[n])));
            // Compared as numbers, so "4.80" in the data equals "4.8" in the grid, and an empty
            // cell reads as 0.
            EXPECT_EQ(values[n].toDouble(), cell.toDouble()) << shown[n];
            // An empty cell is never worked out: the grid holds "0" and the pane "not given".
            if (cell.isEmpty())
            {
                ++missing;
                EXPECT_EQ(values[n], QStringLiteral("0"));
                EXPECT_EQ(meta, QStringLiteral("not given"));
            }
            else
                EXPECT_EQ(meta, QString::number(cell.toDouble()) + QLatin1String(units[n]));
        }
        // A Portions meta exists exactly when the food has portion records, and lists them joined
        // by "; ".
        const CToviXmlNode portion = set.FindNode(QStringLiteral("meta[@name='Portions']"));
        EXPECT_EQ(portion.IsValid(), portions.contains(food[0]));
        EXPECT_EQ(portion.GetText(), portions.value(food[0]).join(QStringLiteral("; ")));
    }
    // The data's own count: 594 foods without fiber, 83 without sodium.
    EXPECT_EQ(missing, 594 + 83);
}

// A new profile starts with a copy of the shipped library.
TEST(ShippedLibraryProfile, ANewProfileStartsWithIt)
{
    // Asks for the library path of a profile named "Newcomer" and expects that file to already
    // match the shipped one byte for byte.
    const QString path = CToviPathBuilder::GetProfileLibraryDataPath(QStringLiteral("Newcomer"));
    const QByteArray shipped = readBytes(shippedPath());
    ASSERT_FALSE(shipped.isEmpty());
    EXPECT_EQ(readBytes(path), shipped);
    CToviXmlDocument copy;
    // Also loads the copy to prove it parses and holds all 10204 entries.
    ASSERT_EQ(copy.Load(path), 1);
    EXPECT_EQ(elements(copy.AsNode()).size(), 873 + 542 + 8789);
}

// ---- the generator -----------------------------------------------------

const QByteArray kExercises =
    R"([{"name": "Rope \"Climb\" & <Co>", "category": "plyometrics", "level": "expert", "equipment": null,
         "primaryMuscles": ["lats]]>x"], "secondaryMuscles": [], "instructions": ["Climb.", " Come ⛰ down. "]}])";
// Each header is "Label; code"; a missing column is reported by its code, as the "no column" case
// below expects.
const QByteArray kFoodsHeader =
    "\"Food Name; name\",\"Food Group; grup\",\"Energy; enerc\",\"Protein; protcnt\","
    "\"Total Fat; fatce\",\"Carbohydrate; choavldf\",\"Dietary Fiber; fibtg\","
    "\"Sodium (Na); na\"\r\n";
// Covers a quoted name with doubled quotes, CRLF endings, a last line without one and "Milk" in
// two groups; 418.4 kJ is 100 kcal and 0.5 g sodium is 500 mg.
const QByteArray kFoods = kFoodsHeader + "\"Tea, \"\"masala\"\"\",Drinks,418.4,1,2,3,4,0.5\r\n"
                                         "Milk,Dairy,0,1,1,1,1,0\r\n"
                                         "Milk,Plant,0,0,0,0,0,0";
// USDA values are plain kcal, grams and mg with no unit conversion.
const QByteArray kUsdaHeader = "id,name,group,kcal,protein_g,fat_g,carbs_g,fiber_g,sodium_mg\n";
// A name the other table has in the same group, and one with accents.
const QByteArray kUsdaFoods = kUsdaHeader + "01077,Milk,Plant,61,3.15,3.25,4.80,,43\n"
                                            "02001,Crème fraîche,Dairy,0,1.0,2,3.10,0.5,\n";
const QByteArray kUsdaPortionsHeader = "id,amount,unit,grams\n";
// A 0 amount or 0 grams is left out (so "02001" ends with no portions); ".50" and "7.50" read as
// 0.5 and 7.5; order is kept.
const QByteArray kUsdaPortions = kUsdaPortionsHeader + "01077,1,cup,244\n"
                                                       "01077,0,cup,0\n"
                                                       "01077,.50,\"pat (1\"\" sq) [mini]\",7.50\n"
                                                       "02001,1,tbsp,0\n"
                                                       "01077,2,Entrée,1000.0\n";

// Each test gets a fresh scratch folder to write sources and the output into.
class LibraryGenerator : public ::testing::Test
{
protected:
    void SetUp() override { m_csFolder = scratchFolder(QStringLiteral("librarygen")); }

    // Puts a file name in the scratch folder.
    QString Path(const char* name) const { return m_csFolder + QLatin1Char('/') + QLatin1String(name); }

    // Runs the tool on the sources; returns its exit code and keeps its
    // error output.
    int Run(const QByteArray& exercises, const QByteArray& foods, const QByteArray& usdaFoods = kUsdaFoods,
            const QByteArray& usdaPortions = kUsdaPortions)
    {
        // All four sources are rewritten on each run, so a case changes only what it passes.
        EXPECT_TRUE(writeBytes(Path("exercises.json"), exercises));
        EXPECT_TRUE(writeBytes(Path("foods.csv"), foods));
        EXPECT_TRUE(writeBytes(Path("sr28.csv"), usdaFoods));
        EXPECT_TRUE(writeBytes(Path("sr28-portions.csv"), usdaPortions));
        QProcess tool;
        // The output path comes last, after the two project sources and the two USDA files.
        tool.start(QStringLiteral(TOVI_LIBRARYGEN),
                   {Path("exercises.json"), Path("foods.csv"), Path("sr28.csv"), Path("sr28-portions.csv"),
                    Path("library.xml")});
        // Waits up to 30 seconds for the tool to exit.
        EXPECT_TRUE(tool.waitForFinished(30000));
        m_csErrors = QString::fromUtf8(tool.readAllStandardError());
        // A crash or kill gives -1, so it never passes for the exit codes 0 or 1 the tests expect.
        return tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1;
    }

    QString m_csFolder;
    QString m_csErrors;
};

// Texts that need escaping, a "]]>" inside a value, a character outside
// windows-1252, quoted CSV fields with commas and doubled quotes, CRLF lines
// and a last line without one all come through. A name both tables use in
// one group gets the table's name too; portions of 0 are left out.
TEST_F(LibraryGenerator, WritesEntriesFromSmallSources)
{
    // The error output is printed if the tool refuses the small sources.
    ASSERT_EQ(Run(kExercises, kFoods), 0) << m_csErrors.toStdString();
    CToviXmlDocument library;
    ASSERT_EQ(library.Load(Path("library.xml")), 1);
    EXPECT_TRUE(
        readBytes(Path("library.xml")).startsWith("<?xml version=\"1.0\" encoding=\"windows-1252\" ?>"));

    const CToviXmlNode rope =
        entryNamed(library, QStringLiteral("workout"), QStringLiteral("Rope \"Climb\" & <Co>"));
    ASSERT_TRUE(rope.IsValid());
    // The first entry written takes the first identifier, as in the shipped file.
    EXPECT_EQ(rope.GetValue(QStringLiteral("id")), QStringLiteral("00002af9"));
    EXPECT_EQ(fields(rope),
              (QStringList{kAnaerobic[0], kAnaerobic[1], "meta Category: Plyometrics", "meta Level: Expert",
                           "meta Primary Muscles: Lats]]>x", "meta Description: Climb. Come ⛰ down.",
                           "property $SET_LABELS (gridheader, 0): Reps|",
                           "property Primary Muscles (default, 0): Lats]]>x",
                           "property Secondary Muscles (default, 0): ", "property Equipment (default, 0): ",
                           "property Level (default, 0): Beginner|Intermediate|[Expert]|", kNoNotes}));

    const CToviXmlNode tea = entryNamed(library, QStringLiteral("diet"), QStringLiteral("Tea, \"masala\""));
    ASSERT_TRUE(tea.IsValid());
    // Entries are numbered in the order written: the exercise, then IFCT foods, then USDA foods.
    EXPECT_EQ(tea.GetValue(QStringLiteral("id")), QStringLiteral("00002afa"));
    EXPECT_EQ(fields(tea), ifctFood("100", "Drinks", "100 kcal|1 g|2 g|3 g|4 g|500 mg", "100|1|2|3|4|500|"));
    // No energy given: 17 + 37 + 17 + 8 kJ from a gram each of proteins, fat,
    // carbs and fiber.
    EXPECT_EQ(fields(entryNamed(library, QStringLiteral("diet"), QStringLiteral("Milk (Dairy)"))),
              ifctFood("100", "Dairy", "18.9 kcal (worked out from the nutrients)|1 g|1 g|1 g|1 g|0 mg",
                       "18.9|1|1|1|1|0|"));
    // This "Milk" shares its name and group with a USDA row, so the table's short name is added;
    // the Dairy one only needs its group.
    EXPECT_EQ(fields(entryNamed(library, QStringLiteral("diet"), QStringLiteral("Milk (Plant, IFCT 2017)"))),
              ifctFood("100", "Plant", "0 kcal (worked out from the nutrients)|0 g|0 g|0 g|0 g|0 mg",
                       "0|0|0|0|0|0|"));
    const CToviXmlNode milk =
        entryNamed(library, QStringLiteral("diet"), QStringLiteral("Milk (Plant, USDA SR28)"));
    // The fifth entry: 0x2af9 + 4 is 0x2afd.
    EXPECT_EQ(milk.GetValue(QStringLiteral("id")), QStringLiteral("00002afd"));
    EXPECT_EQ(fields(milk), usdaFood("01077", "Plant", "61 kcal|3.15 g|3.25 g|4.8 g|not given|43 mg",
                                     "1 cup (244 g); 0.5 pat (1\" sq) [mini] (7.5 g); 2 Entrée (1000 g)",
                                     "61|3.15|3.25|4.8|0|43|"));
    // USDA's energy is never worked out; all its portions left out: none.
    EXPECT_EQ(
        fields(entryNamed(library, QStringLiteral("diet"), QStringLiteral("Crème fraîche"))),
        usdaFood("02001", "Dairy", "0 kcal|1 g|2 g|3.1 g|0.5 g|not given", nullptr, "0|1|2|3.1|0.5|0|"));
    // One exercise, three IFCT foods and two USDA foods.
    EXPECT_EQ(elements(library.AsNode()).size(), 6);
}

// One refused input; the USDA fields default to the good data so most cases name only the first
// four fields.
struct BadSource
{
    const char* label;
    QByteArray exercises;
    QByteArray foods;
    // Matched as a substring of the tool's error output.
    const char* message; // a part of what the tool must say
    QByteArray usdaFoods = kUsdaFoods;
    QByteArray usdaPortions = kUsdaPortions;
};

TEST_F(LibraryGenerator, RefusesBadDataAndLeavesNoOutput)
{
    // Variants of the good exercise data, each breaking one rule.
    QByteArray unknownCategory = kExercises;
    unknownCategory.replace("plyometrics", "yoga");
    QByteArray unknownLevel = kExercises;
    // The tool reports the level capitalised, so the expected message reads "Master".
    unknownLevel.replace("expert", "master");
    QByteArray noName = kExercises;
    // Renames only the key, leaving the exercise without a name.
    noName.replace("\"name\"", "\"title\"");
    const BadSource cases[] = {
        {"unknown category", unknownCategory, kFoods, "unknown category \"yoga\""},
        {"unknown level", unknownLevel, kFoods, "unknown level \"Master\""},
        {"no name", noName, kFoods, "exercise 1: \"name\" is not a text"},
        {"not a list", "{}", kFoods, "the exercises are not a list"},
        {"broken JSON", "[{", kFoods, "exercises.json"},
        {"quote not closed", kExercises, kFoodsHeader + "\"Tea,Drinks,1,1,1,1,1,1\n",
         "foods.csv:2: error parsing data while strict checking enabled"},
        {"stray quote", kExercises, kFoodsHeader + "Tea\"s,Drinks,1,1,1,1,1,1\n",
         "foods.csv:2: error parsing data while strict checking enabled"},
        {"short row", kExercises, kFoodsHeader + "Tea,Drinks,1,1,1\n", "food 1: 5 fields, the header has 8"},
        {"not a number", kExercises, kFoodsHeader + "Tea,Drinks,n/a,1,1,1,1,1\n",
         "\"n/a\" is no amount of Energy"},
        {"negative", kExercises, kFoodsHeader + "Tea,Drinks,1,1,1,1,1,-1\n", "\"-1\" is no amount of Sodium"},
        {"column missing", kExercises, "\"Food Name; name\",\"Food Group; grup\"\nTea,Drinks\n",
         "no column \"...; enerc\""},
        {"same name and group", kExercises, kFoods + "\nMilk,Dairy,1,1,1,1,1,1\n",
         "two diet entries are named \"Milk (Dairy)\""},
        {"same name and group in one table", kExercises, kFoods,
         "two diet entries are named \"Tea (Drinks)\"",
         kUsdaFoods + "01002,Tea,Drinks,1,1,1,1,1,1\n01003,Tea,Drinks,1,1,1,1,1,1\n"},
        {"USDA number twice", kExercises, kFoods, "food 3: the food number \"01077\" is empty or used twice",
         kUsdaFoods + "01077,Tea,Drinks,1,1,1,1,1,1\n"},
        {"USDA not a number", kExercises, kFoods, "sr28.csv: food 1 (\"Tea\"): \"1,5\" is no amount of Fat",
         kUsdaHeader + "01002,Tea,Drinks,1,1,\"1,5\",1,1,1\n"},
        {"USDA column missing", kExercises, kFoods, "no column \"sodium_mg\"",
         "id,name,group,kcal,protein_g,fat_g,carbs_g,fiber_g\n"},
        {"unit with a semicolon", kExercises, kFoods, "portion 1: the unit \"cup; packed\" holds a \";\"",
         kUsdaFoods, kUsdaPortionsHeader + "01077,1,cup; packed,200\n"},
        {"grams do not read", kExercises, kFoods, "portion 1: \"heavy\" is no amount of grams", kUsdaFoods,
         kUsdaPortionsHeader + "01077,1,cup,heavy\n"},
        {"portion of no food", kExercises, kFoods, "portions of the food \"09999\"", kUsdaFoods,
         kUsdaPortions + "09999,1,cup,100\n"},
    };
    for (const BadSource& c : cases)
    {
        SCOPED_TRACE(c.label);
        // A stale file is written first, so the check below proves the tool removes an existing
        // output on failure rather than merely not writing one.
        ASSERT_TRUE(writeBytes(Path("library.xml"), "stale"));
        // Every refusal must exit with code 1.
        EXPECT_EQ(Run(c.exercises, c.foods, c.usdaFoods, c.usdaPortions), 1);
        EXPECT_TRUE(m_csErrors.contains(QLatin1String(c.message))) << m_csErrors.toStdString();
        EXPECT_FALSE(QFile::exists(Path("library.xml"))) << "no output is left behind";
    }
}
} // namespace

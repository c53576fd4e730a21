// The shipped exercise and food library ("xml/library.xml" of the share
// folder, written at build time by toviLibraryGen from share/library/): it
// passes the schemas, holds every exercise and food once under identifiers
// from 00002af9 up, lays entries out as the builder expects them, and is what
// a new profile starts with. The generator refuses bad data and then leaves no
// output behind.

#include "CToviPathBuilder.h"
#include "CToviXmlProc.h"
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
QString shippedPath()
{
    return CToviPathBuilder::GetAppPath() + QStringLiteral("/xml/library.xml");
}

// The element children of node, in order.
QList<CToviXmlNode> elements(const CToviXmlNode& node)
{
    QList<CToviXmlNode> children;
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
    QStringList lines;
    const QList<CToviXmlNode> sets = elements(entry);
    if (sets.size() != 1)
        return {QStringLiteral("%1 sets").arg(sets.size())};
    for (const CToviXmlNode& field : elements(sets.first()))
    {
        if (field.Name() == QLatin1String("meta"))
        {
            const QString storage = field.GetValue(QStringLiteral("storage"));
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
    for (const CToviXmlNode& entry : elements(library.AsNode()))
    {
        if (entry.GetValue(QStringLiteral("type")) == type && entry.GetValue(QStringLiteral("name")) == name)
            return entry;
    }
    return CToviXmlNode();
}

class ShippedLibrary : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_pLibrary = new CToviXmlDocument;
        EXPECT_EQ(s_pLibrary->Load(shippedPath()), 1) << s_pLibrary->GetParseError().toStdString();
    }
    static void TearDownTestSuite()
    {
        delete s_pLibrary;
        s_pLibrary = nullptr;
    }
    static const CToviXmlDocument& Library() { return *s_pLibrary; }

private:
    static CToviXmlDocument* s_pLibrary;
};

CToviXmlDocument* ShippedLibrary::s_pLibrary = nullptr;

TEST_F(ShippedLibrary, PassesTheSchemasWholeAndEntryByEntry)
{
    EXPECT_EQ(
        CToviXmlProc::GetXmlValidation(withSchema(Library(), CToviPathBuilder::GetXmlValidationPath(2))),
        toviSuccess)
        << CToviXmlProc::GetLastErrorDescription().toStdString();
    int failed = 0;
    for (const CToviXmlNode& entry : elements(Library().AsNode()))
    {
        if (CToviXmlProc::GetXmlValidation(withSchema(
                parsed(entry.GetXML()), CToviPathBuilder::GetXmlValidationPath(1))) != toviSuccess &&
            ++failed <= 3)
            ADD_FAILURE() << entry.GetValue(QStringLiteral("name")).toStdString() << ": "
                          << CToviXmlProc::GetLastErrorDescription().toStdString();
    }
    EXPECT_EQ(failed, 0);
}

// Every exercise and every food is listed: a name, an identifier and one set
// of the same name; names are unique within a type.
TEST_F(ShippedLibrary, HoldsEveryExerciseAndFoodOnce)
{
    QHash<QString, int> perType;
    QSet<QString> names;
    for (const CToviXmlNode& entry : elements(Library().AsNode()))
    {
        const QString type = entry.GetValue(QStringLiteral("type"));
        const QString name = entry.GetValue(QStringLiteral("name"));
        ++perType[type];
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(entry.Name(), QStringLiteral("item"));
        EXPECT_FALSE(name.isEmpty());
        EXPECT_FALSE(entry.GetValue(QStringLiteral("id")).isEmpty());
        const QList<CToviXmlNode> sets = elements(entry);
        ASSERT_EQ(sets.size(), 1);
        EXPECT_EQ(sets.first().Name(), QStringLiteral("set"));
        EXPECT_EQ(sets.first().GetValue(QStringLiteral("name")), name);
        EXPECT_FALSE(names.contains(type + QLatin1Char('/') + name)) << "named twice";
        names.insert(type + QLatin1Char('/') + name);
    }
    EXPECT_EQ(perType.value(QStringLiteral("workout")), 873);
    EXPECT_EQ(perType.value(QStringLiteral("diet")), 542);
    EXPECT_EQ(perType.size(), 2);
}

TEST_F(ShippedLibrary, IdentifiersRunFrom00002af9InFileOrder)
{
    const QList<CToviXmlNode> entries = elements(Library().AsNode());
    ASSERT_FALSE(entries.isEmpty());
    EXPECT_EQ(entries.first().GetValue(QStringLiteral("id")), QStringLiteral("00002af9"));
    for (qsizetype i = 0; i < entries.size(); ++i)
        ASSERT_EQ(entries[i].GetValue(QStringLiteral("id")), QString::asprintf("%08llx", 11001LL + i))
            << entries[i].GetValue(QStringLiteral("name")).toStdString();
}

struct KnownEntry
{
    const char* type;
    const char* name;
    QStringList fields;
};

void PrintTo(const KnownEntry& entry, std::ostream* os)
{
    *os << entry.type << " \"" << entry.name << '"';
}

class ShippedLibraryEntry : public ShippedLibrary, public ::testing::WithParamInterface<KnownEntry>
{
};

TEST_P(ShippedLibraryEntry, IsLaidOutFieldByField)
{
    const CToviXmlNode entry = entryNamed(Library(), GetParam().type, QString::fromUtf8(GetParam().name));
    ASSERT_TRUE(entry.IsValid());
    EXPECT_EQ(fields(entry), GetParam().fields);
}

const QString kLevelsBeginner =
    QStringLiteral("property Level (default, 0): [Beginner]|Intermediate|Expert|");
const QString kNoNotes = QStringLiteral("property Notes (default, 0): ");
const QString kAnaerobic[] = {QStringLiteral("meta Exercise Type: Anaerobic"),
                              QStringLiteral("meta 1RM (weight): ")};
const QString kAerobic[] = {QStringLiteral("meta Exercise Type: Aerobic"),
                            QStringLiteral("meta Duration (time): "),
                            QStringLiteral("meta Distance (distance): ")};
const QString kNutrientLabels =
    QStringLiteral("property $NUTRIENT_LABELS (gridheader, 1): Energy|Proteins|Fat|Carbs|Fiber|Sodium|");

QStringList food(const char* servingDef, const char* refvals, const char* group)
{
    return {QStringLiteral("meta $SERVING_DEF: ") + QLatin1String(servingDef),
            QStringLiteral("meta $SERVING_REF: 100"),
            QStringLiteral("meta $SERVING_UNI: g"),
            kNutrientLabels,
            QStringLiteral("property $NUTRIENT_REFVALS (grid, 1): ") + QLatin1String(refvals),
            QStringLiteral("property Food Group (default, 0): ") + QLatin1String(group)};
}

INSTANTIATE_TEST_SUITE_P(
    Entries, ShippedLibraryEntry,
    ::testing::Values(
        // Strength: reps and weight.
        KnownEntry{
            "workout", "Face Pull",
            QStringList{kAnaerobic[0], kAnaerobic[1],
                        "meta Description: Facing a high pulley with a rope or dual handles attached, pull "
                        "the weight directly towards your face, separating your hands as you do so. Keep "
                        "your upper arms parallel to the ground.",
                        "property $SET_LABELS (gridheader, 0): Reps|Weight|",
                        "property Primary Muscles (default, 0): Shoulders",
                        "property Secondary Muscles (default, 0): Middle back",
                        "property Equipment (default, 0): Cable",
                        "property Level (default, 0): Beginner|[Intermediate]|Expert|", kNoNotes}},
        // No instructions: no description.
        KnownEntry{"workout", "Side Jackknife",
                   QStringList{kAnaerobic[0], kAnaerobic[1],
                               "property $SET_LABELS (gridheader, 0): Reps|Weight|",
                               "property Primary Muscles (default, 0): Abdominals",
                               "property Secondary Muscles (default, 0): ",
                               "property Equipment (default, 0): Body only", kLevelsBeginner, kNoNotes}},
        // Cardio: time and distance.
        KnownEntry{
            "workout", "Bicycling",
            QStringList{kAerobic[0], kAerobic[1], kAerobic[2],
                        "meta Description: To begin, seat yourself on the bike and adjust the seat to your "
                        "height.",
                        "property $SET_LABELS (gridheader, 0): Time|Distance|",
                        "property Primary Muscles (default, 0): Quadriceps",
                        "property Secondary Muscles (default, 0): Calves, Glutes, Hamstrings",
                        "property Equipment (default, 0): Other", kLevelsBeginner, kNoNotes}},
        // Stretching: held for a time; this one names no equipment.
        KnownEntry{"workout", "Shoulder Stretch",
                   QStringList{kAerobic[0], kAerobic[1], kAerobic[2],
                               "meta Description: Reach your left arm across your body and hold it straight.",
                               "property $SET_LABELS (gridheader, 0): Time|",
                               "property Primary Muscles (default, 0): Shoulders",
                               "property Secondary Muscles (default, 0): ",
                               "property Equipment (default, 0): ", kLevelsBeginner, kNoNotes}},
        // Strongman: lifts, carries and drags.
        KnownEntry{
            "workout", "Farmer's Walk",
            QStringList{kAnaerobic[0], kAnaerobic[1],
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
                   food("100", "356.1|14.59|5.74|59.98|7.02|2.7|", "Cereals and Millets")},
        // 380 kJ and 0.849 g of sodium, the most of the data.
        KnownEntry{"diet", "Prawns, big",
                   food("100", "90.8|19.24|0.52|0|0|849|", "Fresh Water Fish and Shellfish")},
        // The data gives oils no energy: 100 g of fat at 37 kJ/g is 884.3 kcal.
        // They are served by the 10 g.
        KnownEntry{"diet", "Coconut oil", food("10", "884.3|0|100|0|0|0|", "Edible Oils and Fats")},
        // "Crab" is a food of two groups: both keep it with their group.
        KnownEntry{"diet", "Crab (Marine Shellfish)",
                   food("100", "82|10.23|1.41|0|0|244|", "Marine Shellfish")},
        KnownEntry{"diet", "Crab (Fresh Water Fish and Shellfish)",
                   food("100", "78.2|13.23|0.89|0|0|280|", "Fresh Water Fish and Shellfish")},
        KnownEntry{"diet", "Cat fish (Marine Fish)",
                   food("100", "109|22.18|2.13|0|0|35.82|", "Marine Fish")}),
    [](const ::testing::TestParamInfo<KnownEntry>& info)
    {
        QString name = QString::fromUtf8(info.param.name);
        name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), QStringLiteral("_"));
        return name.toStdString();
    });

TEST_F(ShippedLibrary, ARepeatedFoodNameIsNeverListedBare)
{
    EXPECT_FALSE(entryNamed(Library(), QStringLiteral("diet"), QStringLiteral("Crab")).IsValid());
    EXPECT_FALSE(entryNamed(Library(), QStringLiteral("diet"), QStringLiteral("Cat fish")).IsValid());
    EXPECT_TRUE(entryNamed(Library(), QStringLiteral("diet"),
                           QStringLiteral("Cat fish (Fresh Water Fish and Shellfish)"))
                    .IsValid());
}

// Every exercise of the project's copy of the data, in its order: its name,
// its instructions as the description (texts such as "¾" and "—" survive the
// windows-1252 file), and the type and grid of its category.
TEST_F(ShippedLibrary, EveryExerciseKeepsItsTextAndItsCategorysGrid)
{
    const QHash<QString, QPair<QString, QString>> kinds = {
        {"strength", {"Anaerobic", "Reps|Weight|"}},
        {"powerlifting", {"Anaerobic", "Reps|Weight|"}},
        {"olympic weightlifting", {"Anaerobic", "Reps|Weight|"}},
        {"strongman", {"Anaerobic", "Reps|Weight|Distance|"}},
        {"plyometrics", {"Anaerobic", "Reps|"}},
        {"cardio", {"Aerobic", "Time|Distance|"}},
        {"stretching", {"Aerobic", "Time|"}},
    };
    const QJsonArray exercises =
        QJsonDocument::fromJson(
            readBytes(QStringLiteral(TOVI_TEST_SOURCE_DIR "/share/library/exercises/exercises.json")))
            .array();
    const QList<CToviXmlNode> entries = elements(Library().AsNode());
    ASSERT_EQ(exercises.size(), 873);
    ASSERT_GE(entries.size(), exercises.size());
    bool sawFraction = false;
    for (qsizetype i = 0; i < exercises.size(); ++i)
    {
        const QJsonObject exercise = exercises[i].toObject();
        const CToviXmlNode entry = entries[i];
        const QString name = exercise.value("name").toString();
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(entry.GetValue(QStringLiteral("type")), QStringLiteral("workout"));
        EXPECT_EQ(entry.GetValue(QStringLiteral("name")), name);

        QStringList instructions;
        for (const QJsonValue& sentence : exercise.value("instructions").toArray())
        {
            if (!sentence.toString().trimmed().isEmpty()) // some lists hold empty sentences
                instructions << sentence.toString().trimmed();
        }
        const QString description = instructions.join(QLatin1Char(' '));
        sawFraction = sawFraction || description.contains(QStringLiteral("¾"));
        const CToviXmlNode set = elements(entry).value(0);
        const CToviXmlNode meta = set.FindNode(QStringLiteral("meta[@name='Description']"));
        EXPECT_EQ(meta.IsValid(), !description.isEmpty());
        EXPECT_EQ(meta.GetText(), description);

        const auto kind = kinds.value(exercise.value("category").toString());
        EXPECT_EQ(set.FindNode(QStringLiteral("meta[@name='Exercise Type']")).GetText(), kind.first);
        EXPECT_EQ(set.FindNode(QStringLiteral("property[@name='$SET_LABELS']")).GetText(), kind.second);
    }
    EXPECT_TRUE(sawFraction);
}

// A new profile starts with a copy of the shipped library.
TEST(ShippedLibraryProfile, ANewProfileStartsWithIt)
{
    const QString path = CToviPathBuilder::GetProfileLibraryDataPath(QStringLiteral("Newcomer"));
    const QByteArray shipped = readBytes(shippedPath());
    ASSERT_FALSE(shipped.isEmpty());
    EXPECT_EQ(readBytes(path), shipped);
    CToviXmlDocument copy;
    ASSERT_EQ(copy.Load(path), 1);
    EXPECT_EQ(elements(copy.AsNode()).size(), 873 + 542);
}

// ---- the generator -----------------------------------------------------

const QByteArray kExercises =
    R"([{"name": "Rope \"Climb\" & <Co>", "category": "plyometrics", "level": "expert", "equipment": null,
         "primaryMuscles": ["lats]]>x"], "secondaryMuscles": [], "instructions": ["Climb.", " Come ⛰ down. "]}])";
const QByteArray kFoodsHeader =
    "\"Food Name; name\",\"Food Group; grup\",\"Energy; enerc\",\"Protein; protcnt\","
    "\"Total Fat; fatce\",\"Carbohydrate; choavldf\",\"Dietary Fiber; fibtg\","
    "\"Sodium (Na); na\"\r\n";
const QByteArray kFoods = kFoodsHeader + "\"Tea, \"\"masala\"\"\",Drinks,418.4,1,2,3,4,0.5\r\n"
                                         "Milk,Dairy,0,1,1,1,1,0\r\n"
                                         "Milk,Plant,0,0,0,0,0,0";

class LibraryGenerator : public ::testing::Test
{
protected:
    void SetUp() override { m_csFolder = scratchFolder(QStringLiteral("librarygen")); }

    QString Path(const char* name) const { return m_csFolder + QLatin1Char('/') + QLatin1String(name); }

    // Runs the tool on the two sources; returns its exit code and keeps its
    // error output.
    int Run(const QByteArray& exercises, const QByteArray& foods)
    {
        EXPECT_TRUE(writeBytes(Path("exercises.json"), exercises));
        EXPECT_TRUE(writeBytes(Path("foods.csv"), foods));
        QProcess tool;
        tool.start(QStringLiteral(TOVI_LIBRARYGEN),
                   {Path("exercises.json"), Path("foods.csv"), Path("library.xml")});
        EXPECT_TRUE(tool.waitForFinished(30000));
        m_csErrors = QString::fromUtf8(tool.readAllStandardError());
        return tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1;
    }

    QString m_csFolder;
    QString m_csErrors;
};

// Texts that need escaping, a "]]>" inside a value, a character outside
// windows-1252, quoted CSV fields with commas and doubled quotes, CRLF lines
// and a last line without one all come through.
TEST_F(LibraryGenerator, WritesEntriesFromSmallSources)
{
    ASSERT_EQ(Run(kExercises, kFoods), 0) << m_csErrors.toStdString();
    CToviXmlDocument library;
    ASSERT_EQ(library.Load(Path("library.xml")), 1);
    EXPECT_TRUE(
        readBytes(Path("library.xml")).startsWith("<?xml version=\"1.0\" encoding=\"windows-1252\" ?>"));

    const CToviXmlNode rope =
        entryNamed(library, QStringLiteral("workout"), QStringLiteral("Rope \"Climb\" & <Co>"));
    ASSERT_TRUE(rope.IsValid());
    EXPECT_EQ(rope.GetValue(QStringLiteral("id")), QStringLiteral("00002af9"));
    EXPECT_EQ(fields(rope),
              (QStringList{kAnaerobic[0], kAnaerobic[1], "meta Description: Climb. Come ⛰ down.",
                           "property $SET_LABELS (gridheader, 0): Reps|",
                           "property Primary Muscles (default, 0): Lats]]>x",
                           "property Secondary Muscles (default, 0): ", "property Equipment (default, 0): ",
                           "property Level (default, 0): Beginner|Intermediate|[Expert]|", kNoNotes}));

    const CToviXmlNode tea = entryNamed(library, QStringLiteral("diet"), QStringLiteral("Tea, \"masala\""));
    ASSERT_TRUE(tea.IsValid());
    EXPECT_EQ(tea.GetValue(QStringLiteral("id")), QStringLiteral("00002afa"));
    EXPECT_EQ(fields(tea), food("100", "100|1|2|3|4|500|", "Drinks"));
    // No energy given: 17 + 37 + 17 + 8 kJ from a gram each of proteins, fat,
    // carbs and fiber.
    EXPECT_EQ(fields(entryNamed(library, QStringLiteral("diet"), QStringLiteral("Milk (Dairy)"))),
              food("100", "18.9|1|1|1|1|0|", "Dairy"));
    EXPECT_EQ(fields(entryNamed(library, QStringLiteral("diet"), QStringLiteral("Milk (Plant)"))),
              food("100", "0|0|0|0|0|0|", "Plant"));
    EXPECT_EQ(elements(library.AsNode()).size(), 4);
}

struct BadSource
{
    const char* label;
    QByteArray exercises;
    QByteArray foods;
    const char* message; // a part of what the tool must say
};

TEST_F(LibraryGenerator, RefusesBadDataAndLeavesNoOutput)
{
    QByteArray unknownCategory = kExercises;
    unknownCategory.replace("plyometrics", "yoga");
    QByteArray unknownLevel = kExercises;
    unknownLevel.replace("expert", "master");
    QByteArray noName = kExercises;
    noName.replace("\"name\"", "\"title\"");
    const BadSource cases[] = {
        {"unknown category", unknownCategory, kFoods, "unknown category \"yoga\""},
        {"unknown level", unknownLevel, kFoods, "unknown level \"Master\""},
        {"no name", noName, kFoods, "exercise 1: \"name\" is not a text"},
        {"not a list", "{}", kFoods, "the exercises are not a list"},
        {"broken JSON", "[{", kFoods, "exercises.json"},
        {"quote not closed", kExercises, kFoodsHeader + "\"Tea,Drinks,1,1,1,1,1,1\n",
         "a quoted field is not closed"},
        {"stray quote", kExercises, kFoodsHeader + "Tea\"s,Drinks,1,1,1,1,1,1\n", "foods.csv:2: stray text"},
        {"short row", kExercises, kFoodsHeader + "Tea,Drinks,1,1,1\n", "food 1: 5 fields, the header has 8"},
        {"not a number", kExercises, kFoodsHeader + "Tea,Drinks,n/a,1,1,1,1,1\n",
         "\"n/a\" is no amount of Energy"},
        {"negative", kExercises, kFoodsHeader + "Tea,Drinks,1,1,1,1,1,-1\n", "\"-1\" is no amount of Sodium"},
        {"column missing", kExercises, "\"Food Name; name\",\"Food Group; grup\"\nTea,Drinks\n",
         "no column \"...; enerc\""},
        {"same name and group", kExercises, kFoods + "\nMilk,Dairy,1,1,1,1,1,1\n",
         "two diet entries are named \"Milk (Dairy)\""},
    };
    for (const BadSource& c : cases)
    {
        SCOPED_TRACE(c.label);
        ASSERT_TRUE(writeBytes(Path("library.xml"), "stale"));
        EXPECT_EQ(Run(c.exercises, c.foods), 1);
        EXPECT_TRUE(m_csErrors.contains(QLatin1String(c.message))) << m_csErrors.toStdString();
        EXPECT_FALSE(QFile::exists(Path("library.xml"))) << "no output is left behind";
    }
}
} // namespace

// The exercise and food library of a profile: which entries the list shows
// and in what order, what the search box finds, the sets of an entry, the
// information page of a selection, deleting entries, new foods, and a
// damaged file that nothing is saved over.

#include "CToviLibrary.h"
#include "builderTestSupport.h"
#include "toviBuilderXml.h"
#include "toviUtils.h"

#include <QTemporaryDir>

namespace
{
// Two exercises (one of two sets), a food, and entries the list leaves out.
const QByteArray kLibrary = kDecl + R"(<library>
<item id="00002af9" type="workout" name="bench Press">
<set name="Bench Press">
<meta name="Exercise Type">Anaerobic</meta>
<meta name="1RM" storage="weight"/>
<meta name="Description"><![CDATA[Lower the bar <slowly> & press]]></meta>
<property name="$SET_LABELS" control="gridheader"><![CDATA[Reps|Weight|]]></property>
<property name="Primary Muscles"><![CDATA[Chest]]></property>
<property name="Secondary Muscles"><![CDATA[Shoulders, Triceps]]></property>
<property name="Equipment"><![CDATA[Barbell]]></property>
<property name="Notes"><![CDATA[hamstrings stay out of the search]]></property>
</set>
</item>
<item id="00002afa" type="workout" name="Ab Roller &amp; &lt;Plank&gt;">
<set name="Ab &lt;Roller&gt;"><meta name="Exercise Type">Anaerobic</meta>
<property name="Equipment"><![CDATA[Other]]></property></set>
<set name="Plank"><meta name="Exercise Type">Aerobic</meta><meta name="Duration" storage="time"/></set>
</item>
<item id="00002afb" type="workout" name="No set"/>
<item id="" type="workout" name="No id"><set name="x"/></item>
<item id="00002afc" type="workout" name=""><set name="x"/></item>
<other id="00002afd" type="workout" name="Not an item"><set name="x"/></other>
<item id="00002afe" type="diet" name="Apple">
<set name="Apple">
<meta name="$SERVING_DEF">150</meta><meta name="$SERVING_REF">100</meta><meta name="$SERVING_UNI">g</meta>
<property name="$NUTRIENT_LABELS" readonly="1" control="gridheader"><![CDATA[Energy|Proteins|Fat|Carbs|Fiber|Sodium|]]></property>
<property name="$NUTRIENT_REFVALS" readonly="1" control="grid"><![CDATA[52|0.3|0.2|14|2.4|1|]]></property>
<property name="Food Group"><![CDATA[Fruits]]></property>
</set>
</item>
<item id="00002aff" type="workout" name="curl"><set name="Curl"/></item>
</library>
)";

class Library : public BuilderProfile
{
protected:
    void SetUp() override
    {
        BuilderProfile::SetUp();
        ASSERT_TRUE(toviTestWrite(LibraryPath(), kLibrary));
    }

    QString LibraryPath() const { return CToviPathBuilder::GetProfileLibraryDataPath(login); }

    // "name (sets)" of every listed entry, in order.
    static QStringList Listed(const CToviLibrary& library)
    {
        QStringList rows;
        for (const toviLibraryEntryTag& entry : library.GetEntries())
            rows << QStringLiteral("%1 (%2)").arg(entry.name).arg(entry.sets);
        return rows;
    }

    // The names the search text finds.
    static QStringList Found(const CToviLibrary& library, const QString& text)
    {
        QStringList names;
        const std::vector<char> found = library.Match(text);
        EXPECT_EQ(found.size(), library.GetEntries().size());
        for (size_t i = 0; i < found.size(); ++i)
        {
            if (found[i])
                names << library.GetEntries()[i].name;
        }
        return names;
    }
};

// Only items of the module's type with a name, an identifier and a set are
// listed, sorted ignoring case.
TEST_F(Library, ListsTheModulesUsableEntriesSorted)
{
    CToviLibrary workouts(login, toviModuleWorkout);
    ASSERT_TRUE(workouts.Load()) << workouts.GetLastError();
    EXPECT_EQ(Listed(workouts), QStringList({"Ab Roller & <Plank> (2)", "bench Press (1)", "curl (1)"}));
    EXPECT_EQ(workouts.IndexOf("00002aff"), 2);
    EXPECT_EQ(workouts.IndexOf("00002afb"), -1);
    EXPECT_EQ(workouts.IndexOf("00002afe"), -1);

    CToviLibrary diets(login, toviModuleDiet);
    ASSERT_TRUE(diets.Load());
    EXPECT_EQ(Listed(diets), QStringList{"Apple (1)"});

    // The sets an entry gives a part, in order; none for entries not listed.
    QStringList sets;
    for (const CToviLibrarySet& set : workouts.GetSets("00002afa"))
        sets << set.Name();
    EXPECT_EQ(sets, QStringList({"Ab <Roller>", "Plank"}));
    EXPECT_TRUE(workouts.GetSets("00002afb").isEmpty());
    EXPECT_TRUE(workouts.GetSets("00002afe").isEmpty());
}

// The search box finds words in names, in an exercise's muscles and
// equipment and in a food's group, ignoring case; every word must appear.
TEST_F(Library, SearchFindsNamesMusclesEquipmentAndFoodGroups)
{
    CToviLibrary workouts(login, toviModuleWorkout);
    CToviLibrary diets(login, toviModuleDiet);
    ASSERT_TRUE(workouts.Load());
    ASSERT_TRUE(diets.Load());
    const QStringList all{"Ab Roller & <Plank>", "bench Press", "curl"};
    for (const auto& [text, found] : {
             std::pair{"", all}, std::pair{"   ", all}, std::pair{"PRESS", QStringList{"bench Press"}},
             std::pair{"chest", QStringList{"bench Press"}}, std::pair{"triceps", QStringList{"bench Press"}},
             std::pair{"barbell", QStringList{"bench Press"}},
             std::pair{"  barbell   chest ", QStringList{"bench Press"}},
             std::pair{"barbell curl", QStringList{}}, std::pair{"other", QStringList{"Ab Roller & <Plank>"}},
             std::pair{"<plank>", QStringList{"Ab Roller & <Plank>"}},
             std::pair{"r", QStringList{"Ab Roller & <Plank>", "bench Press", "curl"}},
             std::pair{"hamstrings", QStringList{}}, // notes are not searched
             std::pair{"anaerobic", QStringList{}},  // nor metas
         })
        EXPECT_EQ(Found(workouts, QString::fromUtf8(text)), found) << text;
    // Limited to what a shorter text found, only those entries are looked at.
    std::vector<char> within = workouts.Match("r");
    within[1] = 0;
    EXPECT_EQ(workouts.Match("er", within), (std::vector<char>{1, 0, 0}));
    for (const auto& [text, found] :
         {std::pair{"fruit", QStringList{"Apple"}}, std::pair{"APP", QStringList{"Apple"}},
          std::pair{"chest", QStringList{}}})
        EXPECT_EQ(Found(diets, QString::fromUtf8(text)), found) << text;
}

// The shipped library, as a new profile receives it.
TEST_F(Library, TheShippedLibraryIsListedAndSearched)
{
    ASSERT_TRUE(
        toviTestWrite(LibraryPath(), toviTestRead(CToviPathBuilder::GetAppPath() + "/xml/library.xml")));
    CToviLibrary workouts(login, toviModuleWorkout);
    CToviLibrary diets(login, toviModuleDiet);
    ASSERT_TRUE(workouts.Load()) << workouts.GetLastError();
    ASSERT_TRUE(diets.Load());
    EXPECT_EQ(workouts.GetEntries().size(), 873u);
    EXPECT_EQ(diets.GetEntries().size(), 542u + 8789u);
    EXPECT_FALSE(Found(workouts, "barbell chest").isEmpty());
    EXPECT_FALSE(Found(diets, "cereals").isEmpty());
    EXPECT_EQ(Found(diets, "cheddar SHARP"),
              QStringList({"Cheese, cheddar, sharp, sliced",
                           "SUNSHINE, CHEEZ-IT, Duoz Sharp Cheddar Parmesan Crackers"}));

    // The information pane tells what a shipped entry is: a food's group,
    // source, values (escaped quotes in a portion; a value the table lacks
    // is "not given") and portions, an exercise's category, level, equipment
    // and muscles.
    auto idOf = [](const CToviLibrary& library, const QString& name)
    {
        for (const toviLibraryEntryTag& entry : library.GetEntries())
        {
            if (entry.name == name)
                return entry.id;
        }
        return QString();
    };
    EXPECT_EQ(diets.GetInfo({idOf(diets, "Butter, salted")}).data,
              "<b>Butter, salted</b><br><b>Food Group: </b>Dairy and Egg Products<br>"
              "<b>Source: </b>USDA National Nutrient Database for Standard Reference, Release 28 (NDB No. "
              "01001)<br><b>Energy: </b>717 kcal<br><b>Protein: </b>0.85 g<br><b>Fat: </b>81.11 g<br>"
              "<b>Carbohydrate: </b>0.06 g<br><b>Fiber: </b>0 g<br><b>Sodium: </b>643 mg<br>"
              "<b>Portions: </b>1 pat (1&quot; sq, 1/3&quot; high) (5 g); 1 tbsp (14.2 g); 1 cup (227 g); 1 "
              "stick (113 g)<br>");
    EXPECT_TRUE(diets.GetInfo({idOf(diets, "Egg Mix, USDA Commodity")})
                    .data.contains("<b>Fiber: </b>not given<br><b>Sodium: </b>576 mg<br>"));
    EXPECT_EQ(
        diets.GetInfo({idOf(diets, "Coconut oil")}).data,
        "<b>Coconut oil</b><br><b>Food Group: </b>Edible Oils and Fats<br>"
        "<b>Source: </b>Indian Food Composition Tables 2017 (IFCT 2017)<br>"
        "<b>Energy: </b>884.3 kcal (worked out from the nutrients)<br><b>Protein: </b>0 g<br>"
        "<b>Fat: </b>100 g<br><b>Carbohydrate: </b>0 g<br><b>Fiber: </b>0 g<br><b>Sodium: </b>0 mg<br>");
    EXPECT_EQ(
        workouts.GetInfo({idOf(workouts, "Side Jackknife")}).data,
        "<b>Side Jackknife</b><br><b>Exercise Type: </b>Anaerobic<br><b>Category: </b>Strength<br>"
        "<b>Level: </b>Beginner<br><b>Equipment: </b>Body only<br><b>Primary Muscles: </b>Abdominals<br>");
}

// The information page: the library's title or the number selected, the
// module's instructions, and for each set its name and its metas without
// the unit-bearing and serving ones, escaped.
TEST_F(Library, InformationPageOfTheSelection)
{
    CToviLibrary workouts(login, toviModuleWorkout);
    CToviLibrary diets(login, toviModuleDiet);
    ASSERT_TRUE(workouts.Load());
    ASSERT_TRUE(diets.Load());

    const toviLibraryInfoTag none = workouts.GetInfo({});
    EXPECT_EQ(none.title, "Exercise Library");
    EXPECT_EQ(none.instructions, "Drag and drop the selected items from the Library to any workout of your "
                                 "workout file");
    EXPECT_EQ(none.data, "");

    const toviLibraryInfoTag one = workouts.GetInfo({"00002af9"});
    EXPECT_EQ(one.title, "Exercise Library");
    EXPECT_EQ(one.data, "<b>Bench Press</b><br><b>Exercise Type: </b>Anaerobic<br>"
                        "<b>Description: </b>Lower the bar &lt;slowly&gt; &amp; press<br>");

    const toviLibraryInfoTag two = workouts.GetInfo({"00002afa", "00002af9"});
    EXPECT_EQ(two.title, "2 items selected.");
    EXPECT_TRUE(two.data.startsWith("<b>Ab &lt;Roller&gt;</b><br><b>Exercise Type: </b>Anaerobic<br>"
                                    "<b>Plank</b><br><b>Exercise Type: </b>Aerobic<br><b>Bench Press</b>"))
        << two.data;

    const toviLibraryInfoTag food = diets.GetInfo({"00002afe"});
    EXPECT_EQ(food.title, "Food Library");
    EXPECT_EQ(food.instructions,
              "Drag and drop the selected items from the Library to any meal of your diet file");
    EXPECT_EQ(food.data, "<b>Apple</b><br>");
}

// Loading a file that holds the bytes read last time keeps what was read (the
// same set elements); any other bytes, even of the same length, and the file
// as it was before a change of this object's own, are read again.
TEST_F(Library, LoadReadsAgainOnlyAChangedFile)
{
    CToviLibrary diets(login, toviModuleDiet);
    ASSERT_TRUE(diets.Load());
    const CToviLibrarySet apple = diets.GetSets("00002afe").value(0);
    ASSERT_TRUE(apple.IsValid());
    ASSERT_TRUE(diets.Load());
    EXPECT_TRUE(diets.GetSets("00002afe").value(0) == apple) << "an unchanged file is parsed again";

    QByteArray renamed = kLibrary;
    renamed.replace("name=\"Apple\"", "name=\"Apfel\"");
    ASSERT_EQ(renamed.size(), kLibrary.size());
    ASSERT_TRUE(toviTestWrite(LibraryPath(), renamed));
    ASSERT_TRUE(diets.Load());
    EXPECT_EQ(Listed(diets), QStringList{"Apfel (1)"});

    toviNewFoodTag pear;
    pear.name = QStringLiteral("Pear");
    ASSERT_FALSE(diets.AddFood(pear).isEmpty()) << diets.GetLastError();
    EXPECT_EQ(Listed(diets), QStringList({"Apfel (1)", "Pear (1)"}));
    ASSERT_TRUE(toviTestWrite(LibraryPath(), renamed));
    ASSERT_TRUE(diets.Load());
    EXPECT_EQ(Listed(diets), QStringList{"Apfel (1)"}) << "the file as it was before the change";

    // A file that no longer reads empties the list, and so does it again.
    ASSERT_TRUE(toviTestWrite(LibraryPath(), "<library>"));
    for (int i = 0; i < 2; ++i)
    {
        EXPECT_FALSE(diets.Load());
        EXPECT_TRUE(diets.IsDamaged());
        EXPECT_TRUE(diets.GetEntries().empty());
    }
}

// An entry's sets are what the file's element holds, to the character:
// written into a workout or diet file (GetXML), named and with the same metas
// as when the element is read straight from the document. The files hold
// what a reading of one entry apart could change: characters that are written
// as references, text beside elements, a CDATA section holding "]]>",
// comments, non-ASCII characters of the file's encoding, and roots whose
// namespaces or xml:space the entries inherit. The shipped library too.
TEST_F(Library, SetsReadAsTheFileHoldsThem)
{
    const QByteArray tricky = R"(<item id="00003001" type="workout" name="Caf)"
                              "\xe9"
                              R"( &quot;run&quot;">
<set name="Tab&#9;line&#10;cr&#13;end" note='single &apos;quoted&apos; &lt;&amp;&gt;'>
<!-- kept -->
<meta name="Description">Before <b>bold</b> after&#13;&#10; &amp; &lt;tag&gt; )"
                              "\xe0\xfc"
                              R"(</meta>
<meta name="Empty"></meta><meta name="Blank"> </meta>
<property name="Notes" control="default"><![CDATA[x ]]]]><![CDATA[> y]]></property>
<property name="Equipment"><![CDATA[]]></property>
</set>
<set name="Second"><meta name="1RM" storage="weight"/></set>
</item>
<item id="00003002" type="diet" name="Pear"><set name="Pear"><meta name="$SERVING_DEF">100</meta></set></item>
)";
    const struct
    {
        const char* what;
        QByteArray file;
    } files[] = {
        {"plain root", kDecl + "<library>\n" + tricky + "</library>\n"},
        {"namespaces on the root",
         kDecl + R"(<library xmlns="urn:tovi:lib" xmlns:x="urn:tovi:x">)" + "\n" +
             QByteArray(tricky).replace("<meta name=\"Empty\">", "<meta x:unit=\"kg\" name=\"Empty\">") +
             "</library>\n"},
        {"xml:space on the root", kDecl + "<library xml:space=\"preserve\">\n" + tricky + "</library>\n"},
        {"shipped library", toviTestRead(CToviPathBuilder::GetAppPath() + "/xml/library.xml")},
    };
    auto metaRows = [](const CToviLibrarySet& set)
    {
        QStringList rows;
        for (const toviLibraryMetaTag& meta : set.Metas())
            rows << meta.name + '|' + meta.text + '|' + meta.storage;
        return rows;
    };
    for (const auto& file : files)
    {
        SCOPED_TRACE(file.what);
        ASSERT_TRUE(toviTestWrite(LibraryPath(), file.file));
        CToviXmlDocument document;
        ASSERT_TRUE(document.Load(LibraryPath())) << document.GetParseError();
        // Each item's sets straight from the document, by type and id.
        QHash<QString, QList<CToviLibrarySet>> fileSets;
        toviForEachChild(
            document.AsNode(), QLatin1String("item"),
            [&](const CToviXmlNode& item)
            {
                QList<CToviLibrarySet>& sets = fileSets[item.GetValue("type") + '/' + item.GetValue("id")];
                toviForEachChild(item, QLatin1String("set"),
                                 [&](const CToviXmlNode& set) { sets.append(CToviLibrarySet(set)); });
            });
        for (toviModuleType type : {toviModuleWorkout, toviModuleDiet})
        {
            CToviLibrary library(login, type);
            ASSERT_TRUE(library.Load()) << library.GetLastError();
            ASSERT_FALSE(library.GetEntries().empty());
            for (const toviLibraryEntryTag& entry : library.GetEntries())
            {
                const QList<CToviLibrarySet> sets = library.GetSets(entry.id);
                const QList<CToviLibrarySet> expected =
                    fileSets.value(CToviModuleData::TypeWord(type) + '/' + entry.id);
                ASSERT_EQ(sets.size(), expected.size()) << entry.id;
                for (qsizetype i = 0; i < sets.size(); ++i)
                {
                    ASSERT_EQ(sets[i].GetXML(), expected[i].GetXML()) << entry.id;
                    ASSERT_EQ(sets[i].Name(), expected[i].Name()) << entry.id;
                    ASSERT_EQ(metaRows(sets[i]), metaRows(expected[i])) << entry.id;
                }
            }
        }
    }
}

// Deleting removes the module's entries with those identifiers and saves the
// file once, through a temporary file; the other module's entries stay.
TEST_F(Library, DeleteRemovesTheEntriesAndSaves)
{
    CToviLibrary workouts(login, toviModuleWorkout);
    ASSERT_TRUE(workouts.Load());
    toviTestSaveCounter saves(toviTestProfileFolder(login));
    ASSERT_TRUE(workouts.Delete({"00002af9", "00002afb", "00002afe"})) << workouts.GetLastError();
    EXPECT_EQ(saves.Count("library.xml"), 1);
    EXPECT_EQ(Listed(workouts), QStringList({"Ab Roller & <Plank> (2)", "curl (1)"}));

    EXPECT_EQ(childAttributes(LibraryPath(), "item"),
              QStringList({"id=00002afa type=workout name=Ab Roller & <Plank>", "id= type=workout name=No id",
                           "id=00002afc type=workout name=", "id=00002afe type=diet name=Apple",
                           "id=00002aff type=workout name=curl"}));
    EXPECT_TRUE(toviTestRead(LibraryPath()).startsWith(kDecl));
    CToviLibrary again(login, toviModuleWorkout);
    ASSERT_TRUE(again.Load());
    EXPECT_EQ(Listed(again), Listed(workouts));

    // Nothing to delete: nothing written.
    ASSERT_TRUE(workouts.Delete({"0000ffff"}));
    EXPECT_EQ(saves.Count("library.xml"), 1);
}

// A change reads the file again, so what another window wrote meanwhile is
// kept.
TEST_F(Library, ChangesKeepWhatWasWrittenMeanwhile)
{
    CToviLibrary workouts(login, toviModuleWorkout);
    ASSERT_TRUE(workouts.Load());
    QByteArray changed = kLibrary;
    changed.replace("</library>",
                    "<item id=\"00002b00\" type=\"workout\" name=\"row\"><set name=\"Row\"/></item>"
                    "</library>");
    ASSERT_TRUE(toviTestWrite(LibraryPath(), changed));
    ASSERT_TRUE(workouts.Delete({"00002aff"}));
    EXPECT_EQ(Listed(workouts), QStringList({"Ab Roller & <Plank> (2)", "bench Press (1)", "row (1)"}));
}

// A damaged library is said once per reading, listed empty, and never saved
// over: deleting and adding are refused until it reads again.
TEST_F(Library, ADamagedFileIsKeptAndNotChanged)
{
    for (const QByteArray& damaged : {QByteArray("<library><item id=\"1\""), kDecl + "<data>\n</data>\n"})
    {
        SCOPED_TRACE(damaged.constData());
        ASSERT_TRUE(toviTestWrite(LibraryPath(), damaged));
        CToviLibrary diets(login, toviModuleDiet);
        EXPECT_FALSE(diets.Load());
        EXPECT_TRUE(diets.IsDamaged());
        EXPECT_TRUE(diets.GetLastError().startsWith("The library could not be read")) << diets.GetLastError();
        EXPECT_TRUE(diets.GetLastError().contains(LibraryPath()));
        EXPECT_TRUE(diets.GetEntries().empty());
        EXPECT_TRUE(diets.Match("a").empty());

        EXPECT_FALSE(diets.Delete({"00002afe"}));
        EXPECT_TRUE(diets.GetLastError().contains("was not changed")) << diets.GetLastError();
        toviNewFoodTag food;
        food.name = "Pear";
        EXPECT_EQ(diets.AddFood(food), "");
        EXPECT_TRUE(diets.GetLastError().contains("was not changed"));
        EXPECT_EQ(toviTestRead(LibraryPath()), damaged);

        // Repaired, it reads and changes again.
        ASSERT_TRUE(toviTestWrite(LibraryPath(), kLibrary));
        ASSERT_TRUE(diets.Load());
        EXPECT_FALSE(diets.IsDamaged());
        EXPECT_EQ(diets.AddFood(food), "00002afd"); // the first free one
    }
}

// A new food is written as the shipped foods are, with the first free
// identifier: it passes the item schema, is listed and searchable, and its
// set carries the nutrients for the reference amount.
TEST_F(Library, AddFoodWritesAValidListedEntry)
{
    CToviLibrary diets(login, toviModuleDiet);
    ASSERT_TRUE(diets.Load());
    toviNewFoodTag food;
    food.name = QStringLiteral("Zoë-free «porridge» ]] oats");
    food.referenceAmount = 250;
    food.unit = QStringLiteral("ml & <cup>");
    food.nutrients = {389.5, 16.89, 6.9, 66.27, 10.6, 2};
    const QString id = diets.AddFood(food);
    ASSERT_EQ(id, "00002afd") << diets.GetLastError();
    ASSERT_EQ(diets.IndexOf(id), 1);
    EXPECT_EQ(diets.GetEntries()[1].name, food.name);

    CToviXmlDocument library;
    ASSERT_TRUE(library.Load(LibraryPath()));
    CToviXmlNode written;
    for (int i = 0; i < library.AsNode().NumNodes(); ++i)
    {
        if (library.AsNode().GetNode(i).GetValue("id") == id)
            written = library.AsNode().GetNode(i);
    }
    ASSERT_TRUE(written.IsValid());
    QTemporaryDir folder;
    CToviXmlDocument entry;
    ASSERT_TRUE(entry.LoadXML(toviXMLGetEncodingString(true) + written.GetXML()));
    ASSERT_TRUE(entry.Save(folder.filePath("entry.xml")));
    EXPECT_EQ(itemFileProblem(folder.filePath("entry.xml")), "");

    EXPECT_EQ(written.GetValue("type"), "diet");
    EXPECT_EQ(written.GetValue("name"), food.name);
    const CToviXmlNode set = written.GetNode("set");
    EXPECT_EQ(set.GetValue("name"), food.name);
    QStringList metas;
    QStringList properties;
    for (int i = 0; i < set.NumNodes(); ++i)
    {
        const CToviXmlNode node = set.GetNode(i);
        if (node.Name() == "meta")
            metas << node.GetValue("name") + "=" + node.GetText();
        else if (node.Name() == "property")
            properties << QStringLiteral("%1 %2 %3=%4")
                              .arg(node.GetValue("name"), node.GetValue("readonly"), node.GetValue("control"),
                                   node.GetText());
    }
    EXPECT_EQ(metas, QStringList({"$SERVING_DEF=250", "$SERVING_REF=250", "$SERVING_UNI=ml & <cup>"}));
    EXPECT_EQ(
        properties,
        QStringList({"$NUTRIENT_LABELS 1 gridheader=Energy|Proteins|Fat|Carbs|Fiber|Sodium|",
                     "$NUTRIENT_REFVALS 1 grid=389.5|16.89|6.9|66.27|10.6|2|", "Food Group 0 default="}));
    EXPECT_EQ(diets.GetSets(id).size(), 1);

    // Read again by another window, it is the same.
    CToviLibrary again(login, toviModuleDiet);
    ASSERT_TRUE(again.Load());
    EXPECT_EQ(Listed(again), Listed(diets));
}

// A food that may not be added is refused with its reason, and the file
// stays as it was.
TEST_F(Library, BadFoodsAreRefused)
{
    CToviLibrary diets(login, toviModuleDiet);
    ASSERT_TRUE(diets.Load());
    const auto food =
        [](const QString& name, double amount = 100, const QString& unit = "g", double energy = 1)
    {
        toviNewFoodTag tag;
        tag.name = name;
        tag.referenceAmount = amount;
        tag.unit = unit;
        tag.nutrients[0] = energy;
        return tag;
    };
    for (const auto& [tag, reason] : {
             std::pair{food(""), "The name field is empty."},
             std::pair{food("apple"), "A food item with the name you specified already exists."},
             std::pair{food("Pear & apple"), "A name cannot contain"},
             std::pair{food("Pear_2"), "A name cannot contain"},
             std::pair{food("Pear", 0), "The reference amount must be greater than 0."},
             std::pair{food("Pear", -5), "The reference amount must be greater than 0."},
             std::pair{food("Pear", 100, " "), "Enter the unit of the reference amount"},
             std::pair{food("Pear", 100, "g", -1), "The nutrient values cannot be negative."},
             // An exercise's name is free for a food.
             std::pair{food("curl"), ""},
         })
    {
        if (!*reason)
        {
            EXPECT_EQ(diets.CheckFood(tag), "") << tag.name;
            continue;
        }
        EXPECT_TRUE(diets.CheckFood(tag).startsWith(reason)) << tag.name << ": " << diets.CheckFood(tag);
        {
            EXPECT_EQ(diets.AddFood(tag), "") << tag.name;
            EXPECT_TRUE(diets.GetLastError().startsWith(reason)) << diets.GetLastError();
        }
    }
    EXPECT_EQ(toviTestRead(LibraryPath()), kLibrary);

    // A food added meanwhile by another window is found too.
    CToviLibrary other(login, toviModuleDiet);
    ASSERT_TRUE(other.Load());
    ASSERT_NE(other.AddFood(food("Pear")), "");
    EXPECT_EQ(diets.CheckFood(food("pear")), ""); // this list is older
    EXPECT_EQ(diets.AddFood(food("pear")), "");
    EXPECT_TRUE(diets.GetLastError().startsWith("A food item with the name"));

    // The Workout Builder's library has no foods to add.
    CToviLibrary workouts(login, toviModuleWorkout);
    ASSERT_TRUE(workouts.Load());
    EXPECT_EQ(workouts.AddFood(food("Pear 2")), "");
}
// What a set hands out is read from its own element: metas in file order
// with their whole text (CDATA and entities joined), a meta's storage only
// where it has one, no properties taken for metas; anything but a set
// element gives an invalid set with nothing in it.
TEST(LibrarySet, NameMetasAndProperties)
{
    struct
    {
        const char* what;
        const char* xml;
        bool valid;
        const char* name;
        QStringList metas; // name=text/storage
        bool hasLabels;
    } const cases[] = {
        {"metas in file order",
         "<set name=\"Row &amp; Co\"><meta name=\"Muscles\">Back<![CDATA[ & <arms>]]></meta>"
         "<property name=\"$SET_LABELS\">Reps|</property><meta name=\"1RM\" storage=\"weight\"/></set>",
         true,
         "Row & Co",
         {"Muscles=Back & <arms>/", "1RM=/weight"},
         true},
        {"no metas", "<set name=\"Plank\"><property name=\"Time\"/></set>", true, "Plank", {}, false},
        {"a meta below a property is none of the set's",
         "<set name=\"A\"><property name=\"P\"><meta name=\"M\">x</meta></property></set>",
         true,
         "A",
         {},
         false},
        {"an item is no set",
         "<item name=\"Row\"><meta name=\"Muscles\">Back</meta></item>",
         false,
         "",
         {},
         false},
    };
    for (const auto& test : cases)
    {
        CToviXmlDocument document;
        ASSERT_TRUE(document.LoadXML(test.xml)) << test.what;
        const CToviLibrarySet set(document.AsNode());
        EXPECT_EQ(set.IsValid(), test.valid) << test.what;
        EXPECT_EQ(set.Name(), test.name) << test.what;
        QStringList metas;
        for (const toviLibraryMetaTag& meta : set.Metas())
            metas << meta.name + '=' + meta.text + '/' + meta.storage;
        EXPECT_EQ(metas, test.metas) << test.what;
        EXPECT_EQ(set.HasProperty("$SET_LABELS"), test.hasLabels) << test.what;
        EXPECT_EQ(set.MetaText("Muscles"),
                  test.valid ? test.metas.value(0).section('=', 1).section('/', 0, 0) : "")
            << test.what;
    }
}
} // namespace

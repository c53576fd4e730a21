// The Exercise Creation Wizard without its window: the entry made for each
// kind of exercise, its identifier, the name checks, the "Advanced" page's
// typed entries, and the library file left byte for byte as it was after
// every refusal and failure.

#include "CToviExerciseWizard.h"
#include "builderTestSupport.h"

namespace
{
const QByteArray kLibrary = kDecl +
                            "<library>\n"
                            "<item id=\"00002af9\" type=\"workout\" name=\"Squat\"><set name=\"Squat\"/>"
                            "</item>\n"
                            "<item id=\"00002afb\" type=\"diet\" name=\"Rice\"><set name=\"Rice\"/></item>\n"
                            "</library>\n";

// The fixed parts of every entry.
const QString kAerobicMetas = "<meta name=\"Exercise Type\">Aerobic</meta><meta name=\"Duration\" "
                              "storage=\"time\"/><meta name=\"Distance\" storage=\"distance\"/>";
const QString kAnaerobicMetas =
    "<meta name=\"Exercise Type\">Anaerobic</meta><meta name=\"1RM\" storage=\"weight\"/>";
const QString kLast =
    "<property name=\"Equipment\" readonly=\"0\" control=\"default\"><![CDATA[]]></property>"
    "<property name=\"Notes\" readonly=\"0\" control=\"default\"><![CDATA[]]></property>"
    "</set></item>";

QString labels(const char* text)
{
    return QStringLiteral("<property name=\"$SET_LABELS\" readonly=\"0\" control=\"gridheader\"><![CDATA[") +
           text + "]]></property>";
}

class ExerciseWizard : public BuilderProfile
{
protected:
    void SetUp() override
    {
        BuilderProfile::SetUp();
        ASSERT_TRUE(toviTestWrite(LibraryPath(), kLibrary));
    }

    QString LibraryPath() const { return CToviPathBuilder::GetProfileLibraryDataPath(login); }

    // The library entry with that identifier, as XML.
    QString Entry(const QString& id) const
    {
        CToviXmlDocument library;
        if (!library.Load(LibraryPath()))
            return "<unreadable>";
        const CToviXmlNodeList items = library.AsNode().FindNodes("item");
        for (int i = 0; i < items.Count(); ++i)
        {
            if (items.Node(i).GetValue("id") == id)
                return items.Node(i).GetXML();
        }
        return "<none>";
    }
};

toviExerciseChoicesTag Choices(const QString& name, bool anaerobic)
{
    toviExerciseChoicesTag choices;
    choices.csName = name;
    choices.bAnaerobic = anaerobic;
    return choices;
}

// The entry's text for each kind of exercise, exactly; the boxes of the
// other type's page count too.
TEST(ExerciseWizardXml, EachKindOfExercise)
{
    const QString head = "<item id=\"00002afa\" type=\"workout\" name=\"Run\"><set name=\"Run\">";
    struct Case
    {
        const char* what;
        toviExerciseChoicesTag choices;
        QString xml;
    };
    std::vector<Case> cases;

    cases.push_back({"aerobic, nothing checked", Choices("Run", false), head + kAerobicMetas + kLast});

    toviExerciseChoicesTag all = Choices("Run", false);
    all.csDescription = "Easy pace";
    all.bAerobicIntensity = all.bDuration = all.bDistance = true;
    cases.push_back(
        {"aerobic, all checked", all,
         head + kAerobicMetas + "<meta name=\"Description\">Easy pace</meta>" +
             "<property name=\"Intensity\" readonly=\"0\" control=\"default\"><![CDATA[]]></property>"
             "<property name=\"Duration\" readonly=\"0\" control=\"time\"><![CDATA[00:00:00]]>"
             "</property>"
             "<property name=\"Distance\" readonly=\"0\" control=\"default\"><![CDATA[]]></property>" +
             kLast});

    toviExerciseChoicesTag repsWeight = Choices("Run", true);
    repsWeight.bReps = repsWeight.bWeight = true;
    cases.push_back(
        {"anaerobic, Reps and Weight", repsWeight, head + kAnaerobicMetas + labels("Reps|Weight|") + kLast});

    toviExerciseChoicesTag four = Choices("Run", true);
    four.bReps = four.bRest = four.bIntensity = four.bWeight = four.bDuration = true;
    cases.push_back({"anaerobic, four labels and an aerobic box checked before", four,
                     head + kAnaerobicMetas + labels("Reps|Rest|Intensity|Weight|") +
                         "<property name=\"Duration\" readonly=\"0\" control=\"time\"><![CDATA[00:00:00]]>"
                         "</property>" +
                         kLast});

    toviExerciseChoicesTag rest = Choices("Run", false);
    rest.bRest = true;
    cases.push_back({"aerobic with an anaerobic box checked before", rest,
                     head + kAerobicMetas + labels("Rest|") + kLast});

    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const QString xml = CToviExerciseWizard::BuildExerciseXml(c.choices, "00002afa");
        EXPECT_EQ(xml, c.xml);
        CToviXmlDocument parsed;
        EXPECT_TRUE(parsed.LoadXML(xml)) << parsed.GetParseError();
    }
}

// Markup in what the user types stays text: the name and the description
// read back as typed.
TEST(ExerciseWizardXml, TypedTextIsNeverMarkup)
{
    toviExerciseChoicesTag choices = Choices("A&B <c> 'd' \"e\" ]]> \t\u00e9\u4e2d", true);
    choices.csDescription = "x]]><meta name=\"Exercise Type\">Aerobic</meta>&amp;\r\ny";
    CToviXmlDocument parsed;
    ASSERT_TRUE(parsed.LoadXML(CToviExerciseWizard::BuildExerciseXml(choices, "00002afa")))
        << parsed.GetParseError();
    const CToviXmlNode item = parsed.AsNode();
    EXPECT_EQ(item.GetValue("name"), choices.csName);
    EXPECT_EQ(item.FindNode("set").GetValue("name"), choices.csName);
    EXPECT_EQ(item.FindNode("set/meta[@name='Description']").GetText(), choices.csDescription);
    EXPECT_EQ(item.FindNodes("set/meta").Count(), 3);
}

// Stored entries take the first free identifier from 11001 up, and keep
// the rest of the library as it was.
TEST_F(ExerciseWizard, StoresWithTheFirstFreeIdentifier)
{
    CToviExerciseWizard wizard(login);
    toviExerciseChoicesTag choices = Choices("Bench Press", true);
    choices.bReps = true;
    EXPECT_EQ(wizard.AddExercise(choices), "00002afa") << wizard.GetLastError();
    CToviXmlDocument entry;
    ASSERT_TRUE(entry.LoadXML(Entry("00002afa")));
    EXPECT_EQ(entry.AsNode().FindNode("set").GetValue("name"), "Bench Press");
    EXPECT_EQ(entry.AsNode().FindNode("set/property").GetText(), "Reps|");
    EXPECT_EQ(wizard.AddFromXml("<item type=\"workout\" name=\"Plank\"><set name=\"Plank\"/></item>"),
              "00002afc");
    EXPECT_EQ(
        childAttributes(LibraryPath(), "item"),
        QStringList({"id=00002af9 type=workout name=Squat", "id=00002afb type=diet name=Rice",
                     "id=00002afa type=workout name=Bench Press", "type=workout name=Plank id=00002afc"}));
}

// A workout entry of the same name is refused, at either page; a name that
// differs in case, or a food of that name, is not.
TEST_F(ExerciseWizard, NamesAreComparedExactlyAmongExercises)
{
    CToviExerciseWizard wizard(login);
    const QString exists = CToviExerciseWizard::kNameExists;
    EXPECT_TRUE(wizard.AddExercise(Choices("Squat", false)).isEmpty());
    EXPECT_EQ(wizard.GetLastError(), exists);
    EXPECT_TRUE(wizard.AddFromXml("<item type=\"diet\" name=\"Squat\"><set name=\"x\"/></item>").isEmpty());
    EXPECT_EQ(wizard.GetLastError(), exists);

    EXPECT_EQ(wizard.AddExercise(Choices("squat", false)), "00002afa") << wizard.GetLastError();
    EXPECT_EQ(wizard.AddExercise(Choices("Rice", false)), "00002afc") << wizard.GetLastError();
    // Names with an apostrophe or quotes are compared as text.
    EXPECT_EQ(wizard.AddExercise(Choices("O'Brien's \"lift\"", true)), "00002afd");
    EXPECT_TRUE(wizard.AddExercise(Choices("O'Brien's \"lift\"", false)).isEmpty());
    EXPECT_EQ(wizard.GetLastError(), exists);
}

// The sample of the "Advanced" page, finished as it is, makes an entry with
// one set and one property.
TEST_F(ExerciseWizard, TheAdvancedSampleAsItIs)
{
    CToviExerciseWizard wizard(login);
    EXPECT_EQ(CToviExerciseWizard::AdvancedSample(),
              "<item type=\"workout\" name=\"My Custom Exercise\"><set name=\"My Custom Exercise\">"
              "<property name=\"Sample Property\" readonly=\"0\" control=\"default\"><![CDATA[]]></property>"
              "</set></item>");
    const QString id = wizard.AddFromXml(CToviExerciseWizard::AdvancedSample());
    ASSERT_EQ(id, "00002afa") << wizard.GetLastError();
    CToviXmlDocument entry;
    ASSERT_TRUE(entry.LoadXML(Entry(id)));
    EXPECT_EQ(entry.AsNode().GetValue("name"), "My Custom Exercise");
    EXPECT_EQ(entry.AsNode().GetValue("type"), "workout");
    EXPECT_EQ(entry.AsNode().FindNodes("set").Count(), 1);
    EXPECT_EQ(entry.AsNode().FindNodes("set/*").Count(), 1);
    EXPECT_EQ(entry.AsNode().FindNode("set/property").GetValue("name"), "Sample Property");
}

// A name with markup characters and a CDATA end is stored as typed, and the
// library still loads.
TEST_F(ExerciseWizard, ANameWithMarkupIsStoredAsTyped)
{
    CToviExerciseWizard wizard(login);
    toviExerciseChoicesTag choices = Choices("&<>'\" and ]]>", true);
    choices.csDescription = "<b>bold</b> ]]> & more";
    const QString id = wizard.AddExercise(choices);
    ASSERT_FALSE(id.isEmpty()) << wizard.GetLastError();
    CToviXmlDocument library;
    ASSERT_TRUE(library.Load(LibraryPath()));
    const CToviXmlNodeList items = library.AsNode().FindNodes("item");
    ASSERT_EQ(items.Count(), 3);
    EXPECT_EQ(items.Node(2).GetValue("name"), choices.csName);
    EXPECT_EQ(items.Node(2).FindNode("set/meta[@name='Description']").GetText(), choices.csDescription);
}

// Every refusal and failure says why and leaves the library byte for byte.
TEST_F(ExerciseWizard, FailuresLeaveTheLibraryAsItWas)
{
    const struct
    {
        const char* what;
        std::function<QString(CToviExerciseWizard&)> finish;
        const char* message; // the start of the message
    } cases[] = {
        {"empty name", [](CToviExerciseWizard& w) { return w.AddExercise(Choices("", false)); },
         "The name field is empty. Please enter a name."},
        {"taken name", [](CToviExerciseWizard& w) { return w.AddExercise(Choices("Squat", true)); },
         "An item with the name you specified already exists. Specify a different name."},
        {"character XML cannot hold",
         [](CToviExerciseWizard& w) { return w.AddExercise(Choices("a\x01z", true)); },
         "Invalid XML (line 1, "},
        {"empty advanced text", [](CToviExerciseWizard& w) { return w.AddFromXml(" \n\t"); },
         "No XML data to process."},
        {"not well formed",
         [](CToviExerciseWizard& w) { return w.AddFromXml("<item name=\"x\"><set></item>"); },
         "Invalid XML (line 1, char "},
        {"taken name typed",
         [](CToviExerciseWizard& w)
         { return w.AddFromXml("<item name=\"Squat\"><set name=\"Squat\"/></item>"); },
         "An item with the name you specified already exists."},
        // Element names outside windows-1252 cannot be written into the file.
        {"not writable",
         [](CToviExerciseWizard& w)
         { return w.AddFromXml(QString::fromUtf8("<item name=\"x\"><set\u4e2d name=\"x\"/></item>")); },
         "The item could not be saved ("},
    };
    const QMap<QString, QByteArray> before = profileFiles(login);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        CToviExerciseWizard wizard(login);
        EXPECT_TRUE(c.finish(wizard).isEmpty());
        EXPECT_TRUE(wizard.GetLastError().startsWith(c.message)) << wizard.GetLastError();
        EXPECT_TRUE(wizard.GetLastError().endsWith('.')) << wizard.GetLastError();
        EXPECT_EQ(profileFiles(login), before);
    }
}

// A library that does not load is not replaced: no identifier can be
// chosen, and the file stays as it was.
TEST_F(ExerciseWizard, ADamagedLibraryIsLeftAsItWas)
{
    for (const QByteArray& damaged : {QByteArray("<library><item"), kDecl + "<favorites>\n</favorites>\n"})
    {
        SCOPED_TRACE(damaged.constData());
        ASSERT_TRUE(toviTestWrite(LibraryPath(), damaged));
        CToviExerciseWizard wizard(login);
        EXPECT_TRUE(wizard.AddExercise(Choices("Row", true)).isEmpty());
        EXPECT_TRUE(wizard.GetLastError().startsWith("A unique ID could not be generated.\n\n"))
            << wizard.GetLastError();
        EXPECT_TRUE(wizard.AddFromXml(CToviExerciseWizard::AdvancedSample()).isEmpty());
        EXPECT_TRUE(wizard.GetLastError().startsWith("A unique ID could not be generated."));
        EXPECT_EQ(toviTestRead(LibraryPath()), damaged);
    }
}
} // namespace

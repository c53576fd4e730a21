// New workout and diet files: the fields of the base templates, the
// document made from chosen fields, and new files from fields or from a
// template, stored through Add item.

#include "builderTestSupport.h"

#include "CToviTemplates.h"

#include <QDate>
#include <QRegularExpression>

namespace
{
using Templates = BuilderProfile;

// A field as "Fields | ReadOnly | Ctrl | Value | checked".
QString row(const toviTemplateFieldTag& field)
{
    // Makes one row per field in the order label, readonly, control, value, then "x" when checked,
    // so empty settings show as empty columns. The label joins a field's set and name, as in
    // "Author/Name".
    return QStringList({field.Label(), field.readonly, field.control, field.value, field.checked ? "x" : ""})
        .join(" | ");
}

QStringList rows(const QList<toviTemplateFieldTag>& fields)
{
    QStringList list;
    for (const toviTemplateFieldTag& field : fields)
        list << row(field);
    return list;
}

// The elements of an item document, one line each: the element's path of
// names, its attributes and its text, with "CDATA" for a value held in a
// CDATA section.
void outline(const CToviXmlNode& node, const QString& path, QStringList& lines)
{
    // Visits element children depth-first, so each element's line comes before its children's
    // lines. The path grows by "name/" at each level, giving lines such as "header/set/property".
    for (CToviXmlNode child = node.GetNode(0); child.IsValid(); child = child.GetNextSibling())
    {
        if (child.NodeType() != "element")
            continue;
        QString line = path + child.Name();
        for (int a = 0; a < child.NumAttributes(); ++a)
            line += ' ' + child.GetAttribName(a) + "=\"" + child.GetAttribVal(a) + '"';
        // Only property elements show their text. They are marked CDATA when their first child is
        // a CDATA section, so a test can tell how a value was written and not just what it holds.
        if (child.Name() == "property")
            line += (child.GetNode(0).NodeType() == "cdatasection" ? " CDATA " : " text ") + child.GetText();
        lines << line;
        outline(child, path + child.Name() + '/', lines);
    }
}

// Text that does not parse gives the single line "<unreadable>", which matches no expected list.
// Otherwise the root's line and attributes come first, then its descendants with paths starting
// below the root.
QStringList outline(const QString& document)
{
    CToviXmlDocument parsed;
    if (!parsed.LoadXML(document))
        return {"<unreadable>"};
    QStringList lines;
    CToviXmlNode root = parsed.AsNode();
    QString line = root.Name();
    for (int a = 0; a < root.NumAttributes(); ++a)
        line += ' ' + root.GetAttribName(a) + "=\"" + root.GetAttribVal(a) + '"';
    lines << line;
    outline(root, "", lines);
    return lines;
}

TEST_F(Templates, BaseTemplateFields)
{
    const QString level = "[]|N/A|Beginner|Intermediate|Expert|";
    CToviTemplates workout(login, toviModuleWorkout);
    // Load reads the profile's templates file. On failure its message is printed with the
    // assertion.
    ASSERT_TRUE(workout.Load()) << workout.GetLastError();
    // Eight header rows come in a fixed order. Only Date, Description, Author/Name and
    // Author/Email start checked; Date defaults to the current date and Name to the login.
    EXPECT_EQ(rows(workout.GetHeaderFields()), QStringList({
                                                   "Date |  | date | $VAR_DATENOW | x",
                                                   "Description |  |  |  | x",
                                                   "Author/Name |  |  | $VAR_LOGINNAME | x",
                                                   "Author/Email |  |  |  | x",
                                                   "Author/Website |  |  |  | ",
                                                   "Author/Company |  |  |  | ",
                                                   "Author/Address |  |  |  | ",
                                                   "Author/Phone |  |  |  | ",
                                               }));
    const QStringList workoutPart = rows(workout.GetPartFields());
    ASSERT_EQ(workoutPart.size(), 5);
    EXPECT_EQ(workoutPart[0], "Level |  |  | " + level + " | x");
    // The exertion scale is checked only at its two ends. Its row ends with an empty checked
    // column, so it starts unchecked.
    EXPECT_TRUE(workoutPart[1].startsWith("Perceived Exertion |  |  | []|N/A|6 (No exertion at all)|"));
    EXPECT_TRUE(workoutPart[1].endsWith("|20 (Maximal exertion)| | "));
    EXPECT_EQ(workoutPart.mid(2), QStringList({"Duration |  | time | 00:00:00 | x", "Location |  |  |  | ",
                                               "Notes |  |  |  | x"}));

    CToviTemplates diet(login, toviModuleDiet);
    ASSERT_TRUE(diet.Load()) << diet.GetLastError();
    // Each of the six totals is readonly "1" with a $DYNVAR value, and only Total Energy starts
    // checked. The diet header and the diet part both hold these same six rows.
    const QStringList totals = {
        "Total Energy | 1 |  | $DYNVAR_TOTAL_ENERGY | x", "Total Proteins | 1 |  | $DYNVAR_TOTAL_PROTEINS | ",
        "Total Fat | 1 |  | $DYNVAR_TOTAL_FAT | ",        "Total Carbs | 1 |  | $DYNVAR_TOTAL_CARBS | ",
        "Total Fiber | 1 |  | $DYNVAR_TOTAL_FIBER | ",    "Total Sodium | 1 |  | $DYNVAR_TOTAL_SODIUM | ",
    };
    // The first eight diet header rows are Date, Description and the totals. The rows after them
    // are only counted, at 14 in all.
    EXPECT_EQ(rows(diet.GetHeaderFields()).mid(0, 8),
              QStringList({"Date |  | date | $VAR_DATENOW | x", "Description |  |  |  | x"}) + totals);
    EXPECT_EQ(rows(diet.GetHeaderFields()).size(), 14);
    EXPECT_EQ(rows(diet.GetPartFields()), totals + QStringList({"Time |  | time | 00:00:00 | ",
                                                                "Notes |  |  |  | x", "Extras |  |  |  | "}));
}

TEST_F(Templates, DamagedTemplatesFileGivesNoFields)
{
    // Each case writes damaged content to the profile's templates path, then loads it as the
    // workout module.
    struct
    {
        const char* what;
        QByteArray content;
        const char* reason;
    } const cases[] = {
        {"not XML", "<templates><item", "Error:"},
        {"another root", kDecl + "<data/>", "The templates file holds no \"templates\" element."},
        {"no template of the type",
         kDecl + "<templates><item type=\"diet\"><part name=\"P\"><property "
                 "name=\"X\" base=\"1\"/></part></item></templates>",
         "The templates file holds no workout template."},
    };
    for (const auto& test : cases)
    {
        ASSERT_TRUE(toviTestWrite(CToviPathBuilder::GetProfileTemplatePath(login), test.content));
        CToviTemplates templates(login, toviModuleWorkout);
        EXPECT_FALSE(templates.Load()) << test.what;
        // The error is a fixed sentence, a blank line, then the reason. For text that is not XML,
        // only the reason's "Error:" prefix is pinned.
        EXPECT_TRUE(templates.GetLastError().startsWith(QString("The templates could not be read.\n\n") +
                                                        test.reason))
            << test.what << ": " << templates.GetLastError();
        // A failed Load leaves both field lists empty.
        EXPECT_TRUE(templates.GetHeaderFields().isEmpty());
        EXPECT_TRUE(templates.GetPartFields().isEmpty());
        // The file is left byte for byte as it was written: a failed Load neither rewrites nor
        // repairs it.
        EXPECT_EQ(toviTestRead(CToviPathBuilder::GetProfileTemplatePath(login)), test.content);
    }
}

TEST(TemplateChoices, CountsAndPartNames)
{
    // There are ten choices, from 1 to 10, using the module's noun, which is plural from 2 on.
    EXPECT_EQ(CToviTemplates::CountChoices(toviModuleWorkout),
              QStringList({"1 Workout", "2 Workouts", "3 Workouts", "4 Workouts", "5 Workouts", "6 Workouts",
                           "7 Workouts", "8 Workouts", "9 Workouts", "10 Workouts"}));
    EXPECT_EQ(CToviTemplates::CountChoices(toviModuleDiet),
              QStringList({"1 Meal", "2 Meals", "3 Meals", "4 Meals", "5 Meals", "6 Meals", "7 Meals",
                           "8 Meals", "9 Meals", "10 Meals"}));
    // The defaults are indexes into those lists: 0 is "1 Workout" and 2 is "3 Meals". Adding 1
    // gives the part count, as the file creation below does.
    EXPECT_EQ(CToviTemplates::DefaultCountChoice(toviModuleWorkout), 0);
    EXPECT_EQ(CToviTemplates::DefaultCountChoice(toviModuleDiet), 2);
}

// The document of a new file: the checked header fields, a set's fields in
// that set (made once), then the parts, each with the checked part fields;
// values in CDATA sections, whatever they hold.
TEST(TemplateDocument, ChosenFieldsAndParts)
{
    // Each field is given as set, name, readonly, control, value and checked. Unchecked rows must
    // be left out. A readonly of "0" or "1" and a non-empty control are written as attributes,
    // while empty ones are not. A value holding "]]>", markup characters and quotes must read back
    // unchanged.
    const QList<toviTemplateFieldTag> header = {
        {"", "Date", "", "date", "$VAR_DATENOW", true},
        {"", "Skipped", "", "", "x", false},
        {"Author", "Name", "", "", "$VAR_LOGINNAME", true},
        {"Author", "Email", "0", "", "", true},
        {"", "Late \"plain\" field", "1", "", "a ]]> b <&> 'c'", true},
        {"Other's set", "Phone", "", "", "", true},
    };
    const QList<toviTemplateFieldTag> part = {
        {"", "Level", "", "", "[]|N/A|Beginner|", true},
        {"", "Skipped", "", "", "", false},
        {"", "Duration", "", "time", "00:00:00", true},
    };
    const QStringList partLines = {
        "part/property name=\"Level\" CDATA []|N/A|Beginner|",
        "part/property name=\"Duration\" control=\"time\" CDATA 00:00:00",
    };
    // The item root carries the name escaped in the file but read back raw, plus readonly "0". In
    // the "General" header, fields without a set come first. Then each set appears once, in order
    // of first appearance, holding its fields.
    QStringList expected = {
        "item type=\"workout\" name=\"Leg & 'Day'\" readonly=\"0\"",
        "header name=\"General\"",
        "header/property name=\"Date\" control=\"date\" CDATA $VAR_DATENOW",
        "header/property name=\"Late &quot;plain&quot; field\" readonly=\"1\" CDATA a ]]> b <&> 'c'",
        "header/set name=\"Author\"",
        "header/set/property name=\"Name\" CDATA $VAR_LOGINNAME",
        "header/set/property name=\"Email\" readonly=\"0\" CDATA ",
        "header/set name=\"Other's set\"",
        "header/set/property name=\"Phone\" CDATA ",
    };
    // The outline prints attribute values as parsed, so the quotes written here as entities are
    // turned back into plain quotes before comparing.
    expected.replaceInStrings("&quot;", "\"");
    // Two parts follow the header, named A and B, and each repeats the checked part fields.
    for (const char* name : {"Workout A", "Workout B"})
        expected << QString("part name=\"%1\"").arg(name) << partLines;
    const QString document =
        CToviTemplates::GenerateDocument(toviModuleWorkout, "Leg & 'Day'", header, part, 2);
    EXPECT_TRUE(document.startsWith(QString::fromLatin1(kDecl)));
    EXPECT_EQ(outline(document), expected);

    // Workout parts are lettered from A and meal parts are numbered from 1. Counts of 0 and 11
    // fall outside the 1 to 10 choices, and for them the whole document comes back empty.
    struct
    {
        toviModuleType type;
        int count;
        QStringList parts;
    } const counts[] = {
        {toviModuleWorkout, 1, {"Workout A"}},
        {toviModuleWorkout,
         10,
         {"Workout A", "Workout B", "Workout C", "Workout D", "Workout E", "Workout F", "Workout G",
          "Workout H", "Workout I", "Workout J"}},
        {toviModuleDiet, 3, {"Meal 1", "Meal 2", "Meal 3"}},
        {toviModuleDiet,
         10,
         {"Meal 1", "Meal 2", "Meal 3", "Meal 4", "Meal 5", "Meal 6", "Meal 7", "Meal 8", "Meal 9",
          "Meal 10"}},
        {toviModuleWorkout, 0, {}},
        {toviModuleDiet, 11, {}},
    };
    for (const auto& test : counts)
    {
        const QString made = CToviTemplates::GenerateDocument(test.type, "x", {}, {}, test.count);
        QStringList parts;
        for (const QString& line : outline(made))
            if (line.startsWith("part "))
                parts << line.section('"', 1, 1);
        EXPECT_EQ(parts, test.parts) << test.count;
        EXPECT_EQ(made.isEmpty(), test.parts.isEmpty()) << test.count;
    }
}

// New files through Add item: from the base template's fields, or from a
// template of the module; variables replaced, valid, in their folder.
TEST_F(Templates, NewFilesFromFieldsAndFromTemplates)
{
    // The date is formatted as $VAR_DATENOW is expected to become in the new file.
    const QString today = QDate::currentDate().toString("dd/MM/yyyy");
    CToviModuleData data(login, toviModuleDiet);
    CToviTemplates templates(login, toviModuleDiet);
    ASSERT_TRUE(templates.Load());
    QString error;

    // The count is the diet default index 2 plus 1, so 3 meals. The file goes into "My Files", and
    // an empty id with error filled means failure.
    const QString id =
        CToviTemplates::CreateFile(data, "Week 1", templates.GetHeaderFields(), templates.GetPartFields(),
                                   CToviTemplates::DefaultCountChoice(toviModuleDiet) + 1, "My Files", error);
    // Ids in this test are handed out in sequence: the template added later gets 00002afa, and the
    // file made from it gets 00002afb.
    ASSERT_EQ(id, "00002af9") << error;
    // An empty problem string means the stored file passes every check the support code runs on
    // item files.
    EXPECT_EQ(itemFileProblem(ItemPath(id, toviModuleDiet)), "");
    EXPECT_EQ(data.GetFolderOfItem(id), "My Files");
    CToviXmlDocument file = data.LoadItem(id);
    ASSERT_TRUE(file.IsValid());
    const QStringList lines = outline(file.GetXML());
    EXPECT_EQ(lines.value(0), "item type=\"diet\" name=\"Week 1\" readonly=\"0\" id=\"00002af9\"");
    // $VAR_DATENOW and $VAR_LOGINNAME are replaced by today's date and the login. The $DYNVAR
    // totals are kept as text.
    EXPECT_TRUE(lines.contains("header/property name=\"Date\" control=\"date\" CDATA " + today));
    EXPECT_TRUE(lines.contains("header/set/property name=\"Name\" CDATA " + login));
    EXPECT_TRUE(
        lines.contains("header/property name=\"Total Energy\" readonly=\"1\" CDATA $DYNVAR_TOTAL_ENERGY"));
    EXPECT_EQ(lines.filter(QRegularExpression("^part ")),
              QStringList({"part name=\"Meal 1\"", "part name=\"Meal 2\"", "part name=\"Meal 3\""}));

    // A template of the module makes a file of its own; the template stays.
    const QByteArray base =
        kDecl + "<item type=\"diet\" name=\"Cutting\" readonly=\"1\"><header name=\"General\"><property "
                "name=\"Date\" control=\"date\">$VAR_DATENOW</property><property name=\"By\">$VAR_LOGINNAME "
                "on $VAR_DATENOW</property></header><part name=\"Breakfast\"/></item>";
    const QString templateId = data.AddItem(QString::fromUtf8(base), false, "");
    ASSERT_EQ(templateId, "00002afa") << data.GetLastError();
    const QByteArray templateFile = toviTestRead(ItemPath(templateId, toviModuleDiet));
    const QString fromTemplate =
        CToviTemplates::CreateFromTemplate(data, templateId, "Mine", "My Files", error);
    ASSERT_EQ(fromTemplate, "00002afb") << error;
    // The values stay plain text ("text") rather than becoming CDATA as the fields-made file's
    // values do.
    EXPECT_EQ(outline(data.LoadItem(fromTemplate).GetXML()),
              QStringList(
                  {"item type=\"diet\" name=\"Mine\" readonly=\"0\" id=\"00002afb\"",
                   "header name=\"General\"", "header/property name=\"Date\" control=\"date\" text " + today,
                   "header/property name=\"By\" text " + login + " on " + today, "part name=\"Breakfast\""}));
    EXPECT_EQ(itemFileProblem(ItemPath(fromTemplate, toviModuleDiet)), "");
    // The template's file is byte for byte what it was before the copy.
    EXPECT_EQ(toviTestRead(ItemPath(templateId, toviModuleDiet)), templateFile);
    // Each index line gives id, name and readonly flag. The template is the only entry with
    // readonly 1.
    EXPECT_EQ(Index(toviModuleDiet),
              QStringList({"00002af9 Week 1 0", "00002afa Cutting 1", "00002afb Mine 0"}));
    // Both new diet files sit in "My Files". The template, added with an empty folder, is not
    // listed there.
    EXPECT_EQ(treeGroups(login), QStringList({"My Files/workout:", "My Files/diet: 00002af9 00002afb"}));

    // Refused: nothing changes.
    const auto before = profileFiles(login);
    // Each refused call must return an empty id and leave an error starting with the given text.
    // The error string is shared by reference across the calls.
    struct
    {
        const char* what;
        std::function<QString()> make;
        QString error;
    } const refused[] = {
        {"empty name from fields", [&] { return CToviTemplates::CreateFile(data, "", {}, {}, 1, "", error); },
         CToviTemplates::kNameEmpty},
        {"a count out of range", [&] { return CToviTemplates::CreateFile(data, "x", {}, {}, 11, "", error); },
         CToviTemplates::kNotGenerated},
        {"empty name from a template",
         [&] { return CToviTemplates::CreateFromTemplate(data, templateId, "", "", error); },
         CToviTemplates::kNameEmpty},
        {"a template that is gone",
         [&] { return CToviTemplates::CreateFromTemplate(data, "0000dead", "x", "", error); },
         CToviModuleData::kItemNotLoaded},
    };
    for (const auto& test : refused)
    {
        EXPECT_EQ(test.make(), "") << test.what;
        EXPECT_TRUE(error.startsWith(test.error)) << test.what << ": " << error;
    }
    EXPECT_EQ(profileFiles(login), before);
}
} // namespace

// Library entries put into a part of an open file: the number of sets of an
// exercise, a food's serving row scaled from its reference row, where the new
// node lands, which nodes take it, and the totals that follow.

#include "CToviItemEditor.h"
#include "CToviServingPortions.h"
#include "CToviXmlNodeList.h"
#include "itemTestSupport.h"

#include <gtest/gtest.h>

namespace
{
// A library file's entry; its set elements are what gets inserted.
struct Entry
{
    CToviXmlDocument document;

    explicit Entry(const QString& xml) { EXPECT_TRUE(document.LoadXML(xml)) << document.GetParseError(); }
    CToviLibrarySet Set(int index = 0) const
    {
        return CToviLibrarySet(document.AsNode().FindNodes(QStringLiteral("set")).Node(index));
    }
    int Sets() const { return document.AsNode().FindNodes(QStringLiteral("set")).Count(); }
};

const char* const kExercise =
    "<item id=\"00002af9\" type=\"workout\" name=\"Squat\"><set name=\"Squat\">"
    "<meta name=\"Exercise Type\">Anaerobic</meta><meta name=\"1RM\" storage=\"weight\"/>"
    "<property name=\"$SET_LABELS\" readonly=\"0\" control=\"gridheader\">Reps|Weight|</property>"
    "<property name=\"$SET_NUM_1\" control=\"grid\">10|80|</property>"
    "<property name=\"Level\" control=\"default\">[]|Beginner|[Expert]|</property>"
    "<property name=\"Done\" readonly=\"1\" control=\"DATE\">01/02/2005</property></set></item>";

// A food of the library: labels, reference row and the serving metas, each
// left out when empty.
QString foodEntry(const char* refvals, const char* reference, const char* defaultAmount = "150",
                  const char* name = "Rice")
{
    QString metas;
    for (const auto& [meta, text] : {std::pair{"$SERVING_DEF", defaultAmount},
                                     std::pair{"$SERVING_REF", reference}, std::pair{"$SERVING_UNI", "g"}})
        if (*text)
            metas +=
                QStringLiteral("<meta name=\"%1\">%2</meta>").arg(QLatin1String(meta), QLatin1String(text));
    return QStringLiteral(
               "<item id=\"00002afa\" type=\"diet\" name=\"%1\"><set name=\"%1\">%2"
               "<property name=\"$NUTRIENT_LABELS\" control=\"gridheader\">Energy|Fat|Other|</property>"
               "<property name=\"$NUTRIENT_REFVALS\" control=\"grid\">%3</property>"
               "<property name=\"Group\">Cereals</property></set></item>")
        .arg(QLatin1String(name), metas, QLatin1String(refvals));
}

// A file of two parts after a header; part A holds two properties and an
// exercise or food, B nothing. Diet files total energy and fat per part and
// in the header.
struct OpenFile : OpenItem
{
    CToviItemEditor editor{document};

    explicit OpenFile(const char* type = "workout", bool templ = false)
    {
        const QString totals = QStringLiteral("<property name=\"TE\">$DYNVAR_TOTAL_ENERGY</property>"
                                              "<property name=\"TF\">$DYNVAR_TOTAL_FAT</property>");
        EXPECT_TRUE(Read(QStringLiteral("<item id=\"00002b00\" type=\"%1\" name=\"n\" readonly=\"%2\">"
                                        "<header name=\"H\">%3<set name=\"Author\"/></header>"
                                        "<part name=\"A\">%3<set name=\"Old\"/></part>"
                                        "<part name=\"B\">%3</part></item>")
                             .arg(QLatin1String(type), QLatin1String(templ ? "1" : "0"), totals)));
    }
    QString Names(const QModelIndex& node) const
    {
        QStringList names;
        for (int row = 0; row < model.rowCount(node); ++row)
            names.append(model.index(row, 0, node).data(CToviPropModel::NameRole).toString());
        return names.join(',');
    }
    PROPITEM_DATA Data(const QModelIndex& node, int row) const
    {
        return model.GetItemData(model.index(row, 0, node));
    }
    QString Shown(const char* path) const
    {
        return Node(QLatin1String(path)).data(CToviPropModel::DisplayValueRole).toString();
    }
};

} // namespace

// An exercise gets the rows asked for right after its labels, each with an
// empty cell per label, in place of any the entry brings; its other
// properties come as a file's would, its metas stay behind.
TEST(ItemInsert, SetCountsGiveEmptyRows)
{
    const struct
    {
        double count;
        bool inserted;
    } cases[] = {{1, true}, {30, true}, {0, false}, {31, false}};
    const Entry entry{QLatin1String(kExercise)};
    for (const auto& c : cases)
    {
        OpenFile file;
        ASSERT_TRUE(file.editor.NeedsSetCount(entry.Set()));
        EXPECT_FALSE(file.editor.NeedsServingAmount(entry.Set()));
        const QModelIndex node = file.editor.InsertLibrarySet(file.Node("A"), entry.Set(), c.count);
        EXPECT_EQ(node.isValid(), c.inserted) << c.count;
        EXPECT_EQ(file.document.IsModified(), c.inserted) << c.count;
        if (!c.inserted)
        {
            EXPECT_EQ(file.Names(file.Node("A")), "TE,TF,Old") << c.count;
            continue;
        }
        QStringList expected{"$SET_LABELS"};
        for (int n = 1; n <= int(c.count); ++n)
            expected.append(QStringLiteral("$SET_NUM_%1").arg(n));
        expected << "Level"
                 << "Done";
        EXPECT_EQ(file.Names(node), expected.join(','));
        EXPECT_EQ(node.data(CToviPropModel::NodeKindRole).toInt(), int(PropNodeLibrarySet));
        EXPECT_TRUE(node.data(CToviPropModel::ExpandedRole).toBool());
        EXPECT_EQ(file.editor.GetSetCount(node), int(c.count));
        for (int row = 1; row <= int(c.count); ++row)
        {
            const PROPITEM_DATA set = file.Data(node, row);
            EXPECT_EQ(set.nCtrlType, int(PropCtrlGrid));
            EXPECT_EQ(set.csaChoices, QStringList({"", ""})) << row;
            EXPECT_FALSE(set.bReadOnly);
        }
        const PROPITEM_DATA level = file.Data(node, int(c.count) + 1);
        EXPECT_EQ(level.csaChoices, QStringList({"", "Beginner", "Expert"}));
        EXPECT_EQ(level.csValue, "Expert");
        const PROPITEM_DATA done = file.Data(node, int(c.count) + 2);
        EXPECT_EQ(done.nCtrlType, int(PropCtrlDate));
        EXPECT_TRUE(done.bReadOnly);
        EXPECT_FALSE(file.Data(node, 0).bReadOnly);
    }
}

// The serving row is the reference row times amount / reference amount (a
// reference of 0 or less, or none, counts as 1), each cell in its label's
// format; both rows are named with their amount and the unit and, with the
// labels, are read-only.
TEST(ItemInsert, ServingRowScalesTheReferenceRow)
{
    const struct
    {
        const char* refvals;
        const char* reference; // "$SERVING_REF"; empty: none
        double amount;
        const char* referenceName;
        const char* servingName;
        const char* cells; // of the serving row
    } cases[] = {
        {"200|10|8|", "100", 100, "100.00 g", "100.00 g", "200 kcal|10.0 g|8"}, // the reference, reformatted
        {"200|10.04|8.4|", "100", 50, "100.00 g", "50.00 g", "100 kcal|5.0 g|4"},
        {"200|10|8|", "100", 0, "100.00 g", "0.00 g", "0 kcal|0.0 g|0"},
        {"200|10|8|", "100", 999.99, "100.00 g", "999.99 g", "2000 kcal|100.0 g|80"},
        {"200|10|8|", "0", 2, "0.00 g", "2.00 g", "400 kcal|20.0 g|16"},
        {"200|10|8|", "-4", 2, "-4.00 g", "2.00 g", "400 kcal|20.0 g|16"},
        {"200|10|8|", "", 2, "0.00 g", "2.00 g", "400 kcal|20.0 g|16"},
        {"200|", "100", 100, "100.00 g", "100.00 g", "200 kcal|0.0 g|0"}, // a short reference row
        {"", "100", 100, "100.00 g", "100.00 g", "0 kcal|0.0 g|0"},
        {"abc|1e400|12 g|", "100", 100, "100.00 g", "100.00 g", "0 kcal|0.0 g|12"},
    };
    for (const auto& c : cases)
    {
        const Entry entry(foodEntry(c.refvals, c.reference));
        OpenFile file("diet");
        ASSERT_TRUE(file.editor.NeedsServingAmount(entry.Set())) << c.refvals;
        EXPECT_FALSE(file.editor.NeedsSetCount(entry.Set()));
        const QModelIndex node = file.editor.InsertLibrarySet(file.Node("A/TE"), entry.Set(), c.amount);
        ASSERT_TRUE(node.isValid()) << c.refvals << ' ' << c.amount;
        EXPECT_EQ(file.Names(node), QStringLiteral("$NUTRIENT_LABELS,%1,%2,Group")
                                        .arg(QLatin1String(c.referenceName), QLatin1String(c.servingName)));
        const PROPITEM_DATA labels = file.Data(node, 0);
        const PROPITEM_DATA reference = file.Data(node, 1);
        const PROPITEM_DATA serving = file.Data(node, 2);
        EXPECT_EQ(serving.csaChoices.join('|'), c.cells) << c.refvals << ' ' << c.amount;
        EXPECT_EQ(reference.csaChoices.join('|') + '|', QString(c.refvals).isEmpty() ? "|" : c.refvals);
        EXPECT_EQ(labels.nCtrlType, int(PropCtrlGridHeader));
        EXPECT_EQ(reference.nCtrlType, int(PropCtrlGrid));
        EXPECT_EQ(serving.nCtrlType, int(PropCtrlGrid));
        EXPECT_TRUE(labels.bReadOnly && reference.bReadOnly && serving.bReadOnly);
        EXPECT_FALSE(file.Data(node, 3).bReadOnly);
        // The serving command reads back what was made.
        EXPECT_TRUE(file.editor.CanChangeServing(node));
        EXPECT_DOUBLE_EQ(file.editor.GetServingAmount(node), c.amount);
        EXPECT_EQ(file.editor.GetServingUnit(node), "g");
    }
}

// What a set asks for, and answers outside the dialog's limits.
TEST(ItemInsert, QuestionsAndLimits)
{
    const Entry food(foodEntry("200|", "100", " 75.5 g"));
    const Entry plain(QStringLiteral("<item><set name=\"Walk\"><property name=\"Notes\"/></set></item>"));
    const Entry halfFood(QStringLiteral("<item><set name=\"Tea\"><property name=\"$NUTRIENT_LABELS\" "
                                        "control=\"gridheader\">Energy|</property></set></item>"));
    EXPECT_EQ(CToviItemEditor::GetSetName(food.Set()), "Rice");
    EXPECT_DOUBLE_EQ(CToviItemEditor::GetServingDefault(food.Set()), 75.5);
    EXPECT_DOUBLE_EQ(CToviItemEditor::GetServingReference(food.Set()), 100);
    EXPECT_EQ(CToviItemEditor::GetServingUnit(food.Set()), "g");
    EXPECT_DOUBLE_EQ(CToviItemEditor::GetServingDefault(Entry(foodEntry("1|", "1", "5000")).Set()), 999.99);
    EXPECT_DOUBLE_EQ(CToviItemEditor::GetServingDefault(Entry(foodEntry("1|", "1", "")).Set()), 0);
    EXPECT_EQ(CToviItemEditor::SetCountPromptFor("Squat"),
              "Enter the number of sets you want to perform for 'Squat'");
    EXPECT_EQ(CToviItemEditor::ServingPromptFor("Rice"), "Indicate the serving amount for 'Rice'");

    OpenFile diet("diet");
    EXPECT_FALSE(diet.editor.NeedsServingAmount(halfFood.Set()));
    EXPECT_FALSE(diet.editor.NeedsSetCount(Entry(QLatin1String(kExercise)).Set()));
    for (const double amount : {-0.01, 1000.0})
        EXPECT_FALSE(diet.editor.InsertLibrarySet(diet.Node("A"), food.Set(), amount).isValid()) << amount;
    EXPECT_FALSE(diet.document.IsModified());
    // A set that needs no answer goes in as it is.
    const QModelIndex tea = diet.editor.InsertLibrarySet(diet.Node("A"), halfFood.Set(), -1);
    ASSERT_TRUE(tea.isValid());
    EXPECT_EQ(diet.Names(tea), "$NUTRIENT_LABELS");
    EXPECT_FALSE(diet.Data(tea, 0).bReadOnly);

    OpenFile workout;
    EXPECT_FALSE(workout.editor.NeedsServingAmount(food.Set()));
    const QModelIndex walk = workout.editor.InsertLibrarySet(workout.Node("B"), plain.Set(), 0);
    ASSERT_TRUE(walk.isValid());
    EXPECT_EQ(workout.Names(walk), "Notes");
    // Only set elements go in.
    EXPECT_FALSE(
        workout.editor.InsertLibrarySet(workout.Node("B"), CToviLibrarySet(plain.document.AsNode()), 1)
            .isValid());
}

// The new node goes after the part's own properties, before the exercises
// or foods it holds, whichever node of the part it was dropped on; the
// header, and a template, take nothing.
TEST(ItemInsert, LandsAfterThePartsPropertiesBeforeItsSets)
{
    const struct
    {
        const char* target;
        const char* layoutA; // the names under A afterwards
        const char* layoutB;
    } cases[] = {
        {"A", "TE,TF,Walk,Old", "TE,TF"},     {"A/TF", "TE,TF,Walk,Old", "TE,TF"},
        {"A/Old", "TE,TF,Walk,Old", "TE,TF"}, {"B", "TE,TF,Old", "TE,TF,Walk"},
        {"H", "TE,TF,Old", "TE,TF"},          {"H/TE", "TE,TF,Old", "TE,TF"},
        {"H/Author", "TE,TF,Old", "TE,TF"},
    };
    const Entry walk(QStringLiteral("<item><set name=\"Walk\"/></item>"));
    for (const auto& c : cases)
    {
        OpenFile file;
        const QModelIndex target = file.Node(QLatin1String(c.target));
        ASSERT_TRUE(target.isValid()) << c.target;
        const bool takes = QString(c.target) != "H" && !QString(c.target).startsWith("H/");
        EXPECT_EQ(file.editor.TargetPart(target).isValid(), takes) << c.target;
        EXPECT_EQ(file.editor.InsertLibrarySet(target, walk.Set()).isValid(), takes) << c.target;
        EXPECT_EQ(file.Names(file.Node("A")), c.layoutA) << c.target;
        EXPECT_EQ(file.Names(file.Node("B")), c.layoutB) << c.target;
    }
    // An entry of two sets: each goes first, so the later one leads.
    const Entry twoSets(QStringLiteral("<item><set name=\"Warm-up\"/><set name=\"Run\"/></item>"));
    OpenFile file;
    ASSERT_EQ(twoSets.Sets(), 2);
    for (int i = 0; i < twoSets.Sets(); ++i)
        EXPECT_TRUE(file.editor.InsertLibrarySet(file.Node("A/Old"), twoSets.Set(i)).isValid());
    EXPECT_EQ(file.Names(file.Node("A")), "TE,TF,Run,Warm-up,Old");

    OpenFile templ("workout", true);
    EXPECT_FALSE(templ.editor.TargetPart(templ.Node("A")).isValid());
    EXPECT_FALSE(templ.editor.InsertLibrarySet(templ.Node("A"), walk.Set()).isValid());
    EXPECT_EQ(templ.Names(templ.Node("A")), "TE,TF,Old");
    EXPECT_EQ(file.editor.GetParts(), QList<QModelIndex>({file.Node("A"), file.Node("B")}));
}

// Each insertion recomputes the totals of its meal and of the day.
TEST(ItemInsert, TotalsFollowEachInsertion)
{
    OpenFile file("diet");
    const Entry rice(foodEntry("350|1.2|0|", "100"));
    const Entry oil(foodEntry("900|100|", "100", "10", "Oil"));
    EXPECT_EQ(file.Shown("A/TE") + ' ' + file.Shown("H/TE"), "0 kcal 0 kcal");
    ASSERT_TRUE(file.editor.InsertLibrarySet(file.Node("A"), rice.Set(), 200).isValid());
    EXPECT_EQ(file.Shown("A/TE") + ' ' + file.Shown("A/TF"), "700 kcal 2.4 g");
    ASSERT_TRUE(file.editor.InsertLibrarySet(file.Node("B"), oil.Set(), 10).isValid());
    EXPECT_EQ(file.Shown("B/TE") + ' ' + file.Shown("B/TF"), "90 kcal 10.0 g");
    EXPECT_EQ(file.Shown("H/TE") + ' ' + file.Shown("H/TF"), "790 kcal 12.4 g");
    ASSERT_TRUE(file.editor.InsertLibrarySet(file.Node("A"), rice.Set(), 50).isValid());
    EXPECT_EQ(file.Shown("A/TE") + ' ' + file.Shown("H/TE"), "875 kcal 965 kcal");
    EXPECT_TRUE(file.document.IsModified());
    // What was inserted is written and read back as it stands.
    const QString written = file.document.GetXML();
    EXPECT_EQ(itemSchemaProblem(written), QString());
    OpenItem reread;
    ASSERT_TRUE(reread.Read(written));
    EXPECT_EQ(reread.Layout(reread.Node("A")), file.Layout(file.Node("A")));
}

// Totals kept up as foods go in agree with a count over the whole file, and a
// change made meanwhile by other hands (a value typed into a food's row)
// is not lost by the next insertion.
TEST(ItemInsert, TotalsKeptUpAgreeWithAWholeRecount)
{
    OpenFile file("diet");
    const QModelIndex meal = file.Node("A");
    const Entry typed(
        QStringLiteral("<item><set name=\"Typed\"><property name=\"$NUTRIENT_LABELS\" "
                       "control=\"gridheader\">Energy|Fat|</property>"
                       "<property name=\"100.00 g\" control=\"grid\">100|1|</property>"
                       "<property name=\"100.00 g\" control=\"grid\">100|1|</property></set></item>"));
    ASSERT_TRUE(file.document.InsertSet(typed.Set(), meal, -1).isValid());
    file.editor.RecomputeTotals();
    EXPECT_EQ(file.Shown("A/TE"), "100 kcal");
    const QModelIndex row = file.model.index(2, CToviPropModel::ValueColumn, file.Node("A/Typed"));
    ASSERT_TRUE(file.model.setData(row, QStringList({"300", "3"})));

    const Entry crumbs(foodEntry("7|0.1|", "100", "1", "Crumbs"));
    ASSERT_TRUE(file.editor.InsertLibrarySet(meal, crumbs.Set(), 100).isValid());
    EXPECT_EQ(file.Shown("A/TE") + ' ' + file.Shown("A/TF"), "307 kcal 3.1 g");
    for (int i = 0; i < 40; ++i)
    {
        ASSERT_TRUE(file.editor.InsertLibrarySet(meal, crumbs.Set(), 100 + i % 3).isValid());
        const QString kept = file.Shown("A/TE") + ' ' + file.Shown("A/TF") + ' ' + file.Shown("H/TF");
        file.editor.RecomputeTotals();
        EXPECT_EQ(file.Shown("A/TE") + ' ' + file.Shown("A/TF") + ' ' + file.Shown("H/TF"), kept) << i;
    }
    EXPECT_EQ(file.Shown("A/TF"), "7.1 g");
}

// A food's household measures as its "Portions" meta lists them: what reads
// and what is left out, and what a count of one amounts to.
TEST(ItemInsert, HouseholdMeasuresOfAFood)
{
    const Entry milk(QStringLiteral(
        "<item><set name=\"Milk\"><meta name=\"$SERVING_UNI\">g</meta><meta name=\"Portions\">1 cup (244 g); "
        "1 fl oz (30.5 g); 0.5 pat (1&quot; sq, 1/3&quot; high) (2.5 g);1 quart (976 "
        "g)</meta></set></item>"));
    QStringList labels;
    for (const toviServingPortionTag& portion : CToviServingPortions::OfSet(milk.Set()))
        labels << portion.Label();
    EXPECT_EQ(labels, QStringList({"1 cup (244 g)", "1 fl oz (30.5 g)",
                                   "0.5 pat (1\" sq, 1/3\" high) (2.5 g)", "1 quart (976 g)"}));

    const struct
    {
        const char* text;
        const char* unit;
        const char* read; // the labels read, joined by "|"
    } cases[] = {
        {"2 slices (60 g)", "g", "2 slices (60 g)"},
        {"1 cup (244 ml)", "g", ""},         // another unit than the food's
        {"cup (244 g); 1 cup (g)", "g", ""}, // no count, no weight
        {"1 cup (244 g)", "", ""},           // a food without a unit
        {"1 cup 244 g; ; 1 tbsp (15 g)", "g", "1 tbsp (15 g)"},
        {"1 bowl (0 g)", "g", "1 bowl (0 g)"}, // read, refused when chosen
    };
    for (const auto& c : cases)
    {
        QStringList read;
        for (const toviServingPortionTag& portion :
             CToviServingPortions::Parse(QLatin1String(c.text), QLatin1String(c.unit)))
            read << portion.Label();
        EXPECT_EQ(read.join('|'), QLatin1String(c.read)) << c.text;
    }
}

// A number of a measure fills the amount in; a count of 0, a measure that
// weighs nothing and more than a serving holds are refused, saying why.
TEST(ItemInsert, AmountOfANumberOfMeasures)
{
    const toviServingPortionTag cup{1, QStringLiteral("cup"), 244, QStringLiteral("g")};
    const toviServingPortionTag half{0.5, QStringLiteral("cup"), 122, QStringLiteral("g")};
    const toviServingPortionTag nothing{1, QStringLiteral("bowl"), 0, QStringLiteral("g")};
    const struct
    {
        const toviServingPortionTag& portion;
        double count;
        double amount; // 0 when refused
        const char* why;
    } cases[] = {
        {cup, 1, 244, ""},
        {cup, 1.5, 366, ""},
        {half, 2, 244, ""}, // two half cups
        {cup, 4.09, 997.96, ""},
        {cup, 0, 0, "a count of 0"},
        {nothing, 1, 0, "no weight"},
        {cup, 5, 0, "more than the 999.99 g"},
    };
    for (const auto& c : cases)
    {
        double amount = -1;
        QString why;
        EXPECT_EQ(CToviServingPortions::Amount(c.portion, c.count, CToviItemEditor::kMaxServing, amount, why),
                  !*c.why)
            << c.count;
        EXPECT_DOUBLE_EQ(amount, c.amount) << c.count;
        EXPECT_TRUE(why.contains(QLatin1String(c.why))) << why.toStdString();
    }
}

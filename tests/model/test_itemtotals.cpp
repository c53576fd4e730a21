// The serving amount of a food in a diet file and the totals of the meals
// and the header that follow from the serving rows.

#include "CToviItemEditor.h"
#include "itemTestSupport.h"

#include <gtest/gtest.h>

namespace
{
// A food: labels, the reference row (the amount its cells are for) and the
// serving row. rows holds the two grid rows as XML, or fewer.
QString food(const char* name, const char* labels, const char* rows)
{
    return QStringLiteral(
               "<set name=\"%1\"><property name=\"$NUTRIENT_LABELS\" control=\"gridheader\">%2</property>"
               "%3</set>")
        .arg(QLatin1String(name), QLatin1String(labels), QLatin1String(rows));
}

QString grid(const char* name, const char* cells)
{
    return QStringLiteral("<property name=\"%1\" control=\"grid\">%2</property>")
        .arg(QLatin1String(name), QLatin1String(cells));
}

const char* const kTotals = "<property name=\"TE\">$DYNVAR_TOTAL_ENERGY</property>"
                            "<property name=\"TF\">$DYNVAR_TOTAL_FAT</property>";

struct DietFile : OpenItem
{
    CToviItemEditor editor{document};

    // meals: the XML of the foods of each meal, named M1, M2, ...
    explicit DietFile(const QStringList& meals)
    {
        QString text = QStringLiteral("<item id=\"00000001\" type=\"diet\" name=\"d\" readonly=\"0\">"
                                      "<header name=\"H\">%1</header>")
                           .arg(QLatin1String(kTotals));
        for (qsizetype i = 0; i < meals.size(); ++i)
            text += QStringLiteral("<part name=\"M%1\">%2%3</part>")
                        .arg(i + 1)
                        .arg(QLatin1String(kTotals), meals[i]);
        text += QStringLiteral("</item>");
        EXPECT_TRUE(Read(text));
    }
    QString Shown(const char* path) const
    {
        return Node(QLatin1String(path)).data(CToviPropModel::DisplayValueRole).toString();
    }
    QStringList Cells(const char* path) const
    {
        return Node(QLatin1String(path)).data(CToviPropModel::ChoicesRole).toStringList();
    }
    // "M1 TE/TF, M2 TE/TF, H TE/TF".
    QString Totals() const
    {
        QStringList shown;
        for (const QString& top : {QStringLiteral("M1"), QStringLiteral("M2"), QStringLiteral("H")})
            shown.append(top + ' ' + Shown(qPrintable(top + "/TE")) + '/' + Shown(qPrintable(top + "/TF")));
        return shown.join(QLatin1String(", "));
    }
};

} // namespace

// The serving row is the reference row scaled by amount / reference amount,
// each column in the format of its variable, and renamed with the unit.
TEST(ItemTotals, ServingAmountScalesTheReferenceRow)
{
    const struct
    {
        const char* reference;    // name of the reference row
        const char* referenceRow; // its cells
        const char* serving;      // name of the serving row
        double amount;
        bool accepted;
        const char* cells; // serving cells afterwards, "|"-joined
        const char* name;  // serving row's name afterwards
    } cases[] = {
        {"100.00 g", "200|10|8|", "100.00 g", 50, true, "100 kcal|5.0 g|4", "50.00 g"},
        {"0.00 g", "200|10|8|", "1.00 g", 2, true, "400 kcal|20.0 g|16", "2.00 g"}, // reference 0 counts as 1
        {"-5.00 g", "200|10|8|", "1.00 g", 2, true, "400 kcal|20.0 g|16", "2.00 g"},
        {"100.00 g", "200|10|8|", "100.00 g", 0, true, "0 kcal|0.0 g|0", "0.00 g"},
        {"100.00 g", "200|10|8|", "100.00 g", 999.99, true, "2000 kcal|100.0 g|80", "999.99 g"},
        {"1.00 cup", "200|10|8|", "1.00 cup of rice", 1, true, "200 kcal|10.0 g|8", "1.00 cup of rice"},
        {"1.00", "200|10|8|", "1.00", 3, true, "600 kcal|30.0 g|24", "3.00 "},       // no space: no unit
        {"1.00 g", "200|10|8|", "1 g", 3, true, "600 kcal|30.0 g|24", "3.00 "},      // shorter than four
        {"100.00 g", "200|", "100.00 g", 100, true, "200 kcal|0.0 g|0", "100.00 g"}, // short row
        {"100.00 g", "200|10|8|", "100.00 g", -1, false, "200|10|8", "100.00 g"},
        {"100.00 g", "200|10|8|", "100.00 g", 1000, false, "200|10|8", "100.00 g"},
    };
    for (const auto& c : cases)
    {
        const QString rows = grid(c.reference, c.referenceRow) + grid(c.serving, "200|10|8|");
        DietFile file({food("F", "Energy|Fat|Other|", qPrintable(rows))});
        const QModelIndex node = file.Node("M1/F");
        ASSERT_TRUE(file.editor.CanChangeServing(node)) << c.serving;
        EXPECT_EQ(file.editor.SetServingAmount(node, c.amount), c.accepted) << c.serving << ' ' << c.amount;
        const QModelIndex serving = file.model.index(2, 0, node);
        EXPECT_EQ(serving.data(CToviPropModel::NameRole).toString(), c.name) << c.serving << ' ' << c.amount;
        EXPECT_EQ(serving.data(CToviPropModel::ChoicesRole).toStringList().join('|'), c.cells)
            << c.serving << ' ' << c.amount;
        EXPECT_EQ(file.document.IsModified(), c.accepted);
        EXPECT_DOUBLE_EQ(file.editor.GetServingAmount(node), c.accepted ? c.amount : 100);
    }
}

TEST(ItemTotals, ServingNeedsBothGridRowsOfAnEditableDiet)
{
    DietFile file({food("Full", "Energy|", qPrintable(grid("1.00 g", "1|") + grid("1.00 g", "1|"))) +
                   food("OneRow", "Energy|", qPrintable(grid("1.00 g", "1|"))) + food("NoLabels", "", "") +
                   grid("P", "1|")});
    EXPECT_TRUE(file.editor.CanChangeServing(file.Node("M1/Full")));
    EXPECT_EQ(file.editor.ServingPrompt(file.Node("M1/Full")), "Indicate the serving amount for 'Full'");
    for (const char* path : {"M1/OneRow", "M1/NoLabels", "M1/P", "M1", "H"})
    {
        EXPECT_FALSE(file.editor.CanChangeServing(file.Node(path))) << path;
        EXPECT_FALSE(file.editor.SetServingAmount(file.Node(path), 1)) << path;
    }
    EXPECT_FALSE(file.document.IsModified());
}

// Each meal sums its foods' serving cells by label; the header sums the
// meals. Foods whose serving row is short or missing add 0 for what is missing.
TEST(ItemTotals, MealsAndHeaderSumTheServingRows)
{
    const QString m1 =
        food("F1", "Energy|Fat|", qPrintable(grid("100.00 g", "1|1|") + grid("1.00 g", "250|5.5|"))) +
        food("F2", "Energy|Fat|", qPrintable(grid("100.00 g", "1|1|") + grid("1.00 g", "100 kcal|2.0 g|")));
    const QString m2 =
        food("F3", "Fat|Energy|", qPrintable(grid("100.00 g", "1|1|") + grid("1.00 g", "1|50|"))) +
        food("Short", "Energy|Fat|", qPrintable(grid("100.00 g", "1|1|") + grid("1.00 g", "30|"))) +
        food("NoServing", "Energy|Fat|", qPrintable(grid("100.00 g", "9|9|"))) +
        food("Bare", "Energy|Fat|", "");
    DietFile file({m1, m2});
    EXPECT_EQ(file.Totals(), "M1 0 kcal/0 g, M2 0 kcal/0 g, H 0 kcal/0 g");
    file.editor.RecomputeTotals();
    EXPECT_EQ(file.Totals(), "M1 350 kcal/7.5 g, M2 80 kcal/1.0 g, H 430 kcal/8.5 g");

    // The edits recompute them.
    ASSERT_TRUE(file.editor.SetServingAmount(file.Node("M2/F3"), 200)); // 2 of each per 100 g
    EXPECT_EQ(file.Totals(), "M1 350 kcal/7.5 g, M2 32 kcal/2.0 g, H 382 kcal/9.5 g");
    ASSERT_TRUE(file.editor.MoveDown(file.Node("M1/F2")).isValid()); // first food of M2
    EXPECT_EQ(file.Totals(), "M1 250 kcal/5.5 g, M2 132 kcal/4.0 g, H 382 kcal/9.5 g");
    ASSERT_TRUE(file.editor.Delete(file.Node("M1/F1")));
    EXPECT_EQ(file.Totals(), "M1 0 kcal/0.0 g, M2 132 kcal/4.0 g, H 132 kcal/4.0 g");
    ASSERT_TRUE(file.editor.Delete(file.Node("M2")));
    EXPECT_EQ(file.Node("M2"), QModelIndex());
    EXPECT_EQ(file.Shown("H/TE") + '/' + file.Shown("H/TF"), "0 kcal/0.0 g");
}

// A format is used only with exactly one floating-point conversion, of at
// most 99 characters of width and precision; any other gives "%.0f", for the
// cells and for the totals.
TEST(ItemTotals, OnlyAFormatWithOneFloatingConversionIsUsed)
{
    const struct
    {
        const char* format;
        std::string shown; // 12.26 formatted
    } cases[] = {
        {"%.1f g", "12.3 g"},
        {"%08.3f", "0012.260"},
        {"%e", "1.226000e+01"},
        {"%-6.4G|", "12.26 |"},
        {"100%% %.0f", "100% 12"},
        {"", "12"},
        {"kcal", "12"},
        {"%.1f %.1f", "12"},
        {"%d", "12"},
        {"%s", "12"},
        {"%.*f", "12"},
        {"%Lf", "12"},
        {"%n%f", "12"},
        {"%", "12"},
        {"50%", "12"},
        {"%%", "12"},
        {"%99.0f", std::string(97, ' ') + "12"},
        {"%.2e", "1.23e+01"},
        // A width or precision of millions of characters: no text of that size.
        {"%999999999f", "12"},
        {"%.999999999f", "12"},
        {"%0100f", "12"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CToviItemEditor::FormatNumber(QLatin1String(c.format), 12.26),
                  QString::fromStdString(c.shown))
            << c.format;

    // The same through the document's variables: a two-conversion format falls back.
    OpenItem item;
    QList<toviDynVarTextTag> vars = testDynVars();
    vars[0].csFormat = QStringLiteral("%.1f %.1f");
    item.document.SetDynVars(vars);
    CToviItemEditor editor(item.document);
    ASSERT_TRUE(
        item.Read(QStringLiteral("<item id=\"1\" type=\"diet\" name=\"d\" readonly=\"0\"><part name=\"M\">"
                                 "<property name=\"TE\">$DYNVAR_TOTAL_ENERGY</property>") +
                  food("F", "Energy|", qPrintable(grid("2.00 g", "3|") + grid("2.00 g", "3|"))) +
                  QStringLiteral("</part></item>")));
    ASSERT_TRUE(editor.SetServingAmount(item.Node("M/F"), 2.5));
    EXPECT_EQ(item.Node("M/F/2.50 g").data(CToviPropModel::ChoicesRole).toStringList(), QStringList{"4"});
    EXPECT_EQ(item.Node("M/TE").data(CToviPropModel::DisplayValueRole).toString(), "4");
}

TEST(ItemTotals, LeadingNumbersOfCellsAndNames)
{
    const struct
    {
        const char* text;
        double value;
    } cases[] = {{"12.5 g", 12.5}, {" 3", 3},     {"-2.5e1x", -25}, {".5", 0.5},
                 {"", 0},          {"kcal 5", 0}, {"1e999", 0}};
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(CToviItemEditor::LeadingNumber(QLatin1String(c.text)), c.value) << c.text;
}

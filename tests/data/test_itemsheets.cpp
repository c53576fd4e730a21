// The shipped style sheets of workout and diet files: the builders'
// information pane for a template and a file, and the page of a file for
// printing and export. What a person reads must come out of every
// value form, and nothing taken from a file may become markup.

#include "CToviXmlProc.h"
#include "xmlTestSupport.h"

#include <gtest/gtest.h>

namespace
{
constexpr toviStyleSheet kItemSheets[] = {toviStyleSheet::TemplateInfo, toviStyleSheet::ItemInfo,
                                          toviStyleSheet::ItemPrint};

QString transform(const QString& xml, toviStyleSheet sheet)
{
    QString html;
    const toviXmlResultTag done = CToviXmlProc::GetXmlTransformation(xml, html, sheet);
    EXPECT_EQ(done.error, toviSuccess)
        << CToviPathBuilder::GetXmlTransformationPath(sheet).toStdString() << ": " << done;
    return html;
}

// A file in the form the builder writes, with every value form and a name
// and values that would be markup if they were not escaped.
const QString kHostileFile = QStringLiteral(
    R"(<?xml version="1.0" encoding="windows-1252" ?><item id="00002af9" type="workout" name="&lt;script&gt;alert('x')&lt;/script&gt; &amp; Tom's" readonly="0">
<header name="General">
<property name="Date" readonly="0" control="date"><![CDATA[05/04/2006]]></property>
<property name="Notes" readonly="0" control="default"><![CDATA[<img src=x onerror=alert(1)> ends with ]]]]><![CDATA[>]]></property>
</header>
<part name="Workout A">
<property name="Level" readonly="0" control="default"><![CDATA[[]|N/A|[Intermediate]|Expert|]]></property>
<set name="Squat &lt;b&gt;">
<property name="$SET_LABELS" readonly="0" control="gridheader"><![CDATA[Reps|Rest|Weight|]]></property>
<property name="$SET_NUM_1" readonly="0" control="grid"><![CDATA[5|90|[]|]]></property>
<property name="$SET_NUM_2" readonly="0" control="GRID"><![CDATA[3|120|100|]]></property>
</set>
</part>
<part name="Workout B">
</part>
</item>
)");
} // namespace

TEST(ItemStyleSheets, EveryShippedFixtureTransforms)
{
    const struct
    {
        const char* file;
        toviStyleSheet sheet;
        const char* mustShow;
    } cases[] = {
        {"items/valid/workout.xml", toviStyleSheet::ItemInfo, "Monday Strength"},
        {"items/valid/workout.xml", toviStyleSheet::ItemPrint, "<div class=\"section\">Workout A</div>"},
        {"items/valid/diet.xml", toviStyleSheet::ItemInfo, "Meals: <b>"},
        {"items/valid/template.xml", toviStyleSheet::TemplateInfo, "class=\"ttitle\""},
        {"items/valid/empty-file.xml", toviStyleSheet::ItemInfo, "class=\"title\""},
        {"items/valid/calendar-snapshot.xml", toviStyleSheet::ItemPrint, "<div class=\"title\">"},
    };
    for (const auto& c : cases)
    {
        const QString html = transform(readText(xmlFixture(QLatin1String(c.file))), c.sheet);
        EXPECT_TRUE(html.contains(QLatin1String(c.mustShow))) << c.file << " with " << int(c.sheet) << ":\n"
                                                              << html.toStdString();
    }
}

TEST(ItemStyleSheets, ValuesReadAsThePersonSeesThem)
{
    for (toviStyleSheet sheet : kItemSheets)
    {
        const QString html = transform(kHostileFile, sheet);
        // The selected option alone, set rows by number, grid labels as heads,
        // an empty cell for "[]", whatever the case of the control word.
        EXPECT_TRUE(html.contains(QLatin1String(">Intermediate<"))) << int(sheet);
        EXPECT_FALSE(html.contains(QLatin1String("N/A"))) << int(sheet);
        EXPECT_TRUE(html.contains(QLatin1String(">Set 1<"))) << int(sheet);
        EXPECT_TRUE(html.contains(QLatin1String("<td>100</td>"))) << int(sheet);
        EXPECT_TRUE(html.contains(QLatin1String("<th>Reps</th><th>Rest</th><th>Weight</th>"))) << int(sheet);
        EXPECT_TRUE(html.contains(QLatin1String("<td>90</td><td></td>"))) << int(sheet);
        EXPECT_FALSE(html.contains(QLatin1String("$SET_"))) << int(sheet);
    }
}

TEST(ItemStyleSheets, TextFromTheFileNeverBecomesMarkup)
{
    for (toviStyleSheet sheet : kItemSheets)
    {
        const QString html = transform(kHostileFile, sheet);
        EXPECT_FALSE(html.contains(QLatin1String("<script"))) << int(sheet);
        EXPECT_FALSE(html.contains(QLatin1String("<img"))) << int(sheet);
        EXPECT_FALSE(html.contains(QLatin1String("<b>\"")) || html.contains(QLatin1String("Squat <b>")))
            << int(sheet);
        EXPECT_TRUE(html.contains(QLatin1String("&lt;script&gt;alert('x')&lt;/script&gt; &amp; Tom's")))
            << int(sheet);
        EXPECT_TRUE(html.contains(QLatin1String("ends with ]]&gt;"))) << int(sheet);
    }
}

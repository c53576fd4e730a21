// The shipped style sheets of workout and diet files: the builders'
// information pane for a template (1) and a file (2), and the page of a file
// for printing and export (3). What a person reads must come out of every
// value form, and nothing taken from a file may become markup.

#include "CToviXmlProc.h"
#include "xmlTestSupport.h"

#include <gtest/gtest.h>

namespace
{
QString transform(const QString& xml, int index)
{
    QString html;
    EXPECT_EQ(CToviXmlProc::GetXmlTransformation(xml, html, index), toviSuccess)
        << index << ": " << CToviXmlProc::GetLastErrorDescription().toStdString();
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
        int index;
        const char* mustShow;
    } cases[] = {
        {"items/valid/workout.xml", 2, "Monday Strength"},
        {"items/valid/workout.xml", 3, "<div class=\"section\">Workout A</div>"},
        {"items/valid/diet.xml", 2, "Meals: <b>"},
        {"items/valid/template.xml", 1, "class=\"ttitle\""},
        {"items/valid/empty-file.xml", 2, "class=\"title\""},
        {"items/valid/calendar-snapshot.xml", 3, "<div class=\"title\">"},
    };
    for (const auto& c : cases)
    {
        const QString html = transform(readText(xmlFixture(QLatin1String(c.file))), c.index);
        EXPECT_TRUE(html.contains(QLatin1String(c.mustShow))) << c.file << " with " << c.index << ":\n"
                                                              << html.toStdString();
    }
}

TEST(ItemStyleSheets, ValuesReadAsThePersonSeesThem)
{
    for (int index : {1, 2, 3})
    {
        const QString html = transform(kHostileFile, index);
        // The selected option alone, set rows by number, grid labels as heads,
        // an empty cell for "[]", whatever the case of the control word.
        EXPECT_TRUE(html.contains(QLatin1String(">Intermediate<"))) << index;
        EXPECT_FALSE(html.contains(QLatin1String("N/A"))) << index;
        EXPECT_TRUE(html.contains(QLatin1String(">Set 1<"))) << index;
        EXPECT_TRUE(html.contains(QLatin1String("<td>100</td>"))) << index;
        EXPECT_TRUE(html.contains(QLatin1String("<th>Reps</th><th>Rest</th><th>Weight</th>"))) << index;
        EXPECT_TRUE(html.contains(QLatin1String("<td>90</td><td></td>"))) << index;
        EXPECT_FALSE(html.contains(QLatin1String("$SET_"))) << index;
    }
}

TEST(ItemStyleSheets, TextFromTheFileNeverBecomesMarkup)
{
    for (int index : {1, 2, 3})
    {
        const QString html = transform(kHostileFile, index);
        EXPECT_FALSE(html.contains(QLatin1String("<script"))) << index;
        EXPECT_FALSE(html.contains(QLatin1String("<img"))) << index;
        EXPECT_FALSE(html.contains(QLatin1String("<b>\"")) || html.contains(QLatin1String("Squat <b>")))
            << index;
        EXPECT_TRUE(html.contains(QLatin1String("&lt;script&gt;alert('x')&lt;/script&gt; &amp; Tom's")))
            << index;
        EXPECT_TRUE(html.contains(QLatin1String("ends with ]]&gt;"))) << index;
    }
}

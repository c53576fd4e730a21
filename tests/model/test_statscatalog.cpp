// What the statistics sheet and the report editor offer: the statistics
// template's body items and the library's exercise items of a new profile,
// and a hand-made template with doubles, other types and an unreadable file.

#include "CToviPathBuilder.h"
#include "CToviStatsCatalog.h"
#include "builderTestSupport.h"

#include <QFile>
#include <gtest/gtest.h>

namespace
{
class StatsCatalog : public BuilderProfile
{
protected:
    void WriteTemplates(const QByteArray& text)
    {
        QFile file(CToviPathBuilder::GetProfileTemplatePath(login));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
    }
    CToviStatsCatalog catalog{login};
};

TEST_F(StatsCatalog, NewProfileOffersTheShippedItems)
{
    QList<toviStatsItemTag> body;
    ASSERT_TRUE(catalog.GetBodyItems(body)) << catalog.GetLastError();
    ASSERT_GE(body.size(), 7);
    EXPECT_EQ(body[0], (toviStatsItemTag{"Weight", "General", "weight", 0}));
    EXPECT_EQ(body[4], (toviStatsItemTag{"Resting Heart Rate", "General", "$PRECISION0 (bpm)", 0}));
    EXPECT_EQ(body[6], (toviStatsItemTag{"Height", "Measurements", "length", 0}));

    QList<toviStatsExerciseTag> exercises;
    ASSERT_TRUE(catalog.GetExercises(exercises)) << catalog.GetLastError();
    ASSERT_GT(exercises.size(), 100);
    for (qsizetype i = 1; i < exercises.size(); ++i)
        ASSERT_LE(exercises[i - 1].name.compare(exercises[i].name, Qt::CaseInsensitive), 0) << i;
    QList<toviStatsItemTag> items;
    ASSERT_TRUE(catalog.GetExerciseItems(exercises.first().id, items)) << catalog.GetLastError();
    ASSERT_FALSE(items.isEmpty());
    for (const toviStatsItemTag& item : items)
    {
        EXPECT_EQ(item.group, exercises.first().name);
        EXPECT_EQ(item.category, 1);
        EXPECT_FALSE(item.storage.isEmpty());
    }
    EXPECT_FALSE(catalog.GetExerciseItems(QStringLiteral("ffffffff"), items));
}

TEST_F(StatsCatalog, TemplateReadAsWritten)
{
    WriteTemplates(R"xml(<?xml version="1.0"?>
<templates>
  <item type="workout"><part name="bodystats"><property name="Not this" storage="simple"/></part></item>
  <item type="stats">
    <part name="other"><property name="Nor this" storage="simple"/></part>
    <part name="bodystats">
      <property name="Waist &amp; &quot;Hips&quot;" storage="length"/>
      <property name="Mood" storage="$PRECISION1 (1-10)"/>
      <property name="Waist &amp; &quot;Hips&quot;" storage="simple"/>
      <property storage="simple"/>
    </part>
  </item>
</templates>)xml");
    QList<toviStatsItemTag> body;
    ASSERT_TRUE(catalog.GetBodyItems(body)) << catalog.GetLastError();
    EXPECT_EQ(body, (QList<toviStatsItemTag>{{"Waist & \"Hips\"", "Measurements", "length", 0},
                                             {"Mood", "General", "$PRECISION1 (1-10)", 0}}));

    WriteTemplates("<templates>");
    EXPECT_FALSE(catalog.GetBodyItems(body));
    EXPECT_TRUE(body.isEmpty());
    EXPECT_TRUE(catalog.GetLastError().startsWith("The templates could not be read."))
        << catalog.GetLastError();
    EXPECT_FALSE(CToviStatsCatalog(QString()).GetBodyItems(body));
}
} // namespace

// What the statistics sheet and the report editor offer: the statistics
// template's body items and the library's exercise items of a new profile,
// and a hand-made template with doubles, other types and an unreadable file.

#include "CToviPathBuilder.h"
#include "CToviStatsCatalog.h"
#include "builderTestSupport.h"

#include <QFile>
#include <QSaveFile>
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

// The items of a templates file are kept while it stays as it was: one the
// program replaces (through a file renamed into place) with another of the
// same size must be read again, by any catalog of the profile.
TEST_F(StatsCatalog, ReplacedTemplateReadAgain)
{
    const auto replace = [this](const char* name)
    {
        QSaveFile file(CToviPathBuilder::GetProfileTemplatePath(login));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray("<templates><item type=\"stats\"><part name=\"bodystats\"><property name=\"") +
                   name + "\" storage=\"simple\"/></part></item></templates>");
        ASSERT_TRUE(file.commit());
    };
    QList<toviStatsItemTag> body;
    replace("Mood");
    ASSERT_TRUE(catalog.GetBodyItems(body)) << catalog.GetLastError();
    EXPECT_EQ(body, (QList<toviStatsItemTag>{{"Mood", "General", "simple", 0}}));
    ASSERT_TRUE(catalog.GetBodyItems(body));
    EXPECT_EQ(body.size(), 1);

    replace("Calm");
    ASSERT_TRUE(CToviStatsCatalog(login).GetBodyItems(body));
    EXPECT_EQ(body, (QList<toviStatsItemTag>{{"Calm", "General", "simple", 0}}));
}
} // namespace

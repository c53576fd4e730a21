// Statistics in and out as CSV: a table of files as scales and trackers
// write them (long and wide, separators, encodings, decimal commas, date
// orders, units, bad rows), files refused as a whole, storing all or
// nothing with the calendar's marks, re-imports and export round trips.

#include "CToviCalendarData.h"
#include "CToviDatabase.h"
#include "CToviPathBuilder.h"
#include "CToviProfileSchema.h"
#include "CToviStatsCatalog.h"
#include "CToviStatsCsv.h"
#include "builderTestSupport.h"
#include "statsTestSupport.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{
// Each test starts from the profile that BuilderProfile sets up, with the profile's template file
// replaced by kStatsTemplates. The names that CSV rows and columns are matched against are
// therefore the statistics that text defines.
class StatsCsv : public BuilderProfile
{
protected:
    void SetUp() override
    {
        // The base set-up must run first so the profile behind login is in place before its
        // template path is written; a failed write aborts the test through ASSERT_TRUE.
        BuilderProfile::SetUp();
        ASSERT_TRUE(toviTestWrite(CToviPathBuilder::GetProfileTemplatePath(login), kStatsTemplates));
    }
    // Several cases change the default locale to steer date order and number parsing, so it is put
    // back to C after each test and does not leak into the next one.
    void TearDown() override { QLocale::setDefault(QLocale::c()); }

    // The plan as "record day group/name base-or-reason" lines.
    static QStringList Plan(const CToviStatsCsv& csv)
    {
        // Each plan row becomes one line, as in "2 2026-01-13 General/Weight 72.5000". Notes about
        // a whole column carry no day and show "-" instead. A skipped row shows its reason in
        // place of the base value.
        QStringList lines;
        for (const toviStatsCsvRowTag& row : csv.GetRows())
            lines << QStringLiteral("%1 %2 %3/%4 %5")
                         .arg(row.record)
                         .arg(row.day.isValid() ? row.day.toString(Qt::ISODate) : QStringLiteral("-"))
                         .arg(row.item.group, row.item.name,
                              row.skipped.isEmpty() ? QString::number(row.base, 'f', 4) : row.skipped);
        return lines;
    }
    // The stored rows as "date group/name value storage category", in order.
    QStringList Stored() const
    {
        // A fresh connection is opened on every call, so only what Store committed to the database
        // is seen. EXPECT_EQ is used because ASSERT_EQ cannot appear in a function that returns a
        // value.
        CToviDatabase db;
        EXPECT_EQ(db.Connect(CToviPathBuilder::GetProfileDbPath(login)), toviSuccess);
        // Sorting by date, group, name and value makes the list independent of insert order, and
        // the four-decimal value lets tests compare against literal strings.
        const auto rows = db.GetDisconnectedRecordset(
            "SELECT StatsItemDate, StatsItemGroup, StatsItemName, StatsItemValue, StatsItemStorage, "
            "StatsItemCategory FROM StatsItem ORDER BY StatsItemDate, StatsItemGroup, StatsItemName, "
            "StatsItemValue");
        QStringList lines;
        for (rows->MoveFirst(); !rows->IsEOF(); rows->MoveNext())
            lines << QStringLiteral("%1 %2/%3 %4 %5 %6")
                         .arg(rows->GetValue(0).toString(), rows->GetValue(1).toString(),
                              rows->GetValue(2).toString(),
                              QString::number(rows->GetValue(3).toDouble(), 'f', 4),
                              rows->GetValue(4).toString(), rows->GetValue(5).toString());
        return lines;
    }
    // Runs raw SQL on the profile database to prepare a case, such as a row that already exists or
    // a trigger; ASSERT is allowed here because the function returns void.
    void Execute(const QString& sql)
    {
        CToviDatabase db;
        ASSERT_EQ(db.Connect(CToviPathBuilder::GetProfileDbPath(login)), toviSuccess);
        ASSERT_EQ(db.Execute(sql), toviSuccess) << db.GetLastErrorDescription();
    }
    // Lists, as ISO dates, the days of the month that ReadMonth reports with the statistics flag
    // set, so tests can check which calendar days Store marked.
    QStringList MarkedDays(const QDate& month)
    {
        QStringList days;
        for (const toviCalendarDayTag& day : CToviCalendarData(login).ReadMonth(month, false))
            if (day.statistics)
                days << day.date.toString(Qt::ISODate);
        return days;
    }
};

TEST_F(StatsCsv, FilesAsScalesAndTrackersWriteThem)
{
    // The number in each plan line counts CSV records, not physical lines, so the quoted name
    // holding a line break is record 5 and the next row is record 6. Converted values are in base
    // units. Under kImperial, "Waist (inch)" 31.5 gives 31.5 × 2.54 = 80.01, and "Biceps (Left)"
    // 35 without a unit takes the user's inch: 88.9. 176.4 lb gives 80.0137 kg, 26.2 miles gives
    // 42.1649, and 7:30:00 gives 27000 seconds.
    struct
    {
        const char* what;
        QByteArray file;
        // Gives the units assumed for values whose header or row names none. In the third case,
        // Walk 2 under kImperial becomes 3.2187 and Weight 176.4 becomes 80.0137.
        const toviStatsUnitsTag* units;
        const char* locale;
        // The expected plan lines, in the reader's order: column notes first, then the rows. In
        // the long-format case, "weight,80,KG" matches Weight regardless of case and is kept as
        // row 18. Row 19 is the same day's second weight and is skipped with a note pointing back
        // to row 18.
        QStringList plan;
    } const cases[] = {
        {"a scale's wide export: BOM, semicolons, decimal commas, units in the headers",
         "\xef\xbb\xbf"
         "Date;Weight (kg);Body Fat (%);BMI;Waist (inch);Biceps (Left)\r\n"
         "13.01.2026;72,5;18,4;22,1;31,5;35\r\n"
         "14.01.2026 07:32;72,1;;22,0;;\r\n",
         &kImperial,
         "C",
         {"1 - /BMI no statistic named BMI; its 2 values are left out", "2 2026-01-13 General/Weight 72.5000",
          "2 2026-01-13 General/Body Fat 18.4000", "2 2026-01-13 Measurements/Waist 80.0100",
          "2 2026-01-13 Measurements/Biceps (Left) 88.9000", "3 2026-01-14 General/Weight 72.1000"}},
        {"a tracker's long export: quoted names with commas and line breaks, mixed units, bad rows",
         "date,measurement,value,unit\n"
         "2026-01-05,Weight,176.4,lb\n"
         "2026-01-05,\"Chest, \"\"relaxed\"\"\",40,inch\n"
         "\"2026-01-05\",\"Chest, tense\",100,cm\n"
         "2026-01-06,\"Weight\n(morning)\",80,kg\n"
         "2026-01-06,Resting Heart Rate,52,BPM\n"
         "2026-01-06,VO2 Max.,\"45.5\",ml/kg/min\n"
         "2026-01-06,Sleep,7:30:00,\n"
         "2026-01-06,Walk,26.2,miles\n"
         "2026-01-06,Steps,12000,\n"
         "2026-01-06,Weight,80,stone\n"
         "2026-01-06,Steps,12000,km\n"
         "2026-01-07,Weight,abc,kg\n"
         "2026-01-07,Weight,nan,kg\n"
         "2026-01-07,Body Fat,,%\n"
         "2026-02-30,Weight,80,kg\n"
         "yesterday,Weight,80,kg\n"
         "2026-01-06,weight,80,KG\n"
         "2026-01-06,Weight,80,kg\n",
         &kMetric,
         "C",
         {"2 2026-01-05 General/Weight 80.0137", "3 2026-01-05 Measurements/Chest, \"relaxed\" 101.6000",
          "4 2026-01-05 /Chest, tense unknown name", "5 2026-01-06 /Weight\n(morning) unknown name",
          "6 2026-01-06 General/Resting Heart Rate 52.0000", "7 2026-01-06 General/VO2 Max. 45.5000",
          "8 2026-01-06 General/Sleep 27000.0000", "9 2026-01-06 General/Walk 42.1649",
          "10 2026-01-06 General/Steps 12000.0000", "11 2026-01-06 General/Weight unknown unit",
          "12 2026-01-06 General/Steps unknown unit", "13 2026-01-07 General/Weight bad number",
          "14 2026-01-07 General/Weight bad number", "15 2026-01-07 General/Body Fat bad number",
          "16 - /Weight bad date", "17 - /Weight bad date", "18 2026-01-06 General/Weight 80.0000",
          "19 2026-01-06 General/Weight another measurement of that day; kept the one of row 18"}},
        {"tab separated Windows-1252, month first told by a day above 12, values in the user's units",
         "Date\tK\xf6rperfett\tWeight\tWalk\r\n"
         "01/13/2026\t18\t176.4\t2\r\n"
         "02/01/2026\t19,5\t\t\r\n",
         &kImperial,
         "en_GB",
         {"2 2026-01-13 General/K\u00f6rperfett 18.0000", "2 2026-01-13 General/Weight 80.0137",
          "2 2026-01-13 General/Walk 3.2187", "3 2026-02-01 General/K\u00f6rperfett 19.5000"}},
        {"ambiguous day and month: the locale's order (US)",
         "Day,Weight\n03/04/2026,80\n",
         &kMetric,
         "en_US",
         {"2 2026-03-04 General/Weight 80.0000"}},
        {"ambiguous day and month: the locale's order (Germany, with dots elsewhere)",
         "Day,Weight\n03/04/2026,80\n05.04.2026,81\n",
         &kMetric,
         "de_DE",
         {"2 2026-04-03 General/Weight 80.0000", "3 2026-04-05 General/Weight 81.0000"}},
        {"commas stay separators: a quoted decimal comma is no number",
         "Date,Name,Value\n2026-01-05,Weight,\"72,5\"\n2026-01-05,Body Fat,18.5%\n",
         &kMetric,
         "C",
         {"2 2026-01-05 General/Weight bad number", "3 2026-01-05 General/Body Fat 18.5000"}},
    };
    // Each case parses a new reader in its own locale. In the Windows-1252 case, 01/13/2026 can
    // only be month first, so 02/01/2026 in the same file is read as 1 February, although en_GB
    // would put the day first.
    for (const auto& c : cases)
    {
        // The default locale is set before the reader is built and before ReadData runs. It
        // decides ambiguous dates: 03/04/2026 is 4 March under en_US and 3 April under de_DE.
        QLocale::setDefault(QLocale(QString::fromLatin1(c.locale)));
        CToviStatsCsv csv(login, *c.units);
        // ReadData succeeds even when many rows are skipped; only faults that refuse the whole
        // file make it fail.
        ASSERT_TRUE(csv.ReadData(c.file)) << c.what << ": " << csv.GetLastError();
        EXPECT_EQ(Plan(csv), c.plan) << c.what;
        // Added plus skipped must equal the number of plan lines, so column notes count as
        // skipped, as do rows with a bad date, unit or number.
        EXPECT_EQ(csv.GetAddedCount() + csv.GetSkippedCount(), c.plan.size()) << c.what;
    }
    // Reading only builds the plan; the database stays empty until Store is called.
    EXPECT_TRUE(Stored().isEmpty()) << "reading stores nothing";
}

// A smart scale's export, newest row first, two weighings a day: the
// morning's weight and the Body Fat of the same weighing are kept whatever
// the order of the rows; a column no statistic is named as is listed once,
// remarks not at all.
TEST_F(StatsCsv, ScaleExportWithFatMassAndUnknownColumns)
{
    const QByteArray header =
        "Date,\"Weight (kg)\",\"Fat mass (kg)\",\"Bone mass (kg)\",\"Muscle mass (kg)\",\"Hydration (kg)\","
        "Comments\n";
    // Rows newest first, with two weighings on 14 October. The remark on the 13th holds a comma
    // inside quotes and must stay one field.
    const QList<QByteArray> rows = {
        "\"2026-10-15 07:05:00\",80.10,16.50,3.3,59.2,44.0,\n",
        "\"2026-10-14 19:40:03\",81.00,17.10,3.3,59.5,44.3,after dinner\n",
        "\"2026-10-14 07:22:12\",80.23,16.85,3.3,59.37,44.13,\n",
        "\"2026-10-13 07:30:00\",80.50,,3.2,,,\"moved the scale, weight only\"\n",
    };
    // The same rows are joined in both orders to show that which weighing is kept, and the derived
    // Body Fat, do not depend on row order.
    QByteArray newestFirst = header;
    QByteArray oldestFirst = header;
    for (qsizetype i = 0; i < rows.size(); ++i)
    {
        newestFirst += rows[i];
        oldestFirst += rows[rows.size() - 1 - i];
    }
    // Each numeric column with no matching statistic is noted once, with its count of non-empty
    // values. Bone mass has 4 values, while Muscle and Hydration have 3 because the row of the
    // 13th leaves them empty. Comments is not noted at all.
    const QStringList unknown = {"1 - /Bone mass no statistic named Bone mass; its 4 values are left out",
                                 "1 - /Muscle mass no statistic named Muscle mass; its 3 values are left out",
                                 "1 - /Hydration no statistic named Hydration; its 3 values are left out"};
    // Body Fat is derived as fat mass over weight: 16.85 / 80.23 gives 21.0021 and 16.50 / 80.10
    // gives 20.5993. The 13th has no fat mass and gets no Body Fat. The 14th keeps the 07:22
    // weighing, 80.23, over the evening's 81.00.
    const QStringList added = {"2026-10-13 General/Weight 80.5000", "2026-10-14 General/Body Fat 21.0021",
                               "2026-10-14 General/Weight 80.2300", "2026-10-15 General/Body Fat 20.5993",
                               "2026-10-15 General/Weight 80.1000"};
    for (const QByteArray& file : {newestFirst, oldestFirst})
    {
        CToviStatsCsv csv(login, kMetric);
        ASSERT_TRUE(csv.ReadData(file)) << csv.GetLastError();
        // The column notes come first in the plan whatever order the rows have.
        EXPECT_EQ(Plan(csv).mid(0, 3), unknown);
        QStringList adds;
        // Only planned additions are gathered, then sorted, because row order follows the file.
        for (const toviStatsCsvRowTag& row : csv.GetRows())
            if (row.skipped.isEmpty())
                adds << QStringLiteral("%1 %2/%3 %4")
                            .arg(row.day.toString(Qt::ISODate), row.item.group, row.item.name)
                            .arg(row.base, 0, 'f', 4);
        adds.sort();
        EXPECT_EQ(adds, added);
        // Five additions, and five skips: three column notes plus the two values of the evening
        // weighing.
        EXPECT_EQ(csv.GetPlanText("scale.csv"), "scale.csv: 5 values will be added, 5 rows are skipped.");
        // The evening's weighing gives way to the morning's, both of its values.
        QStringList evening;
        // The 19:40:03 weighing loses both its Weight and its derived Body Fat, and each skip
        // reason names the kept 07:22 time.
        for (const toviStatsCsvRowTag& row : csv.GetRows())
            if (row.time == QTime(19, 40, 3))
                evening << row.item.name + ": " + row.skipped;
        EXPECT_EQ(evening, (QStringList{"Weight: another measurement of that day; kept the one of 07:22",
                                        "Body Fat: another measurement of that day; kept the one of 07:22"}));
    }

    // The derived rows say where they come from, and are stored as Body Fat.
    CToviStatsCsv csv(login, kMetric);
    ASSERT_TRUE(csv.ReadData(newestFirst)) << csv.GetLastError();
    // Looks up the planned Body Fat row derived from the 07:22:12 weighing, to check how it
    // describes its own source.
    const auto derived = std::find_if(csv.GetRows().cbegin(), csv.GetRows().cend(),
                                      [](const toviStatsCsvRowTag& row) {
                                          return row.time == QTime(7, 22, 12) && row.item.name == "Body Fat";
                                      });
    ASSERT_NE(derived, csv.GetRows().cend());
    EXPECT_EQ(derived->name, "Body Fat from Fat mass and Weight");
    // The shown percentage is rounded to a whole number, while base keeps 21.0021, and the two
    // inputs appear with their units.
    EXPECT_EQ(derived->value, "21% (16.85 kg / 80.23 kg)");
    EXPECT_EQ(derived->date, "2026-10-14 07:22:12");
    int stored = 0;
    // Store reports through its out parameter how many values it wrote.
    ASSERT_TRUE(csv.Store(stored)) << csv.GetLastError();
    EXPECT_EQ(stored, 5);
    // The derived rows are stored under Body Fat with the percentage storage, and weights with the
    // weight storage; all rows have category 0.
    EXPECT_EQ(Stored(), (QStringList{"2026-10-13 General/Weight 80.5000 weight 0",
                                     "2026-10-14 General/Body Fat 21.0021 percentage 0",
                                     "2026-10-14 General/Weight 80.2300 weight 0",
                                     "2026-10-15 General/Body Fat 20.5993 percentage 0",
                                     "2026-10-15 General/Weight 80.1000 weight 0"}));
    // Each day that got a value is marked in the October calendar; the sort makes the comparison
    // independent of the order ReadMonth returns.
    QStringList marked = MarkedDays(QDate(2026, 10, 1));
    marked.sort();
    EXPECT_EQ(marked, (QStringList{"2026-10-13", "2026-10-14", "2026-10-15"}));

    // The same export again adds nothing: the computed values are known.
    CToviStatsCsv again(login, kMetric);
    // The oldest-first file after storing adds nothing. The stored values, derived ones included,
    // come back as "already imported"; the column notes of record 1 and the evening rows keep
    // their own reasons.
    ASSERT_TRUE(again.ReadData(oldestFirst)) << again.GetLastError();
    EXPECT_EQ(again.GetAddedCount(), 0);
    for (const toviStatsCsvRowTag& row : again.GetRows())
        EXPECT_TRUE(row.time == QTime(19, 40, 3) || row.record == 1 || row.skipped == "already imported")
            << row.record << " " << row.item.name.toStdString() << ": " << row.skipped.toStdString();
}

// Body Fat from a fat mass and a weight only where both are there; columns
// that are no statistic: listed once when they hold numbers, left out
// silently when they are remarks or text.
TEST_F(StatsCsv, DerivedBodyFatAndColumnsLeftOut)
{
    // A derived Body Fat is refused when its row has no weight, a bad weight ("abc" counts as
    // none), a weight of 0, a bad fat mass, or a share above 100. For example, 80 over 70 would
    // give about 114. A weight of 0 is itself still planned.
    struct
    {
        const char* what;
        QByteArray file;
        const toviStatsUnitsTag* units;
        // In the second case the morning weight wins, but only the evening has a fat mass, so Body
        // Fat comes from the evening's own weight: 17 / 81 = 20.9877. A fat mass column beside a
        // real Body Fat column, or without any weight column, is noted like other columns.
        QStringList plan;
    } const cases[] = {
        {"no weight in the row, a weight of 0, more fat than weight, a bad fat mass",
         "Date,Weight,Fat mass\n2026-01-05,,15\n2026-01-06,0,15\n2026-01-07,70,80\n2026-01-08,70,x\n"
         "2026-01-09,abc,15\n",
         &kMetric,
         {"2 2026-01-05 General/Body Fat no weight in that row", "3 2026-01-06 General/Weight 0.0000",
          "3 2026-01-06 General/Body Fat the weight of that row is 0", "4 2026-01-07 General/Weight 70.0000",
          "4 2026-01-07 General/Body Fat a percentage lies between 0 and 100",
          "5 2026-01-08 General/Weight 70.0000", "5 2026-01-08 General/Body Fat bad number",
          "6 2026-01-09 General/Weight bad number", "6 2026-01-09 General/Body Fat no weight in that row"}},
        {"a morning weighing without fat mass: Body Fat of the evening's, from its own weight",
         "Date,Weight,Fat mass\n2026-01-05 19:00,81,17\n2026-01-05 07:00,80,\n",
         &kMetric,
         {"2 2026-01-05 General/Weight another measurement of that day; kept the one of 07:00",
          "2 2026-01-05 General/Body Fat 20.9877", "3 2026-01-05 General/Weight 80.0000"}},
        {"fat mass and weight in different units",
         "Date,Weight (lb),FAT MASS [kg]\n2026-01-05,220.46226,20\n",
         &kMetric,
         {"2 2026-01-05 General/Weight 100.0000", "2 2026-01-05 General/Body Fat 20.0000"}},
        {"fat mass and weight without units: the user's",
         "Date,Weight,Fat mass\n2026-01-05,200,40\n",
         &kImperial,
         {"2 2026-01-05 General/Weight 90.7185", "2 2026-01-05 General/Body Fat 20.0000"}},
        {"the file's own Body Fat is taken, its fat mass left out",
         "Date,Weight,Body Fat (%),Fat mass\n2026-01-05,80,18,16\n",
         &kMetric,
         {"1 - /Fat mass no statistic named Fat mass; its value is left out",
          "2 2026-01-05 General/Weight 80.0000", "2 2026-01-05 General/Body Fat 18.0000"}},
        {"no weight column: a fat mass is a column like others",
         "Date,Waist,Fat mass (kg)\n2026-01-05,80,16\n2026-01-06,81,16.2\n",
         &kMetric,
         {"1 - /Fat mass no statistic named Fat mass; its 2 values are left out",
          "2 2026-01-05 Measurements/Waist 80.0000", "3 2026-01-06 Measurements/Waist 81.0000"}},
        {"remarks and text columns silently, mixed columns once, a statistic's text as a bad number",
         "Date;Weight;NOTE;Mood;Scale;BMI;Rating;notes (private)\n"
         "05.01.2026;72,5;12;good;;22,1;5;\n"
         "06.01.2026;x;;tired;Body+;;great;x\n",
         &kMetric,
         {"1 - /BMI no statistic named BMI; its value is left out",
          "1 - /Rating no statistic named Rating; its 2 values are left out",
          "2 2026-01-05 General/Weight 72.5000", "3 2026-01-06 General/Weight bad number"}},
        {"a time is a number",
         "Date,Sleep,Deep sleep\n2026-01-05,7:30:00,1:15:00\n",
         &kMetric,
         {"1 - /Deep sleep no statistic named Deep sleep; its value is left out",
          "2 2026-01-05 General/Sleep 27000.0000"}},
    };
    // Under kImperial, 200 and 40 without units are pounds: Weight becomes 90.7185 and Body Fat
    // stays 40 / 200 = 20. In the last-but-one case, the NOTE and notes columns are left out
    // silently even with numbers, text-only columns too, and mixed Rating is noted once.
    for (const auto& c : cases)
    {
        CToviStatsCsv csv(login, *c.units);
        ASSERT_TRUE(csv.ReadData(c.file)) << c.what << ": " << csv.GetLastError();
        EXPECT_EQ(Plan(csv), c.plan) << c.what;
    }
}

TEST_F(StatsCsv, ExerciseItemsByGroupOrPrefix)
{
    // Empties the fixture's template and has the profile template created again, so the exercise
    // items come from the library rather than from kStatsTemplates.
    ASSERT_TRUE(toviTestWrite(CToviPathBuilder::GetProfileTemplatePath(login), ""));
    ASSERT_TRUE(CToviProfileSchema::CreateProfileTemplate(login) == toviSuccess);
    CToviStatsCatalog catalog(login);
    QList<toviStatsExerciseTag> exercises;
    QList<toviStatsItemTag> items;
    ASSERT_TRUE(catalog.GetExercises(exercises)) << catalog.GetLastError();
    ASSERT_FALSE(exercises.isEmpty());
    ASSERT_TRUE(catalog.GetExerciseItems(exercises.first().id, items));
    // The first item of the first exercise; its group holds the exercise name, which the CSV must
    // give to reach it.
    const toviStatsItemTag item = items.first();
    const QByteArray exercise = item.group.toUtf8();
    const QByteArray name = item.name.toUtf8();

    CToviStatsCsv csv(login, kMetric);
    // Long form with a Group column. The first row's upper-cased name still matches. The second
    // row has the same name under an unknown group "Nowhere" and is "unknown name", so the group
    // must match as well.
    const QByteArray file = "Date,Group,Name,Value\n2026-01-05,\"" + exercise + "\",\"" + name.toUpper() +
                            "\",100\n2026-01-06,Nowhere,\"" + name + "\",100\n";
    ASSERT_TRUE(csv.ReadData(file)) << csv.GetLastError();
    ASSERT_EQ(csv.GetRows().size(), 2);
    EXPECT_EQ(csv.GetRows()[0].item, item);
    EXPECT_EQ(csv.GetRows()[0].skipped, "");
    EXPECT_EQ(csv.GetRows()[1].skipped, "unknown name");

    // Reusing the reader replaces the earlier plan. In wide form, a header of exercise name, colon
    // and item name reaches the exercise item, while "Weight (kg)" still reaches the body Weight.
    ASSERT_TRUE(csv.ReadData("Date,\"" + exercise + ": " + name + "\",Weight (kg)\n2026-01-05,100,80\n"))
        << csv.GetLastError();
    ASSERT_EQ(csv.GetRows().size(), 2);
    EXPECT_EQ(csv.GetRows()[0].item, item);
    EXPECT_EQ(csv.GetRows()[0].skipped, "");
    EXPECT_EQ(csv.GetRows()[1].item, (toviStatsItemTag{"Weight", "General", "weight", 0}));
}

TEST_F(StatsCsv, FilesRefusedWholeStoreNothing)
{
    QTemporaryDir folder;
    const QString huge = folder.filePath("huge.csv");
    {
        QFile file(huge);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(file.write("Date,Weight\n2026-01-05,80\n") > 0);
        // Padding the file one byte past kMaxFileSize lets Read refuse it by its size.
        ASSERT_TRUE(file.resize(CToviStatsCsv::kMaxFileSize + 1));
    }
    // manyRows has kMaxRecords data lines plus a header, one record over the limit. manyValues has
    // about half as many rows with two values each, which already reaches kMaxRecords values. One
    // more row pushes the values past the limit while the rows stay under it.
    QByteArray manyRows = "Date,Weight\n";
    QByteArray manyValues = "Date,Weight,Waist\n";
    for (int i = 0; i < CToviStatsCsv::kMaxRecords; ++i)
    {
        manyRows += "2026-01-05,80\n";
        if (i % 2 == 0)
            manyValues += "2026-01-05,80,90\n";
    }
    manyValues += "2026-01-06,80,90\n";
    struct
    {
        const char* what;
        QByteArray file;
        const char* message;
    } const cases[] = {
        {"empty", "", "The file is empty"},
        {"a byte-order mark and blank lines", "\xef\xbb\xbf\r\n  \r\n", "The file is empty"},
        {"two byte-order marks", "\xef\xbb\xbf\xef\xbb\xbf", "The file is empty"},
        {"binary", QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16),
         "The file is not a CSV file: it holds binary"},
        {"UTF-16",
         QByteArray("\xff\xfe"
                    "D\0a\0t\0e\0",
                    10),
         "The file is not a CSV file: it holds binary"},
        {"prose", "Dear diary,\n", "The file is not a CSV file"},
        {"no date column", "Weight,Body Fat\n80,18\n", "The file has no date column"},
        {"too many rows", manyRows,
         "The file is too large to import: a statistics file may hold at most 1000000 rows."},
        {"too many values", manyValues,
         "The file is too large to import: a statistics file may hold at most 1000000 values."},
    };
    // One reader serves every case. Each refused read must leave its plan empty, so nothing from
    // an earlier case survives.
    CToviStatsCsv csv(login, kMetric);
    for (const auto& c : cases)
    {
        EXPECT_FALSE(csv.ReadData(c.file)) << c.what;
        EXPECT_TRUE(csv.GetLastError().startsWith(QString::fromUtf8(c.message)))
            << c.what << ": " << csv.GetLastError();
        EXPECT_TRUE(csv.GetRows().isEmpty()) << c.what;
        int stored = -1;
        // Storing an empty plan succeeds and sets the count to 0, overwriting the -1.
        EXPECT_TRUE(csv.Store(stored));
        EXPECT_EQ(stored, 0);
    }
    // Read on a path checks the file size before parsing and names the file in its message.
    EXPECT_FALSE(csv.Read(huge));
    EXPECT_TRUE(
        csv.GetLastError().contains("is too large to import: a statistics file may hold at most 50 MB"))
        << csv.GetLastError();
    EXPECT_FALSE(csv.Read(folder.filePath("missing.csv")));
    // A file that cannot be opened is named by its file name alone in the message.
    EXPECT_TRUE(csv.GetLastError().startsWith("\"missing.csv\" could not be read.")) << csv.GetLastError();
    EXPECT_TRUE(Stored().isEmpty());
}

TEST_F(StatsCsv, StoreMarksDaysAndReimportAddsNothing)
{
    // Semicolon separators, dotted day-first dates and decimal commas. Waist is empty in the later
    // rows, so the file holds four values.
    const QByteArray file =
        "Date;Weight (kg);Waist (cm)\n05.01.2026;72,5;80\n06.01.2026;72,1;\n01.02.2026;71;\n";
    CToviStatsCsv csv(login, kMetric);
    ASSERT_TRUE(csv.ReadData(file)) << csv.GetLastError();
    int stored = 0;
    ASSERT_TRUE(csv.Store(stored)) << csv.GetLastError();
    EXPECT_EQ(stored, 4);
    const QStringList rows = {
        "2026-01-05 General/Weight 72.5000 weight 0", "2026-01-05 Measurements/Waist 80.0000 length 0",
        "2026-01-06 General/Weight 72.1000 weight 0", "2026-02-01 General/Weight 71.0000 weight 0"};
    EXPECT_EQ(Stored(), rows);
    EXPECT_EQ(MarkedDays(QDate(2026, 1, 1)), (QStringList{"2026-01-05", "2026-01-06"}));
    EXPECT_EQ(MarkedDays(QDate(2026, 2, 1)), (QStringList{"2026-02-01"}));

    // Each month file is saved once, and a month marked already not again;
    // a month without a file gets one, private as every profile file.
    CToviCalendarData calendar(login);
    // The month files of January, February and March, taken before the second import so their save
    // counts can be checked.
    const QFileInfo january(calendar.MonthPath(QDate(2026, 1, 1), false));
    const QFileInfo february(calendar.MonthPath(QDate(2026, 2, 1), false));
    const QFileInfo march(calendar.MonthPath(QDate(2026, 3, 1), false));
    ASSERT_FALSE(march.exists());
    // Counts saves per file name in the folder of the January month file while the second import
    // is read and stored.
    toviTestSaveCounter saves(january.path());
    CToviStatsCsv again(login, kMetric);
    // The first file again plus three rows. 7 January is new. 1 February already holds 71 and is
    // refused. 2 March is new, in a month with no file yet. That gives two additions and five
    // skips: four "already imported" and the conflict.
    ASSERT_TRUE(again.ReadData(file + "07.01.2026;73;\n01.02.2026;70;\n02.03.2026;69;\n"))
        << again.GetLastError();
    // The file's values again, and another weight of a day that has one.
    EXPECT_EQ(again.GetAddedCount(), 2);
    EXPECT_EQ(again.GetSkippedCount(), 5);
    for (const toviStatsCsvRowTag& row : again.GetRows())
        EXPECT_TRUE(row.skipped == "already imported" || row.record > 4) << row.record << row.skipped;
    // The sixth plan row is record 6, 1 February, and its reason shows the stored value in kg with
    // one decimal.
    EXPECT_EQ(again.GetRows()[5].skipped, "the day already has a value: 71.0 kg");
    ASSERT_TRUE(again.Store(stored));
    EXPECT_EQ(stored, 2);
    EXPECT_EQ(Stored().size(), 6);
    // January is saved once for the new 7th. February is not saved, since its only new value was
    // refused. March's file is made once.
    EXPECT_EQ(saves.Count(january.fileName()), 1);
    EXPECT_EQ(saves.Count(february.fileName()), 0);
    EXPECT_EQ(saves.Count(march.fileName()), 1);
    // The new month file gives no permission to group or others; 0x0077 masks exactly those bits.
    EXPECT_EQ(QFile::permissions(march.filePath()) & 0x0077, QFileDevice::Permissions());
    EXPECT_EQ(MarkedDays(QDate(2026, 1, 1)), (QStringList{"2026-01-05", "2026-01-06", "2026-01-07"}));
    EXPECT_EQ(MarkedDays(QDate(2026, 3, 1)), (QStringList{"2026-03-02"}));
}

TEST_F(StatsCsv, FailureInTheMiddleRollsBack)
{
    // A row stored before the import must survive the failed import unchanged.
    Execute("INSERT INTO StatsItem (StatsItemDate, StatsItemName, StatsItemValue, StatsItemCategory, "
            "StatsItemGroup, StatsItemStorage) VALUES ('2025-12-31', 'Weight', 70, 0, 'General', 'weight')");
    // The trigger makes every Waist insert fail partway through Store, after Weight values may
    // already have been written.
    Execute("CREATE TRIGGER refuse BEFORE INSERT ON StatsItem WHEN NEW.StatsItemName = 'Waist' "
            "BEGIN SELECT RAISE(ABORT, 'no waists today'); END");
    const QStringList before = Stored();
    const QMap<QString, QByteArray> files = profileFiles(login);
    CToviStatsCsv csv(login, kMetric);
    ASSERT_TRUE(csv.ReadData("Date,Weight,Waist\n2026-01-05,72,80\n2026-01-06,73,81\n"));
    int stored = -1;
    // Store fails, reports 0, and its message carries the database's own error text.
    EXPECT_FALSE(csv.Store(stored));
    EXPECT_EQ(stored, 0);
    EXPECT_TRUE(csv.GetLastError().startsWith("The statistics could not be imported; nothing was stored."));
    EXPECT_TRUE(csv.GetLastError().contains("no waists today")) << csv.GetLastError();
    EXPECT_EQ(Stored(), before);
    // The profile's files are compared byte for byte with the snapshot taken before the import.
    EXPECT_TRUE(profileFiles(login) == files) << "no month file was made or changed";
}

TEST_F(StatsCsv, ExportQuotesAndRoundTrips)
{
    CToviStatsCsv in(login, kMetric);
    // Eight values in metric units, one of them on 7 January, outside the first export range.
    ASSERT_TRUE(in.ReadData("Date,Name,Value,Unit\n"
                            "2026-01-05,Weight,80,kg\n"
                            "2026-01-05,\"Chest, \"\"relaxed\"\"\",101.6,cm\n"
                            "2026-01-05,Body Fat,18.4,%\n"
                            "2026-01-06,Sleep,5400,\n"
                            "2026-01-06,Walk,42.1648914,km\n"
                            "2026-01-06,VO2 Max.,45.25,ml/kg/min\n"
                            "2026-01-06,Resting Heart Rate,52,bpm\n"
                            "2026-01-07,Weight,90,kg\n"));
    int stored = 0;
    ASSERT_TRUE(in.Store(stored)) << in.GetLastError();
    ASSERT_EQ(stored, 8);

    // The export uses kImperial, the user's units. 80 kg is shown as 176.4 lb, 101.6 cm as 40.0
    // inch, 42.1648914 as 26.20 mile, and 5400 seconds of Sleep as 01:30:00. The 18.4 Body Fat is
    // shown whole as 18.
    CToviStatsCsv out(login, kImperial);
    QByteArray data;
    // Both range ends are included and 7 January is left out. Rows are sorted by date, group and
    // name, lines end in CRLF, and a name holding a comma is quoted with its quotes doubled.
    ASSERT_TRUE(out.ExportData(QDate(2026, 1, 5), QDate(2026, 1, 6), data)) << out.GetLastError();
    EXPECT_EQ(data, "Date,Group,Name,Value,Unit\r\n"
                    "2026-01-05,General,Body Fat,18,%\r\n"
                    "2026-01-05,General,Weight,176.4,lb\r\n"
                    "2026-01-05,Measurements,\"Chest, \"\"relaxed\"\"\",40.0,inch\r\n"
                    "2026-01-06,General,Resting Heart Rate,52,bpm\r\n"
                    "2026-01-06,General,Sleep,01:30:00,\r\n"
                    "2026-01-06,General,VO2 Max.,45.25,ml/kg/min\r\n"
                    "2026-01-06,General,Walk,26.20,mile\r\n");

    // Back in through the importer, into an emptied table: equal within the
    // figures the export shows.
    QTemporaryDir folder;
    const QString path = folder.filePath("stats.csv");
    // Exporting all of January writes the eight values to a file, to be read back.
    ASSERT_TRUE(out.Export(path, QDate(2026, 1, 1), QDate(2026, 1, 31))) << out.GetLastError();
    const QStringList before = Stored();
    // The table is emptied so the re-import is not skipped as already imported.
    Execute("DELETE FROM StatsItem");
    CToviStatsCsv back(login, kImperial);
    ASSERT_TRUE(back.Read(path)) << back.GetLastError();
    EXPECT_EQ(back.GetSkippedCount(), 0);
    ASSERT_TRUE(back.Store(stored));
    EXPECT_EQ(stored, 8);
    const QStringList after = Stored();
    ASSERT_EQ(after.size(), before.size());
    for (int i = 0; i < before.size(); ++i)
    {
        // Names hold spaces, so the value is read as the third field from the end, before the
        // storage and category fields.
        const QStringList was = before[i].split(' ');
        const QStringList is = after[i].split(' ');
        EXPECT_EQ(is.first(), was.first());
        // Percentages are shown whole; the rest within a tenth of a pound.
        const double tolerance = was[was.size() - 2] == "percentage" ? 0.5 : 0.05;
        EXPECT_NEAR(is[is.size() - 3].toDouble(), was[was.size() - 3].toDouble(), tolerance) << before[i];
    }

    // A path inside a folder that does not exist makes Export fail with a message naming the
    // target.
    EXPECT_FALSE(
        out.Export(folder.filePath("no/such/folder/stats.csv"), QDate(2026, 1, 1), QDate(2026, 1, 31)));
    EXPECT_TRUE(out.GetLastError().startsWith("The statistics could not be written to"))
        << out.GetLastError();
}
} // namespace

// Import Statistics and Export Statistics as the File menu runs them, on a
// real profile, with the user played through the seams: the file dialogs,
// the preview (counts, each row's result, OK only when something is added),
// the range of days and the messages.

#include "CToviDatabase.h"
#include "CToviExportStatsDlg.h"
#include "CToviImportStatsDlg.h"
#include "CToviPathBuilder.h"
#include "toviBuilderTestUtils.h"
#include "toviFileDialogScript.h"
#include "toviMessageBoxScript.h"
#include "toviProfileTestUtils.h"
#include "toviQStringPrint.h"
#include "toviStatsCsvCommands.h"
#include "toviTestApplication.h"

#include <QDateEdit>
#include <QLabel>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace
{
using Script = toviDialogScript;

const QString kUser = QStringLiteral("Ann");

class StatsCsvCommands : public testing::Test
{
protected:
    // Creates the test application once for the whole suite.
    static void SetUpTestSuite() { toviTestApplication(); }

    void SetUp() override
    {
        // With the C locale as default, anything the dialogs format from the default locale does
        // not depend on the machine.
        QLocale::setDefault(QLocale::c());
        toviTestClearDataFolder();
        // An empty string means the profile was made without error.
        ASSERT_EQ(toviTestCreateProfile(kUser, "pw"), "");
        ASSERT_TRUE(folder.isValid());
    }

    QString Write(const char* name, const QByteArray& bytes)
    {
        // The path is returned even when the write fails; EXPECT lets the test go on and report
        // it.
        const QString path = folder.filePath(QString::fromLatin1(name));
        EXPECT_TRUE(toviTestWrite(path, bytes));
        return path;
    }
    // The stored rows as "date name value".
    static QStringList Stored()
    {
        // Opens its own connection each time, so it sees what the import committed; ordering by
        // StatsItemID keeps insertion order.
        CToviDatabase db;
        EXPECT_EQ(db.Connect(CToviPathBuilder::GetProfileDbPath(kUser)), toviSuccess);
        const auto rows = db.GetDisconnectedRecordset(
            "SELECT StatsItemDate, StatsItemName, StatsItemValue FROM StatsItem ORDER BY StatsItemID");
        QStringList lines;
        for (rows->MoveFirst(); !rows->IsEOF(); rows->MoveNext())
            lines << rows->GetValue(0).toString() + ' ' + rows->GetValue(1).toString() + ' ' +
                         QString::number(rows->GetValue(2).toDouble());
        return lines;
    }
    // The preview's counts and its rows' cells, then presses button.
    static Script::Step Preview(QString& counts, QStringList& rows, bool& okEnabled, const char* button)
    {
        // The step reads the count label, joins each row's cells with '|', and notes whether the
        // button named "ok" is enabled before pressing button. It captures by reference, so the
        // referred variables must outlive the script.
        return Script::As<CToviImportStatsDlg>(
            [&counts, &rows, &okEnabled, button](CToviImportStatsDlg& dialog)
            {
                counts = dialog.GetCounts()->text();
                rows.clear();
                for (int i = 0; i < dialog.GetRows()->topLevelItemCount(); ++i)
                {
                    QStringList cells;
                    for (int column = 0; column < dialog.GetRows()->columnCount(); ++column)
                        cells << dialog.GetRows()->topLevelItem(i)->text(column);
                    rows << cells.join('|');
                }
                okEnabled = dialog.findChild<QPushButton*>("ok")->isEnabled();
                return Script::Press(dialog, button);
            });
    }

    QTemporaryDir folder;
};

TEST_F(StatsCsvCommands, PreviewThenImportOnlyOnOk)
{
    // The file uses semicolons, dd.MM.yyyy dates and decimal commas. The header names "Weight
    // (kg)" and BMI, and the second data row holds "x" as its weight.
    const QString path = Write("scale.csv", "Date;Weight (kg);BMI\n05.01.2026;72,5;22,1\n06.01.2026;x;\n");
    QString counts;
    QStringList rows;
    bool okEnabled = false;
    {
        toviFileDialogScript files{path};
        Script dialogs{Preview(counts, rows, okEnabled, "cancel")};
        toviMessageBoxScript answers;
        // The return value is the number of values added, so Cancel gives 0 with no message.
        EXPECT_EQ(toviImportStatistics(nullptr, kUser), 0);
        EXPECT_EQ(answers.Count(), 0);
        ASSERT_EQ(files.Count(), 1);
        EXPECT_EQ(files.Last().kind, toviFileDialogOpen);
        EXPECT_EQ(files.Last().caption, "Import Statistics");
        EXPECT_EQ(files.Last().filter, "CSV Files (*.csv)");
    }
    // One value is added (row 2), and two rows are skipped: the header row because of BMI, and row
    // 3.
    EXPECT_EQ(counts, "scale.csv: 1 value will be added, 2 rows are skipped.");
    // A column no statistic is named as is one row, of the header.
    EXPECT_EQ(rows, (QStringList{"1|||BMI||Skipped: no statistic named BMI; its value is left out",
                                 "2|05.01.2026|General|Weight|72,5 kg|Added",
                                 "3|06.01.2026|General|Weight|x kg|Skipped: bad number"}));
    // OK is enabled because one value could be added, even though Cancel was pressed.
    EXPECT_TRUE(okEnabled);
    EXPECT_TRUE(Stored().isEmpty()) << "Cancel stores nothing";

    {
        toviFileDialogScript files{path};
        Script dialogs{Preview(counts, rows, okEnabled, "ok")};
        toviMessageBoxScript answers;
        EXPECT_EQ(toviImportStatistics(nullptr, kUser), 1);
        ASSERT_EQ(answers.Count(), 1);
        EXPECT_EQ(answers.Last().text, "1 value was added.");
    }
    // The date is stored as ISO, the name without its "(kg)", and 72,5 is read as 72.5.
    EXPECT_EQ(Stored(), (QStringList{"2026-01-05 Weight 72.5"}));

    // Again: nothing left to add, and OK cannot be pressed.
    {
        toviFileDialogScript files{path};
        Script dialogs{Preview(counts, rows, okEnabled, "ok")};
        toviMessageBoxScript answers;
        EXPECT_EQ(toviImportStatistics(nullptr, kUser), 0);
        EXPECT_EQ(answers.Count(), 0);
    }
    // On the second run the weight row is already stored, so all three rows are skipped.
    EXPECT_EQ(counts, "scale.csv: 0 values will be added, 3 rows are skipped.");
    EXPECT_EQ(rows.value(1), "2|05.01.2026|General|Weight|72,5 kg|Skipped: already imported");
    // With nothing to add, OK stays disabled; pressing it adds nothing and shows no message.
    EXPECT_FALSE(okEnabled);
    EXPECT_EQ(Stored().size(), 1);
}

TEST_F(StatsCsvCommands, RefusedOrCancelledFilesShowNoPreview)
{
    // answer is what the file dialog returns, and an empty QString stands for Cancel.
    struct
    {
        const char* what;
        QString answer;
        QString message; // empty: no message
    } const cases[] = {
        {"cancelled", QString(), QString()},
        {"binary", Write("photo.csv", QByteArray("\x89PNG\r\n\x1a\n\0\0", 10)), "The file is not a CSV file"},
        {"no date", Write("plain.csv", "Weight,Body Fat\n80,18\n"), "The file has no date column"},
        {"missing", folder.filePath("gone.csv"), "\"gone.csv\" could not be read."},
    };
    for (const auto& c : cases)
    {
        toviFileDialogScript files{c.answer};
        Script dialogs;
        toviMessageBoxScript answers;
        EXPECT_EQ(toviImportStatistics(nullptr, kUser), 0) << c.what;
        if (c.message.isEmpty())
            EXPECT_EQ(answers.Count(), 0) << c.what;
        else
        {
            ASSERT_EQ(answers.Count(), 1) << c.what;
            // startsWith allows the message to carry more text after the checked part.
            EXPECT_TRUE(answers.Last().text.startsWith(c.message)) << c.what << ": " << answers.Last().text;
        }
        // No captions means no dialog opened, so no preview was shown.
        EXPECT_TRUE(dialogs.Captions().isEmpty()) << c.what;
    }
    EXPECT_TRUE(Stored().isEmpty());
}

TEST_F(StatsCsvCommands, ExportAsksForTheDaysThenTheFile)
{
    // The file has ISO dates: Weight 80 and Waist 90 on 2026-01-05, and Weight 79 with an empty
    // Waist on 2026-03-01, so three values are imported.
    toviFileDialogScript files{Write("in.csv", "Date,Weight,Waist\n2026-01-05,80,90\n2026-03-01,79,\n")};
    Script preview{Script::As<CToviImportStatsDlg>([](CToviImportStatsDlg& dialog)
                                                   { return Script::Press(dialog, "ok"); })};
    toviMessageBoxScript imported;
    ASSERT_EQ(toviImportStatistics(nullptr, kUser), 3);

    const QString path = folder.filePath("out.csv");
    // today is passed to the export, so the default range runs one year back, from 2025-03-16 to
    // 2026-03-15.
    const QDate today(2026, 3, 15);
    // Queues path as the answer to the next file dialog, the export's save dialog.
    files.Push(path);
    Script range{Script::As<CToviExportStatsDlg>(
        [&](CToviExportStatsDlg& dialog)
        {
            EXPECT_EQ(dialog.windowTitle(), "Export Statistics");
            EXPECT_EQ(dialog.GetFirstDate(), QDate(2025, 3, 16));
            EXPECT_EQ(dialog.GetLastDate(), today);
            EXPECT_TRUE(dialog.findChild<QLabel*>("help")->text().contains("CSV file"));
            // A first day after the last day makes OK show kBadRange, and the dialog does not
            // accept.
            dialog.GetFirstEdit()->setDate(QDate(2026, 2, 1));
            dialog.GetLastEdit()->setDate(QDate(2026, 1, 1));
            toviMessageBoxScript refused;
            EXPECT_EQ(Script::Press(dialog, "ok"), int(QDialog::Rejected));
            EXPECT_EQ(refused.Last().text, QLatin1String(CToviExportStatsDlg::kBadRange));
            // January 2026 keeps only the 2026-01-05 rows; Weight 79 on 2026-03-01 falls outside.
            dialog.GetFirstEdit()->setDate(QDate(2026, 1, 1));
            dialog.GetLastEdit()->setDate(QDate(2026, 1, 31));
            return Script::Press(dialog, "ok");
        })};
    toviMessageBoxScript answers;
    toviExportStatistics(nullptr, kUser, today);
    EXPECT_EQ(answers.Count(), 0);
    // Two file dialogs so far: the import's open dialog and the export's save dialog.
    ASSERT_EQ(files.Count(), 2);
    EXPECT_EQ(files.Last().kind, toviFileDialogSave);
    EXPECT_EQ(files.Last().caption, "Export Statistics");
    // Rows end in CRLF, values carry one decimal place, and each value gets its group and unit,
    // with Weight before Waist.
    EXPECT_EQ(toviTestRead(path), "Date,Group,Name,Value,Unit\r\n"
                                  "2026-01-05,General,Weight,80.0,kg\r\n"
                                  "2026-01-05,Measurements,Waist,90.0,cm\r\n");

    // A file that cannot be written is told; Cancel in the range writes nothing.
    files.Push(folder.filePath("no/folder/out.csv"));
    // The first export accepts the default range and then fails on the missing folder; the second
    // export meets Cancel.
    range.Push(Script::As<CToviExportStatsDlg>([](CToviExportStatsDlg& dialog)
                                               { return Script::Press(dialog, "ok"); }));
    range.Push(Script::Cancel());
    toviExportStatistics(nullptr, kUser, today);
    ASSERT_EQ(answers.Count(), 1);
    EXPECT_TRUE(answers.Last().text.startsWith("The statistics could not be written to"))
        << answers.Last().text;
    toviExportStatistics(nullptr, kUser, today);
    // The count stays at three (the import and two exports), so Cancel ended the export before any
    // file was asked for.
    EXPECT_EQ(files.Count(), 3) << "no file is asked for after Cancel";
}
} // namespace

// Print Options and Export Options on the offscreen platform, played through
// their seams: the default and a custom style sheet, the messages that keep
// the dialog open, the page and header the print view gets, the formats on
// offer and the files an export writes (or does not).

#include "CToviBuilderView.h"
#include "CToviExportOptionsDlg.h"
#include "CToviFileTree.h"
#include "CToviHeaderBar.h"
#include "CToviItemDocument.h"
#include "CToviModuleData.h"
#include "CToviPrintOptionsDlg.h"
#include "CToviPrintView.h"
#include "CToviTransferFile.h"
#include "toviBuilderTestUtils.h"
#include "toviFileDialogScript.h"
#include "toviFrameTestUtils.h"
#include "toviGetLoginObject.h"
#include "toviMessageBoxScript.h"
#include "toviPrintExport.h"
#include "toviPrintTestUtils.h"

#include <QComboBox>
#include <QDate>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QRadioButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{
using Script = toviDialogScript;

const QString kUser = QStringLiteral("bea");

// The print text of a workout file, as the builder hands it over.
QString workoutPrintText(const QString& name)
{
    CToviXmlDocument document;
    // The item's own name attribute is "x". A load failure is only reported, and GetPrintText
    // still runs on whatever was loaded.
    EXPECT_TRUE(document.LoadXML(QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"windows-1252\" ?><item id=\"00002af9\" type=\"workout\" name=\"x\" "
        "readonly=\"0\"><header name=\"General\"><property name=\"Notes\" readonly=\"0\" control=\"default\">"
        "<![CDATA[Two days]]></property></header><part name=\"Workout A\"></part></item>")));
    // The title comes from the name argument, not from the item's attribute: the first test finds
    // "Leg Day" in the title div of an item whose attribute says "x".
    return CToviItemDocument::GetPrintText(document, name);
}

// Each test starts from an emptied data folder, with one new profile logged in and a fresh
// temporary folder for the files it writes. TearDown logs out so the next SetUp can log in again.
class PrintExport : public testing::Test
{
protected:
    void SetUp() override
    {
        // The folder is emptied first so the profile is created anew; an empty string back from
        // the create call means it succeeded.
        toviTestClearDataFolder();
        ASSERT_EQ(toviTestCreateProfile(kUser, "pw"), QString());
        ASSERT_EQ(toviTestLogIn(kUser), toviSuccess);
        // Every file the tests write or expect, including export targets and the custom sheet,
        // lives in this folder, so a folder that could not be created stops the test here.
        ASSERT_TRUE(dir.isValid());
        // The window is the parent passed to both dialogs, and the key by which PrintView finds
        // its print view.
        window.resize(400, 300);
    }
    void TearDown() override { toviGetLoginObject()->LogOut(); }

    // Only EXPECT is used, so a failed write still returns the path; the test then fails later, on
    // the content it reads back.
    QString WriteFile(const QString& name, const QByteArray& bytes)
    {
        const QString path = dir.filePath(name);
        EXPECT_TRUE(toviTestWrite(path, bytes));
        return path;
    }

    // A style sheet of the user's, told apart by its text.
    QString CustomSheet()
    {
        // The sheet's output, "<p>CUSTOM name</p>" with the item's name, is marked so a page can
        // be told apart from the program's default, which renders the title in a div.
        return WriteFile(QStringLiteral("custom.xsl"),
                         "<?xml version=\"1.0\"?><xsl:stylesheet version=\"1.0\" "
                         "xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\"><xsl:output method=\"html\"/>"
                         "<xsl:template match=\"/item\"><p>CUSTOM <xsl:value-of select=\"@name\"/></p>"
                         "</xsl:template></xsl:stylesheet>");
    }

    CToviPrintView* PrintView() { return CToviPrintView::ForWindow(&window); }

    QTemporaryDir dir;
    QWidget window;
};

// The text of the one message box shown (of that type, when given).
QString onlyMessage(const toviMessageBoxScript& answers, unsigned type = 0)
{
    // Returns a placeholder instead of failing, so EXPECT_EQ prints the count. With two boxes the
    // result is "<2 messages>", which never equals a real message.
    if (answers.Count() != 1)
        return QStringLiteral("<%1 messages>").arg(answers.Count());
    // A type of 0 accepts any box. Otherwise the type must match exactly, and a mismatch is shown
    // in hexadecimal through arg(..., 0, 16).
    if (type && answers.Last().type != type)
        return QStringLiteral("<message of type %1>").arg(answers.Last().type, 0, 16);
    return answers.Last().text;
}

// Sets the style sheet list and the path, then presses Print.
Script::Step PrintWith(const QString& style, const QString& path)
{
    return Script::As<CToviPrintOptionsDlg>(
        [=](CToviPrintOptionsDlg& dialog)
        {
            dialog.GetStyleList()->setCurrentText(style);
            dialog.GetPathEdit()->setText(path);
            return Script::Press(dialog, "ok");
        });
}
} // namespace

TEST_F(PrintExport, CustomThenDefaultPrintsWithTheProgramsStyleSheet)
{
    const QString custom = CustomSheet();
    toviPrinterScript printers;
    {
        // The script lives only inside this block, so its one step answers this call alone. The
        // second print, below, gets a script of its own.
        Script dialogs{Script::As<CToviPrintOptionsDlg>(
            [&](CToviPrintOptionsDlg& dialog)
            {
                EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Print Options"));
                EXPECT_EQ(dialog.GetTitleEdit()->text(), QStringLiteral("Leg Day"));
                EXPECT_TRUE(dialog.GetTitleEdit()->isReadOnly());
                QComboBox* list = dialog.GetStyleList();
                // Exactly two sheets are offered: Default at index 0, which is preselected, and
                // Custom at index 1. The path edit and Browse stay disabled until Custom is
                // chosen.
                EXPECT_EQ(list->count(), 2);
                EXPECT_EQ(list->itemText(0), QStringLiteral("Default"));
                EXPECT_EQ(list->itemText(1), QStringLiteral("Custom"));
                EXPECT_EQ(list->currentText(), QStringLiteral("Default"));
                EXPECT_FALSE(dialog.GetPathEdit()->isEnabled());
                EXPECT_FALSE(dialog.GetBrowseButton()->isEnabled());
                EXPECT_EQ(dialog.GetPrintButton()->text(), QStringLiteral("Print"));

                list->setCurrentText(QStringLiteral("Custom"));
                EXPECT_TRUE(dialog.GetPathEdit()->isEnabled());
                EXPECT_TRUE(dialog.GetBrowseButton()->isEnabled());
                {
                    // The file dialog is answered with the custom sheet's path. A count of 1 shows
                    // Browse opened exactly one Open dialog, filtered to .xsl.
                    toviFileDialogScript files{custom};
                    dialog.GetBrowseButton()->click();
                    EXPECT_EQ(files.Count(), 1);
                    for (const toviFileDialogRequest& request : files.Requests())
                    {
                        EXPECT_EQ(request.kind, toviFileDialogOpen);
                        EXPECT_EQ(request.filter, QStringLiteral("XSL Stylesheets (*.xsl)"));
                        EXPECT_EQ(request.defaultSuffix, QStringLiteral("xsl"));
                    }
                }
                EXPECT_EQ(dialog.GetPathEdit()->text(), custom);
                list->setCurrentText(QStringLiteral("Default"));
                EXPECT_FALSE(dialog.GetPathEdit()->isEnabled());
                EXPECT_FALSE(dialog.GetBrowseButton()->isEnabled());
                return Script::Press(dialog, "ok");
            })};
        // Returns true once Print was accepted and the page was handed to the print view.
        EXPECT_TRUE(toviShowPrintOptions(&window, toviStyleSheet::ItemPrint, QStringLiteral("Leg Day"),
                                         workoutPrintText(QStringLiteral("Leg Day"))));
    }
    // The program's page went to the print view, which asked for a printer
    // with blank page header and footer texts.
    CToviPrintView* view = PrintView();
    // The page is streamed into the failure message so a mismatch shows what was rendered.
    EXPECT_TRUE(view->GetData().contains(QLatin1String("<div class=\"title\">Leg Day</div>")))
        << view->GetData();
    EXPECT_FALSE(view->GetData().contains(QLatin1String("CUSTOM")));
    EXPECT_EQ(printers.Requests(), 1);
    EXPECT_EQ(view->GetPageHeader(), QStringLiteral(" "));
    EXPECT_EQ(view->GetPageFooter(), QStringLiteral(" "));
    // Printing has already finished by the time toviShowPrintOptions returns.
    EXPECT_FALSE(view->IsPrinting());

    // The user's own style sheet when Custom stays chosen.
    {
        Script dialogs{PrintWith(QStringLiteral("Custom"), custom)};
        EXPECT_TRUE(toviShowPrintOptions(&window, toviStyleSheet::ItemPrint, QStringLiteral("Leg Day"),
                                         workoutPrintText(QStringLiteral("Leg Day"))));
    }
    // The second print reuses the same view and replaces its page with the custom sheet's output.
    EXPECT_EQ(PrintView(), view);
    EXPECT_TRUE(view->GetData().contains(QLatin1String("<p>CUSTOM Leg Day</p>"))) << view->GetData();
    // The printer script is shared by both prints, so its count is cumulative: one request from
    // each print.
    EXPECT_EQ(printers.Requests(), 2);
}

TEST_F(PrintExport, MissingOrBrokenStyleSheetKeepsTheDialogOpen)
{
    // The text is cut off, so it is not a well-formed style sheet and applying it must fail.
    const QString broken = WriteFile(QStringLiteral("broken.xsl"), "<xsl:stylesheet");
    toviPrinterScript printers;
    Script dialogs{Script::As<CToviPrintOptionsDlg>(
        [&](CToviPrintOptionsDlg& dialog)
        {
            // Custom is chosen while the path is still empty, which gives the first message.
            dialog.GetStyleList()->setCurrentText(QStringLiteral("Custom"));
            {
                toviMessageBoxScript answers;
                // Rejected here means OK did not close the dialog: it stays open after the
                // message, and the script can go on using it.
                EXPECT_EQ(Script::Press(dialog, "ok"), int(QDialog::Rejected));
                EXPECT_EQ(onlyMessage(answers),
                          QStringLiteral("Please specify the location of a custom stylesheet."));
            }
            dialog.GetPathEdit()->setText(broken);
            {
                toviMessageBoxScript answers;
                EXPECT_EQ(Script::Press(dialog, "ok"), int(QDialog::Rejected));
                const QString message = onlyMessage(answers, MB_OK | MB_ICONWARNING);
                EXPECT_TRUE(message.startsWith(QLatin1String("Error while applying stylesheet - ")))
                    << message;
                EXPECT_GT(message.size(), QStringLiteral("Error while applying stylesheet - ").size());
            }
            // Cancel ends the dialog. The call then returns false, no printer is requested and the
            // view's page stays empty.
            return Script::Press(dialog, "cancel");
        })};
    EXPECT_FALSE(toviShowPrintOptions(&window, toviStyleSheet::ItemPrint, QStringLiteral("Leg Day"),
                                      workoutPrintText(QStringLiteral("Leg Day"))));
    EXPECT_EQ(printers.Requests(), 0);
    EXPECT_EQ(PrintView()->GetData(), QString());
}

TEST_F(PrintExport, PrintedHeaderNamesTheProfileAndTheDay)
{
    toviPrinterScript printers;
    CToviPrintView* view = PrintView();
    // Print is called directly on the view, without the dialog; the printer is asked exactly once.
    view->PutData(QStringLiteral("<b>page</b>"));
    EXPECT_FALSE(view->Print(QStringLiteral(" "), QStringLiteral(" ")));
    EXPECT_EQ(printers.Requests(), 1);
    const QString day = QLocale::system().toString(QDate::currentDate(), QLocale::LongFormat);
    EXPECT_EQ(view->GetHeader(), QStringLiteral("profile: bea - printed on: ") + day);
    // HeaderText is static and builds the same format from any profile name and date: "profile: ",
    // the name, " - printed on: ", then the date in the system locale's long format.
    EXPECT_EQ(CToviPrintView::HeaderText(QStringLiteral("zoë"), QDate(2026, 3, 1)),
              QStringLiteral("profile: zoë - printed on: ") +
                  QLocale::system().toString(QDate(2026, 3, 1), QLocale::LongFormat));
    // Another profile does not see it.
    view->ReloadForProfile();
    // Reloading for a profile clears both the page and the header, so nothing printed under one
    // profile remains for the next.
    EXPECT_EQ(view->GetData(), QString());
    EXPECT_EQ(view->GetHeader(), QString());
}

TEST_F(PrintExport, TransferFormatOnlyForWorkoutAndDietFiles)
{
    // TVP is offered only for Item exports of workout or diet files. A stats item, a report and
    // both stats kinds hide it whatever type they are given.
    const struct
    {
        toviExportKind kind;
        const char* type;
        bool tvp;
    } cases[] = {{toviExportKind::Item, "workout", true}, {toviExportKind::Item, "diet", true},
                 {toviExportKind::Item, "stats", false},  {toviExportKind::Report, "workout", false},
                 {toviExportKind::BodyStats, "", false},  {toviExportKind::ExerciseStats, "diet", false}};
    for (const auto& c : cases)
    {
        // Each case gets a fresh script, so every call shows exactly one dialog, inspects it and
        // cancels.
        Script dialogs{Script::As<CToviExportOptionsDlg>(
            [&](CToviExportOptionsDlg& dialog)
            {
                EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Export Options"));
                EXPECT_EQ(dialog.GetDescriptionEdit()->text(), QStringLiteral("Leg Day"));
                EXPECT_TRUE(dialog.GetDescriptionEdit()->isReadOnly());
                EXPECT_EQ(dialog.findChild<QGroupBox*>()->title(),
                          QStringLiteral("Select the format you want to use"));
                EXPECT_EQ(dialog.GetFormatButton(toviExportFormat::Html)->text(),
                          QStringLiteral("Hyper Text Markup Language (.HTM)"));
                EXPECT_EQ(dialog.GetFormatButton(toviExportFormat::Xml)->text(),
                          QStringLiteral("Extensible Markup Language (.XML)"));
                EXPECT_EQ(dialog.GetFormatButton(toviExportFormat::Tvp)->text(),
                          QStringLiteral("Toviplan File (.TVP)"));
                EXPECT_EQ(
                    dialog.GetNote()->text(),
                    QStringLiteral("With TVP format, exported file can be imported back into Toviplan"));
                // HTML is preselected in every case.
                EXPECT_TRUE(dialog.GetFormatButton(toviExportFormat::Html)->isChecked());
                // isVisibleTo checks the button's visibility relative to the dialog, so the result
                // does not depend on whether the dialog itself is on screen.
                EXPECT_EQ(dialog.GetFormatButton(toviExportFormat::Tvp)->isVisibleTo(&dialog), c.tvp);
                EXPECT_EQ(dialog.GetNote()->isVisibleTo(&dialog), c.tvp);
                return Script::Press(dialog, "cancel");
            })};
        // A script with no answers; a count of 0 shows that cancelling never opened a save dialog.
        toviFileDialogScript files;
        EXPECT_FALSE(toviShowExportOptions(&window, c.kind, QStringLiteral("Leg Day"), QStringLiteral("<x/>"),
                                           QLatin1String(c.type)));
        EXPECT_EQ(files.Count(), 0) << "Cancel asks for no file";
    }
}

TEST_F(PrintExport, ExportAsksForTheFileOfTheFormatAndWritesIt)
{
    // The name passed here is never used for these exports; only the document text matters.
    const QString xml = workoutPrintText(QStringLiteral("ignored"));
    const struct
    {
        toviExportFormat format;
        const char* filter;
        const char* suffix;
        // How the written file must begin for each format. The XML export keeps the declaration
        // with its windows-1252 encoding.
        const char* start;
    } cases[] = {
        {toviExportFormat::Html, "HTML Files (*.htm)", "htm", "<!DOCTYPE html>"},
        {toviExportFormat::Xml, "XML Files (*.xml)", "xml",
         "<?xml version=\"1.0\" encoding=\"windows-1252\""},
        {toviExportFormat::Tvp, "TVP Files (*.tvp)", "tvp", "_TOVI_FILEW"},
    };
    for (const auto& c : cases)
    {
        // Captures the current case by reference and is reused by all three dialog scripts of that
        // iteration.
        const auto choose = [&c](CToviExportOptionsDlg& dialog)
        {
            dialog.GetFormatButton(c.format)->setChecked(true);
            return Script::Press(dialog, "ok");
        };
        // The expected target is the description plus the format's suffix, e.g. "Leg Day.htm".
        const QString path = dir.filePath(QStringLiteral("Leg Day.") + QLatin1String(c.suffix));
        // The save dialog cancelled: nothing is written.
        {
            Script dialogs{Script::As<CToviExportOptionsDlg>(choose)};
            toviFileDialogScript files{QString()};
            EXPECT_FALSE(toviShowExportOptions(&window, toviExportKind::Item, QStringLiteral("Leg Day"), xml,
                                               QStringLiteral("workout")));
            ASSERT_EQ(files.Count(), 1);
            EXPECT_EQ(files.Last().kind, toviFileDialogSave);
            EXPECT_EQ(files.Last().filter, QLatin1String(c.filter));
            EXPECT_EQ(files.Last().defaultSuffix, QLatin1String(c.suffix));
            // The directory field carries only the suggested file name, e.g. "Leg Day.xml", with
            // no folder in front of it.
            EXPECT_EQ(files.Last().directory, QStringLiteral("Leg Day.") + QLatin1String(c.suffix));
        }
        EXPECT_FALSE(QFile::exists(path));
        {
            Script dialogs{Script::As<CToviExportOptionsDlg>(choose)};
            // Answered with a path in the temporary folder, the export succeeds with no message
            // box, and the file begins with the format's marker.
            toviFileDialogScript files{path};
            toviMessageBoxScript answers;
            EXPECT_TRUE(toviShowExportOptions(&window, toviExportKind::Item, QStringLiteral("Leg Day"), xml,
                                              QStringLiteral("workout")));
            EXPECT_EQ(answers.Count(), 0);
        }
        EXPECT_TRUE(toviTestRead(path).startsWith(c.start)) << path;
        // A place that cannot take the file says so.
        {
            Script dialogs{Script::As<CToviExportOptionsDlg>(choose)};
            toviFileDialogScript files{
                dir.filePath(QStringLiteral("missing/out.") + QLatin1String(c.suffix))};
            toviMessageBoxScript answers;
            EXPECT_FALSE(toviShowExportOptions(&window, toviExportKind::Item, QStringLiteral("Leg Day"), xml,
                                               QStringLiteral("workout")));
            EXPECT_TRUE(onlyMessage(answers, MB_OK | MB_ICONWARNING)
                            .startsWith(QLatin1String("The file could not be written.")));
        }
    }

    // A page that cannot be made (the report is not well-formed): its
    // reason, and the dialog stays open.
    Script dialogs{Script::As<CToviExportOptionsDlg>(
        [](CToviExportOptionsDlg& dialog)
        {
            toviMessageBoxScript answers;
            EXPECT_EQ(Script::Press(dialog, "ok"), int(QDialog::Rejected));
            EXPECT_EQ(answers.Count(), 1);
            EXPECT_FALSE(answers.Last().text.isEmpty());
            return Script::Press(dialog, "cancel");
        })};
    toviFileDialogScript files;
    EXPECT_FALSE(toviShowExportOptions(&window, toviExportKind::Report, QStringLiteral("Report"),
                                       QStringLiteral("<report>"), QString()));
    EXPECT_EQ(files.Count(), 0);
}

// The builder hands over the file selected in the tree (its processed form
// under the node's name) and the open file (as it stands, under the header
// bar's name); a template is not exported.
TEST_F(PrintExport, BuilderExportsTheSelectedAndTheOpenFile)
{
    // The notes split their CDATA so that the text holds a literal "]]>" followed by a non-ASCII
    // letter. The item's name carries the same letter.
    const QString stored = QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"windows-1252\" ?><item id=\"0\" type=\"workout\" name=\"Strength "
        "ł\" "
        "readonly=\"0\"><header name=\"General\"><property name=\"Notes\"><![CDATA[Heavy ]]]]><![CDATA[> ł]]>"
        "</property></header><part name=\"Workout A\"></part></item>");
    CToviBuilderView view(toviModuleWorkout, nullptr);
    view.show();
    ASSERT_NE(view.GetModuleData(), nullptr);
    const QString id = view.GetModuleData()->AddItem(stored, true, QString());
    ASSERT_FALSE(id.isEmpty());
    QString template_ = stored;
    template_.replace(QStringLiteral("name=\"Strength ł\" readonly=\"0\""),
                      QStringLiteral("name=\"Circuit\" readonly=\"1\""));
    const QString templateId = view.GetModuleData()->AddItem(template_, false, QString());
    ASSERT_FALSE(templateId.isEmpty());
    // The tree is searched only after this reload and the hide/show that follows it.
    view.ReloadForProfile();
    view.hide();
    view.show();
    const QList<QTreeWidgetItem*> nodes =
        view.GetFileTree()->findItems(QStringLiteral("Strength ł"), Qt::MatchExactly | Qt::MatchRecursive);
    ASSERT_EQ(nodes.size(), 1);
    view.GetFileTree()->setCurrentItem(nodes.first());

    // Every builder export here is of a workout file, so TVP must be on offer along with the tree
    // node's name.
    const auto exportAs = [](toviExportFormat format)
    {
        return Script::As<CToviExportOptionsDlg>(
            [format](CToviExportOptionsDlg& dialog)
            {
                EXPECT_EQ(dialog.GetDescriptionEdit()->text(), QStringLiteral("Strength ł"));
                EXPECT_TRUE(dialog.GetFormatButton(toviExportFormat::Tvp)->isVisibleTo(&dialog));
                dialog.GetFormatButton(format)->setChecked(true);
                return Script::Press(dialog, "ok");
            });
    };
    // The selected file as XML: its processed form, read back by the XML layer.
    const QString xmlPath = dir.filePath(QStringLiteral("tree.xml"));
    {
        Script dialogs{exportAs(toviExportFormat::Xml)};
        toviFileDialogScript files{xmlPath};
        EXPECT_TRUE(view.RunCommand(toviBuilderCommand::Export));
    }
    CToviXmlDocument exported;
    // Load returns 1 on success; the parse error is streamed on failure.
    ASSERT_EQ(exported.Load(xmlPath), 1) << exported.GetParseError();
    EXPECT_EQ(exported.AsNode().GetValue(QStringLiteral("name")), QStringLiteral("Strength ł"));
    EXPECT_FALSE(exported.GetXML().contains(QLatin1String("processed")));
    // Either escaping of "]]>" is accepted, an entity in plain text or a split CDATA section,
    // since both read back as the same text.
    EXPECT_TRUE(exported.GetXML().contains(QStringLiteral("Heavy ]]&gt; ł")) ||
                exported.GetXML().contains(QStringLiteral("Heavy ]]]]><![CDATA[> ł")))
        << exported.GetXML();

    // The open file as a transfer file: the document as the builder writes it.
    ASSERT_TRUE(view.OpenItem(id));
    const QString tvpPath = dir.filePath(QStringLiteral("open.tvp"));
    {
        Script dialogs{exportAs(toviExportFormat::Tvp)};
        toviFileDialogScript files{tvpPath};
        EXPECT_TRUE(view.RunCommand(toviBuilderCommand::HeaderExport));
    }
    QString text, error;
    // The transfer file must hold exactly the open document's XML after one round through the
    // transfer byte encoding.
    ASSERT_TRUE(CToviTransferFile::Read(tvpPath, toviModuleWorkout, text, error)) << error;
    EXPECT_EQ(text,
              CToviTransferFile::DocumentText(CToviTransferFile::DocumentBytes(view.GetDocument().GetXML())));

    // Templates are neither exported nor printed, from the tree or opened.
    const QList<QTreeWidgetItem*> templates =
        view.GetFileTree()->findItems(QStringLiteral("Circuit"), Qt::MatchExactly | Qt::MatchRecursive);
    ASSERT_EQ(templates.size(), 1);
    view.GetFileTree()->setCurrentItem(templates.first());
    // An empty script: it has no answers, so every dialog that opens has none. Both commands must
    // return false for the selected template.
    Script none;
    for (const QString& command : {QString(toviBuilderCommand::Export), QString(toviBuilderCommand::Print)})
        EXPECT_FALSE(view.RunCommand(command)) << command;
}

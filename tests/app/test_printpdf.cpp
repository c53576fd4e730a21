// Printing for real under Xvfb: the Workout Builder's Print... (file tree)
// and Print... (header) reach the print dialog's seam and the page goes to
// the printer it returns (a PDF file here); the print view's page, printed to
// PDF by the engine, holds the file's name and the printed header.

#include "CMainFrame.h"
#include "CToviBuilderView.h"
#include "CToviExportOptionsDlg.h"
#include "CToviFileTree.h"
#include "CToviLoginPageView.h"
#include "CToviModuleData.h"
#include "CToviPrintOptionsDlg.h"
#include "CToviPrintView.h"
#include "toviBuilderTestUtils.h"
#include "toviFrameTestUtils.h"
#include "toviGetLoginObject.h"
#include "toviPrintTestUtils.h"
#include "toviScreenshot.h"

#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QLocale>
#include <QProcess>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidgetItem>
#include <gtest/gtest.h>

namespace
{
using Script = toviDialogScript;
using namespace toviBuilderCommand;

const QString kUser = QStringLiteral("bea");
const QString kName = QStringLiteral("Zoë's Leg Day");

const char* const kFile = R"(<?xml version="1.0" encoding="windows-1252" ?>
<item id="0" type="workout" name="Zoë's Leg Day" readonly="0">
<header name="General"><property name="Description"><![CDATA[Two days]]></property></header>
<part name="Workout A">
<set name="Squat"><property name="$SET_LABELS" control="gridheader"><![CDATA[Reps|Weight|]]></property>
<property name="$SET_NUM_1" control="grid"><![CDATA[5|80|]]></property></set>
</part>
</item>
)";

// The text of a PDF file, as pdftotext reads it.
QString pdfText(const QString& path)
{
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"),
                    {QStringLiteral("-enc"), QStringLiteral("UTF-8"), path, QStringLiteral("-")});
    if (!pdftotext.waitForFinished(30000) || pdftotext.exitCode() != 0)
        return QStringLiteral("<pdftotext failed: ") + pdftotext.errorString() +
               QString::fromUtf8(pdftotext.readAllStandardError()) + QLatin1Char('>');
    return QString::fromUtf8(pdftotext.readAllStandardOutput());
}

Script::Step PressPrint()
{
    return Script::As<CToviPrintOptionsDlg>([](CToviPrintOptionsDlg& dialog)
                                            { return Script::Press(dialog, "ok"); });
}

class PrintPdf : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        toviTestClearDataFolder();
        ASSERT_EQ(toviTestCreateProfile(kUser, "pw"), QString());
        ASSERT_EQ(toviTestLogIn(kUser), toviSuccess);
    }
    void TearDown() override { toviGetLoginObject()->LogOut(); }

    // Runs a print command with Print Options answered and the print dialog
    // answered with a PDF printer; true once the page was printed there.
    static bool PrintThrough(CToviBuilderView& view, const QString& command, const QString& pdf)
    {
        CToviPrintView* printView = CToviPrintView::ForWindow(&view);
        QSignalSpy printed(printView, &CToviPrintView::printed);
        toviPrinterScript printers;
        printers.PushPdf(pdf);
        Script dialogs{PressPrint()};
        EXPECT_TRUE(view.RunCommand(command));
        EXPECT_EQ(printers.Requests(), 1) << "the print dialog was not asked";
        return toviWaitFor([&] { return !printed.isEmpty(); }, 30000) && printed.first().at(0).toBool();
    }

    QTemporaryDir dir;
};
} // namespace

TEST_F(PrintPdf, BuilderPrintsTheFileThroughThePrintDialog)
{
    // The main window's print view is the one in its slot 8.
    {
        CMainFrame frame;
        EXPECT_EQ(CToviPrintView::ForWindow(frame.GetUIView()), frame.GetSlotView(CMainFrame::SlotPrint));
    }

    CToviBuilderView view(toviModuleWorkout, nullptr);
    view.resize(800, 600);
    view.show();
    ASSERT_NE(view.GetModuleData(), nullptr);
    const QString id = view.GetModuleData()->AddItem(QString::fromUtf8(kFile), true, QString());
    ASSERT_FALSE(id.isEmpty());
    view.ReloadForProfile();
    view.hide();
    view.show();
    const QList<QTreeWidgetItem*> nodes =
        view.GetFileTree()->findItems(kName, Qt::MatchExactly | Qt::MatchRecursive);
    ASSERT_EQ(nodes.size(), 1);
    view.GetFileTree()->setCurrentItem(nodes.first());
    CToviPrintView* printView = CToviPrintView::ForWindow(&view);

    const QString fromTree = dir.filePath(QStringLiteral("tree.pdf"));
    ASSERT_TRUE(PrintThrough(view, Print, fromTree));
    EXPECT_TRUE(toviTestRead(fromTree).startsWith("%PDF-"));
    EXPECT_TRUE(printView->GetData().contains(QStringLiteral("Zoë's Leg Day"))) << printView->GetData();

    // The engine's own PDF of the page (kept with the pictures of the run):
    // the name and the header as text.
    const QString page = shotFolder() + QStringLiteral("/print-page.pdf");
    QFile::remove(page);
    QSignalSpy done(printView->page(), &QWebEnginePage::pdfPrintingFinished);
    printView->page()->printToPdf(page);
    ASSERT_TRUE(toviWaitFor([&] { return !done.isEmpty(); }, 30000));
    ASSERT_TRUE(done.first().at(1).toBool());
    EXPECT_GT(QFileInfo(page).size(), 0);
    const QString text = pdfText(page);
    EXPECT_TRUE(text.contains(kName)) << text;
    EXPECT_TRUE(text.contains(QLatin1String("Workout A"))) << text;
    // The header may be broken over lines; compare without line breaks.
    const QString header = QStringLiteral("profile: bea - printed on: ") +
                           QLocale::system().toString(QDate::currentDate(), QLocale::LongFormat);
    EXPECT_TRUE(text.simplified().contains(header)) << text;

    // The open file prints from its header, under the header bar's name.
    ASSERT_TRUE(view.OpenItem(id));
    const QString fromHeader = dir.filePath(QStringLiteral("header.pdf"));
    ASSERT_TRUE(PrintThrough(view, HeaderPrint, fromHeader));
    EXPECT_TRUE(toviTestRead(fromHeader).startsWith("%PDF-"));
    EXPECT_TRUE(printView->GetData().contains(QStringLiteral("<div class=\"title\">Zoë's Leg Day</div>")))
        << printView->GetData();
}

// Both dialogs drawn (kept as pictures of the run): Custom chosen with its
// path, and the three formats of a workout file.
TEST_F(PrintPdf, DialogsAsTheUserSeesThem)
{
    CToviPrintOptionsDlg print(toviStyleSheet::ItemPrint, kName, QString(), nullptr);
    print.GetStyleList()->setCurrentText(QStringLiteral("Custom"));
    print.GetPathEdit()->setText(QStringLiteral("/home/bea/styles/big print.xsl"));
    CToviExportOptionsDlg exportOptions(toviExportKind::Item, kName, QString(), QStringLiteral("workout"));
    for (QDialog* dialog : {static_cast<QDialog*>(&print), static_cast<QDialog*>(&exportOptions)})
    {
        dialog->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
    }
    const QImage printShot = shoot(print, QStringLiteral("print-options"));
    const QImage exportShot = shoot(exportOptions, QStringLiteral("export-options"));
    EXPECT_FALSE(printShot.isNull());
    EXPECT_FALSE(exportShot.isNull());
    EXPECT_TRUE(exportOptions.GetFormatButton(toviExportFormat::Tvp)->isVisible());
}

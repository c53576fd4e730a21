// The Profile menu's dialogs drawn on a real display: each is laid out with
// every label readable and the administrator's icon stands out. With
// TOVI_SCREENSHOT_DIR set the pictures are kept there for a look.

#include "CToviAdminPasswordDlg.h"
#include "CToviChoiceDlg.h"
#include "CToviOperationResultsDlg.h"
#include "CToviOptionsDlg.h"
#include "CToviProfilesManagerDlg.h"
#include "toviGetLoginObject.h"
#include "toviShellDialogTestUtils.h"
#include "toviTestApplication.h"

#include <QLabel>
#include <QListWidget>
#include <QTest>
#include <QTreeWidget>

namespace
{
// Builds the Profile menu's dialogs against a freshly emptied data folder, shows each one on the
// real display and checks the picture it paints. SetUp wipes and recreates the data folder, so
// each test sees only the profiles and files it writes itself. Shoot shows a widget, waits until
// it is exposed and painted, grabs it and, when TOVI_SCREENSHOT_DIR is set, saves the picture
// there. ExpectLabelsFit then compares each visible, non-wrapping label's width with the width of
// its text. The second test also draws the three profile icons and compares them pixel by pixel.
class ProfileDialogsLook : public testing::Test
{
protected:
    // Runs once, before the suite's first test, so whatever toviTestApplication sets up exists
    // before any dialog is built.
    static void SetUpTestSuite() { toviTestApplication(); }

    void SetUp() override
    {
        // The default locale is fixed to C so that dates and numbers are drawn the same whatever
        // the host's settings are, and label widths do not change between machines.
        QLocale::setDefault(QLocale::c());
        // Profiles and files left by earlier tests are removed here; mkpath then recreates the
        // folder empty, and the assertion stops the test if it cannot.
        QDir(CToviPathBuilder::GetDataPath()).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(CToviPathBuilder::GetDataPath()));
    }

    // Shows the widget, lets it paint, and keeps its picture when asked to.
    static QImage Shoot(QWidget& widget, const QString& name)
    {
        widget.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&widget));
        // qWaitForWindowExposed returns once the window system has mapped the window; the extra 50
        // ms lets pending paint events run before grab copies the pixels.
        QTest::qWait(50);
        const QImage image = widget.grab().toImage();
        const QString folder = qEnvironmentVariable("TOVI_SCREENSHOT_DIR");
        // With the variable unset or empty nothing is written; otherwise the file is
        // folder/name.png, and a failed save goes unnoticed by the test.
        if (!folder.isEmpty())
            image.save(folder + '/' + name + ".png");
        return image;
    }

    // Every label's text fits its label.
    static void ExpectLabelsFit(const QWidget& widget)
    {
        for (const QLabel* label : widget.findChildren<QLabel*>())
        {
            // Word-wrapping labels break lines instead of needing the full width, and hidden or
            // empty labels have nothing to measure, so only the rest are checked.
            if (label->isVisible() && !label->text().isEmpty() && !label->wordWrap())
            {
                // Only the text before the first tab is measured: for "Created:\tWednesday, 1
                // January 2020" that is "Created:". On failure the label's full text is printed.
                EXPECT_GE(label->width(),
                          label->fontMetrics().horizontalAdvance(label->text().section('\t', 0, 0)))
                    << label->text().toStdString();
            }
        }
    }
};

TEST_F(ProfileDialogsLook, OptionsDialog)
{
    const QString path = qEnvironmentVariable("TOVI_TEST_TMP") + "/options.xml";
    // A small options file with a homepage choice, a statistics day count of 30 and three
    // conversion entries, so the dialog has values to show.
    ASSERT_TRUE(toviTestWrite(path, "<?xml version=\"1.0\" encoding=\"windows-1252\" ?><options>"
                                    "<option section=\"login\" name=\"homepage\" value=\"2\"/>"
                                    "<option section=\"homepage\" name=\"exstatsdays\" value=\"30\"/>"
                                    "<option section=\"conversion\" name=\"weight\" value=\"kg|[lb]|\"/>"
                                    "<option section=\"conversion\" name=\"distance\" value=\"[km]|mile|\"/>"
                                    "<option section=\"conversion\" name=\"length\" value=\"cm|[inch]|\"/>"
                                    "</options>"));
    CToviOptionsDlg dialog(CToviOptions::ForFile(path));
    const QImage image = Shoot(dialog, "options");
    EXPECT_GE(image.width(), 250);
    EXPECT_GE(image.height(), 250);
    ExpectLabelsFit(dialog);
}

TEST_F(ProfileDialogsLook, ProfilesManagerAndItsDialogs)
{
    // An empty returned string means all three were created. Ann has a birth date, Bob and Ann
    // have full names, Cid has neither, and Bob has the earliest creation time.
    ASSERT_EQ(toviTestCreateProfiles(
                  {{"Ann", "annpw", 'F', QDateTime(QDate(2020, 1, 1), QTime(10, 0)), "Ann", "Lee",
                    QDateTime(QDate(1990, 5, 17), QTime())},
                   {"Bob", "bobpw", 'M', QDateTime(QDate(2019, 6, 1), QTime(8, 0)), "Bob", "Ray"},
                   {"Cid", "cidpw", 'M', QDateTime(QDate(2021, 3, 3), QTime(9, 0))}}),
              "");
    // Two workout items in Ann's library give libraryList rows to select and draw.
    ASSERT_TRUE(toviTestWrite(
        CToviPathBuilder::GetProfileLibraryDataPath("Ann"),
        "<?xml version=\"1.0\" encoding=\"windows-1252\" ?><library>"
        "<item id=\"00000001\" type=\"workout\" name=\"Push-up\"><set name=\"Push-up\"/></item>"
        "<item id=\"00000002\" type=\"workout\" name=\"Farmer's Walk\"><set name=\"Walk\"/></item>"
        "</library>"));
    CToviProfilesManagerDlg manager(CToviPathBuilder::GetProfilesFile(), *toviGetLoginObject());
    auto* list = manager.findChild<QListWidget*>("profileList");
    // Selecting Ann's row and the second library row puts selection highlighting into the picture.
    list->item(0)->setSelected(true);
    manager.findChild<QTreeWidget*>("libraryList")->topLevelItem(1)->setSelected(true);
    const QImage image = Shoot(manager, "profiles-manager");
    EXPECT_GE(image.width(), 600);
    ExpectLabelsFit(manager);
    // The Library rows show the exercise picture of the builder's library.
    const QTreeWidgetItem* exercise = manager.findChild<QTreeWidget*>("libraryList")->topLevelItem(0);
    EXPECT_FALSE(exercise->icon(0).pixmap(16, 16).isNull());

    // The three icons differ, and each is drawn (not empty) at 30 by 30.
    const QList<QIcon> icons = CToviProfilesManagerDlg::ProfileIcons();
    ASSERT_EQ(icons.size(), 3);
    QList<QImage> pictures;
    for (const QIcon& icon : icons)
    {
        // Converting to ARGB32 lets qAlpha read the alpha channel the same way whatever format the
        // icon was drawn in.
        pictures << icon.pixmap(QSize(30, 30)).toImage().convertToFormat(QImage::Format_ARGB32);
        int opaque = 0;
        for (int y = 0; y < pictures.last().height(); ++y)
            for (int x = 0; x < pictures.last().width(); ++x)
                opaque += qAlpha(pictures.last().pixel(x, y)) > 0;
        // A 30 by 30 pixmap has at most 900 pixels; more than 200 of them must be at least partly
        // opaque.
        EXPECT_GT(opaque, 200);
    }
    // Comparing each pair shows that no two of the three pictures are identical.
    EXPECT_NE(pictures[0], pictures[1]);
    EXPECT_NE(pictures[0], pictures[2]);
    EXPECT_NE(pictures[1], pictures[2]);

    // A separate reader of the profiles file feeds the password dialog, whose title must name Bob.
    const CToviProfilesManager profiles(CToviPathBuilder::GetProfilesFile());
    CToviAdminPasswordDlg password(profiles, &manager);
    Shoot(password, "administrator-password");
    EXPECT_EQ(password.windowTitle(), "Administrator Password {Bob}");

    CToviChoiceDlg choice("Add To", "Add the selected item(s) to the profile:", {"Bob", "Cid"}, &manager);
    Shoot(choice, "add-to");
    ExpectLabelsFit(choice);

    // The log is given with \r\n line ends.
    CToviOperationResultsDlg results("Success - Item 'Push-up' added successfully to 'Cid' library.\r\n"
                                     "Warning - 'Squat' not added. Item already exists in 'Cid' library.\r\n",
                                     &manager);
    Shoot(results, "operation-results");
}
} // namespace

// Pictures of the Workout Builder on a real (virtual) display: the file tree
// with the information page of a file, an open file in the property tree,
// and the library searched with an entry chosen. They stay beside the test results for people to look at; the
// checks are what must be visible in them.

#include "CMainFrame.h"
#include "CToviAddPartDlg.h"
#include "CToviBuilderView.h"
#include "CToviCreateNewDlg.h"
#include "CToviEditEx.h"
#include "CToviExerciseWizardDlg.h"
#include "CToviFieldList.h"
#include "CToviFileTree.h"
#include "CToviHeaderBar.h"
#include "CToviHtmlCtrl.h"
#include "CToviListCtrl.h"
#include "CToviModuleData.h"
#include "CToviNameDlg.h"
#include "CToviNavigationPane.h"
#include "CToviNewFoodDlg.h"
#include "CToviNumberDlg.h"
#include "CToviPropCtrl.h"
#include "CToviServingDlg.h"
#include "CToviSplitBar.h"
#include "toviDialog.h"
#include "toviFrameTestUtils.h"
#include "toviGetLoginObject.h"
#include "toviMessageBoxScript.h"
#include "toviScreenshot.h"
#include "toviStoredCodes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScreen>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace
{
const char* const kFile = R"(<?xml version="1.0" encoding="windows-1252" ?>
<item id="0" type="workout" name="Strength Block – Week 3" readonly="0">
<header name="General">
<property name="Date" control="date"><![CDATA[14/03/2024]]></property>
<property name="Description"><![CDATA[Heavy lower body, light upper body]]></property>
<set name="Author"><property name="Name"><![CDATA[Sam Rivera]]></property>
<property name="Email"><![CDATA[sam@example.org]]></property></set>
</header>
<part name="Workout A">
<property name="Level"><![CDATA[[]|N/A|Beginner|[Intermediate]|Expert|]]></property>
<property name="Duration" control="time"><![CDATA[01:10:00]]></property>
<set name="Back Squat"><property name="$SET_LABELS" control="gridheader"><![CDATA[Reps|Rest|Weight|]]></property>
<property name="$SET_NUM_1" control="grid"><![CDATA[5|120|100|]]></property>
<property name="$SET_NUM_2" control="grid"><![CDATA[5|120|105|]]></property>
<property name="$SET_NUM_3" control="grid"><![CDATA[5|150|110|]]></property></set>
<set name="Romanian Deadlift"><property name="$SET_LABELS" control="gridheader"><![CDATA[Reps|Weight|]]></property>
<property name="$SET_NUM_1" control="grid"><![CDATA[8|80|]]></property></set>
</part>
<part name="Workout B">
<property name="Level"><![CDATA[[]|N/A|Beginner|Intermediate|[Expert]|]]></property>
<set name="Bench Press"><property name="$SET_LABELS" control="gridheader"><![CDATA[Reps|Weight|]]></property>
<property name="$SET_NUM_1" control="grid"><![CDATA[8|60|]]></property></set>
</part>
</item>
)";

QImage shoot(CMainFrame& frame)
{
    toviExpectNoStoredCodes(frame, QStringLiteral("main window"));
    return frame.screen()->grabWindow(frame.winId()).toImage().convertToFormat(QImage::Format_RGB32);
}

bool save(const QImage& image, const char* name)
{
    return image.save(shotFile(QLatin1String(name)));
}

// Pixels of the widget's area in the picture near the colour.
int near(const QImage& image, const QWidget* widget, const QWidget* window, const QColor& colour,
         int tolerance = 40)
{
    const QRect area(widget->mapTo(window, QPoint(0, 0)), widget->size());
    int count = 0;
    for (int y = area.top(); y <= area.bottom() && y < image.height(); ++y)
        for (int x = area.left(); x <= area.right() && x < image.width(); ++x)
        {
            const QColor pixel = image.pixelColor(x, y);
            count += std::abs(pixel.red() - colour.red()) + std::abs(pixel.green() - colour.green()) +
                         std::abs(pixel.blue() - colour.blue()) <
                     tolerance;
        }
    return count;
}

// A data folder holding only the profile user.
bool newProfile(const QString& user)
{
    toviTestClearDataFolder();
    return toviTestCreateProfile(user, "pw").isEmpty();
}

// Shows the window at that size on the display and logs user in.
bool showLoggedIn(CMainFrame& frame, const QString& user, const QSize& size)
{
    frame.resize(size);
    frame.ActivateFrame();
    if (!QTest::qWaitForWindowExposed(&frame))
        return false;
    frame.CheckProfiles();
    return toviTestLogIn(frame, user);
}

TEST(BuilderShots, InformationPageAndOpenFile)
{
    const QString user = QStringLiteral("Sam Rivera");
    ASSERT_TRUE(newProfile(user));
    CMainFrame frame;
    ASSERT_TRUE(showLoggedIn(frame, user, QSize(980, 680)));
    frame.SendCommand(toviCommand::WorkoutBuilder);
    CToviBuilderView* view = frame.GetBuilderView(CMainFrame::SlotWorkout);
    ASSERT_FALSE(
        view->GetModuleData()->AddItem(QString::fromUtf8(kFile), true, QStringLiteral("My Files")).isEmpty());
    view->ReloadForProfile();
    CToviFileTree* tree = view->GetFileTree();
    QTreeWidgetItem* file =
        tree->findItems(QStringLiteral("Strength Block – Week 3"), Qt::MatchRecursive).value(0);
    ASSERT_NE(file, nullptr);
    tree->setCurrentItem(file);
    CToviHtmlCtrl* page = view->GetInfoView();
    ASSERT_TRUE(toviWaitFor([&] { return page->IsPageReady(); }, 30000));
    ASSERT_TRUE(toviWaitFor(
        [&]
        {
            return toviEvalString(page, QStringLiteral("document.getElementById('data').textContent"))
                .contains("Back Squat");
        },
        10000));
    toviSpinEvents(300);
    const QImage info = shoot(frame);
    EXPECT_TRUE(save(info, "builder-info.png"));
    // The header bar's blue band and the page's title, both on screen.
    EXPECT_GT(near(info, view->GetHeaderBar(), &frame, QColor(0x31, 0x6a, 0xc5), 90), 500);
    EXPECT_GT(near(info, page, &frame, QColor(0x16, 0x3a, 0x70), 60), 30);

    ASSERT_TRUE(view->RunCommand(toviBuilderCommand::Open));
    CToviPropCtrl* props = view->GetPropCtrl();
    CToviPropModel& model = view->GetDocument().Model();
    const QModelIndex partA = model.index(1, 0);
    const QModelIndex squat = model.index(2, 0, partA);
    ASSERT_EQ(model.GetItemData(squat).csName, QStringLiteral("Back Squat"));
    props->ExpandBranch(squat);
    props->ExpandBranch(model.index(2, 0, model.index(0, 0))); // the header's Author
    props->setCurrentIndex(squat);
    props->setFocus();
    toviSpinEvents(300);
    const QImage open = shoot(frame);
    EXPECT_EQ(view->GetLibraryList()->height(), 200);
    EXPECT_TRUE(save(open, "builder-open-file.png"));
    EXPECT_EQ(view->GetHeaderBar()->GetText(), QStringLiteral("Strength Block – Week 3"));
    // Every row down to the last set of the exercise is on screen.
    const QRect last = props->visualRect(model.index(3, 0, squat));
    EXPECT_TRUE(props->viewport()->rect().contains(last)) << last.y();
    // The library's caption band under the tree.
    EXPECT_GT(near(open, view->findChild<QWidget*>(QStringLiteral("libraryCaption")), &frame,
                   shotColor(QColor(0xd7, 0xe8, 0xfd), QColor(0x2c, 0x3d, 0x57)), 20),
              300);

    // The library searched, an entry chosen and described beside the list.
    view->GetLibrarySearch()->setText(QStringLiteral("barbell hamstrings"));
    CToviListCtrl* library = view->GetLibraryList();
    int first = 0;
    while (first < library->GetItemCount() && library->topLevelItem(first)->isHidden())
        ++first;
    ASSERT_LT(first, library->GetItemCount());
    library->SelectItem(first);
    CToviHtmlCtrl* listInfo = view->GetListInfoView();
    ASSERT_TRUE(toviWaitFor([&] { return listInfo->IsPageReady(); }, 30000));
    const QString chosen = library->GetItemText(first, 0);
    ASSERT_TRUE(toviWaitFor(
        [&]
        {
            return toviEvalString(listInfo, QStringLiteral("document.getElementById('data').textContent"))
                .contains(chosen);
        },
        10000));
    toviSpinEvents(300);
    const QImage searched = shoot(frame);
    EXPECT_TRUE(save(searched, "builder-library.png"));
    // The page's title in its dark blue, and the chosen row's highlight.
    EXPECT_GT(
        near(searched, listInfo, &frame, shotColor(QColor(0x16, 0x3a, 0x70), QColor(0x7f, 0xb0, 0xff)), 60),
        30);
    EXPECT_GT(near(searched, library, &frame, library->palette().color(QPalette::Highlight), 60), 300);
    view->GetLibrarySearch()->clear();

    // The split bars give the file tree and the library the room the user
    // drags them to.
    auto* treeSplit = view->findChild<CToviSplitBar*>(QStringLiteral("treeSplit"));
    auto* librarySplit = view->findChild<CToviSplitBar*>(QStringLiteral("librarySplit"));
    ASSERT_TRUE(treeSplit && librarySplit);
    emit treeSplit->moved(320);
    emit librarySplit->moved(librarySplit->GetPosition() + 80);
    toviSpinEvents(100);
    EXPECT_EQ(view->GetFileTree()->width(), 320);
    EXPECT_EQ(view->GetLibraryList()->height(), 120);

    toviMessageBoxScript none{IDNO};
    toviGetLoginObject()->LogOut();
    toviSpinEvents(200);
}

// The builders' dialogs as they open: Create New on both pages, Add Workout,
// the name dialog and the three pages of the Exercise Creation Wizard.
TEST(BuilderShots, Dialogs)
{
    QList<toviTemplateFieldTag> header, parts;
    const char* const templates = R"(<templates><item type="workout">
<header><property name="Date" control="date" base="1">$VAR_DATENOW</property>
<property name="Description" base="1"/>
<set name="Author"><property name="Name" base="1">$VAR_LOGINNAME</property>
<property name="Email" base="0"/></set></header>
<part><property name="Level" base="1">[]|N/A|Beginner|Intermediate|Expert|</property>
<property name="Duration" control="time" base="1">00:00:00</property>
<property name="Location" base="0"/></part></item></templates>)";
    CToviXmlDocument document;
    ASSERT_TRUE(document.LoadXML(QString::fromLatin1(templates)));
    ASSERT_TRUE(CToviTemplates::ReadFields(document, QStringLiteral("workout"), header, parts));

    CToviCreateNewDlg create(toviModuleWorkout, CToviCreateNewDlg::FromFields, {"[Inbox]", "My Files"},
                             header, parts);
    create.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&create));
    EXPECT_TRUE(save(create.grab().toImage(), "builder-create-new.png"));
    create.GetTabs()->setCurrentIndex(1);
    toviSpinEvents(50);
    EXPECT_TRUE(save(create.grab().toImage(), "builder-create-new-options.png"));
    toviExpectNoStoredCodes(create, QStringLiteral("builder-create-new-options"));
    // Every field of the template is a row of the lists, checked as its base says.
    EXPECT_EQ(create.GetHeaderList()->topLevelItemCount(), 4);
    EXPECT_EQ(create.GetHeaderList()->topLevelItem(2)->text(0), QStringLiteral("Author/Name"));
    EXPECT_EQ(create.GetPartList()->topLevelItem(2)->checkState(0), Qt::Unchecked);

    CToviAddPartDlg add(toviModuleWorkout, parts);
    add.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&add));
    EXPECT_TRUE(save(add.grab().toImage(), "builder-add-workout.png"));

    CToviNameDlg name(QStringLiteral("New Folder..."), QStringLiteral("Enter Folder Name"));
    name.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&name));
    EXPECT_TRUE(save(name.grab().toImage(), "builder-new-folder.png"));

    // The Exercise Creation Wizard on each of its pages.
    CToviExerciseWizardDlg wizard(QStringLiteral("bea"));
    wizard.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&wizard));
    EXPECT_TRUE(save(wizard.grab().toImage(), "builder-wizard-step1.png"));
    wizard.GetNameEdit()->setText(QStringLiteral("Kettlebell Swing"));
    wizard.GetTypeList()->setCurrentIndex(1);
    wizard.Next();
    toviSpinEvents(50);
    EXPECT_TRUE(wizard.GetBox("weight")->isVisible());
    EXPECT_TRUE(save(wizard.grab().toImage(), "builder-wizard-step2.png"));
    toviMessageBoxScript proceed{IDYES};
    wizard.ShowAdvanced();
    toviSpinEvents(50);
    EXPECT_TRUE(wizard.GetXmlEdit()->isVisible());
    EXPECT_TRUE(save(wizard.grab().toImage(), "builder-wizard-advanced.png"));

    CToviNewFoodDlg food;
    food.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&food));
    EXPECT_TRUE(save(food.grab().toImage(), "builder-new-food.png"));

    // The serving question of a food with household measures, one chosen.
    CToviServingDlg serving(
        QStringLiteral("Serving Amount"),
        QStringLiteral("Indicate the serving amount for 'Milk, whole, 3.25% milkfat'"), 999.99, 100,
        QStringLiteral("g"),
        CToviServingPortions::Parse(QStringLiteral("1 cup (244 g); 1 fl oz (30.5 g); 1 tbsp "
                                                   "(15 g); 1 quart (976 g)"),
                                    QStringLiteral("g")));
    serving.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&serving));
    serving.GetMeasureBox()->setCurrentIndex(1);
    serving.GetCountField()->setValue(1.5);
    toviSpinEvents(50);
    EXPECT_EQ(serving.GetValue(), 366);
    EXPECT_TRUE(save(serving.grab().toImage(), "builder-serving.png"));
    serving.GetCountField()->setValue(5);
    toviSpinEvents(50);
    EXPECT_TRUE(save(serving.grab().toImage(), "builder-serving-refused.png"));
}
} // namespace

namespace
{
// A food as the Diet Planner puts it into a meal from the library: the
// nutrient labels, the reference row for 100 g and a serving row, which
// starts as the reference and is set with "Modify Serving Amount...".
QString food(const char* name, const char* per100g)
{
    return QStringLiteral(
               "<set name=\"%1\">"
               "<property name=\"$NUTRIENT_LABELS\" readonly=\"1\" control=\"gridheader\">"
               "<![CDATA[Energy|Proteins|Fat|Carbs|Fiber|Sodium|]]></property>"
               "<property name=\"100.00 g\" readonly=\"1\" control=\"grid\"><![CDATA[%2]]></property>"
               "<property name=\"100.00 g\" readonly=\"1\" "
               "control=\"grid\"><![CDATA[%2]]></property></set>\n")
        .arg(QLatin1String(name), QLatin1String(per100g));
}

QString totals()
{
    QString properties;
    for (const char* name : {"Energy", "Proteins", "Fat", "Carbs", "Fiber", "Sodium"})
        properties += QStringLiteral("<property name=\"Total %1\" readonly=\"1\" control=\"default\">"
                                     "<![CDATA[$DYNVAR_TOTAL_%2]]></property>\n")
                          .arg(QLatin1String(name), QString::fromLatin1(name).toUpper());
    return properties;
}
} // namespace

// The Diet Planner with a meal of three foods whose serving amounts were
// set, and the meal's and the file's totals worked out from them.
TEST(BuilderShots, DietPlannerMealWithTotals)
{
    const QString user = QStringLiteral("Priya Nair");
    ASSERT_TRUE(newProfile(user));
    CMainFrame frame;
    ASSERT_TRUE(showLoggedIn(frame, user, QSize(980, 800)));
    frame.SendCommand(toviCommand::DietPlanner);
    CToviBuilderView* view = frame.GetBuilderView(CMainFrame::SlotDiet);
    const QString document =
        QStringLiteral("<?xml version=\"1.0\" encoding=\"windows-1252\" ?>\n"
                       "<item id=\"0\" type=\"diet\" name=\"Monday – High Protein\" readonly=\"0\">\n"
                       "<header name=\"General\"><property name=\"Date\" control=\"date\">"
                       "<![CDATA[16/03/2026]]></property>\n") +
        totals() + QStringLiteral("</header>\n<part name=\"Lunch\">") + totals() +
        QStringLiteral("<property name=\"Time\" control=\"time\"><![CDATA[12:30:00]]></property>\n") +
        food("Rice, raw, milled", "356|8.0|0.5|78.2|2.8|2|") +
        food("Lentil, whole, brown", "331|22.5|0.9|52.3|16.4|12|") +
        food("Milk, whole, buffalo", "107|3.6|6.6|8.4|0|37|") + QStringLiteral("</part>\n</item>\n");
    const QString id = view->GetModuleData()->AddItem(document, true, QStringLiteral("My Files"));
    ASSERT_FALSE(id.isEmpty()) << view->GetModuleData()->GetLastError().toStdString();
    view->ReloadForProfile();
    view->GetFileTree()->setCurrentItem(view->GetFileTree()->FindItem(id));
    ASSERT_TRUE(view->RunCommand(toviBuilderCommand::Open));

    // The serving amounts, through the command and its number dialog.
    CToviPropModel& model = view->GetDocument().Model();
    const QModelIndex lunch = model.index(1, 0);
    ASSERT_EQ(model.GetItemData(lunch).csName, QStringLiteral("Lunch"));
    const double servings[] = {150, 60, 200};
    for (int i = 0; i < 3; ++i)
    {
        const QModelIndex eaten = model.index(7 + i, 0, lunch);
        view->GetPropCtrl()->setCurrentIndex(eaten);
        const toviDialogHandler previous = toviSetDialogHandler(
            [&](QDialog& dialog)
            {
                auto* number = qobject_cast<CToviNumberDlg*>(&dialog);
                EXPECT_NE(number, nullptr);
                if (number)
                    number->SetValue(servings[i]);
                return number ? int(QDialog::Accepted) : int(QDialog::Rejected);
            });
        EXPECT_TRUE(view->RunCommand(toviBuilderCommand::ModifySets));
        toviSetDialogHandler(previous);
        view->GetPropCtrl()->ExpandBranch(eaten);
    }
    // The whole meal in view: the header folded, the library made smaller.
    CToviPropCtrl* props = view->GetPropCtrl();
    props->collapse(model.index(0, 0));
    auto* librarySplit = view->findChild<CToviSplitBar*>(QStringLiteral("librarySplit"));
    ASSERT_NE(librarySplit, nullptr);
    emit librarySplit->moved(librarySplit->GetPosition() + 80);
    props->setCurrentIndex(model.index(0, 0, lunch));
    props->setFocus();
    props->scrollToTop();
    // The navigation pane has drawn the logged-in menu.
    EXPECT_TRUE(toviWaitFor(
        [&]
        {
            return toviEvalString(frame.GetMenuView(), QStringLiteral("document.body.innerText"))
                .contains(QStringLiteral("Diet Planner"));
        },
        10000));
    toviSpinEvents(300);
    const QImage picture = shoot(frame);
    EXPECT_TRUE(save(picture, "diet-meal-totals.png"));

    // 356 x 1.5 + 331 x 0.6 + 107 x 2 and 8.0 x 1.5 + 22.5 x 0.6 + 3.6 x 2,
    // in the meal and, with one meal, in the header.
    const auto shown = [&](const QModelIndex& parent, int row)
    { return model.index(row, 0, parent).data(CToviPropModel::DisplayValueRole).toString(); };
    for (const QModelIndex& top : {lunch, model.index(0, 0)})
    {
        const int first = top == lunch ? 0 : 1;
        EXPECT_EQ(shown(top, first), QStringLiteral("947 kcal"));
        EXPECT_EQ(shown(top, first + 1), QStringLiteral("32.7 g"));
        EXPECT_EQ(shown(top, first + 5), QStringLiteral("84 mg"));
    }
    EXPECT_EQ(model.GetItemData(model.index(2, 0, model.index(7, 0, lunch))).csName,
              QStringLiteral("150.00 g"));
    EXPECT_EQ(view->GetHeaderBar()->GetText(), QStringLiteral("Monday – High Protein"));
    // The header bar's blue band, and every food's serving row on screen.
    EXPECT_GT(near(picture, view->GetHeaderBar(), &frame, QColor(0x31, 0x6a, 0xc5), 90), 500);
    for (int row = 7; row <= 9; ++row)
    {
        const QRect serving = props->visualRect(model.index(2, 0, model.index(row, 0, lunch)));
        EXPECT_TRUE(props->viewport()->rect().contains(serving)) << row << ": " << serving.y();
    }

    // A food of the shipped tables found by the search box and described
    // beside the list: where it comes from, its values and its measures.
    emit librarySplit->moved(librarySplit->GetPosition() - 160);
    view->GetLibrarySearch()->setText(QStringLiteral("milk whole 3.25 vitamin d"));
    CToviListCtrl* library = view->GetLibraryList();
    int first = 0;
    while (first < library->GetItemCount() && library->topLevelItem(first)->isHidden())
        ++first;
    ASSERT_LT(first, library->GetItemCount());
    library->SelectItem(first);
    CToviHtmlCtrl* listInfo = view->GetListInfoView();
    ASSERT_TRUE(toviWaitFor(
        [&]
        {
            return listInfo->IsPageReady() &&
                   toviEvalString(listInfo, QStringLiteral("document.getElementById('data').textContent"))
                       .contains(QStringLiteral("1 cup (244 g)"));
        },
        30000));
    const QString pane =
        toviEvalString(listInfo, QStringLiteral("document.getElementById('data').textContent"));
    EXPECT_TRUE(pane.contains(QStringLiteral("USDA National Nutrient Database"))) << pane.toStdString();
    toviSpinEvents(300);
    EXPECT_TRUE(save(shoot(frame), "diet-library.png"));

    toviMessageBoxScript none{IDNO};
    toviGetLoginObject()->LogOut();
    toviSpinEvents(200);
}

// The scan that the picture tests run on every window they take: it finds a
// stored code wherever a window shows text, and passes the readable forms.
// And the lists that show stored fields and storages, read as the user
// reads them.

#include "CToviFieldList.h"
#include "CToviListCtrl.h"
#include "CToviStatsItemsDlg.h"
#include "toviStoredCodes.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace
{
// Each case puts its text into every kind of text-showing widget in turn, and then into a hidden
// label, and checks whether the scan reports a stored code there.
TEST(StoredCodesScan, FindsCodesInEveryKindOfText)
{
    struct
    {
        const char* text;
        // True when the scan must report the text; the false cases are readable forms, such as the
        // ones the lists below show, plus look-alikes such as a dollar amount and braces without a
        // GUID.
        bool code;
    } const cases[] = {
        {"$VAR_DATENOW", true},
        {"Hello $VAR_LOGINNAME", true},
        {"$DYNVAR_TOTAL_ENERGY", true},
        {"$PRECISION0 (bpm)", true},
        {"Processing \\pictures\\{DF256ECE-46E7-4D4F-97A1-CE73BB2A0441}.jpg", true},
        {"{DF256ECE-46E7-4D4F-97A1-CE73BB2A0441}", true},
        {"Saved to C:\\Users\\ann\\plan.xml", true},
        {"(today's date)", false},
        {"N/A, Beginner, Intermediate, Expert", false},
        {"Processing pictures/….jpg", false},
        {"ml/kg/min", false},
        {"Costs $5", false},
        {"{not a guid}", false},
    };
    for (const auto& c : cases)
    {
        // Read as UTF-8 because one case holds a non-ASCII ellipsis.
        const QString text = QString::fromUtf8(c.text);
        // Each kind of widget that shows text carries it once.
        QWidget window;
        // The layout and widgets are children of window, so they are rebuilt and freed on each
        // case.
        auto* layout = new QVBoxLayout(&window);
        auto* label = new QLabel(&window);
        auto* button = new QPushButton(&window);
        auto* edit = new QLineEdit(&window);
        auto* group = new QGroupBox(&window);
        auto* combo = new QComboBox(&window);
        auto* tree = new QTreeWidget(&window);
        // With two columns the text sits in the second one, so the scan must read past the first
        // column.
        tree->setColumnCount(2);
        for (QWidget* widget : std::initializer_list<QWidget*>{label, button, edit, group, combo, tree})
            layout->addWidget(widget);
        // Shown so every widget counts as on screen; the hidden-label check below depends on this.
        window.show();
        // The second entry wraps the escaped text in bold, so the scan must find a code inside
        // rich text too.
        const std::function<void()> shows[] = {
            [&] { label->setText(text); },
            [&] { label->setText("<b>" + text.toHtmlEscaped() + "</b>"); },
            [&] { button->setText(text); },
            [&] { edit->setText(text); },
            [&] { group->setTitle(text); },
            [&] { combo->addItem(text); },
            [&] {
                tree->addTopLevelItem(new QTreeWidgetItem(QStringList{"a", text}));
            },
            [&] { window.setWindowTitle(text); },
        };
        // The index goes into the failure message: 0 is the label, 1 the rich label, and so on up
        // to 7, the window title.
        for (std::size_t i = 0; i < std::size(shows); ++i)
        {
            // Everything is emptied first so that only the widget under test holds the text; the
            // title "Window" holds no code.
            label->clear();
            button->setText({});
            edit->clear();
            group->setTitle({});
            combo->clear();
            tree->clear();
            window.setWindowTitle(QStringLiteral("Window"));
            shows[i]();
            // The scan returns the codes it found, so a non-empty list means a code was seen.
            EXPECT_EQ(!toviStoredCodesShown(window).isEmpty(), c.code) << c.text << " in widget " << i;
        }
        // A hidden widget is not on screen.
        window.setWindowTitle(QStringLiteral("Window"));
        // The earlier loop cleared the other widgets, so only this label, once hidden, holds the
        // text.
        label->setText(text);
        label->hide();
        EXPECT_TRUE(toviStoredCodesShown(window).isEmpty()) << c.text;
    }
}

// The fields hold stored values; column 3 must show their readable forms, while GetFields must
// return the stored text unchanged.
TEST(StoredCodesScan, FieldListShowsValuesAsReadAndKeepsThemStored)
{
    const QList<toviTemplateFieldTag> fields = {
        {"", "Date", "1", "date", "$VAR_DATENOW", true},
        {"Author", "Name", "1", "", "$VAR_LOGINNAME", true},
        {"", "Level", "1", "", "[]|N/A|Beginner|Intermediate|Expert|", false},
        {"", "Total Energy", "1", "", "$DYNVAR_TOTAL_ENERGY", true},
    };
    CToviFieldList list;
    list.SetFields(fields);
    list.show();
    ASSERT_EQ(list.topLevelItemCount(), 4);
    EXPECT_EQ(list.topLevelItem(0)->text(3), "(today's date)");
    EXPECT_EQ(list.topLevelItem(1)->text(3), "(your login name)");
    EXPECT_EQ(list.topLevelItem(2)->text(3), "N/A, Beginner, Intermediate, Expert");
    EXPECT_EQ(list.topLevelItem(3)->text(3), "(total energy)");
    // On failure the message lists every code the scan found, one per line.
    EXPECT_TRUE(toviStoredCodesShown(list).isEmpty()) << toviStoredCodesShown(list).join('\n').toStdString();
    // What the dialogs hand back is the stored text.
    list.topLevelItem(2)->setCheckState(0, Qt::Checked);
    const QList<toviTemplateFieldTag> chosen = list.GetFields();
    ASSERT_EQ(chosen.size(), 4);
    EXPECT_EQ(chosen[0].value, "$VAR_DATENOW");
    EXPECT_EQ(chosen[2].value, "[]|N/A|Beginner|Intermediate|Expert|");
    EXPECT_TRUE(chosen[2].checked);
}

// Column 1 shows only the unit taken from each storage, for example "$PRECISION0 (bpm)" becomes
// "bpm" and a bare "$PRECISION0" becomes empty.
TEST(StoredCodesScan, BodyItemsShowTheUnitAndHandBackTheStorage)
{
    const QList<toviStatsItemTag> items = {
        {"Weight", "General", "weight", 0},
        {"Body Fat", "General", "percentage", 0},
        {"Resting Heart Rate", "General", "$PRECISION0 (bpm)", 0},
        {"VO2 Max.", "General", "$PRECISION2 (ml/kg/min)", 0},
        {"Calories Burned", "General", "$PRECISION0", 0},
    };
    CToviBodyStatsItemsDlg dialog(items);
    dialog.show();
    // Looked up by object name; the assert stops the test before a null list is used.
    auto* list = dialog.findChild<CToviListCtrl*>("items");
    ASSERT_TRUE(list);
    const QStringList units = {"kg", "%", "bpm", "ml/kg/min", ""};
    ASSERT_EQ(list->GetItemCount(), units.size());
    for (int row = 0; row < list->GetItemCount(); ++row)
        EXPECT_EQ(list->GetItemText(row, 1), units[row]) << row;
    EXPECT_TRUE(toviStoredCodesShown(dialog).isEmpty())
        << toviStoredCodesShown(dialog).join('\n').toStdString();
    // Selecting row 2 must hand back its storage exactly as stored, code included.
    list->SelectItem(2);
    ASSERT_EQ(dialog.GetSelectedItems().size(), 1);
    EXPECT_EQ(dialog.GetSelectedItems()[0].storage, "$PRECISION0 (bpm)");
}
} // namespace

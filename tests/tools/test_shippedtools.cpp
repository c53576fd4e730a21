// The shipped tools loaded and started as the program does it, each window
// driven through its controls: the texts they show, what they refuse, and the
// unit remembered from one opening to the next.

#include "toviShippedTools.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace
{
// Finds a descendant of the window by object name, searching the whole widget tree. A missing name
// is recorded as a failure naming that object, but the test keeps running and the result is null.
// Steps that must not run on null add their own ASSERT, as the Close button check does.
template <typename T> T* Child(QWidget* parent, const char* name)
{
    T* child = parent->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(child, nullptr) << name;
    return child;
}

// Reads a label's text through Child, so a missing label is reported under its object name.
QString Text(QWidget* parent, const char* label)
{
    return Child<QLabel>(parent, label)->text();
}
} // namespace

// The expected list is sorted, so this fails if GetTools gives the tools in another order or if a
// tool is added or dropped. Every tool must also carry a description and the same author.
TEST(ShippedTools, AllLoadInNameOrder)
{
    QStringList names;
    for (const toviToolTag& tool : toviShippedTools().GetTools())
    {
        names << tool.name;
        EXPECT_FALSE(tool.description.isEmpty()) << tool.name.toStdString();
        EXPECT_EQ(tool.author, QStringLiteral("Zelmora"));
    }
    EXPECT_EQ(names, (QStringList{"BMI & Body Fat", "Heart-Rate Zones", "One-Rep Max", "Plate Calculator",
                                  "Rest Timer"}));
}

// With a 20 bar, 100 leaves (100 − 20) / 2 = 40 per side, which is 25 + 15. 101 needs 40.5, so the
// nearest loads are offered instead. 102.5 gives (102.5 − 20) / 2 = 41.25 = 25 + 15 + 1.25.
TEST(ShippedTools, PlateCalculatorShowsPlatesAndNearestLoads)
{
    QDialog* dialog =
        toviStartShippedTool(QStringLiteral("Plate Calculator"), QStringLiteral("platesDialog"));
    // ASSERT ends the test here, because every later step reads controls of this window.
    ASSERT_NE(dialog, nullptr);
    // A second start shows the same window.
    EXPECT_EQ(toviStartShippedTool(QStringLiteral("Plate Calculator"), QStringLiteral("platesDialog")),
              dialog);
    auto* unit = Child<QComboBox>(dialog, "unitBox");
    EXPECT_EQ(unit->currentText(), QStringLiteral("kg"));
    Child<QDoubleSpinBox>(dialog, "barSpin")->setValue(20);
    auto* target = Child<QDoubleSpinBox>(dialog, "targetSpin");
    target->setValue(100);
    EXPECT_EQ(Text(dialog, "resultLabel"), QStringLiteral("100 kg: per side 25, 15"));
    target->setValue(101);
    EXPECT_EQ(Text(dialog, "resultLabel"), QStringLiteral("101 kg cannot be made with these plates.\n"
                                                          "Nearest below: 100 kg: per side 25, 15\n"
                                                          "Nearest above: 102.5 kg: per side 25, 15, 1.25"));
    // No 15s on hand: 40 a side is 25 + 10 + 5.
    Child<QSpinBox>(dialog, "count2")->setValue(0);
    // The target goes back to 100 so the result is worked out again with the changed stock.
    target->setValue(100);
    EXPECT_EQ(Text(dialog, "resultLabel"), QStringLiteral("100 kg: per side 25, 10, 5"));

    // Pounds: their own plates and bar, and remembered.
    unit->setCurrentIndex(1);
    // Choosing the second unit is expected to swap in a 45 bar. That gives 225 lb as (225 − 45) /
    // 2 = 90 per side, shown as 45 × 2.
    EXPECT_EQ(Child<QDoubleSpinBox>(dialog, "barSpin")->value(), 45);
    target->setValue(225);
    EXPECT_EQ(Text(dialog, "resultLabel"), QStringLiteral("225 lb: per side 45 × 2"));
    // Closing and starting again must bring back both the unit and the target that were in use.
    toviCloseShippedTool(dialog);
    dialog = toviStartShippedTool(QStringLiteral("Plate Calculator"), QStringLiteral("platesDialog"));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(Child<QComboBox>(dialog, "unitBox")->currentText(), QStringLiteral("lb"));
    EXPECT_EQ(Child<QDoubleSpinBox>(dialog, "targetSpin")->value(), 225);
    toviCloseShippedTool(dialog);
}

TEST(ShippedTools, RestTimerPresetsCustomTimesAndControls)
{
    QDialog* dialog = toviStartShippedTool(QStringLiteral("Rest Timer"), QStringLiteral("restTimerDialog"));
    ASSERT_NE(dialog, nullptr);
    // The window is expected to stay above other windows.
    EXPECT_TRUE(dialog->windowFlags() & Qt::WindowStaysOnTopHint);
    Child<QPushButton>(dialog, "preset30")->click();
    EXPECT_EQ(Text(dialog, "timeLabel"), QStringLiteral("0:30"));

    auto* custom = Child<QLineEdit>(dialog, "customEdit");
    // Each input must be refused: letters, a seconds part of 75, a zero length and an empty field.
    // The status text must say so and the 0:30 preset must stay in place.
    for (const char* bad : {"abc", "1:75", "0:00", ""})
    {
        custom->setText(QString::fromLatin1(bad));
        Child<QPushButton>(dialog, "setButton")->click();
        EXPECT_EQ(Text(dialog, "statusLabel"),
                  QStringLiteral("Enter a time such as 1:30 (minutes and seconds)."))
            << bad;
        EXPECT_EQ(Text(dialog, "timeLabel"), QStringLiteral("0:30"));
    }
    custom->setText(QStringLiteral("2:15"));
    Child<QPushButton>(dialog, "setButton")->click();
    EXPECT_EQ(Text(dialog, "timeLabel"), QStringLiteral("2:15"));
    EXPECT_EQ(Text(dialog, "statusLabel"), QString());

    // One button both starts and pauses: its caption flips each click. Reset returns to the length
    // set last, 2:15, not to the preset.
    auto* start = Child<QPushButton>(dialog, "startButton");
    EXPECT_EQ(start->text(), QStringLiteral("Start"));
    start->click();
    EXPECT_EQ(start->text(), QStringLiteral("Pause"));
    start->click();
    EXPECT_EQ(start->text(), QStringLiteral("Start"));
    EXPECT_EQ(Text(dialog, "statusLabel"), QStringLiteral("Paused"));
    Child<QPushButton>(dialog, "resetButton")->click();
    EXPECT_EQ(Text(dialog, "timeLabel"), QStringLiteral("2:15"));

    // One second, run to its end: the window says so and may start again.
    custom->setText(QStringLiteral("0:01"));
    Child<QPushButton>(dialog, "setButton")->click();
    start->click();
    // The wait polls for at most 10 seconds, handing events to Qt in slices of up to 50 ms so the
    // countdown can tick. If time runs out, the EXPECT below reports it.
    QElapsedTimer waited;
    waited.start();
    while (Text(dialog, "statusLabel") != QLatin1String("Time's up!") && waited.elapsed() < 10000)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_EQ(Text(dialog, "statusLabel"), QStringLiteral("Time's up!"));
    EXPECT_EQ(Text(dialog, "timeLabel"), QStringLiteral("0:00"));
    EXPECT_EQ(start->text(), QStringLiteral("Start"));
    EXPECT_TRUE(dialog->isVisible());
    // 2:15 is set again before closing. Reopening then shows 2:15 only if the length applied last
    // is kept, and not the 0:01 just run.
    custom->setText(QStringLiteral("2:15"));
    Child<QPushButton>(dialog, "setButton")->click();
    toviCloseShippedTool(dialog);

    // The length chosen last comes back.
    dialog = toviStartShippedTool(QStringLiteral("Rest Timer"), QStringLiteral("restTimerDialog"));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(Text(dialog, "timeLabel"), QStringLiteral("2:15"));
    toviCloseShippedTool(dialog);
}

// 70 kg at 175 cm gives 70 / 1.75² ≈ 22.86, shown as 22.9. The body fat line is then checked
// against its two refusals. A zero neck trips the first, and a neck of 90 against a waist of 86
// trips the second.
TEST(ShippedTools, BodyMassRefusesGirthsThatMakeNoSense)
{
    QDialog* dialog =
        toviStartShippedTool(QStringLiteral("BMI & Body Fat"), QStringLiteral("bodyMassDialog"));
    ASSERT_NE(dialog, nullptr);
    Child<QDoubleSpinBox>(dialog, "weightSpin")->setValue(70);
    Child<QDoubleSpinBox>(dialog, "heightSpin")->setValue(175);
    EXPECT_EQ(Text(dialog, "bmiLabel"), QStringLiteral("22.9 (Normal weight)"));
    Child<QDoubleSpinBox>(dialog, "heightSpin")->setValue(178);
    Child<QDoubleSpinBox>(dialog, "neckSpin")->setValue(38);
    Child<QDoubleSpinBox>(dialog, "waistSpin")->setValue(86);
    EXPECT_EQ(Text(dialog, "fatLabel"), QStringLiteral("17.2 %"));
    Child<QDoubleSpinBox>(dialog, "neckSpin")->setValue(0);
    EXPECT_EQ(Text(dialog, "fatLabel"), QStringLiteral("Height and girths must be greater than zero."));
    Child<QDoubleSpinBox>(dialog, "neckSpin")->setValue(90);
    EXPECT_EQ(Text(dialog, "fatLabel"), QStringLiteral("The waist must be larger than the neck."));
    Child<QDoubleSpinBox>(dialog, "weightSpin")->setValue(0);
    EXPECT_EQ(Text(dialog, "bmiLabel"), QStringLiteral("Enter a weight and a height above zero."));
    toviCloseShippedTool(dialog);
}

// 100 kg for 10 reps must read 133.3 under both estimates. The table has 11 rows; the last is 50 %
// and holds half of 133.3, which is 66.7.
TEST(ShippedTools, OneRepMaxAndHeartRateTables)
{
    QDialog* dialog = toviStartShippedTool(QStringLiteral("One-Rep Max"), QStringLiteral("oneRepMaxDialog"));
    ASSERT_NE(dialog, nullptr);
    Child<QDoubleSpinBox>(dialog, "weightSpin")->setValue(100);
    Child<QSpinBox>(dialog, "repsSpin")->setValue(10);
    EXPECT_EQ(Text(dialog, "epleyLabel"), QStringLiteral("133.3 kg"));
    EXPECT_EQ(Text(dialog, "brzyckiLabel"), QStringLiteral("133.3 kg"));
    auto* table = Child<QTableWidget>(dialog, "percentTable");
    ASSERT_EQ(table->rowCount(), 11);
    EXPECT_EQ(table->item(10, 0)->text(), QStringLiteral("50 %"));
    EXPECT_EQ(table->item(10, 1)->text(), QStringLiteral("66.7 kg"));
    toviCloseShippedTool(dialog);

    dialog = toviStartShippedTool(QStringLiteral("Heart-Rate Zones"), QStringLiteral("heartRateDialog"));
    ASSERT_NE(dialog, nullptr);
    // The estimate for age 30 is expected to be 190, which equals 220 − 30. The zone ranges equal
    // resting plus a share of the 130 between 60 and 190. For example, 60 + 0.5 × 130 = 125, 60 +
    // 0.6 × 130 = 138, and 60 + 0.9 × 130 = 177.
    Child<QSpinBox>(dialog, "restingSpin")->setValue(60);
    Child<QSpinBox>(dialog, "ageSpin")->setValue(30);
    Child<QPushButton>(dialog, "estimateButton")->click();
    EXPECT_EQ(Child<QSpinBox>(dialog, "maximumSpin")->value(), 190);
    table = Child<QTableWidget>(dialog, "zoneTable");
    ASSERT_EQ(table->rowCount(), 5);
    EXPECT_EQ(table->item(0, 2)->text(), QStringLiteral("125-138"));
    EXPECT_EQ(table->item(4, 2)->text(), QStringLiteral("177-190"));
    // A resting rate above the maximum must empty the zone table and show a message, not leave
    // stale rows.
    Child<QSpinBox>(dialog, "restingSpin")->setValue(200);
    EXPECT_EQ(table->rowCount(), 0);
    EXPECT_EQ(Text(dialog, "messageLabel"),
              QStringLiteral("The maximum heart rate must be above the resting heart rate."));
    toviCloseShippedTool(dialog);
}

// Every tool's window closes by its Close button and by Escape, typed where
// the keyboard is (a field of the tool); Enter in a field leaves it open.
TEST(ShippedTools, WindowsCloseByButtonAndEscape)
{
    // Each tool's name is paired with the object name its window is started under.
    const struct
    {
        const char* name;
        const char* window;
    } tools[] = {
        {"BMI & Body Fat", "bodyMassDialog"}, {"Heart-Rate Zones", "heartRateDialog"},
        {"One-Rep Max", "oneRepMaxDialog"},   {"Plate Calculator", "platesDialog"},
        {"Rest Timer", "restTimerDialog"},
    };
    for (const auto& tool : tools)
    {
        SCOPED_TRACE(tool.name);
        // The QPointer turns null if the window is deleted, so later checks can tell a deleted
        // window from a hidden one.
        const auto start = [&]
        { return QPointer<QDialog>(toviStartShippedTool(QString::fromUtf8(tool.name), tool.window)); };
        QPointer<QDialog> dialog = start();
        ASSERT_TRUE(dialog);
        auto* close = Child<QPushButton>(dialog, "closeButton");
        ASSERT_NE(close, nullptr);
        // The '&' of a keyboard shortcut is removed before the caption is compared.
        EXPECT_EQ(close->text().remove(QLatin1Char('&')), QStringLiteral("Close"));
        // isVisibleTo checks that the button would show with the window, whether or not the window
        // is on screen now.
        EXPECT_TRUE(close->isVisibleTo(dialog));
        close->click();
        // Pending deferred deletions run first, so a window that deletes itself on close is
        // already gone. The check accepts either a deleted or a hidden window.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(!dialog || !dialog->isVisible()) << "open after Close";

        dialog = start();
        ASSERT_TRUE(dialog);
        // A spin box is preferred as the field for typing. A line edit is the fallback for a
        // window that has none.
        QWidget* field = dialog->findChild<QAbstractSpinBox*>();
        if (!field)
            field = dialog->findChild<QLineEdit*>();
        ASSERT_NE(field, nullptr);
        field->setFocus();
        // Return in a field must not close the window.
        QTest::keyClick(field, Qt::Key_Return);
        EXPECT_TRUE(dialog && dialog->isVisible()) << "closed by Enter";
        QTest::keyClick(field, Qt::Key_Escape);
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(!dialog || !dialog->isVisible()) << "open after Escape";
        // A window that survived Escape is closed here, so the next tool starts from a clean
        // state.
        if (dialog)
            toviCloseShippedTool(dialog);
    }
}

// InitGoogleTest runs first and takes its own flags out of argv. The QApplication must exist
// before any test builds a widget, and it lives for the whole run.
int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}

// Pictures of the plate calculator and the rest timer as a user sees them,
// drawn for real under Xvfb.

#include "CToviColorScheme.h"
#include "toviScreenshot.h"
#include "toviShippedTools.h"

#include <QDoubleSpinBox>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

TEST(ToolShots, PlateCalculatorAndRestTimer)
{
    QDialog* plates =
        toviStartShippedTool(QStringLiteral("Plate Calculator"), QStringLiteral("platesDialog"));
    ASSERT_NE(plates, nullptr);
    plates->findChild<QDoubleSpinBox*>(QStringLiteral("targetSpin"))->setValue(101);
    const QImage platesShot = shoot(*plates, QStringLiteral("tool-plates"));
    EXPECT_GT(platesShot.width(), 200);
    toviCloseShippedTool(plates);

    QDialog* timer = toviStartShippedTool(QStringLiteral("Rest Timer"), QStringLiteral("restTimerDialog"));
    ASSERT_NE(timer, nullptr);
    timer->findChild<QPushButton*>(QStringLiteral("preset90"))->click();
    const QImage timerShot = shoot(*timer, QStringLiteral("tool-timer"));
    EXPECT_GT(timerShot.width(), 200);
    toviCloseShippedTool(timer);
}

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    // The tools show the program's colour scheme, as they do inside it.
    toviInstallColorScheme();
    return RUN_ALL_TESTS();
}

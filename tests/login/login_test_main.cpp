// Test entry point with the Qt application the login tests need: the login
// object listens on the event loop, and the dialog tests need widgets.
#include <gtest/gtest.h>

#ifdef TOVI_TEST_WIDGETS
#include "CToviColorScheme.h"

#include <QApplication>
using TestApplication = QApplication;
#else
#include <QCoreApplication>
using TestApplication = QCoreApplication;
#endif

int main(int argc, char** argv)
{
    TestApplication app(argc, argv);
#ifdef TOVI_TEST_WIDGETS
    // The dialogs show the program's colour scheme (TOVI_COLOR_SCHEME picks it).
    toviInstallColorScheme();
#endif
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

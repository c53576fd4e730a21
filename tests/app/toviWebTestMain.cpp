// main() of the test programs that show pages: the page engine must be
// prepared before the one QApplication of the program exists, and that
// application must outlive every page.

#include "CToviColorScheme.h"
#include "toviHtmlSetup.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    toviPrepareWebEngine();
    QApplication app(argc, argv);
    toviInstallColorScheme();
    return RUN_ALL_TESTS();
}

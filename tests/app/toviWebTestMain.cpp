// main() of the test programs that show pages: the page engine must be
// prepared before the one QApplication of the program exists, and that
// application must outlive every page.

#include "CToviColorScheme.h"
#include "toviHtmlSetup.h"
#include "toviThemeIcon.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    toviPrepareWebEngine();
    QApplication app(argc, argv);
    toviInstallColorScheme();
    // Plain standard buttons, as the program has them once its dialogs are installed.
    toviInstallPlainButtons();
    return RUN_ALL_TESTS();
}

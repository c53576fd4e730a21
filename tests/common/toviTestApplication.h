#pragma once

// Test helper: the one QApplication of a widget test program, made on first
// use and left to the process's end, so fixtures can simply call it from
// SetUpTestSuite. Null when the program already made a QCoreApplication.
// A program with the program's controls shows their colour scheme, as the
// program does (TOVI_COLOR_SCHEME picks it).

#include <QApplication>

#if __has_include("CToviColorScheme.h")
#include "CToviColorScheme.h"
#define TOVI_TEST_COLOR_SCHEME 1
#endif

inline QApplication* toviTestApplication()
{
    if (QCoreApplication* existing = QCoreApplication::instance())
        return qobject_cast<QApplication*>(existing);
    static int argc = 1;
    static char arg0[] = "tovitest";
    static char* argv[] = {arg0, nullptr};
    auto* app = new QApplication(argc, argv);
#ifdef TOVI_TEST_COLOR_SCHEME
    toviInstallColorScheme();
#endif
    return app;
}

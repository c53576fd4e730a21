#pragma once

// Test helper: the one QApplication of a widget test program, made on first
// use and left to the process's end, so fixtures can simply call it from
// SetUpTestSuite. Null when the program already made a QCoreApplication.

#include <QApplication>

inline QApplication* toviTestApplication()
{
    if (QCoreApplication* existing = QCoreApplication::instance())
        return qobject_cast<QApplication*>(existing);
    static int argc = 1;
    static char arg0[] = "tovitest";
    static char* argv[] = {arg0, nullptr};
    return new QApplication(argc, argv);
}

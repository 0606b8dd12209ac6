#pragma once

#include "platform/WebEngineSetup.h"

#include <QApplication>
#include <QLocale>
#include <QtTest>

// A QtTest main for every test program: the web engine's process setup, a
// widgets application and the French locale the program is written for, so
// that no test depends on the machine's locale.
#define QORV_TEST_MAIN(TestClass)                                                  \
    int main(int argc, char *argv[])                                               \
    {                                                                              \
        WebEngineSetup::prepareProcess();                                          \
        QLocale::setDefault(QLocale(QLocale::French, QLocale::France));            \
        QApplication app(argc, argv);                                              \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                   \
        TestClass tc;                                                              \
        QTEST_SET_MAIN_SOURCE_PATH                                                 \
        return QTest::qExec(&tc, argc, argv);                                      \
    }

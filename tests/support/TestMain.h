#pragma once

#include "XServer.h"

#include "platform/WebEngineSetup.h"

#include <QApplication>
#include <QLocale>
#include <QtTest>

// A QtTest main for every test program: the web engine's process setup, a
// widgets application and the French locale the program is written for, so
// that no test depends on the machine's locale.
template <class TestClass>
int qorvTestMain(int argc, char *argv[])
{
    WebEngineSetup::prepareProcess();
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    TestClass tc;
    return QTest::qExec(&tc, argc, argv);
}

#define QORV_TEST_MAIN(TestClass)                                                  \
    int main(int argc, char *argv[])                                               \
    {                                                                              \
        QTEST_SET_MAIN_SOURCE_PATH                                                 \
        return qorvTestMain<TestClass>(argc, argv);                                \
    }

// The same on a private X server of its own (XServer.h), for the tests that
// send the window system's own events.
#define QORV_XSERVER_TEST_MAIN(TestClass)                                          \
    int main(int argc, char *argv[])                                               \
    {                                                                              \
        XServer server;                                                            \
        if (!server.start()) {                                                     \
            qCritical("No X server (Xvfb) could be started");                       \
            return 1;                                                              \
        }                                                                          \
        QTEST_SET_MAIN_SOURCE_PATH                                                 \
        return qorvTestMain<TestClass>(argc, argv);                                \
    }

#pragma once
// Test programs run on the program's own QApplication, so leave checks and the
// exception edge behave as in the program.
#include "platform/ui/application.h"

#include <QTest>

#define BRONTAVIK_TEST_MAIN(TestClass)                                  \
    int main(int argc, char** argv) {                                   \
        platform::Application app(argc, argv);                          \
        app.setAttribute(Qt::AA_Use96Dpi, true);                        \
        TestClass tc;                                                   \
        QTEST_SET_MAIN_SOURCE_PATH                                      \
        return QTest::qExec(&tc, argc, argv);                           \
    }

// A test program that also runs as the program on an X display of the test's own: started
// again there with `--host` and a row (support/xvfbdisplay.h), it runs hostMain(row) instead.
#define BRONTAVIK_HOST_TEST_MAIN(TestClass, hostMain)                                                      \
    int main(int argc, char** argv) {                                                                      \
        platform::Application app(argc, argv);                                                             \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                                           \
        if (argc > 2 && qstrcmp(argv[1], "--host") == 0) return hostMain(QString::fromLocal8Bit(argv[2])); \
        TestClass tc;                                                                                      \
        QTEST_SET_MAIN_SOURCE_PATH                                                                         \
        return QTest::qExec(&tc, argc, argv);                                                              \
    }

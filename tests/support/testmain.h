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

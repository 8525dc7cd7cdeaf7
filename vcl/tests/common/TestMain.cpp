// The main of every Widgets test program: a QApplication (offscreen under CTest) and the
// Widgets package's start-up; stops before any test when text metrics would be wrong.

#include "draw/canvas/DrawStartup.h"
#include "draw/tests/common/TestFonts.h"
#include "vcl/module/Startup.h"

#include <QApplication>
#include <cstdio>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    // CTest lists the tests by running the program too, without the tests' environment.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    kvt::test::UseTestFonts();
    QApplication app(argc, argv);
    kvt::KVTVclStartup();
    const QString problem = kvt::KVTDrawFontProblem();
    if (!problem.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(problem));
        return 2;
    }
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

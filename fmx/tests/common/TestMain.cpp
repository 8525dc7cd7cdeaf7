// The main of every Quick test program: a QGuiApplication (offscreen, software scene graph
// under CTest) and the package's start-up; stops before any test when text metrics would be
// wrong.

#include "draw/canvas/DrawStartup.h"
#include "draw/tests/common/TestFonts.h"
#include "fmx/module/Startup.h"

#include <QGuiApplication>
#include <QQuickWindow>
#include <cstdio>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    // CTest lists the tests by running the program too, without the tests' environment.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND")) qputenv("QT_QUICK_BACKEND", "software");
    kvt::test::UseTestFonts();
    QGuiApplication app(argc, argv);
    kvt::KVTFmxStartup();
    const QString problem = kvt::KVTDrawFontProblem();
    if (!problem.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(problem));
        return 2;
    }
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

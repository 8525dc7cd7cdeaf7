#pragma once

// The main of the benchmarks that draw: an offscreen application (a QGuiApplication, or the
// QApplication that widgets need) and the drawing package's start-up, then the benchmarks the
// command line selects.

#include "draw/canvas/DrawStartup.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>

namespace kvt::bench {

template <class TApplication = QGuiApplication> int RunDrawBenchmarks(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    TApplication app(argc, argv);
    KVTDrawStartup();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace kvt::bench

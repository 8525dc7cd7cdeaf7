#pragma once

// Benchmarks run beside the application's event loop: this (the user-interface) thread runs the
// loop, where the tools under measure run, and the benchmarks run on a thread of their own,
// ending the loop when they are done.

#include <QCoreApplication>
#include <QMetaObject>
#include <benchmark/benchmark.h>
#include <thread>

namespace kvt::bench {

inline void RunBesideTheEventLoop(QCoreApplication& aApp) {
    std::thread runner([&aApp] {
        benchmark::RunSpecifiedBenchmarks();
        QMetaObject::invokeMethod(&aApp, &QCoreApplication::quit, Qt::QueuedConnection);
    });
    aApp.exec();
    runner.join();
}

} // namespace kvt::bench

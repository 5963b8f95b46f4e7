#pragma once
// The main of a benchmark program whose benchmarks need a Qt application: widgets and charts
// on the offscreen platform unless QT_QPA_PLATFORM names another.
#include <QApplication>
#include <benchmark/benchmark.h>

#define KORU_BENCHMARK_MAIN_QT()                                                                  \
    int main(int argc, char** argv)                                                                \
    {                                                                                              \
        if (qgetenv("QT_QPA_PLATFORM").isEmpty())                                                  \
            qputenv("QT_QPA_PLATFORM", "offscreen");                                               \
        QApplication app(argc, argv);                                                              \
        benchmark::Initialize(&argc, argv);                                                        \
        benchmark::RunSpecifiedBenchmarks();                                                       \
        benchmark::Shutdown();                                                                     \
        return 0;                                                                                  \
    }                                                                                              \
    int main(int, char**)

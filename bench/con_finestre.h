#pragma once
// The body of a benchmark program that builds windows: the application object (offscreen
// unless the environment says otherwise) lives in main, since destroyed among the exit
// handlers, after Qt's own statics, it would crash.
#include "platform/windows/applicazione.h"

#include <benchmark/benchmark.h>

#include <QByteArray>

inline int esegui_con_finestre(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    platform::TApplicazione app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

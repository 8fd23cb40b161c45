#pragma once

// The main of the benchmarks that play the real game beside the builder's test content.
#include <benchmark/benchmark.h>
#include <unistd.h>

namespace bench {

inline int runInGameFolder(int argc, char** argv) {
    // The game reads its libraries and pictures relative to its own folder.
    if (chdir(FW_TEST_DATA "/..") != 0) return 1;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

}  // namespace bench

// Reading and parsing each library the game preloads, on the real content: the work the
// preloader's worker does before the title can be built, library by library, and the memory
// the loaded library holds for as long as it stays registered (`held_MB`, heap in use).
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <string>

#include "fw/assets/AssetLibrary.h"

namespace {

void LibraryLoad(benchmark::State& state, const std::string& name) {
    const std::string path = std::string(GAME_DIR) + "/lib/" + name + ".json";
    for (auto _ : state) benchmark::DoNotOptimize(fw::AssetLibrary::load(path, name));
    const size_t before = mallinfo2().uordblks;
    auto held = fw::AssetLibrary::load(path, name);
    state.counters["held_MB"] = double(mallinfo2().uordblks - before) / (1 << 20);
}

}  // namespace

BENCHMARK_CAPTURE(LibraryLoad, brisol, std::string("brisol"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LibraryLoad, brisol_p, std::string("brisol_p"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LibraryLoad, brisol_evemap, std::string("brisol_evemap"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LibraryLoad, brisol_title, std::string("brisol_title"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LibraryLoad, brisol_option, std::string("brisol_option"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LibraryLoad, brisol_open, std::string("brisol_open"))->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();

// The real game's title on the headless backend with the window left, pass by pass: the
// thread's CPU time of each loop pass (timers, "enterFrame", timelines, and five times a second
// the frame drawn where it changed); the sound of the time passed is mixed outside it. Before
// each pass the caches are filled with other data, as a left window's pass finds them after
// the 16 ms other programs had the core: what such a pass costs is mostly what it reads from
// memory. Reported in microseconds: the median and the mean of all passes (`cpu_median_us`,
// `cpu_mean_us`) and the median of those that drew (`cpu_drawn_median_us`); the window's real
// wake and present are cpu.sh's to measure.
//
// Runs from any folder: it plays in the game folder beside the test content.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <numeric>
#include <vector>

#include "GameFolderMain.h"
#include "GameHarness.h"
#include "ProcessFigures.h"

namespace {

// More than the last-level cache of the machines we measure on.
constexpr size_t kEvictBytes = size_t(64) << 20;

void evictCaches(std::vector<uint8_t>& other, uint8_t round) {
    for (size_t i = 0; i < other.size(); i += 64) other[i] = round;
    benchmark::DoNotOptimize(other.data());
}

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void LeftTitle(benchmark::State& state) {
    gametest::GameHarness game(int(state.range(0)), int(state.range(1)));
    fw::HeadlessBackend& backend = *game.backend;
    fw::Loop& loop = *game.loop;
    backend.setPresentsFrames(true);
    game.start();
    game.driver->wait(2000);  // the title in place, its music playing
    game.driver->deactivate();
    game.driver->wait(2000);
    backend.setCapturesAudio(false);
    std::vector<uint8_t> other(kEvictBytes);
    std::vector<double> all, drawn;
    uint8_t round = 0;
    for (auto _ : state) {
        // As the driver runs a pass, but with the sound of the time passed mixed outside the
        // measure: that is the audio device's work, on a thread of its own.
        const double interval = loop.frameIntervalMs();
        if (backend.nextPassTime() <= backend.now()) backend.setNextPassTime(backend.now() + interval);
        backend.setTime(backend.nextPassTime());
        evictCaches(other, ++round);
        const uint64_t drawnBefore = loop.framesRendered();
        double c0 = bench::threadCpuMs();
        loop.pass();
        double us = (bench::threadCpuMs() - c0) * 1000;
        loop.rethrowPending();
        backend.setNextPassTime(backend.nextPassTime() + interval);
        state.SetIterationTime(us / 1e6);
        all.push_back(us);
        if (loop.framesRendered() != drawnBefore) drawn.push_back(us);
    }
    if (drawn.empty()) {
        state.SkipWithError("the left window drew no frame");
        return;
    }
    state.counters["cpu_median_us"] = median(all);
    state.counters["cpu_mean_us"] = std::accumulate(all.begin(), all.end(), 0.0) / double(all.size());
    state.counters["cpu_drawn_median_us"] = median(drawn);
}

}  // namespace

// Width and height of the window; 600 passes are ten seconds of the game.
BENCHMARK(LeftTitle)->Args({1200, 831})->UseManualTime()->Iterations(600)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) { return bench::runInGameFolder(argc, argv); }

// The real game's opening on the headless backend, pass by pass, paced at 60 Hz: the time of
// each loop pass (events, timers, frame scripts, timelines, the frame drawn where it changed),
// with the longest pass and the median reported at 2400 × 1662 and 1200 × 831. The same figures
// in the thread's own CPU time (`cpu_` counters) leave out the time other processes took the
// core from it, which on a busy machine is most of what makes one pass longer than the next;
// `cpu_whole_median_ms` is the median of the passes that drew the whole frame, steadier than
// the longest. Beside them, the floor of the same run (`floor_frame_ms`, paced the same way): the
// least a pass that changes the whole window costs, every pixel of the window's own pixels
// (where frames are drawn) written once and shown. The passes begin shortly before the opening
// does; `cpu_start_ms` is the pass that begins it. Before them, the title's last three seconds
// (while the opening's first frame is prepared ahead) are played pass by pass at the same pace:
// `title_longest_ms` and `cpu_title_longest_ms` are the longest of those passes. `rss_title_mb`
// and `rss_opening_mb` are the resident memory at the title's end and at the opening's end.
// With OPENING_HASHES set, a hash of the shown frame after every pass is printed to stderr, so
// that two builds can be checked to show the same pixels.
//
// Runs from any folder: it plays in the game folder beside the test content.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "GameFolderMain.h"
#include "FrameHash.h"
#include "GameHarness.h"
#include "ProcessFigures.h"
#include "WholeFrameFloor.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kFrameInterval = std::chrono::microseconds(16667);
// The opening starts when the title has been left alone for 10 s: the passes are measured from
// a little before, so that the pass that begins it (its first drawing) is among them.
constexpr double kTitleWaitMs = 9900;
// The title's passes measured: its last three seconds before the opening is awaited.
constexpr double kTitleMeasuredFromMs = 6900;

bool inOpening(const DocumentClass& shell) {
    return shell._setOpening && shell._setOpening->visible() && shell._setOpening->isPlaying();
}

void Opening(benchmark::State& state) {
    gametest::GameHarness game(int(state.range(0)), int(state.range(1)));
    game.backend->setPresentsFrames(true);
    const auto& shell = *game.start();
    const bool hashes = std::getenv("OPENING_HASHES") != nullptr;
    const int width = int(state.range(0)), height = int(state.range(1));
    auto hashPass = [&](int pass, double cpuMs) {
        if (hashes)
            std::fprintf(stderr, "pass %d %016llx %.2f\n", pass, (unsigned long long)bench::frameHash(*game.backend, width, height), cpuMs);
    };
    game.driver->wait(kTitleMeasuredFromMs);
    double titleLongest = 0, cpuTitleLongest = 0;
    int pass = 0;
    {
        auto next = Clock::now();
        const int titlePasses = int((kTitleWaitMs - kTitleMeasuredFromMs) * 60 / 1000);
        for (int i = 0; i < titlePasses; ++i) {
            next += kFrameInterval;
            std::this_thread::sleep_until(next);
            auto t0 = Clock::now();
            double c0 = bench::threadCpuMs();
            game.driver->frames(1);
            const double cpuMs = bench::threadCpuMs() - c0;
            cpuTitleLongest = std::max(cpuTitleLongest, cpuMs);
            titleLongest = std::max(titleLongest, std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
            hashPass(pass++, cpuMs);
        }
    }
    const double rssTitle = double(bench::statusKb("VmRSS:")) / 1024;
    if (inOpening(shell)) {
        state.SkipWithError("the opening started before the passes measured");
        return;
    }
    std::vector<double> passes, cpu, cpuWhole;
    double cpuStart = -1;
    auto next = Clock::now();
    for (auto _ : state) {
        next += kFrameInterval;
        std::this_thread::sleep_until(next);
        auto t0 = Clock::now();
        double c0 = bench::threadCpuMs();
        const uint64_t drawnBefore = game.loop->framesRendered();
        game.driver->frames(1);
        cpu.push_back(bench::threadCpuMs() - c0);
        if (game.loop->framesRendered() != drawnBefore && game.loop->lastFrameWhole()) cpuWhole.push_back(cpu.back());
        if (cpuStart < 0 && inOpening(shell)) cpuStart = cpu.back();
        double seconds = std::chrono::duration<double>(Clock::now() - t0).count();
        state.SetIterationTime(seconds);
        passes.push_back(seconds * 1000);
        hashPass(pass++, cpu.back());
    }
    const double rssOpening = double(bench::statusKb("VmRSS:")) / 1024;
    if (cpuStart < 0) {
        state.SkipWithError("the opening did not start");
        return;
    }
    state.counters["cpu_start_ms"] = cpuStart;
    state.counters["title_longest_ms"] = titleLongest;
    state.counters["cpu_title_longest_ms"] = cpuTitleLongest;
    state.counters["rss_title_mb"] = rssTitle;
    state.counters["rss_opening_mb"] = rssOpening;
    std::sort(passes.begin(), passes.end());
    std::sort(cpu.begin(), cpu.end());
    std::sort(cpuWhole.begin(), cpuWhole.end());
    state.counters["cpu_whole_median_ms"] = cpuWhole.empty() ? 0 : cpuWhole[cpuWhole.size() / 2];
    state.counters["floor_frame_ms"] = bench::wholeFrameFloorMs(*game.backend, game.loop->stage()->stageWidth(),
                                                         game.loop->stage()->stageHeight());
    state.counters["longest_ms"] = passes.back();
    state.counters["median_ms"] = passes[passes.size() / 2];
    state.counters["p95_ms"] = passes[passes.size() * 95 / 100];
    state.counters["cpu_longest_ms"] = cpu.back();
    state.counters["cpu_p95_ms"] = cpu[cpu.size() * 95 / 100];
    state.counters["frames_drawn"] = double(game.loop->framesRendered());
}

}  // namespace

// Width and height of the window; the opening lasts about 600 passes.
BENCHMARK(Opening)
    ->Args({2400, 1662})
    ->Args({1200, 831})
    ->UseManualTime()
    ->Iterations(540)
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return bench::runInGameFolder(argc, argv); }

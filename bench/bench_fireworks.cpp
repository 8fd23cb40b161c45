// The completion's fireworks on the real game and content, on the headless backend, at
// 2400 × 1662 and 1200 × 831: a puzzle of 8 × 6 is started from the shell, cut and solved by
// clicks as a player would (a few passes carrying each piece), then its completion is played
// for 600 passes paced at 60 Hz. Each pass is timed in the loop thread's CPU time (`cpu_`
// counters: the longest, the 95th percentile and the median), which leaves out what other
// processes of a busy machine took of the core, and in wall time. Beside them, the floor of the same run (`floor_frame_ms`): the
// median CPU time of writing every pixel of the window once and showing it, paced alike.
// `rss_cut_mb` is the resident memory with the puzzle just cut, `rss_end_mb` after the
// fireworks.
// With FIREWORKS_HASHES set, a hash of the shown frame after every firework pass is printed to
// stderr, so that two builds can be checked to show the same pixels; with FIREWORKS_SHOTS=FOLDER,
// a few of the frames are written there as PNGs.
//
// Runs from any folder: it plays in the game folder beside the test content.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "FrameHash.h"
#include "GameFolderMain.h"
#include "GameHarness.h"
#include "ProcessFigures.h"
#include "Tap.h"
#include "WholeFrameFloor.h"
#include "puzzle/GamePazzle.h"
#include "shell/Main.h"

namespace {

using bench::Clock;
using bench::msSince;
using bench::threadCpuMs;
constexpr auto kFrameInterval = std::chrono::microseconds(16667);
// The least time a player takes from seeing the puzzle's dialog to clicking its button, in
// passes: counted, not timed, so that a busy machine plays the same passes (each may draw a
// random number) and two builds show the same frames.
constexpr int kReactionPasses = 12;
// Passes between picking a piece up and placing it (100 ms).
constexpr int kCarryPasses = 6;

// Runs one loop pass at the frame rate's pace.
struct Pacer {
    explicit Pacer(gametest::GameHarness& h) : h(h) {}
    void wait() {
        next += kFrameInterval;
        std::this_thread::sleep_until(next);
    }
    void pass() {
        wait();
        h.driver->frames(1);
    }
    gametest::GameHarness& h;
    Clock::time_point next = Clock::now();
};

// Clicks where the pointer reaches the object; false when no point does.
bool clickWhereReached(gametest::GameHarness& h, const fw::DisplayObject& object) {
    auto at = headless::findReachablePoint(h.loop->stage(), object);
    if (!at) return false;
    h.driver->click(at->x, at->y);
    return true;
}

// Solves the puzzle by clicks: the topmost piece of the pile a click reaches, then, the passes
// of a quick player's carry later, its slot.
bool solveByClicks(gametest::GameHarness& h, Pacer& pacer, GamePazzle& p) {
    for (int guard = 0; guard < 5000 && p._P->numChildren() > 0; ++guard) {
        fw::DisplayObjectPtr piece;
        for (int i = p._P->numChildren() - 1; i >= 0 && !piece; --i)
            if (headless::findReachablePoint(h.loop->stage(), *p._P->getChildAt(i))) piece = p._P->getChildAt(i);
        if (!piece || !clickWhereReached(h, *piece)) return false;
        for (int i = 0; i < kCarryPasses; ++i) pacer.pass();
        fw::DisplayObjectPtr slot;
        for (int i = p._PS->numChildren() - 1; i >= 0 && !slot; --i)
            if (auto c = p._PS->getChildAt(i); c->name() == piece->name() && c->visible()) slot = c;
        if (!slot || !clickWhereReached(h, *slot)) return false;
    }
    return p._P->numChildren() == 0;
}

void Fireworks(benchmark::State& state) {
    const int width = int(state.range(0)), height = int(state.range(1));
    gametest::GameHarness h(width, height);
    h.backend->setPresentsFrames(true);
    h.start();
    Main* m = h.shell.get();
    m->RemoveTitle();
    Pacer pacer(h);
    pacer.pass();
    // The puzzle's dialog names its pictures, the player clicks its button a moment later.
    m->expectPazzle("comic", "c01");
    for (int i = 0; i < kReactionPasses; ++i) pacer.pass();
    m->goPazzle("comic", 0, "c01", 8, 6);
    GamePazzle& p = *m->_bornPazzle;
    while (p.LoadingTimer->running()) pacer.pass();
    pacer.pass();
    const double rssCut = double(bench::statusKb("VmRSS:")) / 1024;
    if (!solveByClicks(h, pacer, p) || !p._PazzleOk->visible()) {
        state.SkipWithError("the puzzle was not solved");
        return;
    }
    const bool hashes = std::getenv("FIREWORKS_HASHES") != nullptr;
    std::vector<double> cpu, wall;
    for (auto _ : state) {
        pacer.wait();
        const auto t0 = Clock::now();
        const double c0 = threadCpuMs();
        h.driver->frames(1);
        cpu.push_back(threadCpuMs() - c0);
        wall.push_back(msSince(t0));
        state.SetIterationTime(wall.back() / 1000);
        if (hashes)
            std::fprintf(stderr, "fireworks %d %016llx\n", int(cpu.size()),
                         (unsigned long long)bench::frameHash(*h.backend, width, height));
        if (const char* folder = std::getenv("FIREWORKS_SHOTS"); folder && cpu.size() % 150 == 30)
            h.driver->shot(std::string(folder) + "/fireworks-" + std::to_string(width) + "x" + std::to_string(height) +
                           "-" + std::to_string(cpu.size()) + ".png");
    }
    state.counters["rss_cut_mb"] = rssCut;
    state.counters["rss_end_mb"] = double(bench::statusKb("VmRSS:")) / 1024;
    std::sort(cpu.begin(), cpu.end());
    std::sort(wall.begin(), wall.end());
    state.counters["longest_ms"] = wall.back();
    state.counters["cpu_longest_ms"] = cpu.back();
    state.counters["cpu_p95_ms"] = cpu[cpu.size() * 95 / 100];
    state.counters["cpu_median_ms"] = cpu[cpu.size() / 2];
    state.counters["floor_frame_ms"] = bench::wholeFrameFloorMs(*h.backend, width, height);
}

}  // namespace

// Width and height of the window; 600 passes of fireworks.
BENCHMARK(Fireworks)
    ->Args({2400, 1662})
    ->Args({1200, 831})
    ->UseManualTime()
    ->Iterations(600)
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return bench::runInGameFolder(argc, argv); }

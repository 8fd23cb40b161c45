// The cutting of a puzzle on the real shell and content, rendered on the headless backend at
// the default window: the longest loop pass while a story picture (1600 × 1108) is cut into
// 8 × 6 and into 16 × 12 pieces, one piece a pass, and the time to cut the whole puzzle. The
// start (the picture and the board texture decoded, the grid laid out) is timed on its own.
// The reported time of each benchmark is the longest cutting pass of an iteration (manual time);
// the first iteration's first pass also draws the puzzle's screen for the first time.
// Then the longest pass while a held piece is carried over the full pile of such a puzzle: the
// top piece picked up and the pointer swept across the pile area and back, one step a pass.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "ProcessFigures.h"
#include "GameHarness.h"
#include "puzzle/GamePazzle.h"
#include "shell/Main.h"

namespace {

using bench::Clock;
using bench::msSince;

// The shell with its title gone, rendering every pass, as a puzzle is entered from the map.
struct PuzzleBench {
    PuzzleBench() {
        if (chdir(GAME_DIR) != 0) throw std::runtime_error("cannot enter the game folder");
        h = std::make_unique<gametest::GameHarness>();
        h->backend->setPresentsFrames(true);
        m = h->start().get();
        m->RemoveTitle();
        h->driver->frames(2);
    }

    std::unique_ptr<gametest::GameHarness> h;
    Main* m = nullptr;
};

void cutPuzzle(benchmark::State& state, int columns, int rows) {
    PuzzleBench b;
    double longest = 0, whole = 0, starts = 0;
    std::vector<double> passes;
    for (auto _ : state) {
        auto start = Clock::now();
        b.m->goPazzle("comic", 0, "c01", columns, rows);
        GamePazzle& p = *b.m->_bornPazzle;
        starts += msSince(start);
        double worst = 0;
        while (p.LoadingTimer->running()) {
            auto t0 = Clock::now();
            b.h->driver->frames(1);
            passes.push_back(msSince(t0));
            worst = std::max(worst, passes.back());
        }
        whole += msSince(start);
        longest = std::max(longest, worst);
        state.SetIterationTime(worst / 1000.0);
    }
    state.counters["longest_pass_ms"] = longest;
    std::sort(passes.begin(), passes.end());
    state.counters["median_pass_ms"] = passes.empty() ? 0 : passes[passes.size() / 2];
    state.counters["whole_cut_ms"] = benchmark::Counter(whole, benchmark::Counter::kAvgIterations);
    state.counters["start_ms"] = benchmark::Counter(starts, benchmark::Counter::kAvgIterations);
    state.counters["pieces"] = columns * rows;
}

void BM_Cut8x6(benchmark::State& state) { cutPuzzle(state, 8, 6); }
BENCHMARK(BM_Cut8x6)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_Cut16x12(benchmark::State& state) { cutPuzzle(state, 16, 12); }
BENCHMARK(BM_Cut16x12)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// Passes of one sweep across the pile and back.
constexpr int kSweepPasses = 120;

void carryOverPile(benchmark::State& state, int columns, int rows) {
    PuzzleBench b;
    b.m->goPazzle("comic", 0, "c01", columns, rows);
    GamePazzle& p = *b.m->_bornPazzle;
    while (p.LoadingTimer->running()) b.h->driver->frames(1);
    b.h->driver->frames(2);
    // The top piece of the pile, picked up where a click surely reaches it: near its corner.
    auto piece = p._P->getChildAt(p._P->numChildren() - 1);
    auto corner = piece->localToGlobal({4, 4});
    b.h->driver->click(corner.x, corner.y);
    if (p.MouseTarName != piece->name()) {
        state.SkipWithError("the top piece was not picked up");
        return;
    }
    b.h->driver->frames(1);
    const auto pile = p._StageP->getBounds(b.h->loop->stage().get());  // in window pixels
    double longest = 0, total = 0;
    int passes = 0;
    for (auto _ : state) {
        double worst = 0;
        for (int i = 0; i < kSweepPasses; ++i) {
            const double t = double(i < kSweepPasses / 2 ? i : kSweepPasses - i) / (kSweepPasses / 2);
            auto t0 = Clock::now();
            b.h->driver->move(pile.x + pile.width * t, pile.y + pile.height * (0.25 + 0.5 * t));
            b.h->driver->frames(1);
            const double pass = msSince(t0);
            worst = std::max(worst, pass);
            total += pass;
            ++passes;
        }
        if (!p.getMP()) state.SkipWithError("the piece was dropped");
        longest = std::max(longest, worst);
        state.SetIterationTime(worst / 1000.0);
    }
    state.counters["longest_pass_ms"] = longest;
    state.counters["mean_pass_ms"] = passes ? total / passes : 0;
    state.counters["pieces"] = columns * rows;
}

void BM_Carry8x6(benchmark::State& state) { carryOverPile(state, 8, 6); }
BENCHMARK(BM_Carry8x6)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_Carry16x12(benchmark::State& state) { carryOverPile(state, 16, 12); }
BENCHMARK(BM_Carry16x12)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();

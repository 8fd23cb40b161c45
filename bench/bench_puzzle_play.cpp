// The longest loop pass of the puzzle while a held piece is carried over the full pile, on the
// real shell and content, rendered on the headless backend at the default window: the puzzle
// of the first story picture cut whole (8 × 6, and 16 × 12 to show how the cost grows), the
// top piece of the pile picked up, and the pointer swept to and fro across the pile area, one
// step a pass. The reported time of each benchmark is that longest pass (manual time).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <stdexcept>

#include "GameHarness.h"
#include "puzzle/GamePazzle.h"
#include "shell/Main.h"

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point t0) { return std::chrono::duration<double, std::milli>(Clock::now() - t0).count(); }

// Passes of one sweep across the pile and back.
constexpr int kSweepPasses = 120;

struct PuzzleBench {
    PuzzleBench(int columns, int rows) {
        if (chdir(GAME_DIR) != 0) throw std::runtime_error("cannot enter the game folder");
        h = std::make_unique<gametest::GameHarness>();
        h->backend->setPresentsFrames(true);
        m = h->start().get();
        m->RemoveTitle();
        m->goPazzle("comic", 0, "c01", columns, rows);
        scene = m->_bornPazzle.get();
        for (int pass = 0; pass < 100000 && scene->LoadingTimer->running(); ++pass) h->driver->frames(1);
        h->driver->frames(2);
    }

    // Picks the top piece of the pile up where a click reaches it: its top-left corner.
    void pickUp() {
        auto piece = scene->_P->getChildAt(scene->_P->numChildren() - 1);
        auto corner = piece->localToGlobal({4, 4});
        h->driver->click(corner.x, corner.y);
        if (scene->MouseTarName != piece->name()) throw std::runtime_error("the top piece was not picked up");
        h->driver->frames(1);
    }

    std::unique_ptr<gametest::GameHarness> h;
    Main* m = nullptr;
    GamePazzle* scene = nullptr;
};

void BM_PassCarryingAPieceOverThePile(benchmark::State& state) {
    PuzzleBench b(int(state.range(0)), int(state.range(1)));
    b.pickUp();
    // The pile area in window pixels.
    auto pile = b.scene->_StageP->getBounds(b.h->loop->stage().get());
    double longest = 0, total = 0;
    int passes = 0;
    for (auto _ : state) {
        double worst = 0;
        for (int i = 0; i < kSweepPasses; ++i) {
            const double t = double(i < kSweepPasses / 2 ? i : kSweepPasses - i) / (kSweepPasses / 2);
            const double x = pile.x + pile.width * t, y = pile.y + pile.height * (0.25 + 0.5 * t);
            auto t0 = Clock::now();
            b.h->driver->move(x, y);
            b.h->driver->frames(1);
            const double pass = msSince(t0);
            worst = std::max(worst, pass);
            total += pass;
            ++passes;
        }
        if (b.scene->getMP() == nullptr) state.SkipWithError("the piece was dropped");
        longest = std::max(longest, worst);
        state.SetIterationTime(worst / 1000.0);
    }
    state.counters["longest_pass_ms"] = longest;
    state.counters["mean_pass_ms"] = passes ? total / passes : 0;
    state.counters["pieces"] = double(b.scene->count_max);
}
BENCHMARK(BM_PassCarryingAPieceOverThePile)
    ->Args({8, 6})
    ->Args({16, 12})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

}  // namespace

BENCHMARK_MAIN();

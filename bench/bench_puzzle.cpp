// The cutting of a puzzle on the real shell and content, rendered on the headless backend at
// the default window: the longest loop pass while a story picture (1600 × 1108) is cut into
// 8 × 6 and into 16 × 12 pieces, one piece a pass, and the time to cut the whole puzzle.
// The puzzle is started from inside a pass, as the map's button starts it, a player's reaction
// (kReactionMs) after its dialog opened and so named the puzzle's pictures to be decoded
// ahead, the loop running its passes at the frame rate meanwhile (the longest of them in CPU
// time: dialog_pass, and first_dialog_pass for the run's first dialog): that pass takes the pictures, lays out the grid and, since the loop draws after its
// handlers, draws the puzzle's screen and the loading box; it is timed on its own (start, the
// mean of the iterations; first_start, the first, which also makes the scene and draws its
// screen for the first time).
// The reported time of each benchmark is the longest cutting pass of an iteration (manual
// time); the first cutting pass of the run and the last (the loading box closed, the
// thumbnail shown) are reported on their own. Passes are also timed in the loop thread's CPU
// time, which leaves out what other processes of a busy machine took of the core.
// Then the longest pass while a held piece is carried over the full pile of such a puzzle: the
// top piece picked up and the pointer swept across the pile area and back, one step a pass.
// With PUZZLE_HASHES set, a hash of the shown frame after every cutting and carrying pass is
// printed to stderr, so that two builds can be compared pass by pass.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

#include "FrameHash.h"
#include "ProcessFigures.h"
#include "GameHarness.h"
#include "Tap.h"
#include "puzzle/GamePazzle.h"
#include "shell/Main.h"

namespace {

using bench::Clock;
using bench::msSince;
using bench::threadCpuMs;

// The least time a player takes from seeing a dialog to clicking its button.
constexpr int kReactionMs = 200;

// Prints the hash of the frame shown after a pass, when PUZZLE_HASHES asks for them.
void hashPass(gametest::GameHarness& h, const char* what, int pass) {
    static const bool hashes = std::getenv("PUZZLE_HASHES") != nullptr;
    if (!hashes) return;
    const auto& stage = *h.loop->stage();
    std::fprintf(stderr, "%s %d %016llx\n", what, pass,
                 (unsigned long long)bench::frameHash(*h.backend, int(stage.stageWidth()), int(stage.stageHeight())));
}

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

    // What the puzzle's dialog does when it opens, and the player's reaction to it, during which
    // the loop runs its passes at the frame rate. Returns the longest of those passes in CPU
    // time, the first counting the dialog's offer made in it.
    double openDialog() {
        const auto opened = Clock::now();
        double longest = 0;
        bool first = true;
        while (msSince(opened) < kReactionMs) {
            const auto t0 = Clock::now();
            const double cpu0 = threadCpuMs();
            if (first) m->expectPazzle("comic", "c01");
            first = false;
            h->driver->frames(1);
            longest = std::max(longest, threadCpuMs() - cpu0);
            const double rest = h->loop->frameIntervalMs() - msSince(t0);
            if (rest > 0) std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(rest));
        }
        return longest;
    }

    // Runs one pass in which the puzzle is started by a handler, as a click on the map's button
    // starts it. Returns the pass's time, wall and CPU.
    std::pair<double, double> startInPass(int columns, int rows) {
        auto& stage = *h->loop->stage();
        fw::Listener once;
        once = fw::Listener([this, &stage, &once, columns, rows](fw::Event&) {
            stage.removeEventListener(fw::Event::ENTER_FRAME, once);
            m->goPazzle("comic", 0, "c01", columns, rows);
        });
        stage.addEventListener(fw::Event::ENTER_FRAME, once);
        auto t0 = Clock::now();
        const double cpu0 = threadCpuMs();
        h->driver->frames(1);
        return {msSince(t0), threadCpuMs() - cpu0};
    }

    std::unique_ptr<gametest::GameHarness> h;
    Main* m = nullptr;
};

void cutPuzzle(benchmark::State& state, int columns, int rows) {
    PuzzleBench b;
    double longest = 0, whole = 0, starts = 0, startsCpu = 0, firstStartCpu = -1, first = -1, firstCpu = -1, last = 0,
           lastCpu = 0, dialogCpu = 0, firstDialogCpu = -1, longestCpu = 0;
    std::vector<double> passes;
    for (auto _ : state) {
        const double dialog = b.openDialog();
        dialogCpu = std::max(dialogCpu, dialog);
        if (firstDialogCpu < 0) firstDialogCpu = dialog;
        auto start = Clock::now();
        auto [startPass, startCpu] = b.startInPass(columns, rows);
        starts += startPass;
        startsCpu += startCpu;
        if (firstStartCpu < 0) firstStartCpu = startCpu;
        GamePazzle& p = *b.m->_bornPazzle;
        double worst = 0, pass = 0, passCpu = 0;
        while (p.LoadingTimer->running()) {
            auto t0 = Clock::now();
            const double cpu0 = threadCpuMs();
            b.h->driver->frames(1);
            pass = msSince(t0);
            passCpu = threadCpuMs() - cpu0;
            hashPass(*b.h, "cut", int(passes.size()));
            if (first < 0) {
                first = pass;
                firstCpu = passCpu;
            }
            passes.push_back(pass);
            worst = std::max(worst, pass);
            longestCpu = std::max(longestCpu, passCpu);
        }
        whole += msSince(start);
        longest = std::max(longest, worst);
        last = std::max(last, pass);
        lastCpu = std::max(lastCpu, passCpu);
        state.SetIterationTime(worst / 1000.0);
    }
    state.counters["longest_pass_ms"] = longest;
    state.counters["longest_pass_cpu_ms"] = longestCpu;
    std::sort(passes.begin(), passes.end());
    state.counters["median_pass_ms"] = passes.empty() ? 0 : passes[passes.size() / 2];
    state.counters["first_pass_ms"] = first;
    state.counters["first_pass_cpu_ms"] = firstCpu;
    state.counters["last_pass_ms"] = last;
    state.counters["last_pass_cpu_ms"] = lastCpu;
    state.counters["whole_cut_ms"] = benchmark::Counter(whole, benchmark::Counter::kAvgIterations);
    state.counters["start_ms"] = benchmark::Counter(starts, benchmark::Counter::kAvgIterations);
    state.counters["start_cpu_ms"] = benchmark::Counter(startsCpu, benchmark::Counter::kAvgIterations);
    state.counters["first_start_cpu_ms"] = firstStartCpu;
    state.counters["dialog_pass_cpu_ms"] = dialogCpu;
    state.counters["first_dialog_pass_cpu_ms"] = firstDialogCpu;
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
    b.openDialog();
    b.startInPass(columns, rows);
    GamePazzle& p = *b.m->_bornPazzle;
    while (p.LoadingTimer->running()) b.h->driver->frames(1);
    b.h->driver->frames(2);
    // The top piece of the pile, picked up at a point where the pointer reaches it: the board's
    // slots reach a little below the board and may lie over a piece near its top.
    auto piece = p._P->getChildAt(p._P->numChildren() - 1);
    if (auto at = headless::findReachablePoint(b.h->loop->stage(), *piece)) b.h->driver->click(at->x, at->y);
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
            hashPass(*b.h, "carry", passes);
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

// What each screen of the real game costs with nothing moving but what it animates itself, on
// the headless backend: the title, a story page typed whole and waiting for its click, the map
// with its loading passes done, and a puzzle of 8 × 6 just cut. On each, after the screen has
// settled, 600 passes (ten seconds of the game; five on the title, before its opening) are run
// on the virtual clock and timed in the loop thread's CPU time: `<screen>_cpu_mean_us` is the
// mean pass and `<screen>_core_pct` the share of a core that makes at 60 passes a second (the
// window's own present and wake are cpu.sh's to measure). `<screen>_rss_mb` is the resident memory on that screen; the sound
// mixed is not kept, as an audio device keeps none.
// With IDLE_HASHES set, a hash of the shown frame after every measured pass is printed to
// stderr, so that two builds can be checked to show the same pixels; with IDLE_SHOTS=FOLDER, the
// last frame of each screen is written there as a PNG.
// With IDLE_COLD set, the caches are filled with other data before each pass, as a real window's
// pass finds them after the 16 ms other programs had the core (the resident figures then count
// the 64 MB of that data too).
//
// Runs from any folder: it plays in the game folder beside the test content.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <numeric>
#include <optional>
#include <string>
#include <vector>

#include "FrameHash.h"
#include "GameFolderMain.h"
#include "GameHarness.h"
#include "ProcessFigures.h"
#include "Tap.h"
#include "event/EventNames.h"
#include "fw/display/DisplayObjectContainer.h"
#include "fw/display/Stage.h"
#include "puzzle/GamePazzle.h"
#include "save/SaveNames.h"
#include "shell/Main.h"
#include "shell/ShellNames.h"

namespace {

constexpr int kPasses = 600;

// Clicks the topmost shown object that PATH names, where the pointer reaches it.
bool tap(gametest::GameHarness& h, const std::string& path) {
    std::optional<fw::Point> at;
    try {
        at = headless::findTapPoint(h.loop->stage(), path, true);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return false;
    }
    if (!at) return false;
    h.driver->click(at->x, at->y);
    return true;
}

// More than the last-level cache of the machines we measure on.
constexpr size_t kEvictBytes = size_t(64) << 20;

// Times `passes` passes of the screen in front into the state's counters, under `screen`.
void measure(benchmark::State& state, gametest::GameHarness& h, const std::string& screen, int passes = kPasses) {
    static const bool cold = std::getenv("IDLE_COLD") != nullptr;
    static std::vector<uint8_t> other(cold ? kEvictBytes : 0);
    static const bool hashes = std::getenv("IDLE_HASHES") != nullptr;
    const auto& stage = *h.loop->stage();
    const int width = int(stage.stageWidth()), height = int(stage.stageHeight());
    std::vector<double> us;
    for (int i = 0; i < passes; ++i) {
        for (size_t b = 0; b < other.size(); b += 64) other[b] = uint8_t(i);
        benchmark::DoNotOptimize(other.data());
        const double c0 = bench::threadCpuMs();
        h.driver->frames(1);
        us.push_back((bench::threadCpuMs() - c0) * 1000);
        if (hashes) std::fprintf(stderr, "%s %d %016llx\n", screen.c_str(), i, (unsigned long long)bench::frameHash(*h.backend, width, height));
    }
    if (const char* folder = std::getenv("IDLE_SHOTS"))
        h.driver->shot(std::string(folder) + "/" + screen + "-" + std::to_string(width) + "x" + std::to_string(height) + ".png");
    const double mean = std::accumulate(us.begin(), us.end(), 0.0) / double(us.size());
    state.counters[screen + "_cpu_mean_us"] = mean;
    state.counters[screen + "_core_pct"] = mean * 60 / 1e6 * 100;
    state.counters[screen + "_rss_mb"] = double(bench::statusKb("VmRSS:")) / 1024;
}

void Idle(benchmark::State& state) {
    gametest::GameHarness h(int(state.range(0)), int(state.range(1)));
    h.backend->setPresentsFrames(true);
    // The sound mixed is not kept, as a player's audio device keeps none of it.
    h.backend->setCapturesAudio(false);
    Main& m = *h.start();
    for (auto _ : state) {
        // The opening comes after ten seconds of the title: five of them are measured.
        h.driver->wait(3000);
        measure(state, h, "title", kPasses / 2);
        // A new game in the first slot: its first event, its first page typed whole.
        // The title's own start button: the save screen holds one of that name too.
        auto start = m._setTitle->getChildByName(names::shell::kStartButton);
        auto at = start ? headless::findReachablePoint(h.loop->stage(), *start) : std::nullopt;
        if (!at) {
            state.SkipWithError("no start button");
            return;
        }
        h.driver->click(at->x, at->y);
        h.driver->wait(500);
        for (const std::string& path : {std::string(names::save::kOverlayName) + "/" + names::save::kSlotButtonPrefix + "0",
                                         std::string(names::save::kDialogName) + "/" + names::save::kYes}) {
            if (!tap(h, path)) {
                state.SkipWithError(("no new game: " + path + " not shown").c_str());
                return;
            }
            h.driver->wait(500);
        }
        h.driver->wait(6000);
        measure(state, h, "event");
        // Read to the map, a click a page.
        for (int clicks = 0; clicks < 5000 && m.StageIndex == m.StageIndex_Event; ++clicks) {
            tap(h, names::event::kStageButton);
            h.driver->wait(100);
        }
        if (m.StageIndex != m.StageIndex_Main) {
            state.SkipWithError("the map was not reached");
            return;
        }
        h.driver->wait(8000);
        measure(state, h, "map");
        m.expectPazzle("comic", "c01");
        h.driver->wait(200);
        m.goPazzle("comic", 0, "c01", 8, 6);
        GamePazzle& p = *m._bornPazzle;
        while (p.LoadingTimer->running()) h.driver->frames(1);
        h.driver->wait(1000);
        measure(state, h, "puzzle");
    }
}

}  // namespace

// Width and height of the window.
BENCHMARK(Idle)->Args({1200, 831})->Args({2400, 1662})->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return bench::runInGameFolder(argc, argv); }

// The event map while it builds itself, on the real shell and content, rendered on the
// headless backend at the default window: the longest loop pass of the loading passes (under
// the title) and of the chip pass a new game asks for; and the time from the click that ends
// the last event of "comic" to a map the player can use, for a player who starts a new game at
// once and reads "comic" as fast as clicks allow. Then the longest pass while the built map is
// dragged on its bar. The reported time of each benchmark is that longest pass, or that time
// (manual time).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <string>

#include "ProcessFigures.h"
#include "GameHarness.h"
#include "event/EventNames.h"
#include "map/EveMap.h"
#include "map/MapSteps.h"
#include "shell/Main.h"
#include "shell/TitleSteps.h"

namespace {

using bench::Clock;
using bench::msSince;

// The CPU time of this thread: on a busy machine a pass's wall time also holds the time other
// processes had the core.
double threadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

struct Longest {
    double wall = 0, cpu = 0, total = 0;
    int passes = 0;
};

// The shell just made, its map's loading passes not begun, rendering every pass.
struct MapBench {
    MapBench() {
        if (chdir(GAME_DIR) != 0) throw std::runtime_error("cannot enter the game folder");
        h = std::make_unique<gametest::GameHarness>();
        h->backend->setPresentsFrames(true);
        m = h->start().get();
        map = m->_bornEveMap.get();
    }

    bool passRunning() const { return map->loadingTimer && map->loadingTimer->running(); }

    // Runs passes while the map's timer runs: the longest pass in wall and in CPU time, the
    // sum of their wall times and how many there were.
    Longest timePasses() {
        Longest l;
        while (passRunning() && l.passes < 100000) {
            auto t0 = Clock::now();
            const double c0 = threadCpuMs();
            h->driver->frames(1);
            const double pass = msSince(t0);
            l.wall = std::max(l.wall, pass);
            l.cpu = std::max(l.cpu, threadCpuMs() - c0);
            l.total += pass;
            ++l.passes;
        }
        return l;
    }

    std::unique_ptr<gametest::GameHarness> h;
    Main* m = nullptr;
    EveMap* map = nullptr;
};

void BM_LongestPassWhileTheMapLoads(benchmark::State& state) {
    Longest loading, chips;
    double loadingTotal = 0, chipsTotal = 0;
    for (auto _ : state) {
        MapBench b;
        // The title's first frame is drawn whole; that pass is the title's, not the map's.
        b.map->loadingTimer->stop();
        b.h->driver->frames(1);
        b.map->loadingTimer->start();
        const Longest l = b.timePasses();
        // A new game: every chip drawn for level 0, one event per pass.
        b.map->init_reset();
        const Longest c = b.timePasses();
        loading = {std::max(loading.wall, l.wall), std::max(loading.cpu, l.cpu), 0, l.passes};
        chips = {std::max(chips.wall, c.wall), std::max(chips.cpu, c.cpu), 0, c.passes};
        loadingTotal += l.total;
        chipsTotal += c.total;
        state.SetIterationTime(std::max(l.wall, c.wall) / 1000.0);
    }
    const double iterations = double(state.iterations());
    state.counters["longest_loading_pass_ms"] = loading.wall;
    state.counters["longest_loading_pass_cpu_ms"] = loading.cpu;
    state.counters["longest_chip_pass_ms"] = chips.wall;
    state.counters["longest_chip_pass_cpu_ms"] = chips.cpu;
    state.counters["mean_loading_pass_ms"] = loadingTotal / (iterations * loading.passes);
    state.counters["mean_chip_pass_ms"] = chipsTotal / (iterations * chips.passes);
    state.counters["loading_passes"] = loading.passes;
    state.counters["chip_passes"] = chips.passes;
}
BENCHMARK(BM_LongestPassWhileTheMapLoads)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_ComicEndToUsableMap(benchmark::State& state) {
    double longestWall = 0, longestPaced = 0;
    int passesAfter = 0, comicPasses = 0;
    for (auto _ : state) {
        MapBench b;
        b.h->driver->frames(1);
        b.m->GameStart();
        // A click and a pass, again and again: each click finishes the page being typed or
        // turns to the next.
        Clock::time_point end;
        double endVirtual = 0;
        int passes = 0;
        while (b.m->StageIndex != b.m->StageIndex_Main && passes < 5000) {
            auto button = fw::as<fw::DisplayObjectContainer>(b.m->_setEvent)->getChildByName(names::event::kStageButton);
            if (!button) {
                state.SkipWithError("the event scene has no stage button");
                return;
            }
            end = Clock::now();
            endVirtual = b.h->backend->now();
            gametest::clickOn(*b.h, *button);
            b.h->driver->frames(1);
            ++passes;
        }
        if (b.m->StageIndex != b.m->StageIndex_Main) {
            state.SkipWithError("comic did not end");
            return;
        }
        // Usable: the map is in front and none of its passes is left.
        int after = 1;
        while (b.passRunning() && after < 100000) b.h->driver->frames(1), ++after;
        const double wall = msSince(end);
        // The loop runs at the frame rate, so the player waits for the passes, not for the CPU.
        const double paced = b.h->backend->now() - endVirtual;
        longestWall = std::max(longestWall, wall);
        longestPaced = std::max(longestPaced, paced);
        passesAfter = after;
        comicPasses = passes;
        state.SetIterationTime(std::max(wall, paced) / 1000.0);
    }
    state.counters["longest_paced_ms"] = longestPaced;
    state.counters["longest_cpu_ms"] = longestWall;
    state.counters["passes_from_the_last_click"] = passesAfter;
    state.counters["passes_reading_comic"] = comicPasses;
}
BENCHMARK(BM_ComicEndToUsableMap)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// The pointer held on the map bar sweeps from one end to the other and back, one step a pass,
// over a map whose every event is open, so that every chip and mini chip shows its picture.
void BM_LongestPassWhileTheMapIsDragged(benchmark::State& state) {
    MapBench b;
    gametest::finishMapPasses(*b.h, *b.map);
    b.m->RemoveTitle();
    for (const auto& file : b.map->_fileList)
        for (int i = 0; i < b.map->getEventMax(file); ++i) b.map->keyOpen2(file, i);
    b.m->goEveMap();
    b.h->driver->frames(2);
    if (!b.map->_me->visible() || b.passRunning()) {
        state.SkipWithError("the map is not shown");
        return;
    }
    constexpr int kSteps = 120;
    const double barY = b.m->getStageHeight() - 50;
    Longest drag;
    double cpuTotal = 0;
    for (auto _ : state) {
        auto [x0, y0] = gametest::designPoint(*b.m, 1, barY);
        b.h->driver->press(x0, y0);
        double worst = 0, reached = 0;
        for (int step = 0; step <= 2 * kSteps; ++step) {
            const int along = step <= kSteps ? step : 2 * kSteps - step;
            auto [x, y] = gametest::designPoint(*b.m, 1 + 1598.0 * along / kSteps, barY);
            auto t0 = Clock::now();
            const double c0 = threadCpuMs();
            b.h->driver->move(x, y);
            b.h->driver->frames(1);
            const double pass = msSince(t0);
            worst = std::max(worst, pass);
            const double cpu = threadCpuMs() - c0;
            drag.cpu = std::max(drag.cpu, cpu);
            cpuTotal += cpu;
            drag.total += pass;
            ++drag.passes;
            reached = std::max(reached, b.map->_map_pos_Xp);
        }
        b.h->driver->release(x0, y0);
        if (reached < 1500) state.SkipWithError("the map did not follow the pointer");
        drag.wall = std::max(drag.wall, worst);
        state.SetIterationTime(worst / 1000.0);
    }
    state.counters["longest_drag_pass_ms"] = drag.wall;
    state.counters["longest_drag_pass_cpu_ms"] = drag.cpu;
    state.counters["mean_drag_pass_ms"] = drag.passes ? drag.total / drag.passes : 0;
    state.counters["mean_drag_pass_cpu_ms"] = drag.passes ? cpuTotal / drag.passes : 0;
}
BENCHMARK(BM_LongestPassWhileTheMapIsDragged)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();

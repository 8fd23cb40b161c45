// The longest loop pass while the event map is dragged, on the real shell and content rendered
// on the headless backend at the default window: the pointer held on the map bar sweeps from
// one end to the other and back, one step a pass, with the story's chips drawn. The reported
// time of the benchmark is that longest pass (manual time).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <stdexcept>

#include "GameHarness.h"
#include "map/EveMap.h"
#include "map/MapSteps.h"
#include "shell/Main.h"

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point t0) { return std::chrono::duration<double, std::milli>(Clock::now() - t0).count(); }

// The map in front with every event opened, so that every chip and mini chip shows its picture.
struct MapBench {
    MapBench() {
        if (chdir(GAME_DIR) != 0) throw std::runtime_error("cannot enter the game folder");
        h = std::make_unique<gametest::GameHarness>();
        h->backend->setPresentsFrames(true);
        m = h->start().get();
        map = m->_bornEveMap.get();
        gametest::finishMapPasses(*h, *map);
        m->RemoveTitle();
        for (const auto& file : map->_fileList)
            for (int i = 0; i < map->getEventMax(file); ++i) map->keyOpen2(file, i);
        m->goEveMap();
        gametest::finishMapPasses(*h, *map);
        if (!map->_me->visible() || map->loadingTimer->running()) throw std::runtime_error("the map is not shown");
        h->driver->frames(2);
    }

    std::unique_ptr<gametest::GameHarness> h;
    Main* m = nullptr;
    EveMap* map = nullptr;
};

void BM_PassWhileDraggingTheMap(benchmark::State& state) {
    MapBench b;
    constexpr int kSteps = 120;
    const double barY = b.m->getStageHeight() - 50;
    double longest = 0, total = 0;
    int passes = 0;
    for (auto _ : state) {
        auto [x0, y0] = gametest::designPoint(*b.m, 1, barY);
        b.h->driver->press(x0, y0);
        double worst = 0, reached = 0;
        for (int step = 0; step <= 2 * kSteps; ++step) {
            const int along = step <= kSteps ? step : 2 * kSteps - step;
            auto [x, y] = gametest::designPoint(*b.m, 1 + 1598.0 * along / kSteps, barY);
            auto t0 = Clock::now();
            b.h->driver->move(x, y);
            b.h->driver->frames(1);
            const double pass = msSince(t0);
            worst = std::max(worst, pass);
            total += pass;
            ++passes;
            reached = std::max(reached, b.map->_map_pos_Xp);
        }
        b.h->driver->release(x0, y0);
        if (reached < 1500) state.SkipWithError("the map did not follow the pointer");
        longest = std::max(longest, worst);
        state.SetIterationTime(worst / 1000.0);
    }
    state.counters["longest_pass_ms"] = longest;
    state.counters["mean_pass_ms"] = passes ? total / passes : 0;
}
BENCHMARK(BM_PassWhileDraggingTheMap)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();

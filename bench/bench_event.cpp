// The longest loop pass of the event scene on the real shell and content, rendered on the
// headless backend at the default window: while the first page of the first story event is
// typed at text speed 5, and the pass in which a click shows a whole page at once (speed 1).
// The reported time of each benchmark is that longest pass (manual time); `cpu_` counters give
// the same in the thread's own CPU time.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <string>

#include "GameHarness.h"
#include "ProcessFigures.h"
#include "event/EventNames.h"
#include "event/GameEvent.h"
#include "fw/assets/Assets.h"
#include "shell/Main.h"
#include "shell/TextParse.h"

namespace {

using bench::Clock;
using bench::msSince;

// The shell with the event scene in front, as the game enters it, rendering every pass.
struct EventBench {
    EventBench() {
        if (chdir(GAME_DIR) != 0) throw std::runtime_error("cannot enter the game folder");
        h = std::make_unique<gametest::GameHarness>();
        h->backend->setPresentsFrames(true);
        m = h->start().get();
        m->RemoveTitle();
        m->_setEvent = m->getClip4ID(names::event::kEventClip);
        m->_bornEvent = std::make_shared<GameEvent>(m, m->_setEvent);
        scene = m->_bornEvent.get();
        m->_myStage->addChild(m->_setEvent);
        m->StageIndex = m->StageIndex_Event;
        scene->init_set();
        text = textparse::split(fw::Assets::getText("assets/txt/comic.dat"), ':').front();
        m->_event_fileid = "comic";
        m->_event_count = 0;
        h->driver->frames(2);
    }

    std::unique_ptr<gametest::GameHarness> h;
    Main* m = nullptr;
    GameEvent* scene = nullptr;
    std::string text;
};

void BM_PassWhileTypingAtSpeed5(benchmark::State& state) {
    EventBench b;
    double longest = 0, total = 0, longestCpu = 0;
    int passes = 0;
    for (auto _ : state) {
        b.m->_OptionMenu["textSpeed"] = 5;
        b.scene->start(b.text);
        // The pass that first draws the new picture belongs to the start of the event.
        b.h->driver->frames(1);
        double worst = 0;
        while (!b.scene->_textStopFlag) {
            auto t0 = Clock::now();
            double c0 = bench::threadCpuMs();
            b.h->driver->frames(1);
            longestCpu = std::max(longestCpu, bench::threadCpuMs() - c0);
            double pass = msSince(t0);
            worst = std::max(worst, pass);
            total += pass;
            ++passes;
        }
        longest = std::max(longest, worst);
        state.SetIterationTime(worst / 1000.0);
    }
    state.counters["longest_pass_ms"] = longest;
    state.counters["cpu_longest_pass_ms"] = longestCpu;
    state.counters["mean_pass_ms"] = passes ? total / passes : 0;
    state.counters["passes_per_page"] = benchmark::Counter(passes, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PassWhileTypingAtSpeed5)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_PassShowingAPageAtOnce(benchmark::State& state) {
    EventBench b;
    double longest = 0, longestCpu = 0;
    for (auto _ : state) {
        b.m->_OptionMenu["textSpeed"] = 1;
        b.scene->start(b.text);
        b.h->driver->frames(1);
        auto t0 = Clock::now();
        double c0 = bench::threadCpuMs();
        b.h->driver->click(300, 200);
        b.h->driver->frames(1);
        longestCpu = std::max(longestCpu, bench::threadCpuMs() - c0);
        double pass = msSince(t0);
        if (!b.scene->_textStopFlag) state.SkipWithError("the next page was not shown at once");
        longest = std::max(longest, pass);
        state.SetIterationTime(pass / 1000.0);
    }
    state.counters["longest_pass_ms"] = longest;
    state.counters["cpu_longest_pass_ms"] = longestCpu;
}
BENCHMARK(BM_PassShowingAPageAtOnce)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);

}  // namespace

BENCHMARK_MAIN();

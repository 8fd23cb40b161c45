// One manual save and one load of a save slot on the real shell and content, with all nine
// puzzle slots holding real texts of the largest puzzle (16 × 12 pieces of a story picture):
// the save command with the puzzle in front (which also stores the running puzzle in slot 0)
// and on the map, and the load of the slot (its files read, the nine puzzle slots rewritten,
// the game restarted on the map). The files go to the disk of the working folder, each flushed
// before it replaces the old one, so the figures hold the flushes.
// The reported time of each benchmark is the call alone (manual time); between calls, untimed,
// the passes run until the indicator has hidden itself (a save while it plays is skipped) or
// the map has applied the loaded levels.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "GameHarness.h"
#include "ProcessFigures.h"
#include "map/EveMap.h"
#include "map/MapSteps.h"
#include "puzzle/GamePazzle.h"
#include "shell/Main.h"

namespace {

using bench::Clock;
using bench::msSince;

constexpr int kColumns = 16, kRows = 12;

// A new game in slot 0 whose nine puzzle slots hold the largest puzzle as it stands when cut;
// kept for every benchmark of the run.
struct SaveBench {
    SaveBench() {
        if (chdir(GAME_DIR) != 0) throw std::runtime_error("cannot enter the game folder");
        h = std::make_unique<gametest::GameHarness>();
        m = h->start().get();
        m->setOption("soundShow", 0);
        m->_autosave_sid = "0";
        m->GameStart();
        m->endEvent(true);
        gametest::finishMapPasses(*h, *m->_bornEveMap);
        puzzleInFront();
        const std::string text = m->_bornPazzle->SaveGet();
        for (int n = 0; n < m->_savePazzleBoxMax; ++n) {
            const std::string key = std::to_string(n) + m->_save_pazzle_pf;
            m->SaveTmp(m->_save_pazzle_dir + key, text);
            m->setSpoolPazzle_id4string(key, text);
        }
    }

    void puzzleInFront() {
        if (m->StageIndex == m->StageIndex_Pazzle) return;
        m->goPazzle("comic", 0, "c01", kColumns, kRows);
        m->endEveMap();
        while (m->_bornPazzle->LoadingTimer->running()) h->driver->frames(1);
        h->driver->frames(2);
    }

    void mapInFront() {
        if (m->StageIndex == m->StageIndex_Main) return;
        m->_bornPazzle->stop();
        m->endPazzle();
        untilSavesPass();
    }

    // Passes until a save would not be skipped: the loading box gone, the indicator hidden.
    void untilSavesPass() {
        gametest::finishMapPasses(*h, *m->_bornEveMap);
        for (int i = 0; i < 100000; ++i) {
            const bool loading = m->_setLoading->visible();
            const bool indicator = m->_AutoSaveMC && m->_AutoSaveMC->visible();
            if (!loading && !indicator) return;
            h->driver->frames(1);
        }
        throw std::runtime_error("saves never pass");
    }

    std::unique_ptr<gametest::GameHarness> h;
    Main* m = nullptr;
};

std::unique_ptr<SaveBench> game;

SaveBench& shared() {
    if (!game) game = std::make_unique<SaveBench>();
    return *game;
}

void timeSaves(benchmark::State& state, SaveBench& b) {
    const std::string stageFile = "Save/0_save.dat";
    double cpu = 0;
    for (auto _ : state) {
        b.untilSavesPass();
        std::remove(stageFile.c_str());
        const double cpu0 = bench::threadCpuMs();
        auto t0 = Clock::now();
        b.m->ClickSave();
        state.SetIterationTime(msSince(t0) / 1000.0);
        cpu += bench::threadCpuMs() - cpu0;
        if (!b.m->CheckSave("0_save")) state.SkipWithError("the save wrote no stage file");
    }
    // The rest of the time the save waits for the disk: each file is flushed before it replaces
    // the old one.
    state.counters["call_cpu_ms"] = benchmark::Counter(cpu, benchmark::Counter::kAvgIterations);
    state.counters["archive_kB"] = double(b.m->Load("0_pazzle").size()) / 1024.0;
}

void BM_SaveWithPuzzleInFront(benchmark::State& state) {
    SaveBench& b = shared();
    b.puzzleInFront();
    timeSaves(state, b);
}
BENCHMARK(BM_SaveWithPuzzleInFront)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_SaveOnTheMap(benchmark::State& state) {
    SaveBench& b = shared();
    b.mapInFront();
    timeSaves(state, b);
}
BENCHMARK(BM_SaveOnTheMap)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_LoadSlot(benchmark::State& state) {
    SaveBench& b = shared();
    b.mapInFront();
    b.m->ClickSave();
    double applied = 0, cpu = 0;
    for (auto _ : state) {
        b.untilSavesPass();
        const double cpu0 = bench::threadCpuMs();
        auto t0 = Clock::now();
        b.m->LoadStage_StartGame("0");
        state.SetIterationTime(msSince(t0) / 1000.0);
        cpu += bench::threadCpuMs() - cpu0;
        if (b.m->StageIndex != b.m->StageIndex_Main) state.SkipWithError("the load did not reach the map");
        auto t1 = Clock::now();
        b.untilSavesPass();
        applied += msSince(t1);
    }
    state.counters["call_cpu_ms"] = benchmark::Counter(cpu, benchmark::Counter::kAvgIterations);
    // The map then applies the loaded levels in passes of its own, behind the loading box.
    state.counters["passes_until_applied_ms"] = benchmark::Counter(applied, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_LoadSlot)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The game ends before the process's statics do.
    game.reset();
    return 0;
}

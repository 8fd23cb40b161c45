// The whole game walked on the real shell and content, rendered on the headless backend, paced
// at 60 passes a second as the real loop runs: the title and the opening that plays when it is
// left alone, a new game, every event of "comic" clicked through as a player reads, the map
// appearing and dragged on its bar, an event opened from the map and read back to the map, an
// 8 × 6 puzzle chosen on the map and started 200 ms after its dialog opened, cut, solved by
// clicks and its completion left to play 600 passes, a save with every puzzle slot of the box
// filled, the way back to the title and the load of that save.
//
// Every pass is timed in CPU time of the loop's thread (the figure the budget counts: other
// processes on the machine do not stretch it) and in wall time, a click counted with the pass
// that follows it, since the real loop takes the pointer's events at the start of its pass.
// Passes are grouped by moment; for each, the longest pass, the 95th percentile and the median
// are printed beside the floor of the same run (writing one whole frame of that size and
// showing it, bench::wholeFrameFloorMs), worst moments first, with what the longest pass was
// doing; then one line a moment for scripts:
//   walk size=<W>x<H> moment=<name> max_cpu_ms=.. p95_cpu_ms=.. median_cpu_ms=.. max_wall_ms=.. floor_ms=..
//
//   bench_walk                  both sizes, 1200x831 and 2400x1662
//   bench_walk --size WxH       one size
// With WALK_SHOTS=DIR a shot of each moment's last pass is written there (<W>x<H>-<moment>.png);
// with WALK_HASHES set, a hash of the shown frame after every pass goes to stderr, so that two
// builds can be compared pass by pass (the clock is virtual and the seed fixed, so the same
// walk shows the same frames); with WALK_SLOW=MS every pass above MS of CPU is named on stderr
// with its span on the monotonic clock, for a profiler's samples of the same clock
// (perf record -k CLOCK_MONOTONIC, then perf report --time).
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "FrameHash.h"
#include "EightBySix.h"
#include "GameHarness.h"
#include "ProcessFigures.h"
#include "Tap.h"
#include "WholeFrameFloor.h"
#include "event/EventNames.h"
#include "map/EveMap.h"
#include "map/MapNames.h"
#include "puzzle/GamePazzle.h"
#include "puzzle/PuzzleNames.h"
#include "save/SaveNames.h"
#include "shell/Main.h"
#include "shell/ShellNames.h"

namespace {

using bench::Clock;
using bench::msSince;
using bench::threadCpuMs;

constexpr auto kFrameInterval = std::chrono::microseconds(16667);
constexpr int kPassesPerSecond = 60;
// A player's pace: from seeing a page (or a dialog) to clicking, and between the two clicks
// that pick up a piece and lay it in its slot.
constexpr int kReadingPasses = 15;
constexpr int kReactionPasses = 12;  // 200 ms
constexpr int kPiecePasses = 6;
constexpr int kFireworkPasses = 600;
// The passes of the title measured before the opening starts (it starts after 10 s alone).
constexpr int kTitlePasses = 10 * kPassesPerSecond + 30;
// Passes a step may take at most before the walk gives up on it.
constexpr int kStepLimit = 20000;

// The budget of a pass in loop-thread CPU, and of the 95th percentile, at the sizes that have one.
struct Budget {
    double max, p95;
};
std::optional<Budget> budgetFor(int width, int height) {
    if (width == 1200 && height == 831) return Budget{8, 4};
    if (width == 2400 && height == 1662) return Budget{12, 0};
    return std::nullopt;
}

struct Pass {
    double cpu, wall;
    std::string what;
    double startS = 0;  // the monotonic clock at its start, in seconds
};

struct Figures {
    std::string moment;
    size_t passes = 0;
    double maxCpu = 0, p95Cpu = 0, medianCpu = 0, maxWall = 0, p95Wall = 0, medianWall = 0;
    std::string worst;
};

double percentile(std::vector<double> v, int p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, v.size() * size_t(p) / 100)];
}

// The game on the headless backend and the passes walked through it, by moment.
class Walk {
public:
    Walk(int width, int height) : width_(width), height_(height), h_(width, height) {
        h_.backend->setPresentsFrames(true);
        // The sound is mixed as in the game, but a long walk does not keep it.
        h_.backend->setCapturesAudio(false);
        m_ = h_.start().get();
        if (const char* dir = std::getenv("WALK_SHOTS")) shots_ = dir;
        hashes_ = std::getenv("WALK_HASHES") != nullptr;
        if (const char* slow = std::getenv("WALK_SLOW")) slowMs_ = std::atof(slow);
        next_ = Clock::now();
    }

    void run() {
        titleAndOpening();
        newGame();
        readToTheMap("comic");
        mapAppears();
        dragTheMap();
        eventFromTheMap();
        puzzle();
        save();
        toTheTitle();
        load();
    }

    std::vector<Figures> figures() const {
        std::vector<Figures> out;
        for (const auto& name : order_) {
            const auto& passes = moments_.at(name);
            std::vector<double> cpu, wall;
            Figures f;
            f.moment = name;
            f.passes = passes.size();
            for (const auto& p : passes) {
                cpu.push_back(p.cpu);
                wall.push_back(p.wall);
                if (p.cpu >= f.maxCpu) {
                    f.maxCpu = p.cpu;
                    f.worst = p.what;
                }
            }
            f.p95Cpu = percentile(cpu, 95);
            f.medianCpu = percentile(cpu, 50);
            f.maxWall = percentile(wall, 100);
            f.p95Wall = percentile(wall, 95);
            f.medianWall = percentile(wall, 50);
            out.push_back(f);
        }
        return out;
    }

    double floorMs() { return bench::wholeFrameFloorMs(*h_.backend, width_, height_); }

private:
    // ---- passes

    // One pass at the pace of the loop, the player's input (if any) given at its start, timed.
    Pass timed(const std::function<void()>& input = {}) {
        next_ += kFrameInterval;
        // A pass late by more than a frame does not make the next ones hurry.
        if (next_ < Clock::now() - kFrameInterval) next_ = Clock::now();
        std::this_thread::sleep_until(next_);
        const auto t0 = Clock::now();
        const double c0 = threadCpuMs();
        if (input) input();
        h_.driver->frames(1);
        return {threadCpuMs() - c0, msSince(t0), "", std::chrono::duration<double>(t0.time_since_epoch()).count()};
    }

    // Counts a pass in `moment`; `what` names it where it may be the moment's longest.
    void record(const std::string& moment, Pass p, const std::string& what = "") {
        if (!moments_.count(moment)) order_.push_back(moment);
        auto& list = moments_[moment];
        p.what = what.empty() ? "pass " + std::to_string(list.size()) : what;
        if (slowMs_ >= 0 && p.cpu > slowMs_)
            std::fprintf(stderr, "slow %dx%d %s \"%s\" cpu=%.2f wall=%.2f monotonic=%.6f..%.6f\n", width_, height_,
                         moment.c_str(), p.what.c_str(), p.cpu, p.wall, p.startS, p.startS + p.wall / 1000);
        list.push_back(std::move(p));
        if (hashes_)
            std::fprintf(stderr, "%dx%d %s %zu %016llx\n", width_, height_, moment.c_str(), list.size() - 1,
                         (unsigned long long)bench::frameHash(*h_.backend, width_, height_));
    }

    void pass(const std::string& moment, const std::function<void()>& input = {}, const std::string& what = "") {
        record(moment, timed(input), what);
    }

    void passes(const std::string& moment, int n) {
        for (int i = 0; i < n; ++i) pass(moment);
    }

    // Passes until `done`, failing the walk past kStepLimit.
    void passesUntil(const std::string& moment, const std::function<bool()>& done, const char* what) {
        for (int i = 0; !done(); ++i) {
            if (i >= kStepLimit) throw std::runtime_error(std::string("the walk got stuck: ") + what);
            pass(moment);
        }
    }

    void click(const std::string& moment, fw::Point at, const std::string& what) {
        pass(moment, [&] { h_.driver->click(at.x, at.y); }, what);
    }

    // A click on the topmost shown object PATH names, where the pointer reaches it.
    void tap(const std::string& moment, const std::string& path) {
        auto at = headless::findTapPoint(h_.loop->stage(), path, true);
        if (!at) throw std::runtime_error("nothing to tap at " + path);
        click(moment, *at, "click " + path);
    }

    void clickOn(const std::string& moment, const fw::DisplayObject& object, const std::string& what) {
        auto at = headless::findReachablePoint(h_.loop->stage(), object);
        if (!at) throw std::runtime_error("no point reaches " + what);
        click(moment, *at, what);
    }

    // Written after the moment's last pass, when WALK_SHOTS asks for shots.
    void shot(const std::string& moment) {
        if (shots_.empty()) return;
        h_.driver->shot(shots_ + "/" + std::to_string(width_) + "x" + std::to_string(height_) + "-" + moment + ".png");
        // The shot renders outside a pass: the pace starts again after it.
        next_ = Clock::now();
    }

    // ---- the walk

    void titleAndOpening() {
        passesUntil("title", [&] { return inOpening(); }, "the opening never started");
        shot("title");
        passesUntil("opening", [&] { return !inOpening(); }, "the opening never ended");
        shot("opening");
    }

    bool inOpening() const { return m_->_setOpening && m_->_setOpening->visible() && m_->_setOpening->isPlaying(); }

    // From the title, at a player's pace: its button, slot 0 of the save screen and the dialog's
    // yes, whose pass begins what the title's button chose.
    void chooseSlot(const std::string& moment, const char* titleButton) {
        passes(moment, kReactionPasses);
        tap(moment, titleButton);
        passes(moment, kReactionPasses);
        tap(moment, std::string(names::save::kOverlayName) + "/" + names::save::kSlotButtonPrefix + "0");
        passes(moment, kReactionPasses);
        tap(moment, std::string(names::save::kDialogName) + "/" + names::save::kYes);
    }

    void newGame() {
        chooseSlot("new_game", names::shell::kStartButton);
        if (m_->StageIndex != m_->StageIndex_Event) throw std::runtime_error("the new game showed no event");
        shot("new_game");
    }

    // Clicks through the events in front, page by page at a reader's pace, until the shell is
    // back on the map. The pass of a click that begins an event counts as "event_start", the
    // pass that leaves the last one for the map as "map_appear".
    void readToTheMap(const std::string& fileId) {
        const std::string reading = fileId + "_read";
        for (int clicks = 0; m_->StageIndex == m_->StageIndex_Event; ++clicks) {
            if (clicks > 5000) throw std::runtime_error("the story of " + fileId + " never ended");
            passes(reading, kReadingPasses);
            auto button = fw::as<fw::DisplayObjectContainer>(m_->_setEvent)->getChildByName(names::event::kStageButton);
            if (!button) throw std::runtime_error("the event shows no stage button");
            const auto at = headless::findReachablePoint(h_.loop->stage(), *button);
            if (!at) throw std::runtime_error("the event's stage button cannot be reached");
            const std::string before = m_->_event_fileid + "." + std::to_string(m_->_event_count);
            const Pass p = timed([&] { h_.driver->click(at->x, at->y); });
            const std::string after = m_->_event_fileid + "." + std::to_string(m_->_event_count);
            if (m_->StageIndex != m_->StageIndex_Event)
                record("map_appear", p, "the click that ends " + before);
            else if (after != before)
                record("event_start", p, "the click from " + before + " to " + after);
            else
                record(reading, p, "a click in " + before);
            if (after != before && m_->StageIndex == m_->StageIndex_Event) shot("event_start-" + after);
        }
        shot(reading);
    }

    EveMap& map() { return *m_->_bornEveMap; }

    // Passes until the map's loading and chip passes have ended.
    void mapSettled(const std::string& moment, const char* what) {
        passesUntil(moment, [&] { return !(map().loadingTimer && map().loadingTimer->running()); }, what);
    }

    void mapAppears() {
        mapSettled("map_appear", "the map never finished loading");
        passes("map_appear", kReactionPasses);
        shot("map_appear");
    }

    // The map's bar in window pixels at design x `position`.
    fw::Point barPoint(double position) {
        fw::Point p = m_->_myStage->localToGlobal(fw::Point{position, double(m_->getStageHeight() - 50)});
        return p;
    }

    // Pressed on the bar at its left end and dragged to its right end and back, a step a pass.
    void dragTheMap() {
        const double right = m_->getStageWidth() - 1.0;
        constexpr int kSteps = 90;
        pass("map_drag", [&] { auto p = barPoint(0); h_.driver->press(p.x, p.y); }, "the press on the bar");
        for (int i = 1; i <= 2 * kSteps; ++i) {
            const double t = double(i <= kSteps ? i : 2 * kSteps - i) / kSteps;
            pass("map_drag", [&] { auto p = barPoint(right * t); h_.driver->move(p.x, p.y); });
        }
        pass("map_drag", [&] { auto p = barPoint(0); h_.driver->release(p.x, p.y); }, "the release");
        passes("map_drag", kReactionPasses);
        shot("map_drag");
    }

    // The map's chip of an event, or null.
    fw::SpritePtr chip(const std::string& fileId, int count) {
        auto mapId = map().getMapID(fileId, count);
        if (!mapId) return nullptr;
        auto section = m_->getSprite4Sprite(map()._maps, *mapId);
        auto layer = m_->getSprite4Sprite(section, "map");
        return m_->getSprite4Sprite(layer, map().getEventID(fileId, count));
    }

    // Scrolls the map with a click on its bar so that the chip stands near the middle of the
    // screen, then clicks the chip.
    void scrollToAndClick(const std::string& moment, const fw::DisplayObject& chip) {
        const double chipX = chip.getBounds(map()._maps.get()).x + names::map::kChipWidth / 2.0;
        const double position = std::min(chipX * map()._maps->scaleX() / map()._stageScale, m_->getStageWidth() - 1.0);
        const fw::Point at = barPoint(position);
        pass(moment, [&] { h_.driver->press(at.x, at.y); }, "the press on the bar");
        pass(moment, [&] { h_.driver->release(at.x, at.y); }, "the release");
        passes(moment, kReactionPasses);
        clickOn(moment, chip, "the click on chip " + chip.name());
    }

    // A click on a command button of the item dialog's open event part.
    void itemCommand(const std::string& moment, const std::string& command) {
        auto part = m_->getSprite4Sprite(map()._setItemDialog, names::map::kItemMain);
        auto button = part ? m_->getClip2Button4Sprite(part, names::map::kButtonPrefix + command) : nullptr;
        if (!button || !button->visible()) throw std::runtime_error("the item dialog offers no " + command);
        clickOn(moment, *button, "the click on " + command);
    }

    // The first event of the file after "comic" (the one the story opens on the map), read from
    // the map to its file's end.
    void eventFromTheMap() {
        const auto& files = map()._fileList;
        auto next = std::find(files.begin(), files.end(), "comic");
        if (next == files.end() || ++next == files.end()) throw std::runtime_error("no file follows comic");
        auto target = chip(*next, 0);
        if (!target) throw std::runtime_error("no chip for " + *next + " 0");
        scrollToAndClick("map_event", *target);
        passes("map_event", kReactionPasses);
        itemCommand("event_start", "event");
        shot("event_start-" + *next + ".0");
        readToTheMap(*next);
        mapSettled("map_return", "the map never finished its passes");
        passes("map_return", kReactionPasses);
        shot("map_return");
    }

    std::pair<std::string, int> eightBySix() { return bench::firstEightBySix(map()); }

    GamePazzle& pazzle() { return *m_->_bornPazzle; }

    void puzzle() {
        const auto [file, count] = eightBySix();
        // As if the story had got there: its event read, so that its puzzle is offered.
        if (map().getKey(file, count) < 2) {
            map().keyOpen2(file, count);
            mapSettled("map_return", "the map never finished its passes");
        }
        auto target = chip(file, count);
        if (!target) throw std::runtime_error("no chip for the 8 x 6 puzzle");
        scrollToAndClick("puzzle_dialog", *target);
        passes("puzzle_dialog", kReactionPasses);
        shot("puzzle_dialog");
        itemCommand("puzzle_start", "pazzle");
        if (m_->StageIndex != m_->StageIndex_Pazzle) throw std::runtime_error("the puzzle did not start");
        shot("puzzle_start");
        passesUntil("puzzle_cut", [&] { return !pazzle().LoadingTimer->running(); }, "the puzzle was never cut");
        passes("puzzle_cut", kReactionPasses);
        shot("puzzle_cut");

        // Every slot of the puzzle box filled with this puzzle as it stands, for the save.
        for (int n = 0; n < names::save::kPuzzleSlots; ++n)
            m_->sp_SavePazzle_Detail(std::to_string(n) + m_->_save_pazzle_pf);

        solve();
        shot("puzzle_solve");
        passes("fireworks", kFireworkPasses);
        shot("fireworks");

        passes("puzzle_leave", kReactionPasses);
        clickOn("puzzle_leave", *pazzle()._PazzleOkButton1, "the completion's first button");
        passes("puzzle_leave", kReactionPasses);
        tap("puzzle_leave", std::string(names::puzzle::kButtonPrefix) + "main");
        passes("puzzle_leave", kReactionPasses);
        tap("puzzle_leave", std::string(names::puzzle::kReturnCheck) + "/" + names::puzzle::kButtonPrefix + "modoru");
        if (m_->StageIndex != m_->StageIndex_Main) throw std::runtime_error("the puzzle did not go back to the map");
        mapSettled("puzzle_leave", "the map never finished its passes");
        passes("puzzle_leave", kReactionPasses);
        shot("puzzle_leave");
    }

    // On the board layer, the topmost shown slot or placed piece of that name.
    fw::SpritePtr onBoard(const std::string& name) {
        for (int i = pazzle()._PS->numChildren() - 1; i >= 0; --i)
            if (auto child = pazzle()._PS->getChildAt(i); child->name() == name && child->visible())
                return std::dynamic_pointer_cast<fw::Sprite>(child);
        return nullptr;
    }

    // A piece the pointer reaches in the pile and then its slot, until the pile is empty; the
    // pass of the last piece laid begins the completion.
    void solve() {
        GamePazzle& p = pazzle();
        for (int guard = 0; p._P->numChildren() > 0; ++guard) {
            if (guard > 1000) throw std::runtime_error("the puzzle could not be solved by clicks");
            fw::SpritePtr piece;
            for (int i = p._P->numChildren() - 1; i >= 0 && !piece; --i)
                if (auto s = std::dynamic_pointer_cast<fw::Sprite>(p._P->getChildAt(i));
                    s && headless::findReachablePoint(h_.loop->stage(), *s))
                    piece = s;
            if (!piece) throw std::runtime_error("no pile piece can be reached");
            const std::string name = piece->name();
            passes("puzzle_solve", kPiecePasses);
            clickOn("puzzle_solve", *piece, "the pick of " + name);
            auto slot = onBoard(name);
            if (!slot) throw std::runtime_error("no slot for " + name);
            passes("puzzle_solve", kPiecePasses);
            const auto at = headless::findReachablePoint(h_.loop->stage(), *slot);
            if (!at) throw std::runtime_error("no point reaches the slot of " + name);
            const Pass dropped = timed([&] { h_.driver->click(at->x, at->y); });
            record(p._P->numChildren() > 0 ? "puzzle_solve" : "fireworks", dropped, "the drop of " + name);
        }
    }

    // A click on a command of the map's menu, opened first by a right click on the map's
    // background when the options hide it.
    void menuCommand(const std::string& moment, const std::string& command) {
        auto& menu = *map()._setMenuDialog;
        if (!menu.visible()) {
            auto at = headless::findReachablePoint(h_.loop->stage(), *map()._back);
            if (!at) throw std::runtime_error("the map's background cannot be reached");
            pass(moment, [&] { h_.driver->rclick(at->x, at->y); }, "the right click for the menu");
            passes(moment, kReactionPasses);
        }
        auto button = m_->getClip2Button4Sprite(map()._setMenuDialog, names::map::kButtonPrefix + command);
        if (!button || !button->visible()) throw std::runtime_error("the map's menu offers no " + command);
        clickOn(moment, *button, "the click on " + command);
    }

    void save() {
        menuCommand("save", "save");
        passesUntil("save", [&] { return !(m_->_AutoSaveMC && m_->_AutoSaveMC->visible()); },
                    "the save's indicator never hid");
        passes("save", kReactionPasses);
        shot("save");
    }

    void toTheTitle() {
        menuCommand("to_title", "config");
        passes("to_title", kReactionPasses);
        tap("to_title", std::string(names::shell::kOptionButtonPrefix) + "retitle");
        if (!m_->_setTitle || !m_->_setTitle->visible()) throw std::runtime_error("the title did not come back");
        passes("to_title", 3 * kReactionPasses);
        shot("to_title");
    }

    void load() {
        chooseSlot("load", names::shell::kLoadButton);
        if (m_->StageIndex != m_->StageIndex_Main) throw std::runtime_error("the load did not reach the map");
        mapSettled("load", "the loaded map never finished its passes");
        passes("load", kReactionPasses);
        shot("load");
    }

    int width_, height_;
    gametest::GameHarness h_;
    Main* m_ = nullptr;
    std::map<std::string, std::vector<Pass>> moments_;
    std::vector<std::string> order_;
    Clock::time_point next_;
    std::string shots_;
    bool hashes_ = false;
    double slowMs_ = -1;
};

struct SizeRun {
    int width, height;
    std::vector<Figures> figures;
    double floor;
};

void printTable(const SizeRun& run) {
    const auto budget = budgetFor(run.width, run.height);
    std::printf("\n%dx%d, loop-thread CPU and wall time of a pass in ms, floor %.2f ms", run.width, run.height, run.floor);
    if (budget) {
        std::printf(" (budget: every pass %.0f ms", budget->max);
        if (budget->p95 > 0) std::printf(", 95th percentile %.0f ms", budget->p95);
        std::printf(")");
    }
    std::printf("\n%-16s %6s %8s %8s %8s %8s %8s %8s %7s  %s\n", "moment", "passes", "max_cpu", "p95_cpu", "med_cpu",
                "max_wall", "p95_wall", "med_wall", "floor", "longest pass");
    auto rows = run.figures;
    std::stable_sort(rows.begin(), rows.end(), [](const Figures& a, const Figures& b) { return a.maxCpu > b.maxCpu; });
    for (const auto& f : rows) {
        const bool over = budget && (f.maxCpu > budget->max || (budget->p95 > 0 && f.p95Cpu > budget->p95));
        std::printf("%-16s %6zu %8.2f %8.2f %8.2f %8.2f %8.2f %8.2f %7.2f  %s%s\n", f.moment.c_str(), f.passes, f.maxCpu,
                    f.p95Cpu, f.medianCpu, f.maxWall, f.p95Wall, f.medianWall, run.floor, over ? "OVER " : "",
                    f.worst.c_str());
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::pair<int, int>> sizes = {{1200, 831}, {2400, 1662}};
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        int w = 0, h = 0;
        if (a == "--size" && i + 1 < argc && std::sscanf(argv[i + 1], "%dx%d", &w, &h) == 2 && w > 0 && h > 0 &&
            w <= 16384 && h <= 16384) {
            sizes = {{w, h}};
            ++i;
        } else {
            std::fprintf(stderr, "usage: bench_walk [--size WxH]\n");
            return 2;
        }
    }
    // The game reads its libraries and pictures relative to its own folder.
    if (chdir(GAME_DIR) != 0) {
        std::fprintf(stderr, "bench_walk: cannot enter %s\n", GAME_DIR);
        return 1;
    }
    std::vector<SizeRun> runs;
    for (auto [w, h] : sizes) {
        try {
            Walk walk(w, h);
            walk.run();
            runs.push_back({w, h, walk.figures(), walk.floorMs()});
        } catch (const std::exception& e) {
            std::fprintf(stderr, "bench_walk: %dx%d: %s\n", w, h, e.what());
            return 1;
        }
    }
    for (const auto& run : runs) printTable(run);
    std::printf("\n");
    for (const auto& run : runs)
        for (const auto& f : run.figures)
            std::printf("walk size=%dx%d moment=%s max_cpu_ms=%.2f p95_cpu_ms=%.2f median_cpu_ms=%.2f max_wall_ms=%.2f "
                        "floor_ms=%.2f\n",
                        run.width, run.height, f.moment.c_str(), f.maxCpu, f.p95Cpu, f.medianCpu, f.maxWall, run.floor);
    return 0;
}

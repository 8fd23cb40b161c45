/*
 * Plays the game at random for a span of virtual seconds and reports whether it kept working. On
 * each step, Player collects every visible, listening object that the hit test actually reaches,
 * and the loop picks a weighted action: a click, right click or drag on a target, a click
 * anywhere, a wait, a resize, or a deactivate that is undone on the next step. A trace sink keeps
 * the last lines of trace and notes the first one matching a known error text. The run stops on
 * that line, on a soft lock with no targets, or on an exception, and the failure carries the kept
 * trace. soakMain runs it and turns the result into a summary and an exit code.
 */
#include "Soak.h"

#include <unistd.h>

#include "Script.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <fstream>
#include <iostream>
#include <optional>
#include <ostream>
#include <random>
#include <set>
#include <vector>

#include "fw/Trace.h"
#include "fw/display/DisplayObjectContainer.h"
#include "fw/display/HitTest.h"
#include "fw/display/InteractiveObject.h"
#include "fw/display/SimpleButton.h"
#include "fw/events/Event.h"

namespace headless {

namespace {

// A trace line containing any of these substrings anywhere fails the run; matching is
// case-sensitive.
constexpr const char* kUnexpected[] = {"uncaught error", "Invalid Cast", "construction stopped", "[ERROR]"};
// How many recent trace lines are kept and appended to a failure message.
constexpr size_t kTraceContext = 20;

// Something on screen that listens to the pointer, with a point where the hit test reaches it.
struct Target {
    fw::Point point;
    // Picking is in proportion to weight: the stage itself gets 0.5, a listening object 2 and a
    // button 4.
    double weight = 1;
};

// The process's resident memory, for the progress lines: a game that keeps growing over an
// hour of play shows it here.
long residentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    // statm gives total pages then resident pages; if the file cannot be read both stay 0 and the
    // line shows 0 MB.
    statm >> pages >> resident;
    return resident * long(sysconf(_SC_PAGESIZE)) / (1024 * 1024);
}

bool listens(const fw::DisplayObject& o) {
    using fw::MouseEvent;
    // Only these four pointer events count; an object with hover listeners alone is not a target.
    return o.hasEventListener(MouseEvent::CLICK) || o.hasEventListener(MouseEvent::MOUSE_DOWN) ||
           o.hasEventListener(MouseEvent::MOUSE_UP) || o.hasEventListener(MouseEvent::RIGHT_CLICK);
}

bool inside(const fw::DisplayObject* hit, const fw::DisplayObject& object) {
    // Walks up from the hit object, so a hit on any descendant counts as reaching `object`.
    for (const fw::DisplayObject* o = hit; o; o = o->parent())
        if (o == &object) return true;
    return false;
}

class Player {
public:
    Player(fw::HeadlessDriver& driver, const fw::StagePtr& stage, uint64_t seed)
        : driver_(driver), stage_(stage), random_(seed) {}

    // A fresh distribution each call, but every draw comes from the one seeded generator.
    double uniform(double low, double high) { return std::uniform_real_distribution<double>(low, high)(random_); }
    int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
    bool chance(double p) { return uniform(0, 1) < p; }

    // Every shown object that listens, with a reachable point picked at random inside it.
    std::vector<Target> targets() {
        std::vector<Target> out;
        // The stage gets a point anywhere on it, with no hit test.
        if (listens(*stage_)) out.push_back({randomPoint(), 0.5});
        walk(*stage_, out);
        return out;
    }

    fw::Point randomPoint() {
        // max(1, …) keeps the range non-empty on a 0-wide or 0-high stage.
        return {uniform(0, std::max(1, stage_->stageWidth())), uniform(0, std::max(1, stage_->stageHeight()))};
    }

private:
    void walk(const fw::DisplayObjectContainer& container, std::vector<Target>& out) {
        for (const auto& child : container.children()) {
            // The continue also skips the recursion, so a hidden child's whole subtree is left
            // out.
            if (!child->visible()) continue;
            auto interactive = std::dynamic_pointer_cast<fw::InteractiveObject>(child);
            // A child that is not mouse-enabled is not offered itself, but its children are still
            // walked below; the hit test in reachable decides whether they can be reached.
            if (interactive && interactive->mouseEnabled()) {
                const bool button = std::dynamic_pointer_cast<fw::SimpleButton>(child) != nullptr;
                if (button || listens(*child)) {
                    // A SimpleButton is offered even without listeners of its own.
                    if (auto p = reachable(*child)) out.push_back({*p, button ? 4.0 : 2.0});
                }
            }
            if (auto inner = std::dynamic_pointer_cast<fw::DisplayObjectContainer>(child)) walk(*inner, out);
        }
    }

    std::optional<fw::Point> reachable(const fw::DisplayObject& object) {
        // Bounds in stage coordinates, clipped to the stage: an object spanning x 180..240 on a
        // 200-wide stage gives 180..200.
        fw::Rectangle b = object.getBounds(stage_.get());
        const double left = std::max(b.left(), 0.0), top = std::max(b.top(), 0.0);
        const double right = std::min(b.right(), double(stage_->stageWidth()));
        const double bottom = std::min(b.bottom(), double(stage_->stageHeight()));
        // Wholly off the stage, or of no area once clipped, means no point.
        if (right <= left || bottom <= top) return std::nullopt;
        // Six random tries; a mostly covered object may be missed on one step and found on a later
        // one.
        for (int i = 0; i < 6; ++i) {
            fw::Point p{uniform(left, right), uniform(top, bottom)};
            auto hit = fw::hitTarget(stage_, p);
            // The hit must be the object or inside it; a cover drawn on top makes hitTarget return
            // something else.
            if (hit && inside(hit.get(), object)) return p;
        }
        return std::nullopt;
    }

    fw::HeadlessDriver& driver_;
    fw::StagePtr stage_;
    std::mt19937_64 random_;
};

}  // namespace

bool isUnexpectedTrace(std::string_view line) {
    return std::any_of(std::begin(kUnexpected), std::end(kUnexpected),
                       [&](const char* p) { return line.find(p) != std::string_view::npos; });
}

SoakResult runSoak(fw::HeadlessDriver& driver, const fw::StagePtr& stage, const std::function<std::string()>& state,
                   const SoakOptions& options, std::ostream& log) {
    SoakResult result;
    std::deque<std::string> recent;
    std::string unexpected;
    // The sink captures these locals by reference and is reset to nullptr before returning.
    fw::setTraceSink([&](std::string_view line) {
        while (!line.empty() && line.back() == '\n') line.remove_suffix(1);
        recent.emplace_back(line);
        if (recent.size() > kTraceContext) recent.pop_front();
        // Only the first unexpected line is kept; the loop checks it after each step.
        if (unexpected.empty() && isUnexpectedTrace(line)) unexpected = std::string(line);
    });
    Player player(driver, stage, options.seed);
    std::set<std::string> states;
    // Virtual seconds: idleSince is the last time there were targets, and the first progress line
    // comes at 60 s.
    double elapsed = 0, idleSince = 0, nextReport = 60;
    // Taken once at the start so that resizes can return to the first size.
    const int width = stage->stageWidth(), height = stage->stageHeight();
    bool left = false;

    auto advance = [&](double ms) {
        driver.wait(ms);
        elapsed += ms / 1000;
    };
    auto fail = [&](const std::string& why) {
        result.failure = why + " after " + std::to_string(int(elapsed)) + " s of play";
        for (auto& line : recent) result.failure += "\n  | " + line;
    };

    try {
        while (elapsed < options.seconds) {
            if (elapsed >= nextReport) {
                log << "soak: " << int(elapsed) << " s, " << result.actions << " actions, " << states.size()
                    << " states, " << residentMegabytes() << " MB resident; " << state() << std::endl;
                nextReport += 60;
            }
            std::string s = state();
            // Events and points are dropped from the key: "scene=1 event=comic.0 points=0
            // title=none" gives "scene=1 title=none".
            states.insert(s.substr(0, s.find(" event=")) + s.substr(s.find(" title=")));
            auto targets = player.targets();
            if (targets.empty()) {
                // A step with no targets still acts below; the run only fails once this idle span
                // reaches softLockSeconds.
                if (elapsed - idleSince >= options.softLockSeconds) {
                    fail("soft lock: nothing on screen listens to the pointer (" + s + ")");
                    break;
                }
            } else {
                idleSince = elapsed;
            }
            ++result.actions;
            const double roll = player.uniform(0, 1);
            // A deactivation made on the last step is undone before this step acts, so each leave
            // lasts one step's wait.
            if (left) {
                driver.activate();
                left = false;
            }
            // Targets take 62% of rolls, clicks anywhere 10%, waits 18%, resizes 5% and leaves 5%.
            // With no targets, every roll below 0.72 becomes a click anywhere.
            if (roll < 0.62 && !targets.empty()) {
                double total = 0;
                for (auto& t : targets) total += t.weight;
                // Weighted pick: with weights 4, 2, 2 (total 8) and at=5, 5-4=1 stays, 1-2 goes
                // below 0, so the second target is chosen. The last target stands in should
                // rounding leave at ≥ 0.
                double at = player.uniform(0, total);
                const Target* chosen = &targets.back();
                for (auto& t : targets) {
                    if ((at -= t.weight) < 0) {
                        chosen = &t;
                        break;
                    }
                }
                // Of target actions, 8% are right clicks, 0.92·0.15 ≈ 13.8% drags and the rest,
                // about 78%, plain clicks.
                if (player.chance(0.08)) {
                    driver.rclick(chosen->point.x, chosen->point.y);
                    ++result.rightClicks;
                } else if (player.chance(0.15)) {
                    // A drag from the target to somewhere else, in a few steps.
                    fw::Point to = player.randomPoint();
                    driver.press(chosen->point.x, chosen->point.y);
                    // Four moves at quarter steps, each followed by one frame's worth of virtual
                    // time, end on `to` before the release.
                    for (int i = 1; i <= 4; ++i) {
                        driver.move(chosen->point.x + (to.x - chosen->point.x) * i / 4,
                                    chosen->point.y + (to.y - chosen->point.y) * i / 4);
                        advance(1000.0 / 60);
                    }
                    driver.release(to.x, to.y);
                    ++result.drags;
                } else {
                    driver.click(chosen->point.x, chosen->point.y);
                    ++result.clicks;
                }
            } else if (roll < 0.72) {
                fw::Point p = player.randomPoint();
                if (player.chance(0.3)) driver.rclick(p.x, p.y); else driver.click(p.x, p.y);
                ++result.misses;
            } else if (roll < 0.90) {
                advance(player.uniform(500, 5000));
                ++result.waits;
            } else if (roll < 0.95) {
                // Another window size, now and then back to the first one.
                if (player.chance(0.5)) driver.resize(width, height);
                else driver.resize(player.pick(width / 4 + 1, 2 * width), player.pick(height / 4 + 1, 2 * height));
                ++result.resizes;
            } else {
                driver.deactivate();
                left = true;
                ++result.leaves;
            }
            // Every step, whatever it did, lets 16 to 800 ms of virtual time pass.
            advance(player.uniform(16, 800));
            // Checked after time has passed, so trace caused by the action's effects is caught on
            // the same step.
            if (!unexpected.empty()) {
                fail("unexpected trace: " + unexpected);
                break;
            }
        }
    } catch (const std::exception& e) {
        // An exception from the driver or the state function ends the loop as a failure.
        fail(std::string("uncaught error: ") + e.what());
    }
    result.statesSeen = int(states.size());
    fw::setTraceSink(nullptr);
    return result;
}

// The remaining options keep their defaults, among them softLockSeconds.
int soakMain(fw::HeadlessDriver& driver, const Program& program, double seconds, uint64_t seed) {
    SoakOptions options;
    options.seconds = seconds;
    options.seed = seed;
    // The game's start-up runs first, as it would for a player.
    driver.wait(1000);
    SoakResult r = runSoak(driver, program.stage, program.state, options, std::cout);
    std::cout << "soak: seed " << seed << ", " << r.actions << " actions: " << r.clicks << " clicks, " << r.rightClicks
              << " right clicks, " << r.drags << " drags, " << r.misses << " clicks beside, " << r.waits << " waits, "
              << r.resizes << " resizes, " << r.leaves << " leaves; " << r.statesSeen << " states" << std::endl;
    // Exit code 0 when the run met no failure, 1 otherwise.
    if (r.failure.empty()) {
        std::cout << "soak: the game kept working" << std::endl;
        return 0;
    }
    std::cout << "soak: FAILED: " << r.failure << std::endl;
    return 1;
}

}  // namespace headless

#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>

#include "fw/backend/HeadlessBackend.h"
#include "fw/display/Stage.h"

namespace headless {

// A seeded random player for `--soak`: it clicks and right-clicks what listens on screen
// (buttons weighted most, then clips and sprites that listen, then the stage), drags, waits,
// resizes, leaves the window and comes back, for a span of virtual time.
struct SoakOptions {
    double seconds = 180;
    uint64_t seed = 1;
    // A minute of virtual time with nothing on screen that listens to the pointer is a soft lock.
    double softLockSeconds = 60;
};

// What the run found. `failure` is empty when the game kept working for the whole span.
struct SoakResult {
    std::string failure;
    long actions = 0;
    long clicks = 0, rightClicks = 0, drags = 0, waits = 0, resizes = 0, leaves = 0, misses = 0;
    int statesSeen = 0;  // distinct "scene=... title=..." pairs of the state line
};

// Trace lines that mean an error the game did not expect (an uncaught error, a symbol of the
// wrong kind, a construction that stopped). A run fails at the first.
bool isUnexpectedTrace(std::string_view line);

// Plays until the span is spent or a failure is found; `state` gives the game's state line.
// Progress goes to `log` every simulated minute.
SoakResult runSoak(fw::HeadlessDriver& driver, const fw::StagePtr& stage, const std::function<std::string()>& state,
                   const SoakOptions& options, std::ostream& log);

}  // namespace headless

namespace headless {

struct Program;
// The driver's `--soak` mode: runs the player on the game, prints what it did and what it
// found, and gives the exit status (0 when the game kept working).
int soakMain(fw::HeadlessDriver& driver, const Program& program, double seconds, uint64_t seed);

}  // namespace headless

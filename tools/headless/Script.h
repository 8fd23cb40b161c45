#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "fw/backend/HeadlessBackend.h"
#include "fw/display/Stage.h"

namespace headless {

// One command of a driver script, with the line it came from.
struct Command {
    int line = 0;
    std::string name;
    std::vector<std::string> args;
};

// What a script may ask for: every run ends, and every stage has pixels to shoot.
constexpr double kMaxWaitMs = 3600000;  // one hour of virtual time per wait
constexpr int kMaxFrames = 216000;      // one hour of passes at 60 a second per frames
constexpr int kMaxStageSide = 16384;    // resize and --size
constexpr std::uintmax_t kMaxScriptBytes = std::uintmax_t(1) << 20;
// The limits above as the usage text gives them.
std::string scriptLimits();

// Reads a script: one command a line, "# comment" and blank lines skipped. Throws
// std::runtime_error naming the line of an unknown command or a bad or out-of-range argument.
std::vector<Command> parseScript(const std::string& text, const std::string& source);

// What the commands that look into the program need: the stage that tap searches, and the
// game's state line for state. A command whose part is missing is an error.
struct Program {
    fw::StagePtr stage;
    std::function<std::string()> state;
};

// Runs the commands on a headless loop; title and state print to `out`. An error of a
// command (a shot that cannot be written, a tap that finds nothing to click) is thrown as
// std::runtime_error or fw::Error naming the line.
void runScript(const std::vector<Command>& commands, fw::HeadlessDriver& driver, std::ostream& out,
               const Program& program = {});

}  // namespace headless

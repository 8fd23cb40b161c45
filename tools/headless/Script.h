#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "fw/backend/HeadlessBackend.h"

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

// Runs the commands on a headless loop; `title` prints to `out`.
void runScript(const std::vector<Command>& commands, fw::HeadlessDriver& driver, std::ostream& out);

}  // namespace headless

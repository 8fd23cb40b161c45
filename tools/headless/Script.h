#pragma once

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

// Reads a script: one command a line, "# comment" and blank lines skipped. Throws
// std::runtime_error naming the line of an unknown command or a bad argument.
std::vector<Command> parseScript(std::istream& in, const std::string& source);

// Runs the commands on a headless loop; `title` prints to `out`.
void runScript(const std::vector<Command>& commands, fw::HeadlessDriver& driver, std::ostream& out);

}  // namespace headless

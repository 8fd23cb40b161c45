/*
 * Reads and runs the headless driver's scripts. parseScript splits the text into Commands, checks
 * each name against the arity table and each argument with the same number, numberUpTo and whole
 * helpers that runScript reads them with, so a parsed script does not fail on its arguments at run
 * time. runScript sends each command to the driver, and it sends tap and state to the Program's
 * stage and state function, adding the line number to their errors. Parse errors for names and
 * argument counts start with "source:line:", and argument errors start with "line N:".
 */
#include "Script.h"

#include <charconv>
#include <cmath>
#include <istream>
#include <map>
#include <optional>
#include <ostream>
#include <sstream>
#include <stdexcept>

#include "Tap.h"

namespace headless {

namespace {

// Number of arguments each command takes.
const std::map<std::string, size_t>& arity() {
    // Each count is exact: parseScript rejects a command with more or fewer words. "tap?" is a key
    // of its own and is not a flag of "tap".
    static const std::map<std::string, size_t> table = {
        {"wait", 1}, {"frames", 1}, {"move", 2},  {"press", 2},      {"release", 2},    {"click", 2},
        {"rclick", 2}, {"resize", 2}, {"activate", 0}, {"deactivate", 0}, {"title", 0}, {"shot", 1},
        {"leave", 0}, {"close", 0}, {"tap", 1}, {"tap?", 1}, {"state", 0},
    };
    return table;
}

[[noreturn]] void bad(const Command& c, size_t i, const std::string& what) {
    throw std::runtime_error("line " + std::to_string(c.line) + ": '" + c.args[i] + "' " + what);
}

// Every argument is a finite number: "inf" and "nan" would never let a run end.
double number(const Command& c, size_t i) {
    const std::string& s = c.args[i];
    double v = 0;
    // from_chars must use up the whole word, so "12px" is rejected. It takes no leading '+', so
    // "+5" is rejected too. "inf" and "nan" parse but fail isfinite.
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v)) bad(c, i, "is not a number");
    return v;
}

double numberUpTo(const Command& c, size_t i, double max) {
    double v = number(c, i);
    // The cast to long long prints the bound as "3600000" rather than with decimals.
    if (v < 0 || v > max) bad(c, i, "is not between 0 and " + std::to_string(static_cast<long long>(max)));
    return v;
}

int whole(const Command& c, size_t i, int max) {
    double v = numberUpTo(c, i, max);
    // The range is checked first, so the int cast cannot overflow. For example, "frames 2.5"
    // passes the range check, then 2.5 != 2 rejects it.
    if (v != static_cast<int>(v)) bad(c, i, "is not a whole number");
    return static_cast<int>(v);
}

// Checks the arguments the way running the command will read them.
void check(const Command& c) {
    // The shot argument is a file name and is left alone. Every other command's arguments are
    // numbers, and commands with no arguments loop zero times.
    if (c.name == "wait") numberUpTo(c, 0, kMaxWaitMs);
    else if (c.name == "frames") whole(c, 0, kMaxFrames);
    else if (c.name == "resize") whole(c, 0, kMaxStageSide), whole(c, 1, kMaxStageSide);
    else if (c.name == "tap" || c.name == "tap?") {
        // The test shows "a//b", "/a" and "a/" rejected here, at parse time.
        if (!isTapPath(c.args[0])) bad(c, 0, "is not a path of names separated by \"/\"");
    } else if (c.name != "shot")
        for (size_t i = 0; i < c.args.size(); ++i) number(c, i);
}

void tap(const Command& c, fw::HeadlessDriver& d, const Program& program) {
    // A missing stage is an error even for tap?, which otherwise never stops a script.
    if (!program.stage) throw std::runtime_error("line " + std::to_string(c.line) + ": " + c.name + ": no stage to tap on");
    std::optional<fw::Point> point;
    try {
        point = findTapPoint(program.stage, c.args[0], c.name == "tap");
    } catch (const std::runtime_error& e) {
        throw std::runtime_error("line " + std::to_string(c.line) + ": " + c.name + " " + e.what());
    }
    // An empty result, which the test shows tap? gets for a path it cannot click, sends no click
    // and the script goes on.
    if (point) d.click(point->x, point->y);
}

void state(const Command& c, std::ostream& out, const Program& program) {
    const std::string at = "line " + std::to_string(c.line) + ": state: ";
    if (!program.state) throw std::runtime_error(at + "no game to read");
    try {
        // endl flushes, so each state line is written out as soon as it is printed.
        out << program.state() << std::endl;
    } catch (const std::runtime_error& e) {
        throw std::runtime_error(at + e.what());
    }
}

}  // namespace

std::string scriptLimits() {
    // Built from the constants, so the usage text cannot drift from the limits the parser applies.
    return "A wait lasts 0 to " + std::to_string(static_cast<long long>(kMaxWaitMs)) +
           " ms of virtual time, frames runs 0 to " + std::to_string(kMaxFrames) + " passes, resize takes 0 to " +
           std::to_string(kMaxStageSide) + " pixels a side;\nevery number is finite. A 0 x 0 stage has no screenshot.\n";
}

std::vector<Command> parseScript(const std::string& script, const std::string& source) {
    std::istringstream in(script);
    std::vector<Command> out;
    std::string text;
    // Blank and comment lines are counted too, so the numbers in errors match the lines of the
    // file.
    int line = 0;
    while (std::getline(in, text)) {
        ++line;
        std::istringstream words(text);
        Command c;
        c.line = line;
        // A blank line yields no word. Only a first word that starts with '#' makes a comment, so
        // "wait 1 # note" counts "#" and "note" as arguments and fails the arity check.
        if (!(words >> c.name) || c.name[0] == '#') continue;
        std::string w;
        while (words >> w) c.args.push_back(w);
        auto it = arity().find(c.name);
        if (it == arity().end())
            throw std::runtime_error(source + ":" + std::to_string(line) + ": unknown command '" + c.name + "'");
        // The count is checked before check(), whose helpers index args directly.
        if (c.args.size() != it->second)
            throw std::runtime_error(source + ":" + std::to_string(line) + ": '" + c.name + "' takes " +
                                     std::to_string(it->second) + " argument(s)");
        check(c);
        out.push_back(std::move(c));
    }
    return out;
}

void runScript(const std::vector<Command>& commands, fw::HeadlessDriver& d, std::ostream& out,
               const Program& program) {
    // Arguments are validated again as they are read, so a command list built without parseScript
    // meets the same limits.
    for (auto& c : commands) {
        const std::string& n = c.name;
        if (n == "wait") d.wait(numberUpTo(c, 0, kMaxWaitMs));
        else if (n == "frames") d.frames(whole(c, 0, kMaxFrames));
        else if (n == "move") d.move(number(c, 0), number(c, 1));
        else if (n == "press") d.press(number(c, 0), number(c, 1));
        else if (n == "release") d.release(number(c, 0), number(c, 1));
        else if (n == "click") d.click(number(c, 0), number(c, 1));
        else if (n == "rclick") d.rclick(number(c, 0), number(c, 1));
        else if (n == "resize") d.resize(whole(c, 0, kMaxStageSide), whole(c, 1, kMaxStageSide));
        else if (n == "activate") d.activate();
        else if (n == "deactivate") d.deactivate();
        else if (n == "leave") d.leave();
        else if (n == "close") d.close();
        else if (n == "title") out << d.title() << std::endl;
        else if (n == "shot") d.shot(c.args[0]);
        else if (n == "tap" || n == "tap?") tap(c, d, program);
        else if (n == "state") state(c, out, program);
    }
}

}  // namespace headless

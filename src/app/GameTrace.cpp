/*
 * Chooses where the trace goes when the game starts and reports that choice in one line on the
 * given stream.
 */
#include "app/GameTrace.h"

#include <exception>
#include <filesystem>
#include <string_view>

#include "fw/Trace.h"

namespace game_trace {

void start(const std::string& folder, const char* setting, std::FILE* terminal) {
    // Only the exact value kOnTerminal keeps the trace on standard output; any other value, or
    // none, sends it to the file.
    if (setting && std::string_view(setting) == kOnTerminal) return;
    const std::string path = (std::filesystem::path(folder) / kFileName).string();
    std::string said;
    try {
        fw::traceToFile(path, kCapBytes);
        said = "The trace goes to " + path + " (" + kVariable + "=" + kOnTerminal + " shows it here).\n";
    } catch (const std::exception& e) {
        said = std::string("The trace stays here: ") + e.what() + "\n";
    }
    std::fputs(said.c_str(), terminal);
    std::fflush(terminal);
}

}  // namespace game_trace

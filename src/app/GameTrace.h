#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

// Where the game's trace goes when a player starts it. The terminal shows only failures and,
// first, one line saying where the rest is: the file "trace.log" in the game folder, beside the
// saves, made anew at each start and cut at 8 MB. GAME_TRACE=terminal keeps the whole trace on
// standard output, as the headless driver and the tests have it.
namespace game_trace {

inline constexpr const char* kFileName = "trace.log";
inline constexpr std::uintmax_t kCapBytes = std::uintmax_t(8) << 20;
inline constexpr const char* kVariable = "GAME_TRACE";
inline constexpr const char* kOnTerminal = "terminal";

// Sends the trace to folder/kFileName unless `setting` (the variable's value, null when it is
// not set) is kOnTerminal, and tells `terminal` in one line where the trace goes. A file that
// cannot be made leaves the trace on standard output, and that line says why.
void start(const std::string& folder, const char* setting, std::FILE* terminal);

}  // namespace game_trace

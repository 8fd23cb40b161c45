#pragma once

#include <vector>

#include "shell/SymbolNames.h"

// The names the event map shares with its content. Constants only: the content builder
// includes this header too.
namespace names::map {

inline constexpr const char* kLibrary = "brisol_evemap";

inline std::vector<SymbolNames> symbols() { return {{kLibrary, "", {}}}; }

}  // namespace names::map

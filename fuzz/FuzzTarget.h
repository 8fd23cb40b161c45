#pragma once

// What every fuzz target shares: the entry point libFuzzer calls, and a quiet runtime. The
// same sources build either as libFuzzer binaries (`make fuzz`) or, linked with Replay.cpp,
// as plain programs that feed kept inputs through the same entry point (`make test`).

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace fuzz {

// A fresh runtime with the trace switched off: a fuzzer runs millions of inputs, and a trace
// line per rejected input would cost more than the parse.
void quietRuntime();

inline std::string text(const uint8_t* data, size_t size) { return std::string(reinterpret_cast<const char*>(data), size); }

}  // namespace fuzz

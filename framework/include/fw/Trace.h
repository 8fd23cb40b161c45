#pragma once

#include <functional>
#include <source_location>
#include <string_view>

namespace fw {

// Writes "file:line: message\n" to standard output (or to the sink a test installed).
void trace(std::string_view message, std::source_location where = std::source_location::current());
// Writes one trace line with an explicit source name and line.
void traceAt(std::string_view file, int line, std::string_view message);

// Replaces where trace lines go; an empty function restores standard output.
using TraceSink = std::function<void(std::string_view line)>;
void setTraceSink(TraceSink sink);

}  // namespace fw

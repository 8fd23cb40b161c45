#pragma once

#include <cstdint>
#include <functional>
#include <source_location>
#include <string>
#include <string_view>

namespace fw {

// Writes "file:line: message\n" to standard output (or to the sink a test installed, or to the
// trace file).
void trace(std::string_view message, std::source_location where = std::source_location::current());
// Writes one trace line with an explicit source name and line.
void traceAt(std::string_view file, int line, std::string_view message);
// A failure the person at the terminal must hear of: traced like any line and, while the trace
// goes to a file, its message written to standard error as well.
void traceError(std::string_view message, std::source_location where = std::source_location::current());

// Replaces where trace lines go; an empty function restores standard output. Ends a trace file.
using TraceSink = std::function<void(std::string_view line)>;
void setTraceSink(TraceSink sink);

// Sends the trace to the file at path, made empty now. The file holds at most capBytes: the
// line that would pass them is replaced by one that says the trace was cut, and later lines
// are dropped (traceError still reaches standard error). Throws fw::Error when the file
// cannot be made, leaving the trace where it was.
void traceToFile(const std::string& path, std::uintmax_t capBytes);

}  // namespace fw

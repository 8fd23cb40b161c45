#include "fw/Trace.h"

#include <cstdio>
#include <string>

#include "fw/core/Runtime.h"

namespace fw {

void setTraceSink(TraceSink s) { Runtime::get().traceSink = std::move(s); }

void traceAt(std::string_view file, int line, std::string_view message) {
    // Only the file's name: the build machine's folders mean nothing to a reader of the trace.
    auto slash = file.find_last_of('/');
    if (slash != std::string_view::npos) file = file.substr(slash + 1);
    std::string text;
    text.reserve(file.size() + message.size() + 16);
    text.append(file).append(":").append(std::to_string(line)).append(": ").append(message).append("\n");
    if (const auto& sink = Runtime::get().traceSink) {
        sink(text);
    } else {
        std::fwrite(text.data(), 1, text.size(), stdout);
        std::fflush(stdout);
    }
}

void trace(std::string_view message, std::source_location where) {
    traceAt(where.file_name(), static_cast<int>(where.line()), message);
}

}  // namespace fw

#include "fw/Trace.h"

#include <cstdio>
#include <memory>
#include <mutex>
#include <string>

#include "fw/core/Files.h"
#include "fw/core/Runtime.h"

namespace fw {

namespace {

// The trace file and what it has taken. Lines may come from a worker as well as the loop's
// thread, so appending is guarded.
struct TraceFile {
    std::mutex mutex;
    std::unique_ptr<LineFile> file;
    std::uintmax_t capBytes = 0;
    std::uintmax_t written = 0;
    bool cut = false;

    void append(std::string_view line) {
        std::lock_guard lock(mutex);
        if (cut) return;
        const std::string note = "(the trace was cut here, at its limit of " + std::to_string(capBytes) + " bytes)\n";
        if (written + line.size() + note.size() > capBytes) {
            cut = true;
            // A cap too small for the note takes nothing more at all.
            if (written + note.size() <= capBytes && file->append(note)) written += note.size();
            return;
        }
        if (file->append(line)) written += line.size();
    }
};

}  // namespace

void setTraceSink(TraceSink s) {
    Runtime& r = Runtime::get();
    r.traceSink = std::move(s);
    r.traceErrorsToTerminal = false;
}

void traceToFile(const std::string& path, std::uintmax_t capBytes) {
    auto state = std::make_shared<TraceFile>();
    state->file = std::make_unique<LineFile>(path);
    state->capBytes = capBytes;
    Runtime& r = Runtime::get();
    r.traceSink = [state](std::string_view line) { state->append(line); };
    r.traceErrorsToTerminal = true;
}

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

void traceError(std::string_view message, std::source_location where) {
    trace(message, where);
    if (!Runtime::get().traceErrorsToTerminal) return;
    std::string text(message);
    text.push_back('\n');
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fflush(stderr);
}

}  // namespace fw

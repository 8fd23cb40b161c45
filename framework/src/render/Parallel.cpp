#include "render/Parallel.h"

#include <algorithm>
#include <system_error>
#include <thread>
#include <vector>

namespace fw::render {

namespace {

// Threads for one job at most, the calling one among them, and the fewest pixels that are
// worth a thread of their own (making one costs about what painting these does).
constexpr size_t kMostThreads = 4;
constexpr size_t kPixelsPerThread = 64 * 1024;

}  // namespace

void inParallel(size_t count, size_t pixels, const std::function<void(size_t, size_t)>& run) {
    const size_t cores = std::max(1u, std::thread::hardware_concurrency());
    const size_t parts = std::min({kMostThreads, cores, pixels / kPixelsPerThread + 1, std::max<size_t>(count, 1)});
    std::vector<std::thread> helpers;
    size_t next = 0;
    for (size_t part = 1; part < parts; ++part) {
        const size_t end = count * part / parts;
        try {
            helpers.emplace_back([&run, next, end] { run(next, end); });
        } catch (const std::system_error&) {
            break;  // the rest falls to this thread
        }
        next = end;
    }
    if (next < count) run(next, count);
    for (auto& helper : helpers) helper.join();
}

}  // namespace fw::render

#include "fw/core/Runtime.h"

#include <atomic>

#include "fw/core/FrameRenderer.h"
#include "fw/core/Schedule.h"

namespace fw {

Runtime::Runtime() = default;
Runtime::~Runtime() = default;

Runtime& Runtime::get() {
    // Never destroyed: the audio thread may still be mixing while the process exits.
    static Runtime* runtime = new Runtime();
    return *runtime;
}

size_t Runtime::newPartId() {
    static std::atomic<size_t> next{0};
    return next++;
}

void Runtime::reset() {
    Runtime& r = get();
    // Parts first, newest first: the mixer stops before the libraries that fed it go.
    for (auto it = r.parts.rbegin(); it != r.parts.rend(); ++it)
        if (*it) (*it)->reset();
    auto timers = std::move(r.timers);
    r.timers.clear();
    for (auto& w : timers)
        if (auto t = w.lock()) t->cancel();
    r.traceSink = nullptr;
    r.traceErrorsToTerminal = false;
    r.clock = nullptr;
    r.localClock = nullptr;
    r.random.seed(std::random_device{}());
    r.pass = 0;
    r.inPass = false;
    r.drawRenderer.reset();
}

}  // namespace fw

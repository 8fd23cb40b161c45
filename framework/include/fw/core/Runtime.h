#pragma once

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <functional>
#include <memory>
#include <random>
#include <string_view>
#include <utility>
#include <vector>

namespace fw {

class FrameRenderer;
class Scheduled;

// State that a layer above the core keeps for the whole process (the mixer, the asset
// registry, the font list, the application's tables). The record holds it so that one reset
// reaches everything; the layer defines the part and reads it through runtimePart<T>().
class RuntimePart {
public:
    virtual ~RuntimePart() = default;
    // Puts the part back as a fresh process would find it.
    virtual void reset() = 0;
};

// The framework's process-wide state in one record. Everything that outlives a single
// object lives here, not in statics of its own file, so a test can start from a clean
// process with one call.
struct Runtime {
    // Where trace lines go; empty means standard output.
    std::function<void(std::string_view)> traceSink;
    // Whether traceError also writes to standard error: while the trace goes to a file.
    bool traceErrorsToTerminal = false;
    // The loop's clock; empty means the steady clock.
    std::function<double()> clock;
    // The wall clock's local date and time; empty means the system's.
    std::function<std::tm()> localClock;
    std::mt19937_64 random{std::random_device{}()};
    // The loop pass now running (or the last one) and whether one runs.
    uint64_t pass = 0;
    bool inPass = false;
    // Counts every visible change of any display object. It only grows, reset included:
    // renderers compare it with the value they last drew.
    uint64_t displayRevision = 1;
    // Counts every change of which children any container holds, or of their order; it only
    // grows, as the display revision does.
    uint64_t displayListRevision = 1;
    // Who is to be told of the next change of the list (atNextDisplayListChange), and how.
    std::vector<std::pair<void (*)(void*), void*>> listWatchers;
    // Counts every "enterFrame" listener added to or removed from any object; it only grows.
    uint64_t enterFrameListenersRevision = 1;
    // Running timers, in the order they were started.
    std::vector<std::weak_ptr<Scheduled>> timers;
    // How renderers are made: installed by the render layer when it is linked, so a reset
    // keeps it. The renderer BitmapData::draw uses is made from it on first use.
    std::function<std::unique_ptr<FrameRenderer>()> rendererFactory;
    std::unique_ptr<FrameRenderer> drawRenderer;
    // Parts of the layers above, by part id.
    std::vector<std::unique_ptr<RuntimePart>> parts;

    Runtime();
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // The record of the process.
    static Runtime& get();

    // Puts every piece back as at start: trace to standard output (no trace file), the steady
    // clock and the system's local time, a fresh random seed, no running timer, pass 0, a new
    // draw renderer, and every part reset (no sound playing, no library or font registered, no
    // backend factory, command line or entry point). Objects still alive (a loop, an application) keep
    // running: call it between tests, when none is.
    static void reset();

    static size_t newPartId();
};

// The layer part of type T (default-constructible, derived from RuntimePart), made on first use.
template <class T>
T& runtimePart() {
    static const size_t id = Runtime::newPartId();
    auto& parts = Runtime::get().parts;
    if (parts.size() <= id) parts.resize(id + 1);
    if (!parts[id]) parts[id] = std::make_unique<T>();
    return static_cast<T&>(*parts[id]);
}

}  // namespace fw

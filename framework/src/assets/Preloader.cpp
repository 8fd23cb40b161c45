// Loads libraries in passes of the loop, so that a progress display can be drawn between
// them when loading is slow; the passes come from a timer of delay 0, which ticks once per
// pass. Fast loading does not wait a frame per library: a pass loads on until its budget is
// spent. Reading and parsing start on workers as soon as a library is named, so that they
// overlap whatever start-up does before the first pass (opening the window).
#include "fw/assets/Assets.h"
#include "fw/assets/Preloader.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "fw/Error.h"
#include "fw/core/Clock.h"
#include "fw/events/Timer.h"

namespace fw {

namespace {

// Parsing leaves memory freed in the allocator's arenas (the worker's among them), which it
// keeps for the process unless asked to give back the free pages.
void handBackFreedMemory() {
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

// Loading time one pass may take, on the loop's clock: most of a frame at 60 per second.
constexpr double kPassBudgetMs = 12;
// Loading time the first pass may take before it leaves a frame to the progress display:
// loading quicker than this would only flash a bar, and drawing and showing the window's
// first frame costs the start more than a pass of loading does.
constexpr double kUnseenLoadMs = 200;
}  // namespace

// Two workers read the named libraries, each taking the next one named, so that a large library
// does not hold back the ones named after it: they are ready when it is. Each thread is made
// once: making a thread may cost the loop's thread its turn on a busy machine.
struct Preloader::Reader {
    static constexpr size_t kWorkers = 2;

    struct Job {
        std::string path, name;
        std::promise<AssetLibraryPtr> library;
    };
    std::mutex lock;
    std::condition_variable wake;
    std::deque<Job> jobs;
    bool closing = false;
    std::vector<std::thread> workers;
    size_t requests = 0;

    // Throws std::system_error when no worker can be had.
    std::future<AssetLibraryPtr> read(const std::string& path, const std::string& name) {
        if (workers.empty()) workers.emplace_back([this] { run(); });
        Job job{path, name, {}};
        auto library = job.library.get_future();
        {
            std::lock_guard<std::mutex> guard(lock);
            jobs.push_back(std::move(job));
        }
        wake.notify_one();
        // The second worker only once there is a second library: one library needs one thread.
        if (workers.size() < kWorkers && requests++ > 0) {
            try {
                workers.emplace_back([this] { run(); });
            } catch (const std::system_error&) {
                // The first worker reads them all.
            }
        }
        return library;
    }

    void run() {
        for (;;) {
            Job job;
            {
                std::unique_lock<std::mutex> guard(lock);
                wake.wait(guard, [this] { return closing || !jobs.empty(); });
                if (closing) return;
                job = std::move(jobs.front());
                jobs.pop_front();
            }
            // Parsing touches nothing of the process's state: only the file and the new library.
            // Its effects are decoded here too, while the loop's thread is busy elsewhere.
            try {
                auto library = AssetLibrary::load(job.path, job.name);
                library->decodeSounds();
                job.library.set_value(std::move(library));
            } catch (...) {
                job.library.set_exception(std::current_exception());
            }
        }
    }

    // Drops what is not read yet and waits for the libraries being read.
    ~Reader() {
        {
            std::lock_guard<std::mutex> guard(lock);
            closing = true;
        }
        wake.notify_all();
        for (auto& worker : workers) worker.join();
    }
};

Preloader::Preloader() = default;

Preloader::~Preloader() {
    if (timer_) timer_->stop();
    if (trimAsked_) handBackFreedMemory();
}

void Preloader::addLibrary(AssetLibraryPtr library) {
    if (!library) throw Error("Preloader: a null library was added");
    libraries_.push_back(std::move(library));
}

void Preloader::addLibraryName(const std::string& name) {
    Ahead ahead;
    // A library loaded already or named before needs no second reading.
    bool wanted = !Assets::getLibrary(name) && std::find(names_.begin(), names_.end(), name) == names_.end();
    ahead.path = wanted ? Assets::libraryPath(name) : std::string();
    if (!ahead.path.empty()) {
        try {
            if (!reader_) reader_ = std::make_unique<Reader>();
            ahead.library = reader_->read(ahead.path, name);
        } catch (const std::system_error&) {
            // No worker to be had: the pass loads it.
        }
    }
    names_.push_back(name);
    ahead_.push_back(std::move(ahead));
}

void Preloader::loadNamed(size_t index) {
    const std::string& name = names_[index];
    Ahead& ahead = ahead_[index];
    if (ahead.library.valid() && !Assets::getLibrary(name) && Assets::libraryPath(name) == ahead.path) {
        AssetLibraryPtr library;
        try {
            library = ahead.library.get();
        } catch (...) {
            // Met again below, where the error reaches the loop as it always has.
        }
        if (library) {
            Assets::registerLibrary(name, library);
            return;
        }
    }
    Assets::loadLibrary(name);
}

void Preloader::load() {
    if (timer_) return;
    timer_ = Timer::create(0);
    // The timer belongs to this preloader and is stopped by its destructor, so `this` outlives every tick.
    timer_->addEventListener(TimerEvent::TIMER, Listener([this](Event&) { step(); }));
    timer_->start();
}

void Preloader::step() {
    if (trimAsked_) {
        trimAsked_ = false;
        timer_->stop();
        handBackFreedMemory();
        return;
    }
    if (complete_ || failed_) return;
    const double started = now();
    if (firstPassAt_ < 0) firstPassAt_ = started;
    while (next_ < static_cast<size_t>(total())) {
        try {
            if (next_ < libraries_.size()) {
                // Library objects were loaded by whoever made them; they only join the registry.
                const auto& library = libraries_[next_];
                if (!Assets::getLibrary(library->name())) Assets::registerLibrary(library->name(), library);
            } else {
                loadNamed(next_ - libraries_.size());
            }
        } catch (...) {
            // Nothing more is dispatched: the error leaves through the timer's handler to the loop.
            timer_->stop();
            reader_.reset();
            failed_ = true;
            throw;
        }
        ++next_;
        ++loaded_;
        ProgressEvent progress(ProgressEvent::PROGRESS, loaded_, total());
        dispatchEvent(progress);
        const double at = now();
        if (next_ < static_cast<size_t>(total()) && at - started >= kPassBudgetMs && at - firstPassAt_ >= kUnseenLoadMs)
            return;
    }
    if (!complete_) {
        reader_.reset();
        complete_ = true;
        // The memory goes back in the next pass, once the frame that "complete" leads to (the
        // title's, at start-up) is shown: handing it back takes a millisecond or more.
        trimAsked_ = true;
        Event done(Event::COMPLETE);
        dispatchEvent(done);
    }
}

}  // namespace fw

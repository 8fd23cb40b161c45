#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>

namespace fw::render {

// Large one-off jobs of the renderer (a glow painted at a new scale, a large picture drawn at a
// new scale) shared out to a few threads. The items [0, count) are split into runs of about equal
// length, each done by one thread, the calling thread among them; `pixels`, the job's size,
// decides how many threads it is worth, so that a small job stays on the calling thread. Where
// no thread can be had, the calling thread does the rest. Returns once every item is done.
void inParallel(size_t count, size_t pixels, const std::function<void(size_t begin, size_t end)>& run);

class BackgroundJob;
// Queues the job for a background thread; where none can be had, it is done now.
void inBackground(std::shared_ptr<BackgroundJob> job);

// A job left to the renderer's background threads, for work wanted in a later pass (rasters of
// what is about to be shown). Whoever needs it done waits for it; a job no thread has begun yet
// is then done by the waiting thread itself, rather than after the jobs queued before it.
class BackgroundJob {
public:
    virtual ~BackgroundJob() = default;
    bool done() const;
    // Returns once the job is done; what it threw, if anything.
    std::exception_ptr wait();
    // Takes the job back if no thread has begun it: it is then never run, and counts as done.
    bool cancel();

protected:
    virtual void run() = 0;

private:
    friend class BackgroundQueue;
    friend void inBackground(std::shared_ptr<BackgroundJob> job);
    // Runs the job unless a thread has begun it.
    void tryRun();
    enum Stage : int { kQueued, kRunning, kDone };
    std::atomic<int> stage_{kQueued};
    std::mutex mutex_;
    std::condition_variable finished_;
    std::exception_ptr error_;
};


}  // namespace fw::render

#include "render/Parallel.h"

#include <algorithm>
#include <deque>
#include <system_error>
#include <thread>
#include <vector>

namespace fw::render {

namespace {

// Threads for one job at most, the calling one among them, and the fewest pixels that are
// worth a thread of their own (making one costs about what painting these does).
constexpr size_t kMostThreads = 4;
constexpr size_t kPixelsPerThread = 64 * 1024;
// Background threads: enough to have a screen's rasters ready within a few passes, few enough
// to leave the machine's other cores to the frame's own painting.
constexpr size_t kBackgroundThreads = 2;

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

bool BackgroundJob::done() const { return stage_.load(std::memory_order_acquire) == kDone; }

void BackgroundJob::tryRun() {
    int queued = kQueued;
    if (!stage_.compare_exchange_strong(queued, kRunning, std::memory_order_acq_rel)) return;
    std::exception_ptr error;
    try {
        run();
    } catch (...) {
        error = std::current_exception();
    }
    std::lock_guard lock(mutex_);
    error_ = error;
    stage_.store(kDone, std::memory_order_release);
    finished_.notify_all();
}

bool BackgroundJob::cancel() {
    int queued = kQueued;
    if (!stage_.compare_exchange_strong(queued, kRunning, std::memory_order_acq_rel)) return false;
    std::lock_guard lock(mutex_);
    stage_.store(kDone, std::memory_order_release);
    finished_.notify_all();
    return true;
}

std::exception_ptr BackgroundJob::wait() {
    tryRun();
    std::unique_lock lock(mutex_);
    finished_.wait(lock, [this] { return stage_.load(std::memory_order_acquire) == kDone; });
    return error_;
}

// The background threads and their queue, made at the first job and ended at exit. A job
// taken up by a waiting thread meanwhile is passed over.
class BackgroundQueue {
public:
    static BackgroundQueue& instance() {
        static BackgroundQueue queue;
        return queue;
    }

    bool push(std::shared_ptr<BackgroundJob> job) {
        std::lock_guard lock(mutex_);
        if (threads_.empty()) start();
        if (threads_.empty()) return false;
        jobs_.push_back(std::move(job));
        wake_.notify_one();
        return true;
    }

    ~BackgroundQueue() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
            wake_.notify_all();
        }
        for (auto& t : threads_) t.join();
    }

private:
    void start() {
        for (size_t i = 0; i < kBackgroundThreads; ++i) {
            try {
                threads_.emplace_back([this] { work(); });
            } catch (const std::system_error&) {
                break;
            }
        }
    }

    void work() {
        for (;;) {
            std::shared_ptr<BackgroundJob> job;
            {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
                if (jobs_.empty()) return;
                job = std::move(jobs_.front());
                jobs_.pop_front();
            }
            job->tryRun();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::shared_ptr<BackgroundJob>> jobs_;
    std::vector<std::thread> threads_;
    bool stopping_ = false;
};

void inBackground(std::shared_ptr<BackgroundJob> job) {
    if (!job) return;
    if (!BackgroundQueue::instance().push(job)) job->tryRun();
}

}  // namespace fw::render

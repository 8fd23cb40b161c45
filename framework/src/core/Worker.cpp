/*
 * Runs posted functions one after another on a single thread started by the first post, in the
 * order posted. Every task flag is guarded by lock_, and every change is announced on changed_.
 * post queues a task and wakes loop, which pops the front task, marks it begun, runs it unlocked
 * and then marks it done. stop withdraws what is queued, sets closing_ so loop returns, joins the
 * thread and clears closing_, so a later post starts a fresh thread.
 */
#include "core/Worker.h"

#include <algorithm>
#include <system_error>
#include <utility>

namespace fw {

std::shared_ptr<Worker::Task> Worker::post(std::function<void()> fn) {
    std::lock_guard<std::mutex> guard(lock_);
    if (!thread_.joinable()) {
        try {
            // A thread joined by stop is no longer joinable, so the next post starts another one
            // here. If the thread cannot be created, post returns null before anything is queued.
            thread_ = std::thread([this] { loop(); });
        } catch (const std::system_error&) {
            return nullptr;
        }
    }
    auto task = std::make_shared<Task>();
    task->run = std::move(fn);
    queue_.push_back(task);
    changed_.notify_all();
    return task;
}

bool Worker::withdraw(const std::shared_ptr<Task>& task) {
    std::lock_guard<std::mutex> guard(lock_);
    // loop sets begun under this same lock as it pops a task, so a task already taken by the
    // thread cannot be withdrawn.
    if (task->begun) return false;
    queue_.erase(std::remove(queue_.begin(), queue_.end(), task), queue_.end());
    task->run = nullptr;
    task->withdrawn = true;
    return true;
}

void Worker::wait(const std::shared_ptr<Task>& task) {
    std::unique_lock<std::mutex> guard(lock_);
    changed_.wait(guard, [&task] { return task->done || task->withdrawn; });
}

bool Worker::finished(const std::shared_ptr<Task>& task) {
    std::lock_guard<std::mutex> guard(lock_);
    return task->done;
}

void Worker::stop() {
    {
        std::lock_guard<std::mutex> guard(lock_);
        for (auto& task : queue_) {
            task->run = nullptr;
            task->withdrawn = true;
        }
        queue_.clear();
        closing_ = true;
    }
    changed_.notify_all();
    if (thread_.joinable()) thread_.join();
    std::lock_guard<std::mutex> guard(lock_);
    closing_ = false;
}

void Worker::loop() {
    std::unique_lock<std::mutex> guard(lock_);
    for (;;) {
        changed_.wait(guard, [this] { return closing_ || !queue_.empty(); });
        if (closing_) return;
        std::shared_ptr<Task> task = std::move(queue_.front());
        queue_.pop_front();
        task->begun = true;
        // What the task captured goes with it, on this thread.
        std::function<void()> run = std::move(task->run);
        guard.unlock();
        run();
        run = nullptr;
        guard.lock();
        task->done = true;
        changed_.notify_all();
    }
}

}  // namespace fw

#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace fw {

// A thread of its own that runs tasks one after another, in the order given, for work done
// ahead of the pass that needs it. The thread that gives the tasks may take back one not yet
// begun (and do the work itself, which then costs no more than waiting would), or wait for one
// begun. A task hands its result to the giver through what it captured: what a task wrote is
// seen by the giver once wait() returns. The thread is made with the first task; stop()
// withdraws what waits and joins it. One thread gives the tasks.
class Worker {
public:
    class Task {
        friend class Worker;
        std::function<void()> run;
        bool begun = false;
        bool done = false;
        bool withdrawn = false;
    };

    Worker() = default;
    ~Worker() { stop(); }
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;

    // Queues fn; null, with nothing queued, when no thread can be had.
    std::shared_ptr<Task> post(std::function<void()> fn);
    // True, and the task never runs, when it had not begun; false when it has begun (or ran).
    bool withdraw(const std::shared_ptr<Task>& task);
    // Waits until the task has run, or at once for one withdrawn (or withdrawn by stop).
    void wait(const std::shared_ptr<Task>& task);
    // Whether the task has run: wait() would not wait.
    bool finished(const std::shared_ptr<Task>& task);
    // Withdraws every task not begun and waits for the one running; the next post starts anew.
    void stop();

private:
    void loop();

    std::mutex lock_;
    std::condition_variable changed_;
    std::deque<std::shared_ptr<Task>> queue_;
    bool closing_ = false;
    std::thread thread_;
};

}  // namespace fw

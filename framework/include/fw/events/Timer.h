#pragma once

#include <memory>

#include "fw/core/Schedule.h"
#include "fw/events/EventDispatcher.h"

namespace fw {

// A timer that ticks on the main loop: each running timer that is due ticks once, at most
// once per pass.
class Timer : public EventDispatcher, public Scheduled {
public:
    static std::shared_ptr<Timer> create(double delayMs, int repeatCount = 0) {
        return makeShared<Timer>(delayMs, repeatCount);
    }
    ~Timer() override;

    double delay() const { return delay_; }
    // Setting the delay of a running timer restarts it with the new delay.
    void setDelay(double ms);
    int repeatCount() const { return repeatCount_; }
    void setRepeatCount(int n) { repeatCount_ = n; }
    int currentCount() const { return currentCount_; }
    bool running() const { return running_; }

    // start on a running timer and stop on a stopped one do nothing.
    void start();
    void stop();
    // Stops and sets the count back to 0.
    void reset();

    // Called by the loop once per pass with the clock's time: ticks when due.
    static void tickAll(double nowMs);
    static int runningCount();

protected:
    explicit Timer(double delayMs, int repeatCount = 0);

private:
    void tick(double nowMs) override;
    void cancel() override { running_ = false; }
    double delay_;
    int repeatCount_;
    int currentCount_ = 0;
    bool running_ = false;
    double nextDue_ = 0;
};

using TimerPtr = std::shared_ptr<Timer>;

}  // namespace fw

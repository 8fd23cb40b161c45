/*
 * Fires timer events at a fixed delay through a shared schedule that tickAll drives for every
 * running timer. start works only on a timer owned by a shared_ptr. Each due tick dispatches a
 * Timer event, and after repeatCount ticks the timer stops and dispatches TimerComplete.
 */
#include "fw/events/Timer.h"

#include "fw/Error.h"
#include "fw/core/Clock.h"
#include "fw/events/Event.h"

namespace fw {

Timer::Timer(double delayMs, int repeatCount) : delay_(delayMs < 0 ? 0 : delayMs), repeatCount_(repeatCount) {}

Timer::~Timer() = default;

void Timer::setDelay(double ms) {
    delay_ = ms < 0 ? 0 : ms;
    // Changing the delay while running restarts the wait from now.
    if (running_) nextDue_ = now() + delay_;
}

void Timer::start() {
    if (running_) return;
    auto self = std::static_pointer_cast<Timer>(weak_from_this().lock());
    if (!self) throw Error("a Timer must be made by Timer::create");
    running_ = true;
    nextDue_ = now() + delay_;
    schedule(self);
}

void Timer::stop() {
    if (!running_) return;
    running_ = false;
    unschedule(this);
}

void Timer::reset() {
    stop();
    currentCount_ = 0;
}

void Timer::tick(double nowMs) {
    if (!running_ || nowMs < nextDue_) return;
    // Keep the cadence, but a timer that fell far behind does not tick in a burst.
    nextDue_ += delay_;
    // With a delay of 100, a due time of 1000 and a tick at 1350, the next due time 1100 is
    // already past, so it becomes 1450: one event, not three.
    if (nextDue_ <= nowMs) nextDue_ = nowMs + (delay_ > 0 ? delay_ : 0);
    ++currentCount_;
    // This keeps the timer alive while listeners run, even if one drops it.
    auto keep = shared_from_this();
    TimerEvent tickEvent(EventType::Timer);
    dispatchEvent(tickEvent);
    // A listener that stopped the timer suppresses TimerComplete, and a repeatCount of 0 or less
    // repeats forever.
    if (running_ && repeatCount_ > 0 && currentCount_ >= repeatCount_) {
        stop();
        TimerEvent done(EventType::TimerComplete);
        dispatchEvent(done);
    }
}

void Timer::tickAll(double nowMs) { tickScheduled(nowMs); }

int Timer::runningCount() { return scheduledCount(); }

}  // namespace fw

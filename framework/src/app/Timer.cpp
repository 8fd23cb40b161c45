#include "fw/app/Timer.h"

#include <algorithm>
#include <vector>

#include "fw/Error.h"
#include "fw/app/Clock.h"
#include "fw/events/Event.h"

namespace fw {

namespace {
// Running timers, in the order they were started.
std::vector<std::weak_ptr<Timer>>& runningTimers() {
    static std::vector<std::weak_ptr<Timer>> list;
    return list;
}
}  // namespace

Timer::Timer(double delayMs, int repeatCount) : delay_(delayMs < 0 ? 0 : delayMs), repeatCount_(repeatCount) {}

Timer::~Timer() = default;

void Timer::setDelay(double ms) {
    delay_ = ms < 0 ? 0 : ms;
    if (running_) nextDue_ = now() + delay_;
}

void Timer::start() {
    if (running_) return;
    auto self = std::static_pointer_cast<Timer>(weak_from_this().lock());
    if (!self) throw Error("a Timer must be created with std::make_shared");
    running_ = true;
    nextDue_ = now() + delay_;
    runningTimers().push_back(self);
}

void Timer::stop() {
    if (!running_) return;
    running_ = false;
    auto& list = runningTimers();
    list.erase(std::remove_if(list.begin(), list.end(),
                              [this](const std::weak_ptr<Timer>& w) {
                                  auto t = w.lock();
                                  return !t || t.get() == this;
                              }),
               list.end());
}

void Timer::reset() {
    stop();
    currentCount_ = 0;
}

void Timer::tick(double nowMs) {
    if (!running_ || nowMs < nextDue_) return;
    // Keep the cadence, but a timer that fell far behind does not tick in a burst.
    nextDue_ += delay_;
    if (nextDue_ <= nowMs) nextDue_ = nowMs + (delay_ > 0 ? delay_ : 0);
    ++currentCount_;
    auto keep = shared_from_this();
    TimerEvent tickEvent(TimerEvent::TIMER);
    dispatchEvent(tickEvent);
    if (running_ && repeatCount_ > 0 && currentCount_ >= repeatCount_) {
        stop();
        TimerEvent done(TimerEvent::TIMER_COMPLETE);
        dispatchEvent(done);
    }
}

void Timer::tickAll(double nowMs) {
    // A snapshot: handlers start and stop timers; a timer started now waits for the next pass.
    std::vector<std::shared_ptr<Timer>> due;
    for (auto& w : runningTimers())
        if (auto t = w.lock()) due.push_back(std::move(t));
    for (auto& t : due) t->tick(nowMs);
}

int Timer::runningCount() {
    int n = 0;
    for (auto& w : runningTimers())
        if (!w.expired()) ++n;
    return n;
}

}  // namespace fw

#include "fw/core/Schedule.h"

#include <algorithm>
#include <vector>

#include "fw/core/Runtime.h"

namespace fw {

void schedule(const std::shared_ptr<Scheduled>& item) { Runtime::get().timers.push_back(item); }

void unschedule(const Scheduled* item) {
    auto& list = Runtime::get().timers;
    std::erase_if(list, [item](const std::weak_ptr<Scheduled>& w) {
        auto t = w.lock();
        return !t || t.get() == item;
    });
}

void tickScheduled(double nowMs) {
    // A snapshot: handlers start and stop timers; one started now waits for the next pass.
    std::vector<std::shared_ptr<Scheduled>> due;
    for (auto& w : Runtime::get().timers)
        if (auto t = w.lock()) due.push_back(std::move(t));
    for (auto& t : due) t->tick(nowMs);
}

int scheduledCount() {
    int n = 0;
    for (auto& w : Runtime::get().timers)
        if (!w.expired()) ++n;
    return n;
}

}  // namespace fw

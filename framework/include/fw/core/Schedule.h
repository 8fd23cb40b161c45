#pragma once

#include <memory>

namespace fw {

// Something that ticks on the main loop (a timer). The schedule holds running ones weakly;
// each that is due ticks once per pass.
class Scheduled {
public:
    virtual ~Scheduled() = default;
    // Called once per pass with the clock's time while scheduled.
    virtual void tick(double nowMs) = 0;
    // Called by a runtime reset: stop without events.
    virtual void cancel() = 0;
};

// Adds to the end of the running list; removes one (and expired ones).
void schedule(const std::shared_ptr<Scheduled>& item);
void unschedule(const Scheduled* item);
// Ticks every scheduled item that was running when the call began, in start order; one
// started by a handler waits for the next call.
void tickScheduled(double nowMs);
int scheduledCount();

}  // namespace fw

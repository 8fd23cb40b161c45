/*
 * Tests timers and the frame loop through the harness driver: frames(n) runs n passes and wait(ms)
 * runs as many passes as fit in that time at the frame rate. Timers tick at most once per pass,
 * start and stop do nothing when the timer is already in that state, setDelay restarts a running
 * timer, and a repeat count ends with one TIMER_COMPLETE. Errors thrown by listeners come out of
 * the driver call, and enterFrame reaches only objects on the display list.
 */
#include <gtest/gtest.h>

#include "Harness.h"
#include "fw/events/Timer.h"
#include "fw/display/Sprite.h"

using namespace fw;

TEST(Timer, TicksAtMostOncePerPass) {
    fwtest::Harness h;
    auto t = Timer::create(1);
    int ticks = 0;
    t->addEventListener(TimerEvent::TIMER, [&](Event&) { ++ticks; });
    t->start();
    h.driver->frames(10);  // each pass is ~16.7 ms, but a 1 ms timer ticks once per pass
    // Ten ticks over ten passes, although about sixteen delays go by in each pass.
    EXPECT_EQ(ticks, 10);
    EXPECT_EQ(t->currentCount(), 10);
}

TEST(Timer, StartAndStopAreNoOpsInTheirState) {
    fwtest::Harness h;
    auto t = Timer::create(100);
    int ticks = 0;
    t->addEventListener(TimerEvent::TIMER, [&](Event&) { ++ticks; });
    t->start();
    h.driver->wait(60);
    t->start();  // running: must not restart the delay
    h.driver->wait(60);
    // A restart at 60 ms would put the tick at 160 ms; after 120 ms exactly one tick shows that
    // the second start kept the first schedule.
    EXPECT_EQ(ticks, 1);
    t->stop();
    t->stop();
    EXPECT_FALSE(t->running());
    // After stop, even 500 ms brings no tick.
    h.driver->wait(500);
    EXPECT_EQ(ticks, 1);
}

TEST(Timer, SettingTheDelayOfARunningTimerRestartsIt) {
    fwtest::Harness h;
    auto t = Timer::create(1000);
    int ticks = 0;
    t->addEventListener(TimerEvent::TIMER, [&](Event&) { ++ticks; });
    t->start();
    h.driver->wait(900);
    t->setDelay(1000);  // starts counting again from now
    h.driver->wait(900);
    EXPECT_EQ(ticks, 0);
    h.driver->wait(200);
    // Reset at 900 ms, the next tick is due at 1900 ms: still none at 1800, one by 2000.
    EXPECT_EQ(ticks, 1);
}

TEST(Timer, RepeatCountAndStopFromItsOwnHandler) {
    fwtest::Harness h;
    // A 10 ms delay with a repeat count of 3 ticks in three passes, then sends one TIMER_COMPLETE
    // and stops, so the remaining seven passes add nothing.
    auto limited = Timer::create(10, 3);
    int ticks = 0, completes = 0;
    limited->addEventListener(TimerEvent::TIMER, [&](Event&) { ++ticks; });
    limited->addEventListener(TimerEvent::TIMER_COMPLETE, [&](Event&) { ++completes; });
    limited->start();

    auto self = Timer::create(10);
    int selfTicks = 0;
    self->addEventListener(TimerEvent::TIMER, [&](Event&) {
        ++selfTicks;
        // Stopped in its own first handler, the timer never ticks again.
        self->stop();
    });
    self->start();

    h.driver->frames(10);
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(limited->running());
    EXPECT_EQ(selfTicks, 1);
    EXPECT_FALSE(self->running());
}

TEST(Timer, AnErrorInAHandlerReachesTheLoop) {
    fwtest::Harness h;
    auto t = Timer::create(1);
    t->addEventListener(TimerEvent::TIMER, [](Event&) { throw Error("boom"); });
    t->start();
    // The exception from the listener leaves the frames call.
    EXPECT_THROW(h.driver->frames(1), Error);
    t->stop();
}

TEST(Loop, EnterFrameReachesOnlyObjectsOnTheList) {
    fwtest::Harness h;
    auto on = Sprite::create();
    auto off = Sprite::create();
    h.stage().addChild(on);
    int onCount = 0, offCount = 0;
    on->addEventListener(Event::ENTER_FRAME, [&](Event&) { ++onCount; });
    off->addEventListener(Event::ENTER_FRAME, [&](Event&) { ++offCount; });
    h.driver->frames(5);
    EXPECT_EQ(onCount, 5);
    // off was never added to the stage, so its listener never runs.
    EXPECT_EQ(offCount, 0);
}

TEST(Loop, WaitRunsPassesAtTheFrameRate) {
    fwtest::Harness h;
    auto s = Sprite::create();
    h.stage().addChild(s);
    int passes = 0;
    s->addEventListener(Event::ENTER_FRAME, [&](Event&) { ++passes; });
    h.driver->wait(1000);
    // 1000 ms give 60 passes, so the harness runs at 60 frames per second.
    EXPECT_EQ(passes, 60);
}

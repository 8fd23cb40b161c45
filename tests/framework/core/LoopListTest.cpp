#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "Harness.h"
#include "fw/display/Sprite.h"
#include "fw/events/Timer.h"

using namespace fw;

// The loop walks the display list in every pass and keeps it from pass to pass while no
// container changes. Whatever leaves the stage is still let go when it would be without the
// loop: at once when removed between passes or by a timer, at the end of the step whose handler
// removed it while the step walks the list.
TEST(LoopList, WhatLeavesTheStageIsLetGoAsWithoutTheLoop) {
    struct World {
        fwtest::Harness h;
        std::shared_ptr<Sprite> parent = Sprite::create();
        std::shared_ptr<Sprite> leaving = Sprite::create();
        std::weak_ptr<DisplayObject> watched = leaving;
        bool seenGoneAtOnce = false;
        // Removes `leaving` and drops the test's hold on it; true when it is gone then.
        bool removeNow() {
            parent->removeChild(leaving);
            leaving.reset();
            return watched.expired();
        }
    };
    struct Case {
        const char* how;
        std::function<void(World&)> remove;  // runs after two quiet passes
        bool goneAtOnce;  // checked where the removal is made
    } cases[] = {
        {"between passes", [](World& w) { w.seenGoneAtOnce = w.removeNow(); }, true},
        {"a timer's handler",
         [](World& w) {
             auto t = Timer::create(1, 1);
             t->addEventListener(TimerEvent::TIMER, [&w](Event&) { w.seenGoneAtOnce = w.removeNow(); });
             t->start();
             w.h.driver->frames(1);
         },
         true},
        {"an enterFrame handler",
         [](World& w) {
             w.parent->addEventListener(Event::ENTER_FRAME, [&w](Event&) {
                 if (w.leaving) w.seenGoneAtOnce = w.removeNow();
             });
             w.h.driver->frames(1);
         },
         false},
        {"its parent's removal",
         [](World& w) {
             w.h.stage().removeChild(w.parent);
             w.parent.reset();
             w.leaving.reset();
             w.seenGoneAtOnce = w.watched.expired();
         },
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        // A second loop alive meanwhile keeps a list of its own. (Made first: the clock is the
        // newest loop's.)
        fwtest::Harness other;
        other.stage().addChild(Sprite::create());
        World w;
        w.h.stage().addChild(w.parent);
        w.parent->addChild(w.leaving);
        w.leaving->addChild(fwtest::rectShape(0, 0, 4, 4));
        w.h.driver->frames(2);
        other.driver->frames(2);
        c.remove(w);
        EXPECT_EQ(w.seenGoneAtOnce, c.goneAtOnce);
        EXPECT_TRUE(w.watched.expired()) << "after the step";
        w.h.driver->frames(1);
        EXPECT_TRUE(w.watched.expired());
    }
}

// A list kept from the last pass is not reused once anything joined or moved: the newcomer is
// reached in the next pass, and the order of the walk is the list's new one.
TEST(LoopList, WhatJoinsBetweenPassesIsReachedInTheNextPass) {
    fwtest::Harness h;
    std::string order;
    auto listening = [&](char name) {
        auto s = Sprite::create();
        s->addEventListener(Event::ENTER_FRAME, [&order, name](Event&) { order += name; });
        return s;
    };
    auto a = listening('a'), b = listening('b');
    h.stage().addChild(a);
    h.stage().addChild(b);
    h.driver->frames(2);
    EXPECT_EQ(order, "abab");

    order.clear();
    h.stage().addChild(listening('c'));
    h.driver->frames(1);
    EXPECT_EQ(order, "abc");

    order.clear();
    h.stage().setChildIndex(a, 2);
    h.driver->frames(1);
    EXPECT_EQ(order, "bca");
}

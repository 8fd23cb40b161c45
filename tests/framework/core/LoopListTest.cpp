#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>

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

// "enterFrame" reaches every object on the list that listens when its turn comes, also when a
// handler earlier in the same pass, or the test between passes, adds or removes a listener.
TEST(LoopList, EnterFrameFollowsListenersAddedAndRemovedMeanwhile) {
    struct Case {
        const char* change;
        // What a's handler does in the second pass, to the three sprites a, b, c in that order.
        std::function<void(Sprite& a, Sprite& b, Sprite& c, const Listener& listen)> apply;
        std::string secondPass, thirdPass;
    } cases[] = {
        {"none", [](Sprite&, Sprite&, Sprite&, const Listener&) {}, "ab", "ab"},
        {"one added after", [](Sprite&, Sprite&, Sprite& c, const Listener& l) { c.addEventListener(Event::ENTER_FRAME, l); },
         "abc", "abc"},
        {"one removed after", [](Sprite&, Sprite& b, Sprite&, const Listener& l) { b.removeEventListener(Event::ENTER_FRAME, l); },
         "a", "a"},
        {"one added before", [](Sprite& a, Sprite&, Sprite&, const Listener& l) { a.addEventListener("enterFrame", l); },
         "ab", "aab"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        fwtest::Harness h;
        std::string order;
        auto a = Sprite::create(), b = Sprite::create(), s3 = Sprite::create();
        a->setName("a");
        b->setName("b");
        s3->setName("c");
        // The first sprite under a container of its own: the list holds more than the listeners.
        auto holder = Sprite::create();
        holder->addChild(a);
        h.stage().addChild(holder);
        h.stage().addChild(b);
        h.stage().addChild(s3);
        Listener named([&order](Event& e) { order += static_cast<DisplayObject*>(e.currentTargetPtr())->name(); });
        bool changeNow = false;
        Listener first([&](Event&) {
            order += "a";
            if (std::exchange(changeNow, false)) c.apply(*a, *b, *s3, named);
        });
        a->addEventListener(Event::ENTER_FRAME, first);
        b->addEventListener(Event::ENTER_FRAME, named);
        h.driver->frames(1);
        ASSERT_EQ(order, "ab");

        order.clear();
        changeNow = true;
        h.driver->frames(1);
        EXPECT_EQ(order, c.secondPass) << "the pass of the change";
        order.clear();
        h.driver->frames(1);
        EXPECT_EQ(order, c.thirdPass) << "the pass after";
    }

    // Added between passes, a listener is reached in the next one.
    fwtest::Harness h;
    auto s = Sprite::create();
    h.stage().addChild(s);
    h.driver->frames(2);
    int reached = 0;
    s->addEventListener(Event::ENTER_FRAME, [&](Event&) { ++reached; });
    h.driver->frames(1);
    EXPECT_EQ(reached, 1);
}

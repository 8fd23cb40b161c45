/*
 * Tests of how sprites dispatch events: duplicate listeners run once, listeners for closures match
 * only their copies, bubbling walks from the target up through its ancestors with each one as
 * current target, stopPropagation ends that walk, and a handler may remove listeners or drop the
 * last owner mid-dispatch. Counter counts calls and records each current target it sees.
 */
#include <gtest/gtest.h>

#include "Harness.h"
#include "fw/display/Sprite.h"

using namespace fw;

namespace {

struct Counter {
    int calls = 0;
    std::vector<EventDispatcher*> currentTargets;
    void onEvent(Event& e) {
        ++calls;
        // Records the current target per call so the bubbling test can check the walk's order.
        currentTargets.push_back(e.currentTargetPtr());
    }
    void onMouse(MouseEvent&) { ++calls; }
};

}  // namespace

TEST(Events, TheSameListenerRegisteredTwiceRunsOnce) {
    auto s = Sprite::create();
    Counter c;
    s->addEventListener("x", Listener::method(&c, &Counter::onEvent));
    s->addEventListener("x", Listener::method(&c, &Counter::onEvent));
    Event e("x");
    s->dispatchEvent(e);
    EXPECT_EQ(c.calls, 1);

    // A different member of the same object, or the same member of another object, is another listener.
    Counter other;
    s->addEventListener("x", Listener::method(&other, &Counter::onEvent));
    s->addEventListener("x", Listener::method(&c, &Counter::onMouse));
    s->dispatchEvent(e);
    // The first dispatch gave 1; this one adds c's onEvent and c's onMouse, and the second add of
    // onEvent still counts once.
    EXPECT_EQ(c.calls, 1 + 1 + 1);
    EXPECT_EQ(other.calls, 1);

    s->removeEventListener("x", Listener::method(&c, &Counter::onEvent));
    s->removeEventListener("x", Listener::method(&c, &Counter::onMouse));
    s->dispatchEvent(e);
    // Only other's listener remains, so c stays at 3 while other reaches 2.
    EXPECT_EQ(c.calls, 3);
    EXPECT_EQ(other.calls, 2);
}

TEST(Events, ClosuresAreEqualOnlyToTheirCopies) {
    auto s = Sprite::create();
    int calls = 0;
    Listener l([&](Event&) { ++calls; });
    Listener copy = l;
    s->addEventListener("x", l);
    s->addEventListener("x", copy);
    // A new lambda with the same body is a distinct listener, so l, copy and this one give 2
    // calls, not 3.
    s->addEventListener("x", Listener([&](Event&) { ++calls; }));
    Event e("x");
    s->dispatchEvent(e);
    EXPECT_EQ(calls, 2);
    s->removeEventListener("x", copy);
    // Removing copy also removes l, since they are equal; the third lambda stays registered.
    EXPECT_TRUE(s->hasEventListener("x"));
}

TEST(Events, BubblingReachesAncestorsWithTheirOwnCurrentTarget) {
    auto root = Sprite::create(), mid = Sprite::create(), leaf = Sprite::create();
    root->addChild(mid);
    mid->addChild(leaf);
    Counter c;
    for (auto* o : {root.get(), mid.get(), leaf.get()}) o->addEventListener("b", Listener::method(&c, &Counter::onEvent));
    Event bubbling("b", true);
    leaf->dispatchEvent(bubbling);
    EXPECT_EQ(c.currentTargets, (std::vector<EventDispatcher*>{leaf.get(), mid.get(), root.get()}));
    EXPECT_EQ(bubbling.target().get(), leaf.get());

    c.currentTargets.clear();
    Event flat("b", false);
    leaf->dispatchEvent(flat);
    EXPECT_EQ(c.currentTargets, std::vector<EventDispatcher*>{leaf.get()});

    c.currentTargets.clear();
    // Added after mid's Counter listener, so that listener still runs before propagation stops
    // short of root.
    mid->addEventListener("b", [](Event& e) { e.stopPropagation(); });
    Event stopped("b", true);
    leaf->dispatchEvent(stopped);
    EXPECT_EQ(c.currentTargets, (std::vector<EventDispatcher*>{leaf.get(), mid.get()}));
}

TEST(Events, HandlersMayRemoveListenersAndObjectsWhileDispatching) {
    auto parent = Sprite::create();
    auto child = Sprite::create();
    parent->addChild(child);
    int later = 0;
    Listener second([&](Event&) { ++later; });
    child->addEventListener("x", [&](Event&) {
        // second is removed before its turn in this dispatch, so later stays 0.
        child->removeEventListener("x", second);
        parent->removeChild(child);
        child.reset();  // the dispatcher keeps the object alive while it dispatches
    });
    child->addEventListener("x", second);
    Event e("x", true);
    // A raw pointer, because the handler resets child during the call.
    DisplayObject* raw = child.get();
    raw->dispatchEvent(e);  // the handler drops the last owner mid-dispatch
    EXPECT_EQ(later, 0);
    EXPECT_EQ(parent->numChildren(), 0);
}

/*
 * Tests of how pointer and window input reach display objects, driven through the harness driver's
 * move, press, release, click, right-click, leave, resize and focus calls on a fresh stage per
 * test. A Recorder attaches listeners that log each mouse event as "type@listener<target", and box
 * builds named sprites whose only content is a rectangle, so a hit on the rectangle is reported
 * for the sprite. The cases cover which object a point hits when objects overlap or are hidden,
 * what geometry counts as a hit for each kind of object, how button states follow the pointer, and
 * which events the stage receives from the window.
 */
#include <gtest/gtest.h>

#include "Harness.h"
#include "fw/display/Bitmap.h"
#include "fw/display/SimpleButton.h"
#include "fw/display/Sprite.h"
#include "fw/text/TextField.h"

using namespace fw;
using fwtest::rectShape;

namespace {

// Records "type@name" for every mouse event that reaches a listener.
struct Recorder {
    // Each entry reads "type@listener<target": "mouseOver@top<top" means the listener on top saw a
    // mouseOver whose target was top itself; an event whose target is not a DisplayObject gets no
    // "<" part.
    std::vector<std::string> log;
    void watch(const std::shared_ptr<DisplayObject>& o) {
        for (const char* type : {MouseEvent::MOUSE_DOWN, MouseEvent::MOUSE_UP, MouseEvent::CLICK,
                                 MouseEvent::RIGHT_MOUSE_UP, MouseEvent::MOUSE_OVER, MouseEvent::MOUSE_OUT}) {
            // The listener holds a raw this, so the Recorder must outlive every event dispatched
            // to o; the name is copied at watch time, so renaming the object later does not change
            // its log entries.
            o->addEventListener(type, [this, name = o->name()](Event& e) {
                auto* target = dynamic_cast<DisplayObject*>(e.target().get());
                log.push_back(e.type() + "@" + name + (target ? "<" + target->name() : ""));
            });
        }
    }
};

std::shared_ptr<Sprite> box(const char* name, double x, double y, double w, double h) {
    auto s = Sprite::create();
    s->setName(name);
    s->addChild(rectShape(0, 0, w, h));
    s->setX(x);
    s->setY(y);
    return s;
}

}  // namespace

TEST(Pointer, AClickGoesToTheTopmostObjectAndBubbles) {
    fwtest::Harness h;
    auto bottom = box("bottom", 0, 0, 100, 100);
    auto top = box("top", 50, 50, 100, 100);
    h.stage().addChild(bottom);
    h.stage().addChild(top);
    Recorder r;
    r.watch(bottom);
    r.watch(top);
    // (75,75) lies in both boxes, and top was added last so it is above; bottom is a sibling
    // rather than an ancestor, so bubbling never reaches it and it logs nothing.
    h.driver->click(75, 75);
    EXPECT_EQ(r.log, (std::vector<std::string>{"mouseOver@top<top", "mouseDown@top<top", "mouseUp@top<top",
                                               "click@top<top"}));
    r.log.clear();
    // (10,10) lies only in bottom, so leaving top and entering bottom log in that order, out
    // first.
    h.driver->move(10, 10);
    EXPECT_EQ(r.log, (std::vector<std::string>{"mouseOut@top<top", "mouseOver@bottom<bottom"}));
    r.log.clear();
    // A right click logs only rightMouseUp: the pointer is already over bottom, so there is no new
    // mouseOver, and no left-button down, up or click is sent.
    h.driver->rclick(10, 10);
    EXPECT_EQ(r.log, std::vector<std::string>{"rightMouseUp@bottom<bottom"});
}

TEST(Pointer, PressAndReleaseOnDifferentObjectsIsNoClick) {
    fwtest::Harness h;
    auto a = box("a", 0, 0, 50, 50), b = box("b", 100, 0, 50, 50);
    h.stage().addChild(a);
    h.stage().addChild(b);
    Recorder r;
    r.watch(a);
    r.watch(b);
    h.driver->press(10, 10);
    // The press lands in a (0..50) and the release in b (100..150), so b gets the mouseUp, but a
    // click needs the press and the release on the same object.
    h.driver->release(110, 10);
    EXPECT_EQ(std::count(r.log.begin(), r.log.end(), "click@a<a") + std::count(r.log.begin(), r.log.end(), "click@b<b"), 0);
    EXPECT_NE(std::find(r.log.begin(), r.log.end(), "mouseUp@b<b"), r.log.end());
}

TEST(Pointer, HiddenObjectsAndTheirSubtreesAreNeverHit) {
    fwtest::Harness h;
    auto under = box("under", 0, 0, 100, 100);
    auto hiddenParent = Sprite::create();
    hiddenParent->setName("hiddenParent");
    auto inside = box("inside", 0, 0, 100, 100);
    hiddenParent->addChild(inside);
    // hiddenParent covers under completely and is above it, so the click at (20,20) can reach
    // under only if the hidden subtree is skipped.
    hiddenParent->setVisible(false);
    h.stage().addChild(under);
    h.stage().addChild(hiddenParent);
    Recorder r;
    r.watch(under);
    r.watch(inside);
    h.driver->click(20, 20);
    EXPECT_NE(std::find(r.log.begin(), r.log.end(), "click@under<under"), r.log.end());
    for (auto& line : r.log) EXPECT_EQ(line.find("inside"), std::string::npos) << line;
}

TEST(Pointer, WhatCountsAsAHit) {
    // A shape by its geometry (a transparent fill still hits), a bitmap by its rectangle,
    // a text field by its box, a button by its hit-test state.
    fwtest::Harness h;
    auto circleHolder = Sprite::create();
    circleHolder->setName("circle");
    auto circle = Shape::create();
    // Alpha 0: the fill draws nothing, yet the circle must still be hit.
    circle->graphics().beginFill(0, 0.0);
    circle->graphics().drawCircle(50, 50, 50);
    circleHolder->addChild(circle);

    auto bitmapHolder = Sprite::create();
    bitmapHolder->setName("bitmap");
    // A 20 by 10 bitmap at x 120 covers 120..140 across and 0..10 down.
    bitmapHolder->addChild(Bitmap::create(std::make_shared<BitmapData>(20, 10, true, 0)));
    bitmapHolder->setX(120);

    auto text = TextField::create();
    text->setName("text");
    // The text box covers 150..180 across, so (160,10) is inside and (185,10) outside.
    text->setBoxSize(30, 20);
    text->setX(150);

    // The up state is 40 by 40 but the hit state only 10 by 10; at y 150 the hit area is 0..10 by
    // 150..160.
    auto button = SimpleButton::create(rectShape(0, 0, 40, 40), nullptr, nullptr, rectShape(0, 0, 10, 10));
    button->setName("button");
    button->setY(150);

    for (auto o : std::vector<DisplayObjectPtr>{circleHolder, bitmapHolder, text, button}) h.stage().addChild(o);
    Recorder r;
    for (auto o : std::vector<DisplayObjectPtr>{circleHolder, bitmapHolder, text, button}) r.watch(o);

    struct Case { double x, y; const char* expect; };
    // (5,5) is inside the circle's bounding square but about 63.6 from its centre (50,50), more
    // than the radius 50.
    std::vector<Case> cases = {
        {50, 50, "circle"}, {5, 5, nullptr},         // the circle's corner lies outside its geometry
        {125, 5, "bitmap"}, {125, 15, nullptr},      // below the bitmap's 10 rows
        {160, 10, "text"},  {185, 10, nullptr},
        {5, 155, "button"}, {30, 175, nullptr},      // inside the up state but outside the hit state
    };
    for (auto& c : cases) {
        r.log.clear();
        h.driver->press(c.x, c.y);
        h.driver->release(c.x, c.y);
        std::string clicks;
        // Only click entries are compared, so over, out, down and up entries produced by moving
        // between cases do not matter.
        for (auto& l : r.log)
            if (l.rfind("click@", 0) == 0) clicks += l;
        if (c.expect)
            EXPECT_EQ(clicks, std::string("click@") + c.expect + "<" + c.expect) << c.x << "," << c.y;
        else
            EXPECT_EQ(clicks, "") << c.x << "," << c.y;
        // (199,199) is outside every object, so each case starts with the pointer over nothing.
        h.driver->move(199, 199);
    }
}

TEST(Pointer, ButtonStatesFollowThePointer) {
    fwtest::Harness h;
    auto up = rectShape(0, 0, 50, 50), over = rectShape(0, 0, 50, 50), down = rectShape(0, 0, 50, 50);
    auto b = SimpleButton::create(up, over, down, rectShape(0, 0, 50, 50));
    h.stage().addChild(b);
    EXPECT_EQ(b->currentStateObject(), up);
    h.driver->move(10, 10);
    EXPECT_EQ(b->currentStateObject(), over);
    h.driver->press(10, 10);
    EXPECT_EQ(b->currentStateObject(), down);
    // Dragged off while held, the button shows up; brought back with the button still held, it
    // shows down again.
    h.driver->move(100, 100);
    EXPECT_EQ(b->currentStateObject(), up);
    h.driver->move(10, 10);
    EXPECT_EQ(b->currentStateObject(), down);  // still held
    h.driver->release(10, 10);
    EXPECT_EQ(b->currentStateObject(), over);
    // The pointer leaving the window ends the hover, so the button returns to up.
    h.driver->leave();
    EXPECT_EQ(b->currentStateObject(), up);
}

TEST(Pointer, WindowEventsReachTheStage) {
    fwtest::Harness h;
    std::vector<std::string> seen;
    for (const char* t : {Event::RESIZE, Event::ACTIVATE, Event::DEACTIVATE})
        h.stage().addEventListener(t, [&](Event& e) { seen.push_back(e.type()); });
    h.driver->resize(640, 480);
    // The stage's size already holds the new values once the driver's resize call has returned.
    EXPECT_EQ(h.stage().stageWidth(), 640);
    EXPECT_EQ(h.stage().stageHeight(), 480);
    h.driver->deactivate();
    h.driver->activate();
    // Events arrive in the order the driver sent them.
    EXPECT_EQ(seen, (std::vector<std::string>{"resize", "deactivate", "activate"}));
}

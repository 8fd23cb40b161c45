#include <gtest/gtest.h>

#include "Harness.h"
#include "fw/display/Sprite.h"

using namespace fw;

TEST(LoopRender, NoRedrawWhenNothingChanged) {
    fwtest::Harness h(64, 64);
    h.backend->setPresentsFrames(true);
    auto box = Sprite::create();
    box->addChild(fwtest::rectShape(0, 0, 10, 10));
    h.stage().addChild(box);

    h.driver->frames(1);
    ASSERT_EQ(h.loop->framesRendered(), 1u);
    h.driver->frames(10);  // a still scene: nothing to draw again
    EXPECT_EQ(h.loop->framesRendered(), 1u);
    EXPECT_EQ(h.backend->presentedFrames(), 1u);

    box->setX(5);
    h.driver->frames(3);  // one change, one new frame
    EXPECT_EQ(h.loop->framesRendered(), 2u);

    auto clip = MovieClip::create(fwtest::simpleTimeline(3));
    h.stage().addChild(clip);
    h.driver->frames(4);  // a playing clip changes every pass
    EXPECT_EQ(h.loop->framesRendered(), 6u);
}

// Objects named to be drawn ahead (or made when their turn comes) are held until what they
// need is made, a little in each pass that draws little, or until withdrawn.
TEST(LoopRender, ObjectsDrawnAheadAreLetGoOnceMadeOrWithdrawn) {
    fwtest::Harness h(64, 64);
    h.backend->setPresentsFrames(true);
    auto parent = Sprite::create();
    h.stage().addChild(parent);
    auto cover = fwtest::rectShape(0, 0, 64, 64, 0x00FF00);
    h.stage().addChild(cover);
    h.driver->frames(1);

    // Two drawings, each more than a pass makes.
    auto offStage = Sprite::create();
    offStage->addChild(fwtest::rectShape(0, 0, 600, 600));
    offStage->addChild(fwtest::rectShape(10, 0, 600, 600, 0x0000FF));
    std::weak_ptr<DisplayObject> watched = offStage;
    h.loop->drawAhead({{offStage, parent}});
    offStage.reset();

    // A pass that draws the whole frame again makes nothing ahead.
    cover->setAlpha(0.5);
    h.driver->frames(1);
    EXPECT_EQ(h.loop->aheadHeld(), 1u);
    h.driver->frames(1);  // nothing changed: the first drawing's raster
    EXPECT_EQ(h.loop->aheadHeld(), 1u);
    EXPECT_FALSE(watched.expired());
    h.driver->frames(1);  // the second, and the object is let go
    EXPECT_EQ(h.loop->aheadHeld(), 0u);
    EXPECT_TRUE(watched.expired());

    // One made when its turn comes, in a pass of its own, then drawn ahead like any other.
    int made = 0;
    h.loop->drawAhead({{nullptr, parent, [&]() -> DisplayObjectPtr {
                            ++made;
                            auto s = Sprite::create();
                            s->addChild(fwtest::rectShape(0, 0, 600, 600));
                            watched = s;
                            return s;
                        }}});
    EXPECT_EQ(made, 0);
    h.driver->frames(1);
    EXPECT_EQ(made, 1);
    EXPECT_FALSE(watched.expired());
    h.driver->frames(1);
    EXPECT_EQ(h.loop->aheadHeld(), 0u);
    EXPECT_TRUE(watched.expired());
    EXPECT_EQ(made, 1);

    auto again = Sprite::create();
    again->addChild(fwtest::rectShape(0, 0, 600, 600));
    watched = again;
    h.loop->drawAhead({{again, parent}});
    again.reset();
    h.loop->drawAhead({});
    EXPECT_TRUE(watched.expired());
}

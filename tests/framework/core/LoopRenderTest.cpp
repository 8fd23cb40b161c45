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

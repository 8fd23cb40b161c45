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

// A window the player has left runs the game every pass but shows it less often: each frame
// it shows is the state of its own pass, and a pass with input, or coming back, shows at once.
TEST(LoopRender, ALeftWindowShowsTheRunningGameLessOften) {
    struct Case {
        double frameRate;
        int passesPerFrame;  // while left, with nothing arriving
    } cases[] = {{60, 12}, {24, 5}, {30, 6}, {5, 1}, {2, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.frameRate);
        fwtest::Harness h(80, 16);
        h.backend->setPresentsFrames(true);
        h.stage().setFrameRate(c.frameRate);
        auto box = fwtest::rectShape(0, 0, 4, 4);
        h.stage().addChild(box);
        int passes = 0;
        box->addEventListener(Event::ENTER_FRAME, Listener([&](Event&) { box->setX(++passes % 60); }));
        // The box at the place of the last pass, and not a pass behind.
        auto showsThisPass = [&] {
            const BitmapData& shown = *h.backend->shown();
            int x = passes % 60;
            return shown.getPixel32(x + 3, 1) == 0xFFFF0000u && (x == 0 || shown.getPixel32(x - 1, 1) != 0xFFFF0000u);
        };

        h.driver->frames(3);
        uint64_t presented = h.backend->presentedFrames();
        ASSERT_EQ(presented, 3u);
        h.driver->deactivate();
        for (int frame = 1; frame <= 3; ++frame) {
            h.driver->frames(c.passesPerFrame - 1);
            EXPECT_EQ(h.backend->presentedFrames(), presented) << "frame " << frame;
            h.driver->frames(1);
            EXPECT_EQ(h.backend->presentedFrames(), ++presented) << "frame " << frame;
            EXPECT_TRUE(showsThisPass()) << "frame " << frame;
        }
        EXPECT_EQ(passes, 3 + 3 * c.passesPerFrame);  // the game itself kept its rate

        // The pointer moving over the left window is answered in the next pass.
        h.driver->move(40, 8);
        h.driver->frames(1);
        EXPECT_EQ(h.backend->presentedFrames(), ++presented);
        EXPECT_TRUE(showsThisPass());

        // Back in front: the next pass and every one after it are shown again.
        h.driver->frames(1);  // a change not yet shown, when left windows skip passes
        if (c.passesPerFrame > 1) {
            EXPECT_EQ(h.backend->presentedFrames(), presented);
        }
        presented = h.backend->presentedFrames();
        h.driver->activate();
        for (int pass = 1; pass <= 2; ++pass) {
            h.driver->frames(1);
            EXPECT_EQ(h.backend->presentedFrames(), ++presented) << "pass " << pass;
            EXPECT_TRUE(showsThisPass()) << "pass " << pass;
        }
    }
}

// A left window takes the platform's events less often, but every one of them, in order, a
// few passes late at most; in front, each is taken by the next pass.
TEST(LoopRender, ALeftWindowTakesEventsAFewPassesLate) {
    fwtest::Harness h(80, 16);
    h.stage().setFrameRate(60);
    std::vector<int> widths;
    h.stage().addEventListener(Event::RESIZE, Listener([&](Event&) { widths.push_back(h.stage().stageWidth()); }));
    auto arrive = [&](int width) {
        BackendEvent e{BackendEvent::Type::Resize};
        e.width = width;
        e.height = 16;
        h.backend->push(e);
    };

    arrive(81);
    h.driver->frames(1);
    EXPECT_EQ(widths, std::vector<int>({81}));

    h.driver->deactivate();
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        arrive(90 + round);
        arrive(100 + round);
        // 60 passes a second, events taken 20 times a second: on every third pass.
        h.driver->frames(2);
        EXPECT_EQ(widths.size(), size_t(2 * round - 1));
        h.driver->frames(1);
        ASSERT_EQ(widths.size(), size_t(2 * round + 1));
        EXPECT_EQ(widths[widths.size() - 2], 90 + round);
        EXPECT_EQ(widths.back(), 100 + round);
    }

    h.driver->activate();
    arrive(120);
    h.driver->frames(1);
    EXPECT_EQ(widths.back(), 120);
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
    offStage->addChild(fwtest::rectShape(0, 0, 1000, 1000));
    offStage->addChild(fwtest::rectShape(10, 0, 1000, 1000, 0x0000FF));
    std::weak_ptr<DisplayObject> watched = offStage;
    h.loop->drawAhead({{offStage, parent, {}}});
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

    // One made when its turn comes in a pass with room for it, then drawn ahead like any other:
    // within a pass, a raster larger than a band is begun with what is left of the pass, and
    // what comes after it waits for the next.
    int made = 0;
    auto makeOne = [&]() -> DisplayObjectPtr {
        ++made;
        auto s = Sprite::create();
        s->addChild(fwtest::rectShape(0, 0, 1000, 1000, 0x00FFFF));  // a raster none has made
        watched = s;
        return s;
    };
    auto small = Sprite::create();
    small->addChild(fwtest::rectShape(0, 0, 100, 100, 0x0000FF));
    std::weak_ptr<DisplayObject> smallWatched = small;
    auto big = Sprite::create();
    big->addChild(fwtest::rectShape(0, 0, 1000, 1000, 0xFF00FF));
    std::weak_ptr<DisplayObject> bigWatched = big;
    h.loop->drawAhead({{small, parent, {}}, {nullptr, parent, makeOne}, {big, parent, {}}, {nullptr, parent, makeOne}});
    small.reset();
    big.reset();
    EXPECT_EQ(made, 0);
    h.driver->frames(1);  // the small raster, the make and the made one's raster (rows of one
                          // colour: whole at once); the big one has nothing left to begin with
    EXPECT_TRUE(smallWatched.expired());
    EXPECT_EQ(made, 1);
    EXPECT_TRUE(watched.expired());
    EXPECT_FALSE(bigWatched.expired());
    EXPECT_EQ(h.loop->aheadHeld(), 2u);
    h.driver->frames(1);  // the big raster, first in its pass: no room left for the second make
    EXPECT_TRUE(bigWatched.expired());
    EXPECT_EQ(made, 1);
    EXPECT_EQ(h.loop->aheadHeld(), 1u);
    h.driver->frames(1);  // made, its raster shared with the first one's
    EXPECT_EQ(made, 2);
    EXPECT_EQ(h.loop->aheadHeld(), 0u);
    h.driver->frames(1);
    EXPECT_EQ(made, 2);

    auto again = Sprite::create();
    again->addChild(fwtest::rectShape(0, 0, 1000, 1000));
    watched = again;
    h.loop->drawAhead({{again, parent, {}}});
    again.reset();
    h.loop->drawAhead({});
    EXPECT_TRUE(watched.expired());
}

// Parts of a program name what they show apart: naming one part leaves the others, parts are
// made in the order of their numbers, and a make that is not ready yet holds back its own part.
TEST(LoopRender, PartsDrawnAheadAreNamedApartAndAMakeWaitsUntilReady) {
    fwtest::Harness h(64, 64);
    h.backend->setPresentsFrames(true);
    auto parent = Sprite::create();
    h.stage().addChild(parent);
    h.stage().addChild(fwtest::rectShape(0, 0, 64, 64, 0x00FF00));
    h.driver->frames(1);

    bool ready = false;
    int made = 0;
    auto makeOne = [&]() -> DisplayObjectPtr {
        ++made;
        auto s = Sprite::create();
        s->addChild(fwtest::rectShape(0, 0, 100, 100, 0x00FFFF));
        return s;
    };
    auto small = Sprite::create();
    small->addChild(fwtest::rectShape(0, 0, 100, 100, 0x0000FF));
    std::weak_ptr<DisplayObject> smallWatched = small;
    h.loop->drawAhead(1, {{nullptr, parent, makeOne, [&] { return ready; }}});
    h.loop->drawAhead({{small, parent, {}}});
    small.reset();
    EXPECT_EQ(h.loop->aheadHeld(), 2u);
    h.driver->frames(3);
    EXPECT_TRUE(smallWatched.expired()) << "part 0 goes on while part 1 waits";
    EXPECT_EQ(made, 0);
    EXPECT_EQ(h.loop->aheadHeld(), 1u);
    ready = true;
    h.driver->frames(1);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(h.loop->aheadHeld(), 0u);

    auto big = Sprite::create();
    big->addChild(fwtest::rectShape(0, 0, 1000, 1000, 0xFF00FF));
    h.loop->drawAhead(1, {{nullptr, parent, makeOne, [] { return false; }}});
    h.loop->drawAhead({{big, parent, {}}});
    h.loop->drawAhead(1, {});
    EXPECT_EQ(h.loop->aheadHeld(), 1u) << "withdrawing part 1 leaves part 0";
    h.loop->drawAhead({});
    EXPECT_EQ(h.loop->aheadHeld(), 0u);
    EXPECT_EQ(made, 1);
}

// What the loop is asked to let go quietly waits for a pass that draws little; one thing waits
// at most, and without frames drawn nothing waits.
TEST(LoopRender, WhatIsLetGoQuietlyWaitsForAQuietPassOneAtATime) {
    fwtest::Harness h(64, 64);
    h.backend->setPresentsFrames(true);
    auto moving = fwtest::rectShape(0, 0, 64, 64, 0x00FF00);
    h.stage().addChild(moving);
    h.driver->frames(1);

    auto first = std::make_shared<int>(1), second = std::make_shared<int>(2);
    std::weak_ptr<int> firstWatched = first, secondWatched = second;
    h.loop->letGoQuietly(std::move(first));
    EXPECT_FALSE(firstWatched.expired());
    h.loop->letGoQuietly(std::move(second));
    EXPECT_TRUE(firstWatched.expired()) << "the second lets go of the first";
    moving->setAlpha(0.5);  // a whole frame drawn again: not a quiet pass
    h.driver->frames(1);
    EXPECT_FALSE(secondWatched.expired());
    h.driver->frames(1);
    EXPECT_TRUE(secondWatched.expired());

    h.backend->setPresentsFrames(false);
    auto third = std::make_shared<int>(3);
    std::weak_ptr<int> thirdWatched = third;
    h.loop->letGoQuietly(std::move(third));
    EXPECT_TRUE(thirdWatched.expired());
}

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "Harness.h"
#include "fw/display/SimpleButton.h"
#include "fw/display/Sprite.h"

using namespace fw;
using fwtest::simpleTimeline;

TEST(MovieClip, FramesCountFromOneAndScriptsFromZero) {
    auto clip = MovieClip::create(simpleTimeline(4));
    EXPECT_EQ(clip->currentFrame(), 1);
    EXPECT_EQ(clip->totalFrames(), 4);
    std::vector<int> ran;
    clip->addFrameScript(2, [&] { ran.push_back(clip->currentFrame()); });  // frame 3
    clip->gotoAndStop(3);
    EXPECT_EQ(ran, std::vector<int>{3});
    clip->gotoAndPlay(1);
    clip->advanceFrame();  // 2
    clip->advanceFrame();  // 3: entered by advancing, the script runs again
    EXPECT_EQ(ran, (std::vector<int>{3, 3}));
    clip->advanceFrame();  // 4
    clip->advanceFrame();  // wraps to 1
    EXPECT_EQ(clip->currentFrame(), 1);
}

TEST(MovieClip, GotoIsClampedAndLabelsResolve) {
    auto clip = MovieClip::create(simpleTimeline(5, {{1, "start"}, {4, "end"}}));
    struct Case { int to; int expect; };
    for (Case c : {Case{0, 1}, Case{-7, 1}, Case{3, 3}, Case{5, 5}, Case{6, 5}, Case{1000, 5}}) {
        clip->gotoAndStop(c.to);
        EXPECT_EQ(clip->currentFrame(), c.expect) << "goto " << c.to;
    }
    clip->gotoAndStop("end");
    EXPECT_EQ(clip->currentFrame(), 4);
    EXPECT_EQ(clip->currentLabel(), "end");
    clip->gotoAndStop(5);
    EXPECT_EQ(clip->currentLabel(), "end");  // the nearest label before
    EXPECT_EQ(clip->currentFrameLabel(), "");
    EXPECT_THROW(clip->gotoAndStop("missing"), Error);
}

TEST(MovieClip, ScriptsMayStopOrGotoOnTheirOwnClip) {
    auto clip = MovieClip::create(simpleTimeline(5));
    std::vector<int> ran;
    clip->addFrameScript(1, [&] { ran.push_back(2); clip->gotoAndStop(4); });
    clip->addFrameScript(3, [&] { ran.push_back(4); });
    clip->addFrameScript(4, [&] { ran.push_back(5); clip->stop(); });
    clip->advanceFrame();  // enters 2, whose script jumps to 4: 4's script runs too
    EXPECT_EQ(ran, (std::vector<int>{2, 4}));
    EXPECT_EQ(clip->currentFrame(), 4);
    EXPECT_FALSE(clip->isPlaying());

    clip->play();
    clip->advanceFrame();  // 5 stops itself
    EXPECT_EQ(clip->currentFrame(), 5);
    EXPECT_FALSE(clip->isPlaying());
    clip->advanceFrame();
    EXPECT_EQ(clip->currentFrame(), 5);

    clip->play();  // play at the last frame runs it again from frame 1
    clip->advanceFrame();
    EXPECT_EQ(clip->currentFrame(), 1);
}

TEST(MovieClip, AScriptThatKeepsJumpingDoesNotHang) {
    auto clip = MovieClip::create(simpleTimeline(3));
    int runs = 0;
    clip->addFrameScript(1, [&] { ++runs; clip->gotoAndPlay(3); });
    clip->addFrameScript(2, [&] { ++runs; clip->gotoAndPlay(2); });
    clip->gotoAndStop(2);
    EXPECT_GT(runs, 1);
    EXPECT_LE(runs, 100);
}

TEST(MovieClip, StopFramesAndNamedChildrenPersist) {
    auto clip = MovieClip::create(simpleTimeline(3, {}, {2}));
    auto child = clip->getChildByName("child");
    ASSERT_TRUE(child);
    EXPECT_EQ(child->x(), 1);
    clip->advanceFrame();
    EXPECT_EQ(clip->currentFrame(), 2);
    EXPECT_FALSE(clip->isPlaying());  // the frame's stop action
    EXPECT_EQ(clip->getChildByName("child"), child);  // the same object on every frame
    EXPECT_EQ(child->x(), 2);
    clip->gotoAndStop(3);
    EXPECT_EQ(clip->getChildByName("child"), child);
}

TEST(MovieClip, ChildrenComeAndGoWithTheirFrames) {
    auto t = std::make_shared<Timeline>();
    t->instances.push_back({"a", [] { return fwtest::rectShape(0, 0, 1, 1); }});
    t->instances.push_back({"b", [] { return fwtest::rectShape(0, 0, 1, 1); }});
    TimelineFrame f1, f2;
    f1.placements = {{0}};
    f2.placements = {{1}, {0}};  // b under a
    t->frames = {f1, f2};
    auto clip = MovieClip::create(t);
    EXPECT_EQ(clip->numChildren(), 1);
    EXPECT_EQ(clip->getChildByName("b"), nullptr);
    clip->gotoAndStop(2);
    ASSERT_EQ(clip->numChildren(), 2);
    EXPECT_EQ(clip->getChildAt(0)->name(), "b");
    EXPECT_EQ(clip->getChildAt(1)->name(), "a");
    clip->gotoAndStop(1);
    EXPECT_EQ(clip->getChildByName("b"), nullptr);
}

// Frames a keyframe lasts into show its placements without a copy of their own; a reference
// to the frame itself or a later one is no keyframe, and the frame shows its own list.
TEST(MovieClip, FramesOfAKeyframeShowItsPlacements) {
    auto t = std::make_shared<Timeline>();
    t->instances.push_back({"a", [] { return fwtest::rectShape(0, 0, 1, 1); }});
    t->instances.push_back({"b", [] { return fwtest::rectShape(0, 0, 1, 1); }});
    TimelineFrame key, held, own, selfRef, forward;
    key.placements = {{1, Matrix(1, 0, 0, 1, 5, 0)}, {0}};
    held.sameAs = 0;
    own.placements = {{0, Matrix(1, 0, 0, 1, 9, 0)}};
    selfRef.sameAs = 3;
    selfRef.placements = {{1}};
    forward.sameAs = 5;
    forward.placements = {{0}};
    t->frames = {key, held, own, selfRef, forward, key};
    auto clip = MovieClip::create(t);
    struct Case {
        int frame;
        std::vector<std::string> names;
        double bx;  // b's x when b is shown
    };
    for (const Case& c : std::vector<Case>{{2, {"b", "a"}, 5}, {3, {"a"}, 0}, {2, {"b", "a"}, 5}, {4, {"b"}, 0}, {5, {"a"}, 0}}) {
        SCOPED_TRACE("frame " + std::to_string(c.frame));
        clip->gotoAndStop(c.frame);
        std::vector<std::string> names;
        for (int i = 0; i < clip->numChildren(); ++i) names.push_back(clip->getChildAt(i)->name());
        EXPECT_EQ(names, c.names);
        if (c.bx != 0) {
            EXPECT_EQ(clip->getChildByName("b")->x(), c.bx);
        }
    }
    clip->gotoAndStop(3);
    EXPECT_EQ(clip->getChildByName("a")->x(), 9);
}

TEST(MovieClip, NewAndHiddenClipsPlayOnTheStage) {
    fwtest::Harness h;
    auto shown = MovieClip::create(simpleTimeline(10));
    auto hidden = MovieClip::create(simpleTimeline(10));
    hidden->setVisible(false);
    auto offList = MovieClip::create(simpleTimeline(10));
    EXPECT_TRUE(shown->isPlaying());
    h.stage().addChild(shown);
    h.stage().addChild(hidden);
    h.driver->frames(1);  // the pass they joined in shows frame 1
    EXPECT_EQ(shown->currentFrame(), 1);
    h.driver->frames(3);
    EXPECT_EQ(shown->currentFrame(), 4);
    EXPECT_EQ(hidden->currentFrame(), 4);
    EXPECT_EQ(offList->currentFrame(), 1);  // only clips on the display list advance
}

// Timelines advance in the order of the display list as "enterFrame" left it, in the pass of
// a change and in the quiet passes after it.
TEST(MovieClip, TimelinesAdvanceInTheListsOrderAfterEnterFrame) {
    using Clips = std::vector<MovieClipPtr>;
    struct Case {
        const char* change;
        std::function<void(Stage&, const Clips&)> apply;
        std::string order;
    } cases[] = {
        {"none", [](Stage&, const Clips&) {}, "abc"},
        {"swap", [](Stage& s, const Clips& c) { s.swapChildren(c[0], c[2]); }, "cba"},
        {"index", [](Stage& s, const Clips& c) { s.setChildIndex(c[0], 2); }, "bca"},
        {"remove", [](Stage& s, const Clips& c) { s.removeChild(c[1]); }, "ac"},
        {"into a sibling", [](Stage&, const Clips& c) { c[0]->addChild(c[2]); }, "ab"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        fwtest::Harness h;
        std::string ran;
        Clips clips;
        for (char name : std::string("abc")) {
            auto clip = MovieClip::create(simpleTimeline(10));
            for (int f = 0; f < 10; ++f) clip->addFrameScript(f, [&ran, name] { ran += name; });
            h.stage().addChild(clip);
            clips.push_back(clip);
        }
        h.driver->frames(1);  // joined in this pass: not advanced yet
        bool changeNow = true;
        h.stage().addEventListener(Event::ENTER_FRAME, Listener([&](Event&) {
            if (std::exchange(changeNow, false)) c.apply(h.stage(), clips);
        }));
        ran.clear();
        h.driver->frames(1);
        EXPECT_EQ(ran, c.order) << "the pass of the change";
        // Moved into a sibling, the clip joined the stage anew; it advances from the next pass.
        std::string after = c.order == "ab" ? "acb" : c.order;
        ran.clear();
        h.driver->frames(1);
        EXPECT_EQ(ran, after) << "the pass after";
    }
}

// A button plays the clips of the state it shows, at any depth in it, and not those of the others.
TEST(MovieClip, AButtonPlaysTheClipsOfItsShownState) {
    fwtest::Harness h;
    auto direct = MovieClip::create(simpleTimeline(10));
    auto nested = MovieClip::create(simpleTimeline(10));
    auto holder = Sprite::create();
    auto inner = Sprite::create();
    inner->addChild(nested);
    holder->addChild(inner);
    auto up = Sprite::create();
    up->addChild(direct);
    up->addChild(holder);
    auto over = MovieClip::create(simpleTimeline(10));
    h.stage().addChild(SimpleButton::create(up, over, nullptr, fwtest::rectShape(0, 0, 10, 10)));
    h.driver->frames(4);
    EXPECT_EQ(direct->currentFrame(), 4);
    EXPECT_EQ(nested->currentFrame(), 4);
    EXPECT_EQ(over->currentFrame(), 1);
}

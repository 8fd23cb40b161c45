// The random player's judgements on small stages: a stage where nothing listens is a soft
// lock once the minute has passed, an error escaping a click ends the run naming it, and a
// stage that keeps answering runs the whole span.
#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>

#include "Harness.h"
#include "Soak.h"
#include "fw/Trace.h"
#include "fw/display/Sprite.h"
#include "fw/events/Event.h"

namespace {

struct SoakFixture : ::testing::Test {
    fwtest::Harness h{200, 100};
    std::ostringstream log;
    int clicks = 0;

    fw::SpritePtr button(std::function<void()> onClick) {
        auto s = fw::Sprite::create();
        s->addChild(fwtest::rectShape(0, 0, 100, 50));
        s->addEventListener(fw::MouseEvent::CLICK, fw::Listener([this, onClick](fw::Event&) {
                                ++clicks;
                                onClick();
                            }));
        h.loop->stage()->addChild(s);
        return s;
    }
    headless::SoakResult run(double seconds) {
        headless::SoakOptions options;
        options.seconds = seconds;
        options.seed = 3;
        return headless::runSoak(*h.driver, h.loop->stage(), [] { return std::string("scene=0 event=.0 points=0 title=none"); },
                                 options, log);
    }
};

TEST_F(SoakFixture, NothingListeningForAMinuteIsASoftLock) {
    auto r = run(600);
    EXPECT_NE(r.failure.find("soft lock"), std::string::npos) << r.failure;
}

TEST_F(SoakFixture, AButtonThatKeepsAnsweringRunsTheWholeSpan) {
    button([] {});
    auto r = run(300);
    EXPECT_EQ(r.failure, "");
    EXPECT_GT(clicks, 20);
    EXPECT_GT(r.drags + r.rightClicks + r.resizes + r.leaves, 0);
}

TEST_F(SoakFixture, AnErrorTheGameDidNotExpectEndsTheRun) {
    // Thrown out of a listener, the loop's own guard reports it.
    button([] { throw std::runtime_error("broken button"); });
    auto thrown = run(300);
    EXPECT_NE(thrown.failure.find("broken button"), std::string::npos) << thrown.failure;
}

TEST_F(SoakFixture, AnUnexpectedTraceEndsTheRunWithItsContext) {
    button([] { fw::trace("[ERROR] a save text that should have been read"); });
    auto traced = run(300);
    EXPECT_NE(traced.failure.find("unexpected trace"), std::string::npos) << traced.failure;
    EXPECT_NE(traced.failure.find("| "), std::string::npos);
    EXPECT_EQ(clicks, 1);
}

}  // namespace

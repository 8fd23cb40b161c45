// Frames redrawn only where they changed must equal frames drawn whole, pixel for pixel, over
// the title (decorations moving, the pointer over the buttons, a resize) and the opening: in the
// loop's own frame, and in the window's pixels where the loop draws them in place.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "GameHarness.h"
#include "TitleSteps.h"
#include "fw/render/Renderer.h"

namespace {

// The first pixel where two frames differ, or an empty text.
std::string firstDifference(const fw::BitmapData& a, const fw::BitmapData& b) {
    if (a.width() != b.width() || a.height() != b.height())
        return "sizes differ: " + std::to_string(a.width()) + "x" + std::to_string(a.height()) + " and " +
               std::to_string(b.width()) + "x" + std::to_string(b.height());
    for (int y = 0; y < a.height(); ++y) {
        const uint32_t* p = a.data() + size_t(y) * a.stride();
        const uint32_t* q = b.data() + size_t(y) * b.stride();
        if (std::memcmp(p, q, size_t(a.width()) * 4) == 0) continue;
        for (int x = 0; x < a.width(); ++x)
            if (p[x] != q[x]) {
                char buf[96];
                std::snprintf(buf, sizeof buf, "(%d, %d): partial %08X, whole %08X", x, y, p[x], q[x]);
                return buf;
            }
    }
    return {};
}

class PartialRedraw : public ::testing::Test {
protected:
    void SetUp() override { m = h.start().get(); }

    // Runs passes, after each drawing the loop's frame (only what changed) and a whole frame
    // from a renderer of its own; returns how many partial frames drew less than the whole.
    int compare(int passes) {
        int partial = 0;
        for (int i = 0; i < passes; ++i) {
            h.driver->frames(1);
            const fw::BitmapData& frame = h.loop->renderFrame();
            whole->renderStage(*h.loop->stage(), wholeFrame);
            std::string diff = firstDifference(frame, *wholeFrame);
            if (!diff.empty()) {
                ADD_FAILURE() << "pass " << i << ": " << diff;
                return partial;
            }
            partial += !h.loop->lastFrameWhole() && !h.loop->lastChanges().empty();
        }
        return partial;
    }

    // The same for what the window shows when the loop presents every changed frame itself.
    void compareShown(int passes) {
        for (int i = 0; i < passes; ++i) {
            h.driver->frames(1);
            whole->renderStage(*h.loop->stage(), wholeFrame);
            ASSERT_NE(h.backend->shown(), nullptr);
            std::string diff = firstDifference(*h.backend->shown(), *wholeFrame);
            ASSERT_TRUE(diff.empty()) << "pass " << i << ": " << diff;
        }
    }

    gametest::GameHarness h;
    Main* m = nullptr;
    std::unique_ptr<fw::StageRenderer> whole = fw::createFrameRenderer();
    std::shared_ptr<fw::BitmapData> wholeFrame;
};

TEST_F(PartialRedraw, TitleAndOpeningMatchWholeFrames) {
    h.loop->renderFrame();
    int partial = compare(120);
    // The title's decorations move a little at a time: most of its frames are partial.
    EXPECT_GT(partial, 60);

    // The pointer over each button of the title and away again.
    ASSERT_TRUE(gametest::onTitle(*m));
    for (int i = 0; i < m->_setTitle->numChildren(); ++i) {
        auto child = m->_setTitle->getChildAt(i);
        if (!std::dynamic_pointer_cast<fw::SimpleButton>(child)) continue;
        auto [x, y] = gametest::centreOf(*child);
        h.driver->move(x, y);
        compare(3);
        h.driver->move(1, 1);
        compare(3);
    }

    h.driver->resize(1000, 700);
    compare(20);
    h.driver->resize(1200, 831);
    compare(20);

    // On to the opening, drawing now and then so that the kept frame falls behind by many passes.
    while (!gametest::inOpening(*m)) {
        h.driver->wait(500);
        h.loop->renderFrame();
    }
    compare(240);
}

TEST_F(PartialRedraw, TheWindowShowsWholeFramesWhenTheLoopPresents) {
    h.backend->setPresentsFrames(true);
    compareShown(60);
    // A screenshot drawn apart in between, then a resize.
    h.loop->renderFrame();
    compareShown(5);
    h.driver->resize(1000, 700);
    compareShown(10);
    h.driver->resize(1200, 831);
    while (!gametest::inOpening(*m)) h.driver->wait(500);
    compareShown(240);
}

}  // namespace

// The option panel as drawn at the start size 1200 × 831: it covers the title with a
// picture of many colours, and each marker shows on screen exactly when its value is chosen.
#include <gtest/gtest.h>

#include <set>

#include "GameHarness.h"
#include "fw/display/Stage.h"

namespace {

class OptionPanelScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        h.start();
        shell = h.shell.get();
        // The falling decorations move under the panel on their own; keep them out of the picture.
        shell->deleteKazari();
        shell->showOption();
        h.driver->frames(2);
    }

    fw::BitmapDataPtr shot() { return h.loop->renderFrame().clone(); }

    // The marker's rectangle in window pixels, kept inside the window.
    fw::Rectangle markerRect(const std::string& id, int value) {
        auto marker = shell->getOption4MC(id, value);
        EXPECT_TRUE(marker) << id << "_" << value;
        if (!marker) return {};
        auto r = marker->getBounds(h.loop->stage().get());
        double x0 = std::max(0.0, r.x), y0 = std::max(0.0, r.y);
        double x1 = std::min(1200.0, r.x + r.width), y1 = std::min(831.0, r.y + r.height);
        return {x0, y0, std::max(0.0, x1 - x0), std::max(0.0, y1 - y0)};
    }

    // Pixels of the rectangle that differ between two frames by more than a small tolerance.
    static int differing(const fw::BitmapData& a, const fw::BitmapData& b, const fw::Rectangle& r) {
        int count = 0;
        for (int y = int(r.y); y < int(r.y + r.height); ++y)
            for (int x = int(r.x); x < int(r.x + r.width); ++x) {
                uint32_t p = a.getPixel32(x, y), q = b.getPixel32(x, y);
                for (int shift = 0; shift < 32; shift += 8)
                    if (std::abs(int((p >> shift) & 0xFF) - int((q >> shift) & 0xFF)) > 8) {
                        ++count;
                        break;
                    }
            }
        return count;
    }

    gametest::GameHarness h;
    Main* shell = nullptr;
};

}  // namespace

TEST_F(OptionPanelScreenshotTest, PanelIsDrawnOverTheWholeWindowArea) {
    auto frame = shot();
    ASSERT_EQ(frame->width(), 1200);
    ASSERT_EQ(frame->height(), 831);
    std::set<uint32_t> colours;
    for (int y = 0; y < 831; y += 5)
        for (int x = 0; x < 1200; x += 5) colours.insert(frame->getPixel32(x, y));
    EXPECT_GT(colours.size(), 20u) << "a drawn panel, not a blank window";

    // The panel hides the title behind it: closing the panel changes much of the picture.
    shell->hideOption();
    h.driver->frames(1);
    auto title = shot();
    EXPECT_GT(differing(*frame, *title, {0, 0, 1200, 831}), 1200 * 831 / 10);
}

TEST_F(OptionPanelScreenshotTest, ChosenMarkersShowAndTheOthersDoNot) {
    struct Case {
        std::string id;
        int from, to;
    };
    std::vector<Case> cases = {{"textSpeed", 3, 5}, {"textAuto", 0, 1}, {"soundShow", 1, 0}, {"sound", 2, 4},
                               {"seShow", 1, 0},    {"se", 2, 1},       {"menu", 1, 0}};
    for (const auto& c : cases) {
        auto before = shot();
        auto fromRect = markerRect(c.id, c.from);
        auto toRect = markerRect(c.id, c.to);
        ASSERT_GT(fromRect.width * fromRect.height, 0) << c.id;
        ASSERT_GT(toRect.width * toRect.height, 0) << c.id;

        shell->setOption(c.id, c.to);
        h.driver->frames(1);
        auto after = shot();
        double fromArea = fromRect.width * fromRect.height, toArea = toRect.width * toRect.height;
        EXPECT_GT(differing(*before, *after, fromRect), fromArea / 10) << c.id << ": the old marker went away";
        EXPECT_GT(differing(*before, *after, toRect), toArea / 10) << c.id << ": the new marker appeared";

        // Another option's marker stays (its sparkle may move a little).
        const std::string& other = c.id == "menu" ? "textSpeed" : "menu";
        auto otherRect = markerRect(other, shell->getOptionMenu_Now(other));
        EXPECT_LT(differing(*before, *after, otherRect), otherRect.width * otherRect.height / 20)
            << c.id << " left " << other << " alone";
    }
}

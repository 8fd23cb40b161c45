// The title as the player sees it at 1200 × 831: compared region by region with the title
// picture it stands on, and its buttons told apart from that picture.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <set>

#include "GameHarness.h"
#include "fw/display/Bitmap.h"

namespace {

using Colour = std::array<double, 3>;

// Mean colour of a rectangle of a bitmap (straight RGB), clipped to the bitmap.
Colour meanColour(const fw::BitmapData& b, double x0, double y0, double x1, double y1) {
    Colour sum{0, 0, 0};
    int n = 0;
    for (int y = std::max(0, int(std::floor(y0))); y < std::min(b.height(), int(std::ceil(y1))); ++y)
        for (int x = std::max(0, int(std::floor(x0))); x < std::min(b.width(), int(std::ceil(x1))); ++x) {
            uint32_t p = b.getPixel(x, y);
            sum[0] += (p >> 16) & 0xFF;
            sum[1] += (p >> 8) & 0xFF;
            sum[2] += p & 0xFF;
            ++n;
        }
    if (n) for (auto& c : sum) c /= n;
    return sum;
}

double distance(const Colour& a, const Colour& b) {
    return std::max({std::abs(a[0] - b[0]), std::abs(a[1] - b[1]), std::abs(a[2] - b[2])});
}

bool overlaps(const fw::Rectangle& a, const fw::Rectangle& b) {
    return a.x < b.right() && b.x < a.right() && a.y < b.bottom() && b.y < a.bottom();
}

class TitleScreenshot : public ::testing::Test {
protected:
    void SetUp() override {
        m = h.start().get();
        // Long enough for the decorations to have moved, short of the opening.
        h.driver->wait(2000);
        frame = &h.loop->renderFrame();
        background = std::dynamic_pointer_cast<fw::Bitmap>(m->_backImage->getChildAt(0));
        ASSERT_NE(background, nullptr);
        ASSERT_NE(background->bitmapData(), nullptr);
    }

    // The rectangle of the title picture under a rectangle of the window.
    Colour pictureUnder(const fw::Rectangle& r) const {
        fw::Matrix toPicture = background->concatenatedMatrix().inverted();
        fw::Point a = toPicture.transformPoint({r.x, r.y});
        fw::Point b = toPicture.transformPoint({r.right(), r.bottom()});
        return meanColour(*background->bitmapData(), a.x, a.y, b.x, b.y);
    }

    Colour frameAt(const fw::Rectangle& r) const { return meanColour(*frame, r.x, r.y, r.right(), r.bottom()); }

    gametest::GameHarness h;
    Main* m = nullptr;
    const fw::BitmapData* frame = nullptr;
    std::shared_ptr<fw::Bitmap> background;
};

TEST_F(TitleScreenshot, FrameIsTheWindowAndNotBlank) {
    EXPECT_EQ(frame->width(), 1200);
    EXPECT_EQ(frame->height(), 831);
    // A drawn picture: many colours and a spread of brightness over the frame.
    std::set<uint32_t> colours;
    double minLuma = 255, maxLuma = 0;
    for (int y = 0; y < frame->height(); y += 7)
        for (int x = 0; x < frame->width(); x += 7) {
            uint32_t p = frame->getPixel(x, y);
            colours.insert(p);
            double luma = 0.3 * ((p >> 16) & 0xFF) + 0.59 * ((p >> 8) & 0xFF) + 0.11 * (p & 0xFF);
            minLuma = std::min(minLuma, luma);
            maxLuma = std::max(maxLuma, luma);
        }
    EXPECT_GT(colours.size(), 1000u);
    EXPECT_GT(maxLuma - minLuma, 120);
}

TEST_F(TitleScreenshot, BackgroundShowsTheTitlePictureScaledToTheWindow) {
    // Regions away from the title clip and the falling decorations show the picture itself.
    std::vector<fw::Rectangle> covered = {m->_setTitle->getBounds(m->stage())};
    for (auto& child : m->_backKazari->children())
        if (child->visible()) covered.push_back(child->getBounds(m->stage()));

    const int block = 24;
    int compared = 0, matching = 0;
    for (int y = 0; y + block <= frame->height(); y += block)
        for (int x = 0; x + block <= frame->width(); x += block) {
            fw::Rectangle r(x, y, block, block);
            bool hidden = false;
            for (auto& c : covered) hidden = hidden || overlaps(r, c);
            if (hidden) continue;
            ++compared;
            if (distance(frameAt(r), pictureUnder(r)) <= 6) ++matching;
        }
    ASSERT_GT(compared, 200);
    EXPECT_GE(matching, compared * 97 / 100) << matching << " of " << compared;
}

TEST_F(TitleScreenshot, ButtonsStandOutFromThePicture) {
    for (const char* name : {"btn_start", "btn_load", "btn_config"}) {
        SCOPED_TRACE(name);
        auto button = m->_setTitle->getChildByName(name);
        ASSERT_NE(button, nullptr);
        fw::Rectangle r = button->getBounds(m->stage());
        // Drawn where the layout puts them: the middle column, in the lower half.
        EXPECT_NEAR(r.x + r.width / 2, 600, 60);
        EXPECT_GT(r.y, 831 / 2);
        EXPECT_LT(r.bottom(), 831);

        fw::Rectangle inner(r.x + 6, r.y + 6, r.width - 12, r.height - 12);
        EXPECT_GT(distance(frameAt(inner), pictureUnder(inner)), 12);
        // The label: light letters on the button's face give a spread of brightness.
        double minLuma = 255, maxLuma = 0;
        for (int y = int(inner.y); y < int(inner.bottom()); ++y)
            for (int x = int(inner.x); x < int(inner.right()); ++x) {
                uint32_t p = frame->getPixel(x, y);
                double luma = 0.3 * ((p >> 16) & 0xFF) + 0.59 * ((p >> 8) & 0xFF) + 0.11 * (p & 0xFF);
                minLuma = std::min(minLuma, luma);
                maxLuma = std::max(maxLuma, luma);
            }
        EXPECT_GT(maxLuma - minLuma, 100);
    }
}

}  // namespace

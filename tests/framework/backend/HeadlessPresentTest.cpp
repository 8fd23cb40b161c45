// What the headless window shows is built only from the parts of each frame said to have
// changed, as the real window's pixels are: a wrong rounding or clip shows as stale pixels.
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "fw/backend/HeadlessBackend.h"
#include "fw/display/BitmapData.h"

namespace {

constexpr uint32_t kOld = 0xFF102030;
constexpr uint32_t kNew = 0xFFA0B0C0;

std::shared_ptr<fw::BitmapData> filled(int w, int h, uint32_t argb) {
    return std::make_shared<fw::BitmapData>(w, h, false, argb);
}

// Every pixel of the shown picture: kNew inside one of `expected` (whole pixels), kOld elsewhere.
void expectShown(const fw::BitmapData& shown, const std::vector<fw::Rectangle>& expected) {
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x) {
            bool inside = false;
            for (const auto& r : expected) inside = inside || r.contains(x, y);
            uint32_t want = inside ? kNew : kOld;
            ASSERT_EQ(shown.getPixel32(x, y), want) << "at " << x << ", " << y;
        }
}

}  // namespace

TEST(HeadlessPresent, CopiesOnlyTheChangedPixelsRoundedOutAndClipped) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* what;
        std::vector<fw::Rectangle> changed;
        std::vector<fw::Rectangle> expected;  // in whole pixels
    } cases[] = {
        {"nothing listed: all of it", {}, {{0, 0, 40, 30}}},
        {"whole pixels", {{4, 5, 10, 6}}, {{4, 5, 10, 6}}},
        {"fractions round outwards", {{4.5, 5.25, 3, 2.5}}, {{4, 5, 4, 3}}},
        {"beyond the frame is clipped", {{30, 20, 100, 100}}, {{30, 20, 10, 10}}},
        {"negative corner is clipped", {{-10, -10, 15, 12}}, {{0, 0, 5, 2}}},
        {"entirely outside copies nothing", {{50, 50, 5, 5}}, {}},
        {"empty rectangles copy nothing", {{5, 5, 0, 8}}, {}},
        {"not finite: all of it", {{nan, 0, 5, 5}}, {{0, 0, 40, 30}}},
        {"several, overlapping", {{0, 0, 2, 2}, {1, 1, 3, 3}, {38, 28, 5, 5}}, {{0, 0, 2, 2}, {1, 1, 3, 3}, {38, 28, 2, 2}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fw::HeadlessBackend backend(40, 30);
        backend.present(*filled(40, 30, kOld), {});
        backend.present(*filled(40, 30, kNew), c.changed);
        ASSERT_NE(backend.shown(), nullptr);
        expectShown(*backend.shown(), c.expected);
    }
}

// Changes of a megabyte or more are copied past the processor's caches, in aligned steps with
// the row's ends done apart: each pixel must still land where it was, and nothing else move.
TEST(HeadlessPresent, LargeChangesAreCopiedPixelForPixel) {
    constexpr int kW = 700, kH = 460;
    auto pattern = [](int x, int y) { return 0xFF000000u | ((uint32_t(x) * 7919u + uint32_t(y) * 104729u) & 0xFFFFFFu); };
    auto next = std::make_shared<fw::BitmapData>(kW, kH, false);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) next->setPixel32(x, y, pattern(x, y));
    struct Case {
        const char* what;
        std::vector<fw::Rectangle> changed;
        fw::Rectangle expected;
    } cases[] = {
        {"all of it", {}, {0, 0, kW, kH}},
        {"a part starting and ending off the alignment", {{3, 2, 602, 450}}, {3, 2, 602, 450}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fw::HeadlessBackend backend(kW, kH);
        backend.present(*filled(kW, kH, kOld), {});
        backend.present(*next, c.changed);
        const fw::BitmapData& shown = *backend.shown();
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                ASSERT_EQ(shown.getPixel32(x, y), c.expected.contains(x, y) ? pattern(x, y) : kOld)
                    << "at " << x << ", " << y;
    }
}

TEST(HeadlessPresent, AFrameOfAnotherSizeIsShownWhole) {
    fw::HeadlessBackend backend(40, 30);
    backend.present(*filled(40, 30, kOld), {});
    // Only a corner is said to have changed, but the picture has a new size: nothing of the old one stays.
    backend.present(*filled(50, 20, kNew), {{0, 0, 1, 1}});
    ASSERT_EQ(backend.shown()->width(), 50);
    ASSERT_EQ(backend.shown()->height(), 20);
    expectShown(*backend.shown(), {{0, 0, 50, 20}});
    EXPECT_EQ(backend.presentedFrames(), 2u);
}

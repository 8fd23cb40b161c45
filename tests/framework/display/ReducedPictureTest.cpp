// A picture reduced for a small view holds, pixel for pixel, what drawing it at that scale
// without smoothing gives, also when a worker thread makes it: each pixel the picture's pixel
// nearest its centre, no row below the picture. A picture no wider comes back as it is.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "fw/display/BitmapData.h"
#include "fw/display/ReducedPicture.h"

using namespace fw;

namespace {

BitmapDataPtr noise(int width, int height, bool transparent) {
    auto picture = std::make_shared<BitmapData>(width, height, transparent, 0);
    std::mt19937 random(width * 7919 + height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) picture->setPixel32(x, y, uint32_t(random()));
    return picture;
}

// The reduction as the frame renderer draws it.
BitmapDataPtr drawnSmaller(const BitmapData& picture, int width, int height) {
    auto drawn = std::make_shared<BitmapData>(width, height, picture.transparent(), 0);
    const double scale = double(width) / picture.width();
    drawn->draw(picture, Matrix(scale, 0, 0, scale, 0, 0));
    return drawn;
}

// The first differing pixel as "x,y", empty when the two are the same.
std::string firstDifference(const BitmapData& a, const BitmapData& b) {
    if (a.width() != b.width() || a.height() != b.height()) return "size";
    if (a.transparent() != b.transparent()) return "transparency";
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.data()[y * a.stride() + x] != b.data()[y * b.stride() + x])
                return std::to_string(x) + "," + std::to_string(y);
    return "";
}

struct Case {
    int width, height;
    bool transparent;
    int reducedWidth, reducedHeight;
};

const Case kCases[] = {
    {1600, 1108, false, 600, 415},  // a story picture in a save slot: 415.5 rows, the last would miss it
    {1600, 1108, true, 760, 526},   // in the puzzle box, with its transparency: 526.3 rows
    {1600, 1108, false, 160, 111},  // a picture standing in for a small one: 110.8 rows
    {1601, 7, true, 17, 1},         // odd steps, a single row left
    {900, 3, false, 300, 1},
    {31, 20, false, 30, 19},        // one column fewer
};

TEST(ReducedPicture, HoldsWhatTheRendererDrawsAtThatScale) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " to " + std::to_string(c.reducedWidth));
        auto picture = noise(c.width, c.height, c.transparent);
        auto reduced = reducedPicture(picture, c.reducedWidth);
        ASSERT_TRUE(reduced);
        EXPECT_NE(reduced, picture);
        EXPECT_EQ(reduced->width(), c.reducedWidth);
        EXPECT_EQ(reduced->height(), c.reducedHeight);
        EXPECT_EQ(firstDifference(*reduced, *drawnSmaller(*picture, c.reducedWidth, c.reducedHeight)), "");
    }
}

// Made on threads of their own, all at once, the reductions are still the drawn ones.
TEST(ReducedPicture, WorkersMakeTheSamePixels) {
    std::vector<BitmapDataPtr> pictures, reduced(std::size(kCases));
    for (const Case& c : kCases) pictures.push_back(noise(c.width, c.height, c.transparent));
    std::vector<std::thread> workers;
    for (size_t i = 0; i < pictures.size(); ++i)
        workers.emplace_back([&, i] { reduced[i] = reducedPicture(pictures[i], kCases[i].reducedWidth); });
    for (auto& worker : workers) worker.join();
    for (size_t i = 0; i < pictures.size(); ++i) {
        ASSERT_TRUE(reduced[i]) << i;
        EXPECT_EQ(firstDifference(*reduced[i], *drawnSmaller(*pictures[i], kCases[i].reducedWidth,
                                                              kCases[i].reducedHeight)),
                  "")
            << i;
    }
}

// Every pixel's colour tells where it is: x in the upper bits, y in the lower.
BitmapDataPtr coordinates(int width, int height, bool transparent) {
    auto picture = std::make_shared<BitmapData>(width, height, transparent, 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) picture->setPixel32(x, y, 0xFF000000u | uint32_t(x) << 11 | uint32_t(y));
    return picture;
}

// Each kept pixel is taken from where its centre falls on the picture (within a pixel: pixman's
// fixed point may round either way on an edge), and no row samples below the picture.
TEST(ReducedPicture, EachPixelIsThePicturesPixelNearestItsCentre) {
    struct Case {
        int width, height;
        bool transparent;
        int reduced;
        int keptHeight;
    };
    const Case cases[] = {
        {1600, 1108, false, 300, 208},  // 207.75 rows
        {1600, 1108, true, 380, 263},   // 263.15 rows
        {1600, 1108, false, 600, 415},  // 415.5 rows: a 416th would sample below the picture
        {1600, 1100, false, 80, 55},
        {900, 3, false, 300, 1},  // one row and a third
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " at " + std::to_string(c.reduced));
        auto kept = reducedPicture(coordinates(c.width, c.height, c.transparent), c.reduced);
        ASSERT_TRUE(kept);
        ASSERT_EQ(kept->width(), c.reduced);
        ASSERT_EQ(kept->height(), c.keptHeight);
        EXPECT_EQ(kept->transparent(), c.transparent);
        const double step = double(c.width) / c.reduced;
        for (int y = 0; y < kept->height(); ++y)
            for (int x = 0; x < kept->width(); ++x) {
                const uint32_t p = kept->getPixel32(x, y);
                ASSERT_EQ(p >> 24, 0xFFu) << x << "," << y;  // every kept pixel comes from the picture
                const int px = int(p >> 11 & 0x1FFF), py = int(p & 0x7FF);
                ASSERT_LE(std::abs(px - int((x + 0.5) * step)), 1) << x << "," << y;
                ASSERT_LE(std::abs(py - int((y + 0.5) * step)), 1) << x << "," << y;
            }
    }
}

TEST(ReducedPicture, APictureNoWiderOrNoneComesBackAsItIs) {
    auto picture = noise(80, 20, false);
    for (int width : {80, 81, 500, 0, -3}) EXPECT_EQ(reducedPicture(picture, width), picture) << width;
    EXPECT_EQ(reducedPicture(nullptr, 80), nullptr);
    auto disposed = noise(100, 20, false);
    disposed->dispose();
    EXPECT_EQ(reducedPicture(disposed, 50), disposed);
}

}  // namespace

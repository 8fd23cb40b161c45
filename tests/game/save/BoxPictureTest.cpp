// A slot box's picture: reduced to the box's width by the nearest pixel, each kept pixel taken
// from where its centre falls; a picture no wider, or none, is given back as it is.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "save/BoxPicture.h"

namespace {

// Every pixel's colour tells where it is: x in the upper bits, y in the lower.
fw::BitmapDataPtr coordinates(int width, int height, bool transparent) {
    auto picture = std::make_shared<fw::BitmapData>(width, height, transparent, 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) picture->setPixel32(x, y, 0xFF000000u | uint32_t(x) << 11 | uint32_t(y));
    return picture;
}

TEST(BoxPicture, AWiderPictureIsKeptAtTheBoxsWidthByItsNearestPixels) {
    struct Case {
        int width, height;
        bool transparent;
        double box;
        int keptHeight;
    };
    const Case cases[] = {
        {1600, 1108, false, 300, 208},  // a story picture in a save slot: 207.75 rows
        {1600, 1108, true, 380, 263},   // in the puzzle box: 263.15 rows
        {1600, 1108, false, 600, 415},  // 415.5 rows: a 416th would sample below the picture
        {1600, 1100, false, 80, 55},    // in a small box
        {900, 3, false, 300, 1},        // one row and a third
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " at " + std::to_string(c.box));
        auto kept = boxPicture(coordinates(c.width, c.height, c.transparent), c.box);
        ASSERT_TRUE(kept);
        ASSERT_EQ(kept->width(), int(c.box));
        ASSERT_EQ(kept->height(), c.keptHeight);
        EXPECT_EQ(kept->transparent(), c.transparent);
        const double step = c.width / c.box;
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

TEST(BoxPicture, APictureNoWiderOrNoneIsGivenBackAsItIs) {
    for (int width : {30, 80}) {
        auto small = coordinates(width, 20, false);
        EXPECT_EQ(boxPicture(small, 80), small) << width;
    }
    EXPECT_EQ(boxPicture(nullptr, 80), nullptr);
}

}  // namespace

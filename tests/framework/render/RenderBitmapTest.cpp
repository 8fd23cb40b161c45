#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "RenderFixture.h"
#include "fw/display/Bitmap.h"
#include "fw/display/Stage.h"

using namespace fw;
using rendertest::pixelNear;
using rendertest::StageFixture;

namespace {

constexpr uint32_t kGrey = 0xFF808080, kRed = 0xFFFF0000, kGreen = 0xFF00FF00, kBlue = 0xFF0000FF,
                   kWhite = 0xFFFFFFFF;

struct Sample {
    int x, y;
    uint32_t argb;
    int tolerance = 2;
};

std::shared_ptr<BitmapData> pixels(int w, int h, std::vector<uint32_t> argb) {
    auto b = std::make_shared<BitmapData>(w, h, true, 0);
    for (int i = 0; i < w * h; ++i) b->setPixel32(i % w, i / w, argb[size_t(i)]);
    return b;
}

// red green / blue white
std::shared_ptr<BitmapData> quad() { return pixels(2, 2, {kRed, kGreen, kBlue, kWhite}); }
// black white, side by side
std::shared_ptr<BitmapData> ramp() { return pixels(2, 1, {0xFF000000, kWhite}); }

std::shared_ptr<Bitmap> placed(std::shared_ptr<BitmapData> data, double x, double y, double sx, double sy,
                               double rotation, bool smoothing) {
    auto b = Bitmap::create(std::move(data), "auto", smoothing);
    b->setX(x);
    b->setY(y);
    b->setScaleX(sx);
    b->setScaleY(sy);
    b->setRotation(rotation);
    return b;
}

}  // namespace

TEST(RenderBitmap, TranslateScaleAndTurnWithNearestOrBilinearSampling) {
    struct Case {
        const char* name;
        std::function<std::shared_ptr<Bitmap>()> make;
        std::vector<Sample> samples;
    };
    const std::vector<Case> cases = {
        {"moved by whole pixels: copied exactly",
         [] { return placed(quad(), 3, 5, 1, 1, 0, false); },
         {{3, 5, kRed, 0}, {4, 5, kGreen, 0}, {3, 6, kBlue, 0}, {4, 6, kWhite, 0}, {2, 5, kGrey, 0}, {5, 5, kGrey, 0}}},
        {"moved by a fraction: snapped to whole pixels",
         [] { return placed(quad(), 3.4, 5.4, 1, 1, 0, true); },
         {{3, 5, kRed, 0}, {4, 5, kGreen, 0}, {3, 6, kBlue, 0}, {4, 6, kWhite, 0}}},
        {"scaled without smoothing: blocks of one colour",
         [] { return placed(quad(), 0, 0, 4, 4, 0, false); },
         {{0, 0, kRed, 0}, {3, 3, kRed, 0}, {4, 0, kGreen, 0}, {7, 7, kWhite, 0}, {8, 0, kGrey, 0}}},
        // Target pixel x samples the source at u = (x + 0.5) / 8; between the two texel centres
        // (0.5 and 1.5) the level rises linearly, outside it holds the edge texel.
        {"scaled without smoothing: a hard step",
         [] { return placed(ramp(), 0, 0, 8, 1, 0, false); },
         {{0, 0, 0xFF000000, 0}, {7, 0, 0xFF000000, 0}, {8, 0, kWhite, 0}, {15, 0, kWhite, 0}}},
        {"scaled with smoothing: a ramp",
         [] { return placed(ramp(), 0, 0, 8, 1, 0, true); },
         {{0, 0, 0xFF000000, 1}, {5, 0, 0xFF303030, 3}, {7, 0, 0xFF707070, 3}, {8, 0, 0xFF8F8F8F, 3},
          {15, 0, kWhite, 1}, {16, 0, kGrey, 0}}},
        // A quarter turn maps (x, y) to (−y, x): the 2 × 1 bitmap stands in column 3, rows 0..1.
        {"turned a quarter",
         [] { return placed(pixels(2, 1, {kRed, kGreen}), 4, 0, 1, 1, 90, false); },
         {{3, 0, kRed, 0}, {3, 1, kGreen, 0}, {4, 0, kGrey, 0}, {2, 0, kGrey, 0}, {3, 2, kGrey, 0}}},
        {"half-transparent pixels blend",
         [] { return placed(pixels(1, 1, {0x80FF0000}), 1, 1, 1, 1, 0, false); },
         {{1, 1, 0xFFC04040, 2}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StageFixture f(32, 32, 0x808080);
        f.stage->addChild(c.make());
        const BitmapData& frame = f.render();
        for (const auto& s : c.samples) EXPECT_TRUE(pixelNear(frame, s.x, s.y, s.argb, s.tolerance));
    }
}

// Turned by 45°, a smoothed bitmap fades at its edges; an unsmoothed one stays hard.
TEST(RenderBitmap, SmoothingDecidesWhetherTurnedEdgesFade) {
    for (bool smoothing : {false, true}) {
        SCOPED_TRACE(smoothing ? "smoothed" : "not smoothed");
        StageFixture f(32, 32, 0x808080);
        auto red = std::make_shared<BitmapData>(12, 12, true, 0xFFFF0000);
        f.stage->addChild(placed(red, 16, 4, 1, 1, 45, smoothing));
        const BitmapData& frame = f.render();
        EXPECT_TRUE(pixelNear(frame, 16, 12, kRed, 0));  // well inside
        EXPECT_TRUE(pixelNear(frame, 2, 2, kGrey, 0));   // well outside
        int between = 0;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                uint32_t p = frame.getPixel32(x, y);
                if (p != kRed && p != kGrey) ++between;
            }
        if (smoothing)
            EXPECT_GT(between, 10);
        else
            EXPECT_EQ(between, 0);
    }
}

// The bitmap's pixels may change between frames; the frame shows the current ones.
TEST(RenderBitmap, ShowsThePixelsOfTheBitmapAsTheyAreNow) {
    StageFixture f(8, 8, 0x808080);
    auto data = std::make_shared<BitmapData>(4, 4, true, 0xFFFF0000);
    f.stage->addChild(Bitmap::create(data));
    EXPECT_TRUE(pixelNear(f.render(), 1, 1, kRed, 0));
    data->setPixel32(1, 1, 0xFF0000FF);
    const BitmapData& frame = f.render();
    EXPECT_TRUE(pixelNear(frame, 1, 1, kBlue, 0));
    EXPECT_TRUE(pixelNear(frame, 2, 2, kRed, 0));
    data->dispose();
    EXPECT_TRUE(pixelNear(f.render(), 1, 1, kGrey, 0));
}

// A large picture drawn at a new scale is shared out to threads in bands of rows; it shows the
// same pixels as the same picture drawn a quarter at a time, each quarter in one piece.
TEST(RenderBitmap, ALargeScaledPictureIsTheSameWholeOrInParts) {
    struct Case {
        const char* name;
        Matrix matrix;
        bool opaque;
    } cases[] = {
        {"upright, opaque", Matrix(2.3, 0, 0, 1.9, 13.4, 7.7), true},
        {"turned, see-through", [] {
             Matrix m;
             m.scale(1.8, 1.7);
             m.rotate(0.35);
             m.translate(420, 40);
             return m;
         }(), false},
    };
    constexpr int kW = 960, kH = 720;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BitmapData source(400, 300, true, 0);
        for (int y = 0; y < 300; ++y)
            for (int x = 0; x < 400; ++x) {
                const uint32_t alpha = c.opaque ? 0xFF : uint32_t(60 + (x + y) % 190);
                source.setPixel32(x, y, alpha << 24 | uint32_t((x * 7) & 255) << 16 | uint32_t((y * 5) & 255) << 8 |
                                            uint32_t((x ^ y) & 255));
            }
        BitmapData whole(kW, kH, true, 0xFF336699), parts(kW, kH, true, 0xFF336699);
        auto renderer = createFrameRenderer();
        renderer->renderBitmap(source, c.matrix, nullptr, Rectangle(0, 0, kW, kH), true, whole);
        for (int qy = 0; qy < 2; ++qy)
            for (int qx = 0; qx < 2; ++qx)
                renderer->renderBitmap(source, c.matrix, nullptr, Rectangle(qx * kW / 2, qy * kH / 2, kW / 2, kH / 2),
                                       true, parts);
        int differing = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) differing += whole.getPixel32(x, y) != parts.getPixel32(x, y);
        EXPECT_EQ(differing, 0);
    }
}

// The cached layer of an opaque picture about to be shown is painted ahead, some rows a call,
// from another object showing the same picture. Shown after none, some or all of its rows were
// made, after its picture changed, or at another scale, the frame is the one a renderer that
// made nothing ahead draws. A picture that is not opaque and upright has nothing made ahead.
TEST(RenderBitmap, ACachedPictureMadeAheadShowsAsDrawnAnew) {
    struct Case {
        const char* name;
        int calls;  // of prepare, each paying for a few rows
        bool changed;
        double shownScale;
    } cases[] = {
        {"none made", 0, false, 0.75},         {"some rows made", 2, false, 0.75},
        {"all made", 1000, false, 0.75},       {"picture changed since", 1000, true, 0.75},
        {"shown at another scale", 1000, false, 0.8},
    };
    constexpr int kW = 640, kH = 480;
    auto cachedPicture = [](std::shared_ptr<BitmapData> data, double scale) {
        auto b = Bitmap::create(std::move(data), "auto", true);
        b->setCacheAsBitmap(true);
        b->setScaleX(scale);
        b->setScaleY(scale);
        return b;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto source = std::make_shared<BitmapData>(800, 600, true, 0);
        for (int y = 0; y < 600; ++y)
            for (int x = 0; x < 800; ++x)
                source->setPixel32(x, y, 0xFF000000u | uint32_t((x * 7) & 255) << 16 | uint32_t((y * 5) & 255) << 8 |
                                             uint32_t((x ^ y) & 255));
        auto renderer = createFrameRenderer();
        auto ahead = cachedPicture(source, 0.75);
        bool more = true;
        int calls = 0;
        while (more && calls < c.calls) {
            int64_t pixels = 40000;
            more = renderer->prepare(*ahead, ahead->matrix(), pixels, calls == 0);
            ++calls;
        }
        if (c.calls == 2) {
            EXPECT_TRUE(more) << "rows are still missing";
        }
        if (c.calls == 1000) {
            EXPECT_FALSE(more);
            EXPECT_LT(calls, 100);
        }
        if (c.changed) source->fillRect(Rectangle(100, 100, 300, 200), 0xFFFFCC00);

        auto stage = Stage::create(kW, kH);
        stage->addChild(cachedPicture(source, c.shownScale));
        std::shared_ptr<BitmapData> prepared, plain;
        renderer->renderStage(*stage, prepared);
        createFrameRenderer()->renderStage(*stage, plain);
        int differing = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) differing += prepared->getPixel32(x, y) != plain->getPixel32(x, y);
        EXPECT_EQ(differing, 0);
        if (c.changed) {
            EXPECT_EQ(prepared->getPixel32(150, 120), 0xFFFFCC00u);
        }
    }

    auto seeThrough = cachedPicture(std::make_shared<BitmapData>(800, 600, true, 0x80FF0000), 0.75);
    auto turned = cachedPicture(std::make_shared<BitmapData>(800, 600, false, 0xFFFF0000), 0.75);
    turned->setRotation(10);
    auto renderer = createFrameRenderer();
    for (const auto& picture : {seeThrough, turned}) {
        int64_t pixels = 40000;
        EXPECT_FALSE(renderer->prepare(*picture, picture->matrix(), pixels, true));
        EXPECT_EQ(pixels, 40000);
    }
}

// The shape cache's own rules: what it lets go of when over its budget, rasters left for later
// by getOrDefer, painted together and shown as get paints them, and rasters painted ahead on
// background threads.
#include <gtest/gtest.h>

#include <pixman.h>

#include <cmath>
#include <memory>
#include <thread>
#include <vector>

#include "fw/display/BitmapData.h"
#include "fw/display/Shape.h"
#include "render/ShapeRasterizer.h"

using namespace fw;
using fw::render::ShapeCache;

namespace {

// A disc of `diameter` pixels with a stroked ring and a radial glow: its raster keeps every
// pixel (it is not of rows of one colour), and its stroke keeps it from being painted in bands.
std::shared_ptr<Shape> disc(double diameter, uint32_t colour) {
    auto s = Shape::create();
    Graphics& g = s->graphics();
    const double r = diameter / 2;
    Matrix box(diameter / 1638.4, 0, 0, diameter / 1638.4, r, r);
    g.beginGradientFill(true, {{colour, 0.9, 0}, {colour, 0, 255}}, box);
    g.drawCircle(r, r, r);
    g.endFill();
    g.lineStyle(3, colour ^ 0xFFFFFF, 0.7);
    g.drawCircle(r, r, r * 0.6);
    return s;
}

std::vector<uint32_t> pixelsOf(const ShapeCache::Raster& r) {
    const auto* data = pixman_image_get_data(r.source.image);
    return {data, data + size_t(r.source.width) * size_t(r.source.height)};
}

constexpr size_t kMB = size_t(1) << 20;

// Discs small and large, upright, turned and scaled, placed at fractions of a pixel.
struct Placed {
    std::shared_ptr<Shape> shape;
    Matrix m;
};
std::vector<Placed> placedDiscs() {
    return {
        {disc(120, 0xE04020), Matrix()},
        {disc(120, 0xE04020), Matrix(0.8, 0.6, -0.6, 0.8, 10.25, 3.5)},
        {disc(700, 0x2080F0), Matrix(1.5, 0, 0, 1.5, 0, 0)},
        {disc(500, 0x40F080), Matrix(0.9, 0.1, -0.1, 0.9, 7, 7)},
    };
}

void expectSameRaster(const ShapeCache::Raster& made, const ShapeCache::Raster& expected) {
    EXPECT_EQ(made.source.width, expected.source.width);
    EXPECT_EQ(made.source.height, expected.source.height);
    EXPECT_EQ(made.offsetX, expected.offsetX);
    EXPECT_EQ(made.offsetY, expected.offsetY);
    EXPECT_EQ(made.opaqueInside, expected.opaqueInside);
    EXPECT_EQ(made.tilesUsed, expected.tilesUsed);
    EXPECT_TRUE(pixelsOf(made) == pixelsOf(expected));
}

}  // namespace

// An animation that shows each of its large rasters once a cycle, more than the budget together:
// over budget, the least recently used go until the rest fit, not everything the last frame did
// not show; the budget grows with the frame, as rasters of the same drawings do.
TEST(ShapeCache, OverBudgetTheLeastRecentlyUsedGoFirst) {
    constexpr int kDiscs = 60;  // about 4 MB each: 240 MB, over the least budget of 192 MB
    std::vector<std::shared_ptr<Shape>> discs;
    for (int i = 0; i < kDiscs; ++i) discs.push_back(disc(1000, 0x102030u * uint32_t(i + 1)));
    auto showAll = [&](ShapeCache& cache) {
        for (int i = 0; i < kDiscs; ++i) {
            cache.setNow(uint64_t(i + 1));
            ASSERT_NE(cache.get(discs[i]->graphics(), Matrix()), nullptr) << i;
        }
    };
    {
        ShapeCache cache;
        showAll(cache);
        ASSERT_GT(cache.bytes(), 192 * kMB);
        cache.sweep(1000, 1200 * 831);
        EXPECT_LE(cache.bytes(), 192 * kMB);
        EXPECT_GT(cache.bytes(), 180 * kMB);  // no more than what brings it under
        EXPECT_EQ(cache.held(discs[0]->graphics(), Matrix()), nullptr);
        for (int i = kDiscs - 40; i < kDiscs; ++i) EXPECT_NE(cache.held(discs[i]->graphics(), Matrix()), nullptr) << i;
    }
    {
        // A window four times the area keeps them all.
        ShapeCache cache;
        showAll(cache);
        const size_t before = cache.bytes();
        cache.sweep(1000, 2400 * 1662);
        EXPECT_EQ(cache.bytes(), before);
        EXPECT_NE(cache.held(discs[0]->graphics(), Matrix()), nullptr);
    }
    {
        // What the current frame uses stays, whatever the budget.
        ShapeCache cache;
        showAll(cache);
        for (int i = 0; i < kDiscs; ++i) cache.get(discs[i]->graphics(), Matrix());
        cache.sweep(1000, 0);
        EXPECT_NE(cache.held(discs[0]->graphics(), Matrix()), nullptr);
        EXPECT_EQ(cache.size(), size_t(kDiscs));
    }
}

// Rasters left by getOrDefer are not held until paintDeferred paints them; a drawing asked for
// twice is painted once; small and large, turned and scaled, each comes out as get paints it.
TEST(ShapeCache, DeferredRastersArePaintedTogetherAsGetPaintsThem) {
    const auto cases = placedDiscs();
    ShapeCache deferring, plain;
    deferring.setNow(1);
    int left = 0;
    for (const Placed& c : cases) {
        bool deferred = false;
        EXPECT_EQ(deferring.getOrDefer(c.shape->graphics(), c.m, deferred), nullptr);
        EXPECT_TRUE(deferred);
        EXPECT_EQ(deferring.held(c.shape->graphics(), c.m), nullptr);
        ++left;
    }
    bool again = false;
    EXPECT_EQ(deferring.getOrDefer(cases[0].shape->graphics(), cases[0].m, again), nullptr);
    EXPECT_TRUE(again);
    EXPECT_EQ(deferring.size(), size_t(left));
    deferring.paintDeferred();
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        const auto* made = deferring.held(cases[i].shape->graphics(), cases[i].m);
        ASSERT_NE(made, nullptr);
        const auto* expected = plain.get(cases[i].shape->graphics(), cases[i].m);
        ASSERT_NE(expected, nullptr);
        expectSameRaster(*made, *expected);
    }
    // Held now: asked again, it is given at once.
    bool deferred = true;
    EXPECT_NE(deferring.getOrDefer(cases[2].shape->graphics(), cases[2].m, deferred), nullptr);
    EXPECT_FALSE(deferred);
}

// Rasters handed to background threads are held only once painted, are waited for (or painted
// by the caller, or with the frame's other new rasters) when asked for at once, come out as get
// paints them, and may be let go of, or the cache ended, while still being painted. A drawing
// filled with a bitmap stays with the caller, as does a large drawing of rows of one colour.
TEST(ShapeCache, RastersPaintedInTheBackgroundShowAsGetPaintsThem) {
    const auto cases = placedDiscs();
    ShapeCache plain;
    enum class Ask { AtOnce, AtOnceForAFrame, OncePainted };
    for (Ask ask : {Ask::AtOnce, Ask::AtOnceForAFrame, Ask::OncePainted}) {
        SCOPED_TRACE(int(ask));
        ShapeCache ahead;
        for (const Placed& c : cases) EXPECT_TRUE(ahead.makeInBackground(c.shape->graphics(), c.m));
        EXPECT_EQ(ahead.size(), cases.size());
        if (ask == Ask::OncePainted)
            for (const Placed& c : cases)
                while (ahead.painting(c.shape->graphics(), c.m)) std::this_thread::yield();
        if (ask == Ask::AtOnceForAFrame) {
            // Those no thread has begun are taken back and painted with the frame's others.
            for (const Placed& c : cases) {
                bool deferred = false;
                if (!ahead.getOrDefer(c.shape->graphics(), c.m, deferred)) {
                    EXPECT_TRUE(deferred);
                }
            }
            ahead.paintDeferred();
        }
        for (size_t i = 0; i < cases.size(); ++i) {
            SCOPED_TRACE(i);
            const auto& g = cases[i].shape->graphics();
            if (ask != Ask::AtOnce) {
                EXPECT_NE(ahead.held(g, cases[i].m), nullptr);
            }
            const auto* made = ahead.get(g, cases[i].m);
            ASSERT_NE(made, nullptr);
            EXPECT_FALSE(ahead.painting(g, cases[i].m));
            const auto* expected = plain.get(g, cases[i].m);
            ASSERT_NE(expected, nullptr);
            expectSameRaster(*made, *expected);
            EXPECT_TRUE(ahead.makeInBackground(g, cases[i].m)) << "held: nothing more to do";
        }
    }
    {
        // Let go of while painted, and ended with some still queued.
        ShapeCache ahead;
        ahead.setNow(1);
        for (const Placed& c : cases) ahead.makeInBackground(c.shape->graphics(), c.m);
        ahead.setNow(100);
        ahead.sweep(10, 1200 * 831);
        EXPECT_EQ(ahead.size(), 0u);
        for (const Placed& c : cases) ahead.makeInBackground(c.shape->graphics(), c.m);
    }
    auto bitmapFilled = Shape::create();
    auto bitmap = std::make_shared<BitmapData>(4, 4, true, 0xFF336699);
    bitmapFilled->graphics().beginBitmapFill(bitmap, Matrix(), true, false);
    bitmapFilled->graphics().drawRect(0, 0, 600, 600);
    auto sky = Shape::create();
    sky->graphics().beginFill(0x3366CC, 1);
    sky->graphics().drawRect(0, 0, 800, 600);
    ShapeCache ahead;
    EXPECT_FALSE(ahead.makeInBackground(bitmapFilled->graphics(), Matrix()));
    EXPECT_FALSE(ahead.makeInBackground(sky->graphics(), Matrix()));
    EXPECT_EQ(ahead.size(), 0u);
}

// A large veil of one see-through colour over the frame keeps that colour alone, no pixels,
// until something reads them; those are then the veil's pixels.
TEST(ShapeCache, ASeeThroughVeilKeepsItsColourNotItsPixels) {
    auto veil = Shape::create();
    veil->graphics().beginFill(0x1E1B33, 0.6);
    veil->graphics().drawRect(0, 0, 1200, 831);
    veil->graphics().endFill();
    ShapeCache cache;
    const Matrix scale(2, 0, 0, 2, 0, 0);
    const auto* raster = cache.get(veil->graphics(), scale);
    ASSERT_NE(raster, nullptr);
    EXPECT_EQ(raster->source.image, nullptr);
    EXPECT_EQ(cache.bytes(), 0u);
    EXPECT_FALSE(raster->opaqueInside);
    ASSERT_TRUE(raster->plain.has_value());
    const uint32_t inside = *raster->plain;
    EXPECT_EQ(inside >> 24, uint32_t(std::lround(0.6 * 255)));

    const auto* withPixels = cache.withPixels(veil->graphics(), scale);
    ASSERT_NE(withPixels, nullptr);
    ASSERT_NE(withPixels->source.image, nullptr);
    const std::vector<uint32_t> pixels = pixelsOf(*withPixels);
    const int w = withPixels->source.width, h = withPixels->source.height;
    EXPECT_EQ(w, 2402);
    EXPECT_EQ(pixels[0], 0u);
    EXPECT_EQ(pixels[size_t(w) + 1], inside);
    EXPECT_EQ(pixels[size_t(h - 2) * w + w - 2], inside);
    EXPECT_EQ(pixels[size_t(h - 1) * w + w - 1], 0u);
}

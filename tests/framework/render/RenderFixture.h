/*
 * Test helpers for rendering checks. StageFixture pairs a stage with a frame renderer, and
 * render() draws the stage into frame and returns it. Because frame starts empty and is
 * dereferenced right after renderStage, it relies on the renderer to set it. argbNear and
 * pixelNear compare pixels one channel at a time within a tolerance and report failures in hex.
 * filledRect builds a one-rectangle filled shape, and maxDifference returns the worst channel gap
 * between two bitmaps.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "fw/display/BitmapData.h"
#include "fw/display/Shape.h"
#include "fw/display/Stage.h"
#include "fw/render/Renderer.h"

namespace rendertest {

// A small stage with its own renderer.
struct StageFixture {
    explicit StageFixture(int width = 32, int height = 32, uint32_t color = 0xFFFFFF)
        : stage(fw::Stage::create(width, height)), renderer(fw::createFrameRenderer()) {
        stage->setColor(color);
    }
    const fw::BitmapData& render() {
        renderer->renderStage(*stage, frame);
        return *frame;
    }

    std::shared_ptr<fw::Stage> stage;
    std::unique_ptr<fw::FrameRenderer> renderer;
    std::shared_ptr<fw::BitmapData> frame;
};

inline std::string hex(uint32_t v) {
    char buf[16];
    // Prints eight upper-case hex digits with leading zeros, so 255 becomes 000000FF and alpha
    // always shows.
    std::snprintf(buf, sizeof buf, "%08X", v);
    return buf;
}

// Whether two straight ARGB values differ by at most `tolerance` in every channel.
inline ::testing::AssertionResult argbNear(uint32_t actual, uint32_t expected, int tolerance) {
    // Walks the four 8-bit channels from blue at shift 0 to alpha at shift 24. For example,
    // 0x80FF0000 against 0x7EFF0000 differs by 2 in alpha and passes at tolerance 2.
    for (int shift = 0; shift < 32; shift += 8) {
        int a = int((actual >> shift) & 0xFF), e = int((expected >> shift) & 0xFF);
        if (std::abs(a - e) > tolerance)
            return ::testing::AssertionFailure() << "got " << hex(actual) << ", expected " << hex(expected) << " ± "
                                                 << tolerance;
    }
    return ::testing::AssertionSuccess();
}

inline ::testing::AssertionResult pixelNear(const fw::BitmapData& b, int x, int y, uint32_t expected,
                                            int tolerance = 2) {
    auto r = argbNear(b.getPixel32(x, y), expected, tolerance);
    // Adds the coordinates only on failure, so the message names the pixel that failed.
    if (!r) r << " at (" << x << ", " << y << ")";
    return r;
}

// A filled rectangle shape, optionally with alpha.
inline std::shared_ptr<fw::Shape> filledRect(double x, double y, double w, double h, uint32_t rgb, double alpha = 1) {
    auto s = fw::Shape::create();
    s->graphics().beginFill(rgb, alpha);
    s->graphics().drawRect(x, y, w, h);
    s->graphics().endFill();
    return s;
}

// The largest per-channel difference between two bitmaps of the same size.
inline int maxDifference(const fw::BitmapData& a, const fw::BitmapData& b) {
    int worst = 0;
    // Bounds come from a alone, so b must be at least as large.
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            uint32_t p = a.getPixel32(x, y), q = b.getPixel32(x, y);
            for (int shift = 0; shift < 32; shift += 8)
                worst = std::max(worst, std::abs(int((p >> shift) & 0xFF) - int((q >> shift) & 0xFF)));
        }
    return worst;
}

}  // namespace rendertest

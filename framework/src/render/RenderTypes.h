#pragma once

#include <pixman.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "fw/geom/ColorTransform.h"
#include "fw/geom/Matrix.h"
#include "fw/geom/Rectangle.h"

namespace fw::render {

// A rectangle of whole device pixels, [x0, x1) × [y0, y1).
struct IRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;

    int width() const { return x1 - x0; }
    int height() const { return y1 - y0; }
    bool empty() const { return x1 <= x0 || y1 <= y0; }
    IRect intersect(const IRect& o) const {
        IRect r{std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
        return r.empty() ? IRect{} : r;
    }
    IRect translated(int dx, int dy) const { return {x0 + dx, y0 + dy, x1 + dx, y1 + dy}; }
    // Whether every pixel of o is in this one (nothing is in an empty rectangle).
    bool contains(const IRect& o) const { return !empty() && x0 <= o.x0 && y0 <= o.y0 && x1 >= o.x1 && y1 >= o.y1; }
    bool operator==(const IRect&) const = default;
};

// Pixel coordinates are held far inside int range so that sums of them cannot overflow, even
// for absurd transforms.
inline int clampCoord(double v) {
    constexpr double kLimit = 1 << 28;
    if (!(v == v)) return 0;
    return int(std::clamp(v, -kLimit, kLimit));
}

// The pixels a rectangle touches at all.
inline IRect roundOut(const Rectangle& r) {
    return {clampCoord(std::floor(r.x)), clampCoord(std::floor(r.y)), clampCoord(std::ceil(r.right())),
            clampCoord(std::ceil(r.bottom()))};
}

inline int roundToPixel(double v) { return clampCoord(std::floor(v + 0.5)); }

inline IRect grow(const IRect& r, int by) { return {r.x0 - by, r.y0 - by, r.x1 + by, r.y1 + by}; }

// A clipping rectangle in target pixels: edges on whole pixels clip exactly.
inline IRect clipRectOf(const Rectangle& r) {
    return {roundToPixel(r.x), roundToPixel(r.y), roundToPixel(r.right()), roundToPixel(r.bottom())};
}

// Premultiplied a8r8g8b8 pixels that drawing lands on. `image` views exactly width × height.
struct RenderTarget {
    pixman_image_t* image = nullptr;
    uint32_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    int stride = 0;  // in pixels
    IRect bounds() const { return {0, 0, width, height}; }
};

// Whether the transform keeps the axes, with positive scales (no rotation, skew or flip).
inline bool isUpright(const Matrix& m) { return m.b == 0 && m.c == 0 && m.a > 0 && m.d > 0; }

inline bool isPureTranslation(const Matrix& m) {
    constexpr double kEpsilon = 1e-9;
    return std::abs(m.a - 1) < kEpsilon && std::abs(m.d - 1) < kEpsilon && std::abs(m.b) < kEpsilon &&
           std::abs(m.c) < kEpsilon;
}

inline Matrix linearPart(const Matrix& m) { return {m.a, m.b, m.c, m.d, 0, 0}; }

// A colour transform that only scales alpha can be drawn through a solid alpha mask; any
// other needs its pixels rewritten.
inline bool isAlphaOnly(const ColorTransform& ct) {
    return ct.redMultiplier == 1 && ct.greenMultiplier == 1 && ct.blueMultiplier == 1 && ct.redOffset == 0 &&
           ct.greenOffset == 0 && ct.blueOffset == 0 && ct.alphaOffset == 0;
}

// The alpha of an alpha-only colour transform as a mask value 0..255.
inline uint8_t alphaByte(const ColorTransform& ct) {
    double a = ct.alphaMultiplier;
    if (!(a > 0)) return 0;
    if (a >= 1) return 255;
    return uint8_t(std::lround(a * 255));
}

// Nothing drawn through this transform can show.
inline bool isInvisible(const ColorTransform& ct) {
    return !(ct.alphaMultiplier > 0) && !(ct.alphaOffset > 0);
}

}  // namespace fw::render

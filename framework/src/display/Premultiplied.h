#pragma once

#include <algorithm>
#include <cstdint>

namespace fw::pixel {

// Exact c × a ÷ 255, rounded, for c and a in 0..255.
inline uint32_t mulDiv255(uint32_t c, uint32_t a) {
    uint32_t t = c * a + 128;
    return (t + (t >> 8)) >> 8;
}

// Straight 0xAARRGGBB to premultiplied.
inline uint32_t premultiply(uint32_t argb) {
    uint32_t a = argb >> 24;
    if (a == 255) return argb;
    if (a == 0) return 0;
    return a << 24 | mulDiv255((argb >> 16) & 0xFF, a) << 16 | mulDiv255((argb >> 8) & 0xFF, a) << 8 |
           mulDiv255(argb & 0xFF, a);
}

// c × 255 ÷ a, rounded, for every alpha a and premultiplied channel c, worked out at compile
// time: three divisions per pixel would dominate whole-bitmap colour work.
struct UnpremultiplyTable {
    uint8_t value[256][256] = {};
    constexpr UnpremultiplyTable() {
        for (uint32_t a = 1; a < 256; ++a)
            for (uint32_t c = 0; c < 256; ++c) value[a][c] = uint8_t(std::min<uint32_t>(255, (c * 255 + a / 2) / a));
    }
};
inline constexpr UnpremultiplyTable kUnpremultiply;

// Premultiplied to straight 0xAARRGGBB; a transparent pixel comes out as 0.
inline uint32_t unpremultiply(uint32_t pixel) {
    uint32_t a = pixel >> 24;
    if (a == 255) return pixel;
    const uint8_t* row = kUnpremultiply.value[a];
    return a << 24 | uint32_t(row[(pixel >> 16) & 0xFF]) << 16 | uint32_t(row[(pixel >> 8) & 0xFF]) << 8 |
           row[pixel & 0xFF];
}

// An opaque bitmap keeps the straight colour of whatever lands on it, at alpha 255.
inline uint32_t makeOpaque(uint32_t pixel) { return unpremultiply(pixel) | 0xFF000000u; }

// The pixels [x0, x1) × [y0, y1) of a bitmap `width` pixels wide drop their transparency.
inline void makeOpaque(uint32_t* pixels, int width, int x0, int y0, int x1, int y1) {
    for (int y = y0; y < y1; ++y) {
        uint32_t* row = pixels + size_t(y) * width;
        for (int x = x0; x < x1; ++x) row[x] = makeOpaque(row[x]);
    }
}

}  // namespace fw::pixel

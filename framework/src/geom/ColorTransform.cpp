#include "fw/geom/ColorTransform.h"

#include <cmath>

namespace fw {

namespace {

// One channel through multiplier and offset, rounded to the nearest value and kept in
// 0..255 (NaN, from a careless multiplier, counts as 0).
uint32_t transformChannel(uint32_t value, double multiplier, double offset) {
    double v = double(value) * multiplier + offset;
    if (!(v > 0)) return 0;
    if (v >= 255) return 255;
    return uint32_t(std::lround(v));
}

}  // namespace

uint32_t ColorTransform::apply(uint32_t argb) const {
    uint32_t a = transformChannel(argb >> 24, alphaMultiplier, alphaOffset);
    uint32_t r = transformChannel((argb >> 16) & 0xFF, redMultiplier, redOffset);
    uint32_t g = transformChannel((argb >> 8) & 0xFF, greenMultiplier, greenOffset);
    uint32_t b = transformChannel(argb & 0xFF, blueMultiplier, blueOffset);
    return (a << 24) | (r << 16) | (g << 8) | b;
}

void ColorTransform::concat(const ColorTransform& second) {
    // second(this(c)) = (c·m1 + o1)·m2 + o2 = c·(m1·m2) + (o1·m2 + o2).
    redOffset = redOffset * second.redMultiplier + second.redOffset;
    greenOffset = greenOffset * second.greenMultiplier + second.greenOffset;
    blueOffset = blueOffset * second.blueMultiplier + second.blueOffset;
    alphaOffset = alphaOffset * second.alphaMultiplier + second.alphaOffset;
    redMultiplier *= second.redMultiplier;
    greenMultiplier *= second.greenMultiplier;
    blueMultiplier *= second.blueMultiplier;
    alphaMultiplier *= second.alphaMultiplier;
}

}  // namespace fw

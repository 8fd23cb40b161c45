#pragma once

#include <cstdint>

namespace fw {

// Per-channel colour transform on straight (not premultiplied) channel values:
// channel' = clamp(channel * multiplier + offset).
struct ColorTransform {
    double redMultiplier = 1, greenMultiplier = 1, blueMultiplier = 1, alphaMultiplier = 1;
    double redOffset = 0, greenOffset = 0, blueOffset = 0, alphaOffset = 0;

    ColorTransform() = default;
    ColorTransform(double rm, double gm, double bm, double am,
                   double ro = 0, double go = 0, double bo = 0, double ao = 0)
        : redMultiplier(rm), greenMultiplier(gm), blueMultiplier(bm), alphaMultiplier(am),
          redOffset(ro), greenOffset(go), blueOffset(bo), alphaOffset(ao) {}

    // Applies the transform to one straight ARGB pixel.
    uint32_t apply(uint32_t argb) const;
    // second applied after this one.
    void concat(const ColorTransform& second);
    bool isIdentity() const {
        return redMultiplier == 1 && greenMultiplier == 1 && blueMultiplier == 1 && alphaMultiplier == 1 &&
               redOffset == 0 && greenOffset == 0 && blueOffset == 0 && alphaOffset == 0;
    }
    bool operator==(const ColorTransform&) const = default;
};

}  // namespace fw

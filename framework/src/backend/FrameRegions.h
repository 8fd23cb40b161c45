#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "fw/geom/Rectangle.h"

namespace fw {

class BitmapData;

// A rectangle of whole pixels.
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const PixelRect&) const = default;
};

// What of a frame of frameWidth × frameHeight reaches a target of targetWidth × targetHeight
// pixels: each changed rectangle rounded out to whole pixels and clipped to both, or all of
// the overlap when `changed` is empty. A rectangle that is not finite stands for all of it.
std::vector<PixelRect> regionsToCopy(const std::vector<Rectangle>& changed, int frameWidth, int frameHeight,
                                     int targetWidth, int targetHeight);

// Copies `r` of the frame row by row into 32-bit pixels at the same place of a target whose
// rows are `targetPitch` bytes apart. The frame is opaque, so its ARGB words serve an XRGB
// target unchanged.
void copyFrameRect(const BitmapData& frame, const PixelRect& r, void* target, size_t targetPitch);

}  // namespace fw

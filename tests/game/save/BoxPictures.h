#pragma once

// Whether a slot box keeps a story picture as it shows it: reduced to the box's width by the
// nearest pixel, or as it is when it is no wider.
#include <cmath>

#include "fw/display/BitmapData.h"

namespace gametest {

// Each kept pixel, on a grid of samples, must be one of the picture's pixels at most one
// pixel away from where its centre falls on the picture (pixman's fixed point may round
// either way on an edge).
inline bool keptAsShown(const fw::BitmapData& kept, const fw::BitmapData& picture, double width) {
    if (picture.width() <= width) {
        if (kept.width() != picture.width() || kept.height() != picture.height()) return false;
        for (int y = 0; y < kept.height(); ++y)
            for (int x = 0; x < kept.width(); ++x)
                if (kept.getPixel32(x, y) != picture.getPixel32(x, y)) return false;
        return true;
    }
    const double scale = width / picture.width();
    // Within half a row of the picture's height at that scale, and no row sampling below it.
    const double rows = picture.height() * scale;
    if (kept.width() != int(std::lround(width)) || kept.height() > rows + 0.5 || kept.height() < rows - 0.5 ||
        (kept.height() - 0.5) / scale >= picture.height())
        return false;
    for (int y = 0; y < kept.height(); y += 5)
        for (int x = 0; x < kept.width(); x += 5) {
            const int px = int((x + 0.5) / scale), py = int((y + 0.5) / scale);
            bool near = false;
            for (int dy = -1; dy <= 1 && !near; ++dy)
                for (int dx = -1; dx <= 1 && !near; ++dx)
                    near = kept.getPixel32(x, y) == picture.getPixel32(px + dx, py + dy);
            if (!near) return false;
        }
    return true;
}

}  // namespace gametest

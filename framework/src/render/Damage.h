#pragma once

#include <cstdint>
#include <vector>

#include "render/RenderTypes.h"

namespace fw::render {

// The parts of a frame that must be drawn again, as a few rectangles. Rectangles that overlap
// or nearly touch are merged, since drawing a little more costs less than visiting the display
// list once more per rectangle.
class Damage {
public:
    // Starts over for a frame of `bounds`.
    void reset(const IRect& bounds);
    // Adds r, clipped to the frame.
    void add(const IRect& r);
    // Merges the rectangles that are near each other; afterwards they are at most a few.
    void settle();
    const std::vector<IRect>& rects() const { return rects_; }
    bool empty() const { return rects_.empty(); }
    // The pixels covered, counting overlaps twice before settle().
    int64_t area() const;

private:
    // Merges the rectangles that overlap or nearly touch, until none do.
    void mergeNear();

    IRect bounds_;
    std::vector<IRect> rects_;
    std::vector<uint8_t> gone_;  // mergeNear's marks, kept to spare an allocation a frame
};

}  // namespace fw::render

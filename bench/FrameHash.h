#pragma once

// A hash of the frame the headless backend shows, for comparing two builds pass by pass: the
// benchmarks that play the game print one a pass when asked to (OPENING_HASHES, PUZZLE_HASHES).
#include <cstddef>
#include <cstdint>

#include "fw/backend/HeadlessBackend.h"

namespace bench {

// FNV-1a of the frame's pixels as shown; 0 when no frame of that size is shown.
inline uint64_t frameHash(fw::HeadlessBackend& backend, int width, int height) {
    fw::FramePixels window;
    if (!backend.windowPixels(width, height, window)) return 0;
    uint64_t h = 0xcbf29ce484222325ull;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) h = (h ^ window.pixels[size_t(y) * window.stride + x]) * 0x100000001b3ull;
    return h;
}

}  // namespace bench

#pragma once

// The floor beside which the benchmarks that play the game report their passes: the least a
// pass that changes the whole window costs, every pixel of the window's own pixels (where
// frames are drawn) written once and shown.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <thread>
#include <vector>

#include "ProcessFigures.h"
#include "fw/backend/HeadlessBackend.h"

namespace bench {

// The median loop-thread CPU time of that pass, paced at 60 passes a second as the game's are.
// Run it after the passes measured, so that nothing draws over what it writes.
inline double wholeFrameFloorMs(fw::HeadlessBackend& backend, int width, int height) {
    constexpr auto kFrameInterval = std::chrono::microseconds(16667);
    std::vector<double> times;
    auto next = Clock::now();
    for (int i = 0; i < 120; ++i) {
        next += kFrameInterval;
        std::this_thread::sleep_until(next);
        double c0 = threadCpuMs();
        fw::FramePixels window;
        if (!backend.windowPixels(width, height, window)) return 0;
        const uint32_t colour = 0xFF000000u | uint32_t(i * 0x010203);
        for (int y = 0; y < height; ++y) std::fill_n(window.pixels + size_t(y) * window.stride, width, colour);
        backend.presentWindowPixels({});
        times.push_back(threadCpuMs() - c0);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

}  // namespace bench

#include "backend/FrameRegions.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "fw/display/BitmapData.h"

namespace fw {

std::vector<PixelRect> regionsToCopy(const std::vector<Rectangle>& changed, int frameWidth, int frameHeight,
                                     int targetWidth, int targetHeight) {
    int w = std::max(0, std::min(frameWidth, targetWidth));
    int h = std::max(0, std::min(frameHeight, targetHeight));
    std::vector<PixelRect> out;
    if (w == 0 || h == 0) return out;
    const PixelRect all{0, 0, w, h};
    if (changed.empty()) return {all};
    out.reserve(changed.size());
    for (const Rectangle& r : changed) {
        if (!std::isfinite(r.x) || !std::isfinite(r.y) || !std::isfinite(r.width) || !std::isfinite(r.height))
            return {all};
        // Rounded outwards: a pixel touched by a fraction of the rectangle changed too.
        double left = std::max(0.0, std::floor(r.x)), top = std::max(0.0, std::floor(r.y));
        double right = std::min(double(w), std::ceil(r.x + r.width));
        double bottom = std::min(double(h), std::ceil(r.y + r.height));
        if (right <= left || bottom <= top) continue;
        out.push_back({int(left), int(top), int(right - left), int(bottom - top)});
    }
    return out;
}

void copyFrameRect(const BitmapData& frame, const PixelRect& r, void* target, size_t targetPitch) {
    const uint32_t* from = frame.data() + size_t(r.y) * size_t(frame.stride()) + size_t(r.x);
    auto* to = static_cast<uint8_t*>(target) + size_t(r.y) * targetPitch + size_t(r.x) * sizeof(uint32_t);
    const size_t rowBytes = size_t(r.width) * sizeof(uint32_t);
    for (int y = 0; y < r.height; ++y) {
        std::memcpy(to, from, rowBytes);
        from += frame.stride();
        to += targetPitch;
    }
}

}  // namespace fw

#include "backend/FrameRegions.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "fw/display/BitmapData.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

namespace {

// Beyond this many bytes a copy would push everything else out of the processor's caches.
constexpr size_t kStreamedCopyBytes = size_t(1) << 20;

#if defined(__SSE2__)
// One row written past the caches: nothing here reads the target again, so loading its old
// contents first (as an ordinary store does) would only double the memory traffic.
void streamRow(const uint32_t* from, uint32_t* to, size_t words) {
    size_t i = 0;
    for (; i < words && (reinterpret_cast<uintptr_t>(to + i) & 15) != 0; ++i) to[i] = from[i];
    for (; i + 4 <= words; i += 4)
        _mm_stream_si128(reinterpret_cast<__m128i*>(to + i),
                         _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i)));
    for (; i < words; ++i) to[i] = from[i];
}
#endif

}  // namespace

void copyFrameRect(const BitmapData& frame, const PixelRect& r, void* target, size_t targetPitch) {
    const uint32_t* from = frame.data() + size_t(r.y) * size_t(frame.stride()) + size_t(r.x);
    auto* to = static_cast<uint8_t*>(target) + size_t(r.y) * targetPitch + size_t(r.x) * sizeof(uint32_t);
    const size_t rowBytes = size_t(r.width) * sizeof(uint32_t);
#if defined(__SSE2__)
    if (rowBytes * size_t(r.height) >= kStreamedCopyBytes && (reinterpret_cast<uintptr_t>(to) & 3) == 0 &&
        targetPitch % 4 == 0) {
        for (int y = 0; y < r.height; ++y) {
            streamRow(from, reinterpret_cast<uint32_t*>(to), size_t(r.width));
            from += frame.stride();
            to += targetPitch;
        }
        _mm_sfence();
        return;
    }
#endif
    for (int y = 0; y < r.height; ++y) {
        std::memcpy(to, from, rowBytes);
        from += frame.stride();
        to += targetPitch;
    }
}

}  // namespace fw

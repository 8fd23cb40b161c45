#pragma once

#include <pixman.h>

#include <array>
#include <cstdint>
#include <unordered_map>

#include "fw/display/BitmapData.h"
#include "render/RenderTypes.h"

namespace fw::render {

// pixman views of bitmaps, kept between frames so that drawing a bitmap allocates nothing.
// A view is keyed by the pixel storage it wraps: whatever BitmapData owns that storage now,
// the view shows it, so a view never outlives its meaning. Views unused for a while go.
class BitmapImages {
public:
    ~BitmapImages();
    // A view of the bitmap's pixels to read from; null for an empty or disposed bitmap.
    pixman_image_t* view(const BitmapData& data);
    // The same view, for drawing into the bitmap: taken to write, its pixels become its own
    // (a clone shares them until then), and the view wraps those.
    pixman_image_t* target(BitmapData& data) {
        data.data();
        return view(data);
    }
    // Whether every pixel is opaque (checked once per version of the bitmap).
    bool isOpaque(const BitmapData& data);
    // A rectangle of the bitmap's own pixels that are all opaque, as large as a search from
    // its centre finds: the inside of a cut-out shape. Empty when the centre pixel is not
    // opaque. Worked out once per version of the bitmap.
    IRect opaqueRect(const BitmapData& data);
    // Marks what is used from now on as used at frame `now`.
    void setNow(uint64_t now) { now_ = now; }
    // Drops views not used during the last `maxAge` frames.
    void sweep(uint64_t maxAge);

private:
    struct Entry {
        pixman_image_t* image = nullptr;
        int width = 0, height = 0;
        uint64_t lastUse = 0;
        uint64_t opaqueVersion = 0;  // version the flag below belongs to (0: unknown)
        bool opaque = false;
        uint64_t rectVersion = 0;  // the same for the rectangle below
        IRect rect;
    };
    Entry* entry(const BitmapData& data);
    std::unordered_map<const uint32_t*, Entry> entries_;
    uint64_t now_ = 0;
};

// Solid pixman sources: alpha masks for the 256 opacities and colours for text and boxes.
class SolidImages {
public:
    ~SolidImages();
    // A mask of constant alpha; null for 255 (no mask needed).
    pixman_image_t* alphaMask(uint8_t alpha);
    // A premultiplied solid colour from straight 0xAARRGGBB.
    pixman_image_t* color(uint32_t argb);
    // The same from a premultiplied pixel, as it is.
    pixman_image_t* premultiplied(uint32_t pixel);

private:
    std::array<pixman_image_t*, 256> alphas_{};
    std::unordered_map<uint32_t, pixman_image_t*> colors_;
};

}  // namespace fw::render

#pragma once

#include <pixman.h>

#include <cstdint>
#include <vector>

#include "fw/geom/ColorTransform.h"
#include "fw/geom/Matrix.h"
#include "render/ImageCache.h"
#include "render/RenderTypes.h"

namespace fw::render {

enum class Sampling { Nearest, Bilinear };

// A premultiplied image to draw from.
struct ImageSource {
    pixman_image_t* image = nullptr;
    int width = 0;
    int height = 0;
    bool opaque = false;  // every pixel has alpha 255: may be copied instead of blended
    // When each row inside a one-pixel margin is of one colour (a gradient running down): that
    // colour by row, so that the inside may be filled rather than read.
    const uint32_t* rows = nullptr;
};

// Draws `src` over `dst` through `toDevice` (source pixels to target pixels), inside `clip`,
// at opacity alpha. An upright image covers the pixels whose centres it covers, with its edge
// pixels at full strength; a rotated one covers every pixel it touches and its edges fade.
void drawImage(const RenderTarget& dst, const IRect& clip, const ImageSource& src, const Matrix& toDevice,
               Sampling sampling, uint8_t alpha, SolidImages& solids);

// The same at full opacity, which needs no masks. Returns the target pixels drawn on (empty
// when nothing was drawn).
IRect drawImage(const RenderTarget& dst, const IRect& clip, const ImageSource& src, const Matrix& toDevice,
                Sampling sampling);

// The same for an image placed at whole pixels, unscaled: the fast path.
void drawImageAt(const RenderTarget& dst, const IRect& clip, const ImageSource& src, int x, int y, uint8_t alpha,
                 SolidImages& solids);

// Draws opaque `over` (placed at ox, oy) at opacity alpha over opaque `under` (at ux, uy) into
// area of dst, which both cover, in one pass: the pixels copying `under` and then blending
// `over` through an alpha mask give, bit for bit, without writing the copy first. Where both
// have rows of one colour there, each row is one blended colour, filled.
void crossFade(const RenderTarget& dst, const IRect& area, const ImageSource& under, int ux, int uy,
               const ImageSource& over, int ox, int oy, uint8_t alpha);
// Whether crossFade with these would read neither image's pixels (both filled by rows there).
bool crossFadeReadsNoPixels(const RenderTarget& dst, const IRect& area, const ImageSource& under, int ux, int uy,
                            const ImageSource& over, int ox, int oy);

// Blends one premultiplied colour a row over r, colours[y - r.y0] over row y, as an image of
// those rows drawn over it at full strength blends, with no pixels read but the target's.
void blendRows(const RenderTarget& dst, const IRect& r, const uint32_t* colours);

// Blends a straight 0xAARRGGBB colour over r.
void fillRect(const RenderTarget& dst, const IRect& clip, const IRect& r, uint32_t argb, SolidImages& solids);
// Blends a premultiplied pixel over r, as an image of that pixel throughout would blend.
void blendPixel(const RenderTarget& dst, const IRect& clip, const IRect& r, uint32_t pixel, SolidImages& solids);

// Rewrites width × height premultiplied pixels through a colour transform (on straight
// channel values); src and dst may be the same pixels.
void applyColorTransform(const uint32_t* src, int srcStride, uint32_t* dst, int dstStride, int width, int height,
                         const ColorTransform& ct);

// Whether the pixels inside a one-pixel margin are all opaque and the margin all clear: then
// the inside may be copied rather than blended, and hides whatever is under it.
bool opaqueInsideClearMargin(const uint32_t* pixels, int stride, int width, int height);

// Whether every pixel inside a one-pixel margin holds the same value: then drawing the inside
// is filling it with that colour, and needs nothing read from the pixels.
bool uniformInside(const uint32_t* pixels, int stride, int width, int height);
// The colour of each row inside a one-pixel margin, indexed by row (the margin's rows hold 0),
// when every such row is of one colour; empty otherwise, and below 3 × 3.
std::vector<uint32_t> uniformRows(const uint32_t* pixels, int stride, int width, int height);
// Copies the inside of an image whose rows are each of one colour (src.rows) placed at x, y into
// clip: the rows filled, nothing read.
void fillRows(const RenderTarget& dst, const IRect& clip, const ImageSource& src, int x, int y);
// Whether every pixel of the one-pixel margin is 0 (fully transparent); false below 3 × 3.
bool clearMargin(const uint32_t* pixels, int stride, int width, int height);

// Multiplies a premultiplied region by the alpha of another region of the same size (the
// masked part stays, the rest goes).
void multiplyByAlpha(const RenderTarget& dst, const IRect& area, pixman_image_t* mask);

}  // namespace fw::render

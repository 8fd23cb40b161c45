#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "fw/display/Modes.h"
#include "fw/geom/ColorTransform.h"
#include "fw/geom/Matrix.h"
#include "fw/geom/Point.h"
#include "fw/geom/Rectangle.h"

namespace fw {

class DisplayObject;

// A rectangle of pixels. Its interface speaks straight ARGB (0xAARRGGBB); inside, pixels are
// premultiplied a8r8g8b8 so that the renderer composites them directly.
class BitmapData {
public:
    // An opaque bitmap ignores alpha (every pixel stays alpha 255). A zero side gives a bitmap
    // without pixels; a negative side or one above 16384 throws fw::Error.
    BitmapData(int width, int height, bool transparent = true, uint32_t fillColor = 0xFFFFFFFF);
    ~BitmapData();
    BitmapData(const BitmapData&) = delete;
    BitmapData& operator=(const BitmapData&) = delete;

    // Decodes PNG or JPEG bytes, whatever the file's name says; throws fw::Error naming
    // `what` when the bytes are neither, are damaged or describe an absurd size. A PNG with an
    // alpha channel or transparency gives a transparent bitmap; others give an opaque one.
    static std::shared_ptr<BitmapData> decode(const std::vector<uint8_t>& bytes, const std::string& what = "image");
    static std::shared_ptr<BitmapData> decode(const uint8_t* data, size_t size, const std::string& what = "image");

    int width() const { return width_; }
    int height() const { return height_; }
    bool transparent() const { return transparent_; }
    Rectangle rect() const { return {0, 0, double(width_), double(height_)}; }
    bool disposed() const { return disposed_; }

    // Pixel operations work on whole pixels and are clipped to the bitmaps involved. A
    // rectangle's x, y, width and height and a point's x and y are each truncated toward zero,
    // as int() does: a source rectangle at x 196.5 of width 239.6 covers the pixels 196 to 434.
    // A pixel of alpha 0 reads back as 0.
    uint32_t getPixel32(int x, int y) const;  // 0 outside
    uint32_t getPixel(int x, int y) const;    // RGB only
    void setPixel32(int x, int y, uint32_t argb);
    void setPixel(int x, int y, uint32_t rgb);  // keeps the pixel's alpha
    void fillRect(const Rectangle& r, uint32_t argb);

    // Copies a rectangle of source to destPoint. With alphaBitmap, the copied pixels' alpha
    // is multiplied by alphaBitmap's alpha at alphaPoint + the same offset; with
    // mergeAlpha, the pixels are composited over the destination instead of replacing it.
    // Outside alphaBitmap the alpha is 0.
    void copyPixels(const BitmapData& source, const Rectangle& sourceRect, const Point& destPoint,
                    const BitmapData* alphaBitmap = nullptr, const Point& alphaPoint = {}, bool mergeAlpha = false);

    // Draws a display object (on or off the display list, at its current frames) with its
    // own transform replaced by `matrix`. blendMode Normal or Layer (any other throws
    // fw::Error). smoothing filters bilinearly, otherwise the nearest pixel is taken.
    void draw(const DisplayObject& source, const Matrix& matrix = {}, const ColorTransform* colorTransform = nullptr,
              BlendMode blendMode = BlendMode::Normal, const Rectangle* clipRect = nullptr, bool smoothing = false);
    void draw(const BitmapData& source, const Matrix& matrix = {}, const ColorTransform* colorTransform = nullptr,
              BlendMode blendMode = BlendMode::Normal, const Rectangle* clipRect = nullptr, bool smoothing = false);
    // As above, the blend mode by its name; an unknown name throws fw::Error.
    void draw(const DisplayObject& source, const Matrix& matrix, const ColorTransform* colorTransform,
              std::string_view blendMode, const Rectangle* clipRect = nullptr, bool smoothing = false);
    void draw(const BitmapData& source, const Matrix& matrix, const ColorTransform* colorTransform,
              std::string_view blendMode, const Rectangle* clipRect = nullptr, bool smoothing = false);

    // Per channel, on straight values: (source × m + destination × (256 − m)) ÷ 256, rounded
    // down; multipliers above 256 count as 256.
    void merge(const BitmapData& source, const Rectangle& sourceRect, const Point& destPoint, unsigned redMultiplier,
               unsigned greenMultiplier, unsigned blueMultiplier, unsigned alphaMultiplier);

    void colorTransform(const Rectangle& r, const ColorTransform& ct);
    // A bitmap of the same pixels. They are shared until either bitmap changes them, when
    // the one that changes gets a copy of its own: a clone costs no copy until it is written.
    std::shared_ptr<BitmapData> clone() const;

    // Frees the pixels: then 0 × 0, draws nothing, every operation on it or with it as source
    // does nothing; safe to repeat.
    void dispose();

    // RGBA PNG bytes of the whole bitmap, straight values; empty when it has no pixels.
    std::vector<uint8_t> encodePNG() const;

    // Premultiplied pixels, row after row (stride = width). For the renderer. Taking them
    // through a non-const bitmap is taking them to write: they become its own first.
    uint32_t* data() { return own().data(); }
    const uint32_t* data() const { return pixels_->data(); }
    int stride() const { return width_; }
    // Changes whenever the pixels change and is never shared by two bitmaps; the renderer
    // keys its caches on it.
    uint64_t version() const { return version_; }
    void touch();

private:
    // The pixels, made this bitmap's alone (copied when a clone shares them) before a change.
    std::vector<uint32_t>& own();

    int width_;
    int height_;
    bool transparent_;
    bool disposed_ = false;
    std::shared_ptr<std::vector<uint32_t>> pixels_;  // never null; shared with clones until written
    uint64_t version_;
};

using BitmapDataPtr = std::shared_ptr<BitmapData>;

}  // namespace fw

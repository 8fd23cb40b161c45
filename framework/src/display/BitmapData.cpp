#include "fw/display/BitmapData.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <new>
#include <optional>

#include <pixman.h>

#include "display/ImageCodec.h"
#include "display/Premultiplied.h"
#include "fw/Error.h"
#include "fw/core/FrameRenderer.h"

namespace fw {

namespace {

constexpr int kMaxSide = 16384;

void checkBlendMode(BlendMode blendMode) {
    if (blendMode != BlendMode::Normal && blendMode != BlendMode::Layer)
        throw Error("unsupported blend mode '" + std::string(blendModeName(blendMode)) + "'");
}

BlendMode blendModeOf(std::string_view name) {
    auto mode = blendModeFromName(name);
    if (!mode) throw Error("unsupported blend mode '" + std::string(name) + "'");
    return *mode;
}

using pixel::makeOpaque;
using pixel::premultiply;
using pixel::unpremultiply;

// A whole-pixel rectangle.
struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool empty() const { return w <= 0 || h <= 0; }
};

PixelRect intersect(const PixelRect& a, const PixelRect& b) {
    int l = std::max(a.x, b.x), t = std::max(a.y, b.y);
    int r = std::min(a.x + a.w, b.x + b.w), bt = std::min(a.y + a.h, b.y + b.h);
    if (r <= l || bt <= t) return {};
    return {l, t, r - l, bt - t};
}

// Pixel operations work on whole pixels: coordinates and sizes are truncated as int() would.
// Absurd values are held far outside any bitmap so that sums of them cannot overflow.
int toPixel(double v) {
    constexpr double kLimit = 1 << 28;
    if (!(v == v)) return 0;
    return int(std::clamp(v, -kLimit, kLimit));
}

// Edges are held, not sizes, so that a huge rectangle around a bitmap still covers it.
PixelRect toPixels(const Rectangle& r) {
    double left = std::trunc(r.x), top = std::trunc(r.y);
    int l = toPixel(left), t = toPixel(top);
    return {l, t, toPixel(left + std::trunc(r.width)) - l, toPixel(top + std::trunc(r.height)) - t};
}

// Where a rectangle of a source lands: source origin, destination origin, alpha-source origin
// and the size, clipped to both bitmaps.
struct Placement {
    int sx = 0, sy = 0, dx = 0, dy = 0, ax = 0, ay = 0, w = 0, h = 0;
};

bool place(const BitmapData& source, const Rectangle& sourceRect, const BitmapData& dest, const Point& destPoint,
           const Point& alphaPoint, Placement& out) {
    PixelRect wanted = toPixels(sourceRect);
    PixelRect src = intersect(wanted, {0, 0, source.width(), source.height()});
    if (src.empty()) return false;
    // Moving the source origin inward moves the destination and alpha origins with it.
    int dx = toPixel(destPoint.x) + src.x - wanted.x, dy = toPixel(destPoint.y) + src.y - wanted.y;
    int ax = toPixel(alphaPoint.x) + src.x - wanted.x, ay = toPixel(alphaPoint.y) + src.y - wanted.y;
    PixelRect dst = intersect({dx, dy, src.w, src.h}, {0, 0, dest.width(), dest.height()});
    if (dst.empty()) return false;
    out.sx = src.x + dst.x - dx;
    out.sy = src.y + dst.y - dy;
    out.ax = ax + dst.x - dx;
    out.ay = ay + dst.y - dy;
    out.dx = dst.x;
    out.dy = dst.y;
    out.w = dst.w;
    out.h = dst.h;
    return true;
}

// A pixman view of premultiplied pixels; pixman only reads from sources.
class PixmanView {
public:
    PixmanView(const uint32_t* pixels, int width, int height)
        : image_(pixman_image_create_bits(PIXMAN_a8r8g8b8, width, height, const_cast<uint32_t*>(pixels), width * 4)) {
        if (!image_) throw std::bad_alloc();
    }
    ~PixmanView() { pixman_image_unref(image_); }
    PixmanView(const PixmanView&) = delete;
    PixmanView& operator=(const PixmanView&) = delete;
    pixman_image_t* get() const { return image_; }

private:
    pixman_image_t* image_;
};

uint64_t nextVersion() {
    // One counter for all bitmaps: a version never repeats, even for a new bitmap that
    // happens to reuse a freed one's address.
    static std::atomic<uint64_t> counter{0};
    return ++counter;
}

}  // namespace

BitmapData::BitmapData(int width, int height, bool transparent, uint32_t fillColor)
    : width_(width),
      height_(height),
      transparent_(transparent),
      pixels_(std::make_shared<std::vector<uint32_t>>()),
      version_(nextVersion()) {
    if (width < 0 || height < 0 || width > kMaxSide || height > kMaxSide)
        throw Error("invalid bitmap size " + std::to_string(width) + " x " + std::to_string(height));
    const uint32_t value = transparent ? premultiply(fillColor) : fillColor | 0xFF000000u;
    const size_t count = size_t(width) * size_t(height);
    // Most new bitmaps are clear or white, four equal bytes: memset fills them. Under the
    // sanitizers a per-pixel loop checks every store, and cutting a puzzle makes hundreds.
    if (value == (value & 0xFFu) * 0x01010101u) {
        pixels_->resize(count);
        if (value != 0 && count != 0) std::memset(pixels_->data(), int(value & 0xFFu), count * sizeof(uint32_t));
    } else {
        pixels_->assign(count, value);
    }
}

BitmapData::~BitmapData() = default;

std::shared_ptr<BitmapData> BitmapData::decode(const std::vector<uint8_t>& bytes, const std::string& what) {
    return decode(bytes.data(), bytes.size(), what);
}

std::shared_ptr<BitmapData> BitmapData::decode(const uint8_t* data, size_t size, const std::string& what) {
    DecodedImage image = decodeImage(data, size, what);
    auto bitmap = std::make_shared<BitmapData>(0, 0, image.hasAlpha);
    bitmap->width_ = image.width;
    bitmap->height_ = image.height;
    *bitmap->pixels_ = std::move(image.pixels);
    if (image.hasAlpha)
        for (uint32_t& p : *bitmap->pixels_) p = premultiply(p);
    return bitmap;
}

uint32_t BitmapData::getPixel32(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    return unpremultiply((*pixels_)[size_t(y) * width_ + x]);
}

uint32_t BitmapData::getPixel(int x, int y) const { return getPixel32(x, y) & 0xFFFFFF; }

void BitmapData::setPixel32(int x, int y, uint32_t argb) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    own()[size_t(y) * width_ + x] = transparent_ ? premultiply(argb) : argb | 0xFF000000u;
    touch();
}

void BitmapData::setPixel(int x, int y, uint32_t rgb) {
    // The pixel keeps its alpha.
    setPixel32(x, y, (getPixel32(x, y) & 0xFF000000u) | (rgb & 0xFFFFFF));
}

void BitmapData::fillRect(const Rectangle& r, uint32_t argb) {
    PixelRect area = intersect(toPixels(r), {0, 0, width_, height_});
    if (area.empty()) return;
    uint32_t pixel = transparent_ ? premultiply(argb) : argb | 0xFF000000u;
    uint32_t* pixels = own().data();
    // Clear and white are four equal bytes, which memset fills: under the sanitizers a
    // per-pixel loop checks every store, and a puzzle clears a piece-sized bitmap per piece.
    const bool equalBytes = pixel == (pixel & 0xFFu) * 0x01010101u;
    for (int y = area.y; y < area.y + area.h; ++y) {
        uint32_t* row = pixels + size_t(y) * width_ + area.x;
        if (equalBytes)
            std::memset(row, int(pixel & 0xFFu), size_t(area.w) * sizeof(uint32_t));
        else
            std::fill(row, row + area.w, pixel);
    }
    touch();
}

void BitmapData::copyPixels(const BitmapData& source, const Rectangle& sourceRect, const Point& destPoint,
                            const BitmapData* alphaBitmap, const Point& alphaPoint, bool mergeAlpha) {
    if (disposed_ || source.disposed_ || (alphaBitmap && alphaBitmap->disposed_)) return;
    Placement at;
    if (!place(source, sourceRect, *this, destPoint, alphaPoint, at)) return;

    // pixman does not promise anything for overlapping source and destination.
    std::vector<uint32_t> ownCopy;
    if (&source == this || alphaBitmap == this) ownCopy = *pixels_;
    const uint32_t* sourcePixels = &source == this ? ownCopy.data() : source.pixels_->data();

    if (alphaBitmap && alphaBitmap->pixels_->empty()) {
        // An alpha source without pixels lets nothing through.
        if (!mergeAlpha) fillRect(Rectangle(at.dx, at.dy, at.w, at.h), 0);
        return;
    }
    // A source or mask sharing these pixels keeps them: this bitmap writes into a copy.
    PixmanView dst(own().data(), width_, height_);
    PixmanView src(sourcePixels, source.width_, source.height_);
    // Outside the alpha source the mask reads as transparent (pixman's default, no repeat).
    std::optional<PixmanView> mask;
    if (alphaBitmap)
        mask.emplace(alphaBitmap == this ? ownCopy.data() : alphaBitmap->pixels_->data(), alphaBitmap->width_,
                     alphaBitmap->height_);
    pixman_image_composite32(mergeAlpha ? PIXMAN_OP_OVER : PIXMAN_OP_SRC, src.get(), mask ? mask->get() : nullptr,
                             dst.get(), at.sx, at.sy, at.ax, at.ay, at.dx, at.dy, at.w, at.h);
    if (!transparent_) makeOpaque(pixels_->data(), width_, at.dx, at.dy, at.dx + at.w, at.dy + at.h);
    touch();
}

void BitmapData::draw(const DisplayObject& source, const Matrix& matrix, const ColorTransform* colorTransform,
                      std::string_view blendMode, const Rectangle* clipRect, bool smoothing) {
    draw(source, matrix, colorTransform, blendModeOf(blendMode), clipRect, smoothing);
}

void BitmapData::draw(const BitmapData& source, const Matrix& matrix, const ColorTransform* colorTransform,
                      std::string_view blendMode, const Rectangle* clipRect, bool smoothing) {
    draw(source, matrix, colorTransform, blendModeOf(blendMode), clipRect, smoothing);
}

void BitmapData::draw(const DisplayObject& source, const Matrix& matrix, const ColorTransform* colorTransform,
                      BlendMode blendMode, const Rectangle* clipRect, bool smoothing) {
    checkBlendMode(blendMode);
    if (disposed_ || pixels_->empty()) return;
    drawRenderer().renderObject(source, matrix, colorTransform, blendMode, clipRect, smoothing, *this);
    touch();
}

void BitmapData::draw(const BitmapData& source, const Matrix& matrix, const ColorTransform* colorTransform,
                      BlendMode blendMode, const Rectangle* clipRect, bool smoothing) {
    checkBlendMode(blendMode);
    if (disposed_ || source.disposed_ || pixels_->empty() || source.pixels_->empty()) return;

    Rectangle clip(0, 0, width_, height_);
    if (clipRect) {
        // Whole pixels, as the bitmap's own rectangle operations take them.
        PixelRect c = intersect(toPixels(*clipRect), {0, 0, width_, height_});
        if (c.empty()) return;
        clip = Rectangle(c.x, c.y, c.w, c.h);
    }
    drawRenderer().renderBitmap(source, matrix, colorTransform, clip, smoothing, *this);
    touch();
}

void BitmapData::merge(const BitmapData& source, const Rectangle& sourceRect, const Point& destPoint,
                       unsigned redMultiplier, unsigned greenMultiplier, unsigned blueMultiplier,
                       unsigned alphaMultiplier) {
    if (disposed_ || source.disposed_) return;
    Placement at;
    if (!place(source, sourceRect, *this, destPoint, {}, at)) return;
    const uint32_t multipliers[4] = {std::min(blueMultiplier, 256u), std::min(greenMultiplier, 256u),
                                     std::min(redMultiplier, 256u), std::min(alphaMultiplier, 256u)};

    std::vector<uint32_t> ownCopy;
    if (&source == this) ownCopy = *pixels_;
    const uint32_t* sourcePixels = &source == this ? ownCopy.data() : source.pixels_->data();
    uint32_t* pixels = own().data();

    auto mix = [&multipliers, transparent = transparent_](uint32_t from, uint32_t onto) {
        uint32_t s = unpremultiply(from), d = unpremultiply(onto), result = 0;
        for (int shift = 0, c = 0; c < 4; shift += 8, ++c) {
            uint32_t m = multipliers[c];
            uint32_t value = (((s >> shift) & 0xFF) * m + ((d >> shift) & 0xFF) * (256 - m)) >> 8;
            result |= value << shift;
        }
        return transparent ? premultiply(result) : result | 0xFF000000u;
    };
    // A clear source over an opaque pixel, the bulk of a merge with an outline, leaves each
    // colour channel depending on that channel alone: its results are read from a table of
    // mix itself, made when first needed.
    uint8_t overOpaque[256][3];
    uint32_t overOpaqueAlpha = 0;
    bool tableMade = false;
    auto clearOverOpaque = [&](uint32_t dest) {
        if (!tableMade) {
            for (uint32_t v = 0; v < 256; ++v) {
                const uint32_t r = mix(0, 0xFF000000u | v * 0x010101u);
                for (int c = 0; c < 3; ++c) overOpaque[v][c] = uint8_t(r >> (8 * c));
            }
            overOpaqueAlpha = mix(0, 0xFF000000u) & 0xFF000000u;
            tableMade = true;
        }
        return overOpaqueAlpha | uint32_t(overOpaque[(dest >> 16) & 0xFF][2]) << 16 |
               uint32_t(overOpaque[(dest >> 8) & 0xFF][1]) << 8 | overOpaque[dest & 0xFF][0];
    };
    // A pixel's result depends on its two inputs alone, and pictures are mostly runs of equal
    // pixels (the clear margins above all), so a run reuses the result of its first pixel.
    uint32_t lastIn = 0, lastOut = 0, lastResult = mix(0, 0);
    for (int row = 0; row < at.h; ++row) {
        const uint32_t* in = sourcePixels + size_t(at.sy + row) * source.width_ + at.sx;
        uint32_t* out = pixels + size_t(at.dy + row) * width_ + at.dx;
        for (int i = 0; i < at.w; ++i) {
            if (in[i] != lastIn || out[i] != lastOut) {
                lastIn = in[i];
                lastOut = out[i];
                lastResult = lastIn == 0 && lastOut >> 24 == 0xFF ? clearOverOpaque(lastOut) : mix(lastIn, lastOut);
            }
            out[i] = lastResult;
        }
    }
    touch();
}

void BitmapData::colorTransform(const Rectangle& r, const ColorTransform& ct) {
    PixelRect area = intersect(toPixels(r), {0, 0, width_, height_});
    if (area.empty() || ct.isIdentity()) return;
    uint32_t* pixels = own().data();
    for (int y = area.y; y < area.y + area.h; ++y) {
        uint32_t* row = pixels + size_t(y) * width_;
        for (int x = area.x; x < area.x + area.w; ++x) {
            uint32_t p = ct.apply(unpremultiply(row[x]));
            row[x] = transparent_ ? premultiply(p) : p | 0xFF000000u;
        }
    }
    touch();
}

std::shared_ptr<BitmapData> BitmapData::clone() const {
    auto copy = std::make_shared<BitmapData>(0, 0, transparent_);
    copy->width_ = width_;
    copy->height_ = height_;
    copy->pixels_ = pixels_;
    copy->disposed_ = disposed_;
    return copy;
}

void BitmapData::dispose() {
    if (disposed_) return;
    // The memory goes back now, not at destruction (unless a clone still shares it).
    pixels_ = std::make_shared<std::vector<uint32_t>>();
    width_ = 0;
    height_ = 0;
    disposed_ = true;
    touch();
}

std::vector<uint8_t> BitmapData::encodePNG() const {
    if (pixels_->empty()) return {};
    std::vector<uint32_t> straight(pixels_->size());
    std::transform(pixels_->begin(), pixels_->end(), straight.begin(), unpremultiply);
    return encodePng(width_, height_, straight.data());
}

void BitmapData::touch() { version_ = nextVersion(); }

std::vector<uint32_t>& BitmapData::own() {
    // Bitmaps live on the loop's thread: no other thread can take a share meanwhile.
    if (pixels_.use_count() > 1) pixels_ = std::make_shared<std::vector<uint32_t>>(*pixels_);
    return *pixels_;
}

}  // namespace fw

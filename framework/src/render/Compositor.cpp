#include "render/Compositor.h"

#include <cmath>

#include "display/Premultiplied.h"

namespace fw::render {

using pixel::premultiply;
using pixel::unpremultiply;

namespace {

// How far from the transform's starting pixel a drawing may begin: pixman's fixed-point
// coordinates hold a little over 32767.
constexpr int kMaxSourceOffset = 16384;

bool isWholePixel(double v) { return std::abs(v - std::floor(v + 0.5)) < 1e-6; }

// Draws through `mask` (null: at full strength) and returns the pixels drawn on.
IRect compositeAt(const RenderTarget& dst, const IRect& clip, const ImageSource& src, int x, int y,
                  pixman_image_t* mask) {
    if (!src.image) return {};
    IRect area = IRect{x, y, x + src.width, y + src.height}.intersect(clip).intersect(dst.bounds());
    if (area.empty()) return {};
    pixman_image_set_transform(src.image, nullptr);
    pixman_image_set_filter(src.image, PIXMAN_FILTER_NEAREST, nullptr, 0);
    pixman_image_set_repeat(src.image, PIXMAN_REPEAT_NONE);
    pixman_op_t op = src.opaque && !mask ? PIXMAN_OP_SRC : PIXMAN_OP_OVER;
    pixman_image_composite32(op, src.image, mask, dst.image, area.x0 - x, area.y0 - y, 0, 0, area.x0, area.y0,
                             area.width(), area.height());
    return area;
}

IRect composite(const RenderTarget& dst, const IRect& clip, const ImageSource& src, const Matrix& toDevice,
                Sampling sampling, pixman_image_t* mask) {
    if (!src.image) return {};
    if (isPureTranslation(toDevice) && isWholePixel(toDevice.tx) && isWholePixel(toDevice.ty))
        return compositeAt(dst, clip, src, roundToPixel(toDevice.tx), roundToPixel(toDevice.ty), mask);
    Matrix inverse = toDevice;
    if (!inverse.invert()) return {};  // squeezed to nothing

    Rectangle bounds = toDevice.transformRect(Rectangle(0, 0, src.width, src.height));
    bool axisAligned = toDevice.b == 0 && toDevice.c == 0;
    IRect whole = axisAligned ? IRect{clampCoord(std::ceil(bounds.x - 0.5)), clampCoord(std::ceil(bounds.y - 0.5)),
                                      clampCoord(std::ceil(bounds.right() - 0.5)),
                                      clampCoord(std::ceil(bounds.bottom() - 0.5))}
                              : roundOut(bounds);
    IRect area = whole.intersect(clip).intersect(dst.bounds());
    if (area.empty()) return {};

    // pixman maps target pixels to source pixels. Its fixed-point translation is short, so the
    // transform starts near the image rather than at the origin: at the image's own corner, so
    // that a part drawn alone samples exactly as it does within the whole; or, far from it, at
    // a fixed grid step before the first target pixel drawn.
    auto anchorOf = [](int start, int first) {
        return first - start < kMaxSourceOffset ? start : first - (first - start) % kMaxSourceOffset;
    };
    int ax = anchorOf(whole.x0, area.x0), ay = anchorOf(whole.y0, area.y0);
    pixman_f_transform ft;
    pixman_f_transform_init_identity(&ft);
    ft.m[0][0] = inverse.a;
    ft.m[0][1] = inverse.c;
    ft.m[0][2] = inverse.a * ax + inverse.c * ay + inverse.tx;
    ft.m[1][0] = inverse.b;
    ft.m[1][1] = inverse.d;
    ft.m[1][2] = inverse.b * ax + inverse.d * ay + inverse.ty;
    pixman_transform transform;
    if (!pixman_transform_from_pixman_f_transform(&transform, &ft)) return {};  // beyond any sensible scale

    pixman_image_set_transform(src.image, &transform);
    pixman_image_set_filter(src.image, sampling == Sampling::Bilinear ? PIXMAN_FILTER_BILINEAR : PIXMAN_FILTER_NEAREST,
                            nullptr, 0);
    // Upright, only pixels whose centres lie inside are drawn, and the edge pixels reach them
    // at full strength; rotated, the edges fade into transparency outside.
    pixman_image_set_repeat(src.image, axisAligned ? PIXMAN_REPEAT_PAD : PIXMAN_REPEAT_NONE);
    pixman_op_t op = src.opaque && !mask && axisAligned ? PIXMAN_OP_SRC : PIXMAN_OP_OVER;
    pixman_image_composite32(op, src.image, mask, dst.image, area.x0 - ax, area.y0 - ay, 0, 0, area.x0, area.y0,
                             area.width(), area.height());
    return area;
}

}  // namespace

void drawImageAt(const RenderTarget& dst, const IRect& clip, const ImageSource& src, int x, int y, uint8_t alpha,
                 SolidImages& solids) {
    if (alpha == 0) return;
    compositeAt(dst, clip, src, x, y, solids.alphaMask(alpha));
}

void drawImage(const RenderTarget& dst, const IRect& clip, const ImageSource& src, const Matrix& toDevice,
               Sampling sampling, uint8_t alpha, SolidImages& solids) {
    if (alpha == 0) return;
    composite(dst, clip, src, toDevice, sampling, solids.alphaMask(alpha));
}

IRect drawImage(const RenderTarget& dst, const IRect& clip, const ImageSource& src, const Matrix& toDevice,
                Sampling sampling) {
    return composite(dst, clip, src, toDevice, sampling, nullptr);
}

void fillRect(const RenderTarget& dst, const IRect& clip, const IRect& r, uint32_t argb, SolidImages& solids) {
    IRect area = r.intersect(clip).intersect(dst.bounds());
    if (area.empty() || (argb >> 24) == 0) return;
    if ((argb >> 24) == 255) {
        for (int y = area.y0; y < area.y1; ++y) {
            uint32_t* row = dst.pixels + size_t(y) * dst.stride;
            std::fill(row + area.x0, row + area.x1, argb);
        }
        return;
    }
    pixman_image_composite32(PIXMAN_OP_OVER, solids.color(argb), nullptr, dst.image, 0, 0, 0, 0, area.x0, area.y0,
                             area.width(), area.height());
}

void applyColorTransform(const uint32_t* src, int srcStride, uint32_t* dst, int dstStride, int width, int height,
                         const ColorTransform& ct) {
    for (int y = 0; y < height; ++y) {
        const uint32_t* in = src + size_t(y) * srcStride;
        uint32_t* out = dst + size_t(y) * dstStride;
        for (int x = 0; x < width; ++x) out[x] = premultiply(ct.apply(unpremultiply(in[x])));
    }
}

bool opaqueInsideClearMargin(const uint32_t* pixels, int stride, int width, int height) {
    if (width < 3 || height < 3) return false;
    auto alpha = [](uint32_t p) { return p >> 24; };
    const uint32_t* last = pixels + size_t(height - 1) * stride;
    for (int x = 0; x < width; ++x)
        if (alpha(pixels[x]) != 0 || alpha(last[x]) != 0) return false;
    for (int y = 1; y < height - 1; ++y) {
        const uint32_t* row = pixels + size_t(y) * stride;
        if (alpha(row[0]) != 0 || alpha(row[width - 1]) != 0) return false;
        for (int x = 1; x < width - 1; ++x)
            if (alpha(row[x]) != 255) return false;
    }
    return true;
}

void multiplyByAlpha(const RenderTarget& dst, const IRect& area, pixman_image_t* mask) {
    IRect a = area.intersect(dst.bounds());
    if (a.empty()) return;
    pixman_image_set_transform(mask, nullptr);
    pixman_image_set_repeat(mask, PIXMAN_REPEAT_NONE);
    pixman_image_composite32(PIXMAN_OP_IN_REVERSE, mask, nullptr, dst.image, a.x0, a.y0, 0, 0, a.x0, a.y0, a.width(),
                             a.height());
}

}  // namespace fw::render

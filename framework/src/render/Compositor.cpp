#include "render/Compositor.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <utility>
#include <vector>

#include "display/PixmanTransform.h"
#include "display/Premultiplied.h"
#include "render/Parallel.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define FW_CROSS_FADE_AVX2 1
#endif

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

// A transformed draw of at least this many pixels is shared out to threads.
constexpr size_t kBandedPixels = 256 * 1024;

// Draws `area` in bands of rows on a few threads, each through images of its own over the same
// pixels: pixman works out how to draw an image the first time it is used, which two threads
// must not do to one image at once. Each target row is written by one thread, and pixman
// places every row from the transform alone, so the pixels are those of one call. A band whose
// images could not be made is drawn afterwards on this thread, through `src` and `dst`.
void compositeInBands(pixman_op_t op, pixman_image_t* src, pixman_image_t* dst, const pixman_transform& transform,
                      pixman_filter_t filter, pixman_repeat_t repeat, int srcX, int srcY, const IRect& area) {
    auto draw = [&](pixman_image_t* from, pixman_image_t* to, size_t begin, size_t end) {
        pixman_image_set_transform(from, &transform);
        pixman_image_set_filter(from, filter, nullptr, 0);
        pixman_image_set_repeat(from, repeat);
        pixman_image_composite32(op, from, nullptr, to, srcX, srcY + int(begin), 0, 0, area.x0, area.y0 + int(begin),
                                 area.width(), int(end - begin));
    };
    auto copyOf = [](pixman_image_t* image) {
        return pixman_image_create_bits_no_clear(pixman_image_get_format(image), pixman_image_get_width(image),
                                                 pixman_image_get_height(image), pixman_image_get_data(image),
                                                 pixman_image_get_stride(image));
    };
    std::mutex lock;
    std::vector<std::pair<size_t, size_t>> left;
    inParallel(size_t(area.height()), size_t(area.width()) * size_t(area.height()), [&](size_t begin, size_t end) {
        pixman_image_t* from = copyOf(src);
        pixman_image_t* to = copyOf(dst);
        if (from && to) {
            draw(from, to, begin, end);
        } else {
            std::lock_guard<std::mutex> guard(lock);
            left.emplace_back(begin, end);
        }
        if (from) pixman_image_unref(from);
        if (to) pixman_image_unref(to);
    });
    for (const auto& [begin, end] : left) draw(src, dst, begin, end);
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
    pixman_transform transform;
    if (!pixmanTransformFrom(inverse, ax, ay, transform)) return {};  // beyond any sensible scale

    const pixman_filter_t filter = sampling == Sampling::Bilinear ? PIXMAN_FILTER_BILINEAR : PIXMAN_FILTER_NEAREST;
    // Upright, only pixels whose centres lie inside are drawn, and the edge pixels reach them
    // at full strength; rotated, the edges fade into transparency outside.
    const pixman_repeat_t repeat = axisAligned ? PIXMAN_REPEAT_PAD : PIXMAN_REPEAT_NONE;
    pixman_op_t op = src.opaque && !mask && axisAligned ? PIXMAN_OP_SRC : PIXMAN_OP_OVER;
    // A large picture drawn at a new scale (a background as the window opens or is resized).
    if (!mask && size_t(area.width()) * size_t(area.height()) >= kBandedPixels) {
        compositeInBands(op, src.image, dst.image, transform, filter, repeat, area.x0 - ax, area.y0 - ay, area);
        return area;
    }
    pixman_image_set_transform(src.image, &transform);
    pixman_image_set_filter(src.image, filter, nullptr, 0);
    pixman_image_set_repeat(src.image, repeat);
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

namespace {

// x·y/255 rounded as pixman rounds it, so that a blend done here matches one done there.
inline uint32_t mulUn8(uint32_t x, uint32_t y) {
    uint32_t t = x * y + 0x80;
    return (t + (t >> 8)) >> 8;
}

// One row of crossFade: each byte becomes under·(255 − alpha) + over·alpha, saturated.
// Starts at pixel x: the ones before it may have been done by a wider kernel.
void crossFadeRow(const uint32_t* under, const uint32_t* over, uint32_t* out, int width, uint8_t alpha, int x = 0) {
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128(), round = _mm_set1_epi16(0x80), div = _mm_set1_epi16(0x0101);
    const __m128i a = _mm_set1_epi16(alpha), ia = _mm_set1_epi16(short(255 - alpha));
    auto mul = [&](__m128i v, __m128i by) {
        return _mm_mulhi_epu16(_mm_adds_epu16(_mm_mullo_epi16(v, by), round), div);
    };
    for (; x + 4 <= width; x += 4) {
        __m128i u = _mm_loadu_si128(reinterpret_cast<const __m128i*>(under + x));
        __m128i o = _mm_loadu_si128(reinterpret_cast<const __m128i*>(over + x));
        __m128i faded = _mm_packus_epi16(mul(_mm_unpacklo_epi8(u, zero), ia), mul(_mm_unpackhi_epi8(u, zero), ia));
        __m128i shown = _mm_packus_epi16(mul(_mm_unpacklo_epi8(o, zero), a), mul(_mm_unpackhi_epi8(o, zero), a));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), _mm_adds_epu8(faded, shown));
    }
#endif
    for (; x < width; ++x) {
        uint32_t p = 0;
        for (int shift = 0; shift < 32; shift += 8) {
            uint32_t c = mulUn8((under[x] >> shift) & 0xFF, 255u - alpha) + mulUn8((over[x] >> shift) & 0xFF, alpha);
            p |= std::min(c, 255u) << shift;
        }
        out[x] = p;
    }
}

#if defined(FW_CROSS_FADE_AVX2)
// The same eight pixels at a time, where the processor has AVX2: a full-window fade is bound
// by this arithmetic as much as by memory. Leaves the last few pixels to crossFadeRow.
__attribute__((target("avx2"))) int crossFadeRowAvx2(const uint32_t* under, const uint32_t* over, uint32_t* out,
                                                      int width, uint8_t alpha) {
    const __m256i zero = _mm256_setzero_si256(), round = _mm256_set1_epi16(0x80), div = _mm256_set1_epi16(0x0101);
    const __m256i a = _mm256_set1_epi16(alpha), ia = _mm256_set1_epi16(short(255 - alpha));
    int x = 0;
    for (; x + 8 <= width; x += 8) {
        __m256i u = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(under + x));
        __m256i o = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(over + x));
        // Unpacking works within each 128-bit half, and packing puts the halves back in place.
        __m256i ulo = _mm256_unpacklo_epi8(u, zero), uhi = _mm256_unpackhi_epi8(u, zero);
        __m256i olo = _mm256_unpacklo_epi8(o, zero), ohi = _mm256_unpackhi_epi8(o, zero);
        ulo = _mm256_mulhi_epu16(_mm256_adds_epu16(_mm256_mullo_epi16(ulo, ia), round), div);
        uhi = _mm256_mulhi_epu16(_mm256_adds_epu16(_mm256_mullo_epi16(uhi, ia), round), div);
        olo = _mm256_mulhi_epu16(_mm256_adds_epu16(_mm256_mullo_epi16(olo, a), round), div);
        ohi = _mm256_mulhi_epu16(_mm256_adds_epu16(_mm256_mullo_epi16(ohi, a), round), div);
        __m256i faded = _mm256_packus_epi16(ulo, uhi), shown = _mm256_packus_epi16(olo, ohi);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + x), _mm256_adds_epu8(faded, shown));
    }
    return x;
}

bool hasAvx2() {
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}
#endif

void crossFadeAnyRow(const uint32_t* under, const uint32_t* over, uint32_t* out, int width, uint8_t alpha) {
    int done = 0;
#if defined(FW_CROSS_FADE_AVX2)
    if (hasAvx2()) done = crossFadeRowAvx2(under, over, out, width, alpha);
#endif
    crossFadeRow(under, over, out, width, alpha, done);
}

}  // namespace

namespace {

IRect crossFadeArea(const RenderTarget& dst, const IRect& area, const ImageSource& under, int ux, int uy,
                    const ImageSource& over, int ox, int oy) {
    return area.intersect(dst.bounds())
        .intersect({ux, uy, ux + under.width, uy + under.height})
        .intersect({ox, oy, ox + over.width, oy + over.height});
}

bool fadesByRows(const IRect& a, const ImageSource& under, int ux, int uy, const ImageSource& over, int ox, int oy) {
    const IRect underInside{ux + 1, uy + 1, ux + under.width - 1, uy + under.height - 1};
    const IRect overInside{ox + 1, oy + 1, ox + over.width - 1, oy + over.height - 1};
    return under.rows && over.rows && underInside.contains(a) && overInside.contains(a);
}

}  // namespace

bool crossFadeReadsNoPixels(const RenderTarget& dst, const IRect& area, const ImageSource& under, int ux, int uy,
                            const ImageSource& over, int ox, int oy) {
    const IRect a = crossFadeArea(dst, area, under, ux, uy, over, ox, oy);
    return a.empty() || fadesByRows(a, under, ux, uy, over, ox, oy);
}

void crossFade(const RenderTarget& dst, const IRect& area, const ImageSource& under, int ux, int uy,
               const ImageSource& over, int ox, int oy, uint8_t alpha) {
    const IRect a = crossFadeArea(dst, area, under, ux, uy, over, ox, oy);
    if (a.empty()) return;
    if (fadesByRows(a, under, ux, uy, over, ox, oy)) {
        // A gradient running down fading over another: one blend a row, the rasters not read.
        for (int y = a.y0; y < a.y1; ++y) {
            uint32_t pixel = 0;
            crossFadeRow(under.rows + (y - uy), over.rows + (y - oy), &pixel, 1, alpha);
            std::fill_n(dst.pixels + size_t(y) * dst.stride + a.x0, a.width(), pixel);
        }
        return;
    }
    const uint32_t* u = pixman_image_get_data(under.image);
    const uint32_t* o = pixman_image_get_data(over.image);
    const size_t uStride = size_t(pixman_image_get_stride(under.image)) / 4;
    const size_t oStride = size_t(pixman_image_get_stride(over.image)) / 4;
    for (int y = a.y0; y < a.y1; ++y)
        crossFadeAnyRow(u + size_t(y - uy) * uStride + (a.x0 - ux), o + size_t(y - oy) * oStride + (a.x0 - ox),
                        dst.pixels + size_t(y) * dst.stride + a.x0, a.width(), alpha);
}

namespace {

// One row of blendRows: each byte becomes colour + target·(255 − colour's alpha), saturated, as
// pixman blends an image over the target.
void blendColourRow(uint32_t colour, uint32_t* out, int width) {
    const uint32_t inverse = 255u - (colour >> 24);
    int x = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128(), round = _mm_set1_epi16(0x80), div = _mm_set1_epi16(0x0101);
    const __m128i ia = _mm_set1_epi16(short(inverse)), src = _mm_set1_epi32(int(colour));
    auto mul = [&](__m128i v) { return _mm_mulhi_epu16(_mm_adds_epu16(_mm_mullo_epi16(v, ia), round), div); };
    for (; x + 4 <= width; x += 4) {
        __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(out + x));
        __m128i kept = _mm_packus_epi16(mul(_mm_unpacklo_epi8(d, zero)), mul(_mm_unpackhi_epi8(d, zero)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), _mm_adds_epu8(src, kept));
    }
#endif
    for (; x < width; ++x) {
        uint32_t p = 0;
        for (int shift = 0; shift < 32; shift += 8) {
            uint32_t c = ((colour >> shift) & 0xFF) + mulUn8((out[x] >> shift) & 0xFF, inverse);
            p |= std::min(c, 255u) << shift;
        }
        out[x] = p;
    }
}

}  // namespace

void blendRows(const RenderTarget& dst, const IRect& r, const uint32_t* colours) {
    const IRect a = r.intersect(dst.bounds());
    for (int y = a.y0; y < a.y1; ++y) {
        const uint32_t colour = colours[y - r.y0];
        if (colour == 0) continue;  // clear: the target stays as it is
        blendColourRow(colour, dst.pixels + size_t(y) * dst.stride + a.x0, a.width());
    }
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

void blendPixel(const RenderTarget& dst, const IRect& clip, const IRect& r, uint32_t pixel, SolidImages& solids) {
    IRect area = r.intersect(clip).intersect(dst.bounds());
    if (area.empty() || pixel == 0) return;
    pixman_image_composite32(PIXMAN_OP_OVER, solids.premultiplied(pixel), nullptr, dst.image, 0, 0, 0, 0, area.x0,
                             area.y0, area.width(), area.height());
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

bool clearMargin(const uint32_t* pixels, int stride, int width, int height) {
    if (width < 3 || height < 3) return false;
    const uint32_t* last = pixels + size_t(height - 1) * stride;
    for (int x = 0; x < width; ++x)
        if (pixels[x] != 0 || last[x] != 0) return false;
    for (int y = 1; y < height - 1; ++y) {
        const uint32_t* row = pixels + size_t(y) * stride;
        if (row[0] != 0 || row[width - 1] != 0) return false;
    }
    return true;
}

std::vector<uint32_t> uniformRows(const uint32_t* pixels, int stride, int width, int height) {
    if (width < 3 || height < 3) return {};
    std::vector<uint32_t> rows(size_t(height), 0);
    for (int y = 1; y < height - 1; ++y) {
        const uint32_t* row = pixels + size_t(y) * stride;
        const uint32_t first = row[1];
        if (!std::all_of(row + 2, row + width - 1, [first](uint32_t p) { return p == first; })) return {};
        rows[size_t(y)] = first;
    }
    return rows;
}

void fillRows(const RenderTarget& dst, const IRect& clip, const ImageSource& src, int x, int y) {
    const IRect area =
        clip.intersect(dst.bounds()).intersect({x + 1, y + 1, x + src.width - 1, y + src.height - 1});
    for (int row = area.y0; row < area.y1; ++row)
        std::fill_n(dst.pixels + size_t(row) * dst.stride + area.x0, area.width(), src.rows[row - y]);
}

bool uniformInside(const uint32_t* pixels, int stride, int width, int height) {
    if (width < 3 || height < 3) return false;
    const uint32_t first = pixels[size_t(stride) + 1];
    for (int y = 1; y < height - 1; ++y) {
        const uint32_t* row = pixels + size_t(y) * stride;
        if (!std::all_of(row + 1, row + width - 1, [first](uint32_t p) { return p == first; })) return false;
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

/*
 * Wraps BitmapData pixel buffers as pixman images and caches facts derived from them, beside a
 * cache of solid-fill images. BitmapImages keys each entry by the buffer's address and rebuilds
 * the image when the bitmap's size changes. It redoes the full-opacity scan and the
 * opaque-rectangle search only when the bitmap's version differs from the one they were computed
 * for. Each use stamps the entry with now_, and sweep() frees entries idle longer than a given
 * age. SolidImages keeps one mask per alpha level and a bounded set of premultiplied colours.
 */
#include "render/ImageCache.h"

#include <algorithm>
#include <new>
#include <utility>

namespace fw::render {

BitmapImages::~BitmapImages() {
    for (auto& [key, e] : entries_) pixman_image_unref(e.image);
}

BitmapImages::Entry* BitmapImages::entry(const BitmapData& data) {
    // Empty or unallocated bitmaps get no entry; callers receive null.
    if (data.width() <= 0 || data.height() <= 0 || !data.data()) return nullptr;
    Entry& e = entries_[data.data()];
    // A reused address with new dimensions gets a fresh image over the same memory.
    if (!e.image || e.width != data.width() || e.height != data.height()) {
        if (e.image) pixman_image_unref(e.image);
        // Sources are only read; a target comes through target(), which holds it mutable.
        e.image = pixman_image_create_bits(PIXMAN_a8r8g8b8, data.width(), data.height(),
                                           const_cast<uint32_t*>(data.data()), data.stride() * 4);
        // The half-made entry is removed so that no entry ever holds a null image.
        if (!e.image) {
            entries_.erase(data.data());
            throw std::bad_alloc();
        }
        e.width = data.width();
        e.height = data.height();
        e.opaqueVersion = 0;
    }
    e.lastUse = now_;
    return &e;
}

pixman_image_t* BitmapImages::view(const BitmapData& data) {
    Entry* e = entry(data);
    return e ? e->image : nullptr;
}

bool BitmapImages::isOpaque(const BitmapData& data) {
    // A bitmap without transparency counts as opaque without a scan.
    if (!data.transparent()) return true;
    Entry* e = entry(data);
    if (!e) return false;
    if (e->opaqueVersion != data.version()) {
        const uint32_t* p = data.data();
        size_t n = size_t(data.width()) * size_t(data.height());
        uint32_t all = 0xFF000000u;
        // ANDing keeps only the alpha bits set in every pixel so far. The loop stops at the first
        // pixel whose alpha is not 0xFF: alpha 0xFE leaves 0xFE000000 and ends the scan.
        for (size_t i = 0; i < n && all == 0xFF000000u; ++i) all &= p[i];
        e->opaque = all == 0xFF000000u;
        e->opaqueVersion = data.version();
    }
    return e->opaque;
}

namespace {

// The largest rectangle of opaque pixels through the centre column that growing row by row
// from the centre row finds: each row holds its opaque run around that column, and the
// rectangle spans what the runs of its rows share. Growing goes towards the wider next row.
IRect largeOpaqueRect(const uint32_t* pixels, int stride, int width, int height) {
    const int cx = width / 2, cy = height / 2;
    auto opaque = [&](int x, int y) { return (pixels[size_t(y) * stride + x] >> 24) == 0xFF; };
    // The opaque run of row y around the centre column; empty when the centre is not opaque.
    auto run = [&](int y) -> std::pair<int, int> {
        if (!opaque(cx, y)) return {cx, cx};
        int l = cx, r = cx + 1;
        while (l > 0 && opaque(l - 1, y)) --l;
        while (r < width && opaque(r, y)) ++r;
        return {l, r};
    };
    auto [l, r] = run(cy);
    if (l == r) return {};
    int top = cy, bottom = cy + 1;
    IRect best{l, top, r, bottom};
    auto area = [](const IRect& rect) { return int64_t(rect.width()) * rect.height(); };
    // An edge outside the bitmap gets the empty run {cx, cx}, whose overlap with the current span
    // is never positive, so growth stops on that side.
    std::pair<int, int> up = top > 0 ? run(top - 1) : std::pair{cx, cx};
    std::pair<int, int> down = bottom < height ? run(bottom) : std::pair{cx, cx};
    // On a 5x3 bitmap with rows 1 and 2 fully opaque and only columns 1 to 3 of row 0 opaque, row
    // 2 is taken first (overlap 5 beats 3) for area 10. Row 0 then narrows the span to 3 columns
    // for area 9, so {0,1,5,3} is returned.
    for (;;) {
        const int upWidth = std::min(r, up.second) - std::max(l, up.first);
        const int downWidth = std::min(r, down.second) - std::max(l, down.first);
        // Stops when neither neighbouring row shares any opaque column with the span.
        if (upWidth <= 0 && downWidth <= 0) break;
        if (upWidth >= downWidth) {
            l = std::max(l, up.first);
            r = std::min(r, up.second);
            --top;
            up = top > 0 ? run(top - 1) : std::pair{cx, cx};
        } else {
            l = std::max(l, down.first);
            r = std::min(r, down.second);
            ++bottom;
            down = bottom < height ? run(bottom) : std::pair{cx, cx};
        }
        const IRect grown{l, top, r, bottom};
        // Narrowing can shrink the area, so the best rectangle seen is kept rather than the last
        // one.
        if (area(grown) > area(best)) best = grown;
    }
    return best;
}

}  // namespace

IRect BitmapImages::opaqueRect(const BitmapData& data) {
    // A fully opaque bitmap reports its whole bounds without a rectangle search.
    if (isOpaque(data)) return {0, 0, data.width(), data.height()};
    Entry* e = entry(data);
    if (!e) return {};
    if (e->rectVersion != data.version()) {
        e->rect = largeOpaqueRect(data.data(), data.stride(), data.width(), data.height());
        e->rectVersion = data.version();
    }
    return e->rect;
}

void BitmapImages::sweep(uint64_t maxAge) {
    for (auto it = entries_.begin(); it != entries_.end();) {
        // Entries unused for more than maxAge ticks of now_ are released.
        if (now_ - it->second.lastUse > maxAge) {
            pixman_image_unref(it->second.image);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

SolidImages::~SolidImages() {
    for (auto* a : alphas_)
        if (a) pixman_image_unref(a);
    for (auto& [key, image] : colors_) pixman_image_unref(image);
}

pixman_image_t* SolidImages::alphaMask(uint8_t alpha) {
    // Full alpha needs no mask, which null signals.
    if (alpha == 255) return nullptr;
    pixman_image_t*& slot = alphas_[alpha];
    if (!slot) {
        // Multiplying by 257 widens 8 bits to pixman's 16, so 255 maps to 65535 and 128 to 32896.
        pixman_color_t c{0, 0, 0, uint16_t(alpha * 257)};
        slot = pixman_image_create_solid_fill(&c);
        if (!slot) throw std::bad_alloc();
    }
    return slot;
}

pixman_image_t* SolidImages::color(uint32_t argb) {
    uint32_t a = argb >> 24;
    // Premultiplies with rounding: 0x80FF0000 has alpha 128, so red becomes (255*128+127)/255 =
    // 128, giving 0x80800000.
    auto channel = [a](uint32_t c) { return (c * a + 127) / 255; };
    return premultiplied(a << 24 | channel((argb >> 16) & 0xFF) << 16 | channel((argb >> 8) & 0xFF) << 8 |
                         channel(argb & 0xFF));
}

pixman_image_t* SolidImages::premultiplied(uint32_t pixel) {
    auto it = colors_.find(pixel);
    if (it != colors_.end()) return it->second;
    // A handful of colours are in use at any time; forget them all when that stops being so.
    if (colors_.size() >= 256) {
        for (auto& [key, image] : colors_) pixman_image_unref(image);
        colors_.clear();
    }
    auto channel = [pixel](int shift) { return uint16_t(((pixel >> shift) & 0xFF) * 257); };
    // pixman_color_t takes red, green, blue, alpha, each widened from 8 to 16 bits.
    pixman_color_t c{channel(16), channel(8), channel(0), channel(24)};
    pixman_image_t* image = pixman_image_create_solid_fill(&c);
    if (!image) throw std::bad_alloc();
    colors_.emplace(pixel, image);
    return image;
}

}  // namespace fw::render

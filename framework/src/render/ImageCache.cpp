#include "render/ImageCache.h"

#include <new>

namespace fw::render {

BitmapImages::~BitmapImages() {
    for (auto& [key, e] : entries_) pixman_image_unref(e.image);
}

BitmapImages::Entry* BitmapImages::entry(const BitmapData& data) {
    if (data.width() <= 0 || data.height() <= 0 || !data.data()) return nullptr;
    Entry& e = entries_[data.data()];
    if (!e.image || e.width != data.width() || e.height != data.height()) {
        if (e.image) pixman_image_unref(e.image);
        // Sources are only read; a target comes through target(), which holds it mutable.
        e.image = pixman_image_create_bits(PIXMAN_a8r8g8b8, data.width(), data.height(),
                                           const_cast<uint32_t*>(data.data()), data.stride() * 4);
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
    if (!data.transparent()) return true;
    Entry* e = entry(data);
    if (!e) return false;
    if (e->opaqueVersion != data.version()) {
        const uint32_t* p = data.data();
        size_t n = size_t(data.width()) * size_t(data.height());
        uint32_t all = 0xFF000000u;
        for (size_t i = 0; i < n && all == 0xFF000000u; ++i) all &= p[i];
        e->opaque = all == 0xFF000000u;
        e->opaqueVersion = data.version();
    }
    return e->opaque;
}

void BitmapImages::sweep(uint64_t maxAge) {
    for (auto it = entries_.begin(); it != entries_.end();) {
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
    if (alpha == 255) return nullptr;
    pixman_image_t*& slot = alphas_[alpha];
    if (!slot) {
        pixman_color_t c{0, 0, 0, uint16_t(alpha * 257)};
        slot = pixman_image_create_solid_fill(&c);
        if (!slot) throw std::bad_alloc();
    }
    return slot;
}

pixman_image_t* SolidImages::color(uint32_t argb) {
    auto it = colors_.find(argb);
    if (it != colors_.end()) return it->second;
    // A handful of colours are in use at any time; forget them all when that stops being so.
    if (colors_.size() >= 256) {
        for (auto& [key, image] : colors_) pixman_image_unref(image);
        colors_.clear();
    }
    uint32_t a = argb >> 24;
    auto channel = [a](uint32_t c) { return uint16_t((c * a + 127) / 255 * 257); };
    pixman_color_t c{channel((argb >> 16) & 0xFF), channel((argb >> 8) & 0xFF), channel(argb & 0xFF),
                     uint16_t(a * 257)};
    pixman_image_t* image = pixman_image_create_solid_fill(&c);
    if (!image) throw std::bad_alloc();
    colors_.emplace(argb, image);
    return image;
}

}  // namespace fw::render

/*
 * Keeps off-screen pixel buffers whose storage only grows: resize wraps the existing storage in a
 * new pixman image whenever stride times height fits, adopt takes larger storage made elsewhere,
 * and clear zeroes a rectangle row by row. SurfaceStack hands surfaces out by depth, makes a new
 * one only when all are leased, and each Lease lowers the depth as it ends, so leases must end in
 * reverse order.
 */
#include "render/PixelSurface.h"

#include <cstring>
#include <new>
#include <utility>

namespace fw::render {

PixelSurface::~PixelSurface() {
    if (target_.image) pixman_image_unref(target_.image);
}

RenderTarget PixelSurface::resize(int width, int height) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    if (target_.image && target_.width == width && target_.height == height) return target_;
    // Rows keep the widest stride seen, so a narrower request reuses the storage as it is.
    int stride = std::max(width, capacityWidth_);
    size_t needed = size_t(stride) * size_t(height);
    if (needed > capacity_) {
        // The image points into the old storage, so it is released before that storage is freed.
        if (target_.image) pixman_image_unref(target_.image);
        target_ = {};
        storage_.reset(new uint32_t[needed]);
        capacity_ = needed;
    }
    capacityWidth_ = stride;
    if (target_.image) pixman_image_unref(target_.image);
    target_.image = pixman_image_create_bits(PIXMAN_a8r8g8b8, width, height, storage_.get(), stride * 4);
    if (!target_.image) throw std::bad_alloc();
    target_.pixels = storage_.get();
    target_.width = width;
    target_.height = height;
    target_.stride = stride;
    return target_;
}

void PixelSurface::adopt(std::unique_ptr<uint32_t[]> storage, size_t capacity) {
    // Storage no larger than the current one is dropped; capacityWidth_ goes to 0 so the next
    // resize takes the requested width as its stride.
    if (!storage || capacity <= capacity_) return;
    if (target_.image) pixman_image_unref(target_.image);
    target_ = {};
    storage_ = std::move(storage);
    capacity_ = capacity;
    capacityWidth_ = 0;
}

void PixelSurface::swap(PixelSurface& other) noexcept {
    std::swap(storage_, other.storage_);
    std::swap(capacity_, other.capacity_);
    std::swap(capacityWidth_, other.capacityWidth_);
    std::swap(target_, other.target_);
}

void PixelSurface::clear(const IRect& r) {
    // Intersecting with the bounds keeps an out-of-range rectangle from writing past the buffer;
    // an empty result clears nothing.
    IRect c = r.intersect(target_.bounds());
    for (int y = c.y0; y < c.y1; ++y) {
        uint32_t* row = target_.pixels + size_t(y) * target_.stride;
        // memset, not a loop: under the sanitizers a loop checks every pixel it stores.
        std::memset(row + c.x0, 0, size_t(c.x1 - c.x0) * sizeof(uint32_t));
    }
}

SurfaceStack::Lease SurfaceStack::acquire(int width, int height) {
    if (depth_ == surfaces_.size()) surfaces_.push_back(std::make_unique<PixelSurface>());
    PixelSurface& s = *surfaces_[depth_++];
    // The lease exists before resize, so if resize throws bad_alloc its destructor still restores
    // depth_.
    Lease lease(*this, s);
    s.resize(width, height);
    s.clear(s.target().bounds());
    return lease;
}

}  // namespace fw::render

#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "render/RenderTypes.h"

namespace fw::render {

// A premultiplied pixel buffer that the renderer draws into off screen (groups, cached
// subtrees, rewritten sources). Its storage only grows, so that a surface reused frame after
// frame stops allocating once it has seen its largest size.
class PixelSurface {
public:
    PixelSurface() = default;
    ~PixelSurface();
    PixelSurface(const PixelSurface&) = delete;
    PixelSurface& operator=(const PixelSurface&) = delete;

    // Makes the surface width × height (its pixels are then undefined) and returns the target
    // that views exactly that size.
    RenderTarget resize(int width, int height);
    // Takes storage of `capacity` pixels made elsewhere (see SpareStorage) in place of its own,
    // when that is smaller; the pixels are undefined, as after resize.
    void adopt(std::unique_ptr<uint32_t[]> storage, size_t capacity);
    RenderTarget target() const { return target_; }
    // Trades pixels, storage and size with another surface.
    void swap(PixelSurface& other) noexcept;
    // Transparent black over r (in surface pixels).
    void clear(const IRect& r);
    size_t bytes() const { return capacity_ * sizeof(uint32_t); }

private:
    // Left uninitialised: whoever draws into a surface clears or covers it first, and pages
    // untouched cost nothing until they are drawn on.
    std::unique_ptr<uint32_t[]> storage_;
    size_t capacity_ = 0;
    int capacityWidth_ = 0;
    RenderTarget target_;
};

// Surfaces for nested off-screen drawing, handed out and returned in stack order.
class SurfaceStack {
public:
    class Lease {
    public:
        Lease(SurfaceStack& owner, PixelSurface& surface) : owner_(&owner), surface_(&surface) {}
        ~Lease() { if (owner_) --owner_->depth_; }
        Lease(Lease&& o) noexcept : owner_(o.owner_), surface_(o.surface_) { o.owner_ = nullptr; }
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        PixelSurface& operator*() const { return *surface_; }
        PixelSurface* operator->() const { return surface_; }

    private:
        SurfaceStack* owner_;
        PixelSurface* surface_;
    };

    // A surface of width × height, cleared to transparent.
    Lease acquire(int width, int height);

private:
    std::vector<std::unique_ptr<PixelSurface>> surfaces_;
    size_t depth_ = 0;
};

}  // namespace fw::render

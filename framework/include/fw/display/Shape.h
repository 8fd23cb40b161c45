/*
 * Wraps one Graphics drawing as a plain display object whose bounds and hit test come straight
 * from that drawing, in local coordinates.
 */
#pragma once

#include "fw/display/DisplayObject.h"
#include "fw/display/Graphics.h"

namespace fw {

// A plain display object holding a vector drawing; hit by its geometry.
class Shape : public DisplayObject {
public:
    template <class... A>
    static std::shared_ptr<Shape> create(A&&... args) {
        return makeShared<Shape>(std::forward<A>(args)...);
    }
    DisplayKind kind() const override { return DisplayKind::Shape; }
    // Calls changed() before handing out the drawing, because the caller may draw on it; reading
    // through the const overload marks nothing.
    Graphics& graphics() { changed(); return graphics_; }
    const Graphics& graphics() const { return graphics_; }
    std::optional<Rectangle> localBounds() const override { return graphics_.bounds(); }
    bool hitTestLocal(double lx, double ly) const override { return graphics_.hitTest(lx, ly); }

protected:
    Shape() = default;

private:
    Graphics graphics_;
};

}  // namespace fw

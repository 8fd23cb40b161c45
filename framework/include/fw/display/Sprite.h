/*
 * Gives a container a vector drawing of its own, which answers the container's own bounds and own
 * hit; a hit on that drawing makes the sprite the target.
 */
#pragma once

#include "fw/display/DisplayObjectContainer.h"
#include "fw/display/Graphics.h"

namespace fw {

class Sprite : public DisplayObjectContainer {
public:
    template <class... A>
    static std::shared_ptr<Sprite> create(A&&... args) {
        return makeShared<Sprite>(std::forward<A>(args)...);
    }
    DisplayKind kind() const override { return DisplayKind::Sprite; }
    // Marks the sprite changed on every non-const access, even one that only reads, so read
    // through a const reference to avoid that.
    Graphics& graphics() { changed(); return graphics_; }
    const Graphics& graphics() const { return graphics_; }
    bool buttonMode() const { return buttonMode_; }
    void setButtonMode(bool v) { buttonMode_ = v; }
    bool useHandCursor() const { return useHandCursor_; }
    void setUseHandCursor(bool v) { useHandCursor_ = v; }

protected:
    Sprite() = default;
    std::optional<Rectangle> ownBounds() const override { return graphics_.bounds(); }
    // Takes local coordinates; a point inside a fill counts as a hit even when the fill is fully
    // transparent.
    bool ownHit(double lx, double ly) const override { return graphics_.hitTest(lx, ly); }

private:
    Graphics graphics_;
    bool buttonMode_ = false;
    bool useHandCursor_ = true;
};

using SpritePtr = std::shared_ptr<Sprite>;

}  // namespace fw

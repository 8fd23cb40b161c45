/*
 * Shows a BitmapData as a display object, hit and measured by the data's pixel rectangle rather
 * than by its pixels. Every setter calls changed(), which bumps the display revision so renderers
 * redraw. Objects are made through create, which passes its arguments to the protected
 * constructors; a snapping name is mapped to its mode, and an unknown name throws fw::Error.
 */
#pragma once

#include "fw/display/BitmapData.h"
#include "fw/display/DisplayObject.h"

namespace fw {

// A plain display object that shows a BitmapData; hit by its rectangle.
class Bitmap : public DisplayObject {
public:
    template <class... A>
    static std::shared_ptr<Bitmap> create(A&&... args) {
        return makeShared<Bitmap>(std::forward<A>(args)...);
    }
    DisplayKind kind() const override { return DisplayKind::Bitmap; }

    BitmapDataPtr bitmapData() const { return data_; }
    // Holds the pointer shared with its other holders, so later writes to that BitmapData show
    // here; null is allowed and draws nothing.
    void setBitmapData(BitmapDataPtr d) { data_ = std::move(d); changed(); }
    bool smoothing() const { return smoothing_; }
    void setSmoothing(bool v) { smoothing_ = v; changed(); }
    PixelSnapping pixelSnapping() const { return pixelSnapping_; }
    void setPixelSnapping(PixelSnapping mode) { pixelSnapping_ = mode; changed(); }
    void setPixelSnapping(std::string_view mode) { setPixelSnapping(pixelSnappingOf(mode)); }

    std::optional<Rectangle> localBounds() const override {
        // A disposed bitmap is 0 × 0, so it also has no bounds and is never hit.
        if (!data_ || data_->width() == 0 || data_->height() == 0) return std::nullopt;
        return Rectangle(0, 0, data_->width(), data_->height());
    }
    bool hitTestLocal(double lx, double ly) const override {
        auto b = localBounds();
        return b && b->contains(lx, ly);
    }

protected:
    explicit Bitmap(BitmapDataPtr data = nullptr, PixelSnapping pixelSnapping = PixelSnapping::Auto,
                    bool smoothing = false)
        : data_(std::move(data)), pixelSnapping_(pixelSnapping), smoothing_(smoothing) {}
    // Pixel snapping by its name ("never", "always", "auto"); throws fw::Error for another.
    Bitmap(BitmapDataPtr data, std::string_view pixelSnapping, bool smoothing = false)
        : Bitmap(std::move(data), pixelSnappingOf(pixelSnapping), smoothing) {}

private:
    static PixelSnapping pixelSnappingOf(std::string_view text) {
        auto mode = pixelSnappingFromName(text);
        if (!mode) throw Error("unknown pixel snapping \"" + std::string(text) + "\"");
        return *mode;
    }
    BitmapDataPtr data_;
    PixelSnapping pixelSnapping_;
    bool smoothing_;
};

using BitmapPtr = std::shared_ptr<Bitmap>;

}  // namespace fw

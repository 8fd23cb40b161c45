#pragma once

#include "fw/display/BitmapData.h"
#include "fw/display/DisplayObject.h"

namespace fw {

// A plain display object that shows a BitmapData; hit by its rectangle.
class Bitmap : public DisplayObject {
public:
    explicit Bitmap(BitmapDataPtr data = nullptr, std::string pixelSnapping = "auto", bool smoothing = false)
        : data_(std::move(data)), pixelSnapping_(std::move(pixelSnapping)), smoothing_(smoothing) {}
    DisplayKind kind() const override { return DisplayKind::Bitmap; }

    BitmapDataPtr bitmapData() const { return data_; }
    void setBitmapData(BitmapDataPtr d) { data_ = std::move(d); changed(); }
    bool smoothing() const { return smoothing_; }
    void setSmoothing(bool v) { smoothing_ = v; changed(); }
    const std::string& pixelSnapping() const { return pixelSnapping_; }

    std::optional<Rectangle> localBounds() const override {
        if (!data_ || data_->width() == 0 || data_->height() == 0) return std::nullopt;
        return Rectangle(0, 0, data_->width(), data_->height());
    }
    bool hitTestLocal(double lx, double ly) const override {
        auto b = localBounds();
        return b && b->contains(lx, ly);
    }

private:
    BitmapDataPtr data_;
    std::string pixelSnapping_;
    bool smoothing_;
};

using BitmapPtr = std::shared_ptr<Bitmap>;

}  // namespace fw

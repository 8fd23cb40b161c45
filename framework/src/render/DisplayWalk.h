#pragma once

#include <optional>

#include "fw/display/Bitmap.h"
#include "fw/display/DisplayObjectContainer.h"
#include "fw/display/SimpleButton.h"
#include "render/RenderTypes.h"

namespace fw::render {

// How the renderer walks the display list, shared by drawing a frame and listing its pieces
// so that the two cannot disagree on what shows where.

// Places a child under its parent: its matrix and colour in target terms. False when it shows
// nothing (hidden, a mask, or fully transparent).
inline bool placeChild(const DisplayObject& o, const Matrix& parentMatrix, const ColorTransform& parentColor,
                       Matrix& m, ColorTransform& ct) {
    if (!o.visible() || o.isMask()) return false;
    ct = o.colorTransform();
    ct.alphaMultiplier *= std::clamp(o.alpha(), 0.0, 1.0);
    ct.concat(parentColor);
    if (isInvisible(ct)) return false;
    m = o.matrix();
    m.concat(parentMatrix);
    return true;
}

// Where a bitmap placed by m is drawn: a plain translation snaps to whole pixels unless told
// not to.
inline Matrix bitmapToDevice(const Bitmap& b, const Matrix& m) {
    Matrix toDevice = m;
    if (isPureTranslation(toDevice) && b.pixelSnapping() != PixelSnapping::Never) {
        toDevice.tx = roundToPixel(toDevice.tx);
        toDevice.ty = roundToPixel(toDevice.ty);
    }
    return toDevice;
}

// A scroll rectangle shows its part of the content at the object's origin, clipped: moves m to
// the content and narrows clip. False when nothing of it shows.
inline bool applyScroll(const std::optional<Rectangle>& scroll, Matrix& m, IRect& clip) {
    if (!scroll) return true;
    clip = clip.intersect(clipRectOf(m.transformRect(Rectangle(0, 0, scroll->width, scroll->height))));
    if (clip.empty()) return false;
    Matrix content(1, 0, 0, 1, -scroll->x, -scroll->y);
    content.concat(m);
    m = content;
    return true;
}

// Calls f with each display object o shows inside it, in painting order: a button's current
// state, a container's children.
template <class F>
void forEachShownChild(const DisplayObject& o, F&& f) {
    switch (o.kind()) {
        case DisplayKind::SimpleButton:
            if (auto state = static_cast<const SimpleButton&>(o).currentStateObject()) f(*state);
            break;
        case DisplayKind::Sprite:
        case DisplayKind::MovieClip:
        case DisplayKind::DisplayObjectContainer:
        case DisplayKind::Stage:
            for (const auto& child : static_cast<const DisplayObjectContainer&>(o).children()) f(*child);
            break;
        default: break;
    }
}

}  // namespace fw::render

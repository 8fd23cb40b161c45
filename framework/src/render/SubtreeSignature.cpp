/*
 * Hashes a display subtree by walking it with SignatureHasher: node adds an object's visibility,
 * placement, opacity, colour, blend, cache flag, scroll rect and mask, then content adds what the
 * object shows, recursing into children and button states through node. contentSignature starts at
 * content, so the root's own placement stays out of the hash. ownDrawingSignature stops at a
 * sprite's own graphics.
 */
#include "render/SubtreeSignature.h"

#include <bit>
#include <string_view>

#include "fw/display/Bitmap.h"
#include "fw/display/DisplayObjectContainer.h"
#include "fw/display/Shape.h"
#include "fw/display/SimpleButton.h"
#include "fw/display/Sprite.h"
#include "fw/text/TextField.h"

namespace fw::render {

// The drawing is identified by its address, version and command count, and each bitmap fill adds
// its bitmap's version, since those pixels may change while the commands do not.
void SignatureHasher::add(const Graphics& g) {
    add(static_cast<const void*>(&g));
    add(g.version());
    add(uint64_t(g.commands().size()));
    for (const auto& c : g.commands())
        if (c.op == GraphicsCommand::Op::BeginBitmapFill && c.bitmap) add(c.bitmap->version());
}

void SignatureHasher::node(const DisplayObject& o) {
    add(static_cast<const void*>(&o));
    add(o.visible());
    // Visibility is added before returning, so hiding or showing an object still changes the hash.
    if (!o.visible()) return;  // a hidden subtree shows nothing, whatever it holds
    add(o.matrix());
    add(o.alpha());
    add(o.colorTransform());
    add(uint64_t(o.blendMode()));
    add(o.cacheAsBitmap());
    if (auto r = o.scrollRect()) {
        add(r->x); add(r->y); add(r->width); add(r->height);
    }
    // A mask contributes its stage-wide matrix as well as its content, and it marks the signature
    // as position-dependent.
    if (auto m = o.mask()) {
        hasMask_ = true;
        add(static_cast<const void*>(m.get()));
        add(m->concatenatedMatrix());
        content(*m);
    }
    content(o);
}

void SignatureHasher::content(const DisplayObject& o) {
    add(uint64_t(o.kind()));
    switch (o.kind()) {
        case DisplayKind::Bitmap: {
            const auto& b = static_cast<const Bitmap&>(o);
            auto data = b.bitmapData();
            // The pointer is added even when null, so a bitmap with no data hashes apart from one
            // with data.
            add(static_cast<const void*>(data.get()));
            if (data) {
                add(data->version());
                // Width and height share one value, width in the high 32 bits: 100 by 50 adds (100
                // << 32) | 50.
                add(uint64_t(data->width()) << 32 | uint64_t(uint32_t(data->height())));
            }
            add(b.smoothing());
            add(uint64_t(b.pixelSnapping()));
            break;
        }
        case DisplayKind::Shape: add(static_cast<const Shape&>(o).graphics()); break;
        case DisplayKind::TextField: {
            const auto& t = static_cast<const TextField&>(o);
            add(t.version());
            add(t.background());
            add(uint64_t(t.backgroundColor()));
            add(t.border());
            add(uint64_t(t.borderColor()));
            add(t.wordWrap());
            add(t.multiline());
            break;
        }
        case DisplayKind::SimpleButton: {
            // Only the state currently shown is hashed, so switching state changes the hash.
            auto state = static_cast<const SimpleButton&>(o).currentStateObject();
            add(static_cast<const void*>(state.get()));
            if (state) node(*state);
            break;
        }
        case DisplayKind::Sprite:
        case DisplayKind::MovieClip:
            // A sprite's own drawing goes in before its children; control then falls through to
            // the container case.
            add(static_cast<const Sprite&>(o).graphics());
            [[fallthrough]];
        case DisplayKind::DisplayObjectContainer:
        case DisplayKind::Stage: {
            const auto& children = static_cast<const DisplayObjectContainer&>(o).children();
            add(uint64_t(children.size()));
            for (const auto& child : children) node(*child);
            break;
        }
        default: break;
    }
}

SubtreeSignature contentSignature(const DisplayObject& object) {
    SignatureHasher h;
    h.content(object);
    return {h.hash(), h.hasMask()};
}

uint64_t ownDrawingSignature(const DisplayObject& object) {
    SignatureHasher h;
    switch (object.kind()) {
        case DisplayKind::Sprite:
        case DisplayKind::MovieClip: h.add(static_cast<const Sprite&>(object).graphics()); break;
        // Any other kind hashes its full content, as contentSignature does.
        default: h.content(object); break;
    }
    return h.hash();
}

}  // namespace fw::render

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

namespace {

class Hasher {
public:
    void add(uint64_t v) {
        // splitmix64 finaliser over the running value: cheap and well spread.
        uint64_t z = hash_ ^ (v + 0x9E3779B97F4A7C15ull + (hash_ << 6) + (hash_ >> 2));
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        hash_ = z ^ (z >> 31);
    }
    void add(double v) { add(std::bit_cast<uint64_t>(v)); }
    void add(bool v) { add(uint64_t(v)); }
    void add(const void* p) { add(uint64_t(reinterpret_cast<uintptr_t>(p))); }
    void add(std::string_view s) { add(uint64_t(std::hash<std::string_view>{}(s))); }
    void add(const Matrix& m) {
        add(m.a); add(m.b); add(m.c); add(m.d); add(m.tx); add(m.ty);
    }
    void add(const ColorTransform& ct) {
        add(ct.redMultiplier); add(ct.greenMultiplier); add(ct.blueMultiplier); add(ct.alphaMultiplier);
        add(ct.redOffset); add(ct.greenOffset); add(ct.blueOffset); add(ct.alphaOffset);
    }
    void add(const Graphics& g) {
        add(static_cast<const void*>(&g));
        add(g.version());
        add(uint64_t(g.commands().size()));
        for (const auto& c : g.commands())
            if (c.op == GraphicsCommand::Op::BeginBitmapFill && c.bitmap) add(c.bitmap->version());
    }

    void node(const DisplayObject& o);
    void content(const DisplayObject& o);

    uint64_t hash_ = 0;
    bool hasMask_ = false;
};

void Hasher::node(const DisplayObject& o) {
    add(static_cast<const void*>(&o));
    add(o.visible());
    if (!o.visible()) return;  // a hidden subtree shows nothing, whatever it holds
    add(o.matrix());
    add(o.alpha());
    add(o.colorTransform());
    add(uint64_t(o.blendMode()));
    add(o.cacheAsBitmap());
    if (auto r = o.scrollRect()) {
        add(r->x); add(r->y); add(r->width); add(r->height);
    }
    if (auto m = o.mask()) {
        hasMask_ = true;
        add(static_cast<const void*>(m.get()));
        add(m->concatenatedMatrix());
        content(*m);
    }
    content(o);
}

void Hasher::content(const DisplayObject& o) {
    add(uint64_t(o.kind()));
    switch (o.kind()) {
        case DisplayKind::Bitmap: {
            const auto& b = static_cast<const Bitmap&>(o);
            auto data = b.bitmapData();
            add(static_cast<const void*>(data.get()));
            if (data) {
                add(data->version());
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
            auto state = static_cast<const SimpleButton&>(o).currentStateObject();
            add(static_cast<const void*>(state.get()));
            if (state) node(*state);
            break;
        }
        case DisplayKind::Sprite:
        case DisplayKind::MovieClip:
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

}  // namespace

SubtreeSignature contentSignature(const DisplayObject& object) {
    Hasher h;
    h.content(object);
    return {h.hash_, h.hasMask_};
}

}  // namespace fw::render

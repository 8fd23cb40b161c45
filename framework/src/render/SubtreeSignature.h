#pragma once

#include <bit>
#include <cstdint>
#include <functional>
#include <string_view>

#include "fw/display/DisplayObject.h"
#include "fw/display/Graphics.h"

namespace fw::render {

// A hash of everything that shows in the pixels of a display object's content: its drawing,
// bitmap or text and every descendant with its placement, opacity, colour and visibility. The
// object's own placement, opacity and colour are left out: they apply when its cached pixels
// are drawn, so changing them must not invalidate the cache.
struct SubtreeSignature {
    uint64_t hash = 0;
    // Something inside is masked; masks sit where the stage puts them, so the cached pixels
    // also depend on where the object is.
    bool hasMask = false;
};

SubtreeSignature contentSignature(const DisplayObject& object);

// A hash of what the object draws by itself: a container's own drawing, without its children.
uint64_t ownDrawingSignature(const DisplayObject& object);

// Mixes values into a running hash; what a signature covers is whatever is added.
class SignatureHasher {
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
    void add(int v) { add(uint64_t(uint32_t(v))); }
    void add(const void* p) { add(uint64_t(reinterpret_cast<uintptr_t>(p))); }
    void add(std::string_view s) { add(uint64_t(std::hash<std::string_view>{}(s))); }
    void add(const Matrix& m) {
        add(m.a); add(m.b); add(m.c); add(m.d); add(m.tx); add(m.ty);
    }
    void add(const ColorTransform& ct) {
        add(ct.redMultiplier); add(ct.greenMultiplier); add(ct.blueMultiplier); add(ct.alphaMultiplier);
        add(ct.redOffset); add(ct.greenOffset); add(ct.blueOffset); add(ct.alphaOffset);
    }
    void add(const Graphics& g);

    // An object with its placement, opacity, colour and visibility, then its content.
    void node(const DisplayObject& o);
    // What the object shows, children included, without its own placement.
    void content(const DisplayObject& o);

    uint64_t hash() const { return hash_; }
    bool hasMask() const { return hasMask_; }

private:
    uint64_t hash_ = 0;
    bool hasMask_ = false;
};

}  // namespace fw::render

#pragma once

#include <cstdint>

#include "fw/display/DisplayObject.h"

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

}  // namespace fw::render

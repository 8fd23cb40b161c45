#pragma once

#include <memory>
#include <vector>

#include "fw/core/FrameRenderer.h"
#include "fw/geom/Rectangle.h"

namespace fw {

// A renderer that keeps track of the frame it drew last, so that the next one recomposes only
// the parts of the stage that changed in between.
class StageRenderer : public FrameRenderer {
public:
    // Brings `target` up to date with the stage. When it still holds this renderer's last frame
    // of the same size, only the changed parts are drawn again; otherwise all of it is. Returns
    // whether the whole frame was drawn; if not, `changed` lists the parts that were (none when
    // nothing changed), in stage pixels.
    virtual bool updateStage(const Stage& stage, std::shared_ptr<BitmapData>& target,
                             std::vector<Rectangle>& changed) = 0;
};

// A new CPU renderer: pixman composites, cairo paints vector drawings, FreeType draws glyphs.
std::unique_ptr<StageRenderer> createFrameRenderer();

}  // namespace fw

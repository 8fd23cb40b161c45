#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "fw/core/FrameRenderer.h"
#include "fw/geom/Rectangle.h"

namespace fw {

// Pixels owned elsewhere (a window's own) that a frame is drawn into in place, so that showing
// it copies nothing. Premultiplied ARGB words; a frame is opaque, so they also serve as XRGB.
struct FramePixels {
    uint32_t* pixels = nullptr;
    int width = 0, height = 0;
    int stride = 0;  // in pixels
    // Moves whenever the pixels stop holding the last frame drawn into them (new pixels, or
    // something else painted over them), so that the next frame is drawn whole.
    uint64_t generation = 0;
};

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
    // The same into pixels owned elsewhere, of the stage's size: they hold this renderer's last
    // frame while they are its last target and their generation has not moved.
    virtual bool updateStage(const Stage& stage, const FramePixels& target, std::vector<Rectangle>& changed) = 0;
    // Makes some of what the drawings and text fields of `object` and its shown children need
    // when they are shown through `matrix` (stage pixels): the rasters and glyphs that fit in
    // `pixels` (of rasters, a glyph counting as a small one), lowering it by what it makes. When
    // `first`, the first one missing is made even if it does not fit. The object need not be on
    // the stage or visible. Returns whether anything is still to make.
    virtual bool prepare(const DisplayObject& object, const Matrix& matrix, int64_t& pixels, bool first) = 0;
    // A window of width × height is opening: what its first frame will need may be made ready
    // meanwhile, off the loop's thread.
    virtual void expectFrames(int width, int height) = 0;
};

// A new CPU renderer: pixman composites, cairo paints vector drawings, FreeType draws glyphs.
std::unique_ptr<StageRenderer> createFrameRenderer();

}  // namespace fw

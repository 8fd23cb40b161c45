#pragma once

#include <cstdint>
#include <vector>

#include "fw/geom/ColorTransform.h"
#include "fw/text/TextField.h"
#include "render/GlyphCache.h"
#include "render/ImageCache.h"
#include "render/RenderTypes.h"
#include "fw/text/TextLayout.h"

namespace fw::render {

// Draws text fields upright: background, border and text in the field's font at device size,
// aligned and wrapped within the box and clipped to it. A field that is rotated or flipped is
// drawn upright off screen first by the caller.
class TextPainter {
public:
    TextPainter(GlyphCache& glyphs, SolidImages& solids) : glyphs_(glyphs), solids_(solids) {}

    // The field's local (0, 0) lands on target pixel (originX, originY); one local unit is
    // scaleX × scaleY pixels.
    void draw(const TextField& field, const RenderTarget& target, const IRect& clip, int originX, int originY,
              double scaleX, double scaleY, const ColorTransform& ct);
    // How many glyphs draw() would take for the field at this scale that are not made yet;
    // with `make`, makes them now.
    int prepare(const TextField& field, double scaleX, double scaleY, bool make);

private:
    // The face and glyph size of the field's text at this scale; false when it shows no glyphs.
    bool glyphStyle(const TextFormat& format, double scaleX, double scaleY, int& face, GlyphSize& size);


    GlyphCache& glyphs_;
    SolidImages& solids_;
    // Kept between fields so that drawing text allocates nothing once warmed up.
    std::vector<uint32_t> chars_;
    std::vector<int32_t> advances_;
    std::vector<const Glyph*> glyphRefs_;
    std::vector<text::TextLine> lines_;
};

}  // namespace fw::render

#pragma once

#include <cairo.h>

#include <functional>

#include "fw/display/Graphics.h"

namespace fw {

// How a drawing turns into paths: the path ops between a begin*Fill and the next
// begin*Fill / endFill form one filled area (even-odd rule); every segment drawn while a
// line style is set is stroked with that style, after the fill it belongs to.
// replayGraphics builds each path in `cr` and calls paint with the style that paints it
// (the fill or line-style command); paint fills or strokes the current path.
enum class PaintKind { Fill, Stroke };
void replayGraphics(const Graphics& g, cairo_t* cr,
                    const std::function<void(PaintKind, const GraphicsCommand& style)>& paint);

}  // namespace fw

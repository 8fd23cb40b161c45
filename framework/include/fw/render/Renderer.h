#pragma once

#include <memory>

#include "fw/core/FrameRenderer.h"

namespace fw {

// A new CPU renderer: pixman composites, cairo paints vector drawings, FreeType draws glyphs.
std::unique_ptr<FrameRenderer> createFrameRenderer();

}  // namespace fw

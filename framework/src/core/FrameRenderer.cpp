/*
 * Renderers come from a factory kept in the runtime state, with an error when none is set or it
 * makes none; drawRenderer keeps one made on first use until the runtime resets.
 */
#include "fw/core/FrameRenderer.h"

#include "fw/Error.h"
#include "fw/core/Runtime.h"

namespace fw {

void setFrameRendererFactory(FrameRendererFactory factory) { Runtime::get().rendererFactory = std::move(factory); }

std::unique_ptr<FrameRenderer> makeFrameRenderer() {
    const auto& factory = Runtime::get().rendererFactory;
    if (!factory) throw Error("no renderer: the render layer is not linked");
    auto renderer = factory();
    if (!renderer) throw Error("the renderer factory made no renderer");
    return renderer;
}

FrameRenderer& drawRenderer() {
    auto& r = Runtime::get().drawRenderer;
    if (!r) r = makeFrameRenderer();
    return *r;
}

}  // namespace fw

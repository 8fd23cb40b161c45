#pragma once

#include <cstdint>

namespace fw {

// The loop pass that work done now belongs to: the running one, or the next when none runs.
uint64_t currentPass();
// Called by the loop around each pass.
void beginPass();
void endPass();

// Counts every visible change of any display object; the renderer redraws when it moved.
uint64_t displayRevision();
void bumpDisplayRevision();
// Counts every change of which children any container holds, or of their order.
uint64_t displayListRevision();
void bumpDisplayListRevision();
// Calls fn(context) once, at the next change of which children any container holds: for a
// holder of the list as it stands, which must let it go then. Asking again before that asks
// once more; forgetDisplayListChange withdraws every request of the context.
void atNextDisplayListChange(void (*fn)(void*), void* context);
void forgetDisplayListChange(void* context);
// Counts every "enterFrame" listener added to or removed from any object.
uint64_t enterFrameListenersRevision();
void bumpEnterFrameListenersRevision();

}  // namespace fw

#pragma once

#include <cstddef>
#include <functional>

namespace fw::render {

// Large one-off jobs of the renderer (a glow painted at a new scale, a large picture drawn at a
// new scale) shared out to a few threads. The items [0, count) are split into runs of about equal
// length, each done by one thread, the calling thread among them; `pixels`, the job's size,
// decides how many threads it is worth, so that a small job stays on the calling thread. Where
// no thread can be had, the calling thread does the rest. Returns once every item is done.
void inParallel(size_t count, size_t pixels, const std::function<void(size_t begin, size_t end)>& run);

}  // namespace fw::render

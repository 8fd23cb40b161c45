#pragma once

#include <memory>

#include "fw/geom/Point.h"

namespace fw {

class DisplayObjectContainer;
class InteractiveObject;

// The object that a pointer at `stagePoint` (stage coordinates) hits inside `root`, by the
// pointer's rules: the topmost visible object wins; hidden subtrees are skipped; objects with
// mouseEnabled off are passed through; a container with mouseChildren off is hit as a whole;
// a hit on a plain object (shape, bitmap) or on a container's own drawing makes its
// container the target. Null when nothing in `root` is hit (root itself is never returned
// for a point that only meets empty space).
std::shared_ptr<InteractiveObject> hitTarget(const std::shared_ptr<DisplayObjectContainer>& root, Point stagePoint);

}  // namespace fw

#pragma once

#include <string>

#include "fw/display/Stage.h"

namespace headless {

// The game's state as the driver's `state` prints it, in this order:
// "scene=<StageIndex> event=<_event_fileid>.<_event_count> points=<_PazzlePoint>
// title=<shown|opening|none>", then " pieces=<placed>/<count>" while the puzzle is in front.
// Throws std::runtime_error when no game stands on the stage.
std::string gameState(const fw::Stage& stage);

}  // namespace headless

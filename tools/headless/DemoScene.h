#pragma once

#include "fw/display/Stage.h"

namespace headless {

// A small scene of the framework's own: shapes, a playing clip, a button and a text field,
// shown while there is no game to drive.
void buildDemoScene(fw::Stage& stage);

}  // namespace headless

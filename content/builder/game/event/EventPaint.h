#pragma once

#include "game/look/GameArt.h"
#include "paint/Painter.h"

// What the chapters' paintings draw with: the painter's tools and the game's palette.
namespace content::game::event {

using namespace content::paint;

}  // namespace content::game::event

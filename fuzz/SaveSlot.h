#pragma once

// Save slot 0 of the game made once per process: its files written from an input, then the
// slot shown on the save screen and loaded as the save screen's confirmation loads it.

#include <optional>
#include <string>

#include "GameOnce.h"

namespace fuzz {

// The three files of slot 0 in the game's working folder; a text that is none leaves no file.
void writeSlot(GameOnce& g, const std::optional<std::string>& stage, const std::optional<std::string>& map,
               const std::optional<std::string>& archive);

// Shows slot 0 on the save screen, loads it into the game, plays until the load has settled
// (the map's chip pass over, the loading box gone), checks that what it loaded lies within
// the game's bounds, then takes the game back to its title.
void loadSlot(GameOnce& g);

// A map save text the real map writes now: its scroll position and every event's level.
std::string mapSaveText(GameOnce& g);

}  // namespace fuzz

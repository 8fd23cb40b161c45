#pragma once

#include <cstdint>
#include <vector>

namespace content::game {

// The title's background: a dusk landscape with the sea, hills, the town and trees
// (1600 × 1108, PNG bytes).
std::vector<uint8_t> paintTitlePicture();

}  // namespace content::game

// A map save text as a loaded slot hands it to the map: `LoadSet` on the real map of the real
// game, its chip pass run to the end, and the text saved again. No position that is not a
// number may reach the map or the text it writes.
#include <cmath>
#include <cstdlib>

#include "FuzzTarget.h"
#include "GameOnce.h"
#include "map/EveMap.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto& g = fuzz::game();
    auto& map = *g.m->_bornEveMap;
    // The game's own loading passes first, as the game runs them; then the chip pass alone.
    g.runWhile([&] { return map.loadingTimer && map.loadingTimer->running(); }, 5000);
    map.LoadSet(fuzz::text(data, size));
    if (g.tick(map.loadingTimer, 5000)) std::abort();  // a chip pass that never ends
    const auto saved = map.SaveGet();
    if (!std::isfinite(map._map_pos_Xp) || saved.at(0).find("nan") != std::string::npos ||
        saved.at(0).find("inf") != std::string::npos)
        std::abort();
    return 0;
}

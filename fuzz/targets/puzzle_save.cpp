// A stored puzzle as the puzzle box hands it back: the shell's `loadGoPazzle`, which refuses a
// text that cannot resume, then the real puzzle scene cutting from it for a while, its text
// saved again, and the way back to the map.
#include <cstdlib>

#include "FuzzTarget.h"
#include "GameOnce.h"
#include "puzzle/GamePazzle.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto& g = fuzz::game();
    Main& m = *g.m;
    m.loadGoPazzle(fuzz::text(data, size));
    // Taken: the puzzle's clip stands on the stage until the way back to the map.
    if (m._bornPazzle && m._setGame && m._setGame->parent()) {
        auto& puzzle = *m._bornPazzle;
        // A grid is cut one piece a tick: 64 ticks cut the game's own grids whole and leave
        // larger ones half cut, which the save must handle too.
        g.tick(puzzle.LoadingTimer, 64);
        g.runWhile([] { return true; }, 1);
        puzzle.SaveGet();
        m.endPazzle();
    }
    return 0;
}

#include "GameOnce.h"

namespace fuzz {

GameOnce& game() {
    // Never destroyed: the process ends with the fuzzer, and the shell outlives every input.
    static GameOnce* once = new GameOnce();
    once->h.traces.clear();
    return *once;
}

}  // namespace fuzz

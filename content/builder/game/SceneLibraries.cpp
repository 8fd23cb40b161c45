// The puzzle library "brisol_p" (so far its piece templates) and the event-map library
// "brisol_evemap". The shell loads both at start; their scenes' other symbols join them as
// the scenes are built.
#include "Builder.h"
#include "LibraryWriter.h"
#include "game/GameLibraries.h"

namespace content {

void writeGameSceneLibraries(const Output& out) {
    LibraryWriter puzzle("brisol_p");
    puzzle.mainTimeline().frame();
    game::addPieceTemplates(puzzle);
    puzzle.write(out);

    LibraryWriter map("brisol_evemap");
    map.mainTimeline().frame();
    map.write(out);
}

}  // namespace content

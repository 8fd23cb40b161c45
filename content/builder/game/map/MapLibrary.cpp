// The event-map library: so far its empty main timeline, which the shell loads at start; the
// map's symbols join it as the map is built.
#include "Builder.h"
#include "library/LibrarySet.h"
#include "map/MapNames.h"

namespace content::game {

void writeMap(LibrarySet& libraries) { libraries[names::map::kLibrary].mainTimeline().frame(); }

}  // namespace content::game

// The event map's content: its pictures, its library and its symbols in the main library.
#include "game/map/MapContent.h"
#include "library/LibrarySet.h"
#include "map/MapNames.h"

namespace content::game {

void writeMap(const Output& out, LibrarySet& libraries) {
    using namespace names::map;
    writeMapPictures(out);
    LibraryWriter& mapLib = libraries[kLibrary];
    LibraryWriter& mainLib = libraries[kMainLibrary];
    mapLib.mainTimeline().frame();
    addMapBack(mainLib);
    addMapParts(mapLib);
    addKeyOverlays(mapLib);
    addMapDialogs(mapLib, mainLib);
}

}  // namespace content::game

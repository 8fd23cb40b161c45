#pragma once

#include <cstdint>
#include <vector>

#include "Builder.h"
#include "library/LibraryWriter.h"

// The parts of the event map's content, each in a file of its own; Map.cpp puts them together.
namespace content::game {

// The map's fixed parts: "Back" in the main library; the marker, the bar, the thumb and the
// choice box in the event-map library.
void addMapBack(LibraryWriter& mainLib);
void addMapParts(LibraryWriter& mapLib);
// The chips' key overlays, one a key level.
void addKeyOverlays(LibraryWriter& mapLib);
// The item dialog and the stored-puzzle dialog in the event-map library, the menu dialog in
// the main library.
void addMapDialogs(LibraryWriter& mapLib, LibraryWriter& mainLib);
// The stage background of the map and the mini map's key icons.
void writeMapPictures(const Output& out);

}  // namespace content::game

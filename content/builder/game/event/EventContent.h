#pragma once

#include "Builder.h"
#include "library/LibraryWriter.h"

// The parts of the story's content, each in a file of its own; Event.cpp puts them together.
namespace content::game {

// The event files, the file list and the map list below assets/txt/.
void writeStoryTexts(const Output& out);
// Every event's picture with its chip and mini-map versions below assets/data/.
void writeStoryPictures(const Output& out);
// The event scene's symbols in the game's main library.
void addEventLibrary(LibraryWriter& lib);

}  // namespace content::game

#pragma once

#include "library/LibraryWriter.h"

// The parts of the save room's content, each in a file of its own; SaveScreens.cpp puts them
// together.
namespace content::game {

// "now_autosave" in the main library: the small sign in the stage's corner that plays once
// after every save.
void addAutoSaveIndicator(LibraryWriter& mainLib);

}  // namespace content::game

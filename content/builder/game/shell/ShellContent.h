#pragma once

#include "Builder.h"
#include "library/LibraryWriter.h"
#include "shell/ShellNames.h"

// The parts of the shell's content, each in a file of its own; Shell.cpp puts them together.
namespace content::game {

// The fixed pictures: the neutral "none" and the title's background.
void writePictures(const Output& out);
// The shell's symbols of the main library, and the title, option and opening libraries.
void addMainLibrary(LibraryWriter& lib);
void addTitleLibrary(LibraryWriter& lib);
void addOptionLibrary(LibraryWriter& lib);
void addOpeningLibrary(LibraryWriter& lib);

}  // namespace content::game

#pragma once

#include "LibraryWriter.h"

// The parts of the game's libraries that have a file of their own.
namespace content::game {

// "setSave", its slot overlays "setSave4Load" and "setSave4Choice", its confirmation
// dialogs, and the puzzle box "setSave2" with its two dialogs.
void addSaveScreens(LibraryWriter& lib);

// The puzzle library's piece templates "mask" and "sen".
void addPieceTemplates(LibraryWriter& lib);

}  // namespace content::game

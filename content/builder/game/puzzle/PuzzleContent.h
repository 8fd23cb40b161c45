#pragma once

#include <cstdint>
#include <vector>

#include "Builder.h"
#include "game/look/GameArt.h"
#include "library/LibraryWriter.h"

// The parts of the puzzle's content, each in a file of its own; Puzzle.cpp puts them together.
namespace content::game {

// Where the scene's areas lie on the design stage. The board keeps the proportions of the
// grids cut from a stage-sized picture (about 1.445 : 1); the pile fills the rest of the stage
// below it, left of the menu, which the scene places by its lower right corner.
namespace puzzle_layout {
inline constexpr double kBoardX = 34, kBoardY = 30, kBoardW = 872, kBoardH = 603;
inline constexpr double kBoardBottom = kBoardY + kBoardH;
inline constexpr double kMenuW = 356, kMenuH = 466;
inline constexpr double kPileRight = kStageW - kMenuW;
inline constexpr double kThumbX = 1088, kThumbY = 86, kThumbW = 400, kThumbH = 300;
}  // namespace puzzle_layout

// The piece templates "mask" and "sen" of the puzzle library.
void addPieceTemplates(LibraryWriter& lib);
// The game clip "setGame" with its board, pile, thumbnail, completion and return check.
void addPuzzleScene(LibraryWriter& lib);
// The completion clip's parts and the fireworks "hanabi1" to "hanabi3".
void addCompletion(LibraryWriter& lib);
void addFireworks(LibraryWriter& lib);
// The menu dialog "gameDialog".
void addPuzzleMenu(LibraryWriter& lib);
// The board texture the slots are cut from (PNG bytes), stage-sized.
std::vector<uint8_t> paintBoardTexture();

}  // namespace content::game

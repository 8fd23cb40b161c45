#pragma once

// The puzzle's grid rules, with no display object: which grids a puzzle may have, the size
// of a piece's picture rectangle and the overlap of neighbours, where the board's slots reach
// and where a loose piece can still be picked up, and the side values of a piece (stored ones
// that may be used, and the straight edges on the picture's border).

#include <string>
#include <vector>

#include "fw/geom/Rectangle.h"
#include "puzzle/PuzzleNames.h"

namespace puzzle_grid {

// Columns and rows each run from 1 to this; anything else is refused before a bitmap is made.
inline constexpr int kMaxCells = 64;
inline constexpr const char* kBadGridMessage = "error!パズルの列数と行数が正しくありません";

// Side values: the two inner shapes that fit each other, and the straight edge.
inline constexpr int kTab = 1;
inline constexpr int kSocket = 2;
inline constexpr int kStraight = names::puzzle::kStraightSide;

bool gridAllowed(int columns, int rows);

// Piece sizes in picture pixels for a picture of width × height cut into columns × rows, with
// the template sizes in template units.
struct PieceGeometry {
    double base_wp = 0;
    double base_hp = 0;
    double back_scaleX = 0;
    double back_scaleY = 0;
    double zure = 0;
    double zure2 = 0;
};
PieceGeometry pieceGeometry(int width, int height, int columns, int rows, int back_wp, int front_wp);

// The board slots of a grid of columns × rows taken together, in the board layer's own units:
// the slot of column w stands half an overlap before w steps across, one piece bitmap wide
// (likewise down).
fw::Rectangle slotsExtent(const PieceGeometry& g, int columns, int rows);

// Whether the pointer can reach a loose piece whose rectangle is `piece`: the board's slots and
// placed pieces lie above the pile and cover the board, so some of the piece must lie on the
// stage and off the board. All three rectangles in the same coordinates.
bool reachableOffBoard(const fw::Rectangle& piece, const fw::Rectangle& board, const fw::Rectangle& stage);

// Left, right, top, bottom.
struct Sides {
    int left = 0, right = 0, top = 0, bottom = 0;
    bool operator==(const Sides&) const = default;
};

// A stored sides record is used only when it holds four values, each 1, 2 or 3: a side clip
// has no other frame.
bool storedSidesUsable(const std::vector<int>& record);

// The inner shape that fits a neighbour's side k: 2 for 1, 1 for anything else.
int complement(int side);

// The border sides of the piece in column w, row h become straight; a grid of one column
// (one row) gets the straight edge on both its outer sides.
Sides withBorder(Sides sides, int w, int h, int columns, int rows);

// "p" + column + "_" + row.
std::string pieceName(int column, int row);

}  // namespace puzzle_grid

/*
 * Does the jigsaw's grid arithmetic, with no display state. It covers which grid sizes are allowed
 * and each piece's base size, scale and overlap from the picture size. It gives the board
 * rectangle the slots cover, as slotsExtent computes from a PieceGeometry like the one
 * pieceGeometry builds. It decides whether a pile rectangle shows a piece off that board, and
 * gives the edge rule and name for each cell.
 */
#include "puzzle/PuzzleGrid.h"

#include <algorithm>

namespace puzzle_grid {

bool gridAllowed(int columns, int rows) {
    return columns >= 1 && columns <= kMaxCells && rows >= 1 && rows <= kMaxCells;
}

PieceGeometry pieceGeometry(int width, int height, int columns, int rows, int back_wp, int front_wp) {
    PieceGeometry g;
    // Every full six columns add 8 pixels across; the quotient is truncated toward zero.
    int extra = 8 * int(double(columns) / 6);
    // For example, a width of 800 with 12 columns gives extra 16, so base_wp = (800 + 309 + 16) /
    // 12 = 93.75.
    g.base_wp = (double(width) + 309 + extra) / columns;
    g.base_hp = (double(height) + 218) / rows;
    g.back_scaleX = g.base_wp / back_wp;
    g.back_scaleY = g.base_hp / back_wp;
    // Each product is rounded by itself before the subtraction, as the reference numbers were.
    double backX = back_wp * g.back_scaleX, frontX = front_wp * g.back_scaleX;
    double backY = back_wp * g.back_scaleY, frontY = front_wp * g.back_scaleY;
    // The overlap is half the difference between the back and front widths, once both are scaled
    // by the same factor.
    g.zure = (backX - frontX) * 0.5;
    g.zure2 = (backY - frontY) * 0.5;
    return g;
}

fw::Rectangle slotsExtent(const PieceGeometry& g, int columns, int rows) {
    // Each slot steps by its base size minus the overlap. With 3 columns, base_wp 100 and zure 10,
    // the width is 2·90 + 100 = 280, starting at x = -5.
    const double stepX = g.base_wp - g.zure, stepY = g.base_hp - g.zure2;
    const double x = -g.zure * 0.5, y = -g.zure2 * 0.5;
    return {x, y, (columns - 1) * stepX + int(g.base_wp), (rows - 1) * stepY + int(g.base_hp)};
}

bool reachableOffBoard(const fw::Rectangle& piece, const fw::Rectangle& board, const fw::Rectangle& stage) {
    // The piece must show at least partly on the stage, and that visible part must reach past some
    // board edge.
    const fw::Rectangle seen = piece.intersection(stage);
    if (seen.isEmpty()) return false;
    return seen.left() < board.left() || seen.top() < board.top() || seen.right() > board.right() ||
           seen.bottom() > board.bottom();
}

bool storedSidesUsable(const std::vector<int>& record) {
    return record.size() == 4 &&
           std::all_of(record.begin(), record.end(), [](int v) { return v >= kTab && v <= kStraight; });
}

// A tab becomes a socket; any other value, straight included, becomes a tab.
int complement(int side) { return side == kTab ? kSocket : kTab; }

// Border cells get straight sides on the outer edges, so a corner cell gets two; a single column
// gets both left and right straight.
Sides withBorder(Sides sides, int w, int h, int columns, int rows) {
    if (w == 0) sides.left = kStraight;
    if (w == columns - 1) sides.right = kStraight;
    if (h == 0) sides.top = kStraight;
    if (h == rows - 1) sides.bottom = kStraight;
    return sides;
}

// The column comes first, so pieceName(2, 1) gives "p2_1".
std::string pieceName(int column, int row) { return "p" + std::to_string(column) + "_" + std::to_string(row); }

}  // namespace puzzle_grid

#pragma once

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "puzzle/PuzzleNames.h"

namespace gametest {

// The geometry of a grid cut from a picture of the design stage's size, as the puzzle
// computes it: a piece's picture rectangle, its bitmap, the overlap and the step between
// neighbours, in picture pixels.
struct Grid {
    int columns, rows;
    double baseW() const { return (1600.0 + 309 + 8 * int(columns / 6.0)) / columns; }
    double baseH() const { return (1108.0 + 218) / rows; }
    int bitmapW() const { return int(baseW()); }
    int bitmapH() const { return int(baseH()); }
    double overlapX() const { return overlap(baseW()); }
    double overlapY() const { return overlap(baseH()); }
    double stepX() const { return baseW() - overlapX(); }
    double stepY() const { return baseH() - overlapY(); }
    std::string name() const { return std::to_string(columns) + "x" + std::to_string(rows); }

private:
    static double overlap(double base) {
        using namespace names::puzzle;
        return (kPieceUnits - kInnerUnits) * 0.5 * base / kPieceUnits;
    }
};

// The grids of the maps in the game folder's "map.dat" (lines "id/columns/rows:title").
inline std::vector<Grid> contentGrids() {
    std::ifstream in("assets/txt/map.dat", std::ios::binary);
    std::vector<Grid> grids;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line.substr(0, line.find(':')));
        std::string id, columns, rows;
        if (std::getline(fields, id, '/') && std::getline(fields, columns, '/') && std::getline(fields, rows, '/'))
            grids.push_back({std::stoi(columns), std::stoi(rows)});
    }
    return grids;
}

}  // namespace gametest

/*
 * Computes where a chip sits, how many pieces a grid holds and a section's statistics text,
 * reading grids through element so that missing numbers count as 0.
 */
#include "map/MapLayout.h"

namespace map_layout {

Cell chipCell(const std::string& mapId, int position, int row) {
    // Position 7 in the grid section lands in column 7 % 6 = 1 and row 7 / 6 + 1 = 2, so the first
    // row stays free for the title.
    if (mapId == kGridSection) return {position % kGridColumns, position / kGridColumns + 1};
    return {position, row};
}

namespace {
int element(const std::vector<int>& grid, size_t i) { return i < grid.size() ? grid[i] : 0; }
}  // namespace

int pieces(const std::vector<int>& grid) {
    // In 64 bits: two large numbers read from a damaged "map.dat" must not overflow.
    const long long product = (long long)element(grid, 0) * element(grid, 1);
    if (product > 0x7fffffff) return 0x7fffffff;
    if (product < -0x7fffffff) return -0x7fffffff;
    return int(product);
}

std::string statisticsText(const std::vector<int>& grid, int getPoints, int openPoints) {
    return "□:" + std::to_string(element(grid, 0)) + "x" + std::to_string(element(grid, 1)) + "(" +
           std::to_string(pieces(grid)) + ")\n[get☆" + std::to_string(getPoints) + "]\n[open☆" +
           std::to_string(openPoints) + "]";
}

}  // namespace map_layout

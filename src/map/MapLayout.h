#pragma once

// Where the map puts things, with no display object: a chip's cell in its section, the piece
// count of a grid and the statistics text under a section's title.

#include <string>
#include <vector>

namespace map_layout {

// The section whose chips stand in a grid six wide below its title, instead of in the row of
// their event file.
inline constexpr const char* kGridSection = "syokaigentei";
inline constexpr int kGridColumns = 6;
// The children of every section and mini-map section: an empty "back", then the chip layer.
inline constexpr const char* kSectionBack = "back";
inline constexpr const char* kChipLayer = "map";

// The bottom band of the stage that holds the bar, the mini map and the position marker.
inline constexpr double kBandHeight = 100;

// A chip's cell, in chip widths and row heights.
struct Cell {
    int x;
    int y;
};
// The cell of the event at position `position` of its section; `row` is its event file's place
// in the file list plus 1.
Cell chipCell(const std::string& mapId, int position, int row);

// Columns × rows; a grid of fewer than two numbers counts the missing ones as 0.
int pieces(const std::vector<int>& grid);

// "□:6x4(24)\n[get☆31]\n[open☆124]": the grid as read, its pieces and the two point values.
std::string statisticsText(const std::vector<int>& grid, int getPoints, int openPoints);

}  // namespace map_layout

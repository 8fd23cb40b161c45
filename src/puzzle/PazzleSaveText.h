#pragma once

// The puzzle's save text with no display object: the header with the moment of the save and
// the event, the counts, and one line per piece with its side values, pile position and
// placed mark. The scene writes its store into it and rebuilds its store from it.

#include <optional>
#include <string>
#include <vector>

namespace pazzle_save {

// One piece's records as the store keeps them.
struct PieceRecords {
    std::vector<int> mask;                // side values left, right, top, bottom
    std::optional<std::vector<int>> pos;  // x, y in the pile layer; none before it is cut
    int okp = 0;                          // placed flag
};

// Line 1: date, time, event file id, event index, event image, each followed by ",".
std::string headerLine(const std::string& date, const std::string& time, const std::string& fileId, int count,
                       const std::string& image);
// Line 2: placed count, columns, rows, each followed by ",".
std::string countsLine(int placed, int columns, int rows);
// A piece line: "row_column=" + sides + ",/" [+ "x,y,/"] [+ flag + "/"]; a value the position
// lacks is written as 0.
std::string pieceLine(int row, int column, const PieceRecords& records);

// A piece line as read back: the four side values (0 for each missing one), the position
// (0, 0 without its part) and whether it is marked placed.
struct StoredPiece {
    int row = 0;
    int column = 0;
    std::vector<int> mask;
    std::vector<int> pos;
    bool placed = false;
};

struct StoredPuzzle {
    // Whether line 1 has the five fields of a header; without them the text names no event.
    bool hasEvent = false;
    std::string fileId;
    int count = 0;
    std::string image;
    int placed = 0;  // the count line's placed count
    int columns = 0;
    int rows = 0;
    // Each piece of the grid at most once, from its first readable line, in text order. A line
    // whose key does not read as two numbers, or names a place outside the grid, or a piece
    // already read, is passed over. Reading ends at the first empty (trimmed) line.
    std::vector<StoredPiece> pieces;
    // How many of `pieces` are marked placed.
    int placedMarks = 0;
};

StoredPuzzle readText(const std::string& text);

// What the error box says of a stored text that names no event or picture.
inline constexpr const char* kNoEventMessage = "error!パズルのデータが読めませんでした";

// Why a stored puzzle cannot be resumed, as the error box says it: its text names no event or
// picture, or its grid is one the puzzle does not allow. Null when it can be resumed.
const char* refusal(const StoredPuzzle& stored);

}  // namespace pazzle_save

#pragma once

// The map's part of a saved game as text, with no display object: the scroll position on the
// first line, then one line of key levels per event file; and the count of events at each
// key level that the save screen shows.

#include <optional>
#include <string>
#include <vector>

namespace map_save {

// Key levels by event file (in the order of the file list), each file's events from index 0.
using Levels = std::vector<std::vector<int>>;

// The position with at most 15 significant digits, no trailing zeros and no point for a whole
// number: 0, 800, 523.25.
std::string formatPosition(double position);

// The position line, then each file's levels joined by `split`; every line ends with `lineSplit`.
std::string write(double position, const Levels& levels, const std::string& split, const std::string& lineSplit);

// The number of events at levels 0, 1, 2 and 3 joined by `split`; a level above 3 counts as 3,
// a negative one is not counted.
std::string keyCounts(const Levels& levels, const std::string& split);

// The number the first line starts with (after leading blanks); none when it starts with no
// finite number, so that an empty or damaged text cannot move the map.
std::optional<double> readPosition(const std::string& text, const std::string& lineSplit);

// The level the text holds for event `event` of the file at `file`, or the message that says
// why it holds none. A value without a number reads 0; one that starts with a number reads
// that number.
struct LevelRead {
    std::optional<int> level;
    std::string error;
};
LevelRead readLevel(const std::string& text, size_t file, size_t event, const std::string& split,
                    const std::string& lineSplit);

}  // namespace map_save

#pragma once

#include <algorithm>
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
    std::string id = "";  // the map's id in "map.dat"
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
            grids.push_back({std::stoi(columns), std::stoi(rows), id});
    }
    return grids;
}

// A puzzle of the story: the event's file and index and its picture.
struct StoryPicture {
    std::string fileId;
    int event;
    std::string image;
};

// The events of the game folder's story whose pictures are cut on the map `mapId`: an event
// header (">image/-map id") names the map of its event and of the events after it in its file.
inline std::vector<StoryPicture> mapPictures(const std::string& mapId) {
    auto read = [](const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    auto parts = [](const std::string& text, char separator) {
        std::vector<std::string> out(1);
        for (char c : text) {
            if (c == separator)
                out.emplace_back();
            else
                out.back().push_back(c);
        }
        return out;
    };
    std::vector<StoryPicture> pictures;
    for (std::string file : parts(read("assets/txt/filelist.dat"), '\n')) {
        std::erase(file, '\r');
        if (file.empty()) continue;
        std::string map;
        const auto events = parts(read("assets/txt/" + file + ".dat"), ':');
        for (int i = 0; i < int(events.size()); ++i) {
            // The event's first line, after the line breaks that may follow the ":".
            const size_t begin = std::min(events[i].find_first_not_of("\r\n"), events[i].size());
            std::string header = events[i].substr(begin, events[i].find('\n', begin) - begin);
            std::erase(header, '\r');
            if (header.empty() || header[0] != '>') continue;
            const auto fields = parts(header.substr(1), '/');
            for (const auto& field : fields)
                if (field.size() > 1 && field[0] == '-') map = field.substr(1);
            if (map == mapId) pictures.push_back({file, i, fields[0]});
        }
    }
    return pictures;
}

}  // namespace gametest

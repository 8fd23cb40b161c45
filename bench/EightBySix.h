#pragma once

// The event whose puzzle the benchmarks that play the game choose: the first, in the map's
// order of files, whose map section cuts its puzzle into 8 × 6.
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "map/EveMap.h"

namespace bench {

inline std::pair<std::string, int> firstEightBySix(EveMap& map) {
    for (const auto& file : map._fileList)
        for (int i = 0; i < map.getEventMax(file); ++i)
            if (auto id = map.getMapID(file, i))
                if (map.getMapPc(*id) == std::vector<int>{8, 6}) return {file, i};
    throw std::runtime_error("no event has an 8 x 6 puzzle");
}

}  // namespace bench

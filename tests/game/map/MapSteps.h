#pragma once

#include <string>
#include <utility>

#include "GameHarness.h"
#include "fw/display/Stage.h"
#include "map/EveMap.h"
#include "shell/Main.h"

// Steps on the event map that tests of several rooms take: letting its loading passes end,
// finding a chip, and pointing at a design-stage point or a display object in window pixels.
namespace gametest {

// Runs passes until the loading timer rests (the map is built and its chips drawn).
inline void finishMapPasses(GameHarness& h, EveMap& map, int limit = 100000) {
    for (int i = 0; i < limit && map.loadingTimer && map.loadingTimer->running(); ++i) h.driver->frames(1);
}

// The map chip of an event, or null.
inline fw::SpritePtr mapChip(Main& m, EveMap& map, const std::string& fileId, int count) {
    auto mapId = map.getMapID(fileId, count);
    if (!mapId) return nullptr;
    auto section = m.getSprite4Sprite(map._maps, *mapId);
    auto layer = m.getSprite4Sprite(section, "map");
    return m.getSprite4Sprite(layer, map.getEventID(fileId, count));
}

// A point of an object's own coordinates in window pixels.
inline std::pair<double, double> windowPoint(const fw::DisplayObject& o, double x, double y) {
    fw::Point p = o.localToGlobal(fw::Point{x, y});
    return {p.x, p.y};
}

// A design-stage point (the shell's stage sprite) in window pixels.
inline std::pair<double, double> designPoint(Main& m, double x, double y) { return windowPoint(*m._myStage, x, y); }

}  // namespace gametest

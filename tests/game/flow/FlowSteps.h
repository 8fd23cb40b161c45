#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <string>

#include "GameHarness.h"
#include "Tap.h"
#include "event/EventNames.h"
#include "map/EveMap.h"
#include "map/MapNames.h"
#include "map/MapSteps.h"
#include "shell/Main.h"
#include "shell/TitleSteps.h"

// Steps of the play-throughs: reading the story by clicks, reaching a chip of the map as a
// player scrolls to it, and clicking what a path of instance names finds.
namespace gametest {

// Clicks the topmost shown object that PATH names ("showbox/button_0": names separated by
// "/", each at any depth below the one before), where the pointer reaches it.
inline void tap(GameHarness& h, const std::string& path) {
    std::optional<fw::Point> point;
    try {
        point = headless::findTapPoint(h.loop->stage(), path, true);
    } catch (const std::exception& e) {
        FAIL() << e.what();
    }
    ASSERT_TRUE(point) << path;
    h.driver->click(point->x, point->y);
}

// Whether PATH names a shown object on the stage.
inline bool shown(GameHarness& h, const std::string& path) {
    return headless::findTapPoint(h.loop->stage(), path, false).has_value();
}

// Clicks through the event in front, page by page, until the shell is back on the map; gives
// the indexes of the events read.
inline std::set<int> readToTheMap(GameHarness& h, Main& m, const std::string& fileId) {
    std::set<int> read;
    // Every click finishes a page being typed or turns to the next; a few thousand are far
    // more than the story's pages need.
    for (int clicks = 0; clicks < 5000 && m.StageIndex == m.StageIndex_Event; ++clicks) {
        EXPECT_EQ(m._event_fileid, fileId);
        read.insert(m._event_count);
        auto button = fw::as<fw::DisplayObjectContainer>(m._setEvent)->getChildByName(names::event::kStageButton);
        if (!button) {
            ADD_FAILURE() << "no stage button";
            break;
        }
        clickOn(h, *button);
        h.driver->wait(100);
    }
    return read;
}

// Drags the bar so that the chip stands at the middle of the screen, or as near as the scroll
// goes, then clicks it.
inline void scrollToAndClick(GameHarness& h, Main& m, EveMap& map, const fw::DisplayObject& chip) {
    const double chipX = chip.getBounds(map._maps.get()).x + names::map::kChipWidth / 2.0;
    // The scroll stops at the bar's end: a chip further right is clicked where that leaves it.
    const double position = std::min(chipX * map._maps->scaleX() / map._stageScale, m.getStageWidth() - 1.0);
    auto [bx, by] = designPoint(m, position, m.getStageHeight() - 50);
    h.driver->press(bx, by);
    h.driver->frames(2);
    h.driver->release(bx, by);
    EXPECT_NEAR(map._map_pos_Xp, position, 2);
    clickOn(h, chip);
}

}  // namespace gametest

#pragma once

#include <gtest/gtest.h>

#include "GameHarness.h"
#include "fw/media/Mixer.h"
#include "map/EveMap.h"
#include "map/MapNames.h"
#include "map/MapSteps.h"
#include "shell/Main.h"
#include "shell/TitleSteps.h"

namespace gametest {

// The part of the item dialog it shows now ("main" or "buy1"), or null.
inline fw::SpritePtr itemPart(Main& m, EveMap& map, const char* name) {
    return map._setItemDialog->getChildByName(name) ? m.getSprite4Sprite(map._setItemDialog, name) : nullptr;
}

// Clicks the button of a dialog's command where the player sees it.
inline void clickCommand(GameHarness& h, Main& m, const fw::SpritePtr& dialog, const std::string& command) {
    ASSERT_TRUE(dialog) << command;
    auto button = m.getClip2Button4Sprite(dialog, names::map::kButtonPrefix + command);
    ASSERT_TRUE(button) << command;
    ASSERT_TRUE(button->visible()) << command;
    clickOn(h, *button);
}

// The real shell with its map built and its chips drawn as a new game leaves them (every event
// locked), the music off so that the mixer holds the click effects only.
struct MapOnStage : ::testing::Test {
    GameHarness h;
    Main* m = nullptr;
    EveMap* map = nullptr;

    void SetUp() override {
        m = h.start().get();
        m->setOption("soundShow", 0);
        map = m->_bornEveMap.get();
        finishMapPasses(h, *map);
        map->init_reset();
        finishMapPasses(h, *map);
        ASSERT_FALSE(map->loadingTimer->running());
    }

    // The map in front, as the shell enters it.
    void showMap() {
        m->RemoveTitle();
        m->goEveMap();
        h.driver->frames(1);
    }

    int clickSounds() { return fw::Mixer::process().playingCount(); }
};

}  // namespace gametest

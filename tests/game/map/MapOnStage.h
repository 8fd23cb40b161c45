#pragma once

#include <gtest/gtest.h>

#include "GameHarness.h"
#include "fw/media/Mixer.h"
#include "map/EveMap.h"
#include "map/MapSteps.h"
#include "shell/Main.h"

namespace gametest {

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

// A play-through on the built game and its real content, by clicks as a player makes them:
// from the title a new game in slot 0, every event of "comic" read to its end, and the map.
#include <gtest/gtest.h>

#include <set>

#include "GameHarness.h"
#include "event/EventNames.h"
#include "map/EveMap.h"
#include "save/SaveNames.h"
#include "shell/Main.h"
#include "shell/TitleSteps.h"

namespace {

using namespace gametest;

TEST(PlayThrough, NewGameReadsComicToTheMap) {
    GameHarness h;
    Main& m = *h.start();
    clickOn(h, *m._setTitle->getChildByName(names::shell::kStartButton));
    auto overlay = fw::as<fw::MovieClip>(m._saveBox->getChildByName(names::save::kOverlayName));
    ASSERT_NE(overlay, nullptr);
    clickOn(h, *overlay->getChildByName(std::string(names::save::kSlotButtonPrefix) + "0"));
    auto dialog = fw::as<fw::MovieClip>(m._saveBox->getChildByName(names::save::kDialogName));
    ASSERT_NE(dialog, nullptr);
    clickOn(h, *dialog->getChildByName(names::save::kYes));
    ASSERT_EQ(m.StageIndex, m.StageIndex_Event);
    EXPECT_EQ(m._autosave_sid, "0");

    const int max = m._bornEveMap->getEventMax("comic");
    ASSERT_GT(max, 0);
    std::set<int> read;
    // Every click finishes a page being typed or turns to the next; a few thousand are far
    // more than the story's pages need.
    for (int clicks = 0; clicks < 5000 && m.StageIndex == m.StageIndex_Event; ++clicks) {
        EXPECT_EQ(m._event_fileid, "comic");
        read.insert(m._event_count);
        auto button = fw::as<fw::DisplayObjectContainer>(m._setEvent)->getChildByName(names::event::kStageButton);
        ASSERT_NE(button, nullptr);
        clickOn(h, *button);
        h.driver->wait(100);
    }
    EXPECT_EQ(m.StageIndex, m.StageIndex_Main);
    EXPECT_EQ(read.size(), size_t(max));
    EXPECT_EQ(m._setEvent->parent(), nullptr);
    EXPECT_EQ(m._setEveMap->parent(), m._myStage.get());
}

}  // namespace

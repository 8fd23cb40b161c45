// A play-through on the built game and its real content, by clicks as a player makes them:
// from the title a new game in slot 0, every event of "comic" read to its end, the map with
// the levels the story gave, an event opened from the map and read to its end, a locked event
// bought with points, and the map's save text of that moment loaded into a fresh map.
#include <gtest/gtest.h>

#include <cmath>

#include <algorithm>
#include <set>

#include "GameHarness.h"
#include "event/EventNames.h"
#include "flow/FlowSteps.h"
#include "map/EveMap.h"
#include "map/MapNames.h"
#include "map/MapOnStage.h"
#include "save/SaveNames.h"
#include "shell/Main.h"
#include "shell/TitleSteps.h"

namespace {

using namespace gametest;
namespace mn = names::map;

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
    std::set<int> read = readToTheMap(h, m, "comic");
    EXPECT_EQ(m.StageIndex, m.StageIndex_Main);
    EXPECT_EQ(read.size(), size_t(max));
    EXPECT_EQ(m._setEvent->parent(), nullptr);
    EXPECT_EQ(m._setEveMap->parent(), m._myStage.get());

    // The map: every event of "comic" opened, the first event of the map its end mark names
    // before the event, the rest locked; each chip drawn for its level.
    EveMap& map = *m._bornEveMap;
    finishMapPasses(h, map);
    ASSERT_TRUE(map._me->visible());
    EXPECT_FALSE(m._setLoading->visible());
    auto expected = [&](const std::string& file, int count) {
        if (file == "comic") return 2;
        return map.getEventID(file, count) == map.getFirstEvent("3").value().at(0) ? 1 : 0;
    };
    for (const auto& file : map._fileList)
        for (int i = 0; i < map.getEventMax(file); ++i) {
            SCOPED_TRACE(map.getEventID(file, i));
            EXPECT_EQ(map.getKey(file, i), expected(file, i));
            auto chip = mapChip(m, map, file, i);
            ASSERT_TRUE(chip);
            // A locked chip holds its key overlay alone, an opened one its picture under it.
            EXPECT_EQ(chip->numChildren(), expected(file, i) == 0 ? 1 : 2);
        }

    // The event opened by the end mark, from the map, read to the end of its file and back.
    const std::string next = map.getFirstEvent("3").value().at(0);
    const std::string nextFile = next.substr(0, next.find('.'));
    auto nextChip = mapChip(m, map, nextFile, 0);
    ASSERT_TRUE(nextChip);
    scrollToAndClick(h, m, map, *nextChip);
    ASSERT_TRUE(map._setItemDialog->visible());
    clickCommand(h, m, itemPart(m, map, mn::kItemMain), "event");
    ASSERT_EQ(m.StageIndex, m.StageIndex_Event);
    EXPECT_FALSE(map._me->visible());
    EXPECT_EQ(readToTheMap(h, m, nextFile).size(), size_t(map.getEventMax(nextFile)));
    ASSERT_EQ(m.StageIndex, m.StageIndex_Main);
    EXPECT_TRUE(map._me->visible());
    EXPECT_EQ(m._setEveMap->parent(), m._myStage.get());
    for (int i = 0; i < map.getEventMax(nextFile); ++i) EXPECT_EQ(map.getKey(nextFile, i), 2) << i;

    // A locked event bought with points (given here: no puzzle has earned any yet).
    const std::string lockedFile = map._fileList.back();
    ASSERT_EQ(map.getKey(lockedFile, 1), 0);
    const int cost = map.getBuyPoint(lockedFile, 1);
    m.setPazzlePoint(cost + 7);
    auto lockedChip = mapChip(m, map, lockedFile, 1);
    ASSERT_TRUE(lockedChip);
    scrollToAndClick(h, m, map, *lockedChip);
    clickCommand(h, m, itemPart(m, map, mn::kItemBuy), "buy");
    EXPECT_EQ(m.getPazzlePoint(), 7);
    EXPECT_EQ(map.getKey(lockedFile, 1), 2);
    EXPECT_EQ(lockedChip->numChildren(), 2);
    EXPECT_TRUE(itemPart(m, map, mn::kItemMain));

    // The save text of this moment, loaded into a fresh map, gives the same levels and place.
    const auto saved = map.SaveGet();
    auto fresh = std::make_shared<EveMap>(&m, fw::MovieClip::create());
    finishMapPasses(h, *fresh);
    fresh->LoadSet(saved.at(0));
    finishMapPasses(h, *fresh);
    // The position is written with 15 significant digits, so it comes back to that precision.
    EXPECT_NEAR(fresh->_map_pos_Xp, map._map_pos_Xp, 1e-9 * std::abs(map._map_pos_Xp));
    for (const auto& file : map._fileList)
        for (int i = 0; i < map.getEventMax(file); ++i)
            EXPECT_EQ(fresh->getKey(file, i), map.getKey(file, i)) << map.getEventID(file, i);
    EXPECT_EQ(fresh->SaveGet(), saved);
}

}  // namespace

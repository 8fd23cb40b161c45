// A puzzle played through on the built game and its real content, by clicks as a player
// makes them: started from the map as the map starts one, cut behind the loading box, every
// piece tapped in the pile and then its slot, the completion with its points, and the way
// back to the map through "Bmain" and "Bmodoru".
#include <gtest/gtest.h>

#include <string>

#include "map/EveMap.h"
#include "map/MapNames.h"
#include "map/MapOnStage.h"
#include "map/MapSteps.h"
#include "puzzle/PuzzleNames.h"
#include "puzzle/PuzzleSteps.h"

namespace {

using namespace gametest;
namespace pz = names::puzzle;

using PuzzlePlayThrough = PuzzlePlayFixture;

TEST_F(PuzzlePlayThrough, SolvedByClicksAndBackToTheMap) {
    m->GameStart();
    m->endEvent(true);
    ASSERT_EQ(m->StageIndex, m->StageIndex_Main);
    const int points = m->_PazzlePoint;

    // What the map does when a chip's puzzle is chosen.
    m->goPazzle(kPuzzleFile, kPuzzleEvent, kPuzzleImage, 4, 3);
    m->endEveMap();
    p = m->_bornPazzle.get();
    ASSERT_EQ(m->StageIndex, m->StageIndex_Pazzle);
    EXPECT_TRUE(m->_setLoading->visible());
    for (int pass = 0; pass < 1000 && m->_setLoading->visible(); ++pass) h.driver->frames(1);
    ASSERT_FALSE(m->_setLoading->visible());
    ASSERT_EQ(p->_P->numChildren(), 12);

    solve();
    EXPECT_EQ(p->_ok_p_count, 12);
    EXPECT_EQ(m->_PazzlePoint, points + 15);
    EXPECT_TRUE(p->_PazzleOk->visible());

    h.driver->wait(500);
    clickOn(*p->_PazzleOkButton1);
    clickOn(*p->_PazzleOkButton2->getChildByName(std::string(pz::kButtonPrefix) + "main"));
    ASSERT_TRUE(p->_returnCheckDialog->visible());
    clickOn(*p->_returnCheckDialog->getChildByName(std::string(pz::kButtonPrefix) + "modoru"));
    EXPECT_EQ(m->StageIndex, m->StageIndex_Main);
    EXPECT_EQ(m->_setGame->parent(), nullptr);
    EXPECT_EQ(m->_setEveMap->parent(), m->_myStage.get());
}

// The same from a chip of the map, as the player starts it: the chip's dialog, its puzzle
// command, the puzzle solved, and the chip drawn at level 3 when the map is back.
TEST_F(PuzzlePlayThrough, StartedFromAMapChipWhichShowsItSolved) {
    m->GameStart();
    m->endEvent(true);
    auto& map = *m->_bornEveMap;
    finishMapPasses(h, map);
    // Read, as the story leaves the chapter's events: its puzzle is offered.
    map.keyOpen2(kPuzzleFile, kPuzzleEvent);
    finishMapPasses(h, map);
    ASSERT_EQ(map.getKey(kPuzzleFile, kPuzzleEvent), 2);
    const int points = m->_PazzlePoint;

    auto chip = mapChip(*m, map, kPuzzleFile, kPuzzleEvent);
    ASSERT_TRUE(chip);
    clickOn(*chip);
    ASSERT_TRUE(map._setItemDialog->visible());
    auto main = itemPart(*m, map, names::map::kItemMain);
    ASSERT_TRUE(main);
    auto play = m->getClip2Button4Sprite(main, std::string(names::map::kButtonPrefix) + "pazzle");
    ASSERT_TRUE(play);
    clickOn(*play);
    ASSERT_EQ(m->StageIndex, m->StageIndex_Pazzle);
    p = m->_bornPazzle.get();
    for (int pass = 0; pass < 1000 && m->_setLoading->visible(); ++pass) h.driver->frames(1);
    ASSERT_FALSE(m->_setLoading->visible());
    const int pieces = p->wcount * p->hcount;
    ASSERT_EQ(p->_P->numChildren(), pieces);

    solve();
    EXPECT_EQ(p->_ok_p_count, pieces);
    EXPECT_EQ(m->_PazzlePoint, points + m->getJPoint4PCount(pieces));

    h.driver->wait(500);
    clickOn(*p->_PazzleOkButton1);
    clickOn(*p->_PazzleOkButton2->getChildByName(std::string(pz::kButtonPrefix) + "main"));
    clickOn(*p->_returnCheckDialog->getChildByName(std::string(pz::kButtonPrefix) + "modoru"));
    ASSERT_EQ(m->StageIndex, m->StageIndex_Main);
    EXPECT_TRUE(map._me->visible());
    EXPECT_EQ(map.getKey(kPuzzleFile, kPuzzleEvent), 3);
    // Its picture under the overlay of a solved puzzle.
    EXPECT_EQ(chip->numChildren(), 2);
}

}  // namespace

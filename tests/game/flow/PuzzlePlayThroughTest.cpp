// A puzzle played through on the built game and its real content, by clicks as a player
// makes them: started from the map as the map starts one, cut behind the loading box, every
// piece tapped in the pile and then its slot, the completion with its points, and the way
// back to the map through "Bmain" and "Bmodoru".
#include <gtest/gtest.h>

#include <string>

#include "puzzle/PuzzleSteps.h"
#include "map/EveMap.h"
#include "puzzle/PuzzleNames.h"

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

}  // namespace

// The puzzle's menu and return check: the click effects each button starts, the commands,
// "close" and the right click, the return check placed at the pointer and kept on the design
// stage, and the way back to the map.
#include <gtest/gtest.h>

#include <string>

#include "PuzzleSteps.h"
#include "fw/assets/DecodeAhead.h"
#include "map/MapNames.h"
#include "map/MapSteps.h"
#include "shell/PictureFiles.h"
#include "puzzle/PuzzleNames.h"

namespace {

using namespace gametest;
namespace pz = names::puzzle;

struct PuzzleMenus : PuzzlePlayFixture {
    fw::DisplayObjectPtr menuButton(const std::string& command) const {
        return p->_setMenuDialog->getChildByName(pz::kButtonPrefix + command);
    }
    fw::DisplayObjectPtr checkButton(const std::string& command) const {
        return p->_returnCheckDialog->getChildByName(pz::kButtonPrefix + command);
    }
    // Effects started by one step; the music's voices stay as they were meanwhile.
    template <class Step>
    int effectsOf(Step step) {
        h.driver->wait(2000);  // every earlier effect has ended
        const int before = effects();
        step();
        return effects() - before;
    }
};

TEST_F(PuzzleMenus, EveryMenuCommandPlaysTwoEffects) {
    playPuzzle(2, 2);
    ASSERT_TRUE(p->_setMenuDialog->visible());  // the default option shows the menu
    struct Case {
        const char* command;
        const char* traced;
    };
    const Case cases[] = {{"save", "|ClickSave"},
                          {"pazzleBox", "|showSavePazzle true true"},
                          {"config", "|pazzle|DialogDetail : config"},
                          {"main", "|pazzle|DialogDetail : main"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        h.traces.clear();
        p->_returnCheckDialog->setVisible(true);
        EXPECT_EQ(effectsOf([&] { clickOn(*menuButton(c.command)); }), 2);
        EXPECT_EQ(traceCount(c.traced), 1);
        EXPECT_EQ(p->_returnCheckDialog->visible(), std::string(c.command) == "main");
        EXPECT_EQ(m->_setOption->visible(), std::string(c.command) == "config");
        m->hideOption();
        // The puzzle box covers the menu until it is closed.
        EXPECT_EQ(m->_savePazzleBox->visible(), std::string(c.command) == "pazzleBox");
        if (m->_savePazzleBox->visible()) clickOn(*m->_savePazzleBox->getChildByName("close"));
    }
}

TEST_F(PuzzleMenus, CloseHidesTheMenuUntilARightClick) {
    playPuzzle(2, 2);
    ASSERT_EQ(m->getOptionMenu_Now("menu"), 1);
    EXPECT_EQ(effectsOf([&] { clickOn(*menuButton("close")); }), 2);
    EXPECT_EQ(m->getOptionMenu_Now("menu"), 0);
    EXPECT_FALSE(p->_setMenuDialog->visible());

    EXPECT_EQ(effectsOf([&] { clickOn(*p->_StageP, true); }), 1);
    EXPECT_TRUE(p->_setMenuDialog->visible());
    // A click on a slot hides it again, as the start of a puzzle does.
    clickOn(*onBoard("p0_0"));
    EXPECT_FALSE(p->_setMenuDialog->visible());
    // The board area lies under the slots, which cover it whole: its right click comes from
    // wherever the board leaves it bare.
    fw::MouseEvent rightUp(fw::MouseEvent::RIGHT_MOUSE_UP, true, 0, 0, 0, 0, false);
    EXPECT_EQ(effectsOf([&] { p->_Stage->dispatchEvent(rightUp); }), 1);
    EXPECT_TRUE(p->_setMenuDialog->visible());
    p->start_init();
    EXPECT_FALSE(p->_setMenuDialog->visible());
}

TEST_F(PuzzleMenus, ARightClickWhileTheMenuIsAlwaysShownDoesNothing) {
    playPuzzle(2, 2);
    EXPECT_EQ(effectsOf([&] { clickOn(*p->_StageP, true); }), 0);
    EXPECT_TRUE(p->_setMenuDialog->visible());
}

TEST_F(PuzzleMenus, ReturnCheckButtons) {
    playPuzzle(2, 2);
    p->reDialogShow();
    for (const char* command : {"save", "pazzleBox"}) {
        SCOPED_TRACE(command);
        EXPECT_EQ(effectsOf([&] { clickOn(*checkButton(command)); }), 1);
        EXPECT_TRUE(p->_returnCheckDialog->visible());
        EXPECT_EQ(m->_savePazzleBox->visible(), std::string(command) == "pazzleBox");
        if (m->_savePazzleBox->visible()) clickOn(*m->_savePazzleBox->getChildByName("close"));
    }
    EXPECT_EQ(effectsOf([&] { clickOn(*checkButton("close")); }), 1);
    EXPECT_FALSE(p->_returnCheckDialog->visible());
    // Any menu button closes it too.
    p->reDialogShow();
    clickOn(*menuButton("save"));
    EXPECT_FALSE(p->_returnCheckDialog->visible());
}

TEST_F(PuzzleMenus, ModoruStopsTheSceneAndShowsTheMap) {
    playPuzzle(2, 2);
    p->reDialogShow();
    // The map's background is decoded while the player decides, and taken when it shows.
    const std::string mapPicture = pictureFile(names::map::kBackPicture);
    EXPECT_TRUE(fw::DecodeAhead::offered(mapPicture));
    clickOn(*checkButton("modoru"));
    EXPECT_EQ(m->StageIndex, m->StageIndex_Main);
    finishMapPasses(h, *m->_bornEveMap);
    EXPECT_FALSE(fw::DecodeAhead::offered(mapPicture));
    EXPECT_EQ(p->_setGame->parent(), nullptr);
    EXPECT_FALSE(p->_setGame->visible());
    EXPECT_EQ(m->_setEveMap->parent(), m->_myStage.get());
    EXPECT_EQ(p->_P->numChildren(), 0);
    EXPECT_EQ(p->_PS->numChildren(), 0);
    EXPECT_TRUE(p->_Spool.empty());
    EXPECT_EQ(p->_event_fileid, "");
}

// Leaving through the return check releases the picture before the thumbnail is shown again
// empty; the next puzzle's thumbnail stands centred in its frame, where the first one's stood.
TEST_F(PuzzleMenus, TheThumbnailOfThePuzzleAfterAReturnStandsWhereTheFirstOnesDid) {
    playPuzzle(2, 2);
    const auto& thumbnail = *p->_setSmImg;
    const double x = thumbnail.x(), y = thumbnail.y(), scale = thumbnail.scaleX();
    const double frameW = p->_setSm->width(), frameH = p->_setSm->height();
    EXPECT_NEAR(2 * x + thumbnail.width(), frameW, 1e-6);
    EXPECT_NEAR(2 * y + thumbnail.height(), frameH, 1e-6);
    p->reDialogShow();
    clickOn(*checkButton("modoru"));
    ASSERT_EQ(m->StageIndex, m->StageIndex_Main);

    playPuzzle(4, 3);
    EXPECT_DOUBLE_EQ(thumbnail.x(), x);
    EXPECT_DOUBLE_EQ(thumbnail.y(), y);
    EXPECT_DOUBLE_EQ(thumbnail.scaleX(), scale);
    EXPECT_DOUBLE_EQ(p->_setSm->width(), frameW);
    EXPECT_DOUBLE_EQ(p->_setSm->height(), frameH);
}

TEST_F(PuzzleMenus, TheMenuTextsShowCountAndPoints) {
    m->_PazzlePoint = 42;
    playPuzzle(4, 3);
    auto text = [&](const char* field) { return m->getClip2TextF(p->_setMenuDialog, field)->text(); };
    EXPECT_EQ(text(pz::kPieceCountText), "12");
    EXPECT_EQ(text(pz::kGetPointsText), "15");
    EXPECT_EQ(text(pz::kPlayerPointsText), "42");
}

// The return check stands at the pointer in the window's pixels, moved back only where it would
// leave the design stage's right or bottom edge.
TEST_F(PuzzleMenus, ReturnCheckClampedToTheRightAndBottomEdges) {
    h.driver->resize(1600, 1108);  // window pixels are design units
    playPuzzle(2, 2);
    const double w = p->_returnCheckDialog->width(), hgt = p->_returnCheckDialog->height();
    struct Case {
        double x, y, wantX, wantY;
    };
    const Case cases[] = {
        {5, 5, 5, 5}, {1590, 1100, 1600 - w, 1108 - hgt}, {1590, 10, 1600 - w, 10}, {10, 1100, 10, 1108 - hgt},
        {1600 - w, 1108 - hgt, 1600 - w, 1108 - hgt}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        h.driver->move(c.x, c.y);
        p->reDialogShow();
        EXPECT_DOUBLE_EQ(p->_returnCheckDialog->x(), c.wantX);
        EXPECT_DOUBLE_EQ(p->_returnCheckDialog->y(), c.wantY);
        EXPECT_TRUE(p->_returnCheckDialog->visible());
    }
}

TEST_F(PuzzleMenus, ReturnCheckPlacedWithWindowPixelsInAScaledWindow) {
    playPuzzle(2, 2);
    h.driver->move(300, 200);
    p->reDialogShow();
    EXPECT_EQ(p->_returnCheckDialog->x(), 300);
    EXPECT_EQ(p->_returnCheckDialog->y(), 200);
}

}  // namespace

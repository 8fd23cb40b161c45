// The whole game played through by clicks over two games that share their saves: a new game in
// slot 0 from the title, the story read to the map, a puzzle started from a chip of the map,
// half solved, stored in the puzzle box and saved from the puzzle's menu; the game ended; a
// fresh game loads slot 0 from the title, finds the map's levels and position, the points and
// the stored puzzle, takes the puzzle out of the box through the chip's stored-puzzle dialog and
// solves it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameHarness.h"
#include "flow/FlowSteps.h"
#include "fw/core/Clock.h"
#include "map/EveMap.h"
#include "map/MapNames.h"
#include "map/MapOnStage.h"
#include "puzzle/GamePazzle.h"
#include "puzzle/PuzzleNames.h"
#include "puzzle/PuzzleSteps.h"
#include "puzzle/SaveMoment.h"
#include "save/SaveNames.h"
#include "shell/Main.h"
#include "shell/ShellNames.h"
#include "shell/TextParse.h"
#include "shell/TitleSteps.h"

namespace {

using namespace gametest;
namespace mn = names::map;
namespace sv = names::save;

// Picks save slot n on the save screen and confirms.
void confirmSlot(GameHarness& h, int slot) {
    tap(h, std::string(sv::kOverlayName) + "/" + sv::kSlotButtonPrefix + std::to_string(slot));
    tap(h, std::string(sv::kDialogName) + "/" + sv::kYes);
}

// Cuts the puzzle in front to its last piece, as the passes of the game do.
GamePazzle& cutPuzzleInFront(GameHarness& h, Main& m) {
    for (int pass = 0; pass < 1000 && m._setLoading->visible(); ++pass) h.driver->frames(1);
    EXPECT_FALSE(m._setLoading->visible());
    h.driver->frames(1);
    return *m._bornPazzle;
}

// Passes until the automatic save's indicator has played and hidden itself.
void untilIndicatorHides(GameHarness& h, Main& m) {
    for (int pass = 0; pass < 2000 && m._AutoSaveMC && m._AutoSaveMC->visible(); ++pass) h.driver->frames(1);
    ASSERT_FALSE(m._AutoSaveMC && m._AutoSaveMC->visible());
}

// The placed pieces a stored puzzle text holds (its second line, field 0).
int placedIn(const std::string& puzzleText) {
    const auto lines = textparse::split(puzzleText, '\n');
    return lines.size() > 1 ? textparse::parseInt(textparse::split(lines[1], ',').at(0)) : -1;
}

TEST(SavedGamePlayThrough, AStoredPuzzleOutlivesTheGameAndIsSolvedAfterTheLoad) {
    SaveFolder folder;
    std::vector<std::string> mapSaved;
    int points = 0, pieces = 0, half = 0;
    std::string stored;
    {
        GameHarness h;
        Main& m = *h.start();
        clickOn(h, *m._setTitle->getChildByName(names::shell::kStartButton));
        confirmSlot(h, 0);
        ASSERT_EQ(m.StageIndex, m.StageIndex_Event);
        ASSERT_EQ(m._autosave_sid, "0");
        readToTheMap(h, m, "comic");
        ASSERT_EQ(m.StageIndex, m.StageIndex_Main);
        EveMap& map = *m._bornEveMap;
        finishMapPasses(h, map);

        // A puzzle from the chip of the story's first event, half solved.
        auto chip = mapChip(m, map, kPuzzleFile, kPuzzleEvent);
        ASSERT_TRUE(chip);
        scrollToAndClick(h, m, map, *chip);
        clickCommand(h, m, itemPart(m, map, mn::kItemMain), "pazzle");
        ASSERT_EQ(m.StageIndex, m.StageIndex_Pazzle);
        GamePazzle& p = cutPuzzleInFront(h, m);
        pieces = p.wcount * p.hcount;
        half = pieces / 2;
        ASSERT_GT(half, 0);
        placePieces(h, p, half);
        ASSERT_EQ(p._ok_p_count, half);
        // Points as earlier puzzles would have left them (none is solved yet in this game).
        m.setPazzlePoint(321);

        // Stored in the empty slot 1 of the puzzle box, opened from the puzzle's menu.
        tap(h, std::string(names::puzzle::kButtonPrefix) + "pazzleBox");
        ASSERT_TRUE(m._savePazzleBox->visible());
        ASSERT_EQ(m._savePazzleBox->parent(), m._myStage.get());
        tap(h, "box_1/save_1");
        stored = m.LoadTmp("pazzle_1_pazzle");
        EXPECT_EQ(placedIn(stored), half);
        clickWhereReached(h, *m._savePazzleBox->getChildByName(sv::kClose));
        EXPECT_EQ(m._savePazzleBox->parent(), nullptr);

        // Saved from the menu once the indicator of the box's own save has played, at a moment
        // of its own, which the stage file then bears.
        untilIndicatorHides(h, m);
        fw::setLocalClock(saveMoment);
        tap(h, std::string(names::puzzle::kButtonPrefix) + "save");
        EXPECT_TRUE(m._AutoSaveMC && m._AutoSaveMC->visible());
        EXPECT_TRUE(m.Load("0_save").starts_with("2024-01-31,21:05:09,")) << m.Load("0_save");
        mapSaved = map.SaveGet();
        points = m._PazzlePoint;
        ASSERT_EQ(points, 321);
    }

    GameHarness h;
    Main& m = *h.start();
    clickOn(h, *m._setTitle->getChildByName(names::shell::kLoadButton));
    confirmSlot(h, 0);
    // Saved with the puzzle in front: the game goes on from the map.
    ASSERT_EQ(m.StageIndex, m.StageIndex_Main);
    EXPECT_EQ(m._saveBox->parent(), nullptr);
    EveMap& map = *m._bornEveMap;
    finishMapPasses(h, map);
    EXPECT_FALSE(m._setLoading->visible());
    EXPECT_EQ(map.SaveGet(), mapSaved);
    EXPECT_EQ(m._PazzlePoint, points);
    EXPECT_EQ(m.LoadTmp("pazzle_1_pazzle"), stored);
    // Slot 0 holds the puzzle as the save left it, which is where slot 1 stopped too.
    EXPECT_EQ(placedIn(m.LoadTmp("pazzle_0_pazzle")), half);

    // The chip's puzzle is stored: the map offers to go on with it, through the puzzle box.
    auto chip = mapChip(m, map, kPuzzleFile, kPuzzleEvent);
    ASSERT_TRUE(chip);
    scrollToAndClick(h, m, map, *chip);
    clickCommand(h, m, itemPart(m, map, mn::kItemMain), "pazzle");
    ASSERT_TRUE(map._PazzleSpoolDialog->visible());
    clickCommand(h, m, map._PazzleSpoolDialog, "continue");
    ASSERT_TRUE(m._savePazzleBox->visible());
    // Opened from the map: no slot offers to store.
    EXPECT_FALSE(shown(h, "box_1/save_1"));
    tap(h, "box_1/load_1");
    tap(h, std::string(sv::kTakeOutDialog) + "/" + sv::kYes);

    ASSERT_EQ(m.StageIndex, m.StageIndex_Pazzle);
    GamePazzle& p = cutPuzzleInFront(h, m);
    EXPECT_EQ(p.wcount * p.hcount, pieces);
    EXPECT_EQ(p._ok_p_count, half);
    placePieces(h, p, pieces);
    EXPECT_EQ(p._ok_p_count, pieces);
    EXPECT_TRUE(p._PazzleOk->visible());
    EXPECT_EQ(m._PazzlePoint, points + m.getJPoint4PCount(pieces));
    // Taking out leaves the puzzle in its slot.
    EXPECT_EQ(m.LoadTmp("pazzle_1_pazzle"), stored);
}

}  // namespace

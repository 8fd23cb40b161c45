// The completion: the shell told before the points are added, the play surface hidden, the
// finished picture with its fireworks, the points clamped by the shell, the two stages of the
// completion clip and its buttons, and the completion run again by a click on the pile area.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PuzzleSteps.h"
#include "fw/Trace.h"
#include "puzzle/PuzzleNames.h"

namespace {

using namespace gametest;
namespace pz = names::puzzle;

struct PuzzleCompletion : PuzzlePlayFixture {
    std::string text(const char* field) const {
        return m->getClip2TextF4Sprite(p->_PazzleOkButton2, field)->text();
    }
    fw::DisplayObjectPtr completionButton(const char* command) const {
        return p->_PazzleOkButton2->getChildByName(std::string(pz::kButtonPrefix) + command);
    }
};

TEST_F(PuzzleCompletion, TheLastPlacementTellsTheShellThenAddsThePoints) {
    playPuzzle(4, 3);
    m->_PazzlePoint = 100;
    // Each trace line with the points at that moment: the order of the calls shows in them.
    std::vector<std::pair<std::string, int>> lines;
    fw::setTraceSink([&](std::string_view line) { lines.emplace_back(line, m->_PazzlePoint); });
    solve();
    auto pointsAt = [&](const std::string& part) {
        for (const auto& [line, points] : lines)
            if (line.find(part) != std::string::npos) return points;
        return -1;
    };
    EXPECT_EQ(pointsAt("|pazzle|PazzleEnd"), 100);
    EXPECT_EQ(pointsAt("|okPazzle"), 100);
    EXPECT_EQ(m->_PazzlePoint, 100 + m->getJPoint4PCount(12));
    EXPECT_EQ(p->_ok_PazzlePoint, 15);
    EXPECT_EQ(text(pz::kTotalPointsText), "115");
    EXPECT_EQ(text(pz::kGainedPointsText), "15");

    // The play surface gives way to the first stage.
    for (const auto& hidden : {p->_P, p->_PS}) EXPECT_FALSE(hidden->visible());
    for (const auto& hidden : {p->_Stage, p->MouseTar, p->_setSm, p->_PazzleOkButton2}) EXPECT_FALSE(hidden->visible());
    EXPECT_TRUE(p->_PazzleOkButton1->visible());
    EXPECT_TRUE(p->_PazzleOk->visible());
    EXPECT_TRUE(p->_PazzleOk->isPlaying());
    EXPECT_FALSE(p->StageTimer->running());
    EXPECT_EQ(p->motoBm->parent(), p->_PazzleImg.get());
    EXPECT_EQ(p->_PazzleImg->numChildren(), 1);
    for (int i = 1; i <= 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(p->_hanabi[i]->visible());
        EXPECT_TRUE(p->_hanabi[i]->isPlaying());
    }
}

TEST_F(PuzzleCompletion, TheTotalShownIsTheShellsClampedOne) {
    playPuzzle(5, 4);
    m->_PazzlePoint = 99990;
    solve();
    EXPECT_EQ(m->_PazzlePoint, 99999);
    EXPECT_EQ(text(pz::kTotalPointsText), "99999");
    EXPECT_EQ(text(pz::kGainedPointsText), "26");
}

TEST_F(PuzzleCompletion, TheFirstButtonLeadsToTheSecondStage) {
    playPuzzle(2, 2);
    solve();
    h.driver->frames(2);
    ASSERT_TRUE(p->_PazzleOk->isPlaying());
    const int effectsBefore = effects();
    clickOn(*p->_PazzleOkButton1);
    EXPECT_EQ(effects(), effectsBefore);  // the completion's buttons play no effect
    EXPECT_FALSE(p->_PazzleOk->isPlaying());
    EXPECT_EQ(p->_PazzleOk->currentFrame(), p->_PazzleOk->totalFrames() - 1);
    EXPECT_TRUE(p->_PazzleOkButton2->visible());
    EXPECT_FALSE(p->_PazzleOkButton1->visible());
    EXPECT_TRUE(p->_hanabi[1]->isPlaying());

    h.traces.clear();
    clickOn(*completionButton("save"));
    EXPECT_EQ(traceCount("|ClickSave"), 1);
    EXPECT_FALSE(p->_returnCheckDialog->visible());
    EXPECT_TRUE(p->_PazzleOkButton2->visible());
    clickOn(*completionButton("main"));
    EXPECT_TRUE(p->_returnCheckDialog->visible());
    EXPECT_EQ(effects(), effectsBefore);
}

// After the completion every click that reaches the pile area runs it again, points included.
TEST_F(PuzzleCompletion, AClickOnThePileAreaCompletesAgain) {
    playPuzzle(2, 2);
    solve();
    clickOn(*p->_PazzleOkButton1);
    const int points = m->_PazzlePoint;
    h.traces.clear();
    // The pile area stays shown under the completion clip; the click reaches it where the
    // clip's art leaves it uncovered, and the handler is the pile area's either way.
    fw::MouseEvent click(fw::MouseEvent::CLICK, true, 0, 0, 0, 0, false);
    p->_StageP->dispatchEvent(click);
    EXPECT_EQ(traceCount("|okPazzle"), 1);
    EXPECT_EQ(m->_PazzlePoint, points + p->_ok_PazzlePoint);
    EXPECT_TRUE(p->_PazzleOkButton1->visible());
    EXPECT_FALSE(p->_PazzleOkButton2->visible());
    EXPECT_EQ(p->_PazzleOk->currentFrame(), 1);
}

// Picking up the piece whose placement completes the puzzle names the completion to be drawn
// ahead: the fireworks' frames and the completion clip, made in the passes that follow
// and then let go; picking it up again names nothing more. An earlier piece names nothing.
TEST_F(PuzzleCompletion, TheCompletingPieceNamesTheCompletionToBeDrawnAhead) {
    h.backend->setPresentsFrames(true);  // drawn ahead only where frames are drawn
    playPuzzle(2, 2);
    h.loop->drawAhead({});
    placePieces(h, *p, 2);
    auto pickTopmost = [&] {
        auto pile = reachablePile();
        ASSERT_FALSE(pile.empty());
        clickOn(*pile.front());
        ASSERT_TRUE(p->MouseTar->visible());
    };
    pickTopmost();
    EXPECT_EQ(h.loop->aheadHeld(), 0u) << "two pieces are left";
    ASSERT_NO_FATAL_FAILURE(clickOn(*onBoard(p->MouseTarName)));
    ASSERT_EQ(p->_ok_p_count, 3);

    pickTopmost();
    EXPECT_EQ(h.loop->aheadHeld(), 2u);  // the fireworks' frames and the completion clip
    int passes = 0;
    while (h.loop->aheadHeld() > 0 && passes < 60) {
        h.driver->frames(1);
        ++passes;
    }
    EXPECT_EQ(h.loop->aheadHeld(), 0u) << "still held after " << passes << " passes";

    // Put back on the pile and picked up again.
    fw::MouseEvent click(fw::MouseEvent::CLICK, true, 0, 0, 0, 0, false);
    p->_StageP->dispatchEvent(click);
    ASSERT_FALSE(p->MouseTar->visible());
    pickTopmost();
    EXPECT_EQ(h.loop->aheadHeld(), 0u);
    clickOn(*onBoard(p->MouseTarName));
    EXPECT_TRUE(p->_PazzleOk->visible());
}

TEST_F(PuzzleCompletion, StoppingHidesTheFireworksAtTheirLabel) {
    playPuzzle(2, 2);
    solve();
    h.driver->frames(3);
    p->PazzleOkStop();
    EXPECT_FALSE(p->_PazzleOk->visible());
    for (int i = 1; i <= 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(p->_hanabi[i]->visible());
        EXPECT_FALSE(p->_hanabi[i]->isPlaying());
        EXPECT_EQ(p->_hanabi[i]->currentLabel(), pz::kFireworkLabel);
    }
}

}  // namespace

// The play of a cut puzzle, by clicks: picking a piece up, the follower, swapping, dropping on
// the pile, placing by the slot's name, and picking a placed piece up again.
#include <gtest/gtest.h>

#include <vector>

#include "PuzzleSteps.h"

namespace {

using namespace gametest;

struct PuzzlePlay : PuzzlePlayFixture {
    // Holder hidden and forgotten, follower stopped.
    void expectNothingHeld() {
        EXPECT_FALSE(p->MouseTar->visible());
        EXPECT_EQ(p->MouseTarName, "");
        EXPECT_FALSE(p->StageTimer->running());
    }
};

std::vector<int> pos(const fw::DisplayObject& piece) { return {int(piece.x()), int(piece.y())}; }

TEST_F(PuzzlePlay, PickUpFollowsThePointerAndDropPutsTheCornerUnderIt) {
    playPuzzle(3, 2);
    auto a = onTop("p1_0");
    ASSERT_NE(a, nullptr);
    const auto stored = p->getSpoolPos("p1_0");
    clickOn(*a);
    EXPECT_EQ(a->parent(), p->MouseTar.get());
    EXPECT_EQ(p->MouseTarName, "p1_0");
    EXPECT_EQ(p->getMP(), a);
    EXPECT_TRUE(p->MouseTar->visible());
    EXPECT_TRUE(p->StageTimer->running());
    EXPECT_EQ(a->x(), 0);
    EXPECT_EQ(a->y(), 0);
    EXPECT_EQ(p->getSpoolPos("p1_0"), stored);  // the pick-up itself records nothing

    h.driver->move(400, 300);
    h.driver->wait(30);
    EXPECT_DOUBLE_EQ(p->MouseTar->x(), p->_setGame->mouseX() + 10);
    EXPECT_DOUBLE_EQ(p->MouseTar->y(), p->_setGame->mouseY() + 10);

    // A drop on the pile area puts the piece's corner under the pointer, in pile coordinates.
    clickOn(*p->_StageP);
    EXPECT_EQ(a->parent(), p->_P.get());
    EXPECT_EQ(p->_P->getChildIndex(a), p->_P->numChildren() - 1);
    EXPECT_DOUBLE_EQ(a->x(), p->_P->mouseX());
    EXPECT_DOUBLE_EQ(a->y(), p->_P->mouseY());
    EXPECT_EQ(p->getSpoolPos("p1_0"), pos(*a));
    expectNothingHeld();
}

TEST_F(PuzzlePlay, ClickingAnotherPieceSwapsItWithTheHeldOne) {
    playPuzzle(3, 2);
    auto a = onTop("p0_0");
    clickOn(*a);
    auto b = onTop("p2_1");
    const double bx = b->x(), by = b->y();
    clickOn(*b);
    EXPECT_EQ(a->parent(), p->_P.get());
    EXPECT_EQ(a->x(), bx);
    EXPECT_EQ(a->y(), by);
    EXPECT_EQ(p->getSpoolPos("p0_0"), pos(*a));
    EXPECT_EQ(b->parent(), p->MouseTar.get());
    EXPECT_EQ(p->MouseTarName, "p2_1");
    EXPECT_EQ(p->MouseTar->numChildren(), 1);
}

TEST_F(PuzzlePlay, OnlyTheSlotOfTheHeldPiecePlacesIt) {
    playPuzzle(3, 2);
    auto a = onTop("p1_1");
    // A slot clicked with nothing held places nothing.
    clickOn(*onBoard("p0_0"));
    EXPECT_EQ(p->_ok_p_count, 0);

    clickOn(*a);
    clickOn(*onBoard("p0_0"));
    EXPECT_EQ(p->_ok_p_count, 0);
    EXPECT_EQ(a->parent(), p->MouseTar.get());

    auto slot = onBoard("p1_1");
    clickOn(*slot);
    EXPECT_EQ(p->_ok_p_count, 1);
    EXPECT_EQ(a->parent(), p->_PS.get());
    EXPECT_EQ(a->x(), slot->x());
    EXPECT_EQ(a->y(), slot->y());
    EXPECT_EQ(slot->parent(), nullptr);
    EXPECT_FALSE(slot->visible());
    EXPECT_EQ(p->getSpoolOkP("p1_1"), 1);
    expectNothingHeld();
}

TEST_F(PuzzlePlay, APlacedPieceCanBePickedUpButNotPlacedAgain) {
    playPuzzle(2, 2);
    auto a = onTop("p0_0");
    clickOn(*a);
    clickOn(*onBoard("p0_0"));
    ASSERT_EQ(p->_ok_p_count, 1);

    clickOn(*a);  // on the board now
    EXPECT_EQ(a->parent(), p->MouseTar.get());
    EXPECT_EQ(p->_ok_p_count, 1);
    EXPECT_EQ(p->getSpoolOkP("p0_0"), 1);
    clickOn(*p->_StageP);
    EXPECT_EQ(a->parent(), p->_P.get());
    EXPECT_EQ(p->getSpoolOkP("p0_0"), 1);

    // Its slot is gone; the others still complete the puzzle.
    EXPECT_EQ(onBoard("p0_0"), nullptr);
    for (const char* name : {"p1_0", "p0_1", "p1_1"}) {
        clickOn(*onTop(name));
        clickOn(*onBoard(name));
    }
    EXPECT_EQ(a->parent(), p->_P.get());
    EXPECT_EQ(p->_ok_p_count, 4);
    EXPECT_TRUE(p->_PazzleOk->visible());
}

// A swap with a placed piece: the held piece cannot take the placed one's place, which the
// board covers; it goes back to its own place in the pile, where it can be picked up again, and
// so can the placed one, once dropped or swapped in the pile.
TEST_F(PuzzlePlay, AfterASwapWithAPlacedPieceBothCanBePickedUpAgain) {
    playPuzzle(8, 6);
    auto placed = onTop("p3_2");
    clickOn(*placed);
    clickOn(*onBoard("p3_2"));
    ASSERT_EQ(placed->parent(), p->_PS.get());
    auto held = onTop("p5_5");
    const auto before = pos(*held);
    clickOn(*held);
    clickOn(*placed);
    EXPECT_EQ(placed->parent(), p->MouseTar.get());
    EXPECT_EQ(held->parent(), p->_P.get());
    EXPECT_EQ(pos(*held), before);
    EXPECT_EQ(p->getSpoolPos("p5_5"), before);

    // Picked up where it lies: the placed piece takes its place in the pile.
    clickOn(*held);
    EXPECT_EQ(held->parent(), p->MouseTar.get());
    EXPECT_EQ(placed->parent(), p->_P.get());
    EXPECT_EQ(pos(*placed), before);
    // and is picked up again from there.
    clickOn(*placed);
    EXPECT_EQ(placed->parent(), p->MouseTar.get());
    EXPECT_EQ(held->parent(), p->_P.get());
    EXPECT_EQ(p->MouseTar->numChildren(), 1);
}

TEST_F(PuzzlePlay, ANewPuzzleBeginsWithNothingHeld) {
    playPuzzle(3, 2);
    clickOn(*onTop("p1_0"));
    ASSERT_EQ(p->MouseTarName, "p1_0");
    playPuzzle(3, 2);
    EXPECT_EQ(p->getMP(), nullptr);
    EXPECT_FALSE(p->MouseTar->visible());
    clickOn(*onBoard("p1_0"));
    EXPECT_EQ(p->_ok_p_count, 0);
    clickOn(*onTop("p1_0"));
    EXPECT_EQ(p->MouseTarName, "p1_0");
    EXPECT_NE(p->getMP(), nullptr);
}

}  // namespace

// The driver's state line tells the placed and total pieces while the puzzle is in front, so
// that a script can tell a solved puzzle.
#include "GameState.h"
#include "PuzzleFixture.h"

namespace {

using namespace gametest;

bool ends(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

TEST_F(PuzzleFixture, TheStateLineCountsPiecesOnlyWhileThePuzzleIsInFront) {
    const fw::Stage& stage = *h.loop->stage();
    // The title shows scene 0 too, but no puzzle.
    EXPECT_EQ(headless::gameState(stage).find("pieces="), std::string::npos);

    GamePazzle& p = cutPuzzle(3, 2);
    const std::string line = headless::gameState(stage);
    EXPECT_EQ(line.rfind("scene=0 event=comic.0 points=0 title=", 0), 0u) << line;
    EXPECT_TRUE(ends(line, " pieces=0/6")) << line;
    p._ok_p_count = 6;
    EXPECT_TRUE(ends(headless::gameState(stage), " pieces=6/6"));

    m->endPazzle();
    EXPECT_EQ(headless::gameState(stage).find("pieces="), std::string::npos);
}

}  // namespace

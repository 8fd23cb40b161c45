// The grid rules as plain functions: the allowed grids, the piece geometry against the
// reference numbers, stored sides that may be used, the straight border, the slots' extent and
// where a loose piece can be reached.
#include <gtest/gtest.h>

#include <cmath>

#include "puzzle/PuzzleGrid.h"

namespace {

using namespace puzzle_grid;

struct GeometryCase {
    int width, height, columns, rows;
    double base_wp, base_hp, back_scaleX, back_scaleY, zure, zure2;
    int pieceW, pieceH;
};

TEST(PuzzleGrid, GeometryMatchesTheReferenceNumbers) {
    const GeometryCase cases[] = {
        // The reference: 1917 / 8 and 1326 / 6.
        {1600, 1108, 8, 6, 239.625, 221, 0.658310, 0.607143, 43.119334, 39.767857, 239, 221},
        // No extra pixels below six columns.
        {1600, 1108, 4, 3, 477.25, 442, 477.25 / 364, 442.0 / 364, 65.5 * 477.25 / 364, 65.5 * 442 / 364, 477, 442},
        // Six columns add 8 pixels, twelve add 16.
        {1600, 1108, 6, 6, 1917.0 / 6, 221, 1917.0 / 6 / 364, 0.607143, 65.5 * 1917 / 6 / 364, 39.767857, 319, 221},
        {1600, 1108, 12, 6, 1925.0 / 12, 221, 1925.0 / 12 / 364, 0.607143, 65.5 * 1925 / 12 / 364, 39.767857, 160, 221},
        {1600, 1108, 1, 1, 1909, 1326, 1909.0 / 364, 1326.0 / 364, 65.5 * 1909 / 364, 65.5 * 1326 / 364, 1909, 1326},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.columns) + " x " + std::to_string(c.rows));
        auto g = pieceGeometry(c.width, c.height, c.columns, c.rows, 364, 233);
        EXPECT_DOUBLE_EQ(g.base_wp, c.base_wp);
        EXPECT_DOUBLE_EQ(g.base_hp, c.base_hp);
        EXPECT_NEAR(g.back_scaleX, c.back_scaleX, 5e-7);
        EXPECT_NEAR(g.back_scaleY, c.back_scaleY, 5e-7);
        EXPECT_NEAR(g.zure, c.zure, 5e-7);
        EXPECT_NEAR(g.zure2, c.zure2, 5e-7);
        EXPECT_EQ(int(g.base_wp), c.pieceW);
        EXPECT_EQ(int(g.base_hp), c.pieceH);
    }
}

TEST(PuzzleGrid, ReferenceStepsOfTheEightBySixGrid) {
    auto g = pieceGeometry(1600, 1108, 8, 6, 364, 233);
    EXPECT_NEAR(g.base_wp - g.zure, 196.505666, 5e-7);
    EXPECT_NEAR(g.base_hp - g.zure2, 181.232143, 5e-7);
    // The last rectangles reach past the picture by about 15 and 19 pixels.
    EXPECT_NEAR(7 * (g.base_wp - g.zure) + g.base_wp - 1600, 15.2, 0.1);
    EXPECT_NEAR(5 * (g.base_hp - g.zure2) + g.base_hp - 1108, 19.2, 0.1);
}

TEST(PuzzleGrid, ExtraPixelsGrowByEightEverySixColumns) {
    const int extra[][2] = {{5, 0}, {6, 8}, {11, 8}, {12, 16}, {17, 16}, {18, 24}, {64, 80}};
    for (const auto& [columns, pixels] : extra)
        EXPECT_DOUBLE_EQ(pieceGeometry(100, 100, columns, 64, 364, 233).base_wp * columns, 409.0 + pixels) << columns;
    // Rows never add more than 218.
    EXPECT_DOUBLE_EQ(pieceGeometry(100, 100, 1, 64, 364, 233).base_hp * 64, 318.0);
}

TEST(PuzzleGrid, OnlyGridsOfOneToSixtyFourCellsASideAreAllowed) {
    const struct {
        int columns, rows;
        bool allowed;
    } cases[] = {{1, 1, true}, {64, 64, true}, {8, 6, true}, {0, 6, false}, {8, 0, false},  {65, 6, false},
                 {8, 65, false}, {-1, 3, false}, {3, -1, false}, {INT32_MIN, 1, false}, {1, INT32_MAX, false}};
    for (const auto& c : cases) EXPECT_EQ(gridAllowed(c.columns, c.rows), c.allowed) << c.columns << " x " << c.rows;
}

TEST(PuzzleGrid, StoredSidesAreUsedOnlyWhenAllFourCanBeDrawn) {
    const struct {
        std::vector<int> record;
        bool usable;
    } cases[] = {{{1, 2, 1, 2}, true}, {{3, 3, 3, 3}, true},  {{1, 2, 3}, false},    {{1, 2, 3, 1, 2}, false},
                 {{0, 1, 2, 1}, false}, {{1, 4, 2, 1}, false}, {{1, 2, 1, -1}, false}, {{}, false}};
    for (const auto& c : cases) EXPECT_EQ(storedSidesUsable(c.record), c.usable) << testing::PrintToString(c.record);
}

TEST(PuzzleGrid, ComplementFitsTheNeighbour) {
    EXPECT_EQ(complement(1), 2);
    EXPECT_EQ(complement(2), 1);
    // An unknown neighbour (no entry yet) gives the first shape.
    EXPECT_EQ(complement(0), 1);
}

TEST(PuzzleGrid, TheBorderIsStraightOnEveryOuterSide) {
    const Sides inner{1, 2, 2, 1};
    const struct {
        int w, h, columns, rows;
        Sides expected;
    } cases[] = {
        {1, 1, 3, 3, {1, 2, 2, 1}},  // inside
        {0, 0, 3, 3, {3, 2, 3, 1}},  // top-left corner
        {2, 2, 3, 3, {1, 3, 2, 3}},  // bottom-right corner
        {0, 1, 1, 3, {3, 3, 2, 1}},  // one column: both sides straight
        {1, 0, 3, 1, {1, 2, 3, 3}},  // one row: top and bottom straight
        {0, 0, 1, 1, {3, 3, 3, 3}},  // a single piece
    };
    for (const auto& c : cases) {
        auto s = withBorder(inner, c.w, c.h, c.columns, c.rows);
        EXPECT_EQ(s, c.expected) << c.w << "," << c.h << " of " << c.columns << " x " << c.rows;
    }
}

// The slots stand out by half an overlap on every side of the grid's steps.
TEST(PuzzleGrid, TheSlotsReachHalfAnOverlapPastTheSteps) {
    const auto g = pieceGeometry(1600, 1108, 8, 6, 364, 233);
    const fw::Rectangle slots = slotsExtent(g, 8, 6);
    EXPECT_DOUBLE_EQ(slots.x, -g.zure / 2);
    EXPECT_DOUBLE_EQ(slots.y, -g.zure2 / 2);
    // The last slot's bitmap, 239 × 221, begins 7 steps across and 5 down.
    EXPECT_DOUBLE_EQ(slots.right(), 7 * (g.base_wp - g.zure) - g.zure / 2 + 239);
    EXPECT_DOUBLE_EQ(slots.bottom(), 5 * (g.base_hp - g.zure2) - g.zure2 / 2 + 221);
}

// A loose piece can be picked up where some of it lies on the stage and off the board.
TEST(PuzzleGrid, ALoosePieceIsReachedOnlyOffTheBoardOnTheStage) {
    const fw::Rectangle board(30, 30, 900, 600), stage(0, 0, 1600, 1108);
    const struct {
        fw::Rectangle piece;
        bool reachable;
    } cases[] = {
        {{100, 700, 200, 200}, true},    // below the board
        {{100, 100, 200, 200}, false},   // under the board
        {{30, 30, 900, 600}, false},     // the board's very rectangle
        {{800, 100, 200, 200}, true},    // reaching out to the right
        {{100, 520, 200, 200}, true},    // reaching out below
        {{-300, 700, 200, 200}, false},  // left of the stage
        {{100, 1108, 200, 200}, false},  // below the stage
        {{-150, 100, 200, 200}, true},   // its right part on the stage, left of the board
        {{1500, 1000, 200, 200}, true},  // its corner on the stage
    };
    for (const auto& c : cases)
        EXPECT_EQ(reachableOffBoard(c.piece, board, stage), c.reachable) << c.piece.x << "," << c.piece.y;
}

TEST(PuzzleGrid, PieceNamesPutTheColumnFirst) {
    EXPECT_EQ(pieceName(0, 0), "p0_0");
    EXPECT_EQ(pieceName(2, 1), "p2_1");
    EXPECT_EQ(pieceName(12, 63), "p12_63");
}

}  // namespace

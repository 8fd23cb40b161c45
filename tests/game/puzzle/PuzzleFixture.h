#pragma once

// The real shell with a puzzle started through its flow members, and the steps the tests of
// the puzzle scene share.
#include <gtest/gtest.h>

#include <string>

#include "GameHarness.h"
#include "puzzle/GamePazzle.h"
#include "shell/Main.h"

namespace gametest {

struct PuzzleFixture : ::testing::Test {
    GameHarness h;
    Main* m = nullptr;

    void SetUp() override { m = h.start().get(); }

    // A new puzzle of a story picture (1600 × 1108) with the given grid.
    GamePazzle& startPuzzle(int columns, int rows, const std::string& image = "c01") {
        m->goPazzle("comic", 0, image, columns, rows);
        return *m->_bornPazzle;
    }

    // Runs passes until the cutting has stopped; fails the test after a pass per piece and some.
    void cutAll(GamePazzle& p) {
        const int limit = p.count_max + 4;
        int passes = 0;
        while (p.LoadingTimer->running() && passes < limit) {
            h.driver->frames(1);
            ++passes;
        }
        ASSERT_FALSE(p.LoadingTimer->running()) << "still cutting after " << passes << " passes";
    }

    GamePazzle& cutPuzzle(int columns, int rows) {
        GamePazzle& p = startPuzzle(columns, rows);
        cutAll(p);
        return p;
    }

    std::string loadingText() const { return m->_loadingBox->text(); }
};

}  // namespace gametest

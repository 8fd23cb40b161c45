#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PuzzleFixture.h"
#include "Tap.h"
#include "fw/display/Sprite.h"
#include "fw/display/Stage.h"
#include "fw/media/Mixer.h"
#include "puzzle/GamePazzle.h"
#include "shell/Main.h"

// Steps that the puzzle's play tests take: a puzzle started or resumed through the shell and
// cut whole, its pieces and slots found by name, and clicks where the pointer reaches them.
namespace gametest {

// An event of the built story whose picture the puzzles are cut from.
inline constexpr const char* kPuzzleFile = "comic";
inline constexpr int kPuzzleEvent = 0;
inline constexpr const char* kPuzzleImage = "c01";

// Clicks the object where the pointer's hit test reaches it, as a player would.
inline void clickWhereReached(GameHarness& h, const fw::DisplayObject& object, bool right = false) {
    auto point = headless::findReachablePoint(h.loop->stage(), object);
    ASSERT_TRUE(point) << "no point reaches " << object.name();
    right ? h.driver->rclick(point->x, point->y) : h.driver->click(point->x, point->y);
}

// Every pile piece of the puzzle a click reaches, topmost first.
inline std::vector<fw::SpritePtr> reachablePile(const GameHarness& h, const GamePazzle& p) {
    std::vector<fw::SpritePtr> pieces;
    for (int i = p._P->numChildren() - 1; i >= 0; --i)
        if (auto piece = std::dynamic_pointer_cast<fw::Sprite>(p._P->getChildAt(i));
            piece && headless::findReachablePoint(h.loop->stage(), *piece))
            pieces.push_back(piece);
    return pieces;
}

// On the board layer, a slot or a placed piece of that name: the topmost shown one (a piece
// resumed as placed keeps a hidden slot above it).
inline fw::SpritePtr onBoard(const GamePazzle& p, const std::string& name) {
    for (int i = p._PS->numChildren() - 1; i >= 0; --i)
        if (auto child = p._PS->getChildAt(i); child->name() == name && child->visible())
            return std::dynamic_pointer_cast<fw::Sprite>(child);
    return nullptr;
}

// Places pieces by clicks as a player would, a piece the pointer reaches in the pile and then
// its slot, until count more are placed or the pile is empty.
inline void placePieces(GameHarness& h, GamePazzle& p, int count) {
    for (int placed = 0, guard = 0; placed < count && guard < 5000 && p._P->numChildren() > 0; ++guard) {
        auto pile = reachablePile(h, p);
        ASSERT_FALSE(pile.empty()) << "no pile piece can be reached";
        const std::string name = pile.front()->name();
        clickWhereReached(h, *pile.front());
        ASSERT_EQ(p.MouseTarName, name);
        auto slot = onBoard(p, name);
        ASSERT_NE(slot, nullptr) << name;
        clickWhereReached(h, *slot);
        if (!p._P->getChildByName(name)) ++placed;
    }
}

// The fixture of the play tests: the title taken away so that nothing but the puzzle answers
// the pointer, and `p` the scene of the puzzle in front.
struct PuzzlePlayFixture : PuzzleFixture {
    void SetUp() override {
        PuzzleFixture::SetUp();
        m->RemoveTitle();
    }

    // A new puzzle through the shell, cut to its last piece.
    void playPuzzle(int columns, int rows) {
        p = &cutPuzzle(columns, rows);
        h.driver->frames(1);
    }

    // A stored puzzle through the shell, cut to its last piece.
    void resume(const std::string& text) {
        m->loadGoPazzle(text);
        p = m->_bornPazzle.get();
        ASSERT_NE(p, nullptr);
        cutAll(*p);
        h.driver->frames(1);
    }

    fw::SpritePtr pilePiece(const std::string& name) const {
        return std::dynamic_pointer_cast<fw::Sprite>(p->_P->getChildByName(name));
    }
    // The pile piece of that name brought to the top of the pile, where a click reaches it: the
    // random depths of the cutting may bury it under others.
    fw::SpritePtr onTop(const std::string& name) const {
        auto piece = pilePiece(name);
        if (piece) p->_P->addChild(piece);
        return piece;
    }
    fw::SpritePtr onBoard(const std::string& name) const { return gametest::onBoard(*p, name); }

    // Clicks the object where the pointer's hit test reaches it, as a player would.
    void clickOn(const fw::DisplayObject& object, bool right = false) { clickWhereReached(h, object, right); }

    // Every pile piece a click reaches, topmost first.
    std::vector<fw::SpritePtr> reachablePile() const { return gametest::reachablePile(h, *p); }

    // Solves the puzzle by clicks as a player would.
    void solve() { placePieces(h, *p, p->_P->numChildren()); }

    int effects() const { return fw::Mixer::process().playingCount(); }

    int traceCount(const std::string& part) const {
        int n = 0;
        for (const auto& t : h.traces) n += t.find(part) != std::string::npos ? 1 : 0;
        return n;
    }

    GamePazzle* p = nullptr;
};

}  // namespace gametest

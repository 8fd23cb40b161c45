// The driver's tap, tap? and state on a small stage: which object a path names, where the
// click lands, and the errors that stop a script.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <stdexcept>

#include "Harness.h"
#include "Script.h"
#include "fw/display/Sprite.h"
#include "fw/events/Event.h"

namespace {

class TapTest : public ::testing::Test {
protected:
    // A named sprite drawn as a rectangle, counting the clicks that reach it.
    fw::SpritePtr box(fw::DisplayObjectContainer& parent, const std::string& name, double x, double y, double w,
                      double h) {
        auto s = fw::Sprite::create();
        s->setName(name);
        s->setX(x);
        s->setY(y);
        s->addChild(fwtest::rectShape(0, 0, w, h));
        s->addEventListener(fw::MouseEvent::CLICK, fw::Listener([this, raw = s.get()](fw::Event&) { ++clicks[raw]; }));
        parent.addChild(s);
        return s;
    }

    // Runs a one-line script; gives the error's text, empty when it ran through.
    std::string run(const std::string& line) {
        std::ostringstream out;
        try {
            headless::runScript(headless::parseScript(line + "\n", "t.txt"), *h.driver, out,
                                {h.loop->stage(), [] { return std::string("scene=1 event=comic.0 points=0 title=none"); }});
        } catch (const std::exception& e) {
            return e.what();
        }
        printed = out.str();
        return "";
    }

    fwtest::Harness h{200, 100};
    std::map<const fw::DisplayObject*, int> clicks;
    std::string printed;
};

}  // namespace

TEST_F(TapTest, PathsFindTheTopmostVisibleMatchAtAnyDepth) {
    auto lower = box(h.stage(), "panel", 0, 0, 100, 100);
    auto lowerOk = box(*lower, "ok", 10, 10, 20, 20);
    auto upper = box(h.stage(), "panel", 100, 0, 100, 100);
    auto deep = box(*box(*upper, "frame", 0, 0, 60, 60), "ok", 10, 10, 20, 20);

    EXPECT_EQ(run("tap ok"), "");
    EXPECT_EQ(clicks[deep.get()], 1) << "the topmost of two matches";
    EXPECT_EQ(run("tap panel/ok"), "");
    EXPECT_EQ(clicks[deep.get()], 2) << "found at any depth below its panel";

    upper->setVisible(false);
    EXPECT_EQ(run("tap? panel/ok"), "");
    EXPECT_EQ(clicks[lowerOk.get()], 1) << "a hidden match gives way to the visible one";
    EXPECT_EQ(clicks[deep.get()], 2);
}

TEST_F(TapTest, ClicksTheCentreOrTheNearestPointThePointerReaches) {
    auto target = box(h.stage(), "target", 20, 20, 60, 40);
    EXPECT_EQ(run("tap target"), "");
    EXPECT_EQ(clicks[target.get()], 1);

    // The centre covered: the click lands on a free part of the target, not on the cover.
    auto lid = box(h.stage(), "lid", 40, 30, 20, 20);
    EXPECT_EQ(run("tap target"), "");
    EXPECT_EQ(clicks[target.get()], 2);
    EXPECT_EQ(clicks[lid.get()], 0);

    // Half off the stage: the part on it is clicked.
    auto edge = box(h.stage(), "edge", 180, 80, 60, 60);
    EXPECT_EQ(run("tap edge"), "");
    EXPECT_EQ(clicks[edge.get()], 1);
}

TEST_F(TapTest, WhatCannotBeTappedStopsTapAndNotTapQuestion) {
    auto hiddenParent = box(h.stage(), "hiddenParent", 0, 0, 50, 50);
    box(*hiddenParent, "inHidden", 0, 0, 10, 10);
    hiddenParent->setVisible(false);
    box(h.stage(), "far", 500, 500, 10, 10);
    auto under = box(h.stage(), "under", 100, 10, 30, 30);
    box(h.stage(), "cover", 90, 0, 60, 60);

    struct Case {
        const char* path;
        const char* why;
    };
    const Case cases[] = {
        {"nosuch", "matches nothing on the stage"},
        {"hiddenParent/inHidden", "is hidden"},
        {"far", "is off the stage"},
        {"under", "has no point the pointer reaches (something covers it)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(run(std::string("tap ") + c.path), std::string("line 1: tap \"") + c.path + "\" " + c.why);
        // tap? clicks nothing and goes on, so that a loop may try what is not there or not reachable.
        EXPECT_EQ(run(std::string("tap? ") + c.path), "");
    }
    EXPECT_EQ(clicks[under.get()], 0);
}

// Of several matches the topmost one the pointer reaches is clicked: a twin drawn above but
// covered (a map chip's mini twin under the thumb) gives way to one that a player can click.
TEST_F(TapTest, SeveralMatchesTakeTheTopmostThePointerReaches) {
    auto chip = box(h.stage(), "chip", 10, 10, 40, 40);
    auto mini = box(*box(h.stage(), "mini", 100, 50, 40, 40), "chip", 0, 0, 10, 10);
    auto thumb = box(h.stage(), "thumb", 90, 40, 60, 60);
    EXPECT_EQ(run("tap chip"), "");
    EXPECT_EQ(clicks[chip.get()], 1);
    EXPECT_EQ(clicks[mini.get()], 0);
    EXPECT_EQ(clicks[thumb.get()], 0);

    // None reachable: tap stops, tap? clicks nothing.
    box(h.stage(), "lid", 0, 0, 60, 60);
    EXPECT_EQ(run("tap chip"), "line 1: tap \"chip\" has no point the pointer reaches (something covers it)");
    EXPECT_EQ(run("tap? chip"), "");
    EXPECT_EQ(clicks[chip.get()], 1);
    EXPECT_EQ(clicks[mini.get()], 0);
}

// A plain bitmap or shape is reached at a point on it where the hit test gives its container,
// as the pointer's events go: `tap p0_0/bmp` lifts the pile's piece, not the board's slot of
// the same name above it, whose layer lets the pointer through.
TEST_F(TapTest, APlainShapeIsReachedWhereTheHitGivesItsContainer) {
    auto piece = box(*box(h.stage(), "pile", 0, 0, 200, 100), "p0_0", 20, 20, 40, 40);
    piece->getChildAt(0)->setName("bmp");
    auto boardLayer = box(h.stage(), "board", 0, 0, 200, 60);
    boardLayer->removeChildAt(0);
    boardLayer->setMouseEnabled(false);
    boardLayer->setMouseChildren(false);
    auto slot = box(*boardLayer, "p0_0", 20, 20, 40, 40);
    slot->getChildAt(0)->setName("bmp");
    EXPECT_EQ(run("tap p0_0/bmp"), "");
    EXPECT_EQ(clicks[piece.get()], 1);
    EXPECT_EQ(clicks[slot.get()], 0);

    // A shape in a container the pointer passes through is never reached.
    boardLayer->setMouseChildren(true);
    slot->setMouseEnabled(false);
    piece->setMouseEnabled(false);
    EXPECT_EQ(run("tap? p0_0/bmp"), "");
    EXPECT_EQ(clicks[piece.get()] + clicks[slot.get()], 1);
}

TEST_F(TapTest, ScriptsNameBadPathsAndStatePrintsTheGamesLine) {
    for (const char* bad : {"tap a//b", "tap /a", "tap? a/"}) {
        SCOPED_TRACE(bad);
        try {
            headless::parseScript(std::string("wait 1\n") + bad + "\n", "t.txt");
            ADD_FAILURE() << "accepted";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find("line 2: "), std::string::npos) << e.what();
        }
    }
    EXPECT_THROW(headless::parseScript("tap\n", "t.txt"), std::runtime_error);
    EXPECT_THROW(headless::parseScript("state now\n", "t.txt"), std::runtime_error);

    EXPECT_EQ(run("state"), "");
    EXPECT_EQ(printed, "scene=1 event=comic.0 points=0 title=none\n");
    // Without a game to read, state says so instead of printing nothing.
    std::ostringstream out;
    try {
        headless::runScript(headless::parseScript("state\n", "t.txt"), *h.driver, out);
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()), "line 1: state: no game to read");
    }
}

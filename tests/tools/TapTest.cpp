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

TEST_F(TapTest, WhatCannotBeTappedStopsTapAndOnlySomeOfItTapQuestion) {
    auto hiddenParent = box(h.stage(), "hiddenParent", 0, 0, 50, 50);
    box(*hiddenParent, "inHidden", 0, 0, 10, 10);
    hiddenParent->setVisible(false);
    box(h.stage(), "far", 500, 500, 10, 10);
    auto under = box(h.stage(), "under", 100, 10, 30, 30);
    box(h.stage(), "cover", 90, 0, 60, 60);

    struct Case {
        const char* path;
        const char* why;
        bool tapQuestionSkips;  // no such object: tap? does nothing
    };
    const Case cases[] = {
        {"nosuch", "matches nothing on the stage", true},
        {"hiddenParent/inHidden", "is hidden", true},
        {"far", "is off the stage", true},
        {"under", "has no point the pointer reaches", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(run(std::string("tap ") + c.path),
                  std::string("line 1: tap \"") + c.path + "\" " + c.why + (c.tapQuestionSkips ? "" : " (something covers it)"));
        std::string question = run(std::string("tap? ") + c.path);
        if (c.tapQuestionSkips)
            EXPECT_EQ(question, "");
        else
            EXPECT_NE(question.find(std::string("line 1: tap? \"") + c.path + "\""), std::string::npos) << question;
    }
    EXPECT_EQ(clicks[under.get()], 0);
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

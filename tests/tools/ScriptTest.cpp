// The headless driver's scripts: every run ends, and an empty stage is refused by name.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <sstream>
#include <stdexcept>

#include "Harness.h"
#include "Script.h"
#include "fw/Error.h"
#include "fw/core/Files.h"
#include "fw/display/BitmapData.h"

namespace {

// Returns the text of the std::runtime_error that parsing throws, or an empty string when the
// script parses; other exception types are not caught here.
std::string parseError(const std::string& script) {
    try {
        headless::parseScript(script, "t.txt");
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "";
}

// Values that would keep the virtual clock running for ever, or longer than the stated bound.
TEST(Script, RefusesWaitsAndCountsBeyondTheBound) {
    struct Case {
        const char* script;
        const char* message;
    };
    for (const Case& c : {Case{"wait inf", "'inf' is not a number"}, Case{"wait nan", "'nan' is not a number"},
                          Case{"wait 1e300", "'1e300' is not between 0 and 3600000"},
                          Case{"wait -5", "'-5' is not between 0"},
                          Case{"frames 216001", "'216001' is not between 0 and 216000"},
                          Case{"frames 2.5", "'2.5' is not a whole number"},
                          Case{"resize 16385 10", "'16385' is not between 0 and 16384"},
                          Case{"move 1 inf", "'inf' is not a number"}}) {
        SCOPED_TRACE(c.script);
        std::string message = parseError(std::string("title\n") + c.script);
        EXPECT_NE(message.find(std::string("line 2: ") + c.message), std::string::npos) << message;
    }
    // The bounds themselves are accepted; move takes any finite number, negative or very large.
    EXPECT_EQ(parseError("wait 3600000\nframes 216000\nresize 0 0\nmove -5 1e9\n"), "");
}

TEST(Script, ShotOfAnEmptyStageIsAClearErrorAndTheRunGoesOnWhenItGrowsAgain) {
    fwtest::Harness h(40, 30);
    h.stage().addChild(fwtest::rectShape(0, 0, 10, 10));
    std::ostringstream out;
    // Shrinking the stage to 0 x 0 and running two frames leaves nothing to capture when the shot
    // line runs.
    auto empty = headless::parseScript("resize 0 0\nframes 2\nshot empty.png\n", "t.txt");
    try {
        // runScript must throw fw::Error here; if it returns, the test fails.
        headless::runScript(empty, *h.driver, out);
        FAIL() << "no error";
    } catch (const fw::Error& e) {
        EXPECT_EQ(std::string(e.what()), "cannot take screenshot empty.png: the stage is 0 x 0");
    }
    // Named after this process: another run of the tests may take a shot at the same time.
    const std::string grown = ::testing::TempDir() + "grown_" + std::to_string(::getpid()) + ".png";
    // The same driver goes on after the failed shot: once the stage grows to 20 x 10, the shot
    // works and has that size.
    headless::runScript(headless::parseScript("resize 20 10\nshot " + grown + "\n", "t.txt"), *h.driver, out);
    auto shot = fw::BitmapData::decode(fw::readFile(grown, 1 << 20), grown);
    EXPECT_EQ(shot->width(), 20);
    EXPECT_EQ(shot->height(), 10);
    std::remove(grown.c_str());
}

TEST(Script, LongestWaitEnds) {
    fwtest::Harness h(8, 8);
    std::ostringstream out;
    // Runs the longest wait the parser allows and checks that the virtual clock reaches exactly
    // 3600000.
    headless::runScript(headless::parseScript("wait 3600000\n", "t.txt"), *h.driver, out);
    EXPECT_DOUBLE_EQ(h.backend->now(), 3600000);
}

}  // namespace

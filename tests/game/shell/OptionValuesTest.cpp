// Option values written with blanks, a sign or in hexadecimal are read with the game's one
// integer parse, as every other number the game reads.
#include <gtest/gtest.h>

#include "GameHarness.h"
#include "shell/Main.h"
#include "shell/TitleSteps.h"

namespace {

TEST(OptionValues, ButtonValuesUseTheIntegerParse) {
    gametest::GameHarness h;
    Main& m = *h.start();
    m.showOption();
    h.driver->frames(1);
    struct Case {
        std::string name;
        int speed;
    };
    // The panel's button "BtextSpeed_4" renamed to spell its value in other ways.
    const Case cases[] = {{"BtextSpeed_ 4", 4}, {"BtextSpeed_+2", 2}, {"BtextSpeed_0x5", 5}, {"BtextSpeed_1st", 1}};
    auto button = m.getClip2Button(m._setOption, "BtextSpeed_4");
    ASSERT_NE(button, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        button->setName(c.name);
        gametest::clickOn(h, *button);
        EXPECT_EQ(m.getOpTextSpeed(), c.speed);
    }
}

}  // namespace

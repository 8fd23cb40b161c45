// The event scene on the real shell and the built libraries: its construction and grid,
// typing on the virtual clock, clicks, the event menu and its commands, the automatic advance,
// skip and the picture view.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "GameHarness.h"
#include "event/EventNames.h"
#include "event/GameEvent.h"
#include "fw/assets/AssetLibrary.h"
#include "fw/display/BitmapData.h"
#include "fw/display/SimpleButton.h"
#include "fw/display/Stage.h"
#include "fw/text/TextField.h"
#include "fw/media/Mixer.h"
#include "shell/Main.h"

namespace ev = names::event;

namespace {

// The string s joined n times; an n of 0 or less gives an empty string.
std::string repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

// The row digit j is always a single digit from 0 to 3, so names never collide: cell("back", 24,
// 3) is "back243" and cell("txt", 10, 0) is "txt100".
std::string cell(const char* prefix, int i, int j) { return prefix + std::to_string(i) + std::to_string(j); }

// Four full rows of 25 characters: one page of 100.
const std::string kFullPage =
    repeat("あ", 25) + "\n" + repeat("い", 25) + "\n" + repeat("う", 25) + "\n" + repeat("え", 25) + "\n次のページ";

class EventScene : public ::testing::Test {
protected:
    // The scene is built as the shell would build it for an event: the title is removed, the event
    // clip is taken from the library, a GameEvent is made on it, the clip is put on the shell's
    // stage, the index is set, and init_set runs once before any begin.
    void SetUp() override {
        m = h.start().get();
        m->RemoveTitle();
        // Music off: the mixer then holds the click effects only.
        m->setOption("soundShow", 0);
        m->_setEvent = m->getClip4ID(ev::kEventClip);
        m->_bornEvent = std::make_shared<GameEvent>(m, m->_setEvent);
        scene = m->_bornEvent.get();
        m->_myStage->addChild(m->_setEvent);
        m->StageIndex = m->StageIndex_Event;
        scene->init_set();
    }

    // Enters the scene and starts an event, as the shell does for each event it reads: an
    // event that ended may have taken the scene off the stage.
    void begin(const std::optional<std::string>& text) {
        // Re-adding the clip, setting the index and running init_set again mirror SetUp, so each
        // begin starts from the same state whether or not the previous event took the clip off.
        m->_myStage->addChild(m->_setEvent);
        m->StageIndex = m->StageIndex_Event;
        scene->init_set();
        scene->start(text);
    }

    // The speed is written straight into the option table; every test calls begin or a menu
    // command after it, and that is where the scene reads it.
    void speed(int s) { m->_OptionMenu["textSpeed"] = s; }

    fw::TextFieldPtr field(int i, int j) { return m->getClip2TextF4Sprite(scene->_setText, cell("txt", i, j)); }
    fw::MovieClipPtr back(int i, int j) { return m->getClip4Sprite(scene->_setText, cell("back", i, j)); }

    // Counts the visible text cells of the 25 × 4 grid: 0 for an empty page, 100 for a full one.
    int typed() {
        int n = 0;
        for (int i = 0; i < 25; ++i)
            for (int j = 0; j < 4; ++j) n += field(i, j)->visible() ? 1 : 0;
        return n;
    }

    // The visible characters of each row, rows with none left out at the end.
    std::vector<std::string> rows() {
        // Row j reads cells i = 0 to 24 from left to right; hidden cells are skipped, so a partly
        // typed row gives only its typed prefix.
        std::vector<std::string> out;
        for (int j = 0; j < 4; ++j) {
            std::string row;
            for (int i = 0; i < 25; ++i)
                if (field(i, j)->visible()) row += field(i, j)->text();
            out.push_back(row);
        }
        while (!out.empty() && out.back().empty()) out.pop_back();
        return out;
    }

    void clickAt(const fw::DisplayObjectPtr& target, bool right = false) {
        // Bounds are taken in stage coordinates and the click lands on their centre, so scaled or
        // nested targets are hit as well.
        auto b = target->getBounds(h.loop->stage().get());
        double x = b.x + b.width / 2, y = b.y + b.height / 2;
        right ? h.driver->rclick(x, y) : h.driver->click(x, y);
    }
    // A point of the stage button clear of the menu.
    void clickStage() { h.driver->click(300, 200); }
    void rclickStage() { h.driver->rclick(300, 200); }
    // Asserts that the button exists and that the menu is visible before clicking, so a command on
    // a hidden menu fails the test instead of clicking nothing.
    void clickMenu(const std::string& command) {
        auto button = m->getClip2Button(scene->_setMenuDialog, ev::kMenuButtonPrefix + command);
        ASSERT_TRUE(button) << command;
        ASSERT_TRUE(scene->_setMenuDialog->visible());
        clickAt(button);
    }

    // The number of sounds playing in the mixer process at this moment.
    int effects() { return fw::Mixer::process().playingCount(); }
    int endEvents() {
        int n = 0;
        // Counts every trace line containing "|endEvent", so tests compare the count before and
        // after instead of clearing the traces.
        for (auto& t : h.traces) n += t.find("|endEvent") != std::string::npos ? 1 : 0;
        return n;
    }

    gametest::GameHarness h;
    Main* m = nullptr;
    GameEvent* scene = nullptr;
};

}  // namespace

TEST_F(EventScene, ConstructionBuildsTheGridTheMenuAndTwoStoppedTimers) {
    // The cells lie above whatever the window's symbol draws itself.
    auto& window = *scene->_setText;
    ASSERT_GE(window.numChildren(), 200);
    // The last 200 children are the cells, 2 kinds × 25 columns × 4 rows: all backs come first,
    // then all text fields, each kind column by column with rows 0 to 3 inside each column.
    int k = window.numChildren() - 200;
    for (const char* prefix : {"back", "txt"})
        for (int i = 0; i < 25; ++i)
            for (int j = 0; j < 4; ++j) EXPECT_EQ(window.getChildAt(k++)->name(), cell(prefix, i, j));
    struct Place {
        std::string name;
        double x, y;
    };
    // Columns are 40 apart and rows 60 apart: txt100 is column 10, so x = 30 + 10 × 40 = 430;
    // back243 is column 24, row 3, so x = 15 + 24 × 40 = 975 and y = 20 + 3 × 60 = 200.
    for (const auto& p : std::vector<Place>{{"back00", 15, 20}, {"txt00", 30, 40}, {"back243", 975, 200},
                                            {"txt243", 990, 220}, {"txt100", 430, 40}, {"back12", 55, 140}}) {
        auto child = window.getChildByName(p.name);
        ASSERT_TRUE(child) << p.name;
        EXPECT_EQ(child->x(), p.x) << p.name;
        EXPECT_EQ(child->y(), p.y) << p.name;
    }
    auto format = field(0, 0)->defaultTextFormat();
    EXPECT_EQ(format.size, 30);
    EXPECT_EQ(format.color, 0x505050u);
    EXPECT_EQ(format.font, m->_font->fontName());
    EXPECT_EQ(field(0, 0)->type(), "dynamic");
    EXPECT_EQ(field(0, 0)->text(), "");

    // The symbol's own children first, then the menu on top, in the lower right corner.
    auto& clip = *scene->_setEvent;
    EXPECT_EQ(clip.getChildAt(clip.numChildren() - 1), scene->_setMenuDialog);
    // The window is the clip's bottom child and the menu its top child.
    EXPECT_EQ(clip.getChildIndex(scene->_setText), 0);
    // The menu's right and bottom edges meet the corner of the 1600 × 1108 stage, within half a
    // pixel.
    EXPECT_NEAR(scene->_setMenuDialog->x() + scene->_setMenuDialog->width(), 1600, 0.5);
    EXPECT_NEAR(scene->_setMenuDialog->y() + scene->_setMenuDialog->height(), 1108, 0.5);
    EXPECT_NEAR(scene->_click->width(), 1600, 0.5);
    EXPECT_NEAR(scene->_click->height(), 1108, 0.5);
    EXPECT_FALSE(scene->_mcAuto->visible());

    for (auto& timer : {scene->StrShowTimer, scene->AutoClickTimer}) {
        ASSERT_TRUE(timer);
        EXPECT_FALSE(timer->running());
        EXPECT_EQ(timer->repeatCount(), 0);
    }
    EXPECT_EQ(scene->dbList,
              (std::vector<std::string>{"cgshow", "textSpeed", "textAuto", "save", "skip", "config", "main", "close"}));
    // Speed s, held to the range 1..5, picks entry s: speed 1 waits 3000 ms and speed 5 waits
    // 10000 ms, as the tests on automatic advance and on out-of-range speeds show.
    EXPECT_EQ(scene->AutoClickTimerDelay, (std::vector<int>{1000, 3000, 5000, 7000, 9000, 10000}));
}

TEST(EventSceneConstruction, AFailureWhileBuildingTheCellsIsTracedAndTheSceneStaysUsable) {
    gametest::GameHarness h;
    // The path is read relative to the harness's working folder, where the game folder's lib is
    // reached.
    std::ifstream in("lib/brisol.json");
    std::stringstream text;
    text << in.rdbuf();
    auto json = nlohmann::json::parse(text.str());
    // erase returns how many keys it removed, so 1 proves the cells' symbol was there and is now
    // gone.
    ASSERT_EQ(json["symbols"].erase(ev::kCellBack), 1u);
    // Registered under the same name before start(), so the shell and the scene see the library
    // without the cells.
    fw::Assets::registerLibrary("brisol", fw::AssetLibrary::parse(json.dump(), "brisol", ".", "brisol without cells"));
    Main& m = *h.start();
    m.RemoveTitle();
    m._setEvent = m.getClip4ID(ev::kEventClip);
    // Built directly: its failure to make the cells is caught and traced as [ERROR], while the
    // menu and both timers stay null.
    GameEvent scene(&m, m._setEvent);

    EXPECT_TRUE(h.traced("[ERROR]"));
    EXPECT_EQ(scene._setText->getChildByName("back00"), nullptr);
    EXPECT_EQ(scene._setText->getChildByName("txt00"), nullptr);
    EXPECT_EQ(scene._setMenuDialog, nullptr);
    EXPECT_EQ(scene.StrShowTimer, nullptr);
    EXPECT_EQ(scene.AutoClickTimer, nullptr);

    m._myStage->addChild(m._setEvent);
    // Every later step must cope with the missing parts and timers without throwing, right up to
    // the end of the event.
    EXPECT_NO_THROW({
        scene.init_set();
        scene.start(std::string("一\n二"));
        h.driver->click(300, 200);
        h.driver->wait(500);
        h.driver->click(300, 200);
        scene.remove();
    });
    EXPECT_TRUE(h.traced("endEvent"));
}

TEST_F(EventScene, TypingFollowsTheTextSpeedOnTheVirtualClock) {
    for (int s = 1; s <= 5; ++s) {
        SCOPED_TRACE("speed " + std::to_string(s));
        speed(s);
        begin(kFullPage);
        // Speed s types one character every 10 × s ms: 10 ms at speed 1, 50 ms at speed 5.
        EXPECT_EQ(scene->StrShowTimer->delay(), 10 * s);
        if (s == 1) {
            // The whole page at once, the typing timer never started.
            EXPECT_EQ(typed(), 100);
            EXPECT_TRUE(scene->_clickIcon->visible());
            EXPECT_FALSE(scene->StrShowTimer->running());
            continue;
        }
        EXPECT_EQ(typed(), 0);
        h.driver->wait(500);
        // One character a tick, a tick every speed × 10 ms.
        EXPECT_NEAR(typed(), 500 / (10 * s), 2);
        EXPECT_FALSE(scene->_clickIcon->visible());
        // A page of 100 characters takes 100 × 10 × s ms, which is 3000 at s = 3; this wait ends
        // 60 ms short of that, and the next 120 ms passes it.
        h.driver->wait(100 * 10 * s - 500 - 60);
        EXPECT_LT(typed(), 100);
        h.driver->wait(120);
        EXPECT_EQ(typed(), 100);
        // The fifth line is not on this page, because a page holds four rows.
        EXPECT_EQ(rows(), (std::vector<std::string>{repeat("あ", 25), repeat("い", 25), repeat("う", 25),
                                                    repeat("え", 25)}));
        EXPECT_TRUE(scene->_clickIcon->visible());
        EXPECT_TRUE(scene->_textStopFlag);
        EXPECT_FALSE(scene->StrShowTimer->running());
    }
}

TEST_F(EventScene, PagesBreaksAndMarksOnTheGrid) {
    speed(1);
    // The first line starts with > and is not typed; the 27-character line wraps after 25, leaving
    // いう for the next row; an empty line ends the page.
    begin(std::string(">c01/-1\n一行目\n" + repeat("あ", 25) + "いう\n\n二ページ\n[s]\n三ページ\n\n[s]\n四"));
    EXPECT_EQ(rows(), (std::vector<std::string>{"一行目", repeat("あ", 25), "いう"}));
    // At speed 1 the page is already complete, so the click advances.
    clickStage();
    // A hide mark after a row: the window hides with the row on it and the page waits.
    EXPECT_EQ(rows(), (std::vector<std::string>{"二ページ"}));
    EXPECT_FALSE(scene->_setText->visible());
    EXPECT_TRUE(scene->_textStopFlag);
    clickStage();
    EXPECT_TRUE(scene->_setText->visible());
    EXPECT_EQ(rows(), (std::vector<std::string>{"三ページ"}));
    // A new page shows only its own characters: the old cells are hidden.
    EXPECT_FALSE(field(5, 1)->visible());
    clickStage();
    // A hide mark first on a page: nothing typed, the page waits.
    EXPECT_FALSE(scene->_setText->visible());
    EXPECT_EQ(typed(), 0);
    EXPECT_TRUE(scene->_textStopFlag);
    clickStage();
    EXPECT_TRUE(scene->_setText->visible());
    EXPECT_EQ(rows(), (std::vector<std::string>{"四"}));
    int before = endEvents();
    clickStage();
    EXPECT_EQ(endEvents(), before + 1);
    // _endflag2 stays false when the text simply runs out; an [end] mark sets it, as a later test
    // shows.
    EXPECT_FALSE(scene->_endflag2) << "the text ran out";
}

TEST_F(EventScene, ClickOnATypingPageCompletesItAndOnAWaitingPageAdvances) {
    speed(5);
    begin(kFullPage);
    // At 50 ms a character, 200 ms types about four characters before the click.
    h.driver->wait(200);
    int base = effects();
    clickStage();
    EXPECT_EQ(typed(), 100);
    EXPECT_TRUE(scene->_textStopFlag);
    EXPECT_FALSE(scene->StrShowTimer->running());
    EXPECT_EQ(effects() - base, 2) << "two effects on a click on a page being typed";

    // The wait changes nothing on a complete page without automatic advance; the next click turns
    // the page and restarts typing with one effect.
    h.driver->wait(1000);
    base = effects();
    clickStage();
    EXPECT_EQ(effects() - base, 1);
    EXPECT_FALSE(scene->_textStopFlag);
    EXPECT_FALSE(scene->_clickIcon->visible());
    EXPECT_TRUE(scene->StrShowTimer->running());
    // 次のページ is five characters, which take 250 ms at 50 ms each, well inside the 600 ms wait.
    h.driver->wait(600);
    EXPECT_EQ(rows(), (std::vector<std::string>{"次のページ"}));
}

TEST_F(EventScene, RightClickMenuInBothModes) {
    speed(1);
    // "menu" 1: shown all the time, a right click does nothing.
    begin(std::string("一\n\n二\n\n三"));
    EXPECT_TRUE(scene->_setMenuDialog->visible());
    int base = effects();
    rclickStage();
    // No effect at all: the right click is ignored while the option is 1.
    EXPECT_EQ(effects(), base);
    clickStage();
    EXPECT_TRUE(scene->_setMenuDialog->visible());
    EXPECT_EQ(rows(), (std::vector<std::string>{"二"}));

    // "close" turns the option to 0 and hides the menu; a right click shows it again, the next
    // left click hides it and advances.
    clickMenu("close");
    EXPECT_EQ(m->getOptionMenu_Now("menu"), 0);
    EXPECT_FALSE(scene->_setMenuDialog->visible());
    base = effects();
    rclickStage();
    EXPECT_TRUE(scene->_setMenuDialog->visible());
    // One click effect for showing the menu.
    EXPECT_EQ(effects() - base, 1);
    clickStage();
    EXPECT_FALSE(scene->_setMenuDialog->visible());
    EXPECT_EQ(rows(), (std::vector<std::string>{"三"}));

    // start follows the option too.
    begin(std::string("四"));
    EXPECT_FALSE(scene->_setMenuDialog->visible());
    m->setOption("menu", 1);
    begin(std::string("五"));
    EXPECT_TRUE(scene->_setMenuDialog->visible());
}

TEST_F(EventScene, SpeedAndAutoCommandsCycleTheOptions) {
    speed(4);
    begin(kFullPage);
    h.driver->wait(200);
    int before = typed();
    // The command raises the speed by one and wraps after 5: 4 becomes 5 here, and 5 becomes 1 on
    // the next click; both timers take the new delays at once while typing goes on.
    clickMenu("textSpeed");
    EXPECT_EQ(m->getOpTextSpeed(), 5);
    EXPECT_EQ(scene->StrShowTimer->delay(), 50);
    EXPECT_EQ(scene->AutoClickTimer->delay(), 10000);
    // The indicator's frame equals the speed number.
    EXPECT_EQ(m->getClip(scene->_setMenuDialog, ev::kSpeedIndicator)->currentFrame(), 5);
    EXPECT_TRUE(scene->StrShowTimer->running());
    clickMenu("textSpeed");
    // Back to 1: the page goes on typing at 10 ms a character, not at once.
    EXPECT_EQ(m->getOpTextSpeed(), 1);
    EXPECT_EQ(scene->StrShowTimer->delay(), 10);
    EXPECT_EQ(m->getClip(scene->_setMenuDialog, ev::kSpeedIndicator)->currentFrame(), 1);
    h.driver->wait(100);
    // 100 ms at 10 ms a character types at least five more characters, yet the page is not shown
    // whole at once.
    EXPECT_GE(typed(), before + 5);
    EXPECT_LT(typed(), 100);
    // At most 100 characters remain at 10 ms each, so 2000 ms finishes the page.
    h.driver->wait(2000);
    EXPECT_TRUE(scene->_textStopFlag);
    clickStage();
    EXPECT_EQ(rows(), (std::vector<std::string>{"次のページ"})) << "the next page at once";

    // "textAuto" on a waiting page switches the advance on and starts the countdown.
    clickMenu("textAuto");
    EXPECT_TRUE(m->getOpTextAuto());
    EXPECT_TRUE(scene->_mcAuto->visible());
    // Frame 2 of the auto indicator means on, frame 1 means off.
    EXPECT_EQ(m->getClip(scene->_setMenuDialog, ev::kAutoIndicator)->currentFrame(), 2);
    EXPECT_TRUE(scene->AutoClickTimer->running());
    clickMenu("textAuto");
    EXPECT_FALSE(m->getOpTextAuto());
    EXPECT_FALSE(scene->_mcAuto->visible());
    EXPECT_EQ(m->getClip(scene->_setMenuDialog, ev::kAutoIndicator)->currentFrame(), 1);
    EXPECT_FALSE(scene->AutoClickTimer->running());
}

TEST_F(EventScene, AutomaticAdvanceWaitsPerSpeedAndAnyClickSwitchesItOff) {
    // Each pair maps a speed to its automatic-advance delay.
    const std::vector<std::pair<int, int>> delays = {{1, 3000}, {2, 5000}, {3, 7000}, {4, 9000}, {5, 10000}};
    for (auto [s, delay] : delays) {
        SCOPED_TRACE("speed " + std::to_string(s));
        speed(s);
        m->setOption("textAuto", 1);
        begin(std::string("一\n\n二\n\n三"));
        // showall completes the page at once, so the page waits and the countdown starts from
        // here.
        scene->showall();
        ASSERT_TRUE(scene->_textStopFlag);
        EXPECT_EQ(scene->AutoClickTimer->delay(), delay);
        EXPECT_TRUE(scene->_mcAuto->visible());
        // 50 ms before the delay the page is still the first one; 100 ms later it has turned, with
        // one click effect.
        h.driver->wait(delay - 50);
        EXPECT_EQ(rows(), (std::vector<std::string>{"一"}));
        int base = effects();
        h.driver->wait(100);
        EXPECT_EQ(effects() - base, 1) << "the click effect at the advance";
        scene->showall();
        EXPECT_EQ(rows(), (std::vector<std::string>{"二"}));
        // The next waiting page gets the full delay again.
        EXPECT_TRUE(scene->AutoClickTimer->running());
        // A real click advances to 三 and switches the option off, so no countdown runs on that
        // page.
        clickStage();
        EXPECT_EQ(m->getOptionMenu_Now("textAuto"), 0);
        EXPECT_FALSE(scene->_mcAuto->visible());
        EXPECT_EQ(m->getClip(scene->_setMenuDialog, ev::kAutoIndicator)->currentFrame(), 1);
        scene->showall();
        h.driver->wait(delay + 500);
        EXPECT_EQ(rows(), (std::vector<std::string>{"三"})) << "no advance once it is off";
    }

    // A tick while the event clip is hidden only stops the timer.
    speed(1);
    m->setOption("textAuto", 1);
    begin(std::string("一\n\n二"));
    // The clip is hidden before the 3000 ms tick at speed 1, so that tick stops the timer without
    // turning the page.
    scene->_setEvent->setVisible(false);
    h.driver->wait(3100);
    EXPECT_FALSE(scene->AutoClickTimer->running());
    EXPECT_EQ(rows(), (std::vector<std::string>{"一"}));
}

TEST_F(EventScene, AnEventLeftOnAWaitingPageDoesNotAdvanceTheNextOneWhileItIsTyped) {
    speed(1);
    m->setOption("textAuto", 1);
    begin(std::string("一\n\n二"));
    ASSERT_TRUE(scene->AutoClickTimer->running());
    // "main" leaves the first event on a waiting page with its countdown still running.
    clickMenu("main");
    speed(5);
    begin(kFullPage);
    EXPECT_FALSE(scene->AutoClickTimer->running());
    // 100 characters at 50 ms take 5000 ms, so 4500 ms is still within the typing and 5500 ms is
    // past it.
    h.driver->wait(4500);
    EXPECT_FALSE(scene->_textStopFlag);
    EXPECT_EQ(rows().front(), repeat("あ", 25)) << "still the first page";
    h.driver->wait(1000);
    ASSERT_TRUE(scene->_textStopFlag);
    EXPECT_TRUE(scene->AutoClickTimer->running()) << "the countdown starts on the waiting page";
}

TEST_F(EventScene, TheEndingPictureHandsOverToTheShell) {
    speed(3);
    // A start with >ending traces EndingStart and hides the clip.
    begin(std::string(">ending\n落とされる一行\n残る一行"));
    EXPECT_TRUE(h.traced("EndingStart"));
    EXPECT_FALSE(scene->_setEvent->visible());
    // Of the two lines after >ending, only the last one remains in _allLine.
    EXPECT_EQ(scene->_allLine, (std::vector<std::string>{"残る一行"}));
    h.driver->wait(200);
    EXPECT_FALSE(scene->StrShowTimer->running());
    EXPECT_EQ(typed(), 0) << "nothing is typed into the hidden clip";
}

TEST_F(EventScene, TextSpeedOutOfRangeTakesTheNearest) {
    struct Case {
        int option, typing, autoDelay, frame;
        bool atOnce;
    };
    // Values below 1 behave as 1 and values above 5 as 5: 0 and -4 give 10 ms, 3000 ms, frame 1
    // and the page at once, while 9 gives 50 ms, 10000 ms and frame 5.
    for (auto c : std::vector<Case>{{0, 10, 3000, 1, true}, {-4, 10, 3000, 1, true}, {9, 50, 10000, 5, false}}) {
        SCOPED_TRACE(c.option);
        speed(c.option);
        begin(kFullPage);
        EXPECT_EQ(scene->StrShowTimer->delay(), c.typing);
        EXPECT_EQ(scene->AutoClickTimer->delay(), c.autoDelay);
        EXPECT_EQ(m->getClip(scene->_setMenuDialog, ev::kSpeedIndicator)->currentFrame(), c.frame);
        EXPECT_EQ(typed() == 100, c.atOnce);
    }
}

// The option's value grows as typing slows, so what a player reads must not be that number:
// the event menu's indicator fills more of its gauge the faster the text, and says the same
// word as the option panel's button for that speed, where faster stands further right.
TEST_F(EventScene, FasterTextSpeedsReadAsFasterInTheMenuAndThePanel) {
    auto indicator = m->getClip(scene->_setMenuDialog, ev::kSpeedIndicator);
    ASSERT_TRUE(indicator);
    // Gold is the gauge's lit colour; the rest of the indicator is night and lilac.
    auto litPixels = [&] {
        fw::BitmapData picture(int(indicator->width()) + 2, int(indicator->height()) + 2, true, 0);
        picture.draw(*indicator);
        int lit = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x) {
                uint32_t p = picture.getPixel(x, y);
                int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
                lit += r > 180 && g > 140 && b < 120;
            }
        return lit;
    };
    // Joins the text of the container's direct TextField children, in child order.
    auto word = [](const fw::DisplayObjectContainer& c) {
        std::string text;
        for (const auto& child : c.children())
            if (auto field = std::dynamic_pointer_cast<fw::TextField>(child)) text += field->text();
        return text;
    };
    int slowerLit = -1;
    double slowerX = -1;
    // Runs from the slowest setting, 5, down to the fastest, 1, so each step must light more
    // pixels and stand further right than the one before; both marks start at -1 so that speed 5
    // passes.
    for (int speed = 5; speed >= 1; --speed) {
        SCOPED_TRACE("speed " + std::to_string(speed));
        // The indicator's frame number is the option's value, as the speed command set it in the
        // earlier test.
        indicator->gotoAndStop(speed);
        const int lit = litPixels();
        EXPECT_GT(lit, slowerLit) << "a faster speed fills more of the gauge";
        slowerLit = lit;

        auto button = m->getClip2Button(m->_setOption, "BtextSpeed_" + std::to_string(speed));
        ASSERT_TRUE(button);
        EXPECT_GT(button->x(), slowerX) << "a faster speed stands further right in the panel";
        slowerX = button->x();
        // The button's up-state face is the container whose text is compared with the indicator's.
        auto face = std::dynamic_pointer_cast<fw::DisplayObjectContainer>(button->upState());
        ASSERT_TRUE(face);
        const std::string menuWord = word(*indicator);
        EXPECT_FALSE(menuWord.empty());
        EXPECT_EQ(word(*face), menuWord);
        EXPECT_EQ(menuWord.find(std::to_string(speed)), std::string::npos) << "the option's number reads backwards";
    }
}

TEST_F(EventScene, SkipLooksOnlyAtTheLastLine) {
    struct Case {
        std::string text;
        bool reachedEnd;
    };
    // After a skip, [end] on the last line sets _endflag2, while the same mark on an earlier line
    // does not, though both texts end the event once.
    for (const auto& c : std::vector<Case>{{"一\n二\n[end]3", true}, {"一\n[end]3\n二", false}}) {
        SCOPED_TRACE(c.text);
        speed(3);
        h.traces.clear();
        begin(c.text);
        // clickMenu needs a visible menu, so the menu is shown here whatever the menu option is.
        scene->_setMenuDialog->setVisible(true);
        clickMenu("skip");
        EXPECT_EQ(endEvents(), 1);
        EXPECT_EQ(scene->_endflag2, c.reachedEnd);
        EXPECT_FALSE(h.traced("openEveMap")) << "a skip opens no map";
        EXPECT_FALSE(scene->StrShowTimer->running());
    }
}

TEST_F(EventScene, EndMarksEndTheEventAtOnce) {
    speed(3);
    // With [end]7 on the first line, the event ends at start, opens the map and never types.
    begin(std::string("[end]7\n一"));
    EXPECT_EQ(endEvents(), 1);
    EXPECT_TRUE(h.traced("openEveMap"));
    EXPECT_TRUE(scene->_endflag2);
    EXPECT_FALSE(scene->StrShowTimer->running());
    h.driver->wait(500);
    EXPECT_EQ(typed(), 0);

    h.traces.clear();
    speed(1);
    // Here the mark comes last and has no number: the event ends with _endflag2 set but no map
    // opened.
    begin(std::string("一\n[end]"));
    EXPECT_EQ(endEvents(), 1);
    EXPECT_FALSE(h.traced("openEveMap"));
    EXPECT_TRUE(scene->_endflag2);
}

TEST_F(EventScene, MenuCommandsSaveConfigMainAndUnknown) {
    speed(4);
    begin(kFullPage);
    h.driver->wait(200);
    clickMenu("save");
    // save traces ClickSave and leaves typing running.
    EXPECT_TRUE(h.traced("ClickSave"));
    EXPECT_TRUE(scene->StrShowTimer->running()) << "the scene goes on as before";

    m->setOption("textAuto", 1);
    // config shows the option panel and stops both timers; hideOption later restarts typing where
    // it stopped.
    clickMenu("config");
    EXPECT_FALSE(scene->StrShowTimer->running());
    EXPECT_FALSE(scene->AutoClickTimer->running());
    EXPECT_TRUE(m->_setOption->visible());
    int frozen = typed();
    h.driver->wait(500);
    EXPECT_EQ(typed(), frozen);
    m->hideOption();
    EXPECT_TRUE(scene->StrShowTimer->running()) << "typing resumes where it stopped";

    // A name that matches no command leaves the scene running.
    scene->DialogDetail("nothing");
    EXPECT_TRUE(scene->StrShowTimer->running());

    int before = endEvents();
    // main ends the event and hides the clip without opening the map.
    clickMenu("main");
    EXPECT_EQ(endEvents(), before + 1);
    EXPECT_FALSE(scene->_setEvent->visible());
    EXPECT_FALSE(h.traced("openEveMap"));
}

TEST_F(EventScene, PictureViewHidesTheLayersAndRestoresTheirOrder) {
    speed(4);
    // With the menu option at 0 the menu starts hidden, so a right click first shows it for the
    // cgshow button.
    m->setOption("menu", 0);
    begin(kFullPage);
    h.driver->wait(200);
    rclickStage();
    clickMenu("cgshow");
    EXPECT_TRUE(scene->_cgShowFlag);
    // Picture view takes the window, click icon, auto mark and menu off the clip; only the click
    // layer stays on it.
    for (auto part : std::vector<fw::DisplayObjectPtr>{scene->_setText, scene->_clickIcon, scene->_mcAuto,
                                                       scene->_setMenuDialog})
        EXPECT_EQ(part->parent(), nullptr);
    EXPECT_EQ(scene->_click->parent(), scene->_setEvent.get());
    EXPECT_FALSE(scene->StrShowTimer->running());
    int frozen = typed();
    h.driver->wait(500);
    EXPECT_EQ(typed(), frozen);

    // A right click in picture view makes the menu visible for later.
    rclickStage();
    EXPECT_TRUE(scene->_setMenuDialog->visible());
    clickStage();
    EXPECT_FALSE(scene->_cgShowFlag);
    auto& clip = *scene->_setEvent;
    int n = clip.numChildren();
    std::vector<fw::DisplayObjectPtr> top;
    // Leaving picture view puts the four parts back as the clip's top five children, with the
    // click layer between the auto mark and the menu.
    for (int i = n - 5; i < n; ++i) top.push_back(clip.getChildAt(i));
    EXPECT_EQ(top, (std::vector<fw::DisplayObjectPtr>{scene->_setText, scene->_clickIcon, scene->_mcAuto,
                                                      scene->_click, scene->_setMenuDialog}));
    EXPECT_TRUE(scene->_setMenuDialog->visible());
    EXPECT_TRUE(scene->StrShowTimer->running()) << "typing goes on";
    // The click that leaves picture view leaves textAuto at 0.
    EXPECT_EQ(m->getOptionMenu_Now("textAuto"), 0);
}

TEST_F(EventScene, AHiddenWindowIsNotCarriedIntoTheNextEvent) {
    speed(1);
    // The previous event ends with its window hidden.
    begin(std::string("一\n[s]"));
    ASSERT_FALSE(scene->_setText->visible());
    clickStage();
    // The click past the last page ends the event and sets _endflag.
    ASSERT_TRUE(scene->_endflag);
    // The next event starts with [s], so it is hidden and waiting with nothing typed.
    begin(std::string("[s]\n二"));
    EXPECT_FALSE(scene->_setText->visible());
    EXPECT_TRUE(scene->_textStopFlag);
    EXPECT_EQ(typed(), 0) << "the first [s] is a hide mark, not a row";
    clickStage();
    EXPECT_TRUE(scene->_setText->visible());
    EXPECT_EQ(rows(), (std::vector<std::string>{"二"}));
}

TEST_F(EventScene, TextsThatCannotBeTypedGiveAnEmptyPage) {
    // An empty text, a line with only >, and an empty line each give an empty waiting page at
    // speed 1 and at speed 3, and a click then ends the event without setting _endflag2.
    for (const std::string& text : {std::string(""), std::string(">c01"), std::string("\n")}) {
        SCOPED_TRACE(text);
        for (int s : {1, 3}) {
            speed(s);
            int before = endEvents();
            begin(text);
            h.driver->wait(200);
            EXPECT_TRUE(scene->_textStopFlag);
            EXPECT_EQ(typed(), 0);
            clickStage();
            EXPECT_EQ(endEvents(), before + 1);
            EXPECT_FALSE(scene->_endflag2);
        }
    }
    // No text at all ends the event, as if it had run out.
    int before = endEvents();
    // nullopt ends the event already inside begin, before any click.
    EXPECT_NO_THROW(begin(std::nullopt));
    EXPECT_EQ(endEvents(), before + 1);
    EXPECT_FALSE(scene->_endflag2);
    EXPECT_FALSE(scene->StrShowTimer->running());
}

TEST_F(EventScene, PausingFreezesTheCellHighlights) {
    speed(3);
    begin(kFullPage);
    h.driver->wait(100);
    // back(0, 0) is the highlight of the first typed cell, visible while its animation runs.
    auto first = back(0, 0);
    ASSERT_TRUE(first->visible());
    // AnimationStop freezes the frame through 30 frames; AnimationReStart lets it play to the end,
    // where it hides itself.
    scene->AnimationStop();
    int frame = first->currentFrame();
    h.driver->frames(30);
    EXPECT_EQ(first->currentFrame(), frame);
    EXPECT_TRUE(first->visible());
    scene->AnimationReStart();
    h.driver->frames(30);
    EXPECT_FALSE(first->visible()) << "it finishes and hides itself";
}

// The option definitions and store, setOption with its markers and players, changeOption,
// the getters, and the option panel driven by real clicks.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>

#include "GameHarness.h"
#include "fw/display/Stage.h"
#include "fw/media/Mixer.h"
#include "sound/SePlayer.h"
#include "sound/SongPlayer.h"

namespace {

// Inclusive minimum and maximum per option, used both to scan every marker value and to check the
// shell's _min and _max entries.
const std::map<std::string, std::pair<int, int>> kBounds = {
    {"textSpeed", {1, 5}}, {"textAuto", {0, 1}}, {"soundShow", {0, 1}}, {"sound", {1, 5}},
    {"seShow", {0, 1}},    {"se", {1, 5}},       {"menu", {0, 1}},
};

// Fresh harness per test; shell points into h.shell and lives only as long as the harness.
class OptionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        h.start();
        shell = h.shell.get();
    }

    // The values whose marker is visible, for one option.
    std::vector<int> visibleMarkers(const std::string& id) {
        // Tries every value within the option's bounds, in ascending order; a missing marker comes
        // back null and is skipped, and values outside the bounds are never checked, so an
        // out-of-range value yields an empty list.
        std::vector<int> shown;
        auto [min, max] = kBounds.at(id);
        for (int v = min; v <= max; ++v) {
            auto marker = shell->getOption4MC(id, v);
            if (marker && marker->visible()) shown.push_back(v);
        }
        return shown;
    }

    // Panel buttons live in _setOption under "B" plus the button id; getClip2Button gives null
    // when the name is absent.
    fw::SimpleButtonPtr panelButton(const std::string& id) { return shell->getClip2Button(shell->_setOption, "B" + id); }

    // Clicks the centre of a panel button through the real pointer handling.
    void clickPanel(const std::string& id) {
        // ASSERT_TRUE in a void helper returns early from the helper only, leaving the failure
        // recorded for the test.
        auto button = panelButton(id);
        ASSERT_TRUE(button) << id;
        // Bounds in stage coordinates, so the centre is a window point the driver can click
        // through the real hit testing and listeners.
        auto bounds = button->getBounds(h.loop->stage().get());
        h.driver->click(bounds.x + bounds.width / 2, bounds.y + bounds.height / 2);
    }

    gametest::GameHarness h;
    Main* shell = nullptr;
};

}  // namespace

TEST_F(OptionsTest, DefinitionsAreParsedIntoIdsButtonsAndBounds) {
    // The option ids in definition order.
    EXPECT_EQ(shell->optionIDList,
              (std::vector<std::string>{"textSpeed", "textAuto", "soundShow", "sound", "seShow", "se", "menu"}));
    // Each option's values from minimum to maximum, 23 in all, then close and retitle: 25 ids.
    std::vector<std::string> buttons = {"textSpeed_1", "textSpeed_2", "textSpeed_3", "textSpeed_4", "textSpeed_5",
                                        "textAuto_0",  "textAuto_1",  "soundShow_0", "soundShow_1", "sound_1",
                                        "sound_2",     "sound_3",     "sound_4",     "sound_5",     "seShow_0",
                                        "seShow_1",    "se_1",        "se_2",        "se_3",        "se_4",
                                        "se_5",        "menu_0",      "menu_1",      "close",       "retitle"};
    EXPECT_EQ(shell->optionButtonIDList, buttons);

    // Six stored defaults; textAuto has no default entry, and the loop adds 7 × 2 = 14 bound
    // entries for 20 in all.
    std::map<std::string, int> expected = {{"textSpeed", 3}, {"soundShow", 1}, {"sound", 2},
                                           {"seShow", 1},    {"se", 2},        {"menu", 1}};
    for (auto& [id, bounds] : kBounds) {
        expected[id + "_min"] = bounds.first;
        expected[id + "_max"] = bounds.second;
        EXPECT_EQ(shell->getOptionMenu_Min(id), bounds.first) << id;
        EXPECT_EQ(shell->getOptionMenu_Max(id), bounds.second) << id;
    }
    EXPECT_EQ(shell->_OptionMenu, expected) << "14 bounds and six values; textAuto was never stored";
    EXPECT_FALSE(shell->_OptionMenu.count("textAuto"));
    // An absent textAuto reads false, and the default menu of 1 makes getOpMenu_right false.
    EXPECT_FALSE(shell->getOpTextAuto());
    EXPECT_FALSE(shell->getOpMenu_right());
    EXPECT_FALSE(shell->_setOption->visible());
    // Before showOption the panel is hidden and not a child of _myStage.
    EXPECT_EQ(shell->_myStage->getChildIndex(shell->_setOption), -1);
}

// Every panel button exists before the panel is shown, and each option shows exactly one marker,
// textAuto showing 0 though it was never stored.
TEST_F(OptionsTest, PanelHasEveryButtonAndMarkersFollowTheDefaults) {
    for (const auto& b : shell->optionButtonIDList) EXPECT_TRUE(panelButton(b)) << b;
    std::map<std::string, int> defaults = {{"textSpeed", 3}, {"textAuto", 0}, {"soundShow", 1}, {"sound", 2},
                                           {"seShow", 1},    {"se", 2},       {"menu", 1}};
    for (auto& [id, value] : defaults) EXPECT_EQ(visibleMarkers(id), std::vector<int>{value}) << id;
}

TEST_F(OptionsTest, SetOptionStoresRefreshesMarkersAndKeepsValuesOutOfBounds) {
    struct Case {
        std::string id;
        int value;
        std::vector<int> shown;
    };
    // Applied in sequence, each case starting from the state the previous one left; out-of-range
    // values such as 9, 0 and -3 are stored as given but show no marker.
    std::vector<Case> cases = {
        {"textSpeed", 5, {5}}, {"textSpeed", 1, {1}}, {"textAuto", 1, {1}}, {"menu", 0, {0}},
        {"sound", 4, {4}},     {"se", 5, {5}},        {"textSpeed", 9, {}},  {"se", 0, {}},
        {"sound", -3, {}},
    };
    for (const auto& c : cases) {
        shell->setOption(c.id, c.value);
        EXPECT_EQ(shell->getOptionMenu_Now(c.id), c.value) << c.id << " " << c.value;
        EXPECT_EQ(visibleMarkers(c.id), c.shown) << c.id << " " << c.value;
    }
    // Out-of-range values only skip showing; they report no missing marker.
    EXPECT_FALSE(shell->_setError->visible()) << "every marker of a defined option exists";
}

TEST_F(OptionsTest, UnchangedValueRefreshesMarkersButTellsNoPlayer) {
    // A marker forced visible by hand is hidden again even though textSpeed stays at 3: markers
    // are refreshed on every call.
    shell->getOption4MC("textSpeed", 5)->setVisible(true);
    shell->setOption("textSpeed", 3);
    EXPECT_EQ(visibleMarkers("textSpeed"), std::vector<int>{3});

    // A sentinel volume shows whether the effect player was told: setting se to its current 2
    // leaves it, and se 4 gives 100 / 120.
    shell->_sePlayer->_soundEffect.volume = 0.123;
    shell->setOption("se", 2);
    EXPECT_DOUBLE_EQ(shell->_sePlayer->_soundEffect.volume, 0.123) << "se was already 2";
    shell->setOption("se", 4);
    EXPECT_DOUBLE_EQ(shell->_sePlayer->_soundEffect.volume, 100 / 120.0);

    // Music already on is not replayed; switching it off stops the channel, and on again starts a
    // new one, which a second identical call then keeps.
    auto channel = shell->_songPlayer->_defSoundC;
    ASSERT_TRUE(channel && channel->playing());
    shell->setOption("soundShow", 1);
    EXPECT_EQ(shell->_songPlayer->_defSoundC, channel) << "music was already on: no replay";
    shell->setOption("soundShow", 0);
    EXPECT_FALSE(channel->playing());
    shell->setOption("soundShow", 1);
    ASSERT_TRUE(shell->_songPlayer->_defSoundC);
    EXPECT_NE(shell->_songPlayer->_defSoundC, channel);
    EXPECT_TRUE(shell->_songPlayer->_defSoundC->playing());
    auto replayed = shell->_songPlayer->_defSoundC;
    shell->setOption("soundShow", 1);
    EXPECT_EQ(shell->_songPlayer->_defSoundC, replayed);
}

// Volumes reach the live music channel at once: sound 3 gives 0.6, and the out-of-range 9 and -4
// give 1.0 and 0.0.
TEST_F(OptionsTest, SoundOptionsReachThePlayersAtOnce) {
    auto music = shell->_songPlayer->_defSoundC;
    ASSERT_TRUE(music);
    shell->setOption("sound", 3);
    EXPECT_DOUBLE_EQ(music->soundTransform().volume, 0.6);
    // A step out of bounds (from a save file) still gives a volume of 0..1.
    shell->setOption("sound", 9);
    EXPECT_DOUBLE_EQ(music->soundTransform().volume, 1.0);
    shell->setOption("sound", -4);
    EXPECT_DOUBLE_EQ(music->soundTransform().volume, 0.0);

    // For effects the out-of-range 12 is expected to give 0.0, not 1.0, while 5 gives 1.0.
    shell->setOption("se", 12);
    EXPECT_DOUBLE_EQ(shell->_sePlayer->_soundEffect.volume, 0.0);
    shell->setOption("se", 5);
    EXPECT_DOUBLE_EQ(shell->_sePlayer->_soundEffect.volume, 1.0);

    // Effect 1 is playing so that switching effects off has a channel to stop.
    shell->_sePlayer->play(1);
    auto effect = shell->_sePlayer->_defSoundC;
    ASSERT_TRUE(effect && effect->playing());
    shell->setOption("seShow", 0);
    EXPECT_FALSE(effect->playing());
    EXPECT_FALSE(shell->getOpSe());
    shell->setOption("seShow", 1);
    ASSERT_TRUE(shell->_sePlayer->_defSoundC);
    EXPECT_NE(shell->_sePlayer->_defSoundC, effect) << "switching effects on plays the selected one as a sample";
}

// With marker textSpeed_3 removed from the panel, setting 3 shows _setError and the message
// without a space; marker 4 is still hidden, so none remains visible.
TEST_F(OptionsTest, MissingMarkerOrUndefinedOptionIsReportedAndTheValueStillStored) {
    auto marker = shell->getOption4MC("textSpeed", 3);
    marker->parent()->removeChild(marker);
    shell->getOption4MC("textSpeed", 4)->setVisible(true);
    shell->setOption("textSpeed", 3);
    EXPECT_TRUE(shell->_setError->visible());
    EXPECT_EQ(shell->_errorBox->text(), "textSpeed_3is null");
    EXPECT_EQ(visibleMarkers("textSpeed"), std::vector<int>{}) << "the other markers are still handled";

    // For the undefined "bogus" the message names value 0 while the given 2 is stored anyway.
    shell->setOption("bogus", 2);
    EXPECT_EQ(shell->_errorBox->text(), "bogus_0is null");
    EXPECT_EQ(shell->getOptionMenu_Now("bogus"), 2);
}

// changeOption returns and stores the next value, wrapping from maximum to minimum; an absent
// value reads as 0, so textAuto goes to 1, and the out-of-range 9 wraps to the minimum 1.
TEST_F(OptionsTest, ChangeOptionCyclesWithinTheBounds) {
    struct Case {
        std::string id;
        std::optional<int> start;  // none: absent from the store
        int next;
    };
    std::vector<Case> cases = {
        {"textSpeed", 5, 1}, {"textSpeed", 1, 2}, {"textSpeed", 3, 4}, {"textAuto", std::nullopt, 1},
        {"textAuto", 1, 0},  {"menu", 1, 0},      {"menu", 0, 1},      {"textSpeed", 9, 1},
    };
    for (const auto& c : cases) {
        if (c.start)
            shell->setOptionMenu_Now(c.id, *c.start);
        else
            shell->_OptionMenu.erase(c.id);
        EXPECT_EQ(shell->changeOption(c.id), c.next) << c.id;
        EXPECT_EQ(shell->getOptionMenu_Now(c.id), c.next) << c.id;
        EXPECT_EQ(visibleMarkers(c.id), std::vector<int>{c.next}) << c.id;
    }
}

// The boolean getters read the store directly: soundShow, seShow and textAuto are true at 1, while
// menu 0 means right and menu 1 means tune.
TEST_F(OptionsTest, GettersReadTheStore) {
    struct Case {
        std::string id;
        int value;
        std::function<bool()> getter;
        bool expected;
    };
    Main& m = *shell;
    std::vector<Case> cases = {
        {"soundShow", 1, [&] { return m.getOpSound(); }, true},
        {"soundShow", 0, [&] { return m.getOpSound(); }, false},
        {"seShow", 0, [&] { return m.getOpSe(); }, false},
        {"seShow", 1, [&] { return m.getOpSe(); }, true},
        {"textAuto", 1, [&] { return m.getOpTextAuto(); }, true},
        {"menu", 0, [&] { return m.getOpMenu_right(); }, true},
        {"menu", 0, [&] { return m.getOpMenu_tune(); }, false},
        {"menu", 1, [&] { return m.getOpMenu_tune(); }, true},
        {"menu", 1, [&] { return m.getOpMenu_right(); }, false},
    };
    for (const auto& c : cases) {
        shell->setOptionMenu_Now(c.id, c.value);
        EXPECT_EQ(c.getter(), c.expected) << c.id << "=" << c.value;
    }
    shell->setOptionMenu_Now("textSpeed", 4);
    EXPECT_EQ(shell->getOpTextSpeed(), 4);
    shell->_OptionMenu.erase("menu");
    // An absent menu reads 0, which getOpMenu_right takes as true; an absent textSpeed reads 0.
    EXPECT_TRUE(shell->getOpMenu_right()) << "an absent menu value reads 0";
    shell->_OptionMenu.erase("textSpeed");
    EXPECT_EQ(shell->getOpTextSpeed(), 0);

    // Marker names join the id and the value with "_"; value 8 lies outside sound's bounds and has
    // no marker.
    EXPECT_EQ(shell->getOptionID("sound", 3), "sound_3");
    EXPECT_EQ(shell->getOption4MC("sound", 3)->name(), "sound_3");
    EXPECT_EQ(shell->getOption4MC("sound", 8), nullptr);
}

// setOptionMenuOff stores menu 0 and refreshes its markers.
TEST_F(OptionsTest, MenuOffShowsOnlyTheMarkerMenu0) {
    shell->setOptionMenuOff();
    EXPECT_TRUE(shell->getOpMenu_right());
    EXPECT_EQ(visibleMarkers("menu"), std::vector<int>{0});
}

TEST_F(OptionsTest, ShowOptionPutsThePanelOnTopWithOneListenerPerButton) {
    // Shown twice to check that the second call adds no second listener per button.
    shell->showOption();
    shell->showOption();
    EXPECT_TRUE(shell->_setOption->visible());
    EXPECT_EQ(shell->_myStage->getChildIndex(shell->_setOption), shell->_myStage->numChildren() - 1);
    for (const auto& b : shell->optionButtonIDList) EXPECT_TRUE(panelButton(b)->hasEventListener("click")) << b;

    // One click, one handler run: exactly one effect more sounds.
    h.driver->frames(1);
    // Counted just before the click, so the difference is only what that click started; two
    // listeners on the button would start two effects.
    int before = fw::Mixer::process().playingCount();
    clickPanel("textSpeed_4");
    EXPECT_EQ(fw::Mixer::process().playingCount(), before + 1);
}

TEST_F(OptionsTest, ClickingAValueButtonPlaysTheClickAndSetsTheOption) {
    shell->showOption();
    h.driver->frames(1);
    clickPanel("textSpeed_4");
    // The panel click is expected to play the effect player's first sound file.
    EXPECT_EQ(shell->_sePlayer->_defSong, shell->_sePlayer->soundFile[0]) << "the shell's click is effect 0";
    ASSERT_TRUE(shell->_sePlayer->_defSoundC);
    EXPECT_TRUE(shell->_sePlayer->_defSoundC->playing());
    EXPECT_EQ(shell->getOpTextSpeed(), 4);
    EXPECT_EQ(visibleMarkers("textSpeed"), std::vector<int>{4});

    struct Case {
        std::string button, id;
        int value;
    };
    // Run in order through the real panel; soundShow_0 comes last, so the music check below sees
    // it switched off.
    for (const auto& c : std::vector<Case>{{"textAuto_1", "textAuto", 1}, {"sound_5", "sound", 5},
                                           {"se_3", "se", 3}, {"menu_0", "menu", 0}, {"soundShow_0", "soundShow", 0}}) {
        clickPanel(c.button);
        EXPECT_EQ(shell->getOptionMenu_Now(c.id), c.value) << c.button;
        EXPECT_EQ(visibleMarkers(c.id), std::vector<int>{c.value}) << c.button;
    }
    EXPECT_FALSE(shell->_songPlayer->_defSoundC->playing()) << "music switched off from the panel";
}

// Close hides the panel, takes it off _myStage and removes every button's click listener, keeping
// the stored values; showOption puts the listeners back.
TEST_F(OptionsTest, CloseHidesThePanelAndDropsItsListeners) {
    shell->showOption();
    h.driver->frames(1);
    clickPanel("sound_4");
    clickPanel("close");
    EXPECT_FALSE(shell->_setOption->visible());
    EXPECT_EQ(shell->_myStage->getChildIndex(shell->_setOption), -1);
    for (const auto& b : shell->optionButtonIDList) EXPECT_FALSE(panelButton(b)->hasEventListener("click")) << b;
    EXPECT_EQ(shell->getOptionMenu_Now("sound"), 4) << "the values stay";

    shell->showOption();
    EXPECT_TRUE(shell->_setOption->visible());
    EXPECT_TRUE(panelButton("close")->hasEventListener("click"));
}

// Retitle hides the panel but leaves it a child of _myStage with its listeners in place, and
// builds a new, visible title.
TEST_F(OptionsTest, RetitleGoesBackToTheTitleAndKeepsThePanelAsAHiddenChild) {
    auto oldTitle = shell->_setTitle;
    shell->showOption();
    h.driver->frames(1);
    clickPanel("retitle");
    EXPECT_FALSE(shell->_setOption->visible());
    EXPECT_GE(shell->_myStage->getChildIndex(shell->_setOption), 0);
    EXPECT_TRUE(panelButton("close")->hasEventListener("click"));
    ASSERT_TRUE(shell->_setTitle);
    EXPECT_NE(shell->_setTitle, oldTitle) << "the title is built anew";
    EXPECT_TRUE(shell->_setTitle->visible());
}

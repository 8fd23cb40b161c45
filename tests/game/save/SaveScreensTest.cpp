// The save screens: the kinds of the children the shell looks up, the slots' fields and
// buttons as init names and formats them, the screen drawn ahead while the title shows, and
// the close button that takes the player back to the title.
#include <gtest/gtest.h>

#include "GameHarness.h"
#include "fw/app/Loop.h"
#include "fw/assets/Assets.h"
#include "save/SaveNames.h"
#include "shell/ShellNames.h"
#include "shell/TitleSteps.h"

namespace {

using namespace gametest;

// The shell fills text fields, puts pictures into clips and listens to buttons: a child of
// another kind would be skipped (or fail its cast) rather than show the save.
TEST(SaveScreens, EveryChildHasTheKindTheScreenUses) {
    using namespace names::save;
    gametest::GameHarness h;
    auto symbol = [](const char* name) {
        return fw::Assets::getMovieClip(std::string(names::shell::kLibrary) + ":" + name);
    };
    auto screen = symbol(kSaveScreen);
    EXPECT_NE(fw::as<fw::SimpleButton>(screen->getChildByName(kClose)), nullptr);
    for (int i = 0; i < kSlots; ++i) {
        SCOPED_TRACE("save slot " + std::to_string(i));
        auto slot = fw::as<fw::MovieClip>(screen->getChildByName(kSlotPrefix + std::to_string(i)));
        ASSERT_NE(slot, nullptr);
        auto box = fw::as<fw::MovieClip>(slot->getChildByName(kSlotBox));
        ASSERT_NE(box, nullptr);
        EXPECT_NE(fw::as<fw::TextField>(box->getChildByName(kDate)), nullptr);
        for (int k = 0; k < kKeyLevels; ++k)
            EXPECT_NE(fw::as<fw::TextField>(box->getChildByName(kKeysPrefix + std::to_string(k))), nullptr) << k;
        EXPECT_NE(fw::as<fw::TextField>(box->getChildByName(kPoints)), nullptr);
        EXPECT_NE(fw::as<fw::MovieClip>(box->getChildByName(kPicture)), nullptr);
        for (int n = 0; n < kPuzzleSlots; ++n)
            EXPECT_NE(fw::as<fw::MovieClip>(box->getChildByName(kSlotPrefix + std::to_string(n))), nullptr) << n;
    }
    for (const char* overlay : {kLoadOverlay, kChoiceOverlay})
        for (int i = 0; i < kSlots; ++i)
            EXPECT_NE(fw::as<fw::SimpleButton>(symbol(overlay)->getChildByName(kSlotButtonPrefix + std::to_string(i))),
                      nullptr)
                << overlay << " " << i;
    for (const char* dialog : {kLoadDialog, kChoiceUsedDialog, kChoiceEmptyDialog})
        for (const char* answer : {kYes, kNo})
            EXPECT_NE(fw::as<fw::SimpleButton>(symbol(dialog)->getChildByName(answer)), nullptr) << dialog << answer;
}

TEST(SaveScreens, SlotsGetTheShellsFormatAndButtonNames) {
    gametest::GameHarness h;
    Main& m = *h.start();
    auto fontOf = [](const fw::DisplayObjectPtr& o) {
        auto field = fw::as<fw::TextField>(o);
        return field ? field->defaultTextFormat().font.value_or("") : std::string("(missing)");
    };
    for (int i = 0; i < Main::_saveBoxMax; ++i) {
        SCOPED_TRACE("save slot " + std::to_string(i));
        auto box = fw::as<fw::MovieClip>(
            fw::as<fw::MovieClip>(m._saveBox->getChildByName("box_" + std::to_string(i)))->getChildByName("box"));
        EXPECT_EQ(fontOf(box->getChildByName("datestr")), "HannariMincho");
        for (int k = 0; k < 4; ++k) EXPECT_EQ(fontOf(box->getChildByName("keys" + std::to_string(k))), "HannariMincho");
    }
    for (int i = 0; i < Main::_savePazzleBoxMax; ++i) {
        SCOPED_TRACE("puzzle slot " + std::to_string(i));
        auto slot = fw::as<fw::MovieClip>(m._savePazzleBox->getChildByName("box_" + std::to_string(i)));
        ASSERT_NE(slot, nullptr);
        EXPECT_NE(fw::as<fw::SimpleButton>(slot->getChildByName("save_" + std::to_string(i))), nullptr);
        EXPECT_NE(fw::as<fw::SimpleButton>(slot->getChildByName("load_" + std::to_string(i))), nullptr);
        EXPECT_EQ(slot->getChildByName("saveButton"), nullptr);
        EXPECT_EQ(slot->getChildByName("loadButton"), nullptr);
        EXPECT_EQ(fontOf(slot->getChildByName("datestr")), "HannariMincho");
    }
    EXPECT_EQ(fontOf(m._errorBox), "HannariMincho");
}

// Whenever the title is shown, the loop draws the save screen ahead with its overlays and
// dialogs, these from instances made for that alone: all of it within the passes of a player's
// quickest reaction (200 ms at 60 passes a second), and nothing made ahead is held once done.
TEST(SaveScreens, TheTitleHasTheSaveScreenDrawnAheadWithinAReaction) {
    constexpr int kReactionPasses = 12;
    gametest::GameHarness h;
    h.backend->setPresentsFrames(true);
    Main& m = *h.start();
    for (int shown = 0; shown < 2; ++shown) {
        SCOPED_TRACE(shown == 0 ? "the title at the start" : "the title shown again");
        if (shown == 1) m.ReTitle();
        EXPECT_EQ(h.loop->aheadHeld(), 6u) << "the screen, two overlays and three dialogs";
        int passes = 0;
        while (h.loop->aheadHeld() > 0 && passes < 60) {
            h.driver->frames(1);
            ++passes;
        }
        EXPECT_LE(passes, kReactionPasses);
        EXPECT_TRUE(onTitle(m));
        EXPECT_EQ(m._saveBox->parent(), nullptr) << "drawn ahead, not shown";
    }
}

TEST(SaveScreens, CloseButtonGoesBackToTheTitle) {
    gametest::GameHarness h;
    Main& m = *h.start();
    clickOn(h, *m._setTitle->getChildByName("btn_start"));
    ASSERT_EQ(m._saveBox->parent(), m._myStage.get());
    auto close = m._saveBox->getChildByName("close");
    ASSERT_NE(close, nullptr);
    clickOn(h, *close);
    EXPECT_EQ(m._saveBox->parent(), nullptr);
    EXPECT_TRUE(onTitle(m));  // the title's wait for the opening runs again
    h.driver->wait(10100);
    EXPECT_TRUE(inOpening(m));

    // Opened again, the close button still has one listener and still works.
    clickOn(h, *m._setOpening);
    clickOn(h, *m._setTitle->getChildByName("btn_load"));
    clickOn(h, *close);
    EXPECT_EQ(m._saveBox->parent(), nullptr);
}

}  // namespace

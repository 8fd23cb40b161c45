// The save screen in choice mode: a slot's confirmation, its answers, and a new game started
// in the chosen slot.
#include <gtest/gtest.h>

#include "GameHarness.h"
#include "save/SaveNames.h"
#include "shell/Main.h"
#include "shell/TitleSteps.h"

namespace {

using namespace gametest;
using namespace names::save;

struct ChoiceFixture : ::testing::Test {
    GameHarness h;
    Main* m = nullptr;
    void SetUp() override {
        m = h.start().get();
        clickOn(h, *m->_setTitle->getChildByName(names::shell::kStartButton));
    }
    fw::MovieClipPtr overlay() const { return fw::as<fw::MovieClip>(m->_saveBox->getChildByName(kOverlayName)); }
    fw::MovieClipPtr dialog() const { return fw::as<fw::MovieClip>(m->_saveBox->getChildByName(kDialogName)); }
    void clickSlot(int slot) {
        clickOn(h, *overlay()->getChildByName(kSlotButtonPrefix + std::to_string(slot)));
    }
    int dialogs() const {
        int n = 0;
        for (int i = 0; i < m->_saveBox->numChildren(); ++i) n += m->_saveBox->getChildAt(i)->name() == kDialogName;
        return n;
    }
};

TEST_F(ChoiceFixture, StartButtonOpensTheChoiceOverlay) {
    EXPECT_EQ(m->_save_StageIndex, m->_save_StageChoice);
    ASSERT_NE(overlay(), nullptr);
    for (int i = 0; i < Main::_saveBoxMax; ++i)
        EXPECT_NE(fw::as<fw::SimpleButton>(overlay()->getChildByName(kSlotButtonPrefix + std::to_string(i))), nullptr);
    // Closed, the overlay goes with the screen; opened again, there is one.
    clickOn(h, *m->_saveBox->getChildByName(kClose));
    EXPECT_EQ(overlay(), nullptr);
    clickOn(h, *m->_setTitle->getChildByName(names::shell::kStartButton));
    int overlays = 0;
    for (int i = 0; i < m->_saveBox->numChildren(); ++i) overlays += m->_saveBox->getChildAt(i)->name() == kOverlayName;
    EXPECT_EQ(overlays, 1);
}

TEST_F(ChoiceFixture, AnotherSlotReplacesTheDialogOverItsBox) {
    clickSlot(1);
    ASSERT_NE(dialog(), nullptr);
    EXPECT_EQ(m->_spool_uwagakicheck_save_sid, "1");
    clickSlot(2);
    EXPECT_EQ(dialogs(), 1);
    EXPECT_EQ(m->_spool_uwagakicheck_save_sid, "2");
    EXPECT_DOUBLE_EQ(dialog()->y(), 2.0 * 1108 / 3);
    EXPECT_DOUBLE_EQ(dialog()->x(), (1600 - dialog()->width()) * 0.5);
}

TEST_F(ChoiceFixture, NoClosesTheDialogAndKeepsTheScreen) {
    clickSlot(0);
    auto shown = dialog();
    ASSERT_NE(shown, nullptr);
    clickOn(h, *shown->getChildByName(kNo));
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_EQ(m->_saveBox->parent(), m->_myStage.get());
    EXPECT_EQ(m->StageIndex, 0);
    // The removed dialog no longer answers.
    EXPECT_FALSE(shown->getChildByName(kYes)->hasEventListener(fw::MouseEvent::CLICK));
    EXPECT_FALSE(shown->getChildByName(kNo)->hasEventListener(fw::MouseEvent::CLICK));
}

TEST_F(ChoiceFixture, YesStartsANewGameInTheChosenSlot) {
    clickSlot(2);
    ASSERT_NE(dialog(), nullptr);
    clickOn(h, *dialog()->getChildByName(kYes));
    EXPECT_EQ(m->_autosave_sid, "2");
    EXPECT_EQ(m->_spool_uwagakicheck_save_sid, "");
    EXPECT_EQ(m->_saveBox->parent(), nullptr);
    EXPECT_EQ(overlay(), nullptr);
    EXPECT_EQ(m->_setTitle, nullptr);
    EXPECT_EQ(m->StageIndex, m->StageIndex_Event);
    EXPECT_EQ(m->_event_fileid, "comic");
    EXPECT_EQ(m->_setEvent->parent(), m->_myStage.get());
}

// In load mode only slots with a stage save file can be chosen; choice mode offers all three.
TEST(SaveLoadMode, OnlySlotsWithASaveAreOffered) {
    gametest::GameHarness h;
    Main& m = *h.start();
    m.showSave(m._save_StageLoad);
    auto overlay = fw::as<fw::MovieClip>(m._saveBox->getChildByName(kOverlayName));
    ASSERT_NE(overlay, nullptr);
    for (int i = 0; i < Main::_saveBoxMax; ++i) {
        const std::string slot = std::to_string(i);
        auto button = overlay->getChildByName(kSlotButtonPrefix + slot);
        ASSERT_NE(button, nullptr);
        const bool saved = m.CheckFile("Save/" + slot + "_save.dat");
        EXPECT_EQ(button->visible(), saved) << slot;
        EXPECT_EQ(button->hasEventListener(fw::MouseEvent::CLICK), saved) << slot;
    }
}

}  // namespace

// The save screen's slot buttons and confirmations in load and choice mode: which slots can be
// chosen, which dialog asks, where it stands, and what a confirmation does in which order.
#include <gtest/gtest.h>

#include <memory>
#include <string_view>

#include "SaveScreenFixture.h"

namespace {

using namespace gametest;
using namespace names::save;

// What a dialog says: its first text field. The three dialogs say different things, so this
// tells which symbol a shown dialog is an instance of.
std::string messageOf(const fw::DisplayObjectContainer& clip) {
    for (int i = 0; i < clip.numChildren(); ++i)
        if (auto field = std::dynamic_pointer_cast<fw::TextField>(clip.getChildAt(i))) return field->text();
    return "(no text)";
}

using SaveChoice = SaveScreenFixture;

TEST_F(SaveChoice, StartButtonOpensTheChoiceOverlay) {
    openChoice();
    EXPECT_EQ(m->_save_StageIndex, m->_save_StageChoice);
    ASSERT_NE(overlay(), nullptr);
    for (int i = 0; i < Main::_saveBoxMax; ++i) EXPECT_NE(fw::as<fw::SimpleButton>(slotButton(i)), nullptr);
    // Closed, the overlay goes with the screen; opened again, there is one.
    close();
    EXPECT_EQ(overlay(), nullptr);
    openChoice();
    EXPECT_EQ(childrenNamed(kOverlayName), 1);
}

// Slot 0 holds a save, slot 1 an empty stage save file, slot 2 nothing. Load mode offers the
// slots whose stage save file exists, empty or not; choice mode offers all three.
TEST_F(SaveChoice, ButtonsFollowTheModeAndTheSaves) {
    writeSave("0_save", "2024-01-31,21:05:09,1,2,3,4\n2,comic,3,c05,comic,4,100,\n3,0,1,2,1,2,1,");
    writeSave("1_save", "");
    struct Case {
        bool load;
        bool offered[3];
    };
    for (const Case& c : {Case{true, {true, true, false}}, Case{false, {true, true, true}}}) {
        SCOPED_TRACE(c.load ? "load mode" : "choice mode");
        c.load ? openLoad() : openChoice();
        EXPECT_EQ(m->_save_StageIndex, c.load ? m->_save_StageLoad : m->_save_StageChoice);
        for (int i = 0; i < Main::_saveBoxMax; ++i) {
            SCOPED_TRACE("slot " + std::to_string(i));
            EXPECT_EQ(slotButton(i)->visible(), c.offered[i]);
            EXPECT_EQ(slotButton(i)->hasEventListener(fw::MouseEvent::CLICK), c.offered[i]);
        }
        close();
    }
}

TEST_F(SaveChoice, WithoutSavesLoadModeOffersOnlyClose) {
    openLoad();
    for (int i = 0; i < Main::_saveBoxMax; ++i) EXPECT_FALSE(slotButton(i)->visible()) << i;
    // A click where a slot lies reaches no slot.
    clickOn(h, *box(1));
    EXPECT_EQ(dialog(), nullptr);
    close();
    EXPECT_EQ(m->_saveBox->parent(), nullptr);
    EXPECT_TRUE(onTitle(*m));
}

TEST_F(SaveChoice, TheDialogFollowsTheModeAndWhetherTheSlotIsUsed) {
    writeSave("1_save", "2024-01-31,21:05:09,1,2,3,4\n2,comic,3,c05,comic,4,100,\n3,0,1,2,1,2,1,");
    const std::string load = messageOf(*m->getClip4ID(kLoadDialog));
    const std::string overwrite = messageOf(*m->getClip4ID(kChoiceUsedDialog));
    const std::string fresh = messageOf(*m->getClip4ID(kChoiceEmptyDialog));
    ASSERT_NE(load, overwrite);
    ASSERT_NE(load, fresh);
    ASSERT_NE(overwrite, fresh);
    struct Case {
        bool loadMode;
        int slot;
        const std::string& message;
    };
    for (const Case& c : {Case{false, 1, overwrite}, Case{false, 0, fresh}, Case{false, 2, fresh},
                          Case{true, 1, load}}) {
        SCOPED_TRACE((c.loadMode ? "load mode, slot " : "choice mode, slot ") + std::to_string(c.slot));
        c.loadMode ? openLoad() : openChoice();
        clickSlot(c.slot);
        ASSERT_NE(dialog(), nullptr);
        EXPECT_EQ(messageOf(*dialog()), c.message);
        EXPECT_EQ(m->_spool_uwagakicheck_save_sid, std::to_string(c.slot));
        EXPECT_DOUBLE_EQ(dialog()->y(), double(c.slot * 1108) / 3);
        // The dialog lies over everything else of the screen.
        EXPECT_EQ(m->_saveBox->getChildIndex(dialog()), m->_saveBox->numChildren() - 1);
        close();
        EXPECT_EQ(dialog(), nullptr);
    }
}

TEST_F(SaveChoice, AnotherSlotReplacesTheDialogOverItsBox) {
    openChoice();
    clickSlot(1);
    auto first = dialog();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(m->_spool_uwagakicheck_save_sid, "1");
    clickSlot(2);
    EXPECT_EQ(childrenNamed(kDialogName), 1);
    EXPECT_NE(dialog(), first);
    EXPECT_EQ(m->_spool_uwagakicheck_save_sid, "2");
    EXPECT_DOUBLE_EQ(dialog()->y(), 2.0 * 1108 / 3);
    EXPECT_DOUBLE_EQ(dialog()->x(), (1600 - dialog()->width()) * 0.5);
    // The replaced dialog no longer answers.
    EXPECT_FALSE(first->getChildByName(kYes)->hasEventListener(fw::MouseEvent::CLICK));
}

TEST_F(SaveChoice, NoClosesTheDialogAndKeepsTheScreen) {
    openChoice();
    clickSlot(0);
    auto shown = dialog();
    ASSERT_NE(shown, nullptr);
    clickOn(h, *shown->getChildByName(kNo));
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_EQ(m->_saveBox->parent(), m->_myStage.get());
    EXPECT_NE(overlay(), nullptr);
    EXPECT_EQ(m->StageIndex, 0);
    // The removed dialog no longer answers.
    EXPECT_FALSE(shown->getChildByName(kYes)->hasEventListener(fw::MouseEvent::CLICK));
    EXPECT_FALSE(shown->getChildByName(kNo)->hasEventListener(fw::MouseEvent::CLICK));
}

// At the moment the load or the new game begins, the chosen slot is already the current save
// slot and the screen still stands; afterwards the screen is gone.
struct Confirming : SaveScreenFixture {
    struct Seen {
        std::string slot;
        bool screenOpen = false;
        int times = 0;
    } seen;
    // Watches for the trace line with which the load or the new game begins.
    void watch(std::string_view begins) {
        fw::setTraceSink([this, begins](std::string_view line) {
            h.traces.emplace_back(line);
            if (line.find(begins) == std::string_view::npos) return;
            seen.slot = m->_autosave_sid;
            seen.screenOpen = m->_saveBox->parent() == m->_myStage.get();
            ++seen.times;
        });
    }
    // Opens the screen in a mode and answers yes for the slot.
    void confirm(bool loadMode, int slot) {
        loadMode ? openLoad() : openChoice();
        clickSlot(slot);
        ASSERT_NE(dialog(), nullptr);
        clickOn(h, *dialog()->getChildByName(kYes));
    }
    // Once, with the slot set and the screen standing; then the screen and its parts are gone.
    void expectConfirmed(const std::string& slot) {
        EXPECT_EQ(seen.times, 1);
        EXPECT_EQ(seen.slot, slot);
        EXPECT_TRUE(seen.screenOpen);
        EXPECT_EQ(m->_autosave_sid, slot);
        EXPECT_EQ(m->_spool_uwagakicheck_save_sid, "");
        EXPECT_EQ(m->_saveBox->parent(), nullptr);
        EXPECT_EQ(overlay(), nullptr);
        EXPECT_EQ(dialog(), nullptr);
    }
};

TEST_F(Confirming, ANewGameStartsInTheChosenSlot) {
    watch("|GameStart");
    confirm(false, 2);
    expectConfirmed("2");
    EXPECT_EQ(m->_setTitle, nullptr);
    EXPECT_EQ(m->StageIndex, m->StageIndex_Event);
    EXPECT_EQ(m->_event_fileid, "comic");
    EXPECT_EQ(m->_setEvent->parent(), m->_myStage.get());
}

// A stage save file that turns out empty loads nothing: the screen still closes and the title
// stays, ready for another choice.
TEST_F(Confirming, ALoadOfAnEmptySlotClosesTheScreenOverTheTitle) {
    writeSave("1_save", "");
    watch("|LoadStage_StartGame");
    confirm(true, 1);
    expectConfirmed("1");
    EXPECT_TRUE(onTitle(*m));
    openLoad();
    EXPECT_TRUE(slotButton(1)->visible());
}

}  // namespace

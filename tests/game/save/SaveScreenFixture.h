#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "GameHarness.h"
#include "fw/core/Files.h"
#include "save/SaveNames.h"
#include "shell/Main.h"
#include "shell/TitleSteps.h"

namespace gametest {

// The title of a fresh game with the save screen a click away: save files written straight
// into this game's own "Save/", the screen opened through the title's buttons, and its
// overlay, dialog and slot boxes looked up by name.
struct SaveScreenFixture : ::testing::Test {
    GameHarness h;
    Main* m = nullptr;

    void SetUp() override { m = h.start().get(); }

    // Writes "Save/" + name + ".dat" as the game would find it.
    static void writeSave(const std::string& name, const std::string& text) {
        std::filesystem::create_directories("Save");
        fw::writeFileAtomically("Save/" + name + ".dat", text);
    }

    void openLoad() { clickOn(h, *m->_setTitle->getChildByName(names::shell::kLoadButton)); }
    void openChoice() { clickOn(h, *m->_setTitle->getChildByName(names::shell::kStartButton)); }
    void close() { clickOn(h, *m->_saveBox->getChildByName(names::save::kClose)); }

    fw::MovieClipPtr overlay() const {
        return fw::as<fw::MovieClip>(m->_saveBox->getChildByName(names::save::kOverlayName));
    }
    fw::MovieClipPtr dialog() const {
        return fw::as<fw::MovieClip>(m->_saveBox->getChildByName(names::save::kDialogName));
    }
    fw::DisplayObjectPtr slotButton(int slot) const {
        return overlay()->getChildByName(names::save::kSlotButtonPrefix + std::to_string(slot));
    }
    void clickSlot(int slot) { clickOn(h, *slotButton(slot)); }
    int childrenNamed(const std::string& name) const {
        int n = 0;
        for (int i = 0; i < m->_saveBox->numChildren(); ++i) n += m->_saveBox->getChildAt(i)->name() == name;
        return n;
    }

    // The clip "box" of slot i, which holds the slot's fields and pictures.
    fw::MovieClipPtr box(int slot) const {
        const std::string name = names::save::kSlotPrefix + std::to_string(slot);
        auto holder = fw::as<fw::MovieClip>(m->_saveBox->getChildByName(name));
        return holder ? fw::as<fw::MovieClip>(holder->getChildByName(names::save::kSlotBox)) : nullptr;
    }
    std::string text(int slot, const std::string& field) const {
        auto f = fw::as<fw::TextField>(box(slot)->getChildByName(field));
        return f ? f->text() : "(no field " + field + ")";
    }
    fw::MovieClipPtr miniHolder(int slot, int n) const {
        return fw::as<fw::MovieClip>(box(slot)->getChildByName(names::save::kSlotPrefix + std::to_string(n)));
    }
};

}  // namespace gametest

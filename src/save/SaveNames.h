#pragma once

#include <string>
#include <vector>

#include "shell/SymbolNames.h"

// The names the save screens share with their content. Constants only: the content builder
// includes this header too.
namespace names::save {

// The save screen: slots "box_0".."box_2", each with its box of fields, and a close button.
inline constexpr const char* kSaveScreen = "setSave";
inline constexpr int kSlots = 3;
inline constexpr const char* kSlotPrefix = "box_";
inline constexpr const char* kSlotBox = "box";
inline constexpr const char* kDate = "datestr";
// "keys0".."keys3": the counts of events at each key level, whose names the screen shows
// beside them.
inline constexpr const char* kKeysPrefix = "keys";
inline constexpr int kKeyLevels = 4;
inline constexpr const char* kKeyLevelNames[kKeyLevels] = {"未開放", "イベント前", "開放", "パズル完成"};
// The slot's last picture, its puzzle points, and "box_0".."box_8" for its puzzle slots'
// small pictures (the same prefix as the slots).
inline constexpr const char* kPicture = "backImage";
inline constexpr const char* kPoints = "jpoint";
inline constexpr const char* kClose = "close";

// The overlays laid over the slots while the screen is open, named "showbox": buttons
// "button_0".."button_2", one over each slot.
inline constexpr const char* kLoadOverlay = "setSave4Load";
inline constexpr const char* kChoiceOverlay = "setSave4Choice";
inline constexpr const char* kOverlayName = "showbox";
inline constexpr const char* kSlotButtonPrefix = "button_";

// The confirmations over a slot, named "dialog": loading it, a new game over a save, a new
// game in an empty slot. Each has the buttons "Byes" and "Bno".
inline constexpr const char* kLoadDialog = "dialog_load";
inline constexpr const char* kChoiceUsedDialog = "dialog_choice1";
inline constexpr const char* kChoiceEmptyDialog = "dialog_choice2";
inline constexpr const char* kDialogName = "dialog";
inline constexpr const char* kYes = "Byes";
inline constexpr const char* kNo = "Bno";

// The puzzle box: slots "box_0".."box_8", each with its date, placed and total pieces, its
// picture and two buttons (renamed "save_<n>" and "load_<n>" by the shell), and two dialogs
// with "Byes" and "Bno": overwriting a slot and taking a puzzle out.
inline constexpr const char* kPuzzleBox = "setSave2";
inline constexpr int kPuzzleSlots = 9;
inline constexpr const char* kSaveButton = "saveButton";
inline constexpr const char* kLoadButton = "loadButton";
inline constexpr const char* kPlaced = "okstr";
inline constexpr const char* kPieces = "pstr";
inline constexpr const char* kOverwriteDialog = "uwagakiPazzleBox";
inline constexpr const char* kTakeOutDialog = "toridasiDialog";

// The automatic save's indicator, played once on top of the stage after every save.
inline constexpr const char* kAutoSaveIndicator = "now_autosave";

inline std::vector<SymbolNames> symbols(const std::string& library) {
    SymbolNames screen{library, kSaveScreen, {kClose}};
    for (int i = 0; i < kSlots; ++i) {
        std::string box = kSlotPrefix + std::to_string(i) + "/" + kSlotBox + "/";
        screen.children.push_back(box + kDate);
        for (int k = 0; k < kKeyLevels; ++k) screen.children.push_back(box + kKeysPrefix + std::to_string(k));
        screen.children.push_back(box + kPicture);
        screen.children.push_back(box + kPoints);
        for (int n = 0; n < kPuzzleSlots; ++n) screen.children.push_back(box + kSlotPrefix + std::to_string(n));
    }
    SymbolNames puzzles{library, kPuzzleBox, {kClose}};
    for (int i = 0; i < kPuzzleSlots; ++i) {
        std::string slot = kSlotPrefix + std::to_string(i) + "/";
        for (const char* child : {kDate, kSaveButton, kLoadButton, kPlaced, kPieces, kPicture})
            puzzles.children.push_back(slot + child);
    }
    for (const char* dialog : {kOverwriteDialog, kTakeOutDialog})
        for (const char* button : {kYes, kNo}) puzzles.children.push_back(std::string(dialog) + "/" + button);
    std::vector<SymbolNames> all{screen, puzzles};
    for (const char* overlay : {kLoadOverlay, kChoiceOverlay}) {
        SymbolNames o{library, overlay, {}};
        for (int i = 0; i < kSlots; ++i) o.children.push_back(kSlotButtonPrefix + std::to_string(i));
        all.push_back(o);
    }
    for (const char* dialog : {kLoadDialog, kChoiceUsedDialog, kChoiceEmptyDialog})
        all.push_back({library, dialog, {kYes, kNo}});
    all.push_back({library, kAutoSaveIndicator, {}});
    return all;
}

}  // namespace names::save

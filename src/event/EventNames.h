#pragma once

#include <string>
#include <vector>

#include "app/AppNames.h"
#include "shell/ShellNames.h"
#include "shell/SymbolNames.h"

// The names the event scene shares with its content: the symbols it instantiates, the children
// it finds in them, their frame counts and the text grid. Constants only: the content builder
// includes this header too.
namespace names::event {

// The event symbols live in the game's main library.
inline constexpr const char* kLibrary = names::shell::kLibrary;

// The event clip: the text window, the click icon, the auto mark and, above them, the stage
// button that covers the stage, in this order (the order the scene restores after picture view).
inline constexpr const char* kEventClip = "setEvet";
inline constexpr const char* kTextWindow = "TextClip";
inline constexpr const char* kAutoMark = "AutoMC";
inline constexpr const char* kClickIcon = "click";
inline constexpr const char* kStageButton = "StageButton";
inline constexpr int kEventClipFrames = 1;
// The click icon blinks; the auto mark stands still.
inline constexpr int kClickIconFrames = 40;
inline constexpr int kAutoMarkFrames = 1;

// A cell's highlight: played once when a character is typed into its cell; its last frame
// stops and hides it.
inline constexpr const char* kCellBack = "TextItem_back";
inline constexpr int kCellBackFrames = 12;

// The event menu: a button "B" + command for each command, and two indicators. "textSpeedF"
// shows the text speed (frame 1 to 5), "textAutoF" the automatic advance (frame 1 off, 2 on).
inline constexpr const char* kMenu = "eventDialog";
inline constexpr int kMenuFrames = 1;
inline constexpr const char* kMenuButtonPrefix = "B";
inline constexpr const char* kCommands[] = {"cgshow", "textSpeed", "textAuto", "save",
                                            "skip",   "config",    "main",     "close"};
inline constexpr const char* kSpeedIndicator = "textSpeedF";
inline constexpr int kSpeedIndicatorFrames = 5;
inline constexpr const char* kAutoIndicator = "textAutoF";
inline constexpr int kAutoIndicatorFrames = 2;

// The text grid: 25 columns by 4 rows of cells. A cell's background is "back" + column + row
// and its field "txt" + column + row, the numbers in decimal without a separator. Positions are
// in the text window: the background at (kBackX, kBackY) + pitch, the field at (kTextX, kTextY)
// + pitch; the pitches follow from the font size.
inline constexpr int kColumns = 25;
inline constexpr int kRows = 4;
inline constexpr const char* kCellBackPrefix = "back";
inline constexpr const char* kCellTextPrefix = "txt";
inline constexpr const char* kFont = names::app::kFontFile;
inline constexpr int kFontSize = 30;
inline constexpr unsigned kTextColour = 0x505050;
inline constexpr int kColumnPitch = kFontSize + 10;
inline constexpr int kRowPitch = kFontSize + 30;
inline constexpr int kBackX = 15;
inline constexpr int kBackY = 20;
inline constexpr int kTextX = 30;
inline constexpr int kTextY = 40;

inline std::vector<SymbolNames> symbols() {
    SymbolNames menu{kLibrary, kMenu, {kSpeedIndicator, kAutoIndicator}};
    for (const char* command : kCommands) menu.children.push_back(std::string(kMenuButtonPrefix) + command);
    return {
        {kLibrary, kEventClip, {kTextWindow, kClickIcon, kAutoMark, kStageButton}},
        {kLibrary, kCellBack, {}},
        menu,
    };
}

}  // namespace names::event

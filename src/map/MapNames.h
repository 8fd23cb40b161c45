#pragma once

#include <string>
#include <vector>

#include "shell/ShellNames.h"
#include "shell/SymbolNames.h"

// The names the event map shares with its content: its library, the symbols it instantiates
// with the children it finds in them, their frame counts, and the pictures it reads. Constants
// only: the content builder includes this header too.
namespace names::map {

// The map's own symbols live in the event-map library; the background, the menu dialog and
// the falling decoration live in the game's main library.
inline constexpr const char* kLibrary = "brisol_evemap";
inline constexpr const char* kMainLibrary = names::shell::kLibrary;

// A chip's place on the map and on the mini map. The key overlays are drawn to the chip's
// size, so the content paints them at that size too.
inline constexpr int kChipWidth = 200;
inline constexpr int kChipHeight = 150;
inline constexpr int kMiniChipWidth = 30;
inline constexpr int kMiniChipHeight = 20;

// The map's fixed parts: the position marker on the mini map, the bar (a filled, translucent
// rectangle, so that the pointer stays inside the bar group while over it), the scroll thumb
// and the frame shown round the chosen chip.
inline constexpr const char* kPositionMarker = "mapCpoint";
inline constexpr const char* kBar = "Bar";
inline constexpr const char* kThumb = "mapIcon";
inline constexpr const char* kChoiceBox = "ChoiceBox";

// The key overlay of a chip at level n (0 to 3) is kKeyOverlayPrefix + (n + 1) + kKeyOverlaySuffix:
// a short clip drawn over the chip. The first, for a locked event, covers the whole chip so that
// a click anywhere on it reaches the chip.
inline constexpr const char* kKeyOverlayPrefix = "key";
inline constexpr const char* kKeyOverlaySuffix = "Mc";
inline constexpr int kKeyLevels = 4;
inline constexpr int kKeyOverlayFrames = 24;
inline std::string keyOverlay(int level) { return kKeyOverlayPrefix + std::to_string(level + 1) + kKeyOverlaySuffix; }

// Buttons are this prefix before their command.
inline constexpr const char* kButtonPrefix = "B";

// The item dialog holds two parts, each with its own background: "main" for an open event,
// "buy1" for a locked one.
inline constexpr const char* kItemDialog = "itemDialog";
inline constexpr const char* kItemMain = "main";
inline constexpr const char* kItemMainCommands[] = {"event", "pazzle", "close"};
inline constexpr const char* kPointBox = "getPointBox";
inline constexpr const char* kGetPoint = "getPoint";
inline constexpr const char* kPieceCount = "pmax";
inline constexpr const char* kItemBuy = "buy1";
inline constexpr const char* kItemBuyCommands[] = {"buy", "close"};
inline constexpr const char* kBuyCost = "Tbuy";
inline constexpr const char* kBuyOwn = "Tmy";

// The stored-puzzle dialog: go on with the stored puzzle or start it anew.
inline constexpr const char* kSpoolDialog = "PazzleSpoolDialog";
inline constexpr const char* kSpoolCommands[] = {"continue", "new"};

// Main-library symbols: the background that takes the right click, the menu dialog with the
// player's points in "jpoint", and the falling decoration.
inline constexpr const char* kBack = "Back";
inline constexpr const char* kMenuDialog = "mainDialog";
inline constexpr const char* kMenuCommands[] = {"pazzleBox", "save", "config", "close"};
inline constexpr const char* kPoints = "jpoint";
inline constexpr const char* kDecoration = "RainFlower2";

// Pictures: the stage background (a picture name below the picture folder, without extension)
// and the mini map's key icons (files below the picture folder). A chip shows the story's
// picture kChipFolder or, on the mini map, kMiniFolder below its event file's folder.
inline constexpr const char* kBackPicture = "etc/back";
inline constexpr const char* kKeyIcons[] = {"key1_mini.png", "key2_mini.png", "key4_mini.png"};
inline constexpr const char* kChipFolder = "/sm/";
inline constexpr const char* kMiniFolder = "/mm/";

inline std::vector<SymbolNames> symbols() {
    auto withButtons = [](SymbolNames s, const std::string& prefix, auto&& commands) {
        for (const char* command : commands) s.children.push_back(prefix + kButtonPrefix + command);
        return s;
    };
    const std::string main = std::string(kItemMain) + "/";
    const std::string buy = std::string(kItemBuy) + "/";
    const std::string box = main + kPointBox + "/";
    SymbolNames item{kLibrary,
                     kItemDialog,
                     {kItemMain, kItemBuy, main + kPointBox, box + kGetPoint, box + kPieceCount, buy + kBuyCost,
                      buy + kBuyOwn}};
    item = withButtons(withButtons(item, main, kItemMainCommands), buy, kItemBuyCommands);
    std::vector<SymbolNames> all{
        {kLibrary, "", {}},
        {kLibrary, kPositionMarker, {}},
        {kLibrary, kBar, {}},
        {kLibrary, kThumb, {}},
        {kLibrary, kChoiceBox, {}},
        item,
        withButtons({kLibrary, kSpoolDialog, {}}, "", kSpoolCommands),
        {kMainLibrary, kBack, {}},
        withButtons({kMainLibrary, kMenuDialog, {kPoints}}, "", kMenuCommands),
        {kMainLibrary, kDecoration, {}},
    };
    for (int level = 0; level < kKeyLevels; ++level) all.push_back({kLibrary, keyOverlay(level), {}});
    return all;
}

}  // namespace names::map

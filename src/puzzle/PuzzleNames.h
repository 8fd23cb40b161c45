#pragma once

#include <string>
#include <vector>

#include "shell/ShellNames.h"
#include "shell/SymbolNames.h"

// The names the puzzle shares with its content: the symbols it instantiates, the children it
// finds in them, their frame labels and counts, and the template measures the pieces are cut
// to. Constants only: the content builder includes this header too.
namespace names::puzzle {

// The piece templates live in their own library.
inline constexpr const char* kLibrary = "brisol_p";
// The mask that cuts a piece (opaque inside it) and the outline drawn over piece and slot.
inline constexpr const char* kPieceMask = "mask";
inline constexpr const char* kPieceOutline = "sen";
// Each template has one clip per side; frame k shows the side with the side value k. Values 1
// and 2 are the two inner shapes (frame k of a side fits frame 3 - k of the side it meets), 3
// the straight edge on the picture's border.
inline constexpr const char* kSides[] = {"left", "right", "top", "bottom"};
inline constexpr int kSideFrames = 3;
inline constexpr int kStraightSide = 3;
// A template is drawn as kTemplateUnits units a side over a piece bitmap. A piece's picture
// rectangle is kPieceUnits across, and neighbouring rectangles overlap by half the difference
// to kInnerUnits: the seam between two pieces runs down the middle of that overlap, and every
// tab and socket stays inside it.
inline constexpr int kTemplateUnits = 365;
inline constexpr int kPieceUnits = 364;
inline constexpr int kInnerUnits = 233;

// The board texture the slots are cut from, named as the shell's pictures are.
inline constexpr const char* kBoardTexture = "etc/pazzle_back";

// The scene's symbols live in the game's main library.
inline constexpr const char* kMainLibrary = names::shell::kLibrary;

// The game clip: the board area, the pile area, the thumbnail area, the completion clip and
// the return check.
inline constexpr const char* kGameClip = "setGame";
inline constexpr const char* kBoard = "_Stage";
inline constexpr const char* kPile = "_StageP";
inline constexpr const char* kThumbnail = "sm";
inline constexpr const char* kCompletion = "pazzleOk";
inline constexpr const char* kReturnCheck = "redialog";
// The thumbnail is scaled to this width inside its area.
inline constexpr int kThumbnailWidth = 330;

// The completion clip: the finished picture's holder, the fireworks' holder, the first stage's
// button and the second stage with the points ("jpoint" the total, "upp" the gain) and its
// buttons. The clip stops on its last frame and is held on the one before it in the second
// stage, so it has at least two frames; every child is there on every frame.
inline constexpr const char* kFinishedPicture = "pazzleImg";
inline constexpr const char* kFireworkHolder = "hanabiBack";
inline constexpr const char* kCompletionButton1 = "button1";
inline constexpr const char* kCompletionButton2 = "button2";
inline constexpr const char* kTotalPointsText = "jpoint";
inline constexpr const char* kGainedPointsText = "upp";
inline constexpr int kCompletionFrames = 36;

// The fireworks: symbols "hanabi1" to "hanabi3", each with a frame labelled "restart".
inline constexpr const char* kFireworkPrefix = "hanabi";
inline constexpr int kFireworkSymbols = 3;
inline constexpr const char* kFireworkLabel = "restart";

// The menu dialog, with its piece count, get points and player's points.
inline constexpr const char* kMenu = "gameDialog";
inline constexpr const char* kPieceCountText = "piceMax";
inline constexpr const char* kGetPointsText = "getPoint";
inline constexpr const char* kPlayerPointsText = "jpoint";

// Buttons are this prefix before their command.
inline constexpr const char* kButtonPrefix = "B";
inline constexpr const char* kReturnCheckCommands[] = {"pazzleBox", "save", "modoru", "close"};
inline constexpr const char* kMenuCommands[] = {"pazzleBox", "save", "config", "main", "close"};
inline constexpr const char* kCompletionCommands[] = {"save", "main"};

inline std::string fireworkSymbol(int n) { return kFireworkPrefix + std::to_string(n); }

inline std::vector<SymbolNames> symbols() {
    const std::string ok = std::string(kCompletion) + "/";
    const std::string second = ok + kCompletionButton2 + "/";
    SymbolNames game{kMainLibrary,
                     kGameClip,
                     {kBoard, kPile, kThumbnail, kCompletion, kReturnCheck, ok + kFinishedPicture, ok + kFireworkHolder,
                      ok + kCompletionButton1, ok + kCompletionButton2, second + kTotalPointsText,
                      second + kGainedPointsText}};
    for (const char* c : kCompletionCommands) game.children.push_back(second + kButtonPrefix + c);
    for (const char* c : kReturnCheckCommands)
        game.children.push_back(std::string(kReturnCheck) + "/" + kButtonPrefix + c);

    SymbolNames menu{kMainLibrary, kMenu, {kPieceCountText, kGetPointsText, kPlayerPointsText}};
    for (const char* c : kMenuCommands) menu.children.push_back(kButtonPrefix + std::string(c));

    std::vector<SymbolNames> all{game, menu, {kLibrary, "", {}}};
    for (int n = 1; n <= kFireworkSymbols; ++n) all.push_back({kMainLibrary, fireworkSymbol(n), {}});
    for (const char* symbol : {kPieceMask, kPieceOutline}) all.push_back({kLibrary, symbol, {std::begin(kSides), std::end(kSides)}});
    return all;
}

}  // namespace names::puzzle

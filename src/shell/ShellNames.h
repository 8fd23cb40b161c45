#pragma once

#include <string>
#include <vector>

#include "shell/SymbolNames.h"

// The names the shell shares with its content: its libraries, the symbols it instantiates and
// the children it finds in them. Constants only: the content builder includes this header too.
namespace names::shell {

inline constexpr const char* kLibrary = "brisol";
inline constexpr const char* kTitleLibrary = "brisol_title";
inline constexpr const char* kOptionLibrary = "brisol_option";
inline constexpr const char* kOpeningLibrary = "brisol_open";

// The loading box and the error box; "txt" is their text, "btn" the error box's button.
inline constexpr const char* kLoadingBox = "setLoading";
inline constexpr const char* kErrorBox = "setError";
inline constexpr const char* kBoxText = "txt";
inline constexpr const char* kErrorButton = "btn";

// The shell's generic buttons: "buttonA" with its states, "buttonB" with its label "txt", and
// a hit area that shows nothing.
inline constexpr const char* kButtonA = "buttonA";
inline constexpr const char* kButtonAOver = "buttonA_over";
inline constexpr const char* kButtonADown = "buttonA_out";
inline constexpr const char* kButtonAHit = "buttonA_hit";
inline constexpr const char* kButtonB = "buttonB";
inline constexpr const char* kButtonBText = "txt";
inline constexpr const char* kHideButton = "hideButton";

// Pictures are files below this folder under the game's own extension: "none" stands in for
// every missing one, and the title shows its own.
inline constexpr const char* kPictureFolder = "assets/data/";
inline constexpr const char* kPictureExtension = ".prm";
inline constexpr const char* kNoPicture = "none";
inline constexpr const char* kTitlePicture = "comic/brisol_title";

// The falling decoration of the title.
inline constexpr const char* kTitleDecoration = "Rain";

// The title's buttons.
inline constexpr const char* kStartButton = "btn_start";
inline constexpr const char* kLoadButton = "btn_load";
inline constexpr const char* kConfigButton = "btn_config";

// The option panel's value buttons are this prefix before "<id>_<value>" (or before the
// command, "close" and "retitle"); their markers are "<id>_<value>" alone.
inline constexpr const char* kOptionButtonPrefix = "B";

// The symbols with fixed names; the option panel's children follow from the shell's option list.
inline std::vector<SymbolNames> symbols() {
    return {
        {kLibrary, kLoadingBox, {kBoxText}},
        {kLibrary, kErrorBox, {kBoxText, kErrorButton}},
        {kLibrary, kButtonA, {}},
        {kLibrary, kButtonAOver, {}},
        {kLibrary, kButtonADown, {}},
        {kLibrary, kButtonAHit, {}},
        {kLibrary, kButtonB, {kButtonBText}},
        {kLibrary, kHideButton, {}},
        {kLibrary, kTitleDecoration, {}},
        {kTitleLibrary, "", {kStartButton, kLoadButton, kConfigButton}},
        {kOptionLibrary, "", {}},
        {kOpeningLibrary, "", {}},
    };
}

}  // namespace names::shell

#pragma once

#include <vector>

#include "shell/SymbolNames.h"

// The names the puzzle shares with its content. Constants only: the content builder includes
// this header too.
namespace names::puzzle {

inline constexpr const char* kLibrary = "brisol_p";
// The piece templates: the mask that cuts a piece and the outline drawn over it.
inline constexpr const char* kPieceMask = "mask";
inline constexpr const char* kPieceOutline = "sen";

inline std::vector<SymbolNames> symbols() {
    return {{kLibrary, "", {}}, {kLibrary, kPieceMask, {}}, {kLibrary, kPieceOutline, {}}};
}

}  // namespace names::puzzle

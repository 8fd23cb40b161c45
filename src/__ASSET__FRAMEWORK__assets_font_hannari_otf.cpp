/*
 * Two font classes built the same way: each sets one family name and one relative font path, then
 * calls construct once both are set.
 */
#include "__ASSET__FRAMEWORK__assets_font_hannari_otf.h"

namespace {
constexpr const char* kFontName = "HannariMincho";
constexpr const char* kFontPath = "assets/font/Hannari.otf";
}  // namespace

__ASSET__FRAMEWORK__assets_font_hannari_otf::__ASSET__FRAMEWORK__assets_font_hannari_otf() {
    fontName_ = kFontName;
    fontPath_ = kFontPath;
    construct();
}

__ASSET__assets_font_hannari_otf::__ASSET__assets_font_hannari_otf() {
    fontName_ = kFontName;
    fontPath_ = kFontPath;
    construct();
}

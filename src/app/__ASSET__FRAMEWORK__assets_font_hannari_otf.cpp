/*
 * Two font classes share one family name and the relative path assets/font/Hannari.otf. The first
 * prefixes a root folder, and the second uses the path as is.
 */
#include "app/__ASSET__FRAMEWORK__assets_font_hannari_otf.h"

#include <string>

#include "app/AppNames.h"

namespace {
constexpr const char* kFontName = names::app::kFontName;
const std::string kFontPath = std::string(names::app::kFontFolder) + names::app::kFontFile;
}  // namespace

__ASSET__FRAMEWORK__assets_font_hannari_otf::__ASSET__FRAMEWORK__assets_font_hannari_otf(const std::string& root) {
    fontName_ = kFontName;
    // Plain concatenation, so a non-empty root must end with a separator.
    fontPath_ = root + kFontPath;
    construct();
}

__ASSET__assets_font_hannari_otf::__ASSET__assets_font_hannari_otf() {
    fontName_ = kFontName;
    fontPath_ = kFontPath;
    construct();
}

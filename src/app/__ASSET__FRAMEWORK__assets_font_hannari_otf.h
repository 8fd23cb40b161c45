#pragma once

#include <string>

#include "fw/text/Font.h"

// The game font as a font class: registering it makes "HannariMincho" usable in text formats.
// The path is "assets/font/Hannari.otf" below the game folder `root` (the working directory
// when empty), so the font is found wherever the program was started; the shell loads the
// same file as an asset.
class __ASSET__FRAMEWORK__assets_font_hannari_otf : public fw::Font {
public:
    explicit __ASSET__FRAMEWORK__assets_font_hannari_otf(const std::string& root = "");
};

// The same font as the lower layer names it. The start-up registers only the class above;
// this one exists so that both layers know the asset under one name and path.
class __ASSET__assets_font_hannari_otf : public fw::Font {
public:
    __ASSET__assets_font_hannari_otf();
};

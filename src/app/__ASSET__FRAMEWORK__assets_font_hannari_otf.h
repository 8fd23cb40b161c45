#pragma once

#include "fw/text/Font.h"

// The game font as a font class: registering it makes "HannariMincho" usable in text formats.
// The path is relative to the game folder; the shell loads the same file as an asset.
class __ASSET__FRAMEWORK__assets_font_hannari_otf : public fw::Font {
public:
    __ASSET__FRAMEWORK__assets_font_hannari_otf();
};

// The same font as the lower layer names it. The start-up registers only the class above;
// this one exists so that both layers know the asset under one name and path.
class __ASSET__assets_font_hannari_otf : public fw::Font {
public:
    __ASSET__assets_font_hannari_otf();
};

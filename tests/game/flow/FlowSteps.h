#pragma once

#include "event/EventNames.h"
#include "fw/assets/AssetLibrary.h"
#include "fw/assets/Assets.h"
#include "shell/Main.h"

namespace gametest {

// The event clip of the content, or, while the content has no such symbol yet, an empty clip
// given to the shell in its place (the shell creates only the clip it lacks).
inline void provideEventClip(Main& m) {
    auto library = fw::Assets::getLibrary(names::event::kLibrary);
    if (!library->hasSymbol(names::event::kEventClip)) m._setEvent = fw::MovieClip::create();
}

}  // namespace gametest

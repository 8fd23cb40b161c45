#pragma once

#include <utility>

#include "GameHarness.h"

// Steps on the title that tests of several rooms take: clicking a display object where the
// player would, and telling the title from the opening.
namespace gametest {

// The middle of a display object, in window pixels.
inline std::pair<double, double> centreOf(const fw::DisplayObject& o) {
    fw::Rectangle r = o.getBounds(o.stage());
    return {r.x + r.width / 2, r.y + r.height / 2};
}

inline void clickOn(GameHarness& h, const fw::DisplayObject& o) {
    auto [x, y] = centreOf(o);
    h.driver->click(x, y);
}

inline bool onTitle(const Main& m) {
    return m._setTitle && m._setTitle->visible() && m._setOpening && !m._setOpening->visible() &&
           m._T2OpeningTimer && m._T2OpeningTimer->running();
}

inline bool inOpening(const Main& m) {
    return m._setTitle && !m._setTitle->visible() && m._setOpening && m._setOpening->visible() &&
           m._setOpening->isPlaying() && m._T2OpeningTimer && !m._T2OpeningTimer->running();
}

}  // namespace gametest

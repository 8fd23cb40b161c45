#pragma once

#include <optional>
#include <string>

#include "fw/display/Stage.h"
#include "fw/geom/Point.h"

namespace headless {

// Where a tap on PATH clicks. PATH is instance names separated by "/", each found at any
// depth below the previous one, the first below the stage; of several matches the topmost
// one the pointer can reach is taken. The point is one where the pointer's hit test reaches
// that object or something inside it (for a plain shape or bitmap: a point on it where the
// hit test gives its container): its centre when that qualifies, else the one nearest to it.
//
// With `mustExist` (tap), no match, only hidden matches, only matches off the stage's area or
// only matches the pointer cannot reach throw std::runtime_error naming PATH; without it (tap?)
// they give nothing.
std::optional<fw::Point> findTapPoint(const fw::StagePtr& stage, const std::string& path, bool mustExist);

// A point of the object, in the stage's coordinates, where the pointer's hit test reaches it
// or something inside it: its centre when that qualifies, else the one nearest to it, within
// the part of the object on the stage's area. Nothing when there is none.
std::optional<fw::Point> findReachablePoint(const fw::StagePtr& stage, const fw::DisplayObject& object);

// Whether PATH is well formed: one or more non-empty names separated by "/".
bool isTapPath(const std::string& path);

}  // namespace headless

#pragma once

#include <memory>
#include <string>

#include "fw/display/DisplayObject.h"
#include "fw/events/Event.h"

namespace pazzle {

// The name of the object that carries the listener now running: the scene's handlers tell
// pieces, slots and buttons apart by it. Empty when that object is no display object.
inline std::string targetName(const fw::Event& event) {
    auto target = std::dynamic_pointer_cast<fw::DisplayObject>(event.currentTarget());
    return target ? target->name() : std::string();
}

}  // namespace pazzle

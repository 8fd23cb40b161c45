/*
 * Adds pointer flags to a display object: mouseEnabled, which the hit test reads to pass through
 * objects that have it off, and doubleClickEnabled; the setters only store the value.
 */
#pragma once

#include "fw/display/DisplayObject.h"

namespace fw {

// A display object that receives pointer events.
class InteractiveObject : public DisplayObject {
public:
    DisplayKind kind() const override { return DisplayKind::InteractiveObject; }
    bool mouseEnabled() const { return mouseEnabled_; }
    void setMouseEnabled(bool v) { mouseEnabled_ = v; }
    bool doubleClickEnabled() const { return doubleClickEnabled_; }
    void setDoubleClickEnabled(bool v) { doubleClickEnabled_ = v; }

protected:
    InteractiveObject() = default;

private:
    // On by default, so each interactive object can be hit until this is turned off.
    bool mouseEnabled_ = true;
    bool doubleClickEnabled_ = false;
};

}  // namespace fw

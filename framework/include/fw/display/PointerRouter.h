#pragma once

#include <memory>

#include "fw/geom/Point.h"

namespace fw {

class InteractiveObject;
class Stage;

// Turns the platform's pointer into mouse events on the display list: it finds the target
// by the hit test, sends "mouseMove", "mouseOver"/"mouseOut", "mouseDown"/"mouseUp" and
// "click" (press and release on the same object), their right-button counterparts, and sets
// the shown state of the buttons it passes. Positions are in stage (window) pixels; the last
// one is also the stage's pointer, which handlers read through the stage or mouseX/mouseY.
class PointerRouter {
public:
    enum class Button { Left, Right };

    explicit PointerRouter(std::shared_ptr<Stage> stage) : stage_(std::move(stage)) {}

    void move(double x, double y);
    void button(Button which, bool down, double x, double y);
    // The pointer left the window: nothing is under it any more.
    void leave();

    // The target under the pointer at a stage point: the hit object, or the stage itself
    // where nothing is hit; null outside the window.
    std::shared_ptr<InteractiveObject> targetAt(double x, double y) const;
    // The object under the pointer now, and the one the left button went down on (null when
    // the button is up).
    std::shared_ptr<InteractiveObject> hovered() const { return hover_.lock(); }
    std::shared_ptr<InteractiveObject> pressed() const { return pressed_.lock(); }

private:
    void updateHover(const std::shared_ptr<InteractiveObject>& target, double x, double y);

    std::shared_ptr<Stage> stage_;
    std::weak_ptr<InteractiveObject> hover_;
    std::weak_ptr<InteractiveObject> pressed_;
    std::weak_ptr<InteractiveObject> rightPressed_;
};

}  // namespace fw

/*
 * Turns raw pointer moves and button presses into mouse events on the display list. It hit-tests
 * the stage and tracks the hovered and pressed objects as weak pointers. Each move or button call
 * first records the pointer on the stage and updates hover, sending out and over events, before
 * sending the event for the action itself. A click or right click is sent only when the release
 * lands on the target that got the press.
 */
#include "fw/display/PointerRouter.h"

#include "fw/display/HitTest.h"
#include "fw/display/SimpleButton.h"
#include "fw/display/Stage.h"

namespace fw {

namespace {

void sendMouse(const std::shared_ptr<InteractiveObject>& target, EventType type, double x, double y, bool down) {
    if (!target) return;
    // Each event carries both the point in the target's own space and the stage point.
    Point local = target->globalToLocal({x, y});
    MouseEvent ev(type, true, local.x, local.y, x, y, down);
    target->dispatchEvent(ev);
}

void setButtonState(const std::shared_ptr<InteractiveObject>& o, SimpleButton::State s) {
    if (auto b = std::dynamic_pointer_cast<SimpleButton>(o)) b->setState(s);
}

}  // namespace

std::shared_ptr<InteractiveObject> PointerRouter::targetAt(double x, double y) const {
    // Negative coordinates mean the pointer is off the stage, which is how leave() passes (-1,
    // -1), so there is no target.
    if (x < 0 || y < 0) return nullptr;
    auto t = hitTarget(stage_, {x, y});
    // A point that hits no object falls back to the stage itself, so every on-stage event has a
    // target.
    return t ? t : std::static_pointer_cast<InteractiveObject>(stage_);
}

void PointerRouter::updateHover(const std::shared_ptr<InteractiveObject>& now, double x, double y) {
    auto old = hover_.lock();
    if (now == old) return;
    hover_ = now;
    auto pressed = pressed_.lock();
    if (old) {
        setButtonState(old, SimpleButton::State::Up);
        sendMouse(old, EventType::MouseOut, x, y, bool(pressed));
    }
    if (now) {
        // A pointer returning over the object it pressed shows that object as Down again, not
        // Over.
        setButtonState(now, pressed == now ? SimpleButton::State::Down : SimpleButton::State::Over);
        sendMouse(now, EventType::MouseOver, x, y, bool(pressed));
    }
}

void PointerRouter::leave() { updateHover(nullptr, -1, -1); }

void PointerRouter::move(double x, double y) {
    stage_->setPointer(x, y);
    auto target = targetAt(x, y);
    updateHover(target, x, y);
    sendMouse(target, EventType::MouseMove, x, y, !pressed_.expired());
}

void PointerRouter::button(Button which, bool down, double x, double y) {
    stage_->setPointer(x, y);
    auto target = targetAt(x, y);
    updateHover(target, x, y);
    if (which == Button::Left) {
        if (down) {
            pressed_ = target;
            setButtonState(target, SimpleButton::State::Down);
            sendMouse(target, EventType::MouseDown, x, y, true);
        } else {
            auto pressed = pressed_.lock();
            pressed_.reset();
            setButtonState(target, SimpleButton::State::Over);
            // An object pressed but released elsewhere goes back to Up.
            if (pressed && pressed != target) setButtonState(pressed, SimpleButton::State::Up);
            sendMouse(target, EventType::MouseUp, x, y, false);
            if (pressed && pressed == target) sendMouse(target, EventType::Click, x, y, false);
        }
        return;
    }
    if (down) {
        // The right button tracks its press separately from the left and changes no button state.
        rightPressed_ = target;
        sendMouse(target, EventType::RightMouseDown, x, y, false);
    } else {
        auto pressed = rightPressed_.lock();
        rightPressed_.reset();
        sendMouse(target, EventType::RightMouseUp, x, y, false);
        if (pressed && pressed == target) sendMouse(target, EventType::RightClick, x, y, false);
    }
}

}  // namespace fw

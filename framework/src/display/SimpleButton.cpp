/*
 * Implements a button that shows one of its up, over and down display objects according to its
 * state, and uses a separate object as its clickable area. Bounds and frame advance follow the
 * object for the current state, falling back towards up when over or down is missing. Disabling
 * pins the state to Up.
 */
#include "fw/display/SimpleButton.h"

#include "fw/display/DisplayObjectContainer.h"

namespace fw {

SimpleButton::SimpleButton(DisplayObjectPtr up, DisplayObjectPtr over, DisplayObjectPtr down, DisplayObjectPtr hit)
    : up_(std::move(up)), over_(std::move(over)), down_(std::move(down)), hit_(std::move(hit)) {}

void SimpleButton::setUpState(DisplayObjectPtr o) { up_ = std::move(o); changed(); }
void SimpleButton::setOverState(DisplayObjectPtr o) { over_ = std::move(o); changed(); }
void SimpleButton::setDownState(DisplayObjectPtr o) { down_ = std::move(o); changed(); }
// Unlike the three visible states, this calls no changed(); the hit object only feeds
// hitTestLocal.
void SimpleButton::setHitTestState(DisplayObjectPtr o) { hit_ = std::move(o); }

void SimpleButton::setEnabled(bool v) {
    enabled_ = v;
    if (!v) setState(State::Up);
}

void SimpleButton::setState(State s) {
    // A disabled button stays Up whatever state the caller asks for.
    if (!enabled_) s = State::Up;
    if (s == state_) return;
    state_ = s;
    changed();
}

DisplayObjectPtr SimpleButton::currentStateObject() const {
    switch (state_) {
        case State::Over: return over_ ? over_ : up_;
        // Down falls back to over, then to up.
        case State::Down: return down_ ? down_ : (over_ ? over_ : up_);
        default: return up_;
    }
}

std::optional<Rectangle> SimpleButton::localBounds() const {
    auto s = currentStateObject();
    if (!s) return std::nullopt;
    auto b = s->localBounds();
    if (!b) return std::nullopt;
    // The state object's bounds pass through its own matrix, giving a box in the button's space.
    return s->matrix().transformRect(*b);
}

bool SimpleButton::hitTestLocal(double lx, double ly) const {
    // Without a hit-test state the up state is the clickable area.
    auto h = hit_ ? hit_ : up_;
    if (!h) return false;
    // The point is brought into the hit object's space through its inverted matrix before testing.
    Point p = h->matrix().inverted().transformPoint({lx, ly});
    return h->hitTestLocal(p.x, p.y);
}

static void advanceSubtree(const DisplayObjectPtr& o) {
    if (!o) return;
    o->advanceFrame();
    // Only the current state's subtree advances, so hidden states stay paused; the children are
    // copied before recursing into them.
    if (!holdsChildren(o->kind())) return;
    auto kids = static_cast<const DisplayObjectContainer&>(*o).children();
    for (auto& k : kids) advanceSubtree(k);
}

void SimpleButton::advanceFrame() { advanceSubtree(currentStateObject()); }

}  // namespace fw

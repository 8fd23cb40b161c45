#pragma once

#include "fw/display/InteractiveObject.h"

namespace fw {

// A button of four state objects: the shown one follows the pointer (up, over, down); the
// hit-test state decides where it is hit.
class SimpleButton : public InteractiveObject {
public:
    enum class State { Up, Over, Down };

    // From its up, over, down and hit-test state objects, any of them null.
    template <class... A>
    static std::shared_ptr<SimpleButton> create(A&&... args) {
        return makeShared<SimpleButton>(std::forward<A>(args)...);
    }
    DisplayKind kind() const override { return DisplayKind::SimpleButton; }

    DisplayObjectPtr upState() const { return up_; }
    DisplayObjectPtr overState() const { return over_; }
    DisplayObjectPtr downState() const { return down_; }
    DisplayObjectPtr hitTestState() const { return hit_; }
    void setUpState(DisplayObjectPtr o);
    void setOverState(DisplayObjectPtr o);
    void setDownState(DisplayObjectPtr o);
    void setHitTestState(DisplayObjectPtr o);

    bool enabled() const { return enabled_; }
    void setEnabled(bool v);
    bool useHandCursor() const { return useHandCursor_; }
    void setUseHandCursor(bool v) { useHandCursor_ = v; }

    State state() const { return state_; }
    // The state object drawn now.
    DisplayObjectPtr currentStateObject() const;
    // Set by the pointer handling as the pointer enters, presses and leaves.
    void setState(State s);

    std::optional<Rectangle> localBounds() const override;
    bool hitTestLocal(double lx, double ly) const override;
    void advanceFrame() override;

protected:
    SimpleButton(DisplayObjectPtr up = nullptr, DisplayObjectPtr over = nullptr, DisplayObjectPtr down = nullptr,
                 DisplayObjectPtr hitTest = nullptr);

private:
    DisplayObjectPtr up_, over_, down_, hit_;
    State state_ = State::Up;
    bool enabled_ = true;
    bool useHandCursor_ = true;
};

using SimpleButtonPtr = std::shared_ptr<SimpleButton>;

}  // namespace fw

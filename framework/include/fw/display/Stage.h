#pragma once

#include "fw/display/DisplayObjectContainer.h"

namespace fw {

class Loop;

// The root of the display list: its size is the window's, in pixels.
class Stage : public DisplayObjectContainer {
public:
    static std::shared_ptr<Stage> create(int width, int height) { return makeShared<Stage>(width, height); }
    DisplayKind kind() const override { return DisplayKind::Stage; }

    int stageWidth() const { return stageWidth_; }
    int stageHeight() const { return stageHeight_; }
    // Set by the loop from the window; dispatch "resize" separately.
    void setSize(int w, int h) { stageWidth_ = w; stageHeight_ = h; changed(); }
    double frameRate() const { return frameRate_; }
    void setFrameRate(double fps) { frameRate_ = fps; }
    uint32_t color() const { return color_; }
    void setColor(uint32_t rgb) { color_ = rgb; changed(); }
    StageDisplayState displayState() const { return displayState_; }
    void setDisplayState(StageDisplayState s) { displayState_ = s; }

    // Pointer position in window pixels, kept by the loop.
    double pointerX() const { return pointerX_; }
    double pointerY() const { return pointerY_; }
    void setPointer(double x, double y) { pointerX_ = x; pointerY_ = y; }

    // The stage of the newest loop, or null; the loop sets it.
    static Stage* current();
    static void setCurrent(Stage* stage);

    // The stage's window title is the loop's; these forward to it.
    Loop* loop() const { return loop_; }
    void setLoop(Loop* l) { loop_ = l; }

protected:
    Stage(int width, int height) : stageWidth_(width), stageHeight_(height) {}

private:
    int stageWidth_;
    int stageHeight_;
    double frameRate_ = 60;
    uint32_t color_ = 0x000000;
    StageDisplayState displayState_ = StageDisplayState::Normal;
    double pointerX_ = 0, pointerY_ = 0;
    Loop* loop_ = nullptr;
};

using StagePtr = std::shared_ptr<Stage>;

}  // namespace fw

#pragma once

#include <functional>
#include <map>

#include "fw/display/Sprite.h"
#include "fw/display/Timeline.h"

namespace fw {

// A sprite with a timeline. Frames count from 1; frame scripts are registered by a 0-based
// index and run each time the timeline enters their frame, by advancing or by a goto.
// A library symbol's frames are one shared Timeline; each instance creates every child once,
// so a named child is the same object on every frame, and its shapes share the library's
// drawing until one is drawn on. Entering a frame places the frame's children under any
// children added by code. A frame script that keeps jumping on its own clip is cut after 64
// jumps in one entry.
class MovieClip : public Sprite {
public:
    // An empty clip of one frame, or a clip of a timeline.
    template <class... A>
    static std::shared_ptr<MovieClip> create(A&&... args) {
        return makeShared<MovieClip>(std::forward<A>(args)...);
    }

    DisplayKind kind() const override { return DisplayKind::MovieClip; }

    int currentFrame() const { return currentFrame_; }
    int totalFrames() const;
    bool isPlaying() const { return playing_; }
    // Label of the current frame, or of the nearest labelled frame before it; empty if none.
    std::string currentLabel() const;
    std::string currentFrameLabel() const;
    std::vector<FrameLabel> currentLabels() const;

    void play();
    void stop();
    // Frame numbers outside 1..totalFrames are clamped; an unknown label throws.
    void gotoAndStop(int frame);
    void gotoAndStop(const std::string& label);
    void gotoAndPlay(int frame);
    void gotoAndPlay(const std::string& label);
    void nextFrame();
    void prevFrame();

    // Registers (or with an empty function removes) the script of 0-based frame index.
    void addFrameScript(int frameIndex, std::function<void()> script);

    // Goes to the next frame when playing (to frame 1 after the last); run once per pass.
    void advanceFrame() override;

protected:
    MovieClip();
    explicit MovieClip(std::shared_ptr<const Timeline> timeline);
    void childRemovedByScript(DisplayObject* child) override;

private:
    void enterFrame(int frame);
    int frameOfLabel(const std::string& label) const;
    void applyFrame(int frame);

    std::shared_ptr<const Timeline> timeline_;
    std::vector<DisplayObjectPtr> instances_;
    std::vector<std::optional<TimelinePlacement>> applied_;  // last placement applied, per instance
    std::vector<bool> removedByScript_;  // kept off until the timeline places it anew
    bool applying_ = false;
    std::map<int, std::function<void()>> scripts_;
    int currentFrame_ = 1;
    bool playing_ = true;
    bool inScripts_ = false;
    bool frameChangedInScript_ = false;
};

using MovieClipPtr = std::shared_ptr<MovieClip>;

}  // namespace fw

#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "fw/app/WindowAttributes.h"
#include "fw/core/AudioSource.h"
#include "fw/geom/Rectangle.h"
#include "fw/render/Renderer.h"

namespace fw {

class BitmapData;
class Loop;

// What the platform reports to the loop.
struct BackendEvent {
    enum class Type { PointerMove, LeftDown, LeftUp, RightDown, RightUp, PointerLeave, Resize, FocusGained,
                      FocusLost, Quit };
    Type type;
    double x = 0, y = 0;  // window pixels, for pointer events
    int width = 0, height = 0;  // for Resize
};

// The platform under the loop: a real SDL2 window and audio device, or the headless one.
class Backend {
public:
    virtual ~Backend() = default;

    virtual void openWindow(const WindowAttributes& attributes) = 0;
    virtual bool windowOpen() const = 0;
    virtual int windowWidth() const = 0;
    virtual int windowHeight() const = 0;
    virtual bool fullscreen() const = 0;
    virtual void setTitle(const std::string& title) = 0;
    virtual std::string title() const = 0;

    // Milliseconds on the backend's clock.
    virtual double now() = 0;
    virtual bool pollEvent(BackendEvent& out) = 0;
    // Shows a rendered frame (premultiplied ARGB). `changed` lists the parts of the frame,
    // in window pixels, that differ from the frame presented before; empty means all of it.
    virtual void present(const BitmapData& frame, const std::vector<Rectangle>& changed) = 0;
    // The window's own pixels, for a frame of width × height to be drawn straight into, so that
    // showing it copies nothing; false where the window has none of that size and kind to
    // lend (frames then go through present()).
    virtual bool windowPixels(int /*width*/, int /*height*/, FramePixels& /*out*/) { return false; }
    // Shows what was drawn into windowPixels(); `changed` as for present(). False when the
    // window lost those pixels meanwhile: the frame did not reach it.
    virtual bool presentWindowPixels(const std::vector<Rectangle>& /*changed*/) { return false; }
    // Whether the loop should render every changed frame for present(); the headless
    // backend renders only when a frame is asked for.
    virtual bool presentsFrames() const { return true; }
    // Runs the loop until the window closes; returns the exit code.
    virtual int run(Loop& loop) = 0;

    virtual void setAudioSource(AudioSource* source) = 0;
    // Whether the loop expects no sound for a while (the window is left and nothing plays). A
    // backend may let its output device go while resting, and takes it again when told it is
    // not: sound started meanwhile begins then, whole.
    virtual void setSoundResting(bool /*resting*/) {}
    // The operating system's message box (the headless one records it).
    virtual void showMessageBox(const std::string& caption, const std::string& text) = 0;
};

}  // namespace fw

#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "fw/app/Backend.h"

namespace fw {

class BitmapData;

// The backend of tests and the headless driver: no window, no device. Time is virtual and
// moves only when told; pointer and window events are queued by the script; sound is mixed
// into a buffer as the clock moves.
class HeadlessBackend : public Backend {
public:
    HeadlessBackend(int width = 1200, int height = 831);

    void openWindow(const WindowAttributes& attributes) override;
    bool windowOpen() const override { return open_; }
    int windowWidth() const override { return width_; }
    int windowHeight() const override { return height_; }
    bool fullscreen() const override { return fullscreen_; }
    void setTitle(const std::string& title) override { title_ = title; }
    std::string title() const override { return title_; }
    double now() override { return clock_; }
    bool pollEvent(BackendEvent& out) override;
    // Copies the changed parts of the frame into what the window shows (all of it when the
    // frame's size changed).
    void present(const BitmapData& frame, const std::vector<Rectangle>& changed) override;
    // What the window shows is lent to be drawn into, as a real window's pixels are.
    bool windowPixels(int width, int height, FramePixels& out) override;
    bool presentWindowPixels(const std::vector<Rectangle>& changed) override;
    bool presentsFrames() const override { return presentsFrames_; }
    void setPresentsFrames(bool v) { presentsFrames_ = v; }
    // Runs the driver installed with setDriver, or returns 0 at once.
    int run(Loop& loop) override;
    void setAudioSource(AudioSource* source) override { audio_ = source; }
    void showMessageBox(const std::string& caption, const std::string& text) override;

    // Moves the virtual clock to `ms` (never backwards), mixing the sound of the elapsed time.
    void setTime(double ms);
    void push(const BackendEvent& e) { queue_.push_back(e); }
    void setWindowSize(int w, int h) { width_ = w; height_ = h; }
    void setDriver(std::function<int(Loop&)> driver) { driver_ = std::move(driver); }
    // Time of the next loop pass on the frame grid, kept here so every driver shares it.
    double nextPassTime() const { return nextPass_; }
    void setNextPassTime(double ms) { nextPass_ = ms; }

    const WindowAttributes& attributes() const { return attributes_; }
    const std::vector<std::pair<std::string, std::string>>& messageBoxes() const { return messageBoxes_; }
    uint64_t presentedFrames() const { return presented_; }
    // What the window shows: the presented frames, each laid over the last where it changed;
    // null before the first.
    const BitmapData* shown() const { return shown_.get(); }
    // Interleaved stereo 16-bit samples at 44100 Hz mixed so far.
    const std::vector<int16_t>& capturedAudio() const { return captured_; }
    void clearCapturedAudio() { captured_.clear(); }
    // Whether mixed sound is kept for capturedAudio() (it is by default). A long run that does
    // not listen turns it off: the sound is still mixed, but is not counted as its memory.
    void setCapturesAudio(bool captures);

private:
    int width_, height_;
    bool open_ = false;
    bool fullscreen_ = false;
    std::string title_;
    WindowAttributes attributes_;
    double clock_ = 0;
    double nextPass_ = 0;
    bool presentsFrames_ = false;
    int64_t mixedFrames_ = 0;
    bool capturesAudio_ = true;
    std::deque<BackendEvent> queue_;
    std::function<int(Loop&)> driver_;
    AudioSource* audio_ = nullptr;
    std::vector<std::pair<std::string, std::string>> messageBoxes_;
    std::vector<int16_t> captured_;
    uint64_t presented_ = 0;
    std::shared_ptr<BitmapData> shown_;
    uint64_t shownGeneration_ = 0;  // moves whenever something other than a lent frame writes shown_
};

class Loop;

// A scripted player on a headless loop: waits run passes at the frame rate, pointer
// commands go through the real hit test at once.
class HeadlessDriver {
public:
    HeadlessDriver(Loop& loop, HeadlessBackend& backend) : loop_(loop), backend_(backend) {}

    void wait(double ms);
    void frames(int n);
    void move(double x, double y);
    void press(double x, double y, bool right = false);
    void release(double x, double y, bool right = false);
    void click(double x, double y);
    void rclick(double x, double y);
    void leave();
    void resize(int w, int h);
    void activate();
    void deactivate();
    void close();
    std::string title() const;
    // Renders the current frame and writes it as PNG; throws fw::Error when it cannot.
    void shot(const std::string& path);

private:
    void send(const BackendEvent& e);
    Loop& loop_;
    HeadlessBackend& backend_;
};

}  // namespace fw

/*
 * Stands in for a window and sound device with no screen. Presented frames are copied into an
 * in-memory bitmap, events wait in a queue until polled, and the clock moves only when set.
 * HeadlessDriver scripts a run: each input event is pushed and dispatched at once, while wait and
 * frames step the clock to each pass time on the loop's frame-interval grid before calling pass.
 * Sound is mixed up to each new clock time, so it follows the scripted clock rather than real
 * time. The loop's rethrowPending follows every dispatch and pass.
 */
#include "fw/backend/HeadlessBackend.h"

#include <cmath>

#include "backend/FrameRegions.h"
#include "fw/Error.h"
#include "fw/app/Loop.h"
#include "fw/core/Files.h"
#include "fw/display/BitmapData.h"
#include "fw/display/Stage.h"

namespace fw {

namespace {
constexpr int kSampleRate = 44100;
// Keep at most this much captured sound: a long scripted run must not grow without bound.
constexpr size_t kMaxCapturedSamples = size_t(kSampleRate) * 2 * 120;
}  // namespace

HeadlessBackend::HeadlessBackend(int width, int height) : width_(width), height_(height) {}

void HeadlessBackend::openWindow(const WindowAttributes& attributes) {
    attributes_ = attributes;
    if (attributes.width > 0) width_ = attributes.width;
    if (attributes.height > 0) height_ = attributes.height;
    fullscreen_ = attributes.fullscreen;
    title_ = attributes.title;
    open_ = true;
}

bool HeadlessBackend::pollEvent(BackendEvent& out) {
    if (queue_.empty()) return false;
    out = queue_.front();
    queue_.pop_front();
    if (out.type == BackendEvent::Type::Resize) {
        width_ = out.width;
        height_ = out.height;
    }
    return true;
}

void HeadlessBackend::present(const BitmapData& frame, const std::vector<Rectangle>& changed) {
    ++presented_;
    // A first frame or a new size starts an opaque black bitmap; the empty list then makes
    // regionsToCopy cover the whole frame.
    bool whole = !shown_ || shown_->width() != frame.width() || shown_->height() != frame.height();
    if (whole) shown_ = std::make_shared<BitmapData>(frame.width(), frame.height(), false, 0xFF000000);
    for (const PixelRect& r : regionsToCopy(whole ? std::vector<Rectangle>{} : changed, frame.width(), frame.height(),
                                            frame.width(), frame.height()))
        copyFrameRect(frame, r, shown_->data(), size_t(shown_->stride()) * sizeof(uint32_t));
    shown_->touch();
    ++shownGeneration_;
}

bool HeadlessBackend::windowPixels(int width, int height, FramePixels& out) {
    if (width <= 0 || height <= 0) return false;
    // A new bitmap bumps the generation, so the caller can tell its earlier pointer no longer
    // holds these pixels.
    if (!shown_ || shown_->width() != width || shown_->height() != height) {
        shown_ = std::make_shared<BitmapData>(width, height, false, 0xFF000000);
        ++shownGeneration_;
    }
    out = {shown_->data(), width, height, shown_->stride(), shownGeneration_};
    return true;
}

// The caller drew into shown_ itself, so only the count and touch are left; the changed rectangles
// are not needed.
bool HeadlessBackend::presentWindowPixels(const std::vector<Rectangle>&) {
    if (!shown_) return false;
    ++presented_;
    shown_->touch();
    return true;
}

// With no driver set there is nothing to run, and the exit code is 0.
int HeadlessBackend::run(Loop& loop) { return driver_ ? driver_(loop) : 0; }

void HeadlessBackend::showMessageBox(const std::string& caption, const std::string& text) {
    messageBoxes_.emplace_back(caption, text);
}

void HeadlessBackend::setTime(double ms) {
    // Time never goes back, and an equal time changes nothing.
    if (ms <= clock_) return;
    clock_ = ms;
    // Example: ms = 1000 gives 44100 frames mixed in total.
    int64_t target = static_cast<int64_t>(std::floor(ms * kSampleRate / 1000.0));
    if (!audio_) {
        // Without audio the count still follows the clock, so no backlog is mixed later.
        mixedFrames_ = target;
        return;
    }
    int16_t chunk[2 * 1024];
    while (mixedFrames_ < target) {
        // At most 1024 stereo frames fill the 2048 samples of chunk.
        int n = static_cast<int>(std::min<int64_t>(1024, target - mixedFrames_));
        audio_->mix(chunk, n);
        // Mixing goes on when nothing is captured, so the source keeps its pace.
        if (capturesAudio_) captured_.insert(captured_.end(), chunk, chunk + 2 * n);
        mixedFrames_ += n;
    }
    // Trimming waits until twice the cap, then keeps the newest cap's worth, so the erase runs
    // seldom: above 21,168,000 samples it drops back to 10,584,000.
    if (captured_.size() > 2 * kMaxCapturedSamples)
        captured_.erase(captured_.begin(), captured_.end() - static_cast<std::ptrdiff_t>(kMaxCapturedSamples));
}

void HeadlessBackend::setCapturesAudio(bool captures) {
    capturesAudio_ = captures;
    // Swapping with an empty vector also frees the memory.
    if (!captures) std::vector<int16_t>().swap(captured_);
}

void HeadlessDriver::send(const BackendEvent& e) {
    backend_.push(e);
    loop_.dispatchInput();
    loop_.rethrowPending();
}

void HeadlessDriver::wait(double ms) {
    if (!std::isfinite(ms)) throw Error("cannot wait " + std::to_string(ms) + " ms");
    // A negative wait counts as zero: only the clock is set.
    double target = backend_.now() + (ms > 0 ? ms : 0);
    double interval = loop_.frameIntervalMs();
    // A pass time already behind the clock is moved one interval ahead. Example: now 100, interval
    // 16, wait(50): passes at 116, 132 and 148, then the clock stops at 150.
    if (backend_.nextPassTime() <= backend_.now()) backend_.setNextPassTime(backend_.now() + interval);
    while (backend_.nextPassTime() <= target && !loop_.quitRequested()) {
        backend_.setTime(backend_.nextPassTime());
        loop_.pass();
        loop_.rethrowPending();
        backend_.setNextPassTime(backend_.nextPassTime() + interval);
    }
    backend_.setTime(target);
}

void HeadlessDriver::frames(int n) {
    for (int i = 0; i < n && !loop_.quitRequested(); ++i) {
        double interval = loop_.frameIntervalMs();
        // Each frame takes exactly one pass, at the next grid time, however far ahead that is.
        if (backend_.nextPassTime() <= backend_.now()) backend_.setNextPassTime(backend_.now() + interval);
        backend_.setTime(backend_.nextPassTime());
        loop_.pass();
        loop_.rethrowPending();
        backend_.setNextPassTime(backend_.nextPassTime() + interval);
    }
}

void HeadlessDriver::move(double x, double y) { send({BackendEvent::Type::PointerMove, x, y}); }

void HeadlessDriver::press(double x, double y, bool right) {
    // The move comes first, so the button event lands where the pointer already is.
    move(x, y);
    send({right ? BackendEvent::Type::RightDown : BackendEvent::Type::LeftDown, x, y});
}

void HeadlessDriver::release(double x, double y, bool right) {
    move(x, y);
    send({right ? BackendEvent::Type::RightUp : BackendEvent::Type::LeftUp, x, y});
}

void HeadlessDriver::click(double x, double y) {
    press(x, y);
    release(x, y);
}

void HeadlessDriver::rclick(double x, double y) {
    press(x, y, true);
    release(x, y, true);
}

void HeadlessDriver::leave() { send({BackendEvent::Type::PointerLeave}); }

void HeadlessDriver::resize(int w, int h) {
    BackendEvent e{BackendEvent::Type::Resize};
    e.width = w;
    e.height = h;
    send(e);
}

void HeadlessDriver::activate() { send({BackendEvent::Type::FocusGained}); }
void HeadlessDriver::deactivate() { send({BackendEvent::Type::FocusLost}); }
void HeadlessDriver::close() { send({BackendEvent::Type::Quit}); }

std::string HeadlessDriver::title() const { return backend_.title(); }

void HeadlessDriver::shot(const std::string& path) {
    const Stage& stage = *loop_.stage();
    // A PNG has at least one pixel: an empty stage has no picture to give.
    if (stage.stageWidth() <= 0 || stage.stageHeight() <= 0)
        throw Error("cannot take screenshot " + path + ": the stage is " + std::to_string(stage.stageWidth()) +
                    " x " + std::to_string(stage.stageHeight()));
    // A fresh frame is rendered rather than read from what was presented.
    writeFileAtomically(path, loop_.renderFrame().encodePNG());
}

}  // namespace fw

#pragma once

#include <SDL.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "backend/FrameRegions.h"
#include "fw/app/Backend.h"

namespace fw {

class SdlAudio;

// A window that frames are copied into, the pointer and window events of SDL, and the
// real-time loop paced at the frame rate. Frames go straight into the window's own pixels;
// only vsync (or an output whose pixels are not window units) takes a renderer and one
// streaming texture that frames are uploaded to.
class SdlBackend final : public Backend {
public:
    SdlBackend();
    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    // Throws fw::Error when SDL cannot open the window or its renderer.
    void openWindow(const WindowAttributes& attributes) override;
    bool windowOpen() const override { return window_ != nullptr; }
    int windowWidth() const override;
    int windowHeight() const override;
    bool fullscreen() const override;
    void setTitle(const std::string& title) override;
    std::string title() const override;

    double now() override;
    bool pollEvent(BackendEvent& out) override;
    void present(const BitmapData& frame, const std::vector<Rectangle>& changed) override;
    // The window's surface, where it is 32-bit XRGB of the frame's size and frames need no
    // renderer: drawn into in place, it is shown without a copy.
    bool windowPixels(int width, int height, FramePixels& out) override;
    bool presentWindowPixels(const std::vector<Rectangle>& changed) override;
    // Nothing is rendered for a hidden or minimised window; showing it again shows the last
    // frame, and the loop renders what changed meanwhile.
    bool presentsFrames() const override { return !window_ || !obscured(); }
    int run(Loop& loop) override;

    // The device is opened once the window is open (at once when it is already), on a worker:
    // reaching a sound server or probing cards may take up to a tenth of a second, which the
    // window and the first frames need not wait for. Nothing is lost meanwhile, since the
    // source's sounds advance only as the device pulls them.
    void setAudioSource(AudioSource* source) override;
    // Resting closes the audio device, so that its thread stops waking; it opens again on the
    // loop's thread when told, before the pass that needs it ends.
    void setSoundResting(bool resting) override;
    void showMessageBox(const std::string& caption, const std::string& text) override;

private:
    // Translates one SDL event; false for events the loop does not see.
    bool translate(const SDL_Event& e, BackendEvent& out);
    // Shows the last frame again (a window uncovered, shown or restored).
    void redraw();
    void presentToSurface(const BitmapData& frame, const std::vector<Rectangle>& changed);
    // Shows the given parts of the surface (all of it when none are given); false when SDL
    // found its pixels lost.
    bool showSurface(const std::vector<PixelRect>& regions, bool whole);
    void presentThroughTexture(const BitmapData& frame, const std::vector<Rectangle>& changed);
    // Paints the window's pixels that the frame does not cover with the background colour.
    void fillAround(SDL_Surface* surface, int frameWidth, int frameHeight);
    bool obscured() const;
    void closeWindow();
    // The first writes to a new window's pixels cost the kernel a page each, a few
    // milliseconds for a large window: a worker makes them while the program builds its first
    // frame. Waited for before SDL may replace the pixels or a frame is drawn into them.
    void warmPixels(SDL_Surface* surface);
    void waitForWarmPixels();
    // The audio device, opened on a worker (see setAudioSource). The worker is an SDL thread,
    // so that SDL frees what it keeps for the thread when it ends.
    void openAudio();
    static int openAudioOnWorker(void* backend);
    // Takes the device once it is open, or at once when waiting; writes why it is silent.
    void takeAudio(bool wait);

    std::chrono::steady_clock::time_point start_;
    bool videoStarted_ = false;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    int textureWidth_ = 0, textureHeight_ = 0;
    // The window's pixels as last filled. SDL replaces them on a resize; until a frame has
    // been copied whole into the current ones, a partial frame would leave holes.
    SDL_Surface* surface_ = nullptr;
    std::thread pixelWarmer_;
    int surfaceWidth_ = 0, surfaceHeight_ = 0;
    int shownWidth_ = 0, shownHeight_ = 0;  // the frame the surface holds; 0 when none
    bool surfaceStale_ = true;
    // A redraw the window's opening or its events asked for, made after the pass unless the pass
    // showed a whole frame.
    bool redrawAsked_ = false;
    // Moves whenever the surface stops holding the last frame drawn into it in place.
    uint64_t surfaceGeneration_ = 0;
    // The size last announced to the loop, so that SDL's repeated size events resize once.
    int reportedWidth_ = 0, reportedHeight_ = 0;
    uint8_t background_[3] = {0, 0, 0};
    std::string title_;
    std::unique_ptr<SdlAudio> audio_;
    SDL_Thread* audioOpener_ = nullptr;
    std::unique_ptr<SdlAudio> opened_;  // the worker's, until it is taken
    std::atomic<bool> audioOpened_{false};
    AudioSource* audioSource_ = nullptr;
};

}  // namespace fw

#pragma once

#include <SDL.h>

#include <chrono>
#include <memory>
#include <string>

#include "fw/app/Backend.h"

namespace fw {

class SdlAudio;

// A window with one streaming texture that every presented frame is uploaded to, the
// pointer and window events of SDL, and the real-time loop paced at the frame rate.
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
    int run(Loop& loop) override;

    void setAudioSource(AudioSource* source) override;
    void showMessageBox(const std::string& caption, const std::string& text) override;

private:
    // Translates one SDL event; false for events the loop does not see.
    bool translate(const SDL_Event& e, BackendEvent& out);
    // Draws the last uploaded frame into the window and shows it.
    void redraw();
    void closeWindow();

    std::chrono::steady_clock::time_point start_;
    bool videoStarted_ = false;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    int textureWidth_ = 0, textureHeight_ = 0;
    // The size last announced to the loop, so that SDL's repeated size events resize once.
    int reportedWidth_ = 0, reportedHeight_ = 0;
    uint8_t background_[3] = {0, 0, 0};
    std::string title_;
    std::unique_ptr<SdlAudio> audio_;
    AudioSource* audioSource_ = nullptr;
};

}  // namespace fw

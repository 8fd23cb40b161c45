#include "backend/sdl/SdlBackend.h"

#include <cstdio>
#include <thread>

#include "backend/sdl/SdlAudio.h"
#include "fw/Error.h"
#include "fw/Trace.h"
#include "fw/app/Loop.h"
#include "fw/backend/SdlBackend.h"
#include "fw/display/BitmapData.h"

namespace fw {

namespace {

// Used when the attributes give no size.
constexpr int kDefaultWidth = 800;
constexpr int kDefaultHeight = 600;

std::string sdlError(const std::string& what) { return what + ": " + SDL_GetError(); }

}  // namespace

std::unique_ptr<Backend> createSdlBackend() { return std::make_unique<SdlBackend>(); }

SdlBackend::SdlBackend() : start_(std::chrono::steady_clock::now()) {}

SdlBackend::~SdlBackend() {
    audio_.reset();
    closeWindow();
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    // The last user of SDL lets it free what it holds beside the subsystems (its D-Bus
    // connection among them).
    if (SDL_WasInit(0) == 0) SDL_Quit();
}

void SdlBackend::closeWindow() {
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    texture_ = nullptr;
    renderer_ = nullptr;
    window_ = nullptr;
    textureWidth_ = textureHeight_ = 0;
}

void SdlBackend::openWindow(const WindowAttributes& a) {
    if (window_) throw Error("the window is open already");
    if (!videoStarted_) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) throw Error(sdlError("cannot start the video"));
        videoStarted_ = true;
        // Without a display SDL falls back to a driver that shows nothing; a window nobody
        // can see or close would keep the process running for ever. Only an explicit choice
        // (SDL_VIDEODRIVER) gets such a driver.
        std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
        const char* chosen = SDL_getenv("SDL_VIDEODRIVER");
        if ((driver == "offscreen" || driver == "dummy") && !(chosen && driver == chosen)) {
            SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
            videoStarted_ = false;
            throw Error("no display to open the window on");
        }
    }

    Uint32 flags = 0;
    if (a.hidden) flags |= SDL_WINDOW_HIDDEN;
    if (a.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (a.borderless) flags |= SDL_WINDOW_BORDERLESS;
    // The desktop's own mode: changing the screen's resolution for a 2D game helps nobody.
    if (a.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (a.maximized) flags |= SDL_WINDOW_MAXIMIZED;
    if (a.minimized) flags |= SDL_WINDOW_MINIMIZED;
    if (a.alwaysOnTop) flags |= SDL_WINDOW_ALWAYS_ON_TOP;
    if (a.allowHighDPI) flags |= SDL_WINDOW_ALLOW_HIGHDPI;

    int width = a.width > 0 ? a.width : kDefaultWidth;
    int height = a.height > 0 ? a.height : kDefaultHeight;
    int x = a.x ? *a.x : SDL_WINDOWPOS_CENTERED;
    int y = a.y ? *a.y : SDL_WINDOWPOS_CENTERED;
    window_ = SDL_CreateWindow(a.title.c_str(), x, y, width, height, flags);
    if (!window_) throw Error(sdlError("cannot open the window"));

    // Frames are composed on the CPU, so the window only needs them copied in. A graphics
    // driver earns its start-up time and memory (tens of megabytes) only by presenting in
    // step with the display, so it is asked for when vsync is.
    if (a.context.hardware && a.context.vsync)
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    // Otherwise, or with no graphics driver (a bare X server, a remote session): software,
    // straight into the window's own framebuffer rather than through a GL texture.
    if (!renderer_) {
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer_) {
        std::string message = sdlError("cannot draw into the window");
        closeWindow();
        throw Error(message);
    }
    // Only a high-DPI output scales the frame; keep that smooth.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");

    int rgb = a.context.background;
    background_[0] = static_cast<uint8_t>(rgb >> 16);
    background_[1] = static_cast<uint8_t>(rgb >> 8);
    background_[2] = static_cast<uint8_t>(rgb);
    title_ = a.title;
    SDL_GetWindowSize(window_, &reportedWidth_, &reportedHeight_);
    redraw();
}

int SdlBackend::windowWidth() const {
    if (!window_) return 0;
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return w;
}

int SdlBackend::windowHeight() const {
    if (!window_) return 0;
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return h;
}

bool SdlBackend::fullscreen() const { return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN); }

void SdlBackend::setTitle(const std::string& title) {
    title_ = title;
    if (window_) SDL_SetWindowTitle(window_, title.c_str());
}

std::string SdlBackend::title() const { return title_; }

double SdlBackend::now() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start_).count();
}

bool SdlBackend::pollEvent(BackendEvent& out) {
    if (!videoStarted_) return false;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (translate(e, out)) return true;
    }
    return false;
}

bool SdlBackend::translate(const SDL_Event& e, BackendEvent& out) {
    using T = BackendEvent::Type;
    out = BackendEvent{T::PointerMove};
    switch (e.type) {
        case SDL_QUIT:
            out.type = T::Quit;
            return true;
        case SDL_MOUSEMOTION:
            out.type = T::PointerMove;
            out.x = e.motion.x;
            out.y = e.motion.y;
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            bool down = e.type == SDL_MOUSEBUTTONDOWN;
            if (e.button.button == SDL_BUTTON_LEFT) {
                out.type = down ? T::LeftDown : T::LeftUp;
            } else if (e.button.button == SDL_BUTTON_RIGHT) {
                out.type = down ? T::RightDown : T::RightUp;
            } else {
                return false;
            }
            out.x = e.button.x;
            out.y = e.button.y;
            return true;
        }
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    if (e.window.data1 == reportedWidth_ && e.window.data2 == reportedHeight_) return false;
                    reportedWidth_ = e.window.data1;
                    reportedHeight_ = e.window.data2;
                    out.type = T::Resize;
                    out.width = reportedWidth_;
                    out.height = reportedHeight_;
                    return true;
                case SDL_WINDOWEVENT_EXPOSED:
                    // The loop presents only changed frames; a window uncovered needs the last one.
                    redraw();
                    return false;
                case SDL_WINDOWEVENT_LEAVE:
                    out.type = T::PointerLeave;
                    return true;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    out.type = T::FocusGained;
                    return true;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    out.type = T::FocusLost;
                    return true;
                case SDL_WINDOWEVENT_CLOSE:
                    out.type = T::Quit;
                    return true;
                default:
                    return false;
            }
        default:
            return false;
    }
}

void SdlBackend::present(const BitmapData& frame, const std::vector<Rectangle>&) {
    if (!renderer_ || frame.width() <= 0 || frame.height() <= 0) return;
    if (!texture_ || textureWidth_ != frame.width() || textureHeight_ != frame.height()) {
        if (texture_) SDL_DestroyTexture(texture_);
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, frame.width(),
                                     frame.height());
        if (!texture_) {
            textureWidth_ = textureHeight_ = 0;
            throw Error(sdlError("cannot make the frame's texture"));
        }
        textureWidth_ = frame.width();
        textureHeight_ = frame.height();
        // The frame is premultiplied and drawn over an opaque stage colour: copy it as it is.
        SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
    }
    SDL_UpdateTexture(texture_, nullptr, frame.data(), frame.stride() * static_cast<int>(sizeof(uint32_t)));
    redraw();
}

void SdlBackend::redraw() {
    if (!renderer_) return;
    SDL_SetRenderDrawColor(renderer_, background_[0], background_[1], background_[2], 255);
    SDL_RenderClear(renderer_);
    if (texture_) {
        // The frame is in window units; a high-DPI output has more pixels than that.
        int windowW = 0, windowH = 0, outputW = 0, outputH = 0;
        SDL_GetWindowSize(window_, &windowW, &windowH);
        SDL_GetRendererOutputSize(renderer_, &outputW, &outputH);
        double sx = windowW > 0 ? double(outputW) / windowW : 1;
        double sy = windowH > 0 ? double(outputH) / windowH : 1;
        SDL_Rect target{0, 0, static_cast<int>(textureWidth_ * sx + 0.5), static_cast<int>(textureHeight_ * sy + 0.5)};
        SDL_RenderCopy(renderer_, texture_, nullptr, &target);
    }
    SDL_RenderPresent(renderer_);
}

int SdlBackend::run(Loop& loop) {
    using Clock = std::chrono::steady_clock;
    auto next = Clock::now();
    while (!loop.quitRequested()) {
        loop.pass();
        if (loop.quitRequested()) break;
        auto interval = std::chrono::duration_cast<Clock::duration>(
            std::chrono::duration<double, std::milli>(loop.frameIntervalMs()));
        next += interval;
        auto t = Clock::now();
        if (next + interval < t) {
            // More than a frame behind (a long pass, a suspended process): start the grid
            // anew rather than running the missed passes back to back.
            next = t;
        } else if (next > t) {
            std::this_thread::sleep_until(next);
        }
    }
    return loop.exitCode();
}

void SdlBackend::setAudioSource(AudioSource* source) {
    if (source == audioSource_) return;
    audio_.reset();
    audioSource_ = source;
    if (source) audio_ = std::make_unique<SdlAudio>(*source);
}

void SdlBackend::showMessageBox(const std::string& caption, const std::string& text) {
    // No owner window: the box must show even when the window is gone or never opened.
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, caption.c_str(), text.c_str(), nullptr) != 0) {
        std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
        std::fflush(stderr);
    }
}

}  // namespace fw

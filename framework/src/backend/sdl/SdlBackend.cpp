#include "backend/sdl/SdlBackend.h"

#include <algorithm>
#include <cstdio>
#include <system_error>
#include <thread>

#include "backend/FrameRegions.h"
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

bool pixelsAreNotUnits(SDL_Window* window) {
    int w = 0, h = 0, pw = 0, ph = 0;
    SDL_GetWindowSize(window, &w, &h);
    SDL_GetWindowSizeInPixels(window, &pw, &ph);
    return pw != w || ph != h;
}

SDL_Rect sdlRect(const PixelRect& r) { return {r.x, r.y, r.width, r.height}; }

}  // namespace

std::unique_ptr<Backend> createSdlBackend() { return std::make_unique<SdlBackend>(); }

SdlBackend::SdlBackend() : start_(std::chrono::steady_clock::now()) {}

SdlBackend::~SdlBackend() {
    setAudioSource(nullptr);
    closeWindow();
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    // The last user of SDL lets it free what it holds beside the subsystems (its D-Bus
    // connection among them).
    if (SDL_WasInit(0) == 0) SDL_Quit();
}

void SdlBackend::warmPixels(SDL_Surface* surface) {
    // The pixels hold nothing yet: the first frame or a redraw fills them all.
    auto* bytes = static_cast<volatile uint8_t*>(surface->pixels);
    const size_t size = size_t(surface->pitch) * size_t(surface->h);
    try {
        pixelWarmer_ = std::thread([bytes, size] {
            for (size_t at = 0; at < size; at += 4096) bytes[at] = 0;
        });
    } catch (const std::system_error&) {
        // Without a worker the first frame makes them.
    }
}

void SdlBackend::waitForWarmPixels() {
    if (pixelWarmer_.joinable()) pixelWarmer_.join();
}

void SdlBackend::closeWindow() {
    waitForWarmPixels();
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    texture_ = nullptr;
    renderer_ = nullptr;
    window_ = nullptr;
    textureWidth_ = textureHeight_ = 0;
    surface_ = nullptr;
    surfaceWidth_ = surfaceHeight_ = shownWidth_ = shownHeight_ = 0;
    surfaceStale_ = true;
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

    // Frames are composed on the CPU, so the window only needs them copied into its own
    // pixels: no renderer, no texture, no second copy. A graphics driver earns its start-up
    // time and memory (tens of megabytes) only by presenting in step with the display, so a
    // renderer is asked for when vsync is. SDL must not emulate the window's pixels with a
    // GL texture either.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (a.context.hardware && a.context.vsync)
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    // An output with more pixels than window units (high DPI) needs the frame scaled, which
    // the software renderer does into the window's pixels.
    if (!renderer_ && pixelsAreNotUnits(window_)) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    SDL_Surface* surface = renderer_ ? nullptr : SDL_GetWindowSurface(window_);
    if (!renderer_ && !surface) {
        std::string message = sdlError("cannot draw into the window");
        closeWindow();
        throw Error(message);
    }
    if (surface && !SDL_MUSTLOCK(surface)) warmPixels(surface);
    // Only a high-DPI output scales the frame; keep that smooth.
    if (renderer_) SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");

    int rgb = a.context.background;
    background_[0] = static_cast<uint8_t>(rgb >> 16);
    background_[1] = static_cast<uint8_t>(rgb >> 8);
    background_[2] = static_cast<uint8_t>(rgb);
    title_ = a.title;
    SDL_GetWindowSize(window_, &reportedWidth_, &reportedHeight_);
    // Shown with the events of the window's showing, in one redraw.
    redrawAsked_ = true;
    // Only now: SDL's subsystems are not started from two threads at once.
    if (audioSource_ && !audio_ && !audioOpener_) openAudio();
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
    takeAudio(false);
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
                    // SDL has dropped the window's pixels; the next frame fills new ones whole.
                    surfaceStale_ = true;
                    if (e.window.data1 == reportedWidth_ && e.window.data2 == reportedHeight_) return false;
                    reportedWidth_ = e.window.data1;
                    reportedHeight_ = e.window.data2;
                    out.type = T::Resize;
                    out.width = reportedWidth_;
                    out.height = reportedHeight_;
                    return true;
                case SDL_WINDOWEVENT_EXPOSED:
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_RESTORED:
                    // The loop presents only changed frames, and nothing reaches a hidden window;
                    // a window uncovered or shown again needs the last one.
                    redrawAsked_ = true;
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

void SdlBackend::present(const BitmapData& frame, const std::vector<Rectangle>& changed) {
    if (!window_ || frame.width() <= 0 || frame.height() <= 0) return;
    if (renderer_) {
        presentThroughTexture(frame, changed);
    } else {
        presentToSurface(frame, changed);
    }
}

bool SdlBackend::obscured() const {
    return (SDL_GetWindowFlags(window_) & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)) != 0;
}

void SdlBackend::presentToSurface(const BitmapData& frame, const std::vector<Rectangle>& changed) {
    // A second try after SDL finds the pixels lost to a resize it had not yet reported.
    waitForWarmPixels();
    for (int attempt = 0;; ++attempt) {
        SDL_Surface* surface = SDL_GetWindowSurface(window_);
        if (!surface) throw Error(sdlError("cannot reach the window's pixels"));
        bool whole = surfaceStale_ || surface != surface_ || surface->w != surfaceWidth_ ||
                     surface->h != surfaceHeight_ || frame.width() != shownWidth_ || frame.height() != shownHeight_;
        surface_ = surface;
        surfaceWidth_ = surface->w;
        surfaceHeight_ = surface->h;
        surfaceStale_ = false;
        auto regions = regionsToCopy(whole ? std::vector<Rectangle>{} : changed, frame.width(), frame.height(),
                                     surface->w, surface->h);
        if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) throw Error(sdlError("cannot lock the window"));
        Uint32 format = surface->format->format;
        // The frame is opaque: its ARGB words are the window's XRGB ones as they stand.
        bool sameWords = format == SDL_PIXELFORMAT_ARGB8888 || format == SDL_PIXELFORMAT_RGB888;
        for (const PixelRect& r : regions) {
            if (sameWords) {
                copyFrameRect(frame, r, surface->pixels, size_t(surface->pitch));
                continue;
            }
            const uint32_t* from = frame.data() + size_t(r.y) * size_t(frame.stride()) + size_t(r.x);
            auto* to = static_cast<uint8_t*>(surface->pixels) + ptrdiff_t(r.y) * surface->pitch +
                       ptrdiff_t(r.x) * surface->format->BytesPerPixel;
            SDL_ConvertPixels(r.width, r.height, SDL_PIXELFORMAT_ARGB8888, from,
                              frame.stride() * int(sizeof(uint32_t)), format, to, surface->pitch);
        }
        if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
        ++surfaceGeneration_;
        if (whole) {
            fillAround(surface, frame.width(), frame.height());
            shownWidth_ = frame.width();
            shownHeight_ = frame.height();
        }
        if (showSurface(regions, whole)) return;
        if (attempt > 0) throw Error(sdlError("cannot show the frame"));
    }
}

bool SdlBackend::showSurface(const std::vector<PixelRect>& regions, bool whole) {
    // Nothing to show while nobody can see it; showing the window again shows it all.
    if (obscured()) return true;
    int shown = 0;
    if (whole) {
        shown = SDL_UpdateWindowSurface(window_);
        // What the window's events asked for is on screen.
        if (shown == 0) redrawAsked_ = false;
    } else if (!regions.empty()) {
        std::vector<SDL_Rect> rects;
        rects.reserve(regions.size());
        for (const PixelRect& r : regions) rects.push_back(sdlRect(r));
        shown = SDL_UpdateWindowSurfaceRects(window_, rects.data(), int(rects.size()));
    }
    if (shown == 0) return true;
    surfaceStale_ = true;
    ++surfaceGeneration_;
    return false;
}

bool SdlBackend::windowPixels(int width, int height, FramePixels& out) {
    if (!window_ || renderer_) return false;
    waitForWarmPixels();
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (!surface || surface->w != width || surface->h != height || SDL_MUSTLOCK(surface) || surface->pitch % 4 != 0)
        return false;
    // The frame is opaque: its ARGB words are the window's XRGB ones as they stand.
    Uint32 format = surface->format->format;
    if (format != SDL_PIXELFORMAT_ARGB8888 && format != SDL_PIXELFORMAT_RGB888) return false;
    if (surfaceStale_ || surface != surface_ || surface->w != surfaceWidth_ || surface->h != surfaceHeight_) {
        surface_ = surface;
        surfaceWidth_ = surface->w;
        surfaceHeight_ = surface->h;
        surfaceStale_ = false;
        ++surfaceGeneration_;
    }
    out = {static_cast<uint32_t*>(surface->pixels), width, height, surface->pitch / 4, surfaceGeneration_};
    return true;
}

bool SdlBackend::presentWindowPixels(const std::vector<Rectangle>& changed) {
    if (!window_ || !surface_ || surfaceStale_) return false;
    // The renderer drew a whole frame of the surface's size into it.
    shownWidth_ = surfaceWidth_;
    shownHeight_ = surfaceHeight_;
    bool whole = changed.empty();
    return showSurface(whole ? std::vector<PixelRect>{}
                             : regionsToCopy(changed, surfaceWidth_, surfaceHeight_, surfaceWidth_, surfaceHeight_),
                       whole);
}

void SdlBackend::fillAround(SDL_Surface* surface, int frameWidth, int frameHeight) {
    Uint32 color = SDL_MapRGB(surface->format, background_[0], background_[1], background_[2]);
    int w = std::min(frameWidth, surface->w), h = std::min(frameHeight, surface->h);
    // Right of the frame, then below it: never over what the frame covers.
    if (w < surface->w) {
        SDL_Rect right{w, 0, surface->w - w, h};
        SDL_FillRect(surface, &right, color);
    }
    if (h < surface->h) {
        SDL_Rect below{0, h, surface->w, surface->h - h};
        SDL_FillRect(surface, &below, color);
    }
}

void SdlBackend::presentThroughTexture(const BitmapData& frame, const std::vector<Rectangle>& changed) {
    bool whole = !texture_ || textureWidth_ != frame.width() || textureHeight_ != frame.height();
    if (whole) {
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
    int pitch = frame.stride() * int(sizeof(uint32_t));
    for (const PixelRect& r : regionsToCopy(whole ? std::vector<Rectangle>{} : changed, frame.width(), frame.height(),
                                            frame.width(), frame.height())) {
        SDL_Rect rect = sdlRect(r);
        SDL_UpdateTexture(texture_, &rect, frame.data() + size_t(r.y) * size_t(frame.stride()) + size_t(r.x), pitch);
    }
    redraw();
}

void SdlBackend::redraw() {
    redrawAsked_ = false;
    if (!window_) return;
    if (!renderer_) {
        waitForWarmPixels();
        SDL_Surface* surface = SDL_GetWindowSurface(window_);
        if (!surface) return;
        if (surfaceStale_ || surface != surface_ || surface->w != surfaceWidth_ || surface->h != surfaceHeight_) {
            // New pixels hold no frame yet: the background until the next frame fills them.
            SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, background_[0], background_[1], background_[2]));
            ++surfaceGeneration_;
            surface_ = surface;
            surfaceWidth_ = surface->w;
            surfaceHeight_ = surface->h;
            shownWidth_ = shownHeight_ = 0;
            surfaceStale_ = false;
        }
        SDL_UpdateWindowSurface(window_);
        return;
    }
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
        // After the pass, so that a window shown and exposed at once is put on screen once, and
        // not at all apart from a whole frame the pass showed (the first one, at start-up).
        if (redrawAsked_) redraw();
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
    // A device being opened is waited for: it pulls the old source until it is closed.
    if (audioOpener_) takeAudio(true);
    audio_.reset();
    audioSource_ = source;
    if (source && window_) openAudio();
}

void SdlBackend::openAudio() {
    audioOpened_ = false;
    audioOpener_ = SDL_CreateThread(&SdlBackend::openAudioOnWorker, "audio opener", this);
    if (audioOpener_) return;
    // No worker to be had: the device is opened here.
    openAudioOnWorker(this);
    takeAudio(true);
}

int SdlBackend::openAudioOnWorker(void* backend) {
    auto* self = static_cast<SdlBackend*>(backend);
    self->opened_ = std::make_unique<SdlAudio>(*self->audioSource_);
    self->audioOpened_.store(true, std::memory_order_release);
    return 0;
}

void SdlBackend::takeAudio(bool wait) {
    if (audioOpener_) {
        // What the worker makes is read only once it has said so, or has ended.
        if (!wait && !audioOpened_.load(std::memory_order_acquire)) return;
        SDL_WaitThread(audioOpener_, nullptr);
        audioOpener_ = nullptr;
    } else if (!opened_) {
        return;
    }
    audio_ = std::move(opened_);
    // The trace belongs to the loop's thread.
    if (audio_ && !audio_->problem().empty()) traceError(audio_->problem());
}

void SdlBackend::setSoundResting(bool resting) {
    if (audio_) audio_->setResting(resting);
}

void SdlBackend::showMessageBox(const std::string& caption, const std::string& text) {
    // No owner window: the box must show even when the window is gone or never opened.
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, caption.c_str(), text.c_str(), nullptr) != 0) {
        std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
        std::fflush(stderr);
    }
}

}  // namespace fw

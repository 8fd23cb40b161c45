// Presenting one frame on the real window: the SDL backend copying a frame into the window's
// own pixels, all of it or the parts a dragged piece changed, against the floors of the same
// work done with SDL directly in the same run (a copy into the window's pixels and their
// update), and against the streaming texture that frames used to go through.
//
// Needs an X display; without one, run it on a virtual server:
//   Xvfb :95 -screen 0 2560x1800x24 & DISPLAY=:95 build/bench/bench_present
// Frames are presented back to back and paced at 60 Hz (the caches go cold between real
// frames); paced figures are the present's own time, the sleep left out.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

#include "fw/app/Backend.h"
#include "fw/backend/SdlBackend.h"
#include "fw/display/BitmapData.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kFrameInterval = std::chrono::microseconds(16667);
// A dragged puzzle piece: its old and its new bounds.
constexpr int kPiece = 150;

std::shared_ptr<fw::BitmapData> frame(int w, int h, uint32_t seed) {
    auto bd = std::make_shared<fw::BitmapData>(w, h, false, 0xFF000000);
    uint32_t* p = bd->data();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) p[size_t(y) * size_t(w) + size_t(x)] = 0xFF000000u | ((x * 7 + y * 3 + seed) & 0xFFFFFF);
    bd->touch();
    return bd;
}

// Where the piece was and where it is now, both inside the frame: the floor copies them as they
// are, unclipped.
std::vector<fw::Rectangle> draggedPiece(int w, int h, int i) {
    constexpr int kStepX = 9, kStepY = 4;
    double x = (i * 13) % (w - kPiece - kStepX), y = (i * 7) % (h - kPiece - kStepY);
    return {{x, y, kPiece, kPiece}, {x + kStepX, y + kStepY, kPiece, kPiece}};
}

// Presents as the game's loop does, back to back or one per 60 Hz frame; `work` runs one
// present, `floor` selects nothing but the timing.
template <class Work>
void run(benchmark::State& state, bool paced, Work&& work) {
    auto next = Clock::now();
    int i = 0;
    for (auto _ : state) {
        if (paced) {
            next += kFrameInterval;
            std::this_thread::sleep_until(next);
        }
        auto t = Clock::now();
        work(i++);
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - t).count());
    }
}

struct Window {
    std::unique_ptr<fw::Backend> backend = fw::createSdlBackend();
    Window(int w, int h) {
        fw::WindowAttributes a;
        a.width = w;
        a.height = h;
        a.title = "present";
        backend->openWindow(a);
    }
    void drain() {
        fw::BackendEvent e;
        while (backend->pollEvent(e)) {
        }
    }
};

void BM_Present(benchmark::State& state) {
    int w = int(state.range(0)), h = int(state.range(1));
    bool partial = state.range(2) != 0, paced = state.range(3) != 0;
    std::unique_ptr<Window> opened;
    try {
        opened = std::make_unique<Window>(w, h);
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        return;
    }
    Window& window = *opened;
    auto frames = std::vector{frame(w, h, 0), frame(w, h, 99)};
    window.backend->present(*frames[0], {});
    run(state, paced, [&](int i) {
        const fw::BitmapData& f = *frames[size_t(i) & 1];
        window.backend->present(f, partial ? draggedPiece(w, h, i) : std::vector<fw::Rectangle>{});
        if ((i & 63) == 0) window.drain();
    });
    state.SetLabel(partial ? "our present, a dragged piece" : "our present, whole frame");
}

// The floor: SDL alone, the frame copied into the window's pixels and those shown.
void BM_PresentFloor(benchmark::State& state) {
    int w = int(state.range(0)), h = int(state.range(1));
    bool partial = state.range(2) != 0, paced = state.range(3) != 0;
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_InitSubSystem(SDL_INIT_VIDEO);
    SDL_Window* window = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, 0);
    SDL_Surface* surface = window ? SDL_GetWindowSurface(window) : nullptr;
    if (!surface) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    // The copy below is not clipped: pixels of another size (a window the screen cut down)
    // would be written past. A write past them corrupted the heap, and the process then
    // crashed or hung at its exit.
    if (surface->w != w || surface->h != h || surface->format->BytesPerPixel != 4) {
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        state.SkipWithError("the window's pixels are not the size asked for");
        return;
    }
    auto frames = std::vector{frame(w, h, 0), frame(w, h, 99)};
    run(state, paced, [&](int i) {
        const fw::BitmapData& f = *frames[size_t(i) & 1];
        std::vector<SDL_Rect> rects;
        if (partial) {
            for (const auto& r : draggedPiece(w, h, i)) rects.push_back({int(r.x), int(r.y), int(r.width), int(r.height)});
        } else {
            rects.push_back({0, 0, w, h});
        }
        for (const SDL_Rect& r : rects)
            for (int y = r.y; y < r.y + r.h; ++y)
                std::memcpy(static_cast<uint8_t*>(surface->pixels) + size_t(y) * size_t(surface->pitch) + size_t(r.x) * 4,
                            f.data() + size_t(y) * size_t(w) + size_t(r.x), size_t(r.w) * 4);
        SDL_UpdateWindowSurfaceRects(window, rects.data(), int(rects.size()));
        if ((i & 63) == 0) SDL_PumpEvents();
    });
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    state.SetLabel(partial ? "floor, a dragged piece" : "floor, whole frame");
}

// The way frames used to go: a streaming texture, a clear of what the frame covers and a
// converting copy by SDL's software renderer.
void BM_PresentThroughTexture(benchmark::State& state) {
    int w = int(state.range(0)), h = int(state.range(1));
    bool paced = state.range(3) != 0;
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_InitSubSystem(SDL_INIT_VIDEO);
    SDL_Window* window = SDL_CreateWindow("texture", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, 0);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
    SDL_Texture* texture =
        renderer ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h) : nullptr;
    if (!texture) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    auto frames = std::vector{frame(w, h, 0), frame(w, h, 99)};
    run(state, paced, [&](int i) {
        const fw::BitmapData& f = *frames[size_t(i) & 1];
        SDL_UpdateTexture(texture, nullptr, f.data(), w * 4);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        SDL_RenderCopy(renderer, texture, nullptr, nullptr);
        SDL_RenderPresent(renderer);
        if ((i & 63) == 0) SDL_PumpEvents();
    });
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    state.SetLabel("streaming texture, whole frame");
}

// width, height, partial, paced
void sizes(benchmark::internal::Benchmark* b, bool withPartial) {
    for (auto [w, h] : {std::pair{1200, 831}, {2400, 1662}})
        for (int partial : {0, 1}) {
            if (partial && !withPartial) continue;
            for (int paced : {0, 1}) b->Args({w, h, partial, paced});
        }
    b->ArgNames({"w", "h", "partial", "paced"})->UseManualTime()->Unit(benchmark::kMicrosecond);
}

BENCHMARK(BM_Present)->Apply([](auto* b) { sizes(b, true); });
BENCHMARK(BM_PresentFloor)->Apply([](auto* b) { sizes(b, true); });
BENCHMARK(BM_PresentThroughTexture)->Apply([](auto* b) { sizes(b, false); });

}  // namespace

BENCHMARK_MAIN();

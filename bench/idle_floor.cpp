// The floor of cpu.sh: a bare SDL window run as the game's loop runs it, 60 passes a second on
// a fixed grid, each pass taking the window's events, then sleeping to the next tick. With
// "rain" each pass also moves six thin strokes down the window, each drawn into the window's
// own pixels and shown as its own rectangle: what the game's falling decoration shows, at the
// least it can cost. Runs until it is killed or its window is closed.
//   idle_floor WIDTH HEIGHT still|rain
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

int main(int argc, char** argv) {
    if (argc != 4 || (std::strcmp(argv[3], "still") != 0 && std::strcmp(argv[3], "rain") != 0)) {
        std::fprintf(stderr, "usage: idle_floor WIDTH HEIGHT still|rain\n");
        return 2;
    }
    const int w = std::atoi(argv[1]), h = std::atoi(argv[2]);
    const bool rain = std::strcmp(argv[3], "rain") == 0;
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (w <= 0 || h <= 0 || SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "idle_floor: %s\n", w <= 0 || h <= 0 ? "bad size" : SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, 0);
    SDL_Surface* surface = window ? SDL_GetWindowSurface(window) : nullptr;
    if (!surface || surface->format->BytesPerPixel != 4) {
        std::fprintf(stderr, "idle_floor: %s\n", surface ? "the window's pixels are not 32-bit" : SDL_GetError());
        return 1;
    }
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 40, 60, 90));
    SDL_UpdateWindowSurface(window);

    // The game's drops are about 10 × 39 units of its 1600 × 1108 stage (scaled to fit the
    // window) and fall 11 to 30 units a pass; as drawn they take a pixel more on each side.
    constexpr int kDrops = 6;
    const double scale = w < h ? w / 1600.0 : h / 1108.0;
    const int dropW = int(10 * scale + 0.5) + 2, dropH = int(39 * scale + 0.5) + 2, fall = int(20 * scale + 0.5);
    const Uint32 back = SDL_MapRGB(surface->format, 40, 60, 90), drop = SDL_MapRGB(surface->format, 200, 220, 255);
    int y[kDrops];
    for (int i = 0; i < kDrops; ++i) y[i] = (i * 137) % h;
    // Row by row with ordinary stores, as the game's renderer writes: SDL_FillRect streams wide
    // rows past the caches, which for strokes a few dozen bytes wide costs more than the rest.
    auto fill = [&](const SDL_Rect& r, Uint32 colour) {
        for (int row = std::max(r.y, 0); row < std::min(r.y + r.h, h); ++row)
            std::fill_n(reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + size_t(row) * surface->pitch) +
                            r.x,
                        std::min(r.w, w - r.x), colour);
    };

    using Clock = std::chrono::steady_clock;
    auto next = Clock::now();
    for (;;) {
        SDL_Event e;
        while (SDL_PollEvent(&e))
            if (e.type == SDL_QUIT) return 0;
        if (rain) {
            SDL_Rect shown[kDrops];
            for (int i = 0; i < kDrops; ++i) {
                int x = (i + 1) * w / (kDrops + 1);
                SDL_Rect old{x, y[i], dropW, dropH};
                fill(old, back);
                y[i] = (y[i] + fall) % h;
                SDL_Rect now{x, y[i], dropW, dropH};
                fill(now, drop);
                // Where it was and where it is now, as the game's changed rectangles are (past the
                // bottom only where it is now: a floor needs the cost, not the last row cleared).
                shown[i] = {x, std::min(old.y, now.y), dropW, dropH + std::abs(now.y - old.y)};
                if (now.y < old.y) shown[i] = now;
            }
            SDL_UpdateWindowSurfaceRects(window, shown, kDrops);
        }
        next += std::chrono::microseconds(16667);
        std::this_thread::sleep_until(next);
    }
}

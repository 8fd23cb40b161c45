// The floor of startup.sh: a bare SDL program that opens a window of the game's size and
// presents one frame into the window's own pixels, timed from the launch of the process like
// startup_probe, then reports its resident memory after as many frames as the probe waits.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "ProcessFigures.h"

using bench::processCpuMs;
using bench::realtimeMs;
using bench::threadCpuMs;
using bench::statusKb;

int main(int argc, char** argv) {
    double launchedMs = argc > 1 ? std::strtod(argv[1], nullptr) : realtimeMs();
    int settleFrames = argc > 2 ? std::atoi(argv[2]) : 180;
    const int w = 1200, h = 831;
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "startup_floor: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, 0);
    SDL_Surface* surface = window ? SDL_GetWindowSurface(window) : nullptr;
    if (!surface) {
        std::fprintf(stderr, "startup_floor: %s\n", SDL_GetError());
        return 1;
    }
    for (int frame = 0; frame <= settleFrames; ++frame) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
        }
        for (int y = 0; y < surface->h; ++y)
            std::memset(static_cast<uint8_t*>(surface->pixels) + size_t(y) * size_t(surface->pitch), frame & 0xFF,
                        size_t(surface->w) * 4);
        SDL_UpdateWindowSurface(window);
        if (frame == 0)
            std::printf("first frame: %.1f ms after launch, CPU %.1f ms (loop thread %.1f ms)\n",
                        realtimeMs() - launchedMs, processCpuMs(), threadCpuMs());
        SDL_Delay(16);
    }
    std::printf("resident memory: %.1f MB (anonymous %.1f MB, file-backed %.1f MB) after %d more frames\n",
                statusKb("VmRSS:") / 1024.0, statusKb("RssAnon:") / 1024.0, statusKb("RssFile:") / 1024.0,
                settleFrames);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}

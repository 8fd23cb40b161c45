// Checks a screenshot of the whole X screen for a game window of the given size centred on
// it, showing a picture rather than an empty (black or one-colour) window; writes the window's
// part of the screenshot as PNG for looking at. Exit code 0 when it does.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <string>

#include "XwdImage.h"
#include "fw/display/BitmapData.h"

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: smoke_shot_check SCREEN.xwd WIDTH HEIGHT WINDOW.png\n");
        return 2;
    }
    try {
        smoke::XwdImage shot = smoke::XwdImage::load(argv[1]);
        const int w = std::atoi(argv[2]), h = std::atoi(argv[3]);
        const int x0 = (shot.width() - w) / 2, y0 = (shot.height() - h) / 2;
        if (w <= 0 || h <= 0 || x0 < 0 || y0 < 0) {
            std::fprintf(stderr, "smoke: a %d x %d window does not fit the screen\n", w, h);
            return 1;
        }
        fw::BitmapData window(w, h, false, 0xFF000000);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) window.setPixel(x, y, shot.rgb(x0 + x, y0 + y));
        auto png = window.encodePNG();
        std::ofstream(argv[4], std::ios::binary).write(reinterpret_cast<const char*>(png.data()), png.size());

        // A picture: many colours over the window, and most of it not black.
        std::set<uint32_t> colours;
        int samples = 0, dark = 0;
        for (int y = 5; y < h; y += 20)
            for (int x = 5; x < w; x += 20) {
                uint32_t c = shot.rgb(x0 + x, y0 + y);
                colours.insert(c & 0xF0F0F0);
                if (((c >> 16) & 0xFF) < 12 && ((c >> 8) & 0xFF) < 12 && (c & 0xFF) < 12) ++dark;
                ++samples;
            }
        std::printf("smoke: %zu colours, %d of %d samples black\n", colours.size(), dark, samples);
        if (colours.size() < 40 || dark * 2 > samples) {
            std::fprintf(stderr, "smoke: the window shows no picture\n");
            return 1;
        }
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "smoke: %s\n", e.what());
        return 1;
    }
}

// The opening library "brisol_open": its main timeline is the opening, ten seconds at 60
// frames a second. Night over the sea turns to dawn, two lines of the prologue appear and
// the game's name rises with the sun. The sky covers the whole stage, so a click anywhere
// is a click on the opening.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <random>
#include <vector>

#include "game/look/GameArt.h"
#include "game/shell/ShellContent.h"

namespace content::game {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr int kFrames = 600;
constexpr int kStep = 2;  // a keyframe every second frame keeps the file small and the motion smooth
constexpr double kHorizon = 760;

double clamp01(double v) { return std::clamp(v, 0.0, 1.0); }
double smooth(double v) {
    v = clamp01(v);
    return v * v * (3 - 2 * v);
}
// 0 before `a`, rising to 1 at `b`, held until `c`, falling to 0 at `d` (frame numbers).
double envelope(double f, double a, double b, double c, double d) {
    if (f < a || f > d) return 0;
    if (f < b) return smooth((f - a) / (b - a));
    if (f <= c) return 1;
    return 1 - smooth((f - c) / (d - c));
}

Drawing skyGradient(uint32_t top, uint32_t middle, uint32_t bottom) {
    return Drawing()
        .linearGradient({{top, 1, 0}, {middle, 1, 150}, {bottom, 1, 255}},
                        {.x = 0, .y = 0, .width = kStageW, .height = kHorizon, .rotation = 90})
        .rect(0, 0, kStageW, kStageH)
        .endFill();
}

Drawing stars() {
    std::mt19937 rng(20240611);
    auto unit = [&] { return double(rng()) / 4294967296.0; };
    Drawing d;
    for (int i = 0; i < 140; ++i) {
        double x = unit() * kStageW, y = unit() * (kHorizon - 120), r = 0.8 + unit() * 1.8;
        d.fill(color::white, 0.35 + unit() * 0.6).circle(x, y, r).endFill();
    }
    for (int i = 0; i < 8; ++i) sparkle(d.fill(color::white, 0.9), unit() * kStageW, unit() * 420, 6 + unit() * 5).endFill();
    return d;
}

Drawing sea(uint32_t near, uint32_t middle, uint32_t far) {
    Drawing d;
    d.linearGradient({{near, 1, 0}, {middle, 1, 120}, {far, 1, 255}},
                     {.x = 0, .y = kHorizon, .width = kStageW, .height = kStageH - kHorizon, .rotation = 90})
        .rect(0, kHorizon, kStageW, kStageH - kHorizon)
        .endFill();
    return d;
}

// The path of the sun on the water: short bright dashes that widen towards the shore.
Drawing glitter() {
    std::mt19937 rng(77);
    auto unit = [&] { return double(rng()) / 4294967296.0; };
    Drawing d;
    for (int i = 0; i < 70; ++i) {
        double t = unit();
        double y = kHorizon + 8 + t * t * 330;
        double spread = 30 + t * 260;
        double x = 800 + (unit() * 2 - 1) * spread;
        double w = 10 + t * 60 * unit();
        d.fill(i % 3 ? color::gold : color::cream, 0.5 + 0.4 * unit()).roundRect(x - w / 2, y, w, 2 + t * 3, 3).endFill();
    }
    return d;
}

// The coast: a headland on the left, the town's hill on the right with towers and roofs.
Drawing coast() {
    Drawing d;
    d.fill(color::night)
        .moveTo(0, 700)
        .cubicTo(120, 660, 240, 690, 330, 728)
        .cubicTo(380, 748, 420, 760, 470, kHorizon + 4)
        .lineTo(0, kHorizon + 4)
        .endFill();
    d.fill(color::night).moveTo(1000, kHorizon + 4).cubicTo(1080, 720, 1160, 640, 1280, 620).cubicTo(1420, 600, 1520, 640, 1600, 650);
    d.lineTo(1600, kHorizon + 4).endFill();
    // Towers and houses along the ridge.
    struct Tower {
        double x, w, h, roof;
    };
    for (const Tower& t : {Tower{1190, 26, 60, 40}, Tower{1236, 34, 110, 60}, Tower{1290, 24, 78, 44},
                           Tower{1350, 40, 52, 30}, Tower{1410, 22, 90, 50}, Tower{1450, 46, 40, 26}}) {
        double base = 650;
        d.fill(color::night).rect(t.x, base - t.h, t.w, t.h + 20).endFill();
        d.fill(color::night).moveTo(t.x - 5, base - t.h).lineTo(t.x + t.w / 2, base - t.h - t.roof).lineTo(t.x + t.w + 5, base - t.h).endFill();
    }
    // Windows that are still lit before the dawn.
    for (int i = 0; i < 14; ++i) {
        double x = 1196 + (i * 37) % 270, y = 600 + (i * 23) % 60;
        d.fill(color::gold, 0.85).rect(x, y, 5, 7).endFill();
    }
    return d;
}

// A long cloud of overlapping puffs with a flat belly; `lit` colours it for the dawn.
Drawing cloud(double w, double h, uint32_t top, uint32_t belly, uint32_t seed) {
    std::mt19937 rng(seed);
    auto unit = [&] { return double(rng()) / 4294967296.0; };
    Drawing d;
    // Each puff is a fill of its own: overlapping shapes of one fill would cut holes (even-odd).
    const std::vector<GradientStop> shade = {{top, 1, 0}, {belly, 1, 255}};
    const GradientBox box{.x = 0, .y = -h, .width = w, .height = h, .rotation = 90};
    int puffs = int(w / 40) + 3;
    for (int i = 0; i < puffs; ++i) {
        double t = (i + 0.5) / puffs;
        double r = h * (0.35 + 0.6 * std::sin(t * kPi)) * (0.75 + 0.25 * unit());
        d.linearGradient(shade, box).ellipse(t * w - r * 1.3, -r * 1.3, r * 2.6, r * 1.6).endFill();
    }
    d.linearGradient(shade, box).rect(0, -h * 0.3, w, h * 0.3).endFill();
    return d;
}

// A gull: two curved wings, drawn at the size of its span.
Drawing bird(double span) {
    double s = span / 2;
    return Drawing()
        .fill(color::night)
        .moveTo(-s, -s * 0.25)
        .curveTo(-s * 0.45, -s * 0.6, 0, 0)
        .curveTo(s * 0.45, -s * 0.6, s, -s * 0.25)
        .curveTo(s * 0.45, -s * 0.35, 0, s * 0.12)
        .curveTo(-s * 0.45, -s * 0.35, -s, -s * 0.25)
        .endFill();
}

Drawing sun() {
    Drawing d;
    d.radialGradient({{color::cream, 0.9, 0}, {color::gold, 0.45, 60}, {color::rose, 0.12, 160}, {color::rose, 0, 255}},
                     {.x = -420, .y = -420, .width = 840, .height = 840})
        .circle(0, 0, 420)
        .endFill();
    d.fill(0xFFF6DC).circle(0, 0, 70).endFill();
    return d;
}

}  // namespace

void addOpeningLibrary(LibraryWriter& lib) {
    auto& c = lib.mainTimeline();
    int night = c.add(skyGradient(color::night, color::indigo, color::violet));
    int dawn = c.add(skyGradient(color::violet, color::rose, 0xF5C98A));
    int starField = c.add(stars());
    int sunDisc = c.add(sun());
    int cloudsNight = c.add(cloud(700, 60, color::indigo, color::violet, 5));
    int cloudsDawn = c.add(cloud(700, 60, 0xB890B0, 0xFFE0A8, 5));
    int cloudsNight2 = c.add(cloud(460, 44, color::indigo, color::violet, 9));
    int cloudsDawn2 = c.add(cloud(460, 44, 0xC09AB4, 0xFFE6B4, 9));
    int water = c.add(sea(color::violet, color::indigo, color::night));
    int waterDawn = c.add(sea(0xE8B08E, 0x8C6E9E, color::indigo));
    int sparkles = c.add(glitter());
    int land = c.add(coast());
    const double line = 40;
    int line1 = c.add(label("はるか南の海に、陽の光が降りそそぐ街がありました。", line, color::cream, 1400));
    int line2 = c.add(label("人々はその街を、こう呼びました。", line, color::cream, 1400));
    const double nameSize = 150;
    int nameShadow = c.add(label("ソルメリカ", nameSize, color::night, 1200));
    int name = c.add(label("ソルメリカ", nameSize, color::cream, 1200));
    int gulls[3] = {c.add(bird(34)), c.add(bird(26)), c.add(bird(30))};
    int fade = c.add(Drawing().fill(0x000000).rect(0, 0, kStageW, kStageH).endFill());

    for (int f = 0; f < kFrames; f += kStep) {
        double dawnT = smooth((f - 120) / 380.0);
        double sunT = smooth((f - 60) / 480.0);
        auto& fr = c.frame(std::min(kStep, kFrames - f));
        fr.place(night).place(dawn, {.alpha = dawnT});
        fr.place(starField, {.alpha = 1 - smooth((f - 150) / 250.0)});
        fr.place(sunDisc, {.x = 800, .y = kHorizon + 120 - sunT * 330});
        // Clouds drift slowly to the right and catch the light as the sky turns.
        double drift = f * 0.12;
        fr.place(cloudsNight, {.x = 60 + drift, .y = 560}).place(cloudsDawn, {.x = 60 + drift, .y = 560, .alpha = dawnT});
        fr.place(cloudsNight2, {.x = 980 + drift * 0.7, .y = 470});
        fr.place(cloudsDawn2, {.x = 980 + drift * 0.7, .y = 470, .alpha = dawnT});
        fr.place(water).place(waterDawn, {.alpha = dawnT * 0.85}).place(sparkles, {.alpha = 0.2 + 0.8 * sunT});
        fr.place(land);
        // Three gulls cross the sky while the second line is read.
        for (int b = 0; b < 3; ++b) {
            double t = (f - 250 - b * 18) / 300.0;
            if (t < 0 || t > 1) continue;
            double flap = std::sin((f + b * 7) * 0.35);
            fr.place(gulls[b], {.x = -80 + t * 1800, .y = 420 - t * 160 + b * 30 + 6 * flap, .scaleY = 0.6 + 0.4 * flap});
        }
        double a1 = envelope(f, 70, 130, 230, 270);
        double a2 = envelope(f, 280, 330, 390, 420);
        fr.place(line1, {.x = 100, .y = 300 - 12 * a1, .alpha = a1});
        fr.place(line2, {.x = 100, .y = 300 - 12 * a2, .alpha = a2});
        double n = smooth((f - 420) / 90.0);
        if (n > 0) {
            double s = 0.92 + 0.08 * n;
            double nx = 800 - 600 * s, ny = 260 - lineHeight(nameSize) / 2 * s + (1 - n) * 30;
            fr.place(nameShadow, {.x = nx + 6, .y = ny + 8, .scaleX = s, .scaleY = s, .alpha = 0.6 * n});
            fr.place(name, {.x = nx, .y = ny, .scaleX = s, .scaleY = s, .alpha = n});
        }
        // In from black over the first second, out to black over the last half second.
        double black = std::max(1 - smooth(f / 60.0), smooth((f - 570) / 28.0));
        if (black > 0) fr.place(fade, {.alpha = black});
    }
}

}  // namespace content::game

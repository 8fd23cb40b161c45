// The title's background: the town of the game at dusk. The sun sets over the sea on the
// left, the town and its castle stand on the hill on the right, trees frame the picture.
// The sky above the middle stays calm and dark, for the game's name drawn over it.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "game/look/GameArt.h"
#include "game/shell/Pictures.h"
#include "paint/Painter.h"

namespace content::game {

using namespace paint;

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double W = kPictureW, H = kPictureH;
constexpr double kHorizon = 700;
constexpr double kSunX = 430, kSunY = 688;

// The painting's own tones, all drawn from the palette's indigo, gold and rose.
constexpr uint32_t kSkyTop = color::night;
constexpr uint32_t kSkyHigh = color::indigo;
constexpr uint32_t kSkyMid = 0x5A4C80;
constexpr uint32_t kSkyLow = 0xB07A9E;
constexpr uint32_t kSkyGlow = 0xF0A98A;
constexpr uint32_t kSkyHorizon = 0xF8D89A;
constexpr uint32_t kHillFar = 0x9A86B0;
constexpr uint32_t kHillMid = 0x5E5284;
constexpr uint32_t kHillNear = 0x3A3560;
constexpr uint32_t kStone = 0x2C2749;
constexpr uint32_t kShadow = 0x1E1B33;
constexpr uint32_t kWindow = 0xFFD98A;

void paintSky(cairo_t* cr, Dice& dice) {
    cairo_rectangle(cr, 0, 0, W, H);
    verticalFill(cr, 0, kHorizon,
                 {{0, kSkyTop, 1}, {0.28, kSkyHigh, 1}, {0.52, kSkyMid, 1}, {0.74, kSkyLow, 1}, {0.9, kSkyGlow, 1},
                  {1, kSkyHorizon, 1}});
    // Stars, thinning out towards the lit sky.
    for (int i = 0; i < 260; ++i) {
        double x = dice.range(0, W), y = std::pow(dice.unit(), 1.6) * 420;
        double a = (1 - y / 420) * dice.range(0.3, 0.95);
        double r = dice.unit() < 0.1 ? dice.range(1.4, 2.2) : dice.range(0.5, 1.2);
        setColor(cr, color::white, a);
        cairo_arc(cr, x, y, r, 0, 2 * kPi);
        cairo_fill(cr);
        if (r > 1.6) glow(cr, x, y, r * 6, {{0, color::white, a * 0.35}, {1, color::white, 0}});
    }
    // The sun's light over the whole western sky, then faint rays fanning out of it.
    glow(cr, kSunX, kSunY, 900, {{0, 0xFFF3D6, 0.55}, {0.12, kSkyHorizon, 0.35}, {0.4, color::rose, 0.12}, {1, color::rose, 0}});
    sunRays(cr, dice, kSunX, kSunY, 9, 0.18, 0.05, 0.025, 0.05, 0.1);
}

// A cloud of overlapping puffs, lit from below by the setting sun.
void paintCloud(cairo_t* cr, Dice& dice, double cx, double cy, double w, double h, double light) {
    int puffs = int(w / 38) + 4;
    cairo_new_path(cr);
    for (int i = 0; i < puffs; ++i) {
        double t = (i + 0.5) / puffs;
        double x = cx - w / 2 + t * w + dice.range(-12, 12);
        double hump = std::sin(t * kPi);  // taller in the middle
        double r = h * (0.35 + 0.65 * hump) * dice.range(0.7, 1.0);
        ellipsePath(cr, x, cy - r * 0.35, r * dice.range(1.1, 1.6), r);
    }
    cairo_rectangle(cr, cx - w / 2, cy - h * 0.2, w, h * 0.2);
    uint32_t top = mix(kSkyMid, kSkyHigh, 0.3);
    uint32_t under = mix(kSkyLow, kSkyHorizon, light);
    verticalFill(cr, cy - h * 1.1, cy + 4, {{0, top, 0.9}, {0.55, mix(top, under, 0.5), 0.9}, {1, under, 0.95}});
    // A bright seam along the cloud's belly.
    cairo_set_line_width(cr, 2.5);
    setColor(cr, kSkyHorizon, 0.35 * light);
    cairo_move_to(cr, cx - w / 2 + 10, cy);
    cairo_line_to(cr, cx + w / 2 - 10, cy);
    cairo_stroke(cr);
}

void paintClouds(cairo_t* cr, Dice& dice) {
    struct C {
        double x, y, w, h, light;
    };
    // Long bands low over the sea, a few heaped clouds at the sides of the sky.
    for (const C& c : {C{120, 300, 300, 60, 0.2}, C{1480, 260, 320, 70, 0.1}, C{1330, 420, 420, 46, 0.4},
                       C{260, 520, 520, 36, 0.75}, C{760, 585, 620, 24, 0.9}, C{1180, 560, 380, 30, 0.6},
                       C{520, 630, 300, 16, 1.0}, C{1500, 610, 260, 20, 0.6}})
        paintCloud(cr, dice, c.x, c.y, c.w, c.h, c.light);
}

// A mountain ridge as a sum of waves, rising from the sea at x0; filled down to the horizon.
void paintRidge(cairo_t* cr, double x0, double base, double amp, double seed, uint32_t top, uint32_t bottom) {
    cairo_move_to(cr, x0, kHorizon + 2);
    for (double x = x0; x <= W; x += 8) {
        double rise = std::clamp((x - x0) / 260.0, 0.0, 1.0);
        rise = rise * rise * (3 - 2 * rise);
        double y = base - amp * (0.55 * std::sin(x / 170.0 + seed) + 0.3 * std::sin(x / 71.0 + seed * 2.3) +
                                 0.15 * std::sin(x / 29.0 + seed * 4.1));
        cairo_line_to(cr, x, kHorizon + (y - kHorizon) * rise);
    }
    cairo_line_to(cr, W, kHorizon + 2);
    cairo_close_path(cr);
    verticalFill(cr, base - amp, kHorizon, {{0, top, 1}, {1, bottom, 1}});
}

void paintSea(cairo_t* cr, Dice& dice) {
    cairo_rectangle(cr, 0, kHorizon, W, H - kHorizon);
    verticalFill(cr, kHorizon, H, {{0, 0xE8B08E, 1}, {0.15, kSkyLow, 1}, {0.5, kSkyMid, 1}, {1, color::indigo, 1}});
    // Swell lines, fainter and longer towards the shore.
    for (int i = 0; i < 120; ++i) {
        double t = dice.unit();
        double y = kHorizon + 4 + t * t * 360;
        double w = 20 + t * 160 * dice.unit();
        double x = dice.range(-50, W);
        setColor(cr, color::cream, 0.08 + 0.1 * (1 - t));
        cairo_rectangle(cr, x, y, w, 1.2 + t * 1.5);
        cairo_fill(cr);
    }
    // The sun's path on the water.
    for (int i = 0; i < 260; ++i) {
        double t = dice.unit();
        double y = kHorizon + 3 + t * t * 380;
        double spread = 12 + t * 150;
        double x = kSunX + (dice.unit() * 2 - 1) * spread * dice.unit();
        double w = dice.range(6, 18) + t * dice.range(10, 50);
        setColor(cr, dice.unit() < 0.4 ? 0xFFF3D6 : color::gold, 0.35 + 0.5 * dice.unit() * (1 - t * 0.5));
        cairo_rectangle(cr, x - w / 2, y, w, 1.5 + t * 2.5);
        cairo_fill(cr);
    }
    glow(cr, kSunX, kHorizon, 220, {{0, 0xFFF3D6, 0.6}, {0.4, color::gold, 0.2}, {1, color::gold, 0}});
    // The sun itself, half sunk.
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, W, kHorizon + 1);
    cairo_clip(cr);
    glow(cr, kSunX, kSunY, 62, {{0, 0xFFFBEF, 1}, {0.85, 0xFFF0C8, 1}, {1, kSkyHorizon, 0.8}});
    cairo_restore(cr);
}

// The headland on the left with its cypresses.
void paintHeadland(cairo_t* cr) {
    cairo_move_to(cr, 0, 650);
    cairo_curve_to(cr, 90, 628, 190, 640, 260, 672);
    cairo_curve_to(cr, 300, 690, 330, 700, 360, kHorizon + 2);
    cairo_line_to(cr, 0, kHorizon + 2);
    cairo_close_path(cr);
    verticalFill(cr, 630, kHorizon, {{0, kHillMid, 1}, {1, kHillNear, 1}});
    // Cypresses: flames of dark green standing in the headland's grass.
    for (double x : {40.0, 70.0, 180.0, 214.0}) {
        double h = x == 70 || x == 214 ? 48 : 66;
        double base = 656 + (x > 150 ? 10 : 0);
        cairo_move_to(cr, x - 8, base + 10);
        cairo_curve_to(cr, x - 11, base - h * 0.5, x - 3, base - h * 0.85, x, base - h);
        cairo_curve_to(cr, x + 3, base - h * 0.85, x + 11, base - h * 0.5, x + 8, base + 10);
        cairo_close_path(cr);
        setColor(cr, kHillNear);
        cairo_fill(cr);
    }
}

void house(cairo_t* cr, double x, double base, double w, double h, double roof, Dice& dice) {
    // The walls fade into the hill below, so that the houses stand in it rather than on air.
    cairo_rectangle(cr, x, base - h, w, h + 50);
    verticalFill(cr, base - h, base + 50, {{0, kStone, 1}, {0.6, kStone, 1}, {1, kHillNear, 0}});
    cairo_move_to(cr, x - 4, base - h);
    cairo_line_to(cr, x + w / 2, base - h - roof);
    cairo_line_to(cr, x + w + 4, base - h);
    cairo_close_path(cr);
    setColor(cr, mix(kStone, color::violet, 0.35));
    cairo_fill(cr);
    // The roof's sunward slope catches the light.
    cairo_move_to(cr, x - 4, base - h);
    cairo_line_to(cr, x + w / 2, base - h - roof);
    setColor(cr, color::gold, 0.35);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    int windows = std::max(1, int(w / 14));
    for (int i = 0; i < windows; ++i) {
        if (dice.unit() < 0.35) continue;
        double wx = x + (i + 0.5) * w / windows - 2.5;
        glow(cr, wx + 2.5, base - h * 0.55, 9, {{0, kWindow, 0.4}, {1, kWindow, 0}});
        setColor(cr, kWindow, 0.95);
        cairo_rectangle(cr, wx, base - h * 0.55 - 4, 5, 8);
        cairo_fill(cr);
    }
}

void tower(cairo_t* cr, double x, double base, double w, double h, double roof, bool flag) {
    setColor(cr, kStone);
    cairo_rectangle(cr, x, base - h, w, h + 40);
    cairo_fill(cr);
    // Battlement ring and a pointed roof.
    cairo_rectangle(cr, x - 4, base - h - 6, w + 8, 8);
    cairo_fill(cr);
    cairo_move_to(cr, x - 6, base - h - 6);
    cairo_line_to(cr, x + w / 2, base - h - 6 - roof);
    cairo_line_to(cr, x + w + 6, base - h - 6);
    cairo_close_path(cr);
    setColor(cr, mix(kStone, color::violet, 0.45));
    cairo_fill(cr);
    // Light on the western edges.
    setColor(cr, color::gold, 0.4);
    cairo_set_line_width(cr, 2);
    cairo_move_to(cr, x + 1, base - h);
    cairo_line_to(cr, x + 1, base);
    cairo_move_to(cr, x - 6, base - h - 6);
    cairo_line_to(cr, x + w / 2, base - h - 6 - roof);
    cairo_stroke(cr);
    // Tall arched windows.
    for (double wy = base - h + 24; wy < base - 30; wy += 46) {
        glow(cr, x + w / 2, wy + 6, 14, {{0, kWindow, 0.45}, {1, kWindow, 0}});
        setColor(cr, kWindow, 0.95);
        cairo_move_to(cr, x + w / 2 - 4, wy + 14);
        cairo_line_to(cr, x + w / 2 - 4, wy + 4);
        cairo_arc(cr, x + w / 2, wy + 4, 4, kPi, 2 * kPi);
        cairo_line_to(cr, x + w / 2 + 4, wy + 14);
        cairo_close_path(cr);
        cairo_fill(cr);
    }
    if (flag) {
        double px = x + w / 2, py = base - h - 6 - roof;
        setColor(cr, kStone);
        cairo_set_line_width(cr, 2);
        cairo_move_to(cr, px, py);
        cairo_line_to(cr, px, py - 34);
        cairo_stroke(cr);
        setColor(cr, color::rose);
        cairo_move_to(cr, px, py - 34);
        cairo_curve_to(cr, px + 14, py - 38, px + 22, py - 26, px + 36, py - 30);
        cairo_curve_to(cr, px + 24, py - 20, px + 14, py - 24, px, py - 20);
        cairo_close_path(cr);
        cairo_fill(cr);
    }
}

// The town's hill: the castle on its top and houses down its western slope.
void paintTownHill(cairo_t* cr, Dice& dice) {
    // Back: the castle, standing on the plateau.
    const double plateau = 548;
    tower(cr, 1168, plateau + 10, 44, 120, 70, false);
    tower(cr, 1236, plateau, 64, 210, 110, true);
    tower(cr, 1330, plateau + 4, 52, 160, 86, true);
    tower(cr, 1418, plateau + 12, 40, 104, 60, false);
    setColor(cr, kStone);
    cairo_rectangle(cr, 1150, plateau - 40, 330, 60);
    cairo_fill(cr);
    for (double x = 1150; x < 1480; x += 18) {
        cairo_rectangle(cr, x, plateau - 50, 10, 12);
        cairo_fill(cr);
    }
    for (double x = 1170; x < 1470; x += 34) {
        if (dice.unit() < 0.4) continue;
        setColor(cr, kWindow, 0.9);
        cairo_rectangle(cr, x, plateau - 20, 5, 8);
        cairo_fill(cr);
        setColor(cr, kStone);
    }
    // The hill itself.
    // Its foot runs out into the sea below the meadow's edge, so no side of it shows.
    cairo_move_to(cr, 600, 990);
    cairo_curve_to(cr, 680, 830, 780, 752, 880, 728);
    cairo_curve_to(cr, 960, 690, 1040, 600, 1130, 566);
    cairo_curve_to(cr, 1220, 536, 1400, 530, 1500, 548);
    cairo_curve_to(cr, 1550, 556, 1580, 566, W, 574);
    cairo_line_to(cr, W, H);
    cairo_line_to(cr, 600, H);
    cairo_close_path(cr);
    verticalFill(cr, 530, 900, {{0, kHillMid, 1}, {0.4, kHillNear, 1}, {1, kShadow, 1}});
    // The rim of the hill where the last light falls.
    cairo_move_to(cr, 760, 760);
    cairo_curve_to(cr, 800, 745, 840, 736, 880, 728);
    cairo_curve_to(cr, 960, 690, 1040, 600, 1130, 566);
    cairo_curve_to(cr, 1220, 536, 1400, 530, 1500, 548);
    setColor(cr, color::gold, 0.45);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // Houses climbing the slope, back to front.
    struct House {
        double x, base, w, h, roof;
    };
    for (const House& h : {House{1010, 636, 40, 30, 20}, House{1060, 610, 52, 34, 22}, House{1120, 590, 44, 30, 24},
                           House{960, 680, 48, 28, 20}, House{1180, 600, 58, 36, 26}, House{1250, 590, 46, 30, 22},
                           House{1020, 672, 56, 36, 24}, House{1090, 650, 48, 40, 26}, House{1320, 600, 60, 34, 24},
                           House{1400, 596, 50, 36, 26}, House{1470, 604, 56, 30, 22}, House{930, 722, 52, 30, 22},
                           House{1160, 650, 64, 38, 26}, House{1240, 640, 52, 34, 24}, House{1540, 614, 50, 32, 24},
                           House{1000, 720, 60, 36, 24}, House{1310, 650, 56, 40, 26}, House{1390, 648, 62, 36, 26},
                           House{1470, 660, 54, 38, 24}, House{1080, 712, 54, 34, 24}, House{1180, 700, 60, 38, 26}})
        house(cr, h.x, h.base, h.w, h.h, h.roof, dice);
    // A winding path of lamps down to the shore.
    for (int i = 0; i < 9; ++i) {
        double t = i / 8.0;
        double x = 1260 - t * 330 + 40 * std::sin(t * 5);
        double y = 700 + t * 150;
        glow(cr, x, y, 16, {{0, kWindow, 0.55}, {1, kWindow, 0}});
        setColor(cr, 0xFFF3D6);
        cairo_arc(cr, x, y, 2.2, 0, 2 * kPi);
        cairo_fill(cr);
    }
}

// A broad-leaved tree: a trunk and heaped masses of leaves, in two tones for depth.
void paintTree(cairo_t* cr, Dice& dice, double x, double base, double height, double spread, double lean) {
    setColor(cr, kShadow);
    cairo_move_to(cr, x - 16, base);
    cairo_curve_to(cr, x - 10, base - height * 0.4, x + lean * 0.5 - 8, base - height * 0.6, x + lean - 6, base - height * 0.75);
    cairo_line_to(cr, x + lean + 6, base - height * 0.75);
    cairo_curve_to(cr, x + lean * 0.5 + 8, base - height * 0.6, x + 12, base - height * 0.4, x + 18, base);
    cairo_close_path(cr);
    cairo_fill(cr);
    // Branches.
    cairo_set_line_width(cr, 6);
    for (int side : {-1, 1}) {
        cairo_move_to(cr, x + lean * 0.6, base - height * 0.62);
        cairo_curve_to(cr, x + lean * 0.6 + side * spread * 0.2, base - height * 0.7, x + lean + side * spread * 0.35,
                       base - height * 0.78, x + lean + side * spread * 0.45, base - height * 0.86);
        cairo_stroke(cr);
    }
    // The crown: many small clumps in two tones (the back ones a little lighter), then a
    // fringe of single leaves around its edge and warm light on the leaves facing the sun.
    const double crownX = x + lean, crownY = base - height * 0.88;
    const double rx = spread * 0.5, ry = height * 0.24;
    for (int layer = 0; layer < 2; ++layer) {
        uint32_t tone = layer == 0 ? mix(kShadow, kHillNear, 0.6) : kShadow;
        for (int i = 0; i < 90; ++i) {
            double a = dice.range(0, 2 * kPi);
            double r = std::sqrt(dice.unit()) * (layer == 0 ? 1.0 : 0.88);
            double cx = crownX + std::cos(a) * rx * r + (layer == 0 ? -8 : 4);
            double cy = crownY + std::sin(a) * ry * r + (layer == 0 ? -10 : 6);
            double size = dice.range(16, 34) * (1.1 - 0.4 * r);
            ellipsePath(cr, cx, cy, size * dice.range(1.0, 1.4), size);
            setColor(cr, tone);
            cairo_fill(cr);
        }
    }
    double sunSide = kSunX < x ? -1 : 1;
    for (int i = 0; i < 260; ++i) {
        double a = dice.range(0, 2 * kPi);
        double r = dice.range(0.8, 1.0);
        double lx = crownX + std::cos(a) * rx * r, ly = crownY + std::sin(a) * ry * r;
        double lit = std::max(0.0, std::cos(a) * sunSide) * std::max(0.0, -std::sin(a) + 0.3);
        ellipsePath(cr, lx, ly, dice.range(3, 7), dice.range(2, 4));
        setColor(cr, lit > 0.35 ? mix(kShadow, color::rose, 0.35) : kShadow, lit > 0.35 ? 0.8 : 1);
        cairo_fill(cr);
    }
}

// The meadow in front: grass along its edge, flowers and fireflies.
void paintMeadow(cairo_t* cr, Dice& dice) {
    cairo_move_to(cr, 0, 900);
    cairo_curve_to(cr, 300, 880, 560, 960, 820, 968);
    cairo_curve_to(cr, 1080, 976, 1300, 900, W, 880);
    cairo_line_to(cr, W, H);
    cairo_line_to(cr, 0, H);
    cairo_close_path(cr);
    verticalFill(cr, 870, H, {{0, mix(kHillNear, kShadow, 0.3), 1}, {1, kShadow, 1}});
    auto edge = [](double x) {
        // The meadow's top edge, following the curve above closely enough for grass.
        double t = x / 1600.0;
        return 900 + 70 * std::sin(t * kPi) * (t < 0.55 ? 1.0 : 1.0 - (t - 0.55) * 1.6) - 20 * t;
    };
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 900; ++i) {
        double x = dice.range(0, W);
        double y = edge(x) + dice.range(0, 24);
        double h = dice.range(10, 30), bend = dice.range(-8, 8);
        setColor(cr, i % 4 ? kShadow : mix(kHillNear, color::gold, 0.15));
        cairo_set_line_width(cr, dice.range(1.2, 2.4));
        cairo_move_to(cr, x, y);
        cairo_curve_to(cr, x, y - h * 0.5, x + bend * 0.5, y - h * 0.8, x + bend, y - h);
        cairo_stroke(cr);
    }
    for (int i = 0; i < 140; ++i) {
        double x = dice.range(0, W);
        double y = edge(x) + dice.range(6, H - edge(x) - 10);
        double r = 1.5 + 3.5 * (y - 880) / 228;
        uint32_t c = i % 3 ? color::rose : color::cream;
        setColor(cr, c, 0.85);
        for (int p = 0; p < 5; ++p) {
            double a = p * 2 * kPi / 5;
            cairo_arc(cr, x + std::cos(a) * r, y + std::sin(a) * r * 0.6, r * 0.7, 0, 2 * kPi);
            cairo_fill(cr);
        }
        setColor(cr, color::gold);
        cairo_arc(cr, x, y, r * 0.45, 0, 2 * kPi);
        cairo_fill(cr);
    }
    for (int i = 0; i < 46; ++i) {
        double x = dice.range(0, W), y = dice.range(760, 1080);
        glow(cr, x, y, dice.range(8, 18), {{0, 0xFFF3A8, 0.8}, {0.3, color::gold, 0.35}, {1, color::gold, 0}});
    }
}

void paintBirds(cairo_t* cr) {
    setColor(cr, kShadow, 0.75);
    cairo_set_line_width(cr, 2);
    struct B {
        double x, y, s;
    };
    for (const B& b : {B{560, 470, 12}, B{598, 452, 9}, B{620, 486, 10}, B{660, 462, 7}, B{520, 500, 8}}) {
        cairo_move_to(cr, b.x - b.s, b.y - b.s * 0.3);
        cairo_curve_to(cr, b.x - b.s * 0.5, b.y - b.s * 0.6, b.x - b.s * 0.2, b.y - b.s * 0.2, b.x, b.y);
        cairo_curve_to(cr, b.x + b.s * 0.2, b.y - b.s * 0.2, b.x + b.s * 0.5, b.y - b.s * 0.6, b.x + b.s, b.y - b.s * 0.3);
        cairo_stroke(cr);
    }
}

}  // namespace

std::vector<uint8_t> paintTitlePicture() {
    Canvas canvas;
    cairo_t* cr = canvas.cr();
    Dice dice(0x501A);
    paintSky(cr, dice);
    paintClouds(cr, dice);
    paintBirds(cr);
    paintRidge(cr, 640, 620, 46, 1.7, mix(kHillFar, kSkyGlow, 0.25), mix(kHillFar, kSkyHorizon, 0.35));
    paintRidge(cr, 760, 668, 28, 4.2, mix(kHillMid, kHillFar, 0.5), kHillMid);
    paintSea(cr, dice);
    paintHeadland(cr);
    paintTownHill(cr, dice);
    paintMeadow(cr, dice);
    paintTree(cr, dice, 130, H, 760, 420, 40);
    paintTree(cr, dice, 1530, H, 520, 300, -30);
    darkenEdges(cr, 0.4, color::night);
    // Decoded while the game starts, on its critical path: JPEG decodes in less than half the
    // time PNG takes, and a painted dusk loses nothing visible at this quality.
    return canvas.encodeJPEG(92);
}

}  // namespace content::game

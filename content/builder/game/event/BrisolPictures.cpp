// The castle chapter's event pictures: the gate, the throne hall, the library, the garden,
// the tower top and the festival of lights over the lake town.
#include <algorithm>
#include <cmath>

#include "game/GameArt.h"
#include "game/Painter.h"
#include "game/event/BrisolBrushes.h"
#include "game/event/EventPictures.h"

namespace content::game::event {

namespace {

using namespace brisol;

// ---- b01: the castle gate at dusk -------------------------------------------------------

constexpr uint32_t kGateStone = 0x62588A;
constexpr uint32_t kFarStone = 0x8A7FAE;
constexpr uint32_t kWood = 0x6B4A3A;

// A young moon: a disc less an overlapping one towards the upper right.
void crescent(cairo_t* cr, double x, double y, double r, double bite) {
    cairo_save(cr);
    cairo_arc(cr, x, y, r, 0, 2 * kPi);
    cairo_clip(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_rectangle(cr, x - r, y - r, 2 * r, 2 * r);
    cairo_arc(cr, x + r * bite, y - r * bite * 0.7, r * 0.9, 0, 2 * kPi);
    setColor(cr, color::cream);
    cairo_fill(cr);
    cairo_restore(cr);
}

void gateSky(cairo_t* cr, Dice& dice) {
    cairo_rectangle(cr, 0, 0, W, 780);
    fillVertical(cr, 0, 780,
                 {{0, color::night, 1}, {0.25, color::indigo, 1}, {0.5, 0x5A4C80, 1}, {0.7, 0xB07A9E, 1},
                  {0.86, 0xF0A98A, 1}, {1, 0xF8D89A, 1}});
    glow(cr, 180, 700, 760, {{0, 0xFFF3D6, 0.45}, {0.3, color::gold, 0.2}, {1, color::rose, 0}});
    stars(cr, dice, 0, 0, W, 330, 200, 0.9);
    // A young moon over the right-hand towers.
    glow(cr, 1330, 260, 110, {{0, color::cream, 0.25}, {1, color::cream, 0}});
    crescent(cr, 1330, 260, 30, 0.5);
    struct C {
        double x, y, w, h, light;
    };
    for (const C& c : {C{230, 190, 320, 54, 0.3}, C{1380, 150, 360, 60, 0.2}, C{1240, 330, 300, 40, 0.5},
                       C{330, 400, 420, 34, 0.7}, C{1500, 430, 260, 30, 0.6}, C{90, 520, 260, 24, 0.9}})
        cloud(cr, dice, c.x, c.y, c.w, c.h, mix(0x5A4C80, color::indigo, 0.3), mix(0xB07A9E, 0xF8D89A, c.light));
    struct B {
        double x, y, s;
    };
    for (const B& b : {B{300, 300, 12}, B{338, 282, 9}, B{362, 318, 10}, B{1210, 250, 9}, B{1240, 236, 7}})
        bird(cr, b.x, b.y, b.s, color::night, 0.75);
}

// The keep and inner towers standing back in the haze above the gatehouse.
void gateKeep(cairo_t* cr, Dice& dice) {
    const uint32_t haze = mix(kFarStone, 0xB07A9E, 0.25);
    cairo_rectangle(cr, 660, 200, 280, 400);
    fillLinear(cr, 660, 0, 940, 0, {{0, mix(haze, color::cream, 0.15), 1}, {1, mix(haze, color::indigo, 0.35), 1}});
    setColor(cr, mix(haze, color::indigo, 0.2));
    merlons(cr, 660, 940, 200, 18, 12, 16);
    cairo_fill(cr);
    for (double y = 240; y < 480; y += 70)
        for (double x = 690; x < 920; x += 58) {
            bool lit = dice.unit() < 0.55;
            if (lit) glow(cr, x + 7, y + 14, 22, {{0, kLamp, 0.35}, {1, kLamp, 0}});
            setColor(cr, lit ? kLamp : mix(haze, color::night, 0.5), lit ? 0.9 : 0.7);
            archPath(cr, x, y, 14, 28);
            cairo_fill(cr);
        }
    roundTower(cr, dice, 640, 560, 90, 300, 120, haze, mix(0x7A5A8E, haze, 0.4), color::gold);
    roundTower(cr, dice, 960, 560, 90, 340, 130, haze, mix(0x7A5A8E, haze, 0.4), color::sky);
    roundTower(cr, dice, 800, 210, 110, 90, 140, haze, mix(0x7A5A8E, haze, 0.3), color::rose);
}

void curtainWall(cairo_t* cr, Dice& dice, double x0, double x1, double top) {
    cairo_rectangle(cr, x0, top, x1 - x0, 780 - top);
    fillVertical(cr, top, 780, {{0, mix(kGateStone, color::rose, 0.15), 1}, {1, mix(kGateStone, color::night, 0.4), 1}});
    stoneCourses(cr, dice, x0, top, x1 - x0, 780 - top, 22, color::night, color::cream);
    setColor(cr, mix(kGateStone, color::rose, 0.1));
    merlons(cr, x0, x1, top, 26, 16, 24);
    cairo_fill(cr);
    setColor(cr, color::gold, 0.35);
    cairo_set_line_width(cr, 2);
    cairo_move_to(cr, x0, top);
    cairo_line_to(cr, x1, top);
    cairo_stroke(cr);
    // A wall-walk lantern now and then, and flower boxes below small windows.
    for (double x = x0 + 70; x < x1 - 40; x += 150) {
        glow(cr, x + 10, top + 86, 26, {{0, kLamp, 0.45}, {1, kLamp, 0}});
        setColor(cr, kLamp, 0.9);
        archPath(cr, x, top + 66, 20, 36);
        cairo_fill(cr);
        cairo_rectangle(cr, x - 8, top + 102, 36, 10);
        setColor(cr, kWood);
        cairo_fill(cr);
        for (int i = 0; i < 6; ++i)
            blossom(cr, x - 6 + i * 6.4, top + 100 + dice.range(-3, 2), 4, i % 2 ? color::rose : color::blush);
    }
}

void gatehouse(cairo_t* cr, Dice& dice) {
    const double x0 = 580, x1 = 1020, top = 330, base = 780;
    cairo_rectangle(cr, x0, top, x1 - x0, base - top);
    fillLinear(cr, x0, top, x1, base,
               {{0, mix(kGateStone, color::cream, 0.2), 1}, {0.5, kGateStone, 1}, {1, mix(kGateStone, color::night, 0.35), 1}});
    stoneCourses(cr, dice, x0, top, x1 - x0, base - top, 24, color::night, color::cream);
    setColor(cr, mix(kGateStone, color::cream, 0.1));
    merlons(cr, x0 - 6, x1 + 6, top, 30, 18, 28);
    cairo_fill(cr);
    cairo_rectangle(cr, x0 - 6, top - 4, x1 - x0 + 12, 12);
    cairo_fill(cr);
    // The arch: voussoirs around a lit passage into the courtyard.
    const double gx = 690, gw = 220, gy = 470, gh = 310;
    archPath(cr, gx - 26, gy - 26, gw + 52, gh + 26);
    setColor(cr, mix(kGateStone, color::cream, 0.3));
    cairo_fill(cr);
    cairo_set_line_width(cr, 2);
    for (int i = 0; i <= 12; ++i) {
        double a = kPi + i * kPi / 12;
        setColor(cr, color::night, 0.45);
        cairo_move_to(cr, gx + gw / 2 + std::cos(a) * gw / 2, gy + gw / 2 + std::sin(a) * gw / 2);
        cairo_line_to(cr, gx + gw / 2 + std::cos(a) * (gw / 2 + 26), gy + gw / 2 + std::sin(a) * (gw / 2 + 26));
        cairo_stroke(cr);
    }
    archPath(cr, gx, gy, gw, gh);
    fillVertical(cr, gy, gy + gh, {{0, 0x6A4A52, 1}, {0.35, color::amber, 1}, {0.75, kLamp, 1}, {1, 0xFFE9B8, 1}});
    // Through the passage: the courtyard's far wall, a doorway, a well and a tree.
    cairo_save(cr);
    archPath(cr, gx, gy, gw, gh);
    cairo_clip(cr);
    cairo_rectangle(cr, gx, gy + 150, gw, 110);
    setColor(cr, mix(color::amber, color::rose, 0.4), 0.8);
    cairo_fill(cr);
    stoneCourses(cr, dice, gx, gy + 150, gw, 110, 16, color::ink, color::cream);
    archPath(cr, gx + 90, gy + 180, 40, 80);
    setColor(cr, 0x5A3A34);
    cairo_fill(cr);
    glow(cr, gx + 110, gy + 220, 30, {{0, kFlame, 0.6}, {1, kLamp, 0}});
    cairo_rectangle(cr, gx, gy + 260, gw, 50);
    fillVertical(cr, gy + 260, gy + 310, {{0, 0xE8C48E, 1}, {1, 0xFFE9B8, 1}});
    cairo_rectangle(cr, gx + 36, gy + 180, 8, 90);
    setColor(cr, 0x5A3A34);
    cairo_fill(cr);
    bush(cr, dice, gx + 40, gy + 160, 40, 46, mix(kLeaf, color::amber, 0.25), 0xC8B070, 10, color::blush);
    ellipsePath(cr, gx + 170, gy + 268, 22, 8);
    setColor(cr, 0x8A6A5A);
    cairo_fill(cr);
    cairo_rectangle(cr, gx + 150, gy + 244, 40, 24);
    cairo_fill(cr);
    // The portcullis, drawn up, its spikes hanging under the arch.
    setColor(cr, color::night, 0.9);
    cairo_set_line_width(cr, 5);
    for (double x = gx + 14; x < gx + gw; x += 24) {
        cairo_move_to(cr, x, gy - 10);
        cairo_line_to(cr, x, gy + 76);
        cairo_stroke(cr);
        cairo_move_to(cr, x - 5, gy + 76);
        cairo_line_to(cr, x, gy + 92);
        cairo_line_to(cr, x + 5, gy + 76);
        cairo_fill(cr);
    }
    for (double y = gy + 10; y < gy + 76; y += 22) {
        cairo_move_to(cr, gx, y);
        cairo_line_to(cr, gx + gw, y);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
    // The sun emblem over the arch.
    const double ex = 800, ey = 410;
    glow(cr, ex, ey, 70, {{0, color::gold, 0.35}, {1, color::gold, 0}});
    setColor(cr, color::gold);
    for (int i = 0; i < 12; ++i) {
        double a = i * kPi / 6;
        cairo_move_to(cr, ex + std::cos(a - 0.12) * 22, ey + std::sin(a - 0.12) * 22);
        cairo_line_to(cr, ex + std::cos(a) * 38, ey + std::sin(a) * 38);
        cairo_line_to(cr, ex + std::cos(a + 0.12) * 22, ey + std::sin(a + 0.12) * 22);
        cairo_fill(cr);
    }
    cairo_arc(cr, ex, ey, 22, 0, 2 * kPi);
    fillLinear(cr, ex - 22, ey - 22, ex + 22, ey + 22, {{0, kFlame, 1}, {1, color::amber, 1}});
    // Windows with flower boxes either side of the emblem.
    for (double wx : {628.0, 930.0}) {
        glow(cr, wx + 20, 420, 50, {{0, kLamp, 0.4}, {1, kLamp, 0}});
        archPath(cr, wx, 380, 40, 74);
        fillVertical(cr, 380, 454, {{0, kFlame, 1}, {1, color::amber, 1}});
        setColor(cr, color::night, 0.8);
        cairo_set_line_width(cr, 3);
        cairo_move_to(cr, wx + 20, 382);
        cairo_line_to(cr, wx + 20, 454);
        cairo_move_to(cr, wx, 418);
        cairo_line_to(cr, wx + 40, 418);
        cairo_stroke(cr);
        cairo_rectangle(cr, wx - 12, 454, 64, 16);
        fillVertical(cr, 454, 470, {{0, 0x8A5E44, 1}, {1, 0x4A3030, 1}});
        bush(cr, dice, wx + 20, 450, 38, 12, kLeaf, kLeafLight, 14, dice.unit() < 0.5 ? color::rose : color::blush);
        for (int i = 0; i < 5; ++i) {
            setColor(cr, kLeaf);
            cairo_set_line_width(cr, 2);
            double vx = wx - 6 + i * 13;
            cairo_move_to(cr, vx, 468);
            cairo_curve_to(cr, vx - 4, 490, vx + 4, 500, vx + dice.range(-6, 6), 510 + dice.range(0, 30));
            cairo_stroke(cr);
        }
    }
    // Banners hanging down the gatehouse's face.
    for (double bx : {600.0, 966.0}) {
        cairo_move_to(cr, bx, 500);
        cairo_line_to(cr, bx + 34, 500);
        cairo_line_to(cr, bx + 34, 680);
        cairo_line_to(cr, bx + 17, 664);
        cairo_line_to(cr, bx, 680);
        cairo_close_path(cr);
        fillLinear(cr, bx, 0, bx + 34, 0, {{0, mix(kCrimson, color::rose, 0.4), 1}, {1, kCrimson, 1}});
        setColor(cr, color::gold);
        cairo_rectangle(cr, bx - 4, 496, 42, 6);
        cairo_fill(cr);
        cairo_arc(cr, bx + 17, 560, 9, 0, 2 * kPi);
        cairo_fill(cr);
        cairo_set_line_width(cr, 1.5);
        cairo_rectangle(cr, bx + 4, 506, 26, 160);
        cairo_stroke(cr);
    }
}

void moat(cairo_t* cr, Dice& dice) {
    // The rock the walls stand on, then the water with the castle's lights in it.
    cairo_move_to(cr, 0, 770);
    for (double x = 0; x <= W; x += 20) cairo_line_to(cr, x, 770 + 10 * std::sin(x / 37.0) + dice.range(-4, 4));
    cairo_line_to(cr, W, 810);
    cairo_line_to(cr, 0, 810);
    cairo_close_path(cr);
    fillVertical(cr, 770, 810, {{0, 0x4A4070, 1}, {1, color::night, 1}});
    cairo_rectangle(cr, 0, 800, W, 120);
    fillVertical(cr, 800, 920, {{0, 0x3A3460, 1}, {0.5, 0x5A4C80, 1}, {1, 0x8A6A8E, 1}});
    for (int i = 0; i < 260; ++i) {
        double y = dice.range(806, 912), x = dice.range(-40, W);
        double w = dice.range(14, 70);
        setColor(cr, dice.unit() < 0.3 ? color::rose : color::sky, dice.range(0.1, 0.3));
        cairo_rectangle(cr, x, y, w, 1.6);
        cairo_fill(cr);
    }
    // Lit windows and the gate's glow, broken into ripples.
    for (double x : {165.0, 315.0, 465.0, 1195.0, 1345.0, 1495.0, 648.0, 950.0}) {
        for (int i = 0; i < 9; ++i) {
            double y = 812 + i * 11 + dice.range(-2, 2), w = dice.range(8, 24) * (1 + i * 0.1);
            setColor(cr, kLamp, 0.5 - i * 0.04);
            cairo_rectangle(cr, x - w / 2 + dice.range(-4, 4), y, w, 2);
            cairo_fill(cr);
        }
    }
    // Water lilies along the banks.
    for (int i = 0; i < 26; ++i) {
        double x = dice.range(20, W - 20);
        if (x > 560 && x < 1040) continue;
        double y = dice.range(850, 905);
        ellipsePath(cr, x, y, 14, 5);
        setColor(cr, kLeafLight, 0.9);
        cairo_fill(cr);
        if (i % 3 == 0) blossom(cr, x + 3, y - 3, 4, color::blush);
    }
}

void drawbridge(cairo_t* cr, Dice& dice) {
    const double fy = 780, ny = 930;
    // The bridge's shadow on the water, then its deck of planks.
    cairo_move_to(cr, 700, fy);
    cairo_line_to(cr, 900, fy);
    cairo_line_to(cr, 1012, ny + 12);
    cairo_line_to(cr, 588, ny + 12);
    cairo_close_path(cr);
    setColor(cr, color::night, 0.7);
    cairo_fill(cr);
    cairo_move_to(cr, 690, fy);
    cairo_line_to(cr, 910, fy);
    cairo_line_to(cr, 1020, ny);
    cairo_line_to(cr, 580, ny);
    cairo_close_path(cr);
    fillVertical(cr, fy, ny, {{0, 0xC8925E, 1}, {0.3, 0xA0704A, 1}, {1, kWood, 1}});
    cairo_set_line_width(cr, 1.4);
    double y = fy + 6;
    for (double step = 6; y < ny; step *= 1.08, y += step) {
        double t = (y - fy) / (ny - fy);
        setColor(cr, 0x3A2A2A, 0.55);
        cairo_move_to(cr, 690 - 110 * t, y);
        cairo_line_to(cr, 910 + 110 * t, y);
        cairo_stroke(cr);
        for (int k = 0; k < 3; ++k) {
            double gx = 690 - 110 * t + dice.range(0.05, 0.95) * (220 + 220 * t);
            setColor(cr, color::cream, 0.12);
            cairo_move_to(cr, gx, y + 2);
            cairo_line_to(cr, gx + dice.range(10, 40), y + 2);
            cairo_stroke(cr);
        }
    }
    // Iron bands running the bridge's length.
    setColor(cr, color::night, 0.7);
    cairo_set_line_width(cr, 4);
    for (double f : {0.2, 0.8}) {
        cairo_move_to(cr, 690 + 220 * f, fy);
        cairo_line_to(cr, 580 + 440 * f, ny);
        cairo_stroke(cr);
    }
    // The chains, from the gatehouse down to the bridge's outer end.
    for (int side : {-1, 1}) {
        double x0 = 800 + side * 150, y0 = 480, x1 = 800 + side * 212, y1 = ny - 6;
        for (double t = 0; t <= 1; t += 0.022) {
            double x = x0 + (x1 - x0) * t, yy = y0 + (y1 - y0) * t + std::sin(t * kPi) * 30;
            ellipsePath(cr, x, yy, 3.2, 5);
            setColor(cr, color::night);
            cairo_set_line_width(cr, 2);
            cairo_stroke(cr);
        }
    }
    cairo_move_to(cr, 580, ny);
    cairo_line_to(cr, 1020, ny);
    cairo_line_to(cr, 1020, ny + 14);
    cairo_line_to(cr, 580, ny + 14);
    cairo_close_path(cr);
    setColor(cr, 0x4A3030);
    cairo_fill(cr);
}

void nearBank(cairo_t* cr, Dice& dice) {
    cairo_move_to(cr, 0, 910);
    cairo_curve_to(cr, 300, 900, 450, 935, 580, 940);
    cairo_line_to(cr, 1020, 940);
    cairo_curve_to(cr, 1180, 935, 1350, 900, W, 905);
    cairo_line_to(cr, W, H);
    cairo_line_to(cr, 0, H);
    cairo_close_path(cr);
    fillVertical(cr, 900, H, {{0, 0x4A5A5E, 1}, {0.4, 0x34404A, 1}, {1, color::night, 1}});
    // The cobbled road widening towards us.
    cairo_move_to(cr, 580, 944);
    cairo_line_to(cr, 1020, 944);
    cairo_line_to(cr, 1200, H);
    cairo_line_to(cr, 400, H);
    cairo_close_path(cr);
    fillVertical(cr, 944, H, {{0, 0x8A7A8A, 1}, {1, 0x4A4262, 1}});
    cairo_save(cr);
    cairo_move_to(cr, 580, 944);
    cairo_line_to(cr, 1020, 944);
    cairo_line_to(cr, 1200, H);
    cairo_line_to(cr, 400, H);
    cairo_close_path(cr);
    cairo_clip(cr);
    double rowH = 9;
    for (double y = 946; y < H; y += rowH, rowH *= 1.07) {
        double t = (y - 944) / (H - 944);
        double left = 580 - 180 * t, right = 1020 + 180 * t, cw = rowH * 2.1;
        for (double x = left - dice.range(0, cw); x < right; x += cw) {
            ellipsePath(cr, x + cw / 2, y + rowH / 2, cw / 2 - 1.2, rowH / 2 - 1);
            setColor(cr, mix(0x9A8AA0, 0xC8A890, dice.unit()), dice.range(0.5, 0.85));
            cairo_fill(cr);
        }
    }
    cairo_restore(cr);
    // Grass at the bank's edge and flowers in it.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 700; ++i) {
        double x = dice.range(0, W);
        if (x > 560 && x < 1040 && dice.unit() < 0.85) continue;
        double y = dice.range(905, H);
        double h = 8 + 18 * (y - 900) / 208 * dice.range(0.6, 1.2);
        setColor(cr, i % 3 ? 0x2A3A40 : kLeafLight, 0.9);
        cairo_set_line_width(cr, dice.range(1.2, 2.4));
        cairo_move_to(cr, x, y);
        cairo_curve_to(cr, x, y - h * 0.5, x + 2, y - h * 0.8, x + dice.range(-6, 6), y - h);
        cairo_stroke(cr);
    }
    for (int i = 0; i < 90; ++i) {
        double x = dice.range(0, W);
        if (x > 540 && x < 1060) continue;
        double y = dice.range(920, H - 10);
        blossom(cr, x, y, 2 + 4 * (y - 900) / 208, i % 3 == 0 ? color::cream : i % 3 == 1 ? color::rose : color::sky);
    }
}

// A guard's lantern on its post, with a box of flowers at its foot.
void lanternPost(cairo_t* cr, Dice& dice, double x, double base, int side) {
    cairo_rectangle(cr, x - 5, base - 210, 10, 210);
    fillLinear(cr, x - 5, 0, x + 5, 0, {{0, 0x5A4A5A, 1}, {1, color::night, 1}});
    setColor(cr, color::night);
    cairo_set_line_width(cr, 4);
    cairo_move_to(cr, x, base - 200);
    cairo_line_to(cr, x + side * 40, base - 200);
    cairo_stroke(cr);
    cairo_set_line_width(cr, 2);
    cairo_move_to(cr, x, base - 170);
    cairo_line_to(cr, x + side * 34, base - 200);
    cairo_stroke(cr);
    lantern(cr, x + side * 40, base - 196, 20);
    cairo_rectangle(cr, x - 40, base - 30, 80, 30);
    fillVertical(cr, base - 30, base, {{0, 0x9A6A4A, 1}, {1, 0x4A3030, 1}});
    setColor(cr, color::night, 0.4);
    cairo_set_line_width(cr, 1.5);
    cairo_move_to(cr, x - 40, base - 15);
    cairo_line_to(cr, x + 40, base - 15);
    cairo_stroke(cr);
    bush(cr, dice, x, base - 36, 52, 18, kLeaf, kLeafLight, 22, side < 0 ? color::rose : color::gold);
}

// Ivy climbing a wall from its foot: wandering stems with leaves along them.
void ivy(cairo_t* cr, Dice& dice, double x, double base, double height, double spread) {
    for (int stem = 0; stem < 7; ++stem) {
        double px = x + dice.range(-spread, spread), py = base;
        double len = height * dice.range(0.5, 1.0);
        for (double climbed = 0; climbed < len; climbed += 9) {
            double nx = px + dice.range(-6, 6), ny = py - 9;
            setColor(cr, 0x2A3A34);
            cairo_set_line_width(cr, 1.6);
            cairo_move_to(cr, px, py);
            cairo_line_to(cr, nx, ny);
            cairo_stroke(cr);
            double side = dice.unit() < 0.5 ? -1 : 1;
            ellipsePath(cr, nx + side * 6, ny + dice.range(-3, 3), dice.range(4, 7), dice.range(3, 5));
            setColor(cr, mix(kLeaf, kLeafLight, dice.unit()));
            cairo_fill(cr);
            px = nx;
            py = ny;
        }
    }
}

// A guard at ease beside the bridge: cloak, helmet and halberd, dark against the lamp's light.
void guard(cairo_t* cr, double x, double base) {
    setColor(cr, 0x3A3450);
    cairo_move_to(cr, x - 26, base);
    cairo_curve_to(cr, x - 24, base - 60, x - 20, base - 100, x - 14, base - 118);
    cairo_line_to(cr, x + 14, base - 118);
    cairo_curve_to(cr, x + 20, base - 100, x + 24, base - 60, x + 26, base);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_move_to(cr, x - 18, base - 30);
    cairo_curve_to(cr, x - 16, base - 70, x - 12, base - 100, x - 10, base - 112);
    cairo_line_to(cr, x + 10, base - 112);
    cairo_curve_to(cr, x + 12, base - 100, x + 16, base - 70, x + 18, base - 30);
    cairo_close_path(cr);
    fillLinear(cr, x - 18, 0, x + 18, 0, {{0, mix(kCrimson, color::rose, 0.3), 1}, {1, kCrimson, 1}});
    setColor(cr, color::gold);
    cairo_rectangle(cr, x - 18, base - 74, 36, 5);
    cairo_fill(cr);
    cairo_arc(cr, x, base - 96, 5, 0, 2 * kPi);
    cairo_fill(cr);
    setColor(cr, 0xE8C8A8);
    cairo_arc(cr, x, base - 130, 11, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_arc(cr, x, base - 134, 13, kPi, 2 * kPi);
    cairo_close_path(cr);
    fillLinear(cr, x - 13, 0, x + 13, 0, {{0, 0xD8D0E8, 1}, {1, 0x7A7298, 1}});
    setColor(cr, color::rose);
    cairo_move_to(cr, x, base - 147);
    cairo_curve_to(cr, x + 6, base - 160, x + 16, base - 160, x + 18, base - 152);
    cairo_curve_to(cr, x + 10, base - 154, x + 6, base - 150, x, base - 147);
    cairo_fill(cr);
    setColor(cr, 0x4A3A3A);
    cairo_set_line_width(cr, 3.5);
    cairo_move_to(cr, x + 30, base + 2);
    cairo_line_to(cr, x + 30, base - 200);
    cairo_stroke(cr);
    cairo_move_to(cr, x + 30, base - 220);
    cairo_line_to(cr, x + 35, base - 196);
    cairo_line_to(cr, x + 30, base - 190);
    cairo_line_to(cr, x + 25, base - 196);
    cairo_close_path(cr);
    cairo_move_to(cr, x + 30, base - 192);
    cairo_curve_to(cr, x + 44, base - 196, x + 50, base - 184, x + 48, base - 170);
    cairo_curve_to(cr, x + 42, base - 178, x + 36, base - 180, x + 30, base - 178);
    cairo_close_path(cr);
    fillLinear(cr, x + 25, base - 220, x + 50, base - 170, {{0, 0xE8E0F0, 1}, {1, 0x8A82A8, 1}});
    setColor(cr, 0xE8C8A8);
    cairo_arc(cr, x + 24, base - 84, 5, 0, 2 * kPi);
    cairo_fill(cr);
}

// A little rowing boat tied up in the moat.
void moatBoat(cairo_t* cr, double x, double y) {
    cairo_move_to(cr, x - 70, y - 10);
    cairo_curve_to(cr, x - 40, y + 14, x + 40, y + 14, x + 76, y - 14);
    cairo_line_to(cr, x + 60, y - 6);
    cairo_curve_to(cr, x + 20, y - 2, x - 30, y - 2, x - 70, y - 10);
    cairo_close_path(cr);
    fillVertical(cr, y - 14, y + 12, {{0, 0xB07A5A, 1}, {1, 0x4A3030, 1}});
    setColor(cr, color::cream, 0.5);
    cairo_set_line_width(cr, 1.5);
    cairo_move_to(cr, x - 60, y - 4);
    cairo_curve_to(cr, x - 30, y + 6, x + 30, y + 6, x + 66, y - 8);
    cairo_stroke(cr);
    setColor(cr, color::night, 0.5);
    ellipsePath(cr, x + 4, y + 14, 80, 5);
    cairo_fill(cr);
    setColor(cr, 0x8A6A5A);
    cairo_set_line_width(cr, 3);
    cairo_move_to(cr, x - 10, y - 4);
    cairo_line_to(cr, x + 40, y - 26);
    cairo_stroke(cr);
}

void paintGate(cairo_t* cr) {
    Dice dice(0xB01);
    gateSky(cr, dice);
    gateKeep(cr, dice);
    curtainWall(cr, dice, 0, 480, 500);
    curtainWall(cr, dice, 1120, W, 500);
    roundTower(cr, dice, 110, 790, 120, 400, 110, kGateStone, 0x5A4070, color::gold);
    roundTower(cr, dice, 1490, 790, 120, 410, 110, kGateStone, 0x5A4070, color::sky);
    ivy(cr, dice, 1300, 790, 220, 90);
    ivy(cr, dice, 40, 790, 160, 40);
    gatehouse(cr, dice);
    roundTower(cr, dice, 510, 800, 170, 560, 150, kGateStone, 0x6A4A80, color::rose);
    roundTower(cr, dice, 1090, 800, 170, 560, 150, kGateStone, 0x6A4A80, color::rose);
    moat(cr, dice);
    moatBoat(cr, 1320, 868);
    drawbridge(cr, dice);
    nearBank(cr, dice);
    lanternPost(cr, dice, 520, 1000, -1);
    guard(cr, 400, 1010);
    lanternPost(cr, dice, 1080, 1000, 1);
    bush(cr, dice, 80, 1060, 160, 80, 0x223038, kLeafLight, 40, color::rose);
    bush(cr, dice, 1530, 1070, 170, 80, 0x223038, kLeafLight, 40, color::blush);
    for (int i = 0; i < 30; ++i) {
        double x = dice.range(0, W), y = dice.range(600, 1080);
        glow(cr, x, y, dice.range(6, 14), {{0, 0xFFF3A8, 0.8}, {0.3, color::gold, 0.3}, {1, color::gold, 0}});
    }
    darkenEdges(cr, 0.4);
}

}  // namespace

std::vector<EventPicture> brisolPictures() {
    return {
        {"e_brisol", "b01", paintGate},
    };
}

}  // namespace content::game::event

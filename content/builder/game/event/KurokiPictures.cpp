// The forest chapter's pictures: リナ's way through 黒木's forest, from the path under the
// trees to the forest's edge above the valley. Each scene keeps the middle of its lower third
// quieter, for the story's text panel that covers it.
#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <numbers>
#include <vector>

#include "game/event/EventPictures.h"
#include "game/event/KurokiForest.h"

namespace content::game::event {

using namespace forest;

namespace {

constexpr double kPi = std::numbers::pi;

struct Point {
    double x, y;
};

// The point a fraction t along a cubic Bézier curve.
Point bezier(Point a, Point b, Point c, Point d, double t) {
    double u = 1 - t;
    return {u * u * u * a.x + 3 * u * u * t * b.x + 3 * u * t * t * c.x + t * t * t * d.x,
            u * u * u * a.y + 3 * u * u * t * b.y + 3 * u * t * t * c.y + t * t * t * d.y};
}

// k01: the forest path. Tall trunks stand in layers into a bright haze, the afternoon sun
// comes down in shafts from the right, and a signpost marks the way in.
void paintForestPath(cairo_t* cr) {
    Dice dice(0x4B01);
    const double vanishX = 820, vanishY = 610;
    // The haze deep in the wood, brightest where the path disappears.
    cairo_rectangle(cr, 0, 0, W, H);
    verticalFill(cr, 0, 720, {{0, 0x4A5680, 1}, {0.3, 0x8596C0, 1}, {0.65, 0xE4D6BA, 1}, {1, 0xB8A884, 1}});
    glow(cr, vanishX + 40, vanishY - 60, 620, {{0, 0xFFF6DC, 0.95}, {0.35, 0xF8D89A, 0.45}, {1, 0xF8D89A, 0}});
    // Far trunks, pale in the haze, with their crowns melting into it.
    for (int i = 0; i < 46; ++i) {
        double x = dice.range(-40, W + 40);
        double depth = dice.unit();
        double base = vanishY + 10 + depth * 40;
        double fade = 0.25 + 0.45 * std::min(1.0, std::abs(x - vanishX) / 700);
        uint32_t c = mix(0xD9CCC0, 0x6C6590, fade * (0.6 + 0.4 * depth));
        trunk(cr, dice, x, base, -20, dice.range(10, 22) + depth * 12, dice.range(-10, 10), {c, 0xFFF3D6, 1, 0.25});
    }
    for (int i = 0; i < 12; ++i) {
        double x = dice.range(0, W), y = dice.range(60, 330);
        leafMass(cr, dice, x, y, dice.range(90, 180), dice.range(40, 80), mix(0x8A8AAE, 0xB6B0C6, dice.unit()),
                 0xF2E6CC, 1300, 0, 0.5);
    }
    mist(cr, dice, vanishY - 20, 120, 0xFFF3D6, 0.45);
    // The forest floor: moss and leaf litter, brightening into the distance.
    landPath(cr, vanishY + 20, 400, vanishY + 4, 1200, vanishY - 6, vanishY + 26);
    verticalFill(cr, vanishY, H, {{0, 0xA7A886, 1}, {0.2, 0x6E7A62, 1}, {0.55, 0x3E4A48, 1}, {1, 0x22263A, 1}});
    for (int i = 0; i < 1400; ++i) {
        double t = std::pow(dice.unit(), 0.8);
        double y = vanishY + 10 + t * (H - vanishY);
        double x = dice.range(-20, W + 20);
        double s = 1.5 + t * 6;
        ellipsePath(cr, x, y, s * dice.range(1, 2.2), s * 0.5);
        uint32_t c = dice.unit() < 0.5 ? mix(tone::moss, tone::mossLight, dice.unit() * (1 - t))
                                       : mix(tone::earth, color::amber, dice.unit() * 0.5);
        setColor(cr, c, 0.35 + 0.3 * dice.unit());
        cairo_fill(cr);
    }
    // Low undergrowth along the far floor, half lost in the haze.
    for (int i = 0; i < 22; ++i) {
        double x = dice.range(-40, W + 40);
        if (std::abs(x - vanishX) < 70) continue;
        leafMass(cr, dice, x, vanishY + 8, dice.range(40, 90), dice.range(14, 26), mix(0x7A8468, 0x8C80B8, 0.3),
                 0xF2E6CC, vanishX, vanishY - 200, 0.7);
    }
    mist(cr, dice, vanishY + 10, 50, 0xFFF3D6, 0.35);
    // A fallen, mossy log on the left and boulders on the right of the middle ground.
    {
        cairo_save(cr);
        cairo_translate(cr, 590, 770);
        cairo_rotate(cr, -0.08);
        cairo_rectangle(cr, -170, -24, 300, 48);
        verticalFill(cr, -24, 24, {{0, 0x9A8088, 1}, {0.5, 0x5E4A58, 1}, {1, 0x2E2638, 1}});
        ellipsePath(cr, 130, 0, 14, 24);
        setColor(cr, 0xC8A888);
        cairo_fill(cr);
        for (double r = 4; r < 22; r += 6) {
            ellipsePath(cr, 130, 0, r * 0.58, r);
            setColor(cr, 0x8A6A58, 0.6);
            cairo_set_line_width(cr, 1.5);
            cairo_stroke(cr);
        }
        for (int i = 0; i < 70; ++i) {
            leaf(cr, dice.range(-170, 120), -22 + dice.range(-4, 8), dice.range(4, 8), dice.range(-0.5, 0.5));
            setColor(cr, mix(tone::moss, tone::mossLight, dice.unit()), 0.9);
            cairo_fill(cr);
        }
        cairo_restore(cr);
        mushroom(cr, 500, 766, 18, color::amber, -0.1);
        mushroom(cr, 520, 770, 12, color::amber, 0.2);
    }
    rock(cr, dice, 1170, 740, 120, 60, tone::stone, tone::stoneLight, 1, 0.8);
    rock(cr, dice, 1240, 752, 70, 34, tone::stone, tone::stoneLight, 1, 0.6);
    for (int i = 0; i < 18; ++i) {
        double x = dice.range(80, 1500), y = dice.range(650, 760);
        if (std::abs(x - vanishX) < 160) continue;
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_scale(cr, 1, 0.3);
        glow(cr, 0, 0, dice.range(40, 90), {{0, 0xFFF0C8, 0.3}, {1, 0xFFF0C8, 0}});
        cairo_restore(cr);
    }
    // Middle trunks, violet-grey, with their lit sides to the right.
    struct T {
        double x, base, w, lean;
    };
    for (const T& t : {T{470, 660, 34, 6}, T{590, 648, 24, -4}, T{1020, 650, 28, 8}, T{1110, 664, 40, -6},
                       T{690, 640, 16, 0}, T{960, 642, 18, 4}, T{1290, 676, 46, 10}, T{340, 676, 44, -8}}) {
        uint32_t c = mix(0x5E5284, 0x8C80B8, std::clamp((680 - t.base) / 60, 0.0, 1.0));
        trunk(cr, dice, t.x, t.base, -20, t.w, t.lean, {c, 0xF8D89A, 1, 0.55});
        fernClump(cr, dice, t.x, t.base + 6, t.w * 1.3, mix(tone::fern, 0x8C80B8, 0.3), tone::mossLight);
    }
    // The path winds from the foreground into the light; its two verges as Bézier pieces.
    const Point left[2][4] = {{{470, H}, {560, 960}, {820, 900}, {770, 800}},
                              {{770, 800}, {730, 720}, {760, 660}, {vanishX - 14, vanishY + 4}}};
    const Point right[2][4] = {{{vanishX + 18, vanishY + 4}, {870, 660}, {920, 730}, {960, 800}},
                               {{960, 800}, {1000, 900}, {1100, 960}, {1200, H}}};
    auto pathShape = [&] {
        cairo_move_to(cr, left[0][0].x, left[0][0].y);
        for (const auto& c : left) cairo_curve_to(cr, c[1].x, c[1].y, c[2].x, c[2].y, c[3].x, c[3].y);
        cairo_line_to(cr, right[0][0].x, right[0][0].y);
        for (const auto& c : right) cairo_curve_to(cr, c[1].x, c[1].y, c[2].x, c[2].y, c[3].x, c[3].y);
        cairo_close_path(cr);
    };
    pathShape();
    verticalFill(cr, vanishY, H, {{0, 0xFBE9C2, 1}, {0.25, 0xD9B98E, 1}, {0.6, tone::path, 1}, {1, 0x5E4C58, 1}});
    cairo_save(cr);
    pathShape();
    cairo_clip(cr);
    // Ruts, pebbles and leaves on the path, and pools of sunlight through the leaves.
    for (int i = 0; i < 260; ++i) {
        double t = std::pow(dice.unit(), 0.7);
        double y = vanishY + t * (H - vanishY);
        double x = dice.range(480, 1200);
        double s = 1 + t * 7;
        ellipsePath(cr, x, y, s * dice.range(0.8, 1.6), s * 0.6);
        setColor(cr, dice.unit() < 0.5 ? mix(tone::path, color::night, 0.4) : mix(color::parchment, tone::path, 0.4),
                 0.6);
        cairo_fill(cr);
    }
    fallenLeaves(cr, dice, 480, 700, 720, 408, 160, {color::amber, 0xB0603E, color::gold, 0x8C6A3E}, 0.8);
    for (int i = 0; i < 14; ++i) {
        double t = dice.unit();
        double y = 700 + t * 380, x = dice.range(560, 1100);
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_scale(cr, 1, 0.25);
        glow(cr, 0, 0, 30 + t * 70, {{0, 0xFFF0C8, 0.4}, {0.6, 0xFFF0C8, 0.2}, {1, 0xFFF0C8, 0}});
        cairo_restore(cr);
    }
    cairo_restore(cr);
    // Grass and small stones along both verges, taller nearer the eye.
    for (const auto* side : {left, right}) {
        double out = side == left ? -1 : 1;
        for (int piece = 0; piece < 2; ++piece) {
            const Point* c = side[piece];
            for (int i = 0; i < 70; ++i) {
                Point p = bezier(c[0], c[1], c[2], c[3], dice.unit());
                double depth = (p.y - vanishY) / (H - vanishY);
                double x = p.x + out * dice.range(-2, 20) * depth, h = 6 + 34 * depth * dice.range(0.5, 1);
                double bend = out * dice.range(0, 0.5) * h;
                setColor(cr, dice.unit() < 0.3 ? tone::mossLight : mix(0x3A4A44, tone::moss, dice.unit()));
                cairo_set_line_width(cr, 1 + 1.6 * depth);
                cairo_move_to(cr, x, p.y + 2);
                cairo_curve_to(cr, x, p.y - h * 0.5, x + bend * 0.5, p.y - h * 0.8, x + bend, p.y - h);
                cairo_stroke(cr);
                if (dice.unit() < 0.12) {
                    double r = 2 + 6 * depth;
                    ellipsePath(cr, p.x - out * r * 0.5, p.y, r * 1.4, r * 0.8);
                    setColor(cr, mix(tone::stone, tone::stoneLight, dice.unit()), 0.9);
                    cairo_fill(cr);
                }
            }
        }
    }
    // Shafts of sunlight falling from the upper right.
    for (int i = 0; i < 7; ++i) {
        double top = 900 + i * 110 + dice.range(-30, 30);
        double bottom = top - 520 + dice.range(-40, 40);
        lightShaft(cr, top, dice.range(30, 70), -10, bottom, dice.range(110, 200), 1000, 0xFFF3D6,
                   dice.range(0.1, 0.2));
    }
    // Branches reaching over the path.
    branch(cr, 230, 300, 560, 190, -30, 22, tone::barkDark);
    branch(cr, 380, 250, 470, 120, 10, 10, tone::barkDark);
    branch(cr, 1400, 260, 1080, 170, 30, 20, tone::barkDark);
    branch(cr, 1300, 210, 1200, 80, -10, 10, tone::barkDark);
    // Near trunks framing the picture, the big one on the left with moss and mushrooms.
    trunk(cr, dice, 150, H + 20, -40, 210, 20, {tone::barkDark, tone::barkLight, 1, 0.8});
    trunk(cr, dice, 1480, H + 20, -40, 190, -24, {tone::barkDark, tone::barkLight, -1, 0.35});
    trunk(cr, dice, 1290, 900, -40, 70, 14, {mix(tone::barkDark, 0x5E5284, 0.5), tone::barkLight, 1, 0.6});
    trunk(cr, dice, 360, 880, -40, 64, -10, {mix(tone::barkDark, 0x5E5284, 0.5), tone::barkLight, 1, 0.6});
    // Ivy climbing the big trunk's lit side.
    for (int i = 0; i < 160; ++i) {
        double y = dice.range(280, 1080);
        leaf(cr, 226 + 10 * std::sin(y / 40) + dice.range(-14, 10), y, dice.range(5, 10), dice.range(0, kPi));
        setColor(cr, mix(tone::leaf, tone::mossLight, dice.unit()), 0.9);
        cairo_fill(cr);
    }
    // The canopy overhead, broken by glimpses of sky.
    for (int i = 0; i < 7; ++i) {
        double x = dice.range(700, 1000), y = dice.range(-10, 50);
        cloud(cr, dice, x, y, dice.range(80, 150), 22, 0xC9D8EA, color::cream, 0.7);
    }
    struct M {
        double x, y, rx, ry;
    };
    for (const M& m : {M{60, 60, 260, 150}, M{330, 40, 220, 110}, M{560, 150, 160, 70}, M{620, 20, 140, 60},
                       M{1080, 150, 170, 70}, M{1000, 10, 120, 50}, M{1260, 50, 240, 130}, M{1520, 90, 220, 170},
                       M{40, 330, 120, 90}, M{1560, 360, 100, 80}})
        leafMass(cr, dice, m.x, m.y, m.rx, m.ry, tone::deep, mix(tone::moss, color::gold, 0.35), 1200, -200);
    // Ferns and mushrooms at the foot of the near trunks and along the verges.
    for (auto [x, y, s] : {std::tuple{310.0, 1060.0, 150.0},
                           {470.0, 940.0, 110.0},
                           {80.0, 1000.0, 130.0},
                           {1230.0, 1000.0, 140.0},
                           {1360.0, 1080.0, 160.0},
                           {1150.0, 880.0, 90.0},
                           {560.0, 800.0, 70.0},
                           {1560.0, 1000.0, 120.0}})
        fernClump(cr, dice, x, y, s, tone::fern, tone::mossLight);
    mushroom(cr, 262, 1040, 46, tone::capRed, -0.1);
    mushroom(cr, 298, 1052, 30, tone::capRed, 0.15);
    mushroom(cr, 232, 1066, 22, color::amber, 0);
    mushroom(cr, 1376, 940, 30, color::amber, 0.1);
    mushroom(cr, 1402, 950, 20, tone::capRed, -0.2);
    mushroom(cr, 650, 790, 16, tone::capRed, 0);
    for (int i = 0; i < 40; ++i) {
        double side = dice.unit() < 0.5 ? dice.range(330, 600) : dice.range(1040, 1300);
        flower(cr, side, dice.range(840, 1080), dice.range(3, 6), i % 3 ? color::cream : color::rose, color::gold);
    }
    // The signpost on the right verge, its arms pointing into the wood.
    {
        const double px = 1070, py = 890;
        cairo_rectangle(cr, px - 9, py - 250, 18, 258);
        linearFill(cr, px - 9, 0, px + 9, 0, {{0, 0x5A4450, 1}, {0.6, 0x8A6A58, 1}, {1, 0xC89A6E, 1}});
        auto arm = [&](double y, double dir, double len, double tilt) {
            cairo_save(cr);
            cairo_translate(cr, px, y);
            cairo_rotate(cr, tilt);
            cairo_move_to(cr, -dir * 12, -18);
            cairo_line_to(cr, dir * (len - 20), -18);
            cairo_line_to(cr, dir * len, 0);
            cairo_line_to(cr, dir * (len - 20), 18);
            cairo_line_to(cr, -dir * 12, 18);
            cairo_close_path(cr);
            verticalFill(cr, -18, 18, {{0, 0xD9A878, 1}, {1, 0x7A5A4E, 1}});
            // Carved letters, too small to read, and the grain of the board.
            setColor(cr, 0x3A2F2A, 0.75);
            cairo_set_line_width(cr, 2.2);
            for (int k = 0; k < 4; ++k) {
                double cx = dir * (16 + k * (len - 50) / 4);
                for (int stroke = 0; stroke < 3; ++stroke) {
                    double sx = cx + dice.range(-6, 4), sy = dice.range(-9, 4);
                    cairo_move_to(cr, sx, sy);
                    cairo_curve_to(cr, sx + dice.range(-4, 6), sy + dice.range(0, 6), sx + dice.range(0, 8),
                                   sy + dice.range(2, 8), sx + dice.range(2, 9), sy + dice.range(3, 10));
                }
                cairo_stroke(cr);
            }
            setColor(cr, 0xFFE8B8, 0.5);
            cairo_set_line_width(cr, 1.5);
            cairo_move_to(cr, -dir * 10, -16);
            cairo_line_to(cr, dir * (len - 22), -16);
            cairo_stroke(cr);
            cairo_restore(cr);
        };
        arm(py - 220, -1, 130, 0.06);
        arm(py - 170, 1, 110, -0.08);
        arm(py - 120, -1, 96, -0.04);
        // A cap of moss and a lantern hung from the top.
        ellipsePath(cr, px, py - 252, 16, 7);
        setColor(cr, tone::mossLight);
        cairo_fill(cr);
        glow(cr, px + 28, py - 60, 50, {{0, tone::lamp, 0.6}, {1, tone::lamp, 0}});
        setColor(cr, 0x3A2F2A);
        cairo_set_line_width(cr, 2);
        cairo_move_to(cr, px + 9, py - 96);
        cairo_line_to(cr, px + 28, py - 96);
        cairo_line_to(cr, px + 28, py - 78);
        cairo_stroke(cr);
        cairo_rectangle(cr, px + 19, py - 78, 18, 28);
        setColor(cr, tone::lamp);
        cairo_fill(cr);
        setColor(cr, 0x3A2F2A);
        cairo_rectangle(cr, px + 17, py - 80, 22, 4);
        cairo_rectangle(cr, px + 17, py - 52, 22, 4);
        cairo_fill(cr);
        fernClump(cr, dice, px, py + 6, 70, tone::fern, tone::mossLight);
    }
    // A birdhouse nailed to a middle trunk, a spider's web glinting between two others, and
    // leaves drifting down through the haze.
    {
        const double bx = 470, by = 470;
        cairo_rectangle(cr, bx - 18, by - 20, 36, 44);
        linearFill(cr, bx - 18, 0, bx + 18, 0, {{0, 0x7A5A4E, 1}, {1, 0xC89A6E, 1}});
        cairo_move_to(cr, bx - 26, by - 18);
        cairo_line_to(cr, bx, by - 42);
        cairo_line_to(cr, bx + 26, by - 18);
        cairo_close_path(cr);
        setColor(cr, 0x5A4048);
        cairo_fill(cr);
        setColor(cr, 0x2A2333);
        cairo_arc(cr, bx, by - 2, 7, 0, 2 * kPi);
        cairo_fill(cr);
        cairo_rectangle(cr, bx - 2, by + 10, 4, 10);
        cairo_fill(cr);
    }
    {
        const double wx = 1000, wy = 420, wr = 60;
        setColor(cr, 0xFFFBEA, 0.55);
        cairo_set_line_width(cr, 1);
        for (int k = 0; k < 10; ++k) {
            double a = k * kPi / 5;
            cairo_move_to(cr, wx, wy);
            cairo_line_to(cr, wx + std::cos(a) * wr, wy + std::sin(a) * wr);
        }
        for (double r = 8; r < wr; r += 8) {
            for (int k = 0; k <= 10; ++k) {
                double a = k * kPi / 5;
                double sag = r * 0.92;
                if (k == 0)
                    cairo_move_to(cr, wx + std::cos(a) * r, wy + std::sin(a) * r);
                else
                    cairo_line_to(cr, wx + std::cos(a) * sag, wy + std::sin(a) * sag);
            }
        }
        cairo_stroke(cr);
        for (int i = 0; i < 8; ++i) firefly(cr, wx + dice.range(-wr, wr) * 0.7, wy + dice.range(-wr, wr) * 0.7, 1, 0.8);
    }
    for (int i = 0; i < 26; ++i) {
        double x = dice.range(300, 1300), y = dice.range(330, 600);
        leaf(cr, x, y, dice.range(4, 7), dice.range(0, kPi));
        setColor(cr, i % 3 ? color::amber : color::gold, 0.85);
        cairo_fill(cr);
    }
    for (auto [x, y, sp] : {std::tuple{640.0, 420.0, 8.0}, {668.0, 404.0, 6.0}, {1200.0, 470.0, 7.0}})
        bird(cr, x, y, sp, 0x5E5284, 0.7);
    // Motes in the sunlight and butterflies over the path.
    for (int i = 0; i < 70; ++i) {
        double x = dice.range(400, 1400), y = dice.range(150, 900);
        firefly(cr, x, y, dice.range(1, 2.2), dice.range(0.3, 0.7));
    }
    butterfly(cr, 700, 560, 12, 0.3, color::rose);
    butterfly(cr, 930, 470, 10, -0.4, color::gold);
    butterfly(cr, 1180, 640, 9, 0.1, color::sky);
    darkenEdges(cr, 0.45, color::night);
}

// A log lying across the picture from x0 to x1, centred on y: rounded, lit on top, grained.
void logBeam(cairo_t* cr, Dice& dice, double x0, double x1, double y, double r, uint32_t wood) {
    cairo_move_to(cr, x0, y - r);
    cairo_line_to(cr, x1, y - r);
    cairo_arc(cr, x1, y, r, -kPi / 2, kPi / 2);
    cairo_line_to(cr, x0, y + r);
    cairo_arc(cr, x0, y, r, kPi / 2, 3 * kPi / 2);
    cairo_close_path(cr);
    verticalFill(cr, y - r, y + r,
                 {{0, mix(wood, color::cream, 0.45), 1}, {0.35, wood, 1}, {1, mix(wood, color::night, 0.6), 1}});
    setColor(cr, mix(wood, color::night, 0.5), 0.5);
    cairo_set_line_width(cr, 1.2);
    for (int i = 0; i < int((x1 - x0) / 40); ++i) {
        double gx = dice.range(x0, x1 - 30), gy = y + dice.range(-0.5, 0.6) * r;
        cairo_move_to(cr, gx, gy);
        cairo_line_to(cr, gx + dice.range(20, 70), gy + dice.range(-1, 1));
    }
    cairo_stroke(cr);
}

// The cut end of a log: pale wood with growth rings.
void logEnd(cairo_t* cr, double x, double y, double r, uint32_t wood) {
    glow(cr, x, y, r,
         {{0, mix(wood, color::cream, 0.7), 1},
          {0.85, mix(wood, color::cream, 0.35), 1},
          {1, mix(wood, color::night, 0.4), 1}});
    setColor(cr, mix(wood, color::night, 0.2), 0.5);
    cairo_set_line_width(cr, std::max(0.8, r / 14));
    for (double rr = r * 0.25; rr < r * 0.9; rr += r * 0.22) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, x, y, rr, 0, 2 * kPi);
    }
    cairo_stroke(cr);
}

// A carved doll: a round head on a bell-shaped body, painted with rings of the palette.
void carvedDoll(cairo_t* cr, double x, double y, double s, uint32_t wood) {
    cairo_move_to(cr, x - s * 0.32, y);
    cairo_curve_to(cr, x - s * 0.4, y - s * 0.6, x - s * 0.22, y - s * 0.9, x - s * 0.2, y - s);
    cairo_line_to(cr, x + s * 0.2, y - s);
    cairo_curve_to(cr, x + s * 0.22, y - s * 0.9, x + s * 0.4, y - s * 0.6, x + s * 0.32, y);
    cairo_close_path(cr);
    linearFill(cr, x - s * 0.4, 0, x + s * 0.4, 0,
               {{0, mix(wood, color::cream, 0.5), 1}, {1, mix(wood, color::night, 0.45), 1}});
    for (auto [ry, c] : {std::pair{-0.3, color::rose}, {-0.6, color::gold}}) {
        cairo_rectangle(cr, x - s * 0.34, y + ry * s - s * 0.05, s * 0.68, s * 0.1);
        setColor(cr, c, 0.8);
        cairo_fill(cr);
    }
    glow(cr, x - s * 0.05, y - s * 1.26, s * 0.3,
         {{0, mix(wood, color::cream, 0.75), 1},
          {0.8, mix(wood, color::cream, 0.4), 1},
          {1, mix(wood, color::night, 0.3), 1}});
    setColor(cr, color::night);
    cairo_arc(cr, x, y - s * 1.45, s * 0.24, kPi, 2 * kPi);
    cairo_fill(cr);
}

// k02: 黒木's cabin by the stream in the late afternoon: log walls and a shingled roof,
// carvings on the porch, firewood stacked under a lean-to, a water wheel turning in the stream.
void paintCarverCabin(cairo_t* cr) {
    Dice dice(0x4B02);
    const uint32_t wood = 0x8A6450, woodDark = 0x5A4048;
    // Sky with clouds and birds, warm towards the low sun on the left.
    cairo_rectangle(cr, 0, 0, W, H);
    verticalFill(cr, 0, 560, {{0, 0x5A6A9A, 1}, {0.35, 0x9DB8DA, 1}, {0.7, 0xF2DDB8, 1}, {1, 0xF8C98A, 1}});
    glow(cr, 80, 420, 700, {{0, 0xFFF3D6, 0.8}, {0.3, 0xF8D89A, 0.4}, {1, 0xF8D89A, 0}});
    for (auto [x, y, w, h] : {std::tuple{260.0, 90.0, 360.0, 50.0},
                              {760.0, 60.0, 300.0, 40.0},
                              {1250.0, 110.0, 420.0, 60.0},
                              {1500.0, 250.0, 260.0, 36.0},
                              {560.0, 220.0, 280.0, 30.0},
                              {1000.0, 230.0, 220.0, 26.0}})
        cloud(cr, dice, x, y, w, h, 0xB8C6E0, 0xFFF0D8, 0.85);
    for (auto [x, y, sp] :
         {std::tuple{640.0, 150.0, 10.0}, {676.0, 132.0, 8.0}, {700.0, 160.0, 7.0}, {1120.0, 190.0, 9.0}})
        bird(cr, x, y, sp, 0x3A3560);
    // A far mountain on the right with a thread of waterfall down its face.
    cairo_move_to(cr, 980, 560);
    cairo_curve_to(cr, 1120, 420, 1220, 300, 1320, 290);
    cairo_curve_to(cr, 1420, 300, 1520, 380, W + 10, 440);
    cairo_line_to(cr, W + 10, 560);
    cairo_close_path(cr);
    verticalFill(cr, 290, 560, {{0, 0xA8A0C4, 1}, {1, 0xD8C8C8, 1}});
    setColor(cr, color::white, 0.8);
    cairo_set_line_width(cr, 3);
    cairo_move_to(cr, 1336, 330);
    cairo_curve_to(cr, 1340, 380, 1332, 420, 1338, 470);
    cairo_stroke(cr);
    glow(cr, 1338, 470, 20, {{0, color::white, 0.6}, {1, color::white, 0}});
    // The wood behind the clearing: two ranks of crowns, the far one pale, a few trunks between.
    fir(cr, 190, 600, 330, 0x6A6A98, 0xF2DDB8, -1);
    treeline(cr, dice, -40, W + 40, 560, 230, 46, 0x8A8CB4, 0xC8B8B8, 0xFFF0D8, 0);
    mist(cr, dice, 540, 60, 0xF8E0B8, 0.4);
    for (int i = 0; i < 22; ++i)
        trunk(cr, dice, i * 78 + dice.range(-20, 20), 650, 480, dice.range(12, 20), 0, {0x3E3A5E, 0xF8D89A, -1, 0.4});
    treeline(cr, dice, -40, W + 40, 660, 200, 40, 0x3A4A5A, 0x2A3444, 0xB8C890, 0);
    // The clearing's grass, sloping down to the stream.
    landPath(cr, 640, 400, 620, 1100, 640, 610);
    verticalFill(cr, 610, H, {{0, 0x8EA070, 1}, {0.4, 0x5A7058, 1}, {1, 0x2E3A44, 1}});
    for (int i = 0; i < 900; ++i) {
        double x = dice.range(0, W), y = dice.range(620, 900);
        ellipsePath(cr, x, y, dice.range(2, 6), dice.range(1, 2.5));
        setColor(cr, dice.unit() < 0.5 ? tone::mossLight : tone::leaf, 0.35);
        cairo_fill(cr);
    }
    // Stacked firewood under a lean-to, left of the cabin.
    {
        cairo_rectangle(cr, 150, 560, 230, 160);
        setColor(cr, mix(woodDark, color::night, 0.5));
        cairo_fill(cr);
        for (int row = 0; row < 6; ++row)
            for (int k = 0; k < 9; ++k) {
                double x = 166 + k * 25 + (row % 2) * 12, y = 708 - row * 24;
                if (x > 372) continue;
                logEnd(cr, x, y, dice.range(10, 13), mix(wood, color::amber, dice.unit() * 0.5));
            }
        cairo_move_to(cr, 130, 570);
        cairo_line_to(cr, 400, 530);
        cairo_line_to(cr, 400, 548);
        cairo_line_to(cr, 130, 588);
        cairo_close_path(cr);
        verticalFill(cr, 530, 588, {{0, 0x9A7A6A, 1}, {1, woodDark, 1}});
        for (double x : {144.0, 386.0}) {
            cairo_rectangle(cr, x - 5, x < 200 ? 580 : 544, 10, x < 200 ? 142 : 178);
            setColor(cr, woodDark);
            cairo_fill(cr);
        }
        // The chopping block and its axe.
        cairo_rectangle(cr, 90, 716, 64, 40);
        linearFill(cr, 90, 0, 154, 0, {{0, 0xA08070, 1}, {1, woodDark, 1}});
        logEnd(cr, 122, 716, 32, wood);
        cairo_save(cr);
        cairo_translate(cr, 128, 712);
        cairo_rotate(cr, -0.5);
        cairo_rectangle(cr, -3, -70, 6, 70);
        setColor(cr, 0xC89A6E);
        cairo_fill(cr);
        cairo_move_to(cr, -3, -70);
        cairo_line_to(cr, -22, -76);
        cairo_line_to(cr, -22, -50);
        cairo_line_to(cr, -3, -56);
        cairo_close_path(cr);
        setColor(cr, tone::stoneLight);
        cairo_fill(cr);
        cairo_restore(cr);
    }
    // The cabin: log walls, a shingled roof with a stone chimney.
    const double wallL = 430, wallR = 980, wallTop = 470, wallBase = 730;
    cairo_rectangle(cr, wallL, wallTop, wallR - wallL, wallBase - wallTop);
    setColor(cr, mix(woodDark, color::night, 0.4));
    cairo_fill(cr);
    for (int row = 0; row < 10; ++row) {
        double y = wallBase - 13 - row * 26;
        logBeam(cr, dice, wallL - 10, wallR + 10, y, 13, mix(wood, woodDark, dice.unit() * 0.4));
        logEnd(cr, wallL - 14, y, 14, wood);
        logEnd(cr, wallR + 14, y, 14, wood);
    }
    // Windows glowing with the lamps inside, the door half open on the lit room.
    auto window = [&](double x, double y, double w, double h) {
        glow(cr, x + w / 2, y + h / 2, w * 1.2, {{0, tone::lamp, 0.45}, {1, tone::lamp, 0}});
        cairo_rectangle(cr, x - 8, y - 8, w + 16, h + 16);
        setColor(cr, woodDark);
        cairo_fill(cr);
        cairo_rectangle(cr, x, y, w, h);
        verticalFill(cr, y, y + h, {{0, 0xFFF3C8, 1}, {1, color::amber, 1}});
        setColor(cr, woodDark);
        cairo_rectangle(cr, x + w / 2 - 3, y, 6, h);
        cairo_rectangle(cr, x, y + h / 2 - 3, w, 6);
        cairo_fill(cr);
        // Flower box under the sill.
        cairo_rectangle(cr, x - 10, y + h + 8, w + 20, 16);
        setColor(cr, 0x7A5040);
        cairo_fill(cr);
        for (int i = 0; i < 9; ++i) {
            leaf(cr, x - 6 + i * (w + 12) / 8, y + h + 4, 7, dice.range(0, kPi));
            setColor(cr, tone::moss);
            cairo_fill(cr);
            flower(cr, x - 4 + i * (w + 8) / 8, y + h + dice.range(-4, 4), 5, i % 2 ? color::rose : color::cream,
                   color::gold);
        }
    };
    window(500, 540, 110, 90);
    window(820, 540, 110, 90);
    cairo_rectangle(cr, 650, 540, 120, 190);
    verticalFill(cr, 540, 730, {{0, 0xFFE8B0, 1}, {1, color::amber, 1}});
    glow(cr, 710, 640, 160, {{0, tone::lamp, 0.35}, {1, tone::lamp, 0}});
    cairo_move_to(cr, 650, 540);
    cairo_line_to(cr, 700, 552);
    cairo_line_to(cr, 700, 722);
    cairo_line_to(cr, 650, 730);
    cairo_close_path(cr);
    setColor(cr, woodDark);
    cairo_fill(cr);
    // Inside: a half-carved figure on the bench, seen through the door.
    carvedDoll(cr, 738, 700, 52, 0xB08868);
    cairo_rectangle(cr, 642, 532, 136, 10);
    setColor(cr, woodDark);
    cairo_fill(cr);
    // The roof: a shingled slope overhanging the walls.
    auto roof = [&] {
        cairo_move_to(cr, 380, 490);
        cairo_line_to(cr, 490, 330);
        cairo_line_to(cr, 920, 330);
        cairo_line_to(cr, 1030, 490);
        cairo_close_path(cr);
    };
    roof();
    verticalFill(cr, 330, 490, {{0, 0x6A5070, 1}, {1, 0x3E3050, 1}});
    cairo_save(cr);
    roof();
    cairo_clip(cr);
    for (int row = 0; row < 9; ++row) {
        double y = 330 + row * 19;
        double off = (row % 2) * 14;
        for (double x = 370 + off; x < 1040; x += 28) {
            cairo_rectangle(cr, x + 1, y, 26, 20);
            setColor(cr, mix(0x7A5A78, 0x9A7090, dice.unit()), 1);
            cairo_fill(cr);
            cairo_rectangle(cr, x + 1, y + 16, 26, 4);
            setColor(cr, 0x2E2440, 0.55);
            cairo_fill(cr);
        }
    }
    // Sun on the left end of the roof, moss on the lower shingles.
    cairo_rectangle(cr, 370, 320, 680, 180);
    linearFill(cr, 380, 0, 1030, 0, {{0, 0xF8D89A, 0.35}, {0.5, 0xF8D89A, 0}, {1, color::night, 0.25}});
    for (int i = 0; i < 40; ++i) {
        ellipsePath(cr, dice.range(400, 1010), dice.range(450, 490), dice.range(4, 9), dice.range(2, 4));
        setColor(cr, mix(tone::moss, tone::mossLight, dice.unit()), 0.7);
        cairo_fill(cr);
    }
    cairo_restore(cr);
    cairo_move_to(cr, 380, 490);
    cairo_line_to(cr, 490, 330);
    cairo_line_to(cr, 920, 330);
    setColor(cr, 0xFFE0A8, 0.7);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_rectangle(cr, 372, 488, 666, 10);
    setColor(cr, woodDark);
    cairo_fill(cr);
    // Chimney of stones, and its smoke drifting right.
    cairo_rectangle(cr, 820, 230, 70, 170);
    linearFill(cr, 820, 0, 890, 0, {{0, 0x9A90B0, 1}, {1, 0x4A4468, 1}});
    for (int row = 0; row < 9; ++row)
        for (int k = 0; k < 3; ++k) {
            double x = 822 + k * 23 - (row % 2) * 11, y = 232 + row * 19;
            double w = std::min(21.0, 888 - x), x0 = std::max(822.0, x);
            if (w <= 4) continue;
            cairo_rectangle(cr, x0, y, std::min(w, x + 21 - x0), 16);
            setColor(cr,
                     mix(tone::stone, tone::stoneLight, std::clamp((850 - x0) / 40 + dice.range(-0.2, 0.2), 0.0, 1.0)));
            cairo_fill(cr);
        }
    cairo_rectangle(cr, 812, 222, 86, 12);
    setColor(cr, 0x4A4468);
    cairo_fill(cr);
    for (int i = 0; i < 12; ++i) {
        double t = i / 11.0;
        double x = 855 + t * 260 + 30 * std::sin(t * 5), y = 210 - t * 200;
        glow(cr, x, y, 24 + t * 50, {{0, 0xE8E0EC, 0.5 * (1 - t * 0.7)}, {1, 0xE8E0EC, 0}});
    }
    // The porch deck along the front, with the carvings standing on it.
    cairo_rectangle(cr, 400, 730, 610, 26);
    verticalFill(cr, 730, 756, {{0, 0xC89A6E, 1}, {1, woodDark, 1}});
    for (double x = 400; x < 1010; x += 34) {
        setColor(cr, woodDark, 0.6);
        cairo_rectangle(cr, x, 730, 2, 26);
        cairo_fill(cr);
    }
    carvedOwl(cr, 470, 730, 40, 0xB08868);
    carvedBear(cr, 580, 730, 52, 0xA07858);
    carvedDoll(cr, 870, 730, 42, 0xC09878);
    carvedOwl(cr, 950, 730, 28, 0x9A7058);
    // A lantern hung by the door.
    glow(cr, 800, 600, 70, {{0, tone::lamp, 0.6}, {1, tone::lamp, 0}});
    cairo_rectangle(cr, 790, 584, 20, 30);
    setColor(cr, tone::lamp);
    cairo_fill(cr);
    setColor(cr, woodDark);
    cairo_rectangle(cr, 787, 580, 26, 5);
    cairo_rectangle(cr, 787, 612, 26, 5);
    cairo_fill(cr);
    // The water wheel beside the cabin, fed by a wooden flume.
    {
        const double cx = 1150, cy = 716, r = 130;
        cairo_rectangle(cr, 1030, 520, 40, 240);
        setColor(cr, woodDark);
        cairo_fill(cr);
        for (int ring = 0; ring < 2; ++ring) {
            cairo_new_sub_path(cr);
            cairo_arc(cr, cx, cy, r - ring * 22, 0, 2 * kPi);
        }
        setColor(cr, 0x7A5A4E);
        cairo_set_line_width(cr, 10);
        cairo_stroke(cr);
        cairo_set_line_width(cr, 8);
        for (int k = 0; k < 8; ++k) {
            double a = k * kPi / 4 + 0.2;
            cairo_move_to(cr, cx, cy);
            cairo_line_to(cr, cx + std::cos(a) * (r - 10), cy + std::sin(a) * (r - 10));
        }
        cairo_stroke(cr);
        for (int k = 0; k < 16; ++k) {
            double a = k * kPi / 8;
            cairo_save(cr);
            cairo_translate(cr, cx + std::cos(a) * r, cy + std::sin(a) * r);
            cairo_rotate(cr, a);
            cairo_rectangle(cr, -4, -14, 30, 28);
            linearFill(cr, 0, -14, 0, 14, {{0, 0xC89A6E, 1}, {1, woodDark, 1}});
            cairo_restore(cr);
        }
        glow(cr, cx, cy, 22, {{0, 0xA08070, 1}, {0.7, 0x5A4048, 1}, {1, 0x3A2F2A, 1}});
        // The flume brings water from the hill on the right and pours it onto the wheel.
        cairo_move_to(cr, W + 10, 470);
        cairo_line_to(cr, cx + 10, 510);
        cairo_line_to(cr, cx + 10, 530);
        cairo_line_to(cr, W + 10, 492);
        cairo_close_path(cr);
        verticalFill(cr, 470, 530, {{0, 0xC89A6E, 1}, {1, woodDark, 1}});
        for (double x = 1200; x < W; x += 120) {
            cairo_rectangle(cr, x, 500 - (x - 1150) * 0.04, 10, 130);
            setColor(cr, woodDark);
            cairo_fill(cr);
        }
        // The water pouring off the flume's end onto the paddles.
        cairo_move_to(cr, cx + 10, 512);
        cairo_curve_to(cr, cx - 4, 530, cx + 2, 560, cx + 6, cy - r + 6);
        cairo_line_to(cr, cx + 30, cy - r + 6);
        cairo_curve_to(cr, cx + 26, 560, cx + 22, 530, cx + 12, 530);
        cairo_close_path(cr);
        verticalFill(cr, 512, cy - r, {{0, color::white, 0.9}, {1, color::sky, 0.7}});
        for (int i = 0; i < 16; ++i)
            glow(cr, cx + 18 + dice.range(-26, 26), cy - r + dice.range(-6, 14), dice.range(4, 9),
                 {{0, color::white, 0.8}, {1, color::white, 0}});
        for (int i = 0; i < 40; ++i) {
            double a = dice.range(0, kPi);
            glow(cr, cx + std::cos(a) * dice.range(100, 170), cy + r - 10 - std::sin(a) * dice.range(0, 40),
                 dice.range(4, 10), {{0, color::white, 0.7}, {1, color::white, 0}});
        }
    }
    // The stream: from the right past the wheel, down across the foreground.
    auto stream = [&] {
        cairo_move_to(cr, W, 700);
        cairo_curve_to(cr, 1300, 720, 1200, 800, 900, 830);
        cairo_curve_to(cr, 600, 860, 300, 840, 0, 900);
        cairo_line_to(cr, 0, 1030);
        cairo_curve_to(cr, 400, 990, 800, 1000, 1100, 940);
        cairo_curve_to(cr, 1300, 900, 1450, 820, W, 800);
        cairo_close_path(cr);
    };
    stream();
    verticalFill(cr, 700, 1030, {{0, 0xC8D8EA, 1}, {0.4, 0x7E94BE, 1}, {1, 0x3E4A78, 1}});
    cairo_save(cr);
    stream();
    cairo_clip(cr);
    // Reflections of the lit windows and ripples across the water.
    for (double x : {555.0, 710.0, 875.0}) {
        for (int i = 0; i < 14; ++i) {
            double y = 850 + i * 10 + dice.range(-3, 3);
            double w = dice.range(20, 60) * (1 - i / 20.0);
            setColor(cr, tone::lamp, 0.5 * (1 - i / 14.0));
            cairo_rectangle(cr, x - w / 2 + dice.range(-6, 6), y, w, 3);
            cairo_fill(cr);
        }
    }
    for (int i = 0; i < 260; ++i) {
        double x = dice.range(0, W), y = dice.range(700, 1040);
        double w = dice.range(14, 60);
        setColor(cr, dice.unit() < 0.7 ? color::cream : 0x2E3A60, dice.range(0.2, 0.5));
        cairo_move_to(cr, x, y);
        cairo_curve_to(cr, x + w * 0.3, y - 2, x + w * 0.7, y - 2, x + w, y);
        cairo_set_line_width(cr, dice.range(1, 2.2));
        cairo_stroke(cr);
    }
    cairo_restore(cr);
    // Stones along the banks and in the water, foam where it runs past them.
    for (auto [x, y, w] : {std::tuple{120.0, 905.0, 70.0},
                           {330.0, 860.0, 50.0},
                           {760.0, 850.0, 60.0},
                           {1020.0, 960.0, 80.0},
                           {1460.0, 820.0, 70.0},
                           {250.0, 1010.0, 90.0},
                           {620.0, 990.0, 60.0},
                           {1250.0, 900.0, 56.0}}) {
        rock(cr, dice, x, y, w, w * 0.45, tone::stone, tone::stoneLight, -1, 0.5);
        for (int i = 0; i < 6; ++i) {
            setColor(cr, color::white, 0.55);
            ellipsePath(cr, x + dice.range(-0.6, 0.6) * w, y + dice.range(2, 8), dice.range(6, 16), 2);
            cairo_fill(cr);
        }
    }
    // Two ducks paddling downstream, their wakes spreading behind them.
    for (auto [x, y, s] : {std::tuple{1010.0, 890.0, 1.0}, {1080.0, 872.0, 0.8}}) {
        setColor(cr, color::cream, 0.5);
        cairo_set_line_width(cr, 1.5);
        cairo_move_to(cr, x + 60 * s, y - 6 * s);
        cairo_line_to(cr, x + 10 * s, y + 2);
        cairo_line_to(cr, x + 60 * s, y + 12 * s);
        cairo_stroke(cr);
        ellipsePath(cr, x, y - 4 * s, 20 * s, 9 * s);
        verticalFill(cr, y - 13 * s, y + 5 * s, {{0, 0xB89A80, 1}, {1, 0x5A4048, 1}});
        ellipsePath(cr, x - 16 * s, y - 16 * s, 7 * s, 7 * s);
        setColor(cr, 0x2E5A4E);
        cairo_fill(cr);
        cairo_move_to(cr, x - 22 * s, y - 17 * s);
        cairo_line_to(cr, x - 32 * s, y - 14 * s);
        cairo_line_to(cr, x - 22 * s, y - 13 * s);
        cairo_close_path(cr);
        setColor(cr, color::gold);
        cairo_fill(cr);
    }
    // Stepping stones from the porch down to the water, and the meadow's grass.
    for (int i = 0; i < 5; ++i) {
        double t = i / 4.0;
        double x = 700 - t * 60, y = 772 + t * 56;
        ellipsePath(cr, x, y, 30 + t * 10, 9 + t * 3);
        setColor(cr, tone::stone);
        cairo_fill(cr);
        ellipsePath(cr, x - 3, y - 3, 26 + t * 10, 6 + t * 3);
        setColor(cr, tone::stoneLight);
        cairo_fill(cr);
    }
    grass(
        cr, dice, 0, W, [](double x) { return 770 + 40 * std::sin(x / 300); }, 500, 18, 0x4A6050, tone::mossLight);
    // The near bank: grass over the whole of it, ferns and flowers, framed by two dark trees.
    for (int i = 0; i < 900; ++i) {
        double x = dice.range(0, W), y = dice.range(960, H);
        ellipsePath(cr, x, y, dice.range(3, 8), dice.range(1.2, 3));
        setColor(cr, dice.unit() < 0.4 ? tone::moss : mix(tone::leaf, tone::deep, dice.unit()), 0.6);
        cairo_fill(cr);
    }
    // Near banks: grass, ferns and flowers, framed by two dark trees.
    // Reeds along the stream's near bank.
    auto bank = [](double x) {
        constexpr Point pts[] = {{-10, 1032}, {400, 1000}, {800, 992}, {1100, 942},
                                 {1300, 892}, {1450, 834}, {1610, 800}};
        for (size_t i = 1; i < std::size(pts); ++i)
            if (x <= pts[i].x)
                return pts[i - 1].y + (pts[i].y - pts[i - 1].y) * (x - pts[i - 1].x) / (pts[i].x - pts[i - 1].x);
        return pts[std::size(pts) - 1].y;
    };
    grass(cr, dice, 0, W, bank, 600, 34, 0x2E3A44, tone::mossLight);
    grass(
        cr, dice, 0, W, [](double x) { return 1070 + 10 * std::sin(x / 90); }, 500, 40, 0x2A3440, tone::moss);
    // A fishing rod propped on a forked stick on the near bank, its float bobbing on the stream.
    {
        setColor(cr, 0x5A4048);
        cairo_set_line_width(cr, 4);
        cairo_move_to(cr, 420, 1060);
        cairo_line_to(cr, 430, 990);
        cairo_move_to(cr, 430, 1000);
        cairo_line_to(cr, 420, 984);
        cairo_move_to(cr, 430, 1000);
        cairo_line_to(cr, 442, 986);
        cairo_stroke(cr);
        setColor(cr, 0xC89A6E);
        cairo_set_line_width(cr, 3);
        cairo_move_to(cr, 300, 1060);
        cairo_curve_to(cr, 420, 990, 520, 900, 600, 850);
        cairo_stroke(cr);
        setColor(cr, color::cream, 0.7);
        cairo_set_line_width(cr, 1);
        cairo_move_to(cr, 600, 850);
        cairo_curve_to(cr, 610, 880, 620, 900, 628, 930);
        cairo_stroke(cr);
        ellipsePath(cr, 628, 932, 5, 4);
        setColor(cr, tone::capRed);
        cairo_fill(cr);
        for (double r : {10.0, 18.0}) {
            ellipsePath(cr, 628, 936, r, r * 0.3);
            setColor(cr, color::cream, 0.4);
            cairo_stroke(cr);
        }
    }
    for (auto [x, y, sz] : {std::tuple{60.0, 1100.0, 140.0},
                            {380.0, 1108.0, 110.0},
                            {1180.0, 1100.0, 120.0},
                            {1480.0, 1108.0, 150.0},
                            {40.0, 820.0, 90.0},
                            {1560.0, 760.0, 100.0}})
        fernClump(cr, dice, x, y, sz, tone::fern, tone::mossLight);
    for (int i = 0; i < 50; ++i) {
        double x = dice.range(0, W), y = dice.range(1050, 1100);
        if (std::abs(x - 800) < 200) continue;
        flower(cr, x, y, dice.range(4, 7), i % 3 ? color::rose : color::cream, color::gold);
    }
    for (int i = 0; i < 40; ++i) {
        double x = dice.range(0, W), y = dice.range(700, 830);
        if (y > 900 - x * 0.13 || (x < 1000 && y < 770)) continue;  // keep them on the meadow above the stream
        flower(cr, x, y, dice.range(2.5, 4.5), i % 2 ? color::blush : color::gold, color::amber);
    }
    trunk(cr, dice, 30, H + 20, -40, 120, 10, {tone::barkDark, tone::barkLight, 1, 0.6});
    trunk(cr, dice, 1580, H + 20, -40, 110, -10, {tone::barkDark, tone::barkLight, -1, 0.5});
    leafMass(cr, dice, 60, 60, 220, 130, tone::deep, mix(tone::moss, color::gold, 0.4), 400, 400);
    leafMass(cr, dice, 1560, 80, 200, 150, tone::deep, mix(tone::moss, color::gold, 0.4), 800, 400);
    for (int i = 0; i < 24; ++i)
        firefly(cr, dice.range(100, 1500), dice.range(600, 1000), dice.range(1, 2), dice.range(0.3, 0.6));
    darkenEdges(cr, 0.4, color::night);
}

// A bell-shaped flower hanging from a bent stalk, glowing faintly in the dark.
void bellflower(cairo_t* cr, double x, double y, double size, uint32_t petal) {
    setColor(cr, tone::moss);
    cairo_set_line_width(cr, std::max(1.0, size * 0.12));
    cairo_move_to(cr, x, y);
    cairo_curve_to(cr, x, y - size * 2, x + size * 0.8, y - size * 2.6, x + size * 1.4, y - size * 2.2);
    cairo_stroke(cr);
    double bx = x + size * 1.4, by = y - size * 2.2;
    glow(cr, bx, by + size * 0.6, size * 2.2, {{0, petal, 0.35}, {1, petal, 0}});
    cairo_move_to(cr, bx - size * 0.3, by);
    cairo_curve_to(cr, bx - size * 0.6, by + size * 0.4, bx - size * 0.7, by + size, bx - size * 0.8, by + size * 1.2);
    cairo_line_to(cr, bx + size * 0.8, by + size * 1.2);
    cairo_curve_to(cr, bx + size * 0.7, by + size, bx + size * 0.6, by + size * 0.4, bx + size * 0.3, by);
    cairo_close_path(cr);
    verticalFill(cr, by, by + size * 1.2,
                 {{0, mix(petal, color::night, 0.3), 1}, {1, mix(petal, color::white, 0.4), 1}});
}

// k03: a glade at night. The moon stands in a gap of the canopy and lies again in the pond;
// moss, flowers and glowing mushrooms ring the water, and fireflies fill the air.
void paintFireflyGlade(cairo_t* cr) {
    Dice dice(0x4B03);
    const double moonX = 980, moonY = 190, moonR = 56;
    const double pondX = 800, pondY = 810, pondRX = 470, pondRY = 140;
    // The night sky with its stars, clouds lit by the moon, and the moon's halo.
    cairo_rectangle(cr, 0, 0, W, H);
    verticalFill(cr, 0, 620, {{0, color::night, 1}, {0.45, color::indigo, 1}, {0.8, 0x3E4A78, 1}, {1, 0x5A6A96, 1}});
    stars(cr, dice, 0, 520, 320, 1);
    glow(cr, moonX, moonY, 420, {{0, 0xE8ECF8, 0.45}, {0.25, color::sky, 0.18}, {1, color::sky, 0}});
    for (auto [x, y, w, h] : {std::tuple{760.0, 250.0, 300.0, 24.0},
                              {1180.0, 150.0, 260.0, 20.0},
                              {1080.0, 300.0, 360.0, 26.0},
                              {600.0, 120.0, 220.0, 18.0}})
        cloud(cr, dice, x, y, w, h, 0x3E4A78, 0xC8D4EC, 0.55);
    glow(cr, moonX, moonY, moonR, {{0, 0xFFFDF2, 1}, {0.8, 0xF4F0DC, 1}, {1, 0xE0DCC8, 1}});
    setColor(cr, 0xCFCAB4, 0.5);
    for (auto [dx, dy, r] :
         {std::tuple{-18.0, -10.0, 12.0}, {14.0, 16.0, 9.0}, {20.0, -18.0, 6.0}, {-8.0, 22.0, 5.0}}) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, moonX + dx, moonY + dy, r, 0, 2 * kPi);
    }
    cairo_fill(cr);
    // The far side of the glade: a dark wall of trees, lit along its top by the moon.
    treeline(cr, dice, -40, W + 40, 640, 320, 50, 0x2E3A5E, 0x1E2438, 0x8CA0C8, moonX);
    // Firs rising above the round crowns, each a stack of drooping tiers lit on the moon's side.
    for (auto [x, base, h] : {std::tuple{250.0, 640.0, 330.0},
                              {470.0, 640.0, 260.0},
                              {690.0, 650.0, 300.0},
                              {1180.0, 640.0, 280.0},
                              {1380.0, 640.0, 340.0},
                              {1560.0, 650.0, 250.0}})
        fir(cr, x, base, h, 0x22304A, 0x6A8AA0, x < moonX ? 1 : -1);
    mist(cr, dice, 600, 70, 0x8C9CC8, 0.3);
    treeline(cr, dice, -40, W + 40, 670, 140, 34, 0x243048, 0x1A2032, 0x6A8AA0, moonX);
    // The mossy floor of the glade, paler where the moonlight falls.
    landPath(cr, 650, 500, 630, 1100, 640, 650);
    verticalFill(cr, 640, H, {{0, 0x3A5058, 1}, {0.5, 0x2A3C48, 1}, {1, 0x1A2232, 1}});
    for (int i = 0; i < 1500; ++i) {
        double x = dice.range(0, W), y = dice.range(650, H);
        double lit = std::max(0.0, 1 - std::hypot(x - moonX, (y - 800) * 2) / 900);
        ellipsePath(cr, x, y, dice.range(2, 7), dice.range(1.5, 3.5));
        setColor(cr, mix(mix(tone::leaf, tone::moss, dice.unit()), 0x9AB0C8, lit * 0.5), 0.5);
        cairo_fill(cr);
    }
    // The pond: the sky again, darker, with the moon's broken reflection and its stars.
    auto pond = [&] { ellipsePath(cr, pondX, pondY, pondRX, pondRY); };
    pond();
    verticalFill(cr, pondY - pondRY, pondY + pondRY, {{0, 0x6A7AA6, 1}, {0.3, 0x3E4A78, 1}, {1, color::night, 1}});
    cairo_save(cr);
    pond();
    cairo_clip(cr);
    for (int i = 0; i < 90; ++i) {
        double x = dice.range(pondX - pondRX, pondX + pondRX), y = dice.range(pondY - pondRY, pondY + pondRY);
        setColor(cr, color::white, dice.range(0.2, 0.6));
        cairo_arc(cr, x, y, dice.range(0.5, 1.4), 0, 2 * kPi);
        cairo_fill(cr);
    }
    const double reflY = pondY - 30;
    glow(cr, moonX, reflY, 160, {{0, 0xE8ECF8, 0.35}, {1, color::sky, 0}});
    for (int i = 0; i < 22; ++i) {
        double t = i / 21.0;
        double y = reflY - 40 + t * 150;
        double w = (1 - std::abs(t - 0.3) * 1.1) * 110 * dice.range(0.5, 1.0);
        if (w < 6) continue;
        setColor(cr, 0xFFFDF2, 0.75 - 0.4 * t);
        cairo_rectangle(cr, moonX - w / 2 + dice.range(-10, 10), y, w, dice.range(2, 4));
        cairo_fill(cr);
    }
    for (int i = 0; i < 120; ++i) {
        double x = dice.range(pondX - pondRX, pondX + pondRX), y = dice.range(pondY - pondRY, pondY + pondRY);
        double w = dice.range(20, 80);
        setColor(cr, dice.unit() < 0.6 ? color::sky : color::night, dice.range(0.15, 0.35));
        cairo_move_to(cr, x, y);
        cairo_curve_to(cr, x + w * 0.3, y - 2, x + w * 0.7, y - 2, x + w, y);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    }
    // The far bank's trees mirrored dark along the top of the water.
    for (int i = 0; i < 40; ++i) {
        double x = dice.range(pondX - pondRX, pondX + pondRX);
        ellipsePath(cr, x, pondY - pondRY + 10, dice.range(20, 50), dice.range(8, 24));
        setColor(cr, 0x1A2032, 0.6);
        cairo_fill(cr);
    }
    // Lily pads, some with a pale flower open.
    for (auto [x, y, r, bloom] : {std::tuple{560.0, 850.0, 34.0, true},
                                  {640.0, 900.0, 26.0, false},
                                  {1080.0, 880.0, 38.0, true},
                                  {1160.0, 830.0, 24.0, false},
                                  {470.0, 790.0, 22.0, false},
                                  {880.0, 910.0, 30.0, false},
                                  {720.0, 760.0, 20.0, true},
                                  {1000.0, 930.0, 22.0, false}}) {
        // Seen from the bank, a pad is a flattened disc with its notch towards us.
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_scale(cr, 1, 0.42);
        cairo_move_to(cr, 0, 0);
        cairo_arc(cr, 0, 0, r, kPi / 2 + 0.25, kPi / 2 + 2 * kPi - 0.25);
        cairo_close_path(cr);
        cairo_restore(cr);
        verticalFill(cr, y - r * 0.42, y + r * 0.42, {{0, 0x5A7A78, 1}, {1, 0x22363E, 1}});
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_scale(cr, 1, 0.42);
        cairo_arc(cr, 0, 0, r - 1.5, kPi + 0.4, 2 * kPi - 0.4);
        cairo_restore(cr);
        setColor(cr, 0xB8C8E0, 0.5);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
        if (bloom) {
            glow(cr, x, y - 6, r * 1.4, {{0, color::blush, 0.35}, {1, color::blush, 0}});
            for (int p = 0; p < 8; ++p) {
                double a = kPi + p * kPi / 7;
                leaf(cr, x + std::cos(a) * r * 0.3, y - 6 + std::sin(a) * r * 0.25, r * 0.3, a);
                setColor(cr, p % 2 ? color::blush : color::cream);
                cairo_fill(cr);
            }
            setColor(cr, color::gold);
            cairo_arc(cr, x, y - 8, r * 0.12, 0, 2 * kPi);
            cairo_fill(cr);
        }
    }
    cairo_restore(cr);
    // A rim of mossy stones and reeds around the water.
    for (int i = 0; i < 26; ++i) {
        double a = dice.range(0, 2 * kPi);
        if (std::sin(a) > 0.4 && std::abs(std::cos(a)) < 0.55) continue;  // the near edge stays open
        double x = pondX + std::cos(a) * pondRX * 1.01, y = pondY + std::sin(a) * pondRY * 1.02;
        double w = dice.range(40, 90) * (0.7 + 0.3 * (y - 650) / 300);
        rock(cr, dice, x, y + w * 0.15, w, w * 0.42, 0x4A5078, 0x9AA8CC, 1, 0.8);
    }
    for (int i = 0; i < 120; ++i) {
        double side = dice.unit() < 0.5 ? -1 : 1;
        double a = side < 0 ? dice.range(2.6, 3.6) : dice.range(-0.5, 0.5);
        double x = pondX + std::cos(a) * pondRX * dice.range(0.92, 1.02), y = pondY + std::sin(a) * pondRY;
        double h = dice.range(40, 110);
        setColor(cr, mix(tone::leafDark, tone::moss, dice.unit()));
        cairo_set_line_width(cr, dice.range(1.5, 3));
        cairo_move_to(cr, x, y);
        cairo_curve_to(cr, x, y - h * 0.6, x + side * 6, y - h * 0.9, x + side * dice.range(4, 16), y - h);
        cairo_stroke(cr);
        if (dice.unit() < 0.15) {
            ellipsePath(cr, x + side * 4, y - h * 0.8, 3.5, 10);
            setColor(cr, 0x5A3E3A);
            cairo_fill(cr);
        }
    }
    // A deer come down to drink at the far bank, its back silvered by the moon.
    {
        const double dx = 540, dy = 694;
        setColor(cr, 0x262E4C);
        ellipsePath(cr, dx, dy - 42, 40, 19);
        cairo_fill(cr);
        ellipsePath(cr, dx + 28, dy - 44, 16, 17);
        cairo_fill(cr);
        ellipsePath(cr, dx - 40, dy - 52, 5, 8);
        cairo_fill(cr);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_width(cr, 6);
        for (double lx : {-34.0, -24.0, 26.0, 36.0}) {
            cairo_move_to(cr, dx + lx, dy - 36);
            cairo_line_to(cr, dx + lx + (lx < 0 ? -2 : 2), dy);
        }
        cairo_stroke(cr);
        // The neck bent down to the water, the head at its end.
        cairo_set_line_width(cr, 16);
        cairo_move_to(cr, dx + 36, dy - 50);
        cairo_curve_to(cr, dx + 58, dy - 46, dx + 66, dy - 30, dx + 70, dy - 14);
        cairo_stroke(cr);
        ellipsePath(cr, dx + 74, dy - 8, 12, 8);
        cairo_fill(cr);
        cairo_set_line_width(cr, 2.5);
        cairo_move_to(cr, dx + 64, dy - 18);
        cairo_line_to(cr, dx + 58, dy - 36);
        cairo_line_to(cr, dx + 50, dy - 42);
        cairo_move_to(cr, dx + 58, dy - 36);
        cairo_line_to(cr, dx + 64, dy - 44);
        cairo_stroke(cr);
        ellipsePath(cr, dx + 70, dy - 20, 7, 3.5);
        cairo_fill(cr);
        setColor(cr, 0xA8B8DC, 0.6);
        cairo_set_line_width(cr, 2);
        cairo_move_to(cr, dx - 40, dy - 56);
        cairo_curve_to(cr, dx - 10, dy - 62, dx + 20, dy - 62, dx + 44, dy - 56);
        cairo_stroke(cr);
    }
    // Trees framing the glade, their edges silvered by the moon.
    branch(cr, 160, 260, 520, 120, -24, 20, 0x1A1828);
    branch(cr, 1440, 300, 1180, 90, 24, 18, 0x1A1828);
    trunk(cr, dice, 90, H + 20, -40, 170, 20, {0x1A1828, 0xA8B8DC, 1, 0.5});
    trunk(cr, dice, 330, 720, -40, 60, -10, {0x222036, 0xA8B8DC, 1, 0.45});
    trunk(cr, dice, 1500, H + 20, -40, 180, -20, {0x1A1828, 0xA8B8DC, -1, 0.5});
    trunk(cr, dice, 1280, 700, -40, 56, 10, {0x222036, 0xA8B8DC, -1, 0.45});
    struct M {
        double x, y, rx, ry;
    };
    for (const M& m : {M{80, 60, 300, 170}, M{420, 30, 220, 90}, M{1520, 80, 300, 190}, M{1260, 20, 200, 80},
                       M{30, 360, 120, 110}, M{1580, 400, 110, 110}, M{560, 130, 110, 50}})
        leafMass(cr, dice, m.x, m.y, m.rx, m.ry, color::night, 0x6A80A8, moonX, moonY);
    vine(cr, dice, 470, 100, 260, 0x2E3A4E, 0x4E6A6A);
    vine(cr, dice, 520, 120, 180, 0x2E3A4E, 0x4E6A6A);
    vine(cr, dice, 1220, 90, 240, 0x2E3A4E, 0x4E6A6A);
    // Near ground: moss mounds, ferns, bellflowers and mushrooms glowing blue.
    for (auto [x, y, sz] : {std::tuple{60.0, 1100.0, 150.0},
                            {300.0, 1060.0, 120.0},
                            {1300.0, 1070.0, 130.0},
                            {1540.0, 1100.0, 150.0},
                            {200.0, 760.0, 90.0},
                            {1400.0, 740.0, 90.0},
                            {440.0, 980.0, 80.0},
                            {1180.0, 990.0, 80.0}})
        fernClump(cr, dice, x, y, sz, 0x2E4A4A, 0x8CA8A8);
    for (int i = 0; i < 26; ++i) {
        double x = i < 13 ? dice.range(140, 520) : dice.range(1080, 1460);
        double y = dice.range(940, 1090);
        bellflower(cr, x, y, dice.range(6, 10), i % 3 ? color::sky : color::lilac);
    }
    for (auto [x, y, sz] : {std::tuple{380.0, 900.0, 26.0},
                            {410.0, 908.0, 18.0},
                            {1230.0, 930.0, 30.0},
                            {1262.0, 940.0, 20.0},
                            {250.0, 1000.0, 22.0}}) {
        glow(cr, x, y - sz * 0.9, sz * 2.4, {{0, color::sky, 0.45}, {1, color::sky, 0}});
        mushroom(cr, x, y, sz, 0x6A8CC8, 0);
    }
    for (int i = 0; i < 90; ++i) {
        double x = dice.range(0, W), y = dice.range(960, H);
        if (std::abs(x - pondX) < 260) continue;
        flower(cr, x, y, dice.range(3, 6), i % 3 ? color::rose : color::cream, color::gold, 0.75);
    }
    for (int i = 0; i < 40; ++i)
        flower(cr, dice.range(560, 1040), dice.range(975, H - 10), dice.range(2, 4), i % 2 ? color::blush : color::sky,
               color::gold, 0.6);
    // The fireflies: everywhere, thickest over the water, a few trailing their flight.
    for (int i = 0; i < 260; ++i) {
        double x, y;
        if (i < 120) {
            double a = dice.range(0, 2 * kPi), r = std::sqrt(dice.unit()) * 1.3;
            x = pondX + std::cos(a) * pondRX * r;
            y = pondY - 110 + std::sin(a) * 200 * r;
        } else {
            x = dice.range(0, W);
            y = dice.range(240, H);
        }
        double r = dice.range(1.2, 3.2);
        firefly(cr, x, y, r, dice.range(0.5, 1));
        if (i % 17 == 0) {
            setColor(cr, tone::spark, 0.3);
            cairo_set_line_width(cr, 1);
            cairo_move_to(cr, x, y);
            cairo_curve_to(cr, x - 20, y + 10, x - 30, y - 20, x - 56, y - 6);
            cairo_stroke(cr);
        }
    }
    darkenEdges(cr, 0.5, color::night);
}

// Craggy rock filling the current path's box (x0..x1, y0..y1): jittered facets in columns,
// each lit on its left edge and shadowed on its right, with dark cracks between some.
void crags(cairo_t* cr, Dice& dice, double x0, double x1, double y0, double y1, uint32_t rock, uint32_t lit) {
    for (double x = x0 - 20; x < x1 + 20; x += dice.range(36, 80)) {
        double w = dice.range(40, 110);
        for (double y = y0 - 20; y < y1 + 20; y += dice.range(40, 110)) {
            double h = dice.range(50, 140);
            // An irregular facet: five jittered corners around its box.
            const double j = w * 0.22;
            cairo_move_to(cr, x + dice.range(-j, j), y + dice.range(-j, j));
            cairo_line_to(cr, x + w * 0.5 + dice.range(-j, j), y - dice.range(0, j));
            cairo_line_to(cr, x + w + dice.range(-j, j), y + dice.range(-j, j));
            cairo_line_to(cr, x + w + dice.range(-j, j), y + h + dice.range(-j, j));
            cairo_line_to(cr, x + dice.range(-j, j), y + h + dice.range(-j, j));
            cairo_close_path(cr);
            // Higher rock is nearer the sun; each facet lit on its upper left.
            double sun = std::clamp(1 - (y - y0) / (y1 - y0 + 1), 0.0, 1.0) * 0.3;
            uint32_t c = mix(mix(rock, lit, sun), dice.unit() < 0.45 ? lit : color::night, dice.range(0, 0.35));
            linearFill(cr, x, y, x + w, y + h * 0.4,
                       {{0, mix(c, lit, 0.35), 1}, {0.45, c, 1}, {1, mix(c, color::night, 0.4), 1}});
        }
        // A crack running down between two columns.
        setColor(cr, color::night, 0.45);
        cairo_set_line_width(cr, dice.range(1.5, 3.5));
        double cx = x + dice.range(-4, 4);
        cairo_move_to(cr, cx, y0 + dice.range(0, 100));
        for (double y = y0; y < y1; y += 30) cairo_line_to(cr, cx + dice.range(-6, 6), y);
        cairo_stroke(cr);
    }
}

// A cliff face from the frame's edge (outerX) to its inner edge edge(y), between y0 and y1:
// crags lit from the left, with mossy ledges here and there.
void cliff(cairo_t* cr, Dice& dice, double outerX, double y0, double y1, const std::function<double(double)>& edge,
           uint32_t rock, uint32_t lit) {
    cairo_move_to(cr, outerX, y0);
    for (double y = y0; y <= y1; y += 8) cairo_line_to(cr, edge(y), y);
    cairo_line_to(cr, outerX, y1);
    cairo_close_path(cr);
    cairo_path_t* face = cairo_copy_path(cr);
    setColor(cr, rock);
    cairo_fill(cr);
    cairo_save(cr);
    cairo_append_path(cr, face);
    cairo_clip(cr);
    double left = std::min(outerX, edge(y0)) - 60, right = std::max(outerX, edge((y0 + y1) / 2)) + 60;
    crags(cr, dice, left, right, y0, y1, rock, lit);
    // Tufts of moss and small bushes holding on to the ledges.
    for (int i = 0; i < 14; ++i) {
        double x = dice.range(left + 40, right - 40), y = dice.range(y0 + 80, y1 - 20);
        leafMass(cr, dice, x, y, dice.range(16, 36), dice.range(7, 13), tone::leaf, tone::mossLight, x - 200, y - 300,
                 0.6);
    }
    // The inner rim catches the light.
    cairo_restore(cr);
    cairo_move_to(cr, edge(y0), y0);
    for (double y = y0; y <= y1; y += 8) cairo_line_to(cr, edge(y), y);
    setColor(cr, lit, outerX < edge(y0) ? 0.5 : 0.2);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_path_destroy(face);
}

// k04: the old stone bridge over the river, with the waterfall thundering down behind it
// between mossy cliffs, a rainbow in its spray and vines hanging from the stones.
void paintWaterfallBridge(cairo_t* cr) {
    Dice dice(0x4B04);
    const double fallTop = 90, fallBase = 600;
    auto fallLeft = [](double y) { return 650 - (y - 90) * 0.12; };
    auto fallRight = [](double y) { return 950 + (y - 90) * 0.12; };
    // The morning sky above the gorge.
    cairo_rectangle(cr, 0, 0, W, H);
    verticalFill(cr, 0, 400, {{0, 0x6A7EB0, 1}, {0.5, 0xA9CBE6, 1}, {1, 0xF4E6CC, 1}});
    for (auto [x, y, w, h] :
         {std::tuple{520.0, 70.0, 260.0, 36.0}, {1040.0, 50.0, 300.0, 40.0}, {800.0, 20.0, 200.0, 22.0}})
        cloud(cr, dice, x, y, w, h, 0xC8D4EC, 0xFFF6E4, 0.9);
    for (auto [x, y, sp] : {std::tuple{720.0, 120.0, 9.0}, {750.0, 104.0, 7.0}, {900.0, 132.0, 8.0}})
        bird(cr, x, y, sp, 0x3A3560, 0.7);
    // Far forest on the gorge's rim, above the fall.
    treeline(cr, dice, 400, 1200, fallTop + 20, 120, 30, 0x4E6A6A, 0x3A4A5A, 0xE8E0B8, 0);
    // The gorge behind the fall: dark wet rock.
    cairo_rectangle(cr, 420, fallTop - 10, 760, 700);
    cairo_save(cr);
    cairo_clip_preserve(cr);
    setColor(cr, 0x3E3A5E);
    cairo_fill(cr);
    crags(cr, dice, 420, 1180, fallTop - 10, 700, 0x3E3A5E, 0x8C9CC8);
    cairo_restore(cr);
    // The waterfall: a sheet widening as it falls, streaked white.
    cairo_move_to(cr, fallLeft(fallTop), fallTop);
    cairo_line_to(cr, fallRight(fallTop), fallTop);
    cairo_line_to(cr, fallRight(fallBase), fallBase);
    cairo_line_to(cr, fallLeft(fallBase), fallBase);
    cairo_close_path(cr);
    linearFill(cr, fallLeft(300), 0, fallRight(300), 0,
               {{0, 0xC8DCEC, 1}, {0.3, 0xF4F8FC, 1}, {0.7, 0xB8CCE4, 1}, {1, 0x8CA0C8, 1}});
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 240; ++i) {
        double u = dice.unit();
        double y = dice.range(fallTop, fallBase - 40), len = dice.range(40, 160);
        double x = fallLeft(y) + u * (fallRight(y) - fallLeft(y));
        double drift = (u - 0.5) * 0.24 * len;
        setColor(cr, dice.unit() < 0.7 ? color::white : 0x6A80A8, dice.range(0.25, 0.7));
        cairo_set_line_width(cr, dice.range(1.5, 5));
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + drift, y + len);
        cairo_stroke(cr);
    }
    // The lip where the water pours over, rounded and bright.
    cairo_move_to(cr, fallLeft(fallTop) - 20, fallTop + 4);
    cairo_curve_to(cr, fallLeft(fallTop), fallTop - 14, fallRight(fallTop), fallTop - 14, fallRight(fallTop) + 20,
                   fallTop + 4);
    cairo_curve_to(cr, fallRight(fallTop), fallTop + 14, fallLeft(fallTop), fallTop + 14, fallLeft(fallTop) - 20,
                   fallTop + 4);
    verticalFill(cr, fallTop - 14, fallTop + 14, {{0, 0xC8DCEC, 1}, {1, color::white, 1}});
    rock(cr, dice, fallLeft(fallTop) - 40, fallTop + 16, 120, 44, 0x4E4670, 0xC8C0D8, -1, 0.9);
    rock(cr, dice, fallRight(fallTop) + 40, fallTop + 20, 130, 50, 0x4E4670, 0xC8C0D8, -1, 0.9);
    // The cliffs on either side, their faces catching the morning sun from the left.
    cliff(
        cr, dice, -10, -10, 900, [](double y) { return 560 + 40 * std::sin(y / 90) - std::max(0.0, y - 480) * 0.5; },
        0x7A7096, 0xF4E0B8);
    cliff(
        cr, dice, W + 10, -10, 900,
        [](double y) { return 1040 + 40 * std::sin(y / 80 + 2) + std::max(0.0, y - 480) * 0.5; }, 0x554C78, 0xA8B4D4);
    // A thin side fall trickling down the sunlit cliff.
    for (int i = 0; i < 40; ++i) {
        double y = dice.range(230, 540), x = 330 + (y - 230) * 0.08 + dice.range(-6, 6);
        setColor(cr, color::white, dice.range(0.4, 0.8));
        cairo_set_line_width(cr, dice.range(1.5, 3));
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + 2, y + dice.range(20, 50));
        cairo_stroke(cr);
    }
    for (int i = 0; i < 8; ++i)
        glow(cr, 356 + dice.range(-14, 14), 560 + dice.range(-8, 8), dice.range(8, 16),
             {{0, color::white, 0.6}, {1, color::white, 0}});
    // A gnarled pine growing out of the left cliff, and flowering bushes on the shaded right one.
    branch(cr, 120, 330, 300, 250, -30, 22, 0x3A2F3E);
    branch(cr, 230, 285, 260, 200, 10, 10, 0x3A2F3E);
    for (auto [x, y, rx] : {std::tuple{300.0, 240.0, 70.0}, {250.0, 196.0, 50.0}, {190.0, 280.0, 46.0}})
        leafMass(cr, dice, x, y, rx, rx * 0.3, 0x1F3A38, 0xB8C88C, x - 100, y - 200, 0.9);
    for (auto [x, y, rx] : {std::tuple{1420.0, 470.0, 90.0}, {1250.0, 260.0, 60.0}, {1540.0, 640.0, 70.0}}) {
        leafMass(cr, dice, x, y, rx, rx * 0.45, 0x24303E, 0x8CA0A0, x - 300, y - 300, 0.8);
        for (int i = 0; i < int(rx / 2); ++i) {
            double a = dice.range(0, 2 * kPi), r = std::sqrt(dice.unit());
            flower(cr, x + std::cos(a) * rx * r, y + std::sin(a) * rx * 0.45 * r, dice.range(3, 5),
                   i % 3 ? color::rose : color::blush, color::cream, 0.95);
        }
    }
    // Trees and bushes clinging to the cliff tops and ledges.
    for (const auto& [x, y, rx, ry] : {std::tuple{120.0, 40.0, 200.0, 110.0},
                                       {420.0, 90.0, 140.0, 70.0},
                                       {1200.0, 70.0, 160.0, 80.0},
                                       {1480.0, 40.0, 220.0, 120.0},
                                       {520.0, 330.0, 70.0, 40.0},
                                       {1110.0, 400.0, 80.0, 40.0}})
        leafMass(cr, dice, x, y, rx, ry, 0x24303E, 0xB8C88C, 0, 0);
    for (auto [x, y, len] : {std::tuple{480.0, 110.0, 260.0},
                             {540.0, 340.0, 200.0},
                             {380.0, 120.0, 180.0},
                             {1150.0, 100.0, 280.0},
                             {1100.0, 420.0, 180.0},
                             {1260.0, 120.0, 220.0},
                             {600.0, 200.0, 150.0}})
        vine(cr, dice, x, y, len, 0x2E4A44, tone::mossLight);
    // Spray boiling up from the plunge pool, and the rainbow standing in it.
    for (int i = 0; i < 30; ++i)
        glow(cr, dice.range(540, 1060), dice.range(520, 640), dice.range(40, 110),
             {{0, color::white, 0.35}, {1, color::white, 0}});
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, W, 640);
    cairo_clip(cr);
    const uint32_t bands[] = {0xE9A3A9, 0xF8C98A, 0xF4E8A0, 0xB8DCA8, 0xA9CBE6, 0x8C80B8};
    for (int b = 0; b < 6; ++b) {
        cairo_new_path(cr);
        cairo_arc(cr, 820, 760, 330 - b * 9, kPi * 1.08, kPi * 1.62);
        setColor(cr, bands[b], 0.22);
        cairo_set_line_width(cr, 9);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
    // The banks below the cliffs: moss and grass down to the water.
    for (int side : {-1, 1}) {
        double outer = side < 0 ? -10 : W + 10;
        cairo_move_to(cr, outer, 760);
        cairo_line_to(cr, 800 + side * 300, 760);
        cairo_curve_to(cr, 800 + side * 400, 860, 800 + side * 540, 960, 800 + side * 640, H);
        cairo_line_to(cr, outer, H);
        cairo_close_path(cr);
        verticalFill(cr, 760, H, {{0, 0x6A8468, 1}, {0.5, 0x3E5450, 1}, {1, 0x24303E, 1}});
        for (int i = 0; i < 500; ++i) {
            double y = dice.range(770, H);
            double edgeX = 800 + side * (380 + (y - 760) / (H - 760) * 320);
            double x = side < 0 ? dice.range(0, edgeX) : dice.range(edgeX, W);
            ellipsePath(cr, x, y, dice.range(3, 8), dice.range(1.5, 3));
            setColor(cr, dice.unit() < 0.5 ? tone::mossLight : tone::leaf, 0.4);
            cairo_fill(cr);
        }
    }
    // The river under the bridge, running towards us.
    cairo_move_to(cr, 480, 700);
    cairo_line_to(cr, 1120, 700);
    cairo_curve_to(cr, 1250, 850, 1400, 950, 1500, H);
    cairo_line_to(cr, 150, H);
    cairo_curve_to(cr, 260, 950, 380, 850, 480, 700);
    cairo_close_path(cr);
    cairo_path_t* river = cairo_copy_path(cr);
    verticalFill(cr, 700, H, {{0, 0xDCE8F4, 1}, {0.25, 0x8CA8CC, 1}, {0.7, 0x4E6494, 1}, {1, 0x2E3A66, 1}});
    cairo_save(cr);
    cairo_append_path(cr, river);
    cairo_clip(cr);
    for (int i = 0; i < 420; ++i) {
        double t = dice.unit();
        double y = 700 + t * (H - 700);
        double x = 800 + dice.range(-1, 1) * (320 + t * 600);
        double len = 10 + t * dice.range(20, 90);
        setColor(cr, dice.unit() < 0.75 ? color::white : 0x2E3A66, dice.range(0.15, 0.55) * (1 - t * 0.4));
        cairo_set_line_width(cr, 1 + t * 2);
        cairo_move_to(cr, x, y);
        cairo_curve_to(cr, x + len * 0.3, y + 2, x + len * 0.6, y - 2, x + len, y + (x - 800) * 0.02);
        cairo_stroke(cr);
    }
    glow(cr, 800, 700, 360, {{0, color::white, 0.5}, {1, color::white, 0}});
    cairo_restore(cr);
    cairo_path_destroy(river);
    // Rocks in the river with white water round them, and the banks' boulders.
    for (auto [x, y, w] : {std::tuple{520.0, 900.0, 90.0},
                           {1090.0, 880.0, 110.0},
                           {700.0, 1020.0, 70.0},
                           {960.0, 1050.0, 60.0},
                           {380.0, 1040.0, 120.0},
                           {1260.0, 1000.0, 130.0}}) {
        rock(cr, dice, x, y, w, w * 0.5, 0x5E5884, 0xC8C0D8, -1, 0.6);
        for (int i = 0; i < 10; ++i)
            glow(cr, x + dice.range(-0.6, 0.6) * w, y + dice.range(0, 10), dice.range(6, 16),
                 {{0, color::white, 0.75}, {1, color::white, 0}});
    }
    for (auto [x, y, w] : {std::tuple{60.0, 1000.0, 260.0},
                           {230.0, 1090.0, 200.0},
                           {1540.0, 980.0, 260.0},
                           {1380.0, 1090.0, 200.0},
                           {120.0, 820.0, 200.0},
                           {1480.0, 800.0, 220.0}})
        rock(cr, dice, x, y, w, w * 0.45, 0x6A6088, 0xE8D8C0, -1, 0.9);
    // The bridge: one great arch of old stones, mossy on top, with vines hanging from it.
    const double deckY = 600, crownY = 690, springY = 860, archL = 330, archR = 1270;
    auto archCurve = [&](double x) {
        double u = (x - (archL + archR) / 2) / ((archR - archL) / 2);
        return crownY + (springY - crownY) * u * u;
    };
    auto bridgeShape = [&] {
        cairo_move_to(cr, 120, deckY + 40);
        cairo_line_to(cr, 220, deckY);
        cairo_line_to(cr, 1380, deckY);
        cairo_line_to(cr, 1480, deckY + 40);
        cairo_line_to(cr, 1480, springY + 40);
        cairo_line_to(cr, archR, springY + 40);
        for (double x = archR; x >= archL; x -= 10) cairo_line_to(cr, x, archCurve(x));
        cairo_line_to(cr, archL, springY + 40);
        cairo_line_to(cr, 120, springY + 40);
        cairo_close_path(cr);
    };
    bridgeShape();
    verticalFill(cr, deckY, springY + 40, {{0, 0x9A90A8, 1}, {1, 0x4E4668, 1}});
    cairo_save(cr);
    bridgeShape();
    cairo_clip(cr);
    // Courses of stones, each with a lit top and a shadowed foot.
    for (double y = deckY; y < springY + 40; y += 24) {
        double off = dice.range(0, 40);
        for (double x = 100 - off; x < 1500; x += dice.range(40, 70)) {
            double w = dice.range(38, 66);
            cairo_rectangle(cr, x + 2, y + 2, w - 4, 20);
            uint32_t c = mix(0x8A80A0, dice.unit() < 0.5 ? 0xE8D8C0 : 0x3E3860, dice.range(0, 0.35));
            verticalFill(cr, y, y + 22, {{0, mix(c, 0xFFF0D8, 0.25), 1}, {1, mix(c, color::night, 0.25), 1}});
        }
    }
    // Sun on the bridge's left end, shade towards the right.
    cairo_rectangle(cr, 100, deckY - 60, 1400, springY - deckY + 110);
    linearFill(cr, 120, 0, 1480, 0,
               {{0, 0xFFE0B0, 0.22}, {0.45, 0xFFE0B0, 0}, {0.6, color::night, 0}, {1, color::night, 0.3}});
    // Patches of moss and lichen over the stones.
    for (int i = 0; i < 200; ++i) {
        double x = dice.range(120, 1480), y = dice.range(deckY, springY + 40);
        ellipsePath(cr, x, y, dice.range(3, 12), dice.range(2, 5));
        setColor(cr, dice.unit() < 0.7 ? mix(tone::moss, tone::mossLight, dice.unit()) : color::parchment, 0.55);
        cairo_fill(cr);
    }
    cairo_restore(cr);
    // The arch ring of wedge stones.
    for (int k = 0; k <= 26; ++k) {
        double x0 = archL + (archR - archL) * k / 27.0, x1 = archL + (archR - archL) * (k + 1) / 27.0;
        double y0 = archCurve(x0), y1 = archCurve(x1);
        cairo_move_to(cr, x0, y0);
        cairo_line_to(cr, x1, y1);
        cairo_line_to(cr, x1 + (x1 - 800) * 0.02, y1 - 36);
        cairo_line_to(cr, x0 + (x0 - 800) * 0.02, y0 - 36);
        cairo_close_path(cr);
        setColor(cr, mix(0x9A90A8, k % 2 ? 0xE8D8C0 : 0x5E5884, 0.3));
        cairo_fill_preserve(cr);
        setColor(cr, 0x3E3860, 0.8);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
    // The keystone, carved with an owl's face.
    {
        const double kx = 800, ky = crownY - 24;
        cairo_move_to(cr, kx - 26, ky - 30);
        cairo_line_to(cr, kx + 26, ky - 30);
        cairo_line_to(cr, kx + 20, ky + 26);
        cairo_line_to(cr, kx - 20, ky + 26);
        cairo_close_path(cr);
        verticalFill(cr, ky - 30, ky + 26, {{0, 0xE8DCC8, 1}, {1, 0x8A80A0, 1}});
        setColor(cr, 0x4E4668);
        cairo_set_line_width(cr, 2);
        for (int side : {-1, 1}) {
            cairo_new_sub_path(cr);
            cairo_arc(cr, kx + side * 9, ky - 6, 7, 0, 2 * kPi);
        }
        cairo_move_to(cr, kx - 4, ky + 4);
        cairo_line_to(cr, kx, ky + 12);
        cairo_line_to(cr, kx + 4, ky + 4);
        cairo_stroke(cr);
    }
    // The underside of the arch in shadow, seen where it meets the water.
    for (double x = archL; x < archR; x += 40) {
        setColor(cr, color::night, 0.25);
        cairo_rectangle(cr, x, archCurve(x), 40, 8);
        cairo_fill(cr);
    }
    // The parapet with its capstones and two stone lanterns at the ends.
    cairo_rectangle(cr, 200, deckY - 44, 1200, 44);
    verticalFill(cr, deckY - 44, deckY, {{0, 0xB8AEC4, 1}, {1, 0x6A6088, 1}});
    for (double x = 200; x < 1400; x += 60) {
        cairo_rectangle(cr, x + 2, deckY - 54, 56, 14);
        verticalFill(cr, deckY - 54, deckY - 40, {{0, 0xF4E8D4, 1}, {1, 0x8A80A0, 1}});
        setColor(cr, 0x3E3860, 0.6);
        cairo_rectangle(cr, x + 58, deckY - 40, 2, 40);
        cairo_fill(cr);
    }
    for (int i = 0; i < 90; ++i) {
        ellipsePath(cr, dice.range(200, 1400), deckY - 52 + dice.range(-4, 4), dice.range(5, 14), dice.range(2.5, 5));
        setColor(cr, mix(tone::moss, tone::mossLight, dice.unit()), 0.85);
        cairo_fill(cr);
    }
    for (double lx : {230.0}) {
        cairo_rectangle(cr, lx - 14, deckY - 140, 28, 90);
        linearFill(cr, lx - 14, 0, lx + 14, 0, {{0, 0xD8D0E0, 1}, {1, 0x6A6088, 1}});
        cairo_rectangle(cr, lx - 24, deckY - 146, 48, 12);
        cairo_rectangle(cr, lx - 22, deckY - 60, 44, 10);
        setColor(cr, 0x8A80A0);
        cairo_fill(cr);
        cairo_move_to(cr, lx - 34, deckY - 146);
        cairo_line_to(cr, lx, deckY - 178);
        cairo_line_to(cr, lx + 34, deckY - 146);
        cairo_close_path(cr);
        verticalFill(cr, deckY - 178, deckY - 146, {{0, 0xB8AEC4, 1}, {1, 0x5E5884, 1}});
        cairo_rectangle(cr, lx - 8, deckY - 126, 16, 22);
        setColor(cr, tone::lamp);
        cairo_fill(cr);
        glow(cr, lx, deckY - 116, 50, {{0, tone::lamp, 0.45}, {1, tone::lamp, 0}});
    }
    // A young fir by the bridge's shaded end.
    fir(cr, 1385, deckY - 20, 260, 0x2E4A44, 0x9AB07C, -1);
    for (double x = archL + 30; x < archR - 20; x += dice.range(40, 80))
        vine(cr, dice, x, archCurve(x) - 30, dice.range(60, 160), 0x2E4A44, tone::mossLight);
    for (double x : {260.0, 420.0, 1180.0, 1340.0, 700.0, 960.0})
        vine(cr, dice, x, deckY - 40, dice.range(80, 180), 0x2E4A44, tone::mossLight);
    // A heron standing on a rock downstream, watching the water.
    {
        const double hx = 1090, hy = 842;
        setColor(cr, 0x2A2333);
        cairo_set_line_width(cr, 2.5);
        cairo_move_to(cr, hx - 4, hy);
        cairo_line_to(cr, hx - 2, hy - 44);
        cairo_move_to(cr, hx + 6, hy);
        cairo_line_to(cr, hx + 4, hy - 44);
        cairo_stroke(cr);
        ellipsePath(cr, hx, hy - 60, 30, 18);
        verticalFill(cr, hy - 78, hy - 42, {{0, 0xF4F0F4, 1}, {1, 0xA8A8C0, 1}});
        cairo_move_to(cr, hx - 22, hy - 66);
        cairo_line_to(cr, hx + 30, hy - 58);
        cairo_line_to(cr, hx + 44, hy - 44);
        cairo_close_path(cr);
        setColor(cr, 0x6A6888);
        cairo_fill(cr);
        setColor(cr, 0xE8E8F0);
        cairo_set_line_width(cr, 7);
        cairo_move_to(cr, hx - 20, hy - 70);
        cairo_curve_to(cr, hx - 36, hy - 90, hx - 14, hy - 104, hx - 28, hy - 120);
        cairo_stroke(cr);
        ellipsePath(cr, hx - 30, hy - 124, 9, 7);
        cairo_fill(cr);
        cairo_move_to(cr, hx - 36, hy - 126);
        cairo_line_to(cr, hx - 62, hy - 120);
        cairo_line_to(cr, hx - 36, hy - 120);
        cairo_close_path(cr);
        setColor(cr, color::gold);
        cairo_fill(cr);
        setColor(cr, 0x2A2333);
        cairo_set_line_width(cr, 2);
        cairo_move_to(cr, hx - 26, hy - 128);
        cairo_line_to(cr, hx - 10, hy - 132);
        cairo_stroke(cr);
    }
    // Near banks: ferns, flowers and a few dragonflies over the water.
    for (auto [x, y, sz] : {std::tuple{60.0, 1108.0, 170.0},
                            {300.0, 1108.0, 110.0},
                            {1300.0, 1108.0, 110.0},
                            {1550.0, 1108.0, 170.0},
                            {140.0, 900.0, 110.0},
                            {1470.0, 890.0, 110.0}})
        fernClump(cr, dice, x, y, sz, tone::fern, tone::mossLight);
    for (int i = 0; i < 60; ++i) {
        double x = i % 2 ? dice.range(0, 330) : dice.range(1270, W);
        flower(cr, x, dice.range(880, 1100), dice.range(3, 6), i % 3 ? color::rose : color::cream, color::gold);
    }
    for (auto [x, y] : {std::pair{620.0, 820.0}, {980.0, 790.0}, {840.0, 960.0}}) {
        setColor(cr, 0x3A3560);
        cairo_set_line_width(cr, 2);
        cairo_move_to(cr, x - 12, y);
        cairo_line_to(cr, x + 12, y);
        cairo_stroke(cr);
        for (int side : {-1, 1}) {
            ellipsePath(cr, x - 2, y + side * 7, 3, 8);
            setColor(cr, color::sky, 0.7);
            cairo_fill(cr);
            ellipsePath(cr, x + 4, y + side * 6, 2.5, 6);
            cairo_fill(cr);
        }
    }
    for (int i = 0; i < 40; ++i)
        firefly(cr, dice.range(500, 1100), dice.range(480, 680), dice.range(1, 2), dice.range(0.3, 0.6));
    darkenEdges(cr, 0.4, color::night);
}

// A round paper lantern hanging at (x, y) from a string to (x, top), glowing in its colour.
void paperLantern(cairo_t* cr, double x, double y, double r, double top, uint32_t paper) {
    setColor(cr, 0x2A2333, 0.9);
    cairo_set_line_width(cr, 1.5);
    cairo_move_to(cr, x, top);
    cairo_line_to(cr, x, y - r);
    cairo_stroke(cr);
    glow(cr, x, y, r * 4.5, {{0, paper, 0.4}, {0.4, paper, 0.14}, {1, paper, 0}});
    ellipsePath(cr, x, y, r, r * 1.1);
    cairo_pattern_t* p = cairo_pattern_create_radial(x - r * 0.2, y - r * 0.2, 0, x, y, r * 1.1);
    addStop(p, 0, 0xFFFBEA);
    addStop(p, 0.5, mix(paper, 0xFFFBEA, 0.4));
    addStop(p, 1, mix(paper, color::amber, 0.4));
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    // Ribs of the paper, and the dark caps top and bottom.
    setColor(cr, mix(paper, color::amber, 0.6), 0.6);
    cairo_set_line_width(cr, 1);
    for (int k = 1; k < 5; ++k) {
        double yy = y - r * 1.1 + k * r * 2.2 / 5;
        double half = r * std::sqrt(std::max(0.0, 1 - std::pow((yy - y) / (r * 1.1), 2)));
        cairo_move_to(cr, x - half, yy);
        cairo_line_to(cr, x + half, yy);
    }
    cairo_stroke(cr);
    setColor(cr, 0x3A2F2A);
    cairo_rectangle(cr, x - r * 0.45, y - r * 1.18, r * 0.9, r * 0.2);
    cairo_rectangle(cr, x - r * 0.45, y + r * 0.98, r * 0.9, r * 0.2);
    cairo_fill(cr);
    setColor(cr, color::rose, 0.8);
    cairo_move_to(cr, x, y + r * 1.18);
    cairo_line_to(cr, x, y + r * 1.6);
    cairo_stroke(cr);
}

// A carved rune: a few strokes from a small set of shapes, cut into the bark and glowing.
void rune(cairo_t* cr, Dice& dice, double x, double y, double s) {
    cairo_new_path(cr);
    switch (int(dice.unit() * 5)) {
        case 0:  // a diamond with a tail
            cairo_move_to(cr, x, y - s);
            cairo_line_to(cr, x + s * 0.6, y);
            cairo_line_to(cr, x, y + s * 0.5);
            cairo_line_to(cr, x - s * 0.6, y);
            cairo_close_path(cr);
            cairo_move_to(cr, x, y + s * 0.5);
            cairo_line_to(cr, x, y + s);
            break;
        case 1:  // a staff with two branches
            cairo_move_to(cr, x, y - s);
            cairo_line_to(cr, x, y + s);
            cairo_move_to(cr, x, y - s * 0.3);
            cairo_line_to(cr, x + s * 0.6, y - s * 0.8);
            cairo_move_to(cr, x, y + s * 0.2);
            cairo_line_to(cr, x - s * 0.6, y - s * 0.3);
            break;
        case 2:  // a circle crossed
            cairo_new_sub_path(cr);
            cairo_arc(cr, x, y, s * 0.55, 0, 2 * kPi);
            cairo_move_to(cr, x - s * 0.8, y + s * 0.8);
            cairo_line_to(cr, x + s * 0.8, y - s * 0.8);
            break;
        case 3:  // an arrow of two chevrons
            cairo_move_to(cr, x - s * 0.6, y - s * 0.1);
            cairo_line_to(cr, x, y - s * 0.8);
            cairo_line_to(cr, x + s * 0.6, y - s * 0.1);
            cairo_move_to(cr, x - s * 0.6, y + s * 0.7);
            cairo_line_to(cr, x, y);
            cairo_line_to(cr, x + s * 0.6, y + s * 0.7);
            break;
        default:  // a crescent over a bar
            cairo_arc(cr, x, y - s * 0.2, s * 0.6, 0.2, kPi - 0.2);
            cairo_move_to(cr, x - s * 0.7, y + s * 0.8);
            cairo_line_to(cr, x + s * 0.7, y + s * 0.8);
            break;
    }
    cairo_path_t* strokes = cairo_copy_path(cr);
    setColor(cr, color::gold, 0.25);
    cairo_set_line_width(cr, s * 0.5);
    cairo_stroke(cr);
    cairo_append_path(cr, strokes);
    setColor(cr, 0xFFE8A8, 0.95);
    cairo_set_line_width(cr, std::max(1.5, s * 0.16));
    cairo_stroke(cr);
    cairo_path_destroy(strokes);
}

// A root: from the trunk's foot (x0, y0) out to its tip (x1, y1), humped `lift` above the
// straight line, tapering from `width` to a point; lit along its back.
void root(cairo_t* cr, double x0, double y0, double x1, double y1, double lift, double width, uint32_t dark,
          uint32_t lit) {
    auto centre = [&](double t) {
        return std::pair{x0 + (x1 - x0) * t, y0 + (y1 - y0) * t - std::sin(t * kPi) * lift * (1 - 0.3 * t)};
    };
    auto half = [&](double t) { return width / 2 * std::pow(1 - t, 0.7) + 1; };
    cairo_new_path(cr);
    for (int i = 0; i <= 24; ++i) {
        auto [x, y] = centre(i / 24.0);
        cairo_line_to(cr, x, y - half(i / 24.0));
    }
    for (int i = 24; i >= 0; --i) {
        auto [x, y] = centre(i / 24.0);
        cairo_line_to(cr, x, y + half(i / 24.0) * 1.3);
    }
    cairo_close_path(cr);
    double top = std::min(y0, y1) - lift - width / 2;
    verticalFill(cr, top, std::max(y0, y1) + width,
                 {{0, mix(dark, lit, 0.35), 1}, {0.5, dark, 1}, {1, mix(dark, color::night, 0.5), 1}});
    // Furrows running along the root, then the light on its back.
    for (double off : {-0.5, -0.1, 0.3, 0.7}) {
        cairo_new_path(cr);
        for (int i = 2; i <= 20; ++i) {
            auto [x, y] = centre(i / 24.0);
            cairo_line_to(cr, x, y + off * half(i / 24.0) + std::sin(i * 1.7 + off * 5) * 2);
        }
        setColor(cr, mix(dark, color::night, 0.6), 0.55);
        cairo_set_line_width(cr, std::max(1.0, width * 0.04));
        cairo_stroke(cr);
    }
    cairo_new_path(cr);
    for (int i = 0; i <= 20; ++i) {
        auto [x, y] = centre(i / 24.0);
        cairo_line_to(cr, x, y - half(i / 24.0) + 2);
    }
    setColor(cr, lit, 0.45);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
}

// k05: the forest's great old tree at nightfall. Lanterns hang from its roots and lower
// boughs, runes glow in its bark, and a warm light shines out of the hollow at its foot.
void paintAncientTree(cairo_t* cr) {
    Dice dice(0x4B05);
    const uint32_t bark = 0x4A3E5A, barkLit = 0xC8A0A0;
    const double hollowX = 800, hollowTop = 610, hollowBase = 905;
    // Dusk in the wood behind: a blue haze with trunks fading into it and stars above.
    cairo_rectangle(cr, 0, 0, W, H);
    verticalFill(cr, 0, 900, {{0, color::night, 1}, {0.35, 0x2E3460, 1}, {0.75, 0x4A5484, 1}, {1, 0x3A4068, 1}});
    stars(cr, dice, 0, 300, 160, 0.9);
    // A young moon low in a gap of the canopy on the right.
    glow(cr, 1290, 250, 160, {{0, 0xE8ECF8, 0.35}, {1, color::sky, 0}});
    cairo_new_sub_path(cr);
    cairo_arc(cr, 1290, 250, 34, 0, 2 * kPi);
    cairo_new_sub_path(cr);
    cairo_arc_negative(cr, 1304, 240, 30, 2 * kPi, 0);
    setColor(cr, 0xFFFBEA);
    cairo_fill(cr);
    for (int i = 0; i < 30; ++i) {
        double x = dice.range(0, W);
        if (std::abs(x - 800) < 380) continue;
        trunk(cr, dice, x, 860, -20, dice.range(16, 40), dice.range(-10, 10), {0x3E4470, 0x8C9CC8, -1, 0.3});
    }
    mist(cr, dice, 780, 120, 0x8C9CC8, 0.35);
    treeline(cr, dice, -40, W + 40, 880, 160, 40, 0x2A3050, 0x222842, 0x6A7AA8, 0);
    // The ground: moss in the lantern light, a path of flat stones to the hollow.
    cairo_rectangle(cr, 0, 860, W, H - 860);
    verticalFill(cr, 860, H, {{0, 0x3A4A58, 1}, {1, 0x1E2434, 1}});
    for (int i = 0; i < 1200; ++i) {
        double x = dice.range(0, W), y = dice.range(860, H);
        double warm = std::max(0.0, 1 - std::hypot(x - hollowX, (y - 920) * 2.2) / 700);
        ellipsePath(cr, x, y, dice.range(2, 7), dice.range(1.2, 3));
        setColor(cr, mix(mix(tone::leaf, tone::moss, dice.unit()), color::gold, warm * 0.45), 0.55);
        cairo_fill(cr);
    }
    glow(cr, hollowX, 930, 420, {{0, tone::lamp, 0.35}, {0.5, color::amber, 0.12}, {1, color::amber, 0}});
    for (int i = 0; i < 7; ++i) {
        double t = i / 6.0;
        double x = hollowX + std::sin(t * 2.4) * 40 - t * 20, y = 930 + t * 170;
        ellipsePath(cr, x, y, 34 + t * 30, 8 + t * 8);
        setColor(cr, mix(tone::stone, 0xE8C89A, 0.5 - t * 0.35));
        cairo_fill(cr);
        ellipsePath(cr, x - 2, y - 2, 30 + t * 28, 5 + t * 6);
        setColor(cr, mix(tone::stoneLight, 0xFFE0A8, 0.5 - t * 0.3), 0.9);
        cairo_fill(cr);
    }
    // Roots crawling out over the ground, left and right.
    struct R {
        double x0, y0, x1, y1, lift, w;
    };
    for (const R& r :
         {R{660, 880, 30, 840, 110, 120}, R{640, 920, 250, 1108, 60, 100}, R{700, 930, 470, 1108, 10, 60},
          R{940, 880, 1580, 850, 110, 120}, R{960, 920, 1360, 1108, 60, 100}, R{900, 930, 1130, 1108, 10, 60},
          R{640, 900, 120, 1000, 70, 80}, R{960, 900, 1500, 1000, 70, 80}})
        root(cr, r.x0, r.y0, r.x1, r.y1, r.lift, r.w, bark, barkLit);
    // Boughs spreading from the trunk into the canopy.
    branch(cr, 640, 220, 60, 120, -50, 80, mix(bark, color::night, 0.3));
    branch(cr, 980, 200, 1560, 140, 50, 80, mix(bark, color::night, 0.3));
    branch(cr, 620, 400, 180, 380, -30, 46, mix(bark, color::night, 0.3));
    branch(cr, 990, 420, 1480, 470, 24, 46, mix(bark, color::night, 0.3));
    // The great trunk, flaring wide at its foot.
    auto trunkShape = [&] {
        cairo_move_to(cr, 420, 930);
        cairo_curve_to(cr, 560, 860, 600, 700, 610, 520);
        cairo_curve_to(cr, 620, 320, 560, 120, 600, -20);
        cairo_line_to(cr, 1010, -20);
        cairo_curve_to(cr, 1040, 120, 980, 320, 990, 520);
        cairo_curve_to(cr, 1000, 700, 1050, 860, 1190, 930);
        cairo_close_path(cr);
    };
    trunkShape();
    linearFill(cr, 420, 0, 1190, 0,
               {{0, mix(bark, 0x8C9CC8, 0.35), 1},
                {0.25, bark, 1},
                {0.7, mix(bark, color::night, 0.3), 1},
                {1, mix(bark, color::night, 0.6), 1}});
    cairo_save(cr);
    trunkShape();
    cairo_clip(cr);
    // Twisting furrows up the bark.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 70; ++i) {
        double u = dice.range(0, 1);
        double y0 = dice.range(-20, 900), len = dice.range(120, 420);
        bool light = dice.unit() < 0.35;
        setColor(cr, light ? mix(bark, 0x8C9CC8, 0.5) : mix(bark, color::night, 0.6), light ? 0.4 : 0.7);
        cairo_set_line_width(cr, dice.range(2, 7));
        for (int k = 0; k <= 16; ++k) {
            double y = y0 + len * k / 16.0;
            double halfW = 200 + std::max(0.0, y - 520) * 0.9;
            double x = 800 + (u * 2 - 1) * halfW + 18 * std::sin(y / 70 + u * 9);
            if (k == 0)
                cairo_move_to(cr, x, y);
            else
                cairo_line_to(cr, x, y);
        }
        cairo_stroke(cr);
    }
    // Warm light from the hollow and the lanterns climbing the lower bark.
    glow(cr, hollowX, hollowBase, 420, {{0, tone::lamp, 0.45}, {0.5, color::amber, 0.15}, {1, color::amber, 0}});
    // Knots, moss and the cool rim where the sky lights the left side.
    for (auto [x, y, r] : {std::tuple{700.0, 200.0, 22.0}, {900.0, 380.0, 18.0}, {680.0, 470.0, 14.0}}) {
        ellipsePath(cr, x, y, r, r * 1.4);
        setColor(cr, mix(bark, color::night, 0.6));
        cairo_fill(cr);
        ellipsePath(cr, x - r * 0.2, y - r * 0.2, r * 0.5, r * 0.8);
        setColor(cr, mix(bark, color::night, 0.85));
        cairo_fill(cr);
    }
    for (int i = 0; i < 120; ++i) {
        double y = dice.range(500, 920);
        double x = 600 + (y - 500) * -0.35 + dice.range(-20, 30);
        ellipsePath(cr, x, y, dice.range(5, 12), dice.range(3, 6));
        setColor(cr, mix(tone::moss, tone::mossLight, dice.unit()), 0.7);
        cairo_fill(cr);
    }
    cairo_restore(cr);
    // The hollow: an arched opening full of warm light, with a little carved shrine inside.
    auto hollow = [&] {
        cairo_move_to(cr, hollowX - 95, hollowBase);
        cairo_curve_to(cr, hollowX - 110, 760, hollowX - 70, hollowTop, hollowX, hollowTop);
        cairo_curve_to(cr, hollowX + 70, hollowTop, hollowX + 110, 760, hollowX + 95, hollowBase);
        cairo_close_path(cr);
    };
    hollow();
    verticalFill(cr, hollowTop, hollowBase, {{0, 0x8A5A3E, 1}, {0.4, color::amber, 1}, {1, 0xFFE8B0, 1}});
    cairo_save(cr);
    hollow();
    cairo_clip(cr);
    glow(cr, hollowX, 840, 140, {{0, 0xFFFBEA, 0.9}, {0.5, tone::lamp, 0.5}, {1, tone::lamp, 0}});
    // A small carved figure on a step, and candles either side of it.
    cairo_rectangle(cr, hollowX - 70, 872, 140, 33);
    setColor(cr, 0x7A5040);
    cairo_fill(cr);
    carvedOwl(cr, hollowX, 872, 30, 0xA07858);
    for (double cx : {hollowX - 50, hollowX + 50}) {
        cairo_rectangle(cr, cx - 5, 846, 10, 26);
        setColor(cr, color::cream);
        cairo_fill(cr);
        glow(cr, cx, 838, 22, {{0, 0xFFFBEA, 1}, {0.3, tone::lamp, 0.6}, {1, tone::lamp, 0}});
    }
    cairo_restore(cr);
    hollow();
    setColor(cr, mix(bark, color::night, 0.5));
    cairo_set_line_width(cr, 12);
    cairo_stroke(cr);
    // Moss and grass where the trunk meets the ground, either side of the path.
    for (auto [x0, x1] : {std::pair{400.0, 735.0}, {865.0, 1210.0}}) {
        for (int i = 0; i < 60; ++i) {
            double x = dice.range(x0, x1);
            ellipsePath(cr, x, 934 + dice.range(-6, 6), dice.range(8, 20), dice.range(4, 8));
            setColor(cr, mix(tone::leaf, tone::moss, dice.unit()), 0.9);
            cairo_fill(cr);
        }
        grass(
            cr, dice, x0, x1, [](double) { return 930.0; }, 160, 30, 0x2E3A44, 0x9AB08C);
    }
    // Runes around the hollow's arch and in a band up the trunk.
    for (int k = 0; k < 11; ++k) {
        double a = kPi + kPi * (k + 0.5) / 11;
        rune(cr, dice, hollowX + std::cos(a) * 150, 770 + std::sin(a) * 200, 13);
    }
    for (int k = 0; k < 7; ++k) rune(cr, dice, 700 + k * 34, 300 + 12 * std::sin(k), 12);
    for (int k = 0; k < 5; ++k) rune(cr, dice, 740 + k * 32, 120 + 10 * std::cos(k), 11);
    struct M {
        double x, y, rx, ry;
    };
    for (const M& m : {M{120, 60, 280, 140}, M{480, 20, 260, 100}, M{820, -10, 240, 80}, M{1160, 30, 260, 110},
                       M{1500, 80, 260, 150}, M{200, 330, 150, 70}, M{1420, 340, 150, 70}})
        leafMass(cr, dice, m.x, m.y, m.rx, m.ry, color::night, 0x7A8CB8, 300, -200);
    // A garland of small lanterns sagging between the left boughs.
    {
        auto sag = [](double t) { return std::pair{150 + t * 420, 150 + t * 240 + 90 * std::sin(t * kPi)}; };
        setColor(cr, 0x2A2333, 0.9);
        cairo_set_line_width(cr, 1.5);
        for (int i = 0; i <= 20; ++i) {
            auto [x, y] = sag(i / 20.0);
            cairo_line_to(cr, x, y);
        }
        cairo_stroke(cr);
        for (int i = 1; i < 8; ++i) {
            auto [x, y] = sag(i / 8.0);
            paperLantern(cr, x, y + 18, 9, y, i % 2 ? color::rose : color::gold);
        }
    }
    // A rope swing hanging from the right bough.
    {
        setColor(cr, 0xC8A078);
        cairo_set_line_width(cr, 2.5);
        for (double x : {1250.0, 1320.0}) {
            cairo_move_to(cr, x, 446 + (x - 1250) * 0.1);
            cairo_line_to(cr, x + 6, 720);
        }
        cairo_stroke(cr);
        cairo_rectangle(cr, 1240, 718, 100, 12);
        verticalFill(cr, 718, 730, {{0, 0xD8A878, 1}, {1, 0x5A4048, 1}});
    }
    // Lanterns: on strings from the boughs and perched on the roots' arches.
    for (auto [x, y, r, top, c] : {std::tuple{240.0, 470.0, 22.0, 385.0, tone::lamp},
                                   {1150.0, 530.0, 22.0, 438.0, tone::lamp},
                                   {1420.0, 560.0, 16.0, 462.0, color::rose},
                                   {1480.0, 300.0, 18.0, 160.0, color::gold},
                                   {330.0, 850.0, 20.0, 780.0, tone::lamp},
                                   {1270.0, 850.0, 20.0, 780.0, tone::lamp},
                                   {170.0, 860.0, 16.0, 800.0, color::rose},
                                   {1430.0, 856.0, 16.0, 796.0, color::rose}})
        paperLantern(cr, x, y, r, top, c);
    // Near ground: ferns, mushrooms, flowers, and fireflies drifting about the light.
    for (auto [x, y, sz] : {std::tuple{60.0, 1108.0, 150.0},
                            {400.0, 1108.0, 100.0},
                            {1220.0, 1108.0, 100.0},
                            {1550.0, 1108.0, 150.0},
                            {700.0, 960.0, 60.0},
                            {910.0, 966.0, 60.0}})
        fernClump(cr, dice, x, y, sz, 0x2E4A4A, 0x9AB08C);
    // A cairn of flat stones on the left, a carving of a bear on the right.
    for (int k = 0; k < 5; ++k) {
        double w = 56 - k * 9;
        rock(cr, dice, 330 + dice.range(-4, 4), 1040 - k * 16, w, 14, tone::stone, 0xE8C89A, 1, k == 4 ? 0.8 : 0);
    }
    carvedBear(cr, 1280, 1040, 50, 0x9A7058);
    for (auto [x, y, sz, c] : {std::tuple{560.0, 1000.0, 30.0, tone::capRed},
                               {590.0, 1010.0, 20.0, color::amber},
                               {1030.0, 1010.0, 26.0, tone::capRed},
                               {250.0, 1060.0, 22.0, color::amber},
                               {1380.0, 1060.0, 24.0, tone::capRed}})
        mushroom(cr, x, y, sz, c, 0);
    for (int i = 0; i < 70; ++i) {
        double x = dice.range(0, W), y = dice.range(980, H);
        if (std::abs(x - hollowX) < 180) continue;
        flower(cr, x, y, dice.range(3, 6), i % 3 ? color::rose : color::cream, color::gold, 0.8);
    }
    for (int i = 0; i < 110; ++i)
        firefly(cr, dice.range(0, W), dice.range(200, H), dice.range(1.2, 2.8), dice.range(0.4, 1));
    darkenEdges(cr, 0.45, color::night);
}

// A range of hills from x0 to x1 along y = base - amp * (waves), filled down to `floor`. Over
// `taper` pixels at its ends (left end if taperLeft, right end if taperRight) it sinks to `shore`.
struct HillRange {
    double x0, x1, base, amp, seed, floor, shore, taper;
    bool taperLeft, taperRight;
};
void hills(cairo_t* cr, const HillRange& h, uint32_t top, uint32_t bottom) {
    // A tapered end meets the shore, and from there the coast wanders down towards the viewer.
    auto coast = [&](double end, double dir) {
        std::vector<Point> pts;
        for (int i = 0; i <= 16; ++i) {
            double u = i / 16.0;
            pts.push_back({end - dir * (h.taper * std::pow(u, 1.4) + 10 * std::sin(u * 9)),
                           h.shore + (h.floor - h.shore) * std::pow(u, 0.8)});
        }
        return pts;
    };
    std::vector<Point> leftCoast = h.taperLeft ? coast(h.x0, -1) : std::vector<Point>{{h.x0, h.floor}};
    std::vector<Point> rightCoast = h.taperRight ? coast(h.x1, 1) : std::vector<Point>{{h.x1, h.floor}};
    cairo_new_path(cr);
    for (auto it = leftCoast.rbegin(); it != leftCoast.rend(); ++it) cairo_line_to(cr, it->x, it->y);
    for (double x = h.x0; x <= h.x1 + 8; x += 8) {
        double y = h.base - h.amp * (0.55 * std::sin(x / 190.0 + h.seed) + 0.3 * std::sin(x / 83.0 + h.seed * 2.3) +
                                     0.15 * std::sin(x / 31.0 + h.seed * 4.1));
        double rise = 1;
        if (h.taperLeft) rise = std::min(rise, (x - h.x0) / h.taper);
        if (h.taperRight) rise = std::min(rise, (h.x1 - x) / h.taper);
        rise = std::clamp(rise, 0.0, 1.0);
        rise = rise * rise * (3 - 2 * rise);
        cairo_line_to(cr, std::min(x, h.x1), h.shore + (y - h.shore) * rise);
    }
    for (const Point& p : rightCoast) cairo_line_to(cr, p.x, p.y);
    cairo_close_path(cr);
    verticalFill(cr, h.base - h.amp, h.floor, {{0, top, 1}, {1, bottom, 1}});
    // A pale line of beach along each coast.
    for (const auto* c : {&leftCoast, &rightCoast}) {
        if (c->size() < 2) continue;
        cairo_new_path(cr);
        for (const Point& p : *c) cairo_line_to(cr, p.x, p.y);
        setColor(cr, 0xF8E0C8, 0.6);
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
    }
}

// A small house far off: a wall, a roof and maybe a lit window.
void cottage(cairo_t* cr, Dice& dice, double x, double y, double s, uint32_t wall, uint32_t roof) {
    cairo_rectangle(cr, x - s, y - s * 1.2, s * 2, s * 1.2);
    setColor(cr, wall);
    cairo_fill(cr);
    cairo_move_to(cr, x - s * 1.3, y - s * 1.2);
    cairo_line_to(cr, x, y - s * 2.2);
    cairo_line_to(cr, x + s * 1.3, y - s * 1.2);
    cairo_close_path(cr);
    setColor(cr, roof);
    cairo_fill(cr);
    if (dice.unit() < 0.6) {
        glow(cr, x, y - s * 0.6, s * 1.6, {{0, tone::lamp, 0.5}, {1, tone::lamp, 0}});
        setColor(cr, tone::lamp);
        cairo_rectangle(cr, x - s * 0.25, y - s * 0.8, s * 0.5, s * 0.45);
        cairo_fill(cr);
    }
}

// k06: the forest's edge at sunrise. From the last trees the land falls away into a misty
// valley with a river and villages, out to the sea where the cove's shark rock and its
// lighthouse stand against the rising sun.
void paintForestEdge(cairo_t* cr) {
    Dice dice(0x4B06);
    const double horizon = 520, sunX = 960;
    // Dawn sky: night still at the top, rose and gold over the sea.
    cairo_rectangle(cr, 0, 0, W, H);
    verticalFill(cr, 0, horizon,
                 {{0, 0x2E2A4F, 1}, {0.3, 0x5A4C80, 1}, {0.6, 0xB07A9E, 1}, {0.85, 0xF0A98A, 1}, {1, 0xF8D89A, 1}});
    stars(cr, dice, 0, 200, 120, 0.8);
    glow(cr, sunX, horizon, 800,
         {{0, 0xFFF3D6, 0.6}, {0.15, 0xF8D89A, 0.35}, {0.45, color::rose, 0.12}, {1, color::rose, 0}});
    sunRays(cr, dice, sunX, horizon, 11, 0.12, 0.04, 0.02, 0.045, 0.14);
    for (auto [x, y, w, h, light] : {std::tuple{300.0, 120.0, 380.0, 50.0, 0.2},
                                     {1300.0, 90.0, 420.0, 56.0, 0.25},
                                     {700.0, 230.0, 460.0, 34.0, 0.5},
                                     {1200.0, 300.0, 380.0, 30.0, 0.7},
                                     {420.0, 380.0, 520.0, 26.0, 0.85},
                                     {1000.0, 430.0, 600.0, 18.0, 1.0},
                                     {1480.0, 400.0, 240.0, 22.0, 0.8}})
        cloud(cr, dice, x, y, w, h, mix(0x5A4C80, 0x2E2A4F, 0.3), mix(0xB07A9E, 0xF8D89A, light), 0.9);
    for (auto [x, y, sp] : {std::tuple{560.0, 260.0, 11.0},
                            {600.0, 240.0, 9.0},
                            {626.0, 272.0, 8.0},
                            {1150.0, 200.0, 10.0},
                            {1184.0, 214.0, 7.0}})
        bird(cr, x, y, sp, 0x3A3560, 0.75);
    // The sea, with the sun's path glittering on it.
    cairo_rectangle(cr, 0, horizon, W, 200);
    verticalFill(cr, horizon, horizon + 200, {{0, 0xF0C8A0, 1}, {0.4, 0xB07A9E, 1}, {1, 0x5A4C80, 1}});
    for (int i = 0; i < 200; ++i) {
        double t = dice.unit();
        double y = horizon + 3 + t * 110;
        double x = sunX + (dice.unit() * 2 - 1) * (10 + t * 200) * dice.unit();
        double w = dice.range(6, 24);
        setColor(cr, dice.unit() < 0.4 ? 0xFFF3D6 : color::gold, dice.range(0.4, 0.9));
        cairo_rectangle(cr, x - w / 2, y, w, 1.5 + t * 2);
        cairo_fill(cr);
    }
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, W, horizon + 1);
    cairo_clip(cr);
    glow(cr, sunX, horizon + 6, 56, {{0, 0xFFFBEF, 1}, {0.85, 0xFFF0C8, 1}, {1, 0xF8D89A, 0.8}});
    cairo_restore(cr);
    // The valley: ranges of hills falling towards the sea on both sides, mist between them.
    const double floorTop = horizon + 130;
    hills(cr, {-10, 820, horizon + 40, 60, 1.2, floorTop + 40, horizon + 12, 260, false, true},
          mix(0x9A86B0, 0xF0A98A, 0.3), 0x8A7AA8);
    // The headland and its lighthouse, on the far side of the cove.
    cairo_move_to(cr, 1020, floorTop + 40);
    cairo_curve_to(cr, 1080, horizon + 60, 1110, horizon + 20, 1160, horizon + 8);
    cairo_curve_to(cr, 1200, horizon - 2, 1250, horizon, 1320, horizon + 30);
    cairo_line_to(cr, 1320, floorTop + 40);
    cairo_close_path(cr);
    verticalFill(cr, horizon, floorTop + 40, {{0, mix(0x9A86B0, 0xF0A98A, 0.3), 1}, {1, 0x8A7AA8, 1}});
    const double lx = 1222, ly = horizon + 2;
    cairo_rectangle(cr, lx - 6, ly - 40, 12, 42);
    linearFill(cr, lx - 6, 0, lx + 6, 0, {{0, color::cream, 1}, {1, 0xB8A8C8, 1}});
    cairo_rectangle(cr, lx - 6, ly - 26, 12, 6);
    setColor(cr, color::rose);
    cairo_fill(cr);
    cairo_move_to(cr, lx - 8, ly - 40);
    cairo_line_to(cr, lx, ly - 50);
    cairo_line_to(cr, lx + 8, ly - 40);
    cairo_close_path(cr);
    setColor(cr, 0x4A4068);
    cairo_fill(cr);
    glow(cr, lx, ly - 44, 34, {{0, 0xFFFBEA, 0.9}, {0.3, tone::lamp, 0.5}, {1, tone::lamp, 0}});
    hills(cr, {1250, W + 10, horizon + 50, 50, 3.1, floorTop + 40, horizon + 12, 160, false, false},
          mix(0x9A86B0, 0xF0A98A, 0.25), 0x8A7AA8);
    // The cove on the far right: the shark rock standing in the sea, the lighthouse on its headland.
    {
        // The rock: a dorsal fin rising out of the water, and a tail fin behind.
        const double rx = 960, ry = horizon + 40;
        cairo_move_to(cr, rx - 30, ry);
        cairo_curve_to(cr, rx - 16, ry - 6, rx - 4, ry - 14, rx + 2, ry - 34);
        cairo_curve_to(cr, rx + 6, ry - 18, rx + 14, ry - 6, rx + 40, ry - 4);
        cairo_line_to(cr, rx + 54, ry - 18);
        cairo_line_to(cr, rx + 50, ry);
        cairo_close_path(cr);
        linearFill(cr, rx - 30, 0, rx + 54, 0, {{0, 0x3A3458, 1}, {0.6, 0x4A4068, 1}, {1, 0x8A6A88, 1}});
        setColor(cr, color::cream, 0.6);
        cairo_rectangle(cr, rx - 36, ry, 96, 2);
        cairo_fill(cr);
    }
    mist(cr, dice, horizon + 100, 50, 0xF8E0C8, 0.3);
    // The valley floor in patchwork fields, rows growing as they come nearer.
    hills(cr, {-10, W + 10, floorTop + 20, 18, 4.4, H, floorTop, 1, false, false}, 0x8A7AA8, 0x6A5E90);
    double y = floorTop + 14;
    for (int row = 0; y < 860; ++row) {
        double h = 14 + row * 7;
        double x = -dice.range(0, 120);
        // Field edges run towards the vanishing point over the sea, so neighbours share them.
        auto below = [&](double px) { return 800 + (px - 800) * (y + h - horizon) / (y - horizon); };
        while (x < W) {
            double w = dice.range(80, 160) * (1 + row * 0.35);
            double skew = below(x) - x;
            cairo_move_to(cr, x, y);
            cairo_line_to(cr, x + w, y);
            cairo_line_to(cr, below(x + w), y + h);
            cairo_line_to(cr, below(x), y + h);
            cairo_close_path(cr);
            const uint32_t crops[] = {0xD8BC8A, 0x8EA478, 0xA890BC, 0xB8C48A, 0xC8A0A0};
            uint32_t c = mix(crops[int(dice.unit() * 5)], 0x8A7AA8, 0.45 - row * 0.05);
            verticalFill(cr, y, y + h, {{0, mix(c, 0xF8D89A, 0.25), 1}, {1, c, 1}});
            // Furrows across the nearer fields.
            if (row > 1) {
                setColor(cr, mix(c, color::night, 0.3), 0.35);
                cairo_set_line_width(cr, 1);
                double skewR = below(x + w) - x - w;
                for (double fy = y + 4; fy < y + h - 3; fy += 4 + row) {
                    double t = (fy - y) / h;
                    cairo_move_to(cr, x + 4 + skew * t, fy);
                    cairo_line_to(cr, x + w - 4 + skewR * t, fy);
                }
                cairo_stroke(cr);
            }
            x += w;
        }
        y += h;
    }
    // The river winding down the valley to the sea, shining in the dawn.
    cairo_move_to(cr, 960, horizon + 100);
    cairo_curve_to(cr, 900, horizon + 180, 1080, horizon + 220, 920, horizon + 290);
    cairo_curve_to(cr, 760, horizon + 350, 700, horizon + 380, 740, 880);
    cairo_line_to(cr, 830, 880);
    cairo_curve_to(cr, 790, horizon + 380, 840, horizon + 350, 970, horizon + 290);
    cairo_curve_to(cr, 1120, horizon + 220, 940, horizon + 180, 980, horizon + 100);
    cairo_close_path(cr);
    verticalFill(cr, horizon + 100, 880, {{0, 0xFFF0C8, 1}, {0.5, 0xF0A98A, 1}, {1, 0xB07A9E, 1}});
    // Groves and hedgerow trees, lit on the side facing the sun, and villages with morning lamps.
    for (int i = 0; i < 26; ++i) {
        double t = dice.unit();
        double gx = dice.range(0, W), gy = floorTop + 20 + t * 200;
        if (std::abs(gx - 880) < 90) continue;
        int n = 3 + int(dice.unit() * 4);
        for (int k = 0; k < n; ++k) {
            double r = (4 + t * 8) * dice.range(0.8, 1.2);
            double x = gx + k * r * 1.3 + dice.range(-3, 3), yy = gy + dice.range(-3, 3);
            ellipsePath(cr, x, yy - r * 0.5, r, r * 0.85);
            setColor(cr, mix(mix(0x5A6A6A, 0x4A4275, dice.unit()), 0x9A8AB8, 0.5 - t * 0.3));
            cairo_fill(cr);
            ellipsePath(cr, x + (sunX - x) * 0.004 * r, yy - r * 0.8, r * 0.55, r * 0.4);
            setColor(cr, mix(0x8A9A78, 0xF0A98A, 0.45), 0.7);
            cairo_fill(cr);
        }
    }
    for (auto [vx, vy, n] : {std::tuple{560.0, horizon + 240.0, 7},
                             {1200.0, horizon + 220.0, 6},
                             {820.0, horizon + 150.0, 4},
                             {260.0, horizon + 200.0, 5}}) {
        for (int i = 0; i < n; ++i)
            cottage(cr, dice, vx + dice.range(-50, 50), vy + dice.range(-14, 14),
                    dice.range(5, 8) * (vy - horizon) / 200, mix(0xE8D8C8, 0x8C80B8, 0.3),
                    mix(0xB0606A, 0x4A4275, 0.3));
    }
    for (int i = 0; i < 6; ++i)
        glow(cr, 570 + i * 14, horizon + 220 - i * 18, 14 + i * 4, {{0, 0xF0E6F0, 0.35}, {1, 0xF0E6F0, 0}});
    mist(cr, dice, floorTop + 40, 40, 0xF8E0C8, 0.25);
    // The near slope where the forest ends: grass in the first light, a path, rocks, flowers.
    cairo_move_to(cr, 0, 860);
    cairo_curve_to(cr, 300, 820, 600, 860, 800, 880);
    cairo_curve_to(cr, 1000, 900, 1300, 840, W, 800);
    cairo_line_to(cr, W, H);
    cairo_line_to(cr, 0, H);
    cairo_close_path(cr);
    verticalFill(cr, 800, H, {{0, 0x8A9A6E, 1}, {0.3, 0x5A6A58, 1}, {1, 0x2A3040, 1}});
    for (int i = 0; i < 900; ++i) {
        double x = dice.range(0, W), y = dice.range(830, H);
        ellipsePath(cr, x, y, dice.range(3, 8), dice.range(1.2, 3));
        setColor(cr, dice.unit() < 0.4 ? 0xC8C08A : mix(tone::leaf, tone::moss, dice.unit()), 0.45);
        cairo_fill(cr);
    }
    // Grass along the slope's brow, against the valley.
    const Point brow[2][4] = {{{0, 860}, {300, 820}, {600, 860}, {800, 880}},
                              {{800, 880}, {1000, 900}, {1300, 840}, {W, 800}}};
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (const auto& c : brow)
        for (int i = 0; i < 300; ++i) {
            Point p = bezier(c[0], c[1], c[2], c[3], dice.unit());
            double h = dice.range(10, 30), bend = dice.range(-8, 8);
            setColor(cr, dice.unit() < 0.3 ? mix(0x8A9A6E, 0xF8D89A, 0.6) : mix(0x4A5A4E, 0x8A9A6E, dice.unit()));
            cairo_set_line_width(cr, dice.range(1.2, 2.4));
            cairo_move_to(cr, p.x, p.y + dice.range(2, 14));
            cairo_curve_to(cr, p.x, p.y - h * 0.5, p.x + bend * 0.5, p.y - h * 0.8, p.x + bend, p.y - h);
            cairo_stroke(cr);
        }
    cairo_move_to(cr, 640, H);
    cairo_curve_to(cr, 700, 1000, 760, 940, 820, 890);
    cairo_line_to(cr, 850, 892);
    cairo_curve_to(cr, 830, 950, 880, 1010, 960, H);
    cairo_close_path(cr);
    verticalFill(cr, 880, H, {{0, 0xE8C89A, 1}, {1, 0x7A6460, 1}});
    fallenLeaves(cr, dice, 660, 920, 280, 180, 50, {color::amber, 0x8C6A3E, color::parchment}, 0.5);
    for (auto [x, y, w] : {std::tuple{470.0, 950.0, 100.0}, {1090.0, 940.0, 80.0}, {1180.0, 1000.0, 60.0}})
        rock(cr, dice, x, y, w, w * 0.45, tone::stone, 0xF8D89A, 1, 0.6);
    for (int i = 0; i < 110; ++i) {
        double x = dice.range(0, W), y = dice.range(880, H);
        if (std::abs(x - 800) < 160 && y > 940) continue;
        flower(cr, x, y, dice.range(3, 7), i % 4 == 0 ? color::cream : (i % 4 == 1 ? color::gold : color::rose),
               color::amber, 0.85);
    }
    // The last trees of the forest framing the view, rimmed with the sunrise.
    branch(cr, 170, 300, 520, 160, -30, 24, tone::barkDark);
    branch(cr, 1440, 320, 1100, 150, 30, 22, tone::barkDark);
    trunk(cr, dice, 110, H + 20, -40, 150, 24, {tone::barkDark, 0xF8C98A, 1, 0.7});
    trunk(cr, dice, 320, 900, 200, 50, -8, {tone::barkDark, 0xF8C98A, 1, 0.6});
    trunk(cr, dice, 1500, H + 20, -40, 160, -20, {tone::barkDark, 0xF8C98A, -1, 0.7});
    trunk(cr, dice, 1350, 870, 260, 46, 6, {tone::barkDark, 0xF8C98A, -1, 0.6});
    struct M {
        double x, y, rx, ry;
    };
    for (const M& m : {M{60, 80, 300, 200}, M{380, 40, 220, 110}, M{560, 150, 120, 60}, M{1540, 80, 300, 210},
                       M{1220, 40, 220, 110}, M{1060, 150, 120, 60}, M{300, 240, 120, 70}, M{1330, 260, 120, 70},
                       M{30, 420, 110, 110}, M{1580, 430, 100, 110}})
        leafMass(cr, dice, m.x, m.y, m.rx, m.ry, tone::deep, mix(0xF8C98A, tone::moss, 0.35), sunX, horizon);
    for (auto [x, y, sz] : {std::tuple{40.0, 1108.0, 160.0},
                            {260.0, 1090.0, 120.0},
                            {1360.0, 1090.0, 120.0},
                            {1570.0, 1108.0, 160.0},
                            {380.0, 910.0, 80.0},
                            {1270.0, 890.0, 80.0}})
        fernClump(cr, dice, x, y, sz, tone::fern, 0xC8C08A);
    butterfly(cr, 560, 820, 12, 0.4, color::rose);
    butterfly(cr, 1000, 800, 10, -0.3, color::gold);
    for (int i = 0; i < 30; ++i)
        firefly(cr, dice.range(200, 1400), dice.range(700, 1080), dice.range(1, 2), dice.range(0.3, 0.6));
    darkenEdges(cr, 0.4, color::night);
}

}  // namespace

std::vector<EventPicture> kurokiPictures() {
    return {
        {"c_kuroki", "k01", paintForestPath},   {"c_kuroki", "k02", paintCarverCabin},
        {"c_kuroki", "k03", paintFireflyGlade}, {"c_kuroki", "k04", paintWaterfallBridge},
        {"c_kuroki", "k05", paintAncientTree},  {"c_kuroki", "k06", paintForestEdge},
    };
}

}  // namespace content::game::event

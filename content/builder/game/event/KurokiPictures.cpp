// The forest chapter's pictures: リナ's way through 黒木's forest, from the path under the
// trees to the forest's edge above the valley. Each scene keeps the middle of its lower third
// quieter, for the story's text panel that covers it.
#include <algorithm>
#include <cmath>
#include <numbers>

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
    fillVertical(cr, 0, 720, {{0, 0x4A5680, 1}, {0.3, 0x8596C0, 1}, {0.65, 0xE4D6BA, 1}, {1, 0xB8A884, 1}});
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
    cairo_move_to(cr, 0, vanishY + 20);
    cairo_curve_to(cr, 400, vanishY + 4, 1200, vanishY - 6, W, vanishY + 26);
    cairo_line_to(cr, W, H);
    cairo_line_to(cr, 0, H);
    cairo_close_path(cr);
    fillVertical(cr, vanishY, H, {{0, 0xA7A886, 1}, {0.2, 0x6E7A62, 1}, {0.55, 0x3E4A48, 1}, {1, 0x22263A, 1}});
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
        fillVertical(cr, -24, 24, {{0, 0x9A8088, 1}, {0.5, 0x5E4A58, 1}, {1, 0x2E2638, 1}});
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
    fillVertical(cr, vanishY, H, {{0, 0xFBE9C2, 1}, {0.25, 0xD9B98E, 1}, {0.6, tone::path, 1}, {1, 0x5E4C58, 1}});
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
        lightShaft(cr, top, dice.range(30, 70), -10, bottom, dice.range(110, 200), 1000, 0xFFF3D6, dice.range(0.1, 0.2));
    }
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
    // Branches reaching over the path.
    branch(cr, 230, 300, 560, 190, -30, 22, tone::barkDark);
    branch(cr, 380, 250, 470, 120, 10, 10, tone::barkDark);
    branch(cr, 1400, 260, 1080, 170, 30, 20, tone::barkDark);
    branch(cr, 1300, 210, 1200, 80, -10, 10, tone::barkDark);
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
    for (auto [x, y, s] : {std::tuple{310.0, 1060.0, 150.0}, {470.0, 940.0, 110.0}, {80.0, 1000.0, 130.0},
                           {1230.0, 1000.0, 140.0}, {1360.0, 1080.0, 160.0}, {1150.0, 880.0, 90.0},
                           {560.0, 800.0, 70.0}, {1560.0, 1000.0, 120.0}})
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
        fillLinear(cr, px - 9, 0, px + 9, 0, {{0, 0x5A4450, 1}, {0.6, 0x8A6A58, 1}, {1, 0xC89A6E, 1}});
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
            fillVertical(cr, -18, 18, {{0, 0xD9A878, 1}, {1, 0x7A5A4E, 1}});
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
    // Motes in the sunlight and butterflies over the path.
    for (int i = 0; i < 70; ++i) {
        double x = dice.range(400, 1400), y = dice.range(150, 900);
        firefly(cr, x, y, dice.range(1, 2.2), dice.range(0.3, 0.7));
    }
    butterfly(cr, 700, 560, 12, 0.3, color::rose);
    butterfly(cr, 930, 470, 10, -0.4, color::gold);
    butterfly(cr, 1180, 640, 9, 0.1, color::sky);
    darkenEdges(cr, 0.45);
}

}  // namespace

std::vector<EventPicture> kurokiPictures() {
    return {
        {"c_kuroki", "k01", paintForestPath},
    };
}

}  // namespace content::game::event

// The first chapter's pictures: the lake town ソルメリカ, from the map maker's workshop to
// the night the great painting shatters over the rooftops.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "game/GameArt.h"
#include "game/Painter.h"
#include "game/event/ComicScenery.h"
#include "game/event/EventPictures.h"

namespace content::game::event {

namespace {

using namespace comic;

constexpr double kPi = std::numbers::pi;

// ---------------------------------------------------------------------------------------
// c01: the workshop at evening. Shelves of rolled maps on the left, the round window onto
// the lake in the middle, pinned sheets and a drawer cabinet on the right, and the big desk
// with the unrolled picture-map across the bottom, lit by the oil lamp.

namespace workshop {

constexpr double kDeskTop = 720;
constexpr double kLampX = 1330, kLampY = 660;
constexpr uint32_t kWall = 0x4A3A52;
constexpr uint32_t kWallLit = 0xB98A6A;
constexpr uint32_t kBeam = 0x2E2230;

void paintWall(cairo_t* cr, Dice& dice) {
    cairo_rectangle(cr, 0, 0, W, kDeskTop + 40);
    fillDown(cr, 0, kDeskTop, {{0, mix(kWall, color::night, 0.45), 1}, {0.5, kWall, 1}, {1, mix(kWall, kWallLit, 0.3), 1}});
    // Plaster: blotches and cracks, then the lamp's warm pool.
    for (int i = 0; i < 70; ++i) {
        double x = dice.range(0, W), y = dice.range(60, kDeskTop), r = dice.range(20, 90);
        uint32_t tint = i % 2 ? kWallLit : color::night;
        glow(cr, x, y, r, {{0, tint, dice.range(0.06, 0.14)}, {1, tint, 0}});
    }
    speckle(cr, dice, 0, 60, W, kDeskTop - 60, 1500, color::cream, 0.08);
    speckle(cr, dice, 0, 60, W, kDeskTop - 60, 900, color::night, 0.12);
    glow(cr, kLampX, kLampY, 760, {{0, 0xFFE2A6, 0.55}, {0.3, color::gold, 0.22}, {0.7, color::amber, 0.07}, {1, color::amber, 0}});
    // Wainscot boards behind the desk.
    cairo_rectangle(cr, 0, 600, W, kDeskTop - 600);
    fillDown(cr, 600, kDeskTop, {{0, kWoodDark, 1}, {1, mix(kWoodDark, color::night, 0.3), 1}});
    for (double x = 0; x < W; x += 64) {
        setColor(cr, color::night, 0.5);
        cairo_rectangle(cr, x, 606, 2, kDeskTop - 606);
        cairo_fill(cr);
        setColor(cr, color::gold, 0.12);
        cairo_rectangle(cr, x + 3, 606, 1.5, kDeskTop - 606);
        cairo_fill(cr);
    }
    setColor(cr, mix(kWood, color::gold, 0.2));
    cairo_rectangle(cr, 0, 596, W, 10);
    cairo_fill(cr);
    speckle(cr, dice, 0, 606, W, kDeskTop - 606, 500, color::gold, 0.12);
    glow(cr, kLampX, kLampY, 420, {{0, 0xFFE2A6, 0.3}, {1, color::gold, 0}});
}

void paintBeams(cairo_t* cr, Dice& dice) {
    // The ceiling beam with its pegs and hanging bundles of drying herbs and a spare map.
    cairo_rectangle(cr, 0, 0, W, 64);
    fillDown(cr, 0, 64, {{0, color::night, 1}, {0.7, kBeam, 1}, {1, mix(kBeam, kWallLit, 0.35), 1}});
    for (int i = 0; i < 40; ++i) {
        double x = dice.range(0, W), y = dice.range(6, 58);
        setColor(cr, kWood, 0.4);
        cairo_set_line_width(cr, 1.2);
        cairo_move_to(cr, x, y);
        cairo_curve_to(cr, x + 40, y + 2, x + 80, y - 2, x + dice.range(100, 200), y + 1);
        cairo_stroke(cr);
    }
    for (double x : {430.0, 1150.0}) {
        cairo_rectangle(cr, x, 0, 34, 600);
        fillAcross(cr, x, x + 34, {{0, kBeam, 1}, {0.5, mix(kBeam, kWood, 0.5), 1}, {1, kBeam, 1}});
        for (double y = 80; y < 600; y += 90) {
            setColor(cr, color::night, 0.5);
            cairo_arc(cr, x + 17, y, 3, 0, 2 * kPi);
            cairo_fill(cr);
        }
    }
    // Herb bundles.
    for (double x : {520.0, 580.0, 1060.0}) {
        setColor(cr, color::ink);
        cairo_set_line_width(cr, 1.5);
        cairo_move_to(cr, x, 64);
        cairo_line_to(cr, x, 96);
        cairo_stroke(cr);
        for (int i = 0; i < 14; ++i) {
            double a = kPi / 2 + dice.range(-0.4, 0.4), len = dice.range(40, 80);
            setColor(cr, mix(kLeaf, i % 3 ? color::night : color::gold, 0.3), 0.9);
            cairo_set_line_width(cr, dice.range(2, 4));
            cairo_move_to(cr, x, 96);
            cairo_line_to(cr, x + std::cos(a) * len, 96 + std::sin(a) * len);
            cairo_stroke(cr);
        }
        setColor(cr, color::rose);
        cairo_rectangle(cr, x - 5, 92, 10, 8);
        cairo_fill(cr);
    }
}

// A map rolled up and lying on a shelf, seen end on: a spiral of paper and its ribbon.
void rolledMapEnd(cairo_t* cr, double x, double y, double r, uint32_t paper, uint32_t ribbon) {
    glow(cr, x + 2, y + 3, r * 1.2, {{0, color::night, 0.5}, {1, color::night, 0}});
    setColor(cr, paper);
    cairo_arc(cr, x, y, r, 0, 2 * kPi);
    cairo_fill(cr);
    setColor(cr, mix(paper, color::amber, 0.5), 0.8);
    cairo_set_line_width(cr, 1);
    for (double rr = r * 0.25; rr < r; rr += r * 0.22) {
        cairo_arc(cr, x + (r - rr) * 0.1, y, rr, 0, 2 * kPi);
        cairo_stroke(cr);
    }
    setColor(cr, color::night, 0.7);
    cairo_arc(cr, x + r * 0.08, y, r * 0.18, 0, 2 * kPi);
    cairo_fill(cr);
    setColor(cr, ribbon);
    cairo_rectangle(cr, x - r - 1, y - r * 0.2, 3, r * 0.4);
    cairo_fill(cr);
}

void paintShelves(cairo_t* cr, Dice& dice) {
    const double x0 = 0, x1 = 390;
    // Frame and back.
    cairo_rectangle(cr, x0, 70, x1 - x0, 700);
    fillAcross(cr, x0, x1, {{0, color::night, 1}, {1, mix(kWoodDark, color::night, 0.4), 1}});
    const uint32_t papers[] = {color::cream, color::parchment, 0xE8D2A8, 0xF2E6C8};
    const uint32_t ribbons[] = {color::rose, color::gold, color::sky, 0x9BC49A, color::lilac};
    const uint32_t spines[] = {0x7A3E48, 0x35507A, 0x4F6B48, 0x8A6A2E, 0x5A3F6E, 0x9A5A3A};
    double shelfY[] = {200, 330, 460, 590, 720};
    for (int s = 0; s < 5; ++s) {
        double y = shelfY[s];
        double top = s == 0 ? 86 : shelfY[s - 1] + 14;
        // Each shelf holds something different: a pyramid of rolled maps, books, tubes.
        if (s == 0 || s == 2 || s == 4) {
            double r = s == 0 ? 18 : s == 2 ? 22 : 16;
            int row = 0;
            for (double yy = y - r; yy > top + r && row < 4; yy -= r * 1.75, ++row) {
                double xEnd = (s == 0 ? 190 : x1 - 30) - r * row;
                for (double xx = 24 + r + row * r; xx < xEnd; xx += r * 2.05) {
                    if (dice.unit() < 0.1) continue;
                    rolledMapEnd(cr, xx, yy, r * dice.range(0.85, 1.0), papers[int(dice.unit() * 4)],
                                 ribbons[int(dice.unit() * 5)]);
                }
            }
        } else {
            double x = 24;
            while (x < x1 - 40) {
                double bw = dice.range(14, 30), bh = dice.range(70, 112);
                if (dice.unit() < 0.12) {
                    // A leaning book.
                    cairo_save(cr);
                    cairo_translate(cr, x, y);
                    cairo_rotate(cr, 0.25);
                    cairo_rectangle(cr, 0, -bh, bw, bh);
                    setColor(cr, spines[int(dice.unit() * 6)]);
                    cairo_fill(cr);
                    cairo_restore(cr);
                    x += bw + 30;
                    continue;
                }
                uint32_t c = spines[int(dice.unit() * 6)];
                cairo_rectangle(cr, x, y - bh, bw, bh);
                fillAcross(cr, x, x + bw, {{0, mix(c, color::night, 0.4), 1}, {0.4, c, 1}, {1, mix(c, color::night, 0.5), 1}});
                setColor(cr, color::gold, 0.7);
                cairo_rectangle(cr, x + 2, y - bh + 12, bw - 4, 3);
                cairo_rectangle(cr, x + 2, y - 18, bw - 4, 3);
                cairo_fill(cr);
                x += bw + 1;
            }
        }
        // The board.
        cairo_rectangle(cr, x0, y, x1 - x0 + 10, 14);
        fillDown(cr, y, y + 14, {{0, mix(kWood, color::gold, 0.35), 1}, {1, kWoodDark, 1}});
    }
    // A globe on top of the shelf and an hourglass.
    double gx = 280, gy = 132;
    setColor(cr, kWoodDark);
    cairo_rectangle(cr, gx - 30, gy + 58, 60, 10);
    cairo_rectangle(cr, gx - 4, gy + 40, 8, 20);
    cairo_fill(cr);
    glow(cr, gx, gy, 44, {{0, color::sky, 1}, {0.8, mix(color::sky, color::indigo, 0.5), 1}, {1, color::indigo, 1}});
    setColor(cr, 0x9BC49A, 0.8);
    ellipsePath(cr, gx - 12, gy - 10, 16, 12);
    ellipsePath(cr, gx + 16, gy + 14, 10, 14);
    cairo_fill(cr);
    setColor(cr, color::gold);
    cairo_set_line_width(cr, 3);
    cairo_arc(cr, gx, gy, 50, -kPi * 0.9, kPi * 0.4);
    cairo_stroke(cr);
    // Side posts.
    for (double x : {x0, x1 - 8}) {
        cairo_rectangle(cr, x, 70, 18, 700);
        fillAcross(cr, x, x + 18, {{0, kWoodDark, 1}, {0.5, mix(kWood, color::gold, 0.25), 1}, {1, kWoodDark, 1}});
    }
}

void paintLakeWindow(cairo_t* cr, Dice& dice) {
    const double cx = 790, cy = 310, r = 200;
    // The deep reveal of the wall around the window.
    glow(cr, cx, cy, r + 60, {{0.7, color::night, 0.6}, {1, color::night, 0}});
    cairo_save(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    cairo_clip(cr);
    const double horizon = cy + 50;
    cairo_rectangle(cr, cx - r, cy - r, 2 * r, horizon - cy + r);
    fillDown(cr, cy - r, horizon,
             {{0, color::night, 1}, {0.35, color::indigo, 1}, {0.65, 0x7A5A8E, 1}, {0.88, 0xE9A08E, 1}, {1, 0xF8D89A, 1}});
    stars(cr, dice, cy - r, cy - 40, 60);
    cloud(cr, dice, cx - 90, cy - 20, 170, 26, 0x5A4C80, 0xE9A08E, 0.35);
    cloud(cr, dice, cx + 120, cy + 16, 140, 16, 0x7A5A8E, 0xF0B890, 0.4);
    // Far shore, the castle on its hill to the right.
    cairo_move_to(cr, cx - r, horizon);
    for (double x = cx - r; x <= cx + r; x += 10)
        cairo_line_to(cr, x, horizon - 14 - 10 * std::sin(x / 37.0) - 6 * std::sin(x / 13.0));
    cairo_line_to(cr, cx + r, horizon + 2);
    cairo_line_to(cr, cx - r, horizon + 2);
    cairo_close_path(cr);
    setColor(cr, 0x5E5284);
    cairo_fill(cr);
    castle(cr, dice, cx + 100, horizon + 2, 0.42, 0x3A3560, true);
    // The lake.
    cairo_rectangle(cr, cx - r, horizon, 2 * r, r);
    fillDown(cr, horizon, cy + r, {{0, 0xE8B08E, 1}, {0.3, 0x8E6E9E, 1}, {1, color::indigo, 1}});
    for (int i = 0; i < 70; ++i) {
        double t = dice.unit();
        double y = horizon + 4 + t * t * (r - 50);
        double w = 10 + t * 60 * dice.unit();
        setColor(cr, dice.unit() < 0.3 ? color::gold : color::cream, 0.2 + 0.3 * (1 - t));
        cairo_rectangle(cr, dice.range(cx - r, cx + r), y, w, 1.2 + t);
        cairo_fill(cr);
    }
    // A boat with a lantern.
    setColor(cr, color::night);
    cairo_move_to(cr, cx - 90, horizon + 60);
    cairo_line_to(cr, cx - 30, horizon + 60);
    cairo_line_to(cr, cx - 40, horizon + 70);
    cairo_line_to(cr, cx - 84, horizon + 70);
    cairo_close_path(cr);
    cairo_fill(cr);
    glow(cr, cx - 60, horizon + 50, 18, {{0, kLampCore, 0.9}, {0.3, kLamp, 0.5}, {1, kLamp, 0}});
    cairo_restore(cr);
    // The frame: a thick wooden ring and the cross of the sashes.
    cairo_set_line_width(cr, 26);
    setColor(cr, kWoodDark);
    cairo_arc(cr, cx, cy, r + 10, 0, 2 * kPi);
    cairo_stroke(cr);
    cairo_set_line_width(cr, 4);
    setColor(cr, mix(kWood, color::gold, 0.45));
    cairo_arc(cr, cx, cy, r + 22, kPi * 0.1, kPi * 0.9);
    cairo_stroke(cr);
    setColor(cr, color::gold, 0.35);
    cairo_arc(cr, cx, cy, r - 2, kPi * 0.05, kPi * 0.6);
    cairo_stroke(cr);
    cairo_set_line_width(cr, 10);
    setColor(cr, kWoodDark);
    cairo_move_to(cr, cx - r, cy);
    cairo_line_to(cr, cx + r, cy);
    cairo_move_to(cr, cx, cy - r);
    cairo_line_to(cr, cx, cy + r);
    cairo_stroke(cr);
    cairo_set_line_width(cr, 4);
    cairo_arc(cr, cx, cy, r * 0.45, 0, 2 * kPi);
    cairo_stroke(cr);
    // Sill with a flower pot and a candle.
    cairo_rectangle(cr, cx - r - 40, cy + r + 20, 2 * r + 80, 18);
    fillDown(cr, cy + r + 20, cy + r + 38, {{0, mix(kWood, color::gold, 0.4), 1}, {1, kWoodDark, 1}});
    double px = cx - 130, py = cy + r + 20;
    cairo_move_to(cr, px - 26, py - 46);
    cairo_line_to(cr, px + 26, py - 46);
    cairo_line_to(cr, px + 20, py);
    cairo_line_to(cr, px - 20, py);
    cairo_close_path(cr);
    fillAcross(cr, px - 26, px + 26, {{0, 0x8A4A3A, 1}, {0.5, 0xC07A5A, 1}, {1, 0x7A3E30, 1}});
    for (int i = 0; i < 18; ++i) {
        double a = -kPi / 2 + dice.range(-1.1, 1.1), len = dice.range(30, 70);
        double ex = px + std::cos(a) * len, ey = py - 46 + std::sin(a) * len;
        setColor(cr, mix(kLeaf, color::night, dice.range(0, 0.4)));
        cairo_set_line_width(cr, 2);
        cairo_move_to(cr, px, py - 46);
        cairo_line_to(cr, ex, ey);
        cairo_stroke(cr);
        ellipsePath(cr, ex, ey, 7, 4);
        cairo_fill(cr);
        if (i % 4 == 0) {
            setColor(cr, color::rose);
            cairo_arc(cr, ex, ey - 4, 6, 0, 2 * kPi);
            cairo_fill(cr);
            setColor(cr, color::gold);
            cairo_arc(cr, ex, ey - 4, 2, 0, 2 * kPi);
            cairo_fill(cr);
        }
    }
    double kx = cx + 150, ky = cy + r + 20;
    glow(cr, kx, ky - 62, 70, {{0, kLampCore, 0.6}, {0.3, kLamp, 0.25}, {1, kLamp, 0}});
    cairo_rectangle(cr, kx - 9, ky - 50, 18, 50);
    fillAcross(cr, kx - 9, kx + 9, {{0, color::parchment, 1}, {0.4, color::cream, 1}, {1, 0xC8B898, 1}});
    setColor(cr, kLampCore);
    cairo_move_to(cr, kx, ky - 78);
    cairo_curve_to(cr, kx + 8, ky - 64, kx + 6, ky - 54, kx, ky - 54);
    cairo_curve_to(cr, kx - 6, ky - 54, kx - 8, ky - 64, kx, ky - 78);
    cairo_fill(cr);
    setColor(cr, color::gold);
    ellipsePath(cr, kx, ky - 2, 22, 5);
    cairo_fill(cr);
}

// A sheet pinned to the wall with a little drawing on it: a coast, hills, or a compass.
void pinnedSheet(cairo_t* cr, Dice& dice, double x, double y, double w, double h, double tilt, int kind) {
    cairo_save(cr);
    cairo_translate(cr, x + w / 2, y + h / 2);
    cairo_rotate(cr, tilt);
    cairo_translate(cr, -w / 2, -h / 2);
    setColor(cr, color::night, 0.4);
    cairo_rectangle(cr, 5, 6, w, h);
    cairo_fill(cr);
    cairo_rectangle(cr, 0, 0, w, h);
    fillDown(cr, 0, h, {{0, color::cream, 1}, {1, mix(color::parchment, color::amber, 0.2), 1}});
    speckle(cr, dice, 4, 4, w - 8, h - 8, int(w * h / 120), color::amber, 0.15);
    cairo_set_line_width(cr, 2);
    setColor(cr, color::ink, 0.7);
    if (kind == 0) {
        // A coastline with the sea hatched.
        cairo_move_to(cr, w * 0.1, h * 0.2);
        for (int i = 1; i <= 8; ++i)
            cairo_line_to(cr, w * (0.1 + 0.1 * i), h * (0.2 + 0.08 * i) + dice.range(-12, 12));
        cairo_stroke(cr);
        setColor(cr, color::sky);
        for (int i = 0; i < 8; ++i) {
            double yy = h * (0.55 + 0.05 * i);
            cairo_move_to(cr, w * 0.15, yy);
            cairo_line_to(cr, w * (0.15 + 0.08 * i), yy);
        }
        cairo_stroke(cr);
        setColor(cr, color::rose);
        cairo_arc(cr, w * 0.4, h * 0.3, 5, 0, 2 * kPi);
        cairo_fill(cr);
    } else if (kind == 1) {
        // Hills and a forest.
        for (int i = 0; i < 6; ++i) {
            double tx = w * (0.15 + 0.13 * i), ty = h * (0.45 + 0.08 * (i % 2));
            setColor(cr, kLeaf, 0.8);
            cairo_move_to(cr, tx, ty - 28);
            cairo_line_to(cr, tx + 12, ty);
            cairo_line_to(cr, tx - 12, ty);
            cairo_close_path(cr);
            cairo_fill(cr);
        }
        setColor(cr, color::ink, 0.6);
        cairo_move_to(cr, w * 0.05, h * 0.8);
        cairo_curve_to(cr, w * 0.3, h * 0.6, w * 0.6, h * 0.9, w * 0.95, h * 0.7);
        cairo_stroke(cr);
    } else {
        // A compass rose.
        double cx = w / 2, cy = h / 2, r = std::min(w, h) * 0.36;
        for (int i = 0; i < 8; ++i) {
            double a = i * kPi / 4, len = i % 2 ? r * 0.55 : r;
            cairo_move_to(cr, cx, cy);
            cairo_line_to(cr, cx + std::cos(a - 0.2) * len * 0.3, cy + std::sin(a - 0.2) * len * 0.3);
            cairo_line_to(cr, cx + std::cos(a) * len, cy + std::sin(a) * len);
            cairo_close_path(cr);
            setColor(cr, i % 2 ? color::amber : color::ink, 0.8);
            cairo_fill(cr);
        }
        setColor(cr, color::rose);
        cairo_arc(cr, cx, cy, 5, 0, 2 * kPi);
        cairo_fill(cr);
    }
    // The pin.
    glow(cr, w / 2, 8, 7, {{0, color::rose, 1}, {0.7, 0xB0606A, 1}, {1, 0xB0606A, 0}});
    cairo_restore(cr);
}

void paintRightWall(cairo_t* cr, Dice& dice) {
    pinnedSheet(cr, dice, 1210, 110, 180, 130, -0.06, 0);
    pinnedSheet(cr, dice, 1030, 150, 110, 140, 0.05, 2);
    pinnedSheet(cr, dice, 1230, 280, 150, 110, 0.04, 1);
    // A cabinet of little drawers with brass pulls and paper labels.
    const double x0 = 1440, y0 = 150, cw = 170, ch = 460;
    cairo_rectangle(cr, x0, y0, cw, ch);
    fillAcross(cr, x0, x0 + cw, {{0, kWoodDark, 1}, {0.3, mix(kWood, color::gold, 0.3), 1}, {1, kWoodDark, 1}});
    for (int r = 0; r < 7; ++r)
        for (int c = 0; c < 2; ++c) {
            double dx = x0 + 10 + c * 76, dy = y0 + 12 + r * 64;
            cairo_rectangle(cr, dx, dy, 70, 56);
            fillDown(cr, dy, dy + 56, {{0, mix(kWood, color::gold, 0.25 + 0.05 * r), 1}, {1, kWood, 1}});
            setColor(cr, color::night, 0.5);
            cairo_set_line_width(cr, 1.5);
            cairo_rectangle(cr, dx, dy, 70, 56);
            cairo_stroke(cr);
            setColor(cr, color::cream, 0.85);
            cairo_rectangle(cr, dx + 18, dy + 10, 34, 14);
            cairo_fill(cr);
            setColor(cr, color::ink, 0.5);
            cairo_rectangle(cr, dx + 22, dy + 15, dice.range(12, 26), 2);
            cairo_fill(cr);
            glow(cr, dx + 35, dy + 38, 7, {{0, 0xFFF0C0, 1}, {0.6, color::gold, 1}, {1, color::amber, 0.8}});
        }
    // A pendulum clock on the wall between the sheets and the cabinet.
    const double kx = 1180, ky = 470;
    cairo_rectangle(cr, kx - 40, ky - 60, 80, 180);
    fillAcross(cr, kx - 40, kx + 40, {{0, kWoodDark, 1}, {0.5, kWood, 1}, {1, kWoodDark, 1}});
    glow(cr, kx, ky - 10, 34, {{0, color::cream, 1}, {0.85, color::parchment, 1}, {0.9, color::gold, 1}, {1, color::amber, 1}});
    setColor(cr, color::ink);
    cairo_set_line_width(cr, 3);
    cairo_move_to(cr, kx, ky - 10);
    cairo_line_to(cr, kx + 14, ky - 22);
    cairo_move_to(cr, kx, ky - 10);
    cairo_line_to(cr, kx - 4, ky + 12);
    cairo_stroke(cr);
    for (int i = 0; i < 12; ++i) {
        double a = i * kPi / 6;
        cairo_arc(cr, kx + std::cos(a) * 27, ky - 10 + std::sin(a) * 27, 1.8, 0, 2 * kPi);
        cairo_fill(cr);
    }
    setColor(cr, color::gold);
    cairo_set_line_width(cr, 2);
    cairo_move_to(cr, kx, ky + 30);
    cairo_line_to(cr, kx + 12, ky + 90);
    cairo_stroke(cr);
    glow(cr, kx + 12, ky + 96, 11, {{0, 0xFFF0C0, 1}, {0.7, color::gold, 1}, {1, color::amber, 1}});
    // The hanging brass lamp over the desk.
    setColor(cr, color::ink);
    cairo_set_line_width(cr, 2);
    cairo_move_to(cr, 980, 64);
    cairo_line_to(cr, 980, 180);
    cairo_stroke(cr);
    glow(cr, 980, 210, 120, {{0, kLampCore, 0.5}, {0.3, kLamp, 0.2}, {1, kLamp, 0}});
    cairo_move_to(cr, 950, 200);
    cairo_curve_to(cr, 950, 180, 1010, 180, 1010, 200);
    cairo_line_to(cr, 1000, 236);
    cairo_line_to(cr, 960, 236);
    cairo_close_path(cr);
    fillAcross(cr, 950, 1010, {{0, color::amber, 1}, {0.4, 0xFFE6A0, 1}, {1, 0x8A5A2A, 1}});
    glow(cr, 980, 240, 14, {{0, color::white, 1}, {1, kLamp, 0}});
}

// The unrolled picture-map: the lake, the town, the castle, the forest and the cove, with a
// dotted road through them; its two ends still rolled.
void paintDeskMap(cairo_t* cr, Dice& dice) {
    const double mw = 780, mh = 300;
    cairo_save(cr);
    cairo_translate(cr, 800, 900);
    cairo_rotate(cr, -0.025);
    cairo_translate(cr, -mw / 2, -mh / 2);
    setColor(cr, color::night, 0.45);
    cairo_rectangle(cr, 10, 14, mw, mh);
    cairo_fill(cr);
    cairo_rectangle(cr, 0, 0, mw, mh);
    fillAcross(cr, 0, mw, {{0, mix(color::parchment, color::amber, 0.25), 1}, {0.5, color::cream, 1}, {1, mix(color::parchment, color::gold, 0.35), 1}});
    speckle(cr, dice, 10, 6, mw - 20, mh - 12, 900, color::amber, 0.14);
    // The lake and its town.
    ellipsePath(cr, 300, 150, 120, 62);
    fillDown(cr, 90, 210, {{0, color::sky, 0.8}, {1, mix(color::sky, color::violet, 0.3), 0.8}});
    setColor(cr, color::ink, 0.55);
    cairo_set_line_width(cr, 2);
    ellipsePath(cr, 300, 150, 120, 62);
    cairo_stroke(cr);
    for (int i = 0; i < 9; ++i) {
        double hx = 190 + i * 14 + dice.range(-3, 3), hy = 214 + (i % 3) * 9;
        setColor(cr, i % 2 ? color::rose : 0xC07A5A, 0.8);
        cairo_move_to(cr, hx - 6, hy);
        cairo_line_to(cr, hx, hy - 8);
        cairo_line_to(cr, hx + 6, hy);
        cairo_close_path(cr);
        cairo_fill(cr);
        setColor(cr, color::parchment);
        cairo_rectangle(cr, hx - 4, hy, 8, 7);
        cairo_fill(cr);
    }
    // Castle on its hill above the lake.
    castle(cr, dice, 430, 92, 0.2, mix(color::ink, color::violet, 0.4), false);
    // Forest.
    for (int i = 0; i < 16; ++i) {
        double tx = 470 + (i % 5) * 24 + dice.range(-5, 5), ty = 150 + (i / 5) * 26;
        setColor(cr, mix(kLeaf, color::ink, 0.2), 0.75);
        cairo_move_to(cr, tx, ty - 22);
        cairo_line_to(cr, tx + 10, ty);
        cairo_line_to(cr, tx - 10, ty);
        cairo_close_path(cr);
        cairo_fill(cr);
    }
    // The sea and the shark rock at the right edge.
    cairo_move_to(cr, 640, 0);
    cairo_curve_to(cr, 610, 80, 680, 160, 630, mh);
    cairo_line_to(cr, mw, mh);
    cairo_line_to(cr, mw, 0);
    cairo_close_path(cr);
    setColor(cr, color::sky, 0.55);
    cairo_fill(cr);
    for (int i = 0; i < 10; ++i) {
        double wy = 20 + i * 28;
        setColor(cr, color::violet, 0.4);
        cairo_set_line_width(cr, 1.5);
        cairo_move_to(cr, 680 + (i % 2) * 20, wy);
        cairo_curve_to(cr, 690, wy - 5, 700, wy + 5, 710 + (i % 2) * 20, wy);
        cairo_stroke(cr);
    }
    setColor(cr, color::ink, 0.7);
    cairo_move_to(cr, 690, 200);
    cairo_line_to(cr, 712, 150);
    cairo_line_to(cr, 730, 200);
    cairo_close_path(cr);
    cairo_fill(cr);
    // The dotted road and the map's frame and compass.
    setColor(cr, 0xB0505A, 0.75);
    cairo_set_line_width(cr, 3);
    double dash[] = {6, 8};
    cairo_set_dash(cr, dash, 2, 0);
    cairo_move_to(cr, 250, 230);
    cairo_curve_to(cr, 380, 290, 460, 220, 520, 250);
    cairo_curve_to(cr, 580, 280, 620, 200, 700, 230);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
    setColor(cr, color::amber, 0.7);
    cairo_set_line_width(cr, 3);
    cairo_rectangle(cr, 12, 10, mw - 24, mh - 20);
    cairo_stroke(cr);
    for (int i = 0; i < 4; ++i) {
        double a = i * kPi / 2 - kPi / 2;
        cairo_move_to(cr, 80, 70);
        cairo_line_to(cr, 80 + std::cos(a + 0.4) * 12, 70 + std::sin(a + 0.4) * 12);
        cairo_line_to(cr, 80 + std::cos(a) * 40, 70 + std::sin(a) * 40);
        cairo_close_path(cr);
        setColor(cr, i == 0 ? 0xB0505A : color::ink, 0.7);
        cairo_fill(cr);
    }
    cairo_restore(cr);
    // The rolled ends, as cylinders at the two short sides.
    for (double ex : {800 - mw / 2 - 10, 800 + mw / 2 + 10}) {
        double ey = 900 + (ex < 800 ? 10 : -10);
        cairo_rectangle(cr, ex - 22, ey - mh / 2 - 8, 44, mh + 16);
        fillAcross(cr, ex - 22, ex + 22, {{0, mix(color::parchment, color::amber, 0.5), 1}, {0.35, color::cream, 1}, {1, mix(color::parchment, color::ink, 0.35), 1}});
        setColor(cr, color::rose);
        cairo_rectangle(cr, ex - 22, ey - 10, 44, 12);
        cairo_fill(cr);
    }
}

void paintDesk(cairo_t* cr, Dice& dice) {
    cairo_move_to(cr, 20, kDeskTop);
    cairo_line_to(cr, W - 20, kDeskTop);
    cairo_line_to(cr, W + 200, H);
    cairo_line_to(cr, -200, H);
    cairo_close_path(cr);
    fillDown(cr, kDeskTop, H, {{0, mix(kWood, color::gold, 0.3), 1}, {0.4, kWood, 1}, {1, mix(kWood, color::night, 0.55), 1}});
    // Boards and grain running towards the viewer.
    for (int i = 0; i <= 12; ++i) {
        double t = i / 12.0;
        double xTop = 20 + t * (W - 40), xBottom = -200 + t * (W + 400);
        setColor(cr, color::night, 0.35);
        cairo_set_line_width(cr, 2);
        cairo_move_to(cr, xTop, kDeskTop);
        cairo_line_to(cr, xBottom, H);
        cairo_stroke(cr);
    }
    for (int i = 0; i < 260; ++i) {
        double t = dice.unit(), y = kDeskTop + dice.unit() * (H - kDeskTop);
        double k = (y - kDeskTop) / (H - kDeskTop);
        double x = (20 - 220 * k) + t * (W - 40 + 440 * k);
        setColor(cr, i % 3 ? color::night : color::gold, i % 3 ? 0.18 : 0.12);
        cairo_set_line_width(cr, 1.2);
        cairo_move_to(cr, x, y);
        cairo_curve_to(cr, x + 2, y + 20, x - 2, y + 40, x + dice.range(-6, 6), y + 60 * (0.5 + k));
        cairo_stroke(cr);
    }
    setColor(cr, mix(kWood, color::gold, 0.55));
    cairo_rectangle(cr, 20, kDeskTop - 4, W - 40, 6);
    cairo_fill(cr);
    glow(cr, kLampX, kLampY + 120, 560, {{0, 0xFFE2A6, 0.35}, {0.4, color::gold, 0.12}, {1, color::gold, 0}});
}

void paintInkAndBrushes(cairo_t* cr, Dice& dice) {
    // A jar of brushes.
    const double jx = 170, jy = 830;
    for (int i = 0; i < 9; ++i) {
        double a = -kPi / 2 + (i - 4) * 0.1 + dice.range(-0.04, 0.04), len = dice.range(130, 190);
        double ex = jx + std::cos(a) * len, ey = jy - 40 + std::sin(a) * len;
        setColor(cr, i % 3 == 0 ? 0x8A3A3A : i % 3 == 1 ? kWoodDark : 0x2E4A6A);
        cairo_set_line_width(cr, 6);
        cairo_move_to(cr, jx, jy - 40);
        cairo_line_to(cr, ex, ey);
        cairo_stroke(cr);
        setColor(cr, color::gold);
        cairo_set_line_width(cr, 7);
        cairo_move_to(cr, ex - std::cos(a) * 6, ey - std::sin(a) * 6);
        cairo_line_to(cr, ex, ey);
        cairo_stroke(cr);
        setColor(cr, i % 2 ? color::ink : color::cream);
        cairo_move_to(cr, ex - 5, ey);
        cairo_curve_to(cr, ex - 4, ey - 16, ex + std::cos(a) * 20, ey + std::sin(a) * 22, ex + std::cos(a) * 24,
                       ey + std::sin(a) * 24);
        cairo_curve_to(cr, ex + 4, ey - 16, ex + 5, ey - 4, ex + 5, ey);
        cairo_close_path(cr);
        cairo_fill(cr);
    }
    cairo_rectangle(cr, jx - 46, jy - 60, 92, 80);
    fillAcross(cr, jx - 46, jx + 46, {{0, 0x2E3A66, 1}, {0.35, 0x6A7AB0, 1}, {1, 0x1E2244, 1}});
    setColor(cr, color::cream, 0.6);
    cairo_set_line_width(cr, 2);
    for (int i = 0; i < 3; ++i) {
        cairo_move_to(cr, jx - 46, jy - 40 + i * 22);
        cairo_curve_to(cr, jx - 20, jy - 48 + i * 22, jx + 20, jy - 32 + i * 22, jx + 46, jy - 40 + i * 22);
    }
    cairo_stroke(cr);
    // Inkpots: indigo, red and gold ink, with brass lids.
    struct Pot {
        double x, y, r;
        uint32_t ink;
    };
    for (const Pot& p : {Pot{300, 810, 30, 0x2A2A5A}, Pot{268, 880, 26, 0x8A2A3A}, Pot{330, 890, 24, 0x9A7A2A}}) {
        glow(cr, p.x + 8, p.y + p.r * 0.8, p.r * 1.4, {{0, color::night, 0.5}, {1, color::night, 0}});
        ellipsePath(cr, p.x, p.y, p.r, p.r * 0.9);
        cairo_pattern_t* g = cairo_pattern_create_radial(p.x - p.r * 0.4, p.y - p.r * 0.4, 1, p.x, p.y, p.r);
        addStop(g, 0, mix(p.ink, color::white, 0.55));
        addStop(g, 0.4, p.ink);
        addStop(g, 1, mix(p.ink, color::night, 0.6));
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
        ellipsePath(cr, p.x, p.y - p.r * 0.85, p.r * 0.5, p.r * 0.18);
        setColor(cr, color::gold);
        cairo_fill(cr);
    }
    // A quill lying across the desk.
    cairo_move_to(cr, 380, 960);
    cairo_curve_to(cr, 330, 940, 250, 900, 150, 990);
    cairo_curve_to(cr, 240, 930, 320, 950, 380, 960);
    setColor(cr, color::cream);
    cairo_fill(cr);
    setColor(cr, color::lilac);
    cairo_set_line_width(cr, 1.5);
    cairo_move_to(cr, 390, 964);
    cairo_curve_to(cr, 300, 930, 220, 940, 150, 990);
    cairo_stroke(cr);
    // A stack of books at the left edge.
    const uint32_t covers[] = {0x7A3E48, 0x35507A, 0x4F6B48, 0x8A6A2E};
    for (int i = 0; i < 4; ++i) {
        double by = 1060 - i * 34, bx = -10 + dice.range(-8, 8);
        cairo_rectangle(cr, bx, by - 34, 150 - i * 8, 32);
        fillDown(cr, by - 34, by, {{0, mix(covers[i], color::cream, 0.2), 1}, {1, covers[i], 1}});
        setColor(cr, color::cream, 0.9);
        cairo_rectangle(cr, bx + 140 - i * 8, by - 30, 6, 24);
        cairo_fill(cr);
    }
}

void paintLampAndTools(cairo_t* cr, Dice& dice) {
    // The oil lamp: brass foot, glass chimney, flame.
    glow(cr, kLampX, kLampY, 260, {{0, 0xFFF3D6, 0.7}, {0.2, kLamp, 0.35}, {1, color::gold, 0}});
    ellipsePath(cr, kLampX, 800, 70, 16);
    setColor(cr, color::night, 0.5);
    cairo_fill(cr);
    cairo_move_to(cr, kLampX - 56, 796);
    cairo_curve_to(cr, kLampX - 50, 770, kLampX - 20, 770, kLampX - 14, 740);
    cairo_curve_to(cr, kLampX - 50, 730, kLampX - 50, 690, kLampX - 20, 680);
    cairo_line_to(cr, kLampX + 20, 680);
    cairo_curve_to(cr, kLampX + 50, 690, kLampX + 50, 730, kLampX + 14, 740);
    cairo_curve_to(cr, kLampX + 20, 770, kLampX + 50, 770, kLampX + 56, 796);
    cairo_close_path(cr);
    fillAcross(cr, kLampX - 56, kLampX + 56, {{0, 0x8A5A2A, 1}, {0.3, 0xFFE6A0, 1}, {0.55, color::gold, 1}, {1, 0x6A4020, 1}});
    cairo_move_to(cr, kLampX - 16, 680);
    cairo_curve_to(cr, kLampX - 44, 640, kLampX - 30, 600, kLampX - 14, 560);
    cairo_line_to(cr, kLampX + 14, 560);
    cairo_curve_to(cr, kLampX + 30, 600, kLampX + 44, 640, kLampX + 16, 680);
    cairo_close_path(cr);
    setColor(cr, kLampCore, 0.55);
    cairo_fill(cr);
    setColor(cr, color::white);
    cairo_move_to(cr, kLampX, 608);
    cairo_curve_to(cr, kLampX + 14, 630, kLampX + 10, 654, kLampX, 656);
    cairo_curve_to(cr, kLampX - 10, 654, kLampX - 14, 630, kLampX, 608);
    cairo_fill(cr);
    // Dividers, a magnifying glass and a ruler at the right.
    setColor(cr, mix(color::gold, color::cream, 0.3));
    cairo_set_line_width(cr, 4);
    cairo_move_to(cr, 1180, 1010);
    cairo_line_to(cr, 1240, 880);
    cairo_line_to(cr, 1290, 1000);
    cairo_stroke(cr);
    glow(cr, 1240, 880, 8, {{0, color::white, 1}, {1, color::gold, 1}});
    cairo_set_line_width(cr, 10);
    setColor(cr, kWoodDark);
    cairo_move_to(cr, 1470, 1040);
    cairo_line_to(cr, 1560, 1100);
    cairo_stroke(cr);
    glow(cr, 1420, 1000, 64, {{0, color::sky, 0.25}, {0.85, color::white, 0.2}, {0.9, color::gold, 1}, {1, color::amber, 1}});
    glow(cr, 1400, 985, 18, {{0, color::white, 0.6}, {1, color::white, 0}});
    cairo_save(cr);
    cairo_translate(cr, 1280, 830);
    cairo_rotate(cr, 0.35);
    cairo_rectangle(cr, 0, 0, 300, 30);
    fillDown(cr, 0, 30, {{0, color::parchment, 1}, {1, mix(color::parchment, color::amber, 0.4), 1}});
    setColor(cr, color::ink, 0.7);
    cairo_set_line_width(cr, 1);
    for (int i = 0; i < 30; ++i) {
        cairo_move_to(cr, 8 + i * 10, 0);
        cairo_line_to(cr, 8 + i * 10, i % 5 ? 8 : 16);
    }
    cairo_stroke(cr);
    cairo_restore(cr);
    // Two rolled maps lying on the desk beside the lamp.
    for (int i = 0; i < 2; ++i) {
        double y = 760 + i * 30, x = 1430 + i * 20;
        cairo_rectangle(cr, x, y - 13, 200, 26);
        fillDown(cr, y - 13, y + 13, {{0, color::cream, 1}, {0.6, color::parchment, 1}, {1, mix(color::parchment, color::ink, 0.3), 1}});
        rolledMapEnd(cr, x, y, 13, color::cream, i ? color::sky : color::rose);
    }
    (void)dice;
}

// リナ's satchel hanging from a peg, and the master's map case from another.
void paintPegs(cairo_t* cr) {
    for (double px : {560.0, 1062.0}) {
        setColor(cr, kWoodDark);
        cairo_arc(cr, px, 560, 7, 0, 2 * kPi);
        cairo_fill(cr);
    }
    setColor(cr, 0x5A3A2A);
    cairo_set_line_width(cr, 6);
    cairo_move_to(cr, 560, 560);
    cairo_line_to(cr, 500, 640);
    cairo_move_to(cr, 560, 560);
    cairo_line_to(cr, 626, 640);
    cairo_stroke(cr);
    glow(cr, 570, 716, 90, {{0, color::night, 0.45}, {1, color::night, 0}});
    cairo_move_to(cr, 490, 640);
    cairo_line_to(cr, 636, 640);
    cairo_curve_to(cr, 646, 700, 640, 720, 620, 724);
    cairo_line_to(cr, 506, 724);
    cairo_curve_to(cr, 486, 720, 480, 700, 490, 640);
    cairo_close_path(cr);
    fillAcross(cr, 486, 646, {{0, 0x7A4A3A, 1}, {0.4, 0xB07A5A, 1}, {1, 0x5A3228, 1}});
    // The flap, its buckle and a rolled map peeking out.
    cairo_rectangle(cr, 600, 610, 18, 60);
    fillAcross(cr, 600, 618, {{0, color::cream, 1}, {1, color::parchment, 1}});
    cairo_move_to(cr, 488, 640);
    cairo_line_to(cr, 638, 640);
    cairo_line_to(cr, 630, 690);
    cairo_curve_to(cr, 600, 700, 526, 700, 496, 690);
    cairo_close_path(cr);
    fillDown(cr, 640, 700, {{0, 0xC0885F, 1}, {1, 0x8A5040, 1}});
    setColor(cr, color::rose, 0.8);
    cairo_set_line_width(cr, 2);
    double dash[] = {4, 4};
    cairo_set_dash(cr, dash, 2, 0);
    cairo_move_to(cr, 498, 684);
    cairo_curve_to(cr, 528, 692, 600, 692, 628, 684);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
    setColor(cr, color::gold);
    cairo_set_line_width(cr, 3);
    cairo_rectangle(cr, 552, 682, 18, 16);
    cairo_stroke(cr);
    // The map case: a leather tube on a strap, with brass caps.
    setColor(cr, 0x3A2A2A);
    cairo_set_line_width(cr, 4);
    cairo_move_to(cr, 1062, 560);
    cairo_line_to(cr, 1030, 620);
    cairo_move_to(cr, 1062, 560);
    cairo_line_to(cr, 1096, 700);
    cairo_stroke(cr);
    cairo_save(cr);
    cairo_translate(cr, 1060, 660);
    cairo_rotate(cr, 1.1);
    cairo_rectangle(cr, -80, -16, 160, 32);
    fillDown(cr, -16, 16, {{0, 0x4A5A8A, 1}, {0.4, 0x7A8AB8, 1}, {1, 0x2A2E4E, 1}});
    for (double x : {-86.0, 74.0}) {
        cairo_rectangle(cr, x, -18, 12, 36);
        fillDown(cr, -18, 18, {{0, 0xFFE6A0, 1}, {0.5, color::gold, 1}, {1, 0x6A4020, 1}});
    }
    cairo_restore(cr);
}

void paint(cairo_t* cr) {
    Dice dice(0xC01);
    paintWall(cr, dice);
    paintBeams(cr, dice);
    paintLakeWindow(cr, dice);
    paintRightWall(cr, dice);
    paintShelves(cr, dice);
    paintPegs(cr);
    paintDesk(cr, dice);
    paintDeskMap(cr, dice);
    paintInkAndBrushes(cr, dice);
    paintLampAndTools(cr, dice);
    // The near half of the desk lies out of the lamp's reach.
    cairo_rectangle(cr, 0, 860, W, H - 860);
    fillDown(cr, 860, H, {{0, color::night, 0}, {1, color::night, 0.4}});
    // Dust motes in the lamp light.
    for (int i = 0; i < 80; ++i) {
        double a = dice.range(0, 2 * kPi), r = std::sqrt(dice.unit()) * 500;
        double x = kLampX + std::cos(a) * r, y = kLampY + std::sin(a) * r * 0.7;
        setColor(cr, 0xFFF3D6, dice.range(0.2, 0.6));
        cairo_arc(cr, x, y, dice.range(0.8, 2), 0, 2 * kPi);
        cairo_fill(cr);
    }
    darkenEdges(cr, 0.45);
}

}  // namespace workshop

}  // namespace

std::vector<EventPicture> comicPictures() {
    return {
        {"comic", "c01", workshop::paint},
    };
}

}  // namespace content::game::event

// The pictures of the chapter at 鮫の入り江: the harbour, the fish market, the sea floor, the
// lighthouse's lamp room and the shark-shaped rock at sunset. Each fills the whole frame with
// distinct things, since the game cuts it into a jigsaw, and keeps the middle of its lower
// third calm under the story's text panel.
#include <algorithm>
#include <cmath>

#include "game/GameArt.h"
#include "game/Painter.h"
#include "game/event/EventPictures.h"
#include "game/event/SameScenery.h"

namespace content::game::event {

namespace {

using namespace same;

// --- s01: the harbour ------------------------------------------------------------------------

constexpr double kHarbourHorizon = 560;

void harbourSky(cairo_t* cr, Dice& dice) {
    cairo_rectangle(cr, 0, 0, W, kHarbourHorizon);
    verticalFill(cr, 0, kHarbourHorizon,
                 {{0, mix(color::indigo, color::sky, 0.35), 1}, {0.35, mix(color::sky, color::lilac, 0.3), 1},
                  {0.72, color::blush, 1}, {1, 0xF8E3B0, 1}});
    glow(cr, 1230, 300, 700, {{0, 0xFFF3D6, 0.5}, {0.3, color::gold, 0.18}, {1, color::gold, 0}});
    struct C {
        double x, y, w, h;
    };
    for (const C& c : {C{90, 200, 260, 50}, C{260, 110, 380, 90}, C{760, 70, 300, 60}, C{1110, 150, 420, 100}, C{1500, 90, 300, 80},
                       C{620, 260, 340, 60}, C{980, 330, 460, 40}, C{1420, 300, 260, 54}, C{470, 420, 420, 30},
                       C{1200, 450, 500, 26}, C{820, 490, 300, 18}})
        paintCloud(cr, dice, c.x, c.y, c.w, c.h, mix(color::lilac, color::sky, 0.4), mix(color::cream, color::rose, 0.3),
                   0.85);
    paintGulls(cr, dice, 460, 120, 1150, 380, 9, 0x3A3560);
    paintGulls(cr, dice, 1250, 200, 1560, 420, 4, 0x3A3560);
}

// The far shore on the right: hills, and the cove's town along the water.
void harbourFarShore(cairo_t* cr, Dice& dice) {
    cairo_move_to(cr, 820, kHarbourHorizon + 2);
    for (double x = 820; x <= W; x += 10) {
        double rise = std::clamp((x - 820) / 300, 0.0, 1.0);
        double y = kHarbourHorizon - rise * (70 + 30 * std::sin(x / 90) + 14 * std::sin(x / 31));
        cairo_line_to(cr, x, y);
    }
    cairo_line_to(cr, W, kHarbourHorizon + 2);
    cairo_close_path(cr);
    verticalFill(cr, 440, kHarbourHorizon, {{0, mix(color::lilac, color::sky, 0.5), 1}, {1, color::lilac, 1}});
    // Houses: cream walls and rose or violet roofs, lit windows here and there.
    for (double x = 940; x < W - 10; x += dice.range(26, 40)) {
        double w = dice.range(20, 32), h = dice.range(16, 30), base = kHarbourHorizon + 4 - dice.range(0, 16);
        cairo_rectangle(cr, x, base - h, w, h);
        setColor(cr, mix(color::cream, color::lilac, dice.range(0.1, 0.4)));
        cairo_fill(cr);
        cairo_move_to(cr, x - 2, base - h);
        cairo_line_to(cr, x + w / 2, base - h - dice.range(8, 14));
        cairo_line_to(cr, x + w + 2, base - h);
        cairo_close_path(cr);
        setColor(cr, dice.unit() < 0.6 ? mix(color::rose, 0xB0606A, 0.5) : color::violet);
        cairo_fill(cr);
        setColor(cr, mix(color::violet, color::night, 0.3), 0.8);
        cairo_rectangle(cr, x + w * 0.3, base - h * 0.6, 4, 5);
        cairo_fill(cr);
    }
    // A church tower among them.
    cairo_rectangle(cr, 1318, 480, 22, 80);
    setColor(cr, mix(color::cream, color::lilac, 0.3));
    cairo_fill(cr);
    cairo_move_to(cr, 1314, 480);
    cairo_line_to(cr, 1329, 440);
    cairo_line_to(cr, 1344, 480);
    setColor(cr, color::violet);
    cairo_fill(cr);
}

void harbourCliff(cairo_t* cr, Dice& dice) {
    // The headland on the left, rock falling to the water, a grass cap on its top.
    cairo_move_to(cr, 0, 300);
    cairo_curve_to(cr, 120, 290, 250, 296, 320, 330);
    cairo_curve_to(cr, 370, 360, 390, 420, 420, 480);
    cairo_curve_to(cr, 450, 560, 470, 620, 520, 700);
    cairo_line_to(cr, 0, 700);
    cairo_close_path(cr);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 520, 0);
    addStop(p, 0, mix(kRock, color::night, 0.4));
    addStop(p, 0.7, kRock);
    addStop(p, 1, mix(kRock, color::rose, 0.35));
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    cairo_save(cr);
    cairo_clip(cr);
    // Facets of rock, the sunward ones lighter, so that the face reads as broken stone.
    for (int i = 0; i < 55; ++i) {
        double x = dice.range(-20, 500), y = dice.range(320, 700), s = dice.range(24, 60);
        double lit = x / 500;
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + s * dice.range(0.6, 1.2), y + s * dice.range(-0.3, 0.1));
        cairo_line_to(cr, x + s * dice.range(0.7, 1.1), y + s * dice.range(0.5, 0.9));
        cairo_line_to(cr, x + s * dice.range(-0.1, 0.2), y + s * dice.range(0.6, 1.0));
        cairo_close_path(cr);
        setColor(cr, dice.unit() < lit ? mix(kRock, color::rose, 0.45) : mix(kRock, color::night, 0.35),
                 dice.range(0.35, 0.6));
        cairo_fill_preserve(cr);
        setColor(cr, color::night, 0.35);
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
    }
    // Strata across the face.
    for (int i = 0; i < 18; ++i) {
        double y = 340 + i * 20 + dice.range(-5, 5);
        double x0 = dice.range(-40, 80), x1 = x0 + dice.range(160, 420);
        cairo_move_to(cr, x0, y);
        cairo_curve_to(cr, (x0 * 2 + x1) / 3, y + dice.range(-10, 10), (x0 + x1 * 2) / 3, y + dice.range(-10, 10), x1,
                       y + dice.range(-6, 6));
        setColor(cr, color::night, 0.3);
        cairo_set_line_width(cr, dice.range(1.5, 3));
        cairo_stroke(cr);
    }
    // Tufts of sea pinks and grass clinging to ledges.
    for (int i = 0; i < 22; ++i) {
        double x = dice.range(10, 440), y = dice.range(360, 680);
        for (int k = 0; k < 6; ++k) {
            ellipsePath(cr, x + dice.range(-14, 14), y + dice.range(-4, 4), dice.range(4, 8), dice.range(3, 5));
            setColor(cr, k < 4 ? 0x5E7A58 : color::rose, 0.9);
            cairo_fill(cr);
        }
    }
    cairo_restore(cr);
    // Grass over the top with tufts hanging over the edge.
    cairo_move_to(cr, 0, 282);
    cairo_curve_to(cr, 120, 272, 260, 280, 340, 326);
    cairo_curve_to(cr, 330, 346, 300, 330, 260, 326);
    cairo_curve_to(cr, 180, 318, 90, 326, 0, 330);
    cairo_close_path(cr);
    verticalFill(cr, 272, 340, {{0, 0x8DA070, 1}, {1, 0x4F6650, 1}});
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 160; ++i) {
        double x = dice.range(0, 340), y = 282 + (x / 340) * 44 + dice.range(-6, 8);
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + dice.range(-4, 4), y - dice.range(6, 16));
        setColor(cr, i % 3 ? 0x5E7A58 : 0xA8B878, 0.9);
        cairo_set_line_width(cr, 1.6);
        cairo_stroke(cr);
    }
    // The keeper's cottage and a stair cut into the rock down to the pier, with its posts.
    cairo_rectangle(cr, 236, 250, 62, 44);
    setColor(cr, color::parchment);
    cairo_fill(cr);
    cairo_move_to(cr, 228, 252);
    cairo_line_to(cr, 267, 222);
    cairo_line_to(cr, 306, 252);
    setColor(cr, mix(color::rose, 0x9A4E5A, 0.5));
    cairo_fill(cr);
    setColor(cr, kLamp);
    cairo_rectangle(cr, 250, 264, 10, 12);
    cairo_rectangle(cr, 276, 264, 10, 12);
    cairo_fill(cr);
    setColor(cr, 0x8C8AA8);
    cairo_move_to(cr, 290, 222);
    cairo_line_to(cr, 290, 206);
    cairo_line_to(cr, 298, 206);
    cairo_line_to(cr, 298, 232);
    cairo_fill(cr);
    double sx = 336, sy = 332;
    for (int i = 0; i < 26; ++i) {
        double nx = sx + (i < 13 ? -7 : 8), ny = sy + 14;
        cairo_rectangle(cr, std::min(sx, nx) - 6, sy, 20, 4);
        setColor(cr, mix(color::parchment, kRock, 0.35));
        cairo_fill(cr);
        setColor(cr, color::night, 0.7);
        cairo_set_line_width(cr, 1.5);
        cairo_move_to(cr, nx + 14, ny);
        cairo_line_to(cr, nx + 14, ny - 14);
        cairo_stroke(cr);
        sx = nx, sy = ny;
    }
    lighthouse(cr, 140, 296, 66, 190, false);
}

// A three-masted ship (or a two-master when `masts` is 2), bow to the left, on `waterline`.
void sailingShip(cairo_t* cr, double x, double waterline, double len, int masts, uint32_t sail, uint32_t hull) {
    const double deck = waterline - len * 0.12;
    // Hull: a high stern on the right, a raked bow with its bowsprit on the left.
    cairo_move_to(cr, x, deck - len * 0.03);
    cairo_curve_to(cr, x + len * 0.3, deck + len * 0.01, x + len * 0.7, deck, x + len * 0.88, deck - len * 0.06);
    cairo_line_to(cr, x + len, deck - len * 0.07);
    cairo_curve_to(cr, x + len * 0.98, waterline - len * 0.04, x + len * 0.9, waterline, x + len * 0.78, waterline + 2);
    cairo_line_to(cr, x + len * 0.16, waterline + 2);
    cairo_curve_to(cr, x + len * 0.08, waterline - len * 0.02, x + len * 0.03, deck, x, deck - len * 0.03);
    cairo_close_path(cr);
    verticalFill(cr, deck - len * 0.07, waterline,
                 {{0, mix(hull, color::gold, 0.25), 1}, {0.5, hull, 1}, {1, mix(hull, color::night, 0.5), 1}});
    setColor(cr, color::gold, 0.85);
    cairo_set_line_width(cr, std::max(1.5, len * 0.008));
    cairo_move_to(cr, x + len * 0.04, deck + len * 0.012);
    cairo_curve_to(cr, x + len * 0.3, deck + len * 0.04, x + len * 0.7, deck + len * 0.035, x + len * 0.98,
                   deck - len * 0.03);
    cairo_stroke(cr);
    for (double t = 0.2; t < 0.85; t += 0.07) {
        setColor(cr, kLamp, 0.9);
        cairo_arc(cr, x + len * t, deck + len * 0.055, std::max(1.2, len * 0.009), 0, 2 * kPi);
        cairo_fill(cr);
    }
    // Stern lantern and the bowsprit.
    glow(cr, x + len * 0.99, deck - len * 0.1, len * 0.05, {{0, kLamp, 0.8}, {1, kLamp, 0}});
    setColor(cr, mix(hull, color::night, 0.3));
    cairo_set_line_width(cr, std::max(2.0, len * 0.012));
    cairo_move_to(cr, x + len * 0.02, deck - len * 0.03);
    cairo_line_to(cr, x - len * 0.2, deck - len * 0.14);
    cairo_stroke(cr);
    // Masts, yards and square sails bellied by the wind, the lowest the widest.
    const double mastX[3] = {0.28, 0.5, 0.72}, mastH[3] = {0.9, 1.05, 0.82};
    double topX = 0, topY = 0;
    for (int m = 0; m < 3; ++m) {
        if (masts == 2 && m == 1) continue;
        double mx = x + len * mastX[m], my = deck - len * mastH[m];
        setColor(cr, mix(hull, color::night, 0.4));
        cairo_set_line_width(cr, std::max(2.0, len * 0.012));
        cairo_move_to(cr, mx, deck);
        cairo_line_to(cr, mx, my);
        cairo_stroke(cr);
        if (m == 0) topX = mx, topY = my;
        for (int s = 0; s < 3; ++s) {
            double y0 = my + len * (0.1 + s * 0.26), h = len * 0.22;
            double half = len * (0.09 + s * 0.03);
            cairo_move_to(cr, mx - half, y0);
            cairo_line_to(cr, mx + half, y0);
            cairo_curve_to(cr, mx + half * 1.1, y0 + h * 0.5, mx + half * 1.05, y0 + h * 0.8, mx + half * 0.95, y0 + h);
            cairo_curve_to(cr, mx + half * 0.3, y0 + h * 1.12, mx - half * 0.3, y0 + h * 1.12, mx - half * 0.95, y0 + h);
            cairo_curve_to(cr, mx - half * 1.05, y0 + h * 0.8, mx - half * 0.9, y0 + h * 0.5, mx - half, y0);
            cairo_close_path(cr);
            cairo_pattern_t* p = cairo_pattern_create_linear(mx - half, 0, mx + half, 0);
            addStop(p, 0, mix(sail, color::violet, 0.35));
            addStop(p, 0.45, sail);
            addStop(p, 0.8, mix(sail, 0xFFF3D6, 0.5));
            addStop(p, 1, mix(sail, color::violet, 0.2));
            cairo_set_source(cr, p);
            cairo_fill(cr);
            cairo_pattern_destroy(p);
            // Seams across the cloth, the yard above it.
            setColor(cr, mix(sail, color::violet, 0.5), 0.45);
            cairo_set_line_width(cr, 1);
            for (int k = 1; k < 4; ++k) {
                double sx = mx - half + 2 * half * k / 4;
                cairo_move_to(cr, sx, y0 + 2);
                cairo_line_to(cr, sx, y0 + h * 1.05);
            }
            cairo_stroke(cr);
            setColor(cr, mix(hull, color::night, 0.4));
            cairo_set_line_width(cr, std::max(1.5, len * 0.008));
            cairo_move_to(cr, mx - half * 1.1, y0);
            cairo_line_to(cr, mx + half * 1.1, y0);
            cairo_stroke(cr);
        }
        // A rose pennant on the masthead.
        cairo_move_to(cr, mx, my);
        cairo_curve_to(cr, mx + len * 0.05, my - len * 0.02, mx + len * 0.09, my + len * 0.02, mx + len * 0.14,
                       my + len * 0.005);
        cairo_curve_to(cr, mx + len * 0.09, my + len * 0.04, mx + len * 0.05, my + len * 0.015, mx, my + len * 0.03);
        cairo_close_path(cr);
        setColor(cr, color::rose);
        cairo_fill(cr);
    }
    // Jibs from the bowsprit to the foremast, and the rigging.
    cairo_move_to(cr, x - len * 0.18, deck - len * 0.13);
    cairo_line_to(cr, topX - len * 0.01, topY + len * 0.12);
    cairo_line_to(cr, topX - len * 0.02, deck - len * 0.08);
    cairo_close_path(cr);
    setColor(cr, mix(sail, color::lilac, 0.2));
    cairo_fill(cr);
    setColor(cr, color::night, 0.55);
    cairo_set_line_width(cr, 1);
    cairo_move_to(cr, x - len * 0.2, deck - len * 0.14);
    cairo_line_to(cr, topX, topY);
    cairo_line_to(cr, x + len * 0.5, deck - len * 1.05);
    cairo_line_to(cr, x + len * 0.72, deck - len * 0.82);
    cairo_line_to(cr, x + len, deck - len * 0.07);
    for (int m = 0; m < 3; ++m) {
        double mx = x + len * mastX[m];
        if (masts == 2 && m == 1) continue;
        cairo_move_to(cr, mx - len * 0.08, deck);
        cairo_line_to(cr, mx, deck - len * mastH[m] * 0.85);
        cairo_line_to(cr, mx + len * 0.08, deck);
    }
    cairo_stroke(cr);
}

// A ship painted with its wavering reflection on the water below it.
void shipOnWater(cairo_t* cr, Dice& dice, double x, double waterline, double len, int masts, uint32_t sail,
                 uint32_t hull) {
    cairo_push_group(cr);
    sailingShip(cr, x, waterline, len, masts, sail, hull);
    cairo_pattern_t* group = cairo_pop_group(cr);
    paintReflection(cr, group, waterline, len * 0.9, 0.45, dice);
    cairo_set_source(cr, group);
    cairo_paint(cr);
    cairo_pattern_destroy(group);
}

void harbourSea(cairo_t* cr, Dice& dice) {
    cairo_rectangle(cr, 0, kHarbourHorizon, W, H - kHarbourHorizon);
    verticalFill(cr, kHarbourHorizon, H,
                 {{0, mix(0xF8E3B0, color::sky, 0.5), 1}, {0.12, color::sky, 1}, {0.4, kShallow, 1}, {1, kSea, 1}});
    glow(cr, 1230, kHarbourHorizon + 40, 360, {{0, 0xFFF3D6, 0.35}, {1, 0xFFF3D6, 0}});
    paintRipples(cr, dice, 0, kHarbourHorizon + 3, W, H, 700, color::white, 0.35);
    paintRipples(cr, dice, 0, kHarbourHorizon + 10, W, H, 400, kDeepSea, 0.3);
    // Two far sails on the horizon.
    for (double sx : {700.0, 1480.0}) {
        cairo_move_to(cr, sx, kHarbourHorizon - 2);
        cairo_line_to(cr, sx + 8, kHarbourHorizon - 30);
        cairo_line_to(cr, sx + 20, kHarbourHorizon - 2);
        cairo_close_path(cr);
        setColor(cr, color::cream, 0.9);
        cairo_fill(cr);
    }
}

// A wooden pier: deck planks on posts standing in the water.
void pier(cairo_t* cr, Dice& dice, double x0, double x1, double deckY, double water) {
    for (double px = x0 + 12; px < x1; px += 64) {
        cairo_rectangle(cr, px, deckY, 14, water - deckY + 12);
        verticalFill(cr, deckY, water + 12, {{0, kDarkWood, 1}, {0.8, mix(kDarkWood, kSea, 0.3), 1}, {1, kSea, 1}});
        for (int k = 0; k < 8; ++k) {
            setColor(cr, kDarkWood, 0.3 * (1 - k / 8.0));
            cairo_rectangle(cr, px + dice.range(-3, 3), water + 14 + k * 6, 14, 3);
            cairo_fill(cr);
        }
        // Weed and a pale water line on each post.
        setColor(cr, 0x4F6650, 0.8);
        cairo_rectangle(cr, px, water - 8, 14, 10);
        cairo_fill(cr);
    }
    cairo_rectangle(cr, x0, deckY - 14, x1 - x0, 24);
    verticalFill(cr, deckY - 14, deckY + 10, {{0, mix(kWood, color::gold, 0.35), 1}, {0.4, kWood, 1}, {1, kDarkWood, 1}});
    setColor(cr, kDarkWood, 0.7);
    cairo_set_line_width(cr, 1);
    for (double px = x0 + dice.range(0, 40); px < x1; px += dice.range(30, 70)) {
        cairo_move_to(cr, px, deckY - 14);
        cairo_line_to(cr, px, deckY - 4);
    }
    cairo_stroke(cr);
}

// A bollard with a mooring rope running down from it towards (tx, ty).
void bollard(cairo_t* cr, double x, double y, double tx, double ty) {
    setColor(cr, 0xB8925C);
    cairo_set_line_width(cr, 3);
    cairo_move_to(cr, x, y - 16);
    cairo_curve_to(cr, (x + tx) / 2, std::max(y, ty) + 40, (x + tx) / 2 + 20, ty + 10, tx, ty);
    cairo_stroke(cr);
    cairo_rectangle(cr, x - 10, y - 30, 20, 30);
    cairo_pattern_t* p = cairo_pattern_create_linear(x - 10, 0, x + 10, 0);
    addStop(p, 0, 0x2E2A4F);
    addStop(p, 0.4, 0x6A6290);
    addStop(p, 1, 0x1E1B33);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    ellipsePath(cr, x, y - 30, 14, 5);
    setColor(cr, 0x4A4275);
    cairo_fill(cr);
}

// A small rowing boat seen from the side, bow to the right.
void rowingBoat(cairo_t* cr, double x, double y, double len, uint32_t paint) {
    cairo_move_to(cr, x, y - len * 0.12);
    cairo_curve_to(cr, x + len * 0.3, y - len * 0.06, x + len * 0.7, y - len * 0.06, x + len, y - len * 0.16);
    cairo_curve_to(cr, x + len * 0.9, y + len * 0.02, x + len * 0.7, y + len * 0.06, x + len * 0.45, y + len * 0.06);
    cairo_curve_to(cr, x + len * 0.2, y + len * 0.06, x + len * 0.05, y + len * 0.02, x, y - len * 0.12);
    cairo_close_path(cr);
    verticalFill(cr, y - len * 0.16, y + len * 0.06, {{0, mix(paint, color::cream, 0.3), 1}, {1, mix(paint, color::night, 0.5), 1}});
    setColor(cr, color::cream, 0.9);
    cairo_set_line_width(cr, std::max(1.5, len * 0.02));
    cairo_move_to(cr, x + len * 0.02, y - len * 0.1);
    cairo_curve_to(cr, x + len * 0.3, y - len * 0.04, x + len * 0.7, y - len * 0.04, x + len * 0.97, y - len * 0.14);
    cairo_stroke(cr);
    // Oars resting across the gunwale.
    setColor(cr, 0xB8925C);
    cairo_set_line_width(cr, std::max(1.5, len * 0.018));
    cairo_move_to(cr, x + len * 0.25, y - len * 0.16);
    cairo_line_to(cr, x + len * 0.75, y - len * 0.02);
    cairo_stroke(cr);
}

void harbourFront(cairo_t* cr, Dice& dice) {
    // The left pier under the cliff with a boathouse and drying nets.
    pier(cr, dice, 0, 470, 790, 870);
    cairo_rectangle(cr, 40, 690, 170, 90);
    verticalFill(cr, 690, 780, {{0, mix(kWood, color::rose, 0.25), 1}, {1, kDarkWood, 1}});
    setColor(cr, kDarkWood, 0.6);
    cairo_set_line_width(cr, 1.2);
    for (double bx = 52; bx < 210; bx += 12) {
        cairo_move_to(cr, bx, 692);
        cairo_line_to(cr, bx, 778);
    }
    cairo_stroke(cr);
    cairo_move_to(cr, 26, 694);
    cairo_line_to(cr, 125, 640);
    cairo_line_to(cr, 224, 694);
    cairo_close_path(cr);
    setColor(cr, mix(color::violet, color::night, 0.2));
    cairo_fill(cr);
    cairo_rectangle(cr, 100, 720, 50, 60);
    setColor(cr, color::night, 0.8);
    cairo_fill(cr);
    glow(cr, 125, 748, 40, {{0, kLamp, 0.6}, {1, kLamp, 0}});
    // Net hung between two poles, its mesh drawn as crossing sags.
    for (double px : {270.0, 420.0}) {
        setColor(cr, kDarkWood);
        cairo_rectangle(cr, px - 3, 690, 6, 90);
        cairo_fill(cr);
    }
    cairo_set_line_width(cr, 1);
    setColor(cr, mix(color::parchment, kShallow, 0.3), 0.75);
    for (int i = 0; i < 12; ++i) {
        double t = i / 11.0;
        cairo_move_to(cr, 270, 695 + t * 60);
        cairo_curve_to(cr, 320, 720 + t * 60, 370, 720 + t * 60, 420, 695 + t * 60);
    }
    for (double nx = 280; nx < 420; nx += 12) {
        cairo_move_to(cr, nx, 700 + std::sin((nx - 270) / 150 * kPi) * 22);
        cairo_line_to(cr, nx + 4, 760 + std::sin((nx - 270) / 150 * kPi) * 22);
    }
    cairo_stroke(cr);
    barrel(cr, 225, 730, 36, 50, kWood);
    // The right pier with its cargo.
    pier(cr, dice, 1000, W, 800, 880);
    struct Box {
        double x, y, w, h;
        uint32_t wood;
    };
    for (const Box& b : {Box{1390, 726, 70, 60, kWood}, Box{1462, 736, 56, 50, 0x8A6A48}, Box{1530, 716, 70, 70, kWood},
                         Box{1410, 668, 58, 52, 0x9A7250}, Box{1540, 660, 54, 50, 0x8A6A48}})
        crate(cr, b.x, b.y, b.w, b.h, b.wood);
    barrel(cr, 1090, 732, 40, 56, kWood);
    barrel(cr, 1136, 740, 36, 48, 0x8A5A3A);
    barrel(cr, 1112, 690, 34, 44, 0x6A4A32);
    ropeCoil(cr, 1230, 780, 26);
    // A lamp post at the pier's end.
    setColor(cr, color::night);
    cairo_rectangle(cr, 1316, 640, 6, 150);
    cairo_fill(cr);
    cairo_rectangle(cr, 1306, 620, 26, 26);
    setColor(cr, color::night);
    cairo_fill(cr);
    glow(cr, 1319, 633, 50, {{0, kFlame, 0.9}, {0.3, kLamp, 0.5}, {1, kLamp, 0}});
    // Gulls resting on the piers.
    for (double gx : {1032.0, 1288.0, 330.0}) {
        double gy = gx < 500 ? 774 : 784;
        ellipsePath(cr, gx, gy - 10, 12, 7);
        setColor(cr, color::white);
        cairo_fill(cr);
        ellipsePath(cr, gx + 9, gy - 18, 5, 5);
        cairo_fill(cr);
        setColor(cr, 0x8C8AA8);
        ellipsePath(cr, gx - 3, gy - 12, 9, 4);
        cairo_fill(cr);
        setColor(cr, color::gold);
        cairo_move_to(cr, gx + 13, gy - 19);
        cairo_line_to(cr, gx + 20, gy - 17);
        cairo_line_to(cr, gx + 13, gy - 16);
        cairo_fill(cr);
    }
    // Mooring buoys bobbing between the piers.
    for (double bx : {300.0, 420.0, 880.0, 1330.0, 1520.0}) {
        double by = 940 + std::fmod(bx, 37.0);
        ellipsePath(cr, bx, by + 6, 24, 5);
        setColor(cr, kDeepSea, 0.35);
        cairo_fill(cr);
        cairo_arc(cr, bx, by - 6, 13, kPi, 2 * kPi);
        cairo_line_to(cr, bx + 13, by + 4);
        cairo_line_to(cr, bx - 13, by + 4);
        cairo_close_path(cr);
        setColor(cr, bx < 800 ? color::rose : color::cream);
        cairo_fill(cr);
        cairo_rectangle(cr, bx - 13, by - 4, 26, 4);
        setColor(cr, bx < 800 ? color::cream : 0xB0606A);
        cairo_fill(cr);
    }
    // The quay in front: stone blocks, a bollard mooring a rowing boat.
    rowingBoat(cr, 640, 948, 220, color::rose);
    rowingBoat(cr, 1050, 970, 170, color::sky);
    cairo_rectangle(cr, 0, 1010, W, H - 1010);
    verticalFill(cr, 1010, H, {{0, 0x8A7E9A, 1}, {0.15, 0x6A6088, 1}, {1, 0x3A3560, 1}});
    for (int row = 0; row < 3; ++row) {
        double y = 1022 + row * 30;
        for (double bx = (row % 2) * -40 + dice.range(-20, 0); bx < W; bx += dice.range(70, 110)) {
            setColor(cr, color::night, 0.45);
            cairo_set_line_width(cr, 2);
            cairo_move_to(cr, bx, y);
            cairo_line_to(cr, bx, y + 30);
            cairo_stroke(cr);
            cairo_rectangle(cr, bx + 1, y + 1, dice.range(60, 100), 28);
            setColor(cr, dice.unit() < 0.5 ? color::rose : color::night, dice.range(0.04, 0.14));
            cairo_fill(cr);
            cairo_rectangle(cr, bx + 3, y + 3, dice.range(30, 60), 3);
            setColor(cr, color::cream, 0.12);
            cairo_fill(cr);
        }
        setColor(cr, color::night, 0.45);
        cairo_move_to(cr, 0, y + 30);
        cairo_line_to(cr, W, y + 30);
        cairo_stroke(cr);
    }
    setColor(cr, color::cream, 0.35);
    cairo_rectangle(cr, 0, 1010, W, 4);
    cairo_fill(cr);
    bollard(cr, 560, 1022, 650, 935);
    bollard(cr, 1180, 1022, 1215, 955);
    crate(cr, 60, 960, 80, 62, kWood);
    crate(cr, 150, 972, 64, 50, 0x8A6A48);
    barrel(cr, 1420, 960, 48, 62, kWood);
    barrel(cr, 1476, 968, 44, 54, 0x6A4A32);
    ropeCoil(cr, 320, 1008, 30);
}

void paintHarbour(cairo_t* cr) {
    Dice dice(0x5A01);
    harbourSky(cr, dice);
    harbourFarShore(cr, dice);
    harbourSea(cr, dice);
    shipOnWater(cr, dice, 1080, 640, 190, 2, mix(color::blush, color::cream, 0.3), 0x6A4A5A);
    shipOnWater(cr, dice, 560, 730, 400, 3, color::cream, 0x5A3A30);
    harbourCliff(cr, dice);
    harbourFront(cr, dice);
    darkenEdges(cr, 0.25);
}

}  // namespace

std::vector<EventPicture> samePictures() {
    return {
        {"c_same", "s01", paintHarbour},
    };
}

}  // namespace content::game::event

// The castle chapter's event pictures: the gate, the throne hall, the library, the garden,
// the tower top and the festival of lights over the lake town.
#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>
#include <vector>

#include "game/event/EventPaint.h"
#include "game/event/BrisolBrushes.h"
#include "game/event/EventPictures.h"

namespace content::game::event {

namespace {

using namespace brisol;

// ---- b01: the castle gate at dusk -------------------------------------------------------

constexpr uint32_t kGateStone = 0x62588A;
// Base tone for the keep standing back in the haze. Only gateKeep uses it, and always mixed a
// quarter of the way towards another colour, so the far masonry never shows this value unmixed.
constexpr uint32_t kFarStone = 0x8A7FAE;
// Shared by the curtain wall's flower boxes and the drawbridge deck, where it is the last stop of
// the deck's far-to-near gradient.
constexpr uint32_t kWood = 0x6B4A3A;

// A young moon: a disc less an overlapping one towards the upper right.
void crescent(cairo_t* cr, double x, double y, double r, double bite) {
    // The clip to the full disc comes first, so whatever the even-odd fill covers outside the moon
    // is cut away. The bounding square and the offset circle are filled together under the
    // even-odd rule, which leaves their overlap unpainted; inside the clip that overlap is the
    // bite. With r 30 and bite 0.5, as gateSky calls it, the bite circle has radius 27 and sits 15
    // right of and 10.5 above the moon's centre. The save/restore pair drops both the clip and the
    // fill rule afterwards.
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

// Paints the sky back to front: the gradient, a large glow low on the left, stars, the moon's halo
// and crescent, six cloud banks and five birds. Each layer paints over the ones before it, and the
// star and cloud draws come from the caller's dice in this order.
void gateSky(cairo_t* cr, Dice& dice) {
    // The sky stops at y 780, where the curtain walls and the moat take over. The gradient's stops
    // are spread over the same 0–780 span as the rectangle.
    cairo_rectangle(cr, 0, 0, W, 780);
    verticalFill(cr, 0, 780,
                 {{0, color::night, 1}, {0.25, color::indigo, 1}, {0.5, 0x5A4C80, 1}, {0.7, 0xB07A9E, 1},
                  {0.86, 0xF0A98A, 1}, {1, 0xF8D89A, 1}});
    glow(cr, 180, 700, 760, {{0, 0xFFF3D6, 0.45}, {0.3, color::gold, 0.2}, {1, color::rose, 0}});
    stars(cr, dice, 0, 0, W, 330, 200, 0.9);
    // A young moon over the right-hand towers.
    glow(cr, 1330, 260, 110, {{0, color::cream, 0.25}, {1, color::cream, 0}});
    // Same centre as the glow just above, so the halo is painted first and the crescent sits on
    // it.
    crescent(cr, 1330, 260, 30, 0.5);
    // Per-cloud placement. light is the mix factor towards 0xF8D89A, the sky gradient's bottom
    // stop, for each cloud's second colour. It runs from 0.2 for the high banks to 0.9 for the
    // lowest one, so the banks nearer the horizon take on more of that stop.
    struct C {
        double x, y, w, h, light;
    };
    for (const C& c : {C{230, 190, 320, 54, 0.3}, C{1380, 150, 360, 60, 0.2}, C{1240, 330, 300, 40, 0.5},
                       C{330, 400, 420, 34, 0.7}, C{1500, 430, 260, 30, 0.6}, C{90, 520, 260, 24, 0.9}})
        cloud(cr, dice, c.x, c.y, c.w, c.h, mix(0x5A4C80, color::indigo, 0.3), mix(0xB07A9E, 0xF8D89A, c.light));
    // Bird positions and sizes in two loose groups: three birds around x 300–362 and two around x
    // 1210–1240.
    struct B {
        double x, y, s;
    };
    for (const B& b : {B{300, 300, 12}, B{338, 282, 9}, B{362, 318, 10}, B{1210, 250, 9}, B{1240, 236, 7}})
        bird(cr, b.x, b.y, b.s, color::night, 0.75);
}

// The keep and inner towers standing back in the haze above the gatehouse.
void gateKeep(cairo_t* cr, Dice& dice) {
    // Computed once and reused for the keep's body, windows and all three towers, so the whole
    // keep shares one tone.
    const uint32_t haze = mix(kFarStone, 0xB07A9E, 0.25);
    cairo_rectangle(cr, 660, 200, 280, 400);
    linearFill(cr, 660, 0, 940, 0, {{0, mix(haze, color::cream, 0.15), 1}, {1, mix(haze, color::indigo, 0.35), 1}});
    setColor(cr, mix(haze, color::indigo, 0.2));
    merlons(cr, 660, 940, 200, 18, 12, 16);
    cairo_fill(cr);
    // A 4 × 4 grid of windows: rows at y 240, 310, 380 and 450, columns at x 690, 748, 806 and
    // 864; the next step past each bound ends the loop. Each window takes one dice draw and is lit
    // when that draw falls under 0.55. A lit window's glow is painted before the window, so the
    // pane sits on top of its halo.
    for (double y = 240; y < 480; y += 70)
        for (double x = 690; x < 920; x += 58) {
            bool lit = dice.unit() < 0.55;
            if (lit) glow(cr, x + 7, y + 14, 22, {{0, kLamp, 0.35}, {1, kLamp, 0}});
            setColor(cr, lit ? kLamp : mix(haze, color::night, 0.5), lit ? 0.9 : 0.7);
            archPath(cr, x, y, 14, 28);
            cairo_fill(cr);
        }
    // The three towers come after the keep's body and windows, so they overlap it. Only the last
    // argument and the mix factor differ between them.
    roundTower(cr, dice, 640, 560, 90, 300, 120, haze, mix(0x7A5A8E, haze, 0.4), color::gold);
    roundTower(cr, dice, 960, 560, 90, 340, 130, haze, mix(0x7A5A8E, haze, 0.4), color::sky);
    roundTower(cr, dice, 800, 210, 110, 90, 140, haze, mix(0x7A5A8E, haze, 0.3), color::rose);
}

// Draws one stretch of curtain wall from x0 to x1, standing from top down to y 780, where the
// moat's rock begins. paintGate calls it for the stretches on either side of the gatehouse. The
// layers go in this order: gradient body, stone courses, merlons, a thin gold line along the top,
// then lanterns with flower boxes.
void curtainWall(cairo_t* cr, Dice& dice, double x0, double x1, double top) {
    cairo_rectangle(cr, x0, top, x1 - x0, 780 - top);
    verticalFill(cr, top, 780, {{0, mix(kGateStone, color::rose, 0.15), 1}, {1, mix(kGateStone, color::night, 0.4), 1}});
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
        // Lanterns repeat every 150 px from x0 + 70 while x stays under x1 − 40. For the left
        // stretch, 0–480, that gives x 70, 220 and 370. Each glow is centred 10 px right of x,
        // which is the middle of the 20-wide arch window drawn next.
        glow(cr, x + 10, top + 86, 26, {{0, kLamp, 0.45}, {1, kLamp, 0}});
        setColor(cr, kLamp, 0.9);
        archPath(cr, x, top + 66, 20, 36);
        cairo_fill(cr);
        cairo_rectangle(cr, x - 8, top + 102, 36, 10);
        setColor(cr, kWood);
        cairo_fill(cr);
        // Six blossoms 6.4 px apart cover x − 6 to x + 26, inside the 36-wide box that starts at x
        // − 8. Each takes a vertical jitter from range(−3, 2), and the colours alternate by index.
        for (int i = 0; i < 6; ++i)
            blossom(cr, x - 6 + i * 6.4, top + 100 + dice.range(-3, 2), 4, i % 2 ? color::rose : color::blush);
    }
}

// Paints the gatehouse between x 580 and 1020, down to y 780. The order is: stonework and
// battlements, the arch's border with its radial joints, the lit passage, the courtyard seen
// through it, the raised portcullis, the sun emblem, two windows with flower boxes, and two
// banners. The courtyard and the portcullis are clipped to the arch, so no bar or spike spills
// outside the opening.
void gatehouse(cairo_t* cr, Dice& dice) {
    const double x0 = 580, x1 = 1020, top = 330, base = 780;
    cairo_rectangle(cr, x0, top, x1 - x0, base - top);
    linearFill(cr, x0, top, x1, base,
               {{0, mix(kGateStone, color::cream, 0.2), 1}, {0.5, kGateStone, 1}, {1, mix(kGateStone, color::night, 0.35), 1}});
    stoneCourses(cr, dice, x0, top, x1 - x0, base - top, 24, color::night, color::cream);
    setColor(cr, mix(kGateStone, color::cream, 0.1));
    merlons(cr, x0 - 6, x1 + 6, top, 30, 18, 28);
    cairo_fill(cr);
    // A solid 12-px band under the merlons. Like the merlons, it runs 6 px past each side, and it
    // joins their feet into one ledge.
    cairo_rectangle(cr, x0 - 6, top - 4, x1 - x0 + 12, 12);
    cairo_fill(cr);
    // The arch: voussoirs around a lit passage into the courtyard.
    const double gx = 690, gw = 220, gy = 470, gh = 310;
    // The border arch is 26 px larger than the passage on the top and both sides, but its height
    // grows by only 26. Its foot therefore stays at y 780, level with the passage's foot.
    archPath(cr, gx - 26, gy - 26, gw + 52, gh + 26);
    setColor(cr, mix(kGateStone, color::cream, 0.3));
    cairo_fill(cr);
    cairo_set_line_width(cr, 2);
    // Thirteen joints at 15° steps from angle π to 2π, which is the upper half circle because y
    // grows downwards. Each joint runs from radius 110 to 136 around (800, 580), a point gw/2
    // below gy. That takes it from the passage's edge out to the 26-px border painted just before.
    for (int i = 0; i <= 12; ++i) {
        double a = kPi + i * kPi / 12;
        setColor(cr, color::night, 0.45);
        cairo_move_to(cr, gx + gw / 2 + std::cos(a) * gw / 2, gy + gw / 2 + std::sin(a) * gw / 2);
        cairo_line_to(cr, gx + gw / 2 + std::cos(a) * (gw / 2 + 26), gy + gw / 2 + std::sin(a) * (gw / 2 + 26));
        cairo_stroke(cr);
    }
    archPath(cr, gx, gy, gw, gh);
    // The gradient spans exactly the opening's height, gy to gy + gh, so its last stop lands on
    // the ground line at 780.
    verticalFill(cr, gy, gy + gh, {{0, 0x6A4A52, 1}, {0.35, color::amber, 1}, {0.75, kLamp, 1}, {1, 0xFFE9B8, 1}});
    // Through the passage: the courtyard's far wall, a doorway, a well and a tree.
    cairo_save(cr);
    // The fill above consumed the arch path, so it is built again here as the clip. The clip
    // covers everything seen through the passage, up to the restore after the portcullis.
    archPath(cr, gx, gy, gw, gh);
    cairo_clip(cr);
    // The courtyard's far wall is a band from gy + 150 to gy + 260. The ground band drawn later
    // fills the last 50 px, gy + 260 to gy + 310, down to the passage's foot.
    cairo_rectangle(cr, gx, gy + 150, gw, 110);
    setColor(cr, mix(color::amber, color::rose, 0.4), 0.8);
    cairo_fill(cr);
    stoneCourses(cr, dice, gx, gy + 150, gw, 110, 16, color::ink, color::cream);
    // A doorway centred on gx + 110 = 800, the passage's middle line. Its glow is drawn after it,
    // so the light lies over the dark opening.
    archPath(cr, gx + 90, gy + 180, 40, 80);
    setColor(cr, 0x5A3A34);
    cairo_fill(cr);
    glow(cr, gx + 110, gy + 220, 30, {{0, kFlame, 0.6}, {1, kLamp, 0}});
    cairo_rectangle(cr, gx, gy + 260, gw, 50);
    verticalFill(cr, gy + 260, gy + 310, {{0, 0xE8C48E, 1}, {1, 0xFFE9B8, 1}});
    // The tree: an 8-wide trunk from gx + 36 to gx + 44. Its crown is the bush centred on gx + 40.
    cairo_rectangle(cr, gx + 36, gy + 180, 8, 90);
    setColor(cr, 0x5A3A34);
    cairo_fill(cr);
    bush(cr, dice, gx + 40, gy + 160, 40, 46, mix(kLeaf, color::amber, 0.25), 0xC8B070, 10, color::blush);
    // The well: an ellipse for its mouth, then a 40 × 24 block below it. Both are filled with the
    // same colour, because setColor is not called again between them.
    ellipsePath(cr, gx + 170, gy + 268, 22, 8);
    setColor(cr, 0x8A6A5A);
    cairo_fill(cr);
    cairo_rectangle(cr, gx + 150, gy + 244, 40, 24);
    cairo_fill(cr);
    // The portcullis, drawn up, its spikes hanging under the arch.
    setColor(cr, color::night, 0.9);
    cairo_set_line_width(cr, 5);
    // Bars every 24 px from gx + 14 while under gx + gw, which gives nine bars at x 704 to 896.
    // Each bar is stroked from 10 px above the arch's top down to gy + 76. A 10-wide spike then
    // points down to gy + 92; the triangle is left open, and cairo_fill closes it.
    for (double x = gx + 14; x < gx + gw; x += 24) {
        cairo_move_to(cr, x, gy - 10);
        cairo_line_to(cr, x, gy + 76);
        cairo_stroke(cr);
        cairo_move_to(cr, x - 5, gy + 76);
        cairo_line_to(cr, x, gy + 92);
        cairo_line_to(cr, x + 5, gy + 76);
        cairo_fill(cr);
    }
    // Three cross bars at gy + 10, gy + 32 and gy + 54 tie the uprights together. The run stops
    // before gy + 76, where the spikes begin.
    for (double y = gy + 10; y < gy + 76; y += 22) {
        cairo_move_to(cr, gx, y);
        cairo_line_to(cr, gx + gw, y);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
    // The sun emblem over the arch.
    const double ex = 800, ey = 410;
    // Twelve rays at 30° steps. Each ray is a thin triangle whose base spans ±0.12 rad on radius
    // 22 and whose tip reaches radius 38. The disc of radius 22 filled after the rays hides their
    // bases.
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
    linearFill(cr, ex - 22, ey - 22, ex + 22, ey + 22, {{0, kFlame, 1}, {1, color::amber, 1}});
    // Windows with flower boxes either side of the emblem.
    for (double wx : {628.0, 930.0}) {
        // The windows at x 628 and 930 flank the emblem at 800. Each glow is centred on wx + 20,
        // the middle of the 40-wide arch. The moat later paints reflections at 648 and 950, the
        // same centres.
        glow(cr, wx + 20, 420, 50, {{0, kLamp, 0.4}, {1, kLamp, 0}});
        archPath(cr, wx, 380, 40, 74);
        verticalFill(cr, 380, 454, {{0, kFlame, 1}, {1, color::amber, 1}});
        setColor(cr, color::night, 0.8);
        cairo_set_line_width(cr, 3);
        // A cross of leading, stroked together: one bar down the window's middle and one across at
        // y 418.
        cairo_move_to(cr, wx + 20, 382);
        cairo_line_to(cr, wx + 20, 454);
        cairo_move_to(cr, wx, 418);
        cairo_line_to(cr, wx + 40, 418);
        cairo_stroke(cr);
        // The 64-wide box starts at wx − 12, so it overhangs the window by 12 px on each side. The
        // flower colour for the bush is drawn from the dice before bush runs and makes its own
        // draws.
        cairo_rectangle(cr, wx - 12, 454, 64, 16);
        verticalFill(cr, 454, 470, {{0, 0x8A5E44, 1}, {1, 0x4A3030, 1}});
        bush(cr, dice, wx + 20, 450, 38, 12, kLeaf, kLeafLight, 14, dice.unit() < 0.5 ? color::rose : color::blush);
        // Five trailing stems hang from the box's underside at y 468, 13 px apart starting at wx −
        // 6. Each ends between 510 and 540 with up to 6 px of sideways wobble, which costs two
        // draws per stem.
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
        // Banners at x 600 and 966, 34 wide, hang from y 500 to 680 with a notch rising to 664 at
        // their middle. The gold rod, disc and inset border are drawn over the cloth.
        cairo_move_to(cr, bx, 500);
        cairo_line_to(cr, bx + 34, 500);
        cairo_line_to(cr, bx + 34, 680);
        cairo_line_to(cr, bx + 17, 664);
        cairo_line_to(cr, bx, 680);
        cairo_close_path(cr);
        linearFill(cr, bx, 0, bx + 34, 0, {{0, mix(kCrimson, color::rose, 0.4), 1}, {1, kCrimson, 1}});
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

// Paints from y 770 downwards: the jagged rock foot under the walls, the water band from 800 to
// 920, random ripple streaks, broken reflections under the lit windows, and lily pads on either
// side of the bridge. Almost every step here draws from the dice, so the number of draws made in
// this function shifts everything painted after it.
void moat(cairo_t* cr, Dice& dice) {
    // The rock the walls stand on, then the water with the castle's lights in it.
    cairo_move_to(cr, 0, 770);
    // The rock edge is sampled every 20 px. Each point is a wave of 10 px amplitude and period
    // 2π·37 ≈ 232 px, plus up to ±4 px of jitter.
    for (double x = 0; x <= W; x += 20) cairo_line_to(cr, x, 770 + 10 * std::sin(x / 37.0) + dice.range(-4, 4));
    cairo_line_to(cr, W, 810);
    cairo_line_to(cr, 0, 810);
    cairo_close_path(cr);
    verticalFill(cr, 770, 810, {{0, 0x4A4070, 1}, {1, color::night, 1}});
    // The water starts at 800, ten pixels above the rock's bottom edge at 810. The two bands
    // therefore overlap, and the water covers the shared strip, so no gap shows.
    cairo_rectangle(cr, 0, 800, W, 120);
    verticalFill(cr, 800, 920, {{0, 0x3A3460, 1}, {0.5, 0x5A4C80, 1}, {1, 0x8A6A8E, 1}});
    // 260 horizontal streaks, 1.6 px tall and 14–70 px wide. Some start up to 40 px left of the
    // left edge, so streaks also run in from that side. A streak is rose when its colour draw
    // falls under 0.3, and sky otherwise.
    for (int i = 0; i < 260; ++i) {
        double y = dice.range(806, 912), x = dice.range(-40, W);
        double w = dice.range(14, 70);
        setColor(cr, dice.unit() < 0.3 ? color::rose : color::sky, dice.range(0.1, 0.3));
        cairo_rectangle(cr, x, y, w, 1.6);
        cairo_fill(cr);
    }
    // Lit windows and the gate's glow, broken into ripples.
    for (double x : {165.0, 315.0, 465.0, 1195.0, 1345.0, 1495.0, 648.0, 950.0}) {
        // Eight reflection columns; 648 and 950 are the centres of the gatehouse windows. Each
        // column has nine streaks 11 px apart starting at y 812. The width grows 10% per step and
        // the alpha fades from 0.5 to 0.18; at i = 8 the width factor is 1.8.
        for (int i = 0; i < 9; ++i) {
            double y = 812 + i * 11 + dice.range(-2, 2), w = dice.range(8, 24) * (1 + i * 0.1);
            setColor(cr, kLamp, 0.5 - i * 0.04);
            cairo_rectangle(cr, x - w / 2 + dice.range(-4, 4), y, w, 2);
            cairo_fill(cr);
        }
    }
    // Water lilies along the banks.
    for (int i = 0; i < 26; ++i) {
        // 26 attempts. Any attempt that lands between x 560 and 1040, the bridge's span, is
        // dropped, so fewer pads are drawn. The blossom test uses the attempt index, so a skipped
        // attempt can also take its flower with it.
        double x = dice.range(20, W - 20);
        if (x > 560 && x < 1040) continue;
        double y = dice.range(850, 905);
        ellipsePath(cr, x, y, 14, 5);
        setColor(cr, kLeafLight, 0.9);
        cairo_fill(cr);
        if (i % 3 == 0) blossom(cr, x + 3, y - 3, 4, color::blush);
    }
}

// The lowered bridge is a trapezoid centred on x 800. Its far end is at y 780 and 220 px wide; its
// near end is at y 930 and 440 px wide. Shadow, deck, planks with grain, two iron bands, both
// chains and the end beam are drawn in that order, each over the last.
void drawbridge(cairo_t* cr, Dice& dice) {
    const double fy = 780, ny = 930;
    // The bridge's shadow on the water, then its deck of planks.
    cairo_move_to(cr, 700, fy);
    // The shadow's far corners are 10 px inside the deck's. Its near corners are 8 px inside and
    // 12 px lower, so the shadow shows as a dark strip below the deck's near edge.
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
    verticalFill(cr, fy, ny, {{0, 0xC8925E, 1}, {0.3, 0xA0704A, 1}, {1, kWood, 1}});
    cairo_set_line_width(cr, 1.4);
    // Plank joints start 6 px below the far edge, and the gap grows 8% per joint (6, 6.48, 7.0,
    // …), so planks look longer nearer the viewer. t is the fraction of the way down the deck. The
    // line ends at 690 − 110t and 910 + 110t follow the deck's slanted sides exactly.
    double y = fy + 6;
    for (double step = 6; y < ny; step *= 1.08, y += step) {
        double t = (y - fy) / (ny - fy);
        setColor(cr, 0x3A2A2A, 0.55);
        cairo_move_to(cr, 690 - 110 * t, y);
        cairo_line_to(cr, 910 + 110 * t, y);
        cairo_stroke(cr);
        // Three grain streaks per plank, placed between 5% and 95% of the deck's width at that
        // depth, which is 220 + 220t.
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
    // Bands at 20% and 80% of the way across. The 0.2 band runs from x 734 at the far end to 668
    // at the near end; the 0.8 band runs from 866 to 932.
    for (double f : {0.2, 0.8}) {
        cairo_move_to(cr, 690 + 220 * f, fy);
        cairo_line_to(cr, 580 + 440 * f, ny);
        cairo_stroke(cr);
    }
    // The chains, from the gatehouse down to the bridge's outer end.
    for (int side : {-1, 1}) {
        // Each chain runs from 150 px beside the centre at y 480 to 212 px beside it, just above
        // the near edge. It sags by sin(tπ)·30, so 30 px at mid-length. Links are stroked ovals
        // placed every 0.022 of the length, about 46 per chain.
        double x0 = 800 + side * 150, y0 = 480, x1 = 800 + side * 212, y1 = ny - 6;
        for (double t = 0; t <= 1; t += 0.022) {
            double x = x0 + (x1 - x0) * t, yy = y0 + (y1 - y0) * t + std::sin(t * kPi) * 30;
            ellipsePath(cr, x, yy, 3.2, 5);
            setColor(cr, color::night);
            cairo_set_line_width(cr, 2);
            cairo_stroke(cr);
        }
    }
    // The end beam is a 14-px strip along the near edge, under which the deck's last plank line
    // disappears.
    cairo_move_to(cr, 580, ny);
    cairo_line_to(cr, 1020, ny);
    cairo_line_to(cr, 1020, ny + 14);
    cairo_line_to(cr, 580, ny + 14);
    cairo_close_path(cr);
    setColor(cr, 0x4A3030);
    cairo_fill(cr);
}

// Paints the near bank from about y 900 to the bottom: the ground, the cobbled road continuing
// from the bridge, the grass and the flowers. The road's outline is built twice, once to fill it
// and once to clip the cobbles, because cairo_fill clears the current path.
void nearBank(cairo_t* cr, Dice& dice) {
    cairo_move_to(cr, 0, 910);
    cairo_curve_to(cr, 300, 900, 450, 935, 580, 940);
    cairo_line_to(cr, 1020, 940);
    cairo_curve_to(cr, 1180, 935, 1350, 900, W, 905);
    cairo_line_to(cr, W, H);
    cairo_line_to(cr, 0, H);
    cairo_close_path(cr);
    verticalFill(cr, 900, H, {{0, 0x4A5A5E, 1}, {0.4, 0x34404A, 1}, {1, color::night, 1}});
    // The cobbled road widening towards us.
    cairo_move_to(cr, 580, 944);
    cairo_line_to(cr, 1020, 944);
    cairo_line_to(cr, 1200, H);
    cairo_line_to(cr, 400, H);
    cairo_close_path(cr);
    verticalFill(cr, 944, H, {{0, 0x8A7A8A, 1}, {1, 0x4A4262, 1}});
    // The clip keeps the cobbles inside the road. The restore after the rows lifts it again, so
    // the grass and flowers below are not clipped.
    cairo_save(cr);
    cairo_move_to(cr, 580, 944);
    cairo_line_to(cr, 1020, 944);
    cairo_line_to(cr, 1200, H);
    cairo_line_to(cr, 400, H);
    cairo_close_path(cr);
    cairo_clip(cr);
    // Cobble rows start 9 px tall and grow 7% per row (9, 9.63, 10.3, …). For each row, t gives
    // the road's edges at 580 − 180t and 1020 + 180t, which follow its sides, and each cobble is
    // 2.1 row heights wide.
    double rowH = 9;
    for (double y = 946; y < H; y += rowH, rowH *= 1.07) {
        double t = (y - 944) / (H - 944);
        double left = 580 - 180 * t, right = 1020 + 180 * t, cw = rowH * 2.1;
        // Each row starts up to one cobble width left of the edge, so the joints do not line up
        // from row to row. The clip trims the overhang.
        for (double x = left - dice.range(0, cw); x < right; x += cw) {
            ellipsePath(cr, x + cw / 2, y + rowH / 2, cw / 2 - 1.2, rowH / 2 - 1);
            setColor(cr, mix(0x9A8AA0, 0xC8A890, dice.unit()), dice.range(0.5, 0.85));
            cairo_fill(cr);
        }
    }
    cairo_restore(cr);
    // Grass at the bank's edge and flowers in it.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // 700 grass blades. Over the road span 560–1040, a second draw under 0.85 skips the blade, so
    // the grass there is thinned rather than removed. Height grows with y: at y 1004, with a
    // random factor of 1, a blade is 8 + 18·104/208 = 17 px tall. The round line caps set just
    // above stay in effect after this function.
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
    // Blossoms avoid the whole span 540–1060, which is wider than the grass gap. The radius 2 +
    // 4(y − 900)/208 gives 3 at y 952 and 4 at y 1004, and the colours cycle by index.
    for (int i = 0; i < 90; ++i) {
        double x = dice.range(0, W);
        if (x > 540 && x < 1060) continue;
        double y = dice.range(920, H - 10);
        blossom(cr, x, y, 2 + 4 * (y - 900) / 208, i % 3 == 0 ? color::cream : i % 3 == 1 ? color::rose : color::sky);
    }
}

// A guard's lantern on its post, with a box of flowers at its foot.
void lanternPost(cairo_t* cr, Dice& dice, double x, double base, int side) {
    // The post is 210 px tall, measured up from base. side is −1 or +1 in paintGate's calls and
    // turns the arm left or right. The arm reaches 40 px out at base − 200, the brace meets it 6
    // px short of its tip, and the lantern hangs at the tip.
    cairo_rectangle(cr, x - 5, base - 210, 10, 210);
    linearFill(cr, x - 5, 0, x + 5, 0, {{0, 0x5A4A5A, 1}, {1, color::night, 1}});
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
    // The flower box is 80 wide, centred on the post and 30 deep, with a line across its middle.
    // The bush sits 6 px into its top; its flowers are rose on the left-hand post and gold on the
    // right-hand one.
    cairo_rectangle(cr, x - 40, base - 30, 80, 30);
    verticalFill(cr, base - 30, base, {{0, 0x9A6A4A, 1}, {1, 0x4A3030, 1}});
    setColor(cr, color::night, 0.4);
    cairo_set_line_width(cr, 1.5);
    cairo_move_to(cr, x - 40, base - 15);
    cairo_line_to(cr, x + 40, base - 15);
    cairo_stroke(cr);
    bush(cr, dice, x, base - 36, 52, 18, kLeaf, kLeafLight, 22, side < 0 ? color::rose : color::gold);
}

// Ivy climbing a wall from its foot: wandering stems with leaves along them.
void ivy(cairo_t* cr, Dice& dice, double x, double base, double height, double spread) {
    // Seven stems. Each starts within ±spread of x at base and climbs 9 px per segment until it
    // passes len, a random 50–100% of height. With height 220 and a draw of 0.55, len is 121 and
    // the stem has 14 segments. Each segment wanders up to 6 px sideways and gets one leaf on a
    // randomly chosen side.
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
    // Every shape is placed relative to x and base, the line of the feet; nothing is scaled. The
    // order is: cloak, the narrower tabard over it, gold belt and brooch, head, helmet as a closed
    // upper half disc, plume, then the halberd at x + 30, and last the hand over the shaft.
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
    linearFill(cr, x - 18, 0, x + 18, 0, {{0, mix(kCrimson, color::rose, 0.3), 1}, {1, kCrimson, 1}});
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
    linearFill(cr, x - 13, 0, x + 13, 0, {{0, 0xD8D0E8, 1}, {1, 0x7A7298, 1}});
    setColor(cr, color::rose);
    cairo_move_to(cr, x, base - 147);
    cairo_curve_to(cr, x + 6, base - 160, x + 16, base - 160, x + 18, base - 152);
    cairo_curve_to(cr, x + 10, base - 154, x + 6, base - 150, x, base - 147);
    cairo_fill(cr);
    setColor(cr, 0x4A3A3A);
    cairo_set_line_width(cr, 3.5);
    // The shaft runs from 2 px below the feet up to base − 200. The head is a diamond from base −
    // 220 to base − 190, and the blade is a curved shape reaching out to x + 50; both are filled
    // together with one gradient.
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
    linearFill(cr, x + 25, base - 220, x + 50, base - 170, {{0, 0xE8E0F0, 1}, {1, 0x8A82A8, 1}});
    setColor(cr, 0xE8C8A8);
    cairo_arc(cr, x + 24, base - 84, 5, 0, 2 * kPi);
    cairo_fill(cr);
}

// A little rowing boat tied up in the moat.
void moatBoat(cairo_t* cr, double x, double y) {
    // The hull is a crescent between two curves from x − 70 to x + 76, and the gunwale line
    // follows the top curve a few pixels inside it. A dark ellipse centred 14 px below y is filled
    // next, and the oar is stroked last.
    cairo_move_to(cr, x - 70, y - 10);
    cairo_curve_to(cr, x - 40, y + 14, x + 40, y + 14, x + 76, y - 14);
    cairo_line_to(cr, x + 60, y - 6);
    cairo_curve_to(cr, x + 20, y - 2, x - 30, y - 2, x - 70, y - 10);
    cairo_close_path(cr);
    verticalFill(cr, y - 14, y + 12, {{0, 0xB07A5A, 1}, {1, 0x4A3030, 1}});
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

// Each picture starts its own Dice from a literal seed and passes it by reference to the helpers
// that take one. What a helper draws therefore depends on how many draws came before it, so
// adding, removing or reordering a call changes the randomness of everything after it. The call
// order is also the painting order: the far layers first, the foreground bushes and fireflies
// last, then darkenEdges over all of it.
void paintGate(cairo_t* cr) {
    Dice dice(0xB01);
    gateSky(cr, dice);
    gateKeep(cr, dice);
    // The left curtain wall spans 0–480 and the right one starts at 1120. Both rise from y 500.
    curtainWall(cr, dice, 0, 480, 500);
    curtainWall(cr, dice, 1120, W, 500);
    roundTower(cr, dice, 110, 790, 120, 400, 110, kGateStone, 0x5A4070, color::gold);
    roundTower(cr, dice, 1490, 790, 120, 410, 110, kGateStone, 0x5A4070, color::sky);
    ivy(cr, dice, 1300, 790, 220, 90);
    ivy(cr, dice, 40, 790, 160, 40);
    // The gatehouse comes after the walls, the back towers and the ivy, so it stands in front of
    // them. It comes before the two large towers that follow, so those stand in front of it.
    gatehouse(cr, dice);
    roundTower(cr, dice, 510, 800, 170, 560, 150, kGateStone, 0x6A4A80, color::rose);
    roundTower(cr, dice, 1090, 800, 170, 560, 150, kGateStone, 0x6A4A80, color::rose);
    // The moat is painted before the boat and the bridge, so both lie over the water.
    moat(cr, dice);
    moatBoat(cr, 1320, 868);
    drawbridge(cr, dice);
    nearBank(cr, dice);
    // The left post (side −1) at 520 has its arm reaching left, and the guard stands to its left
    // at 400. Then the right post at 1080 has its arm reaching right.
    lanternPost(cr, dice, 520, 1000, -1);
    guard(cr, 400, 1010);
    lanternPost(cr, dice, 1080, 1000, 1);
    bush(cr, dice, 80, 1060, 160, 80, 0x223038, kLeafLight, 40, color::rose);
    bush(cr, dice, 1530, 1070, 170, 80, 0x223038, kLeafLight, 40, color::blush);
    // Thirty fireflies scattered over y 600–1080, each a small glow of radius 6–14. They are drawn
    // late so they sit over everything except the edge darkening.
    for (int i = 0; i < 30; ++i) {
        double x = dice.range(0, W), y = dice.range(600, 1080);
        glow(cr, x, y, dice.range(6, 14), {{0, 0xFFF3A8, 0.8}, {0.3, color::gold, 0.3}, {1, color::gold, 0}});
    }
    darkenEdges(cr, 0.4, color::night);
}


// ---- b02: the throne hall ----------------------------------------------------------------

// The hall in one-point perspective: a point `x` to the side of the middle, `y` above the
// floor, at depth scale `s` (1 near the viewer, smaller further in).
constexpr double kHallVX = 800, kHallVY = 470, kHallDrop = 700;
// kHallBack is the back wall's depth scale, kHallSide the half-width of the nave, and kHallCeiling
// the height of the side walls' top, all in the hall's own units. At s 0.36 the back wall spans x
// 418.4 to 1181.6, and y 120.08 at the ceiling to 722 at the floor.
constexpr double kHallBack = 0.36, kHallSide = 1060, kHallCeiling = 1672;
// Used for the back and side walls, the vault ribs and the stained-glass surrounds, in most places
// mixed with another colour.
constexpr uint32_t kHallStone = 0x4E4676;

// x scales with s about the vanishing point's x of 800. For y, kHallDrop − y is the distance below
// the eye line in hall units, so a height equal to kHallDrop lands on y 470 at every depth. The
// floor (y 0) falls on 1170 at s 1 and on 820 at s 0.5.
double hallX(double x, double s) { return kHallVX + x * s; }
double hallY(double y, double s) { return kHallVY + (kHallDrop - y) * s; }
// Uses cairo_line_to, so the caller must already have a current point, normally set by a
// cairo_move_to to a projected point.
void hallLine(cairo_t* cr, double x, double y, double s) { cairo_line_to(cr, hallX(x, s), hallY(y, s)); }

// A stained-glass window: panes in the palette's bright tones between lead lines.
void stainedGlass(cairo_t* cr, Dice& dice, double x, double y, double w, double h, bool rose) {
    // Draws in this order: a halo, a stone surround 8 px larger, the panes clipped to the arch, an
    // optional rose in the head, the leading, and a gold outline. Panes are w/5 wide and 1.3 times
    // as tall, and each takes one dice draw for its colour. int(dice.unit() * 7) picks one of the
    // seven entries, which stays in range as long as unit() is below 1.
    glow(cr, x + w / 2, y + h / 2, std::max(w, h) * 0.9, {{0, color::gold, 0.22}, {1, color::gold, 0}});
    archPath(cr, x - 8, y - 8, w + 16, h + 8);
    setColor(cr, mix(kHallStone, color::cream, 0.25));
    cairo_fill(cr);
    cairo_save(cr);
    archPath(cr, x, y, w, h);
    cairo_clip(cr);
    const uint32_t panes[] = {color::sky, color::rose, color::gold, color::lilac, 0x7FB8A8, kCrimson, 0x6A8AD0};
    const double pane = w / 5;
    // For the 160-wide great window the panes are 32 × 41.6. Rows continue while their top is
    // still inside the window's height, and the clip trims the panes that cross the curve or the
    // bottom.
    for (double py = y; py < y + h; py += pane * 1.3)
        for (double px = x; px < x + w; px += pane) {
            uint32_t c = panes[int(dice.unit() * 7)];
            cairo_rectangle(cr, px, py, pane, pane * 1.3);
            verticalFill(cr, py, py + pane * 1.3, {{0, mix(c, color::white, 0.35), 1}, {1, c, 1}});
        }
    if (rose) {
        // A rose of petals in the arch's head.
        const double cx = x + w / 2, cy = y + w / 2, r = w * 0.42;
        // The rose is centred w/2 below the window's top with radius 0.42w, which is 67.2 for the
        // great window. Twelve petal discs at 0.6r alternate rose and gold. The same circles are
        // rebuilt later for stroking, because cairo_fill consumed them.
        cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
        setColor(cr, 0x6A8AD0);
        cairo_fill(cr);
        for (int i = 0; i < 12; ++i) {
            double a = i * kPi / 6;
            ellipsePath(cr, cx + std::cos(a) * r * 0.6, cy + std::sin(a) * r * 0.6, r * 0.28, r * 0.28);
            setColor(cr, i % 2 ? color::rose : color::gold);
            cairo_fill(cr);
        }
        cairo_arc(cr, cx, cy, r * 0.28, 0, 2 * kPi);
        setColor(cr, kFlame);
        cairo_fill(cr);
        setColor(cr, color::night, 0.8);
        cairo_set_line_width(cr, 3);
        cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
        cairo_stroke(cr);
        for (int i = 0; i < 12; ++i) {
            double a = i * kPi / 6;
            ellipsePath(cr, cx + std::cos(a) * r * 0.6, cy + std::sin(a) * r * 0.6, r * 0.28, r * 0.28);
            cairo_set_line_width(cr, 2);
            cairo_stroke(cr);
        }
    }
    setColor(cr, color::night, 0.85);
    cairo_set_line_width(cr, 2.5);
    // With a rose, the vertical leads start at y + 0.92w, the bottom of the rose's circle (centre
    // y + 0.5w plus radius 0.42w), so they do not cross it. Without a rose they start at the top.
    for (double px = x + pane; px < x + w; px += pane) {
        cairo_move_to(cr, px, rose ? y + w * 0.92 : y);
        cairo_line_to(cr, px, y + h);
    }
    // Horizontal leads start at y + w below a rose, otherwise one pane height down, and repeat
    // every pane height. All the leads are stroked in one call.
    for (double py = y + (rose ? w : pane * 1.3); py < y + h; py += pane * 1.3) {
        cairo_move_to(cr, x, py);
        cairo_line_to(cr, x + w, py);
    }
    cairo_stroke(cr);
    // The restore drops the arch clip before the gold outline is stroked. Otherwise the clip would
    // cut away the outer half of a stroke that runs along its own edge.
    cairo_restore(cr);
    setColor(cr, color::gold, 0.7);
    cairo_set_line_width(cr, 3);
    archPath(cr, x, y, w, h);
    cairo_stroke(cr);
}

// Builds the room behind everything. A full-frame gradient stays visible as the vault. Ribs fan up
// from just above the back wall, then come the back wall with its three stained-glass windows and
// both side walls with three tall windows each. The dice draws in this function come from the back
// wall's stone courses and the stained-glass panes.
void hallShell(cairo_t* cr, Dice& dice) {
    // Vault and walls: everything not covered later is the shadowed vault.
    cairo_rectangle(cr, 0, 0, W, H);
    verticalFill(cr, 0, H, {{0, color::night, 1}, {0.5, color::indigo, 1}, {1, color::night, 1}});
    // The ribs of the vault fanning out from above the back wall.
    setColor(cr, mix(kHallStone, color::gold, 0.2), 0.5);
    cairo_set_line_width(cr, 5);
    // Thirteen ribs run from points 60 px apart on y 110 to points 260 px apart at y −20, above
    // the frame's top, so they spread as they rise.
    for (int i = -6; i <= 6; ++i) {
        cairo_move_to(cr, 800 + i * 60, 110);
        cairo_line_to(cr, 800 + i * 260, -20);
        cairo_stroke(cr);
    }
    // Cross lines at y 104, 74, 44 and 14, each wider the higher it is. The half-width is 380 +
    // (110 − y)·14, so 464 at y 104 and 1724 at y 14.
    for (double y = 104; y > 0; y -= 30) {
        cairo_set_line_width(cr, 1.5);
        setColor(cr, kHallStone, 0.5);
        cairo_move_to(cr, 800 - (110 - y) * 14 - 380, y);
        cairo_line_to(cr, 800 + (110 - y) * 14 + 380, y);
        cairo_stroke(cr);
    }
    // The back wall.
    const double bx0 = hallX(-kHallSide, kHallBack), bx1 = hallX(kHallSide, kHallBack);
    // The back wall's corners are the side walls' edges and the ceiling projected at the back
    // depth, so the wall meets the side walls exactly.
    const double by0 = hallY(kHallCeiling, kHallBack), by1 = hallY(0, kHallBack);
    cairo_rectangle(cr, bx0, by0, bx1 - bx0, by1 - by0);
    verticalFill(cr, by0, by1, {{0, mix(kHallStone, color::night, 0.3), 1}, {1, mix(kHallStone, color::rose, 0.2), 1}});
    stoneCourses(cr, dice, bx0, by0, bx1 - bx0, by1 - by0, 18, color::night, color::cream);
    // The great window, with its rose, is centred on x 800. The two narrow windows sit at 520–610
    // and 990–1080, all inside the back wall's span of 418–1182.
    stainedGlass(cr, dice, 720, 150, 160, 380, true);
    stainedGlass(cr, dice, 520, 230, 90, 290, false);
    stainedGlass(cr, dice, 990, 230, 90, 290, false);
    // The side walls, with their tall windows between the pillars.
    for (int side : {-1, 1}) {
        // Each side wall is a quadrilateral from depth 1.4, in front of the frame, back to
        // kHallBack, and from the floor up to kHallCeiling. Its gradient runs from the stone half
        // mixed with night at hallX(x, 1) to the plain stone at the back edge.
        const double x = side * kHallSide;
        cairo_move_to(cr, hallX(x, 1.4), hallY(0, 1.4));
        hallLine(cr, x, 0, kHallBack);
        hallLine(cr, x, kHallCeiling, kHallBack);
        hallLine(cr, x, kHallCeiling, 1.4);
        cairo_close_path(cr);
        linearFill(cr, hallX(x, 1), 0, hallX(x, kHallBack), 0,
                   {{0, mix(kHallStone, color::night, 0.5), 1}, {1, kHallStone, 1}});
        setColor(cr, color::night, 0.35);
        cairo_set_line_width(cr, 1.2);
        // Courses every 60 units of height, each a line from depth 1.4 to the back wall, so they
        // all converge on the vanishing point.
        for (double y = 60; y < kHallCeiling; y += 60) {
            cairo_move_to(cr, hallX(x, 1.4), hallY(y, 1.4));
            hallLine(cr, x, y, kHallBack);
            cairo_stroke(cr);
        }
        // Windows at three depths. Each spans 0.93s to 1.07s, from s ± 0.035s/0.5; for s 0.59 that
        // is 0.5487 to 0.6313. The outline climbs from height 300 to 1050 on the near edge,
        // crosses a curve whose control points sit at 1250, and comes back down the far edge.
        for (double s : {0.47, 0.59, 0.77}) {
            const double s0 = s - 0.035 * s / 0.5, s1 = s + 0.035 * s / 0.5;
            cairo_move_to(cr, hallX(x, s0), hallY(300, s0));
            hallLine(cr, x, 1050, s0);
            cairo_curve_to(cr, hallX(x, s0), hallY(1250, s0), hallX(x, s1), hallY(1250, s1), hallX(x, s1), hallY(1050, s1));
            hallLine(cr, x, 300, s1);
            cairo_close_path(cr);
            // The outline is copied before verticalFill so it can be stroked in gold after the
            // fill. The cairo_path_destroy at the end of the iteration frees the copy.
            cairo_path_t* window = cairo_copy_path(cr);
            verticalFill(cr, hallY(1200, s1), hallY(300, s0),
                         {{0, color::sky, 0.95}, {0.4, color::lilac, 0.95}, {0.7, color::rose, 0.95}, {1, color::gold, 0.95}});
            cairo_append_path(cr, window);
            setColor(cr, color::gold, 0.6);
            cairo_set_line_width(cr, 2.5);
            cairo_stroke(cr);
            setColor(cr, color::night, 0.6);
            cairo_set_line_width(cr, 1.5);
            // Cross leads every 110 units from height 400 to 1060, across the window's depth. One
            // upright at the middle depth s then runs from 300 to 1180, and all of them are
            // stroked together.
            for (double y = 400; y < 1100; y += 110) {
                cairo_move_to(cr, hallX(x, s0), hallY(y, s0));
                hallLine(cr, x, y, s1);
            }
            cairo_move_to(cr, hallX(x, s), hallY(300, s));
            hallLine(cr, x, 1180, s);
            cairo_stroke(cr);
            cairo_path_destroy(window);
        }
    }
}

void hallFloor(cairo_t* cr, Dice& dice) {
    // Marble squares, the warm light of the windows shining in them towards the back.
    for (int row = 0; row < 20; ++row) {
        const double z0 = 0.8 + row * 0.13, z1 = z0 + 0.13;
        const double s0 = 1 / z0, s1 = std::max(kHallBack, 1 / z1);
        if (s0 <= kHallBack) break;
        for (int col = -9; col < 9; ++col) {
            const double x0 = col * 118, x1 = x0 + 118;
            cairo_move_to(cr, hallX(x0, s0), hallY(0, s0));
            hallLine(cr, x1, 0, s0);
            hallLine(cr, x1, 0, s1);
            hallLine(cr, x0, 0, s1);
            cairo_close_path(cr);
            // (row + col) % 2 is −1 for odd sums with a negative column, but the == 0 test still
            // picks exactly the even sums. The checks therefore alternate without a break across x
            // = 0.
            const bool light = (row + col) % 2 == 0;
            // warm is highest in the near rows and middle columns. For row 0 (z0 0.8) the row
            // factor is 1.2 − 0.333 = 0.867; times 0.95 for columns −1 and 0, that gives 0.82. It
            // falls to 0.15 times the row factor at the outermost columns. The night mix then
            // darkens the near rows: (1.25 − 0.6)·0.6 = 0.39 for row 0, and nothing once s0 drops
            // to 0.6.
            const double warm = std::clamp(1.2 - z0 / 2.4, 0.0, 1.0) * (1 - std::abs(col + 0.5) / 10);
            uint32_t c = light ? mix(0xB8AEC8, color::parchment, warm) : mix(0x3A3458, 0x6A4A6A, warm);
            setColor(cr, mix(c, color::night, std::clamp((s0 - 0.6) * 0.6, 0.0, 0.4)));
            cairo_fill(cr);
            // A vein or two across the light stones.
            if (light && dice.unit() < 0.7) {
                // About 70% of the light squares get one faint vein, from a random depth on the
                // left edge to a random point inside the square. That is one draw for the test and
                // three more when it passes.
                setColor(cr, color::white, 0.18);
                cairo_set_line_width(cr, 1);
                double t = dice.unit();
                cairo_move_to(cr, hallX(x0, s0 + (s1 - s0) * t), hallY(0, s0 + (s1 - s0) * t));
                hallLine(cr, x0 + 118 * dice.unit(), 0, s0 + (s1 - s0) * dice.unit());
                cairo_stroke(cr);
            }
        }
    }
    // The windows' coloured light lying on the floor.
    for (int side : {-1, 1})
        for (double s : {0.47, 0.59, 0.77}) {
            // Light patches from the foot of each side window at the wall, s ± 0.03, reaching in
            // to x ±300 and 0.05 further forward. They are rose on the left and sky on the right.
            const double s0 = s - 0.03, s1 = s + 0.03;
            cairo_move_to(cr, hallX(side * kHallSide, s0), hallY(0, s0));
            hallLine(cr, side * 300, 0, s0 + 0.05);
            hallLine(cr, side * 300, 0, s1 + 0.05);
            hallLine(cr, side * kHallSide, 0, s1);
            cairo_close_path(cr);
            setColor(cr, side < 0 ? color::rose : color::sky, 0.2);
            cairo_fill(cr);
        }
}

// The runner is 440 wide. It runs from depth 1.6, in front of the frame, to 0.425, the foot of the
// dais's first step, so it meets the stair carpet there. The gradient runs from its projected far
// edge to y H.
void hallCarpet(cairo_t* cr) {
    const double half = 220, sBack = 0.425;
    cairo_move_to(cr, hallX(-half, 1.6), hallY(0, 1.6));
    hallLine(cr, half, 0, 1.6);
    hallLine(cr, half, 0, sBack);
    hallLine(cr, -half, 0, sBack);
    cairo_close_path(cr);
    verticalFill(cr, hallY(0, sBack), H, {{0, 0xC0506A, 1}, {0.5, kCrimson, 1}, {1, 0x6A2038, 1}});
    // Gold borders and a row of woven suns down the middle.
    setColor(cr, color::gold, 0.9);
    // Borders 12 units wide, starting 14 inside the left edge and 26 inside the right. With edge +
    // 12 that places them at −206…−194 and 194…206, symmetric about the middle.
    for (double edge : {-half + 14, half - 26}) {
        cairo_move_to(cr, hallX(edge, 1.6), hallY(0, 1.6));
        hallLine(cr, edge + 12, 0, 1.6);
        hallLine(cr, edge + 12, 0, sBack);
        hallLine(cr, edge, 0, sBack);
        cairo_close_path(cr);
        cairo_fill(cr);
    }
    // Suns every 0.22 in depth from z 0.95, while their scale stays above sBack + 0.02: z 0.95,
    // 1.17, 1.39, 1.61, 1.83 and 2.05, six suns. At z 2.27 the scale 0.4405 fails the test.
    // Scaling y by 0.3·s flattens each sun onto the floor, and the eight rotations of π/4
    // accumulate, so there is one ray every 45°.
    for (double z = 0.95; 1 / z > sBack + 0.02; z += 0.22) {
        const double s = 1 / z;
        cairo_save(cr);
        cairo_translate(cr, hallX(0, s), hallY(0, s));
        cairo_scale(cr, s, s * 0.3);
        for (int i = 0; i < 8; ++i) {
            cairo_rotate(cr, kPi / 4);
            cairo_move_to(cr, -12, 0);
            cairo_line_to(cr, 0, -70);
            cairo_line_to(cr, 12, 0);
            cairo_close_path(cr);
        }
        setColor(cr, color::gold, 0.55);
        cairo_fill(cr);
        cairo_arc(cr, 0, 0, 34, 0, 2 * kPi);
        setColor(cr, color::amber, 0.8);
        cairo_fill(cr);
        cairo_restore(cr);
    }
}

// Three steps, each further back and narrower than the one below: depth 0.425, 0.405 and 0.385;
// top heights 28, 56 and 84; half-widths 560, 470 and 380. Each step gets a riser, a tread (the
// strip between s and s − 0.02 at its top height) and a 400-wide carpet band over both.
void hallDais(cairo_t* cr, Dice& dice) {
    // Three steps up to the throne, the carpet running over them.
    for (int step = 0; step < 3; ++step) {
        const double s = 0.425 - step * 0.02, rise = 28 * (step + 1), w = 560 - step * 90;
        cairo_move_to(cr, hallX(-w, s), hallY(rise - 28, s));
        hallLine(cr, w, rise - 28, s);
        hallLine(cr, w, rise, s);
        hallLine(cr, -w, rise, s);
        cairo_close_path(cr);
        setColor(cr, mix(0x8A7EA8, color::parchment, 0.3));
        cairo_fill(cr);
        cairo_move_to(cr, hallX(-w, s), hallY(rise, s));
        hallLine(cr, w, rise, s);
        hallLine(cr, w, rise, s - 0.02);
        hallLine(cr, -w, rise, s - 0.02);
        cairo_close_path(cr);
        setColor(cr, mix(0xB8AEC8, color::cream, 0.3));
        cairo_fill(cr);
        cairo_move_to(cr, hallX(-200, s), hallY(rise - 28, s));
        hallLine(cr, 200, rise - 28, s);
        hallLine(cr, 200, rise, s);
        hallLine(cr, 200, rise, s - 0.02);
        hallLine(cr, -200, rise, s - 0.02);
        hallLine(cr, -200, rise, s);
        cairo_close_path(cr);
        setColor(cr, step % 2 ? kCrimson : 0xB04560);
        cairo_fill(cr);
    }
    // The throne: a tall gilt back, a crimson seat and the sun on its crest.
    const double tx = 800, ty = hallY(84, 0.37);
    // ty = hallY(84, 0.37) = 470 + 616·0.37 = 697.92. The throne stands at the top step's height
    // of 84, at a depth inside that step's tread, which runs from 0.385 to 0.365. Every throne
    // part is an offset from (tx, ty) in plain pixels, not a projected point.
    glow(cr, tx, ty - 120, 260, {{0, color::gold, 0.3}, {1, color::gold, 0}});
    cairo_move_to(cr, tx - 70, ty);
    cairo_line_to(cr, tx - 70, ty - 200);
    cairo_curve_to(cr, tx - 70, ty - 250, tx - 30, ty - 260, tx, ty - 290);
    cairo_curve_to(cr, tx + 30, ty - 260, tx + 70, ty - 250, tx + 70, ty - 200);
    cairo_line_to(cr, tx + 70, ty);
    cairo_close_path(cr);
    linearFill(cr, tx - 70, 0, tx + 70, 0, {{0, kFlame, 1}, {0.3, color::gold, 1}, {1, color::amber, 1}});
    cairo_move_to(cr, tx - 52, ty - 80);
    cairo_line_to(cr, tx - 52, ty - 196);
    cairo_curve_to(cr, tx - 52, ty - 230, tx - 20, ty - 240, tx, ty - 260);
    cairo_curve_to(cr, tx + 20, ty - 240, tx + 52, ty - 230, tx + 52, ty - 196);
    cairo_line_to(cr, tx + 52, ty - 80);
    cairo_close_path(cr);
    verticalFill(cr, ty - 260, ty - 80, {{0, 0xC0506A, 1}, {1, 0x6A2038, 1}});
    setColor(cr, color::gold, 0.7);
    // Fourteen gold studs scattered over the cushioned back, at two draws each.
    for (int i = 0; i < 14; ++i) {
        cairo_arc(cr, tx + dice.range(-40, 40), ty - dice.range(100, 220), 2, 0, 2 * kPi);
        cairo_fill(cr);
    }
    cairo_rectangle(cr, tx - 84, ty - 80, 168, 30);
    verticalFill(cr, ty - 80, ty - 50, {{0, 0xD0607A, 1}, {1, kCrimson, 1}});
    cairo_rectangle(cr, tx - 90, ty - 50, 180, 50);
    linearFill(cr, tx - 90, 0, tx + 90, 0, {{0, color::gold, 1}, {1, color::amber, 1}});
    // Arm posts 16 wide stand beside the 180-wide seat base, each topped with a gold knob.
    for (int side : {-1, 1}) {
        cairo_rectangle(cr, tx + side * 90 - (side > 0 ? 0 : 16), ty - 130, 16, 130);
        setColor(cr, color::amber);
        cairo_fill(cr);
        cairo_arc(cr, tx + side * 98 - (side > 0 ? 0 : 16) + 8 * (side < 0), ty - 134, 11, 0, 2 * kPi);
        setColor(cr, color::gold);
        cairo_fill(cr);
    }
    // A flame-coloured glow and twinkle at ty − 300, ten pixels above the back's peak at ty − 290.
    glow(cr, tx, ty - 300, 44, {{0, kFlame, 0.9}, {0.5, color::gold, 0.5}, {1, color::gold, 0}});
    twinkle(cr, tx, ty - 300, 30, kFlame, 0.9);
}

// A pillar standing at depth s on one side of the nave, with a banner and a sconce.
void hallPillar(cairo_t* cr, double x, double s, int index) {
    // Everything scales with s: the width is 110s, the feet are at the floor's projection and the
    // head is at height 1250. For s 1.36 the head lands at 470 − 550·1.36 = −278, above the frame,
    // so the body's rectangle starts at y −10 instead.
    const double w = 110 * s, cx = hallX(x, s), foot = hallY(0, s), head = hallY(1250, s);
    const int side = x < 0 ? -1 : 1;
    // Lit on the side facing the nave's middle.
    const uint32_t lit = side > 0 ? 0x9A90BEu : 0x5A5282u, dark = side > 0 ? 0x3A3460u : 0x2E2A4Fu;
    // The light and dark ends swap with the side, so the left and right pillars are shaded as
    // mirror images across the nave.
    cairo_rectangle(cr, cx - w / 2, std::max(-10.0, head), w, foot - head);
    linearFill(cr, cx - w / 2, 0, cx + w / 2, 0, {{0, lit, 1}, {0.4, 0x7A70A0, 1}, {1, dark, 1}});
    setColor(cr, color::night, 0.3);
    cairo_set_line_width(cr, std::max(1.0, 2 * s));
    for (double f : {0.25, 0.5, 0.75}) {
        cairo_move_to(cr, cx - w / 2 + w * f, head);
        cairo_line_to(cr, cx - w / 2 + w * f, foot - 40 * s);
    }
    cairo_stroke(cr);
    // The gilded base and capital are 1.4w-wide bands: one at the foot, 50s tall, and one at the
    // head, 60s tall and starting 10s above it. Both are filled with one gradient.
    cairo_rectangle(cr, cx - w * 0.7, foot - 50 * s, w * 1.4, 50 * s);
    cairo_rectangle(cr, cx - w * 0.7, head - 10 * s, w * 1.4, 60 * s);
    linearFill(cr, cx - w, 0, cx + w, 0, {{0, kFlame, 1}, {0.4, color::gold, 1}, {1, color::amber, 1}});
    // An arch on to the next pillar inwards, across the aisle.
    const double sNext = s * 0.79;
    // The arch goes to the pillar one step further back. Each depth passed by paintThroneHall is
    // about 0.79 of the next nearer one (0.52/0.66 ≈ 0.788), so sNext lands on that pillar's head.
    // For s 0.41, sNext is 0.324, which is behind the back wall, so no arch is drawn.
    if (sNext > kHallBack) {
        cairo_move_to(cr, cx, head);
        cairo_curve_to(cr, cx, head - 260 * s, hallX(x, sNext), hallY(1250, sNext) - 260 * sNext, hallX(x, sNext),
                       hallY(1250, sNext));
        setColor(cr, 0x6A6094);
        cairo_set_line_width(cr, 30 * s);
        cairo_stroke(cr);
    }
    // A banner hanging from the capital, and a candle sconce at half height.
    const double bw = w * 0.9, by = head + 60 * s, bh = 520 * s;
    // The banner is 0.9w wide, hangs from 60s below the head, is 520s long and has a notch 0.4bw
    // deep. index alternates with every call, and paintThroneHall calls left then right at each
    // depth. Left pillars therefore get 0x3E5A9A and right ones kCrimson.
    cairo_move_to(cr, cx - bw / 2, by);
    cairo_line_to(cr, cx + bw / 2, by);
    cairo_line_to(cr, cx + bw / 2, by + bh);
    cairo_line_to(cr, cx, by + bh - bw * 0.4);
    cairo_line_to(cr, cx - bw / 2, by + bh);
    cairo_close_path(cr);
    const uint32_t cloth = index % 2 ? kCrimson : 0x3E5A9A;
    linearFill(cr, cx - bw / 2, 0, cx + bw / 2, 0, {{0, mix(cloth, color::white, 0.2), 1}, {1, cloth, 1}});
    setColor(cr, color::gold);
    cairo_arc(cr, cx, by + bh * 0.35, bw * 0.22, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_set_line_width(cr, std::max(1.0, 2.5 * s));
    cairo_rectangle(cr, cx - bw / 2 + 4 * s, by + 6 * s, bw - 8 * s, bh * 0.75);
    cairo_stroke(cr);
    // The sconce sits at height 620 on the side facing the middle of the nave: −side moves it left
    // on right-hand pillars and right on left-hand ones.
    flame(cr, cx - side * w * 0.62, hallY(620, s), 9 * s);
    setColor(cr, color::amber);
    cairo_rectangle(cr, cx - side * w * 0.62 - 7 * s, hallY(620, s), 14 * s, 10 * s);
    cairo_fill(cr);
}

// Hangs a two-ring chandelier centred at (cx, cy). First come a chain from above the frame and a
// glow of radius 2.6r. Each ring is then drawn as an ellipse flattened to 0.22 of its radius, with
// candles and eight arms from the hub at cy − r/2. A row of nine drops comes last.
void chandelier(cairo_t* cr, double cx, double cy, double r) {
    setColor(cr, color::amber);
    cairo_set_line_width(cr, 3);
    cairo_move_to(cr, cx, -10);
    cairo_line_to(cr, cx, cy - r * 0.5);
    cairo_stroke(cr);
    glow(cr, cx, cy, r * 2.6, {{0, kLamp, 0.35}, {0.4, color::gold, 0.12}, {1, color::gold, 0}});
    for (int ring = 0; ring < 2; ++ring) {
        // The outer ring has radius r and 12 candles at cy; the inner ring has radius 0.55r and 7
        // candles, raised by 0.32r. Candles sit at half steps, (i + 0.5)·2π/n, while the arms are
        // at multiples of 45°.
        const double rr = ring == 0 ? r : r * 0.55, ry = rr * 0.22, y = cy + (ring == 0 ? 0 : -r * 0.32);
        setColor(cr, color::gold);
        cairo_set_line_width(cr, ring == 0 ? 5 : 4);
        ellipsePath(cr, cx, y, rr, ry);
        cairo_stroke(cr);
        int candles = ring == 0 ? 12 : 7;
        for (int i = 0; i < candles; ++i) {
            double a = (i + 0.5) * 2 * kPi / candles;
            double x = cx + std::cos(a) * rr, yy = y + std::sin(a) * ry;
            cairo_rectangle(cr, x - 3, yy - 18, 6, 18);
            setColor(cr, color::cream);
            cairo_fill(cr);
            flame(cr, x, yy - 18, 5);
        }
        for (int i = 0; i < 8; ++i) {
            double a = i * kPi / 4;
            setColor(cr, color::amber);
            cairo_set_line_width(cr, 2);
            cairo_move_to(cr, cx, cy - r * 0.5);
            cairo_line_to(cr, cx + std::cos(a) * rr, y + std::sin(a) * ry);
            cairo_stroke(cr);
        }
    }
    // Nine drops spaced 0.2r apart along an arc. The offset is 12·cos((i − 4)·0.35): 12 for the
    // middle drop and about 2 at the ends, so the middle drop hangs lowest.
    for (int i = 0; i < 9; ++i) {
        double x = cx + (i - 4) * r * 0.2;
        setColor(cr, color::sky, 0.8);
        ellipsePath(cr, x, cy + r * 0.3 + std::cos((i - 4) * 0.35) * 12, 3, 6);
        cairo_fill(cr);
    }
    twinkle(cr, cx, cy + r * 0.4, 14, kFlame, 0.8);
}

// A suit of armour on its plinth, the hall's lights gleaming on it.
void armour(cairo_t* cr, double x, double base, double s) {
    // Drawn in its own frame, moved to (x, base) and scaled by s. The plinth's top is at −30 and
    // the plume reaches −372. save/restore undoes the transform.
    cairo_save(cr);
    cairo_translate(cr, x, base);
    cairo_scale(cr, s, s);
    cairo_rectangle(cr, -50, -30, 100, 30);
    verticalFill(cr, -30, 0, {{0, 0x6A6094, 1}, {1, 0x2E2A4F, 1}});
    // The body is one outline. It runs up the legs to −150, flares to ±44 at −170, rises to
    // shoulders at ±40 and −250 joined by a curve, comes down the right side, and returns through
    // the notch between the legs at (0, −140).
    cairo_move_to(cr, -34, -30);
    cairo_line_to(cr, -26, -150);
    cairo_line_to(cr, -44, -170);
    cairo_line_to(cr, -40, -250);
    cairo_curve_to(cr, -30, -270, 30, -270, 40, -250);
    cairo_line_to(cr, 44, -170);
    cairo_line_to(cr, 26, -150);
    cairo_line_to(cr, 34, -30);
    cairo_line_to(cr, 6, -30);
    cairo_line_to(cr, 0, -140);
    cairo_line_to(cr, -6, -30);
    cairo_close_path(cr);
    linearFill(cr, -44, 0, 44, 0, {{0, 0x8A82A8, 1}, {0.35, 0xE8E4F4, 1}, {0.6, 0x9A92B8, 1}, {1, 0x3A3460, 1}});
    ellipsePath(cr, 0, -300, 26, 32);
    linearFill(cr, -26, 0, 26, 0, {{0, 0x8A82A8, 1}, {0.35, 0xE8E4F4, 1}, {1, 0x3A3460, 1}});
    setColor(cr, color::night);
    cairo_rectangle(cr, -16, -306, 32, 5);
    cairo_fill(cr);
    setColor(cr, kCrimson);
    cairo_move_to(cr, 0, -330);
    cairo_curve_to(cr, 10, -370, 40, -372, 46, -350);
    cairo_curve_to(cr, 30, -356, 14, -346, 0, -330);
    cairo_fill(cr);
    setColor(cr, color::gold);
    cairo_set_line_width(cr, 3);
    cairo_move_to(cr, -40, -200);
    cairo_line_to(cr, 40, -200);
    cairo_stroke(cr);
    // A shield leaning on the plinth with the sun on it.
    cairo_move_to(cr, 30, -130);
    // The shield stands to the right of the legs, 60 wide, with its point at (60, −30) on the
    // plinth's top. Its sun is a gold disc of radius 12.
    cairo_line_to(cr, 90, -130);
    cairo_curve_to(cr, 90, -60, 70, -40, 60, -30);
    cairo_curve_to(cr, 50, -40, 30, -60, 30, -130);
    verticalFill(cr, -130, -30, {{0, 0x3E5A9A, 1}, {1, 0x2E2A4F, 1}});
    setColor(cr, color::gold);
    cairo_arc(cr, 60, -92, 12, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_restore(cr);
}

// A tall standing candelabrum of seven candles.
void candelabrum(cairo_t* cr, double x, double base, double s) {
    // The stem is 300s tall on a two-legged foot. Three U-shaped branches of half-widths 26s, 52s
    // and 78s meet the stem at base − 270s and rise to base − 330s. Seven candles stand at 26s
    // spacing, the middle one 10s taller, each with a flame on top. With s 1.1 the candles span
    // ±85.8 around x.
    setColor(cr, color::amber);
    cairo_set_line_width(cr, 6 * s);
    cairo_move_to(cr, x, base);
    cairo_line_to(cr, x, base - 300 * s);
    cairo_stroke(cr);
    cairo_move_to(cr, x - 40 * s, base);
    cairo_line_to(cr, x, base - 30 * s);
    cairo_line_to(cr, x + 40 * s, base);
    cairo_stroke(cr);
    cairo_set_line_width(cr, 4 * s);
    for (int i = 1; i <= 3; ++i) {
        cairo_move_to(cr, x - i * 26 * s, base - 330 * s);
        cairo_curve_to(cr, x - i * 26 * s, base - 270 * s, x, base - 270 * s, x, base - 270 * s);
        cairo_curve_to(cr, x, base - 270 * s, x + i * 26 * s, base - 270 * s, x + i * 26 * s, base - 330 * s);
    }
    cairo_stroke(cr);
    for (int i = -3; i <= 3; ++i) {
        const double cx = x + i * 26 * s, top = base - (i == 0 ? 360 : 350) * s;
        cairo_rectangle(cr, cx - 4 * s, top, 8 * s, 22 * s);
        setColor(cr, color::cream);
        cairo_fill(cr);
        flame(cr, cx, top, 7 * s);
    }
}

void paintThroneHall(cairo_t* cr) {
    // Painting order is back to front: shell, floor, carpet, dais, light beams and dust, the
    // pillars, the props nearest the viewer, and the chandeliers. Only the shell, floor, dais and
    // dust draw from the dice; the carpet, pillars, props and chandeliers take none.
    Dice dice(0xB02);
    hallShell(cr, dice);
    hallFloor(cr, dice);
    hallCarpet(cr);
    hallDais(cr, dice);
    // Sunbeams from the great window falling down the nave.
    for (int i = 0; i < 5; ++i) {
        // Five beams, each 20 wide at y 300, starting 30 apart from x 740. Each widens to 90 at
        // the bottom, where they spread from 540–630 for the first to 1100–1190 for the last. The
        // gradient fades to nothing at the bottom.
        double x = 740 + i * 30;
        cairo_move_to(cr, x, 300);
        cairo_line_to(cr, x + 20, 300);
        cairo_line_to(cr, x - 200 + i * 110 + 90, H);
        cairo_line_to(cr, x - 200 + i * 110, H);
        cairo_close_path(cr);
        verticalFill(cr, 300, H, {{0, color::gold, 0.12}, {1, color::gold, 0}});
    }
    // Ninety motes of radius 2–4, scattered over x 500–1100 and y 280–1000, under the great
    // window.
    for (int i = 0; i < 90; ++i)
        glow(cr, dice.range(500, 1100), dice.range(280, 1000), dice.range(2, 4), {{0, kFlame, 0.6}, {1, kFlame, 0}});
    // index counts calls across both loops, and hallPillar uses its parity to pick the banner
    // cloth. Depths rise from 0.41 to 1.36, so farther pillars are painted first and the nearer
    // ones cover them.
    int index = 0;
    for (double s : {0.41, 0.52, 0.66, 0.84, 1.07, 1.36})
        for (int side : {-1, 1}) hallPillar(cr, side * 760, s, index++);
    // The chandeliers' light pooled on the floor before the dais.
    glow(cr, 800, 800, 420, {{0, kLamp, 0.18}, {1, kLamp, 0}});
    // The props come in near and far pairs: a candelabrum at scale 1.1 near the front and one at
    // 0.62 further back, and suits of armour on the right at 1.15 and 0.66.
    candelabrum(cr, 470, 1000, 1.1);
    candelabrum(cr, 330, 760, 0.62);
    armour(cr, 1130, 1030, 1.15);
    armour(cr, 1275, 770, 0.66);
    // The smaller chandelier at (800, 300) goes first, and the larger one at y 150 is painted over
    // it.
    chandelier(cr, 800, 300, 110);
    chandelier(cr, 800, 150, 200);
    darkenEdges(cr, 0.45, color::night);
}


// ---- b03: the castle library by candlelight ------------------------------------------------

constexpr uint32_t kShelfWood = 0x4A3036;
// kShelfWood is the dark end and kShelfLight the light end of every shelf board and side post
// gradient in bookcase. kShelfWood also ends the cornice's gradient and the window seat's.
constexpr uint32_t kShelfLight = 0x8A5A48;

// A shelf's row of books standing on its board at `floor`, now and then one leaning.
void bookRow(cairo_t* cr, Dice& dice, double x0, double x1, double floor, double height) {
    // Nine bindings, picked with int(dice.unit() * 9), which stays in range as long as unit() is
    // below 1.
    static constexpr uint32_t kBinding[] = {kCrimson, 0x3E5A9A, 0x3F6A58, color::amber, 0x6A4A8E, color::parchment,
                                            0x7A3A3A, 0x2E4A6A, 0xB07A5A};
    // Books start 0–6 px in from x0. The row stops when fewer than 8 px remain or when the next
    // book would pass x1. Each book takes a width of 9–22 and a height of 62–95% of the given
    // height.
    double x = x0 + dice.range(0, 6);
    while (x < x1 - 8) {
        const double w = dice.range(9, 22), h = height * dice.range(0.62, 0.95);
        if (x + w > x1) break;
        const uint32_t c = kBinding[int(dice.unit() * 9)];
        // About 6% of books lean. They are rotated 0.22 rad about their bottom-left corner, which
        // pushes the top about 0.22h to the right. The next book is therefore placed h·0.25
        // further on, clearing the tilted top.
        const bool lean = dice.unit() < 0.06;
        cairo_save(cr);
        cairo_translate(cr, x, floor);
        if (lean) cairo_rotate(cr, 0.22);
        cairo_rectangle(cr, 0, -h, w, h);
        linearFill(cr, 0, 0, w, 0, {{0, mix(c, color::white, 0.25), 1}, {0.5, c, 1}, {1, mix(c, color::night, 0.4), 1}});
        setColor(cr, color::gold, 0.75);
        cairo_rectangle(cr, 1, -h + 6, w - 2, 2);
        cairo_rectangle(cr, 1, -h * 0.25, w - 2, 2);
        cairo_fill(cr);
        // About four in ten books get a pale label panel. This draw is made whether or not the
        // book leans.
        if (dice.unit() < 0.4) {
            cairo_rectangle(cr, w * 0.25, -h * 0.65, w * 0.5, h * 0.2);
            setColor(cr, color::cream, 0.5);
            cairo_fill(cr);
        }
        cairo_restore(cr);
        x += w + (lean ? h * 0.25 : dice.range(0, 1.5));
        // A gap now and then, with a candle or a small keepsake in it.
        if (dice.unit() < 0.05 && x + 40 < x1) {
            // The 5% draw is made first, and the gap is used only if 40 px still fit before x1.
            // Half the time the gap holds a candle at its middle, otherwise a small round
            // keepsake; either way x moves on by 40.
            if (dice.unit() < 0.5) {
                cairo_rectangle(cr, x + 14, floor - 20, 8, 20);
                setColor(cr, color::cream);
                cairo_fill(cr);
                flame(cr, x + 18, floor - 20, 6);
            } else {
                cairo_arc(cr, x + 18, floor - 12, 12, 0, 2 * kPi);
                linearFill(cr, x + 6, 0, x + 30, 0, {{0, color::sky, 1}, {1, 0x2E4A6A, 1}});
            }
            x += 40;
        }
    }
}

// A bookcase: a dark frame with boards, each filled with books.
void bookcase(cairo_t* cr, Dice& dice, double x0, double x1, double top, double bottom, int rows) {
    // Lays out the boards evenly: rowH = (bottom − top)/rows, with each board 8 px above its row's
    // bottom and a book height parameter of rowH − 18. For top 40, bottom 356 and three rows, the
    // boards sit at 137.3, 242.7 and 348 and the height parameter is 87.3. Books are drawn before
    // their board, so it covers their feet. The 14-wide side posts and the cornice come last and
    // cover the row ends.
    cairo_rectangle(cr, x0, top, x1 - x0, bottom - top);
    verticalFill(cr, top, bottom, {{0, 0x2A1C24, 1}, {1, 0x1E1418, 1}});
    const double rowH = (bottom - top) / rows;
    for (int r = 0; r < rows; ++r) {
        const double floor = top + (r + 1) * rowH - 8;
        bookRow(cr, dice, x0 + 10, x1 - 10, floor, rowH - 18);
        cairo_rectangle(cr, x0, floor, x1 - x0, 10);
        verticalFill(cr, floor, floor + 10, {{0, kShelfLight, 1}, {1, kShelfWood, 1}});
    }
    for (double x : {x0, x1 - 14}) {
        cairo_rectangle(cr, x, top, 14, bottom - top);
        linearFill(cr, x, 0, x + 14, 0, {{0, kShelfLight, 1}, {1, kShelfWood, 1}});
    }
    cairo_rectangle(cr, x0 - 6, top - 14, x1 - x0 + 12, 16);
    verticalFill(cr, top - 14, top + 2, {{0, 0xA07050, 1}, {1, kShelfWood, 1}});
}

// The large arched window at x 600–1000, y 70–590. The frame comes first, then the night view
// clipped to the arch: sky, stars, moon with craters, a cloud, and far roofs with lit windows.
// Then come the mullions and leading, the window seat, its cushions and a sleeping cat.
void libraryWindow(cairo_t* cr, Dice& dice) {
    const double x = 600, y = 70, w = 400, h = 520;
    archPath(cr, x - 22, y - 22, w + 44, h + 22);
    linearFill(cr, x - 22, 0, x + w + 22, 0, {{0, 0x6A4A48, 1}, {1, 0x3A2630, 1}});
    cairo_save(cr);
    archPath(cr, x, y, w, h);
    cairo_clip(cr);
    cairo_rectangle(cr, x, y, w, h);
    verticalFill(cr, y, y + h, {{0, color::night, 1}, {0.5, color::indigo, 1}, {0.85, 0x5A4C80, 1}, {1, 0x8A6A8E, 1}});
    stars(cr, dice, x, y, x + w, y + h - 120, 90, 1);
    glow(cr, x + 270, y + 150, 120, {{0, color::cream, 0.35}, {1, color::cream, 0}});
    // The moon is at (870, 220) with radius 42. The three faint craters are given as (x, y,
    // radius) tuples.
    cairo_arc(cr, x + 270, y + 150, 42, 0, 2 * kPi);
    linearFill(cr, x + 230, y + 110, x + 310, y + 190, {{0, color::white, 1}, {1, color::parchment, 1}});
    setColor(cr, color::lilac, 0.3);
    for (auto [cx, cy, r] : {std::tuple{x + 258.0, y + 140.0, 9.0}, {x + 284.0, y + 166.0, 6.0}, {x + 276.0, y + 132.0, 4.0}}) {
        cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
        cairo_fill(cr);
    }
    cloud(cr, dice, x + 120, y + 260, 200, 30, color::indigo, color::lilac, 0.8);
    // Far below: the castle's other roofs and the lake.
    cairo_move_to(cr, x, y + h - 90);
    // The roofline is a zigzag: every 40 px it has a low point 90–130 above the window's foot and
    // a peak 130–180 above it, each jittered. The shape is then closed down to the foot.
    for (double px = x; px <= x + w; px += 40) {
        cairo_line_to(cr, px, y + h - 90 - dice.range(0, 40));
        cairo_line_to(cr, px + 20, y + h - 130 - dice.range(0, 50));
    }
    cairo_line_to(cr, x + w, y + h);
    cairo_line_to(cr, x, y + h);
    cairo_close_path(cr);
    setColor(cr, 0x2A2648);
    cairo_fill(cr);
    // Fourteen lit 4 × 6 windows, scattered over the lowest 100 px, on the roofs.
    for (int i = 0; i < 14; ++i) {
        setColor(cr, kLamp, 0.9);
        cairo_rectangle(cr, x + dice.range(10, w - 10), y + h - dice.range(30, 100), 4, 6);
        cairo_fill(cr);
    }
    cairo_restore(cr);
    // Mullions and leading.
    setColor(cr, 0x3A2630);
    // The main mullion and transom are 8 wide, at the window's middle and 260 px down. The thinner
    // leads run every 50 px across and every 66 px down.
    cairo_set_line_width(cr, 8);
    cairo_move_to(cr, x + w / 2, y);
    cairo_line_to(cr, x + w / 2, y + h);
    cairo_move_to(cr, x, y + 260);
    cairo_line_to(cr, x + w, y + 260);
    cairo_stroke(cr);
    cairo_set_line_width(cr, 2);
    setColor(cr, 0x3A2630, 0.8);
    for (double px = x + 50; px < x + w; px += 50) {
        cairo_move_to(cr, px, y);
        cairo_line_to(cr, px, y + h);
    }
    for (double py = y + 60; py < y + h; py += 66) {
        cairo_move_to(cr, x, py);
        cairo_line_to(cr, x + w, py);
    }
    cairo_stroke(cr);
    // The window seat with its cushions.
    cairo_rectangle(cr, x - 30, y + h, w + 60, 26);
    // The seat is 60 px wider than the window and 26 deep. The cushions are ellipses centred 18 px
    // above its top, so they rest on it.
    verticalFill(cr, y + h, y + h + 26, {{0, 0xA07050, 1}, {1, kShelfWood, 1}});
    struct Cushion {
        double x, w;
        uint32_t c;
    };
    for (const Cushion& c : {Cushion{620, 90, color::rose}, Cushion{720, 70, color::sky}, Cushion{900, 80, color::gold}}) {
        ellipsePath(cr, c.x + c.w / 2, y + h - 18, c.w / 2, 24);
        verticalFill(cr, y + h - 42, y + h + 6, {{0, mix(c.c, color::white, 0.3), 1}, {1, mix(c.c, color::night, 0.3), 1}});
    }
    // A sleeping cat on the seat.
    ellipsePath(cr, 840, y + h - 16, 36, 18);
    // The cat: a body ellipse at 840, a head at 812 overlapping its left end, two ear triangles
    // that cairo_fill closes, and a curled tail stroked from the right end.
    setColor(cr, 0x3A3048);
    cairo_fill(cr);
    cairo_arc(cr, 812, y + h - 22, 13, 0, 2 * kPi);
    cairo_fill(cr);
    for (int e : {-1, 1}) {
        cairo_move_to(cr, 812 + e * 10, y + h - 30);
        cairo_line_to(cr, 812 + e * 6, y + h - 44);
        cairo_line_to(cr, 812 + e * 1, y + h - 32);
        cairo_fill(cr);
    }
    cairo_set_line_width(cr, 6);
    cairo_move_to(cr, 872, y + h - 8);
    cairo_curve_to(cr, 896, y + h - 4, 890, y + h - 30, 876, y + h - 26);
    cairo_stroke(cr);
}

// Two rails 48 apart run from the foot to the top. Rungs are placed every 34 px along the length,
// starting 6% of the way up, and the feet are round. For the library's left ladder, (330, 1000) to
// (250, 360), the length is about 645, the step in t is 0.0527, and 18 rungs fit before t reaches
// 1.
void ladder(cairo_t* cr, double footX, double footY, double topX, double topY) {
    const double len = std::hypot(topX - footX, topY - footY);
    for (double off : {-24.0, 24.0}) {
        cairo_move_to(cr, footX + off, footY);
        cairo_line_to(cr, topX + off, topY);
    }
    setColor(cr, 0x9A6A48);
    cairo_set_line_width(cr, 7);
    cairo_stroke(cr);
    setColor(cr, 0x7A5038);
    cairo_set_line_width(cr, 5);
    for (double t = 0.06; t < 1; t += 34 / len) {
        const double x = footX + (topX - footX) * t, y = footY + (topY - footY) * t;
        cairo_move_to(cr, x - 24, y);
        cairo_line_to(cr, x + 24, y);
    }
    cairo_stroke(cr);
    setColor(cr, color::amber);
    cairo_arc(cr, footX - 24, footY, 7, 0, 2 * kPi);
    cairo_arc(cr, footX + 24, footY, 7, 0, 2 * kPi);
    cairo_fill(cr);
}

// The gallery floor is two 600-wide strips at y 430–460, leaving x 600–1000 open for the window.
// Above each strip are a handrail at 356 and balusters every 26 px, each a curved 7-wide spindle
// between the rail and the floor.
void libraryGallery(cairo_t* cr) {
    // The gallery's floor across the room, and its railing.
    cairo_rectangle(cr, 0, 430, 600, 30);
    cairo_rectangle(cr, 1000, 430, 600, 30);
    verticalFill(cr, 430, 460, {{0, 0xA07050, 1}, {1, 0x3A2630, 1}});
    for (double x0 : {0.0, 1000.0}) {
        setColor(cr, 0x8A5A48);
        cairo_rectangle(cr, x0, 356, 600, 10);
        cairo_fill(cr);
        for (double x = x0 + 10; x < x0 + 600; x += 26) {
            cairo_move_to(cr, x, 366);
            cairo_curve_to(cr, x - 6, 390, x + 6, 400, x, 430);
            cairo_line_to(cr, x + 7, 430);
            cairo_curve_to(cr, x + 13, 400, x + 1, 390, x + 7, 366);
            cairo_close_path(cr);
            linearFill(cr, x - 3, 0, x + 10, 0, {{0, 0xB08060, 1}, {1, 0x4A3036, 1}});
        }
    }
}

void libraryFloor(cairo_t* cr, Dice& dice) {
    cairo_rectangle(cr, 0, 830, W, H - 830);
    verticalFill(cr, 830, H, {{0, 0x6A4A40, 1}, {1, 0x3A2630, 1}});
    setColor(cr, 0x2A1C24, 0.6);
    cairo_set_line_width(cr, 2);
    for (double x = -2400; x < 4000; x += 110) {
        cairo_move_to(cr, 800 + (x - 800) * 0.2, 830);
        cairo_line_to(cr, x, H + 300);
    }
    cairo_stroke(cr);
    // Sixty faint sheen streaks, 2 px tall, at random places on the floor.
    for (int i = 0; i < 60; ++i) {
        const double y = dice.range(840, H), x = dice.range(0, W);
        setColor(cr, color::parchment, 0.06);
        cairo_rectangle(cr, x, y, dice.range(30, 90), 2);
        cairo_fill(cr);
    }
    // Moonlight from the window lying on the floor.
    cairo_move_to(cr, 640, 830);
    // The moonlight patch is a trapezoid below the window, 320 wide at the wall and spreading
    // right to 1120 at the bottom.
    cairo_line_to(cr, 960, 830);
    cairo_line_to(cr, 1120, H);
    cairo_line_to(cr, 640, H);
    cairo_close_path(cr);
    verticalFill(cr, 830, H, {{0, color::sky, 0.16}, {1, color::sky, 0.04}});
    // The round rug, its rings and a border of little suns.
    const double rx = 520, ry = 150, cx = 800, cy = 1010;
    for (int ring = 0; ring < 4; ++ring) {
        const double f = 1 - ring * 0.2;
        ellipsePath(cr, cx, cy, rx * f, ry * f);
        const uint32_t c = ring % 2 ? 0x3E5A9A : kCrimson;
        verticalFill(cr, cy - ry, cy + ry, {{0, mix(c, color::gold, 0.15), 1}, {1, mix(c, color::night, 0.35), 1}});
        setColor(cr, color::gold, 0.7);
        cairo_set_line_width(cr, 2.5);
        ellipsePath(cr, cx, cy, rx * f - 8, ry * f - 3);
        cairo_stroke(cr);
    }
    // Thirty-six blossoms every 10° on an ellipse 24 px and 8 px inside the rug's edge, then
    // twelve larger ones on a ring at half size.
    for (int i = 0; i < 36; ++i) {
        const double a = i * 2 * kPi / 36;
        blossom(cr, cx + std::cos(a) * (rx - 24), cy + std::sin(a) * (ry - 8), 6, i % 2 ? color::gold : color::blush);
    }
    for (int i = 0; i < 12; ++i) {
        const double a = i * kPi / 6;
        blossom(cr, cx + std::cos(a) * rx * 0.5, cy + std::sin(a) * ry * 0.5, 8, color::gold);
    }
}

// A wooden table seen a little from above: its top between x0 and x1 at `top`, two legs
// down past the picture's bottom.
void woodTable(cairo_t* cr, double x0, double x1, double top) {
    // The top is a trapezoid 40 px narrower on each side at the back, 50 deep. A 20-px front apron
    // and two 22-wide legs reaching down to y H follow.
    cairo_move_to(cr, x0 + 40, top);
    cairo_line_to(cr, x1 - 40, top);
    cairo_line_to(cr, x1, top + 50);
    cairo_line_to(cr, x0, top + 50);
    cairo_close_path(cr);
    verticalFill(cr, top, top + 50, {{0, 0xB07A58, 1}, {1, 0x7A5038, 1}});
    cairo_rectangle(cr, x0, top + 50, x1 - x0, 20);
    verticalFill(cr, top + 50, top + 70, {{0, 0x6A4030, 1}, {1, 0x3A2630, 1}});
    for (double x : {x0 + 30, x1 - 52}) {
        cairo_rectangle(cr, x, top + 70, 22, H - top - 70);
        linearFill(cr, x, 0, x + 22, 0, {{0, 0x9A6A48, 1}, {1, 0x3A2630, 1}});
    }
}

void readingTable(cairo_t* cr, Dice& dice) {
    woodTable(cr, 20, 560, 880);
    // An open book, its pages fanning.
    cairo_move_to(cr, 160, 900);
    // The open book's pages bow up on either side of the spine at x 280. Four text lines on each
    // page are stroked together.
    cairo_curve_to(cr, 200, 884, 250, 886, 280, 900);
    cairo_curve_to(cr, 310, 886, 360, 884, 400, 900);
    cairo_line_to(cr, 404, 920);
    cairo_curve_to(cr, 360, 908, 310, 910, 280, 922);
    cairo_curve_to(cr, 250, 910, 200, 908, 156, 920);
    cairo_close_path(cr);
    linearFill(cr, 160, 0, 400, 0, {{0, color::parchment, 1}, {0.5, color::cream, 1}, {1, color::parchment, 1}});
    setColor(cr, color::ink, 0.4);
    cairo_set_line_width(cr, 1);
    for (int i = 0; i < 4; ++i) {
        cairo_move_to(cr, 176, 898 + i * 5);
        cairo_line_to(cr, 266, 898 + i * 5);
        cairo_move_to(cr, 296, 898 + i * 5);
        cairo_line_to(cr, 386, 898 + i * 5);
    }
    cairo_stroke(cr);
    // A pile of closed books, an inkpot with its quill, a rolled map.
    double y = 912;
    // The pile grows upwards from y 912. Each book sits on the one before, y moves up by its
    // height, and each is nudged up to 6 px sideways.
    for (int i = 0; i < 4; ++i) {
        const double w = dice.range(80, 110), h = dice.range(12, 18);
        const uint32_t c = i % 2 ? 0x3E5A9A : kCrimson;
        cairo_rectangle(cr, 440 - w / 2 + dice.range(-6, 6), y - h, w, h);
        verticalFill(cr, y - h, y, {{0, mix(c, color::white, 0.2), 1}, {1, c, 1}});
        y -= h;
    }
    // The inkpot's foot and body, then the quill leaning out to the upper left from the pot's
    // mouth. The rolled map is the 180 × 14 strip in front of the open book.
    ellipsePath(cr, 110, 898, 16, 8);
    setColor(cr, color::night);
    cairo_fill(cr);
    cairo_rectangle(cr, 96, 878, 28, 20);
    linearFill(cr, 96, 0, 124, 0, {{0, 0x5A6A9A, 1}, {1, color::night, 1}});
    cairo_move_to(cr, 112, 880);
    cairo_curve_to(cr, 100, 850, 80, 830, 60, 812);
    cairo_curve_to(cr, 86, 824, 104, 844, 116, 880);
    setColor(cr, color::cream);
    cairo_fill(cr);
    cairo_rectangle(cr, 200, 920, 180, 14);
    verticalFill(cr, 920, 934, {{0, color::cream, 1}, {1, color::parchment, 1}});
    // Candles.
    for (double x : {140.0, 480.0 - 40}) {
        // Candle tops differ by position: the left candle at 140 rises from 850 and the right one
        // at 440 from 826. Both come down to y 890, where a gold holder ellipse sits.
        const double top = x < 300 ? 850 : 826;
        cairo_rectangle(cr, x - 5, top, 10, 890 - top);
        linearFill(cr, x - 5, 0, x + 5, 0, {{0, color::white, 1}, {1, color::parchment, 1}});
        ellipsePath(cr, x, 892, 18, 6);
        setColor(cr, color::gold);
        cairo_fill(cr);
        flame(cr, x, top, 9);
    }
}

void globe(cairo_t* cr, double cx, double cy, double r) {
    // The stand's legs go from 0.8r below the centre down to 2r, spread ±0.9r. The sphere is
    // painted after them and covers their tops. The glow sits up and to the left of the globe.
    glow(cr, cx - 80, cy - 120, 160, {{0, kLamp, 0.25}, {1, kLamp, 0}});
    // Its stand: three legs and a ring.
    setColor(cr, 0x5A3A30);
    cairo_set_line_width(cr, 10);
    for (int i = -1; i <= 1; ++i) {
        cairo_move_to(cr, cx, cy + r * 0.8);
        cairo_line_to(cr, cx + i * r * 0.9, cy + r * 2.0);
    }
    cairo_stroke(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    linearFill(cr, cx - r, cy - r, cx + r, cy + r, {{0, 0xC8E0F0, 1}, {0.4, color::sky, 1}, {1, 0x2E4A6A, 1}});
    // Lands as rounded blotches clipped to the sphere, darker towards its shadowed edge.
    cairo_save(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    cairo_clip(cr);
    // Lands are given in units of r from the centre, so changing r alone resizes them with the
    // globe.
    struct Land {
        double x, y, rx, ry;
    };
    for (const Land& l : {Land{-0.3, -0.35, 0.35, 0.25}, Land{-0.45, 0.2, 0.2, 0.35}, Land{0.3, -0.1, 0.28, 0.4},
                          Land{0.55, 0.5, 0.2, 0.14}, Land{0.0, 0.75, 0.5, 0.12}}) {
        ellipsePath(cr, cx + l.x * r, cy + l.y * r, l.rx * r, l.ry * r);
        setColor(cr, color::parchment);
        cairo_fill(cr);
    }
    setColor(cr, color::night, 0.35);
    cairo_set_line_width(cr, 1);
    // Five meridians are ellipses of horizontal radius r·cos(0.35i). Five parallels lie 0.38r
    // apart, each as wide as the sphere at that height: for i = ±2 that is r·√(1 − 0.76²) ≈ 0.65r.
    for (int i = -2; i <= 2; ++i) {
        ellipsePath(cr, cx, cy, r * std::cos(i * 0.35) * 0.999, r);
        ellipsePath(cr, cx, cy + i * r * 0.38, r * std::sqrt(1 - std::pow(i * 0.38, 2)), 2);
    }
    cairo_stroke(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    // The shading is a radial pattern from a small highlight up and to the left out to a darkened
    // rim at 1.05r. The pattern is created, used and destroyed here, still inside the sphere clip.
    cairo_pattern_t* p = cairo_pattern_create_radial(cx - r * 0.35, cy - r * 0.35, r * 0.1, cx, cy, r * 1.05);
    addStop(p, 0, color::white, 0.35);
    addStop(p, 0.5, color::white, 0);
    addStop(p, 1, color::night, 0.55);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_restore(cr);
    // The brass meridian.
    setColor(cr, color::gold);
    cairo_set_line_width(cr, 6);
    // The meridian is an arc of radius r + 10 from −0.6π to 0.6π, round the right side. The
    // horizon ring below it is an ellipse 1.2r wide and 0.3r tall.
    cairo_arc(cr, cx, cy, r + 10, -kPi * 0.6, kPi * 0.6);
    cairo_stroke(cr);
    ellipsePath(cr, cx, cy + r * 0.1, r * 1.2, r * 0.3);
    cairo_set_line_width(cr, 5);
    setColor(cr, color::amber);
    cairo_stroke(cr);
}

void paintLibrary(cairo_t* cr) {
    // The order is: back wall, window, four bookcases above and below the gallery plus a short one
    // under the window, the gallery, the ceiling beam and lamps, the floor and rug, ladders,
    // table, globe, the floor pile, and dust. The upper cases end at 356, the gallery rail's
    // height, so the rail sits at their foot.
    Dice dice(0xB03);
    cairo_rectangle(cr, 0, 0, W, H);
    verticalFill(cr, 0, H, {{0, 0x2A1C24, 1}, {1, 0x3A2630, 1}});
    libraryWindow(cr, dice);
    bookcase(cr, dice, 20, 580, 40, 356, 3);
    bookcase(cr, dice, 1020, 1580, 40, 356, 3);
    bookcase(cr, dice, 20, 580, 470, 830, 3);
    bookcase(cr, dice, 1020, 1580, 470, 830, 3);
    bookcase(cr, dice, 600, 1000, 640, 830, 1);
    libraryGallery(cr);
    // Beams under the ceiling, and lamps hanging from them.
    for (double y : {0.0}) {
        // The loop runs over a single y, so it draws one 26-px beam at the top.
        cairo_rectangle(cr, 0, y, W, 26);
        verticalFill(cr, y, y + 26, {{0, 0x6A4A40, 1}, {1, 0x2A1C24, 1}});
    }
    // Lamps at x 300 and 1300 hang on cords from the beam's underside at 26 down to 120.
    for (double x : {300.0, 1300.0}) {
        setColor(cr, color::night);
        cairo_set_line_width(cr, 2);
        cairo_move_to(cr, x, 26);
        cairo_line_to(cr, x, 120);
        cairo_stroke(cr);
        lantern(cr, x, 120, 18);
    }
    libraryFloor(cr, dice);
    // The left ladder leans from the floor up to the left cases. The right one runs from 850 up to
    // 30, near the top of the right cases.
    ladder(cr, 330, 1000, 250, 360);
    ladder(cr, 1240, 850, 1300, 30);
    readingTable(cr, dice);
    globe(cr, 1330, 860, 88);
    // Books left lying on the floor, and a stack by the globe.
    double y = 1090;
    // Six books stacked upwards from y 1090 at x 1490, each with a cream page edge. After the
    // loop, y is the top of the pile, and the candle flame is set there.
    for (int i = 0; i < 6; ++i) {
        const double w = dice.range(90, 130), h = dice.range(16, 22);
        const uint32_t c = i % 3 == 0 ? 0x3F6A58 : i % 3 == 1 ? color::amber : 0x6A4A8E;
        cairo_rectangle(cr, 1490 - w / 2 + dice.range(-8, 8), y - h, w, h);
        verticalFill(cr, y - h, y, {{0, mix(c, color::white, 0.2), 1}, {1, c, 1}});
        setColor(cr, color::cream, 0.7);
        cairo_rectangle(cr, 1490 - w / 2 + 6, y - h + 3, 4, h - 6);
        cairo_fill(cr);
        y -= h;
    }
    flame(cr, 1490, y, 8);
    // Dust in the moonlight.
    for (int i = 0; i < 80; ++i)
        glow(cr, dice.range(600, 1100), dice.range(300, 1000), dice.range(1.5, 3.5), {{0, color::cream, 0.5}, {1, color::cream, 0}});
    darkenEdges(cr, 0.35, color::night);
}


// ---- b04: the castle garden in the late afternoon --------------------------------------------

constexpr double kGardenHorizon = 470;
// kHedge and kHedgeLight are the dark and light tones of the hedges, cypresses, topiaries, lawn
// tufts and rose leaves. kMarble is the stone of the topiary pots, the gazebo floor and the
// fountain bowls.
constexpr uint32_t kHedge = 0x3A5A4E;
constexpr uint32_t kHedgeLight = 0x8AAA6A;
constexpr uint32_t kMarble = 0xEDE4D6;

// The sky runs down to the horizon plus 40, under the hedge band that starts at horizon − 10. A
// large glow at (420, 420) is painted before the six clouds and four birds.
void gardenSky(cairo_t* cr, Dice& dice) {
    cairo_rectangle(cr, 0, 0, W, kGardenHorizon + 40);
    verticalFill(cr, 0, kGardenHorizon + 40,
                 {{0, 0x5A6AA8, 1}, {0.35, color::sky, 1}, {0.7, color::blush, 1}, {1, 0xF8D89A, 1}});
    glow(cr, 420, 420, 600, {{0, 0xFFF3D6, 0.55}, {0.3, color::gold, 0.2}, {1, color::rose, 0}});
    struct C {
        double x, y, w, h;
    };
    for (const C& c : {C{180, 110, 340, 60}, C{620, 70, 260, 44}, C{1000, 150, 420, 64}, C{1450, 80, 300, 50},
                       C{420, 260, 300, 34}, C{1300, 300, 240, 30}})
        cloud(cr, dice, c.x, c.y, c.w, c.h, color::white, mix(color::rose, color::gold, 0.4), 0.85);
    for (auto [x, y, sz] : {std::tuple{700.0, 210.0, 10.0}, {730.0, 196.0, 8.0}, {750.0, 226.0, 9.0}, {860.0, 250.0, 7.0}})
        bird(cr, x, y, sz, color::indigo, 0.6);
}

void gardenCastle(cairo_t* cr, Dice& dice) {
    // A castle wall from x 980, 200 tall and ending at y 500, with a window every 70 px from 1020,
    // each on its own glow. Three towers follow.
    const uint32_t stone = mix(0x9A8AB8, color::blush, 0.3);
    cairo_rectangle(cr, 980, 300, 620, 200);
    verticalFill(cr, 300, 500, {{0, mix(stone, color::cream, 0.2), 1}, {1, stone, 1}});
    stoneCourses(cr, dice, 980, 300, 620, 200, 16, 0x5A4C80, color::cream);
    setColor(cr, mix(stone, color::cream, 0.1));
    merlons(cr, 980, W, 300, 18, 12, 16);
    cairo_fill(cr);
    for (double x = 1020; x < W; x += 70) {
        glow(cr, x + 8, 360, 18, {{0, kLamp, 0.3}, {1, kLamp, 0}});
        setColor(cr, mix(stone, color::indigo, 0.5));
        archPath(cr, x, 340, 16, 34);
        cairo_fill(cr);
    }
    roundTower(cr, dice, 1080, 500, 100, 330, 120, stone, 0x7A5A8E, color::rose);
    roundTower(cr, dice, 1400, 500, 140, 370, 140, stone, 0x7A5A8E, color::gold);
    roundTower(cr, dice, 1560, 500, 90, 280, 100, stone, 0x7A5A8E, color::sky);
}

// Trees and the far hedge closing the garden along the horizon.
void gardenBack(cairo_t* cr, Dice& dice) {
    // Fourteen bushes along the horizon, 80 apart with ±20 jitter. Each bush's centre is raised by
    // 40% of its random height of 90–160. Both tones are mixed 35% and 30% towards other colours.
    for (int i = 0; i < 14; ++i) {
        const double x = i * 80 + dice.range(-20, 20), h = dice.range(90, 160);
        bush(cr, dice, x, kGardenHorizon - h * 0.4, dice.range(50, 70), h * 0.5, mix(kHedge, 0x9A8AB8, 0.35),
             mix(kHedgeLight, color::blush, 0.3), 0, color::rose);
    }
    // Cypresses standing along the wall.
    for (double x : {940.0, 1180.0, 1290.0, 1500.0}) {
        // Cypresses are tall lens shapes from 10 px below the horizon to 180 px above it, shaded
        // across their width.
        cairo_move_to(cr, x - 20, kGardenHorizon + 10);
        cairo_curve_to(cr, x - 26, kGardenHorizon - 80, x - 6, kGardenHorizon - 150, x, kGardenHorizon - 180);
        cairo_curve_to(cr, x + 6, kGardenHorizon - 150, x + 26, kGardenHorizon - 80, x + 20, kGardenHorizon + 10);
        cairo_close_path(cr);
        linearFill(cr, x - 26, 0, x + 26, 0, {{0, kHedgeLight, 1}, {0.4, kHedge, 1}, {1, 0x22382F, 1}});
    }
    // The hedge band from horizon − 10 to horizon + 50 covers the foot of every bush and cypress.
    // 260 leaf dabs are scattered over it.
    cairo_rectangle(cr, 0, kGardenHorizon - 10, W, 60);
    verticalFill(cr, kGardenHorizon - 10, kGardenHorizon + 50, {{0, kHedgeLight, 1}, {0.3, kHedge, 1}, {1, 0x2A443A, 1}});
    setColor(cr, kHedgeLight, 0.5);
    for (int i = 0; i < 260; ++i) {
        ellipsePath(cr, dice.range(0, W), dice.range(kGardenHorizon - 10, kGardenHorizon + 40), 4, 3);
        cairo_fill(cr);
    }
}

void lawn(cairo_t* cr, Dice& dice) {
    cairo_rectangle(cr, 0, kGardenHorizon + 40, W, H);
    verticalFill(cr, kGardenHorizon + 40, H, {{0, 0x8AAA6A, 1}, {0.4, 0x5E8458, 1}, {1, 0x2E4A40, 1}});
    // Mowing stripes converging on the fountain, and tufts.
    for (int i = -8; i <= 8; ++i) {
        // Seventeen stripes, 40 px apart at the horizon and 200 apart at the bottom, all narrowing
        // towards x 800. Only odd i get a 5% white fill; even ones are filled at zero alpha. i % 2
        // is −1 for negative odd i, which still counts as true, so the pattern holds on both
        // sides.
        cairo_move_to(cr, 800 + i * 40, kGardenHorizon + 40);
        cairo_line_to(cr, 800 + i * 200 + 100, H);
        cairo_line_to(cr, 800 + i * 200, H);
        cairo_line_to(cr, 800 + i * 40 - 20, kGardenHorizon + 40);
        cairo_close_path(cr);
        setColor(cr, color::white, i % 2 ? 0.05 : 0);
        cairo_fill(cr);
    }
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // 900 tufts whose height grows from 2 px near the horizon to 12 px at y H, because (y −
    // horizon)/(H − horizon) reaches 1 there.
    for (int i = 0; i < 900; ++i) {
        const double y = dice.range(kGardenHorizon + 50, H), x = dice.range(0, W);
        const double h = 2 + 10 * (y - kGardenHorizon) / (H - kGardenHorizon);
        setColor(cr, i % 2 ? 0x2E4A40 : kHedgeLight, 0.6);
        cairo_set_line_width(cr, 1.4);
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + dice.range(-3, 3), y - h);
        cairo_stroke(cr);
    }
    // The gravel path from us to the fountain, a ring around it.
    cairo_move_to(cr, 740, 700);
    // The path's trapezoid and the ring's ellipse form one compound path. It is copied so that the
    // same shape can clip the gravel after verticalFill has used it up.
    cairo_line_to(cr, 860, 700);
    cairo_line_to(cr, 1060, H);
    cairo_line_to(cr, 540, H);
    cairo_close_path(cr);
    ellipsePath(cr, 800, 700, 400, 96);
    cairo_path_t* path = cairo_copy_path(cr);
    verticalFill(cr, 600, H, {{0, 0xE8D4B0, 1}, {1, 0xB89A7A, 1}});
    cairo_save(cr);
    cairo_append_path(cr, path);
    cairo_clip(cr);
    for (int i = 0; i < 2200; ++i) {
        const double y = dice.range(600, H), x = dice.range(400, 1200);
        // Gravel grain radius grows with y as 0.6 + 2.4(y − 600)/500: 1.08 at y 700 and 3 at y
        // 1100. Grains are placed over x 400–1200 and clipped to the path.
        const double r = 0.6 + 2.4 * (y - 600) / 500;
        setColor(cr, dice.unit() < 0.5 ? 0x8A6A5A : color::cream, dice.range(0.2, 0.6));
        ellipsePath(cr, x, y, r * 1.3, r * 0.8);
        cairo_fill(cr);
    }
    cairo_restore(cr);
    cairo_path_destroy(path);
}

// A clipped topiary in its stone pot: a ball or a cone of two tiers, at scale s.
void topiary(cairo_t* cr, Dice& dice, double x, double base, double s, bool cone) {
    // The shadow is offset 20s to the right, and the pot is a block tapering from 52s to 36s, 44s
    // tall. A cone has two tiers: the lower is 44s half-wide and 90s tall; the upper sits 60s
    // higher and is 30s half-wide and 70s tall. A ball is a short trunk with a bush 100s above the
    // base.
    ellipsePath(cr, x + 20 * s, base, 50 * s, 10 * s);
    setColor(cr, color::night, 0.25);
    cairo_fill(cr);
    cairo_move_to(cr, x - 26 * s, base - 44 * s);
    cairo_line_to(cr, x + 26 * s, base - 44 * s);
    cairo_line_to(cr, x + 18 * s, base);
    cairo_line_to(cr, x - 18 * s, base);
    cairo_close_path(cr);
    linearFill(cr, x - 26 * s, 0, x + 26 * s, 0, {{0, color::white, 1}, {0.4, kMarble, 1}, {1, 0x8A80A8, 1}});
    if (cone) {
        for (int tier = 0; tier < 2; ++tier) {
            const double b = base - 44 * s - tier * 60 * s, w = (44 - tier * 14) * s, h = (90 - tier * 20) * s;
            cairo_move_to(cr, x - w, b);
            cairo_curve_to(cr, x - w * 0.6, b - h * 0.5, x - 4 * s, b - h * 0.9, x, b - h);
            cairo_curve_to(cr, x + 4 * s, b - h * 0.9, x + w * 0.6, b - h * 0.5, x + w, b);
            cairo_close_path(cr);
            linearFill(cr, x - w, 0, x + w, 0, {{0, 0xC8D49A, 1}, {0.35, kHedgeLight, 1}, {1, 0x22382F, 1}});
        }
    } else {
        cairo_rectangle(cr, x - 4 * s, base - 70 * s, 8 * s, 30 * s);
        setColor(cr, 0x5A3A34);
        cairo_fill(cr);
        bush(cr, dice, x, base - 100 * s, 40 * s, 38 * s, kHedge, 0xC8D49A, 0, color::rose);
    }
}

void gazebo(cairo_t* cr, Dice& dice) {
    // A gazebo centred at x 300 with its floor at y 690. It has stepped floor ellipses, columns
    // placed on a half circle of radius 160 from x 140 to 460, a bench, eaves, a ribbed dome with
    // finial and pennant, garlands and a lantern, and climbing roses on the front columns.
    const double cx = 300, base = 690;
    // Steps and floor.
    ellipsePath(cr, cx, base, 200, 40);
    verticalFill(cr, base - 40, base + 40, {{0, color::white, 1}, {1, 0xB8AEC8, 1}});
    ellipsePath(cr, cx, base - 18, 180, 34);
    verticalFill(cr, base - 52, base + 16, {{0, kMarble, 1}, {1, 0xC8BCD0, 1}});
    // Columns, the back ones first, then the dome.
    for (int back = 1; back >= 0; --back)
        for (int i = 0; i < 6; ++i) {
            const double a = i * kPi / 5;
            const double x = cx - std::cos(a) * 160, z = std::sin(a);
            if ((z > 0.5) != (back == 0) && i != 0 && i != 5) continue;
            const double y = base - 20 + (back ? -26 : 10) * z;
            cairo_rectangle(cr, x - 11, y - 230, 22, 230);
            linearFill(cr, x - 11, 0, x + 11, 0, {{0, color::white, 1}, {0.5, kMarble, 1}, {1, 0xA89EB8, 1}});
        }
    // Inside: a bench in the shade.
    cairo_rectangle(cr, cx - 90, base - 70, 180, 14);
    setColor(cr, 0x8A6A5A);
    cairo_fill(cr);
    // The eaves ellipse is at base − 258. The dome rises from base − 262 to base − 410, with seven
    // rib lines converging on its top. The finial ball is at base − 420, with a 40-px pole
    // carrying the pennant.
    ellipsePath(cr, cx, base - 258, 190, 30);
    verticalFill(cr, base - 288, base - 228, {{0, color::white, 1}, {1, 0xB8AEC8, 1}});
    cairo_move_to(cr, cx - 190, base - 262);
    cairo_curve_to(cr, cx - 180, base - 360, cx - 60, base - 400, cx, base - 410);
    cairo_curve_to(cr, cx + 60, base - 400, cx + 180, base - 360, cx + 190, base - 262);
    cairo_close_path(cr);
    linearFill(cr, cx - 190, 0, cx + 190, 0, {{0, 0xA8C8D8, 1}, {0.4, 0x7AA0B8, 1}, {1, 0x3E5A7A, 1}});
    setColor(cr, color::white, 0.4);
    cairo_set_line_width(cr, 2);
    for (int i = -3; i <= 3; ++i) {
        cairo_move_to(cr, cx + i * 52, base - 260);
        cairo_curve_to(cr, cx + i * 46, base - 330, cx + i * 16, base - 390, cx, base - 408);
        cairo_stroke(cr);
    }
    setColor(cr, color::gold);
    cairo_arc(cr, cx, base - 420, 10, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_move_to(cr, cx, base - 430);
    cairo_line_to(cr, cx, base - 470);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    pennant(cr, cx, base - 470, 50, color::rose, 4);
    // Garlands of roses between the columns' heads, and a lantern.
    for (int i = 0; i < 4; ++i) {
        // Four garlands between column heads 80 apart. The stroke's control points sit 35 below
        // its ends, so the curve sags 0.75·35 ≈ 26 at its middle. The five roses follow
        // sin(tπ)·28, close to that line.
        const double x0 = cx - 160 + i * 80;
        setColor(cr, kHedge);
        cairo_set_line_width(cr, 4);
        cairo_move_to(cr, x0, base - 230);
        cairo_curve_to(cr, x0 + 20, base - 195, x0 + 60, base - 195, x0 + 80, base - 230);
        cairo_stroke(cr);
        for (int k = 0; k < 5; ++k) {
            const double t = (k + 0.5) / 5;
            blossom(cr, x0 + t * 80, base - 230 + std::sin(t * kPi) * 28, 6, k % 2 ? color::rose : color::blush);
        }
    }
    lantern(cr, cx, base - 210, 14);
    // Climbing roses up the front columns.
    bush(cr, dice, cx - 160, base - 60, 40, 70, kHedge, kHedgeLight, 16, color::rose);
    bush(cr, dice, cx + 170, base - 40, 44, 60, kHedge, kHedgeLight, 14, kCrimson);
}

// A fountain centred at (800, 700). The order is: basin rim, pool and glints, then the pillar, two
// bowls with rims and water curtains, the upper pillar section and the jet, and last the drops and
// twinkles.
void fountain(cairo_t* cr, Dice& dice) {
    const double cx = 800, base = 700;
    ellipsePath(cr, cx, base, 230, 54);
    verticalFill(cr, base - 54, base + 54, {{0, color::white, 1}, {1, 0xA89EB8, 1}});
    ellipsePath(cr, cx, base - 10, 206, 42);
    verticalFill(cr, base - 52, base + 32, {{0, 0x5A7AA8, 1}, {0.5, color::sky, 1}, {1, 0xC8E0F0, 1}});
    // Ripples and the sky's light on the pool.
    for (int i = 0; i < 40; ++i) {
        setColor(cr, color::white, dice.range(0.2, 0.6));
        cairo_rectangle(cr, cx + dice.range(-170, 170), base - 10 + dice.range(-28, 26), dice.range(10, 30), 1.5);
        cairo_fill(cr);
    }
    // The pillar and two bowls.
    cairo_rectangle(cr, cx - 22, base - 190, 44, 180);
    linearFill(cr, cx - 22, 0, cx + 22, 0, {{0, color::white, 1}, {1, 0x9A90B0, 1}});
    // Bowls are given as (y, radius): the large one at base − 170 with r 120 and the small one at
    // base − 290 with r 64. Each is a half lens under a rim ellipse 0.16r deep. Eleven curtains
    // spread out with k, falling 150 px from the large bowl and 110 from the small one.
    for (auto [y, r] : {std::tuple{base - 170.0, 120.0}, {base - 290.0, 64.0}}) {
        cairo_move_to(cr, cx - r, y);
        cairo_curve_to(cr, cx - r * 0.8, y + r * 0.35, cx + r * 0.8, y + r * 0.35, cx + r, y);
        cairo_close_path(cr);
        linearFill(cr, cx - r, 0, cx + r, 0, {{0, color::white, 1}, {0.5, kMarble, 1}, {1, 0x8A80A8, 1}});
        ellipsePath(cr, cx, y, r, r * 0.16);
        setColor(cr, color::sky);
        cairo_fill(cr);
        // Water spilling over the rim in curtains.
        for (int k = -5; k <= 5; ++k) {
            const double x = cx + k * r / 6;
            cairo_move_to(cr, x, y + 2);
            cairo_curve_to(cr, x + k * 4, y + 20, x + k * 6, y + 60, x + k * 7, y + (r > 100 ? 150 : 110));
            setColor(cr, color::white, 0.45);
            cairo_set_line_width(cr, 2.5);
            cairo_stroke(cr);
        }
    }
    // The upper pillar section, from base − 310 to base − 190, is drawn after both bowls.
    cairo_rectangle(cr, cx - 12, base - 310, 24, 120);
    linearFill(cr, cx - 12, 0, cx + 12, 0, {{0, color::white, 1}, {1, 0x9A90B0, 1}});
    // The jet at the top, falling in arcs, and glinting drops.
    for (int k = -4; k <= 4; ++k) {
        // Nine jet arcs leave the top at base − 310, rise towards control points at base − 400,
        // and land at base − 300. The outermost land 64 px out on either side (k = ±4 gives ±64),
        // the small bowl's radius.
        cairo_move_to(cr, cx, base - 310);
        cairo_curve_to(cr, cx + k * 6, base - 400, cx + k * 18, base - 400, cx + k * 16, base - 300);
        setColor(cr, color::white, 0.55);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
    // Fifty drops in an ellipse of radius up to 90, squashed to 0.7 vertically, around the jet's
    // crown.
    for (int i = 0; i < 50; ++i) {
        const double a = dice.range(0, 2 * kPi), r = dice.range(0, 90);
        glow(cr, cx + std::cos(a) * r, base - 330 + std::sin(a) * r * 0.7, dice.range(2, 4),
             {{0, color::white, 0.9}, {1, color::white, 0}});
    }
    twinkle(cr, cx - 60, base - 170, 14, color::white, 0.9);
    twinkle(cr, cx + 30, base - 396, 10, color::white, 0.9);
}

// A rose arch over the side path, drawn at scale s.
void roseArch(cairo_t* cr, Dice& dice, double cx, double base, double s) {
    // The frame is two posts and a half-circle head of radius w/2, centred h above base. Then 26
    // leaf clumps are placed at t = i/25 along it: up to t 0.3 they climb the left post, from 0.3
    // to 0.7 they go round the head from angle π to 2π, and the rest come down the right post. The
    // pieces join at t 0.3 and 0.7, where both formulas give the post tops.
    const double w = 150 * s, h = 250 * s;
    setColor(cr, 0x4A3A4A);
    cairo_set_line_width(cr, 7 * s);
    cairo_move_to(cr, cx - w / 2, base);
    cairo_line_to(cr, cx - w / 2, base - h);
    cairo_arc(cr, cx, base - h, w / 2, kPi, 2 * kPi);
    cairo_line_to(cr, cx + w / 2, base);
    cairo_stroke(cr);
    for (int i = 0; i < 26; ++i) {
        const double t = i / 25.0;
        double x, y;
        if (t < 0.3) {
            x = cx - w / 2;
            y = base - h * t / 0.3;
        } else if (t < 0.7) {
            const double a = kPi + (t - 0.3) / 0.4 * kPi;
            x = cx + std::cos(a) * w / 2;
            y = base - h + std::sin(a) * w / 2;
        } else {
            x = cx + w / 2;
            y = base - h * (1 - t) / 0.3;
        }
        ellipsePath(cr, x + dice.range(-10, 10) * s, y + dice.range(-8, 8) * s, 14 * s, 10 * s);
        setColor(cr, mix(kHedge, kHedgeLight, dice.unit()));
        cairo_fill(cr);
        // The flower is rose when the first draw is under 0.5. Otherwise a second draw picks
        // kCrimson or blush, so each clump takes one or two extra draws.
        blossom(cr, x + dice.range(-12, 12) * s, y + dice.range(-10, 10) * s, 7 * s,
                dice.unit() < 0.5 ? color::rose : dice.unit() < 0.5 ? kCrimson : color::blush);
    }
}

void paintGarden(cairo_t* cr) {
    // Painted far to near: sky, castle, horizon greenery, lawn and path, rose arches from the
    // smallest scale up, topiaries, gazebo, fountain, flower beds and butterflies, then the edge
    // darkening.
    Dice dice(0xB04);
    gardenSky(cr, dice);
    gardenCastle(cr, dice);
    gardenBack(cr, dice);
    lawn(cr, dice);
    // Arches at scales 0.7, 0.85 and 1.05, the far ones first so the nearer ones cover them.
    for (auto [x, y, sc] : {std::tuple{1500.0, 560.0, 0.7}, {1380.0, 590.0, 0.85}, {1230.0, 630.0, 1.05}})
        roseArch(cr, dice, x, y, sc);
    // Topiaries lining the path, pairs shrinking towards the fountain.
    for (int i = 3; i >= 0; --i) {
        // Pairs run from i 3, the farthest (y 750, scale 0.55, x 700 and 900), to i 0, the nearest
        // (y 1000, scale 1.1, x 560 and 1040). Each pair has one cone and one ball, and the sides
        // swap from pair to pair.
        const double t = i / 3.0, y = 1000 - t * 250, s = 1.1 - t * 0.55;
        topiary(cr, dice, 560 + t * 140, y, s, i % 2 == 0);
        topiary(cr, dice, 1040 - t * 140, y, s, i % 2 == 1);
    }
    gazebo(cr, dice);
    fountain(cr, dice);
    // Flower beds in the front corners.
    bush(cr, dice, 120, 1040, 220, 90, 0x2A443A, kHedgeLight, 70, color::rose);
    bush(cr, dice, 1480, 1030, 240, 100, 0x2A443A, kHedgeLight, 70, color::gold);
    bush(cr, dice, 1240, 820, 120, 50, 0x2A443A, kHedgeLight, 36, color::blush);
    bush(cr, dice, 370, 830, 110, 50, 0x2A443A, kHedgeLight, 36, color::sky);
    // Each butterfly's position, size s, angle a and wing colour, passed straight to butterfly
    // with a fixed body colour.
    struct Fly {
        double x, y, s, a;
        uint32_t wing;
    };
    for (const Fly& f : {Fly{560, 380, 14, 0.3, color::gold}, Fly{980, 560, 12, -0.4, color::sky}, Fly{220, 880, 16, 0.2, color::rose},
                         Fly{1330, 740, 13, -0.2, color::lilac}, Fly{640, 560, 10, 0.5, color::blush},
                         Fly{1110, 900, 15, 0.1, color::gold}, Fly{160, 520, 11, -0.3, color::sky},
                         Fly{1520, 640, 12, 0.4, color::rose}})
        butterfly(cr, f.x, f.y, f.s, f.a, f.wing, color::night);
    darkenEdges(cr, 0.3, color::night);
}


// ---- b05: the tower top under the stars -------------------------------------------------------

constexpr double kTownHorizon = 640;

// The sky runs to the horizon plus 20. The milky way is built in a frame turned −0.42 rad about
// (800, 300). It has fourteen soft glows stretched 1.8 by 0.6, nine hundred faint stars, and eight
// darker lanes stretched 2.4 by 0.35. Ordinary stars then go over the whole sky.
void starrySky(cairo_t* cr, Dice& dice) {
    cairo_rectangle(cr, 0, 0, W, kTownHorizon + 20);
    verticalFill(cr, 0, kTownHorizon + 20,
                 {{0, 0x15122A, 1}, {0.4, color::night, 1}, {0.75, color::indigo, 1}, {1, 0x5A4C80, 1}});
    // The milky way: a soft band across the sky, crowded with faint stars.
    cairo_save(cr);
    cairo_translate(cr, 800, 300);
    cairo_rotate(cr, -0.42);
    for (int i = 0; i < 14; ++i) {
        const double x = -900 + i * 140 + dice.range(-30, 30);
        cairo_save(cr);
        cairo_translate(cr, x, dice.range(-20, 20));
        cairo_scale(cr, 1.8, 0.6);
        glow(cr, 0, 0, dice.range(80, 130),
             {{0, i % 3 ? color::lilac : color::blush, 0.16}, {0.6, color::violet, 0.08}, {1, color::violet, 0}});
        cairo_restore(cr);
    }
    for (int i = 0; i < 900; ++i) {
        // Each star's offset across the band is the sum of three draws minus 1.5, times 90. With
        // unit() between 0 and 1 this stays within ±135 but gathers near 0, so the band is densest
        // along its middle.
        const double x = dice.range(-1000, 1000), y = (dice.unit() + dice.unit() + dice.unit() - 1.5) * 90;
        setColor(cr, dice.unit() < 0.3 ? color::blush : color::white, dice.range(0.2, 0.7));
        cairo_arc(cr, x, y, dice.range(0.4, 1.2), 0, 2 * kPi);
        cairo_fill(cr);
    }
    // Dark lanes of dust along the band.
    for (int i = 0; i < 8; ++i) {
        cairo_save(cr);
        cairo_translate(cr, -700 + i * 190 + dice.range(-40, 40), dice.range(-10, 20));
        cairo_scale(cr, 2.4, 0.35);
        glow(cr, 0, 0, dice.range(40, 70), {{0, 0x15122A, 0.45}, {1, 0x15122A, 0}});
        cairo_restore(cr);
    }
    cairo_restore(cr);
    stars(cr, dice, 0, 0, W, kTownHorizon, 420, 1);
}

// A constellation: its stars joined by fine gold lines, the brightest with a twinkle.
void constellation(cairo_t* cr, std::initializer_list<std::pair<double, double>> points,
                   std::initializer_list<std::pair<int, int>> links) {
    // The point list is copied into a vector for indexed access. Every index in links must be less
    // than the number of points, because p[] does no check. The lines are stroked in one call
    // first, then the stars: indices 0, 3, 6 and so on are larger, flame-coloured and get a
    // twinkle.
    const std::vector<std::pair<double, double>> p(points);
    setColor(cr, color::gold, 0.45);
    cairo_set_line_width(cr, 1.3);
    for (auto [a, b] : links) {
        cairo_move_to(cr, p[size_t(a)].first, p[size_t(a)].second);
        cairo_line_to(cr, p[size_t(b)].first, p[size_t(b)].second);
    }
    cairo_stroke(cr);
    int i = 0;
    for (auto [x, y] : p) {
        glow(cr, x, y, 12, {{0, color::white, 0.7}, {1, color::white, 0}});
        setColor(cr, i % 3 ? color::white : kFlame);
        cairo_arc(cr, x, y, i % 3 ? 2.2 : 3, 0, 2 * kPi);
        cairo_fill(cr);
        if (i % 3 == 0) twinkle(cr, x, y, 14, color::white, 0.8);
        ++i;
    }
}

// Four constellations, the moon with four craters at (1380, 140), a falling star, and four low
// clouds near the horizon.
void skyFigures(cairo_t* cr, Dice& dice) {
    // A great swan, a little crown, a fish and a lantern-bearer of the castle's own sky lore.
    constellation(cr, {{180, 120}, {260, 170}, {330, 250}, {400, 300}, {250, 260}, {420, 190}},
                  {{0, 1}, {1, 2}, {2, 3}, {4, 2}, {2, 5}});
    constellation(cr, {{1060, 80}, {1100, 120}, {1150, 95}, {1200, 125}, {1240, 82}},
                  {{0, 1}, {1, 2}, {2, 3}, {3, 4}});
    constellation(cr, {{1330, 330}, {1390, 300}, {1460, 320}, {1500, 370}, {1440, 400}, {1380, 380}, {1540, 300}},
                  {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 0}, {2, 6}});
    constellation(cr, {{700, 420}, {740, 470}, {800, 460}, {820, 520}, {760, 540}},
                  {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 1}});
    // The moon, and a falling star.
    glow(cr, 1380, 140, 170, {{0, color::cream, 0.35}, {0.4, color::lilac, 0.1}, {1, color::lilac, 0}});
    cairo_arc(cr, 1380, 140, 52, 0, 2 * kPi);
    linearFill(cr, 1340, 100, 1430, 190, {{0, color::white, 1}, {1, color::parchment, 1}});
    setColor(cr, color::lilac, 0.3);
    for (auto [x, y, r] : {std::tuple{1366.0, 126.0, 12.0}, {1398.0, 160.0, 8.0}, {1392.0, 118.0, 5.0}, {1360.0, 164.0, 6.0}}) {
        cairo_arc(cr, x, y, r, 0, 2 * kPi);
        cairo_fill(cr);
    }
    // The falling star is a thin wedge, 6 px wide at (560, 120–126), narrowing to a point at (800,
    // 230). Its gradient runs from transparent at the tail to 0.9 at the head, where the twinkle
    // goes.
    cairo_move_to(cr, 560, 120);
    cairo_line_to(cr, 800, 230);
    cairo_line_to(cr, 560, 126);
    cairo_close_path(cr);
    linearFill(cr, 560, 120, 800, 230, {{0, color::white, 0}, {1, color::white, 0.9}});
    twinkle(cr, 800, 230, 12, color::white, 1);
    // Four clouds about 420 apart along y 530–590, each with a jittered position and width.
    for (int i = 0; i < 4; ++i)
        cloud(cr, dice, 200 + i * 420 + dice.range(-40, 40), 560 + dice.range(-30, 30), dice.range(200, 320), 22,
              color::indigo, mix(color::violet, color::lilac, 0.5), 0.55);
}

// Hills, the lake, the moon's path, five rows of houses, the shore reflections and a clock tower,
// all starting from kTownHorizon.
void townBelow(cairo_t* cr, Dice& dice) {
    // Hills beyond the lake, the lake, and the town's lights along its shore.
    cairo_move_to(cr, 0, kTownHorizon);
    // The hill outline is sampled every 10 px, at 30 + 26·sin(x/210 + 1) + 12·sin(x/67) above the
    // horizon. Heights therefore range from 8 below the horizon to 68 above it, and the fill's
    // gradient spans the 70 px above the horizon to cover that.
    for (double x = 0; x <= W; x += 10)
        cairo_line_to(cr, x, kTownHorizon - 30 - 26 * std::sin(x / 210.0 + 1) - 12 * std::sin(x / 67.0));
    cairo_line_to(cr, W, kTownHorizon + 20);
    cairo_line_to(cr, 0, kTownHorizon + 20);
    cairo_close_path(cr);
    verticalFill(cr, kTownHorizon - 70, kTownHorizon, {{0, 0x3A3460, 1}, {1, 0x2A2648, 1}});
    cairo_rectangle(cr, 0, kTownHorizon, W, 220);
    verticalFill(cr, kTownHorizon, kTownHorizon + 220, {{0, 0x5A4C80, 1}, {0.4, 0x3A3460, 1}, {1, 0x2A2648, 1}});
    // 240 streaks whose width grows with depth by 1 + (y − horizon)/100, so they are three times
    // as wide 200 px down.
    for (int i = 0; i < 240; ++i) {
        const double y = dice.range(kTownHorizon + 4, kTownHorizon + 210);
        setColor(cr, i % 4 ? color::sky : color::blush, dice.range(0.08, 0.25));
        cairo_rectangle(cr, dice.range(0, W), y, dice.range(10, 50) * (1 + (y - kTownHorizon) / 100), 1.2);
        cairo_fill(cr);
    }
    // The moon's path on the lake.
    for (int i = 0; i < 40; ++i) {
        // The moon's path lies under x 1380, the moon's x. Forty streaks 5 px apart each start 10
        // + i left of a jittered centre, are up to 20 + 2i wide, and fade from 0.5 to 0.11.
        const double y = kTownHorizon + 6 + i * 5;
        setColor(cr, color::cream, 0.5 - i * 0.01);
        cairo_rectangle(cr, 1380 + dice.range(-20, 20) - (10 + i), y, 20 + i * 2 * dice.unit(), 1.6);
        cairo_fill(cr);
    }
    // The town on its bay: rows of roofs climbing from the shore, windows lit, wider as
    // they come nearer below us; trees between the houses.
    static constexpr uint32_t kRoofs[] = {kCrimson, 0x3E5A9A, color::amber, 0x6A4A8E, 0x8A5A48};
    // Rows go from far to near, each 34 px lower. The left end moves 80 px left per row and the
    // right end 20 px right, so the town widens towards the viewer. About 12% of slots become a
    // 30-px tree instead of a house. House sizes grow by 15% in width and 12% in height per row.
    for (int row = 0; row < 5; ++row) {
        const double y = kTownHorizon + 40 + row * 34;
        const double left = 480 - row * 80 + dice.range(-20, 20), right = 1240 + row * 20 + dice.range(-20, 20);
        double x = left;
        while (x < right) {
            if (dice.unit() < 0.12) {
                bush(cr, dice, x + 14, y - 14, 18, 16, 0x1E2A30, 0x3A5A4E, 0, color::rose);
                x += 30;
                continue;
            }
            const double w = dice.range(34, 70) * (1 + row * 0.15), h = dice.range(18, 30) * (1 + row * 0.12);
            const double roof = h * 0.7;
            const uint32_t tone = mix(0x2A2648, 0x4A4275, dice.unit() * 0.6);
            // The wall rectangle reaches 40 px below the row's baseline, so it fills down behind
            // the next nearer row, which is painted over it.
            cairo_rectangle(cr, x, y - h, w, h + 40);
            setColor(cr, tone);
            cairo_fill(cr);
            cairo_move_to(cr, x - 3, y - h);
            cairo_line_to(cr, x + w / 2, y - h - roof);
            cairo_line_to(cr, x + w + 3, y - h);
            cairo_close_path(cr);
            setColor(cr, mix(tone, kRoofs[int(dice.unit() * 5)], 0.35));
            cairo_fill(cr);
            // One window slot per 16 px of width, each skipped when its draw is under 0.45.
            // Windows sit 60% of the wall's height above the baseline.
            for (int k = 0; k < int(w / 16); ++k) {
                if (dice.unit() < 0.45) continue;
                const double wx = x + 6 + k * 16, wy = y - h * 0.6;
                glow(cr, wx + 2, wy + 3, 12, {{0, kLamp, 0.5}, {1, kLamp, 0}});
                setColor(cr, kLamp);
                cairo_rectangle(cr, wx, wy, 5, 7);
                cairo_fill(cr);
            }
            x += w + dice.range(2, 14);
        }
    }
    // Reflections of the shore lights in the lake.
    for (int i = 0; i < 60; ++i) {
        const double x = dice.range(0, W);
        setColor(cr, kLamp, dice.range(0.2, 0.5));
        cairo_rectangle(cr, x, kTownHorizon + dice.range(6, 30), dice.range(4, 14), 1.5);
        cairo_fill(cr);
    }
    // The clock tower rising from the square.
    cairo_rectangle(cr, 960, kTownHorizon - 40, 40, 120);
    // The clock tower is 40 wide and rises from 40 px above the horizon, with a spire up to 90 px
    // above it. The clock face is 16 px above the horizon.
    setColor(cr, 0x3A3460);
    cairo_fill(cr);
    cairo_move_to(cr, 954, kTownHorizon - 40);
    cairo_line_to(cr, 980, kTownHorizon - 90);
    cairo_line_to(cr, 1006, kTownHorizon - 40);
    cairo_fill(cr);
    glow(cr, 980, kTownHorizon - 16, 26, {{0, kLamp, 0.6}, {1, kLamp, 0}});
    cairo_arc(cr, 980, kTownHorizon - 16, 11, 0, 2 * kPi);
    setColor(cr, color::cream);
    cairo_fill(cr);
}

// The parapet runs from y 850 to the bottom. Merlons 130 wide repeat every 240 px from x −20 and
// rise 90 px above it, and stone courses are drawn on the body and on each merlon separately. The
// banner over the wall is 140 wide with a notch rising to 1020, a gold border, a sun of twelve
// spokes around a disc at (690, 920), and a rod above.
void parapet(cairo_t* cr, Dice& dice) {
    const double top = 850;
    const uint32_t stone = 0x6A6090;
    cairo_rectangle(cr, 0, top, W, H - top);
    // The gradient starts 80 px above the wall's top, so the top edge takes a colour part way
    // along it rather than the first stop.
    verticalFill(cr, top - 80, H, {{0, mix(stone, color::lilac, 0.3), 1}, {0.5, stone, 1}, {1, 0x2E2A4F, 1}});
    stoneCourses(cr, dice, 0, top, W, H - top, 40, color::night, color::cream);
    for (double x = -20; x < W; x += 240) {
        cairo_rectangle(cr, x, top - 90, 130, 92);
        verticalFill(cr, top - 90, top, {{0, mix(stone, color::lilac, 0.45), 1}, {1, stone, 1}});
        stoneCourses(cr, dice, x, top - 90, 130, 90, 30, color::night, color::cream);
        setColor(cr, color::lilac, 0.6);
        cairo_rectangle(cr, x, top - 92, 130, 6);
        cairo_fill(cr);
    }
    setColor(cr, color::lilac, 0.5);
    cairo_rectangle(cr, 0, top - 2, W, 6);
    cairo_fill(cr);
    // A banner of the castle hanging over the wall.
    cairo_move_to(cr, 620, top - 6);
    cairo_line_to(cr, 760, top - 6);
    cairo_line_to(cr, 760, 1060);
    cairo_line_to(cr, 690, 1020);
    cairo_line_to(cr, 620, 1060);
    cairo_close_path(cr);
    linearFill(cr, 620, 0, 760, 0, {{0, mix(kCrimson, color::rose, 0.35), 1}, {0.6, kCrimson, 1}, {1, 0x5A1A30, 1}});
    setColor(cr, color::gold);
    cairo_set_line_width(cr, 2.5);
    cairo_rectangle(cr, 630, top + 4, 120, 150);
    cairo_stroke(cr);
    // Spokes from radius 18 to 34, stroked in one go, then the disc of radius 15 in the same gold.
    for (int i = 0; i < 12; ++i) {
        const double a = i * kPi / 6;
        cairo_move_to(cr, 690 + std::cos(a) * 18, top + 70 + std::sin(a) * 18);
        cairo_line_to(cr, 690 + std::cos(a) * 34, top + 70 + std::sin(a) * 34);
    }
    cairo_stroke(cr);
    cairo_arc(cr, 690, top + 70, 15, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_rectangle(cr, 612, top - 10, 156, 8);
    setColor(cr, 0x5A3A30);
    cairo_fill(cr);
    // Moss in the joints and a few night flowers in cracks.
    for (int i = 0; i < 60; ++i) {
        // Sixty moss patches anywhere on the wall, 6–16 wide and 2–4 tall.
        const double x = dice.range(0, W), y = dice.range(top, H);
        ellipsePath(cr, x, y, dice.range(6, 16), dice.range(2, 4));
        setColor(cr, kLeafLight, 0.5);
        cairo_fill(cr);
    }
}

// The tripod's legs run from (330, 720) to three feet below the frame. The round caps used for
// them are reset to butt before the tube, because the cap style stays in the cairo state. The tube
// is drawn in a frame moved to (330, 700) and turned −0.72 rad, so its local x runs up and to the
// right: three widening sections from −190 to 300 with a brass ring at each end, the lens at 304,
// an eyepiece cap and the finder. After the restore, the mount knob is drawn in screen
// coordinates.
void telescope(cairo_t* cr) {
    // A wooden tripod and the brass tube, raised towards the swan.
    setColor(cr, 0x5A3A30);
    cairo_set_line_width(cr, 12);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (double fx : {180.0, 330.0, 470.0}) {
        cairo_move_to(cr, 330, 720);
        cairo_line_to(cr, fx, H + 10);
    }
    cairo_stroke(cr);
    setColor(cr, 0x8A5A48);
    cairo_set_line_width(cr, 5);
    cairo_move_to(cr, 326, 724);
    cairo_line_to(cr, 190, H);
    cairo_stroke(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    cairo_save(cr);
    cairo_translate(cr, 330, 700);
    cairo_rotate(cr, -0.72);
    glow(cr, 250, 0, 60, {{0, color::gold, 0.3}, {1, color::gold, 0}});
    struct Segment {
        double x0, x1, r;
    };
    // Section radii are 20, 30 and 38. Each ring is 14 wide, centred 3 px before its section's
    // end, and 4 px wider than the section on each side.
    for (const Segment& sg : {Segment{-190, -60, 20}, Segment{-60, 130, 30}, Segment{130, 300, 38}}) {
        cairo_rectangle(cr, sg.x0, -sg.r, sg.x1 - sg.x0, 2 * sg.r);
        verticalFill(cr, -sg.r, sg.r, {{0, color::amber, 1}, {0.3, kFlame, 1}, {0.55, color::gold, 1}, {1, 0x6A4020, 1}});
        cairo_rectangle(cr, sg.x1 - 10, -sg.r - 4, 14, 2 * sg.r + 8);
        verticalFill(cr, -sg.r - 4, sg.r + 4, {{0, color::amber, 1}, {0.3, color::white, 1}, {1, 0x6A4020, 1}});
    }
    ellipsePath(cr, 304, 0, 8, 38);
    verticalFill(cr, -38, 38, {{0, color::sky, 1}, {1, color::indigo, 1}});
    twinkle(cr, 306, -18, 16, color::white, 0.9);
    cairo_rectangle(cr, -210, -10, 22, 20);
    setColor(cr, 0x3A2630);
    cairo_fill(cr);
    // The finder scope along its side.
    cairo_rectangle(cr, 40, -52, 120, 14);
    verticalFill(cr, -52, -38, {{0, color::amber, 1}, {0.4, kFlame, 1}, {1, 0x6A4020, 1}});
    cairo_restore(cr);
    cairo_arc(cr, 330, 712, 18, 0, 2 * kPi);
    linearFill(cr, 312, 0, 348, 0, {{0, kFlame, 1}, {1, color::amber, 1}});
}

// The table top is at 880 from x 1060 to 1520. The chart is a skewed quad with sixteen random dots
// and an ellipse, a crimson book lies on its right end, and the lantern stands further right. The
// astrolabe at (1200, 830) is a ring of radius 40 with two ellipses for tilted rings, a pointer
// across it and a foot.
void starTable(cairo_t* cr, Dice& dice) {
    // A small table with a star chart held flat by a book, a lantern and an astrolabe.
    woodTable(cr, 1060, 1520, 880);
    cairo_move_to(cr, 1150, 890);
    cairo_line_to(cr, 1370, 886);
    cairo_line_to(cr, 1390, 924);
    cairo_line_to(cr, 1130, 926);
    cairo_close_path(cr);
    verticalFill(cr, 886, 926, {{0, color::cream, 1}, {1, color::parchment, 1}});
    setColor(cr, 0x3E5A9A, 0.8);
    for (int i = 0; i < 16; ++i) {
        cairo_arc(cr, dice.range(1160, 1370), dice.range(894, 920), 1.6, 0, 2 * kPi);
        cairo_fill(cr);
    }
    cairo_set_line_width(cr, 1);
    ellipsePath(cr, 1260, 906, 80, 14);
    cairo_stroke(cr);
    cairo_rectangle(cr, 1330, 892, 90, 20);
    verticalFill(cr, 892, 912, {{0, 0xC0506A, 1}, {1, kCrimson, 1}});
    lantern(cr, 1450, 836, 22);
    // The astrolabe: rings of brass with a pointer.
    setColor(cr, color::gold);
    cairo_set_line_width(cr, 4);
    cairo_arc(cr, 1200, 830, 40, 0, 2 * kPi);
    cairo_stroke(cr);
    cairo_set_line_width(cr, 2);
    ellipsePath(cr, 1200, 830, 40, 14);
    cairo_stroke(cr);
    ellipsePath(cr, 1200, 830, 14, 40);
    cairo_stroke(cr);
    cairo_move_to(cr, 1170, 860);
    cairo_line_to(cr, 1232, 800);
    cairo_stroke(cr);
    cairo_rectangle(cr, 1190, 870, 20, 14);
    cairo_fill(cr);
}

// Sky, constellations and moon, town and lake, then a lower tower at the right. The parapet is
// painted over that tower's base, then come the ivy on the parapet, the telescope and the table in
// front.
void paintTowerTop(cairo_t* cr) {
    Dice dice(0xB05);
    starrySky(cr, dice);
    skyFigures(cr, dice);
    townBelow(cr, dice);
    // The roof of a lower tower at the right, with its lit window and pennant.
    roundTower(cr, dice, 1500, 900, 130, 160, 150, 0x5A5282, 0x5A4070, color::rose);
    parapet(cr, dice);
    ivy(cr, dice, 960, H, 200, 60);
    ivy(cr, dice, 40, H, 150, 40);
    telescope(cr);
    starTable(cr, dice);
    darkenEdges(cr, 0.35, color::night);
}


// ---- b06: the festival of lights over the lake town -------------------------------------------

constexpr double kShore = 640;
// The centre of the restored painting. The sky's rays, the lake's light column, the twinkles and
// the gap kept clear of sky lanterns are all placed around this point.
constexpr double kPaintingX = 800, kPaintingY = 420;

// A paper sky lantern rising, its flame lighting it from within.
void skyLantern(cairo_t* cr, double x, double y, double s, double tilt) {
    // The paper body is drawn in a local frame at (x, y), turned by tilt. It is 1.1s wide at its
    // bowed top, 0.84s at the bottom and about 1.7s tall, with a rib down the middle. The flame's
    // glow sits 0.7s below the centre, near the open bottom.
    glow(cr, x, y, s * 3.2, {{0, kLamp, 0.4}, {0.4, color::gold, 0.12}, {1, color::gold, 0}});
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, tilt);
    cairo_move_to(cr, -s * 0.55, -s * 0.8);
    cairo_curve_to(cr, -s * 0.2, -s * 0.9, s * 0.2, -s * 0.9, s * 0.55, -s * 0.8);
    cairo_line_to(cr, s * 0.42, s * 0.8);
    cairo_line_to(cr, -s * 0.42, s * 0.8);
    cairo_close_path(cr);
    verticalFill(cr, -s * 0.9, s * 0.8, {{0, color::amber, 1}, {0.45, color::gold, 1}, {1, kFlame, 1}});
    setColor(cr, color::amber, 0.6);
    cairo_set_line_width(cr, std::max(0.6, s * 0.06));
    cairo_move_to(cr, 0, -s * 0.86);
    cairo_line_to(cr, 0, s * 0.8);
    cairo_stroke(cr);
    glow(cr, 0, s * 0.7, s * 0.45, {{0, color::white, 0.9}, {1, kFlame, 0}});
    cairo_restore(cr);
}

// A night gradient down to the shore, stars, five clouds, then the painting's glow and eighteen
// rays fanning out from it.
void festivalSky(cairo_t* cr, Dice& dice) {
    cairo_rectangle(cr, 0, 0, W, kShore);
    verticalFill(cr, 0, kShore,
                 {{0, 0x15122A, 1}, {0.35, color::night, 1}, {0.7, color::indigo, 1}, {0.9, 0x6A4A6E, 1}, {1, 0xA06A6E, 1}});
    stars(cr, dice, 0, 0, W, 420, 300, 0.9);
    for (int i = 0; i < 5; ++i)
        cloud(cr, dice, dice.range(0, W), dice.range(120, 380), dice.range(220, 380), dice.range(20, 36), 0x2A2648,
              mix(color::violet, color::rose, 0.4), 0.6);
    // The painting's light rising behind everything.
    glow(cr, kPaintingX, kPaintingY, 700, {{0, kFlame, 0.45}, {0.2, color::gold, 0.25}, {0.6, color::rose, 0.08}, {1, color::rose, 0}});
    for (int i = 0; i < 18; ++i) {
        // Ray angles run from −π to 0 in steps of π/17, with ±0.04 jitter. Since y grows
        // downwards, that is the upper half: from pointing left, through straight up, to pointing
        // right. Each ray is a thin wedge of half-angle 0.02–0.04 rad reaching 1200 px, filled
        // with its own radial pattern that fades between 60 and 900 px.
        const double a = -kPi + i * kPi / 17 + dice.range(-0.04, 0.04), spread = dice.range(0.02, 0.04);
        cairo_move_to(cr, kPaintingX, kPaintingY);
        cairo_line_to(cr, kPaintingX + std::cos(a - spread) * 1200, kPaintingY + std::sin(a - spread) * 1200);
        cairo_line_to(cr, kPaintingX + std::cos(a + spread) * 1200, kPaintingY + std::sin(a + spread) * 1200);
        cairo_close_path(cr);
        cairo_pattern_t* p = cairo_pattern_create_radial(kPaintingX, kPaintingY, 60, kPaintingX, kPaintingY, 900);
        addStop(p, 0, kFlame, 0.16);
        addStop(p, 1, kFlame, 0);
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
    }
}

// Far hills on the left to x 560, and the castle hill rising from 980 on the right with a wall,
// three towers and ten lit windows. Then the row of shore houses across the picture, the lamp
// strings between their roofs, and the quay's edge.
void festivalShore(cairo_t* cr, Dice& dice) {
    // The hill with the castle at the right, the far hills at the left.
    cairo_move_to(cr, 0, kShore - 60);
    cairo_curve_to(cr, 200, kShore - 110, 420, kShore - 80, 560, kShore - 40);
    cairo_line_to(cr, 560, kShore + 10);
    cairo_line_to(cr, 0, kShore + 10);
    cairo_close_path(cr);
    verticalFill(cr, kShore - 110, kShore, {{0, 0x4A4070, 1}, {1, 0x2E2A4F, 1}});
    cairo_move_to(cr, 980, kShore);
    cairo_curve_to(cr, 1100, kShore - 100, 1200, kShore - 200, 1340, kShore - 230);
    cairo_curve_to(cr, 1450, kShore - 250, 1550, kShore - 230, W, kShore - 220);
    cairo_line_to(cr, W, kShore + 10);
    cairo_close_path(cr);
    verticalFill(cr, kShore - 250, kShore, {{0, 0x3A3460, 1}, {1, color::night, 1}});
    const uint32_t stone = 0x3E3866;
    cairo_rectangle(cr, 1250, kShore - 320, 260, 100);
    setColor(cr, stone);
    cairo_fill(cr);
    merlons(cr, 1250, 1510, kShore - 320, 14, 10, 12);
    cairo_fill(cr);
    roundTower(cr, dice, 1270, kShore - 220, 50, 170, 70, stone, 0x4A3A6A, color::rose);
    roundTower(cr, dice, 1380, kShore - 230, 70, 250, 90, stone, 0x4A3A6A, color::gold);
    roundTower(cr, dice, 1490, kShore - 220, 50, 150, 60, stone, 0x4A3A6A, color::sky);
    // Ten windows 24 px apart, their heights cycling through three levels 20 px apart.
    for (int i = 0; i < 10; ++i) {
        setColor(cr, kLamp);
        cairo_rectangle(cr, 1265 + i * 24, kShore - 290 + (i % 3) * 20, 5, 8);
        cairo_fill(cr);
    }
    // Houses along the shore, their windows and strings of lamps between them.
    double x = -10;
    // Each house's roof peak is stored so the lamp strings can be hung once all houses are
    // painted. Houses are placed left to right from x −10, with gaps of 0–10, until x reaches W.
    std::vector<std::pair<double, double>> roofs;
    while (x < W) {
        const double w = dice.range(46, 86), h = dice.range(46, 100);
        const double base = kShore + 6, roof = dice.range(22, 40);
        const uint32_t tone = mix(0x2A2648, 0x4A4275, dice.unit() * 0.7);
        cairo_rectangle(cr, x, base - h, w, h);
        setColor(cr, tone);
        cairo_fill(cr);
        cairo_move_to(cr, x - 4, base - h);
        cairo_line_to(cr, x + w / 2, base - h - roof);
        cairo_line_to(cr, x + w + 4, base - h);
        cairo_close_path(cr);
        setColor(cr, mix(tone, dice.unit() < 0.5 ? kCrimson : 0x3E5A9A, 0.4));
        cairo_fill(cr);
        // Window grid: rows every 26 px from 14 below the wall's top to 16 above its base, and
        // columns every 18 px. A window is left dark when its draw is under 0.3.
        for (double wy = base - h + 14; wy < base - 16; wy += 26)
            for (double wx = x + 8; wx < x + w - 12; wx += 18) {
                if (dice.unit() < 0.3) continue;
                glow(cr, wx + 3, wy + 5, 14, {{0, kLamp, 0.45}, {1, kLamp, 0}});
                setColor(cr, kLamp);
                cairo_rectangle(cr, wx, wy, 7, 11);
                cairo_fill(cr);
            }
        roofs.emplace_back(x + w / 2, base - h - roof);
        x += w + dice.range(0, 10);
    }
    // One string between each pair of neighbouring roofs, so n roofs give n − 1 strings and fewer
    // than two give none. The wire hangs from 8 below each peak, with control points 32 lower, so
    // between level peaks it sags 0.75·32 = 24 at its middle. The four bulbs at t 0.2–0.8 follow
    // sin(tπ)·24, which matches the wire there.
    for (size_t i = 0; i + 1 < roofs.size(); ++i) {
        const auto [x0, y0] = roofs[i];
        const auto [x1, y1] = roofs[i + 1];
        setColor(cr, color::night, 0.8);
        cairo_set_line_width(cr, 1);
        cairo_move_to(cr, x0, y0 + 8);
        cairo_curve_to(cr, x0 + 10, y0 + 40, x1 - 10, y1 + 40, x1, y1 + 8);
        cairo_stroke(cr);
        for (int k = 1; k < 5; ++k) {
            const double t = k / 5.0;
            const double bx = x0 + (x1 - x0) * t, by = y0 + 8 + (y1 - y0) * t + std::sin(t * kPi) * 24;
            glow(cr, bx, by, 7, {{0, k % 2 ? color::rose : kLamp, 0.9}, {1, color::gold, 0}});
        }
    }
    // The quay's edge.
    cairo_rectangle(cr, 0, kShore, W, 14);
    verticalFill(cr, kShore, kShore + 14, {{0, 0x6A5A7A, 1}, {1, 0x2A2648, 1}});
}

// The great painting, whole again, on its stand on the lakeside stage.
void restoredPainting(cairo_t* cr, Dice& dice) {
    // The picture is 260 × 190 centred on (800, 420), so x is 670 and y is 325. The pavilion has
    // posts at 600 and 990 down to the shore, a curved crimson roof peaking at y 185, and a gold
    // eave with nine lanterns 55 apart from 580 to 1020. The glow, frame, picture and seams
    // follow.
    const double w = 260, h = 190, x = kPaintingX - w / 2, y = kPaintingY - h / 2;
    // The stage: a pavilion roof on slender posts.
    for (double px : {x - 70, x + w + 60}) {
        cairo_rectangle(cr, px, y - 40, 10, kShore - y + 40);
        linearFill(cr, px, 0, px + 10, 0, {{0, 0xB08060, 1}, {1, 0x4A3036, 1}});
    }
    cairo_move_to(cr, x - 110, y - 40);
    cairo_curve_to(cr, x, y - 60, x + 60, y - 110, kPaintingX, y - 140);
    cairo_curve_to(cr, x + w - 60, y - 110, x + w, y - 60, x + w + 110, y - 40);
    cairo_close_path(cr);
    verticalFill(cr, y - 140, y - 40, {{0, 0x6A2038, 1}, {1, kCrimson, 1}});
    setColor(cr, color::gold);
    cairo_set_line_width(cr, 3);
    cairo_move_to(cr, x - 110, y - 40);
    cairo_line_to(cr, x + w + 110, y - 40);
    cairo_stroke(cr);
    for (int i = 0; i < 9; ++i) lantern(cr, x - 90 + i * (w + 180) / 8, y - 38, 8);
    glow(cr, kPaintingX, kPaintingY, 260, {{0, color::white, 0.5}, {0.3, kFlame, 0.3}, {1, color::gold, 0}});
    // The frame.
    cairo_rectangle(cr, x - 22, y - 22, w + 44, h + 44);
    linearFill(cr, x - 22, y - 22, x + w + 22, y + h + 22, {{0, kFlame, 1}, {0.4, color::gold, 1}, {1, color::amber, 1}});
    // Twenty-four blossoms along the frame's top and bottom centrelines, 11 px outside the
    // picture, from x − 11 to just short of the right end.
    for (int i = 0; i < 24; ++i) {
        const double t = i / 24.0;
        blossom(cr, x - 11 + t * (w + 22), y - 11, 4, kFlame);
        blossom(cr, x - 11 + t * (w + 22), y + h + 11, 4, kFlame);
    }
    // The picture itself: the sunlit town, sun above the lake.
    cairo_rectangle(cr, x, y, w, h);
    verticalFill(cr, y, y + h, {{0, color::sky, 1}, {0.55, color::blush, 1}, {0.7, 0xF8D89A, 1}, {1, 0x7AA0B8, 1}});
    glow(cr, x + w * 0.5, y + h * 0.55, 70, {{0, color::white, 1}, {0.3, kFlame, 0.9}, {1, color::gold, 0}});
    // The hill on the left first, then seven houses from 0.6w across, 14 px apart and 12 wide.
    // Their heights cycle through 14, 20 and 26, and each gets a crimson roof.
    cairo_move_to(cr, x, y + h * 0.7);
    cairo_curve_to(cr, x + 60, y + h * 0.55, x + 100, y + h * 0.6, x + 140, y + h * 0.68);
    cairo_line_to(cr, x, y + h * 0.75);
    cairo_close_path(cr);
    setColor(cr, 0x5E8458);
    cairo_fill(cr);
    for (int i = 0; i < 7; ++i) {
        const double hx = x + w * 0.6 + i * 14, hh = 14 + (i % 3) * 6;
        cairo_rectangle(cr, hx, y + h * 0.68 - hh, 12, hh);
        setColor(cr, i % 2 ? color::cream : color::parchment);
        cairo_fill(cr);
        cairo_move_to(cr, hx - 2, y + h * 0.68 - hh);
        cairo_line_to(cr, hx + 6, y + h * 0.68 - hh - 8);
        cairo_line_to(cr, hx + 14, y + h * 0.68 - hh);
        setColor(cr, kCrimson);
        cairo_fill(cr);
    }
    setColor(cr, color::white, 0.6);
    for (int i = 0; i < 8; ++i) {
        cairo_rectangle(cr, x + dice.range(20, w - 40), y + h * dice.range(0.76, 0.96), dice.range(10, 30), 1.5);
        cairo_fill(cr);
    }
    // Faint seams where the pieces came together, shining.
    setColor(cr, color::white, 0.55);
    // Two seams running down and one running across divide the picture into six pieces. All three
    // are stroked together.
    cairo_set_line_width(cr, 1.2);
    cairo_move_to(cr, x + w * 0.33, y);
    cairo_curve_to(cr, x + w * 0.3, y + h * 0.3, x + w * 0.38, y + h * 0.6, x + w * 0.34, y + h);
    cairo_move_to(cr, x + w * 0.68, y);
    cairo_curve_to(cr, x + w * 0.72, y + h * 0.4, x + w * 0.64, y + h * 0.7, x + w * 0.67, y + h);
    cairo_move_to(cr, x, y + h * 0.5);
    cairo_curve_to(cr, x + w * 0.3, y + h * 0.46, x + w * 0.7, y + h * 0.54, x + w, y + h * 0.5);
    cairo_stroke(cr);
    // Ten twinkles on a ring 180–260 px out, flattened to 0.7 vertically.
    for (int i = 0; i < 10; ++i) {
        const double a = dice.range(0, 2 * kPi), r = dice.range(180, 260);
        twinkle(cr, kPaintingX + std::cos(a) * r, kPaintingY + std::sin(a) * r * 0.7, dice.range(8, 16), kFlame, 0.9);
    }
}

// Water from the quay's foot down, then the painting's light column, lamp-coloured sparkles, sky
// streaks and floating lanterns.
void festivalLake(cairo_t* cr, Dice& dice) {
    cairo_rectangle(cr, 0, kShore + 14, W, H);
    verticalFill(cr, kShore + 14, H, {{0, 0x6A4A6E, 1}, {0.3, color::indigo, 1}, {1, 0x15122A, 1}});
    // The painting's light and the houses' windows in the water.
    for (int i = 0; i < 70; ++i) {
        // Column streaks sit at y = shore + 18 + t²·420, so the gaps widen downwards; t 0.5 gives
        // y 763. The width grows up to 60 + 260t, and the alpha falls from 0.45 to nothing.
        const double t = i / 70.0, y = kShore + 18 + t * t * 420;
        const double w = 60 + t * 260 * dice.unit();
        setColor(cr, i % 3 ? kLamp : kFlame, 0.45 * (1 - t));
        cairo_rectangle(cr, kPaintingX - w / 2 + dice.range(-30, 30), y, w, 2 + t * 3);
        cairo_fill(cr);
    }
    for (int i = 0; i < 320; ++i) {
        const double y = dice.range(kShore + 16, H), x = dice.range(0, W);
        // Sparkle alpha fades with depth by a factor of 1 − (y − shore)/600.
        setColor(cr, dice.unit() < 0.5 ? kLamp : color::rose, dice.range(0.08, 0.35) * (1 - (y - kShore) / 600));
        cairo_rectangle(cr, x, y, dice.range(6, 26), 1.6);
        cairo_fill(cr);
    }
    for (int i = 0; i < 200; ++i) {
        const double y = dice.range(kShore + 30, H), x = dice.range(0, W);
        setColor(cr, color::sky, 0.12);
        cairo_rectangle(cr, x, y, dice.range(20, 80), 1.2);
        cairo_fill(cr);
    }
    // Little floating lanterns: lotus cups of light on the water.
    for (int i = 0; i < 46; ++i) {
        const double y = dice.range(kShore + 40, H - 20), x = dice.range(0, W);
        // Lantern size grows from 3 at the shore to 12 where y reaches H. Each lantern has a glow,
        // a faint reflection below, a cup shape and a flame.
        const double s = 3 + 9 * (y - kShore) / (H - kShore);
        glow(cr, x, y - s, s * 3, {{0, kLamp, 0.5}, {1, kLamp, 0}});
        setColor(cr, kLamp, 0.35);
        cairo_rectangle(cr, x - s * 0.6, y + s * 0.3, s * 1.2, s * 2);
        cairo_fill(cr);
        cairo_move_to(cr, x - s, y - s * 0.6);
        cairo_curve_to(cr, x - s * 0.6, y + s * 0.4, x + s * 0.6, y + s * 0.4, x + s, y - s * 0.6);
        cairo_line_to(cr, x + s * 0.5, y - s * 0.2);
        cairo_line_to(cr, x, y - s);
        cairo_line_to(cr, x - s * 0.5, y - s * 0.2);
        cairo_close_path(cr);
        setColor(cr, i % 3 ? color::blush : color::cream);
        cairo_fill(cr);
        glow(cr, x, y - s * 0.6, s * 0.6, {{0, color::white, 1}, {1, kFlame, 0}});
    }
}

// A boat with a lantern on a pole, a rower in it, drawn at scale s.
void lanternBoat(cairo_t* cr, double x, double y, double s, int facing) {
    // The boat is drawn in a frame at (x, y) scaled by s, with x also multiplied by facing, so −1
    // mirrors it. The lantern is drawn after the restore, at the pole's tip in screen terms, x +
    // facing·80s and y − 86s, so it is not mirrored. For (1130, 720), s 0.55 and facing −1, that
    // point is (1086, 672.7).
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, s * facing, s);
    // Its light on the water first.
    for (int i = 0; i < 8; ++i) {
        // Eight light streaks on the water, centred on local x 30. They are painted before the
        // hull so it covers their tops, and each step widens by 4 and fades by 0.04.
        setColor(cr, kLamp, 0.4 - i * 0.04);
        cairo_rectangle(cr, 30 - 10 - i * 2, 16 + i * 8, 20 + i * 4, 2.5);
        cairo_fill(cr);
    }
    cairo_move_to(cr, -80, -14);
    cairo_curve_to(cr, -50, 16, 50, 16, 90, -18);
    cairo_line_to(cr, 70, -8);
    cairo_curve_to(cr, 20, -4, -30, -4, -80, -14);
    cairo_close_path(cr);
    verticalFill(cr, -18, 14, {{0, 0x8A5A48, 1}, {1, 0x2A1C24, 1}});
    setColor(cr, kLamp, 0.6);
    cairo_set_line_width(cr, 1.5);
    cairo_move_to(cr, -70, -10);
    cairo_curve_to(cr, -30, 2, 30, 2, 80, -14);
    cairo_stroke(cr);
    // The rower, lit by the lantern.
    setColor(cr, 0x6A5A8A);
    cairo_move_to(cr, -30, -6);
    cairo_curve_to(cr, -32, -30, -22, -44, -12, -44);
    cairo_curve_to(cr, -2, -44, 4, -30, 2, -6);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_arc(cr, -14, -54, 9, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_set_line_width(cr, 3);
    cairo_move_to(cr, -40, 10);
    cairo_line_to(cr, 10, -30);
    cairo_stroke(cr);
    // The lantern pole at the bow.
    cairo_set_line_width(cr, 3);
    cairo_move_to(cr, 60, -10);
    cairo_line_to(cr, 60, -80);
    cairo_line_to(cr, 80, -86);
    cairo_stroke(cr);
    cairo_restore(cr);
    lantern(cr, x + facing * 80 * s, y - 86 * s, 10 * s);
}

// Two girls on the pier at the lower left, letting a lantern go.
void pierFriends(cairo_t* cr, Dice& dice) {
    // The pier deck runs from the left edge out to x 420 at y 880–960, with plank joints, three
    // posts down to the bottom and an edge beam. The two girls come next, then the sky lantern
    // between their hands.
    cairo_move_to(cr, 0, 880);
    cairo_line_to(cr, 380, 900);
    cairo_line_to(cr, 420, 960);
    cairo_line_to(cr, 0, 960);
    cairo_close_path(cr);
    verticalFill(cr, 880, 960, {{0, 0x8A5A48, 1}, {1, 0x4A3036, 1}});
    setColor(cr, 0x2A1C24, 0.6);
    cairo_set_line_width(cr, 1.5);
    for (double x = 30; x < 420; x += 36) {
        cairo_move_to(cr, x, 880 + x * 0.05);
        cairo_line_to(cr, x + 6, 960);
    }
    cairo_stroke(cr);
    for (double x : {40.0, 190.0, 360.0}) {
        cairo_rectangle(cr, x, 950, 20, H - 950);
        linearFill(cr, x, 0, x + 20, 0, {{0, 0x6A4A40, 1}, {1, 0x1E1418, 1}});
    }
    cairo_rectangle(cr, 0, 958, 420, 14);
    setColor(cr, 0x2A1C24);
    cairo_fill(cr);
    // リナ with her map bag, and the princess with her circlet, seen from behind.
    struct Girl {
        double x;
        uint32_t dress, hair;
        bool crown;
    };
    // The first girl, at 180, carries a bag on a strap; the second, at 260, wears a circlet. base
    // 900 is the line of their feet on the deck.
    for (const Girl& g : {Girl{180, 0x3E5A9A, 0x6A4030, false}, Girl{260, color::rose, 0xE8C890, true}}) {
        const double base = 900;
        cairo_move_to(cr, g.x - 34, base);
        cairo_curve_to(cr, g.x - 30, base - 50, g.x - 18, base - 90, g.x - 14, base - 110);
        cairo_line_to(cr, g.x + 14, base - 110);
        cairo_curve_to(cr, g.x + 18, base - 90, g.x + 30, base - 50, g.x + 34, base);
        cairo_close_path(cr);
        linearFill(cr, g.x - 34, 0, g.x + 34, 0, {{0, mix(g.dress, color::white, 0.2), 1}, {1, mix(g.dress, color::night, 0.5), 1}});
        cairo_arc(cr, g.x, base - 128, 17, 0, 2 * kPi);
        setColor(cr, g.hair);
        cairo_fill(cr);
        cairo_move_to(cr, g.x - 17, base - 128);
        cairo_curve_to(cr, g.x - 20, base - 100, g.x - 10, base - 90, g.x - 4, base - 96);
        cairo_line_to(cr, g.x + 4, base - 96);
        cairo_curve_to(cr, g.x + 10, base - 90, g.x + 20, base - 100, g.x + 17, base - 128);
        cairo_fill(cr);
        if (g.crown) {
            setColor(cr, color::gold);
            cairo_move_to(cr, g.x - 14, base - 140);
            // The circlet's zigzag has five points 6 px apart, alternating between base − 152 and
            // base − 144.
            for (int k = 0; k < 5; ++k) {
                cairo_line_to(cr, g.x - 12 + k * 6, base - 152 + (k % 2) * 8);
            }
            cairo_line_to(cr, g.x + 14, base - 140);
            cairo_close_path(cr);
            cairo_fill(cr);
        } else {
            setColor(cr, 0x8A5A48);
            cairo_rectangle(cr, g.x - 40, base - 70, 22, 26);
            cairo_fill(cr);
            setColor(cr, color::cream, 0.9);
            cairo_set_line_width(cr, 2);
            cairo_move_to(cr, g.x - 14, base - 108);
            cairo_line_to(cr, g.x - 30, base - 70);
            cairo_stroke(cr);
        }
        // Arms raised to the lantern between them.
        setColor(cr, mix(g.dress, color::night, 0.2));
        cairo_set_line_width(cr, 9);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        // Each arm goes from the shoulder on the side nearer x 220 up to 12 px short of 220 at y
        // 732. The left girl's hand ends at 208 and the right girl's at 232, either side of the
        // sky lantern at (220, 730).
        cairo_move_to(cr, g.x + (g.x < 220 ? 12 : -12), base - 100);
        cairo_line_to(cr, 220 + (g.x < 220 ? -12 : 12), base - 168);
        cairo_stroke(cr);
        // Reset so that later strokes are not given round caps.
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    }
    skyLantern(cr, 220, 730, 34, 0.05);
    // Twelve sparks around the lantern, within 60 px of it in x and between y 680 and 820.
    for (int i = 0; i < 12; ++i)
        twinkle(cr, 220 + dice.range(-60, 60), 760 + dice.range(-80, 60), dice.range(3, 7), kFlame, 0.8);
}

void paintFestival(cairo_t* cr) {
    // Sky, shore, lake, the painting, four boats at scales from 0.45 to 1.0, the girls on the
    // pier, then the sky lanterns over everything.
    Dice dice(0xB06);
    festivalSky(cr, dice);
    festivalShore(cr, dice);
    festivalLake(cr, dice);
    restoredPainting(cr, dice);
    lanternBoat(cr, 560, 770, 0.7, 1);
    lanternBoat(cr, 1130, 720, 0.55, -1);
    lanternBoat(cr, 1400, 880, 1.0, -1);
    lanternBoat(cr, 340, 690, 0.45, 1);
    pierFriends(cr, dice);
    // Sky lanterns: many small and far, a few large and near, drifting up from the town.
    for (int i = 0; i < 90; ++i) {
        // t = u^1.5 leans towards small values, so most lanterns are small; the size is 5 + 22t.
        // Smaller lanterns are kept higher: the lowest allowed y is shore − 40 − 60(1 − t), which
        // is 540 at t 0 and 600 at t 1.
        const double t = std::pow(dice.unit(), 1.5);
        const double s = 5 + t * 22;
        const double x = dice.range(0, W), y = dice.range(20, kShore - 40 - 60 * (1 - t));
        // Lanterns inside an ellipse around the painting, 200 px out to each side and about 143 px
        // up and down (200/1.4), are skipped. Their draws are still consumed, so fewer than 90
        // lanterns are drawn.
        if (std::hypot(x - kPaintingX, (y - kPaintingY) * 1.4) < 200) continue;
        skyLantern(cr, x, y, s, dice.range(-0.15, 0.15));
    }
    darkenEdges(cr, 0.3, color::night);
}

}  // namespace

// Returns the six pictures, all under the key "e_brisol", each with its id b01 to b06 and the
// painter function for that section.
std::vector<EventPicture> brisolPictures() {
    return {
        {"e_brisol", "b01", paintGate},
        {"e_brisol", "b02", paintThroneHall},
        {"e_brisol", "b03", paintLibrary},
        {"e_brisol", "b04", paintGarden},
        {"e_brisol", "b05", paintTowerTop},
        {"e_brisol", "b06", paintFestival},
    };
}

}  // namespace content::game::event

// The pictures of the chapter at 鮫の入り江: the harbour, the fish market, the sea floor, the
// lighthouse's lamp room and the shark-shaped rock at sunset. Each fills the whole frame with
// distinct things, since the game cuts it into a jigsaw, and keeps the middle of its lower
// third calm under the story's text panel.
#include <algorithm>
#include <cmath>
#include <tuple>

#include "game/event/EventPaint.h"
#include "game/event/EventPictures.h"
#include "game/event/SameScenery.h"

namespace content::game::event {

namespace {

using namespace same;

// --- s01: the harbour ------------------------------------------------------------------------

constexpr double kHarbourHorizon = 560;

// Paints the sky down to kHarbourHorizon: a gradient that warms toward the horizon, a broad glow
// centred at (1230, 300) with radius 700, eleven clouds and two flocks of gulls. The clouds and
// gulls all draw from the shared dice, so adding, removing or reordering one changes every random
// value that later painters in paintHarbour receive.
void harbourSky(cairo_t* cr, Dice& dice) {
    cairo_rectangle(cr, 0, 0, W, kHarbourHorizon);
    verticalFill(cr, 0, kHarbourHorizon,
                 {{0, mix(color::indigo, color::sky, 0.35), 1},
                  {0.35, mix(color::sky, color::lilac, 0.3), 1},
                  {0.72, color::blush, 1},
                  {1, 0xF8E3B0, 1}});
    // The glow is centred on x 1230, the same x as the glow harbourSea puts on the water, so the
    // bright patch of sky and its sheen on the sea line up vertically.
    glow(cr, 1230, 300, 700, {{0, 0xFFF3D6, 0.5}, {0.3, color::gold, 0.18}, {1, color::gold, 0}});
    // One cloud's position and size, passed straight to paintCloud. The clouds near the horizon (y
    // 420 to 490) are only 18 to 30 tall, while those higher up are 40 to 100, so the low ones
    // read as far away.
    struct C {
        double x, y, w, h;
    };
    // Each cloud gets the same two tones and alpha, so only its place and size tell them apart.
    // Every paintCloud call draws from dice, so the list's order matters to every later draw.
    for (const C& c : {C{90, 200, 260, 50}, C{260, 110, 380, 90}, C{760, 70, 300, 60}, C{1110, 150, 420, 100},
                       C{1500, 90, 300, 80}, C{620, 260, 340, 60}, C{980, 330, 460, 40}, C{1420, 300, 260, 54},
                       C{470, 420, 420, 30}, C{1200, 450, 500, 26}, C{820, 490, 300, 18}})
        paintCloud(cr, dice, c.x, c.y, c.w, c.h, mix(color::lilac, color::sky, 0.4),
                   mix(color::cream, color::rose, 0.3), 0.85);
    // Nine gulls over the middle of the sky and four more to the right, all in one dark colour.
    // Both calls draw from dice after the clouds.
    paintGulls(cr, dice, 460, 120, 1150, 380, 9, 0x3A3560);
    paintGulls(cr, dice, 1250, 200, 1560, 420, 4, 0x3A3560);
}

// The far shore on the right: hills, and the cove's town along the water.
void harbourFarShore(cairo_t* cr, Dice& dice) {
    // The ridge path starts 2 px below the horizon so the filled shape meets the sea with no seam
    // of sky showing under it.
    cairo_move_to(cr, 820, kHarbourHorizon + 2);
    for (double x = 820; x <= W; x += 10) {
        // rise ramps from 0 at x 820 to 1 at x 1120 and stays at 1 beyond, so the hills grow out
        // of a flat shore. For example, x 970 gives rise 0.5 and half the full height.
        double rise = std::clamp((x - 820) / 300, 0.0, 1.0);
        // Two sines of unrelated periods (90 and 31) give an irregular skyline. At full rise the
        // hills stand between 26 and 114 px above the horizon.
        double y = kHarbourHorizon - rise * (70 + 30 * std::sin(x / 90) + 14 * std::sin(x / 31));
        cairo_line_to(cr, x, y);
    }
    // Returning along y kHarbourHorizon + 2 closes the ridge into a band that ends at the right
    // edge W.
    cairo_line_to(cr, W, kHarbourHorizon + 2);
    cairo_close_path(cr);
    // The fill spans y 440 to the horizon, which covers the tallest possible peak at about y 446.
    verticalFill(cr, 440, kHarbourHorizon, {{0, mix(color::lilac, color::sky, 0.5), 1}, {1, color::lilac, 1}});
    // Houses: cream walls and rose or violet roofs, lit windows here and there.
    for (double x = 940; x < W - 10; x += dice.range(26, 40)) {
        // Each house draws its width (20 to 32), height (16 to 30) and a base lift of up to 16 px,
        // so the roofs stagger up the slope. The loop's step (26 to 40) is drawn after the body,
        // so houses may overlap or leave gaps.
        double w = dice.range(20, 32), h = dice.range(16, 30), base = kHarbourHorizon + 4 - dice.range(0, 16);
        cairo_rectangle(cr, x, base - h, w, h);
        setColor(cr, mix(color::cream, color::lilac, dice.range(0.1, 0.4)));
        cairo_fill(cr);
        cairo_move_to(cr, x - 2, base - h);
        // The roof apex rises 8 to 14 px above the wall top, with eaves 2 px beyond each wall.
        cairo_line_to(cr, x + w / 2, base - h - dice.range(8, 14));
        cairo_line_to(cr, x + w + 2, base - h);
        cairo_close_path(cr);
        // When unit() comes under 0.6 the roof takes the rose mix; otherwise it is violet.
        setColor(cr, dice.unit() < 0.6 ? mix(color::rose, 0xB0606A, 0.5) : color::violet);
        cairo_fill(cr);
        // Every house gets one small 4×5 dark window, placed at 30% of its width and 60% of its
        // height up from the base.
        setColor(cr, mix(color::violet, color::night, 0.3), 0.8);
        cairo_rectangle(cr, x + w * 0.3, base - h * 0.6, 4, 5);
        cairo_fill(cr);
    }
    // A church tower among them.
    cairo_rectangle(cr, 1318, 480, 22, 80);
    // The 22-wide tower runs from y 480 down to 560, exactly kHarbourHorizon, so its foot meets
    // the water line behind the houses.
    setColor(cr, mix(color::cream, color::lilac, 0.3));
    cairo_fill(cr);
    // The spire is an open triangle from 1314 to 1344 with its apex at y 440. cairo_fill closes it
    // implicitly, and it spans 4 px past each side of the tower.
    cairo_move_to(cr, 1314, 480);
    cairo_line_to(cr, 1329, 440);
    cairo_line_to(cr, 1344, 480);
    setColor(cr, color::violet);
    cairo_fill(cr);
}

// Builds the headland in layers. The rock body is filled and kept as a clip for facets, strata and
// tufts. The clip is then lifted so the grass cap, the cottage, the stair and the lighthouse can
// overhang the rock's outline. paintHarbour calls this after both ships, so the headland covers
// any part of them that reaches left of its edge.
void harbourCliff(cairo_t* cr, Dice& dice) {
    // The headland on the left, rock falling to the water, a grass cap on its top.
    cairo_move_to(cr, 0, 300);
    // The outline runs from (0, 300) along the top to the shoulder at (320, 330), then down the
    // face to the foot at (520, 700), and back along y 700.
    cairo_curve_to(cr, 120, 290, 250, 296, 320, 330);
    cairo_curve_to(cr, 370, 360, 390, 420, 420, 480);
    cairo_curve_to(cr, 450, 560, 470, 620, 520, 700);
    cairo_line_to(cr, 0, 700);
    cairo_close_path(cr);
    // The horizontal gradient spans x 0 to 520, the headland's full width: dark at the left, plain
    // rock at 70%, and a rose tint at the seaward edge.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 520, 0);
    addStop(p, 0, mix(kRock, color::night, 0.4));
    addStop(p, 0.7, kRock);
    addStop(p, 1, mix(kRock, color::rose, 0.35));
    cairo_set_source(cr, p);
    // fill_preserve keeps the outline as the current path, so the clip at the following lines
    // reuses it without rebuilding it.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    // save brackets the clip. Everything up to the matching restore is confined to the rock.
    cairo_save(cr);
    cairo_clip(cr);
    // The facet box starts at x -20, left of the frame, so facets reach the left edge under the
    // clip.
    rockFacets(cr, dice, -20, 320, 500, 700, 55, mix(kRock, color::rose, 0.45), mix(kRock, color::night, 0.35), true);
    // Strata across the face.
    for (int i = 0; i < 18; ++i) {
        // Eighteen strata run every 20 px from y 340 down to 680, each jittered ±5. They start
        // between x -40 and 80, so some begin off the left edge, and they are 160 to 420 long.
        double y = 340 + i * 20 + dice.range(-5, 5);
        double x0 = dice.range(-40, 80), x1 = x0 + dice.range(160, 420);
        cairo_move_to(cr, x0, y);
        // The control points sit at one and two thirds of the span, each shifted up to 10 px
        // vertically, so every stratum bends gently rather than kinking.
        cairo_curve_to(cr, (x0 * 2 + x1) / 3, y + dice.range(-10, 10), (x0 + x1 * 2) / 3, y + dice.range(-10, 10), x1,
                       y + dice.range(-6, 6));
        setColor(cr, color::night, 0.3);
        cairo_set_line_width(cr, dice.range(1.5, 3));
        cairo_stroke(cr);
    }
    // Tufts of sea pinks and grass clinging to ledges.
    for (int i = 0; i < 22; ++i) {
        // There are 22 tufts scattered over the rock face (x 10 to 440, y 360 to 680), each made
        // of six small ellipses jittered around its centre.
        double x = dice.range(10, 440), y = dice.range(360, 680);
        for (int k = 0; k < 6; ++k) {
            ellipsePath(cr, x + dice.range(-14, 14), y + dice.range(-4, 4), dice.range(4, 8), dice.range(3, 5));
            // The first four ellipses of a tuft are green and the last two rose, so each tuft
            // reads as grass with a few flowers.
            setColor(cr, k < 4 ? 0x5E7A58 : color::rose, 0.9);
            cairo_fill(cr);
        }
    }
    // restore removes the clip, so the grass cap below can extend above the rock's top edge at y
    // 290 to 300.
    cairo_restore(cr);
    // Grass over the top with tufts hanging over the edge.
    cairo_move_to(cr, 0, 282);
    // The cap's top edge runs from (0, 282) to its tip at (340, 326), then returns along an
    // underside reaching y 330 at the left. It is about 48 px thick at the frame edge and thins to
    // a point over the shoulder.
    cairo_curve_to(cr, 120, 272, 260, 280, 340, 326);
    cairo_curve_to(cr, 330, 346, 300, 330, 260, 326);
    cairo_curve_to(cr, 180, 318, 90, 326, 0, 330);
    cairo_close_path(cr);
    // The gradient spans y 272 to 340, a little beyond the cap's extent, so the colour runs from
    // light at the top to darker where the cap meets the rock.
    verticalFill(cr, 272, 340, {{0, 0x8DA070, 1}, {1, 0x4F6650, 1}});
    // Round caps keep the 1.6-px blades from ending in square stubs. This setting stays in force
    // for the rest of harbourCliff.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 160; ++i) {
        // Each blade's base follows the straight line from y 282 at x 0 to y 326 at x 340, which
        // joins the cap's two top ends. For example, x 170 gives y 304 before the -6 to +8 jitter.
        double x = dice.range(0, 340), y = 282 + (x / 340) * 44 + dice.range(-6, 8);
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + dice.range(-4, 4), y - dice.range(6, 16));
        // i % 3 is zero for every third blade, which gets the lighter green.
        setColor(cr, i % 3 ? 0x5E7A58 : 0xA8B878, 0.9);
        cairo_set_line_width(cr, 1.6);
        cairo_stroke(cr);
    }
    // The keeper's cottage and a stair cut into the rock down to the pier, with its posts.
    cairo_rectangle(cr, 236, 250, 62, 44);
    // The cottage wall spans x 236 to 298 and y 250 to 294, sitting on the grass cap near its top.
    setColor(cr, color::parchment);
    cairo_fill(cr);
    // The roof runs from 228 to 306 with its apex at (267, 222), overhanging the wall by 8 px each
    // side. It is closed implicitly by cairo_fill.
    cairo_move_to(cr, 228, 252);
    cairo_line_to(cr, 267, 222);
    cairo_line_to(cr, 306, 252);
    setColor(cr, mix(color::rose, 0x9A4E5A, 0.5));
    cairo_fill(cr);
    setColor(cr, kLamp);
    // Both window rectangles are added to one path and filled together in kLamp.
    cairo_rectangle(cr, 250, 264, 10, 12);
    cairo_rectangle(cr, 276, 264, 10, 12);
    cairo_fill(cr);
    // The chimney is an open four-point path filled in one go. It is drawn after the roof, so it
    // stands in front of the roof's right slope.
    setColor(cr, 0x8C8AA8);
    cairo_move_to(cr, 290, 222);
    cairo_line_to(cr, 290, 206);
    cairo_line_to(cr, 298, 206);
    cairo_line_to(cr, 298, 232);
    cairo_fill(cr);
    // The stair starts at (336, 332), the tip of the grass cap. Each of the 26 steps drops 14 px,
    // so it ends at y 696, just above the rock's foot at 700.
    double sx = 336, sy = 332;
    for (int i = 0; i < 26; ++i) {
        // The first 13 steps each move 7 px left and the last 13 move 8 px right. This zigzags the
        // stair down the face: from x 336 to 245, then back out to 349.
        double nx = sx + (i < 13 ? -7 : 8), ny = sy + 14;
        // Each tread is a 20×4 slab placed from 6 px left of the lower of the two x positions, so
        // it bridges the step's horizontal move.
        cairo_rectangle(cr, std::min(sx, nx) - 6, sy, 20, 4);
        setColor(cr, mix(color::parchment, kRock, 0.35));
        cairo_fill(cr);
        setColor(cr, color::night, 0.7);
        cairo_set_line_width(cr, 1.5);
        // A 14-px post rises at nx + 14 beside each tread, so a row of posts follows the stair
        // down.
        cairo_move_to(cr, nx + 14, ny);
        cairo_line_to(cr, nx + 14, ny - 14);
        cairo_stroke(cr);
        sx = nx, sy = ny;
    }
    // The lighthouse is drawn last in harbourCliff, so it stands in front of the grass cap. This
    // call passes false, where the cove scene's far lighthouse passes true.
    lighthouse(cr, 140, 296, 66, 190, false);
}

// A three-masted ship (or a two-master when `masts` is 2), bow to the left, on `waterline`.
void sailingShip(cairo_t* cr, double x, double waterline, double len, int masts, uint32_t sail, uint32_t hull) {
    // The deck sits 0.12·len above the waterline (48 px for the 400-long ship). Every later
    // coordinate is a multiple of len, so one routine draws both the 190 and the 400 ship.
    const double deck = waterline - len * 0.12;
    // Hull: a high stern on the right, a raked bow with its bowsprit on the left.
    cairo_move_to(cr, x, deck - len * 0.03);
    // The hull runs from the bow point along the sheer to the stern at x + len, down the stern to
    // 2 px below the waterline, back along the keel to x + 0.16·len, and up the raked bow.
    cairo_curve_to(cr, x + len * 0.3, deck + len * 0.01, x + len * 0.7, deck, x + len * 0.88, deck - len * 0.06);
    cairo_line_to(cr, x + len, deck - len * 0.07);
    cairo_curve_to(cr, x + len * 0.98, waterline - len * 0.04, x + len * 0.9, waterline, x + len * 0.78, waterline + 2);
    cairo_line_to(cr, x + len * 0.16, waterline + 2);
    cairo_curve_to(cr, x + len * 0.08, waterline - len * 0.02, x + len * 0.03, deck, x, deck - len * 0.03);
    cairo_close_path(cr);
    // The fill spans from the stern's top (deck − 0.07·len) to the waterline, so the gold-tinted
    // top and the dark bottom fall on the hull's full height.
    verticalFill(cr, deck - len * 0.07, waterline,
                 {{0, mix(hull, color::gold, 0.25), 1}, {0.5, hull, 1}, {1, mix(hull, color::night, 0.5), 1}});
    setColor(cr, color::gold, 0.85);
    // Line widths are floored at 1.5 px, so the small ship keeps a visible rail. For len 190,
    // 0.008·len is 1.52, only just above the floor.
    cairo_set_line_width(cr, std::max(1.5, len * 0.008));
    cairo_move_to(cr, x + len * 0.04, deck + len * 0.012);
    cairo_curve_to(cr, x + len * 0.3, deck + len * 0.04, x + len * 0.7, deck + len * 0.035, x + len * 0.98,
                   deck - len * 0.03);
    cairo_stroke(cr);
    // Portholes run at t = 0.2, 0.27, … while t stays under 0.85, giving about ten lights along
    // the hull. Each has a radius of at least 1.2 px.
    for (double t = 0.2; t < 0.85; t += 0.07) {
        setColor(cr, kLamp, 0.9);
        cairo_arc(cr, x + len * t, deck + len * 0.055, std::max(1.2, len * 0.009), 0, 2 * kPi);
        cairo_fill(cr);
    }
    // Stern lantern and the bowsprit.
    glow(cr, x + len * 0.99, deck - len * 0.1, len * 0.05, {{0, kLamp, 0.8}, {1, kLamp, 0}});
    // The bowsprit shares the hull's darker tone and is stroked separately, before the masts
    // change the source colour.
    setColor(cr, mix(hull, color::night, 0.3));
    cairo_set_line_width(cr, std::max(2.0, len * 0.012));
    cairo_move_to(cr, x + len * 0.02, deck - len * 0.03);
    // The bowsprit reaches 0.2·len ahead of the bow and rises 0.11·len. Its tip (x − 0.2·len, deck
    // − 0.14·len) is also where the stays at the end start.
    cairo_line_to(cr, x - len * 0.2, deck - len * 0.14);
    cairo_stroke(cr);
    // Masts, yards and square sails bellied by the wind, the lowest the widest.
    const double mastX[3] = {0.28, 0.5, 0.72}, mastH[3] = {0.9, 1.05, 0.82};
    // topX and topY hold the foremast head. Index 0 is never skipped, so they are always set
    // before the jib uses them.
    double topX = 0, topY = 0;
    for (int m = 0; m < 3; ++m) {
        // A two-master skips index 1, keeping the masts at 0.28 and 0.72 of the length.
        if (masts == 2 && m == 1) continue;
        double mx = x + len * mastX[m], my = deck - len * mastH[m];
        setColor(cr, mix(hull, color::night, 0.4));
        cairo_set_line_width(cr, std::max(2.0, len * 0.012));
        cairo_move_to(cr, mx, deck);
        cairo_line_to(cr, mx, my);
        cairo_stroke(cr);
        // Only the first mast records its head, because the jib and the forestay run to the
        // foremast.
        if (m == 0) topX = mx, topY = my;
        for (int s = 0; s < 3; ++s) {
            // The three sails start at my + 0.1, 0.36 and 0.62 of len, each 0.22·len tall. Their
            // half-widths are 0.09, 0.12 and 0.15·len; for len 400 that is 36, 48 and 60 px.
            double y0 = my + len * (0.1 + s * 0.26), h = len * 0.22;
            double half = len * (0.09 + s * 0.03);
            cairo_move_to(cr, mx - half, y0);
            cairo_line_to(cr, mx + half, y0);
            // The side curves bulge to 1.1·half, and the foot sags to 1.12·h at the middle, which
            // gives the bellied look.
            cairo_curve_to(cr, mx + half * 1.1, y0 + h * 0.5, mx + half * 1.05, y0 + h * 0.8, mx + half * 0.95, y0 + h);
            cairo_curve_to(cr, mx + half * 0.3, y0 + h * 1.12, mx - half * 0.3, y0 + h * 1.12, mx - half * 0.95,
                           y0 + h);
            cairo_curve_to(cr, mx - half * 1.05, y0 + h * 0.8, mx - half * 0.9, y0 + h * 0.5, mx - half, y0);
            cairo_close_path(cr);
            // The gradient runs across the sail's width: violet-shaded at the left edge, pale near
            // 80%, so the cloth reads as rounded.
            horizontalFill(cr, mx - half, mx + half,
                           {{0, mix(sail, color::violet, 0.35), 1},
                            {0.45, sail, 1},
                            {0.8, mix(sail, 0xFFF3D6, 0.5), 1},
                            {1, mix(sail, color::violet, 0.2), 1}});
            // Seams across the cloth, the yard above it.
            setColor(cr, mix(sail, color::violet, 0.5), 0.45);
            // One-pixel seams at the quarter points are gathered in one path and stroked once.
            cairo_set_line_width(cr, 1);
            for (int k = 1; k < 4; ++k) {
                // For k = 1, 2, 3 this gives x at −half/2, 0 and +half/2 from the mast.
                double sx = mx - half + 2 * half * k / 4;
                cairo_move_to(cr, sx, y0 + 2);
                cairo_line_to(cr, sx, y0 + h * 1.05);
            }
            cairo_stroke(cr);
            setColor(cr, mix(hull, color::night, 0.4));
            cairo_set_line_width(cr, std::max(1.5, len * 0.008));
            // The yard overhangs the sail by 10% of half on each side. It is drawn after the sail
            // so it lies across the sail's head.
            cairo_move_to(cr, mx - half * 1.1, y0);
            cairo_line_to(cr, mx + half * 1.1, y0);
            cairo_stroke(cr);
        }
        // A rose pennant on the masthead.
        cairo_move_to(cr, mx, my);
        // The pennant streams to the right from the masthead, 0.14·len long, with a wavy upper and
        // lower edge.
        cairo_curve_to(cr, mx + len * 0.05, my - len * 0.02, mx + len * 0.09, my + len * 0.02, mx + len * 0.14,
                       my + len * 0.005);
        cairo_curve_to(cr, mx + len * 0.09, my + len * 0.04, mx + len * 0.05, my + len * 0.015, mx, my + len * 0.03);
        cairo_close_path(cr);
        setColor(cr, color::rose);
        cairo_fill(cr);
    }
    // Jibs from the bowsprit to the foremast, and the rigging.
    cairo_move_to(cr, x - len * 0.18, deck - len * 0.13);
    // The jib's triangle runs from near the bowsprit tip to just below the foremast head, then
    // down to the deck beside the foremast.
    cairo_line_to(cr, topX - len * 0.01, topY + len * 0.12);
    cairo_line_to(cr, topX - len * 0.02, deck - len * 0.08);
    cairo_close_path(cr);
    setColor(cr, mix(sail, color::lilac, 0.2));
    cairo_fill(cr);
    setColor(cr, color::night, 0.55);
    cairo_set_line_width(cr, 1);
    // One polyline runs from the bowsprit tip through the foremast head, then through the fixed
    // points at the middle and aft mast heads, and down to the stern.
    cairo_move_to(cr, x - len * 0.2, deck - len * 0.14);
    cairo_line_to(cr, topX, topY);
    // These two points are computed from fixed fractions (0.5 with height 1.05 and 0.72 with
    // height 0.82), not from the masts loop.
    cairo_line_to(cr, x + len * 0.5, deck - len * 1.05);
    cairo_line_to(cr, x + len * 0.72, deck - len * 0.82);
    cairo_line_to(cr, x + len, deck - len * 0.07);
    // The shrouds form a V on each drawn mast, from 0.08·len either side on the deck up to 85% of
    // the mast's height.
    for (int m = 0; m < 3; ++m) {
        double mx = x + len * mastX[m];
        if (masts == 2 && m == 1) continue;
        cairo_move_to(cr, mx - len * 0.08, deck);
        // These shrouds join the same path as the stays, so one stroke draws all the rigging at
        // width 1.
        cairo_line_to(cr, mx, deck - len * mastH[m] * 0.85);
        cairo_line_to(cr, mx + len * 0.08, deck);
    }
    // This single stroke uses the night colour at 0.55 alpha that was set before the stays.
    cairo_stroke(cr);
}

// A ship painted with its wavering reflection on the water below it.
void shipOnWater(cairo_t* cr, Dice& dice, double x, double waterline, double len, int masts, uint32_t sail,
                 uint32_t hull) {
    // The ship is first rendered into a temporary group, so the same image can be used for both
    // the reflection and the ship itself.
    cairo_push_group(cr);
    sailingShip(cr, x, waterline, len, masts, sail, hull);
    cairo_pattern_t* group = cairo_pop_group(cr);
    // The reflection is painted first so it lies under the ship on the canvas. dice is drawn from
    // here, between the ship's draws and the next painter's.
    paintReflection(cr, group, waterline, len * 0.9, 0.45, dice);
    // Painting the group as the source puts the ship over its reflection.
    cairo_set_source(cr, group);
    cairo_paint(cr);
    // The group pattern is released only after both uses.
    cairo_pattern_destroy(group);
}

// Fills the sea from the horizon to H, pale at the top and deepening toward the bottom. Then it
// adds a sheen under the sun's x, two layers of ripples drawn from dice, and two distant sails.
void harbourSea(cairo_t* cr, Dice& dice) {
    cairo_rectangle(cr, 0, kHarbourHorizon, W, H - kHarbourHorizon);
    verticalFill(cr, kHarbourHorizon, H,
                 {{0, mix(0xF8E3B0, color::sky, 0.5), 1}, {0.12, color::sky, 1}, {0.4, kShallow, 1}, {1, kSea, 1}});
    // The sheen sits 40 px below the horizon at x 1230, under the sky's glow, with radius 360.
    glow(cr, 1230, kHarbourHorizon + 40, 360, {{0, 0xFFF3D6, 0.35}, {1, 0xFFF3D6, 0}});
    // There are two ripple passes: 700 light marks first, then 400 darker ones starting 10 px
    // below the horizon, so the dark set lies over the light.
    paintRipples(cr, dice, 0, kHarbourHorizon + 3, W, H, 700, color::white, 0.35);
    paintRipples(cr, dice, 0, kHarbourHorizon + 10, W, H, 400, kDeepSea, 0.3);
    // Two far sails on the horizon.
    for (double sx : {700.0, 1480.0}) {
        // Each far sail is a 20-px-wide triangle rising 28 px above the horizon, at x 700 and
        // 1480.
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
    // Posts stand every 64 px starting 12 px in. The left pier (0 to 470) gets eight, at 12, 76, …
    // 460.
    for (double px = x0 + 12; px < x1; px += 64) {
        // Each post runs from the deck to 12 px below the water line, so its foot blends into the
        // sea.
        cairo_rectangle(cr, px, deckY, 14, water - deckY + 12);
        verticalFill(cr, deckY, water + 12, {{0, kDarkWood, 1}, {0.8, mix(kDarkWood, kSea, 0.3), 1}, {1, kSea, 1}});
        // Eight fading bars below each post suggest its reflection. The alpha falls from 0.3 at k
        // = 0 by a further eighth each step, down to about 0.04 at k = 7, and each bar is jittered
        // ±3 px.
        for (int k = 0; k < 8; ++k) {
            // 0.3·(1 − k/8) reaches 0 only at k = 8, so every one of the eight bars is at least
            // faintly visible.
            setColor(cr, kDarkWood, 0.3 * (1 - k / 8.0));
            cairo_rectangle(cr, px + dice.range(-3, 3), water + 14 + k * 6, 14, 3);
            cairo_fill(cr);
        }
        // Weed and a pale water line on each post.
        setColor(cr, 0x4F6650, 0.8);
        // The weed band runs from 8 px above to 2 px below the water line on every post.
        cairo_rectangle(cr, px, water - 8, 14, 10);
        cairo_fill(cr);
    }
    // The deck strip spans deckY − 14 to deckY + 10. It is drawn after the posts, so it hides
    // their tops.
    cairo_rectangle(cr, x0, deckY - 14, x1 - x0, 24);
    verticalFill(cr, deckY - 14, deckY + 10,
                 {{0, mix(kWood, color::gold, 0.35), 1}, {0.4, kWood, 1}, {1, kDarkWood, 1}});
    setColor(cr, kDarkWood, 0.7);
    cairo_set_line_width(cr, 1);
    // Plank joints start 0 to 40 px in and are spaced 30 to 70 apart. Each is a 10-px tick at the
    // deck's top, and all are stroked together.
    for (double px = x0 + dice.range(0, 40); px < x1; px += dice.range(30, 70)) {
        cairo_move_to(cr, px, deckY - 14);
        cairo_line_to(cr, px, deckY - 4);
    }
    cairo_stroke(cr);
}

// A bollard with a mooring rope running down from it towards (tx, ty).
void bollard(cairo_t* cr, double x, double y, double tx, double ty) {
    // The rope is drawn first, so the post painted after it covers the rope's end at y − 16.
    setColor(cr, 0xB8925C);
    cairo_set_line_width(cr, 3);
    cairo_move_to(cr, x, y - 16);
    // The first control point is 40 px below the lower of the bollard and the target, so the rope
    // dips before rising. For bollard(560, 1022, 650, 935) the controls are (605, 1062) and (625,
    // 945), ending at (650, 935).
    cairo_curve_to(cr, (x + tx) / 2, std::max(y, ty) + 40, (x + tx) / 2 + 20, ty + 10, tx, ty);
    cairo_stroke(cr);
    // The post is 20×30, standing on y with its top at y − 30, where the 14×5 cap ellipse sits.
    cairo_rectangle(cr, x - 10, y - 30, 20, 30);
    linearFill(cr, x - 10, 0, x + 10, 0, {{0, 0x2E2A4F, 1}, {0.4, 0x6A6290, 1}, {1, 0x1E1B33, 1}});
    ellipsePath(cr, x, y - 30, 14, 5);
    setColor(cr, 0x4A4275);
    cairo_fill(cr);
}

// A small rowing boat seen from the side, bow to the right.
void rowingBoat(cairo_t* cr, double x, double y, double len, uint32_t paint) {
    // The hull runs from the stern point (x, y − 0.12·len) to a higher bow at (x + len, y −
    // 0.16·len). Its bottom reaches y + 0.06·len, so a 150-long boat is 33 px deep.
    cairo_move_to(cr, x, y - len * 0.12);
    // Both control points sit at y − 0.06·len, below the two ends, so the gunwale sags between
    // stern and bow.
    cairo_curve_to(cr, x + len * 0.3, y - len * 0.06, x + len * 0.7, y - len * 0.06, x + len, y - len * 0.16);
    cairo_curve_to(cr, x + len * 0.9, y + len * 0.02, x + len * 0.7, y + len * 0.06, x + len * 0.45, y + len * 0.06);
    cairo_curve_to(cr, x + len * 0.2, y + len * 0.06, x + len * 0.05, y + len * 0.02, x, y - len * 0.12);
    cairo_close_path(cr);
    // The fill spans exactly the hull's vertical extent: light at the bow's height, dark at the
    // keel.
    verticalFill(cr, y - len * 0.16, y + len * 0.06,
                 {{0, mix(paint, color::cream, 0.3), 1}, {1, mix(paint, color::night, 0.5), 1}});
    // The cream gunwale stripe follows the hull's top 2 px inside it. Its width is floored at 1.5
    // px for small boats.
    setColor(cr, color::cream, 0.9);
    cairo_set_line_width(cr, std::max(1.5, len * 0.02));
    cairo_move_to(cr, x + len * 0.02, y - len * 0.1);
    cairo_curve_to(cr, x + len * 0.3, y - len * 0.04, x + len * 0.7, y - len * 0.04, x + len * 0.97, y - len * 0.14);
    cairo_stroke(cr);
    // Oars resting across the gunwale.
    setColor(cr, 0xB8925C);
    // The oar runs from the gunwale at 0.25·len down to 0.75·len near the waterline. It is drawn
    // last, so it lies across the stripe.
    cairo_set_line_width(cr, std::max(1.5, len * 0.018));
    // The oar's upper end is at the bow's height (y − 0.16·len), so it reads as resting on the
    // gunwale.
    cairo_move_to(cr, x + len * 0.25, y - len * 0.16);
    cairo_line_to(cr, x + len * 0.75, y - len * 0.02);
    cairo_stroke(cr);
}

// Paints the foreground from the piers down. The left pier's deck is at 790 with water at 870; the
// right pier's deck is at 800 with water at 880. Later loops choose 790 or 800 by testing x < 500
// so that gulls, ladders and fenders sit on the right deck. The dice draws follow one another
// through the piers and the quay blocks.
void harbourFront(cairo_t* cr, Dice& dice) {
    // The left pier under the cliff with a boathouse and drying nets.
    pier(cr, dice, 0, 470, 790, 870);
    // The boathouse wall spans x 40 to 210 and y 690 to 780, standing on the left pier's deck,
    // with vertical boards every 12 px.
    cairo_rectangle(cr, 40, 690, 170, 90);
    verticalFill(cr, 690, 780, {{0, mix(kWood, color::rose, 0.25), 1}, {1, kDarkWood, 1}});
    setColor(cr, kDarkWood, 0.6);
    cairo_set_line_width(cr, 1.2);
    // The boards start at 52 and stop before 210, so none falls on the wall's right edge.
    for (double bx = 52; bx < 210; bx += 12) {
        cairo_move_to(cr, bx, 692);
        cairo_line_to(cr, bx, 778);
    }
    cairo_stroke(cr);
    // The roof triangle spans 26 to 224 with its apex at (125, 640), overhanging the wall by 14 px
    // on each side.
    cairo_move_to(cr, 26, 694);
    cairo_line_to(cr, 125, 640);
    cairo_line_to(cr, 224, 694);
    cairo_close_path(cr);
    setColor(cr, mix(color::violet, color::night, 0.2));
    cairo_fill(cr);
    // The dark doorway spans 100 to 150 and y 720 to 780, with a lamp glow centred in it.
    cairo_rectangle(cr, 100, 720, 50, 60);
    setColor(cr, color::night, 0.8);
    cairo_fill(cr);
    glow(cr, 125, 748, 40, {{0, kLamp, 0.6}, {1, kLamp, 0}});
    // Net hung between two poles, its mesh drawn as crossing sags.
    for (double px : {270.0, 420.0}) {
        // The two net poles stand at x 270 and 420, 90 px tall, each drawn on its own.
        setColor(cr, kDarkWood);
        cairo_rectangle(cr, px - 3, 690, 6, 90);
        cairo_fill(cr);
    }
    cairo_set_line_width(cr, 1);
    setColor(cr, mix(color::parchment, kShallow, 0.3), 0.75);
    // Twelve horizontal strands run from y 695 to 755 between the poles. Each sags 25 px at its
    // middle, because the controls are 25 below both ends.
    for (int i = 0; i < 12; ++i) {
        double t = i / 11.0;
        // t = i / 11 reaches exactly 1 at i = 11, so the last strand hangs at 755 at the poles.
        cairo_move_to(cr, 270, 695 + t * 60);
        cairo_curve_to(cr, 320, 720 + t * 60, 370, 720 + t * 60, 420, 695 + t * 60);
    }
    // Vertical strands run every 12 px from 280 to 412, each leaning 4 px to the right.
    for (double nx = 280; nx < 420; nx += 12) {
        // The poles are 150 apart, so (nx − 270) / 150·kPi spans half a sine period. The offset is
        // 0 at the poles and 22 px midway, matching the sag. For example, nx 340 gives sin(1.466)
        // ≈ 0.995, about 21.9 px.
        cairo_move_to(cr, nx, 700 + std::sin((nx - 270) / 150 * kPi) * 22);
        cairo_line_to(cr, nx + 4, 760 + std::sin((nx - 270) / 150 * kPi) * 22);
    }
    cairo_stroke(cr);
    // The barrel at x 225 stands between the boathouse and the first net pole, on the deck at 790.
    barrel(cr, 225, 730, 36, 50, kWood);
    // The right pier with its cargo.
    pier(cr, dice, 1000, W, 800, 880);
    // A crate's place, size and wood tone. The list holds three lower crates first and two upper
    // ones last, so the upper ones are painted over the lower ones they rest on.
    struct Box {
        double x, y, w, h;
        uint32_t wood;
    };
    // The lower row sits around y 716 to 786 and the upper row at 660 and 668. They are drawn in
    // list order.
    for (const Box& b : {Box{1390, 726, 70, 60, kWood}, Box{1462, 736, 56, 50, 0x8A6A48}, Box{1530, 716, 70, 70, kWood},
                         Box{1410, 668, 58, 52, 0x9A7250}, Box{1540, 660, 54, 50, 0x8A6A48}})
        crate(cr, b.x, b.y, b.w, b.h, b.wood);
    // Two barrels stand on the right pier. The third, at y 690, is drawn last so it sits on top of
    // them.
    barrel(cr, 1090, 732, 40, 56, kWood);
    barrel(cr, 1136, 740, 36, 48, 0x8A5A3A);
    // This barrel's top at 690 with a 44 height puts it over the two below it.
    barrel(cr, 1112, 690, 34, 44, 0x6A4A32);
    ropeCoil(cr, 1230, 780, 26);
    // A lamp post at the pier's end.
    setColor(cr, color::night);
    // The post spans 1316 to 1322, from y 640 down to the deck at 790.
    cairo_rectangle(cr, 1316, 640, 6, 150);
    cairo_fill(cr);
    cairo_rectangle(cr, 1306, 620, 26, 26);
    setColor(cr, color::night);
    cairo_fill(cr);
    // The glow centre (1319, 633) is the centre of the 26×26 lamp box above, so the light appears
    // to come from inside it.
    glow(cr, 1319, 633, 50, {{0, kFlame, 0.9}, {0.3, kLamp, 0.5}, {1, kLamp, 0}});
    // Gulls resting on the piers.
    for (double gx : {1032.0, 1288.0, 330.0}) {
        // gy is the deck minus 16 (774 on the left pier, 784 on the right), so each gull's body
        // ellipse, centred at gy − 10 with radius 7, rests just above its deck.
        double gy = gx < 500 ? 774 : 784;
        // The white body comes first, then the head up and to the right, a grey wing over the
        // body, and a gold beak pointing right from gx + 13.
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
    // Ladders down to the water, fenders hung on the piers' sides, a punt tied under the right one.
    for (double lx : {372.0, 1180.0}) {
        // The ladder at x 372 is on the left pier (deck 790) and the one at 1180 on the right
        // (deck 800). Both rails run down to y 900.
        double deck = lx < 500 ? 790 : 800;
        setColor(cr, 0xB8925C);
        cairo_set_line_width(cr, 4);
        cairo_move_to(cr, lx, deck);
        cairo_line_to(cr, lx, 900);
        cairo_move_to(cr, lx + 30, deck);
        cairo_line_to(cr, lx + 30, 900);
        cairo_stroke(cr);
        cairo_set_line_width(cr, 3);
        // Rungs start 16 px below the deck and repeat every 18 px. The left ladder gets six, from
        // 806 to 896.
        for (double ry = deck + 16; ry < 900; ry += 18) {
            cairo_move_to(cr, lx, ry);
            cairo_line_to(cr, lx + 30, ry);
        }
        cairo_stroke(cr);
    }
    // A fender's x, the deck it hangs from, and its colour. The deck field repeats each pier's 790
    // or 800.
    struct Fender {
        double x, deck;
        uint32_t tone;
    };
    // Each fender hangs on a 20-px rope below its pier's deck.
    for (const Fender& f :
         {Fender{110, 790, color::rose}, Fender{250, 790, color::cream}, Fender{1066, 800, color::gold},
          Fender{1290, 800, color::rose}, Fender{1500, 800, color::cream}}) {
        setColor(cr, 0xB8925C);
        cairo_set_line_width(cr, 2);
        cairo_move_to(cr, f.x, f.deck);
        cairo_line_to(cr, f.x, f.deck + 20);
        cairo_stroke(cr);
        // The body is centred 34 px below the deck with a vertical radius of 16, so it spans deck
        // + 18 to deck + 50. That is exactly the range of the gradient that fills it.
        ellipsePath(cr, f.x, f.deck + 34, 10, 16);
        verticalFill(cr, f.deck + 18, f.deck + 50, {{0, f.tone, 1}, {1, mix(f.tone, color::night, 0.45), 1}});
    }
    // This gold boat at y 900 sits under the right pier, between its posts. It is drawn after the
    // pier, so it lies in front of the posts.
    rowingBoat(cr, 1380, 900, 150, color::gold);
    // Mooring buoys bobbing between the piers.
    for (double bx : {300.0, 420.0, 880.0, 1330.0, 1520.0}) {
        // fmod(bx, 37) gives each buoy a fixed height without drawing from dice. For example, 300
        // gives 944, 420 gives 953, 880 gives 969, 1330 gives 975 and 1520 gives 943.
        double by = 940 + std::fmod(bx, 37.0);
        ellipsePath(cr, bx, by + 6, 24, 5);
        setColor(cr, kDeepSea, 0.35);
        cairo_fill(cr);
        // The arc from kPi to 2·kPi is the upper half circle (y grows downward). The two line_to
        // calls then drop its sides to by + 4, making a dome.
        cairo_arc(cr, bx, by - 6, 13, kPi, 2 * kPi);
        cairo_line_to(cr, bx + 13, by + 4);
        cairo_line_to(cr, bx - 13, by + 4);
        cairo_close_path(cr);
        // Buoys left of x 800 have rose bodies with cream bands; those to the right are cream with
        // a darker rose band.
        setColor(cr, bx < 800 ? color::rose : color::cream);
        cairo_fill(cr);
        cairo_rectangle(cr, bx - 13, by - 4, 26, 4);
        setColor(cr, bx < 800 ? color::cream : 0xB0606A);
        cairo_fill(cr);
    }
    // The quay in front: stone blocks, a bollard mooring a rowing boat.
    rowingBoat(cr, 640, 948, 220, color::rose);
    // These two boats float in front of the pier. They are drawn before the quay, so its top edge
    // at y 1010 crops their lower parts.
    rowingBoat(cr, 1050, 970, 170, color::sky);
    // The quay face fills from y 1010 to H.
    cairo_rectangle(cr, 0, 1010, W, H - 1010);
    verticalFill(cr, 1010, H, {{0, 0x8A7E9A, 1}, {0.15, 0x6A6088, 1}, {1, 0x3A3560, 1}});
    // Three courses, each 30 tall, start at y 1022. Odd rows are shifted 40 px left, and every row
    // also draws its own −20 to 0 offset, so the joints do not line up.
    for (int row = 0; row < 3; ++row) {
        double y = 1022 + row * 30;
        // The block spacing (70 to 110) and block width (60 to 100) are drawn separately, so
        // blocks can overlap the next joint or leave a thin gap.
        for (double bx = (row % 2) * -40 + dice.range(-20, 0); bx < W; bx += dice.range(70, 110)) {
            setColor(cr, color::night, 0.45);
            cairo_set_line_width(cr, 2);
            cairo_move_to(cr, bx, y);
            cairo_line_to(cr, bx, y + 30);
            cairo_stroke(cr);
            // Each block draws its width, then a tint colour chosen by unit(), then an alpha of
            // 0.04 to 0.14, then a highlight width. That is five draws per block, which the later
            // quay items follow.
            cairo_rectangle(cr, bx + 1, y + 1, dice.range(60, 100), 28);
            setColor(cr, dice.unit() < 0.5 ? color::rose : color::night, dice.range(0.04, 0.14));
            cairo_fill(cr);
            cairo_rectangle(cr, bx + 3, y + 3, dice.range(30, 60), 3);
            setColor(cr, color::cream, 0.12);
            cairo_fill(cr);
        }
        // The bed joint is stroked along the bottom of each course, right across to W.
        setColor(cr, color::night, 0.45);
        cairo_move_to(cr, 0, y + 30);
        cairo_line_to(cr, W, y + 30);
        cairo_stroke(cr);
    }
    // The cream strip lights the quay's top edge, covering the first 4 px of the blocks' face.
    setColor(cr, color::cream, 0.35);
    cairo_rectangle(cr, 0, 1010, W, 4);
    cairo_fill(cr);
    // The ropes end at (650, 935), near the stern of the 220-long rose boat at 640, 948. They dip
    // below the quay top before rising to the boat.
    bollard(cr, 560, 1022, 650, 935);
    // This rope ends at (1215, 955), near the bow of the sky-coloured boat, whose bow point is at
    // x 1220, y about 943.
    bollard(cr, 1180, 1022, 1215, 955);
    crate(cr, 60, 960, 80, 62, kWood);
    crate(cr, 150, 972, 64, 50, 0x8A6A48);
    barrel(cr, 1420, 960, 48, 62, kWood);
    barrel(cr, 1476, 968, 44, 54, 0x6A4A32);
    ropeCoil(cr, 320, 1008, 30);
}

// Paints the harbour back to front: sky, far shore, sea, the far small ship (waterline 640) and
// then the near large one (waterline 730), the headland and the foreground. The edges are darkened
// last.
void paintHarbour(cairo_t* cr) {
    // Every painter below takes its random values from this one sequence, in call order, starting
    // from a fixed seed. Changing the seed or the order repaints the whole scene differently.
    Dice dice(0x5A01);
    harbourSky(cr, dice);
    harbourFarShore(cr, dice);
    harbourSea(cr, dice);
    // The two-master is 190 long on waterline 640. It is drawn before the 400-long three-master,
    // which overlaps it.
    shipOnWater(cr, dice, 1080, 640, 190, 2, mix(color::blush, color::cream, 0.3), 0x6A4A5A);
    shipOnWater(cr, dice, 560, 730, 400, 3, color::cream, 0x5A3A30);
    // The headland is painted after both ships, so it covers whatever of them lies left of its
    // seaward edge.
    harbourCliff(cr, dice);
    harbourFront(cr, dice);
    // darkenEdges comes last so it shades everything, including the foreground.
    darkenEdges(cr, 0.25, color::night);
}

// --- s02: the fish market --------------------------------------------------------------------

void marketSky(cairo_t* cr, Dice& dice) {
    // The sky only needs to reach y 420, because the houses and the hall wall cover the frame
    // below that.
    cairo_rectangle(cr, 0, 0, W, 420);
    verticalFill(
        cr, 0, 420,
        {{0, color::night, 1}, {0.35, color::indigo, 1}, {0.7, 0x6A5890, 1}, {1, mix(color::rose, 0x6A5890, 0.4), 1}});
    // Stars are confined to the upper 260 px, above where the houses' roofs begin.
    paintStars(cr, dice, 0, 260, 140);
    // The cloud height is 110 + fmod(cx, 70), which gives 170 for x 200 and 760 and 150 for x
    // 1300, staggering the clouds without drawing dice for their positions.
    for (double cx : {200.0, 760.0, 1300.0})
        paintCloud(cr, dice, cx, 110 + std::fmod(cx, 70.0), 360, 40, color::violet,
                   mix(color::rose, color::violet, 0.4), 0.8);
    // The moon is two glows at (1180, 70): a small solid disc of radius 28, then a soft halo of
    // radius 120 around it.
    glow(cr, 1180, 70, 28, {{0, color::cream, 1}, {0.7, color::blush, 0.9}, {1, color::blush, 0}});
    glow(cr, 1180, 70, 120, {{0, color::blush, 0.3}, {1, color::blush, 0}});
}

// A house front above the stalls: plastered wall, lit windows with shutters, a balcony.
void marketHouse(cairo_t* cr, Dice& dice, double x, double w, double top, uint32_t wall, uint32_t roof) {
    // The wall runs from top down to y 420, where the hall wall and the stalls take over.
    cairo_rectangle(cr, x, top, w, 420 - top);
    // Both edges are shaded toward night, the right side more (0.45 against 0.25), so the lit face
    // reads as rounded.
    horizontalFill(cr, x, x + w,
                   {{0, mix(wall, color::night, 0.25), 1}, {0.5, wall, 1}, {1, mix(wall, color::night, 0.45), 1}});
    // Plaster blotches and a few exposed stones.
    for (int i = 0; i < 14; ++i) {
        // Each blotch's x range leaves 26 px at the right edge so that blotches up to 22 wide stay
        // on the wall.
        double bx = dice.range(x + 6, x + w - 26), by = dice.range(top + 10, 400);
        cairo_rectangle(cr, bx, by, dice.range(10, 22), dice.range(6, 10));
        setColor(cr, mix(wall, color::night, 0.4), 0.3);
        cairo_fill(cr);
    }
    // The roof's eaves start 14 px beyond each wall and 4 px below top. The peak is 0.28·w above
    // top, which is 100.8 px for a 360-wide house.
    cairo_move_to(cr, x - 14, top + 4);
    cairo_line_to(cr, x + w * 0.5, top - w * 0.28);
    cairo_line_to(cr, x + w + 14, top + 4);
    cairo_close_path(cr);
    setColor(cr, roof);
    cairo_fill(cr);
    setColor(cr, mix(roof, color::night, 0.4));
    cairo_set_line_width(cr, 1.5);
    // Four tile lines sit at fifths of the way from the eaves to the peak. Each is shortened
    // equally from both ends so it stays inside the triangle.
    for (int k = 1; k < 5; ++k) {
        double t = k / 5.0;
        // At t = k / 5 the left end moves toward the peak by t·(w/2 + 14) in x and t·(0.28·w + 4)
        // in y, which are the sides of the triangle.
        cairo_move_to(cr, x - 14 + t * (w * 0.5 + 14), top + 4 - t * (w * 0.28 + 4));
        cairo_line_to(cr, x + w + 14 - t * (w * 0.5 + 14), top + 4 - t * (w * 0.28 + 4));
    }
    cairo_stroke(cr);
    // A chimney with a curl of smoke.
    double chx = x + w * 0.72;
    // The chimney stands at 0.72·w, from 0.26·w above top and 0.14·w tall. For w 360 it spans top
    // − 93.6 to top − 43.2, so its foot is below the roof's slope there (about top − 58) and it
    // reads as rising from the roof.
    cairo_rectangle(cr, chx, top - w * 0.26, 18, w * 0.14);
    setColor(cr, mix(wall, color::night, 0.5));
    cairo_fill(cr);
    // The smoke curl starts at the chimney's top centre and drifts right and up to 0.6·w above
    // top.
    cairo_move_to(cr, chx + 9, top - w * 0.27);
    cairo_curve_to(cr, chx - 10, top - w * 0.4, chx + 40, top - w * 0.45, chx + 20, top - w * 0.6);
    setColor(cr, color::lilac, 0.35);
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    // The window count is w / 110, with at least two. All four houses (360 or 380 wide) get three.
    int n = std::max(2, int(w / 110));
    for (int i = 0; i < n; ++i) {
        // Windows are centred in n equal bays. wx is the left edge of a 36-wide window; for w 360,
        // window i = 1 is at x + 162.
        double wx = x + (i + 0.5) * w / n - 18, wy = top + 40;
        // This unit() draw decides lit or dark and is taken for every window, whichever it is.
        bool lit = dice.unit() < 0.7;
        // An unlit window still gets the glow call, with 0 alpha, so nothing shows.
        glow(cr, wx + 18, wy + 26, 50, {{0, kLamp, lit ? 0.35 : 0}, {1, kLamp, 0}});
        cairo_rectangle(cr, wx, wy, 36, 52);
        setColor(cr, lit ? kLamp : mix(color::indigo, color::sky, 0.2));
        cairo_fill(cr);
        setColor(cr, mix(wall, color::night, 0.6));
        cairo_set_line_width(cr, 2.5);
        cairo_rectangle(cr, wx, wy, 36, 52);
        cairo_move_to(cr, wx + 18, wy);
        cairo_line_to(cr, wx + 18, wy + 52);
        cairo_move_to(cr, wx, wy + 24);
        cairo_line_to(cr, wx + 36, wy + 24);
        cairo_stroke(cr);
        // Shutters in the house's own colour.
        uint32_t shutter = mix(roof, color::sky, 0.3);
        // The shutters are 12 wide with 2-px gaps on each side of the 36-px window (wx − 14 to wx
        // − 2 and wx + 38 to wx + 50).
        setColor(cr, shutter);
        // Both shutter rectangles are added to one path and filled together.
        cairo_rectangle(cr, wx - 14, wy, 12, 52);
        cairo_rectangle(cr, wx + 38, wy, 12, 52);
        cairo_fill(cr);
        // A balcony with flower pots under every other window.
        if ((i + int(x)) % 2 == 0) {
            // This branch runs when (i + int(x)) is even. For the house at x −20, window 0 gives
            // −20 % 2 = 0 and gets a balcony, window 1 gives −19 % 2 = −1 and gets a sill, and
            // window 2 gets a balcony again.
            setColor(cr, color::night, 0.85);
            cairo_rectangle(cr, wx - 16, wy + 58, 68, 5);
            cairo_fill(cr);
            cairo_set_line_width(cr, 2);
            // Railings every 8 px from wx − 14 to wx + 50, each 22 px tall, plus a top rail and a
            // bottom rail, all stroked at once.
            for (double rx = wx - 14; rx < wx + 52; rx += 8) {
                cairo_move_to(cr, rx, wy + 58);
                cairo_line_to(cr, rx, wy + 80);
            }
            cairo_move_to(cr, wx - 16, wy + 80);
            cairo_line_to(cr, wx + 52, wy + 80);
            cairo_stroke(cr);
            // Three flower clusters at wx − 8, wx + 10 and wx + 28 sit along the window's foot.
            for (double fx = wx - 8; fx < wx + 48; fx += 18) {
                for (int k = 0; k < 5; ++k) {
                    // Each of the five blobs draws x, y and radius offsets. Odd blobs are rose and
                    // even ones green.
                    cairo_arc(cr, fx + dice.range(-6, 6), wy + 52 + dice.range(-5, 4), dice.range(3, 5), 0, 2 * kPi);
                    setColor(cr, k % 2 ? color::rose : 0x6E8A5E);
                    cairo_fill(cr);
                }
            }
        } else {
            // A windowsill 44 × 6 under the window stands in for the balcony. It uses no dice, so
            // these windows draw fewer values than balconied ones.
            setColor(cr, mix(wall, color::cream, 0.4));
            cairo_rectangle(cr, wx - 4, wy + 52, 44, 6);
            cairo_fill(cr);
        }
    }
}

// The gap between two houses: a glimpse of the harbour, masts against the evening sea.
void marketGlimpse(cairo_t* cr, double x0, double x1) {
    // The strip spans y 300 to 420 between x0 and x1. paintFishMarket passes 700 and 880, exactly
    // the gap between the second house (ending at 700) and the third (starting at 880), so the
    // houses painted after it frame it.
    cairo_rectangle(cr, x0, 300, x1 - x0, 120);
    // The sky colours run to 0.4 (y 348) and the sea starts at 0.45 (y 354), so the horizon is a
    // thin band around y 350.
    verticalFill(cr, 300, 420,
                 {{0, mix(color::rose, 0x6A5890, 0.4), 1}, {0.4, 0xE8B08E, 1}, {0.45, kShallow, 1}, {1, kSea, 1}});
    setColor(cr, color::night, 0.85);
    cairo_set_line_width(cr, 3);
    // Masts stand every 46 px, rising from 360 to 180, above the strip's top, with two yards each.
    // The parts that cross the houses are covered when the houses are painted.
    for (double mx = x0 + 20; mx < x1; mx += 46) {
        cairo_move_to(cr, mx, 360);
        cairo_line_to(cr, mx, 180);
        cairo_move_to(cr, mx - 24, 230);
        cairo_line_to(cr, mx + 24, 230);
        cairo_move_to(cr, mx - 18, 280);
        cairo_line_to(cr, mx + 18, 280);
    }
    cairo_stroke(cr);
    // The dark band from y 352 to 368 stands for hulls and the quay at the masts' feet.
    cairo_rectangle(cr, x0, 352, x1 - x0, 16);
    setColor(cr, color::night, 0.85);
    cairo_fill(cr);
}

// A striped awning over a stall with a scalloped edge.
void awning(cairo_t* cr, double x0, double x1, double top, double bottom, uint32_t stripe) {
    // n is how many whole 46-px stripes fit. sw then stretches them to fill the span exactly. For
    // the first stall the span is 20 to 548, so n = 11 and sw = 48.
    const int n = int((x1 - x0) / 46);
    // For a span under 46, n is 0, which would divide by zero. Every awning drawn here is over 500
    // wide.
    const double sw = (x1 - x0) / n;
    for (int i = 0; i < n; ++i) {
        double a = x0 + i * sw;
        // Each stripe's top is shifted right by 0.12·sw from its bottom, so the stripes lean.
        cairo_move_to(cr, a + sw * 0.12, top);
        cairo_line_to(cr, a + sw * 1.12, top);
        cairo_line_to(cr, a + sw, bottom);
        // The stripe's bottom edge is a half circle of radius sw/2 between the stripe's two bottom
        // corners, which forms the scallop.
        cairo_arc_negative(cr, a + sw / 2, bottom, sw / 2, 0, kPi);
        cairo_close_path(cr);
        // Odd stripes are cream and even ones take the stall's colour.
        uint32_t c = i % 2 ? color::cream : stripe;
        verticalFill(cr, top, bottom + sw / 2,
                     {{0, mix(c, color::night, 0.35), 1}, {0.7, c, 1}, {1, mix(c, kLamp, 0.3), 1}});
    }
    setColor(cr, color::night, 0.5);
    // The dark bar across the top is 0.15·sw wider than the span, to cover the last stripe's top,
    // which reaches 0.12·sw past x1.
    cairo_rectangle(cr, x0, top - 6, x1 - x0 + sw * 0.15, 8);
    cairo_fill(cr);
}

// A woven basket heaped with fish.
void fishBasket(cairo_t* cr, Dice& dice, double x, double y, double r, uint32_t back) {
    // The fish are drawn first so the basket front painted after them hides their lower halves.
    // They lie up to 0.35·r above the rim.
    for (int i = 0; i < 16; ++i) {
        double fx = x + dice.range(-r * 0.8, r * 0.8), fy = y - dice.range(0, r * 0.35);
        // Adding kPi to every second fish flips it end to end, so the heap has fish pointing both
        // ways. Each fish is 0.55 to 0.8·r long.
        fish(cr, fx + r * 0.35, fy, r * dice.range(0.55, 0.8), dice.range(-0.5, 0.5) + (i % 2) * kPi,
             mix(back, color::night, dice.range(0, 0.2)), kSilver);
    }
    // The basket's front is a bowl from (x − r, y) down to a depth of 0.75·r and back to (x + r,
    // y).
    cairo_move_to(cr, x - r, y);
    cairo_curve_to(cr, x - r * 0.95, y + r * 0.55, x - r * 0.6, y + r * 0.75, x, y + r * 0.75);
    cairo_curve_to(cr, x + r * 0.6, y + r * 0.75, x + r * 0.95, y + r * 0.55, x + r, y);
    cairo_close_path(cr);
    verticalFill(cr, y, y + r * 0.75, {{0, 0xC9A06A, 1}, {1, 0x7A5A38, 1}});
    // cairo_fill consumed the bowl path, so it is rebuilt here to clip the weave to the basket's
    // shape.
    cairo_save(cr);
    // This repeats the outline above exactly. The two copies must change together.
    cairo_move_to(cr, x - r, y);
    cairo_curve_to(cr, x - r * 0.95, y + r * 0.55, x - r * 0.6, y + r * 0.75, x, y + r * 0.75);
    cairo_curve_to(cr, x + r * 0.6, y + r * 0.75, x + r * 0.95, y + r * 0.55, x + r, y);
    cairo_close_path(cr);
    cairo_clip(cr);
    setColor(cr, 0x5A4028, 0.55);
    cairo_set_line_width(cr, 1.5);
    // Horizontal weave lines every 7 px and slanted verticals every 10 px are gathered into one
    // stroke inside the clip.
    for (double wy = y + 6; wy < y + r * 0.8; wy += 7) {
        cairo_move_to(cr, x - r, wy);
        cairo_line_to(cr, x + r, wy);
    }
    for (double wx = x - r; wx < x + r; wx += 10) {
        cairo_move_to(cr, wx, y);
        cairo_line_to(cr, wx + 3, y + r);
    }
    cairo_stroke(cr);
    cairo_restore(cr);
    // The rim ellipse is stroked after the restore, so its 4-px line is not cut by the clip.
    ellipsePath(cr, x, y, r, r * 0.12);
    setColor(cr, 0xB8925C);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
}

// A shallow crate of fish laid in rows on ice, tilted up to the buyers.
void fishCrate(cairo_t* cr, Dice& dice, double x, double y, double w, double h, uint32_t back, uint32_t belly) {
    // An icy base fills the crate, then 30 ice dots are scattered over it, then the fish, and the
    // frame last.
    cairo_rectangle(cr, x, y, w, h);
    setColor(cr, mix(color::sky, color::white, 0.5));
    cairo_fill(cr);
    // Each ice dot draws x, y and radius, 90 draws per crate before any fish.
    for (int i = 0; i < 30; ++i) {
        cairo_arc(cr, dice.range(x, x + w), dice.range(y, y + h), dice.range(2, 5), 0, 2 * kPi);
        setColor(cr, color::sky, 0.5);
        cairo_fill(cr);
    }
    // The row count is h / 22, with at least two. All the crates here (46 to 56 tall) get two
    // rows.
    int rows = std::max(2, int(h / 22));
    for (int r = 0; r < rows; ++r) {
        double fy = y + (r + 0.5) * h / rows;
        // The fish are placed from 0.95·w leftward in steps of 0.28·w while still past 0.2·w. That
        // gives 0.95, 0.67 and 0.39, so three fish per row, each 0.3·w long.
        for (double fx = x + w * 0.95; fx > x + w * 0.2; fx -= w * 0.28)
            fish(cr, fx + dice.range(-4, 4), fy, w * 0.3, r % 2 ? 0.08 : -0.08, back, belly);
    }
    setColor(cr, kWood);
    // The 6-px frame is stroked on the crate's edge, so it covers 3 px of the ice inside.
    cairo_set_line_width(cr, 6);
    cairo_rectangle(cr, x, y, w, h);
    cairo_stroke(cr);
    setColor(cr, mix(kWood, color::gold, 0.4), 0.7);
    cairo_set_line_width(cr, 1.5);
    // The highlight runs 3 px above the top edge, 3 px past each side.
    cairo_move_to(cr, x - 3, y - 3);
    cairo_line_to(cr, x + w + 3, y - 3);
    cairo_stroke(cr);
}

// A crab of size s, in a fixed colour: legs and claws first, then the shell over their roots, then
// two eyes.
void crab(cairo_t* cr, double x, double y, double s) {
    setColor(cr, 0xC85A4A);
    cairo_set_line_width(cr, s * 0.12);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int side : {-1, 1}) {
        for (int k = 0; k < 3; ++k) {
            // Three legs per side start at ±0.4·s from the centre, inside the shell's 0.55·s
            // half-width, so the shell drawn later hides their roots.
            cairo_move_to(cr, x + side * s * 0.4, y + k * s * 0.12);
            cairo_line_to(cr, x + side * s * 0.8, y + s * 0.2 + k * s * 0.15);
            cairo_line_to(cr, x + side * s * 0.9, y + s * 0.45 + k * s * 0.1);
        }
        cairo_stroke(cr);
        // The claws are filled circles at ±0.75·s and 0.35·s above the centre. The fill uses the
        // leg colour still set.
        cairo_arc(cr, x + side * s * 0.75, y - s * 0.35, s * 0.2, 0, 2 * kPi);
        cairo_fill(cr);
    }
    // The shell ellipse is 0.55·s by 0.38·s, filled with a gradient over y ± 0.4·s.
    ellipsePath(cr, x, y, s * 0.55, s * 0.38);
    verticalFill(cr, y - s * 0.4, y + s * 0.4, {{0, 0xF08A6A, 1}, {1, 0x9A3A3A, 1}});
    setColor(cr, color::night);
    // Both eyes are added to one path and filled together.
    cairo_arc(cr, x - s * 0.15, y - s * 0.3, s * 0.06, 0, 2 * kPi);
    cairo_arc(cr, x + s * 0.15, y - s * 0.3, s * 0.06, 0, 2 * kPi);
    cairo_fill(cr);
}

// One stall: awning, the dim inside with its hanging wares, the counter and what lies on it.
void marketStall(cairo_t* cr, Dice& dice, double x0, double x1, uint32_t stripe, int kind) {
    // The stall's dark inside runs from y 420 to 650, between the awning and the counter.
    cairo_rectangle(cr, x0, 420, x1 - x0, 230);
    verticalFill(cr, 420, 650, {{0, mix(kDarkWood, color::night, 0.5), 1}, {1, kDarkWood, 1}});
    // Back planks, a shelf of jars and the hanging wares.
    setColor(cr, color::night, 0.4);
    cairo_set_line_width(cr, 1.5);
    // Back planks every 26 px, stroked together.
    for (double px = x0 + 18; px < x1; px += 26) {
        cairo_move_to(cr, px, 440);
        cairo_line_to(cr, px, 650);
    }
    cairo_stroke(cr);
    // The warm glow is centred in the stall at y 520, with a radius of half the stall's width.
    glow(cr, (x0 + x1) / 2, 520, (x1 - x0) * 0.5, {{0, kLamp, 0.35}, {1, kLamp, 0}});
    setColor(cr, kWood);
    // The shelf sits at y 560, 20 px in from each side. The jars stand on it.
    cairo_rectangle(cr, x0 + 20, 560, x1 - x0 - 40, 8);
    cairo_fill(cr);
    // Jars are spaced 26 to 44 apart and 20 to 34 tall, each with its bottom on the shelf at 560.
    for (double jx = x0 + 34; jx < x1 - 40; jx += dice.range(26, 44)) {
        double jh = dice.range(20, 34);
        cairo_rectangle(cr, jx, 560 - jh, 18, jh);
        // When unit() is under 0.5 the jar is pale glass; otherwise it is amber.
        uint32_t jar = dice.unit() < 0.5 ? mix(color::sky, color::white, 0.3) : mix(color::gold, color::amber, 0.4);
        verticalFill(cr, 560 - jh, 560, {{0, jar, 0.95}, {1, mix(jar, color::night, 0.4), 0.95}});
        setColor(cr, color::rose);
        cairo_rectangle(cr, jx - 1, 560 - jh - 4, 20, 5);
        cairo_fill(cr);
    }
    // A line of dried fish, a scale, or an octopus and a net, hanging from the front beam.
    setColor(cr, color::night, 0.8);
    cairo_set_line_width(cr, 1);
    // kind picks what hangs from the front beam: 0 dried fish, 1 a scale and an octopus, anything
    // else a net with floats.
    if (kind == 0) {
        // Dried fish hang every 48 px from x0 + 60, each on a 24-px string.
        for (double fx = x0 + 60; fx < x1 - 40; fx += 48) {
            cairo_move_to(cr, fx, 426);
            cairo_line_to(cr, fx, 450);
            cairo_stroke(cr);
            fish(cr, fx, 450, 64, kPi / 2, 0xB08A5A, 0xE8D2A8);
            // The night colour is set again after each fish, so the next string is drawn in it
            // whatever source fish left.
            setColor(cr, color::night, 0.8);
        }
    } else if (kind == 1) {
        // The scale hangs at 30% across the stall. Its beam at y 486 spans ±60, and chains run to
        // pans at ±50.
        double cx = x0 + (x1 - x0) * 0.3;
        cairo_move_to(cr, cx, 426);
        cairo_line_to(cr, cx, 446);
        cairo_move_to(cr, cx, 446);
        cairo_line_to(cr, cx - 40, 486);
        cairo_move_to(cr, cx, 446);
        cairo_line_to(cr, cx + 40, 486);
        cairo_stroke(cr);
        // The beam is stroked at width 3 after the 1-px hanger lines are done.
        cairo_set_line_width(cr, 3);
        cairo_move_to(cr, cx - 60, 486);
        cairo_line_to(cr, cx + 60, 486);
        cairo_stroke(cr);
        // Each pan is a brass ellipse at ±50, hung from the beam by a short link. The colour and
        // width are reset each time because the fill changes them.
        for (int side : {-1, 1}) {
            ellipsePath(cr, cx + side * 50, 500, 22, 8);
            setColor(cr, kBrass);
            cairo_fill(cr);
            setColor(cr, color::night, 0.8);
            cairo_set_line_width(cr, 1);
            cairo_move_to(cr, cx + side * 50, 486);
            cairo_line_to(cr, cx + side * 50, 492);
            cairo_stroke(cr);
        }
        // The octopus on a hook, its arms curling.
        double ox = x0 + (x1 - x0) * 0.72;
        // The octopus hangs at 72% across the stall, on a hook line from 426 to 450.
        cairo_move_to(cr, ox, 426);
        cairo_line_to(cr, ox, 450);
        cairo_stroke(cr);
        // The head ellipse is 24 × 28, centred at 474, filled with a gradient over 446 to 500.
        ellipsePath(cr, ox, 474, 24, 28);
        verticalFill(cr, 446, 500, {{0, 0xE88A8A, 1}, {1, 0xA04A5A, 1}});
        cairo_set_line_width(cr, 6);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        // Six arms start 7 px apart from ox − 18. (a − 2.5) spreads them symmetrically: arm 0
        // bends about 25 px left and arm 5 about 25 px right by its tip at 560.
        for (int a = 0; a < 6; ++a) {
            double ax = ox - 18 + a * 7;
            cairo_move_to(cr, ax, 496);
            // Each arm is stroked on its own, shading a little darker per index through the mix
            // with night.
            cairo_curve_to(cr, ax + (a - 2.5) * 6, 530, ax + (a - 2.5) * 14, 540, ax + (a - 2.5) * 10, 560);
            setColor(cr, mix(0xC86A78, color::night, a * 0.04));
            cairo_stroke(cr);
        }
        setColor(cr, color::night);
        cairo_arc(cr, ox - 8, 474, 3, 0, 2 * kPi);
        cairo_arc(cr, ox + 8, 474, 3, 0, 2 * kPi);
        cairo_fill(cr);
    } else {
        // The net hangs across the stall's width, 30 px in from each post.
        cairo_set_line_width(cr, 1.2);
        setColor(cr, mix(color::parchment, kShallow, 0.3), 0.8);
        for (int i = 0; i < 10; ++i) {
            double t = i / 9.0;
            // Ten strands run from y 430 to 520 at the posts, each sagging a further 40 px in its
            // middle.
            cairo_move_to(cr, x0 + 30, 430 + t * 90);
            cairo_curve_to(cr, x0 + (x1 - x0) * 0.3, 470 + t * 100, x0 + (x1 - x0) * 0.6, 470 + t * 100, x1 - 30,
                           430 + t * 90);
        }
        // Vertical strands run every 14 px. Each lower end is pushed down by a sine that is 0 at
        // the posts and 40 px midway, matching the strands' sag.
        for (double nx = x0 + 40; nx < x1 - 30; nx += 14) {
            // (nx − x0 − 30) / (x1 − x0 − 60) runs from about 0 to 1 across the net, so the sine
            // covers half a period.
            double sag = std::sin((nx - x0 - 30) / (x1 - x0 - 60) * kPi) * 40;
            cairo_move_to(cr, nx, 432 + sag * 0.2);
            cairo_line_to(cr, nx + 6, 520 + sag);
        }
        cairo_stroke(cr);
        // Two glass floats hang 120 px in from the left and 140 from the right, each with a small
        // glow behind it.
        for (double fx : {x0 + 120, x1 - 140}) {
            glow(cr, fx, 470 + 30, 18, {{0, kLamp, 0.5}, {1, kLamp, 0}});
            ellipsePath(cr, fx, 500, 12, 12);
            setColor(cr, mix(color::gold, kShallow, 0.3), 0.9);
            cairo_fill(cr);
        }
    }
    // The lantern hangs 40 px in from the right post. It is rose for kind 1 and gold for the other
    // kinds.
    lantern(cr, x1 - 40, 422, 18, kind == 1 ? color::rose : color::gold);
    // Posts and the counter.
    for (double px : {x0, x1 - 12}) {
        // The posts run from 400 to 820, starting above the awning's foot at 410 and ending below
        // the counter.
        cairo_rectangle(cr, px, 400, 12, 420);
        verticalFill(cr, 400, 820, {{0, kWood, 1}, {1, kDarkWood, 1}});
    }
    // The awning is drawn after the posts so it covers their tops. It spans 20 px beyond the left
    // post and 8 beyond the right.
    awning(cr, x0 - 20, x1 + 8, 330, 410, stripe);
    // The counter front spans 650 to 790, 6 px past each post. Its seams are drawn every 34 px
    // from 690 (at 690, 724 and 758).
    cairo_rectangle(cr, x0 - 6, 650, x1 - x0 + 12, 140);
    verticalFill(cr, 650, 790, {{0, mix(kWood, color::gold, 0.3), 1}, {0.1, kWood, 1}, {1, kDarkWood, 1}});
    setColor(cr, kDarkWood, 0.8);
    cairo_set_line_width(cr, 1.5);
    for (double py = 690; py < 790; py += 34) {
        cairo_move_to(cr, x0 - 6, py);
        cairo_line_to(cr, x1 + 6, py);
    }
    cairo_stroke(cr);
    // A chalk price board on the counter's front.
    double bx = x0 + (x1 - x0) * (kind == 1 ? 0.62 : 0.12);
    // The 90 × 56 board sits at 62% across the counter for kind 1 and at 12% otherwise.
    cairo_rectangle(cr, bx, 700, 90, 56);
    setColor(cr, 0x2A3040);
    cairo_fill(cr);
    setColor(cr, color::cream, 0.8);
    cairo_set_line_width(cr, 2);
    // Three chalk lines, each drawing a length of 10 to 36 beyond a fixed 28-px start.
    for (int l = 0; l < 3; ++l) {
        cairo_move_to(cr, bx + 12, 714 + l * 14);
        cairo_line_to(cr, bx + 40 + dice.range(10, 36), 714 + l * 14);
    }
    cairo_stroke(cr);
    // A small fish is chalked at the board's right end.
    fish(cr, bx + 80, 718, 18, 0, color::rose, color::cream);
}

// Lays the goods on the three counters, whose tops are at y 650. The items sit between about y 600
// and 656, so they rest on and just over the counter edge. Each group's x range lies inside its
// stall: 40–540, 580–1060 and 1100–1580.
void marketWares(cairo_t* cr, Dice& dice) {
    // Stall 1: silver fish in crates, a basket of mackerel.
    fishCrate(cr, dice, 60, 600, 180, 56, 0x4A5A8A, kSilver);
    // Each fishCrate call draws 30 ice dots and its fish jitters from dice, in call order.
    fishCrate(cr, dice, 260, 610, 150, 46, 0x6A7AA8, color::white);
    fishBasket(cr, dice, 460, 632, 56, 0x3A5A7A);
    // Stall 2: red snappers, crabs and shellfish.
    fishCrate(cr, dice, 600, 604, 170, 52, 0xC0605A, color::blush);
    // Two crabs of sizes 40 and 32 sit beside the red crate on the second counter.
    crab(cr, 830, 624, 40);
    crab(cr, 890, 636, 32);
    // There are 26 shells in a heap from x 930 to 1040. Two in three are dark and every third is
    // pale.
    for (int i = 0; i < 26; ++i) {
        double sx = dice.range(930, 1040), sy = dice.range(620, 650);
        ellipsePath(cr, sx, sy, 9, 6);
        setColor(cr, i % 3 ? 0x3A3560 : mix(color::parchment, color::rose, 0.4));
        cairo_fill(cr);
    }
    // Stall 3: a great tuna across the counter and a basket of squid.
    fishCrate(cr, dice, 1126, 606, 90, 46, 0x8A6AA8, kSilver);
    // The great tuna is 270 long with a heading of kPi. It lies across the third counter in front
    // of the small crate.
    fish(cr, 1236, 628, 270, kPi, 0x2E3A66, mix(kSilver, color::blush, 0.2));
    // A basket near the third stall's right post.
    fishBasket(cr, dice, 1514, 640, 50, 0xD8A8B0);
}

// Paints the street from y 790 down to H in three layers. Rows of cobbles grow taller toward the
// bottom. Pools of lamp light, a puddle with ripples and the props at the sides are painted over
// them, and a cat sits on the stones.
void marketStreet(cairo_t* cr, Dice& dice) {
    // The street's base fill also shows through the 2-px gaps left around each cobble.
    cairo_rectangle(cr, 0, 790, W, H - 790);
    verticalFill(cr, 790, H, {{0, 0x5A5078, 1}, {1, 0x2E2A4F, 1}});
    // Cobbles in rows widening towards us.
    double y = 792;
    // The loop runs by y, not by row count. It stops once a row reaches H, whatever H is.
    for (int row = 0; y < H; ++row) {
        // Row heights grow by 3.2 px per row: 14, 17.2, 20.4 and so on.
        double h = 14 + row * 3.2;
        // Each row starts up to 1.5 row heights left of the frame, so the joints do not line up
        // from row to row.
        double x = -dice.range(0, h * 1.5);
        while (x < W) {
            // A cobble's width is 1.3 to 1.9 times the row height.
            double w = h * dice.range(1.3, 1.9);
            // The ellipse is inset 2 px on each radius, leaving dark gaps between stones.
            ellipsePath(cr, x + w / 2, y + h / 2, w / 2 - 2, h / 2 - 2);
            // The stone colour draws unit() to choose a rose or an indigo tint, then a strength of
            // 0.1 to 0.5.
            uint32_t stone = mix(0x7A6E94, dice.unit() < 0.3 ? color::rose : color::indigo, dice.range(0.1, 0.5));
            verticalFill(cr, y, y + h, {{0, mix(stone, kLamp, 0.2), 1}, {1, mix(stone, color::night, 0.3), 1}});
            x += w;
        }
        // y advances by the row's own height, so the rows touch.
        y += h;
    }
    // Lantern light pooled on the wet stones, and a puddle.
    for (double px : {280.0, 800.0, 1320.0}) glow(cr, px, 860, 300, {{0, kLamp, 0.22}, {1, kLamp, 0}});
    // The puddle ellipse is 360 × 52, centred at (760, 980). The ripple call below is bounded to
    // roughly its extent.
    ellipsePath(cr, 760, 980, 180, 26);
    setColor(cr, mix(color::indigo, color::rose, 0.3), 0.8);
    cairo_fill(cr);
    // Forty lamp-coloured ripples within x 600 to 920 and y 962 to 1000, inside the puddle.
    paintRipples(cr, dice, 600, 962, 920, 1000, 40, kLamp, 0.5);
    // Things at the street's sides: barrels, a crate of ice, a cat watching the fish.
    barrel(cr, 20, 860, 90, 130, kWood);
    // The props sit at the street's sides, clear of the puddle and the cat.
    barrel(cr, 110, 900, 80, 112, 0x6A4A32);
    crate(cr, 1380, 900, 110, 90, 0x8A6A48);
    barrel(cr, 1500, 850, 90, 130, kWood);
    // Two baskets stand on the street, near the lower corners.
    fishBasket(cr, dice, 1250, 1000, 70, 0x4A5A8A);
    fishBasket(cr, dice, 320, 1010, 62, 0xC0605A);
    // The cat: a dark silhouette with a curled tail and two gold eyes.
    cairo_save(cr);
    // The translate puts the cat's body at (1100, 940). save/restore undo it, together with the
    // line width and cap set below.
    cairo_translate(cr, 1100, 940);
    ellipsePath(cr, 0, 0, 34, 24);
    // The head is up and to the left of the body, and both are filled in one go.
    ellipsePath(cr, -30, -28, 18, 16);
    setColor(cr, color::night);
    cairo_fill(cr);
    // The two ears are open triangles in one path. cairo_fill closes each of them.
    cairo_move_to(cr, -42, -38);
    cairo_line_to(cr, -40, -58);
    cairo_line_to(cr, -30, -42);
    cairo_move_to(cr, -24, -42);
    cairo_line_to(cr, -16, -58);
    cairo_line_to(cr, -14, -36);
    cairo_fill(cr);
    cairo_set_line_width(cr, 8);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // The tail is an 8-px round-capped stroke curling up from the body's right side.
    cairo_move_to(cr, 30, 8);
    cairo_curve_to(cr, 60, 10, 62, -30, 44, -36);
    cairo_stroke(cr);
    setColor(cr, color::gold);
    cairo_arc(cr, -36, -30, 3, 0, 2 * kPi);
    cairo_arc(cr, -24, -30, 3, 0, 2 * kPi);
    cairo_fill(cr);
    // restore brings back the untranslated matrix for darkenEdges and the other painters.
    cairo_restore(cr);
}

// Strings of lanterns across the street, sagging between the houses.
void marketLanterns(cairo_t* cr) {
    // One string: its two ends and how far its two Bézier control points hang below them.
    struct Line {
        double x0, y0, x1, y1, sag;
    };
    // Four paper colours cycled across all three strings.
    const uint32_t papers[] = {color::rose, color::gold, color::cream, 0xE07A5A};
    // k is not reset between strings, so the colour cycle carries on. The second string's first
    // lantern uses k = 6, which is cream.
    int k = 0;
    for (const Line& l : {Line{0, 150, 560, 170, 80}, Line{540, 180, 1100, 150, 90}, Line{1080, 160, W, 190, 70}}) {
        setColor(cr, color::night, 0.8);
        cairo_set_line_width(cr, 2);
        cairo_move_to(cr, l.x0, l.y0);
        // The string is a cubic Bézier whose control points sit at one and two thirds of the way
        // across, each lowered by sag.
        cairo_curve_to(cr, l.x0 + (l.x1 - l.x0) / 3, l.y0 + l.sag, l.x0 + (l.x1 - l.x0) * 2 / 3, l.y1 + l.sag, l.x1,
                       l.y1);
        cairo_stroke(cr);
        // Six lanterns per string, at t = 1/7 to 6/7, so none hangs at the ends. That is 18
        // lanterns in all.
        for (int i = 1; i < 7; ++i) {
            double t = i / 7.0, u = 1 - t;
            // x and y evaluate the same cubic as the stroke at t, so each lantern hangs exactly on
            // the drawn string. For the first string at t = 3/7, y comes to about 217, some 57 px
            // below the ends.
            double x = u * u * u * l.x0 + 3 * u * u * t * (l.x0 + (l.x1 - l.x0) / 3) +
                       3 * u * t * t * (l.x0 + (l.x1 - l.x0) * 2 / 3) + t * t * t * l.x1;
            double y =
                u * u * u * l.y0 + 3 * u * u * t * (l.y0 + l.sag) + 3 * u * t * t * (l.y1 + l.sag) + t * t * t * l.y1;
            // Odd i gets size 20 and even i size 16, alternating along each string.
            lantern(cr, x, y, 16 + (i % 2) * 4, papers[k++ % 4]);
        }
    }
}

// Paints the market back to front: sky, the harbour glimpse, four houses, a hanging sign and the
// hall's back wall (y 410 to 800, which covers the houses' feet). Then the lantern strings, the
// three stalls, their wares and the street are drawn over those. The edges are darkened last.
void paintFishMarket(cairo_t* cr) {
    Dice dice(0x5A02);
    marketSky(cr, dice);
    // The glimpse is painted before the houses, so the houses on either side of x 700 and 880
    // frame it.
    marketGlimpse(cr, 700, 880);
    // The first house starts at x −20, so its left edge is off the frame. Each house draws
    // blotches, lit-window choices and flowers from dice in this order.
    marketHouse(cr, dice, -20, 360, 160, mix(color::parchment, color::rose, 0.3), 0x8A4A5A);
    marketHouse(cr, dice, 340, 360, 200, mix(color::sky, color::cream, 0.4), color::violet);
    marketHouse(cr, dice, 880, 380, 150, mix(color::gold, color::cream, 0.5), 0x9A5A48);
    marketHouse(cr, dice, 1260, 360, 210, mix(color::lilac, color::cream, 0.5), 0x4A4275);
    // A hanging sign with a fish on it, on a bracket from the third house.
    setColor(cr, color::night);
    // The bracket is an 80-px iron arm from x 1260 leftward to 1180. The gold sign hangs below it,
    // from 1170 to 1254.
    cairo_set_line_width(cr, 4);
    cairo_move_to(cr, 1260, 250);
    cairo_line_to(cr, 1180, 250);
    cairo_stroke(cr);
    // The sign board spans y 262 to 316, with the fish centred on its right part and facing left.
    cairo_rectangle(cr, 1170, 262, 84, 54);
    setColor(cr, color::gold);
    cairo_fill(cr);
    fish(cr, 1238, 290, 60, kPi, 0x3A5A7A, color::sky);
    // The market hall's back wall, seen between the stalls: dark stone, a lamp, an oar and a barrel.
    cairo_rectangle(cr, 0, 410, W, 390);
    // The hall wall spans y 410 to 800, overlapping the house walls (which end at 420) and running
    // behind the stalls and the counters.
    verticalFill(cr, 410, 800, {{0, 0x3A3358, 1}, {1, 0x2A2546, 1}});
    // Brick rows are every 24 px from 420. Rows where int(wy) / 24 is odd are shifted 20 px; at wy
    // 420 that value is 17, so the first row is shifted.
    for (double wy = 420; wy < 800; wy += 24)
        for (double wx = (int(wy) / 24 % 2) * 20; wx < W; wx += 40) {
            cairo_rectangle(cr, wx + 1, wy + 1, 38, 22);
            // The violet-or-night pick comes from the brick's position, not from dice. The wall
            // adds no draws to the sequence the stalls rely on.
            setColor(cr, std::fmod(wx * 7 + wy, 5) < 2 ? color::violet : color::night, 0.25);
            cairo_fill(cr);
        }
    // x 560 and 1080 lie in the gaps between the stalls (540–580 and 1060–1100), so these lamps,
    // barrels and oars show between the stalls.
    for (double gx : {560.0, 1080.0}) {
        glow(cr, gx, 470, 40, {{0, kLamp, 0.6}, {1, kLamp, 0}});
        setColor(cr, kFlame);
        cairo_rectangle(cr, gx - 5, 462, 10, 16);
        cairo_fill(cr);
        barrel(cr, gx - 18, 740, 36, 50, 0x6A4A32);
        setColor(cr, 0xB8925C);
        cairo_set_line_width(cr, 4);
        // The oar leans from (gx + 14, 500) down to (gx − 8, 730), with its blade ellipse at the
        // top end.
        cairo_move_to(cr, gx + 14, 500);
        cairo_line_to(cr, gx - 8, 730);
        cairo_stroke(cr);
        ellipsePath(cr, gx + 16, 500, 6, 22);
        cairo_fill(cr);
    }
    // The lantern strings are drawn before the stalls, so where they cross the awnings the awnings
    // cover them.
    marketLanterns(cr);
    // The three stalls take kinds 0, 1 and 2 in turn, and each is 480 px wide with a 40-px gap
    // between.
    marketStall(cr, dice, 40, 540, color::rose, 0);
    marketStall(cr, dice, 580, 1060, color::sky, 1);
    marketStall(cr, dice, 1100, 1580, color::gold, 2);
    marketWares(cr, dice);
    // The street comes last before darkenEdges, covering from y 790 down, including the posts'
    // feet.
    marketStreet(cr, dice);
    darkenEdges(cr, 0.3, color::night);
}

// --- s03: under the sea ----------------------------------------------------------------------

constexpr uint32_t kKelp = 0x6A7A48;
// Sand colour, used by seaFloor and seaShard.
constexpr uint32_t kSand = 0xD8C49A;

// Fills the whole frame with water, bright at the top and darkening to deep blue at the bottom.
// Then it adds the rippled surface seen from below and eleven light rays slanting down to 0.85·H.
// The ripples and rays draw from dice.
void seaWater(cairo_t* cr, Dice& dice) {
    // The gradient's stops are spread over the full height, so everything painted later sits on
    // this water.
    cairo_rectangle(cr, 0, 0, W, H);
    verticalFill(cr, 0, H,
                 {{0, 0xB8DCEE, 1}, {0.1, 0x86B8DC, 1}, {0.45, kSea, 1}, {0.8, kDeepSea, 1}, {1, 0x1E2A50, 1}});
    // The surface seen from below: a bright rippled ceiling with its net of light.
    glow(cr, 1000, -40, 520, {{0, color::white, 0.6}, {0.4, 0xDDF0FA, 0.25}, {1, 0xDDF0FA, 0}});
    // Each of the 220 surface ripples is a short wavy stroke. Their y values gather near the top,
    // and they shrink and fade with depth.
    cairo_set_line_width(cr, 2);
    for (int i = 0; i < 220; ++i) {
        // Squaring unit() crowds the ripples upward. A draw of 0.5 lands at y 30, and only a draw
        // of 1 reaches y 120.
        double x = dice.range(-20, W), y = std::pow(dice.unit(), 2) * 120;
        // Ripple width shrinks by the factor 1 − y/200, so it is 40% smaller at y 120.
        double w = dice.range(20, 60) * (1 - y / 200);
        cairo_move_to(cr, x, y);
        cairo_curve_to(cr, x + w * 0.3, y - 6, x + w * 0.7, y + 6, x + w, y + dice.range(-3, 3));
        // The alpha is 0.45·(1 − y/130), so at y 120 it is about 0.035 and the deepest ripples
        // nearly vanish.
        setColor(cr, color::white, 0.45 * (1 - y / 130));
        cairo_stroke(cr);
    }
    // Light rays slanting down from the surface.
    for (int i = 0; i < 11; ++i) {
        // The rays start at 200 and are spaced about 130 px apart, each jittered ±40, and are 30
        // to 90 wide at the surface.
        double x = 200 + i * 130 + dice.range(-40, 40), w = dice.range(30, 90);
        double slant = 260 + dice.range(-40, 40);
        cairo_move_to(cr, x, 0);
        cairo_line_to(cr, x + w, 0);
        // Each ray widens to 2.2 times its top width by 0.85·H and shifts right by 220 to 300 px,
        // so all the rays slant the same way.
        cairo_line_to(cr, x + w * 2.2 + slant, H * 0.85);
        cairo_line_to(cr, x + slant, H * 0.85);
        cairo_close_path(cr);
        // The alpha fades from 0.12–0.22 at the surface to 0 at 0.85·H, so each ray dies out
        // before the floor.
        verticalFill(cr, 0, H * 0.85, {{0, color::white, dice.range(0.12, 0.22)}, {1, color::white, 0}});
    }
}

// Far reef shapes fading into the blue, for depth.
void seaFarReef(cairo_t* cr, Dice& dice) {
    // Two ridges: the first with its base at y 620, the second at 700. The second is painted
    // after, so it overlaps the first.
    for (int layer = 0; layer < 2; ++layer) {
        // Each layer's outline is sampled every 20 px, one dice draw per sample.
        double base = 620 + layer * 80;
        cairo_move_to(cr, 0, H);
        for (double x = 0; x <= W; x += 20) {
            // The max(0, sin) term makes rounded humps up to 70 px high with flat stretches
            // between them. The 30·sin(x/57) term adds smaller wobbles, and layer shifts both
            // phases so the two ridges differ.
            double y = base - 70 * std::max(0.0, std::sin(x / 210 + layer * 2)) - 30 * std::sin(x / 57 + layer) -
                       dice.range(0, 8);
            cairo_line_to(cr, x, y);
        }
        cairo_line_to(cr, W, H);
        cairo_close_path(cr);
        // The far layer is tinted toward lilac and the near one toward violet, and both fade into
        // kDeepSea toward the bottom.
        uint32_t tone = layer == 0 ? mix(kSea, color::lilac, 0.25) : mix(kSea, color::violet, 0.4);
        verticalFill(cr, base - 120, H, {{0, tone, 0.85}, {1, kDeepSea, 0.9}});
    }
}

// A strand of kelp from (x, base), swaying, with leaves along it.
void kelp(cairo_t* cr, Dice& dice, double x, double base, double h, double sway, uint32_t tone) {
    // The stalk is split into 24 segments so the colour and width can change along it. Each
    // segment is stroked separately.
    const int n = 24;
    double px = x, py = base;
    // px and py carry the previous segment's end, so the segments join into one line.
    for (int i = 1; i <= n; ++i) {
        double t = double(i) / n;
        // The sway grows with t, so the base stays at x. The sine's phase depends on x, so
        // neighbouring strands wave out of step.
        double nx = x + sway * std::sin(t * 3.2 + x * 0.01) * t, ny = base - h * t;
        cairo_move_to(cr, px, py);
        cairo_line_to(cr, nx, ny);
        setColor(cr, mix(tone, color::gold, t * 0.35));
        // The width tapers from nearly 5 at the bottom to 2 at the top (t = 1).
        cairo_set_line_width(cr, 5 - t * 3);
        cairo_stroke(cr);
        // A leaf grows at every second segment, 12 in all.
        if (i % 2 == 0) {
            // i % 4 is nonzero at i = 2, 6, 10 and so on, which puts those leaves on the right. i
            // = 4, 8 and so on go left, so the sides alternate.
            double side = i % 4 ? 1 : -1;
            // Leaf length is 26 to 46, scaled from 1.2 at the base down to 0.7 at the top.
            double len = dice.range(26, 46) * (1.2 - t * 0.5);
            cairo_move_to(cr, nx, ny);
            cairo_curve_to(cr, nx + side * len * 0.5, ny - len * 0.5, nx + side * len, ny - len * 0.2,
                           nx + side * len * 1.1, ny + len * 0.1);
            cairo_curve_to(cr, nx + side * len * 0.6, ny + len * 0.05, nx + side * len * 0.3, ny + 4, nx, ny + 6);
            cairo_close_path(cr);
            // Leaves whose index is a multiple of 6 are shaded toward night; the others toward
            // gold.
            setColor(cr, mix(tone, i % 6 ? color::gold : color::night, 0.25 + t * 0.2), 0.9);
            cairo_fill(cr);
        }
        // The new end becomes the next segment's start.
        px = nx, py = ny;
    }
}

// Branching coral: forking strokes, thinning out.
void branchCoral(cairo_t* cr, Dice& dice, double x, double y, double len, double angle, int depth, uint32_t tone) {
    // Draws one stroke from (x, y) at angle for len. If depth is above 0, it recurses twice from
    // the end, each child 0.6 to 0.8 times as long and turned 0.25 to 0.55 rad left or right. A
    // depth-d call draws 2^(d+1) − 1 strokes and 2^d tip dots.
    double ex = x + std::cos(angle) * len, ey = y + std::sin(angle) * len;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // The width is 2 + 2.5·depth, so a depth-4 trunk is 12 px and the tips are 2.
    cairo_set_line_width(cr, 2 + depth * 2.5);
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, ex, ey);
    // The shade toward night rises by 0.08 per level below 4, so depth-0 tips are 0.32 darker than
    // a depth-4 trunk.
    setColor(cr, mix(tone, color::night, 0.08 * (4 - depth)));
    cairo_stroke(cr);
    // A depth-0 call ends the branch with a pale dot and draws nothing from dice.
    if (depth == 0) {
        cairo_arc(cr, ex, ey, 3.5, 0, 2 * kPi);
        setColor(cr, mix(tone, color::cream, 0.5));
        cairo_fill(cr);
        return;
    }
    // Each depth > 0 call draws four values (two lengths and two turns). The children are drawn
    // depth first, so the whole left subtree's draws come before the right's.
    branchCoral(cr, dice, ex, ey, len * dice.range(0.6, 0.8), angle - dice.range(0.25, 0.55), depth - 1, tone);
    branchCoral(cr, dice, ex, ey, len * dice.range(0.6, 0.8), angle + dice.range(0.25, 0.55), depth - 1, tone);
}

// A fan coral: a lacy half disc of veins.
void fanCoral(cairo_t* cr, Dice& dice, double x, double y, double r, uint32_t tone) {
    // The fan is a wedge from (x, y) over angles 1.05 to 1.95·kPi. That is the upper half in
    // screen coordinates, where y grows downward.
    cairo_move_to(cr, x, y);
    // cairo_arc first adds a line from (x, y) to the arc's start, which gives the wedge its left
    // side.
    cairo_arc(cr, x, y, r, kPi * 1.05, kPi * 1.95);
    cairo_close_path(cr);
    // The radial gradient runs from half-transparent tone at the base to a paler, more opaque tone
    // at the rim.
    cairo_pattern_t* p = cairo_pattern_create_radial(x, y, 0, x, y, r);
    addStop(p, 0, tone, 0.5);
    addStop(p, 1, mix(tone, color::cream, 0.3), 0.85);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    setColor(cr, mix(tone, color::night, 0.35), 0.8);
    cairo_set_line_width(cr, 1.2);
    for (int i = 0; i < 16; ++i) {
        // Sixteen veins are spread evenly from 1.07 to 1.93·kPi (1.07 + 0.86), each jittered ±0.02
        // rad.
        double a = kPi * (1.07 + i * 0.86 / 15) + dice.range(-0.02, 0.02);
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + std::cos(a) * r, y + std::sin(a) * r);
    }
    // Concentric arcs at 0.3, 0.47, 0.64, 0.81 and 0.98 of r, five in all, cross the veins.
    for (double k = 0.3; k < 1; k += 0.17) {
        // new_sub_path drops the current point, so each arc starts fresh instead of being joined
        // to the end of the previous one by a straight line.
        cairo_new_sub_path(cr);
        cairo_arc(cr, x, y, r * k, kPi * 1.05, kPi * 1.95);
    }
    cairo_stroke(cr);
}

// A round brain coral with its winding grooves.
void brainCoral(cairo_t* cr, Dice& dice, double x, double y, double r, uint32_t tone) {
    // The coral is an ellipse r wide and 0.7·r tall.
    ellipsePath(cr, x, y, r, r * 0.7);
    // The gradient's inner circle is offset up and to the left, so the light falls on the upper
    // left.
    cairo_pattern_t* p = cairo_pattern_create_radial(x - r * 0.3, y - r * 0.4, 0, x, y, r);
    addStop(p, 0, mix(tone, color::cream, 0.4));
    addStop(p, 1, mix(tone, color::night, 0.4));
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    setColor(cr, mix(tone, color::night, 0.45), 0.7);
    cairo_set_line_width(cr, 2);
    for (int i = 0; i < 9; ++i) {
        // Nine grooves are 0.14·r apart, from 0.55·r above the centre to 0.57·r below it.
        double yy = y - r * 0.55 + i * r * 0.14;
        // half is the ellipse's half-width at yy. For the top groove, (0.55 / 0.7)² ≈ 0.62, so
        // half ≈ 0.62·r. The max with 0 keeps the square root's argument from going negative.
        double half = r * std::sqrt(std::max(0.0, 1 - std::pow((yy - y) / (r * 0.7), 2)));
        cairo_move_to(cr, x - half * 0.9, yy);
        // Each groove is a polyline of 13 points from −0.9 to 0.9 of half, wiggled by a sine of
        // amplitude 0.04·r plus a ±1-px draw.
        for (double t = -0.9; t <= 0.9; t += 0.15)
            cairo_line_to(cr, x + half * t, yy + std::sin(t * 12 + i) * r * 0.04 + dice.range(-1, 1));
    }
    cairo_stroke(cr);
}

// A sea anemone: a column and waving tentacles.
void anemone(cairo_t* cr, double x, double y, double s, uint32_t tone) {
    // Fourteen tentacles are spread across t from −0.5 to 0.5. The column drawn after them covers
    // their roots at y − 0.3·s.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 14; ++i) {
        // t = i / 13 − 0.5 places tentacle 0 at −0.5 and tentacle 13 at +0.5.
        double t = i / 13.0 - 0.5;
        cairo_move_to(cr, x + t * s * 0.6, y - s * 0.3);
        // The tips fan out by 1.9·t·s. Their height is 1.05·s at the centre and 0.8·s at the
        // outermost, so the crown is domed.
        cairo_curve_to(cr, x + t * s * 1.4, y - s * 0.7, x + t * s * 1.2 + s * 0.2, y - s * 0.9,
                       x + t * s * 1.9 + s * 0.1, y - s * (1.05 - std::abs(t) * 0.5));
        // The colour mixes toward cream by |t|, so the outer tentacles are paler, up to half
        // cream.
        setColor(cr, mix(tone, color::cream, std::abs(t)));
        cairo_set_line_width(cr, s * 0.09);
        cairo_stroke(cr);
    }
    // The column spans y − 0.35·s to y, overlapping the tentacle roots at y − 0.3·s.
    cairo_rectangle(cr, x - s * 0.3, y - s * 0.35, s * 0.6, s * 0.4);
    verticalFill(cr, y - s * 0.35, y, {{0, tone, 1}, {1, mix(tone, color::night, 0.5), 1}});
}

// A five-armed star with radius r, turned by turn radians. Dots sit halfway along each arm.
void starfish(cairo_t* cr, double x, double y, double r, double turn, uint32_t tone) {
    // The first point is straight up from the centre when turn is 0, since −kPi/2 points toward
    // negative y.
    cairo_move_to(cr, x + std::cos(turn - kPi / 2) * r, y + std::sin(turn - kPi / 2) * r);
    for (int i = 1; i < 10; ++i) {
        // Ten points at kPi/5 apart alternate between radius 0.42·r (odd i) and r (even i), so the
        // arms are sharp.
        double a = turn - kPi / 2 + i * kPi / 5, rr = i % 2 ? r * 0.42 : r;
        cairo_line_to(cr, x + std::cos(a) * rr, y + std::sin(a) * rr);
    }
    cairo_close_path(cr);
    setColor(cr, tone);
    cairo_fill(cr);
    setColor(cr, color::cream, 0.7);
    // The dots are at the arm tips' angles (2·kPi/5 apart) and half the radius, each 0.07·r
    // across.
    for (int i = 0; i < 5; ++i) {
        double a = turn - kPi / 2 + i * 2 * kPi / 5;
        cairo_arc(cr, x + std::cos(a) * r * 0.5, y + std::sin(a) * r * 0.5, r * 0.07, 0, 2 * kPi);
        cairo_fill(cr);
    }
}

// A reef mound with its corals, the distinct things standing on it chosen by `kind`.
void seaReef(cairo_t* cr, Dice& dice, double x0, double x1, double top, int kind) {
    // The mound rises from (x0, H) to a flat crest at top around the middle and falls back to (x1,
    // H).
    cairo_move_to(cr, x0, H);
    cairo_curve_to(cr, x0 + 40, top + 60, x0 + (x1 - x0) * 0.3, top, (x0 + x1) / 2, top);
    cairo_curve_to(cr, x0 + (x1 - x0) * 0.75, top, x1 - 40, top + 80, x1, H);
    cairo_close_path(cr);
    verticalFill(cr, top, H, {{0, mix(kRock, kShallow, 0.45), 1}, {1, mix(kRock, kDeepSea, 0.4), 1}});
    // Boulders and small life are kept inside a width that narrows toward the crest, using mid and
    // span.
    const double mid = (x0 + x1) / 2, span = x1 - x0;
    // Boulders, then small life clinging all down the mound: urchins, mussels, tufts of coral
    // and weed, so that its foot is as full as its crest.
    for (int i = 0; i < 26; ++i) {
        double y = dice.range(top + 40, H - 10);
        // The half-width allowed at depth y is 0.5·span·min(1, 0.5 + (y − top)/500). For the left
        // reef (span 500, top 700), y 800 gives 0.7, so x stays within 410 ± 140.
        double half = span * 0.5 * std::min(1.0, 0.5 + (y - top) / 500);
        double x = dice.range(mid - half * 0.8, mid + half * 0.8);
        ellipsePath(cr, x, y, dice.range(16, 40), dice.range(10, 20));
        verticalFill(cr, y - 20, y + 20, {{0, mix(kRock, color::sky, 0.4), 1}, {1, mix(kRock, color::night, 0.3), 1}});
    }
    // Thirty-four small items cycle through five kinds by i % 5, seven of most kinds. Each draws
    // its own y and x first.
    for (int i = 0; i < 34; ++i) {
        double y = dice.range(top + 60, H - 20);
        double half = span * 0.5 * std::min(1.0, 0.45 + (y - top) / 500);
        double x = dice.range(mid - half * 0.8, mid + half * 0.8);
        // Case 0 is a dark ball with 14 spines over its upper half. Case 1 is five dark ovals in a
        // row. Case 2 is a depth-2 coral. Case 3 is a tuft of seven weed strokes. Any other index
        // gets an oval with four dark dots.
        switch (i % 5) {
            case 0:
                setColor(cr, color::night);
                cairo_set_line_width(cr, 1.5);
                // The spine angles run from kPi to 2·kPi, the upper half, so the spines point up
                // and out from the ball.
                for (int k = 0; k < 14; ++k) {
                    double a = kPi + k * kPi / 13;
                    cairo_move_to(cr, x, y);
                    cairo_line_to(cr, x + std::cos(a) * 18, y + std::sin(a) * 16);
                }
                cairo_stroke(cr);
                cairo_arc(cr, x, y, 9, 0, 2 * kPi);
                setColor(cr, 0x3A2A50);
                cairo_fill(cr);
                break;
            case 1:
                // Five ovals are placed 9 px apart, odd ones 4 px lower and darker.
                for (int k = 0; k < 5; ++k) {
                    ellipsePath(cr, x + k * 9 - 18, y + (k % 2) * 4, 7, 11);
                    setColor(cr, k % 2 ? 0x2A3050 : 0x3A4070);
                    cairo_fill(cr);
                }
                break;
            case 2:
                // Case 2 falls on i = 2, 7, 12 and so on, so odd and even i alternate its coral
                // between rose and gold. The angle is upward, ±0.3 rad.
                branchCoral(cr, dice, x, y, 18, -kPi / 2 + dice.range(-0.3, 0.3), 2, i % 2 ? color::rose : color::gold);
                break;
            case 3:
                cairo_set_line_width(cr, 3);
                // Seven weed strokes lean more to the right the larger k is, each slightly more
                // gold.
                for (int k = 0; k < 7; ++k) {
                    cairo_move_to(cr, x + k * 4 - 12, y);
                    cairo_curve_to(cr, x + k * 4 - 12, y - 14, x + k * 6 - 10, y - 24, x + k * 7 - 14, y - 34);
                    setColor(cr, mix(kKelp, color::gold, k * 0.07));
                    cairo_stroke(cr);
                }
                break;
            default:
                // The default branch takes i % 5 == 4: i = 4, 9, 14 and so on.
                ellipsePath(cr, x, y, 14, 9);
                setColor(cr, i % 2 ? mix(color::lilac, color::cream, 0.3) : mix(color::amber, color::rose, 0.4));
                cairo_fill(cr);
                for (int k = 0; k < 4; ++k) {
                    cairo_arc(cr, x - 8 + k * 5.5, y - 2, 1.8, 0, 2 * kPi);
                    setColor(cr, color::night, 0.6);
                    cairo_fill(cr);
                }
        }
    }
    // kind 0 gets a lilac fan on the left, a tall rose coral, a gold brain coral on the right, an
    // anemone, a starfish and five tubes. Any other kind gets a different set, with its features
    // placed in mirrored positions.
    if (kind == 0) {
        fanCoral(cr, dice, mid - span * 0.22, top + 30, 120, color::lilac);
        branchCoral(cr, dice, mid + span * 0.05, top + 10, 60, -kPi / 2, 4, color::rose);
        brainCoral(cr, dice, mid + span * 0.3, top + 70, 56, color::gold);
        anemone(cr, mid - span * 0.05, top + 110, 50, color::blush);
        starfish(cr, mid + span * 0.12, top + 140, 26, 0.3, 0xE07A5A);
        // Five tubes stand 16 px apart, each 13 wide and 50 to 90 tall, on the line y = top + 90,
        // each with a dark oval opening at its top.
        for (int i = 0; i < 5; ++i) {
            double tx = mid - span * 0.38 + i * 16, th = dice.range(50, 90);
            cairo_rectangle(cr, tx, top + 90 - th, 13, th);
            verticalFill(cr, top + 90 - th, top + 90,
                         {{0, color::amber, 1}, {1, mix(color::amber, color::night, 0.5), 1}});
            ellipsePath(cr, tx + 6.5, top + 90 - th, 6.5, 3);
            setColor(cr, color::night, 0.6);
            cairo_fill(cr);
        }
    } else {
        // The coral leans 0.2 rad left of upright.
        branchCoral(cr, dice, mid - span * 0.2, top + 20, 54, -kPi / 2 - 0.2, 4, 0xE07A5A);
        fanCoral(cr, dice, mid + span * 0.18, top + 24, 100, color::rose);
        brainCoral(cr, dice, mid - span * 0.32, top + 90, 48, mix(color::lilac, color::sky, 0.4));
        anemone(cr, mid + span * 0.02, top + 90, 44, color::gold);
        anemone(cr, mid + span * 0.34, top + 120, 36, color::lilac);
        starfish(cr, mid - span * 0.1, top + 150, 22, 1.0, color::gold);
    }
}

// Fills the sand below a curve that peaks at about y 742 near x 820, where paintUnderSea places
// the shard. It adds ripples, patches of light, and shells or pebbles, all drawn from dice.
void seaFloor(cairo_t* cr, Dice& dice) {
    // The curve reaches its highest point, (820, 742), at the end of its first segment. The
    // shard's sand heap at y 738 sits on it.
    cairo_move_to(cr, 0, 820);
    cairo_curve_to(cr, 400, 790, 600, 740, 820, 742);
    cairo_curve_to(cr, 1040, 744, 1200, 800, W, 830);
    cairo_line_to(cr, W, H);
    cairo_line_to(cr, 0, H);
    cairo_close_path(cr);
    // The gradient starts at y 740, just above the peak, so the pale top stop falls on the crest.
    verticalFill(
        cr, 740, H,
        {{0, mix(kSand, color::sky, 0.3), 1}, {0.4, mix(kSand, kShallow, 0.35), 1}, {1, mix(kSand, kSea, 0.6), 1}});
    // Ripples in the sand and the light's net dancing on it.
    cairo_set_line_width(cr, 2);
    // Sixty faint arched ripples, each 60 to 160 wide, start as far left as x −60 so some enter
    // from the edge.
    for (int i = 0; i < 60; ++i) {
        double y = dice.range(770, H), x = dice.range(-60, W), w = dice.range(60, 160);
        cairo_move_to(cr, x, y);
        cairo_curve_to(cr, x + w * 0.3, y - 6, x + w * 0.7, y - 6, x + w, y);
        setColor(cr, mix(kSand, kDeepSea, 0.4), 0.35);
        cairo_stroke(cr);
    }
    // Ninety pale flat ellipses at 0.18 alpha stand for the light's net on the sand.
    for (int i = 0; i < 90; ++i) {
        double y = dice.range(760, H), x = dice.range(0, W);
        ellipsePath(cr, x, y, dice.range(10, 26), dice.range(2, 5));
        setColor(cr, color::cream, 0.18);
        cairo_fill(cr);
    }
    // Shells and pebbles.
    for (int i = 0; i < 40; ++i) {
        // Each of the 40 items draws x, y and r before the kind is chosen, so both kinds use the
        // same three draws.
        double x = dice.range(0, W), y = dice.range(800, H - 10), r = dice.range(4, 10);
        // Every third item (i % 3 == 0) is a shell wedge; the rest are pebbles with a further tint
        // draw.
        if (i % 3 == 0) {
            cairo_move_to(cr, x, y);
            // The shell is a fan wedge from 1.15 to 1.85·kPi, the upper side, 1.2·r in radius.
            cairo_arc(cr, x, y, r * 1.2, kPi * 1.15, kPi * 1.85);
            cairo_close_path(cr);
            setColor(cr, i % 2 ? color::blush : color::cream);
            cairo_fill(cr);
        } else {
            ellipsePath(cr, x, y, r, r * 0.6);
            setColor(cr, mix(kRock, kSand, dice.range(0.2, 0.7)));
            cairo_fill(cr);
        }
    }
}

// The shard of the great painting, half sunk in the sand and shining.
void seaShard(cairo_t* cr, double x, double y) {
    // The broad glow of radius 260 goes down first, so the rays and the shard sit on its light.
    glow(cr, x, y, 260, {{0, kFlame, 0.7}, {0.2, color::gold, 0.35}, {0.6, color::gold, 0.1}, {1, color::gold, 0}});
    // Twelve thin rays alternate between 170 and 90 px long. Each is a triangle 0.08 rad wide at a
    // 20-px radius, narrowing to a point at its tip.
    for (int i = 0; i < 12; ++i) {
        // i·kPi/6 + 0.2 spaces the rays 30° apart, turned 0.2 rad so none is exactly horizontal.
        double a = i * kPi / 6 + 0.2, r = i % 2 ? 90 : 170;
        cairo_move_to(cr, x + std::cos(a - 0.04) * 20, y + std::sin(a - 0.04) * 20);
        cairo_line_to(cr, x + std::cos(a) * r, y + std::sin(a) * r);
        cairo_line_to(cr, x + std::cos(a + 0.04) * 20, y + std::sin(a + 0.04) * 20);
        cairo_close_path(cr);
        setColor(cr, kFlame, 0.3);
        cairo_fill(cr);
    }
    // The shard is an irregular six-sided shape spanning x − 40 to x + 44 and y − 52 to y + 20.
    cairo_move_to(cr, x - 40, y + 18);
    cairo_line_to(cr, x - 30, y - 30);
    cairo_line_to(cr, x + 6, y - 52);
    cairo_line_to(cr, x + 22, y - 20);
    cairo_line_to(cr, x + 44, y - 28);
    cairo_line_to(cr, x + 38, y + 20);
    cairo_close_path(cr);
    // A fragment of the painting itself: a sunlit sky over a gold hill.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y - 52, 0, y + 20);
    // The gradient's range, y − 52 to y + 20, matches the shard's vertical extent, so the sky
    // stops fall on its top and the gold on its foot.
    addStop(p, 0, color::sky);
    addStop(p, 0.45, color::blush);
    addStop(p, 0.7, color::gold);
    addStop(p, 1, color::amber);
    cairo_set_source(cr, p);
    // fill_preserve keeps the outline, so the same shape is then stroked as a bright rim.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    setColor(cr, kFlame);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // A small white sparkle sits at (x + 4, y − 20), inside the shard.
    glow(cr, x + 4, y - 20, 16, {{0, color::white, 1}, {1, color::white, 0}});
    // The sand heaped over its foot.
    ellipsePath(cr, x, y + 22, 70, 14);
    // The 70 × 14 heap is centred 22 px below y, covering the shard's lower edge so it looks sunk
    // in the sand.
    setColor(cr, mix(kSand, color::gold, 0.35));
    cairo_fill(cr);
}

// A shoal of small silver fish wheeling along an arc.
void seaShoal(cairo_t* cr, Dice& dice, double cx, double cy, double rx, double ry, double a0, double a1, int n) {
    // Each fish takes an angle between a0 and a1 on an ellipse around (cx, cy), with both radii
    // scaled by up to ±22%, so the shoal forms a loose band.
    for (int i = 0; i < n; ++i) {
        // spread is a draw from −1 to 1, times 0.22.
        double a = dice.range(a0, a1), spread = dice.range(-1, 1) * 0.22;
        double x = cx + std::cos(a) * rx * (1 + spread), y = cy + std::sin(a) * ry * (1 + spread);
        // (−sin a·rx, cos a·ry) is the ellipse's tangent as a grows, and atan2 turns it into a
        // heading. At a = 1.5·kPi, the top of the arc, it gives 0, so those fish face right.
        double heading = std::atan2(std::cos(a) * ry, -std::sin(a) * rx);
        fish(cr, x, y, dice.range(16, 26), heading, mix(kSea, color::violet, 0.3), kSilver);
    }
}

// A sea turtle gliding, seen from above and a little side.
void turtle(cairo_t* cr, double x, double y, double s) {
    // Everything is drawn in a local frame at (x, y), turned −0.25 rad, with the head along +x.
    cairo_save(cr);
    cairo_translate(cr, x, y);
    // The rotation tilts the turtle's head up and to the right.
    cairo_rotate(cr, -0.25);
    setColor(cr, 0x7A8A5A);
    // The front flippers and the rear flippers are mirrored by side. The y offsets change sign and
    // the x offsets stay the same.
    for (int side : {-1, 1}) {
        cairo_move_to(cr, s * 0.3, side * s * 0.3);
        cairo_curve_to(cr, s * 0.5, side * s * 0.9, s * 0.1, side * s * 1.1, -s * 0.1, side * s * 0.95);
        cairo_curve_to(cr, s * 0.1, side * s * 0.7, 0, side * s * 0.4, s * 0.3, side * s * 0.3);
        cairo_fill(cr);
        // The rear flippers are small ellipses at −0.55·s, behind the shell.
        ellipsePath(cr, -s * 0.55, side * s * 0.32, s * 0.2, s * 0.1);
        cairo_fill(cr);
    }
    // The head sits at 0.75·s, partly overlapped by the shell drawn next.
    ellipsePath(cr, s * 0.75, 0, s * 0.2, s * 0.14);
    cairo_fill(cr);
    // The shell is drawn after the limbs and head so it covers their roots.
    ellipsePath(cr, 0, 0, s * 0.65, s * 0.48);
    cairo_pattern_t* p = cairo_pattern_create_radial(-s * 0.1, -s * 0.1, 0, 0, 0, s * 0.65);
    addStop(p, 0, 0xB89A5A);
    addStop(p, 1, 0x5A4A3A);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    setColor(cr, color::night, 0.45);
    cairo_set_line_width(cr, 2);
    // Three outlined plates along the shell's middle, at −0.3, 0 and 0.3·s.
    for (double px : {-0.3, 0.0, 0.3}) {
        ellipsePath(cr, px * s, 0, s * 0.13, s * 0.16);
        cairo_stroke(cr);
    }
    setColor(cr, color::night);
    // The eye sits near the head's front, after the shell, so it shows.
    cairo_arc(cr, s * 0.85, -s * 0.05, s * 0.03, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_restore(cr);
}

// A jellyfish with bell radius s, tentacles trailing below and a soft halo.
void jellyfish(cairo_t* cr, double x, double y, double s) {
    // The halo is drawn first, so the tentacles and bell lie over it.
    glow(cr, x, y, s * 2.2, {{0, color::blush, 0.3}, {1, color::blush, 0}});
    setColor(cr, color::blush, 0.6);
    cairo_set_line_width(cr, 1.5);
    // Six tentacles start 0.28·s apart across the bell's width and fall 2.2·s, all stroked
    // together.
    for (int i = 0; i < 6; ++i) {
        double tx = x - s * 0.7 + i * s * 0.28;
        cairo_move_to(cr, tx, y);
        cairo_curve_to(cr, tx + s * 0.3, y + s * 0.8, tx - s * 0.3, y + s * 1.4, tx + s * 0.1, y + s * 2.2);
    }
    cairo_stroke(cr);
    // The arc from kPi to 2·kPi is the bell's upper half, ending at (x + s, y).
    cairo_arc(cr, x, y, s, kPi, 2 * kPi);
    // The curve returns to (x − s, y) with both controls at y + 0.25·s, so the bell's rim dips
    // slightly before the path closes.
    cairo_curve_to(cr, x + s * 0.6, y + s * 0.25, x - s * 0.6, y + s * 0.25, x - s, y);
    cairo_close_path(cr);
    // The alpha drops from 0.85 at the top to 0.55 at the rim, so the bell looks translucent.
    verticalFill(cr, y - s, y + s * 0.2, {{0, mix(color::blush, color::white, 0.4), 0.85}, {1, color::rose, 0.55}});
}

// Eighty bubbles between y 60 and 900. Each is a faint filled circle with a brighter outline and a
// small highlight.
void seaBubbles(cairo_t* cr, Dice& dice) {
    for (int i = 0; i < 80; ++i) {
        double x = dice.range(0, W), y = dice.range(60, 900), r = dice.range(2, 9);
        cairo_arc(cr, x, y, r, 0, 2 * kPi);
        setColor(cr, color::white, 0.15);
        // fill_preserve lets the same circle be both filled faintly and stroked more brightly.
        cairo_fill_preserve(cr);
        setColor(cr, color::white, 0.55);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
        // The highlight sits 0.35·r up and to the left of the centre, with a radius of 0.25·r.
        cairo_arc(cr, x - r * 0.35, y - r * 0.35, r * 0.25, 0, 2 * kPi);
        setColor(cr, color::white, 0.8);
        cairo_fill(cr);
    }
}

// Paints the sea floor scene back to front: water, far reef, overhead silhouettes and drifting
// creatures, the shoal, the sand, the shard, the two reefs, kelp at both edges, bright fish and
// bubbles. The edges are darkened last.
void paintUnderSea(cairo_t* cr) {
    Dice dice(0x5A03);
    // The dice draws run through water, far reef, shoal, floor, reefs, kelp and bubbles, in that
    // order.
    seaWater(cr, dice);
    seaFarReef(cr, dice);
    // The cove's rowing boat floating overhead, its oars dipping, and a ray far off.
    cairo_move_to(cr, 520, 0);
    // The hull seen from below is the underside of a curve hanging from y 0 between x 520 and 780.
    // The frame's top crops the rest of it.
    cairo_curve_to(cr, 560, 34, 700, 40, 780, 0);
    cairo_close_path(cr);
    setColor(cr, color::night, 0.75);
    cairo_fill(cr);
    // The two oars dip from the hull's sides down to about y 90, stroked together at width 5.
    cairo_set_line_width(cr, 5);
    cairo_move_to(cr, 590, 10);
    cairo_line_to(cr, 520, 90);
    cairo_move_to(cr, 700, 14);
    cairo_line_to(cr, 790, 86);
    cairo_stroke(cr);
    glow(cr, 650, 10, 200, {{0, color::white, 0.15}, {1, color::white, 0}});
    // A closed five-curve silhouette from about x 840 to 1000, filled dark, for the far-off ray.
    cairo_move_to(cr, 900, 170);
    cairo_curve_to(cr, 930, 140, 960, 130, 1000, 150);
    cairo_curve_to(cr, 960, 160, 940, 180, 960, 200);
    cairo_curve_to(cr, 930, 192, 910, 200, 860, 240);
    cairo_curve_to(cr, 880, 200, 870, 190, 840, 168);
    cairo_curve_to(cr, 870, 168, 890, 170, 900, 170);
    setColor(cr, mix(kSea, color::night, 0.4), 0.6);
    cairo_fill(cr);
    // The two jellyfish and the turtle are drawn without dice, at fixed places.
    jellyfish(cr, 330, 230, 40);
    jellyfish(cr, 470, 150, 26);
    turtle(cr, 1240, 250, 110);
    // Ninety fish on the upper arc of an ellipse centred at (780, 520), 380 wide and 170 tall,
    // over angles 1.05 to 1.95·kPi, so the shoal curves over the shard.
    seaShoal(cr, dice, 780, 520, 380, 170, kPi * 1.05, kPi * 1.95, 90);
    // The floor is drawn after the shoal, so any fish near the bottom of the arc is covered by the
    // sand.
    seaFloor(cr, dice);
    // The shard sits at (820, 716), on the sand's crest. The reefs to either side are drawn after
    // it, so they overlap its glow.
    seaShard(cr, 820, 716);
    seaReef(cr, dice, 160, 660, 700, 0);
    seaReef(cr, dice, 1000, 1460, 680, 1);
    // The left strands are 920, 970 and 1030 tall, with sways of 66, 81 and 99. The positive sway
    // bends them rightward into the frame.
    for (double kx : {20.0, 70.0, 130.0}) kelp(cr, dice, kx, H, 900 + kx, 60 + kx * 0.3, mix(kKelp, kDeepSea, 0.2));
    // The right strands' height grows toward the edge through W − kx. A sway of −70 bends them
    // leftward into the frame.
    for (double kx : {1470.0, 1530.0, 1585.0}) kelp(cr, dice, kx, H, 820 + (W - kx), -70, kKelp);
    // Bright fish about the corals.
    fish(cr, 700, 640, 60, 0.1, color::gold, color::cream);
    fish(cr, 1080, 590, 54, kPi - 0.2, color::rose, color::blush);
    fish(cr, 1500, 560, 46, kPi + 0.1, color::gold, color::rose);
    fish(cr, 260, 560, 70, 0.05, 0xE07A5A, color::cream);
    // The bubbles are drawn after everything else, so they float in front of the reefs and kelp.
    seaBubbles(cr, dice);
    darkenEdges(cr, 0.35, color::night);
}

// --- s04: the lighthouse's lamp room at night ------------------------------------------------

constexpr double kLensX = 800, kLensY = 450;
// The floor's top edge. It is also the bottom of the low wall and the height of the table top.
constexpr double kRoomFloor = 860;
// The dark iron used for mullions, the transom, the bell bracket, balusters and the stair post.
constexpr uint32_t kIron = 0x26223C;

// The night outside the glass: stars, the moon, the sea with its moon path and the coast.
void lampNight(cairo_t* cr, Dice& dice) {
    // The sky and sea meet at y 600. lampRoom's frame later covers much of this behind its bars.
    const double horizon = 600;
    cairo_rectangle(cr, 0, 0, W, horizon);
    verticalFill(cr, 0, horizon, {{0, color::night, 1}, {0.6, color::indigo, 1}, {1, 0x4A4A80, 1}});
    // The stars fill y 60 to 560, up to 40 px above the horizon.
    paintStars(cr, dice, 60, 560, 320);
    glow(cr, 1340, 210, 200, {{0, color::cream, 0.35}, {1, color::cream, 0}});
    // The moon is a cream disc of radius 46. An indigo disc of radius 40, shifted 20 right and 10
    // up, is painted over it and leaves a crescent on the lower left.
    cairo_arc(cr, 1340, 210, 46, 0, 2 * kPi);
    setColor(cr, color::cream);
    cairo_fill(cr);
    // The covering disc is 0.9 opaque, so a faint trace of the full moon shows through.
    cairo_arc(cr, 1360, 200, 40, 0, 2 * kPi);
    setColor(cr, color::indigo, 0.9);
    cairo_fill(cr);
    // The clouds' y is 340 + fmod(cx, 90): 370 for x 300, and 360 for x 1100 and 560.
    for (double cx : {300.0, 1100.0, 560.0})
        paintCloud(cr, dice, cx, 340 + std::fmod(cx, 90.0), 340, 34, color::indigo, color::violet, 0.85);
    // The sea fills from the horizon to H. The floor and the low wall cover its lower part later.
    cairo_rectangle(cr, 0, horizon, W, H - horizon);
    verticalFill(cr, horizon, H, {{0, 0x3E4478, 1}, {1, color::night, 1}});
    paintRipples(cr, dice, 0, horizon + 2, W, 860, 300, color::sky, 0.35);
    // There are 140 strokes of moonlight on the water below the moon at x 1340. Their y values
    // gather near the horizon through t².
    for (int i = 0; i < 140; ++i) {
        // Squaring t places half of the strokes within 60 px of the horizon, since t = 0.5 gives y
        // 663.
        double t = dice.unit(), y = horizon + 3 + t * t * 240;
        // The path widens with distance toward the viewer, to ±(20 + 160·t) around x 1340, so it
        // is ±180 at the bottom.
        double x = 1340 + dice.range(-1, 1) * (20 + t * 160);
        setColor(cr, color::cream, dice.range(0.3, 0.8));
        cairo_rectangle(cr, x, y, dice.range(8, 30), 1.5 + t * 2);
        cairo_fill(cr);
    }
    // The far coast with the town's lights, and a ship's lantern out at sea.
    cairo_move_to(cr, 0, horizon);
    // The far coast is a low hill from x 0 to 460, its curve rising to about y 575.
    cairo_curve_to(cr, 120, 560, 300, 572, 460, horizon);
    cairo_close_path(cr);
    setColor(cr, 0x24203E);
    cairo_fill(cr);
    // Twenty-six town lights are spread along the coast at x 30 to 420 and y 582 to 598.
    for (int i = 0; i < 26; ++i) {
        double x = dice.range(30, 420), y = dice.range(582, 598);
        glow(cr, x, y, 6, {{0, kLamp, 0.9}, {1, kLamp, 0}});
    }
    // A ship's lantern out at sea at (1050, 640), with a small dark hull just below it.
    glow(cr, 1050, 640, 10, {{0, kLamp, 1}, {1, kLamp, 0}});
    // The hull is a trapezoid 44 wide at its top, 646, narrowing toward its foot at 654.
    cairo_move_to(cr, 1030, 646);
    cairo_line_to(cr, 1074, 646);
    cairo_line_to(cr, 1066, 654);
    cairo_line_to(cr, 1036, 654);
    cairo_close_path(cr);
    setColor(cr, color::night);
    cairo_fill(cr);
}

// The beam sweeping out over the sea, to the right.
void lampBeam(cairo_t* cr) {
    // The beam is a wedge from ±40 px about the lens centre, widening to y 230–760 at x W + 200,
    // past the frame's right edge.
    cairo_move_to(cr, kLensX, kLensY - 40);
    // Its ends lie beyond W, so the wedge's sides keep their slope up to the edge of the frame.
    cairo_line_to(cr, W + 200, 230);
    cairo_line_to(cr, W + 200, 760);
    cairo_line_to(cr, kLensX, kLensY + 40);
    cairo_close_path(cr);
    // The alpha falls from 0.55 at the lens to 0.06 at W. It is drawn before lampRoom, so the
    // mullions cross in front of it.
    linearFill(cr, kLensX, 0, W, 0, {{0, kFlame, 0.55}, {0.5, kLamp, 0.22}, {1, kLamp, 0.06}});
}

// The round room: its domed ceiling, window mullions curving with the wall, and the low wall
// under the glass with a brass rail.
void lampRoom(cairo_t* cr, Dice& dice) {
    // Mullions, closer together towards the sides where the wall turns away.
    for (int i = -4; i <= 4; ++i) {
        // Nine bars are placed by x = 800 + 980·sin(0.36·i). For i = 0 to 4 that gives 800, 1145,
        // 1446, 1664 and 1772, and mirrored on the left. The gaps shrink (345, 301, 218, 107) as
        // the wall turns away.
        double x = kLensX + std::sin(i * 0.36) * 980;
        // The width 22·cos(0.36·i) narrows toward the sides: 22, 20.6, 16.5, 10.4 and 2.9 px.
        double w = 22 * std::cos(i * 0.36);
        // Every bar runs from y 100 to 760, where the low wall's top begins.
        cairo_rectangle(cr, x - w / 2, 100, w, 660);
        linearFill(cr, x - w / 2, 0, x + w / 2, 0, {{0, kIron, 1}, {0.4, 0x4A4470, 1}, {1, kIron, 1}});
        // Rivets down the bar.
        for (double y = 130; y < 750; y += 46) {
            // The rivets run down each bar every 46 px from 130.
            cairo_arc(cr, x, y, 2.5, 0, 2 * kPi);
            setColor(cr, kBrass, 0.8);
            cairo_fill(cr);
        }
    }
    // A transom bar across the glass, with reflections of the lamp on the panes.
    cairo_rectangle(cr, 0, 420, W, 10);
    // The transom is a 10-px iron band at y 420 to 430 across the whole frame.
    setColor(cr, kIron);
    cairo_fill(cr);
    // Eight faint slanted panes are each 14 wide and 60 tall, leaning right, at 0.07 alpha.
    for (int i = 0; i < 8; ++i) {
        double x = dice.range(60, W - 60), y = dice.range(140, 700);
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + 30, y - 60);
        cairo_line_to(cr, x + 44, y - 60);
        cairo_line_to(cr, x + 14, y);
        cairo_close_path(cr);
        setColor(cr, color::white, 0.07);
        cairo_fill(cr);
    }
    // Ceiling: a dark dome with brass ribs meeting above the lens.
    cairo_move_to(cr, 0, 0);
    // The ceiling shape runs across the top, down to y 150 at both edges, and closes along a curve
    // that rises to about 97 in the middle.
    cairo_line_to(cr, W, 0);
    cairo_line_to(cr, W, 150);
    // Both control points are at y 80, so the ceiling's lower edge is symmetric about the middle.
    cairo_curve_to(cr, 1200, 80, 400, 80, 0, 150);
    cairo_close_path(cr);
    verticalFill(cr, 0, 150, {{0, color::night, 1}, {1, 0x3A3358, 1}});
    setColor(cr, kBrass, 0.85);
    cairo_set_line_width(cr, 5);
    // One rib springs from each mullion and curves up to (800, −10), just past the frame top. All
    // the ribs are stroked together.
    for (int i = -4; i <= 4; ++i) {
        double x = kLensX + std::sin(i * 0.36) * 980;
        // A rib starts at 140 − 50·cos(0.36·i), which is 90 at the middle bar and 133.5 at the
        // outermost, so the ribs follow the dome's edge.
        cairo_move_to(cr, x, 140 - 50 * std::cos(i * 0.36));
        // The first control pulls 30% of the way toward the lens axis at y 40. The second stays
        // near the axis, so the ribs converge smoothly.
        cairo_curve_to(cr, x + (kLensX - x) * 0.3, 40, kLensX + (x - kLensX) * 0.1, 10, kLensX, -10);
    }
    cairo_stroke(cr);
    // The thick rim retraces the ceiling's lower edge with the same control points in reverse
    // order, so it covers the seam between the dome and the glass.
    cairo_set_line_width(cr, 8);
    cairo_move_to(cr, 0, 150);
    cairo_curve_to(cr, 400, 80, 1200, 80, W, 150);
    cairo_stroke(cr);
    // A brass ventilator ball hanging from the top.
    setColor(cr, kBrass);
    // A 4-px brass rod hangs from y 0 to 100 on the lens axis.
    cairo_set_line_width(cr, 4);
    cairo_move_to(cr, kLensX, 0);
    cairo_line_to(cr, kLensX, 100);
    cairo_stroke(cr);
    // Signal flags strung under the ceiling on the left, each of its own pattern.
    setColor(cr, color::parchment, 0.8);
    // The flag line is a cubic Bézier from (0, 150) to (580, 130) with controls at (180, 240) and
    // (380, 230).
    cairo_set_line_width(cr, 1.5);
    cairo_move_to(cr, 0, 150);
    // The same four points are used again to place the flags, which must match this curve.
    cairo_curve_to(cr, 180, 240, 380, 230, 580, 130);
    cairo_stroke(cr);
    // Seven background colours and, below, seven pattern colours, one pair per flag. The loop's
    // seven iterations stay within both arrays.
    const uint32_t flagA[] = {color::rose, color::gold, color::sky, color::cream, 0xC85A4A, color::lilac, color::gold};
    const uint32_t flagB[] = {color::cream, color::indigo, color::white, color::rose,
                              color::gold,  color::cream,  0xC85A4A};
    // The flags hang at t = (i + 0.7) / 8, from 0.0875 to 0.8375, so none sits at either end of
    // the line.
    for (int i = 0; i < 7; ++i) {
        // u = 1 − t is the Bézier's other weight.
        double t = (i + 0.7) / 8, u = 1 - t;
        // The start x is 0, so the u³ term drops out of x. The other three terms evaluate the
        // curve above at t.
        double x = 3 * u * u * t * 180 + 3 * u * t * t * 380 + t * t * t * 580;
        double y = u * u * u * 150 + 3 * u * u * t * 240 + 3 * u * t * t * 230 + t * t * t * 130;
        // Each 40 × 40 flag hangs below its point on the line, centred on it in x.
        cairo_rectangle(cr, x - 20, y, 40, 40);
        setColor(cr, flagA[i]);
        cairo_fill(cr);
        setColor(cr, flagB[i]);
        // i % 4 picks the pattern: a horizontal band, the left half, a central disc, or the lower
        // left triangle. The pattern colour comes from flagB.
        switch (i % 4) {
            case 0:
                cairo_rectangle(cr, x - 20, y + 13, 40, 14);
                break;
            case 1:
                cairo_rectangle(cr, x - 20, y, 20, 40);
                break;
            case 2:
                cairo_arc(cr, x, y + 20, 10, 0, 2 * kPi);
                break;
            default:
                cairo_move_to(cr, x - 20, y);
                cairo_line_to(cr, x + 20, y + 40);
                cairo_line_to(cr, x - 20, y + 40);
                cairo_close_path(cr);
        }
        cairo_fill(cr);
    }
    // A ship's bell hung from a bracket for the fog.
    setColor(cr, kIron);
    // The bell's bracket is a 5-px iron arm from x 1176 to 1120 at y 250.
    cairo_set_line_width(cr, 5);
    cairo_move_to(cr, 1176, 250);
    cairo_line_to(cr, 1120, 250);
    cairo_stroke(cr);
    // The bell spans 1086 to 1154 and y 250 to 310. Its crown is a flat arc, and its sides flare
    // out to the lip.
    cairo_move_to(cr, 1100, 262);
    cairo_curve_to(cr, 1100, 250, 1140, 250, 1140, 262);
    cairo_curve_to(cr, 1140, 290, 1150, 300, 1154, 310);
    cairo_line_to(cr, 1086, 310);
    cairo_curve_to(cr, 1090, 300, 1100, 290, 1100, 262);
    cairo_close_path(cr);
    // The gradient runs across the bell: amber on the left, gold at 35%, darkened brass on the
    // right.
    horizontalFill(cr, 1086, 1154,
                   {{0, color::amber, 1}, {0.35, color::gold, 1}, {1, mix(kBrass, color::night, 0.5), 1}});
    setColor(cr, kBrass);
    cairo_set_line_width(cr, 2);
    // The clapper's cord hangs 30 px below the lip from the bell's centre at 1120.
    cairo_move_to(cr, 1120, 310);
    cairo_line_to(cr, 1120, 340);
    cairo_stroke(cr);
    // The low wall under the windows: panelled iron, a brass handrail.
    cairo_rectangle(cr, 0, 760, W, kRoomFloor - 760);
    // The low wall fills y 760 to kRoomFloor, from the mullions' feet down to the floor.
    verticalFill(cr, 760, kRoomFloor, {{0, 0x4A4470, 1}, {1, 0x2A2546, 1}});
    // Panels are 120 wide every 140 px from x 20. Each gets four brass rivets inset 8 px at its
    // corners.
    for (double x = 20; x < W; x += 140) {
        cairo_rectangle(cr, x, 780, 120, 64);
        setColor(cr, color::night, 0.4);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        // The rivets sit at the panel's left and right edges (x + 8 and x + 112) and at y 788 and
        // 836.
        for (double rx : {x + 8, x + 112})
            for (double ry : {788.0, 836.0}) {
                cairo_arc(cr, rx, ry, 2.2, 0, 2 * kPi);
                setColor(cr, kBrass, 0.7);
                cairo_fill(cr);
            }
    }
    // The handrail spans 750 to 762. It is drawn last, so it lies over the wall's top edge and the
    // mullions' feet.
    cairo_rectangle(cr, 0, 750, W, 12);
    verticalFill(cr, 750, 762, {{0, color::gold, 1}, {0.5, kBrass, 1}, {1, color::amber, 1}});
}

// The great lens: stacked rings of prisms round a bright bullseye, in a brass cage.
void lampLens(cairo_t* cr) {
    // The lens's large glow is drawn first, with radius 520, so the bands and bullseye sit in its
    // light.
    glow(cr, kLensX, kLensY, 520, {{0, kFlame, 0.55}, {0.25, kLamp, 0.3}, {1, kLamp, 0}});
    // The lens spans y 170 to 740, 570 tall, with its middle at 455.
    const double top = 170, bottom = 740, halfH = (bottom - top) / 2, midY = (top + bottom) / 2;
    // halfWidth gives a barrel outline: 200 at the middle and 200·sqrt(0.3) ≈ 109.5 at the top and
    // bottom, where t is ±1.
    auto halfWidth = [&](double y) {
        double t = (y - midY) / halfH;
        // The max with 0 guards the square root for any y beyond the lens.
        return 200 * std::sqrt(std::max(0.0, 1 - 0.7 * t * t));
    };
    // Nineteen bands of 30 px each fill the 570-px lens exactly.
    const int bands = 19;
    for (int i = 0; i < bands; ++i) {
        // Each band is a trapezoid whose top and bottom widths come from halfWidth at its two
        // edges, so stacked bands follow the barrel's curve.
        double y0 = top + i * (bottom - top) / bands, y1 = y0 + (bottom - top) / bands;
        double w0 = halfWidth(y0), w1 = halfWidth(y1);
        cairo_move_to(cr, kLensX - w0, y0);
        cairo_line_to(cr, kLensX + w0, y0);
        cairo_line_to(cr, kLensX + w1, y1);
        cairo_line_to(cr, kLensX - w1, y1);
        cairo_close_path(cr);
        // nearCore is 1 for a band centred on kLensY (450) and falls to 0 at 300 px away. The top
        // band, centred at 185, gets 1 − 265/300 ≈ 0.12.
        double nearCore = 1 - std::min(1.0, std::abs((y0 + y1) / 2 - kLensY) / 300);
        // Bands near the core shift their 0.3 stop toward kFlame and their middle stop toward
        // white, so the lens brightens toward its centre.
        horizontalFill(cr, kLensX - w0, kLensX + w0,
                       {{0, mix(color::amber, color::night, 0.45), 1},
                        {0.3, mix(color::gold, kFlame, nearCore * 0.5), 1},
                        {0.5, mix(kLamp, color::white, nearCore * 0.7), 1},
                        {0.7, mix(color::gold, color::sky, 0.2), 1},
                        {1, mix(color::amber, color::night, 0.5), 1}});
        // Each prism's edge catches a line of light.
        cairo_move_to(cr, kLensX - w0 * 0.9, y0 + 3);
        // The highlight is 3 px below each band's top edge, 90% as wide as the band, at 0.35
        // alpha.
        cairo_line_to(cr, kLensX + w0 * 0.9, y0 + 3);
        setColor(cr, color::white, 0.35);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        // A brass line along each band's top edge marks the seam between prisms.
        cairo_move_to(cr, kLensX - w0, y0);
        cairo_line_to(cr, kLensX + w0, y0);
        setColor(cr, mix(kBrass, color::night, 0.3));
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
    }
    // The bullseye.
    for (int r = 5; r >= 1; --r) {
        // Five rings from radius 120 down to 24, largest first, so each smaller ring is painted
        // over the larger ones.
        cairo_arc(cr, kLensX, kLensY, r * 24, 0, 2 * kPi);
        // The mix toward white is 1 − 0.15·r (0.25 for the outer ring and 0.85 for the inner), and
        // the alpha rises from 0.5 to 0.9 inward.
        setColor(cr, mix(kLamp, color::white, 1 - r * 0.15), 0.5 + 0.1 * (5 - r));
        cairo_fill_preserve(cr);
        setColor(cr, color::amber, 0.6);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
    // A final glow of radius 90 whitens the centre over the rings.
    glow(cr, kLensX, kLensY, 90, {{0, color::white, 1}, {0.4, kFlame, 0.7}, {1, kLamp, 0}});
    // The brass cage: curved ribs and the crown on top.
    setColor(cr, kBrass);
    // Four ribs sit at ±0.5 and ±0.92 of the lens's half-width at each height, so they curve with
    // the outline.
    cairo_set_line_width(cr, 6);
    // No rib is at k = 0, so the bullseye is not crossed.
    for (double k : {-0.92, -0.5, 0.5, 0.92}) {
        cairo_move_to(cr, kLensX + halfWidth(top) * k, top);
        // Each rib is a polyline sampled every 10 px from top to bottom. All four are gathered and
        // stroked once.
        for (double y = top; y <= bottom; y += 10) cairo_line_to(cr, kLensX + halfWidth(y) * k, y);
    }
    cairo_stroke(cr);
    // The crown's base is a 300 × 24 band sitting on the lens's top.
    cairo_rectangle(cr, kLensX - 150, top - 24, 300, 24);
    verticalFill(cr, top - 24, top, {{0, color::gold, 1}, {1, color::amber, 1}});
    // The dome rises from 120 on either side of the axis to about 66 px above the band, with its
    // own gradient.
    cairo_move_to(cr, kLensX - 120, top - 24);
    cairo_curve_to(cr, kLensX - 90, top - 80, kLensX + 90, top - 80, kLensX + 120, top - 24);
    cairo_close_path(cr);
    verticalFill(cr, top - 80, top - 24, {{0, kBrass, 1}, {1, mix(kBrass, color::night, 0.4), 1}});
    // A gold spark sits 86 px above the lens top, at the dome's peak.
    glow(cr, kLensX, top - 86, 14, {{0, color::gold, 1}, {1, color::gold, 0}});
}

// The pedestal: a brass drum with its clockwork that turns the lens, on the floor.
void lampPedestal(cairo_t* cr) {
    // The drum spans 360 wide and y 740 to 890, starting where the lens ends at 740.
    cairo_rectangle(cr, kLensX - 180, 740, 360, 150);
    horizontalFill(cr, kLensX - 180, kLensX + 180,
                   {{0, mix(kBrass, color::night, 0.5), 1},
                    {0.35, color::gold, 1},
                    {0.6, kBrass, 1},
                    {1, mix(kBrass, color::night, 0.6), 1}});
    // Two gold bands at 752 and 876 overhang the drum by 10 px at each side.
    for (double y : {752.0, 876.0}) {
        cairo_rectangle(cr, kLensX - 190, y - 8, 380, 14);
        verticalFill(cr, y - 8, y + 6, {{0, color::gold, 1}, {1, color::amber, 1}});
    }
    // Gears showing through an open panel.
    cairo_rectangle(cr, kLensX - 110, 780, 220, 80);
    // The dark open panel spans 220 × 80, from y 780 to 860, behind the gears.
    setColor(cr, 0x2A2030);
    cairo_fill(cr);
    // A gear's centre, outer radius and tooth count.
    struct Gear {
        double x, y, r;
        int teeth;
    };
    for (const Gear& g :
         {Gear{kLensX - 60, 820, 34, 14}, Gear{kLensX + 14, 806, 22, 10}, Gear{kLensX + 66, 830, 28, 12}}) {
        // new_path clears any current point, so the first line_to below acts as a move_to and the
        // outline starts on the gear.
        cairo_new_path(cr);
        // The outline alternates 2·teeth points between 0.82·r and r, kPi/teeth apart, so each
        // tooth is a spike.
        for (int i = 0; i < g.teeth * 2; ++i) {
            // Odd points are on the outer radius. A 14-toothed gear has 28 points, 12.9° apart.
            double a = i * kPi / g.teeth, rr = i % 2 ? g.r : g.r * 0.82;
            cairo_line_to(cr, g.x + std::cos(a) * rr, g.y + std::sin(a) * rr);
        }
        cairo_close_path(cr);
        setColor(cr, mix(kBrass, color::gold, 0.3));
        cairo_fill(cr);
        // A darker hub of radius 0.3·r covers each gear's centre.
        cairo_arc(cr, g.x, g.y, g.r * 0.3, 0, 2 * kPi);
        setColor(cr, mix(kBrass, color::night, 0.5));
        cairo_fill(cr);
    }
    // The weight chain running down into the tower.
    setColor(cr, mix(kBrass, color::night, 0.3));
    // Chain links run from y 890, below the drum, every 8 px while under 1000, which makes 14
    // links at x 950.
    cairo_set_line_width(cr, 2);
    // Each link is a 3 × 4.5 ellipse outline stroked on its own.
    for (double y = 890; y < 1000; y += 8) {
        ellipsePath(cr, kLensX + 150, y, 3, 4.5);
        cairo_stroke(cr);
    }
}

// Paints the floor from kRoomFloor down: boards radiating toward the lens axis, scratches and
// brass studs drawn from dice, a warm pool of light, and a rug of six rings centred on the lens.
void lampFloor(cairo_t* cr, Dice& dice) {
    // The floor's base colour fills from kRoomFloor to H before the boards.
    cairo_rectangle(cr, 0, kRoomFloor, W, H - kRoomFloor);
    verticalFill(cr, kRoomFloor, H, {{0, 0x5A4A50, 1}, {1, 0x2A2030, 1}});
    // Boards running towards the middle, with the lamp's warmth pooled on them.
    setColor(cr, color::night, 0.5);
    // All 33 board lines are stroked in one go.
    cairo_set_line_width(cr, 2);
    // A line leaves the floor's top at kLensX + 60·i and reaches H at kLensX + 150·i. The lines
    // spread apart downward, giving perspective toward the lens axis.
    for (int i = -16; i <= 16; ++i) {
        cairo_move_to(cr, kLensX + i * 60, kRoomFloor);
        cairo_line_to(cr, kLensX + i * 150, H);
    }
    cairo_stroke(cr);
    // Each iteration draws a scratch (five draws) and then a brass stud (two draws), 60 of each in
    // all.
    for (int i = 0; i < 60; ++i) {
        double y = dice.range(kRoomFloor + 10, H), x = dice.range(0, W);
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + dice.range(-6, 6), y + dice.range(10, 30));
        setColor(cr, color::night, 0.3);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
        // The stud's position is drawn fresh, independent of the scratch just drawn.
        cairo_arc(cr, dice.range(0, W), dice.range(kRoomFloor, H), 1.5, 0, 2 * kPi);
        setColor(cr, kBrass, 0.4);
        cairo_fill(cr);
    }
    // The light pool is centred at y 940 below the lens, with radius 520.
    glow(cr, kLensX, 940, 520, {{0, kLamp, 0.35}, {1, kLamp, 0}});
    // A round braided rug under the pedestal.
    for (int r = 6; r >= 1; --r) {
        // Six ellipses from 312 × 84 down to 52 × 14, largest first, so each smaller one lies on
        // the larger.
        ellipsePath(cr, kLensX, 960, r * 52, r * 14);
        // Odd r is rose and even r sky, so the outermost ring (r = 6) is sky.
        setColor(cr, r % 2 ? mix(color::rose, color::night, 0.3) : mix(color::sky, color::night, 0.4), 0.8);
        cairo_fill(cr);
    }
    // The outline's radii, 312 × 84, equal the largest ring's (6·52 by 6·14), tracing the rug's
    // edge.
    ellipsePath(cr, kLensX, 960, 312, 84);
    setColor(cr, color::cream, 0.35);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

// The spiral stair coming up through the floor on the left: wedge steps round an iron post.
void lampStair(cairo_t* cr) {
    // The stair's post stands at x 250. The steps turn around the centre (250, 1000).
    const double cx = 250, cy = 1000;
    // The dark well ellipse lies behind the steps.
    ellipsePath(cr, cx, cy + 20, 230, 80);
    setColor(cr, color::night);
    cairo_fill(cr);
    // Each step spans 0.38 rad and the next begins 0.42 rad on, leaving a 0.04-rad gap. Each rises
    // 34 px.
    for (int i = 0; i < 14; ++i) {
        // The first step starts at 0.9·kPi, on the left side of the post.
        double a0 = kPi * 0.9 + i * 0.42, a1 = a0 + 0.38;
        // The steps run from y 1060 at i = 0 upward by 34 px each.
        double y = cy - i * 34 + 60;
        double rx = 220, ry = 60;
        // The inner ends sit on a small ellipse (14 × 6) around the post, and the outer ends on a
        // 220 × 60 one.
        cairo_move_to(cr, cx + std::cos(a0) * 14, y + std::sin(a0) * 6);
        cairo_line_to(cr, cx + std::cos(a0) * rx, y + std::sin(a0) * ry);
        cairo_line_to(cr, cx + std::cos(a1) * rx, y + std::sin(a1) * ry);
        cairo_line_to(cr, cx + std::cos(a1) * 14, y + std::sin(a1) * 6);
        cairo_close_path(cr);
        // sin(a0) is positive on the near side, below the centre in screen terms. Those steps are
        // mixed toward the lighter colour and read as facing the viewer.
        double facing = 0.5 + 0.5 * std::sin(a0);
        setColor(cr, mix(0x3A3358, 0x6A6090, facing));
        cairo_fill_preserve(cr);
        setColor(cr, color::night);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
        // The tread's front lip and a baluster to the handrail.
        cairo_rectangle(cr, cx + std::cos(a1) * rx - 3, y + std::sin(a1) * ry - 70, 4, 70);
        // The baluster rises 70 px at each step's trailing outer corner. That is the height from
        // which the handrail starts below.
        setColor(cr, kIron);
        cairo_fill(cr);
        // The loop stops after the first step above y 700. That is i = 11 at y 686, so twelve of
        // the fourteen steps are drawn.
        if (y < 700) break;
    }
    // The handrail coiling up, and the post.
    cairo_set_line_width(cr, 7);
    // The rail is a 7-px brass polyline sampled every 0.06 rad.
    setColor(cr, kBrass);
    // new_path clears any current point, so the first line_to starts the rail instead of joining
    // it to an earlier point.
    cairo_new_path(cr);
    for (int i = 0; i <= 90; ++i) {
        // y falls 34·0.06/0.42 ≈ 4.86 px per sample, the same rise per radian as the steps. It
        // starts 70 px above the first step at the trailing edge a0 + 0.38, on top of the first
        // baluster.
        double a = kPi * 0.9 + 0.38 + i * 0.06, y = cy - i * 34 * 0.06 / 0.42 + 60 - 70;
        // y is 990 − 4.86·i, so i = 73 is the first sample above 640. Samples 0 to 72 are drawn,
        // 4.32 rad of rail.
        if (y < 640) break;
        cairo_line_to(cr, cx + std::cos(a) * 220, y + std::sin(a) * 60);
    }
    cairo_stroke(cr);
    // The post is 20 wide, from y 600 to H, drawn last so it stands in front of the steps and the
    // rail.
    cairo_rectangle(cr, cx - 10, 600, 20, H - 600);
    linearFill(cr, cx - 10, 0, cx + 10, 0, {{0, kIron, 1}, {0.4, 0x6A6090, 1}, {1, kIron, 1}});
}

// The keeper's corner on the right: a table with the log book, an oil can and a lantern.
void lampCorner(cairo_t* cr, Dice& dice) {
    // The table top spans 1230 to 1530 and y 860 to 880, level with kRoomFloor at its top.
    cairo_rectangle(cr, 1230, 860, 300, 20);
    verticalFill(cr, 860, 880, {{0, mix(kWood, color::gold, 0.3), 1}, {1, kWood, 1}});
    // Two dark legs run from 880 to 1050.
    for (double lx : {1250.0, 1500.0}) {
        cairo_rectangle(cr, lx, 880, 14, 170);
        setColor(cr, kDarkWood);
        cairo_fill(cr);
    }
    // The open log book with lines of writing.
    cairo_move_to(cr, 1280, 850);
    // The open book's pages rise to a fold at (1360, 842) between 1280 and 1440, resting on the
    // table top at 862.
    cairo_line_to(cr, 1360, 842);
    cairo_line_to(cr, 1440, 850);
    cairo_line_to(cr, 1440, 862);
    cairo_line_to(cr, 1280, 862);
    cairo_close_path(cr);
    setColor(cr, color::cream);
    cairo_fill(cr);
    setColor(cr, color::ink, 0.6);
    cairo_set_line_width(cr, 1);
    // Three lines of writing per page. The left lines slope down toward the fold and the right
    // ones up, following the pages.
    for (int i = 0; i < 3; ++i) {
        cairo_move_to(cr, 1290, 850 + i * 3.5);
        cairo_line_to(cr, 1350, 846 + i * 3.5);
        cairo_move_to(cr, 1370, 846 + i * 3.5);
        cairo_line_to(cr, 1430, 850 + i * 3.5);
    }
    cairo_stroke(cr);
    // Oil can.
    cairo_move_to(cr, 1460, 860);
    // The oil can is a trapezoid from 1460 to 1516 standing on the table at 860. Its brass spout
    // runs up and to the left to (1430, 790).
    cairo_line_to(cr, 1466, 810);
    cairo_line_to(cr, 1510, 810);
    cairo_line_to(cr, 1516, 860);
    cairo_close_path(cr);
    verticalFill(cr, 810, 860, {{0, color::rose, 1}, {1, mix(color::rose, color::night, 0.5), 1}});
    // The spout is stroked at width 3 from the can's upper left.
    setColor(cr, kBrass);
    cairo_set_line_width(cr, 3);
    cairo_move_to(cr, 1466, 820);
    cairo_line_to(cr, 1430, 790);
    cairo_stroke(cr);
    // The lantern is hung at (1560, 700), above the table's right end.
    lantern(cr, 1560, 700, 24, color::gold);
    // A chest under the table and a coiled rope.
    crate(cr, 1290, 960, 150, 90, 0x6A4A5A);
    // A rope coil of radius 40 sits on the floor left of the table.
    ropeCoil(cr, 1100, 1060, 40);
    // A brass bucket of oil for the lamp.
    cairo_move_to(cr, 1490, 1000);
    // The bucket is a trapezoid 80 wide at its rim (y 1000), narrowing to 60 at its base (1080).
    cairo_line_to(cr, 1570, 1000);
    cairo_line_to(cr, 1560, 1080);
    cairo_line_to(cr, 1500, 1080);
    cairo_close_path(cr);
    horizontalFill(cr, 1490, 1570,
                   {{0, color::amber, 1}, {0.4, color::gold, 1}, {1, mix(kBrass, color::night, 0.5), 1}});
    // A dark ellipse at the rim stands for the oil's surface, and the handle arcs up to about 963
    // over it.
    ellipsePath(cr, 1530, 1000, 40, 8);
    setColor(cr, color::ink);
    cairo_fill(cr);
    setColor(cr, kBrass);
    cairo_set_line_width(cr, 3);
    // The handle runs from the rim's left edge to its right edge, with both controls at y 950.
    cairo_move_to(cr, 1492, 1000);
    cairo_curve_to(cr, 1500, 950, 1560, 950, 1568, 1000);
    cairo_stroke(cr);
    // A telescope on a tripod by the glass, left of the lens.
    setColor(cr, kIron);
    // The tripod's three legs splay from (520, 760) to x 480, 520 and 560 at y 880.
    cairo_set_line_width(cr, 4);
    // The three legs are gathered and stroked once.
    for (double dx : {-40.0, 0.0, 40.0}) {
        cairo_move_to(cr, 520, 760);
        cairo_line_to(cr, 520 + dx, 880);
    }
    cairo_stroke(cr);
    // The telescope is drawn in a frame turned −0.35 rad about (520, 750), tilting its eyepiece
    // end down and to the left. save/restore undo the turn.
    cairo_save(cr);
    cairo_translate(cr, 520, 750);
    // In the rotated frame the tube lies along the x axis, so its rectangles are written
    // unrotated.
    cairo_rotate(cr, -0.35);
    cairo_rectangle(cr, -90, -12, 180, 24);
    verticalFill(cr, -12, 12, {{0, color::gold, 1}, {1, color::amber, 1}});
    // The eyepiece is a narrower section (18 tall against the tube's 24) beyond the tube's left
    // end.
    cairo_rectangle(cr, -120, -9, 30, 18);
    setColor(cr, mix(kBrass, color::night, 0.2));
    cairo_fill(cr);
    // Two darker bands at −40 and 30 ring the tube, each 2 px taller than it.
    for (double bx : {-40.0, 30.0}) {
        cairo_rectangle(cr, bx, -13, 6, 26);
        setColor(cr, mix(kBrass, color::night, 0.4));
        cairo_fill(cr);
    }
    cairo_restore(cr);
    (void)dice;
}

// Paints the lamp room back to front: the night outside, the beam, the window frame and ceiling
// over them, then the lens, the floor, the pedestal, the stair and the keeper's corner. The edges
// are darkened last.
void paintLampRoom(cairo_t* cr) {
    Dice dice(0x5A04);
    lampNight(cr, dice);
    // The beam is drawn before lampRoom, so the mullions and transom cross in front of it.
    lampBeam(cr);
    // The middle mullion at x 800 lies behind the lens drawn next, which covers it.
    lampRoom(cr, dice);
    // The lens takes no dice, so the dice sequence runs from lampRoom straight into lampFloor.
    lampLens(cr);
    // The floor is drawn before the pedestal and the stair, which stand on it.
    lampFloor(cr, dice);
    lampPedestal(cr);
    lampStair(cr);
    lampCorner(cr, dice);
    darkenEdges(cr, 0.4, color::night);
}

// --- s05: the cove at sunset and the shark-shaped rock -----------------------------------------

constexpr double kCoveHorizon = 600;
// The sun sits on the horizon at this x. The rays, the sun path on the water and the sun disc all
// use it.
constexpr double kCoveSunX = 1130;

// Paints the sunset sky down to kCoveHorizon with six stops, stars in the top 220 px, a crescent
// moon, a wide sun glow, nine clouds lit more the nearer they are to the horizon, gulls, ten rays,
// and finally the sun's upper half.
void coveSky(cairo_t* cr, Dice& dice) {
    cairo_rectangle(cr, 0, 0, W, kCoveHorizon);
    verticalFill(cr, 0, kCoveHorizon,
                 {{0, color::night, 1},
                  {0.25, color::indigo, 1},
                  {0.5, 0x6A4C86, 1},
                  {0.72, 0xC0708A, 1},
                  {0.9, 0xF0A07A, 1},
                  {1, 0xF8D89A, 1}});
    // Stars are confined to the top 220 px, the darkest part of the gradient.
    paintStars(cr, dice, 0, 220, 120);
    // A pale young moon already up over the cove.
    glow(cr, 880, 96, 90, {{0, color::cream, 0.25}, {1, color::cream, 0}});
    // The crescent is one path of two circles. The first is drawn forward and the second, offset
    // to (892, 88), backward. Under cairo's default winding rule their overlap cancels and only
    // the crescent is filled.
    cairo_arc(cr, 880, 96, 26, 0, 2 * kPi);
    // arc_negative from 2·kPi to 0 traces a full circle in the opposite direction to the arc
    // above.
    cairo_arc_negative(cr, 892, 88, 24, 2 * kPi, 0);
    setColor(cr, color::cream, 0.9);
    cairo_fill(cr);
    // The sun glow is centred on the horizon at kCoveSunX with radius 800, so it warms most of the
    // sky.
    glow(cr, kCoveSunX, kCoveHorizon, 800,
         {{0, 0xFFF3D6, 0.55}, {0.15, 0xF8D89A, 0.35}, {0.5, color::rose, 0.12}, {1, color::rose, 0}});
    // A cloud's place and size, plus light: how far its lit tone is mixed toward the pale sunset
    // colour.
    struct C {
        double x, y, w, h, light;
    };
    // The lower clouds get a larger light value (1.0 at y 500, 0.1 at y 130), so those near the
    // sun are brightest.
    for (const C& c : {C{180, 130, 360, 60, 0.1}, C{640, 90, 420, 70, 0.15}, C{1420, 150, 360, 80, 0.2},
                       C{400, 300, 500, 44, 0.4}, C{1000, 250, 440, 50, 0.5}, C{1500, 380, 300, 36, 0.6},
                       C{760, 440, 620, 28, 0.8}, C{1250, 500, 400, 20, 1.0}, C{180, 470, 340, 26, 0.7}})
        paintCloud(cr, dice, c.x, c.y, c.w, c.h, mix(0x5A4C80, color::indigo, 0.3), mix(0xC0708A, 0xF8D89A, c.light));
    // Seven dark gulls between x 900 and 1400, near the sun.
    paintGulls(cr, dice, 900, 300, 1400, 470, 7, color::night);
    // The sun half sunk, with its rays.
    for (int i = 0; i < 10; ++i) {
        // Ten rays are spread evenly from kPi + 0.15 to 2·kPi − 0.15, the upper half, so none lies
        // flat along the horizon.
        double a = kPi + 0.15 + i * (kPi - 0.3) / 9;
        cairo_move_to(cr, kCoveSunX, kCoveHorizon);
        // Each ray is a thin wedge 0.06 rad wide reaching 1300 px from the sun.
        cairo_line_to(cr, kCoveSunX + std::cos(a - 0.03) * 1300, kCoveHorizon + std::sin(a - 0.03) * 1300);
        cairo_line_to(cr, kCoveSunX + std::cos(a + 0.03) * 1300, kCoveHorizon + std::sin(a + 0.03) * 1300);
        cairo_close_path(cr);
        // Each ray gets its own radial fade, from 0.12 alpha at 60 px to 0 at 900 px, made and
        // destroyed inside the loop.
        cairo_pattern_t* p = cairo_pattern_create_radial(kCoveSunX, kCoveHorizon, 60, kCoveSunX, kCoveHorizon, 900);
        addStop(p, 0, 0xFFF3D6, 0.12);
        addStop(p, 1, 0xFFF3D6, 0);
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
    }
    // The clip to the sky's rectangle cuts the sun disc at the horizon, so only its upper half
    // shows.
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, W, kCoveHorizon);
    cairo_clip(cr);
    // The disc is a radius-70 glow, nearly opaque up to 85% of its radius, with a softer rim.
    glow(cr, kCoveSunX, kCoveHorizon, 70, {{0, 0xFFFBEF, 1}, {0.85, 0xFFF0C8, 1}, {1, 0xF8D89A, 0.8}});
    cairo_restore(cr);
}

// Paints the sea from the horizon down: a sunset gradient, two ripple layers, 300 glints along the
// sun's path, and the far headland with its lighthouse lit.
void coveSea(cairo_t* cr, Dice& dice) {
    cairo_rectangle(cr, 0, kCoveHorizon, W, H - kCoveHorizon);
    verticalFill(cr, kCoveHorizon, H,
                 {{0, 0xE8B08E, 1}, {0.15, 0xB07A9E, 1}, {0.5, 0x5A4C80, 1}, {1, color::indigo, 1}});
    // The cream ripples are drawn first and the darker set, starting 10 px lower, is drawn over
    // them.
    paintRipples(cr, dice, 0, kCoveHorizon + 4, W, H, 500, color::cream, 0.22);
    paintRipples(cr, dice, 0, kCoveHorizon + 10, W, H, 300, color::night, 0.25);
    // Each glint takes one t, then its x spread, width, colour choice and alpha from dice.
    for (int i = 0; i < 300; ++i) {
        // Squaring t crowds the glints toward the horizon.
        double t = dice.unit(), y = kCoveHorizon + 3 + t * t * (H - kCoveHorizon);
        // A signed draw times a second draw keeps most offsets close to x kCoveSunX. The widest
        // spread grows from 14 px at the horizon to 234 at the bottom.
        double x = kCoveSunX + (dice.unit() * 2 - 1) * (14 + t * 220) * dice.unit();
        double w = dice.range(6, 18) + t * dice.range(10, 60);
        // Glints nearer the viewer get a lower alpha ceiling through the (1 − 0.5·t) factor.
        setColor(cr, dice.unit() < 0.4 ? 0xFFF3D6 : color::gold, 0.3 + 0.5 * dice.unit() * (1 - t * 0.5));
        cairo_rectangle(cr, x - w / 2, y, w, 1.5 + t * 3);
        cairo_fill(cr);
    }
    // Far headland on the right with the lighthouse lit for the night.
    cairo_move_to(cr, 1340, kCoveHorizon + 2);
    // The headland rises from the water at x 1340 to y 520 at the right edge W.
    cairo_curve_to(cr, 1400, 560, 1480, 530, W, 520);
    cairo_line_to(cr, W, kCoveHorizon + 2);
    cairo_close_path(cr);
    verticalFill(cr, 520, kCoveHorizon, {{0, 0x6A5A8A, 1}, {1, 0x4A4070, 1}});
    // The far lighthouse sits on the headland at (1520, 530). This call passes true, where the
    // harbour's call passes false.
    lighthouse(cr, 1520, 530, 26, 76, true);
}

// Waves breaking into foam along a line: curled white crests.
void foamLine(cairo_t* cr, Dice& dice, double x0, double x1, double y, double size) {
    // The step is usually 0.7 to 1.3 times size. When unit() comes under 0.3 it is 2 to 5 times
    // size, leaving gaps between crests.
    for (double x = x0; x < x1; x += size * (dice.unit() < 0.3 ? dice.range(2, 5) : dice.range(0.7, 1.3))) {
        // Each crest is jittered ±15% of size vertically around y.
        double yy = y + dice.range(-size * 0.15, size * 0.15);
        cairo_move_to(cr, x, yy);
        // The crest is a curl 0.8·size long and 0.35·size high, closed back on itself at its foot.
        cairo_curve_to(cr, x + size * 0.2, yy - size * 0.35, x + size * 0.6, yy - size * 0.35, x + size * 0.8,
                       yy - size * 0.05);
        cairo_curve_to(cr, x + size * 0.6, yy - size * 0.2, x + size * 0.35, yy - size * 0.1, x + size * 0.3,
                       yy + size * 0.1);
        cairo_close_path(cr);
        setColor(cr, color::cream, dice.range(0.6, 0.95));
        cairo_fill(cr);
        // Three spray dots scatter around each crest, within its width and from 0.4·size above to
        // 0.2·size below.
        for (int k = 0; k < 3; ++k) {
            cairo_arc(cr, x + dice.range(0, size), yy + dice.range(-size * 0.4, size * 0.2), dice.range(1, 3), 0,
                      2 * kPi);
            setColor(cr, color::white, 0.7);
            cairo_fill(cr);
        }
    }
}

// The great rock shaped like a shark rising from the sea: its tall fin, a blunt snout to the
// right with a carved-looking mouth, an eye hollow and gill cracks, lit along the sunward edge.
void sharkRock(cairo_t* cr, Dice& dice) {
    // outline builds the rock's path afresh each time, because cairo_fill consumes it. It is used
    // three times: the fill, the clip, and the reflection.
    auto outline = [&] {
        cairo_move_to(cr, 200, 720);
        cairo_curve_to(cr, 300, 640, 380, 560, 470, 500);
        cairo_curve_to(cr, 480, 400, 470, 300, 420, 200);  // the fin's back edge, swept back
        cairo_curve_to(cr, 520, 240, 600, 360, 640, 470);  // its front edge
        cairo_curve_to(cr, 740, 480, 840, 520, 910, 580);
        cairo_curve_to(cr, 950, 610, 980, 640, 990, 670);  // the snout
        cairo_curve_to(cr, 960, 690, 900, 700, 850, 720);
        // The base closes along y 730, the water line the reflection mirrors about.
        cairo_line_to(cr, 200, 730);
        cairo_close_path(cr);
    };
    // First use: the body, filled from dark at x 200 to lighter at 990, toward the sun's side.
    outline();
    // The gradient's ends match the rock's x extent (200 to 990).
    linearFill(cr, 200, 0, 990, 0, {{0, 0x2A2546, 1}, {0.6, 0x4A4070, 1}, {1, 0x7A5A86, 1}});
    cairo_save(cr);
    // Second use: the clip that keeps the facets and the belly band inside the rock.
    outline();
    cairo_clip(cr);
    // The facet box matches the rock's bounding box (200 to 990, 200 to 720).
    rockFacets(cr, dice, 200, 200, 990, 720, 90, 0x9A6A8A, 0x231F3C, true);
    // A pale belly band where the spray keeps the rock wet.
    cairo_move_to(cr, 640, 700);
    // The belly band's top follows a curve from (640, 700) up to the snout at (990, 672), with its
    // base at 730.
    cairo_curve_to(cr, 760, 650, 880, 650, 990, 672);
    cairo_line_to(cr, 990, 730);
    cairo_line_to(cr, 640, 730);
    cairo_close_path(cr);
    setColor(cr, color::lilac, 0.35);
    cairo_fill(cr);
    // restore lifts the clip before the rim light, so the rim's stroke is not cut in half at the
    // outline.
    cairo_restore(cr);
    // Rim light on the sunward edges of the fin and the back.
    setColor(cr, color::gold, 0.75);
    // The rim retraces the fin's front edge, the back and the snout with the same control points
    // as the outline.
    cairo_set_line_width(cr, 3.5);
    cairo_move_to(cr, 420, 200);
    cairo_curve_to(cr, 520, 240, 600, 360, 640, 470);
    cairo_curve_to(cr, 740, 480, 840, 520, 910, 580);
    cairo_curve_to(cr, 950, 610, 980, 640, 990, 670);
    cairo_stroke(cr);
    // Mouth, eye, gills.
    setColor(cr, color::night, 0.9);
    cairo_set_line_width(cr, 5);
    // The mouth runs back from the snout's tip at (985, 668) to (860, 684).
    cairo_move_to(cr, 985, 668);
    cairo_curve_to(cr, 940, 660, 900, 666, 860, 684);
    cairo_stroke(cr);
    // The eye hollow is a dark 12 × 9 ellipse at (900, 610), filled in the colour still set from
    // the mouth.
    ellipsePath(cr, 900, 610, 12, 9);
    cairo_fill(cr);
    // A small glint sits 3 px up and to the right of the eye's centre.
    glow(cr, 903, 607, 6, {{0, 0xFFF3D6, 0.9}, {1, 0xFFF3D6, 0}});
    cairo_set_line_width(cr, 4);
    // Three gill curves 24 px apart from x 780. Each starts 6 px lower than the last and arcs down
    // to about y 650.
    for (int i = 0; i < 3; ++i) {
        double gx = 780 + i * 24;
        cairo_move_to(cr, gx, 560 + i * 6);
        cairo_curve_to(cr, gx - 6, 590, gx - 4, 620, gx + 2, 650);
    }
    cairo_stroke(cr);
    // Sea birds nesting on its back, and the spray at its foot.
    for (double bx : {540.0, 690.0, 720.0}) {
        // Birds left of x 600 sit at y 492 and the rest at 478, following the back's slope.
        double by = bx < 600 ? 492 : 478;
        ellipsePath(cr, bx, by, 8, 5);
        setColor(cr, color::cream);
        cairo_fill(cr);
        cairo_arc(cr, bx + 6, by - 5, 3.5, 0, 2 * kPi);
        cairo_fill(cr);
    }
    // Forty spray ellipses lie in the band from y 690 to 730 along the rock's foot.
    for (int i = 0; i < 40; ++i) {
        double x = dice.range(200, 1000), y = dice.range(690, 730);
        ellipsePath(cr, x, y, dice.range(10, 30), dice.range(3, 8));
        setColor(cr, color::cream, dice.range(0.3, 0.7));
        cairo_fill(cr);
    }
    // A soft white glow sits at the snout's foot, where the spray is thickest.
    glow(cr, 990, 690, 80, {{0, color::white, 0.35}, {1, color::white, 0}});
    // The foam runs along y 728 across the rock's base, from 180 to 1010, with crests of size 30.
    foamLine(cr, dice, 180, 1010, 728, 30);
    // Its darker reflection on the water.
    cairo_save(cr);
    // translate by 730·1.45 and then scale y by −0.45 map a point at y to 1058.5 − 0.45·y. The
    // base at 730 stays at 730, and the fin's tip at 200 lands at 968.5, a flattened mirror image
    // below the water line.
    cairo_translate(cr, 0, 730 * 1.45);
    // The negative scale flips the shape, and 0.45 squashes it.
    cairo_scale(cr, 1, -0.45);
    outline();
    // cairo keeps the path across restore, so the flipped outline stays as built while the source
    // and fill below use the restored state.
    cairo_restore(cr);
    // A dark violet at 0.25 alpha makes the reflection a faint shadow rather than a copy of the
    // rock.
    cairo_set_source_rgba(cr, 0.12, 0.1, 0.2, 0.25);
    cairo_fill(cr);
}

// The near shore: rocky points at both sides with pebbles and rock pools.
void coveShore(cairo_t* cr, Dice& dice) {
    // Left: a cliff edge with grass and a pine bent by the wind.
    cairo_move_to(cr, 0, 380);
    // The cliff runs from (0, 380) down to about (170, 520), then bulges to x 320 to 360 lower
    // down and returns to the bottom edge.
    cairo_curve_to(cr, 70, 380, 140, 420, 170, 520);
    cairo_curve_to(cr, 190, 620, 230, 760, 320, 900);
    cairo_curve_to(cr, 360, 980, 330, 1060, 300, H);
    cairo_line_to(cr, 0, H);
    cairo_close_path(cr);
    // The horizontal gradient spans x 0 to 330, the cliff's width, darker at the frame edge.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 330, 0);
    addStop(p, 0, 0x1E1B33);
    addStop(p, 1, 0x3A3358);
    cairo_set_source(cr, p);
    // fill_preserve keeps the outline for the clip just below.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    cairo_save(cr);
    cairo_clip(cr);
    // The facet box starts at x −20 and runs to H, so the facets reach the frame's left and bottom
    // edges under the clip.
    rockFacets(cr, dice, -20, 400, 330, H, 60, 0x6A5A86, 0x16142A, true);
    cairo_restore(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // There are 120 grass blades along the cliff top, each leaning right (2 to 10 px) and 8 to 20
    // tall.
    for (int i = 0; i < 120; ++i) {
        // The base follows y = 384 + 0.6·x²/170, so it is 384 at x 0 and about 486 at x 170,
        // bending down along the cliff's edge.
        double x = dice.range(0, 170), y = 384 + x * x / 170 * 0.6 + dice.range(-4, 6);
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + dice.range(2, 10), y - dice.range(8, 20));
        setColor(cr, i % 3 ? 0x2E3A40 : 0x8A6A5A, 0.95);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
    // The pine.
    setColor(cr, 0x1A1830);
    // The trunk is a 10-px stroke from (60, 390) bending up and to the right to (200, 190).
    cairo_set_line_width(cr, 10);
    cairo_move_to(cr, 60, 390);
    cairo_curve_to(cr, 70, 300, 120, 230, 200, 190);
    cairo_stroke(cr);
    // Four needle clumps, each given by centre x, centre y and width.
    for (const auto& [cx, cy, w] : {std::tuple{210.0, 180.0, 120.0}, std::tuple{130.0, 250.0, 90.0},
                                    std::tuple{90.0, 320.0, 70.0}, std::tuple{270.0, 200.0, 70.0}}) {
        // Each clump of needles: a rim lit by the sunset, then its dark body.
        for (int pass = 0; pass < 2; ++pass) {
            // Each pass seeds a fresh Dice from the clump's centre (for (210, 180) the seed is
            // 1650). Both passes draw the same ellipses, and the shared dice is untouched.
            Dice clump(uint32_t(cx * 7 + cy));
            for (int k = 0; k < 14; ++k) {
                double ex = cx + clump.range(-w / 2, w / 2), ey = cy + clump.range(-14, 10);
                double rx = clump.range(16, 30), ry = clump.range(8, 14);
                // The first pass is offset 3 px right and up, so after the dark body covers it, a
                // rose rim shows on the upper right, toward the sun.
                ellipsePath(cr, ex + (pass ? 0 : 3), ey - (pass ? 0 : 3), rx, ry);
                // Pass 0 uses rose at 0.8 alpha and pass 1 the dark body colour, fully opaque.
                setColor(cr, pass ? 0x1A1830 : 0xC0708A, pass ? 1 : 0.8);
                cairo_fill(cr);
            }
        }
    }
    // Foam at the cliff's foot, along y 880 from 150 to 360.
    foamLine(cr, dice, 150, 360, 880, 34);
    // Right: low rocks with a rock pool catching the sky.
    cairo_move_to(cr, W, 800);
    // The right rocks rise from (W, 800) and slope down and left to the bottom edge at x 1300.
    cairo_curve_to(cr, 1520, 800, 1440, 860, 1400, 940);
    cairo_curve_to(cr, 1370, 1000, 1330, 1060, 1300, H);
    cairo_line_to(cr, W, H);
    cairo_close_path(cr);
    setColor(cr, 0x2A2546);
    cairo_fill_preserve(cr);
    cairo_save(cr);
    cairo_clip(cr);
    // These facets pass false, where the other rockFacets calls in this file pass true.
    rockFacets(cr, dice, 1300, 800, W, H, 40, 0x8A6A8A, 0x16142A, false);
    cairo_restore(cr);
    // The pool's dark rim is a 74 × 19 ellipse at (1500, 980).
    ellipsePath(cr, 1500, 980, 74, 19);
    setColor(cr, 0x16142A);
    cairo_fill(cr);
    // The water is a smaller 70 × 15 ellipse, 2 px lower. Its gradient spans 967 to 997, its exact
    // vertical extent, so it runs from sunset orange to violet like the sky it reflects.
    ellipsePath(cr, 1500, 982, 70, 15);
    verticalFill(cr, 967, 997, {{0, 0xF0A07A, 0.9}, {1, 0x6A4C86, 0.9}});
    // Eight pale ripples are kept within the pool's bounds.
    paintRipples(cr, dice, 1440, 972, 1560, 994, 8, color::cream, 0.5);
    starfish(cr, 1450, 1050, 20, 0.5, 0xE07A5A);
    // Twelve pebbles around the pool, alternating blush and cream.
    for (int k = 0; k < 12; ++k) {
        cairo_arc(cr, dice.range(1380, 1580), dice.range(900, 1090), dice.range(3, 6), 0, 2 * kPi);
        setColor(cr, k % 2 ? color::blush : color::cream, 0.8);
        cairo_fill(cr);
    }
    // Foam at the rocks' edge along y 880, from 1300 to 1500.
    foamLine(cr, dice, 1300, 1500, 880, 30);
}

// The rowing boat with two small figures, heading home across the sun's path.
void coveBoat(cairo_t* cr, Dice& dice) {
    // The boat's stern is at x 980 on waterline 900, and it is 200 long. The bow points right, so
    // the wake trails to the left.
    const double x = 980, y = 900, len = 200;
    // Wake behind it.
    for (int i = 0; i < 6; ++i) {
        // Six wake strokes step down and to the left, each fainter (alpha 0.5 falling by 0.07).
        cairo_move_to(cr, x - 10 - i * 30, y + 4 + i * 3);
        cairo_line_to(cr, x - 40 - i * 40, y + 8 + i * 6);
        // The alpha reaches 0.15 at i = 5, so every stroke stays visible.
        setColor(cr, color::cream, 0.5 - i * 0.07);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    }
    // Figures: リナ at the oars with her satchel, ミオ at the bow with a lantern.
    setColor(cr, color::night);
    // The rower's body and head are drawn before the boat, so the hull painted later hides the
    // lower body.
    ellipsePath(cr, x + 70, y - 52, 16, 26);
    cairo_fill(cr);
    cairo_arc(cr, x + 70, y - 90, 13, 0, 2 * kPi);
    cairo_fill(cr);
    // A dark shape trails from the back of the rower's head down to the shoulders. cairo_fill
    // closes it implicitly.
    cairo_move_to(cr, x + 58, y - 96);
    cairo_curve_to(cr, x + 40, y - 90, x + 44, y - 70, x + 52, y - 60);
    cairo_line_to(cr, x + 60, y - 86);
    cairo_fill(cr);
    // The second figure sits at x + 150, toward the bow, smaller than the rower.
    ellipsePath(cr, x + 150, y - 46, 13, 20);
    cairo_fill(cr);
    cairo_arc(cr, x + 152, y - 76, 11, 0, 2 * kPi);
    cairo_fill(cr);
    // A rose triangle of a hat sits on the second figure's head.
    setColor(cr, color::rose);
    cairo_move_to(cr, x + 140, y - 82);
    cairo_line_to(cr, x + 166, y - 82);
    cairo_line_to(cr, x + 152, y - 92);
    cairo_fill(cr);
    // The lantern is held high at (x + 182, y − 100). The pole drawn next runs from the figure's
    // hand up to it.
    lantern(cr, x + 182, y - 100, 10, color::gold);
    setColor(cr, color::night);
    cairo_set_line_width(cr, 3);
    // The pole is a 3-px line from the second figure's side to the lantern.
    cairo_move_to(cr, x + 168, y - 54);
    cairo_line_to(cr, x + 182, y - 100);
    cairo_stroke(cr);
    // The hull covers both figures below the gunwale.
    rowingBoat(cr, x, y, len, 0xB0606A);
    setColor(cr, 0xB8925C);
    cairo_set_line_width(cr, 4);
    // The oar runs from the rower's hands down past the hull into the water at (x + 10, y + 18),
    // so it is drawn after the boat.
    cairo_move_to(cr, x + 74, y - 50);
    cairo_line_to(cr, x + 10, y + 18);
    cairo_stroke(cr);
    // A pale splash ellipse marks where the blade meets the water.
    ellipsePath(cr, x + 6, y + 20, 16, 4);
    setColor(cr, color::cream, 0.7);
    cairo_fill(cr);
    (void)dice;
}

// Paints the cove back to front: sky, sea, swell lines, the rock, the floating things in the near
// water, then the near shore and the boat. The edges are darkened last.
void paintSharkCove(cairo_t* cr) {
    // All dice draws in this scene run from this seed, except the pine clumps, which seed their
    // own.
    Dice dice(0x5A05);
    coveSky(cr, dice);
    coveSea(cr, dice);
    // Swell lines of breaking waves across the middle distance.
    for (int i = 0; i < 3; ++i)
        foamLine(cr, dice, dice.range(200, 700), dice.range(1000, 1500), 770 + i * 44, 16 + i * 4);
    // The rock is drawn after the swell lines, so it stands in front of any that reach behind it.
    sharkRock(cr, dice);
    // Near water: a drifting buoy, a fish leaping, and floating weed, so no stretch of it is bare.
    ellipsePath(cr, 560, 1012, 30, 6);
    setColor(cr, color::night, 0.4);
    cairo_fill(cr);
    // The buoy is a dome with a shadow below and a cream band, like the harbour's buoys, at (560,
    // 998).
    cairo_arc(cr, 560, 998, 16, kPi, 2 * kPi);
    cairo_line_to(cr, 576, 1010);
    cairo_line_to(cr, 544, 1010);
    cairo_close_path(cr);
    setColor(cr, color::rose);
    cairo_fill(cr);
    cairo_rectangle(cr, 544, 996, 32, 5);
    setColor(cr, color::cream);
    cairo_fill(cr);
    // The leaping fish at (470, 880) is turned −0.9 rad, nose up.
    fish(cr, 470, 880, 40, -0.9, 0x5A5A8A, color::blush);
    // Seven droplets trail under the fish in an arch. y = 900 + |k − 3|·3 makes k = 3 the highest
    // at 900 and both ends 9 px lower.
    for (int k = 0; k < 7; ++k) {
        // The droplets step 7 px from x 450 to 492, each 2 px in radius.
        cairo_arc(cr, 450 + k * 7, 900 + std::abs(k - 3) * 3, 2, 0, 2 * kPi);
        setColor(cr, color::cream, 0.7);
        cairo_fill(cr);
    }
    // Two patches of floating weed at x 760 and 1180 along y 1060, nine leaves each.
    for (double wx : {760.0, 1180.0}) {
        for (int k = 0; k < 9; ++k) {
            ellipsePath(cr, wx + dice.range(-40, 40), 1060 + dice.range(-6, 6), dice.range(8, 18), dice.range(2, 4));
            setColor(cr, mix(0x6A7A48, color::gold, dice.range(0, 0.4)), 0.85);
            cairo_fill(cr);
        }
    }
    // A foam line at y 960, from 380 to 700.
    foamLine(cr, dice, 380, 700, 960, 22);
    // The shore is drawn after the near water, so the cliff and rocks cover anything at the sides.
    coveShore(cr, dice);
    // The boat is drawn after the shore, so the hull, figures and lantern lie over everything but
    // the darkened edges.
    coveBoat(cr, dice);
    darkenEdges(cr, 0.35, color::night);
}

}  // namespace

// Lists the five painters for the chapter id "c_same" under scene ids s01 to s05. Each entry pairs
// the ids with a function pointer, and nothing is painted here.
std::vector<EventPicture> samePictures() {
    // The order matches the scene ids, and each painter takes only the cairo context, with its own
    // fixed seed inside.
    return {
        {"c_same", "s01", paintHarbour},  {"c_same", "s02", paintFishMarket}, {"c_same", "s03", paintUnderSea},
        {"c_same", "s04", paintLampRoom}, {"c_same", "s05", paintSharkCove},
    };
}

}  // namespace content::game::event

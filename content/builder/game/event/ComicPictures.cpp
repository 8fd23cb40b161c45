// The first chapter's pictures: the lake town ソルメリカ, from the map maker's workshop to
// the night the great painting shatters over the rooftops.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "game/event/EventPaint.h"
#include "game/event/ComicScenery.h"
#include "game/event/EventPictures.h"

namespace content::game::event {

namespace {

using namespace comic;

// Every angle in the file is a multiple of kPi in cairo's convention: y grows downward, so -kPi/2
// points straight up and positive angles turn clockwise on screen.
constexpr double kPi = std::numbers::pi;

// ---------------------------------------------------------------------------------------
// c01: the workshop at evening. Shelves of rolled maps on the left, the round window onto
// the lake in the middle, pinned sheets and a drawer cabinet on the right, and the big desk
// with the unrolled picture-map across the bottom, lit by the oil lamp.

namespace workshop {

// This is the desk's top edge in pixels. The wall fill, the wainscot boards, the desk's trapezoid
// and its grain all stop or start here, so moving it shifts all four together.
constexpr double kDeskTop = 720;
// This is the oil lamp's flame position. The wall's warm pool, the desk glow, the lamp itself and
// the dust motes all centre on it, so the light stays consistent if it moves.
constexpr double kLampX = 1330, kLampY = 660;
constexpr uint32_t kWall = 0x4A3A52;
constexpr uint32_t kWallLit = 0xB98A6A;
constexpr uint32_t kBeam = 0x2E2230;

// Paints the back wall in layers from dark to warm: a base gradient, seventy soft blotches, two
// speckle passes and the lamp's wide pool. Then come the wainscot band and its rail, and a second,
// tighter lamp glow so the boards near the lamp read as lit.
void paintWall(cairo_t* cr, Dice& dice) {
    // The rectangle runs 40 px below kDeskTop so no gap shows where the desk's front edge meets
    // the wall. The gradient is only defined down to kDeskTop.
    cairo_rectangle(cr, 0, 0, W, kDeskTop + 40);
    verticalFill(cr, 0, kDeskTop, {{0, mix(kWall, color::night, 0.45), 1}, {0.5, kWall, 1}, {1, mix(kWall, kWallLit, 0.3), 1}});
    // Plaster: blotches and cracks, then the lamp's warm pool.
    for (int i = 0; i < 70; ++i) {
        double x = dice.range(0, W), y = dice.range(60, kDeskTop), r = dice.range(20, 90);
        // Odd blotches take the warm lit tint and even ones darken, so the plaster mottles both
        // ways around its base tone instead of only brightening.
        uint32_t tint = i % 2 ? kWallLit : color::night;
        glow(cr, x, y, r, {{0, tint, dice.range(0.06, 0.14)}, {1, tint, 0}});
    }
    speckle(cr, dice, 0, 60, W, kDeskTop - 60, 1500, color::cream, 0.08);
    speckle(cr, dice, 0, 60, W, kDeskTop - 60, 900, color::night, 0.12);
    glow(cr, kLampX, kLampY, 760, {{0, 0xFFE2A6, 0.55}, {0.3, color::gold, 0.22}, {0.7, color::amber, 0.07}, {1, color::amber, 0}});
    // Wainscot boards behind the desk.
    cairo_rectangle(cr, 0, 600, W, kDeskTop - 600);
    verticalFill(cr, 600, kDeskTop, {{0, kWoodDark, 1}, {1, mix(kWoodDark, color::night, 0.3), 1}});
    // A board every 64 px: a dark 2 px seam, then a 1.5 px gold highlight 3 px to its right, so
    // each seam has a lit edge on one side.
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

// Draws the ceiling band with forty random grain strokes across it. Then come two upright posts at
// x 430 and 1150 with a peg every 90 px, and three herb bundles hanging on strings.
void paintBeams(cairo_t* cr, Dice& dice) {
    // The ceiling beam with its pegs and hanging bundles of drying herbs and a spare map.
    cairo_rectangle(cr, 0, 0, W, 64);
    verticalFill(cr, 0, 64, {{0, color::night, 1}, {0.7, kBeam, 1}, {1, mix(kBeam, kWallLit, 0.35), 1}});
    for (int i = 0; i < 40; ++i) {
        double x = dice.range(0, W), y = dice.range(6, 58);
        setColor(cr, kWood, 0.4);
        cairo_set_line_width(cr, 1.2);
        cairo_move_to(cr, x, y);
        // Each grain stroke starts at a random point and runs 100 to 200 px to the right with a
        // slight wave. Strokes that run past the canvas edge are clipped by cairo.
        cairo_curve_to(cr, x + 40, y + 2, x + 80, y - 2, x + dice.range(100, 200), y + 1);
        cairo_stroke(cr);
    }
    for (double x : {430.0, 1150.0}) {
        cairo_rectangle(cr, x, 0, 34, 600);
        horizontalFill(cr, x, x + 34, {{0, kBeam, 1}, {0.5, mix(kBeam, kWood, 0.5), 1}, {1, kBeam, 1}});
        // Pegs sit at y 80, 170, … 530. The loop stops before 600, where the posts end, so each
        // post gets six pegs.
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
            // Stalks hang around straight down (kPi/2 in the y-down frame), spread up to 0.4 rad
            // either way and 40 to 80 px long, all fanning from the string's end at y 96.
            double a = kPi / 2 + dice.range(-0.4, 0.4), len = dice.range(40, 80);
            // i % 3 is zero on stalks 0, 3, 6, 9 and 12, which lean toward gold. The rest lean
            // toward night, so a few lighter stalks catch the lamp.
            setColor(cr, mix(kLeaf, i % 3 ? color::night : color::gold, 0.3), 0.9);
            cairo_set_line_width(cr, dice.range(2, 4));
            cairo_move_to(cr, x, 96);
            cairo_line_to(cr, x + std::cos(a) * len, 96 + std::sin(a) * len);
            cairo_stroke(cr);
        }
        // The rose tie is drawn last so it covers the point where the stalks meet the string.
        setColor(cr, color::rose);
        cairo_rectangle(cr, x - 5, 92, 10, 8);
        cairo_fill(cr);
    }
}

// A map rolled up and lying on a shelf, seen end on: a spiral of paper and its ribbon.
void rolledMapEnd(cairo_t* cr, double x, double y, double r, uint32_t paper, uint32_t ribbon) {
    // Draws, in order: a shadow offset slightly right and down, the paper disc, the concentric
    // turns of the roll, a dark hollow core, and a ribbon band on the left rim.
    glow(cr, x + 2, y + 3, r * 1.2, {{0, color::night, 0.5}, {1, color::night, 0}});
    setColor(cr, paper);
    cairo_arc(cr, x, y, r, 0, 2 * kPi);
    cairo_fill(cr);
    setColor(cr, mix(paper, color::amber, 0.5), 0.8);
    cairo_set_line_width(cr, 1);
    // Rings run from a quarter of r outward in steps of 0.22 r, so for r = 18 the radii are 4.5,
    // 8.46, 12.42 and 16.38: four turns. Each ring is shifted right by a tenth of its distance
    // from the rim, so the turns crowd leftward like a loose spiral.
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

// Draws the left bookcase: its dark back, then five shelves holding map rolls (shelves 0, 2 and 4)
// or a row of books (shelves 1 and 3), with a board under each. A globe goes on top, and the side
// posts come last so they cover every shelf's ends.
void paintShelves(cairo_t* cr, Dice& dice) {
    const double x0 = 0, x1 = 390;
    // Frame and back.
    cairo_rectangle(cr, x0, 70, x1 - x0, 700);
    horizontalFill(cr, x0, x1, {{0, color::night, 1}, {1, mix(kWoodDark, color::night, 0.4), 1}});
    const uint32_t papers[] = {color::cream, color::parchment, 0xE8D2A8, 0xF2E6C8};
    const uint32_t ribbons[] = {color::rose, color::gold, color::sky, 0x9BC49A, color::lilac};
    const uint32_t spines[] = {0x7A3E48, 0x35507A, 0x4F6B48, 0x8A6A2E, 0x5A3F6E, 0x9A5A3A};
    double shelfY[] = {200, 330, 460, 590, 720};
    for (int s = 0; s < 5; ++s) {
        double y = shelfY[s];
        // The space above a shelf reaches up to the previous board, which is 14 px thick. For the
        // top shelf it reaches up to y 86, just under the frame's top.
        double top = s == 0 ? 86 : shelfY[s - 1] + 14;
        // Each shelf holds something different: a pyramid of rolled maps, books, tubes.
        if (s == 0 || s == 2 || s == 4) {
            // Rolls are 18 px on the top shelf, 22 px on the middle shelf and 16 px on the bottom
            // shelf.
            double r = s == 0 ? 18 : s == 2 ? 22 : 16;
            int row = 0;
            // Rows stack upward 1.75 r apart and stop when the next roll would rise above the
            // space, or after four rows. For shelf 2 (y 460, r 22, top 344) rows sit at 438 and
            // 399.5; the next, at 361, is not above 366, so there are two rows. The top shelf gets
            // three.
            for (double yy = y - r; yy > top + r && row < 4; yy -= r * 1.75, ++row) {
                // Each row ends r earlier than the row below, and starts r later (see the next
                // line), so rolls rest in the gaps of the row beneath as a pyramid. The top shelf
                // stops at x 190 to leave room for the globe.
                double xEnd = (s == 0 ? 190 : x1 - 30) - r * row;
                for (double xx = 24 + r + row * r; xx < xEnd; xx += r * 2.05) {
                    // About one roll in ten is left out so the stack looks used.
                    if (dice.unit() < 0.1) continue;
                    // Roll size varies down to 85 % of r. Paper and ribbon are picked by scaling
                    // unit() by each table's length, which keeps the index in range only while
                    // unit() stays below one.
                    rolledMapEnd(cr, xx, yy, r * dice.range(0.85, 1.0), papers[int(dice.unit() * 4)],
                                 ribbons[int(dice.unit() * 5)]);
                }
            }
        } else {
            double x = 24;
            while (x < x1 - 40) {
                double bw = dice.range(14, 30), bh = dice.range(70, 112);
                // About one book in eight leans. It is rotated 0.25 rad about its bottom-left
                // corner and followed by a 30 px gap to lean into.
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
                // Upright spines are darker at both edges than at 40 % across, so they read as
                // rounded. Two gold bands mark the head and the foot.
                horizontalFill(cr, x, x + bw, {{0, mix(c, color::night, 0.4), 1}, {0.4, c, 1}, {1, mix(c, color::night, 0.5), 1}});
                setColor(cr, color::gold, 0.7);
                cairo_rectangle(cr, x + 2, y - bh + 12, bw - 4, 3);
                cairo_rectangle(cr, x + 2, y - 18, bw - 4, 3);
                cairo_fill(cr);
                x += bw + 1;
            }
        }
        // The board.
        cairo_rectangle(cr, x0, y, x1 - x0 + 10, 14);
        verticalFill(cr, y, y + 14, {{0, mix(kWood, color::gold, 0.35), 1}, {1, kWoodDark, 1}});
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
    // An open arc from -0.9 kPi to 0.4 kPi, 6 px outside the globe's radius, forms the meridian
    // ring.
    cairo_arc(cr, gx, gy, 50, -kPi * 0.9, kPi * 0.4);
    cairo_stroke(cr);
    // Side posts.
    for (double x : {x0, x1 - 8}) {
        cairo_rectangle(cr, x, 70, 18, 700);
        horizontalFill(cr, x, x + 18, {{0, kWoodDark, 1}, {0.5, mix(kWood, color::gold, 0.25), 1}, {1, kWoodDark, 1}});
    }
}

// Inside a circular clip it paints the dusk sky, stars, clouds, far shore with castle, and the
// lake with glints and a boat. After the clip is lifted it adds the frame, sashes and sill with a
// flower pot and candle. The frame must come after the restore or its outer ring would be clipped
// away.
void paintLakeWindow(cairo_t* cr, Dice& dice) {
    const double cx = 790, cy = 310, r = 200;
    // The deep reveal of the wall around the window.
    glow(cr, cx, cy, r + 60, {{0.7, color::night, 0.6}, {1, color::night, 0}});
    cairo_save(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    cairo_clip(cr);
    // The horizon sits 50 px below the window's centre. The sky above it and the lake below it
    // both measure from this line.
    const double horizon = cy + 50;
    cairo_rectangle(cr, cx - r, cy - r, 2 * r, horizon - cy + r);
    verticalFill(cr, cy - r, horizon,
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
    verticalFill(cr, horizon, cy + r, {{0, 0xE8B08E, 1}, {0.3, 0x8E6E9E, 1}, {1, color::indigo, 1}});
    for (int i = 0; i < 70; ++i) {
        // Squaring t packs the glints toward the horizon, and both their width and brightness
        // follow t. At t = 0.5 a streak lies 41.5 px below the horizon with alpha 0.35. Near t = 1
        // streaks lie lower, wider and fainter.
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
    // Ends the circular clip; everything after this draws over the wall around the window.
    cairo_restore(cr);
    // The frame: a thick wooden ring and the cross of the sashes.
    cairo_set_line_width(cr, 26);
    setColor(cr, kWoodDark);
    cairo_arc(cr, cx, cy, r + 10, 0, 2 * kPi);
    cairo_stroke(cr);
    cairo_set_line_width(cr, 4);
    setColor(cr, mix(kWood, color::gold, 0.45));
    // A partial arc of lighter wood runs around the lower half outside the ring, and a faint gold
    // arc follows just inside it, as highlights on the frame.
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
    // An inner ring at 0.45 r crosses the sashes, dividing the window into eight panes.
    cairo_arc(cr, cx, cy, r * 0.45, 0, 2 * kPi);
    cairo_stroke(cr);
    // Sill with a flower pot and a candle.
    cairo_rectangle(cr, cx - r - 40, cy + r + 20, 2 * r + 80, 18);
    verticalFill(cr, cy + r + 20, cy + r + 38, {{0, mix(kWood, color::gold, 0.4), 1}, {1, kWoodDark, 1}});
    // The pot is a trapezoid 52 px wide at its rim and 40 px at the sill. Leaves and flowers grow
    // from the centre of its rim.
    double px = cx - 130, py = cy + r + 20;
    cairo_move_to(cr, px - 26, py - 46);
    cairo_line_to(cr, px + 26, py - 46);
    cairo_line_to(cr, px + 20, py);
    cairo_line_to(cr, px - 20, py);
    cairo_close_path(cr);
    horizontalFill(cr, px - 26, px + 26, {{0, 0x8A4A3A, 1}, {0.5, 0xC07A5A, 1}, {1, 0x7A3E30, 1}});
    for (int i = 0; i < 18; ++i) {
        // Stems fan upward around -kPi/2, spread up to 1.1 rad either way. Each stem gets a leaf
        // at its tip, and every fourth also gets a rose bloom with a gold centre 4 px above the
        // tip.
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
    // The candle stands 150 px right of the window's centre. Its glow is drawn first so the wax
    // and flame sit on top of it.
    double kx = cx + 150, ky = cy + r + 20;
    glow(cr, kx, ky - 62, 70, {{0, kLampCore, 0.6}, {0.3, kLamp, 0.25}, {1, kLamp, 0}});
    cairo_rectangle(cr, kx - 9, ky - 50, 18, 50);
    horizontalFill(cr, kx - 9, kx + 9, {{0, color::parchment, 1}, {0.4, color::cream, 1}, {1, 0xC8B898, 1}});
    setColor(cr, kLampCore);
    // The flame is a teardrop made of two mirrored curves, from its tip 78 px above the sill down
    // to 54 px above it.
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
    // The sheet is drawn in its own frame: move to its centre, rotate by tilt, then move back by
    // half its size. The local origin is then its top-left corner, and the rotation turns it about
    // its centre.
    cairo_save(cr);
    cairo_translate(cr, x + w / 2, y + h / 2);
    cairo_rotate(cr, tilt);
    cairo_translate(cr, -w / 2, -h / 2);
    setColor(cr, color::night, 0.4);
    // The shadow is the same rectangle offset by (5, 6) inside the rotated frame, so it tilts with
    // the sheet.
    cairo_rectangle(cr, 5, 6, w, h);
    cairo_fill(cr);
    cairo_rectangle(cr, 0, 0, w, h);
    verticalFill(cr, 0, h, {{0, color::cream, 1}, {1, mix(color::parchment, color::amber, 0.2), 1}});
    // The stain count scales with area: a 180 by 130 sheet gets 195 specks.
    speckle(cr, dice, 4, 4, w - 8, h - 8, int(w * h / 120), color::amber, 0.15);
    cairo_set_line_width(cr, 2);
    setColor(cr, color::ink, 0.7);
    // kind 0 draws a coast, kind 1 hills and a forest, and any other value a compass rose.
    if (kind == 0) {
        // A coastline with the sea hatched.
        cairo_move_to(cr, w * 0.1, h * 0.2);
        // Eight segments each step right by a tenth of the width and down by 8 % of the height,
        // jittered up to 12 px, ending 90 % of the way across.
        for (int i = 1; i <= 8; ++i)
            cairo_line_to(cr, w * (0.1 + 0.1 * i), h * (0.2 + 0.08 * i) + dice.range(-12, 12));
        cairo_stroke(cr);
        setColor(cr, color::sky);
        // Hatch lines start 15 % across and each row grows 8 % of the width longer, filling the
        // sea below the coast as a wedge.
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
            // Six trees spread across the sheet, with alternate ones set 8 % of the height lower.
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
            // Eight points at quarter-kPi steps. Odd points, the diagonals, are 55 % as long and
            // amber instead of ink. Each point is a thin triangle from the centre out to its tip,
            // via a spot 0.2 rad to one side at 30 % of its length.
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
    // Undoes the tilt and translation for the caller.
    cairo_restore(cr);
}

// Paints the right wall: three pinned sheets, a cabinet of fourteen drawers, a pendulum clock, and
// the hanging brass lamp on its cord from the ceiling beam.
void paintRightWall(cairo_t* cr, Dice& dice) {
    pinnedSheet(cr, dice, 1210, 110, 180, 130, -0.06, 0);
    pinnedSheet(cr, dice, 1030, 150, 110, 140, 0.05, 2);
    pinnedSheet(cr, dice, 1230, 280, 150, 110, 0.04, 1);
    // A cabinet of little drawers with brass pulls and paper labels.
    const double x0 = 1440, y0 = 150, cw = 170, ch = 460;
    cairo_rectangle(cr, x0, y0, cw, ch);
    horizontalFill(cr, x0, x0 + cw, {{0, kWoodDark, 1}, {0.3, mix(kWood, color::gold, 0.3), 1}, {1, kWoodDark, 1}});
    // Seven rows of two drawers, each 70 by 56 px on a 76 by 64 grid. The last row ends at 12 +
    // 6·64 + 56 = 452 px, inside the cabinet's 460 px height. Each lower row blends in a little
    // more gold.
    for (int r = 0; r < 7; ++r)
        for (int c = 0; c < 2; ++c) {
            double dx = x0 + 10 + c * 76, dy = y0 + 12 + r * 64;
            cairo_rectangle(cr, dx, dy, 70, 56);
            verticalFill(cr, dy, dy + 56, {{0, mix(kWood, color::gold, 0.25 + 0.05 * r), 1}, {1, kWood, 1}});
            setColor(cr, color::night, 0.5);
            cairo_set_line_width(cr, 1.5);
            cairo_rectangle(cr, dx, dy, 70, 56);
            cairo_stroke(cr);
            setColor(cr, color::cream, 0.85);
            cairo_rectangle(cr, dx + 18, dy + 10, 34, 14);
            cairo_fill(cr);
            setColor(cr, color::ink, 0.5);
            // Each label's ink line has a random length from 12 to 26 px, so no two labels read
            // alike.
            cairo_rectangle(cr, dx + 22, dy + 15, dice.range(12, 26), 2);
            cairo_fill(cr);
            glow(cr, dx + 35, dy + 38, 7, {{0, 0xFFF0C0, 1}, {0.6, color::gold, 1}, {1, color::amber, 0.8}});
        }
    // A pendulum clock on the wall between the sheets and the cabinet.
    const double kx = 1180, ky = 470;
    cairo_rectangle(cr, kx - 40, ky - 60, 80, 180);
    horizontalFill(cr, kx - 40, kx + 40, {{0, kWoodDark, 1}, {0.5, kWood, 1}, {1, kWoodDark, 1}});
    glow(cr, kx, ky - 10, 34, {{0, color::cream, 1}, {0.85, color::parchment, 1}, {0.9, color::gold, 1}, {1, color::amber, 1}});
    setColor(cr, color::ink);
    cairo_set_line_width(cr, 3);
    // The hour and minute hands start from the face's centre. Twelve dots sit around it every
    // kPi/6 on a 27 px radius.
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
    // The pendulum rod runs from 30 px below the face's centre to a bob 96 px below it, swung 12
    // px to the right.
    cairo_move_to(cr, kx, ky + 30);
    cairo_line_to(cr, kx + 12, ky + 90);
    cairo_stroke(cr);
    glow(cr, kx + 12, ky + 96, 11, {{0, 0xFFF0C0, 1}, {0.7, color::gold, 1}, {1, color::amber, 1}});
    // The hanging brass lamp over the desk.
    setColor(cr, color::ink);
    cairo_set_line_width(cr, 2);
    // The cord drops from the beam's lower edge at y 64 to the shade at y 180. The shade is a dome
    // curve over a trapezoid, and the small glow under it marks the bulb.
    cairo_move_to(cr, 980, 64);
    cairo_line_to(cr, 980, 180);
    cairo_stroke(cr);
    glow(cr, 980, 210, 120, {{0, kLampCore, 0.5}, {0.3, kLamp, 0.2}, {1, kLamp, 0}});
    cairo_move_to(cr, 950, 200);
    cairo_curve_to(cr, 950, 180, 1010, 180, 1010, 200);
    cairo_line_to(cr, 1000, 236);
    cairo_line_to(cr, 960, 236);
    cairo_close_path(cr);
    horizontalFill(cr, 950, 1010, {{0, color::amber, 1}, {0.4, 0xFFE6A0, 1}, {1, 0x8A5A2A, 1}});
    glow(cr, 980, 240, 14, {{0, color::white, 1}, {1, kLamp, 0}});
}

// The unrolled picture-map: the lake, the town, the castle, the forest and the cove, with a
// dotted road through them; its two ends still rolled.
void paintDeskMap(cairo_t* cr, Dice& dice) {
    // The map is 780 by 300 px. It is drawn in a frame centred on (800, 900), rotated by -0.025
    // rad, then shifted by half its size so local (0, 0) is its top-left corner. Every shape up to
    // the restore uses these local map coordinates.
    const double mw = 780, mh = 300;
    cairo_save(cr);
    cairo_translate(cr, 800, 900);
    cairo_rotate(cr, -0.025);
    cairo_translate(cr, -mw / 2, -mh / 2);
    setColor(cr, color::night, 0.45);
    cairo_rectangle(cr, 10, 14, mw, mh);
    cairo_fill(cr);
    cairo_rectangle(cr, 0, 0, mw, mh);
    horizontalFill(cr, 0, mw, {{0, mix(color::parchment, color::amber, 0.25), 1}, {0.5, color::cream, 1}, {1, mix(color::parchment, color::gold, 0.35), 1}});
    speckle(cr, dice, 10, 6, mw - 20, mh - 12, 900, color::amber, 0.14);
    // The lake and its town.
    ellipsePath(cr, 300, 150, 120, 62);
    verticalFill(cr, 90, 210, {{0, color::sky, 0.8}, {1, mix(color::sky, color::violet, 0.3), 0.8}});
    setColor(cr, color::ink, 0.55);
    cairo_set_line_width(cr, 2);
    ellipsePath(cr, 300, 150, 120, 62);
    cairo_stroke(cr);
    for (int i = 0; i < 9; ++i) {
        // Nine house icons along the lake's lower shore, in three staggered rows (i % 3) with
        // alternating roof colours.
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
        // Sixteen trees in rows of five, 24 px apart; a new row starts with every fifth tree.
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
    // Dashes of 6 px on and 8 px off draw the road. The dash is cleared right after the stroke so
    // the frame and compass stay solid.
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
        // Four points, starting straight up (-kPi/2); only the first, north, is red.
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
        horizontalFill(cr, ex - 22, ex + 22, {{0, mix(color::parchment, color::amber, 0.5), 1}, {0.35, color::cream, 1}, {1, mix(color::parchment, color::ink, 0.35), 1}});
        setColor(cr, color::rose);
        cairo_rectangle(cr, ex - 22, ey - 10, 44, 12);
        cairo_fill(cr);
    }
}

void paintDesk(cairo_t* cr, Dice& dice) {
    // The desk is a trapezoid, 20 px in from each side at kDeskTop and flaring 200 px past each
    // side at the bottom, so its sides recede toward the wall.
    cairo_move_to(cr, 20, kDeskTop);
    cairo_line_to(cr, W - 20, kDeskTop);
    cairo_line_to(cr, W + 200, H);
    cairo_line_to(cr, -200, H);
    cairo_close_path(cr);
    verticalFill(cr, kDeskTop, H, {{0, mix(kWood, color::gold, 0.3), 1}, {0.4, kWood, 1}, {1, mix(kWood, color::night, 0.55), 1}});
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
        // Grain strokes are placed inside the trapezoid using its left edge and width at the
        // stroke's depth k: at k = 0 the span is 20 to W-20, at k = 1 it is -200 to W+200. Strokes
        // lengthen with depth, from 30 px at the top edge to 90 px at the bottom.
        double t = dice.unit(), y = kDeskTop + dice.unit() * (H - kDeskTop);
        double k = (y - kDeskTop) / (H - kDeskTop);
        double x = (20 - 220 * k) + t * (W - 40 + 440 * k);
        // Two strokes in every three are dark; the third is gold and fainter.
        setColor(cr, i % 3 ? color::night : color::gold, i % 3 ? 0.18 : 0.12);
        cairo_set_line_width(cr, 1.2);
        cairo_move_to(cr, x, y);
        cairo_curve_to(cr, x + 2, y + 20, x - 2, y + 40, x + dice.range(-6, 6), y + 60 * (0.5 + k));
        cairo_stroke(cr);
    }
    setColor(cr, mix(kWood, color::gold, 0.55));
    // The thin lighter band along the desk's edge is drawn after the grain so no stroke crosses
    // it.
    cairo_rectangle(cr, 20, kDeskTop - 4, W - 40, 6);
    cairo_fill(cr);
    glow(cr, kLampX, kLampY + 120, 560, {{0, 0xFFE2A6, 0.35}, {0.4, color::gold, 0.12}, {1, color::gold, 0}});
}

// Paints the desk's left side: a jar of nine brushes, three inkpots with brass lids, a quill, and
// a stack of four books running off the left edge.
void paintInkAndBrushes(cairo_t* cr, Dice& dice) {
    // A jar of brushes.
    const double jx = 170, jy = 830;
    for (int i = 0; i < 9; ++i) {
        // Brushes fan upward around -kPi/2 in 0.1 rad steps, centred by i - 4, with slight jitter.
        // They are 130 to 190 px long from the jar's mouth.
        double a = -kPi / 2 + (i - 4) * 0.1 + dice.range(-0.04, 0.04), len = dice.range(130, 190);
        double ex = jx + std::cos(a) * len, ey = jy - 40 + std::sin(a) * len;
        setColor(cr, i % 3 == 0 ? 0x8A3A3A : i % 3 == 1 ? kWoodDark : 0x2E4A6A);
        cairo_set_line_width(cr, 6);
        cairo_move_to(cr, jx, jy - 40);
        cairo_line_to(cr, ex, ey);
        cairo_stroke(cr);
        setColor(cr, color::gold);
        cairo_set_line_width(cr, 7);
        // A 6 px gold ferrule is drawn back from each handle's tip. The bristle tuft is a closed
        // shape whose point reaches 24 px past the ferrule along the brush's angle.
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
    // The jar is drawn after the brushes so it covers their lower ends. The three cream curves
    // across it are glaze highlights.
    cairo_rectangle(cr, jx - 46, jy - 60, 92, 80);
    horizontalFill(cr, jx - 46, jx + 46, {{0, 0x2E3A66, 1}, {0.35, 0x6A7AB0, 1}, {1, 0x1E2244, 1}});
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
    // Each pot gets a soft shadow, an elliptical body filled by a radial gradient lit from 40 % of
    // r up and to the left, and a brass lid on top. The pattern can be destroyed right after the
    // fill because cairo keeps its own reference while the pattern is the source.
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
    // The feather's vane is two curves between the same end points, closed into a leaf shape. The
    // lilac rachis is stroked along it, starting just past its tip.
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
        // Books stack upward 34 px apart, each 8 px narrower than the one below. They start near x
        // -10, so their spines run off the canvas. The cream strip marks the page edges.
        double by = 1060 - i * 34, bx = -10 + dice.range(-8, 8);
        cairo_rectangle(cr, bx, by - 34, 150 - i * 8, 32);
        verticalFill(cr, by - 34, by, {{0, mix(covers[i], color::cream, 0.2), 1}, {1, covers[i], 1}});
        setColor(cr, color::cream, 0.9);
        cairo_rectangle(cr, bx + 140 - i * 8, by - 30, 6, 24);
        cairo_fill(cr);
    }
}

// Paints the lamp's large glow, its shadow, brass foot, glass chimney and flame. Then come the
// dividers, a magnifying glass, a ruler and two rolled maps. It takes no Dice, so every position
// here is fixed.
void paintLampAndTools(cairo_t* cr) {
    // The oil lamp: brass foot, glass chimney, flame.
    glow(cr, kLampX, kLampY, 260, {{0, 0xFFF3D6, 0.7}, {0.2, kLamp, 0.35}, {1, color::gold, 0}});
    ellipsePath(cr, kLampX, 800, 70, 16);
    setColor(cr, color::night, 0.5);
    cairo_fill(cr);
    // The brass foot is one closed shape: a wide base at y 796 narrows to a neck at 740, bulges
    // into the fount, and closes across the top at 680, where the chimney starts.
    cairo_move_to(cr, kLampX - 56, 796);
    cairo_curve_to(cr, kLampX - 50, 770, kLampX - 20, 770, kLampX - 14, 740);
    cairo_curve_to(cr, kLampX - 50, 730, kLampX - 50, 690, kLampX - 20, 680);
    cairo_line_to(cr, kLampX + 20, 680);
    cairo_curve_to(cr, kLampX + 50, 690, kLampX + 50, 730, kLampX + 14, 740);
    cairo_curve_to(cr, kLampX + 20, 770, kLampX + 50, 770, kLampX + 56, 796);
    cairo_close_path(cr);
    horizontalFill(cr, kLampX - 56, kLampX + 56, {{0, 0x8A5A2A, 1}, {0.3, 0xFFE6A0, 1}, {0.55, color::gold, 1}, {1, 0x6A4020, 1}});
    // The chimney rises from y 680 to 560, bellied at 640. It is filled translucent so the glow
    // behind shows through.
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
    // The magnifier's handle comes first and its ring-edged lens, centred at (1420, 1000), comes
    // after, so the lens covers the end of the handle.
    cairo_move_to(cr, 1470, 1040);
    cairo_line_to(cr, 1560, 1100);
    cairo_stroke(cr);
    glow(cr, 1420, 1000, 64, {{0, color::sky, 0.25}, {0.85, color::white, 0.2}, {0.9, color::gold, 1}, {1, color::amber, 1}});
    glow(cr, 1400, 985, 18, {{0, color::white, 0.6}, {1, color::white, 0}});
    // The ruler is drawn in a frame rotated 0.35 rad about its corner at (1280, 830). It has
    // thirty ticks 10 px apart; every fifth is 16 px tall and the rest are 8 px.
    cairo_save(cr);
    cairo_translate(cr, 1280, 830);
    cairo_rotate(cr, 0.35);
    cairo_rectangle(cr, 0, 0, 300, 30);
    verticalFill(cr, 0, 30, {{0, color::parchment, 1}, {1, mix(color::parchment, color::amber, 0.4), 1}});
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
        // Each lying roll is a 200 by 26 px cylinder with its rolled end at the left. The second
        // sits 30 px lower and 20 px further right.
        double y = 760 + i * 30, x = 1430 + i * 20;
        cairo_rectangle(cr, x, y - 13, 200, 26);
        verticalFill(cr, y - 13, y + 13, {{0, color::cream, 1}, {0.6, color::parchment, 1}, {1, mix(color::parchment, color::ink, 0.3), 1}});
        rolledMapEnd(cr, x, y, 13, color::cream, i ? color::sky : color::rose);
    }
}

// リナ's satchel hanging from a peg, and the master's map case from another.
void paintPegs(cairo_t* cr) {
    // Two pegs: x 560 holds the satchel and x 1062 the map case.
    for (double px : {560.0, 1062.0}) {
        setColor(cr, kWoodDark);
        cairo_arc(cr, px, 560, 7, 0, 2 * kPi);
        cairo_fill(cr);
    }
    setColor(cr, 0x5A3A2A);
    cairo_set_line_width(cr, 6);
    // The strap runs from the peg to both top corners of the satchel. It is drawn before the bag
    // so the bag covers its ends.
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
    horizontalFill(cr, 486, 646, {{0, 0x7A4A3A, 1}, {0.4, 0xB07A5A, 1}, {1, 0x5A3228, 1}});
    // The flap, its buckle and a rolled map peeking out.
    cairo_rectangle(cr, 600, 610, 18, 60);
    horizontalFill(cr, 600, 618, {{0, color::cream, 1}, {1, color::parchment, 1}});
    cairo_move_to(cr, 488, 640);
    cairo_line_to(cr, 638, 640);
    cairo_line_to(cr, 630, 690);
    cairo_curve_to(cr, 600, 700, 526, 700, 496, 690);
    cairo_close_path(cr);
    verticalFill(cr, 640, 700, {{0, 0xC0885F, 1}, {1, 0x8A5040, 1}});
    setColor(cr, color::rose, 0.8);
    cairo_set_line_width(cr, 2);
    double dash[] = {4, 4};
    // A 4 on, 4 off dash draws the flap's stitching; it is cleared right after so later strokes
    // are solid.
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
    // The map case is drawn in a frame at (1060, 660) rotated 1.1 rad, so the 160 px tube hangs
    // steeply from its strap. The brass caps sit just past each end.
    cairo_save(cr);
    cairo_translate(cr, 1060, 660);
    cairo_rotate(cr, 1.1);
    cairo_rectangle(cr, -80, -16, 160, 32);
    verticalFill(cr, -16, 16, {{0, 0x4A5A8A, 1}, {0.4, 0x7A8AB8, 1}, {1, 0x2A2E4E, 1}});
    for (double x : {-86.0, 74.0}) {
        cairo_rectangle(cr, x, -18, 12, 36);
        verticalFill(cr, -18, 18, {{0, 0xFFE6A0, 1}, {0.5, color::gold, 1}, {1, 0x6A4020, 1}});
    }
    cairo_restore(cr);
}

// Paints c01 back to front: wall, beams, window, right wall, shelves, pegs, desk, map, inks and
// brushes, lamp and tools. Then it adds a shadow over the near desk, the dust motes and darkened
// edges. Each step draws over the earlier ones, so this order decides what overlaps what.
void paint(cairo_t* cr) {
    // The painters share this Dice by reference in call order. Adding or removing a draw in one
    // painter changes the values every later painter receives.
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
    paintLampAndTools(cr);
    // The near half of the desk lies out of the lamp's reach.
    cairo_rectangle(cr, 0, 860, W, H - 860);
    verticalFill(cr, 860, H, {{0, color::night, 0}, {1, color::night, 0.4}});
    // Dust motes in the lamp light.
    for (int i = 0; i < 80; ++i) {
        // Taking the square root of unit() spreads the motes evenly over the disk's area instead
        // of crowding the centre. Scaling y by 0.7 squashes the cloud into an ellipse.
        double a = dice.range(0, 2 * kPi), r = std::sqrt(dice.unit()) * 500;
        double x = kLampX + std::cos(a) * r, y = kLampY + std::sin(a) * r * 0.7;
        setColor(cr, 0xFFF3D6, dice.range(0.2, 0.6));
        cairo_arc(cr, x, y, dice.range(0.8, 2), 0, 2 * kPi);
        cairo_fill(cr);
    }
    darkenEdges(cr, 0.45, color::night);
}

}  // namespace workshop

// ---------------------------------------------------------------------------------------
// c02: the market street in the morning, seen down its length: house fronts with shutters,
// balconies and hanging signs on both sides, stalls with striped awnings, fruit and flowers,
// cobbles, and the castle on its hill where the street opens at the far end.

namespace market {

// The street's projection. Later code places points through kView with three coordinates: across,
// height and depth. Sizes come from kView.scale at each depth.
constexpr View kView{800, 560, 700, 1.6};
// The house fronts stand at x = ±kWall. facade, stall, street and cobbles all use this value.
constexpr double kWall = 5;  // the house fronts stand this far either side of the middle
constexpr double kFar = 64;  // where the street opens onto the lake

// One house front along a side of the street, running in depth from z0 to z1 and rising to height.
// gable puts a gable on the front instead of eaves. balcony adds a first-floor balcony and drops
// the flower boxes. sign selects the sign's picture.
struct House {
    double z0, z1, height;
    uint32_t wall, shutter;
    bool gable, balcony;
    int sign;  // -1 none, else the picture on its sign
};

// The left side catches the morning sun; the right lies in cool shade.
uint32_t shade(uint32_t c, int side) { return side < 0 ? mix(c, 0xFFF0D0, 0.15) : mix(c, 0x6A6A9E, 0.38); }

// A round fruit, lit from the upper left.
void roundFruit(cairo_t* cr, double x, double y, double r, uint32_t c) {
    // The gradient's light centre sits 30 % of r up and left of the fruit's centre. Colour runs
    // from half white there, through the plain colour at mid radius, to an ink-darkened rim.
    cairo_pattern_t* g = cairo_pattern_create_radial(x - r * 0.3, y - r * 0.3, 0, x, y, r);
    addStop(g, 0, mix(c, color::white, 0.5));
    addStop(g, 0.5, c);
    addStop(g, 1, mix(c, color::ink, 0.35));
    cairo_set_source(cr, g);
    cairo_arc(cr, x, y, r, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

// Paints the sky above the street with its sun glow at the upper right, four clouds and nine
// birds. Where the street opens it adds the far shore strip from x 600 to 1000, the castle, and a
// pale band of water in front.
void sky(cairo_t* cr, Dice& dice) {
    cairo_rectangle(cr, 0, 0, W, kView.vy + 40);
    verticalFill(cr, 0, kView.vy + 40, {{0, 0x6E9CCB, 1}, {0.45, color::sky, 1}, {0.8, 0xE6EEF0, 1}, {1, 0xFBE8C8, 1}});
    glow(cr, 1150, 60, 600, {{0, 0xFFF6DC, 0.75}, {0.3, 0xFFF0C8, 0.3}, {1, 0xFFF0C8, 0}});
    cloud(cr, dice, 620, 170, 300, 50, color::white, 0xE8D8E8, 0.5);
    cloud(cr, dice, 960, 110, 260, 44, color::white, 0xEADCE6, 0.5);
    cloud(cr, dice, 800, 330, 200, 30, color::white, 0xF0D8D0, 0.5);
    cloud(cr, dice, 700, 420, 140, 18, 0xF8F4F0, 0xF6D3CF, 0.4);
    for (int i = 0; i < 9; ++i)
        bird(cr, 640 + dice.range(0, 340), 230 + dice.range(0, 180), dice.range(5, 11), color::indigo, 0.7);
    // Far shore of the lake, the hill and the castle where the street opens.
    cairo_move_to(cr, 600, kView.vy + 10);
    // The shore's top wavers 6 to 14 px above kView.vy, sampled every 10 px.
    for (double x = 600; x <= 1000; x += 10) cairo_line_to(cr, x, kView.vy - 6 - 8 * std::sin(x / 23.0));
    cairo_line_to(cr, 1000, kView.vy + 30);
    cairo_line_to(cr, 600, kView.vy + 30);
    cairo_close_path(cr);
    setColor(cr, 0x9AAAD0);
    cairo_fill(cr);
    castle(cr, dice, 830, kView.vy + 2, 0.42, 0x8C90C0, false);
    setColor(cr, 0xD8E6F0);
    cairo_rectangle(cr, 600, kView.vy + 2, 400, 12);
    cairo_fill(cr);
}

// What lies on the cobbles: the right houses' shadow, a puddle with the sky in it, fallen
// petals and a stray apple, and a gutter along each side.
void street(cairo_t* cr, Dice& dice) {
    // A quadrilateral from x 1.2 to the wall at depth 2, narrowing to x 3.5 to the wall at kFar,
    // so the shaded strip thins into the distance.
    kView.moveTo(cr, 1.2, 0, 2.0);
    kView.lineTo(cr, kWall, 0, 2.0);
    kView.lineTo(cr, kWall, 0, kFar);
    kView.lineTo(cr, 3.5, 0, kFar);
    cairo_close_path(cr);
    setColor(cr, 0x4A4275, 0.3);
    cairo_fill(cr);
    for (int side : {-1, 1}) {
        // Gutters run along x 3.1 to 3.4 on each side from depth 2 to kFar, laid a thousandth of a
        // unit above the ground.
        kView.flatRect(cr, side * 3.1, side * 3.4, 2.0, kFar, 0.001);
        setColor(cr, color::indigo, 0.3);
        cairo_fill(cr);
    }
    // The puddle is an ellipse centred 0.6 left of the middle at depth 3. The three white strokes
    // across it are reflected sky glints.
    ellipsePath(cr, kView.x(-0.6, 3.0), kView.y(0, 3.0), 150, 22);
    verticalFill(cr, kView.y(0, 3.0) - 22, kView.y(0, 3.0) + 22, {{0, color::sky, 0.8}, {1, 0xE6EEF0, 0.8}});
    setColor(cr, color::white, 0.6);
    cairo_set_line_width(cr, 2);
    for (int i = 0; i < 3; ++i) {
        cairo_move_to(cr, kView.x(-0.9, 3.0) + i * 40, kView.y(0, 3.0) - 8 + i * 7);
        cairo_line_to(cr, kView.x(-0.9, 3.0) + 60 + i * 40, kView.y(0, 3.0) - 8 + i * 7);
    }
    cairo_stroke(cr);
    for (int i = 0; i < 60; ++i) {
        // Petals fall anywhere from depth 2.1 to 9 and up to 2.4 either side. Their size comes
        // from kView.scale at their depth, so nearer petals are larger.
        double z = dice.range(2.1, 9), x = dice.range(-2.4, 2.4);
        double r = kView.scale(z) * 0.035;
        setColor(cr, i % 3 ? color::rose : color::blush, 0.9);
        ellipsePath(cr, kView.x(x, z), kView.y(0, z), r * 1.4, r * 0.6);
        cairo_fill(cr);
    }
    for (double x : {1.3, 1.55}) {
        // Two apples at depth 2.6, centred 0.07 above the ground so they sit on it rather than in
        // it.
        double z = 2.6, r = kView.scale(z) * 0.07, px = kView.x(x, z), py = kView.y(0.07, z);
        roundFruit(cr, px, py, r, 0xD84A4A);
    }
}

// A zinc bucket of cut flowers at (x, base), s pixels a metre.
void flowerBucket(cairo_t* cr, Dice& dice, double x, double base, double s, uint32_t bloom) {
    // The bucket is 0.34 wide and 0.36 tall in units of s. Every stem, leaf and bloom is sized
    // from s as well, so a bucket nearer the viewer scales as a whole.
    const double w = 0.34 * s, h = 0.36 * s;
    for (int i = 0; i < 22; ++i) {
        // Twenty-two stems rise around straight up with up to 0.7 rad of lean. Each tip carries a
        // five-petal bloom, cream on every fifth stem, and every third stem has a leaf near its
        // tip.
        double a = -kPi / 2 + dice.range(-0.7, 0.7), len = dice.range(0.35, 0.6) * s;
        double ex = x + std::cos(a) * len * 0.8, ey = base - h + std::sin(a) * len;
        setColor(cr, kLeaf);
        cairo_set_line_width(cr, std::max(1.0, s * 0.008));
        cairo_move_to(cr, x + dice.range(-w * 0.3, w * 0.3), base - h);
        cairo_line_to(cr, ex, ey);
        cairo_stroke(cr);
        if (i % 3 == 0) {
            ellipsePath(cr, ex - s * 0.03, ey + s * 0.06, s * 0.035, s * 0.015);
            cairo_fill(cr);
        }
        uint32_t c = i % 5 == 0 ? color::cream : bloom;
        double r = s * dice.range(0.03, 0.045);
        for (int k = 0; k < 5; ++k) {
            double pa = k * 2 * kPi / 5;
            setColor(cr, mix(c, color::white, dice.range(0, 0.3)));
            cairo_arc(cr, ex + std::cos(pa) * r * 0.7, ey + std::sin(pa) * r * 0.7, r * 0.65, 0, 2 * kPi);
            cairo_fill(cr);
        }
        setColor(cr, color::gold);
        cairo_arc(cr, ex, ey, r * 0.35, 0, 2 * kPi);
        cairo_fill(cr);
    }
    // The bucket body is drawn after the stems so it hides their lower ends. The two bands sit at
    // 20 % and 80 % down the taper.
    cairo_move_to(cr, x - w / 2, base - h);
    cairo_line_to(cr, x + w / 2, base - h);
    cairo_line_to(cr, x + w * 0.4, base);
    cairo_line_to(cr, x - w * 0.4, base);
    cairo_close_path(cr);
    horizontalFill(cr, x - w / 2, x + w / 2, {{0, 0x8A9AB0, 1}, {0.35, 0xE0E8F0, 1}, {1, 0x5A6A80, 1}});
    setColor(cr, 0x4A5A70);
    cairo_set_line_width(cr, std::max(1.0, s * 0.01));
    for (double t : {0.2, 0.8}) {
        cairo_move_to(cr, x - w * (0.5 - 0.1 * t), base - h * (1 - t));
        cairo_line_to(cr, x + w * (0.5 - 0.1 * t), base - h * (1 - t));
    }
    cairo_stroke(cr);
}

// Draws a barrel standing on base at x, with s pixels per metre: a soft ground shadow, a bulging
// body, seven stave lines, four hoops and the lid.
void barrel(cairo_t* cr, double x, double base, double s) {
    const double w = 0.55 * s, h = 0.85 * s;
    glow(cr, x, base, w * 0.9, {{0, color::night, 0.35}, {1, color::night, 0}});
    cairo_move_to(cr, x - w * 0.42, base);
    // The sides are curves whose control points push out to 56 % of w at mid height, while the top
    // and bottom are at 42 %; that gives the belly.
    cairo_curve_to(cr, x - w * 0.56, base - h * 0.35, x - w * 0.56, base - h * 0.65, x - w * 0.42, base - h);
    cairo_line_to(cr, x + w * 0.42, base - h);
    cairo_curve_to(cr, x + w * 0.56, base - h * 0.65, x + w * 0.56, base - h * 0.35, x + w * 0.42, base);
    cairo_close_path(cr);
    horizontalFill(cr, x - w * 0.56, x + w * 0.56, {{0, 0x5A3A2A, 1}, {0.3, 0xB07A50, 1}, {0.55, 0x9A6A44, 1}, {1, 0x4A3028, 1}});
    setColor(cr, color::night, 0.35);
    cairo_set_line_width(cr, 1.2);
    // Stave lines run from -0.36 to 0.36 in 0.12 steps, seven in all; the 0.37 bound keeps the
    // last one despite rounding. Each line bows out 30 % to follow the belly.
    for (double t = -0.36; t <= 0.37; t += 0.12) {
        cairo_move_to(cr, x + w * t, base);
        cairo_curve_to(cr, x + w * t * 1.3, base - h * 0.4, x + w * t * 1.3, base - h * 0.6, x + w * t, base - h);
    }
    cairo_stroke(cr);
    for (double t : {0.12, 0.3, 0.7, 0.88}) {
        // Each hoop's half width follows the belly. At t = 0.12 it is 0.42 + 0.14·sin(0.12 kPi),
        // about 0.47 of w; at mid height it would reach 0.56.
        double bulge = 0.42 + 0.14 * std::sin(t * kPi);
        cairo_rectangle(cr, x - w * bulge, base - h * t - s * 0.015, w * bulge * 2, s * 0.03);
        horizontalFill(cr, x - w * bulge, x + w * bulge, {{0, 0x3A3A4A, 1}, {0.35, 0x9A9AB0, 1}, {1, 0x2A2A3A, 1}});
    }
    ellipsePath(cr, x, base - h, w * 0.42, s * 0.06);
    setColor(cr, 0x8A5A3A);
    cairo_fill(cr);
}

// Adds a triangular gable: its peak stands 2.6 above the eaves at the house's middle depth. A tile
// band runs 0.1 higher than the peak and 0.2 past both ends, and a round window sits 0.9 above the
// eaves.
void gableRoof(cairo_t* cr, const House& h, double wx, int side) {
    double zm = (h.z0 + h.z1) / 2;
    kView.moveTo(cr, wx, h.height, h.z0);
    kView.lineTo(cr, wx, h.height + 2.6, zm);
    kView.lineTo(cr, wx, h.height, h.z1);
    cairo_close_path(cr);
    setColor(cr, shade(h.wall, side));
    cairo_fill(cr);
    // The roof's edge, a band of tiles following the gable.
    setColor(cr, shade(kTile, side));
    // The tile band's width follows the scale at the house's middle depth, with a 2 px floor so
    // far gables keep a visible edge.
    cairo_set_line_width(cr, std::max(2.0, kView.scale(zm) * 0.25));
    kView.moveTo(cr, wx, h.height - 0.1, h.z0 - 0.2);
    kView.lineTo(cr, wx, h.height + 2.7, zm);
    kView.lineTo(cr, wx, h.height - 0.1, h.z1 + 0.2);
    cairo_stroke(cr);
    // A round attic window.
    double cx = kView.x(wx, zm), cy = kView.y(h.height + 0.9, zm), r = kView.scale(zm) * 0.35;
    // The fill is preserved so the wooden rim can be stroked around the same ellipse.
    ellipsePath(cr, cx, cy, r * 0.6, r);  // a round window seen at a slant
    setColor(cr, shade(color::sky, side));
    cairo_fill_preserve(cr);
    setColor(cr, kWoodDark);
    cairo_set_line_width(cr, std::max(1.0, r * 0.2));
    cairo_stroke(cr);
}

// Paints one house front on the wall at x = side·kWall. Order matters: wall and plaster, plinth,
// timber edges, gable or eaves, windows with shutters and flower boxes, the door, then the balcony
// and sign. Those last two stand out from the wall and must be drawn over it.
void facade(cairo_t* cr, Dice& dice, const House& h, int side) {
    const double wx = side * kWall;
    // The wall, with plaster texture and a darker plinth.
    kView.wallRect(cr, wx, h.z0, h.z1, 0, h.height);
    // The wall's gradient runs top to bottom at the z0 end. The wall is then clipped to itself so
    // the plaster specks stay on it.
    uint32_t wall = shade(h.wall, side);
    verticalFill(cr, kView.y(h.height, h.z0), kView.y(0, h.z0), {{0, mix(wall, color::white, 0.1), 1}, {1, mix(wall, color::ink, 0.15), 1}});
    cairo_save(cr);
    kView.wallRect(cr, wx, h.z0, h.z1, 0, h.height);
    cairo_clip(cr);
    double xa = kView.x(wx, h.z0), xb = kView.x(wx, h.z1);
    double ya = kView.y(h.height, h.z0), yb = kView.y(0, h.z0);
    // Specks scale with the front's on-screen area: one dark speck per 500 px² and one light speck
    // per 700 px².
    double area = std::abs(xb - xa) * (yb - ya);
    speckle(cr, dice, std::min(xa, xb), ya, std::abs(xb - xa), yb - ya, int(area / 500), color::ink, 0.12);
    speckle(cr, dice, std::min(xa, xb), ya, std::abs(xb - xa), yb - ya, int(area / 700), color::white, 0.15);
    cairo_restore(cr);
    kView.wallRect(cr, wx, h.z0, h.z1, 0, 0.6);
    setColor(cr, shade(0x8A7A8A, side));
    cairo_fill(cr);
    // Timber edges between the houses.
    for (double z : {h.z0, h.z1}) {
        // Dark timber strips 0.18 deep, one starting at z0 and one at z1, mark the joins with the
        // neighbouring houses.
        kView.wallRect(cr, wx, z, z + 0.18, 0, h.height);
        setColor(cr, shade(kWoodDark, side));
        cairo_fill(cr);
    }
    if (h.gable) gableRoof(cr, h, wx, side);
    // The eaves: the dark underside of the roof, then its tile edge.
    if (!h.gable) {
        // wx - side·0.7 moves inward toward the middle of the street on either side, so the eaves
        // always project over the street.
        double out = wx - side * 0.7;
        kView.moveTo(cr, wx, h.height, h.z0);
        kView.lineTo(cr, wx, h.height, h.z1);
        kView.lineTo(cr, out, h.height - 0.25, h.z1);
        kView.lineTo(cr, out, h.height - 0.25, h.z0);
        cairo_close_path(cr);
        setColor(cr, shade(kWoodDark, side));
        cairo_fill(cr);
        kView.wallRect(cr, out, h.z0 - 0.2, h.z1 + 0.2, h.height - 0.45, h.height - 0.2);
        setColor(cr, shade(kTile, side));
        cairo_fill(cr);
    }
    // Windows with shutters on each upper floor, and a door below.
    const double width = h.z1 - h.z0;
    // Windows per floor: the front's length divided by 1.9, at least one. A 4.5-long house gets
    // two; the 20-long house at the far end gets ten.
    int across = std::max(1, int(width / 1.9));
    // Floors start at 3.3 and repeat every 3 while floor + 1.6 stays under the eaves. A height of
    // 11 gives floors at 3.3, 6.3 and 9.3; a height of 10 gives only the first two.
    for (double floor = 3.3; floor + 1.6 < h.height; floor += 3) {
        for (int i = 0; i < across; ++i) {
            // Each window is 0.8 wide and centred in an equal slice of the front. The upper 0.6 of
            // the pane gets a white wash, stronger on the left side.
            double zc = h.z0 + (i + 0.5) * width / across;
            double z0 = zc - 0.4, z1 = zc + 0.4;
            kView.wallRect(cr, wx, z0, z1, floor, floor + 1.5);
            setColor(cr, shade(0xB8D4EE, side));
            cairo_fill(cr);
            kView.wallRect(cr, wx, z0, z1, floor + 0.9, floor + 1.5);
            setColor(cr, color::white, side < 0 ? 0.45 : 0.2);
            cairo_fill(cr);
            kView.wallRect(cr, wx, z0 - 0.12, z1 + 0.12, floor - 0.15, floor);
            setColor(cr, shade(color::cream, side));
            cairo_fill(cr);
            setColor(cr, shade(kWoodDark, side));
            cairo_set_line_width(cr, std::max(1.0, kView.scale(zc) * 0.06));
            kView.moveTo(cr, wx, floor, zc);
            kView.lineTo(cr, wx, floor + 1.5, zc);
            cairo_stroke(cr);
            // A 0.38-wide shutter stands on each side of each window: one ends 0.02 short of the
            // pane, the other starts 0.04 past it. Slats run every 0.25.
            for (double sz : {z0 - 0.42, z1 + 0.04}) {
                kView.wallRect(cr, wx, sz, sz + 0.38, floor, floor + 1.5);
                setColor(cr, shade(h.shutter, side));
                cairo_fill(cr);
                setColor(cr, shade(mix(h.shutter, color::ink, 0.4), side));
                cairo_set_line_width(cr, std::max(0.8, kView.scale(zc) * 0.03));
                for (double sh = floor + 0.25; sh < floor + 1.5; sh += 0.25) {
                    kView.moveTo(cr, wx, sh, sz + 0.05);
                    kView.lineTo(cr, wx, sh, sz + 0.33);
                }
                cairo_stroke(cr);
            }
            // Flower boxes under the lower windows.
            if (floor < 4 && !h.balcony) {
                kView.wallRect(cr, wx - side * 0.25, z0 - 0.1, z1 + 0.1, floor - 0.35, floor - 0.05);
                setColor(cr, shade(0x8A5A3A, side));
                cairo_fill(cr);
                for (int k = 0; k < 7; ++k) {
                    // Seven blooms per box, 0.15 apart from the window's left edge, each raised up
                    // to 0.25 above the box top at random.
                    double fz = z0 + k * 0.15, fh = floor - 0.05 + dice.range(0, 0.25);
                    double fr = kView.scale(fz) * 0.09;
                    setColor(cr, shade(k % 2 ? kLeaf : (k % 3 ? color::rose : 0xE06A6A), side));
                    cairo_arc(cr, kView.x(wx - side * 0.3, fz), kView.y(fh, fz), fr, 0, 2 * kPi);
                    cairo_fill(cr);
                }
            }
        }
    }
    // The door.
    double dz = h.z0 + width * (h.sign >= 0 ? 0.3 : 0.5);
    kView.wallRect(cr, wx, dz - 0.5, dz + 0.5, 0, 2.2);
    setColor(cr, shade(mix(h.shutter, kWoodDark, 0.5), side));
    cairo_fill(cr);
    kView.wallRect(cr, wx, dz - 0.6, dz + 0.6, 2.2, 2.4);
    setColor(cr, shade(color::cream, side));
    cairo_fill(cr);
    glow(cr, kView.x(wx, dz + 0.3), kView.y(1.1, dz), std::max(1.5, kView.scale(dz) * 0.06),
         {{0, color::gold, 1}, {1, color::amber, 1}});
    // A balcony on the first floor with its railing and flower pots.
    if (h.balcony) {
        // The balcony floor sits at 3.05, just below the first-floor windows at 3.3. It is inset
        // 0.4 from each end and juts 0.9 into the street; its rail is 1 high with a baluster every
        // 0.25.
        double b0 = h.z0 + 0.4, b1 = h.z1 - 0.4, out = wx - side * 0.9, base = 3.05;
        kView.moveTo(cr, wx, base, b0);
        kView.lineTo(cr, wx, base, b1);
        kView.lineTo(cr, out, base, b1);
        kView.lineTo(cr, out, base, b0);
        cairo_close_path(cr);
        setColor(cr, shade(0xC8B8A8, side));
        cairo_fill(cr);
        kView.wallRect(cr, out, b0, b1, base - 0.2, base);
        setColor(cr, shade(0x9A8A8A, side));
        cairo_fill(cr);
        setColor(cr, shade(color::ink, side));
        cairo_set_line_width(cr, std::max(1.0, kView.scale(b0) * 0.04));
        // The + 0.01 lets the last baluster land on b1 despite rounding in the 0.25 steps.
        for (double z = b0; z <= b1 + 0.01; z += 0.25) {
            kView.moveTo(cr, out, base, z);
            kView.lineTo(cr, out, base + 1, z);
        }
        kView.moveTo(cr, out, base + 1, b0);
        kView.lineTo(cr, out, base + 1, b1);
        cairo_stroke(cr);
        // Plant pots stand every 0.8 along the rail, starting 0.3 in. Each is six blobs (three
        // leaf, three flower) jittered around a point 0.2 above the rail, with five ivy leaves
        // trailing below.
        for (double z = b0 + 0.3; z < b1; z += 0.8) {
            double r = kView.scale(z) * 0.22;
            double px = kView.x(out, z), py = kView.y(base + 1.2, z);
            for (int k = 0; k < 6; ++k) {
                setColor(cr, shade(k < 3 ? kLeaf : (k % 2 ? color::rose : color::blush), side));
                cairo_arc(cr, px + dice.range(-r, r), py + dice.range(-r, r * 1.5), r * 0.6, 0, 2 * kPi);
                cairo_fill(cr);
            }
            // Trailing ivy over the railing.
            setColor(cr, shade(kLeaf, side), 0.9);
            for (int k = 0; k < 5; ++k) {
                ellipsePath(cr, px + dice.range(-r, r), py + r * (1.5 + k * 0.6), r * 0.25, r * 0.18);
                cairo_fill(cr);
            }
        }
    }
    // A hanging sign on an iron bracket, facing down the street.
    if (h.sign >= 0) {
        // The sign hangs 75 % along the front on a bracket 3.9 up that reaches 1.3 into the
        // street, braced by a diagonal strut from 3.5 on the wall.
        double zc = h.z0 + width * 0.75;
        double bx = wx - side * 1.3;
        setColor(cr, shade(color::ink, side));
        cairo_set_line_width(cr, std::max(1.5, kView.scale(zc) * 0.05));
        kView.moveTo(cr, wx, 3.9, zc);
        kView.lineTo(cr, bx, 3.9, zc);
        kView.moveTo(cr, wx, 3.5, zc);
        kView.lineTo(cr, wx - side * 0.6, 3.9, zc);
        cairo_stroke(cr);
        double s = kView.scale(zc);
        // The board spans from 0.25 out to the bracket's end, and from 3.0 to 3.75 up. Its corners
        // are sorted with min and max because mirroring by side swaps which one lies further left.
        double x0 = kView.x(wx - side * 0.25, zc), x1 = kView.x(bx, zc);
        double top = kView.y(3.75, zc), bottom = kView.y(3.0, zc);
        double left = std::min(x0, x1), right = std::max(x0, x1);
        cairo_rectangle(cr, left, top, right - left, bottom - top);
        verticalFill(cr, top, bottom, {{0, shade(0xA07040, side), 1}, {1, shade(0x6A4A30, side), 1}});
        setColor(cr, shade(color::gold, side));
        cairo_set_line_width(cr, std::max(1.0, s * 0.03));
        cairo_rectangle(cr, left + s * 0.05, top + s * 0.05, right - left - s * 0.1, bottom - top - s * 0.1);
        cairo_stroke(cr);
        double cx = (left + right) / 2, cy = (top + bottom) / 2, r = s * 0.22;
        setColor(cr, shade(color::cream, side));
        // Values of 3 and above fall through to the default picture.
        switch (h.sign) {
        case 0:  // the baker's loaf
            ellipsePath(cr, cx, cy, r * 1.3, r * 0.7);
            setColor(cr, shade(0xE8B060, side));
            cairo_fill(cr);
            break;
        case 1:  // the fishmonger's fish
            ellipsePath(cr, cx - r * 0.2, cy, r, r * 0.45);
            cairo_fill(cr);
            cairo_move_to(cr, cx + r * 0.7, cy);
            cairo_line_to(cr, cx + r * 1.3, cy - r * 0.5);
            cairo_line_to(cr, cx + r * 1.3, cy + r * 0.5);
            cairo_fill(cr);
            break;
        case 2:  // the cobbler's boot
            cairo_rectangle(cr, cx - r * 0.5, cy - r, r * 0.6, r * 1.5);
            cairo_rectangle(cr, cx - r * 0.5, cy + r * 0.2, r * 1.3, r * 0.5);
            cairo_fill(cr);
            break;
        default:  // the inn's cup
            cairo_move_to(cr, cx - r * 0.6, cy - r * 0.7);
            cairo_line_to(cr, cx + r * 0.6, cy - r * 0.7);
            cairo_line_to(cr, cx + r * 0.4, cy + r * 0.7);
            cairo_line_to(cr, cx - r * 0.4, cy + r * 0.7);
            cairo_close_path(cr);
            setColor(cr, shade(color::gold, side));
            cairo_fill(cr);
            break;
        }
    }
}

// A market stall against one side of the street between depths z0 and z1. stripe colours both its
// awning and the checks of its table cloth; goods picks what lies on the table.
struct Stall {
    double z0, z1;
    uint32_t stripe;
    int goods;  // 0 fruit, 1 flowers, 2 bread, 3 cloth
};

// Lays goods along a table top at height h between x0 and x1. The length is split into equal slots
// about 0.75 long; each holds a basket of fruit or flowers, a pile of loaves, or three folded
// bolts of cloth.
void goodsPile(cairo_t* cr, Dice& dice, double x0, double x1, double z0, double z1, double h, int goods, int side) {
    const uint32_t fruit[] = {0xD84A4A, 0xF0A040, 0xE8D060, 0x9ACD5A, 0x8A4A9A};
    const uint32_t flowers[] = {color::rose, color::blush, color::gold, 0xE06A6A, color::lilac, color::cream};
    const uint32_t cloth[] = {color::sky, color::rose, color::gold, 0x9BC49A, color::lilac};
    // Baskets in a row along the table, each heaped with one kind of goods.
    int n = int((z1 - z0) / 0.75);
    for (int b = 0; b < n; ++b) {
        // Each slot gives up 0.06 at both ends so neighbouring baskets don't touch.
        double za = z0 + b * (z1 - z0) / n + 0.06, zb = za + (z1 - z0) / n - 0.12, zc = (za + zb) / 2;
        double s = kView.scale(zc);
        double cx = kView.x((x0 + x1) / 2, zc), cy = kView.y(h, zc);
        double rw = std::abs(kView.x(x1, zc) - kView.x(x0, zc)) * 0.42;
        // Fruit colour comes from (b + side + 5) % 5. The + 5 keeps the index non-negative when
        // side is -1 and b is 0, and the side term starts the two sides of the street on different
        // fruits.
        uint32_t kind = goods == 1 ? flowers[b % 6] : goods == 3 ? cloth[b % 5] : fruit[(b + side + 5) % 5];
        if (goods == 3) {
            // Folded bolts of cloth.
            for (int k = 0; k < 3; ++k) {
                // Three bolts stacked upward, each 0.12 of s high, each a different cloth colour.
                cairo_rectangle(cr, cx - rw, cy - s * 0.12 * (k + 1), rw * 2, s * 0.12);
                verticalFill(cr, cy - s * 0.12 * (k + 1), cy - s * 0.12 * k,
                         {{0, shade(cloth[(b + k) % 5], side), 1}, {1, shade(mix(cloth[(b + k) % 5], color::ink, 0.3), side), 1}});
            }
            continue;
        }
        if (goods == 2) {
            for (int k = 0; k < 4; ++k) {
                // Four loaves stacked upward in 0.05 steps, each shifted sideways at random and
                // baked a random shade between two browns.
                ellipsePath(cr, cx + dice.range(-rw * 0.5, rw * 0.5), cy - s * 0.1 - k * s * 0.05, rw * 0.5, s * 0.08);
                setColor(cr, shade(mix(0xE8B060, 0xA8682A, dice.unit()), side));
                cairo_fill(cr);
            }
            continue;
        }
        // Basket.
        ellipsePath(cr, cx, cy, rw, s * 0.1);
        setColor(cr, shade(0x9A6A3A, side));
        cairo_fill(cr);
        int count = goods == 1 ? 30 : 22;
        for (int k = 0; k < count; ++k) {
            double fx = cx + dice.range(-rw * 0.8, rw * 0.8);
            // heap is 1 at the basket's middle and falls to about 0.11 at 80 % of its half width,
            // so fruit lies highest in the centre. Flowers ignore heap and stand 0.1 to 0.55 high
            // on their own stems.
            double heap = 1 - std::abs(fx - cx) / (rw * 0.9);
            double fy = cy - s * (goods == 1 ? dice.range(0.1, 0.55) : dice.range(0.0, 0.25) * heap);
            double fr = s * (goods == 1 ? 0.06 : 0.085);
            if (goods == 1) {
                setColor(cr, shade(kLeaf, side));
                cairo_set_line_width(cr, std::max(0.8, s * 0.012));
                cairo_move_to(cr, cx, cy);
                cairo_line_to(cr, fx, fy);
                cairo_stroke(cr);
            }
            // In a flower basket every third bloom takes its colour from the flower table; the
            // rest share the basket's colour.
            uint32_t c = goods == 1 && k % 3 == 0 ? flowers[(b + k) % 6] : kind;
            roundFruit(cr, fx, fy, fr, shade(c, side));
        }
    }
}

// A wooden crate between x0 (against the stall) and x1, seen from its end and its side.
void crate(cairo_t* cr, Dice& dice, double x0, double x1, double z0, double z1, int side) {
    // Draws a crate 0.5 high: the face along the street at x1, its end at z0, three slats across
    // both, and sixteen fruits of one random kind resting 0.04 above the rim.
    const double h = 0.5;
    kView.wallRect(cr, x1, z0, z1, 0, h);
    setColor(cr, shade(0xA07850, side));
    cairo_fill(cr);
    kView.moveTo(cr, x0, 0, z0);
    kView.lineTo(cr, x1, 0, z0);
    kView.lineTo(cr, x1, h, z0);
    kView.lineTo(cr, x0, h, z0);
    cairo_close_path(cr);
    setColor(cr, shade(0xC8A070, side));
    cairo_fill(cr);
    setColor(cr, shade(kWoodDark, side));
    cairo_set_line_width(cr, std::max(1.0, kView.scale(z0) * 0.02));
    // Slats sit at 0.12, 0.25 and 0.38; the next step, 0.51, would be above the crate.
    for (double hh = 0.12; hh < h; hh += 0.13) {
        kView.moveTo(cr, x0, hh, z0);
        kView.lineTo(cr, x1, hh, z0);
        kView.lineTo(cr, x1, hh, z1);
    }
    cairo_stroke(cr);
    const uint32_t fruit[] = {0xD84A4A, 0xF0A040, 0x9ACD5A, 0xE8D060};
    uint32_t c = fruit[int(dice.unit() * 4)];
    for (int k = 0; k < 16; ++k) {
        // Fruit is kept 0.08 inside the crate's sides. min and max accept x0 and x1 in either
        // order, as they arrive on the two sides of the street.
        double fz = dice.range(z0 + 0.08, z1 - 0.05), fx = dice.range(std::min(x0, x1) + 0.08, std::max(x0, x1) - 0.08);
        double fr = kView.scale(fz) * 0.07, px = kView.x(fx, fz), py = kView.y(h + 0.04, fz);
        roundFruit(cr, px, py, fr, shade(c, side));
    }
}

// Paints one stall: poles at the front, a checked cloth over the table, the table's front boards
// and stripe, the goods, and crates on the ground in front. The striped awning comes last because
// it overhangs everything else.
void stall(cairo_t* cr, Dice& dice, const Stall& st, int side) {
    // back is 0.3 in from the house wall and front is 2.7 from the middle; both are mirrored by
    // side.
    const double back = side * (kWall - 0.3), front = side * 2.7;
    const double table = 0.95, top = 2.2;
    // Poles.
    for (double z : {st.z0 + 0.05, st.z1 - 0.05}) {
        setColor(cr, shade(kWoodDark, side));
        cairo_set_line_width(cr, std::max(1.5, kView.scale(z) * 0.08));
        kView.moveTo(cr, front, 0, z);
        kView.lineTo(cr, front, top - 0.1, z);
        cairo_stroke(cr);
    }
    // The table: its top, then its front boards.
    // A checked cloth over the table, its hem hanging over the front.
    const double lo = std::min(back, front), hi = std::max(back, front);
    int ci = 0;
    for (double x = lo; x < hi - 0.01; x += 0.35, ++ci) {
        int cj = 0;
        // Checks are 0.35 square, with the last row and column cut at the table's edges. (ci + cj)
        // % 2 alternates cream and tinted squares in both directions.
        for (double z = st.z0; z < st.z1 - 0.01; z += 0.35, ++cj) {
            kView.flatRect(cr, x, std::min(x + 0.35, hi), z, std::min(z + 0.35, st.z1), table);
            setColor(cr, shade((ci + cj) % 2 ? color::cream : mix(st.stripe, color::cream, 0.25), side));
            cairo_fill(cr);
        }
    }
    kView.wallRect(cr, front, st.z0, st.z1, 0.2, table);
    verticalFill(cr, kView.y(table, st.z0), kView.y(0.2, st.z0), {{0, shade(0x9A6A44, side), 1}, {1, shade(0x6A4A30, side), 1}});
    setColor(cr, shade(kWoodDark, side));
    cairo_set_line_width(cr, 1);
    for (double hh = 0.35; hh < table; hh += 0.2) {
        kView.moveTo(cr, front, hh, st.z0);
        kView.lineTo(cr, front, hh, st.z1);
    }
    cairo_stroke(cr);
    kView.wallRect(cr, front, st.z0, st.z1, table - 0.22, table);
    setColor(cr, shade(st.stripe, side));
    cairo_fill(cr);
    goodsPile(cr, dice, back, front, st.z0, st.z1, table, st.goods, side);
    // Crates on the ground in front, their open tops heaped with fruit.
    for (double z = st.z0 + 0.3; z < st.z1 - 0.7; z += 1.6) crate(cr, dice, front - side * 0.1, front - side * 0.75, z, z + 0.6, side);
    // The striped awning, sloping from the wall out over the table, and its scalloped valance.
    const int stripes = std::max(4, int((st.z1 - st.z0) / 0.45));
    for (int i = 0; i < stripes; ++i) {
        // Stripes cover the stall plus 0.1 at each end. They slope from 3.5 high at the house wall
        // down to 2.2 at the front, reaching 0.2 past the poles toward the street's middle.
        double za = st.z0 - 0.1 + i * (st.z1 - st.z0 + 0.2) / stripes;
        double zb = za + (st.z1 - st.z0 + 0.2) / stripes;
        kView.moveTo(cr, side * kWall, top + 1.3, za);
        kView.lineTo(cr, side * kWall, top + 1.3, zb);
        kView.lineTo(cr, front - side * 0.2, top, zb);
        kView.lineTo(cr, front - side * 0.2, top, za);
        cairo_close_path(cr);
        setColor(cr, shade(i % 2 ? color::cream : st.stripe, side));
        cairo_fill(cr);
        double v0 = kView.y(top, za), xa = kView.x(front - side * 0.2, za), xb = kView.x(front - side * 0.2, zb);
        double drop = kView.scale((za + zb) / 2) * 0.45;
        cairo_move_to(cr, xa, v0);
        cairo_line_to(cr, xb, kView.y(top, zb));
        cairo_line_to(cr, xb, kView.y(top, zb) + drop * 0.6);
        // Each stripe gets a valance tongue hanging from its front edge, sized from 0.45 at the
        // stripe's middle depth. Its lower edge curves down between the stripe's two sides.
        cairo_curve_to(cr, (xa + xb) / 2, kView.y(top, zb) + drop * 1.3, (xa + xb) / 2, v0 + drop * 1.3, xa, v0 + drop * 0.6);
        cairo_close_path(cr);
        setColor(cr, shade(mix(i % 2 ? color::cream : st.stripe, color::ink, 0.12), side));
        cairo_fill(cr);
    }
}

// Paints c02 far to near: sky, cobbles, street details, house fronts from the far end inward,
// stalls likewise, haze, townsfolk, pigeons, then the near corners' buckets, barrels and sack. It
// finishes by darkening the edges.
void paint(cairo_t* cr) {
    Dice dice(0xC02);
    sky(cr, dice);
    cobbles(cr, dice, kView, -kWall, kWall, 2.0, kFar, 0x9A8AA0, 0xF2E2C8);
    street(cr, dice);
    // Sunlight on the street from the open end, then the houses from far to near.
    const House left[] = {{2.0, 6.5, 11, 0xF2DEC0, 0x5A8AB0, false, true, 0},
                          {6.5, 11, 13, 0xEAB8A8, 0x6A9A6A, true, false, -1},
                          {11, 16, 10, 0xF6E8CC, 0xB0505A, false, true, 2},
                          {16, 21, 12, 0xC8D8E8, 0x8A6A4A, true, false, -1},
                          {21, 27, 9, 0xF0D0A0, 0x5A8AB0, false, false, 3},
                          {27, 34, 12, 0xE8C0C8, 0x6A9A6A, true, true, -1},
                          {34, 44, 10, 0xF2E6D0, 0xB0505A, false, false, -1},
                          {44, 64, 11, 0xEAD0B0, 0x5A8AB0, true, false, -1}};
    const House right[] = {{2.0, 7.5, 12, 0xE8D8C0, 0xB0505A, true, false, 1},
                           {7.5, 12, 10, 0xF6D8D0, 0x5A8AB0, false, true, -1},
                           {12, 18, 13, 0xF0E6C8, 0x6A9A6A, true, false, 3},
                           {18, 23, 10, 0xD8E0C8, 0xB0505A, false, true, -1},
                           {23, 30, 12, 0xF2D6B0, 0x5A8AB0, true, false, 0},
                           {30, 38, 9, 0xE0C8D8, 0x8A6A4A, false, false, -1},
                           {38, 64, 12, 0xF2E6D0, 0x6A9A6A, true, true, -1}};
    // Houses are drawn from the far end toward the viewer so each nearer one overlaps those
    // behind. The left side has eight houses and the right only seven, so i < 7 skips the right
    // side on the first pass.
    for (int i = 7; i >= 0; --i) {
        if (i < 7) facade(cr, dice, right[i], 1);
        facade(cr, dice, left[i], -1);
    }
    // Both stall lists run far to near, so iterating forward keeps the same back-to-front order as
    // the houses.
    const Stall leftStalls[] = {{26, 29, color::rose, 2}, {17, 20, color::sky, 1}, {11, 14.5, color::gold, 0}, {4.2, 8.5, color::rose, 0}};
    const Stall rightStalls[] = {{24, 27, color::gold, 3}, {15, 18.5, 0x9BC49A, 0}, {8.5, 12, color::rose, 3}, {3.2, 6.6, color::sky, 1}};
    for (int i = 0; i < 4; ++i) {
        stall(cr, dice, rightStalls[i], 1);
        stall(cr, dice, leftStalls[i], -1);
    }
    // Morning haze down the street and a glow where the sun comes in.
    glow(cr, 800, 520, 420, {{0, 0xFFF6E0, 0.35}, {1, 0xFFF6E0, 0}});
    // Six townsfolk listed from depth 30 down to 10.5, again far to near, each 1.65 tall in the
    // scale at their depth.
    struct Folk {
        double x, z;
        uint32_t coat, hair;
        bool basket;
    };
    for (const Folk& f : {Folk{0.6, 30, 0x6A8AB8, color::ink, false}, Folk{-1.6, 24, color::rose, 0x8A5A3A, true},
                          Folk{1.4, 19, 0x7A9A6A, 0xD8B060, false}, Folk{-0.8, 16, 0xB07A9E, color::ink, true},
                          Folk{2.0, 13, color::amber, 0x6A3A2A, false}, Folk{-2.0, 10.5, 0x5A6AA0, 0xD8B060, true}})
        person(cr, kView.x(f.x, f.z), kView.y(0, f.z), kView.scale(f.z) * 1.65, f.coat, f.hair, f.basket);
    for (int i = 0; i < 6; ++i) {
        // Pigeons stand at depths 3 to 8.5 in 1.1 steps, each within 1.2 of the middle; i % 2
        // alternates their pose.
        double z = 3 + i * 1.1;
        pigeon(cr, kView.x(dice.range(-1.2, 1.2), z), kView.y(0, z), kView.scale(z) * 0.32, i % 2, 0x8A8AA8, color::lilac);
    }
    // The near corners: buckets of flowers on the left, barrels and a sack of grain on the right.
    struct Bucket {
        double x, z;
        uint32_t bloom;
    };
    for (const Bucket& b : {Bucket{-2.7, 3.4, color::gold}, Bucket{-2.3, 2.9, color::rose}, Bucket{-2.85, 2.6, color::lilac},
                            Bucket{-2.15, 2.35, 0xE06A6A}})
        flowerBucket(cr, dice, kView.x(b.x, b.z), kView.y(0, b.z), kView.scale(b.z), b.bloom);
    barrel(cr, kView.x(2.75, 3.3), kView.y(0, 3.3), kView.scale(3.3));
    barrel(cr, kView.x(2.3, 2.6), kView.y(0, 2.6), kView.scale(2.6));
    {
        // A sack of grain at depth 2.35: a rounded bag closing at 0.55, an ellipse of grain at its
        // mouth, and sixty specks on its side.
        double x = kView.x(1.75, 2.35), base = kView.y(0, 2.35), s = kView.scale(2.35);
        cairo_move_to(cr, x - s * 0.25, base);
        cairo_curve_to(cr, x - s * 0.32, base - s * 0.3, x - s * 0.2, base - s * 0.5, x - s * 0.1, base - s * 0.55);
        cairo_line_to(cr, x + s * 0.12, base - s * 0.55);
        cairo_curve_to(cr, x + s * 0.22, base - s * 0.5, x + s * 0.32, base - s * 0.3, x + s * 0.26, base);
        cairo_close_path(cr);
        horizontalFill(cr, x - s * 0.32, x + s * 0.32, {{0, 0xA89070, 1}, {0.4, 0xE8D8B0, 1}, {1, 0x8A7050, 1}});
        setColor(cr, 0xE8C870);
        ellipsePath(cr, x, base - s * 0.55, s * 0.13, s * 0.04);
        cairo_fill(cr);
        speckle(cr, dice, x - s * 0.2, base - s * 0.45, s * 0.4, s * 0.4, 60, 0x8A7050, 0.4);
    }
    darkenEdges(cr, 0.25, color::night);
}

}  // namespace market

// ---------------------------------------------------------------------------------------
// c03: the lakeside pier at dawn. The sun comes up on the left behind the far shore, the
// castle stands on its hill to the right across the water, mist lies on the lake; the
// jetty runs out from the near right with rowing boats moored beside it, reeds in front.

namespace pier {

// The pier's projection places the jetty, posts and boats in depth. The sky, shore and water are
// painted in plain pixels against kHorizon.
constexpr View kView{760, 560, 800, 2.0};
// The water line in pixels: sky above, water below, and the line the castle's reflection is
// mirrored about.
constexpr double kHorizon = 560;
// The sun's x position; the dawn glow, the sun's rim and the glitter path on the water all centre
// on it.
constexpr double kSunX = 330;
// Size factor for the castle on the far hill. farShore and water both pass it so the reflection
// matches, and it also sets the height of the hill's tree line.
constexpr double kCastle = 0.85;
constexpr double kDeck = 0.5;
// The jetty runs from x 1.0 to 3.0 and out to depth 24; its deck sits kDeck above the water.
constexpr double kJetty0 = 1.0, kJetty1 = 3.0, kJettyEnd = 24;

void sky(cairo_t* cr, Dice& dice) {
    cairo_rectangle(cr, 0, 0, W, kHorizon);
    verticalFill(cr, 0, kHorizon, {{0, color::indigo, 1}, {0.3, 0x5A4C80, 1}, {0.55, 0x9A7AA8, 1}, {0.78, 0xE9A3A9, 1},
                               {0.92, 0xF6C8A0, 1}, {1, 0xFBE2B0, 1}});
    stars(cr, dice, 0, 260, 110, 0.8);
    glow(cr, kSunX, kHorizon, 800, {{0, 0xFFF3D6, 0.7}, {0.15, 0xFBE2B0, 0.4}, {0.5, color::rose, 0.12}, {1, color::rose, 0}});
    // The sun's rim just over the far shore.
    glow(cr, kSunX, kHorizon - 8, 46, {{0, color::white, 1}, {0.7, 0xFFF3D6, 1}, {1, 0xFBE2B0, 0}});
    struct C {
        double x, y, w, h;
    };
    // Clouds are tinted by height: c.y / 500 shifts their colour, highlight and strength, so a
    // cloud at y 470 is lighter and stronger than one at y 46.
    for (const C& c : {C{180, 170, 280, 40}, C{620, 110, 360, 46}, C{1080, 200, 300, 40}, C{1450, 120, 260, 44},
                       C{420, 330, 420, 26}, C{900, 380, 380, 22}, C{1400, 350, 320, 24}, C{650, 470, 300, 14},
                       C{880, 46, 200, 20}, C{1240, 300, 170, 14}, C{110, 430, 210, 16}, C{330, 50, 150, 16}})
        cloud(cr, dice, c.x, c.y, c.w, c.h, mix(0x5A4C80, color::lilac, c.y / 500), mix(color::rose, 0xFBE2B0, c.y / 520),
              0.25 + 0.4 * c.y / 500);
    // A skein of geese in a V.
    for (int i = 0; i < 9; ++i) {
        // Nine geese in a V: a leader at k = 0, then pairs on alternate arms. Bird i sits k·26 px
        // right, k·14 px up or down depending on its arm, and k·6 px lower overall, so the V opens
        // to the right and tilts.
        int arm = i % 2 ? 1 : -1, k = (i + 1) / 2;
        bird(cr, 980 + k * 26, 250 + arm * k * 14 + k * 6, 7, color::night, 0.7);
    }
}

// Paints a hazy range of hills across the whole width, the castle at x 1250, twenty-six trees on
// its hill, a rose glow over it, and fourteen town roofs at its foot, about half with a lit
// window.
void farShore(cairo_t* cr, Dice& dice) {
    // Far hills in the haze, then the castle's hill on the right.
    cairo_move_to(cr, 0, kHorizon);
    for (double x = 0; x <= W; x += 10)
        cairo_line_to(cr, x, kHorizon - 30 - 22 * std::sin(x / 140.0 + 1) - 10 * std::sin(x / 53.0));
    cairo_line_to(cr, W, kHorizon + 2);
    cairo_line_to(cr, 0, kHorizon + 2);
    cairo_close_path(cr);
    verticalFill(cr, kHorizon - 70, kHorizon, {{0, 0xB59AC0, 1}, {1, 0xD8B8C0, 1}});
    castle(cr, dice, 1250, kHorizon + 2, kCastle, 0x6A5A8A, true);
    // Trees on the castle's hill.
    for (int i = 0; i < 26; ++i) {
        // Tree tops follow a parabola peaking at t = 0.48: horizon - 78·kCastle·(1 -
        // (2|t-0.48|)²), then lowered 4 to 30 px so trees sit below the hill line. At the peak
        // that is about 66 px above the horizon before the drop.
        double t = dice.unit(), x = 1250 + (t - 0.5) * 400;
        double top = kHorizon - 78 * kCastle * (1 - std::pow(std::abs(t - 0.48) * 2, 2)) + dice.range(4, 30);
        setColor(cr, mix(0x5A4C70, kLeaf, dice.range(0, 0.3)));
        ellipsePath(cr, x, top, dice.range(7, 12), dice.range(8, 14));
        cairo_fill(cr);
    }
    glow(cr, 1250, kHorizon - 40, 300, {{0, color::rose, 0.12}, {1, color::rose, 0}});
    // Little town roofs at the hill's foot.
    for (int i = 0; i < 14; ++i) {
        double x = 1040 + i * 34 + dice.range(-6, 6), h = dice.range(14, 24), w = dice.range(20, 30);
        setColor(cr, mix(0x6A5A8A, 0x9A7AA8, dice.unit() * 0.5));
        cairo_rectangle(cr, x, kHorizon - h, w, h + 2);
        cairo_fill(cr);
        cairo_move_to(cr, x - 3, kHorizon - h);
        cairo_line_to(cr, x + w / 2, kHorizon - h - 10);
        cairo_line_to(cr, x + w + 3, kHorizon - h);
        setColor(cr, 0x8A5A7A);
        cairo_fill(cr);
        if (dice.unit() < 0.5) {
            setColor(cr, kLamp, 0.9);
            cairo_rectangle(cr, x + w / 2 - 2, kHorizon - h * 0.6, 4, 5);
            cairo_fill(cr);
        }
    }
}

void water(cairo_t* cr, Dice& dice) {
    cairo_rectangle(cr, 0, kHorizon, W, H - kHorizon);
    verticalFill(cr, kHorizon, H, {{0, 0xF6D8B8, 1}, {0.12, 0xE0A8B0, 1}, {0.4, 0x8A7AA8, 1}, {1, 0x3A3A6A, 1}});
    // The castle's hill upside down in the water, broken into wavering strips.
    cairo_push_group(cr);
    cairo_translate(cr, 0, 2 * kHorizon + 4);
    cairo_scale(cr, 1, -1);
    // A separate Dice keeps the reflection's draws out of the scene's shared sequence.
    Dice mirror(0xC03);
    castle(cr, mirror, 1250, kHorizon + 2, kCastle, 0x6A5A8A, true);
    cairo_pattern_t* reflection = cairo_pop_group(cr);
    // The reflection is laid down in 80 strips of 3 px over 240 px, each shifted sideways at
    // random and fading with depth. At 120 px down t is 0.5, so the shift is up to ±9 px and the
    // alpha 0.3.
    for (double y = kHorizon; y < kHorizon + 240; y += 3) {
        double t = (y - kHorizon) / 240;
        cairo_save(cr);
        cairo_rectangle(cr, 0, y, W, 3);
        cairo_clip(cr);
        cairo_translate(cr, dice.range(-10, 10) * (0.4 + t), 0);
        cairo_set_source(cr, reflection);
        cairo_paint_with_alpha(cr, 0.6 * (1 - t));
        cairo_restore(cr);
    }
    // The group's pattern is released once every strip has been painted.
    cairo_pattern_destroy(reflection);
    // The sun's glitter path and ripple lines.
    for (int i = 0; i < 300; ++i) {
        double t = dice.unit();
        // Squaring t crowds the glitter toward the horizon while spread widens with t, so the path
        // is a narrow streak near the sun and fans out toward the viewer. At t = 0.5 a streak lies
        // 138 px below the horizon and within 114 px of kSunX.
        double y = kHorizon + 3 + t * t * 540;
        double spread = 14 + t * 200;
        double x = kSunX + (dice.unit() * 2 - 1) * spread * dice.unit();
        double w = dice.range(6, 20) + t * dice.range(10, 60);
        setColor(cr, dice.unit() < 0.4 ? 0xFFF3D6 : color::gold, 0.3 + 0.5 * dice.unit() * (1 - t * 0.6));
        cairo_rectangle(cr, x - w / 2, y, w, 1.5 + t * 3);
        cairo_fill(cr);
    }
    for (int i = 0; i < 260; ++i) {
        double t = dice.unit();
        double y = kHorizon + 6 + t * (H - kHorizon);
        double w = 20 + t * 140 * dice.unit();
        setColor(cr, i % 3 ? color::cream : color::lilac, 0.08 + 0.12 * (1 - t));
        cairo_rectangle(cr, dice.range(-50, W), y, w, 1 + t * 2);
        cairo_fill(cr);
    }
    // Mist lying in bands.
    for (int i = 0; i < 14; ++i) {
        double x = dice.range(0, W), y = kHorizon + dice.range(-10, 120), rx = dice.range(200, 420);
        cairo_save(cr);
        cairo_translate(cr, x, y);
        // Each mist band is a radial glow squashed to 12 % of its height, so a 300 px glow becomes
        // a band 36 px deep.
        cairo_scale(cr, 1, 0.12);
        glow(cr, 0, 0, rx, {{0, color::cream, 0.45}, {1, color::cream, 0}});
        cairo_restore(cr);
    }
}

// Draws one post at (x, z) from top down to 0.1 below the water, with a faded reflection half as
// long beneath it and a ripple ring at the waterline. Its width is 0.16 of the scale at its depth,
// never under 2 px.
void post(cairo_t* cr, double x, double z, double top) {
    double s = kView.scale(z), w = std::max(2.0, 0.16 * s);
    double px = kView.x(x, z), y0 = kView.y(top, z), y1 = kView.y(-0.1, z);
    cairo_rectangle(cr, px - w / 2, y0, w, y1 - y0);
    horizontalFill(cr, px - w / 2, px + w / 2, {{0, kWoodDark, 1}, {0.4, 0x8A6A50, 1}, {1, 0x2E2230, 1}});
    // Its reflection and a ring of ripple.
    cairo_rectangle(cr, px - w / 2, y1, w, (y1 - y0) * 0.5);
    verticalFill(cr, y1, y1 + (y1 - y0) * 0.5, {{0, kWoodDark, 0.5}, {1, kWoodDark, 0}});
    setColor(cr, color::cream, 0.35);
    cairo_set_line_width(cr, 1.2);
    ellipsePath(cr, px, y1, w * 1.4, w * 0.25);
    cairo_stroke(cr);
}

// Paints in depth order: low posts from far to near, the deck planks over them, the deck's edge,
// tall posts with rope swags, the lantern at the end, then a rope coil, a crate and a heron on the
// post at depth 15.
void jetty(cairo_t* cr, Dice& dice) {
    // Posts under the far half first, then the deck, then the near posts over its edge.
    for (double z = kJettyEnd; z >= 1.5; z -= 2) {
        post(cr, kJetty0, z, kDeck);
        post(cr, kJetty1, z, kDeck);
    }
    // Deck planks across, each a slightly different grey-brown catching the dawn.
    for (double z = 1.4; z < kJettyEnd; z += 0.28) {
        kView.flatRect(cr, kJetty0 - 0.1, kJetty1 + 0.1, z, z + 0.26, kDeck);
        uint32_t c = mix(0x8A6A5A, 0xE8C0A0, dice.range(0.1, 0.5));
        horizontalFill(cr, kView.x(kJetty0, z), kView.x(kJetty1, z), {{0, mix(c, color::white, 0.15), 1}, {1, mix(c, color::night, 0.3), 1}});
    }
    // The deck's edge facing the lake, and the near posts rising above it with rope.
    kView.wallRect(cr, kJetty0 - 0.1, 1.4, kJettyEnd, kDeck - 0.18, kDeck);
    setColor(cr, kWoodDark);
    cairo_fill(cr);
    // Tall posts stand at depths 3, 7, 11, 15, 19 and 23, rising 0.9 above the deck.
    for (double z = 3; z < kJettyEnd; z += 4) post(cr, kJetty0 - 0.05, z, kDeck + 0.9);
    setColor(cr, 0xC8B090);
    cairo_set_line_width(cr, 2);
    // Rope hangs between consecutive tall posts; z + 4 < kJettyEnd makes the swag from 19 to 23
    // the last. The sag is 20 px per 100 px of scale at the nearer post, so near swags hang lower.
    for (double z = 3; z + 4 < kJettyEnd; z += 4) {
        double ax = kView.x(kJetty0 - 0.05, z), ay = kView.y(kDeck + 0.8, z);
        double bx = kView.x(kJetty0 - 0.05, z + 4), by = kView.y(kDeck + 0.8, z + 4);
        cairo_move_to(cr, ax, ay);
        cairo_curve_to(cr, ax + (bx - ax) * 0.3, ay + 20 * kView.scale(z) / 100, bx - (bx - ax) * 0.3,
                       by + 20 * kView.scale(z) / 100, bx, by);
    }
    cairo_stroke(cr);
    // The lantern at the jetty's end, still lit.
    double lx = kView.x(kJetty0, kJettyEnd - 0.5), base = kView.y(kDeck, kJettyEnd - 0.5);
    lampPost(cr, lx, base, kView.scale(kJettyEnd) * 2.2, kWoodDark);
    // Coiled rope and a crate on the deck near the viewer.
    double cx = kView.x(2.3, 4.2), cy = kView.y(kDeck, 4.2), s = kView.scale(4.2);
    for (int i = 0; i < 5; ++i) {
        setColor(cr, i % 2 ? 0xC8B090 : 0xA89070);
        cairo_set_line_width(cr, s * 0.05);
        // Five rings, each smaller and higher than the last, form the rope coil.
        ellipsePath(cr, cx, cy - i * s * 0.03, s * (0.32 - i * 0.04), s * (0.1 - i * 0.012));
        cairo_stroke(cr);
    }
    double bx = kView.x(2.5, 9), by = kView.y(kDeck, 9), bs = kView.scale(9);
    cairo_rectangle(cr, bx - bs * 0.3, by - bs * 0.5, bs * 0.6, bs * 0.5);
    horizontalFill(cr, bx - bs * 0.3, bx + bs * 0.3, {{0, 0xC8A070, 1}, {1, 0x8A6040, 1}});
    setColor(cr, kWoodDark);
    cairo_set_line_width(cr, 1.5);
    cairo_rectangle(cr, bx - bs * 0.3, by - bs * 0.5, bs * 0.6, bs * 0.5);
    cairo_move_to(cr, bx - bs * 0.3, by - bs * 0.5);
    cairo_line_to(cr, bx + bs * 0.3, by);
    cairo_stroke(cr);
    // A heron resting on a far post.
    double hx = kView.x(kJetty0 - 0.05, 15), hy = kView.y(kDeck + 0.9, 15), hs = kView.scale(15) * 0.012;
    setColor(cr, 0x3A3560);
    ellipsePath(cr, hx, hy - 18 * hs, 10 * hs, 16 * hs);
    cairo_fill(cr);
    cairo_set_line_width(cr, 3 * hs);
    cairo_move_to(cr, hx + 2 * hs, hy - 30 * hs);
    cairo_curve_to(cr, hx + 12 * hs, hy - 40 * hs, hx - 4 * hs, hy - 48 * hs, hx + 4 * hs, hy - 56 * hs);
    cairo_stroke(cr);
    cairo_move_to(cr, hx + 4 * hs, hy - 58 * hs);
    cairo_line_to(cr, hx + 22 * hs, hy - 55 * hs);
    cairo_line_to(cr, hx + 4 * hs, hy - 53 * hs);
    cairo_fill(cr);
    cairo_move_to(cr, hx, hy - 4 * hs);
    cairo_line_to(cr, hx, hy);
    cairo_stroke(cr);
}

// A rowing boat moored along the jetty, seen from above its stern: hull, thwarts, oars.
void boat(cairo_t* cr, double xc, double z0, double length, uint32_t hull, double tilt) {
    // The hull outline is sampled at 25 points per side.
    const int steps = 24;
    // half(t) is the half beam at fraction t along the boat. t is squeezed into 0.06–0.98 so the
    // ends keep some width: at t = 0 it gives 0.68·sin(0.06 kPi)^0.7, about 0.21, and at t = 0.5
    // nearly the full 0.68. The 0.7 power fills out the sides.
    auto half = [&](double t) { return 0.68 * std::pow(std::sin(kPi * std::clamp(t * 0.92 + 0.06, 0.0, 1.0)), 0.7); };
    // rim traces one side of the hull at height h, narrowed by shrink, toward the bow when forward
    // is true and toward the stern otherwise; tilt shifts points sideways in proportion to t. Only
    // the left side's first forward point starts a subpath, so the left side forward then the
    // right side back make one closed loop.
    auto rim = [&](int side, double h, double shrink, bool forward) {
        for (int i = 0; i <= steps; ++i) {
            double t = forward ? double(i) / steps : double(steps - i) / steps;
            double z = z0 + t * length, x = xc + side * half(t) * shrink + tilt * t;
            if (i == 0 && forward && side < 0)
                kView.moveTo(cr, x, h, z);
            else
                kView.lineTo(cr, x, h, z);
        }
    };
    // Reflection (the hull mirrored below the water line), the stern's outside, then the inside.
    cairo_new_path(cr);
    rim(-1, -0.38, 1, true);
    rim(1, -0.38, 1, false);
    cairo_close_path(cr);
    setColor(cr, mix(hull, 0x3A3A6A, 0.5), 0.35);
    cairo_fill(cr);
    cairo_new_path(cr);
    // The hull's outside is two loops in one path: the waterline (shrink 0.88, height 0) and the
    // gunwale (height 0.38). One gradient colours both, spanning from gunwale height at the bow to
    // the waterline at the stern.
    rim(-1, 0.0, 0.88, true);
    rim(1, 0.0, 0.88, false);
    cairo_close_path(cr);
    cairo_new_sub_path(cr);
    rim(-1, 0.38, 1, true);
    rim(1, 0.38, 1, false);
    cairo_close_path(cr);
    verticalFill(cr, kView.y(0.38, z0 + length), kView.y(0, z0), {{0, hull, 1}, {0.7, hull, 1}, {1, mix(hull, color::night, 0.45), 1}});
    cairo_new_path(cr);
    // The inside is the gunwale loop shrunk to 0.86 and filled with lighter wood.
    rim(-1, 0.38, 0.86, true);
    rim(1, 0.38, 0.86, false);
    cairo_close_path(cr);
    verticalFill(cr, kView.y(0.38, z0 + length), kView.y(0.38, z0), {{0, 0x8A6A50, 1}, {1, 0xC89A70, 1}});
    // Thwarts and the oars lying along the boat.
    for (double t : {0.3, 0.62}) {
        double z = z0 + t * length, w = half(t) * 0.86;
        kView.flatRect(cr, xc - w + tilt * t, xc + w + tilt * t, z, z + 0.22, 0.36);
        setColor(cr, 0xE8C8A0);
        cairo_fill(cr);
    }
    // One oar shipped inside, the other resting out over the water.
    setColor(cr, 0xE8D0A8);
    cairo_set_line_width(cr, std::max(1.5, kView.scale(z0) * 0.05));
    // One oar lies along the boat from near the stern to 80 % of its length. The other runs from
    // the middle out over the side down to 0.05 above the water, and the next ellipse is its
    // blade.
    kView.moveTo(cr, xc + 0.2, 0.42, z0 + 0.3);
    kView.lineTo(cr, xc + 0.25 + tilt * 0.8, 0.42, z0 + length * 0.8);
    kView.moveTo(cr, xc - 0.1 + tilt * 0.5, 0.42, z0 + length * 0.5);
    kView.lineTo(cr, xc - 1.5 + tilt * 0.5, 0.05, z0 + length * 0.42);
    cairo_stroke(cr);
    double bz = z0 + length * 0.42, bs = kView.scale(bz);
    ellipsePath(cr, kView.x(xc - 1.6 + tilt * 0.5, bz), kView.y(0.03, bz), bs * 0.3, bs * 0.07);
    cairo_fill(cr);
    // A bright line along the gunwale.
    cairo_new_path(cr);
    rim(-1, 0.39, 1, true);
    rim(1, 0.39, 1, false);
    cairo_close_path(cr);
    setColor(cr, color::cream, 0.5);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    // Ripples round the waterline.
    setColor(cr, color::cream, 0.3);
    for (int i = 1; i <= 3; ++i) {
        // Three ripple rings centred 30 % along the boat, each wider and deeper than the last.
        ellipsePath(cr, kView.x(xc, z0 + length * 0.3), kView.y(0, z0 + length * 0.3), kView.scale(z0) * (0.7 + i * 0.25),
                    kView.scale(z0) * (0.06 + i * 0.03));
        cairo_stroke(cr);
    }
}

void reeds(cairo_t* cr, Dice& dice, double x0, double x1, double base, double height, int count) {
    // The round cap stays set on cr after the call, so later strokes in the scene also end round.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < count; ++i) {
        double x = dice.range(x0, x1), h = height * dice.range(0.45, 1.0), bend = dice.range(-60, 40);
        double b = base + dice.range(0, 40);
        uint32_t tone = mix(0x2E3A40, kLeaf, dice.range(0, 0.5));
        setColor(cr, tone);
        cairo_set_line_width(cr, dice.range(3, 7));
        cairo_move_to(cr, x, b);
        cairo_curve_to(cr, x, b - h * 0.5, x + bend * 0.4, b - h * 0.8, x + bend, b - h);
        cairo_stroke(cr);
        // The sunward edge catches the dawn.
        setColor(cr, color::rose, 0.35);
        cairo_set_line_width(cr, 1.2);
        cairo_move_to(cr, x - 1.5, b);
        cairo_curve_to(cr, x - 1.5, b - h * 0.5, x + bend * 0.4 - 1.5, b - h * 0.8, x + bend - 1.5, b - h);
        cairo_stroke(cr);
        if (i % 4 == 0) {
            // A cattail head.
            double tx = x + bend * 0.8, ty = b - h * 0.85;
            cairo_save(cr);
            cairo_translate(cr, tx, ty);
            // The head tilts with its reed by bend / h · 0.8 rad, leaning left when the bend is
            // negative.
            cairo_rotate(cr, bend / h * 0.8);
            cairo_rectangle(cr, -5, -26, 10, 36);
            horizontalFill(cr, -5, 5, {{0, 0x5A3A2A, 1}, {0.4, 0xA0704A, 1}, {1, 0x3A2A2A, 1}});
            cairo_restore(cr);
        }
    }
}

// A kingfisher perched on a bent reed stem, (x, y) its feet.
void kingfisher(cairo_t* cr, double x, double y) {
    // The perch comes first so the bird sits on it. Then the body with its blue-to-orange
    // gradient, the head, a cream cheek patch, the eye, a beak pointing left, and the wing.
    setColor(cr, 0x2E3A40);
    cairo_set_line_width(cr, 5);
    cairo_move_to(cr, x - 60, y + 40);
    cairo_curve_to(cr, x - 20, y + 4, x + 30, y, x + 70, y + 20);
    cairo_stroke(cr);
    ellipsePath(cr, x, y - 20, 16, 22);
    verticalFill(cr, y - 42, y + 2, {{0, 0x3A8AC0, 1}, {0.5, 0xE08A4A, 1}, {1, 0xC06A30, 1}});
    cairo_arc(cr, x - 4, y - 44, 12, 0, 2 * kPi);
    setColor(cr, 0x3A8AC0);
    cairo_fill(cr);
    setColor(cr, color::cream);
    cairo_arc(cr, x - 9, y - 40, 4, 0, 2 * kPi);
    cairo_fill(cr);
    setColor(cr, color::night);
    cairo_arc(cr, x - 8, y - 47, 2, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_move_to(cr, x - 14, y - 46);
    cairo_line_to(cr, x - 40, y - 42);
    cairo_line_to(cr, x - 14, y - 40);
    cairo_close_path(cr);
    cairo_fill(cr);
    setColor(cr, 0x2A6A9A);
    cairo_move_to(cr, x + 8, y - 30);
    cairo_curve_to(cr, x + 22, y - 20, x + 26, y, x + 30, y + 10);
    cairo_curve_to(cr, x + 16, y + 2, x + 8, y - 10, x + 4, y - 20);
    cairo_close_path(cr);
    cairo_fill(cr);
}

void dragonfly(cairo_t* cr, double x, double y, double angle) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    // Four wings, a pair on each side, one 6 px forward and one 6 px back; each is filled and then
    // outlined from the same preserved path. The body and head follow and cover the wing roots.
    for (int side : {-1, 1})
        for (double dx : {-6.0, 6.0}) {
            ellipsePath(cr, dx, side * 14, 5, 14);
            setColor(cr, color::sky, 0.45);
            cairo_fill_preserve(cr);
            setColor(cr, color::cream, 0.6);
            cairo_set_line_width(cr, 0.8);
            cairo_stroke(cr);
        }
    setColor(cr, 0x3A7A8A);
    cairo_set_line_width(cr, 3);
    cairo_move_to(cr, -14, 0);
    cairo_line_to(cr, 30, 0);
    cairo_stroke(cr);
    cairo_arc(cr, -15, 0, 4, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_restore(cr);
}

// Paints c03: sky, far shore and water, a distant fishing boat, lily pads, a duck with ducklings,
// two moored boats, the jetty, reeds at both sides, a kingfisher, two dragonflies and motes of
// light. It finishes by darkening the edges.
void paint(cairo_t* cr) {
    Dice dice(0xC03);
    sky(cr, dice);
    farShore(cr, dice);
    water(cr, dice);
    // A fisherman's boat far out in the mist.
    setColor(cr, 0x5A4C80);
    cairo_move_to(cr, 560, 612);
    cairo_line_to(cr, 640, 612);
    cairo_line_to(cr, 628, 622);
    cairo_line_to(cr, 572, 622);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_rectangle(cr, 596, 592, 8, 20);
    cairo_fill(cr);
    cairo_arc(cr, 600, 588, 5, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_set_line_width(cr, 1.5);
    cairo_move_to(cr, 604, 598);
    cairo_line_to(cr, 680, 560);
    cairo_stroke(cr);
    // Lily pads and their flowers on the calm water left of the jetty.
    for (int i = 0; i < 16; ++i) {
        // Pads grow toward the viewer: r = 10 + (y - 800)/14, so a pad at y 820 has r of about 11
        // and one at y 1060 about 29.
        double x = dice.range(120, 700), y = dice.range(820, 1060), r = 10 + (y - 800) / 14;
        ellipsePath(cr, x, y, r, r * 0.32);
        setColor(cr, mix(kLeaf, 0x3A3A6A, 0.35), 0.95);
        cairo_fill(cr);
        setColor(cr, 0x9BC49A, 0.5);
        cairo_set_line_width(cr, 1);
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + r, y);
        cairo_stroke(cr);
        if (i % 4 == 0) {
            for (int k = 0; k < 6; ++k) {
                // Every fourth pad has a flower: six petals from kPi in kPi/5 steps fanning over
                // the upper half, alternating blush and white around a gold centre.
                double a = kPi + k * kPi / 5;
                setColor(cr, k % 2 ? color::blush : color::white);
                ellipsePath(cr, x + std::cos(a) * r * 0.3, y - r * 0.1 + std::sin(a) * r * 0.2, r * 0.22, r * 0.12);
                cairo_fill(cr);
            }
            setColor(cr, color::gold);
            cairo_arc(cr, x, y - r * 0.15, r * 0.08, 0, 2 * kPi);
            cairo_fill(cr);
        }
    }
    // A duck and her ducklings drawing wakes.
    for (int i = 0; i < 4; ++i) {
        // The mother leads at full size; three ducklings follow at 0.55 scale, 46 px apart and 6
        // px lower each. Only the mother gets the green head patch, whose radius of 5 is not
        // scaled.
        double x = 470 + i * 46, y = 720 + i * 6, s = i == 0 ? 1.0 : 0.55;
        setColor(cr, color::cream, 0.4);
        cairo_set_line_width(cr, 1.2);
        cairo_move_to(cr, x - 40 * s, y + 12 * s);
        cairo_line_to(cr, x - 8 * s, y + 2);
        cairo_line_to(cr, x - 40 * s, y - 6 * s);
        cairo_stroke(cr);
        setColor(cr, i == 0 ? 0x6A5A4A : 0xD8B870);
        ellipsePath(cr, x, y, 18 * s, 8 * s);
        cairo_fill(cr);
        cairo_arc(cr, x - 14 * s, y - 10 * s, 6 * s, 0, 2 * kPi);
        cairo_fill(cr);
        if (i == 0) {
            setColor(cr, 0x3A7A5A);
            cairo_arc(cr, x - 14 * s, y - 10 * s, 5, 0, 2 * kPi);
            cairo_fill(cr);
        }
        setColor(cr, color::amber);
        cairo_move_to(cr, x - 20 * s, y - 11 * s);
        cairo_line_to(cr, x - 27 * s, y - 9 * s);
        cairo_line_to(cr, x - 20 * s, y - 7 * s);
        cairo_fill(cr);
    }
    // Both boats are drawn before the jetty, so the jetty overlaps them where they meet.
    boat(cr, -0.2, 11, 3.4, 0x4A6A9A, 0.2);
    boat(cr, 0.1, 5.2, 3.6, color::rose, -0.3);
    jetty(cr, dice);
    reeds(cr, dice, -40, 330, 1110, 520, 90);
    reeds(cr, dice, 1460, 1640, 1110, 300, 30);
    kingfisher(cr, 205, 770);
    dragonfly(cr, 300, 985, 0.3);
    dragonfly(cr, 1480, 760, -0.5);
    // Dawn light rising off the water, and dew-bright motes over the reeds.
    for (int i = 0; i < 40; ++i) {
        double x = dice.range(0, 420), y = dice.range(640, 1060);
        glow(cr, x, y, dice.range(4, 9), {{0, 0xFFF3D6, 0.8}, {1, color::gold, 0}});
    }
    darkenEdges(cr, 0.35, color::night);
}

}  // namespace pier

// ---------------------------------------------------------------------------------------
// c04: the clock-tower square at dusk. The tower stands at the far side with its lit clock
// face, houses close the square on three sides, bunting hangs across it, the fountain
// plays in the middle and the lamps have just been lit.

namespace square {

// The square's projection. kBack is the depth of the far side and kSide the distance of the side
// houses.
constexpr View kView{800, 640, 700, 1.6};
constexpr double kBack = 26;   // depth of the houses across the square
constexpr double kSide = 16;   // the side houses stand this far either side
// The tower is centred at x 800 and is 190 px wide; two bunting strings end at its sides.
constexpr double kTowerX = 800, kTowerW = 190;

// Paints the dusk sky: a gradient down to kView.vy, stars in the upper 260 px, an afterglow at the
// lower right, four clouds and twelve birds.
void sky(cairo_t* cr, Dice& dice) {
    cairo_rectangle(cr, 0, 0, W, kView.vy);
    verticalFill(cr, 0, kView.vy, {{0, color::night, 1}, {0.25, color::indigo, 1}, {0.5, 0x5A4C80, 1}, {0.72, 0xB07A9E, 1},
                               {0.88, 0xF0A98A, 1}, {1, 0xF8D89A, 1}});
    stars(cr, dice, 0, 260, 150);
    glow(cr, 1100, 420, 500, {{0, 0xF8D89A, 0.4}, {0.5, color::rose, 0.15}, {1, color::rose, 0}});
    cloud(cr, dice, 380, 200, 300, 40, 0x5A4C80, 0xE9A3A9, 0.3);
    cloud(cr, dice, 1250, 150, 340, 44, 0x4A4275, 0xD08A9A, 0.3);
    cloud(cr, dice, 1080, 290, 260, 22, 0x7A5A8E, 0xF0A98A, 0.45);
    cloud(cr, dice, 520, 330, 220, 18, 0x8A6A9A, 0xF6C8A0, 0.5);
    for (int i = 0; i < 12; ++i)
        bird(cr, dice.range(420, 1180), dice.range(60, 300), dice.range(5, 10), color::night, 0.75);
}

// A house of the far side seen from the front: walls, gable, lit windows and a door.
void frontHouse(cairo_t* cr, Dice& dice, double x, double base, double w, double h, uint32_t wall, double s) {
    // Draws one far-side house in pixels: walls, a gable with a gold edge on its right slope, a
    // chimney with smoke, rows of windows, and a shop front with door, display window and
    // scalloped awning. s is the pixel scale at the far side, and every feature is sized from it.
    cairo_rectangle(cr, x, base - h, w, h);
    verticalFill(cr, base - h, base, {{0, mix(wall, 0xF0A98A, 0.25), 1}, {1, mix(wall, color::night, 0.45), 1}});
    speckle(cr, dice, x, base - h, w, h, int(w * h / 200), color::night, 0.15);
    cairo_move_to(cr, x - s * 0.4, base - h);
    cairo_line_to(cr, x + w / 2, base - h - s * 3);
    cairo_line_to(cr, x + w + s * 0.4, base - h);
    cairo_close_path(cr);
    setColor(cr, mix(kTile, color::violet, 0.45));
    cairo_fill(cr);
    setColor(cr, color::gold, 0.4);
    cairo_set_line_width(cr, 1.5);
    cairo_move_to(cr, x + w / 2, base - h - s * 3);
    cairo_line_to(cr, x + w + s * 0.4, base - h);
    cairo_stroke(cr);
    // Chimney with a thread of smoke.
    double cx = x + w * 0.72;
    setColor(cr, mix(kStone, color::violet, 0.3));
    cairo_rectangle(cr, cx, base - h - s * 2.6, s * 0.6, s * 1.4);
    cairo_fill(cr);
    setColor(cr, color::lilac, 0.35);
    cairo_set_line_width(cr, s * 0.3);
    cairo_move_to(cr, cx + s * 0.3, base - h - s * 2.7);
    cairo_curve_to(cr, cx + s, base - h - s * 4, cx - s * 0.5, base - h - s * 5, cx + s * 0.8, base - h - s * 6.5);
    cairo_stroke(cr);
    // At least two windows across, otherwise one per 2.2 s of width. Floors start 1.4 s below the
    // eaves and repeat every 3 s while they stay more than 3.6 s above the ground, clear of the
    // shop front.
    int across = std::max(2, int(w / (s * 2.2)));
    for (double fy = base - h + s * 1.4; fy < base - s * 3.6; fy += s * 3) {
        for (int i = 0; i < across; ++i) {
            double wx = x + (i + 0.5) * w / across - s * 0.45;
            // About 65 % of windows are lit at a random strength from 0.6 to 1; the rest get 0.
            window(cr, wx, fy, s * 0.9, s * 1.4, kWoodDark, dice.unit() < 0.65 ? dice.range(0.6, 1) : 0);
        }
    }
    // A shop front on the ground floor: door, display window and awning.
    setColor(cr, kWoodDark);
    cairo_rectangle(cr, x + w * 0.15, base - s * 2.4, s * 1.1, s * 2.4);
    cairo_fill(cr);
    window(cr, x + w * 0.15 + s * 1.6, base - s * 2.0, w * 0.7 - s * 1.8, s * 1.4, kWoodDark, 1);
    // Eight awning scallops across the width, alternating cream and rose. Each is a triangle
    // hanging between two neighbouring points.
    for (int i = 0; i < 8; ++i) {
        cairo_move_to(cr, x + i * w / 8, base - s * 2.7);
        cairo_line_to(cr, x + (i + 1) * w / 8, base - s * 2.7);
        cairo_line_to(cr, x + (i + 1) * w / 8 - w / 16, base - s * 2.3);
        cairo_close_path(cr);
        setColor(cr, i % 2 ? color::cream : color::rose, 0.9);
        cairo_fill(cr);
    }
}

// Paints the clock tower: a shaft of staggered stone blocks, corner stones, slit windows, an
// arched door with two lanterns, the clock face and hands, the gallery and balustrade, a belfry
// with two arches and a bell, the steep roof and a weathervane.
void tower(cairo_t* cr, Dice& dice) {
    // The tower's foot sits 4 px below the far side's ground line so no gap shows where it meets
    // the cobbles. The shaft's top is fixed at y 250.
    const double x0 = kTowerX - kTowerW / 2, base = kView.y(0, kBack) + 4, top = 250;
    // The shaft of stone blocks, lit on its west side by the afterglow.
    cairo_rectangle(cr, x0, top, kTowerW, base - top);
    horizontalFill(cr, x0, x0 + kTowerW, {{0, 0x8A6A8A, 1}, {0.45, 0x6A5580, 1}, {1, 0x3A3560, 1}});
    for (double y = top; y < base; y += 18) {
        int row = int((y - top) / 18);
        // Blocks are 36 by 18, offset half a block on odd rows. The first block of an offset row
        // starts outside the shaft and is cut back to its edge by the clamp on the next line.
        for (double x = x0 + (row % 2 ? -18 : 0); x < x0 + kTowerW; x += 36) {
            double a = std::max(x, x0), b = std::min(x + 36, x0 + kTowerW);
            setColor(cr, dice.unit() < 0.5 ? color::night : color::blush, dice.range(0.04, 0.12));
            cairo_rectangle(cr, a + 1, y + 1, b - a - 2, 16);
            cairo_fill(cr);
        }
        setColor(cr, color::night, 0.25);
        cairo_rectangle(cr, x0, y, kTowerW, 1.2);
        cairo_fill(cr);
    }
    // Corner stones.
    for (double y = top; y < base; y += 36) {
        for (double x : {x0, x0 + kTowerW - 22}) {
            cairo_rectangle(cr, x, y, 22, 18);
            // Corner stones every second course, lighter on the left than on the right.
            setColor(cr, x == x0 ? 0xB08AA0 : 0x4A4275);
            cairo_fill(cr);
        }
    }
    // Lit slit windows and the great door with lanterns.
    for (double y : {520.0, 600.0}) window(cr, kTowerX - 10, y, 20, 44, kStone, 0.9);
    cairo_move_to(cr, kTowerX - 34, base);
    cairo_line_to(cr, kTowerX - 34, base - 60);
    // The door's arch is a half circle of radius 34 from kPi to 2·kPi, the upper half in the
    // y-down frame.
    cairo_arc(cr, kTowerX, base - 60, 34, kPi, 2 * kPi);
    cairo_line_to(cr, kTowerX + 34, base);
    cairo_close_path(cr);
    verticalFill(cr, base - 94, base, {{0, 0x5A3A2A, 1}, {1, 0x3A2420, 1}});
    for (double x : {kTowerX - 52, kTowerX + 52}) {
        glow(cr, x, base - 70, 40, {{0, kLampCore, 0.7}, {0.3, kLamp, 0.3}, {1, kLamp, 0}});
        setColor(cr, kLampCore);
        cairo_rectangle(cr, x - 5, base - 78, 10, 14);
        cairo_fill(cr);
    }
    // The clock: a lit face, gold ring, hour marks and hands at twenty to seven.
    const double cx = kTowerX, cy = 360, r = 78;
    glow(cr, cx, cy, r * 2.2, {{0, kLamp, 0.35}, {1, kLamp, 0}});
    glow(cr, cx, cy, r + 10, {{0, 0x6A5580, 1}, {0.9, 0x4A4275, 1}, {1, 0x4A4275, 0}});
    glow(cr, cx, cy, r, {{0, color::white, 1}, {0.6, 0xFFF3D6, 1}, {0.9, 0xF8D89A, 1}, {1, color::amber, 1}});
    setColor(cr, color::gold);
    cairo_set_line_width(cr, 7);
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    cairo_stroke(cr);
    setColor(cr, color::ink);
    // Sixty ticks; every fifth, marking an hour, is 11 px longer and three times as thick.
    for (int i = 0; i < 60; ++i) {
        double a = i * kPi / 30, outer = r - 8, inner = i % 5 ? r - 13 : r - 24;
        cairo_set_line_width(cr, i % 5 ? 1.5 : 4.5);
        cairo_move_to(cr, cx + std::cos(a) * inner, cy + std::sin(a) * inner);
        cairo_line_to(cr, cx + std::cos(a) * outer, cy + std::sin(a) * outer);
        cairo_stroke(cr);
    }
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // The hands read twenty to seven. The hour hand is (6 + 40/60)/12 of a turn, 200°, less the
    // 90° that moves cairo's zero from three to twelve o'clock: 110°, just short of seven. The
    // minute hand is 240 - 90 = 150°, at eight.
    double hour = (6 + 40 / 60.0) / 12 * 2 * kPi - kPi / 2, minute = 40.0 / 60 * 2 * kPi - kPi / 2;
    cairo_set_line_width(cr, 7);
    cairo_move_to(cr, cx, cy);
    cairo_line_to(cr, cx + std::cos(hour) * r * 0.5, cy + std::sin(hour) * r * 0.5);
    cairo_stroke(cr);
    cairo_set_line_width(cr, 4);
    cairo_move_to(cr, cx, cy);
    cairo_line_to(cr, cx + std::cos(minute) * r * 0.78, cy + std::sin(minute) * r * 0.78);
    cairo_stroke(cr);
    // Resets the round cap used for the hands, so later strokes end flat.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    setColor(cr, color::gold);
    cairo_arc(cr, cx, cy, 7, 0, 2 * kPi);
    cairo_fill(cr);
    // The gallery, the belfry with its bell, the roof and a weathervane.
    cairo_rectangle(cr, x0 - 16, top - 14, kTowerW + 32, 16);
    verticalFill(cr, top - 14, top + 2, {{0, 0xB08AA0, 1}, {1, 0x4A4275, 1}});
    for (double x = x0 - 10; x < x0 + kTowerW + 16; x += 14) {
        setColor(cr, 0x4A4275);
        cairo_rectangle(cr, x, top - 40, 5, 26);
        cairo_fill(cr);
    }
    cairo_rectangle(cr, x0 - 16, top - 44, kTowerW + 32, 6);
    cairo_fill(cr);
    const double bx0 = x0 + 14, bw = kTowerW - 28, btop = top - 170;
    cairo_rectangle(cr, bx0, btop, bw, 130);
    horizontalFill(cr, bx0, bx0 + bw, {{0, 0x8A6A8A, 1}, {1, 0x3A3560, 1}});
    // Two arches side by side, each bw/2 - 40 wide and starting 20 px into its half. The bell
    // drawn next hangs centred across both.
    for (int i = 0; i < 2; ++i) {
        double ax = bx0 + 20 + i * (bw / 2), aw = bw / 2 - 40;
        cairo_move_to(cr, ax, top - 50);
        cairo_line_to(cr, ax, btop + 50);
        cairo_arc(cr, ax + aw / 2, btop + 50, aw / 2, kPi, 2 * kPi);
        cairo_line_to(cr, ax + aw, top - 50);
        cairo_close_path(cr);
        verticalFill(cr, btop + 20, top - 50, {{0, color::night, 1}, {1, 0x4A3A5A, 1}});
    }
    // The bell hangs across both arches.
    double bellX = kTowerX, bellY = btop + 60;
    cairo_move_to(cr, bellX - 14, bellY - 20);
    cairo_curve_to(cr, bellX - 16, bellY, bellX - 22, bellY + 20, bellX - 34, bellY + 34);
    cairo_line_to(cr, bellX + 34, bellY + 34);
    cairo_curve_to(cr, bellX + 22, bellY + 20, bellX + 16, bellY, bellX + 14, bellY - 20);
    cairo_close_path(cr);
    horizontalFill(cr, bellX - 34, bellX + 34, {{0, 0x8A5A2A, 1}, {0.35, 0xFFE6A0, 1}, {0.6, color::gold, 1}, {1, 0x6A4020, 1}});
    // The roof is a triangle from 10 px outside the belfry up to a point at y 20. Seven tile lines
    // at eighths of its height each span the roof's width at that height.
    cairo_move_to(cr, x0 - 10, btop + 2);
    cairo_line_to(cr, kTowerX, 20);
    cairo_line_to(cr, x0 + kTowerW + 10, btop + 2);
    cairo_close_path(cr);
    horizontalFill(cr, x0, x0 + kTowerW, {{0, 0x7AA09A, 1}, {0.5, 0x4A7A7A, 1}, {1, 0x2A4A5A, 1}});
    setColor(cr, color::night, 0.3);
    cairo_set_line_width(cr, 1.5);
    for (int i = 1; i < 8; ++i) {
        double t = i / 8.0;
        cairo_move_to(cr, kTowerX - (kTowerW / 2 + 10) * t, 20 + (btop - 18) * t);
        cairo_line_to(cr, kTowerX + (kTowerW / 2 + 10) * t, 20 + (btop - 18) * t);
    }
    cairo_stroke(cr);
    setColor(cr, color::gold);
    cairo_set_line_width(cr, 2.5);
    cairo_move_to(cr, kTowerX, 20);
    cairo_line_to(cr, kTowerX, -10);
    cairo_stroke(cr);
    cairo_move_to(cr, kTowerX - 22, 4);
    cairo_line_to(cr, kTowerX + 18, 4);
    cairo_line_to(cr, kTowerX + 26, -4);
    cairo_line_to(cr, kTowerX + 8, 0);
    cairo_close_path(cr);
    cairo_fill(cr);
}

// A side of the square: house fronts on the wall x = wx, seen at a slant, windows lit.
void sideHouses(cairo_t* cr, Dice& dice, int side) {
    const double wx = side * kSide;
    struct Span {
        double z0, z1, h;
        uint32_t wall;
    };
    const Span spans[] = {{3, 8, 11, 0xC89A8A}, {8, 12.5, 13, 0xD8C0A0}, {12.5, 17, 10, 0xB0A0C0},
                          {17, 21.5, 12, 0xE0B8A0}, {21.5, kBack, 10, 0xA8B0C8}};
    for (const Span& sp : spans) {
        // The left side is warmed and the right pushed 40 % toward violet, so the two sides of the
        // square read as differently lit.
        uint32_t wall = side < 0 ? mix(sp.wall, 0xF0A98A, 0.15) : mix(sp.wall, color::violet, 0.4);
        kView.wallRect(cr, wx, sp.z0, sp.z1, 0, sp.h);
        verticalFill(cr, kView.y(sp.h, sp.z1), kView.y(0, sp.z1), {{0, wall, 1}, {1, mix(wall, color::night, 0.5), 1}});
        for (double z : {sp.z0, sp.z1 - 0.25}) {
            kView.wallRect(cr, wx, z, z + 0.25, 0, sp.h);
            setColor(cr, kWoodDark);
            cairo_fill(cr);
        }
        // The eave's tile edge.
        kView.wallRect(cr, wx - side * 0.6, sp.z0 - 0.2, sp.z1 + 0.2, sp.h - 0.5, sp.h);
        setColor(cr, mix(kTile, color::night, 0.3));
        cairo_fill(cr);
        // Windows across: the span's length divided by 1.8, at least one. Floors start at 3.2 and
        // repeat every 3 while they fit under the eaves.
        int across = std::max(1, int((sp.z1 - sp.z0) / 1.8));
        for (double fl = 3.2; fl + 1.6 < sp.h; fl += 3) {
            for (int i = 0; i < across; ++i) {
                double zc = sp.z0 + (i + 0.5) * (sp.z1 - sp.z0) / across;
                bool lit = dice.unit() < 0.6;
                kView.wallRect(cr, wx, zc - 0.45, zc + 0.45, fl, fl + 1.5);
                setColor(cr, kWoodDark);
                cairo_fill(cr);
                kView.wallRect(cr, wx, zc - 0.35, zc + 0.35, fl + 0.1, fl + 1.4);
                if (lit) {
                    verticalFill(cr, kView.y(fl + 1.4, zc), kView.y(fl, zc), {{0, mix(kLamp, color::amber, 0.3), 1}, {1, kLampCore, 1}});
                    glow(cr, kView.x(wx, zc), kView.y(fl + 0.7, zc), kView.scale(zc) * 1.2, {{0, kLamp, 0.3}, {1, kLamp, 0}});
                } else {
                    setColor(cr, mix(color::indigo, color::sky, 0.25));
                    cairo_fill(cr);
                }
            }
        }
        // Ground floor shop windows glow onto the paving.
        double zc = (sp.z0 + sp.z1) / 2;
        kView.wallRect(cr, wx, zc - 1.2, zc + 1.2, 0.6, 2.2);
        verticalFill(cr, kView.y(2.2, zc), kView.y(0.6, zc), {{0, kLamp, 1}, {1, kLampCore, 1}});
        // The spill of light is a trapezoid on the ground, 2.4 wide at the wall and widening to
        // 3.2 three units into the square.
        kView.moveTo(cr, wx, 0, zc - 1.2);
        kView.lineTo(cr, wx, 0, zc + 1.2);
        kView.lineTo(cr, wx - side * 3, 0, zc + 1.6);
        kView.lineTo(cr, wx - side * 3, 0, zc - 1.6);
        cairo_close_path(cr);
        setColor(cr, kLamp, 0.18);
        cairo_fill(cr);
        kView.wallRect(cr, wx, sp.z0 + 0.3, zc - 1.4, 0, 2.3);
        setColor(cr, kWoodDark);
        cairo_fill(cr);
    }
}

// Draws the fountain at x -3.2, depth 15, sized from the scale there: the basin and its water with
// lamp glints, a column with an upper bowl, ten jets arcing into the basin, a top spout splitting
// both ways, and forty sparkles.
void fountain(cairo_t* cr, Dice& dice) {
    const double fx = -3.2, fz = 15;
    const double cx = kView.x(fx, fz), cy = kView.y(0, fz), s = kView.scale(fz);
    // The basin's radius is 3.2 in the scale at its depth, and its visible depth is 18 % of that.
    const double rx = 3.2 * s, ry = rx * 0.18;
    // Basin: outer wall, rim, water.
    ellipsePath(cr, cx, cy, rx, ry);
    cairo_rectangle(cr, cx - rx, cy - 0.7 * s, rx * 2, 0.7 * s);
    ellipsePath(cr, cx, cy - 0.7 * s, rx, ry);
    horizontalFill(cr, cx - rx, cx + rx, {{0, 0xB09AB0, 1}, {0.4, 0x8A7A9A, 1}, {1, 0x4A4275, 1}});
    ellipsePath(cr, cx, cy - 0.7 * s, rx * 0.93, ry * 0.85);
    verticalFill(cr, cy - 0.7 * s - ry, cy - 0.7 * s + ry, {{0, 0x6A7AB0, 1}, {1, 0xB0C8E0, 1}});
    for (int i = 0; i < 18; ++i) {
        double a = dice.range(0, 2 * kPi), r = dice.range(0.2, 0.9);
        setColor(cr, i % 3 ? color::cream : kLamp, 0.5);
        cairo_rectangle(cr, cx + std::cos(a) * rx * r - 10, cy - 0.7 * s + std::sin(a) * ry * r, 20, 1.5);
        cairo_fill(cr);
    }
    // The column and its upper bowl.
    cairo_rectangle(cr, cx - 0.25 * s, cy - 2.6 * s, 0.5 * s, 1.9 * s);
    horizontalFill(cr, cx - 0.25 * s, cx + 0.25 * s, {{0, 0xC0A8B8, 1}, {1, 0x4A4275, 1}});
    double by = cy - 2.6 * s;
    cairo_move_to(cr, cx - 1.1 * s, by);
    cairo_curve_to(cr, cx - 0.9 * s, by + 0.5 * s, cx - 0.3 * s, by + 0.5 * s, cx, by + 0.5 * s);
    cairo_curve_to(cr, cx + 0.3 * s, by + 0.5 * s, cx + 0.9 * s, by + 0.5 * s, cx + 1.1 * s, by);
    cairo_close_path(cr);
    horizontalFill(cr, cx - 1.1 * s, cx + 1.1 * s, {{0, 0xC0A8B8, 1}, {1, 0x4A4275, 1}});
    // Jets arcing down from the bowl and the top spout, sparkling in the lamplight.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 10; ++i) {
        // Jets leave the bowl's rim at ten angles across the half turn from -kPi to 0 and land at
        // 80 % of the basin's radius, each curving out and down.
        double a = -kPi + i * kPi / 9, ex = cx + std::cos(a) * rx * 0.8;
        setColor(cr, color::sky, 0.5);
        cairo_set_line_width(cr, 2.5);
        cairo_move_to(cr, cx + std::cos(a) * 1.1 * s, by);
        cairo_curve_to(cr, cx + std::cos(a) * 1.8 * s, by - 0.3 * s, ex, by + 0.5 * s, ex, cy - 0.7 * s - ry * 0.2);
        cairo_stroke(cr);
    }
    setColor(cr, color::white, 0.7);
    cairo_set_line_width(cr, 3);
    cairo_move_to(cr, cx, by - 0.1 * s);
    cairo_line_to(cr, cx, by - 1.4 * s);
    cairo_stroke(cr);
    for (int side : {-1, 1}) {
        // The top spout rises 1.4 above the bowl and curves down both ways to the bowl's rim.
        cairo_move_to(cr, cx, by - 1.4 * s);
        cairo_curve_to(cr, cx + side * 0.4 * s, by - 1.8 * s, cx + side * 0.9 * s, by - 0.8 * s, cx + side * 1.0 * s, by);
        cairo_stroke(cr);
    }
    for (int i = 0; i < 40; ++i) {
        double x = cx + dice.range(-rx * 0.9, rx * 0.9), y = by + dice.range(-1.4 * s, 1.8 * s);
        glow(cr, x, y, dice.range(2, 5), {{0, color::white, 0.9}, {1, color::sky, 0}});
    }
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
}

// What lies on the near paving: a chalk hopscotch, pennants blown down from the bunting,
// a puddle holding a lamp's light, and a child's hoop.
void paving(cairo_t* cr, Dice& dice) {
    // Draws on the near paving: a chalk hopscotch of six rows from depth 4.2 with a half circle at
    // the top, twenty-six fallen pennants, a puddle with a lamp's reflection, and a child's hoop
    // and stick.
    setColor(cr, color::cream, 0.55);
    cairo_set_line_width(cr, 3);
    const double hx = 0.6;
    for (int i = 0; i < 6; ++i) {
        double z0 = 4.2 + i * 0.7, z1 = z0 + 0.7;
        // Rows 2 and 4 hold two boxes, from hx - 0.7 to hx and from hx to hx + 0.7; every other
        // row holds one box centred on hx.
        bool pair = i == 2 || i == 4;
        for (int k = 0; k < (pair ? 2 : 1); ++k) {
            double a = pair ? hx - 0.7 + k * 0.7 : hx - 0.35, b = a + 0.7;
            kView.flatRect(cr, a, b, z0, z1, 0.002);
            cairo_stroke(cr);
        }
    }
    // The half circle starts at the last row's far edge, 4.2 + 6·0.7 = 8.4, and is traced through
    // eleven points from angle kPi down to 0 with radius 0.5.
    kView.moveTo(cr, hx - 0.35, 0, 8.4);
    for (int i = 0; i <= 10; ++i) {
        double a = kPi - i * kPi / 10;
        kView.lineTo(cr, hx + std::cos(a) * 0.5, 0, 8.4 + std::sin(a) * 0.5);
    }
    cairo_stroke(cr);
    const uint32_t flags[] = {color::rose, color::gold, color::sky, color::cream, 0x9BC49A};
    for (int i = 0; i < 26; ++i) {
        double z = dice.range(2.5, 9), x = dice.range(-2.5, 3), r = kView.scale(z) * 0.12;
        double px = kView.x(x, z), py = kView.y(0, z), a = dice.range(0, 2 * kPi);
        // Each pennant is a triangle with corners at angles 2.2 and 4.0 rad apart, its y squashed
        // to 30 % so it lies flat on the paving.
        cairo_move_to(cr, px + std::cos(a) * r, py + std::sin(a) * r * 0.3);
        cairo_line_to(cr, px + std::cos(a + 2.2) * r, py + std::sin(a + 2.2) * r * 0.3);
        cairo_line_to(cr, px + std::cos(a + 4.0) * r, py + std::sin(a + 4.0) * r * 0.3);
        cairo_close_path(cr);
        setColor(cr, flags[i % 5], 0.85);
        cairo_fill(cr);
    }
    double px = kView.x(-1.6, 3.6), py = kView.y(0, 3.6), ps = kView.scale(3.6);
    ellipsePath(cr, px, py, ps * 0.9, ps * 0.12);
    verticalFill(cr, py - ps * 0.12, py + ps * 0.12, {{0, color::indigo, 0.7}, {1, 0x6A7AB0, 0.7}});
    glow(cr, px + ps * 0.3, py, ps * 0.2, {{0, kLampCore, 0.8}, {1, kLamp, 0}});
    setColor(cr, color::rose);
    cairo_set_line_width(cr, ps * 0.03);
    double hoopX = kView.x(1.9, 5.5), hoopY = kView.y(0.35, 5.5), hr = kView.scale(5.5) * 0.35;
    // The hoop is an ellipse narrower than tall, standing 0.35 up; its stick leans away from its
    // lower right.
    ellipsePath(cr, hoopX, hoopY, hr * 0.45, hr);
    cairo_stroke(cr);
    setColor(cr, kWoodDark);
    cairo_move_to(cr, hoopX + hr * 0.5, hoopY + hr * 0.9);
    cairo_line_to(cr, hoopX + hr * 1.8, hoopY + hr * 0.4);
    cairo_stroke(cr);
}

// Draws a bench on base at x, with s pixels per metre: two legs, three boards and two curved arms.
void bench(cairo_t* cr, double x, double base, double s) {
    setColor(cr, color::night);
    for (double dx : {-0.8, 0.8}) {
        cairo_rectangle(cr, x + dx * s - 0.05 * s, base - 0.5 * s, 0.1 * s, 0.5 * s);
        cairo_fill(cr);
    }
    for (int i = 0; i < 3; ++i) {
        // Board 0 is the seat at 0.5 s up. Boards 1 and 2 form the back at 1.0 s and 1.2 s, lifted
        // an extra 0.3 s above the seat. All three share one gradient over the bench's full
        // height.
        cairo_rectangle(cr, x - s, base - 0.5 * s - i * 0.2 * s - (i ? 0.3 * s : 0), 2 * s, 0.1 * s);
        verticalFill(cr, base - s, base, {{0, 0xA07850, 1}, {1, 0x5A3A2A, 1}});
    }
    setColor(cr, 0x2E2230);
    cairo_set_line_width(cr, 0.06 * s);
    for (double dx : {-0.85, 0.85}) {
        cairo_move_to(cr, x + dx * s, base);
        cairo_curve_to(cr, x + dx * s, base - 0.5 * s, x + dx * 1.1 * s, base - 0.6 * s, x + dx * 1.05 * s, base - 1.1 * s);
    }
    cairo_stroke(cr);
}

// Paints c04: sky, far houses, tower, cobbles, side houses, lamp pools, paving, fountain, people
// and pigeons, lamp posts, bunting, and the near planter, bench with cat and lantern basket, then
// the edges. Pools go down before people and posts after them, so posts stand in front.
void paint(cairo_t* cr) {
    Dice dice(0xC04);
    sky(cr, dice);
    // The far side of the square: houses either side of the tower.
    const double base = kView.y(0, kBack), s = kView.scale(kBack);
    struct F {
        double x, w, h;
        uint32_t wall;
    };
    for (const F& f : {F{360, 190, 12, 0xD8B8A8}, F{545, 165, 14, 0xE8D0B0}, F{895, 170, 13, 0xC8B0C8}, F{1060, 190, 11, 0xE0C0A0}})
        frontHouse(cr, dice, f.x, base, f.w, f.h * s, f.wall, s);
    tower(cr, dice);
    cobbles(cr, dice, kView, -kSide, kSide, 2.0, kBack, 0x7A6A8E, 0xE0B890);
    sideHouses(cr, dice, -1);
    sideHouses(cr, dice, 1);
    // Pools of lamplight on the paving, then the lamps.
    struct L {
        double x, z;
    };
    const L lamps[] = {{-6, 22}, {6.5, 21}, {-10, 12}, {9.5, 11}, {-12.5, 6}, {-4.6, 7.5}};
    for (const L& l : lamps) {
        cairo_save(cr);
        // Each pool is a glow squashed to a quarter of its height around the lamp's foot, 4 units
        // wide in the scale at its depth.
        cairo_translate(cr, kView.x(l.x, l.z), kView.y(0, l.z));
        cairo_scale(cr, 1, 0.25);
        glow(cr, 0, 0, kView.scale(l.z) * 4, {{0, kLamp, 0.4}, {1, kLamp, 0}});
        cairo_restore(cr);
    }
    paving(cr, dice);
    fountain(cr, dice);
    // Townsfolk out for the evening, and pigeons picking at the stones.
    person(cr, kView.x(2.5, 17), kView.y(0, 17), kView.scale(17) * 1.65, color::rose, color::ink, false);
    person(cr, kView.x(3.3, 17.5), kView.y(0, 17.5), kView.scale(17.5) * 1.75, 0x5A6AA0, 0x8A5A3A, false);
    person(cr, kView.x(-8.5, 19), kView.y(0, 19), kView.scale(19) * 1.6, 0x7A9A6A, 0xD8B060, true);
    for (int i = 0; i < 14; ++i) {
        double z = dice.range(5, 12), x = dice.range(-4, 6);
        pigeon(cr, kView.x(x, z), kView.y(0, z), kView.scale(z) * 0.34, dice.unit() < 0.5, 0x6A6A90, color::lilac);
    }
    for (const L& l : lamps) lampPost(cr, kView.x(l.x, l.z), kView.y(0, l.z), kView.scale(l.z) * 3.6, color::night);
    // Bunting across the square and from the houses to the tower.
    bunting(cr, dice, kView.x(-kSide, 12), kView.y(7.5, 12), kView.x(kSide, 12), kView.y(7.5, 12), 120, 30);
    bunting(cr, dice, kView.x(-kSide, 20), kView.y(8.5, 20), kView.x(kSide, 20), kView.y(8.5, 20), 70, 20);
    bunting(cr, dice, kView.x(-kSide, 6.5), kView.y(6.5, 6.5), kView.x(kSide, 6.5), kView.y(6.5, 6.5), 90, 44);
    bunting(cr, dice, 545, base - 12 * s, kTowerX - kTowerW / 2, 420, 40, 16);
    bunting(cr, dice, kTowerX + kTowerW / 2, 420, 1060, base - 11 * s, 40, 16);
    // The near corners: a flower planter on the left, a bench on the right.
    {
        // The planter at depth 3: forty leaves piled above its top, every odd one with a rose or
        // gold flower, then the stone box and its capping drawn over their lower part.
        double x = kView.x(-2.7, 3.0), y = kView.y(0, 3.0), ps = kView.scale(3.0);
        for (int i = 0; i < 40; ++i) {
            double fx = x + dice.range(-0.7, 0.7) * ps, fy = y - 0.6 * ps - dice.range(0, 0.4) * ps;
            setColor(cr, i % 3 ? kLeaf : mix(kLeaf, color::night, 0.4));
            ellipsePath(cr, fx, fy, 0.1 * ps, 0.06 * ps);
            cairo_fill(cr);
            if (i % 2) {
                setColor(cr, i % 4 == 1 ? color::rose : color::gold);
                cairo_arc(cr, fx, fy - 0.04 * ps, 0.045 * ps, 0, 2 * kPi);
                cairo_fill(cr);
            }
        }
        cairo_rectangle(cr, x - 0.8 * ps, y - 0.6 * ps, 1.6 * ps, 0.6 * ps);
        horizontalFill(cr, x - 0.8 * ps, x + 0.8 * ps, {{0, 0xB0A0B8, 1}, {0.5, 0x8A7A9A, 1}, {1, 0x3A3560, 1}});
        setColor(cr, 0xC8B8C8);
        cairo_rectangle(cr, x - 0.85 * ps, y - 0.66 * ps, 1.7 * ps, 0.1 * ps);
        cairo_fill(cr);
    }
    bench(cr, kView.x(2.7, 3.8), kView.y(0, 3.8), kView.scale(3.8));
    {
        // A cat curled asleep on the bench.
        double x = kView.x(2.3, 3.8), y = kView.y(0.62, 3.8), cs = kView.scale(3.8) * 0.01;
        ellipsePath(cr, x, y - 14 * cs, 30 * cs, 14 * cs);
        setColor(cr, 0xD89A5A);
        cairo_fill(cr);
        cairo_arc(cr, x - 24 * cs, y - 20 * cs, 11 * cs, 0, 2 * kPi);
        cairo_fill(cr);
        for (int e : {-1, 1}) {
            cairo_move_to(cr, x - 24 * cs + e * 9 * cs, y - 26 * cs);
            cairo_line_to(cr, x - 24 * cs + e * 6 * cs, y - 36 * cs);
            cairo_line_to(cr, x - 24 * cs + e * 1 * cs, y - 29 * cs);
            cairo_fill(cr);
        }
        setColor(cr, 0xA86A3A);
        cairo_set_line_width(cr, 3 * cs);
        for (int k = 0; k < 3; ++k) {
            cairo_move_to(cr, x - 6 * cs + k * 10 * cs, y - 27 * cs);
            cairo_line_to(cr, x - 2 * cs + k * 10 * cs, y - 18 * cs);
        }
        cairo_stroke(cr);
        cairo_set_line_width(cr, 6 * cs);
        cairo_move_to(cr, x + 28 * cs, y - 10 * cs);
        cairo_curve_to(cr, x + 40 * cs, y, x + 10 * cs, y + 4 * cs, x - 10 * cs, y - 2 * cs);
        cairo_stroke(cr);
    }
    // A basket of paper lanterns waiting for the festival, one already lit.
    {
        double x = kView.x(2.05, 2.6), y = kView.y(0, 2.6), ls = kView.scale(2.6);
        const uint32_t paper[] = {color::rose, color::cream, color::gold, color::sky, color::blush};
        for (int i = 0; i < 5; ++i) {
            // Five lanterns side by side, odd ones a little higher. The middle one (i == 2) is
            // lit, so it gets a glow behind it and a bright middle in its gradient.
            double lx = x + (i - 2) * 0.17 * ls, ly = y - 0.55 * ls - (i % 2) * 0.08 * ls, r = 0.12 * ls;
            if (i == 2) glow(cr, lx, ly, r * 3, {{0, kLampCore, 0.6}, {0.4, kLamp, 0.25}, {1, kLamp, 0}});
            ellipsePath(cr, lx, ly, r * 0.8, r);
            horizontalFill(cr, lx - r, lx + r, {{0, mix(paper[i], color::night, 0.3), 1}, {0.5, i == 2 ? kLampCore : paper[i], 1},
                                            {1, mix(paper[i], color::night, 0.4), 1}});
            setColor(cr, color::night, 0.3);
            cairo_set_line_width(cr, 1.2);
            for (int k = -2; k <= 2; ++k) {
                // Five ribs per lantern, narrowed by cos(k·0.35) so they curve round like seams on
                // a sphere.
                ellipsePath(cr, lx, ly, r * 0.8 * std::cos(k * 0.35), r);
                cairo_stroke(cr);
            }
            setColor(cr, color::ink);
            cairo_rectangle(cr, lx - r * 0.3, ly - r - 4, r * 0.6, 5);
            cairo_fill(cr);
        }
        // The basket is a trapezoid drawn after the lanterns so it covers their lower halves. Its
        // weave is six slanted ribs and four cross bands.
        cairo_move_to(cr, x - 0.5 * ls, y - 0.45 * ls);
        cairo_line_to(cr, x + 0.5 * ls, y - 0.45 * ls);
        cairo_line_to(cr, x + 0.4 * ls, y);
        cairo_line_to(cr, x - 0.4 * ls, y);
        cairo_close_path(cr);
        horizontalFill(cr, x - 0.5 * ls, x + 0.5 * ls, {{0, 0x6A4A30, 1}, {0.4, 0xB08050, 1}, {1, 0x4A3020, 1}});
        setColor(cr, 0x4A3020, 0.6);
        cairo_set_line_width(cr, 2);
        for (double t = 0.1; t < 1; t += 0.15) {
            cairo_move_to(cr, x - 0.5 * ls + t * ls, y - 0.45 * ls);
            cairo_line_to(cr, x - 0.4 * ls + t * 0.8 * ls, y);
        }
        for (double t = 0.2; t < 1; t += 0.25) {
            cairo_move_to(cr, x - (0.5 - 0.1 * t) * ls, y - 0.45 * ls * (1 - t));
            cairo_line_to(cr, x + (0.5 - 0.1 * t) * ls, y - 0.45 * ls * (1 - t));
        }
        cairo_stroke(cr);
    }
    darkenEdges(cr, 0.4, color::night);
}

}  // namespace square

// ---------------------------------------------------------------------------------------
// c05: night over the rooftops. Above the domed gallery in the middle of the town the great
// painting's light bursts and its shining shards fly out across the starry sky; the roofs
// in front catch the light.

namespace shatter {

// The point where the painting bursts. The glow, rays, rings, shards, the gallery below, and the
// light on the roof tiles all measure from here.
constexpr double kBurstX = 800, kBurstY = 470;

// Paints the night sky over the whole canvas: a gradient down to y 760, stars, a diagonal band of
// dust and faint glows, a crescent moon, and four thin clouds edged in gold.
void sky(cairo_t* cr, Dice& dice) {
    cairo_rectangle(cr, 0, 0, W, H);
    verticalFill(cr, 0, 760, {{0, 0x12102A, 1}, {0.35, color::night, 1}, {0.7, color::indigo, 1}, {1, color::violet, 1}});
    stars(cr, dice, 0, 640, 420, 1);
    // The Milky Way as a faint band of dust.
    for (int i = 0; i < 600; ++i) {
        // The band runs diagonally from y 80 at the left to y 340 at the right, with each speck
        // scattered up to 100 px off the line.
        double t = dice.unit(), x = t * W, y = 80 + t * 260 + dice.range(-50, 50) * (1 + dice.unit());
        setColor(cr, i % 3 ? color::lilac : color::blush, dice.range(0.1, 0.35));
        cairo_arc(cr, x, y, dice.range(0.4, 1.1), 0, 2 * kPi);
        cairo_fill(cr);
    }
    for (int i = 0; i < 14; ++i) {
        double t = i / 13.0;
        glow(cr, t * W, 80 + t * 260, 90, {{0, color::lilac, 0.08}, {1, color::lilac, 0}});
    }
    // A thin crescent moon up on the left.
    glow(cr, 190, 150, 110, {{0, color::cream, 0.25}, {1, color::cream, 0}});
    // The crescent is made in a group: a full disk, then a slightly offset disk erased with the
    // clear operator, leaving a sliver. Popping the group restores the state saved when it was
    // pushed, so the operator returns to normal for the rest of the scene.
    cairo_push_group(cr);
    setColor(cr, 0xFFF6DC);
    cairo_arc(cr, 190, 150, 42, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_arc(cr, 208, 138, 40, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_pop_group_to_source(cr);
    cairo_paint(cr);
    // Thin clouds, their edges lit by the burst.
    struct C {
        double x, y, w, h;
    };
    for (const C& c : {C{300, 330, 380, 26}, C{1320, 280, 420, 30}, C{1100, 420, 300, 16}, C{480, 450, 280, 14}})
        cloud(cr, dice, c.x, c.y, c.w, c.h, 0x2E2A4F, mix(color::violet, color::gold, 0.35), 0.4);
}

// Paints the burst: a wide glow, twenty-two rays, two shock rings, seventy shards with trails, 160
// sparks, and a white core on top of everything.
void burst(cairo_t* cr, Dice& dice) {
    glow(cr, kBurstX, kBurstY, 760, {{0, 0xFFF6DC, 0.85}, {0.08, 0xFFE6A0, 0.6}, {0.3, color::gold, 0.22}, {0.6, color::rose, 0.08}, {1, color::rose, 0}});
    // Rays fanning out, mostly upwards.
    for (int i = 0; i < 22; ++i) {
        // Rays spread over the upper half turn: a = -kPi·(0.02 + 0.96·(i + jitter)/21), so ray 0
        // points just above the right and ray 21 just above the left. Each is a wedge 0.015 to
        // 0.05 rad wide and 600 to 1300 px long, fading outward.
        double a = -kPi * (0.02 + 0.96 * (i + dice.range(-0.3, 0.3)) / 21), spread = dice.range(0.015, 0.05);
        double len = dice.range(600, 1300);
        cairo_move_to(cr, kBurstX, kBurstY);
        cairo_line_to(cr, kBurstX + std::cos(a - spread) * len, kBurstY + std::sin(a - spread) * len);
        cairo_line_to(cr, kBurstX + std::cos(a + spread) * len, kBurstY + std::sin(a + spread) * len);
        cairo_close_path(cr);
        cairo_pattern_t* p = cairo_pattern_create_radial(kBurstX, kBurstY, 20, kBurstX, kBurstY, len);
        addStop(p, 0, 0xFFF6DC, 0.4);
        addStop(p, 1, color::gold, 0);
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
    }
    // The shock ring.
    for (double r : {180.0, 320.0}) {
        // The ring's path is built in a frame squashed to 55 % height, and the frame is restored
        // before stroking, so the ellipse keeps an even line width.
        cairo_save(cr);
        cairo_translate(cr, kBurstX, kBurstY);
        cairo_scale(cr, 1, 0.55);
        cairo_arc(cr, 0, 0, r, 0, 2 * kPi);
        cairo_restore(cr);
        setColor(cr, 0xFFF3D6, r < 200 ? 0.35 : 0.18);
        cairo_set_line_width(cr, r < 200 ? 4 : 2.5);
        cairo_stroke(cr);
    }
    // The shards: each a facet of the painting, with a trail back to the burst.
    const uint32_t faces[] = {color::gold, color::cream, color::rose, color::sky, 0xFFE6A0, color::blush};
    for (int i = 0; i < 70; ++i) {
        // Shard angles reach up to 6 % of a half turn below horizontal on either side. Raising
        // unit() to the 0.7 power pushes distances outward within 120 to 940 px, and the x and y
        // factors stretch the spread into a wide oval.
        double a = -kPi * dice.range(-0.06, 1.06), d = 120 + std::pow(dice.unit(), 0.7) * 820;
        double x = kBurstX + std::cos(a) * d * 1.15, y = kBurstY + std::sin(a) * d * 0.8;
        // Shards below y 640, where the town and roof are drawn afterwards, are skipped.
        if (y > 640) continue;
        // Shards grow with distance: at d = 300 a shard is 0.93 of its random base size, at d =
        // 900 it is 1.6 times.
        double size = dice.range(8, 26) * (0.6 + d / 900), rot = dice.range(0, 2 * kPi);
        uint32_t face = faces[i % 6];
        // Trail.
        double tx = kBurstX + std::cos(a) * (d * 0.55) * 1.15, ty = kBurstY + std::sin(a) * (d * 0.55) * 0.8 + d * 0.05;
        cairo_pattern_t* tp = cairo_pattern_create_linear(x, y, tx, ty);
        addStop(tp, 0, face, 0.55);
        addStop(tp, 1, face, 0);
        cairo_set_source(cr, tp);
        cairo_set_line_width(cr, size * 0.35);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_move_to(cr, x, y);
        cairo_curve_to(cr, (x + tx) / 2, (y + ty) / 2 - d * 0.04, tx, ty, tx, ty);
        cairo_stroke(cr);
        cairo_pattern_destroy(tp);
        glow(cr, x, y, size * 2.4, {{0, face, 0.5}, {1, face, 0}});
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, rot);
        // Each shard has three to five corners at even angles jittered up to 0.4 rad, with radii
        // from 55 % to 110 % of its size.
        int corners = 3 + int(dice.unit() * 3);
        for (int k = 0; k < corners; ++k) {
            double ca = k * 2 * kPi / corners + dice.range(-0.4, 0.4), cr2 = size * dice.range(0.55, 1.1);
            if (k == 0)
                cairo_move_to(cr, std::cos(ca) * cr2, std::sin(ca) * cr2);
            else
                cairo_line_to(cr, std::cos(ca) * cr2, std::sin(ca) * cr2);
        }
        cairo_close_path(cr);
        cairo_pattern_t* fp = cairo_pattern_create_linear(-size, -size, size, size);
        addStop(fp, 0, color::white);
        addStop(fp, 0.45, face);
        addStop(fp, 1, mix(face, color::amber, 0.5));
        cairo_set_source(cr, fp);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(fp);
        setColor(cr, color::white, 0.8);
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
        // A fleck of the painted picture on the facet.
        setColor(cr, i % 2 ? kLeaf : color::sky, 0.6);
        cairo_arc(cr, size * 0.15, size * 0.1, size * 0.18, 0, 2 * kPi);
        cairo_fill(cr);
        cairo_restore(cr);
    }
    // Sparks scatter like the shards but over a wider oval; any below y 650 are skipped.
    for (int i = 0; i < 160; ++i) {
        double a = -kPi * dice.range(-0.1, 1.1), d = dice.range(40, 900);
        double x = kBurstX + std::cos(a) * d * 1.2, y = kBurstY + std::sin(a) * d * 0.8;
        if (y > 650) continue;
        glow(cr, x, y, dice.range(2, 6), {{0, color::white, 0.95}, {1, color::gold, 0}});
    }
    glow(cr, kBurstX, kBurstY, 90, {{0, color::white, 1}, {0.4, 0xFFF6DC, 0.8}, {1, 0xFFE6A0, 0}});
}

// The far town: rows of roofs and towers in silhouette with lit windows, the domed gallery
// under the burst and the castle on its hill to the right.
void town(cairo_t* cr, Dice& dice) {
    castle(cr, dice, 1380, 640, 0.9, 0x2A2548, true);
    const uint32_t tints[] = {0x3A2E5A, 0x2A3260, 0x4A2E50, 0x302A4E, 0x3A3A66};
    // Layer 0 stands on y 650. Layer 1 stands on y 730 with wider, taller houses, and is drawn
    // second so it overlaps the far row.
    for (int layer = 0; layer < 2; ++layer) {
        double base = layer == 0 ? 650 : 730;
        double x = -20;
        while (x < W) {
            double w = dice.range(40, 90) * (1 + layer * 0.4), h = dice.range(40, 90) * (1 + layer * 0.5);
            // In the far row, any house whose middle would fall within 150 px of the burst is
            // skipped, so the gallery stands alone there.
            if (std::abs(x + w / 2 - kBurstX) < 150 && layer == 0) {
                x += w;
                continue;
            }
            uint32_t tone = mix(tints[int(dice.unit() * 5)], color::night, layer == 0 ? 0.1 : 0.35);
            bool tall = dice.unit() < 0.12;
            // About one house in eight is a tower: 70 px taller, with a roof as high as the house
            // is wide.
            if (tall) h += 70;
            if (layer == 1 && dice.unit() < 0.2) {
                // A garden tree between the houses.
                for (int k = 0; k < 6; ++k) {
                    setColor(cr, mix(0x1E2A30, kLeaf, dice.range(0, 0.3)));
                    ellipsePath(cr, x + dice.range(0, w), base - h * 0.6 + dice.range(-20, 20), dice.range(16, 28), dice.range(14, 24));
                    cairo_fill(cr);
                }
                // A tree takes the place of a house and advances x by only 70 % of its width.
                x += w * 0.7;
                continue;
            }
            // 1 when the house lies left of the burst. Its gradient then brightens toward its
            // right edge and the rim light goes on its right slope, both facing the burst; houses
            // on the right are lit on their left.
            double toBurst = x + w / 2 < kBurstX ? 1 : 0;
            // The wall reaches 160 px below its base so it fills in behind the nearer row and the
            // roof.
            cairo_rectangle(cr, x, base - h, w, h + 160);
            horizontalFill(cr, x, x + w, {{0, mix(tone, color::gold, toBurst ? 0 : 0.12), 1}, {1, mix(tone, color::gold, toBurst ? 0.12 : 0), 1}});
            double roofH = tall ? w * 1.1 : w * dice.range(0.3, 0.6);
            cairo_move_to(cr, x - 4, base - h);
            cairo_line_to(cr, x + w / 2, base - h - roofH);
            cairo_line_to(cr, x + w + 4, base - h);
            cairo_close_path(cr);
            setColor(cr, mix(tone, kTile, 0.25));
            cairo_fill(cr);
            // Rim light on the roof slope facing the burst.
            setColor(cr, color::gold, 0.5 - layer * 0.1);
            cairo_set_line_width(cr, 1.5);
            if (toBurst) {
                cairo_move_to(cr, x + w / 2, base - h - roofH);
                cairo_line_to(cr, x + w + 4, base - h);
            } else {
                cairo_move_to(cr, x - 4, base - h);
                cairo_line_to(cr, x + w / 2, base - h - roofH);
            }
            cairo_stroke(cr);
            // Each house picks its own window chance from 25 % to 60 %. Windows sit on an 18 by 24
            // px grid reaching 100 px below the base.
            double chance = dice.range(0.25, 0.6);
            for (double wy = base - h + 12; wy < base + 100; wy += 24)
                for (double wx = x + 8; wx < x + w - 10; wx += 18) {
                    if (dice.unit() > chance) continue;
                    setColor(cr, dice.unit() < 0.2 ? color::blush : kLamp, 0.9);
                    cairo_rectangle(cr, wx, wy, 6, 9);
                    cairo_fill(cr);
                }
            // The next house may overlap this one by up to 10 px or leave a gap of up to 6 px.
            x += w + dice.range(-10, 6);
        }
        if (layer == 0) {
            // The clock tower of the square, its face lit.
            const double tx = 340, tb = 650;
            setColor(cr, 0x3A3460);
            cairo_rectangle(cr, tx - 30, tb - 250, 60, 260);
            cairo_fill(cr);
            cairo_move_to(cr, tx - 38, tb - 250);
            cairo_line_to(cr, tx, tb - 330);
            cairo_line_to(cr, tx + 38, tb - 250);
            cairo_close_path(cr);
            setColor(cr, 0x2A4A5A);
            cairo_fill(cr);
            glow(cr, tx, tb - 200, 40, {{0, kLamp, 0.5}, {1, kLamp, 0}});
            glow(cr, tx, tb - 200, 20, {{0, color::white, 1}, {0.8, 0xFFF3D6, 1}, {1, color::gold, 1}});
            setColor(cr, color::ink);
            cairo_set_line_width(cr, 2);
            cairo_move_to(cr, tx, tb - 200);
            cairo_line_to(cr, tx - 8, tb - 208);
            cairo_move_to(cr, tx, tb - 200);
            cairo_line_to(cr, tx + 2, tb - 186);
            cairo_stroke(cr);
            setColor(cr, color::gold, 0.6);
            cairo_move_to(cr, tx + 38, tb - 250);
            cairo_line_to(cr, tx, tb - 330);
            cairo_stroke(cr);
        }
        if (layer == 0) {
            // The gallery: a drum with tall arched windows blazing, the dome split open above.
            const double gx = kBurstX, gb = 660;
            setColor(cr, 0x34305A);
            cairo_rectangle(cr, gx - 140, gb - 110, 280, 200);
            cairo_fill(cr);
            for (int i = 0; i < 5; ++i) {
                double wx = gx - 110 + i * 52;
                glow(cr, wx + 10, gb - 60, 40, {{0, kLamp, 0.6}, {1, kLamp, 0}});
                cairo_move_to(cr, wx, gb - 20);
                cairo_line_to(cr, wx, gb - 80);
                cairo_arc(cr, wx + 10, gb - 80, 10, kPi, 2 * kPi);
                cairo_line_to(cr, wx + 20, gb - 20);
                cairo_close_path(cr);
                setColor(cr, kLampCore);
                cairo_fill(cr);
            }
            setColor(cr, 0x34305A);
            cairo_rectangle(cr, gx - 150, gb - 124, 300, 14);
            cairo_fill(cr);
            for (int side : {-1, 1}) {
                cairo_move_to(cr, gx + side * 120, gb - 124);
                cairo_curve_to(cr, gx + side * 120, gb - 190, gx + side * 60, gb - 225, gx + side * 16, gb - 232);
                cairo_line_to(cr, gx + side * 8, gb - 150);
                cairo_line_to(cr, gx + side * 26, gb - 124);
                cairo_close_path(cr);
                setColor(cr, 0x3A3560);
                cairo_fill(cr);
                setColor(cr, color::gold, 0.7);
                cairo_set_line_width(cr, 2.5);
                cairo_move_to(cr, gx + side * 16, gb - 232);
                cairo_line_to(cr, gx + side * 8, gb - 150);
                cairo_line_to(cr, gx + side * 26, gb - 124);
                cairo_stroke(cr);
            }
            glow(cr, gx, gb - 150, 120, {{0, color::white, 0.9}, {0.3, 0xFFF3D6, 0.5}, {1, kLamp, 0}});
        }
    }
}

// The near roof running across the picture: tile rows growing towards the viewer, moss,
// two chimneys, a lit dormer, a cat on the ridge watching, and one shard fallen on the tiles.
void roof(cairo_t* cr, Dice& dice) {
    // The near roof's ridge wavers 14 px around y 840 along a long sine; the roof is filled from
    // the ridge down to the bottom.
    const double ridge = 840;
    auto ridgeY = [&](double x) { return ridge - 14 * std::sin(x / 400.0 + 0.5); };
    cairo_move_to(cr, 0, ridgeY(0));
    for (double x = 0; x <= W; x += 20) cairo_line_to(cr, x, ridgeY(x));
    cairo_line_to(cr, W, H);
    cairo_line_to(cr, 0, H);
    cairo_close_path(cr);
    verticalFill(cr, ridge - 20, H, {{0, mix(kTile, color::night, 0.45), 1}, {1, mix(kTile, color::night, 0.75), 1}});
    // Rows of scalloped tiles, each tile lit a little by the burst above.
    int row = 0;
    // Tiles are sized by distance below the ridge: h = 16 + 0.12·(y - ridge), so the first row is
    // 16 by 24 and a row 200 px down is 40 by 60. Each row advances 80 % of its height so rows
    // overlap, and odd rows start half a tile left to stagger the joints.
    for (double y = ridge; y < H + 40; ++row) {
        double h = 16 + (y - ridge) * 0.12, w = h * 1.5;
        for (double x = (row % 2) * (-w / 2); x < W + w; x += w) {
            // Each tile follows the ridge's wave at its own x.
            double ty = y + (ridgeY(x) - ridge);
            // Burst light falls off linearly to nothing 900 px sideways and 360 px down the roof;
            // a first-row tile directly below the burst is fully lit.
            double lit = std::max(0.0, 1 - std::abs(x - kBurstX) / 900) * std::max(0.0, 1 - (y - ridge) / 360);
            uint32_t c = mix(mix(kTile, color::night, dice.range(0.35, 0.6)), color::gold, lit * 0.35);
            // About one tile in twenty-five is tinted green as moss.
            if (dice.unit() < 0.04) c = mix(c, kLeaf, 0.5);
            cairo_move_to(cr, x, ty);
            cairo_line_to(cr, x, ty + h * 0.6);
            // The tile's lower edge is a half circle traced with decreasing angle from kPi to 0,
            // which passes through kPi/2 and so bulges downward in the y-down frame.
            cairo_arc_negative(cr, x + w / 2, ty + h * 0.6, w / 2, kPi, 0);
            cairo_line_to(cr, x + w, ty);
            cairo_close_path(cr);
            verticalFill(cr, ty, ty + h * 1.1, {{0, mix(c, color::night, 0.3), 1}, {0.7, c, 1}, {1, mix(c, color::gold, 0.2 + lit * 0.3), 1}});
        }
        y += h * 0.8;
    }
    // Moss on the tiles.
    for (int i = 0; i < 18; ++i) {
        double x = dice.range(0, W), y = dice.range(ridge + 30, H);
        glow(cr, x, y, dice.range(14, 34), {{0, 0x5A7A5A, 0.45}, {1, 0x5A7A5A, 0}});
    }
    // The ridge cap, lit along its top.
    cairo_move_to(cr, 0, ridgeY(0));
    for (double x = 0; x <= W; x += 20) cairo_line_to(cr, x, ridgeY(x));
    setColor(cr, mix(kTile, color::night, 0.6));
    cairo_set_line_width(cr, 14);
    cairo_stroke(cr);
    cairo_move_to(cr, 0, ridgeY(0) - 6);
    for (double x = 0; x <= W; x += 20) cairo_line_to(cr, x, ridgeY(x) - 6);
    setColor(cr, color::gold, 0.55);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
}

// Draws a chimney on base at x: a brick body with staggered joints, a gold right edge, a cap, two
// pots, and ten smoke puffs rising and drifting right.
void chimney(cairo_t* cr, Dice& dice, double x, double base, double w, double h) {
    cairo_rectangle(cr, x, base - h, w, h);
    horizontalFill(cr, x, x + w, {{0, 0x8A5A5A, 1}, {0.5, 0x5A3A4A, 1}, {1, 0x2E2230, 1}});
    for (double y = base - h; y < base; y += 14) {
        setColor(cr, color::night, 0.4);
        cairo_rectangle(cr, x, y, w, 1.5);
        cairo_fill(cr);
        // k is the course number. Odd courses start their vertical joints a quarter of the width
        // in, even ones half, and joints repeat every half width.
        int k = int((y - base + h) / 14);
        for (double bx = x + (k % 2 ? w / 4 : w / 2); bx < x + w; bx += w / 2) {
            cairo_rectangle(cr, bx, y, 1.5, 14);
            cairo_fill(cr);
        }
    }
    setColor(cr, color::gold, 0.5);
    cairo_rectangle(cr, x + w - 3, base - h, 3, h);
    cairo_fill(cr);
    cairo_rectangle(cr, x - 8, base - h - 14, w + 16, 16);
    verticalFill(cr, base - h - 14, base - h + 2, {{0, 0x9A6A6A, 1}, {1, 0x3A2A3A, 1}});
    for (double px : {x + w * 0.25, x + w * 0.65}) {
        cairo_rectangle(cr, px - 7, base - h - 40, 14, 26);
        horizontalFill(cr, px - 7, px + 7, {{0, 0xB07A5A, 1}, {1, 0x5A3A3A, 1}});
    }
    // Smoke, drawn in soft puffs that drift to the right.
    for (int i = 0; i < 10; ++i) {
        // Over ten steps the puffs rise 200 px and drift 90 px right, growing from 16 to 52 px
        // while fading to 30 % of their starting strength.
        double t = i / 9.0;
        glow(cr, x + w * 0.45 + t * 90 + dice.range(-8, 8), base - h - 50 - t * 200, 16 + t * 36,
             {{0, color::lilac, 0.25 * (1 - t * 0.7)}, {1, color::lilac, 0}});
    }
}

// Draws a lit dormer at x on base, 150 by 130 px: a warm glow, its face, a window with a curtain,
// and a pitched roof with gold along its left slope.
void dormer(cairo_t* cr, double x, double base) {
    const double w = 150, h = 130;
    glow(cr, x + w / 2, base - h * 0.45, 160, {{0, kLamp, 0.35}, {1, kLamp, 0}});
    cairo_rectangle(cr, x, base - h, w, h);
    verticalFill(cr, base - h, base, {{0, 0x5A4A6A, 1}, {1, 0x2E2A4F, 1}});
    window(cr, x + 30, base - h + 24, w - 60, h - 40, kWoodDark, 1);
    // A plant and a curtain in the window.
    setColor(cr, color::rose, 0.7);
    cairo_move_to(cr, x + 30, base - h + 24);
    cairo_curve_to(cr, x + 50, base - h + 60, x + 36, base - 40, x + 48, base - 16);
    cairo_line_to(cr, x + 30, base - 16);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_move_to(cr, x - 20, base - h + 4);
    cairo_line_to(cr, x + w / 2, base - h - 70);
    cairo_line_to(cr, x + w + 20, base - h + 4);
    cairo_close_path(cr);
    horizontalFill(cr, x - 20, x + w + 20, {{0, 0x6A3A3A, 1}, {0.5, 0x8A4A4A, 1}, {1, 0x3A2230, 1}});
    setColor(cr, color::gold, 0.6);
    cairo_set_line_width(cr, 3);
    cairo_move_to(cr, x - 20, base - h + 4);
    cairo_line_to(cr, x + w / 2, base - h - 70);
    cairo_stroke(cr);
}

// Paints c05: sky, burst, town, haze over the town, the near roof, two chimneys, a dormer, an open
// hatch, a ladder, a washing line, a cat on the ridge and a fallen shard, then the edges. The
// burst comes before the town so the town stands in front of it.
void paint(cairo_t* cr) {
    Dice dice(0xC05);
    sky(cr, dice);
    burst(cr, dice);
    town(cr, dice);
    // A low haze of light over the town.
    cairo_rectangle(cr, 0, 560, W, 260);
    verticalFill(cr, 560, 820, {{0, color::violet, 0}, {0.5, color::lilac, 0.12}, {1, color::violet, 0}});
    roof(cr, dice);
    chimney(cr, dice, 150, 880, 110, 250);
    chimney(cr, dice, 1390, 870, 90, 200);
    dormer(cr, 1060, 960);
    // An open roof hatch glowing on the left, a ladder on the right.
    {
        // The hatch: a lit opening outlined in dark wood, then the raised lid as a quadrilateral
        // above it with a gold top edge.
        const double hx = 300, hy = 960;
        glow(cr, hx + 70, hy + 30, 150, {{0, kLamp, 0.4}, {1, kLamp, 0}});
        cairo_move_to(cr, hx, hy);
        cairo_line_to(cr, hx + 140, hy - 6);
        cairo_line_to(cr, hx + 150, hy + 70);
        cairo_line_to(cr, hx - 6, hy + 76);
        cairo_close_path(cr);
        verticalFill(cr, hy, hy + 76, {{0, kLampCore, 1}, {1, mix(kLamp, color::amber, 0.4), 1}});
        setColor(cr, kWoodDark);
        cairo_set_line_width(cr, 8);
        cairo_stroke(cr);
        cairo_move_to(cr, hx - 4, hy - 2);
        cairo_line_to(cr, hx + 144, hy - 8);
        cairo_line_to(cr, hx + 130, hy - 90);
        cairo_line_to(cr, hx + 6, hy - 86);
        cairo_close_path(cr);
        verticalFill(cr, hy - 90, hy, {{0, 0x6A4A3A, 1}, {1, 0x3A2A2A, 1}});
        setColor(cr, color::gold, 0.5);
        cairo_set_line_width(cr, 2);
        cairo_move_to(cr, hx + 6, hy - 86);
        cairo_line_to(cr, hx + 130, hy - 90);
        cairo_stroke(cr);
    }
    setColor(cr, 0x8A6A4A);
    cairo_set_line_width(cr, 9);
    // The ladder's rails are 60 px apart at the bottom and narrow toward the top at y 860; the
    // rungs are stroked after them along the same slope.
    for (double dx : {0.0, 60.0}) {
        cairo_move_to(cr, 1230 + dx, H + 10);
        cairo_line_to(cr, 1360 + dx * 0.7, 860);
    }
    cairo_stroke(cr);
    cairo_set_line_width(cr, 6);
    for (double t = 0.08; t < 1; t += 0.14) {
        cairo_move_to(cr, 1230 + 130 * t, H + 10 - 258 * t);
        cairo_line_to(cr, 1290 + 112 * t, H + 10 - 258 * t);
    }
    cairo_stroke(cr);
    // A lantern-lit washing line between the chimneys' side: small flags of laundry.
    setColor(cr, color::ink);
    cairo_set_line_width(cr, 1.5);
    // The line sags from (260, 700) to (490, 760). The four cloths hang lower and shorter toward
    // the right, and the post at x 492 holds the line's right end.
    cairo_move_to(cr, 260, 700);
    cairo_curve_to(cr, 330, 740, 420, 745, 490, 760);
    cairo_stroke(cr);
    const uint32_t cloth[] = {color::cream, color::sky, color::rose, color::cream};
    for (int i = 0; i < 4; ++i) {
        double lx = 290 + i * 50, ly = 718 + i * 9;
        setColor(cr, cloth[i], 0.85);
        cairo_rectangle(cr, lx, ly, 34, 40 - i * 4);
        cairo_fill(cr);
    }
    cairo_set_line_width(cr, 8);
    setColor(cr, 0x2E2230);
    cairo_move_to(cr, 492, 760);
    cairo_line_to(cr, 492, 838);
    cairo_stroke(cr);
    // The cat on the ridge, looking up at the light.
    {
        // The cat on the ridge at x 620: body, head, ears and tail in one dark colour, then a gold
        // rim light along one side of its body.
        const double x = 620, y = 828;
        setColor(cr, 0x16142A);
        ellipsePath(cr, x, y - 28, 22, 30);
        cairo_fill(cr);
        cairo_arc(cr, x + 4, y - 66, 15, 0, 2 * kPi);
        cairo_fill(cr);
        for (int e : {-1, 1}) {
            cairo_move_to(cr, x + 4 + e * 12, y - 72);
            cairo_line_to(cr, x + 4 + e * 10, y - 90);
            cairo_line_to(cr, x + 4 + e * 2, y - 78);
            cairo_fill(cr);
        }
        cairo_set_line_width(cr, 6);
        cairo_move_to(cr, x - 18, y - 4);
        cairo_curve_to(cr, x - 50, y, x - 56, y - 30, x - 44, y - 44);
        cairo_stroke(cr);
        setColor(cr, color::gold, 0.7);
        cairo_set_line_width(cr, 2);
        cairo_arc(cr, x, y - 28, 22, -kPi * 0.2, kPi * 0.3);
        cairo_stroke(cr);
    }
    // One shard has fallen on the roof and lies glowing among the tiles.
    glow(cr, 860, 990, 70, {{0, 0xFFF6DC, 0.7}, {0.3, color::gold, 0.3}, {1, color::gold, 0}});
    cairo_move_to(cr, 846, 978);
    cairo_line_to(cr, 876, 982);
    cairo_line_to(cr, 868, 1004);
    cairo_line_to(cr, 850, 998);
    cairo_close_path(cr);
    setColor(cr, color::white);
    cairo_fill(cr);
    darkenEdges(cr, 0.45, color::night);
}

}  // namespace shatter

}  // namespace

// Lists the chapter's five pictures, each tagged "comic" and pairing its id with the paint
// function that draws it, in the order they appear in the returned vector.
std::vector<EventPicture> comicPictures() {
    return {
        {"comic", "c01", workshop::paint},
        {"comic", "c02", market::paint},
        {"comic", "c03", pier::paint},
        {"comic", "c04", square::paint},
        {"comic", "c05", shatter::paint},
    };
}

}  // namespace content::game::event

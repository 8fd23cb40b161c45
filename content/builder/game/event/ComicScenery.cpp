// Shared pieces of the lake town's pictures (ComicScenery.h).
#include "game/event/ComicScenery.h"

#include <algorithm>
#include <cmath>
#include <numbers>


namespace content::game::event::comic {

namespace {

constexpr double kPi = std::numbers::pi;

}  // namespace

// Each star takes the same six dice draws whatever its size, so adding or reordering a draw
// changes every later star for the same seed. Raising the draw to the power 1.5 packs stars
// towards y0: a draw of 0.25 gives t = 0.125, an eighth of the way down the band.
void stars(cairo_t* cr, Dice& dice, double y0, double y1, int count, double brightness) {
    for (int i = 0; i < count; ++i) {
        double t = std::pow(dice.unit(), 1.5);
        double x = dice.range(0, W), y = y0 + t * (y1 - y0);
        // Stars fade with depth: at t = 1 the factor 1 - 0.8t leaves a fifth of the random alpha.
        // A brightness above 1 can push a past 1, hence the clamp when colouring the dot.
        double a = (1 - t * 0.8) * dice.range(0.3, 0.95) * brightness;
        // Only a draw under 0.08 gives a radius above 1.3, so only those stars can pass the r >
        // 1.5 test for the halo and glint.
        double r = dice.unit() < 0.08 ? dice.range(1.5, 2.4) : dice.range(0.5, 1.3);
        setColor(cr, dice.unit() < 0.15 ? color::blush : color::white, std::min(1.0, a));
        cairo_arc(cr, x, y, r, 0, 2 * kPi);
        cairo_fill(cr);
        if (r > 1.5) {
            glow(cr, x, y, r * 7, {{0, color::white, a * 0.4}, {1, color::white, 0}});
            // A four-pointed glint on the brightest.
            setColor(cr, color::white, a * 0.6);
            // The glint's arms reach five radii each way, so a 2 px star gets a 20 px cross.
            cairo_set_line_width(cr, 0.8);
            cairo_move_to(cr, x - r * 5, y);
            cairo_line_to(cr, x + r * 5, y);
            cairo_move_to(cr, x, y - r * 5);
            cairo_line_to(cr, x, y + r * 5);
            cairo_stroke(cr);
        }
    }
}

void cloud(cairo_t* cr, Dice& dice, double cx, double cy, double w, double h, uint32_t top, uint32_t under,
           double seam) {
    // Starts a fresh path so the puffs are not joined to a path the caller left on the context.
    cairo_new_path(cr);
    cloudPuffs(cr, dice, cx, cy, w, h);
    // For w = 180 this is int(5) + 4 = 9, so the crown loop draws 9 / 2 = 4 glows.
    const int puffs = int(w / 36) + 4;
    // The belly strip, h * 0.2 tall just above cy, flattens the underside; the gradient spans from
    // 1.1 h above cy to 4 px below it.
    cairo_rectangle(cr, cx - w / 2, cy - h * 0.2, w, h * 0.2);
    verticalFill(cr, cy - h * 1.1, cy + 4, {{0, top, 0.92}, {0.55, mix(top, under, 0.5), 0.92}, {1, under, 0.95}});
    // Soft lighter puffs on the crown, so a cloud is never one flat shape.
    for (int i = 0; i < puffs / 2; ++i) {
        // Crown glows stay within the middle 70% of the width and between 0.3 h and 0.7 h above
        // the belly line.
        double x = cx + dice.range(-w * 0.35, w * 0.35), y = cy - h * dice.range(0.3, 0.7);
        glow(cr, x, y, h * dice.range(0.3, 0.6), {{0, mix(top, under, 0.6), 0.35}, {1, under, 0}});
    }
    // The seam is inset 10 px at each end, and its alpha is the seam argument, so 0 hides it.
    cairo_set_line_width(cr, 2.5);
    setColor(cr, color::cream, seam);
    cairo_move_to(cr, cx - w / 2 + 10, cy);
    cairo_line_to(cr, cx + w / 2 - 10, cy);
    cairo_stroke(cr);
}

// Two mirrored curves meet at (x, y), the low middle of the "m"; the wingtips sit at x ± s, 0.3 s
// higher, and the stroke is never thinner than 1.2 px.
void bird(cairo_t* cr, double x, double y, double s, uint32_t rgb, double alpha) {
    setColor(cr, rgb, alpha);
    cairo_set_line_width(cr, std::max(1.2, s * 0.18));
    cairo_move_to(cr, x - s, y - s * 0.3);
    cairo_curve_to(cr, x - s * 0.5, y - s * 0.6, x - s * 0.2, y - s * 0.2, x, y);
    cairo_curve_to(cr, x + s * 0.2, y - s * 0.2, x + s * 0.5, y - s * 0.6, x + s, y - s * 0.3);
    cairo_stroke(cr);
}

void speckle(cairo_t* cr, Dice& dice, double x, double y, double w, double h, int count, uint32_t rgb,
             double alpha) {
    // The round cap stays set on the context after this returns, so the caller's later strokes
    // keep it.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < count; ++i) {
        double px = x + dice.unit() * w, py = y + dice.unit() * h;
        setColor(cr, rgb, alpha * dice.range(0.4, 1));
        cairo_set_line_width(cr, dice.range(0.8, 2.2));
        // Each speck is a stroke 1 to 9 px long running right from its point and drifting at most
        // 1 px up or down.
        double len = dice.range(1, 9);
        cairo_move_to(cr, px, py);
        cairo_line_to(cr, px + len, py + dice.range(-1, 1));
        cairo_stroke(cr);
    }
}

// All sizes scale by s. The hill runs from 260 s left to 280 s right of x, and the walls and
// towers stand on its crest, the plateau 100 s above base.
void castle(cairo_t* cr, Dice& dice, double x, double base, double s, uint32_t body, bool lit) {
    // The hill.
    cairo_move_to(cr, x - 260 * s, base);
    cairo_curve_to(cr, x - 170 * s, base - 40 * s, x - 120 * s, base - 90 * s, x - 40 * s, base - 100 * s);
    cairo_curve_to(cr, x + 40 * s, base - 108 * s, x + 120 * s, base - 80 * s, x + 280 * s, base);
    cairo_close_path(cr);
    setColor(cr, mix(body, color::night, 0.15));
    cairo_fill(cr);
    // Walls, then towers of different heights with pointed roofs and pennants.
    double plateau = base - 100 * s;
    setColor(cr, body);
    // The wall reaches 10 s below the plateau so it overlaps the hill without a gap.
    cairo_rectangle(cr, x - 110 * s, plateau - 40 * s, 220 * s, 50 * s);
    cairo_fill(cr);
    // Battlements are 8 s blocks every 14 s; at s = 1 there are sixteen, the last spanning x + 100
    // to x + 108.
    for (double bx = x - 110 * s; bx < x + 110 * s; bx += 14 * s) {
        cairo_rectangle(cr, bx, plateau - 48 * s, 8 * s, 9 * s);
        cairo_fill(cr);
    }
    // dx is the left edge's offset from x, w the width, h the height above the plateau and roof
    // the roof's height, all before scaling by s.
    struct Tower {
        double dx, w, h, roof;
        bool flag;
    };
    // Towers are painted in list order, so the short one at -16 comes last and stands in front of
    // the two tall towers it overlaps.
    for (const Tower& t : {Tower{-100, 30, 90, 44, false}, Tower{-50, 42, 150, 70, true}, Tower{8, 36, 120, 56, true},
                           Tower{62, 30, 84, 40, false}, Tower{-16, 22, 60, 30, false}}) {
        double tx = x + t.dx * s, tw = t.w * s, top = plateau - t.h * s;
        setColor(cr, body);
        // Like the wall, each tower runs 10 s below the plateau; its roof overhangs 4 s on each
        // side.
        cairo_rectangle(cr, tx, top, tw, t.h * s + 10 * s);
        cairo_fill(cr);
        cairo_move_to(cr, tx - 4 * s, top);
        cairo_line_to(cr, tx + tw / 2, top - t.roof * s);
        cairo_line_to(cr, tx + tw + 4 * s, top);
        cairo_close_path(cr);
        cairo_fill(cr);
        if (t.flag) {
            double px = tx + tw / 2, py = top - t.roof * s;
            // The pole is stroked in the body colour still set for the roof; the pennant is full
            // rose only when lit.
            cairo_set_line_width(cr, std::max(1.0, 1.5 * s));
            cairo_move_to(cr, px, py);
            cairo_line_to(cr, px, py - 22 * s);
            cairo_stroke(cr);
            setColor(cr, lit ? color::rose : mix(body, color::rose, 0.4));
            cairo_move_to(cr, px, py - 22 * s);
            cairo_line_to(cr, px + 20 * s, py - 18 * s);
            cairo_line_to(cr, px, py - 13 * s);
            cairo_close_path(cr);
            cairo_fill(cr);
        }
        if (lit) {
            // Slots start 14 s under the roof line and stop 10 s above the plateau: at s = 1 the
            // 150-tall tower gets five, each left dark on a draw under 0.3. Dice are drawn only
            // when lit, so a lit castle uses more draws and shifts whatever the caller draws
            // afterwards.
            for (double wy = top + 14 * s; wy < plateau - 10 * s; wy += 28 * s) {
                if (dice.unit() < 0.3) continue;
                glow(cr, tx + tw / 2, wy, 9 * s, {{0, kLamp, 0.5}, {1, kLamp, 0}});
                setColor(cr, kLamp);
                cairo_rectangle(cr, tx + tw / 2 - 2 * s, wy - 4 * s, 4 * s, 8 * s);
                cairo_fill(cr);
            }
        }
    }
    if (lit) {
        // Wall windows sit every 22 s along the wall, 22 s below the plateau, each skipped on a
        // draw under 0.45.
        for (double wx = x - 100 * s; wx < x + 100 * s; wx += 22 * s) {
            if (dice.unit() < 0.45) continue;
            setColor(cr, kLamp, 0.9);
            cairo_rectangle(cr, wx, plateau - 22 * s, 4 * s, 6 * s);
            cairo_fill(cr);
        }
    }
}

void window(cairo_t* cr, double x, double y, double w, double h, uint32_t frame, double light) {
    // The halo goes first so frame and glass cover its centre; its radius is 1.2 times the longer
    // side. A light of 0 or below gives dark glass and no halo.
    if (light > 0) glow(cr, x + w / 2, y + h / 2, std::max(w, h) * 1.2, {{0, kLamp, 0.35 * light}, {1, kLamp, 0}});
    setColor(cr, frame);
    cairo_rectangle(cr, x - 3, y - 3, w + 6, h + 6);
    cairo_fill(cr);
    cairo_rectangle(cr, x, y, w, h);
    if (light > 0)
        verticalFill(cr, y, y + h, {{0, mix(kLamp, color::amber, 0.3), light}, {1, kLampCore, light}});
    else
        verticalFill(cr, y, y + h, {{0, color::indigo, 1}, {1, mix(color::indigo, color::sky, 0.35), 1}});
    setColor(cr, frame);
    // The bars are one upright at the centre and one crossbar at 45% of the height, at least 1.5
    // px thick.
    cairo_set_line_width(cr, std::max(1.5, w * 0.08));
    cairo_move_to(cr, x + w / 2, y);
    cairo_line_to(cr, x + w / 2, y + h);
    cairo_move_to(cr, x, y + h * 0.45);
    cairo_line_to(cr, x + w, y + h * 0.45);
    cairo_stroke(cr);
    // The sill.
    cairo_rectangle(cr, x - 5, y + h + 2, w + 10, 4);
    setColor(cr, mix(frame, color::cream, 0.3));
    cairo_fill(cr);
}

void lampPost(cairo_t* cr, double x, double base, double h, uint32_t iron) {
    // Offsets are drawn for a 200 px post and scaled by s: h = 100 gives s = 0.5 and halves them
    // all.
    double s = h / 200;
    glow(cr, x, base - h + 10 * s, 110 * s, {{0, kLamp, 0.45}, {0.35, color::gold, 0.16}, {1, color::gold, 0}});
    setColor(cr, iron);
    cairo_rectangle(cr, x - 3 * s, base - h + 20 * s, 6 * s, h - 20 * s);
    cairo_fill(cr);
    cairo_rectangle(cr, x - 8 * s, base - 14 * s, 16 * s, 14 * s);
    cairo_fill(cr);
    // The lantern: a tapered glass box under a little roof.
    cairo_move_to(cr, x - 10 * s, base - h + 22 * s);
    cairo_line_to(cr, x - 13 * s, base - h - 4 * s);
    cairo_line_to(cr, x + 13 * s, base - h - 4 * s);
    cairo_line_to(cr, x + 10 * s, base - h + 22 * s);
    cairo_close_path(cr);
    setColor(cr, kLampCore);
    cairo_fill(cr);
    glow(cr, x, base - h + 9 * s, 12 * s, {{0, color::white, 0.9}, {1, kLamp, 0}});
    setColor(cr, iron);
    // The roof peaks 14 s above the glass, with eaves 4 s beyond it; the rod stroked after it
    // splits the lantern down the middle.
    cairo_move_to(cr, x - 17 * s, base - h - 4 * s);
    cairo_line_to(cr, x, base - h - 18 * s);
    cairo_line_to(cr, x + 17 * s, base - h - 4 * s);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_set_line_width(cr, 1.5 * s);
    cairo_move_to(cr, x, base - h - 4 * s);
    cairo_line_to(cr, x, base - h + 22 * s);
    cairo_stroke(cr);
}

void bunting(cairo_t* cr, Dice& dice, double x0, double y0, double x1, double y1, double sag, double size) {
    // The term 4 t (1 - t) is 0 at both ends and 1 at t = 0.5, so the midpoint hangs exactly sag
    // further in +y than the straight line between the ends.
    auto at = [&](double t, double& x, double& y) {
        x = x0 + (x1 - x0) * t;
        y = y0 + (y1 - y0) * t + sag * 4 * t * (1 - t);
    };
    setColor(cr, color::ink, 0.8);
    cairo_set_line_width(cr, 1.5);
    // The string is drawn as 40 straight segments through 41 sampled points.
    for (int i = 0; i <= 40; ++i) {
        double x, y;
        at(i / 40.0, x, y);
        if (i == 0)
            cairo_move_to(cr, x, y);
        else
            cairo_line_to(cr, x, y);
    }
    cairo_stroke(cr);
    const uint32_t flags[] = {color::rose, color::gold, color::sky, color::cream, 0x9BC49A};
    // Slots are about 1.5 sizes apart along the straight length, at least 3; pennants hang at i =
    // 1..n-1, so neither end carries one. A 300 px span with size 20 gives n = 10 and nine
    // pennants.
    int n = std::max(3, int(std::hypot(x1 - x0, y1 - y0) / (size * 1.5)));
    // A random starting colour, after which the five colours cycle in order.
    int first = int(dice.unit() * 5);
    for (int i = 1; i < n; ++i) {
        double x, y;
        at(double(i) / n, x, y);
        double sway = dice.range(-0.15, 0.15) * size;
        cairo_move_to(cr, x - size * 0.5, y);
        cairo_line_to(cr, x + size * 0.5, y);
        // The tip hangs 1.1 size below the string, shifted up to 15% of size sideways;
        // fill_preserve keeps the path so the same triangle gets its faint outline.
        cairo_line_to(cr, x + sway, y + size * 1.1);
        cairo_close_path(cr);
        setColor(cr, flags[(first + i) % 5]);
        cairo_fill_preserve(cr);
        setColor(cr, color::night, 0.25);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
    }
}

// Adds a closed path without filling it; moveTo opens a new sub-path, so any current path is kept.
// Depths here and in flatRect must be nonzero, as View divides by z.
void View::wallRect(cairo_t* cr, double wx, double z0, double z1, double h0, double h1) const {
    moveTo(cr, wx, h0, z0);
    lineTo(cr, wx, h0, z1);
    lineTo(cr, wx, h1, z1);
    lineTo(cr, wx, h1, z0);
    cairo_close_path(cr);
}

void View::flatRect(cairo_t* cr, double x0, double x1, double z0, double z1, double h) const {
    moveTo(cr, x0, h, z0);
    lineTo(cr, x1, h, z0);
    lineTo(cr, x1, h, z1);
    lineTo(cr, x0, h, z1);
    cairo_close_path(cr);
}

void cobbles(cairo_t* cr, Dice& dice, const View& v, double x0, double x1, double z0, double z1, uint32_t tone,
             uint32_t light) {
    // Joints first as the ground's colour, then every stone inset a little within its cell;
    // far rows, too small for stones, get only streaks.
    v.flatRect(cr, x0, x1, z0, z1, 0);
    // Far depth z1 projects higher than z0, so the gradient runs from a lightened tone far away to
    // a darkened one near the viewer; this fill is what shows through as joints.
    verticalFill(cr, v.y(0, z1), v.y(0, z0), {{0, mix(tone, light, 0.3), 1}, {1, mix(tone, color::night, 0.5), 1}});
    const double depth = 0.32;
    int row = 0;
    for (double z = z0; z < z1; z += depth, ++row) {
        // Rows are 0.32 deep. With eye 1.6 and f 800 a row at z = 4 is about 23.7 px tall, while
        // one at z = 20 is about 1 px and falls under the 2.5 px limit.
        double rowH = v.y(0, z) - v.y(0, z + depth);
        if (rowH < 2.5) {
            setColor(cr, light, 0.2);
            // A distant row becomes one 1 px line at its near edge, spanning the projected width
            // at that depth.
            cairo_rectangle(cr, v.x(x0, z), v.y(0, z), v.x(x1, z) - v.x(x0, z), 1);
            cairo_fill(cr);
            continue;
        }
        // Stones of uneven widths, drawn as rounded blocks at their projected size.
        double x = x0 - (row % 2 ? 0.2 : 0);
        // Widths are projected at the row's middle depth, and every stone's top sits on the row's
        // far edge ya.
        double zc = z + depth / 2, ya = v.y(0, z + depth);
        while (x < x1) {
            double wStone = dice.range(0.3, 0.5);
            double a = std::max(x, x0), b = std::min(x + wStone, x1);
            // x moves on before the skip tests, so a sliver under 0.08 wide or a stone under 1 px
            // still uses up its width and its width draw; stones are cut at x0 and x1.
            x += wStone;
            if (b - a < 0.08) continue;
            // The joint gap is at least 0.8 px and a tenth of the row height; corners round at 35%
            // of the smaller side.
            double xa = v.x(a, zc), xb = v.x(b, zc), gap = std::max(0.8, rowH * 0.1);
            double bw = xb - xa - gap, bh = rowH - gap, r = std::min(bw, bh) * 0.35;
            if (bw < 1) continue;
            uint32_t face = mix(tone, light, dice.range(0, 0.45));
            double left = xa + gap / 2, top = ya + gap / 2;
            // A new sub-path keeps the first arc from being joined to the previous point; the
            // quarter arcs run clockwise from the top-right corner.
            cairo_new_sub_path(cr);
            cairo_arc(cr, left + bw - r, top + r, r, -kPi / 2, 0);
            cairo_arc(cr, left + bw - r, top + bh - r, r, 0, kPi / 2);
            cairo_arc(cr, left + r, top + bh - r, r, kPi / 2, kPi);
            cairo_arc(cr, left + r, top + r, r, kPi, 1.5 * kPi);
            cairo_close_path(cr);
            verticalFill(cr, top, top + bh, {{0, mix(face, light, 0.45), 1}, {0.45, face, 1}, {1, mix(face, color::night, 0.35), 1}});
        }
    }
}

void person(cairo_t* cr, double x, double base, double h, uint32_t coat, uint32_t hair, bool basket) {
    // Heights are in tenths of h above base: legs to 1.6, hem at 1.4, shoulders at 8, head centred
    // at 8.9.
    const double u = h / 10;  // the figure is ten units tall
    glow(cr, x, base, u * 2.6, {{0, color::night, 0.3}, {1, color::night, 0}});
    // Legs, then the long coat or dress widening to its hem.
    setColor(cr, mix(coat, color::night, 0.6));
    cairo_rectangle(cr, x - u * 0.9, base - u * 1.6, u * 0.6, u * 1.6);
    cairo_rectangle(cr, x + u * 0.3, base - u * 1.6, u * 0.6, u * 1.6);
    cairo_fill(cr);
    // The coat is 0.9 units either side of x at the shoulders, flaring to 2 at the hem; the
    // horizontal gradient lightens its left and darkens its right.
    cairo_move_to(cr, x - u * 0.9, base - u * 8);
    cairo_curve_to(cr, x - u * 1.6, base - u * 7.6, x - u * 1.5, base - u * 5, x - u * 2.0, base - u * 1.4);
    cairo_line_to(cr, x + u * 2.0, base - u * 1.4);
    cairo_curve_to(cr, x + u * 1.5, base - u * 5, x + u * 1.6, base - u * 7.6, x + u * 0.9, base - u * 8);
    cairo_close_path(cr);
    horizontalFill(cr, x - u * 2, x + u * 2, {{0, mix(coat, color::white, 0.2), 1}, {0.6, coat, 1}, {1, mix(coat, color::night, 0.35), 1}});
    // A pale apron or collar strip down the front.
    setColor(cr, color::cream, 0.75);
    cairo_rectangle(cr, x - u * 0.5, base - u * 6.2, u * 1.0, u * 4.4);
    cairo_fill(cr);
    // Head and hair.
    setColor(cr, 0xF2D2B8);
    cairo_arc(cr, x, base - u * 8.9, u * 1.0, 0, 2 * kPi);
    cairo_fill(cr);
    setColor(cr, hair);
    // With y growing down, angles from π to 2π pass over the top, so this cap, centred 0.3 units
    // above the face, covers the crown and leaves the face clear.
    cairo_arc(cr, x, base - u * 9.2, u * 1.05, kPi * 0.95, kPi * 2.05);
    cairo_fill(cr);
    if (basket) {
        // The basket hangs at the right at waist height, a red and a green ball on its rim.
        ellipsePath(cr, x + u * 2.2, base - u * 4.6, u * 1.3, u * 0.8);
        setColor(cr, 0xB08050);
        cairo_fill(cr);
        setColor(cr, 0xD84A4A);
        cairo_arc(cr, x + u * 1.9, base - u * 5.3, u * 0.45, 0, 2 * kPi);
        cairo_fill(cr);
        setColor(cr, 0x9ACD5A);
        cairo_arc(cr, x + u * 2.6, base - u * 5.2, u * 0.4, 0, 2 * kPi);
        cairo_fill(cr);
    }
}

void pigeon(cairo_t* cr, double x, double y, double s, bool right, uint32_t body, uint32_t light) {
    // Drawing happens in a 40-unit local frame inside save and restore, so s = 40 is natural size
    // and the caller's transform, colour and line width come back unchanged.
    cairo_save(cr);
    cairo_translate(cr, x, y);
    // The shape faces +x, beak at 24 to 28, so the mirror turns it left; line widths set later are
    // in local units and scale with s.
    if (!right) cairo_scale(cr, -1, 1);
    cairo_scale(cr, s / 40, s / 40);
    // Body, tail and head as one rounded shape.
    cairo_move_to(cr, -20, -6);
    cairo_curve_to(cr, -14, -18, 6, -18, 12, -12);
    cairo_curve_to(cr, 14, -22, 24, -24, 24, -16);
    cairo_curve_to(cr, 24, -12, 20, -10, 16, -8);
    cairo_curve_to(cr, 14, 2, 0, 4, -10, 0);
    cairo_line_to(cr, -24, -2);
    cairo_close_path(cr);
    setColor(cr, body);
    cairo_fill(cr);
    // Wing and the sheen on the neck.
    cairo_move_to(cr, -14, -8);
    cairo_curve_to(cr, -6, -14, 6, -12, 10, -6);
    cairo_curve_to(cr, 2, -2, -8, -2, -14, -8);
    setColor(cr, light, 0.55);
    cairo_fill(cr);
    setColor(cr, 0x9BC4B0, 0.6);
    cairo_arc(cr, 15, -12, 3, 0, 2 * kPi);
    cairo_fill(cr);
    setColor(cr, color::gold);
    cairo_move_to(cr, 24, -17);
    cairo_line_to(cr, 28, -15);
    cairo_line_to(cr, 24, -14);
    cairo_close_path(cr);
    cairo_fill(cr);
    setColor(cr, color::rose);
    cairo_set_line_width(cr, 1.5);
    cairo_move_to(cr, -2, 2);
    cairo_line_to(cr, -2, 8);
    cairo_move_to(cr, 4, 2);
    cairo_line_to(cr, 5, 8);
    cairo_stroke(cr);
    cairo_restore(cr);
}

}  // namespace content::game::event::comic

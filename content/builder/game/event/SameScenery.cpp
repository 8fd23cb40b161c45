// The cove's shared scenery (SameScenery.h).
#include "game/event/SameScenery.h"

#include <algorithm>
#include <cmath>


namespace content::game::event::same {

// Scatters `count` stars between y0 and y1. Raising the draw to 1.4 pulls stars toward y0, and
// alpha falls as t grows. For example, a draw of 0.5 gives t ≈ 0.38, which lands 38% of the way
// down at about 70% of its random alpha. Only the rarer large branch (1.5 to 2.3) can pass r >
// 1.5, since the small branch tops out at 1.2. So only those big stars get a halo six radii wide.
void paintStars(cairo_t* cr, Dice& dice, double y0, double y1, int count) {
    for (int i = 0; i < count; ++i) {
        double t = std::pow(dice.unit(), 1.4);
        double x = dice.range(0, W), y = y0 + t * (y1 - y0);
        double a = (1 - t * 0.8) * dice.range(0.3, 0.95);
        double r = dice.unit() < 0.08 ? dice.range(1.5, 2.3) : dice.range(0.5, 1.2);
        setColor(cr, dice.unit() < 0.2 ? color::blush : color::white, a);
        cairo_arc(cr, x, y, r, 0, 2 * kPi);
        cairo_fill(cr);
        if (r > 1.5) glow(cr, x, y, r * 6, {{0, color::white, a * 0.35}, {1, color::white, 0}});
    }
}

// Builds one path from cloudPuffs plus a flat base strip just above cy, then fills it with a
// gradient running from cy - 1.1h to cy + 4. The under colour's alpha is capped at 1.
void paintCloud(cairo_t* cr, Dice& dice, double cx, double cy, double w, double h, uint32_t top, uint32_t under,
                double alpha) {
    cairo_new_path(cr);
    cloudPuffs(cr, dice, cx, cy, w, h);
    // The highlight count comes from the width. For example, w = 180 gives 9, so the loop below
    // paints 4 crown puffs.
    const int puffs = int(w / 36) + 4;
    cairo_rectangle(cr, cx - w / 2, cy - h * 0.2, w, h * 0.2);
    verticalFill(cr, cy - h * 1.1, cy + 4,
                 {{0, top, alpha}, {0.55, mix(top, under, 0.5), alpha}, {1, under, std::min(1.0, alpha + 0.05)}});
    // Small bright puffs along the lit crown, so that no cloud is one flat shape.
    for (int i = 0; i < puffs / 2; ++i) {
        // Highlights stay within the middle 80% of the width and between 0.3h and 0.7h above cy.
        // Each one is a flattened ellipse 1.4 times as wide as it is tall.
        double x = cx - w * 0.4 + dice.unit() * w * 0.8;
        double r = h * dice.range(0.12, 0.25);
        ellipsePath(cr, x, cy - h * dice.range(0.3, 0.7), r * 1.4, r);
        setColor(cr, mix(top, color::cream, 0.35), 0.3 * alpha);
        cairo_fill(cr);
    }
}

// Draws a filled two-curve silhouette: an upper edge from tip to body to tip, then a thinner lower
// edge back. Here s is half the span and up is how far the tips rise. For lift in -1..1, up runs
// from -0.05s to 0.55s, so negative lift lets the tips droop slightly. For example, span 20 with
// lift 0 gives s = 10 and up = 2.5.
void gull(cairo_t* cr, double x, double y, double span, double lift, uint32_t rgb, double alpha) {
    const double s = span / 2, up = s * (0.25 + 0.3 * lift);
    cairo_move_to(cr, x - s, y - up);
    cairo_curve_to(cr, x - s * 0.6, y - up - s * 0.3, x - s * 0.25, y - s * 0.25, x, y);
    cairo_curve_to(cr, x + s * 0.25, y - s * 0.25, x + s * 0.6, y - up - s * 0.3, x + s, y - up);
    cairo_curve_to(cr, x + s * 0.6, y - up - s * 0.15, x + s * 0.25, y - s * 0.1, x, y + s * 0.12);
    cairo_curve_to(cr, x - s * 0.25, y - s * 0.1, x - s * 0.6, y - up - s * 0.15, x - s, y - up);
    cairo_close_path(cr);
    setColor(cr, rgb, alpha);
    cairo_fill(cr);
}

void paintGulls(cairo_t* cr, Dice& dice, double x0, double y0, double x1, double y1, int count, uint32_t rgb) {
    for (int i = 0; i < count; ++i) {
        // y is drawn in its own statement, so it always takes the first draw of each gull.
        double y = dice.range(y0, y1);
        gull(cr, dice.range(x0, x1), y, dice.range(14, 30), dice.range(-1, 1), rgb, dice.range(0.7, 0.95));
    }
}

// Scatters flat ellipse glints. Squaring t crowds them toward y0, and t also sets width and
// thickness. For example, t = 0.5 lands 25% of the way down, is at most 90 wide, and is 1.5 tall.
// x is offset by w/2 so the ellipse centre falls inside x0..x1.
void paintRipples(cairo_t* cr, Dice& dice, double x0, double y0, double x1, double y1, int count, uint32_t rgb,
                  double alpha) {
    for (int i = 0; i < count; ++i) {
        double t = dice.unit();
        double y = y0 + t * t * (y1 - y0);
        double w = 10 + (20 + t * 120) * dice.unit();
        double x = dice.range(x0 - w / 2, x1 - w / 2);
        setColor(cr, rgb, alpha * dice.range(0.4, 1.0));
        ellipsePath(cr, x + w / 2, y, w / 2, 0.7 + t * 1.6);
        cairo_fill(cr);
    }
}

// x1 must differ from x0 because t divides by their gap. Each facet is a random quadrilateral 24
// to 60 across. It is filled in the lit colour with probability about equal to how far it sits
// toward the lit side, then outlined in night.
void rockFacets(cairo_t* cr, Dice& dice, double x0, double y0, double x1, double y1, int count, uint32_t lit,
                uint32_t shade, bool litRight) {
    for (int i = 0; i < count; ++i) {
        double x = dice.range(x0, x1), y = dice.range(y0, y1), s = dice.range(24, 60);
        double t = (x - x0) / (x1 - x0);
        double light = litRight ? t : 1 - t;
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + s * dice.range(0.6, 1.2), y + s * dice.range(-0.3, 0.1));
        cairo_line_to(cr, x + s * dice.range(0.7, 1.1), y + s * dice.range(0.5, 0.9));
        cairo_line_to(cr, x + s * dice.range(-0.1, 0.2), y + s * dice.range(0.6, 1.0));
        cairo_close_path(cr);
        setColor(cr, dice.unit() < light ? lit : shade, dice.range(0.35, 0.6));
        // fill_preserve keeps the quad's path so the following stroke outlines the same shape.
        cairo_fill_preserve(cr);
        setColor(cr, color::night, 0.35);
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
    }
}

// Fills the front face with a gradient first. It then fills a parallelogram above it and one to
// its right, each offset by 0.14w and 0.16h, so the box reads as seen from up and to the right.
void crate(cairo_t* cr, double x, double y, double w, double h, uint32_t wood) {
    // Front face, top face, then the planks and the cross brace.
    cairo_rectangle(cr, x, y, w, h);
    verticalFill(cr, y, y + h, {{0, mix(wood, color::gold, 0.2), 1}, {1, mix(wood, color::night, 0.3), 1}});
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x + w * 0.14, y - h * 0.16);
    cairo_line_to(cr, x + w * 1.14, y - h * 0.16);
    cairo_line_to(cr, x + w, y);
    cairo_close_path(cr);
    setColor(cr, mix(wood, color::cream, 0.35));
    cairo_fill(cr);
    cairo_move_to(cr, x + w, y);
    cairo_line_to(cr, x + w * 1.14, y - h * 0.16);
    cairo_line_to(cr, x + w * 1.14, y + h * 0.84);
    cairo_line_to(cr, x + w, y + h);
    cairo_close_path(cr);
    setColor(cr, mix(wood, color::night, 0.45));
    cairo_fill(cr);
    setColor(cr, mix(wood, color::night, 0.5), 0.8);
    cairo_set_line_width(cr, std::max(1.0, w / 60));
    // Plank seams sit at one and two thirds of the height and are stroked together in one call.
    for (int i = 1; i < 3; ++i) {
        cairo_move_to(cr, x, y + h * i / 3);
        cairo_line_to(cr, x + w, y + h * i / 3);
    }
    cairo_stroke(cr);
    // The inset frame and the bottom-left to top-right brace share a single stroke, width, and
    // colour.
    cairo_set_line_width(cr, std::max(1.5, w / 16));
    cairo_rectangle(cr, x + w * 0.03, y + h * 0.03, w * 0.94, h * 0.94);
    cairo_move_to(cr, x + w * 0.06, y + h * 0.94);
    cairo_line_to(cr, x + w * 0.94, y + h * 0.06);
    setColor(cr, mix(wood, color::night, 0.15));
    cairo_stroke(cr);
}

// The horizontal gradient peaks at 35% of the width, so the bulging body is lit left of centre.
// The pattern is destroyed only after the fill has used it.
void barrel(cairo_t* cr, double x, double y, double w, double h, uint32_t wood) {
    cairo_pattern_t* p = cairo_pattern_create_linear(x, 0, x + w, 0);
    addStop(p, 0, mix(wood, color::night, 0.5));
    addStop(p, 0.35, mix(wood, color::gold, 0.3));
    addStop(p, 1, mix(wood, color::night, 0.6));
    cairo_move_to(cr, x + w * 0.08, y);
    cairo_curve_to(cr, x - w * 0.05, y + h * 0.35, x - w * 0.05, y + h * 0.65, x + w * 0.08, y + h);
    cairo_line_to(cr, x + w * 0.92, y + h);
    cairo_curve_to(cr, x + w * 1.05, y + h * 0.65, x + w * 1.05, y + h * 0.35, x + w * 0.92, y);
    cairo_close_path(cr);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    // Staves, iron hoops and the lid.
    setColor(cr, mix(wood, color::night, 0.55), 0.6);
    cairo_set_line_width(cr, 1);
    for (int i = 1; i < 5; ++i) {
        double sx = x + w * i / 5;
        cairo_move_to(cr, sx, y + 2);
        // Each stave bows by a tenth of its distance from the centre. For example, i = 1 sits at
        // 0.2w and bends 0.03w further left, so the staves follow the bulge.
        cairo_curve_to(cr, sx + (sx - x - w / 2) * 0.1, y + h / 2, sx + (sx - x - w / 2) * 0.1, y + h / 2, sx,
                       y + h - 2);
    }
    cairo_stroke(cr);
    setColor(cr, 0x3A3550);
    cairo_set_line_width(cr, std::max(2.0, h / 14));
    // Hoops sit at 18% and 82% of the height and sag by 4% of the height in their middle.
    for (double t : {0.18, 0.82}) {
        cairo_move_to(cr, x + w * 0.01, y + h * t);
        cairo_curve_to(cr, x + w * 0.3, y + h * t + h * 0.04, x + w * 0.7, y + h * t + h * 0.04, x + w * 0.99,
                       y + h * t);
    }
    cairo_stroke(cr);
    ellipsePath(cr, x + w / 2, y, w * 0.42, h * 0.07);
    setColor(cr, mix(wood, color::cream, 0.25));
    cairo_fill(cr);
}

// The cord runs from y to y + 0.5·size, and the body is centred at y + 1.2·size. The body's top at
// y + 0.45·size covers the cord's end. The glow is painted before the body so that the body sits
// on top of it.
void lantern(cairo_t* cr, double x, double y, double size, uint32_t paper) {
    setColor(cr, color::night, 0.8);
    cairo_set_line_width(cr, 1.5);
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x, y + size * 0.5);
    cairo_stroke(cr);
    const double cy = y + size * 1.2;
    glow(cr, x, cy, size * 3.2, {{0, kLamp, 0.45}, {0.35, paper, 0.18}, {1, paper, 0}});
    ellipsePath(cr, x, cy, size * 0.62, size * 0.75);
    // The radial gradient's bright centre is offset up and left of the body centre.
    cairo_pattern_t* p = cairo_pattern_create_radial(x - size * 0.15, cy - size * 0.1, 0, x, cy, size * 0.8);
    addStop(p, 0, kFlame);
    addStop(p, 0.45, mix(paper, kLamp, 0.5));
    addStop(p, 1, mix(paper, color::amber, 0.3));
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    // Ribs, caps and a tassel.
    setColor(cr, mix(paper, color::night, 0.4), 0.5);
    cairo_set_line_width(cr, 1);
    for (double t : {-0.55, 0.0, 0.55}) {
        cairo_move_to(cr, x - size * 0.62, cy + t * size * 0.6);
        cairo_curve_to(cr, x - size * 0.3, cy + t * size * 0.6 + size * 0.08, x + size * 0.3,
                       cy + t * size * 0.6 + size * 0.08, x + size * 0.62, cy + t * size * 0.6);
    }
    cairo_stroke(cr);
    setColor(cr, color::night);
    // The caps cover cy - 0.8 to cy - 0.66 and cy + 0.68 to cy + 0.82 (times size). The tassel
    // starts at the lower cap's bottom edge.
    cairo_rectangle(cr, x - size * 0.3, cy - size * 0.8, size * 0.6, size * 0.14);
    cairo_rectangle(cr, x - size * 0.3, cy + size * 0.68, size * 0.6, size * 0.14);
    cairo_fill(cr);
    setColor(cr, color::amber);
    cairo_set_line_width(cr, 2);
    cairo_move_to(cr, x, cy + size * 0.82);
    cairo_line_to(cr, x, cy + size * 1.2);
    cairo_stroke(cr);
}

// Works in a local frame moved to (x, y) and turned by angle in radians. The nose is at the
// origin, the body reaches -0.82·len, and the tail spans -0.78·len to -len. Both subpaths take one
// back-to-belly gradient in one fill. save/restore undoes the transform and source for the caller.
void fish(cairo_t* cr, double x, double y, double len, double angle, uint32_t back, uint32_t belly) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    const double h = len * 0.3;
    cairo_move_to(cr, 0, 0);
    cairo_curve_to(cr, -len * 0.15, -h * 0.95, -len * 0.6, -h * 0.8, -len * 0.82, 0);
    cairo_curve_to(cr, -len * 0.6, h * 0.8, -len * 0.15, h * 0.85, 0, 0);
    cairo_close_path(cr);
    cairo_move_to(cr, -len * 0.78, 0);
    cairo_line_to(cr, -len, -h * 0.62);
    cairo_line_to(cr, -len * 0.95, 0);
    cairo_line_to(cr, -len, h * 0.62);
    cairo_close_path(cr);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, -h, 0, h);
    addStop(p, 0, back);
    addStop(p, 0.55, mix(back, belly, 0.7));
    addStop(p, 1, belly);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    // A gleam along the flank and the eye.
    if (len > 14) {
        setColor(cr, color::white, 0.35);
        cairo_set_line_width(cr, std::max(1.0, len / 40));
        cairo_move_to(cr, -len * 0.15, -h * 0.1);
        cairo_curve_to(cr, -len * 0.35, -h * 0.2, -len * 0.55, -h * 0.15, -len * 0.7, -h * 0.02);
        cairo_stroke(cr);
        setColor(cr, color::night);
        cairo_arc(cr, -len * 0.13, -h * 0.12, std::max(0.8, len * 0.035), 0, 2 * kPi);
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

void ropeCoil(cairo_t* cr, double x, double y, double r) {
    cairo_set_line_width(cr, std::max(2.0, r / 7));
    // Stacks four rings, each 18% narrower and raised by 6% of r (k = 1, 0.82, 0.64, 0.46). Each
    // higher ring is mixed with less night, so the coil lightens upward.
    for (int i = 0; i < 4; ++i) {
        double k = 1 - i * 0.18;
        ellipsePath(cr, x, y - i * r * 0.06, r * k, r * k * 0.38);
        setColor(cr, mix(0xB8925C, color::night, 0.35 - i * 0.08));
        cairo_stroke(cr);
    }
    setColor(cr, 0xD8B87E, 0.6);
    cairo_set_line_width(cr, 1);
    ellipsePath(cr, x, y - r * 0.2, r * 0.4, r * 0.14);
    cairo_stroke(cr);
}

// Paints `group` mirrored about the waterline in 3-unit strips, each clipped and nudged sideways
// by its own draw. The matrix maps a user point to pattern (x - dx, 2·waterline - y). For example,
// with waterline 400 and depth 120, the strip at y = 430 samples row 370. It has t = 0.25, jitter
// of up to ±5, and alpha·0.5625.
void paintReflection(cairo_t* cr, cairo_pattern_t* group, double waterline, double depth, double alpha, Dice& dice) {
    const double strip = 3;
    for (double y = waterline; y < waterline + depth; y += strip) {
        double t = (y - waterline) / depth;
        double dx = dice.range(-1, 1) * (2 + 12 * t);
        cairo_matrix_t m;
        cairo_matrix_init(&m, 1, 0, 0, -1, -dx, 2 * waterline);
        cairo_pattern_set_matrix(group, &m);
        cairo_save(cr);
        cairo_rectangle(cr, 0, y, W, strip);
        cairo_clip(cr);
        cairo_set_source(cr, group);
        cairo_paint_with_alpha(cr, alpha * (1 - t) * (1 - t));
        cairo_restore(cr);
    }
    // The group's matrix is reset to identity so later uses of the same pattern are not mirrored
    // or shifted.
    cairo_matrix_t identity;
    cairo_matrix_init_identity(&identity);
    cairo_pattern_set_matrix(group, &identity);
}

// The optional beam is two triangles from the lamp reaching 1.2·W to each side. They are filled
// with a radial fade of radius 0.8·W centred at the tower top, so they are drawn first and the
// tower covers their start.
void lighthouse(cairo_t* cr, double x, double base, double w, double h, bool beam) {
    const double top = base - h, topW = w * 0.68;
    if (beam) {
        // Two long fans of light out of the lamp, fading with distance.
        for (int side : {-1, 1}) {
            cairo_move_to(cr, x, top - w * 0.45);
            cairo_line_to(cr, x + side * W * 1.2, top - w * 0.45 - h * 0.55);
            cairo_line_to(cr, x + side * W * 1.2, top - w * 0.45 + h * 0.25);
            cairo_close_path(cr);
            cairo_pattern_t* p = cairo_pattern_create_radial(x, top, 0, x, top, W * 0.8);
            addStop(p, 0, kFlame, 0.35);
            addStop(p, 1, kFlame, 0);
            cairo_set_source(cr, p);
            cairo_fill(cr);
            cairo_pattern_destroy(p);
        }
    }
    // The tower, tapering, with rose bands and its shaded right side.
    cairo_move_to(cr, x - w / 2, base);
    cairo_line_to(cr, x - topW / 2, top);
    cairo_line_to(cr, x + topW / 2, top);
    cairo_line_to(cr, x + w / 2, base);
    cairo_close_path(cr);
    cairo_pattern_t* p = cairo_pattern_create_linear(x - w / 2, 0, x + w / 2, 0);
    addStop(p, 0, color::cream);
    addStop(p, 0.55, color::parchment);
    addStop(p, 1, mix(color::parchment, color::violet, 0.5));
    cairo_set_source(cr, p);
    // fill_preserve keeps the tower outline for the clip below, so the bands and shade stay inside
    // the tapered shape.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    cairo_save(cr);
    cairo_clip(cr);
    // Bands start 20%, 48% and 76% of the height below the top and are each 0.12h tall. They are
    // drawn 2w wide, which the clip trims to the taper.
    for (int i = 0; i < 3; ++i) {
        double y = top + h * (0.2 + i * 0.28);
        cairo_rectangle(cr, x - w, y, 2 * w, h * 0.12);
    }
    setColor(cr, color::rose, 0.85);
    cairo_fill(cr);
    // Darkens everything right of x + 0.1w inside the tower. The restore that follows removes the
    // clip.
    cairo_rectangle(cr, x + w * 0.1, top, w, h);
    setColor(cr, color::night, 0.18);
    cairo_fill(cr);
    cairo_restore(cr);
    // Gallery, lamp room with its light, and the dome.
    setColor(cr, color::night);
    cairo_rectangle(cr, x - topW * 0.75, top - w * 0.08, topW * 1.5, w * 0.1);
    cairo_fill(cr);
    // The glow is drawn before the lamp room so the lit panel and the mullion sit on top of it.
    glow(cr, x, top - w * 0.42, w * 2.2, {{0, kFlame, 0.8}, {0.25, kLamp, 0.4}, {1, kLamp, 0}});
    cairo_rectangle(cr, x - topW * 0.38, top - w * 0.62, topW * 0.76, w * 0.54);
    setColor(cr, kLamp);
    cairo_fill(cr);
    setColor(cr, color::night, 0.7);
    cairo_set_line_width(cr, std::max(1.0, w / 30));
    cairo_move_to(cr, x, top - w * 0.62);
    cairo_line_to(cr, x, top - w * 0.08);
    cairo_stroke(cr);
    // The dome's base is at top - 0.6w, just overlapping the lamp room's top at top - 0.62w, so no
    // gap shows between them.
    cairo_move_to(cr, x - topW * 0.48, top - w * 0.6);
    cairo_curve_to(cr, x - topW * 0.4, top - w * 0.95, x + topW * 0.4, top - w * 0.95, x + topW * 0.48, top - w * 0.6);
    cairo_close_path(cr);
    setColor(cr, color::night);
    cairo_fill(cr);
    // A door and two small windows.
    setColor(cr, mix(color::night, color::violet, 0.3));
    cairo_rectangle(cr, x - w * 0.09, base - h * 0.12, w * 0.18, h * 0.12);
    cairo_fill(cr);
    for (double t : {0.36, 0.64}) {
        setColor(cr, kLamp, 0.9);
        cairo_rectangle(cr, x - w * 0.05, top + h * t, w * 0.1, h * 0.05);
        cairo_fill(cr);
    }
}

}  // namespace content::game::event::same

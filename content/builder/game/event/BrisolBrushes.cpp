// The castle chapter's shared brushes (BrisolBrushes.h).
#include "game/event/BrisolBrushes.h"

#include <algorithm>
#include <cmath>


namespace content::game::event::brisol {

// The straight sides run from y + w/2 down to y + h, and the half circle of radius w/2 reaches up
// to y, so the arch fills exactly w by h when h is at least w/2. For example, w = 7 and h = 20
// give sides from y + 3.5 to y + 20. The new sub-path keeps it from joining the current point, so
// several arches can be built and filled together.
void archPath(cairo_t* cr, double x, double y, double w, double h) {
    cairo_new_sub_path(cr);
    cairo_move_to(cr, x, y + h);
    cairo_line_to(cr, x, y + w / 2);
    cairo_arc(cr, x + w / 2, y + w / 2, w / 2, kPi, 2 * kPi);
    cairo_line_to(cr, x + w, y + h);
    cairo_close_path(cr);
}

void stars(cairo_t* cr, Dice& dice, double x0, double y0, double x1, double y1, int count, double brightness) {
    for (int i = 0; i < count; ++i) {
        // Raising the draw to the power 1.4 pushes t towards 0, so stars crowd near y0. For
        // example, a draw of 0.5 gives t ≈ 0.38, and its alpha factor becomes 1 - 0.7·0.38 ≈ 0.73.
        // The dice are drawn in a fixed order per star, so reordering these calls changes every
        // later star.
        double x = dice.range(x0, x1), t = std::pow(dice.unit(), 1.4);
        double y = y0 + t * (y1 - y0);
        double a = brightness * (1 - 0.7 * t) * dice.range(0.35, 1.0);
        // About 8% of the stars get the larger radius, and only those above 1.6 get a twinkle five
        // times their radius.
        double r = dice.unit() < 0.08 ? dice.range(1.5, 2.4) : dice.range(0.5, 1.3);
        setColor(cr, dice.unit() < 0.2 ? color::blush : color::white, a);
        cairo_arc(cr, x, y, r, 0, 2 * kPi);
        cairo_fill(cr);
        if (r > 1.6) twinkle(cr, x, y, r * 5, color::white, a * 0.6);
    }
}

void twinkle(cairo_t* cr, double x, double y, double r, uint32_t rgb, double alpha) {
    // The halo reaches a little past the spikes.
    glow(cr, x, y, r * 1.2, {{0, rgb, alpha * 0.45}, {1, rgb, 0}});
    setColor(cr, rgb, alpha);
    cairo_move_to(cr, x, y - r);
    // Each curve runs from one tip to the next with both control points 0.08r from the centre,
    // which pinches the sides into four thin spikes.
    cairo_curve_to(cr, x + r * 0.08, y - r * 0.08, x + r * 0.08, y - r * 0.08, x + r, y);
    cairo_curve_to(cr, x + r * 0.08, y + r * 0.08, x + r * 0.08, y + r * 0.08, x, y + r);
    cairo_curve_to(cr, x - r * 0.08, y + r * 0.08, x - r * 0.08, y + r * 0.08, x - r, y);
    cairo_curve_to(cr, x - r * 0.08, y - r * 0.08, x - r * 0.08, y - r * 0.08, x, y - r);
    cairo_fill(cr);
}

void cloud(cairo_t* cr, Dice& dice, double cx, double cy, double w, double h, uint32_t top, uint32_t under,
           double alpha) {
    // Any leftover path is cleared first, so the fill covers this cloud's shapes only.
    cairo_new_path(cr);
    cloudPuffs(cr, dice, cx, cy, w, h);
    // This band fills the strip from 0.2h above cy down to cy, which gives the cloud a flat
    // bottom.
    cairo_rectangle(cr, cx - w / 2, cy - h * 0.2, w, h * 0.2);
    // The gradient spans 1.1h above cy to 4 px below it, so the lit under-colour sits along the
    // flat belly.
    verticalFill(cr, cy - h * 1.1, cy + 4, {{0, top, alpha}, {0.55, mix(top, under, 0.45), alpha}, {1, under, alpha}});
    cairo_set_line_width(cr, 2);
    setColor(cr, under, 0.5 * alpha);
    // A faint line traces the belly, inset 12 px from each end.
    cairo_move_to(cr, cx - w / 2 + 12, cy);
    cairo_line_to(cr, cx + w / 2 - 12, cy);
    cairo_stroke(cr);
}

void bird(cairo_t* cr, double x, double y, double s, uint32_t rgb, double alpha) {
    setColor(cr, rgb, alpha);
    // The stroke is never thinner than 1.2 px, and it thickens as s/6 once s passes 7.2.
    cairo_set_line_width(cr, std::max(1.2, s / 6));
    cairo_move_to(cr, x - s, y - s * 0.3);
    cairo_curve_to(cr, x - s * 0.5, y - s * 0.6, x - s * 0.2, y - s * 0.2, x, y);
    cairo_curve_to(cr, x + s * 0.2, y - s * 0.2, x + s * 0.5, y - s * 0.6, x + s, y - s * 0.3);
    cairo_stroke(cr);
}

void flame(cairo_t* cr, double x, double y, double s) {
    glow(cr, x, y - s * 0.9, s * 5, {{0, kLamp, 0.45}, {0.35, color::gold, 0.16}, {1, color::gold, 0}});
    // The teardrop's tip is 2s above the foot. The gradient darkens from white at the foot to gold
    // at the tip.
    cairo_move_to(cr, x, y - s * 2);
    cairo_curve_to(cr, x + s * 0.7, y - s * 0.9, x + s * 0.6, y, x, y);
    cairo_curve_to(cr, x - s * 0.6, y, x - s * 0.7, y - s * 0.9, x, y - s * 2);
    verticalFill(cr, y - s * 2, y, {{0, color::gold, 0.9}, {0.5, kFlame, 1}, {1, color::white, 1}});
}

void lantern(cairo_t* cr, double x, double y, double s) {
    // The halo's centre, 1.3s below the ring, falls near the middle of the glass, which spans
    // 0.45s to 2.05s.
    glow(cr, x, y + s * 1.3, s * 5.5, {{0, kLamp, 0.5}, {0.3, color::gold, 0.18}, {1, color::gold, 0}});
    // The glass: a lit body between a cap and a foot.
    cairo_rectangle(cr, x - s * 0.55, y + s * 0.45, s * 1.1, s * 1.6);
    verticalFill(cr, y + s * 0.45, y + s * 2.05, {{0, kFlame, 1}, {0.6, kLamp, 1}, {1, color::amber, 1}});
    // The outline and the central bar are stroked in night, and that colour stays set for the cap,
    // foot and ring below.
    setColor(cr, color::night);
    cairo_set_line_width(cr, std::max(1.0, s * 0.12));
    cairo_rectangle(cr, x - s * 0.55, y + s * 0.45, s * 1.1, s * 1.6);
    cairo_move_to(cr, x, y + s * 0.45);
    cairo_line_to(cr, x, y + s * 2.05);
    cairo_stroke(cr);
    // The stroke above consumed its path, so the cap triangle and the foot bar form a new path and
    // are filled together.
    cairo_move_to(cr, x - s * 0.8, y + s * 0.5);
    cairo_line_to(cr, x, y + s * 0.05);
    cairo_line_to(cr, x + s * 0.8, y + s * 0.5);
    cairo_close_path(cr);
    cairo_rectangle(cr, x - s * 0.7, y + s * 2.0, s * 1.4, s * 0.25);
    cairo_fill(cr);
    cairo_arc(cr, x, y - s * 0.1, s * 0.18, 0, 2 * kPi);
    cairo_stroke(cr);
}

void pennant(cairo_t* cr, double x, double y, double len, uint32_t rgb, double wave) {
    // The tail is 0.3 of the length deep. Its notch sits at 0.82 of the length, halfway down, and
    // `wave` bends both edges in opposite senses.
    double h = len * 0.3;
    cairo_move_to(cr, x, y);
    cairo_curve_to(cr, x + len * 0.35, y - wave, x + len * 0.65, y + wave, x + len, y + wave * 0.5);
    cairo_line_to(cr, x + len * 0.82, y + h * 0.5 + wave * 0.4);
    cairo_line_to(cr, x + len, y + h + wave * 0.3);
    cairo_curve_to(cr, x + len * 0.65, y + h + wave, x + len * 0.35, y + h - wave * 0.6, x, y + h);
    cairo_close_path(cr);
    // The fill is darker at the pole and paler at the tip.
    linearFill(cr, x, y, x + len, y, {{0, mix(rgb, color::night, 0.25), 1}, {0.5, rgb, 1}, {1, mix(rgb, color::white, 0.25), 1}});
    setColor(cr, color::gold, 0.6);
    cairo_set_line_width(cr, 1.2);
    cairo_move_to(cr, x + 2, y + h * 0.5);
    cairo_curve_to(cr, x + len * 0.35, y + h * 0.5 - wave * 0.8, x + len * 0.6, y + h * 0.5 + wave * 0.8, x + len * 0.8,
                   y + h * 0.5 + wave * 0.4);
    cairo_stroke(cr);
}

void roundTower(cairo_t* cr, Dice& dice, double cx, double base, double w, double h, double roof, uint32_t stone,
                uint32_t roofTone, uint32_t pennantTone) {
    // x is the left edge, and the body spans from top = base - h down to base.
    const double x = cx - w / 2, top = base - h;
    // Shaded across its width as a cylinder lit from the left.
    cairo_rectangle(cr, x, top, w, h);
    linearFill(cr, x, 0, x + w, 0,
               {{0, mix(stone, color::cream, 0.25), 1}, {0.3, stone, 1}, {0.8, mix(stone, color::night, 0.45), 1},
                {1, mix(stone, color::night, 0.6), 1}});
    // Courses curve slightly, as rings seen from a little below.
    cairo_save(cr);
    cairo_rectangle(cr, x, top, w, h);
    cairo_clip(cr);
    cairo_set_line_width(cr, 1.2);
    // The course height is at least 10 px. For example, w = 70 gives max(10, 10) = 10.
    const double course = std::max(10.0, w / 7);
    int row = 0;
    for (double y = top + course; y < base; y += course, ++row) {
        setColor(cr, color::night, 0.35);
        cairo_move_to(cr, x, y);
        cairo_curve_to(cr, x + w * 0.3, y + 4, x + w * 0.7, y + 4, x + w, y);
        cairo_stroke(cr);
        // The vertical joints are spaced w/4 apart and start w/8 or w/4 in on alternate rows, so
        // the bond is staggered.
        for (double jx = x + (row % 2 ? w / 8 : w / 4); jx < x + w; jx += w / 4) {
            cairo_move_to(cr, jx, y - course + 2);
            cairo_line_to(cr, jx, y + 1);
            cairo_stroke(cr);
        }
        // Half the rows, on average, get one faintly lighter stone. The number of dice draws
        // therefore depends on h and w, and changing either shifts all the later randomness.
        if (dice.unit() < 0.5) {
            double sx = x + dice.range(0.1, 0.7) * w;
            setColor(cr, color::cream, 0.08);
            cairo_rectangle(cr, sx, y - course + 2, w / 4 - 3, course - 3);
            cairo_fill(cr);
        }
    }
    // Restoring drops the clip, so the walk and roof can overhang the body.
    cairo_restore(cr);
    // A corbelled walk below the roof, and the roof itself.
    cairo_rectangle(cr, x - w * 0.08, top - 8, w * 1.16, 12);
    linearFill(cr, x, 0, x + w, 0, {{0, mix(stone, color::cream, 0.2), 1}, {1, mix(stone, color::night, 0.6), 1}});
    // Dark notches are spaced w/6 apart along the walk's lower part.
    for (double bx = x - w * 0.04; bx < x + w; bx += w / 6) {
        setColor(cr, color::night, 0.5);
        cairo_rectangle(cr, bx, top + 4, w / 14, 7);
        cairo_fill(cr);
    }
    cairo_move_to(cr, x - w * 0.14, top - 6);
    cairo_curve_to(cr, x + w * 0.2, top - roof * 0.4, cx - 2, top - roof * 0.85, cx, top - 6 - roof);
    cairo_curve_to(cr, cx + 2, top - roof * 0.85, x + w * 0.8, top - roof * 0.4, x + w * 1.14, top - 6);
    cairo_close_path(cr);
    linearFill(cr, x, 0, x + w, 0,
               {{0, mix(roofTone, color::rose, 0.4), 1}, {0.35, roofTone, 1}, {1, mix(roofTone, color::night, 0.55), 1}});
    // Slate rows on the roof.
    cairo_save(cr);
    // The straight-sided triangle only approximates the curved roof, and it confines the slate
    // lines to the roof.
    cairo_move_to(cr, x - w * 0.14, top - 6);
    cairo_line_to(cr, cx, top - 6 - roof);
    cairo_line_to(cr, x + w * 1.14, top - 6);
    cairo_close_path(cr);
    cairo_clip(cr);
    setColor(cr, color::night, 0.25);
    cairo_set_line_width(cr, 1);
    // The slate rows are spaced roof/9 apart, climbing from 14 px above the tower top.
    for (double y = top - 14; y > top - roof; y -= roof / 9) {
        cairo_move_to(cr, x - w * 0.2, y);
        cairo_curve_to(cr, x + w * 0.3, y + 5, x + w * 0.7, y + 5, x + w * 1.2, y);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
    // Slit windows, some lit.
    for (double wy = top + h * 0.18; wy < base - 40; wy += std::max(60.0, h * 0.28)) {
        double wx = cx - w * 0.06 + dice.range(-w * 0.1, w * 0.1);
        // About 70% of the windows are lit and get a warm glow.
        bool lit = dice.unit() < 0.7;
        if (lit) glow(cr, wx + 3, wy + 10, 20, {{0, kLamp, 0.4}, {1, kLamp, 0}});
        setColor(cr, lit ? kLamp : color::night, 0.95);
        archPath(cr, wx, wy, 7, 20);
        cairo_fill(cr);
    }
    // The pole and its pennant.
    const double tip = top - 6 - roof;
    setColor(cr, color::night);
    cairo_set_line_width(cr, 2.2);
    cairo_move_to(cr, cx, tip + 4);
    cairo_line_to(cr, cx, tip - roof * 0.45);
    cairo_stroke(cr);
    setColor(cr, color::gold);
    cairo_arc(cr, cx, tip - roof * 0.45, 3, 0, 2 * kPi);
    cairo_fill(cr);
    pennant(cr, cx + 1, tip - roof * 0.42, roof * 0.6, pennantTone, roof * 0.06);
}

void stoneCourses(cairo_t* cr, Dice& dice, double x, double y, double w, double h, double course, uint32_t joint,
                  uint32_t light) {
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    cairo_set_line_width(cr, 1.3);
    int row = 0;
    // Each row's first stone starts left of x by part of a course plus a random amount, and the
    // clip trims it. The loops end only if `course` is positive.
    for (double cy = y; cy < y + h; cy += course, ++row) {
        double sx = x - (row % 2 ? course : course * 0.2) - dice.range(0, course);
        while (sx < x + w) {
            // The stones are 1.4 to 2.4 courses wide. The last one in a row may overhang x + w,
            // and the clip trims it.
            double sw = course * dice.range(1.4, 2.4);
            // About 35% of the stones get a faint lighter inset before their joint outline.
            if (dice.unit() < 0.35) {
                setColor(cr, light, dice.range(0.05, 0.16));
                cairo_rectangle(cr, sx + 1.5, cy + 1.5, sw - 3, course - 3);
                cairo_fill(cr);
            }
            setColor(cr, joint, 0.55);
            cairo_rectangle(cr, sx, cy, sw, course);
            cairo_stroke(cr);
            sx += sw;
        }
    }
    cairo_restore(cr);
}

void merlons(cairo_t* cr, double x0, double x1, double y, double w, double gap, double h) {
    // This only adds rectangles, which rise from y - h to y; the caller fills them. The last one
    // is cut at x1. For example, x0 = 0, x1 = 90, w = 12 and gap = 8 give merlons at 0, 20, 40, 60
    // and 80, the last one 10 wide.
    for (double x = x0; x < x1; x += w + gap) cairo_rectangle(cr, x, y - h, std::min(w, x1 - x), h);
}

void blossom(cairo_t* cr, double x, double y, double r, uint32_t rgb, double alpha) {
    setColor(cr, rgb, alpha);
    for (int p = 0; p < 5; ++p) {
        // The petals start straight up, at -π/2, and step by 72°. Each is centred 0.7r out with
        // radius 0.55r.
        double a = p * 2 * kPi / 5 - kPi / 2;
        cairo_arc(cr, x + std::cos(a) * r * 0.7, y + std::sin(a) * r * 0.7, r * 0.55, 0, 2 * kPi);
        cairo_fill(cr);
    }
    setColor(cr, color::gold, alpha);
    cairo_arc(cr, x, y, r * 0.35, 0, 2 * kPi);
    cairo_fill(cr);
}

void bush(cairo_t* cr, Dice& dice, double cx, double cy, double rx, double ry, uint32_t dark, uint32_t light,
          int flowers, uint32_t flowerTone) {
    // For example, rx = 60 and ry = 30 give 30 + 12 = 42 clumps, 21 per layer.
    int clumps = int(rx * ry / 60) + 12;
    for (int layer = 0; layer < 2; ++layer) {
        for (int i = 0; i < clumps / 2; ++i) {
            // Taking the square root spreads the clumps evenly over the ellipse's area instead of
            // bunching them at its centre.
            double a = dice.range(0, 2 * kPi), r = std::sqrt(dice.unit());
            double x = cx + std::cos(a) * rx * r, y = cy + std::sin(a) * ry * r;
            // The lighting is stronger above and to the left. At the top edge (a = -π/2, r = 1) it
            // reaches 1.1, which is clamped to 1, and at the bottom edge it is -0.1, which is
            // clamped to 0.
            double lit = std::clamp(0.5 - std::sin(a) * r * 0.6 - std::cos(a) * r * 0.2, 0.0, 1.0);
            double size = dice.range(0.12, 0.22) * std::min(rx, ry) + 4;
            ellipsePath(cr, x, y, size * 1.2, size);
            // The first layer is all dark, and only the second is shaded towards the light.
            setColor(cr, layer == 0 ? dark : mix(dark, light, lit));
            cairo_fill(cr);
        }
    }
    for (int i = 0; i < flowers; ++i) {
        // The blossoms stay within 0.9 of the radii, and about 30% of them are paler.
        double a = dice.range(0, 2 * kPi), r = std::sqrt(dice.unit()) * 0.9;
        blossom(cr, cx + std::cos(a) * rx * r, cy + std::sin(a) * ry * r, dice.range(2.5, 5.0),
                dice.unit() < 0.3 ? mix(flowerTone, color::white, 0.5) : flowerTone);
    }
}

void butterfly(cairo_t* cr, double x, double y, double s, double angle, uint32_t wing, uint32_t edge) {
    cairo_save(cr);
    // The butterfly is drawn about the origin and turned by `angle`. The restore undoes both
    // transforms.
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    // side = -1 and side = 1 mirror the same two curves into the left and right wings.
    for (int side : {-1, 1}) {
        cairo_move_to(cr, 0, 0);
        cairo_curve_to(cr, side * s * 0.9, -s * 1.2, side * s * 1.5, -s * 0.4, side * s * 0.9, s * 0.1);
        cairo_curve_to(cr, side * s * 1.2, s * 0.6, side * s * 0.5, s * 1.0, 0, s * 0.2);
        cairo_close_path(cr);
        setColor(cr, wing, 0.95);
        // Filling with preserve keeps the wing path so it can be stroked with the edge colour.
        cairo_fill_preserve(cr);
        setColor(cr, edge, 0.9);
        cairo_set_line_width(cr, std::max(0.8, s * 0.12));
        cairo_stroke(cr);
        setColor(cr, color::cream, 0.9);
        cairo_arc(cr, side * s * 0.8, -s * 0.45, s * 0.16, 0, 2 * kPi);
        cairo_fill(cr);
    }
    setColor(cr, color::night);
    ellipsePath(cr, 0, s * 0.1, s * 0.12, s * 0.55);
    cairo_fill(cr);
    cairo_set_line_width(cr, 0.8);
    // Both antennae share one path and are stroked together.
    cairo_move_to(cr, 0, -s * 0.4);
    cairo_line_to(cr, -s * 0.3, -s * 0.9);
    cairo_move_to(cr, 0, -s * 0.4);
    cairo_line_to(cr, s * 0.3, -s * 0.9);
    cairo_stroke(cr);
    cairo_restore(cr);
}

}  // namespace content::game::event::brisol

// The forest chapter's building blocks (KurokiForest.h).
#include "game/event/KurokiForest.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <tuple>
#include <vector>

namespace content::game::event::forest {

namespace {

constexpr double kPi = std::numbers::pi;

// A fresh sub-path keeps cairo_arc from joining the circle to the previous point with a straight
// line, so several dots can share one path; nothing is filled here.
void dot(cairo_t* cr, double x, double y, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, x, y, r, 0, 2 * kPi);
}

}  // namespace

// Builds a closed band whose upper edge is one Bézier from (0, y0) to (W, y1) and whose lower edge
// runs along y = H; the path is only added, and the caller chooses how to fill it.
void landPath(cairo_t* cr, double y0, double c1x, double c1y, double c2x, double c2y, double y1) {
    cairo_move_to(cr, 0, y0);
    cairo_curve_to(cr, c1x, c1y, c2x, c2y, W, y1);
    cairo_line_to(cr, W, H);
    cairo_line_to(cr, 0, H);
    cairo_close_path(cr);
}

// Stars crowd towards y0: t is a unit pick raised to 1.5, so a pick of 0.64 gives t = 0.512, about
// halfway down, with its alpha scaled by 1 - 0.8 × 0.512 ≈ 0.59; at y1 the factor falls to 0.2.
void stars(cairo_t* cr, Dice& dice, double y0, double y1, int count, double brightness) {
    for (int i = 0; i < count; ++i) {
        double t = std::pow(dice.unit(), 1.5);
        double x = dice.range(0, W), y = y0 + t * (y1 - y0);
        double a = (1 - 0.8 * t) * dice.range(0.3, 1.0) * brightness;
        // Unit picks under 0.08 give a large star of radius 1.5 to 2.3; every other star stays at
        // or below 1.3, so only large stars can pass the r > 1.5 test below and get a halo six
        // radii wide.
        double r = dice.unit() < 0.08 ? dice.range(1.5, 2.3) : dice.range(0.5, 1.3);
        setColor(cr, dice.unit() < 0.2 ? color::blush : color::white, a);
        dot(cr, x, y, r);
        cairo_fill(cr);
        if (r > 1.5) glow(cr, x, y, r * 6, {{0, color::white, a * 0.35}, {1, color::white, 0}});
    }
}

void cloud(cairo_t* cr, Dice& dice, double cx, double cy, double w, double h, uint32_t top, uint32_t belly,
           double alpha) {
    // Clearing the path first keeps any leftover path from being filled along with the puffs.
    cairo_new_path(cr);
    cloudPuffs(cr, dice, cx, cy, w, h);
    // A rectangle 0.8 w wide and 0.2 h tall fills in under the puffs down to cy, so the cloud
    // rests on a flat base at cy.
    cairo_rectangle(cr, cx - w * 0.4, cy - h * 0.2, w * 0.8, h * 0.2);
    // The gradient spans from 1.1 h above cy to 4 below it, top colour to belly colour, with their
    // half mix at 0.55.
    verticalFill(cr, cy - h * 1.1, cy + 4, {{0, top, alpha}, {0.55, mix(top, belly, 0.5), alpha}, {1, belly, alpha}});
    cairo_set_line_width(cr, 2);
    // A faint line along the flat base, 0.76 w long, in the belly colour half mixed with cream.
    setColor(cr, mix(belly, color::cream, 0.5), 0.4 * alpha);
    cairo_move_to(cr, cx - w * 0.38, cy);
    cairo_line_to(cr, cx + w * 0.38, cy);
    cairo_stroke(cr);
}

// Two curves meet at (x, y) with the wingtips at x ± span, 0.3 span higher and the control points
// higher still; span 12 gives a stroke width of 2, and below 7.2 the width stays at 1.2.
void bird(cairo_t* cr, double x, double y, double span, uint32_t rgb, double alpha) {
    setColor(cr, rgb, alpha);
    cairo_set_line_width(cr, std::max(1.2, span / 6));
    // The round cap is left set on cr after this returns.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, x - span, y - span * 0.3);
    cairo_curve_to(cr, x - span * 0.5, y - span * 0.6, x - span * 0.2, y - span * 0.2, x, y);
    cairo_curve_to(cr, x + span * 0.2, y - span * 0.2, x + span * 0.5, y - span * 0.6, x + span, y - span * 0.3);
    cairo_stroke(cr);
}

void trunk(cairo_t* cr, Dice& dice, double x, double base, double top, double width, double lean,
           const TrunkLook& look) {
    const double h = base - top;
    // The centre line bends as t², so the trunk is straight at its foot and is offset by the full
    // lean at its top.
    auto centre = [&](double t) { return x + lean * t * t; };
    // Half-width: at t = 0 it is 0.75 width (the root flare), at t = 0.5 about 0.42 width, at t =
    // 1 0.325 width; a trunk 60 wide is 90 across its foot and 39 across its top.
    auto half = [&](double t) { return width * 0.5 * (1 - 0.35 * t) * (1 + 0.5 * std::pow(1 - t, 6)); };
    // The outline, flaring into roots at its foot.
    cairo_new_path(cr);
    // Up the left edge in 25 points, then back down the right edge, so the outline is one closed
    // polygon.
    for (int i = 0; i <= 24; ++i) {
        double t = i / 24.0;
        cairo_line_to(cr, centre(t) - half(t), base - t * h);
    }
    for (int i = 24; i >= 0; --i) {
        double t = i / 24.0;
        cairo_line_to(cr, centre(t) + half(t), base - t * h);
    }
    cairo_close_path(cr);
    double side = look.litSide;
    // A horizontal gradient across x ± width/2: a negative litSide brightens the left stop, a
    // positive one the right, and zero leaves both edges dark around an 18 % lit middle.
    linearFill(cr, x - width / 2, 0, x + width / 2, 0,
               {{0, side < 0 ? mix(look.dark, look.lit, 0.55) : look.dark, 1},
                {0.5, mix(look.dark, look.lit, 0.18), 1},
                {1, side > 0 ? mix(look.dark, look.lit, 0.55) : look.dark, 1}});
    // Bark furrows: long wavering strokes up the trunk.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // One furrow per 9 units of width, at least 3: width 60 gives 6, width 20 gives 3.
    int furrows = std::max(3, int(width / 9));
    for (int i = 0; i < furrows; ++i) {
        // u places the furrow across the trunk as a fraction of the half-width; t0 and t1 bound
        // its stretch, and t1 is clamped so a furrow never runs past the top.
        double u = dice.range(-0.85, 0.85);
        double t0 = dice.range(0, 0.5), t1 = t0 + dice.range(0.2, 0.6);
        t1 = std::min(t1, 1.0);
        // Only furrows more than 0.3 out towards the lit side are drawn light; with litSide 0
        // every furrow is dark.
        bool light = u * side > 0.3;
        setColor(cr, light ? look.lit : mix(look.dark, color::night, 0.5), light ? 0.35 * look.litAlpha : 0.6);
        // Strokes widen in proportion only for trunks wider than 60.
        cairo_set_line_width(cr, dice.range(1.2, 2.8) * std::max(1.0, width / 60));
        double wob = dice.range(1, 3);
        for (int s = 0; s <= 12; ++s) {
            double t = t0 + (t1 - t0) * s / 12.0;
            // Each furrow follows the trunk's bend and taper and wavers by sin(t × 40 + i) × wob,
            // so neighbouring furrows waver out of step.
            double px = centre(t) + u * half(t) + std::sin(t * 40 + i) * wob;
            if (s == 0)
                cairo_move_to(cr, px, base - t * h);
            else
                cairo_line_to(cr, px, base - t * h);
        }
        cairo_stroke(cr);
    }
    // The lit rim.
    if (side != 0 && look.litAlpha > 0) {
        setColor(cr, look.lit, look.litAlpha);
        cairo_set_line_width(cr, std::max(1.5, width * 0.05));
        for (int i = 0; i <= 24; ++i) {
            double t = i / 24.0;
            // The rim runs inset from the lit edge by 3 % of the width, at least 1; the offset is
            // multiplied by litSide, so a litSide of ±1 puts it just inside that edge.
            double px = centre(t) + side * (half(t) - std::max(1.0, width * 0.03));
            if (i == 0)
                cairo_move_to(cr, px, base - t * h);
            else
                cairo_line_to(cr, px, base - t * h);
        }
        cairo_stroke(cr);
    }
}

void fir(cairo_t* cr, double x, double base, double height, uint32_t dark, uint32_t lit, double litSide) {
    const double h = height;
    // Seven tiers from the top down, each lower and wider, drawn in that order so every tier
    // paints over the skirt of the one above it.
    for (int tier = 0; tier < 7; ++tier) {
        double t = tier / 7.0;
        // For height 300: tier 0 sits at base - 300 and is 18 wide each side; tier 6 (t ≈ 0.857)
        // sits at base - 68.6 and is about 100 wide each side.
        double y = base - h + t * h * 0.9, w = 18 + t * h * 0.32;
        // Each tier peaks 0.12 h above y and hangs its skirt 0.14 h below, so with height 300 the
        // lowest skirt ends about 27 above base.
        cairo_move_to(cr, x, y - h * 0.12);
        cairo_curve_to(cr, x - w * 0.3, y, x - w * 0.7, y + h * 0.08, x - w, y + h * 0.14);
        cairo_line_to(cr, x + w, y + h * 0.14);
        cairo_curve_to(cr, x + w * 0.7, y + h * 0.08, x + w * 0.3, y, x, y - h * 0.12);
        cairo_close_path(cr);
        // Only the side named by litSide's sign gets 35 % of the lit colour; the middle stop stays
        // dark.
        double left = litSide < 0 ? 0.35 : 0, right = litSide > 0 ? 0.35 : 0;
        linearFill(cr, x - w, 0, x + w, 0,
                   {{0, mix(dark, lit, left), 1}, {0.5, dark, 1}, {1, mix(dark, lit, right), 1}});
    }
}

void branch(cairo_t* cr, double x0, double y0, double x1, double y1, double bend, double width, uint32_t rgb) {
    double dx = x1 - x0, dy = y1 - y0;
    double len = std::hypot(dx, dy);
    // A limb shorter than 1 is skipped, which also keeps the normal below from dividing by zero.
    if (len < 1) return;
    // The unit normal to the limb; bow and half-width are both measured along it.
    double nx = -dy / len, ny = dx / len;
    // A tapering limb along a bowed curve: its edges run at half the width each side, to a
    // fifth of it at the tip.
    auto at = [&](double t, double side) {
        // The bow is sin(πt) × bend, zero at both ends, so the limb still starts and ends at the
        // given points while its middle bulges by bend.
        double bow = std::sin(t * std::numbers::pi) * bend;
        double w = width * (1 - 0.8 * t) / 2;
        return std::pair{x0 + dx * t + nx * (bow + side * w), y0 + dy * t + ny * (bow + side * w)};
    };
    cairo_new_path(cr);
    for (int i = 0; i <= 16; ++i) {
        auto [x, y] = at(i / 16.0, -1);
        cairo_line_to(cr, x, y);
    }
    for (int i = 16; i >= 0; --i) {
        auto [x, y] = at(i / 16.0, 1);
        cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
    // Unlike most shapes here, the limb is coloured and filled in this function.
    setColor(cr, rgb);
    cairo_fill(cr);
}

void leaf(cairo_t* cr, double x, double y, double size, double angle) {
    // size is the half-length: the tips lie at ±size along the angle, so angles from 0 to π cover
    // every direction of this symmetric shape.
    double c = std::cos(angle) * size, s = std::sin(angle) * size;
    // An almond: tip to tip along (c, s), bulging 0.4 of its half-length to each side.
    auto px = [&](double u, double v) { return x + u * c - v * s; };
    auto py = [&](double u, double v) { return y + u * s + v * c; };
    // Starting with move_to gives each leaf its own sub-path; the caller colours and fills it.
    cairo_move_to(cr, px(-1, 0), py(-1, 0));
    cairo_curve_to(cr, px(-0.5, -0.5), py(-0.5, -0.5), px(0.5, -0.5), py(0.5, -0.5), px(1, 0), py(1, 0));
    cairo_curve_to(cr, px(0.5, 0.5), py(0.5, 0.5), px(-0.5, 0.5), py(-0.5, 0.5), px(-1, 0), py(-1, 0));
    cairo_close_path(cr);
}

void leafMass(cairo_t* cr, Dice& dice, double cx, double cy, double rx, double ry, uint32_t dark, uint32_t lit,
              double lightX, double lightY, double density) {
    // Clump count grows with the ellipse's area: rx 120, ry 80 and density 1 give 48 + 8 = 56
    // clumps, and then 448 leaves.
    int clumps = int((rx * ry) / 200 * density) + 8;
    double lx = lightX - cx, ly = lightY - cy;
    // The direction towards the light is normalised; the floor of 1 keeps a light at the centre
    // from dividing by zero.
    double ll = std::max(1.0, std::hypot(lx, ly));
    lx /= ll;
    ly /= ll;
    // Clump and leaf sizes follow rx/120, held between 0.6 and 1.5: rx 300 gives 1.5.
    const double scale = std::clamp(rx / 120, 0.6, 1.5);
    // The mass's body: overlapping clumps in shadow, inside the outline the leaves will make.
    for (int i = 0; i < clumps; ++i) {
        double a = dice.range(0, 2 * kPi);
        // The square root spreads clumps evenly over the disc's area, within 60 % of its radii;
        // clumps shrink outwards from 1.1 to 0.74 of their size.
        double r = std::sqrt(dice.unit()) * 0.6;
        double x = cx + std::cos(a) * rx * r, y = cy + std::sin(a) * ry * r;
        double size = dice.range(8, 18) * (1.1 - 0.6 * r) * scale;
        double facing = (std::cos(a) * lx + std::sin(a) * ly) * r;
        ellipsePath(cr, x, y, size * dice.range(1.1, 1.5), size * dice.range(0.75, 1.0));
        // facing is the cosine towards the light times the distance out, so body clumps take at
        // most 30 % of the lit colour.
        setColor(cr, mix(dark, lit, std::clamp(facing * 0.25 + dice.range(0, 0.12), 0.0, 0.3)));
        cairo_fill(cr);
    }
    // Leaves over it and around its rim, brighter the more they face the light.
    for (int i = 0; i < clumps * 8; ++i) {
        double a = dice.range(0, 2 * kPi);
        // The power 0.4 pushes leaves out towards the rim, and the factor 1.04 lets rim leaves
        // break past the ellipse's edge.
        double r = std::pow(dice.unit(), 0.4);
        double facing = (std::cos(a) * lx + std::sin(a) * ly) * r;
        // A rim leaf facing the light (facing 1) gives 1.01, clamped to 1: fully lit at alpha 1;
        // one facing away gives -0.49, clamped to 0.12, at alpha about 0.74.
        double t = std::clamp(facing * 0.75 + 0.26 + dice.range(-0.12, 0.12), 0.12, 1.0);
        leaf(cr, cx + std::cos(a) * rx * r * 1.04, cy + std::sin(a) * ry * r * 1.04, dice.range(3.5, 7.5) * scale,
             dice.range(0, kPi));
        setColor(cr, mix(dark, lit, t), 0.7 + 0.3 * t);
        cairo_fill(cr);
    }
}

void treeline(cairo_t* cr, Dice& dice, double x0, double x1, double base, double height, double crown, uint32_t top,
              uint32_t bottom, uint32_t lit, double lightX) {
    struct Crown {
        double x, y, r;
    };
    std::vector<Crown> crowns;
    // Crowns run left to right until one starts past x1 + crown; each step is 0.9 to 1.4 radii,
    // under a diameter, so neighbours overlap.
    for (double x = x0; x < x1 + crown;) {
        double r = crown * dice.range(0.7, 1.2);
        // The centre sits one radius below a top placed between 0.55 and 1.0 of height above base.
        crowns.push_back({x, base - height * dice.range(0.55, 1.0) + r, r});
        x += r * dice.range(0.9, 1.4);
    }
    // One silhouette: every crown's disc with a column under it down to the base.
    cairo_new_path(cr);
    for (const Crown& c : crowns) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, c.x, c.y, c.r, 0, 2 * kPi);
        // Each column reaches 2 past base so no gap shows along the foot.
        cairo_rectangle(cr, c.x - c.r, c.y, 2 * c.r, base - c.y + 2);
    }
    // Disc and column are both wound clockwise, so under the winding rule their overlaps fill
    // solid instead of cancelling as they would under even-odd; the rule stays set on cr
    // afterwards.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    verticalFill(cr, base - height, base, {{0, top, 1}, {1, bottom, 1}});
    // Leaves on each crown, lit on the side facing the light.
    for (const Crown& c : crowns) {
        // side is -1 when the light is left of the crown, else 1; a crown gets int(1.2 r) leaves,
        // 48 for r = 40.
        double side = lightX < c.x ? -1 : 1;
        for (int i = 0; i < int(c.r * 1.2); ++i) {
            double a = dice.range(0, 2 * kPi);
            double r = std::sqrt(dice.unit()) * c.r;
            // facing favours both the light's side and the top of the crown: a leaf straight up
            // gives 0.4.
            double facing = std::cos(a) * side * 0.6 - std::sin(a) * 0.4;
            leaf(cr, c.x + std::cos(a) * r, c.y + std::sin(a) * r, dice.range(2.5, 5), dice.range(0, kPi));
            // Leaves facing over 0.2 lean to the lit colour by facing times their distance out, so
            // the brightest sit at the lit rim; the rest take the middle of top and bottom.
            setColor(cr, facing > 0.2 ? mix(top, lit, facing * r / c.r) : mix(top, bottom, 0.5),
                     0.5 + 0.4 * std::max(0.0, facing));
            cairo_fill(cr);
        }
    }
}

void fern(cairo_t* cr, Dice& dice, double x, double y, double length, double angle, uint32_t rgb, double alpha) {
    // The stem curls over as it rises; leaflets shrink towards the tip.
    const int steps = 14;
    double px = x, py = y, dir = angle;
    // The curl's sign follows the starting angle, so fronds leaning left curl further left.
    double curl = dice.range(0.05, 0.09) * (angle >= 0 ? 1 : -1);
    setColor(cr, rgb, alpha);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < steps; ++i) {
        double t = double(i) / steps;
        double seg = length / steps;
        // Angles are measured from straight up: sin gives the x step and -cos the y step.
        double nx = px + std::sin(dir) * seg, ny = py - std::cos(dir) * seg;
        cairo_set_line_width(cr, std::max(1.0, length * 0.018 * (1 - t)));
        cairo_move_to(cr, px, py);
        cairo_line_to(cr, nx, ny);
        cairo_stroke(cr);
        // Leaflets grow from about 0.09 of length at the foot to a peak mid-stem and shrink to
        // about 0.02 near the tip.
        double leafLen = length * 0.2 * std::sin((t * 0.85 + 0.15) * kPi) * (1 - t * 0.4);
        for (int side : {-1, 1}) {
            double la = dir + side * 1.15;
            // Each leaflet points 1.15 rad off the stem on its side, its tip dropped by a quarter
            // of its length.
            double ex = nx + std::sin(la) * leafLen, ey = ny - std::cos(la) * leafLen + leafLen * 0.25;
            double w = leafLen * 0.22;
            cairo_move_to(cr, nx, ny);
            cairo_curve_to(cr, nx + std::sin(la - side * 0.5) * w * 2, ny - std::cos(la - side * 0.5) * w * 2, ex, ey,
                           ex, ey);
            cairo_curve_to(cr, ex, ey, nx + std::sin(la + side * 0.5) * w * 2, ny - std::cos(la + side * 0.5) * w * 2,
                           nx, ny);
            cairo_fill(cr);
        }
        px = nx;
        py = ny;
        // The turn grows by 1 + 2t per step, so the stem curls most at its tip; by the last
        // segment it has turned about 24 times curl, 1.2 to 2.2 rad.
        dir += curl * (1 + t * 2);
    }
}

void fernClump(cairo_t* cr, Dice& dice, double x, double y, double size, uint32_t rgb, uint32_t tip) {
    // 5 plus int(unit × 3) fronds.
    int fronds = 5 + int(dice.unit() * 3);
    for (int i = 0; i < fronds; ++i) {
        // Fronds fan evenly across -1.1 to 1.1 rad, each jittered within its own slot: with 5
        // fronds, frond 0 lands between -1.012 and -0.748.
        double a = -1.1 + 2.2 * (i + dice.range(0.2, 0.8)) / fronds;
        double shade = dice.unit();
        fern(cr, dice, x + dice.range(-6, 6), y, size * dice.range(0.7, 1.05), a, mix(rgb, tip, shade * 0.6));
    }
}

void mushroom(cairo_t* cr, double x, double y, double size, uint32_t cap, double tilt) {
    // Everything is drawn about the foot at the origin, up being negative y; the restore at the
    // end undoes the move, the tilt and the colours set inside.
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, tilt);
    // Stem.
    cairo_move_to(cr, -size * 0.18, 0);
    cairo_curve_to(cr, -size * 0.22, -size * 0.4, -size * 0.12, -size * 0.7, -size * 0.12, -size * 0.8);
    cairo_line_to(cr, size * 0.12, -size * 0.8);
    cairo_curve_to(cr, size * 0.12, -size * 0.7, size * 0.22, -size * 0.4, size * 0.18, 0);
    cairo_close_path(cr);
    linearFill(cr, -size * 0.2, 0, size * 0.2, 0,
               {{0, color::parchment, 1}, {1, mix(color::parchment, 0x6A5A6A, 0.5), 1}});
    // Cap: a dome with a darker underside.
    cairo_move_to(cr, -size * 0.55, -size * 0.72);
    // The dome's controls at -1.25 raise the cap to about 1.12 size; the underside's controls at
    // -0.66 let it sag below the rim at -0.72.
    cairo_curve_to(cr, -size * 0.5, -size * 1.25, size * 0.5, -size * 1.25, size * 0.55, -size * 0.72);
    cairo_curve_to(cr, size * 0.3, -size * 0.66, -size * 0.3, -size * 0.66, -size * 0.55, -size * 0.72);
    cairo_close_path(cr);
    linearFill(cr, 0, -size * 1.15, 0, -size * 0.68,
               {{0, mix(cap, color::blush, 0.35), 1}, {1, mix(cap, color::night, 0.35), 1}});
    setColor(cr, color::cream, 0.85);
    // Four spots at fixed offsets scaled by size, each filled on its own.
    for (auto [sx, sy, sr] :
         {std::tuple{-0.28, -0.9, 0.07}, {0.05, -1.02, 0.08}, {0.3, -0.86, 0.06}, {-0.05, -0.8, 0.05}}) {
        dot(cr, sx * size, sy * size, sr * size);
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

void flower(cairo_t* cr, double x, double y, double r, uint32_t petal, uint32_t heart, double alpha) {
    setColor(cr, petal, alpha);
    for (int p = 0; p < 5; ++p) {
        // Five petals 72° apart, the first straight up; their vertical offsets shrink to 0.7 so
        // the flower looks seen at a slant.
        double a = p * 2 * kPi / 5 - kPi / 2;
        ellipsePath(cr, x + std::cos(a) * r, y + std::sin(a) * r * 0.7, r * 0.7, r * 0.55);
        cairo_fill(cr);
    }
    setColor(cr, heart, alpha);
    // The heart is drawn last, over the petals' inner ends.
    dot(cr, x, y, r * 0.42);
    cairo_fill(cr);
}

void grass(cairo_t* cr, Dice& dice, double x0, double x1, const std::function<double(double)>& edge, int count,
           double height, uint32_t dark, uint32_t lit) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < count; ++i) {
        double x = dice.range(x0, x1);
        // Blades root anywhere from the ground line edge(x) to half their height below it; height
        // 40 gives blades 16 to 40 tall rooted up to 20 down.
        double y = edge(x) + dice.range(0, height * 0.5);
        double h = height * dice.range(0.4, 1.0), bend = dice.range(-0.35, 0.35) * h;
        // Blades 0, 3, 6 and so on take part of the lit colour; the others stay dark.
        setColor(cr, i % 3 ? dark : mix(dark, lit, dice.range(0.3, 1.0)));
        cairo_set_line_width(cr, dice.range(1.2, 2.6));
        cairo_move_to(cr, x, y);
        // The tip leans sideways by up to 0.35 of the blade's height, the curve staying upright at
        // its root.
        cairo_curve_to(cr, x, y - h * 0.5, x + bend * 0.5, y - h * 0.8, x + bend, y - h);
        cairo_stroke(cr);
    }
}

void rock(cairo_t* cr, Dice& dice, double x, double y, double w, double h, uint32_t base, uint32_t lit, double litSide,
          double moss) {
    // A lumpy outline: an ellipse whose radius wavers.
    cairo_new_path(cr);
    const int n = 20;
    double phase = dice.range(0, 2 * kPi);
    // The angle runs from π to 2π, tracing only the upper half-ellipse, w wide and h high, with
    // its radius wavering by up to 13 %.
    for (int i = 0; i <= n; ++i) {
        double a = kPi + kPi * i / n;
        double wob = 1 + 0.08 * std::sin(a * 3 + phase) + 0.05 * std::sin(a * 7 + phase * 2);
        cairo_line_to(cr, x + std::cos(a) * w / 2 * wob, y + std::sin(a) * h * wob);
    }
    // The outline closes along a flat foot 0.12 h below y.
    cairo_line_to(cr, x + w / 2, y + h * 0.12);
    cairo_line_to(cr, x - w / 2, y + h * 0.12);
    cairo_close_path(cr);
    // The outline is copied before the gradient is applied so that it can be appended again below
    // as the clip.
    cairo_path_t* outline = cairo_copy_path(cr);
    // The gradient runs from the upper corner on the lit side to the lower opposite corner; with
    // litSide 0 it runs straight down.
    linearFill(cr, x - litSide * w / 2, y - h, x + litSide * w / 2, y,
               {{0, mix(base, lit, 0.8), 1}, {0.45, base, 1}, {1, mix(base, color::night, 0.55), 1}});
    // Cracks and a mossy cap, kept inside the rock.
    cairo_save(cr);
    cairo_append_path(cr, outline);
    // The clip keeps cracks and moss inside the outline; the restore below lifts it again.
    cairo_clip(cr);
    setColor(cr, mix(base, color::night, 0.6), 0.5);
    cairo_set_line_width(cr, std::max(1.0, w / 120));
    for (int i = 0; i < 3; ++i) {
        double cx = x + dice.range(-0.3, 0.3) * w, cy = y - dice.range(0.2, 0.8) * h;
        cairo_move_to(cr, cx, cy);
        cairo_line_to(cr, cx + dice.range(-0.15, 0.15) * w, cy + dice.range(0.1, 0.3) * h);
        cairo_line_to(cr, cx + dice.range(-0.15, 0.15) * w, cy + dice.range(0.3, 0.5) * h);
        cairo_stroke(cr);
    }
    if (moss > 0) {
        // One moss patch per 5 of width: 40 patches on a rock 200 wide.
        for (int i = 0; i < int(w / 5); ++i) {
            double mx = x + dice.range(-0.5, 0.5) * w;
            double rel = (mx - x) / (w / 2);
            // my starts on the smooth half-ellipse's top at mx, then drops by up to a quarter of h
            // times moss, or rises by at most 2.
            double my = y - h * std::sqrt(std::max(0.0, 1 - rel * rel)) + dice.range(-2, h * 0.25 * moss);
            ellipsePath(cr, mx, my, dice.range(4, 10) * std::max(1.0, w / 200), dice.range(3, 6));
            setColor(cr,
                     mix(tone::moss, tone::mossLight,
                         std::clamp(rel * litSide * 0.5 + 0.3 + dice.range(-0.2, 0.2), 0.0, 1.0)),
                     0.9);
            cairo_fill(cr);
        }
    }
    cairo_restore(cr);
    // The copied path is released only after the restore, once the clip no longer needs it.
    cairo_path_destroy(outline);
}

void firefly(cairo_t* cr, double x, double y, double r, double alpha) {
    // The halo reaches five radii; the core dot is 0.6 r.
    glow(cr, x, y, r * 5, {{0, tone::spark, 0.55 * alpha}, {0.3, color::gold, 0.25 * alpha}, {1, color::gold, 0}});
    setColor(cr, 0xFFFDE8, alpha);
    dot(cr, x, y, r * 0.6);
    cairo_fill(cr);
}

void lightShaft(cairo_t* cr, double topX, double topW, double y0, double bottomX, double bottomW, double y1,
                uint32_t rgb, double alpha) {
    cairo_move_to(cr, topX - topW / 2, y0);
    cairo_line_to(cr, topX + topW / 2, y0);
    cairo_line_to(cr, bottomX + bottomW / 2, y1);
    cairo_line_to(cr, bottomX - bottomW / 2, y1);
    cairo_close_path(cr);
    // The gradient follows the shaft's axis from its top middle to its bottom middle, fading to 45
    // % at 0.6 and to nothing at y1.
    linearFill(cr, topX, y0, bottomX, y1, {{0, rgb, alpha}, {0.6, rgb, alpha * 0.45}, {1, rgb, 0}});
}

void mist(cairo_t* cr, Dice& dice, double y, double height, uint32_t rgb, double alpha) {
    for (int i = 0; i < 14; ++i) {
        // Fourteen puffs, centred from 200 left of 0 to 200 right of W, so they can run off both
        // edges.
        double x = dice.range(-200, W + 200), w = dice.range(260, 620);
        double cy = y + dice.range(-0.5, 0.5) * height;
        cairo_save(cr);
        cairo_translate(cr, x, cy);
        // Scaling turns the unit circle below into an ellipse, and the radial fade is stretched
        // with it.
        cairo_scale(cr, w, height * dice.range(0.4, 0.8));
        cairo_pattern_t* p = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
        addStop(p, 0, rgb, alpha);
        addStop(p, 1, rgb, 0);
        cairo_set_source(cr, p);
        cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
        cairo_fill(cr);
        // The pattern can be released at once; cairo keeps its own reference while it is the
        // source.
        cairo_pattern_destroy(p);
        cairo_restore(cr);
    }
}

void vine(cairo_t* cr, Dice& dice, double x, double y, double length, uint32_t rgb, uint32_t leafRgb) {
    double sway = dice.range(8, 22), phase = dice.range(0, 2 * kPi);
    // The sway grows with t, so the vine hangs fixed at (x, y) and its lower end swings by up to
    // sway; the sine covers about 0.8 of a cycle over its length.
    auto at = [&](double t) { return x + std::sin(t * 5 + phase) * sway * t; };
    setColor(cr, rgb);
    cairo_set_line_width(cr, 2);
    cairo_move_to(cr, x, y);
    for (int i = 1; i <= 20; ++i) {
        double t = i / 20.0;
        cairo_line_to(cr, at(t), y + t * length);
    }
    cairo_stroke(cr);
    // Leaves from 8 down, every 9 to 16, each on a randomly picked side, offset 5 from the stem
    // and turned about 0.7 rad outwards.
    for (double d = 8; d < length; d += dice.range(9, 16)) {
        double t = d / length;
        double side = dice.unit() < 0.5 ? -1 : 1;
        double lx = at(t) + side * 5, ly = y + d;
        cairo_save(cr);
        cairo_translate(cr, lx, ly);
        cairo_rotate(cr, side * 0.7 + dice.range(-0.3, 0.3));
        ellipsePath(cr, 0, 0, 6.5, 3.2);
        setColor(cr, mix(leafRgb, rgb, dice.range(0, 0.5)));
        cairo_fill(cr);
        cairo_restore(cr);
    }
}

void butterfly(cairo_t* cr, double x, double y, double size, double tilt, uint32_t wing) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, tilt);
    for (int side : {-1, 1}) {
        // An upper wing and a smaller, darker lower wing on each side, then the thin body over
        // them.
        ellipsePath(cr, side * size * 0.55, -size * 0.25, size * 0.55, size * 0.42);
        setColor(cr, wing, 0.9);
        cairo_fill(cr);
        ellipsePath(cr, side * size * 0.4, size * 0.3, size * 0.35, size * 0.28);
        setColor(cr, mix(wing, color::night, 0.25), 0.9);
        cairo_fill(cr);
    }
    setColor(cr, color::night, 0.9);
    ellipsePath(cr, 0, 0, size * 0.08, size * 0.45);
    cairo_fill(cr);
    cairo_restore(cr);
}

void carvedOwl(cairo_t* cr, double x, double y, double s, uint32_t wood) {
    ellipsePath(cr, x, y - s * 0.9, s * 0.55, s * 0.9);
    linearFill(cr, x - s * 0.55, 0, x + s * 0.55, 0,
               {{0, mix(wood, color::cream, 0.5), 1}, {1, mix(wood, color::night, 0.5), 1}});
    // The head: a six-point outline with ear tips at 1.95 s above y.
    cairo_move_to(cr, x - s * 0.45, y - s * 1.5);
    cairo_line_to(cr, x - s * 0.5, y - s * 1.95);
    cairo_line_to(cr, x - s * 0.15, y - s * 1.65);
    cairo_line_to(cr, x + s * 0.15, y - s * 1.65);
    cairo_line_to(cr, x + s * 0.5, y - s * 1.95);
    cairo_line_to(cr, x + s * 0.45, y - s * 1.5);
    cairo_close_path(cr);
    setColor(cr, mix(wood, color::night, 0.15));
    cairo_fill(cr);
    // Each eye is a pale disc 0.2 s wide with a dark pupil of 0.08 s.
    for (int side : {-1, 1}) {
        glow(cr, x + side * s * 0.22, y - s * 1.35, s * 0.2, {{0, mix(wood, color::cream, 0.7), 1}, {1, wood, 1}});
        setColor(cr, color::night);
        cairo_arc(cr, x + side * s * 0.22, y - s * 1.35, s * 0.08, 0, 2 * kPi);
        cairo_fill(cr);
    }
    // Feathers as carved chevrons.
    setColor(cr, mix(wood, color::night, 0.45), 0.8);
    cairo_set_line_width(cr, std::max(1.0, s * 0.05));
    // Three rows of three chevrons, 0.22 s apart, with the middle row shifted half a step; all
    // nine share one stroke.
    for (int row = 0; row < 3; ++row)
        for (int k = -1; k <= 1; ++k) {
            double fx = x + k * s * 0.22 + (row % 2) * s * 0.11, fy = y - s * (0.95 - row * 0.22);
            cairo_move_to(cr, fx - s * 0.08, fy - s * 0.05);
            cairo_line_to(cr, fx, fy + s * 0.04);
            cairo_line_to(cr, fx + s * 0.08, fy - s * 0.05);
        }
    cairo_stroke(cr);
}

void carvedBear(cairo_t* cr, double x, double y, double s, uint32_t wood) {
    // Shades one shape with a horizontal gradient, pale on the left to dark on the right, across
    // its centre ± rx.
    auto shade = [&](double cx, double rx) {
        linearFill(cr, cx - rx, 0, cx + rx, 0,
                   {{0, mix(wood, color::cream, 0.45), 1}, {1, mix(wood, color::night, 0.5), 1}});
    };
    ellipsePath(cr, x, y - s * 0.6, s * 0.7, s * 0.62);
    shade(x, s * 0.7);
    // Feet and ears on both sides; the head is drawn after the ears so it covers their bases.
    for (int side : {-1, 1}) {
        ellipsePath(cr, x + side * s * 0.45, y - s * 0.12, s * 0.28, s * 0.16);
        shade(x + side * s * 0.45, s * 0.28);
        cairo_arc(cr, x + side * s * 0.3, y - s * 1.62, s * 0.14, 0, 2 * kPi);
        shade(x + side * s * 0.3, s * 0.14);
    }
    ellipsePath(cr, x, y - s * 1.35, s * 0.42, s * 0.36);
    shade(x, s * 0.42);
    ellipsePath(cr, x, y - s * 1.22, s * 0.18, s * 0.13);
    setColor(cr, mix(wood, color::cream, 0.35));
    cairo_fill(cr);
    setColor(cr, color::night);
    // Eyes and nose are three sub-paths filled at once; the new sub-path keeps each arc from
    // joining the last.
    for (auto [ex, ey, er] : {std::tuple{-0.16, -1.42, 0.05}, {0.16, -1.42, 0.05}, {0.0, -1.27, 0.06}}) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, x + ex * s, y + ey * s, er * s, 0, 2 * kPi);
    }
    cairo_fill(cr);
}

void fallenLeaves(cairo_t* cr, Dice& dice, double x, double y, double w, double h, int count,
                  std::initializer_list<uint32_t> colours, double alpha) {
    // colours must not be empty: each leaf takes i modulo its size, cycling through the list in
    // order.
    const uint32_t* c = colours.begin();
    for (int i = 0; i < count; ++i) {
        double lx = x + dice.range(0, w), ly = y + dice.range(0, h);
        // Leaves grow from 0.6 to 1.4 of their size between the top and the bottom of the area,
        // nearer ones looking larger; the floor of 1 keeps h = 0 from dividing by zero.
        double s = dice.range(3, 7) * (0.6 + 0.8 * (ly - y) / std::max(1.0, h));
        cairo_save(cr);
        cairo_translate(cr, lx, ly);
        cairo_rotate(cr, dice.range(0, kPi));
        ellipsePath(cr, 0, 0, s, s * 0.45);
        setColor(cr, c[i % colours.size()], alpha * dice.range(0.6, 1.0));
        cairo_fill(cr);
        cairo_restore(cr);
    }
}

}  // namespace content::game::event::forest

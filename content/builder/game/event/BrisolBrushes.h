#pragma once

#include <cairo.h>

#include <cstdint>
#include <initializer_list>
#include <numbers>

#include "game/event/EventPaint.h"

// The brushes the castle chapter's pictures share: paths, gradient fills and the small
// recurring things of a castle at dusk and night (stars, clouds, flames, lanterns, pennants,
// flowers, stone courses).
namespace content::game::event::brisol {

inline constexpr double kPi = std::numbers::pi;
inline constexpr double W = kPictureW, H = kPictureH;

// Warm light of windows, candles and lanterns, and the deep red of the castle's cloth.
inline constexpr uint32_t kLamp = 0xFFD98A;
inline constexpr uint32_t kFlame = 0xFFF3D6;
inline constexpr uint32_t kCrimson = 0x9E3348;
inline constexpr uint32_t kLeaf = 0x2F4A46;
inline constexpr uint32_t kLeafLight = 0x5F7E62;

// A rectangle with its top closed by a half circle: windows, doors, niches.
void archPath(cairo_t* cr, double x, double y, double w, double h);

// Stars scattered over a box, fewer and fainter towards its bottom; some with a soft halo.
void stars(cairo_t* cr, Dice& dice, double x0, double y0, double x1, double y1, int count, double brightness);
// A four-pointed twinkle.
void twinkle(cairo_t* cr, double x, double y, double r, uint32_t rgb, double alpha);
// A cloud of overlapping puffs, `top` above and `under` along its lit belly.
void cloud(cairo_t* cr, Dice& dice, double cx, double cy, double w, double h, uint32_t top, uint32_t under,
           double alpha = 0.92);
// A bird in flight, as two curved strokes.
void bird(cairo_t* cr, double x, double y, double s, uint32_t rgb, double alpha);
// A candle flame with its halo, its foot at (x, y).
void flame(cairo_t* cr, double x, double y, double s);
// An iron lantern with a lit glass, hanging from (or standing on) its ring at (x, y).
void lantern(cairo_t* cr, double x, double y, double s);
// A swallow-tailed pennant flying to the right from the pole's tip at (x, y).
void pennant(cairo_t* cr, double x, double y, double len, uint32_t rgb, double wave);
// A round tower: stone shaded across its width, courses, slit windows and a cone roof.
void roundTower(cairo_t* cr, Dice& dice, double cx, double base, double w, double h, double roof, uint32_t stone,
                uint32_t roofTone, uint32_t pennantTone);
// Stone courses over a box (the path is clipped to it): joints and a few lighter stones.
void stoneCourses(cairo_t* cr, Dice& dice, double x, double y, double w, double h, double course, uint32_t joint,
                  uint32_t light);
// Crenellations on a wall top from x0 to x1 at height y.
void merlons(cairo_t* cr, double x0, double x1, double y, double w, double gap, double h);
// A blossom of five petals with a gold heart.
void blossom(cairo_t* cr, double x, double y, double r, uint32_t rgb, double alpha = 0.95);
// A heap of leaves in two tones with blossoms strewn over it.
void bush(cairo_t* cr, Dice& dice, double cx, double cy, double rx, double ry, uint32_t dark, uint32_t light,
          int flowers, uint32_t flowerTone);
// A butterfly seen from above with its wings open.
void butterfly(cairo_t* cr, double x, double y, double s, double angle, uint32_t wing, uint32_t edge);

}  // namespace content::game::event::brisol

#pragma once

#include <cairo.h>

#include <cstdint>
#include <initializer_list>
#include <numbers>

#include "game/event/EventPaint.h"

// The pieces the cove's pictures share: sky, water and the harbour's things (crates, barrels,
// lanterns, fish, the lighthouse), drawn in one hand so that the chapter looks of a piece.
namespace content::game::event::same {

inline constexpr double kPi = std::numbers::pi;
inline constexpr double W = kPictureW, H = kPictureH;

// The cove's own tones, drawn from the palette's indigo, gold, rose and sky.
inline constexpr uint32_t kDeepSea = 0x233A66;
inline constexpr uint32_t kSea = 0x3F5F92;
inline constexpr uint32_t kShallow = 0x6E9CC4;
inline constexpr uint32_t kWood = 0x7A5238;
inline constexpr uint32_t kDarkWood = 0x4A3226;
inline constexpr uint32_t kRock = 0x5A4E6E;
inline constexpr uint32_t kLamp = 0xFFD98A;
inline constexpr uint32_t kFlame = 0xFFF3D6;
inline constexpr uint32_t kBrass = 0xC9A04A;
inline constexpr uint32_t kSilver = 0xC8D2E0;

// Stars over a band of sky, thinning out towards its lower edge; a few bright ones glow.
void paintStars(cairo_t* cr, Dice& dice, double y0, double y1, int count);
// A heap of puffs over a flat base, shading from `top` to its lit underside `under`.
void paintCloud(cairo_t* cr, Dice& dice, double cx, double cy, double w, double h, uint32_t top, uint32_t under,
                double alpha = 0.92);
// A gull in flight: two bent wings; `lift` from -1 (down stroke) to 1 (wings raised).
void gull(cairo_t* cr, double x, double y, double span, double lift, uint32_t rgb, double alpha = 1);
// A flock of gulls scattered over a box of sky.
void paintGulls(cairo_t* cr, Dice& dice, double x0, double y0, double x1, double y1, int count, uint32_t rgb);
// Short horizontal glints over water, longer and thicker towards y1 (the near side).
void paintRipples(cairo_t* cr, Dice& dice, double x0, double y0, double x1, double y1, int count, uint32_t rgb,
                  double alpha);
// Broken facets of rock over the box (x0, y0)–(x1, y1), inside whatever clip is set: the side
// towards the light (right when `litRight`) more often in the `lit` tone, the rest in `shade`.
void rockFacets(cairo_t* cr, Dice& dice, double x0, double y0, double x1, double y1, int count, uint32_t lit,
                uint32_t shade, bool litRight);
void crate(cairo_t* cr, double x, double y, double w, double h, uint32_t wood);
void barrel(cairo_t* cr, double x, double y, double w, double h, uint32_t wood);
// A paper lantern hanging from (x, y) on a short cord, glowing.
void lantern(cairo_t* cr, double x, double y, double size, uint32_t paper);
// A fish seen from the side, its head at (x, y), pointing along `angle` (radians).
void fish(cairo_t* cr, double x, double y, double len, double angle, uint32_t back, uint32_t belly);
// A coil of rope lying on a deck, seen at a slant.
void ropeCoil(cairo_t* cr, double x, double y, double r);
// Paints `group` (something standing on the water at `waterline`) mirrored below that line,
// in wavering strips that fade out over `depth`.
void paintReflection(cairo_t* cr, cairo_pattern_t* group, double waterline, double depth, double alpha, Dice& dice);
// A striped lighthouse standing on `base`, its lamp lit; `beam` draws its light out to both sides.
void lighthouse(cairo_t* cr, double x, double base, double w, double h, bool beam);

}  // namespace content::game::event::same

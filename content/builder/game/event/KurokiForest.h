#pragma once

#include <cairo.h>

#include <cstdint>
#include <functional>
#include <initializer_list>

#include "game/event/EventPaint.h"

// The pieces the forest chapter's pictures are built from: trunks, leaf masses, ferns,
// mushrooms, rocks, grass, fireflies, light shafts and mist, in the forest's own tones.
namespace content::game::event::forest {

inline constexpr double W = kPictureW, H = kPictureH;

// The forest's tones: greens leaning towards the palette's indigo, bark towards violet,
// so that the woods sit in the same dusk as the title painting.
namespace tone {
inline constexpr uint32_t deep = 0x161B2B;        // the darkest undergrowth
inline constexpr uint32_t leafDark = 0x1F2F3C;    // leaves in shadow
inline constexpr uint32_t leaf = 0x2F4A4A;        // leaves
inline constexpr uint32_t moss = 0x4E6E58;        // moss, lit leaves
inline constexpr uint32_t mossLight = 0x93AD7C;   // sunlit moss
inline constexpr uint32_t fern = 0x3E6652;        // fern fronds
inline constexpr uint32_t barkDark = 0x261F30;    // bark in shadow
inline constexpr uint32_t bark = 0x4A3B48;        // bark
inline constexpr uint32_t barkLight = 0x8A6E66;   // bark in the light
inline constexpr uint32_t earth = 0x4B3B45;       // forest floor
inline constexpr uint32_t path = 0x8C7466;        // a trodden path
inline constexpr uint32_t stone = 0x6A6584;       // rock
inline constexpr uint32_t stoneLight = 0xA69EBB;  // rock in the light
inline constexpr uint32_t lamp = 0xFFD98A;        // lamplight, lit windows
inline constexpr uint32_t spark = 0xFFF3A8;       // fireflies, the brightest light
inline constexpr uint32_t capRed = 0xC8525A;      // mushroom caps
}  // namespace tone


// The path of the land below a curve across the whole picture, from (0, y0) to (W, y1) with
// the two control points between: the ground of a scene, to be filled by the caller.
void landPath(cairo_t* cr, double y0, double c1x, double c1y, double c2x, double c2y, double y1);

// Stars between y0 and y1, thinning out downwards.
void stars(cairo_t* cr, Dice& dice, double y0, double y1, int count, double brightness);
// A heap of overlapping puffs, darker on top than on its lit belly.
void cloud(cairo_t* cr, Dice& dice, double cx, double cy, double w, double h, uint32_t top, uint32_t belly,
           double alpha = 0.9);
// A small bird in flight, as two curved strokes.
void bird(cairo_t* cr, double x, double y, double span, uint32_t rgb, double alpha = 0.8);

// A tapering trunk from its foot at (x, base) up to y = top, with bark furrows and light
// on the side `litSide` (-1 left, +1 right, 0 none). `lean` shifts its top sideways.
struct TrunkLook {
    uint32_t dark, lit;
    double litSide;
    double litAlpha;
};
void trunk(cairo_t* cr, Dice& dice, double x, double base, double top, double width, double lean,
           const TrunkLook& look);
// A fir standing on (x, base), `height` tall: stacked drooping tiers, lit on the side
// litSide (-1 left, +1 right).
void fir(cairo_t* cr, double x, double base, double height, uint32_t dark, uint32_t lit, double litSide);
// A branch as a tapering curved stroke.
void branch(cairo_t* cr, double x0, double y0, double x1, double y1, double bend, double width, uint32_t rgb);
// An almond-shaped leaf centred on (x, y), `size` its half-length, as a path.
void leaf(cairo_t* cr, double x, double y, double size, double angle);
// A mass of leaves in an ellipse: clumps in the dark tone, lit leaves towards (lightX, lightY).
void leafMass(cairo_t* cr, Dice& dice, double cx, double cy, double rx, double ry, uint32_t dark, uint32_t lit,
              double lightX, double lightY, double density = 1);
// A line of round crowns standing on y = base, up to `height` above it: one silhouette
// shaded from `top` to `bottom`, its leaves lit on the side facing lightX.
void treeline(cairo_t* cr, Dice& dice, double x0, double x1, double base, double height, double crown, uint32_t top,
              uint32_t bottom, uint32_t lit, double lightX);

// A fern frond from (x, y), `length` long, leaning by `angle` (radians, 0 = straight up).
void fern(cairo_t* cr, Dice& dice, double x, double y, double length, double angle, uint32_t rgb, double alpha = 1);
// A clump of fronds fanning out of one root.
void fernClump(cairo_t* cr, Dice& dice, double x, double y, double size, uint32_t rgb, uint32_t tip);
// A mushroom standing at (x, y): stem, cap and pale spots.
void mushroom(cairo_t* cr, double x, double y, double size, uint32_t cap, double tilt = 0);
// A five-petalled flower.
void flower(cairo_t* cr, double x, double y, double r, uint32_t petal, uint32_t heart, double alpha = 0.9);
// Grass blades rising from the line y = edge(x) between x0 and x1.
void grass(cairo_t* cr, Dice& dice, double x0, double x1, const std::function<double(double)>& edge, int count,
           double height, uint32_t dark, uint32_t lit);
// A boulder: a rounded lump, lit from the side `litSide`, moss on its top when `moss` > 0.
void rock(cairo_t* cr, Dice& dice, double x, double y, double w, double h, uint32_t base, uint32_t lit, double litSide,
          double moss);
// A firefly: a bright dot in a warm halo.
void firefly(cairo_t* cr, double x, double y, double r, double alpha = 1);
// A ray of light from a band at the top to a wider band below, fading out along its length.
void lightShaft(cairo_t* cr, double topX, double topW, double y0, double bottomX, double bottomW, double y1,
                uint32_t rgb, double alpha);
// A soft band of mist across the picture, made of long overlapping ellipses.
void mist(cairo_t* cr, Dice& dice, double y, double height, uint32_t rgb, double alpha);
// A hanging vine from (x, y) down `length`, swaying, with small leaves.
void vine(cairo_t* cr, Dice& dice, double x, double y, double length, uint32_t rgb, uint32_t leafRgb);
// A butterfly with open wings, seen from above.
void butterfly(cairo_t* cr, double x, double y, double size, double tilt, uint32_t wing);
// 黒木's carvings: an owl standing, a bear sitting, each on its base at (x, y), `s` its size.
void carvedOwl(cairo_t* cr, double x, double y, double s, uint32_t wood);
void carvedBear(cairo_t* cr, double x, double y, double s, uint32_t wood);
// Fallen leaves strewn over a box of ground.
void fallenLeaves(cairo_t* cr, Dice& dice, double x, double y, double w, double h, int count,
                  std::initializer_list<uint32_t> colours, double alpha);

}  // namespace content::game::event::forest

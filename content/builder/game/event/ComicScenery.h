#pragma once

#include <cairo.h>

#include <cstdint>
#include <initializer_list>

#include "game/event/EventPaint.h"

// Pieces of the lake town that several of the first chapter's pictures paint: skies with
// stars and clouds, the castle on its hill, house fronts, cobbles, bunting and lamps.
namespace content::game::event::comic {

inline constexpr double W = kPictureW, H = kPictureH;

// The town's own tones beside the palette: lit windows, stone, roof tiles and wood.
inline constexpr uint32_t kLamp = 0xFFD98A;
inline constexpr uint32_t kLampCore = 0xFFF3D6;
inline constexpr uint32_t kStone = 0x2C2749;
inline constexpr uint32_t kWood = 0x6B4A3A;
inline constexpr uint32_t kWoodDark = 0x45302A;
inline constexpr uint32_t kTile = 0xA5584E;
inline constexpr uint32_t kLeaf = 0x4F7A5A;


// Stars over a band of sky, thinning towards its bottom edge; a few large ones glow.
void stars(cairo_t* cr, Dice& dice, double y0, double y1, int count, double brightness = 1);
// A heaped cloud: its top in `top`, its belly in `under`, a bright seam along the belly.
void cloud(cairo_t* cr, Dice& dice, double cx, double cy, double w, double h, uint32_t top, uint32_t under,
           double seam = 0.3);
// A gull's "m" stroke of half-width s.
void bird(cairo_t* cr, double x, double y, double s, uint32_t rgb, double alpha = 0.8);
// Fine specks and streaks over a rectangle, so that no wall or floor is a flat fill.
void speckle(cairo_t* cr, Dice& dice, double x, double y, double w, double h, int count, uint32_t rgb,
             double alpha);

// The castle on its hill as a silhouette, the hill's foot at `base`, `s` its scale (1 is
// about 300 px wide); its windows glow when `lit`.
void castle(cairo_t* cr, Dice& dice, double x, double base, double s, uint32_t body, bool lit);
// A small lit window with a frame and cross bars; `light` 0 is dark glass.
void window(cairo_t* cr, double x, double y, double w, double h, uint32_t frame, double light);
// A lamp post of height h standing at (x, base), its lantern lit.
void lampPost(cairo_t* cr, double x, double base, double h, uint32_t iron);
// A string of pennants sagging from (x0, y0) to (x1, y1).
void bunting(cairo_t* cr, Dice& dice, double x0, double y0, double x1, double y1, double sag, double size);

// A one-point perspective for street scenes: x across (metres, 0 at the vanishing point),
// h up from the ground, z away from the viewer; the eye stands `eye` metres high.
struct View {
    double vx, vy, f, eye;
    double x(double wx, double z) const { return vx + wx * f / z; }
    double y(double h, double z) const { return vy + (eye - h) * f / z; }
    double scale(double z) const { return f / z; }
    void moveTo(cairo_t* cr, double wx, double h, double z) const { cairo_move_to(cr, x(wx, z), y(h, z)); }
    void lineTo(cairo_t* cr, double wx, double h, double z) const { cairo_line_to(cr, x(wx, z), y(h, z)); }
    // The rectangle on the wall x = wx between depths z0..z1 and heights h0..h1.
    void wallRect(cairo_t* cr, double wx, double z0, double z1, double h0, double h1) const;
    // The rectangle on the ground-parallel plane at height h, across x0..x1 and z0..z1.
    void flatRect(cairo_t* cr, double x0, double x1, double z0, double z1, double h) const;
};
// The ground from depth z0 to z1 between x0 and x1, paved with cobblestones in rows; `tone`
// their face and `light` the colour their tops catch.
void cobbles(cairo_t* cr, Dice& dice, const View& v, double x0, double x1, double z0, double z1, uint32_t tone,
             uint32_t light);
// A townsperson seen from the front, standing on (x, base), h tall: coat, head and hair,
// and a basket on the arm when `basket`.
void person(cairo_t* cr, double x, double base, double h, uint32_t coat, uint32_t hair, bool basket);
// A pigeon standing at (x, y), facing left or right, of length s.
void pigeon(cairo_t* cr, double x, double y, double s, bool right, uint32_t body, uint32_t light);

}  // namespace content::game::event::comic

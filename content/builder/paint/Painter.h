#pragma once

#include <cairo.h>

#include <cstdint>
#include <initializer_list>
#include <random>
#include <utility>
#include <vector>

// Helpers for the pictures the builder paints with cairo: a stage-sized canvas, 0xRRGGBB
// colours as cairo sources, and a seeded dice so that every build paints the same.
namespace content::paint {

inline constexpr int kPictureW = 1600, kPictureH = 1108;

// Random numbers from the generator's raw output: the standard distributions differ between
// libraries, and the pictures must be the same at every build.
class Dice {
public:
    explicit Dice(uint32_t seed) : rng_(seed) {}
    double unit() { return double(rng_()) / 4294967296.0; }
    double range(double a, double b) { return a + (b - a) * unit(); }

private:
    std::mt19937 rng_;
};

// An opaque picture, of the design stage's size unless told otherwise, and its drawing context.
class Canvas {
public:
    explicit Canvas(int width = kPictureW, int height = kPictureH);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;
    cairo_t* cr() const { return cr_; }
    std::vector<uint8_t> encodePNG() const;
    // Only the upper left width × height of the picture (no more than it holds).
    std::vector<uint8_t> encodePNG(int width, int height) const;
    // As JPEG, for a picture that must decode quickly (libjpeg decodes one about twice as fast
    // as libpng); quality as libjpeg takes it, 1 to 100.
    std::vector<uint8_t> encodeJPEG(int quality) const;

private:
    cairo_surface_t* surface_;
    cairo_t* cr_;
};

void setColor(cairo_t* cr, uint32_t rgb, double alpha = 1);
void addStop(cairo_pattern_t* p, double offset, uint32_t rgb, double alpha = 1);
// The colour a fraction t of the way from a to b.
uint32_t mix(uint32_t a, uint32_t b, double t);
// A disc filled with a radial gradient: stops as (offset, colour, alpha).
struct RadialStop {
    double offset;
    uint32_t rgb;
    double alpha;
};
void glow(cairo_t* cr, double x, double y, double r, std::initializer_list<RadialStop> stops);
// An ellipse centred on (x, y) as a sub-path of its own.
void ellipsePath(cairo_t* cr, double x, double y, double rx, double ry);
// Fills the current path with a linear gradient from (x0, y0) to (x1, y1); stops as
// (offset, colour, alpha).
void linearFill(cairo_t* cr, double x0, double y0, double x1, double y1, std::initializer_list<RadialStop> stops);
// The same from top (y0) to bottom (y1).
void verticalFill(cairo_t* cr, double y0, double y1, std::initializer_list<RadialStop> stops);
// The same from left (x0) to right (x1).
void horizontalFill(cairo_t* cr, double x0, double x1, std::initializer_list<RadialStop> stops);
// The puffs of a cloud w wide and about h high whose base lies at cy, as sub-paths: a row of
// ellipses, largest in the middle.
void cloudPuffs(cairo_t* cr, Dice& dice, double cx, double cy, double w, double h);
// Faint rays fanning upwards out of a low sun at (x, y): `count` wedges spread over the upper
// half turn, `margin` radians short of the horizon on each side, each turned by up to `jitter`
// and `spreadMin`..`spreadMax` wide, fading out from `alpha` near the sun.
void sunRays(cairo_t* cr, Dice& dice, double x, double y, int count, double margin, double jitter, double spreadMin,
             double spreadMax, double alpha);
// Darkens the picture's edges towards a colour.
void darkenEdges(cairo_t* cr, double strength, uint32_t rgb);

}  // namespace content::paint

#pragma once

#include <cairo.h>

#include "fw/geom/Matrix.h"

namespace fw::render {

// Fills the current path of `cr` with the pattern `gradient` (a cairo radial gradient from the
// origin, radius 0, to the origin, radius `radius`, padded), placed by `toUser` (the
// gradient's space into the path's user space, invertible). The pixels are pixman's to within
// a level: each pixel's ratio is its centre's distance from the middle, computed here row by
// row, and its colour is taken from a table of the gradient that cairo paints, which costs a
// fraction of pixman's own radial gradient, found solving a quadratic for every pixel.
void fillRadial(cairo_t* cr, cairo_pattern_t* gradient, double radius, const Matrix& toUser);

}  // namespace fw::render

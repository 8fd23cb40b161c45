#pragma once

#include <pixman.h>

#include "fw/geom/Matrix.h"

namespace fw {

// The pixman transform that samples a picture drawn through a matrix, given its inverse (from
// target to picture), for a target whose first pixel stands at (x0, y0). The renderer and the
// pictures made small off its thread build it alike, so that both sample the same pixels. False
// when pixman cannot hold it (a scale beyond any sensible one).
inline bool pixmanTransformFrom(const Matrix& inverse, int x0, int y0, pixman_transform& out) {
    pixman_f_transform ft;
    pixman_f_transform_init_identity(&ft);
    ft.m[0][0] = inverse.a;
    ft.m[0][1] = inverse.c;
    ft.m[0][2] = inverse.a * x0 + inverse.c * y0 + inverse.tx;
    ft.m[1][0] = inverse.b;
    ft.m[1][1] = inverse.d;
    ft.m[1][2] = inverse.b * x0 + inverse.d * y0 + inverse.ty;
    return pixman_transform_from_pixman_f_transform(&out, &ft);
}

}  // namespace fw

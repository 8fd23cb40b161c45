/*
 * Implements in-place 2D affine matrix operations: scaling, rotation, box construction,
 * concatenation, inversion and the bounding box of a transformed rectangle. concat, and the rotate
 * call built on it, apply this matrix first and the other one after it.
 */
#include "fw/geom/Matrix.h"

#include <algorithm>
#include <cmath>

namespace fw {

void Matrix::scale(double sx, double sy) {
    // Scaling applies after the existing transform, so the translation is scaled too.
    a *= sx; c *= sx; tx *= sx;
    b *= sy; d *= sy; ty *= sy;
}

void Matrix::rotate(double radians) {
    double cs = std::cos(radians), sn = std::sin(radians);
    Matrix r(cs, sn, -sn, cs, 0, 0);
    concat(r);
}

void Matrix::createBox(double sx, double sy, double radians, double dx, double dy) {
    double cs = std::cos(radians), sn = std::sin(radians);
    a = cs * sx; b = sn * sx; c = -sn * sy; d = cs * sy; tx = dx; ty = dy;
}

void Matrix::concat(const Matrix& m) {
    double na = a * m.a + b * m.c;
    double nb = a * m.b + b * m.d;
    double nc = c * m.a + d * m.c;
    double nd = c * m.b + d * m.d;
    // If this matrix translates by tx = 10 and m scales by 2, the result translates by 20.
    double ntx = tx * m.a + ty * m.c + m.tx;
    double nty = tx * m.b + ty * m.d + m.ty;
    a = na; b = nb; c = nc; d = nd; tx = ntx; ty = nty;
}

bool Matrix::invert() {
    double det = a * d - b * c;
    if (det == 0 || !std::isfinite(det)) {
        // A degenerate transform maps everything to one point; no inverse exists.
        *this = Matrix(0, 0, 0, 0, -tx, -ty);
        return false;
    }
    double na = d / det, nb = -b / det, nc = -c / det, nd = a / det;
    double ntx = -(na * tx + nc * ty);
    double nty = -(nb * tx + nd * ty);
    a = na; b = nb; c = nc; d = nd; tx = ntx; ty = nty;
    return true;
}

Rectangle Matrix::transformRect(const Rectangle& r) const {
    // All four corners are transformed because rotation or skew can make any corner the extreme
    // one; the result is axis-aligned.
    Point p[4] = {transformPoint({r.x, r.y}), transformPoint({r.right(), r.y}),
                  transformPoint({r.x, r.bottom()}), transformPoint({r.right(), r.bottom()})};
    double l = p[0].x, t = p[0].y, rr = p[0].x, b2 = p[0].y;
    for (auto& q : p) {
        l = std::min(l, q.x); t = std::min(t, q.y);
        rr = std::max(rr, q.x); b2 = std::max(b2, q.y);
    }
    return {l, t, rr - l, b2 - t};
}

}  // namespace fw

#pragma once

#include "fw/geom/Point.h"
#include "fw/geom/Rectangle.h"

namespace fw {

// A 2D affine transform: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct Matrix {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    Matrix() = default;
    Matrix(double a_, double b_, double c_, double d_, double tx_, double ty_)
        : a(a_), b(b_), c(c_), d(d_), tx(tx_), ty(ty_) {}

    void identity() { *this = Matrix(); }
    void translate(double dx, double dy) { tx += dx; ty += dy; }
    void scale(double sx, double sy);
    void rotate(double radians);
    // Scale, rotate (radians), then translate: the transform of a display object.
    void createBox(double sx, double sy, double radians = 0, double dx = 0, double dy = 0);

    // this then m: a point goes through this first, then m.
    void concat(const Matrix& m);
    Matrix concatenated(const Matrix& m) const { Matrix r = *this; r.concat(m); return r; }
    bool invert();
    Matrix inverted() const { Matrix r = *this; r.invert(); return r; }

    Point transformPoint(const Point& p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Point deltaTransformPoint(const Point& p) const { return {a * p.x + c * p.y, b * p.x + d * p.y}; }
    // Axis-aligned bounds of a transformed rectangle.
    Rectangle transformRect(const Rectangle& r) const;

    bool isIdentity() const { return a == 1 && b == 0 && c == 0 && d == 1 && tx == 0 && ty == 0; }
    bool operator==(const Matrix&) const = default;
};

}  // namespace fw

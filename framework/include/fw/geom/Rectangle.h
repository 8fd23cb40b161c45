/*
 * Axis-aligned rectangle given by its top-left corner and size, with half-open containment, union
 * and intersection.
 */
#pragma once

#include <algorithm>

#include "fw/geom/Point.h"

namespace fw {

struct Rectangle {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    Rectangle() = default;
    Rectangle(double x_, double y_, double w, double h) : x(x_), y(y_), width(w), height(h) {}

    double left() const { return x; }
    double top() const { return y; }
    double right() const { return x + width; }
    double bottom() const { return y + height; }
    bool isEmpty() const { return width <= 0 || height <= 0; }

    // Half-open: left and top edges are inside, right and bottom outside, so (0,0,10,10) contains
    // x 0 but not 10.
    bool contains(double px, double py) const {
        return px >= x && py >= y && px < x + width && py < y + height;
    }

    // Bounding box of both, empty ones included: (0,0,1,1) with (5,5,0,0) gives (0,0,5,5).
    Rectangle unionWith(const Rectangle& o) const {
        double l = std::min(x, o.x), t = std::min(y, o.y);
        double r = std::max(right(), o.right()), b = std::max(bottom(), o.bottom());
        return {l, t, r - l, b - t};
    }

    Rectangle intersection(const Rectangle& o) const {
        double l = std::max(x, o.x), t = std::max(y, o.y);
        double r = std::min(right(), o.right()), b = std::min(bottom(), o.bottom());
        // Disjoint or merely touching rectangles give the all-zero rectangle.
        if (r <= l || b <= t) return {};
        return {l, t, r - l, b - t};
    }

    bool operator==(const Rectangle&) const = default;
};

}  // namespace fw

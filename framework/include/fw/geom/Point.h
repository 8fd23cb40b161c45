/*
 * A 2D point of doubles; length and distance use std::hypot, so squaring large coordinates cannot
 * overflow midway.
 */
#pragma once

#include <cmath>

namespace fw {

struct Point {
    double x = 0;
    double y = 0;

    Point() = default;
    Point(double x_, double y_) : x(x_), y(y_) {}

    double length() const { return std::hypot(x, y); }
    static double distance(const Point& a, const Point& b) { return std::hypot(a.x - b.x, a.y - b.y); }
    bool operator==(const Point&) const = default;
};

}  // namespace fw

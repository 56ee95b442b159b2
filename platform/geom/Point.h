#pragma once

#include <cmath>

namespace lumi {

// A position or an offset in a 2D coordinate space.
struct Point {
    double x = 0;
    double y = 0;

    Point operator+(const Point& o) const { return {x + o.x, y + o.y}; }
    Point operator-(const Point& o) const { return {x - o.x, y - o.y}; }
    Point operator*(double s) const { return {x * s, y * s}; }
    bool operator==(const Point&) const = default;
    double length() const { return std::hypot(x, y); }
};

}  // namespace lumi

#pragma once

#include <algorithm>

#include "platform/geom/Point.h"

namespace lumi {

// An axis-aligned rectangle. A width or height of 0 or less makes it empty; empty rectangles
// take no part in a union.
struct Rectangle {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    double left() const { return x; }
    double top() const { return y; }
    double right() const { return x + width; }
    double bottom() const { return y + height; }
    bool isEmpty() const { return width <= 0 || height <= 0; }
    bool operator==(const Rectangle&) const = default;

    // Left and top edges are inside, right and bottom edges outside, so neighbouring
    // rectangles never share a point.
    bool contains(double px, double py) const { return px >= x && py >= y && px < right() && py < bottom(); }
    bool contains(const Point& p) const { return contains(p.x, p.y); }
    bool containsRect(const Rectangle& r) const {
        return r.x >= x && r.y >= y && r.right() <= right() && r.bottom() <= bottom();
    }
    bool intersects(const Rectangle& r) const { return !intersection(r).isEmpty(); }

    Rectangle intersection(const Rectangle& r) const {
        double l = std::max(x, r.x), t = std::max(y, r.y);
        double rr = std::min(right(), r.right()), b = std::min(bottom(), r.bottom());
        if (rr <= l || b <= t) return {};
        return {l, t, rr - l, b - t};
    }

    Rectangle unite(const Rectangle& r) const {
        if (r.isEmpty()) return *this;
        if (isEmpty()) return r;
        double l = std::min(x, r.x), t = std::min(y, r.y);
        return {l, t, std::max(right(), r.right()) - l, std::max(bottom(), r.bottom()) - t};
    }

    static Rectangle fromEdges(double l, double t, double r, double b) { return {l, t, r - l, b - t}; }
};

}  // namespace lumi

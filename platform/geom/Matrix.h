#pragma once

#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"

namespace lumi {

// A 2D affine transformation: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct Matrix {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Matrix identity() { return {}; }
    bool operator==(const Matrix&) const = default;

    // This transformation followed by `then`.
    Matrix concat(const Matrix& then) const {
        return {a * then.a + b * then.c,       a * then.b + b * then.d,
                c * then.a + d * then.c,       c * then.b + d * then.d,
                tx * then.a + ty * then.c + then.tx, tx * then.b + ty * then.d + then.ty};
    }
    // A singular matrix (a zero scale) has no inverse; it gives a matrix that maps every point
    // to one point, so callers never divide by zero. Hit testing skips such objects first.
    Matrix inverted() const;
    double determinant() const { return a * d - b * c; }

    Point transform(const Point& p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Point transform(double x, double y) const { return transform(Point{x, y}); }
    Point deltaTransform(const Point& p) const { return {a * p.x + c * p.y, b * p.x + d * p.y}; }
    // The axis-aligned bounds of the transformed rectangle.
    Rectangle transformBounds(const Rectangle& r) const;

    Matrix translated(double dx, double dy) const { return concat({1, 0, 0, 1, dx, dy}); }
    Matrix scaled(double sx, double sy) const { return concat({sx, 0, 0, sy, 0, 0}); }
    Matrix rotated(double radians) const;

    // True when the transformation keeps axis-aligned rectangles axis-aligned.
    bool isAxisAligned() const { return (b == 0 && c == 0) || (a == 0 && d == 0); }
};

}  // namespace lumi

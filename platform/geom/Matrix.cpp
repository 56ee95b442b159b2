/*
 * Holds the matrix operations that take more than a line of arithmetic: inversion, bounds and
 * rotation.
 */
#include "platform/geom/Matrix.h"

#include <algorithm>
#include <cmath>

namespace lumi {

Matrix Matrix::inverted() const {
    double det = determinant();
    // Also taken when the determinant is infinite or NaN. With a to d zero, each point maps to
    // (-tx, -ty).
    if (det == 0 || !std::isfinite(det)) return {0, 0, 0, 0, -tx, -ty};
    double ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

Rectangle Matrix::transformBounds(const Rectangle& r) const {
    // Rotation or skew can make any corner the extreme one, so all four are compared.
    Point p[4] = {transform(r.x, r.y), transform(r.right(), r.y), transform(r.x, r.bottom()),
                  transform(r.right(), r.bottom())};
    double l = p[0].x, t = p[0].y, rr = p[0].x, bb = p[0].y;
    for (const Point& q : p) {
        l = std::min(l, q.x);
        t = std::min(t, q.y);
        rr = std::max(rr, q.x);
        bb = std::max(bb, q.y);
    }
    return Rectangle::fromEdges(l, t, rr, bb);
}

Matrix Matrix::rotated(double radians) const {
    double cs = std::cos(radians), sn = std::sin(radians);
    return concat({cs, sn, -sn, cs, 0, 0});
}

}  // namespace lumi

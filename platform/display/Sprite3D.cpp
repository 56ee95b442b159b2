/*
 * Draws, measures and hit-tests a flat container as if tilted in space. toParent3D places a point
 * of the sprite's plane in the parent's space with depth, and homography folds that, the parents'
 * transforms and the camera into one 3x3 matrix. project and unproject run it forwards and
 * backwards for bounds and hit tests, while render sends the children's vertices through it. The
 * matrix is rebuilt on each call, so changes to the sprite, its parents or the camera need no
 * invalidation. While is3D() is false, the plain container code does the drawing, bounds and hit
 * tests.
 */
#include "platform/display/Sprite3D.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/display/Stage.h"

namespace lumi {
namespace {

// fmod keeps the sign of its input and leaves a value strictly between -2π and 2π, so a single
// correction is enough: 3.5 becomes 3.5 - 6.283 = -2.783. NaN and infinities become 0.
double normalizeAngle(double a) {
    constexpr double pi = std::numbers::pi;
    if (!std::isfinite(a)) return 0;
    a = std::fmod(a, 2 * pi);
    if (a < -pi) a += 2 * pi;
    if (a > pi) a -= 2 * pi;
    return a;
}

// Pieces of textured triangles are about this many output pixels long at most.
constexpr double kPieceLength = 16;
// Caps the cost: n pieces a side make n² triangles, so one source triangle yields at most 256.
// Pieces grow past kPieceLength once an edge exceeds 256 output pixels.
constexpr int kMaxPieces = 16;
// Homogeneous depths at or below this lie at or behind the camera.
constexpr double kNearW = 1e-6;

// Blends position, colour and texture coordinates with the weights 1 - s - t, s and t; s = t = 0
// gives a. Inside the triangle the weights lie in 0..1 and sum to 1, so the rounded channels fit a
// byte.
Vertex mix(const Vertex& a, const Vertex& b, const Vertex& c, double s, double t) {
    const double r = 1 - s - t;
    auto ch = [&](uint8_t x, uint8_t y, uint8_t z) { return static_cast<uint8_t>(std::lround(x * r + y * s + z * t)); };
    return Vertex{float(a.x * r + b.x * s + c.x * t), float(a.y * r + b.y * s + c.y * t), ch(a.r, b.r, c.r),
                  ch(a.g, b.g, c.g),                  ch(a.b, b.b, c.b),                  ch(a.a, b.a, c.a),
                  float(a.u * r + b.u * s + c.u * t), float(a.v * r + b.v * s + c.v * t)};
}

}  // namespace

// The angle is stored before tiltChanged runs, so an override reads the new value. The hook also
// runs when the angle stays the same.
void Sprite3D::setRotationX(double radians) {
    rotationX_ = normalizeAngle(radians);
    tiltChanged();
}
void Sprite3D::setRotationY(double radians) {
    rotationY_ = normalizeAngle(radians);
    tiltChanged();
}
// A non-finite depth leaves the old one in place, unlike the angles, which fall back to 0.
// tiltChanged is not called.
void Sprite3D::setZ(double z) {
    if (std::isfinite(z)) z_ = z;
}

// Without a stage the focal length is half of 1000 over the tangent of half a radian, about 915.
Sprite3D::Camera Sprite3D::camera() const {
    if (const Stage* s = stagePointer()) return {s->projectionCentre(), s->focalLength()};
    return {{0, 0}, 1000 / (2 * std::tan(0.5))};
}

Matrix Sprite3D::parentToGlobal() const {
    const DisplayObject* p = parentPointer();
    return p ? p->transformationMatrixTo(nullptr) : Matrix{};
}

Point3 Sprite3D::toParent3D(double u, double v) const {
    // In-plane: scale and rotationZ about the pivot (the 2D matrix without its translation).
    const Matrix& m = transformationMatrix();
    // Taking x and y off the translation leaves the offset from the pivot, so both tilts turn
    // about the pivot.
    const double px = m.a * u + m.c * v + m.tx - x(), py = m.b * u + m.d * v + m.ty - y();
    // Tilt about x, then about y.
    const double cx = std::cos(rotationX_), sx = std::sin(rotationX_);
    // A point 100 below the pivot with rotationX = π/6 ends up 86.6 below it and 50 deeper.
    const double y1 = py * cx, z1 = py * sx;
    const double cy = std::cos(rotationY_), sy = std::sin(rotationY_);
    const double x2 = px * cy - z1 * sy, z2 = px * sy + z1 * cy;
    return {x2 + x(), y1 + y(), z2 + z_};
}

Point3 Sprite3D::Homography::apply(double u, double v) const {
    return {m[0][0] * u + m[0][1] * v + m[0][2], m[1][0] * u + m[1][1] * v + m[1][2],
            m[2][0] * u + m[2][1] * v + m[2][2]};
}

Sprite3D::Homography Sprite3D::homography() const {
    // Everything up to the projection is affine in (u, v): three points fix it.
    const Matrix g = parentToGlobal();
    const Camera cam = camera();
    // The division by depth is left to the caller, which keeps the coordinates affine. With centre
    // 500, focal 900, q.x = 600 and depth 100, x is 590000 and w is 1000, giving 590.
    auto row = [&](double u, double v) {
        const Point3 p = toParent3D(u, v);
        const Point q = g.transform(p.x, p.y);
        // Projected: centre + (q - centre) * f / (f + z), as homogeneous coordinates.
        return Point3{cam.focal * q.x + cam.centre.x * p.z, cam.focal * q.y + cam.centre.y * p.z, cam.focal + p.z};
    };
    // The image of the origin is the third column; the steps to (1, 0) and (0, 1) are the first
    // two.
    const Point3 o = row(0, 0), pu = row(1, 0), pv = row(0, 1);
    Homography h;
    h.m[0][0] = pu.x - o.x, h.m[0][1] = pv.x - o.x, h.m[0][2] = o.x;
    h.m[1][0] = pu.y - o.y, h.m[1][1] = pv.y - o.y, h.m[1][2] = o.y;
    h.m[2][0] = pu.z - o.z, h.m[2][1] = pv.z - o.z, h.m[2][2] = o.z;
    return h;
}

Point Sprite3D::project(const Point& local) const {
    const Point3 p = homography().apply(local.x, local.y);
    // No projection exists here; callers must test for NaN, as bounds does.
    if (p.z <= kNearW) return {NAN, NAN};
    return {p.x / p.z, p.y / p.z};
}

bool Sprite3D::unproject(const Point& global, Point& local) const {
    const Homography h = homography();
    const auto& m = h.m;
    // The inverse up to scale: the adjugate.
    const double a = m[1][1] * m[2][2] - m[1][2] * m[2][1], b = m[0][2] * m[2][1] - m[0][1] * m[2][2],
                 c = m[0][1] * m[1][2] - m[0][2] * m[1][1], d = m[1][2] * m[2][0] - m[1][0] * m[2][2],
                 e = m[0][0] * m[2][2] - m[0][2] * m[2][0], f = m[0][2] * m[1][0] - m[0][0] * m[1][2],
                 g = m[1][0] * m[2][1] - m[1][1] * m[2][0], hh = m[0][1] * m[2][0] - m[0][0] * m[2][1],
                 i = m[0][0] * m[1][1] - m[0][1] * m[1][0];
    // The determinant only decides whether an inverse exists. It is never divided out, because the
    // common scale cancels in u / w. It is zero when, for example, the plane is seen edge-on.
    const double det = m[0][0] * a + m[0][1] * d + m[0][2] * g;
    if (det == 0 || !std::isfinite(det)) return false;
    const double u = a * global.x + b * global.y + c, v = d * global.x + e * global.y + f,
                 w = g * global.x + hh * global.y + i;
    // The line of sight runs parallel to the sprite's plane and never meets it.
    if (w == 0) return false;
    // Written before the depth test, so `local` may have changed even when the result is false.
    local = {u / w, v / w};
    // The point must lie in front of the camera.
    return h.apply(local.x, local.y).z > kNearW;
}

Point3 Sprite3D::cameraPosition() const {
    const Camera cam = camera();
    const Point inParent = parentToGlobal().inverted().transform(cam.centre);
    // Runs toParent3D backwards, starting from the camera, which sits at depth -focal. Untilted at
    // z = 0 the result keeps depth -focal, so the sprite is front-facing; rotationY = π turns that
    // into +focal, its back.
    double px = inParent.x - x(), py = inParent.y - y(), pz = -cam.focal - z_;
    // Undo the tilt about y, then about x.
    const double cy = std::cos(rotationY_), sy = std::sin(rotationY_);
    const double x1 = px * cy + pz * sy, z1 = -px * sy + pz * cy;
    const double cx = std::cos(rotationX_), sx = std::sin(rotationX_);
    const double y2 = py * cx + z1 * sx, z2 = -py * sx + z1 * cx;
    // Undo the in-plane part.
    const Matrix& m = transformationMatrix();
    // The same pivot-relative matrix as in toParent3D, since the position was already subtracted
    // above.
    const Point own = Matrix{m.a, m.b, m.c, m.d, m.tx - x(), m.ty - y()}.inverted().transform(x1, y2);
    return {own.x, own.y, z2};
}

Rectangle Sprite3D::bounds(const DisplayObject* targetSpace) const {
    const Rectangle own = DisplayObjectContainer::bounds(this);
    if (targetSpace == this || !is3D()) return DisplayObjectContainer::bounds(targetSpace);
    const Matrix toTarget = targetSpace ? targetSpace->transformationMatrixTo(nullptr).inverted() : Matrix{};
    double l = INFINITY, t = INFINITY, r = -INFINITY, b = -INFINITY;
    for (const Point& c : {Point{own.left(), own.top()}, Point{own.right(), own.top()}, Point{own.left(), own.bottom()},
                           Point{own.right(), own.bottom()}}) {
        const Point g = project(c);
        if (!std::isfinite(g.x)) continue;
        const Point p = toTarget.transform(g);
        l = std::min(l, p.x), t = std::min(t, p.y), r = std::max(r, p.x), b = std::max(b, p.y);
    }
    // With no corner in front of the camera, l is still infinite and r minus infinite, so the base
    // class's bounds are returned.
    if (!(l <= r)) return DisplayObject::bounds(targetSpace);
    return Rectangle::fromEdges(l, t, r, b);
}

std::shared_ptr<DisplayObject> Sprite3D::hitTest(const Point& local) {
    if (!is3D()) return DisplayObjectContainer::hitTest(local);
    if (!visible() || !touchable() || isDisposed()) return nullptr;
    // `local` is where the 2D transform puts the point; the projection decides what lies there.
    const Point global = parentToGlobal().transform(transformationMatrix().transform(local));
    Point own;
    if (!unproject(global, own)) return nullptr;
    // From here the children are tested as in a flat container, with the point already moved onto
    // the tilted plane.
    return DisplayObjectContainer::hitTest(own);
}

bool Sprite3D::containsPoint(const Point& local) const {
    if (!is3D()) return DisplayObjectContainer::containsPoint(local);
    // The same round trip as in hitTest: back out through the 2D transform to global space, then
    // onto the plane.
    const Point global = parentToGlobal().transform(transformationMatrix().transform(local));
    Point own;
    return unproject(global, own) && DisplayObjectContainer::containsPoint(own);
}

void Sprite3D::render(Painter& painter) const {
    if (!is3D()) {
        DisplayObjectContainer::render(painter);
        return;
    }
    // The children in this sprite's own space, then every vertex through the projection.
    inner_.begin();
    for (const auto& c : children()) inner_.drawObject(*c);
    const Homography h = homography();
    // Global space to the painter's output: the painter's matrix maps own space through the
    // 2D transform, so undo that and the parents' part.
    const Matrix toOutput =
        parentToGlobal().inverted().concat(transformationMatrix().inverted().concat(painter.matrix()));
    // Sets `behind` but never clears it, so one flag collects the result for all three corners of
    // a triangle.
    auto out = [&](const Vertex& v, bool& behind) {
        const Point3 p = h.apply(v.x, v.y);
        if (p.z <= kNearW) behind = true;
        const Point o = toOutput.transform(p.x / p.z, p.y / p.z);
        Vertex r = v;
        r.x = float(o.x);
        r.y = float(o.y);
        return r;
    };
    // Each batch is drawn separately to keep its own texture, blend mode, smoothing and clip. The
    // buffers are members, so their capacity is reused.
    for (const DrawBatch& b : inner_.batches()) {
        vertices_.clear();
        indices_.clear();
        for (std::size_t i = 0; i + 2 < b.indices.size(); i += 3) {
            const Vertex &a = b.vertices[b.indices[i]], &bb = b.vertices[b.indices[i + 1]], &c = b.vertices[b.indices[i + 2]];
            bool behind = false;
            const Vertex pa = out(a, behind), pb = out(bb, behind), pc = out(c, behind);
            // One corner at or behind the camera drops the whole triangle.
            if (behind) continue;
            int n = 1;
            // Without a texture one triangle is enough, as straight edges stay straight in
            // projection. With one, a longest edge of 100 pixels gives ceil(6.25) = 7 pieces a
            // side, hence 49 triangles.
            if (b.texture) {
                const double longest = std::max({std::hypot(pa.x - pb.x, pa.y - pb.y), std::hypot(pb.x - pc.x, pb.y - pc.y),
                                                 std::hypot(pc.x - pa.x, pc.y - pa.y)});
                n = std::clamp(static_cast<int>(std::ceil(longest / kPieceLength)), 1, kMaxPieces);
            }
            // Indices count from the start of the batch's shared vertex list. Grid points are
            // mixed in own space and then projected, so each one lands where perspective puts it.
            const int first = static_cast<int>(vertices_.size());
            // A triangular grid of n pieces a side: row j holds n - j + 1 points.
            for (int j = 0; j <= n; ++j)
                for (int k = 0; k <= n - j; ++k) vertices_.push_back(out(mix(a, bb, c, double(k) / n, double(j) / n), behind));
            // Rows shrink by one point each, so row j starts after j(n + 1) - j(j - 1)/2 points:
            // for n = 3, row 2 starts at 8 - 1 = 7, after rows of 4 and 3.
            auto at = [&](int k, int j) { return first + j * (n + 1) - j * (j - 1) / 2 + k; };
            for (int j = 0; j < n; ++j) {
                for (int k = 0; k < n - j; ++k) {
                    indices_.insert(indices_.end(), {at(k, j), at(k + 1, j), at(k, j + 1)});
                    // The inverted triangle between two upright ones; the last upright one in a
                    // row has none beside it.
                    if (k + 1 < n - j) indices_.insert(indices_.end(), {at(k + 1, j), at(k + 1, j + 1), at(k, j + 1)});
                }
            }
        }
        // Declared outside the branch because clipPtr must stay valid until the draw call below.
        Rectangle clip;
        const Rectangle* clipPtr = nullptr;
        if (b.clipped) {
            // The clip's corners through the projection, as a box.
            double l = INFINITY, t = INFINITY, r = -INFINITY, bt = -INFINITY;
            for (const Point& p : {Point{b.clip.left(), b.clip.top()}, Point{b.clip.right(), b.clip.top()},
                                   Point{b.clip.left(), b.clip.bottom()}, Point{b.clip.right(), b.clip.bottom()}}) {
                bool behind = false;
                Vertex v{float(p.x), float(p.y), 0, 0, 0, 0, 0, 0};
                const Vertex o = out(v, behind);
                l = std::min<double>(l, o.x), t = std::min<double>(t, o.y), r = std::max<double>(r, o.x), bt = std::max<double>(bt, o.y);
            }
            clip = Rectangle::fromEdges(l, t, r, bt);
            clipPtr = &clip;
        }
        // The vertices are already in output space, with the painter's matrix included through
        // toOutput.
        painter.drawOutputTriangles(vertices_, indices_, b.texture, b.blendMode, b.smoothing, clipPtr);
    }
}

}  // namespace lumi

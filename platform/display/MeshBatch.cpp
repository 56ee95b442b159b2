/*
 * Collects copies of quads in the batch's own space and draws them without their sources. addQuad
 * and addRect work placement, colour and alpha into the stored corners, which bounds,
 * containsPoint and render then read directly. Changing a source quad afterwards therefore has no
 * effect on the batch.
 */
#include "platform/display/MeshBatch.h"

#include <algorithm>

#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "platform/error/Error.h"
#include "platform/texture/Texture.h"

namespace lumi {

void MeshBatch::adoptTexture(const Quad& quad) {
    // The roots are compared, not the textures themselves, so different regions of one atlas can
    // share a batch. A plain quad has a null root and matches a batch without a texture.
    const Texture* t = quad.quadTexture();
    const TextureRoot* mine = texture_ ? texture_->root().get() : nullptr;
    const TextureRoot* theirs = t ? t->root().get() : nullptr;
    if (mine == theirs) return;
    // The texture is settled by the first quad: once plain quads are in, an image is refused until
    // clear().
    if (quads_.empty() && !texture_) {
        if (auto* image = dynamic_cast<const Image*>(&quad)) texture_ = image->texture();
        return;
    }
    throw Error("A mesh batch holds quads of one texture only", 0, "ArgumentError");
}

void MeshBatch::addQuad(const Quad& quad, const Matrix* transform, double alpha) {
    adoptTexture(quad);
    Matrix m = transform ? *transform : quad.transformationMatrix();
    std::size_t first = quads_.size();
    quad.appendQuads(quads_);
    // One quad may add several entries, as a tiled image does, so the loop covers everything from
    // the old end of the list.
    for (std::size_t i = first; i < quads_.size(); ++i) {
        for (auto& p : quads_[i].position) p = m.transform(p);
        for (auto& a : quads_[i].alpha) a *= alpha * quad.alpha();
    }
}

void MeshBatch::addRect(const Rectangle& rect, uint32_t color, double alpha, const Matrix& transform) {
    if (texture_) throw Error("A textured mesh batch cannot take plain rectangles", 0, "ArgumentError");
    QuadCorners q;
    q.position = {transform.transform(rect.left(), rect.top()), transform.transform(rect.right(), rect.top()),
                  transform.transform(rect.left(), rect.bottom()), transform.transform(rect.right(), rect.bottom())};
    q.color.fill(color & 0xFFFFFF);
    q.alpha.fill(alpha);
    quads_.push_back(q);
}

void MeshBatch::clear() {
    quads_.clear();
    texture_.reset();
}

Rectangle MeshBatch::bounds(const DisplayObject* targetSpace) const {
    if (quads_.empty()) return DisplayObject::bounds(targetSpace);
    Matrix m = transformationMatrixTo(targetSpace);
    Point p0 = m.transform(quads_[0].position[0]);
    // Starting from a real corner and not from zero keeps the origin out of the result when all
    // the quads lie away from it.
    double l = p0.x, t = p0.y, r = p0.x, b = p0.y;
    for (const auto& q : quads_) {
        for (const auto& corner : q.position) {
            Point p = m.transform(corner);
            l = std::min(l, p.x);
            t = std::min(t, p.y);
            r = std::max(r, p.x);
            b = std::max(b, p.y);
        }
    }
    return Rectangle::fromEdges(l, t, r, b);
}

bool MeshBatch::containsPoint(const Point& local) const {
    // Each quad is a parallelogram: test the point in the quad's own axes.
    for (const auto& q : quads_) {
        Point o = q.position[0], ex = q.position[1] - o, ey = q.position[2] - o, d = local - o;
        double det = ex.x * ey.y - ex.y * ey.x;
        // A quad squashed to a line has no area to hit, and the division below would be by zero.
        if (det == 0) continue;
        // Solves d = u * ex + v * ey. In a 10 x 10 quad at the origin, (5, 2) gives u = 0.5 and v
        // = 0.2. The ranges leave out 1, so a point on the far edge is outside.
        double u = (d.x * ey.y - d.y * ey.x) / det, v = (ex.x * d.y - ex.y * d.x) / det;
        if (u >= 0 && u < 1 && v >= 0 && v < 1) return true;
    }
    return false;
}

void MeshBatch::render(Painter& painter) const {
    for (const auto& q : quads_) painter.drawQuad(q, texture_.get(), smoothing_);
}

void MeshBatch::dispose() {
    if (isDisposed()) return;
    DisplayObject::dispose();
    clear();
}

}  // namespace lumi

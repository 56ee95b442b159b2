/*
 * Turns a sized rectangle with a colour and alpha per corner into quads for the painter, and
 * answers bounds, hit and mask queries from the same size. Drawing goes through the virtual
 * appendQuads, quadTexture and quadSmoothing, so a subclass can change the picture without
 * overriding render, while the queries here use the size alone.
 */
#include "platform/display/Quad.h"

#include <algorithm>
#include <cmath>

#include "platform/error/Error.h"

namespace lumi {

Quad::Quad(double width, double height, uint32_t color) : rectWidth_(0), rectHeight_(0) {
    setSize(width, height);
    setColor(color);
}

void Quad::setSize(double width, double height) {
    // Zero is accepted. Both values are checked before either is stored, so a throw leaves the old
    // size whole.
    if (!std::isfinite(width) || !std::isfinite(height) || width < 0 || height < 0) {
        throw Error("Invalid quad size", 0, "ArgumentError");
    }
    rectWidth_ = width;
    rectHeight_ = height;
}

std::size_t Quad::index(int corner) {
    if (corner < 0 || corner > 3) throw Error("Invalid corner " + std::to_string(corner), 0, "RangeError");
    return static_cast<std::size_t>(corner);
}

void Quad::setVertexAlpha(int corner, double alpha) { alphas_[index(corner)] = std::clamp(alpha, 0.0, 1.0); }

void Quad::appendQuads(std::vector<QuadCorners>& out) const {
    QuadCorners q;
    q.position = {Point{0, 0}, Point{rectWidth_, 0}, Point{0, rectHeight_}, Point{rectWidth_, rectHeight_}};
    q.color = colors_;
    q.alpha = alphas_;
    out.push_back(q);
}

Rectangle Quad::bounds(const DisplayObject* targetSpace) const {
    return transformationMatrixTo(targetSpace).transformBounds({0, 0, rectWidth_, rectHeight_});
}

bool Quad::containsPoint(const Point& local) const {
    return Rectangle{0, 0, rectWidth_, rectHeight_}.contains(local);
}

void Quad::render(Painter& painter) const {
    // appendQuads only adds to the list, so the quads of the last render must go first.
    scratch_.clear();
    appendQuads(scratch_);
    const Texture* texture = quadTexture();
    bool smoothing = quadSmoothing();
    for (const auto& q : scratch_) painter.drawQuad(q, texture, smoothing);
}

void Quad::collectMaskRects(const Matrix& toTarget, std::vector<Rectangle>& out) const {
    Rectangle r = toTarget.transformBounds({0, 0, rectWidth_, rectHeight_});
    // A zero-sized quad adds no rectangle to the mask.
    if (!r.isEmpty()) out.push_back(r);
}

}  // namespace lumi

#include "platform/display/Shape.h"

#include <cmath>

#include "platform/display/Painter.h"

namespace lumi {

void Shape::drawRect(double x, double y, double width, double height, uint32_t color, double alpha) {
    if (!(width > 0) || !(height > 0) || !std::isfinite(x + y + width + height)) return;
    fills_.push_back({{x, y, width, height}, color & 0xFFFFFF, alpha});
}

Rectangle Shape::bounds(const DisplayObject* targetSpace) const {
    if (fills_.empty()) return DisplayObject::bounds(targetSpace);
    Matrix m = transformationMatrixTo(targetSpace);
    Rectangle r;
    for (const auto& f : fills_) r = r.unite(m.transformBounds(f.rect));
    return r;
}

bool Shape::containsPoint(const Point& local) const {
    for (const auto& f : fills_)
        if (f.rect.contains(local)) return true;
    return false;
}

void Shape::render(Painter& painter) const {
    for (const auto& f : fills_) {
        QuadCorners q;
        const Rectangle& r = f.rect;
        q.position = {Point{r.left(), r.top()}, Point{r.right(), r.top()}, Point{r.left(), r.bottom()},
                      Point{r.right(), r.bottom()}};
        q.color.fill(f.color);
        q.alpha.fill(f.alpha);
        painter.drawQuad(q, nullptr, true);
    }
}

void Shape::collectMaskRects(const Matrix& toTarget, std::vector<Rectangle>& out) const {
    for (const auto& f : fills_) out.push_back(toTarget.transformBounds(f.rect));
}

}  // namespace lumi

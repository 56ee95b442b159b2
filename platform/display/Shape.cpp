/*
 * Keeps a list of filled rectangles and draws each as one quad, in the order they were added. A
 * gradient fill is drawn as a textured quad whose picture gradientPicture makes at the first
 * render and keeps in pictures_. That list runs parallel to fills_ by index, which holds because
 * fills are only appended, or cleared together with the pictures.
 */
#include "platform/display/Shape.h"

#include <algorithm>
#include <cmath>

#include "platform/display/Painter.h"
#include "platform/texture/Texture.h"
#include "platform/texture/TextureRoot.h"

namespace lumi {

Shape::~Shape() = default;

void Shape::drawRect(double x, double y, double width, double height, uint32_t color, double alpha) {
    // Written as !(width > 0) so that NaN is turned away along with zero and negative sizes.
    if (!(width > 0) || !(height > 0) || !std::isfinite(x + y + width + height)) return;
    fills_.push_back({{x, y, width, height}, color & 0xFFFFFF, alpha, nullptr});
}

bool Shape::drawGradientRect(double x, double y, double width, double height, GradientFill gradient, std::string* error) {
    std::string problem = gradient.problem();
    // The gradient's own problem is reported first. A rectangle with non-finite numbers gets the
    // same message as an empty one.
    if (problem.empty() && (!(width > 0) || !(height > 0) || !std::isfinite(x + y + width + height))) {
        problem = "the rectangle is empty";
    }
    if (!problem.empty()) {
        if (error) *error = problem;
        return false;
    }
    fills_.push_back({{x, y, width, height}, 0xFFFFFF, 1, std::make_shared<const GradientFill>(std::move(gradient))});
    return true;
}

void Shape::clear() {
    fills_.clear();
    pictures_.clear();
}

const std::shared_ptr<TextureRoot>& Shape::gradientPicture(std::size_t i) const {
    // Fills added since the last call get empty slots here. The resize can move the elements, so a
    // returned reference holds only until the next one.
    if (pictures_.size() < fills_.size()) pictures_.resize(fills_.size());
    std::shared_ptr<TextureRoot>& root = pictures_[i];
    if (root) return root;
    const Fill& f = fills_[i];
    // A width of 2.5 gives 3 pixels and a width of 5000 gives 2048; the quad keeps the fill's real
    // size either way.
    const int w = std::clamp(static_cast<int>(std::ceil(f.rect.width)), 1, MAX_GRADIENT_SIDE);
    const int h = std::clamp(static_cast<int>(std::ceil(f.rect.height)), 1, MAX_GRADIENT_SIDE);
    PixelBuffer pixels(w, h);
    // Each pixel takes the colour at its centre, in the shape's space.
    const double sx = f.rect.width / w, sy = f.rect.height / h;
    // For a width of 4096 there are 2048 pixels and sx is 2, so pixel 0 samples the gradient 1
    // unit in from the left edge.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) pixels.setPixel(x, y, f.gradient->colorAt(f.rect.x + (x + 0.5) * sx, f.rect.y + (y + 0.5) * sy));
    root = std::make_shared<TextureRoot>(w, h);
    root->upload(std::move(pixels));
    return root;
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
    for (std::size_t i = 0; i < fills_.size(); ++i) {
        const Fill& f = fills_[i];
        QuadCorners q;
        const Rectangle& r = f.rect;
        q.position = {Point{r.left(), r.top()}, Point{r.right(), r.top()}, Point{r.left(), r.bottom()},
                      Point{r.right(), r.bottom()}};
        q.color.fill(f.color);
        q.alpha.fill(f.alpha);
        if (f.gradient) {
            // This wrapper lasts only for the block, while the root it refers to stays in
            // pictures_ for later frames.
            const Texture texture(gradientPicture(i));
            q.uv = {Point{0, 0}, Point{1, 0}, Point{0, 1}, Point{1, 1}};
            painter.drawQuad(q, &texture, true);
        } else {
            painter.drawQuad(q, nullptr, true);
        }
    }
}

void Shape::collectMaskRects(const Matrix& toTarget, std::vector<Rectangle>& out) const {
    for (const auto& f : fills_) out.push_back(toTarget.transformBounds(f.rect));
}

}  // namespace lumi

#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/DisplayObject.h"
#include "platform/display/GradientFill.h"

namespace lumi {

class TextureRoot;

// A vector shape made of filled rectangles, in plain colours or gradients; as a mask it
// clips to the union of its rectangles (one rectangle per reel, for a reel window of uneven
// columns).
//
// A gradient rectangle is drawn from a picture of it made on the CPU, a pixel a point up to
// 2048 a side (beyond, the picture is scaled to fit), made again only when the rectangle or
// its gradient changes.
class Shape : public DisplayObject {
public:
    struct Fill {
        Rectangle rect;
        uint32_t color;
        double alpha;
        std::shared_ptr<const GradientFill> gradient;  // none: the plain colour
    };
    static constexpr int MAX_GRADIENT_SIDE = 2048;

    ~Shape() override;

    void drawRect(double x, double y, double width, double height, uint32_t color = 0xFFFFFF, double alpha = 1);
    // A rectangle filled with the gradient; false (nothing drawn) when the gradient cannot be
    // drawn, with its problem in `error` when given.
    bool drawGradientRect(double x, double y, double width, double height, GradientFill gradient,
                          std::string* error = nullptr);
    void clear();
    const std::vector<Fill>& fills() const { return fills_; }

    Rectangle bounds(const DisplayObject* targetSpace) const override;
    bool containsPoint(const Point& local) const override;
    void render(Painter& painter) const override;
    void collectMaskRects(const Matrix& toTarget, std::vector<Rectangle>& out) const override;

private:
    const std::shared_ptr<TextureRoot>& gradientPicture(std::size_t fill) const;

    std::vector<Fill> fills_;
    mutable std::vector<std::shared_ptr<TextureRoot>> pictures_;  // by fill, gradients only
};

}  // namespace lumi

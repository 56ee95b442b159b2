#pragma once

#include <cstdint>
#include <vector>

#include "platform/display/DisplayObject.h"

namespace lumi {

// A vector shape made of filled rectangles; as a mask it clips to the union of its
// rectangles (one rectangle per reel, for a reel window of uneven columns).
class Shape : public DisplayObject {
public:
    struct Fill {
        Rectangle rect;
        uint32_t color;
        double alpha;
    };

    void drawRect(double x, double y, double width, double height, uint32_t color = 0xFFFFFF, double alpha = 1);
    void clear() { fills_.clear(); }
    const std::vector<Fill>& fills() const { return fills_; }

    Rectangle bounds(const DisplayObject* targetSpace) const override;
    bool containsPoint(const Point& local) const override;
    void render(Painter& painter) const override;
    void collectMaskRects(const Matrix& toTarget, std::vector<Rectangle>& out) const override;

private:
    std::vector<Fill> fills_;
};

}  // namespace lumi

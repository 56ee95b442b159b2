#pragma once

#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"

namespace lumi {

// Where the stage's logical area appears in the window: a rectangle of window pixels that the
// stage's width and height are stretched onto.
class Viewport {
public:
    Viewport() = default;
    Viewport(const Rectangle& screenRect, double stageWidth, double stageHeight)
        : rect_(screenRect), stageWidth_(stageWidth), stageHeight_(stageHeight) {}

    // The largest rectangle of the design's shape that fits the window, centred, with bars on
    // two sides when the shapes differ. Sizes and offsets are cut to whole pixels.
    static Rectangle letterbox(double designWidth, double designHeight, int windowWidth, int windowHeight);

    const Rectangle& rect() const { return rect_; }
    double stageWidth() const { return stageWidth_; }
    double stageHeight() const { return stageHeight_; }
    double scaleX() const { return stageWidth_ > 0 ? rect_.width / stageWidth_ : 1; }
    double scaleY() const { return stageHeight_ > 0 ? rect_.height / stageHeight_ : 1; }

    Point stageToScreen(const Point& p) const { return {rect_.x + p.x * scaleX(), rect_.y + p.y * scaleY()}; }
    Point screenToStage(const Point& p) const {
        double sx = scaleX(), sy = scaleY();
        return {sx != 0 ? (p.x - rect_.x) / sx : 0, sy != 0 ? (p.y - rect_.y) / sy : 0};
    }

private:
    Rectangle rect_{0, 0, 1, 1};
    double stageWidth_ = 1;
    double stageHeight_ = 1;
};

}  // namespace lumi
